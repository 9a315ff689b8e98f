/*
 * Checks the two halves of a conic against each other: the six equation coefficients, and the
 * centre with its two axis ends. Conics are built from axes, from a focus and vertex, from
 * coefficients or from a circle, then read back as foci, semi-axes, area and leading sign.
 * Coefficients are listed in the order x^2, y^2, xy, x, y, constant, with the x and y terms stored
 * halved. The tests share no state; several start from one ellipse whose values can be worked by
 * hand.
 */
#include "numeric/s_ellipse.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ConicTestSupport.h"
#include "GeometryTestSupport.h"
#include "numeric/s_circle.h"
#include "numeric/transform.h"

using conictest::CoefficientsNear;
using geomtest::FiniteNear;
using geomtest::VectorNear;

namespace {

constexpr double kPi = SCReal::Pi;

// The ellipse of centre (1, 2) with semi-axes 3 along x and 2 along y.
s_ellipse WorkedEllipse(int type = s_ellipse::Ellipse)
{
    // The arguments are the centre, then the end of the first and of the second axis: (4, 2) lies
    // 3 to the right of (1, 2), and (1, 4) lies 2 above it.
    return s_ellipse::ConstructFromAxes(s_point(1.0, 2.0), s_point(4.0, 2.0), s_point(1.0, 4.0), type);
}

}  // namespace

TEST(s_ellipseTest, UnitCircleHasCanonicalEquationAreaPiAndFociAtCentre)
{
    // Both ways of making a default conic must give the unit circle, compared with tolerance 0.0.
    // Equal semi-axes put both foci at the centre, since sqrt(1 - 1) = 0.
    for (const s_ellipse& circle : {s_ellipse::Construct(), s_ellipse()}) {
        EXPECT_TRUE(CoefficientsNear(circle, {1, 1, 0, 0, 0, -1}, 0.0));
        EXPECT_EQ(circle.type, s_ellipse::Ellipse);
        EXPECT_TRUE(circle.geometry_given);
        EXPECT_TRUE(FiniteNear(circle.GetArea(), kPi));
        s_point f1, f2;
        circle.GetFoci(f1, f2);
        EXPECT_TRUE(VectorNear(f1, 0, 0));
        EXPECT_TRUE(VectorNear(f2, 0, 0));
    }
}

TEST(s_ellipseTest, EllipseFromAxesDerivesEquationFociAndMeasures)
{
    const s_ellipse conic = WorkedEllipse();
    // 4x^2 + 9y^2 - 8x - 36y + 4 = 0, divided by 36.
    EXPECT_TRUE(CoefficientsNear(conic, {1.0 / 9, 1.0 / 4, 0, -1.0 / 9, -1.0 / 2, 1.0 / 9}));
    SCReal r1, r2;
    conic.GetSemiAxes(r1, r2);
    EXPECT_TRUE(FiniteNear(r1, 3));
    EXPECT_TRUE(FiniteNear(r2, 2));
    EXPECT_TRUE(FiniteNear(conic.GetSemiMajorAxis(), 3));
    EXPECT_TRUE(FiniteNear(conic.GetSemiMinorAxis(), 2));
    EXPECT_TRUE(FiniteNear(conic.GetArea(), 6 * kPi, 1e-12));
    // The foci lie sqrt(9 - 4) = sqrt(5) from the centre along the longer axis, the one on the
    // negative side first.
    s_point f1, f2;
    conic.GetFoci(f1, f2);
    EXPECT_TRUE(VectorNear(f1, 1 - std::sqrt(5.0), 2));
    EXPECT_TRUE(VectorNear(f2, 1 + std::sqrt(5.0), 2));
    EXPECT_TRUE(FiniteNear(conic.GetAxisCoefficientSum(), 1.0 / 9 + 1.0 / 4));
}

TEST(s_ellipseTest, HyperbolaFromSameAxesNegatesSecondSemiAxis)
{
    // The same three points now describe a hyperbola, so the type alone flips the sign of the y
    // part. The negative second semi-axis carries that sign, and the area of the open curve is
    // reported as 0.
    const s_ellipse conic = WorkedEllipse(s_ellipse::Hyperbola);
    // (x-1)^2/9 - (y-2)^2/4 = 1.
    EXPECT_TRUE(CoefficientsNear(conic, {1.0 / 9, -1.0 / 4, 0, -1.0 / 9, 1.0 / 2, 1.0 / 9 - 1 - 1}));
    SCReal r1, r2;
    conic.GetSemiAxes(r1, r2);
    EXPECT_TRUE(FiniteNear(r1, 3));
    EXPECT_TRUE(FiniteNear(r2, -2));
    EXPECT_TRUE(FiniteNear(conic.GetSemiMajorAxis(), 3));
    EXPECT_TRUE(FiniteNear(conic.GetSemiMinorAxis(), -2));
    EXPECT_TRUE(FiniteNear(conic.GetArea(), 0));
    EXPECT_TRUE(FiniteNear(conic.GetAxisCoefficientSum(), 1.0 / 9 - 1.0 / 4));
    // For a hyperbola the squares add up: the foci lie sqrt(9 + 4) = sqrt(13) from the centre.
    s_point f1, f2;
    conic.GetFoci(f1, f2);
    EXPECT_TRUE(VectorNear(f1, 1 - std::sqrt(13.0), 2));
    EXPECT_TRUE(VectorNear(f2, 1 + std::sqrt(13.0), 2));
}

