// Picking, snap collection and extents read from the recorded shapes.
#include "view/core/vxPickVisitors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <wx/dcmemory.h>

#include "document/vxDoc.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxItemImage.h"
#include "drawing/images/vxLineCacheItemImage.h"
#include "items/vxCircle.h"
#include "items/vxFunction.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "items/vxViewTransform.h"
#include "view/core/vxDrawViewImages.h"
#include "view/core/vxItemShapeMap.h"

namespace {

// Null without a view or a document; the visitors here that use the lookup then do nothing.
std::shared_ptr<vxItem::ItemLookup> LookupOf(vxDrawView* view)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    return doc != nullptr ? doc->GetItemLookup() : nullptr;
}

// Whether the item takes part in a pick: shown, or hidden ones asked for.
bool TakesPart(const vxItem& item, const vxDrawView& view, const std::shared_ptr<vxItem::ItemLookup>& lookup,
               int flags)
{
    return item.IsVisible(lookup, view.showAllItems) || (flags & 2) != 0;
}

// The pick rectangle grown by the part's highlight pen, when it has one.
wxRect InflatedByPen(const wxRect& rect, vxItemImage& image, const vxItemWeak& self, int key)
{
    int width = 0;
    wxColour colour;
    wxRect grown = rect;
    // Inflate moves every side out by the full pen width: a 4 by 4 rectangle with a pen of 3
    // becomes 10 by 10.
    if (image.GetPenStyle(self, key, &width, &colour) && width > 0)
        grown.Inflate(width);
    return grown;
}

// The widest highlight pen any part can have: every image takes its pens
// from the display kinds' defaults (GetKindPenStyle). Items whose shapes
// lie further than this from the pick rectangle cannot be hit and are
// passed over before any of the per-part work.
int WidestHighlightPen()
{
    // The loop asks for kinds 0 to 35. A kind left out whose pen is wider than the rest would make
    // the reach too small, and its items would be passed over although InflatedByPen could still
    // hit them.
    constexpr int kDisplayKinds = 36;
    int widest = 0;
    for (int kind = 0; kind < kDisplayKinds; ++kind) {
        int width = 0;
        if (GetKindPenStyle(kind, &width, nullptr))
            widest = std::max(widest, width);
    }
    return widest;
}

}  // namespace

// ---- the target under the mouse -------------------------------------------------

vxDrawView::PickItemTargetVisitor::PickItemTargetVisitor(vxDrawView* view, const wxRect& pickRect, int flags)
    : ImageVisitor(view), flags(flags), pickRect(pickRect), lookup(LookupOf(view)), reach(pickRect)
{
    // Has to be at least as large as any rectangle InflatedByPen gives for a part, since
    // VisitImage drops whole items by it.
    reach.Inflate(WidestHighlightPen());
}

// Ranks a hit against the best so far. Touching the pick rectangle itself beats touching only its
// pen margin, whatever the priorities; after that the lower priority number wins. The remaining
// rules apply only when an earlier part of the same item has already won (better): then a higher
// number wins too, and on equal numbers the higher key. With a best of 2, a part of priority 5
// loses if its item has not won yet and wins if it has. On a tie between two items the one visited
// first stays.
bool vxDrawView::PickItemTargetVisitor::Wins(bool outside, int priority, int key, bool better) const
{
    if (outside != bestOutside)
        return !outside;
    // A priority of -1 means no target has been chosen yet.
    if (bestPriority == -1 || priority < bestPriority)
        return true;
    if (!better)
        return false;
    if (priority != bestPriority)
        return true;
    return key > bestKey || bestKey == -1;
}

