#pragma once

// Tolerances and predicates shared by the numeric geometry, so that every
// file agrees on what "zero", "finite" and "undefined" mean.

#include "numeric/SCReal.h"

// Below this a length, a pivot, a determinant or a value counts as zero, and
// two points closer than this (in max-norm) coincide. The same bound as the
// zero tests of SCReal.
inline constexpr double kNumericZero = SCReal::ZeroTolerance;

// A value that arithmetic can go on with: finite kind and a double that is
// neither NaN nor an IEEE infinity (a finite SCReal may hold either).
constexpr bool IsFiniteNumber(SCReal x)
{
    return x.kind == SCReal::Finite && x.value - x.value == 0.0;
}

// No value at all: indeterminate, or a NaN stored in a finite SCReal.
// Infinities are values (poles), not undefined points.
constexpr bool IsUndefinedValue(SCReal x)
{
    return x.IsIndeterminate() || (x.kind == SCReal::Finite && x.value != x.value);
}

// |x| < bound; false for an infinite or undefined x.
inline bool IsBelow(SCReal x, double bound) { return SCRealLess(SCRealAbs(x), SCReal(bound)); }

// The optional status out-parameter of the placement functions.
inline void SetStatus(int* status, int value)
{
    if (status)
        *status = value;
}
