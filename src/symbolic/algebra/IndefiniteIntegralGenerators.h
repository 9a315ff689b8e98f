// The antiderivative rules of the indefinite integral: one small object per
// elementary function, made for one integration step and then dropped.
// IndefiniteIntegralRValue::Integrate (Antiderivative.cpp) picks the rule by
// the integrand's node class and handles the linear argument.
#pragma once

#include "symbolic/nodes/SymFunction.h"
#include "symbolic/nodes/SymScalar.h"

// A rule for f: the antiderivative F with F' = f, both of one argument u.
// Results are built with the arithmetic builders, not simplified.
class IndefiniteIntegralGenerator {
public:
    virtual ~IndefiniteIntegralGenerator() = default;
    // F(u).
    virtual SymScalar Antiderivative(const SymScalar& u) const = 0;
    // f(u).
    virtual SymScalar Apply(const SymScalar& u) const = 0;
    // The antiderivative of f(u) by x when u is not linear in x: true with
    // the result in out, or false (the default: no such form).
    virtual bool IntegrateNonlinear(const SymScalar& u, const SymScalar& x, SymScalar& out) const;
};

// cos -> sin
class CosIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator {
public:
    SymScalar Antiderivative(const SymScalar& u) const override;
    SymScalar Apply(const SymScalar& u) const override;
};

// sin -> -cos
class SinIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator {
public:
    SymScalar Antiderivative(const SymScalar& u) const override;
    SymScalar Apply(const SymScalar& u) const override;
};

// tan -> -log(cos)
class TanIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator {
public:
    SymScalar Antiderivative(const SymScalar& u) const override;
    SymScalar Apply(const SymScalar& u) const override;
};

// cosh -> sinh
class CoshIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator {
public:
    SymScalar Antiderivative(const SymScalar& u) const override;
    SymScalar Apply(const SymScalar& u) const override;
};

// sinh -> cosh
class SinhIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator {
public:
    SymScalar Antiderivative(const SymScalar& u) const override;
    SymScalar Apply(const SymScalar& u) const override;
};

// exp -> exp
class ExpIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator {
public:
    SymScalar Antiderivative(const SymScalar& u) const override;
    SymScalar Apply(const SymScalar& u) const override;
};

// log u -> u log u - u
class LogIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator {
public:
    SymScalar Antiderivative(const SymScalar& u) const override;
    SymScalar Apply(const SymScalar& u) const override;
};

// arctan u -> u arctan u - log(1 + u^2)/2
class AtanIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator {
public:
    SymScalar Antiderivative(const SymScalar& u) const override;
    SymScalar Apply(const SymScalar& u) const override;
};

// arcsin u -> u arcsin u + sqrt(1 - u^2)
class AsinIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator {
public:
    SymScalar Antiderivative(const SymScalar& u) const override;
    SymScalar Apply(const SymScalar& u) const override;
};

// arccos u -> u arccos u - sqrt(1 - u^2)
class AcosIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator {
public:
    SymScalar Antiderivative(const SymScalar& u) const override;
    SymScalar Apply(const SymScalar& u) const override;
};

// c^u -> c^u / log(c), for a base c free of the variable.
class ExponentIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator {
public:
    explicit ExponentIndefiniteIntegralGenerator(const SymScalar& base) : base_(base) {}
    SymScalar Antiderivative(const SymScalar& u) const override;
    SymScalar Apply(const SymScalar& u) const override;

private:
    SymScalar base_;
};

// u^n -> log u for n = -1, else u^(n+1)/(n+1); a quadratic u takes the
// rules of QuadraticIntegralGenerators.h for n = -1, 1/2 and -1/2.
class PowerIndefiniteIntegralGenerator : public IndefiniteIntegralGenerator {
public:
    explicit PowerIndefiniteIntegralGenerator(const SymScalar& exponent) : exponent_(exponent) {}
    SymScalar Antiderivative(const SymScalar& u) const override;
    SymScalar Apply(const SymScalar& u) const override;
    bool IntegrateNonlinear(const SymScalar& u, const SymScalar& x, SymScalar& out) const override;

private:
    SymScalar exponent_;
};

// g'(u) -> g(u), for a user function g.
class DerivativeFunctionIntegralGenerator : public IndefiniteIntegralGenerator {
public:
    explicit DerivativeFunctionIntegralGenerator(const SymFunction& function) : function_(function) {}
    SymScalar Antiderivative(const SymScalar& u) const override;
    SymScalar Apply(const SymScalar& u) const override;

private:
    SymFunction function_;
};
