// Polynomial algebra and simplification: the gcd of two dense bivariate
// polynomials of degree 8, and the full simplification of a measured
// distance between two circle-intersection points (square roots included).
#include <benchmark/benchmark.h>

#include <random>

#include "symbolic/algebra/ExpressionMorpher.h"
#include "symbolic/nodes/SymScalar.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
SymScalar Var(const char16_t* name, double value) { return SymScalar::ConstructVariableText(name, SCReal(value)); }

// A dense polynomial in x and y of total degree `degree`, every coefficient
// a small non-zero integer.
SymScalar DensePolynomial(std::mt19937& random, const SymScalar& x, const SymScalar& y, int degree)
{
    std::uniform_int_distribution<int> coefficient(1, 5);
    SymScalar sum = Int(0);
    for (int i = 0; i <= degree; ++i) {
        for (int j = 0; i + j <= degree; ++j) {
            const int sign = (i + 2 * j) % 3 == 0 ? -1 : 1;
            SymScalar term = Int(sign * coefficient(random));
            if (i > 0)
                term = SymMultiply(term, SymPower(x, Int(i)));
            if (j > 0)
                term = SymMultiply(term, SymPower(y, Int(j)));
            sum = SymAdd(sum, term);
        }
    }
    return sum.Simplify();
}

void BM_BivariateGcdDegree8(benchmark::State& state)
{
    const SymScalar x = Var(u"x", 0.3);
    const SymScalar y = Var(u"y", 0.7);
    std::mt19937 random(8);
    // a = g p and b = g q, each of degree 8 with a common factor of degree 4.
    const SymScalar g = DensePolynomial(random, x, y, 4);
    SymScalar a = SymMultiply(g, DensePolynomial(random, x, y, 4));
    SymScalar b = SymMultiply(g, DensePolynomial(random, x, y, 4));
    a = a.Expand();
    b = b.Expand();
    for (auto _ : state)
        benchmark::DoNotOptimize(a.PolynomialGCD(b));
    // 1 when the gcd found is the common factor up to a number.
    state.counters["gcd_is_common_factor"] = a.PolynomialGCD(b).PolynomialQuotient(g)->IsNumber() ? 1 : 0;
}
BENCHMARK(BM_BivariateGcdDegree8)->Unit(benchmark::kMillisecond);

// One intersection point of the circles |P| = r and |P - (d, 0)| = s:
// px = (d^2 + r^2 - s^2) / (2 d), py = sqrt(r^2 - px^2).
void CircleIntersection(const SymScalar& d, const SymScalar& r, const SymScalar& s, SymScalar& px, SymScalar& py)
{
    const SymScalar two = Int(2);
    px = SymDivide(SymSubtract(SymAdd(SymPower(d, two), SymPower(r, two)), SymPower(s, two)), SymMultiply(two, d));
    py = SymSqrt(SymSubtract(SymPower(r, two), SymPower(px, two)));
}

// The distance between one intersection point of circles (r, s) and one of
// circles (t, s), centres 0 and (d, 0).
SymScalar CircleIntersectionDistance()
{
    const SymScalar d = Var(u"d", 3.0);
    const SymScalar r = Var(u"r", 2.0);
    const SymScalar s = Var(u"s", 2.5);
    const SymScalar t = Var(u"t", 1.5);
    SymScalar px;
    SymScalar py;
    SymScalar qx;
    SymScalar qy;
    CircleIntersection(d, r, s, px, py);
    CircleIntersection(d, t, s, qx, qy);
    const SymScalar two = Int(2);
    return SymSqrt(SymAdd(SymPower(SymSubtract(px, qx), two), SymPower(SymSubtract(py, qy), two))).Simplify();
}

void RunMorpher(benchmark::State& state, const ExpressionMorpher& morpher)
{
    const SymScalar distance = CircleIntersectionDistance();
    for (auto _ : state)
        benchmark::DoNotOptimize(morpher.Morph(distance));
    state.counters["nodes_before"] = distance.NodeCount();
    state.counters["nodes_after"] = morpher.Morph(distance).NodeCount();
}

void BM_FullSimplifyCircleIntersectionDistance(benchmark::State& state) { RunMorpher(state, FullSimplifyMorpher()); }
// The bulk strategy, tried at every non-polynomial node (inside the roots).
void BM_QuickSimplifyCircleIntersectionDistance(benchmark::State& state) { RunMorpher(state, QuickSimplifyMorpher()); }
BENCHMARK(BM_QuickSimplifyCircleIntersectionDistance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSimplifyCircleIntersectionDistance)->Unit(benchmark::kMillisecond);

}  // namespace
