// The engine's symbolic context.
#include "engine/symconstruct/SymbolicContext.h"

#include "engine/symconstruct/FigureVariableManager.h"

SymbolicContext::SymbolicContext(FigureVariableManager* manager) : manager_(manager) {}

SymbolicVariableManager* SymbolicContext::GetVariableManager() { return manager_; }

int SymbolicContext::SolvePolynomialSystem(const std::vector<SymScalar>&, int, std::int32_t& status,
                                           std::vector<SymScalar>& solutions)
{
    status = 1;
    solutions.clear();
    return 0;
}
