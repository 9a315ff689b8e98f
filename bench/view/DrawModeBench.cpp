// Hovering with the point tool over workload e's strip in a real view: the
// strip of 100 points (bench/document/DocumentStrip.h, built as
// DocumentDragStripFirst builds it) in a drawing view of 1280 x 1024 pixels
// with the point tool active. A timed step is one synthesized mouse motion
// through the view's mouse handler (the tool picks what is under the cursor,
// highlights it, snaps the preview point, moves it and asks for a repaint)
// and the repaint of the canvas. The cursor walks along the strip's
// segments, so that every step has a segment or a point under it. Goal: a
// step within one 16.7 ms frame; compare with DocumentDragStripFirst/100 of
// the same run.
//   motion_ms  the motion event alone (pick, highlight, snap, preview)
//   paint_ms   the repaint
// Without a display it is skipped. Hovering must leave the figure and its
// history as they were.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "StripViewScene.h"
#include "view/modes/vxDrawPointMode.h"

namespace {

struct HoverScene : StripViewScene {
    int step = 0;

    // A point a third of the way along the next side of the strip.
    wxPoint NextTarget()
    {
        const std::size_t n = strip.points.size();
        const std::size_t i = static_cast<std::size_t>(step++) % (n - 1);
        const s_point a = strip.points[i]->GetEngineObject()->as_point();
        const s_point b = strip.points[i + 1]->GetEngineObject()->as_point();
        return view->GetTransform()->WorldToDevice(
            s_point((2 * a.x.value + b.x.value) / 3, (2 * a.y.value + b.y.value) / 3));
    }
    void Motion(const wxPoint& p)
    {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(p);
        motion.SetEventObject(view->GetCanvas());
        view->OnMouse(motion);
    }
};

HoverScene* GetHoverScene(std::string& error)
{
    static HoverScene* scene = nullptr;
    if (scene != nullptr)
        return scene;
    if (!StripViewScene::Prepare(error))
        return nullptr;
    auto s = std::make_unique<HoverScene>();
    if (!s->Open(error))
        return nullptr;
    s->view->SetMode(std::make_shared<vxDrawView::DrawPointMode>(s->view));
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    enter.SetEventObject(s->view->GetCanvas());
    s->view->OnMouse(enter);
    scene = s.release();
    return scene;
}

void BM_ViewHoverPointTool100(benchmark::State& state)
{
    std::string error;
    HoverScene* scene = GetHoverScene(error);
    if (scene == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    vxDoc& doc = *scene->strip.doc;
    const bool modified = doc.IsModified();
    const std::size_t items = doc.GetItemSet()->drawOrder.Items().size();
    for (auto _ : state) {
        scene->Motion(scene->NextTarget());
        scene->Paint();
    }
    double motion = 0, paint = 0;
    constexpr int kParts = 20;
    for (int i = 0; i < kParts; ++i) {
        const wxPoint target = scene->NextTarget();
        motion += benchgui::Milliseconds([&] { scene->Motion(target); }, 1);
        paint += benchgui::Milliseconds([&] { scene->Paint(); }, 1);
    }
    state.counters["motion_ms"] = motion / kParts;
    state.counters["paint_ms"] = paint / kParts;
    if (doc.GetItemSet()->drawOrder.Items().size() != items || doc.IsModified() != modified)
        state.SkipWithError("hovering changed the figure");
}
BENCHMARK(BM_ViewHoverPointTool100)->Unit(benchmark::kMillisecond);

}  // namespace
