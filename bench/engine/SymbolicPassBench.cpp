// Workload e's mixed strip (distances and angles) built from the symbolic
// figure objects on an engine set up for its exact pass: planning from
// scratch and one mouse move, each update with its exact pass. Compare
// with DragMixedStripLast and PlanMixedStrip of the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StripWorkload.h"
#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/SymbolicEngineSetup.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "symbolic/algebra/NameSpace.h"

namespace {

// Builds a jittered zigzag of points whose distances and angles are symbolic constraints, then
// times the engine's Update or a mouse move on it. Each benchmark makes a fresh SymbolicStrip,
// fills it with BuildStrip and ends with SolvedShare, which reads the flags the last update left
// on the objects. The drag plans once outside the timed loop, while the planning run marks the
// graph as changed before each Update.
struct SymbolicStrip {
    SymbolicStrip() : names(16) { setup = SetUpSymbolicEngine(g, &names); }
    NameSpaceArray names;
    constraint_engine g;
    std::unique_ptr<SymbolicEngineSetup> setup;
    std::vector<SymGPoint*> p;
    std::vector<SymGSegment*> sides;
};

SymScalar Variable(const std::string& name, double value)
{
    return SymScalar::ConstructVariableText(std::u16string(name.begin(), name.end()), SCReal(value));
}

// As the numeric strip: distances |P_i P_i+1|, per triangle the distance
// |P_i P_i+2| for even i and the angle at P_i+1 for odd i, each value a
// user's variable.
void BuildStrip(SymbolicStrip& s, int n)
{
    // The seed is constant, so a given n gives the same jitter in both benchmarks. The points sit
    // nominally at (0.5 i, 0 or 0.9), so i = 3 starts from (1.5, 0.9).
    Lcg lcg(7);
    SolvingContext* context = &s.setup->Context();
    for (int i = 0; i < n; ++i) {
        const double jx = 0.2 * (lcg.Unif() - 0.5);
        const double jy = 0.2 * (lcg.Unif() - 0.5);
        const SymPoint at(SymScalar::ConstructReal(SCReal(0.5 * i + jx)),
                          SymScalar::ConstructReal(SCReal(0.9 * (i % 2) + jy)));
        auto* q = new SymGPoint(context, at);
        s.g.AddObject(q);
        s.p.push_back(q);
    }
    s.p[0]->SetHold(HoldFlag::fixed, true);
    s.p[0]->SetHold(HoldFlag::held, false);
    // Distances and angles share this counter, so no number is used twice: with n = 30 the
    // neighbour distances are d0 to d28, then come d29 and a30.
    int names = 0;
    auto dist = [&](int a, int b) {
        // The value is measured from the points as placed, so each constraint already holds before
        // the first solve.
        const double d = PointDistance(s.p[a]->as_point(), s.p[b]->as_point()).value;
        s.g.AddObject(new SymDistance(s.p[a], s.p[b], Variable("d" + std::to_string(names++), d), SCReal(d), true));
    };
    for (int i = 0; i + 1 < n; ++i) {
        dist(i, i + 1);
        auto* side = new SymGSegment(context, s.p[i], s.p[i + 1]);
        s.g.AddObject(side);
        s.sides.push_back(side);
    }
    // This needs the finished loop above, since sides[i + 1] reaches the last side, n - 2.
    for (int i = 0; i + 2 < n; ++i) {
        if (i % 2 == 0) {
            dist(i, i + 2);
        } else {
            // The probe only measures the current angle and is never added to the engine.
            gangle probe(s.sides[i], s.sides[i + 1], SCReal(0.0));
            const double a = probe.MeasureAngle().value;
            s.g.AddObject(new SymAngle(s.sides[i], s.sides[i + 1],
                                       FlaggedSymScalar(Variable("a" + std::to_string(names++), a), 0)));
        }
    }
}

void SolvedShare(benchmark::State& state, const SymbolicStrip& s)
{
    int solved = 0, total = 0;
    for (const SCGObject& o : s.g.objects.Items())
        if (!o->IsEdge()) {
            ++total;
            solved += o->Has(PlanFlag::symbolic_done) ? 1 : 0;
        }
    state.counters["solved_share"] = total > 0 ? static_cast<double>(solved) / total : 0.0;
}

void SymbolicDragMixedStripLast(benchmark::State& state)
{
    SymbolicStrip s;
    BuildStrip(s, static_cast<int>(state.range(0)));
    if (s.g.Update() != 0) {
        state.SkipWithError("strip not planned");
        return;
    }
    gpoint* dragged = s.p.back();
    // For n = 30 there are 29 + 28 = 57 constraints on the 58 coordinates left beside the fixed
    // point 0, which leaves one freedom: turning about that point. The target is therefore the
    // dragged point turned by 0.002 rad, which keeps its distance from point 0.
    const double a = 0.002, c = std::cos(a), sn = std::sin(a);
    for (auto _ : state) {
        const s_point o = s.p[0]->as_point(), q = dragged->as_point();
        const double x = q.x.value - o.x.value, y = q.y.value - o.y.value;
        if (!MouseMove(s.g, dragged, s_vector(o.x.value + c * x - sn * y, o.y.value + sn * x + c * y))) {
            state.SkipWithError("drag step not planned");
            break;
        }
    }
    SolvedShare(state, s);
}

void SymbolicPlanMixedStrip(benchmark::State& state)
{
    SymbolicStrip s;
    BuildStrip(s, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Set before each Update, since the strip itself does not change between passes.
        s.g.graph_changed = 1;
        if (s.g.Update() != 0) {
            state.SkipWithError("strip not planned");
            break;
        }
    }
    SolvedShare(state, s);
}

BENCHMARK(SymbolicDragMixedStripLast)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(SymbolicPlanMixedStrip)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
