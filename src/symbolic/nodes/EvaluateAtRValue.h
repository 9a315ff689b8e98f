// An expression evaluated under a substitution: the first operand with the
// variable of the second operand, an equation variable = value, replaced.
// Derivative nodes make it for a derivative taken at a point.
#pragma once

#include "symbolic/nodes/FixedArityRValue.h"

// Value: the first operand's. Own text A "|" B; the other targets use the
// own text. Content MathML: the first operand with the substitution carried
// out (content MathML has no element for the node itself).
class EvaluateAtRValue : public BinaryRValue {
public:
    EvaluateAtRValue() = default;
    EvaluateAtRValue(const SymScalar& expression, const SymScalar& substitution)
        : BinaryRValue(expression, substitution)
    {
    }

    int GetTypeId() const override { return NodeType::EvaluateAt; }
    std::u16string MakeOwnText(int options) const override;
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    // The derivative of the expression, under the same substitution.
    SymScalar Derivative(const SymScalar& variable) const override;

    SymScalar CreateLike(const SymScalar& a, const SymScalar& b) const override;
    SCReal EvaluateNumeric(SCReal a, SCReal) const override { return a; }
};
