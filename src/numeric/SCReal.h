#pragma once

// Extended real number: an IEEE double plus three non-finite states (plus
// infinity, minus infinity, indeterminate), so that a numeric failure yields
// a value that travels on through later arithmetic instead of an exception.
//
// SCReal is 16 bytes of plain data, copied and passed by value. No operation
// allocates except Format and ConstructFromString. All operations are pure,
// except the in-place ones and the angle reductions, which change their
// argument. Thread-safe as any plain value.
//
// "Is zero" tests use the fixed tolerance 1e-12 throughout.

#include <cstdint>
#include <string>
#include <string_view>

struct SCReal {
    enum Kind : std::int32_t {
        Finite = 0,
        PlusInfinity = 1,
        MinusInfinity = 2,
        Indeterminate = 3,
    };

    // Stored value of a non-finite kind: +1.0 for plus infinity, -1.0 for
    // minus infinity, 0.0 for indeterminate. Comparisons >, >= and != read it.
    std::int32_t kind = Finite;
    double value = 0.0;

    static constexpr double ZeroTolerance = 1e-12;
    static constexpr double AngleTolerance = 1e-8;
    static constexpr double Bound = 10000000.0;  // IsBoundedFinite
    static constexpr double Pi = 3.141592653589793;
    static constexpr double HalfPi = 1.5707963267948966;
    static constexpr double TwoPi = 6.283185307179586;

    // |d| usable in constant expressions (std::fabs is not constexpr before C++23).
    static constexpr double Magnitude(double d) { return d < 0.0 ? -d : d; }

    // Finite 0.0.
    constexpr SCReal() = default;
    // Finite d, unchecked: NaN and IEEE infinities are stored as finite too.
    // Implicit so that doubles mix with SCReal in operators and comparisons.
    constexpr SCReal(double d) : value(d) {}

    static constexpr SCReal ConstructFromDouble(double d) { return SCReal(d); }
    static constexpr SCReal ConstructFromInt(int i) { return SCReal(static_cast<double>(i)); }
    // Kind k with its canonical stored value (+1, -1, 0).
    static constexpr SCReal ConstructFromKind(int k)
    {
        SCReal r;
        r.kind = k;
        r.value = k == PlusInfinity ? 1.0 : (k == MinusInfinity ? -1.0 : 0.0);
        return r;
    }
    static constexpr SCReal ConstructCopy(const SCReal& x) { return x; }
    // Always finite. Each 16-bit unit is cut to its low 8 bits; reads leading
    // white space, optional sign, digits, decimal point, exponent (C locale);
    // stops at the first unit that cannot continue the number. No number: 0.
    // "infinity" and "indeterminate" are not recognised (give 0).
    static SCReal ConstructFromString(std::u16string_view text);
    // Halves away from zero; the same as SCRealRoundToInt.
    static int RoundToInt(SCReal x);

    // Minus infinity, or a finite value below 0 (NaN is not negative).
    constexpr bool IsNegative() const
    {
        return kind == MinusInfinity || (kind == Finite && value < 0.0);
    }
    constexpr bool IsIndeterminate() const { return kind == Indeterminate; }
    constexpr bool IsInfinite() const { return kind == PlusInfinity || kind == MinusInfinity; }
    // Finite and |value| <= 10,000,000 (a NaN value counts as bounded).
    constexpr bool IsBoundedFinite() const { return kind == Finite && !(Magnitude(value) > Bound); }

    // Finite v: signed infinity when |v| < 1e-12 (plus for either zero), else
    // 1/v. Infinities: finite 0. Indeterminate stays.
    constexpr SCReal Reciprocal() const;
    // Finite v: 0 - v (so -0.0 gives +0.0); infinities swap; indeterminate stays.
    constexpr SCReal Negated() const;

    // this = this + b (resp. - b); always returns true.
    constexpr bool AddInPlace(const SCReal& b);
    constexpr bool SubtractInPlace(const SCReal& b);

    // Text of the value. flags bits 0-4: digit count (0..31); bit 5 (32):
    // fixed notation ("%1.*f"), else general ("%1.*g"). C locale.
    // Non-finite kinds: "infinity", "-infinity", "indeterminate";
    // |value| < 1e-12: "0.0". The usual flags value is 15.
    std::u16string Format(int flags) const;
};

