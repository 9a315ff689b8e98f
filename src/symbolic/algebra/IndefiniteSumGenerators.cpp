// Antidifferences of exponentials, sines, cosines and their hyperbolic
// relatives of an argument linear in the index.
#include "symbolic/algebra/IndefiniteSumGenerators.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
SymScalar Sin(const SymScalar& u) { return SymSin(u, false); }
SymScalar Cos(const SymScalar& u) { return SymCos(u, false); }

// cos(a) sin(b) - cos(b) sin(a) + sin(b), over sin(a)
SymScalar SineCoefficient(const SymScalar& a, const SymScalar& b)
{
    // The quotient equals sin(b) cot(a/2) - cos(b); it is free of k and so acts as a constant
    // weight in the antidifferences below.
    const SymScalar numerator =
        SymAdd(SymSubtract(SymMultiply(Cos(a), Sin(b)), SymMultiply(Cos(b), Sin(a))), Sin(b));
    return SymDivide(numerator, Sin(a));
}

// cos(a) sin(b) - sin(b) - cos(b) sin(a), over cos(a) - 1
SymScalar CosineCoefficient(const SymScalar& a, const SymScalar& b)
{
    // Equals sin(b) + cos(b) cot(a/2), likewise free of k.
    const SymScalar numerator =
        SymSubtract(SymSubtract(SymMultiply(Cos(a), Sin(b)), Sin(b)), SymMultiply(Cos(b), Sin(a)));
    return SymDivide(numerator, SymSubtract(Cos(a), Int(1)));
}

// a k + m a + b
SymScalar Shifted(const SymScalar& a, const SymScalar& b, const SymScalar& k, int m)
{
    // This is the argument a (k + m) + b, so m moves the index: m = -2 gives a k - 2a + b.
    return SymAdd(SymAdd(SymMultiply(a, k), SymMultiply(Int(m), a)), b);
}

// 2 sinh(2a) - 4 sinh(a)
SymScalar HyperbolicDenominator(const SymScalar& a)
{
    // Equal to 4 sinh(a) (cosh(a) - 1), so for real a it vanishes only at a = 0.
    return SymSubtract(SymMultiply(Int(2), SymSinh(SymMultiply(Int(2), a))), SymMultiply(Int(4), SymSinh(a)));
}

// At a = pi the first is 0 while the second is -2, so one nonzero entry does not make the rule
// valid.
std::vector<SymScalar> TrigDenominators(const SymScalar& a) { return {Sin(a), SymSubtract(Cos(a), Int(1))}; }

}  // namespace

SymScalar CosIndefiniteSumGenerator::Antidifference(const SymScalar& a, const SymScalar& b, const SymScalar& k) const
{
    const SymScalar ak = SymMultiply(a, k);
    // The sum collapses to sin(a k + b - a/2) / (2 sin(a/2)), whose step from k to k + 1 is cos(a
    // k + b). For a = pi/2 and b = 0 the coefficients are -1 and 1, so F(0) = -1/2, F(1) = 1/2 and
    // the difference is cos(0) = 1.
    return SymAdd(SymDivide(SymMultiply(SineCoefficient(a, b), Cos(ak)), Int(2)),
                  SymDivide(SymMultiply(CosineCoefficient(a, b), Sin(ak)), Int(2)));
}
// Equals the summand at a = 0, where it no longer depends on k and Antidifference cannot be used.
SymScalar CosIndefiniteSumGenerator::Apply(const SymScalar& b) const { return Cos(b); }
std::vector<SymScalar> CosIndefiniteSumGenerator::Denominators(const SymScalar& a) const { return TrigDenominators(a); }

SymScalar SinIndefiniteSumGenerator::Antidifference(const SymScalar& a, const SymScalar& b, const SymScalar& k) const
{
    const SymScalar ak = SymMultiply(a, k);
    // The same coefficients change places and the cosine one is negated, giving -cos(a k + b -
    // a/2) / (2 sin(a/2)).
    return SymAdd(SymDivide(SymMultiply(SymNegate(CosineCoefficient(a, b)), Cos(ak)), Int(2)),
                  SymDivide(SymMultiply(SineCoefficient(a, b), Sin(ak)), Int(2)));
}
SymScalar SinIndefiniteSumGenerator::Apply(const SymScalar& b) const { return Sin(b); }
std::vector<SymScalar> SinIndefiniteSumGenerator::Denominators(const SymScalar& a) const { return TrigDenominators(a); }

