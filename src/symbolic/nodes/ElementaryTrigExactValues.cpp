// Exact simplification of sine and cosine: closed forms at rational
// multiples of pi, quarter-turn shifts, the functions of inverse
// trigonometric functions, and symmetry; the tangent at the same multiples.
#include "symbolic/nodes/ElementaryFunctions.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

#include "symbolic/nodes/ElementaryFunctionHelpers.h"
#include "symbolic/nodes/RVNumeric.h"

using namespace elementary_detail;

namespace {

// The closed forms of the table, by magnitude.
enum class ClosedForm : std::uint8_t {
    Zero,
    One,
    Half,
    Sqrt3Over2,   // sqrt(3)/2
    Sqrt2Over2,   // sqrt(2)/2
    PentaMinus,   // sqrt(2*(5 - sqrt(5)))/4
    PentaPlus,    // sqrt(2*(5 + sqrt(5)))/4
    GoldenPlus,   // (sqrt(5) + 1)/4
    GoldenMinus,  // (sqrt(5) - 1)/4
    OctMinus,     // sqrt(2 - sqrt(2))/2
    OctPlus,      // sqrt(2 + sqrt(2))/2
    DodecMinus,   // sqrt(2)*(sqrt(3) - 1)/4
    DodecPlus,    // sqrt(2)*(sqrt(3) + 1)/4
};

struct ClosedValue {
    ClosedForm form;
    bool negative;
};

// sin(p*pi/q) and cos(p*pi/q) for p in lowest terms, reduced modulo 2q.
struct TrigRow {
    std::int16_t q;
    std::int16_t p;
    ClosedValue sin;
    ClosedValue cos;
};

constexpr ClosedValue P(ClosedForm f) { return {f, false}; }
constexpr ClosedValue N(ClosedForm f) { return {f, true}; }

using F = ClosedForm;
constexpr TrigRow kTrigRows[] = {
    {1, 0, P(F::Zero), P(F::One)},
    {1, 1, P(F::Zero), N(F::One)},
    {2, 1, P(F::One), P(F::Zero)},
    {2, 3, N(F::One), P(F::Zero)},
    {3, 1, P(F::Sqrt3Over2), P(F::Half)},
    {3, 2, P(F::Sqrt3Over2), N(F::Half)},
    {3, 4, N(F::Sqrt3Over2), N(F::Half)},
    {3, 5, N(F::Sqrt3Over2), P(F::Half)},
    {4, 1, P(F::Sqrt2Over2), P(F::Sqrt2Over2)},
    {4, 3, P(F::Sqrt2Over2), N(F::Sqrt2Over2)},
    {4, 5, N(F::Sqrt2Over2), N(F::Sqrt2Over2)},
    {4, 7, N(F::Sqrt2Over2), P(F::Sqrt2Over2)},
    {5, 1, P(F::PentaMinus), P(F::GoldenPlus)},
    {5, 2, P(F::PentaPlus), P(F::GoldenMinus)},
    {5, 3, P(F::PentaPlus), N(F::GoldenMinus)},
    {5, 4, P(F::PentaMinus), N(F::GoldenPlus)},
    {5, 6, N(F::PentaMinus), N(F::GoldenPlus)},
    {5, 7, N(F::PentaPlus), N(F::GoldenMinus)},
    {5, 8, N(F::PentaPlus), P(F::GoldenMinus)},
    {5, 9, N(F::PentaMinus), P(F::GoldenPlus)},
    {6, 1, P(F::Half), P(F::Sqrt3Over2)},
    {6, 5, P(F::Half), N(F::Sqrt3Over2)},
    {6, 7, N(F::Half), N(F::Sqrt3Over2)},
    {6, 11, N(F::Half), P(F::Sqrt3Over2)},
    {8, 1, P(F::OctMinus), P(F::OctPlus)},
    {8, 3, P(F::OctPlus), P(F::OctMinus)},
    {8, 5, P(F::OctPlus), N(F::OctMinus)},
    {8, 7, P(F::OctMinus), N(F::OctPlus)},
    {8, 9, N(F::OctMinus), N(F::OctPlus)},
    {8, 11, N(F::OctPlus), N(F::OctMinus)},
    {8, 13, N(F::OctPlus), P(F::OctMinus)},
    {8, 15, N(F::OctMinus), P(F::OctPlus)},
    {10, 1, P(F::GoldenMinus), P(F::PentaPlus)},
    {10, 3, P(F::GoldenPlus), P(F::PentaMinus)},
    {10, 7, P(F::GoldenPlus), N(F::PentaMinus)},
    {10, 9, P(F::GoldenMinus), N(F::PentaPlus)},
    {10, 11, N(F::GoldenMinus), N(F::PentaPlus)},
    {10, 13, N(F::GoldenPlus), N(F::PentaMinus)},
    {10, 17, N(F::GoldenPlus), P(F::PentaMinus)},
    {10, 19, N(F::GoldenMinus), P(F::PentaPlus)},
    {12, 1, P(F::DodecMinus), P(F::DodecPlus)},
    {12, 5, P(F::DodecPlus), P(F::DodecMinus)},
    {12, 7, P(F::DodecPlus), N(F::DodecMinus)},
    {12, 11, P(F::DodecMinus), N(F::DodecPlus)},
    {12, 13, N(F::DodecMinus), N(F::DodecPlus)},
    {12, 17, N(F::DodecPlus), N(F::DodecMinus)},
    {12, 19, N(F::DodecPlus), P(F::DodecMinus)},
    {12, 23, N(F::DodecMinus), P(F::DodecPlus)},
};

const TrigRow* FindRow(std::int16_t q, std::int16_t p)
{
    const auto row = std::find_if(std::begin(kTrigRows), std::end(kTrigRows),
                                  [&](const TrigRow& r) { return r.q == q && r.p == p; });
    return row == std::end(kTrigRows) ? nullptr : row;
}

SymScalar Root(int n) { return SymSqrt(Int(n)); }
SymScalar Rational(std::int16_t p, std::int16_t q) { return SymScalar(RVRational::ConstructFromInts(p, q)); }

// The numerator and denominator of a surd form, built as written: the sign
// of a negative value goes on the leading root, or on the whole numerator.
SymScalar BuildSurd(ClosedForm form, bool negative)
{
    const auto sign = [negative](const SymScalar& e) { return negative ? SymNegate(e) : e; };
    switch (form) {
    case ClosedForm::Sqrt3Over2:
        return SymDivide(sign(Root(3)), Int(2));
    case ClosedForm::Sqrt2Over2:
        return SymDivide(sign(Root(2)), Int(2));
    case ClosedForm::PentaMinus:
        return SymDivide(sign(SymSqrt(SymMultiply(Int(2), SymSubtract(Int(5), Root(5))))), Int(4));
    case ClosedForm::PentaPlus:
        return SymDivide(sign(SymSqrt(SymMultiply(Int(2), SymAdd(Int(5), Root(5))))), Int(4));
    case ClosedForm::GoldenPlus:
        return SymDivide(sign(SymAdd(Root(5), Int(1))), Int(4));
    case ClosedForm::GoldenMinus:
        return SymDivide(sign(SymSubtract(Root(5), Int(1))), Int(4));
    case ClosedForm::OctMinus:
        return SymDivide(sign(SymSqrt(SymSubtract(Int(2), Root(2)))), Int(2));
    case ClosedForm::OctPlus:
        return SymDivide(sign(SymSqrt(SymAdd(Int(2), Root(2)))), Int(2));
    case ClosedForm::DodecMinus:
        return SymDivide(SymMultiply(sign(Root(2)), SymSubtract(Root(3), Int(1))), Int(4));
    case ClosedForm::DodecPlus:
        return SymDivide(SymMultiply(sign(Root(2)), SymAdd(Root(3), Int(1))), Int(4));
    case ClosedForm::Zero:
    case ClosedForm::One:
    case ClosedForm::Half:
        break;
    }
    return Int(0);
}

SymScalar BuildClosedValue(ClosedValue v)
{
    switch (v.form) {
    case ClosedForm::Zero:
        return Int(0);
    case ClosedForm::One:
        return Int(v.negative ? -1 : 1);
    case ClosedForm::Half:
        return Rational(v.negative ? -1 : 1, 2);
    default:
        return BuildSurd(v.form, v.negative).Simplify();
    }
}

enum class Trig { Sin, Cos };

// sin or cos of a floating-point number, degrees converted.
SymScalar OfReal(Trig f, const SymScalar& x, bool degrees)
{
    SCReal v = static_cast<const RVReal&>(*x).GetValue();
    if (degrees)
        v = SCRealDegreesToRadians(v);
    return NumberFromReal(f == Trig::Sin ? SCRealSin(v) : SCRealCos(v));
}

// f(asin y), f(acos y), f(atan y); nothing when x is none of them.
std::optional<SymScalar> OfInverseFunction(Trig f, const SymScalar& x)
{
    const int type = x.GetTypeId();
    if (type != NodeType::ASin && type != NodeType::ACos && type != NodeType::ATan)
        return std::nullopt;
    const SymScalar y = x->GetFirstOperand();
    const SymScalar one = Int(1);
    // sin(asin y) -> y;  cos(acos y) -> y
    if ((f == Trig::Sin && type == NodeType::ASin) || (f == Trig::Cos && type == NodeType::ACos))
        return y;
    // sin(acos y), cos(asin y) -> sqrt(1 - y^2)
    if (type != NodeType::ATan)
        return SymSqrt(SymSubtract(one, SymPower(y, Int(2)))).Simplify();
    // sin(atan y) -> y / sqrt(1 + y^2);  cos(atan y) -> 1 / sqrt(1 + y^2)
    const SymScalar root = SymSqrt(SymAdd(one, SymPower(y, Int(2))));
    return SymDivide(f == Trig::Sin ? y : one, root).Simplify();
}

// A plain radian node of f over x (the original node when x is its operand).
SymScalar PlainTrigNode(Trig f, const SymScalar& x, const RValue* original)
{
    return f == Trig::Sin ? PlainNode<SinRValue>(x, original) : PlainNode<CosRValue>(x, original);
}

SymScalar TrigOf(Trig f, const SymScalar& x, const RValue* original);

// The function of r shifted by k quarter turns (k as ExtractPiShift codes it:
// 2 by pi, 3 by pi/2, 4 by 3pi/2).
SymScalar Shifted(Trig f, const SymScalar& r, int k)
{
    const Trig other = f == Trig::Sin ? Trig::Cos : Trig::Sin;
    switch (k) {
    case 2:  // sin(r + pi) = -sin r;  cos(r + pi) = -cos r
        return NegatedExactly(TrigOf(f, r, nullptr));
    case 3:  // sin(r + pi/2) = cos r;  cos(r + pi/2) = -sin r
        return f == Trig::Sin ? TrigOf(other, r, nullptr) : NegatedExactly(TrigOf(other, r, nullptr));
    case 4:  // sin(r + 3pi/2) = -cos r;  cos(r + 3pi/2) = sin r
        return f == Trig::Sin ? NegatedExactly(TrigOf(other, r, nullptr)) : TrigOf(other, r, nullptr);
    default:  // a whole number of turns
        return TrigOf(f, r, nullptr);
    }
}

// The exact value of sin(x) or cos(x), x in radians and canonical.
//
// The rules call each other, and end: the shift rule takes every multiple
// of pi/2 out of the sum at once, and negating an argument never makes new
// ones; the sign rule fires only on a negative sign factor, and the
// canonical negation of a canonical argument has a positive one, except
// that -(s*(-1)) is the sum s, whose own negation then has. So an argument
// is shifted at most once and negated at most twice.
SymScalar TrigOf(Trig f, const SymScalar& x, const RValue* original)
{
    // sin(0) -> 0;  cos(0) -> 1
    if (x.IsExactZero())
        return Int(f == Trig::Sin ? 0 : 1);
    // sin(2.5) -> 0.598...
    if (x.GetTypeId() == NodeType::Real)
        return OfReal(f, x, false);
    if (std::optional<SymScalar> inverse = OfInverseFunction(f, x))
        return *inverse;
    int k = 0;
    const SymScalar r = x->ExtractPiShift(k);
    if (k != 0)
        return Shifted(f, r, k);
    SymScalar argument = x;
    std::int16_t p = 0;
    std::int16_t q = 1;
    if (x->AsRationalMultipleOfPi(p, q)) {
        // f(p*pi/q) -> its closed form
        if (const TrigRow* row = FindRow(q, p))
            return BuildClosedValue(f == Trig::Sin ? row->sin : row->cos);
        // No closed form: the argument is rebuilt as (p/q)*pi, 0 <= p < 2q.
        argument = SymMultiply(SymPi(), Rational(p, q))->SimplifyExact();
    }
    // sin(-y) -> -sin(y);  cos(-y) -> cos(y)
    if (argument->GetSignFactor() < 0) {
        const SymScalar value = TrigOf(f, NegatedExactly(argument), nullptr);
        return f == Trig::Sin ? NegatedExactly(value) : value;
    }
    return PlainTrigNode(f, argument, original);
}

SymScalar SimplifyTrig(Trig f, const UnaryRValue& node, bool degrees)
{
    const SymScalar& x = node.Operand();
    if (x.IsExactZero())
        return Int(f == Trig::Sin ? 0 : 1);
    if (x.GetTypeId() == NodeType::Real)
        return OfReal(f, x, degrees);
    // The closed forms are radian rules: a degree-mode node keeps itself.
    if (degrees)
        return node.Self();
    return TrigOf(f, x, &node);
}

}  // namespace

SymScalar SinRValue::SimplifyExact() const { return SimplifyTrig(Trig::Sin, *this, IsDegrees()); }

SymScalar CosRValue::SimplifyExact() const { return SimplifyTrig(Trig::Cos, *this, IsDegrees()); }

// tan(0) -> 0;  tan(p*pi/q) -> sin(p*pi/q) / cos(p*pi/q)   where both are in
// the table and the cosine is not 0
SymScalar TanRValue::SimplifyExact() const
{
    const SymScalar& x = Operand();
    if (x.IsExactZero())
        return Int(0);
    std::int16_t p = 0;
    std::int16_t q = 1;
    if (IsDegrees() || !x->AsRationalMultipleOfPi(p, q))
        return Self();
    const TrigRow* row = FindRow(q, p);
    if (row == nullptr || row->cos.form == ClosedForm::Zero)
        return Self();
    return SymDivide(BuildClosedValue(row->sin), BuildClosedValue(row->cos)).Simplify();
}
