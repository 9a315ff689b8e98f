// The logical connectives that join conditions: and, or, not. Their numeric
// value is 1 when they hold and 0 when not; GetTruthValue combines the
// operands' truth values (unknown, false, true).
#pragma once

#include <string_view>

#include "symbolic/nodes/CodeTextHook.h"
#include "symbolic/nodes/FixedArityRValue.h"

// What "and" and "or" share: every text is "(" a ")" connective "(" b ")"
// with the target's word for the connective; the derivative is the same
// connective of the operands' derivatives.
class LogicalConnectiveRValue : public BinaryRValue {
public:
    bool IsCondition() const override { return true; }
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
    SymScalar Derivative(const SymScalar& variable) const override;

protected:
    // The connective in each family of targets, blanks included.
    struct Words {
        std::u16string_view own;          // own syntax
        std::u16string_view cLike;        // Mathematica, Java, C, C#
        std::u16string_view visualBasic;  // Visual Basic and VBA
        std::u16string_view algebra;      // Maple, MuPAD, Derive, Maxima, TI-Nspire
    };

    LogicalConnectiveRValue() = default;
    LogicalConnectiveRValue(const SymScalar& a, const SymScalar& b) : BinaryRValue(a, b) {}
    LogicalConnectiveRValue(const LogicalConnectiveRValue&) = default;

    virtual const Words& GetWords() const = 0;

private:
    std::u16string Joined(const std::u16string& a, std::u16string_view word, const std::u16string& b) const;
};

// The node as a Maxima condition, holding as the engine's rules say: a
// piece's condition above 0 (holdsAt 1), a connective's operand at 1 (0),
// the negation's operand at 0 (-1). Equations test with equal(), for
// Maxima's "=" compares forms (1 = 1.0 is false there).
std::u16string MaximaConditionText(const RValue& node, int options, int holdsAt);

// An operand of arithmetic (a term, a factor, a base or exponent, a
// function's argument, a branch's value) in an algebra system's text
// (Mathematica to TI-Nspire). A relation or connective is worth 1 or 0
// there, as the engine gives it, so it becomes the system's conditional
// giving 1 or 0; a relation standing alone (an equation, a solution) keeps
// its own text. Any other operand is its plain text.
std::u16string AlgebraOperandText(const SymScalar& operand, CodeTarget target, int options);

class LogicalAndRValue : public LogicalConnectiveRValue {
public:
    LogicalAndRValue() = default;
    LogicalAndRValue(const SymScalar& a, const SymScalar& b) : LogicalConnectiveRValue(a, b) {}

    int GetTypeId() const override { return NodeType::LogicalAnd; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    // True when both are true, false when either is false.
    int GetTruthValue() const override;
    SymScalar CreateLike(const SymScalar& a, const SymScalar& b) const override;
    // 1 when both values are exactly 1, else 0.
    SCReal EvaluateNumeric(SCReal a, SCReal b) const override;
    std::u16string ContentMathMLName() const override { return u"and"; }

protected:
    const Words& GetWords() const override;
};

class LogicalOrRValue : public LogicalConnectiveRValue {
public:
    LogicalOrRValue() = default;
    LogicalOrRValue(const SymScalar& a, const SymScalar& b) : LogicalConnectiveRValue(a, b) {}

    int GetTypeId() const override { return NodeType::LogicalOr; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    // True when either is true, false when both are false.
    int GetTruthValue() const override;
    SymScalar CreateLike(const SymScalar& a, const SymScalar& b) const override;
    // 1 when either value is exactly 1, else 0.
    SCReal EvaluateNumeric(SCReal a, SCReal b) const override;
    std::u16string ContentMathMLName() const override { return u"or"; }

protected:
    const Words& GetWords() const override;
};

// not x: prefix "(" x ")", the prefix " not " in the own syntax, "! " in
// Mathematica, "!" in Java, C and C#, "Not " in Visual Basic, "not " in the
// algebra systems.
class LogicalNotRValue : public UnaryRValue {
public:
    LogicalNotRValue() = default;
    explicit LogicalNotRValue(const SymScalar& operand) : UnaryRValue(operand) {}

    int GetTypeId() const override { return NodeType::LogicalNot; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    bool IsCondition() const override { return true; }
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
    SymScalar Derivative(const SymScalar& variable) const override;
    // Exchanges true and false; unknown stays.
    int GetTruthValue() const override;

    SymScalar CreateLike(const SymScalar& operand) const override;
    // 1 when the value is exactly 0, else 0.
    SCReal EvaluateNumeric(SCReal x) const override;
    std::u16string GetContentMathMLName() const override { return u"not"; }
};
