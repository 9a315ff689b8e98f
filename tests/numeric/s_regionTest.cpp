/*
 * Checks an axis-parallel box: how it is built and grown, what it contains or meets, and how
 * segments and lines are cut to it. Nearly all queries run against one unit square, so expected
 * cuts can be read off the edges at 0 and 1. Clipping reports through a bool whether anything is
 * visible, and the returned segment is examined only when it is true. The last test feeds the same
 * clipping with overflowing and non-finite coordinates.
 */
#include "numeric/s_region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "numeric/GeometryTestSupport.h"
#include "numeric/s_circle.h"
#include "numeric/s_line.h"

using namespace geomtest;

namespace {

// Bounds are passed as xmin, ymin, xmax, ymax, not as two x values followed by two y values. The
// square is const, so no test can alter it for another.
const s_region kUnitSquare = s_region::ConstructFromBounds(0.0, 0.0, 1.0, 1.0);

::testing::AssertionResult RegionIs(const s_region& r, double xmin, double ymin, double xmax, double ymax)
{
    // Compares all four bounds and, on a mismatch, prints the whole box, so a failure shows more
    // than the first wrong side.
    if (FiniteNear(r.xmin, xmin) && FiniteNear(r.ymin, ymin) && FiniteNear(r.xmax, xmax) && FiniteNear(r.ymax, ymax))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got x [" << r.xmin.value << ", " << r.xmax.value << "] y ["
                                         << r.ymin.value << ", " << r.ymax.value << "]";
}

TEST(s_regionTest, ConstructionOrdersPointsButNotBounds)
{
    EXPECT_TRUE(RegionIs(s_region::ConstructFromPoints(s_point(2.0, 5.0), s_point(1.0, 3.0)), 1.0, 3.0, 2.0, 5.0));
    EXPECT_TRUE(RegionIs(s_region::ConstructFromRanges({-1.0, 2.0}, {3.0, 4.0}), -1.0, 3.0, 2.0, 4.0));
    // Bounds are stored as given, even with xmin 3 above xmax 1. No x is both at least 3 and at
    // most 1, so such a box contains nothing, as the samples on and around both bounds confirm.
    const s_region reversed = s_region::ConstructFromBounds(3.0, 0.0, 1.0, 2.0);
    EXPECT_TRUE(FiniteNear(reversed.xmin, 3.0));
    EXPECT_TRUE(FiniteNear(reversed.xmax, 1.0));
    for (double x : {0.0, 1.0, 2.0, 3.0, 4.0})
        EXPECT_FALSE(reversed.Contains(s_point(x, 1.0))) << x;

    // A state of 0 marks a box that holds no point yet.
    const s_region empty = s_region::Construct();
    EXPECT_EQ(empty.state, 0);
    // The y axis points up: top left pairs xmin with ymax.
    EXPECT_TRUE(VectorNear(kUnitSquare.GetTopLeft(), 0.0, 1.0));
    EXPECT_TRUE(VectorNear(kUnitSquare.GetBottomRight(), 1.0, 0.0));
    EXPECT_TRUE(FiniteNear(kUnitSquare.GetXRange().last, 1.0));
    EXPECT_TRUE(FiniteNear(kUnitSquare.GetYRange().first, 0.0));
}

TEST(s_regionTest, ExtendToPointAndWidenDegenerate)
{
    s_region r;
    // The first point replaces the bounds of the empty box and sets the state to 1. Merging it
    // with bounds instead could drag in a place that was never added.
    r.ExtendToPoint({2.0, 3.0});
    EXPECT_EQ(r.state, 1);
    EXPECT_TRUE(RegionIs(r, 2.0, 3.0, 2.0, 3.0));
    r.ExtendToPoint({-1.0, 5.0});
    EXPECT_TRUE(RegionIs(r, -1.0, 3.0, 2.0, 5.0));
    // A point already inside changes nothing.
    r.ExtendToPoint({0.0, 4.0});
    EXPECT_TRUE(RegionIs(r, -1.0, 3.0, 2.0, 5.0));

    s_region line = s_region::ConstructFromBounds(1.0, 0.0, 1.0, 3.0);
    // The x range has no width, so xmax grows by 0.1 while xmin stays; the y range already has a
    // height of 3 and is kept.
    line.WidenDegenerate();
    EXPECT_TRUE(RegionIs(line, 1.0, 0.0, 1.1, 3.0));
}

TEST(s_regionTest, ContainsIncludesBoundsWithoutTolerance)
{
    EXPECT_TRUE(kUnitSquare.Contains(s_point(1.0, 1.0)));
    EXPECT_TRUE(kUnitSquare.Contains(s_point(0.0, 0.5)));
    // Even an overhang of 1e-15 counts as outside, unlike in Outcode, which forgives 1e-13.
    EXPECT_FALSE(kUnitSquare.Contains(s_point(-1e-15, 0.5)));
    EXPECT_FALSE(kUnitSquare.Contains(s_point(0.5, 1.0 + 1e-15)));
}

TEST(s_regionTest, OutcodeAllowsTinyOverhang)
{
    // The tolerance lies between 1e-13 and 1e-11, so rounding in a computed cut does not push a
    // point off the edge it was cut to.
    EXPECT_EQ(s_region::Outcode(-1e-13, 0.5, kUnitSquare), 0);
    EXPECT_EQ(s_region::Outcode(-1e-11, 0.5, kUnitSquare), 8);
    // The code is a sum of one bit per side crossed: left is 8, left and below together are 10, so
    // below is 2, and right and above share 5.
    EXPECT_EQ(s_region::Outcode(2.0, 2.0, kUnitSquare), 5);
    EXPECT_EQ(s_region::Outcode(-1.0, -1.0, kUnitSquare), 10);
}

TEST(s_regionTest, IntersectionTests)
{
    EXPECT_TRUE(kUnitSquare.IntersectsSegment(s_point(-1.0, 0.5), s_point(2.0, 0.5)));
    // Touching is enough: this segment starts on the left edge and leads away from the box.
    EXPECT_TRUE(kUnitSquare.IntersectsSegment(s_point(0.0, 0.5), s_point(-1.0, 0.5)));
    // These two differ in where they reach x = 0: the first at y = 0.97, inside the edge, the
    // second at y = 1.5, above the corner. Their bounding boxes both overlap the square, so that
    // test alone could not tell them apart.
    EXPECT_TRUE(kUnitSquare.IntersectsSegment(s_point(-1.0, 0.5), s_point(0.5, 1.2)));
    EXPECT_FALSE(kUnitSquare.IntersectsSegment(s_point(-1.0, 0.5), s_point(0.5, 2.0)));
    EXPECT_FALSE(kUnitSquare.IntersectsSegment(s_point(2.0, 2.0), s_point(3.0, 0.0)));

    const auto L = s_line::ConstructFromCoefficients;
    EXPECT_TRUE(kUnitSquare.IntersectsLine(L(1.0, 1.0, 0.0)));   // through a corner
    EXPECT_TRUE(kUnitSquare.IntersectsLine(L(1.0, 0.0, -0.5)));
    EXPECT_FALSE(kUnitSquare.IntersectsLine(L(1.0, 0.0, -2.0)));  // 1 unit beside

    // A shared edge counts as meeting, but a gap of 1e-11 does not; the tolerance is tighter than
    // that.
    EXPECT_TRUE(kUnitSquare.IntersectsRegion(s_region::ConstructFromBounds(1.0, 0.0, 2.0, 1.0)));
    EXPECT_FALSE(kUnitSquare.IntersectsRegion(s_region::ConstructFromBounds(1.0 + 1e-11, 0.0, 2.0, 1.0)));
    EXPECT_FALSE(kUnitSquare.IntersectsRegion(s_region::ConstructFromBounds(0.0, -2.0, 1.0, -1e-11)));
}

TEST(s_regionTest, IntersectsCircleTestsTheCurveNotTheDisc)
{
    struct Case {
        const char* name;
        s_circle circle;
        bool meets;
    };
    const auto C = s_circle::FromCenterRadius;
    const std::vector<Case> cases = {
        {"small circle inside", C(0.5, 0.5, 0.1), true},
        {"disc holds the region", C(0.5, 0.5, 5.0), false},
        {"far outside", C(10.0, 10.0, 1.0), false},
        {"outside, reaching across an edge", C(0.5, -0.5, 0.7), true},
        {"outside, corners on both sides", C(-0.5, 0.5, 1.0), true},
        {"outside, disc holds the region", C(-0.5, 0.5, 3.0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The curve meets the box when the radius lies between the distances to its nearest and
        // farthest points. For centre (0.5, -0.5) the nearest edge point is 0.5 away and the near
        // corners 0.707, so radius 0.7 crosses the edge without enclosing a corner. For centre
        // (-0.5, 0.5) the farthest corner is 1.58 away, so radius 3 passes right round the box.
        EXPECT_EQ(kUnitSquare.IntersectsCircle(c.circle), c.meets);
    }
}

TEST(s_regionTest, ClipToRegionCutsSegmentsAtTheEdges)
{
    struct Case {
        const char* name;
        s_point a, b;
        bool visible;
        s_point ca, cb;  // when visible
    };
    const std::vector<Case> cases = {
        {"horizontal through", {-1, 0.5}, {2, 0.5}, true, {0, 0.5}, {1, 0.5}},
        {"vertical through", {0.5, -1}, {0.5, 2}, true, {0.5, 0}, {0.5, 1}},
        {"diagonal through", {-1, -1}, {2, 2}, true, {0, 0}, {1, 1}},
        {"inside", {0.2, 0.3}, {0.7, 0.9}, true, {0.2, 0.3}, {0.7, 0.9}},
        {"wholly left", {-3, 0.5}, {-1, 0.7}, false, {}, {}},
        {"beside a corner", {-1, 0.5}, {0.5, 2}, false, {}, {}},
        {"one end inside", {0.5, 0.5}, {0.5, 3}, true, {0.5, 0.5}, {0.5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the opposite of the expected answer makes the test fail if ClipToRegion
        // leaves the flag unwritten.
        bool visible = !c.visible;
        const s_segment s = s_segment::ConstructFromPoints(c.a, c.b).ClipToRegion(kUnitSquare, visible);
        EXPECT_EQ(visible, c.visible);
        if (c.visible) {
            // The cut segment keeps its direction: start comes from a and end from b. For "one end
            // inside" only the end moves, from y = 3 to y = 1.
            EXPECT_TRUE(VectorNear(s.start, c.ca.x.value, c.ca.y.value));
            EXPECT_TRUE(VectorNear(s.end, c.cb.x.value, c.cb.y.value));
        }
    }
}

TEST(s_regionTest, ClipLineGivesTheVisiblePartOfAnInfiniteLine)
{
    bool visible = false;
    // The ends follow the direction (b, -a) of the line's coefficients: the normal (0, 1) gives a
    // segment running towards positive x.
    const s_segment s = kUnitSquare.ClipLine(s_line::ConstructFromCoefficients(0.0, 1.0, -0.5), visible);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(VectorNear(s.start, 0.0, 0.5));
    EXPECT_TRUE(VectorNear(s.end, 1.0, 0.5));

    // On y = 2x - 0.5 the edges y = 1 and y = 0 are met at x = 0.75 and x = 0.25. The direction
    // (-1, -2) points down, so the upper end comes first.
    const s_segment steep = kUnitSquare.ClipLine(s_line::ConstructFromCoefficients(2.0, -1.0, -0.5), visible);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(VectorNear(steep.start, 0.75, 1.0));
    EXPECT_TRUE(VectorNear(steep.end, 0.25, 0.0));

    kUnitSquare.ClipLine(s_line::ConstructFromCoefficients(0.0, 1.0, -3.0), visible);
    EXPECT_FALSE(visible);
    // The previous call left the flag false, so it is set to true to prove that a line with a null
    // normal clears it.
    visible = true;
    kUnitSquare.ClipLine(s_line::ConstructFromCoefficients(0.0, 0.0, 1.0), visible);
    EXPECT_FALSE(visible);
}

// The drawing layer turns clipped ends into pixels: a visible result must
// never carry a NaN or an overflowed coordinate.
TEST(s_regionTest, ClippingHugeOrNonFiniteCoordinatesStaysFinite)
{
    // Twice this value exceeds the largest double, so computing b - a directly for ends at -huge
    // and huge gives infinity.
    const double huge = 1e308;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        s_point a, b;
        bool visible;
        s_point ca, cb;  // when visible
    };
    // The last two rows hold an SCReal kind, not an IEEE value: their stored doubles are finite
    // and fall within the square, so clipping has to check the kind as well as the number. NaN
    // needs its own check too, because ordered comparisons with it are false.
    const std::vector<Case> cases = {
        {"horizontal, x difference overflows", {-huge, 0.5}, {huge, 0.5}, true, {0, 0.5}, {1, 0.5}},
        {"steep, y difference overflows", {0.25, -huge}, {0.75, huge}, true, {0.5, 0}, {0.5, 1}},
        {"huge but beside", {-huge, 2.0}, {huge, 3.0}, false, {}, {}},
        {"NaN end", {nan, 0.5}, {0.5, 0.5}, false, {}, {}},
        {"IEEE infinity end", {0.5, 0.5}, {std::numeric_limits<double>::infinity(), 0.5}, false, {}, {}},
        {"infinite kind end", {0.5, 0.5}, {Inf(), 0.5}, false, {}, {}},
        {"indeterminate end", {Ind(), 0.5}, {0.5, 0.5}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool visible = !c.visible;
        const s_segment s = s_segment(c.a, c.b).ClipToRegion(kUnitSquare, visible);
        EXPECT_EQ(visible, c.visible);
        if (c.visible) {
            // The wider tolerance of 1e-9 leaves room for the rounding that such large
            // intermediate values bring.
            EXPECT_TRUE(VectorNear(s.start, c.ca.x.value, c.ca.y.value, 1e-9));
            EXPECT_TRUE(VectorNear(s.end, c.cb.x.value, c.cb.y.value, 1e-9));
        }
    }
    // Where precision is lost the segment may be dropped, but what is kept
    // lies in the region.
    const std::vector<s_segment> hostile = {
        {{-huge, -huge}, {huge, huge}},
        {{-1.7e308, 1.7e308}, {1.7e308, -1.7e308}},
        {{0.5, -huge}, {0.5 + 1e-300, huge}},
        {{-huge, 0.5}, {0.5, 0.5 + 1e-300}},
        {{-1e300, 1e-300}, {1e300, -1e-300}},
    };
    for (const s_segment& h : hostile) {
        bool visible = false;
        const s_segment s = h.ClipToRegion(kUnitSquare, visible);
        // Dropping the segment is an accepted outcome here, so there is nothing further to check.
        if (!visible)
            continue;
        for (const s_point& p : {s.start, s.end}) {
            // Finiteness is tested separately because a NaN can pass bound comparisons; Outcode
            // then allows the cut end its usual tiny overhang.
            EXPECT_TRUE(std::isfinite(p.x.value) && std::isfinite(p.y.value));
            EXPECT_EQ(s_region::Outcode(p.x, p.y, kUnitSquare), 0) << p.x.value << ", " << p.y.value;
        }
    }
}

}  // namespace
