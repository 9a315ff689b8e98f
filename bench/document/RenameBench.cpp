// Renaming a distance measurement that 500 expressions use (goal 50 ms):
// the measurement takes the name, every expression is rewritten in its
// tree and evaluated again, and the rename is one undoable step. Nearly all
// of the time is the 500 evaluations, each of which collects every result of
// the figure.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <wx/init.h>

#include "items/vxExpression.h"
#include "symbolic/layout/MUIObject.h"
#include "operations/vxDocOperationsRegistration.h"
#include "document/vxDoc.h"
#include "items/vxDistance.h"
#include "items/vxItemsRegistration.h"
#include "items/vxPoint.h"
#include "fileformat/vxFigureSnapshotIO.h"

namespace {

void BM_RenameMeasurementUsedBy500Expressions(benchmark::State& state)
{
    wxInitializer toolkit;
    vxRegisterItems();
    vxRegisterDocumentOperations();
    vxRegisterFileFormat();
    vxDoc doc;
    const vxItemShared a = doc.AddPointAtPosition(s_point(0, 0), 0).lock();
    const vxItemShared b = doc.AddPointAtPosition(s_point(3, 4), 0).lock();
    const vxItemShared m = doc.AddDistanceMeasure(a, b, 0, nullptr, nullptr, false).lock();
    auto& result = dynamic_cast<vxItemSymbolicResult&>(*m);
    result.SetOutputNameFromText(u"d");
    for (int i = 0; i < 500; ++i) {
        const std::string text = std::to_string(i) + ".25*d+1/" + std::to_string(i + 2);
        doc.AddItem(std::make_shared<vxExpression>(0, 0, MUIStringHandleFromText(std::u16string(text.begin(), text.end())),
                                                   doc.GetBackgroundEvaluateHandler(), doc.GetResultManager(),
                                                   vxResultSettings::ConstructDefault(), 0, nullptr, false));
    }
    doc.ClearUndoHistory();
    bool toE = true;
    for (auto _ : state) {
        const bool renamed = doc.SetOutputName(m, toE ? u"e" : u"d", 1, false);
        benchmark::DoNotOptimize(renamed);
        toE = !toE;
    }
    JoinStoppedEvaluations();
}

}  // namespace

BENCHMARK(BM_RenameMeasurementUsedBy500Expressions)->Unit(benchmark::kMillisecond);
