// Symbolic circles and the distances and line angles: the worked values.
#include "engine/symgeom/SymCircle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "SymGeomTestSupport.h"
#include "engine/symgeom/SymDistances.h"

namespace {

// Integer inputs keep the circle exact, so results can be tested with IsInteger instead of a
// tolerance.
SymCircle Circle(int x, int y, int r) { return SymCircle(Int(x), Int(y), Int(r)); }

}  // namespace

// The circle is x^2 + y^2 + Dx + Ey + F = 0, which gives D = -2x, E = -2y and F = x^2 + y^2 - r^2
// for centre (x, y). For centre (1, 2) and radius 3 that is D = -2, E = -4 and F = 1 + 4 - 9 = -4.
TEST(SymCircleTest, CoefficientsAgreeWithCentreAndRadius)
{
    const SymCircle unit = SymCircle::ConstructDefault();
    EXPECT_TRUE(IsInteger(unit.GetCoefficientD(), 0));
    EXPECT_TRUE(IsInteger(unit.GetCoefficientE(), 0));
    EXPECT_TRUE(IsInteger(unit.GetCoefficientF(), -1));

    SymCircle circle = SymCircle::ConstructCenterRadius(SymVector(Int(1), Int(2)), Int(3));
    EXPECT_EQ(circle.GetCenter().GetKind(), SymExpressionKind::Point);
    EXPECT_TRUE(IsInteger(circle.GetCoefficientD(), -2));
    EXPECT_TRUE(IsInteger(circle.GetCoefficientE(), -4));
    EXPECT_TRUE(IsInteger(circle.GetCoefficientF(), -4));
    // Feeding the same coefficients back checks the inverse: the centre is (-D/2, -E/2) = (1, 2)
    // and the radius is sqrt(1 + 4 + 4) = 3.
    circle.SetCoefficients(Int(-2), Int(-4), Int(-4));
    EXPECT_TRUE(IsInteger(circle.GetCenter().GetX(), 1));
    EXPECT_TRUE(IsInteger(circle.GetCenter().GetY(), 2));
    EXPECT_TRUE(IsInteger(circle.GetRadius(), 3));

    const SymCircle fromSolver =
        SymCircle::ConstructFromVector3D(SymVector3D(Var(u"x", 1.5), Var(u"y", -2.0), Var(u"r", 0.5)));
    // The three vector components land as centre x, centre y and radius, in that order.
    const s_circle numeric = fromSolver.ToNumericCircle();
    EXPECT_DOUBLE_EQ(numeric.center.x.value, 1.5);
    EXPECT_DOUBLE_EQ(numeric.center.y.value, -2.0);
    EXPECT_DOUBLE_EQ(numeric.radius.value, 0.5);
    EXPECT_DOUBLE_EQ(Value(fromSolver.GetCoefficientF()), 2.25 + 4.0 - 0.25);

    SymScalar x, y;
    fromSolver.GetParametricEquations(Var(u"t", 0.4), x, y);
    EXPECT_NEAR(Value(x), 1.5 + 0.5 * std::cos(0.4), 1e-15);
    EXPECT_NEAR(Value(y), -2.0 + 0.5 * std::sin(0.4), 1e-15);
}

