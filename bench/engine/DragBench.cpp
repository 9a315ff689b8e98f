// Workload e: a zig-zag strip of N triangles (P0 fixed) held by distances,
// or by distances and angles (the mixed strip), dragged with re-plan and
// evaluation on every mouse move, and planned from scratch.
//
// DragStripFirst, DragMixedStripFirst, PlanStrip and PlanMixedStrip drive the
// strip through the engine facade, as a document does: built with AddPoint,
// AddSegment, AddDistance and AddAngle; a drag step is DragSelection of the
// marked P1 by the mouse move's vector, then ResolveConstraints; planning is
// ResolveConstraints(false). The facade's objects carry their exact parts,
// so every resolution also runs the exact pass (the SymbolicPass rows time
// that pass on the planner alone). The Planner* rows are the same workloads
// on the planner alone with numeric objects.
//
// The strip keeps one freedom, its turn about P0. The planner places it by
// keeping P1's direction from P0 and building every later point from the two
// before it, so a drag of the last point (a determined point) plans that
// point from its neighbours and leaves the strip where it was: the
// "turned_per_move" counter shows 0. A drag of P1 turns the whole strip.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "StripWorkload.h"
#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/Edges.h"
#include "engine/facade/FigureEngine.h"
#include "engine/graph/Vertices.h"

namespace {

struct Strip {
    constraint_engine g;
    std::vector<gpoint*> p;
    std::vector<gsegment*> sides;
};

// Distances |P_i P_i+1|; per triangle i the distance |P_i P_i+2|, or in the
// mixed strip for odd i the angle at P_i+1 between the sides to P_i and
// P_i+2 (sides as segments, so each angle joins two lines through P_i+1).
void BuildStrip(Strip& s, int n, bool mixed)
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
    for (int i = 0; i + 1 < n; ++i) {
        dist(i, i + 1);
        if (mixed) {
            auto* side = new gsegment(s.p[i], s.p[i + 1]);
            s.g.AddObject(side);
            s.sides.push_back(side);
        }
    }
    for (int i = 0; i + 2 < n; ++i) {
        if (!mixed || i % 2 == 0) {
            dist(i, i + 2);
        } else {
            auto* a = new gangle(s.sides[i], s.sides[i + 1], SCReal(0.0));
            a->SetValue(a->MeasureAngle());
            s.g.AddObject(a);
        }
    }
}

double Turn(const s_point& o, const s_point& from, const s_point& to)
{
    const double a = std::atan2(from.y.value - o.y.value, from.x.value - o.x.value);
    const double b = std::atan2(to.y.value - o.y.value, to.x.value - o.x.value);
    return std::remainder(b - a, 2.0 * 3.141592653589793);
}

// Each step puts the dragged point at its position turned by 0.002 rad
// about P0 through move(target, current), which answers whether the step
// was planned; "turned_per_move" is how far the last point turned on
// average, and every constraint must hold afterwards.
template <class Move>
void TurnSteps(benchmark::State& state, const constraint_engine& g, const gobject* p0, const gobject* dragged,
               const gobject* last, Move move)
{
    const double a = 0.002, c = std::cos(a), sn = std::sin(a);
    std::int64_t moves = 0;
    double turned = 0.0;
    for (auto _ : state) {
        const s_point o = p0->as_point(), q = dragged->as_point(), before = last->as_point();
        const double x = q.x.value - o.x.value, y = q.y.value - o.y.value;
        if (!move(s_vector(o.x.value + c * x - sn * y, o.y.value + sn * x + c * y), q)) {
            state.SkipWithError("drag step not planned");
            break;
        }
        turned += Turn(o, before, last->as_point());
        ++moves;
    }
    for (const SCGObject& e : g.objects.Items())
        if (e->IsEdge() && !e->IsSatisfied(SCReal(1e-9))) {
            state.SkipWithError("a constraint is not met after the drag");
            break;
        }
    if (moves > 0)
        state.counters["turned_per_move"] = turned / static_cast<double>(moves);
}

void Drag(benchmark::State& state, bool mixed, bool dragFirst)
{
    Strip s;
    BuildStrip(s, static_cast<int>(state.range(0)), mixed);
    if (s.g.Update() != 0) {
        state.SkipWithError("strip not planned");
        return;
    }
    gpoint* dragged = dragFirst ? s.p[1] : s.p.back();
    TurnSteps(state, s.g, s.p[0], dragged, s.p.back(),
              [&](const s_vector& to, const s_point&) { return MouseMove(s.g, dragged, to); });
}

void DragStripLast(benchmark::State& state) { Drag(state, false, false); }
void PlannerDragStripFirst(benchmark::State& state) { Drag(state, false, true); }
void DragMixedStripLast(benchmark::State& state) { Drag(state, true, false); }
void PlannerDragMixedStripFirst(benchmark::State& state) { Drag(state, true, true); }
BENCHMARK(DragStripLast)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlannerDragStripFirst)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(DragMixedStripLast)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlannerDragMixedStripFirst)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void Plan(benchmark::State& state, bool mixed)
{
    Strip s;
    BuildStrip(s, static_cast<int>(state.range(0)), mixed);
    for (auto _ : state) {
        s.g.graph_changed = 1;
        if (s.g.Update() != 0) {
            state.SkipWithError("strip not planned");
            break;
        }
    }
}
void PlannerPlanStrip(benchmark::State& state) { Plan(state, false); }
void PlannerPlanMixedStrip(benchmark::State& state) { Plan(state, true); }
BENCHMARK(PlannerPlanStrip)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlannerPlanMixedStrip)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// ---- the same strip through the facade ----------------------------------------------

