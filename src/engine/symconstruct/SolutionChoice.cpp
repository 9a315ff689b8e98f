// Turning a relation into one symbolic value where several would fit: the
// value and direction of an edge, the side of a normal angle, the sum or
// difference of radii and the sign of a distance, each read off the
// numeric figure as it is drawn.
#include <cmath>

#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"
#include "engine/symconstruct/CachedCrossCast.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symgeom/SymBaseVector.h"
#include "engine/symgeom/SymDistances.h"

namespace {

// Slack for the product tested in GetKnownDistance: a product of -1e-13 counts as zero and leaves
// the sign of the distance alone.
constexpr double kSign = 1e-12;

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
SymScalar HalfPi() { return SymDivide(SymPi(), Int(2)); }
SymScalar ThreeHalvesPi() { return SymDivide(SymMultiply(Int(3), SymPi()), Int(2)); }

// The numeric kind a circle answers (a point is not a circle here).
bool IsNumericCircle(const gobject* o) { return o != nullptr && o->GetShapeKind() == GType::Circle; }

// The exact radius of a circle object, or its number when it has no part.
SymScalar RadiusOf(const gobject* circle)
{
    if (const SymBasicGeomObj* part = AsSymBasicGeomObj(circle))
        return part->GetSymRadius();
    return SymScalar::ConstructReal(circle->GetRadius());
}

// The centre point of a circle object, or null.
gobject* CentreOf(gobject* circle)
{
    auto* c = dynamic_cast<gcircle*>(circle);
    return c != nullptr ? c->centre.Get() : nullptr;
}

bool IsLineOrSegment(int type) { return type == GType::Line || type == GType::Segment; }

}  // namespace

// Types outside the listed ones, incidence and tangency among them, answer exact zero.
// DistanceFromEdge builds on this: it adds radii to that zero to get the distance between centres.
SymScalar FigureVariableManager::GetEdgeValue(const gobject* e) const
{
    switch (e != nullptr ? e->GetTypeId() : 0) {
    case GType::Distance:
    case GType::Angle:
    case GType::Direction:
    case GType::DirectionBetweenPoints:
        if (const auto* symbolic = CachedCrossCast<const SymEdge>(e))
            return symbolic->GetSymbolicValue();
        // A numeric constraint still prescribes its number.
        return SymScalar::ConstructReal(static_cast<const edge*>(e)->GetConstraintValue());
    default:
        return Int(0);
    }
}

// The result is not always of unit length: a direction in slope mode with slope 2 gives (1, 2),
// while one given by its angle gives a unit vector. Edges of other types give a default SymVector.
SymVector FigureVariableManager::GetEdgeDirection(const gobject* e) const
{
    switch (e != nullptr ? e->GetTypeId() : 0) {
    case GType::Direction: {
        if (const auto* direction = dynamic_cast<const SymDirection*>(e)) {
            if (direction->slope_mode)
                return SymVector(Int(1), direction->slope);
            SymScalar angle = direction->angle.Angle();
            if (direction->reversed)
                angle = SymAdd(angle, SymPi());
            return SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(Int(1), angle));
        }
        // A direction without a symbolic form still has a drawn vector, whose components are taken
        // over as real numbers.
        const s_vector v = e->as_vector();
        return SymVector(SymScalar::ConstructReal(v.x), SymScalar::ConstructReal(v.y));
    }
    case GType::VectorDifference:
        if (const auto* difference = dynamic_cast<const SymVectorDifference*>(e))
            return difference->value;
        return SymVector();
    default:
        return SymVector();
    }
}

// Of the two normals to angle, a quarter turn ahead or behind, picks the one whose dot product
// with the drawn vector between from and to is positive. The choice is made on numbers, but the
// result stays an exact expression in angle.
SymScalar FigureVariableManager::FixQuadrant(const gobject* from, const gobject* to, const SymScalar& angle) const
{
    const double a = angle.GetValue().value;
    const double m = a + SCReal::HalfPi;
    const s_vector d = s_vector::Difference(to->as_point(), from->as_point());
    // With a = 0 and a drawn vector (0, 5), m is pi/2 and the product is 5, so the result is angle
    // + pi/2. With a = 7pi/4, m would be 9pi/4, past a full turn, so 3pi/2 is subtracted instead
    // and gives pi/4.
    if (d.x.value * std::cos(m) + d.y.value * std::sin(m) > 0.0)
        return m <= SCReal::TwoPi ? SymAdd(angle, HalfPi()) : SymSubtract(angle, ThreeHalvesPi());
    const double mBelow = a - SCReal::HalfPi;
    // A zero product also ends here. For a = pi/4 the normal behind would be -pi/4, so 3pi/2 is
    // added to give 7pi/4. An angle between 0 and 2pi thus yields a normal in the same range.
    return mBelow >= 0.0 ? SymSubtract(angle, HalfPi()) : SymAdd(angle, ThreeHalvesPi());
}

