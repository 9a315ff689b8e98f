// Conditional nodes: the zero test and the alternative of two forms of one
// value.
#pragma once

#include "symbolic/nodes/FixedArityRValue.h"

// IfZero(c, a, b): a when c is (numerically) zero, else b. The own syntax,
// content MathML and layout show the general branch b; program and algebra
// texts write the test with the tolerance 1.0e-7, in parentheses (it binds
// more loosely than the operators beside it); the numeric value tests with 1e-8.
class IfZeroRValue : public TernaryRValue {
public:
    IfZeroRValue() = default;
    IfZeroRValue(const SymScalar& test, const SymScalar& whenZero, const SymScalar& otherwise);

    int GetTypeId() const override { return NodeType::IfZero; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    int GetPrecedence() const override { return Precedence::Atom; }
    std::u16string MakeOwnText(int options) const override;                 // b's
    // "Math.abs(" c ")<1.0e-7 ? " a " : " b
    std::u16string MakeJavaText(int flag) const override;
    // "fabs(" c ")<1.0e-7 ? " a " : " b
    std::u16string MakeCText() const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    // "Math.Abs(" c ")<1.0e-7 ? " a " : " b
    std::u16string MakeCSharpText() const override;
    // "IIf(abs(" c ")<1.0e-7 , " a " , " b ")"
    std::u16string MakeVisualBasicText(int flag) const override;
    // The algebra systems write their own conditional, with the same test.
    std::u16string MakeMathematicaText(int options) const override;
    std::u16string MakeMapleText(int options) const override;
    std::u16string MakeMuPADText(int options) const override;
    std::u16string MakeDeriveText(int options) const override;
    std::u16string MakeMaximaText(int options) const override;
    std::u16string MakeNspireText(int options) const override;
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;  // b's
    // A new zero test of c with the derivatives of a and b (the test itself
    // is not differentiated); 0 when independent of the variable.
    SymScalar Derivative(const SymScalar& variable) const override;
    // An exact zero test gives the simplified a; otherwise the node stays
    // (a non-zero constant test is not resolved).
    SymScalar SimplifyExact() const override;

    SymScalar CreateLike(const SymScalar& c, const SymScalar& a, const SymScalar& b) const override;
    // a when |c| < 1e-8, else b.
    SCReal EvaluateNumeric(SCReal c, SCReal a, SCReal b) const override;
};

// Two forms of one value. The value is the first form's; texts, content
// MathML and layout are those of the form with fewer nodes (the second on a
// tie). Exact simplification leaves the node as it is.
class EitherOrRValue : public BinaryRValue {
public:
    EitherOrRValue() = default;
    EitherOrRValue(const SymScalar& first, const SymScalar& second);

    int GetTypeId() const override { return NodeType::EitherOr; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    std::u16string MakeOwnText(int options) const override;
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    // Every other target writes the simpler form in its own text too.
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
    // A new alternative of the two derivatives; 0 when independent.
    SymScalar Derivative(const SymScalar& variable) const override;

    SymScalar CreateLike(const SymScalar& a, const SymScalar& b) const override;
    SCReal EvaluateNumeric(SCReal a, SCReal b) const override;

    // The first form when it has strictly fewer nodes than the second, else
    // the second.
    const SymScalar& SimplerOperand() const;
};
