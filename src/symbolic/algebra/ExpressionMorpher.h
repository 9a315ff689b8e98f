// Simplification strategies: a morpher tries one rewrite of an expression,
// and Improve keeps the rewrite only when it is strictly less complex.
#pragma once

#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/nodes/SymScalar.h"

// Morph returns a new expression and never changes its argument's nodes
// (it works on a unique copy); shared intermediate variables are the one
// exception. Morph lets AlgebraException pass; Improve catches it and keeps
// the expression. AlgebraCancel::Exception always passes.
// Morphers have no state; one thread at a time.
class ExpressionMorpher {
public:
    virtual ~ExpressionMorpher() = default;

    virtual SymScalar Morph(const SymScalar& x) const = 0;
    virtual bool IsApplicable(const SymScalar& x) const;  // true
    virtual bool IsExpanding() const;                     // false
    // SymScalar::ComputeComplexity.
    virtual int Complexity(const SymScalar& x) const;

    // Replaces h by Morph(h) when that is strictly less complex; true when
    // it did. An either-or improves each alternative.
    bool Improve(SymScalar& h) const;
    // Improve at the operands of every node that is not of polynomial
    // structure, innermost first, then at the root. Returns false.
    bool ImproveEverywhere(SymScalar& h) const;
};

// Assigns morpher.Morph into every handle it visits (operand cells included:
// callers walk a private copy).
class RecursiveApplyMorpherFunctional : public RecurseFirstSymScalarFunctional {
public:
    RecursiveApplyMorpherFunctional(const ExpressionMorpher& morpher, bool descend)
        : morpher_(morpher), descend_(descend) {}
    bool DescendIntoIVDefinitions() const override { return descend_; }
    void Apply(SymScalar& h) override { h = morpher_.Morph(h); }

private:
    const ExpressionMorpher& morpher_;
    bool descend_;
};

// Improve at every operand of a non-polynomial node (in place: callers walk a
// private copy).
class RecursiveTrySimplificationFunctional : public NonPolyRecurseFirstSymScalarFunctional {
public:
    explicit RecursiveTrySimplificationFunctional(const ExpressionMorpher& morpher) : morpher_(morpher) {}
    void Apply(SymScalar& h) override { morpher_.Improve(h); }

private:
    const ExpressionMorpher& morpher_;
};

class NullMorpher : public ExpressionMorpher {
public:
    SymScalar Morph(const SymScalar& x) const override;
};

// Expansion with removal of squared sines and hyperbolic cosines at every
// non-polynomial node: the cheap strategy for bulk work.
class QuickSimplifyMorpher : public ExpressionMorpher {
public:
    SymScalar Morph(const SymScalar& x) const override;
};

// All the strategies below, each kept only when it helps.
class FullSimplifyMorpher : public ExpressionMorpher {
public:
    SymScalar Morph(const SymScalar& x) const override;
};

// The node's ClearDenominators, simplified.
class RationalSimplifyMorpher : public ExpressionMorpher {
public:
    SymScalar Morph(const SymScalar& x) const override;
};

class RecursiveRationalSimplifyMorpher : public ExpressionMorpher {
public:
    SymScalar Morph(const SymScalar& x) const override;
};

class FactorLiteMorpher : public ExpressionMorpher {
public:
    SymScalar Morph(const SymScalar& x) const override;
};

class CombineSqrtMorpher : public ExpressionMorpher {
public:
    SymScalar Morph(const SymScalar& x) const override;
};

// Applicable when the expression holds an exponential.
class ExpCombineMorpher : public ExpressionMorpher {
public:
    bool IsApplicable(const SymScalar& x) const override;
    SymScalar Morph(const SymScalar& x) const override;
};

class TrigExpressionMorpher : public ExpressionMorpher {};

// Trigonometric expansion, expansion, then recombination of products.
// Applicable when the expression holds a sine or cosine.
class TrigSimplifyMorpher : public TrigExpressionMorpher {
public:
    bool IsApplicable(const SymScalar& x) const override;
    SymScalar Morph(const SymScalar& x) const override;
};

// Even powers of one trigonometric kind (28 sin, 29 cos, 31 sinh, 32 cosh)
// replaced by their Pythagorean forms.
class SinSquaredRemovalMorpher : public TrigExpressionMorpher {
public:
    explicit SinSquaredRemovalMorpher(int trigKind) : trigKind_(trigKind) {}
    bool IsApplicable(const SymScalar& x) const override;
    SymScalar Morph(const SymScalar& x) const override;

private:
    int trigKind_;
};

// Expansion of numerator and denominator with removal of even powers of the
// two kinds, expansion of fractional powers of sums, then full expansion.
class ExpandAndSinSquaredRemovalMorpher : public ExpressionMorpher {
public:
    ExpandAndSinSquaredRemovalMorpher(int firstKind, int secondKind)
        : firstKind_(firstKind), secondKind_(secondKind) {}
    bool IsExpanding() const override { return true; }
    SymScalar Morph(const SymScalar& x) const override;

private:
    int firstKind_;
    int secondKind_;
};
