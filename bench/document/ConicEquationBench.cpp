// The exact equation of a conic on free points, measured and simplified in
// the background to the end (goal 1 s each): an ellipse whose free foci and
// rim point leave its five degrees of freedom to five drawn points tied on
// it, the same with a parabola and four points, and the ellipse on its
// three free points alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include <wx/app.h>
#include <wx/init.h>

#include "document/vxBackgroundEvaluate.h"
#include "../fileformat/FigureBenchSupport.h"
#include "items/vxEquation.h"
#include "items/vxPoint.h"

namespace {

vxItemShared Point(vxDoc& doc, double x, double y)
{
    vxDocUndo undo(&doc, "Add Point");
    const vxItemShared item = doc.AddItem(std::make_shared<vxPoint>(doc.GetFigureEngine()->AddPoint(x, y)));
    undo.Commit();
    return item;
}

// Figure 0: the ellipse with five tied points; 1: the parabola with four;
// 2: the ellipse alone.
vxItemShared MakeConic(vxDoc& doc, int figure)
{
    if (figure == 1) {
        const vxItemShared parabola = doc.AddParabola(Point(doc, 0.3, -0.2), Point(doc, 0.5, 1.1)).lock();
        for (const auto& [x, y] : {std::pair{-2.1, 3.3}, {2.4, 2.9}, {-0.8, 0.4}, {1.2, 0.7}})
            doc.AddIncidence(Point(doc, x, y), parabola);
        return parabola;
    }
    const vxItemShared ellipse =
        doc.AddCentralConic(Point(doc, -1.5, 0.2), Point(doc, 1.6, -0.1), Point(doc, 0.1, 2.4), 0).lock();
    if (figure == 0)
        for (const auto& [x, y] : {std::pair{3.1, 0.4}, {0.7, 2.3}, {-2.6, 1.2}, {-1.9, -1.7}, {1.3, -2.1}})
            doc.AddIncidence(Point(doc, x, y), ellipse);
    return ellipse;
}

void BM_ConicEquationOnFreePoints(benchmark::State& state)
{
    wxInitializer toolkit;
    RegisterFigureLayersOnce();
    bool complete = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<vxDoc>();
        const vxItemShared conic = MakeConic(*doc, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        const vxItemShared measure =
            doc->AddEquationMeasure(conic, vxEquation::kImplicit, 0, nullptr, nullptr, false).lock();
        doc->UpdateSymbolicResults(false);
        vxResult r;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (measure->GetResultAt(r, 0); r.status != vxResultComplete && std::chrono::steady_clock::now() < end;
             measure->GetResultAt(r, 0)) {
            wxAppConsole::GetInstance()->ProcessPendingEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        complete = complete && r.status == vxResultComplete;
        state.PauseTiming();
        doc.reset();
        JoinStoppedEvaluations();
        state.ResumeTiming();
    }
    state.counters["complete"] = complete ? 1 : 0;
}
BENCHMARK(BM_ConicEquationOnFreePoints)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
