#include "view/modes/vxSelectMode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <wx/intl.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxItemImage.h"
#include "items/vxFunction.h"
#include "items/vxLineInfinite.h"
#include "items/vxViewTransform.h"
#include "view/modes/vxDragMode.h"
#include "view/modes/vxSelectModeFunctionHandle.h"
#include "view/modes/vxSelectModeLineHandle.h"

namespace {

// Below this many pixels from the press a drag is still a click.
constexpr int kDragThreshold = 3;
// Half the side of the square a click tests.
constexpr int kPickTolerance = 2;
// The display kind of the selection, whose default style holds the
// smartboard switch.
constexpr int kSelectionKind = 7;

bool IsArrowKey(int code)
{
    return (code >= WXK_LEFT && code <= WXK_DOWN) || (code >= WXK_NUMPAD_LEFT && code <= WXK_NUMPAD_DOWN);
}

// The device offset of one nudge: Left, Up, Right, Down in that order.
wxPoint NudgeOffset(int code, int step)
{
    const int index = code >= WXK_NUMPAD_LEFT ? code - WXK_NUMPAD_LEFT : code - WXK_LEFT;
    switch (index) {
    case 0: return wxPoint(-step, 0);
    case 1: return wxPoint(0, -step);
    case 2: return wxPoint(step, 0);
    default: return wxPoint(0, step);
    }
}

int Modifiers(bool ctrl, bool shift) { return (ctrl ? 1 : 0) | (shift ? 2 : 0); }

}  // namespace

vxDrawView::SelectMode::HandleMaker vxDrawView::SelectMode::lineHandleMaker = MakeLineInfiniteHandle;
vxDrawView::SelectMode::HandleMaker vxDrawView::SelectMode::functionHandleMaker = MakeFunctionHandle;

vxDrawView::SelectMode::SelectMode(vxDrawView* owner) : view(owner), parentHighlight(owner)
{
    variableHandler.view = owner;
    smartboard = vxDisplayProperties().GetSmartboard(kSelectionKind);
}

vxDrawView::SelectMode::~SelectMode() { CloseNudgeStep(); }

// A step that moved something was committed by the move; one that moved
// nothing (no transform) records nothing.
void vxDrawView::SelectMode::CloseNudgeStep() { nudgeScope.reset(); }

wxString vxDrawView::SelectMode::GetStatusText() { return wxGetTranslation("Selecting"); }

void vxDrawView::SelectMode::OnIdle(wxIdleEvent& event)
{
    if (lineHandle)
        lineHandle->OnIdle(event);
    else if (functionHandle)
        functionHandle->OnIdle(event);
}

// ---- the mouse ----

void vxDrawView::SelectMode::SwitchEnvelopes(bool near, bool& hiding, const wxMouseEvent& event)
{
    const bool dragMotion = event.Dragging();
    if (near && dragMotion) {
        if (!hiding) {
            view->HideEnvelopesOnDrag(false);
            hiding = true;
        }
    } else if (hiding && !dragMotion) {
        view->HideEnvelopesOnDrag(true);
        hiding = false;
    }
}

void vxDrawView::SelectMode::OnMouse(wxMouseEvent& event)
{
    if (view == nullptr)
        return;
    bool handled = false;
    if (lineHandle && !marqueeActive) {
        // Held for the call: the handle may have the selection change under it.
        const std::shared_ptr<Handle> handle = lineHandle;
        handled = handle->OnMouse(view, event);
        SwitchEnvelopes(handle->IsNear(), lineHandleHiding, event);
    } else if (functionHandle && !marqueeActive && !doubleClickPending) {
        const std::shared_ptr<Handle> handle = functionHandle;
        handled = handle->OnMouse(view, event);
        SwitchEnvelopes(handle->IsNear(), functionHandleHiding, event);
    } else if (openingItem) {
        handled = true;
    }
    vxDoc* doc = view->GetDoc();
    if (handled || doc == nullptr || view->GetTransform() == nullptr)
        return;
    lastMousePos = event.GetPosition();

    if (event.Dragging() && event.LeftIsDown() && buttonDown) {
        HandleDragMotion(event, doc);
        return;
    }
    view->ShowMousePosition(event.GetPosition());
    if (event.LeftDClick())
        OnDoubleClick(event, doc);
    else if (event.LeftDown())
        OnLeftDown(event);
    else if (event.LeftUp())
        OnLeftUp(event, doc);
}

