// Re-evaluation of an expression at new variable values, the hot loop of
// drawing and dragging: a 200-node expression with shared sub-trees is
// evaluated at 10^5 successive values of its variable per iteration, and the
// same expression written as a plain C++ function gives the floor; the
// compiled evaluation sits between them. Both
// report nanoseconds per node ("ns_per_node").
#include <benchmark/benchmark.h>

#include <cmath>

#include "symbolic/nodes/CompiledEvaluation.h"
#include "symbolic/nodes/SymScalar.h"

namespace {

constexpr int kSteps = 40;          // five operator nodes per step: 200 nodes
constexpr int kNodes = 5 * kSteps;
constexpr int kValuesPerIteration = 100000;
constexpr double kValueStep = 1e-5;

// a := x; per step: u = a*0.5; v = sin(u + 0.25); a = v*a + u.
// u is shared by two parents and a by three.
SymScalar BuildExpression(const SymScalar& x)
{
    const SymScalar half = SymScalar::ConstructReal(SCReal(0.5));
    const SymScalar quarter = SymScalar::ConstructReal(SCReal(0.25));
    SymScalar a = x;
    for (int k = 0; k < kSteps; ++k) {
        const SymScalar u = SymMultiply(a, half);
        const SymScalar v = SymSin(SymAdd(u, quarter), false);
        a = SymAdd(SymMultiply(v, a), u);
    }
    return a;
}

double HandWritten(double x)
{
    double a = x;
    for (int k = 0; k < kSteps; ++k) {
        const double u = a * 0.5;
        const double v = std::sin(u + 0.25);
        a = v * a + u;
    }
    return a;
}

void ReportPerNode(benchmark::State& state)
{
    state.counters["ns_per_node"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kValuesPerIteration * kNodes,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void EvaluateExpressionTree(benchmark::State& state)
{
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    const SymScalar e = BuildExpression(x);
    for (auto _ : state) {
        double t = 0.0;
        for (int i = 0; i < kValuesPerIteration; ++i, t += kValueStep)
            benchmark::DoNotOptimize(e.EvaluateAt(x, SCReal(t)));
    }
    ReportPerNode(state);
}
BENCHMARK(EvaluateExpressionTree)->Unit(benchmark::kMillisecond);

// The same expression flattened once into a list of operations.
void EvaluateCompiled(benchmark::State& state)
{
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    const SymScalar e = BuildExpression(x);
    CompiledEvaluation compiled(e, std::span<const SymScalar>(&x, 1));
    for (auto _ : state) {
        double t = 0.0;
        for (int i = 0; i < kValuesPerIteration; ++i, t += kValueStep) {
            const SCReal value(t);
            benchmark::DoNotOptimize(compiled.Evaluate(&value));
        }
    }
    ReportPerNode(state);
}
BENCHMARK(EvaluateCompiled)->Unit(benchmark::kMillisecond);

void EvaluateHandWrittenFloor(benchmark::State& state)
{
    for (auto _ : state) {
        double t = 0.0;
        for (int i = 0; i < kValuesPerIteration; ++i, t += kValueStep) {
            benchmark::DoNotOptimize(t);
            benchmark::DoNotOptimize(HandWritten(t));
        }
    }
    ReportPerNode(state);
}
BENCHMARK(EvaluateHandWrittenFloor)->Unit(benchmark::kMillisecond);

}  // namespace
