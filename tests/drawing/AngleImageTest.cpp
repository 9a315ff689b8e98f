// Angle and direction images through the real document: arcs laid out and
// drawn, their outside form, congruence marks, picking and editing, bad
// parents, and figures saved and opened again.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include <wx/cmdproc.h>
#include <wx/filename.h>

#include "ImageTestSupport.h"
#include "TestSeed.h"
#include "ValueLabelTestSupport.h"
#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxAngleImage.h"
#include "drawing/images/vxDirectionImage.h"
#include "fileformat/vxDocIO.h"
#include "items/vxAngle.h"
#include "items/vxDirection.h"
#include "toolkit/WxText.h"

namespace {

const double kPi = std::acos(-1.0);

// The item font every test fixes, so that character widths are read back.
wxFont ItemFont() { return wxFont(wxFontInfo(10).FaceName("DejaVu Sans")); }

// Copies the item's whole style, changes four settings and writes it back, so the other settings
// stay as they were. An argument left out is reset, not kept: a later FixStyle(item, 3, 1) also
// turns the arrowheads on again. The figure helpers below call it on each item they make, so a
// test that wants marks calls it once more.
void FixStyle(const vxItemShared& item, int tics = 0, int congruence = 0, bool heads = true)
{
    vxDisplayProperties style = item->GetDisplayProperties();
    style.SetTextFont(ItemFont());
    style.SetTicCount(tics);
    style.SetAngleCongruenceStyle(congruence);
    style.SetShowArrowheads(heads);
    item->SetDisplayProperties(style);
}

// The width comes from the item's own font on the given canvas, so the font must be fixed first.
// The image sizes its arcs, strokes and stubs in multiples of this width; the tests read it back
// and build their expected radii from it, so they hold on machines that measure the font
// differently.
int CharWidth(DrawingCanvas& canvas, const vxItemShared& item)
{
    const vxViewTransform view = FigureView();
    return GetCharWidth(&canvas.DC(), &view, *item);
}

// Two segments from the vertex (3, 3) at the given directions (radians).
struct LegsFigure {
    // Each figure owns its document, so two figures never share items. With the defaults the legs
    // end at (6, 3) and (3, 6), a right angle open to the upper right. In world coordinates y
    // grows upward; on the picture the same legs run right and up, at device directions 0 and
    // -pi/2.
    vxDoc doc;
    vxItemShared vertex, a, b, first, second;
    explicit LegsFigure(double angle1 = 0.0, double angle2 = kPi / 2, double length = 3.0)
    {
        const s_point v(3.0, 3.0);
        vertex = doc.AddPointAtPosition(v, SCReal(0.0)).lock();
        a = doc.AddPointAtPosition(s_point(3.0 + length * std::cos(angle1), 3.0 + length * std::sin(angle1)),
                                   SCReal(0.0))
                .lock();
        b = doc.AddPointAtPosition(s_point(3.0 + length * std::cos(angle2), 3.0 + length * std::sin(angle2)),
                                   SCReal(0.0))
                .lock();
        first = doc.AddLineSegment(vertex, a).lock();
        second = doc.AddLineSegment(vertex, b).lock();
    }
    // The quadrant (true, true) takes both segments in the direction they were drawn, away from
    // the vertex, so the measured sector is the one between the legs. The style is fixed here
    // because the expected sizes depend on the font.
    vxItemShared Measure()
    {
        vxItemShared m = doc.AddAngleMeasure(ktAngleQuadrant(true, true), first, second, 1, nullptr, nullptr, false)
                             .lock();
        FixStyle(m);
        return m;
    }
    // The text is read as an expression, so u"pi/2" is the exact value. It should agree with the
    // legs the figure was made with, as the tests do: pi/2 for the right angle and 0.3 for the
    // narrow one.
    vxItemShared Constraint(const char16_t* value)
    {
        vxItemShared c =
            doc.AddAngleConstraint(ktAngleQuadrant(true, true), first, second, vxValue::ConstructFromText(value, 0))
                .lock();
        FixStyle(c);
        return c;
    }
    vxItemShared Annotation()
    {
        vxItemShared c =
            doc.AddAngleAnnotation(ktAngleQuadrant(true, true), first, second, MUIStringHandleFromText(u"a")).lock();
        FixStyle(c);
        return c;
    }
};

double Distance(const s_point& p, const s_point& q) { return std::hypot(p.x.value - q.x.value, p.y.value - q.y.value); }
double Direction(const s_point& from, const s_point& to)
{
    return std::atan2(to.y.value - from.y.value, to.x.value - from.x.value);
}
// The angle swept from a to b about c, in [0, 2 pi), as seen on the screen
// (counter-clockwise with y down).
double SweepSeen(const s_point& a, const s_point& b, const s_point& c)
{
    // With y down atan2 grows clockwise on the screen, hence the minus sign. From a = (1, 0) to b
    // = (0, -1) about the origin the directions are 0 and -pi/2, so the result is pi/2; from b to
    // a it is -pi/2, which the first loop lifts to 3 pi/2. Swapping a and b therefore gives the
    // rest of the circle, not the same angle.
    double s = -(Direction(c, b) - Direction(c, a));
    while (s < 0)
        s += 2 * kPi;
    while (s >= 2 * kPi)
        s -= 2 * kPi;
    return s;
}

// Unit directions and the vertex alone, without a document, so the layout can be tested for
// itself. The vertex is that of LegsFigure, which keeps both kinds of test at the same place in
// the view.
AngleLegs Legs(double angle1, double angle2)
{
    AngleLegs legs;
    legs.first = s_vector(std::cos(angle1), std::sin(angle1));
    legs.second = s_vector(std::cos(angle2), std::sin(angle2));
    legs.vertex = s_point(3.0, 3.0);
    return legs;
}

// Looks at the 3 by 3 pixels round the rounded position, which absorbs one pixel of rounding in
// the drawing. Two features closer than about two pixels can't be told apart this way. Pixels
// outside the picture are skipped, so a position off the picture counts as empty.
bool IsInked(const wxImage& image, double x, double y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = static_cast<int>(std::lround(x)) + dx, py = static_cast<int>(std::lround(y)) + dy;
            if (px >= 0 && py >= 0 && px < image.GetWidth() && py < image.GetHeight() && Grey(image, px, py) < 160)
                return true;
        }
    return false;
}

// Draws one item in the figure's view and returns the picture. With a canvas handed in, the ink is
// added to what that canvas holds, and the caller can go on measuring text with its context;
// without one the canvas ends with the call and just the picture is left. The recorder, when asked
// for, receives the shapes by part number.
wxImage DrawAlone(vxItemImage& image, const vxItemShared& item, vxDoc& doc, ktShapeRecorder* recorder = nullptr,
                  DrawingCanvas* into = nullptr)
{
    DrawingCanvas own;
    DrawingCanvas& canvas = into != nullptr ? *into : own;
    const vxViewTransform view = FigureView();
    const ktShapeRecorder recorded = DrawRecorded(canvas.DC(), view, image, item, doc);
    if (recorder != nullptr)
        *recorder = recorded;
    return canvas.Picture();
}

// ---- the arc layout alone ----

