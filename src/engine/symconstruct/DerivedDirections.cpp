// Directions a pass derives from what it knows: a recorded direction read
// either way round, the angle between two points of known coordinates, the
// chord of two points equally far from a centre and the reflection at an
// apex; the anchor's foot on a line; the angle of two segments from its
// sides.
#include <cmath>

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"
#include "engine/symconstruct/ConstructionHelpers.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/IncidentEdgeWalk.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symgeom/SymBaseVector.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

gcongruence3* AsCongruence3(gobject* o)
{
    return o != nullptr && o->GetTypeId() == GType::Congruence3 ? dynamic_cast<gcongruence3*>(o) : nullptr;
}

// The argument must be a congruence, as the cast result is used without a test. The callers here
// check that first.
gobject* Apex(gobject* congruence) { return AsCongruence3(congruence)->points[0].Get(); }

gobject* CircleCentre(gobject* circle)
{
    auto* c = dynamic_cast<gcircle*>(circle);
    return c != nullptr ? c->centre.Get() : nullptr;
}

gobject* OtherEnd(const SCGObject& e, const gobject* from)
{
    return static_cast<const edge*>(e.Get())->GetOtherEnd(from);
}

using EdgesOf = ActiveIncidentEdges;

}  // namespace

// Gives the direction from a to b, from a recorded edge if there is one and otherwise from the
// coordinates of two points. When it returns false, angle is unchanged.
bool FigureVariableManager::GetDirectionBetween(gobject* a, gobject* b, SymScalar& angle)
{
    if (const gobject* found = FindDirectionEdge(a, b)) {
        angle = GetEdgeValue(found);
        // The edge is stored from its end1 to the other end. Read backwards, a direction between
        // points gains a half turn (0.5 becomes 3.64), while the value for another kind of object
        // changes its sign.
        if (static_cast<const edge*>(found)->end1 == b && a != b)
            angle = b->GetTypeId() == GType::Point ? SymAdd(SymPi(), angle) : SymNegate(angle);
        return true;
    }
    SymVector ca, cb;
    if (a->GetTypeId() == GType::Point && b->GetTypeId() == GType::Point && GetCoordinates(a, ca) &&
        GetCoordinates(b, cb)) {
        angle = IntermediateAngle(SymVector::Difference(cb, ca).GetAngle(), 0);
        // Recorded as pending, because the angle was computed here and no edge held it yet.
        AddPendingDirection(a, b, angle);
        return true;
    }
    return false;
}

// Needs a centre equally far from a and b. The mean of the directions centre to a and centre to b
// is the axis of symmetry, at right angles to the chord, and FixQuadrant turns it into the
// direction from a to b. With a at angle 0 and b at π/2 the mean is π/4 and the chord runs at
// 3π/4.
bool FigureVariableManager::ChordDirection(gobject* a, gobject* b, gobject* centre, SymScalar& angle)
{
    SymScalar first, second;
    if (AsCongruence3(centre) != nullptr) {
        // A congruence can hold directions itself, so it is asked first and its apex point second.
        if (!GetDirectionBetween(centre, a, first) && !GetDirectionBetween(Apex(centre), a, first))
            return false;
        if (!GetDirectionBetween(centre, b, second) && !GetDirectionBetween(Apex(centre), b, second))
            return false;
    } else if (!GetDirectionBetween(centre, a, first) || !GetDirectionBetween(centre, b, second)) {
        return false;
    }
    angle = FixQuadrant(a, b, SymDivide(SymAdd(first, second), Int(2)));
    return true;
}

// Gives the direction from b to a when b is equally far from a and apex. The line from apex to a
// is the base of an isosceles triangle, and the known side from b to apex is mirrored in the axis
// at right angles to that base.
bool FigureVariableManager::ReflectedDirection(gobject* a, gobject* b, gobject* apex, SymScalar& angle)
{
    SymScalar towardsA, fromB;
    if (!GetDirectionBetween(apex, a, towardsA))
        return false;
    if (AsCongruence3(b) != nullptr) {
        if (!GetDirectionBetween(b, apex, fromB) && !GetDirectionBetween(Apex(b), apex, fromB))
            return false;
    } else if (!GetDirectionBetween(b, apex, fromB)) {
        return false;
    }
    const SymScalar turned = FixQuadrant(b, a, towardsA);
    // Mirroring the angle x in an axis at angle m gives 2m - x. With apex at angle 0 and a at π/2
    // as seen from b, the axis lies at π/4 and the result is 2.π/4 - 0 = π/2. A half turn in the
    // axis would add a full turn and change nothing.
    angle = SymSubtract(SymMultiply(Int(2), turned), fromB);
    return true;
}

