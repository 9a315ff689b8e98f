// Start, supersede and stop background evaluations of a mid-size expression
// on the GUI thread: each call should stay far below 0.2 ms whatever the
// workers are doing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <wx/init.h>

#include "document/vxBackgroundEvaluate.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

vxValue MidSizeValue()
{
    AlgebraParser parser(true);
    return vxValue::ConstructExpression(
        parser.Parse(u"(x + 1)^5 - (x - 1)^5 + sin(y)^2 + cos(y)^2 + (x^3 - 1)/(x - 1) + sqrt(x^2 + 2*x*y + y^2)", false),
        0);
}

double Microseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

// 100 owners each started, then superseded by a second start, then stopped;
// the counters give the slowest single Start and Stop.
void BM_StartSupersedeStop100(benchmark::State& state)
{
    wxInitializer toolkit;
    const vxValue value = MidSizeValue();
    std::vector<double> starts, stops;
    for (auto _ : state) {
        std::vector<std::unique_ptr<vxBackgroundEvaluate>> owners;
        for (int i = 0; i < 100; ++i)
            owners.push_back(std::make_unique<vxBackgroundEvaluate>());
        for (int round = 0; round < 2; ++round)
            for (auto& owner : owners) {
                const auto t0 = std::chrono::steady_clock::now();
                owner->Start(value, 75, 525, 256);
                starts.push_back(Microseconds(std::chrono::steady_clock::now() - t0));
            }
        for (auto& owner : owners) {
            const auto t0 = std::chrono::steady_clock::now();
            owner->Stop();
            stops.push_back(Microseconds(std::chrono::steady_clock::now() - t0));
        }
        state.PauseTiming();
        owners.clear();
        JoinStoppedEvaluations();
        state.ResumeTiming();
    }
    // Medians, the 99th percentile and the slowest call, in microseconds.
    for (auto* times : {&starts, &stops}) {
        std::sort(times->begin(), times->end());
        const char* name = times == &starts ? "start" : "stop";
        state.counters[std::string(name) + "_p50_us"] = (*times)[times->size() / 2];
        state.counters[std::string(name) + "_p99_us"] = (*times)[times->size() * 99 / 100];
        state.counters[std::string(name) + "_max_us"] = times->back();
    }
}
BENCHMARK(BM_StartSupersedeStop100)->Unit(benchmark::kMillisecond);

} // namespace