TEST(AngleImages, LayoutFollowsTheWorkedSizesAndStubsAreFiveWidthsLong)
{
    const vxViewTransform view = FigureView();
    const int w = 7;
    // The layout takes its radius in world units, so 25 pixels are turned into world units here;
    // the points it returns are in pixels again.
    const SCReal r(25.0 * view.GetPixelSize());
    // Angle (degrees), kept choice before, outside after.
    struct Case {
        double degrees;
        bool before, outside;
    };
    // The choice hangs on the chord between the stroke ends, 53 pixels out. At 44 degrees it is 2
    // * 53 * sin(22) = 39.7 and the arrows go outside; at 44.6 degrees it is 40.2 and they stay
    // inside. Both angles are tried with both earlier choices, which shows that the earlier choice
    // doesn't sway the result.
    const Case cases[] = {{30, false, true}, {44.0, false, true}, {44.6, false, false}, {60, true, false},
                          {44.6, true, false}, {44.0, true, true},  {89, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, before " << c.before);
        AngleArcLayout layout;
        bool outside = c.before;
        LayOutAngleArc(view, Legs(0.3, 0.3 + c.degrees * kPi / 180), r, w, ArcForm::ByChord, outside, layout);
        EXPECT_EQ(outside, c.outside);
        EXPECT_EQ(layout.outside, c.outside);
        // The leg strokes reach four character widths beyond the arc: 25 + 4 * 7 = 53. P1 and P2
        // are their ends, P3 and P4 lie on the arc itself. One pixel of slack covers the rounding
        // of the points.
        EXPECT_NEAR(Distance(layout.P0, layout.P1), 53.0, 1.0);
        EXPECT_NEAR(Distance(layout.P0, layout.P2), 53.0, 1.0);
        EXPECT_NEAR(Distance(layout.P0, layout.P3), 25.0, 1.0);
        EXPECT_NEAR(Distance(layout.P0, layout.P4), 25.0, 1.0);
        // Outside, P3 to P4 and P5 to P6 are two separate stubs, the first ending on the first leg
        // and the second starting on the second. Five widths are 35 pixels, so at radius 25 each
        // sweeps 1.4 radians. A stub run the wrong way round would sweep 2 pi - 1.4 and fail here.
        if (c.outside) {
            // Each stub: an arc five character widths long, ending on its leg.
            EXPECT_NEAR(SweepSeen(layout.P3, layout.P4, layout.P0) * 25.0, 5.0 * w, 1.0);
            EXPECT_NEAR(SweepSeen(layout.P5, layout.P6, layout.P0) * 25.0, 5.0 * w, 1.0);
            EXPECT_NEAR(Distance(layout.P4, layout.P0) * std::fabs(Direction(layout.P0, layout.P4) -
                                                                   Direction(layout.P0, layout.P1)),
                        0.0, 1.0);
        } else {
            // Inside, the one arc runs from P3 on the first leg to P4 on the second, so its sweep
            // is the opening itself.
            EXPECT_NEAR(SweepSeen(layout.P3, layout.P4, layout.P0), c.degrees * kPi / 180, 0.05);
        }
    }
    // The forms that never go outside: inside and reversed (at 0.87 r).
    for (const ArcForm form : {ArcForm::Inside, ArcForm::Reversed}) {
        // Starts with the outside choice set and legs only 0.3 radians apart, whose chord of about
        // 16 pixels would send the ByChord form outside. These forms must clear the flag all the
        // same. Reversed shrinks just the arc, to 0.87 * 25 = 21.75 pixels; the strokes still end
        // at 53.
        AngleArcLayout layout;
        bool outside = true;
        LayOutAngleArc(view, Legs(0.0, 0.3), r, w, form, outside, layout);
        EXPECT_FALSE(outside);
        EXPECT_NEAR(Distance(layout.P0, layout.P3), form == ArcForm::Reversed ? 0.87 * 25 : 25.0, 1.0);
        EXPECT_NEAR(Distance(layout.P0, layout.P1), 53.0, 1.0);
    }
}

TEST(AngleImages, ArrowAimsLieOnTheArcOneHeadFromItsEnds)
{
    // The seed is printed so that a failing run can be repeated. Openings from 0.2 to nearly pi
    // give both the outside and the inside form at this radius.
    const unsigned seed = TestSeed(1408);
    std::cout << "seed " << seed << "\n";
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> turn(0.0, 2 * kPi), opening(0.2, kPi - 0.05);
    const vxViewTransform view = FigureView();
    for (int i = 0; i < 200; ++i) {
        const double a = turn(random), open = opening(random);
        AngleArcLayout layout;
        bool outside = false;
        const SCReal r(30.0 * view.GetPixelSize());
        LayOutAngleArc(view, Legs(a, a + open), r, 7, ArcForm::ByChord, outside, layout);
        SCOPED_TRACE(testing::Message() << "legs " << a << " + " << open);
        // The aims sit on the circle, about an arrowhead (10 px) from the tips.
        const s_point& tip1 = layout.outside ? layout.P4 : layout.P3;
        const s_point& tip2 = layout.outside ? layout.P5 : layout.P4;
        // The aims sit on the circle, one head's share of the chord between
        // the stroke ends (in angle) from the tips.
        const double chord = Distance(layout.P1, layout.P2);
        // For a right angle at radius 30 the strokes end at 58, the chord is 82 pixels and delta
        // is 1.571 * 10 / 82 = 0.19 radians. The aim is then 2 * 30 * sin(0.096) = 5.7 pixels from
        // its tip, measured straight across.
        const double delta = open * 10.0 / chord;
        for (const auto& [tip, aim] : {std::pair(tip1, layout.P7), std::pair(tip2, layout.P8)}) {
            EXPECT_NEAR(Distance(aim, layout.P0), 30.0, 1.0);
            EXPECT_NEAR(Distance(aim, tip), 2 * 30.0 * std::sin(delta / 2), 2.0);  // both rounded to pixels
        }
        // The tips lie on the legs.
        EXPECT_NEAR(std::remainder(Direction(layout.P0, tip1) - Direction(layout.P0, layout.P1), 2 * kPi), 0.0,
                    1.5 / 30);
        EXPECT_NEAR(std::remainder(Direction(layout.P0, tip2) - Direction(layout.P0, layout.P2), 2 * kPi), 0.0,
                    1.5 / 30);
    }
}

TEST(AngleImages, LegsThatCoincideGetNoArrowheads)
{
    // Both legs point the same way, so the chord that the choice and the heads' share are measured
    // by is zero. The layout must still answer finite points, since a single undefined coordinate
    // would pass on into the drawing.
    const vxViewTransform view = FigureView();
    AngleArcLayout layout;
    bool outside = false;
    LayOutAngleArc(view, Legs(0.4, 0.4), SCReal(25.0 * view.GetPixelSize()), 7, ArcForm::ByChord, outside, layout);
    EXPECT_TRUE(outside) << "a chord of zero takes the outside form";
    for (const s_point& p : {layout.P3, layout.P4, layout.P5, layout.P6, layout.P7, layout.P8})
        EXPECT_TRUE(std::isfinite(p.x.value) && std::isfinite(p.y.value));
    // The aims fall on the tips: no direction, no head.
    EXPECT_LT(Distance(layout.P7, layout.P4), 1e-9);
    EXPECT_LT(Distance(layout.P8, layout.P5), 1e-9);
}

// ---- through the items ----

TEST(AngleImages, ArcPixelsLieOnTheTrueCircleWithinTheSweep)
{
    // The right angle takes the inside form and 0.4 radians the outside one, so both ways of
    // drawing go through the same pixel check.
    for (const double open : {kPi / 2, 0.4}) {
        SCOPED_TRACE(testing::Message() << "opening " << open);
        LegsFigure f(0.2, 0.2 + open);
        const vxItemShared angle = f.Measure();
        vxAngleMeasureImage image;
        DrawingCanvas canvas;
        ktShapeRecorder recorder;
        const wxImage picture = DrawAlone(image, angle, f.doc, &recorder, &canvas);
        DrawingCanvas::Save(picture, open > 1 ? "angle_right" : "angle_outside");
        const int w = CharWidth(canvas, angle);
        const vxViewTransform view = FigureView();
        const s_point c = view.WorldToDeviceReal(s_point(3.0, 3.0));
        // These repeat the image's own sizes. For a width of 7: r = trunc(23.31) + 2 = 25, the
        // strokes end at 25 + 28 = 53 and a head is trunc(10.5) = 10 pixels long. The arc's radius
        // comes from the item's attachment here, not from a radius passed in.
        const double r = std::trunc(3.33 * w) + 2.0, stroke = r + 4.0 * w, head = std::trunc(1.5 * w);
        // Drawing leaves its choice in the item's imageState, so the bit may be read just after
        // the picture has been made.
        const bool outside = (dynamic_cast<vxAngle&>(*angle).imageState & kArrowsOutsideBit) != 0;
        EXPECT_EQ(outside, open < 1);
        const wxRect label = recorder.GetPartBounds(2);
        const double a1 = -0.2, a2 = -(0.2 + open);  // device directions of the legs
        const auto onLeg = [&](double x, double y, double a) {
            return DistanceToSegment(x, y, c.x.value, c.y.value, c.x.value + stroke * std::cos(a),
                                     c.y.value + stroke * std::sin(a));
        };
        // The angle one stub sweeps: 35 / 25 = 1.4 radians for a width of 7. It widens the allowed
        // part of the circle beyond both legs; an inside arc gets no such allowance.
        const double reach = outside ? 5.0 * w / r : 0.0;
        // The function answers how far a pixel lies from the nearest place where ink is allowed,
        // and zero where it may be anything. The label's box, grown by two pixels for soft edges,
        // is left out because its glyphs follow no such rule.
        const double worst = WorstInkDistance(picture, [&](double x, double y) {
            wxRect grown = label;
            grown.Inflate(2);
            if (grown.Contains(wxPoint(static_cast<int>(x), static_cast<int>(y))))
                return 0.0;
            double d = std::min(onLeg(x, y, a1), onLeg(x, y, a2));
            // The circle within the sweep (and the stubs beyond the legs).
            const double at = std::atan2(y - c.y.value, x - c.x.value);
            // The allowed sweep starts at the second leg, since device directions fall as world
            // angles rise. For an opening of 0.4 it runs from -0.6 - 1.4 = -2.0 to -0.2 + 1.4 =
            // 1.2. Measuring from its start and lifting negative values by a turn keeps the test
            // right across the jump of atan2.
            const double from = a2 - reach, to = a1 + reach;
            double rel = at - from;
            while (rel < 0)
                rel += 2 * kPi;
            if (rel <= to - from + 1e-9)
                d = std::min(d, std::fabs(std::hypot(x - c.x.value, y - c.y.value) - r));
            // The arrowheads: within a head's length of the arc's end on each leg.
            for (const double a : {a1, a2}) {
                // The heads stick out to the sides of the arc, so a disc round the point where the
                // arc meets each leg is let through. The pixel more than a head's length allows
                // for rounding.
                const double ex = c.x.value + r * std::cos(a), ey = c.y.value + r * std::sin(a);
                if (std::hypot(x - ex, y - ey) <= head + 1.0)
                    d = 0.0;
            }
            return d;
        });
        EXPECT_LE(worst, 1.5);
        // The arc is there: ink along it at the middle of the sweep.
        if (!outside) {
            const double mid = (a1 + a2) / 2;
            EXPECT_TRUE(IsInked(picture, c.x.value + r * std::cos(mid), c.y.value + r * std::sin(mid)));
        } else {
            // Half way along the first leg's stub, on the side away from the opening. The check
            // opposite the bisector complements it: stubs of the right length leave that side of
            // the circle empty.
            const double beyond = a1 + 0.5 * reach;
            EXPECT_TRUE(IsInked(picture, c.x.value + r * std::cos(beyond), c.y.value + r * std::sin(beyond)));
            // The fault this mends: a stub sweeping most of a circle.
            const double opposite = (a1 + a2) / 2 + kPi;
            EXPECT_FALSE(IsInked(picture, c.x.value + r * std::cos(opposite), c.y.value + r * std::sin(opposite)));
        }
    }
}

TEST(AngleImages, CongruenceMarksStandWhereTheCountAndStyleSay)
{
    struct Case {
        int tics, style;
        std::vector<double> inkedRadii;    // in widths from the main arc, at mid sweep
        std::vector<double> emptyRadii;
    };
    // The count includes the main arc, and the further arcs are added by turns outside and inside:
    // 3 gives 0, +1 and -1 widths, 4 adds +2. A count of 0 draws the same single arc as 1. Style 1
    // keeps one arc and marks it with short strokes across, so nothing lies as far out as 1.6
    // widths.
    const Case cases[] = {{1, 0, {0}, {1, -1}},       {3, 0, {0, 1, -1}, {2}},      {4, 0, {0, 1, -1, 2}, {-2, 3}},
                          {3, 1, {0}, {1.6}},         {0, 0, {0}, {1, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tics << " tics, style " << c.style);
        LegsFigure f(0.0, kPi / 2);
        const vxItemShared angle = f.Measure();
        FixStyle(angle, c.tics, c.style);
        vxAngleMeasureImage image;
        DrawingCanvas canvas;
        const wxImage picture = DrawAlone(image, angle, f.doc, nullptr, &canvas);
        DrawingCanvas::Save(picture, "angle_tics_" + std::to_string(c.tics) + "_" + std::to_string(c.style));
        const int w = CharWidth(canvas, angle);
        double e = std::trunc(3.33 * w);
        if (c.tics > 0)
            e += c.style == 0 ? c.tics * w : w;
        const s_point centre = FigureView().WorldToDeviceReal(s_point(3.0, 3.0));
        // The attachment starts without an offset: the arc at the minimum radius.
        const double r = std::trunc(3.33 * w) + 2.0;
        (void)e;
        // The device bisector of the right angle is -pi/4. A turn of 0.12 radians leaves the
        // label's direction but stays far from both legs, whose ink would otherwise be taken for
        // an arc.
        const double mid = -kPi / 4 + 0.12;  // off the label's direction
        // For a width of 7 the main arc lies at 25 pixels, so k = 2 looks at 39 and k = -2 at 11.
        for (const double k : c.inkedRadii)
            EXPECT_TRUE(IsInked(picture, centre.x.value + (r + k * w) * std::cos(mid),
                                centre.y.value + (r + k * w) * std::sin(mid)))
                << k;
        for (const double k : c.emptyRadii)
            EXPECT_FALSE(IsInked(picture, centre.x.value + (r + k * w) * std::cos(mid),
                                 centre.y.value + (r + k * w) * std::sin(mid)))
                << k;
        // The three strokes stand 0.2 radians apart about the bisector, 0.785 being pi/4. They are
        // looked for 0.7 widths outside the arc, where the arc's own ink doesn't reach. The last
        // check falls midway between two strokes, about 3 pixels from either at this radius,
        // beyond the one pixel that IsInked looks around.
        if (c.style == 1) {
            // Ticks at 0.585, 0.785 and 0.985 rad from the second leg, not between.
            for (const double t : {0.585, 0.785, 0.985})
                EXPECT_TRUE(IsInked(picture, centre.x.value + (r + 0.7 * w) * std::cos(-kPi / 2 + t),
                                    centre.y.value + (r + 0.7 * w) * std::sin(-kPi / 2 + t)))
                    << t;
            EXPECT_FALSE(IsInked(picture, centre.x.value + (r + 0.7 * w) * std::cos(-kPi / 2 + 0.685),
                                 centre.y.value + (r + 0.7 * w) * std::sin(-kPi / 2 + 0.685)));
        }
    }
}

TEST(AngleImages, DefaultRadiusGrowsForMarksAndSmallAnglesWithMarksStayInside)
{
    // 0.3 radians are about 17 degrees, narrow enough for the outside form when nothing else
    // speaks against it.
    LegsFigure f(0.0, 0.3);
    const vxItemShared angle = f.Measure();
    vxAngleMeasureImage image;
    DrawingCanvas canvas;
    const vxViewTransform view = FigureView();
    const int w = CharWidth(canvas, angle);
    const double pixel = view.GetPixelSize();
    struct Case {
        int tics, style;
        double grows;
    };
    // Arcs in style 0 need a width of room for each tic, strokes across in style 1 need one width
    // whatever their count, and style 5 adds nothing. For a width of 7 the radii are 23, 44, 30
    // and 23 pixels. The result is in world units, hence the division by the pixel size.
    for (const Case c : {Case{0, 0, 0}, Case{3, 0, 3.0 * w}, Case{3, 1, double(w)}, Case{2, 5, 0}}) {
        FixStyle(angle, c.tics, c.style);
        EXPECT_NEAR(image.GetArcRadius(&view, &canvas.DC(), angle).value / pixel, std::trunc(3.33 * w) + c.grows,
                    1e-6)
            << c.tics << " " << c.style;
        // The default radius is passed on to the layout, as far as the marks have grown it. The
        // last case matters here: style 5 doesn't grow the radius, yet its two tics still keep the
        // angle inside.
        AngleArcLayout layout;
        image.ComputeArcLayout(&canvas.DC(), angle, &view, image.GetArcRadius(&view, &canvas.DC(), angle), layout,
                               0);
        EXPECT_EQ(layout.outside, c.tics == 0) << "a 17 degree angle goes outside only without marks";
    }
    // A negative offset is raised to the minimum; a positive one pushes out.
    auto* attachment = dynamic_cast<vxLineLineAngleAttachment*>(dynamic_cast<vxAngle&>(*angle).GetBehavior().get());
    ASSERT_NE(attachment, nullptr);
    // A radius of zero makes the layout take the arc from the attachment's offset, which is in
    // world units. At -2.0 the arc stays at the minimum, trunc(3.33 w) + 2; at 0.5 it moves out by
    // half a unit's worth of pixels. The loop above leaves the style whose marks add no room, so
    // the minimum is the plain one.
    for (const double offset : {-2.0, 0.5}) {
        attachment->distance = SCReal(offset);
        attachment->clampDistance = false;
        AngleArcLayout layout;
        image.ComputeArcLayout(&canvas.DC(), angle, &view, SCReal(0.0), layout, 0);
        const double expected = std::trunc(3.33 * w) + 2.0 + (offset > 0 ? offset / pixel : 0.0);
        EXPECT_NEAR(Distance(layout.P0, layout.P3), expected, 1.0) << offset;
    }
}

TEST(AngleImages, ArrowheadsFollowTheStyleAndAWideAngleStaysInside)
{
    // 2.2 radians are 126 degrees. Three tics give arcs beside the main one, so the heads are
    // checked on the main arc and on the one a width further out.
    for (const bool heads : {true, false}) {
        LegsFigure f(0.0, 2.2);  // more than a right angle
        const vxItemShared angle = f.Measure();
        FixStyle(angle, 3, 0, heads);
        vxAngleMeasureImage image;
        DrawingCanvas canvas;
        const wxImage picture = DrawAlone(image, angle, f.doc, nullptr, &canvas);
        DrawingCanvas::Save(picture, heads ? "angle_wide_heads" : "angle_wide_noheads");
        EXPECT_EQ(dynamic_cast<vxAngle&>(*angle).imageState & kArrowsOutsideBit, 0);
        const int w = CharWidth(canvas, angle);
        const s_point c = FigureView().WorldToDeviceReal(s_point(3.0, 3.0));
        // Beside each head's base, off the arc: ink only with arrowheads, on
        // the main arc and the congruence arcs alike.
        const double head = std::trunc(1.5 * w);
        for (const double r : {std::trunc(3.33 * w) + 2.0, std::trunc(3.33 * w) + 2.0 + w}) {
            // For a head of 10 pixels and a radius of 25 this is 0.32 radians, 8 pixels along the
            // arc from the first leg and so near the head's broad end. The position is also moved
            // inward by a fifth of a head, off the arc's own stroke; any ink there belongs to the
            // head.
            const double a = -head / r * 0.8;  // near the first leg, inside the sweep
            const double x = c.x.value + (r - head * 0.2) * std::cos(a), y = c.y.value + (r - head * 0.2) * std::sin(a);
            EXPECT_EQ(IsInked(picture, x, y), heads) << r;
        }
    }
}

TEST(AngleImages, ExtraAngleDrawsASecondArcUnderPartZero)
{
    struct Case {
        double extra;
        std::set<int> parts;
    };
    // Part 0 is the second arc, part 1 the main arc and part 2 the label. An extra angle of zero,
    // one too small to see and one that is not a number must all leave part 0 out, so that nothing
    // can pick it. When it is drawn, its bounds must differ from the main arc's.
    for (const Case& c : {Case{0.0, {-1, 1, 2}}, Case{1e-9, {-1, 1, 2}}, Case{0.3, {-1, 0, 1, 2}},
                          Case{std::nan(""), {-1, 1, 2}}}) {
        SCOPED_TRACE(c.extra);
        LegsFigure f(0.0, kPi / 2);
        const vxItemShared angle = f.Measure();
        dynamic_cast<vxAngle&>(*angle).SetExtraAngle(SCReal(c.extra));
        vxAngleMeasureImage image;
        ktShapeRecorder recorder;
        DrawAlone(image, angle, f.doc, &recorder);
        EXPECT_EQ(recorder.GetPartKeys(), c.parts);
        if (c.parts.count(0) != 0) {
            EXPECT_NE(recorder.GetPartBounds(0), recorder.GetPartBounds(1));
        }
    }
}

TEST(AngleImages, ArcAndLabelPickApartAndOpenWhatTheKindEdits)
{
    // Apart: the document answers an equivalent item on the same lines.
    LegsFigure f(0.0, kPi / 2), g(0.0, kPi / 2);
    const vxItemShared measure = f.Measure();
    const vxItemShared constraint = g.Constraint(u"pi/2");
    ASSERT_TRUE(measure && constraint);
    vxAngleMeasureImage measureImage;
    vxAngleConstraintImage constraintImage;
    const vxViewTransform figure = FigureView();
    // Both kinds go through the base class, so the shared picking is tested once for each; the
    // branches on item == measure below mark where the kinds differ.
    for (const auto& [item, image] : {std::pair<vxItemShared, vxAngleImage*>(measure, &measureImage),
                                      std::pair<vxItemShared, vxAngleImage*>(constraint, &constraintImage)}) {
        vxDoc& doc = item == measure ? f.doc : g.doc;
        ktShapeRecorder recorder;
        DrawingCanvas canvas;
        const wxImage picture = DrawAlone(*image, item, doc, &recorder, &canvas);
        DrawingCanvas::Save(picture, item == measure ? "pick_measure" : "pick_constraint");
        const wxRect label = recorder.GetPartBounds(2);
        const s_point c = FigureView().WorldToDeviceReal(s_point(3.0, 3.0));
        AngleArcLayout layout;
        const vxViewTransform view = FigureView();
        image->ComputeArcLayout(&canvas.DC(), item, &view, SCReal(0.0), layout, 0);
        const double r = Distance(layout.P0, layout.P3);
        // An inked pixel on the arc, away from the legs and the label.
        wxPoint onArc(-100, -100);
        // Searches the picture instead of computing a position, so the pick is made on real ink.
        // The legs run along the device axes through the vertex, so ten pixels from either axis is
        // clear of them, and a 12 pixel box round the pixel must miss the label. If nothing fits,
        // the negative start value stops the test at the assertion.
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x) {
                const double d = std::hypot(x - c.x.value, y - c.y.value);
                if (Grey(picture, x, y) < 200 && std::fabs(d - r) < 1.0 && std::fabs(x - c.x.value) > 10 &&
                    std::fabs(y - c.y.value) > 10 && !label.Intersects(wxRect(x - 6, y - 6, 12, 12)))
                    onArc = wxPoint(x, y);
            }
        ASSERT_GE(onArc.x, 0);
        EXPECT_EQ(PickedParts(*image, item, doc, figure, wxRect(onArc.x - 2, onArc.y - 2, 4, 4)), (std::set<int>{1}));
        const wxPoint mid(label.x + label.width / 2, label.y + label.height / 2);
        EXPECT_EQ(PickedParts(*image, item, doc, figure, wxRect(mid.x - 2, mid.y - 2, 4, 4)), (std::set<int>{2}));
        EXPECT_TRUE(PickedParts(*image, item, doc, figure, wxRect(c.x.value + 120, c.y.value + 120, 4, 4)).empty());
        // Above the label: 3 pixels beyond the pen's reach nothing, at its reach the label.
        int pen = 0;
        // The pen style is answered for a selected part, so the label is selected before its pen
        // width is asked for. The two picks that follow differ by 4 pixels in height: the first
        // ends short of the pen's reach, the second overlaps it. The label is deselected again so
        // that the checks on the arc start clean.
        dynamic_cast<vxMarkedValueItem&>(*item).SetLabelSelected(true);
        ASSERT_TRUE(image->GetPenStyle(item, 2, &pen, nullptr));
        EXPECT_TRUE(PickedParts(*image, item, doc, figure, wxRect(mid.x, label.y - pen - 3 - 4, 4, 4)).empty());
        EXPECT_EQ(PickedParts(*image, item, doc, figure, wxRect(mid.x, label.y - pen - 3, 4, 4)), (std::set<int>{2}));
        dynamic_cast<vxMarkedValueItem&>(*item).SetLabelSelected(false);

        // Selecting the arc widens only the arc.
        dynamic_cast<vxMarkedValueItem&>(*item).SetMarkSelected(true);
        EXPECT_TRUE(image->GetPenStyle(item, 1, nullptr, nullptr));
        EXPECT_FALSE(image->GetPenStyle(item, 2, nullptr, nullptr));
        // The arc's target changes the mark's selection alone. Opening it leaves the request
        // empty, which leaves the caller to decide what a double click on the arc means.
        const vxItemTargetShared arc = image->CreateTarget(item, recorder.GetPartBounds(1), 1);
        ASSERT_TRUE(arc);
        arc->SetSelected(false);
        EXPECT_FALSE(dynamic_cast<vxMarkedValueItem&>(*item).IsMarkSelected());
        vxEditRequestShared fromArc;
        arc->Open(fromArc, &doc, FigureView());
        EXPECT_FALSE(fromArc) << "the arc gives no request of its own";

        // From here the kinds part. The measure's label selects the mark with it and opens a
        // request of kind 6 with no value part; the constraint's label selects itself alone and
        // opens kind 2, filled with the constraint's text, its bounds and the angle flag.
        const vxItemTargetShared labelTarget = image->CreateTarget(item, label, 2);
        ASSERT_TRUE(labelTarget);
        labelTarget->SetSelected(true);
        EXPECT_TRUE(dynamic_cast<vxMarkedValueItem&>(*item).IsLabelSelected());
        // The measure's label target is the output name's: the whole item.
        EXPECT_EQ(dynamic_cast<vxMarkedValueItem&>(*item).IsMarkSelected(), item == measure);
        vxEditRequestShared opened;
        labelTarget->Open(opened, &doc, FigureView());
        ASSERT_TRUE(opened);
        if (item == measure) {
            EXPECT_EQ(opened->GetKind(), 6);
            EXPECT_EQ(image->GetValuePart(), -1);
        } else {
            EXPECT_EQ(opened->GetKind(), 2);
            EXPECT_TRUE(opened->isAngle);
            EXPECT_EQ(opened->text, dynamic_cast<vxAngleConstraint&>(*item).GetValueText());
            EXPECT_EQ(opened->bounds, label);
            EXPECT_EQ(image->GetValuePart(), 2);
        }
    }
    // The constraint image refuses what is no constraint of its kind.
    EXPECT_FALSE(constraintImage.CreateTarget(measure, wxRect(), 2));
    // An annotation's label opens the annotation editor on its text, as an angle.
    LegsFigure h(0.0, kPi / 2);
    // A third figure, again so that the document doesn't answer one of the items made before. The
    // rectangle given to the target is arbitrary, since just the request's kind, text and angle
    // flag are looked at.
    const vxItemShared annotation = h.Annotation();
    vxAngleAnnotationImage annotationImage;
    vxEditRequestShared typed;
    annotationImage.CreateTarget(annotation, wxRect(1, 2, 3, 4), 2)->Open(typed, &h.doc, figure);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->GetKind(), 5);
    EXPECT_TRUE(typed->isAngle);
    EXPECT_EQ(typed->text, u"a");
    EXPECT_EQ(annotationImage.GetValuePart(), 2);
    EXPECT_FALSE(annotationImage.CreateTarget(measure, wxRect(), 2));
}

