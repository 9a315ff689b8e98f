// The measurement curve: its value range, the segments it keeps, its
// samples against closed forms computed here in doubles, and its cost.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "PlotTestSupport.h"
#include "dialogs/vxVariablePlot.h"

namespace {

// Checks how a measurement's curve gets its value range, which segments are kept, where its
// samples lie and how many evaluations it costs. The range tests only construct a layer, while the
// curve tests call Paint first, because they read the segment cache that painting leaves in the
// layer. They compare those cached segments, and the red pixels of the picture, with values
// computed in doubles. OffCurvePixels uses picture and cache together to separate the label from
// the curve, so both must come from the same paint and the same view.
TEST(VariablePlot, WidenRangePadsByFivePercentOrOneUnit)
{
    struct Case {
        double lo, hi, wantLo, wantHi;
    };
    // The range 0 to 10 spans 10, so each side moves by 0.5; -4 to -2 spans 2 and moves by 0.1. A
    // span of zero, or one as small as 1e-9, gets a whole unit on each side instead, so the range
    // never collapses.
    const Case cases[] = {{0, 10, -0.5, 10.5}, {3, 3, 2, 4}, {3, 3 + 1e-9, 2, 4 + 1e-9}, {-4, -2, -4.1, -1.9}};
    for (const Case& c : cases) {
        SCReal lo(c.lo), hi(c.hi);
        WidenRange(lo, hi);
        EXPECT_NEAR(lo.value, c.wantLo, 1e-12) << c.lo << " " << c.hi;
        EXPECT_NEAR(hi.value, c.wantHi, 1e-12) << c.lo << " " << c.hi;
    }
}

TEST(VariablePlot, TheValueRangeIsPaddedAroundTheMeasurementsValues)
{
    struct Case {
        std::u16string text;
        double from, to, minY, maxY;
    };
    // The padding follows WidenRange: a constant 3 gives 2 to 4, and t^2 at the single point 2 has
    // the value 4 and gives 3 to 5.
    const Case cases[] = {
        {u"t", 0, 10, -0.5, 10.5},
        {u"3", 0, 10, 2, 4},
        // A domain of one point: the one value, widened; no walk.
        {u"t^2", 2, 2, 3, 5},
        // Ends beyond 1e20: the domain 0 to 10.
        {u"t", -1e30, 5, -0.5, 10.5},
    };
    for (const Case& c : cases) {
        const vxVariablePlot layer(u"t", Measurement(u"a", c.text), c.from, c.to, 0);
        EXPECT_NEAR(layer.GetMinY(), c.minY, 1e-9) << "value " << std::string(c.text.begin(), c.text.end());
        EXPECT_NEAR(layer.GetMaxY(), c.maxY, 1e-9) << "value " << std::string(c.text.begin(), c.text.end());
    }
}

TEST(VariablePlot, SegmentsWithAnUndefinedInfiniteOrHugeEndAreLeftOut)
{
    // The view is centred on the origin, 100 pixels wide and high at 10 pixels per unit.
    vxPlotTarget target(nullptr, wxRect(0, 0, 100, 100), 0, 0, 10, 10);
    const SCReal t(0.0);
    const s_point ok(SCReal(1.0), SCReal(2.0));
    const s_point bad[] = {
        s_point(SCReal(1.0), SCReal::ConstructFromKind(SCReal::Indeterminate)),
        s_point(SCReal::ConstructFromKind(SCReal::PlusInfinity), SCReal(0.0)),
        s_point(SCReal(1.0), SCReal(1.5e7)),
        s_point(SCReal(std::nan("")), SCReal(0.0)),
    };
    // Each bad point is tried as the end and as the start, so a check of one end alone would not
    // pass.
    for (const s_point& p : bad) {
        target.AddSegment(ok, p, t, t);
        target.AddSegment(p, ok, t, t);
    }
    EXPECT_TRUE(target.GetSegments().empty());
    // A coordinate of exactly 1e7 in size is still kept, while 1.5e7 above is refused.
    target.AddSegment(ok, s_point(SCReal(1e7), SCReal(-1e7)), t, t);
    EXPECT_EQ(target.GetSegments().size(), 1u);
    // The region: half the pixels either way at 10 pixels per unit.
    EXPECT_DOUBLE_EQ(target.GetViewRegion().xmin.value, -5);
    EXPECT_DOUBLE_EQ(target.GetViewRegion().ymax.value, 5);
    // The resolution is the size of one pixel in units, 1 / 10.
    EXPECT_DOUBLE_EQ(target.GetResolution().value, 0.1);
}

// Draws the layer into a white bitmap for a view and returns the picture.
wxImage Paint(vxVariablePlot& layer, const mpView& v)
{
    wxBitmap bitmap(v.width, v.height);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // The curve and its label are drawn in pure red on white, which lets the tests tell their
    // pixels from the background.
    layer.pen = wxPen(wxColour(255, 0, 0), 1);
    layer.PlotInView(dc, wxRect(0, 0, v.width, v.height), v.cx, v.cy, v.scaleX, v.scaleY, 255);
    // The bitmap is taken out of the DC before it is converted, since a bitmap still selected into
    // a DC may not be readable on every platform.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

TEST(VariablePlot, SamplesLieOnTheClosedFormsWithoutGapsWhereTheyAreFinite)
{
    for (const ClosedForm& form : kClosedForms) {
        SCOPED_TRACE(form.what);
        // The measurement's domain is -3 to 3, but the second view is centred on 40 and reaches
        // 250 / 2 = 125 units either way. The curve is still expected from edge to edge, so the
        // domain does not limit what is painted.
        vxVariablePlot layer(u"t", Measurement(u"a", form.text), -3, 3, 0);
        // At several scales and away from the origin.
        for (const mpView& v : {mpView{0, 0, 600, 400, 0, 0, 100, 20}, mpView{0, 0, 500, 300, 40, form.f(40), 2, 100 / std::max(1.0, form.f(40))},
                                mpView{0, 0, 400, 400, 0.5, form.f(0.5), 1e5, 1e5}}) {
            SCOPED_TRACE(testing::Message() << "view at " << v.cx << " scale " << v.scaleX);
            // Painting refills the cache for this view, so the reference below must be read after
            // it.
            Paint(layer, v);
            const vxLineCache& cache = layer.GetCurveCache();
            // This keeps the loops from passing on an empty cache and makes front and back valid
            // further down.
            ASSERT_GT(cache.size(), 10u);
            // Ends cut at the view's edges lie on the chord, not the curve.
            const double halfW = (v.width / 2) / v.scaleX, halfH = (v.height / 2) / v.scaleY;
            // The tolerance scales with the view: at 1e5 pixels per unit half the width is only
            // 0.002, where a fixed 1e-9 would be far looser in proportion.
            const auto onEdge = [&](const s_point& p) {
                return std::fabs(std::fabs(p.x.value - v.cx) - halfW) < 1e-9 * halfW ||
                       std::fabs(std::fabs(p.y.value - v.cy) - halfH) < 1e-9 * halfH;
            };
            for (const vxLineCachePiece& piece : cache)
                for (const s_point& p : {piece.from, piece.to})
                    if (!onEdge(p)) {
                        // The error allowed is relative for values above 1 in size and absolute
                        // below, so large values are not held to more digits than a double can
                        // give.
                        ASSERT_NEAR(p.y.value, form.f(p.x.value), 1e-9 * std::max(1.0, std::fabs(form.f(p.x.value))))
                        << "at " << p.x.value;
                    }
            // The comparison is exact because a gapless curve passes one point on as the end of a
            // piece and the start of the next.
            for (std::size_t i = 1; i < cache.size(); ++i)
                ASSERT_EQ(cache[i].from.x.value, cache[i - 1].to.x.value) << "a gap after " << cache[i - 1].to.x.value;
            // The curve runs from edge to edge of the view.
            EXPECT_TRUE(onEdge(cache.front().from));
            EXPECT_TRUE(onEdge(cache.back().to));
        }
    }
}

TEST(VariablePlot, GapsStandWhereTheMeasurementIsUndefinedAndPixelsFollowTheCurve)
{
    // The root is real only from -1 to 1, while the view shows -2 to 2, so a quarter of the
    // picture on each side has no curve.
    vxVariablePlot layer(u"t", Measurement(u"a", u"sqrt(1 - t^2)"), -2, 2, 0);
    const mpView v{0, 0, 400, 200, 0, 0, 100, 100};
    const wxImage image = Paint(layer, v);
    for (const vxLineCachePiece& piece : layer.GetCurveCache())
        for (const s_point& p : {piece.from, piece.to})
            ASSERT_LE(std::fabs(p.x.value), 1.0);
    int onCurve = 0;
    for (int x = 0; x < v.width; ++x) {
        const double X = mpPixelToWorldX(v, x);
        bool any = false;
        for (int y = 0; y < v.height; ++y)
            any = any || IsCurvePixel(image, x, y);
        // Left of the domain nothing is drawn (the label stands at the right).
        if (X < -1.02) {
            // The margin of 0.02 is two pixels at this scale, room for the width of the pen at the
            // curve's end.
            EXPECT_FALSE(any) << "column " << x;
        }
        if (std::fabs(X) < 0.9) {
            // One row of slack on either side covers rounding. Columns beyond 0.9 are left out
            // because the half circle grows too steep there for a single row per column to be
            // meaningful.
            const int row = mpWorldToPixelY(v, std::sqrt(1 - X * X));
            const bool near = IsCurvePixel(image, x, row) || IsCurvePixel(image, x, row - 1) ||
                              IsCurvePixel(image, x, row + 1);
            EXPECT_TRUE(near) << "column " << x << " row " << row;
            onCurve += near;
        }
    }
    // About 180 columns lie within 0.9 of the centre, so this makes sure that the check above
    // really ran over most of them.
    EXPECT_GT(onCurve, 150);
}

TEST(VariablePlot, APointDomainBuildsAndPaintsWithABoundedNumberOfEvaluations)
{
    vxVariablePlot layer(u"t", Measurement(u"a", u"sqrt(t^2 + t^4)"), 1, 1, 0);
    EXPECT_EQ(layer.GetMinX(), 1);
    EXPECT_EQ(layer.GetMaxX(), 1);
    // The only value is sqrt(1 + 1), and a range of one value is widened by a whole unit, which
    // gives sqrt(2) - 1 as the lower end.
    EXPECT_NEAR(layer.GetMinY(), std::sqrt(2.0) - 1, 1e-12);
    EXPECT_LE(layer.GetEvaluationCount(), 4);
    // The count keeps running over the layer's life, so the set-up share is noted here and
    // subtracted after painting.
    const long built = layer.GetEvaluationCount();
    Paint(layer, mpView{0, 0, 400, 300, 1, 1, 100, 100});
    const long painted = layer.GetEvaluationCount() - built;
    std::printf("evaluations: set-up %ld, one 400-pixel paint %ld\n", built, painted);
    EXPECT_GT(painted, 0);
    // The bound is 20 evaluations per pixel column, 8000 for this view, even though the domain is
    // a single point.
    EXPECT_LT(painted, 20 * 400);
}

TEST(VariablePlot, ReloadsAndRenamesOnlyItsOwnMeasurement)
{
    vxVariablePlot layer(u"t", Measurement(u"a", u"t"), 0, 10, 0);
    // The names differ, so the layer keeps t and still gives 3 at 3; the next reload matches and
    // doubles it to 6.
    layer.ReloadIfNamed(Measurement(u"b", u"2*t"));
    EXPECT_DOUBLE_EQ(layer.EvaluateAt(3).value, 3);
    layer.ReloadIfNamed(Measurement(u"a", u"2*t"));
    EXPECT_DOUBLE_EQ(layer.EvaluateAt(3).value, 6);
    layer.RenameIfNamed(u"b", u"c");
    EXPECT_EQ(layer.GetName(), u"a");
    layer.RenameIfNamed(u"a", u"c");
    EXPECT_EQ(layer.GetName(), u"c");
    // The rename has to reach the stored measurement as well as the layer's own name. The reload
    // that follows goes by the new name.
    EXPECT_EQ(layer.GetMeasurement().GetName().GetText(), u"c");
    // A value that is no scalar keeps the expression it had.
    layer.ReloadIfNamed(Measurement(u"c", u"[1, 2]"));
    EXPECT_DOUBLE_EQ(layer.EvaluateAt(3).value, 6);
}

// Red pixels further than two and a half pixels from every cached segment
// (measured in pixels): the label.
std::vector<wxPoint> OffCurvePixels(const wxImage& image, const vxVariablePlot& layer, const mpView& v)
{
    std::vector<wxPoint> off;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (!IsCurvePixel(image, x, y))
                continue;
            // With an empty cache this starting value stays, and every red pixel counts as off the
            // curve.
            double best = 1e9;
            for (const vxLineCachePiece& piece : layer.GetCurveCache()) {
                // The cache holds world coordinates, so both ends are turned into pixels before
                // distances are measured.
                const double ax = mpWorldToPixelX(v, piece.from.x.value), ay = mpWorldToPixelY(v, piece.from.y.value);
                const double bx = mpWorldToPixelX(v, piece.to.x.value), by = mpWorldToPixelY(v, piece.to.y.value);
                const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
                // Finds the nearest point of the segment by projection, clamped to its ends. For a
                // segment from (0, 0) to (10, 0) and the pixel (13, 4), 130 / 100 = 1.3 becomes 1,
                // the nearest point is (10, 0) and the distance is 5, so the pixel is off this
                // segment. A segment of length zero uses its start, which avoids dividing by zero.
                const double t = length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0) : 0;
                best = std::min(best, std::hypot(ax + t * dx - x, ay + t * dy - y));
            }
            if (best > 2.5)
                off.emplace_back(x, y);
        }
    return off;
}

