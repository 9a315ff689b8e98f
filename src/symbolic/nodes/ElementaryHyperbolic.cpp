// Hyperbolic functions and their inverses: values, derivatives, exact
// simplification, and the rewritten forms for targets that lack them.
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/CodeGenerator.h"

#include "symbolic/nodes/ElementaryFunctionHelpers.h"

using namespace elementary_detail;

namespace {

// x^2
SymScalar Square(const SymScalar& x) { return SymPower(x, Int(2)); }

// The symmetry rules end: they fire only on a negative sign factor, and the
// canonical negation of a canonical argument has a positive one, except
// that -(s*(-1)) is the sum s, whose own negation then has (at most two
// steps).
SymScalar HyperbolicSineOf(const SymScalar& x, const RValue* original)
{
    // Zero and the inverse function are tested before the sign, so sinh(0) ends here and the
    // recursion below can still cancel an asinh. For sinh(-3) the sign factor is negative, the
    // call repeats with 3, and the outer negation gives -sinh(3).
    if (x.IsExactZero())
        return Int(0);
    // sinh(asinh y) -> y
    if (x.GetTypeId() == NodeType::ASinh)
        return x->GetFirstOperand();
    // sinh(-y) -> -sinh(y)
    if (x->GetSignFactor() < 0)
        return NegatedExactly(HyperbolicSineOf(NegatedExactly(x), nullptr));
    // original is the node being simplified, and it is handed on only while x is still that node's
    // own operand. The recursive call passes nullptr because its negated argument no longer
    // matches the node.
    return PlainNode<SinhRValue>(x, original);
}

// Works like HyperbolicSineOf, but cosh is even, so the result of the recursive call is returned
// without negating it: cosh(-3) becomes cosh(3), not -cosh(3).
SymScalar HyperbolicCosineOf(const SymScalar& x, const RValue* original)
{
    if (x.IsExactZero())
        return Int(1);
    // cosh(acosh y) -> y
    if (x.GetTypeId() == NodeType::ACosh)
        return x->GetFirstOperand();
    // cosh(-y) -> cosh(y)
    if (x->GetSignFactor() < 0)
        return HyperbolicCosineOf(NegatedExactly(x), nullptr);
    return PlainNode<CoshRValue>(x, original);
}

}  // namespace

// ---------------------------------------------------------------------------
// SinhRValue

SCReal SinhRValue::EvaluateNumeric(SCReal x) const { return SCRealSinh(x); }

// (sinh x)' = x' * cosh(x)
SymScalar SinhRValue::Derivative(const SymScalar& variable) const
{
    // The six derivatives in this file start with this test. A node marked independent yields 0 at
    // once, so the operand is not differentiated and no product or quotient is built.
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // Chain rule: the operand's own derivative is the first factor. For sinh(3*x) the product
    // stands for 3 * cosh(3*x).
    return SymMultiply(Operand()->Derivative(variable), SymCosh(Operand()));
}

// Passing this lets the helper know which existing node the operand belongs to.
SymScalar SinhRValue::SimplifyExact() const { return HyperbolicSineOf(Operand(), this); }
std::int32_t SinhRValue::GetSignCode() const
{
    const std::int32_t code = Operand()->GetSignCode();
    // sinh has the sign of its argument, so the operand's code carries over. The exception is
    // BetweenZeroAndPi, whose upper bound sinh does not keep: sinh(3) is about 10.02, well above
    // pi. Only the sign survives, hence Positive.
    return code == SignCode::BetweenZeroAndPi ? SignCode::Positive : code;
}
// Java text comes from the exponential form whatever the flag is; the flag is only passed on to
// the nodes of that form. The form is a compound expression, so it is parenthesized to stay one
// operand inside a larger expression.
std::u16string SinhRValue::MakeJavaText(int flag) const { return Parenthesized(EquivalentForm()->ToJavaText(flag)); }

std::u16string SinhRValue::MakeVisualBasicText(int flag) const
{
    // Only flag 1 selects the exponential form. Other flags keep the function call that the base
    // class writes.
    if (flag == 1)
        return Parenthesized(EquivalentForm()->ToVisualBasicText(flag));
    return UnaryRValue::MakeVisualBasicText(flag);
}

// sinh x = (exp(x) - exp(-x)) / 2
SymScalar SinhRValue::EquivalentForm() const
{
    const SymScalar& x = Operand();
    // For x = 1 this is (2.71828 - 0.36788) / 2 = 1.17520. The form contains no new sinh node, so
    // asking it for text does not lead back to this rewrite for the same x.
    return SymDivide(SymSubtract(SymExp(x), SymExp(SymNegate(x))), Integer(2)).Simplify();
}

// ---------------------------------------------------------------------------
// CoshRValue

SCReal CoshRValue::EvaluateNumeric(SCReal x) const { return SCRealCosh(x); }

