// The engine's symbolic context.
#include "engine/symconstruct/SymbolicContext.h"

#include "engine/symconstruct/FigureVariableManager.h"

namespace {

SymPoint IndeterminatePoint()
{
    const SymScalar unknown = SymScalar::ConstructReal(SCReal::ConstructFromKind(SCReal::Indeterminate));
    return SymPoint(unknown, unknown);
}

}  // namespace

SymbolicContext::SymbolicContext(FigureVariableManager* manager) : manager_(manager) {}

SymbolicVariableManager* SymbolicContext::GetVariableManager() { return manager_; }

SymPoint SymbolicContext::IntersectLines(const SymLine&, const SymLine&) { return IndeterminatePoint(); }

SymPoint SymbolicContext::ProjectPointOnLine(const SymPoint&, const SymLine&) { return IndeterminatePoint(); }

int SymbolicContext::SolvePolynomialSystem(const std::vector<SymScalar>&, int, std::int32_t& status,
                                           std::vector<SymScalar>& solutions)
{
    status = 1;
    solutions.clear();
    return 0;
}
