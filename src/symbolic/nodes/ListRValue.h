// The list node: an ordered container of expressions (lists of results,
// arguments of functions of several variables).
#pragma once

#include "symbolic/nodes/NaryRValue.h"

// Numeric value 0. Texts: "{" a "," b "}" in the own syntax, Mathematica,
// Java, C, C#, Visual Basic and TI-Nspire; "[" "," "]" in Maple, MuPAD,
// Derive and Maxima; "(" "," ")" through a code generator.
class ListRValue : public NaryRValue {
public:
    ListRValue() = default;
    ListRValue(const SymScalar& a, const SymScalar& b);
    explicit ListRValue(OperandList operands);

    int GetTypeId() const override { return NodeType::List; }
    int GetPrecedence() const override { return Precedence::Atom; }
    std::u16string ToOwnText(int options) const override;
    std::u16string ToMathematicaText(int options) const override;
    std::u16string ToJavaText(int flag) const override;
    std::u16string ToCText() const override;
    std::u16string ToGeneratorText(const CodeGenerator& generator) const override;
    std::u16string ToCSharpText() const override;
    std::u16string ToVisualBasicText(int flag) const override;
    std::u16string ToMapleText(int options) const override;
    std::u16string ToMuPADText(int options) const override;
    std::u16string ToDeriveText(int options) const override;
    std::u16string ToMaximaText(int options) const override;
    std::u16string ToNspireText(int options) const override;

    SymScalar CreateLike(const OperandList& operands) const override;
    std::u16string ContentMathMLOperator() const override { return u"list"; }

    // Appends a copy of the handle (the parser builds list expressions so,
    // on a node it has just made and not yet shared).
    void AppendOperand(const SymScalar& operand);
};
