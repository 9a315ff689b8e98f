// Extended real numbers: the functions of one and two values, angle
// reduction and comparison, and the C-locale text conversions.
#include "numeric/SCReal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The double nearest 1 - 1e-12 and 1 + 1e-12: the band around +-1 inside
// which arcsine and arccosine snap to their end values.
constexpr double BandBelowOne = 0.999999999999;
constexpr double BandAboveOne = 1.000000000001;

// Beyond this many turns the angle loops first reduce with fmod, so that
// huge values do not spin (or never end when 2pi no longer changes them).
constexpr double MaxAngleLoopTurns = 1024.0;

SCReal Ind() { return SCReal::ConstructFromKind(SCReal::Indeterminate); }
SCReal PlusInf() { return SCReal::ConstructFromKind(SCReal::PlusInfinity); }
SCReal MinusInf() { return SCReal::ConstructFromKind(SCReal::MinusInfinity); }

bool IsFiniteKind(const SCReal& x) { return x.kind == SCReal::Finite; }

// Kind-aware double: infinities become IEEE infinities.
double ToIeee(const SCReal& x)
{
    if (x.kind == SCReal::PlusInfinity)
        return std::numeric_limits<double>::infinity();
    if (x.kind == SCReal::MinusInfinity)
        return -std::numeric_limits<double>::infinity();
    return x.value;
}

// IEEE result mapped back to the kinds.
SCReal FromIeee(double r)
{
    if (std::isnan(r))
        return Ind();
    if (std::isinf(r))
        return r > 0 ? PlusInf() : MinusInf();
    return SCReal(r);
}

// Shared body of the arcsine and arccosine: the band rules, then f.
template <typename F>
SCReal BandedInverse(SCReal x, double atPlusOne, double atMinusOne, F f)
{
    if (x.kind == SCReal::Indeterminate)
        return x;
    if (!IsFiniteKind(x))
        return Ind();
    const double v = x.value;
    if (v > BandBelowOne)
        return v < BandAboveOne ? SCReal(atPlusOne) : Ind();
    if (v < -BandBelowOne)
        return v > -BandAboveOne ? SCReal(atMinusOne) : Ind();
    return SCReal(f(v));
}

// Brings a huge finite angle near 0 with an exact remainder by 2pi.
void ReduceHugeAngle(SCReal& x)
{
    if (std::fabs(x.value) > MaxAngleLoopTurns * SCReal::TwoPi)
        x.value = std::fmod(x.value, SCReal::TwoPi);
}

bool IsReducibleAngle(const SCReal& x) { return IsFiniteKind(x) && std::isfinite(x.value); }

}  // namespace

// ---- Functions of one value ---------------------------------------------

SCReal SCRealSqrt(SCReal x)
{
    if (x.kind == SCReal::MinusInfinity)
        return Ind();  // the square root of a negative value
    if (!IsFiniteKind(x))
        return x;
    if (std::fabs(x.value) < SCReal::ZeroTolerance)
        return SCReal(0.0);
    if (x.value < 0)
        return Ind();
    return SCReal(std::sqrt(x.value));
}

SCReal SCRealLog(SCReal x)
{
    if (x.kind == SCReal::MinusInfinity)
        return Ind();  // the logarithm of a negative value
    if (!IsFiniteKind(x))
        return x;
    if (std::fabs(x.value) < SCReal::ZeroTolerance)
        return MinusInf();
    if (x.value < 0)
        return Ind();
    return SCReal(std::log(x.value));
}

SCReal SCRealExp(SCReal x)
{
    if (x.kind == SCReal::MinusInfinity)
        return SCReal(0.0);  // e^-inf = 0
    // An overflow is the infinity it stands for, not a finite IEEE infinity.
    return IsFiniteKind(x) ? FromIeee(std::exp(x.value)) : x;
}

SCReal SCRealSin(SCReal x)
{
    if (IsFiniteKind(x))
        return SCReal(std::sin(x.value));
    return Ind();
}

SCReal SCRealCos(SCReal x)
{
    if (IsFiniteKind(x))
        return SCReal(std::cos(x.value));
    return Ind();
}

