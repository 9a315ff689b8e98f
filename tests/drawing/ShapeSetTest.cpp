// Recorded shapes: extents, hit tests (area and outline) and drawing again.
#include <gtest/gtest.h>

#include "DrawingTestSupport.h"
#include "drawing/shapes/ktShapeSet.h"

namespace {

// Adds shapes to a ktShapeSet and checks their bounding rectangles, their hits by area or by
// outline alone, and the picture they give when drawn again. Most of the tests are tables: each
// case fills a new set through its own function and compares one answer. Bounds and hits follow
// different rules for the pen width, so they are tabled apart. The set holds its shapes by shared
// pointer, which is why moving a set also moves its copies. Drawing goes through a ktDC, which can
// paint and record in the same pass.
wxRect Pixel(int x, int y) { return wxRect(x, y, 1, 1); }

TEST(ShapeSetTest, EmptySetAndOnePointPolygonsMeetNothing)
{
    ktShapeSet set;
    EXPECT_EQ(set.GetBoundingRect(), wxRect(0, 0, 0, 0));
    EXPECT_FALSE(set.Intersects(wxRect(-1000, -1000, 5000, 5000), false));
    // One point gives neither an edge nor an area, so both tests must miss although the query
    // holds the point itself.
    const wxPoint one[] = {{10, 10}};
    set.AddPolygon(1, one, 0, 0, 1);
    set.AddPolyLine(1, one, 0, 0, 1);
    set.AddSolidPolygon(1, one, 0, 0, 1);
    for (bool outline : {false, true})
        EXPECT_FALSE(set.Intersects(wxRect(0, 0, 30, 30), outline)) << outline;
}

// Each shape against queries on it, beside it and far from it.
TEST(ShapeSetTest, ShapesAnswerQueriesByTheirTests)
{
    const wxPoint square[] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    // Open at the top: the edge from (100, 0) back to (0, 0) exists only when the shape is closed.
    // Pixel (50, 0) therefore tells a polygon from a polyline.
    const wxPoint vee[] = {{0, 0}, {50, 50}, {100, 0}};
    // A case names the shape to add, the query and the expected answer; outlineOnly asks for the
    // outline test, in which a filled shape no longer answers from its inside.
    struct Case {
        const char* what;
        std::function<void(ktShapeSet&)> add;
        wxRect query;
        bool outlineOnly;
        bool hit;
    };
    // The arc runs from the right end (400, 300) to the top (300, 200) about (300, 300). Its
    // middle lies at 300 + 70.7 and 300 - 70.7, so (371, 229) is on the sweep and the opposite
    // point (229, 371) is off it. The ellipse in the 200 by 100 box has its 45 degree point at 100
    // + 70.7 and 50 - 35.4, hence (171, 15), with (29, 85) opposite. A rectangle at 10 of size 5
    // ends at pixel 14, so 15 misses.
    const Case cases[] = {
        // A segment's query grows by the whole pen width.
        {"segment width 3, 3 beside", [](ktShapeSet& s) { s.AddSegment(0, 50, 100, 50, 3); }, Pixel(40, 53), false, true},
        {"segment width 3, 3 above", [](ktShapeSet& s) { s.AddSegment(0, 50, 100, 50, 3); }, Pixel(40, 47), false, true},
        {"segment width 3, 4 beside", [](ktShapeSet& s) { s.AddSegment(0, 50, 100, 50, 3); }, Pixel(40, 54), false, false},
        {"segment beyond its end", [](ktShapeSet& s) { s.AddSegment(0, 50, 100, 50, 1); }, Pixel(103, 50), false, false},
        // A thick polygon edge is hit only on its centre line.
        {"polyline width 3, 1 beside", [&](ktShapeSet& s) { s.AddPolyLine(3, vee, 0, 0, 3); }, Pixel(50, 51), false, false},
        {"polyline on its line", [&](ktShapeSet& s) { s.AddPolyLine(3, vee, 0, 0, 3); }, Pixel(25, 25), false, true},
        {"polyline not closed", [&](ktShapeSet& s) { s.AddPolyLine(3, vee, 0, 0, 1); }, Pixel(50, 0), false, false},
        {"polygon closed", [&](ktShapeSet& s) { s.AddPolygon(3, vee, 0, 0, 1); }, Pixel(50, 0), false, true},
        {"polygon outline, inside", [&](ktShapeSet& s) { s.AddPolygon(4, square, 0, 0, 1); }, Pixel(150, 150), false, false},
        {"filled polygon, inside", [&](ktShapeSet& s) { s.AddSolidPolygon(4, square, 0, 0, 1); }, Pixel(150, 150), false, true},
        {"filled polygon, outline test", [&](ktShapeSet& s) { s.AddSolidPolygon(4, square, 0, 0, 1); }, Pixel(150, 150), true, false},
        {"filled polygon, query holds it", [&](ktShapeSet& s) { s.AddSolidPolygon(4, square, 0, 0, 1); }, wxRect(90, 90, 120, 120), false, true},
        {"filled polygon, outside", [&](ktShapeSet& s) { s.AddSolidPolygon(4, square, 0, 0, 1); }, Pixel(205, 150), false, false},
        {"offset polygon", [&](ktShapeSet& s) { s.AddSolidPolygon(4, square, 300, 0, 1); }, Pixel(450, 150), false, true},
        // A small query at the centre of a large circle.
        {"circle at its centre", [](ktShapeSet& s) { s.AddCircle(300, 300, 100, 1); }, wxRect(298, 298, 5, 5), false, false},
        {"filled circle at its centre", [](ktShapeSet& s) { s.AddSolidCircle(300, 300, 100, 1); }, wxRect(298, 298, 5, 5), false, true},
        {"filled circle, outline test", [](ktShapeSet& s) { s.AddSolidCircle(300, 300, 100, 1); }, wxRect(298, 298, 5, 5), true, false},
        {"circle on its curve", [](ktShapeSet& s) { s.AddCircle(300, 300, 100, 1); }, Pixel(401, 300), false, true},
        // An arc runs counter-clockwise on the screen, equal ends all round.
        {"arc, on its sweep", [](ktShapeSet& s) { s.AddArc(400, 300, 300, 200, 300, 300, 1); }, Pixel(371, 229), false, true},
        {"arc, off its sweep", [](ktShapeSet& s) { s.AddArc(400, 300, 300, 200, 300, 300, 1); }, Pixel(229, 371), false, false},
        {"arc with equal ends", [](ktShapeSet& s) { s.AddArc(400, 300, 400, 300, 300, 300, 1); }, Pixel(229, 371), false, true},
        {"elliptical arc on its curve", [](ktShapeSet& s) { s.AddEllipticalArc(0, 0, 200, 100, 200, 50, 100, 0, 0, 90, 1); }, Pixel(171, 15), false, true},
        {"elliptical arc off its sweep", [](ktShapeSet& s) { s.AddEllipticalArc(0, 0, 200, 100, 200, 50, 100, 0, 0, 90, 1); }, Pixel(29, 85), false, false},
        {"rectangle", [](ktShapeSet& s) { s.AddSolidRect(wxRect(10, 10, 5, 5)); }, Pixel(14, 14), false, true},
        {"rectangle, next pixel", [](ktShapeSet& s) { s.AddSolidRect(wxRect(10, 10, 5, 5)); }, Pixel(15, 14), false, false},
    };
    for (const Case& c : cases) {
        // A new set for each case, so a hit can come only from the shape under test.
        ktShapeSet set;
        c.add(set);
        EXPECT_EQ(set.Intersects(c.query, c.outlineOnly), c.hit) << c.what;
    }
}

TEST(ShapeSetTest, BoundsFollowEachShapesRule)
{
    struct Case {
        const char* what;
        std::function<void(ktShapeSet&)> add;
        wxRect bounds;
    };
    // Spans 10 to 30 and 20 to 40 with both end pixels counted, so its rectangle is 21 by 21.
    const wxPoint tri[] = {{10, 20}, {30, 20}, {20, 40}};
    // A segment grows on each side by its width: x from 10 - 2 to 30 + 2 is 25 pixels. A circle
    // takes twice its grown radius without an extra pixel: 2 * (10 + 1) = 22. A width of -20 can
    // shrink radius 10 no further than to 0, which leaves an empty rectangle at the centre. The
    // polygon ignores its width of 5.
    const Case cases[] = {
        {"segment grown by its width", [](ktShapeSet& s) { s.AddSegment(10, 20, 30, 25, 2); }, wxRect(8, 18, 25, 10)},
        {"circle grown by its width", [](ktShapeSet& s) { s.AddCircle(50, 50, 10, 1); }, wxRect(39, 39, 22, 22)},
        {"circle, negative width at most the radius", [](ktShapeSet& s) { s.AddCircle(50, 50, 10, -20); }, wxRect(50, 50, 0, 0)},
        {"quarter arc", [](ktShapeSet& s) { s.AddArc(60, 50, 50, 40, 50, 50, 0); }, wxRect(50, 40, 11, 11)},
        {"arc with equal ends: its circle", [](ktShapeSet& s) { s.AddArc(60, 50, 60, 50, 50, 50, 0); }, wxRect(40, 40, 20, 20)},
        {"polygon, not grown", [&](ktShapeSet& s) { s.AddPolygon(3, tri, 0, 0, 5); }, wxRect(10, 20, 21, 21)},
        {"union from the empty rectangle", [&](ktShapeSet& s) {
             // This rectangle has no width, so it adds nothing to the union. The other two span x
             // from 5 to 20 and y from 6 to 30, which is 16 by 25; had the empty one counted, the
             // result would reach out to 100.
             s.AddSolidRect(wxRect(100, 100, 0, 5));
             s.AddSolidRect(wxRect(5, 6, 2, 2));
             s.AddSolidRect(wxRect(20, 30, 1, 1));
         }, wxRect(5, 6, 16, 25)},
    };
    for (const Case& c : cases) {
        ktShapeSet set;
        c.add(set);
        // One shape: its own rectangle, which the union would drop when empty.
        const wxRect bounds = set.GetShapes().size() == 1 ? set.GetShapes()[0]->GetBoundingRect() : set.GetBoundingRect();
        EXPECT_EQ(bounds, c.bounds) << c.what;
    }
}

TEST(ShapeSetTest, MovedShapesAreFoundAtTheirNewPlaceAndCopiesShareThem)
{
    ktShapeSet set;
    const wxPoint tri[] = {{0, 0}, {40, 0}, {0, 40}};
    set.AddSolidPolygon(3, tri, 0, 0, 1);
    set.AddSegment(0, 100, 50, 100, 1);
    set.AddArc(60, 50, 50, 40, 50, 50, 1);
    // Copied before the move, so the copy can answer at the new place only if both sets point to
    // the same shapes. Code that needs a set to stay where it is cannot rely on a plain copy.
    ktShapeSet copy = set;
    set.Move(200, 10);
    EXPECT_TRUE(copy.Intersects(Pixel(205, 15), false));
    EXPECT_FALSE(copy.Intersects(Pixel(5, 5), false));
    EXPECT_TRUE(copy.Intersects(Pixel(225, 110), false));
    EXPECT_EQ(set.GetShapes()[0]->GetBoundingRect(), wxRect(200, 10, 41, 41));
    // The quarter arc spans 50 to 60 and 40 to 50, grows by its width to start at (49, 39) with
    // size 13, and then moves by (200, 10).
    EXPECT_EQ(set.GetShapes()[2]->GetBoundingRect(), wxRect(249, 49, 13, 13));
}

// Drawing again: a filled rectangle is recorded again with extra 0; its
// widened highlight never is, and paints nothing in a recording-only pass.
TEST(ShapeSetTest, RectangleHighlightIsNotRecordedAndHonoursDisabling)
{
    ktShapeSet set;
    set.AddSolidRect(wxRect(100, 100, 20, 10));
    for (const int extra : {0, 3}) {
        for (const bool enabled : {true, false}) {
            DrawingCanvas canvas;
            ktDC& dc = canvas.DC();
            // Disabling stops the painting but not the recording, so the two are checked apart for
            // each pair of settings.
            dc.enabled = enabled;
            dc.StartRecording(0);
            set.Draw(dc, *wxBLACK, extra);
            dc.StopRecording();
            const wxImage picture = canvas.Picture();
            const std::string what = "extra " + std::to_string(extra) + (enabled ? " enabled" : " disabled");
            // Whether a part is filed depends on extra alone. With extra 3 nothing is recorded,
            // and a part still empty when recording stops is not filed, which leaves no keys.
            EXPECT_EQ(dc.GetRecorder().GetPartKeys().size(), extra == 0 ? 1U : 0U) << what;
            EXPECT_EQ(InkedPixels(picture).empty(), !enabled) << what;
            // The rectangle covers x 100 to 119 and y 100 to 109, so (98, 110) lies outside it and
            // can be dark only through the widening.
            if (enabled && extra > 0)
                EXPECT_LT(Grey(picture, 98, 110), 128) << what << ": the widened highlight";
        }
    }
}

TEST(ShapeSetTest, EveryShapeDrawsAgainWhereItLies)
{
    ktShapeSet set;
    // Used twice: as a filled triangle where it stands and as an open polyline 300 pixels lower,
    // so the two do not overlap.
    const wxPoint tri[] = {{500, 100}, {600, 100}, {550, 180}};
    set.AddSegment(50, 50, 250, 50, 1);
    set.AddCircle(150, 300, 60, 1);
    set.AddSolidCircle(400, 300, 30, 1);
    set.AddArc(700, 300, 600, 200, 600, 300, 1);
    set.AddPolyLine(3, tri, 0, 300, 1);
    set.AddSolidPolygon(3, tri, 0, 0, 1);
    set.AddEllipticalArc(50, 450, 200, 100, 250, 500, 150, 450, 0, 90, 1);
    DrawingCanvas canvas;
    set.Draw(canvas.DC(), *wxBLACK, 1);
    const wxImage picture = canvas.Picture();
    DrawingCanvas::Save(picture, "shapes_drawn_again");
    // Queries grown by the pen's width, as the view grows the mouse's.
    for (const wxPoint& p : InkedPixels(picture))
        EXPECT_TRUE(set.Intersects(wxRect(p.x - 3, p.y - 3, 7, 7), false)) << p.x << "," << p.y;
    // One point for each shape, in the order they were added. The check above only shows that no
    // ink lies astray and would pass on an empty picture; this one shows that each shape was
    // painted. The arc's point is 600 + 70.7 and 300 - 70.7, and the ellipse's is 150 + 70.7 and
    // 500 - 35.4.
    const wxPoint expected[] = {{150, 50}, {90, 300}, {400, 300}, {671, 229}, {550, 400}, {550, 130}, {221, 465}};
    for (const wxPoint& p : expected)
        EXPECT_LT(Grey(picture, p.x, p.y), 128) << p.x << "," << p.y;
    // Halfway along the missing edge from (550, 480) back to (500, 400).
    EXPECT_GT(Grey(picture, 525, 440), 128) << "the polyline is not closed";
}

}  // namespace
