// Arc length and radius images through the real document: the dimension
// arc beside circular arcs (around the label, on the centre side, beyond the
// range, through angle 0), offset curves beside other arcs whichever way
// they run, the radius line turning with its label and the leader outside,
// the heads of each family, picking and editing, and lost geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "DimensionTestSupport.h"
#include "TestSeed.h"
#include "drawing/dc/ktDC.h"
#include "items/vxArc.h"
#include "items/vxCircleRadius.h"
#include "items/vxCurveMeasures.h"

namespace {

// Draws dimensions alone through DimensionDoc and compares the recorded shapes, and in places the
// marked pixels, with geometry worked out here from the figure. A typical test adds a measure,
// places its label in world units, draws, and splits the shapes of part 0 into arcs, segments and
// heads; part 1 is the label. Expected positions are device pixels, at 48 pixels to a world unit
// with y pointing down. The label has to be placed before drawing, because its position decides
// which form the dimension takes.
const double kTwoPi = 2 * M_PI;

// The circle about (6, 0) of radius 2: device centre (388, 300), 96 pixels.
struct CircleFigure {
    DimensionDoc f;
    // These are owning references. The lost-geometry test has to reset circle, as well as remove
    // it from the document, before the item can expire.
    vxItemShared centre, rim, circle;
    // The rim lies at angle 0 from the centre, so its distance is exactly r. Only the default
    // centre matches kCentre, OnCircle and World; a circle placed elsewhere needs its own device
    // centre, as the small circle further down does.
    CircleFigure(double cx = 6, double cy = 0, double r = 2)
    {
        centre = f.Point(cx, cy);
        rim = f.Point(cx + r, cy);
        circle = f.doc.AddCircle(centre, rim).lock();
    }
    // Angles are in radians, and the arc runs counter-clockwise from the first to the second: from
    // 5.5 to 0.8 it passes through angle 0. The points handed back in p and q are dropped.
    vxItemShared Arc(double from, double to)
    {
        vxItemWeak p, q;
        return f.doc.AddArc(circle, SCReal(from), SCReal(to), p, q).lock();
    }
};

const wxRealPoint kCentre(388, 300);
// The radius is in pixels here, unlike World's. The sine is subtracted because device y grows
// downward: radius 96 at a quarter turn gives (388, 204).
wxRealPoint OnCircle(double radius, double angle)
{
    return wxRealPoint(kCentre.x + radius * std::cos(angle), kCentre.y - radius * std::sin(angle));
}
// The counter-clockwise tangent (as the world sees it) at the angle, on the
// device.
wxRealPoint Tangent(double angle) { return wxRealPoint(-std::sin(angle), -std::cos(angle)); }
double Dot(const wxRealPoint& a, const wxRealPoint& b) { return a.x * b.x + a.y * b.y; }

// The radius is in world units about the default circle's centre. Radius 3.5 at angle 0 gives
// (9.5, 0), which lies 168 pixels from kCentre on the device.
s_point World(double radius, double angle) { return s_point(6 + radius * std::cos(angle), radius * std::sin(angle)); }

TEST(ArcDistanceImages, CircleAnglesRunFromZeroToTwoPi)
{
    const s_circle circle(s_vector(1.0, -2.0), SCReal(3.0));
    const unsigned seed = TestSeed(1511);
    // Printing the seed lets a failing random run be repeated.
    std::cout << "seed " << seed << "\n";
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> turn(-10, 10);
    for (int i = 0; i < 200; ++i) {
        const double a = turn(random);
        const s_point p = PointOnCircleAtAngle(circle, SCReal(a));
        ASSERT_NEAR(std::hypot(p.x.value - 1, p.y.value + 2), 3.0, 1e-12);
        const double back = PointAngleOnCircle(circle, p).value;
        ASSERT_GE(back, 0.0);
        ASSERT_LE(back, kTwoPi);
        // The angle need only come back the same modulo a full turn. An input of -1 returns as
        // about 5.283; the difference is one whole turn, so the remainder is 0.
        ASSERT_NEAR(std::remainder(back - a, kTwoPi), 0.0, 1e-9) << a;
    }
}

TEST(ArcDistanceImages, TheDimensionArcFollowsTheLabelAroundTheArc)
{
    const int kClear = 28;
    // Two arcs are expected where the label breaks the curve, and also where its angle is out of
    // range and a stub stands at either end. One arc is expected where the curve clears the label.
    // At radius 3.5 the dimension goes through the label, 168 pixels out. Labels at 1.0 and 2.15,
    // which are 48 and 103.2 pixels out, leave it at the clearance radius of 96 + 28 = 124 pixels.
    const struct {
        const char* name;
        double from, to, labelAngle, labelRadius;
        bool inRange;
        int arcs;       // recorded arcs of the dimension
        double radius;  // of the dimension arc, pixels
    } cases[] = {
        {"crossing the label", 0.3, 1.8, 1.0, 3.5, true, 2, 3.5 * 48},
        {"beyond the range", 0.3, 1.8, 3.0, 3.5, false, 2, 3.5 * 48},
        {"before the range", 0.3, 1.8, 0.1, 3.5, false, 2, 3.5 * 48},
        {"on the centre side", 0.3, 1.8, 1.0, 1.0, true, 1, 96 + kClear},
        {"close outside", 0.3, 1.8, 1.0, 2.15, true, 1, 96 + kClear},
        {"through zero, label past zero", 5.5, 0.8, 0.2, 3.5, true, 2, 3.5 * 48},
        {"through zero, label before zero", 5.5, 0.8, 6.0, 3.5, true, 2, 3.5 * 48},
        {"through zero, label opposite", 5.5, 0.8, 3.0, 3.5, false, 2, 3.5 * 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CircleFigure g;
        const vxItemShared arc = g.Arc(c.from, c.to);
        ASSERT_TRUE(arc);
        const vxItemShared m = g.f.ArcMeasure(arc);
        ASSERT_TRUE(m);
        PlaceLabel(m, World(c.labelRadius, c.labelAngle));
        const DrawnAlone full = g.f.Draw(m);
        // The full picture has to be drawn before this switch. The second drawing then supplies
        // the label's own ink, which the pixel loop at the end takes out of the full picture.
        SetHideSymbol(m, true);
        const DrawnAlone label = g.f.Draw(m);
        DrawingCanvas::Save(full.picture, std::string("arc_") + c.name);
        const int cw = g.f.CharWidth(m);
        const double ext = cw * std::sqrt(2.0);
        const Shapes shapes = PartShapes(full.recorder, 0);

        const std::vector<const ktShapeSet::Arc*> arcs = Arcs(shapes);
        EXPECT_EQ(arcs.size(), static_cast<size_t>(c.arcs));
        for (const auto* a : arcs) {
            EXPECT_NEAR(Dist(wxRealPoint(a->GetStart().x, a->GetStart().y), kCentre), c.radius, 1.5);
            if (!c.inRange) {
                // Stubs of a tenth of a radian.
                const double sweep = std::fabs(std::remainder(
                    std::atan2(a->GetEnd().y - 300.0, a->GetEnd().x - 388.0) -
                        std::atan2(a->GetStart().y - 300.0, a->GetStart().x - 388.0),
                    kTwoPi));
                // The absolute value drops the direction of the sweep, so the downward y axis does
                // not matter. The remainder folds the jump of atan2 at half a turn, so a stub
                // lying across it still measures about 0.1.
                EXPECT_NEAR(sweep, 0.1, 0.02);
            }
        }
        // Heads at the dimension arc's ends: outward inside the range, at
        // each other beyond it.
        const std::vector<Head> heads = Heads(shapes);
        ASSERT_EQ(heads.size(), 2u);
        for (const Head& head : heads) {
            // Heads may be recorded in either order, so a head is assigned to the end its tip is
            // nearer to.
            const bool first = Dist(head.tip, OnCircle(c.radius, c.from)) < Dist(head.tip, OnCircle(c.radius, c.to));
            const double angle = first ? c.from : c.to;
            EXPECT_NEAR(Dist(head.tip, OnCircle(c.radius, angle)), 0.0, 1.5);
            const double along = Dot(head.Direction(), Tangent(angle));
            // Forward means counter-clockwise. In range, the head at the from end must point
            // backward and the one at the to end forward, so both point outward. Out of range the
            // comparison flips both, and they face each other.
            const bool forward = first != c.inRange;
            EXPECT_GT(forward ? along : -along, 0.9) << (first ? "first" : "second") << " head";
            // The tip and wings are whole pixels: a head one character long
            // turns by up to 4 degrees.
            EXPECT_NEAR(head.HalfAngleDegrees(), 30, 4);
        }
        // Radial extension lines, ext beyond the arc's ends to ext beyond
        // the dimension.
        const std::vector<const ktShapeSet::Segment*> segments = Segments(shapes);
        ASSERT_EQ(segments.size(), 2u);
        for (const auto* s : segments) {
            // The start must be the end near the measured arc and the end the one beyond the
            // dimension; a segment recorded the other way round fails the two distance checks.
            const wxRealPoint a(s->GetStart().x, s->GetStart().y), b(s->GetEnd().x, s->GetEnd().y);
            EXPECT_NEAR(Dist(a, kCentre), 96 + ext, 1.5);
            EXPECT_NEAR(Dist(b, kCentre), c.radius + ext, 1.5);
            // Device y is negated to get back a world angle. atan2 yields values from minus to
            // plus half a turn while the table goes up to 6.0, so the comparison below is made
            // modulo a full turn.
            const double angle = std::atan2(-(a.y - 300), a.x - 388);
            EXPECT_TRUE(std::fabs(std::remainder(angle - c.from, kTwoPi)) < 0.02 ||
                        std::fabs(std::remainder(angle - c.to, kTwoPi)) < 0.02);
        }

        // The ink of the dimension lies on its figures, none in the label
        // (the arc is cut at the label's box: its pen may reach a pixel in).
        wxRect box = full.recorder.GetPartBounds(1);
        box.Deflate(1);
        std::set<std::pair<int, int>> labelInk;
        for (const wxPoint& p : MarkedPixels(label.picture))
            labelInk.insert({p.x, p.y});
        // Pixels shared with the label drawing are skipped. The others must stay out of the
        // shrunken box and lie within 1.5 pixels of an arc or segment, or within a character's
        // width plus 1.5 of a head's tip.
        for (const wxPoint& p : MarkedPixels(full.picture)) {
            if (labelInk.count({p.x, p.y}))
                continue;
            ASSERT_FALSE(box.Contains(p)) << "dimension ink in the label at " << p.x << ", " << p.y;
            const wxRealPoint q(p.x, p.y);
            bool near = false;
            for (const auto* a : arcs)
                near = near || DistanceToArc(q.x, q.y, a->GetStart().x, a->GetStart().y, a->GetEnd().x,
                                             a->GetEnd().y, 388, 300) <= 1.5;
            for (const auto* s : segments)
                near = near || ToSegment(q, wxRealPoint(s->GetStart().x, s->GetStart().y),
                                         wxRealPoint(s->GetEnd().x, s->GetEnd().y)) <= 1.5;
            for (const Head& head : heads)
                near = near || Dist(q, head.tip) <= cw + 1.5;
            ASSERT_TRUE(near) << "stray ink at " << p.x << ", " << p.y;
        }
    }
}

TEST(ArcDistanceImages, OffsetCurvesKeepTheirExtensionLinesAtTheMatchingEnds)
{
    // A parabola's arc, given forward and backward in its parameter.
    for (const bool backward : {false, true}) {
        SCOPED_TRACE(backward ? "backward" : "forward");
        DimensionDoc f;
        const vxItemShared parabola = f.doc.AddParabola(f.Point(5, -1), f.Point(5, -1.5)).lock();
        ASSERT_TRUE(parabola);
        vxItemWeak p, q;
        // Swapping the two parameters keeps the same stretch of parabola but exchanges points 1
        // and 2. Extension lines matched to the wrong ends would then show up in one of the two
        // runs.
        const vxItemShared arc =
            f.doc.AddArc(parabola, SCReal(backward ? 1.5 : -1.5), SCReal(backward ? -1.5 : 1.5), p, q).lock();
        ASSERT_TRUE(arc);
        s_point Q1, Q2;
        ASSERT_TRUE(dynamic_cast<vxArc&>(*arc).GetPoint1Position(Q1));
        ASSERT_TRUE(dynamic_cast<vxArc&>(*arc).GetPoint2Position(Q2));
        const vxItemShared m = f.ArcMeasure(arc);
        ASSERT_TRUE(m);
        // The label on the parabola's convex side, off the curve.
        PlaceLabel(m, s_point(5, 0.0));
        const DrawnAlone drawn = f.Draw(m);
        DrawingCanvas::Save(drawn.picture, std::string("arc_offset_") + (backward ? "backward" : "forward"));
        const int cw = f.CharWidth(m);
        const double ext = cw * std::sqrt(2.0);
        const Shapes shapes = PartShapes(drawn.recorder, 0);
        const wxRealPoint q1 = Device(f.view, Q1), q2 = Device(f.view, Q2);
        const std::vector<Head> heads = Heads(shapes);
        ASSERT_EQ(heads.size(), 2u);
        // The extension lines are the two segments that start ext off an end.
        std::set<int> ends;
        // The recorded segments can include others than the extension lines, so they are filtered
        // by their start: its distance from q1 or q2 must be ext to within 1.5 pixels.
        for (const auto* s : Segments(shapes)) {
            const wxRealPoint a(s->GetStart().x, s->GetStart().y), b(s->GetEnd().x, s->GetEnd().y);
            for (int i = 0; i < 2; ++i) {
                const wxRealPoint& end = i == 0 ? q1 : q2;
                if (std::fabs(Dist(a, end) - ext) > 1.5)
                    continue;
                ends.insert(i);
                // It reaches ext past the head at the same end.
                const Head& head = Dist(heads[0].tip, end) < Dist(heads[1].tip, end) ? heads[0] : heads[1];
                EXPECT_NEAR(ToSegment(head.tip, a, b), 0.0, 1.5);
                EXPECT_NEAR(Dist(b, head.tip), ext, 1.5);
                // The head must be nearer to its own end than to the other one, which rules out
                // extension lines that cross over.
                EXPECT_LT(Dist(head.tip, end), Dist(head.tip, i == 0 ? q2 : q1));
            }
        }
        // Requires that an extension line was found at both ends; without this, a drawing with
        // none would pass the loop unchecked.
        EXPECT_EQ(ends, (std::set<int>{0, 1}));
        // Both heads point outward along the curve.
        const wxRealPoint between = heads[0].tip - heads[1].tip;
        EXPECT_GT(Dot(heads[0].Direction(), between), 0.0);
        EXPECT_LT(Dot(heads[1].Direction(), between), 0.0);
    }
}

TEST(CircleRadiusImages, TheRadiusTurnsWithTheLabelInsideAndLeadsToItOutside)
{
    // The circle's radius is 2 in world units, so labels at 1.0 to 1.2 lie inside it and those at
    // 3.0 and 3.5 outside. The angles cover all four quadrants for the inside form.
    const struct {
        double angle, radius;
        bool inside;
    } cases[] = {{0.4, 1.0, true}, {2.0, 1.1, true}, {3.5, 1.0, true}, {5.0, 1.2, true},
                 {1.0, 3.5, false}, {4.0, 3.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " at " << c.radius);
        CircleFigure g;
        const vxItemShared m = g.f.RadiusMeasure(g.circle);
        ASSERT_TRUE(m);
        PlaceLabel(m, World(c.radius, c.angle));
        const DrawnAlone drawn = g.f.Draw(m);
        DrawingCanvas::Save(drawn.picture, "radius_" + std::to_string(c.angle));
        const int cw = g.f.CharWidth(m);
        const Shapes shapes = PartShapes(drawn.recorder, 0);
        const std::vector<Head> heads = Heads(shapes);
        ASSERT_EQ(heads.size(), 1u);
        const Head& head = heads[0];
        // On the circle in the label's direction; narrow and long.
        EXPECT_NEAR(Dist(head.tip, OnCircle(96, c.angle)), 0.0, 1.0);
        EXPECT_NEAR(head.HalfAngleDegrees(), 15, 1.5);
        // The expected length is cut to whole pixels: a character width of 7 gives 17.5 and so 17.
        EXPECT_NEAR(head.Length(), std::trunc(2.5 * cw), 1.0);
        // Unit vector from the centre towards the label, with y negated for the device. A product
        // near 1 with a head's direction means outward, near -1 inward.
        const wxRealPoint out(std::cos(c.angle), -std::sin(c.angle));
        const std::vector<const ktShapeSet::Segment*> segments = Segments(shapes);
        const wxRect box = drawn.recorder.GetPartBounds(1);
        // The gap allowed between label and leader, cut to whole pixels: a character width of 8
        // gives 5.
        const int pad = static_cast<int>(std::trunc(0.5 * cw + 1));
        if (c.inside) {
            EXPECT_GT(Dot(head.Direction(), out), 0.99) << "the head points away from the centre";
            // The radius line, from the centre, broken at the label.
            ASSERT_EQ(segments.size(), 2u);
            EXPECT_NEAR(Dist(wxRealPoint(segments[0]->GetStart().x, segments[0]->GetStart().y), kCentre), 0, 1.0);
            // Both pieces must end on the radius and outside the label's box. The first piece
            // therefore stops short of the label.
            for (const auto* s : segments) {
                const wxRealPoint end(s->GetEnd().x, s->GetEnd().y);
                EXPECT_NEAR(ToSegment(end, kCentre, OnCircle(96, c.angle)), 0.0, 1.0);
                EXPECT_FALSE(box.Contains(s->GetEnd()));
            }
            continue;
        }
        EXPECT_LT(Dot(head.Direction(), out), -0.99) << "the head points at the centre";
        // The leader: from the circle to the label's facing edge.
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_NEAR(Dist(wxRealPoint(segments[0]->GetStart().x, segments[0]->GetStart().y), OnCircle(96, c.angle)),
                    0.0, 1.0);
        // The leader must stop outside the box yet inside this enlarged copy, so it neither enters
        // the label nor ends far from it. The extra pixel allows for rounding.
        wxRect padded = box;
        padded.Inflate(pad + 1);
        EXPECT_FALSE(box.Contains(segments[0]->GetEnd()));
        EXPECT_TRUE(padded.Contains(segments[0]->GetEnd()));
    }
    // A circle too small for the label on its radius: the leader.
    CircleFigure small(3, 3, 0.3);
    const vxItemShared m = small.f.RadiusMeasure(small.circle);
    // The label is 0.05 units, or 2.4 pixels, from the centre and so inside the circle, whose
    // radius is only 14.4 pixels. A single segment is still expected, since the choice of form
    // also depends on whether the label fits.
    PlaceLabel(m, s_point(3.05, 3.0));
    const DrawnAlone drawn = small.f.Draw(m);
    const std::vector<Head> heads = Heads(PartShapes(drawn.recorder, 0));
    ASSERT_EQ(heads.size(), 1u);
    const wxRealPoint c = Device(small.f.view, s_point(3, 3));
    EXPECT_NEAR(Dist(heads[0].tip, c), 0.3 * 48, 1.0);
    EXPECT_EQ(Segments(PartShapes(drawn.recorder, 0)).size(), 1u);
}

TEST(DimensionImages, RadiusHeadsAreNarrowerAndLongerThanDistanceHeads)
{
    CircleFigure g;
    const vxItemShared radius = g.f.RadiusMeasure(g.circle);
    PlaceLabel(radius, World(1.0, 1.0));
    const vxItemShared distance = g.f.DistanceMeasure(g.centre, g.rim);
    PlaceLabel(distance, s_point(7, 1.5));
    // The width read from the radius item also serves for the distance item, so the table relies
    // on both labels having the same character width.
    const int cw = g.f.CharWidth(radius);
    const struct {
        vxItemShared item;
        double halfAngle, length;
    } cases[] = {{radius, 15, std::trunc(2.5 * cw)}, {distance, 30, double(cw)}};
    for (const auto& c : cases) {
        const std::vector<Head> heads = Heads(PartShapes(g.f.Draw(c.item).recorder, 0));
        // An empty list would make the loop below pass without checking a head.
        ASSERT_FALSE(heads.empty());
        for (const Head& head : heads) {
            EXPECT_NEAR(head.HalfAngleDegrees(), c.halfAngle, 1.5);
            EXPECT_NEAR(head.Length(), c.length, 1.0);
        }
    }
}

TEST(DimensionImages, TargetsOfRadiiOpenFromEveryPartAndArcAnnotationsFromTheLabel)
{
    CircleFigure g;
    const vxItemShared constraint =
        g.f.doc.AddCircleRadiusConstraint(g.circle, vxValue::ConstructFromText(u"2", 0)).lock();
    ASSERT_TRUE(constraint);
    ExpectRequestForEveryPart(g.f.images.radiusConstraint, constraint, g.f.doc, g.f.view,
                              {2, dynamic_cast<vxCircleRadiusConstraint&>(*constraint).GetValueText(), false});
    // On a circle of its own: the document answers the constraint for the same circle.
    const vxItemShared annotation =
        g.f.doc.AddCircleRadiusAnnotation(g.f.doc.AddCircle(g.rim, g.f.Point(9, 0)), MUIStringHandleFromText(u"r"))
            .lock();
    ASSERT_TRUE(annotation);
    ExpectRequestForEveryPart(g.f.images.radiusAnnotation, annotation, g.f.doc, g.f.view, {5, u"r", false});
    // An image must give no target for an item of the other radius kind, even though both items
    // measure a circle's radius.
    EXPECT_FALSE(g.f.images.radiusConstraint.CreateTarget(annotation, wxRect(), 1));
    EXPECT_FALSE(g.f.images.radiusAnnotation.CreateTarget(constraint, wxRect(), 1));

    const vxItemShared arc = g.Arc(0.3, 1.8);
    const vxItemShared arcNote = g.f.doc.AddArcDistanceAnnotation(arc, MUIStringHandleFromText(u"s")).lock();
    ASSERT_TRUE(arcNote);
    // A target is created for both parts, but only the label's fills the request. Part 0 must
    // leave it empty, unlike the radius annotation above, which opens from every part.
    for (const int part : {1, 0}) {
        vxEditRequestShared request;
        g.f.images.arcAnnotation.CreateTarget(arcNote, wxRect(1, 2, 3, 4), part)->Open(request, &g.f.doc, g.f.view);
        ASSERT_EQ(static_cast<bool>(request), part == 1);
        if (request) {
            EXPECT_EQ(request->GetKind(), 5);
            EXPECT_EQ(request->text, u"s");
        }
    }
    EXPECT_FALSE(g.f.images.arcAnnotation.CreateTarget(constraint, wxRect(), 1));
    const vxItemShared arcMeasure = g.f.ArcMeasure(arc);
    vxEditRequestShared request;
    // For the measure, part 0 is enough to open a request, in contrast to the arc annotation just
    // checked.
    g.f.images.arcMeasure.CreateTarget(arcMeasure, wxRect(), 0)->Open(request, &g.f.doc, g.f.view);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->GetKind(), 6);
}

TEST(DimensionImages, ArcsAndRadiiPickTheirLabelTheirLineAndNothingBeside)
{
    CircleFigure g;
    const vxItemShared radius = g.f.RadiusMeasure(g.circle);
    PlaceLabel(radius, World(1.2, 0.0));
    const vxItemShared arcMeasure = g.f.ArcMeasure(g.Arc(0.3, 1.8));
    PlaceLabel(arcMeasure, World(3.5, 1.0));
    // The radius label is centred 57.6 pixels right of the centre, so a point 15 pixels out is on
    // the inner piece of the line. The arc's point is at 0.5 rad, between its start at 0.3 and the
    // label at 1.0; the normal there is radial.
    const struct {
        vxItemShared item;
        wxRealPoint onLine;  // a point of the dimension away from label and heads
        wxRealPoint normal;  // across the line there
    } cases[] = {
        {radius, wxRealPoint(388 + 15, 300), wxRealPoint(0, 1)},
        {arcMeasure, OnCircle(3.5 * 48, 0.5), wxRealPoint(std::cos(0.5), -std::sin(0.5))},
    };
    for (const auto& c : cases) {
        vxItemImage& image = g.f.images.For(*c.item);
        const DrawnAlone drawn = g.f.Draw(c.item);
        const wxRect label = drawn.recorder.GetPartBounds(1);
        const wxPoint centre(label.x + label.width / 2, label.y + label.height / 2);
        // Picks with a 4 by 4 pixel square around the rounded point, reaching 2 pixels to either
        // side.
        const auto pick = [&](wxRealPoint p) {
            return PickedParts(image, c.item, g.f.doc, g.f.view,
                               wxRect(static_cast<int>(std::lround(p.x)) - 2, static_cast<int>(std::lround(p.y)) - 2,
                                      4, 4));
        };
        EXPECT_EQ(pick(wxRealPoint(centre.x, centre.y)), std::set<int>{1});
        EXPECT_EQ(pick(c.onLine), std::set<int>{0});
        // Six pixels across the line, the square no longer reaches it, so neither side may pick a
        // part.
        for (const double side : {-1.0, 1.0})
            EXPECT_TRUE(pick(c.onLine + wxRealPoint(side * 6 * c.normal.x, side * 6 * c.normal.y)).empty());
    }
}

TEST(DimensionImages, ArcsAndRadiiWithoutTheirGeometryDrawTheLabelOrNothing)
{
    CircleFigure g;
    const vxItemShared radius = g.f.RadiusMeasure(g.circle);
    const vxItemShared arcMeasure = g.f.ArcMeasure(g.Arc(0.3, 1.8));
    // Labels on the centre itself.
    for (const vxItemShared& item : {radius, arcMeasure}) {
        // A label on the centre has no direction from it, so there is no angle to turn the radius
        // or the arc to. The label itself must still be drawn.
        PlaceLabel(item, s_point(6, 0));
        const DrawnAlone drawn = g.f.Draw(item);
        EXPECT_FALSE(drawn.recorder.GetPartBounds(1).IsEmpty());
    }
    // Labels at infinity.
    for (const vxItemShared& item : {radius, arcMeasure}) {
        // Nothing is asserted about the picture; the drawing only has to return with a position
        // that is not finite.
        PlaceLabel(item, s_point(HUGE_VAL, 0));
        g.f.Draw(item);
    }
    // The circle gone while the items are still held: the label alone.
    for (const vxItemShared& item : {radius, arcMeasure})
        PlaceLabel(item, s_point(7, 1));
    // The labels were moved back to a finite place just before, so that the missing circle is the
    // only thing wrong in these drawings.
    ASSERT_TRUE(g.f.doc.RemoveItem(g.circle));
    const vxItemWeak circle = g.circle;
    g.circle.reset();
    // Expiry proves that neither the document nor the two measures keep the circle alive. The
    // measures themselves survive through the references held in this test.
    ASSERT_TRUE(circle.expired());
    for (const vxItemShared& item : {radius, arcMeasure}) {
        const DrawnAlone drawn = g.f.Draw(item);
        EXPECT_TRUE(Heads(PartShapes(drawn.recorder, 0)).empty());
    }
    // A null context or view, an item of another kind.
    DrawingCanvas canvas;
    // The first call has no context to draw on; the next three get the canvas but lack a view or a
    // fitting item. All must leave the picture unmarked, which the last check confirms.
    g.f.images.radiusMeasure.Draw(nullptr, &g.f.view, radius);
    g.f.images.radiusMeasure.Draw(&canvas.DC(), nullptr, radius);
    g.f.images.radiusMeasure.Draw(&canvas.DC(), &g.f.view, g.centre);
    g.f.images.arcMeasure.Draw(&canvas.DC(), &g.f.view, g.centre);
    MathDrawStyle style;
    // The radius measure is not an annotation, so this image must refuse it and report an empty
    // rectangle at the origin.
    EXPECT_EQ(g.f.images.radiusAnnotation.DrawLabel(&canvas.DC(), &g.f.view, radius, style), wxRect(0, 0, 0, 0));
    EXPECT_TRUE(MarkedPixels(canvas.Picture()).empty());
}

}  // namespace
