// The polynomial algebra that the nodes call while simplifying: the value of
// a gcd node and the common factor of two sums. It is implemented by the
// algebra library, one layer above the nodes, which registers it once at
// start-up (every program that links pl_symalgebra does so before main).
// Without it a gcd node stays as it is and two sums share only the common
// factor of their terms: weaker results, never wrong ones.
#pragma once

#include <atomic>

class SymScalar;

// Each entry is the handle operation of the same name, or the algebra's
// operation described; none may be null.
struct PolynomialAlgebraHook {
    // SymGCD(a, b): the common factor of a and b, simplified.
    SymScalar (*commonFactor)(const SymScalar& a, const SymScalar& b);
    // a.FirstCommonPolynomialVariable(b): an error node when none.
    SymScalar (*firstCommonPolynomialVariable)(const SymScalar& a, const SymScalar& b);
    // a.PolynomialGCD(b).
    SymScalar (*polynomialGcd)(const SymScalar& a, const SymScalar& b);
    // a.PolynomialQuotient(b): the exact quotient, or the fraction a / b
    // simplified when b does not divide a.
    SymScalar (*polynomialQuotient)(const SymScalar& a, const SymScalar& b);
    // a / b into quotient when b divides a exactly as polynomials; false
    // (quotient untouched) otherwise.
    bool (*exactQuotient)(const SymScalar& a, const SymScalar& b, SymScalar& quotient);
    // The polynomial gcd g of a and b with the exact cofactors a / g and
    // b / g (all canonical); false when the algebra cannot say (then the
    // caller keeps to its own common factors).
    bool (*splitByGcd)(const SymScalar& a, const SymScalar& b, SymScalar& g, SymScalar& aOverG, SymScalar& bOverG);
    // e (a sum, product or power) multiplied out into its canonical sum;
    // false when the algebra does not take e (the nodes expand it then).
    // Throws AlgebraException beyond the expansion caps.
    bool (*expand)(const SymScalar& e, SymScalar& result);
};

// Installs the implementation (static storage; null removes it). Called from
// a static initializer; readers on any thread see either the old or the new
// table, never a partial one.
void SetPolynomialAlgebraHook(const PolynomialAlgebraHook* hook) noexcept;
// The registered implementation, or null.
const PolynomialAlgebraHook* GetPolynomialAlgebraHook() noexcept;
