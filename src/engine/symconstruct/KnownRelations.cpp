// The symbolic relations a pass learns, and the lookups that read them.
#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/AnimationEdge.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/Edges.h"
#include "engine/graph/Vertices.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symgeom/SymDistances.h"

#include <algorithm>
#include <cmath>

namespace {
// Used only to choose a branch in AddDirection; the shift itself is made with the exact SymPi.
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// Records a relation that is already built. An object that is not an edge is dropped without a
// trace: even added_ keeps its value.
void FigureVariableManager::AddKnownRelation(gobject* relation)
{
    edge* e = AsEdge(relation);
    if (e == nullptr)
        return;
    added_ = true;
    known_.Append(e);
    // directionEnds_ lists the ends of the recorded directions and angles for MayReadDirectionAt.
    // Code that appends such a relation must add both ends too, or that test could answer false
    // for an object that has one. Repeated entries do no harm, since the list is only searched.
    if (const int kind = e->GetKindCode(); kind == GKind::DirectionBetweenPoints || kind == GKind::Angle)
        directionEnds_.insert(directionEnds_.end(), {e->end1, e->end2});
}

// No check is made for coordinates recorded earlier. Lookups take the first match, so a second
// record for the same point does not replace the first.
void FigureVariableManager::AddPendingCoordinates(gobject* point, const SymVector& coordinates)
{
    added_ = true;
    known_.Append(new SymCoordinates(point, coordinates));
}

void FigureVariableManager::AddPendingDistance(gobject* a, gobject* b, const SymScalar& value)
{
    added_ = true;
    known_.Append(new SymDistance(a, b, value, value.GetValue(), true));
}

// One point among the ends is enough for a direction between points: a point and a line give
// SymDirectionBetweenPoints, two lines give SymAngle. The angle is stored as given; AddDirection
// is the entry that first turns it to point from a to b.
void FigureVariableManager::AddPendingDirection(gobject* a, gobject* b, const SymScalar& angle)
{
    added_ = true;
    if (a->GetTypeId() == GType::Point || b->GetTypeId() == GType::Point)
        known_.Append(new SymDirectionBetweenPoints(a, b, angle));
    else
        known_.Append(new SymAngle(a, b, FlaggedSymScalar(angle, 0)));
    directionEnds_.insert(directionEnds_.end(), {a, b});
}

gobject* FigureVariableManager::FindKnownOfKind(const gobject* a, const gobject* b, int kind) const
{
    // Only the pair's own relations, in list order: the first one wins.
    for (edge* e : known_.Between(a, b))
        if (e->GetKindCode() == kind)
            return e;
    return nullptr;
}

// Matches by ends and kind, not by identity, so the answer may be another object that states the
// same relation, or the relation itself if it is already listed.
gobject* FigureVariableManager::FindKnownRelation(const gobject& relation) const
{
    const edge* e = AsEdge(&relation);
    return e != nullptr ? FindKnownOfKind(e->end1, e->end2, e->GetKindCode()) : nullptr;
}

namespace {

// A live graph edge of the kind joining a and b in either order (b null for
// an edge with one end). The engine refuses duplicate edges, so there is at
// most one, and a's own edges hold it: reading them keeps a lookup from
// walking the whole figure.
gobject* GraphEdgeOfKind(const constraint_engine* engine, const gobject* a, const gobject* b, int kind)
{
    const std::vector<SCGObject>* edges = a != nullptr ? a->IncidentEdges() : nullptr;
    // An object without an edge list, or a null a, leaves only the search through the engine;
    // without an engine there is no answer.
    if (edges == nullptr)
        return engine != nullptr ? engine->FindEdgeOfKind(a, b, kind) : nullptr;
    for (const SCGObject& o : *edges) {
        if (!o->IsActive() || !o->IsEdge() || o->GetKindCode() != kind)
            continue;
        const edge* e = static_cast<const edge*>(o.Get());
        // For a relation with one end the caller passes a null b, which then has to match the null
        // end of the edge.
        if ((e->end1 == a && e->end2 == b) || (e->end1 == b && e->end2 == a))
            return o.Get();
    }
    return nullptr;
}

}  // namespace

namespace {
// A distance link of a congruence vertex: a placeholder of value 0 in the
// graph. The one that carries the copied length is recorded as a known
// distance by the endpoint step.
bool IsCongruenceLink(const gobject* found)
{
    const edge* e = found->GetTypeId() == GType::Distance ? AsEdge(found) : nullptr;
    auto vertex = [](const gobject* o) {
        return o != nullptr && (o->GetTypeId() == GType::Congruence3 || o->GetTypeId() == GType::Congruence4);
    };
    return e != nullptr && (vertex(e->end1) || vertex(e->end2));
}
}  // namespace

gobject* FigureVariableManager::FindDistanceEdge(gobject* a, gobject* b) const
{
    // A congruence link must not end the search: its placeholder 0 would be taken for the length.
    // It is passed over, and the copied length is looked up among the recorded distances instead.
    if (gobject* found = GraphEdgeOfKind(engine_, a, b, GKind::DistanceFamily); found && !IsCongruenceLink(found))
        return found;
    return FindKnownOfKind(a, b, GKind::DistanceFamily);
}

gobject* FigureVariableManager::FindCoordinatesEdge(gobject* point) const
{
    if (gobject* found = GraphEdgeOfKind(engine_, point, nullptr, GKind::Coordinates))
        return found;
    return FindKnownOfKind(point, nullptr, GKind::Coordinates);
}

gobject* FigureVariableManager::FindDirectionEdge(gobject* a, gobject* b) const
{
    // Circles count as points here, though AddPendingDirection makes an
    // angle between two circles.
    auto roundish = [](const gobject* o) {
        const int kind = o->GetShapeKind();
        return kind == GType::Circle || kind == GType::Point;
    };
    // One round object is enough to look for a direction between points; an angle is looked for
    // only when neither object is a point or a circle.
    const int kind = roundish(a) || roundish(b) ? GKind::DirectionBetweenPoints : GKind::Angle;
    if (gobject* found = GraphEdgeOfKind(engine_, a, b, kind))
        return found;
    return FindKnownOfKind(a, b, kind);
}

// A cheap test ahead of a direction lookup. True means only that a direction may be found at the
// object; false means that it has no such edge and is no end of a recorded one.
bool FigureVariableManager::MayReadDirectionAt(gobject* o) const
{
    if (o->GetTypeId() == GType::Point && FindCoordinatesEdge(o) != nullptr)
        return true;
    // An edge lies in the lists of both its ends.
    const std::vector<SCGObject>* edges = o->IncidentEdges();
    // Without an edge list nothing can be ruled out, so the answer has to be true.
    if (edges == nullptr)
        return true;
    // Inactive edges count as well, which can only make the answer true more often, never wrongly
    // false.
    for (const SCGObject& e : *edges)
        if (const int kind = e->GetKindCode(); kind == GKind::DirectionBetweenPoints || kind == GKind::Angle)
            return true;
    return std::find(directionEnds_.begin(), directionEnds_.end(), o) != directionEnds_.end();
}

bool FigureVariableManager::GetCoordinates(gobject* point, SymVector& coordinates) const
{
    // An edge of this kind that is not a SymCoordinates has no exact value to give and counts as
    // not found; coordinates then keeps its old content.
    const auto* found = dynamic_cast<const SymCoordinates*>(FindCoordinatesEdge(point));
    if (found == nullptr)
        return false;
    coordinates = found->value;
    return true;
}

// An angle fits a line both ways, so the one that points from a to b is chosen by the drawn
// positions. Both objects must be points. With a at (0, 0), b at (-2, 0) and angle 0, the dot
// product is -2, so pi is added and pi is recorded.
void FigureVariableManager::AddDirection(gobject* a, gobject* b, SymScalar angle)
{
    const s_vector d = s_vector::Difference(b->as_point(), a->as_point());
    const double t = angle.GetValue().value;
    if (d.x.value * std::cos(t) + d.y.value * std::sin(t) < 0.0)
        angle = t > kPi ? SymSubtract(angle, SymPi()) : SymAdd(angle, SymPi());
    AddPendingDirection(a, b, angle);
}

// Zero is also the answer for an object with no symbolic part or of a type not listed, so a zero
// alone does not prove that the object touches the line.
SymScalar FigureVariableManager::DistanceToLine(gobject* object, const SymLine& line) const
{
    const SymBasicGeomObj* part = AsSymBasicGeomObj(object);
    if (part == nullptr)
        return SymScalar::ConstructInt(0);
    switch (object->GetTypeId()) {
    case GType::Circle:
        return SymLineCircleDistance(line, part->GetSymCircle());
    case GType::Point:
    case GType::Congruence3:
    case GType::Congruence4:
        // The sign is kept; a caller that wants a length has to take the absolute value itself.
        return SymLineSignedDistance(part->GetSymPoint(), line);
    case GType::Line:
    case GType::Segment:
        return SymParallelLinesDistance(part->GetSymLine(), line);
    default:
        return SymScalar::ConstructInt(0);
    }
}

SymScalar FigureVariableManager::DistanceToPoint(gobject* object, const SymVector& point) const
{
    const SymBasicGeomObj* part = AsSymBasicGeomObj(object);
    if (part == nullptr)
        return SymScalar::ConstructInt(0);
    switch (object->GetTypeId()) {
    case GType::Circle:
        return SymCirclePointDistance(part->GetSymCircle(), point);
    case GType::Point:
    case GType::Congruence3:
    case GType::Congruence4:
        return SymDistanceBetweenPoints(part->GetSymPoint(), point);
    case GType::Line:
    case GType::Segment:
        return SymLineSignedDistance(point, part->GetSymLine());
    default:
        return SymScalar::ConstructInt(0);
    }
}

SymScalar FigureVariableManager::DistanceToCircle(gobject* object, const SymCircle& circle) const
{
    const SymBasicGeomObj* part = AsSymBasicGeomObj(object);
    if (part == nullptr)
        return SymScalar::ConstructInt(0);
    switch (object->GetTypeId()) {
    case GType::Circle:
        return SymCircleCircleDistance(part->GetSymCircle(), circle);
    case GType::Point:
    case GType::Congruence3:
    case GType::Congruence4:
        return SymCirclePointDistance(circle, part->GetSymPoint());
    case GType::Line:
    case GType::Segment:
        return SymLineCircleDistance(part->GetSymLine(), circle);
    default:
        return SymScalar::ConstructInt(0);
    }
}

// Picks the formula in two stages: the type of a selects the helper, which then switches on the
// type of b. A circle and a line reach SymLineCircleDistance with the same arguments whichever
// comes first.
SymScalar FigureVariableManager::DistanceBetweenObjects(gobject* a, gobject* b) const
{
    const SymBasicGeomObj* part = AsSymBasicGeomObj(a);
    if (part == nullptr)
        return SymScalar::ConstructInt(0);
    switch (a->GetTypeId()) {
    case GType::Circle:
        return DistanceToCircle(b, part->GetSymCircle());
    case GType::Point:
    case GType::Congruence3:
    case GType::Congruence4:
        return DistanceToPoint(b, part->GetSymPoint());
    case GType::Line:
    case GType::Segment:
        return DistanceToLine(b, part->GetSymLine());
    default:
        return SymScalar::ConstructInt(0);
    }
}

namespace {

// A circle's centre point object; any other object itself.
gobject* CentreObject(gobject* o)
{
    // A circle without a centre object stands for itself, so the result is not null as long as o
    // is not.
    if (o->GetTypeId() == GType::Circle)
        if (auto* c = dynamic_cast<gcircle*>(o))
            if (c->centre.Get() != nullptr)
                return c->centre.Get();
    return o;
}

}  // namespace

// Tries the recorded distances first, then computes one. found is true only for a distance that
// was already known; a computed value is returned with found false, even when it has just been
// recorded.
SymScalar FigureVariableManager::GetDistanceBetween(gobject* a, gobject* b, bool& found)
{
    found = false;
    SymScalar d = SymScalar::ConstructInt(0);
    if (GetKnownDistance(a, b, d)) {
        found = true;
        return d;
    }
    gobject* ca = CentreObject(a);
    gobject* cb = CentreObject(b);
    // The centres' distance, when a step before recorded it for them.
    if ((ca != a || cb != b) && FindKnownOfKind(ca, cb, GKind::DistanceFamily) != nullptr &&
        GetKnownDistance(ca, cb, d)) {
        found = true;
        return d;
    }
    // The flags are tested on the centre objects, since those are what gets measured. For two
    // circles with centre objects this gives the distance of the centres, not of the curves.
    if (ca->Has(PlanFlag::symbolic_done) && cb->Has(PlanFlag::symbolic_done)) {
        d = IntermediateDistance(DistanceBetweenObjects(ca, cb), 1);
        // Recorded under the centres, not under a and b, so that another circle about the same
        // centre can use it through the lookup above.
        AddPendingDistance(ca, cb, d);
        return d;
    }
    // Last resort when an end is not solved yet: the value comes from the symbolic points of a and
    // b themselves and is not recorded. If either has no symbolic part, the result is 0 with found
    // false.
    const SymBasicGeomObj* pa = AsSymBasicGeomObj(a);
    const SymBasicGeomObj* pb = AsSymBasicGeomObj(b);
    if (pa != nullptr && pb != nullptr)
        d = IntermediateDistance(SymDistanceBetweenPoints(pa->GetSymPoint(), pb->GetSymPoint()), 1);
    return d;
}

// The object is what a and b determine: the common point of two curves or, as FindLineThrough
// reads it, the line through two points.
void FigureVariableManager::AddPendingIntersection(gobject* a, gobject* b, gobject* object)
{
    added_ = true;
    known_.AppendIntersection(new gintersection(a, b, object));
}

gobject* FigureVariableManager::FindPendingIntersection(const gobject* a, const gobject* b) const
{
    for (const SCGObject& o : known_.Intersections())
        if (gobject* found = static_cast<const gintersection*>(o.Get())->GetPointOf(a, b))
            return found;
    return nullptr;
}

// Both ends are compared without stopping at the first match, so a relation that names the old
// object twice is changed in both places.
void FigureVariableManager::ReplaceInPendingIntersections(gobject* old, gobject* replacement)
{
    for (const SCGObject& o : known_.Intersections()) {
        auto* relation = static_cast<gintersection*>(o.Get());
        // Only the two ends; the object standing for them stays.
        for (int i = 0; i < 2; ++i)
            if (relation->parts[i].Get() == old)
                relation->parts[i] = SCGObject(replacement);
    }
}

std::optional<SymLine> FigureVariableManager::FindLineThrough(const gobject* a, const gobject* b) const
{
    const SymBasicGeomObj* part = AsSymBasicGeomObj(FindPendingIntersection(a, b));
    if (part == nullptr)
        return std::nullopt;
    return part->GetSymLine();
}

gobject* FigureVariableManager::FindAnimationEdge(gobject* point, gobject* curve) const
{
    if (gobject* found = GraphEdgeOfKind(engine_, point, curve, GKind::Animation))
        return found;
    return FindKnownOfKind(point, curve, GKind::Animation);
}

gobject* FigureVariableManager::FindDirectionConstraint(gobject* object) const
{
    if (gobject* found = GraphEdgeOfKind(engine_, object, nullptr, GKind::Direction))
        return found;
    return FindKnownOfKind(object, nullptr, GKind::Direction);
}

// This and GetKnownSlope read the same constraint, and its mode decides which of them succeeds, so
// a caller that accepts either form has to ask both. On failure angle is left untouched.
bool FigureVariableManager::GetKnownDirectionAngle(gobject* object, SymScalar& angle) const
{
    const auto* e = dynamic_cast<const gdirection*>(FindDirectionConstraint(object));
    if (e == nullptr || e->IsSlopeMode())
        return false;
    angle = GetEdgeValue(e);
    return true;
}

bool FigureVariableManager::GetKnownSlope(gobject* object, SymScalar& slope) const
{
    const auto* e = dynamic_cast<const gdirection*>(FindDirectionConstraint(object));
    if (e == nullptr || !e->IsSlopeMode())
        return false;
    slope = GetEdgeValue(e);
    return true;
}

// Reads only the edges of the graph, unlike FindAnimationEdge, which also falls back to the
// recorded relations. An animation edge without a symbolic parameter counts as not found.
bool FigureVariableManager::GetCurveParameter(gobject* point, gobject* curve, SymScalar& parameter) const
{
    const auto* e = dynamic_cast<const SymAnimation*>(GraphEdgeOfKind(engine_, point, curve, GKind::Animation));
    if (e == nullptr)
        return false;
    parameter = e->GetParameter();
    return true;
}
