// Painting the shared 300-item figure (bench/drawing/Figure300.h), with the
// grid shown, as its drawing view paints it: 1280 x 1024 pixels into a
// memory bitmap through the canvas's own paint routine.
//   BM_ViewPaintFigure300   one full paint through vxDrawView::DrawFigure
//                           (background, record pass, grid, page, draw
//                           pass); beside it the same shapes drawn directly
//                           with the drawing context in the same run (no
//                           visitors, no recording, no cache checks) and the
//                           ratio (goals: a paint within 16.7 ms, the ratio
//                           at most 1.5);
//   BM_ViewPanEnvelope100   a repaint after a small pan of the figure with an
//                           envelope of 100 traces: the traces' picture is
//                           reused (goal: within 16.7 ms).
// Without a display both are skipped.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/dcgraph.h>
#include <wx/frame.h>
#include <wx/notebook.h>

#include "../drawing/BenchGui.h"
#include "../drawing/Figure300.h"
#include "../fileformat/FigureBenchSupport.h"
#include "document/vxDisplayDefaults.h"
#include "document/vxExpressionOrder.h"
#include "drawing/dc/ktDC.h"
#include "drawing/math/vxImageBuffer.h"
#include "engine/facade/FigureEngine.h"
#include "symbolic/nodes/SymScalarList.h"
#include "toolkit/wxGCDCEx.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxDrawViewVisitors.h"
#include "view/core/vxFrameInterface.h"

namespace {

using benchgui::Milliseconds;

constexpr int kWidth = 1280, kHeight = 1024;

// The main frame as the view sees it: a frame with a figure notebook.
class BenchFrame : public vxFrameInterface {
public:
    BenchFrame()
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "bench");
        notebook_ = new wxNotebook(frame_, wxID_ANY);
        frame_->SetClientSize(kWidth + 16, kHeight + 48);
        frame_->Show();
        SetMainFrame(this);
    }
    wxTopLevelWindow* GetFrameWindow() override { return frame_; }
    wxWindow* GetFigureNotebook() override { return notebook_; }
    wxSize GetFigureNotebookClientSize() override { return wxSize(kWidth, kHeight); }
    bool AddFigurePage(wxWindow* page, const wxString& title, bool select, int) override
    {
        return notebook_->AddPage(page, title, select);
    }
    void SetFigurePageTitle(int, const wxString&) override {}
    void RemoveFigurePage(int index) override { notebook_->RemovePage(index); }
    int GetFigurePageIndex(const wxWindow* page) override
    {
        for (std::size_t i = 0; i < notebook_->GetPageCount(); ++i)
            if (notebook_->GetPage(i) == page)
                return static_cast<int>(i);
        return -1;
    }
    bool SelectFigurePage(int) override { return true; }
    void SetFigurePageImage(int, int) override {}
    void SetStatusField1(const wxString&) override {}
    void SetStatusField2(const wxString&) override {}
    void NotifyToolPanel(const wxString&, const ToolPanelModeMessage&) override {}
    void LockForConflict(bool) override {}
    void SyncAngleModeChoice() override {}
    wxHelpControllerBase* GetHelpController() override { return nullptr; }
    bool HasCapture() override { return false; }
    void OnVariablesChanged(wxCommandEvent&) override {}

private:
    wxFrame* frame_;
    wxNotebook* notebook_;
};

SymScalar EngineVariable(vxDoc& doc, const char16_t* name)
{
    OrderedSymScalarList list;
    if (FigureEngine* engine = doc.GetFigureEngine())
        engine->CollectVariables(list);
    for (std::int32_t i = 0; i < list.GetCount(); ++i)
        if (VariableNameText(*list.ItemAt(static_cast<std::size_t>(i))) == name)
            return *list.ItemAt(static_cast<std::size_t>(i));
    return SymScalar();
}

// The figure in its view, painted into one bitmap; kept for the run (the
// toolkit is never shut down in the benchmark program).
struct Scene {
    BenchFrame frame;
    vxDoc* doc = new vxDoc;
    vxDrawView* view = new vxDrawView;
    wxBitmap bitmap{kWidth, kHeight, 24};
    wxMemoryDC memory;
    std::vector<vxItemShared> items;
    std::vector<ktShapeRecorder> shapes;
    vxItemShared envelope;

    void Paint() { view->GetCanvas()->PaintContents(memory); }
    // The recorded shapes of every item, drawn straight with a drawing
    // context on the graphics DC the canvas paints with.
    void PaintDirect()
    {
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxGCDCEx graphics(memory);
        ktDC dc(&graphics);
        dc.visibleRect = wxRect(0, 0, kWidth, kHeight);
        for (const ktShapeRecorder& recorder : shapes)
            recorder.DrawAll(dc, *wxBLACK, 0);
    }
};

