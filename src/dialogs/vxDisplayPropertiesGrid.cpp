// The display-properties grid: building the rows of the catalogue, the
// output rows, recording the user's edits and writing them back.
#include "dialogs/vxDisplayPropertiesGrid.h"

#include <map>

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>

#include "dialogs/vxDisplayPropertyCatalogue.h"
#include "dialogs/vxStylePropertyEditors.h"
#include "document/vxDisplayDefaults.h"
#include "toolkit/WxText.h"

namespace {

using Style = vxDisplayProperties;

// The output rows, in the order they are added and read back.
struct OutputRow {
    // One single option bit of the grid's enum; it selects the row in an options mask and is the
    // key of the lookups below.
    int option;
    const char* label;
    // The property bit that goes into the row's name. It is unrelated to the option's own value:
    // Show Name is option 0x008 but bit 35.
    int bit;
};
// The table order is the order on screen, which is why bit 40 stands before 38 and 39. A new
// output option needs a row here as well as a case in OutputRowShows and ApplyOutputRow.
constexpr OutputRow kOutputRows[] = {
    {vxDisplayPropertiesGrid::kUseAssumptions, "Use Assumptions", 32},
    {vxDisplayPropertiesGrid::kUseIntermediateVariables, "Use Intermediate Variables", 33},
    {vxDisplayPropertiesGrid::kShowIntermediateVariables, "Show Intermediate Variables", 34},
    {vxDisplayPropertiesGrid::kShowName, "Show Name", 35},
    {vxDisplayPropertiesGrid::kShowOnDiagram, "Show On Diagram", 36},
    {vxDisplayPropertiesGrid::kShowInOutputWindow, "Show In Output Window", 37},
    {vxDisplayPropertiesGrid::kShowSystemVariables, "Show System Variables", 40},
    {vxDisplayPropertiesGrid::kTooBigForDiagram, "Too Big for Diagram", 38},
    {vxDisplayPropertiesGrid::kMaximumSizeOnDiagram, "Maximum Size Allowed On Diagram", 39},
};
// The output rows are named as rows of this kind, their category by its digits.
constexpr int kOutputKind = 17;

// Matches one whole option, not a mask: 0x001 finds Use Assumptions, while 0x003 equals no entry
// and gives null.
const OutputRow* FindOutputRow(int option)
{
    for (const OutputRow& row : kOutputRows)
        if (row.option == option)
            return &row;
    return nullptr;
}

// The option must be one of the table's, because the found row is dereferenced unchecked.
wxString OutputRowName(int option) { return vxDisplayPropertiesGrid::RowName(kOutputKind, vxPropertyBit(FindOutputRow(option)->bit)); }

// The reading half of a pair with ApplyOutputRow; the two must stay inverse to each other, or a
// refresh would show something other than what was just stored. The maximum size has no yes/no
// value and is handled by the callers before they get here.
bool OutputRowShows(int option, const vxResultSettings& s)
{
    switch (option) {
    case vxDisplayPropertiesGrid::kUseAssumptions: return s.assumptions;
    // The record stores the opposite sense: substitute true shows as No here, and ApplyOutputRow
    // negates it again.
    case vxDisplayPropertiesGrid::kUseIntermediateVariables: return !s.substitute;
    case vxDisplayPropertiesGrid::kShowIntermediateVariables: return s.intermediate;
    case vxDisplayPropertiesGrid::kShowName: return s.ShowsName();
    case vxDisplayPropertiesGrid::kShowOnDiagram: return s.ShowsInDiagram();
    case vxDisplayPropertiesGrid::kShowInOutputWindow: return s.ShowsInOutput();
    case vxDisplayPropertiesGrid::kShowSystemVariables: return s.system;
    case vxDisplayPropertiesGrid::kTooBigForDiagram: return s.tooBig;
    default: return false;
    }
}

// Decides which rows are greyed from the settings as they stand now, so an edit of one row can
// enable or disable another. With substitute set, Show Intermediate Variables cannot be edited.
bool OutputRowEnabled(int option, const vxResultSettings& s)
{
    switch (option) {
    case vxDisplayPropertiesGrid::kShowIntermediateVariables: return !s.substitute;
    case vxDisplayPropertiesGrid::kShowName: return s.ShowsOnlyInDiagram();
    case vxDisplayPropertiesGrid::kShowOnDiagram: return s.IsNotTooBig();
    default: return true;
    }
}

const wxArrayString& MaximumSizeLabels()
{
    // Built and translated at the first call and kept from then on. The position of each label is
    // its size, 0 to 6, because choices made from labels alone take their index as value.
    static const wxArrayString labels = [] {
        wxArrayString list;
        list.Add(_("0 (Small)"));
        for (int size = 1; size <= 5; ++size)
            list.Add(wxString::Format("%d", size));
        list.Add(_("6 (Large)"));
        return list;
    }();
    return labels;
}

// Each choice carries its own value, so the property holds that value and not the position in the
// list; ApplyTo can hand it to the setter as it is.
wxPGProperty* MakeListRow(const wxString& label, const wxString& name, const std::vector<vxRowChoice>& choices,
                          long value)
{
    wxPGChoices list;
    for (const vxRowChoice& choice : choices)
        list.Add(choice.label, static_cast<int>(choice.value));
    return new wxEnumProperty(label, name, list, static_cast<int>(value));
}

// Makes the property that suits the row's editor and fills it with the style's value for the kind.
// The getter pointer belonging to that editor must be set in the catalogue row. The caller takes
// the new property and passes it on to the grid, which then owns it.
wxPGProperty* MakeEditor(const vxDisplayPropertyRow& row, const Style& style, int kind, const wxString& label,
                         const wxString& name)
{
    switch (row.editor) {
    case vxRowEditor::Colour:
        return new wxColourProperty(label, name, (style.*row.getColour)(kind));
    case vxRowEditor::PointSize:
        return new vxPointSizeProperty(label, name, (style.*row.getInt)(kind));
    case vxRowEditor::LineStyle:
        return new vxLineStyleProperty(label, name, (style.*row.getInt)(kind));
    case vxRowEditor::LineThickness:
        return new vxLineThicknessProperty(label, name, (style.*row.getInt)(kind));
    case vxRowEditor::FillStyle:
        return new vxFillStyleProperty(label, name, (style.*row.getInt)(kind));
    // This row holds two values at once, text font and text colour, and so reads the style
    // directly instead of through the row's getter.
    case vxRowEditor::Font: {
        wxFontData data;
        data.SetInitialFont(style.GetTextFont(kind));
        data.SetColour(style.GetTextColour(kind));
        return new vxFontDataProperty(label, name, data);
    }
    case vxRowEditor::YesNo:
        return new wxBoolProperty(label, name, (style.*row.getBool)(kind));
    case vxRowEditor::List:
        return MakeListRow(label, name, DisplayPropertyRowChoices(row, kind), (style.*row.getInt)(kind));
    case vxRowEditor::WholeNumber:
        return new wxIntProperty(label, name, (style.*row.getInt)(kind));
    }
    return nullptr;
}

// A colour row's colour; false when the value holds none.
bool ReadColour(const wxVariant& value, wxColour& colour)
{
    // The value's type has to be asked first, since a colour property may hold a plain wxColour or
    // the toolkit's wxColourPropertyValue, and each unpacks differently.
    if (value.GetType() == "wxColour") {
        colour << value;
        return colour.IsOk();
    }
    if (value.GetType() == "wxColourPropertyValue") {
        wxColourPropertyValue held;
        held << value;
        colour = held.m_colour;
        return colour.IsOk();
    }
    return false;
}

}  // namespace

