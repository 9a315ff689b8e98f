// The n-ary product. Only the skeleton exists so far: construction, numeric
// value, own text and the family operations; canonical form, calculus and
// the algebra of products come with the sum and product work. Factors are
// kept in the reverse canonical order, the numeric coefficient last.
#pragma once

#include "symbolic/nodes/NaryRValue.h"

class ProductRValue : public NaryRValue {
public:
    ProductRValue() = default;
    ProductRValue(const SymScalar& a, const SymScalar& b) : NaryRValue(a, b) {}
    explicit ProductRValue(const SymScalarList& operands) : NaryRValue(operands) {}
    explicit ProductRValue(OperandList factors) : NaryRValue(std::move(factors)) {}

    int GetTypeId() const override { return NodeType::Product; }
    int GetPrecedence() const override { return Precedence::Product; }
    SCReal GetNumericValue() const override;
    void UpdateCachedValue() override;
    // "(" factors joined by "*" ")".
    std::u16string ToOwnText(int options) const override;
    bool IsAssociativeOperation() const override { return true; }
    bool IsPolynomialComposite() const override { return true; }
    SymScalar LastFactor() const override { return GetLastOperand(); }

    SCReal CombineNumericValues(SCReal a, SCReal b) const override { return SCRealMultiply(a, b); }
    SymScalar CreateLike(const OperandList& operands) const override;
    std::u16string ContentMathMLOperator() const override { return u"times"; }
    bool IsIdentityNumber(const SymScalar& n) const override { return n.IsOne(); }
    bool IsAbsorbingNumber(const SymScalar& n) const override { return n.IsZero(); }
    bool NumberGoesFirst() const override { return false; }
    SymScalar IdentityElement() const override;
};
