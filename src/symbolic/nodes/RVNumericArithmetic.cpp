// Exact arithmetic between number nodes: products, sums and powers, with
// exact roots of integers.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

// Exact powers whose result would need more bits than this (some 10000
// decimal digits) are left unevaluated. The schoolbook products and the
// binary gcd are quadratic, so results near the big integers' own limit of
// 65534 digits took seconds for a short typed power such as 8901678602^25678.
constexpr std::uint64_t kMaxExactPowerBits = 32768;
// Radicands of exact roots stay below this size; beyond it the root is left
// as an unevaluated power.
constexpr std::uint64_t kMaxRadicandBits = 4096;
// Trial divisors tried when factoring a radicand.
constexpr std::uint64_t kMaxTrialDivisor = 1u << 20;

SymScalar MakeInteger(const SCBigInteger& v) { return SymScalar(new RVInteger(v)); }
// Results of arithmetic hand their digits over instead of copying them.
SymScalar MakeInteger(SCBigInteger&& v) { return SymScalar(new RVInteger(std::move(v))); }
SymScalar MakeInteger(std::int32_t v) { return SymScalar(new RVInteger(v)); }
SymScalar MakeIndeterminate() { return SymScalar(new RVIndeterminate()); }
SymScalar MakeInfinity(int sign) { return SymScalar(new RVInfiniteNumber(sign)); }

const RVNumeric* AsNumeric(const SymScalar& x) { return dynamic_cast<const RVNumeric*>(x.GetNode()); }
bool IsIndeterminateNode(const SymScalar& x) { return x.GetTypeId() == NodeType::Indeterminate; }

SCBigInteger Magnitude(const SCBigInteger& v)
{
    SCBigInteger m = v;
    if (m.IsNegative())
        m.Negate();
    return m;
}

// Magnitude below 65536.
bool IsSingleDigit(const SCBigInteger& v) { return !v.IsSpecial() && v.GetCount() == 1; }

std::uint64_t BitLength(const SCBigInteger& v)
{
    const std::size_t n = v.GetCount();
    return 16u * (n - 1) + static_cast<std::uint64_t>(std::bit_width(v.GetDigit(n - 1)));
}

bool PowerTooLarge(const SCBigInteger& base, std::uint64_t exponent)
{
    return BitLength(base) * exponent > kMaxExactPowerBits;
}

std::optional<std::uint64_t> ToUint64(const SCBigInteger& v)
{
    if (v.IsSpecial() || v.IsNegative() || v.GetCount() > 4)
        return std::nullopt;
    std::uint64_t r = 0;
    for (std::size_t i = v.GetCount(); i-- > 0;)
        r = (r << 16) | v.GetDigit(i);
    return r;
}

SCBigInteger FromUint64(std::uint64_t v)
{
    SCBigInteger r;
    SCBigInteger shift = SCBigInteger::ConstructFromInt(65536);
    SCBigInteger place = SCBigInteger::ConstructSmall(1);
    while (v != 0) {
        r = SCBigAdd(r, SCBigMultiply(place, SCBigInteger::ConstructDigit(static_cast<std::uint16_t>(v & 0xFFFF), false)));
        place = SCBigMultiply(place, shift);
        v >>= 16;
    }
    return r;
}

SymScalar MakeRational(const SCBigInteger& numerator, const SCBigInteger& denominator)
{
    return RVRational::MakeReduced(numerator, denominator);
}

// The product of the factors in the factor order of products, the number
// (unless it is 1) last; a single factor stands alone.
SymScalar CanonicalProduct(std::vector<SymScalar> factors, const SymScalar& number)
{
    if (number.IsExactZero())
        return MakeInteger(0);
    SortSymScalars(factors, ReverseCanonicalComparison());
    if (!number.IsOne())
        factors.push_back(number);
    if (factors.empty())
        return MakeInteger(1);
    if (factors.size() == 1)
        return factors.front();
    return SymScalar(new ProductRValue(std::move(factors)));
}

struct PrimePower {
    std::uint64_t prime;
    std::uint64_t exponent;
};

