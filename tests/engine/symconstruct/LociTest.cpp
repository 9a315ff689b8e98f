// Loci and envelopes computed by the locus step from their traced object's
// exact value in the curve parameter t.
#include <gtest/gtest.h>

#include <cmath>

#include "SymbolicTestSupport.h"
#include "engine/graph/Edges.h"
#include "engine/graph/VariableEngine.h"
#include "engine/symconstruct/NoTwinSteps.h"
#include "engine/symgeom/SymCircle.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymGLoci.h"
#include "engine/symobjects/SymPointsAndLines.h"

namespace {

struct LociTest : ::testing::Test {
    SymGPoint* Point(double x, double y)
    {
        auto* p = new SymGPoint(s.Context(), SymPoint(Real(x), Real(y)));
        EXPECT_TRUE(s.engine.AddObject(p));
        return p;
    }
    // The locus step run over the dependency edge from the traced object.
    void Compute(SymGAbstractLocus* curve)
    {
        curve->GetTraced()->SetFlag(PlanFlag::known, true);
        curve->GetTraced()->SetFlag(PlanFlag::symbolic_done, true);
        auto* dependency = new gdependency(curve->GetTraced(), curve);
        ASSERT_TRUE(s.engine.AddObject(dependency));
        SymConstructLocus step(s.Context(), curve, dependency);
        step.Prepare();
        ASSERT_TRUE(step.InputsKnown());
        step.Compute();
        EXPECT_TRUE(curve->Has(PlanFlag::symbolic_done));
    }
    SymbolicEngine s;
    SymScalar t = Var(u"t", 0.0);
};

}  // namespace

// The locus of (t, t^2 + b) is that parabola; the envelope of the lines
// x cos t + y sin t = r is the circle of radius r; circles about (t, 0)
// touch y = +-1 for radius 1 (r' = 0: the points on the line through the
// centre) and y = +-x / sqrt 3 for radius t / 2.
TEST_F(LociTest, CurvesOfTheTracedFamilies)
{
    const SymScalar b = s.UserValue(0.5), r = s.UserValue(2.0);
    SymGPoint* traced = Point(0, 0);
    traced->SetFromPoint(SymPoint(t, SymAdd(SymMultiply(t, t), b)));
    auto* locus = new SymGLocus(s.Context(), traced, t, SCReal(-2.0), SCReal(2.0));
    ASSERT_TRUE(s.engine.AddObject(locus));
    Compute(locus);
    for (double u : {-1.5, 0.0, 0.7}) {
        const s_point p = locus->PointAt(SCReal(u));
        EXPECT_NEAR(p.x.value, u, 1e-12);
        EXPECT_NEAR(p.y.value, u * u + 0.5, 1e-12);
    }
    // The point a locus traces cannot be placed on it.
    EXPECT_FALSE(locus->AcceptsCurvePoint(traced));
    EXPECT_TRUE(locus->AcceptsCurvePoint(Point(1, 1)));

    auto* line = new SymGLine(s.Context(), SymLine::ConstructNormalOffset(SymVector(SymCos(t, false), SymSin(t, false)),
                                                                          SymNegate(r)));
    ASSERT_TRUE(s.engine.AddObject(line));
    auto* envelope = new SymGEnvelope(s.Context(), line, t, SCReal(0.0), SCReal(6.0));
    ASSERT_TRUE(s.engine.AddObject(envelope));
    Compute(envelope);
    for (double u : {0.3, 2.0, 4.5}) {
        const s_point p = envelope->PointAt(SCReal(u));
        EXPECT_NEAR(std::hypot(p.x.value, p.y.value), 2.0, 1e-9) << u;
        EXPECT_NEAR(p.x.value * std::cos(u) + p.y.value * std::sin(u), 2.0, 1e-9) << u;
    }

    struct Row {
        const char* what;
        SymScalar radius;
        double slope;  // |y| = slope |x - shift|, or |y| = 1 when slope < 0
    } rows[] = {{"constant radius", Int(1), -1.0}, {"radius t / 2", SymDivide(t, Int(2)), 1.0 / std::sqrt(3.0)}};
    for (const Row& row : rows)
        for (const int branch : {1, -1}) {
            auto* circle = new SymGCircle(s.Context(), Point(0, 0), Point(1, 0));
            ASSERT_TRUE(s.engine.AddObject(circle));
            circle->SetFromCircle(SymCircle::ConstructCenterRadius(SymPoint(t, Int(0)), row.radius));
            auto* family = new SymGCircleEnvelope(s.Context(), circle, t, SCReal(0.5), SCReal(3.0), branch);
            ASSERT_TRUE(s.engine.AddObject(family));
            Compute(family);
            for (double u : {0.8, 1.6, 2.4}) {
                const s_point p = family->PointAt(SCReal(u));
                const double expected = row.slope < 0 ? 1.0 : row.slope * std::fabs(p.x.value);
                EXPECT_NEAR(std::fabs(p.y.value), expected, 1e-9) << row.what << " " << branch << " at " << u;
                // On the circle of the family at u.
                const double rad = row.slope < 0 ? 1.0 : u / 2.0;
                EXPECT_NEAR(std::hypot(p.x.value - u, p.y.value), rad, 1e-9) << row.what;
            }
            // The two branches give the two sides.
            if (branch == 1)
                EXPECT_NE(family->PointAt(SCReal(1.0)).y.value, 0.0);
        }
}

