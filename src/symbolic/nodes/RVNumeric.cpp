// Number nodes: construction, values, order, texts and content MathML.
// Their arithmetic is in RVNumericArithmetic.cpp.
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/CodeGenerator.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <charconv>
#include <cmath>
#include <utility>

#include "symbolic/core/WideString.h"

namespace {

std::u16string Parenthesised(const std::u16string& text) { return u"(" + text + u")"; }

std::u16string CnElement(std::u16string_view type, const std::u16string& content)
{
    std::u16string s = u"<cn type = '";
    s.append(type);
    s.append(u"'>");
    s.append(content);
    s.append(u"</cn>");
    return s;
}

// Rank of a real's kind in the order of reals: minus infinity, the finite
// values, plus infinity, then the undefined ones (indeterminate, and a
// finite NaN, which no other order places).
int RealRank(SCReal v)
{
    switch (v.kind) {
    case SCReal::MinusInfinity:
        return 0;
    case SCReal::Finite:
        return std::isnan(v.value) ? 3 : 1;
    case SCReal::PlusInfinity:
        return 2;
    default:
        return 3;
    }
}

}  // namespace

std::u16string RealTextKeepingDigits(SCReal v, int options)
{
    if (v.kind != SCReal::Finite || v.value == 0.0 || !(std::fabs(v.value) < SCReal::ZeroTolerance))
        return v.Format(options);
    char buffer[64];
    const int digits = std::max(1, options & 31);
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v.value, std::chars_format::general, digits).ptr;
    return std::u16string(buffer, end);
}

namespace {

// Exponents up to this size are multiplied out: at most two roundings (three
// with a reciprocal or a square root), so the value stays within a few units
// in the last place of pow's; larger ones go to pow.
constexpr int kMaxMultipliedExponent = 3;

// x^n for 1 <= n <= kMaxMultipliedExponent.
double MultipliedPower(double x, int n)
{
    double result = 1.0;
    for (double square = x; n != 0; n >>= 1, square *= square) {
        if ((n & 1) != 0)
            result *= square;
    }
    return result;
}

// x^e for the integer and half-integer exponents that square roots and small
// powers use, without pow; 0 when e is none of them. A result that is not a
// normal number (zero, subnormal, infinite, NaN) goes back to pow, so signs
// of zero, overflow and domain errors stay exactly pow's; a normal result
// can differ from pow's in the last bits only.
double PowerWithoutPow(double x, double e, bool& done)
{
    done = false;
    const double twice = 2.0 * e;
    if (!(std::fabs(twice) <= 2.0 * kMaxMultipliedExponent + 1.0) || twice != std::trunc(twice) || e == 0.0)
        return 0.0;
    const int n = static_cast<int>(std::fabs(std::trunc(e)));
    const bool half = twice != 2.0 * std::trunc(e);
    double magnitude = n == 0 ? 1.0 : MultipliedPower(x, n);
    if (half)
        magnitude = n == 0 ? std::sqrt(x) : magnitude * std::sqrt(x);
    const double r = e < 0 ? 1.0 / magnitude : magnitude;
    if (!std::isnormal(r) || !std::isnormal(magnitude))
        return 0.0;
    done = true;
    return r;
}

}  // namespace

SCReal NodePowerValue(SCReal base, SCReal exponent)
{
    // 0^e -> +infinity   for e < 0, on every route (builder, node, numbers)
    if (base.kind == SCReal::Finite && std::fabs(base.value) < SCReal::ZeroTolerance &&
        SCRealLess(exponent, SCReal(0.0)))
        return SCReal::ConstructFromKind(SCReal::PlusInfinity);
    if (base.kind == SCReal::Finite && exponent.kind == SCReal::Finite) {
        bool done = false;
        const double r = PowerWithoutPow(base.value, exponent.value, done);
        if (done)
            return SCReal(r);
    }
    return SCRealPow(base, exponent);
}

