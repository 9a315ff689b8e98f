// Throughput of the extended-real arithmetic that every numeric computation runs on.
#include "numeric/SCReal.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A mixed multiply-add-divide chain over finite values with a few infinities
// and a near-zero divisor, so the kind branches are exercised too.
void BM_SCRealArithmetic(benchmark::State& state)
{
    std::vector<SCReal> values;
    for (int i = 0; i < 1024; ++i)
        values.push_back(SCReal(0.5 + i * 0.001));
    values[1000] = SCReal::ConstructFromKind(SCReal::PlusInfinity);
    values[990] = SCReal(1e-13);
    for (auto _ : state) {
        SCReal sum = 0.0;
        for (std::size_t i = 1; i < values.size(); ++i)
            sum = SCRealAdd(SCRealMultiply(sum, SCReal(0.999)), SCRealDivide(values[i], values[i - 1]));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size() - 1) * 3);
}
BENCHMARK(BM_SCRealArithmetic);

}  // namespace
