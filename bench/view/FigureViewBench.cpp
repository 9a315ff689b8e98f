// Painting the shared 300-item figure (bench/drawing/Figure300.h), with the
// grid shown, as its drawing view paints it: 1280 x 1024 pixels into a
// memory bitmap through the canvas's own paint routine.
//   BM_ViewPaintFigure300   one full paint through vxDrawView::DrawFigure
//                           (background, grid, page, the items drawn and
//                           recorded in one walk); beside it the same
//                           picture drawn directly with the drawing
//                           context in the same run (no
//                           visitors, no recording, no cache checks): the
//                           white and page backgrounds, the grid as the
//                           paint's own tile copied at the same lattice, the
//                           page boundary's lines, the recorded shapes of
//                           every item (in black, fills solid), and every
//                           text the paint draws as that text in its font
//                           and colour at its place (gathered from one
//                           paint before the timing, with the values
//                           typeset rather than copied from their
//                           pictures); the ratio (goals: a paint within
//                           16.7 ms, the ratio at most 1.5), and how many
//                           pixels of the two pictures differ (ImageMagick's
//                           compare -metric AE -fuzz 10%; -1 without it);
//   BM_ViewPanEnvelope100   a repaint after a small pan of the figure with an
//                           envelope of 100 traces: the traces' picture is
//                           reused (goal: within 16.7 ms).
//   BM_ViewHoverPick300     hover picking: vxDrawView::PickTarget at 1,000
//                           mouse positions over the figure, beside a plain
//                           loop over the same recorded shapes (top item
//                           first, the first exact hit) in the same run
//                           (goals: one pick within 1 ms, at most 3 times
//                           the plain loop).
// Without a display all are skipped.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <wx/dcmemory.h>
#include <wx/dcgraph.h>
#include <wx/frame.h>
#include <wx/notebook.h>

#include "../drawing/BenchGui.h"
#include "../drawing/Figure300.h"
#include "../fileformat/FigureBenchSupport.h"
#include "BenchViewFrame.h"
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
#include "drawing/images/vxItemImage.h"
#include "view/core/vxFrameInterface.h"
#include "view/core/vxGridDrawing.h"

