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

#include "FigureStepsTestSupport.h"
#include "FigureTextSupport.h"
#include "FileFormatTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxDocXmlCommand.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/Vertices.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGNgon.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxArc.h"
#include "items/vxCircle.h"
#include "items/vxEnvelope.h"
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
#include "symbolic/nodes/FunctionApplication.h"
#include "toolkit/WxText.h"

namespace {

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
        // A segment the engine made unnamed (a chain's side) is read back as
        // a segment of the figure's own and takes the next name.
        if (!a[i].name.empty() || a[i].type != GType::Segment)
            EXPECT_EQ(Narrow(a[i].name), Narrow(b[i].name)) << i;
        ASSERT_EQ(a[i].numbers.size(), b[i].numbers.size()) << i;
        for (std::size_t k = 0; k < a[i].numbers.size(); ++k)
            EXPECT_NEAR(a[i].numbers[k], b[i].numbers[k], 1e-9) << "object " << i << " number " << k;
    }
}

using figsteps::Point;
using figsteps::Value;
using figsteps::Var;

// One figure of every kind, built step by step; each step is one undoable
// operation and is checked by the callers.
struct Figure {
    vxDoc doc;
    figsteps::GeometryKinds kinds{doc};
    figsteps::Steps& steps = kinds.steps;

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
    const std::u16string first = SnapshotText(f.doc);
    EXPECT_EQ(Count(first, u"<curve_approximation "), 2u);
    // A closed chain of 4 lists its 4 points, an open one of 3 its 4.
    EXPECT_EQ(Count(first, u"<curve_approximation_item "), 8u);
    EXPECT_EQ(Count(first, u"<ngon_item "), 5u);
    EXPECT_EQ(Count(first, u"<envelope_item "), 2u);
    for (const char16_t* element : {u"<arc ", u"<ngon ", u"<envelope ", u"<line_infinite ", u"<line_axis ", u"<incidence ", u"<tangency ", u"<polygon ",
                                    u"<polygon_segment ", u"<function ", u"<rotation ", u"<dilation ",
                                    u"<reflection ", u"<translation "})
        EXPECT_GE(Count(first, element), 1u) << Narrow(element);
    EXPECT_EQ(Count(first, u"<function "), 3u);
    // Reading re-solves the figure, and the solver may move a point held on
    // a circle by 1e-10 at each solve: the texts agree but for such digits.
    vxDoc target, again;
    ASSERT_TRUE(vxDocIO::ReadText(target, first));
    target.UpdateNumericResults();
    const std::u16string second = SnapshotText(target);
    ExpectNearlySameText(second, first, "read back");
    ExpectSameGeometry(f.doc, target);
    ASSERT_TRUE(vxDocIO::ReadText(again, second));
    again.UpdateNumericResults();
    ExpectNearlySameText(SnapshotText(again), second, "read again");
}

// Every position of the history comes back with the snapshot text it had.
TEST(FigureKinds, EachAdditionUndoesAndRedoesToItsSnapshot)
{
    Figure f;
    ExpectStepsUndoAndRedoToTheirSnapshots(
        f.doc, f.steps, [](const std::u16string& actual, const std::u16string& expected, const std::string& where) {
            ExpectNearlySameText(actual, expected, where);
        });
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
    std::map<std::string, int> kinds = figsteps::KindCounts(f.doc);
    ++kinds["point"], ++kinds["label"];
    EXPECT_EQ(figsteps::KindCounts(other), kinds);
    EXPECT_EQ(other.GetItemSet()->priority.Items().size(), before + f.doc.GetItemSet()->priority.Items().size());
}


// An arc whose first end is not known gets a new point on its circle at
// parameter 0; one on anything but a circle is not made.
TEST(FigureKinds, AnArcWithoutItsFirstEndGetsAPointAtParameterZero)
{
    const std::u16string text =
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><vx><document>"
        u"<point id=\"1\" x=\"1\" y=\"1\"/><point id=\"2\" x=\"3\" y=\"1\"/><point id=\"3\" x=\"1\" y=\"3\"/>"
        u"<circle id=\"4\" center=\"1\" radius=\"2\"/><arc id=\"5\" curve=\"4\" pt1=\"9\" pt2=\"3\"/>"
        u"<arc id=\"6\" curve=\"1\" pt1=\"2\" pt2=\"3\"/></document></vx>";
    vxDoc doc;
    ASSERT_TRUE(vxDocIO::ReadText(doc, text));
    doc.UpdateNumericResults();
    std::vector<vxArc*> arcs;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (auto* arc = dynamic_cast<vxArc*>(item.get()))
            arcs.push_back(arc);
    ASSERT_EQ(arcs.size(), 1u);
    s_point first;
    ASSERT_TRUE(arcs[0]->GetPoint1Position(first));
    EXPECT_NEAR(first.x.value, 3, 1e-9);
    EXPECT_NEAR(first.y.value, 1, 1e-9);
    EXPECT_NE(arcs[0]->GetPoint1().lock()->GetEngineObject().Get(), nullptr);
}

