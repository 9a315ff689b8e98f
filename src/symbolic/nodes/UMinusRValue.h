// The unary minus node: -x. Canonical expressions write a negation as a
// product with -1; this node arises only from reading stored expressions
// and from CreateLike of an existing one.
#pragma once

#include "symbolic/nodes/FixedArityRValue.h"

// Every target writes "-(" x ")" with x in that target's text; content
// MathML is the "minus" apply element.
class UMinusRValue : public UnaryRValue {
public:
    UMinusRValue() = default;
    explicit UMinusRValue(const SymScalar& operand) : UnaryRValue(operand) {}

    int GetTypeId() const override { return NodeType::UMinus; }
    std::u16string MakeOwnText(int options) const override;
    std::u16string MakeMathematicaText(int options) const override;
    std::u16string MakeJavaText(int flag) const override;
    std::u16string MakeCText() const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    std::u16string MakeCSharpText() const override;
    std::u16string MakeVisualBasicText(int flag) const override;
    std::u16string MakeMapleText(int options) const override;
    std::u16string MakeMuPADText(int options) const override;
    std::u16string MakeDeriveText(int options) const override;
    std::u16string MakeMaximaText(int options) const override;
    std::u16string MakeNspireText(int options) const override;
    // The operand itself.
    SymScalar Negated() const override;
    // -(x')
    SymScalar Derivative(const SymScalar& variable) const override;

    SymScalar CreateLike(const SymScalar& operand) const override;
    SCReal EvaluateNumeric(SCReal x) const override { return x.Negated(); }
    std::u16string GetOwnName() const override { return u"-"; }
    std::u16string GetContentMathMLName() const override { return u"minus"; }
};
