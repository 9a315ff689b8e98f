// The elements of a point's proportion along an object and of a graph's
// function equation, and the expression element's typed text: a figure of
// them saved, opened and saved again gives the same text and the same
// geometry; undo, redo and a copy of a selection go through the same text.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <wx/dataobj.h>

// (First: its helpers call their own Point, not the one below.)
#include "ValueElementsTestSupport.h"
#include "FigureTestSupport.h"
#include "document/vxDisplayProperties.h"
#include "engine/graph/ConicVertices.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxExpression.h"
#include "items/vxFunction.h"
#include "items/vxFunctionEquation.h"
#include "items/vxPointProportional.h"
#include "symbolic/layout/LayoutOptions.h"

namespace {

SymScalar Var(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }

vxValue Typed(const char16_t* text) { return vxValue::ConstructFromText(text, 0); }

// y = x (Cartesian), r = 1 (polar), (t, t) (parametric).
vxItemShared MakeGraph(vxDoc& doc, int kind)
{
    vxDoc::FunctionRecord record;
    record.kind = kind;
    if (kind == 0) {
        record.first = record.second = Var(u"x");
    } else if (kind == 1) {
        record.first = Var(u"t");
        record.second = SymScalar::ConstructInt(1);
        record.start = SCReal(0.0), record.end = SCReal(6.0);
    } else {
        record.first = record.second = record.third = Var(u"t");
        record.start = SCReal(-3.0), record.end = SCReal(3.0);
    }
    return doc.AddFunction(record).lock();
}

const gcurve* CurveOf(const vxItemShared& item)
{
    return item ? dynamic_cast<const gcurve*>(item->GetEngineObject().Get()) : nullptr;
}

std::u16string ValueOf(const vxItemShared& item)
{
    if (auto* equation = dynamic_cast<vxFunctionEquationConstraint*>(item.get()))
        return equation->GetEquationText();
    return dynamic_cast<vxPointProportional&>(*item).GetValueText();
}

std::u16string Typeset(const char16_t* text, const char16_t* mode)
{
    return u"<annotation name=\"unevaluated\" angle_mode=\"" + std::u16string(mode) + u"\"><![CDATA[<?xml version=\"1.0\" encoding=\"UTF-16\"?><math>" +
           MUIStringHandleFromText(text)->ToPresentationMathML() + u"</math>]]></annotation>";
}

// The clipboard copy pasted into the document.
bool PasteCopy(vxDoc& doc, const wxCustomDataObject& data)
{
    wxString message;
    const bool ok =
        vxDocIO::PasteBytes(doc, static_cast<const char*>(data.GetData()), data.GetSize(), message, true);
    EXPECT_TRUE(ok) << message.utf8_string();
    return ok;
}

// Points A (0, 0), B (4, 2) with the segment AB, a free point P, a circle
// about (10, 0) of radius 2 with a free point Q, the three graphs.
struct CurveFigure {
    vxDoc doc;
    vxItemShared a, b, ab, p, circle, q, graphs[3];
    std::vector<std::pair<std::string, std::function<void()>>> steps;

