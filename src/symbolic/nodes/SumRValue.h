// The n-ary sum. Only the skeleton exists so far: construction, numeric
// value, own text and the family operations; canonical form, calculus and
// the algebra of sums come with the sum and product work.
#pragma once

#include "symbolic/nodes/NaryRValue.h"

class SumRValue : public NaryRValue {
public:
    SumRValue() = default;
    SumRValue(const SymScalar& a, const SymScalar& b) : NaryRValue(a, b) {}
    explicit SumRValue(const SymScalarList& operands) : NaryRValue(operands) {}
    explicit SumRValue(OperandList terms) : NaryRValue(std::move(terms)) {}

    int GetTypeId() const override { return NodeType::Sum; }
    int GetPrecedence() const override { return Precedence::Sum; }
    SCReal GetNumericValue() const override;
    void UpdateCachedValue() override;
    // "(" terms joined by "+" ")".
    std::u16string ToOwnText(int options) const override;
    bool IsAssociativeOperation() const override { return true; }
    bool IsPolynomialComposite() const override { return true; }

    SCReal CombineNumericValues(SCReal a, SCReal b) const override { return SCRealAdd(a, b); }
    SymScalar CreateLike(const OperandList& operands) const override;
    std::u16string ContentMathMLOperator() const override { return u"plus"; }
    bool IsIdentityNumber(const SymScalar& n) const override { return n.IsZero(); }
    bool NumberGoesFirst() const override { return true; }
    SymScalar IdentityElement() const override;
};
