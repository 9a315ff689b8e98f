/*
 * Checks functions that build conics from points, foci, a centre or a pair of lines, by feeding
 * them figures whose equation or axes can be worked out by hand. Equations have the form ax^2 +
 * by^2 + 2cxy + 2dx + 2ey + f, so mixed and linear terms appear at half their written size. An
 * equation may carry any non-zero factor, so constructed conics are compared after rescaling, or
 * through their centre, axis ends and foci. Where the points leave a choice open, the tests pass
 * in a target or previous conic and check that it settles the result.
 */
#include "numeric/ConicPlacement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ConicTestSupport.h"
#include "GeometryTestSupport.h"

using geomtest::FiniteNear;
using geomtest::VectorNear;

namespace {

// Coordinate of the unit circle's point at 45 degrees.
const double kHalfRoot2 = std::sqrt(0.5);

// The conic scaled onto the other's equation, then compared entry by entry.
::testing::AssertionResult ProportionalTo(s_ellipse conic, const s_ellipse& other, double tol = 1e-12)
{
    // The conic is taken by value, so rescaling it leaves the caller's object alone; the failure
    // message below prints the rescaled coefficients.
    conic.ScaleCoefficients(conic.GetScaleRelativeTo(other).Reciprocal());
    if (conic.EqualsWithin(other, tol))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << conic.a.value << ", " << conic.b.value << ", " << conic.c.value
                                         << ", " << conic.d.value << ", " << conic.e.value << ", " << conic.f.value
                                         << ") is not proportional to the expected equation";
}

::testing::AssertionResult PassesThrough(const s_ellipse& conic, std::initializer_list<s_point> points)
{
    // Stops at the first point off the curve and passes on that point's own message, which gives
    // the distance.
    for (const s_point& p : points) {
        auto on = conictest::OnCurve(conic, p);
        if (!on)
            return on;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(ConicPlacementTest, LinePairOfTheAxesIsXTimesY)
{
    // The outputs are filled in the order a, b, c, d, e, f.
    SCReal k[6];
    LinePairCoefficients(s_line::ConstructFromCoefficients(1, 0, 0), s_line::ConstructFromCoefficients(0, 1, 0), k[0],
                         k[1], k[2], k[3], k[4], k[5]);
    // The product xy is 2cxy with c = 0.5. The tolerance of zero in the comparison demands exact
    // values.
    const double expected[6] = {0, 0, 0.5, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(FiniteNear(k[i], expected[i], 0.0)) << i;

    // (x - 1)(y + 2) = xy + 2x - y - 2.
    LinePairCoefficients(s_line::ConstructFromCoefficients(1, 0, -1), s_line::ConstructFromCoefficients(0, 1, 2), k[0],
                         k[1], k[2], k[3], k[4], k[5]);
    // Halving the middle terms: 2c = 1, 2d = 2 and 2e = -1 give 0.5, 1 and -0.5, while the
    // constant -2 stays whole.
    const double shifted[6] = {0, 0, 0.5, 1, -0.5, -2};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(FiniteNear(k[i], shifted[i], 0.0)) << i;
}

TEST(ConicPlacementTest, PencilParameterOfDegeneratePencilIsOne)
{
    // With a zero second form, p + lambda * q is the same for every lambda, so no parameter can be
    // solved for; the function must answer exactly 1.
    quadratic_form zero = quadratic_form::ConstructFromCoefficients(0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(FiniteNear(PencilParameter(quadratic_form(), zero, quadratic_form()), 1, 0.0));
    // r = p + 2q lies in the pencil: lambda = 2.
    const quadratic_form p = quadratic_form::ConstructFromCoefficients(1, 0, 0, 0, 0, -1);
    const quadratic_form q = quadratic_form::ConstructFromCoefficients(0, 1, 0, 0, 0, 0);
    const quadratic_form r = quadratic_form::ConstructFromCoefficients(1, 2, 0, 0, 0, -1);
    EXPECT_TRUE(FiniteNear(PencilParameter(p, q, r), 2));
}

TEST(ConicPlacementTest, FivePointsOfTheUnitCircleGiveTheUnitCircle)
{
    // The four axis points leave the family x^2 + y^2 + 2cxy = 1. Putting in the fifth point gives
    // 0.5 + 0.5 + c = 1, so c = 0 and the circle is the one solution.
    const s_ellipse conic = ConicThroughFivePoints(s_point(1.0, 0.0), s_point(0.0, 1.0), s_point(-1.0, 0.0),
                                                   s_point(0.0, -1.0), s_point(kHalfRoot2, kHalfRoot2));
    EXPECT_EQ(conic.type, s_ellipse::Ellipse);
    EXPECT_TRUE(ProportionalTo(conic, s_ellipse::Construct()));
}

TEST(ConicPlacementTest, FourPointsTakeThePencilMemberNearestTheTarget)
{
    const s_point p1(3.0, 0.0), p2(0.0, 2.0), p3(-3.0, 0.0), p4(0.0, -2.0);
    const s_ellipse target =
        s_ellipse::ConstructFromAxes(s_point(0.0, 0.0), s_point(3.0, 0.0), s_point(0.0, 2.0), s_ellipse::Ellipse);
    // The target x^2/9 + y^2/4 = 1 passes through all four points, so it belongs to the pencil
    // itself and the nearest member must be the target, up to a factor.
    const s_ellipse conic = ConicThroughFourPointsNearest(p1, p2, p3, p4, target.GetQuadraticForm());
    EXPECT_TRUE(ProportionalTo(conic, target));

    // Another target still gives a conic through the four points.
    const s_ellipse other = ConicThroughFourPointsNearest(p1, p2, p3, p4, quadratic_form());
    EXPECT_TRUE(PassesThrough(other, {p1, p2, p3, p4}));
}

TEST(ConicPlacementTest, ConicsFromFoci)
{
    // The last argument selects the kind: 0 for an ellipse, 1 for a hyperbola. The point is
    // sqrt(2) from both foci, so the half-axis is sqrt(2) and the other is sqrt(2 - 1) = 1.
    const s_ellipse ellipse = ConicFromFociAndPoint(s_point(-1.0, 0.0), s_point(1.0, 0.0), s_point(0.0, 1.0), 0);
    EXPECT_EQ(ellipse.type, s_ellipse::Ellipse);
    EXPECT_TRUE(VectorNear(ellipse.center, 0, 0));
    EXPECT_TRUE(VectorNear(ellipse.first_axis_end, std::sqrt(2.0), 0));
    EXPECT_TRUE(VectorNear(ellipse.second_axis_end, 0, 1));

    // Distances 3 and 1 to the foci differ by 2, so the first half-axis is 1 and the second is
    // sqrt(2^2 - 1^2) = sqrt(3).
    const s_ellipse hyperbola = ConicFromFociAndPoint(s_point(-2.0, 0.0), s_point(2.0, 0.0), s_point(1.0, 0.0), 1);
    EXPECT_EQ(hyperbola.type, s_ellipse::Hyperbola);
    EXPECT_TRUE(VectorNear(hyperbola.first_axis_end, 1, 0));
    EXPECT_TRUE(VectorNear(hyperbola.second_axis_end, 0, std::sqrt(3.0)));
    s_point f1, f2;
    hyperbola.GetFoci(f1, f2);
    EXPECT_TRUE(VectorNear(f1, -2, 0));
    EXPECT_TRUE(VectorNear(f2, 2, 0));

    // A point on the focal line beyond a focus gives a hyperbola with b = 0.
    const s_ellipse flat = ConicFromFociAndPoint(s_point(-2.0, 0.0), s_point(2.0, 0.0), s_point(5.0, 0.0), 1);
    // Distances 7 and 3 differ by 4, so the first half-axis is 2, equal to the focal distance, and
    // sqrt(4 - 4) leaves nothing for the second.
    EXPECT_TRUE(VectorNear(flat.second_axis_end, 0, 0));

    // The focus comes first, then the vertex. The result keeps the vertex as its centre and the
    // focus as its first axis end.
    const s_ellipse parabola = ParabolaFromPoints(s_point(0.0, 1.0), s_point(0.0, 0.0));
    EXPECT_EQ(parabola.type, s_ellipse::Parabola);
    EXPECT_TRUE(VectorNear(parabola.center, 0, 0));
    EXPECT_TRUE(VectorNear(parabola.first_axis_end, 0, 1));
}

TEST(ConicPlacementTest, CentralConicThroughPointsHasTheCentre)
{
    const s_point m(1.0, 2.0);
    // The half-axes (3, 1) and (-0.4, 1.2) are perpendicular: -1.2 + 1.2 = 0.
    const s_ellipse truth =
        s_ellipse::ConstructFromAxes(m, s_point(4.0, 3.0), s_point(0.6, 3.2), s_ellipse::Ellipse);
    int status = 0;
    const s_point p1 = truth.PointAt(0.3, status), p2 = truth.PointAt(1.4, status), p3 = truth.PointAt(2.2, status);

    // A known centre leaves three unknowns once the common factor is dropped, so three independent
    // points fix the conic and the unit circle passed as previous has no influence.
    const s_ellipse three = CentralConicThroughThreePoints(m, p1, p2, p3, s_ellipse::Construct());
    EXPECT_TRUE(ProportionalTo(three, truth, 1e-10));
    EXPECT_TRUE(VectorNear(three.center, 1, 2, 1e-10));

    // p2 mirrors p1: four points, the member nearest the previous conic.
    const s_point mirror(SCReal(2.0) * m - p1);
    // A conic centred at m that holds p1 also holds its mirror image, so the mirror adds no
    // condition and the previous conic has to settle the remaining freedom.
    const s_ellipse nearest = CentralConicThroughThreePoints(m, p1, mirror, p3, truth);
    EXPECT_TRUE(ProportionalTo(nearest, truth, 1e-10));

    const s_ellipse two = CentralConicThroughTwoPoints(m, p1, p2, truth);
    EXPECT_TRUE(ProportionalTo(two, truth, 1e-10));
}

TEST(ConicPlacementTest, CentralConicThroughMirroredPairKeepsPreviousFocalVector)
{
    const s_ellipse previous = ConicFromFociAndPoint(s_point(-1.0, 0.0), s_point(1.0, 0.0), s_point(0.0, 1.0), 0);
    const s_point m(5.0, 5.0);
    // Both points lie 3 from m on opposite sides, so they count as one condition. Keeping the
    // previous focal vector (1, 0) puts the foci at (4, 5) and (6, 5); the distances 4 and 2 from
    // (8, 5) add up to 6, giving a half-axis of 3.
    const s_ellipse conic = CentralConicThroughTwoPoints(m, s_point(8.0, 5.0), s_point(2.0, 5.0), previous);
    EXPECT_EQ(conic.type, s_ellipse::Ellipse);
    s_point f1, f2;
    conic.GetFoci(f1, f2);
    EXPECT_TRUE(VectorNear(f1, 4, 5));
    EXPECT_TRUE(VectorNear(f2, 6, 5));
    EXPECT_TRUE(VectorNear(conic.first_axis_end, 8, 5));
}