SymScalar NumberFromReal(SCReal value)
{
    switch (value.kind) {
    case SCReal::Finite:
        // IEEE values held as finite: an overflow, or a NaN
        if (std::isnan(value.value))
            return SymScalar(new RVIndeterminate());
        if (std::isinf(value.value))
            return SymScalar(new RVInfiniteNumber(value.value > 0.0 ? 1 : -1));
        return SymScalar(new RVReal(value));
    case SCReal::PlusInfinity:
        return SymScalar(new RVInfiniteNumber(1));
    case SCReal::MinusInfinity:
        return SymScalar(new RVInfiniteNumber(-1));
    default:
        return SymScalar(new RVIndeterminate());
    }
}

// ---------------------------------------------------------------------------
// RVNumeric

bool RVNumeric::SplitNegativeSign(SymScalar& value) const
{
    if (IsKnownNegative()) {
        value = Negated();
        return true;
    }
    value = Self();
    return false;
}

bool RVNumeric::IsKnownNonZero() const
{
    return !IsExactZero() && GetNumericValue().kind != SCReal::Indeterminate;
}

SymScalar RVNumeric::PowerFallback(const SymScalar& exponent) const { return SymPower(Self(), exponent); }

// ---------------------------------------------------------------------------
// RVInteger

RVInteger::RVInteger() : RVInteger(SCBigInteger()) {}

// The stored sign code stays 0: numbers compute theirs (GetSignCode), and
// the binary form carries the stored code as it is.
RVInteger::RVInteger(const SCBigInteger& value) : value_(value) { SetCachedValue(GetNumericValue()); }
RVInteger::RVInteger(SCBigInteger&& value) : value_(std::move(value)) { SetCachedValue(GetNumericValue()); }

// The digits are built in place rather than copied from a temporary; the
// value of a machine integer is its exact double, as the digits give it.
RVInteger::RVInteger(std::int32_t value) : value_(SCBigInteger::ConstructFromInt(value))
{
    SetCachedValue(SCReal::ConstructFromInt(value));
}

std::uint32_t RVNumeric::ComputeStructuralHash() const
{
    const SCReal v = GetNumericValue();
    // +0 and -0 alike, every NaN alike.
    const double d = v.value == 0.0 ? 0.0 : (std::isnan(v.value) ? std::numeric_limits<double>::quiet_NaN() : v.value);
    return MixHash(MixHash(0, static_cast<std::uint32_t>(v.kind)), std::bit_cast<std::uint64_t>(d));
}

SCReal RVInteger::GetNumericValue() const { return value_.ToSCReal(); }

std::u16string RVInteger::MakeOwnText(int) const
{
    const std::u16string text = value_.ToDecimalText();
    return value_.IsNegative() ? Parenthesised(text) : text;
}

std::u16string RVInteger::MakeJavaText(int) const { return GetNumericValue().Format(kDefaultTextOptions); }

std::u16string RVInteger::MakeCText() const
{
    const std::u16string text = value_.ToDecimalText() + u".0";
    return value_.IsNegative() ? Parenthesised(text) : text;
}

// The sign stays inside the number, as MathML writes it ("-1"); the own
// text's parentheses are no MathML number.
std::u16string RVInteger::MakeContentMathML(const ContentMathMLOptions&) const
{
    return CnElement(u"integer", value_.ToDecimalText());
}

SymScalar RVInteger::Negated() const
{
    SCBigInteger negated = value_;
    negated.Negate();
    return SymScalar(new RVInteger(negated));
}

std::int32_t RVInteger::GetSignCode() const
{
    return value_.IsNegative() ? SignCode::Negative : SignCode::Positive;
}

bool RVInteger::IsMinusOne() const { return value_.IsNegative() && value_.CompareToSmall(-1) == 0; }

int RVInteger::CompareCanonical(const RValue& other) const
{
    if (other.GetTypeId() != NodeType::Integer)
        return RValue::CompareCanonical(other);
    return value_.Compare(static_cast<const RVInteger&>(other).value_);
}

// gcd(12, 18) = 6: this becomes 2, the other 3.
SymScalar RVInteger::SplitCommonFactor(SymScalar& other, SymScalar& common, bool flag) const
{
    if (other.GetTypeId() != NodeType::Integer)
        return RValue::SplitCommonFactor(other, common, flag);
    const SCBigInteger& n = static_cast<const RVInteger&>(*other).value_;
    const SCBigInteger g = SCBigGcd(value_, n);
    if (g.IsZero()) {
        common = SymScalar(new RVInteger(SCBigInteger::ConstructSmall(1)));
        return Self();
    }
    other = SymScalar(new RVInteger(SCBigDivide(n, g)));
    common = SymScalar(new RVInteger(g));
    return SymScalar(new RVInteger(SCBigDivide(value_, g)));
}

