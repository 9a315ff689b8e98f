// The staged simplification passes on ten typical measurement results: each
// level of the full family on the previous level's output, and the total the
// background worker spends before it posts its last result.
#include <benchmark/benchmark.h>

#include <vector>

#include "MeasurementResults.h"
#include "symbolic/algebra/SubstituteAndSimplifyMorphers.h"
#include "symbolic/core/WideString.h"

namespace {

// What a result owner asks for with substitution and assumptions on.
constexpr unsigned kFlags = 0x101;

// The inputs of each level: level 0 gets the built results, level n the
// output of level n - 1.
std::vector<std::vector<SymScalar>> LevelInputs()
{
    std::vector<std::vector<SymScalar>> inputs(5);
    for (const measurements::Result& r : measurements::TypicalResults())
        inputs[0].push_back(r.expression);
    const FullSubstituteAndSimplifyMorpher full;
    for (int level = 1; level < 5; ++level) {
        for (const SymScalar& e : inputs[level - 1])
            inputs[level].push_back(full.SimplifyAtLevel(e, kFlags, level - 1));
    }
    return inputs;
}

int TotalNodes(const std::vector<SymScalar>& list)
{
    int n = 0;
    for (const SymScalar& e : list)
        n += e.NodeCount();
    return n;
}

void BM_StagedPassLevel(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    const std::vector<SymScalar> inputs = LevelInputs()[level];
    const FullSubstituteAndSimplifyMorpher full;
    std::vector<SymScalar> outputs;
    for (auto _ : state) {
        outputs.clear();
        for (const SymScalar& e : inputs)
            outputs.push_back(full.SimplifyAtLevel(e, kFlags, level));
        benchmark::DoNotOptimize(outputs.data());
    }
    state.counters["nodes_before"] = TotalNodes(inputs);
    state.counters["nodes_after"] = TotalNodes(outputs);
}
BENCHMARK(BM_StagedPassLevel)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Levels 0 to 4 in turn on each result: what the user waits for after an edit.
void BM_StagedPassesTotal(benchmark::State& state)
{
    std::vector<SymScalar> inputs;
    for (const measurements::Result& r : measurements::TypicalResults())
        inputs.push_back(r.expression);
    const FullSubstituteAndSimplifyMorpher full;
    int nodes = 0;
    for (auto _ : state) {
        nodes = 0;
        for (const SymScalar& e : inputs) {
            SymScalar s = e;
            for (int level = 0; level < 5; ++level)
                s = full.SimplifyAtLevel(s, kFlags, level);
            nodes += s.NodeCount();
        }
    }
    state.counters["nodes_before"] = TotalNodes(inputs);
    state.counters["nodes_after"] = nodes;
}
BENCHMARK(BM_StagedPassesTotal)->Unit(benchmark::kMillisecond);

// The partial family (levels 1 and 3) with the default limits k = 15.
void BM_PartialPassesTotal(benchmark::State& state)
{
    std::vector<SymScalar> inputs;
    for (const measurements::Result& r : measurements::TypicalResults())
        inputs.push_back(r.expression);
    const SimplificationRequest request{15, 45, 1, -1};
    for (auto _ : state) {
        for (const SymScalar& e : inputs)
            benchmark::DoNotOptimize(MorphSimplified(e, request));
    }
}
BENCHMARK(BM_PartialPassesTotal)->Unit(benchmark::kMillisecond);

// Each result on its own, labelled, with its size before and after levels
// 0 to 4 (the sizes beside SymPy's come from here: sympy_simplify_sizes.py).
void BM_StagedPassesPerResult(benchmark::State& state)
{
    const measurements::Result result = measurements::TypicalResults()[static_cast<std::size_t>(state.range(0))];
    const FullSubstituteAndSimplifyMorpher full;
    SymScalar s;
    for (auto _ : state) {
        s = result.expression;
        for (int level = 0; level < 5; ++level)
            s = full.SimplifyAtLevel(s, kFlags, level);
    }
    state.SetLabel(result.name + ": " + wide_string_detail::ToUtf8(s.ToLinearText()));
    state.counters["nodes_before"] = result.expression.NodeCount();
    state.counters["nodes_after"] = s.NodeCount();
}
BENCHMARK(BM_StagedPassesPerResult)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace
