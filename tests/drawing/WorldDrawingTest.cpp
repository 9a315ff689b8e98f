// Drawing in real device coordinates: culling and clipping against the
// cull region, rounding, arcs, arrows and curves, and input that is far,
// infinite or not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DrawingTestSupport.h"
#include "toolkit/PixelGeometry.h"

namespace {

// Gives each test a fresh canvas with a black pen and a transparent brush, so circles and ellipses
// come out as outlines unless a test changes the brush. The expected numbers below rest on a cull
// region of x -50 to 849 and y -50 to 649, both ends included: a picture of 800 by 600 widened by
// 50 pixels on each side.
class WorldDrawingTest : public testing::Test {
protected:
    WorldDrawingTest()
    {
        dc().SetPen(*wxBLACK_PEN);
        dc().SetBrush(*wxTRANSPARENT_BRUSH);
    }
    ktDC& dc() { return canvas.DC(); }
    DrawingCanvas canvas;
};

// Conversion must give a usable pixel for any input: a tie goes to the larger magnitude (2.5 to 3,
// -0.5 to -1), a value out of range stops at the pixel limit with its sign kept, and an undefined
// value becomes 0. Each value goes through both axes, as they could be converted separately.
TEST(ToDevicePointTest, RoundsHalvesAwayFromZeroAndSaturates)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        SCReal v;
        int pixel;
    };
    // The two infinities and the undefined value appear both as kinds of SCReal and as plain
    // doubles, because the two forms reach the conversion in different ways and must end at the
    // same pixel.
    const Case cases[] = {
        {2.5, 3}, {-2.5, -3}, {0.49, 0}, {-0.5, -1}, {0.0, 0}, {-0.49, 0}, {1e300, kPixelLimit}, {-1e300, -kPixelLimit},
        {SCReal::ConstructFromKind(SCReal::PlusInfinity), kPixelLimit},
        {SCReal::ConstructFromKind(SCReal::MinusInfinity), -kPixelLimit},
        {SCReal::ConstructFromKind(SCReal::Indeterminate), 0}, {inf, kPixelLimit}, {std::nan(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToDevicePoint(s_point(c.v, 0)).x, c.pixel) << c.v.value;
        EXPECT_EQ(ToDevicePoint(s_point(0, c.v)).y, c.pixel) << c.v.value;
        // RoundPoint returns real coordinates, yet they must hold exactly the whole number that
        // ToDevicePoint gives, saturation included.
        EXPECT_EQ(RoundPoint(s_point(c.v, 0)).x.value, c.pixel) << c.v.value;
    }
}

// A segment is cut where it meets the region's edge. The line from -1e9 to 1e9 at y 300 keeps its
// height and ends at x -50 and 849, and the one running down to 1e300 stops at y 649. Ends inside
// the region are merely rounded, so (10.4, 20.5) becomes (10, 21).
TEST_F(WorldDrawingTest, SegmentsAreClippedToTheCullRegion)
{
    struct Case {
        const char* what;
        s_point a, b;
        bool drawn;
        wxPoint p1, p2;
    };
    const Case cases[] = {
        {"through far points", {-1e9, 300}, {1e9, 300}, true, {-50, 300}, {849, 300}},
        {"wholly above", {0, -60}, {800, -70}, false, {}, {}},
        {"inside, unclipped", {10.4, 20.5}, {700, 500}, true, {10, 21}, {700, 500}},
        {"one end far", {400, 300}, {400, 1e300}, true, {400, 300}, {400, 649}},
    };
    for (const Case& c : cases) {
        const Shapes shapes = Recorded(dc(), [&] { dc().DrawSegment(c.a, c.b); });
        // A culled segment must leave no shape at all, not an empty or zero-length one, so the
        // count is checked before the type.
        ASSERT_EQ(shapes.size(), c.drawn ? 1U : 0U) << c.what;
        if (!c.drawn)
            continue;
        const auto* s = As<ktShapeSet::Segment>(shapes);
        ASSERT_NE(s, nullptr) << c.what;
        EXPECT_EQ(s->GetStart(), c.p1) << c.what;
        EXPECT_EQ(s->GetEnd(), c.p2) << c.what;
    }
    // The recorded ends do not prove that anything was painted. Ink in the first and last columns
    // of the picture shows that the far line crosses its full width.
    const wxImage picture = canvas.Picture();
    EXPECT_LT(Grey(picture, 0, 300), 128);
    EXPECT_LT(Grey(picture, 799, 300), 128);
}

// The test goes from a circle outside the region to one inside, one that encloses it and one that
// crosses its edge. The first circle reaches x -250 at most, which is 200 pixels short of the
// region's left edge at -50.
TEST_F(WorldDrawingTest, CirclesAreCulledAndPartlyVisibleOnesRecordTheirClippedPolygon)
{
    EXPECT_TRUE(Recorded(dc(), [&] { dc().DrawRealCircle(s_point(-260, 300), 10); }).empty()) << "200 px outside";
    const Shapes inside = Recorded(dc(), [&] { dc().DrawRealCircle(s_point(400.4, 300.6), 50.9); });
    ASSERT_NE(As<ktShapeSet::Circle>(inside), nullptr);
    // The centre is rounded, 300.6 to 301, while the radius is truncated, 50.9 to 50. Rounding the
    // radius as well would give 51.
    EXPECT_EQ(As<ktShapeSet::Circle>(inside)->GetCentre(), wxPoint(400, 301));
    EXPECT_EQ(As<ktShapeSet::Circle>(inside)->GetRadius(), 50);

    // An ellipse of equal sides wholly inside is recorded as its circle.
    const Shapes whole = Recorded(dc(), [&] { dc().DrawRealEllipse(s_point(100, 100), s_vector(60, 60)); });
    ASSERT_NE(As<ktShapeSet::Circle>(whole), nullptr);
    // The centre is the middle of the first and last pixel in whole numbers: the box covers 100 to
    // 159, and (100 + 159) / 2 is 129.
    EXPECT_EQ(As<ktShapeSet::Circle>(whole)->GetCentre(), wxPoint(129, 129));
    // Enclosing the whole region: no outline, the region-sized polygon.
    const Shapes enclosing = Recorded(dc(), [&] { dc().DrawRealEllipse(s_point(-2000, -2000), s_vector(5000, 5000)); });
    ASSERT_EQ(enclosing.size(), 1U);
    ASSERT_NE(As<ktShapeSet::Polygon>(enclosing), nullptr);
    EXPECT_EQ(As<ktShapeSet::SolidPolygon>(enclosing), nullptr) << "the brush is transparent";
    // The ellipse is centred on (500, 500) with radii of 2500, so even the farthest corner of the
    // region, about 778 away, lies inside it. The clipped polygon is therefore the region itself,
    // 900 by 700.
    EXPECT_EQ(enclosing[0]->GetBoundingRect(), wxRect(-50, -50, 900, 700));
    // Crossing the right edge: the arc inside is drawn, only the polygon recorded.
    const Shapes crossing = Recorded(dc(), [&] { dc().DrawRealEllipse(s_point(700, 200), s_vector(200, 200)); });
    ASSERT_EQ(crossing.size(), 1U);
    EXPECT_NE(As<ktShapeSet::Polygon>(crossing), nullptr);
    // The circle runs from x 700 to 900, so its polygon has to end at the region's last column.
    EXPECT_EQ(crossing[0]->GetBoundingRect().GetRight(), 849);
    const wxImage picture = canvas.Picture();
    DrawingCanvas::Save(picture, "circle_crossing_the_edge");
    EXPECT_LT(Grey(picture, 700, 300), 128) << "the visible arc";
    // The point at 45 degrees up and to the left of the centre (800, 300): 100 times cos 45 is
    // 70.7, which gives about (729, 229).
    EXPECT_LT(Grey(picture, 729, 229), 128);
    EXPECT_TRUE(InkedPixels(picture).size() > 300);
}

// A partly visible ellipse of unequal sides (a circle in a view with
// unequal axis scales) is its own clipped polygon, not a circle of its width.
TEST_F(WorldDrawingTest, PartlyVisibleEllipseIsItsOwnClippedPolygon)
{
    // The ellipse spans x 550 to 950 and y 220 to 380. It leaves the region at the right edge
    // alone, so the vertices left of 849 must still lie on the curve.
    const double cx = 750, cy = 300, a = 200, b = 80;
    const Shapes shapes = Recorded(dc(), [&] { dc().DrawRealEllipse(s_point(cx - a, cy - b), s_vector(2 * a, 2 * b)); });
    ASSERT_EQ(shapes.size(), 1U);
    const auto* polygon = As<ktShapeSet::Polygon>(shapes);
    ASSERT_NE(polygon, nullptr);
    const wxRealPolygon& v = polygon->GetVertices();
    for (std::size_t i = 0; i < v.GetCount(); ++i) {
        const double x = v.GetPoint(i).x, y = v.GetPoint(i).y;
        // The left side of the ellipse equation, which is 1 on the curve. The tolerance of 0.02
        // leaves room for vertices moved to whole pixels.
        const double level = std::pow((x - cx) / a, 2) + std::pow((y - cy) / b, 2);
        if (x < 849)  // the region's edge closes the clipped polygon
            EXPECT_NEAR(level, 1.0, 0.02) << x << "," << y;
    }
    const wxImage picture = canvas.Picture();
    DrawingCanvas::Save(picture, "ellipse_partly_visible");
    const auto toEllipse = [&](double x, double y) {
        // Distance to the curve, near enough for a flat ellipse: sampled.
        double best = 1e9;
        // 3600 steps of a tenth of a degree make one full turn. With a half-axis of 200
        // neighbouring samples are at most about 0.35 pixels apart, which is small against the 1.5
        // pixels allowed below.
        for (int k = 0; k < 3600; ++k) {
            const double t = k * M_PI / 1800;
            best = std::min(best, std::hypot(x - cx - a * std::cos(t), y - cy - b * std::sin(t)));
        }
        return best;
    };
    EXPECT_LE(WorstInkDistance(picture, toEllipse), 1.5);
    EXPECT_LT(Grey(picture, 750, 220), 128) << "the top of the ellipse, not of a circle of radius 200";
    // A circle as wide as the ellipse would have its top here, at 300 - 200 = 100, so this pixel
    // must stay blank.
    EXPECT_GT(Grey(picture, 750, 100), 128);
}

// Device y grows downward while the toolkit's angles turn counter-clockwise on the screen. The
// test builds its end points from toolkit angles and expects the same angles back from the
// recorded arc.
TEST_F(WorldDrawingTest, ArcSpansTurnDownwardAnglesIntoToolkitAngles)
{
    const s_point m(400, 300);
    const auto span = [&](double from, double to) {
        const auto at = [&](double degrees) {
            const double r = degrees * M_PI / 180;
            // The sine is subtracted because a larger toolkit angle lies higher on the screen: 90
            // degrees is (400, 200), above the centre (400, 300).
            return s_point(400 + 100 * std::cos(r), 300 - 100 * std::sin(r));
        };
        return Recorded(dc(), [&] { dc().DrawArcSpan(wxPoint(300, 200), wxSize(200, 200), m, at(from), at(to), true); });
    };
    const Shapes wrapping = span(350, 10);
    const auto* arc = As<ktShapeSet::EllipticalArc>(wrapping);
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->GetStartAngle(), 350, 1e-9);
    // The span passes through 0, so its end is recorded a full turn later, 10 + 360 = 370. An end
    // of 10 would lie before the start and describe a different arc.
    EXPECT_NEAR(arc->GetEndAngle(), 370, 1e-9);
    EXPECT_NE(As<ktShapeSet::Segment>(span(30, 30.04)), nullptr) << "less than 0.05 degrees: a segment";
    const auto* quarter = As<ktShapeSet::EllipticalArc>(span(0, 90));
    ASSERT_NE(quarter, nullptr);
    EXPECT_NEAR(quarter->GetEndAngle() - quarter->GetStartAngle(), 90, 1e-9);
}