TEST(AngleImages, TypedAnglesAreCheckedByTheConstraintChain)
{
    LegsFigure f(0.0, kPi / 2);
    const vxItemShared constraint = f.Constraint(u"pi/2");
    vxAngleConstraintImage image;
    // The default angle mode is shared by the whole program, so the value found is put back at the
    // end. The checks in between are EXPECTs, which don't leave the function, so a failing one
    // doesn't carry the changed mode into later tests.
    const int kept = GetDefaultAngleMode();
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        SetDefaultAngleMode(mode);
        struct Case {
            const char16_t* text;
            int verdict;
        };
        // A plain number or expression passes in either mode without a question; an equation and a
        // pair of coordinates are refused with verdict 1 and one message. The dialogs are made
        // anew for each case, so their count starts from zero and no real dialog waits for an
        // answer.
        for (const Case c : {Case{u"pi/3", 0}, Case{u"45", 0}, Case{u"x=1", 1}, Case{u"(1,2)", 1}}) {
            AnsweringDialogs dialogs(wxID_OK);
            vxValue value = vxValue::ConstructFromText(c.text, 0);
            value.SetIsAngle(true);
            EXPECT_EQ(image.ValidateValue(&f.doc, constraint, value, true), c.verdict) << ToWxString(c.text);
            EXPECT_EQ(dialogs.shown, c.verdict == 0 ? 0 : 1);
        }
    }
    SetDefaultAngleMode(kept);
}