// Closed interval of curve parameters and of regions.
struct SCRealPair {
    SCReal first;
    SCReal last;

    // [0, 1], both finite.
    static constexpr SCRealPair ConstructUnitInterval() { return {SCReal(0.0), SCReal(1.0)}; }
};

// ---- Comparisons --------------------------------------------------------
// Quirks kept on purpose (stored files and callers depend on them):
// ==, <, <= consult the kinds; >, >=, != compare the stored doubles alone,
// so +inf > 5 is false, +inf > 0 is true, and 1.0 != +inf is false.

// Kinds equal and values equal (IEEE): two indeterminates are equal.
constexpr bool SCRealEqual(SCReal a, SCReal b) { return a.kind == b.kind && a.value == b.value; }
// Stored values differ; kinds not consulted. Not the negation of SCRealEqual.
constexpr bool SCRealNotEqual(SCReal a, SCReal b) { return a.value != b.value; }
constexpr bool SCRealGreater(SCReal a, SCReal b) { return a.value > b.value; }
constexpr bool SCRealGreaterEqual(SCReal a, SCReal b) { return a.value >= b.value; }

// By kinds: -inf < F < +inf; anything with indeterminate is false.
constexpr bool SCRealLess(SCReal a, SCReal b)
{
    if (a.kind == SCReal::Finite && b.kind == SCReal::Finite)
        return a.value < b.value;
    if (a.kind == SCReal::Indeterminate || b.kind == SCReal::Indeterminate)
        return false;
    if (a.kind == SCReal::MinusInfinity)
        return b.kind != SCReal::MinusInfinity;
    return a.kind == SCReal::Finite && b.kind == SCReal::PlusInfinity;
}

// As SCRealLess, plus equal infinities compare <=.
constexpr bool SCRealLessEqual(SCReal a, SCReal b)
{
    if (a.kind == SCReal::Finite && b.kind == SCReal::Finite)
        return a.value <= b.value;
    if (a.kind == SCReal::Indeterminate || b.kind == SCReal::Indeterminate)
        return false;
    if (a.kind == SCReal::MinusInfinity)
        return true;
    return b.kind == SCReal::PlusInfinity;
}

constexpr bool operator==(SCReal a, SCReal b) { return SCRealEqual(a, b); }
constexpr bool operator!=(SCReal a, SCReal b) { return SCRealNotEqual(a, b); }
constexpr bool operator>(SCReal a, SCReal b) { return SCRealGreater(a, b); }
constexpr bool operator>=(SCReal a, SCReal b) { return SCRealGreaterEqual(a, b); }
constexpr bool operator<(SCReal a, SCReal b) { return SCRealLess(a, b); }
constexpr bool operator<=(SCReal a, SCReal b) { return SCRealLessEqual(a, b); }

// ---- Arithmetic ---------------------------------------------------------
// Non-finite results are built with ConstructFromKind.

// +inf + -inf is indeterminate; indeterminate spreads.
constexpr SCReal SCRealAdd(SCReal a, SCReal b)
{
    if (a.kind == SCReal::Finite && b.kind == SCReal::Finite)
        return SCReal(a.value + b.value);
    if (a.kind == SCReal::Indeterminate || b.kind == SCReal::Indeterminate)
        return SCReal::ConstructFromKind(SCReal::Indeterminate);
    if (a.kind == SCReal::Finite)
        return SCReal::ConstructFromKind(b.kind);
    if (b.kind == SCReal::Finite || a.kind == b.kind)
        return SCReal::ConstructFromKind(a.kind);
    return SCReal::ConstructFromKind(SCReal::Indeterminate);
}

// a - b: +inf - +inf is indeterminate; +inf - -inf is +inf.
constexpr SCReal SCRealSubtract(SCReal a, SCReal b)
{
    if (a.kind == SCReal::Finite && b.kind == SCReal::Finite)
        return SCReal(a.value - b.value);
    return SCRealAdd(a, b.Negated());
}

