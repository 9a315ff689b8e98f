// Arcsine, arccosine and arctangent: values, derivatives, degree and radian
// forms, and the arcsine and arccosine forms for targets without them. Their
// exact values are in InverseTrigExactValues.cpp.
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/CodeGenerator.h"

#include "symbolic/nodes/ElementaryFunctionHelpers.h"

using namespace elementary_detail;

namespace {

// 1 - x*x
SymScalar OneMinusSquare(const SymScalar& x) { return SymSubtract(Int(1), SymMultiply(x, x)); }

}  // namespace

// ---------------------------------------------------------------------------
// ASinRValue

SCReal ASinRValue::EvaluateNumeric(SCReal x) const { return SCRealASin(x); }

// (asin x)' = x' / sqrt(1 - x^2)
SymScalar ASinRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // The root is real and nonzero only for -1 < x < 1. At x = 0.6 it is sqrt(0.64) = 0.8, which
    // makes the factor 1 / 0.8 = 1.25.
    const SymScalar root = SymSqrt(SymSubtract(Integer(1), SymPower(Operand(), Integer(2))));
    return SymDivide(Operand()->Derivative(variable), root);
}

// An inverse function's angle is its result, not its operand, so the conversion is wrapped around
// the whole node. With asin(1) = pi/2 in radians, the wrapper gives 90.
SymScalar ASinRValue::ToRadianTrig() const { return SymRadiansToDegrees(Self()); }
// The opposite wrapping: asin(1) = 90 in degrees is brought back to pi/2.
SymScalar ASinRValue::ToDegreeTrig() const { return SymDegreesToRadians(Self()); }

std::u16string ASinRValue::MakeVisualBasicText(int flag) const
{
    // Only flag 1 uses the arctangent form; other flags keep the base class's text.
    if (flag == 1)
        return Parenthesized(EquivalentForm()->ToVisualBasicText(flag));
    return UnaryRValue::MakeVisualBasicText(flag);
}

// asin x = atan(x / sqrt(1 - x*x))
SymScalar ASinRValue::EquivalentForm() const
{
    // For x = 0.6 the quotient is 0.6 / 0.8 = 0.75, and atan(0.75) = 0.64350 = asin(0.6). The
    // quotient has a nonzero denominator only inside -1 < x < 1.
    return SymATan(SymDivide(Operand(), SymSqrt(OneMinusSquare(Operand())))).Simplify();
}

// ---------------------------------------------------------------------------
// ACosRValue

SCReal ACosRValue::EvaluateNumeric(SCReal x) const { return SCRealACos(x); }

// (acos x)' = (-x') / sqrt(1 - x^2)
SymScalar ACosRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    const SymScalar root = SymSqrt(SymSubtract(Integer(1), SymPower(Operand(), Integer(2))));
    // asin x + acos x is the constant pi/2, so this slope is the arcsine's with the sign turned:
    // -1.25 at x = 0.6.
    return SymDivide(SymNegate(Operand()->Derivative(variable)), root);
}

SymScalar ACosRValue::ToRadianTrig() const { return SymRadiansToDegrees(Self()); }
SymScalar ACosRValue::ToDegreeTrig() const { return SymDegreesToRadians(Self()); }

std::u16string ACosRValue::MakeVisualBasicText(int flag) const
{
    if (flag == 1)
        return Parenthesized(EquivalentForm()->ToVisualBasicText(flag));
    return UnaryRValue::MakeVisualBasicText(flag);
}

// acos x = atan(-x / sqrt(1 - x*x)) + pi/2
SymScalar ACosRValue::EquivalentForm() const
{
    // The minus sign belongs to the operand, inside the arctangent, which is an odd function. For
    // x = 0.6 this gives atan(-0.75) = -0.64350.
    const SymScalar arctan = SymATan(SymDivide(SymNegate(Operand()), SymSqrt(OneMinusSquare(Operand()))));
    // Adding pi/2 moves the arctangent's range (-pi/2, pi/2) to (0, pi), where the arccosine lies.
    // The example continues as -0.64350 + 1.57080 = 0.92730.
    return SymAdd(arctan, SymDivide(SymPi(), Integer(2))).Simplify();
}

// ---------------------------------------------------------------------------
// ATanRValue

SCReal ATanRValue::EvaluateNumeric(SCReal x) const { return SCRealATan(x); }

// (atan x)' = x' / (1 + x^2)
SymScalar ATanRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // The denominator is at least 1 for real x, so no domain limit arises as it does for asin and
    // acos. At x = 2 the factor is 1/5.
    return SymDivide(Operand()->Derivative(variable), SymAdd(Integer(1), SymPower(Operand(), Integer(2))));
}

SymScalar ATanRValue::ToRadianTrig() const { return SymRadiansToDegrees(Self()); }
SymScalar ATanRValue::ToDegreeTrig() const { return SymDegreesToRadians(Self()); }

// Generator text

std::u16string ASinRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    // Without the capability the node is written through its arctangent form, and the same
    // generator then produces the text of that arctangent.
    if (generator.HasInverseTrig())
        return UnaryRValue::MakeGeneratorText(generator);
    return u"(" + EquivalentForm()->ToGeneratorText(generator) + u")";
}

std::u16string ACosRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    if (generator.HasInverseTrig())
        return UnaryRValue::MakeGeneratorText(generator);
    // The form is a sum, so without the parentheses 2 * acos(x) would double only the arctangent
    // and not the pi/2.
    return u"(" + EquivalentForm()->ToGeneratorText(generator) + u")";
}
