// The polynomial algebra that the nodes call while simplifying: the value of
// a gcd node and the common factor of two sums. It is implemented by the
// algebra library, one layer above the nodes, which registers it once at
// start-up (every program that links pl_symalgebra does so before main).
// Without it a gcd node stays as it is and two sums share only the common
// factor of their terms: weaker results, never wrong ones.
#pragma once

#include <atomic>

class SymScalar;

// Each entry is the handle operation of the same name; none may be null.
struct PolynomialAlgebraHook {
    // SymGCD(a, b): the common factor of a and b, simplified.
    SymScalar (*commonFactor)(const SymScalar& a, const SymScalar& b);
    // a.FirstCommonPolynomialVariable(b): an error node when none.
    SymScalar (*firstCommonPolynomialVariable)(const SymScalar& a, const SymScalar& b);
    // a.PolynomialGCD(b).
    SymScalar (*polynomialGcd)(const SymScalar& a, const SymScalar& b);
    // a.PolynomialQuotient(b).
    SymScalar (*polynomialQuotient)(const SymScalar& a, const SymScalar& b);
};

// Installs the implementation (static storage; null removes it). Called from
// a static initializer; readers on any thread see either the old or the new
// table, never a partial one.
void SetPolynomialAlgebraHook(const PolynomialAlgebraHook* hook) noexcept;
// The registered implementation, or null.
const PolynomialAlgebraHook* GetPolynomialAlgebraHook() noexcept;
