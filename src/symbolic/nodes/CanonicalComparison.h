// Comparison objects: the canonical order of expressions that every sum,
// product, variable list and simplification relies on.
#pragma once

#include <memory>

class RValue;
class SymScalar;

// Three-way comparison of two expressions: 0 equal, 1 a after b, 2 a before b.
// Stateless unless a subclass says otherwise; safe to share within a thread.
class SymScalarComparison {
public:
    virtual ~SymScalarComparison() = default;
    virtual int Compare(const RValue& a, const RValue& b) const = 0;
    // A new heap copy owned by the caller.
    virtual std::unique_ptr<SymScalarComparison> Clone() const = 0;

    int Compare(const SymScalar& a, const SymScalar& b) const;
};

// Canonical order, a strict weak order on every pair of nodes (irreflexive,
// antisymmetric, transitive; equal means equal expressions):
//  1. Numbers and pi (integers, rationals, reals, pi, infinities,
//     indeterminate) come before every other node, products and powers led
//     by one of them included, in the order of their kinds and then of their
//     values (reals: minus infinity, finite values, plus infinity, undefined).
//  2. A product or power is placed by its first operand, and a term equal to
//     that operand comes before it: x before x^2 and before x*y.
//  3. Other nodes of different kinds: by type id (CompareCanonical).
//  4. Two nodes of one kind: the class's own order (CompareCanonical: names
//     of variables, ...), then the operands one by one under this same
//     object (CompareOperands), then the class's own fields (CompareOwnFields:
//     degree flag, inequality kind, inert tag, ...).
class CanonicalComparison : public SymScalarComparison {
public:
    using SymScalarComparison::Compare;
    int Compare(const RValue& a, const RValue& b) const override;
    std::unique_ptr<SymScalarComparison> Clone() const override;

protected:
    // Compare(p, first operand of q) with 0 replaced by `equalAs`.
    int CompareFirst(const RValue& p, const RValue& q, int equalAs) const;
};

// The factor order of products: the same decisions reversed, so the numeric
// coefficient of a product comes last (a number or pi is placed by its kind,
// after every other node, also against powers and products). Operands of
// one kind are compared under this object; it is a strict weak order too.
class ReverseCanonicalComparison : public CanonicalComparison {
public:
    using SymScalarComparison::Compare;
    int Compare(const RValue& a, const RValue& b) const override;
    std::unique_ptr<SymScalarComparison> Clone() const override;
};
