#include "numeric/ConicQueries.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ConicTestSupport.h"
#include "GeometryTestSupport.h"
#include "numeric/s_ellipse.h"
#include "numeric/s_region.h"

using geomtest::VectorNear;

namespace {

constexpr double kPi = SCReal::Pi;

s_point At(const s_ellipse& conic, double t)
{
    int status = -1;
    const s_point p = conic.PointAt(SCReal(t), status);
    EXPECT_EQ(status, 0);
    return p;
}

s_ellipse UnitHyperbola()
{
    return s_ellipse::ConstructFromAxes(s_point(0.0, 0.0), s_point(1.0, 0.0), s_point(0.0, 1.0), s_ellipse::Hyperbola);
}

}  // namespace

TEST(ConicQueriesTest, PointAtAndProjectionOnEachType)
{
    const s_ellipse ellipse =
        s_ellipse::ConstructFromAxes(s_point(1.0, 2.0), s_point(4.0, 2.0), s_point(1.0, 4.0), s_ellipse::Ellipse);
    EXPECT_TRUE(VectorNear(At(ellipse, 0), 4, 2));
    EXPECT_TRUE(VectorNear(At(ellipse, kPi / 2), 1, 4));
    EXPECT_TRUE(VectorNear(ellipse.ProjectPoint(s_point(7.0, 2.0)), 4, 2));
    // From the centre the ray falls back to the direction (1, 0).
    EXPECT_TRUE(VectorNear(ellipse.ProjectPoint(s_point(1.0, 2.0)), 4, 2));

    const s_ellipse hyperbola = UnitHyperbola();
    EXPECT_TRUE(VectorNear(At(hyperbola, 0), 1, 0));
    EXPECT_TRUE(VectorNear(At(hyperbola, kPi), -1, 0));
    EXPECT_TRUE(VectorNear(hyperbola.ProjectPoint(s_point(-3.0, 0.0)), -1, 0));
    EXPECT_TRUE(VectorNear(hyperbola.ProjectPoint(s_point(5.0, 1.0)), std::sqrt(2.0), 1));

    const s_ellipse parabola = s_ellipse::ConstructParabola(s_point(0.0, 1.0), s_point(0.0, 0.0));
    EXPECT_TRUE(VectorNear(At(parabola, 1), 2, 1));
    EXPECT_TRUE(VectorNear(parabola.ProjectPoint(s_point(2.0, 5.0)), 2, 1));
}

TEST(ConicQueriesTest, ProjectionWithoutCurvePointReturnsThePoint)
{
    // x^2 + y^2 = -1 has no real point along any ray.
    const s_ellipse empty = s_ellipse::ConstructFromCoefficients(1, 1, 0, 0, 0, 1);
    EXPECT_TRUE(VectorNear(empty.ProjectPoint(s_point(3.0, 4.0)), 3, 4));

    const s_ellipse invalid = s_ellipse::ConstructFromCoefficients(1, 0, 0, 0, 0, -1);
    ASSERT_EQ(invalid.type, s_ellipse::Invalid);
    EXPECT_TRUE(VectorNear(invalid.ProjectPoint(s_point(3.0, 4.0)), 3, 4));
    EXPECT_TRUE(VectorNear(At(invalid, 0.7), invalid.center.x.value, invalid.center.y.value));
}

TEST(ConicQueriesTest, HyperbolaPointAtQuarterTurnIsInfinite)
{
    const s_point p = At(UnitHyperbola(), kPi / 2);
    EXPECT_NE(p.x.kind, SCReal::Finite);
}

