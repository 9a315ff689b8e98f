#pragma once

// The modeless dialog of the constraint conflict resolution: the user's
// choice (discard the added constraint, relax it, or relax others), the
// counts of conflicting and relaxed constraints and their colours, and OK,
// Cancel and Help. Its layout comes from the interface resources
// "RESOLVE_CONSTRAINT_CONFLICT_DLG" (an added constraint with a value) and
// "RESOLVE_CONSTRAINT_CONFLICT_QUAL_DLG". Every choice and button goes to
// the mode; the mode owns the dialog's life and destroys it with the
// toolkit's delayed deletion, never from inside a handler. GUI thread only.

#include <wx/colour.h>
#include <wx/dialog.h>

#include "view/modes/vxConflictResolutionMode.h"

class RCCDialog : public wxDialog {
public:
    RCCDialog() = default;
    ~RCCDialog() override;

    // Loads and fills the resource of the added item's kind, puts it in the
    // parent's top right corner (within the screen) and shows it; false,
    // nothing shown, without the item or the resource.
    bool Create(wxWindow* parent, const vxItemShared& added, int conflicts, int relaxed);
    void SetCounts(int conflicts, int relaxed);
    void SetAddedSwatch(const wxColour& colour, bool refresh);

    // Whether nothing but discarding is possible.
    bool OnlyDiscard() const { return !canRelaxAdded && !canRelaxOther; }

    bool discardChosen = false;
    bool canRelaxAdded = true;
    bool canRelaxOther = true;
    vxDrawView::ResolveConstraintConflictMode* mode = nullptr;

    // The dialog's top left corner for a dialog of that size over a parent
    // rectangle on a screen of that size.
    static wxPoint PlaceInCorner(const wxRect& parent, const wxSize& dialog, const wxSize& screen);

private:
    void OnDiscardAdded(wxCommandEvent& event);
    void OnRelaxAdded(wxCommandEvent& event);
    void OnRelaxOther(wxCommandEvent& event);
    void OnUpdateDiscardAdded(wxUpdateUIEvent& event);
    void OnUpdateRelaxAdded(wxUpdateUIEvent& event);
    void OnUpdateRelaxOther(wxUpdateUIEvent& event);
    void OnUpdateRelaxOtherParts(wxUpdateUIEvent& event);
    void OnUpdateOK(wxUpdateUIEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);
    void OnClose(wxCloseEvent& event);
    // A window manager's borders, known only once the dialog is shown, may
    // take a few pixels of the client area it was fitted to: a label then
    // wraps into more lines than it has room for and loses its end. The
    // dialog is fitted again, once for each shortfall.
    void OnSize(wxSizeEvent& event);
    void SetSwatch(const char* name, const wxColour& colour, bool refresh);
    void SetCount(const char* name, int value);
    bool AddedRelaxed() const { return mode != nullptr && mode->IsAddedRelaxed(); }

    wxSize m_refittedFrom;
    wxDECLARE_EVENT_TABLE();
};
