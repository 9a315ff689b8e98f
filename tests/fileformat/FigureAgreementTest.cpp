// What the window shows, what the file holds and what it opens as agree:
// a function graph computes with its own coordinate whatever case the user
// typed it in, a function defined before its first use is the one used, and
// each figure saves, opens and saves again to the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FigureStepsTestSupport.h"
#include "FigureTextSupport.h"
#include "ValueElementsTestSupport.h"
#include "engine/facade/FigureEngine.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "items/vxExpression.h"
#include "items/vxFunction.h"
#include "items/vxFunctionEquation.h"
#include "operations/vxExpressionUtilities.h"

namespace {

using valuefig::Settle;

SymScalar Parsed(const char16_t* text)
{
    SymScalar s;
    EXPECT_TRUE(ParseScalarText(ToWxString(text), s, 1)) << Narrow(text);
    return s;
}

std::string Saved(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteFileText(doc, bytes));
    return bytes;
}

// A graph as Draw > Function makes it: y = f(X) and r = f(T), or (f, g) of T.
vxItemShared DrawFunction(vxDoc& doc, int kind, const char16_t* first, const char16_t* second = nullptr)
{
    vxDoc::FunctionRecord record;
    record.kind = kind;
    const SymScalar own = SymScalar::ConstructVariableText(kind == 0 ? u"X" : u"T", SCReal(1.0));
    if (kind == 2) {
        record.first = Parsed(first);
        record.second = Parsed(second);
        record.third = own;
        record.start = SCReal(0.0), record.end = SCReal(6.0);
    } else {
        record.first = record.third = own;
        record.second = Parsed(first);
        if (kind == 1)
            record.start = SCReal(0.0), record.end = SCReal(6.0);
    }
    return doc.AddFunction(record).lock();
}

s_point CurveAt(const vxItemShared& graph, double u)
{
    auto* curve = dynamic_cast<SymGAbstractParametricCurve*>(graph->GetEngineObject().Get());
    EXPECT_NE(curve, nullptr);
    return curve ? curve->PointAt(SCReal(u)) : s_point(NAN, NAN);
}

bool HasVariable(vxDoc& doc, const char16_t* name)
{
    return doc.GetFigureEngine()->variableEngine.FindVariableByText(name, nullptr);
}

} // namespace

