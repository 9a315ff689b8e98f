// Dragging a point of a large figure in a real view, as a user drags it: a
// jittered grid of points joined by segments, a distance constraint with an
// exact value on every fourth segment, a circle on every eighth point, a
// polygon and three exact distance measurements, with the points' labels;
// about 300, 1,000 and 3,000 items. The view is 1280 x 1024 pixels and each
// step paints into the window itself (a window's context asks the display
// for fonts, as the real paint does), after the synthesized motion and the
// idle event that applies it. Counters, per step:
//   median_ms, max_ms   the whole step (goal: max at most 3 times the median),
//   max_step            and which step took longest (0 the first)
//   doc_ms              the document's own drag of its selection, headless
//   paint_ms            one paint of the same figure alone
//   undo_ms, redo_ms    one undo and one redo of the whole drag, with the
//                       paint that shows it (goal: a redo at most twice an undo)
// Goal: median at most 1.3 times doc_ms + paint_ms. Without a display it is
// skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <wx/cmdproc.h>
#include <wx/dcclient.h>

#include "../drawing/BenchGui.h"
#include "../fileformat/FigureBenchSupport.h"
#include "BenchViewFrame.h"
#include "document/vxDocUndo.h"
#include "items/vxViewTransform.h"
#include "view/modes/vxDragMode.h"

namespace {

struct LargeFigure {
    std::unique_ptr<vxDoc> doc = std::make_unique<vxDoc>();
    std::vector<vxItemShared> points;
};

// Columns of 10 points; each point brings its label and a segment to its
// left neighbour, so a point is about 3.3 items with the rest.
void Build(LargeFigure& figure, int items)
{
    vxDoc& doc = *figure.doc;
    vxDocResolveConstraints solveOnce(&doc);
    const int count = std::max(20, items * 10 / 33);
    unsigned seed = 12345;
    auto jitter = [&seed] {
        seed = 1103515245u * seed + 12345u;
        return ((seed >> 16) % 1000) / 1000.0 * 0.3 - 0.15;
    };
    for (int k = 0; k < count; ++k) {
        const int i = k / 10, j = k % 10;
        figure.points.push_back(
            doc.AddPointAtPosition(s_point(1.2 * i + jitter(), 1.2 * j + jitter()), SCReal(0.0)).lock());
        if (i > 0) {
            const vxItemShared& left = figure.points[k - 10];
            doc.AddLineSegment(left, figure.points[k]);
            if (k % 4 == 1)
                doc.AddDistanceConstraint(left, figure.points[k], vxValue::ConstructFromText(u"6/5", 0));
        }
        if (k % 8 == 3 && j + 1 < 10)
            doc.AddCircle(figure.points[k], figure.points[k - 1 >= 0 ? k - 1 : k]);
    }
    doc.AddPolygonFromVertices({figure.points[0]->GetEngineObject(), figure.points[1]->GetEngineObject(),
                                figure.points[11]->GetEngineObject()},
                               {});
    for (int m = 0; m < 3; ++m)
        doc.AddDistanceMeasure(figure.points[2 + m], figure.points[3 + m], 1, nullptr, nullptr, false);
}

struct LargeDragScene {
    static constexpr int kWidth = 1280, kHeight = 1024;
    BenchFrame frame{kWidth, kHeight};
    LargeFigure figure;
    vxDrawView* view = new vxDrawView;
    std::shared_ptr<vxDrawView::DragMode> drag;
    double angle = 0.03;
    wxPoint last;
    wxPoint to() const { return last; }

