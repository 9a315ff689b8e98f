// A stuck figure that needs edge replacement: a chain of N collinear points
// with distances between neighbours, the last one also tied to a fixed
// point off the line, so each point is placed from a derived distance to
// the first one. Planned from scratch and evaluated per iteration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/EdgeReplacementRules.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"

namespace {

void BuildChain(constraint_engine& g, int n)
{
    g.edge_replacer = std::make_unique<SymbolicEdgeReplacer>();
    auto* l = new gline(s_line(s_vector(0.0, 1.0), SCReal(0.0)));
    g.AddObject(l);
    std::vector<gpoint*> p;
    double x = 0.0;
    for (int i = 0; i < n; ++i) {
        auto* q = new gpoint(s_vector(x + 0.1 * (i % 3), 0.0));
        g.AddObject(q);
        g.AddObject(new gincidence(q, l));
        if (i == 0) {
            q->SetHold(HoldFlag::fixed, true);
            q->SetHold(HoldFlag::held, false);
        } else {
            g.AddObject(new SymDistance(p.back(), q, SymScalar::ConstructInt(2), SCReal(2.0), false));
        }
        p.push_back(q);
        x += 2.0;
    }
    auto* d = new gpoint(s_vector(1.0, 5.0));
    d->SetHold(HoldFlag::fixed, true);
    d->SetHold(HoldFlag::held, false);
    g.AddObject(d);
    const double last = 2.0 * (n - 1) - 1.0;
    g.AddObject(new SymDistance(p.back(), d, SymScalar::ConstructReal(SCReal(std::sqrt(last * last + 25.0))),
                                SCReal(std::sqrt(last * last + 25.0)), false));
}

void BM_StuckCollinearChain(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    constraint_engine g;
    BuildChain(g, n);
    int result = 0;
    for (auto _ : state) {
        g.graph_changed = 1;
        result = g.Update();
        benchmark::DoNotOptimize(result);
    }
    state.counters["unplanned"] = result;
}
BENCHMARK(BM_StuckCollinearChain)->Arg(4)->Arg(8)->Arg(16);

}  // namespace
