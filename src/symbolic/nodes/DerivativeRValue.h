// Derivative nodes: diff(expression, variable), left unevaluated by the
// algebra until simplified, and its delayed form that stays unevaluated.
#pragma once

#include <string>

#include "symbolic/nodes/FixedArityRValue.h"

// diff(E, V). Its value is the numerical derivative of E by V at V's value.
// Simplifying it differentiates E. Every target prints the own syntax
// "diff(" E "," V ")", except TI-Nspire: "d(" E "," V ")".
class DerivativeRValue : public BinaryRValue {
public:
    DerivativeRValue() = default;
    DerivativeRValue(const SymScalar& expression, const SymScalar& variable) : BinaryRValue(expression, variable) {}

    const SymScalar& Expression() const noexcept { return First(); }
    const SymScalar& Variable() const noexcept { return Second(); }

    int GetTypeId() const override { return NodeType::Derivative; }
    std::u16string MakeOwnText(int options) const override;
    std::u16string MakeNspireText(int options) const override;
    // A node of the same class over E's derivative and the same variable.
    // The node's own mark is not tested: independent of the variable it is
    // a derivative node of 0.
    SymScalar Derivative(const SymScalar& variable) const override;
    // d/dV E, simplified. When E's derivative comes back as a derivative
    // node (E is a solve or implicitisation node, an integral by another
    // variable, or a derivative of one) the node is kept: simplifying that
    // result again would never end.
    SymScalar SimplifyExact() const override;

    SymScalar CreateLike(const SymScalar& expression, const SymScalar& variable) const override;
    // The numerical first derivative of E by V at V's value b.
    SCReal EvaluateNumeric(SCReal a, SCReal b) const override;
    std::u16string ContentMathMLName() const override { return u"diff"; }

protected:
    // The derivative node of the class over the two operands.
    virtual SymScalar MakeLike(const SymScalar& expression, const SymScalar& variable) const;
};

// A derivative that simplification keeps as it is; substituting into it
// evaluates it at the point instead of entering its operands.
class DelayedEvaluationDerivativeRValue : public DerivativeRValue {
public:
    DelayedEvaluationDerivativeRValue() = default;
    DelayedEvaluationDerivativeRValue(const SymScalar& expression, const SymScalar& variable)
        : DerivativeRValue(expression, variable)
    {
    }

    int GetTypeId() const override { return NodeType::DelayedEvaluationDerivative; }
    // The node itself.
    SymScalar SimplifyExact() const override { return Self(); }
    // The node evaluated at variable = value: an EvaluateAtRValue of this
    // node and that equation, whether or not the variable occurs.
    SymScalar Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const override;

    SymScalar CreateLike(const SymScalar& expression, const SymScalar& variable) const override;

protected:
    SymScalar MakeLike(const SymScalar& expression, const SymScalar& variable) const override;
};
