#pragma once

// The interaction mode protocol: every tool of a drawing view is a mode.
// The view keeps a stack of shared references to modes; the front one is
// the active mode and gets the canvas's input, a few commands, the idle
// time and the overlay drawing. Each operation below has the default the
// comment gives; only GetKind has none, so every concrete mode answers its
// kind (0 to 39; 14, 17 and 31 are unused).
//
// A mode is made with new and held by shared pointers. The view holds its
// own reference to the active mode for the whole of each call into it, so a
// mode may pop itself, or have the view set a new mode, from inside one of
// its own operations and still finish that operation. GUI thread only.

#include <wx/cursor.h>
#include <wx/event.h>
#include <wx/string.h>

#include "view/core/vxDrawView.h"

class ktDC;
class vxViewTransform;

class vxDrawView::Mode {
public:
    virtual ~Mode() = default;

    // True: the mode draws an overlay that follows the mouse, drawn only
    // while the mouse is inside the canvas. Default false.
    virtual bool TracksMouse() { return false; }
    // The undo command, offered to the mode first; skipping it lets the
    // document's undo run. Default: skip.
    virtual void OnAbortEvent(wxCommandEvent& event) { event.Skip(); }
    virtual void OnIdle(wxIdleEvent&) {}
    // Default: skip.
    virtual void OnKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnKeyUp(wxKeyEvent& event) { event.Skip(); }
    // Default: nothing, and the event is not skipped (consumed).
    virtual void OnChar(wxKeyEvent&) {}
    virtual void OnMouse(wxMouseEvent&) {}
    // The operator commands ("OPERATION_ABS" and its kin).
    virtual void OnCommand(wxCommandEvent&) {}
    // True when the mode handled the command and the view does nothing more.
    virtual bool Delete(wxCommandEvent&) { return false; }
    virtual bool Copy(wxCommandEvent&) { return false; }
    virtual bool Cut(wxCommandEvent&) { return false; }
    virtual bool Paste(wxCommandEvent&) { return false; }
    // Edit > Select All (Ctrl+A): true when the mode took it for its own.
    virtual bool SelectAll() { return false; }
    // Shown in the status line when the mode becomes active.
    virtual wxString GetStatusText() { return wxString(); }
    // The mode's feedback, after the figure, with the context and the
    // transform the figure was drawn with.
    virtual void DrawOverlay(ktDC&, vxViewTransform&) {}
    virtual int GetKind() = 0;
    // Shown on the canvas when the mode becomes active. Default: the arrow.
    virtual const wxCursor& GetCursor() { return *wxSTANDARD_CURSOR; }
    // The mode became the front of the stack, or stopped being it.
    virtual void Activate() {}
    virtual void Deactivate() {}
    // Esc, before the view sets a new select mode.
    virtual void Cancel() {}
    // The view ends the current mode (after undo, delete, cut, generators).
    virtual void End() {}
    // The document's selection was cleared through the view.
    virtual void OnSelectionCleared() {}
};
