// Parametric curve objects: the nearest point against dense sampling, the
// numeric and exact tangents, equations, offset curves, images and the
// construction choice.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "SymbolicTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/Transformations.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symgeom/SymDistances.h"
#include "engine/symobjects/SymGParametricCurve.h"

namespace {

constexpr double kPi = std::numbers::pi;

double Value(const SymScalar& x) { return x.GetValue().value; }

struct ParametricCurveTest : ::testing::Test {
    // x = (1 + cos t) cos t, y = (1 + cos t) sin t over [0, 2π], scaled.
    SCGObject Cardioid(double scale)
    {
        const SymScalar t = Var(u"t", 0.0);
        const SymScalar r = SymMultiply(Real(scale), SymAdd(Int(1), SymCos(t, false)));
        return SCGObject(new SymGParametricCurve(s.Context(), SymMultiply(r, SymCos(t, false)),
                                                 SymMultiply(r, SymSin(t, false)), t, SCReal(0.0), SCReal(2 * kPi)));
    }
    // x = a cos t + cx, y = b sin t over [0, 2π].
    SCGObject Ellipse(const SymScalar& a, double b, double cx)
    {
        const SymScalar t = Var(u"t", 0.0);
        return SCGObject(new SymGParametricCurve(s.Context(), SymAdd(SymMultiply(a, SymCos(t, false)), Real(cx)),
                                                 SymMultiply(Real(b), SymSin(t, false)), t, SCReal(0.0),
                                                 SCReal(2 * kPi)));
    }
    static SymGParametricCurve& C(const SCGObject& o) { return static_cast<SymGParametricCurve&>(*o.Get()); }
    SymbolicEngine s;
};

// The search's point is the nearest of 20,000 samples within what its
// parameter tolerance (a two-thousandth of the range) allows: the global
// minimum, never a local one; and its parameter gives that point.
TEST_F(ParametricCurveTest, NearestPointMatchesDenseSampling)
{
    const unsigned seed = TestSeed(108108u);
    std::printf("seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coordinate(-3.0, 3.0);
    for (double scale : {1e-3, 1.0, 1e3}) {
        for (const SCGObject& curve : {Cardioid(scale), Ellipse(Real(2 * scale), scale, 5 * scale)}) {
            SymGParametricCurve& c = C(curve);
            for (int round = 0; round < 10; ++round) {
                const s_vector target(scale * coordinate(rng), scale * coordinate(rng));
                double best = INFINITY;
                for (int i = 0; i <= 20000; ++i) {
                    const s_point q = c.PointAt(SCReal(2 * kPi * i / 20000.0));
                    best = std::fmin(best, PointDistance(s_vector(q.x, q.y), target).value);
                }
                SCReal u(-1.0);
                const s_point found = c.ProjectPoint(target, &u);
                const double d = PointDistance(s_vector(found.x, found.y), target).value;
                EXPECT_LE(d, best + 2e-4 * scale) << "scale " << scale << " round " << round;
                const s_point again = c.PointAt(u);
                EXPECT_DOUBLE_EQ(again.x.value, found.x.value);
                EXPECT_DOUBLE_EQ(again.y.value, found.y.value);
            }
        }
    }
}

TEST_F(ParametricCurveTest, EmptyOrReversedRangesEndAtTheirStart)
{
    SCGObject curve = Ellipse(Real(2), 1, 0);
    SymGParametricCurve& c = C(curve);
    for (double end : {1.0, 0.5}) {
        c.SetParameterRange(SCReal(1.0), SCReal(end));
        SCReal u(7.0);
        const s_point p = c.ProjectPoint(s_vector(-5.0, 0.0), &u);
        EXPECT_EQ(u.value, 1.0);
        EXPECT_DOUBLE_EQ(p.x.value, 2 * std::cos(1.0));
    }
    // A zero chord: the fallback's zero normal, a degenerate line.
    c.SetParameterRange(SCReal(1.0), SCReal(1.0));
    const s_line fallback = c.TangentAt(s_vector(0.0, 0.0), SCReal(1.0));
    EXPECT_EQ(fallback.normal.x.value, 0.0);
    EXPECT_EQ(fallback.normal.y.value, 0.0);
    // A chord of a thousandth of the range runs nearly along the tangent.
    c.SetParameterRange(SCReal(0.0), SCReal(2 * kPi));
    const s_line chord = c.TangentAt(s_vector(0.0, 0.0), SCReal(1.0));
    const s_vector along(-2 * std::sin(1.0), std::cos(1.0));
    EXPECT_LT(std::fabs(s_vector::Dot(chord.normal, along).value) / chord.normal.Length().value / along.Length().value,
              5e-3);
}

// The tangent at a point given exactly on the curve is taken at the numeric
// parameter: the same line, but in real numbers rather than the parameter.
TEST_F(ParametricCurveTest, TangentAtAPointIsTakenAtItsNumericParameter)
{
    const SymScalar a = Var(u"a", 2.0);
    SCGObject curve = Ellipse(a, 1.0, 0.5);
    SymGParametricCurve& c = C(curve);
    const SymScalar s0 = Var(u"s", 0.8);
    const SymLine exact = c.TangentLineAt(s0);
    const SymLine found = c.TangentLineAtPoint(c.PointAt(s0));
    OrderedSymScalarList variables;
    found.GetNormalX().CollectVariables(variables);
    found.GetNormalY().CollectVariables(variables);
    for (const SymScalar* v : variables)
        EXPECT_NE(NameOf(*v), u"s");
    const double ex = Value(exact.GetNormalX()), ey = Value(exact.GetNormalY());
    const double fx = Value(found.GetNormalX()), fy = Value(found.GetNormalY());
    EXPECT_NEAR(std::fabs(ex * fx + ey * fy) / std::hypot(ex, ey) / std::hypot(fx, fy), 1.0, 1e-5);
    EXPECT_NEAR(Value(SymLineSignedDistance(c.PointAt(s0), found)), 0.0, 1e-3);
}

TEST_F(ParametricCurveTest, EquationsHoldTheFigureVariablesOnlyWhenSymbolic)
{
    const SymScalar r = Var(u"r", 2.0);
    SCGObject curve = Ellipse(r, 1.0, 0.0);
    SymGParametricCurve& c = C(curve);
    for (bool symbolic : {true, false}) {
        SymScalar x, y, equation;
        ASSERT_TRUE(c.ParametricEquations(x, y, symbolic));
        ASSERT_TRUE(c.ImplicitEquation(equation, symbolic));
        EXPECT_EQ(equation.GetTypeId(), NodeType::Implicitize);
        for (const SymScalar& e : {x, equation}) {
            OrderedSymScalarList variables;
            e.CollectVariables(variables);
            bool hasR = false;
            for (const SymScalar* v : variables) {
                hasR = hasR || NameOf(*v) == u"r";
                EXPECT_TRUE(NameOf(*v) == u"t" || NameOf(*v) == u"r") << Utf8(NameOf(*v));
            }
            EXPECT_EQ(hasR, symbolic);
        }
        // The outputs hold copies of the parameter's node.
        OrderedSymScalarList inX;
        x.CollectVariables(inX);
        for (const SymScalar* v : inX)
            if (NameOf(*v) == u"t") {
                EXPECT_NEAR(x.EvaluateAt(*v, SCReal(0.5)).value, 2 * std::cos(0.5), 1e-12);
            }
    }
    // The base curve part has neither.
    SymScalar x, y;
    EXPECT_FALSE(c.SymGCurve::ParametricEquations(x, y, true));
    EXPECT_FALSE(c.SymGCurve::ImplicitEquation(x, true));
}

// A circle of radius r moved along its normal (-y', x'), of length r and
// pointing inwards, by d: a circle of radius r (1 - d).
TEST_F(ParametricCurveTest, OffsetCurveOfACircle)
{
    const SymScalar r = Var(u"r", 3.0);
    const SymScalar t = Var(u"t", 0.0);
    SCGObject curve(new SymGParametricCurve(s.Context(), SymMultiply(r, SymCos(t, false)),
                                            SymMultiply(r, SymSin(t, false)), t, SCReal(0.0), SCReal(2 * kPi)));
    const SymScalar u = Var(u"w", 1.1);
    const SymParametricCurve offset = C(curve).OffsetCurve(u, Real(0.25));
    EXPECT_NEAR(std::hypot(Value(offset.xExpression), Value(offset.yExpression)), 3.0 * 0.75, 1e-12);
    EXPECT_NEAR(std::atan2(Value(offset.yExpression), Value(offset.xExpression)), 1.1, 1e-12);
}

TEST_F(ParametricCurveTest, TangentAtACurvePointUsesItsParameter)
{
    SCGObject curve = Cardioid(1.0);
    SymGParametricCurve& c = C(curve);
    auto* point = new PartPoint(s.Context(), SymPoint(c.PointAt(Real(2.0))));
    SCGObject hold(point);
    point->SetCurveParameter(Real(2.0));
    const SymLine viaPoint = c.TangentLineAtCurvePoint(point);
    const SymLine direct = c.TangentLineAt(Real(2.0));
    EXPECT_DOUBLE_EQ(Value(viaPoint.GetNormalX()), Value(direct.GetNormalX()));
    EXPECT_DOUBLE_EQ(Value(viaPoint.GetNormalY()), Value(direct.GetNormalY()));
}

// An image under a transformation: a new curve of the mapped points with the
// source's range, tied by image edges and placed by the image step.
TEST_F(ParametricCurveTest, ImageKeepsTheRangeAndMapsThePoints)
{
    SCGObject curve = Ellipse(Real(2), 1.0, 0.0);
    SymGParametricCurve& c = C(curve);
    c.SetParameterRange(SCReal(0.5), SCReal(2.5));
    ASSERT_TRUE(s.engine.AddObject(&c));
    auto* t = new gtransform();
    transform shift;
    shift.matrix[0][2] = SCReal(3.0);
    shift.matrix[1][2] = SCReal(-1.0);
    shift.inverse[0][2] = SCReal(-3.0);
    shift.inverse[1][2] = SCReal(1.0);
    t->SetTransform(shift);
    ASSERT_TRUE(s.engine.AddObject(t));
    gobject* made = c.MakeImageInEngine(s.engine, *t, nullptr);
    auto* image = dynamic_cast<SymGParametricCurve*>(made);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(c.MakeImageInEngine(s.engine, *t, nullptr), made);
    EXPECT_EQ(image->GetParameterStart().value, 0.5);
    EXPECT_EQ(image->GetParameterEnd().value, 2.5);
    const s_point p = image->PointAt(SCReal(1.0));
    EXPECT_NEAR(p.x.value, 2 * std::cos(1.0) + 3, 1e-12);
    EXPECT_NEAR(p.y.value, std::sin(1.0) - 1, 1e-12);
    image->SumOpenEquations();
    std::unique_ptr<construction> step;
    ASSERT_TRUE(image->GetConstruction(&step, true));
    EXPECT_NE(dynamic_cast<SymConstructTransformationImage*>(step.get()), nullptr);

    // Mapped back by the inverse: the source's points.
    SymGParametricCurve back(s.Context(), Var(u"q", 0.0), SCReal(0.0), SCReal(0.0));
    const SymTransform exact = SymTransform::ConstructFromVectors(
        SymVector(Int(1), Int(0)), SymVector(Int(0), Int(1)), SymVector(Int(3), Int(-1)), SymVector(Int(1), Int(0)),
        SymVector(Int(0), Int(1)), SymVector(Int(-3), Int(1)));
    image->TransformCurveInto(back, exact, true);
    EXPECT_EQ(back.GetParameterStart().value, 0.5);
    const s_point q = back.PointAt(SCReal(1.0));
    EXPECT_NEAR(q.x.value, 2 * std::cos(1.0), 1e-12);
    EXPECT_NEAR(q.y.value, std::sin(1.0), 1e-12);

    // A free curve keeps its value.
    SCGObject free = Cardioid(1.0);
    free->SumOpenEquations();
    ASSERT_TRUE(free->GetConstruction(&step, true));
    EXPECT_EQ(typeid(*step), typeid(null_construction));
}

}  // namespace
