// The settings dialogs of the applet and page exports: one property grid
// above an OK/Cancel row, filled in a fixed order when shown. The dialog edits
// the caller's settings object; before it shows it only fills empty fields
// (remembered folder, default name), what the user edits is written after OK.
// GUI thread only; one dialog per export command.
#pragma once

#include <functional>
#include <vector>

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include "document/vxExportSettings.h"
#include "toolkit/wxDialogEx.h"

class SymVariableArray;
class vxDoc;
class vxDrawView;
class vxResult;

// Child row captions, which are also the child names the grid finds them by.
wxString ShowInExportCaption();
wxString LabelCaption();
wxString UITypeCaption();
// The folder row every settings page begins with.
wxString OutputDirectoryCaption();

// One input: its shown flag, label and control kind, offered from
// `choices`; a stored kind outside them becomes the first offered.
class vxInputRowPGProperty : public wxPGProperty {
public:
    vxInputRowPGProperty(const wxString& label, const wxString& name, const vxAppletIOEntry& entry,
                         const wxPGChoices& choices);

    bool IsShown() const;
    wxString GetLabelText() const;
    // The code of the chosen kind.
    int GetUIType() const;

    wxBoolProperty* showRow;
    wxStringProperty* labelRow;
    wxEnumProperty* uiTypeRow;
};

// One input variable. With `draggable` the kind offers "Draggable" (4)
// before "Slider" (1) and "Text Box" (2).
class vxInputVarPGProperty : public vxInputRowPGProperty {
public:
    vxInputVarPGProperty(const wxString& label, const wxString& name, const vxAppletIOEntry& entry, int index,
                         bool draggable);

    int variableIndex;
};

// One output: its shown flag and label, or a disabled row saying the
// expression cannot be exported.
class vxOutputPGProperty : public wxPGProperty {
public:
    vxOutputPGProperty(const wxString& caption, const wxString& label, bool shown, bool exportable);
    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;

    wxBoolProperty* showRow = nullptr;
    wxStringProperty* labelRow = nullptr;
    bool exportable;
};

class vxExportDialog : public wxDialogEx {
public:
    vxExportDialog(wxWindow* parent, vxDrawView* view, vxExportSettings* settings, const wxString& title);
    ~vxExportDialog() override;

    // Builds the pages, runs the dialog and, after OK, stores the pages into
    // the settings and remembers the folder.
    int ShowModal() override;

    virtual wxString GetDialogTitle() = 0;
    // The prefix of the kind's keys under "/Settings".
    virtual wxString GetConfigName() = 0;
    virtual void BuildInputsPage();
    virtual void AddInputRow(const SymVariableArray& variables, int index);
    virtual void BuildOutputsPage();
    virtual void AddOutputRow(const wxString& name, bool exportable);
    virtual void BuildSettingsPage() {}
    virtual void LoadConfig();
    virtual void SaveConfig();

    // After OK: the rows into the settings' tables; nothing is removed first.
    void StoreInputsAndOutputs(bool withInputs);
    static bool IsResultExportable(const vxResult& result);
    static bool CheckAppletExpression(const vxResult& result);

    wxPropertyGrid& GetGrid() { return grid; }
    vxExportSettings* GetSettings() const { return settings; }

protected:
    // The text, integer or flag of the row of that caption; empty, 0 or
    // false when the grid has no such row.
    wxString RowText(const wxString& caption) const;
    long RowInt(const wxString& caption) const;
    bool RowBool(const wxString& caption) const;
    // The modal loop over the built pages; after OK `store` (when there is a
    // figure engine), then the folder remembered.
    int RunBuiltPages(const std::function<void()>& store);
    // The full name of the configuration key of that suffix.
    wxString ConfigKey(const wxString& suffix);

    wxPropertyGrid grid;
    vxDoc* document;
    vxDrawView* view;
    vxExportSettings* settings;
    wxPGProperty* outputsCategory = nullptr;
    std::vector<vxOutputPGProperty*> outputRows;
};

// The messages of the export dialogs: without a parent window.
void ShowExportError(const wxString& message);
// Yes/No before an existing output is replaced; true for Yes.
bool AskOverwriteExport(const wxString& fileName);
