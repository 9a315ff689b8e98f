/*
 * Edits a plot's data in two modal dialogs: one chooses the variable, the results and the range,
 * the other the title, axes, curve styles and bounds in a property grid. Both fill their controls
 * from the data or the document and write back after OK. wxWidgets calls Validate before OK closes
 * a dialog, so the code that applies the entries reads them after they were checked. In the grid,
 * the property names are the link between BuildGrid and ApplyToData.
 */
#include "dialogs/vxPlotDialogs.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/fontdata.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "dialogs/vxStylePropertyEditors.h"
#include "document/vxDoc.h"
#include "document/vxVariableContainer.h"
#include "toolkit/WxText.h"

// ---- choosing what a plot shows ----

vxPlotSetupDialog::vxPlotSetupDialog(vxDoc* doc, wxWindow* parent, const wxString& caption)
    : vxOutputSetupDialog(doc, parent), caption_(caption)
{
}

// Has to succeed before the controls are used: their pointers are null until LoadAndFill has found
// them.
bool vxPlotSetupDialog::Create()
{
    if (!LoadAndFill("EDIT_PLOT_DIALOG", nullptr, {"PLOT_EXPRESSIONS", "PLOT_VARIABLES", "PLOT_VAR_START",
                                                    "PLOT_VAR_END"}))
        return false;
    SetTitle(caption_);
    choice_->Bind(wxEVT_CHOICE, &vxPlotSetupDialog::OnVariableChanged, this);
    RefreshForVariable(false);
    return true;
}

void vxPlotSetupDialog::OnVariableChanged(wxCommandEvent&) { RefreshForVariable(false); }

bool vxPlotSetupDialog::ShowForNew(const std::shared_ptr<vxPlotData>& data)
{
    if (!data || !Create())
        return false;
    // Cancel stops before ApplyTo, so the data stays as it was.
    return ShowModal() == wxID_OK && ApplyTo(*data);
}

bool vxPlotSetupDialog::ShowForEdit(const std::shared_ptr<vxPlotData>& data)
{
    if (!data || !Create())
        return false;
    // The record is shown while the choice is still enabled; disabling it then fixes the variable
    // of an existing plot. ApplyTo still reads the variable from the disabled choice.
    InitialiseFrom(*data);
    choice_->Disable();
    return ShowModal() == wxID_OK && ApplyTo(*data);
}

void vxPlotSetupDialog::InitialiseFrom(const vxPlotData& data)
{
    ShowRecord(data, data.minimum, data.maximum, false);
}

// Checks variable, selection and range in this order and stops at the first refusal, so the user
// gets one message at a time. Without the controls there is nothing to check and the dialog may
// close.
bool vxPlotSetupDialog::Validate()
{
    if (doc_ == nullptr || list_ == nullptr || choice_ == nullptr || start_ == nullptr || end_ == nullptr)
        return true;
    vxVariable variable;
    if (!doc_->GetVariables().LookupVariable(ChosenVariable(), variable)) {
        Refuse(nullptr, _("Please select a variable to plot against."), _("Plot Error"));
        return false;
    }
    wxArrayInt selections;
    if (list_->GetSelections(selections) == 0) {
        Refuse(nullptr, _("Please select at least one measurement to plot."), _("Plot Error"));
        return false;
    }
    double start = 0, end = 0;
    if (!ReadRange(start, end)) {
        // The focus goes to the start field whichever of the two bounds was unreadable.
        Refuse(start_, _("The domain must be numeric."), _("Plot Error"));
        return false;
    }
    // ApplyTo reads the fields again, so the order is put right in the texts themselves: 10 to 2
    // becomes 2 to 10, and the minimum stored is not above the maximum.
    OrderRange();
    return true;
}

bool vxPlotSetupDialog::ApplyTo(vxPlotData& data)
{
    std::u16string variable;
    double start = 0, end = 0;
    if (!ChosenVariableAndRange(variable, start, end))
        return false;
    data.variable = variable;
    data.minimum = start;
    data.maximum = end;
    // False asks for the first value of each result, not the latest.
    const std::vector<vxResult> chosen = SelectedResults(false, vxResultComplete);
    if (chosen.empty())
        return false;
    data.results = chosen;
    // Width 0: the plot window fits its view to the new curves.
    data.boundaryX = data.boundaryY = data.boundaryWidth = data.boundaryHeight = 0;
    return true;
}

