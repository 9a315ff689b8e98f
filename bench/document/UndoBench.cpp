// Snapshot undo on a figure of 300 items (200 points, 100 segments) held by
// 100 distances: storing a step (snapshot and compression, goal 20 ms) and one
// undo with one redo (goal 100 ms). The counters give the snapshot's size as
// text and compressed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include <wx/init.h>

#include "document/vxDoc.h"
#include "document/vxDocXmlCommand.h"
#include "items/vxItemsRegistration.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "fileformat/vxFigureSnapshotIO.h"

namespace {

// The figure, built outside any step; its history then starts from it.
std::unique_ptr<vxDoc> MakeFigure()
{
    vxRegisterItems();
    vxRegisterFileFormat();
    auto doc = std::make_unique<vxDoc>();
    FigureEngine& f = *doc->GetFigureEngine();
    std::vector<SCGObject> points;
    for (int i = 0; i < 200; ++i) {
        const double t = 0.1 * i;
        points.push_back(f.AddPoint(10 * std::cos(t) + 0.01 * i, 10 * std::sin(t) + 0.02 * i));
        doc->AddItem(std::make_shared<vxPoint>(points.back()));
    }
    for (int i = 0; i < 100; ++i) {
        const SCGObject& a = points[2 * i];
        const SCGObject& b = points[2 * i + 1];
        doc->AddItem(std::make_shared<vxLineSegment>(f.AddSegment(a, b)));
        const double d = f.MeasureDistanceValue(a, b).value;
        doc->AddDistance(a, b, SymScalar::ConstructVariable(f.NewObjectName(0, false), SCReal(d)));
    }
    f.ResolveConstraints();
    doc->ClearUndoHistory();
    return doc;
}

void BM_StoreUndoStep300(benchmark::State& state)
{
    wxInitializer toolkit;
    const std::unique_ptr<vxDoc> doc = MakeFigure();
    std::uint32_t raw = 0, packed = 0;
    for (auto _ : state) {
        vxDocXmlCommand command(true, "Add Point", doc.get());
        doc->WriteSnapshot(command);
        raw = command.GetXmlLength();
        packed = command.GetCompressedLength();
        benchmark::DoNotOptimize(packed);
    }
    state.counters["text_bytes"] = raw;
    state.counters["compressed_bytes"] = packed;
}
BENCHMARK(BM_StoreUndoStep300)->Unit(benchmark::kMillisecond);

void BM_UndoRedo300(benchmark::State& state)
{
    wxInitializer toolkit;
    const std::unique_ptr<vxDoc> doc = MakeFigure();
    {
        vxDocUndo undo(doc.get(), "Add Point");
        const SCGObject p = doc->GetFigureEngine()->AddPoint(0.5, 0.5);
        doc->AddItem(std::make_shared<vxPoint>(p));
        undo.Commit();
    }
    wxCommandProcessor& history = *doc->GetCommandProcessor();
    for (auto _ : state) {
        if (!history.Undo() || !history.Redo())
            state.SkipWithError("undo or redo failed");
    }
}
BENCHMARK(BM_UndoRedo300)->Unit(benchmark::kMillisecond);

} // namespace