TEST(s_ellipseTest, EllipseWithLongerSecondAxisHasFociOnThatAxis)
{
    // Major and minor go by length, not by the order of the axes: the second semi-axis, 2, is the
    // major one, and the foci move to y = -sqrt(4 - 1) and y = sqrt(4 - 1).
    const s_ellipse conic = s_ellipse::ConstructFromAxes(s_point(0.0, 0.0), s_point(1.0, 0.0), s_point(0.0, 2.0), 0);
    EXPECT_TRUE(FiniteNear(conic.GetSemiMajorAxis(), 2));
    EXPECT_TRUE(FiniteNear(conic.GetSemiMinorAxis(), 1));
    s_point f1, f2;
    conic.GetFoci(f1, f2);
    EXPECT_TRUE(VectorNear(f1, 0, -std::sqrt(3.0)));
    EXPECT_TRUE(VectorNear(f2, 0, std::sqrt(3.0)));
}

TEST(s_ellipseTest, ZeroSemiAxisEntersAxisCoefficientSumUnchanged)
{
    // The second axis ends at the centre, so its semi-axis is 0 and has no inverse square. The 0
    // itself is added instead: 1/2^2 + 0 = 0.25, not an infinity.
    const s_ellipse conic = s_ellipse::ConstructFromAxes(s_point(0.0, 0.0), s_point(2.0, 0.0), s_point(0.0, 0.0), 0);
    EXPECT_TRUE(FiniteNear(conic.GetAxisCoefficientSum(), 0.25));
}

TEST(s_ellipseTest, ParabolaFrameScalesByFourTimesFocalDistance)
{
    // The focus comes first, then the vertex. They are 1 apart, so the frame enlarges the
    // canonical parabola y = x^2, whose focal distance is 1/4, by 4.
    const s_ellipse conic = s_ellipse::ConstructParabola(s_point(0.0, 1.0), s_point(0.0, 0.0));
    EXPECT_EQ(conic.type, s_ellipse::Parabola);
    EXPECT_TRUE(FiniteNear(conic.GetFrameTransform().GetScale(), 4));
    // x^2 - 4y = 0, divided by 16.
    EXPECT_TRUE(CoefficientsNear(conic, {1.0 / 16, 0, 0, 0, -1.0 / 8, 0}));
    // A parabola has one finite focus, so the first slot receives the vertex and the second the
    // focus. Callers that treat both slots as foci have to check the type.
    s_point f1, f2;
    conic.GetFoci(f1, f2);
    EXPECT_TRUE(VectorNear(f1, 0, 0));
    EXPECT_TRUE(VectorNear(f2, 0, 1));
    // The canonical focus (0, 1/4) lands on the focus.
    EXPECT_TRUE(VectorNear(TransformPoint(conic.GetFrameTransform(), s_point(0.0, 0.25)), 0, 1));
}

TEST(s_ellipseTest, CircleToConicBuildsEllipseFromItsEquation)
{
    // (x - 3)^2 + (y - 4)^2 = 25 expands to x^2 + y^2 - 6x - 8y + 0; the halved linear terms are
    // -3 and -4, and the constant is 9 + 16 - 25 = 0.
    const s_ellipse conic = CircleToConic(s_circle::FromCenterRadius(3.0, 4.0, 5.0));
    EXPECT_TRUE(CoefficientsNear(conic, {1, 1, 0, -3, -4, 0}, 0.0));
    EXPECT_EQ(conic.type, s_ellipse::Ellipse);
    // The equation is the source here, so the flag is false, yet the centre and the area must
    // still come out of the coefficients.
    EXPECT_FALSE(conic.geometry_given);
    EXPECT_TRUE(VectorNear(conic.center, 3, 4));
    EXPECT_TRUE(FiniteNear(conic.GetQuadraticForm().Evaluate(s_point(0.0, 0.0)), 0));
    EXPECT_TRUE(FiniteNear(conic.GetArea(), 25 * kPi, 1e-12));
}

