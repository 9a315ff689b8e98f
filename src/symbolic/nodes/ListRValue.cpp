// The list node and its per-target texts.
#include "symbolic/nodes/ListRValue.h"

ListRValue::ListRValue(const SymScalar& a, const SymScalar& b) : NaryRValue(a, b) {}
ListRValue::ListRValue(OperandList operands) : NaryRValue(std::move(operands)) {}

std::u16string ListRValue::MakeOwnText(int options) const { return JoinOwnTexts(u"{", u",", u"}", options); }

std::u16string ListRValue::MakeMathematicaText(int options) const
{
    return JoinOperandTexts(u"{", u",", u"}", [options](const SymScalar& x) { return x->ToMathematicaText(options); });
}

std::u16string ListRValue::MakeJavaText(int flag) const
{
    return JoinOperandTexts(u"{", u",", u"}", [flag](const SymScalar& x) { return x->ToJavaText(flag); });
}

std::u16string ListRValue::MakeCText() const
{
    return JoinOperandTexts(u"{", u",", u"}", [](const SymScalar& x) { return x->ToCText(); });
}

std::u16string ListRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    return JoinOperandTexts(u"(", u",", u")",
                            [&generator](const SymScalar& x) { return x->ToGeneratorText(generator); });
}

std::u16string ListRValue::MakeCSharpText() const
{
    return JoinOperandTexts(u"{", u",", u"}", [](const SymScalar& x) { return x->ToCSharpText(); });
}

std::u16string ListRValue::MakeVisualBasicText(int flag) const
{
    return JoinOperandTexts(u"{", u",", u"}", [flag](const SymScalar& x) { return x->ToVisualBasicText(flag); });
}

std::u16string ListRValue::MakeMapleText(int options) const
{
    return JoinOperandTexts(u"[", u",", u"]", [options](const SymScalar& x) { return x->ToMapleText(options); });
}

std::u16string ListRValue::MakeMuPADText(int options) const
{
    return JoinOperandTexts(u"[", u",", u"]", [options](const SymScalar& x) { return x->ToMuPADText(options); });
}

std::u16string ListRValue::MakeDeriveText(int options) const
{
    return JoinOperandTexts(u"[", u",", u"]", [options](const SymScalar& x) { return x->ToDeriveText(options); });
}

std::u16string ListRValue::MakeMaximaText(int options) const
{
    return JoinOperandTexts(u"[", u",", u"]", [options](const SymScalar& x) { return x->ToMaximaText(options); });
}

std::u16string ListRValue::MakeNspireText(int options) const
{
    return JoinOperandTexts(u"{", u",", u"}", [options](const SymScalar& x) { return x->ToNspireText(options); });
}

SymScalar ListRValue::CreateLike(const OperandList& operands) const { return SymScalar(new ListRValue(operands)); }

void ListRValue::AppendOperand(const SymScalar& operand) { MutableOperands().push_back(operand); }
