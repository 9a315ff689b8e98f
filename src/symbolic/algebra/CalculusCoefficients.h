// Coefficients of an argument that is linear or quadratic in a variable, as
// the antiderivative and closed-form sum rules read them.
#pragma once

class SymScalar;

// u = a x + b with a and b free of x (also inside intermediate-variable
// definitions): writes a and b (expanded, with fresh cached values) and
// returns true. Anything else returns false and writes nothing.
bool LinearCoefficients(const SymScalar& u, const SymScalar& x, SymScalar& a, SymScalar& b);
// u = a x^2 + b x + c likewise.
bool QuadraticCoefficients(const SymScalar& u, const SymScalar& x, SymScalar& a, SymScalar& b, SymScalar& c);
// True when e does not depend on x, intermediate-variable definitions
// included.
bool IsFreeOf(const SymScalar& e, const SymScalar& x);