TEST(AngleImages, AReversedConstraintDrawsItsArcInsideTheStrokes)
{
    // A narrow angle on purpose: by its chord it would go outside, so an inside layout at the end
    // shows that being reversed takes precedence.
    LegsFigure f(0.0, 0.3);
    const vxItemShared constraint = f.Constraint(u"0.3");
    ASSERT_TRUE(constraint);
    auto& angle = dynamic_cast<vxAngleConstraint&>(*constraint);
    // The item's quadrant turned against the engine's edge: the solved
    // figure runs against the stored orientation.
    angle.ChangeQuadrant(ktAngleQuadrant(false, true));
    ASSERT_TRUE(angle.IsOrientationReversed());
    vxAngleConstraintImage image;
    DrawingCanvas canvas;
    const wxImage picture = DrawAlone(image, constraint, f.doc, nullptr, &canvas);
    DrawingCanvas::Save(picture, "angle_reversed");
    // The flag is brought up to date by drawing, so it is read after the picture is made and not
    // straight after the quadrant has changed.
    EXPECT_FALSE(angle.GetArcSideFlag());
    AngleArcLayout layout;
    const vxViewTransform view = FigureView();
    image.ComputeArcLayout(&canvas.DC(), constraint, &view, SCReal(0.0), layout, 0);
    EXPECT_FALSE(layout.outside) << "reversed arcs keep the inside form";
    // The strokes end four widths beyond the full radius and don't shrink, so the full radius is
    // found from them: 53 - 28 = 25 for a width of 7. The arc itself must then lie at 0.87 * 25 =
    // 21.75 pixels.
    const double full = Distance(layout.P0, layout.P1) - 4.0 * CharWidth(canvas, constraint);
    EXPECT_NEAR(Distance(layout.P0, layout.P3), 0.87 * full, 1.0);
    // Turned back, the flag follows at the next drawing.
    angle.ChangeQuadrant(ktAngleQuadrant(true, true));
    // Turning the quadrant back need not undo the reversal, since that also depends on the solved
    // figure. The flag is therefore checked just when the item says it is no longer reversed.
    if (!angle.IsOrientationReversed()) {
        DrawAlone(image, constraint, f.doc);
        EXPECT_TRUE(angle.GetArcSideFlag());
    }
}

