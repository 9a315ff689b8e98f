// Relations, polygons, function graphs, loci, transformations, infinite lines
// and axes through the figure XML: a figure holding all of them writes the
// same text again after it is read back, with every object's numeric
// geometry in place (the facade's numbers, not the writer's, are compared);
// each addition undoes and redoes to the snapshot text it had; copies paste
// into empty and non-empty documents.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <regex>

#include <wx/dataobj.h>

#include "FileFormatTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxDocXmlCommand.h"
#include "engine/graph/Vertices.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxCircle.h"
#include "items/vxFunction.h"
#include "items/vxIncidence.h"
#include "items/vxLabel.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "items/vxPolygon.h"
#include "items/vxTransform.h"
#include "numeric/s_line.h"
#include "symbolic/nodes/SymScalar.h"
#include "toolkit/WxText.h"

namespace {

std::u16string SnapshotText(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteSnapshotText(doc, bytes));
    return Utf16(bytes);
}

std::string Narrow(const std::u16string& text) { return std::string(ToWxString(text).utf8_str()); }

// The text with every "%.10f" number cut out, and those numbers: a restore
// re-solves the figure, and the solver may move a free point by 1e-10.
std::pair<std::string, std::vector<double>> SplitNumbers(const std::string& text)
{
    static const std::regex number(R"(-?[0-9]+\.[0-9]{10})");
    std::pair<std::string, std::vector<double>> out;
    out.first = std::regex_replace(text, number, "#");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        out.second.push_back(std::stod(it->str()));
    return out;
}

void ExpectSameText(const std::u16string& actual, const std::u16string& expected, const std::string& where)
{
    const auto a = SplitNumbers(Narrow(actual)), e = SplitNumbers(Narrow(expected));
    EXPECT_EQ(a.first, e.first) << where;
    ASSERT_EQ(a.second.size(), e.second.size()) << where;
    for (std::size_t i = 0; i < a.second.size(); ++i)
        EXPECT_NEAR(a.second[i], e.second[i], 1e-9) << where << " number " << i;
}

std::size_t Count(const std::u16string& text, const std::u16string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The numbers the facade holds for each live object, in engine order: a
// point's place, a line's normalised equation, a circle's centre and radius.
struct Shape {
    int type;
    std::u16string name;
    std::vector<double> numbers;
};
std::vector<Shape> Geometry(vxDoc& doc)
{
    std::vector<Shape> out;
    doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
        if (o->IsRemoved())
            return;
        Shape s{o->GetTypeId(), o->GetName(), {}};
        if (s.type == GType::Point) {
            s.numbers = {o->as_point().x.value, o->as_point().y.value};
        } else if (s.type == GType::Line || s.type == GType::Segment || s.type == GType::Vector) {
            const s_line l = o->as_line();
            s.numbers = {l.normal.x.value, l.normal.y.value, l.constant.value};
        } else if (s.type == GType::Circle) {
            const s_circle c = o->as_circle();
            s.numbers = {c.center.x.value, c.center.y.value, c.radius.value};
        }
        out.push_back(s);
    });
    return out;
}

void ExpectSameGeometry(vxDoc& before, vxDoc& after)
{
    const std::vector<Shape> a = Geometry(before), b = Geometry(after);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].type, b[i].type) << i;
        EXPECT_EQ(Narrow(a[i].name), Narrow(b[i].name)) << i;
        ASSERT_EQ(a[i].numbers.size(), b[i].numbers.size()) << i;
        for (std::size_t k = 0; k < a[i].numbers.size(); ++k)
            EXPECT_NEAR(a[i].numbers[k], b[i].numbers[k], 1e-9) << "object " << i << " number " << k;
    }
}

vxItemShared Point(vxDoc& doc, double x, double y)
{
    vxDocUndo undo(&doc, "Add Point");
    const vxItemShared p = doc.AddPointItem(doc.GetFigureEngine()->AddPoint(x, y)).lock();
    undo.Commit();
    return p;
}

vxValue Value(const char16_t* text, bool angle)
{
    vxValue value = vxValue::ConstructFromText(text, 0);
    value.SetIsAngle(angle);
    return value;
}

SymScalar Var(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }

// One figure of every kind, built step by step; each step is one undoable
// operation and is checked by the callers.
struct Figure {
    vxDoc doc;
    vxItemShared a, b, c, d, e, segment, vector, circle, line;
    std::vector<std::pair<std::string, std::function<void()>>> steps;

