/*
 * Writes a negation as text for a range of target languages and supplies its derivative. Each text
 * method asks the operand for its text in the same target, then hands it to one shared helper that
 * adds the sign and the parentheses. The algebra system targets get the operand text through
 * AlgebraOperandText, with the target named, instead of calling the operand directly. The methods
 * are const: they return new strings or handles and leave the node as it was.
 */
#include "symbolic/nodes/UMinusRValue.h"
#include "symbolic/nodes/CodeGenerator.h"
#include "symbolic/nodes/LogicalRValue.h"

namespace {

// The parentheses are unconditional, which keeps the grouping of a sum: "a+b" gives "-(a+b)",
// where a bare sign would negate a alone. A plain "x" gives "-(x)".
std::u16string Minus(const std::u16string& operandText) { return u"-(" + operandText + u")"; }

}  // namespace

std::u16string UMinusRValue::MakeOwnText(int options) const { return Minus(Operand().ToLinearText(options)); }
std::u16string UMinusRValue::MakeMathematicaText(int options) const
{
    return Minus(AlgebraOperandText(Operand(), CodeTarget::Mathematica, options));
}
std::u16string UMinusRValue::MakeJavaText(int flag) const { return Minus(Operand()->ToJavaText(flag)); }
std::u16string UMinusRValue::MakeCText() const { return Minus(Operand()->ToCText()); }
std::u16string UMinusRValue::MakeCSharpText() const { return Minus(Operand()->ToCSharpText()); }
std::u16string UMinusRValue::MakeVisualBasicText(int flag) const { return Minus(Operand()->ToVisualBasicText(flag)); }
std::u16string UMinusRValue::MakeMapleText(int options) const
{
    return Minus(AlgebraOperandText(Operand(), CodeTarget::Maple, options));
}
std::u16string UMinusRValue::MakeMuPADText(int options) const
{
    return Minus(AlgebraOperandText(Operand(), CodeTarget::MuPAD, options));
}
std::u16string UMinusRValue::MakeDeriveText(int options) const
{
    return Minus(AlgebraOperandText(Operand(), CodeTarget::Derive, options));
}
std::u16string UMinusRValue::MakeMaximaText(int options) const
{
    return Minus(AlgebraOperandText(Operand(), CodeTarget::Maxima, options));
}
std::u16string UMinusRValue::MakeNspireText(int options) const
{
    return Minus(AlgebraOperandText(Operand(), CodeTarget::Nspire, options));
}

// -(-x) -> x
SymScalar UMinusRValue::Negated() const { return Operand(); }

SymScalar UMinusRValue::Derivative(const SymScalar& variable) const
{
    // The mark is read here, not worked out from the variable, so it must already describe
    // dependency on this same variable.
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    return SymNegate(Operand()->Derivative(variable));
}

SymScalar UMinusRValue::CreateLike(const SymScalar& operand) const { return SymScalar(new UMinusRValue(operand)); }

// Generator text

std::u16string UMinusRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    return Minus(Operand()->ToGeneratorText(generator));
}
