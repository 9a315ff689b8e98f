/*
 * Holds the common work of dialogs that pick results depending on a variable and a range for it.
 * LoadAndFill must succeed first, because it finds the controls; RefreshForVariable then fills the
 * list and the bounds for the chosen variable, and ShowRecord does so from an existing record.
 * SelectedResults turns the selected rows back into results. Rows show display names but carry the
 * plain names as client data, so lookups go through NameAt and FindName. The free functions keep
 * window rectangles in the settings, read finite numbers and set up a property grid.
 */
#include "dialogs/vxOutputSetupDialog.h"

#include <cmath>
#include <map>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/config.h>
#include <wx/fontdata.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vxDialogResources.h"
#include "dialogs/vxVariablePlot.h"
#include "document/vxDoc.h"
#include "document/vxVariableContainer.h"
#include "items/vxVisualOutputData.h"
#include "symbolic/core/SCName.h"
#include "symbolic/nodes/RValue.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/WxText.h"
#include "toolkit/wxXmlResourceEx.h"

namespace {

vxValue LookedAtValue(const vxResult& result)
{
    // The latest value is preferred; the plain value stands in when the latest is empty.
    return result.GetLatestValue().IsEmpty() ? result.GetValue() : result.GetLatestValue();
}

bool IsEquation(const vxValue& value)
{
    const SymExpression e = value.GetExpression(0);
    // The kind is tested first so that AsSymScalar is not called on an expression of another kind.
    return e.GetKind() == SymExpressionKind::Scalar && e.AsSymScalar().GetTypeId() == NodeType::Equal;
}

bool IsScalar(const vxValue& value)
{
    // An equation passes this test too, being a scalar whose node is Equal, which is why
    // RefreshForVariable also asks IsEquation.
    return value.HasExpression() && value.GetExpression(0).GetKind() == SymExpressionKind::Scalar;
}

// The choice and the list show names as the figure writes them ("z₁");
// each item keeps its name's own text, by which results are found.
void AppendName(wxItemContainer& items, const std::u16string& name)
{
    // The container takes ownership of the client object and deletes it with the item.
    items.Append(ToWxString(NameDisplayText(name)), new wxStringClientData(ToWxString(name)));
}

std::u16string NameAt(const wxItemContainer& items, unsigned i)
{
    // An item without a kept name falls back to its shown text.
    const auto* kept = dynamic_cast<const wxStringClientData*>(items.GetClientObject(i));
    return ToU16String(kept != nullptr ? kept->GetData() : items.GetString(i));
}

int FindName(const wxItemContainer& items, const std::u16string& name)
{
    for (unsigned i = 0; i < items.GetCount(); ++i)
        if (NameAt(items, i) == name)
            return static_cast<int>(i);
    return wxNOT_FOUND;
}

}  // namespace

wxFontData FontDataOf(const wxFont& font, const wxColour& colour)
{
    wxFontData data;
    // The font is set as both initial and chosen, so the data gives it back even when no font
    // dialog has run.
    data.SetInitialFont(font);
    data.SetChosenFont(font);
    data.SetColour(colour);
    return data;
}

wxPropertyGrid* AddStyleGrid(wxDialog& dialog)
{
    // The dialog owns the grid as its child, so the returned pointer is good only while the dialog
    // lives.
    auto* grid = new wxPropertyGrid(&dialog, wxID_ANY, wxDefaultPosition, wxSize(400, 200), 0, "wxPropertyGrid");
    grid->SetMinSize(wxSize(400, 200));
    // ProcessEvent handles the size event at once, before the dialog's sizer has given the grid
    // its place.
    wxSizeEvent size(wxSize(400, 200), grid->GetId());
    grid->GetEventHandler()->ProcessEvent(size);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 1, wxALL | wxEXPAND, 5);
    sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_CENTER, 5);
    dialog.SetSizer(sizer);
    return grid;
}

namespace {

// The order must match the value arrays below: x, y, width, height. With the prefix "Plot" the
// first key is "Plot.PosX".
const char* const kRectSuffixes[] = {".PosX", ".PosY", ".Width", ".Height"};

}  // namespace

bool RestoreWindowRect(wxWindow& window, const char* prefix)
{
    wxConfigBase* store = GetSettingsStore(false);
    if (store == nullptr)
        return false;
    // The leading slash makes the path absolute, so it does not matter where earlier code left the
    // store.
    store->SetPath("/Settings");
    long values[4];
    // All four values must be there before the window is moved; one missing key leaves it as it
    // is.
    for (int i = 0; i < 4; ++i)
        if (!store->Read(wxString(prefix) + kRectSuffixes[i], &values[i]))
            return false;
    // With wxSIZE_USE_EXISTING a stored -1 keeps the window's current value for that side.
    window.SetSize(static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                   static_cast<int>(values[3]), wxSIZE_USE_EXISTING);
    return true;
}