    Figure()
    {
        steps = {
            {"points", [this] {
                 a = Point(doc, 0, 0), b = Point(doc, 4, 0), c = Point(doc, 1, 3), d = Point(doc, -2, 1);
                 e = Point(doc, 2, 0.5);
             }},
            {"segment", [this] {
                 vxDocUndo undo(&doc, "Add Segment");
                 segment = doc.AddLineSegmentItem(doc.GetFigureEngine()->AddSegment(a->GetEngineObject(),
                                                                                    b->GetEngineObject()),
                                                  {a, b})
                               .lock();
                 undo.Commit();
             }},
            {"vector", [this] {
                 vxDocUndo undo(&doc, "Add Vector");
                 vector = doc.AddItem(std::make_shared<vxVector>(
                     doc.GetFigureEngine()->AddVector(b->GetEngineObject(), c->GetEngineObject())));
                 undo.Commit();
             }},
            {"circle", [this] {
                 vxDocUndo undo(&doc, "Add Circle");
                 circle = doc.AddItem(std::make_shared<vxCircle>(
                     doc.GetFigureEngine()->AddCircle(a->GetEngineObject(), c->GetEngineObject())));
                 undo.Commit();
             }},
            {"infinite line", [this] { line = doc.AddLineInfinite(s_line(s_vector(0, 1), SCReal(-5.0)), {}).lock(); }},
            {"axes", [this] {
                 vxDocUndo undo(&doc, "Show Axes");
                 doc.AddAxis(SCReal(0.0), SCReal(1.0), SCReal(0.0), 0);
                 doc.AddAxis(SCReal(1.0), SCReal(0.0), SCReal(0.0), 1);
                 doc.Modify(true);
                 undo.Commit();
             }},
            {"incidence", [this] { ASSERT_FALSE(doc.AddIncidence(e, segment).expired()); }},
            {"tangency", [this] { ASSERT_FALSE(doc.AddTangency(line, circle, vxItemWeak()).expired()); }},
            {"polygon", [this] {
                 ASSERT_FALSE(doc.AddPolygonFromVertices(
                                     {a->GetEngineObject(), b->GetEngineObject(), d->GetEngineObject()}, {})
                                  .expired());
             }},
            {"cartesian", [this] {
                 vxDoc::FunctionRecord f;
                 f.first = f.third = Var(u"x");
                 f.second = SymSin(Var(u"x"), false);
                 ASSERT_FALSE(doc.AddFunction(f).expired());
             }},
            {"polar", [this] {
                 vxDoc::FunctionRecord f;
                 f.kind = 1;
                 f.first = Var(u"t");
                 f.second = SymAdd(SymScalar::ConstructInt(1), SymCos(Var(u"t"), false));
                 f.start = SCReal(0.0), f.end = SCReal(6.0);
                 ASSERT_FALSE(doc.AddFunction(f).expired());
             }},
            {"parametric", [this] {
                 vxDoc::FunctionRecord f;
                 f.kind = 2;
                 f.first = SymCos(Var(u"s"), false);
                 f.second = SymSin(Var(u"s"), false);
                 f.third = Var(u"s");
                 f.start = SCReal(-1.0), f.end = SCReal(2.0);
                 ASSERT_FALSE(doc.AddFunction(f).expired());
             }},
            {"rotation", [this] { Transform({c}, a, Value(u"pi/3", true), 0); }},
            {"dilation", [this] { Transform({e}, d, Value(u"2", false), 1); }},
            {"reflection", [this] { Transform({b}, line, vxValue(), 3); }},
            {"translation", [this] { Transform({d}, vector, vxValue(), 2); }},
        };
    }

    void Transform(const vxItemWeakList& items, const vxItemShared& defining, const vxValue& value, int kind)
    {
        vxDocUndo undo(&doc, "Transform");
        vxDocResolveConstraints hold(&doc);
        ASSERT_FALSE(doc.AddTransform(items, defining, value, kind).expired());
        doc.GetFigureEngine()->ClearMarks();
        undo.Commit();
    }

    void Build()
    {
        for (auto& [name, step] : steps) {
            step();
            ASSERT_FALSE(testing::Test::HasFatalFailure()) << name;
        }
        doc.UpdateNumericResults();
    }
};

vxDocXmlCommandProcessor& History(vxDoc& doc)
{
    return *static_cast<vxDocXmlCommandProcessor*>(doc.GetCommandProcessor());
}

} // namespace

TEST(FigureKinds, EveryKindRoundTripsWithItsGeometry)
{
    Figure f;
    f.Build();
    ASSERT_TRUE(vxFigureSnapshotIO::WritesWholeDocument(f.doc));
    const std::u16string first = SnapshotText(f.doc);
    for (const char16_t* element : {u"<line_infinite ", u"<line_axis ", u"<incidence ", u"<tangency ", u"<polygon ",
                                    u"<polygon_segment ", u"<function ", u"<rotation ", u"<dilation ",
                                    u"<reflection ", u"<translation "})
        EXPECT_GE(Count(first, element), 1u) << Narrow(element);
    EXPECT_EQ(Count(first, u"<function "), 3u);
    vxDoc target;
    ASSERT_TRUE(vxDocIO::ReadText(target, first));
    target.UpdateNumericResults();
    EXPECT_EQ(Narrow(SnapshotText(target)), Narrow(first));
    ExpectSameGeometry(f.doc, target);
}

