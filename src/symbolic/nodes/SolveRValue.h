// Nodes of solving: the numeric solution of an equation in one variable,
// and the implicitisation of a parametric curve. Both stay unevaluated
// until the algebra carries them out.
#pragma once

#include <string>

#include "symbolic/nodes/FixedArityRValue.h"

// solve(equation, x). Its value is a root of the equation (or of an
// expression meant to be zero) searched around the last root found; the
// last root follows the figure as it is dragged.
class SolveRValue : public BinaryRValue {
public:
    // Last root 0.
    SolveRValue() = default;
    SolveRValue(const SymScalar& equation, const SymScalar& variable, SCReal startValue)
        : BinaryRValue(equation, variable), lastRoot_(startValue)
    {
    }

    const SymScalar& Equation() const noexcept { return First(); }
    const SymScalar& Variable() const noexcept { return Second(); }
    SCReal GetLastRoot() const noexcept { return lastRoot_; }
    // Left minus right side of an equation; any other operand as it is.
    SymScalar EquationAsExpression() const;

    int GetTypeId() const override { return NodeType::Solve; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    // Replaces the last root.
    void SetNumericValue(SCReal v) override { lastRoot_ = v; }
    // "solve(" e "," x ")"; Mathematica "Solve[" e "," x "]"; Derive the
    // same text in double quotes; TI-Nspire the own text with 15 digits.
    std::u16string MakeOwnText(int options) const override;
    std::u16string MakeMathematicaText(int options) const override;
    std::u16string MakeMapleText(int options) const override;
    std::u16string MakeMuPADText(int options) const override;
    std::u16string MakeDeriveText(int options) const override;
    std::u16string MakeMaximaText(int options) const override;
    std::u16string MakeNspireText(int options) const override;
    // An unevaluated derivative node of this node.
    SymScalar Derivative(const SymScalar& variable) const override;

    // A new node on the operands, starting from the last root 1.
    SymScalar CreateLike(const SymScalar& equation, const SymScalar& variable) const override;
    // A root searched by bisection in [r - 1, r + 1] around the last root r,
    // widened tenfold up to five times (only in [0, pi] when the node's sign
    // code says the root lies there), refined to the precision of doubles; a
    // sign change across a pole is no root. Found: the root, which becomes
    // the last root. Not found: indeterminate, the last root unchanged.
    SCReal EvaluateNumeric(SCReal, SCReal) const override;
    std::u16string ContentMathMLName() const override { return u"Solve"; }

private:
    mutable SCReal lastRoot_;
};

// implicitize(fx, fy, t): the implicit equation of the curve (fx, fy) in the
// parameter t. Its value is the first operand's.
class ImplicitizeRValue : public TernaryRValue {
public:
    ImplicitizeRValue() = default;
    ImplicitizeRValue(const SymScalar& x, const SymScalar& y, const SymScalar& parameter)
        : TernaryRValue(x, y, parameter)
    {
    }

    int GetTypeId() const override { return NodeType::Implicitize; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    int GetPrecedence() const override { return Precedence::Atom; }
    // "implicitize(" fx "," fy "," t ")"; Mathematica "Implicitize[" ... "]";
    // Derive the same text in double quotes.
    std::u16string MakeOwnText(int options) const override;
    std::u16string MakeMathematicaText(int options) const override;
    std::u16string MakeMapleText(int options) const override;
    std::u16string MakeMuPADText(int options) const override;
    std::u16string MakeDeriveText(int options) const override;
    std::u16string MakeMaximaText(int options) const override;
    std::u16string MakeNspireText(int options) const override;
    // An unevaluated derivative node of this node.
    SymScalar Derivative(const SymScalar& variable) const override;

    SymScalar CreateLike(const SymScalar& x, const SymScalar& y, const SymScalar& parameter) const override;
    SCReal EvaluateNumeric(SCReal x, SCReal, SCReal) const override { return x; }
    std::u16string ContentMathMLName() const override { return u"Implicitize"; }
};
