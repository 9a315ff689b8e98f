// The symbolic construction steps' own operations.
#include "engine/symconstruct/SymConstructionClasses.h"

#include "engine/symconstruct/FigureVariableManager.h"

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
