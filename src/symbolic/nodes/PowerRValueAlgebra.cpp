// Expansion, numerator and denominator, common factors and the
// trigonometric and exponential rewrites of powers.
#include "symbolic/nodes/PowerRValue.h"

#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/PolynomialAlgebraHook.h"
#include "symbolic/nodes/OperandFunctionals.h"
#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

// A power of a sum of at least two terms has at least exponent + 1 terms;
// from this exponent on it exceeds the cap of expansions at once.
constexpr unsigned kMaxExpandedTerms = 20000;
// Term products one expansion may form, multiplied out step by step.
constexpr double kMaxExpansionWork = 4.0e6;

// Exponents of sine and cosine powers rewritten in multiple angles.
constexpr int kMinTrigPower = 2;
constexpr int kMaxTrigPower = 9;

const SCBigInteger* IntegerValue(const SymScalar& x)
{
    return x.GetTypeId() == NodeType::Integer ? &static_cast<const RVInteger&>(*x).GetValue() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Expansion

// (a + b)^n -> the polynomial algebra's expansion when it is linked, else
// (a + b) multiplied out n - 1 times (each step capped, the work bounded);
// (x y)^n -> x^n y^n; only non-negative single-digit integer exponents.
SymScalar PowerRValue::Expand() const
{
    const SCBigInteger* e = IntegerValue(Exponent());
    if (e == nullptr || e->IsSpecial() || e->IsNegative() || e->GetCount() != 1 || e->IsZero())
        return Self();
    const unsigned n = e->GetDigit(0);
    const SymScalar& b = Base();
    if (b.GetTypeId() == NodeType::Sum) {
        if (b->GetOperandCount() >= 2 && n >= kMaxExpandedTerms)
            throw AlgebraException();
        const PolynomialAlgebraHook* algebra = GetPolynomialAlgebraHook();
        SymScalar expanded;
        if (algebra != nullptr && algebra->expand(Self(), expanded))
            return expanded;
        SymScalar acc = b;
        acc.MakeUnique();
        double work = 0.0;
        for (unsigned i = 1; i < n; ++i) {
            AlgebraCancel::ThrowIfCancelled();
            work += static_cast<double>(acc->GetOperandCount()) * static_cast<double>(b->GetOperandCount());
            if (work > kMaxExpansionWork)
                throw AlgebraException();
            acc = acc->MultiplyOut(b);
        }
        return acc;
    }
    if (b.GetTypeId() == NodeType::Product) {
        SymScalar copy = b;
        copy.MakeUnique();
        PowerFunctional power(Exponent());
        copy->ApplyFunctionalToOperands(power);
        return copy;
    }
    return Self();
}

SymScalar PowerRValue::ExpandFraction() const
{
    SymScalar numerator;
    SymScalar denominator;
    SplitNumeratorDenominator(numerator, denominator, false);
    return SymDivide(numerator->Expand(), denominator->Expand());
}

// ---------------------------------------------------------------------------
// Common factors

SymScalar PowerRValue::SplitCommonFactor(SymScalar& other, SymScalar& common, bool flag) const
{
    if (IsPolynomialComposite()) {
        const SCBigInteger* e = IntegerValue(Exponent());
        // An exponent beyond one 16-bit digit cannot be taken copy by copy.
        if (e->GetCount() == 1)
            return SplitCommonFactorByPowers(other, common, flag);
    } else if (!flag && other.GetTypeId() == NodeType::Power) {
        // b^e against s^e: (b/g)^e, (s/g)^e, common g^e.
        const SymScalar s = other->GetFirstOperand();
        const SymScalar otherExponent = other->GetSecondOperand();
        if (SymScalar::CompareCanonically(otherExponent, Exponent()) == 0 &&
            SymScalar::CompareCanonically(s, Base()) != 0 && !s.IsOne() && !s->IsMinusOne()) {
            SymScalar reducedOther = s;
            SymScalar g;
            SymScalar reduced = Base()->SplitCommonFactor(reducedOther, g, false);
            // (g b)^e = g^e b^e for any integer e, else only for g > 0:
            // (x y)^(1/2) / (x z)^(1/2) is no (y/z)^(1/2) for x, y, z < 0.
            const bool integer = Exponent().GetTypeId() == NodeType::Integer;
            const bool negate = integer ? reduced.GetValue().IsNegative() && reducedOther.GetValue().IsNegative()
                                        : g->IsKnownNegative();
            if (integer || (g->IsKnownNonZero() && (negate || g->IsKnownPositive()))) {
                if (negate) {
                    reduced = SymNegate(reduced);
                    reducedOther = SymNegate(reducedOther);
                    g = SymNegate(g);
                }
                common = SymPower(g, Exponent());
                other = SymPower(reducedOther, Exponent());
                return SymPower(reduced, Exponent());
            }
        }
    }
    if (SymScalar::CompareCanonically(Self(), other) == 0) {
        common = Self();
        other = Integer(1);
        return Integer(1);
    }
    common = Integer(1);
    return Self();
}

// One copy of the base at a time, while other shares something with it.
SymScalar PowerRValue::SplitCommonFactorByPowers(SymScalar& other, SymScalar& common, bool flag) const
{
    SymScalar g = Integer(1);
    SymScalar result = Integer(1);
    unsigned k = SmallExponent();
    while (k >= 1) {
        SymScalar copy = Base();
        copy.MakeUnique();
        SymScalar part;
        const SymScalar reduced = copy->SplitCommonFactor(other, part, flag);
        if (part.IsOne())
            break;
        result = SymMultiply(result, reduced);
        g = SymMultiply(g, part);
        --k;
    }
    if (k == 1)
        result = SymMultiply(result, Base());
    else if (k > 1)
        result = SymMultiply(result, SymPower(Base(), SymScalar::ConstructInt(static_cast<int>(k))));
    common = g.Simplify();
    return result.Simplify();
}

// ---------------------------------------------------------------------------
// Numerator and denominator

// (n/d)^e -> n^e / d^e;  (n/d)^(-e) -> d^e / n^e   for integer e, or d known
// positive: a root of a quotient of two negatives is no quotient of roots
// ((-1/-8)^(1/3) is 1/2), so otherwise the power stays whole over 1.
void PowerRValue::SplitNumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool flag) const
{
    SymScalar n;
    SymScalar d;
    Base()->SplitNumeratorDenominator(n, d, flag);
    const SymScalar& e = Exponent();
    if (e.GetTypeId() != NodeType::Integer && !d.IsOne() && !(d->IsKnownPositive() && d->IsKnownNonZero())) {
        numerator = Self();
        denominator = Integer(1);
        return;
    }
    if (e->IsKnownNegative()) {
        const SymScalar positive = SymNegate(e).Simplify();
        numerator = SymPower(d, positive).Simplify();
        denominator = SymPower(n, positive).Simplify();
        return;
    }
    numerator = SymPower(n, e).Simplify();
    denominator = SymPower(d, e).Simplify();
}

