#include "symbolic/nodes/PowerRValue.h"

#include "symbolic/nodes/RVNumeric.h"

std::u16string PowerRValue::ToOwnText(int options) const
{
    return u"(" + Base().ToLinearText(options) + u")^(" + Exponent().ToLinearText(options) + u")";
}

bool PowerRValue::IsEvenRoot() const
{
    if (Exponent().GetTypeId() != NodeType::Rational)
        return false;
    const SCBigInteger& denominator = static_cast<const RVRational&>(*Exponent()).GetDenominator();
    return !denominator.IsSpecial() && denominator.IsEven();
}

bool PowerRValue::IsPolynomialComposite() const
{
    if (Exponent().GetTypeId() != NodeType::Integer)
        return false;
    const SCBigInteger& e = static_cast<const RVInteger&>(*Exponent()).GetValue();
    return !e.IsSpecial() && !e.IsNegative() && !e.IsZero();
}

bool PowerRValue::HasIntegerExponent() const { return Exponent().GetTypeId() == NodeType::Integer; }

bool PowerRValue::IsPositivePowerOf(const SymScalar& x) const
{
    return IsPolynomialComposite() && SymScalar::CompareCanonically(Base(), x) == 0;
}

SymScalar PowerRValue::CreateLike(const SymScalar& a, const SymScalar& b) const
{
    return SymScalar(new PowerRValue(a, b));
}

SCReal PowerRValue::EvaluateNumeric(SCReal a, SCReal b) const { return NodePowerValue(a, b); }
