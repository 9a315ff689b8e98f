// Antiderivatives of powers of a quadratic and of x times them.
#include "symbolic/algebra/QuadraticIntegralGenerators.h"

#include "symbolic/nodes/RVNumeric.h"

namespace {

// Builds antiderivatives for powers of Q = a x^2 + b x + c as expression trees, choosing between
// closed forms by the numeric values of the coefficients. The base class supplies the
// discriminant, the arctangent and logarithm forms, and the x Q^p step, which calls the virtual
// integrals that the derived classes override for their own p. The square-root class pairs p with
// -p, so its flag only swaps which of two integrals answers. Methods with an ok argument report
// success through it, and a result that comes with false is a placeholder to discard.
SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
SymScalar Half() { return RVRational::MakeReduced(SCBigInteger::ConstructFromInt(1), SCBigInteger::ConstructFromInt(2)); }

// |d| below this counts as a discriminant that may be exactly 0.
constexpr double kNearZeroDiscriminant = 1e-8;

// A cheap numeric screen: the callers run the symbolic simplification of the discriminant only
// when this holds, and that exact test decides whether it is 0.
bool NearZero(SCReal v) { return SCRealLess(SCRealAbs(v), SCReal(kNearZeroDiscriminant)); }

}  // namespace

// ---------------------------------------------------------------------------
// QuadraticIntegralGenerator

SymScalar QuadraticIntegralGenerator::Antiderivative(const SymScalar&) const { return Int(0); }
SymScalar QuadraticIntegralGenerator::Apply(const SymScalar&) const { return Int(0); }
// The base versions return 0 and leave ok unwritten, so a caller that reaches one sees whatever ok
// held before.
SymScalar QuadraticIntegralGenerator::IntegratePower(const SymScalar&, bool&) const { return Int(0); }
SymScalar QuadraticIntegralGenerator::IntegrateOppositePower(const SymScalar&, bool&) const { return Int(0); }
SymScalar QuadraticIntegralGenerator::OppositePower(const SymScalar&) const { return Int(0); }
SymScalar QuadraticIntegralGenerator::IntegrateDerivativeTimesPower(const SymScalar&) const { return Int(0); }

// x Q^p = (Q' Q^p - b Q^p) / (2a),  Q' = 2 a x + b
SymScalar QuadraticIntegralGenerator::IntegrateXTimesPower(const SymScalar& x, bool& ok) const
{
    // ok comes from IntegratePower alone, and it is asked even when b is 0. For Q = x^2 + 1 and p
    // = -1 the difference is log(x^2 + 1) minus a zero term, and the division by 2a gives log(x^2
    // + 1) / 2. The coefficient a must not be 0.
    const SymScalar difference = SymSubtract(IntegrateDerivativeTimesPower(x), SymMultiply(b_, IntegratePower(x, ok)));
    return SymMultiply(SymReciprocal(SymMultiply(Int(2), a_)), difference);
}

SymScalar QuadraticIntegralGenerator::Evaluate(const SymScalar& x) const
{
    return SymAdd(SymAdd(SymMultiply(a_, SymPower(x, Int(2))), SymMultiply(b_, x)), c_);
}

SymScalar QuadraticIntegralGenerator::Discriminant() const
{
    return SymSubtract(SymMultiply(b_, b_), SymMultiply(SymMultiply(Int(4), a_), c_));
}

SCReal QuadraticIntegralGenerator::DiscriminantValue() const
{
    return SCRealSubtract(SCRealMultiply(b_.GetValue(), b_.GetValue()),
                          SCRealMultiply(SCRealMultiply(SCReal(4.0), a_.GetValue()), c_.GetValue()));
}

SymScalar QuadraticIntegralGenerator::ArctanForm(const SymScalar& x) const
{
    // Needs a negative discriminant for a real, non-zero e. For Q = x^2 + 1 the discriminant is
    // -4, e = 2 and w = 2x, so the result is 2 arctan(2x/2) / 2 = arctan(x).
    const SymScalar e = SymSqrt(SymNegate(Discriminant()));
    const SymScalar w = SymAdd(b_, SymMultiply(SymMultiply(Int(2), x), a_));
    return SymDivide(SymMultiply(Int(2), SymATan(SymDivide(w, e))), e);
}