    CurveFigure()
    {
        steps = {
            {"segment",
             [this] {
                 a = Point(doc, 0, 0), b = Point(doc, 4, 2);
                 ab = Segment(doc, a, b);
                 p = Point(doc, 1, 3);
             }},
            {"circle",
             [this] {
                 vxDocUndo undo(&doc, "Add Circle");
                 circle = valuefig::Circle(doc, 10, 0, 2);
                 undo.Commit();
                 q = Point(doc, 13, 1);
             }},
            {"graphs",
             [this] {
                 for (int kind = 0; kind < 3; ++kind)
                     ASSERT_TRUE(graphs[kind] = MakeGraph(doc, kind)) << kind;
             }},
            {"proportion on a segment",
             [this] { ASSERT_FALSE(doc.AddPointProportionality(ab, p, Typed(u"1/4")).expired()); }},
            {"proportion on a circle",
             [this] { ASSERT_FALSE(doc.AddPointProportionality(circle, q, Typed(u"1/3")).expired()); }},
            {"Cartesian equation",
             [this] {
                 vxValue v = Typed(u"x^2-1");
                 ASSERT_FALSE(doc.AddFunctionEquationConstraint(graphs[0], v, 0).expired());
             }},
            {"polar equation",
             [this] {
                 vxValue v = Typed(u"2+t/3");
                 ASSERT_FALSE(doc.AddFunctionEquationConstraint(graphs[1], v, 1).expired());
             }},
            {"parametric equations",
             [this] {
                 vxValue v = Typed(u"(2*t,t^2)");
                 ASSERT_FALSE(doc.AddFunctionEquationConstraint(graphs[2], v, 2).expired());
             }},
        };
    }
    void Build()
    {
        for (auto& [name, step] : steps)
            step();
    }
};

// The point of every curve of the document at the parameters, in item order.
std::vector<s_point> CurvePoints(vxDoc& doc, const std::vector<double>& at)
{
    std::vector<s_point> out;
    for (const auto& graph : ItemsOf<vxFunction>(doc))
        if (const gcurve* c = CurveOf(graph))
            for (double u : at)
                out.push_back(c->PointAt(SCReal(u)));
    return out;
}

std::vector<s_point> PointPositions(vxDoc& doc)
{
    std::vector<s_point> out;
    for (const auto& point : ItemsOf<vxPoint>(doc))
        out.push_back(point->GetEngineObject()->as_point());
    return out;
}

} // namespace

// Saved, opened and saved again: the same text; every point and every
// curve point (at random parameters) where it was, each constraint's value
// the same expression, and the graphs following their equations.
TEST(CurveConstraintElements, AFigureRoundTripsThroughAFile)
{
    CurveFigure f;
    f.Build();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const std::string first = valuefig::FileText(f.doc);
    EXPECT_EQ(valuefig::Count(first, "<point_proportional_constraint "), 2u);
    EXPECT_EQ(valuefig::Count(first, "<function_equation_constraint "), 3u);
    EXPECT_EQ(valuefig::Count(first, "function_type=\"2\""), 1u);

    const wxString path = wxString(testing::TempDir()) + "curve_constraints.qv";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(f.doc, path, error)) << error;
    vxDoc target;
    ASSERT_TRUE(vxDocIO::LoadDocument(target, path, true));
    target.SetTitle(f.doc.GetTitle());
    EXPECT_TRUE(valuefig::FileText(target) == first) << "the second write differs";

    const unsigned seed = std::random_device{}();
    std::printf("seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> parameter(-2.5, 2.5);
    std::vector<double> at(8);
    for (double& u : at)
        u = parameter(random);
    const auto before = CurvePoints(f.doc, at), after = CurvePoints(target, at);
    const auto pointsBefore = PointPositions(f.doc), pointsAfter = PointPositions(target);
    ASSERT_EQ(before.size(), 3 * at.size());
    ASSERT_EQ(after.size(), before.size());
    ASSERT_EQ(pointsAfter.size(), pointsBefore.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].x.value, before[i].x.value, 1e-9) << i;
        EXPECT_NEAR(after[i].y.value, before[i].y.value, 1e-9) << i;
    }
    for (std::size_t i = 0; i < pointsBefore.size(); ++i) {
        EXPECT_NEAR(pointsAfter[i].x.value, pointsBefore[i].x.value, 1e-9) << i;
        EXPECT_NEAR(pointsAfter[i].y.value, pointsBefore[i].y.value, 1e-9) << i;
    }
    // From the equations themselves: the Cartesian graph is y = x^2 - 1, the
    // parametric curve (2 t, t^2), the proportional point a quarter of AB.
    const auto graphs = ItemsOf<vxFunction>(target);
    ASSERT_EQ(graphs.size(), 3u);
    for (double u : at) {
        const s_point c = CurveOf(graphs[0])->PointAt(SCReal(u));
        EXPECT_NEAR(c.y.value, c.x.value * c.x.value - 1, 1e-9) << u;
        const s_point g = CurveOf(graphs[2])->PointAt(SCReal(u));
        EXPECT_NEAR(g.x.value, 2 * u, 1e-9) << u;
        EXPECT_NEAR(g.y.value, u * u, 1e-9) << u;
    }
    // C a quarter of the way from A to B.
    EXPECT_NEAR(pointsAfter[2].x.value, pointsAfter[0].x.value + (pointsAfter[1].x.value - pointsAfter[0].x.value) / 4, 1e-9);
    EXPECT_NEAR(pointsAfter[2].y.value, pointsAfter[0].y.value + (pointsAfter[1].y.value - pointsAfter[0].y.value) / 4, 1e-9);

    const auto proportionsBefore = ItemsOf<vxPointProportional>(f.doc), proportions = ItemsOf<vxPointProportional>(target);
    const auto equationsBefore = ItemsOf<vxFunctionEquationConstraint>(f.doc),
               equations = ItemsOf<vxFunctionEquationConstraint>(target);
    ASSERT_EQ(proportions.size(), 2u);
    ASSERT_EQ(equations.size(), 3u);
    for (std::size_t i = 0; i < proportions.size(); ++i)
        EXPECT_EQ(ValueOf(proportions[i]), ValueOf(proportionsBefore[i])) << i;
    for (std::size_t i = 0; i < equations.size(); ++i) {
        EXPECT_EQ(ValueOf(equations[i]), ValueOf(equationsBefore[i])) << i;
        EXPECT_EQ(equations[i]->GetFunctionKind(), static_cast<int>(i));
    }
    EXPECT_EQ(ValueOf(equations[0]), Typed(u"X^2-1").GetExpression(0).ToText(15));
}

