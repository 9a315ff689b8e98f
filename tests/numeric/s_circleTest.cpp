#include "numeric/s_circle.h"

#include <gtest/gtest.h>

#include <vector>

#include "numeric/GeometryTestSupport.h"
#include "numeric/s_line.h"
#include "numeric/transform.h"

using namespace geomtest;

namespace {

TEST(s_circleTest, ConstructionAndPowerCoordinates)
{
    const s_circle unit = s_circle::Construct();
    EXPECT_TRUE(VectorNear(unit.GetCenter(), 0.0, 0.0));
    EXPECT_TRUE(FiniteNear(unit.radius, 1.0));
    const s_circle c = s_circle::FromCenterRadius(3.0, 4.0, 5.0);
    const s_vector3D power = c.GetPowerCoordinates();
    EXPECT_TRUE(FiniteNear(power.x, 3.0) && FiniteNear(power.y, 4.0) && FiniteNear(power.z, 0.0));
    s_circle copy;
    copy.Assign(s_circle::ConstructCenterRadius(s_point(1.0, 2.0), -3.0));
    EXPECT_TRUE(VectorNear(copy.center, 1.0, 2.0));
    EXPECT_TRUE(FiniteNear(copy.radius, -3.0));
}

TEST(s_circleTest, CircleCircleGapIsSignedAndZeroWhenTouching)
{
    struct Case {
        const char* name;
        s_circle c1, c2;
        double gap;
    };
    const auto C = s_circle::FromCenterRadius;
    const std::vector<Case> cases = {
        {"apart", C(0, 0, 1), C(5, 0, 2), 2.0},
        {"outer touch", C(0, 0, 3), C(5, 0, 2), 0.0},
        {"second nested with room", C(0, 0, 3), C(1, 0, 1), 1.0},
        {"first nested with room", C(1, 0, 1), C(0, 0, 3), 1.0},
        {"inner touch", C(0, 0, 3), C(1, 0, 2), 0.0},
        {"crossing", C(0, 0, 1), C(1, 0, 1), -1.0},
        {"equal and concentric", C(2, 2, 1), C(2, 2, 1), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(FiniteNear(CircleCircleGap(c.c1, c.c2), c.gap));
    }
}

TEST(s_circleTest, CircleLineGapMeasuresAlongUnitNormal)
{
    const s_circle unit = s_circle::Construct();
    EXPECT_TRUE(FiniteNear(CircleLineGap(s_line::ConstructFromCoefficients(0.0, 1.0, -3.0), unit), 2.0));
    EXPECT_TRUE(FiniteNear(CircleLineGap(s_line::ConstructFromCoefficients(0.0, 1.0, -1.0), unit), 0.0));
    EXPECT_TRUE(FiniteNear(CircleLineGap(s_line::ConstructFromCoefficients(0.0, 1.0, 0.0), unit), -1.0));
    EXPECT_TRUE(FiniteNear(CircleLineGap(s_line::ConstructFromCoefficients(0.0, -1.0, -3.0), unit), 2.0));
}

TEST(s_circleTest, IntersectSegmentWithCircleNeedsTheFirstCrossingOnTheSegment)
{
    struct Case {
        const char* name;
        s_point p, q;
        int count;
        s_vector first, second;
    };
    const std::vector<Case> cases = {
        {"through", {-2, 0}, {2, 0}, 2, {-1, 0}, {1, 0}},
        {"first crossing before the start", {0, 0}, {2, 0}, 0, {}, {}},
        {"reverse call finds both", {2, 0}, {0, 0}, 2, {1, 0}, {-1, 0}},
        {"touching", {-2, 1}, {2, 1}, 1, {0, 1}, {}},
        {"touching beyond the end", {1, 1}, {2, 1}, 0, {}, {}},
        {"missing", {-2, 2}, {2, 2}, 0, {}, {}},
    };
    const s_point marker(99.0, 99.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_point out1 = marker, out2 = marker;
        EXPECT_EQ(IntersectSegmentWithCircle(c.p, c.q, s_circle::Construct(), out1, out2), c.count);
        EXPECT_TRUE(VectorNear(out1, c.count >= 1 ? c.first.x.value : 99.0, c.count >= 1 ? c.first.y.value : 99.0));
        EXPECT_TRUE(VectorNear(out2, c.count == 2 ? c.second.x.value : 99.0, c.count == 2 ? c.second.y.value : 99.0));
    }
}

TEST(s_circleTest, TransformCircleUsesTheMeanScale)
{
    const s_circle unit = s_circle::Construct();
    EXPECT_TRUE(FiniteNear(TransformCircle(ScalingTransform(2.0, 8.0), unit).radius, 4.0));
    EXPECT_TRUE(FiniteNear(TransformCircle(ReflectionInXAxis(), unit).radius, 1.0));
    const s_circle moved =
        TransformCircle(TransformMultiply(TranslationTransform({1.0, 2.0}), UniformScaling(-3.0)),
                        s_circle::FromCenterRadius(1.0, 0.0, 2.0));
    EXPECT_TRUE(VectorNear(moved.center, -2.0, 2.0));
    EXPECT_TRUE(FiniteNear(moved.radius, 6.0));
    EXPECT_TRUE(FiniteNear(TransformCircle(ScalingTransform(0.0, 5.0), unit).radius, 0.0));
}

}  // namespace
