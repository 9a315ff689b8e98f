// Free points, circles and lines get fresh parameters.
#include "engine/symconstruct/FreeObjectSteps.h"

#include "engine/graph/SymBasicGeomObj.h"
#include "engine/symconstruct/ConstructionHelpers.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symobjects/SymGCentralConic.h"

namespace {

// The frame of a free step's Apply (the numeric step has nothing to
// compute): for an output that is placed and has a symbolic part, store
// makes and stores the value; the output then counts as solved.
template <class Store>
void StoreFreeValue(const SymConstruction& step, const SCGObject& output, Store store)
{
    // With no manager, no symbolic part, or an output that is not both placed and defined, nothing
    // is stored and symbolic_done is not set here.
    FigureVariableManager* manager = FigureManagerOf(step);
    SymBasicGeomObj* part = AsSymBasicGeomObj(output.Get());
    if (manager == nullptr || part == nullptr || !output->Has(PlanFlag::known) || !output->IsDefined())
        return;
    // The value is stored before the flag goes up, so whoever tests symbolic_done finds a value
    // behind it.
    store(*manager, *part);
    output->SetFlag(PlanFlag::symbolic_done, true);
}

}  // namespace

void SymNullPointConstruction::Compute()
{
    // The numeric step runs first, because the checks in StoreFreeValue and the shape that seeds
    // the variables are read from the object as it leaves it.
    null_construction::Compute();
    const SCGObject output = GetTarget();
    StoreFreeValue(*this, output, [&output](FigureVariableManager& manager, SymBasicGeomObj& part) {
        gobject* object = output.Get();
        // A point is handed over whole to PlaceFreePoint, and part stays unused. Anything else is
        // read through as_circle, so this step must only be given points and circles.
        if (object->GetTypeId() == GType::Point) {
            manager.PlaceFreePoint(object);
            return;
        }
        const SymPoint centre = manager.NewPointVariables(object->as_circle().center);
        manager.GetNotifier().CoordinatesIfInteresting(object, centre);
        // This return leaves only the lambda: StoreFreeValue still marks the circle solved, with
        // just its centre stored and no radius variable made.
        if (object->HasShape(ShapeFlag::fixed_radius)) {
            part.SetCenter(centre);
            return;
        }
        const SymScalar radius = manager.NewRadius(object->as_circle().radius);
        if (manager.GetNotifier().IsInteresting(radius))
            manager.GetNotifier().Radius(object, radius);
        part.SetFromCircle(SymCircle::ConstructCenterRadius(centre, radius));
    });
}

void SymNullPointConstruction::AfterCompute() { RegisterStepOutput(*this, GetTarget()); }

void SymNullLineConstruction::Compute()
{
    null_construction::Compute();
    const SCGObject output = GetTarget();
    StoreFreeValue(*this, output, [&output](FigureVariableManager& manager, SymBasicGeomObj& part) {
        // The fresh variables are seeded from the drawn line, so the symbolic line starts out with
        // the same position.
        const SymLine line = manager.NewLineVariables(output->as_line());
        part.SetFromLine(line);
        const SymScalar equation = line.GetEquation(false);
        if (manager.GetNotifier().IsInteresting(equation))
            manager.GetNotifier().LineEquation(output.Get(), equation);
    });
}

void SymNullLineConstruction::AfterCompute() { RegisterStepOutput(*this, GetTarget()); }

void SymNullConicConstruction::Compute()
{
    null_construction::Compute();
    const SCGObject output = GetTarget();
    FigureVariableManager* manager = FigureManagerOf(*this);
    SymGBasicEllipse* part = AsSymGBasicEllipse(output.Get());
    const gellipse* vertex = AsEllipse(output.Get());
    // The checks of StoreFreeValue are repeated here because the conic is stored through
    // SymGBasicEllipse, and its drawn shape has to be fetched from a separate ellipse cast that
    // may also fail.
    if (manager == nullptr || part == nullptr || vertex == nullptr || !output->Has(PlanFlag::known) ||
        !output->IsDefined())
        return;
    part->SetSymEllipse(manager->NewConicVariables(GetContext(), vertex->GetEllipse()));
    output->SetFlag(PlanFlag::symbolic_done, true);
}

void SymNullConicConstruction::AfterCompute() { RegisterStepOutput(*this, GetTarget()); }