// Each addition undone and redone gives back the snapshot text it had.
TEST(CurveConstraintElements, EachKindUndoesAndRedoesToItsSnapshot)
{
    CurveFigure f;
    ExpectStepsUndoAndRedoToTheirSnapshots(f.doc, f.steps);
}

// What the reader needs and what it leaves: the one parent of a proportion
// is required but not used, a value is required; a function equation's
// label is at "X", "Y", its kind 0 without "function_type", and its stored
// equation (in X) ties the graph in its own variable.
TEST(CurveConstraintElements, ReadingFixtures)
{
    const std::u16string base =
        u"<point name=\"A\" id=\"1\" x=\"0\" y=\"0\"/><point name=\"B\" id=\"2\" x=\"4\" y=\"0\"/>"
        u"<point name=\"C\" id=\"3\" x=\"1\" y=\"3\"/><point name=\"D\" id=\"4\" x=\"2\" y=\"5\"/>"
        u"<point name=\"E\" id=\"5\" x=\"3\" y=\"5\"/><line_segment id=\"6\" pt1=\"1\" pt2=\"2\"/>";
    const std::u16string half = u"<symscalar name=\"value\" evaluate=\"1\"><![CDATA[<?xml version=\"1.0\" "
                                u"encoding=\"UTF-16\"?><math><cn type = 'rational'>1<sep/>2</cn></math>]]></symscalar>";
    struct Case {
        const char* what;
        std::u16string element;
        std::size_t made;
    } cases[] = {
        {"complete", u"<point_proportional_constraint id=\"9\" pt=\"3\" curve=\"6\"><parent id=\"3\"/>" + half +
                         u"</point_proportional_constraint>",
         1},
        {"parent not the point", u"<point_proportional_constraint id=\"9\" pt=\"3\" curve=\"6\"><parent id=\"77\"/>" +
                                     half + u"</point_proportional_constraint>",
         1},
        {"no parent", u"<point_proportional_constraint id=\"9\" pt=\"3\" curve=\"6\">" + half +
                          u"</point_proportional_constraint>",
         0},
        {"two parents", u"<point_proportional_constraint id=\"9\" pt=\"3\" curve=\"6\"><parent id=\"3\"/><parent id=\"6\"/>" +
                            half + u"</point_proportional_constraint>",
         0},
        {"no value", u"<point_proportional_constraint id=\"9\" pt=\"3\" curve=\"6\" value_is_valid=\"0\"><parent "
                     u"id=\"3\"/></point_proportional_constraint>",
         0},
        {"unknown curve", u"<point_proportional_constraint id=\"9\" pt=\"3\" curve=\"66\"><parent id=\"3\"/>" + half +
                              u"</point_proportional_constraint>",
         0},
    };
    for (const Case& c : cases) {
        vxDoc doc;
        ASSERT_TRUE(valuefig::Paste(doc, valuefig::Figure(base + c.element))) << c.what;
        const auto made = ItemsOf<vxPointProportional>(doc);
        EXPECT_EQ(made.size(), c.made) << c.what;
        if (made.size() == 1)
            EXPECT_EQ(ValueOf(made[0]), u"1/2") << c.what;
    }

    // The graph y = x given the stored equation X^2 at (7, 8).
    vxDoc doc;
    CurveFigure source;
    const vxItemShared graph = MakeGraph(source.doc, 0);
    ASSERT_TRUE(graph);
    std::u16string text = SnapshotText(source.doc);
    const std::u16string squared =
        u"<symscalar name=\"value\" evaluate=\"1\"><![CDATA[<?xml version=\"1.0\" encoding=\"UTF-16\"?><math><apply>"
        u"<power/><ci>X</ci><cn type = 'integer'>2</cn></apply></math>]]></symscalar>";
    const std::size_t end = text.find(u"</function>");
    ASSERT_NE(end, std::u16string::npos);
    const std::size_t id = text.rfind(u"<function id=\"", end);
    const std::u16string graphId = text.substr(id + 14, text.find(u'"', id + 14) - id - 14);
    text.insert(end + 11, u"<function_equation_constraint id=\"90\" X=\"7\" Y=\"8\" x=\"1\" y=\"1\"><parent id=\"" +
                              graphId + u"\"/>" + squared + u"</function_equation_constraint>");
    ASSERT_TRUE(valuefig::Paste(doc, text));
    const auto equations = ItemsOf<vxFunctionEquationConstraint>(doc);
    ASSERT_EQ(equations.size(), 1u);
    EXPECT_EQ(ValueOf(equations[0]), ValueLinearText(Typed(u"X^2")));
    EXPECT_EQ(equations[0]->GetPlacementMode(), 1);
    const auto graphs = ItemsOf<vxFunction>(doc);
    ASSERT_EQ(graphs.size(), 1u);
    for (double u : {-1.5, 0.5, 2.0}) {
        const s_point p = CurveOf(graphs[0])->PointAt(SCReal(u));
        EXPECT_NEAR(p.y.value, p.x.value * p.x.value, 1e-9) << u;
    }
}

