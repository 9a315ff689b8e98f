// The symbolic construction steps' own operations.
#include "engine/symconstruct/SymConstructionClasses.h"

#include "engine/graph/SymBasicGeomObj.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymPartCasts.h"

namespace {

// The radius edge's exact value becomes the output's size, and its number
// the radius of the output's numeric circle (the old shape kept as the
// previous one). A value that is not finite retracts the output: false.
bool TakeSymbolicRadius(construction& step, gobject* output, const SCGObject& radiusEdge)
{
    const auto* symbolic = dynamic_cast<const SymEdge*>(radiusEdge.Get());
    const SymScalar v = symbolic != nullptr ? symbolic->GetSymbolicValue()
                                            : SymScalar::ConstructReal(radiusEdge->GetValue());
    if (v.GetValue().kind != SCReal::Finite) {
        step.Unmark();
        return false;
    }
    if (SymBasicGeomObj* part = AsSymBasicGeomObj(output))
        part->SetSize(v, 1);
    if (auto* circle = dynamic_cast<gcirc*>(output))
        circle->SetRadiusKeepingPrevious(v.GetValue());
    return true;
}

// Runs place with the output's size taken as given, then restores the flag.
template <class Place>
void WithSizeGiven(gobject* output, Place place)
{
    const bool given = output->HasShape(ShapeFlag::fixed_radius);
    output->SetShapeFlag(ShapeFlag::fixed_radius, true);
    place();
    output->SetShapeFlag(ShapeFlag::fixed_radius, given);
}

}  // namespace

void ResetManagerOf(const SymConstruction& step)
{
    if (SymbolicVariableManager* manager = step.GetManager())
        manager->Reset();
}

bool SymConstructCDDRadius::InputsKnown() const
{
    return AllKnown({radius_edge.Get()}) && SymConstructCDD::InputsKnown();
}

bool SymConstructCDDRadius::HasSolution()
{
    construct_c_d_d_radius judge(target.Get(), edge1.Get(), edge2.Get(), radius_edge.Get());
    judge.Prepare();
    return judge.HasSolution();
}

bool SymConstructCDRadius::InputsKnown() const
{
    return AllKnown({radius_edge.Get()}) && SymConstructCD::InputsKnown();
}

bool SymConstructCConcentricRadius::InputsKnown() const { return AllKnown({radius_edge.Get()}); }

bool SymConstructCRadius::InputsKnown() const { return AllKnown({radius_edge.Get()}); }

void SymConstructCDDRadius::Compute()
{
    if (TakeSymbolicRadius(*this, target.Get(), radius_edge))
        WithSizeGiven(target.Get(), [this] { SymConstructCDD::Compute(); });
}

void SymConstructCDRadius::Compute()
{
    if (TakeSymbolicRadius(*this, target.Get(), radius_edge))
        WithSizeGiven(target.Get(), [this] { SymConstructCD::Compute(); });
}

void SymConstructCConcentricRadius::Compute()
{
    if (TakeSymbolicRadius(*this, target.Get(), radius_edge))
        WithSizeGiven(target.Get(), [this] { SymConstructCConcentric::Compute(); });
}

void SymConstructCRadius::Compute()
{
    SymNullPointConstruction::Compute();
    TakeSymbolicRadius(*this, GetTarget().Get(), radius_edge);
}

void SymConstructCRadius::Unmark()
{
    // A circle step: the output is no longer placed, nor solved.
    const SCGObject output = GetTarget();
    UnmarkTarget(*output);
    output->SetFlag(PlanFlag::symbolic_done, false);
}
