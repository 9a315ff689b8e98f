#pragma once

// Integral of a function over a finite interval by the tanh-sinh (double
// exponential) rule. The abscissae crowd towards both ends without ever
// reaching them, so integrable singularities at an end (log x or 1/sqrt(x)
// at 0) are handled, and the function is never evaluated at a or b.

#include "numeric/SCFunction.h"

// The integral of f from a to b (signed: b < a gives the negated value).
// A finite value when the terms fall off towards both ends; a signed
// infinity when they do not (1/x from 0: the integral diverges there);
// indeterminate when a limit is not finite or f is undefined at a sample.
// Samples without a finite value next to an end (within the extended reals'
// zero tolerance of a pole there) are left out: they add nothing measurable
// to a convergent integral.
// Costs kTanhSinhSamples evaluations of f at most.
SCReal TanhSinhIntegral(SCFunction& f, SCReal a, SCReal b);

inline constexpr int kTanhSinhSamples = 289;
