/*
 * Draws tick marks across straight objects and tells which mark is selected or highlighted. Both
 * DrawItem methods lock the item, hold its pen in a vxItemPenScope, get a point and direction from
 * GetStraightReference and pass them to DrawTicks, one for the annotation's single object, the
 * other for each group member through ForEachMemberPart. Parts count from 1 and member flags from
 * 0, so GetMarkPenStyle and vxMemberTarget get from a part back to its flag with partKey - 1.
 */
#include "drawing/images/vxCongruenceImage.h"

#include <cmath>

#include "document/vxDisplayProperties.h"
#include "document/vxItemHandles.h"
#include "drawing/dc/ktDC.h"
#include "engine/graph/Vertices.h"
#include "items/vxMultiConstraintBase.h"

// The outputs are written only on success. The direction has no fixed length: a segment gives the
// full difference of its ends, a line a unit vector, so a caller has to normalise it before
// measuring with it.
bool GetStraightReference(const SCGObject& object, s_point& point, s_vector& direction)
{
    gobject* straight = CastToStraightObject(object);
    if (straight == nullptr)
        return false;
    if (CastToSegmentOrVector(object) != nullptr) {
        const auto* segment = dynamic_cast<const gsegment*>(straight);
        if (segment == nullptr || segment->start.Get() == nullptr || segment->end.Get() == nullptr)
            return false;
        const s_point a = segment->start->as_point(), b = segment->end->as_point();
        point = s_point(SCReal(0.5) * (a + b));
        direction = b - a;
        return true;
    }
    const auto* line = dynamic_cast<const gline*>(straight);
    if (line == nullptr)
        return false;
    point = line->AnchorPoint();
    // The normal stands across the line, so the unit normal of that normal runs along the line
    // again.
    direction = straight->as_line().GetNormal().UnitNormal();
    return true;
}

// Guards the normalising in DrawTicks, where a zero or non-finite length would give no usable
// step.
bool IsMarkDirection(const s_vector& direction)
{
    const SCReal length = direction.Length();
    return length.kind == SCReal::Finite && std::isfinite(length.value) && length.value > 0.0;
}

// The old pen and brush are copied in the initialiser list, before the body changes the pen.
// GetDC() is dereferenced there, so the DrawItem methods test it for null first.
vxItemPenScope::vxItemPenScope(ktDC& dc, const vxItem& item, const vxViewTransform* view)
    : dc_(dc), pen_(dc.GetDC()->GetPen()), brush_(dc.GetDC()->GetBrush())
{
    dc_.SetPen(GetItemPen(item.GetDisplayProperties(), item.GetDisplayKind(), view));
}

// The brush goes back too, although the constructor leaves it alone, so a brush set while the
// scope lives is undone as well.
vxItemPenScope::~vxItemPenScope()
{
    dc_.SetPen(pen_);
    dc_.SetBrush(brush_);
}

bool GetMarkPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour)
{
    const vxItemShared locked = item.lock();
    if (!locked)
        return false;
    const auto* group = dynamic_cast<const vxMultiConstraintBase*>(locked.get());
    // For a group the member's flag decides and the item's own selection is not asked: part 3
    // reads flag 2.
    const bool selected = group != nullptr ? group->GetMemberFlag(partKey - 1) : locked->IsSelected();
    return GetKindPenStyle(selected ? 7 : locked->highlight, width, colour);
}

void ForEachMemberPart(ktDC& dc, const vxMultiConstraintBase& group,
                       const std::shared_ptr<vxItem::ItemLookup>& lookup,
                       const std::function<void(const SCGObject& member, const vxItemWeak& item)>& draw)
{
    std::vector<SCGObject> members;
    group.GetMemberItems(members, false);
    int part = 0;
    for (const SCGObject& member : members) {
        // The number advances before draw runs, so a member that draws nothing still uses up its
        // part. With member 2 hidden, member 3 stays part 3 and still matches flag 2.
        dc.recorder.BeginPart(++part);
        draw(member, lookup ? lookup->Lookup(member) : vxItemWeak());
    }
}

