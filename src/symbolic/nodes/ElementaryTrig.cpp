// Sine, cosine and tangent: derivatives and signs. Their exact values are in
// ElementaryTrigExactValues.cpp.
#include "symbolic/nodes/ElementaryFunctions.h"

#include <cmath>

#include "symbolic/core/SCBigInteger.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVNumeric.h"

// ---------------------------------------------------------------------------
// Large multiples of pi

namespace {

// Powers of integers up to this exponent are formed exactly.
constexpr int kMaxExactPowerExponent = 4096;
// Multiples below 2^20 keep their digits in the double product with pi.
constexpr int kLargeMultipleBits = 21;

// c = p/q (q > 0) for an integer, a rational, or an integer to a small
// non-negative integer power.
bool ExactCoefficient(const SymScalar& c, SCBigInteger& p, SCBigInteger& q)
{
    // The integer and power cases set only p and rely on this denominator. Both outputs may
    // already be written when the result is false, so a caller may use them only after true.
    q = SCBigInteger::ConstructFromInt(1);
    switch (c.GetTypeId()) {
    case NodeType::Integer:
        p = static_cast<const RVInteger&>(*c).GetValue();
        break;
    case NodeType::Rational:
        p = static_cast<const RVRational&>(*c).GetNumerator();
        q = static_cast<const RVRational&>(*c).GetDenominator();
        break;
    case NodeType::Power: {
        const auto& power = static_cast<const PowerRValue&>(*c);
        // Both parts must be integer nodes; 2^(1/2) or a symbolic base has no exact p/q here.
        if (power.Base().GetTypeId() != NodeType::Integer || power.Exponent().GetTypeId() != NodeType::Integer)
            return false;
        const SCBigInteger& n = static_cast<const RVInteger&>(*power.Exponent()).GetValue();
        // The order counts: ToShort is reached only after special and oversized values are ruled
        // out, and the cast below then sees 0 to 4096. So 2^100 is accepted as p = 2^100, q = 1,
        // while 2^5000 is refused.
        if (n.IsSpecial() || !n.FitsSmall() || n.ToShort() < 0 || n.ToShort() > kMaxExactPowerExponent)
            return false;
        p = SCBigPower(static_cast<const RVInteger&>(*power.Base()).GetValue(), static_cast<std::uint16_t>(n.ToShort()));
        break;
    }
    default: return false;
    }
    // p may be negative or zero, but q must be positive, because the caller reduces p modulo 2q
    // and divides by q.
    return !p.IsSpecial() && !q.IsSpecial() && !q.IsZero() && !q.IsNegative();
}

}  // namespace

// Reduces c*pi, for a large exact c, to halfTurns*pi with the same sine and cosine. For
// (10000001/2)*pi, p mod 4 is 1 and halfTurns is 1/2. On false, halfTurns is left untouched.
bool LargeMultipleOfPi(const SymScalar& operand, double& halfTurns)
{
    if (operand.GetTypeId() != NodeType::Product)
        return false;
    const auto& factors = static_cast<const ProductRValue&>(*operand).Operands();
    if (factors.size() != 2)
        return false;
    // Pi may be either of the two factors; -1 means that neither is pi.
    const int pi = factors[0].GetTypeId() == NodeType::Pi ? 0 : (factors[1].GetTypeId() == NodeType::Pi ? 1 : -1);
    SCBigInteger p;
    SCBigInteger q;
    // pi < 0 must be tested first, since 1 - pi would then be 2, past the end of the two factors.
    if (pi < 0 || !ExactCoefficient(factors[static_cast<std::size_t>(1 - pi)], p, q))
        return false;
    int pBits = 0;
    int qBits = 0;
    p.ToScaledDouble(pBits);
    q.ToScaledDouble(qBits);
    // The difference of the binary exponents estimates the size of p/q without dividing. Zero and
    // smaller multiples are left to the caller.
    if (p.IsZero() || pBits - qBits < kLargeMultipleBits)
        return false;
    // p mod 2q, in [0, 2q): the remainder takes p's sign.
    SCBigInteger twice = q;
    // Sine and cosine repeat after two half turns, and p/q mod 2 equals (p mod 2q) / q, so the
    // reduction stays in exact integers.
    twice.AddInPlace(q);
    SCBigInteger quotient;
    SCBigInteger remainder;
    p.DivMod(twice, quotient, remainder);
    // For p = -10000001 and q = 2 the remainder -1 becomes 3, so halfTurns is 1.5.
    if (remainder.IsNegative())
        remainder.AddInPlace(twice);
    int rBits = 0;
    const double r = remainder.ToScaledDouble(rBits);
    const double d = q.ToScaledDouble(qBits);
    // The mantissas are divided first and the exponents combined afterwards, so integers too big
    // for a double do not overflow. Rounding comes in only here, after the exact reduction.
    halfTurns = std::ldexp(r / d, rBits - qBits);
    return true;
}

// Returns sin(r*pi) by folding r into [0, 0.5] before multiplying by pi. For r = 1.75 the sign
// turns negative, 0.75 folds to 0.25, and the result is -0.70711.
double SineOfHalfTurns(double r)
{
    r = std::fmod(r, 2.0);
    // fmod keeps the sign of its first argument, so a negative r needs one more period: -0.5
    // becomes 1.5.
    if (r < 0.0)
        r += 2.0;
    double sign = 1.0;
    if (r >= 1.0) {
        r -= 1.0;
        sign = -1.0;
    }
    // sin(pi*r) equals sin(pi*(1 - r)), so the angle passed to sin stays at or below pi/2, and a
    // whole r gives an exact 0.
    if (r > 0.5)
        r = 1.0 - r;
    const double v = std::sin(r * SCReal::Pi);
    // For r = 1 the sign is -1 and v is 0, and their product would be -0.0; the test returns a
    // plain 0.
    return v == 0.0 ? 0.0 : sign * v;
}

// ---------------------------------------------------------------------------
// SinRValue

// (sin x)' = x' * cos(x)
SymScalar SinRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // The degree case must leave before the rule below, which holds for radians only and lacks the
    // factor pi/180.
    if (IsDegrees())
        return DegreeModeDerivative(variable);
    return SymMultiply(Operand()->Derivative(variable), SymCos(Operand(), false));
}

// sin(x) >= 0 for 0 < x < pi (in degrees too: 0 < x < pi < 180)
std::int32_t SinRValue::GetSignCode() const
{
    if (Operand()->IsKnownBetweenZeroAndPi())
        return SignCode::Positive;
    return RValue::GetSignCode();
}

bool SinRValue::IsKnownNonZero() const
{
    // Both bounds have to be strict, since the sine is zero at 0 and at pi. When the range is not
    // known, the general test decides.
    return Operand()->IsKnownBetweenZeroAndPi() || RValue::IsKnownNonZero();
}

// ---------------------------------------------------------------------------
// CosRValue

// (cos x)' = (-x') * sin(x)
SymScalar CosRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    if (IsDegrees())
        return DegreeModeDerivative(variable);
    return SymMultiply(SymNegate(Operand()->Derivative(variable)), SymSin(Operand(), false));
}

// ---------------------------------------------------------------------------
// TanRValue

// (tan x)' = x' * (1 + tan(x)^2)
SymScalar TanRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    if (IsDegrees())
        return DegreeModeDerivative(variable);
    // Staying with the tangent avoids a quotient by cos(x)^2. At x = pi/4 the factor is 1 + 1 = 2.
    const SymScalar tanSquared = SymPower(SymTan(Operand(), false), Integer(2));
    return SymMultiply(Operand()->Derivative(variable), SymAdd(Integer(1), tanSquared));
}