SymScalar QuadraticIntegralGenerator::LogForm(const SymScalar& x) const
{
    // With w^2 - e^2 = 4 a Q, the derivative of the difference of logarithms reduces to 1/Q. For Q
    // = x^2 - 1, e = 2 and w = 2x, giving (log(2x - 2) - log(2x + 2)) / 2. The discriminant must
    // not be 0, since e is the divisor.
    const SymScalar e = SymSqrt(Discriminant());
    const SymScalar w = SymAdd(b_, SymMultiply(SymMultiply(Int(2), x), a_));
    return SymDivide(SymSubtract(SymLog(SymSubtract(w, e)), SymLog(SymAdd(w, e))), e);
}

// ---------------------------------------------------------------------------
// PowerMinusOneQuadraticIntegralGenerator

SymScalar PowerMinusOneQuadraticIntegralGenerator::IntegratePower(const SymScalar& x, bool& ok) const
{
    ok = true;
    const SCReal d = DiscriminantValue();
    // 1/(a (x + b/(2a))^2) -> -2/(2 a x + b)   only for a discriminant that is exactly 0
    if (NearZero(d) && Discriminant().Simplify().IsZero())
        return SymDivide(Int(-2), SymAdd(SymMultiply(SymMultiply(Int(2), a_), x), b_));
    // The exact zero case has to be handled before this sign test, because both remaining forms
    // divide by the root of the discriminant or of its negative. For x^2 + 2x + 1 that earlier
    // case gives -2/(2x + 2).
    if (SCRealLess(d, SCReal(0.0)))
        return ArctanForm(x);
    return LogForm(x);
}

// Q -> a x^3/3 + b x^2/2 + c x
SymScalar PowerMinusOneQuadraticIntegralGenerator::IntegrateOppositePower(const SymScalar& x, bool& ok) const
{
    ok = true;
    const SymScalar cubic = SymDivide(SymMultiply(a_, SymPower(x, Int(3))), Int(3));
    const SymScalar square = SymDivide(SymMultiply(b_, SymPower(x, Int(2))), Int(2));
    return SymAdd(SymAdd(cubic, square), SymMultiply(c_, x));
}

SymScalar PowerMinusOneQuadraticIntegralGenerator::OppositePower(const SymScalar& x) const { return Evaluate(x); }

// Q'/Q -> log Q
SymScalar PowerMinusOneQuadraticIntegralGenerator::IntegrateDerivativeTimesPower(const SymScalar& x) const
{
    return SymLog(Evaluate(x));
}

// ---------------------------------------------------------------------------
// PowerHalfOrMinusHalfQuadraticIntegralGenerator

SymScalar PowerHalfOrMinusHalfQuadraticIntegralGenerator::IntegratePower(const SymScalar& x, bool& ok) const
{
    // The flag picks p here and -p in IntegrateOppositePower, so the same two integrals serve both
    // settings. It is false until SetMinusHalf is called, which means p = 1/2.
    return minusHalf_ ? IntegrateInverseSqrt(x, ok) : IntegrateSqrt(x, ok);
}

SymScalar PowerHalfOrMinusHalfQuadraticIntegralGenerator::IntegrateOppositePower(const SymScalar& x, bool& ok) const
{
    return minusHalf_ ? IntegrateSqrt(x, ok) : IntegrateInverseSqrt(x, ok);
}

SymScalar PowerHalfOrMinusHalfQuadraticIntegralGenerator::OppositePower(const SymScalar& x) const
{
    return minusHalf_ ? SqrtOfQuadratic(x) : InverseSqrtOfQuadratic(x);
}