// Prime factors of m by trial division; false when a cofactor is left that
// the trial divisors cannot prove prime.
bool FactorSmall(std::uint64_t m, std::vector<PrimePower>& out)
{
    for (std::uint64_t d = 2; d <= kMaxTrialDivisor && d <= m / d; d += (d == 2 ? 1 : 2)) {
        if (m % d != 0)
            continue;
        PrimePower pp{d, 0};
        while (m % d == 0) {
            m /= d;
            ++pp.exponent;
        }
        out.push_back(pp);
    }
    if (m == 1)
        return true;
    // What is left is prime when no divisor up to its square root exists.
    if (kMaxTrialDivisor < m / kMaxTrialDivisor)
        return false;
    out.push_back({m, 1});
    return true;
}

SymScalar UnevaluatedRoot(const SCBigInteger& m, std::uint64_t a, std::uint64_t g)
{
    return SymPower(MakeInteger(m), MakeRational(FromUint64(a), FromUint64(g)));
}

// m^(a/g) for 0 < a < g with every perfect g-th power taken out: the integer
// outside and (when something stays under the root) inside^(1/root).
void RadicalForm(const SCBigInteger& m, std::uint64_t a, std::uint64_t g, SCBigInteger& outside,
                 std::optional<SymScalar>& root)
{
    outside = SCBigInteger::ConstructSmall(1);
    root.reset();
    std::vector<PrimePower> factors;
    const std::optional<std::uint64_t> small = ToUint64(m);
    if (!small || BitLength(m) * a > kMaxRadicandBits || !FactorSmall(*small, factors)) {
        root = UnevaluatedRoot(m, a, g);
        return;
    }
    std::uint64_t d = g;
    for (const PrimePower& pp : factors) {
        const std::uint64_t total = pp.exponent * a;
        outside = SCBigMultiply(outside, SCBigPower(FromUint64(pp.prime), static_cast<std::uint16_t>(total / g)));
        d = std::gcd(d, total % g);
    }
    if (d == g)
        return;  // a perfect power: nothing stays under the root
    SCBigInteger inside = SCBigInteger::ConstructSmall(1);
    for (const PrimePower& pp : factors) {
        const std::uint64_t rest = (pp.exponent * a) % g / d;
        inside = SCBigMultiply(inside, SCBigPower(FromUint64(pp.prime), static_cast<std::uint16_t>(rest)));
    }
    root = SymPower(MakeInteger(inside), MakeRational(SCBigInteger::ConstructSmall(1), FromUint64(g / d)));
}

SymScalar IntegerPower(const SCBigInteger& n, const SymScalar& exponent)
{
    const SymScalar base = MakeInteger(n);
    return static_cast<const RVInteger&>(*base).Power(exponent);
}

// a * b, a finite factor counting as zero only when it is exactly 0 (the
// tolerance of SCRealMultiply would make 1e-13 * infinity undefined).
SCReal ExactRealProduct(SCReal a, SCReal b)
{
    if (a.IsInfinite() != b.IsInfinite()) {
        const SCReal& finite = a.IsInfinite() ? b : a;
        const SCReal& infinite = a.IsInfinite() ? a : b;
        if (finite.kind == SCReal::Finite && finite.value != 0.0 && !std::isnan(finite.value)) {
            const bool positive = (infinite.kind == SCReal::PlusInfinity) == (finite.value > 0.0);
            return SCReal::ConstructFromKind(positive ? SCReal::PlusInfinity : SCReal::MinusInfinity);
        }
    }
    return SCRealMultiply(a, b);
}

