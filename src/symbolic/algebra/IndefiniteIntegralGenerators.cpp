// The elementary antiderivative rules.
#include "symbolic/algebra/IndefiniteIntegralGenerators.h"

#include "symbolic/algebra/CalculusCoefficients.h"
#include "symbolic/algebra/QuadraticIntegralGenerators.h"
#include "symbolic/nodes/FunctionApplication.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// sqrt(1 - u^2)
SymScalar RootOfOneMinusSquare(const SymScalar& u) { return SymSqrt(SymSubtract(Int(1), SymPower(u, Int(2)))); }

}  // namespace

// Refuses without writing out, so a rule with no override serves linear arguments only.
bool IndefiniteIntegralGenerator::IntegrateNonlinear(const SymScalar&, const SymScalar&, SymScalar&) const
{
    return false;
}

// The inner derivative is not divided out: for u = 3x this yields sin(3x), and the factor 1/3 is
// left to the caller that handles the linear argument.
SymScalar CosIndefiniteIntegralGenerator::Antiderivative(const SymScalar& u) const { return SymSin(u, false); }
SymScalar CosIndefiniteIntegralGenerator::Apply(const SymScalar& u) const { return SymCos(u, false); }

SymScalar SinIndefiniteIntegralGenerator::Antiderivative(const SymScalar& u) const
{
    return SymNegate(SymCos(u, false));
}
SymScalar SinIndefiniteIntegralGenerator::Apply(const SymScalar& u) const { return SymSin(u, false); }

SymScalar TanIndefiniteIntegralGenerator::Antiderivative(const SymScalar& u) const
{
    // Differentiating gives -(-sin u)/cos u = tan u, which is why the logarithm is negated.
    return SymNegate(SymLog(SymCos(u, false)));
}
SymScalar TanIndefiniteIntegralGenerator::Apply(const SymScalar& u) const { return SymTan(u, false); }

SymScalar CoshIndefiniteIntegralGenerator::Antiderivative(const SymScalar& u) const { return SymSinh(u); }
SymScalar CoshIndefiniteIntegralGenerator::Apply(const SymScalar& u) const { return SymCosh(u); }

SymScalar SinhIndefiniteIntegralGenerator::Antiderivative(const SymScalar& u) const { return SymCosh(u); }
SymScalar SinhIndefiniteIntegralGenerator::Apply(const SymScalar& u) const { return SymSinh(u); }

SymScalar ExpIndefiniteIntegralGenerator::Antiderivative(const SymScalar& u) const { return SymExp(u); }
SymScalar ExpIndefiniteIntegralGenerator::Apply(const SymScalar& u) const { return SymExp(u); }

SymScalar LogIndefiniteIntegralGenerator::Antiderivative(const SymScalar& u) const
{
    // The product rule leaves log u + 1, and subtracting u removes the 1.
    return SymSubtract(SymMultiply(u, SymLog(u)), u);
}
SymScalar LogIndefiniteIntegralGenerator::Apply(const SymScalar& u) const { return SymLog(u); }

SymScalar AtanIndefiniteIntegralGenerator::Antiderivative(const SymScalar& u) const
{
    // Its derivative u/(1 + u^2) cancels the extra term that the product rule yields from u arctan
    // u.
    const SymScalar logTerm = SymDivide(SymLog(SymAdd(Int(1), SymPower(u, Int(2)))), Int(2));
    return SymSubtract(SymMultiply(u, SymATan(u)), logTerm);
}
SymScalar AtanIndefiniteIntegralGenerator::Apply(const SymScalar& u) const { return SymATan(u); }

SymScalar AsinIndefiniteIntegralGenerator::Antiderivative(const SymScalar& u) const
{
    // The root's derivative is -u/sqrt(1 - u^2), cancelling the opposite term from the product
    // rule; for arccos both signs flip, hence the subtraction there.
    return SymAdd(SymMultiply(u, SymASin(u)), RootOfOneMinusSquare(u));
}
SymScalar AsinIndefiniteIntegralGenerator::Apply(const SymScalar& u) const { return SymASin(u); }

SymScalar AcosIndefiniteIntegralGenerator::Antiderivative(const SymScalar& u) const
{
    return SymSubtract(SymMultiply(u, SymACos(u)), RootOfOneMinusSquare(u));
}
SymScalar AcosIndefiniteIntegralGenerator::Apply(const SymScalar& u) const { return SymACos(u); }

SymScalar ExponentIndefiniteIntegralGenerator::Antiderivative(const SymScalar& u) const
{
    // Differentiating c^u brings down a factor log(c), which the division removes. The rule needs
    // log(c) to be nonzero, so base 1 is outside it.
    return SymDivide(SymPower(base_, u), SymLog(base_));
}
SymScalar ExponentIndefiniteIntegralGenerator::Apply(const SymScalar& u) const { return SymPower(base_, u); }

// u^(-1) -> log u;   u^n -> u^(n+1)/(n+1)
SymScalar PowerIndefiniteIntegralGenerator::Antiderivative(const SymScalar& u) const
{
    // This case must come first: with n = -1 the general formula would divide by n + 1 = 0.
    if (exponent_->IsMinusOne())
        return SymLog(u);
    // Simplified here because it serves as both exponent and divisor: n = 2 gives 3 and so u^3/3.
    const SymScalar raised = SymAdd(exponent_, Int(1)).Simplify();
    return SymDivide(SymPower(u, raised), raised);
}
SymScalar PowerIndefiniteIntegralGenerator::Apply(const SymScalar& u) const { return SymPower(u, exponent_); }

// Q^(-1), Q^(1/2), Q^(-1/2) of a quadratic Q.
bool PowerIndefiniteIntegralGenerator::IntegrateNonlinear(const SymScalar& u, const SymScalar& x, SymScalar& out) const
{
    SymScalar a, b, c;
    if (!QuadraticCoefficients(u, x, a, b, c))
        return false;
    // Stays false for an exponent outside the three cases, such as 2. Since out can be assigned
    // before ok is known, callers must test the result before using out.
    bool ok = false;
    if (exponent_->IsMinusOne()) {
        out = PowerMinusOneQuadraticIntegralGenerator(a, b, c).IntegratePower(x, ok);
    } else if (exponent_->IsOneHalf() || exponent_->IsMinusOneHalf()) {
        PowerHalfOrMinusHalfQuadraticIntegralGenerator rule(a, b, c);
        // One rule object covers both roots; the flag is true for -1/2 and false for 1/2.
        rule.SetMinusHalf(exponent_->IsMinusOneHalf());
        out = rule.IntegratePower(x, ok);
    }
    return ok;
}

SymScalar DerivativeFunctionIntegralGenerator::Antiderivative(const SymScalar& u) const
{
    // function_ is g itself while the integrand is g', so no derivative is built here; Apply is
    // the side that constructs g'.
    return FunctionApplication::Construct(function_, u);
}
SymScalar DerivativeFunctionIntegralGenerator::Apply(const SymScalar& u) const
{
    return FunctionApplication::Construct(SymDerivativeFunction::ConstructOf(function_), u);
}