// Removing the traced object removes the locus; the step leaves a locus
// whose traced object has no exact value unplaced.
TEST_F(LociTest, FollowsItsTracedObject)
{
    SymGPoint* traced = Point(0, 0);
    auto* locus = new SymGLocus(s.Context(), traced, t, SCReal(0.0), SCReal(1.0));
    ASSERT_TRUE(s.engine.AddObject(locus));
    EXPECT_FALSE(locus->PropagateRemovalMark());
    traced->SetFlag(PlanFlag::removal_mark, true);
    EXPECT_TRUE(locus->PropagateRemovalMark());
    EXPECT_TRUE(locus->Has(PlanFlag::removal_mark));
    EXPECT_FALSE(locus->PropagateRemovalMark());

    SymGPoint* unsolved = Point(1, 1);
    auto* other = new SymGLocus(s.Context(), unsolved, t, SCReal(0.0), SCReal(1.0));
    ASSERT_TRUE(s.engine.AddObject(other));
    auto* dependency = new gdependency(unsolved, other);
    ASSERT_TRUE(s.engine.AddObject(dependency));
    unsolved->SetFlag(PlanFlag::known, true);
    unsolved->SetFlag(PlanFlag::symbolic_done, false);
    other->SetFlag(PlanFlag::known, true);
    SymConstructLocus step(s.Context(), other, dependency);
    step.Prepare();
    step.Compute();
    EXPECT_FALSE(other->Has(PlanFlag::known));
    EXPECT_FALSE(other->Has(PlanFlag::symbolic_done));
}

// The curve parameter is the locus's quantitative value: bound in the
// variable engine, its value flows to the variable and back.
TEST_F(LociTest, ParameterIsAQuantitativeValue)
{
    const SymScalar u = Var(u"u", 0.3);
    SCGObject locus(new SymGLocus(s.Context(), Point(0, 0), u, SCReal(0.0), SCReal(1.0)));
    auto* l = static_cast<SymGLocus*>(locus.Get());
    EXPECT_EQ(l->MeasureValue().value, 0.3);
    EXPECT_TRUE(l->ValueExpression().Equals(u));
    VariableEngine engine;
    l->RegisterValueNode(engine);
    l->BindValueVariables(engine);
    ASSERT_TRUE(l->IsBound());
    EXPECT_EQ(VariableEngine::GetBoundValue(l->bound.Get()).value, 0.3);
    VariableEngine::SetBoundValue(l->bound.Get(), SCReal(0.75));
    l->UpdateFromVariables();
    EXPECT_EQ(l->MeasureValue().value, 0.75);
}
