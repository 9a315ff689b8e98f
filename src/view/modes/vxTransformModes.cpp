// The reflection, rotation, dilation and translation tools: the parameter
// picked or drawn, the transform made by its generator, all in one step.
#include "view/modes/vxTransformModes.h"

#include <cmath>

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "document/vxLine.h"
#include "drawing/images/vxItemImage.h"
#include "engine/graph/Vertices.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "items/vxTransform.h"
#include "items/vxViewTransform.h"
#include "view/core/vxCanvas.h"
#include "view/modes/vxDrawingGenerators.h"

namespace {

constexpr int kParameterPickPixels = 2;
constexpr int kHoverPixels = 10;

void RefreshCanvas(vxDrawView* view)
{
    if (view != nullptr && view->GetCanvas() != nullptr)
        view->GetCanvas()->Refresh(false);
}

// Pops the mode when it is still the active one (a value edit opened by the
// generator may have replaced the whole stack already).
void PopIfActive(vxDrawView* view, const vxDrawView::Mode* mode)
{
    if (view != nullptr && view->GetCurrentMode().get() == mode)
        view->PopMode();
}

}  // namespace

// ---- the shared part ----

vxDrawView::TransformMode::TransformMode(vxDrawView* owner, const wxString& label) : view(owner)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr)
        return;
    doc->GetSelectedItems(items);
    scope = std::make_shared<vxDocUndo>(doc, wxGetTranslation(label));
}

vxDrawView::TransformMode::~TransformMode()
{
    // Only a step that made something is recorded; otherwise it closes
    // without an entry (Esc before anything was drawn or picked).
    if (scope && changed)
        scope->Commit();
}

bool vxDrawView::TransformMode::HasContext() const
{
    return view != nullptr && view->GetDoc() != nullptr && view->GetTransform() != nullptr;
}

void vxDrawView::TransformMode::NoteMade(const vxItemWeak& item)
{
    if (!item.expired())
        changed = true;
}

void vxDrawView::TransformMode::Cancel()
{
    if (view == nullptr)
        return;
    PopIfActive(view, this);
    view->ClearSelection();
    RefreshCanvas(view);
}

void vxDrawView::TransformMode::OnAbortEvent(wxCommandEvent&)
{
    // Everything since the tool was chosen goes, the drawn parameter too.
    if (scope)
        scope->MarkForRollback();
    PopIfActive(view, this);
    RefreshCanvas(view);
}

vxItemWeak vxDrawView::TransformMode::PickParameter(wxMouseEvent& event)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr)
        return vxItemWeak();
    const std::shared_ptr<vxItemTarget> target = view->PickTarget(event.GetPosition(), kParameterPickPixels, 0);
    const vxItemShared item = target ? target->item.lock() : vxItemShared();
    if (!item)
        return vxItemWeak();
    if (AcceptsParameter(item)) {
        target->SetSelected(true);
        doc->SelectionChanged();
        ApplyTransform(item);
        return item;
    }
    if (dynamic_cast<vxTransform*>(item.get()) != nullptr) {
        target->SetSelected(true);
        doc->SelectionChanged();
        if (doc->TransformObject(item, items))
            changed = true;
        PopIfActive(view, this);
        view->ClearSelectionAndEndMode();
        return item;
    }
    return vxItemWeak();
}

s_point vxDrawView::TransformMode::HoverHighlight(wxMouseEvent& event, int mask)
{
    vxViewTransform* transform = view->GetTransform();
    const s_point p = transform->DeviceToWorld(event.GetPosition());
    if (!std::isfinite(p.x.value) || !std::isfinite(p.y.value))
        return p;
    TargetList hits;
    view->PickItemsInSquare(hits, transform->WorldToDevice(p), kHoverPixels, 0);
    view->SelectSnapObjects(hits, transform->GetPickRegion(p, kHoverPixels), mask);
    return p;
}

void vxDrawView::TransformMode::RunAndEnd(ItemGenerator& generator)
{
    view->ClearSelectionAndEndMode();
    NoteGenerated(view->RunGenerator(generator));
    PopIfActive(view, this);
    view->ClearSelectionAndEndMode();
}

// ---- reflection ----

vxDrawView::ReflectionMode::ReflectionMode(vxDrawView* owner)
    : TransformMode(owner, "Add Reflection"), lineMode(std::make_shared<DrawLineInfiniteMode>(owner))
{
}

wxString vxDrawView::ReflectionMode::GetStatusText() { return wxGetTranslation("Choose the axis of reflection"); }

bool vxDrawView::ReflectionMode::AcceptsParameter(const vxItemShared& item)
{
    return dynamic_cast<vxLine*>(item.get()) != nullptr;
}

