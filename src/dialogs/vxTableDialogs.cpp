/*
 * Runs two modal forms that edit a table record: one picks the variable, range and measurements,
 * the other sets style, range and row count in a property grid. The setup form must pass Init
 * before its controls are used; on OK, Validate checks the entries and TransferToData reads them
 * again into the record. The property form fills its grid from the record, finds each value again
 * by property name and writes back only after a run that ended with OK. Neither form works on a
 * copy, so other holders of the shared record see the changes at once. IsRowCount sets the same
 * row limits for both.
 */
#include "dialogs/vxTableDialogs.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/fontdata.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vxStylePropertyEditors.h"
#include "document/vxDoc.h"
#include "document/vxVariableContainer.h"
#include "symbolic/core/SCName.h"
#include "toolkit/WxText.h"

namespace {

// A whole text read as a base-10 integer.
bool ReadInteger(const wxString& text, long& value)
{
    long x = 0;
    // ToLong succeeds only when the whole text is a number: " 12 " gives 12, while "12.5", "12a"
    // and an empty text fail. Parsing into a local leaves value as it was on failure.
    if (!text.Strip(wxString::both).ToLong(&x, 10))
        return false;
    value = x;
    return true;
}

// Takes a long so that the range is checked before any caller narrows the count to 32 bits.
bool IsRowCount(long rows) { return rows >= 1 && rows <= kMaxTableRows; }

// A new table's rows: the range's ends and nine steps between them.
constexpr int kNewTableRows = 11;

wxString RowCountMessage()
{
    // The limit itself is allowed, so the text names the first refused count: a limit of 5000
    // reads as "less than 5001".
    return wxString::Format(_("The number of rows in a table must be an integer greater than zero and less than %d."),
                            kMaxTableRows + 1);
}

}  // namespace

// ---- choosing what a table shows ----

bool vxTableSetupDialog::Init()
{
    if (!LoadAndFill("EDIT_TABLE_DIALOG", parent_, {"TABLE_EXPRESSIONS", "TABLE_VARIABLES", "TABLE_VAR_START",
                                                     "TABLE_VAR_END"}))
        return false;
    // The row count field belongs to this form alone, so it is looked up here, once the base has
    // loaded the window. It is null when the resource has no such control.
    rows_ = XRCCTRL(*this, "TABLE_ROW_COUNT", wxTextCtrl);
    if (rows_ == nullptr)
        return false;
    choice_->Bind(wxEVT_CHOICE, &vxTableSetupDialog::OnVariableChanged, this);
    // Selecting an entry from code sends no choice event, so the first fill is called directly.
    RefreshForVariable(true);
    return true;
}

void vxTableSetupDialog::OnVariableChanged(wxCommandEvent&) { RefreshForVariable(true); }

bool vxTableSetupDialog::CreateTable(const std::shared_ptr<vxTableData>& data)
{
    if (!data || !Init())
        return false;
    // The dialog opens ready to accept: a record's own count when it has
    // one, else a usable default.
    rows_->SetValue(wxString::Format("%d", IsRowCount(data->rows) ? data->rows : kNewTableRows));
    // Cancel stops before TransferToData, leaving the record untouched. The controls can still be
    // read after the run because the dialog object outlives it.
    return ShowModal() == wxID_OK && TransferToData(*data);
}

bool vxTableSetupDialog::EditTable(const std::shared_ptr<vxTableData>& data)
{
    if (!data || !Init())
        return false;
    LoadFromData(*data);
    choice_->Disable();
    if (ShowModal() != wxID_OK)
        return false;
    // Resetting first would leave a table without its columns when nothing
    // is selected: the table then stays as it was.
    wxArrayInt selections;
    if (list_->GetSelections(selections) == 0)
        return false;
    // TransferToData only adds outputs, so without the reset the earlier ones would stay beside
    // the new. The row count, variable and range survive the reset because they are read back from
    // the controls.
    data->Reset();
    return TransferToData(*data);
}

void vxTableSetupDialog::LoadFromData(const vxTableData& data)
{
    rows_->SetValue(wxString::Format("%d", data.rows));
    // Six decimals with a point in every locale: 0.1234567 shows as 0.123457.
    start_->SetValue(wxString::FromCDouble(data.minimum, 6));
    end_->SetValue(wxString::FromCDouble(data.maximum, 6));
    ShowRecord(data, data.minimum, data.maximum, true);
}

