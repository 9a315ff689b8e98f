// A point fixed on a function or polar graph, a parametric curve, a locus,
// an envelope or a circle envelope at a parameter, through the document:
// offered by the command mask, added in one undo step, saved and opened to
// the same text, placed at the curve's own point of its parameter, and
// following a graph whose definition changes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DocOpsTestSupport.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "fileformat/vxDocIO.h"
#include "items/vxFunction.h"
#include "items/vxFunctionEquation.h"
#include "items/vxPointProportional.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

using ops::History;

constexpr int kProportionalPointBit = 45;

SymScalar Var(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }

vxValue Typed(const char16_t* text) { return vxValue::ConstructFromText(text, 0); }

SymScalar Expression(const char16_t* text)
{
    AlgebraParser parser;
    return parser.Parse(text, false).AsSymScalar();
}

std::string FileText(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteFileText(doc, bytes));
    return bytes;
}

void Open(vxDoc& into, const std::string& utf16)
{
    std::u16string text(utf16.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(utf16[2 * i]) |
                                        (static_cast<unsigned char>(utf16[2 * i + 1]) << 8));
    // A byte-order mark opens the text; the reader takes it without.
    if (!text.empty() && text[0] == u'\xFEFF')
        text.erase(0, 1);
    ASSERT_TRUE(vxDocIO::ReadText(into, text));
}

// A graph of the kind (0 Cartesian, 1 polar, 2 parametric) over [start,
// end] and its equation, as the function command makes them.
vxItemShared GraphItem(vxDoc& doc, int kind, const char16_t* x, const char16_t* y, const char16_t* typed, double start,
                       double end)
{
    vxDoc::FunctionRecord record;
    record.kind = kind;
    const SymScalar v = Var(kind == 0 ? u"x" : u"t");
    record.first = kind == 2 ? Expression(x) : v;
    record.second = Expression(y);
    record.third = v;
    record.start = SCReal(start), record.end = SCReal(end);
    const vxItemShared graph = doc.AddFunction(record).lock();
    EXPECT_TRUE(graph);
    vxValue value = Typed(typed);
    EXPECT_FALSE(doc.AddFunctionEquationConstraint(graph, value, kind).expired());
    return graph;
}

vxItemShared Traced(vxDoc& doc, double x, double y, const char16_t* tx, const char16_t* ty)
{
    const vxItemShared p = ops::AddPoint(doc, x, y);
    const vxValue at = vxValue::ConstructExpression(
        SymExpression::MakeVector(Typed(tx).GetExpression(0), Typed(ty).GetExpression(0)), 0);
    EXPECT_FALSE(doc.AddCoordinateConstraint(p, at).expired());
    return p;
}

struct Case {
    const char* what;
    std::function<vxItemShared(vxDoc&)> make;
    double start, end;
};

const Case kCases[] = {
    {"y = x^2/4", [](vxDoc& d) { return GraphItem(d, 0, nullptr, u"x^2/4", u"x^2/4", -3.0, 3.0); }, -3.0, 3.0},
    {"r = 2 + cos t", [](vxDoc& d) { return GraphItem(d, 1, nullptr, u"2+cos(t)", u"2+cos(t)", 0.0, 6.0); }, 0.0, 6.0},
    {"(2 cos t, sin 2t)",
     [](vxDoc& d) { return GraphItem(d, 2, u"2*cos(t)", u"sin(2*t)", u"(2*cos(t),sin(2*t))", -1.0, 2.5); }, -1.0, 2.5},
    {"locus of (t, t^2 - 1)",
     [](vxDoc& d) {
         return d.AddLocus(Traced(d, 0.5, -0.75, u"t", u"t^2-1"), Var(u"t"), SCReal(-2.0), SCReal(2.0), true).lock();
     },
     -2.0, 2.0},
    {"envelope of (t, 0) to (0, 1 - t)",
     [](vxDoc& d) {
         const vxItemShared a = Traced(d, 0.5, 0, u"t", u"0"), b = Traced(d, 0, 0.5, u"0", u"1-t");
         return d.AddLocus(ops::AddSegment(d, a, b), Var(u"t"), SCReal(0.1), SCReal(0.9), true).lock();
     },
     0.1, 0.9},
    {"circle envelope about (t, t/2) of radius 1",
     [](vxDoc& d) {
         const vxItemShared o = Traced(d, 0.5, 0.25, u"t", u"t/2"), r = Traced(d, 0.5, 1.25, u"t", u"t/2+1");
         return d.AddLocus(ops::AddCircle(d, o, r), Var(u"t"), SCReal(-2.0), SCReal(3.0), true).lock();
     },
     -2.0, 3.0},
};

const SymGAbstractParametricCurve* Curve(const vxItemShared& item)
{
    return dynamic_cast<const SymGAbstractParametricCurve*>(item->GetEngineObject().Get());
}

void ExpectAt(const SCGObject& point, const SCGObject& curve, double u, const char* where)
{
    const auto* c = dynamic_cast<const SymGAbstractParametricCurve*>(curve.Get());
    ASSERT_NE(c, nullptr) << where;
    const s_point want = c->PointAt(SCReal(u)), p = point->as_point();
    EXPECT_NEAR(p.x.value, want.x.value, 1e-9) << where << " at " << u;
    EXPECT_NEAR(p.y.value, want.y.value, 1e-9) << where << " at " << u;
}

}  // namespace

