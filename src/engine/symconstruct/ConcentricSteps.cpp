// The exact values of the steps that place a circle about the centre of
// another object, a point at given coordinates and a circle from its
// equation. Each runs its numeric twin first and leaves an output the twin
// did not place unsolved; the concentric step with a distance takes the
// radius by the same cases as the twin, so the exact circle is the drawn one.
#include "engine/graph/EdgeSides.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/Vertices.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symgeom/SymDistances.h"

namespace {

bool IsEdgeOfType(const gobject* e, int typeId) { return e != nullptr && e->GetTypeId() == typeId; }

// The value the edge prescribes for the output's size, given the object at
// its far end: a distance from a circle whose radius the edge ties counts
// from that circle's rim (inside for side codes from 0 up, outside below);
// a line or point keeps the edge's own value; other objects give 0.
SymScalar ConcentricConditionValue(const FigureVariableManager& manager, const gobject* e, const gobject* given,
                                   int side)
{
    const SymScalar d = manager.GetEdgeValue(e);
    if (IsLineOrSegmentShape(given))
        return d;
    if (!IsCircleOrPoint(given))
        return SymScalar::ConstructInt(0);
    if (!EdgeSetsSize(*static_cast<const edge*>(e), *given))
        return d;
    const SymScalar rim = AsSymBasicGeomObj(given)->GetSymRadius();
    return side >= 0 ? SymSubtract(rim, d) : SymAdd(rim, d);
}

// k (h - x) for a radius sense k of 1, -1 or 0.
SymScalar Sensed(int k, const SymScalar& h, const SymScalar& x)
{
    if (k == 0)
        return SymScalar::ConstructInt(0);
    return k > 0 ? SymSubtract(h, x) : SymSubtract(x, h);
}

bool NumericallyGreater(const SymScalar& a, const SymScalar& b)
{
    return SCRealGreater(a.GetValue(), b.GetValue());
}

}  // namespace

void SymConstructCConcentric::Compute()
{
    construct_c_concentric::Compute();
    gobject* output = target.Get();
    SymBasicGeomObj* part = AsSymBasicGeomObj(output);
    FigureVariableManager* manager = FigureManagerOf(*this);
    if (!IsPlaced(output) || part == nullptr || manager == nullptr || AsSymBasicGeomObj(partner.Get()) == nullptr)
        return;
    StoreSolvedCentre(*manager, output, SymPointOf(partner.Get()));
}

void SymConstructCConcentricD::Compute()
{
    construct_c_concentric_d::Compute();
    gobject* output = target.Get();
    gobject* e = second_edge.Get();
    gobject* k = partner.Get();
    gobject* b = second_neighbour.Get();
    SymBasicGeomObj* part = AsSymBasicGeomObj(output);
    FigureVariableManager* manager = FigureManagerOf(*this);
    if (!IsPlaced(output) || part == nullptr || manager == nullptr || e == nullptr ||
        AsSymBasicGeomObj(b) == nullptr)
        return;
    if (!IsCircleOrPoint(k) || AsSymBasicGeomObj(k) == nullptr) {
        Unmark();
        return;
    }
    const SymScalar x = ConcentricConditionValue(*manager, e, b, side);
    const int sense = TangencyKind(*static_cast<const edge*>(e), *output, side, nullptr);
    const SymPoint centre = SymPointOf(k);
    const bool onOrTouching = IsEdgeOfType(e, GType::Incidence) || IsEdgeOfType(e, GType::Tangency);
    SymScalar radius;
    if (IsLineOrSegmentShape(b)) {
        SymScalar h;
        if (!manager->GetKnownDistance(k, b, h))
            h = SymLineSignedDistance(centre, SymLineOf(b));
        if (SCRealLess(h.GetValue(), SCReal(0.0)))
            h = SymNegate(h);
        radius = onOrTouching ? h : Sensed(sense, h, x);
    } else if (IsCircleOrPoint(b)) {
        bool found = false;
        const SymScalar h = manager->GetDistanceBetween(k, b, found);
        if (IsEdgeOfType(e, GType::Incidence)) {
            // The direction from the centre to the point on the circle.
            manager->AddDirection(k, b, SymVector::Difference(SymPointOf(b), centre).GetAngle());
            radius = h;
        } else {
            const SymScalar rim = AsSymBasicGeomObj(b)->GetSymRadius();
            radius = NumericallyGreater(rim, h) && NumericallyGreater(rim, x) ? SymAdd(h, x) : Sensed(sense, h, x);
            // As the numeric step: touching from inside where this circle
            // cannot lie within the other, it holds the other.
            if (sense < 0 && IsEdgeOfType(e, GType::Tangency) && !SCRealGreater(radius.GetValue(), SCReal(0.0)))
                radius = SymAdd(h, x);
        }
    } else {
        Unmark();
        return;
    }
    part->SetFromCircle(SymCircle::ConstructCenterRadius(centre, radius));
    output->SetFlag(PlanFlag::symbolic_done, true);
}

void SymConstructCCoordinates::Compute()
{
    construct_c_coordinates::Compute();
    gobject* output = GetTarget().Get();
    if (!IsPlaced(output))
        return;
    SymVector at;
    if (const auto* coordinates = dynamic_cast<const SymCoordinates*>(coordinates_edge.Get())) {
        at = coordinates->value;
    } else {
        // Numeric coordinates still prescribe their numbers.
        const s_vector v = coordinates_edge->as_vector();
        at = SymVector(SymScalar::ConstructReal(v.x), SymScalar::ConstructReal(v.y));
    }
    if (SymBasicGeomObj* part = AsSymBasicGeomObj(output)) {
        part->SetCenter(SymPoint(at));
        output->SetFlag(PlanFlag::symbolic_done, true);
    }
}

void SymConstructCEquation::Compute()
{
    // The equation fixes the circle whether or not the twin counts it placed.
    construct_c_equation::Compute();
    gobject* output = GetTarget().Get();
    SymCircle circle;
    if (const auto* equation = dynamic_cast<const SymCircleEquation*>(equation_edge.Get())) {
        circle = equation->symcircle;
    } else {
        const s_circle c = equation_edge->as_circle();
        circle = SymCircle::ConstructCenterRadius(
            SymPoint(SymScalar::ConstructReal(c.center.x), SymScalar::ConstructReal(c.center.y)),
            SymScalar::ConstructReal(c.radius));
    }
    if (SymBasicGeomObj* part = AsSymBasicGeomObj(output)) {
        part->SetFromCircle(circle);
        output->SetFlag(PlanFlag::symbolic_done, true);
    }
}
