// Assumptions: RVAssumption states that an expression is positive or
// negative; RVExpressionWithAssumptions is an expression with the list of
// assumptions under which it holds. Simplification under assumptions
// collects the assumption nodes and brings each to its simplest form with
// Normalize before using them.
#pragma once

#include <cstdint>

#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/FixedArityRValue.h"

// e > 0 (kind 0) or e < 0 (kind 1); other kinds state nothing. Its value is
// 0. The computer-algebra texts write e, ">" or "<", and the target's 0;
// the own syntax and the program targets follow the unary scheme without a
// name. Content MathML: the "gt" or "lt" apply element with e and 0.
class RVAssumption : public UnaryRValue {
public:
    enum Kind : std::int32_t { Positive = 0, Negative = 1 };

    RVAssumption() = default;
    RVAssumption(const SymScalar& expression, std::int32_t kind) : UnaryRValue(expression), kind_(kind) {}

    std::int32_t GetKind() const noexcept { return kind_; }
    // After the operand: int32 kind.
    void Write(SCWriteFile& file) const override;
    void Read(SCReadFile& file) override;
    // Swaps kinds 0 and 1; other kinds stay.
    void FlipKind() noexcept;
    // Rewrites the assumption in place into a simpler equivalent one: strips
    // factors of known sign, a reciprocal, and rewrites a two-term sum when
    // that gives fewer nodes; repeats while a step changes something. Call
    // it only on a node nobody else shares (a unique copy).
    void Normalize();

    int GetTypeId() const override { return NodeType::Assumption; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    std::u16string MakeMathematicaText(int options) const override;
    std::u16string MakeMapleText(int options) const override;
    std::u16string MakeMuPADText(int options) const override;
    std::u16string MakeDeriveText(int options) const override;
    std::u16string MakeMaximaText(int options) const override;
    std::u16string MakeNspireText(int options) const override;
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    // Against another assumption the smaller kind comes first; equal kinds
    // go on to compare the expressions (the operand comparison of the base).
    int CompareCanonical(const RValue& other) const override;

    SymScalar CreateLike(const SymScalar& operand) const override;
    SCReal EvaluateNumeric(SCReal) const override { return SCReal(0.0); }

private:
    // One normalisation step; true when it changed the assumption.
    bool NormalizeStep();
    // e, the relation of the kind, and zero, each from the given printer.
    template <class TextOf>
    std::u16string RelationText(TextOf textOf) const;

    std::int32_t kind_ = Positive;
};

// An expression and its assumptions, in their given order. The value and
// the program texts are the expression's; the computer-algebra texts list
// the expression and the assumptions ("{" e "," a1 ... "}" in Mathematica,
// "[" ... "]" elsewhere); the own syntax is the expression in parentheses.
class RVExpressionWithAssumptions : public UnaryRValue {
public:
    RVExpressionWithAssumptions() = default;
    // The list is copied (its expressions are shared).
    RVExpressionWithAssumptions(const SymScalar& expression, const SymScalarList& assumptions);

    const SymScalarList& GetAssumptions() const noexcept { return assumptions_; }

    // After the operand: the list (int32 count, then each expression).
    void Write(SCWriteFile& file) const override;
    void Read(SCReadFile& file) override;

    int GetTypeId() const override { return NodeType::ExpressionWithAssumptions; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    std::u16string MakeMathematicaText(int options) const override;
    std::u16string MakeJavaText(int flag) const override;
    std::u16string MakeCText() const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    std::u16string MakeCSharpText() const override;
    std::u16string MakeVisualBasicText(int flag) const override;
    std::u16string MakeMapleText(int options) const override;
    std::u16string MakeMuPADText(int options) const override;
    std::u16string MakeDeriveText(int options) const override;
    std::u16string MakeMaximaText(int options) const override;
    std::u16string MakeNspireText(int options) const override;
    // "<list>" e a1 ... "</list>"
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    // The expression's derivative under the same assumptions.
    SymScalar Derivative(const SymScalar& variable) const override;
    // The expression and every assumption simplified.
    SymScalar SimplifyOperands() const override;
    // The expression's cleared denominators, the assumptions copied unique.
    SymScalar ClearDenominators() const override;
    // The expression shared, the assumptions copied unique.
    SymScalar CopyTree() const override;
    // The expression shared, the assumptions copied with their variables.
    SymScalar CopyTreeAndVariables() const override;
    // Visits the expression, then each assumption.
    void ApplyFunctionalToOperands(SymScalarFunctional& functional) override;

    // A node over the new expression with this node's assumptions.
    SymScalar CreateLike(const SymScalar& operand) const override;
    // The lists of assumptions, element by element.
    int CompareOwnFields(const RValue& other, const SymScalarComparison& comparison) const override;
    SCReal EvaluateNumeric(SCReal x) const override { return x; }

private:
    // open, e, then "," and each assumption, close; texts from textOf.
    template <class TextOf>
    std::u16string ListText(std::u16string_view open, std::u16string_view close, TextOf textOf) const;

    SymScalarList assumptions_;
};
