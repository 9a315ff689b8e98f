// The export settings dialogs driven as a user meets them: the dialog's modal
// loop answered by a test function (edit the rows, press OK or Cancel), the
// message boxes answered and their texts kept, the configuration store a
// fresh one in memory.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/config.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "FigureViewSupport.h"
#include "toolkit/WxText.h"
#include "view/export/vxExportDialog.h"

// A fresh store in memory, installed for the test's length.
class ConfigScope {
public:
    ConfigScope();
    ~ConfigScope();
    wxConfigBase* store;

private:
    wxConfigBase* previous_;
};

// Answers the modal loop of a dialog of class T with what `run` returns.
template <class T>
class ExpectDialog : public wxModalExpectation {
public:
    explicit ExpectDialog(std::function<int(T&)> run) : run_(std::move(run)) {}
    int Invoke(wxDialog* dialog) const override
    {
        T* typed = dynamic_cast<T*>(dialog);
        return typed != nullptr ? run_(*typed) : wxID_NONE;
    }

protected:
    wxString GetDefaultDescription() const override { return "an export settings dialog"; }

private:
    std::function<int(T&)> run_;
};

// One message box: its text and caption kept, answered with `answer`.
struct ShownMessage {
    wxString message, caption;
    long style = 0;
};
class ExpectMessage : public wxModalExpectation {
public:
    ExpectMessage(int answer, std::vector<ShownMessage>* shown, bool optional = false)
        : answer_(answer), shown_(shown)
    {
        m_isOptional = optional;
    }
    int Invoke(wxDialog* dialog) const override;

protected:
    wxString GetDefaultDescription() const override { return "a message box"; }

private:
    int answer_;
    std::vector<ShownMessage>* shown_;
};

// Runs the dialog with `run` answering its modal loop.
template <class Dialog>
int RunDialog(Dialog& dialog, std::function<int(Dialog&)> run)
{
    int result = wxID_NONE;
    wxTEST_DIALOG(result = dialog.ShowModal(), ExpectDialog<Dialog>(std::move(run)));
    return result;
}

// OK as the toolkit presses it: the dialog's Validate decides.
inline int PressOk(wxDialog& dialog) { return dialog.Validate() ? wxID_OK : wxID_NONE; }

// The grid's rows as "full name=shown text" lines, hidden rows marked, in
// grid order; categories as "[caption]".
std::vector<std::string> GridRows(wxPropertyGrid& grid);
// Only the top rows (categories and their direct rows) by caption.
std::vector<std::string> TopCaptions(wxPropertyGrid& grid);
bool HasRow(wxPropertyGrid& grid, const wxString& name);

// The dialog shown on the screen for a moment and its client area saved
// under the test's picture folder.
void SaveDialogScreenshot(wxDialog& dialog, const std::string& name);

// A temporary folder of the test, removed at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    wxString operator/(const wxString& name) const { return path + "/" + name; }
    wxString path;
};

// Figure parts: a segment between two new points; a point fixed by a
// coordinate constraint to the text; a point placed on an item by the
// proportion text; a finished distance measurement of that output name,
// offered for export or not.
vxItemShared AddSegment(vxDoc& doc, const vxItemShared& a, const vxItemShared& b);
vxItemShared AddCircleThrough(vxDoc& doc, const vxItemShared& centre, const vxItemShared& rim);
vxItemShared FixCoordinates(vxDoc& doc, const vxItemShared& point, const char16_t* text);
vxItemShared PlaceProportional(vxDoc& doc, const vxItemShared& object, const vxItemShared& point,
                               const char16_t* text);
vxItemShared AddNamedDistance(vxDoc& doc, const vxItemShared& a, const vxItemShared& b, const char16_t* name,
                              bool exportable = true);
// The names of the document's engine variables in the engine's order.
std::vector<std::u16string> EngineVariableNames(vxDoc& doc);
