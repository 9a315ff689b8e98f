// The zero test and the alternative of two forms.
#include "symbolic/nodes/IfZeroRValue.h"
#include "symbolic/nodes/CodeGenerator.h"
#include "symbolic/nodes/LogicalRValue.h"

#include <string_view>


namespace {

// Numeric "is zero" of the zero test.
constexpr double kZeroTestTolerance = 1e-8;

// test + tail, the common shape of the C-like program texts.
std::u16string ConditionalText(std::u16string_view absName, const std::u16string& c, const std::u16string& a,
                               const std::u16string& b)
{
    // The outer parentheses keep the conditional whole inside a larger expression: without them a
    // following "*2" would scale the last branch alone. With absName "fabs", c "x", a "1" and b
    // "y" the result is "(fabs(x)<1.0e-7 ? 1 : y)".
    std::u16string s = u"(";
    s += absName;
    s += u"(";
    s += c;
    s += u")<1.0e-7 ? ";
    s += a;
    s += u" : ";
    s += b;
    s += u")";
    return s;
}

// "(" head c middle a between b tail ")": the algebra systems' conditionals.
std::u16string AlgebraConditional(std::u16string_view head, const std::u16string& c, std::u16string_view middle,
                                  const std::u16string& a, std::u16string_view between, const std::u16string& b,
                                  std::u16string_view tail)
{
    // Only the outermost pair of parentheses is added here, so the fixed pieces must balance their
    // own brackets: middle closes the absolute value that head opened around c, and tail closes
    // whatever is still open after b.
    return u"(" + std::u16string(head) + c + std::u16string(middle) + a + std::u16string(between) + b +
           std::u16string(tail) + u")";
}

}  // namespace

// ---------------------------------------------------------------------------
// IfZeroRValue

IfZeroRValue::IfZeroRValue(const SymScalar& test, const SymScalar& whenZero, const SymScalar& otherwise)
    : TernaryRValue(test, whenZero, otherwise)
{
}

std::u16string IfZeroRValue::MakeOwnText(int options) const { return Operands()[2].ToLinearText(options); }

std::u16string IfZeroRValue::MakeJavaText(int flag) const
{
    // The operand texts go between "?" and ":" as they are; a nested zero test needs no extra care
    // because ConditionalText has already parenthesised it.
    const auto ops = Operands();
    return ConditionalText(u"Math.abs", ops[0]->ToJavaText(flag), ops[1]->ToJavaText(flag),
                           ops[2]->ToJavaText(flag));
}

std::u16string IfZeroRValue::MakeCText() const
{
    const auto ops = Operands();
    return ConditionalText(u"fabs", ops[0]->ToCText(), ops[1]->ToCText(), ops[2]->ToCText());
}

std::u16string IfZeroRValue::MakeCSharpText() const
{
    const auto ops = Operands();
    return ConditionalText(u"Math.Abs", ops[0]->ToCSharpText(), ops[1]->ToCSharpText(), ops[2]->ToCSharpText());
}

std::u16string IfZeroRValue::MakeVisualBasicText(int flag) const
{
    const auto ops = Operands();
    // IIf is a function call, so its own parentheses delimit the three arguments and no outer pair
    // is needed as in ConditionalText. Operands x, 1 and y give "IIf(abs(x)<1.0e-7 , 1 , y)".
    std::u16string s = u"IIf(abs(";
    s += ops[0]->ToVisualBasicText(flag);
    s += u")<1.0e-7 , ";
    s += ops[1]->ToVisualBasicText(flag);
    s += u" , ";
    s += ops[2]->ToVisualBasicText(flag);
    s += u")";
    return s;
}