bool vxMemberTarget::IsSelected() const
{
    const vxLockedItem<vxMultiConstraintBase> group(item);
    return group && group->GetMemberFlag(partKey - 1);
}

void vxMemberTarget::SetSelected(bool flag)
{
    if (const vxLockedItem<vxMultiConstraintBase> group(item); group)
        group->SetMemberFlag(partKey - 1, flag);
}

// ---- ticks ----

void vxCongruenceImage::DrawTicks(ktDC* dc, const vxViewTransform* view, const vxItem& item, const s_point& point,
                                  const s_vector& direction, int count)
{
    if (dc == nullptr || view == nullptr || count <= 0 || !IsMarkDirection(direction))
        return;
    const SCReal length = view->PixelsToWorldLength(GetCharWidth(dc, view, item));
    const s_vector step = length * direction.Normalized();
    const s_vector across = length * direction.UnitNormal();
    // The integer division sets the first tick: 3 ticks start one step before the point and fall
    // at -1, 0 and 1; 4 ticks start there too and fall at -1, 0, 1 and 2.
    s_point at(point - SCReal((count - 1) / 2) * step);
    for (int i = 0; i < count; ++i) {
        dc->DrawSegment(view->WorldToDeviceReal(s_point(at + across)), view->WorldToDeviceReal(s_point(at - across)));
        at = s_point(at + step);
    }
}

bool vxCongruenceImage::GetPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour) const
{
    return GetMarkPenStyle(item, partKey, width, colour);
}

void vxCongruenceAnnotationImage::DrawItem(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                           const std::shared_ptr<vxItem::ItemLookup>& lookup)
{
    const vxLockedItem<vxCongruenceAnnotation> mark(item);
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || !mark)
        return;
    const vxItemPenScope pen(*dc, *mark.item, view);
    const vxItemShared marked = mark->GetSecondObject().lock();
    s_point point;
    s_vector direction;
    // The null test has to come first, as the other two use the object. Returning here still
    // restores the pen, because the scope already exists.
    if (!marked || !marked->IsVisible(lookup, false) ||
        !GetStraightReference(marked->GetEngineObject(), point, direction))
        return;
    DrawIcon(dc, item, view->WorldToDevice(point));
    DrawTicks(dc, view, *mark.item, point, direction,
              mark->GetDisplayProperties().GetTicCount(mark->GetDisplayKind()));
}

vxItemTargetShared vxCongruenceAnnotationImage::CreateTarget(const vxItemWeak& item, const wxRect&, int partKey)
{
    return std::make_shared<vxCongruenceAnnotationItemTarget>(item, partKey);
}

void vxCongruenceConstraintImage::DrawItem(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                           const std::shared_ptr<vxItem::ItemLookup>& lookup)
{
    const vxLockedItem<vxCongruenceConstraint> group(item);
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || !group)
        return;
    const vxItemPenScope pen(*dc, *group.item, view);
    ForEachMemberPart(*dc, *group.item, lookup, [&](const SCGObject& member, const vxItemWeak& weak) {
        const vxItemShared marked = weak.lock();
        s_point point;
        s_vector direction;
        if (!marked || !marked->IsVisible(lookup, false) || !GetStraightReference(member, point, direction))
            return;
        // Visibility comes from the looked-up item, the geometry from the engine member. A group
        // number of 0 or a member of no length yields no ticks, yet the icon is still drawn.
        DrawTicks(dc, view, *group.item, point, direction, group->GetGroupNumber());
        DrawIcon(dc, item, view->WorldToDevice(point));
    });
}

vxItemTargetShared vxCongruenceConstraintImage::CreateTarget(const vxItemWeak& item, const wxRect&, int partKey)
{
    return std::make_shared<vxCongruenceConstraintItemTarget>(item, partKey);
}