void vxDrawView::ReflectionMode::OnMouse(wxMouseEvent& event)
{
    if (!HasContext())
        return;
    if (drawing) {
        lineMode->OnMouse(event);
        const vxItemWeak line = lineMode->GetLastLine();
        NoteMade(line);
        if (!line.expired())
            ApplyTransform(line);
        return;
    }
    HoverHighlight(event, 1100);
    if (!event.LeftDown() || !PickParameter(event).expired())
        return;
    // Nothing to take there: the mirror line starts at the press.
    drawing = true;
    view->UpdateModeCursor();
    lineMode->OnMouse(event);
}

void vxDrawView::ReflectionMode::ApplyTransform(const vxItemWeak& parameter)
{
    ReflectionGenerator generator(parameter, items);
    RunAndEnd(generator);
}

// ---- rotation and dilation ----

vxDrawView::RotationMode::RotationMode(vxDrawView* owner, const wxString& label)
    : TransformMode(owner, label), pointMode(std::make_shared<DrawPointMode>(owner))
{
    // The hover highlight is the transform mode's, under its own mask.
    pointMode->highlightHits = false;
}

wxString vxDrawView::RotationMode::GetStatusText() { return wxGetTranslation("Choose the center of rotation"); }
wxString vxDrawView::DilationMode::GetStatusText() { return wxGetTranslation("Choose the center of dilation"); }

bool vxDrawView::RotationMode::AcceptsParameter(const vxItemShared& item)
{
    return dynamic_cast<vxPoint*>(item.get()) != nullptr;
}

void vxDrawView::RotationMode::OnMouse(wxMouseEvent& event)
{
    if (!HasContext())
        return;
    HoverHighlight(event, GetPickMask());
    if (!event.LeftUp()) {
        pointMode->OnMouse(event);
        return;
    }
    if (!PickParameter(event).expired())
        return;
    // The centre is the point under the release, made when none is there.
    pointMode->OnMouse(event);
    const vxItemWeak centre = pointMode->GetLastItem();
    NoteMade(centre);
    ApplyTransform(centre);
}

void vxDrawView::RotationMode::ApplyTransform(const vxItemWeak& parameter)
{
    if (parameter.expired())
        return;
    view->ClearSelectionAndEndMode();
    PopIfActive(view, this);
    CreateTransform(parameter);
    view->ClearSelectionAndEndMode();
}

void vxDrawView::RotationMode::CreateTransform(const vxItemWeak& centre)
{
    RotationGenerator generator(centre, items);
    NoteGenerated(view->RunGenerator(generator));
}

void vxDrawView::DilationMode::CreateTransform(const vxItemWeak& centre)
{
    DilationGenerator generator(centre, items);
    NoteGenerated(view->RunGenerator(generator));
}

// ---- translation ----

vxDrawView::TranslationMode::TranslationMode(vxDrawView* owner)
    : TransformMode(owner, "Add Translation"), vectorMode(std::make_shared<DrawVectorMode>(owner))
{
    vectorMode->highlightHits = false;
}

wxString vxDrawView::TranslationMode::GetStatusText() { return wxGetTranslation("Choose the vector of translation"); }

bool vxDrawView::TranslationMode::AcceptsParameter(const vxItemShared& item)
{
    return dynamic_cast<vxVector*>(item.get()) != nullptr;
}

void vxDrawView::TranslationMode::OnLeftDown(wxMouseEvent& event)
{
    if (drawing)
        vectorMode->OnLeftDown(event);
}

void vxDrawView::TranslationMode::OnLeftUp(wxMouseEvent& event)
{
    if (drawing)
        vectorMode->OnLeftUp(event);
}

void vxDrawView::TranslationMode::OnMouse(wxMouseEvent& event)
{
    if (!HasContext())
        return;
    if (drawing) {
        vectorMode->OnMouse(event);
        const vxItemShared made = vectorMode->GetLastVector().lock();
        if (!made)
            return;
        NoteMade(made);
        if (dynamic_cast<vxVector*>(made.get()) != nullptr)
            ApplyTransform(made);
        else
            drawing = false;
        return;
    }
    const s_point p = HoverHighlight(event, 320);
    if (!event.LeftDown() || !PickParameter(event).expired())
        return;
    // The vector starts at the press.
    if (!std::isfinite(p.x.value) || !std::isfinite(p.y.value))
        return;
    drawing = true;
    vectorMode->previewPoint = DrawPointMode::NewFreePoint();
    static_cast<gpoint*>(vectorMode->previewPoint.Get())->SetPoint(p);
    vectorMode->OnMouse(event);
}

void vxDrawView::TranslationMode::ApplyTransform(const vxItemWeak& parameter)
{
    TranslationGenerator generator(parameter, items);
    RunAndEnd(generator);
}