void RVInteger::ApplyToIntegers(IntegerCallback& callback)
{
    callback.Offer(value_);
    if (callback.WantsReplacement()) {
        // Integers are shared leaves: marked trees holding this one are stale.
        CanonicalMarks::Invalidate();
        value_ = callback.Replacement();
        SetCachedValue(GetNumericValue());
    }
}

// ---------------------------------------------------------------------------
// RVRational

RVRational::RVRational() { SetCachedValue(GetNumericValue()); }

RVRational::RVRational(const SCBigRational& value) : value_(value) { SetCachedValue(GetNumericValue()); }

RVRational* RVRational::ConstructFromInts(std::int16_t numerator, std::int16_t denominator)
{
    return new RVRational(SCBigRational::ConstructFromShorts(numerator, denominator));
}

RVRational* RVRational::ConstructFromBigIntegers(const SCBigInteger& numerator, const SCBigInteger& denominator)
{
    return new RVRational(SCBigRational::ConstructFromParts(numerator, denominator));
}

SymScalar RVRational::MakeReduced(const SCBigInteger& numerator, const SCBigInteger& denominator)
{
    const SCBigRational r = SCBigRational::ConstructFromParts(numerator, denominator);
    if (r.GetDenominator().IsOne())
        return SymScalar(new RVInteger(r.GetNumerator()));
    return SymScalar(new RVRational(r));
}

SCReal RVRational::GetNumericValue() const
{
    const SCBigInteger& numerator = GetNumerator();
    const SCBigInteger& denominator = GetDenominator();
    if (numerator.IsSpecial() || denominator.IsSpecial())
        return SCReal::ConstructFromKind(SCReal::Indeterminate);
    // n/0 keeps the signed infinity of the reciprocal rule.
    if (denominator.IsZero())
        return SCRealMultiply(numerator.ToSCReal(), SCReal(0.0).Reciprocal());
    // Parts a double holds exactly: the correctly rounded quotient at once.
    constexpr std::uint64_t kExactInDouble = std::uint64_t{1} << 53;
    std::uint64_t n = 0;
    std::uint64_t d = 0;
    if (numerator.ReadWord(n) && denominator.ReadWord(d) && n <= kExactInDouble && d <= kExactInDouble) {
        const double q = static_cast<double>(n) / static_cast<double>(d);
        return SCReal(numerator.IsNegative() != denominator.IsNegative() ? -q : q);
    }
    // The quotient of the scaled parts: both may lie far beyond the double
    // range while the quotient does not; only a quotient that is itself out
    // of range becomes an infinity or 0.
    int numeratorExponent = 0;
    int denominatorExponent = 0;
    const double scaledNumerator = numerator.ToScaledDouble(numeratorExponent);
    const double scaledDenominator = denominator.ToScaledDouble(denominatorExponent);
    const double q = std::ldexp(scaledNumerator / scaledDenominator, numeratorExponent - denominatorExponent);
    if (std::isinf(q))
        return SCReal::ConstructFromKind(q > 0 ? SCReal::PlusInfinity : SCReal::MinusInfinity);
    return SCReal(q);
}

std::u16string RVRational::MakeOwnText(int) const
{
    const std::u16string text = GetNumerator().ToDecimalText() + u"/" + GetDenominator().ToDecimalText();
    return GetSignCode() == SignCode::Negative ? Parenthesised(text) : text;
}

std::u16string RVRational::MakeJavaText(int) const { return RealTextKeepingDigits(GetNumericValue(), kJavaTextOptions); }
std::u16string RVRational::MakeCText() const { return RealTextKeepingDigits(GetNumericValue(), kDefaultTextOptions); }

std::u16string RVRational::MakeContentMathML(const ContentMathMLOptions&) const
{
    return CnElement(u"rational", GetNumerator().ToDecimalText() + u"<sep/>" + GetDenominator().ToDecimalText());
}