SCReal SCRealTan(SCReal x)
{
    if (!IsFiniteKind(x))
        return Ind();
    const double v = x.value;
    const double k = std::floor(v / SCReal::HalfPi);
    // At (or just above) an odd multiple of pi/2: the pole, as plus infinity.
    if (std::fmod(k, 2.0) != 0.0 && std::fabs(v - k * SCReal::HalfPi) < SCReal::ZeroTolerance)
        return PlusInf();
    return SCReal(std::tan(v));
}

SCReal SCRealASin(SCReal x)
{
    return BandedInverse(x, SCReal::HalfPi, 0.0 - SCReal::HalfPi, [](double v) { return std::asin(v); });
}

SCReal SCRealACos(SCReal x)
{
    return BandedInverse(x, 0.0, SCReal::Pi, [](double v) { return std::acos(v); });
}

SCReal SCRealATan(SCReal x)
{
    switch (x.kind) {
    case SCReal::Finite:
        return SCReal(std::atan(x.value));
    case SCReal::PlusInfinity:
        return SCReal(SCReal::HalfPi);
    case SCReal::MinusInfinity:
        return SCReal(-SCReal::HalfPi);
    default:
        return x;
    }
}

SCReal SCRealSinh(SCReal x) { return IsFiniteKind(x) ? FromIeee(std::sinh(x.value)) : x; }

SCReal SCRealCosh(SCReal x)
{
    if (x.kind == SCReal::MinusInfinity)
        return PlusInf();  // cosh is even
    return IsFiniteKind(x) ? FromIeee(std::cosh(x.value)) : x;
}

SCReal SCRealTanh(SCReal x)
{
    switch (x.kind) {
    case SCReal::Finite:
        return SCReal(std::tanh(x.value));
    case SCReal::PlusInfinity:
        return SCReal(1.0);
    case SCReal::MinusInfinity:
        return SCReal(-1.0);
    default:
        return x;
    }
}

SCReal SCRealASinh(SCReal x) { return IsFiniteKind(x) ? SCReal(std::asinh(x.value)) : x; }

SCReal SCRealACosh(SCReal x)
{
    if (x.kind == SCReal::MinusInfinity)
        return Ind();  // outside [1, inf)
    if (!IsFiniteKind(x))
        return x;
    // Below 1 the real function is undefined: indeterminate, as the square root.
    if (x.value < 1.0)
        return Ind();
    return SCReal(std::acosh(x.value));
}

SCReal SCRealATanh(SCReal x)
{
    if (x.kind == SCReal::Indeterminate)
        return x;
    if (!IsFiniteKind(x))
        return Ind();  // outside [-1, 1]
    const double v = x.value;
    if (v == 1.0)
        return PlusInf();
    if (v == -1.0)
        return MinusInf();
    if (std::fabs(v) > 1.0)
        return Ind();
    return SCReal(std::atanh(v));
}

SCReal SCRealCeil(SCReal x) { return IsFiniteKind(x) ? SCReal(std::ceil(x.value)) : x; }
SCReal SCRealFloor(SCReal x) { return IsFiniteKind(x) ? SCReal(std::floor(x.value)) : x; }

SCReal SCRealRound(SCReal x)
{
    if (!IsFiniteKind(x) || !std::isfinite(x.value))
        return x;
    const double f = std::floor(x.value);
    return SCReal(x.value - f < 0.5 ? f : std::ceil(x.value));
}

