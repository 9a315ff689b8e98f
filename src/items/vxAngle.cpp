// Angle items and the angle-bisector constraint.
#include "items/vxAngle.h"

#include <cmath>

#include <wx/intl.h>

#include "document/vxLine.h"
#include "engine/graph/Edges.h"
#include "engine/graph/Vertices.h"

namespace {

// Radians from -pi to pi, counter-clockwise from the x axis. Differences of two such angles can
// leave that range, so callers wrap them.
double DirectionAngle(const s_vector& v) { return std::atan2(v.y.value, v.x.value); }

// Rotates counter-clockwise by radians: (1, 0) turned by pi/2 becomes (0, 1).
s_vector Turned(const s_vector& v, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return s_vector(c * v.x.value - s * v.y.value, s * v.x.value + c * v.y.value);
}

// Zero counts as positive, so a point exactly on a line is put on its positive side and the result
// is never 0.
int SignOf(double x) { return x >= 0.0 ? 1 : -1; }

// The style a new angle annotation takes, shared by all of them.
struct RememberedStyle {
    std::int32_t ticCount = 1;
    std::int32_t congruenceStyle = 0;
    bool showArrowheads = true;
};
// Written by PrepareStyle and read by the annotation constructor; it lasts for the whole run, and
// no lock protects it.
RememberedStyle gRemembered;

constexpr int kAnnotationKind = 25;

} // namespace

// ---- marked items ----

bool vxMarkedValueItem::SetSelected(bool flag)
{
    // Mark and label are selected together here; a following drag then moves the mark, since
    // MoveFromTo tries that first.
    SetMarkSelected(flag);
    labelSelected_ = flag;
    return true;
}

// Null when the item has no behavior or one of another kind, so callers test the result and fall
// back to a default or do nothing.
vxLineLineAngleAttachment* vxMarkedValueItem::AngleBehavior() const
{
    return dynamic_cast<vxLineLineAngleAttachment*>(GetBehavior().get());
}

void vxMarkedValueItem::SetArcRadius(SCReal radius)
{
    if (vxLineLineAngleAttachment* behavior = AngleBehavior())
        behavior->arcRadius = radius;
}

// ---- family base ----

vxAngle::vxAngle(const ktAngleQuadrant& quadrant, const vxItemWeak& line0, const vxItemWeak& line1)
{
    // The order matters: the quadrant's flags belong to parent 0 and parent 1, and exchanging the
    // lines means exchanging the flags as well, as GetQuadrantFor does.
    SetParent(line0, 0);
    SetParent(line1, 1);
    SetBehavior(std::make_shared<vxLineLineAngleAttachment>(quadrant));
}

wxString vxAngle::GetTypeName() const { return wxGetTranslation("angle"); }

int vxAngle::GetValueEdgeType() const { return GType::Angle; }

std::uint64_t vxAngle::FamilyAddedProperties() const
{
    return vxValueItem::FamilyAddedProperties() | vxPropertyBit(vxDisplayProperties::kShowArrowheadsBit);
}

bool vxMarkedValueItem::MoveMark(const s_point& from, const s_point& to)
{
    if (!IsMarkSelected())
        return false;
    // Clearing the label's selection keeps a drag of the mark from being taken for a sweep of the
    // label as well.
    labelSelected_ = false;
    MoveBy(to - from, 1);
    return true;
}

void vxAngle::MoveFromTo(const s_point& from, const s_point& to, int mode)
{
    // The label is swept only when the mark is not selected; a successful MoveMark ends the step.
    if (mode == 1 && !MoveMark(from, to) && labelSelected_)
        DragLabel(from, to);
}

void vxAngle::OnAttachmentEvent(int mode)
{
    if (mode != 1)
        return;
    // Follows the same precedence as MoveFromTo. After a label drag the collected rotation is
    // turned into a quadrant, and the label is deselected so that a second event does not do it
    // again.
    if (IsMarkSelected()) {
        vxMarkedValueItem::OnAttachmentEvent(mode);
    } else if (labelSelected_) {
        UpdateQuadrantFromLabel();
        labelSelected_ = false;
    }
}

