#include "symbolic/nodes/ProductRValue.h"

SCReal ProductRValue::GetNumericValue() const
{
    SCReal acc(1.0);
    for (const SymScalar& factor : Operands())
        acc = SCRealMultiply(acc, factor.GetValue());
    return acc;
}

// Factors are refreshed last to first, then multiplied in list order.
void ProductRValue::UpdateCachedValue()
{
    const OperandList& factors = Operands();
    for (std::size_t i = factors.size(); i-- > 0;)
        factors[i]->RefreshCachedValue();
    SCReal acc(1.0);
    for (const SymScalar& factor : factors)
        acc = SCRealMultiply(acc, factor->GetCachedValue());
    SetCachedValue(acc);
}

std::u16string ProductRValue::ToOwnText(int options) const { return JoinOwnTexts(u"(", u"*", u")", options); }

SymScalar ProductRValue::CreateLike(const OperandList& operands) const
{
    return SymScalar(new ProductRValue(operands));
}

SymScalar ProductRValue::IdentityElement() const { return Integer(1); }
