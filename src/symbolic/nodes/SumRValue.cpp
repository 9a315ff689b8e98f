#include "symbolic/nodes/SumRValue.h"

SCReal SumRValue::GetNumericValue() const
{
    SCReal acc(0.0);
    for (const SymScalar& term : Operands())
        acc = SCRealAdd(acc, term.GetValue());
    return acc;
}

// Terms are refreshed last to first, then added in list order.
void SumRValue::UpdateCachedValue()
{
    const OperandList& terms = Operands();
    for (std::size_t i = terms.size(); i-- > 0;)
        terms[i]->RefreshCachedValue();
    SCReal acc(0.0);
    for (const SymScalar& term : terms)
        acc = SCRealAdd(acc, term->GetCachedValue());
    SetCachedValue(acc);
}

std::u16string SumRValue::ToOwnText(int options) const { return JoinOwnTexts(u"(", u"+", u")", options); }

SymScalar SumRValue::CreateLike(const OperandList& operands) const { return SymScalar(new SumRValue(operands)); }

SymScalar SumRValue::IdentityElement() const { return Integer(0); }