// The command is offered for a point and each curve, and no more once the
// point is fixed there; the fixed point sits at the curve's point of its
// parameter, and the file, a second open, undo and redo give the same text.
TEST(PointsAlongCurvesDoc, EachCurveTakesThePointAndKeepsItThroughFilesAndUndo)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        vxDoc doc;
        const vxItemShared curve = c.make(doc);
        ASSERT_TRUE(curve);
        ASSERT_NE(Curve(curve), nullptr);
        const vxItemShared p = ops::AddPoint(doc, 0.4, 0.3);
        standin::SelectOnly(doc, {p, curve});
        EXPECT_TRUE((doc.GetEnabledCommands() >> kProportionalPointBit) & 1);

        const std::string before = FileText(doc);
        const std::size_t steps = History(doc).GetCommands().GetCount();
        ASSERT_FALSE(doc.AddPointProportionality(curve, p, Typed(u"u")).expired());
        EXPECT_EQ(History(doc).GetCommands().GetCount(), steps + 1);
        // The variable runs over the curve's range in the Variables pane.
        doc.GetVariables().SyncFromEngine();
        const vxVariable& entry = doc.GetVariables().FindOrInsert(u"u");
        EXPECT_EQ(entry.minimum.value, c.start);
        EXPECT_EQ(entry.maximum.value, c.end);
        const double u = c.start + 0.3 * (c.end - c.start);
        ASSERT_TRUE(ops::SetVariableValue(doc, u"u", u));
        doc.GetFigureEngine()->ResolveConstraints();
        ExpectAt(p->GetEngineObject(), curve->GetEngineObject(), u, "added");
        standin::SelectOnly(doc, {p, curve});
        EXPECT_FALSE((doc.GetEnabledCommands() >> kProportionalPointBit) & 1);

        const std::string saved = FileText(doc);
        EXPECT_NE(saved.find(std::string("p\0o\0i\0n\0t\0_\0p\0r\0o\0p\0", 20)), std::string::npos);
        vxDoc opened;
        Open(opened, saved);
        EXPECT_TRUE(FileText(opened) == saved) << "opened";
        const auto fixed = standin::AllOf<vxPointProportional>(opened);
        ASSERT_EQ(fixed.size(), 1u);
        opened.GetFigureEngine()->ResolveConstraints();
        ExpectAt(fixed[0]->GetPointObject(), fixed[0]->GetBaseObject(), u, "opened");
        // Every opened curve is the one saved (both branches of a circle
        // envelope run over the figure's t).
        std::vector<const SymGAbstractParametricCurve*> written, read;
        for (vxDoc* d : {&doc, &opened})
            for (const vxItemShared& item : standin::AllOf<vxItem>(*d))
                if (const SymGAbstractParametricCurve* k = Curve(item))
                    (d == &doc ? written : read).push_back(k);
        ASSERT_EQ(read.size(), written.size());
        for (std::size_t i = 0; i < written.size(); ++i)
            for (double w : {0.2, 0.5, 0.9}) {
                const double at = c.start + w * (c.end - c.start);
                const s_point a = written[i]->PointAt(SCReal(at)), b = read[i]->PointAt(SCReal(at));
                EXPECT_NEAR(b.x.value, a.x.value, 1e-9) << "curve " << i << " at " << at;
                EXPECT_NEAR(b.y.value, a.y.value, 1e-9) << "curve " << i << " at " << at;
            }

        ASSERT_TRUE(History(doc).Undo()) << doc.GetLastRestoreError();  // the value
        ASSERT_TRUE(History(doc).Undo()) << doc.GetLastRestoreError();  // the constraint
        EXPECT_TRUE(FileText(doc) == before) << "undone";
        ASSERT_TRUE(History(doc).Redo());
        ASSERT_TRUE(History(doc).Redo());
        EXPECT_TRUE(FileText(doc) == saved) << "redone";
        doc.GetFigureEngine()->ResolveConstraints();
        ExpectAt(p->GetEngineObject(), curve->GetEngineObject(), u, "redone");
    }
}

// A new definition of the graph keeps the parameter: the point moves to the
// new graph's point there.
TEST(PointsAlongCurvesDoc, TheGraphsPointFollowsANewDefinition)
{
    vxDoc doc;
    const vxItemShared graph = GraphItem(doc, 0, nullptr, u"x^2/4", u"x^2/4", -3.0, 3.0);
    const vxItemShared p = ops::AddPoint(doc, 1.0, 2.0);
    ASSERT_FALSE(doc.AddPointProportionality(graph, p, Typed(u"u")).expired());
    ASSERT_TRUE(ops::SetVariableValue(doc, u"u", 1.5));
    doc.GetFigureEngine()->ResolveConstraints();
    EXPECT_NEAR(p->GetEngineObject()->as_point().y.value, 1.5 * 1.5 / 4.0, 1e-9);
    const auto equations = standin::AllOf<vxFunctionEquationConstraint>(doc);
    ASSERT_EQ(equations.size(), 1u);
    ASSERT_TRUE(doc.SetFunctionEquationConstraintValue(equations[0], Typed(u"3-x").GetExpression(0), true));
    doc.GetFigureEngine()->ResolveConstraints();
    const s_point at = p->GetEngineObject()->as_point();
    EXPECT_NEAR(at.x.value, 1.5, 1e-9);
    EXPECT_NEAR(at.y.value, 1.5, 1e-9);
    SymScalar x, y;
    ASSERT_TRUE(doc.GetFigureEngine()->MeasureCoordinates(p->GetEngineObject(), x, y));
    x.ReevaluateNumeric(), y.ReevaluateNumeric();
    EXPECT_NEAR(x.GetValue().value, 1.5, 1e-9);
    EXPECT_NEAR(y.GetValue().value, 1.5, 1e-9);
}
