// Curves drawn from their line cache, the nearest point on a cached curve,
// and the click targets of function graphs and loci.
#include "drawing/images/vxLineCacheItemImage.h"

#include <cmath>
#include <limits>
#include <vector>

#include "document/vxDoc.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxImageDialogs.h"
#include "engine/graph/ConicVertices.h"
#include "items/vxFunction.h"
#include "numeric/LinePlacement.h"

// ---- the sampling target ----

vxLineCacheGraphDrawTarget::vxLineCacheGraphDrawTarget(ktDC* dc, const vxViewTransform* view, bool draw)
    : vxLineCacheCollector(view != nullptr ? view->GetVisibleRegion() : s_region(),
                           view != nullptr ? view->GetPixelSizeInWorld().x : SCReal(0.0)),
      dc_(dc), view_(view), draw_(draw)
{
}

bool IsDrawablePoint(const s_point& p)
{
    // NaN and infinity are rejected on the raw doubles, then the magnitude limit applies to each
    // coordinate by itself: (2e7, 0) fails through x alone.
    return std::isfinite(p.x.value) && std::isfinite(p.y.value) && p.x.IsBoundedFinite() && p.y.IsBoundedFinite();
}

void vxLineCacheGraphDrawTarget::AddSegment(const s_point& from, const s_point& to, SCReal tFrom, SCReal tTo)
{
    // A bad piece is dropped whole, not clipped. Its neighbours then no longer share an end point,
    // which is what makes PolylineJoiner start a new polyline at the gap.
    if (!IsDrawablePoint(from) || !IsDrawablePoint(to))
        return;
    // The collector keeps world points with their parameters. Device conversion happens only for
    // immediate drawing here, or later when the stored pieces are walked.
    vxLineCacheCollector::AddSegment(from, to, tFrom, tTo);
    if (draw_ && dc_ != nullptr && view_ != nullptr)
        dc_->DrawSegment(view_->WorldToDeviceReal(from), view_->WorldToDeviceReal(to));
}

vxCurveViewRanges CurveViewRangesOf(const vxViewTransform& view)
{
    const SCRealPair x = view.GetVisibleRegion().GetXRange();
    const SCReal width = x.last - x.first;
    vxCurveViewRanges ranges;
    ranges.visible = x;
    // For a visible range of 2 to 6 the width is 4, so the further range runs from -2 to 10.
    ranges.further = {x.first - width, x.last + width};
    return ranges;
}

bool NearestPointOnSegments(const vxLineCache& segments, const s_point& p, s_point* foot, s_line* line)
{
    double best = std::numeric_limits<double>::infinity();
    const vxLineCachePiece* nearest = nullptr;
    for (const vxLineCachePiece& s : segments) {
        // A piece this short gives no reliable direction for the line built through its ends
        // below, so it can't be a candidate.
        if (std::abs(s.from.x.value - s.to.x.value) < 1e-8 && std::abs(s.from.y.value - s.to.y.value) < 1e-8)
            continue;
        const double d = DistanceToSegment(p, s.from, s.to).value;
        // The strict comparison keeps the first of equal distances, and a NaN distance never wins.
        if (d < best) {
            best = d;
            nearest = &s;
        }
    }
    if (nearest == nullptr)
        return false;
    // With both outputs null the call only tells whether a usable segment exists.
    if (foot == nullptr && line == nullptr)
        return true;
    const s_line through = LineThroughPoints(nearest->from, nearest->to, s_line());
    // Nearness is measured to the segment but the foot is taken on the whole line: for (0,0)-(1,0)
    // and p = (3,1) the foot is (3,0), not the end (1,0).
    if (foot != nullptr)
        *foot = ProjectPointOntoLine(p, through);
    if (line != nullptr)
        *line = through;
    return true;
}

// ---- drawing ----