TEST(VariablePlot, ALabelThatFitsNowhereStandsAtTheLastSegment)
{
    vxVariablePlot layer(u"t", Measurement(u"wwwwww", u"t^2"), -3, 3, 0);
    // Too low for the label anywhere along the curve.
    const mpView v{0, 0, 400, 30, 0, 1, 100, 10};
    // The view shows y from -0.5 to 2.5, so t^2 leaves it at the top near t = 1.58, about column
    // 358; the last segment ends there.
    const wxImage image = Paint(layer, v);
    ASSERT_GT(layer.GetCurveCache().size(), 1u);
    const vxLineCachePiece& last = layer.GetCurveCache().back();
    // The label is expected around the middle of the last cached segment, in pixels.
    const wxPoint anchor(mpWorldToPixelX(v, (last.from.x.value + last.to.x.value) / 2),
                         mpWorldToPixelY(v, (last.from.y.value + last.to.y.value) / 2));
    const std::vector<wxPoint> label = OffCurvePixels(image, layer, v);
    EXPECT_FALSE(label.empty());
    // The distance leaves room for the label's own width and its offset from the curve, yet a
    // label near the left half of the picture would fail.
    for (const wxPoint& p : label)
        EXPECT_LT(std::hypot(p.x - anchor.x, p.y - anchor.y), 80) << p.x << ", " << p.y;
}

}  // namespace
