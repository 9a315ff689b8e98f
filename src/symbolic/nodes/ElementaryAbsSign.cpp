// Absolute value, sign, the square root node and the greatest common
// divisor node.
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/CodeGenerator.h"

#include "symbolic/nodes/ElementaryFunctionHelpers.h"
#include "symbolic/nodes/PolynomialAlgebraHook.h"
#include "symbolic/nodes/LogicalRValue.h"

using namespace elementary_detail;

// ---------------------------------------------------------------------------
// FabsRValue

SCReal FabsRValue::EvaluateNumeric(SCReal x) const { return SCRealAbs(x); }

// |x|' = x' * signum(x)
SymScalar FabsRValue::Derivative(const SymScalar& variable) const
{
    // Relies on the mark set for this variable before the call; an independent node answers 0
    // without visiting its operand.
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // No case is made for an operand of 0, where signum is 1 and the result is simply x'. For
    // |-3x| at x = 2 it is -3 * signum(-6) = 3.
    return SymMultiply(Operand()->Derivative(variable), SymSignum(Operand()));
}

SymScalar FabsRValue::SimplifyExact() const
{
    const SymScalar& x = Operand();
    // |x| -> x   for x known not negative
    if (x->IsKnownPositive())
        return x;
    // |x| -> -x  for x known negative
    if (x->IsKnownNegative())
        return x->Negated()->SimplifyExact();
    // |x| -> -x  for -x known not negative (|-y^2| is y^2: x may be 0)
    if (x->GetSignFactor() < 0) {
        // The negated form is simplified before its sign is asked, and is used only if that sign
        // is known; otherwise it is dropped and the node stays. For -y^2 the two tests above fail
        // because y may be 0, but y^2 is known not negative and is returned.
        const SymScalar negated = x->Negated()->SimplifyExact();
        if (negated->IsKnownPositive())
            return negated;
    }
    return Self();
}

// ---------------------------------------------------------------------------
// SignumRValue

// -1 below 0, else 1: 0 and an indeterminate value give 1.
SCReal SignumRValue::EvaluateNumeric(SCReal x) const { return SCReal(SCRealLess(x, SCReal(0.0)) ? -1.0 : 1.0); }

// The result does not depend on the variable, so no dependency mark is needed. The jump at 0 also
// gives 0.
SymScalar SignumRValue::Derivative(const SymScalar&) const { return Integer(0); }

SymScalar SignumRValue::SimplifyExact() const
{
    const SymScalar& x = Operand();
    // Known positive here includes a possible 0. The answer 1 still holds because this node's sign
    // of 0 is 1; a sign function giving 0 at 0 could not use this rule.
    if (x->IsKnownPositive())
        return Integer(1);
    // This case needs an operand strictly below 0, since an operand that might be 0 could have the
    // sign 1.
    if (x->IsKnownNegative())
        return Integer(-1);
    return Self();
}

// The outer parentheses keep the conditional whole inside a larger expression, as in 2*(x<0?-1:1).
// A NaN operand fails the comparison and gives 1, in agreement with EvaluateNumeric.
std::u16string SignumRValue::MakeJavaText(int flag) const { return u"(" + Operand()->ToJavaText(flag) + u"<0?-1:1)"; }
std::u16string SignumRValue::MakeCText() const { return u"(" + Operand()->ToCText() + u"<0?-1:1)"; }
std::u16string SignumRValue::MakeCSharpText() const { return u"(" + Operand()->ToCSharpText() + u"<0?-1:1)"; }

std::u16string SignumRValue::MakeVisualBasicText(int flag) const
{
    return u"sgn(" + Operand()->ToVisualBasicText(flag) + u")";
}

std::u16string SignumRValue::MakeMathematicaText(int options) const
{
    // The operand has its own parentheses so that the comparison applies to all of it. An operand
    // text x gives If[(x)<0,-1,1].
    return u"If[(" + AlgebraOperandText(Operand(), CodeTarget::Mathematica, options) + u")<0,-1,1]";
}

std::u16string SignumRValue::MakeMapleText(int options) const
{
    // The last argument is the value when the condition fails, so an operand of 0 gives 1.
    return u"piecewise((" + AlgebraOperandText(Operand(), CodeTarget::Maple, options) + u")<0,-1,1)";
}

std::u16string SignumRValue::MakeMuPADText(int options) const
{
    // MuPAD takes each branch as a bracketed condition and value, so the default needs its own
    // Otherwise branch.
    return u"piecewise([(" + AlgebraOperandText(Operand(), CodeTarget::MuPAD, options) + u")<0,-1],[Otherwise,1])";
}

std::u16string SignumRValue::MakeDeriveText(int options) const
{
    return u"IF((" + AlgebraOperandText(Operand(), CodeTarget::Derive, options) + u")<0,-1,1)";
}

std::u16string SignumRValue::MakeMaximaText(int options) const
{
    // Without the outer parentheses, text that follows would join the else branch: adding 2 would
    // read as else 1+2.
    return u"(if (" + AlgebraOperandText(Operand(), CodeTarget::Maxima, options) + u")<0 then -1 else 1)";
}