TEST_F(WorldDrawingTest, PolygonsAreClippedToTheRegion)
{
    // All three corners lie left of x -50, though the sliver's height covers that of the region.
    // Being outside on one side is enough to be culled.
    const s_point sliver[] = {{-100, -100}, {-60, -100}, {-60, 900}};
    EXPECT_TRUE(Recorded(dc(), [&] { dc().DrawRealPolygon(3, sliver, 0, 0, false); }).empty());
    const s_point farVertex[] = {{100, 100}, {300, 100}, {200, 1e7}};
    const Shapes clipped = Recorded(dc(), [&] { dc().DrawRealPolygon(3, farVertex, 0, 0, true); });
    const auto* polygon = As<ktShapeSet::SolidPolygon>(clipped);
    ASSERT_NE(polygon, nullptr);
    // Cutting off the far tip at y 649 replaces one vertex with two. That makes four corners, and
    // the first one repeated at the end makes five.
    EXPECT_EQ(polygon->GetPointCount(), 5U) << "a quadrilateral, closed";
    for (std::size_t i = 0; i < polygon->GetVertices().GetCount(); ++i)
        EXPECT_LE(polygon->GetVertices().GetPoint(i).y, 649);
    const s_point inside[] = {{10.5, 10}, {20, 10}, {20, 20.5}};
    const auto* kept = As<ktShapeSet::Polygon>(Recorded(dc(), [&] { dc().DrawRealPolygon(3, inside, 5, 0, false); }));
    ASSERT_NE(kept, nullptr);
    // 10.5 becomes 11, and the x offset of 5 makes it 16.
    EXPECT_EQ(kept->GetVertices().GetPoint(0), wxRealPoint(16, 10)) << "rounded, then offset";
}

// The line leaves through the top at (100, -50), comes back through the top and leaves again
// through the bottom. Joining the two visible runs would draw a stroke along the edge that the
// input does not contain, so each run is a polyline of its own.
TEST_F(WorldDrawingTest, PolylinesSplitWhereTheyLeaveTheRegion)
{
    const std::vector<s_point> zigzag = {{100, 100}, {100, -500}, {200, 100}, {300, 100}, {300, 1e6}};
    const Shapes shapes = Recorded(dc(), [&] { dc().DrawRealPolyline(zigzag); });
    ASSERT_EQ(shapes.size(), 2U);
    const auto* first = As<ktShapeSet::PolyLine>(shapes);
    const auto* second = As<ktShapeSet::PolyLine>(shapes, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetPointCount(), 2U);
    EXPECT_EQ(first->GetVertices().GetPoint(1), wxRealPoint(100, -50));
    // The second run starts where the line comes back in, at y -50 and x 175, then holds the two
    // inner points (200, 100) and (300, 100), and ends at the bottom edge.
    EXPECT_EQ(second->GetPointCount(), 4U);
    EXPECT_EQ(second->GetVertices().GetPoint(3), wxRealPoint(300, 649));
}

TEST_F(WorldDrawingTest, TextIsCulledByItsBox)
{
    wxCoord w = 0, h = 0;
    // The extent is measured instead of written down, so the positions below stay right at the
    // region's edge whatever font is in use.
    dc().GetDC()->GetTextExtent("Far", &w, &h);
    // The box ends at x -51, one pixel short of the region. The next call moves it three pixels to
    // the right, so that it reaches in and is recorded.
    EXPECT_TRUE(Recorded(dc(), [&] { dc().DrawRealText("Far", s_point(-50.0 - w - 1, 10)); }).empty());
    const Shapes near = Recorded(dc(), [&] { dc().DrawRealText("Far", s_point(-50.0 - w + 2, 10.5)); });
    ASSERT_NE(As<ktShapeSet::SolidRect>(near), nullptr);
    // Text is recorded as the solid rectangle of its measured extent, with its corner rounded: y
    // 10.5 becomes 11.
    EXPECT_EQ(As<ktShapeSet::SolidRect>(near)->GetRect(), wxRect(-48 - w, 11, w, h));
    EXPECT_TRUE(Recorded(dc(), [&] { dc().DrawRealText("Far", s_point(1e300, 10)); }).empty());
}

