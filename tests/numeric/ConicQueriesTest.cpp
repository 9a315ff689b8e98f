/*
 * Checks the questions asked of a finished conic: the point at a parameter, the projection of a
 * free point, the crossings with a segment and whether the curve meets a rectangle. Hand-worked
 * cases come first, including conics with no real point, invalid ones and equations with reversed
 * sign. Seeded random conics then extend them, with the rectangle test compared against dense
 * samples of the curve and the other results put back into the conic's equation. Sampling and
 * point lookups go through one helper that also expects a zero status.
 */
#include "numeric/ConicQueries.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ConicTestSupport.h"
#include "GeometryTestSupport.h"
#include "numeric/ConicPlacement.h"
#include "numeric/s_ellipse.h"
#include "numeric/s_region.h"

using geomtest::VectorNear;

namespace {

constexpr double kPi = SCReal::Pi;

// The status starts at -1, so the check fails if PointAt never writes it. The check is non-fatal,
// and the point is returned either way.
s_point At(const s_ellipse& conic, double t)
{
    int status = -1;
    const s_point p = conic.PointAt(SCReal(t), status);
    EXPECT_EQ(status, 0);
    return p;
}

// The curve x^2 - y^2 = 1, with vertices at (1, 0) and (-1, 0).
s_ellipse UnitHyperbola()
{
    return s_ellipse::ConstructFromAxes(s_point(0.0, 0.0), s_point(1.0, 0.0), s_point(0.0, 1.0), s_ellipse::Hyperbola);
}

}  // namespace

TEST(ConicQueriesTest, PointAtAndProjectionOnEachType)
{
    const s_ellipse ellipse =
        s_ellipse::ConstructFromAxes(s_point(1.0, 2.0), s_point(4.0, 2.0), s_point(1.0, 4.0), s_ellipse::Ellipse);
    // The half-axes are 3 and 2, and the parameter is an angle counted from the first axis end: 0
    // gives (1 + 3, 2), a quarter turn gives (1, 2 + 2).
    EXPECT_TRUE(VectorNear(At(ellipse, 0), 4, 2));
    EXPECT_TRUE(VectorNear(At(ellipse, kPi / 2), 1, 4));
    EXPECT_TRUE(VectorNear(ellipse.ProjectPoint(s_point(7.0, 2.0)), 4, 2));
    // From the centre the ray falls back to the direction (1, 0).
    EXPECT_TRUE(VectorNear(ellipse.ProjectPoint(s_point(1.0, 2.0)), 4, 2));

    const s_ellipse hyperbola = UnitHyperbola();
    // A single parameter covers both branches: the right vertex is at 0 and the left one half a
    // turn later.
    EXPECT_TRUE(VectorNear(At(hyperbola, 0), 1, 0));
    EXPECT_TRUE(VectorNear(At(hyperbola, kPi), -1, 0));
    EXPECT_TRUE(VectorNear(hyperbola.ProjectPoint(s_point(-3.0, 0.0)), -1, 0));
    // The hyperbola is not projected along a ray from the centre, which would reach about (1.02,
    // 0.20). The point moves parallel to the first axis: y stays 1 and x becomes sqrt(1 + 1).
    EXPECT_TRUE(VectorNear(hyperbola.ProjectPoint(s_point(5.0, 1.0)), std::sqrt(2.0), 1));

    // Focus (0, 1) and vertex (0, 0) give x^2 = 4y. Parameter 1 lands on (2, 1), and projection
    // runs parallel to the axis, so (2, 5) keeps x = 2 and drops to y = 4 / 4 = 1.
    const s_ellipse parabola = s_ellipse::ConstructParabola(s_point(0.0, 1.0), s_point(0.0, 0.0));
    EXPECT_TRUE(VectorNear(At(parabola, 1), 2, 1));
    EXPECT_TRUE(VectorNear(parabola.ProjectPoint(s_point(2.0, 5.0)), 2, 1));
}

