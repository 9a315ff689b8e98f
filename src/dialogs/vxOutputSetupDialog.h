// The common part of the dialogs that choose what a plot or a table shows:
// a variable of the document, the measurements and expressions that depend
// on it, and the variable's range. GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "document/vxResult.h"
#include "toolkit/wxDialogEx.h"

class wxButton;
class wxColour;
class wxFont;
class wxFontData;
class wxChoice;
class wxListBox;
class wxPropertyGrid;
class wxTextCtrl;
class vxDoc;
struct vxVisualOutputData;

class vxOutputSetupDialog : public wxDialogEx {
public:
    vxOutputSetupDialog(vxDoc* doc, wxWindow* parent) : doc_(doc), parent_(parent) {}

    wxChoice* GetVariableChoice() const { return choice_; }
    wxListBox* GetMeasurementList() const { return list_; }
    wxTextCtrl* GetStartField() const { return start_; }
    wxTextCtrl* GetEndField() const { return end_; }
    wxButton* GetOkButton() const { return ok_; }

protected:
    struct ControlNames {
        const char* list;
        const char* choice;
        const char* start;
        const char* end;
    };
    // Loads the dialog resource into this dialog (with the parent given, or
    // none) and finds the controls; fills the variable choice (the first
    // selected) and runs the variable change once. False when the
    // document, the resource or a control is missing.
    bool LoadAndFill(const char* resource, wxWindow* loaderParent, const ControlNames& names);
    // The list refilled for the chosen variable, keeping the still-listed
    // selection (else the first item); the range fields from the variable;
    // OK enabled exactly when the list has items. Tables list scalar
    // measurements only, never equations.
    void RefreshForVariable(bool scalarsOnly);
    // The variable selected in the choice; empty without one.
    std::u16string ChosenVariable() const;
    // The value in the variable's number format (that of display kind 16).
    std::u16string BoundText(const std::u16string& variable, double value) const;
    // Both range fields as numbers; false when either is no finite number.
    bool ReadRange(double& start, double& end) const;
    // The start and end texts exchanged when the end is below the start.
    void OrderRange();
    // The selected entries by name, in list order, each looked up among the
    // measurements, then the expressions; the value (first or latest) with
    // its occurrences of the variable sharing one node, in a value object
    // of its own.
    std::vector<vxResult> SelectedResults(bool latest, std::int32_t status) const;
    // The names are selected again where present; none listed: the first.
    void Reselect(const std::vector<std::u16string>& names);
    void SelectEntriesOf(const vxVisualOutputData& data);
    // A stored record shown: its variable chosen and the list refilled, its
    // range in the variable's number format (when the variable still
    // exists) and its entries selected.
    void ShowRecord(const vxVisualOutputData& data, double minimum, double maximum, bool scalarsOnly);
    // The chosen variable and the range typed; false when the variable is
    // not the document's or either bound is no finite number.
    bool ChosenVariableAndRange(std::u16string& variable, double& start, double& end) const;
    // The message box of a refused entry, then the focus on the field with
    // its text selected.
    void Refuse(wxTextCtrl* field, const wxString& message, const wxString& caption);

    vxDoc* doc_;
    wxWindow* parent_;
    wxListBox* list_ = nullptr;
    wxChoice* choice_ = nullptr;
    wxButton* ok_ = nullptr;
    wxTextCtrl* start_ = nullptr;
    wxTextCtrl* end_ = nullptr;
};

// Font data holding the font (as initial and chosen font) and the colour.
wxFontData FontDataOf(const wxFont& font, const wxColour& colour);
// The property grid of a style dialog (400 by 200 pixels, the name
// "wxPropertyGrid") above the OK and Cancel buttons, as the dialog's sizer.
wxPropertyGrid* AddStyleGrid(wxDialog& dialog);
// The window's rectangle under "/Settings" as prefix + ".PosX", ".PosY",
// ".Width" and ".Height": restored only when all four are stored, saved
// whole. Nothing without a settings store.
bool RestoreWindowRect(wxWindow& window, const char* prefix);
void SaveWindowRect(const wxWindow& window, const char* prefix);

// A text read as a finite number in the C locale; surrounding blanks allowed.
bool ReadFiniteNumber(const wxString& text, double& value);
// A property's value as a finite number: a real number as it is, a text
// read as above; false for anything else or a missing property.
bool ReadGridNumber(wxPropertyGrid& grid, const wxString& name, double& value);