// Handles one step of a label drag. The radius is replaced by the new distance from the vertex,
// while the rotation adds up over the steps: moving from 20 to 30 degrees and then to 35 collects
// 15 degrees. Nothing changes when the sides cannot be found.
void vxAngle::DragLabel(const s_point& from, const s_point& to)
{
    vxAngleSides sides;
    if (!GetAngleSides(sides, 0))
        return;
    // Mode 0 gives the vertex of the stored quadrant, which stays fixed while the rotation grows.
    const s_vector d = to - sides.vertex;
    labelRadius_ = SCReal(std::hypot(d.x.value, d.y.value));
    labelRadiusSet_ = true;
    const double a1 = IntoWholeTurn(DirectionAngle(from - sides.vertex));
    const double a2 = IntoWholeTurn(DirectionAngle(d));
    labelRotation_ = SCReal(labelRotation_.value + (a2 - a1));
}

void vxAngle::UpdateQuadrantFromLabel()
{
    const double rotation = labelRotation_.value;
    // Reset before the checks below, so the sweep is used up even when no geometry can be had and
    // cannot leak into the next drag.
    labelRotation_ = SCReal(0.0);
    vxLineLineAngleAttachment* behavior = AngleBehavior();
    vxAngleGeometry g;
    if (behavior == nullptr || !behavior->GetAngleGeometry(*this, g))
        return;
    // The label's direction after the sweep, relative to the bisector.
    SCReal offset(behavior->angleOffset.value + rotation);
    const ktAngleQuadrant q = ChooseQuadrantForOffset(*this, offset);
    // The choice is only noted here; the behavior keeps its quadrant until ApplyPendingQuadrant.
    // Sweeping back into the same quadrant leaves nothing pending.
    if (q != behavior->quadrant)
        SetPendingQuadrant(q);
}

// Changes the quadrant at once, without the pending step. The geometry is taken before the change
// because SetQuadrant is given that of the old quadrant. No recompute is requested here, unlike in
// ApplyPendingQuadrant.
void vxAngle::ChangeQuadrant(const ktAngleQuadrant& quadrant)
{
    vxLineLineAngleAttachment* behavior = AngleBehavior();
    vxAngleGeometry g;
    if (behavior != nullptr && behavior->GetAngleGeometry(*this, g))
        behavior->SetQuadrant(g, quadrant, true);
}

ktAngleQuadrant vxAngle::GetQuadrant() const
{
    const vxLineLineAngleAttachment* behavior = AngleBehavior();
    return behavior != nullptr ? behavior->quadrant : ktAngleQuadrant(true, true);
}

void vxAngle::SetPendingQuadrant(const ktAngleQuadrant& quadrant)
{
    pendingQuadrant_ = quadrant;
    pending_ = true;
}

bool vxAngle::GetPendingQuadrant(ktAngleQuadrant& out) const
{
    // The output is left untouched when nothing is pending, so test the result before using it.
    if (!pending_)
        return false;
    out = pendingQuadrant_;
    return true;
}

void vxAngle::ApplyPendingQuadrant(bool apply)
{
    if (apply && pending_) {
        if (vxLineLineAngleAttachment* behavior = AngleBehavior()) {
            vxAngleGeometry g;
            behavior->GetAngleGeometry(*this, g);
            behavior->SetQuadrant(g, pendingQuadrant_, false);
        }
        RequestRecompute();
    }
    // Cleared in either case: calling with false is the way to discard a pending quadrant.
    pending_ = false;
}

bool vxAngle::IsNotReflex() const
{
    const vxLineLineAngleAttachment* behavior = AngleBehavior();
    return behavior == nullptr || behavior->notReflex;
}

void vxAngle::SetNotReflex(bool flag)
{
    if (vxLineLineAngleAttachment* behavior = AngleBehavior())
        behavior->notReflex = flag;
}

