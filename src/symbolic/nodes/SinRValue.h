// The sine. Only the skeleton exists so far: construction with the degree
// flag, numeric value and names; derivative, exact values and the other
// elementary functions come with the function work.
#pragma once

#include "symbolic/nodes/FixedArityRValue.h"

class SinRValue : public UnaryRValue {
public:
    SinRValue() = default;
    SinRValue(const SymScalar& operand, bool degrees) : UnaryRValue(operand), degrees_(degrees) {}

    // The operand is an angle in degrees, converted to radians for the value.
    bool IsDegrees() const noexcept { return degrees_; }

    int GetTypeId() const override { return NodeType::Sin; }
    int GetPrecedence() const override { return Precedence::Atom; }
    SymScalar CreateLike(const SymScalar& operand) const override;
    SCReal EvaluateNumeric(SCReal x) const override;
    std::u16string GetOwnName() const override { return u"sin"; }
    std::u16string GetContentMathMLName() const override { return u"sin"; }

private:
    bool degrees_ = false;
};
