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

    SymScalar CreateLike(const OperandList& operands) const override;
    std::u16string ContentMathMLOperator() const override { return u"list"; }

    // Appends a copy of the handle (the parser builds list expressions so,
    // on a node it has just made and not yet shared).
    void AppendOperand(const SymScalar& operand);
};