// Mode 2 previews the quadrant that the current label sweep would choose. The other modes use the
// stored quadrant, and mode 1 also turns both rays by the sweep so far. False means there is no
// behavior or no geometry, and the output is then unchanged.
bool vxAngle::GetAngleSides(vxAngleSides& out, int mode) const
{
    vxLineLineAngleAttachment* behavior = AngleBehavior();
    if (behavior == nullptr)
        return false;
    // The geometry functions take a non-const item, hence the cast in a const method.
    auto& self = const_cast<vxAngle&>(*this);
    vxAngleGeometry g;
    if (mode == 2) {
        // The geometry of the quadrant the sweep would choose, on a copy.
        SCReal offset(behavior->angleOffset.value + labelRotation_.value);
        // Working on a copy leaves the behavior's own quadrant as it was, so a preview commits
        // nothing.
        vxLineLineAngleAttachment copy(*behavior);
        copy.quadrant = ChooseQuadrantForOffset(self, offset);
        if (!copy.GetAngleGeometry(self, g))
            return false;
    } else if (!behavior->GetAngleGeometry(self, g)) {
        return false;
    }
    out.vertex = g.vertex;
    out.first = g.firstRay;
    out.second = g.secondRay;
    // Rotations up to 1e-8 radians count as none, and the rays then stay exactly as computed.
    if (mode == 1 && std::fabs(labelRotation_.value) > 1e-8) {
        out.first = Turned(out.first, labelRotation_.value);
        out.second = Turned(out.second, labelRotation_.value);
    }
    return true;
}

bool vxAngle::GetArcSideFlag() const
{
    const vxLineLineAngleAttachment* behavior = AngleBehavior();
    return behavior == nullptr || behavior->arcSide;
}

void vxAngle::SetArcSideFlag(bool flag)
{
    if (vxLineLineAngleAttachment* behavior = AngleBehavior())
        behavior->arcSide = flag;
}

// Gives the legs in the order in which the arc is to be drawn, and unlike GetAngleSides still
// answers when the lines have no meeting point.
bool vxAngle::GetLegs(AngleLegs& out, int mode) const
{
    vxAngleSides sides;
    if (GetAngleSides(sides, mode)) {
        out.first = sides.first;
        out.second = sides.second;
        out.vertex = sides.vertex;
    } else {
        // Parallel lines: the geometry still has its rays.
        vxLineLineAngleAttachment* behavior = AngleBehavior();
        vxAngleGeometry g;
        if (behavior == nullptr || !GetParentLine(0) || !GetParentLine(1))
            return false;
        behavior->GetAngleGeometry(const_cast<vxAngle&>(*this), g);
        out.first = g.firstRay;
        out.second = g.secondRay;
        // A placeholder, not a meeting point; in this case only the two directions mean anything.
        out.vertex = s_point(0.0, 0.0);
    }
    // Exchanging the legs selects the other arc: legs at 0 and 60 degrees span 60
    // counter-clockwise, but 300 when taken from the second to the first.
    if (!GetArcSideFlag())
        std::swap(out.first, out.second);
    return true;
}

// Measures from the first ray to the second with the stored quadrant, so neither a label sweep in
// progress nor the arc side changes the value. The result is 0 when there are no sides, which
// cannot be told from a true zero angle.
SCReal vxAngle::ComputeRealValue() const
{
    vxAngleSides sides;
    if (!GetAngleSides(sides, 0))
        return SCReal(0.0);
    // With rays at 350 and 20 degrees the plain difference is -330, so it has to be wrapped into
    // one turn.
    return SCReal(IntoWholeTurn(DirectionAngle(sides.second) - DirectionAngle(sides.first)));
}

// Null when the parent no longer exists or is not a line; the returned pointer keeps the line
// alive while the caller works with it.
std::shared_ptr<vxLine> vxAngle::GetParentLine(int index) const
{
    return std::dynamic_pointer_cast<vxLine>(GetParent(index).lock());
}

SCGObject vxAngle::GetParentLineObject(int index) const
{
    const std::shared_ptr<vxLine> line = GetParentLine(index);
    return line ? line->GetEngineObject() : SCGObject();
}

bool vxAngle::ConnectsLines(const SCGObject& a, const SCGObject& b) const
{
    return IsSameObjectPair(GetParentLineObject(0), GetParentLineObject(1), a, b);
}

// Gives the flags in the order of the lines asked about. A stored (true, false) becomes (false,
// true) when a is parent 1 and b is parent 0. For unrelated lines the stored quadrant comes back
// unchanged.
ktAngleQuadrant vxAngle::GetQuadrantFor(const SCGObject& a, const SCGObject& b) const
{
    ktAngleQuadrant q = GetQuadrant();
    // The null test keeps two missing objects from passing as a match.
    if (a.Get() != nullptr && a.Get() == GetParentLineObject(1).Get() && b.Get() == GetParentLineObject(0).Get())
        std::swap(q.first, q.second);
    return q;
}

