// A strip of triangles planned and solved exactly: a free point, a second
// at a distance, then each further point at distances from the two before
// it. One full planning with its symbolic pass per iteration, for strips
// of growing length: the time per point should stay flat, since relation
// lookups read only the relations of the pair they ask about.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/SymbolicEngineSetup.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "symbolic/algebra/NameSpace.h"

namespace {

void BM_TriangleStripSolvedExactly(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        NameSpaceArray names(16);
        constraint_engine engine;
        auto setup = SetUpSymbolicEngine(engine, &names);
        std::vector<SymGPoint*> points;
        for (int i = 0; i < n; ++i) {
            const s_vector at(i * 1.0, (i % 2) * 1.5);
            auto* p = new SymGPoint(&setup->Context(), SymPoint(SymScalar::ConstructReal(at.x),
                                                                 SymScalar::ConstructReal(at.y)));
            p->SetHold(HoldFlag::held, i == 0);
            p->SetShapeFlag(ShapeFlag::fixed_radius, true);
            engine.AddObject(p);
            points.push_back(p);
            for (int back = 1; back <= 2 && back <= i; ++back) {
                SymGPoint* q = points[static_cast<std::size_t>(i - back)];
                const SCReal d = PointDistance(p->as_point(), q->as_point());
                engine.AddObject(new SymDistance(q, p, SymScalar::ConstructReal(d), d, true));
                if (i == 1)
                    break;
            }
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine.Update());
        state.PauseTiming();
        int solved = 0;
        for (SymGPoint* p : points)
            solved += p->Has(PlanFlag::symbolic_done) ? 1 : 0;
        state.counters["solved"] = solved;
        engine.Clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_TriangleStripSolvedExactly)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
