// Opening a saved figure of 1,000, 4,000, 10,000 and 40,000 free points
// (each with its label), as a file is opened: the time should grow with the
// file's size (goals: the 40,000-point open at most 12 times the 4,000-point
// one, at most N log N from 1,000 points: 61 times).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include <wx/init.h>

#include "FigureBenchSupport.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxItemsRegistration.h"

namespace {

// The saved plain-text file of a figure of n points.
std::string PointsFile(int n)
{
    RegisterFigureLayersOnce();
    vxDoc doc;
    FigureEngine& f = *doc.GetFigureEngine();
    {
        // One step, one solve: the figure is only the input here.
        vxDocUndo step(&doc, "Add Point");
        vxDocResolveConstraints hold(&doc);
        for (int i = 0; i < n; ++i)
            doc.AddPointItem(f.AddPoint(0.37 * (i % 200), 0.53 * (i / 200)));
        step.Commit();
    }
    std::string bytes;
    vxDocIO::WriteFileText(doc, bytes);
    return std::string("\xFF\xFE", 2) + bytes;
}

void BM_OpenFigurePoints(benchmark::State& state)
{
    wxInitializer toolkit;
    const std::string file = PointsFile(static_cast<int>(state.range(0)));
    std::size_t items = 0;
    for (auto _ : state) {
        vxDoc doc;
        if (!doc.OpenFigureBytes(file, "points.xml")) {
            state.SkipWithError("the figure did not open");
            return;
        }
        items = doc.GetItemSet()->priority.Items().size();
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_OpenFigurePoints)->Arg(1000)->Arg(4000)->Arg(10000)->Arg(40000)->ArgName("points")->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