void vxDrawView::SelectMode::HandleDragMotion(wxMouseEvent& event, vxDoc*)
{
    doubleClickPending = false;
    const double dx = double(event.GetX()) - marqueeAnchor.x;
    const double dy = double(event.GetY()) - marqueeAnchor.y;
    if (static_cast<long long>(std::hypot(dx, dy)) < kDragThreshold)
        return;
    clickPending = false;
    if (pressedTarget) {
        StartSelectionDrag(event);
        return;
    }
    marqueeActive = true;
    view->ShowMousePosition(event.GetPosition());
    if (lastMousePos != marqueeEnd) {
        marqueeEnd = lastMousePos;
        UpdateMarquee(event.GetX(), event.GetY(), event);
        view->OnUpdate(nullptr);
    }
}

void vxDrawView::SelectMode::StartSelectionDrag(wxMouseEvent& event)
{
    marqueeActive = false;
    const std::shared_ptr<vxItemTarget> target = std::move(pressedTarget);
    pressedTarget.reset();
    if (!target->IsSelected())
        ClickTarget(event, target);
    // The drag mode covers this one: its push deactivates us, and the event
    // that crossed the threshold comes back to it as its first motion.
    vxDrawView* owner = view;
    owner->PushMode(std::make_shared<DragMode>(owner, dragStart));
    wxMouseEvent again(event);
    owner->AddPendingEvent(again);
    buttonDown = true;
    clickPending = true;
    owner->ReleaseCapture(false);
}

void vxDrawView::SelectMode::OnDoubleClick(wxMouseEvent& event, vxDoc* doc)
{
    clickPending = false;
    marqueeActive = false;
    doubleClickPending = true;
    const std::shared_ptr<vxItemTarget> target = view->PickTarget(event.GetPosition(), kPickTolerance, 0);
    if (!target)
        return;
    if (event.ControlDown()) {
        ClickTarget(event, target);
        return;
    }
    vxViewTransform transform = *view->GetTransform();
    bool opened = false;
    openingItem = true;
    vxEditRequestShared request;
    target->Open(request, doc, transform);
    if (request)
        opened = view->StartEdit(request, nullptr, nullptr, nullptr, false);
    else if (target->OpensInPlace())
        opened = view->EditNewValue(target->item, nullptr, nullptr, nullptr, false);
    openingItem = false;
    if (!opened) {
        ClickTarget(event, target);
        doubleClickPending = false;
    }
}

void vxDrawView::SelectMode::OnLeftDown(wxMouseEvent& event)
{
    if (!view->CaptureCanvasMouse(false))
        return;
    marqueeAnchor = marqueeEnd = event.GetPosition();
    buttonDown = true;
    clickPending = true;
    marqueeActive = false;
    pressedTarget.reset();
    if (std::shared_ptr<vxItemTarget> target = view->PickTarget(event.GetPosition(), kPickTolerance, 0)) {
        dragStart = event.GetPosition();
        pressedTarget = std::move(target);
    }
}

void vxDrawView::SelectMode::OnLeftUp(wxMouseEvent& event, vxDoc* doc)
{
    view->ReleaseCapture(false);
    doubleClickPending = false;
    pressedTarget.reset();
    if (clickPending) {
        clickPending = false;
        marqueeActive = false;
        if (const std::shared_ptr<vxItemTarget> target = view->PickTarget(event.GetPosition(), kPickTolerance, 0)) {
            ClickTarget(event, target);
            target->Activate(doc);
        } else if (!event.ControlDown() && !event.ShiftDown() && !smartboard) {
            doc->ClearSelection();
            OnSelectionChanged(doc, event.GetPosition(), true);
        }
    } else if (marqueeActive && buttonDown) {
        marqueeActive = false;
        UpdateMarquee(event.GetX(), event.GetY(), event);
    }
    buttonDown = false;
}