// (cosh x)' = x' * sinh(x)
SymScalar CoshRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // Unlike the derivative of cos, this one carries no minus sign: cosh grows for positive x,
    // where sinh is positive too.
    return SymMultiply(Operand()->Derivative(variable), SymSinh(Operand()));
}

SymScalar CoshRValue::SimplifyExact() const { return HyperbolicCosineOf(Operand(), this); }
std::u16string CoshRValue::MakeJavaText(int flag) const { return Parenthesized(EquivalentForm()->ToJavaText(flag)); }

std::u16string CoshRValue::MakeVisualBasicText(int flag) const
{
    if (flag == 1)
        return Parenthesized(EquivalentForm()->ToVisualBasicText(flag));
    return UnaryRValue::MakeVisualBasicText(flag);
}

// cosh x = (exp(x) + exp(-x)) / 2
SymScalar CoshRValue::EquivalentForm() const
{
    const SymScalar& x = Operand();
    // The same shape as the sinh form with a sum in place of the difference. For x = 0 it is (1 +
    // 1) / 2 = 1, which agrees with the exact rule in HyperbolicCosineOf.
    return SymDivide(SymAdd(SymExp(x), SymExp(SymNegate(x))), Integer(2)).Simplify();
}

// ---------------------------------------------------------------------------
// TanhRValue

SCReal TanhRValue::EvaluateNumeric(SCReal x) const { return SCRealTanh(x); }

// (tanh x)' = x' / cosh(x)^2
SymScalar TanhRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // cosh is at least 1 for real x, so the squared denominator cannot vanish. At x = 1 the factor
    // is 1 / 1.54308^2 = 0.41997.
    return SymDivide(Operand()->Derivative(variable), Square(SymCosh(Operand())));
}

std::u16string TanhRValue::MakeJavaText(int flag) const { return Parenthesized(EquivalentForm()->ToJavaText(flag)); }

std::u16string TanhRValue::MakeVisualBasicText(int flag) const
{
    if (flag == 1)
        return Parenthesized(EquivalentForm()->ToVisualBasicText(flag));
    return UnaryRValue::MakeVisualBasicText(flag);
}

// tanh x = 2 / (1 + exp(-2*x)) - 1
SymScalar TanhRValue::EquivalentForm() const
{
    // This form needs a single exponential, where the quotient of the sinh and cosh forms would
    // need exp(x) and exp(-x).
    const SymScalar e = SymExp(SymMultiply(Integer(-2), Operand()));
    // For x = 1, e is 0.13534, 2 / 1.13534 is 1.76159, and subtracting 1 leaves 0.76159. For large
    // positive x, e fades to 0 and the value tends to 1.
    return SymSubtract(SymDivide(Integer(2), SymAdd(Integer(1), e)), Integer(1)).Simplify();
}

// ---------------------------------------------------------------------------
// ASinhRValue

SCReal ASinhRValue::EvaluateNumeric(SCReal x) const { return SCRealASinh(x); }

// (asinh x)' = x' / sqrt(1 + x^2)
SymScalar ASinhRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // For a real operand the radicand is at least 1, so the root is never zero. At x = 2 the
    // factor is 1 / sqrt(5) = 0.44721.
    return SymDivide(Operand()->Derivative(variable), SymSqrt(SymAdd(Integer(1), Square(Operand()))));
}

std::u16string ASinhRValue::MakeJavaText(int flag) const { return Parenthesized(EquivalentForm()->ToJavaText(flag)); }
// The inverse functions rewrite their C and C# text as well, which the direct functions above do
// not do in this file.
std::u16string ASinhRValue::MakeCText() const { return Parenthesized(EquivalentForm()->ToCText()); }
std::u16string ASinhRValue::MakeCSharpText() const { return Parenthesized(EquivalentForm()->ToCSharpText()); }

std::u16string ASinhRValue::MakeVisualBasicText(int flag) const
{
    // There is no test of the flag here, in contrast to sinh, cosh and tanh: the logarithmic form
    // is used for every value, and the flag only travels on to its nodes.
    return Parenthesized(EquivalentForm()->ToVisualBasicText(flag));
}

// asinh x = log(x + sqrt(1 + x*x))
SymScalar ASinhRValue::EquivalentForm() const
{
    const SymScalar& x = Operand();
    // For real x the root exceeds |x|, so the logarithm's argument is positive even for negative
    // x. For x = 1 the result is log(1 + 1.41421) = 0.88137.
    return SymLog(SymAdd(x, SymSqrt(SymAdd(Integer(1), SymMultiply(x, x))))).Simplify();
}

// ---------------------------------------------------------------------------
// ACoshRValue

SCReal ACoshRValue::EvaluateNumeric(SCReal x) const { return SCRealACosh(x); }