void SaveWindowRect(const wxWindow& window, const char* prefix)
{
    wxConfigBase* store = GetSettingsStore(false);
    if (store == nullptr)
        return;
    store->SetPath("/Settings");
    const wxRect r = window.GetRect();
    const int values[4] = {r.x, r.y, r.width, r.height};
    for (int i = 0; i < 4; ++i)
        store->Write(wxString(prefix) + kRectSuffixes[i], values[i]);
    store->Flush();
}

bool ReadFiniteNumber(const wxString& text, double& value)
{
    double x = 0;
    // ToCDouble expects a decimal point in every locale and must use up the whole text: " 2.5 "
    // passes, "2,5" and "2.5 cm" fail. On failure value is untouched.
    if (!text.Strip(wxString::both).ToCDouble(&x) || !std::isfinite(x))
        return false;
    value = x;
    return true;
}

bool ReadGridNumber(wxPropertyGrid& grid, const wxString& name, double& value)
{
    if (grid.GetPropertyByName(name) == nullptr)
        return false;
    const wxVariant v = grid.GetPropertyValue(name);
    // A null variant means that the property has no value set.
    if (v.IsNull())
        return false;
    if (v.GetType() == "double" || v.GetType() == "long") {
        const double x = v.GetType() == "double" ? v.GetDouble() : static_cast<double>(v.GetLong());
        if (!std::isfinite(x))
            return false;
        value = x;
        return true;
    }
    return ReadFiniteNumber(v.GetString(), value);
}

bool vxOutputSetupDialog::LoadAndFill(const char* resource, wxWindow* loaderParent, const ControlNames& names)
{
    if (doc_ == nullptr || !LoadDialogResources() ||
        !wxXmlResourceEx::Get()->LoadDialog(this, loaderParent, resource))
        return false;
    list_ = XRCCTRL(*this, names.list, wxListBox);
    choice_ = XRCCTRL(*this, names.choice, wxChoice);
    start_ = XRCCTRL(*this, names.start, wxTextCtrl);
    end_ = XRCCTRL(*this, names.end, wxTextCtrl);
    // The OK button is found by its stock id, not by a resource name like the others.
    ok_ = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
    if (list_ == nullptr || choice_ == nullptr || start_ == nullptr || end_ == nullptr || ok_ == nullptr)
        return false;
    for (const auto& [name, variable] : doc_->GetVariables().entries)
        AppendName(*choice_, name);
    // SetSelection sends no event, so the result list stays empty until RefreshForVariable is
    // called.
    if (choice_->GetCount() > 0)
        choice_->SetSelection(0);
    return true;
}

std::u16string vxOutputSetupDialog::ChosenVariable() const
{
    if (choice_ == nullptr || choice_->GetSelection() == wxNOT_FOUND)
        return {};
    return NameAt(*choice_, static_cast<unsigned>(choice_->GetSelection()));
}

std::u16string vxOutputSetupDialog::BoundText(const std::u16string& variable, double value) const
{
    // The variable must exist: ShowRecord looks it up before it calls this. The variable's own
    // number format makes the text match the bounds that RefreshForVariable writes.
    const vxVariable& entry = doc_->GetVariables().GetVariable(variable);
    return SCReal(value).Format(entry.style.GetNumberFormat(16));
}

void vxOutputSetupDialog::RefreshForVariable(bool scalarsOnly)
{
    if (doc_ == nullptr || list_ == nullptr || choice_ == nullptr || start_ == nullptr || end_ == nullptr ||
        ok_ == nullptr)
        return;
    // The selection is remembered by name, since the row numbers mean nothing once the list has
    // been rebuilt for another variable.
    wxArrayInt selections;
    list_->GetSelections(selections);
    std::vector<std::u16string> remembered;
    for (const int i : selections)
        remembered.push_back(NameAt(*list_, static_cast<unsigned>(i)));
    list_->Clear();
    const std::u16string variable = ChosenVariable();
    vxDoc::ResultMap measurements, expressions;
    doc_->GetMeasurementsAndExpressions(measurements, expressions);
    const auto dependsOnVariable = [&](const vxResult& result) {
        std::map<std::u16string, vxVariable> used;
        doc_->GetVariablesOfExpression(used, LookedAtValue(result));
        // With no variable chosen nothing depends on it, so the list stays empty and OK is
        // disabled.
        return !variable.empty() && used.count(variable) > 0;
    };
    for (const auto& [name, result] : measurements) {
        const vxValue value = result.GetValue();
        // scalarsOnly narrows the measurements alone; the expressions below are listed whenever
        // they depend on the variable.
        if (scalarsOnly && (!IsScalar(value) || IsEquation(value)))
            continue;
        if (dependsOnVariable(result))
            AppendName(*list_, name);
    }
    for (const auto& [name, result] : expressions)
        if (dependsOnVariable(result))
            AppendName(*list_, name);
    Reselect(remembered);
    vxVariable entry;
    // When the variable is not found, both boxes keep their texts.
    if (doc_->GetVariables().LookupVariable(variable, entry)) {
        start_->SetValue(ToWxString(entry.minimum.Format(entry.style.GetNumberFormat(16))));
        end_->SetValue(ToWxString(entry.maximum.Format(entry.style.GetNumberFormat(16))));
    }
    ok_->Enable(list_->GetCount() > 0);
}

