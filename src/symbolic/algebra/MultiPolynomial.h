// Multivariate polynomials with integer coefficients over a common integer
// denominator, on FLINT's fmpz_mpoly. Expressions are converted once into a
// ring whose variables are their atoms (variables, and every sub-expression
// that is not a sum, a product, a number or a positive integer power, such as
// sin t or 2^(1/2)), worked on, and converted back once.
//
// Identities between atoms (sqrt(2)^2 = 2) are not known to the ring: a gcd
// may come out smaller than the greatest one, never wrong, since every
// polynomial identity still holds after the atoms are put back.
//
// Failure: conversion throws AlgebraException for an exponent beyond 16 bits
// and for a result beyond the expansion caps (terms and coefficient size);
// AlgebraCancel::Exception passes from the polls between operations.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <flint/fmpz.h>
#include <flint/fmpz_mpoly.h>

#include "symbolic/nodes/SymScalar.h"

class MultiPolynomialRing;

// numerator / denominator, denominator > 0. Move-only; bound to one ring.
class MultiPolynomial {
public:
    explicit MultiPolynomial(const MultiPolynomialRing& ring);
    MultiPolynomial(MultiPolynomial&& other) noexcept;
    MultiPolynomial& operator=(MultiPolynomial&& other) noexcept;
    MultiPolynomial(const MultiPolynomial&) = delete;
    MultiPolynomial& operator=(const MultiPolynomial&) = delete;
    ~MultiPolynomial();

    const MultiPolynomialRing& Ring() const noexcept { return *ring_; }
    fmpz_mpoly_struct* Numerator() noexcept { return numerator_; }
    const fmpz_mpoly_struct* Numerator() const noexcept { return numerator_; }
    fmpz* Denominator() noexcept { return denominator_; }
    const fmpz* Denominator() const noexcept { return denominator_; }

    bool IsZero() const;
    long TermCount() const;
    // Largest exponent of any variable.
    unsigned long MaxDegree() const;
    // Denominator 1 and the numerator's integer content divided out of it.
    void Canonicalise();

private:
    const MultiPolynomialRing* ring_;
    fmpz_mpoly_t numerator_;
    fmpz_t denominator_;
};

// The ring: its atoms in canonical order and FLINT's context over them.
class MultiPolynomialRing {
public:
    MultiPolynomialRing();
    ~MultiPolynomialRing();
    MultiPolynomialRing(const MultiPolynomialRing&) = delete;
    MultiPolynomialRing& operator=(const MultiPolynomialRing&) = delete;

    // Gathers the atoms of e; false when e holds something that is not a
    // polynomial over the rationals in its atoms (a decimal number, an
    // indeterminate, a relation, ...). Call for every operand, then Freeze.
    bool AddAtomsOf(const SymScalar& e);
    // Builds the context; no atoms may be added afterwards.
    void Freeze();
    // Freeze over the given atoms instead of gathered ones (no AddAtomsOf
    // before): what AddAtomsOf would have gathered, no two equal.
    void FreezeWith(std::vector<SymScalar> atoms);

    // e as a polynomial (AddAtomsOf(e) returned true before Freeze).
    MultiPolynomial Convert(const SymScalar& e) const;
    // The canonical sum (simplified) that p stands for.
    SymScalar ToExpression(const MultiPolynomial& p) const;
    // The same sum built from the terms in FLINT's order: the general path
    // that ToExpression must match (tests compare them).
    SymScalar ToExpressionInRingOrder(const MultiPolynomial& p) const;

    // Some atom is a negative power (x^-1): the ring then is not the
    // polynomials of the expressions' variables.
    bool HasNegativePowerAtom() const;
    int AtomCount() const noexcept { return static_cast<int>(atoms_.size()); }
    const SymScalar& Atom(int i) const { return atoms_[static_cast<std::size_t>(i)]; }
    const fmpz_mpoly_ctx_struct* Context() const noexcept { return context_; }

private:
    int AtomIndex(const SymScalar& atom) const;
    int SearchAtomIndex(const SymScalar& atom) const;
    MultiPolynomial ConvertNode(const SymScalar& e) const;
    bool AddMonomial(const SymScalar& e, fmpz_t coefficient, ulong* exponents) const;
    // ToExpression over free variables with whole coefficients; null when
    // p is not of that kind.
    SymScalar ToPlainExpression(const MultiPolynomial& p) const;

    std::vector<SymScalar> atoms_;  // sorted canonically once frozen
    // AtomIndex's answers for the first nodes it was asked about; the
    // handles keep the nodes (and so their addresses) alive.
    static constexpr std::size_t kIndexCacheSize = 16;
    mutable std::vector<std::pair<SymScalar, int>> indexOfNode_;
    // Once frozen: FLINT's context, the thread's shared one for the number
    // of atoms (see Freeze) or ownContext_.
    fmpz_mpoly_ctx_struct* context_ = nullptr;
    fmpz_mpoly_ctx_t ownContext_;
    bool ownsContext_ = false;
};

// While one lives on a thread, products and powers in the polynomial algebra
// whose estimated result exceeds the given coefficient bits (or the general
// limit, if that is lower) are refused with AlgebraException. The
// simplification strategies try expansions as candidates they may drop: one
// that would take long is better not tried. Nested limits keep the lowest.
class ExpansionSizeLimit {
public:
    explicit ExpansionSizeLimit(double bits);
    ~ExpansionSizeLimit();
    ExpansionSizeLimit(const ExpansionSizeLimit&) = delete;
    ExpansionSizeLimit& operator=(const ExpansionSizeLimit&) = delete;

private:
    double previous_;
};

// The operations the expression layer calls. Each returns false (results
// untouched) when an operand is not a polynomial over the rationals in its
// atoms; the callers then fall back to the coefficient-list algorithms.
// Gcd and SquareFreeFactor refuse operands too large to finish in about a
// second (dense ones of degree over about 400) with AlgebraException.
namespace MultiPolynomialAlgebra {

// e expanded into its canonical sum.
bool Expand(const SymScalar& e, SymScalar& result);
// g = gcd(a, b) of the integer polynomials a and b scaled by their
// denominators, positive leading coefficient; with the exact cofactors
// a / g and b / g (of the expressions as given). Verified: both divide.
// plainAtoms: the caller has seen that a and b are built of integers,
// rationals, free variables, sums, products and whole powers below 2^16
// only (they are then taken as they are, which they would be anyway), and
// gives their variables as AddAtomsOf would gather them: each name once, as
// the node met first (a before b).
bool Gcd(const SymScalar& a, const SymScalar& b, SymScalar& g, SymScalar* aOverG, SymScalar* bOverG,
         const std::vector<SymScalar>* plainAtoms = nullptr);
// a / b when b divides a exactly; exact false when it does not.
bool Quotient(const SymScalar& a, const SymScalar& b, SymScalar& quotient, bool& exact);
// content * product of f_k^k with the f_k square-free and pairwise coprime,
// f_k the product of every irreducible factor of multiplicity k.
bool SquareFreeFactor(const SymScalar& e, SymScalar& result);

}  // namespace MultiPolynomialAlgebra