TEST(ConicQueriesTest, EllipsesOfAnySizeProjectOntoTheCurve)
{
    // Large ellipses have tiny coefficients: the projection must still move
    // the point onto the curve.
    for (const double size : {1e-3, 1.0, 1e2, 1e4, 1e6}) {
        // The centre moves away from the origin in step with the size, so the linear and constant
        // terms take part at every scale.
        const s_point m(3.0 * size, -7.0 * size);
        const s_ellipse ellipse = s_ellipse::ConstructFromAxes(m, s_point(m.x.value + 0.6 * size, m.y.value + 0.8 * size),
                                                               s_point(m.x.value - 0.24 * size, m.y.value + 0.18 * size),
                                                               s_ellipse::Ellipse);
        // This point lies about 2.06 sizes from the centre while the curve stays within 1 size of
        // it, so a correct projection moves it by more than 1 size.
        const s_point free(m.x.value + 2.0 * size, m.y.value + 0.5 * size);
        const s_point projected = ellipse.ProjectPoint(free);
        SCOPED_TRACE("size " + std::to_string(size));
        // Catches a projection that hands the point back unmoved, which the curve check alone
        // would report less clearly.
        EXPECT_GT(Dist(projected, free), 0.5 * size);
        // The bound is purely relative to the coordinates. OnCurve never scales by less than 1,
        // which would be too lenient for the ellipse of size 1e-3.
        EXPECT_LE(conictest::CurveGap(ellipse, projected), 1e-9 * std::hypot(projected.x.value, projected.y.value));
    }
}

TEST(ConicQueriesTest, ProjectionWithoutCurvePointReturnsThePoint)
{
    // x^2 + y^2 = -1 has no real point along any ray.
    const s_ellipse empty = s_ellipse::ConstructFromCoefficients(1, 1, 0, 0, 0, 1);
    EXPECT_TRUE(VectorNear(empty.ProjectPoint(s_point(3.0, 4.0)), 3, 4));

    // x^2 = 1 is a pair of parallel lines without a single centre, and it is classed as invalid.
    // The fatal check below makes sure the rest really runs on that type.
    const s_ellipse invalid = s_ellipse::ConstructFromCoefficients(1, 0, 0, 0, 0, -1);
    ASSERT_EQ(invalid.type, s_ellipse::Invalid);
    EXPECT_TRUE(VectorNear(invalid.ProjectPoint(s_point(3.0, 4.0)), 3, 4));
    // An invalid conic answers with its centre, and At still expects status 0, so callers can't
    // detect this case from the status.
    EXPECT_TRUE(VectorNear(At(invalid, 0.7), invalid.center.x.value, invalid.center.y.value));
}

TEST(ConicQueriesTest, HyperbolaPointAtQuarterTurnIsInfinite)
{
    const s_point p = At(UnitHyperbola(), kPi / 2);
    // At has already checked that the status is 0, so a point at infinity is reported through the
    // coordinate's kind and not as an error. Callers have to test the kind before using the value.
    EXPECT_NE(p.x.kind, SCReal::Finite);
}

TEST(ConicQueriesTest, SegmentCrossingsKeepOnlyThoseOnTheSegment)
{
    // The default form is the unit circle.
    const quadratic_form circle = quadratic_form::ConstructDefault();
    struct Case {
        double p[2], q[2];
        int count;
    };
    // The cases cover a full chord, one end inside in both directions, a line whose crossings lie
    // outside the segment, a tangent and a miss. The tangent y = 1 touches at (0, 1) and counts
    // once.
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
        // Fatal, because the count decides which output points may be read below.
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
    // The whole line also meets the circle at (-1, 0). That crossing is off the segment, so the
    // remaining one must be delivered in out1.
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
    // Both half-axes have length 1, so this is still the unit circle, with axis ends near x =
    // +-0.707 and outside the narrow region. The lower corners are barely outside the curve: 0.2^2
    // + 0.98^2 = 1.0004.
    const s_ellipse diagonal =
        s_ellipse::ConstructFromAxes(s_point(0.0, 0.0), s_point(h, h), s_point(-h, h), s_ellipse::Ellipse);
    EXPECT_TRUE(s_region::ConstructFromBounds(-0.2, 0.98, 0.2, 3.0).IntersectsConic(diagonal));
}