// b^(+inf) and b^(-inf) for a positive base b other than 1.
SymScalar PositiveBaseToInfinity(bool baseAboveOne, const SymScalar& infinity)
{
    const bool plus = static_cast<const RVInfiniteNumber&>(*infinity).IsPlus();
    return baseAboveOne == plus ? MakeInfinity(1) : MakeInteger(0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Integers

SymScalar RVInteger::Multiply(const SymScalar& other) const
{
    if (other.GetTypeId() == NodeType::Integer)
        return MakeInteger(SCBigMultiply(value_, static_cast<const RVInteger&>(*other).value_));
    if (const RVNumeric* n = AsNumeric(other))
        return n->Multiply(Self());
    return SymMultiply(Self(), other);
}

SymScalar RVInteger::Add(const SymScalar& other) const
{
    if (other.GetTypeId() == NodeType::Integer) {
        const SCBigInteger& theirs = static_cast<const RVInteger&>(*other).value_;
        // Small coefficients, the common case of collecting terms, add as
        // machine integers: the same value without a digit walk.
        if (!value_.IsSpecial() && !theirs.IsSpecial() && value_.FitsSmall() && theirs.FitsSmall())
            return SymScalar::ConstructInt(std::int32_t{value_.ToShort()} + theirs.ToShort());
        return MakeInteger(SCBigAdd(value_, theirs));
    }
    if (const RVNumeric* n = AsNumeric(other))
        return n->Add(Self());
    return SymAdd(Self(), other);
}

SymScalar RVInteger::Power(const SymScalar& exponent) const
{
    switch (exponent.GetTypeId()) {
    case NodeType::Indeterminate:
        return MakeIndeterminate();
    case NodeType::InfiniteNumber: {
        const bool plus = static_cast<const RVInfiniteNumber&>(*exponent).IsPlus();
        // 0^(+inf) -> 0, 0^(-inf) -> +inf
        if (value_.IsZero())
            return plus ? MakeInteger(0) : MakeInfinity(1);
        // 1^(+-inf) -> 1
        if (value_.IsOne())
            return Self();
        // (-n)^(+-inf) -> indeterminate
        if (value_.IsNegative())
            return MakeIndeterminate();
        return PositiveBaseToInfinity(true, exponent);
    }
    case NodeType::Integer:
        return PowerByInteger(static_cast<const RVInteger&>(*exponent).value_);
    case NodeType::Rational: {
        const auto& r = static_cast<const RVRational&>(*exponent);
        return PowerByRational(r.GetNumerator(), r.GetDenominator());
    }
    default:
        return PowerFallback(exponent);
    }
}

SymScalar RVInteger::PowerByInteger(const SCBigInteger& e) const
{
    // 0^e -> 0 for e > 0, 1 for e = 0, +inf for e < 0
    if (value_.IsZero())
        return e.IsZero() ? MakeInteger(1) : (e.IsNegative() ? MakeInfinity(1) : MakeInteger(0));
    // 1^e -> 1;  n^0 -> 1
    if (value_.IsOne() || e.IsZero())
        return MakeInteger(1);
    const SCBigInteger k = Magnitude(e);
    // n^e stays unevaluated for exponents of more than one digit
    if (!IsSingleDigit(k) || PowerTooLarge(value_, k.GetDigit(0)))
        return PowerFallback(MakeInteger(e));
    const SCBigInteger q = SCBigPower(value_, k.GetDigit(0));
    if (!e.IsNegative())
        return MakeInteger(q);
    // n^(-k) -> 1/n^k, the sign moving to the numerator
    return MakeRational(SCBigInteger::ConstructSmall(1), q);
}

// n^(p/q), q >= 2, p/q reduced.
SymScalar RVInteger::PowerByRational(const SCBigInteger& p, const SCBigInteger& q) const
{
    const SymScalar exponent = MakeRational(p, q);
    // 0^(p/q) -> 0 for p > 0, +inf for p < 0
    if (value_.IsZero())
        return p.IsNegative() ? MakeInfinity(1) : MakeInteger(0);
    if (value_.IsOne())
        return MakeInteger(1);
    const SCBigInteger absP = Magnitude(p);
    if (!IsSingleDigit(absP) || !IsSingleDigit(q))
        return PowerFallback(exponent);
    std::uint64_t f = absP.GetDigit(0);
    const std::uint64_t g = q.GetDigit(0);
    const std::uint64_t h = f / g;
    f %= g;
    const bool negativeExponent = p.IsNegative();
    // (-1)^(p/q): the exponent reduced modulo 2
    if (IsMinusOne()) {
        const std::int64_t signedF = negativeExponent ? -static_cast<std::int64_t>(f) : static_cast<std::int64_t>(f);
        const std::int64_t numerator = (h % 2 == 1) ? signedF + static_cast<std::int64_t>(g) : signedF;
        return PowerFallback(MakeRational(SCBigInteger::ConstructFromInt(static_cast<std::int32_t>(numerator)),
                                          FromUint64(g)));
    }
    const SCBigInteger m = Magnitude(value_);
    const std::uint64_t a = negativeExponent ? g - f : f;
    const std::uint64_t l = h + (negativeExponent ? 1 : 0);
    if (l > 0xFFFF || PowerTooLarge(m, l))
        return PowerFallback(exponent);
    SCBigInteger outside;
    std::optional<SymScalar> root;
    RadicalForm(m, a, g, outside, root);
    // m^(p/q) = outside * root * m^l, or outside * root / m^l for p < 0
    const SCBigInteger ml = SCBigPower(m, static_cast<std::uint16_t>(l));
    const SymScalar number = negativeExponent ? MakeRational(outside, ml) : MakeInteger(SCBigMultiply(outside, ml));
    std::vector<SymScalar> factors;
    if (root)
        factors.push_back(*root);
    // (-m)^(p/q) = (-1)^(p/q) * m^(p/q)
    if (value_.IsNegative()) {
        const SymScalar minusOne = MakeInteger(-1);
        factors.push_back(static_cast<const RVInteger&>(*minusOne).Power(exponent));
    }
    return CanonicalProduct(std::move(factors), number);
}

// ---------------------------------------------------------------------------
// Rationals

SymScalar RVRational::Multiply(const SymScalar& other) const
{
    switch (other.GetTypeId()) {
    case NodeType::Indeterminate:
        return MakeIndeterminate();
    case NodeType::InfiniteNumber:
        // (p/q) * inf -> the infinity, negated for p/q < 0;  0 * inf -> indeterminate
        if (GetNumerator().IsZero())
            return MakeIndeterminate();
        return IsKnownNegative() ? other->Negated() : other;
    case NodeType::Integer: {
        const SCBigInteger& n = static_cast<const RVInteger&>(*other).GetValue();
        return MakeRational(SCBigMultiply(n, GetNumerator()), GetDenominator());
    }
    case NodeType::Rational: {
        const SCBigRational r = SCBigRationalMultiply(value_, static_cast<const RVRational&>(*other).value_);
        return MakeRational(r.GetNumerator(), r.GetDenominator());
    }
    default:
        if (const RVNumeric* n = AsNumeric(other))
            return n->Multiply(Self());
        return SymMultiply(Self(), other);
    }
}

SymScalar RVRational::Add(const SymScalar& other) const
{
    switch (other.GetTypeId()) {
    case NodeType::Indeterminate:
        return MakeIndeterminate();
    case NodeType::Integer: {
        // p/q + n -> (p + n q)/q
        const SCBigInteger& n = static_cast<const RVInteger&>(*other).GetValue();
        return MakeRational(SCBigAdd(GetNumerator(), SCBigMultiply(n, GetDenominator())), GetDenominator());
    }
    case NodeType::Rational: {
        const SCBigRational r = SCBigRationalAdd(value_, static_cast<const RVRational&>(*other).value_);
        return MakeRational(r.GetNumerator(), r.GetDenominator());
    }
    default:
        if (const RVNumeric* n = AsNumeric(other))
            return n->Add(Self());
        return SymAdd(Self(), other);
    }
}

SymScalar RVRational::Power(const SymScalar& exponent) const
{
    switch (exponent.GetTypeId()) {
    case NodeType::Indeterminate:
        return MakeIndeterminate();
    case NodeType::InfiniteNumber: {
        // (p/q)^(+-inf): indeterminate for a negative base, else the limit
        if (IsKnownNegative())
            return MakeIndeterminate();
        return PositiveBaseToInfinity(GetNumerator().Compare(GetDenominator()) == 1, exponent);
    }
    case NodeType::Integer: {
        const SCBigInteger& k = static_cast<const RVInteger&>(*exponent).GetValue();
        const SCBigInteger absK = Magnitude(k);
        if (!IsSingleDigit(absK) || PowerTooLarge(GetNumerator(), absK.GetDigit(0)) ||
            PowerTooLarge(GetDenominator(), absK.GetDigit(0)))
            return PowerFallback(exponent);
        // (p/q)^k -> p^k/q^k, and q^|k|/p^|k| for k < 0
        const SCBigInteger pk = SCBigPower(GetNumerator(), absK.GetDigit(0));
        const SCBigInteger qk = SCBigPower(GetDenominator(), absK.GetDigit(0));
        if (pk.IsZero() && k.IsNegative())
            return MakeInfinity(1);
        return k.IsNegative() ? MakeRational(qk, pk) : MakeRational(pk, qk);
    }
    case NodeType::Rational: {
        // (p/q)^e -> p^e * q^(-e), each an exact integer power
        const SymScalar numerator = IntegerPower(GetNumerator(), exponent);
        const SymScalar denominator = IntegerPower(GetDenominator(), exponent->Negated());
        const auto* a = AsNumeric(numerator);
        if (a != nullptr && denominator->IsNumber())
            return a->Multiply(denominator);
        std::vector<SymScalar> factors;
        SymScalar number = MakeInteger(1);
        for (const SymScalar& part : {numerator, denominator}) {
            const std::vector<SymScalar> pieces = part.GetTypeId() == NodeType::Product
                ? static_cast<const NaryRValue&>(*part).Operands()
                : std::vector<SymScalar>{part};
            for (const SymScalar& piece : pieces) {
                if (piece->IsNumber())
                    number = static_cast<const RVNumeric&>(*number).Multiply(piece);
                else
                    factors.push_back(piece);
            }
        }
        return CanonicalProduct(std::move(factors), number);
    }
    default:
        return PowerFallback(exponent);
    }
}

// ---------------------------------------------------------------------------
// Reals: the other operand's value, in floating point. A result is 0 or
// infinite only when it is exactly that (a tiny factor, base or divisor is
// no zero), and an infinite or undefined result is the matching number node.

SymScalar RVReal::Multiply(const SymScalar& other) const
{
    if (IsIndeterminateNode(other))
        return MakeIndeterminate();
    return NumberFromReal(ExactRealProduct(value_, other->GetNumericValue()));
}

SymScalar RVReal::Add(const SymScalar& other) const
{
    if (IsIndeterminateNode(other))
        return MakeIndeterminate();
    return NumberFromReal(SCRealAdd(value_, other->GetNumericValue()));
}

// 0^e -> +infinity for e < 0 only for an exact 0; overflow gives the signed
// infinity, a negative base to a fractional power the indeterminate number.
SymScalar RVReal::Power(const SymScalar& exponent) const
{
    if (IsIndeterminateNode(exponent))
        return MakeIndeterminate();
    const SCReal e = exponent->GetNumericValue();
    if (value_.kind == SCReal::Finite && e.kind == SCReal::Finite && value_.value != 0.0)
        return NumberFromReal(SCReal(std::pow(value_.value, e.value)));
    return NumberFromReal(NodePowerValue(value_, e));
}

// ---------------------------------------------------------------------------
// Infinities

SymScalar RVInfiniteNumber::Multiply(const SymScalar& other) const
{
    // inf * indeterminate -> indeterminate;  inf * 0 -> indeterminate (an
    // exact 0: inf * 1e-20 is infinite)
    if (IsIndeterminateNode(other) || other->IsExactZero())
        return MakeIndeterminate();
    return MakeInfinity(other->GetSignCode() == GetSignCode() ? 1 : -1);
}

SymScalar RVInfiniteNumber::Add(const SymScalar& other) const
{
    // inf + indeterminate -> indeterminate;  +inf + -inf -> indeterminate
    if (IsIndeterminateNode(other))
        return MakeIndeterminate();
    if (other->IsInfinite() && other->GetSignCode() != GetSignCode())
        return MakeIndeterminate();
    return Self();
}

SymScalar RVInfiniteNumber::Power(const SymScalar& exponent) const
{
    if (IsIndeterminateNode(exponent))
        return MakeIndeterminate();
    // (+inf)^(+inf) -> +inf; any other infinite exponent -> indeterminate
    if (exponent->IsInfinite())
        return (IsPlus() && static_cast<const RVInfiniteNumber&>(*exponent).IsPlus()) ? exponent
                                                                                       : MakeIndeterminate();
    // inf^e -> 0 for e < 0, 1 for e = 0
    if (exponent->IsKnownNegative())
        return MakeInteger(0);
    if (exponent->IsExactZero())
        return MakeInteger(1);
    if (IsPlus())
        return Self();
    // (-inf)^k -> +inf for even k, -inf for odd k (k a small integer)
    if (exponent.GetTypeId() == NodeType::Integer) {
        const SCBigInteger& k = static_cast<const RVInteger&>(*exponent).GetValue();
        if (k.FitsSmall())
            return MakeInfinity(k.IsEven() ? 1 : -1);
    }
    return MakeIndeterminate();
}