TEST(AngleImages, ALabelDraggedIntoAnotherSectorAndUndoneGivesItsArcBack)
{
    LegsFigure f(0.0, kPi / 2);
    const vxItemShared angle = f.Annotation();
    ASSERT_TRUE(angle);
    auto& item = dynamic_cast<vxAngle&>(*angle);
    vxAngleAnnotationImage image;
    const wxImage before = DrawAlone(image, angle, f.doc);
    const ktAngleQuadrant quadrant = item.GetQuadrant();
    // The label alone dragged round the vertex into the opposite sector.
    f.doc.ClearSelection();
    // Just the label is selected, not the mark, so the drag moves the label and leaves the legs
    // where they are.
    item.SetLabelSelected(true);
    // The number of commands before the drag. What comes on top of it belongs to the drag, however
    // many steps that takes, and just those are undone below.
    const size_t steps = f.doc.GetCommandProcessor()->GetCommands().GetCount();
    const s_point from = item.GetLabelPosition(0);
    // The label's position mirrored through the vertex: a label at (4, 4) goes to (2, 2). That
    // lies in the opposite sector whatever the label's distance from the vertex.
    const s_point to(3.0 - (from.x.value - 3.0), 3.0 - (from.y.value - 3.0));
    f.doc.DragSelection(from, to, from, to);
    f.doc.DragSelectedItems();
    // Undo puts back an item restored from its step, so the pointer held from before may no longer
    // be the document's item. The annotation is looked up again by its type; the figure has just
    // one.
    const auto current = [&f] {
        vxItemShared found;
        for (const vxItemShared& each : DocumentItems(f.doc))
            if (dynamic_cast<vxAngleAnnotation*>(each.get()) != nullptr)
                found = each;
        return found;
    };
    ASSERT_TRUE(current());
    const wxImage dragged = DrawAlone(image, current(), f.doc);
    DrawingCanvas::Save(dragged, "angle_dragged");
    EXPECT_NE(dynamic_cast<vxAngle&>(*current()).GetQuadrant(), quadrant);
    // The ink went over to the other side of the vertex.
    const auto side = [](const wxImage& picture) {
        const std::vector<wxPoint> ink = InkedPixels(picture);
        double sum = 0;
        for (const wxPoint& p : ink)
            sum += p.x;
        return ink.empty() ? 0.0 : sum / ink.size() - FigureView().WorldToDeviceReal(s_point(3, 3)).x.value;
    };
    EXPECT_GT(side(before), 5.0);
    EXPECT_LT(side(dragged), -5.0);
    const size_t added = f.doc.GetCommandProcessor()->GetCommands().GetCount() - steps;
    EXPECT_GE(added, 1u);
    for (size_t i = 0; i < added; ++i)
        ASSERT_TRUE(f.doc.GetCommandProcessor()->Undo());
    // The undone figure holds the item again (restored from its step).
    const vxItemShared restored = current();
    ASSERT_TRUE(restored);
    // The quadrant alone would not show that the arc is drawn back in its place, so the picture is
    // compared as well, allowing fewer than 5 pixels in 10000 to differ.
    EXPECT_EQ(dynamic_cast<vxAngle&>(*restored).GetQuadrant(), quadrant);
    const wxImage undone = DrawAlone(image, restored, f.doc);
    EXPECT_GT(side(undone), 5.0);
    EXPECT_LT(DifferingShare(before, undone), 0.0005);
}