// A zero numerator stays unsigned (Negate leaves zero alone).
SymScalar RVRational::Negated() const
{
    SCBigInteger numerator = GetNumerator();
    numerator.Negate();
    return SymScalar(new RVRational(SCBigRational::ConstructFromParts(numerator, GetDenominator())));
}

std::int32_t RVRational::GetSignCode() const
{
    return GetNumerator().IsNegative() ? SignCode::Negative : SignCode::Positive;
}

bool RVRational::IsOneHalf() const
{
    return GetNumerator().CompareToSmall(1) == 0 && GetDenominator().CompareToSmall(2) == 0;
}

bool RVRational::IsMinusOneHalf() const
{
    return GetNumerator().CompareToSmall(-1) == 0 && GetDenominator().CompareToSmall(2) == 0;
}

int RVRational::CompareCanonical(const RValue& other) const
{
    if (other.GetTypeId() != NodeType::Rational)
        return RValue::CompareCanonical(other);
    return value_.Compare(static_cast<const RVRational&>(other).value_);
}

void RVRational::SplitNumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool) const
{
    numerator = SymScalar(new RVInteger(GetNumerator()));
    denominator = SymScalar(new RVInteger(GetDenominator()));
}

bool RVRational::GetSmallParts(std::int16_t& numerator, std::int16_t& denominator) const
{
    const SCBigInteger& n = GetNumerator();
    const SCBigInteger& d = GetDenominator();
    if (n.IsSpecial() || d.IsSpecial() || !n.FitsSmall() || !d.FitsSmall())
        return false;
    numerator = n.ToShort();
    denominator = d.ToShort();
    return true;
}

// ---------------------------------------------------------------------------
// RVReal

RVReal::RVReal() : RVReal(SCReal(0.0)) {}

RVReal::RVReal(SCReal value) : value_(value) { SetCachedValue(value_); }

std::u16string RVReal::MakeOwnText(int options) const
{
    const std::u16string text = RealTextKeepingDigits(value_, options);
    return GetSignCode() == SignCode::Negative ? Parenthesised(text) : text;
}

std::u16string RVReal::MakeContentMathML(const ContentMathMLOptions& options) const
{
    return CnElement(u"real", RealTextKeepingDigits(value_, options.digits));
}

SymScalar RVReal::Negated() const { return SymScalar(new RVReal(value_.Negated())); }

SymScalar RVReal::SimplifyExact() const
{
    if (value_.kind == SCReal::Finite && std::isfinite(value_.value))
        return Self();
    return NumberFromReal(value_);
}

std::int32_t RVReal::GetSignCode() const
{
    return SCRealLess(value_, SCReal(0.0)) ? SignCode::Negative : SignCode::Positive;
}

bool RVReal::IsZero() const { return SCRealLess(SCRealAbs(value_), SCReal(1e-8)); }
bool RVReal::IsOne() const { return value_.kind == SCReal::Finite && value_.value == 1.0; }

// A total order: by rank, finite values by value (-0.0 equals 0.0), the
// values of one non-finite rank all equal.
int RVReal::CompareCanonical(const RValue& other) const
{
    if (other.GetTypeId() != NodeType::Real)
        return RValue::CompareCanonical(other);
    const SCReal theirs = static_cast<const RVReal&>(other).value_;
    const int rank = RealRank(value_);
    if (rank != RealRank(theirs))
        return OrderOfValues(rank, RealRank(theirs));
    return rank == 1 ? OrderOfValues(value_.value, theirs.value) : 0;
}

// ---------------------------------------------------------------------------
// RVInfiniteNumber

RVInfiniteNumber::RVInfiniteNumber() : RVInfiniteNumber(1) {}

RVInfiniteNumber::RVInfiniteNumber(std::int32_t direction) : sign_(direction > 0 ? 1 : -1)
{
    SetCachedValue(GetNumericValue());
}

SCReal RVInfiniteNumber::GetNumericValue() const
{
    return SCReal::ConstructFromKind(sign_ > 0 ? SCReal::PlusInfinity : SCReal::MinusInfinity);
}