// A copy of a selected graph takes its function equation along and leaves
// every selection flag as it was; the proportion of an unselected point
// stays out. With no document the proportion writes nothing.
TEST(CurveConstraintElements, SelectionCopiesAndWritersWithoutADocument)
{
    CurveFigure f;
    f.Build();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    f.doc.ClearSelection();
    f.doc.SetItemsSelected({f.graphs[0], f.ab, f.a, f.b}, true, true);
    f.doc.SelectionChanged();
    wxCustomDataObject data(wxDataFormat("XML"));
    ASSERT_TRUE(vxDocIO::CopyToClipboard(f.doc, data));
    const std::string text =
        ToWxString(Utf16(std::string(static_cast<const char*>(data.GetData()), data.GetSize()))).utf8_string();
    EXPECT_EQ(valuefig::Count(text, "<function_equation_constraint "), 1u);
    EXPECT_EQ(valuefig::Count(text, "<point_proportional_constraint "), 0u);
    for (const auto& equation : ItemsOf<vxFunctionEquationConstraint>(f.doc))
        EXPECT_FALSE(equation->IsSelected());
    EXPECT_TRUE(f.graphs[0]->IsSelected());
    EXPECT_FALSE(f.graphs[1]->IsSelected());

    // Pasted into an empty document: the graph follows x^2 - 1.
    vxDoc pasted;
    ASSERT_TRUE(PasteCopy(pasted, data));
    const auto graphs = ItemsOf<vxFunction>(pasted);
    ASSERT_EQ(graphs.size(), 1u);
    EXPECT_EQ(ItemsOf<vxFunctionEquationConstraint>(pasted).size(), 1u);
    const s_point p = CurveOf(graphs[0])->PointAt(SCReal(1.5));
    EXPECT_NEAR(p.y.value, 1.25, 1e-9);

    wxMemoryOutputStream memory;
    {
        wxUnicodeOutputStream unicode(memory, false);
        wxXmlOutputStream writer(unicode, u"1.0", u"UTF-16");
        vxDocXmlOutputVisitor visitor(nullptr, writer, true, false);
        const vxItemShared proportion = ItemsOf<vxPointProportional>(f.doc).front();
        do
            proportion->Accept(visitor, proportion);
        while (visitor.NextPass());
        unicode.Flush();
    }
    EXPECT_EQ(Utf16(MemoryBytes(memory)).find(u"point_proportional"), std::u16string::npos);
}