TEST(AngleImages, OutsideChoiceSurvivesAPickBetweenTwoPaints)
{
    // The outside choice is kept in the item and is both read and written by the image's work.
    // Picking also goes through the image, so a pick that changed the choice would make the next
    // paint differ with nothing edited. The picked rectangle is far from the symbol, and the two
    // pictures must agree in each pixel.
    LegsFigure f(0.0, 0.3);
    const vxItemShared angle = f.Measure();
    vxAngleMeasureImage image;
    const wxImage first = DrawAlone(image, angle, f.doc);
    const std::uint8_t state = dynamic_cast<vxAngle&>(*angle).imageState;
    EXPECT_NE(state & kArrowsOutsideBit, 0);
    PickedParts(image, angle, f.doc, FigureView(), wxRect(10, 10, 4, 4));
    EXPECT_EQ(dynamic_cast<vxAngle&>(*angle).imageState, state);
    const wxImage second = DrawAlone(image, angle, f.doc);
    EXPECT_EQ(DifferingShare(first, second), 0.0);
}

TEST(AngleImages, LabelSitsAtTheAttachmentsPositionForRandomLegs)
{
    const unsigned seed = TestSeed(8140);
    std::cout << "seed " << seed << "\n";
    std::mt19937 random(seed);
    // The openings keep 0.1 radians away from 0 and pi, so the two lines always cross clearly at
    // the vertex. The random flags turn either line round, which brings in the sectors beside and
    // opposite the drawn legs.
    std::uniform_real_distribution<double> turn(0.0, 2 * kPi), opening(0.1, kPi - 0.1);
    std::uniform_int_distribution<int> flag(0, 1);
    for (int i = 0; i < 200; ++i) {
        const double a = turn(random), open = opening(random);
        const ktAngleQuadrant q(flag(random) == 1, flag(random) == 1);
        SCOPED_TRACE(testing::Message() << "legs " << a << " + " << open << ", quadrant " << q.first << q.second);
        LegsFigure f(a, a + open);
        const vxItemShared angle =
            f.doc.AddAngleAnnotation(q, f.first, f.second, MUIStringHandleFromText(u"x")).lock();
        ASSERT_TRUE(angle);
        FixStyle(angle);
        vxAngleAnnotationImage image;
        ktShapeRecorder recorder;
        DrawAlone(image, angle, f.doc, &recorder);
        // Read after the drawing, which measures the label and places it; the size check at the
        // end confirms that this has happened. The recorded box must be centred on the position to
        // 1.5 pixels, which allows for whole pixel rounding on both sides.
        const wxPoint at = FigureView().WorldToDevice(dynamic_cast<vxAngle&>(*angle).GetLabelPosition(0));
        const wxRect label = recorder.GetPartBounds(2);
        ASSERT_NEAR(label.x + label.width / 2.0, at.x, 1.5);
        ASSERT_NEAR(label.y + label.height / 2.0, at.y, 1.5);
        ASSERT_GT(dynamic_cast<vxValueItem&>(*angle).GetLabelSize().x.value, 0.0);
    }
}

TEST(AngleImages, ParallelOrDeletedLinesDrawTheFallbackOrNothing)
{
    // Parallel lines: drawn about the midpoint of their anchors.
    {
        vxDoc doc;
        const vxItemShared p1 = doc.AddPointAtPosition(s_point(1, 1), SCReal(0.0)).lock();
        const vxItemShared p2 = doc.AddPointAtPosition(s_point(4, 1), SCReal(0.0)).lock();
        const vxItemShared p3 = doc.AddPointAtPosition(s_point(1, 3), SCReal(0.0)).lock();
        const vxItemShared p4 = doc.AddPointAtPosition(s_point(4, 3), SCReal(0.0)).lock();
        const vxItemShared l1 = doc.AddLineSegment(p1, p2).lock(), l2 = doc.AddLineSegment(p3, p4).lock();
        const vxItemShared angle =
            doc.AddAngleAnnotation(ktAngleQuadrant(true, true), l1, l2, MUIStringHandleFromText(u"p")).lock();
        // The document may refuse an angle between parallel lines, and the image may record no
        // label; both are accepted. If there is a label, it must contain the point (2.5, 2.0), the
        // middle of the four end points, or start within 40 pixels of it.
        if (angle) {
            FixStyle(angle);
            vxAngleAnnotationImage image;
            ktShapeRecorder recorder;
            const wxImage picture = DrawAlone(image, angle, doc, &recorder);
            DrawingCanvas::Save(picture, "angle_parallel");
            if (recorder.GetPart(2) != nullptr) {
                const wxRect label = recorder.GetPartBounds(2);
                const wxPoint mid = FigureView().WorldToDevice(s_point(2.5, 2.0));
                EXPECT_TRUE(label.Contains(mid) || std::hypot(label.x - mid.x, label.y - mid.y) < 40);
            }
        }
    }
    // A parent that has gone: no symbol, and nothing undefined drawn.
    LegsFigure f(0.0, kPi / 2);
    const vxItemShared angle = f.Measure();
    vxAngleMeasureImage image;
    // Empties the second parent directly, which leaves the item as it is when its line has been
    // deleted while something still holds the item.
    dynamic_cast<vxAngle&>(*angle).SetParent(vxItemWeak(), 1);
    ktShapeRecorder recorder;
    DrawAlone(image, angle, f.doc, &recorder);
    // The symbol's part may be missing or may be there without shapes; either way nothing is drawn
    // for it. The layout is asked for separately and must leave its points at the origin.
    EXPECT_EQ(recorder.GetPart(1) != nullptr ? recorder.GetPart(1)->GetShapes().size() : 0u, 0u);
    AngleArcLayout layout;
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    image.ComputeArcLayout(&canvas.DC(), angle, &view, SCReal(1.0), layout, 0);
    EXPECT_EQ(Distance(layout.P1, s_point(0, 0)), 0.0) << "no legs, no layout";
    // No context or view: nothing, and an all-zero label.
    MathDrawStyle style;
    EXPECT_EQ(image.DrawLabel(nullptr, &view, angle, style), wxRect(0, 0, 0, 0));
    image.Draw(nullptr, &view, angle);
    image.Draw(&canvas.DC(), nullptr, angle);
}

// ---- directions ----

struct LineFigure {
    // A line four times d long, starting at (2, 2). For a unit vector the line is 4 units long;
    // the zero vector puts both ends on one point, which the last tests use for a line without a
    // direction.
    vxDoc doc;
    vxItemShared p, q, line;
    explicit LineFigure(const s_vector& d)
    {
        p = doc.AddPointAtPosition(s_point(2.0, 2.0), SCReal(0.0)).lock();
        q = doc.AddPointAtPosition(s_point(2.0 + 4 * d.x.value, 2.0 + 4 * d.y.value), SCReal(0.0)).lock();
        line = doc.AddLineSegment(p, q).lock();
    }
};