TEST(s_ellipseTest, LeadingCoefficientSkipsNearZeroAndFixesTheSign)
{
    struct Case {
        conictest::Coefficients given;
        double leading;
        conictest::Coefficients positive;
    };
    const Case cases[] = {
        {{1e-9, -2, 3, 4, 5, 6}, -2, {-1e-9, 2, -3, -4, -5, -6}},
        {{2, -2, 3, 4, 5, 6}, 2, {2, -2, 3, 4, 5, 6}},
        {{0, 1e-9, 0, 0, 0, -3}, -3, {0, -1e-9, 0, 0, 0, 3}},
        // The first case at a scale of 1e-10: the same leading sign.
        {{1e-19, -2e-10, 3e-10, 4e-10, 5e-10, 6e-10}, -2e-10, {-1e-19, 2e-10, -3e-10, -4e-10, -5e-10, -6e-10}},
    };
    for (const Case& k : cases) {
        const auto& g = k.given;
        const s_ellipse conic = s_ellipse::ConstructFromCoefficients(g[0], g[1], g[2], g[3], g[4], g[5]);
        // Near zero is judged against the other coefficients: 1e-9 is skipped beside 6, while
        // -2e-10 leads in the last row because its neighbours are equally small. A fixed threshold
        // could not satisfy both rows.
        EXPECT_TRUE(FiniteNear(conic.GetLeadingCoefficient(), k.leading, 0.0)) << g[0];
        SCReal out[6];
        // A negative leading coefficient negates all six outputs; nothing is divided, which is why
        // tolerance 0.0 holds.
        conic.GetCoefficientsLeadingPositive(out[0], out[1], out[2], out[3], out[4], out[5]);
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(FiniteNear(out[i], k.positive[i], 0.0)) << "coefficient " << i;
        // The conic itself keeps its equation.
        EXPECT_TRUE(CoefficientsNear(conic, g, 0.0));
    }
    // Valid indexes run from 0 to 5; one step beyond either end yields 0.
    EXPECT_TRUE(FiniteNear(s_ellipse::Construct().GetCoefficient(6), 0, 0.0));
    EXPECT_TRUE(FiniteNear(s_ellipse::Construct().GetCoefficient(-1), 0, 0.0));
}

TEST(s_ellipseTest, ScaleRelativeToIsSignedGeometricMeanOfRatios)
{
    const s_ellipse unit = s_ellipse::ConstructFromCoefficients(1, 1, 0, 0, 0, -1);
    const s_ellipse twice = s_ellipse::ConstructFromCoefficients(2, 2, 0, 0, 0, -2);
    const s_ellipse negated = s_ellipse::ConstructFromCoefficients(-1, -1, 0, 0, 0, 1);
    const s_ellipse zero = s_ellipse::ConstructFromCoefficients(0, 0, 0, 0, 0, 0);
    // The nonzero coefficients of twice are 2 times those of unit and -2 times those of negated.
    // The all-zero conic offers no usable ratio, so the result falls back to 1, which keeps a
    // later division by it possible.
    EXPECT_TRUE(FiniteNear(twice.GetScaleRelativeTo(unit), 2));
    EXPECT_TRUE(FiniteNear(twice.GetScaleRelativeTo(negated), -2));
    EXPECT_TRUE(FiniteNear(zero.GetScaleRelativeTo(unit), 1));
    // Proportional equations are not equal: no normalisation.
    EXPECT_FALSE(unit.EqualsWithin(twice, 0.999));
    // The bound applies to the largest single difference and is inclusive: |2 - 1| = 1 fails at
    // 0.999 and passes at 1.0.
    EXPECT_TRUE(unit.EqualsWithin(twice, 1.0));
    EXPECT_TRUE(unit.EqualsWithin(unit, 0.0));
}

TEST(s_ellipseTest, TranslateAndScaleCoefficientsTouchOnlyTheirOwnHalf)
{
    s_ellipse conic = WorkedEllipse();
    // Translate shifts the centre and both axis ends by (1, -1) and leaves the coefficients as
    // they were, so they still describe the ellipse around (1, 2).
    conic.Translate(s_vector(1.0, -1.0));
    EXPECT_TRUE(VectorNear(conic.center, 2, 1));
    EXPECT_TRUE(VectorNear(conic.first_axis_end, 5, 1));
    EXPECT_TRUE(VectorNear(conic.second_axis_end, 2, 3));
    EXPECT_TRUE(CoefficientsNear(conic, {1.0 / 9, 1.0 / 4, 0, -1.0 / 9, -1.0 / 2, 1.0 / 9}));
    // Scaling does the reverse: 36 clears the denominators, 36/9 = 4 and 36/4 = 9, while the
    // centre stays at (2, 1).
    conic.ScaleCoefficients(36.0);
    EXPECT_TRUE(CoefficientsNear(conic, {4, 9, 0, -4, -18, 4}, 1e-13));
    EXPECT_TRUE(VectorNear(conic.center, 2, 1));
}

