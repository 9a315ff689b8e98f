// Exact simplification of arcsine, arccosine and arctangent: floating-point
// arguments, symmetry, the special values 0, 1/2, 1 and infinity.
#include "symbolic/nodes/ElementaryFunctions.h"

#include <optional>

#include "symbolic/nodes/SymScalarLookup.h"

#include "symbolic/nodes/ElementaryFunctionHelpers.h"
#include "symbolic/nodes/RVNumeric.h"

using namespace elementary_detail;

namespace {

SCReal RealValue(const SymScalar& x) { return static_cast<const RVReal&>(*x).GetValue(); }

// The symmetry rules below end: the negation of a known negative argument
// is known positive, and the rule on a negative sign factor fires at most
// twice (the canonical negation of a canonical argument has a positive sign
// factor, except that -(s*(-1)) is the sum s, whose own negation then has).

// asin(0), asin(1), asin(1/2) and the roots of the table; nothing else.
std::optional<SymScalar> ArcSineValue(const SymScalar& x)
{
    if (x.IsExactZero())
        return Int(0);
    if (x.IsOne())
        return ExactPiMultiple(1, 2);
    if (x->IsOneHalf())
        return ExactPiMultiple(1, 6);
    // a root argument of the table (1/sqrt 2, sqrt 3/2, 2 - sqrt 3, ...)
    if (SymScalar value; ASinSymScalarLookup().Find(x, value))
        return value;
    return std::nullopt;
}

SymScalar ArcSineOf(const SymScalar& x, const RValue* original)
{
    if (x.GetTypeId() == NodeType::Real)
        return NumberFromReal(SCRealASin(RealValue(x)));
    // asin(-y) -> -asin(y)
    if (x->IsKnownNegative()) {
        const SymScalar y = NegatedExactly(x);
        const std::optional<SymScalar> value = ArcSineValue(y);
        return NegatedExactly(value ? *value : SymScalar(new ASinRValue(y)));
    }
    if (std::optional<SymScalar> value = ArcSineValue(x))
        return *value;
    return PlainNode<ASinRValue>(x, original);
}

// acos(0), acos(1), acos(-1), acos(1/2) and the roots of the table.
std::optional<SymScalar> ArcCosineValue(const SymScalar& x)
{
    if (x.IsExactZero())
        return ExactPiMultiple(1, 2);
    if (x.IsOne())
        return Int(0);
    if (x->IsMinusOne())
        return SymPi();
    if (x->IsOneHalf())
        return ExactPiMultiple(1, 3);
    // a root argument of the table (1/sqrt 2, sqrt 3/2, 2 - sqrt 3, ...)
    if (SymScalar value; ACosSymScalarLookup().Find(x, value))
        return value;
    return std::nullopt;
}

SymScalar ArcCosineOf(const SymScalar& x, const RValue* original)
{
    if (x.GetTypeId() == NodeType::Real)
        return NumberFromReal(SCRealACos(RealValue(x)));
    // acos(-y) -> pi - acos(y)
    if (x->IsKnownNegative()) {
        const SymScalar y = NegatedExactly(x);
        const std::optional<SymScalar> value = ArcCosineValue(y);
        const SymScalar inner = value ? *value : SymScalar(new ACosRValue(y));
        // The negated inner value is a fresh product: simplify the whole.
        return SymSubtract(SymPi(), inner).Simplify();
    }
    if (std::optional<SymScalar> value = ArcCosineValue(x))
        return *value;
    return PlainNode<ACosRValue>(x, original);
}

// atan(0), atan(1) and the roots of the table.
std::optional<SymScalar> ArcTangentValue(const SymScalar& x)
{
    if (x.IsExactZero())
        return Int(0);
    if (x.IsOne())
        return ExactPiMultiple(1, 4);
    // a root argument of the table (1/sqrt 2, sqrt 3/2, 2 - sqrt 3, ...)
    if (SymScalar value; ATanSymScalarLookup().Find(x, value))
        return value;
    return std::nullopt;
}

SymScalar ArcTangentOf(const SymScalar& x, const RValue* original)
{
    if (x.GetTypeId() == NodeType::Real)
        return NumberFromReal(SCRealATan(RealValue(x)));
    // An undefined argument stays undefined.
    if (x.GetTypeId() == NodeType::Indeterminate)
        return x;
    // atan(+inf) -> pi/2;  atan(-inf) -> -pi/2
    if (x->IsInfinite())
        return ExactPiMultiple(x->IsKnownNegative() ? -1 : 1, 2);
    // atan(-y) -> -atan(y), for a negative y and for a negative sign factor
    // unless y is known not negative (so that the rule never holds for both
    // y and -y)
    if (x->IsKnownNegative() || (x->GetSignFactor() < 0 && !x->IsKnownPositive()))
        return NegatedExactly(ArcTangentOf(NegatedExactly(x), nullptr));
    if (std::optional<SymScalar> value = ArcTangentValue(x))
        return *value;
    return PlainNode<ATanRValue>(x, original);
}

}  // namespace

// pi * n / d
SymScalar ExactPiMultiple(int numerator, int denominator)
{
    SymScalar e = SymPi();
    if (numerator != 1)
        e = SymMultiply(e, Int(numerator));
    return SymDivide(e, Int(denominator)).Simplify();
}

SymScalar ASinRValue::SimplifyExact() const { return ArcSineOf(Operand(), this); }
SymScalar ACosRValue::SimplifyExact() const { return ArcCosineOf(Operand(), this); }
SymScalar ATanRValue::SimplifyExact() const { return ArcTangentOf(Operand(), this); }
