// The two-point family: the frame of two parent points, and the offsets
// across and along its base line.
#include "items/vxTwoPointAttachment.h"

#include "document/vxLine.h"
#include "items/vxAttachedItem.h"
#include "items/vxPoint.h"
#include "numeric/LinePlacement.h"

namespace {

// The foot of the perpendicular from p to the line item's numeric line.
s_point FootOn(const vxLine& line, const s_vector& p)
{
    s_line numeric = line.GetNumericLine();
    numeric.Normalize();
    return ProjectPointOntoLine(p, numeric);
}

} // namespace

// The copy takes over the drag state (moving_, savedClamp_) along with the settings. Each derived
// class overrides this, since a copy made here would lose its way of finding parent points.
std::shared_ptr<vxAttachedItemBehavior> vxTwoPointAttachment::Clone() const
{
    return std::make_shared<vxTwoPointAttachment>(*this);
}

void vxTwoPointAttachment::MoveBy(vxAttachedItem& item, const s_vector& delta)
{
    // A drag moves the item many times: the clamp is saved at the first move
    // only, or the second move would save the cleared flag and lose it.
    if (!moving_) {
        savedClamp_ = clamp;
        moving_ = true;
    }
    // The base class moves the item before the clamp is cleared, so the first step of a drag still
    // runs with the clamp as it was set.
    vxAttachedItemBehavior::MoveBy(item, delta);
    clamp = false;
}

void vxTwoPointAttachment::EndMove(vxAttachedItem&)
{
    // Without a preceding MoveBy there is nothing to restore: savedClamp_ starts as false, and
    // copying it unconditionally would switch off a clamp that was set.
    if (moving_)
        clamp = savedClamp_;
    moving_ = false;
}

bool vxTwoPointAttachment::GetParentPoint(vxAttachedItem& item, s_point& out, int index)
{
    const vxLockedItem<vxPoint> point(item.GetParent(index));
    if (!point)
        return false;
    out = point->GetPosition();
    return true;
}

bool vxTwoPointAttachment::GetBasePoints(vxAttachedItem& item, vxAttachmentFrame& out)
{
    s_point p0, p1;
    // GetParentPoint is virtual, so the derived classes supply only the two ends and share all
    // placement code. On failure the frame stays as the caller passed it.
    if (!GetParentPoint(item, p0, 0) || !GetParentPoint(item, p1, 1))
        return false;
    out.origin = MidpointOfPoints(p0, p1);
    out.u = UnitOrAlongX(p1 - p0);
    // For parents at (0,0) and (4,0) the origin is (2,0), u is (1,0) and v is (0,1). Swapping the
    // parents reverses both u and v, so the same side value then means the opposite side.
    out.v = s_vector(out.u.y.Negated(), out.u.x);
    return true;
}

SCReal vxTwoPointAttachment::LabelOffset(vxAttachedItem& item, const vxAttachmentFrame& frame,
                                         bool ignoreLabelSize) const
{
    if (ignoreLabelSize || item.GetPlacementMode() == vxAttachedItem::kCentreRelative)
        return SCReal(0.0);
    const s_vector half = SCReal(0.5) * item.GetLabelSize();
    // Absolute components give the box's reach along v whatever quadrant v points into. A 40 by 20
    // label has half (20,10): v = (0,1) gives 10, v = (0.6,-0.8) gives 12 + 8 = 20, each plus
    // extraGap.
    const s_vector q(SCRealAbs(frame.v.x), SCRealAbs(frame.v.y));
    return SCRealAdd(extraGap, s_vector::Dot(half, q));
}

void vxTwoPointAttachment::GetPoint(s_point& out, vxAttachedItem& item, bool ignoreLabelSize)
{
    out = s_point(0.0, 0.0);
    vxAttachmentFrame frame;
    if (!GetBasePoints(item, frame))
        return;
    const SCReal gap = LabelOffset(item, frame, ignoreLabelSize);
    // Only across is clamped, before the gap is added, so a clamped label still stands the full
    // gap away from the base line. The 0 is written back, so the negative distance is lost for
    // good.
    if (clamp && SCRealLess(across, SCReal(0.0)))
        across = SCReal(0.0);
    SCReal x = SCRealAdd(gap, across);
    if (side == 0)
        x = x.Negated();
    out = s_point(frame.origin + along * frame.u + x * frame.v);
}

// Inverse of GetPoint, provided both calls use the same ignoreLabelSize. Without a base line the
// stored placement stays unchanged. A point exactly on the line counts as side 1.
void vxTwoPointAttachment::SetPoint(vxAttachedItem& item, const s_point& p, bool ignoreLabelSize)
{
    vxAttachmentFrame frame;
    if (!GetBasePoints(item, frame))
        return;
    const s_vector d = p - frame.origin;
    SCReal r = s_vector::Dot(d, frame.v);
    side = SCRealLess(r, SCReal(0.0)) ? 0 : 1;
    if (side == 0)
        r = r.Negated();
    // A point closer than the gap gives a negative across: distance 4 with gap 10 stores -6.
    // GetPoint turns that back into 4 with the clamp off, but into 10 with it on.
    across = SCRealSubtract(r, LabelOffset(item, frame, ignoreLabelSize));
    along = s_vector::Dot(d, frame.u);
}

void vxTwoPointAttachment::Scale(SCReal factor)
{
    across = SCRealMultiply(across, factor);
    along = SCRealMultiply(along, factor);
    extraGap = SCRealMultiply(extraGap, factor);
}

void vxTwoPointAttachment::CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other)
{
    // The cast accepts the derived behaviours too; null or another kind changes nothing. extraGap,
    // clamp and the drag state remain this object's own.
    if (const auto* from = dynamic_cast<const vxTwoPointAttachment*>(other.get())) {
        side = from->side;
        across = from->across;
        along = from->along;
    }
}

std::shared_ptr<vxAttachedItemBehavior> vxPointLineAttachment::Clone() const
{
    return std::make_shared<vxPointLineAttachment>(*this);
}

bool vxPointLineAttachment::GetParentPoint(vxAttachedItem& item, s_point& out, int index)
{
    if (vxTwoPointAttachment::GetParentPoint(item, out, index))
        return true;
    const vxLockedItem<vxLine> line(item.GetParent(index));
    // The index expression picks the other parent (0 gives 1, 1 gives 0), which is how either
    // order of point and line works. For the point (3,4) and the line y = 0 the ends are (3,4) and
    // (3,0).
    const vxLockedItem<vxPoint> point(item.GetParent((index + 1) % 2));
    if (!line || line->GetEngineObject().Get() == nullptr || !point)
        return false;
    out = FootOn(*line.item, point->GetPosition());
    return true;
}

std::shared_ptr<vxAttachedItemBehavior> vxLineLineAttachment::Clone() const
{
    return std::make_shared<vxLineLineAttachment>(*this);
}

bool vxLineLineAttachment::GetParentPoint(vxAttachedItem& item, s_point& out, int index)
{
    const vxLockedItem<vxLine> line(item.GetParent(index));
    const vxLockedItem<vxLine> other(item.GetParent((index + 1) % 2));
    // Both indexes start from the same midpoint, so the two feet belong together. Lines y = 0 and
    // y = 4 with positions (0,0) and (6,4) have midpoint (3,2) and feet (3,0) and (3,4).
    s_point p1, p2;
    if (!line || !other || !line->GetPosition(p1) || !other->GetPosition(p2) ||
        line->GetEngineObject().Get() == nullptr)
        return false;
    out = FootOn(*line.item, MidpointOfPoints(p1, p2));
    return true;
}
