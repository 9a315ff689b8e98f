/*
 * Draws chevrons on straight objects to show that they are parallel. Both DrawItem methods start
 * from a zero reference direction and call DrawMarkOnObject, once for an annotation and once per
 * visited member for a constraint. That method finds the object's line, turns its direction to
 * agree with the reference and lets DrawArrows place the chevrons. The reference lives for one
 * drawing pass, so the order in which members are visited decides which way a group points.
 */
#include "drawing/images/vxParallelImage.h"

#include <cmath>

#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "items/vxMultiConstraintBase.h"

void vxParallelImage::DrawArrows(ktDC* dc, const vxViewTransform* view, const vxItem& item, const s_point& point,
                                 const s_vector& direction, int count)
{
    if (dc == nullptr || view == nullptr || count <= 0 || !IsMarkDirection(direction))
        return;
    // Tips advance in world units while the heads are drawn in device units, so the pixel size is
    // converted for the step. With a character width of 7 the size is 14, and three tips lie 0, 14
    // and 28 pixels along the line.
    const int size = 2 * GetCharWidth(dc, view, item);
    const s_vector step = view->PixelsToWorldLength(size) * direction.Normalized();
    const s_vector pointing = view->WorldVectorToDevice(direction).Normalized();
    s_point tip = point;
    for (int i = 0; i < count; ++i) {
        dc->DrawArrowHead(view->WorldToDeviceReal(tip), pointing, 30.0, size, 0);
        tip = s_point(tip + step);
    }
}

void vxParallelImage::DrawMarkOnObject(ktDC* dc, const vxViewTransform* view, const vxItem& item,
                                       const std::shared_ptr<vxItem::ItemLookup>& lookup, const vxItemWeak& marked,
                                       int count, s_vector& reference)
{
    const vxItemShared object = marked.lock();
    s_point point;
    s_vector direction;
    if (!object || !object->IsVisible(lookup, false) ||
        !GetStraightReference(object->GetEngineObject(), point, direction))
        return;
    // With reference (1, 0) a direction of (-2, 0) gives -2 and is turned to (2, 0). The tolerance
    // keeps rounding noise around zero from turning a mark, and a zero reference leaves the first
    // member's direction as it is.
    const SCReal d = s_vector::Dot(direction, reference);
    if (!(std::fabs(d.value) < 1e-8) && d.IsNegative())
        direction = -direction;
    // A direction without length must not replace the reference: later products would be zero and
    // the members after it would lose the common orientation.
    if (!(direction.Length().value < 1e-8))
        reference = direction;
    DrawArrows(dc, view, item, point, direction, count);
}

bool vxParallelImage::GetPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour) const
{
    return GetMarkPenStyle(item, partKey, width, colour);
}

void vxParallelAnnotationImage::DrawItem(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                         const std::shared_ptr<vxItem::ItemLookup>& lookup)
{
    const vxLockedItem<vxParallelAnnotation> mark(item);
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || !mark)
        return;
    // The scope object needs a name: an unnamed temporary would end before the chevrons are drawn.
    const vxItemPenScope pen(*dc, *mark.item, view);
    s_vector reference(0.0, 0.0);
    DrawMarkOnObject(dc, view, *mark.item, lookup, mark->GetSecondObject(),
                     mark->GetDisplayProperties().GetTicCount(mark->GetDisplayKind()), reference);
}

vxItemTargetShared vxParallelAnnotationImage::CreateTarget(const vxItemWeak& item, const wxRect&, int partKey)
{
    return std::make_shared<vxParallelAnnotationItemTarget>(item, partKey);
}

void vxParallelConstraintImage::DrawItem(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                         const std::shared_ptr<vxItem::ItemLookup>& lookup)
{
    const vxLockedItem<vxParallelConstraint> group(item);
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || !group)
        return;
    const vxItemPenScope pen(*dc, *group.item, view);
    // One reference for the whole group: the first drawn member sets it.
    s_vector reference(0.0, 0.0);
    // The lambda captures reference by reference, which carries the direction from one member to
    // the next. Hidden or missing members return before touching it.
    ForEachMemberPart(*dc, *group.item, lookup, [&](const SCGObject&, const vxItemWeak& marked) {
        DrawMarkOnObject(dc, view, *group.item, lookup, marked, group->GetGroupNumber(), reference);
    });
}

vxItemTargetShared vxParallelConstraintImage::CreateTarget(const vxItemWeak& item, const wxRect&, int partKey)
{
    return std::make_shared<vxParallelConstraintItemTarget>(item, partKey);
}
