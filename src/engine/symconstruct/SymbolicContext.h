#pragma once
// The engine's symbolic context: what the symbolic values, figure objects
// and construction steps reach the variable manager and the symbolic
// solving routines through. The manager is lent (it lives as long as the
// engine) and may be null.
#include "engine/symgeom/SolvingContext.h"

class FigureVariableManager;

class SymbolicContext : public SolvingContext {
public:
    explicit SymbolicContext(FigureVariableManager* manager);

    SymbolicVariableManager* GetVariableManager() override;
    FigureVariableManager* GetManager() const { return manager_; }

    // The line and point routines are not available yet: an indeterminate
    // point, never a wrong one.
    SymPoint IntersectLines(const SymLine& first, const SymLine& second) override;
    SymPoint ProjectPointOnLine(const SymPoint& point, const SymLine& line) override;
    // No system is solved yet: status 1, no solution.
    int SolvePolynomialSystem(const std::vector<SymScalar>& input, int mode, std::int32_t& status,
                              std::vector<SymScalar>& solutions) override;

private:
    FigureVariableManager* manager_;
};