Scene* GetScene(bool withEnvelope, std::string& error)
{
    static Scene* scenes[2] = {nullptr, nullptr};
    Scene*& scene = scenes[withEnvelope ? 1 : 0];
    if (scene != nullptr)
        return scene;
    if (!benchgui::GuiReady()) {
        error = "no display";
        return nullptr;
    }
    RegisterFigureLayersOnce();
    ResetKindDefaults();
    auto s = std::make_unique<Scene>();
    s->view->SetDocument(s->doc);
    s->view->OnCreate(s->doc, 0);
    if (s->view->GetCanvas() == nullptr) {
        error = "the view made no canvas";
        return nullptr;
    }
    s->view->GetCanvas()->GetParent()->SetSize(kWidth, kHeight);
    s->view->GetCanvas()->SetSize(kWidth, kHeight);
    figure300::Build(*s->doc);
    if (withEnvelope) {
        // Circles of radius s about a point, 100 of them.
        const vxItemShared hub = s->doc->AddPointAtPosition(s_point(-4, 4), SCReal(0.0)).lock();
        const vxItemShared rim = s->doc->AddPointAtPosition(s_point(-3, 4), SCReal(0.0)).lock();
        s->doc->AddDistanceConstraint(rim, hub, vxValue::ConstructFromText(u"s", 0));
        s->doc->GetVariables().Refresh();
        const vxItemShared circle = s->doc->AddCircle(hub, rim).lock();
        s->envelope = s->doc->AddTrace(EngineVariable(*s->doc, u"s"), SCReal(0.5), SCReal(3.0), SCReal(100.0),
                                       {circle}, false)
                          .lock();
        if (!s->envelope) {
            error = "no envelope";
            return nullptr;
        }
    }
    s->view->gridStyle.SetVisible(true);
    s->memory.SelectObject(s->bitmap);
    s->Paint();
    // The figure in the middle of the picture.
    s->view->GetTransform()->CentreOn(s_point(6, 5));
    s->Paint();
    s->items = figure300::ItemsInDrawOrder(*s->doc);
    for (const vxItemShared& item : s->items) {
        ktShapeRecorder recorder;
        if (s->view->itemShapeCache.GetShapes(item, recorder))
            s->shapes.push_back(recorder);
    }
    scene = s.release();
    return scene;
}

Scene* SceneOrSkip(benchmark::State& state, bool withEnvelope)
{
    std::string error;
    Scene* scene = GetScene(withEnvelope, error);
    if (scene == nullptr)
        state.SkipWithError(error.c_str());
    return scene;
}

void BM_ViewPaintFigure300(benchmark::State& state)
{
    Scene* scene = SceneOrSkip(state, false);
    if (scene == nullptr)
        return;
    for (auto _ : state)
        scene->Paint();
    const double paint = Milliseconds([&] { scene->Paint(); }, 20);
    const double direct = Milliseconds([&] { scene->PaintDirect(); }, 20);
    state.counters["paint_ms"] = paint;
    state.counters["direct_ms"] = direct;
    state.counters["ratio_to_direct"] = paint / direct;
    state.counters["items"] = static_cast<double>(scene->items.size());
    state.counters["recorded"] = static_cast<double>(scene->shapes.size());
    // Where a paint's time goes: the grid, each pass over the items, on a
    // context the canvas makes as it does for its paint (with its caches).
    wxGCDCEx graphics(scene->memory);
    const std::shared_ptr<ktDC> context = scene->view->GetCanvas()->MakeDC(&graphics, true, true);
    ktDC& dc = *context;
    dc.SetViewServices(scene->view);
    dc.visibleRect = wxRect(0, 0, kWidth, kHeight);
    const vxDisplayProperties style;
    state.counters["grid_ms"] = Milliseconds([&] { scene->view->DrawGrid(graphics, style, false); }, 20);
    auto pass = [&](bool record) {
        if (record)
            scene->view->itemShapeCache.Clear();
        dc.enabled = !record;
        vxDrawView::DrawVisitor visitor(scene->view, &dc, record, false);
        scene->doc->WalkItems(visitor, 1);
        dc.enabled = true;
    };
    state.counters["record_pass_ms"] = Milliseconds([&] { pass(true); }, 20);
    state.counters["draw_pass_ms"] = Milliseconds([&] { pass(false); }, 20);
}
BENCHMARK(BM_ViewPaintFigure300)->Unit(benchmark::kMillisecond);

void BM_ViewPanEnvelope100(benchmark::State& state)
{
    Scene* scene = SceneOrSkip(state, true);
    if (scene == nullptr)
        return;
    vxViewTransform& view = *scene->view->GetTransform();
    const std::shared_ptr<vxImageBuffer> picture = scene->view->GetCanvas()->GetEnvelopeBuffers()->Find(scene->envelope);
    double sign = 1;
    for (auto _ : state) {
        view.Scroll(s_vector(sign * 2.0, sign * 1.0));
        sign = -sign;
        scene->Paint();
    }
    const bool reused = scene->view->GetCanvas()->GetEnvelopeBuffers()->Find(scene->envelope) == picture;
    state.counters["pan_paint_ms"] = Milliseconds(
        [&] {
            view.Scroll(s_vector(sign * 2.0, sign * 1.0));
            sign = -sign;
            scene->Paint();
        },
        20);
    state.counters["picture_reused"] = reused && picture ? 1 : 0;
    state.counters["fresh_paint_ms"] = Milliseconds(
        [&] {
            scene->view->GetCanvas()->ClearEnvelopeBuffers();
            scene->Paint();
        },
        3);
}
BENCHMARK(BM_ViewPanEnvelope100)->Unit(benchmark::kMillisecond);

}  // namespace
