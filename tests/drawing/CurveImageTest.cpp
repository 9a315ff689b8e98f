// Curves drawn from their line caches: the sampling target, the joining of
// cached pieces into device polylines, parameter ranges, drawing for another
// value and the nearest point on a cached curve. A small curve item with a
// cache set by hand shows the exact rules; real function items on the real
// engine show the road through the graph sampler.
#include <gtest/gtest.h>

#include <cmath>

#include "CurveImageSupport.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxLineCacheItemImage.h"

namespace {

// A curve item whose cache is set by the test; it gives no graph.
class HandCurve : public vxLineCacheItem {
public:
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 18; }
    wxString GetTypeName() const override { return "curve"; }
    std::unique_ptr<Graph> CreateGraph(const vxCurveViewRanges&) override
    {
        ++graphsAsked;
        return nullptr;
    }
    int graphsAsked = 0;
};

vxLineCachePiece Piece(double x0, double y0, double x1, double y1, double t0 = 0, double t1 = 0)
{
    return {s_point(x0, y0), s_point(x1, y1), SCReal(t0), SCReal(t1)};
}

// The polylines the image drew for the item (part 1), as device points.
std::vector<std::vector<wxPoint>> Polylines(const ktShapeRecorder& recorder)
{
    std::vector<std::vector<wxPoint>> lines;
    const ktShapeSet* part = recorder.GetPart(1);
    if (part == nullptr)
        return lines;
    for (const auto& shape : part->GetShapes())
        if (const auto* line = dynamic_cast<const ktShapeSet::PolyLine*>(shape.get())) {
            std::vector<wxPoint> points;
            for (unsigned i = 0; i < line->GetPointCount(); ++i)
                points.emplace_back(std::lround(line->GetVertices().GetPoint(i).x), std::lround(line->GetVertices().GetPoint(i).y));
            lines.push_back(points);
        }
    return lines;
}

} // namespace

TEST(CurveImages, TheTargetKeepsDrawablePiecesAndDrawsThemWhenAsked)
{
    DrawingCanvas canvas;
    const vxViewTransform view = CurveView();
    EXPECT_NEAR(vxLineCacheGraphDrawTarget(&canvas.DC(), &view, false).GetResolution().value, 1.0 / 48.0, 1e-15);
    const s_region region = vxLineCacheGraphDrawTarget(&canvas.DC(), &view, false).GetViewRegion();
    EXPECT_EQ(region.GetXRange().first.value, view.GetVisibleRegion().GetXRange().first.value);
    EXPECT_EQ(region.GetYRange().last.value, view.GetVisibleRegion().GetYRange().last.value);

    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        s_point from, to;
        bool kept;
    } cases[] = {
        {s_point(0, 0), s_point(1, 1), true},
        {s_point(0, 0), s_point(1e7, -1e7), true},
        {s_point(0, 0), s_point(1.0000001e7, 0), false},
        {s_point(-2e7, 0), s_point(0, 0), false},
        {s_point(0, 0), s_point(SCReal(inf), SCReal(0.0)), false},
        {s_point(SCReal::ConstructFromKind(SCReal::PlusInfinity), SCReal(0.0)), s_point(0, 0), false},
        {s_point(0, 0), s_point(SCReal(0.0), SCReal::ConstructFromKind(SCReal::Indeterminate)), false},
        {s_point(0, 0), s_point(SCReal(std::nan("")), SCReal(0.0)), false},
    };
    for (const bool draw : {false, true}) {
        vxLineCacheGraphDrawTarget target(&canvas.DC(), &view, draw);
        const Shapes shapes = Recorded(canvas.DC(), [&] {
            for (const auto& c : cases)
                target.AddSegment(c.from, c.to, SCReal(1.0), SCReal(2.0));
        });
        ASSERT_EQ(target.pieces.size(), 2u);
        EXPECT_EQ(target.pieces[1].to.x.value, 1e7);
        EXPECT_EQ(target.pieces[0].tTo.value, 2.0);
        EXPECT_EQ(shapes.size(), draw ? 2u : 0u) << "both kept pieces cross the view";
    }
}

