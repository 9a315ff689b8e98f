// The angle behaviours: angle geometry, label clearance, polar placement.
#include "items/vxAngleAttachment.h"

#include <cmath>

#include "document/vxLine.h"
#include "items/vxAttachedItem.h"

namespace {

// Used as radians when Clearance tests for the corner band, and as a plain length or cosine
// threshold further down in it.
constexpr double kTiny = 1e-8;
// The least clearance: the label never sits exactly on the vertex.
constexpr double kMinimumClearance = 0.0001;

double DirectionAngle(const s_vector& v) { return std::atan2(v.y.value, v.x.value); }

// A zero or non-finite length gives the zero vector, so callers that add or project along the
// result see no movement instead of NaN.
s_vector Unit(const s_vector& v)
{
    const double n = std::hypot(v.x.value, v.y.value);
    return n > 0.0 && std::isfinite(n) ? s_vector(v.x.value / n, v.y.value / n) : s_vector(0.0, 0.0);
}

// Whether the direction theta lies in the sector swept counterclockwise from
// d1 to d2.
bool InSector(double theta, const s_vector& d1, const s_vector& d2)
{
    const double start = DirectionAngle(d1);
    // Both angles are taken relative to the start, so a sector across the jump at pi works: from
    // 170 to -170 degrees, theta 180 gives 10 <= 20.
    return IntoWholeTurn(theta - start) <= IntoWholeTurn(DirectionAngle(d2) - start) + 1e-12;
}

} // namespace

double IntoSignedTurn(double x)
{
    if (!std::isfinite(x))
        return x;
    // remainder rounds to the nearest whole turn, so 3pi/2 becomes -pi/2. Either end of the range
    // can come out: pi stays pi, 3pi gives -pi.
    x = std::remainder(x, 2.0 * M_PI);
    return x;
}

double IntoWholeTurn(double x)
{
    if (!std::isfinite(x))
        return x;
    x = std::fmod(x, 2.0 * M_PI);
    if (x < 0.0)
        x += 2.0 * M_PI;
    // A tiny negative x plus 2pi can round to 2pi itself, which the half-open range excludes.
    if (x >= 2.0 * M_PI)
        x = 0.0;
    return x;
}

// ---- between two lines ----

std::shared_ptr<vxAttachedItemBehavior> vxLineLineAngleAttachment::Clone() const
{
    return std::make_shared<vxLineLineAngleAttachment>(*this);
}

bool vxLineLineAngleAttachment::GetAngleGeometry(vxAttachedItem& item, vxAngleGeometry& out)
{
    const vxLockedItem<vxLine> first(item.GetParent(0));
    const vxLockedItem<vxLine> second(item.GetParent(1));
    if (!first || !second)
        return false;
    out.firstLine = first->GetNumericLine();
    out.secondLine = second->GetNumericLine();
    quadrant.GetOrderedArms(out.firstLine, out.secondLine, out.firstRay, out.secondRay);
    // These are references into out, so the bisector has to be worked out before the swap below
    // changes what they read.
    const s_vector& r1 = out.firstRay;
    const s_vector& r2 = out.secondRay;
    // For nearly opposite rays the sum vanishes; their difference turned a
    // quarter turn clockwise stays well defined.
    s_vector b = s_vector::Dot(r1, r2).value >= 0.0 ? s_vector(r1 + r2)
                                                    : s_vector(r2.y.value - r1.y.value, r1.x.value - r2.x.value);
    // The reflex arc is the rest of the turn, so its bisector points the opposite way: a 60 degree
    // angle with bisector 30 becomes a 300 degree arc with bisector -150.
    if (!notReflex) {
        std::swap(out.firstRay, out.secondRay);
        b = b.Negated();
    }
    out.bisector = SCReal(DirectionAngle(b));
    // Rays and bisector are already filled in when this fails for lines without a common point, so
    // a caller may still use them; only the vertex is then not to be relied on.
    return first->IntersectWith(*second.item, out.vertex);
}