// Looks for an object that is equally far from a and b: a circle through both, a congruence with
// the two as its outer points, or a point with equal distance edges to both. The first one whose
// two directions are known supplies the chord.
bool FigureVariableManager::DirectionFromEqualDistances(gobject* a, gobject* b, SymScalar& angle)
{
    for (const SCGObject& e : EdgesOf(a)) {
        gobject* q = OtherEnd(e, a);
        if (q == nullptr)
            continue;
        if (e->GetTypeId() == GType::Incidence && q->GetTypeId() == GType::Circle) {
            // Both points must be on the same circle, so the incidences of b are searched for q
            // before the centre is used.
            bool bOnQ = false;
            for (const SCGObject& f : EdgesOf(b))
                bOnQ = bOnQ || (f->GetTypeId() == GType::Incidence && OtherEnd(f, b) == q);
            if (bOnQ)
                if (gobject* centre = CircleCentre(q))
                    if (ChordDirection(a, b, centre, angle))
                        return true;
        } else if (e->GetTypeId() == GType::Distance && AsCongruence3(q) != nullptr) {
            const gcongruence3* c = AsCongruence3(q);
            const gobject* m1 = c->points[1].Get();
            const gobject* m2 = c->points[2].Get();
            // Points 1 and 2 of the congruence are interchangeable here, so a and b may match them
            // in either order.
            if (((m1 == a && m2 == b) || (m1 == b && m2 == a)) && ChordDirection(a, b, q, angle))
                return true;
        } else if (e->GetTypeId() == GType::Distance && q->GetTypeId() == GType::Point) {
            for (const SCGObject& f : EdgesOf(q))
                if (f.Get() != e.Get() && f->GetTypeId() == GType::Distance && OtherEnd(f, q) == b &&
                    SameEdgeValue(GetEdgeValue(e.Get()), GetEdgeValue(f.Get())) && ChordDirection(a, b, q, angle))
                    return true;
        }
    }
    return false;
}

// Covers the case where b is the centre and a lies at a known equal distance from it as some third
// point. Despite the name, the angle delivered points from b to a, and callers wanting the
// opposite direction must add a half turn.
bool FigureVariableManager::DirectionTowardsCentre(gobject* a, gobject* b, SymScalar& angle)
{
    for (const SCGObject& e : EdgesOf(a)) {
        gobject* q = OtherEnd(e, a);
        if (q == nullptr)
            continue;
        if (e->GetTypeId() == GType::Incidence && q->GetTypeId() == GType::Circle && CircleCentre(q) == b) {
            // Another point on the circle can serve as the base partner of a. The search goes on
            // until one is found whose directions to a and from the centre are known.
            for (const SCGObject& f : EdgesOf(q)) {
                gobject* s = OtherEnd(f, q);
                if (f->GetTypeId() == GType::Incidence && s != nullptr && s != a && s->GetTypeId() == GType::Point &&
                    ReflectedDirection(a, b, s, angle))
                    return true;
            }
        } else if (e->GetTypeId() == GType::Distance && AsCongruence3(q) != nullptr && Apex(q) == b) {
            const gcongruence3* c = AsCongruence3(q);
            // Picks the outer point that is not a. The congruence itself is passed on in place of
            // b, so that directions recorded at it can be used as well as those at its apex.
            gobject* r = c->points[1].Get() == a ? c->points[2].Get() : c->points[1].Get();
            if (ReflectedDirection(a, q, r, angle))
                return true;
        } else if (e->GetTypeId() == GType::Distance && q == b && b->GetTypeId() == GType::Point) {
            for (const SCGObject& f : EdgesOf(b)) {
                gobject* s = OtherEnd(f, b);
                // Leaving out e and the point a matters, since a would otherwise be paired with
                // itself and the base would have no direction.
                if (f.Get() != e.Get() && f->GetTypeId() == GType::Distance && s != nullptr && s != a &&
                    s->GetTypeId() == GType::Point && SameEdgeValue(GetEdgeValue(e.Get()), GetEdgeValue(f.Get())) &&
                    ReflectedDirection(a, b, s, angle))
                    return true;
            }
        }
    }
    return false;
}

bool FigureVariableManager::DeriveDirection(gobject* a, gobject* b, SymScalar& angle)
{
    // The first attempt delivers the direction from b to a and so needs the half turn. The second
    // has its arguments exchanged and already delivers a to b.
    if (DirectionTowardsCentre(a, b, angle)) {
        angle = SymAdd(SymPi(), angle);
        return true;
    }
    return DirectionTowardsCentre(b, a, angle);
}

