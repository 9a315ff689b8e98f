#pragma once

// The base of the program's dialogs: placement remembered in the settings
// store, opened at a size that shows its contents over the main window (or
// where it was last), and a visitor walk over the dialog's sizers and controls (used to
// find the sizer that holds a given control). GUI thread only.

#include <vector>

#include <wx/dialog.h>

class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxComboBox;
class wxFlexGridSizer;
class wxGauge;
class wxGridSizer;
class wxListBox;
class wxListCtrl;
class wxNotebook;
class wxRadioBox;
class wxRadioButton;
class wxScrollBar;
class wxSlider;
class wxSpinButton;
class wxSpinCtrl;
class wxStaticBitmap;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;

class wxDialogEx;

// Walked over a dialog by wxDialogEx::Accept. All visits do nothing unless
// overridden. The walk keeps `depth` current.
class wxDialogExVisitor {
public:
    virtual ~wxDialogExVisitor() = default;

    virtual void Begin(wxDialogEx*) {}
    virtual void VisitSizer(wxSizer*) {}
    virtual void VisitControl(wxControl*) {}
    virtual bool End(wxDialogEx*) { return true; }

    virtual void Visit(wxBoxSizer*) {}
    virtual void Visit(wxFlexGridSizer*) {}
    virtual void Visit(wxGridSizer*) {}
    virtual void VisitUnusedSizer(wxSizer*) {}  // never called by the walk
    virtual void Visit(wxStaticBoxSizer*) {}

    virtual void Visit(wxBitmapButton*) {}
    virtual void Visit(wxButton*) {}
    virtual void Visit(wxCheckBox*) {}
    virtual void Visit(wxCheckListBox*) {}
    virtual void Visit(wxChoice*) {}
    virtual void Visit(wxComboBox*) {}
    virtual void Visit(wxGauge*) {}
    virtual void Visit(wxListBox*) {}
    virtual void Visit(wxListCtrl*) {}
    virtual void Visit(wxNotebook*) {}
    virtual void Visit(wxRadioBox*) {}
    virtual void Visit(wxRadioButton*) {}
    virtual void Visit(wxScrollBar*) {}
    virtual void Visit(wxSlider*) {}
    virtual void Visit(wxSpinButton*) {}
    virtual void Visit(wxSpinCtrl*) {}
    virtual void Visit(wxStaticBitmap*) {}
    virtual void Visit(wxStaticBox*) {}
    virtual void Visit(wxStaticLine*) {}
    virtual void Visit(wxStaticText*) {}
    virtual void Visit(wxTextCtrl*) {}
    virtual void Visit(wxTreeCtrl*) {}
    virtual void Visit(wxControl*) {}

    int depth = 0;
};

// Finds the sizer whose items directly hold the first control with the
// wanted id.
class FindSizerParentVisitor : public wxDialogExVisitor {
public:
    void VisitSizer(wxSizer* sizer) override;
    void VisitControl(wxControl* control) override;

    int wantedId = -1;
    wxSizer* wantedSizer = nullptr;
    bool found = false;
    wxSizer* result = nullptr;
    std::vector<wxSizer*> stack;
};

class wxDialogEx : public wxDialog {
public:
    wxDialogEx() = default;
    wxDialogEx(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE,
               const wxString& name = wxDialogNameStr)
        : wxDialog(parent, id, title, pos, size, style, name)
    {
    }

    // Reads "X", "Y" and "Show" from `group`. False, with nothing changed,
    // when either coordinate is absent. A position wholly off the screen is
    // not taken, but "Show" still is.
    virtual bool RestorePlacement(const wxString& group);
    // Writes "Show", "X" and "Y" under `group`.
    virtual void SavePlacement(const wxString& group);

    bool Accept(wxDialogExVisitor& visitor);

    // Sized to show its contents and placed over the main window, or kept
    // where a remembered placement put it, then run.
    int ShowModal() override;
    // The dialog keeps the place it was given (a remembered one) when shown.
    void KeepPlace(bool keep = true) { keepPlace_ = keep; }

private:
    bool keepPlace_ = false;

    void WalkSizer(wxDialogExVisitor& visitor, wxSizer* sizer);
    void WalkWindow(wxDialogExVisitor& visitor, wxWindow* window);

    wxDECLARE_DYNAMIC_CLASS(wxDialogEx);
};

// The sizer directly holding the first control with `id`, or null.
wxSizer* FindSizerParent(wxDialogEx* dialog, int id);
