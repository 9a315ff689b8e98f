// Evaluating morphers: turn the operations an expression may hold
// unevaluated (integrals, sums, derivatives, solve, evaluation at a point,
// implicitisation) into their values when the staged passes reach them, and
// two equation rewrites. Each is applicable by the node's type id and gives
// any other node back unchanged (a copy of the handle), so a
// RecursiveApplyMorpherFunctional may offer it every node of a tree.
//
// Nothing is caught here: AlgebraException and AlgebraCancel::Exception
// pass. An operation that cannot be carried out comes back unevaluated.
// Morphers hold no state beyond their fields; one thread at a time.
#pragma once

#include "symbolic/algebra/ExpressionMorpher.h"

// Every node: its DoSimplify (a two-argument arc tangent rewrites itself, a
// function definition gives its first operand).
class DoSimplifyMorpher : public ExpressionMorpher {
public:
    SymScalar Morph(const SymScalar& x) const override;
};

// Integrals (60, 61) by an antiderivative, after combining trigonometric
// and exponential products in the integrand; unevaluated sums (59) in closed
// form; a node without one is given back.
class DoIntegralMorpher : public ExpressionMorpher {
public:
    bool IsApplicable(const SymScalar& x) const override;
    SymScalar Morph(const SymScalar& x) const override;
};

// A delayed-evaluation derivative (24) differentiated as an ordinary
// derivative node would be.
class DoDerivativeMorpher : public ExpressionMorpher {
public:
    bool IsApplicable(const SymScalar& x) const override;
    SymScalar Morph(const SymScalar& x) const override;
};

// f evaluated at v = a (22): f with v replaced by a, inside intermediate
// variables too.
class DoEvaluateAtMorpher : public ExpressionMorpher {
public:
    bool IsApplicable(const SymScalar& x) const override;
    SymScalar Morph(const SymScalar& x) const override;
};

// A sum (59) whose summand is a sum: the sum of the closed forms over its
// terms, kept only when no unevaluated sum remains. A sum of a single term
// is left to DoIntegralMorpher.
class EvaluateSumsMorpher : public ExpressionMorpher {
public:
    bool IsApplicable(const SymScalar& x) const override;
    SymScalar Morph(const SymScalar& x) const override;
};

// solve(e, x) (58): the exact root the node shows, when the exact solver
// finds it (SolveWorklist.h); otherwise the solve node, keeping its last root.
class PerformSolveMorpher : public ExpressionMorpher {
public:
    bool IsApplicable(const SymScalar& x) const override;
    SymScalar Morph(const SymScalar& x) const override;
};

// l = 0 (20): the denominators of l cleared and its constant factors
// dropped (3 f(x) = 0 becomes f(x) = 0). Other equations stay.
class SimplifyEquationMorpher : public ExpressionMorpher {
public:
    bool IsApplicable(const SymScalar& x) const override;
    SymScalar Morph(const SymScalar& x) const override;
};

// implicitize(fx, fy, t) (54): the implicit equation of the curve, with the
// assumptions its simplified coordinates carried; the node itself when no
// equation is found (ImplicitizationHook.h). The resolve flag is handed to
// the simplification of the coordinates.
class PerformImplicitizationMorpher : public ExpressionMorpher {
public:
    explicit PerformImplicitizationMorpher(unsigned char resolve) : resolve_(resolve) {}
    bool IsApplicable(const SymScalar& x) const override;
    SymScalar Morph(const SymScalar& x) const override;

private:
    unsigned char resolve_;
};

// An expression in both X and Y rewritten as a collected polynomial in X
// and Y (an equation P = 0 likewise on its left side); anything else stays.
class BivariatePolynomialMorpher : public ExpressionMorpher {
public:
    BivariatePolynomialMorpher(SymScalar x, SymScalar y) : x_(std::move(x)), y_(std::move(y)) {}
    SymScalar Morph(const SymScalar& x) const override;

private:
    SymScalar x_;
    SymScalar y_;
};

// With the morpher over s: a unique copy of s walked by a
// RecursiveApplyMorpherFunctional that descends into intermediate-variable
// definitions (which are shared, and so rewritten for every user).
SymScalar MorphEveryNode(const SymScalar& s, const ExpressionMorpher& morpher);
