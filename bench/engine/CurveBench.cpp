// Placing a point on a curve and taking the tangent there, as a drag does on
// every mouse move: the nearest point of a parametric curve (a global
// golden-section search over compiled evaluations) and the tangent line at a
// point, on a cardioid and an ellipse (a parametric one, and the conic object
// whose tangent is exact). Goal: 200 µs each.
#include <benchmark/benchmark.h>

#include <numbers>

#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymGParametricCurve.h"

namespace {

SymScalar Real(double x) { return SymScalar::ConstructReal(SCReal(x)); }
SymScalar Cos(const SymScalar& t) { return SymCos(t, false); }
SymScalar Sin(const SymScalar& t) { return SymSin(t, false); }

// 0: cardioid (1 + cos t)(cos t, sin t); 1: ellipse (2 cos t + 1, 3 sin t - 2).
SCGObject Curve(int which)
{
    const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
    const SymScalar r = SymAdd(SymScalar::ConstructInt(1), Cos(t));
    const SymScalar x = which == 0 ? SymMultiply(r, Cos(t)) : SymAdd(SymMultiply(Real(2), Cos(t)), Real(1));
    const SymScalar y = which == 0 ? SymMultiply(r, Sin(t)) : SymSubtract(SymMultiply(Real(3), Sin(t)), Real(2));
    return SCGObject(new SymGParametricCurve(nullptr, x, y, t, SCReal(0.0), SCReal(2 * std::numbers::pi)));
}

void BM_NearestPointOnParametricCurve(benchmark::State& state)
{
    const SCGObject curve = Curve(static_cast<int>(state.range(0)));
    auto& c = static_cast<SymGParametricCurve&>(*curve.Get());
    double x = 0.3;
    for (auto _ : state) {
        SCReal u(0.0);
        benchmark::DoNotOptimize(c.ProjectPoint(s_vector(x, 0.7), &u));
        x = x > 1.5 ? 0.3 : x + 0.01;
    }
}
BENCHMARK(BM_NearestPointOnParametricCurve)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TangentLineAtPointOfParametricCurve(benchmark::State& state)
{
    const SCGObject curve = Curve(static_cast<int>(state.range(0)));
    auto& c = static_cast<SymGParametricCurve&>(*curve.Get());
    const SymVector p = c.PointAt(Real(1.0));
    for (auto _ : state)
        benchmark::DoNotOptimize(c.TangentLineAtPoint(p));
}
BENCHMARK(BM_TangentLineAtPointOfParametricCurve)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TangentLineAtPointOfConic(benchmark::State& state)
{
    SymGBasicEllipse conic(nullptr);
    conic.SetSymEllipse(SymEllipse::ConstructGeometry(nullptr, SymPoint(Real(1), Real(-2)), SymPoint(Real(3), Real(-2)),
                                                      Real(9), SymEllipse::Ellipse));
    const SymVector p = conic.PointAt(Real(1.0));
    for (auto _ : state)
        benchmark::DoNotOptimize(conic.TangentLineAtPoint(p));
}
BENCHMARK(BM_TangentLineAtPointOfConic)->Unit(benchmark::kMicrosecond);

}  // namespace