namespace {

// Pastes the document element's content (UTF-16LE) into the document.
bool PasteElements(vxDoc& doc, const std::u16string& elements)
{
    const std::u16string text =
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><vx><document>" + elements + u"</document></vx>";
    std::string bytes;
    for (char16_t ch : text) {
        bytes.push_back(static_cast<char>(ch & 0xFF));
        bytes.push_back(static_cast<char>(ch >> 8));
    }
    wxString message;
    return vxDocIO::PasteBytes(doc, bytes.data(), bytes.size(), message, true);
}

template <class Kind>
std::vector<Kind*> ItemsOf(vxDoc& doc)
{
    std::vector<Kind*> out;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (auto* kind = dynamic_cast<Kind*>(item.get()))
            out.push_back(kind);
    return out;
}

} // namespace

// The elements' defaults and reuse: a line without coefficients is x = 0;
// an axis element reuses the axis the document has; a taken point name
// stays the engine's; a tangency with point 0 has none; a polygon of parent
// points; segment types read as straight unless "arc", "curve" or "ngon"
// name a carrier of that kind.
TEST(FigureKinds, ElementDefaultsAndReuse)
{
    {
        vxDoc doc;
        ASSERT_TRUE(PasteElements(doc, u"<line_infinite id=\"1\"/>"));
        ASSERT_EQ(ItemsOf<vxLineInfinite>(doc).size(), 1u);
        const s_line l = ItemsOf<vxLineInfinite>(doc)[0]->GetNumericLine();
        EXPECT_NEAR(std::fabs(l.normal.x.value), 1, 1e-12);
        EXPECT_NEAR(l.normal.y.value, 0, 1e-12);
        EXPECT_NEAR(l.constant.value, 0, 1e-12);
    }
    {
        vxDoc doc;
        const vxItemShared axis = doc.AddAxis(SCReal(1.0), SCReal(0.0), SCReal(0.0), 1).lock();
        const vxItemShared a = Point(doc, 0, 0);
        ASSERT_TRUE(PasteElements(doc, u"<line_axis id=\"1\" type=\"1\"/><line_axis id=\"2\" type=\"5\"/>"
                                       u"<point name=\"A\" id=\"3\" x=\"1\" y=\"1\"/>"
                                       u"<point name=\"Q\" id=\"4\" x=\"2\" y=\"1\"/>"));
        ASSERT_EQ(ItemsOf<vxLineAxis>(doc).size(), 1u);
        EXPECT_EQ(ItemsOf<vxLineAxis>(doc)[0], axis.get());
        const auto points = ItemsOf<vxPoint>(doc);
        ASSERT_EQ(points.size(), 3u);
        EXPECT_EQ(Narrow(points[0]->GetEngineObject()->GetName()), "A");
        EXPECT_NE(Narrow(points[1]->GetEngineObject()->GetName()), "A");
        EXPECT_EQ(Narrow(points[2]->GetEngineObject()->GetName()), "Q");
    }
    {
        vxDoc doc;
        ASSERT_TRUE(PasteElements(
            doc, u"<point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"2\" y=\"0\"/><point id=\"3\" x=\"0\" y=\"3\"/>"
                 u"<circle id=\"4\" center=\"1\" radius=\"2\"/><line_infinite id=\"5\" a=\"0\" b=\"1\" c=\"-2\"/>"
                 u"<tangency id=\"6\" object1=\"5\" object2=\"4\" point=\"0\"/>"
                 u"<polygon id=\"7\"><parent id=\"1\"/><parent id=\"2\"/><parent id=\"3\"/></polygon>"
                 u"<polygon id=\"8\"><polygon_segment pt1=\"1\" pt2=\"2\" type=\"wavy\"/>"
                 u"<polygon_segment pt1=\"2\" pt2=\"3\" type=\"ngon\" segment_object=\"4\"/>"
                 u"<polygon_segment pt1=\"3\" pt2=\"1\" type=\"curve\" segment_object=\"4\"/>"
                 u"<polygon_segment pt1=\"3\" pt2=\"1\"/></polygon>"));
        const auto tangencies = ItemsOf<vxTangency>(doc);
        ASSERT_EQ(tangencies.size(), 1u);
        EXPECT_TRUE(tangencies[0]->GetTangentPointItem().expired());
        const auto polygons = ItemsOf<vxPolygon>(doc);
        ASSERT_EQ(polygons.size(), 2u);
        auto pieces = [](vxPolygon* p) {
            return dynamic_cast<const gcurvilinear_polygon*>(p->GetEngineObject().Get())->pieces.Items().size();
        };
        EXPECT_EQ(pieces(polygons[0]), 3u);
        // The unknown type is straight; the carriers of the wrong kind drop
        // their pieces.
        EXPECT_EQ(pieces(polygons[1]), 2u);
    }
}