// The changing event is raised for edits made by the user, not for SetValue, which is what keeps
// the grid's own refreshes out of changedRows_.
wxBEGIN_EVENT_TABLE(vxDisplayPropertiesGrid, wxPropertyGrid)
    EVT_PG_CHANGING(wxID_ANY, vxDisplayPropertiesGrid::OnPropertyChanging)
wxEND_EVENT_TABLE()

vxDisplayPropertiesGrid::vxDisplayPropertiesGrid() = default;

wxString vxDisplayPropertiesGrid::GetKindLabel(int kind) { return wxGetTranslation(DisplayKindLabel(kind)); }

// Rows are found again by name only, so building, recording and writing back must all form the
// name here.
wxString vxDisplayPropertiesGrid::RowName(int kind, vxPropertySet bit) { return ToWxString(MakeDisplayPropertyKey(kind, bit)); }

// The category goes in first because Append places later rows under the latest category. If no row
// follows, it is taken out again.
bool vxDisplayPropertiesGrid::AddKindCategory(const vxDisplayProperties& style, int kind, vxPropertySet set)
{
    wxPGProperty* category = Append(new wxPropertyCategory(GetKindLabel(kind), ToWxString(FormatKindNumber(kind))));
    bool added = false;
    // The call stands left of the || so that it runs for every catalogue row; the other way round,
    // adding would stop after the first success.
    for (const vxDisplayPropertyRow& row : DisplayPropertyRows())
        added = AddPropertyRow(style, kind, set, row) || added;
    if (!added)
        DeleteProperty(category);
    return added;
}

bool vxDisplayPropertiesGrid::AddKindCategory(const vxDisplayProperties& style, int kind)
{
    return AddKindCategory(style, kind, PropertiesOfKind(kind));
}