// A factor counts as zero when |x| < 1e-12; zero times an infinity is
// indeterminate, otherwise the signs decide the infinity.
constexpr SCReal SCRealMultiply(SCReal a, SCReal b)
{
    if (a.kind == SCReal::Finite && b.kind == SCReal::Finite)
        return SCReal(a.value * b.value);
    if (a.kind == SCReal::Indeterminate || b.kind == SCReal::Indeterminate)
        return SCReal::ConstructFromKind(SCReal::Indeterminate);
    if (a.kind != SCReal::Finite && b.kind != SCReal::Finite)
        return SCReal::ConstructFromKind(a.kind == b.kind ? SCReal::PlusInfinity : SCReal::MinusInfinity);
    const SCReal& f = a.kind == SCReal::Finite ? a : b;
    const SCReal& inf = a.kind == SCReal::Finite ? b : a;
    if (SCReal::Magnitude(f.value) < SCReal::ZeroTolerance)
        return SCReal::ConstructFromKind(SCReal::Indeterminate);
    const bool positive = (inf.kind == SCReal::PlusInfinity) != f.IsNegative();
    return SCReal::ConstructFromKind(positive ? SCReal::PlusInfinity : SCReal::MinusInfinity);
}

// a times the reciprocal of b (so x / 0 is a signed infinity).
constexpr SCReal SCRealDivide(SCReal a, SCReal b) { return SCRealMultiply(a, b.Reciprocal()); }

constexpr SCReal SCReal::Reciprocal() const
{
    switch (kind) {
    case Finite:
        if (Magnitude(value) < ZeroTolerance)
            return ConstructFromKind(value >= 0.0 ? PlusInfinity : MinusInfinity);
        return SCReal(1.0 / value);
    case PlusInfinity:
    case MinusInfinity:
        return SCReal(0.0);
    default:
        return ConstructFromKind(Indeterminate);
    }
}

constexpr SCReal SCReal::Negated() const
{
    switch (kind) {
    case Finite:
        return SCReal(0.0 - value);
    case PlusInfinity:
        return ConstructFromKind(MinusInfinity);
    case MinusInfinity:
        return ConstructFromKind(PlusInfinity);
    default:
        return ConstructFromKind(Indeterminate);
    }
}

constexpr bool SCReal::AddInPlace(const SCReal& b)
{
    *this = SCRealAdd(*this, b);
    return true;
}

constexpr bool SCReal::SubtractInPlace(const SCReal& b)
{
    *this = SCRealSubtract(*this, b);
    return true;
}

// x negated when IsNegative, else x unchanged (NaN and indeterminate stay).
constexpr SCReal SCRealAbs(SCReal x) { return x.IsNegative() ? x.Negated() : x; }

// Magnitude below 1e-8 in the extended order: infinities and the
// indeterminate value are never nearly zero.
constexpr bool IsNearlyZero(SCReal x) { return SCRealLess(SCRealAbs(x), SCReal(1e-8)); }

// 1 when x > 1e-12, -1 when x < -1e-12, else 0 (+inf: 1, -inf: -1, ind: 0).
constexpr int SCRealSign(SCReal x)
{
    if (SCRealGreater(x, SCReal(SCReal::ZeroTolerance)))
        return 1;
    if (SCRealLess(x, SCReal(-SCReal::ZeroTolerance)))
        return -1;
    return 0;
}

constexpr SCReal operator+(SCReal a, SCReal b) { return SCRealAdd(a, b); }
constexpr SCReal operator-(SCReal a, SCReal b) { return SCRealSubtract(a, b); }
constexpr SCReal operator*(SCReal a, SCReal b) { return SCRealMultiply(a, b); }
constexpr SCReal operator/(SCReal a, SCReal b) { return SCRealDivide(a, b); }
constexpr SCReal operator-(SCReal a) { return a.Negated(); }
constexpr SCReal& operator+=(SCReal& a, SCReal b)
{
    a.AddInPlace(b);
    return a;
}
constexpr SCReal& operator-=(SCReal& a, SCReal b)
{
    a.SubtractInPlace(b);
    return a;
}

// ---- Functions of one value ---------------------------------------------
// Finite arguments go to the standard double functions; whatever they return
// (an IEEE infinity, a NaN) is stored as a finite value, except where noted.
// Comments give the results for finite v, then for +inf / -inf /
// indeterminate ("same" = a copy of x).

