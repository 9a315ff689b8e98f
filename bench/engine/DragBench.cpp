// Workload e: dragging the last point of a zig-zag strip of N triangles held
// by distances (P0 fixed), with re-plan and evaluation on every mouse move,
// and planning the strip from scratch.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/Edges.h"
#include "engine/graph/Vertices.h"

namespace {

// The shared LCG of the comparison workloads.
struct Lcg {
    std::uint64_t s;
    explicit Lcg(std::uint64_t seed) : s(seed) {}
    unsigned Out()
    {
        s = (1103515245u * s + 12345u) % 2147483648u;
        return static_cast<unsigned>(s >> 16);
    }
    double Unif() { return Out() / 32768.0; }
};

struct Strip {
    constraint_engine g;
    std::vector<gpoint*> p;
};

void BuildStrip(Strip& s, int n)
{
    Lcg lcg(7);
    for (int i = 0; i < n; ++i) {
        const double jx = 0.2 * (lcg.Unif() - 0.5);
        const double jy = 0.2 * (lcg.Unif() - 0.5);
        auto* q = new gpoint(s_vector(0.5 * i + jx, 0.9 * (i % 2) + jy));
        s.g.AddObject(q);
        s.p.push_back(q);
    }
    s.p[0]->SetHold(HoldFlag::fixed, true);
    s.p[0]->SetHold(HoldFlag::held, false);
    auto dist = [&](int a, int b) {
        const double d = PointDistance(s.p[a]->as_point(), s.p[b]->as_point()).value;
        s.g.AddObject(new gdistance(s.p[a], s.p[b], SCReal(d)));
    };
    for (int i = 0; i + 1 < n; ++i)
        dist(i, i + 1);
    for (int i = 0; i + 2 < n; ++i)
        dist(i, i + 2);
}

void DragStrip(benchmark::State& state)
{
    Strip s;
    BuildStrip(s, static_cast<int>(state.range(0)));
    if (s.g.Update() != 0)
        state.SkipWithError("strip not planned");
    gpoint* last = s.p.back();
    const double a = 0.002, c = std::cos(a), sn = std::sin(a);
    for (auto _ : state) {
        const s_point o = s.p[0]->as_point(), q = last->as_point();
        const double x = q.x.value - o.x.value, y = q.y.value - o.y.value;
        s.g.BeginTrial();
        last->SetPoint(s_vector(o.x.value + c * x - sn * y, o.y.value + sn * x + c * y));
        s.g.ReinsertAsHeld(last);
        s.g.Update();
        s.g.RevertTrial();
        s.g.graph_changed = 1;
        if (s.g.Update() != 0)
            state.SkipWithError("drag step not planned");
    }
}
BENCHMARK(DragStrip)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void PlanStrip(benchmark::State& state)
{
    Strip s;
    BuildStrip(s, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.g.graph_changed = 1;
        if (s.g.Update() != 0)
            state.SkipWithError("strip not planned");
    }
}
BENCHMARK(PlanStrip)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