// Grows the label box by the arc radius into a rounded rectangle and returns how far a ray from
// its centre along theta runs before leaving it. With half sizes 20 and 10, radius 5 and theta 0
// the result is 25, which leaves the box edge 5 from the vertex.
SCReal vxLineLineAngleAttachment::Clearance(vxAttachedItem& item, double theta, bool ignoreLabelSize) const
{
    if (ignoreLabelSize || item.GetPlacementMode() == vxAttachedItem::kCentreRelative)
        return SCReal(kMinimumClearance);
    const s_vector size = item.GetLabelSize();
    const double hx = size.x.value / 2.0, hy = size.y.value / 2.0, r = arcRadius.value;
    // The box is symmetric about both axes, so the direction is folded into the first quadrant.
    double delta = std::fabs(IntoSignedTurn(theta));
    if (delta > M_PI / 2.0)
        delta = M_PI - delta;
    // Directions to the two ends of the rounded corner; outside this band the ray leaves through a
    // straight side.
    const double a1 = std::atan2(hy, hx + r), a2 = std::atan2(hy + r, hx);
    if (delta >= a1 - kTiny && delta <= a2 + kTiny) {
        // Through the rounded corner: the circle of radius r about the box corner.
        const double length = std::hypot(hx, hy);
        const double beta = std::fabs(IntoSignedTurn(delta - std::atan2(hy, hx)));
        // Squared half chord of the ray in the corner circle; adding its root picks the farther
        // crossing. Half sizes 3 and 4 with radius 5, straight through the corner, give 5 + 5 =
        // 10.
        const double s = r * r - std::pow(length * std::sin(beta), 2);
        return SCReal(s > 0.0 ? length * std::cos(beta) + std::sqrt(s) : length * std::cos(beta));
    }
    const double gx = hx + r, gy = hy + r;
    if (!(gx > kTiny && gy > kTiny))
        return SCReal(0.0);
    const double dx = std::fabs(std::cos(theta)), dy = std::fabs(std::sin(theta));
    if (dx > kTiny) {
        const double t1 = gx / dx;
        // A crossing nearer than the grown corner is on the vertical side; otherwise the ray
        // leaves through the horizontal one.
        if (t1 < std::hypot(gx, gy))
            return SCReal(t1);
    }
    return SCReal(dy > kTiny ? gy / dy : 0.0);
}

void vxLineLineAngleAttachment::GetPoint(s_point& out, vxAttachedItem& item, bool ignoreLabelSize)
{
    out = s_point(0.0, 0.0);
    vxAngleGeometry g;
    if (!GetAngleGeometry(item, g))
        return;
    const double theta = g.bisector.value + (OffsetAsIs(item) ? angleOffset.value : -angleOffset.value);
    // Clamping writes back to the member, so merely reading the point can change the stored
    // distance.
    if (clampDistance && distance.value < 0.0)
        distance = SCReal(0.0);
    const double rho = distance.value + Clearance(item, theta, ignoreLabelSize).value + ExtraRadius().value;
    out = s_point(g.vertex.x.value + rho * std::cos(theta), g.vertex.y.value + rho * std::sin(theta));
    // The match must be exact: once the lines or parameters change the computed point, the file's
    // point no longer applies.
    if (ignoreLabelSize && stored.set && out.x.value == stored.derived.x.value &&
        out.y.value == stored.derived.y.value)
        out = stored.given;
}

