// The quotient and the two-factor product nodes.
#include "symbolic/nodes/DivideRValue.h"

namespace {

// "(" a ")" op "(" b ")": these printers always parenthesise their operands.
std::u16string Parenthesised(const SymScalar& a, std::u16string_view op, const SymScalar& b, int options)
{
    // Both operands are wrapped whatever they are, so no precedence test is needed: the texts x+1
    // and 2 with the operator / give (x+1)/(2).
    std::u16string s = u"(";
    s += a.ToLinearText(options);
    s += u")";
    s += op;
    s += u"(";
    s += b.ToLinearText(options);
    s += u")";
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// DivideRValue

DivideRValue::DivideRValue(const SymScalar& numerator, const SymScalar& denominator)
    : InfixBinaryRValue(numerator, denominator)
{
}

std::u16string DivideRValue::MakeOwnText(int options) const { return Parenthesised(First(), u"/", Second(), options); }

// (a/b)' = (a' b - a b') / b^2
SymScalar DivideRValue::Derivative(const SymScalar& variable) const
{
    // The test reads the dependency mark, not the argument, so the node must already be marked for
    // this same variable. A stale mark would give a wrong 0.
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    const SymScalar& a = First();
    const SymScalar& b = Second();
    const SymScalar da = a->Derivative(variable);
    const SymScalar db = b->Derivative(variable);
    // The order of the subtraction fixes the sign. For x/3, da is 1 and db is 0, giving (1*3 -
    // x*0)/3^2, which is 1/3.
    return SymDivide(SymSubtract(SymMultiply(da, b), SymMultiply(a, db)), SymPower(b, Integer(2)));
}

// Rebuilds the same class over other operands, so the result is still a quotient and not a product
// with a power of -1.
SymScalar DivideRValue::CreateLike(const SymScalar& a, const SymScalar& b) const
{
    return SymScalar(new DivideRValue(a, b));
}

// Division goes through the reciprocal: 6/4 is 6 * 0.25 = 1.5. A zero b needs no test here because
// Reciprocal handles it.
SCReal DivideRValue::EvaluateNumeric(SCReal a, SCReal b) const { return SCRealMultiply(a, b.Reciprocal()); }

// ---------------------------------------------------------------------------
// BinaryProductRValue

BinaryProductRValue::BinaryProductRValue(const SymScalar& a, const SymScalar& b) : InfixBinaryRValue(a, b) {}

std::u16string BinaryProductRValue::MakeOwnText(int options) const
{
    return Parenthesised(First(), u"*", Second(), options);
}

// (a b)' = a' b + a b'
SymScalar BinaryProductRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    const SymScalar& a = First();
    const SymScalar& b = Second();
    // Each term differentiates one factor and keeps the other. For x * x^2 this is 1*x^2 + x*2x,
    // which is 3x^2.
    return SymAdd(SymMultiply(a->Derivative(variable), b), SymMultiply(a, b->Derivative(variable)));
}

SymScalar BinaryProductRValue::CreateLike(const SymScalar& a, const SymScalar& b) const
{
    return SymScalar(new BinaryProductRValue(a, b));
}

SCReal BinaryProductRValue::EvaluateNumeric(SCReal a, SCReal b) const { return SCRealMultiply(a, b); }
