// Sampling function graphs for drawing: one Draw of a fixed function over a
// 2000-pixel view, into a target that only counts what it receives. The
// graph, its function and the target are built before timing; sampling
// itself keeps its windows in fixed arrays and allocates nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "numeric/Graph.h"
#include "numeric/GraphDrawTarget.h"
#include "numeric/SCFunction.h"
#include "numeric/s_region.h"

namespace {

class CountingTarget : public GraphDrawTarget {
public:
    void AddSegment(const s_point& from, const s_point& to, SCReal, SCReal) override
    {
        ++segments;
        benchmark::DoNotOptimize(from.x.value + to.y.value);
    }
    SCReal GetResolution() const override { return SCReal(0.01); }
    s_region GetViewRegion() const override
    {
        return s_region::ConstructFromBounds(SCReal(-10.0), SCReal(-10.0), SCReal(10.0), SCReal(10.0));
    }

    long segments = 0;
};

// sin(20x) + 0.2 x^2: smooth, bending everywhere.
class Wave : public SCFunction {
public:
    SCReal Evaluate(SCReal x) override
    {
        ++evaluations;
        return SCRealSin(SCReal(20.0) * x) + SCReal(0.2) * x * x;
    }
    std::unique_ptr<SCFunction> Clone() const override { return std::make_unique<Wave>(); }

    long evaluations = 0;
};

// tan(x): six poles in [-10, 10], each located by bisection.
class Tangent : public SCFunction {
public:
    SCReal Evaluate(SCReal x) override
    {
        ++evaluations;
        return SCRealTan(x);
    }
    std::unique_ptr<SCFunction> Clone() const override { return std::make_unique<Tangent>(); }

    long evaluations = 0;
};

template <class F>
void DrawGraph(benchmark::State& state)
{
    auto owned = std::make_unique<F>();
    F* function = owned.get();
    SimpleGraph graph(std::move(owned));
    graph.SetDomain({SCReal(-10.0), SCReal(10.0)});
    CountingTarget target;
    for (auto _ : state)
        graph.Draw(target);
    const double draws = static_cast<double>(state.iterations());
    state.counters["evaluations"] = static_cast<double>(function->evaluations) / draws;
    state.counters["segments"] = static_cast<double>(target.segments) / draws;
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(function->evaluations), benchmark::Counter::kIsRate);
}

void BM_GraphDrawSmooth(benchmark::State& state)
{
    DrawGraph<Wave>(state);
}
BENCHMARK(BM_GraphDrawSmooth);

void BM_GraphDrawPoles(benchmark::State& state)
{
    DrawGraph<Tangent>(state);
}
BENCHMARK(BM_GraphDrawPoles);

}  // namespace
