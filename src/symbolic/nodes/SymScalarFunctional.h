// Expression functionals: visitors that walk a tree of nodes through their
// handles and gather something or rewrite the tree in place.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "symbolic/nodes/SymScalar.h"

// A functional is built on the stack by the code that needs it, applied with
// Visit to one root handle, read, and destroyed. It rewrites by assigning a
// new SymScalar into the handle it visits; the node side of a walk is
// RValue::ApplyFunctionalToOperands, which hands the operand cells inside
// the node, so an assignment replaces the operand in place. Callers that
// must not change shared nodes make the root unique first and simplify
// afterwards.
//
// Thread contract: a functional and the tree it walks belong to one thread.
// Cancellation (AlgebraCancel::Exception) is polled by the nodes before each
// operand and passes through Visit unchanged; replacements already made stay.
class SymScalarFunctional {
public:
    virtual ~SymScalarFunctional() = default;

    // Whether intermediate variables hand their definitions on; false.
    virtual bool DescendIntoIVDefinitions() const;
    // Whether an entered intermediate variable's name is visited too; true.
    virtual bool VisitIVVariables() const;
    // The walk replaces no handle and changes no node's operands (caches
    // aside), so the nodes it passes keep their canonical marks; false.
    virtual bool KeepsTrees() const;
    // The base visits the node itself only: Apply, no descent.
    virtual void Visit(SymScalar& h);
    // The action on one handle.
    virtual void Apply(SymScalar& h) = 0;
};

// Operands first, then the node.
class RecurseFirstSymScalarFunctional : public SymScalarFunctional {
public:
    void Visit(SymScalar& h) override;
    // False stops the walk at this handle (nothing below, no Apply); true.
    virtual bool ShouldVisit(SymScalar& h);
    // Called instead of a second walk of a node already walked; nothing.
    virtual void OnRevisit(SymScalar& h);

protected:
    // The walk below and at h, without the revisit test.
    void Traverse(SymScalar& h);
};

// As RecurseFirst, but each shared node is walked once per pass. Constructing
// one advances the evaluation stamp; a node whose visit stamp equals the
// current stamp was walked in this pass. The visit stamp is kept apart from
// the value stamp, so a walk never makes a cached numeric value look current.
class ConservativeRecurseFirstSymScalarFunctional : public RecurseFirstSymScalarFunctional {
public:
    ConservativeRecurseFirstSymScalarFunctional();
    void Visit(SymScalar& h) override;
};

// As RecurseFirst, but each intermediate variable (by node identity) is
// entered once; later meetings call OnRevisit.
class OnceIntoEachIVRecurseFirstSymScalarFunctional : public RecurseFirstSymScalarFunctional {
public:
    void Visit(SymScalar& h) override;

private:
    // Membership only; nothing is ordered by it.
    std::unordered_set<const RValue*> entered_;
};

// Descends only below nodes of polynomial structure (sums, products, powers
// with a positive integer exponent); operands first, then the node.
class PolyRecurseFirstSymScalarFunctional : public SymScalarFunctional {
public:
    void Visit(SymScalar& h) override;
};

// Operands first; a node that is not of polynomial structure also has the
// action applied to its direct operands. The node itself gets no Apply from
// its own visit: the caller applies the action to the root.
class NonPolyRecurseFirstSymScalarFunctional : public SymScalarFunctional {
public:
    void Visit(SymScalar& h) override;
};

// The node first, then the operands of whatever node the handle then holds.
class RecurseLastSymScalarFunctional : public SymScalarFunctional {
public:
    void Visit(SymScalar& h) override;
};

// Pre-order search that stops at the first hit.
class OrSymScalarFunctional : public SymScalarFunctional {
public:
    void Visit(SymScalar& h) override;
    void Apply(SymScalar& h) override;
    virtual bool Test(SymScalar& h) = 0;

    bool IsFound() const noexcept { return found_; }

protected:
    bool found_ = false;
};

// The same search, descending only below nodes of polynomial structure.
class PolyOrSymScalarFunctional : public OrSymScalarFunctional {
public:
    void Visit(SymScalar& h) override;
};

// The same search, each shared node once per pass.
class RecursiveOrSymScalarFunctional : public ConservativeRecurseFirstSymScalarFunctional {
public:
    void Visit(SymScalar& h) override;
    void Apply(SymScalar& h) override;
    virtual bool Test(SymScalar& h) = 0;

    bool IsFound() const noexcept { return found_; }

protected:
    bool found_ = false;
};

// Applies its owner's action to each handle it visits, without descent.
class NonRecursiveHelperFunctional : public SymScalarFunctional {
public:
    explicit NonRecursiveHelperFunctional(SymScalarFunctional& owner) : owner_(owner) {}
    bool KeepsTrees() const override { return owner_.KeepsTrees(); }
    void Visit(SymScalar& h) override;
    void Apply(SymScalar& h) override;

private:
    SymScalarFunctional& owner_;
};
