/*
 * Checks plane maps and conics against values small enough to work out by hand. Most map tests
 * build a transform and send points, vectors, lines or a region through it, often through its
 * stored inverse too, so that the matrix and its inverse are tested as a pair. The conic tests
 * evaluate a quadratic form, move it by such transforms, cut it with a line and split it into two
 * lines. Line results are compared either by raw coefficients, where scale matters, or through the
 * two helpers below, which remove scale and, if asked, orientation.
 */
#include "numeric/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/GeometryTestSupport.h"
#include "numeric/s_region.h"

using namespace geomtest;

namespace {

// Whether two lines are the same point set with the same normal side.
::testing::AssertionResult SameOrientedLine(s_line actual, s_line expected, double tolerance = 1e-9)
{
    // Both lines are copies, so normalising them leaves the caller's lines as they were. It
    // removes the scale: (0, 2, -6) and (0, 1, -3) are both y = 3 and compare equal, while (0, -1,
    // 3) has the normal on the other side and does not.
    actual.Normalize();
    expected.Normalize();
    return LineNear(actual, expected.normal.x.value, expected.normal.y.value, expected.constant.value, tolerance);
}

// For results whose sign is arbitrary, such as the factors of a line pair: negating both factors
// leaves their product unchanged. Flipping one side is enough to cover both orientations.
bool SameLine(const s_line& actual, const s_line& expected, double tolerance)
{
    return SameOrientedLine(actual, expected, tolerance) || SameOrientedLine(actual.Flipped(), expected, tolerance);
}

TEST(transformTest, IdentityAndBasicMaps)
{
    const transform id = transform::Construct();
    EXPECT_TRUE(FiniteNear(id.GetDeterminant(), 1.0));
    EXPECT_TRUE(FiniteNear(id.GetScale(), 1.0));
    EXPECT_TRUE(VectorNear(TransformPoint(id, {3.5, -2.0}), 3.5, -2.0));

    const transform rot = RotationTransform(0.5 * kPi);
    EXPECT_TRUE(VectorNear(TransformPoint(rot, {1.0, 0.0}), 0.0, 1.0));
    EXPECT_TRUE(VectorNear(TransformPoint(rot.Inverse(), {0.0, 1.0}), 1.0, 0.0));
    EXPECT_TRUE(FiniteNear(rot.GetScale(), 1.0));

    const transform shift = TranslationTransform({1.0, 2.0});
    EXPECT_TRUE(VectorNear(TransformPoint(shift, {0.0, 0.0}), 1.0, 2.0));
    // A vector has no position, so the shift that moves the point (0, 0) to (1, 2) leaves the zero
    // vector alone.
    EXPECT_TRUE(VectorNear(TransformVector(shift, {0.0, 0.0}), 0.0, 0.0));
    EXPECT_TRUE(VectorNear(TransformPoint(shift.Inverse(), {1.0, 2.0}), 0.0, 0.0));

    EXPECT_TRUE(VectorNear(TransformPoint(ReflectionInYAxis(), {2.0, 3.0}), -2.0, 3.0));
    EXPECT_TRUE(VectorNear(TransformPoint(ReflectionInXAxis(), {2.0, 3.0}), 2.0, -3.0));
    // A negative determinant marks a map that reverses orientation.
    EXPECT_TRUE(FiniteNear(ReflectionInXAxis().GetDeterminant(), -1.0));
}

TEST(transformTest, ScalingKeepsDeterminantScaleAndInverse)
{
    const transform s = ScalingTransform(2.0, 3.0);
    EXPECT_TRUE(FiniteNear(s.GetDeterminant(), 6.0));
    // The scale is the square root of the area factor, so unequal factors 2 and 3 give their
    // geometric mean, about 2.449.
    EXPECT_TRUE(FiniteNear(s.GetScale(), std::sqrt(6.0)));
    EXPECT_TRUE(VectorNear(TransformPoint(s.Inverse(), {2.0, 3.0}), 1.0, 1.0));

    // This map flattens the plane onto the y-axis and has no finite inverse. Construction still
    // succeeds, and the inverse entry for the zero factor is marked as infinite, so the test looks
    // at its kind and not at a number.
    const transform flat = ScalingTransform(0.0, 1.0);
    EXPECT_TRUE(FiniteNear(flat.GetScale(), 0.0));
    EXPECT_EQ(flat.inverse[0][0].kind, SCReal::PlusInfinity);

    EXPECT_TRUE(VectorNear(TransformPoint(UniformScaling(-2.0), {1.0, 2.0}), -2.0, -4.0));
    // The offset from the centre is tripled: x = 1 + 3 * (2 - 1) = 4, and y stays at 1 because its
    // offset is zero.
    EXPECT_TRUE(VectorNear(TransformPoint(DilationAboutPoint(3.0, {1.0, 1.0}), {2.0, 1.0}), 4.0, 1.0));
}

TEST(transformTest, MultiplyAppliesSecondOperandFirst)
{
    // The rotation acts first: (1, 0) turns to (0, 1) and then shifts to (5, 1). In the other
    // order the point would shift to (6, 0) and turn to (0, 6).
    const transform t = TransformMultiply(TranslationTransform({5.0, 0.0}), RotationTransform(0.5 * kPi));
    EXPECT_TRUE(VectorNear(TransformPoint(t, {1.0, 0.0}), 5.0, 1.0));
    // The stored inverse undoes the product.
    EXPECT_TRUE(VectorNear(TransformPoint(t.Inverse(), {5.0, 1.0}), 1.0, 0.0));
    const transform back = TransformMultiply(t, t.Inverse());
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_TRUE(FiniteNear(back.matrix[i][j], i == j ? 1.0 : 0.0));
}

TEST(transformTest, RowsAndSwapWithInverse)
{
    // The first three pairs are the matrix rows, with the translation last; the other three are
    // the inverse in the same layout. Forward, (1, 1) gives (2 * 1 + 1, 4 * 1 + 1) = (3, 5); back,
    // (0.5 * 3 - 0.5, 0.25 * 5 - 0.25) = (1, 1). The two halves must agree for the swap below to
    // give a matching pair.
    transform t = transform::ConstructFromRows({2.0, 0.0}, {0.0, 4.0}, {1.0, 1.0}, {0.5, 0.0}, {0.0, 0.25},
                                               {-0.5, -0.25});
    EXPECT_TRUE(FiniteNear(t.GetDeterminant(), 8.0));
    EXPECT_TRUE(VectorNear(TransformPoint(t, {1.0, 1.0}), 3.0, 5.0));
    t.SwapWithInverse();
    // The determinant now belongs to the former inverse: 0.5 * 0.25 = 1 / 8.
    EXPECT_TRUE(FiniteNear(t.GetDeterminant(), 0.125));
    EXPECT_TRUE(VectorNear(TransformPoint(t, {3.0, 5.0}), 1.0, 1.0));
    transform copy;
    copy.Assign(t);
    EXPECT_TRUE(FiniteNear(copy.GetScale(), std::sqrt(0.125)));
}

TEST(transformTest, RotationBetweenVectorsTurnsSecondOntoFirst)
{
    // The target direction comes first and the source second.
    const transform t = RotationBetweenVectors({0.0, 1.0}, {1.0, 0.0});
    EXPECT_TRUE(VectorNear(TransformVector(t, {1.0, 0.0}), 0.0, 1.0));
    // Other lengths scale by their product; the stored inverse is the transpose.
    const transform u = RotationBetweenVectors({0.0, 2.0}, {3.0, 0.0});
    // The lengths 2 and 3 make the map a rotation scaled by 6. A transpose undoes such a map only
    // when the lengths multiply to 1, as with the unit vectors above; here it takes (0, 1) to (6,
    // 0).
    EXPECT_TRUE(VectorNear(TransformVector(u, {1.0, 0.0}), 0.0, 6.0));
    EXPECT_TRUE(VectorNear(TransformVector(u.Inverse(), {0.0, 1.0}), 6.0, 0.0));
}

TEST(transformTest, MapsAboutPointsAndLines)
{
    EXPECT_TRUE(VectorNear(TransformPoint(RotationAboutPoint(kPi, {1.0, 1.0}), {2.0, 1.0}), 0.0, 1.0));
    const s_line xIsOne = s_line::ConstructFromCoefficients(1.0, 0.0, -1.0);
    const transform mirror = ReflectionTransform(xIsOne);
    // Mirroring in x = 1 sends x to 2 - x, so 3 becomes -1. A reflection is its own inverse, which
    // the next check relies on.
    EXPECT_TRUE(VectorNear(TransformPoint(mirror, {3.0, 5.0}), -1.0, 5.0));
    EXPECT_TRUE(VectorNear(TransformPoint(mirror.Inverse(), {-1.0, 5.0}), 3.0, 5.0));

    s_line slanted = s_line::ConstructFromCoefficients(1.0, 1.0, -2.0);
    slanted.Normalize();
    // The line is x + y = 2. The foot of the perpendicular from the origin is (1, 1), and the
    // image lies as far again beyond it.
    EXPECT_TRUE(VectorNear(TransformPoint(ReflectionTransform(slanted), {0.0, 0.0}), 2.0, 2.0));
    // The line lands on x = 0 with its normal along the first axis.
    EXPECT_TRUE(SameOrientedLine(TransformLine(LineToYAxisTransform(slanted), slanted),
                                 s_line::ConstructFromCoefficients(1.0, 0.0, 0.0)));
}

TEST(transformTest, TransformLineGivesUnitNormalImage)
{
    const s_line yIsZero = s_line::ConstructFromCoefficients(0.0, 1.0, 0.0);
    EXPECT_TRUE(LineNear(TransformLine(TranslationTransform({0.0, 2.0}), yIsZero), 0.0, 1.0, -2.0));
    const s_line scaled = TransformLine(ScalingTransform(2.0, 2.0), s_line::ConstructFromCoefficients(0.0, 3.0, -3.0));
    EXPECT_TRUE(LineNear(scaled, 0.0, 1.0, -2.0));
}

TEST(transformTest, LineOntoLineTakesFirstLineOntoSecond)
{
    const s_line yIsZero = s_line::ConstructFromCoefficients(0.0, 1.0, 0.0);
    const s_line xIsZero = s_line::ConstructFromCoefficients(1.0, 0.0, 0.0);
    const transform quarter = LineOntoLineTransform(yIsZero, xIsZero);
    // The normal (0, 1) has to turn onto (1, 0), which is a clockwise quarter turn, so (1, 0) goes
    // to (0, -1).
    EXPECT_TRUE(VectorNear(TransformPoint(quarter, {1.0, 0.0}), 0.0, -1.0));

    struct Case {
        const char* name;
        s_line l1, l2;
    };
    // Crossing lines can be matched by turning about their common point; parallel ones have none
    // and need a shift, with a half turn when the normals oppose. The last case moves no point off
    // the line as a set, yet its normal must still reverse.
    const std::vector<Case> cases = {
        {"axes", yIsZero, xIsZero},
        {"crossing away from origin", s_line::ConstructFromCoefficients(1.0, 2.0, -3.0),
         s_line::ConstructFromCoefficients(-2.0, 0.5, 4.0)},
        {"parallel, normals alike", yIsZero, s_line::ConstructFromCoefficients(0.0, 2.0, -6.0)},
        {"parallel, normals opposite", yIsZero, s_line::ConstructFromCoefficients(0.0, -1.0, 3.0)},
        {"same line, normals opposite", yIsZero, yIsZero.Flipped()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameOrientedLine(TransformLine(LineOntoLineTransform(c.l1, c.l2), c.l1), c.l2));
    }
}

TEST(transformTest, TransformRegionBoundsTheImageCorners)
{
    const s_region square = s_region::ConstructFromBounds(0.0, 0.0, 1.0, 1.0);
    // The corners go to (0, 0), (h, h), (-h, h) and (0, 2h), so the box is 2h wide and 2h high,
    // twice the area of the turned square itself.
    const s_region r = TransformRegion(RotationTransform(0.25 * kPi), square);
    const double h = std::sqrt(0.5);
    EXPECT_TRUE(FiniteNear(r.xmin, -h));
    EXPECT_TRUE(FiniteNear(r.xmax, h));
    EXPECT_TRUE(FiniteNear(r.ymin, 0.0));
    EXPECT_TRUE(FiniteNear(r.ymax, 2 * h));
    EXPECT_EQ(r.state, 1);
}

TEST(quadratic_formTest, EvaluateCoefficientsAndComparison)
{
    // The default form is x^2 + y^2 - 1: zero on the unit circle and negative inside it.
    const quadratic_form unit = quadratic_form::ConstructDefault();
    EXPECT_TRUE(FiniteNear(unit.Evaluate({1.0, 0.0}), 0.0));
    EXPECT_TRUE(FiniteNear(unit.Evaluate({0.0, 0.0}), -1.0));

    // The arguments are the coefficients of x^2, y^2, 2xy, 2x, 2y and 1, in that order. The mixed
    // and linear ones are therefore half of what stands in the written-out polynomial.
    const quadratic_form q = quadratic_form::ConstructFromCoefficients(1.0, 2.0, 3.0, 4.0, 5.0, 6.0);
    // 1 + 2*4 + 2*3*2 + 2*4 + 2*5*2 + 6
    EXPECT_TRUE(FiniteNear(q.Evaluate({1.0, 2.0}), 55.0));
    for (int i = 0; i < 6; ++i) {
        SCReal c;
        q.GetCoefficient(i, c);
        EXPECT_TRUE(FiniteNear(c, i + 1.0)) << "coefficient " << i;
    }
    // An index past the last coefficient leaves the output as it was, which the preset -7 reveals.
    SCReal untouched(-7.0);
    q.GetCoefficient(6, untouched);
    EXPECT_TRUE(FiniteNear(untouched, -7.0));
    // Entries below the diagonal mirror those above it: the xy coefficient 3 and the y coefficient
    // 5 are found there too.
    EXPECT_TRUE(FiniteNear(q.q[1][0], 3.0));
    EXPECT_TRUE(FiniteNear(q.q[2][1], 5.0));

    // Zero tolerance must accept equal forms, so the comparison includes its limit.
    EXPECT_TRUE(q.EqualsWithin(q, 0.0));
    const quadratic_form nearly = quadratic_form::ConstructFromCoefficients(1.0, 2.0, 3.0, 4.0, 5.0, 6.001);
    EXPECT_TRUE(q.EqualsWithin(nearly, 1e-2));
    EXPECT_FALSE(q.EqualsWithin(nearly, 1e-4));
    quadratic_form copy;
    copy.Assign(nearly);
    EXPECT_TRUE(copy.EqualsWithin(nearly, 0.0));
}

TEST(quadratic_formTest, TransformByGivesTheImageConic)
{
    quadratic_form scaled = quadratic_form::ConstructDefault();
    scaled.TransformBy(ScalingTransform(2.0, 2.0));
    EXPECT_TRUE(FiniteNear(scaled.Evaluate({2.0, 0.0}), 0.0));
    EXPECT_TRUE(FiniteNear(scaled.Evaluate({0.0, -2.0}), 0.0));

    quadratic_form moved = quadratic_form::ConstructDefault();
    // Scaling comes first and makes an ellipse with half-axes 1 and 2, then the shift centres it
    // on (3, 4). Shifting first would put the centre at (3, 8).
    moved.TransformBy(TransformMultiply(TranslationTransform({3.0, 4.0}), ScalingTransform(1.0, 2.0)));
    EXPECT_TRUE(FiniteNear(moved.Evaluate({4.0, 4.0}), 0.0));
    EXPECT_TRUE(FiniteNear(moved.Evaluate({3.0, 6.0}), 0.0));
    // The inside must stay negative, so the form may not change sign when it is moved.
    EXPECT_TRUE(moved.Evaluate({3.0, 4.0}) < 0.0);
}

TEST(quadratic_formTest, IntersectWithLineCountsAndWritesThePoints)
{
    const quadratic_form unit = quadratic_form::ConstructDefault();
    // Coordinates no intersection here can have, so that an unwanted write to the outputs shows
    // up.
    const s_vector marker(99.0, 99.0);
    s_vector first = marker, second = marker;
    int status = -1;
    EXPECT_EQ(unit.IntersectWithLine(s_line::ConstructFromCoefficients(0.0, 1.0, 0.0), &first, &second, &status), 2);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(VectorNear(first, 1.0, 0.0));
    EXPECT_TRUE(VectorNear(second, -1.0, 0.0));

    first = second = marker;
    EXPECT_EQ(unit.IntersectWithLine(s_line::ConstructFromCoefficients(0.0, 1.0, -2.0), &first, &second, &status), 0);
    EXPECT_EQ(status, 0);
    // A zero normal describes no line. The count is 0, as for the line y = 2 that misses the
    // circle, and the status alone tells the two apart.
    EXPECT_EQ(unit.IntersectWithLine(s_line::ConstructFromCoefficients(0.0, 0.0, 1.0), &first, &second, &status), 0);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(VectorNear(first, 99.0, 99.0));
    EXPECT_TRUE(VectorNear(second, 99.0, 99.0));
}

// The form of the line pair (a1 x + b1 y + k1)(a2 x + b2 y + k2) = 0.
quadratic_form LinePair(const s_line& l1, const s_line& l2)
{
    const double a1 = l1.normal.x.value, b1 = l1.normal.y.value, k1 = l1.constant.value;
    const double a2 = l2.normal.x.value, b2 = l2.normal.y.value, k2 = l2.constant.value;
    // The halves fit the doubled terms of the form. For (x - 1)(y - 2) the arguments are 0, 0,
    // 0.5, -1, -0.5, 2, which stand for xy - 2x - y + 2.
    return quadratic_form::ConstructFromCoefficients(a1 * a2, b1 * b2, 0.5 * (a1 * b2 + a2 * b1),
                                                     0.5 * (a1 * k2 + a2 * k1), 0.5 * (b1 * k2 + b2 * k1), k1 * k2);
}

TEST(quadratic_formTest, SplitIntoLinesKeepsTheFirstPairingWhenItHolds)
{
    s_line line1, line2;
    quadratic_form::ConstructFromCoefficients(1.0, -1.0, 0.0, 0.0, 0.0, 0.0).SplitIntoLines(line1, line2);
    // Order, sign and scale are all pinned here: x^2 - y^2 gives x + y first and x - y second,
    // with normals left at length sqrt(2).
    EXPECT_TRUE(LineNear(line1, 1.0, 1.0, 0.0));
    EXPECT_TRUE(LineNear(line2, 1.0, -1.0, 0.0));
}

// Line pairs without an x^2 term used to split into a null line.
TEST(quadratic_formTest, SplitIntoLinesRecoversBothLinesWhateverThePivot)
{
    struct Case {
        const char* name;
        s_line l1, l2;
        double tolerance;
    };
    const auto L = s_line::ConstructFromCoefficients;
    // The pairs vary which squared terms vanish or dominate. The last one has squared coefficients
    // of 1e-9 beside an xy coefficient of about 1, so it is allowed a wider error.
    const std::vector<Case> cases = {
        {"x y = 0", L(1, 0, 0), L(0, 1, 0), 1e-12},
        {"(x - 1)(y - 2) = 0", L(1, 0, -1), L(0, 1, -2), 1e-12},
        {"no x^2 term", L(0, 1, 0), L(-2, 1, -1), 1e-12},
        {"larger y^2 term", L(1, 2, 0), L(1, -2, -3), 1e-12},
        {"general pair", L(1, 2, -1), L(3, -1, 2), 1e-12},
        {"parallel pair", L(1, 0, -1), L(1, 0, 1), 1e-12},
        {"tiny squared terms", L(1, 1e-9, -1), L(1e-9, 1, -2), 1e-8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_line out1, out2;
        LinePair(c.l1, c.l2).SplitIntoLines(out1, out2);
        // A null line has no direction to compare, so it is reported by its own check before the
        // lines are matched.
        EXPECT_GT(out1.normal.Length().value, 0.0);
        EXPECT_GT(out2.normal.Length().value, 0.0);
        // Either output may hold either line. Matching them crosswise as pairs also rejects a
        // result that returns one line twice.
        const bool direct = SameLine(out1, c.l1, c.tolerance) && SameLine(out2, c.l2, c.tolerance);
        const bool crossed = SameLine(out1, c.l2, c.tolerance) && SameLine(out2, c.l1, c.tolerance);
        EXPECT_TRUE(direct || crossed) << "got (" << out1.normal.x.value << ", " << out1.normal.y.value << ", "
                                       << out1.constant.value << ") and (" << out2.normal.x.value << ", "
                                       << out2.normal.y.value << ", " << out2.constant.value << ")";
    }
}

}  // namespace