void vxDrawView::PickItemTargetVisitor::VisitImage(const vxItemWeak& self, vxItemImage* image)
{
    if (view == nullptr || !lookup || image == nullptr)
        return;
    wxRect bounds;
    const ktShapeRecorder* shapes = view->itemShapeCache.Find(self, bounds);
    // The bounds are those filed with the item's shapes, so this one test spares far items the
    // locking, the visibility check and the pen lookups.
    if (shapes == nullptr || !bounds.Intersects(reach))
        return;
    const vxItemShared item = self.lock();
    if (!item || !TakesPart(*item, *view, lookup, flags))
        return;
    bool better = false;
    for (const int key : shapes->GetPartKeys()) {
        const ktShapeSet* part = shapes->GetPart(key);
        if (part == nullptr)
            continue;
        const wxRect inflated = InflatedByPen(pickRect, *image, self, key);
        if (!part->Intersects(inflated, false))
            continue;
        // The part meets the grown rectangle; outside tells that it does so only through the pen
        // margin.
        const bool outside = !part->Intersects(pickRect, false);
        const int priority = image->GetCategory(self, view->GetTransform(), inflated);
        if (!Wins(outside, priority, key, better))
            continue;
        // A part that wins counts for the later parts of the item even when
        // it gives no target.
        better = true;
        // The best fields change together and only with a real target, so they describe the same
        // part. When no target comes back, the earlier best stays.
        if (std::shared_ptr<vxItemTarget> target = image->CreateTarget(self, part->GetBoundingRect(), key)) {
            best = std::move(target);
            bestItem = self;
            bestKey = key;
            bestPriority = priority;
            bestOutside = outside;
        }
    }
}

// ---- the targets for snapping ---------------------------------------------------

vxDrawView::PickClosestItemsTargetVisitor::PickClosestItemsTargetVisitor(vxDrawView* view, const wxRect& pickRect,
                                                                         int flags)
    : ImageVisitor(view), flags(flags), pickRect(pickRect), lookup(LookupOf(view))
{
}

// Items add nothing by themselves; the targets come from VisitImage alone.
void vxDrawView::PickClosestItemsTargetVisitor::Visit(vxEnvelope&, const vxItemWeak&) {}

// Gathers every fitting target in a list, where the visitor above keeps a single best one.
void vxDrawView::PickClosestItemsTargetVisitor::VisitImage(const vxItemWeak& self, vxItemImage* image)
{
    const vxItemShared item = self.lock();
    if (view == nullptr || !lookup || !item || image == nullptr)
        return;
    if (!TakesPart(*item, *view, lookup, flags))
        return;
    const ktShapeRecorder* shapes = view->itemShapeCache.Find(self);
    if (shapes == nullptr)
        return;
    for (const int key : shapes->GetPartKeys()) {
        const ktShapeSet* part = shapes->GetPart(key);
        if (part == nullptr || !part->Intersects(InflatedByPen(pickRect, *image, self, key), true))
            continue;
        const int category = item->GetCategory();
        // Without flag 2, a category above that of the last accepted target is passed over, so
        // bestCategory can only fall. Starting from none, the categories 3, 1, 2 leave targets for
        // 3 and 1: the 2 is skipped, and the 3 already in the list is not taken out. With flag 2
        // the category shuts nothing out.
        if ((flags & 2) == 0 && bestCategory != -1 && bestCategory < category)
            continue;
        if (std::shared_ptr<vxItemTarget> target = image->CreateTarget(self, part->GetBoundingRect(), key)) {
            targets.push_back(std::move(target));
            bestCategory = category;
        }
    }
}

// ---- extents --------------------------------------------------------------------

vxDrawView::ExtentVisitor::ExtentVisitor(vxDrawView* view, bool clipToCanvas, bool selectedOnly)
    : view(view), lookup(LookupOf(view)), clipToCanvas(clipToCanvas), selectedOnly(selectedOnly)
{
    // Without a view the canvas is empty.
    const wxSize size = view != nullptr ? view->GetCanvasClientSize() : wxSize(0, 0);
    canvasRect = wxRect(0, 0, size.x, size.y);
}

// The test common to the visits below: the display kind is switched on and, when only the
// selection is wanted, the item is selected.
bool vxDrawView::ExtentVisitor::Counts(const vxItem& item) const
{
    if (!item.GetDisplayProperties().GetVisible(item.GetDisplayKind()))
        return false;
    return !selectedOnly || item.IsSelected();
}