std::u16string SignumRValue::MakeNspireText(int options) const
{
    return u"when((" + AlgebraOperandText(Operand(), CodeTarget::Nspire, options) + u")<0,-1,1)";
}

// ---------------------------------------------------------------------------
// SqrtRValue

SCReal SqrtRValue::EvaluateNumeric(SCReal x) const { return SCRealSqrt(x); }

// (sqrt x)' = x' / (2 * sqrt(x))
SymScalar SqrtRValue::Derivative(const SymScalar& variable) const
{
    // As in the other derivatives here, the mark must belong to the variable passed in.
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // The root is built anew with SymSqrt. For sqrt(4x) at x = 1 the result is 4/(2*2) = 1.
    return SymDivide(Operand()->Derivative(variable), SymMultiply(Integer(2), SymSqrt(Operand())));
}

std::u16string SqrtRValue::MakeOwnText(int options) const
{
    // The exponent needs its parentheses, because x^1/2 would read as half of x.
    return Parenthesized(Operand().ToLinearText(options)) + u"^(1/2)";
}

// ---------------------------------------------------------------------------
// GCDRValue

// gcd(a, b) -> the common factor of a and b expanded   (needs the polynomial algebra)
SymScalar GCDRValue::SimplifyExact() const
{
    // The polynomial algebra is reached through a hook that may be absent. The node then stays
    // unsimplified, and testing first avoids expanding the operands for nothing.
    const PolynomialAlgebraHook* algebra = GetPolynomialAlgebraHook();
    if (algebra == nullptr)
        return Self();
    SymScalar a = First();
    SymScalar b = Second();
    // Expanding first lets an operand that cancels, such as (x+1)^2 - x^2 - 2x - 1, be recognised
    // as 0 by the tests below.
    const SymScalar expandedA = a.Expand();
    const SymScalar expandedB = b.Expand();
    // gcd(0, b) -> b;  gcd(a, 0) -> a   (every polynomial divides 0)
    if (expandedA.IsExactZero())
        return expandedB;
    // Two zero operands have already left through the test above, with the result 0.
    if (expandedB.IsExactZero())
        return expandedA;
    // Neither operand is recognised as 0 at this point. For x^2-1 and x^2+2x+1 the common factor
    // is x+1, up to a constant.
    return algebra->commonFactor(expandedA, expandedB);
}

SymScalar GCDRValue::CreateLike(const SymScalar& a, const SymScalar& b) const
{
    return SymScalar(new GCDRValue(a, b));
}

// The template body is defined in this source file, so the printers that use it must stay here
// too.
template <typename Print>
std::u16string GCDRValue::GcdText(Print print) const
{
    // The function name is the same for every target; only the operand texts differ. The comma
    // separates the operands, so they need no parentheses.
    return u"gcd(" + print(*First()) + u", " + print(*Second()) + u")";
}

std::u16string GCDRValue::MakeOwnText(int options) const
{
    // The printer chosen here must match the target of the method, or the operands would appear in
    // another language's syntax.
    return GcdText([options](const RValue& n) { return n.ToOwnText(options); });
}
std::u16string GCDRValue::MakeMathematicaText(int options) const
{
    return GcdText([options](const RValue& n) { return n.ToMathematicaText(options); });
}
std::u16string GCDRValue::MakeJavaText(int flag) const
{
    return GcdText([flag](const RValue& n) { return n.ToJavaText(flag); });
}
std::u16string GCDRValue::MakeCText() const
{
    return GcdText([](const RValue& n) { return n.ToCText(); });
}
std::u16string GCDRValue::MakeCSharpText() const
{
    return GcdText([](const RValue& n) { return n.ToCSharpText(); });
}
std::u16string GCDRValue::MakeVisualBasicText(int flag) const
{
    return GcdText([flag](const RValue& n) { return n.ToVisualBasicText(flag); });
}
std::u16string GCDRValue::MakeMapleText(int options) const
{
    return GcdText([options](const RValue& n) { return n.ToMapleText(options); });
}
std::u16string GCDRValue::MakeMuPADText(int options) const
{
    return GcdText([options](const RValue& n) { return n.ToMuPADText(options); });
}
std::u16string GCDRValue::MakeDeriveText(int options) const
{
    return GcdText([options](const RValue& n) { return n.ToDeriveText(options); });
}
std::u16string GCDRValue::MakeMaximaText(int options) const
{
    return GcdText([options](const RValue& n) { return n.ToMaximaText(options); });
}
std::u16string GCDRValue::MakeNspireText(int options) const
{
    return GcdText([options](const RValue& n) { return n.ToNspireText(options); });
}

// Generator text

std::u16string SignumRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    // The operand is rendered first by the same generator, which then decides how the sign is
    // written around that text.
    return generator.SignumText(Operand()->ToGeneratorText(generator));
}
