// The drawing view's stack of interaction modes: pushing, popping, choosing
// a tool, the steps that follow every change of the active mode, and the
// dispatch of the canvas's input, the mode commands, idle time, conflict
// resolution and the commit of an in-place edit before saving or closing.
#include "document/vxDoc.h"
#include "items/vxViewTransform.h"
#include "view/core/SymbolCharacterTable.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFrameInterface.h"
#include "view/core/vxOutputWindow.h"
#include "view/modes/vxDragFromOutsideMode.h"
#include "view/modes/vxDragGridMode.h"
#include "view/modes/vxDrawViewMode.h"
#include "view/modes/vxSelectMode.h"
#include "view/modes/vxConflictResolutionMode.h"

#include <wx/app.h>
#include <wx/xrc/xmlres.h>

namespace {

// GTK reports a key-down by the unshifted key: '+' typed as Shift and '='
// comes as '='. Its raw key (the key symbol typed) is the character.
bool RawKeyIs(const wxKeyEvent& event, int character)
{
#ifdef __WXGTK__
    return event.GetRawKeyCode() == static_cast<wxUint32>(character);
#else
    (void)event;
    (void)character;
    return false;
#endif
}

bool IsTopWindow(vxFrameInterface* frame)
{
    return frame != nullptr && wxTheApp != nullptr && frame->GetFrameWindow() != nullptr &&
           wxTheApp->GetTopWindow() == frame->GetFrameWindow();
}

}  // namespace

vxDrawView::ModeShared vxDrawView::GetCurrentMode() const { return modes.empty() ? ModeShared() : modes.front(); }

// An empty mode pushed while a picture is drawn counts as no mode.
int vxDrawView::GetCurrentModeKind() const
{
    const ModeShared mode = GetCurrentMode();
    return mode ? mode->GetKind() : -1;
}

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
    if (event.RightDown())
        rightPressInCanvas = true;

    // A right drag lasts from its first motion to the first mouse event that
    // is no right-button motion.
    bool endedMovingDrag = false;
    if (event.RightIsDown() && event.Dragging()) {
        if (!rightDragActive) {
            PushMode(std::make_shared<DragGridMode>(this, !DragMovesGeometry(), false));
            rightDragActive = true;
        }
    } else if (rightDragActive) {
        ModeShared active = GetCurrentMode();
        if (auto* drag = dynamic_cast<DragGridMode*>(active.get())) {
            rightDragActive = false;
            endedMovingDrag = drag->moved;
            PopMode();
        }
    }
    // A press whose drag moved the figure raises no menu, also when the drag
    // ended before the release (the mouse left the canvas).
    if (endedMovingDrag)
        rightPressInCanvas = false;

    if (ModeShared active = GetCurrentMode()) {
        if (enterOrLeave && active->TracksMouse())
            OnUpdate(this);
        vxDoc* doc = GetDoc();
        vxViewTransform* transform = GetTransform();
        if ((event.LeftIsDown() || event.RightIsDown()) && doc != nullptr && transform != nullptr)
            doc->SetMousePosition(transform->DeviceToWorld(event.GetPosition()));
        active->OnMouse(event);
    }
    const bool consumed = endedMovingDrag && !event.GetSkipped();
    event.Skip(!consumed);

    // The toolkit raises its menu on the press, before a drag can be told
    // from a click; the view drops that one and raises it on the release.
    if (event.RightUp()) {
        const bool click = rightPressInCanvas;
        rightPressInCanvas = false;
        if (click && !consumed) {
            const wxPoint screen = canvas != nullptr ? canvas->ClientToScreen(event.GetPosition()) : event.GetPosition();
            wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, canvas != nullptr ? canvas->GetId() : wxID_ANY, screen);
            menu.SetEventObject(canvas);
            ProcessEvent(menu);
        }
    }
}

void vxDrawView::OnCanvasContextMenu(wxContextMenuEvent& event)
{
    if (rightPressInCanvas)
        return;
    ProcessEvent(event);
}

void vxDrawView::OnMouseWheelZoom(wxMouseEvent& event)
{
    RunCommand(event.GetWheelRotation() > 0 ? "VIEW_BUTTON_ZOOM_IN" : "VIEW_BUTTON_ZOOM_OUT");
    OnMouse(event);
    // The notch has zoomed: left skipped, the toolkit would scroll the canvas
    // by it as well.
    event.Skip(false);
}

void vxDrawView::OnMouseEnterDragFromOutside(wxMouseEvent& event)
{
    if (canvas != nullptr && !canvas->HasCapture() && event.LeftIsDown())
        PushMode(std::make_shared<DragFromOutsideMode>(this));
}

