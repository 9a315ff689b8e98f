// Undo snapshots and restores of figures of 200, 1,000 and 2,000 items:
// points (with their labels), segments, circles and distance constraints
// and annotations between neighbouring points. Storing a step writes and
// compresses the snapshot (goal at 1,000 items: 20 ms); one undo and one
// redo read two snapshots back (goal: 300 ms for both).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <wx/init.h>

#include "FigureBenchSupport.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "document/vxDocXmlCommand.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxCircle.h"
#include "items/vxItemsRegistration.h"
#include "items/vxPoint.h"
#include "symbolic/layout/MUIObject.h"

namespace {

// With values, the pairs of points are also held by distance constraints and
// annotations; without, the figure is points, segments and circles only.
std::unique_ptr<vxDoc> MakeFigure(int items, bool values)
{
    RegisterFigureLayersOnce();
    auto doc = std::make_unique<vxDoc>();
    FigureEngine& f = *doc->GetFigureEngine();
    std::vector<vxItemShared> points;
    int made = 0;
    for (int i = 0; made < items; ++i) {
        const double t = 0.1 * i;
        points.push_back(doc->AddPointItem(f.AddPoint(10 * std::cos(t) + 0.01 * i, 10 * std::sin(t))).lock());
        made += 2;  // the point and its label
        if (i % 2 == 1 && made < items) {
            const vxItemShared& a = points[points.size() - 2];
            const vxItemShared& b = points.back();
            doc->AddLineSegmentItem(f.AddSegment(a->GetEngineObject(), b->GetEngineObject()), {a, b});
            ++made;
            if (i % 4 == 1 || !values)
                doc->AddItem(std::make_shared<vxCircle>(f.AddCircle(a->GetEngineObject(), b->GetEngineObject())));
            else if (i % 8 == 3)
                doc->AddDistanceAnnotation(a, b, MUIStringHandleFromText(u"d"));
            else
                doc->AddDistanceConstraint(a, b, vxValue::ConstructFromText(u"1", 0));
            ++made;
        }
    }
    f.ResolveConstraints();
    doc->ClearUndoHistory();
    return doc;
}

void BM_FigureSnapshot(benchmark::State& state)
{
    wxInitializer toolkit;
    const std::unique_ptr<vxDoc> doc = MakeFigure(static_cast<int>(state.range(0)), state.range(1) != 0);
    std::uint32_t raw = 0;
    for (auto _ : state) {
        vxDocXmlCommand command(true, "Add Point", doc.get());
        doc->WriteSnapshot(command);
        raw = command.GetXmlLength();
        benchmark::DoNotOptimize(raw);
    }
    state.counters["items"] = static_cast<double>(doc->GetItemSet()->priority.Items().size());
    state.counters["text_bytes"] = raw;
}
BENCHMARK(BM_FigureSnapshot)
    ->ArgsProduct({{200, 1000, 2000}, {0, 1}})
    ->ArgNames({"items", "values"})
    ->Unit(benchmark::kMillisecond);

void BM_FigureUndoRedo(benchmark::State& state)
{
    wxInitializer toolkit;
    const std::unique_ptr<vxDoc> doc = MakeFigure(static_cast<int>(state.range(0)), state.range(1) != 0);
    {
        vxDocUndo undo(doc.get(), "Add Point");
        doc->AddPointItem(doc->GetFigureEngine()->AddPoint(0.5, 0.5));
        undo.Commit();
    }
    wxCommandProcessor& history = *doc->GetCommandProcessor();
    for (auto _ : state) {
        if (!history.Undo() || !history.Redo())
            state.SkipWithError("undo or redo failed");
    }
}
BENCHMARK(BM_FigureUndoRedo)
    ->ArgsProduct({{200, 1000, 2000}, {0, 1}})
    ->ArgNames({"items", "values"})
    ->Unit(benchmark::kMillisecond);

// One undo and one redo of a drag, timed apart: the figure with values, one
// point dragged in a "Drag" step as the drag mode makes it, then undone and
// redone. Goal: a redo at most twice an undo at every size.
void DragUndoOrRedo(benchmark::State& state, bool redo)
{
    wxInitializer toolkit;
    const std::unique_ptr<vxDoc> doc = MakeFigure(static_cast<int>(state.range(0)), true);
    std::vector<vxItemShared> points;
    for (const vxItemShared& item : doc->GetItemSet()->priority.Items())
        if (dynamic_cast<const vxPoint*>(item.get()) != nullptr)
            points.push_back(item);
    if (points.size() < 2) {
        state.SkipWithError("no point to drag");
        return;
    }
    doc->SetItemsSelected({points[1]}, true, true);
    {
        vxDocUndo step(doc.get(), "Drag");
        const s_point at = points[1]->GetEngineObject()->as_point();
        const s_point to(at.x.value + 0.05, at.y.value + 0.03);
        doc->DragSelection(at, to, at, to);
        step.Commit();
    }
    wxCommandProcessor& history = *doc->GetCommandProcessor();
    const s_point dragged = points[1]->GetEngineObject()->as_point();
    for (auto _ : state) {
        state.PauseTiming();
        if (redo && !history.Undo())
            state.SkipWithError("undo failed");
        state.ResumeTiming();
        if (!(redo ? history.Redo() : history.Undo())) {
            state.SkipWithError(redo ? "redo failed" : "undo failed");
            break;
        }
        state.PauseTiming();
        if (!redo && !history.Redo())
            state.SkipWithError("redo failed");
        state.ResumeTiming();
    }
    // The restored items are new: find the dragged point again by its place.
    bool found = false;
    for (const vxItemShared& item : doc->GetItemSet()->priority.Items())
        if (dynamic_cast<const vxPoint*>(item.get()) != nullptr) {
            const s_point p = item->GetEngineObject()->as_point();
            found = found || (std::abs(p.x.value - dragged.x.value) < 1e-9 && std::abs(p.y.value - dragged.y.value) < 1e-9);
        }
    if (!found)
        state.SkipWithError("the redone figure lost the drag");
    state.counters["items"] = static_cast<double>(doc->GetItemSet()->priority.Items().size());
}

void BM_DragUndo(benchmark::State& state) { DragUndoOrRedo(state, false); }
void BM_DragRedo(benchmark::State& state) { DragUndoOrRedo(state, true); }
BENCHMARK(BM_DragUndo)->Arg(300)->Arg(1000)->Arg(3000)->ArgName("items")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragRedo)->Arg(300)->Arg(1000)->Arg(3000)->ArgName("items")->Unit(benchmark::kMillisecond);

} // namespace
