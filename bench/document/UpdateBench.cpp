// Keeping a figure current: 200 points held by 200 distances, with 50
// symbolic distance measurements. One numeric update after a value change
// (goal 16 ms), starting the symbolic updates on the GUI thread (goal 5 ms),
// deleting a point with 20 dependants in one undoable step (goal 20 ms) and
// one equivalence search over the items (goal 0.2 ms). The argument is the
// measurements' span along the chain: the facade's exact distance (asked on
// the GUI thread) costs far more across the chain than along one side.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include <wx/cmdproc.h>
#include <wx/init.h>

#include "operations/vxDocOperationsRegistration.h"
#include "document/vxDocEquivalence.h"
#include "items/vxDistance.h"
#include "items/vxItemsRegistration.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "fileformat/vxFigureSnapshotIO.h"

namespace {

struct UpdateFigure {
    std::unique_ptr<vxDoc> doc;
    std::vector<vxItemShared> points;
    std::vector<SCGObject> distances;
    vxItemShared hub;  // the point with 20 dependants
};

// A chain of 200 points held by distances between neighbours and a chord;
// the hub joins 20 points by segments; measurements between points span
// apart (1: a side, cheap exact forms; 7: across the chain, large ones).
// Built outside any step.
UpdateFigure MakeFigure(int span = 1)
{
    vxRegisterItems();
    vxRegisterDocumentOperations();
    vxRegisterFileFormat();
    UpdateFigure u;
    u.doc = std::make_unique<vxDoc>();
    vxDoc& doc = *u.doc;
    FigureEngine& f = *doc.GetFigureEngine();
    for (int i = 0; i < 200; ++i) {
        const double t = 0.07 * i;
        u.points.push_back(doc.AddItem(std::make_shared<vxPoint>(
            f.AddPoint(20 * std::cos(t) + 0.03 * i, 20 * std::sin(t) - 0.02 * i))));
    }
    auto distance = [&](int i, int j) {
        const SCGObject a = u.points[i]->GetEngineObject(), b = u.points[j]->GetEngineObject();
        const SymScalar value = SymScalar::ConstructVariable(f.NewObjectName(0, false), f.MeasureDistanceValue(a, b));
        const SCGObject edge = doc.AddDistance(a, b, value);
        if (edge.Get() != nullptr)
            u.distances.push_back(edge);
    };
    for (int i = 1; i < 200; ++i)
        distance(i - 1, i);
    distance(0, 100);
    u.hub = doc.AddItem(std::make_shared<vxPoint>(f.AddPoint(1.0, 2.0)));
    for (int i = 0; i < 20; ++i)
        doc.AddItem(std::make_shared<vxLineSegment>(f.AddSegment(u.hub->GetEngineObject(),
                                                                 u.points[10 * i]->GetEngineObject())));
    for (int i = 0; i < 50; ++i)
        doc.AddItem(std::make_shared<vxDistanceMeasure>(doc.GetResultManager(), doc.GetBackgroundEvaluateHandler(),
                                                        vxResultSettings::ConstructDefault(), u.points[i],
                                                        u.points[i + span], 0));
    f.ResolveConstraints();
    doc.ClearUndoHistory();
    return u;
}

void BM_NumericUpdateAfterValueChange(benchmark::State& state)
{
    wxInitializer toolkit;
    UpdateFigure u = MakeFigure();
    FigureEngine& f = *u.doc->GetFigureEngine();
    const SCGObject edge = u.distances[50];
    const double base = f.MeasureDistanceValue(u.points[50]->GetEngineObject(), u.points[51]->GetEngineObject()).value;
    int step = 0;
    for (auto _ : state) {
        f.SetConstraintValue(edge, SymScalar::ConstructReal(SCReal(base * (1.0 + 0.01 * (step++ % 2)))));
        u.doc->UpdateNumericResults();
    }
    JoinStoppedEvaluations();
}
BENCHMARK(BM_NumericUpdateAfterValueChange)->Unit(benchmark::kMillisecond);

void BM_StartSymbolicUpdates50(benchmark::State& state)
{
    wxInitializer toolkit;
    UpdateFigure u = MakeFigure(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(u.doc->UpdateSymbolicResults(true));
    CancelAllEvaluations();
    JoinStoppedEvaluations();
}
BENCHMARK(BM_StartSymbolicUpdates50)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_DeletePointWith20Dependants(benchmark::State& state)
{
    wxInitializer toolkit;
    UpdateFigure u = MakeFigure(static_cast<int>(state.range(0)));
    vxDoc& doc = *u.doc;
    u.hub.reset();
    int dependants = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The hub, found again after every undo (which makes new items).
        vxItemShared hub;
        for (const vxItemShared& item : doc.GetItemSet()->priority.Items()) {
            s_point at;
            if (dynamic_cast<vxPoint*>(item.get()) && item->GetPosition(at) && at.x.value == 1.0 && at.y.value == 2.0)
                hub = item;
        }
        const std::size_t before = doc.GetItemSet()->priority.Size();
        doc.SetItemsSelected({hub}, true, true);
        doc.SelectionChanged();
        hub.reset();
        state.ResumeTiming();
        doc.DeleteSelection();
        state.PauseTiming();
        dependants = static_cast<int>(before - doc.GetItemSet()->priority.Size()) - 1;
        doc.GetCommandProcessor()->Undo();
        state.ResumeTiming();
    }
    state.counters["dependants"] = dependants;
    JoinStoppedEvaluations();
}
BENCHMARK(BM_DeletePointWith20Dependants)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_EquivalenceSearch(benchmark::State& state)
{
    wxInitializer toolkit;
    UpdateFigure u = MakeFigure();
    const SCGObject a = u.points[120]->GetEngineObject(), b = u.points[127]->GetEngineObject();
    for (auto _ : state) {
        vxDoc::FindEquivalentDistanceVisitor visitor(u.doc.get(), b, a);
        u.doc->WalkItems(visitor, 0);
        benchmark::DoNotOptimize(visitor.HasFound());
    }
    state.counters["items"] = static_cast<double>(u.doc->GetItemSet()->priority.Size());
}
BENCHMARK(BM_EquivalenceSearch)->Unit(benchmark::kMicrosecond);

} // namespace
