// The item adjusting visitors and the view operations that drive them.
#include "view/core/vxAdjustVisitors.h"

#include <cmath>

#include "document/vxDoc.h"
#include "engine/graph/Vertices.h"
#include "items/vxAttachedItem.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxCoordinate.h"
#include "items/vxDistance.h"
#include "items/vxLabel.h"
#include "items/vxLineInfinite.h"
#include "items/vxMechanicsMeasures.h"
#include "items/vxPlotBox.h"
#include "items/vxPoint.h"
#include "items/vxTableBox.h"
#include "items/vxText.h"
#include "items/vxViewTransform.h"

namespace {

// Scale factors below this (or not finite) would collapse every offset.
constexpr double kSmallestScale = 1e-8;

// A factor that is not a finite number above the smallest scale would lose
// the offsets (0, infinite or NaN offsets cannot be scaled back).
void ScaleAttachmentOffsets(const vxItemWeak& self, SCReal factor)
{
    // The magnitude is tested, so a negative factor such as -2 passes while 0 and 1e-9 are
    // refused.
    if (!std::isfinite(factor.value) || std::fabs(factor.value) < kSmallestScale)
        return;
    const vxLockedItem<vxAttachedItem> attached(self);
    if (attached && attached->GetBehavior())
        attached->GetBehavior()->Scale(factor);
}

bool FirstParentIs(const vxAttachedItem& item, const vxItemShared& parent)
{
    // The null test comes first because an item without a first parent also locks to null, and two
    // null pointers would compare equal.
    return parent && item.GetParent(0).lock() == parent;
}

bool FirstParentIsPoint(const vxAttachedItem& item)
{
    return dynamic_cast<vxPoint*>(item.GetParent(0).lock().get()) != nullptr;
}

}  // namespace

// ---- attachment offsets ---------------------------------------------------------

void vxDrawView::ModelTransformedVisitor::Visit(vxItem&, const vxItemWeak& self)
{
    ::ScaleAttachmentOffsets(self, scale);
}

// This overload takes the axes out of the general Visit, so their offsets are not scaled here. An
// axis is left alone while updates are suspended or the strict solve is failing.
void vxDrawView::ModelTransformedVisitor::Visit(vxLineAxis& item, const vxItemWeak&)
{
    if (doc == nullptr || doc->AreUpdatesSuspended() || doc->IsStrictSolveFailing())
        return;
    // A missing engine object and one of another type both end up as null here and are skipped.
    auto* line = dynamic_cast<gbasic_geomobj*>(item.GetEngineObject().Get());
    if (line != nullptr)
        line->SetNumericLine(TransformLine(modelTransform.Inverse(), line->as_line()));
}

void vxDrawView::AdjustAttachedItemsForScaleVisitor::Visit(vxItem&, const vxItemWeak& self)
{
    ::ScaleAttachmentOffsets(self, factor);
}

// Empty on purpose: these two overloads keep distance constraints and measures away from the
// general Visit, which would scale their offsets.
void vxDrawView::AdjustAttachedItemsForScaleVisitor::Visit(vxDistanceConstraint&, const vxItemWeak&) {}
void vxDrawView::AdjustAttachedItemsForScaleVisitor::Visit(vxDistanceMeasure&, const vxItemWeak&) {}

void vxDrawView::AdjustAttachedItemsForScale(double oldScale, double newScale)
{
    vxDoc* doc = GetDoc();
    // A scale that is tiny, infinite or not a number leaves the offsets as
    // they are: the factor would be infinite or NaN and lose them.
    if (doc == nullptr || !std::isfinite(oldScale) || !std::isfinite(newScale) ||
        std::fabs(newScale) < kSmallestScale)
        return;
    // The factor is old over new, so offsets shrink as the scale grows: going from 2 to 4 gives
    // 0.5. An old scale of 0 gives the factor 0, which ScaleAttachmentOffsets then refuses item by
    // item.
    AdjustAttachedItemsForScaleVisitor visitor{SCReal(oldScale / newScale)};
    doc->WalkItems(visitor, 0);
}

void vxDrawView::AdjustItemsForModelTransform(const transform& modelTransform)
{
    if (vxDoc* doc = GetDoc()) {
        ModelTransformedVisitor visitor(modelTransform, doc);
        doc->WalkItems(visitor, 0);
    }
}

