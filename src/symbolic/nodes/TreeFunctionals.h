// Functionals that walk a whole tree for the handle's own operations:
// dependency marks and serial ids reset before a derivative, a substitution
// or a write, and the node count. Input: any tree; nothing fails here (the
// cancellation poll of the nodes passes through).
#pragma once

#include "symbolic/nodes/SymScalarFunctional.h"

// Dependency marks reset to 0, each shared node once.
class ClearDependenciesFunctional : public ConservativeRecurseFirstSymScalarFunctional {
public:
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    void Apply(SymScalar& h) override;
};

// Serialisation ids reset to 0, each shared node once.
class ZeroIndexesFunctional : public ConservativeRecurseFirstSymScalarFunctional {
public:
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    void Apply(SymScalar& h) override;
};

// Number of nodes (a variable and an intermediate variable count as one,
// their definitions are not entered). An either-or
// node counts as its smaller alternative, an expression with assumptions as
// its expression alone.
class NodeCountFunctional : public RecurseFirstSymScalarFunctional {
public:
    void Visit(SymScalar& h) override;
    void Apply(SymScalar& h) override;
    int GetCount() const noexcept { return count_; }

protected:
    // A fresh measure of the same kind.
    virtual int Measure(const SymScalar& h) const;

    int count_ = 0;
};