bool FigureVariableManager::GetKnownDirection(gobject* a, gobject* b, SymScalar& angle)
{
    // Each way reads directions to its first point first, and only a
    // direction read records anything, so one that can read none there is
    // skipped: nothing it would have done is lost. Reading one adds nothing
    // to an end that could read none before.
    const bool atA = MayReadDirectionAt(a);
    const bool atB = MayReadDirectionAt(b);
    // The ways are tried in a fixed order, and the first that succeeds decides which expression
    // the direction gets. Reading a recorded direction comes before deriving one from equal
    // distances.
    if (atA && atB && GetDirectionBetween(a, b, angle))
        return true;
    if (atA && DirectionFromEqualDistances(a, b, angle))
        return true;
    if (atA && DirectionTowardsCentre(a, b, angle)) {
        angle = SymAdd(SymPi(), angle);
        return true;
    }
    return atB && DirectionTowardsCentre(b, a, angle);
}

void FigureVariableManager::EnsureDirection(gobject* a, gobject* b)
{
    // An existing direction is left as it is, and missing points are ignored. If nothing can be
    // derived, no edge is added and the caller is not told.
    if (a == nullptr || b == nullptr || FindDirectionEdge(a, b) != nullptr)
        return;
    SymScalar angle;
    if (DeriveDirection(a, b, angle))
        AddDirection(a, b, angle);
}

void FigureVariableManager::EnsureCongruenceDirections(gobject* congruence)
{
    if (gcongruence3* c = AsCongruence3(congruence)) {
        // Handles the two sides from the apex; the direction between the outer points is not
        // sought.
        EnsureDirection(c->points[0].Get(), c->points[1].Get());
        EnsureDirection(c->points[0].Get(), c->points[2].Get());
    }
}

void FigureVariableManager::RecordTangencyDirections(gobject* point, gobject* circle, gobject* line)
{
    const SymBasicGeomObj* linePart = AsSymBasicGeomObj(line);
    gobject* centre = CircleCentre(circle);
    if (linePart == nullptr || centre == nullptr)
        return;
    for (const SCGObject& e : EdgesOf(line)) {
        // The line must have a tangency edge to this very circle, because only then is the radius
        // to the touching point at right angles to the line.
        if (e->GetTypeId() != GType::Tangency || OtherEnd(e, line) != circle)
            continue;
        const SymVector normal = linePart->GetSymLine().GetNormal();
        // A polar normal carries its angle as an expression that can be recorded directly. With
        // other representations nothing is recorded.
        if (normal.GetRepresentation().GetKind() == SymVectorRepresentation::Polar)
            AddDirection(centre, point, normal.GetAngle());
    }
}

SymPoint FigureVariableManager::ProjectAnchorOntoLine(const SymLine& line)
{
    SymPoint anchor;
    // Falls back to the origin when there is no anchor or when the anchor has no symbolic part.
    if (const SymBasicGeomObj* part = hasAnchor_ ? AsSymBasicGeomObj(anchor_.Get()) : nullptr)
        anchor = part->GetSymPoint();
    else
        anchor = SymPoint(Int(0), Int(0));
    const SymScalar a = line.GetNormalX();
    const SymScalar b = line.GetNormalY();
    const SymScalar c = line.GetOffset();
    const SymScalar x0 = anchor.GetX();
    const SymScalar y0 = anchor.GetY();
    const SymScalar ab = SymMultiply(a, b);
    // The squared length of the normal divides both coordinates, so it is named once. For 3x + 4y
    // - 25 = 0 and the origin, q is 25 and the foot is (3, 4).
    const SymScalar q = IntermediatePhi(SymAdd(SymMultiply(a, a), SymMultiply(b, b)), 0);
    const SymScalar x = SymDivide(
        SymSubtract(SymSubtract(SymMultiply(SymMultiply(b, b), x0), SymMultiply(ab, y0)), SymMultiply(a, c)), q);
    const SymScalar y = SymDivide(
        SymSubtract(SymSubtract(SymMultiply(SymMultiply(a, a), y0), SymMultiply(ab, x0)), SymMultiply(b, c)), q);
    return SymPoint(x, y);
}

// Places the point at foot + t.along, where t is a new distance variable. The result lies on the
// line even if the numeric point is slightly off it, since the part across the line is dropped.
SymPoint FigureVariableManager::PlacePointOnLine(SolvingContext*, const SymLine& line, const s_vector& point)
{
    const SymPoint foot = ProjectAnchorOntoLine(line);
    const SymVector normal = line.GetNormal();
    // Along the line: the normal turned by a quarter turn, of length 1.
    SymVector along = normal.Perpendicular();
    // A normal known to have length 1 skips the division, which keeps the expression smaller.
    const bool unit = normal.GetRepresentation().GetKind() == SymVectorRepresentation::Unit ||
                      (normal.GetRepresentation().GetKind() == SymVectorRepresentation::Polar &&
                       normal.GetLength().IsOne());
    if (!unit)
        along = VectorDivideScalar(along, normal.GetLength());
    const s_vector numericAlong = along.ToNumericVector();
    const s_vector offset = s_vector::Difference(point, foot.ToNumericVector());
    // The dot product is a true signed distance only because along already has length 1. A point
    // 10 away from the foot gives 10 or -10, depending on the side.
    const SymScalar t = NewDistance(s_vector::Dot(offset, numericAlong));
    return SymPoint(SymVector::Sum(foot, ScalarTimesVector(t, along)));
}