// Every position of the history comes back with the snapshot text it had.
TEST(FigureKinds, EachAdditionUndoesAndRedoesToItsSnapshot)
{
    Figure f;
    std::vector<std::u16string> texts;
    std::vector<std::string> names;
    for (auto& [name, step] : f.steps) {
        step();
        ASSERT_FALSE(testing::Test::HasFatalFailure()) << name;
        ASSERT_TRUE(vxFigureSnapshotIO::WritesWholeDocument(f.doc)) << name;
        texts.resize(static_cast<std::size_t>(History(f.doc).GetCurrentIndex()) + 1);
        names.resize(texts.size());
        texts.back() = SnapshotText(f.doc);
        names.back() = name;
    }
    auto check = [&](const char* way) {
        const std::size_t at = static_cast<std::size_t>(History(f.doc).GetCurrentIndex());
        if (at < texts.size() && !texts[at].empty())
            ExpectSameText(SnapshotText(f.doc), texts[at], std::string(way) + " to " + names[at]);
    };
    while (History(f.doc).CanUndo()) {
        ASSERT_TRUE(History(f.doc).Undo());
        check("undo");
    }
    while (History(f.doc).CanRedo()) {
        ASSERT_TRUE(History(f.doc).Redo());
        check("redo");
    }
}

// A dilation's factor is read from its written value whether or not the
// result was complete when written; without a value or a result to fall
// back on nothing is made (a factor of 0 would collapse the image).
TEST(FigureKinds, ADilationWithoutItsFactorMakesNothing)
{
    vxDoc source;
    const vxItemShared d = Point(source, -2, 1), e = Point(source, 2, 0.5);
    {
        vxDocUndo undo(&source, "Transform");
        vxDocResolveConstraints hold(&source);
        ASSERT_FALSE(source.AddTransform({e}, d, Value(u"2", false), 1).expired());
        source.GetFigureEngine()->ClearMarks();
        undo.Commit();
    }
    const std::u16string text = SnapshotText(source);
    ASSERT_EQ(Count(text, u"<dilation "), 1u);
    ASSERT_EQ(Count(text, u"value_is_valid=\"1\""), 1u);
    const std::size_t from = text.find(u"<symscalar name=\"value\""), to = text.find(u"</symscalar>", from);
    ASSERT_NE(from, std::u16string::npos);
    std::u16string pending = text, valueless = text;
    pending.replace(pending.find(u"value_is_valid=\"1\""), 18, u"value_is_valid=\"0\"");
    valueless.erase(from, to + 12 - from);
    struct Case {
        const char* name;
        std::u16string text;
        bool made;
    };
    for (const Case& c : {Case{"complete", text, true}, Case{"pending", pending, true},
                          Case{"without value", valueless, false}}) {
        vxDoc target;
        ASSERT_TRUE(vxDocIO::ReadText(target, c.text)) << c.name;
        target.UpdateNumericResults();
        int dilations = 0;
        for (const vxItemShared& item : target.GetItemSet()->priority.Items())
            dilations += dynamic_cast<vxDilation*>(item.get()) != nullptr;
        EXPECT_EQ(dilations, c.made ? 1 : 0) << c.name;
        bool transformation = false;
        target.GetFigureEngine()->VisitObjects(
            [&](const SCGObject& o) { transformation = transformation || o->GetTypeId() == GType::Dilation; });
        EXPECT_EQ(transformation, c.made) << c.name;
        if (c.made)
            ExpectSameGeometry(source, target);
    }
}

// A copy of everything selected pastes into an empty document as the same
// figure, and into a document with a figure of its own beside it.
TEST(FigureKinds, ACopyPastesIntoEmptyAndNonEmptyDocuments)
{
    Figure f;
    f.Build();
    f.doc.SelectAll();
    f.doc.SelectionChanged();
    wxCustomDataObject data(wxDataFormat("XML"));
    ASSERT_TRUE(vxDocIO::CopyToClipboard(f.doc, data));
    vxDoc empty;
    wxString message;
    ASSERT_TRUE(vxDocIO::PasteFromClipboard(empty, data, message, true)) << message;
    empty.UpdateNumericResults();
    ExpectSameGeometry(f.doc, empty);

    vxDoc other;
    Point(other, 10, 10);
    const std::size_t before = other.GetItemSet()->priority.Items().size();
    ASSERT_TRUE(vxDocIO::PasteFromClipboard(other, data, message, true)) << message;
    std::map<std::string, int> kinds, pasted;
    for (const vxItemShared& item : f.doc.GetItemSet()->priority.Items())
        ++kinds[item->GetTypeName().utf8_string()];
    for (const vxItemShared& item : other.GetItemSet()->priority.Items())
        ++pasted[item->GetTypeName().utf8_string()];
    ++kinds["point"], ++kinds["label"];
    EXPECT_EQ(pasted, kinds);
    EXPECT_EQ(other.GetItemSet()->priority.Items().size(), before + f.doc.GetItemSet()->priority.Items().size());
}
