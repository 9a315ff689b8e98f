// The enabled-command mask on a figure of 300 items (100 points with their
// labels, 60 segments, 20 circles, 20 measurements), computed again after a
// selection change for ten kinds of selection; goal 1 ms per computation, as
// it runs on every selection change.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include <wx/init.h>

#include "operations/vxDocOperationsRegistration.h"
#include "document/vxDoc.h"
#include "items/vxCircle.h"
#include "items/vxItemsRegistration.h"
#include "items/vxLineSegment.h"
#include "fileformat/vxFigureSnapshotIO.h"

namespace {

// Members are destroyed in reverse order, so the item handles in the lists are released before the
// document.
struct Figure {
    std::unique_ptr<vxDoc> doc = std::make_unique<vxDoc>();
    std::vector<vxItemShared> points, segments, circles;
};

std::unique_ptr<Figure> MakeFigure()
{
    vxRegisterItems();
    vxRegisterDocumentOperations();
    vxRegisterFileFormat();
    auto f = std::make_unique<Figure>();
    vxDoc& doc = *f->doc;
    FigureEngine& engine = *doc.GetFigureEngine();
    for (int i = 0; i < 100; ++i) {
        const double t = 0.37 * i;
        // The angle step of 0.37 closes a turn after about 17 points (17 * 0.37 = 6.29), so the
        // drift of 0.1 * i keeps turns apart: point 17 lands about 1.7 to the right of point 0
        // instead of on top of it.
        f->points.push_back(doc.AddPointAtPosition(s_point(10 * std::cos(t) + 0.1 * i, 10 * std::sin(t)), 0).lock());
    }
    for (int i = 0; i < 60; ++i) {
        const SCGObject s = engine.AddSegment(f->points[i]->GetEngineObject(), f->points[i + 1]->GetEngineObject());
        f->segments.push_back(doc.AddItem(std::make_shared<vxLineSegment>(s)));
    }
    for (int i = 0; i < 20; ++i) {
        // Pairs points 2i and 2i + 5, so the last circle uses points 38 and 43, well inside the
        // 100.
        const SCGObject c = engine.AddCircle(f->points[2 * i]->GetEngineObject(), f->points[2 * i + 5]->GetEngineObject());
        f->circles.push_back(doc.AddItem(std::make_shared<vxCircle>(c)));
    }
    // Each pass adds two measurements, which makes 20; only the first ten circles get a radius.
    for (int i = 0; i < 10; ++i) {
        doc.AddDistanceMeasure(f->points[3 * i], f->points[3 * i + 2], 0, nullptr, nullptr, false);
        doc.AddCircleRadiusMeasure(f->circles[i], 1, nullptr, nullptr, false);
    }
    return f;
}

void BM_EnabledCommands300(benchmark::State& state)
{
    // Declared before the figure so that the toolkit is still up when the document is destroyed.
    wxInitializer toolkit;
    const std::unique_ptr<Figure> f = MakeFigure();
    // The row number is the benchmark's argument, so a new row also needs a wider DenseRange
    // below.
    const std::vector<std::vector<vxItemShared>> selections = {
        {},
        {f->points[7]},
        {f->points[7], f->points[40]},
        {f->segments[3]},
        {f->segments[3], f->segments[30]},
        {f->segments[3], f->segments[30], f->segments[50]},
        {f->circles[4]},
        {f->points[90], f->segments[10]},
        {f->circles[4], f->segments[10]},
        {f->points[90], f->circles[8]},
    };
    const auto& selection = selections[static_cast<std::size_t>(state.range(0))];
    vxDoc& doc = *f->doc;
    doc.SetItemsSelected(vxItemWeakList(selection.begin(), selection.end()), true, true);
    std::uint64_t mask = 0;
    for (auto _ : state) {
        // Inside the timed loop, so the reported time covers the change notification as well as
        // the mask.
        doc.SelectionChanged();
        mask = doc.GetEnabledCommands();
        benchmark::DoNotOptimize(mask);
    }
    state.counters["items"] = static_cast<double>(doc.GetItemSet()->priority.Items().size());
    // Number of commands enabled in the last mask, for example 3 for binary 1011.
    state.counters["bits"] = static_cast<double>(__builtin_popcountll(mask));
}
BENCHMARK(BM_EnabledCommands300)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

} // namespace
