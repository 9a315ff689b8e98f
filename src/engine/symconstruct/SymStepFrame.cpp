// The frame shared by the exact line and point steps.
#include "engine/symconstruct/SymStepFrame.h"

#include "engine/graph/Edges.h"
#include "engine/graph/SymBasicGeomObj.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymbolicContext.h"

// Gives the exact steps their common reads and writes. A step runs its numeric half, asks IsPlaced
// about the output, reads its inputs through SymPointOf or SymLineOf and hands the result to one
// of the store functions. These write the symbolic part before raising symbolic_done, the flag by
// which other code can tell that an exact value is there.
SymbolicContext* SymbolicContextOf(const SymConstruction& step)
{
    return dynamic_cast<SymbolicContext*>(step.GetContext());
}

bool IsPlaced(const gobject* object)
{
    return object != nullptr && object->Has(PlanFlag::known) && object->IsDefined();
}

bool IsCircleOrPoint(const gobject* object)
{
    const int kind = object != nullptr ? object->GetShapeKind() : 0;
    return kind == GType::Circle || kind == GType::Point;
}

bool IsLineOrSegmentShape(const gobject* object)
{
    const int kind = object != nullptr ? object->GetShapeKind() : 0;
    return kind == GType::Line || kind == GType::Segment;
}

// Does not look at symbolic_done, and an object without the part yields a default-constructed
// point, so the caller has to know beforehand that the input is solved.
SymPoint SymPointOf(const gobject* object)
{
    const SymBasicGeomObj* part = AsSymBasicGeomObj(object);
    return part != nullptr ? part->GetSymPoint() : SymPoint();
}

SymLine SymLineOf(const gobject* object)
{
    const SymBasicGeomObj* part = AsSymBasicGeomObj(object);
    return part != nullptr ? part->GetSymLine() : SymLine();
}

void StoreSolvedLine(gobject* output, const SymLine& line)
{
    if (SymBasicGeomObj* part = AsSymBasicGeomObj(output)) {
        part->SetFromLine(line);
        output->SetFlag(PlanFlag::symbolic_done, true);
    }
}

void StoreSolvedPoint(gobject* output, const SymVector& point)
{
    if (SymBasicGeomObj* part = AsSymBasicGeomObj(output)) {
        part->SetFromPoint(point);
        output->SetFlag(PlanFlag::symbolic_done, true);
    }
}

void StoreSolvedCentre(FigureVariableManager& manager, gobject* output, const SymVector& centre)
{
    SymBasicGeomObj* part = AsSymBasicGeomObj(output);
    if (part == nullptr)
        return;
    // A point has no size.
    if (output->GetTypeId() == GType::Point || output->HasShape(ShapeFlag::fixed_radius)) {
        // No radius variable is made on this path; a circle with fixed_radius has just its centre
        // set.
        part->SetCenter(centre);
    } else {
        const SymScalar r = manager.NewRadius(output->GetRadius());
        part->SetFromCircle(SymCircle::ConstructCenterRadius(centre, r));
        // Reported after the circle is stored but before this call raises symbolic_done, so a
        // listener must not count on the flag.
        if (manager.GetNotifier().IsInteresting(r))
            manager.GetNotifier().Radius(output, r);
    }
    output->SetFlag(PlanFlag::symbolic_done, true);
}

// The half turn goes in before the sign: an edge value of pi/3 with same_sense set gives 4pi/3,
// and -4pi/3 when negate is true. An edge that is not a gangle skips the half turn but is still
// negated on request.
SymScalar TurnOfAngleEdge(const FigureVariableManager& manager, const SCGObject& angleEdge, bool negate)
{
    SymScalar a = manager.GetEdgeValue(angleEdge.Get());
    const auto* angle = dynamic_cast<const gangle*>(angleEdge.Get());
    if (angle != nullptr && (angle->quadrant & gangle::same_sense) != 0)
        a = SymAdd(a, SymPi());
    return negate ? SymNegate(a) : a;
}