bool vxDisplayPropertiesGrid::AddKindCategories(const vxDisplayProperties& style, const std::vector<int>& kinds)
{
    std::map<wxString, int> byLabel;
    // Assignment replaces an earlier kind with the same label: if kinds 7 and 9 shared one, only 9
    // would remain. The map also gives the label order.
    for (int kind : kinds)
        byLabel[GetKindLabel(kind)] = kind;
    // Stays true for an empty list. In the loop the call comes before all, so one kind without
    // rows does not keep the later ones from being added.
    bool all = true;
    for (const auto& [label, kind] : byLabel)
        all = AddKindCategory(style, kind) && all;
    return all;
}

bool vxDisplayPropertiesGrid::AddPropertyRow(const vxDisplayProperties& style, int kind, vxPropertySet set,
                                             const vxDisplayPropertyRow& row)
{
    // Tests offeredBy rather than the row's own bit; ApplyTo uses the same test, so the rows shown
    // for a set are the rows written back for it.
    if ((set & row.offeredBy) == 0)
        return false;
    wxPGProperty* property =
        MakeEditor(row, style, kind, DisplayPropertyRowLabel(row, kind, set), RowName(kind, vxPropertyBit(row.bit)));
    Append(property);
    // The limits come from the catalogue; a typed number outside minimum to maximum is refused
    // before it becomes the row's value.
    if (row.editor == vxRowEditor::WholeNumber)
        SetPropertyValidator(property, wxIntPropertyValidator(row.minimum, row.maximum));
    return true;
}

// ---- output rows ----

bool vxDisplayPropertiesGrid::AddOutputOptions(const vxResultSettings& settings, int options)
{
    // Both members are set before the rows exist, because RefreshOutputOptions and the change
    // handler work from them.
    outputOptions_ = options;
    resultSettings_ = settings;
    wxPGProperty* category = Append(new wxPropertyCategory(_("Output"), ToWxString(FormatKindNumber(kOutputKind))));
    bool added = false;
    for (const OutputRow& row : kOutputRows) {
        if ((options & row.option) == 0)
            continue;
        AddOutputRow(row.option);
        added = true;
    }
    if (!added) {
        DeleteProperty(category);
        return false;
    }
    Bind(wxEVT_PG_CHANGED, &vxDisplayPropertiesGrid::OnOutputOptionChanged, this);
    // The yes/no rows were created with a placeholder, so this call gives them their real values
    // and enabled state.
    RefreshOutputOptions();
    return true;
}

void vxDisplayPropertiesGrid::AddOutputRow(int option)
{
    const OutputRow& row = *FindOutputRow(option);
    const wxString label = wxGetTranslation(row.label);
    // The size is one program-wide level, not a part of the result settings, and is therefore read
    // from its own function.
    if (option == kMaximumSizeOnDiagram) {
        wxPGChoices sizes(MaximumSizeLabels());
        Append(new wxEnumProperty(label, OutputRowName(option), sizes, GetResultWeightLevelForDialog()));
        return;
    }
    Append(new wxBoolProperty(label, OutputRowName(option), false));
}

// Runs after building and after each accepted edit, since the output rows depend on one another:
// setting Use Intermediate Variables to No also greys Show Intermediate Variables. Options that
// were not added have no property and are passed over.
void vxDisplayPropertiesGrid::RefreshOutputOptions()
{
    for (const OutputRow& row : kOutputRows) {
        wxPGProperty* property = GetPropertyByName(OutputRowName(row.option));
        if (property == nullptr)
            continue;
        if (row.option == kMaximumSizeOnDiagram) {
            // Reading the level again puts the old size back on screen when a new one was refused.
            property->SetValue(static_cast<long>(GetResultWeightLevelForDialog()));
            continue;
        }
        property->SetValue(OutputRowShows(row.option, resultSettings_));
        EnableProperty(property, OutputRowEnabled(row.option, resultSettings_));
    }
    RefreshGrid();
}

// Serves two records: the grid's live resultSettings_ while the user edits, and the caller's
// settings in ReadOutputOptions. The maximum size leaves the record alone.
bool vxDisplayPropertiesGrid::ApplyOutputRow(int option, const wxVariant& value, vxResultSettings& s) const
{
    switch (option) {
    case kUseAssumptions: s.assumptions = value.GetBool(); return true;
    case kUseIntermediateVariables: s.substitute = !value.GetBool(); return true;
    case kShowIntermediateVariables: s.intermediate = value.GetBool(); return true;
    case kShowName: s.showName = value.GetBool(); return true;
    case kShowOnDiagram: s.diagram = value.GetBool(); return true;
    case kShowInOutputWindow: s.SetShowInOutput(value.GetBool()); return true;
    case kShowSystemVariables: s.system = value.GetBool(); return true;
    case kTooBigForDiagram: s.tooBig = value.GetBool(); return true;
    // The program-wide value; one outside 0 to 6 is refused and the value stays.
    case kMaximumSizeOnDiagram: SetResultWeightLevelForDialog(static_cast<int>(value.GetLong())); return true;
    default: return false;
    }
}