SymScalar PowerRValue::ClearDenominators() const
{
    SymScalar numerator;
    SymScalar denominator;
    SplitNumeratorDenominator(numerator, denominator, false);
    SymScalar common;
    numerator = numerator->SplitCommonFactor(denominator, common, false);
    denominator = SymPower(denominator, Integer(-1))->SimplifyExact();
    return SymMultiply(numerator, denominator)->SimplifyExact();
}

// ---------------------------------------------------------------------------
// Trigonometric and exponential rewrites

// sin(t)^2 -> (1 - cos 2t)/2;  cos(t)^2 -> (1 + cos 2t)/2; higher powers from
// these, expanded and combined; a negative exponent gives the reciprocal.
SymScalar PowerRValue::CombineTrig() const
{
    const SymScalar& b = Base();
    const int kind = b.GetTypeId();
    const SCBigInteger* e = IntegerValue(Exponent());
    if ((kind != NodeType::Sin && kind != NodeType::Cos) || e == nullptr || e->IsSpecial() || !e->FitsSmall())
        return Self();
    const int w = e->ToShort() < 0 ? -e->ToShort() : e->ToShort();
    if (w < kMinTrigPower || w > kMaxTrigPower)
        return Self();
    const SymScalar one = SymScalar::ConstructInt(1);
    const SymScalar two = SymScalar::ConstructInt(2);
    const SymScalar cos2t = SymCos(SymMultiply(two, b->GetFirstOperand()), false);
    SymScalar p = SymDivide(kind == NodeType::Sin ? SymSubtract(one, cos2t) : SymAdd(one, cos2t), two);
    if (w / 2 != 1)
        p = SymPower(p, SymScalar::ConstructInt(w / 2));
    if (w % 2 == 1)
        p = SymMultiply(p, b);
    p = p.Expand();
    TrigCombineFunctional combine;
    combine.Visit(p);
    if (e->IsNegative())
        p = SymPower(p, SymScalar::ConstructInt(-1));
    return p.Simplify();
}

// exp(a)^e -> exp(a e)
SymScalar PowerRValue::CombineExp() const
{
    if (Base().GetTypeId() != NodeType::Exp)
        return Self();
    return SymExp(SymMultiply(Base()->GetFirstOperand(), Exponent())).Simplify();
}