void vxOutputSetupDialog::Reselect(const std::vector<std::u16string>& names)
{
    if (list_->IsEmpty())
        return;
    bool any = false;
    for (const std::u16string& name : names) {
        const int i = FindName(*list_, name);
        if (i != wxNOT_FOUND) {
            list_->SetSelection(i);
            any = true;
        }
    }
    // If none of the old names is listed any more, the first row is selected, so a filled list
    // does not end up without a selection.
    if (!any)
        list_->SetSelection(0);
}

void vxOutputSetupDialog::SelectEntriesOf(const vxVisualOutputData& data)
{
    // In a list with multiple selection SetSelection adds to what is selected, so the old rows are
    // cleared first. Names no longer listed are skipped, which can leave nothing selected.
    for (unsigned i = 0; i < list_->GetCount(); ++i)
        list_->Deselect(static_cast<int>(i));
    for (int i = 0; i < data.GetOutputCount(); ++i) {
        const int found = FindName(*list_, data.GetOutputName(i));
        if (found != wxNOT_FOUND)
            list_->SetSelection(found);
    }
}

void vxOutputSetupDialog::ShowRecord(const vxVisualOutputData& data, double minimum, double maximum,
                                     bool scalarsOnly)
{
    // The order matters: RefreshForVariable reads the choice, so the variable is selected first.
    // It also writes the variable's own bounds and rebuilds the list, so the record's bounds and
    // selection have to follow it.
    const int index = FindName(*choice_, data.variable);
    if (index != wxNOT_FOUND)
        choice_->SetSelection(index);
    RefreshForVariable(scalarsOnly);
    vxVariable variable;
    if (doc_->GetVariables().LookupVariable(data.variable, variable)) {
        start_->SetValue(ToWxString(BoundText(data.variable, minimum)));
        end_->SetValue(ToWxString(BoundText(data.variable, maximum)));
    }
    SelectEntriesOf(data);
}

bool vxOutputSetupDialog::ChosenVariableAndRange(std::u16string& variable, double& start, double& end) const
{
    vxVariable found;
    if (doc_ == nullptr || !doc_->GetVariables().LookupVariable(ChosenVariable(), found) || !ReadRange(start, end))
        return false;
    variable = ChosenVariable();
    return true;
}

bool vxOutputSetupDialog::ReadRange(double& start, double& end) const
{
    // The start is stored before the end is read, so a false answer can still have changed start.
    return ReadFiniteNumber(start_->GetValue(), start) && ReadFiniteNumber(end_->GetValue(), end);
}

void vxOutputSetupDialog::OrderRange()
{
    double start = 0, end = 0;
    // The texts are swapped, not the numbers, so each keeps the form it was typed in: "5.0" and
    // "2" become "2" and "5.0". Equal or unreadable bounds stay as they are.
    if (ReadRange(start, end) && end < start) {
        const wxString text = start_->GetValue();
        start_->SetValue(end_->GetValue());
        end_->SetValue(text);
    }
}

std::vector<vxResult> vxOutputSetupDialog::SelectedResults(bool latest, std::int32_t status) const
{
    std::vector<vxResult> found;
    if (doc_ == nullptr || list_ == nullptr)
        return found;
    vxDoc::ResultMap measurements, expressions;
    doc_->GetMeasurementsAndExpressions(measurements, expressions);
    const std::u16string variable = ChosenVariable();
    wxArrayInt selections;
    list_->GetSelections(selections);
    for (const int i : selections) {
        const std::u16string name = NameAt(*list_, static_cast<unsigned>(i));
        // A measurement wins over an expression of the same name. A name found in neither is
        // skipped, so the answer can be shorter than the selection.
        auto it = measurements.find(name);
        if (it == measurements.end() && (it = expressions.find(name)) == expressions.end())
            continue;
        const vxValue source = latest ? LookedAtValue(it->second) : it->second.GetValue();
        SymExpression expression = source.GetExpression(0);
        // Only a scalar is searched for the variable; an expression of another kind goes into the
        // new result as it is.
        if (expression.GetKind() == SymExpressionKind::Scalar) {
            SymScalar scalar = expression.AsSymScalar();
            SymScalar node;
            if (vxVariablePlot::FindNamedVariable(scalar, variable, node))
                scalar.UseVariableInstance(node);
            expression = SymExpression(scalar);
        }
        // A value object of the record's own: the document's result keeps its.
        vxResult result = vxResult::ConstructValue(vxValue::ConstructExpression(expression, 0), status);
        // The result was made from a value and a status alone, so its name is added here, from the
        // plain name and not the shown one.
        result.name = SCName::ConstructText(name);
        found.push_back(result);
    }
    return found;
}

void vxOutputSetupDialog::Refuse(wxTextCtrl* field, const wxString& message, const wxString& caption)
{
    // The message box is modal, so the focus moves to the field only after it has closed. A null
    // field gets the message alone.
    wxMessageBox(message, caption, wxOK | wxICON_ERROR, this);
    if (field == nullptr)
        return;
    field->SetFocus();
    field->SelectAll();
}
