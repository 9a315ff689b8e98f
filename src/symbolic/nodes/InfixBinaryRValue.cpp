/*
 * Writes a two-operand node as infix text for the program and algebra targets. Each Make method
 * hands Infix a small callable that renders one operand for its target, and Infix joins the two
 * results around InfixOperator(), which is asked without naming a target. Program targets call the
 * operand's own text method, while algebra systems go through AlgebraOperandText with their target
 * code.
 */
#include "symbolic/nodes/InfixBinaryRValue.h"

#include "symbolic/nodes/CodeGenerator.h"
#include "symbolic/nodes/LogicalRValue.h"

template <class Text>
std::u16string InfixBinaryRValue::Infix(Text text) const
{
    // Each operand gets its own parentheses so that precedence inside it cannot matter, and the
    // outer pair protects the whole: for operands a+b and c with the operator "*" the text is
    // "((a+b)*(c))".
    return u"((" + text(First()) + u")" + std::u16string(InfixOperator()) + u"(" + text(Second()) + u"))";
}

std::u16string InfixBinaryRValue::MakeMathematicaText(int options) const
{
    return Infix([options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Mathematica, options); });
}

std::u16string InfixBinaryRValue::MakeJavaText(int flag) const
{
    return Infix([flag](const SymScalar& x) { return x->ToJavaText(flag); });
}

std::u16string InfixBinaryRValue::MakeCText() const
{
    return Infix([](const SymScalar& x) { return x->ToCText(); });
}

std::u16string InfixBinaryRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    // Capturing by reference is enough because Infix uses the callable only during this call.
    return Infix([&generator](const SymScalar& x) { return x->ToGeneratorText(generator); });
}

std::u16string InfixBinaryRValue::MakeCSharpText() const
{
    return Infix([](const SymScalar& x) { return x->ToCSharpText(); });
}

std::u16string InfixBinaryRValue::MakeVisualBasicText(int flag) const
{
    return Infix([flag](const SymScalar& x) { return x->ToVisualBasicText(flag); });
}

std::u16string InfixBinaryRValue::MakeMapleText(int options) const
{
    return Infix([options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Maple, options); });
}

std::u16string InfixBinaryRValue::MakeMuPADText(int options) const
{
    return Infix([options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::MuPAD, options); });
}

std::u16string InfixBinaryRValue::MakeDeriveText(int options) const
{
    return Infix([options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Derive, options); });
}

std::u16string InfixBinaryRValue::MakeMaximaText(int options) const
{
    return Infix([options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Maxima, options); });
}

std::u16string InfixBinaryRValue::MakeNspireText(int options) const
{
    return Infix([options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Nspire, options); });
}