std::u16string RVInfiniteNumber::MakeOwnText(int) const { return sign_ > 0 ? u"\u221E" : u"(-\u221E)"; }
std::u16string RVInfiniteNumber::MakeMuPADText(int) const { return sign_ > 0 ? u"infinity" : u"-infinity"; }
std::u16string RVInfiniteNumber::MakeNspireText(int) const { return sign_ > 0 ? u"infinity" : u"-infinity"; }
std::u16string RVInfiniteNumber::MakeDeriveText(int) const { return sign_ > 0 ? u"inf" : u"-inf"; }
std::u16string RVInfiniteNumber::MakeMaximaText(int) const { return sign_ > 0 ? u"inf" : u"-inf"; }

// Minus infinity is the negation of the constant.
std::u16string RVInfiniteNumber::MakeContentMathML(const ContentMathMLOptions&) const
{
    const std::u16string infinity = CnElement(u"constant", u"&infin;");
    if (sign_ > 0)
        return infinity;
    return MathMLApply(MathMLEmptyElement(u"minus") + infinity);
}

SymScalar RVInfiniteNumber::Negated() const { return SymScalar(new RVInfiniteNumber(-sign_)); }

std::int32_t RVInfiniteNumber::GetSignCode() const
{
    return sign_ > 0 ? SignCode::Positive : SignCode::Negative;
}

// Minus infinity before plus infinity.
int RVInfiniteNumber::CompareCanonical(const RValue& other) const
{
    if (other.GetTypeId() != NodeType::InfiniteNumber)
        return RValue::CompareCanonical(other);
    return OrderOfValues(sign_, static_cast<const RVInfiniteNumber&>(other).sign_);
}

// ---------------------------------------------------------------------------
// RVIndeterminate

RVIndeterminate::RVIndeterminate() { SetCachedValue(GetNumericValue()); }

SCReal RVIndeterminate::GetNumericValue() const { return SCReal::ConstructFromKind(SCReal::Indeterminate); }
std::u16string RVIndeterminate::MakeOwnText(int) const { return u"indeterminate"; }
std::u16string RVIndeterminate::MakeContentMathML(const ContentMathMLOptions&) const
{
    return MathMLEmptyElement(u"notanumber");
}

// ---------------------------------------------------------------------------
// RVPi

RVPi::RVPi() { SetCachedValue(GetNumericValue()); }

std::u16string RVPi::MakeOwnText(int) const { return u"\u03C0"; }
std::u16string RVPi::MakeMathematicaText(int) const { return u"Pi"; }
std::u16string RVPi::MakeJavaText(int) const { return u"Math.PI"; }
std::u16string RVPi::MakeCText() const { return u"3.1415926535897932"; }
std::u16string RVPi::MakeCSharpText() const { return u"Math.PI"; }
std::u16string RVPi::MakeVisualBasicText(int flag) const { return flag == 1 ? ToCText() : u"Math.PI"; }
std::u16string RVPi::MakeMapleText(int) const { return u"Pi"; }
std::u16string RVPi::MakeMuPADText(int) const { return u"PI"; }
std::u16string RVPi::MakeDeriveText(int) const { return u"PI"; }
std::u16string RVPi::MakeMaximaText(int) const { return u"%pi"; }
std::u16string RVPi::MakeNspireText(int) const { return u"pi"; }

std::u16string RVPi::MakeContentMathML(const ContentMathMLOptions&) const
{
    return CnElement(u"constant", u"&pi;");
}

bool RVPi::AsRationalMultipleOfPi(std::int16_t& residue, std::int16_t& denominator) const
{
    residue = 1;
    denominator = 1;
    return true;
}

// ---------------------------------------------------------------------------
// RVError

int RVError::CompareOwnFields(const RValue& other, const SymScalarComparison&) const
{
    return OrderOfValues(code_, static_cast<const RVError&>(other).code_);
}

// Generator text

std::u16string RVReal::MakeGeneratorText(const CodeGenerator& generator) const
{
    return MakeOwnText(generator.digits);
}

std::u16string RVPi::MakeGeneratorText(const CodeGenerator& generator) const
{
    return generator.PiText();
}
