// Drawing and picking the shared 300-item figure (Figure300.h), saved as a
// figure file and opened again, on an 800 x 600 bitmap through a wxGCDC:
//   BM_RedrawFigure300   one frame as the view draws it: every item in its
//                        own recording, the value cache attached and warm;
//                        the first frame (cold cache) and the frame of
//                        BM_PlainDCFigure300 measured in the same run are
//                        reported beside it (goal: at most 3 times plain);
//   BM_PlainDCFigure300  the same recorded shapes and label pictures drawn
//                        straight on the wxGCDC, the floor of a frame;
//   BM_PickFigure300     one click as the view picks: every item, topmost
//                        first, drawn alone into a fresh recorder with the
//                        context disabled, its parts tested against a 4 x 4
//                        rectangle grown by their pens, the hits ranked and
//                        the target made (goal: at most 0.25 of a frame).
// Without a display every one of them is skipped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include "../fileformat/FigureBenchSupport.h"
#include "BenchGui.h"
#include "Figure300.h"
#include "document/vxDisplayDefaults.h"
#include "drawing/dc/ktDC.h"
#include "drawing/math/vxImageBuffer.h"
#include "drawing/shapes/ktShapeRecorder.h"
#include "fileformat/vxDocIO.h"

namespace {

using benchgui::GuiReady;
using benchgui::Milliseconds;

// One primitive of the plain frame.
struct PlainShape {
    enum Kind { Line, Arc, Circle, Polygon, Lines, Picture } kind;
    std::vector<wxPoint> points;  // Arc: start, end, centre; Circle: centre, (radius, 0)
    int width = 1;
    bool filled = false;
    wxBitmap picture;
};

// The opened figure, its images, the picture and the contexts of the run.
struct Scene {
    vxDoc doc;
    figure300::Images images;
    vxViewTransform view = figure300::View();
    std::vector<vxItemShared> items;
    std::vector<ktShapeRecorder> recorded;
    wxBitmap bitmap{800, 600};
    wxMemoryDC memory;
    std::unique_ptr<wxGCDC> graphics;
    ktDC dc;
    std::shared_ptr<vxValueBufferSet> cache;
    std::vector<PlainShape> plain;
    double firstFrameMs = 0;
    wxRect click;

    // One frame as the view draws it.
    void DrawFrame()
    {
        graphics->SetBackground(*wxWHITE_BRUSH);
        graphics->Clear();
        const std::shared_ptr<vxItem::ItemLookup> lookup = doc.GetItemLookup();
        for (std::size_t i = 0; i < items.size(); ++i) {
            dc.recorder = ktShapeRecorder();
            dc.StartRecording(-1);
            images.For(*items[i]).DrawItem(&dc, &view, items[i], lookup);
            dc.StopRecording();
            recorded[i] = dc.GetRecorder();
        }
    }

    void DrawPlainFrame()
    {
        wxGCDC& g = *graphics;
        g.SetBackground(*wxWHITE_BRUSH);
        g.Clear();
        for (const PlainShape& s : plain) {
            g.SetPen(wxPen(*wxBLACK, s.width));
            g.SetBrush(s.filled ? *wxBLACK_BRUSH : *wxTRANSPARENT_BRUSH);
            switch (s.kind) {
            case PlainShape::Line:
                g.DrawLine(s.points[0], s.points[1]);
                break;
            case PlainShape::Arc:
                g.DrawArc(s.points[0], s.points[1], s.points[2]);
                break;
            case PlainShape::Circle:
                g.DrawCircle(s.points[0], s.points[1].x);
                break;
            case PlainShape::Polygon:
                g.DrawPolygon(static_cast<int>(s.points.size()), s.points.data());
                break;
            case PlainShape::Lines:
                g.DrawLines(static_cast<int>(s.points.size()), s.points.data());
                break;
            case PlainShape::Picture:
                g.DrawBitmap(s.picture, s.points[0], false);
                break;
            }
        }
    }