TEST(s_ellipseTest, TransformMovesTheEquationAndDerivesGeometry)
{
    // A quarter turn takes (x, y) to (-y, x), so the centre (1, 2) lands on (-2, 1) and the
    // semi-axes keep their lengths up to rounding.
    const transform turn = RotationTransform(kPi / 2);
    const s_ellipse moved = TransformConic(turn, WorkedEllipse());
    EXPECT_EQ(moved.type, s_ellipse::Ellipse);
    EXPECT_FALSE(moved.geometry_given);
    EXPECT_TRUE(VectorNear(moved.center, -2, 1, 1e-12));
    EXPECT_TRUE(FiniteNear(moved.GetSemiMajorAxis(), 3, 1e-12));
    EXPECT_TRUE(FiniteNear(moved.GetSemiMinorAxis(), 2, 1e-12));

    s_ellipse inPlace = WorkedEllipse();
    EXPECT_TRUE(inPlace.TransformInPlace(turn));
    // Tolerance 0.0 demands that the in-place form give exactly the same coefficients as the
    // copying form.
    EXPECT_TRUE(inPlace.EqualsWithin(moved, 0.0));
    EXPECT_TRUE(VectorNear(inPlace.center, -2, 1, 1e-12));
}

TEST(s_ellipseTest, FlipOrientationLeavesGeometricConicAlone)
{
    s_ellipse conic = WorkedEllipse();
    // A conic given by its axes has no orientation to turn: the flag stays false and the axis ends
    // are neither swapped nor mirrored.
    conic.FlipOrientation();
    EXPECT_FALSE(conic.flipped);
    EXPECT_TRUE(VectorNear(conic.first_axis_end, 4, 2));
    EXPECT_TRUE(VectorNear(conic.second_axis_end, 1, 4));
}

TEST(s_ellipseTest, LinePairRebuildsItsEquationFromItsLines)
{
    s_ellipse pair = s_ellipse::ConstructFromCoefficients(1, -1, 0, 0, 0, 0);
    // x^2 - y^2 factors into (x - y)(x + y), so it is a pair of lines. The assertion stops the
    // test here otherwise, as the rebuild below relies on those lines.
    ASSERT_EQ(pair.type, s_ellipse::LinePair);
    pair.UpdateCoefficients();
    // The product of the two lines is a multiple of x^2 - y^2.
    const s_ellipse expected = s_ellipse::ConstructFromCoefficients(1, -1, 0, 0, 0, 0);
    // The lines fix the equation only up to a factor, so that factor is measured against a fresh
    // conic and divided out before comparing.
    const SCReal k = pair.GetScaleRelativeTo(expected);
    pair.ScaleCoefficients(k.Reciprocal());
    EXPECT_TRUE(pair.EqualsWithin(expected, 1e-12));
}

TEST(s_ellipseTest, DiameterPassesThroughPointAndCentreOrRunsAlongParabolaAxis)
{
    const s_ellipse ellipse = WorkedEllipse();
    // The sign and length of the line's normal are left open; two distinct points with equation
    // value 0 are enough to fix the line.
    const s_line diameter = ellipse.DiameterThroughPoint(s_point(4.0, 5.0));
    EXPECT_TRUE(FiniteNear(LineEquationValue(s_point(4.0, 5.0), diameter), 0));
    EXPECT_TRUE(FiniteNear(LineEquationValue(s_point(1.0, 2.0), diameter), 0));
    // Through the centre itself: the fallback normal (1, 0).
    EXPECT_TRUE(geomtest::LineNear(ellipse.DiameterThroughPoint(s_point(1.0, 2.0)), 1, 0, -1));

    const s_ellipse parabola = s_ellipse::ConstructParabola(s_point(0.0, 1.0), s_point(0.0, 0.0));
    // The axis is x = 0, so the diameter through (3, 5) is x = 3, and a second point far down, (3,
    // -40), proves it parallel.
    const s_line parallel = parabola.DiameterThroughPoint(s_point(3.0, 5.0));
    EXPECT_TRUE(FiniteNear(LineEquationValue(s_point(3.0, 5.0), parallel), 0));
    EXPECT_TRUE(FiniteNear(LineEquationValue(s_point(3.0, -40.0), parallel), 0));
}