    void Paint()
    {
        wxClientDC dc(view->GetCanvas());
        view->GetCanvas()->PaintContents(dc);
    }
    // The point dragged (the 12th) turns about the first.
    wxPoint NextTarget()
    {
        const s_point o = figure.points[0]->GetEngineObject()->as_point();
        const s_point q = figure.points[12]->GetEngineObject()->as_point();
        const double x = q.x.value - o.x.value, y = q.y.value - o.y.value;
        const double c = std::cos(angle), s = std::sin(angle);
        return view->GetTransform()->WorldToDevice(s_point(o.x.value + c * x - s * y, o.y.value + s * x + c * y));
    }
    void Step(const wxPoint& p)
    {
        last = p;
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(p);
        motion.SetLeftDown(true);
        motion.SetEventObject(view->GetCanvas());
        view->OnMouse(motion);
        wxIdleEvent idle;
        view->OnIdle(idle);
    }
};

void BM_ViewDragLarge(benchmark::State& state)
{
    if (!benchgui::GuiReady()) {
        state.SkipWithError("no display");
        return;
    }
    RegisterFigureLayersOnce();
    // Kept for the run: the view framework never closes its views here.
    auto* scene = new LargeDragScene;
    Build(scene->figure, static_cast<int>(state.range(0)));
    vxDoc& doc = *scene->figure.doc;
    std::string error;
    if (!OpenBenchView(doc, *scene->view, LargeDragScene::kWidth, LargeDragScene::kHeight, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    scene->view->GetTransform()->CentreOn(s_point(6, 5.4));
    scene->Paint();
    doc.SetItemsSelected({scene->figure.points[12]}, true, true);
    doc.SelectionChanged();
    const wxPoint start = scene->view->GetTransform()->WorldToDevice(scene->figure.points[12]->GetEngineObject()->as_point());
    scene->drag = std::make_shared<vxDrawView::DragMode>(scene->view, start);
    scene->view->PushMode(scene->drag);
    if (scene->view->GetCurrentModeKind() != 1) {
        state.SkipWithError("the drag mode is not active");
        return;
    }
    const int solves = doc.GetNumericUpdateCount();
    std::vector<double> steps;
    for (auto _ : state) {
        const wxPoint target = scene->NextTarget();
        steps.push_back(benchgui::Milliseconds(
            [&] {
                scene->Step(target);
                scene->Paint();
            },
            1));
    }
    if (doc.GetNumericUpdateCount() - solves < static_cast<int>(steps.size())) {
        state.SkipWithError("a step did not move the point");
        return;
    }
    // The document's drag alone and the paint alone, over 20 steps each.
    double alone = 0, paint = 0;
    constexpr int kParts = 20;
    for (int i = 0; i < kParts; ++i) {
        const s_point at = scene->figure.points[12]->GetEngineObject()->as_point();
        const s_point to(at.x.value + 0.0005, at.y.value + 0.0005);
        alone += benchgui::Milliseconds([&] { doc.DragSelection(at, to, at, to); }, 1);
        paint += benchgui::Milliseconds([&] { scene->Paint(); }, 1);
    }
    // The drag released, its step recorded; then undone and redone, each
    // with the paint that shows it.
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetPosition(scene->to());
    release.SetEventObject(scene->view->GetCanvas());
    scene->view->OnMouse(release);
    scene->drag.reset();
    wxCommandProcessor& history = *doc.GetCommandProcessor();
    std::vector<double> undos, redos;
    for (int i = 0; i < 5; ++i) {
        bool done = true;
        undos.push_back(benchgui::Milliseconds(
            [&] {
                done = history.Undo() && done;
                scene->Paint();
            },
            1));
        redos.push_back(benchgui::Milliseconds(
            [&] {
                done = history.Redo() && done;
                scene->Paint();
            },
            1));
        if (!done) {
            state.SkipWithError("the drag was not undone and redone");
            return;
        }
    }
    std::sort(undos.begin(), undos.end());
    std::sort(redos.begin(), redos.end());
    state.counters["undo_ms"] = undos[undos.size() / 2];
    state.counters["redo_ms"] = redos[redos.size() / 2];
    state.counters["max_step"] = static_cast<double>(std::max_element(steps.begin(), steps.end()) - steps.begin());
    std::sort(steps.begin(), steps.end());
    state.counters["median_ms"] = steps[steps.size() / 2];
    state.counters["max_ms"] = steps.back();
    state.counters["doc_ms"] = alone / kParts;
    state.counters["paint_ms"] = paint / kParts;
    state.counters["items"] = static_cast<double>(doc.GetItemSet()->priority.Items().size());
    // A restore may give the document a new engine.
    for (const SCGObject& e : doc.GetFigureEngine()->objects.Items())
        if (e->IsActive() && e->IsEdge() && !e->IsSatisfied(SCReal(1e-9))) {
            state.SkipWithError("a constraint is not met after the drag");
            break;
        }
}
BENCHMARK(BM_ViewDragLarge)->Arg(300)->Arg(1000)->Arg(3000)->ArgName("items")->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