struct FacadeStrip {
    FigureEngine f;
    std::vector<SCGObject> p, sides;
};

SymScalar Number(double x) { return SymScalar::ConstructReal(SCReal(x)); }

// As BuildStrip, every object and constraint added through the facade;
// with sides, the plain strip's sides are segments too (as the document's
// strip has them).
bool BuildFacadeStrip(FacadeStrip& s, int n, bool mixed, bool sides = false)
{
    Lcg lcg(7);
    for (int i = 0; i < n; ++i) {
        const double jx = 0.2 * (lcg.Unif() - 0.5);
        const double jy = 0.2 * (lcg.Unif() - 0.5);
        s.p.push_back(s.f.AddPoint(0.5 * i + jx, 0.9 * (i % 2) + jy));
    }
    s.p[0]->SetHold(HoldFlag::fixed, true);
    s.p[0]->SetHold(HoldFlag::held, false);
    bool all = true;
    auto dist = [&](int a, int b) {
        const double d = PointDistance(s.p[a]->as_point(), s.p[b]->as_point()).value;
        all = s.f.AddDistance(s.p[a], s.p[b], Number(d)).Get() != nullptr && all;
    };
    for (int i = 0; i + 1 < n; ++i) {
        dist(i, i + 1);
        if (mixed || sides)
            s.sides.push_back(s.f.AddSegment(s.p[i], s.p[i + 1]));
    }
    for (int i = 0; i + 2 < n; ++i) {
        if (!mixed || i % 2 == 0) {
            dist(i, i + 2);
        } else {
            gangle probe(s.sides[i].Get(), s.sides[i + 1].Get(), SCReal(0.0));
            all = s.f.AddAngle(s.sides[i], s.sides[i + 1], Number(probe.MeasureAngle().value)).Get() != nullptr && all;
        }
    }
    return all;
}

// Each step moves P1 by the mouse move's vector, dragged and resolved as
// the document drags.
void FacadeDrag(benchmark::State& state, bool mixed, bool exact = true, bool sides = false)
{
    FacadeStrip s;
    if (!BuildFacadeStrip(s, static_cast<int>(state.range(0)), mixed, sides) || s.f.ResolveConstraints() != 0) {
        state.SkipWithError("strip not planned");
        return;
    }
    if (!exact)
        static_cast<SymbolicContext*>(s.f.GetSymbolicContext())->SuspendExactPass(true);
    s.f.MarkObject(s.p[1]);
    TurnSteps(state, s.f, s.p[0].Get(), s.p[1].Get(), s.p.back().Get(), [&](const s_vector& to, const s_point& q) {
        return s.f.DragSelection(SCRealSubtract(to.x, q.x), SCRealSubtract(to.y, q.y)) && s.f.ResolveConstraints() == 0;
    });
}

// The facade's graph dragged by the planner alone (the mouse move of the
// Planner* rows): the planner with the exact pass and without the facade,
// so that the facade's own share of a step is the difference.
void ExactPlannerDrag(benchmark::State& state, bool mixed)
{
    FacadeStrip s;
    if (!BuildFacadeStrip(s, static_cast<int>(state.range(0)), mixed) || s.f.ResolveConstraints() != 0) {
        state.SkipWithError("strip not planned");
        return;
    }
    auto* dragged = static_cast<gpoint*>(s.p[1].Get());
    TurnSteps(state, s.f, s.p[0].Get(), dragged, s.p.back().Get(),
              [&](const s_vector& to, const s_point&) { return MouseMove(s.f, dragged, to); });
}
void ExactPlannerDragStripFirst(benchmark::State& state) { ExactPlannerDrag(state, false); }
void ExactPlannerDragMixedStripFirst(benchmark::State& state) { ExactPlannerDrag(state, true); }
BENCHMARK(ExactPlannerDragStripFirst)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExactPlannerDragMixedStripFirst)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// The facade's drag with the exact pass suspended throughout: its numeric
// step, to hold beside the Planner* rows.
void NumericDragStripFirst(benchmark::State& state) { FacadeDrag(state, false, false); }
void NumericDragMixedStripFirst(benchmark::State& state) { FacadeDrag(state, true, false); }
BENCHMARK(NumericDragStripFirst)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(NumericDragMixedStripFirst)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void DragStripFirst(benchmark::State& state) { FacadeDrag(state, false); }
void DragMixedStripFirst(benchmark::State& state) { FacadeDrag(state, true); }
BENCHMARK(DragStripFirst)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// The document's strip has its sides as segments: each step places their
// lines too, exactly. This row is the facade's share of that same figure.
void DragStripWithSidesFirst(benchmark::State& state) { FacadeDrag(state, false, true, true); }
BENCHMARK(DragStripWithSidesFirst)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(DragMixedStripFirst)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void FacadePlan(benchmark::State& state, bool mixed)
{
    FacadeStrip s;
    if (!BuildFacadeStrip(s, static_cast<int>(state.range(0)), mixed)) {
        state.SkipWithError("strip not built");
        return;
    }
    for (auto _ : state) {
        if (s.f.ResolveConstraints(false) != 0) {
            state.SkipWithError("strip not planned");
            break;
        }
    }
}
void PlanStrip(benchmark::State& state) { FacadePlan(state, false); }
void PlanMixedStrip(benchmark::State& state) { FacadePlan(state, true); }
BENCHMARK(PlanStrip)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlanMixedStrip)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
