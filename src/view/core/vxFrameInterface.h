#pragma once

// What a drawing view asks of the program's main frame: its figure notebook,
// its status line, its docked tool panels, its help and its command lock.
// The main frame lives above the view; it implements this interface and
// registers itself at start-up (SetMainFrame), and unregisters before it is
// destroyed. A view without a registered frame has no page and no status
// line: every operation that needs the frame does nothing. GUI thread only.

#include <cstdint>

#include <wx/gdicmn.h>
#include <wx/string.h>

class vxDoc;
class wxCommandEvent;
class wxHelpControllerBase;
class wxTopLevelWindow;
class wxWindow;

// The record a docked tool panel is handed: `what` 0 resets the panel, 1
// announces the active mode's `kind`, 2 (variables panel only) carries a
// document and the variables-changed integer in `value`, 3 says that a view
// closed.
struct ToolPanelModeMessage {
    std::int32_t what = 0;
    std::int32_t kind = 0;
    vxDoc* document = nullptr;  // not owned; only for what 2
    std::int32_t value = 0;     // only for what 2
};

class vxFrameInterface {
public:
    virtual ~vxFrameInterface() = default;

    // The frame window itself (the parent of the view's dialogs).
    virtual wxTopLevelWindow* GetFrameWindow() = 0;

    // ---- the figure notebook ----
    // The window that figure pages are made in.
    virtual wxWindow* GetFigureNotebook() = 0;
    virtual wxSize GetFigureNotebookClientSize() = 0;
    virtual bool AddFigurePage(wxWindow* page, const wxString& title, bool select, int imageIndex) = 0;
    virtual void SetFigurePageTitle(int index, const wxString& title) = 0;
    // Takes the page out of the notebook without destroying it.
    virtual void RemoveFigurePage(int index) = 0;
    // -1 when the window is no page of the notebook.
    virtual int GetFigurePageIndex(const wxWindow* page) = 0;
    // Whether the page is selected afterwards.
    virtual bool SelectFigurePage(int index) = 0;
    // Ignored for an index out of range.
    virtual void SetFigurePageImage(int index, int imageIndex) = 0;

    // ---- status line, panels, help and lock ----
    virtual void SetStatusField1(const wxString& text) = 0;
    virtual void SetStatusField2(const wxString& text) = 0;
    // Hands the message to the docked pane of that name when it is a tool panel.
    virtual void NotifyToolPanel(const wxString& paneName, const ToolPanelModeMessage& message) = 0;
    // Locks (disables) or unlocks new, open, close, undo, redo and the
    // frame's lockable controls.
    virtual void LockForConflict(bool locked) = 0;
    virtual void SyncAngleModeChoice() = 0;
    // Made on first use; null when there is none.
    virtual wxHelpControllerBase* GetHelpController() = 0;
    // Whether the frame's top window holds the mouse capture.
    virtual bool HasCapture() = 0;
    // The frame's handling of a view's variables-changed event.
    virtual void OnVariablesChanged(wxCommandEvent& event) = 0;
};

// The registered main frame (not owned), or null.
void SetMainFrame(vxFrameInterface* frame);
vxFrameInterface* GetMainFrame();