bool vxTableSetupDialog::Validate()
{
    if (rows_ == nullptr || start_ == nullptr || end_ == nullptr)
        return false;
    long rows = 0;
    // The parse comes first, so the range check never sees an unread value: "12.5" fails the first
    // test and "5001" the second. Returning false keeps the dialog open.
    if (!ReadInteger(rows_->GetValue(), rows) || !IsRowCount(rows)) {
        Refuse(rows_, RowCountMessage(), _("Table Error"));
        return false;
    }
    double start = 0, end = 0;
    if (!ReadRange(start, end)) {
        Refuse(start_, _("The variable limits must be numeric."), _("Table Error"));
        return false;
    }
    // Runs last because exchanging the limits needs two readable numbers.
    OrderRange();
    return true;
}

bool vxTableSetupDialog::TransferToData(vxTableData& data)
{
    long rows = 0;
    // Checked again because this method can be called without Validate; the check also keeps the
    // cast below within 32 bits.
    if (rows_ == nullptr || !ReadInteger(rows_->GetValue(), rows) || !IsRowCount(rows))
        return false;
    data.rows = static_cast<std::int32_t>(rows);
    std::u16string variable;
    double start = 0, end = 0;
    // The record is written in stages, so a false answer does not mean it is unchanged: the row
    // count is already stored here, and with nothing selected the variable and range are stored
    // too.
    if (!ChosenVariableAndRange(variable, start, end))
        return false;
    data.variable = variable;
    data.minimum = start;
    data.maximum = end;
    const std::vector<vxResult> chosen = SelectedResults(true, vxResultComplete);
    for (const vxResult& result : chosen)
        data.AddOutput(result);
    return !chosen.empty();
}

// ---- the table's style and range ----

namespace {

// The translated labels keep the language in force at the first call. Each entry carries the code
// the record stores, so the property's value needs no conversion.
const wxPGChoices& HorizontalChoices()
{
    // Built once, on first use; "Right" stays as written.
    static const wxPGChoices choices = [] {
        wxPGChoices c;
        c.Add(_("Left"), vxTableProperties::kAlignStart);
        c.Add(_("Center"), vxTableProperties::kAlignCentre);
        c.Add("Right", vxTableProperties::kAlignRight);
        return c;
    }();
    return choices;
}

// Built like the horizontal list; Top uses the same code as Left.
const wxPGChoices& VerticalChoices()
{
    static const wxPGChoices choices = [] {
        wxPGChoices c;
        c.Add(_("Top"), vxTableProperties::kAlignStart);
        c.Add(_("Center"), vxTableProperties::kAlignCentre);
        c.Add("Bottom", vxTableProperties::kAlignBottom);
        return c;
    }();
    return choices;
}

// Answers whether the property holds an integer at all; the range is the caller's check. A null
// value or unreadable text leaves rows as it was, which ApplyToData relies on.
bool ReadRowCount(wxPropertyGrid& grid, long& rows)
{
    const wxVariant v = grid.GetPropertyValue("rows");
    if (v.IsNull())
        return false;
    if (v.GetType() == "long") {
        rows = v.GetLong();
        return true;
    }
    return ReadInteger(v.GetString(), rows);
}

}  // namespace

