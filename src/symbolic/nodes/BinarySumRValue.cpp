#include "symbolic/nodes/BinarySumRValue.h"

std::u16string BinarySumRValue::MakeOwnText(int options) const
{
    return First().ToLinearText(options) + u"+" + Second().ToLinearText(options);
}

SymScalar BinarySumRValue::Derivative(const SymScalar& variable) const
{
    return SymAdd(First()->Derivative(variable), Second()->Derivative(variable));
}

SymScalar BinarySumRValue::CreateLike(const SymScalar& a, const SymScalar& b) const
{
    return SymScalar(new BinarySumRValue(a, b));
}

std::u16string DifferenceRValue::MakeOwnText(int options) const
{
    return u"(" + First().ToLinearText(options) + u")-(" + Second().ToLinearText(options) + u")";
}

SymScalar DifferenceRValue::Derivative(const SymScalar& variable) const
{
    return SymSubtract(First()->Derivative(variable), Second()->Derivative(variable));
}

SymScalar DifferenceRValue::CreateLike(const SymScalar& a, const SymScalar& b) const
{
    return SymScalar(new DifferenceRValue(a, b));
}
