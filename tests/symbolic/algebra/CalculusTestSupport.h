// Builders and numeric references shared by the antiderivative, definite
// integral and closed-form sum tests.
#pragma once

#include <cmath>
#include <functional>

#include "AlgebraTestSupport.h"
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/UnevaluatedSumRValue.h"

namespace calculustest {

using namespace algebratest;

inline SymScalar Indefinite(const SymScalar& f, const SymScalar& x)
{
    return SymScalar(new IndefiniteIntegralRValue(f.Simplify(), x));
}
inline SymScalar Definite(const SymScalar& f, const SymScalar& x, const SymScalar& a, const SymScalar& b)
{
    return SymScalar(new IntegralRValue(f.Simplify(), x, a, b));
}
inline SymScalar SumNode(const SymScalar& f, const SymScalar& k, const SymScalar& a, const SymScalar& b)
{
    return SymScalar(new UnevaluatedSumRValue(f.Simplify(), k, a, b));
}

// integrate(f, x) through the rules, simplified.
inline SymScalar Antiderivative(const SymScalar& f, const SymScalar& x)
{
    const SymScalar node = Indefinite(f, x);
    return static_cast<const IndefiniteIntegralRValue&>(*node).Integrate(0).Simplify();
}
inline SymScalar ExactIntegral(const SymScalar& f, const SymScalar& x, const SymScalar& a, const SymScalar& b)
{
    const SymScalar node = Definite(f, x, a, b);
    return static_cast<const IntegralRValue&>(*node).EvaluateByAntiderivative();
}
inline SymScalar ClosedForm(const SymScalar& f, const SymScalar& k, const SymScalar& a, const SymScalar& b)
{
    const SymScalar node = SumNode(f, k, a, b);
    return static_cast<const UnevaluatedSumRValue&>(*node).EvaluateClosedForm();
}

inline SymScalar Sin(const SymScalar& u) { return SymSin(u, false); }
inline SymScalar Cos(const SymScalar& u) { return SymCos(u, false); }
inline SymScalar Sqrt(const SymScalar& u) { return SymSqrt(u); }
inline SymScalar PowQ(const SymScalar& u, int n, int d) { return SymPower(u, Rat(n, d)); }

// The value of e with the variable at v (others at their own values); NaN
// when not finite.
inline double At(const SymScalar& e, const SymScalar& variable, double v)
{
    const SCReal r = e.EvaluateAt(variable, SCReal(v));
    return r.kind == SCReal::Finite ? r.value : NAN;
}

// Composite 5-point Gauss-Legendre quadrature over 400 panels: an
// independent numeric reference for smooth integrands.
inline double GaussLegendre(const std::function<double(double)>& f, double a, double b)
{
    static const double nodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                    0.9061798459386640};
    static const double weights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                      0.2369268850561891, 0.2369268850561891};
    constexpr int panels = 400;
    const double h = (b - a) / panels;
    double sum = 0.0;
    for (int p = 0; p < panels; ++p) {
        const double mid = a + (p + 0.5) * h;
        for (int i = 0; i < 5; ++i)
            sum += weights[i] * f(mid + 0.5 * h * nodes[i]);
    }
    return sum * 0.5 * h;
}

// The same after x = a + (b - a)(3s^2 - 2s^3), which crowds the samples
// towards both ends and smooths integrable singularities there (log x or
// 1/sqrt(x) at an end): a reference for integrals that are improper at an
// end. The ends themselves are never sampled.
inline double GaussLegendreClusteredAtEnds(const std::function<double(double)>& f, double a, double b)
{
    return GaussLegendre(
        [&](double s) { return (b - a) * 6.0 * s * (1.0 - s) * f(a + (b - a) * s * s * (3.0 - 2.0 * s)); }, 0.0, 1.0);
}

}  // namespace calculustest
