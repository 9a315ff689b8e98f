// The quotient and the two-factor product: binary forms that are not
// canonical (a quotient is canonically a product with a power of -1, a
// product an n-ary node). They come from stored expressions and from the
// fraction output of products and powers.
#pragma once

#include "symbolic/nodes/InfixBinaryRValue.h"

// a / b: own text "(" a ")/(" b ")"; the other targets as InfixBinaryRValue.
class DivideRValue : public InfixBinaryRValue {
public:
    DivideRValue() = default;  // 0 / 0, replaced by a read
    DivideRValue(const SymScalar& numerator, const SymScalar& denominator);

    int GetTypeId() const override { return NodeType::Divide; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    int GetPrecedence() const override { return Precedence::Product; }
    std::u16string MakeOwnText(int options) const override;
    // (a' b - a b') / b^2, built with the builders.
    SymScalar Derivative(const SymScalar& variable) const override;

    SymScalar CreateLike(const SymScalar& a, const SymScalar& b) const override;
    // a times the extended-real reciprocal of b (a signed infinity for b = 0).
    SCReal EvaluateNumeric(SCReal a, SCReal b) const override;
    std::u16string ContentMathMLName() const override { return u"divide"; }

protected:
    std::u16string_view InfixOperator() const override { return u"/"; }
};

// a * b: own text "(" a ")*(" b ")"; the other targets as InfixBinaryRValue.
class BinaryProductRValue : public InfixBinaryRValue {
public:
    BinaryProductRValue() = default;
    BinaryProductRValue(const SymScalar& a, const SymScalar& b);

    int GetTypeId() const override { return NodeType::BinaryProduct; }
    int GetPrecedence() const override { return Precedence::Product; }
    std::u16string MakeOwnText(int options) const override;
    // a' b + a b', built with the builders.
    SymScalar Derivative(const SymScalar& variable) const override;

    SymScalar CreateLike(const SymScalar& a, const SymScalar& b) const override;
    SCReal EvaluateNumeric(SCReal a, SCReal b) const override;
    // A product: "times", so that the element reads back (an empty element
    // name would make the MathML unreadable).
    std::u16string ContentMathMLName() const override { return u"times"; }

protected:
    std::u16string_view InfixOperator() const override { return u"*"; }
};
