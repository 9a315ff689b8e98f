// Distance images through the real document: the label cut-out, the inside
// and outside dimensions and where the label sends them, lines prolonged
// for point-to-line distances, picking, editing and typed values, and
// figures that lose their geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include <wx/cmdproc.h>

#include "DimensionTestSupport.h"
#include "TestSeed.h"
#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "drawing/validators/Validator.h"
#include "items/vxDistance.h"
#include "items/vxTwoPointAttachment.h"
#include "toolkit/WxText.h"

namespace {

// Reads the display properties, changes the width alone and writes them back, so the item's other
// settings stay as they were.
void SetLineWidth(const vxItemShared& item, int width)
{
    vxDisplayProperties style = item->GetDisplayProperties();
    style.SetLineWidth(width);
    item->SetDisplayProperties(style);
}

// Distance from p to the rectangle [-hx, hx] x [-hy, hy].
double ToBox(double x, double y, double hx, double hy)
{
    // Each term is how far p lies past that side, and zero while it is within. With hx 20 and hy
    // 8, (24, 3) gives dx 4, dy 0 and a distance of 4; a point inside gives 0. Past a corner both
    // terms count, which rounds the outline of equal distance.
    const double dx = std::max(std::fabs(x) - hx, 0.0), dy = std::max(std::fabs(y) - hy, 0.0);
    return std::hypot(dx, dy);
}

// Calls ComputeLabelCut with a made-up box, so nothing has to be drawn. The result is a vector
// from the label's centre to where the dimension line stops, checked first against worked values
// and then over random directions.
TEST(DistanceImages, TheLabelCutEndsOnThePaddedRoundedBox)
{
    DimensionDoc f;
    const vxItemShared m = f.DistanceMeasure(f.Point(0, 0), f.Point(4, 0));
    SetLineWidth(m, 1);
    const int cw = 7;
    // With cw 7 and a width of 1 this is 3.5 + 1 = 4.5, cut down to 4. The box's half sizes 20 and
    // 8 then give the 24 and 12 of the table.
    const double pad = 4;  // trunc(cw / 2 + line width)
    const wxRect box(100, 200, 40, 16);
    const double cx = 120, cy = 208;
    // The far end lies 100 pixels from the centre, outside the padded box in every direction (it
    // reaches about 25.5 at most), so there is always a cut to find.
    const auto cut = [&](double ex, double ey) {
        return ComputeLabelCut(*m, s_point(cx + 100 * ex, cy + 100 * ey), s_point(cx, cy), box, cw);
    };
    const struct {
        double ex, ey, rx, ry;
    } cases[] = {
        // A horizontal line: half the width plus pad, toward D0.
        {1, 0, 24, 0},
        {-1, 0, -24, 0},
        {0, 1, 0, 12},
        {0, -1, 0, -12},
    };
    for (const auto& c : cases) {
        const s_vector R = cut(c.ex, c.ey);
        EXPECT_NEAR(R.x.value, c.rx, 1e-9) << c.ex << ", " << c.ey;
        EXPECT_NEAR(R.y.value, c.ry, 1e-9) << c.ex << ", " << c.ey;
    }
    // Through a corner exactly: the corner's distance plus the pad radius.
    const double k = std::hypot(20.0, 8.0);
    // k is the square root of 464, about 21.54, so the cut is about 25.54 long. Device y grows
    // downward, so this direction aims at the lower left corner, hence the signs checked below.
    const s_vector corner = cut(-20 / k, 8 / k);
    EXPECT_NEAR(std::hypot(corner.x.value, corner.y.value), k + pad, 1e-9);
    EXPECT_LT(corner.x.value, 0);
    EXPECT_GT(corner.y.value, 0);

    // Any direction: the cut ends pad away from the box, along e.
    const unsigned seed = TestSeed(1501);
    // The seed goes to the output so that the directions of a failing run can be traced to it.
    std::cout << "seed " << seed << "\n";
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> turn(0.0, 2 * M_PI);
    for (int i = 0; i < 500; ++i) {
        const double a = turn(random), ex = std::cos(a), ey = std::sin(a);
        const s_vector R = cut(ex, ey);
        // The three checks fix the point together: pad away from the box, on the line through the
        // centre along e, and on the side e points to. The cross product alone would accept the
        // opposite point as well.
        ASSERT_NEAR(ToBox(R.x.value, R.y.value, 20, 8), pad, 1e-6) << a;
        ASSERT_NEAR(R.x.value * ey - R.y.value * ex, 0.0, 1e-6) << a;
        ASSERT_GT(R.x.value * ex + R.y.value * ey, 0.0) << a;
    }
}

// A distance measurement between two points, its label placed beside the
// middle of the segment.
struct Measured {
    DimensionDoc f;
    vxItemShared a, b, m;
    // p and q have to differ, because their distance is a divisor below. A positive offset puts
    // the label on the left when going from p to q in world coordinates: (1, -2) to (7, -2) with
    // 1.5 has its middle at (4, -2) and its label at (4, -0.5).
    Measured(s_point p, s_point q, double offset)
    {
        a = f.Point(p.x.value, p.y.value);
        b = f.Point(q.x.value, q.y.value);
        m = f.DistanceMeasure(a, b);
        const s_vector u = SCReal(1.0 / PointDistance(p, q).value) * (q - p);
        const s_point mid = MidpointOfPoints(p, q);
        PlaceLabel(m, s_point(mid.x.value - offset * u.y.value, mid.y.value + offset * u.x.value));
    }
};

// Draws each case in full and again with the symbol hidden, then takes the label's pixels out of
// the full picture to leave the dimension's own. Each remaining pixel must lie near a line worked
// out from the measured points, and the samples of that line must have ink, so stray ink and
// missing ink both fail.
TEST(DistanceImages, TheInsideDimensionInksItsTrueLinesAndLeavesTheLabelFree)
{
    const struct {
        const char* name;
        s_point p, q;
    } cases[] = {
        {"horizontal", s_point(1, -2), s_point(7, -2)},
        {"vertical", s_point(2, -4), s_point(2, 3)},
        {"slanted", s_point(1, -3), s_point(8, 1)},
        {"backward", s_point(9, 2), s_point(1, -1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Measured g(c.p, c.q, 1.5);
        const vxViewTransform& view = g.f.view;
        const DrawnAlone full = g.f.Draw(g.m);
        // This changes g.m itself, so the full drawing has to be made before it.
        SetHideSymbol(g.m, true);
        const DrawnAlone label = g.f.Draw(g.m);
        DrawingCanvas::Save(full.picture, std::string("distance_inside_") + c.name);

        // The reference: the line through the label parallel to the
        // segment, between the feet of the measured points.
        const int cw = g.f.CharWidth(g.m);
        const wxRealPoint P = Device(view, c.p), Q = Device(view, c.q);
        const wxRealPoint Ld = Device(view, dynamic_cast<vxAttachedItem&>(*g.m).GetLabelPosition(0));
        const double len = Dist(P, Q);
        const wxRealPoint u((Q.x - P.x) / len, (Q.y - P.y) / len);
        // Splits the vector from P to the label into a part along the segment and off, the part
        // across it. Moving P and Q by off gives D0 and D1, the ends of the dimension line. The
        // label's offset of 1.5 units keeps h well above zero for the division below.
        const double along = (Ld.x - P.x) * u.x + (Ld.y - P.y) * u.y;
        const wxRealPoint off(Ld.x - P.x - along * u.x, Ld.y - P.y - along * u.y);
        const wxRealPoint D0(P.x + off.x, P.y + off.y), D1(Q.x + off.x, Q.y + off.y);
        const double h = Dist(off, wxRealPoint(0, 0)), ext = cw * std::sqrt(2.0);
        const wxRealPoint n(off.x / h, off.y / h);
        // The extension lines start at the measured points and run ext past the dimension line, on
        // the side away from the segment.
        const wxRealPoint X0(D0.x + ext * n.x, D0.y + ext * n.y), X1(D1.x + ext * n.x, D1.y + ext * n.y);

        const wxRect box = full.recorder.GetPartBounds(1);
        ASSERT_FALSE(box.IsEmpty());
        std::set<std::pair<int, int>> labelInk;
        for (const wxPoint& p : MarkedPixels(label.picture)) {
            labelInk.insert({p.x, p.y});
            wxRect reach = box;
            reach.Inflate(1);
            ASSERT_TRUE(reach.Contains(p)) << "label ink at " << p.x << ", " << p.y;
        }
        int dimension = 0;
        for (const wxPoint& p : MarkedPixels(full.picture)) {
            if (labelInk.count({p.x, p.y}))
                continue;
            ++dimension;
            ASSERT_FALSE(box.Contains(p)) << "dimension ink in the label at " << p.x << ", " << p.y;
            const wxRealPoint q(p.x, p.y);
            const double line = ToSegment(q, D0, D1);
            const double extension = std::min(ToSegment(q, P, X0), ToSegment(q, Q, X1));
            // Heads: within their length of a tip and their half width of the line.
            const bool head = std::min(Dist(q, D0), Dist(q, D1)) <= cw + 1.5 && line <= 0.5 * cw + 1.5;
            ASSERT_TRUE(line <= 1.5 || extension <= 1.5 || head) << "stray ink at " << p.x << ", " << p.y;
        }
        // The loop above would also pass if no dimension had been drawn at all; this rules that
        // out.
        EXPECT_GT(dimension, 0);
        // The line is there on both sides of the label, up to the padded box.
        wxRect padded = box;
        // The line stops at the pad around the label, so samples in there are dropped, with two
        // more pixels for rounding. With cw 7 that is trunc(4.5) + 2 = 6 pixels on each side.
        padded.Inflate(static_cast<int>(std::trunc(0.5 * cw + 1)) + 2);
        std::vector<wxRealPoint> samples;
        for (const wxRealPoint& s : SegmentSamples(D0.x, D0.y, D1.x, D1.y))
            if (!padded.Contains(wxPoint(std::lround(s.x), std::lround(s.y))) && Dist(s, D0) > 2 && Dist(s, D1) > 2)
                samples.push_back(s);
        // With no samples left the coverage loop below would check nothing.
        EXPECT_FALSE(samples.empty());
        std::set<std::pair<int, int>> ink;
        for (const wxPoint& p : MarkedPixels(full.picture))
            ink.insert({p.x, p.y});
        for (const wxRealPoint& s : samples) {
            bool covered = false;
            // A sample counts as covered when any pixel of the 3 by 3 block around it has ink,
            // which absorbs the rounding of both the sample and the drawn line.
            for (int dy = -1; dy <= 1 && !covered; ++dy)
                for (int dx = -1; dx <= 1 && !covered; ++dx)
                    covered = ink.count({static_cast<int>(std::lround(s.x)) + dx, static_cast<int>(std::lround(s.y)) + dy});
            ASSERT_TRUE(covered) << "no line at " << s.x << ", " << s.y;
        }

        // Two heads, tips on the extension lines, pointing outward.
        const std::vector<Head> heads = Heads(PartShapes(full.recorder, 0));
        ASSERT_EQ(heads.size(), 2u);
        for (const Head& head : heads) {
            EXPECT_LE(std::min(ToSegment(head.tip, P, X0), ToSegment(head.tip, Q, X1)), 1.0);
            const wxRealPoint d = head.Direction();
            const bool atD0 = Dist(head.tip, D0) < Dist(head.tip, D1);
            // u runs from P to Q, so an outward head points along -u at D0 and along u at D1. The
            // factor turns both products into about -1, and the limit of -0.95 allows some 18
            // degrees of error.
            EXPECT_LT((d.x * u.x + d.y * u.y) * (atD0 ? 1 : -1), -0.95);
        }
    }
}

// Moves the label around one fixed segment and checks which form comes out: a dimension line with
// outward heads, two arrows pointing inward from outside, or the label alone. The heads' rows
// follow from h, the label's distance from the nearest point of the segment.
TEST(DistanceImages, TheLabelChoosesTheForm)
{
    // A (0, 0) to B (4, 0): device (100, 300) to (292, 300).
    const struct {
        const char* name;
        s_point label;
        const char* form;  // "inside", "outside" or "label"
    } cases[] = {
        {"on the segment", s_point(2, 0), "inside"},
        {"above", s_point(2, 1.5), "inside"},
        {"beyond the end", s_point(6, 1), "outside"},
        {"beyond, close", s_point(4.15, 0.1), "label"},
        {"below the start", s_point(-0.5, -2), "outside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Measured g(s_point(0, 0), s_point(4, 0), 1.0);
        // Replaces the position Measured has just given the label.
        PlaceLabel(g.m, c.label);
        const DrawnAlone drawn = g.f.Draw(g.m);
        DrawingCanvas::Save(drawn.picture, std::string("distance_form_") + c.name);
        const Shapes shapes = PartShapes(drawn.recorder, 0);
        const std::vector<Head> heads = Heads(shapes);
        const int cw = g.f.CharWidth(g.m);
        const double ext = cw * std::sqrt(2.0);
        EXPECT_FALSE(drawn.recorder.GetPartBounds(1).IsEmpty());
        if (std::string(c.form) == "label") {
            // The label at (4.15, 0.1) is 48 * hypot(0.15, 0.1), about 8.7 pixels, from the end.
            // At h - 2 ext the arrows would already fall below zero with a character 4 pixels
            // wide, where ext is about 5.7.
            EXPECT_TRUE(shapes.empty());
            continue;
        }
        ASSERT_EQ(heads.size(), 2u);
        // The label's distance from the segment (nearest point), in pixels.
        const double x = c.label.x.value, y = c.label.y.value;
        // Clamping x finds the nearest point of the segment. For the label (6, 1) that is (4, 0),
        // so h is 48 * hypot(2, 1), about 107.3 pixels, not the plain height of 48. For (2, 1.5)
        // it is the height, 72.
        const double h = 48 * std::hypot(x - std::clamp(x, 0.0, 4.0), y);
        const double side = y >= 0 ? -1 : 1;  // device y of the label's side
        if (std::string(c.form) == "inside") {
            for (const Head& head : heads) {
                // 300 is the segment's own device row, so the label at (2, 1.5) puts both tips on
                // row 228, and the label on the segment leaves them on row 300.
                EXPECT_NEAR(head.tip.y, 300 + side * h, 1.0);
                EXPECT_TRUE(std::fabs(head.tip.x - 100) <= 1 || std::fabs(head.tip.x - 292) <= 1);
            }
            // On the segment the extension lines are single points ext off it.
            if (h == 0) {
                for (const auto* s : Segments(shapes)) {
                    // Pieces of the dimension line stay on row 300 and are passed over here; what
                    // remains has to be an extension line without length.
                    if (std::fabs(s->GetStart().y - 300) > 1) {
                        EXPECT_EQ(s->GetStart(), s->GetEnd());
                        EXPECT_NEAR(s->GetStart().y, 300 - ext, 1.0);
                    }
                }
            }
            continue;
        }
        // Outside: the arrows at h - 2 ext, pointing at each other from
        // tails of two characters, with no line between them.
        for (const Head& head : heads) {
            // For the label (-0.5, -2), h is about 99 and side is 1; with cw 7, where ext is about
            // 9.9, the tips lie near row 379.
            EXPECT_NEAR(head.tip.y, 300 + side * (h - 2 * ext), 1.5);
            const bool atA = std::fabs(head.tip.x - 100) <= 1;
            EXPECT_TRUE(atA || std::fabs(head.tip.x - 292) <= 1);
            EXPECT_NEAR(head.Direction().x, atA ? 1.0 : -1.0, 0.01);
        }
        for (const auto* s : Segments(shapes)) {
            const int lo = std::min(s->GetStart().x, s->GetEnd().x), hi = std::max(s->GetStart().x, s->GetEnd().x);
            // 150 and 240 both lie between the tips at 100 and 292, so a segment covering the two
            // would bridge the gap.
            EXPECT_FALSE(lo < 150 && hi > 240) << "a line joins the arrows";
            // Level segments are the arrows' tails; the extension lines run up and down here and
            // are not measured.
            if (s->GetStart().y == s->GetEnd().y) {
                EXPECT_NEAR(hi - lo, 2 * cw, 1.0);
            }
        }
    }
    // A label wider than a short distance: the outside form.
    Measured g(s_point(0, 0), s_point(0.3, 0), 1.0);
    // 0.3 units are 14.4 pixels, from x 100 to 114.4, with the middle at 107.2. A tip left of the
    // middle gives a negative difference below, so its head has to point right, and the other way
    // round for the second.
    const DrawnAlone drawn = g.f.Draw(g.m);
    const std::vector<Head> heads = Heads(PartShapes(drawn.recorder, 0));
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_LT(heads[0].Direction().x * heads[1].Direction().x, 0.0);
    for (const Head& head : heads)
        EXPECT_LT(head.Direction().x * (head.tip.x - 107.2), 0.0) << "the heads do not point at each other";
}

// The dimension stands square to the line at the label's x, so the line must be carried on to that
// x if it ends sooner. With the label at x = 1, between the ends 0 and 4, the line itself already
// reaches and nothing may be added.
TEST(DistanceImages, APointToLineDistanceProlongsTheLineOnlyBeyondItsEnds)
{
    // The segment (0, 0) to (4, 0) and the point (6, 2): the foot (6, 0)
    // lies beyond the segment's end.
    const struct {
        s_point label;
        bool prolonged;
    } cases[] = {{s_point(8, 1), true}, {s_point(1, 1), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.x.value);
        DimensionDoc f;
        const vxItemShared a = f.Point(0, 0), b = f.Point(4, 0), p = f.Point(6, 2);
        const vxItemShared line = f.doc.AddLineSegment(a, b).lock();
        const vxItemShared m = f.DistanceMeasure(p, line);
        ASSERT_TRUE(m);
        PlaceLabel(m, c.label);
        const DrawnAlone drawn = f.Draw(m);
        DrawingCanvas::Save(drawn.picture, "distance_point_line");
        const double ext = f.CharWidth(m) * std::sqrt(2.0);
        // Segments along the line's own device row, longer than a pixel.
        std::vector<const ktShapeSet::Segment*> along;
        // Extension lines can shrink to a single point, as with a label on the segment, so the
        // length test keeps those out of the count.
        for (const auto* s : Segments(PartShapes(drawn.recorder, 0)))
            if (s->GetStart().y == 300 && s->GetEnd().y == 300 && std::abs(s->GetStart().x - s->GetEnd().x) > 1)
                along.push_back(s);
        if (!c.prolonged) {
            EXPECT_TRUE(along.empty());
            continue;
        }
        ASSERT_EQ(along.size(), 1u);
        const int lo = std::min(along[0]->GetStart().x, along[0]->GetEnd().x);
        const int hi = std::max(along[0]->GetStart().x, along[0]->GetEnd().x);
        // The added piece starts at the line's own end, 100 + 4 * 48, and not at the foot at x
        // 388. It runs to the label's x, 100 + 8 * 48 = 484, plus ext.
        EXPECT_EQ(lo, 292);
        EXPECT_NEAR(hi, 100 + 48 * 8 + ext, 1.0);
    }
}

// Asks each kind for a target on the label, part 1, and on the body, part 0. Only the measurement
// opens a request from its body too.
TEST(DistanceImages, TargetsOpenTheValueFromTheLabelOnly)
{
    ImageFigure fig;
    DimensionImages images;
    const wxRect bounds(10, 20, 30, 12);
    const vxViewTransform view = FigureView();
    const struct {
        vxItemShared item;
        int kind;  // of the label's request; 0 none
        std::u16string text;
        bool bodyOpens;
    } cases[] = {
        {fig.constraint, 2, dynamic_cast<vxDistanceConstraint&>(*fig.constraint).GetValueText(), false},
        {fig.annotation, 5, u"d", false},
        {fig.measure, 6, u"", true},
    };
    for (const auto& c : cases) {
        vxItemImage& image = images.For(*c.item);
        SCOPED_TRACE(c.kind);
        for (const int part : {1, 0}) {
            const vxItemTargetShared target = image.CreateTarget(c.item, bounds, part);
            ASSERT_TRUE(target);
            // A new request for each target, so that one filled in from the label cannot pass for
            // the body's.
            vxEditRequestShared request;
            target->Open(request, &fig.doc, view);
            if (part == 0 && !c.bodyOpens) {
                // The view falls back to the value edit over the label.
                EXPECT_FALSE(request);
                EXPECT_TRUE(target->OpensInPlace());
                continue;
            }
            ASSERT_TRUE(request);
            EXPECT_EQ(request->GetKind(), c.kind);
            EXPECT_EQ(request->bounds, bounds);
            EXPECT_EQ(request->item.lock(), c.item);
            if (c.kind != 6) {
                EXPECT_EQ(request->text, c.text);
            }
        }
    }
    EXPECT_EQ(images.distanceConstraint.GetValuePart(), 1);
    EXPECT_EQ(images.distanceMeasure.GetValuePart(), -1);
    // Items of another kind get no value target.
    EXPECT_FALSE(images.distanceConstraint.CreateTarget(fig.measure, bounds, 1));
    EXPECT_FALSE(images.distanceAnnotation.CreateTarget(fig.constraint, bounds, 1));
}

// Picks with rectangles of 4 by 4 pixels and compares the set of parts hit: 1 for the label, 0 for
// the dimension. The symbol is hidden only after the first half, whose label bounds the second
// half relies on.
TEST(DistanceImages, PicksTheLabelTheLineAndNothingBeside)
{
    ImageFigure fig;
    DimensionImages images;
    UseTestFont(fig.constraint);
    PlaceLabel(fig.constraint, s_point(2, 1.5));
    vxItemImage& image = images.For(*fig.constraint);
    const vxViewTransform view = FigureView();
    const DrawnAlone drawn = DrawAlone(image, fig.constraint, fig.doc, view);
    const wxRect label = drawn.recorder.GetPartBounds(1);
    const wxPoint centre(label.x + label.width / 2, label.y + label.height / 2);
    EXPECT_EQ(PickedParts(image, fig.constraint, fig.doc, view, wxRect(centre.x - 2, centre.y - 2, 4, 4)),
              std::set<int>{1});
    // The dimension line runs at device y = 300 - 72, x from 100 to 292.
    int pen = 0;
    image.GetPenStyle(fig.constraint, 0, &pen, nullptr);
    // With a pen of 1, gap is 5: the rectangle above covers rows 219 to 222 and the one below rows
    // 234 to 237. Both stay 6 pixels clear of the line at 228.
    const int y = 300 - 72, gap = 3 + pen + 1;  // the line's own half width
    // x = 130 lies between the end at 100 and the label centred at 196, on a plain stretch of the
    // line.
    EXPECT_EQ(PickedParts(image, fig.constraint, fig.doc, view, wxRect(130, y - 2, 4, 4)), std::set<int>{0});
    EXPECT_TRUE(PickedParts(image, fig.constraint, fig.doc, view, wxRect(130, y - gap - 4, 4, 4)).empty());
    EXPECT_TRUE(PickedParts(image, fig.constraint, fig.doc, view, wxRect(130, y + gap + 1, 4, 4)).empty());

    // With the symbol hidden only the label is drawn, and it still opens
    // the value.
    SetHideSymbol(fig.constraint, true);
    const DrawnAlone hidden = DrawAlone(image, fig.constraint, fig.doc, view);
    EXPECT_TRUE(PartShapes(hidden.recorder, 0).empty());
    // The label has to keep its exact place when the dimension around it goes.
    EXPECT_EQ(hidden.recorder.GetPartBounds(1), label);
    EXPECT_EQ(PickedParts(image, fig.constraint, fig.doc, view, wxRect(centre.x - 2, centre.y - 2, 4, 4)),
              std::set<int>{1});
    EXPECT_TRUE(PickedParts(image, fig.constraint, fig.doc, view, wxRect(130, y - 2, 4, 4)).empty());
    vxEditRequestShared request;
    image.CreateTarget(fig.constraint, label, 1)->Open(request, &fig.doc, view);
    EXPECT_TRUE(request);
}

// Puts the same ten texts to a distance constraint and a radius constraint and compares the
// message each gives. The message also shows which check answered: zero gets the scale message,
// not the one for negative values.
TEST(DimensionImages, TypedLengthsAreCheckedInOrder)
{
    ImageFigure fig;
    DimensionImages images;
    const vxItemShared circle = fig.doc.AddCircle(fig.a, fig.c).lock();
    const vxItemShared radius = fig.doc.AddCircleRadiusConstraint(circle, vxValue::ConstructFromText(u"3", 0)).lock();
    ASSERT_TRUE(radius);
    // The measurement's own name, tried below both bare and inside a product, since either use has
    // to be refused.
    const std::u16string m = dynamic_cast<vxItemSymbolicResult&>(*fig.measure).GetOutputNameText();
    // Takes the expected wording from the validator itself, which first has to refuse the sample.
    // The message is read after Test, and a reworded one needs no change here. Binding by
    // reference keeps the derived validator whole.
    const auto message = [](Validator&& validator, const char16_t* refused) {
        EXPECT_FALSE(validator.Test(vxValue::ConstructFromText(refused, 0).GetExpression(0)));
        return validator.GetMessage();
    };
    const wxString scalar = message(IsScalarValidator(), u"(1, 2)");
    const wxString positive = message(IsPositiveValidator(), u"-2");
    const wxString number = message(IsANumberValidator(), u"1/0");
    const wxString scale = message(PositiveScaleValidator(), u"0");
    const wxString equation = message(IsNotEquality(), u"x = 3");
    // This text is not asked from a validator, so it has to be kept in step with the program by
    // hand.
    const wxString contents = "Constraints cannot contain measurement or expression names.";
    const struct {
        // The same -2 that both constraints refuse is accepted for a measurement; 0 is the answer
        // for an accepted value.
        std::u16string text;
        wxString message;  // empty: accepted
    } cases[] = {
        {u"5", ""},
        {u"sqrt(2)", ""},
        {u"(1, 2)", scalar},
        {u"-2", positive},
        {u"1/0", number},
        {u"0", scale},
        {u"10^9", message(PositiveScaleValidator(), u"10^9")},
        {m, contents},
        {u"2*" + m, contents},
        {u"x = 3", equation},
    };
    for (const vxItemShared& item : {fig.constraint, radius})
        for (const auto& c : cases) {
            SCOPED_TRACE(ToWxString(c.text).ToStdString());
            ExpectVerdict(images.For(*item), item, fig.doc, c.text, c.message);
        }
    // Measures and annotations take what is typed.
    EXPECT_EQ(images.distanceMeasure.ValidateValue(&fig.doc, fig.measure, vxValue::ConstructFromText(u"-2", 0), true),
              0);
}

// Draws the constraint, types 6, draws again, undoes and draws a third time. The last picture must
// match the first pixel for pixel, and so must the bounds of both parts.
TEST(DistanceImages, ATypedValueIsOneStepAndUndoingItGivesThePictureBack)
{
    ImageFigure fig;
    DimensionImages images;
    UseTestFont(fig.constraint);
    vxItemImage& image = images.For(*fig.constraint);
    const vxViewTransform view = FigureView();
    const DrawnAlone before = DrawAlone(image, fig.constraint, fig.doc, view);
    // Counted after the test font is set, so that a step the style change may record is not taken
    // for the typed value's.
    const size_t steps = UndoSteps(fig.doc);
    const vxValue typed = vxValue::ConstructFromText(u"6", 0);
    ASSERT_EQ(image.ValidateValue(&fig.doc, fig.constraint, typed, false), 0);
    ASSERT_TRUE(fig.doc.SetItemValue(fig.constraint, typed, -1, true));
    EXPECT_EQ(UndoSteps(fig.doc), steps + 1);
    // The dimension grew from 4 to 6 units (48 pixels each).
    const DrawnAlone changed = DrawAlone(image, fig.constraint, fig.doc, view);
    DrawingCanvas::Save(changed.picture, "distance_typed");
    // (6 - 4) * 48 = 96. What the heads and line ends add is the same in both widths and drops out
    // of the difference.
    EXPECT_NEAR(changed.recorder.GetPartBounds(0).width - before.recorder.GetPartBounds(0).width, 96, 2);
    ASSERT_TRUE(fig.doc.GetCommandProcessor()->Undo());
    // The undone figure holds the constraint again, restored from its step.
    vxItemShared restored;
    // The pointer in fig.constraint need not be the item the document holds after the undo, so the
    // constraint is looked up again by its kind.
    for (const vxItemShared& item : DocumentItems(fig.doc))
        if (dynamic_cast<vxDistanceConstraint*>(item.get()) != nullptr)
            restored = item;
    ASSERT_TRUE(restored);
    const DrawnAlone undone = DrawAlone(image, restored, fig.doc, view);
    EXPECT_EQ(MarkedPixels(before.picture), MarkedPixels(undone.picture));
    EXPECT_EQ(before.recorder.GetPartBounds(0), undone.recorder.GetPartBounds(0));
    EXPECT_EQ(before.recorder.GetPartBounds(1), undone.recorder.GetPartBounds(1));
}

// Goes through input that leaves no usable direction or position: coincident points, an infinite
// and an undefined label offset, a null context, a null view and an item of the wrong kind.
// Returning from each call is part of what is tested.
TEST(DistanceImages, LostGeometryDrawsTheLabelOrNothing)
{
    DimensionDoc f;
    // Coincident measured points: no dimension, the label alone.
    const vxItemShared a = f.Point(2, 1), b = f.Point(2, 1);
    const vxItemShared m = f.DistanceMeasure(a, b);
    ASSERT_TRUE(m);
    // The label gets a place of its own, away from the shared point, since the two points give no
    // direction to set it off from.
    PlaceLabel(m, s_point(3, 2));
    DrawnAlone drawn = f.Draw(m);
    EXPECT_TRUE(Heads(PartShapes(drawn.recorder, 0)).empty());
    EXPECT_FALSE(drawn.recorder.GetPartBounds(1).IsEmpty());

    // A label at infinity: nothing usable to draw, and no crash.
    const vxItemShared c = f.Point(0, 0), d = f.Point(4, 0);
    const vxItemShared far = f.DistanceMeasure(c, d);
    // The cast gives null for any other kind of placement, and the assertion then ends the test
    // before the pointer is used. The offset is written straight into the attachment, not through
    // PlaceLabel.
    auto* attachment = dynamic_cast<vxTwoPointAttachment*>(dynamic_cast<vxAttachedItem&>(*far).GetBehavior().get());
    ASSERT_NE(attachment, nullptr);
    attachment->across = SCReal(HUGE_VAL);
    drawn = f.Draw(far);
    EXPECT_TRUE(Heads(PartShapes(drawn.recorder, 0)).empty());
    // NaN is tried apart from infinity because every ordering comparison with it is false: a test
    // such as x > limit stops infinity but lets NaN through.
    attachment->across = SCReal(std::nan(""));
    drawn = f.Draw(far);
    EXPECT_TRUE(Heads(PartShapes(drawn.recorder, 0)).empty());

    // A deleted parent: the item goes with it, or draws nothing usable.
    const vxItemWeak weak = far;
    ASSERT_TRUE(f.doc.RemoveItem(d));
    if (const vxItemShared left = weak.lock())
        f.Draw(left);
    // A null context or view, and an item of another kind.
    f.images.distanceMeasure.Draw(nullptr, &f.view, m);
    // One canvas takes the null view, the wrong item and the label call in turn. It has to be
    // blank at the end, so none of them may leave a pixel.
    DrawingCanvas canvas;
    f.images.distanceMeasure.Draw(&canvas.DC(), nullptr, m);
    f.images.distanceMeasure.Draw(&canvas.DC(), &f.view, a);
    MathDrawStyle style;
    EXPECT_EQ(f.images.distanceMeasure.DrawLabel(&canvas.DC(), &f.view, a, style), wxRect(0, 0, 0, 0));
    EXPECT_TRUE(MarkedPixels(canvas.Picture()).empty());
}

}  // namespace

namespace {

// A distance just made, its label never placed, draws its label clear of
// the measured line: not struck through by it.
TEST(DistanceImages, ALabelJustMadeIsDrawnClearOfItsLine)
{
    DimensionDoc f;
    const vxItemShared a = f.Point(1, 1), b = f.Point(5, 1);
    const vxItemShared m = f.DistanceMeasure(a, b);
    ASSERT_TRUE(m);
    // World y = 1 is device row 300 - 48 = 252. The segment is level, so this one row stands for
    // all of it.
    const int line = f.view.WorldToDevice(s_point(3, 1)).y;
    // Drawn twice, so that the rule is shown for the very first drawing and for one that follows
    // on the same item.
    for (int drawing = 0; drawing < 2; ++drawing) {
        const wxRect label = f.Draw(m).recorder.GetPartBounds(1);
        ASSERT_FALSE(label.IsEmpty());
        // GetBottom is the last row inside the rectangle, top + height - 1. A label 16 rows high
        // from row 236 ends at 251 and just clears row 252; touching the line's row fails.
        EXPECT_TRUE(label.GetBottom() < line || label.GetTop() > line)
            << "drawing " << drawing << ": label rows " << label.GetTop() << "–" << label.GetBottom() << ", line "
            << line;
    }
}

}  // namespace