// Every way a graph is made or its function changed: the curve drawn is the
// one the typed function (in x, or t) describes, no variable x or t is made,
// and the saved file opens as the same figure and saves to the same bytes.
TEST(FigureAgreement, AFunctionGraphsLowerCaseVariableIsItsOwnCoordinate)
{
    struct Case {
        const char* name;
        std::function<vxItemShared(vxDoc&)> build;
        const char16_t* userVariable;
        double u;
        s_point expected;
    };
    auto typedEquation = [](vxDoc& doc, int kind, const char16_t* made, const char16_t* typed) {
        const vxItemShared graph = DrawFunction(doc, kind, made);
        vxValue value = vxValue::ConstructFromText(typed, 0);
        EXPECT_FALSE(doc.AddFunctionEquationConstraint(graph, value, kind).expired());
        return graph;
    };
    const Case cases[] = {
        {"drawn y = x^2/4", [](vxDoc& d) { return DrawFunction(d, 0, u"x^2/4"); }, u"x", 3.0, s_point(3.0, 2.25)},
        {"drawn r = t/2", [](vxDoc& d) { return DrawFunction(d, 1, u"t/2"); }, u"t", 2.0,
         s_point(std::cos(2.0), std::sin(2.0))},
        {"drawn (cos t, 2 sin t)", [](vxDoc& d) { return DrawFunction(d, 2, u"cos(t)", u"2*sin(t)"); }, u"t", 1.0,
         s_point(std::cos(1.0), 2 * std::sin(1.0))},
        {"typed equation x^2/4", [&](vxDoc& d) { return typedEquation(d, 0, u"X", u"x^2/4"); }, u"x", 3.0,
         s_point(3.0, 2.25)},
        {"typed polar equation t/2", [&](vxDoc& d) { return typedEquation(d, 1, u"T", u"t/2"); }, u"t", 2.0,
         s_point(std::cos(2.0), std::sin(2.0))},
        {"equation edited to x^3/9",
         [&](vxDoc& d) {
             const vxItemShared graph = typedEquation(d, 0, u"X", u"X^2/4");
             const auto equations = valuefig::ItemsOf<vxFunctionEquationConstraint>(d);
             EXPECT_EQ(equations.size(), 1u);
             if (!equations.empty()) {
                 EXPECT_TRUE(d.SetFunctionEquationConstraintValue(equations[0], SymExpression(Parsed(u"x^3/9")), true));
             }
             return graph;
         },
         u"x", 3.0, s_point(3.0, 3.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxDoc doc;
        valuefig::Point(doc, 0, 0);
        const vxItemShared graph = c.build(doc);
        ASSERT_TRUE(graph);
        ASSERT_TRUE(Settle(doc));
        const s_point at = CurveAt(graph, c.u);
        EXPECT_NEAR(at.x.value, c.expected.x.value, 1e-12);
        EXPECT_NEAR(at.y.value, c.expected.y.value, 1e-12);
        EXPECT_FALSE(HasVariable(doc, c.userVariable)) << "a variable " << Narrow(c.userVariable) << " was made";
        const std::string first = Saved(doc);
        EXPECT_EQ(first.find("<variable "), std::string::npos) << "the file holds a variable";

        vxDoc opened;
        ASSERT_TRUE(vxDocIO::ReadText(opened, Utf16(first)));
        ASSERT_TRUE(Settle(opened));
        const auto graphs = valuefig::ItemsOf<vxFunction>(opened);
        ASSERT_EQ(graphs.size(), 1u);
        const s_point again = CurveAt(graphs[0], c.u);
        EXPECT_NEAR(again.x.value, c.expected.x.value, 1e-12);
        EXPECT_NEAR(again.y.value, c.expected.y.value, 1e-12);
        const std::string second = Saved(opened);
        EXPECT_TRUE(second == first) << "the reopened figure saves differently";
        if (second != first)
            ExpectNearlySameText(Utf16(second), Utf16(first), "the second save", 0.0);
    }
}

namespace {

double Distance(vxDoc& doc)
{
    std::vector<SCGObject> points;
    doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
        if (!o->IsRemoved() && o->GetTypeId() == GType::Point)
            points.push_back(o);
    });
    EXPECT_EQ(points.size(), 2u);
    return points.size() == 2 ? doc.GetFigureEngine()->MeasureDistanceValue(points[0], points[1]).value : NAN;
}

} // namespace

// A function defined in the Variables pane before anything applies it, then
// a distance bound to f(3): the distance is the definition's value at 3, in
// the window, in the file as it opens, and in a file that holds the
// definition before the constraint that applies it.
TEST(FigureAgreement, AFunctionDefinedBeforeItsFirstUseIsTheOneUsed)
{
    const struct {
        const char16_t* body;
        double atThree;
    } cases[] = {{u"x^2+1", 10.0}, {u"sqrt(x)+x/2", std::sqrt(3.0) + 1.5}, {u"2^x", 8.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.body));
        vxDoc doc;
        std::u16string message;
        ASSERT_TRUE(doc.GetFunctions().Define(u"f", c.body, message)) << Narrow(message);
        const vxItemShared A = valuefig::Point(doc, 0, 0), B = valuefig::Point(doc, 4, 0);
        ASSERT_FALSE(doc.AddDistanceConstraint(A, B, valuefig::Text(u"f(3)")).expired());
        ASSERT_TRUE(Settle(doc));
        EXPECT_NEAR(Distance(doc), c.atThree, 1e-9);
        const std::u16string saved = Utf16(Saved(doc));

        // As saved (the definitions after the items), and with the
        // definitions first, as another writer may order them.
        std::u16string first = saved;
        const std::size_t from = first.find(u"<variables>"), to = first.find(u"</variables>");
        ASSERT_TRUE(from != std::u16string::npos && to != std::u16string::npos);
        const std::u16string section = first.substr(from, to + 12 - from);
        first.erase(from, section.size());
        first.insert(first.find(u"<point "), section);
        for (const std::u16string& text : {saved, first}) {
            vxDoc opened;
            ASSERT_TRUE(vxDocIO::ReadText(opened, text));
            ASSERT_TRUE(Settle(opened));
            EXPECT_NEAR(Distance(opened), c.atThree, 1e-9);
        }
    }
}
