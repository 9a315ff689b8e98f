/*
 * Shows a property grid in which the user picks the inputs and outputs an export offers, with
 * their labels and controls, and keeps the answers in the caller's settings. ShowModal loads the
 * remembered folder, appends the rows page by page from the document and the settings, then runs
 * the dialog. Nothing is copied back from the rows unless the user presses OK. Input rows are
 * found again by name, so the identifiers and captions used to build them must be the ones used to
 * read them.
 */
#include "view/export/vxExportDialog.h"

#include <wx/config.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "document/vxDoc.h"
#include "symbolic/nodes/SymVariableArray.h"
#include "toolkit/WxText.h"
#include "view/core/vxDrawView.h"

// These captions are also the names of the child rows, which StoreInputsAndOutputs looks up as
// "identifier.caption". A caption must therefore translate the same way when the rows are built
// and when they are read.
wxString ShowInExportCaption() { return wxGetTranslation("Show in Export"); }
wxString LabelCaption() { return wxGetTranslation("Label"); }
wxString UITypeCaption() { return wxGetTranslation("UI Type"); }
wxString OutputDirectoryCaption() { return wxGetTranslation("Output Directory"); }

namespace {

const wxPGChoices& PlainInputChoices()
{
    // Filled on the first call, so the texts are translated once, with the language in force then.
    // The numbers are the values kept in an entry's uiType.
    static wxPGChoices choices;
    if (choices.GetCount() == 0) {
        choices.Add(wxGetTranslation("Slider"), 1);
        choices.Add(wxGetTranslation("Text Box"), 2);
    }
    return choices;
}

const wxPGChoices& DraggableInputChoices()
{
    static wxPGChoices choices;
    if (choices.GetCount() == 0) {
        // The first choice is also the fallback for an entry whose type is not in the list, so the
        // order matters.
        choices.Add(wxGetTranslation("Draggable"), 4);
        choices.Add(wxGetTranslation("Slider"), 1);
        choices.Add(wxGetTranslation("Text Box"), 2);
    }
    return choices;
}

} // namespace

vxInputRowPGProperty::vxInputRowPGProperty(const wxString& label, const wxString& name, const vxAppletIOEntry& entry,
                                           const wxPGChoices& choices)
    : wxPGProperty(label, name)
{
    showRow = new wxBoolProperty(ShowInExportCaption(), ShowInExportCaption(), entry.shown);
    labelRow = new wxStringProperty(LabelCaption(), LabelCaption(), ToWxString(entry.label));
    int type = entry.uiType;
    // A type the list does not offer falls back to its first choice: a stored 4 with the plain
    // list of 1 and 2 becomes 1, the slider.
    if (choices.Index(type) == wxNOT_FOUND)
        type = choices.GetValue(0);
    // The choices are copied so that every row may change its own.
    wxPGChoices own = choices.Copy();
    uiTypeRow = new wxEnumProperty(UITypeCaption(), UITypeCaption(), own, type);
    AppendChild(showRow);
    AppendChild(labelRow);
    AppendChild(uiTypeRow);
}

bool vxInputRowPGProperty::IsShown() const { return showRow->GetValue().GetBool(); }

wxString vxInputRowPGProperty::GetLabelText() const { return labelRow->GetValue().GetString(); }

// An enum row's value is the number given with the choice, not its position in the list.
int vxInputRowPGProperty::GetUIType() const { return static_cast<int>(uiTypeRow->GetValue().GetLong()); }

vxInputVarPGProperty::vxInputVarPGProperty(const wxString& label, const wxString& name, const vxAppletIOEntry& entry,
                                           int index, bool draggable)
    : vxInputRowPGProperty(label, name, entry, draggable ? DraggableInputChoices() : PlainInputChoices()),
      variableIndex(index)
{
}

vxOutputPGProperty::vxOutputPGProperty(const wxString& caption, const wxString& label, bool shown, bool exportable)
    : wxPGProperty(caption, caption), exportable(exportable)
{
    // The child rows exist only for an exportable output, so code that reads them must test
    // exportable first. The other kind is a disabled row holding just a message.
    if (exportable) {
        showRow = new wxBoolProperty(ShowInExportCaption(), ShowInExportCaption(), shown);
        labelRow = new wxStringProperty(LabelCaption(), LabelCaption(), label);
        AppendChild(showRow);
        AppendChild(labelRow);
    } else {
        SetValue(wxVariant(wxGetTranslation("Unsupported expression")));
        ChangeFlag(wxPG_PROP_DISABLED, true);
    }
}

