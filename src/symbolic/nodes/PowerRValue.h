// The power a^b. Only the skeleton exists so far: construction, numeric
// value, own text, content MathML name and the exponent predicates; the
// algebra of powers comes with the power work.
#pragma once

#include "symbolic/nodes/FixedArityRValue.h"

class PowerRValue : public BinaryRValue {
public:
    PowerRValue() = default;
    PowerRValue(const SymScalar& base, const SymScalar& exponent) : BinaryRValue(base, exponent) {}

    const SymScalar& Base() const noexcept { return First(); }
    const SymScalar& Exponent() const noexcept { return Second(); }

    int GetTypeId() const override { return NodeType::Power; }
    int GetPrecedence() const override { return Precedence::Power; }
    // "(" base ")^(" exponent ")".
    std::u16string ToOwnText(int options) const override;
    // The exponent is a rational whose denominator is even.
    bool IsEvenRoot() const override;
    // The exponent is an integer greater than 0.
    bool IsPolynomialComposite() const override;
    bool HasIntegerExponent() const override;
    bool IsPositivePowerOf(const SymScalar& x) const override;

    SymScalar CreateLike(const SymScalar& a, const SymScalar& b) const override;
    // 0 to a negative power is plus infinity.
    SCReal EvaluateNumeric(SCReal a, SCReal b) const override;
    std::u16string ContentMathMLName() const override { return u"power"; }
};
