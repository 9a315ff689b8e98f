/*
 * Checks the polygon and pixel geometry functions in two ways: worked examples with fixed results,
 * and random shapes compared with slow, simple reference answers. The helpers supply those answers
 * by testing single pixels, measuring distances to boxes, or sampling segments and arcs densely.
 * Sampling cannot settle near misses, so those tests assert only where a slightly shrunk box is
 * met or a slightly grown one is missed, and count the decided cases so that they cannot pass by
 * deciding too few. Rows grow downwards while angles run counter-clockwise as seen on screen, so y
 * is negated wherever angles are used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "toolkit/PixelGeometry.h"
#include "toolkit/wxRealPolygon.h"
#include "ToolkitTestSupport.h"

namespace {

wxRealPolygon Polygon(std::initializer_list<wxRealPoint> points)
{
    wxRealPolygon polygon;
    for (const wxRealPoint& p : points)
        polygon.AddPoint(p);
    return polygon;
}

// The right and bottom edges are excluded: x 3 with width 2 holds columns 3 and 4, and a zero
// width holds none.
bool PixelIn(const wxRect& r, int x, int y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

// Sizes start at 1, so the rectangle is never empty; callers rely on its first row and column
// being inside.
wxRect RandomRect(std::mt19937& random, int maxSize = 12)
{
    std::uniform_int_distribution<int> pos(-15, 15);
    std::uniform_int_distribution<int> size(1, maxSize);
    return wxRect(pos(random), pos(random), size(random), size(random));
}

// Distance from (x, y) to the closed box [x0, x1] x [y0, y1], and to its farthest corner.
double NearestDistance(double x, double y, double x0, double y0, double x1, double y1)
{
    // At most one outer term is positive, and inside the range the zero wins. For the range 0 to
    // 10, x = 13 gives max(-13, 0, 3) = 3.
    const double dx = std::max({x0 - x, 0.0, x - x1});
    const double dy = std::max({y0 - y, 0.0, y - y1});
    return std::hypot(dx, dy);
}

double FarthestDistance(double x, double y, double x0, double y0, double x1, double y1)
{
    // The farther side is chosen for each axis separately, which together gives the farthest
    // corner.
    return std::hypot(std::max(std::abs(x - x0), std::abs(x - x1)), std::max(std::abs(y - y0), std::abs(y - y1)));
}

// Points along the segment or arc, sampled densely, meet the box grown by `grow`.
template <typename Point>
bool SamplesMeet(const std::vector<Point>& samples, const wxRect& r, double grow)
{
    // The box runs through the first and last pixel, hence the - 1. A negative grow shrinks it,
    // and a one-pixel side then leaves nothing to meet, so such a case can only be decided as a
    // miss.
    for (const Point& p : samples)
        if (p.x >= r.x - grow && p.x <= r.x + r.width - 1 + grow && p.y >= r.y - grow &&
            p.y <= r.y + r.height - 1 + grow)
            return true;
    return false;
}

std::vector<wxRealPoint> SegmentSamples(const wxPoint& p, const wxPoint& q)
{
    std::vector<wxRealPoint> samples;
    // The tests keep both ends within 25 of the origin on each axis, so a segment is at most about
    // 71 long and neighbouring samples lie less than 0.02 apart.
    const int steps = 4000;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        samples.emplace_back(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y));
    }
    return samples;
}

// The arc around m from p1 counter-clockwise (y up) to p2, at p1's radius.
std::vector<wxRealPoint> ArcSamples(const wxPoint& p1, const wxPoint& p2, const wxPoint& m, double radius)
{
    // The y difference is taken as centre minus point, because rows grow downwards and the angle
    // must grow counter-clockwise.
    const double a1 = std::atan2(m.y - p1.y, p1.x - m.x);
    double a2 = std::atan2(m.y - p2.y, p2.x - m.x);
    // atan2 gives angles from -pi to pi, so an end that is numerically smaller gets a full turn
    // added. From pi/2 to -pi/2 the end becomes 3pi/2. Equal ends give a sweep of zero, not a
    // whole circle.
    while (a2 < a1)
        a2 += 2 * M_PI;
    std::vector<wxRealPoint> samples;
    const int steps = 20000;
    for (int i = 0; i <= steps; ++i) {
        const double a = a1 + (a2 - a1) * i / steps;
        samples.emplace_back(m.x + radius * std::cos(a), m.y - radius * std::sin(a));
    }
    return samples;
}

// Fractions are dropped, which loses nothing for the whole-number vertices in the failure
// messages.
std::string Describe(const std::vector<wxRealPoint>& v)
{
    std::string text;
    for (const wxRealPoint& p : v)
        text += "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
    return text;
}

// Whether (x, y) lies within 1e-6 of an edge, where the two tests may rightly differ.
bool OnAnEdge(const std::vector<wxRealPoint>& v, double x, double y)
{
    // j trails i by one and starts at the last vertex, so the closing edge is covered even if the
    // first point is not repeated.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const double dx = v[i].x - v[j].x, dy = v[i].y - v[j].y;
        const double length2 = dx * dx + dy * dy;
        // Projects the point onto the edge and clamps to its ends. Two equal vertices have length
        // zero; t = 0 then avoids the division and measures to the vertex itself.
        const double t = length2 == 0 ? 0 : std::clamp(((x - v[j].x) * dx + (y - v[j].y) * dy) / length2, 0.0, 1.0);
        if (std::hypot(v[j].x + t * dx - x, v[j].y + t * dy - y) < 1e-6)
            return true;
    }
    return false;
}

// Even-odd ray casting, written independently of the polygon's own test.
bool EvenOdd(const std::vector<wxRealPoint>& v, double x, double y)
{
    bool inside = false;
    // An edge counts only if exactly one end lies above y. This skips horizontal edges, so the
    // division by the y difference never meets zero, and where an outline passes through a vertex
    // from one side to the other it counts once. Each crossing to the right of x flips the answer.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++)
        if ((v[i].y > y) != (v[j].y > y) && x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    return inside;
}

}  // namespace

TEST(RealPolygonTest, AClosedSquareContainsItsInsideOnly)
{
    wxRealPolygon square = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_TRUE(square.IsClosed());
    EXPECT_TRUE(square.Contains(5, 5));
    EXPECT_FALSE(square.Contains(15, 5));
    EXPECT_EQ(square.GetBoundingBox(), wxRect2DDouble(0, 0, 10, 10));
    wxRealPolygon open = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_FALSE(open.IsClosed());
    open.Close();
    ASSERT_EQ(open.GetCount(), 5u);
    EXPECT_EQ(open.GetPoint(4), wxRealPoint(0, 0));
    // Closing appends a copy of the first point, and closing again must not append another.
    open.Close();
    EXPECT_EQ(open.GetCount(), 5u);
}

TEST(RealPolygonTest, TwoPointsContainNothingAndOnePointHasAnEmptyBox)
{
    wxRealPolygon two = Polygon({{3, 3}, {3, 3}});
    // The first and last points are equal here, yet two points do not make a closed polygon.
    EXPECT_FALSE(two.IsClosed());
    EXPECT_FALSE(two.Contains(3, 3));
    wxRealPolygon pair = Polygon({{1, 2}, {4, 8}});
    EXPECT_EQ(pair.GetBoundingBox(), wxRect2DDouble(1, 2, 3, 6));
    // One point gives the zero box at the origin, not an empty box at (5, 6).
    EXPECT_EQ(Polygon({{5, 6}}).GetBoundingBox(), wxRect2DDouble(0, 0, 0, 0));
    EXPECT_FALSE(Polygon({}).Contains(0, 0));
}

TEST(RealPolygonTest, ContainmentAgreesWithEvenOddRayCastingPerPixel)
{
    std::mt19937 random(PrintedSeed(110, "RealPolygonTest.ContainmentAgreesWithEvenOddRayCastingPerPixel"));
    std::uniform_int_distribution<int> coordinate(-20, 20);
    std::uniform_int_distribution<int> corners(3, 8);
    for (int round = 0; round < 200; ++round) {
        std::vector<wxRealPoint> vertices;
        wxRealPolygon polygon;
        for (int i = corners(random); i > 0; --i) {
            // The vertices keep the corners without the closing point, since both reference
            // helpers add that edge themselves. Random corners may cross or repeat, so the
            // comparison also covers self-intersecting outlines.
            vertices.emplace_back(coordinate(random), coordinate(random));
            polygon.AddPoint(vertices.back());
        }
        polygon.Close();
        const wxRect2DDouble box = polygon.GetBoundingBox();
        double minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
        for (const wxRealPoint& v : vertices) {
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        }
        // Exact comparison works because all coordinates are small whole numbers.
        ASSERT_EQ(box, wxRect2DDouble(minX, minY, maxX - minX, maxY - minY));
        // One probe per pixel, off the lattice lines; probes on an edge are left out.
        for (int px = -22; px <= 22; ++px)
            for (int py = -22; py <= 22; ++py) {
                const double x = px + 0.37;
                const double y = py + 0.61;
                if (OnAnEdge(vertices, x, y))
                    continue;
                ASSERT_EQ(polygon.Contains(x, y), EvenOdd(vertices, x, y))
                    << "round " << round << " at " << x << ", " << y << " polygon " << Describe(vertices);
            }
    }
}

TEST(PixelGeometryTest, RectangleExamplesGiveTheirResults)
{
    // An even size has no middle pixel and takes the lower one: pixels 0 to 9 give 4, while 0 to
    // 10 give 5.
    EXPECT_EQ(RectCentre(wxRect(0, 0, 10, 10)), wxPoint(4, 4));
    EXPECT_EQ(RectCentre(wxRect(0, 0, 11, 11)), wxPoint(5, 5));
    wxRect box(0, 0, 0, 0);
    // An empty box is replaced, not joined; otherwise the result would stretch back to (0, 0).
    BoundingBoxAddRect(box, wxRect(3, 4, 2, 2));
    EXPECT_EQ(box, wxRect(3, 4, 2, 2));
    // A rectangle with zero width adds nothing, even though its height is 7.
    BoundingBoxAddRect(box, wxRect(50, 50, 0, 7));
    EXPECT_EQ(box, wxRect(3, 4, 2, 2));
    // The radius would become 5 - 10 = -5, so the result is an empty square at the centre.
    EXPECT_EQ(InflatedCircleSquare(7, 8, 5, -10), wxRect(7, 8, 0, 0));
    // The radius 5 + 2 = 7 puts the corner at (7 - 7, 8 - 7) and makes the side 14.
    EXPECT_EQ(InflatedCircleSquare(7, 8, 5, 2), wxRect(0, 1, 14, 14));
    const wxRect shrunk = InflatedRectFromPoints(wxPoint(0, 0), wxPoint(9, 3), -3);
    EXPECT_EQ(shrunk.width, 6);
    EXPECT_EQ(shrunk.height, 0);
    // The points may come in either order, and both count as pixels: columns 0 to 9 are 10 wide,
    // plus one on each side makes 12.
    EXPECT_EQ(InflatedRectFromPoints(wxPoint(9, 3), wxPoint(0, 0), 1), wxRect(-1, -1, 12, 6));
    EXPECT_EQ(RectDiagonal(wxRect(0, 0, 3, 4)), 5);
    // Position and size are scaled and truncated separately: 4.5 to 4, 2.5 to 2, 15 exactly and
    // 3.5 to 3.
    EXPECT_EQ(RectScale(wxRect(3, 5, 10, 7), 1.5, 0.5), wxRect(4, 2, 15, 3));
    // The left edge is (10 - 5) / 2 = 2.5, cut to 2, and the top is (10 - 20) / 2 = -5.
    EXPECT_EQ(RectScaleAboutCentre(wxRect(0, 0, 10, 10), 0.5, 2), wxRect(2, -5, 5, 20));
}

TEST(PixelGeometryTest, RealRectanglesFollowTheirTable)
{
    EXPECT_EQ(Rect2DFromCorners(wxRealPoint(5, 1), wxRealPoint(2, 4)), wxRect2DDouble(2, 1, 3, 3));
    EXPECT_EQ(RealRectUnion(wxRect2DDouble(0, 0, 2, 2), wxRect2DDouble(5, -1, 1, 1)), wxRect2DDouble(0, -1, 6, 3));
    EXPECT_TRUE(RealRectContains(wxRect2DDouble(0, 0, 2, 2), 0, 1.99));
    // The right edge is outside, as with pixel rectangles, although 1.99 still counts as inside.
    EXPECT_FALSE(RealRectContains(wxRect2DDouble(0, 0, 2, 2), 2, 1));
    wxRect2DDouble r(0, 0, 2, 2);
    RealRectExtendToPoint(r, -1, 5);
    EXPECT_EQ(r, wxRect2DDouble(-1, 0, 3, 5));
    // The centre is cut to whole numbers: (1.5, 2.5) gives (1, 2).
    EXPECT_EQ(RealRectCentre(wxRect2DDouble(0, 0, 3, 5)), wxRealPoint(1, 2));
    RealRectScaleAboutCentre(r, 2);
    // Scaling uses the exact centre instead: (0.5, 2.5) with the doubled size 6 by 10 starts at
    // (-2.5, -2.5).
    EXPECT_EQ(r, wxRect2DDouble(-2.5, -2.5, 6, 10));
    // The second rectangle reaches x = 14, past the cell border at 10, and still matches, because
    // its origin at x = 9 is in the same cell. An origin at x = 11 is not.
    EXPECT_TRUE(RealRectSameCells(wxRect2DDouble(1, 1, 5, 5), wxRect2DDouble(9, 1, 5, 9), 10));
    EXPECT_FALSE(RealRectSameCells(wxRect2DDouble(1, 1, 5, 5), wxRect2DDouble(11, 1, 5, 5), 10));
}

TEST(PixelGeometryTest, RectangleOperationsAgreeWithPixelSets)
{
    std::mt19937 random(PrintedSeed(111, "PixelGeometryTest.RectangleOperationsAgreeWithPixelSets"));
    std::uniform_int_distribution<int> pos(-20, 20);
    std::uniform_int_distribution<int> radius(1, 8);
    for (int round = 0; round < 500; ++round) {
        const wxRect a = RandomRect(random);
        const wxRect b = RandomRect(random);
        // Containment: every pixel of b in a.
        bool all = true;
        for (int x = b.x; x < b.x + b.width; ++x)
            for (int y = b.y; y < b.y + b.height; ++y)
                all = all && PixelIn(a, x, y);
        ASSERT_EQ(RectContainsRect(a, b), all) << round;
        // The box of both pixel sets.
        wxRect box = a;
        BoundingBoxAddRect(box, b);
        // GetRight and GetBottom name the last pixel inside, so the size needs the + 1.
        ASSERT_EQ(box, wxRect(std::min(a.x, b.x), std::min(a.y, b.y),
                              std::max(a.GetRight(), b.GetRight()) - std::min(a.x, b.x) + 1,
                              std::max(a.GetBottom(), b.GetBottom()) - std::min(a.y, b.y) + 1));
        // A pixel of a within distance r of the point, among the pixels of the
        // square (px - r, py - r, 2r, 2r) around it.
        const int px = pos(random), py = pos(random), r = radius(random);
        // The square leaves out column px + r and row py + r. With px = 0 and r = 3 it spans
        // columns -3 to 2, so a pixel three to the right does not count although its distance is
        // exactly r.
        const wxRect square(px - r, py - r, 2 * r, 2 * r);
        bool near = false;
        for (int x = a.x; x < a.x + a.width; ++x)
            for (int y = a.y; y < a.y + a.height; ++y)
                near = near || (PixelIn(square, x, y) && std::hypot(x - px, y - py) <= r);
        ASSERT_EQ(RectNearPoint(a, px, py, r), near)
            << round << ": " << a.x << "," << a.y << " " << a.width << "x" << a.height << " near " << px << "," << py << " r " << r;
        // The row a.y is inside a, so only the column decides the answer; the next check does the
        // same with a.x for rows.
        ASSERT_EQ(RectColumnContains(a, px), PixelIn(a, px, a.y));
        ASSERT_EQ(RectRowContains(a, py), PixelIn(a, a.x, py));
    }
}

TEST(PixelGeometryTest, SegmentAndCircleHitsAgreeWithBruteForce)
{
    std::mt19937 random(PrintedSeed(112, "PixelGeometryTest.SegmentAndCircleHitsAgreeWithBruteForce"));
    std::uniform_int_distribution<int> pos(-25, 25);
    std::uniform_int_distribution<int> radius(1, 20);
    int decided = 0;
    for (int round = 0; round < 1000; ++round) {
        const wxRect rect = RandomRect(random);
        const wxPoint p(pos(random), pos(random)), q(pos(random), pos(random));
        // Dense samples decide where the answer does not hang on a sliver.
        const auto samples = SegmentSamples(p, q);
        const bool hit = RectIntersectsSegment(rect, p, q);
        // Meeting the shrunk box proves a hit and missing the grown one proves a miss. Anything
        // between depends on the sampling and is not asserted.
        if (SamplesMeet(samples, rect, -0.01)) {
            ASSERT_TRUE(hit) << round;
            ++decided;
        } else if (!SamplesMeet(samples, rect, 0.01)) {
            ASSERT_FALSE(hit) << round;
            ++decided;
        }
        // The circle curve meets the box exactly when its radius lies between
        // the nearest and the farthest distance of the box.
        const int cx = pos(random), cy = pos(random), r = radius(random);
        // The box ends at the last pixel's coordinate, matching the box used by SamplesMeet.
        const double x1 = rect.x + rect.width - 1, y1 = rect.y + rect.height - 1;
        const double nearest = NearestDistance(cx, cy, rect.x, rect.y, x1, y1);
        const double farthest = FarthestDistance(cx, cy, rect.x, rect.y, x1, y1);
        // A circle that encloses the whole box is no hit, because its curve passes outside the
        // farthest corner.
        ASSERT_EQ(RectIntersectsCircle(rect, cx, cy, r), nearest <= r && r <= farthest) << round;
    }
    // At least 951 of the 1000 rounds must be decided, or the agreement above would prove little.
    EXPECT_GT(decided, 950);
}

TEST(PixelGeometryTest, ArcExamplesGiveTheirBoxesAndHits)
{
    const wxPoint m(0, 0);
    // Counter-clockwise on screen from the right to the top: columns 0 to 10 and rows -10 to 0,
    // both ends included, hence 11 by 11.
    EXPECT_EQ(ArcBoundingBox(wxPoint(10, 0), wxPoint(0, -10), m), wxRect(0, -10, 11, 11));
    EXPECT_EQ(ArcBoundingBox(wxPoint(10, 0), wxPoint(-10, 0), m), wxRect(-10, -10, 21, 11));
    // An end at the centre has no angle, and the box then just spans the two given points.
    EXPECT_EQ(ArcBoundingBox(wxPoint(10, 0), wxPoint(0, 0), m), wxRect(0, 0, 11, 1));
    // Two pixels on every side turn 11 by 11 into 15 by 15.
    EXPECT_EQ(InflatedArcBoundingBox(wxPoint(10, 0), wxPoint(0, -10), m, 2), wxRect(-2, -12, 15, 15));
    // The quarter's middle lies near (7, -7); the missing part near (-7, 7).
    EXPECT_TRUE(ArcIntersectsRect(wxRect(6, -8, 3, 3), wxPoint(10, 0), wxPoint(0, -10), m));
    EXPECT_FALSE(ArcIntersectsRect(wxRect(-8, 6, 3, 3), wxPoint(10, 0), wxPoint(0, -10), m));
    double angle = 0;
    // The centre itself has no direction, so the function reports failure.
    EXPECT_FALSE(PointAngle(m, m, angle));
    EXPECT_TRUE(PointAngle(wxPoint(-10, 0), m, angle));
    EXPECT_DOUBLE_EQ(angle, M_PI);
    EXPECT_DOUBLE_EQ(NormaliseAngle(-M_PI / 2), 1.5 * M_PI);
    EXPECT_TRUE(AngleInSweep(0.1, 6.0, 0.5));
    int xa = 0, xb = 0;
    // At y = 3 a circle of radius 5 is crossed at x = 4 and -4, since 25 - 9 = 16; the larger x
    // comes first.
    EXPECT_TRUE(HorizontalLineCircle(m, 5, 3, xa, xb));
    EXPECT_EQ(xa, 4);
    EXPECT_EQ(xb, -4);
    // The column at 6 lies beyond the radius 5, so there is no crossing.
    EXPECT_FALSE(VerticalLineCircle(m, 5, 6, xa, xb));
}

TEST(PixelGeometryTest, ArcBoxesAndHitsAgreeWithDenseSamples)
{
    std::mt19937 random(PrintedSeed(113, "PixelGeometryTest.ArcBoxesAndHitsAgreeWithDenseSamples"));
    // Lattice points at distance 25 (and 5) from the centre: the arc's ends
    // lie exactly on its circle.
    const int lattice[][2] = {{25, 0}, {24, 7}, {20, 15}, {15, 20}, {7, 24}, {0, 25}};
    std::vector<wxPoint> onCircle;
    // The signs spread the six points over all four quadrants. Points with a zero coordinate
    // appear twice, which only makes them likelier picks.
    for (const auto& l : lattice)
        for (int sx : {1, -1})
            for (int sy : {1, -1})
                onCircle.emplace_back(sx * l[0], sy * l[1]);
    std::uniform_int_distribution<std::size_t> pick(0, onCircle.size() - 1);
    std::uniform_int_distribution<int> centre(-10, 10);
    int decided = 0;
    for (int round = 0; round < 400; ++round) {
        const wxPoint m(centre(random), centre(random));
        const wxPoint p1 = m + onCircle[pick(random)];
        const wxPoint p2 = m + onCircle[pick(random)];
        // ArcSamples gives equal ends no sweep, so it is no reference for that case.
        if (p1 == p2)
            continue;
        const auto samples = ArcSamples(p1, p2, m, 25.0);
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (const wxRealPoint& s : samples) {
            // The samples lie under 0.01 pixels apart, so the rounded extremes are those of the
            // arc itself.
            minX = std::min(minX, std::round(s.x)), maxX = std::max(maxX, std::round(s.x));
            minY = std::min(minY, std::round(s.y)), maxY = std::max(maxY, std::round(s.y));
        }
        const wxRect expected(int(minX), int(minY), int(maxX - minX) + 1, int(maxY - minY) + 1);
        ASSERT_EQ(ArcBoundingBox(p1, p2, m), expected) << "round " << round;
        for (int probe = 0; probe < 20; ++probe) {
            // Offsets reach 30 from the centre, beyond the radius of 25, so some probes lie
            // outside the circle.
            const wxRect rect(m.x + centre(random) * 3, m.y + centre(random) * 3, 1 + probe % 7, 1 + probe % 5);
            const bool hit = ArcIntersectsRect(rect, p1, p2, m);
            // The margin is a whole pixel here, which leaves room for rounding to pixels. Probes
            // under three pixels wide or high shrink to nothing and can only be decided as misses.
            if (SamplesMeet(samples, rect, -1.0)) {
                ASSERT_TRUE(hit) << "round " << round << " probe " << probe;
                ++decided;
            } else if (!SamplesMeet(samples, rect, 1.0)) {
                ASSERT_FALSE(hit) << "round " << round << " probe " << probe;
                ++decided;
            }
        }
    }
    EXPECT_GT(decided, 3000);
}

// The extent an arc adds to a drawing's box: its ends, widened only in the
// axis directions it passes strictly between them.
TEST(PixelGeometryTest, ArcExtentCornersWidenOnlyWherePassed)
{
    struct Case {
        wxPoint p1, p2;
        // As the cases show, low pairs the smallest x with the largest y and high the reverse, so
        // on screen they are the bottom left and top right corners.
        wxPoint low, high;
    };
    const wxPoint m(0, 0);
    const Case cases[] = {
        {{10, 0}, {0, -10}, {0, 0}, {10, -10}},      // quarter from the right to the top
        {{0, -10}, {0, 10}, {-10, 10}, {0, -10}},    // half through the left
        {{10, 0}, {10, 1}, {-10, 10}, {10, -10}},    // almost full: all four directions
        {{10, 0}, {10, 0}, {-10, 10}, {10, -10}},    // equal ends: drawn as the whole circle
        {{0, 10}, {10, 0}, {0, 10}, {10, 0}},        // bottom to right: no direction strictly between
    };
    for (const Case& c : cases) {
        const auto [low, high] = ArcExtentCorners(c.p1, c.p2, m);
        EXPECT_EQ(low, c.low) << c.p1.x << "," << c.p1.y << " -> " << c.p2.x << "," << c.p2.y;
        EXPECT_EQ(high, c.high) << c.p1.x << "," << c.p1.y << " -> " << c.p2.x << "," << c.p2.y;
    }
}

namespace {

// Infinities saturate like any huge value, and NaN becomes 0. Converting such doubles straight to
// int would be undefined behaviour in C++.
TEST(PixelGeometryTest, RoundToPixelRoundsHalvesAwayAndSaturates)
{
    const struct {
        double v;
        int pixel;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {0.49, 0}, {-0.5, -1}, {1e300, kPixelLimit}, {-1e300, -kPixelLimit},
                 {HUGE_VAL, kPixelLimit}, {-HUGE_VAL, -kPixelLimit}, {std::nan(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundToPixel(c.v), c.pixel) << c.v;
}

TEST(PixelGeometryTest, DiskAndEllipticalArcExamples)
{
    struct DiskCase {
        wxRect rect;
        bool meets;
    };
    const DiskCase disks[] = {
        {wxRect(-20, -20, 40, 40), true},  // holds the disk
        {wxRect(7, 7, 3, 3), true},        // the nearest corner 9.9 away
        {wxRect(8, 8, 3, 3), false},       // 11.3 away
        {wxRect(-2, 20, 4, 4), false},     // beyond the bounding square
        {wxRect(-2, 5, 4, 4), true},       // the centre's column
    };
    for (const DiskCase& c : disks)
        EXPECT_EQ(DiskMeetsRect(c.rect, 0, 0, 10), c.meets) << c.rect.x << "," << c.rect.y;
    const wxRect box(0, 0, 200, 100);
    EXPECT_EQ(EllipticalArcBounds(wxPoint(200, 50), wxPoint(100, 0), box), wxRect(100, 0, 101, 51));
    EXPECT_EQ(EllipticalArcBounds(wxPoint(200, 50), wxPoint(0, 50), box), wxRect(0, 0, 201, 51));
    // An ellipse without height has empty bounds, and further down it meets not even a query that
    // covers the whole box.
    EXPECT_EQ(EllipticalArcBounds(wxPoint(200, 50), wxPoint(0, 50), wxRect(0, 0, 200, 0)), wxRect(0, 0, 0, 0));
    // The middle of this quarter, at 45 degrees, lies near (170.7, 14.6), inside the query; the
    // next query sits at the opposite point near (29.3, 85.4), which the arc does not reach.
    EXPECT_TRUE(EllipticalArcMeetsRect(wxPoint(200, 50), wxPoint(100, 0), box, wxRect(170, 14, 3, 3)));
    EXPECT_FALSE(EllipticalArcMeetsRect(wxPoint(200, 50), wxPoint(100, 0), box, wxRect(28, 84, 3, 3)));
    EXPECT_FALSE(EllipticalArcMeetsRect(wxPoint(200, 50), wxPoint(100, 0), wxRect(0, 0, 200, 0), wxRect(0, 0, 300, 300)));
}

// Elliptical arcs against dense samples of the true arc: the bounds hold
// every sample (within the mapping's rounding), a query on the arc meets
// it and one well away does not.
TEST(PixelGeometryTest, EllipticalArcBoundsAndHitsAgreeWithDenseSamples)
{
    std::mt19937 random(PrintedSeed(2026, "PixelGeometryTest.EllipticalArcBoundsAndHitsAgreeWithDenseSamples"));
    std::uniform_int_distribution<int> pos(-20, 20), size(30, 120);
    std::uniform_real_distribution<double> angle(0, 360), ratio(0.5, 2);
    for (int trial = 0; trial < 200; ++trial) {
        const int w = size(random);
        const int h = std::max(4, static_cast<int>(w / ratio(random)));
        const wxRect box(pos(random), pos(random), w, h);
        // The sweep is 20 to 320 degrees, which keeps away from equal ends and whole circles. b
        // may pass 360, which the cosine and sine in at accept.
        const double a = angle(random), b = a + 20 + 300 * std::uniform_real_distribution<double>(0, 1)(random);
        const double mx = box.x + w / 2.0, my = box.y + h / 2.0;
        const auto at = [&](double degrees) {
            const double t = degrees * M_PI / 180;
            return wxRealPoint(mx + w / 2.0 * std::cos(t), my - h / 2.0 * std::sin(t));
        };
        const auto pixel = [](const wxRealPoint& p) { return wxPoint(RoundToPixel(p.x), RoundToPixel(p.y)); };
        const wxPoint p1 = pixel(at(a)), p2 = pixel(at(b));
        // The mapped radius is truncated: a pixel in the mapped circle is
        // h / w pixels of the ellipse.
        const int slack = 2 + h / w;
        // With whole-number division a wide ellipse gets a slack of 2, and one twice as high as it
        // is wide gets 4.
        const wxRect bounds = InflatedRect(EllipticalArcBounds(p1, p2, box), slack);
        std::vector<wxRealPoint> samples;
        // Half an axis is at most 120 pixels, so quarter-degree steps leave samples little more
        // than half a pixel apart.
        for (double d = a; d <= b; d += 0.25)
            samples.push_back(at(d));
        for (const wxRealPoint& s : samples) {
            const wxPoint q = pixel(s);
            ASSERT_TRUE(bounds.Contains(q)) << trial << ": " << q.x << "," << q.y;
            // The query is a pixel of the true arc grown by the slack, so the mapped arc must
            // touch it despite rounding.
            ASSERT_TRUE(EllipticalArcMeetsRect(p1, p2, box, InflatedRect(wxRect(q.x, q.y, 1, 1), slack)))
                << trial << ": " << q.x << "," << q.y;
        }
        for (int k = 0; k < 50; ++k) {
            // Probes cover the box and ten pixels around it, so misses inside and outside the
            // ellipse are both tried.
            const wxPoint q(box.x - 10 + std::uniform_int_distribution<int>(0, w + 20)(random),
                            box.y - 10 + std::uniform_int_distribution<int>(0, h + 20)(random));
            double nearest = 1e9;
            for (const wxRealPoint& s : samples)
                nearest = std::min(nearest, std::hypot(q.x - s.x, q.y - s.y));
            // Only clear misses are checked: with a slack of 2 the probe must be more than 5
            // pixels from every sample. Nearer probes may go either way.
            if (nearest > 2 * slack + 1)
                EXPECT_FALSE(EllipticalArcMeetsRect(p1, p2, box, wxRect(q.x, q.y, 1, 1))) << trial << ": " << q.x << "," << q.y;
        }
    }
}

}  // namespace