namespace {

// Keeps the program's angle mode for the test and puts it back after.
struct AngleMode {
    int kept = vxDisplayProperties().GetAngleMode(16);
    explicit AngleMode(int mode) { vxDisplayProperties::SetDefaultAngleMode(mode, 16); }
    ~AngleMode() { vxDisplayProperties::SetDefaultAngleMode(kept, 16); }
    void Set(int mode) { vxDisplayProperties::SetDefaultAngleMode(mode, 16); }
};

double TypedNumber(const std::shared_ptr<vxExpression>& item)
{
    SymScalar s = item->GetExpression().GetExpression(0).AsSymScalar();
    s.MakeUnique();
    s.ReevaluateNumeric();
    return s.GetValue().value;
}

} // namespace

// An expression's typed text is read in the angle mode it was written in,
// whatever the program's mode at reading; a file of the earlier form keeps
// the expression itself (radians) and types it out.
TEST(CurveConstraintElements, ExpressionsKeepTheirTypedAngleMode)
{
    AngleMode mode(1);
    vxDoc doc;
    ASSERT_FALSE(doc.AddExpression(s_point(5, 6), MUIStringHandleFromText(u"sin(30)"), 0, nullptr, nullptr, nullptr)
                     .expired());
    const std::u16string text = SnapshotText(doc);
    ASSERT_NE(text.find(u"angle_mode=\"1\""), std::u16string::npos);
    const auto typed = ItemsOf<vxExpression>(doc);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_NEAR(TypedNumber(typed[0]), 0.5, 1e-12);

    struct Case {
        const char* what;
        std::u16string element;
        double value;
    } cases[] = {
        {"degrees", u"<expression x=\"1\" y=\"2\">" + Typeset(u"sin(30)", u"1") + u"</expression>", 0.5},
        {"radians", u"<expression x=\"1\" y=\"2\">" + Typeset(u"sin(30)", u"0") + u"</expression>",
         std::sin(30.0)},
        {"earlier form", u"<expression x=\"1\" y=\"2\"><symscalar name=\"expression\" evaluate=\"1\"><![CDATA[<?xml "
                         u"version=\"1.0\" encoding=\"UTF-16\"?><math><apply><plus/><cn type = 'rational'>1<sep/>3</cn>"
                         u"<cn type = 'integer'>5</cn></apply></math>]]></symscalar></expression>",
         16.0 / 3},
    };
    mode.Set(0);
    for (const Case& c : cases) {
        vxDoc read;
        ASSERT_TRUE(valuefig::Paste(read, valuefig::Figure(c.element))) << c.what;
        const auto items = ItemsOf<vxExpression>(read);
        ASSERT_EQ(items.size(), 1u) << c.what;
        EXPECT_FALSE(items[0]->GetAnnotationObject()->IsEmpty()) << c.what;
        EXPECT_NEAR(TypedNumber(items[0]), c.value, 1e-12) << c.what;
    }
    // Copied in degrees, pasted in radians (a copy carries no settings of
    // its own to read it in).
    mode.Set(1);
    wxCustomDataObject data(wxDataFormat("XML"));
    ASSERT_TRUE(vxDocIO::CopyToClipboard(doc, data));
    mode.Set(0);
    vxDoc pasted;
    ASSERT_TRUE(PasteCopy(pasted, data));
    const auto restored = ItemsOf<vxExpression>(pasted);
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_NEAR(TypedNumber(restored[0]), 0.5, 1e-12);
}