bool vxAngle::HasQuadrantBetween(const ktAngleQuadrant& q, const SCGObject& a, const SCGObject& b) const
{
    // ConnectsLines is needed as well, because GetQuadrantFor answers for lines that are not this
    // angle's own.
    return GetQuadrantFor(a, b) == q && ConnectsLines(a, b);
}

bool vxAngle::LinesIntersect() const
{
    const std::shared_ptr<vxLine> first = GetParentLine(0), second = GetParentLine(1);
    s_point meeting;
    return first && second && first->IntersectWith(*second, meeting);
}

// Measures the unsigned angle at the vertex between the first arm and the point, and adds half a
// turn when the point lies outside the quadrant. With arms at 0 and 90 degrees, a point at 45
// gives 45, while one at 135 gives 135 + 180 = 315. Lines that do not meet give 0.
SCReal vxAngle::LabelAngleAt(const vxLine& line0, const vxLine& line1, const ktAngleQuadrant& quadrant,
                             const s_point& point)
{
    const s_line a = line0.GetNumericLine(), b = line1.GetNumericLine();
    s_point vertex;
    if (!line0.IntersectWith(line1, vertex))
        return SCReal(0.0);
    s_vector d1, d2;
    quadrant.GetOrderedArms(a, b, d1, d2);
    double angle = std::fabs(IntoSignedTurn(DirectionAngle(point - vertex) - DirectionAngle(d1)));
    int r = 0, s = 0;
    quadrant.GetDirectionSigns(a, b, r, s);
    const auto side = [&point](const s_line& l) {
        // The sign of the line's equation at the point tells on which side of the line it lies.
        return SignOf(l.normal.x.value * point.x.value + l.normal.y.value * point.y.value + l.constant.value);
    };
    // The point is inside the quadrant only if it is on the expected side of both lines.
    if (side(a) != r || side(b) != s)
        angle += M_PI;
    return SCReal(angle);
}

bool vxAngle::GetLabelRadius(SCReal& out) const
{
    // Until a radius has been set or the label dragged, the output is left alone and the caller
    // has to supply its own.
    if (!labelRadiusSet_)
        return false;
    out = labelRadius_;
    return true;
}

void vxAngle::SetLabelRadius(SCReal radius)
{
    labelRadius_ = radius;
    labelRadiusSet_ = true;
}

bool vxAngle::CurrentSideSigns(int& s0, int& s1) const
{
    const std::shared_ptr<vxLine> first = GetParentLine(0), second = GetParentLine(1);
    // Both lines need an engine object; without one the signs are not written and the result is
    // false.
    if (!first || !second || first->GetEngineObject().Get() == nullptr || second->GetEngineObject().Get() == nullptr)
        return false;
    GetQuadrant().GetDirectionSigns(first->GetNumericLine(), second->GetNumericLine(), s0, s1);
    return true;
}

bool vxAngle::MeasureSymbolic(FigureEngine& engine, vxValue& out)
{
    const SCGObject a = GetParentLineObject(0), b = GetParentLineObject(1);
    if (a.Get() == nullptr || b.Get() == nullptr)
        return false;
    // The engine measures between arms: each line's direction times its
    // sign, which is the quadrant's flag (the side signs that angle
    // constraints take would give the supplementary angle).
    int arm0 = 0, arm1 = 0;
    const ktAngleQuadrant q = GetQuadrant();
    q.GetSigns(s_line(), s_line(), arm0, arm1);
    out = ScalarValue(engine.MeasureAngle(a, b, arm0, arm1, false), true);
    return true;
}

// ---- annotation ----

vxAngleAnnotation::vxAngleAnnotation(const ktAngleQuadrant& quadrant, const vxItemWeak& line0,
                                     const vxItemWeak& line1, const MUIObjectHandle& annotation)
    : vxAnnotationOf(annotation, quadrant, line0, line1)
{
    // The style is copied in at construction, so a later PrepareStyle affects new annotations and
    // not this one.
    style_.SetTicCount(gRemembered.ticCount);
    style_.SetAngleCongruenceStyle(gRemembered.congruenceStyle);
    style_.SetShowArrowheads(gRemembered.showArrowheads);
}