// y = g(x + 1) with g a generic function writes one `function_generic` for
// y, with g's definition in X, and reads back as g applied to x + 1.
TEST(FigureKinds, AGenericFunctionApplicationRoundTrips)
{
    vxDoc doc;
    const SymScalar X = SymScalar::ConstructVariableText(u"X", SCReal(0.0));
    const SymFunction g = SymGenericFunction::ConstructNamed(
        SCName::ConstructText(u"g"), SymFunctionBody::ConstructParts(SymPower(X, SymScalar::ConstructInt(2)), X),
        true);
    vxDoc::FunctionRecord f;
    f.first = f.third = Var(u"x");
    f.second = FunctionApplication::Construct(g, SymAdd(Var(u"x"), SymScalar::ConstructInt(1)));
    ASSERT_FALSE(doc.AddFunction(f).expired());
    const std::u16string text = SnapshotText(doc);
    EXPECT_EQ(Count(text, u"<function_generic "), 1u);
    EXPECT_EQ(Count(text, u"<function_generic Name=\"g\" part=\"EQY\">"), 1u);
    vxDoc target;
    ASSERT_TRUE(vxDocIO::ReadText(target, text));
    const auto functions = ItemsOf<vxCartesianFunction>(target);
    ASSERT_EQ(functions.size(), 1u);
    SymScalar y;
    ASSERT_TRUE(functions[0]->GetYExpression(y));
    ASSERT_EQ(y.GetTypeId(), NodeType::FunctionApplication);
    const auto& application = static_cast<const FunctionApplication&>(*y);
    EXPECT_EQ(Narrow(application.GetFunction()->GetName().GetText()), "g");
    // The reader's expressions are in canonical order (1 + x): compared by
    // value, and the text read back writes itself again.
    SymScalar x;
    ASSERT_TRUE(functions[0]->GetVariable(x));
    for (double at : {-1.5, 0.0, 2.5}) {
        EXPECT_NEAR(application.Operand().EvaluateAt(x, SCReal(at)).value, at + 1, 1e-12) << at;
        EXPECT_NEAR(application.GetFunction()->GetDefinition()->EvaluateAt(SCReal(at)).value, at * at, 1e-12) << at;
    }
    vxDoc again;
    ASSERT_TRUE(vxDocIO::ReadText(again, SnapshotText(target)));
    EXPECT_EQ(Narrow(SnapshotText(again)), Narrow(SnapshotText(target)));
}

// A locus element names the object it traces; "negative" is the second
// branch of a circle's envelope, any other text a plain locus; without its
// parameter nothing is made.
TEST(FigureKinds, LociReadTheirBranchAndNeedTheirParameter)
{
    const std::u16string parameter =
        u"<symscalar name=\"t\" evaluate=\"1\"><![CDATA[<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
        u"<math><ci variable-value = \"0.5\">k</ci></math>]]></symscalar>";
    vxDoc doc;
    ASSERT_TRUE(PasteElements(
        doc, u"<point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"2\" y=\"0\"/>"
             u"<circle id=\"3\" center=\"1\" radius=\"2\"/>"
             u"<locus id=\"4\" object=\"3\" circle_envelope_position=\"negative\" start=\"-1\" end=\"1\">" +
                 parameter + u"</locus><locus id=\"5\" object=\"3\" circle_envelope_position=\"left\">" + parameter +
                 u"</locus><locus id=\"6\" object=\"3\"/>"));
    const auto loci = ItemsOf<vxLocus>(doc);
    ASSERT_EQ(loci.size(), 1u);
    EXPECT_EQ(loci[0]->GetBranch(), 1);
    EXPECT_EQ(loci[0]->GetDomainStart().value, -1);
    EXPECT_EQ(loci[0]->GetDomainEnd().value, 1);
    const std::u16string text = SnapshotText(doc);
    EXPECT_EQ(Count(text, u"circle_envelope_position=\"negative\""), 1u);
}