wxString vxOutputPGProperty::ValueToString(wxVariant& value, int) const
{
    // The message of an unsupported output is a string and is shown. Other values give empty text,
    // which keeps the toolkit from composing a summary of the child rows.
    return value.IsType("string") ? value.GetString() : wxString();
}

vxExportDialog::vxExportDialog(wxWindow* parent, vxDrawView* view, vxExportSettings* settings, const wxString& title)
    : wxDialogEx(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog"),
      document(view != nullptr ? view->GetDoc() : nullptr), view(view), settings(settings)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The grid is a member, so it is destroyed before the base class deletes its child windows and
    // is not deleted twice.
    grid.Create(this, wxID_ANY, wxDefaultPosition, wxSize(400, 400), 0, "wxPropertyGrid");
    grid.SetMinSize(wxSize(400, 400));
    sizer->Add(&grid, 1, wxALL | wxALIGN_CENTER, 5);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_CENTER, 5);
    SetSizerAndFit(sizer);
}

// The grid owns the rows; the list only refers to them.
vxExportDialog::~vxExportDialog() { outputRows.clear(); }

int vxExportDialog::ShowModal()
{
    // The folder is loaded first so that the settings already hold it when the settings page is
    // built. The builders append without clearing the grid, so a dialog object serves one showing.
    LoadConfig();
    BuildSettingsPage();
    BuildInputsPage();
    BuildOutputsPage();
    return RunBuiltPages([this] { StoreInputsAndOutputs(true); });
}

int vxExportDialog::RunBuiltPages(const std::function<void()>& store)
{
    // Every caption, the child rows' too, shown in full.
    grid.SetSplitterLeft(true);
    const int result = wxDialogEx::ShowModal();
    if (result != wxID_OK)
        return result;
    // Without a document or its figure engine the rows are not stored, but the folder is still
    // remembered. Saving comes last, so it writes the folder as the store step left it.
    if (document != nullptr && document->GetFigureEngine() != nullptr)
        store();
    SaveConfig();
    return wxID_OK;
}

// The leading slash makes the key absolute, whatever the config's current path: a name "Foo" with
// ".OutputDir" gives "/Settings/Foo.OutputDir".
wxString vxExportDialog::ConfigKey(const wxString& suffix) { return "/Settings/" + GetConfigName() + suffix; }

void vxExportDialog::LoadConfig()
{
    // Passing false avoids creating a config object where none exists. A path already in the
    // settings wins over the remembered one.
    wxConfigBase* store = wxConfigBase::Get(false);
    if (store == nullptr || settings == nullptr || !settings->outputDirectory.GetFullPath().empty())
        return;
    const wxString folder = store->Read(ConfigKey(".OutputDir"), wxString());
    // The two-argument form takes the whole text as a folder; given alone, "/a/out" would be read
    // as a file "out" in "/a". SaveConfig writes back the folder part with its volume and leaves
    // out any file name.
    settings->outputDirectory = wxFileName(folder, wxString());
}

void vxExportDialog::SaveConfig()
{
    wxConfigBase* store = wxConfigBase::Get(false);
    if (store == nullptr || settings == nullptr)
        return;
    store->Write(ConfigKey(".OutputDir"), settings->outputDirectory.GetPath(wxPATH_GET_VOLUME));
}

void vxExportDialog::BuildInputsPage()
{
    if (document == nullptr)
        return;
    SymVariableArray variables;
    document->GetEngineVariables(variables);
    if (variables.GetCount() == 0)
        return;
    // Rows appended after a category fall under it, so this must precede the input rows. The early
    // return above avoids an empty heading.
    grid.Append(new wxPropertyCategory(wxGetTranslation("Inputs")));
    for (int i = 0; i < variables.GetCount(); ++i)
        AddInputRow(variables, i);
}

void vxExportDialog::AddInputRow(const SymVariableArray& variables, int index)
{
    const SCName& name = variables.GetName(index);
    // The identifier names the row and keys the saved settings; the display text is only the
    // caption and the default label. Storing derives the same identifier to find the row.
    const std::u16string identifier = name->ToMapleText(false);
    const std::u16string display = name.GetText();
    // A variable without a saved entry starts as a shown slider; a saved entry replaces all of
    // these defaults.
    vxAppletIOEntry entry(identifier, display, 1, true);
    if (const auto found = settings->inputs.find(identifier); found != settings->inputs.end())
        entry = found->second;
    grid.Append(new vxInputVarPGProperty(ToWxString(display), ToWxString(identifier), entry, index, false));
}

