// Scaled values: a double mantissa of magnitude in [0.5, 1) (or 0) and a
// binary exponent far wider than a double's.
#include "symbolic/nodes/ScaledValue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "symbolic/core/SCBigInteger.h"
#include "symbolic/nodes/FixedArityRValue.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

// Binary exponents a product of doubles keeps, summed over the exact-number
// factors: beyond it a partial product may leave the double range.
constexpr double kWideExponentSum = 960.0;
// Exponents are kept within this, far beyond any double, so no sum of them
// overflows.
constexpr long long kExponentLimit = 1LL << 40;
// Arithmetic nodes entered below a factor; deeper ones give their value.
constexpr int kMaxDepth = 48;
// Powers up to this exponent take pow of the mantissa; larger ones go by
// logarithms, whose error grows with the exponent.
constexpr double kDirectPowerLimit = 64.0;

struct Scaled {
    double mantissa = 0.0;
    long long exponent = 0;
};

Scaled Normalized(double m, long long e)
{
    if (m == 0.0)
        return {m, 0};
    int k = 0;
    const double f = std::frexp(m, &k);
    return {f, std::clamp(e + k, -kExponentLimit, kExponentLimit)};
}

Scaled Times(Scaled a, Scaled b) { return Normalized(a.mantissa * b.mantissa, a.exponent + b.exponent); }

Scaled Plus(Scaled a, Scaled b)
{
    if (a.mantissa == 0.0)
        return b;
    if (b.mantissa == 0.0)
        return a;
    const long long e = std::max(a.exponent, b.exponent);
    const auto shifted = [e](Scaled s) {
        return std::ldexp(s.mantissa, static_cast<int>(std::max(s.exponent - e, -2000LL)));
    };
    return Normalized(shifted(a) + shifted(b), e);
}

bool FromReal(SCReal value, Scaled& out)
{
    if (value.kind != SCReal::Finite || !std::isfinite(value.value))
        return false;
    out = Normalized(value.value, 0);
    return true;
}

bool IsExactNumberType(int typeId) { return typeId == NodeType::Integer || typeId == NodeType::Rational; }

bool IsExactExponent(const SymScalar& exponent) { return IsExactNumberType(exponent.GetTypeId()); }

bool NumberValue(const RValue& node, Scaled& out)
{
    if (node.GetTypeId() == NodeType::Integer) {
        const SCBigInteger& value = static_cast<const RVInteger&>(node).GetValue();
        if (value.IsSpecial())
            return false;
        int e = 0;
        const double m = value.ToScaledDouble(e);
        out = Normalized(m, e);
        return true;
    }
    const auto& rational = static_cast<const RVRational&>(node);
    const SCBigInteger& numerator = rational.GetNumerator();
    const SCBigInteger& denominator = rational.GetDenominator();
    if (numerator.IsSpecial() || denominator.IsSpecial() || denominator.IsZero())
        return false;
    int en = 0;
    int ed = 0;
    const double mn = numerator.ToScaledDouble(en);
    const double md = denominator.ToScaledDouble(ed);
    out = Normalized(mn / md, static_cast<long long>(en) - ed);
    return true;
}

// An exact exponent p/q as two machine integers (q > 0); false for other
// exponents and for parts beyond 2^31.
bool SmallRatio(const SymScalar& exponent, long long& p, long long& q)
{
    const auto word = [](const SCBigInteger& n, long long& out) {
        std::uint64_t w = 0;
        if (n.IsSpecial() || !n.ReadWord(w) || w > (std::uint64_t{1} << 31))
            return false;
        out = n.IsNegative() ? -static_cast<long long>(w) : static_cast<long long>(w);
        return true;
    };
    if (exponent.GetTypeId() == NodeType::Integer) {
        q = 1;
        return word(static_cast<const RVInteger&>(*exponent).GetValue(), p);
    }
    if (exponent.GetTypeId() != NodeType::Rational)
        return false;
    const auto& rational = static_cast<const RVRational&>(*exponent);
    return word(rational.GetNumerator(), p) && word(rational.GetDenominator(), q) && q > 0;
}

// b^r, where b is no 0 or the exponent positive; false where the plain
// power has no real value (a negative base of a fractional exponent). An
// exact exponent splits the binary exponent's multiple exactly: 1/3 as a
// double times an exponent of thousands would cost the last digits.
bool PowerOf(Scaled b, double r, const SymScalar* exponentNode, Scaled& out)
{
    if (!std::isfinite(r))
        return false;
    if (b.mantissa == 0.0) {
        if (r <= 0.0)
            return false;
        out = {0.0, 0};
        return true;
    }
    bool negative = false;
    if (b.mantissa < 0.0) {
        if (std::trunc(r) != r)
            return false;
        negative = std::fmod(r, 2.0) != 0.0;
    }
    const double m = std::fabs(b.mantissa);
    long long p = 0;
    long long q = 1;
    double whole = 0.0;
    double fraction = 0.0;
    double factor = 1.0;
    const bool smallExponent = std::llabs(b.exponent) < (1LL << 31);
    if (std::fabs(r) <= kDirectPowerLimit && smallExponent && exponentNode != nullptr &&
        SmallRatio(*exponentNode, p, q)) {
        // e p / q = k + f/q exactly (|e|, |p| <= 2^31).
        const long long ep = b.exponent * p;
        long long k = ep / q;
        if (ep % q != 0 && ep < 0)
            --k;
        whole = static_cast<double>(k);
        fraction = static_cast<double>(ep - k * q) / static_cast<double>(q);
        factor = std::pow(m, r);
    } else {
        double t = 0.0;
        if (std::fabs(r) <= kDirectPowerLimit) {
            factor = std::pow(m, r);
            t = static_cast<double>(b.exponent) * r;
        } else {
            t = r * (std::log2(m) + static_cast<double>(b.exponent));
        }
        whole = std::floor(t);
        fraction = t - whole;
    }
    if (std::fabs(whole) > static_cast<double>(kExponentLimit)) {
        // Far out of range: an infinity or 0 after rounding.
        out = {negative ? -0.5 : 0.5, whole > 0 ? kExponentLimit : -kExponentLimit};
        return true;
    }
    const Scaled s = Normalized(factor * std::exp2(fraction), static_cast<long long>(whole));
    out = {negative ? -s.mantissa : s.mantissa, s.exponent};
    return true;
}

