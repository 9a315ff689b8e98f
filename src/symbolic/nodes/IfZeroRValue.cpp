// The zero test and the alternative of two forms.
#include "symbolic/nodes/IfZeroRValue.h"
#include "symbolic/nodes/CodeGenerator.h"

#include <string_view>


namespace {

// Numeric "is zero" of the zero test.
constexpr double kZeroTestTolerance = 1e-8;

// test + tail, the common shape of the C-like program texts.
std::u16string ConditionalText(std::u16string_view absName, const std::u16string& c, const std::u16string& a,
                               const std::u16string& b)
{
    std::u16string s(absName);
    s += u"(";
    s += c;
    s += u")<1.0e-7 ? ";
    s += a;
    s += u" : ";
    s += b;
    return s;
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
    std::u16string s = u"IIf(abs(";
    s += ops[0]->ToVisualBasicText(flag);
    s += u")<1.0e-7 , ";
    s += ops[1]->ToVisualBasicText(flag);
    s += u" , ";
    s += ops[2]->ToVisualBasicText(flag);
    s += u")";
    return s;
}

std::u16string IfZeroRValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    return Operands()[2]->ToContentMathML(options);
}

SymScalar IfZeroRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    const auto ops = Operands();
    return CreateLike(ops[0], ops[1]->Derivative(variable), ops[2]->Derivative(variable));
}

// IfZero(0, a, b) -> a
SymScalar IfZeroRValue::SimplifyExact() const
{
    const auto ops = Operands();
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
    return SCRealLess(SCRealAbs(c), SCReal(kZeroTestTolerance)) ? a : b;
}

// ---------------------------------------------------------------------------
// EitherOrRValue

EitherOrRValue::EitherOrRValue(const SymScalar& first, const SymScalar& second) : BinaryRValue(first, second) {}

const SymScalar& EitherOrRValue::SimplerOperand() const
{
    return First().NodeCount() < Second().NodeCount() ? First() : Second();
}

std::u16string EitherOrRValue::MakeOwnText(int options) const { return SimplerOperand().ToLinearText(options); }

std::u16string EitherOrRValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    return SimplerOperand()->ToContentMathML(options);
}

SymScalar EitherOrRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    return CreateLike(First()->Derivative(variable), Second()->Derivative(variable));
}

SymScalar EitherOrRValue::CreateLike(const SymScalar& a, const SymScalar& b) const
{
    return SymScalar(new EitherOrRValue(a, b));
}

SCReal EitherOrRValue::EvaluateNumeric(SCReal a, SCReal) const { return a; }

// Generator text

std::u16string IfZeroRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    const auto ops = Operands();
    return generator.IfZeroText(ops[0]->ToGeneratorText(generator), ops[1]->ToGeneratorText(generator),
                                ops[2]->ToGeneratorText(generator));
}
