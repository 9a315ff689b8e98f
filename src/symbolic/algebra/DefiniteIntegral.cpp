// The exact value of a definite integral: an antiderivative's difference at
// the limits, kept only where numeric quadrature confirms it.
#include "symbolic/nodes/IntegralRValue.h"

#include <cmath>

#include "symbolic/nodes/ExpressionValueFunction.h"

namespace {

// The check runs composite Simpson rules this fine and extrapolates: smooth
// integrands agree with an exact value to far better than the tolerance,
// while an antiderivative taken across a pole (1/x^2 from -1 to 1 giving
// -2) or off the real branch of a logarithm does not.
constexpr int kCheckIntervals = 2000;
// Agreement asked of the exact value, relative to max(1, |quadrature|).
constexpr double kCheckTolerance = 1e-6;

double FreshValue(const SymScalar& e)
{
    SymScalar copy = e;
    copy.ReevaluateNumeric();
    return copy.GetValue().kind == SCReal::Finite ? copy.GetValue().value : NAN;
}

// Composite Simpson rule over n (even) subintervals; NaN when the
// integrand is not finite at a sample point.
double Simpson(ExpressionValueFunction& f, double a, double b, int n)
{
    const double h = (b - a) / n;
    double sum = 0.0;
    for (int i = 0; i <= n; ++i) {
        const SCReal v = f.Evaluate(SCReal(i == n ? b : a + i * h));
        if (v.kind != SCReal::Finite)
            return NAN;
        const double weight = (i == 0 || i == n) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        sum += weight * v.value;
    }
    return sum * h / 3.0;
}

// Simpson at n and 2n intervals, extrapolated (the error falls as h^4).
double Quadrature(const SymScalar& integrand, const SymScalar& variable, double a, double b)
{
    ExpressionValueFunction f(integrand, variable);
    const double coarse = Simpson(f, a, b, kCheckIntervals);
    const double fine = Simpson(f, a, b, 2 * kCheckIntervals);
    return fine + (fine - coarse) / 15.0;
}

}  // namespace

SymScalar IntegralRValue::DifferenceAtLimits(const SymScalar& antiderivative) const
{
    const SymScalar atUpper = antiderivative.SubstituteVariable(Variable(), Upper(), false);
    const SymScalar atLower = antiderivative.SubstituteVariable(Variable(), Lower(), false);
    return SymSubtract(atUpper, atLower).Simplify();
}

// integrate(f, x, a, b) -> F(b) - F(a)   only when F has no integral left
// and the value matches quadrature at the current values
SymScalar IntegralRValue::EvaluateByAntiderivative() const
{
    const SymScalar indefinite(new IndefiniteIntegralRValue(Integrand(), Variable()));
    const SymScalar antiderivative = static_cast<const IndefiniteIntegralRValue&>(*indefinite).Integrate(0);
    if (antiderivative.ContainsNodeType(NodeType::IndefiniteIntegral))
        return Self();
    const SymScalar exact = DifferenceAtLimits(antiderivative);
    const double value = FreshValue(exact);
    const double quadrature = Quadrature(Integrand(), Variable(), FreshValue(Lower()), FreshValue(Upper()));
    if (!std::isfinite(value) || !std::isfinite(quadrature) ||
        std::abs(value - quadrature) > kCheckTolerance * std::max(1.0, std::abs(quadrature)))
        return Self();
    return exact;
}
