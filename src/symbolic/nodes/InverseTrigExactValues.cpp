// Exact simplification of arcsine, arccosine and arctangent: floating-point
// arguments, symmetry, the special values 0, 1/2, 1 and infinity.
#include "symbolic/nodes/ElementaryFunctions.h"

#include "symbolic/nodes/SymScalarLookup.h"

#include "symbolic/nodes/ElementaryFunctionHelpers.h"
#include "symbolic/nodes/RVNumeric.h"

using namespace elementary_detail;

namespace {

// How deep the symmetry rewrites of one simplification may nest: one sign
// is removed per step, so a canonical argument needs one.
constexpr int kMaxInverseRewriteDepth = 4;

SCReal RealValue(const SymScalar& x) { return static_cast<const RVReal&>(*x).GetValue(); }

SymScalar ArcSineOf(const SymScalar& x, int depth, const RValue* original);
SymScalar ArcCosineOf(const SymScalar& x, int depth, const RValue* original);
SymScalar ArcTangentOf(const SymScalar& x, int depth, const RValue* original);

SymScalar ArcSineOf(const SymScalar& x, int depth, const RValue* original)
{
    if (x.GetTypeId() == NodeType::Real)
        return SymScalar::ConstructReal(SCRealASin(RealValue(x)));
    // asin(-y) -> -asin(y)
    if (x->IsKnownNegative() && depth < kMaxInverseRewriteDepth)
        return NegatedExactly(ArcSineOf(NegatedExactly(x), depth + 1, nullptr));
    if (x.IsZero())
        return Int(0);
    if (x.IsOne())
        return ExactPiMultiple(1, 2);
    if (x->IsOneHalf())
        return ExactPiMultiple(1, 6);
    // a root argument of the table (1/sqrt 2, sqrt 3/2, 2 - sqrt 3, ...)
    if (SymScalar value; ASinSymScalarLookup().Find(x, value))
        return value;
    return PlainNode<ASinRValue>(x, original);
}

SymScalar ArcCosineOf(const SymScalar& x, int depth, const RValue* original)
{
    if (x.GetTypeId() == NodeType::Real)
        return SymScalar::ConstructReal(SCRealACos(RealValue(x)));
    // acos(-y) -> pi - acos(y)
    if (x->IsKnownNegative() && depth < kMaxInverseRewriteDepth) {
        const SymScalar inner = ArcCosineOf(NegatedExactly(x), depth + 1, nullptr);
        // The negated inner value is a fresh product: simplify the whole.
        return SymSubtract(SymPi(), inner).Simplify();
    }
    if (x.IsZero())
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
    return PlainNode<ACosRValue>(x, original);
}

SymScalar ArcTangentOf(const SymScalar& x, int depth, const RValue* original)
{
    if (x.GetTypeId() == NodeType::Real)
        return SymScalar::ConstructReal(SCRealATan(RealValue(x)));
    // An undefined argument stays undefined.
    if (x.GetTypeId() == NodeType::Indeterminate)
        return x;
    // atan(+inf) -> pi/2;  atan(-inf) -> -pi/2
    if (x->IsInfinite())
        return ExactPiMultiple(x->IsKnownNegative() ? -1 : 1, 2);
    if (depth < kMaxInverseRewriteDepth) {
        // atan(-y) -> -atan(y), for a negative y and for a negative sign factor
        if (x->IsKnownNegative() || x->GetSignFactor() < 0)
            return NegatedExactly(ArcTangentOf(NegatedExactly(x), depth + 1, nullptr));
    }
    if (x.IsZero())
        return Int(0);
    if (x.IsOne())
        return ExactPiMultiple(1, 4);
    // a root argument of the table (1/sqrt 2, sqrt 3/2, 2 - sqrt 3, ...)
    if (SymScalar value; ATanSymScalarLookup().Find(x, value))
        return value;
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

SymScalar ASinRValue::SimplifyExact() const { return ArcSineOf(Operand(), 0, this); }
SymScalar ACosRValue::SimplifyExact() const { return ArcCosineOf(Operand(), 0, this); }
SymScalar ATanRValue::SimplifyExact() const { return ArcTangentOf(Operand(), 0, this); }