// The last two arguments are half the head's width and its length. The distance between the points
// is rounded up to a whole number and must be at least the length: 10.9 gives 11 and is refused,
// 11.2 gives 12 and is drawn.
TEST_F(WorldDrawingTest, ArrowsNeedRoomForTheirHead)
{
    const s_point to(400, 300);
    EXPECT_FALSE(dc().DrawSizedArrow(s_point(410.9, 300), to, 1, 5, 12)) << "10.9 rounds up to 11 < 12";
    const Shapes drawn = Recorded(dc(), [&] { EXPECT_TRUE(dc().DrawSizedArrow(s_point(411.2, 300), to, 1, 5, 12)); });
    ASSERT_EQ(drawn.size(), 2U);
    const auto* head = As<ktShapeSet::SolidPolygon>(drawn, 1);
    ASSERT_NE(head, nullptr);
    // The tip is at x 400 and the base 12 further on, which makes 13 columns with both ends
    // counted. Five pixels to each side of the shaft make 11 rows.
    EXPECT_EQ(head->GetBoundingRect(), wxRect(400, 295, 13, 11));
    const Shapes open = Recorded(dc(), [&] { EXPECT_TRUE(dc().DrawSizedArrow(s_point(500, 300), to, 0, 5, 12)); });
    EXPECT_EQ(open.size(), 3U) << "shaft and two strokes";
    const Shapes none = Recorded(dc(), [&] { EXPECT_TRUE(dc().DrawSizedArrow(s_point(500, 300), to, 2, 5, 12)); });
    EXPECT_EQ(none.size(), 1U) << "no head";
    // A head beyond the region: the shaft is drawn, the result is false.
    const Shapes offside = Recorded(dc(), [&] {
        EXPECT_FALSE(dc().DrawSizedArrow(s_point(400, 300), s_point(400, 1e300), 1, 5, 12));
    });
    EXPECT_EQ(offside.size(), 1U);
}

TEST_F(WorldDrawingTest, ArrowHeadsTakeTheirSizeFromTheFont)
{
    // A font whose average character is 7 wide gives w 7 and l 10.
    bool found = false;
    // The character width depends on the installed font, so sizes are tried until one gives 7. If
    // none does, the last size stays set and the formula is still checked with its width.
    for (int size = 6; size <= 20 && !found; ++size) {
        dc().SetFont(wxFont(wxFontInfo(size).Family(wxFONTFAMILY_SWISS)));
        found = dc().GetCharWidth() == 7;
    }
    const int w = dc().GetCharWidth();
    const Shapes shapes = Recorded(dc(), [&] { EXPECT_TRUE(dc().DrawArrow(s_point(500, 300), s_point(400, 300), 1)); });
    ASSERT_EQ(shapes.size(), 2U);
    // Whole-number division drops the half: 3 * 7 / 2 is 10.
    const int l = (3 * w) / 2;
    EXPECT_EQ(shapes[1]->GetBoundingRect(), wxRect(400, 300 - w, l + 1, 2 * w + 1)) << "w " << w;
    if (found)
        EXPECT_EQ(l, 10);
}

TEST_F(WorldDrawingTest, ArrowHeadsWithAnIntegerTipTruncateTheirWings)
{
    const Shapes open = Recorded(dc(), [&] { dc().DrawArrowHeadAt(wxPoint(100, 100), s_vector(1, 0), 37, 10, 0); });
    ASSERT_EQ(open.size(), 2U);
    // 10 cos 37 = 7.99 and 10 sin 37 = 6.02 back from the tip, truncated.
    EXPECT_EQ(As<ktShapeSet::Segment>(open, 0)->GetEnd(), wxPoint(93, 94));
    EXPECT_EQ(As<ktShapeSet::Segment>(open, 1)->GetEnd(), wxPoint(93, 106));
    const Shapes filled = Recorded(dc(), [&] { dc().DrawArrowHead(s_point(100, 100), s_vector(0, 1), 30, 10, 1); });
    ASSERT_NE(As<ktShapeSet::SolidPolygon>(filled), nullptr);
    // With a real tip the wing's position is rounded instead. The wings lie 10 cos 30 = 8.66
    // behind the tip and 5 to each side, so y 91.34 becomes 91. Truncating the distance to 8 would
    // give 92.
    EXPECT_EQ(filled[0]->GetBoundingRect(), wxRect(95, 91, 11, 10));
    EXPECT_TRUE(Recorded(dc(), [&] { dc().DrawArrowHead(s_point(-500, 100), s_vector(0, 1), 30, 10, 1); }).empty());
}

