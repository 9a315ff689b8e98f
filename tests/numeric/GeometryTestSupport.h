/*
 * Compares computed values, vectors and lines with expected numbers and reports what was found
 * when they differ. The line check uses the vector check, which uses the scalar check, so a
 * component that isn't finite fails at each level.
 */
#pragma once

// Comparisons of numeric geometry values in tests.

#include <gtest/gtest.h>

#include <cmath>

#include "numeric/SCReal.h"
#include "numeric/s_line.h"
#include "numeric/s_vector.h"

namespace geomtest {

inline constexpr double kPi = SCReal::Pi;
inline constexpr double kNear = 1e-12;

inline SCReal Inf() { return SCReal::ConstructFromKind(SCReal::PlusInfinity); }
inline SCReal Ind() { return SCReal::ConstructFromKind(SCReal::Indeterminate); }

inline ::testing::AssertionResult FiniteNear(SCReal actual, double expected, double tolerance = kNear)
{
    // The kind is tested as well as the number, so an infinite or indeterminate value fails even
    // if its stored number matches. A NaN fails too, since its comparison with the tolerance is
    // false.
    if (actual.kind == SCReal::Finite && std::fabs(actual.value - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got kind " << actual.kind << " value " << actual.value << ", expected "
                                         << expected;
}

inline ::testing::AssertionResult VectorNear(const s_vector& v, double x, double y, double tolerance = kNear)
{
    if (FiniteNear(v.x, x, tolerance) && FiniteNear(v.y, y, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << v.x.value << ", " << v.y.value << ") kinds (" << v.x.kind
                                         << ", " << v.y.kind << "), expected (" << x << ", " << y << ")";
}

inline ::testing::AssertionResult LineNear(const s_line& l, double a, double b, double k, double tolerance = kNear)
{
    // Coefficients are compared one by one, so the same line written with the opposite normal does
    // not match.
    if (VectorNear(l.normal, a, b, tolerance) && FiniteNear(l.constant, k, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << l.normal.x.value << ", " << l.normal.y.value << ", "
                                         << l.constant.value << "), expected (" << a << ", " << b << ", " << k << ")";
}

}  // namespace geomtest
