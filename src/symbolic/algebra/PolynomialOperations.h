// Polynomial operations on expressions beside the handle's own
// (SymScalar::PolynomialQuotient, PolynomialGCD, SymGCD).
#pragma once

#include "symbolic/nodes/SymScalar.h"

// a / b into quotient when b divides a exactly as polynomials (a number b:
// any non-zero one); false, quotient untouched, otherwise.
bool PolynomialQuotientIfExact(const SymScalar& a, const SymScalar& b, SymScalar& quotient);

// The polynomial gcd g of a and b (positive leading coefficient) with the
// exact cofactors a / g and b / g, verified; false when a or b is not a
// polynomial over the rationals in its atoms.
bool SplitByPolynomialGcd(const SymScalar& a, const SymScalar& b, SymScalar& g, SymScalar& aOverG, SymScalar& bOverG);