TEST_F(WorldDrawingTest, BezierFillsItsSampledCurve)
{
    // Fewer than three control points or zero steps give no samples. Otherwise n steps give n + 1
    // samples, as both ends of the curve are included.
    EXPECT_TRUE(SampleBezier({{0, 0}, {10, 10}}, 4).empty());
    EXPECT_TRUE(SampleBezier({{0, 0}, {10, 10}, {20, 0}}, 0).empty());
    const std::vector<s_point> control = {{100, 100}, {200, 300}, {300, 100}};
    const std::vector<s_point> samples = SampleBezier(control, 4);
    ASSERT_EQ(samples.size(), 5U);
    // The quadratic through its control points at t = 1/2: (200, 200).
    EXPECT_DOUBLE_EQ(samples[2].x.value, 200);
    EXPECT_DOUBLE_EQ(samples[2].y.value, 200);
    const Shapes shapes = Recorded(dc(), [&] { dc().FillBezier(control, 4); });
    const auto* polygon = As<ktShapeSet::SolidPolygon>(shapes);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->GetVertices().GetCount(), 6U) << "five points, closed";
    EXPECT_TRUE(Recorded(dc(), [&] { dc().FillBezier({{0, 0}, {10, 10}}, 4); }).empty());
}

// Far, infinite and undefined coordinates in every operation: what is
// finite is drawn, nothing else, and every recorded pixel lies in range.
TEST_F(WorldDrawingTest, BadCoordinatesDrawWhatIsFiniteOrNothing)
{
    // 1e300 and -1e300 are finite but far beyond the pixel range, so they test saturation and
    // clipping, while the other values test the handling of infinite and undefined numbers.
    const SCReal bad[] = {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, -1e300,
                          SCReal::ConstructFromKind(SCReal::PlusInfinity),
                          SCReal::ConstructFromKind(SCReal::MinusInfinity),
                          SCReal::ConstructFromKind(SCReal::Indeterminate)};
    // The black brush sends circles and ellipses through their filled forms too, which the
    // fixture's transparent brush would leave out.
    dc().SetBrush(*wxBLACK_BRUSH);
    for (const SCReal& v : bad) {
        // One point has the bad value in x and another has it in y, so a check that is missing on
        // one axis shows up. The third is ordinary and serves as the valid partner.
        const s_point p(v, 300), q(400, v), ok(400, 300);
        const Shapes shapes = Recorded(dc(), [&] {
            dc().DrawSegment(p, ok);
            dc().DrawSegment(ok, q);
            dc().DrawRealCircle(p, 10);
            dc().DrawRealCircle(ok, v);
            dc().DrawRealEllipse(p, s_vector(10, 10));
            dc().DrawRealEllipse(ok, s_vector(v, v));
            dc().DrawRealEllipse(ok, s_vector(v, 10));
            dc().DrawRealArc(p, ok, s_point(300, 300));
            const s_point polygon[] = {p, ok, s_point(500, 500)};
            dc().DrawRealPolygon(3, polygon, 0, 0, true);
            dc().DrawRealPolyline({p, ok, s_point(500, 500), q, s_point(600, 100)});
            dc().DrawRealText("x", p);
            dc().DrawArrow(p, ok, 1);
            dc().DrawArrow(ok, p, 1);
            dc().DrawSizedArrow(ok, q, 0, 5, 12);
            dc().DrawArrowHead(p, s_vector(1, 0), 30, 10, 1);
            dc().DrawArrowHead(ok, s_vector(v, 0), 30, 10, 0);
            dc().DrawArrowHeadAt(wxPoint(400, 300), s_vector(v, v), 30, 10, 1);
            dc().FillBezier({p, ok, s_point(500, 500)}, 8);
        });
        for (const auto& shape : shapes) {
            const wxRect box = shape->GetBoundingRect();
            // The range includes both limits, hence the extra 1 in its width and height. No shapes
            // at all is also a valid outcome, as some of these values leave nothing to draw.
            EXPECT_TRUE(wxRect(-kPixelLimit, -kPixelLimit, 2 * kPixelLimit + 1, 2 * kPixelLimit + 1).Contains(box)) << v.value << ": " << box.x << "," << box.y
                                                                      << " " << box.width << "x" << box.height;
        }
    }
    canvas.Picture();
}

}  // namespace
