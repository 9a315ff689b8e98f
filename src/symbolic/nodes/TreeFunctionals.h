// Functionals that walk a whole tree for the handle's own operations:
// dependency marks and serial ids reset before a derivative, a substitution
// or a write, and the node count. Input: any tree; nothing fails here (the
// cancellation poll of the nodes passes through).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/nodes/SymScalarList.h"

// Dependency marks reset to 0, each shared node once; the substitution
// results cached in intermediate variables are dropped with them, since the
// substitution that follows the reset may be a different one.
class ClearDependenciesFunctional : public ConservativeRecurseFirstSymScalarFunctional {
public:
    bool KeepsTrees() const override { return true; }
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    void Apply(SymScalar& h) override;
};

// The dependency marks of every node of a tree (intermediate definitions
// included), kept so that a nested derivative or substitution on that tree
// can put back the marks of the pass around it. The nodes are held until
// the snapshot is destroyed.
class DependencyMarksSnapshot : public ConservativeRecurseFirstSymScalarFunctional {
public:
    bool KeepsTrees() const override { return true; }
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    void Apply(SymScalar& h) override { marks_.emplace_back(h, h->GetDependencyMark()); }
    // Every node walked gets the mark it had when walked.
    void Restore() const;

private:
    std::vector<std::pair<SymScalar, std::int32_t>> marks_;
};

// Serialisation ids reset to 0, each shared node once.
class ZeroIndexesFunctional : public ConservativeRecurseFirstSymScalarFunctional {
public:
    bool KeepsTrees() const override { return true; }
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
    bool KeepsTrees() const override { return true; }
    void Visit(SymScalar& h) override;
    void Apply(SymScalar& h) override;
    int GetCount() const noexcept { return count_; }

protected:
    // A fresh measure of the same kind.
    virtual int Measure(const SymScalar& h) const;

    int count_ = 0;
};

// Inserts every variable and intermediate variable into the caller's list
// (once each, in the list's order).
class VarListFunctional : public RecurseFirstSymScalarFunctional {
public:
    bool KeepsTrees() const override { return true; }
    explicit VarListFunctional(OrderedSymScalarList& list) : list_(list) {}
    void Apply(SymScalar& h) override;

private:
    OrderedSymScalarList& list_;
};

// h := n.ToRadianTrig (trigonometric nodes; others return themselves).
class DegreeTrigsToRadianTrigsFunctional : public RecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};

// h := n.ToDegreeTrig.
class RadianTrigsToDegreeTrigsFunctional : public RecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};

// Every variable canonically equal to the held one becomes the held node, so
// that all occurrences share one variable node.
class UseVariableInstanceFunctional : public OnceIntoEachIVRecurseFirstSymScalarFunctional {
public:
    explicit UseVariableInstanceFunctional(SymScalar variable) : variable_(std::move(variable)) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return false; }
    void Apply(SymScalar& h) override;

private:
    SymScalar variable_;
};

// The weight a walk of the whole tree adds up, each node weighing
// weight(type id), with every shared node walked once: measured values of
// chained constructions share their subtrees so deeply that the tree itself
// is far too large to walk. Variables are leaves. An intermediate variable
// met for the first time adds definitionWeight and its definition; met
// again, its own weight only. With expandDefinitions, each meeting adds the
// definition, as in the tree its substitution would make. The sum stops at
// the int32 maximum; the walk stops once the sum is over stopAbove (the
// answer then only tells it is).
struct SharedTreeWeighing {
    std::int32_t (*weight)(int type) = nullptr;
    std::int32_t definitionWeight = 0;
    bool expandDefinitions = false;
    std::int32_t stopAbove = INT32_MAX;
};
std::int32_t SharedTreeWeight(const SymScalar& root, const SharedTreeWeighing& how);

// The free variables of a tree take the values held for their names; a
// variable the map does not name keeps its own. Each shared node is walked
// once (intermediates' definitions are not entered), and only a changed
// value is set: setting one voids the canonical marks. The tree's cached
// values are left to the caller to recompute.
class PresentValuesFunctional : public ConservativeRecurseFirstSymScalarFunctional {
public:
    explicit PresentValuesFunctional(const std::map<std::u16string, SCReal>& values) : values_(values) {}
    bool KeepsTrees() const override { return true; }
    void Apply(SymScalar& h) override;

private:
    const std::map<std::u16string, SCReal>& values_;
};