std::u16string IfZeroRValue::MakeMathematicaText(int options) const
{
    const auto ops = Operands();
    // The tolerance is spelled as a power because Mathematica does not read 1.0e-7 as one number:
    // it would take e for a symbol and subtract 7.
    return AlgebraConditional(u"If[Abs[", AlgebraOperandText(ops[0], CodeTarget::Mathematica, options),
                              u"] < 10^(-7), ", AlgebraOperandText(ops[1], CodeTarget::Mathematica, options), u", ",
                              AlgebraOperandText(ops[2], CodeTarget::Mathematica, options), u"]");
}

std::u16string IfZeroRValue::MakeMapleText(int options) const
{
    const auto ops = Operands();
    return AlgebraConditional(u"piecewise(abs(", AlgebraOperandText(ops[0], CodeTarget::Maple, options),
                              u") < 1.0e-7, ", AlgebraOperandText(ops[1], CodeTarget::Maple, options), u", ",
                              AlgebraOperandText(ops[2], CodeTarget::Maple, options), u")");
}

std::u16string IfZeroRValue::MakeMuPADText(int options) const
{
    const auto ops = Operands();
    // MuPAD takes one bracketed list per branch, so the text between the branches closes the first
    // list and opens the second: operands x, 1 and y give "(piecewise([abs(x) < 1.0e-7, 1],
    // [Otherwise, y]))".
    return AlgebraConditional(u"piecewise([abs(", AlgebraOperandText(ops[0], CodeTarget::MuPAD, options),
                              u") < 1.0e-7, ", AlgebraOperandText(ops[1], CodeTarget::MuPAD, options),
                              u"], [Otherwise, ", AlgebraOperandText(ops[2], CodeTarget::MuPAD, options), u"])");
}

std::u16string IfZeroRValue::MakeDeriveText(int options) const
{
    const auto ops = Operands();
    return AlgebraConditional(u"IF(ABS(", AlgebraOperandText(ops[0], CodeTarget::Derive, options), u") < 1.0e-7, ",
                              AlgebraOperandText(ops[1], CodeTarget::Derive, options), u", ",
                              AlgebraOperandText(ops[2], CodeTarget::Derive, options), u")");
}

std::u16string IfZeroRValue::MakeMaximaText(int options) const
{
    const auto ops = Operands();
    // This form is built from keywords and has no closing bracket, so the pair added by
    // AlgebraConditional is what ends the else branch: "(if abs(x) < 1.0e-7 then 1 else y)".
    return AlgebraConditional(u"if abs(", AlgebraOperandText(ops[0], CodeTarget::Maxima, options), u") < 1.0e-7 then ",
                              AlgebraOperandText(ops[1], CodeTarget::Maxima, options), u" else ",
                              AlgebraOperandText(ops[2], CodeTarget::Maxima, options), u"");
}

std::u16string IfZeroRValue::MakeNspireText(int options) const
{
    const auto ops = Operands();
    return AlgebraConditional(u"when(abs(", AlgebraOperandText(ops[0], CodeTarget::Nspire, options), u")<1.0e-7,",
                              AlgebraOperandText(ops[1], CodeTarget::Nspire, options), u",",
                              AlgebraOperandText(ops[2], CodeTarget::Nspire, options), u")");
}

std::u16string IfZeroRValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    return Operands()[2]->ToContentMathML(options);
}

SymScalar IfZeroRValue::Derivative(const SymScalar& variable) const
{
    // The shortcut trusts the dependency mark and does not look at the variable, so the mark must
    // already be set for that same variable. It also yields a plain 0 instead of a zero test
    // between two zeros.
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    const auto ops = Operands();
    // The test is passed on unchanged so that the derivative switches branches where the original
    // does: IfZero(c, x^2, 3*x) becomes IfZero(c, 2*x, 3).
    return CreateLike(ops[0], ops[1]->Derivative(variable), ops[2]->Derivative(variable));
}

// IfZero(0, a, b) -> a
SymScalar IfZeroRValue::SimplifyExact() const
{
    const auto ops = Operands();
    // The test is examined as it stands, without being simplified here first. When it is zero the
    // otherwise branch is dropped unseen; in the other case neither branch is simplified by this
    // method.
    if (ops[0].IsZero())
        return ops[1].Simplify();
    return Self();
}