// The same conic with its equation negated: the curve is the same.
s_ellipse Negated(const s_ellipse& conic)
{
    // Negation swaps the sides on which the equation is positive and negative. Building from
    // coefficients also derives the type and axes afresh instead of copying them.
    return s_ellipse::ConstructFromCoefficients(conic.a.Negated(), conic.b.Negated(), conic.c.Negated(),
                                                conic.d.Negated(), conic.e.Negated(), conic.f.Negated());
}

TEST(ConicQueriesTest, RegionTestReadsTheCurveWhateverTheEquationsSign)
{
    const double h = std::sqrt(0.5);
    // Built from points, this circle need not have the sign or factor of the directly constructed
    // one.
    const s_ellipse fivePointCircle = ConicThroughFivePoints(s_point(1.0, 0.0), s_point(0.0, 1.0), s_point(-1.0, 0.0),
                                                             s_point(0.0, -1.0), s_point(h, h));
    const s_ellipse hyperbola = s_ellipse::ConstructFromCoefficients(1, -1, 0, 0, 0, -1);
    // (x - 5)^2 = y - 5.
    const s_ellipse parabola = s_ellipse::ConstructFromCoefficients(1, 0, 0, -5, -0.5, 30);
    // (x - 1)(y - 1) = 0 and x^2 + y^2 + 1 = 0 (no real point).
    const s_ellipse lines = s_ellipse::ConstructFromCoefficients(0, 0, 0.5, -0.5, -0.5, 1);
    const s_ellipse imaginary = s_ellipse::ConstructFromCoefficients(1, 1, 0, 0, 0, 1);
    struct Case {
        const char* name;
        // A reference, so the conics declared above must outlive the table.
        const s_ellipse& conic;
        double xmin, ymin, xmax, ymax;
        bool meets;
    };
    // Some of the margins: at x = 3 the hyperbola is at y = +-2.83, outside the strip +-0.5; for x
    // from 1 to 2 the parabola is at y = 14 or more, far above 1.8; for x from 4.9 to 5.1 it stays
    // below y = 5.02, under the region's bottom edge at 6. The tangent edge lies on the line x =
    // 1, and such contact counts as meeting.
    const Case cases[] = {
        {"five-point circle, region around it", fivePointCircle, -3, -3, 3, 3, true},
        {"five-point circle, region inside it", fivePointCircle, -0.5, -0.5, 0.5, 0.5, false},
        {"five-point circle, region beside it", fivePointCircle, 1.1, -3, 3, 3, false},
        {"hyperbola, vertex inside", hyperbola, 0, -0.8, 1.2, 0.8, true},
        {"hyperbola, between the branches", hyperbola, -0.9, -0.5, 0.9, 0.5, false},
        {"hyperbola, inside a branch", hyperbola, 3, -0.5, 4, 0.5, false},
        {"parabola, far away", parabola, 1, 1.2, 2, 1.8, false},
        {"parabola, vertex inside", parabola, 4.5, 4.5, 5.5, 5.5, true},
        {"parabola, inside the arms", parabola, 4.9, 6, 5.1, 7, false},
        {"line pair, crossing inside", lines, 0.5, 0.5, 1.5, 1.5, true},
        {"line pair, tangent edge", lines, 1, 2, 3, 3, true},
        {"line pair, off both lines", lines, 2, 2, 3, 3, false},
        {"no real point", imaginary, -3, -3, 3, 3, false},
    };
    for (const Case& k : cases) {
        const s_region region = s_region::ConstructFromBounds(k.xmin, k.ymin, k.xmax, k.ymax);
        EXPECT_EQ(region.IntersectsConic(k.conic), k.meets) << k.name;
        EXPECT_EQ(region.IntersectsConic(Negated(k.conic)), k.meets) << k.name << ", equation negated";
    }
}

// Whether some sampled point of the curve lies in the region, and how far
// the nearest sample lies from it (0 inside).
struct SampledReach {
    bool inside = false;
    // Larger than any distance expected here, so the first finite sample replaces it.
    double distance = 1e300;
};

