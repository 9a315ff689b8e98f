// Renaming a distance measurement that 500 expressions use (goal 50 ms):
// the measurement takes the name, every expression is rewritten in its
// tree and set to recompute, and the rename is one undoable step. The
// expressions are the document tests' stand-ins.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <wx/init.h>

#include "document/operations/StandInItems.h"
#include "document/operations/vxDocOperationsRegistration.h"
#include "items/vxDistance.h"
#include "items/vxItemsRegistration.h"
#include "items/vxPoint.h"

namespace {

void BM_RenameMeasurementUsedBy500Expressions(benchmark::State& state)
{
    wxInitializer toolkit;
    vxRegisterItems();
    vxRegisterDocumentOperations();
    vxDoc doc;
    const vxItemShared a = doc.AddPointAtPosition(s_point(0, 0), 0).lock();
    const vxItemShared b = doc.AddPointAtPosition(s_point(3, 4), 0).lock();
    const vxItemShared m = doc.AddDistanceMeasure(a, b, 0, nullptr, nullptr, false).lock();
    auto& result = dynamic_cast<vxItemSymbolicResult&>(*m);
    result.SetOutputNameFromText(u"d");
    for (int i = 0; i < 500; ++i) {
        auto e = std::make_shared<vxExpression>(doc, nullptr);
        const std::string text = std::to_string(i) + ".25*d+1/" + std::to_string(i + 2);
        e->SetExpressionValue(vxValue::ConstructFromText(std::u16string(text.begin(), text.end()), 0));
        doc.AddItem(e);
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