namespace {

// Joins consecutive device segments that meet exactly into one polyline.
class PolylineJoiner {
public:
    explicit PolylineJoiner(ktDC& dc) : dc_(dc) {}
    // The last run is drawn only here, so a joiner must go out of scope while the curve's pen is
    // still set; the draw callbacks of WithCurvePen do this by keeping it local.
    ~PolylineJoiner() { Flush(); }
    void Add(const s_point& a, const s_point& b)
    {
        // Exact equality is enough because a shared world point converts to the same device point.
        // Pieces (0,0)-(1,0), (1,0)-(2,1) and (5,5)-(6,5) give one polyline of three points and
        // one of two.
        if (!points_.empty() && points_.back().x == a.x && points_.back().y == a.y) {
            points_.push_back(b);
            return;
        }
        Flush();
        points_ = {a, b};
    }
    void Flush()
    {
        if (!points_.empty())
            dc_.DrawRealPolyline(points_);
        points_.clear();
    }

private:
    ktDC& dc_;
    std::vector<s_point> points_;
};

// The engine curve's point at t; false when the object is no curve or the
// point is indeterminate.
bool PointAtParameter(const vxItem& item, SCReal t, s_point& out)
{
    const SCGObject object = item.GetEngineObject();
    if (object.Get() == nullptr || !CurvePointAt(object.Get(), t, &out))
        return false;
    return out.x.kind != SCReal::Indeterminate && out.y.kind != SCReal::Indeterminate;
}

bool IsCurveObject(const vxItem& item)
{
    const SCGObject object = item.GetEngineObject();
    s_point probe;
    // Only the success of the call counts, so an object whose point at 0 is indeterminate still
    // passes as a curve.
    return object.Get() != nullptr && CurvePointAt(object.Get(), SCReal(0.0), &probe);
}

// Samples the graph into the target over the view (a function of x over the
// visible x range, cut to where it is defined), or over [tFrom, tTo] when
// the two differ.
void SampleGraph(Graph& graph, vxLineCacheGraphDrawTarget& target, SCReal tFrom, SCReal tTo)
{
    graph.FitRangesToView(target);
    graph.UpdateDomain();
    // The explicit range is set after the view fit and the domain update, so it is the last word
    // before drawing; equal bounds leave the domain those calls arrived at.
    if (tFrom != tTo)
        graph.SetDomain({tFrom, tTo});
    graph.Draw(target);
}

} // namespace

void vxLineCacheItemImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    // Equal bounds stand for no clipping, so this pair does not mean the single parameter 0.
    DrawCurveRange(dc, view, item, SCReal(0.0), SCReal(0.0));
}

void vxLineCacheItemImage::DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                        const std::shared_ptr<vxItem::ItemLookup>& lookup,
                                        const SymScalar& variable, SCReal value)
{
    DrawCurveForValue(dc, view, item, lookup, variable, value, SCReal(0.0), SCReal(0.0));
}

namespace {

// Part 1 of the curve with the item's pen, the context's pen and brush
// restored afterwards; nothing without a context, a view or a curve item.
template <class Draw>
void WithCurvePen(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, Draw draw)
{
    const vxLockedItem<vxLineCacheItem> curve(item);
    // These are the only checks on this path: the draw callbacks dereference the context, the view
    // and the item without testing them again.
    if (dc == nullptr || view == nullptr || !curve)
        return;
    dc->recorder.BeginPart(1);
    vxPenBrushScope keep(*dc);
    dc->SetPen(GetItemPen(curve->GetDisplayProperties(), curve->GetDisplayKind(), view));
    draw(*curve.item);
    dc->SetPen(wxNullPen);
}

} // namespace

void vxLineCacheItemImage::DrawCurveRange(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                          SCReal tFrom, SCReal tTo)
{
    WithCurvePen(dc, view, item, [&](vxLineCacheItem& curve) { DrawLineCache(dc, view, curve, tFrom, tTo, true); });
}

void vxLineCacheItemImage::UpdateLineCache(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                           SCReal tFrom, SCReal tTo)
{
    // With drawing off the range has no effect: sampling covers the whole curve, and DrawLineCache
    // returns before it clips anything.
    WithCurvePen(dc, view, item, [&](vxLineCacheItem& curve) { DrawLineCache(dc, view, curve, tFrom, tTo, false); });
}

void vxLineCacheItemImage::DrawCurveForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                             const std::shared_ptr<vxItem::ItemLookup>&, const SymScalar& variable,
                                             SCReal value, SCReal tFrom, SCReal tTo)
{
    WithCurvePen(dc, view, item, [&](vxLineCacheItem& curve) {
        DrawGraphForValue(dc, view, curve, variable, value, tFrom, tTo);
    });
}