TEST(SymDistanceTest, WorkedValues)
{
    const SymPoint origin(Int(0), Int(0));
    EXPECT_TRUE(IsInteger(SymDistanceBetweenPoints(SymPoint(Int(3), Int(4)), origin), 5));
    // 3x + 4y - 10 = 0 from the origin: -2 (the normal points away).
    const SymLine line = SymLine::ConstructABC(Int(3), Int(4), Int(-10), false);
    // The value 3*0 + 4*0 - 10 is divided by the normal's length 5, and the sign is kept.
    EXPECT_NEAR(Value(SymLineSignedDistance(origin, line)), -2.0, 1e-15);

    const SymCircle circle = Circle(0, 0, 2);
    // The result is the absolute gap to the rim, so a point inside counts as positive too: |0 - 2|
    // = 2 at the centre, 0 on the rim and |5 - 2| = 3 outside.
    EXPECT_TRUE(IsInteger(SymPointCircleDistance(origin, circle), 2));
    EXPECT_TRUE(IsInteger(SymPointCircleDistance(SymPoint(Int(0), Int(2)), circle), 0));
    EXPECT_TRUE(IsInteger(SymPointCircleDistance(SymPoint(Int(5), Int(0)), circle), 3));

    // s = -3 is negated before the radius is taken off.
    const SymScalar gap = SymLineCircleDistance(SymLine::ConstructDefault(), Circle(-3, 0, 1));
    EXPECT_TRUE(IsInteger(gap, 2));
    // Here the line cuts the circle. The centre is 1 away and the radius is 3, so the result 1 - 3
    // = -2 stays negative instead of being clamped to 0.
    EXPECT_TRUE(IsInteger(SymLineCircleDistance(SymLine::ConstructDefault(), Circle(1, 0, 3)), -2));

    // The normals are not brought to the same direction.
    const SymLine x2 = SymLine::ConstructABC(Int(1), Int(0), Int(-2), false);
    const SymLine reversed = SymLine::ConstructABC(Int(-1), Int(0), Int(2), false);
    // Both lines are x = 2, yet the sign flips with the stored coefficients: (1, 0, -2) gives -2
    // and (-1, 0, 2) gives 2. Callers that want a plain distance must take the absolute value.
    EXPECT_TRUE(IsInteger(SymParallelLinesDistance(SymLine::ConstructDefault(), x2), -2));
    EXPECT_TRUE(IsInteger(SymParallelLinesDistance(SymLine::ConstructDefault(), reversed), 2));

    struct Case {
        int x1, y1, r1, x2, y2, r2, gap;
    };
    // Each expected gap is the larger of d - r1 - r2 and |r1 - r2| - d, with d the distance of the
    // centres. For the crossing pair that is max(3 - 4, 0 - 3) = -1; for the concentric ones max(0
    // - 4, 2 - 0) = 2.
    const Case circles[] = {
        {0, 0, 1, 5, 0, 1, 3},   // apart
        {0, 0, 3, 0, 0, 1, 2},   // concentric, second inside
        {0, 0, 1, 0, 0, 3, 2},   // concentric, first inside
        {0, 0, 3, 2, 0, 1, 0},   // touching inside
        {0, 0, 1, 2, 0, 1, 0},   // touching outside
        {0, 0, 2, 3, 0, 2, -1},  // crossing
    };
    for (const Case& c : circles) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << "," << c.r1 << " / " << c.x2 << "," << c.y2 << ","
                                        << c.r2);
        EXPECT_TRUE(IsInteger(SymCircleCircleDistance(Circle(c.x1, c.y1, c.r1), Circle(c.x2, c.y2, c.r2)), c.gap));
    }
}

TEST(SymDistanceTest, LineAngles)
{
    // The normal (0, -1) points straight down. Its angle is given as 3 pi / 2 rather than -pi / 2,
    // and simplifying must not move it by a full turn.
    const SymScalar angle = SymLineNormalAngle(SymLine::ConstructABC(Int(0), Int(-1), Int(3), false));
    EXPECT_NEAR(Value(angle), 3 * 3.141592653589793 / 2, 1e-15);
    EXPECT_NEAR(Value(angle.Simplify()), 3 * 3.141592653589793 / 2, 1e-15);
    const SymScalar turn =
        SymLinesSignedAngle(SymLine::ConstructDefault(), SymLine::ConstructABC(Int(0), Int(1), Int(0), false));
    // The normal turns from (1, 0) to (0, 1), a counterclockwise quarter turn, which counts as
    // positive.
    EXPECT_NEAR(Value(turn), 3.141592653589793 / 2, 1e-15);
}

// The distance from a circle's rim to a point, against the numeric distance
// of the point from the centre less the radius, inside and outside, over
// random circles and points (seed printed).
TEST(SymDistanceTest, CirclePointDistanceAgreesWithNumericGeometry)
{
    const unsigned seed = 20261218u;
    std::printf("circle-point distance seed %u\n", seed);
    std::srand(seed);
    // Maps rand() linearly onto -10 to 10, both ends included.
    auto random = [] { return 20.0 * std::rand() / RAND_MAX - 10.0; };
    for (int i = 0; i < 200; ++i) {
        // The declarators are initialised from left to right, so the draws happen in a fixed
        // order. The added 0.1 keeps the radius away from zero.
        const double cx = random(), cy = random(), r = std::fabs(random()) + 0.1, px = random(), py = random();
        const SymCircle circle(Var(u"a", cx), Var(u"b", cy), Var(u"r", r));
        const SymPoint p(Var(u"p", px), Var(u"q", py));
        const double expected = std::fabs(std::hypot(px - cx, py - cy) - r);
        const double got = Value(SymCirclePointDistance(circle, p));
        // The bound is absolute for gaps below 1, since the subtraction loses relative precision
        // near the rim, and relative above that.
        EXPECT_NEAR(got, expected, 1e-12 * std::fmax(1.0, expected)) << i;
        EXPECT_DOUBLE_EQ(got, Value(SymPointCircleDistance(p, circle))) << i;
    }
}