SymScalar IfZeroRValue::CreateLike(const SymScalar& c, const SymScalar& a, const SymScalar& b) const
{
    return SymScalar(new IfZeroRValue(c, a, b));
}

SCReal IfZeroRValue::EvaluateNumeric(SCReal c, SCReal a, SCReal b) const
{
    // The comparison is strict and ignores the sign: a test value of -5e-9 selects a, while 2e-8
    // selects b. Both branch values are computed before the call, so the choice does not spare the
    // evaluation of the other one.
    return SCRealLess(SCRealAbs(c), SCReal(kZeroTestTolerance)) ? a : b;
}

// ---------------------------------------------------------------------------
// EitherOrRValue

EitherOrRValue::EitherOrRValue(const SymScalar& first, const SymScalar& second) : BinaryRValue(first, second) {}

const SymScalar& EitherOrRValue::SimplerOperand() const
{
    // The result refers to an operand held by this node, so it must not outlive the node. Every
    // text method chooses through this one place, which makes all targets show the same form: 3
    // nodes against 5 picks the first, 4 against 4 the second.
    return First().NodeCount() < Second().NodeCount() ? First() : Second();
}

std::u16string EitherOrRValue::MakeOwnText(int options) const { return SimplerOperand().ToLinearText(options); }

std::u16string EitherOrRValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    return SimplerOperand()->ToContentMathML(options);
}

std::u16string EitherOrRValue::MakeMathematicaText(int options) const
{
    return SimplerOperand()->ToMathematicaText(options);
}
std::u16string EitherOrRValue::MakeJavaText(int flag) const { return SimplerOperand()->ToJavaText(flag); }
std::u16string EitherOrRValue::MakeCText() const { return SimplerOperand()->ToCText(); }
std::u16string EitherOrRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    return SimplerOperand()->ToGeneratorText(generator);
}
std::u16string EitherOrRValue::MakeCSharpText() const { return SimplerOperand()->ToCSharpText(); }
std::u16string EitherOrRValue::MakeVisualBasicText(int flag) const
{
    return SimplerOperand()->ToVisualBasicText(flag);
}
std::u16string EitherOrRValue::MakeMapleText(int options) const { return SimplerOperand()->ToMapleText(options); }
std::u16string EitherOrRValue::MakeMuPADText(int options) const { return SimplerOperand()->ToMuPADText(options); }
std::u16string EitherOrRValue::MakeDeriveText(int options) const { return SimplerOperand()->ToDeriveText(options); }
std::u16string EitherOrRValue::MakeMaximaText(int options) const { return SimplerOperand()->ToMaximaText(options); }
std::u16string EitherOrRValue::MakeNspireText(int options) const { return SimplerOperand()->ToNspireText(options); }

SymScalar EitherOrRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // Both forms are differentiated in their original order, because the numeric value is taken
    // from the first. The node counts are compared afresh on the new node, so the derivative may
    // print the other form than its source did.
    return CreateLike(First()->Derivative(variable), Second()->Derivative(variable));
}

SymScalar EitherOrRValue::CreateLike(const SymScalar& a, const SymScalar& b) const
{
    return SymScalar(new EitherOrRValue(a, b));
}

// The value ignores which form is printed, so text and value agree only as long as both operands
// really are equal; whoever builds the node must ensure that.
SCReal EitherOrRValue::EvaluateNumeric(SCReal a, SCReal) const { return a; }

// Generator text

std::u16string IfZeroRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    // The operands are rendered first, with the same generator, and the generator then decides how
    // the conditional around them is written. C++ leaves the order of the three renderings open,
    // so nothing may depend on it.
    const auto ops = Operands();
    return generator.IfZeroText(ops[0]->ToGeneratorText(generator), ops[1]->ToGeneratorText(generator),
                                ops[2]->ToGeneratorText(generator));
}
