/*
 * Prints, differentiates and rebuilds a node that pairs an expression with a substitution. The
 * substitution is carried out here only for content MathML; the other methods pass the second
 * operand along as it stands.
 */
#include "symbolic/nodes/EvaluateAtRValue.h"

std::u16string EvaluateAtRValue::MakeOwnText(int options) const
{
    return First().ToLinearText(options) + u"|" + Second().ToLinearText(options);
}

// expression|(v = c) -> the expression with v replaced by c
std::u16string EvaluateAtRValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    const SymScalar& substitution = Second();
    // A second operand that is not an equation names nothing to replace.
    if (substitution.GetTypeId() != NodeType::Equal)
        return First()->ToContentMathML(options);
    const SymScalar variable = substitution->GetFirstOperand();
    const SymScalar value = substitution->GetSecondOperand();
    return First().SubstituteVariable(variable, value, true)->ToContentMathML(options);
}

SymScalar EvaluateAtRValue::Derivative(const SymScalar& variable) const
{
    return CreateLike(First()->Derivative(variable), Second());
}

SymScalar EvaluateAtRValue::CreateLike(const SymScalar& a, const SymScalar& b) const
{
    return SymScalar(new EvaluateAtRValue(a, b));
}
