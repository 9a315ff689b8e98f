// The inert wrapper: shields its operand from simplification while a
// functional works on the expression around it. The functional that wraps
// gives its own pass number as the tag, and later removes exactly the
// wrappers with that tag.
#pragma once

#include <cstdint>

#include "symbolic/nodes/FixedArityRValue.h"

// Value and content MathML are the operand's; the texts follow the unary
// scheme with the name "inert". The tag is not part of the binary form.
class InertRValue : public UnaryRValue {
public:
    InertRValue() = default;
    InertRValue(const SymScalar& operand, std::int32_t tag) : UnaryRValue(operand), tag_(tag) {}

    std::int32_t GetTag() const noexcept { return tag_; }

    int GetTypeId() const override { return NodeType::Inert; }
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    SymScalar CreateLike(const SymScalar& operand) const override;
    // The tags: wrappers of two passes are different nodes.
    int CompareOwnFields(const RValue& other, const SymScalarComparison& comparison) const override;
    SCReal EvaluateNumeric(SCReal x) const override { return x; }
    std::u16string GetOwnName() const override { return u"inert"; }

private:
    std::int32_t tag_ = 0;
};