void vxExportDialog::BuildOutputsPage()
{
    if (document == nullptr)
        return;
    vxDoc::ResultMap measurements, expressions;
    document->GetCompleteMeasurementsAndExpressions(measurements, expressions);
    // Measurements are listed before expressions. The first test decides whether a result gets a
    // row at all, the second whether that row can be edited.
    for (const vxDoc::ResultMap* results : {&measurements, &expressions})
        for (const auto& [name, result] : *results)
            if (IsResultExportable(result))
                AddOutputRow(ToWxString(name), CheckAppletExpression(result));
}

void vxExportDialog::AddOutputRow(const wxString& name, bool exportable)
{
    // The heading is made with the first output, so a figure without outputs shows none. Later
    // rows are put into it explicitly.
    if (outputsCategory == nullptr)
        outputsCategory = grid.Append(new wxPropertyCategory(wxGetTranslation("Outputs")));
    bool shown = true;
    wxString label = name;
    if (const auto found = settings->outputs.find(ToU16String(name)); found != settings->outputs.end()) {
        shown = found->second.shown;
        label = ToWxString(found->second.label);
    }
    auto* row = new vxOutputPGProperty(name, label, shown, exportable);
    grid.AppendIn(outputsCategory, row);
    outputRows.push_back(row);
}

bool vxExportDialog::IsResultExportable(const vxResult& result) { return result.GetSettings().spareFlag; }

// Every expression the applets meet prints as program text.
bool vxExportDialog::CheckAppletExpression(const vxResult&) { return true; }

void vxExportDialog::StoreInputsAndOutputs(bool withInputs)
{
    // The variables are fetched afresh and matched to their rows by identifier. With withInputs
    // false just the outputs are stored.
    if (withInputs && document != nullptr) {
        SymVariableArray variables;
        document->GetEngineVariables(variables);
        for (int i = 0; i < variables.GetCount(); ++i) {
            const wxString name = ToWxString(variables.GetName(i)->ToMapleText(false));
            const bool shown = RowBool(name + "." + ShowInExportCaption());
            const wxString label = RowText(name + "." + LabelCaption());
            // The type row holds a number, so RowText returns its displayed, translated text,
            // which is compared with the same translation. The slider gives 1 and the text box 2.
            const int type = RowText(name + "." + UITypeCaption()) == wxGetTranslation("Slider") ? 1 : 2;
            settings->SetInput(vxAppletIOEntry(ToU16String(name), ToU16String(label), type, shown));
        }
    }
    // Outputs are read through the kept row pointers, so this must run while the grid still
    // exists. Their type is 0, as an output has no choice of control.
    for (vxOutputPGProperty* row : outputRows)
        if (row->exportable)
            settings->SetOutput(vxAppletIOEntry(ToU16String(row->GetBaseName()),
                                                ToU16String(row->labelRow->GetValue().GetString()), 0,
                                                row->showRow->GetValue().GetBool()));
}

wxString vxExportDialog::RowText(const wxString& caption) const
{
    const wxPGProperty* row = grid.GetPropertyByName(caption);
    if (row == nullptr)
        return wxString();
    // Text rows give their own value (a file row might show less of it).
    const wxVariant value = row->GetValue();
    // A value that is not a string, such as an enum's number, is returned as the text the grid
    // displays.
    return value.IsType("string") ? value.GetString() : row->GetValueAsString();
}

long vxExportDialog::RowInt(const wxString& caption) const
{
    const wxPGProperty* row = grid.GetPropertyByName(caption);
    // A missing row or one with a null value reads as 0, so callers cannot tell it from a real
    // zero.
    return row != nullptr && !row->GetValue().IsNull() ? row->GetValue().GetLong() : 0;
}

bool vxExportDialog::RowBool(const wxString& caption) const
{
    const wxPGProperty* row = grid.GetPropertyByName(caption);
    return row != nullptr && !row->GetValue().IsNull() && row->GetValue().GetBool();
}

void ShowExportError(const wxString& message)
{
    wxMessageBox(message, wxGetTranslation("Export Error"), wxOK, nullptr);
}

// Whether the file exists is not tested here; the caller asks once it knows. True means the export
// may go on.
bool AskOverwriteExport(const wxString& fileName)
{
    const wxString question =
        wxString::Format(wxGetTranslation("The file %s already exists.  Do you want to overwrite it?"), fileName);
    return wxMessageBox(question, wxGetTranslation("Export Warning"), wxYES_NO, nullptr) != wxNO;
}
