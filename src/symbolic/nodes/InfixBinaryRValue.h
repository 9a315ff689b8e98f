// The legacy binary operator nodes (quotient, two-factor product, binary
// sum and difference) write "((" a ")" op "(" b "))" in every target but
// the own syntax, each operand in that target's own text: they come from
// stored expressions, and a program text must compute what they compute.
#pragma once

#include <string_view>

#include "symbolic/nodes/FixedArityRValue.h"

class InfixBinaryRValue : public BinaryRValue {
public:
    using BinaryRValue::BinaryRValue;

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

protected:
    // "/", "*", "+" or "-".
    virtual std::u16string_view InfixOperator() const = 0;

private:
    template <class Text>
    std::u16string Infix(Text text) const;
};