void vxDrawView::ExtentVisitor::AddRect(wxRect r)
{
    // Spans name their last pixel, not the one after it: x 10 with width 5 becomes 10 to 14. The
    // sum is made in 64 bits because x + width may pass the int range.
    if (r.width > 0 && r.height > 0)
        AddSpan(r.x, r.y, std::int64_t{r.x} + r.width - 1, std::int64_t{r.y} + r.height - 1);
}

// Cuts a span with inclusive ends to the allowed area and joins what is left to box. Callers must
// pass left <= right and top <= bottom, as a reversed span is dropped.
void vxDrawView::ExtentVisitor::AddSpan(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    // Far-away items (a point dragged off to a huge distance) would make the
    // figure's extent useless for zooming: ten canvas widths on every side.
    // In 64 bits: ends clamped to the int range must not overflow.
    const std::int64_t reach = 10 * std::int64_t{canvasRect.width};
    // For a canvas of 800 by 600 the reach is 8000 both ways, so x may run from -8000 to 8799 and
    // y from -8000 to 8599.
    std::int64_t minX = canvasRect.x - reach, minY = canvasRect.y - reach;
    std::int64_t maxX = std::int64_t{canvasRect.x} + canvasRect.width - 1 + reach;
    std::int64_t maxY = std::int64_t{canvasRect.y} + canvasRect.height - 1 + reach;
    if (clipToCanvas) {
        minX = canvasRect.x;
        minY = canvasRect.y;
        maxX = std::int64_t{canvasRect.x} + canvasRect.width - 1;
        maxY = std::int64_t{canvasRect.y} + canvasRect.height - 1;
    }
    left = std::max(left, minX);
    top = std::max(top, minY);
    right = std::min(right, maxX);
    bottom = std::min(bottom, maxY);
    // Cutting turns a span that lies wholly beyond a limit round: 9000 to 9100 against a limit of
    // 8799 gives left 9000 and right 8799.
    if (left > right || top > bottom)
        return;
    // The ends now lie within the limits above, so they are narrowed only after the cut. The + 1
    // turns inclusive ends back into a size.
    const wxRect r(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left + 1),
                   static_cast<int>(bottom - top + 1));
    // The first rectangle replaces the empty box, so the origin is not drawn into the extent.
    box = box.width <= 0 || box.height <= 0 ? r : box.Union(r);
}

void vxDrawView::ExtentVisitor::AddPoint(const s_point& world)
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    // Tested before the conversion, since a NaN or an infinity has no device pixel.
    if (transform == nullptr || !std::isfinite(world.x.value) || !std::isfinite(world.y.value))
        return;
    const wxPoint p = transform->WorldToDevice(world);
    if (clipToCanvas && !canvasRect.Contains(p))
        return;
    // A pixel, cut to the same reach as the rectangles, so that two points
    // at the ends of the int range cannot overflow the box.
    AddSpan(p.x, p.y, p.x, p.y);
}

// The general case: the extent is that of the shapes recorded when the item was drawn, and an item
// without recorded shapes adds nothing. Runs in pass 0, as do all visits here but those of the
// curves, which wait for pass 1.
void vxDrawView::ExtentVisitor::Visit(vxItem& item, const vxItemWeak& self)
{
    if (pass != 0 || view == nullptr || !lookup || !Counts(item))
        return;
    if (!item.IsVisible(lookup, view->showAllItems))
        return;
    if (const ktShapeRecorder* shapes = view->itemShapeCache.Find(self))
        AddRect(shapes->GetBounds());
}

void vxDrawView::ExtentVisitor::Visit(vxLine& item, const vxItemWeak&)
{
    // Infinite lines and axes reach across any view: they add nothing.
    const auto* segment = dynamic_cast<const vxLineSegment*>(&item);
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (pass != 0 || segment == nullptr || transform == nullptr || !Counts(item))
        return;
    const SCGObject a = segment->GetFirstVertex(), b = segment->GetSecondVertex();
    // A segment can lack a vertex object; it then adds nothing.
    if (a.Get() == nullptr || b.Get() == nullptr)
        return;
    const wxPoint p = transform->WorldToDevice(a->as_point()), q = transform->WorldToDevice(b->as_point());
    // The vertices come in any order, so the ends are sorted for AddSpan.
    AddSpan(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y));
}

