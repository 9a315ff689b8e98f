// An expression with the number of times it occurs, kept by the counting
// lists. It stands for its operand: same value, same own text (the count is
// not shown). Not part of the binary form.
#pragma once

#include <cstdint>

#include "symbolic/nodes/FixedArityRValue.h"

class RVScalarPlusCount : public UnaryRValue {
public:
    RVScalarPlusCount() = default;
    RVScalarPlusCount(const SymScalar& operand, std::int32_t count) : UnaryRValue(operand), count_(count) {}

    std::int32_t GetCount() const noexcept { return count_; }
    void IncrementCount() noexcept { ++count_; }

    int GetTypeId() const override { return NodeType::ScalarPlusCount; }
    // The operand's linear text alone.
    std::u16string MakeOwnText(int options) const override;
    // The operand's content MathML (the node has no element of its own).
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    // The operand negated.
    SymScalar Negated() const override;
    // The operand's derivative.
    SymScalar Derivative(const SymScalar& variable) const override;

    SymScalar CreateLike(const SymScalar& operand) const override;
    SCReal EvaluateNumeric(SCReal x) const override { return x; }

private:
    std::int32_t count_ = 0;
};