// (sinh(ak + a + b) - sinh(ak + b) + sinh(ak - 2a + b) - sinh(ak - a + b)) / (2 sinh(2a) - 4 sinh(a))
SymScalar CoshIndefiniteSumGenerator::Antidifference(const SymScalar& a, const SymScalar& b, const SymScalar& k) const
{
    // With x = a k + b, the step from k to k + 1 leaves sinh(x + 2a) - sinh(x - 2a) - 2 sinh(x +
    // a) + 2 sinh(x - a), which is cosh(x) times the denominator.
    const SymScalar numerator =
        SymSubtract(SymAdd(SymSubtract(SymSinh(Shifted(a, b, k, 1)), SymSinh(Shifted(a, b, k, 0))),
                           SymSinh(Shifted(a, b, k, -2))),
                    SymSinh(Shifted(a, b, k, -1)));
    return SymDivide(numerator, HyperbolicDenominator(a));
}
SymScalar CoshIndefiniteSumGenerator::Apply(const SymScalar& b) const { return SymCosh(b); }
std::vector<SymScalar> CoshIndefiniteSumGenerator::Denominators(const SymScalar& a) const
{
    return {HyperbolicDenominator(a)};
}

// (cosh(ak - 2a + b) - cosh(ak + b) - cosh(ak - a + b) + cosh(ak + a + b)) / (2 sinh(2a) - 4 sinh(a))
SymScalar SinhIndefiniteSumGenerator::Antidifference(const SymScalar& a, const SymScalar& b, const SymScalar& k) const
{
    // The same cancellation as for cosh leaves sinh(x) times the denominator, with x = a k + b.
    const SymScalar numerator =
        SymAdd(SymSubtract(SymSubtract(SymCosh(Shifted(a, b, k, -2)), SymCosh(Shifted(a, b, k, 0))),
                           SymCosh(Shifted(a, b, k, -1))),
               SymCosh(Shifted(a, b, k, 1)));
    return SymDivide(numerator, HyperbolicDenominator(a));
}
SymScalar SinhIndefiniteSumGenerator::Apply(const SymScalar& b) const { return SymSinh(b); }
std::vector<SymScalar> SinhIndefiniteSumGenerator::Denominators(const SymScalar& a) const
{
    return {HyperbolicDenominator(a)};
}

// exp(a k + b) / (exp(a) - 1)
SymScalar ExpIndefiniteSumGenerator::Antidifference(const SymScalar& a, const SymScalar& b, const SymScalar& k) const
{
    // One step multiplies the exponential by exp(a), so the undivided difference carries a factor
    // exp(a) - 1.
    return SymMultiply(SymExp(SymAdd(SymMultiply(a, k), b)), SymReciprocal(SymSubtract(SymExp(a), Int(1))));
}
SymScalar ExpIndefiniteSumGenerator::Apply(const SymScalar& b) const { return SymExp(b); }
std::vector<SymScalar> ExpIndefiniteSumGenerator::Denominators(const SymScalar& a) const
{
    return {SymSubtract(SymExp(a), Int(1))};
}

// c^b (c^a)^k / (c^a - 1)
SymScalar PowerIndefiniteSumGenerator::Antidifference(const SymScalar& a, const SymScalar& b, const SymScalar& k) const
{
    // The ratio of successive terms. With c = 2, a = 2 and b = 1 it is 4, F(k) = 2 * 4^k / 3, and
    // F(1) - F(0) = 8/3 - 2/3 = 2 = c^b.
    const SymScalar step = SymPower(base_, a);
    return SymDivide(SymMultiply(SymPower(base_, b), SymPower(step, k)), SymSubtract(step, Int(1)));
}
SymScalar PowerIndefiniteSumGenerator::Apply(const SymScalar& b) const { return SymPower(base_, b); }
std::vector<SymScalar> PowerIndefiniteSumGenerator::Denominators(const SymScalar& a) const
{
    // Zero for base 1 or a = 0, where the terms are constant and the geometric formula does not
    // apply.
    return {SymSubtract(SymPower(base_, a), Int(1))};
}
