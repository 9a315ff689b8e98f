/*
 * Checks the points where a line meets a conic, both through the line functions and through the
 * general solver for a quadratic form under linear equations. The return value counts the points,
 * while status tells a refused input (1) from a computed answer (0), so a line that misses gives 0
 * points with status 0. Callers must read the count first, because points beyond it are left
 * untouched.
 */
#include "numeric/ConicLineIntersection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GeometryTestSupport.h"
#include "numeric/transform.h"

using geomtest::VectorNear;

TEST(ConicLineIntersectionTest, UnitCircleAgainstLines)
{
    const quadratic_form circle;
    const double r = std::sqrt(0.75);
    const double h = std::sqrt(0.5);
    struct Case {
        const char* name;
        double a, b, c;
        int count;
        double first[2], second[2];
    };
    // Where there are two points, the one with the greater free coordinate comes first: x = 1
    // before x = -1 on y = 0, and the positive y before the negative one on x = 0.5.
    const Case cases[] = {
        {"y = 0: x free", 0, 1, 0, 2, {1, 0}, {-1, 0}},
        {"x = 0.5: y free", 1, 0, -0.5, 2, {0.5, r}, {0.5, -r}},
        // Equal coefficients: x is eliminated, y is free.
        {"x + y = 0", 1, 1, 0, 2, {-h, h}, {h, -h}},
        {"y = 1 touches", 0, 1, -1, 1, {0, 1}, {}},
        {"y = 2 misses", 0, 1, -2, 0, {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The value 99 lies far from every expected point, so an output written without being
        // counted shows up below.
        s_vector first(99.0, 99.0), second(99.0, 99.0);
        int status = -1;
        const int n = IntersectConicWithLine(circle, k.a, k.b, k.c, &first, &second, &status);
        EXPECT_EQ(status, 0);
        ASSERT_EQ(n, k.count);
        if (n >= 1)
            EXPECT_TRUE(VectorNear(first, k.first[0], k.first[1]));
        else
            EXPECT_TRUE(VectorNear(first, 99, 99));
        if (n == 2)
            EXPECT_TRUE(VectorNear(second, k.second[0], k.second[1]));
        else
            EXPECT_TRUE(VectorNear(second, 99, 99));
    }
}

// The touching point has the free coordinate 0, so the linear term of the
// quadratic vanishes: tangency must be judged against the size of the terms.
TEST(ConicLineIntersectionTest, TangentLineThroughFreeCoordinateZeroTouchesOnce)
{
    struct Case {
        const char* name;
        double cx, cy, r;  // circle, as the conic x^2 + y^2 - 2 cx x - 2 cy y + cx^2 + cy^2 - r^2 = 0
        double a, b, c;    // line a x + b y + c = 0
        double x, y;       // the touching point
    };
    // In the first case the constant is 0.09 - 0.49 = -0.4, and y = 1 leaves x^2 + 1 - 0.6 - 0.4 =
    // 0. A rounding residue of 1e-16 there would turn one touching point into two about 2e-8
    // apart, or into none, depending on its sign.
    const Case cases[] = {
        {"y = 1 on centre (0, 0.3), radius 0.7", 0, 0.3, 0.7, 0, 1, -1, 0, 1},
        {"x = 1 on centre (0.3, 0), radius 0.7", 0.3, 0, 0.7, 1, 0, -1, 1, 0},
        {"y = 1.1e-3 on centre (0, 0.3e-3), radius 0.8e-3", 0, 0.3e-3, 0.8e-3, 0, 1, -1.1e-3, 0, 1.1e-3},
        {"y = 1.3e4 on centre (0, 0.3e4), radius 1e4", 0, 0.3e4, 1e4, 0, 1, -1.3e4, 0, 1.3e4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const quadratic_form form = quadratic_form::ConstructFromCoefficients(
            1.0, 1.0, 0.0, -k.cx, -k.cy, k.cx * k.cx + k.cy * k.cy - k.r * k.r);
        s_vector first(99.0, 99.0), second(99.0, 99.0);
        int status = -1;
        ASSERT_EQ(IntersectConicWithLine(form, k.a, k.b, k.c, &first, &second, &status), 1);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(VectorNear(first, k.x, k.y, 1e-9 * std::max(1.0, k.r)));
    }
}

TEST(ConicLineIntersectionTest, LineWithoutNormalIsRefused)
{
    s_vector first(99.0, 99.0), second(99.0, 99.0);
    int status = 0;
    EXPECT_EQ(IntersectConicWithLine(quadratic_form(), 0.0, 0.0, 1.0, &first, &second, &status), 0);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(VectorNear(first, 99, 99));
    EXPECT_TRUE(VectorNear(second, 99, 99));

    // A normal that is tiny but not exactly zero is refused too.
    s_line noNormal = s_line::ConstructFromCoefficients(1e-13, 0.0, 1.0);
    EXPECT_EQ(quadratic_form().IntersectWithLine(noNormal, &first, &second, &status), 0);
    EXPECT_EQ(status, 1);
}

TEST(ConicLineIntersectionTest, LineAlongAnAsymptoteMeetsHyperbolaOnce)
{
    // x^2 - y^2 = 1 and y = x + 1 (x - y + 1 = 0): -2x - 1 = 1.
    const quadratic_form hyperbola = quadratic_form::ConstructFromCoefficients(1, -1, 0, 0, 0, -1);
    s_vector first, second;
    int status = -1;
    // Putting y = x + 1 into the form cancels x^2, so the remaining equation is linear and has one
    // solution; a quadratic formula would divide by zero.
    EXPECT_EQ(IntersectConicWithLine(hyperbola, 1.0, -1.0, 1.0, &first, &second, &status), 1);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(VectorNear(first, -1, 0));
}

TEST(ConicLineIntersectionTest, SolverUndoesColumnExchangesForThreeUnknowns)
{
    // Unit sphere x^2 + y^2 + z^2 = 1 with z = 0.6 and y = 0: x = +-0.8.
    ConstraintRows rows{};
    ConstraintRightSides rhs{};
    ConstraintFormMatrix form{};
    // A row holds the factors of x, y and z, with the constant on the right-hand side. The zeros
    // in front of the 1 force a column exchange, and the result must still come back in the order
    // x, y, z, followed by 1.
    rows[0] = {0.0, 0.0, 1.0};
    rhs[0] = 0.6;
    rows[1] = {0.0, 1.0, 0.0};
    rhs[1] = 0.0;
    form[0][0] = form[1][1] = form[2][2] = 1.0;
    form[3][3] = -1.0;
    ConstraintSolution first{}, second{};
    int status = -1;
    ASSERT_EQ(SolveQuadraticWithLinearConstraints(3, rows, rhs, form, first, second, &status), 2);
    EXPECT_EQ(status, 0);
    const double expected[2][4] = {{0.8, 0, 0.6, 1}, {-0.8, 0, 0.6, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(geomtest::FiniteNear(first[i], expected[0][i])) << i;
        EXPECT_TRUE(geomtest::FiniteNear(second[i], expected[1][i])) << i;
    }

    // Two equations that fix only one direction leave a zero pivot.
    rows[1] = {0.0, 0.0, 2.0};
    // The rows now say z = 0.6 and 2z = 0, and eliminating z from the second leaves no factor to
    // divide by.
    EXPECT_EQ(SolveQuadraticWithLinearConstraints(3, rows, rhs, form, first, second, &status), 0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(SolveQuadraticWithLinearConstraints(4, rows, rhs, form, first, second, &status), 0);
    EXPECT_EQ(status, 1);
}