vxTablePropertiesDialog::vxTablePropertiesDialog(wxWindow* parent, const std::shared_ptr<vxTableData>& data,
                                                 const wxString& title)
    : wxDialogEx(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialogBox"),
      grid_(AddStyleGrid(*this)), data_(data ? data : std::make_shared<vxTableData>())
{
    // Must follow the initialisers, since it reads data_ and appends to grid_. A null record has
    // been replaced by a new one by then.
    BuildGrid();
    Fit();
}

// The untranslated second argument of each property is the key by which Validate and ApplyToData
// find it, so a name changed here must change there too. The grid owns the appended properties.
void vxTablePropertiesDialog::BuildGrid()
{
    const vxTableProperties& style = data_->style;
    grid_->Append(new wxPropertyCategory(_("Table Title"), _("Table Title")));
    grid_->Append(new wxStringProperty(_("Title"), "title", ToWxString(style.title)));
    grid_->Append(new vxFontDataProperty(_("Title Font"), "titlefont", FontDataOf(style.titleFont, style.titleColour)));
    grid_->Append(new wxPropertyCategory(_("Display"), _("Display")));
    grid_->Append(new vxFontDataProperty(_("Font"), "font", FontDataOf(style.font, style.fontColour)));
    grid_->Append(new wxBoolProperty(_("Show Row Labels"), "labels", style.showLabels));
    // The constructor takes a non-const reference, hence the cast; the list is static and serves
    // every dialog, so it must not be altered through the property.
    grid_->Append(new wxEnumProperty(_("Horizontal Alignment"), "horz", const_cast<wxPGChoices&>(HorizontalChoices()),
                                     style.horizontalAlignment));
    grid_->Append(new wxEnumProperty(_("Vertical Alignment"), "vert", const_cast<wxPGChoices&>(VerticalChoices()),
                                     style.verticalAlignment));
    grid_->Append(new wxPropertyCategory(_("Data"), _("Data")));
    grid_->Append(new wxIntProperty(_("Row Count"), "rows", data_->rows));
    const wxString variable = ToWxString(NameDisplayText(data_->variable));
    // Only the label carries the variable: for one displayed as t it reads "t Min", while the key
    // stays "min".
    grid_->Append(new wxFloatProperty(wxString::Format(_("%s Min"), variable), "min", data_->minimum));
    grid_->Append(new wxFloatProperty(wxString::Format(_("%s Max"), variable), "max", data_->maximum));
}

bool vxTablePropertiesDialog::Validate()
{
    double minimum = 0, maximum = 0;
    long rows = 0;
    wxString message;
    // The tests run in order, so the comparisons only see values that were read. Writing the
    // bounds test as a negation also refuses NaN, and equal limits such as 5 and 5 fail as well.
    // Unlike the setup form, this one does not exchange reversed limits.
    if (!ReadGridNumber(*grid_, "min", minimum) || !ReadGridNumber(*grid_, "max", maximum) ||
        !ReadRowCount(*grid_, rows))
        message = _("There is an error with your input.  Please make sure all values are valid numbers.");
    else if (!(maximum > minimum))
        message = _("There is an error with the table bounds.  Please make sure the min value is less than the max "
                    "value.");
    else if (!IsRowCount(rows))
        message = RowCountMessage();
    if (message.empty())
        return true;
    wxMessageBox(message, _("Validation Error"), wxOK | wxICON_ERROR, this);
    return false;
}

int vxTablePropertiesDialog::ShowModal()
{
    const int result = wxDialogEx::ShowModal();
    if (result == wxID_OK)
        ApplyToData();
    return result;
}

void vxTablePropertiesDialog::ApplyToData()
{
    // Starting from the record's values means that a property that cannot be read keeps what was
    // stored.
    double minimum = data_->minimum, maximum = data_->maximum;
    long rows = data_->rows;
    ReadGridNumber(*grid_, "min", minimum);
    ReadGridNumber(*grid_, "max", maximum);
    ReadRowCount(*grid_, rows);
    wxFontData font, titleFont;
    // A font property yields font and colour in one value, so a single read serves two fields of
    // the style.
    font << grid_->GetPropertyValue("font");
    titleFont << grid_->GetPropertyValue("titlefont");
    vxTableProperties& style = data_->style;
    style.horizontalAlignment = static_cast<std::int32_t>(grid_->GetPropertyValue("horz").GetLong());
    style.verticalAlignment = static_cast<std::int32_t>(grid_->GetPropertyValue("vert").GetLong());
    data_->minimum = minimum;
    data_->maximum = maximum;
    data_->rows = static_cast<std::int32_t>(rows);
    style.showLabels = grid_->GetPropertyValue("labels").GetBool();
    style.font = font.GetChosenFont();
    style.fontColour = font.GetColour();
    style.title = ToU16String(grid_->GetPropertyValueAsString("title"));
    style.titleFont = titleFont.GetChosenFont();
    style.titleColour = titleFont.GetColour();
}