// A point without a label comes back without one.
TEST(FigureKinds, APointWithoutALabelUndoesThroughTheFigureText)
{
    vxDoc doc;
    const vxItemShared bare = Point(doc, 1, 1), labelled = Point(doc, 2, 3);
    {
        vxDocUndo undo(&doc, "Edit");
        doc.RemoveItem(doc.FindLabelForPoint(bare).lock());
        doc.Modify(true);
        undo.Commit();
    }
    const std::u16string text = SnapshotText(doc);
    EXPECT_EQ(Count(text, u"<label "), 1u);
    ASSERT_TRUE(History(doc).Undo());
    ASSERT_TRUE(History(doc).Redo());
    EXPECT_EQ(Narrow(SnapshotText(doc)), Narrow(text));
    EXPECT_EQ(ItemsOf<vxLabel>(doc).size(), 1u);
    (void)labelled;
}

// A segment keeps its name through the text when the names before it have
// gone (a new segment would take the first free one); a text without names
// leaves the engine's.
TEST(FigureKinds, LinesKeepTheirNames)
{
    vxDoc doc;
    const vxItemShared a = Point(doc, 0, 0), b = Point(doc, 4, 0), c = Point(doc, 1, 3);
    FigureEngine& engine = *doc.GetFigureEngine();
    const vxItemShared first =
        doc.AddLineSegmentItem(engine.AddSegment(a->GetEngineObject(), b->GetEngineObject()), {a, b}).lock();
    doc.AddLineSegmentItem(engine.AddSegment(b->GetEngineObject(), c->GetEngineObject()), {b, c});
    doc.SetItemsSelected({first}, true, true);
    doc.DeleteSelection();
    const auto segments = ItemsOf<vxLineSegment>(doc);
    ASSERT_EQ(segments.size(), 1u);
    const std::string name = Narrow(segments[0]->GetEngineObject()->GetName());
    ASSERT_EQ(name, "L1");
    vxDoc target;
    ASSERT_TRUE(vxDocIO::ReadText(target, SnapshotText(doc)));
    ASSERT_EQ(ItemsOf<vxLineSegment>(target).size(), 1u);
    EXPECT_EQ(Narrow(ItemsOf<vxLineSegment>(target)[0]->GetEngineObject()->GetName()), name);

    vxDoc older;
    ASSERT_TRUE(PasteElements(older, u"<point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"1\" y=\"0\"/>"
                                     u"<line_segment id=\"3\" pt1=\"1\" pt2=\"2\"/>"));
    ASSERT_EQ(ItemsOf<vxLineSegment>(older).size(), 1u);
    EXPECT_FALSE(ItemsOf<vxLineSegment>(older)[0]->GetEngineObject()->GetName().empty());
}

