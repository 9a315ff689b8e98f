// Dragging a curve with the mouse: each move solves for the dragged
// variable, following the drag path in halves when the direct root jumps
// branch. y = a x^2 + b grabbed at x = 1.5 and dragged up and down through
// moving points (b is moved), and the polar graph r = a + cos t grabbed at
// t = 1 and dragged outwards and back (a is moved). The goal is at most
// 1 ms per mouse move.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/symobjects/SymGDraggableCurves.h"
#include "engine/symobjects/SymGFunction.h"

namespace {

// One mouse move along a back-and-forth path of 200 steps.
double PathOffset(int step) { return 0.01 * static_cast<double>(step % 400 < 200 ? step % 200 : 200 - step % 200); }

void BM_DragFunctionGraph(benchmark::State& state)
{
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    const SymScalar a = SymScalar::ConstructVariableText(u"a", SCReal(0.5));
    const SymScalar b = SymScalar::ConstructVariableText(u"b", SCReal(1.0));
    SCGObject object(new SymGFunction(nullptr, SymAdd(SymMultiply(a, SymMultiply(x, x)), b), x, SCReal(-5.0),
                                      SCReal(5.0)));
    auto* g = static_cast<SymGFunction*>(object.Get());
    const int i = g->FindFreeVariable(b);
    const double grab = 1.5;
    double y0 = g->PointAt(SCReal(grab)).y.value;
    int step = 0, failed = 0;
    for (auto _ : state) {
        const double y1 = 2.125 + PathOffset(++step);
        int status = 0;
        const SCReal v = g->Drag(i, g->GetFreeVariableValue(i), SCReal(grab), SCReal(y0), SCReal(grab), SCReal(y1),
                                 status);
        failed += status == SymDraggableCurve::kFound ? 0 : 1;
        g->SetFreeVariableValue(i, v);
        y0 = y1;
    }
    state.counters["failed"] = failed;
}
BENCHMARK(BM_DragFunctionGraph)->Unit(benchmark::kMicrosecond);

void BM_DragPolarGraph(benchmark::State& state)
{
    const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(0.0));
    const SymScalar a = SymScalar::ConstructVariableText(u"a", SCReal(1.0));
    SCGObject object(new SymGPolarFunction(nullptr, SymAdd(a, SymCos(t, false)), t, SCReal(0.0),
                                           SCReal(2.0 * M_PI), false));
    auto* p = static_cast<SymGPolarFunction*>(object.Get());
    const double grab = 1.0;
    s_point from = p->PointAt(SCReal(grab));
    int step = 0, failed = 0;
    for (auto _ : state) {
        const double r = 1.0 + std::cos(grab) + PathOffset(++step);
        const s_point to(SCReal(r * std::cos(grab)), SCReal(r * std::sin(grab)));
        int status = 0;
        const SCReal v = p->Drag(0, p->GetFreeVariableValue(0), from.x, from.y, to.x, to.y, status);
        failed += status == SymDraggableCurve::kFound ? 0 : 1;
        p->SetFreeVariableValue(0, v);
        from = to;
    }
    state.counters["failed"] = failed;
}
BENCHMARK(BM_DragPolarGraph)->Unit(benchmark::kMicrosecond);

}  // namespace
