// Builders and comparisons shared by the polynomial and simplification tests.
#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "symbolic/nodes/SymScalar.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/RVNumeric.h"

namespace algebratest {

inline SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
inline SymScalar Rat(int n, int d)
{
    return RVRational::MakeReduced(SCBigInteger::ConstructFromInt(n), SCBigInteger::ConstructFromInt(d));
}
inline SymScalar Var(const char* name, double value)
{
    return SymScalar::ConstructVariableText(WideFromText(name), SCReal(value));
}
inline SymScalar Add(const SymScalar& a, const SymScalar& b) { return SymAdd(a, b); }
inline SymScalar Sub(const SymScalar& a, const SymScalar& b) { return SymSubtract(a, b); }
inline SymScalar Mul(const SymScalar& a, const SymScalar& b) { return SymMultiply(a, b); }
inline SymScalar Div(const SymScalar& a, const SymScalar& b) { return SymDivide(a, b); }
inline SymScalar Pow(const SymScalar& a, int n) { return SymPower(a, Int(n)); }

inline std::string Text(const SymScalar& x) { return wide_string_detail::ToUtf8(x.ToLinearText(15)); }

// The value of the whole tree recomputed from the variables' own values.
inline double Value(const SymScalar& x)
{
    SymScalar copy = x;
    copy.ReevaluateNumeric();
    return copy.GetValue().value;
}

// Canonical equality of the simplified forms, with both texts on failure.
inline ::testing::AssertionResult SameExpression(const SymScalar& actual, const SymScalar& expected)
{
    const SymScalar a = actual.Simplify();
    const SymScalar e = expected.Simplify();
    if (a.Equals(e))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(a) << " is not " << Text(e);
}

// Equal once the difference is expanded (sums of products compared term by
// term).
inline ::testing::AssertionResult SameExpanded(const SymScalar& actual, const SymScalar& expected)
{
    SymScalar difference = SymSubtract(actual, expected);
    if (difference.Expand().IsZero())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(actual.Simplify()) << " does not expand to " << Text(expected.Simplify());
}

// Equal values within a relative tolerance.
inline ::testing::AssertionResult SameValue(const SymScalar& actual, const SymScalar& expected, double tolerance = 1e-9)
{
    const double a = Value(actual);
    const double e = Value(expected);
    if (std::abs(a - e) <= tolerance * (1.0 + std::abs(e)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Text(actual) << " = " << a << " but " << Text(expected) << " = " << e;
}

}  // namespace algebratest