void vxLineLineAngleAttachment::SetPoint(vxAttachedItem& item, const s_point& p, bool ignoreLabelSize)
{
    vxAngleGeometry g;
    if (!GetAngleGeometry(item, g))
        return;
    // The extra radius is cleared first because the new distance takes in the whole remainder;
    // GetPoint would otherwise add it a second time.
    ResetExtraRadius();
    const s_vector d = p - g.vertex;
    const double measured = std::hypot(d.x.value, d.y.value);
    const double direction = DirectionAngle(d);
    angleOffset = SCReal(OffsetAsIs(item) ? IntoSignedTurn(direction - g.bisector.value)
                                          : IntoSignedTurn(g.bisector.value - direction));
    // The inverse of GetPoint: the least clearance is taken off in full, also
    // for a point nearer the vertex (whose distance GetPoint clamps), so
    // that a stored point reads back to the very point.
    distance = SCReal(measured - Clearance(item, direction, ignoreLabelSize).value);
    // The old pair must be dropped before GetPoint runs, or it could hand back the former given
    // point as the derived one.
    stored.set = false;
    if (ignoreLabelSize) {
        s_point derived;
        GetPoint(derived, item, true);
        stored = {p, derived, true};
    }
}

void vxLineLineAngleAttachment::MoveBy(vxAttachedItem& item, const s_vector& delta)
{
    vxAttachedItemBehavior::MoveBy(item, delta);
    // With the clamp off, the radius may go negative and put the label across the vertex: distance
    // -30 with clearance 10 gives -20.
    clampDistance = false;
}

// Only the clamp returns here; a negative distance is set to 0 by the next GetPoint.
void vxLineLineAngleAttachment::EndMove(vxAttachedItem&) { clampDistance = true; }

void vxLineLineAngleAttachment::Scale(SCReal factor)
{
    distance = SCRealMultiply(distance, factor);
    arcRadius = SCRealMultiply(arcRadius, factor);
}

void vxLineLineAngleAttachment::CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other)
{
    // A null pointer or another kind of behaviour fails the cast and leaves the settings alone.
    // The arc radius and the flags are not taken over.
    if (const auto* from = dynamic_cast<const vxLineLineAngleAttachment*>(other.get())) {
        angleOffset = from->angleOffset;
        distance = from->distance;
        quadrant = from->quadrant;
    }
}

void vxLineLineAngleAttachment::SetQuadrant(const vxAngleGeometry& g, const ktAngleQuadrant& q,
                                            bool keepLabelDirection)
{
    if (keepLabelDirection) {
        // The change is read before the quadrant is overwritten. If the reference direction turns
        // by 90 degrees, an offset of 10 becomes -80 and the label stays put.
        const double change = q.GetOffsetAngle(g.firstLine, g.secondLine).value -
                              quadrant.GetOffsetAngle(g.firstLine, g.secondLine).value;
        angleOffset = SCReal(angleOffset.value - change);
    }
    quadrant = q;
}

ktAngleQuadrant ChooseQuadrantForOffset(vxAttachedItem& item, SCReal& angleOffset)
{
    auto* behavior = dynamic_cast<vxLineLineAngleAttachment*>(item.GetBehavior().get());
    vxAngleGeometry g;
    if (behavior == nullptr || !behavior->GetAngleGeometry(item, g))
        return ktAngleQuadrant(true, true);
    const ktAngleQuadrant current = behavior->quadrant;
    angleOffset = SCReal(IntoSignedTurn(angleOffset.value));
    // The quadrant whose sector holds the label's direction (for a reflex
    // angle the label sits on the far side of the vertex). Choosing the
    // nearest bisector instead would keep a label in the narrow angle after
    // it was dragged well into the wide one next to it.
    double theta = g.bisector.value + angleOffset.value;
    // The reflex bisector points away from the quadrant's sector, so half a turn brings an
    // undragged label back into the current one.
    if (!behavior->notReflex)
        theta += M_PI;
    ktAngleQuadrant chosen = current;
    // On a border shared by two sectors the first match in this order wins; if rounding leaves no
    // match, the current quadrant stays.
    for (int i = 0; i < 4; ++i) {
        const ktAngleQuadrant q((i & 1) != 0, (i & 2) != 0);
        s_vector d1, d2;
        q.GetOrderedArms(g.firstLine, g.secondLine, d1, d2);
        if (InSector(theta, d1, d2)) {
            chosen = q;
            break;
        }
    }
    if (chosen != current) {
        const double change = chosen.GetOffsetAngle(g.firstLine, g.secondLine).value -
                              current.GetOffsetAngle(g.firstLine, g.secondLine).value;
        // With sectors 0 to 60 and 60 to 180 degrees, an offset of 100 from bisector 30 points to
        // 130; measured from bisector 120 it becomes 10.
        angleOffset = SCReal(IntoSignedTurn(angleOffset.value - change));
    }
    return chosen;
}

