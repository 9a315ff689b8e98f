// Exporting the shared 300-item figure (bench/drawing/Figure300.h) from its
// drawing view of 800 x 600 pixels:
//   BM_ExportPng300Dpi      the whole A4 paper's width and height as a PNG
//                           at 300 dpi (about 2480 x 3510 pixels): rendering
//                           and saving (goal: under 1 s);
//   BM_ExportGif100Frames   an animated GIF of the canvas over a variable,
//                           100 frames of 800 x 600 (goal: under
//                           10 s), with the time a frame takes to render and
//                           to encode.
// Without a display both are skipped.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <memory>
#include <string>

#include <wx/dcmemory.h>
#include <wx/filename.h>

#include "../drawing/BenchGui.h"
#include "../drawing/Figure300.h"
#include "../fileformat/FigureBenchSupport.h"
#include "BenchViewFrame.h"
#include "document/vxDisplayDefaults.h"
#include "document/vxVariableContainer.h"
#include "items/vxViewTransform.h"
#include "toolkit/AnimationEncoder.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/export/vxImageExport.h"

namespace {

using benchgui::Milliseconds;

constexpr int kWidth = 800, kHeight = 600;

struct ExportScene {
    BenchFrame frame{kWidth, kHeight};
    vxDoc* doc = new vxDoc;
    vxDrawView* view = new vxDrawView;
    wxString folder;
};

ExportScene* GetScene(std::string& error)
{
    static ExportScene* scene = nullptr;
    if (scene != nullptr)
        return scene;
    if (!benchgui::GuiReady()) {
        error = "no display";
        return nullptr;
    }
    RegisterFigureLayersOnce();
    ResetKindDefaults();
    auto s = std::make_unique<ExportScene>();
    if (!OpenBenchView(*s->doc, *s->view, kWidth, kHeight, error))
        return nullptr;
    figure300::Build(*s->doc);
    // A circle of radius s, locked, for the animation to run over.
    const vxItemShared hub = s->doc->AddPointAtPosition(s_point(-4, 4), SCReal(0.0)).lock();
    const vxItemShared rim = s->doc->AddPointAtPosition(s_point(-3, 4), SCReal(0.0)).lock();
    s->doc->AddDistanceConstraint(rim, hub, vxValue::ConstructFromText(u"s", 0));
    s->doc->GetVariables().Refresh();
    s->doc->AddCircle(hub, rim);
    vxVariable& variable = s->doc->GetVariables().entries[u"s"];
    variable.flag = true;
    variable.minimum = SCReal(0.5);
    variable.maximum = SCReal(3.0);
    // 10 frames a second for 10 seconds.
    variable.stepsDivisor = 10;
    variable.animationMode = kAnimateContinuous;
    s->doc->GetVariables().ApplyOne(u"s");
    // The first drawing sets the screen's resolution and places the paper;
    // the figure then goes to the middle of the canvas.
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC memory(bitmap);
    s->view->GetCanvas()->PaintContents(memory);
    s->view->GetTransform()->CentreOn(s_point(6, 5));
    s->view->GetCanvas()->PaintContents(memory);
    char pattern[] = "/tmp/pl_export_bench_XXXXXX";
    const char* made = mkdtemp(pattern);
    s->folder = made != nullptr ? made : "/tmp";
    scene = s.release();
    return scene;
}

ExportScene* SceneOrSkip(benchmark::State& state)
{
    std::string error;
    ExportScene* scene = GetScene(error);
    if (scene == nullptr)
        state.SkipWithError(error.c_str());
    return scene;
}

void BM_ExportPng300Dpi(benchmark::State& state)
{
    ExportScene* scene = SceneOrSkip(state);
    if (scene == nullptr)
        return;
    wxRect paper, printable;
    if (!scene->view->GetPageRects(paper, printable)) {
        state.SkipWithError("no page");
        return;
    }
    const wxString path = scene->folder + "/figure.png";
    for (auto _ : state)
        scene->view->ExportImage(path, 300, kImageTypePNG, nullptr, paper);
    wxImage image;
    state.counters["render_ms"] =
        Milliseconds([&] { scene->view->RenderImage(image, 300, kImageTypePNG, false, paper); }, 3);
    state.counters["save_ms"] = Milliseconds([&] { image.SaveFile(path, wxBITMAP_TYPE_PNG); }, 3);
    state.counters["width"] = image.GetWidth();
    state.counters["height"] = image.GetHeight();
    wxRemoveFile(path);
}
BENCHMARK(BM_ExportPng300Dpi)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportGif100Frames(benchmark::State& state)
{
    ExportScene* scene = SceneOrSkip(state);
    if (scene == nullptr)
        return;
    const wxString path = scene->folder + "/figure.gif";
    bool written = false;
    for (auto _ : state)
        written = scene->view->ExportAnimation(path, 96, 0, 10, "s", wxRect(0, 0, kWidth, kHeight));
    if (!written)
        state.SkipWithError("the animation was not written");
    wxImage frame;
    state.counters["frame_render_ms"] =
        Milliseconds([&] { scene->view->RenderImage(frame, 96, kImageTypeBMP, false, wxRect(0, 0, kWidth, kHeight)); },
                     10);
    const wxString scratch = scene->folder + "/encode.gif";
    wxAnimationGIFEncoder encoder(scratch);
    state.counters["frame_encode_ms"] = Milliseconds([&] { encoder.AddFrame(frame); }, 10);
    state.counters["frames"] = AnimationFrameCount(10, 10, kAnimateContinuous);
    state.counters["frame_width"] = frame.GetWidth();
    state.counters["frame_height"] = frame.GetHeight();
    // What the figure takes to follow the variable, once per frame.
    vxVariableContainer& variables = scene->doc->GetVariables();
    double value = 1.0;
    state.counters["variable_change_ms"] = Milliseconds(
        [&] {
            value = value == 1.0 ? 1.5 : 1.0;
            variables.entries[u"s"].value = SymScalar::ConstructReal(SCReal(value));
            variables.ApplyOne(u"s");
        },
        10);
    wxRemoveFile(path);
    wxRemoveFile(scratch);
}
BENCHMARK(BM_ExportGif100Frames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
