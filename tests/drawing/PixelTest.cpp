// The pictures the drawing context paints, read back from an anti-aliased
// bitmap: inked pixels lie on the true figure and cover its visible part,
// the recorded shapes hit where the figure was inked and miss beside it,
// and drawing the recorded shapes again gives the same picture.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "DrawingTestSupport.h"
#include "TestSeed.h"

namespace {

// Greatest distance, in pixels, that an inked pixel may lie from the true curve in
// ExpectOnAndCovering. A one-pixel pen reaches 0.5 to each side, so about half a pixel is left for
// smoothing and for coordinates rounded to whole pixels.
constexpr double kInkTolerance = 1.0;

bool Visible(const wxRealPoint& p)
{
    // The bounds are inclusive and end at the last pixel's own coordinate, kWidth - 1 and kHeight
    // - 1, so no cover is demanded between the last pixel and the canvas edge.
    return p.x >= 0 && p.y >= 0 && p.x <= DrawingCanvas::kWidth - 1 && p.y <= DrawingCanvas::kHeight - 1;
}

std::vector<wxRealPoint> VisibleOnly(const std::vector<wxRealPoint>& samples)
{
    std::vector<wxRealPoint> visible;
    for (const wxRealPoint& p : samples)
        if (Visible(p))
            visible.push_back(p);
    return visible;
}

std::vector<wxRealPoint> CircleSamples(double cx, double cy, double r)
{
    // Spaced half a pixel, but only where the circle can be seen.
    std::vector<wxRealPoint> samples;
    // Half-pixel spacing on a circumference of 2 * pi * r takes 4 * pi * r samples: 628 for r =
    // 50. The cap bounds the loop and keeps the cast within int for huge radii. For r = 1e7 it
    // replaces about 1.26e8 samples by 2e6, which then stand about 31 pixels apart.
    const int count = static_cast<int>(std::min(4 * M_PI * r, 2e6));
    for (int i = 0; i < count; ++i) {
        const double a = 2 * M_PI * i / count;
        const wxRealPoint p(cx + r * std::cos(a), cy + r * std::sin(a));
        if (Visible(p))
            samples.push_back(p);
    }
    return samples;
}

// A figure to draw, its distance function and its samples.
struct Figure {
    std::string name;
    std::function<void(ktDC&)> draw;
    // May stay empty in a test that measures no distance, as in the redraw test below. Calling an
    // empty std::function throws, so such a figure cannot go through ExpectOnAndCovering.
    std::function<double(double, double)> distance;
    std::vector<wxRealPoint> samples;
};

// Checks both directions, since either alone would pass a wrong picture: the distance bound finds
// ink off the figure but not a missing stretch, and the cover check finds a missing stretch but
// not stray ink. Comparing the two empty() results adds the case of a figure with no visible
// sample, which must leave the canvas blank.
void ExpectOnAndCovering(const Figure& figure)
{
    DrawingCanvas canvas;
    canvas.DC().SetPen(*wxBLACK_PEN);
    // With a filling brush the inside of a closed figure would be inked too, up to a whole radius
    // from the curve, and the ink tolerance would fail.
    canvas.DC().SetBrush(*wxTRANSPARENT_BRUSH);
    figure.draw(canvas.DC());
    const wxImage picture = canvas.Picture();
    DrawingCanvas::Save(picture, figure.name);
    // Segment and arc samples may reach far outside the picture, where no ink can cover them.
    // CircleSamples has already applied the same test, so its samples pass through unchanged.
    const std::vector<wxRealPoint> visible = VisibleOnly(figure.samples);
    EXPECT_EQ(InkedPixels(picture).empty(), visible.empty()) << figure.name;
    EXPECT_LE(WorstInkDistance(picture, figure.distance), kInkTolerance) << figure.name;
    const std::vector<wxRealPoint> uncovered = UncoveredPoints(picture, visible);
    // The message may read uncovered.front() because Google Test evaluates streamed operands on
    // failure alone, and failure here means that the list has an element.
    EXPECT_TRUE(uncovered.empty()) << figure.name << ": " << uncovered.size() << " points uncovered, first at "
                                   << uncovered.front().x << "," << uncovered.front().y;
}

// Drawing, distance and samples all derive from the same centre and radius. With asEllipse the
// circle goes through the ellipse call as its bounding box: centre (790, 300) and r = 120 give the
// corner (670, 180) and the size 240 x 240, while the distance is still that to a circle.
Figure CircleFigure(const std::string& name, double cx, double cy, double r, bool asEllipse = false)
{
    // The lambdas capture by value, since they are called after the parameters of this function
    // are gone.
    return {name,
            [=](ktDC& dc) {
                if (asEllipse)
                    dc.DrawRealEllipse(s_point(cx - r, cy - r), s_vector(2 * r, 2 * r));
                else
                    dc.DrawRealCircle(s_point(cx, cy), r);
            },
            [=](double x, double y) { return DistanceToCircle(x, y, cx, cy, r); }, CircleSamples(cx, cy, r)};
}

TEST(PixelTest, CirclesAreInkedOnTheirCurveOnly)
{
    // Radius 5000 about (400, 5290) has its top at y = 290, so a shallow arch crosses the picture
    // though the centre lies far below it. The same radius about (5400, 300) shows its leftmost
    // point at x = 400 in a nearly upright arc.
    const Figure figures[] = {
        CircleFigure("circle_r3", 100, 100, 3),
        CircleFigure("circle_r50", 400, 300, 50),
        CircleFigure("circle_r5000_centre_off_screen", 400, 5290, 5000),
        // Larger than the toolkit's arcs take: drawn as sampled visible arcs.
        CircleFigure("circle_r1e7_centre_far", 300, 1e7 + 200, 1e7),
        CircleFigure("circle_partly_visible_arcs", 790, 300, 120, true),
        CircleFigure("circle_r5000_partly_visible_arcs", 5400, 300, 5000, true),
    };
    for (const Figure& f : figures)
        ExpectOnAndCovering(f);
}

// Random segments, polygons, polylines and arcs reaching far outside the
// picture, each checked against its true figure.
TEST(PixelTest, ClippedFiguresAreInkedOnTheirTrueFigure)
{
    const unsigned seed = TestSeed(20261219);
    std::cout << "seed " << seed << "\n";
    // One generator feeds all the figures in sequence, so an added, removed or reordered draw
    // changes each later figure for the same seed.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> nearX(50, 750), nearY(50, 550), far(-1e6, 1e6);
    std::uniform_int_distribution<int> pixelX(100, 700), pixelY(100, 500);
    for (int round = 0; round < 4; ++round) {
        const std::string tag = std::to_string(round);
        // A whole near end: the far end's clipped and rounded end is the
        // only rounding left.
        const double x1 = std::round(nearX(random)), y1 = std::round(nearY(random));
        const double x2 = far(random), y2 = far(random);
        ExpectOnAndCovering({"segment_far_" + tag,
                             [=](ktDC& dc) { dc.DrawSegment(s_point(x1, y1), s_point(x2, y2)); },
                             [=](double x, double y) { return DistanceToSegment(x, y, x1, y1, x2, y2); },
                             SegmentSamples(x1, y1, x2, y2)});
        // Integer vertices: rounding leaves them where they are.
        const std::vector<std::pair<double, double>> vertices = {
            {pixelX(random), pixelY(random)}, {pixelX(random), pixelY(random)}, {std::round(far(random)), pixelY(random)}};
        // Distance to the nearest edge. Closed, the three vertices give three edges and the modulo
        // joins vertex 2 back to vertex 0; open, the loop stops after two edges and the modulo
        // never wraps. The start value 1e300 exceeds any distance here, so the first edge replaces
        // it.
        const auto toEdges = [vertices](double x, double y, bool closed) {
            double best = 1e300;
            const std::size_t n = closed ? vertices.size() : vertices.size() - 1;
            for (std::size_t i = 0; i < n; ++i) {
                const auto& a = vertices[i];
                const auto& b = vertices[(i + 1) % vertices.size()];
                best = std::min(best, DistanceToSegment(x, y, a.first, a.second, b.first, b.second));
            }
            return best;
        };
        // Must pick its edges as toEdges does. A closing edge sampled for the open polyline would
        // be demanded as ink although the polyline does not draw it.
        const auto edgeSamples = [vertices](bool closed) {
            std::vector<wxRealPoint> samples;
            const std::size_t n = closed ? vertices.size() : vertices.size() - 1;
            for (std::size_t i = 0; i < n; ++i) {
                const auto& a = vertices[i];
                const auto& b = vertices[(i + 1) % vertices.size()];
                for (const wxRealPoint& p : SegmentSamples(a.first, a.second, b.first, b.second))
                    samples.push_back(p);
            }
            return samples;
        };
        std::vector<s_point> points;
        for (const auto& [x, y] : vertices)
            points.emplace_back(x, y);
        ExpectOnAndCovering({"polygon_far_vertex_" + tag,
                             [=](ktDC& dc) { dc.DrawRealPolygon(3, points.data(), 0, 0, false); },
                             [=](double x, double y) { return toEdges(x, y, true); }, edgeSamples(true)});
        ExpectOnAndCovering({"polyline_far_point_" + tag, [=](ktDC& dc) { dc.DrawRealPolyline(points); },
                             [=](double x, double y) { return toEdges(x, y, false); }, edgeSamples(false)});
        // The toolkit truncates an arc's radius: a start at a whole distance
        // from the centre (a Pythagorean direction) keeps the true arc.
        const double cx = pixelX(random), cy = pixelY(random);
        // Each pair is a whole-number direction of whole length: {5, 12} with scale 4 gives the
        // offset (20, 48) and the radius 52. The last pair starts on the horizontal through the
        // centre, where the radius equals the scale.
        const int triples[][2] = {{3, 4}, {5, 12}, {8, 15}, {7, 24}, {1, 0}};
        const auto& t = triples[std::uniform_int_distribution<int>(0, 4)(random)];
        const int scale = std::uniform_int_distribution<int>(4, 12)(random);
        // Two independent bits: bit 0 mirrors the start in x and bit 1 in y, so 3 mirrors both and
        // the starts spread over all four quadrants.
        const int sign = std::uniform_int_distribution<int>(0, 3)(random);
        const double sx = cx + (sign & 1 ? -1 : 1) * t[0] * scale, sy = cy + (sign & 2 ? -1 : 1) * t[1] * scale;
        const double a2 = 2 * M_PI * std::uniform_real_distribution<double>(0, 1)(random);
        // The end is set about 150 pixels from the centre whatever the start's radius, and sin is
        // subtracted because device y runs downward: a2 = pi / 2 gives (cx, cy - 150). Drawing,
        // distance and samples all receive this same point.
        const double ex = std::round(cx + 150 * std::cos(a2)), ey = std::round(cy - 150 * std::sin(a2));
        ExpectOnAndCovering({"arc_" + tag,
                             [=](ktDC& dc) { dc.DrawRealArc(s_point(sx, sy), s_point(ex, ey), s_point(cx, cy)); },
                             [=](double x, double y) { return DistanceToArc(x, y, sx, sy, ex, ey, cx, cy); },
                             ArcSamples(sx, sy, ex, ey, cx, cy)});
    }
}

// The recorded shapes against the picture: a pixel the figure inked hits
// the figure's shape; a pixel 3 px beyond the pen's half width does not.
TEST(PixelTest, RecordedShapesHitWhereTheFigureWasInked)
{
    const unsigned seed = TestSeed(1912);
    std::cout << "seed " << seed << "\n";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> px(60, 740), py(60, 540), radius(10, 200);
    const double halfWidth = 0.5;
    struct Drawn {
        std::string kind;
        std::function<void(ktDC&)> draw;
        std::function<double(double, double)> distance;
        // A point of the figure and its unit normal there.
        std::function<std::pair<wxRealPoint, wxRealPoint>(double)> pointAndNormal;
        // Polygon edges grow nothing themselves: the view grows the query.
        int queryGrowth;
    };
    std::vector<Drawn> figures;
    for (int i = 0; i < 6; ++i) {
        const double x1 = px(random), y1 = py(random), x2 = px(random), y2 = py(random);
        // Keeps the division below defined when both random ends coincide. The normal is then (0,
        // 0), each probe lands on the figure itself, and the distance test in the probing loop
        // skips it.
        const double length = std::max(1.0, std::hypot(x2 - x1, y2 - y1));
        figures.push_back({"segment", [=](ktDC& dc) { dc.DrawSegment(s_point(x1, y1), s_point(x2, y2)); },
                           [=](double x, double y) { return DistanceToSegment(x, y, x1, y1, x2, y2); },
                           [=](double t) {
                               // The normal is the direction turned by a right angle: from (100,
                               // 100) to (130, 140) the length is 50 and the normal (-0.8, 0.6).
                               return std::make_pair(wxRealPoint(x1 + t * (x2 - x1), y1 + t * (y2 - y1)),
                                                     wxRealPoint(-(y2 - y1) / length, (x2 - x1) / length));
                           },
                           0});
        const double cx = px(random), cy = py(random), r = radius(random);
        figures.push_back({"circle", [=](ktDC& dc) { dc.DrawRealCircle(s_point(cx, cy), r); },
                           [=](double x, double y) { return DistanceToCircle(x, y, cx, cy, r); },
                           [=](double t) {
                               const double a = 2 * M_PI * t;
                               return std::make_pair(wxRealPoint(cx + r * std::cos(a), cy + r * std::sin(a)),
                                                     wxRealPoint(std::cos(a), std::sin(a)));
                           },
                           0});
        const double sx = cx + r, sy = cy, ex = cx, ey = cy - r;  // a quarter, counter-clockwise
        figures.push_back({"arc", [=](ktDC& dc) { dc.DrawRealArc(s_point(sx, sy), s_point(ex, ey), s_point(cx, cy)); },
                           [=](double x, double y) { return DistanceToArc(x, y, sx, sy, ex, ey, cx, cy); },
                           [=](double t) {
                               const double a = M_PI / 2 * t;
                               return std::make_pair(wxRealPoint(cx + r * std::cos(a), cy - r * std::sin(a)),
                                                     wxRealPoint(std::cos(a), -std::sin(a)));
                           },
                           0});
        const s_point tri[] = {{px(random), py(random)}, {px(random), py(random)}, {px(random), py(random)}};
        const auto edge = [tri](int k) {
            const s_point& a = tri[k];
            const s_point& b = tri[(k + 1) % 3];
            return std::make_pair(wxRealPoint(a.x.value, a.y.value), wxRealPoint(b.x.value, b.y.value));
        };
        // Rounds 0, 2 and 4 fill the triangle, the others outline it. The black brush is set
        // inside the draw function, after the loop below has set the transparent one.
        const bool filled = i % 2 == 0;
        figures.push_back({filled ? "filled polygon" : "polygon",
                           [=](ktDC& dc) {
                               if (filled)
                                   dc.SetBrush(*wxBLACK_BRUSH);
                               dc.DrawRealPolygon(3, tri, 0, 0, filled);
                           },
                           [=](double x, double y) {
                               // For a filled triangle the inside counts as distance 0, so a probe
                               // that falls inside is skipped and not expected to miss. For an
                               // outline the inside is measured to the nearest edge like any other
                               // place.
                               double best = 1e300;
                               for (int k = 0; k < 3; ++k)
                                   best = std::min(best, DistanceToSegment(x, y, edge(k).first.x, edge(k).first.y,
                                                                           edge(k).second.x, edge(k).second.y));
                               wxRealPolygon polygon;
                               for (const s_point& v : tri)
                                   polygon.AddPoint(wxRealPoint(v.x.value, v.y.value));
                               polygon.Close();
                               return filled && polygon.Contains(x, y) ? 0.0 : best;
                           },
                           [=](double t) {
                               // Splits t over the three edges: t = 0.5 gives 1.5, hence edge 1 at
                               // u = 0.5, its middle. The min keeps t = 1 on edge 2.
                               const int k = std::min(2, static_cast<int>(t * 3));
                               const auto [a, b] = edge(k);
                               const double u = t * 3 - k;
                               const double l = std::max(1.0, std::hypot(b.x - a.x, b.y - a.y));
                               return std::make_pair(wxRealPoint(a.x + u * (b.x - a.x), a.y + u * (b.y - a.y)),
                                                     wxRealPoint(-(b.y - a.y) / l, (b.x - a.x) / l));
                           },
                           1});
    }
    for (const Drawn& figure : figures) {
        DrawingCanvas canvas;
        ktDC& dc = canvas.DC();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.StartRecording(0);
        figure.draw(dc);
        dc.StopRecording();
        const ktShapeRecorder shapes = dc.GetRecorder();
        const wxImage picture = canvas.Picture();
        // Growth 0 asks for the single pixel, growth 1 for the 3 x 3 square around it.
        const auto query = [&](int x, int y) {
            return wxRect(x - figure.queryGrowth, y - figure.queryGrowth, 1 + 2 * figure.queryGrowth,
                          1 + 2 * figure.queryGrowth);
        };
        const std::vector<wxPoint> inked = InkedPixels(picture);
        // The step thins the probes to at most 60 per figure: 600 inked pixels give step 11 and 55
        // probes, while fewer than 60 pixels are all tried.
        for (std::size_t i = 0; i < inked.size(); i += 1 + inked.size() / 60)
            EXPECT_TRUE(shapes.Intersects(query(inked[i].x, inked[i].y), 0))
                << figure.kind << " inked at " << inked[i].x << "," << inked[i].y;
        for (int k = 0; k < 40; ++k) {
            // Taking the middle of each of forty equal slices, from 0.0125 to 0.9875, keeps the
            // probes off the exact ends of a segment or arc.
            const auto [p, n] = figure.pointAndNormal((k + 0.5) / 40);
            for (const double side : {1.0, -1.0}) {
                // The pixel beyond, moved on where rounding brought it nearer.
                for (double d = halfWidth + 3; d < halfWidth + 6; d += 1) {
                    const int x = static_cast<int>(std::lround(p.x + side * d * n.x));
                    const int y = static_cast<int>(std::lround(p.y + side * d * n.y));
                    // The distances tried are 3.5, 4.5 and 5.5 pixels. If all three pixels lie too
                    // near some part of the figure, as near a triangle's corner, that side goes
                    // unchecked for this slice.
                    if (figure.distance(x, y) < halfWidth + 3)
                        continue;
                    EXPECT_FALSE(shapes.Intersects(query(x, y), 0)) << figure.kind << " beside at " << x << "," << y;
                    break;
                }
            }
        }
    }
}

// Drawing the recorded shapes again gives the picture the figure drew, so a
// shape recorded right but drawn wrong (or the other way round) shows.
TEST(PixelTest, RecordedShapesDrawAgainTheSamePicture)
{
    const s_point tri[] = {{100, 500}, {700, 450}, {400, -1e6}};
    // Distance and samples stay empty: here the first picture is the measure for the second, not
    // the true figure.
    const Figure figures[] = {
        {"segments", [](ktDC& dc) {
             dc.DrawSegment(s_point(-1e9, 100), s_point(1e9, 130));
             dc.DrawSegment(s_point(30.4, 40.6), s_point(300.2, 500.7));
         }, {}, {}},
        {"circles", [](ktDC& dc) {
             dc.DrawRealCircle(s_point(400, 300), 120.7);
             dc.DrawRealCircle(s_point(400, 5290), 5000);
         }, {}, {}},
        {"partly_visible_circle", [](ktDC& dc) { dc.DrawRealEllipse(s_point(600, 100), s_vector(400, 400)); }, {}, {}},
        {"polygon_and_polyline", [&](ktDC& dc) {
             dc.DrawRealPolygon(3, tri, 0, 0, false);
             dc.DrawRealPolyline({s_point(50, 50), s_point(700, 80), s_point(750, 1e5)});
         }, {}, {}},
        {"arcs", [](ktDC& dc) {
             dc.DrawRealArc(s_point(500, 300), s_point(300, 300), s_point(400, 300));
             dc.DrawArcSpan(wxPoint(100, 100), wxSize(200, 200), s_point(200, 200), s_point(300, 200),
                            s_point(200, 100), true);
         }, {}, {}},
        {"arrows", [](ktDC& dc) {
             dc.DrawSizedArrow(s_point(100, 550), s_point(300, 500), 0, 6, 12);
             dc.SetBrush(*wxBLACK_BRUSH);
             dc.DrawSizedArrow(s_point(500, 550), s_point(700, 520), 1, 6, 12);
         }, {}, {}},
    };
    for (const Figure& f : figures) {
        DrawingCanvas drawn;
        drawn.DC().SetPen(*wxBLACK_PEN);
        drawn.DC().SetBrush(*wxTRANSPARENT_BRUSH);
        drawn.DC().StartRecording(0);
        f.draw(drawn.DC());
        drawn.DC().StopRecording();
        const ktShapeRecorder shapes = drawn.DC().GetRecorder();
        const wxImage first = drawn.Picture();
        DrawingCanvas again;
        // No pen or brush is set on the second canvas, unlike the first. The colour is handed to
        // DrawAll instead.
        shapes.DrawAll(again.DC(), *wxBLACK, 0);
        const wxImage second = again.Picture();
        DrawingCanvas::Save(first, "drawn_" + f.name);
        DrawingCanvas::Save(second, "drawn_again_" + f.name);
        EXPECT_LE(DifferingShare(first, second), 0.002) << f.name;
    }
}

}  // namespace
