// Style getters run for every item on every redraw: the ten an item image
// asks for, over 10,000 records of mixed kinds, a third of them with
// properties of their own. Goal: under 50 ns per getter and no allocation;
// the counters report both (allocations counted through operator new).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include <wx/init.h>

#include "AllocationCounter.h"
#include "document/vxDisplayDefaults.h"
#include "document/vxDisplayProperties.h"

namespace {

constexpr int kRecords = 10000;
constexpr int kGettersPerRecord = 10;

struct StyledItem {
    vxDisplayProperties style;
    int kind;
};

std::vector<StyledItem> MixedItems()
{
    // Points, lines, polygons, constraints, measures, labels, curves, annotations, conics, circles.
    const int kinds[] = {0, 1, 2, 3, 4, 8, 18, 25, 26, 29};
    std::mt19937 rng(7);
    std::vector<StyledItem> items(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        items[i].kind = kinds[i % 10];
        if (rng() % 3 == 0) {
            items[i].style.SetLineColour(wxColour(rng() % 256, rng() % 256, rng() % 256));
            items[i].style.SetLineWidth(static_cast<int>(rng() % 5));
            items[i].style.SetTransparency(static_cast<int>(rng() % 101));
        }
        if (rng() % 5 == 0)
            items[i].style.SetVisible(false);
    }
    return items;
}

void BM_ItemImageGetters(benchmark::State& state)
{
    wxInitializer toolkit;
    ResetKindDefaults();
    const std::vector<StyledItem> items = MixedItems();
    long allocations = 0;
    for (auto _ : state) {
        const long before = AllocationCount();
        for (const StyledItem& item : items) {
            const vxDisplayProperties& s = item.style;
            const int k = item.kind;
            benchmark::DoNotOptimize(s.GetVisible(k));
            benchmark::DoNotOptimize(s.GetLineColour(k));
            benchmark::DoNotOptimize(s.GetLineWidth(k));
            benchmark::DoNotOptimize(s.GetLineStyle(k));
            benchmark::DoNotOptimize(s.GetFillColour(k));
            benchmark::DoNotOptimize(s.GetFillStyle(k));
            benchmark::DoNotOptimize(s.GetTransparency(k));
            benchmark::DoNotOptimize(s.GetPointColour(k));
            benchmark::DoNotOptimize(s.GetPointSize(k));
            benchmark::DoNotOptimize(s.GetTextColour(k));
        }
        allocations += AllocationCount() - before;
    }
    const double getters = static_cast<double>(state.iterations()) * kRecords * kGettersPerRecord;
    // Seconds per getter (printed with an SI prefix: "20n" is 20 ns).
    state.counters["per_getter"] =
        benchmark::Counter(getters, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = static_cast<double>(allocations);
    FreeKindDefaults();
}
BENCHMARK(BM_ItemImageGetters)->Unit(benchmark::kMillisecond);

}  // namespace
