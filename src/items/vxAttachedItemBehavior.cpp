// The circle-frame, point-offset, curve and proportional-point behaviours.
#include "items/vxAttachedItemBehavior.h"

#include <cmath>

#include "engine/graph/ConicVertices.h"
#include "items/vxArc.h"
#include "items/vxAttachedItem.h"
#include "items/vxCircle.h"
#include "numeric/NumericTolerances.h"
#include "numeric/transform.h"

namespace {

// Below this length a base line or an axis counts as degenerate: its frame
// falls back, its coordinate is 0. A length, not a squared one, so that a
// circle a ten-thousandth across still carries its label.
constexpr double kNearlyZero = 1e-8;

template <class Behavior>
std::shared_ptr<vxAttachedItemBehavior> CloneOf(const Behavior& behavior)
{
    return std::make_shared<Behavior>(behavior);
}

// Parent 0's position (the origin when it answers none); false without
// parent. placed: the parent answered its position.
bool ParentPosition(vxAttachedItem& item, s_point& out, bool& placed)
{
    const vxItemShared parent = item.GetParent(0).lock();
    if (!parent)
        return false;
    out = s_point(0.0, 0.0);
    placed = parent->GetPosition(out);
    return true;
}

SCReal Coordinate(const s_vector& d, const s_vector& axis)
{
    const SCReal squared = s_vector::Dot(axis, axis);
    return IsBelow(squared, kNearlyZero * kNearlyZero) ? SCReal(0.0)
                                                       : SCRealDivide(s_vector::Dot(d, axis), squared);
}

// Finds out whether an item is a proportional point without naming its class
// here (the class lives with its own kind).
class IsPointProportionalVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(vxPointProportional&, const vxItemWeak&) override { found = true; }
    bool found = false;
};

bool IsPointProportional(vxAttachedItem& item)
{
    IsPointProportionalVisitor visitor;
    item.Accept(visitor, vxItemWeak());
    return visitor.found;
}

} // namespace

s_vector UnitOrAlongX(const s_vector& v)
{
    const double length = std::hypot(v.x.value, v.y.value);
    if (!IsFiniteNumber(v.x) || !IsFiniteNumber(v.y) || !(length >= kNearlyZero) || !std::isfinite(length))
        return s_vector(1.0, 0.0);
    return s_vector(v.x.value / length, v.y.value / length);
}

void vxAttachedItemBehavior::MoveBy(vxAttachedItem& item, const s_vector& delta)
{
    s_point p;
    GetPoint(p, item, false);
    SetPoint(item, s_point(p + delta), false);
}

// ---- circle frames ----

std::shared_ptr<vxAttachedItemBehavior> vxThreePointAttachment::Clone() const { return CloneOf(*this); }

void vxThreePointAttachment::GetPoint(s_point& out, vxAttachedItem& item, bool)
{
    out = s_point(0.0, 0.0);
    const vxItemShared parent = item.GetParent(0).lock();
    s_vector centre, axis1, axis2;
    if (parent && parent->GetCurveFrame(centre, axis1, axis2))
        out = s_point(centre + first * axis1 + second * axis2);
}

void vxThreePointAttachment::SetPoint(vxAttachedItem& item, const s_point& p, bool)
{
    const vxItemShared parent = item.GetParent(0).lock();
    s_vector centre, axis1, axis2;
    if (!parent || !parent->GetCurveFrame(centre, axis1, axis2))
        return;
    const s_vector d = p - centre;
    first = Coordinate(d, axis1);
    second = Coordinate(d, axis2);
}

void vxThreePointAttachment::CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other)
{
    if (const auto* from = dynamic_cast<const vxThreePointAttachment*>(other.get())) {
        first = from->first;
        second = from->second;
    }
}

std::shared_ptr<vxAttachedItemBehavior> vxCircleCenterRadiusAttachment::Clone() const { return CloneOf(*this); }

void vxCircleCenterRadiusAttachment::AdjustAfterPlacement()
{
    first = SCRealMultiply(first, SCReal(0.5));
    second = SCRealMultiply(second, SCReal(0.5));
}

bool vxCircleCenterRadiusAttachment::GetParentPoint(vxAttachedItem& item, s_point& out, int index)
{
    const vxLockedItem<vxCircle> circle(item.GetParent(0));
    if (!circle || (index != 0 && index != 1))
        return false;
    out = index == 0 ? circle->GetCenter() : circle->GetRadiusPoint();
    return true;
}

// ---- point offsets ----

template <class Self>
void vxOffsetAttachment<Self>::GetPoint(s_point& out, vxAttachedItem& item, bool)
{
    out = s_point(0.0, 0.0);
    s_point position;
    bool placed = false;
    if (!ParentPosition(item, position, placed))
        return;
    // The parent has its position now: the point set while it had none
    // stays where it was, from here on kept relative to that position.
    if (placed && unplaced) {
        offset = s_point(unplacedFrom + offset) - position;
        unplaced = false;
    }
    out = s_point(position + offset);
}