void vxLineCacheItemImage::DrawLineCache(ktDC* dc, const vxViewTransform* view, vxLineCacheItem& item,
                                         SCReal tFrom, SCReal tTo, bool draw)
{
    if (!item.IsLineCacheValid()) {
        if (std::unique_ptr<Graph> graph = item.CreateGraph(CurveViewRangesOf(*view))) {
            vxLineCacheGraphDrawTarget target(dc, view, false);
            // The cache is filled with the whole curve even for a ranged draw, since later draws
            // with other ranges reuse it. The target only collects here; drawing follows from the
            // stored pieces.
            SampleGraph(*graph, target, SCReal(0.0), SCReal(0.0));
            item.SetLineCache(target.pieces);
        }
    }
    // Validity is tested again because CreateGraph may have given no graph, which leaves the cache
    // missing.
    if (!item.IsLineCacheValid() || !draw)
        return;
    const bool ranged = tFrom != tTo;
    // Cut ends are computed on the engine curve, so a ranged draw of an item without one draws
    // nothing.
    if (ranged && !IsCurveObject(item))
        return;
    vxLineCache cache;
    item.GetLineCache(cache);
    PolylineJoiner joiner(*dc);
    for (const vxLineCachePiece& piece : cache) {
        s_point a = piece.from, b = piece.to;
        if (ranged) {
            const bool whole = SCRealGreaterEqual(piece.tFrom, tFrom) && SCRealLessEqual(piece.tTo, tTo);
            if (!whole) {
                bool replaced = false, usable = true;
                // With the range [2, 5], a piece over [1, 3] gets the curve point at 2 as its new
                // start, one over [4, 6] the point at 5 as its end, and one over [1, 6] both.
                if (SCRealGreater(piece.tTo, tFrom) && SCRealLess(piece.tFrom, tFrom)) {
                    replaced = true;
                    usable = PointAtParameter(item, tFrom, a) && usable;
                }
                if (SCRealLess(piece.tFrom, tTo) && SCRealGreater(piece.tTo, tTo)) {
                    replaced = true;
                    usable = PointAtParameter(item, tTo, b) && usable;
                }
                // No replaced end means the piece lies outside the range, such as [6, 7] against
                // [2, 5]. A cut whose curve point can't be found drops the piece too, as its end
                // would not be valid.
                if (!replaced || !usable)
                    continue;
            }
        }
        joiner.Add(view->WorldToDeviceReal(a), view->WorldToDeviceReal(b));
    }
}

void vxLineCacheItemImage::DrawGraphForValue(ktDC* dc, const vxViewTransform* view, vxLineCacheItem& item,
                                             const SymScalar& variable, SCReal value, SCReal tFrom, SCReal tTo)
{
    const std::unique_ptr<Graph> graph = item.CreateGraphForValue(CurveViewRangesOf(*view), variable, value);
    if (!graph)
        return;
    vxLineCacheGraphDrawTarget target(dc, view, false);
    // The range goes to the sampler here instead of clipping pieces afterwards, and the pieces
    // stay in the local target, so the item's cache keeps the curve for the current value.
    SampleGraph(*graph, target, tFrom, tTo);
    PolylineJoiner joiner(*dc);
    for (const vxLineCachePiece& piece : target.pieces)
        joiner.Add(view->WorldToDeviceReal(piece.from), view->WorldToDeviceReal(piece.to));
}

bool vxLineCacheItemImage::FindNearestCurvePoint(const vxItemWeak& item, const s_point& p, s_point* foot,
                                                 s_line* line) const
{
    const vxLockedItem<vxLineCacheItem> curve(item);
    if (!curve)
        return false;
    vxLineCache cache;
    // Nothing is sampled here; the search sees what the cache holds, so a draw or UpdateLineCache
    // has to come first.
    curve->GetLineCache(cache);
    return NearestPointOnSegments(cache, p, foot, line);
}

// ---- function graphs and loci ----

vxItemTargetShared vxFunctionImage::CreateTarget(const vxItemWeak& item, const wxRect&, int)
{
    const vxLockedItem<vxFunction> function(item);
    if (!function)
        return nullptr;
    // Bounds and part are ignored because the target opens a dialog for the whole item, not an
    // editor placed over it.
    return std::make_shared<vxFunctionItemTarget>(item);
}

vxItemTargetShared vxLocusImage::CreateTarget(const vxItemWeak& item, const wxRect&, int)
{
    const vxLockedItem<vxLocus> locus(item);
    if (!locus)
        return nullptr;
    return std::make_shared<vxLocusItemTarget>(item);
}

void vxFunctionItemTarget::CreateEditRequest(vxEditRequestShared& out, vxDoc* doc)
{
    // Cleared before any early return, so the caller never keeps an older request; the dialog does
    // the editing itself.
    out.reset();
    const vxItemShared function = item.lock();
    const auto& run = GetImageDialogs().runFunction;
    if (!function || !run)
        return;
    bool changed = false;
    // The dialog runs first in the condition, so it opens even without a document. Envelopes are
    // discarded only if it returns true and also reports a change.
    if (run(doc, function, changed) && changed && doc != nullptr)
        doc->InvalidateAllEnvelopes();
}

void vxLocusItemTarget::CreateEditRequest(vxEditRequestShared& out, vxDoc* doc)
{
    // As with functions, the caller is left without a request whether or not a dialog runs.
    out.reset();
    const vxItemShared locus = item.lock();
    const auto& run = GetImageDialogs().runLocus;
    if (locus && run)
        run(doc, locus);
}
