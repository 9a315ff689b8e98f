// The builders: each makes at most the trivial shortcuts, builds one node on
// shared operands and computes the cached value from the operands' values.
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/FixedArityRValue.h"
#include "symbolic/nodes/NodeConstruction.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVVariable.h"

namespace {

// Adopts the node with the value; no node (a bad type id) gives an error node.
SymScalar Built(RValue* node, SCReal value)
{
    if (node == nullptr)
        node = new RVError(kNotAFunctionErrorCode);
    return SymScalar(node, value);
}

SymScalar Function(int typeId, const SymScalar& a, SCReal (*f)(SCReal))
{
    return Built(MakeFunctionNode(typeId, a, false), f(a.GetValue()));
}

// sin 0 -> 0;  cos 0 -> 1;  tan 0 -> 0   (0 exactly, in radians or degrees):
// a pinned figure's directions of 0 would otherwise carry them through
// every product and root built on them.
SymScalar Trigonometric(int typeId, const SymScalar& a, bool degrees, SCReal (*f)(SCReal))
{
    if (a.IsExactZero() && (typeId == NodeType::Sin || typeId == NodeType::Cos || typeId == NodeType::Tan))
        return SymScalar::ConstructInt(typeId == NodeType::Cos ? 1 : 0);
    const SCReal x = degrees ? SCRealDegreesToRadians(a.GetValue()) : a.GetValue();
    return Built(MakeFunctionNode(typeId, a, degrees), f(x));
}

}  // namespace

// 0 + b -> b;  a + 0 -> a   (0 exactly: x + 1e-9 is no x)
SymScalar SymAdd(const SymScalar& a, const SymScalar& b)
{
    if (a.IsExactZero())
        return b;
    if (b.IsExactZero())
        return a;
    return Built(MakeSumNode(a, b, true), SCRealAdd(a.GetValue(), b.GetValue()));
}

// 0 - b -> -b;  a - 0 -> a   (0 exactly)
SymScalar SymSubtract(const SymScalar& a, const SymScalar& b)
{
    if (a.IsExactZero())
        return SymNegate(b);
    if (b.IsExactZero())
        return a;
    return Built(MakeSumNode(a, SymNegate(b), false), SCRealSubtract(a.GetValue(), b.GetValue()));
}

// 0 * b -> 0 (whatever b's value; 0 exactly: 1e-9 * 1e12 is no 0);
// 1 * b -> b;  a * 1 -> a
SymScalar SymMultiply(const SymScalar& a, const SymScalar& b)
{
    if (a.IsExactZero() || b.IsExactZero())
        return SymScalar::ConstructInt(0);
    if (a.IsOne())
        return b;
    if (b.IsOne())
        return a;
    return Built(MakeProductNode(a, b, true), SCRealMultiply(a.GetValue(), b.GetValue()));
}

// a / 1 -> a;  0 / b -> 0 (b a number other than 0);  a / b -> a * b^(-1)
SymScalar SymDivide(const SymScalar& a, const SymScalar& b)
{
    if (b.IsOne())
        return a;
    if (a.IsExactZero() && b->IsNumber() && !b.IsExactZero() && b.GetValue().kind == SCReal::Finite &&
        b.GetValue().value != 0.0)
        return SymScalar::ConstructInt(0);
    const SymScalar reciprocal = SymPower(b, SymScalar::ConstructInt(-1));
    return Built(MakeProductNode(a, reciprocal, false), SCRealMultiply(a.GetValue(), b.GetValue().Reciprocal()));
}

SymScalar SymReciprocal(const SymScalar& a) { return SymDivide(SymScalar::ConstructInt(1), a); }

SymScalar SymNegate(const SymScalar& a)
{
    SymScalar negated = a->Negated();
    negated.SetCachedValue(a.GetValue().Negated());
    return negated;
}

