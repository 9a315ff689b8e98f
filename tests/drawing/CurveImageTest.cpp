// Curves drawn from their line caches: the sampling target, the joining of
// cached pieces into device polylines, parameter ranges, drawing for another
// value and the nearest point on a cached curve. A small curve item with a
// cache set by hand shows the exact rules; real function items on the real
// engine show the road through the graph sampler.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

#include "CurveImageSupport.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxLineCacheItemImage.h"
#include "items/vxFunction.h"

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
                points.emplace_back(std::lround(line->GetVertices().GetPoint(i).x),
                                    std::lround(line->GetVertices().GetPoint(i).y));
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
    const ktShapeRecorder recorded = RecordedAlone(canvas.DC(), [&] {
        image.DrawCurveRange(&canvas.DC(), &view, curve, SCReal(0.2), SCReal(0.5));
    });
    EXPECT_TRUE(Polylines(recorded).empty());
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

namespace {

SymScalar Num(double x) { return SymScalar::ConstructReal(SCReal(x)); }

struct GraphCase {
    const char* name;
    // y = f(x) (kind 0) or r(t) (kind 1) with the numeric f alongside.
    int kind;
    std::function<SymScalar(const SymScalar&)> expression;
    std::function<double(double)> f;
    double start, end;
};

} // namespace

TEST(CurveImages, GraphInkLiesOnTheTrueCurvesCoversThemAndNeverCrossesAPole)
{
    const vxViewTransform view = CurveView();
    const GraphCase cases[] = {
        {"cubic", 0,
         [](const SymScalar& x) { return SymSubtract(SymDivide(SymMultiply(x, SymMultiply(x, x)), Num(8)), x); },
         [](double x) { return x * x * x / 8 - x; }, 0, 0},
        {"sine", 0, [](const SymScalar& x) { return SymMultiply(Num(2), SymSin(x, false)); },
         [](double x) { return 2 * std::sin(x); }, 0, 0},
        {"tangent", 0, [](const SymScalar& x) { return SymTan(x, false); }, [](double x) { return std::tan(x); }, 0, 0},
        {"root", 0, [](const SymScalar& x) { return SymSqrt(SymAdd(x, Num(3))); },
         [](double x) { return std::sqrt(x + 3); }, 0, 0},
        {"rose", 1, [](const SymScalar& t) { return SymMultiply(Num(4), SymCos(SymMultiply(Num(3), t), false)); },
         [](double t) { return 4 * std::cos(3 * t); }, 0, M_PI},
    };
    for (const GraphCase& c : cases) {
        SCOPED_TRACE(c.name);
        CurveDoc f;
        const SymScalar v = CurveDoc::Var(c.kind == 0 ? u"x" : u"t");
        const vxItemShared graph = f.Function(c.kind, v, c.expression(v), v, c.start, c.end);
        ASSERT_TRUE(graph);
        vxFunctionImage image;
        DrawingCanvas canvas;
        DrawAlone(canvas.DC(), view, image, graph);
        const wxImage picture = canvas.Picture();
        DrawingCanvas::Save(picture, std::string("graph_") + c.name);
        SampledCurve truth;
        const auto device = [&](double t) {
            double x = t, y = c.f(t);
            if (c.kind == 1) {
                x = y * std::cos(t);
                y = y * std::sin(t);
            }
            return wxRealPoint(400 + 48 * x, 300 - 48 * y);
        };
        // The sampler finds where a graph is defined to 0.0005 of its range:
        // sqrt's vertical start is left to that.
        if (c.kind == 0)
            truth.Add(device, std::string(c.name) == "root" ? -3 + 0.01 : -8.4, 8.4);
        else
            truth.Add(device, c.start, c.end);
        ASSERT_FALSE(InkedPixels(picture).empty());
        EXPECT_LE(WorstInkDistance(picture, [&](double x, double y) { return truth.Distance(x, y); }),
                  InkTolerance(*graph, view));
        // The sampler's chords stray up to half a pixel; where the antialiased
        // stroke then fades below a third, a rare sample counts as uncovered.
        const std::vector<wxRealPoint> visible = truth.Visible();
        const auto uncovered = UncoveredPoints(picture, visible);
        EXPECT_LE(uncovered.size(), visible.size() / 500) << uncovered.size() << " uncovered, first at "
                                       << (uncovered.empty() ? 0 : uncovered[0].x) << ", "
                                       << (uncovered.empty() ? 0 : uncovered[0].y);
        if (std::string(c.name) == "tangent") {
            // One polyline per branch: six poles at odd multiples of pi/2 in
            // view (|x| < 8.33).
            const auto lines = Polylines(DrawAlone(canvas.DC(), view, image, graph));
            EXPECT_EQ(lines.size(), 7u);
        }
    }
}

