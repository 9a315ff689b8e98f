// Antiderivatives that involve a power Q^p of a quadratic
// Q(x) = a x^2 + b x + c, for p = -1, 1/2 and -1/2: of Q^p itself (the
// power rule) and of x Q^p (the product step). The arctangent, logarithm and
// arcsine forms are chosen on the current numeric values of the
// coefficients, so a result holds near the values the rule saw.
#pragma once

#include "symbolic/algebra/IndefiniteIntegralGenerators.h"

// Holds a, b and c with their cached values (the branch tests read them).
// As a plain antiderivative rule it answers 0, 0 and false: the family is
// used through the operations below. ok reports success.
class QuadraticIntegralGenerator : public IndefiniteIntegralGenerator {
public:
    QuadraticIntegralGenerator(const SymScalar& a, const SymScalar& b, const SymScalar& c) : a_(a), b_(b), c_(c) {}

    SymScalar Antiderivative(const SymScalar& u) const override;
    SymScalar Apply(const SymScalar& u) const override;

    // Antiderivative of Q^p.
    virtual SymScalar IntegratePower(const SymScalar& x, bool& ok) const;
    // Antiderivative of Q^(-p).
    virtual SymScalar IntegrateOppositePower(const SymScalar& x, bool& ok) const;
    // Q^(-p).
    virtual SymScalar OppositePower(const SymScalar& x) const;
    // Antiderivative of Q' Q^p.
    virtual SymScalar IntegrateDerivativeTimesPower(const SymScalar& x) const;
    // Antiderivative of x Q^p: (Q' Q^p - b Q^p) / (2a) integrated.
    SymScalar IntegrateXTimesPower(const SymScalar& x, bool& ok) const;

    // a x^2 + b x + c.
    SymScalar Evaluate(const SymScalar& x) const;
    // b b - 4 a c, as an expression and from the cached values.
    SymScalar Discriminant() const;
    SCReal DiscriminantValue() const;
    // 2 arctan((b + 2x a)/e) / e with e = sqrt(-(b b - 4 a c)).
    SymScalar ArctanForm(const SymScalar& x) const;
    // (log(w - e) - log(w + e)) / e with e = sqrt(b b - 4 a c), w = b + 2x a.
    SymScalar LogForm(const SymScalar& x) const;

protected:
    SymScalar a_;
    SymScalar b_;
    SymScalar c_;
};

// p = -1.
class PowerMinusOneQuadraticIntegralGenerator : public QuadraticIntegralGenerator {
public:
    using QuadraticIntegralGenerator::QuadraticIntegralGenerator;
    // Arctangent form for a negative discriminant value, else the logarithm
    // form; a discriminant that simplifies to 0 (a perfect square) gives
    // -2/(2 a x + b), where the logarithm form would divide by sqrt(0).
    SymScalar IntegratePower(const SymScalar& x, bool& ok) const override;
    SymScalar IntegrateOppositePower(const SymScalar& x, bool& ok) const override;
    SymScalar OppositePower(const SymScalar& x) const override;
    SymScalar IntegrateDerivativeTimesPower(const SymScalar& x) const override;
};

// p = 1/2, or p = -1/2 when the flag is set.
class PowerHalfOrMinusHalfQuadraticIntegralGenerator : public QuadraticIntegralGenerator {
public:
    using QuadraticIntegralGenerator::QuadraticIntegralGenerator;
    void SetMinusHalf(bool minusHalf) noexcept { minusHalf_ = minusHalf; }

    SymScalar IntegratePower(const SymScalar& x, bool& ok) const override;
    SymScalar IntegrateOppositePower(const SymScalar& x, bool& ok) const override;
    SymScalar OppositePower(const SymScalar& x) const override;
    SymScalar IntegrateDerivativeTimesPower(const SymScalar& x) const override;
    // Antiderivative of Q^(1/2); ok is false for a perfect square (its
    // discriminant simplifies to 0).
    SymScalar IntegrateSqrt(const SymScalar& x, bool& ok) const;
    // Antiderivative of Q^(-1/2): the arcsine form when a's value is not
    // positive and the discriminant's is not near 0, else the logarithm form.
    SymScalar IntegrateInverseSqrt(const SymScalar& x, bool& ok) const;
    // Q^(1/2) and Q^(-1/2).
    SymScalar SqrtOfQuadratic(const SymScalar& x) const;
    SymScalar InverseSqrtOfQuadratic(const SymScalar& x) const;

private:
    bool minusHalf_ = false;
};