// ---- spreading the items of a point ---------------------------------------------

void PointDistributeScanVisitor::Visit(vxLabel& item, const vxItemWeak&)
{
    // Labels of other points are passed over. If several labels hang on this point, the last one
    // visited supplies the position.
    if (!FirstParentIs(item, point))
        return;
    labelFound = true;
    item.GetAttachmentPoint(labelPosition, false);
}

void PointDistributeScanVisitor::AddIfOnPoint(const vxItemWeak& self)
{
    const vxLockedItem<vxAttachedItem> attached(self);
    if (attached && FirstParentIs(*attached.item, point))
        found.push_back(self);
}

void PointDistributeScanVisitor::Visit(vxCoordinateAnnotation&, const vxItemWeak& self) { AddIfOnPoint(self); }
void PointDistributeScanVisitor::Visit(vxCoordinateConstraint&, const vxItemWeak& self) { AddIfOnPoint(self); }
void PointDistributeScanVisitor::Visit(vxCoordinateMeasure&, const vxItemWeak& self) { AddIfOnPoint(self); }

void PointDistributeScanVisitor::Visit(vxPinReactionMeasure& item, const vxItemWeak& self)
{
    // The type of the first parent is checked before its identity. PointDistributePlaceVisitor
    // makes the same check, so an item found here is also placed there; change both together.
    if (FirstParentIsPoint(item))
        AddIfOnPoint(self);
}

void PointDistributeScanVisitor::Visit(vxVelocityAccelerationMeasure& item, const vxItemWeak& self)
{
    if (FirstParentIsPoint(item))
        AddIfOnPoint(self);
}

void PointDistributePlaceVisitor::Place(vxAttachedItem& item)
{
    s_point q;
    item.GetAttachmentPoint(q, false);
    // The item's own distance is kept and only its direction changes. With the centre at (0, 0),
    // an item 3 away and an angle of pi / 2, it moves to about (0, 3). An item on the centre has
    // no usable distance and takes the radius, which is the label's distance.
    SCReal rr = s_vector::Difference(q, centre).Length();
    if (std::fabs(rr.value) < 1e-8)
        rr = radius;
    const s_vector arm(rr * SCRealCos(angle), rr * SCRealSin(angle));
    item.SetAttachmentPoint(s_point(s_vector::Sum(centre, arm)), false);
}

void PointDistributePlaceVisitor::Visit(vxCoordinateAnnotation& item, const vxItemWeak&) { Place(item); }
void PointDistributePlaceVisitor::Visit(vxCoordinateConstraint& item, const vxItemWeak&) { Place(item); }
void PointDistributePlaceVisitor::Visit(vxCoordinateMeasure& item, const vxItemWeak&) { Place(item); }

void PointDistributePlaceVisitor::Visit(vxPinReactionMeasure& item, const vxItemWeak&)
{
    if (FirstParentIsPoint(item))
        Place(item);
}

void PointDistributePlaceVisitor::Visit(vxVelocityAccelerationMeasure& item, const vxItemWeak&)
{
    if (FirstParentIsPoint(item))
        Place(item);
}

bool vxDrawView::DistributePointItems(const vxItemWeak& point)
{
    vxDoc* doc = GetDoc();
    const vxLockedItem<vxPoint> locked(point);
    if (doc == nullptr || GetTransform() == nullptr || !locked)
        return false;
    const s_point p = locked->GetPosition();
    // The scan finishes before anything is moved, because the step between items depends on how
    // many were found. Without a label there is no starting direction, and nothing is changed.
    PointDistributeScanVisitor scan(point);
    doc->WalkItems(scan, 0);
    if (!scan.labelFound || scan.found.empty())
        return false;
    const s_vector v = s_vector::Difference(scan.labelPosition, p);
    const SCReal r = v.Length();
    // Written as a negated >= so that NaN is refused too. A label lying on the point gives no
    // direction to start from.
    if (!(std::fabs(r.value) >= 1e-8) || !std::isfinite(r.value))
        return false;
    // The label counts as one more place on the circle and is not moved. Three items give a step
    // of 90 degrees: with the label at 0, they go to 90, 180 and 270, in the order the walk found
    // them.
    const double step = 2 * M_PI / static_cast<double>(scan.found.size() + 1);
    SCReal angle = s_vector::GetAngle(v) + SCReal(step);
    for (const vxItemWeak& weak : scan.found) {
        // The lock keeps the item alive while it is being placed.
        if (const vxItemShared item = weak.lock()) {
            PointDistributePlaceVisitor place(p, r, angle);
            item->Accept(place, weak);
        }
        // Advanced even when an item is gone, so the others still get the angles worked out for
        // them.
        angle = angle + SCReal(step);
    }
    return true;
}

