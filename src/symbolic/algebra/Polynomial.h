// Polynomials in one chosen variable (or sub-expression such as sin(x)) with
// symbolic coefficients: construction from expressions, products,
// differences and the roots of low degrees (Polynomial.cpp); long division,
// pseudo-division, subresultant gcds and contents (PolynomialDivision.cpp).
#pragma once

#include <cstdint>

#include "symbolic/algebra/CoefficientList.h"
#include "symbolic/nodes/SymScalar.h"

class SymScalarList;

// The value a polynomial stands for is
//     content factor * sum of coefficient * variable^power.
// Construction leaves integers as the numeric parts of the coefficients; the
// content factor carries the rational factor taken out. Copies share the
// coefficient list (SCoefficientList); operations named as producing a copy
// never change their operands' lists, the in-place ones (MultiplyCoefficients,
// DivideCoefficients, RemoveContent, Normalise of the list) expect the caller
// to own the list (MakeUnique first).
//
// Input domain: any expression. Terms whose exponent of the variable is not a
// positive integer of one 16-bit digit count as coefficients of power 0.
// Failure: expansion beyond the operand cap throws AlgebraException; the
// division and gcd loops poll AlgebraCancel and let its exception pass.
// One thread at a time.
class Polynomial : public SCoefficientList {
public:
    // The empty polynomial (0) in the integer 0 as variable.
    Polynomial();

    // --- construction ---
    static Polynomial ConstructFromExpression(const SymScalar& expression, const SymScalar& variable);
    // No terms, content factor 1.
    static Polynomial ConstructInVariable(const SymScalar& variable);
    // Shares the other's list; copies variable and content factor.
    static Polynomial ConstructCopy(const Polynomial& other) { return other; }
    // As ConstructCopy; nothing when both already share one list.
    void Assign(const Polynomial& other);
    // Terms of a and b multiplied pairwise, normalised.
    static Polynomial ConstructProduct(const Polynomial& a, const Polynomial& b);
    // a - b, over the common content.
    static Polynomial ConstructDifference(const Polynomial& a, const Polynomial& b);

    // --- parts ---
    const SymScalar& GetVariable() const noexcept { return variable_; }
    const SymScalar& GetContentFactor() const noexcept { return content_; }
    void SetContentFactor(const SymScalar& c) { content_ = c; }
    std::uint16_t Degree() const { return List().Degree(); }
    SymScalar LeadingCoefficient() const { return List().LeadingCoefficient(); }
    // The coefficient of that power times the content factor, expanded.
    SymScalar GetCoefficient(std::uint16_t power) const;
    // Returns the content factor and sets it to 1.
    SymScalar TakeContent();
    void MultiplyCoefficients(const SymScalar& s) { List().MultiplyCoefficients(s); }
    void DivideCoefficients(const SymScalar& s) { List().DivideCoefficients(s); }
    // Multiplies both coefficient lists so that they share the denominator L
    // of the two content factors; returns 1/L. Content factors stay as they were.
    SymScalar BringToCommonContent(Polynomial& other);

    // --- values ---
    // Sum of coefficient * value^power, without the content factor.
    SymScalar SumAt(const SymScalar& value) const;
    // SumAt times the content factor, simplified.
    SymScalar ValueAt(const SymScalar& value) const;
    SymScalar ToExpression() const { return ValueAt(variable_); }

    // --- power shifts (copies) ---
    Polynomial ShiftedBy(int n) const;
    Polynomial WithPowersDividedBy(std::uint16_t n) const;
    Polynomial WithoutLowestPower() const;

    // --- roots (appended to the list, unsimplified) ---
    // Degrees 1 and 2 only; false (nothing appended) otherwise.
    bool Roots(SymScalarList& roots) const;
    // As Roots after substituting y = variable^k for the gcd k of the powers;
    // each root y gives y^(1/k), and for even k also -y^(1/k).
    bool RootsReducingPowers(SymScalarList& roots) const;

    // --- division (PolynomialDivision.cpp) ---
    // Long division by divisor. remainderLeft is set when a non-zero remainder
    // was left: the remainder's degree fell below the divisor's, or its
    // leading term did not cancel (the division then stops instead of
    // looping). The receiver is not changed.
    Polynomial Divide(const Polynomial& divisor, bool& remainderLeft) const;
    // One step on this running remainder.
    void DivisionStep(const Polynomial& divisor, Polynomial& quotient, bool& remainderLeft);
    // lc(D)^(k+1) * A = Q * D + R with k = deg A - deg D; returns Q.
    Polynomial PseudoDivide(const Polynomial& divisor, Polynomial& remainder) const;
    void PseudoDivisionStep(const Polynomial& divisor, Polynomial& quotient, int n);
    // One step of the subresultant sequence on (this, other); true when done.
    bool SubresultantStep(Polynomial& other, SymScalar& g, SymScalar& h);
    // Divides the coefficients by their common factor and returns it (0 for
    // an empty list). The content factor is not touched.
    SymScalar RemoveContent();
    // Gcd of the primitive parts, sign made non-negative where known.
    Polynomial PrimitiveGcd(Polynomial other) const;
    // Gcd including the common factor of the contents. Changes this
    // polynomial (primitive coefficients, content factor 1).
    Polynomial Gcd(Polynomial other);

private:
    SymScalar variable_;
    SymScalar content_;
};