void vxDrawView::ExtentVisitor::Visit(vxCircle& item, const vxItemWeak&)
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (pass != 0 || transform == nullptr || !Counts(item))
        return;
    const s_point m = item.GetCenter(), rim = item.GetRadiusPoint();
    // The radius is the distance from the centre to the rim point: centre (1, 2) and rim (4, 6)
    // give 5, and so the opposite corners (6, 7) and (-4, -3).
    const double r = std::hypot(rim.x.value - m.x.value, rim.y.value - m.y.value);
    if (!std::isfinite(r) || !std::isfinite(m.x.value) || !std::isfinite(m.y.value))
        return;
    const wxPoint p = transform->WorldToDevice(s_point(m.x.value + r, m.y.value + r));
    const wxPoint q = transform->WorldToDevice(s_point(m.x.value - r, m.y.value - r));
    // World and device axes need not run the same way, so either corner may be the left or the
    // upper one.
    AddSpan(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y));
}

void vxDrawView::ExtentVisitor::Visit(vxConic& item, const vxItemWeak& self)
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (item.GetConicType() != 0) {
        // The cast picks the general overload, which reads the recorded shapes; without it the
        // call would come back here without end.
        Visit(static_cast<vxItem&>(item), self);
        return;
    }
    // Type 0 is measured from its bounding region in world units, so parts beyond the canvas count
    // as well, up to the limits of AddSpan.
    if (pass == 0 && transform != nullptr && Counts(item))
        AddRect(transform->WorldRegionToDevice(item.GetBoundingRegion()));
}

void vxDrawView::ExtentVisitor::Visit(vxPoint& item, const vxItemWeak&)
{
    s_point position;
    // A point that has no position at present adds nothing.
    if (pass == 0 && Counts(item) && item.GetPosition(position))
        AddPoint(position);
}

// Measures a curve by the end points of its sampled line pieces, in pass 1 only. A valid line
// cache is used as it stands; otherwise it is filled first, over the domain that belongs to the
// current view.
void vxDrawView::ExtentVisitor::VisitCurve(const vxItemWeak& self)
{
    const vxLockedItem<vxFunction> curve(self);
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (pass != 1 || !curve || transform == nullptr || !Counts(*curve.item))
        return;
    if (!curve->IsLineCacheValid()) {
        // Sampled on a throw-away picture: the extent draws nothing.
        wxBitmap bitmap(1, 1);
        wxMemoryDC memory(bitmap);
        ktDC dc(&memory);
        dc.enabled = false;
        const SCRealPair domain = curve->GetDomain(CurveViewRangesOf(*transform));
        view->GetImages().function->UpdateLineCache(&dc, transform, self, domain.first, domain.last);
    }
    // Both ends are added because a piece need not start where the one before it stopped. Ends
    // that are not finite are dropped by AddPoint.
    for (const vxLineCachePiece& piece : curve->LineCache()) {
        AddPoint(piece.from);
        AddPoint(piece.to);
    }
}

// These overloads keep the curve kinds away from the general visit, so their extent comes from the
// samples and not from recorded shapes.
void vxDrawView::ExtentVisitor::Visit(vxFunction&, const vxItemWeak& self) { VisitCurve(self); }
void vxDrawView::ExtentVisitor::Visit(vxCartesianFunction&, const vxItemWeak& self) { VisitCurve(self); }
void vxDrawView::ExtentVisitor::Visit(vxLocus&, const vxItemWeak& self) { VisitCurve(self); }
void vxDrawView::ExtentVisitor::Visit(vxParametricCurve&, const vxItemWeak& self) { VisitCurve(self); }
void vxDrawView::ExtentVisitor::Visit(vxPolarFunction&, const vxItemWeak& self) { VisitCurve(self); }