TEST(DirectionImages, SlopeRunsRightAndRisesToTheLine)
{
    struct Case {
        double dx, dy;
    };
    // A rising line with dx : dy = 3 : 4 and a level one. Kind 0 of the direction measure is the
    // slope, drawn as a run and a rise; kind 1, used further down, is the angle with an arc.
    for (const Case c : {Case{0.6, 0.8}, Case{1.0, 0.0}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        LineFigure f(s_vector(c.dx, c.dy));
        const vxItemShared slope = f.doc.AddDirectionMeasure(f.line, 0, 1, nullptr, nullptr, false).lock();
        ASSERT_TRUE(slope);
        FixStyle(slope);
        vxDirectionMeasureImage image;
        DrawingCanvas canvas;
        const vxViewTransform view = FigureView();
        const int w = CharWidth(canvas, slope);
        AngleArcLayout layout;
        image.ComputeArcLayout(slope, &canvas.DC(), &view, image.GetArcRadius(&view, &canvas.DC(), slope), layout);
        // The triangle's long side is 7.5 widths, 52.5 pixels for a width of 7, so the steep line
        // runs 31.5 to the right and rises 42. P0 to P1 is the run and P1 to P2 the rise; on the
        // screen up means a smaller y, hence P1 minus P2.
        EXPECT_NEAR(layout.P1.x.value - layout.P0.x.value, 1.5 * 5 * w * c.dx, 1.0);
        EXPECT_NEAR(layout.P1.y.value - layout.P0.y.value, 0.0, 1e-9);
        EXPECT_NEAR(layout.P1.y.value - layout.P2.y.value, 1.5 * 5 * w * c.dy, 1.0) << "upward";
        const wxImage picture = DrawAlone(image, slope, f.doc, nullptr, &canvas);
        DrawingCanvas::Save(picture, c.dy > 0 ? "slope" : "slope_flat");
        // The rise arrow's middle is inked; a flat line has no rise.
        if (c.dy > 0) {
            EXPECT_TRUE(IsInked(picture, layout.P1.x.value, (layout.P1.y.value + layout.P2.y.value) / 2));
        } else {
            EXPECT_EQ(Distance(layout.P1, layout.P2), 0.0);
        }
        EXPECT_TRUE(IsInked(picture, (layout.P0.x.value + layout.P1.x.value) / 2, layout.P0.y.value));
    }
}

TEST(DirectionImages, DirectionArcHasItsOwnRadiusHeadsAndNoMarks)
{
    LineFigure f(s_vector(0.6, 0.8));
    const vxItemShared direction = f.doc.AddDirectionMeasure(f.line, 1, 1, nullptr, nullptr, false).lock();
    ASSERT_TRUE(direction);
    vxDirectionMeasureImage image;
    std::vector<wxImage> pictures;
    // Drawn once with heads and no tics, once with three tics and the heads off. Each pass has its
    // own canvas, so the second picture doesn't contain the first and the two can be compared
    // pixel by pixel.
    for (const auto& [tics, heads] : {std::pair(0, true), std::pair(3, false)}) {
        FixStyle(direction, tics, 0, heads);
        DrawingCanvas canvas;
        const vxViewTransform view = FigureView();
        const int w = CharWidth(canvas, direction);
        AngleArcLayout layout;
        image.ComputeArcLayout(direction, &canvas.DC(), &view, SCReal(0.0), layout);
        // The direction's arc is wider than an angle's: trunc(5 w) + 2 against trunc(3.33 w) + 2,
        // so 37 pixels and not 25 for a width of 7. The strokes again go four widths further, to
        // 65.
        EXPECT_NEAR(Distance(layout.P0, layout.P3), std::trunc(5.0 * w) + 2.0, 1.0);
        EXPECT_NEAR(Distance(layout.P0, layout.P1), std::trunc(5.0 * w) + 2.0 + 4.0 * w, 1.0);
        EXPECT_FALSE(layout.outside);
        pictures.push_back(DrawAlone(image, direction, f.doc, nullptr, &canvas));
    }
    DrawingCanvas::Save(pictures[0], "direction_arc");
    // Neither the tic count nor the arrowhead switch changes the picture.
    EXPECT_EQ(DifferingShare(pictures[0], pictures[1]), 0.0);
}

TEST(DirectionImages, AHorizontalLineDrawsStubsWithoutHeads)
{
    // A level line makes an angle of zero with the horizontal, so both legs fall together and a
    // head would have no direction to point in.
    LineFigure f(s_vector(1.0, 0.0));
    const vxItemShared direction = f.doc.AddDirectionMeasure(f.line, 1, 1, nullptr, nullptr, false).lock();
    ASSERT_TRUE(direction);
    FixStyle(direction);
    vxDirectionMeasureImage image;
    ktShapeRecorder recorder;
    DrawingCanvas canvas;
    const wxImage picture = DrawAlone(image, direction, f.doc, &recorder, &canvas);
    DrawingCanvas::Save(picture, "direction_horizontal");
    const int w = CharWidth(canvas, direction);
    const s_point c = FigureView().WorldToDeviceReal(s_point(2.0, 2.0));
    const double r = std::trunc(5.0 * w) + 2.0;
    // Everything of the symbol lies on the leg or on the circle: no heads.
    const wxRect label = recorder.GetPartBounds(2);
    const double worst = WorstInkDistance(picture, [&](double x, double y) {
        wxRect grown = label;
        grown.Inflate(2);
        if (grown.Contains(wxPoint(static_cast<int>(x), static_cast<int>(y))))
            return 0.0;
        // The single leg allowed runs to the right as far as a stroke does, r + 4 w. A head would
        // put ink beside both the leg and the circle and raise the worst distance above 1.5.
        return std::min(DistanceToSegment(x, y, c.x.value, c.y.value, c.x.value + r + 4 * w, c.y.value),
                        std::fabs(std::hypot(x - c.x.value, y - c.y.value) - r));
    });
    EXPECT_LE(worst, 1.5);
}

TEST(DirectionImages, ALineOfNoLengthDrawsNothingUndefined)
{
    for (const int kind : {0, 1}) {
        LineFigure f(s_vector(0.0, 0.0));
        const vxItemShared direction = f.doc.AddDirectionMeasure(f.line, kind, 1, nullptr, nullptr, false).lock();
        // Refusal is a valid answer and is noted in the output, so a run shows which kinds were
        // really drawn. Where an item is made, its symbol must stay of ordinary size; an undefined
        // direction would show up as bounds far too large, if at all.
        if (!direction) {
            std::cout << "no direction item on a line of no length (kind " << kind << ")\n";
            continue;  // the document refuses a line without a direction
        }
        FixStyle(direction);
        vxDirectionMeasureImage image;
        ktShapeRecorder recorder;
        DrawAlone(image, direction, f.doc, &recorder);
        if (recorder.GetPart(1) != nullptr) {
            const wxRect bounds = recorder.GetPartBounds(1);
            EXPECT_LT(bounds.width, 400) << kind;
            EXPECT_LT(bounds.height, 400) << kind;
        }
    }
}

TEST(DirectionImages, ConstraintLabelOpensTheAngleEditorForBothKinds)
{
    for (const int kind : {0, 1}) {
        LineFigure f(s_vector(0.6, 0.8));
        const vxItemShared constraint =
            f.doc.AddDirectionConstraint(f.line, kind, vxValue::ConstructFromText(kind == 0 ? u"4/3" : u"1", 0))
                .lock();
        ASSERT_TRUE(constraint) << kind;
        FixStyle(constraint);
        vxDirectionConstraintImage image;
        ktShapeRecorder recorder;
        DrawAlone(image, constraint, f.doc, &recorder);
        const wxRect label = recorder.GetPartBounds(2);
        const vxItemTargetShared target = image.CreateTarget(constraint, label, 2);
        ASSERT_TRUE(target);
        vxEditRequestShared opened;
        target->Open(opened, &f.doc, FigureView());
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->GetKind(), 2);
        EXPECT_TRUE(opened->isAngle);
        vxEditRequestShared fromSymbol;
        image.CreateTarget(constraint, label, 1)->Open(fromSymbol, &f.doc, FigureView());
        EXPECT_FALSE(fromSymbol);
        // The refused equation brings up a message, which this answers so that the test doesn't
        // wait for a user.
        AnsweringDialogs dialogs(wxID_OK);
        EXPECT_EQ(image.ValidateValue(&f.doc, constraint, vxValue::ConstructFromText(u"y=2", 0), true), 1);
    }
}

// ---- kept pictures and files ----