TEST(ConicQueriesTest, SegmentCrossingsKeepOnlyThoseOnTheSegment)
{
    const quadratic_form circle = quadratic_form::ConstructDefault();
    struct Case {
        double p[2], q[2];
        int count;
    };
    const Case cases[] = {
        {{-2, 0}, {2, 0}, 2},
        {{0, 0}, {2, 0}, 1},
        {{2, 0}, {0, 0}, 1},
        {{2, 0}, {3, 0}, 0},
        {{-2, 1}, {2, 1}, 1},
        {{-2, 2}, {2, 2}, 0},
    };
    for (const Case& k : cases) {
        s_point out1, out2;
        const int n = IntersectSegmentWithConic(s_point(k.p[0], k.p[1]), s_point(k.q[0], k.q[1]), circle, out1, out2);
        ASSERT_EQ(n, k.count) << "(" << k.p[0] << ", " << k.p[1] << ") to (" << k.q[0] << ", " << k.q[1] << ")";
        const s_point p(k.p[0], k.p[1]), q(k.q[0], k.q[1]);
        if (n >= 1) {
            EXPECT_TRUE(PointOnSegment(out1, p, q));
        }
        if (n == 2) {
            EXPECT_TRUE(PointOnSegment(out2, p, q));
        }
    }
    s_point out1, out2;
    ASSERT_EQ(IntersectSegmentWithConic(s_point(0.0, 0.0), s_point(2.0, 0.0), circle, out1, out2), 1);
    EXPECT_TRUE(VectorNear(out1, 1, 0));
}

TEST(ConicQueriesTest, RegionMeetsConicOnlyWhereTheCurvePasses)
{
    const s_ellipse circle = s_ellipse::Construct();
    struct Case {
        double xmin, ymin, xmax, ymax;
        bool meets;
    };
    const Case cases[] = {
        {-0.5, -0.5, 0.5, 0.5, false},  // wholly inside the curve
        {0, 0, 2, 2, true},             // corners on both sides
        {2, 2, 3, 3, false},            // wholly outside
        {-3, 0.5, 3, 3, true},          // corners outside, an axis enters
        {0.9, -3, 3, 3, true},          // corners outside, an axis end reaches in
    };
    for (const Case& k : cases) {
        const s_region region = s_region::ConstructFromBounds(k.xmin, k.ymin, k.xmax, k.ymax);
        EXPECT_EQ(region.IntersectsConic(circle), k.meets)
            << "[" << k.xmin << ", " << k.xmax << "] x [" << k.ymin << ", " << k.ymax << "]";
    }

    // Axes along the diagonals: all corners outside and no axis inside, so
    // only the crossing of the bottom edge (at x = +-0.199) shows the curve.
    const double h = std::sqrt(0.5);
    const s_ellipse diagonal =
        s_ellipse::ConstructFromAxes(s_point(0.0, 0.0), s_point(h, h), s_point(-h, h), s_ellipse::Ellipse);
    EXPECT_TRUE(s_region::ConstructFromBounds(-0.2, 0.98, 0.2, 3.0).IntersectsConic(diagonal));
}

TEST(ConicQueriesTest, RandomQueryAndCrossingPointsLieOnTheCurve)
{
    SeededRandom random(77031);
    for (int type : {s_ellipse::Ellipse, s_ellipse::Hyperbola, s_ellipse::Parabola}) {
        for (int trial = 0; trial < 100; ++trial) {
            const s_ellipse conic = conictest::RandomConic(random, type);
            SCOPED_TRACE(conictest::TypeName(type) + " #" + std::to_string(trial));
            // Away from the hyperbola's asymptotic parameters.
            const double t = random.Uniform(-1.2, 1.2) + (random.Sign() > 0 ? 0.0 : kPi);
            EXPECT_TRUE(conictest::OnCurve(conic, At(conic, t)));

            const s_point free = random.Point(12.0);
            const s_point projected = conic.ProjectPoint(free);
            if (Dist(projected, free) > 0) {
                EXPECT_TRUE(conictest::OnCurve(conic, projected));
            }

            const s_point p = random.Point(15.0), q = random.Point(15.0);
            s_point out1, out2;
            const int n = IntersectSegmentWithConic(p, q, conic.GetQuadraticForm(), out1, out2);
            if (n >= 1) {
                EXPECT_TRUE(conictest::OnCurve(conic, out1));
            }
            if (n == 2) {
                EXPECT_TRUE(conictest::OnCurve(conic, out2));
            }
        }
    }
}