// Call it before creating annotations that should take this style; the values stay in force until
// the next call.
void vxAngleAnnotation::PrepareStyle(const vxDisplayProperties& style)
{
    gRemembered.ticCount = style.GetTicCount(kAnnotationKind);
    gRemembered.congruenceStyle = style.GetAngleCongruenceStyle(kAnnotationKind);
    gRemembered.showArrowheads = style.GetShowArrowheads(kAnnotationKind);
}

void vxAngleAnnotation::ResetRememberedStyleForTesting() { gRemembered = RememberedStyle(); }

std::uint64_t vxAngleAnnotation::FamilyAddedProperties() const
{
    return vxAngle::FamilyAddedProperties() | vxPropertyBit(vxDisplayProperties::kTicCountBit) |
           vxPropertyBit(vxDisplayProperties::kAngleCongruenceStyleBit);
}

// ---- constraint ----

vxAngleConstraint::vxAngleConstraint(const ktAngleQuadrant& quadrant, const SCGObject& edge,
                                     const vxItemWeak& line0, const vxItemWeak& line1, const vxValue& value)
    : vxConstraintOf(quadrant, line0, line1)
{
    Initialise(edge, value);
}

bool vxAngleConstraint::MatchesEngineOrientation() const
{
    // False here means the edge cannot be compared: it is missing, is no angle edge, or has an end
    // that is not straight.
    const auto* angle = dynamic_cast<const gangle*>(edge_.Get());
    if (angle == nullptr || edge_->GetTypeId() != GType::Angle || !IsStraightObject(angle->end1) ||
        !IsStraightObject(angle->end2))
        return false;
    const std::shared_ptr<vxLine> first = GetParentLine(0), second = GetParentLine(1);
    if (!first || !second)
        return false;
    // For nearly parallel lines the sign of the cross product is decided by rounding, so no
    // orientation is derived from it.
    if (std::fabs(s_vector::Cross(first->GetDirection(), second->GetDirection()).value) <= 1e-8)
        return false;
    // The two bits the edge would store for this item's quadrant, worked
    // out as the engine works them out from the side signs: comparing the
    // orientation alone with the bits' exclusive or would answer by the
    // sign product only, true for two quadrants whatever the edge holds.
    int s0 = 0, s1 = 0;
    GetQuadrant().GetDirectionSigns(first->GetNumericLine(), second->GetNumericLine(), s0, s1);
    const bool same = s0 * s1 > 0;
    // Taken from the edge's own ends, whose order decides the sign. Example: a positive cross
    // product with side signs 1 and 1 is inverted, leaving only same_sense; with signs 1 and -1 it
    // stays, leaving only orientation.
    bool orientation = s_vector::Cross(angle->end1->as_vector(), angle->end2->as_vector()).value > 0.0;
    if (same)
        orientation = !orientation;
    const std::uint8_t bits =
        static_cast<std::uint8_t>((same ? gangle::same_sense : 0) | (orientation ? gangle::orientation : 0));
    // Other bits stored in the edge's quadrant are masked out, so they cannot spoil the
    // comparison.
    return bits == (angle->quadrant & (gangle::same_sense | gangle::orientation));
}

// Repeats the checks of MatchesEngineOrientation, because that returns false both for a real
// difference and for an edge it cannot judge; only the first may be reported as reversed.
bool vxAngleConstraint::IsOrientationReversed() const
{
    const auto* angle = dynamic_cast<const gangle*>(edge_.Get());
    if (angle == nullptr || edge_->GetTypeId() != GType::Angle || !IsStraightObject(angle->end1) ||
        !IsStraightObject(angle->end2))
        return false;
    const std::shared_ptr<vxLine> first = GetParentLine(0), second = GetParentLine(1);
    if (!first || !second || std::fabs(s_vector::Cross(first->GetDirection(), second->GetDirection()).value) <= 1e-8)
        return false;
    return !MatchesEngineOrientation();
}

// ---- measure ----

