// Term decomposers: how NaryRValue::CollectRuns tells which adjacent operands
// of a sorted sum or product belong together, and how each splits into a
// coefficient (added up over the run) and a rest (kept once).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/CanonicalComparison.h"

// Base of the decomposers. Decomposers are small stack objects made for one
// collection; they never change the operands they are shown.
class TermDecomposer {
public:
    virtual ~TermDecomposer() = default;
    // The run of the two like operands `first` and `second` (first marked
    // canonical) merged and simplified, when it can be told directly: the
    // node the run collection makes, marked, and ordered against every
    // operand not like the pair as the pair's members are; null otherwise.
    virtual SymScalar MergeCanonicalPair(const SymScalar& first, const SymScalar& second) const;
    // A key that alike operands share, or 0 when the operand has none: two
    // operands with different non-zero keys are not alike, and need no
    // comparison. None by default.
    virtual std::uint32_t LikeKey(const SymScalar& operand) const;
    // AreLike, told apart by the keys first.
    bool AreLikeByKey(const SymScalar& previous, const SymScalar& current) const
    {
        const std::uint32_t mine = LikeKey(previous);
        if (mine != 0) {
            const std::uint32_t theirs = LikeKey(current);
            if (theirs != 0 && theirs != mine)
                return false;
        }
        return AreLike(previous, current);
    }
    // Coefficient of the first operand of a run; its rest goes to `rest`.
    virtual SymScalar SplitFirst(const SymScalar& operand, SymScalar& rest) const = 0;
    // Coefficient of a further operand of the run.
    virtual SymScalar CoefficientOf(const SymScalar& operand) const = 0;
    // True when the two adjacent operands belong to one run.
    virtual bool AreLike(const SymScalar& previous, const SymScalar& current) const = 0;
};

// Like terms of a sum: a numeric coefficient times the same expression.
// 2*x*y and 3*x*y are alike; x and 5*x are alike.
class NumberTimesExpressionDecomposer : public TermDecomposer {
public:
    // The structural hash of what decides likeness: a product's operands
    // other than its numbers (a product of one expression and numbers is
    // compared through that expression), anything else whole. Alike terms
    // have equal hashes.
    static std::uint32_t LikeHash(const SymScalar& term);
    // LikeHash of a product of these factors, in order (at least two).
    static std::uint32_t LikeHashOfFactors(std::span<const SymScalar* const> factors);
    // MergeCanonicalPair of `first` and a like term with the coefficient
    // `theirs`.
    static SymScalar MergedWithCoefficient(const SymScalar& first, const SymScalar& theirs);
    // A canonical product with an exact coefficient (or none) and a like
    // term with an exact coefficient: the product's other factors with the
    // coefficients' sum last (0 when they cancel). Null when the sum is 1.
    SymScalar MergeCanonicalPair(const SymScalar& first, const SymScalar& second) const override;
    // The like hash of a canonical operand (marked, or a leaf that stays as
    // it is), for which alike means equal like hashes; 0 for the rest.
    std::uint32_t LikeKey(const SymScalar& operand) const override;
    SymScalar SplitFirst(const SymScalar& operand, SymScalar& rest) const override;
    SymScalar CoefficientOf(const SymScalar& operand) const override;
    bool AreLike(const SymScalar& previous, const SymScalar& current) const override;
};

// Like factors of a product: one base with numeric exponents (a factor that
// is not a power is its own base with exponent 1). x and x^2 are alike, x^y
// and x^2 are not, and an integer is never merged into a power (2^(1/2) and
// 2 are not alike).
class NumericPowerDecomposer : public TermDecomposer {
public:
    // For a canonical operand (and a canonical base): the structural hash of
    // the base of a power with a numeric exponent, of the operand itself
    // otherwise; alike factors share it. 0 for the rest.
    std::uint32_t LikeKey(const SymScalar& operand) const override;
    SymScalar SplitFirst(const SymScalar& operand, SymScalar& rest) const override;
    SymScalar CoefficientOf(const SymScalar& operand) const override;
    bool AreLike(const SymScalar& previous, const SymScalar& current) const override;
};

// The order in which terms are collected by powers of x: a product is placed
// by its last factor; terms free of x come first (all equal among
// themselves), then x, then its positive integer powers in canonical order.
class CollectComparison : public SymScalarComparison {
public:
    explicit CollectComparison(const SymScalar& x) : x_(x) {}

    const SymScalar& GetCollectExpression() const noexcept { return x_; }

    int Compare(const RValue& a, const RValue& b) const override;
    std::unique_ptr<SymScalarComparison> Clone() const override;
    using SymScalarComparison::Compare;

private:
    // x itself or a positive integer power of x.
    bool IsPowerOfX(const RValue& node) const;

    SymScalar x_;
};

// Terms of a sum that carry the same power of x: a*x^2 and b*x^2 are alike
// (coefficients a and b), a*y and b*y are not. The caller sorts each
// product's factors with the CollectComparison first, so that the power of x
// is its last factor.
class CollectDecomposer : public TermDecomposer {
public:
    explicit CollectDecomposer(const SymScalar& x) : x_(x), comparison_(x) {}

    const CollectComparison& GetComparison() const noexcept { return comparison_; }

    SymScalar SplitFirst(const SymScalar& operand, SymScalar& rest) const override;
    SymScalar CoefficientOf(const SymScalar& operand) const override;
    bool AreLike(const SymScalar& previous, const SymScalar& current) const override;

    // Coefficient and degree of one term in x: x gives (1, 1), 7*x^3 gives
    // (7, 3); a term whose last factor is no power of x, or whose exponent
    // does not fit one 16-bit digit, is its own coefficient with degree 0.
    SymScalar CoefficientAndDegree(const SymScalar& term, std::uint16_t& degree) const;

private:
    SymScalar x_;
    CollectComparison comparison_;
};
