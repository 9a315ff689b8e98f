#pragma once

// Curves drawn from their line cache: function graphs, parametric and polar
// curves, loci and arcs not on a circle. When the item's cache is missing
// the image asks the item for its graph, samples it into a
// vxLineCacheGraphDrawTarget at the view's pixel width over the visible
// region, keeps the pieces in the item and draws them joined into as few
// device polylines as possible. The same cache answers which curve point
// lies nearest a given point. GUI thread only.

#include "drawing/images/vxPenBrushScope.h"
#include "drawing/images/vxItemImage.h"
#include "items/vxLineCacheItem.h"

class ktDC;
class vxLineCacheItem;

// The sampling target of the curve images: keeps every drawable piece and,
// with its draw flag set, draws each piece on the context as it arrives (the
// offset curves of dimension images draw so a graph that is not cached).
class vxLineCacheGraphDrawTarget : public vxLineCacheCollector {
public:
    // The region is the view's visible world region, the resolution the
    // world width of one device pixel.
    vxLineCacheGraphDrawTarget(ktDC* dc, const vxViewTransform* view, bool draw);

    // A piece with a coordinate that is not finite or beyond 1e7 in
    // magnitude is left out, so the polyline breaks there (a pole).
    void AddSegment(const s_point& from, const s_point& to, SCReal tFrom, SCReal tTo) override;

private:
    ktDC* dc_;
    const vxViewTransform* view_;
    bool draw_;
};

// A finite coordinate of magnitude at most 1e7 in both components.
bool IsDrawablePoint(const s_point& p);

// The ranges curves without a domain of their own are sampled over in this
// view: the visible x range, and three times as wide about its centre.
vxCurveViewRanges CurveViewRangesOf(const vxViewTransform& view);

// The segment of the list nearest to p (ends closer than 1e-8 in both
// coordinates are skipped; the first of equal distances wins): foot gets the
// projection of p onto its line, which may lie beyond the segment, and line
// that line. False for an empty list or one of degenerate segments only.
bool NearestPointOnSegments(const vxLineCache& segments, const s_point& p, s_point* foot, s_line* line);

class vxLineCacheItemImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;

    // The whole curve.
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    void DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                      const std::shared_ptr<vxItem::ItemLookup>& lookup, const SymScalar& variable,
                      SCReal value) override;

    // The stretch of the curve whose parameter lies in [tFrom, tTo]; the
    // whole curve when the two are equal. Part 1.
    virtual void DrawCurveRange(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, SCReal tFrom,
                                SCReal tTo);
    // The curve as it would be with the variable at the value (the envelope
    // drawing calls it once per member); the item's cache is not touched.
    virtual void DrawCurveForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                   const std::shared_ptr<vxItem::ItemLookup>& lookup, const SymScalar& variable,
                                   SCReal value, SCReal tFrom, SCReal tTo);

    // Fills a missing cache without drawing (the view's extent and the
    // envelope drawing).
    void UpdateLineCache(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, SCReal tFrom, SCReal tTo);
    // The curve point nearest p from the item's cache.
    bool FindNearestCurvePoint(const vxItemWeak& item, const s_point& p, s_point* foot, s_line* line) const;

protected:
    // Samples a missing cache; with draw, walks the cache clipped to the
    // parameter range (none when tFrom equals tTo).
    void DrawLineCache(ktDC* dc, const vxViewTransform* view, vxLineCacheItem& item, SCReal tFrom, SCReal tTo,
                       bool draw);
    void DrawGraphForValue(ktDC* dc, const vxViewTransform* view, vxLineCacheItem& item,
                           const SymScalar& variable, SCReal value, SCReal tFrom, SCReal tTo);
};

class vxFunctionImage : public vxLineCacheItemImage {
public:
    using vxLineCacheItemImage::vxLineCacheItemImage;
    // A function target for a function item, else none.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
};

class vxParametricCurveImage : public vxFunctionImage {
public:
    using vxFunctionImage::vxFunctionImage;
    // The value edit hits the drawn curve.
    int GetValuePart() const override { return 1; }
};

class vxLocusImage : public vxParametricCurveImage {
public:
    using vxParametricCurveImage::vxParametricCurveImage;
    // A locus target for a locus, else none.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
};

// A click on a function graph opens its domain dialog; no edit request.
class vxFunctionItemTarget : public vxItemTarget {
public:
    explicit vxFunctionItemTarget(const vxItemWeak& i) : vxItemTarget(i, -1) {}
    // When the dialog changed the function, the document's envelope traces
    // are discarded.
    void CreateEditRequest(vxEditRequestShared& out, vxDoc* doc) override;
    bool OpensInPlace() const override { return false; }
};

class vxLocusItemTarget : public vxItemTarget {
public:
    explicit vxLocusItemTarget(const vxItemWeak& i) : vxItemTarget(i, -1) {}
    void CreateEditRequest(vxEditRequestShared& out, vxDoc* doc) override;
    bool OpensInPlace() const override { return false; }
};