// (acosh x)' = x' / sqrt(-1 + x^2)
SymScalar ACoshRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // The real derivative needs x > 1: at x = 1 the root is 0, and between -1 and 1 the radicand
    // is negative. At x = 2 the factor is 1 / sqrt(3) = 0.57735.
    return SymDivide(Operand()->Derivative(variable), SymSqrt(SymAdd(Integer(-1), Square(Operand()))));
}

std::u16string ACoshRValue::MakeJavaText(int flag) const { return Parenthesized(EquivalentForm()->ToJavaText(flag)); }
std::u16string ACoshRValue::MakeCText() const { return Parenthesized(EquivalentForm()->ToCText()); }
std::u16string ACoshRValue::MakeCSharpText() const { return Parenthesized(EquivalentForm()->ToCSharpText()); }

std::u16string ACoshRValue::MakeVisualBasicText(int flag) const
{
    return Parenthesized(EquivalentForm()->ToVisualBasicText(flag));
}

// acosh x = log(x + sqrt(x*x - 1))
SymScalar ACoshRValue::EquivalentForm() const
{
    const SymScalar& x = Operand();
    // For x = 2 this is log(2 + 1.73205) = 1.31696, and for x = 1 it is log(1) = 0, the lower end
    // of the real range.
    return SymLog(SymAdd(x, SymSqrt(SymSubtract(SymMultiply(x, x), Integer(1))))).Simplify();
}

// ---------------------------------------------------------------------------
// ATanhRValue

SCReal ATanhRValue::EvaluateNumeric(SCReal x) const { return SCRealATanh(x); }

// (atanh x)' = (-x') / (-1 + x^2)
SymScalar ATanhRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // Numerator and denominator are both negated compared with the usual x' / (1 - x^2), so the
    // signs must be changed together or not at all. At x = 0.5 the factor is -1 / -0.75 = 1.33333.
    return SymDivide(SymNegate(Operand()->Derivative(variable)), SymAdd(Integer(-1), Square(Operand())));
}

std::u16string ATanhRValue::MakeJavaText(int flag) const { return Parenthesized(EquivalentForm()->ToJavaText(flag)); }
std::u16string ATanhRValue::MakeCText() const { return Parenthesized(EquivalentForm()->ToCText()); }
std::u16string ATanhRValue::MakeCSharpText() const { return Parenthesized(EquivalentForm()->ToCSharpText()); }

std::u16string ATanhRValue::MakeVisualBasicText(int flag) const
{
    return Parenthesized(EquivalentForm()->ToVisualBasicText(flag));
}

// atanh x = log(sqrt((1 + x) / (1 - x)))
SymScalar ATanhRValue::EquivalentForm() const
{
    const SymScalar& x = Operand();
    // The real form needs -1 < x < 1: at x = 1 the denominator is 0, and at x = -1 the ratio is 0,
    // which has no logarithm.
    const SymScalar ratio = SymDivide(SymAdd(Integer(1), x), SymSubtract(Integer(1), x));
    // The root does the work of the factor 1/2 in front of the logarithm. For x = 0.5 the ratio is
    // 3, its root 1.73205, and the logarithm 0.54931.
    return SymLog(SymSqrt(ratio)).Simplify();
}

// Generator text

std::u16string SinhRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    // A target with hyperbolic functions gets the base class's text. Otherwise the exponential
    // form is written by the same generator, so the functions nested in it follow that target's
    // rules too.
    if (generator.HasHyperbolic())
        return UnaryRValue::MakeGeneratorText(generator);
    return u"(" + EquivalentForm()->ToGeneratorText(generator) + u")";
}

std::u16string CoshRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    if (generator.HasHyperbolic())
        return UnaryRValue::MakeGeneratorText(generator);
    return u"(" + EquivalentForm()->ToGeneratorText(generator) + u")";
}

std::u16string TanhRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    if (generator.HasHyperbolic())
        return UnaryRValue::MakeGeneratorText(generator);
    // The parentheses matter most here, since the form ends in "- 1": a factor written before it
    // would otherwise multiply only the quotient.
    return u"(" + EquivalentForm()->ToGeneratorText(generator) + u")";
}

std::u16string ASinhRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    // The inverse functions ask a separate capability, so a target may offer sinh, cosh and tanh
    // and still receive the logarithmic form here.
    if (generator.HasInverseHyperbolic())
        return UnaryRValue::MakeGeneratorText(generator);
    return u"(" + EquivalentForm()->ToGeneratorText(generator) + u")";
}

std::u16string ACoshRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    if (generator.HasInverseHyperbolic())
        return UnaryRValue::MakeGeneratorText(generator);
    return u"(" + EquivalentForm()->ToGeneratorText(generator) + u")";
}

std::u16string ATanhRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    if (generator.HasInverseHyperbolic())
        return UnaryRValue::MakeGeneratorText(generator);
    return u"(" + EquivalentForm()->ToGeneratorText(generator) + u")";
}