// ---- the selection rules ----

void vxDrawView::SelectMode::ClickTarget(const wxMouseEvent& event, const std::shared_ptr<vxItemTarget>& target)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr || !target)
        return;
    const vxItemShared item = target->item.lock();
    const bool wasSelected = target->IsSelected();
    vxViewTransform* transform = view->GetTransform();
    const auto setPickPosition = [&] {
        if (item && transform != nullptr) {
            item->anchor = transform->DeviceToWorld(event.GetPosition());
            item->anchorSet = true;
        }
    };
    if (event.ShiftDown()) {
        target->SetSelected(true);
        setPickPosition();
        if (target->IsSelected() == wasSelected)
            return;
    } else if (event.ControlDown() || smartboard) {
        target->SetSelected(!wasSelected);
        if (!wasSelected)
            setPickPosition();
    } else {
        doc->ClearSelection();
        target->SetSelected(true);
        setPickPosition();
    }
    OnSelectionChanged(doc, event.GetPosition(), true);
}

void vxDrawView::SelectMode::UpdateMarquee(int x, int y, const wxMouseEvent& event)
{
    SelectInMarquee(x, y, Modifiers(event.ControlDown(), event.ShiftDown()) | (event.LeftIsDown() ? 0 : 4));
}

void vxDrawView::SelectMode::SelectInMarquee(int x, int y, int flags)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr)
        return;
    if (!smartboard)
        doc->ClearSelection();
    // Both corners belong to the rectangle; 64-bit so that corners at the
    // ends of the int range give no overflow.
    const long long left = std::min(marqueeAnchor.x, marqueeEnd.x), top = std::min(marqueeAnchor.y, marqueeEnd.y);
    const long long width = std::llabs(static_cast<long long>(marqueeAnchor.x) - marqueeEnd.x) + 1;
    const long long height = std::llabs(static_cast<long long>(marqueeAnchor.y) - marqueeEnd.y) + 1;
    constexpr long long kMax = std::numeric_limits<int>::max();
    view->SelectItemsInDeviceRect(static_cast<int>(left), static_cast<int>(top),
                                  static_cast<int>(std::min(width, kMax)), static_cast<int>(std::min(height, kMax)),
                                  (flags & 1) != 0 ? 1 : 0);
    doc->SaveOrRestoreAxesSelection(false);
    OnSelectionChanged(doc, wxPoint(x, y), (flags & 4) != 0);
}

void vxDrawView::SelectMode::OnSelectionChanged(vxDoc* doc, std::optional<wxPoint> point, bool makeHandles)
{
    if (doc == nullptr)
        return;
    doc->SelectionChanged();
    doc->ClearHighlights();
    vxItemWeak single;
    const bool one = doc->GetSelectedItem(single);
    bool handled = false;
    if (makeHandles && one && point) {
        const vxItemShared item = single.lock();
        const bool line = dynamic_cast<vxLineInfinite*>(item.get()) != nullptr ||
                          (dynamic_cast<vxLineAxis*>(item.get()) != nullptr && doc->documentMode == 1);
        const bool graph = !line && dynamic_cast<vxFunction*>(item.get()) != nullptr &&
                           dynamic_cast<vxLocus*>(item.get()) == nullptr;
        const auto keepOrMake = [&](std::shared_ptr<Handle>& handle, const HandleMaker& maker) {
            if (handle && handle->GetItem().lock() == item)
                return;
            handle = maker ? maker(view, single, *point) : nullptr;
        };
        if (line) {
            functionHandle.reset();
            keepOrMake(lineHandle, lineHandleMaker);
            handled = true;
        } else if (graph) {
            lineHandle.reset();
            keepOrMake(functionHandle, functionHandleMaker);
            handled = true;
        }
    }
    if (!handled) {
        lineHandle.reset();
        functionHandle.reset();
        if (makeHandles && one)
            view->ShowItemResultsInOutput(single);
    }
    parentHighlight.OnSelectionChanged();
    UpdateSystemVariables(doc);
}

