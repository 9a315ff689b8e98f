// Circles, arcs and conics through the real document and engine: what is
// recorded and filled, the trace ranges, the visible stretches of
// hyperbolas and parabolas, drawing for another value of a variable (the
// engine's conic left alone), and the pixels against the true curves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <set>

#include "CurveImageSupport.h"
#include "TestSeed.h"
#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxCircleImage.h"
#include "drawing/images/vxConicImage.h"
#include "engine/graph/ConicVertices.h"
#include "items/vxArc.h"
#include "items/vxCircle.h"
#include "numeric/transform.h"

namespace {

// A cast that succeeds adds 1 and a failed one adds 0, so shapes of other kinds may stand in the
// list without being counted.
int PolylineCount(const Shapes& shapes)
{
    int n = 0;
    for (const auto& s : shapes)
        n += dynamic_cast<const ktShapeSet::PolyLine*>(s.get()) != nullptr;
    return n;
}

// Polylines are passed here too, since they convert to Polygon. The points keep their stored
// order, so front() and back() of the result are the two ends of a stroke; the trace test relies
// on that.
std::vector<wxRealPoint> Vertices(const ktShapeSet::Polygon& polygon)
{
    std::vector<wxRealPoint> points;
    for (unsigned i = 0; i < polygon.GetPointCount(); ++i)
        points.push_back(polygon.GetVertices().GetPoint(i));
    return points;
}

// The polylines' vertices, all of them.
std::vector<wxRealPoint> PolylineVertices(const Shapes& shapes)
{
    // The points of separate polylines run together with no mark between them. That suits checks
    // made point by point; anything that needs chords has to go shape by shape, as ChordSag does.
    std::vector<wxRealPoint> points;
    for (const auto& s : shapes)
        if (const auto* line = dynamic_cast<const ktShapeSet::PolyLine*>(s.get()))
            for (const wxRealPoint& p : Vertices(*line))
                points.push_back(p);
    return points;
}

// Changes the fill style on a copy of the item's properties and sets the copy back, so the item's
// other display properties keep their values.
void SetFill(const vxItemShared& item, int style)
{
    vxDisplayProperties p = item->GetDisplayProperties();
    p.SetFillStyle(style);
    item->SetDisplayProperties(p);
}

// A conic given by its numeric conic: the level |F| / |grad F| at a device
// point, the device distance to the curve to first order.
double ConicDistance(const s_ellipse& c, const vxViewTransform& view, double x, double y)
{
    // The coefficients are in world units, so the device point is taken back to the world before
    // they are applied.
    const s_point w = WorldOf(view, x, y);
    const double X = w.x.value, Y = w.y.value;
    // The members c, d and e hold half the coefficients of xy, x and y, hence the factors 2 in F;
    // with them the halves of the gradient come out as plain sums.
    const double a = c.a.value, b = c.b.value, h = c.c.value, d = c.d.value, e = c.e.value, f = c.f.value;
    const double F = a * X * X + b * Y * Y + 2 * h * X * Y + 2 * d * X + 2 * e * Y + f;
    const double gx = 2 * (a * X + h * Y + d), gy = 2 * (h * X + b * Y + e);
    // 48 is the number of pixels per world unit in CurveView, so this holds for views of that
    // scale on both axes. Dividing by the gradient cancels any common factor of the coefficients.
    // For x^2 + y^2 - 4 at device (499, 300), X is 2.0625, F is 0.254 and the gradient 4.125,
    // which gives 2.95 pixels where the true distance is 3.
    return std::abs(F) / std::hypot(gx, gy) * 48.0;
}

// The largest distance of a drawn chord's midpoint from the conic: what the
// fixed number of steps per branch gives away to the true curve.
double ChordSag(const Shapes& shapes, const s_ellipse& conic, const vxViewTransform& view)
{
    // Stays 0 when the list holds no polygon or polyline, so adding the result to an ink tolerance
    // then loosens nothing.
    double worst = 0.0;
    for (const auto& s : shapes)
        if (const auto* polygon = dynamic_cast<const ktShapeSet::Polygon*>(s.get())) {
            const std::vector<wxRealPoint> v = Vertices(*polygon);
            // Comparing i + 1 with the size keeps the unsigned arithmetic from wrapping for a
            // polygon without points. On a short chord the gap to the curve is widest near the
            // middle, so the midpoint stands for the whole chord.
            for (std::size_t i = 0; i + 1 < v.size(); ++i)
                worst = std::max(worst, ConicDistance(conic, view, 0.5 * (v[i].x + v[i + 1].x),
                                                      0.5 * (v[i].y + v[i + 1].y)));
        }
    return worst;
}

// Returns a reference into the engine's object, not a copy: it shows later changes to that conic
// and is valid while the object lives. A test that needs the earlier shape has to copy it first.
// The item must have an engine conic.
const s_ellipse& NumericConic(const vxItemShared& conic) { return AsEllipse(conic->GetEngineObject().Get())->conic; }

} // namespace

