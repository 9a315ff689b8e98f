// A circle approximated by 360 points: making its points at their exact
// places, its exact length and area, and the upkeep of its points when the
// count grows from 5 to 360 (one lookup of the last point, then each new
// point joined to the one made before it: linear in the points made).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/Edges.h"
#include "engine/symconstruct/SymbolicEngineSetup.h"
#include "engine/symobjects/FigureObjectMaker.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "symbolic/algebra/NameSpace.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// Adds to the engine as the facade does; nothing listens.
class BenchMaker : public FigureObjectMaker {
public:
    BenchMaker(constraint_engine& engine, SolvingContext* context) : engine_(engine), context_(context) {}
    SymGPoint* AddPointAt(const SymVector& position) override
    {
        SCGObject p(new SymGPoint(context_, position));
        return engine_.AddObject(p.Get()) ? static_cast<SymGPoint*>(p.Get()) : nullptr;
    }
    SymGSegment* AddSegment(SymGPoint* a, SymGPoint* b) override
    {
        SCGObject s(new SymGSegment(context_, a, b));
        return engine_.AddObject(s.Get()) ? static_cast<SymGSegment*>(s.Get()) : nullptr;
    }
    bool AddEdge(gobject* e) override { return engine_.AddObject(e); }
    void RemoveObject(gobject* o) override { engine_.RemoveObject(o); }
    void ObjectCreated(gobject*, gobject*) override {}
    bool HasCreationHandler() const override { return false; }

private:
    constraint_engine& engine_;
    SolvingContext* context_;
};

// A unit circle and a closed approximation of it with the given count,
// point 0 placed; the step 2 pi / count.
struct Figure {
    explicit Figure(const SymScalar& count) : names(16), setup(SetUpSymbolicEngine(engine, &names))
    {
        SolvingContext* k = &setup->Context();
        auto* centre = new SymGPoint(k, SymPoint(Int(0), Int(0)));
        auto* rim = new SymGPoint(k, SymPoint(Int(1), Int(0)));
        engine.AddObject(centre);
        engine.AddObject(rim);
        auto* circle = new SymGCircle(k, centre, rim);
        engine.AddObject(circle);
        a = new SymGCurveApproximation(k, circle, count, true, false);
        engine.AddObject(a);
        a->SetStartAndStep(Int(0), SymDivide(SymMultiply(Int(2), SymPi()), count));
        engine.AddObject(new gcurve_approximation_point(rim, a, 0));
        a->SetCreatedRange(0, 0);
        maker = std::make_unique<BenchMaker>(engine, k);
    }
    NameSpaceArray names;
    constraint_engine engine;
    std::unique_ptr<SymbolicEngineSetup> setup;
    SymGCurveApproximation* a;
    std::unique_ptr<BenchMaker> maker;
};

void BM_Approximation360PointsMadeExactly(benchmark::State& state)
{
    std::unique_ptr<Figure> f;
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        f = std::make_unique<Figure>(Int(360));
        state.ResumeTiming();
        f->a->AddPoints(*f->maker, 359);
        f->a->AddClosingSegment(*f->maker);
        benchmark::DoNotOptimize(f->a->GetLastIndex());
    }
}
BENCHMARK(BM_Approximation360PointsMadeExactly)->Unit(benchmark::kMillisecond);

// The count a variable of value 360, all points shown: the chain from 0 to
// 358, the chord to 359, and the closing piece back to 0.
void BM_Approximation360ExactLengthAndArea(benchmark::State& state)
{
    Figure f(SymScalar::ConstructVariableText(u"n", SCReal(360.0)));
    f.a->AddPoints(*f.maker, 359);
    const SymPoint p0 = f.a->SymCurvePointAt(Int(0)), pk = f.a->SymCurvePointAt(Int(358)),
                   pl = f.a->SymCurvePointAt(Int(359));
    double length = 0, area = 0;
    for (auto _ : state) {
        length = SymAdd(SymAdd(f.a->GetSymLengthBetween(0, 358), f.a->GetSymLengthBetween(358, 359)),
                        f.a->GetSymLengthBetween(359, 0))
                     .GetValue()
                     .value;
        area = SymAdd(SymAdd(f.a->GetSymAreaBetween(p0, pk, 0, 358), f.a->GetSymAreaBetween(pk, pl, 358, 359)),
                      f.a->GetSymAreaBetween(pl, p0, 359, 0))
                   .GetValue()
                   .value;
        benchmark::DoNotOptimize(length + area);
    }
    state.counters["length"] = length;
    state.counters["area"] = area;
}
BENCHMARK(BM_Approximation360ExactLengthAndArea)->Unit(benchmark::kMillisecond);

void BM_ApproximationCountUpkeep5To360(benchmark::State& state)
{
    std::unique_ptr<Figure> f;
    for (auto _ : state) {
        state.PauseTiming();
        f.reset();
        SymScalar n = SymScalar::ConstructVariableText(u"n", SCReal(5.0));
        f = std::make_unique<Figure>(n);
        f->a->AddPoints(*f->maker, 4);
        n.SetCachedValue(SCReal(360.0));
        state.ResumeTiming();
        UpdateCountedApproximation(*f->maker, *f->a, n);
        benchmark::DoNotOptimize(f->a->GetLastIndex());
    }
}
BENCHMARK(BM_ApproximationCountUpkeep5To360)->Unit(benchmark::kMillisecond);

}  // namespace