    // The recorded shapes of the last frame as plain primitives; the labels'
    // and typeset values' rectangles as the pictures the frame drew there.
    void CollectPlainShapes()
    {
        graphics.reset();
        memory.SelectObject(wxNullBitmap);
        const wxRect whole(0, 0, bitmap.GetWidth(), bitmap.GetHeight());
        for (const ktShapeRecorder& recorder : recorded)
            for (const int key : recorder.GetPartKeys()) {
                const ktShapeSet* part = recorder.GetPart(key);
                if (part == nullptr)
                    continue;
                std::vector<wxRect> rects;
                for (const auto& shape : part->GetShapes())
                    if (const auto* r = dynamic_cast<const ktShapeSet::SolidRect*>(shape.get()))
                        rects.push_back(r->GetRect().Intersect(whole));
                for (const auto& shape : part->GetShapes())
                    AddPlain(*shape);
                for (const wxRect& r : rects) {
                    bool inner = r.IsEmpty();
                    for (const wxRect& other : rects)
                        inner = inner || (other != r && other.Contains(r));
                    if (!inner)
                        plain.push_back({PlainShape::Picture, {r.GetTopLeft()}, 1, false, bitmap.GetSubBitmap(r)});
                }
            }
        memory.SelectObject(bitmap);
        graphics = std::make_unique<wxGCDC>(memory);
        dc.SetDC(graphics.get());
    }

    void AddPlain(const ktShapeSet::Shape& shape)
    {
        if (const auto* s = dynamic_cast<const ktShapeSet::Segment*>(&shape)) {
            plain.push_back({PlainShape::Line, {s->GetStart(), s->GetEnd()}, s->GetWidth(), false, wxBitmap()});
        } else if (const auto* a = dynamic_cast<const ktShapeSet::Arc*>(&shape)) {
            plain.push_back({PlainShape::Arc, {a->GetStart(), a->GetEnd(), a->GetCentre()}, a->GetWidth(), false, wxBitmap()});
        } else if (const auto* c = dynamic_cast<const ktShapeSet::Circle*>(&shape)) {
            const bool solid = dynamic_cast<const ktShapeSet::SolidCircle*>(&shape) != nullptr;
            plain.push_back({PlainShape::Circle, {c->GetCentre(), wxPoint(c->GetRadius(), 0)}, c->GetWidth(), solid, wxBitmap()});
        } else if (const auto* p = dynamic_cast<const ktShapeSet::Polygon*>(&shape)) {
            std::vector<wxPoint> points;
            for (unsigned i = 0; i < p->GetPointCount(); ++i) {
                const wxRealPoint v = p->GetVertices().GetPoint(i);
                points.emplace_back(static_cast<int>(v.x), static_cast<int>(v.y));
            }
            const bool open = dynamic_cast<const ktShapeSet::PolyLine*>(&shape) != nullptr;
            const bool solid = dynamic_cast<const ktShapeSet::SolidPolygon*>(&shape) != nullptr;
            plain.push_back({open ? PlainShape::Lines : PlainShape::Polygon, points, p->GetWidth(), solid, wxBitmap()});
        }
    }

    // One click as the view picks: the target of the best hit, if any.
    vxItemTargetShared Pick(ktDC& pickDC)
    {
        const std::shared_ptr<vxItem::ItemLookup> lookup = doc.GetItemLookup();
        vxItemShared best;
        int bestCategory = 1 << 30, bestPart = -1;
        wxRect bestBounds;
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            vxItemImage& image = images.For(**it);
            pickDC.recorder = ktShapeRecorder();
            pickDC.StartRecording(-1);
            image.DrawItem(&pickDC, &view, *it, lookup);
            pickDC.StopRecording();
            const ktShapeRecorder recorder = pickDC.GetRecorder();
            for (const int key : recorder.GetPartKeys()) {
                if (key < 0)
                    continue;
                wxRect query = click;
                int width = 0;
                if (image.GetPenStyle(*it, key, &width, nullptr))
                    query.Inflate(width);
                if (!recorder.Intersects(query, key))
                    continue;
                const int category = image.GetCategory(*it, &view, click);
                if (category < bestCategory) {
                    best = *it;
                    bestCategory = category;
                    bestPart = key;
                    bestBounds = recorder.GetPartBounds(key);
                }
            }
        }
        return best ? images.For(*best).CreateTarget(best, bestBounds, bestPart) : nullptr;
    }
};

