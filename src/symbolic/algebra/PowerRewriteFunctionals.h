// Rewrites of powers and roots: even powers of one trigonometric kind, the
// half-angle tangent substitution, fractional powers of sums, and products of
// roots of negative quantities, of absolute values and of even roots.
//
// Each rewrites the visited handle in place and simplifies what it built;
// callers make the root unique first. Only the root combination can fail
// (expansion beyond the operand cap throws AlgebraException).
#pragma once

#include "symbolic/nodes/SymScalarFunctional.h"

// b^e with b of the trig kind (sin 28, cos 29, sinh 31, cosh 32), e an integer
// of 16 bits with |e| >= 2: b^2 is replaced by its Pythagorean form
// (sin^2 u -> 1 - cos^2 u, cos^2 u -> 1 - sin^2 u, sinh^2 u -> -1 + cosh^2 u,
// cosh^2 u -> 1 + sinh^2 u).
class SinSquaredRemovalFunctional : public PolyRecurseFirstSymScalarFunctional {
public:
    explicit SinSquaredRemovalFunctional(int trigKind) : trigKind_(trigKind) {}
    void Apply(SymScalar& h) override;

private:
    int trigKind_;
};

// sin, cos, sinh, cosh of an argument containing the angle, in terms of
// t = tan(u/2) (tanh(u/2) for the hyperbolic functions).
class SpecificAngleTanHalfAngleSubstitutionFunctional : public RecurseFirstSymScalarFunctional {
public:
    explicit SpecificAngleTanHalfAngleSubstitutionFunctional(SymScalar angle) : angle_(std::move(angle)) {}
    void Apply(SymScalar& h) override;

private:
    SymScalar angle_;
};

// b^(p/q) with b a sum and p > q > 0 (16-bit parts): b^(p mod q / q) times
// the expanded b^(p div q), multiplied out term by term.
class ExpandFractionalPowersFunctional : public RecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};

// An even number (at least 2) of factors sqrt(b) or 1/sqrt(b) with b < 0 (by
// cached value) become roots of -b, with the sign i^2 = -1 accounted for.
class CombineNegativeRootsFunctional : public RecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};

// Two or more factors |u| or |u|^(-1) become one absolute value.
class CombineAbsoluteValuesFunctional : public RecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};

// Two or more even roots among a product's factors become one square root.
class CombineSqrtFunctional : public RecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};

// (s^d)^e -> s^(d e)   for integer e, whatever the sign of s: the power rule
// where s^d has a value. Exact simplification keeps sqrt(s)^2 unless s is
// known not negative; an equation squared to clear its roots holds only
// where they have values, so it may use this.
class PowersOfRootsFunctional : public RecurseFirstSymScalarFunctional {
public:
    void Apply(SymScalar& h) override;
};