SCReal SCRealSqrt(SCReal x);   // |v|<1e-12: 0; v<0: ind.           same / ind / ind
SCReal SCRealLog(SCReal x);    // |v|<1e-12: -inf; v<0: ind.        same / ind / ind
SCReal SCRealExp(SCReal x);    // overflow: +inf.                   same / 0 / ind
SCReal SCRealSin(SCReal x);    //                                   ind / ind / ind
SCReal SCRealCos(SCReal x);    //                                   ind / ind / ind
// +inf at (or just above) an odd multiple of pi/2 (k = floor(v/(pi/2)) odd
// and |v - k pi/2| < 1e-12), else tan(v).                          ind / ind / ind
SCReal SCRealTan(SCReal x);
// Within 1e-12 (strict) of 1: pi/2 (asin) or 0 (acos); of -1: -pi/2 or pi;
// further out: indeterminate.                                      ind / ind / ind
SCReal SCRealASin(SCReal x);
SCReal SCRealACos(SCReal x);
SCReal SCRealATan(SCReal x);   //                                   pi/2 / -pi/2 / ind
SCReal SCRealSinh(SCReal x);   // overflow: signed inf.             same / same / ind
SCReal SCRealCosh(SCReal x);   // overflow: +inf.                   +inf / +inf / ind
SCReal SCRealTanh(SCReal x);   //                                   1 / -1 / ind
SCReal SCRealASinh(SCReal x);  //                                   same / same / ind
SCReal SCRealACosh(SCReal x);  // v<1: ind.                         same / ind / ind
SCReal SCRealATanh(SCReal x);  // v=+-1: +-inf; |v|>1: ind.         ind / ind / ind
SCReal SCRealCeil(SCReal x);   //                                   same / same / ind
SCReal SCRealFloor(SCReal x);  //                                   same / same / ind
// Halves toward plus infinity (2.5 gives 3, -2.5 gives -2); non-finite
// values come back unchanged.
SCReal SCRealRound(SCReal x);
// Halves away from zero (2.5 gives 3, -2.5 gives -3). Values beyond the int
// range saturate rather than overflow; an indeterminate value gives 0.
int SCRealRoundToInt(SCReal x);

// ---- Functions of two values and angles ---------------------------------

// a to the power b. Finite operands: pow(a, b) when finite; 0 when |a| < 1e-12
// and b > 0; the signed infinity of an overflow when |a| >= 1e-12; otherwise
// (a domain error, a negative power of 0) indeterminate. An indeterminate
// operand gives indeterminate. An infinite operand gives the IEEE pow limit
// mapped to the kinds (0.5^+inf = 0, 2^+inf = +inf, (+inf)^-1 = 0,
// (-inf)^3 = -inf, 1^+inf = 1), except that a negative base with a
// non-integer or infinite exponent is indeterminate unless the limit is 0.
SCReal SCRealPow(SCReal a, SCReal b);

// Angle of the point (x, y), in (-pi, pi]. When x is finite and
// |x| < 1e-8 it is pi/2 - atan2(x, y), otherwise atan2(y, x); either is
// brought into that range by a whole turn (-pi becomes pi).
// Stored values of non-finite kinds enter the computation as they are.
SCReal SCRealATan2(SCReal y, SCReal x);

// Brings x into [0, 2pi] (2pi stays); changes and returns x.
// Non-finite kinds and non-finite doubles are returned unchanged.
SCReal SCRealNormalizeAngle(SCReal& x);
// Brings x into [-pi, pi] (both ends stay); changes and returns x.
SCReal SCRealNormalizeAngleSigned(SCReal& x);

// 0 same direction (within 1e-8), -2 opposite, 1 when a lies counterclockwise
// of b by less than pi, else -1.
int CompareAngles(SCReal a, SCReal b);
// Whether angle lies on the shorter arc between end1 and end2 (ends included
// within 1e-8); false when the ends are opposite.
bool AngleIsBetween(SCReal angle, SCReal end1, SCReal end2);

// x * pi * (1/180), and x * 180 * (1/pi).
SCReal SCRealDegreesToRadians(const SCReal& x);
SCReal SCRealRadiansToDegrees(const SCReal& x);
