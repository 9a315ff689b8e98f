// The drawing view's stack of interaction modes: pushing, popping, choosing
// a tool, the steps that follow every change of the active mode, and the
// input handed to the active mode.
#include "document/vxDoc.h"
#include "items/vxViewTransform.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFrameInterface.h"
#include "view/core/vxOutputWindow.h"
#include "view/modes/vxDrawViewMode.h"
#include "view/modes/vxSelectMode.h"

#include <wx/app.h>

namespace {

bool IsTopWindow(vxFrameInterface* frame)
{
    return frame != nullptr && wxTheApp != nullptr && frame->GetFrameWindow() != nullptr &&
           wxTheApp->GetTopWindow() == frame->GetFrameWindow();
}

}  // namespace

vxDrawView::ModeShared vxDrawView::GetCurrentMode() const { return modes.empty() ? ModeShared() : modes.front(); }

int vxDrawView::GetCurrentModeKind() const { return modes.empty() ? -1 : modes.front()->GetKind(); }

void vxDrawView::PushMode(const ModeShared& mode)
{
    ModeShared previous = GetCurrentMode();
    modes.push_front(mode);
    OnModeChanged(previous);
}

void vxDrawView::PopMode()
{
    if (modes.empty())
        return;
    // Kept alive through its own Deactivate.
    ModeShared removed = modes.front();
    modes.pop_front();
    OnModeChanged(removed);
}

void vxDrawView::PopAllModes()
{
    // A mode that pushes another from its Deactivate must not keep this loop
    // going for ever: beyond the modes there are, a few such pushes are
    // popped too, and then the loop ends.
    constexpr std::size_t kPushesWhilePopping = 16;
    for (std::size_t passes = modes.size() + kPushesWhilePopping; !modes.empty() && passes > 0; --passes)
        PopMode();
    ToolPanelModeMessage reset;
    reset.what = 0;
    NotifyToolPanels(reset);
}

void vxDrawView::SetMode(ModeShared mode)
{
    if (!mode)
        return;
    if (ModeShared active = GetCurrentMode(); active && active->GetKind() == mode->GetKind())
        mode = std::make_shared<SelectMode>(this);
    PopAllModes();
    PushMode(mode);
}

void vxDrawView::OnModeChanged(const ModeShared& oldMode)
{
    if (oldMode)
        oldMode->Deactivate();
    if (canvas != nullptr && canvas->HasCapture())
        canvas->ReleaseMouse();
    if (ModeShared active = GetCurrentMode()) {
        UpdateModeStatusText();
        UpdateModeCursor();
        active->Activate();
        ToolPanelModeMessage announce;
        announce.what = 1;
        announce.kind = active->GetKind();
        NotifyToolPanels(announce);
    }
    ClearModifierKeys();
    OnUpdate(this);
}

void vxDrawView::NotifyToolPanels(const ToolPanelModeMessage& message)
{
    vxFrameInterface* frame = GetFrame();
    if (!IsTopWindow(frame))
        return;
    frame->NotifyToolPanel("wxID_PANEL_DRAWING_AUI", message);
    frame->NotifyToolPanel("wxID_PANEL_ANNOTATIONS_AUI", message);
}

void vxDrawView::UpdateModeStatusText()
{
    ModeShared active = GetCurrentMode();
    vxFrameInterface* frame = GetFrame();
    if (active && frame != nullptr)
        frame->SetStatusField1(active->GetStatusText());
}

void vxDrawView::UpdateModeCursor()
{
    if (ModeShared active = GetCurrentMode())
        SetCanvasCursor(active->GetCursor());
}

void vxDrawView::ClearSelection()
{
    if (vxDoc* doc = GetDoc())
        doc->ClearSelection();
    if (ModeShared active = GetCurrentMode())
        active->OnSelectionCleared();
}

void vxDrawView::ClearSelectionAndEndMode()
{
    if (vxDoc* doc = GetDoc())
        doc->ClearSelection();
    if (ModeShared active = GetCurrentMode())
        active->End();
}

void vxDrawView::SetConflictLock(bool locked)
{
    if (toolsLocked == locked)
        return;
    vxFrameInterface* frame = GetFrame();
    if (IsTopWindow(frame))
        frame->LockForConflict(locked);
    SetOutputPaneLocked(locked);
    toolsLocked = locked;
}

// ---- input: each handler holds the active mode for the whole call, so a
// mode may pop itself and still finish ----

void vxDrawView::OnMouse(wxMouseEvent& event)
{
    bool enterOrLeave = false;
    if (event.Leaving()) {
        mouseInCanvas = false;
        enterOrLeave = true;
    } else if (event.Entering()) {
        mouseInCanvas = true;
        enterOrLeave = true;
    }
    if (ModeShared active = GetCurrentMode()) {
        if (enterOrLeave && active->TracksMouse())
            OnUpdate(this);
        vxDoc* doc = GetDoc();
        vxViewTransform* transform = GetTransform();
        if ((event.LeftIsDown() || event.RightIsDown()) && doc != nullptr && transform != nullptr)
            doc->SetMousePosition(transform->DeviceToWorld(event.GetPosition()));
        active->OnMouse(event);
    }
    event.Skip();
}

void vxDrawView::OnKeyDown(wxKeyEvent& event)
{
    altDown = event.AltDown();
    controlDown = event.ControlDown();
    shiftDown = event.ShiftDown();
    ModeShared active = GetCurrentMode();
    if (event.GetKeyCode() == WXK_ESCAPE) {
        if (active)
            active->Cancel();
        SetMode(std::make_shared<SelectMode>(this));
        OnUpdate(this);
        return;
    }
    if (active)
        active->OnKeyDown(event);
    else if (event.GetKeyCode() != 0)
        event.Skip();
}

void vxDrawView::OnKeyUp(wxKeyEvent& event)
{
    altDown = event.AltDown();
    controlDown = event.ControlDown();
    shiftDown = event.ShiftDown();
    if (ModeShared active = GetCurrentMode())
        active->OnKeyUp(event);
    else
        event.Skip();
}

void vxDrawView::OnChar(wxKeyEvent& event)
{
    if (ModeShared active = GetCurrentMode())
        active->OnChar(event);
}

void vxDrawView::OnIdle(wxIdleEvent& event)
{
    if (ModeShared active = GetCurrentMode())
        active->OnIdle(event);
    if (outputWindow != nullptr)
        outputWindow->DoIdleWork();
    event.Skip();
}