// A rotation that lists its centre as its own image (older figures could
// record the centre so when a segment through it was turned): there is
// nothing to tie for that pair, and the read keeps the rotation with all
// its pairs; it was dropped whole.
TEST(FigureKinds, ARotationListingItsCentreAsItsOwnImageReadsBack)
{
    vxDoc source;
    const vxItemShared o = Point(source, 0, 0), p = Point(source, 2, 1);
    {
        vxDocUndo undo(&source, "Transform");
        vxDocResolveConstraints hold(&source);
        ASSERT_FALSE(source.AddTransform({p}, o, Value(u"pi/2", true), 0).expired());
        source.GetFigureEngine()->ClearMarks();
        undo.Commit();
    }
    std::string text = Narrow(SnapshotText(source));
    std::smatch centre;
    ASSERT_TRUE(std::regex_search(text, centre, std::regex(R"re(<point name="A" id="([0-9]+)")re")));
    const std::string id = centre[1].str();
    const std::size_t at = text.find("<transformed_child");
    ASSERT_NE(at, std::string::npos);
    text.insert(at, "<transformed_child id=\"" + id + "\" type=\"source\" explicit_transform=\"1\"/>"
                    "<transformed_child id=\"" + id + "\" type=\"transformed\" explicit_transform=\"1\"/>");
    vxDoc fresh;
    ASSERT_TRUE(vxDocIO::ReadText(fresh, ToU16String(wxString::FromUTF8(text))));
    fresh.UpdateNumericResults();
    const auto read = ItemsOf<vxRotation>(fresh);
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0]->GetSources().size(), 2u);
    EXPECT_EQ(read[0]->GetSources()[0].item.lock(), read[0]->GetImages()[0].item.lock());
    EXPECT_TRUE(read[0]->HasLivePair([&](const vxItemShared&) { return true; }));
    ExpectSameGeometry(source, fresh);
}

// A point's image reflected again on the same mirror is the point itself:
// the engine has one tie for both, and the item lists the pair back as well.
// The read ties that pair once (it tied it a second time, the other way).
TEST(FigureKinds, AnImageReflectedBackOnItsMirrorIsTiedOnce)
{
    vxDoc source;
    const vxItemShared p = Point(source, 1, 2), a = Point(source, 5, 0), b = Point(source, 5, 1);
    const vxItemShared mirror =
        source.AddLineSegmentItem(source.GetFigureEngine()->AddSegment(a->GetEngineObject(), b->GetEngineObject()),
                                  {a, b})
            .lock();
    const auto reflect = [&](const vxItemShared& item) {
        vxDocUndo undo(&source, "Transform");
        vxDocResolveConstraints hold(&source);
        source.AddTransform({item}, mirror, vxValue(), 3);
        source.GetFigureEngine()->ClearMarks();
        undo.Commit();
    };
    reflect(p);
    const auto reflections = ItemsOf<vxReflection>(source);
    ASSERT_EQ(reflections.size(), 1u);
    ASSERT_EQ(reflections[0]->GetImages().size(), 1u);
    reflect(reflections[0]->GetImages()[0].item.lock());
    const auto imageEdges = [](vxDoc& doc) {
        int count = 0;
        doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
            count += o->IsActive() && o->GetTypeId() == GType::Image ? 1 : 0;
        });
        return count;
    };
    vxDoc fresh;
    ASSERT_TRUE(vxDocIO::ReadText(fresh, SnapshotText(source)));
    fresh.UpdateNumericResults();
    EXPECT_EQ(imageEdges(fresh), imageEdges(source));
    const auto read = ItemsOf<vxReflection>(fresh);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->GetSources().size(), ItemsOf<vxReflection>(source)[0]->GetSources().size());
    ExpectSameGeometry(source, fresh);
}

// Two rotations about one centre read back as two items, each with its own
// engine transformation, and nothing is selected after the read.
TEST(FigureKinds, TwoRotationsAboutOneCentreStayTwo)
{
    vxDoc source;
    const vxItemShared o = Point(source, 0, 0), p = Point(source, 2, 0), q = Point(source, 0, 3);
    for (const vxItemShared& turned : {p, q}) {
        vxDocUndo undo(&source, "Transform");
        vxDocResolveConstraints hold(&source);
        ASSERT_FALSE(source.AddTransform({turned}, o, Value(turned == p ? u"pi/2" : u"pi/3", true), 0).expired());
        source.GetFigureEngine()->ClearMarks();
        undo.Commit();
    }
    ASSERT_EQ(ItemsOf<vxRotation>(source).size(), 2u);
    vxDoc target;
    Point(target, 5, 5);
    target.SelectAll();
    ASSERT_TRUE(vxDocIO::ReadText(target, SnapshotText(source)));
    const auto rotations = ItemsOf<vxRotation>(target);
    ASSERT_EQ(rotations.size(), 2u);
    EXPECT_NE(rotations[0]->GetEngineObject().Get(), rotations[1]->GetEngineObject().Get());
    EXPECT_EQ(target.GetSelectionCount(), 0u);
    vxDoc fresh;
    ASSERT_TRUE(vxDocIO::ReadText(fresh, SnapshotText(source)));
    fresh.UpdateNumericResults();
    ExpectSameGeometry(source, fresh);
}