// The scene, made once: null (with the reason) when it cannot be.
Scene* GetScene(std::string& error)
{
    // Kept to the end of the process: the toolkit's objects are never
    // destroyed after the toolkit.
    static Scene* scene = nullptr;
    static std::string failure;
    if (scene != nullptr || !failure.empty()) {
        error = failure;
        return scene;
    }
    if (!GuiReady()) {
        error = failure = "no display";
        return nullptr;
    }
    RegisterFigureLayersOnce();
    // The built-in style of every kind, as the program starts with.
    ResetKindDefaults();
    const wxString path = wxFileName::CreateTempFileName("pl_figure300");
    {
        vxDoc built;
        figure300::Build(built);
        wxString reason;
        if (!vxDocIO::SaveDocumentFile(built, path, reason)) {
            error = failure = "the figure was not saved: " + reason.ToStdString();
            return nullptr;
        }
    }
    auto s = std::make_unique<Scene>();
    const bool opened = vxDocIO::LoadDocument(s->doc, path, true);
    wxRemoveFile(path);
    if (!opened) {
        error = failure = "the figure did not open";
        return nullptr;
    }
    s->items = figure300::ItemsInDrawOrder(s->doc);
    s->recorded.resize(s->items.size());
    s->memory.SelectObject(s->bitmap);
    s->graphics = std::make_unique<wxGCDC>(s->memory);
    s->dc.SetDC(s->graphics.get());
    s->dc.visibleRect = wxRect(0, 0, 800, 600);
    s->cache = std::make_shared<vxValueBufferSet>(&s->view);
    s->dc.SetValueBufferSet(s->cache);
    s->firstFrameMs = Milliseconds([&] { s->DrawFrame(); }, 1);
    s->DrawFrame();
    // The click: on the value of the first distance constraint.
    for (std::size_t i = 0; i < s->items.size(); ++i)
        if (dynamic_cast<const vxDistanceConstraint*>(s->items[i].get()) != nullptr) {
            const wxRect label = s->recorded[i].GetPartBounds(1);
            s->click = wxRect(label.x + label.width / 2 - 2, label.y + label.height / 2 - 2, 4, 4);
            break;
        }
    s->CollectPlainShapes();
    scene = s.release();
    return scene;
}

// The scene; null, with the benchmark skipped, when there is none.
Scene* SceneOrSkip(benchmark::State& state)
{
    std::string error;
    Scene* scene = GetScene(error);
    if (scene == nullptr)
        state.SkipWithError(error.c_str());
    return scene;
}

void BM_RedrawFigure300(benchmark::State& state)
{
    Scene* scene = SceneOrSkip(state);
    if (scene == nullptr)
        return;
    for (auto _ : state)
        scene->DrawFrame();
    const double frame = Milliseconds([&] { scene->DrawFrame(); }, 10);
    const double plain = Milliseconds([&] { scene->DrawPlainFrame(); }, 10);
    state.counters["frame_ms"] = frame;
    state.counters["plain_ms"] = plain;
    state.counters["ratio_to_plain"] = frame / plain;
    state.counters["first_frame_ms"] = scene->firstFrameMs;
    state.counters["items"] = static_cast<double>(scene->items.size());
}
BENCHMARK(BM_RedrawFigure300)->Unit(benchmark::kMillisecond);

void BM_PlainDCFigure300(benchmark::State& state)
{
    Scene* scene = SceneOrSkip(state);
    if (scene == nullptr)
        return;
    for (auto _ : state)
        scene->DrawPlainFrame();
    state.counters["shapes"] = static_cast<double>(scene->plain.size());
}
BENCHMARK(BM_PlainDCFigure300)->Unit(benchmark::kMillisecond);

void BM_PickFigure300(benchmark::State& state)
{
    Scene* scene = SceneOrSkip(state);
    if (scene == nullptr)
        return;
    ktDC pickDC;
    pickDC.SetDC(scene->graphics.get());
    pickDC.visibleRect = scene->dc.visibleRect;
    pickDC.SetValueBufferSet(scene->cache);
    pickDC.enabled = false;
    vxItemTargetShared target;
    for (auto _ : state) {
        target = scene->Pick(pickDC);
        benchmark::DoNotOptimize(target);
    }
    if (!target || dynamic_cast<const vxDistanceConstraint*>(target->item.lock().get()) == nullptr) {
        state.SkipWithError("the click found no distance constraint");
        return;
    }
    const double pick = Milliseconds([&] { scene->Pick(pickDC); }, 10);
    const double frame = Milliseconds([&] { scene->DrawFrame(); }, 10);
    state.counters["pick_ms"] = pick;
    state.counters["frame_ms"] = frame;
    state.counters["ratio_to_frame"] = pick / frame;
    state.counters["picked_part"] = target->partKey;
}
BENCHMARK(BM_PickFigure300)->Unit(benchmark::kMillisecond);

}  // namespace