SampledReach SampleCurveAgainst(const s_ellipse& conic, const s_region& r)
{
    SampledReach reach;
    const int n = 5000;
    // The half-step offset keeps samples off the hyperbola's infinite parameters: a quarter turn
    // would need i = 1249.5. The closest samples are about 6.3e-4 away from it.
    for (int i = 0; i < n; ++i) {
        // Parameters that cover each type: the whole turn for the ellipse,
        // both branches of the hyperbola up to slopes of 1e3, the parabola
        // out to 60 focal widths.
        double t = SCReal::TwoPi * (i + 0.5) / n;
        // The parabola's parameter is not an angle, so it gets its own range from -60 to 60 in
        // steps of 0.024.
        if (conic.type == s_ellipse::Parabola)
            t = -60.0 + 120.0 * (i + 0.5) / n;
        const s_point p = At(conic, t);
        if (p.x.kind != SCReal::Finite || p.y.kind != SCReal::Finite)
            continue;
        const double x = p.x.value, y = p.y.value;
        // Distance from x to the interval, 0 within it: for x = 5 and the interval from 1 to 3 the
        // candidates are -4, 0 and 2, so 2. The literal 0.0 makes the exact comparison with zero
        // below valid, and points on the border count as inside.
        const double dx = std::max({r.xmin.value - x, 0.0, x - r.xmax.value});
        const double dy = std::max({r.ymin.value - y, 0.0, y - r.ymax.value});
        const double d = std::hypot(dx, dy);
        reach.distance = std::min(reach.distance, d);
        if (d == 0.0)
            reach.inside = true;
    }
    return reach;
}

TEST(ConicQueriesTest, RegionTestAgreesWithSampledCurves)
{
    // A fixed seed repeats the same conics and regions on each run.
    SeededRandom random(52011);
    int decided = 0, meets = 0;
    for (int type : {s_ellipse::Ellipse, s_ellipse::Hyperbola, s_ellipse::Parabola}) {
        for (int trial = 0; trial < 150; ++trial) {
            const s_ellipse built = conictest::RandomConic(random, type);
            // Also as an equation of either sign, its geometry derived.
            const s_ellipse fromEquation = s_ellipse::ConstructFromCoefficients(
                built.a, built.b, built.c, built.d, built.e, built.f);
            const s_point corner = random.Point(14.0);
            const double w = random.Uniform(0.05, 8.0), hgt = random.Uniform(0.05, 8.0);
            const s_region region = s_region::ConstructFromBounds(corner.x, corner.y, corner.x + SCReal(w),
                                                                   corner.y + SCReal(hgt));
            // One sampling of the built conic serves all three checks below, since the derived and
            // negated versions describe the same curve.
            const SampledReach reach = SampleCurveAgainst(built, region);
            // Samples near the region lie at most a few tenths apart; decide
            // only clear cases.
            if (!reach.inside && reach.distance < 0.5)
                continue;
            ++decided;
            meets += reach.inside ? 1 : 0;
            SCOPED_TRACE(conictest::TypeName(type) + " #" + std::to_string(trial));
            EXPECT_EQ(region.IntersectsConic(built), reach.inside);
            EXPECT_EQ(region.IntersectsConic(fromEquation), reach.inside);
            EXPECT_EQ(region.IntersectsConic(Negated(built)), reach.inside);
        }
    }
    // Both answers are well represented.
    EXPECT_GT(meets, 60);
    // With more than 60 trials required for both outcomes, a region test that gave one constant
    // answer could not pass, nor could a run in which nearly all trials were skipped as unclear.
    EXPECT_GT(decided - meets, 60);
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
            // The parameter stays within 1.2 of 0 or of half a turn, short of the quarter turn at
            // about 1.571. The cosine is then at least 0.36 in size, which keeps hyperbola points
            // at moderate coordinates.
            EXPECT_TRUE(conictest::OnCurve(conic, At(conic, t)));

            const s_point free = random.Point(12.0);
            const s_point projected = conic.ProjectPoint(free);
            // An unmoved point is not checked, because projection returns its input when it finds
            // no curve point.
            if (Dist(projected, free) > 0) {
                EXPECT_TRUE(conictest::OnCurve(conic, projected));
            }

            const s_point p = random.Point(15.0), q = random.Point(15.0);
            s_point out1, out2;
            // Many random segments miss the curve. Such trials check nothing here; the counts
            // themselves are covered by the table of fixed segments.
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
