// Parallel classes in a figure of 100 objects (40 points, 20 segments, 40
// free lines): adding the 2nd, 10th and 30th line to a class, merging two
// classes of 10, and deleting one member of a class of 30. Goal: each under
// 16 ms (one frame). The counter "solves" is the number of figure solves one
// operation ran.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include <wx/init.h>

#include "operations/vxDocOperationsRegistration.h"
#include "operations/vxItemManagers.h"
#include "document/vxDoc.h"
#include "document/vxDocItemRemover.h"
#include "items/vxItemsRegistration.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "fileformat/vxFigureSnapshotIO.h"

namespace {

struct Figure {
    std::unique_ptr<vxDoc> doc;
    std::vector<vxItemShared> lines;

    Figure()
    {
        vxRegisterItems();
        vxRegisterDocumentOperations();
        vxRegisterFileFormat();
        doc = std::make_unique<vxDoc>();
        FigureEngine& f = *doc->GetFigureEngine();
        std::vector<SCGObject> points;
        for (int i = 0; i < 40; ++i) {
            points.push_back(f.AddPoint(10 * std::cos(0.3 * i) + 0.1 * i, 10 * std::sin(0.3 * i)));
            doc->AddItem(std::make_shared<vxPoint>(points.back()));
        }
        for (int i = 0; i < 20; ++i)
            doc->AddItem(std::make_shared<vxLineSegment>(f.AddSegment(points[2 * i], points[2 * i + 1])));
        for (int i = 0; i < 40; ++i) {
            const double angle = 0.07 * i + 0.01;
            const SCGObject line = f.AddLine(SymScalar::ConstructReal(SCReal(std::cos(angle))),
                                             SymScalar::ConstructReal(SCReal(std::sin(angle))),
                                             SymScalar::ConstructReal(SCReal(0.5 * i - 10)));
            lines.push_back(doc->AddItem(std::make_shared<vxLineInfinite>(line)));
        }
        f.ResolveConstraints();
        doc->ClearUndoHistory();
    }

    vxParallelConstraintManager& Manager()
    {
        for (const auto& manager : doc->GetItemManagers())
            if (auto* m = dynamic_cast<vxParallelConstraintManager*>(manager.get()))
                return *m;
        std::abort();
    }

    vxItemWeak AddParallel(int a, int b)
    {
        vxDocUndo undo(doc.get(), "Add Parallel Constraint");
        const vxItemWeak made = Manager().AddParallel(*doc, lines[a], lines[b], false);
        undo.Commit();
        return made;
    }

    // Lines first .. first + count - 1 made one class.
    void MakeClass(int first, int count)
    {
        for (int i = 1; i < count; ++i)
            AddParallel(first + i - 1, first + i);
    }
};

// Times op alone on a fresh figure that setup prepares; the counter
// "solves" is the number of solves op ran.
template <class Setup, class Op>
void TimeOnFreshFigure(benchmark::State& state, Setup setup, Op op)
{
    wxInitializer toolkit;
    int solves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Figure figure;
        setup(figure);
        const int before = figure.doc->GetNumericUpdateCount();
        state.ResumeTiming();
        op(figure);
        state.PauseTiming();
        solves = figure.doc->GetNumericUpdateCount() - before;
        figure.doc.reset();
        state.ResumeTiming();
    }
    state.counters["solves"] = solves;
}

// Adding line n (n = 2, 10, 30) to a class of n - 1 lines.
void BM_AddNthLineToParallelClass(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TimeOnFreshFigure(
        state, [n](Figure& figure) { figure.MakeClass(0, n - 1); },
        [n](Figure& figure) { benchmark::DoNotOptimize(figure.AddParallel(n - 2, n - 1)); });
}
BENCHMARK(BM_AddNthLineToParallelClass)->Arg(2)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_MergeTwoParallelClassesOf10(benchmark::State& state)
{
    TimeOnFreshFigure(
        state,
        [](Figure& figure) {
            figure.MakeClass(0, 10);
            figure.MakeClass(10, 10);
        },
        [](Figure& figure) { benchmark::DoNotOptimize(figure.AddParallel(9, 10)); });
}
BENCHMARK(BM_MergeTwoParallelClassesOf10)->Unit(benchmark::kMillisecond);

void BM_DeleteOneMemberOfAParallelClassOf30(benchmark::State& state)
{
    TimeOnFreshFigure(
        state,
        [](Figure& figure) {
            figure.MakeClass(0, 30);
            figure.doc->ClearSelection();
            figure.lines[15]->SetSelected(true);
            figure.doc->SelectionChanged();
        },
        [](Figure& figure) { figure.doc->DeleteSelection(); });
}
BENCHMARK(BM_DeleteOneMemberOfAParallelClassOf30)->Unit(benchmark::kMillisecond);

} // namespace
