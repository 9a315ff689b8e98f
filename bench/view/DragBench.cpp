// Dragging a point of workload e's strip in a real view, as a user drags it:
// the strip of 100 points (bench/document/DocumentStrip.h, built as
// DocumentDragStripFirst builds it) in a drawing view of 1280 x 1024 pixels,
// P1 selected and the drag mode pushed as the select mode pushes it. A timed
// step is one synthesized left-button motion through the view's mouse
// handler (P1 turned about P0 by 0.03 rad, the smallest turn that moves the
// mouse by a pixel, where DocumentDragStripFirst turns it by 0.002), the idle event that applies it through vxDoc::DragSelection, and the
// repaint of the canvas. Goal: a step within one 16.7 ms frame; compare with
// DocumentDragStripFirst/100 and DragStripFirst/100 of the same run.
//   motion_ms  the motion event alone (it only records the position)
//   idle_ms    the idle event: the document's drag, re-solve and results
//   paint_ms   the repaint
// Without a display it is skipped.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "StripViewScene.h"
#include "view/modes/vxDragMode.h"

namespace {

struct DragScene : StripViewScene {
    std::shared_ptr<vxDrawView::DragMode> drag;
    // A mouse moves by whole pixels: P1, 43 pixels from P0, is turned by
    // about 1.3 pixels a step (DocumentDragStripFirst turns it by 0.002 rad).
    double angle = 0.03;

    // The device point P1 goes to when turned about P0.
    wxPoint NextTarget()
    {
        const s_point o = strip.points[0]->GetEngineObject()->as_point();
        const s_point q = strip.points[1]->GetEngineObject()->as_point();
        const double x = q.x.value - o.x.value, y = q.y.value - o.y.value;
        const double c = std::cos(angle), s = std::sin(angle);
        return view->GetTransform()->WorldToDevice(s_point(o.x.value + c * x - s * y, o.y.value + s * x + c * y));
    }
    void Motion(const wxPoint& p)
    {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(p);
        motion.SetLeftDown(true);
        motion.SetEventObject(view->GetCanvas());
        view->OnMouse(motion);
    }
    void Idle()
    {
        wxIdleEvent idle;
        view->OnIdle(idle);
    }
};

DragScene* GetDragScene(std::string& error)
{
    static DragScene* scene = nullptr;
    if (scene != nullptr)
        return scene;
    if (!StripViewScene::Prepare(error))
        return nullptr;
    auto s = std::make_unique<DragScene>();
    if (!s->Open(error))
        return nullptr;
    vxDoc& doc = *s->strip.doc;
    doc.SetItemsSelected({s->strip.points[1]}, true, true);
    doc.SelectionChanged();
    const wxPoint start = s->view->GetTransform()->WorldToDevice(s->strip.points[1]->GetEngineObject()->as_point());
    s->drag = std::make_shared<vxDrawView::DragMode>(s->view, start);
    s->view->PushMode(s->drag);
    scene = s.release();
    return scene;
}

void BM_ViewDragStrip100(benchmark::State& state)
{
    std::string error;
    DragScene* scene = GetDragScene(error);
    if (scene == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (scene->view->GetCurrentModeKind() != 1) {
        state.SkipWithError("the drag mode is not active");
        return;
    }
    vxDoc& doc = *scene->strip.doc;
    const int solves = doc.GetNumericUpdateCount();
    std::int64_t steps = 0;
    for (auto _ : state) {
        scene->Motion(scene->NextTarget());
        scene->Idle();
        scene->Paint();
        ++steps;
    }
    if (doc.GetNumericUpdateCount() - solves < steps) {
        state.SkipWithError("a step did not move the point");
        return;
    }
    // Where a step's time goes, each part timed apart over 20 steps.
    double motion = 0, idle = 0, paint = 0;
    constexpr int kParts = 20;
    for (int i = 0; i < kParts; ++i) {
        const wxPoint target = scene->NextTarget();
        motion += benchgui::Milliseconds([&] { scene->Motion(target); }, 1);
        idle += benchgui::Milliseconds([&] { scene->Idle(); }, 1);
        paint += benchgui::Milliseconds([&] { scene->Paint(); }, 1);
    }
    state.counters["motion_ms"] = motion / kParts;
    state.counters["idle_ms"] = idle / kParts;
    state.counters["paint_ms"] = paint / kParts;
    for (const SCGObject& e : doc.GetFigureEngine()->objects.Items())
        if (e->IsActive() && e->IsEdge() && !e->IsSatisfied(SCReal(1e-9))) {
            state.SkipWithError("a constraint is not met after the drag");
            break;
        }
}
BENCHMARK(BM_ViewDragStrip100)->Unit(benchmark::kMillisecond);

}  // namespace
