// The two-argument arctangent atan2(y, x): the angle of the point (x, y).
// The first operand is y, the second x, in the value and in every text.
#pragma once

#include "symbolic/nodes/FixedArityRValue.h"

// Texts: own syntax "arctan(" (y) "/" (x) ")", and the computer-algebra
// targets likewise; Java "Math.atan2(" y "," x ")"; C "atan2(" y "," x ")";
// C# "Math.Atan2(" y "," x ")"; Visual Basic "atn(" (y) "/" (x) ")". Content
// MathML is an "arctan" apply of y and x, so the quadrant is carried there.
class ATan2RValue : public BinaryRValue {
public:
    ATan2RValue() = default;
    ATan2RValue(const SymScalar& y, const SymScalar& x) : BinaryRValue(y, x) {}

    int GetTypeId() const override { return NodeType::ATan2; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    std::u16string MakeOwnText(int options) const override;
    std::u16string MakeJavaText(int flag) const override;
    std::u16string MakeCText() const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    std::u16string MakeCSharpText() const override;
    std::u16string MakeVisualBasicText(int flag) const override;
    std::u16string MakeMathematicaText(int options) const override;
    std::u16string MakeMapleText(int options) const override;
    std::u16string MakeMuPADText(int options) const override;
    std::u16string MakeDeriveText(int options) const override;
    std::u16string MakeMaximaText(int options) const override;
    std::u16string MakeNspireText(int options) const override;
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    // (x*y' - y*x') / (y^2 + x^2)
    SymScalar Derivative(const SymScalar& variable) const override;
    // Two floating-point operands give the number; x exactly 0 gives pi/2
    // or -pi/2 where the sign of y is known (sign codes, or a constant);
    // otherwise the node stays.
    SymScalar SimplifyExact() const override;
    // An ordinary arctangent of y/x (or pi/2 minus one of x/y) with the
    // quadrant corrected, where the signs that decide it are known for every
    // value of the variables; otherwise the node stays. The variables'
    // current values decide nothing: a dragged figure would keep a stale
    // quadrant.
    SymScalar DoSimplify() const override;
    // The node times 180/pi, respectively pi/180, as the inverse functions.
    SymScalar ToRadianTrig() const override;
    SymScalar ToDegreeTrig() const override;

    SymScalar CreateLike(const SymScalar& y, const SymScalar& x) const override;
    SCReal EvaluateNumeric(SCReal y, SCReal x) const override { return SCRealATan2(y, x); }
};