bool ValueOf(const SymScalar& x, Scaled& out, int depth, const OperandValues& values);

bool ProductOf(std::span<const SymScalar> factors, Scaled& out, int depth, const OperandValues& values)
{
    Scaled acc{0.5, 1};
    for (const SymScalar& factor : factors) {
        Scaled f;
        if (!ValueOf(factor, f, depth, values))
            return false;
        acc = Times(acc, f);
    }
    out = acc;
    return true;
}

// An exact number from its digits; a sum, product, power, quotient or
// negation whose value is no normal double from its operands; anything else
// from its current value.
bool ValueOf(const SymScalar& x, Scaled& out, int depth, const OperandValues& values)
{
    const RValue& node = *x;
    const int typeId = node.GetTypeId();
    if (IsExactNumberType(typeId))
        return NumberValue(node, out);
    const SCReal current = values.Of(node);
    if (IsNormalNumber(current) || depth >= kMaxDepth)
        return FromReal(current, out);
    switch (typeId) {
    case NodeType::Product:
        if (const auto* product = dynamic_cast<const NaryRValue*>(&node))
            return ProductOf(product->Operands(), out, depth + 1, values);
        break;
    case NodeType::Sum:
        if (const auto* sum = dynamic_cast<const NaryRValue*>(&node)) {
            Scaled acc;
            for (const SymScalar& term : sum->Operands()) {
                Scaled t;
                if (!ValueOf(term, t, depth + 1, values))
                    return false;
                acc = Plus(acc, t);
            }
            out = acc;
            return true;
        }
        break;
    case NodeType::Power:
        if (const auto* power = dynamic_cast<const PowerRValue*>(&node)) {
            Scaled base;
            const SCReal r = values.Of(*power->Exponent());
            return r.kind == SCReal::Finite && ValueOf(power->Base(), base, depth + 1, values) &&
                   PowerOf(base, r.value, &power->Exponent(), out);
        }
        break;
    case NodeType::UMinus:
        if (const auto* minus = dynamic_cast<const UnaryRValue*>(&node)) {
            if (!ValueOf(minus->Operands()[0], out, depth + 1, values))
                return false;
            out.mantissa = -out.mantissa;
            return true;
        }
        break;
    default: break;
    }
    return FromReal(current, out);
}

SCReal ToReal(Scaled s)
{
    if (s.mantissa == 0.0)
        return SCReal(s.mantissa);
    // ldexp rounds a result in the subnormal range once, as a quotient would.
    const double v = std::ldexp(s.mantissa, static_cast<int>(std::clamp(s.exponent, -4000LL, 4000LL)));
    if (std::isinf(v))
        return SCReal::ConstructFromKind(v > 0 ? SCReal::PlusInfinity : SCReal::MinusInfinity);
    return SCReal(v);
}

// The exact number a factor is or is a power of (with its exponent's value).
const RValue* NumberBaseOf(const SymScalar& factor, double& exponent)
{
    exponent = 1.0;
    const RValue* base = factor.GetNode();
    if (factor.GetTypeId() == NodeType::Power) {
        const auto& power = static_cast<const PowerRValue&>(*factor);
        if (!IsExactExponent(power.Exponent()))
            return nullptr;
        const SCReal r = power.Exponent()->GetCachedValue();
        if (r.kind != SCReal::Finite)
            return nullptr;
        exponent = r.value;
        base = power.Base().GetNode();
    }
    return base != nullptr && IsExactNumberType(base->GetTypeId()) ? base : nullptr;
}

}  // namespace

bool HasWideNumberFactors(std::span<const SymScalar> factors)
{
    double exponents = 0.0;
    for (const SymScalar& factor : factors) {
        double r = 1.0;
        const RValue* base = NumberBaseOf(factor, r);
        if (base == nullptr)
            continue;
        const SCReal value = base->GetCachedValue();
        if (!IsNormalNumber(value))
            return true;
        exponents += std::fabs(std::ilogb(value.value) * r);
        if (exponents > kWideExponentSum)
            return true;
    }
    return false;
}

bool IsWideNumberBase(const SymScalar& base)
{
    if (!IsExactNumberType(base.GetTypeId()))
        return false;
    return !IsNormalNumber(base->GetCachedValue());
}

SCReal OperandValues::Of(const RValue& node) const
{
    switch (kind) {
    case Kind::Numeric: return node.GetNumericValue();
    case Kind::WithValue: return node.EvaluateWithValues(*variable, value);
    default: return node.GetCachedValue();
    }
}

SCReal ScaledProductValue(std::span<const SymScalar> factors, SCReal plain, const OperandValues& values)
{
    Scaled s;
    return ProductOf(factors, s, 0, values) ? ToReal(s) : plain;
}

SCReal ScaledPowerValue(const SymScalar& base, const SymScalar& exponent, SCReal exponentValue, SCReal plain)
{
    Scaled b;
    Scaled s;
    // The base is an exact number: no other value enters.
    if (exponentValue.kind != SCReal::Finite || !ValueOf(base, b, 0, OperandValues{}) || !PowerOf(b, exponentValue.value, &exponent, s))
        return plain;
    return ToReal(s);
}