// Each fill style is drawn twice with the same image object, once as the item stands and once for
// k = 3. The second drawing has to be an outline even when the item itself is filled.
TEST(CircleImages, FillStyleDecidesTheFillAndForAValueOnlyTheOutline)
{
    CurveDoc f;
    // With |AB| = k, A = B + k (-1, 0) for the solved k = 2.
    const vxItemShared a = f.Point(0, 0), b = f.Point(2, 0);
    f.VariableDistance(a, b, u"k");
    const vxItemShared circle = f.doc.AddCircle(a, b).lock();
    ASSERT_TRUE(circle);
    vxCircleImage image;
    const vxViewTransform view = CurveView();
    struct Case {
        int fill;
        bool filled;
    } cases[] = {{wxBRUSHSTYLE_TRANSPARENT, false}, {wxBRUSHSTYLE_SOLID, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        SetFill(circle, c.fill);
        DrawingCanvas canvas;
        const Shapes shapes = PartShapes(DrawAlone(canvas.DC(), view, image, circle), 1);
        ASSERT_EQ(shapes.size(), 1u);
        // This cast succeeds for a filled circle as well, because SolidCircle is a kind of Circle;
        // the cast to SolidCircle in the next check is what tells the two apart.
        const auto* recorded = dynamic_cast<const ktShapeSet::Circle*>(shapes[0].get());
        ASSERT_NE(recorded, nullptr);
        EXPECT_EQ(dynamic_cast<const ktShapeSet::SolidCircle*>(recorded) != nullptr, c.filled);
        EXPECT_LE(std::abs(recorded->GetCentre().x - 400) + std::abs(recorded->GetCentre().y - 300), 2);
        // Radius 2 at 48 pixels per unit gives 96, which also puts the rightmost point of the rim
        // at x = 400 + 96 = 496.
        EXPECT_EQ(recorded->GetRadius(), 96);
        EXPECT_EQ(shapes[0]->Intersects(wxRect(398, 298, 4, 4), false), c.filled) << "the centre hits a fill only";
        EXPECT_TRUE(shapes[0]->Intersects(wxRect(494, 298, 4, 4), false));
        const wxImage picture = canvas.Picture();
        DrawingCanvas::Save(picture, c.filled ? "circle_filled" : "circle_outline");
        // The limit of 250 lets even a pale fill count as ink, while the rim must be darker than
        // 128.
        EXPECT_EQ(Grey(picture, 400, 300) < 250, c.filled);
        EXPECT_LT(Grey(picture, 496, 300), 128);

        // For k = 3: the circle of radius 3 about (-1, 0), never filled.
        DrawingCanvas forValue;
        const ktShapeRecorder forValueRecorded = RecordedAlone(forValue.DC(), [&] {
            image.DrawForValue(&forValue.DC(), &view, circle, nullptr, f.EngineVariable(u"k"), SCReal(3.0));
        });
        const Shapes value = PartShapes(forValueRecorded, 1);
        ASSERT_EQ(value.size(), 1u);
        EXPECT_EQ(dynamic_cast<const ktShapeSet::SolidCircle*>(value[0].get()), nullptr);
        // 3 * 48 = 144. The centre (-1, 0) lies at device x = 400 - 48 = 352.
        EXPECT_EQ(dynamic_cast<const ktShapeSet::Circle*>(value[0].get())->GetRadius(), 144);
        const wxImage valuePicture = forValue.Picture();
        // Pixel (352, 300) lies inside the solved circle too, so a blank there rules out a fill of
        // either circle. At (496, 300) both circles pass through B, so that pixel alone would not
        // show which was drawn; (352, 156), the top of the larger circle at 300 - 144, does.
        EXPECT_GT(Grey(valuePicture, 352, 300), 250);
        EXPECT_LT(Grey(valuePicture, 496, 300), 128);
        EXPECT_LT(Grey(valuePicture, 352, 156), 128);
    }
}

TEST(CircleImages, TheTraceArcIsRecordedOnTheCircle)
{
    CurveDoc f;
    const vxItemShared circle = f.doc.AddCircle(f.Point(0, 0), f.Point(2, 0)).lock();
    vxCircleImage image;
    const vxViewTransform view = CurveView();
    DrawingCanvas canvas;
    const ktShapeRecorder recorded = RecordedAlone(canvas.DC(), [&] {
        // This call takes its angles in degrees, whereas the arc and conic ranges in the other
        // tests are in radians.
        image.DrawCircleArc(&canvas.DC(), &view, circle, 0.0, 90.0);
    });
    const Shapes shapes = PartShapes(recorded, 1);
    ASSERT_EQ(shapes.size(), 1u);
    // At 45 degrees the circle lies 96 * cos 45 = 67.9 pixels right of the centre and as far above
    // it, and device y grows downwards. The 4 x 4 square from (466, 230) therefore contains the
    // point (467.9, 232.1).
    EXPECT_TRUE(shapes[0]->Intersects(wxRect(400 + 66, 300 - 70, 4, 4), true)) << "at 45 degrees";
    EXPECT_FALSE(shapes[0]->Intersects(wxRect(400 - 70, 300 + 66, 4, 4), true)) << "not at 225 degrees";
    const wxImage picture = canvas.Picture();
    EXPECT_LT(Grey(picture, 400 + 68, 300 - 68), 160);
    EXPECT_GT(Grey(picture, 400 - 68, 300 + 68), 250);
}

// The picture is checked both ways: no ink may lie far from the ellipse, and no point of the
// ellipse may lack ink. Either check alone would pass a wrong picture, the first a partly drawn
// curve and the second one with stray strokes.
TEST(CircleImages, UnequalAxisScalesDrawTheAxisParallelEllipse)
{
    CurveDoc f;
    const vxItemShared circle = f.doc.AddCircle(f.Point(0, 0), f.Point(2, 0)).lock();
    vxViewTransform view = CurveView();
    ASSERT_TRUE(view.SetScale(view.GetScaleX(), view.GetScaleY() * 0.5));
    // The world origin is placed at (400, 300) after the scale is set, because the distance
    // formula and the samples below take that point as the ellipse's centre.
    view.SetOriginPosition(view.DeviceToLogical(wxPoint(400, 300)));
    DrawingCanvas canvas;
    vxCircleImage image;
    DrawAlone(canvas.DC(), view, image, circle);
    const wxImage picture = canvas.Picture();
    DrawingCanvas::Save(picture, "circle_unequal_axes");
    const s_vector r = view.WorldVectorToDevice(s_vector(2.0, 2.0));
    const double rx = std::abs(r.x.value), ry = std::abs(r.y.value);
    // Makes sure that the two half-axes really differ. If they were equal, a plain circle would
    // satisfy every check that follows.
    ASSERT_GT(std::abs(rx - ry), 20.0);
    EXPECT_LE(WorstInkDistance(picture,
                               [&](double x, double y) {
                                   // Distance to the ellipse, to first order.
                                   const double u = (x - 400) / rx, v = (y - 300) / ry;
                                   const double F = u * u + v * v - 1;
                                   // The divisor is the length of the gradient of F in pixels.
                                   // With rx = 96, the point (499, 300) has u = 1.03125 and F =
                                   // 0.0635, and the result is 0.0635 / 0.0215 = 2.95 for a true
                                   // distance of 3.
                                   return std::abs(F) / (2 * std::hypot(u / rx, v / ry));
                               }),
              InkTolerance(*circle, view));
    std::vector<wxRealPoint> samples;
    // Half-degree steps lie at most 96 * pi / 360 = 0.84 pixels apart when the longer half-axis is
    // 96, so a gap of a pixel in the outline does not slip between two samples.
    for (int k = 0; k < 720; ++k)
        samples.emplace_back(400 + rx * std::cos(k * M_PI / 360), 300 + ry * std::sin(k * M_PI / 360));
    EXPECT_TRUE(UncoveredPoints(picture, samples).empty());
}

TEST(CircleImages, ArcsRunFromTheirFirstEndToTheSecondOrBetweenTheRangesPoints)
{
    CurveDoc f;
    const vxItemShared circle = f.doc.AddCircle(f.Point(0, 0), f.Point(2, 0)).lock();
    vxItemWeak p, q;
    const vxItemShared arc = f.doc.AddArc(circle, SCReal(0.0), SCReal(M_PI / 2), p, q).lock();
    ASSERT_TRUE(arc);
    ASSERT_TRUE(vxArcImage::IsArcOnCircle(arc));
    vxArcImage image;
    const vxViewTransform view = CurveView();
    DrawingCanvas canvas;
    const Shapes whole = PartShapes(DrawAlone(canvas.DC(), view, image, arc), 1);
    ASSERT_EQ(whole.size(), 1u);
    const auto* recorded = dynamic_cast<const ktShapeSet::Arc*>(whole[0].get());
    ASSERT_NE(recorded, nullptr);
    // Parameter 0 is the point (2, 0), at x = 400 + 96, and pi / 2 is the point (0, 2), at y = 300
    // - 96, since up is the smaller y. Start and end are compared separately, so an arc recorded
    // in the other direction fails.
    EXPECT_EQ(recorded->GetStart(), wxPoint(496, 300));
    EXPECT_EQ(recorded->GetEnd(), wxPoint(400, 204));
    EXPECT_EQ(recorded->GetCentre(), wxPoint(400, 300));
    const wxImage picture = canvas.Picture();
    DrawingCanvas::Save(picture, "arc_on_circle");
    const double s = std::sqrt(0.5) * 96;
    EXPECT_LT(Grey(picture, 400 + std::lround(s), 300 - std::lround(s)), 128) << "the quarter above right";
    EXPECT_GT(Grey(picture, 400 - std::lround(s), 300 + std::lround(s)), 250) << "and not the rest";

    // A range: between the circle's points at the two parameters.
    const ktShapeRecorder rangeRecorded = RecordedAlone(canvas.DC(), [&] {
        // The range from pi to 3 pi / 2 lies wholly outside the arc's own 0 to pi / 2. The range
        // thus replaces the arc's ends and is not cut down to them; its points are (-2, 0) and (0,
        // -2).
        image.DrawCurveRange(&canvas.DC(), &view, arc, SCReal(M_PI), SCReal(3 * M_PI / 2));
    });
    const Shapes ranged = PartShapes(rangeRecorded, 1);
    ASSERT_EQ(ranged.size(), 1u);
    EXPECT_EQ(dynamic_cast<const ktShapeSet::Arc*>(ranged[0].get())->GetStart(), wxPoint(304, 300));
    EXPECT_EQ(dynamic_cast<const ktShapeSet::Arc*>(ranged[0].get())->GetEnd(), wxPoint(400, 396));

    // An arc on an ellipse is the sampled curve.
    const vxItemShared ellipse = f.doc.AddEllipse(f.Point(-3, -2), f.Point(3, -2), f.Point(0, 0)).lock();
    ASSERT_TRUE(ellipse);
    vxItemWeak e1, e2;
    const vxItemShared onConic = f.doc.AddArc(ellipse, SCReal(0.2), SCReal(2.0), e1, e2).lock();
    ASSERT_TRUE(onConic);
    EXPECT_FALSE(vxArcImage::IsArcOnCircle(onConic));
    DrawingCanvas sampled;
    const Shapes polyline = PartShapes(DrawAlone(sampled.DC(), view, image, onConic), 1);
    EXPECT_EQ(PolylineCount(polyline), 1);
    // A vertex rounded to whole pixels moves by at most 0.71, half a pixel each way, which the
    // limit of 0.75 still admits.
    for (const wxRealPoint& v : PolylineVertices(polyline))
        EXPECT_LT(ConicDistance(NumericConic(ellipse), view, v.x, v.y), 0.75) << v.x << ", " << v.y;
}

TEST(CircleImages, AnArcForAValueKeepsItsParametersOnTheCircleForThatValue)
{
    CurveDoc f;
    const vxItemShared a = f.Point(0, 0), b = f.Point(2, 0);
    f.VariableDistance(a, b, u"k");
    const vxItemShared circle = f.doc.AddCircle(a, b).lock();
    vxItemWeak p, q;
    const vxItemShared arc = f.doc.AddArc(circle, SCReal(0.0), SCReal(M_PI / 2), p, q).lock();
    ASSERT_TRUE(arc);
    vxArcImage image;
    const vxViewTransform view = CurveView();
    DrawingCanvas canvas;
    canvas.DC().StartRecording(-1);
    // k = 3: the circle of radius 3 about (-1, 0).
    image.DrawForValue(&canvas.DC(), &view, arc, nullptr, f.EngineVariable(u"k"), SCReal(3.0));
    canvas.DC().StopRecording();
    const Shapes shapes = PartShapes(canvas.DC().GetRecorder(), 1);
    ASSERT_EQ(shapes.size(), 1u);
    const auto* recorded = dynamic_cast<const ktShapeSet::Arc*>(shapes[0].get());
    ASSERT_NE(recorded, nullptr);
    // At parameter 0 the circle for k = 3 passes through (-1 + 3, 0) = (2, 0), the same start as
    // the solved arc. The end (-1, 3), at device (352, 156), and the centre are what show that the
    // value was used.
    EXPECT_EQ(recorded->GetStart(), wxPoint(496, 300));
    EXPECT_EQ(recorded->GetEnd(), wxPoint(352, 156));
    EXPECT_EQ(recorded->GetCentre(), wxPoint(352, 300));
}

TEST(ConicImages, AnEllipseIsOnePolygonOf180AndTracesCutItsParameter)
{
    CurveDoc f;
    // Foci (-3, 0), (3, 0) through (0, 4): semi-axes 5 and 4.
    const vxItemShared ellipse = f.doc.AddEllipse(f.Point(-3, 0), f.Point(3, 0), f.Point(0, 4)).lock();
    ASSERT_TRUE(ellipse);
    // The style is set explicitly so that the outline check does not depend on the fill a new
    // ellipse starts with.
    SetFill(ellipse, wxBRUSHSTYLE_TRANSPARENT);
    vxConicImage image;
    const vxViewTransform view = CurveView();
    DrawingCanvas canvas;
    const Shapes whole = PartShapes(DrawAlone(canvas.DC(), view, image, ellipse), 1);
    ASSERT_EQ(whole.size(), 1u);
    const auto* polygon = dynamic_cast<const ktShapeSet::Polygon*>(whole[0].get());
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(dynamic_cast<const ktShapeSet::SolidPolygon*>(polygon), nullptr) << "a transparent fill: outline only";
    EXPECT_GE(polygon->GetPointCount(), 180u);
    EXPECT_LE(polygon->GetPointCount(), 181u) << "180 vertices, perhaps closed";
    for (const wxRealPoint& v : Vertices(*polygon))
        EXPECT_LT(ConicDistance(NumericConic(ellipse), view, v.x, v.y), 0.75);
    SetFill(ellipse, wxBRUSHSTYLE_SOLID);
    EXPECT_NE(dynamic_cast<const ktShapeSet::SolidPolygon*>(
                  PartShapes(DrawAlone(canvas.DC(), view, image, ellipse), 1)[0].get()),
              nullptr);

    // Draws the ellipse between two parameters in radians and returns the recorded shapes, without
    // deciding how many pieces there should be.
    const auto range = [&](double from, double to) {
        const ktShapeRecorder recorded = RecordedAlone(canvas.DC(), [&] {
            image.DrawConicRange(&canvas.DC(), &view, ellipse, SCReal(from), SCReal(to));
        });
        return PartShapes(recorded, 1);
    };
    // Gives the unrounded device position of a parameter straight from the numeric conic, so the
    // ends of a trace are compared with the curve itself and not with drawn vertices.
    const auto at = [&](double t) {
        int status = 0;
        const s_point p = view.WorldToDeviceReal(NumericConic(ellipse).PointAt(SCReal(t), status));
        return wxRealPoint(p.x.value, p.y.value);
    };
    const double deg = M_PI / 180;
    // 350 to 370 degrees: two pieces, 350 to 360 and 0 to 10.
    const Shapes wrapped = range(350 * deg, 370 * deg);
    ASSERT_EQ(PolylineCount(wrapped), 2);
    std::vector<std::vector<wxRealPoint>> pieces;
    for (const auto& s : wrapped)
        pieces.push_back(Vertices(*dynamic_cast<const ktShapeSet::PolyLine*>(s.get())));
    // Sorting makes the checks independent of the order in which the pieces were recorded. The
    // piece from 0 starts on the axis at y = 300; the one from 350 degrees starts 4 * 48 * sin 10
    // = 33 pixels lower on the screen, so it comes second.
    std::sort(pieces.begin(), pieces.end(), [](const auto& p, const auto& q) { return p.front().y < q.front().y; });
    const auto near = [](wxRealPoint p, wxRealPoint q) { return std::hypot(p.x - q.x, p.y - q.y) <= 1.0; };
    EXPECT_TRUE(near(pieces[0].front(), at(0)) && near(pieces[0].back(), at(10 * deg)));
    EXPECT_TRUE(near(pieces[1].front(), at(350 * deg)) && near(pieces[1].back(), at(360 * deg)));
    // Inside one 2 degree step: one segment between its ends.
    const Shapes inside = range(20.5 * deg, 21.5 * deg);
    ASSERT_EQ(PolylineCount(inside), 1);
    const std::vector<wxRealPoint> segment = Vertices(*dynamic_cast<const ktShapeSet::PolyLine*>(inside[0].get()));
    // The whole ellipse has its vertices 2 degrees apart, and none falls between 20.5 and 21.5.
    // The two ends of the range therefore have to be added as points of their own, or nothing
    // would be drawn.
    ASSERT_EQ(segment.size(), 2u);
    EXPECT_TRUE(near(segment[0], at(20.5 * deg)) && near(segment[1], at(21.5 * deg)));
}

TEST(ConicImages, HyperbolasAndParabolasDrawOnlyWhatTheViewShows)
{
    CurveDoc f;
    vxConicImage image;
    const vxViewTransform view = CurveView();
    // Parabolas y = 5 x^2 and y = x^2 / 4 - 20: each half is sampled in 32
    // steps, or in 32 up to the parameter 3 and 32 beyond when its visible
    // interval runs from below 3 to above 5.
    std::set<int> stepCounts;
    for (const double low : {0.0, -20.0}) {
        SCOPED_TRACE(low);
        // The vertex is (0, low) and the focus lies p above it, which gives y = x^2 / (4 p) + low:
        // p = 0.05 makes 5 x^2, and p = 1 makes x^2 / 4 - 20.
        const double focus = low + (low == 0 ? 0.05 : 1);
        const vxItemShared parabola = f.doc.AddParabola(f.Point(0, low), f.Point(0, focus)).lock();
        ASSERT_TRUE(parabola);
        const s_ellipse& conic = NumericConic(parabola);
        // One frame per half: the conic's own, and the same one mirrored, so that a single
        // parameter interval describes each half in its own frame.
        const transform frames[] = {conic.GetFrameTransform(),
                                    TransformMultiply(conic.GetFrameTransform(), ReflectionInYAxis())};
        std::vector<unsigned> expected;
        for (const transform& frame : frames) {
            SCReal lo, hi;
            // Both halves must have a visible interval; otherwise expected would have fewer
            // entries than the two polylines required below.
            ASSERT_TRUE(ParabolaParameterRange(view.GetVisibleRegion(), frame, &lo, &hi));
            const int steps = lo.value < 3 && hi.value > 5 ? 64 : 32;
            stepCounts.insert(steps);
            // A polyline of n steps has n + 1 vertices. The counts are later compared entry by
            // entry, so the halves must be recorded in the order of the frames.
            expected.push_back(steps + 1);
        }
        DrawingCanvas canvas;
        const Shapes shapes = PartShapes(DrawAlone(canvas.DC(), view, image, parabola), 1);
        ASSERT_EQ(PolylineCount(shapes), 2) << "two halves";
        std::vector<unsigned> counts;
        for (const auto& s : shapes)
            counts.push_back(dynamic_cast<const ktShapeSet::PolyLine*>(s.get())->GetPointCount());
        EXPECT_EQ(counts, expected);
        for (const wxRealPoint& v : PolylineVertices(shapes))
            EXPECT_LT(ConicDistance(conic, view, v.x, v.y), 0.75);
        const wxImage picture = canvas.Picture();
        DrawingCanvas::Save(picture, low == 0 ? "parabola" : "parabola_low");
        // Between vertices the straight chords leave the true curve by more than the pen's width
        // explains, so the measured sag is added to the tolerance. The vertices themselves get no
        // such allowance in the check above.
        EXPECT_LE(WorstInkDistance(picture, [&](double x, double y) { return ConicDistance(conic, view, x, y); }),
                  InkTolerance(*parabola, view) + ChordSag(shapes, conic, view));
    }
    // If a change of the view or of the curves sent both parabolas through the same rule, the
    // comparisons above could still pass; this line would then fail.
    EXPECT_EQ(stepCounts, (std::set<int>{32, 64})) << "both rules seen";

    // A hyperbola with one branch in view: only its two quarters drawn.
    const vxItemShared hyperbola = f.doc.AddHyperbola(f.Point(2, 0), f.Point(40, 0), f.Point(4, 3)).lock();
    ASSERT_TRUE(hyperbola);
    const s_ellipse& h = NumericConic(hyperbola);
    DrawingCanvas second;
    const Shapes branch = PartShapes(DrawAlone(second.DC(), view, image, hyperbola), 1);
    EXPECT_EQ(PolylineCount(branch), 2);
    for (const wxRealPoint& v : PolylineVertices(branch))
        EXPECT_LT(ConicDistance(h, view, v.x, v.y), 0.75);
    const wxImage branchPicture = second.Picture();
    DrawingCanvas::Save(branchPicture, "hyperbola_branch");
    EXPECT_LE(WorstInkDistance(branchPicture, [&](double x, double y) { return ConicDistance(h, view, x, y); }),
              InkTolerance(*hyperbola, view) + ChordSag(branch, h, view));
}

TEST(ConicImages, DrawingForAValueLeavesTheEngineConicAloneAndLinePairsDrawNothing)
{
    CurveDoc f;
    const vxItemShared f1 = f.Point(-3, 0), f2 = f.Point(3, 0), on = f.Point(0, 4);
    f.VariableDistance(f1, f2, u"k");
    const vxItemShared ellipse = f.doc.AddEllipse(f1, f2, on).lock();
    ASSERT_TRUE(ellipse);
    const gellipse* engine = AsEllipse(ellipse->GetEngineObject().Get());
    ASSERT_NE(engine, nullptr);
    // These are copies, as the engine's object could be altered in place during the drawing; a
    // reference would then change along with it and the comparison would prove nothing.
    const s_ellipse before = engine->conic;
    const s_ellipse keptBefore = engine->kept_conic;
    vxConicImage image;
    const vxViewTransform view = CurveView();
    DrawingCanvas canvas;
    const ktShapeRecorder recorded = RecordedAlone(canvas.DC(), [&] {
        image.DrawForValue(&canvas.DC(), &view, ellipse, nullptr, f.EngineVariable(u"k"), SCReal(2.0));
    });
    // The tolerance is 0, so a conic that was changed and put back with a rounding error fails as
    // well.
    EXPECT_TRUE(engine->conic.EqualsWithin(before, SCReal(0.0)));
    EXPECT_TRUE(engine->kept_conic.EqualsWithin(keptBefore, SCReal(0.0))) << "its previous shape too";
    const Shapes drawn = PartShapes(recorded, 1);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(dynamic_cast<const ktShapeSet::SolidPolygon*>(drawn[0].get()), nullptr) << "never filled";
    // The foci for k = 2 lie 2 apart; the ellipse differs from the drawn one.
    const wxImage picture = canvas.Picture();
    DrawingCanvas::Save(picture, "ellipse_for_value");
    // This check is turned round: some ink must lie more than 3 pixels from the solved ellipse.
    // Drawing the unchanged shape for k = 6 would keep all ink close to it and fail.
    EXPECT_GT(WorstInkDistance(picture, [&](double x, double y) { return ConicDistance(before, view, x, y); }), 3.0);

    // Degenerate and other conics: nothing, and no unit circle.
    for (const int type : {s_ellipse::LinePair, s_ellipse::Invalid}) {
        SCOPED_TRACE(type);
        auto* mutableEngine = AsEllipse(ellipse->GetEngineObject().Get());
        // Starts from the good ellipse and changes its type and lines, leaving the coefficients
        // alone. Code that drew from the coefficients without looking at the type would still
        // produce an ellipse and be noticed.
        s_ellipse degenerate = before;
        degenerate.type = type;
        degenerate.line1 = s_line(s_vector(1.0, 0.0), SCReal(0.0));
        degenerate.line2 = s_line(s_vector(0.0, 1.0), SCReal(-1.0));
        // Overwrites the engine's own conic, bypassing the document, so both drawings below meet
        // the degenerate shape. The valid conic has to be put back at the end of the pass.
        mutableEngine->conic = degenerate;
        DrawingCanvas value;
        const ktShapeRecorder recorded = RecordedAlone(value.DC(), [&] {
            image.DrawForValue(&value.DC(), &view, ellipse, nullptr, f.EngineVariable(u"k"), SCReal(2.0));
        });
        EXPECT_TRUE(PartShapes(recorded, 1).empty());
        EXPECT_TRUE(InkedPixels(value.Picture()).empty());
        // Drawn as it is: a line pair is its two lines, another type nothing.
        DrawingCanvas plain;
        const Shapes lines = PartShapes(DrawAlone(plain.DC(), view, image, ellipse), 1);
        // The line pair is drawn here although drawing it for a value gave nothing, so the two
        // ways of drawing treat this type differently.
        EXPECT_EQ(lines.size(), type == s_ellipse::LinePair ? 2u : 0u);
        mutableEngine->conic = before;
    }
}

TEST(ConicImages, InkLiesOnRandomConicsAndCoversThem)
{
    const unsigned seed = TestSeed(8605);
    // The seed is printed and also traced with the round, so a failing run names the numbers
    // needed to repeat it.
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(-5.0, 5.0);
    const vxViewTransform view = CurveView();
    vxConicImage conics;
    vxCircleImage circles;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
        CurveDoc f;
        // Factor 0.6 keeps y within -3 to 3, while x runs from -5 to 5. The defining points
        // therefore lie at most 240 pixels sideways and 144 up or down from (400, 300), inside the
        // picture.
        const vxItemShared a = f.Point(coordinate(random), coordinate(random) * 0.6);
        const vxItemShared b = f.Point(coordinate(random), coordinate(random) * 0.6);
        const vxItemShared c = f.Point(coordinate(random), coordinate(random) * 0.6);
        vxItemShared item;
        vxItemImage* image = &conics;
        // Six rounds go through the three kinds twice: 0 and 3 are ellipses, 1 and 4 hyperbolas, 2
        // and 5 circles. The circles need their own image class.
        switch (round % 3) {
        case 0: item = f.doc.AddEllipse(a, b, c).lock(); break;
        case 1: item = f.doc.AddHyperbola(a, b, c).lock(); break;
        default:
            item = f.doc.AddCircle(a, b).lock();
            image = &circles;
            break;
        }
        // Random points need not yield a curve; a round without an item is passed over and does
        // not count as a failure.
        if (!item)
            continue;
        // A fill would put ink far from the curve and break the distance check, which is meant for
        // the outline.
        SetFill(item, wxBRUSHSTYLE_TRANSPARENT);
        s_ellipse conic;
        if (round % 3 == 2) {
            const auto& circle = dynamic_cast<const vxCircle&>(*item);
            const double r = (circle.GetRadiusPoint() - circle.GetCenter()).Length().value;
            const s_point m = circle.GetCenter();
            // The circle is written as an ellipse with two axis ends r away from the centre, so
            // ConicDistance and PointAt serve all three kinds alike.
            conic = s_ellipse::ConstructFromAxes(m, s_point(m.x + SCReal(r), m.y), s_point(m.x, m.y + SCReal(r)),
                                                 s_ellipse::Ellipse);
        } else {
            conic = NumericConic(item);
        }
        DrawingCanvas canvas;
        const Shapes drawn = PartShapes(DrawAlone(canvas.DC(), view, *image, item), 1);
        const wxImage picture = canvas.Picture();
        DrawingCanvas::Save(picture, "random_conic_" + std::to_string(round));
        EXPECT_LE(WorstInkDistance(picture, [&](double x, double y) { return ConicDistance(conic, view, x, y); }),
                  InkTolerance(*item, view) + ChordSag(drawn, conic, view));
        // Samples of the true curve in view (by its parameter, densely).
        std::vector<wxRealPoint> samples;
        for (int k = 0; k < 20000; ++k) {
            int status = 0;
            const double t = conic.type == s_ellipse::Hyperbola ? -M_PI / 2 + M_PI * (k + 0.5) / 10000.0
                                                               : 2 * M_PI * k / 20000.0;
            s_point p = conic.PointAt(SCReal(k >= 10000 && conic.type == s_ellipse::Hyperbola ? t : t), status);
            if (conic.type == s_ellipse::Hyperbola && k >= 10000)
                p = conic.PointAt(SCReal(t - M_PI), status);
            const s_point d = view.WorldToDeviceReal(p);
            // Keeps samples more than 3 pixels inside the 800 x 600 picture. A curve wholly out of
            // view leaves no samples, and the coverage check then passes with nothing to cover;
            // the message gives the number of samples.
            if (d.x.value > 3 && d.x.value < 797 && d.y.value > 3 && d.y.value < 597)
                samples.emplace_back(d.x.value, d.y.value);
        }
        const auto uncovered = UncoveredPoints(picture, samples);
        EXPECT_TRUE(uncovered.empty()) << uncovered.size() << " of " << samples.size() << ", first at "
                                       << (uncovered.empty() ? 0 : uncovered[0].x) << ", "
                                       << (uncovered.empty() ? 0 : uncovered[0].y);
    }
}

