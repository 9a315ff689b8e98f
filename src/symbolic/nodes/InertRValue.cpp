#include "symbolic/nodes/InertRValue.h"

// The wrapper has no element of its own: it writes what it wraps.
std::u16string InertRValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    return Operand()->ToContentMathML(options);
}

SymScalar InertRValue::CreateLike(const SymScalar& operand) const
{
    return SymScalar(new InertRValue(operand, tag_));
}

int InertRValue::CompareOwnFields(const RValue& other, const SymScalarComparison&) const
{
    return OrderOfValues(tag_, static_cast<const InertRValue&>(other).tag_);
}