void vxDrawView::OnKeyDown(wxKeyEvent& event)
{
    altDown = event.AltDown();
    controlDown = event.ControlDown();
    shiftDown = event.ShiftDown();
    const int code = event.GetKeyCode();
    const bool plus = code == '+' || RawKeyIs(event, '+');
    const bool minus = code == '-' || RawKeyIs(event, '-');
    // Alt scales the geometry, Ctrl alone zooms the view.
    if ((event.AltDown() || event.ControlDown()) && (plus || minus)) {
        if (event.AltDown())
            RunCommand(plus ? "GEOMETRY_SCALE_UP" : "GEOMETRY_SCALE_DOWN");
        else
            RunCommand(plus ? "VIEW_ZOOM_IN" : "VIEW_ZOOM_OUT");
        return;
    }
    ModeShared active = GetCurrentMode();
    if (code == WXK_ESCAPE) {
        if (active)
            active->Cancel();
        SetMode(std::make_shared<SelectMode>(this));
        OnUpdate(this);
        return;
    }
    if (active)
        active->OnKeyDown(event);
    else if (code != 0)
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

namespace {

// The keys the toolkit gives the menu bar: F10 opens it, Alt with a letter
// opens a menu, Ctrl with a key is a menu's shortcut. GTK offers them to the
// focused window first, so a tool that consumed them would block the menus.
bool IsMenuKey(const wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == WXK_F10)
        return true;
    // Backspace and Delete belong to the tool (an edit deletes with them).
    return code != WXK_BACK && code != WXK_DELETE && (event.AltDown() || event.ControlDown());
}

}  // namespace

void vxDrawView::OnChar(wxKeyEvent& event)
{
    if (IsMenuKey(event))
        event.Skip();
    else if (ModeShared active = GetCurrentMode())
        active->OnChar(event);
    // Only a mode that leaves the character to the view skips it.
    if (!event.GetSkipped())
        return;
    const int code = event.GetKeyCode();
    if (code == WXK_BACK && event.ControlDown())
        RunCommand("VIEW_HIDE");
    else if (code == WXK_BACK || code == WXK_DELETE)
        RunCommand("EDIT_DELETE");
}

void vxDrawView::OnCursorCommand(wxCommandEvent& event)
{
    ModeShared active = GetCurrentMode();
    if (!active)
        return;
    struct CursorKey {
        const char* name;
        int key;
        bool shift;
    };
    static const CursorKey kKeys[] = {
        {"CURSOR_DOWN", WXK_DOWN, false},   {"CURSOR_DOWN_SHIFT", WXK_DOWN, true},
        {"CURSOR_LEFT", WXK_LEFT, false},   {"CURSOR_LEFT_SHIFT", WXK_LEFT, true},
        {"CURSOR_RIGHT", WXK_RIGHT, false}, {"CURSOR_RIGHT_SHIFT", WXK_RIGHT, true},
        {"CURSOR_UP", WXK_UP, false},       {"CURSOR_UP_SHIFT", WXK_UP, true},
    };
    for (const CursorKey& entry : kKeys) {
        if (event.GetId() != wxXmlResource::GetXRCID(entry.name))
            continue;
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = entry.key;
        key.SetShiftDown(entry.shift);
        active->OnChar(key);
        return;
    }
}

void vxDrawView::OnOperationCommand(wxCommandEvent& event)
{
    if (ModeShared active = GetCurrentMode())
        active->OnCommand(event);
}

void vxDrawView::OnSymbolCommand(wxCommandEvent& event)
{
    ModeShared active = GetCurrentMode();
    if (!active)
        return;
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = 0;
    key.m_uniChar = SymbolCharacterTable::Get(event.GetId());
    active->OnChar(key);
}

void vxDrawView::OnIdle(wxIdleEvent& event)
{
    // The mode active now gets the idle time, also when a conflict mode is
    // pushed over it here.
    if (ModeShared active = GetCurrentMode()) {
        if (vxDoc* doc = GetDoc())
            if (std::shared_ptr<vxDocConstraintAddedReport> record = doc->TakeConstraintAddedReport())
                EnterConflictResolution(record);
        active->OnIdle(event);
    }
    if (outputWindow != nullptr)
        outputWindow->SynchronisePages();
    event.Skip();
}

// ---- conflicts and in-place edits ----

void vxDrawView::EnterConflictResolution(const std::shared_ptr<vxDocConstraintAddedReport>& record)
{
    // A conflict arriving while one is resolved is dropped.
    if (GetDoc() == nullptr || !record || resolvingConflict)
        return;
    SetConflictLock(true);
    resolvingConflict = true;
    PushMode(std::make_shared<ResolveConstraintConflictMode>(this, record));
}

bool vxDrawView::CommitInPlaceEdit()
{
    const int kind = GetCurrentModeKind();
    // Expression, label, symbolic value and annotation edits; an output
    // name edit stays.
    if (kind != 15 && kind != 16 && kind != 18 && kind != 19)
        return true;
    PopMode();
    if (vxDoc* doc = GetDoc())
        if (std::shared_ptr<vxDocConstraintAddedReport> record = doc->TakeConstraintAddedReport()) {
            EnterConflictResolution(record);
            return false;
        }
    return true;
}

// Every save commits the value being typed first, so that the file holds
// it; the document manager then saves.
void vxDrawView::OnSaveCommand(wxCommandEvent& event)
{
    CommitInPlaceEdit();
    event.Skip();
}

void vxDrawView::OnSaveAsOrCloseCommand(wxCommandEvent& event)
{
    CommitInPlaceEdit();
    event.Skip();
}

void vxDrawView::OnUpdateSave(wxUpdateUIEvent& event)
{
    vxDoc* doc = GetDoc();
    event.Enable(!toolsLocked && doc != nullptr && doc->IsModified() && !doc->GetFilename().empty());
}
