// Piecewise expressions: an ordered list of pieces (a value with its
// condition) optionally ended by one otherwise piece (a value without one).
// The first piece whose condition holds gives the value. A condition holds
// numerically when its value is greater than 0; what the algebra knows of it
// is its GetTruthValue.
#pragma once

#include "symbolic/nodes/CodeTextHook.h"
#include "symbolic/nodes/FixedArityRValue.h"
#include "symbolic/nodes/NaryRValue.h"

// A value and its condition. Texts: "{" v " , " c "}" in the own syntax,
// Mathematica and TI-Nspire; c " , " v in Maple; "[" c ", " v "]" in MuPAD;
// "[" v " , " c "]" in Derive; the open conditional c " ? " v " : " in Java, C and C#
// and "IIf(" c " , " v " , " in Visual Basic, which the piecewise node closes.
class PieceRValue : public BinaryRValue {
public:
    PieceRValue() = default;
    PieceRValue(const SymScalar& value, const SymScalar& condition) : BinaryRValue(value, condition) {}

    const SymScalar& Value() const noexcept { return First(); }
    const SymScalar& Condition() const noexcept { return Second(); }

    int GetTypeId() const override { return NodeType::Piece; }
    std::u16string MakeOwnText(int options) const override;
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
    // "<piece>" value condition "</piece>"
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    // A piece of the value's derivative under the same condition.
    SymScalar Derivative(const SymScalar& variable) const override;

    SymScalar CreateLike(const SymScalar& a, const SymScalar& b) const override;
    // The value's; the condition plays no part.
    SCReal EvaluateNumeric(SCReal value, SCReal) const override { return value; }
};

// The fallback value. Texts: "{" x " , otherwise }" in the own syntax and
// TI-Nspire, "{" x " , True }" in Mathematica, "[Otherwise, " x "]" in
// MuPAD, "[" x " , otherwise ]" in Derive, x alone in Java, C, C#, Visual
// Basic, Maple and Maxima. The piecewise node writes Derive's and
// TI-Nspire's nested conditionals itself.
class OtherwiseRValue : public UnaryRValue {
public:
    OtherwiseRValue() = default;
    explicit OtherwiseRValue(const SymScalar& value) : UnaryRValue(value) {}

    int GetTypeId() const override { return NodeType::Otherwise; }
    std::u16string MakeOwnText(int options) const override;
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
    // "<otherwise>" value "</otherwise>"
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    SymScalar Derivative(const SymScalar& variable) const override;

    SymScalar CreateLike(const SymScalar& operand) const override;
    SCReal EvaluateNumeric(SCReal x) const override { return x; }
    std::u16string GetContentMathMLName() const override { return u"otherwise"; }
};

// The piecewise node. The list is kept in the given order (evaluation
// order); nothing sorts it. Texts: "piecewise(" pieces joined by "," ")" in
// the own syntax and Maple, "Piecewise[{" ... "}]" in Mathematica, and in
// Java, C and C# the nested conditional (c1 ? u1 : c2 ? u2 : w), with 0 when
// there is no otherwise piece; Visual Basic nests IIf the same way.
class PiecewiseRValue : public NaryRValue {
public:
    PiecewiseRValue() = default;
    explicit PiecewiseRValue(OperandList pieces) : NaryRValue(std::move(pieces)) {}

    int GetTypeId() const override { return NodeType::Piecewise; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    int GetPrecedence() const override { return Precedence::Atom; }
    // The cached value of the piece that applies; indeterminate when none.
    SCReal GetNumericValue() const override;
    // The same walk, refreshing each condition it reads and only the value
    // it selects.
    void UpdateCachedValue() override;
    std::u16string MakeOwnText(int options) const override;
    std::u16string MakeMathematicaText(int options) const override;
    std::u16string MakeJavaText(int flag) const override;
    std::u16string MakeCText() const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    std::u16string MakeCSharpText() const override;
    std::u16string MakeVisualBasicText(int flag) const override;
    std::u16string MakeMapleText(int options) const override;
    // "piecewise([c1, v1], ..., [Otherwise, w])", w 0 when no otherwise piece ends them.
    std::u16string MakeMuPADText(int options) const override;
    // Nested "IF(c1, v1, IF(c2, v2, w))" (Derive) and "when(c1, v1, ...)" (TI-Nspire).
    std::u16string MakeDeriveText(int options) const override;
    std::u16string MakeNspireText(int options) const override;
    std::u16string MakeMaximaText(int options) const override;
    // "<piecewise>" pieces "</piecewise>"
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    // 1 when the node equals e canonically, else 0.
    SymScalar DerivativeWithRespectTo(const SymScalar& e) const override;
    // The piece that applies under the values; 0 when none does.
    SCReal ComputeWithValues(const SymScalar& variable, SCReal value) const override;
    // The value of the first piece known true, or the otherwise value when
    // every condition is known false; else the node itself.
    SymScalar SimplifyExact() const override;

    SymScalar CreateLike(const OperandList& operands) const override;
    std::u16string ContentMathMLOperator() const override { return u"piecewise"; }

    // The piece that applies at the current values: its value, and its
    // condition (for the otherwise piece: not (c1 or c2 ...) of the pieces
    // passed over, or 0 when there were none). False, outs untouched, when
    // no piece applies.
    bool SelectPiece(SymScalar& value, SymScalar& condition) const;

private:
    // Java, C and C#: the pieces' texts in a row, "0" when no otherwise
    // piece ends them.
    template <class TextOf>
    std::u16string ConditionalText(TextOf textOf) const;
    // Each piece as "head c, v, " and the otherwise value (0 when none)
    // closing them all: a conditional nested in the one before.
    std::u16string NestedConditionalText(std::u16string_view head, CodeTarget target, int options) const;
    bool EndsWithPiece() const;
};