// ---- text fonts -----------------------------------------------------------------

void UpdateTextFontVisitor::Visit(vxText& item, const vxItemWeak&)
{
    // Font and colour are decided separately: a text with its own font but no colour of its own
    // keeps the font and takes the new colour. The style is applied in either case.
    const vxDisplayProperties& style = item.GetDisplayProperties();
    const bool ownFont = style.HasAnyOf(vxDisplayProperties::Bit(vxDisplayProperties::kTextFontBit));
    const bool ownColour = style.HasAnyOf(vxDisplayProperties::Bit(vxDisplayProperties::kTextColourBit));
    const int kind = item.GetDisplayKind();
    item.ApplyTextStyle(ownFont ? style.GetTextFont(kind) : newFont, ownColour ? style.GetTextColour(kind) : newColour);
}

void vxDrawView::UpdateTextFonts(vxDoc* doc, const wxFont& oldFont, const wxColour& oldColour, const wxFont& newFont,
                                 const wxColour& newColour)
{
    if (doc == nullptr)
        return;
    UpdateTextFontVisitor visitor(oldFont, oldColour, newFont, newColour);
    doc->WalkItems(visitor, 0);
}

// ---- pasted items ---------------------------------------------------------------

void vxDrawView::SelectPastedItemsVisitor::Visit(vxItem& item, const vxItemWeak& self)
{
    const vxItemShared shared = self.lock();
    if (!shared)
        return;
    const bool isPoint = dynamic_cast<vxPoint*>(&item) != nullptr;
    const bool isLabel = dynamic_cast<vxLabel*>(&item) != nullptr;
    // The phases share the sets and flags of this one visitor, so the same object has to be used
    // for all the walks, in ascending phase order.
    switch (phase) {
    case 0: before.insert(shared); break;
    case 1:
        // Anything not noted in phase 0 counts as pasted, so skipping that walk would select every
        // item visited.
        if (before.count(shared) != 0)
            break;
        item.SetSelected(true);
        pasted.insert(shared);
        if (!mixed && !isPoint && !isLabel)
            mixed = true;
        break;
    case 2:
        // Phase 1 selected the pasted items, so the selection test keeps them from being compared
        // with themselves. Once a match is found, the remaining items are skipped.
        if (coincides || item.IsSelected())
            break;
        for (const vxItemShared& other : pasted)
            if (item.IsSameAs(other)) {
                coincides = true;
                break;
            }
        break;
    case 3:
        // Relies on `mixed` being final after phase 1. Pasting a point with its label leaves the
        // point selected; adding a line to that paste unselects the point as well.
        if (isLabel || (isPoint && mixed))
            item.SetSelected(false);
        break;
    default: break;
    }
}

void vxDrawView::GetAttachedItemListVisitor::Visit(vxItem& item, const vxItemWeak& self)
{
    // Only weak references are kept, so an item may be gone by the time the list is used and has
    // to be locked first.
    if (dynamic_cast<vxAttachedItem*>(&item) != nullptr)
        items.push_back(self);
}

// ---- the box whose details can be edited ----------------------------------------

void vxDrawView::EditDetailsVisitor::Visit(vxPlotBox&, const vxItemWeak& self)
{
    plotBox = self;
    // The count is shared by the three kinds, so a count of 1 means exactly one of `plotBox`,
    // `tableBox` and `text` has been set. With a higher count, a reference may have replaced an
    // earlier one of its kind.
    ++count;
}

void vxDrawView::EditDetailsVisitor::Visit(vxTableBox&, const vxItemWeak& self)
{
    tableBox = self;
    ++count;
}

void vxDrawView::EditDetailsVisitor::Visit(vxText&, const vxItemWeak& self)
{
    text = self;
    ++count;
}
