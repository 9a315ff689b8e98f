// Common factors, numerator and denominator, integers and signs of the
// factors of a product.
#include "symbolic/nodes/ProductRValue.h"

#include "symbolic/nodes/RVNumeric.h"

// ---------------------------------------------------------------------------
// Common factors

// Factor by factor: other is asked for what it shares with a private copy of
// each factor; the copies, reduced, make the result and the shared parts the
// common factor. 2*x against 4*y: result x, other 2*y, common 2.
SymScalar ProductRValue::SplitCommonFactor(SymScalar& other, SymScalar& common, bool flag) const
{
    SymScalar g = Integer(1);
    SymScalar rest = Integer(1);
    for (const SymScalar& factor : Operands()) {
        SymScalar f = factor;
        f.MakeUnique();
        SymScalar part;
        other = other->SplitCommonFactor(f, part, flag);
        rest = SymMultiply(rest, f);
        g = SymMultiply(g, part);
    }
    common = g.Simplify();
    return rest.Simplify();
}

SCBigInteger ProductRValue::DenominatorLcm() const { return NumericCoefficient()->DenominatorLcm(); }
SCBigInteger ProductRValue::IntegerContent() const { return NumericCoefficient()->IntegerContent(); }

// Only the coefficient holds integers of the product itself.
void ProductRValue::ApplyToIntegers(IntegerCallback& callback)
{
    if (Operands().empty() || Operands().back().GetTypeId() != NodeType::Integer)
        return;
    SymScalar& last = MutableOperands().back();
    last->ApplyToIntegers(callback);
    if (callback.WantsReplacement())
        last = SymScalar(last.GetNode());
}

// ---------------------------------------------------------------------------
// Numerator and denominator

void ProductRValue::SplitNumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool flag) const
{
    numerator = Integer(1);
    denominator = Integer(1);
    for (const SymScalar& factor : Operands()) {
        SymScalar n;
        SymScalar d;
        factor->SplitNumeratorDenominator(n, d, flag);
        numerator = SymMultiply(numerator, n);
        denominator = SymMultiply(denominator, d);
    }
    numerator = numerator.Simplify();
    denominator = denominator.Simplify();
}

// n / d with their common factor cancelled.
SymScalar ProductRValue::ClearDenominators() const
{
    SymScalar numerator;
    SymScalar denominator;
    SplitNumeratorDenominator(numerator, denominator, false);
    SymScalar common;
    numerator = numerator->SplitCommonFactor(denominator, common, false);
    return SymMultiply(numerator, SymPower(denominator, Integer(-1)))->SimplifyExact();
}

// ---------------------------------------------------------------------------
// Signs

bool ProductRValue::SplitNegativeSign(SymScalar& value) const
{
    const SymScalar c = NumericCoefficient();
    if (c->IsMinusOne()) {
        value = WithoutLastOperand();
        return true;
    }
    if (!c->IsKnownNegative()) {
        value = Self();
        return false;
    }
    value = SymNegate(Self())->SimplifyExact();
    return true;
}

SymScalar ProductRValue::SplitKnownPositiveFactors(SymScalar& rest) const
{
    SymScalar positive = Integer(1);
    rest = Integer(1);
    for (const SymScalar& factor : Operands()) {
        if (factor->IsKnownPositive())
            positive = SymMultiply(positive, factor);
        else
            rest = SymMultiply(rest, factor);
    }
    rest = rest.Simplify();
    return positive.Simplify();
}

SymScalar ProductRValue::SplitFactorsBySign(SymScalar& rest, int& sign) const
{
    SymScalar known = Integer(1);
    rest = Integer(1);
    sign = 1;
    for (const SymScalar& factor : Operands()) {
        if (factor->IsKnownPositive()) {
            known = SymMultiply(known, factor);
        } else if (factor->IsKnownNegative()) {
            known = SymMultiply(known, factor);
            sign = -sign;
        } else {
            rest = SymMultiply(rest, factor);
        }
    }
    rest = rest.Simplify();
    return known.Simplify();
}