template <class Self>
void vxOffsetAttachment<Self>::SetPoint(vxAttachedItem& item, const s_point& p, bool)
{
    s_point position;
    bool placed = false;
    if (!ParentPosition(item, position, placed))
        return;
    offset = p - position;
    unplaced = !placed;
    unplacedFrom = position;
}

template class vxOffsetAttachment<vxPointAttachment>;
template class vxOffsetAttachment<vxPointBodyAttachment>;

// ---- curves ----

std::shared_ptr<vxAttachedItemBehavior> vxCurveAttachment::Clone() const { return CloneOf(*this); }

namespace {

// The engine curve an item follows on parent 0: an arc's own engine object
// is a curve portion, which answers no points, so it follows its curve.
SCGObject FollowedCurve(vxAttachedItem& item)
{
    vxItemShared parent = item.GetParent(0).lock();
    if (const auto* arc = dynamic_cast<const vxArc*>(parent.get()))
        parent = arc->GetCurve().lock();
    return parent ? parent->GetEngineObject() : SCGObject();
}

} // namespace

void vxCurveAttachment::GetPoint(s_point& out, vxAttachedItem& item, bool)
{
    out = s_point(0.0, 0.0);
    const SCGObject curve = FollowedCurve(item);
    s_point q;
    if (CurvePointAt(curve.Get(), parameter, &q))
        out = s_point(q + offset);
}

void vxCurveAttachment::SetPoint(vxAttachedItem& item, const s_point& p, bool)
{
    const SCGObject followed = FollowedCurve(item);
    const gobject* curve = followed.Get();
    SCReal t;
    s_point q;
    if (!CurveProjectPoint(curve, p, &t, &q))
        return;
    // The offset is taken from the curve's point at the parameter, which
    // GetPoint reads: a nearest point that is not quite that point (far from
    // the origin a conic's projection may give p itself) would move the item.
    CurvePointAt(curve, t, &q);
    parameter = t;
    offset = p - q;
}

void vxCurveAttachment::Scale(SCReal factor) { offset = factor * offset; }

void vxCurveAttachment::CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other)
{
    if (const auto* from = dynamic_cast<const vxCurveAttachment*>(other.get())) {
        offset = from->offset;
        parameter = from->parameter;
    }
}

// ---- proportional points ----

std::shared_ptr<vxAttachedItemBehavior> vxPointProportionalAttachment::Clone() const { return CloneOf(*this); }

void vxPointProportionalAttachment::Frame(s_vector& base, bool& mirrored) const
{
    const Marker& m = markers[1];
    base = UnitOrAlongX(m[3] - m[0]);
    mirrored = SCRealGreater(AngleBetweenVectors(base, m[1] - m[0]), SCReal(M_PI));
}

void vxPointProportionalAttachment::GetPoint(s_point& out, vxAttachedItem& item, bool)
{
    out = s_point(0.0, 0.0);
    if (!IsPointProportional(item))
        return;
    s_vector base;
    bool mirrored = false;
    Frame(base, mirrored);
    const SCReal phi = mirrored ? angle.Negated() : angle;
    // The first placement waits for the marker size, which the first
    // drawing sets: asked before it (as the undo record at the end of the
    // item's step asks), the label would stay on the point for good, while
    // the same figure read back from that record places it at the marker.
    if (firstPlacement && SCRealEqual(distance, SCReal(0.0)) && markerSize.value > 0.0) {
        distance = markerSize;
        firstPlacement = false;
    }
    s_point position(0.0, 0.0);
    item.GetPosition(position);
    out = s_point(position + distance * TransformVector(RotationTransform(phi), base));
}

void vxPointProportionalAttachment::SetPoint(vxAttachedItem& item, const s_point& p, bool)
{
    if (!IsPointProportional(item))
        return;
    s_vector base;
    bool mirrored = false;
    Frame(base, mirrored);
    s_point position(0.0, 0.0);
    item.GetPosition(position);
    const s_vector d = p - position;
    distance = SCReal(std::hypot(d.x.value, d.y.value));
    // A point on the item's own position has no direction: the angle stays.
    if (!(distance.value > 0.0))
        return;
    const SCReal turn = AngleBetweenVectors(base, d);
    angle = mirrored ? turn.Negated() : turn;
}

void vxPointProportionalAttachment::Scale(SCReal factor) { distance = SCRealMultiply(distance, factor); }

void vxPointProportionalAttachment::CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other)
{
    if (const auto* from = dynamic_cast<const vxPointProportionalAttachment*>(other.get())) {
        angle = from->angle;
        distance = from->distance;
    }
}
