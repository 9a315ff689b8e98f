// Functionals that only read a tree: searches for a node kind or a
// sub-expression, variable lists and the complexity measure (the node count
// it refines is in TreeFunctionals.h).
// None of them changes the tree it walks. Input: any tree; nothing fails
// here (the cancellation poll of the nodes passes through).
#pragma once

#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/core/CEStringList.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/TreeFunctionals.h"

// Some node has the wanted type id.
class ContainsTypeFunctional : public OrSymScalarFunctional {
public:
    explicit ContainsTypeFunctional(int typeId) : typeId_(typeId) {}
    bool Test(SymScalar& h) override { return h.GetTypeId() == typeId_; }

private:
    int typeId_;
};

// The same, looking only through the polynomial skeleton.
class PolyContainsTypeFunctional : public PolyOrSymScalarFunctional {
public:
    explicit PolyContainsTypeFunctional(int typeId) : typeId_(typeId) {}
    bool Test(SymScalar& h) override { return h.GetTypeId() == typeId_; }

private:
    int typeId_;
};

// Some node is canonically equal to the sought expression.
class ContainsFunctional : public OrSymScalarFunctional {
public:
    explicit ContainsFunctional(SymScalar sought) : sought_(std::move(sought)) {}
    bool Test(SymScalar& h) override;

private:
    SymScalar sought_;
};

class PolyContainsFunctional : public PolyOrSymScalarFunctional {
public:
    explicit PolyContainsFunctional(SymScalar sought) : sought_(std::move(sought)) {}
    bool Test(SymScalar& h) override;

private:
    SymScalar sought_;
};

// The same search through intermediate-variable definitions, each shared
// node once.
class RecursiveContainsFunctional : public RecursiveOrSymScalarFunctional {
public:
    explicit RecursiveContainsFunctional(SymScalar sought) : sought_(std::move(sought)) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    bool Test(SymScalar& h) override;

private:
    SymScalar sought_;
};

// As VarListFunctional, leaving out the excluded expression.
class VarListExceptFunctional : public RecurseFirstSymScalarFunctional {
public:
    VarListExceptFunctional(OrderedSymScalarList& list, SymScalar excluded)
        : list_(list), excluded_(std::move(excluded)) {}
    void Apply(SymScalar& h) override;

private:
    OrderedSymScalarList& list_;
    SymScalar excluded_;
};

// The maximal parts that are not of polynomial structure and not numbers:
// variables, function applications, non-integer powers.
class PolyVarListFunctional : public PolyRecurseFirstSymScalarFunctional {
public:
    explicit PolyVarListFunctional(OrderedSymScalarList& list) : list_(list) {}
    void Apply(SymScalar& h) override;

private:
    OrderedSymScalarList& list_;
};

// As PolyVarListFunctional, only the parts that contain the sought expression.
class PolyVarListContainingFunctional : public PolyRecurseFirstSymScalarFunctional {
public:
    PolyVarListContainingFunctional(OrderedSymScalarList& list, SymScalar sought)
        : list_(list), sought_(std::move(sought)) {}
    void Apply(SymScalar& h) override;

private:
    OrderedSymScalarList& list_;
    SymScalar sought_;
};

// The names of the declared (generic) functions applied in the tree, each
// text once, appended to the caller's list in walk order.
class FunctionNameListFunctional : public RecurseFirstSymScalarFunctional {
public:
    explicit FunctionNameListFunctional(CEStringList& names) : names_(names) {}
    bool KeepsTrees() const override { return true; }
    void Apply(SymScalar& h) override;

private:
    CEStringList& names_;
};

// Counts the sines and cosines of the whole tree; a node reached twice (shared
// by two parents) counts twice.
class RecursiveCountTrigsFunctional : public RecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
    int GetCount() const noexcept { return count_; }

private:
    int count_ = 0;
};


// The complexity of Improve: the node count, except that a product whose last
// factor is the integer -1 adds nothing (a negation costs its -1 only).
class ComputeComplexityFunctional : public NodeCountFunctional {
public:
    void Apply(SymScalar& h) override;

protected:
    int Measure(const SymScalar& h) const override;
};
