/*
 * Checks lines held as a normal (a, b) and an offset k, where a point lies on the line when a*x +
 * b*y + k = 0. Construction keeps coefficients as given, so the tests call Normalize themselves
 * where a unit normal matters. The direction of the normal carries meaning: it decides the sign of
 * values and distances and the angles.
 */
#include "numeric/s_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/GeometryTestSupport.h"

using namespace geomtest;

namespace {

TEST(s_lineTest, ConstructionAndEquationValue)
{
    // The default line is x = 0, so the value at (2, 5) is its x coordinate.
    EXPECT_TRUE(FiniteNear(LineEquationValue({2.0, 5.0}, s_line::ConstructDefault()), 2.0));
    // The offset is minus the dot product of normal and point: -(0*3 + 1*2) = -2.
    EXPECT_TRUE(LineNear(s_line::FromNormalAndPoint({0.0, 1.0}, {3.0, 2.0}), 0.0, 1.0, -2.0));
    // Coefficients are kept as given, not normalised.
    const s_line l = s_line::ConstructFromCoefficients(3.0, 4.0, 10.0);
    EXPECT_TRUE(LineNear(l, 3.0, 4.0, 10.0));
    EXPECT_TRUE(FiniteNear(LineEquationValue({1.0, 1.0}, l), 17.0));
    s_line copy;
    copy.Assign(l);
    EXPECT_TRUE(LineNear(copy, 3.0, 4.0, 10.0));
    // Here the second argument is stored directly as k, with no change of sign.
    EXPECT_TRUE(LineNear(s_line::ConstructNormalOffset({0.0, 1.0}, 2.0), 0.0, 1.0, 2.0));
}

TEST(s_lineTest, NormalizeLeavesNullNormalsAlone)
{
    struct Case {
        double a, b, k;
        double na, nb, nk;
    };
    const std::vector<Case> cases = {
        {3, 4, 10, 0.6, 0.8, 2},
        {0, 0, 5, 0, 0, 5},
        {1e-7, 0, 1, 1e-7, 0, 1},  // its length counts as 0
        {0, -2, 4, 0, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b << ", " << c.k);
        s_line l = s_line::ConstructFromCoefficients(c.a, c.b, c.k);
        // The offset is divided along with the normal, 10 / 5 = 2, or the line would move. A
        // normal too short to divide by leaves all three numbers untouched.
        l.Normalize();
        EXPECT_TRUE(LineNear(l, c.na, c.nb, c.nk));
    }
}

TEST(s_lineTest, FlippedChangesTheSignEverywhere)
{
    const s_line l = s_line::ConstructFromCoefficients(1.0, 0.0, -1.0);
    const s_line f = l.Flipped();
    EXPECT_TRUE(LineNear(f, -1.0, 0.0, 1.0));
    for (const s_vector& p : {s_vector(0.0, 0.0), s_vector(3.0, -2.0), s_vector(1.0, 7.0)})
        EXPECT_TRUE(FiniteNear(LineEquationValue(p, f), -LineEquationValue(p, l).value));
}

TEST(s_lineTest, FootFromOriginOfUnitNormalLine)
{
    s_line l = s_line::ConstructFromCoefficients(1.0, 1.0, -2.0);
    // The foot is -k times the normal, which holds for a unit normal only: sqrt(2) * (1/sqrt(2),
    // 1/sqrt(2)) = (1, 1).
    l.Normalize();
    EXPECT_TRUE(VectorNear(l.GetFootFromOrigin(), 1.0, 1.0));
}

TEST(s_lineTest, ParallelLinesDistanceIsSignedAlongSecondNormal)
{
    const s_line low = s_line::ConstructFromCoefficients(0.0, 1.0, 0.0);   // y = 0
    const s_line high = s_line::ConstructFromCoefficients(0.0, 1.0, -3.0); // y = 3
    // The result equals the second line's equation at a point of the first: y - 3 at y = 0 gives
    // -3. Swapping the lines or flipping the second normal changes the sign.
    EXPECT_TRUE(FiniteNear(ParallelLinesDistance(low, high), -3.0));
    EXPECT_TRUE(FiniteNear(ParallelLinesDistance(high, low), 3.0));
    EXPECT_TRUE(FiniteNear(ParallelLinesDistance(low, high.Flipped()), 3.0));
    // Lines that are not parallel also give 0, so 0 alone does not mean that they coincide.
    EXPECT_TRUE(FiniteNear(ParallelLinesDistance(low, s_line::ConstructFromCoefficients(1.0, 0.0, 0.0)), 0.0));
    // One line with its normal either way has no distance to itself.
    EXPECT_TRUE(FiniteNear(ParallelLinesDistance(high, high.Flipped()), 0.0));
}

TEST(s_lineTest, AnglesOfNormals)
{
    // The angle runs counter-clockwise from the first normal to the second, so (1, 0) to (0, -1)
    // is three quarters of a turn, not one.
    EXPECT_TRUE(FiniteNear(AngleBetweenLines(s_line::ConstructFromCoefficients(1.0, 0.0, 0.0),
                                             s_line::ConstructFromCoefficients(0.0, -1.0, 0.0)),
                           1.5 * kPi));
    EXPECT_TRUE(FiniteNear(LineNormalAngle(s_line::ConstructFromCoefficients(-1.0, 0.0, 4.0)), kPi));
}

}  // namespace