TEST(ConicImages, AHyperbolaRangeDrawsOnlyPointsWhoseParameterLiesInIt)
{
    CurveDoc f;
    const vxItemShared hyperbola = f.doc.AddHyperbola(f.Point(-2.5, 0), f.Point(2.5, 0), f.Point(2, 0.5)).lock();
    ASSERT_TRUE(hyperbola);
    const gellipse* engine = AsEllipse(hyperbola->GetEngineObject().Get());
    vxConicImage image;
    const vxViewTransform view = CurveView();
    DrawingCanvas canvas;
    const double from = -0.6, to = 0.4;
    const ktShapeRecorder recorded = RecordedAlone(
        canvas.DC(), [&] { image.DrawConicRange(&canvas.DC(), &view, hyperbola, SCReal(from), SCReal(to)); });
    const Shapes shapes = PartShapes(recorded, 1);
    // Without this, an empty recording would skip the loop below and its range checks would never
    // run.
    ASSERT_FALSE(shapes.empty());
    double lo = 1e9, hi = -1e9;
    for (const wxRealPoint& v : PolylineVertices(shapes)) {
        SCReal t;
        // Turns the drawn vertex back into a parameter: the device point goes to the world, and
        // its projection onto the conic writes the parameter to t.
        engine->ProjectPoint(WorldOf(view, v.x, v.y), &t);
        EXPECT_GE(t.value, from - 0.02);
        EXPECT_LE(t.value, to + 0.02);
        lo = std::min(lo, t.value);
        hi = std::max(hi, t.value);
    }
    // The loop keeps the vertices from leaving the range, but a piece from -0.1 to 0.1 would pass
    // it too. The smallest and largest parameters seen must therefore reach -0.6 and 0.4.
    EXPECT_NEAR(lo, from, 0.02) << "the range's ends are drawn";
    EXPECT_NEAR(hi, to, 0.02);
    // A conic item without an engine conic draws nothing.
    const auto orphan = std::make_shared<vxConic>(SCGObject());
    EXPECT_EQ(orphan->GetConicType(), vxConic::kNoConic);
    EXPECT_TRUE(PartShapes(DrawAlone(canvas.DC(), view, image, orphan), 1).empty());
}
