// Typed simplifications that once ran for many seconds: each finishes well
// under a second or is declined at once as too large.
#include <benchmark/benchmark.h>

#include "symbolic/parser/AlgebraParser.h"

namespace {

void TypedSimplify(benchmark::State& state, const char16_t* text)
{
    AlgebraParser parser;
    int code = 0;
    for (auto _ : state) {
        SymExpression value = parser.Parse(text, true);
        benchmark::DoNotOptimize(value);
        code = parser.GetLastErrorCode();
    }
    // 0: simplified; AlgebraParser::ErrorResultTooLarge: declined.
    state.counters["error_code"] = code;
}

void BM_SimplifyPowerDifference(benchmark::State& state)
{
    TypedSimplify(state, u"simplify((x+y)^1000-(x+y)^999)");
}
BENCHMARK(BM_SimplifyPowerDifference)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SimplifyHighPowerMinusOne(benchmark::State& state)
{
    TypedSimplify(state, u"simplify((y+2)^5776-1)");
}
BENCHMARK(BM_SimplifyHighPowerMinusOne)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