// Converts the value an edge prescribes into a distance measured from circle centres, by adding or
// subtracting radii as the figure is drawn.
SymScalar FigureVariableManager::DistanceFromEdge(const gobject* e) const
{
    const SymScalar v = GetEdgeValue(e);
    const edge* asEdge = AsEdge(e);
    if (asEdge == nullptr)
        return v;
    const gobject* q = asEdge->end1;
    const gobject* r = asEdge->end2;
    switch (e->GetTypeId()) {
    case GType::Incidence:
        // The edge's value is zero for an incidence, so a point on a circle of radius 3 lies at
        // distance 3 from its centre.
        return IsNumericCircle(r) ? SymAdd(v, RadiusOf(r)) : v;
    case GType::Tangency: {
        const bool qCircle = IsNumericCircle(q);
        const bool rCircle = IsNumericCircle(r);
        if (qCircle && rCircle) {
            const s_circle cq = q->as_circle();
            const s_circle cr = r->as_circle();
            const SCReal between = PointDistance(cq.center, cr.center);
            const SymScalar radiusQ = RadiusOf(q);
            const SymScalar radiusR = RadiusOf(r);
            // The drawn centres tell outer from inner tangency. Radii 3 and 2 with centres 5 apart
            // touch from outside, giving v + 3 + 2. Radii 5 and 2 with centres 3 apart touch from
            // inside, since 3 is less than 5, giving 5 - 2 = 3.
            if (!SCRealLess(between, cq.radius) && !SCRealLess(between, cr.radius))
                return SymAdd(SymAdd(v, radiusQ), radiusR);
            return SCRealGreater(radiusQ.GetValue(), radiusR.GetValue()) ? SymSubtract(radiusQ, radiusR)
                                                                         : SymSubtract(radiusR, radiusQ);
        }
        if (qCircle || rCircle) {
            const gobject* circle = qCircle ? q : r;
            const gobject* other = qCircle ? r : q;
            const SymScalar radius = RadiusOf(circle);
            // The distance to a line carries a sign. With v = 0 and radius 2 it is 2 when the
            // drawn centre is on the line's positive side, otherwise -2.
            return SCRealGreater(LineEquationValue(circle->as_circle().center, other->as_line()), SCReal(0.0))
                       ? SymAdd(v, radius)
                       : SymSubtract(v, radius);
        }
        return v;
    }
    default:
        return v;
    }
}

bool FigureVariableManager::GetKnownDistance(gobject* a, gobject* b, SymScalar& distance) const
{
    // An edge joining the two objects directly wins over one at the circle's centre. When neither
    // exists the function returns false and leaves distance as it was.
    if (const gobject* found = FindDistanceEdge(a, b)) {
        distance = DistanceFromEdge(found);
        const int typeA = a->GetTypeId();
        if ((typeA == GType::Circle || typeA == GType::Point) && IsLineOrSegment(b->GetTypeId())) {
            const SCReal side = LineEquationValue(a->as_point(), b->as_line());
            // Makes the sign agree with the drawn side: a distance of 4 with the point at -4 gives
            // the product -16 and becomes -4. A tangency already signed -2 on the negative side
            // gives a positive product and stays.
            if (distance.GetValue().value * side.value < -kSign)
                distance = SymNegate(distance);
        }
        return true;
    }
    if (a->GetTypeId() == GType::Circle)
        if (gobject* centre = CentreOf(a))
            if (const gobject* found = FindDistanceEdge(centre, b)) {
                // This distance keeps the sign its edge gives; a caller that needs it to follow
                // the drawn side must align it, as GetDistanceFromLine does.
                distance = DistanceFromEdge(found);
                return true;
            }
    return false;
}

// found reports whether the distance came from an existing relation. It stays false for a distance
// computed from coordinates, and also for the zero handed back when either object has no symbolic
// part.
SymScalar FigureVariableManager::GetDistanceFromLine(SymScalar& distance, gobject* object, gobject* line,
                                                     bool& found)
{
    found = false;
    distance = Int(0);
    // Stays equal to object unless a circle has a centre object of its own, so centre != object
    // below also means that such a centre exists.
    gobject* centre = object;
    if (object->GetTypeId() == GType::Circle)
        if (gobject* c = CentreOf(object))
            centre = c;
    if (line->GetTypeId() != GType::Congruence3 && GetKnownDistance(object, line, distance)) {
        found = true;
        const SCReal side = LineEquationValue(object->as_point(), line->as_line());
        // Aligned once more, without slack, because a distance found through the circle's centre
        // arrives with its sign unchecked.
        if (distance.GetValue().value * side.value < 0.0)
            distance = SymNegate(distance);
        return distance;
    }
    // A centre point placed from its circle, later in the plan, still holds
    // an old value (at first its drawn numbers): the solved circle holds the
    // centre.
    const bool centreLater =
        centre != object && !centre->Has(PlanFlag::symbolic_done) && object->Has(PlanFlag::symbolic_done);
    const SymBasicGeomObj* pointPart = AsSymBasicGeomObj(centreLater ? object : centre);
    const SymBasicGeomObj* linePart = AsSymBasicGeomObj(line);
    if (pointPart == nullptr || linePart == nullptr)
        return distance;
    const SymLine symLine = linePart->GetSymLine();
    // Here the distance is only named. It is not recorded as pending, since at least one side is
    // unsolved or the point was read from the circle instead of its centre.
    if (centreLater || !centre->Has(PlanFlag::symbolic_done) || !line->Has(PlanFlag::symbolic_done)) {
        distance = IntermediateDistance(SymLineSignedDistance(pointPart->GetSymPoint(), symLine), 1);
        return distance;
    }
    distance = IntermediateDistance(DistanceToLine(centre, symLine), 1);
    // Reached only when both the centre and the line are solved, so a pending distance is added
    // just for a pair with exact values.
    AddPendingDistance(centre, line, distance);
    return distance;
}
