// Consolidation: every variable node of an expression replaced by the one
// shared instance of its name, every function definition handed to the
// engine's function of that name, every application made to call the
// engine's function. Input: any tree; the walks rewrite it in place.
// Nothing fails here: a name not in a map is added or reported absent.
// Consolidation shares nodes only; it never creates intermediate variables.
#pragma once

#include "symbolic/nodes/SymScalarFunctional.h"

class SymScalarLookupMap;
class SymFunctionLookupMap;

// Variables and intermediate variables (by their text with 15 digits):
// one found in the map replaces the handle's node (an unknown sign code of
// the stored node takes the incoming node's known one); one not found
// becomes the stored instance. Each intermediate-variable definition is
// entered once; the map is not owned.
class VariableConsolidationFunctional : public OnceIntoEachIVRecurseFirstSymScalarFunctional {
public:
    explicit VariableConsolidationFunctional(SymScalarLookupMap& map) : map_(map) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return false; }
    void Apply(SymScalar& h) override;

private:
    SymScalarLookupMap& map_;
};

// A definition f(x) := ... hands f's definition to the map's function of
// f's name, when there is one. The tree is not changed.
class FunctionDefinitionConsolidationFunctional : public RecurseFirstSymScalarFunctional {
public:
    explicit FunctionDefinitionConsolidationFunctional(SymFunctionLookupMap& map) : map_(map) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return false; }
    void Apply(SymScalar& h) override;

private:
    SymFunctionLookupMap& map_;
};

// Each application's function := its Consolidate with the map (the
// application node is changed in place).
class FunctionConsolidationFunctional : public RecurseFirstSymScalarFunctional {
public:
    explicit FunctionConsolidationFunctional(SymFunctionLookupMap& map) : map_(map) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return false; }
    void Apply(SymScalar& h) override;

private:
    SymFunctionLookupMap& map_;
};