TEST(AngleImages, ReopenedFiguresDrawTheSameAndMatchTheKeptPicture)
{
    vxDoc doc;
    std::vector<vxItemShared> lines;
    // Each segment gets end points made for it. The first two cross at (3.5, 3) at 45 degrees and
    // give the four sectors; the last two start from one position 17 degrees apart, for the
    // outside form.
    const auto segment = [&](s_point a, s_point b) {
        const vxItemShared p = doc.AddPointAtPosition(a, SCReal(0.0)).lock();
        const vxItemShared q = doc.AddPointAtPosition(b, SCReal(0.0)).lock();
        return doc.AddLineSegment(p, q).lock();
    };
    const vxItemShared h = segment(s_point(0.5, 3), s_point(7.5, 3));
    const vxItemShared d = segment(s_point(1.5, 1), s_point(5.5, 5));
    const vxItemShared n = segment(s_point(7, 0.5), s_point(8.5, 0.8));
    const vxItemShared m = segment(s_point(7, 0.5), s_point(8.5, 1.3));
    std::vector<vxItemShared> items;
    int tics = 0;
    for (const ktAngleQuadrant q : {ktAngleQuadrant(true, true), ktAngleQuadrant(true, false),
                                    ktAngleQuadrant(false, true), ktAngleQuadrant(false, false)}) {
        const vxItemShared angle = doc.AddAngleAnnotation(q, h, d, MUIStringHandleFromText(u"a")).lock();
        ASSERT_TRUE(angle);
        // The counts 0, 1, 2 and 3 go with the styles 0, 1, 0 and 1, so the four sectors between
        // them show the plain arc, a single stroke across, two arcs and three strokes.
        FixStyle(angle, tics, tics % 2);
        tics += 1;
        items.push_back(angle);
    }
    const vxItemShared small = doc.AddAngleAnnotation(ktAngleQuadrant(true, true), n, m,
                                                      MUIStringHandleFromText(u"s"))
                                   .lock();
    FixStyle(small);
    // All annotations go onto one canvas in the document's order, so a reopened document that
    // changed the order could also change the picture where items overlap.
    const auto drawAll = [](vxDoc& document) {
        vxAngleAnnotationImage image;
        DrawingCanvas canvas;
        const vxViewTransform view = FigureView();
        for (const vxItemShared& item : DocumentItems(document))
            if (dynamic_cast<vxAngleAnnotation*>(item.get()) != nullptr)
                DrawRecorded(canvas.DC(), view, image, item, document);
        return canvas.Picture();
    };
    // Where each angle's label is drawn, as last drawn.
    const auto labelPoints = [](vxDoc& document) {
        std::vector<s_point> points;
        for (const vxItemShared& item : DocumentItems(document))
            if (auto* angle = dynamic_cast<vxAngleAnnotation*>(item.get()))
                points.push_back(angle->GetLabelPosition(0));
        return points;
    };
    const wxImage before = drawAll(doc);
    // Taken after drawing, because drawing is what settles where a label sits. The same order,
    // drawing and then reading, is kept for both reopened documents.
    const std::vector<s_point> placedBefore = labelPoints(doc);
    DrawingCanvas::Save(before, "angles_before");
    EXPECT_TRUE(MatchesGolden(before, "angle_images"));
    // Saved and opened, twice: the same items with their marks, each label
    // where it was.
    const auto reopen = [](vxDoc& from, vxDoc& to) {
        const wxString path = wxFileName::CreateTempFileName("angles") + ".qv";
        wxString error;
        // These assertions leave just this function, not the test around it. The size comparisons
        // below then stop the test if a document stayed empty.
        ASSERT_TRUE(vxDocIO::SaveDocumentFile(from, path, error)) << error;
        ASSERT_TRUE(vxDocIO::LoadDocument(to, path, true));
        wxRemoveFile(path);
    };
    // The second file is written from the first reopened document, not from the original, so a
    // small shift that one round trip adds would be added again and show.
    vxDoc once, twice;
    reopen(doc, once);
    const wxImage after = drawAll(once);
    const std::vector<s_point> placedOnce = labelPoints(once);
    reopen(once, twice);
    const wxImage again = drawAll(twice);
    const std::vector<s_point> placedTwice = labelPoints(twice);
    ASSERT_EQ(placedOnce.size(), placedBefore.size());
    ASSERT_EQ(placedTwice.size(), placedBefore.size());
    for (std::size_t i = 0; i < placedBefore.size(); ++i) {
        EXPECT_LE(Distance(placedOnce[i], placedBefore[i]), 1e-9) << "angle " << i;
        EXPECT_LE(Distance(placedTwice[i], placedBefore[i]), 1e-9) << "angle " << i;
    }
    DrawingCanvas::Save(after, "angles_reopened");
    // The marks are compared as numbers too, so that a lost count is reported as such and not just
    // as a differing picture.
    std::vector<int> ticsBefore, ticsAfter;
    for (const vxItemShared& item : DocumentItems(doc))
        if (dynamic_cast<vxAngleAnnotation*>(item.get()) != nullptr)
            ticsBefore.push_back(item->GetDisplayProperties().GetTicCount(25));
    for (const vxItemShared& item : DocumentItems(once))
        if (dynamic_cast<vxAngleAnnotation*>(item.get()) != nullptr)
            ticsAfter.push_back(item->GetDisplayProperties().GetTicCount(25));
    EXPECT_EQ(ticsAfter, ticsBefore);
    EXPECT_EQ(DifferingShare(before, after), 0.0);
    EXPECT_EQ(DifferingShare(after, again), 0.0);
}

// Measured angles and directions, one label moved off its bisector, drawn
// (which lays out their labels and arcs), saved and opened twice: every
// label is drawn where it was and the pictures are the same.
TEST(AngleImages, MeasurementLabelsStayWhereTheyWereThroughEachOpening)
{
    vxDoc doc;
    const auto point = [&](double x, double y) { return doc.AddPointAtPosition(s_point(x, y), SCReal(0.0)).lock(); };
    const vxItemShared v = point(3, 3), a = point(7, 3.5), b = point(4, 6.5);
    const vxItemShared first = doc.AddLineSegment(v, a).lock(), second = doc.AddLineSegment(v, b).lock();
    const vxItemShared slanted = doc.AddLineSegment(point(1, 0.5), point(3.5, 1.5)).lock();
    const vxItemShared steep = doc.AddLineSegment(point(8, 0.5), point(9, 2.5)).lock();
    const vxItemShared real =
        doc.AddAngleMeasure(ktAngleQuadrant(true, true), first, second, 1, nullptr, nullptr, false).lock();
    const vxItemShared other =
        doc.AddAngleMeasure(ktAngleQuadrant(false, true), first, second, 1, nullptr, nullptr, false).lock();
    const vxItemShared direction = doc.AddDirectionMeasure(slanted, 1, 1, nullptr, nullptr, false).lock();
    const vxItemShared slope = doc.AddDirectionMeasure(steep, 0, 1, nullptr, nullptr, false).lock();
    for (const vxItemShared& item : {real, other, direction, slope}) {
        ASSERT_TRUE(item);
        FixStyle(item);
    }
    // Returns the picture together with the label positions, each read straight after its item was
    // drawn. Points and segments are passed over. The positions come in document order, and the
    // loop below pairs them by index, so that order must survive saving.
    const auto drawAll = [](vxDoc& document) {
        vxAngleMeasureImage angleImage;
        vxDirectionMeasureImage directionImage;
        DrawingCanvas canvas;
        const vxViewTransform view = FigureView();
        std::vector<s_point> labels;
        for (const vxItemShared& item : DocumentItems(document)) {
            vxItemImage* image = nullptr;
            if (dynamic_cast<vxAngleMeasure*>(item.get()) != nullptr)
                image = &angleImage;
            else if (dynamic_cast<vxDirectionMeasure*>(item.get()) != nullptr)
                image = &directionImage;
            if (image == nullptr)
                continue;
            DrawRecorded(canvas.DC(), view, *image, item, document);
            labels.push_back(dynamic_cast<vxAttachedItem&>(*item).GetLabelPosition(0));
        }
        return std::pair(canvas.Picture(), labels);
    };
    drawAll(doc);
    // The other angle's label dragged well off its bisector, as the view
    // drags it, once its size is known.
    auto& moved = dynamic_cast<vxAttachedItem&>(*other);
    const s_point was = moved.GetLabelPosition(0);
    // Moves the label 1.5 units left and 0.7 up. A label left on its bisector could be placed
    // again from the angle alone; this one comes back to its place just when its offset is saved
    // and read.
    moved.SetAttachmentPoint(s_point(was.x.value - 1.5, was.y.value + 0.7), false);
    const auto [before, placed] = drawAll(doc);
    ASSERT_EQ(placed.size(), 4u);
    DrawingCanvas::Save(before, "angle_measures_before");

    // The chain runs from the figure to once and from once to twice, with from moved on at the end
    // of each pass. Both results are compared with the first drawing, not with each other, so
    // shifts can't hide by adding up slowly.
    vxDoc* from = &doc;
    vxDoc once, twice;
    for (vxDoc* to : {&once, &twice}) {
        SCOPED_TRACE(to == &once ? "opened once" : "opened twice");
        const wxString path = wxFileName::CreateTempFileName("angles") + ".qv";
        wxString error;
        ASSERT_TRUE(vxDocIO::SaveDocumentFile(*from, path, error)) << error;
        ASSERT_TRUE(vxDocIO::LoadDocument(*to, path, true));
        wxRemoveFile(path);
        const auto [after, again] = drawAll(*to);
        ASSERT_EQ(again.size(), placed.size());
        for (std::size_t i = 0; i < placed.size(); ++i)
            EXPECT_LE(Distance(again[i], placed[i]), 1e-9) << "label " << i;
        DrawingCanvas::Save(after, to == &once ? "angle_measures_reopened" : "angle_measures_reopened_twice");
        EXPECT_EQ(DifferingShare(before, after), 0.0);
        from = to;
    }
}

}  // namespace