int SCRealRoundToInt(SCReal x)
{
    double v;
    if (x.kind == SCReal::PlusInfinity)
        v = std::numeric_limits<double>::infinity();
    else if (x.kind == SCReal::MinusInfinity)
        v = -std::numeric_limits<double>::infinity();
    else if (x.IsIndeterminate() || std::isnan(x.value))
        return 0;
    else
        v = x.value > 0 ? x.value + 0.5 : x.value - 0.5;
    // Converting a double beyond the int range is undefined: saturate.
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    if (v >= kMax)
        return std::numeric_limits<int>::max();
    if (v <= kMin)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// ---- Functions of two values --------------------------------------------

SCReal SCRealPow(SCReal a, SCReal b)
{
    if (a.IsIndeterminate() || b.IsIndeterminate())
        return Ind();
    if (IsFiniteKind(a) && IsFiniteKind(b)) {
        const double r = std::pow(a.value, b.value);
        if (std::isfinite(r))
            return SCReal(r);
        // 0^b for b > 0, when pow itself failed (NaN base digits aside).
        if (std::fabs(a.value) < SCReal::ZeroTolerance && b.value > 0)
            return SCReal(0.0);
        // An overflow of a non-zero base is the signed infinity it stands
        // for; a pole of 0^b and a domain error (NaN) have no value.
        if (std::isinf(r) && std::fabs(a.value) >= SCReal::ZeroTolerance)
            return FromIeee(r);
        return Ind();
    }
    // An infinite operand: the IEEE limit, mapped to the kinds.
    const double base = ToIeee(a);
    const double exponent = ToIeee(b);
    const double r = std::pow(base, exponent);
    // (negative)^(non-integer or infinite) has no real limit unless it vanishes.
    const bool integerExponent = std::isfinite(exponent) && std::trunc(exponent) == exponent;
    if (base < 0 && !integerExponent && r != 0.0)
        return Ind();
    return FromIeee(r);
}

SCReal SCRealATan2(SCReal y, SCReal x)
{
    // The direction of an undefined value is undefined.
    if (y.IsIndeterminate() || x.IsIndeterminate())
        return Ind();
    // Near the vertical axis the arguments are exchanged, so that a
    // vanishing x gives pi/2 or -pi/2 whatever its sign. pi/2 - atan2(x, y)
    // reaches 3pi/2 below the axis, and atan2 gives -pi for a negative zero
    // y: both are brought into (-pi, pi], so that callers see one range.
    // Infinite kinds enter as IEEE infinities (their stored values would
    // give a direction of a finite point: arctan(-inf, -0.1) is -pi/2).
    // A zero y of either sign at a vanishing x is the origin, pi/2 (an
    // integral over an empty interval may come out -0).
    const double xValue = ToIeee(x);
    double yValue = ToIeee(y);
    const bool vertical = SCRealLess(SCRealAbs(x), SCReal(SCReal::AngleTolerance));
    if (vertical && yValue == 0.0)
        yValue = 0.0;
    double angle = vertical ? SCReal::HalfPi - std::atan2(xValue, yValue) : std::atan2(yValue, xValue);
    if (angle > SCReal::Pi)
        angle -= SCReal::TwoPi;
    else if (angle <= -SCReal::Pi)
        angle += SCReal::TwoPi;
    return SCReal(angle);
}

// ---- Angles ---------------------------------------------------------------

SCReal SCRealNormalizeAngle(SCReal& x)
{
    if (!IsReducibleAngle(x))
        return x;
    ReduceHugeAngle(x);
    while (SCRealGreater(x, SCReal(SCReal::TwoPi)))
        x.SubtractInPlace(SCReal(SCReal::TwoPi));
    while (SCRealLess(x, SCReal(0.0)))
        x.AddInPlace(SCReal(SCReal::TwoPi));
    return x;
}

SCReal SCRealNormalizeAngleSigned(SCReal& x)
{
    if (!IsReducibleAngle(x))
        return x;
    ReduceHugeAngle(x);
    while (SCRealGreater(x, SCReal(SCReal::Pi)))
        x.SubtractInPlace(SCReal(SCReal::TwoPi));
    while (SCRealLess(x, SCReal(-SCReal::Pi)))
        x.AddInPlace(SCReal(SCReal::TwoPi));
    return x;
}

int CompareAngles(SCReal a, SCReal b)
{
    SCReal d = SCRealSubtract(a, b);
    SCRealNormalizeAngleSigned(d);
    const SCReal magnitude = SCRealAbs(d);
    if (SCRealLessEqual(magnitude, SCReal(SCReal::AngleTolerance)))
        return 0;
    if (SCRealLessEqual(SCRealAbs(SCRealSubtract(magnitude, SCReal(SCReal::Pi))), SCReal(SCReal::AngleTolerance)))
        return -2;
    return SCRealGreater(d, SCReal(0.0)) ? 1 : -1;
}

bool AngleIsBetween(SCReal angle, SCReal end1, SCReal end2)
{
    const int r1 = CompareAngles(end1, end2);
    const int r2 = CompareAngles(end1, angle);
    const int r3 = CompareAngles(angle, end2);
    if (r1 == -2)
        return false;  // opposite ends: no arc is the shorter one
    if (r2 == 0 || r3 == 0)
        return true;
    return r1 == r2 && r2 == r3;
}

SCReal SCRealDegreesToRadians(const SCReal& x)
{
    return SCRealMultiply(SCRealMultiply(x, SCReal(SCReal::Pi)), SCReal(180.0).Reciprocal());
}

SCReal SCRealRadiansToDegrees(const SCReal& x)
{
    return SCRealMultiply(SCRealMultiply(x, SCReal(180.0)), SCReal(SCReal::Pi).Reciprocal());
}

// ---- Text -----------------------------------------------------------------

std::u16string SCReal::Format(int flags) const
{
    switch (kind) {
    case PlusInfinity:
        return u"infinity";
    case MinusInfinity:
        return u"-infinity";
    case Indeterminate:
        return u"indeterminate";
    default:
        break;
    }
    if (std::fabs(value) < ZeroTolerance)
        return u"0.0";
    const int digits = flags & 31;
    const auto notation = (flags & 32) ? std::chars_format::fixed : std::chars_format::general;
    // Large enough for the longest fixed form: 309 integer digits, point, 31 decimals.
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, notation, digits);
    if (ec != std::errc())
        return u"indeterminate";  // cannot happen with this buffer size
    return std::u16string(buffer, end);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Length of the decimal number (digits, point, exponent) at the start of s;
// 0 when s does not start with one. Hexadecimal, "inf" and "nan" are not numbers.
std::size_t DecimalNumberLength(std::string_view s)
{
    std::size_t i = 0;
    std::size_t mantissaDigits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0)
        return 0;
    // The exponent counts only when digits follow "e", "e+" or "e-".
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

// Whether a number that from_chars finds out of range is too large (not too
// small): the decimal exponent of its leading significant digit is positive.
bool OverflowsRange(std::string_view number)
{
    long leadExponent = 0;
    bool seenPoint = false;
    bool found = false;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            seenPoint = true;
        } else if (!found && c != '0') {
            found = true;
            leadExponent = seenPoint ? leadExponent - 1 : 0;
        } else if (!found && seenPoint) {
            --leadExponent;
        } else if (found && !seenPoint) {
            ++leadExponent;
        }
    }
    if (!found)
        return false;
    constexpr long ExponentCap = 100000;  // far beyond any double's range
    long exponent = 0;
    bool negative = false;
    if (i < number.size()) {
        ++i;
        if (number[i] == '+' || number[i] == '-')
            negative = number[i++] == '-';
        for (; i < number.size() && exponent < ExponentCap; ++i)
            exponent = exponent * 10 + (number[i] - '0');
    }
    return leadExponent + (negative ? -exponent : exponent) > 0;
}

}  // namespace

SCReal SCReal::ConstructFromString(std::u16string_view text)
{
    // Each unit is cut to its low 8 bits; a zero byte ends the text.
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t unit : text) {
        const char byte = static_cast<char>(unit & 0xFF);
        if (byte == '\0')
            break;
        bytes.push_back(byte);
    }
    std::string_view s = bytes;
    std::size_t i = 0;
    while (i < s.size() && IsCSpace(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    const std::string_view number = s.substr(i, DecimalNumberLength(s.substr(i)));
    if (number.empty())
        return SCReal(0.0);
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    (void)ptr;
    if (ec == std::errc::result_out_of_range)
        v = OverflowsRange(number) ? std::numeric_limits<double>::infinity() : 0.0;
    return SCReal(negative ? -v : v);
}

int SCReal::RoundToInt(SCReal x) { return SCRealRoundToInt(x); }