void vxDisplayPropertiesGrid::OnOutputOptionChanged(wxPropertyGridEvent& event)
{
    event.Skip();
    // The event arrives for style rows too. Output names begin with kind 17, so the name
    // comparison below lets only output rows through.
    const wxPGProperty* property = event.GetProperty();
    if (property == nullptr)
        return;
    bool matched = false;
    for (const OutputRow& row : kOutputRows)
        if ((outputOptions_ & row.option) != 0 && property->GetName() == OutputRowName(row.option))
            matched = ApplyOutputRow(row.option, property->GetValue(), resultSettings_) || matched;
    if (matched)
        RefreshOutputOptions();
}

bool vxDisplayPropertiesGrid::ReadOutputOptions(vxResultSettings& settings) const
{
    // Reads a row only if it was offered and the user changed it, so untouched options keep what
    // the given settings hold, which matters when one dialog is applied to several items.
    const auto read = [&](int option) {
        if ((outputOptions_ & option) == 0 || changedRows_.count(OutputRowName(option)) == 0)
            return false;
        const wxPGProperty* property = GetPropertyByName(OutputRowName(option));
        return property != nullptr && ApplyOutputRow(option, property->GetValue(), settings);
    };
    // The too-big flag first: the output row edits the output flag or its
    // too-big variant by it, as the grid showed it while the user edited.
    bool written = read(kTooBigForDiagram);
    for (const OutputRow& row : kOutputRows)
        if (row.option != kTooBigForDiagram)
            written = read(row.option) || written;
    return written;
}

// ---- recording and writing back ----

void vxDisplayPropertiesGrid::OnPropertyChanging(wxPropertyGridEvent& event)
{
    event.Skip();
    // Only the name is kept, once however often the row is edited. A row set back to its first
    // value still counts as changed.
    if (const wxPGProperty* property = event.GetProperty())
        changedRows_.insert(property->GetName());
}

bool vxDisplayPropertiesGrid::IsRowChanged(const wxPGProperty* row) const
{
    return row != nullptr && changedRows_.count(row->GetName()) != 0;
}

wxPGProperty* vxDisplayPropertiesGrid::ChangedRow(int kind, int bit) const
{
    wxPGProperty* row = GetPropertyByName(RowName(kind, vxPropertyBit(bit)));
    return IsRowChanged(row) ? row : nullptr;
}

// One edit of the row writes both font and colour, even if the user altered just one of them.
bool vxDisplayPropertiesGrid::ApplyFontRow(vxDisplayProperties& style, int kind) const
{
    const wxPGProperty* row = ChangedRow(kind, Style::kTextFontBit);
    if (row == nullptr)
        return false;
    const wxVariant value = row->GetValue();
    if (value.GetType() != "wxFontData")
        return false;
    wxFontData data;
    data << value;
    style.SetTextFont(data.GetChosenFont());
    style.SetTextColour(data.GetColour());
    return true;
}

bool vxDisplayPropertiesGrid::ApplyTo(vxDisplayProperties& style, int kind, vxPropertySet set) const
{
    bool written = false;
    // Follows the catalogue's apply order, not the display order. Every bit in that order must
    // have a catalogue row, as the lookup result is used unchecked.
    for (int bit : DisplayPropertyApplyOrder()) {
        const vxDisplayPropertyRow& row = *FindDisplayPropertyRow(bit);
        if ((set & row.offeredBy) == 0)
            continue;
        if (row.editor == vxRowEditor::Font) {
            written = ApplyFontRow(style, kind) || written;
            continue;
        }
        const wxPGProperty* property = ChangedRow(kind, bit);
        if (property == nullptr)
            continue;
        const wxVariant value = property->GetValue();
        // Whichever setter the catalogue row carries decides how the value is read; a row with
        // neither a colour nor a bool setter must have setInt.
        if (row.setColour != nullptr) {
            wxColour colour;
            // A value without a usable colour leaves the style as it is and does not count as
            // written.
            if (!ReadColour(value, colour))
                continue;
            (style.*row.setColour)(colour);
        } else if (row.setBool != nullptr) {
            (style.*row.setBool)(value.GetBool());
        } else {
            (style.*row.setInt)(static_cast<std::int32_t>(value.GetLong()));
        }
        written = true;
    }
    return written;
}

bool vxDisplayPropertiesGrid::ApplyTo(vxDisplayProperties& style, int kind) const
{
    return ApplyTo(style, kind, PropertiesOfKind(kind));
}