// Q' Q^(-1/2) -> 2 Q^(1/2);   Q' Q^(1/2) -> (2/3) Q^(3/2)
SymScalar PowerHalfOrMinusHalfQuadraticIntegralGenerator::IntegrateDerivativeTimesPower(const SymScalar& x) const
{
    // Both results follow from the chain rule: differentiating (2/3) Q^(3/2) gives Q^(1/2) Q'. The
    // exponent and factor are exact rationals, not rounded numbers.
    if (minusHalf_)
        return SymMultiply(Int(2), SqrtOfQuadratic(x));
    const SymScalar twoThirds = RVRational::MakeReduced(SCBigInteger::ConstructFromInt(2), SCBigInteger::ConstructFromInt(3));
    const SymScalar threeHalves = RVRational::MakeReduced(SCBigInteger::ConstructFromInt(3), SCBigInteger::ConstructFromInt(2));
    return SymMultiply(twoThirds, SymPower(Evaluate(x), threeHalves));
}

// Q^(1/2) -> (2 a x + b) Q^(1/2) / (4a) + (integral of Q^(-1/2)) / (2g),  g = -4a / (b^2 - 4ac)
SymScalar PowerHalfOrMinusHalfQuadraticIntegralGenerator::IntegrateSqrt(const SymScalar& x, bool& ok) const
{
    ok = true;
    // A perfect square has no form here: its root is |linear|.
    if (NearZero(DiscriminantValue()) && Discriminant().Simplify().IsZero()) {
        // The return must come before the steps below: g divides by the discriminant, and
        // IntegrateInverseSqrt would set ok back to true.
        ok = false;
        return Int(0);
    }
    // For Q = x^2 + 1, the discriminant is -4 and g = 1. The first term is 2x sqrt(Q) / 4 and the
    // second log(sqrt(Q) + x) / 2, which add up to the integral of sqrt(x^2 + 1).
    const SymScalar g = SymDivide(SymMultiply(Int(-4), a_), Discriminant());
    const SymScalar linear = SymAdd(SymMultiply(SymMultiply(Int(2), a_), x), b_);
    const SymScalar first = SymDivide(SymMultiply(linear, SqrtOfQuadratic(x)), SymMultiply(Int(4), a_));
    return SymAdd(first, SymDivide(IntegrateInverseSqrt(x, ok), SymMultiply(Int(2), g)));
}

// a <= 0:  Q^(-1/2) -> arcsin((-2 a x - b)/sqrt(d)) / sqrt(-a)
// a > 0:   Q^(-1/2) -> log(Q^(1/2) + x sqrt(a) + b/(2 sqrt(a))) / sqrt(a)
SymScalar PowerHalfOrMinusHalfQuadraticIntegralGenerator::IntegrateInverseSqrt(const SymScalar& x, bool& ok) const
{
    ok = true;
    const SymScalar d = Discriminant();
    // A discriminant near 0 is kept out of the arcsine form because w is divided by its root.
    if (!SCRealGreater(a_.GetValue(), SCReal(0.0)) && !NearZero(DiscriminantValue())) {
        // For Q = 1 - x^2, a = -1 and d = 4, so w = 2x and the result is arcsin(2x/2) / 1 =
        // arcsin(x).
        const SymScalar w = SymSubtract(SymMultiply(SymMultiply(Int(-2), a_), x), b_);
        return SymDivide(SymASin(SymDivide(w, SymSqrt(d))), SymSqrt(SymNegate(a_)));
    }
    const SymScalar rootA = SymSqrt(a_);
    // For Q = x^2 + 1 the argument is sqrt(x^2 + 1) + x, as b = 0 drops the last term.
    const SymScalar argument = SymAdd(SymAdd(SqrtOfQuadratic(x), SymMultiply(x, rootA)),
                                      SymDivide(b_, SymMultiply(Int(2), rootA)));
    return SymDivide(SymLog(argument), rootA);
}

SymScalar PowerHalfOrMinusHalfQuadraticIntegralGenerator::SqrtOfQuadratic(const SymScalar& x) const
{
    return SymPower(Evaluate(x), Half());
}

SymScalar PowerHalfOrMinusHalfQuadraticIntegralGenerator::InverseSqrtOfQuadratic(const SymScalar& x) const
{
    return SymPower(Evaluate(x), RVRational::MakeReduced(SCBigInteger::ConstructFromInt(-1), SCBigInteger::ConstructFromInt(2)));
}