namespace {

using benchgui::Milliseconds;

constexpr int kWidth = 1280, kHeight = 1024;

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

// One text as the paint drew it, in device pixels.
struct DrawnText {
    wxString text;
    wxFont font;
    wxColour foreground, background;
    int backgroundMode = wxBRUSHSTYLE_TRANSPARENT;
    wxPoint at;
    wxRect box;
};

// The program's graphics DC, noting every text drawn through it.
class TextNotingImpl : public wxGCDCImplEx {
public:
    TextNotingImpl(wxDC* owner, const wxMemoryDC& dc, std::vector<DrawnText>& texts)
        : wxGCDCImplEx(owner, dc), texts_(texts)
    {
    }
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override
    {
        wxCoord w = 0, h = 0;
        DoGetTextExtent(text, &w, &h);
        texts_.push_back({text, m_font, m_textForegroundColour, m_textBackgroundColour, m_backgroundMode,
                          wxPoint(x, y), wxRect(x, y, w, h)});
        wxGCDCImplEx::DoDrawText(text, x, y);
    }

private:
    std::vector<DrawnText>& texts_;
};

// Not a wxGCDCEx to the drawing code, so every text it draws goes through
// DoDrawText (used only to gather them).
class TextNotingDC : public wxDC {
public:
    TextNotingDC(const wxMemoryDC& dc, std::vector<DrawnText>& texts) : wxDC(new TextNotingImpl(this, dc, texts))
    {
    }
};

// A recorded filled rectangle that holds a drawn text stands for it (a
// label's or a typeset value's box).
bool HoldsText(const wxRect& rect, const std::vector<DrawnText>& texts)
{
    for (const DrawnText& text : texts)
        if (rect.Contains(text.box.GetLeft() + text.box.GetWidth() / 2, text.box.GetTop() + text.box.GetHeight() / 2))
            return true;
    return false;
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
    // What the direct drawing draws, gathered from a paint.
    std::vector<std::shared_ptr<ktShapeSet::Shape>> plainShapes;
    std::vector<DrawnText> texts;
    wxBrush page;
    wxBitmap gridTile;
    vxGridLattice lattice;
    wxPen boundaryPen;
    std::vector<std::pair<wxPoint, wxPoint>> boundary;

    void Paint() { view->GetCanvas()->PaintContents(memory); }

    // The recorded shapes of the last paint, and the direct drawing's
    // picture gathered from them (after a paint, at the view as it is).
    void GatherShapesAndDirect()
    {
        shapes.clear();
        for (const vxItemShared& item : items) {
            ktShapeRecorder recorder;
            if (view->itemShapeCache.GetShapes(item, recorder))
                shapes.push_back(recorder);
        }
        GatherDirect();
    }

    // The paint's texts, grid and page boundary, and every recorded shape
    // but the rectangles that stand for texts; after a paint.
    void GatherDirect()
    {
        texts.clear();
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        {
            TextNotingDC noting(memory, texts);
            view->GetCanvas()->Draw(noting, false, true);
        }
        Paint();
        plainShapes.clear();
        for (const ktShapeRecorder& recorder : shapes)
            recorder.ForEachPartKey([&](int key) {
                for (const auto& shape : recorder.GetPart(key)->GetShapes()) {
                    const auto* rect = dynamic_cast<const ktShapeSet::SolidRect*>(shape.get());
                    if (rect == nullptr || !HoldsText(rect->GetRect(), texts))
                        plainShapes.push_back(shape);
                }
            });
        const vxDisplayProperties style;
        page = style.MakeBrush(35);
        // The grid as the paint lays it out.
        lattice = vxGridLattice();
        const vxViewTransform& transform = *view->GetTransform();
        const wxRect area = view->GetDrawingArea(false);
        const s_region region = s_region::ConstructFromPoints(
            transform.DeviceToWorld(area.GetTopLeft()),
            transform.DeviceToWorld(wxPoint(area.x + area.width - 1, area.y + area.height - 1)));
        if (view->gridStyle.GetVisible(9))
            ComputeGridLattice(region, view->cachedGridStepX.value, view->cachedGridStepY.value, lattice);
        gridTile = view->gridTile;
        boundary.clear();
        wxRect paper, printable;
        if (style.GetVisible(12) && view->GetPageRects(paper, printable)) {
            boundaryPen = style.MakePen(12);
            const int x = paper.x, y = paper.y, r = paper.GetRight(), b = paper.GetBottom();
            boundary = {{{x, y}, {r, y}}, {{r, y}, {r, b}}, {{r, b}, {x, b}}, {{x, b}, {x, y}}};
            const int px = printable.x, py = printable.y, pr = printable.GetRight(), pb = printable.GetBottom();
            if (px != x)
                boundary.push_back({{px, py}, {px, pb}});
            if (pr != r)
                boundary.push_back({{pr, py}, {pr, pb}});
            if (py != y)
                boundary.push_back({{px, py}, {pr, py}});
            if (pb != b)
                boundary.push_back({{px, pb}, {pr, pb}});
        }
    }

    // The same picture drawn straight with a drawing context on the
    // graphics DC the canvas paints with.
    void PaintDirect()
    {
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxGCDCEx graphics(memory);
        graphics.SetBackground(page);
        graphics.Clear();
        BlitGridTiles(graphics, gridTile, page, *view->GetTransform(), lattice, view->gridRowThreshold);
        if (!boundary.empty()) {
            graphics.SetPen(boundaryPen);
            for (const auto& [from, to] : boundary)
                graphics.DrawLine(from, to);
        }
        ktDC dc(&graphics);
        dc.visibleRect = wxRect(0, 0, kWidth, kHeight);
        for (const auto& shape : plainShapes)
            shape->Draw(dc, *wxBLACK, 0);
        // Each text as the paint draws a text line without a background:
        // straight to the graphics context.
        wxGraphicsContext* context = graphics.GetGraphicsContext();
        for (const DrawnText& text : texts) {
            graphics.SetFont(text.font);
            graphics.SetTextForeground(text.foreground);
            graphics.SetTextBackground(text.background);
            graphics.SetBackgroundMode(text.backgroundMode);
            if (text.backgroundMode == wxBRUSHSTYLE_TRANSPARENT && text.text.find('\n') == wxString::npos)
                context->DrawText(text.text, text.at.x, text.at.y);
            else
                graphics.DrawText(text.text, text.at);
        }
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
    if (!OpenBenchView(*s->doc, *s->view, kWidth, kHeight, error))
        return nullptr;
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
    s->GatherShapesAndDirect();
    scene = s.release();
    return scene;
}

// Both pictures written to the temporary folder (kept there to look at) and
// compared by ImageMagick: the pixels that differ by more than 10%, or -1
// when either could not be written or compare could not run.
double DifferingPixels(Scene& scene)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string paint = (folder / "pl_bench_paint_view.png").string();
    const std::string direct = (folder / "pl_bench_paint_direct.png").string();
    scene.Paint();
    scene.memory.SelectObject(wxNullBitmap);
    const bool paintSaved = scene.bitmap.SaveFile(paint, wxBITMAP_TYPE_PNG);
    scene.memory.SelectObject(scene.bitmap);
    scene.PaintDirect();
    scene.memory.SelectObject(wxNullBitmap);
    const bool directSaved = scene.bitmap.SaveFile(direct, wxBITMAP_TYPE_PNG);
    scene.memory.SelectObject(scene.bitmap);
    if (!paintSaved || !directSaved)
        return -1;
    const std::string command = "compare -metric AE -fuzz 10% '" + paint + "' '" + direct + "' null: 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    const int status = pclose(pipe);
    // compare exits with 1 when the pictures differ, 2 on an error.
    char* end = nullptr;
    const double count = read ? std::strtod(line, &end) : 0;
    if (!read || end == line || status == -1 || WEXITSTATUS(status) > 1)
        return -1;
    return count;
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
    state.counters["texts"] = static_cast<double>(scene->texts.size());
    state.counters["pixels_differ"] = DifferingPixels(*scene);
    // Where a paint's time goes: the grid and the walk over the items, on a
    // context the canvas makes as it does for its paint (with its caches).
    wxGCDCEx graphics(scene->memory);
    const std::shared_ptr<ktDC> context = scene->view->GetCanvas()->MakeDC(&graphics, true, true);
    ktDC& dc = *context;
    dc.SetViewServices(scene->view);
    dc.visibleRect = wxRect(0, 0, kWidth, kHeight);
    const vxDisplayProperties style;
    state.counters["grid_ms"] = Milliseconds([&] { scene->view->DrawGrid(graphics, style, false); }, 20);
    state.counters["items_ms"] = Milliseconds(
        [&] {
            scene->view->itemShapeCache.Clear();
            vxDrawView::PaintVisitor visitor(scene->view, &dc, false, false);
            scene->doc->WalkItems(visitor, 1);
        },
        20);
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

void BM_ViewHoverPick300(benchmark::State& state)
{
    Scene* scene = SceneOrSkip(state, false);
    if (scene == nullptr)
        return;
    scene->Paint();
    std::mt19937 rng(300);
    std::vector<wxPoint> mouse;
    for (int i = 0; i < 1000; ++i)
        mouse.emplace_back(static_cast<int>(rng() % kWidth), static_cast<int>(rng() % kHeight));
    vxDrawView& view = *scene->view;
    int found = 0;
    auto hover = [&] {
        found = 0;
        for (const wxPoint& p : mouse)
            found += view.PickTarget(p, 2, 0) != nullptr;
    };
    // The same shapes tested straight, top item first.
    std::vector<const ktShapeRecorder*> top;
    for (auto it = scene->items.rbegin(); it != scene->items.rend(); ++it)
        if (const ktShapeRecorder* shapes = view.itemShapeCache.Find(*it))
            top.push_back(shapes);
    int plainFound = 0;
    auto plain = [&] {
        plainFound = 0;
        for (const wxPoint& p : mouse) {
            const wxRect pick(p.x - 2, p.y - 2, 4, 4);
            for (const ktShapeRecorder* shapes : top)
                if (shapes->Intersects(pick, -1)) {
                    ++plainFound;
                    break;
                }
        }
    };
    for (auto _ : state)
        hover();
    const double pick = Milliseconds(hover, 5);
    const double loop = Milliseconds(plain, 5);
    state.counters["pick_ms"] = pick / 1000;
    state.counters["plain_ms"] = loop / 1000;
    state.counters["ratio_to_plain"] = pick / loop;
    state.counters["hits"] = found;
    state.counters["plain_hits"] = plainFound;
}
BENCHMARK(BM_ViewHoverPick300)->Unit(benchmark::kMillisecond);

}  // namespace

// One zoom step (in, then out) or one geometry-scale step (up, then down)
// of the 300-item figure through the view's commands, each followed by one
// full paint, beside the shapes drawn directly at both levels (goals: a step within
// 16.7 ms, at most twice the direct drawing). Where the time goes: the
// scroll-bar update (the figure extent and the curves' samplings dropped),
// the paint after it (curves sampled again), a plain repaint, and the
// undo snapshot a scale step writes.
void ZoomOrScaleSteps(benchmark::State& state, bool scale)
{
    Scene* scene = SceneOrSkip(state, false);
    if (scene == nullptr)
        return;
    vxDrawView& view = *scene->view;
    bool up = true;
    auto step = [&] {
        wxCommandEvent event(wxEVT_MENU);
        if (scale)
            up ? view.OnScaleGeometryUp(event) : view.OnScaleGeometryDown(event);
        else
            up ? view.OnZoomIn(event) : view.OnZoomOut(event);
        up = !up;
        scene->Paint();
    };
    for (auto _ : state)
        step();
    if (!up)
        step();
    const double stepped = Milliseconds(step, 20);
    // The steps paint the figure at both zoom levels (or scales) in turn:
    // the direct drawing is timed at both, with the shapes and texts each
    // paints, and averaged.
    step();
    scene->GatherShapesAndDirect();
    const double directStepped = Milliseconds([&] { scene->PaintDirect(); }, 20);
    step();
    scene->GatherShapesAndDirect();
    const double direct = (directStepped + Milliseconds([&] { scene->PaintDirect(); }, 20)) / 2;
    state.counters["step_paint_ms"] = stepped;
    state.counters["direct_ms"] = direct;
    state.counters["ratio_to_direct"] = stepped / direct;
    state.counters["scrollbars_ms"] = Milliseconds([&] { view.UpdateScrollbars(); }, 20);
    state.counters["paint_after_resample_ms"] = Milliseconds(
        [&] {
            scene->doc->InvalidateCurveCaches();
            scene->Paint();
        },
        20);
    state.counters["repaint_ms"] = Milliseconds([&] { scene->Paint(); }, 20);
    // A zoom drops the typeset values' pictures: they are laid out again.
    state.counters["paint_after_values_dropped_ms"] = Milliseconds(
        [&] {
            view.GetCanvas()->GetValueBuffers()->Clear();
            scene->Paint();
        },
        20);
    if (scale) {
        std::u16string text;
        state.counters["snapshot_text_ms"] = Milliseconds([&] { scene->doc->WriteSnapshotText(text); }, 10);
    }
}

void BM_ViewZoomStepFigure300(benchmark::State& state) { ZoomOrScaleSteps(state, false); }
BENCHMARK(BM_ViewZoomStepFigure300)->Unit(benchmark::kMillisecond);

void BM_ViewScaleStepFigure300(benchmark::State& state) { ZoomOrScaleSteps(state, true); }
BENCHMARK(BM_ViewScaleStepFigure300)->Unit(benchmark::kMillisecond);
