// Implicitisation of parametric curves, as the background worker runs it
// while a locus is dragged: circle, ellipse, cardioid, and rational curves
// of degree 4 and 6.
#include <benchmark/benchmark.h>

#include <functional>

#include "engine/symgeom/SymParametricCurveOperations.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
SymScalar Cos(const SymScalar& t) { return SymCos(t, false); }
SymScalar Sin(const SymScalar& t) { return SymSin(t, false); }
SymScalar Pow(const SymScalar& t, int n) { return SymPower(t, Int(n)); }

struct Curve {
    std::function<SymScalar(const SymScalar&)> x;
    std::function<SymScalar(const SymScalar&)> y;
};

const Curve kCurves[] = {
    // circle
    {[](const SymScalar& t) { return Cos(t); }, [](const SymScalar& t) { return Sin(t); }},
    // ellipse with its centre at (1, -2)
    {[](const SymScalar& t) { return SymAdd(Int(1), SymMultiply(Int(2), Cos(t))); },
     [](const SymScalar& t) { return SymSubtract(SymMultiply(Int(3), Sin(t)), Int(2)); }},
    // cardioid
    {[](const SymScalar& t) { return SymMultiply(SymSubtract(Int(1), Cos(t)), Cos(t)); },
     [](const SymScalar& t) { return SymMultiply(SymSubtract(Int(1), Cos(t)), Sin(t)); }},
    // rational quartic (t^2, t^3) / (1 + t^4)
    {[](const SymScalar& t) { return SymDivide(Pow(t, 2), SymAdd(Int(1), Pow(t, 4))); },
     [](const SymScalar& t) { return SymDivide(Pow(t, 3), SymAdd(Int(1), Pow(t, 4))); }},
    // rational sextic (t^2 + t, t^5 - t) / (1 + t^6)
    {[](const SymScalar& t) { return SymDivide(SymAdd(Pow(t, 2), t), SymAdd(Int(1), Pow(t, 6))); },
     [](const SymScalar& t) { return SymDivide(SymSubtract(Pow(t, 5), t), SymAdd(Int(1), Pow(t, 6))); }},
};

void BM_Implicitize(benchmark::State& state)
{
    const Curve& c = kCurves[state.range(0)];
    const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.4));
    int found = 1;
    for (auto _ : state) {
        SymParametricCurve curve(c.x(t), c.y(t), t);
        SymScalar equation;
        found &= SymParametricCurves::Implicitize(curve, equation) ? 1 : 0;
        benchmark::DoNotOptimize(equation);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_Implicitize)
    ->ArgName("curve")
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond);

}  // namespace