// a^0 -> 1 (0^0 included; 0 exactly);  a^1 -> a
SymScalar SymPower(const SymScalar& a, const SymScalar& b)
{
    if (b.IsExactZero())
        return SymScalar::ConstructInt(1);
    if (b.IsOne())
        return a;
    SymScalar power = Built(MakePowerNode(a, b), NodePowerValue(a.GetValue(), b.GetValue()));
    // A free variable to an integer power is its own simplified form: it is
    // marked as simplifying it would mark it, so that the products and sums
    // built on it go straight to their exact step.
    if (a.GetTypeId() == NodeType::Variable && b.GetTypeId() == NodeType::Integer && CanonicalMarks::Enabled() &&
        !static_cast<const RVVariable&>(*a).IsBound())
        power->MarkCanonical();
    return power;
}

SymScalar SymSqrt(const SymScalar& a)
{
    const SymScalar half(RVRational::ConstructFromInts(1, 2), SCReal(0.5));
    return Built(MakePowerNode(a, half), SCRealSqrt(a.GetValue()));
}

SymScalar SymPi() { return SymScalar(new RVPi(), SCReal(SCReal::Pi)); }

SymScalar SymLog(const SymScalar& a) { return Function(NodeType::Log, a, SCRealLog); }
SymScalar SymExp(const SymScalar& a) { return Function(NodeType::Exp, a, SCRealExp); }
SymScalar SymSin(const SymScalar& a, bool degrees) { return Trigonometric(NodeType::Sin, a, degrees, SCRealSin); }
SymScalar SymCos(const SymScalar& a, bool degrees) { return Trigonometric(NodeType::Cos, a, degrees, SCRealCos); }
SymScalar SymTan(const SymScalar& a, bool degrees) { return Trigonometric(NodeType::Tan, a, degrees, SCRealTan); }
SymScalar SymASin(const SymScalar& a) { return Function(NodeType::ASin, a, SCRealASin); }
SymScalar SymACos(const SymScalar& a) { return Function(NodeType::ACos, a, SCRealACos); }
SymScalar SymATan(const SymScalar& a) { return Function(NodeType::ATan, a, SCRealATan); }
SymScalar SymSinh(const SymScalar& a) { return Function(NodeType::Sinh, a, SCRealSinh); }
SymScalar SymCosh(const SymScalar& a) { return Function(NodeType::Cosh, a, SCRealCosh); }
SymScalar SymTanh(const SymScalar& a) { return Function(NodeType::Tanh, a, SCRealTanh); }
SymScalar SymASinh(const SymScalar& a) { return Function(NodeType::ASinh, a, SCRealASinh); }
SymScalar SymACosh(const SymScalar& a) { return Function(NodeType::ACosh, a, SCRealACosh); }
SymScalar SymATanh(const SymScalar& a) { return Function(NodeType::ATanh, a, SCRealATanh); }
SymScalar SymAbs(const SymScalar& a) { return Function(NodeType::Fabs, a, SCRealAbs); }

// signum(0) and signum(indeterminate) are +1
SymScalar SymSignum(const SymScalar& a)
{
    const SCReal value(SCRealLess(a.GetValue(), SCReal(0.0)) ? -1.0 : 1.0);
    return Built(MakeFunctionNode(NodeType::Signum, a, false), value);
}

SymScalar SymATan2(const SymScalar& y, const SymScalar& x)
{
    return Built(MakeATan2Node(y, x), SCRealATan2(y->GetNumericValue(), x->GetNumericValue()));
}

SymScalar SymDegreesToRadians(const SymScalar& x)
{
    return SymDivide(SymMultiply(SymPi(), x), SymScalar::ConstructInt(180));
}

SymScalar SymRadiansToDegrees(const SymScalar& x)
{
    const auto toDegrees = [](const SymScalar& a) {
        return SymDivide(SymMultiply(SymScalar::ConstructInt(180), a), SymPi());
    };
    // An expression with assumptions keeps its assumptions.
    if (x.GetTypeId() == NodeType::ExpressionWithAssumptions) {
        const auto& withAssumptions = static_cast<const UnaryRValue&>(*x);
        return withAssumptions.CreateLike(toDegrees(withAssumptions.Operand()));
    }
    return toDegrees(x);
}
