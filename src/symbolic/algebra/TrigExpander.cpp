// Multiple-angle and sum expansion of sine and cosine.
#include "symbolic/algebra/TrigExpander.h"

#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// k * f^p, built as SymMultiply(k, SymPower(f, p)).
SymScalar Scaled(int k, const SymScalar& f, int p)
{
    const SymScalar power = p == 1 ? f : SymPower(f, Int(p));
    return k == 1 ? power : SymMultiply(Int(k), power);
}

// The terms of a sum without its last one, as a sum (or the single term).
SymScalar AllButLastTerm(const NaryRValue& sum)
{
    const auto& terms = sum.Operands();
    SymScalar rest = terms.front();
    for (std::size_t i = 1; i + 1 < terms.size(); ++i)
        rest = SymAdd(rest, terms[i]);
    return rest;
}

}  // namespace

SymScalar DispatchByShape(const SymScalar& argument, const TrigExpander& expander)
{
    switch (argument.GetTypeId()) {
    case NodeType::Sum: {
        const auto& sum = static_cast<const NaryRValue&>(*argument);
        if (sum.Operands().size() < 2)
            break;
        return expander.ExpandSum(sum.Operands().back(), AllButLastTerm(sum));
    }
    case NodeType::Product: {
        const SymScalar last = argument->GetLastOperand();
        if (last.GetTypeId() != NodeType::Integer)
            break;
        const SCBigInteger& value = static_cast<const RVInteger&>(*last).GetValue();
        // The magnitude must fit 16 signed bits.
        if (value.GetCount() != 1 || value.GetDigit(0) > 0x7FFF)
            break;
        const auto n = static_cast<std::int16_t>(value.GetDigit(0));
        const SymScalar rest = argument->WithoutLastOperand();
        // c*x with c < 0 -> |c| * (-x)
        return expander.ExpandMultiple(value.IsNegative() ? SymNegate(rest) : rest, n);
    }
    default:
        break;
    }
    return expander.ExpandPlain(argument);
}

// ---------------------------------------------------------------------------

SymScalar SinTrigExpander::ExpandPlain(const SymScalar& x) const { return SymSin(x, false); }
SymScalar CosTrigExpander::ExpandPlain(const SymScalar& x) const { return SymCos(x, false); }

// sin(a + b) = sin a cos b + cos a sin b
SymScalar SinTrigExpander::ExpandSum(const SymScalar& a, const SymScalar& b) const
{
    const SinTrigExpander sine;
    const CosTrigExpander cosine;
    return SymAdd(SymMultiply(DispatchByShape(a, sine), DispatchByShape(b, cosine)),
                  SymMultiply(DispatchByShape(a, cosine), DispatchByShape(b, sine)));
}

// cos(a + b) = cos a cos b - sin a sin b
SymScalar CosTrigExpander::ExpandSum(const SymScalar& a, const SymScalar& b) const
{
    const SinTrigExpander sine;
    const CosTrigExpander cosine;
    return SymSubtract(SymMultiply(DispatchByShape(a, cosine), DispatchByShape(b, cosine)),
                       SymMultiply(DispatchByShape(a, sine), DispatchByShape(b, sine)));
}

SymScalar SinTrigExpander::ExpandMultiple(const SymScalar& x, std::int16_t n) const
{
    const SymScalar s = SymSin(x, false);
    const SymScalar c = SymCos(x, false);
    switch (n) {
    case 1:
        return s;
    case 2:  // (2 sin x) cos x
        return SymMultiply(SymMultiply(Int(2), s), c);
    case 3:  // 3 sin x - 4 sin^3 x
        return SymSubtract(Scaled(3, s, 1), Scaled(4, s, 3));
    case 4:  // (8 cos^3 x) sin x - (4 cos x) sin x
        return SymSubtract(SymMultiply(Scaled(8, c, 3), s), SymMultiply(Scaled(4, c, 1), s));
    case 5:  // (5 sin x - 20 sin^3 x) + 16 sin^5 x
        return SymAdd(SymSubtract(Scaled(5, s, 1), Scaled(20, s, 3)), Scaled(16, s, 5));
    case 6:  // ((32 cos^5 x) sin x - (32 cos^3 x) sin x) + (6 cos x) sin x
        return SymAdd(SymSubtract(SymMultiply(Scaled(32, c, 5), s), SymMultiply(Scaled(32, c, 3), s)),
                      SymMultiply(Scaled(6, c, 1), s));
    default:
        return SymSin(SymMultiply(x, Int(n)), false);
    }
}

SymScalar CosTrigExpander::ExpandMultiple(const SymScalar& x, std::int16_t n) const
{
    const SymScalar c = SymCos(x, false);
    switch (n) {
    case 1:
        return c;
    case 2:  // 2 cos^2 x - 1
        return SymSubtract(Scaled(2, c, 2), Int(1));
    case 3:  // 4 cos^3 x - 3 cos x
        return SymSubtract(Scaled(4, c, 3), Scaled(3, c, 1));
    case 4:  // (8 cos^4 x - 8 cos^2 x) + 1
        return SymAdd(SymSubtract(Scaled(8, c, 4), Scaled(8, c, 2)), Int(1));
    case 5:  // (16 cos^5 x - 20 cos^3 x) + 5 cos x
        return SymAdd(SymSubtract(Scaled(16, c, 5), Scaled(20, c, 3)), Scaled(5, c, 1));
    case 6:  // ((32 cos^6 x - 48 cos^4 x) + 18 cos^2 x) - 1
        return SymSubtract(SymAdd(SymSubtract(Scaled(32, c, 6), Scaled(48, c, 4)), Scaled(18, c, 2)), Int(1));
    default:
        return SymCos(SymMultiply(x, Int(n)), false);
    }
}
