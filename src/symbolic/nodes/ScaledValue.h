// Values of products and powers whose exact-number factors lie beyond the
// range of doubles: each factor as a mantissa and a binary exponent, rounded
// to a double once, after the whole product is formed. A 400-digit K gives
// K^(1/3)*K^(2/3)/K the value 1, not inf * 0.
#pragma once

#include <cmath>
#include <span>

#include "numeric/SCReal.h"
#include "symbolic/nodes/SymScalar.h"

// A finite value whose double is a normal number (no 0, subnormal, IEEE
// infinity or NaN): a product of such keeps its digits.
inline bool IsNormalNumber(SCReal x) { return x.kind == SCReal::Finite && std::isnormal(x.value); }

// True for factors among which an exact number (an integer, a rational or a
// power of one with a rational exponent) has a double that is no normal
// number, or whose binary exponents add up past what a product of doubles
// keeps. Depends on the numbers only, so a compiled form decides it once.
bool HasWideNumberFactors(std::span<const SymScalar> factors);

// True for an exact number whose double is no normal number (a power of it
// is then formed in scaled form).
bool IsWideNumberBase(const SymScalar& base);

// Where the values of a product's non-number sub-trees come from: the
// nodes' cached values (a refresh, which has refreshed them), their
// GetNumericValue, or their EvaluateWithValues of one variable's value.
struct OperandValues {
    enum class Kind { Cached, Numeric, WithValue };
    Kind kind = Kind::Cached;
    const SymScalar* variable = nullptr;
    SCReal value = SCReal(0.0);

    SCReal Of(const RValue& node) const;
};

// The product of the factors formed in scaled form and rounded once: exact
// numbers from their digits, sums, products and powers whose values left the
// range from their operands, every other factor from its value. `plain`
// where some factor has no such value (undefined, infinite, a negative base
// of a fractional power).
SCReal ScaledProductValue(std::span<const SymScalar> factors, SCReal plain, const OperandValues& values = {});

// base^exponent likewise, for the exponent's value given.
SCReal ScaledPowerValue(const SymScalar& base, const SymScalar& exponent, SCReal exponentValue, SCReal plain);