TEST(CurveImages, CachedPiecesAreJoinedWherePixelsMeetAndBrokenElsewhere)
{
    DrawingCanvas canvas;
    const vxViewTransform view = CurveView();
    vxLineCacheItemImage image;
    auto curve = std::make_shared<HandCurve>();
    // World (x, y) lies at device (400 + 48 x, 300 - 48 y). The second
    // piece starts 0.004 world units (a fifth of a pixel) from where the
    // first ends: one device point, so one polyline. The third starts a
    // pixel away: a new polyline.
    curve->SetLineCache({Piece(0, 0, 1, 1), Piece(1.004, 1, 2, 0), Piece(2.03, 0, 3, 1)});
    const ktShapeRecorder recorder = DrawAlone(canvas.DC(), view, image, curve);
    const auto lines = Polylines(recorder);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<wxPoint>{{400, 300}, {448, 252}, {496, 300}}));
    EXPECT_EQ(lines[1], (std::vector<wxPoint>{{497, 300}, {544, 252}}));
    EXPECT_EQ(curve->graphsAsked, 0) << "a valid cache is never sampled again";

    // An invalid cache with no graph draws nothing and stays invalid.
    curve->InvalidateLineCache();
    EXPECT_TRUE(Polylines(DrawAlone(canvas.DC(), view, image, curve)).empty());
    EXPECT_EQ(curve->graphsAsked, 1);
    EXPECT_FALSE(curve->IsLineCacheValid());

    // A range on an item without an engine curve draws nothing.
    curve->SetLineCache({Piece(0, 0, 1, 1, 0, 1)});
    canvas.DC().recorder = ktShapeRecorder();
    canvas.DC().StartRecording(-1);
    image.DrawCurveRange(&canvas.DC(), &view, curve, SCReal(0.2), SCReal(0.5));
    canvas.DC().StopRecording();
    EXPECT_TRUE(Polylines(canvas.DC().GetRecorder()).empty());
}

TEST(CurveImages, NearestPointSkipsDegeneratePiecesAndMayLieBeyondItsPiece)
{
    // A degenerate piece right at P is passed over.
    const vxLineCache cache = {Piece(5, 5, 5 + 5e-9, 5 - 5e-9), Piece(0, 0, 1, 0), Piece(3, 3, 3, 4)};
    s_point foot;
    s_line line;
    ASSERT_TRUE(NearestPointOnSegments(cache, s_point(5, 5), &foot, &line));
    EXPECT_NEAR(foot.x.value, 3.0, 1e-12);
    EXPECT_NEAR(foot.y.value, 5.0, 1e-12) << "projected on the piece's line, beyond its end";
    EXPECT_NEAR(std::abs(line.normal.x.value), 1.0, 1e-12);
    // Equal distances: the first piece wins.
    ASSERT_TRUE(NearestPointOnSegments({Piece(0, 1, 1, 1), Piece(0, -1, 1, -1)}, s_point(0.5, 0), &foot, nullptr));
    EXPECT_NEAR(foot.y.value, 1.0, 1e-12);
    EXPECT_TRUE(NearestPointOnSegments(cache, s_point(0, 0), nullptr, nullptr));
    EXPECT_FALSE(NearestPointOnSegments({}, s_point(0, 0), &foot, &line));
    EXPECT_FALSE(NearestPointOnSegments({Piece(1, 1, 1, 1), Piece(2, 2, 2 + 1e-9, 2)}, s_point(0, 0), &foot, &line));

    // Through the image, from the item's cache; a gone item gives none.
    vxLineCacheItemImage image;
    auto curve = std::make_shared<HandCurve>();
    curve->SetLineCache(cache);
    EXPECT_TRUE(image.FindNearestCurvePoint(curve, s_point(5, 5), &foot, nullptr));
    vxItemWeak gone;
    {
        auto other = std::make_shared<HandCurve>();
        gone = other;
    }
    EXPECT_FALSE(image.FindNearestCurvePoint(gone, s_point(5, 5), &foot, nullptr));
}