// ---- the plot's style and bounds ----

namespace {

// wxWidgets declares this operator with the object on the left, so it reads out of the variant
// into the font data.
wxFontData FontDataIn(const wxVariant& value)
{
    wxFontData data;
    data << value;
    return data;
}

// The type is tested before extraction, since the operator expects a variant that holds a colour.
// On false the caller's colour is untouched.
bool ReadColour(wxPropertyGrid& grid, const wxString& name, wxColour& colour)
{
    const wxVariant v = grid.GetPropertyValue(name);
    if (v.IsNull() || v.GetType() != "wxColour")
        return false;
    colour << v;
    return true;
}

// An unspecified property gives a null variant; the fallback then keeps the current setting.
long ReadInteger(wxPropertyGrid& grid, const wxString& name, long fallback)
{
    const wxVariant v = grid.GetPropertyValue(name);
    return v.IsNull() ? fallback : v.GetLong();
}

}  // namespace

// Null data is replaced by a fresh record, so the other methods can use data_ without a test.
vxPlotPropertiesDialog::vxPlotPropertiesDialog(wxWindow* parent, const std::shared_ptr<vxPlotData>& data,
                                               const wxString& title)
    : wxDialogEx(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialogBox"),
      grid_(AddStyleGrid(*this)), data_(data ? data : std::make_shared<vxPlotData>())
{
    BuildGrid();
    Fit();
}

// The second argument of each property is the name by which ApplyToData finds it again, so a name
// changed here must be changed there. The properties of a curve end in its index, as in
// "GraphColor1" for the second output.
void vxPlotPropertiesDialog::BuildGrid()
{
    const vxPlotProperties& style = data_->style;
    grid_->Append(new wxPropertyCategory(_("Graph Title"), _("Graph Title")));
    grid_->Append(new wxStringProperty(_("Title"), "GraphTitle", ToWxString(style.GetTitle())));
    grid_->Append(new vxFontDataProperty(_("Title Font"), "GraphTitleFont",
                                         FontDataOf(style.GetTitleFont(), style.GetTitleColour())));
    grid_->Append(new wxPropertyCategory(_("Axes"), _("Axes")));
    grid_->Append(new wxColourProperty(_("Line Color"), "AxesColor", style.GetAxesColour()));
    grid_->Append(new vxLineStyleProperty(_("Line Style"), "AxesStyle", style.axesStyle));
    grid_->Append(new vxLineThicknessProperty(_("Line Thickness"), "AxesThickness", style.axesWidth));
    grid_->Append(new vxFontDataProperty(_("Font"), "AxesFont",
                                         FontDataOf(style.GetAxesFont(), style.GetAxesFontColour())));
    // Two outputs both named f give the categories "Graph of f" and "Graph of f#1" under the same
    // visible label.
    for (int i = 0; i < data_->GetOutputCount(); ++i) {
        const wxString label = wxString::Format(_("Graph of %s"), ToWxString(data_->GetOutputName(i)));
        // Two outputs of one name still get a category each.
        const wxString name = grid_->GetPropertyByName(label) == nullptr ? label : wxString::Format("%s#%d", label, i);
        grid_->Append(new wxPropertyCategory(label, name));
        // A layer without a valid colour is offered as black, and OK then stores that black.
        const wxColour colour = style.GetLayerColour(i);
        grid_->Append(new wxColourProperty(_("Color"), wxString::Format("%s%d", "GraphColor", i),
                                           colour.IsOk() ? colour : *wxBLACK));
        grid_->Append(new vxLineStyleProperty(_("Line Style"), wxString::Format("%s%d", "GraphStyle", i),
                                              style.GetLayerStyle(i)));
        grid_->Append(new vxLineThicknessProperty(_("Line Thickness"), wxString::Format("%s%d", "GraphThickness", i),
                                                  style.GetLayerWidth(i)));
    }
    // The data holds a corner and a size, the grid shows edges: X -2 with width 5 appears as -2
    // and 3, and ApplyToData turns it back into -2 and 3 - (-2) = 5.
    grid_->Append(new wxPropertyCategory(_("Bounds"), _("Bounds")));
    grid_->Append(new wxFloatProperty(_("X-Min"), "MinX", data_->boundaryX));
    grid_->Append(new wxFloatProperty(_("X-Max"), "MaxX", data_->boundaryX + data_->boundaryWidth));
    grid_->Append(new wxFloatProperty(_("Y-Min"), "MinY", data_->boundaryY));
    grid_->Append(new wxFloatProperty(_("Y-Max"), "MaxY", data_->boundaryY + data_->boundaryHeight));
}

// Equal bounds are refused too, because they would store a width or height of 0. An unreadable
// number and a wrong order share one message.
bool vxPlotPropertiesDialog::Validate()
{
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (ReadGridNumber(*grid_, "MinX", minX) && ReadGridNumber(*grid_, "MaxX", maxX) && ReadGridNumber(*grid_, "MinY", minY) &&
        ReadGridNumber(*grid_, "MaxY", maxY) && minX < maxX && minY < maxY)
        return true;
    wxMessageBox(_("There is an error with the graph bounds.  Please make sure all min values are less than the max "
                   "values."),
                 _("Error in bounds"), wxOK | wxICON_ERROR, this);
    return false;
}

int vxPlotPropertiesDialog::ShowModal()
{
    // The data is updated before this returns, so a caller that sees wxID_OK can use the new style
    // at once.
    const int result = wxDialogEx::ShowModal();
    if (result == wxID_OK)
        ApplyToData();
    return result;
}

void vxPlotPropertiesDialog::ApplyToData()
{
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (ReadGridNumber(*grid_, "MinX", minX) && ReadGridNumber(*grid_, "MaxX", maxX) && ReadGridNumber(*grid_, "MinY", minY) &&
        ReadGridNumber(*grid_, "MaxY", maxY)) {
        // The smaller value becomes the corner and the distance the size, so neither size can be
        // negative. If one of the four is unreadable, all the old bounds stay.
        data_->boundaryX = std::min(minX, maxX);
        data_->boundaryY = std::min(minY, maxY);
        data_->boundaryWidth = std::fabs(maxX - minX);
        data_->boundaryHeight = std::fabs(maxY - minY);
    }
    vxPlotProperties& style = data_->style;
    // The result is not needed: on failure the old axes colour remains.
    ReadColour(*grid_, "AxesColor", style.axesColour);
    const wxFontData axes = FontDataIn(grid_->GetPropertyValue("AxesFont"));
    style.axesFont = axes.GetChosenFont();
    style.axesFontColour = axes.GetColour();
    style.axesStyle = static_cast<std::int32_t>(ReadInteger(*grid_, "AxesStyle", style.axesStyle));
    style.axesWidth = static_cast<std::int32_t>(ReadInteger(*grid_, "AxesThickness", style.axesWidth));
    style.title = ToU16String(grid_->GetPropertyValueAsString("GraphTitle"));
    const wxFontData title = FontDataIn(grid_->GetPropertyValue("GraphTitleFont"));
    style.titleFont = title.GetChosenFont();
    style.titleColour = title.GetColour();
    for (int i = 0; i < data_->GetOutputCount(); ++i) {
        wxColour colour;
        // The colour decides whether a layer is written at all; without one the curve keeps its
        // old colour, width and line style.
        if (!ReadColour(*grid_, wxString::Format("%s%d", "GraphColor", i), colour))
            continue;
        const long width = ReadInteger(*grid_, wxString::Format("%s%d", "GraphThickness", i), style.GetLayerWidth(i));
        const long pen = ReadInteger(*grid_, wxString::Format("%s%d", "GraphStyle", i), style.GetLayerStyle(i));
        // SetLayer takes the width before the line style, the reverse of their order in the grid.
        style.SetLayer(i, colour, static_cast<int>(width), static_cast<int>(pen));
    }
}