TEST(CurveImages, RangesCutTheCachedCurveAndOtherValuesLeaveTheCacheAlone)
{
    CurveDoc f;
    const SymScalar x = CurveDoc::Var(u"x");
    const vxItemShared a = f.Point(0, 0), b = f.Point(2, 0);
    f.VariableDistance(a, b, u"k");
    const SymScalar k = f.EngineVariable(u"k");
    const vxItemShared graph = f.Function(0, x, SymMultiply(k, SymMultiply(x, x)), x, -2, 2);
    ASSERT_TRUE(graph);
    auto& curve = dynamic_cast<vxLineCacheItem&>(*graph);
    vxFunctionImage image;
    const vxViewTransform view = CurveView();
    DrawingCanvas canvas;
    DrawAlone(canvas.DC(), view, image, graph);
    ASSERT_TRUE(curve.IsLineCacheValid());
    const vxLineCache cache = curve.LineCache();
    ASSERT_GT(cache.size(), 10u);

    const auto drawRange = [&](double from, double to) {
        const ktShapeRecorder recorded = RecordedAlone(canvas.DC(), [&] {
            image.DrawCurveRange(&canvas.DC(), &view, graph, SCReal(from), SCReal(to));
        });
        return Polylines(recorded);
    };
    // Equal ends, also both 0: the whole cache.
    const auto whole = drawRange(0, 0);
    EXPECT_EQ(drawRange(1.5, 1.5), whole);
    ASSERT_EQ(whole.size(), 1u);
    // Inside one cached piece: one segment between the curve's points there.
    const vxLineCachePiece& piece = cache[cache.size() / 2];
    const double t0 = piece.tFrom.value + 0.25 * (piece.tTo.value - piece.tFrom.value);
    const double t1 = piece.tFrom.value + 0.75 * (piece.tTo.value - piece.tFrom.value);
    const auto inside = drawRange(t0, t1);
    ASSERT_EQ(inside.size(), 1u);
    ASSERT_EQ(inside[0].size(), 2u);
    const double kNow = 2.0;
    const auto onCurve = [&](double t) {
        return wxPoint(std::lround(400 + 48 * t), std::lround(300 - 48 * kNow * t * t));
    };
    EXPECT_EQ(inside[0][0], onCurve(t0));
    EXPECT_EQ(inside[0][1], onCurve(t1));
    // A range over several pieces is one polyline from end to end.
    const auto part = drawRange(-1.0, 0.5);
    ASSERT_EQ(part.size(), 1u);
    EXPECT_EQ(part[0].front(), onCurve(-1.0));
    EXPECT_EQ(part[0].back(), onCurve(0.5));

    // For k = 1 the graph is x^2; the cache is untouched.
    DrawingCanvas other;
    const ktShapeRecorder recorded = RecordedAlone(other.DC(), [&] {
        image.DrawForValue(&other.DC(), &view, graph, nullptr, k, SCReal(1.0));
    });
    const auto forValue = Polylines(recorded);
    ASSERT_FALSE(forValue.empty());
    EXPECT_EQ(forValue[0].front(), wxPoint(400 - 96, 300 - 48 * 4));
    ASSERT_EQ(curve.LineCache().size(), cache.size());
    for (std::size_t i = 0; i < cache.size(); ++i)
        ASSERT_EQ(curve.LineCache()[i].to.y.value, cache[i].to.y.value);
    EXPECT_TRUE(curve.IsLineCacheValid());
}

TEST(CurveImages, CurvesWithNothingToDrawDrawNothing)
{
    CurveDoc f;
    const SymScalar x = CurveDoc::Var(u"x");
    vxFunctionImage image;
    const vxViewTransform view = CurveView();
    // Undefined everywhere, and a domain outside the view.
    for (const auto& [e, lo, hi] : {std::tuple{SymSqrt(SymSubtract(Num(-1), SymMultiply(x, x))), 0.0, 0.0},
                                    std::tuple{SymMultiply(x, x), 50.0, 60.0}, std::tuple{x, 1.0, 1.0}}) {
        const vxItemShared graph = f.Function(0, x, e, x, lo, hi);
        if (!graph)
            continue;
        DrawingCanvas canvas;
        const auto lines = Polylines(DrawAlone(canvas.DC(), view, image, graph));
        if (lo == 1.0)
            EXPECT_EQ(lines.size(), 1u) << "equal ends: no domain, the view's range";
        else
            EXPECT_TRUE(lines.empty());
    }
    // No context or view: nothing, and no crash.
    const vxItemShared graph = f.Function(0, x, x, x);
    image.Draw(nullptr, &view, graph);
    DrawingCanvas canvas;
    image.Draw(&canvas.DC(), nullptr, graph);
    EXPECT_FALSE(dynamic_cast<vxLineCacheItem&>(*graph).IsLineCacheValid());
}
