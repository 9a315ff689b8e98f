// Requests the user types into an expression: expand(x) and simplify(x).
// Simplifying the node carries the request out; until then the node stands
// for its operand's value. Neither can be read back from the binary form.
#pragma once

#include "symbolic/nodes/FixedArityRValue.h"

// expand(x): simplifies to the expansion of x (which fails with the algebra
// exception above 20000 terms).
class ExpandRValue : public UnaryRValue {
public:
    ExpandRValue() = default;
    explicit ExpandRValue(const SymScalar& operand) : UnaryRValue(operand) {}

    int GetTypeId() const override { return NodeType::Expand; }
    SymScalar SimplifyExact() const override;
    SymScalar CreateLike(const SymScalar& operand) const override;
    SCReal EvaluateNumeric(SCReal x) const override { return x; }
    std::u16string GetOwnName() const override { return u"expand"; }
    std::u16string GetContentMathMLName() const override { return u"expand"; }
};

// simplify(x): simplifies to x through the full substitute-and-simplify
// passes (MorpherHook.h); to x simplified when they are not registered.
class SimplifyRValue : public UnaryRValue {
public:
    SimplifyRValue() = default;
    explicit SimplifyRValue(const SymScalar& operand) : UnaryRValue(operand) {}

    int GetTypeId() const override { return NodeType::Simplify; }
    SymScalar SimplifyExact() const override;
    SymScalar CreateLike(const SymScalar& operand) const override;
    SCReal EvaluateNumeric(SCReal x) const override { return x; }
    std::u16string GetOwnName() const override { return u"simplify"; }
    std::u16string GetContentMathMLName() const override { return u"simplify"; }
};