void vxDrawView::SelectMode::UpdateSystemVariables(vxDoc* doc) { variableHandler.CollectFromSelection(doc); }

bool vxDrawView::SelectMode::DrawSystemVariables(ktDC& dc, vxViewTransform& transform)
{
    variablesDrawn = variableHandler.Draw(dc, transform);
    return variablesDrawn;
}

// ---- keys ----

void vxDrawView::SelectMode::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (!IsArrowKey(code)) {
        event.Skip();
    } else if (doc != nullptr && doc->GetSelectionCount() > 0) {
        if (!nudgeScope)
            nudgeScope = std::make_unique<vxDocUndo>(doc, wxGetTranslation("Drag Selection"));
        if (vxViewTransform* transform = view->GetTransform()) {
            const int step = view->shiftDown ? 5 : view->controlDown ? 2 : 1;
            const wxPoint offset = NudgeOffset(code, step);
            const wxPoint origin(0, 0);
            doc->DragSelection(transform->DeviceToWorld(origin), transform->DeviceToWorld(offset),
                               transform->DeviceToLogical(origin), transform->DeviceToLogical(offset));
            // Something moved: the step is worth recording.
            nudgeScope->Commit();
            view->OnUpdate(nullptr);
        }
    }
    if (marqueeActive)
        SelectInMarquee(marqueeEnd.x, marqueeEnd.y, Modifiers(event.ControlDown(), event.ShiftDown()));
}

void vxDrawView::SelectMode::OnKeyUp(wxKeyEvent& event)
{
    CloseNudgeStep();
    if (marqueeActive)
        SelectInMarquee(marqueeEnd.x, marqueeEnd.y, Modifiers(event.ControlDown(), event.ShiftDown()));
    event.Skip();
}

// ---- overlay and lifecycle ----

void vxDrawView::SelectMode::DrawOverlay(ktDC& dc, vxViewTransform& transform)
{
    DrawSystemVariables(dc, transform);
    if (marqueeActive && buttonDown) {
        wxDC* target = dc.GetDC();
        const wxPen savedPen = target != nullptr ? target->GetPen() : wxNullPen;
        const wxBrush savedBrush = target != nullptr ? target->GetBrush() : wxNullBrush;
        wxPen pen = *wxBLACK_PEN;
        ApplyPenStyle(pen, 103);
        dc.SetPen(pen);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        const int left = std::min(marqueeAnchor.x, marqueeEnd.x), top = std::min(marqueeAnchor.y, marqueeEnd.y);
        dc.DrawDeviceRectangle(wxRect(left, top, std::abs(marqueeAnchor.x - marqueeEnd.x) + 1,
                                      std::abs(marqueeAnchor.y - marqueeEnd.y) + 1),
                               false);
        if (target != nullptr) {
            dc.SetPen(savedPen);
            dc.SetBrush(savedBrush);
        }
    }
    if (lineHandle)
        lineHandle->DrawOverlay(dc, transform);
    if (functionHandle)
        functionHandle->DrawOverlay(dc, transform);
}

void vxDrawView::SelectMode::Deactivate()
{
    variableHandler.Reset();
    buttonDown = marqueeActive = clickPending = false;
    lineHandle.reset();
    // Stops the highlight's timer and clears every highlight.
    parentHighlight.Deactivate();
}

void vxDrawView::SelectMode::End()
{
    buttonDown = marqueeActive = clickPending = false;
    lineHandle.reset();
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr)
        return;
    OnSelectionChanged(doc, std::nullopt, false);
    // Ending removes the highlights, the parents' too.
    parentHighlight.Deactivate();
}

void vxDrawView::SelectMode::OnSelectionCleared()
{
    if (vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr)
        doc->ClearHighlights();
}
