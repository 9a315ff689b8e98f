// Free points, circles and lines get fresh parameters.
#include "engine/symconstruct/FreeObjectSteps.h"

#include "engine/graph/SymBasicGeomObj.h"
#include "engine/symconstruct/ConstructionHelpers.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymPartCasts.h"

FigureVariableManager* FigureManagerOf(const SymConstruction& step)
{
    return dynamic_cast<FigureVariableManager*>(step.GetManager());
}

namespace {

// The placed output of a step, when the numeric step left it determined.
bool IsPlaced(const gobject& output) { return output.Has(PlanFlag::known) && output.IsDefined(); }

}  // namespace

void SymNullPointConstruction::Compute()
{
    null_construction::Compute();
    const SCGObject output = GetTarget();
    FigureVariableManager* manager = FigureManagerOf(*this);
    SymBasicGeomObj* part = AsSymBasicGeomObj(output.Get());
    if (manager == nullptr || part == nullptr || !IsPlaced(*output))
        return;
    if (output->GetTypeId() == GType::Point) {
        manager->PlaceFreePoint(output.Get());
        output->SetFlag(PlanFlag::symbolic_done, true);
        return;
    }
    const SymPoint centre = manager->NewPointVariables(output->as_circle().center);
    manager->GetNotifier().CoordinatesIfInteresting(output.Get(), centre);
    if (output->HasShape(ShapeFlag::fixed_radius)) {
        part->SetCenter(centre);
    } else {
        const SymScalar radius = manager->NewRadius(output->as_circle().radius);
        if (manager->GetNotifier().IsInteresting(radius))
            manager->GetNotifier().Radius(output.Get(), radius);
        part->SetFromCircle(SymCircle::ConstructCenterRadius(centre, radius));
    }
    // A value was stored for a placed object: it counts as solved.
    output->SetFlag(PlanFlag::symbolic_done, true);
}

void SymNullPointConstruction::AfterCompute()
{
    if (FigureVariableManager* manager = FigureManagerOf(*this))
        RegisterOutputEdges(*manager, GetTarget().Get());
}

void SymNullLineConstruction::Compute()
{
    null_construction::Compute();
    const SCGObject output = GetTarget();
    FigureVariableManager* manager = FigureManagerOf(*this);
    SymBasicGeomObj* part = AsSymBasicGeomObj(output.Get());
    if (manager == nullptr || part == nullptr || !IsPlaced(*output))
        return;
    const SymLine line = manager->NewLineVariables(output->as_line());
    part->SetFromLine(line);
    output->SetFlag(PlanFlag::symbolic_done, true);
    const SymScalar equation = line.GetEquation(false);
    if (manager->GetNotifier().IsInteresting(equation))
        manager->GetNotifier().LineEquation(output.Get(), equation);
}

void SymNullLineConstruction::AfterCompute()
{
    if (FigureVariableManager* manager = FigureManagerOf(*this))
        RegisterOutputEdges(*manager, GetTarget().Get());
}
