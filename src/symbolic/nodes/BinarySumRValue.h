// Legacy binary forms of a sum and a difference. Canonical sums are n-ary
// and a difference is a sum with a negated term; these nodes exist only in
// stored expressions read back (and their own CreateLike).
#pragma once

#include "symbolic/nodes/InfixBinaryRValue.h"

// a + b. Own text A "+" B, without parentheses; the other targets as
// InfixBinaryRValue. Content MathML "plus".
class BinarySumRValue : public InfixBinaryRValue {
public:
    BinarySumRValue() = default;
    BinarySumRValue(const SymScalar& a, const SymScalar& b) : InfixBinaryRValue(a, b) {}

    int GetTypeId() const override { return NodeType::BinarySum; }
    int GetPrecedence() const override { return Precedence::Sum; }
    std::u16string MakeOwnText(int options) const override;
    // a' + b'
    SymScalar Derivative(const SymScalar& variable) const override;

    SymScalar CreateLike(const SymScalar& a, const SymScalar& b) const override;
    SCReal EvaluateNumeric(SCReal a, SCReal b) const override { return SCRealAdd(a, b); }
    std::u16string ContentMathMLName() const override { return u"plus"; }

protected:
    std::u16string_view InfixOperator() const override { return u"+"; }
};

// a - b. Own text (A) "-" (B); the other targets as InfixBinaryRValue.
// Content MathML "minus".
class DifferenceRValue : public InfixBinaryRValue {
public:
    DifferenceRValue() = default;
    DifferenceRValue(const SymScalar& a, const SymScalar& b) : InfixBinaryRValue(a, b) {}

    int GetTypeId() const override { return NodeType::Difference; }
    int GetPrecedence() const override { return Precedence::Sum; }
    std::u16string MakeOwnText(int options) const override;
    // a' - b'
    SymScalar Derivative(const SymScalar& variable) const override;

    SymScalar CreateLike(const SymScalar& a, const SymScalar& b) const override;
    SCReal EvaluateNumeric(SCReal a, SCReal b) const override { return SCRealSubtract(a, b); }
    std::u16string ContentMathMLName() const override { return u"minus"; }

protected:
    std::u16string_view InfixOperator() const override { return u"-"; }
};
