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
    std::u16string ToOwnText(int options) const override;
    std::u16string ToMathematicaText(int options) const override;
    std::u16string ToJavaText(int flag) const override;
    std::u16string ToCText() const override;
    std::u16string ToCSharpText() const override;
    std::u16string ToVisualBasicText(int flag) const override;
    std::u16string ToMapleText(int options) const override;
    std::u16string ToMuPADText(int options) const override;
    std::u16string ToDeriveText(int options) const override;
    std::u16string ToMaximaText(int options) const override;
    std::u16string ToNspireText(int options) const override;
    // The operand itself.
    SymScalar Negated() const override;
    // -(x')
    SymScalar Derivative(const SymScalar& variable) const override;

    SymScalar CreateLike(const SymScalar& operand) const override;
    SCReal EvaluateNumeric(SCReal x) const override { return x.Negated(); }
    std::u16string GetOwnName() const override { return u"-"; }
    std::u16string GetContentMathMLName() const override { return u"minus"; }
};