bool vxAngleMeasure::SidesChanged() const
{
    int s0 = 0, s1 = 0;
    if (!CurrentSideSigns(s0, s1))
        return false;
    // Reduced to 1 or -1 in the same way as MeasureSymbolic stores them, otherwise equal sides
    // could look changed.
    const int n0 = s0 >= 1 ? 1 : -1, n1 = s1 >= 1 ? 1 : -1;
    // A stored 0 means that no sign has been recorded and never counts as a change. Stored 1 and 1
    // against a current 1 and -1 gives true.
    return (sign0_ != 0 && sign0_ != n0) || (sign1_ != 0 && sign1_ != n1);
}

bool vxAngleMeasure::NeedsRecompute() const
{
    // In this mode the value stays as it is, even when the lines have changed sides.
    if (valueMode_ == 1)
        return false;
    return vxMeasureOf::NeedsRecompute() || SidesChanged();
}

bool vxAngleMeasure::MeasureSymbolic(FigureEngine& engine, vxValue& out)
{
    int s0 = 0, s1 = 0;
    if (!CurrentSideSigns(s0, s1) || !vxAngle::MeasureSymbolic(engine, out))
        return false;
    // Recorded only after a successful measurement, so a failed one keeps the old signs and
    // SidesChanged goes on comparing with the last good value.
    sign0_ = s0 >= 1 ? 1 : -1;
    sign1_ = s1 >= 1 ? 1 : -1;
    return true;
}

// ---- angle bisector ----

vxAngleBisectorConstraint::vxAngleBisectorConstraint(const SCGObject& object,
                                                     std::shared_ptr<vxItem::ItemLookup> lookup)
    : object_(object), lookup_(std::move(lookup))
{
}

wxString vxAngleBisectorConstraint::GetTypeName() const { return wxGetTranslation("angle bisector"); }

// Parts 0 and 1 are the two sides and part 2 is the bisecting line. The index is not checked and
// must be from 0 to 2; an object that is not a bisector gives a null handle.
SCGObject vxAngleBisectorConstraint::Member(int index) const
{
    const auto* bisector = dynamic_cast<const gangle_bisector*>(object_.Get());
    if (bisector == nullptr || object_->GetTypeId() != GType::AngleBisector)
        return SCGObject();
    return bisector->parts[index];
}

void vxAngleBisectorConstraint::GetParents(vxItemWeakList& parents) const
{
    parents.clear();
    if (Member(0).Get() == nullptr)
        return;
    // The list has either no entries or exactly three. A missing lookup yields empty references in
    // place, so each position keeps its meaning.
    for (int i = 0; i < 3; ++i)
        parents.push_back(lookup_ ? lookup_->Lookup(Member(i)) : vxItemWeak());
}

ktAngleQuadrant vxAngleBisectorConstraint::GetQuadrant() const
{
    const auto* bisector = dynamic_cast<const gangle_bisector*>(object_.Get());
    const SCGObject a = Member(0), b = Member(1);
    ktAngleQuadrant q(true, true);
    if (bisector == nullptr || a.Get() == nullptr || b.Get() == nullptr)
        return q;
    // The engine stores side signs, which become flags only in relation to the current equations
    // of the two lines; the quadrant is therefore worked out anew on each call.
    q.Set(a->as_line(), b->as_line(), bisector->s1, bisector->s2);
    return q;
}

bool vxAngleBisectorConstraint::IsBetween(const SCGObject& a, const SCGObject& b, const SCGObject& bisector) const
{
    if (a.Get() == nullptr || b.Get() == nullptr || !IsSameObjectPair(Member(0), Member(1), a, b))
        return false;
    // A null bisector acts as a wildcard: any bisector between the two lines then matches.
    return bisector.Get() == nullptr || bisector.Get() == Member(2).Get();
}

bool vxAngleBisectorConstraint::HasQuadrantBetween(const SCGObject& a, const SCGObject& b, const ktAngleQuadrant& q,
                                                   const SCGObject& bisector) const
{
    const ktAngleQuadrant own = GetQuadrant();
    // Opposite quadrants share one bisecting line, so (true, false) also matches (false, true).
    // This also makes the order of a and b irrelevant: exchanging the flags gives either the same
    // pair or the opposite one.
    const bool matches = own == q || own == ktAngleQuadrant(!q.first, !q.second);
    return matches && IsBetween(a, b, bisector);
}