namespace {

// Two segments with a common end p; a and b their other ends.
struct SegmentPair {
    gobject* p = nullptr;
    gobject* a = nullptr;
    gobject* b = nullptr;
};

bool ResolveSegments(gobject* s1, gobject* s2, SegmentPair& out)
{
    auto* first = s1 != nullptr && s1->GetTypeId() == GType::Segment ? dynamic_cast<gsegment*>(s1) : nullptr;
    auto* second = s2 != nullptr && s2->GetTypeId() == GType::Segment ? dynamic_cast<gsegment*>(s2) : nullptr;
    // If either argument is null or not a segment, p stays null and the method fails without
    // touching out.
    gpoint* p = first != nullptr && second != nullptr ? first->CommonEndpoint(*second) : nullptr;
    if (p == nullptr)
        return false;
    out.p = p;
    out.a = first->start.Get() == p ? first->end.Get() : first->start.Get();
    out.b = second->start.Get() == p ? second->end.Get() : second->start.Get();
    return true;
}

// The figure's orientation of the angle between the segments: a half turn
// added, the sense reversed, as the numeric angle of the two reads them.
SymScalar Oriented(gobject* s1, gobject* s2, SymScalar angle)
{
    // A temporary angle object, built only so that its quadrant flags can be read; its value of 0
    // is not used.
    const gangle orientation(s1, s2, SCReal(0.0));
    // The half turn has to come before the sign change: with both, 0.5 becomes -(0.5 + π) = -3.64,
    // not π - 0.5.
    if ((orientation.quadrant & gangle::same_sense) != 0)
        angle = SymAdd(angle, SymPi());
    if ((orientation.quadrant & gangle::orientation) == 0)
        angle = SymNegate(angle);
    return angle;
}

}  // namespace

// In the right triangle over s2 the sine of the angle at p is the distance of a from s2 divided by
// the length from p to a. Both distances must be known, otherwise angle is left unwritten.
bool FigureVariableManager::SegmentAngleFromHeight(gobject* s1, gobject* s2, SymScalar& angle) const
{
    SegmentPair sp;
    SymScalar side, height;
    if (!ResolveSegments(s1, s2, sp) || !GetKnownDistance(sp.p, sp.a, side) || !GetKnownDistance(sp.a, s2, height))
        return false;
    // The distance from a point to a line may carry a sign, but the sine of the unoriented angle
    // needs its size. The orientation is applied at the end.
    if (height.GetValue().value < 0.0)
        height = SymNegate(height);
    angle = SymASin(SymDivide(height, side));
    const s_vector pa = s_vector::Difference(sp.a->as_point(), sp.p->as_point());
    const s_vector pb = s_vector::Difference(sp.b->as_point(), sp.p->as_point());
    // The arcsine cannot tell 30 from 150 degrees: side 2 and height 1 give π/6 for both. A
    // negative dot product of the numeric sides shows the obtuse case, and the small tolerance
    // leaves right angles alone.
    if (s_vector::Dot(pa, pb).value < -1e-12)
        angle = SymSubtract(SymPi(), angle);
    angle = Oriented(s1, s2, angle);
    return true;
}

bool FigureVariableManager::SegmentAngle(gobject* s1, gobject* s2, SymScalar& angle) const
{
    if (SegmentAngleFromHeight(s1, s2, angle))
        return true;
    if (!SegmentAngleFromHeight(s2, s1, angle))
        return false;
    // The second attempt measures with the roles of the segments exchanged, so the sense of its
    // angle has to be reversed.
    angle = SymNegate(angle);
    return true;
}

bool FigureVariableManager::SegmentAngleFromSides(gobject* s1, gobject* s2, SymScalar& angle) const
{
    SegmentPair sp;
    SymScalar pa, pb, ab;
    if (!ResolveSegments(s1, s2, sp) || !GetKnownDistance(sp.p, sp.a, pa) || !GetKnownDistance(sp.p, sp.b, pb) ||
        !GetKnownDistance(sp.a, sp.b, ab))
        return false;
    // The law of cosines: sides 3 and 4 with 5 opposite give (9 + 16 - 25) / 24 = 0 and so a right
    // angle. The arccosine covers 0 to π, so no obtuse case has to be handled here.
    const SymScalar cosine =
        SymDivide(SymSubtract(SymAdd(SymMultiply(pa, pa), SymMultiply(pb, pb)), SymMultiply(ab, ab)),
                  SymMultiply(Int(2), SymMultiply(pa, pb)));
    angle = Oriented(s1, s2, SymACos(cosine));
    return true;
}