// ---- one line and the horizontal ----

std::shared_ptr<vxAttachedItemBehavior> vxLineAngleAttachment::Clone() const
{
    return std::make_shared<vxLineAngleAttachment>(*this);
}

bool vxLineAngleAttachment::GetAngleGeometry(vxAttachedItem& item, vxAngleGeometry& out)
{
    const vxLockedItem<vxLine> line(item.GetParent(0));
    if (!line)
        return false;
    out.firstLine = line->GetNumericLine();
    const s_vector direction = Unit(line->GetDirection());
    s_point position;
    // A line that gives no position leaves the vertex as the caller passed it in, and the method
    // still succeeds.
    if (line->GetPosition(position))
        out.vertex = s_point(position + offsetAlongLine * direction);
    // The horizontal through the vertex, as normal (0, 1) and constant -y.
    out.secondLine = s_line(s_vector(0.0, 1.0), SCReal(-out.vertex.y.value));
    out.firstRay = s_vector(1.0, 0.0);
    out.secondRay = direction;
    if (!notReflex)
        std::swap(out.firstRay, out.secondRay);
    if (referenceKind == 0) {
        const double start = DirectionAngle(out.firstRay);
        // Halving the counterclockwise sweep also holds beyond half a turn, where the sum of the
        // rays would point the wrong way: a line direction of -90 sweeps 270 and gives 135.
        const double sweep = IntoWholeTurn(DirectionAngle(out.secondRay) - start);
        out.bisector = SCReal(IntoSignedTurn(start + sweep / 2.0));
    } else {
        // Kind 1 starts from whichever horizontal direction lies on the line direction's side.
        out.bisector = SCReal(direction.x.value >= 0.0 ? 0.0 : M_PI);
    }
    return true;
}

bool vxLineAngleAttachment::OffsetAsIs(vxAttachedItem& item) const
{
    if (referenceKind == 0)
        return true;
    const vxLockedItem<vxLine> line(item.GetParent(0));
    if (!line)
        return true;
    const s_vector d = line->GetDirection();
    // Mirroring makes a positive offset turn from the horizontal towards the line in all four
    // quadrants: for direction (1, -1) an offset of 20 degrees puts the label at -20, for (-1, 1)
    // at 160.
    return (d.x.value >= 0.0) == (d.y.value >= 0.0);
}

// The part of the drag across the line is dropped: (3, 4) along a line with direction (1, 0)
// shifts the vertex by 3.
void vxLineAngleAttachment::SlideAlongLine(vxAttachedItem& item, const s_vector& delta)
{
    const vxLockedItem<vxLine> line(item.GetParent(0));
    if (line)
        offsetAlongLine = SCReal(offsetAlongLine.value + s_vector::Dot(delta, Unit(line->GetDirection())).value);
}

void vxLineAngleAttachment::Scale(SCReal factor)
{
    vxLineLineAngleAttachment::Scale(factor);
    offsetAlongLine = SCRealMultiply(offsetAlongLine, factor);
}

void vxLineAngleAttachment::CopySettingsFrom(const std::shared_ptr<vxAttachedItemBehavior>& other)
{
    // A plain line-line source copies nothing here, not even the shared settings. The reference
    // kind keeps its own value.
    if (const auto* from = dynamic_cast<const vxLineAngleAttachment*>(other.get())) {
        vxLineLineAngleAttachment::CopySettingsFrom(other);
        notReflex = from->notReflex;
        offsetAlongLine = from->offsetAlongLine;
    }
}
