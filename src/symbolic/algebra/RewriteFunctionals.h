// Functionals that rewrite a tree in place: expansion of fractions, the
// recursive combination of trigonometric and exponential products,
// trigonometric expansion, degree and radian forms, rational simplification
// and light factoring, removal of either-or and zero-test nodes, and the
// variable and cache passes. (The expansion and combination walks through the
// polynomial skeleton are in OperandFunctionals.h, the dependency and
// serial-id resets in TreeFunctionals.h.)
//
// Callers make the root unique first (SymScalar::MakeUnique) and simplify
// afterwards; replacements are assignments into the visited handles.
// Input: any tree. AlgebraException from expansions inside an Apply and
// AlgebraCancel::Exception pass through; replacements already made stay.
#pragma once

#include <unordered_map>
#include <utility>

#include "symbolic/nodes/OperandFunctionals.h"
#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/nodes/TreeFunctionals.h"

// h := n.ExpandFraction, through the polynomial skeleton.
class ExpandNumDenFunctional : public PolyRecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};

class RecursiveTrigCombineFunctional : public RecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};

class RecursiveExpCombineFunctional : public RecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};

// sin(u) and cos(u) in radian form are expanded by the shape of u
// (TrigExpander.h); degree-mode nodes are left alone.
class TrigExpandFunctional : public RecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};

// h := SymScalar::RationalSimplify(h). An equation is entered only when its
// clear-denominators flag is set.
class RationalSimplifyFunctional : public RecurseFirstSymScalarFunctional {
public:
    bool ShouldVisit(SymScalar& h) override;
    void Apply(SymScalar& h) override;
};

// A sum: h := its light factoring (SymScalar::Factor without polynomial
// mode); other nodes unchanged. Equations as RationalSimplifyFunctional.
class FactorLiteFunctional : public RationalSimplifyFunctional {
public:
    void Apply(SymScalar& h) override;
};

// An either-or: h := the alternative with fewer nodes (a tie takes the second).
class RemoveEitherOrFunctional : public RecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};

// A zero test: h := the operand it takes at the present values (the second
// where the test is zero, else the third).
class RemoveIfZeroFunctional : public RecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};

// Every variable other than the kept one becomes a real number holding the
// handle's cached value.
class SCReplaceVariablesExceptFunctional : public RecurseFirstSymScalarFunctional {
public:
    explicit SCReplaceVariablesExceptFunctional(SymScalar kept) : kept_(std::move(kept)) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return false; }
    void Apply(SymScalar& h) override;

private:
    SymScalar kept_;
};

// The handles' cached values are recomputed from their nodes. Each node
// shared by several parents (an intermediate's definition too) is walked
// and computed once while the functional lives; every other handle to it
// gets the value found then, so no sum or product above it computes with
// the old one, and a graph of shared sub-expressions costs its size, not
// the size of the tree it stands for. Values of variables must not change
// between the visits of one functional.
class SCRealReevaluateFunctional : public RecurseFirstSymScalarFunctional {
public:
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return true; }
    void Visit(SymScalar& h) override;
    void Apply(SymScalar& h) override;

private:
    // Each node computed, held so that no address is reused while the
    // functional lives, with its value.
    std::unordered_map<const RValue*, std::pair<SymScalar, SCReal>> computed_;
};


