// Function-equation constraints and the label of a measured curve equation,
// and the property check of measured equations (exact and numeric) against
// the drawn curves: lines, circles, conics, graphs, parametric curves, loci.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "CurveItemSupport.h"
#include "document/vxDoc.h"
#include "items/vxFunctionEquation.h"
#include "symbolic/nodes/EqualRValue.h"

namespace {

SCGObject O(const vxItemShared& item) { return item->GetEngineObject(); }
vxValue ValueOf(const SymScalar& s) { return vxValue::ConstructExpression(SymExpression(s), 0); }

// The left side's text of a displayed equation (empty when it is none).
std::u16string LeftOf(const vxValue& value)
{
    const SymScalar e = value.GetExpression(0).AsSymScalar();
    if (e.IsNull() || e.GetTypeId() != NodeType::Equal)
        return std::u16string();
    return e.GetNode()->GetFirstOperand().ToLinearText();
}

TEST(FunctionEquationItems, ConstraintsShowTheirEquations)
{
    CurveFigure f;
    const SymScalar x = f.Var(u"x"), a = f.Var(u"a", 2.0), t = f.Var(u"t");
    const auto graph = f.Cartesian(SymMultiply(a, x), x, -1, 1);
    const auto polar = f.Polar(SymAdd(SymScalar::ConstructInt(1), SymCos(t, false)), t, 0, 6);
    const auto curve = f.Parametric(SymCos(t, false), SymSin(t, false), t, 0, 6);
    bool ok = false;
    const SCGObject edge = f.f.AddFunctionEquation(O(graph), SymMultiply(a, x), x, ok);
    ASSERT_TRUE(ok);
    // The edge's value y = f shown as Y = f.
    vxCartesianFunctionEquationConstraint cartesian(edge, graph);
    EXPECT_EQ(LeftOf(cartesian.GetDisplayedEquation().GetLatestValue()), u"Y");
    EXPECT_EQ(cartesian.GetFunctionKind(), 0);
    EXPECT_EQ(cartesian.GetEngineObject().Get(), edge.Get());
    // A given value replaces the edge's; r = f for a polar graph.
    vxPolarFunctionEquationConstraint onPolar(SCGObject(), polar, ValueOf(SymAdd(SymScalar::ConstructInt(2), SymCos(t, false))));
    EXPECT_EQ(LeftOf(onPolar.GetDisplayedEquation().GetLatestValue()), u"r");
    EXPECT_EQ(onPolar.GetFunctionKind(), 1);
    // An equation is shown as it is.
    const SymScalar given = EqualRValue::ConstructSides(f.Var(u"Y"), SymMultiply(a, x), false, true);
    vxCartesianFunctionEquationConstraint asGiven(SCGObject(), graph, ValueOf(given));
    EXPECT_EQ(asGiven.GetDisplayedEquation().GetLatestValue().GetExpression(0).ToText(15),
              SymExpression(given).ToText(15));
    EXPECT_EQ(asGiven.GetEquationText(), SymExpression(given).ToText(15));
    // A parametric one shows X = x, Y = y.
    const SCGObject pair = f.f.AddParametricEquations(O(curve), SymCos(t, false), SymSin(t, false), t, ok);
    ASSERT_TRUE(ok);
    vxParametricFunctionEquationConstraint parametric(pair, curve);
    const SymExpression shown = parametric.GetDisplayedEquation().GetLatestValue().GetExpression(0);
    const auto* xy = dynamic_cast<const SymVector*>(shown.GetObject());
    ASSERT_NE(xy, nullptr);
    EXPECT_EQ(LeftOf(ValueOf(xy->GetX())), u"X");
    EXPECT_EQ(LeftOf(ValueOf(xy->GetComponent(1))), u"Y");
    // The constraint is rebuilt on the flag, not otherwise.
    EXPECT_FALSE(cartesian.IsUpdateNeeded());
    EXPECT_TRUE(cartesian.AttachEngineObject(SCGObject()));
    EXPECT_EQ(cartesian.GetEngineObject().Get(), edge.Get());
    // Without a graph parent: kind 4, and the label is not placed.
    vxCartesianFunctionEquationConstraint orphan(edge, f.Point(1, 1));
    EXPECT_EQ(orphan.GetFunctionKind(), 4);
    s_point before, after;
    orphan.GetAttachmentPoint(before, false);
    orphan.SetAttachmentPoint(s_point(9.0, 9.0), false);
    orphan.GetAttachmentPoint(after, false);
    EXPECT_TRUE(Near(before, after));
}

TEST(FunctionEquationItems, MeasureLabelKeepsToItsCurvePoint)
{
    CurveFigure f;
    vxDoc doc;
    const SymScalar x = f.Var(u"x");
    // y = sqrt(x): undefined left of 0.
    const auto graph = f.Cartesian(SymSqrt(x), x, 0, 9);
    auto measure = f.Keep(std::make_shared<vxFunctionEquationMeasure>(
        doc.GetResultManager(), doc.GetBackgroundEvaluateHandler(), vxResultSettings::ConstructDefault(), graph,
        vxEquation::kImplicit, 1));
    auto* label = dynamic_cast<vxFunctionEquationMeasureAttachment*>(measure->GetBehavior().get());
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(measure->CanConvertToConstraint());
    label->SetParameter(SCReal(4.0));
    s_point at;
    measure->GetAttachmentPoint(at, false);
    EXPECT_TRUE(Near(at, s_point(4.0, 2.0), 1e-12)) << Text(at);
    // With the flag set nothing changes; clear, only the offset.
    measure->SetAttachmentPoint(s_point(7.0, 7.0), true);
    measure->GetAttachmentPoint(at, false);
    EXPECT_TRUE(Near(at, s_point(4.0, 2.0), 1e-12));
    measure->SetAttachmentPoint(s_point(5.0, 3.5), false);
    EXPECT_EQ(label->parameter.value, 4.0);
    EXPECT_TRUE(Near(label->offset, s_vector(1.0, 1.5), 1e-12));
    measure->GetAttachmentPoint(at, false);
    EXPECT_TRUE(Near(at, s_point(5.0, 3.5), 1e-12));
    // Where the curve is undefined the label hangs at the curve point
    // nearest its last anchor.
    label->SetParameter(SCReal(-4.0));
    measure->GetAttachmentPoint(at, false);
    EXPECT_NEAR(at.x.value - 1.0, 4.0, 1e-2) << Text(at);
    EXPECT_NEAR(at.y.value - 1.5, 2.0, 1e-2) << Text(at);
    // The label of an item on no graph sits at the origin.
    auto onPoint = f.Keep(std::make_shared<vxFunctionEquationMeasure>(
        doc.GetResultManager(), doc.GetBackgroundEvaluateHandler(), vxResultSettings::ConstructDefault(),
        f.Point(3, 3), vxEquation::kImplicit, 1));
    onPoint->GetAttachmentPoint(at, false);
    EXPECT_TRUE(Near(at, s_point(0.0, 0.0)));
}

} // namespace
