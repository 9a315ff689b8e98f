// The display-style editors of the property grids: label tables, pictures
// of the enumerated styles, the font-with-colour property and the integer
// range validator.
#include "dialogs/vxStylePropertyEditors.h"

#include <cmath>
#include <limits>

#include <wx/dcmemory.h>
#include <wx/fontdlg.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/settings.h>

#include "toolkit/wxGCDCEx.h"

// ---- label tables ----

void vxStyleLabelTable::Init(const std::vector<const char*>& english)
{
    // A filled table is left alone, so pointers already handed out stay valid and repeated calls
    // cost nothing. The labels are translated here, so a later language change shows only after
    // Free and another Init.
    if (IsFilled())
        return;
    for (std::size_t row = 0; row < english.size(); ++row)
        Add(row, wxString::FromUTF8(english[row]));
}

void vxStyleLabelTable::Add(std::size_t row, const wxString& english)
{
    // The last entry stays null: it ends the table for the toolkit.
    if (row + 1 >= entries_.size())
        return;
    // Each string has its own heap allocation because entries_ keeps a raw pointer to its
    // characters. Growing owned_ then moves only the owners, never the strings.
    owned_.push_back(std::make_unique<wxString>(wxGetTranslation(english)));
    entries_[row] = owned_.back()->wx_str();
}

void vxStyleLabelTable::Free()
{
    // The pointers are cleared before the strings go, so no entry is left pointing at released
    // text.
    std::fill(entries_.begin(), entries_.end(), nullptr);
    owned_.clear();
}

namespace {

// Picture sizes of the drop-down rows.
const wxSize kStripPicture(48, 16);
const wxSize kDotPicture(17, 17);

// The integer middle of a span, as the pictures place their lines and dots.
int Middle(int start, int length) { return (2 * start + length - 1) / 2; }

// Fills with the button colour, but the outline is drawn with whatever pen the context holds at
// the time.
void PaintButtonFace(wxDC& dc, const wxRect& rect)
{
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(rect);
}

void PaintLine(wxDC& dc, const wxRect& rect, const wxPen& pen, int y)
{
    PaintButtonFace(dc, rect);
    dc.SetPen(pen);
    dc.DrawLine(rect.x, y, rect.x + rect.width - 1, y);
    // The null pen takes the caller's pen out of the context again, so nothing drawn later picks
    // it up.
    dc.SetPen(wxNullPen);
}

}  // namespace

// ---- pictured lists ----

vxPictureEnumProperty::vxPictureEnumProperty(const wxString& label, const wxString& name, const wxChar* const* labels,
                                             const long* values, std::size_t count, long value, wxSize picture)
    : wxEnumProperty(label, name, labels, values, static_cast<int>(value)), m_values(values), m_count(count),
      m_picture(picture)
{
}

wxSize vxPictureEnumProperty::OnMeasureImage(int item) const
{
    // The closed value cell shows the label only.
    return item < 0 ? wxSize(0, m_picture.y) : m_picture;
}

// Turns a choice row into its style value. The value tables hold positive numbers only, so -1 can
// only mean that no row applies, and the painters then draw nothing.
long vxPictureEnumProperty::RowValue(int item) const
{
    return item >= 0 && static_cast<std::size_t>(item) < m_count ? m_values[item] : -1;
}

// ---- fill style ----

const long vxFillStyleProperty::kValues[8] = {100, 106, 111, 112, 113, 114, 115, 116};

vxStyleLabelTable& vxFillStyleProperty::Labels()
{
    // One table serves all properties of this type and is made on first use. The constructor
    // passes its entries to the base, so InitLabels has to run before a property is created.
    static vxStyleLabelTable table(8);
    return table;
}

void vxFillStyleProperty::InitLabels()
{
    // Labels and kValues are paired by position: the third label, "Backward diagonal hatch", goes
    // with the third value, 111. A change to one list needs the same change in the other.
    Labels().Init({"Solid", "None", "Backward diagonal hatch", "Cross-diagonal hatch", "Forward diagonal hatch",
                   "Cross hatch", "Horizontal hatch", "Vertical hatch"});
}

void vxFillStyleProperty::FreeLabels() { Labels().Free(); }

vxFillStyleProperty::vxFillStyleProperty(const wxString& label, const wxString& name, long value)
    : vxPictureEnumProperty(label, name, Labels().Entries(), kValues, 8, value, kStripPicture)
{
}

vxFillStyleProperty::~vxFillStyleProperty() = default;

void vxFillStyleProperty::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData)
{
    const long style = RowValue(paintData.m_choiceItem);
    if (style < 0) {
        // A drawn width of zero tells the grid that no picture was painted.
        paintData.m_drawnWidth = 0;
        return;
    }
    // The grid's own pen and brush first, then the row's brush over it.
    dc.DrawRectangle(rect);
    dc.SetBrush(wxBrush(*wxBLACK, static_cast<wxBrushStyle>(style)));
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(rect);
    dc.SetBrush(wxNullBrush);
    dc.SetPen(wxNullPen);
}

// ---- line thickness ----

const long vxLineThicknessProperty::kValues[5] = {1, 2, 3, 4, 5};

vxStyleLabelTable& vxLineThicknessProperty::Labels()
{
    static vxStyleLabelTable table(5);
    return table;
}

void vxLineThicknessProperty::InitLabels() { Labels().Init({"1", "2", "3", "4", "5"}); }

void vxLineThicknessProperty::FreeLabels() { Labels().Free(); }

vxLineThicknessProperty::vxLineThicknessProperty(const wxString& label, const wxString& name, long value)
    : vxPictureEnumProperty(label, name, Labels().Entries(), kValues, 5, value, kStripPicture)
{
}

vxLineThicknessProperty::~vxLineThicknessProperty() = default;

void vxLineThicknessProperty::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData)
{
    const long width = RowValue(paintData.m_choiceItem);
    if (width < 0) {
        paintData.m_drawnWidth = 0;
        return;
    }
    const int w = static_cast<int>(width);
    // Half the width is added to the middle row. In a picture 16 pixels high starting at 0 the
    // middle is 15 / 2 = 7, so a line of width 1 is placed at 7 and one of width 5 at 9.
    PaintLine(dc, rect, wxPen(*wxBLACK, w, wxPENSTYLE_SOLID), Middle(rect.y, rect.height) + w / 2);
}

// ---- line style ----

const long vxLineStyleProperty::kValues[5] = {100, 101, 102, 103, 104};

vxStyleLabelTable& vxLineStyleProperty::Labels()
{
    static vxStyleLabelTable table(5);
    return table;
}

void vxLineStyleProperty::InitLabels() { Labels().Init({"Solid", "Dot", "Long dash", "Short dash", "Dot dash"}); }

void vxLineStyleProperty::FreeLabels() { Labels().Free(); }

vxLineStyleProperty::vxLineStyleProperty(const wxString& label, const wxString& name, long value)
    : vxPictureEnumProperty(label, name, Labels().Entries(), kValues, 5, value, kStripPicture)
{
}

vxLineStyleProperty::~vxLineStyleProperty() = default;

void vxLineStyleProperty::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData)
{
    // The value is used directly as a pen style, so kValues must hold only valid wxPenStyle
    // numbers.
    const long style = RowValue(paintData.m_choiceItem);
    if (style < 0) {
        paintData.m_drawnWidth = 0;
        return;
    }
    PaintLine(dc, rect, wxPen(*wxBLACK, 1, static_cast<wxPenStyle>(style)), Middle(rect.y, rect.height));
}

// ---- point size ----

const long vxPointSizeProperty::kValues[6] = {1, 2, 3, 4, 5, 6};

namespace {

// Digits need no translation, so this table is constant and has no Init or Free step. The closing
// null ends the list for the toolkit.
const wxChar* const kPointSizeLabels[] = {wxT("1"), wxT("2"), wxT("3"), wxT("4"), wxT("5"), wxT("6"), nullptr};

// The size value serves as the radius, so the dot is twice as wide as its number. In a 17 pixel
// picture starting at 0 the centre is 16 / 2 = 8, and size 6 spans 2 to 14, inside the frame.
void PaintDot(wxDC& dc, const wxRect& rect, int r)
{
    PaintButtonFace(dc, rect);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    const int cx = Middle(rect.x, rect.width);
    const int cy = Middle(rect.y, rect.height);
    dc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

}  // namespace

vxPointSizeProperty::vxPointSizeProperty(const wxString& label, const wxString& name, long value)
    : vxPictureEnumProperty(label, name, kPointSizeLabels, kValues, 6, value, kDotPicture)
{
}

vxPointSizeProperty::~vxPointSizeProperty() = default;

void vxPointSizeProperty::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData)
{
    const long size = RowValue(paintData.m_choiceItem);
    if (size < 0) {
        paintData.m_drawnWidth = 0;
        return;
    }
    // A round dot wants anti-aliasing, which a memory context lacks.
    if (auto* memory = dynamic_cast<wxMemoryDC*>(&dc)) {
        wxGCDCEx smooth(*memory);
        PaintDot(smooth, rect, static_cast<int>(size));
        return;
    }
    PaintDot(dc, rect, static_cast<int>(size));
}

// ---- font data in a variant ----

wxVariant& operator<<(wxVariant& variant, const wxFontData& data)
{
    // The variant takes over the new data object and releases it, so it must not be deleted here.
    variant.SetData(new wxFontDataVariantData(data));
    return variant;
}

wxFontData& operator<<(wxFontData& data, const wxVariant& variant)
{
    // A null variant or one of another type fails the cast and leaves data as it was, so callers
    // keep their previous value.
    if (auto* held = dynamic_cast<wxFontDataVariantData*>(variant.GetData()))
        data = held->GetValue();
    return data;
}

// ---- font with colour ----

vxFontDataProperty::vxFontDataProperty(const wxString& label, const wxString& name, const wxFontData& data)
    : wxFontProperty(label, name, data.GetInitialFont()), m_data(data)
{
    // Set again although the base was given the font: during the base's construction this class's
    // OnSetValue could not run yet. The colour child does not exist at this point, which is why
    // GetColourChild may return null.
    SetValue(WXVARIANT(data.GetInitialFont()));
    m_data.SetChosenFont(data.GetInitialFont());
    if (!m_data.GetColour().IsOk())
        m_data.SetColour(*wxBLACK);
    // The translated name is kept, because GetColourChild finds the child by comparing with it.
    m_colourName = _("Colour");
    // Added after the children the base made, so their indexes do not shift and ChildChanged can
    // pass an index on to the base as it is.
    AddPrivateChild(new wxColourProperty(m_colourName, m_colourName, m_data.GetColour()));
}

vxFontDataProperty::~vxFontDataProperty() = default;

wxPGProperty* vxFontDataProperty::GetColourChild() const
{
    for (unsigned int i = 0; i < GetChildCount(); ++i)
        if (Item(i)->GetBaseName() == m_colourName)
            return Item(i);
    return nullptr;
}

// Accepts full font data or a plain font. Either way m_value ends up as a wxFont, the type the
// base works with, while m_data holds font and colour together. A plain font replaces only the
// font and keeps the colour.
void vxFontDataProperty::OnSetValue()
{
    if (m_value.GetType() == "wxFontData") {
        m_data << m_value;
        m_value = WXVARIANT(m_data.GetChosenFont());
    } else if (m_value.GetType() == "wxFont") {
        wxFont font;
        font << m_value;
        m_data.SetChosenFont(font);
    }
    wxFontProperty::OnSetValue();
}

// Callers get the font with its colour, although m_value itself holds only the font.
wxVariant vxFontDataProperty::DoGetValue() const
{
    wxVariant value;
    value << m_data;
    return value;
}

wxString vxFontDataProperty::ValueToString(wxVariant& value, int argFlags) const
{
    if (value.GetType() != "wxFontData")
        return wxFontProperty::ValueToString(value, argFlags);
    // The base can only format a wxFont, so the font is unwrapped first and the colour does not
    // appear in the text.
    wxFontData data;
    data << value;
    wxVariant font = WXVARIANT(data.GetChosenFont());
    return wxFontProperty::ValueToString(font, argFlags);
}

wxVariant vxFontDataProperty::ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const
{
    // Works on a copy, since a const method may only propose a value. Starting from m_data
    // supplies the colour when thisValue is a plain font.
    wxFontData data = m_data;
    if (thisValue.GetType() == "wxFontData")
        data << thisValue;
    else if (thisValue.GetType() == "wxFont") {
        wxFont font;
        font << thisValue;
        data.SetChosenFont(font);
    }
    const wxPGProperty* colourChild = GetColourChild();
    if (colourChild != nullptr && childIndex == static_cast<int>(colourChild->GetIndexInParent())) {
        wxColour colour;
        colour << childValue;
        data.SetColour(colour);
    } else {
        // Any other child belongs to the font, so the base applies the edit to a plain font
        // variant and the result is put back beside the unchanged colour.
        wxVariant font = WXVARIANT(data.GetChosenFont());
        wxVariant changed = wxFontProperty::ChildChanged(font, childIndex, childValue);
        wxFont chosen;
        chosen << changed;
        data.SetChosenFont(chosen);
    }
    wxVariant result;
    result << data;
    return result;
}

void vxFontDataProperty::RefreshChildren()
{
    // The base refreshes its children from m_value, which must therefore be a plain font first.
    // The colour row is unknown to the base and is updated separately.
    m_value = WXVARIANT(m_data.GetChosenFont());
    wxFontProperty::RefreshChildren();
    if (wxPGProperty* colourChild = GetColourChild())
        colourChild->SetValue(WXVARIANT(m_data.GetColour()));
}

bool vxFontDataProperty::DisplayEditorDialog(wxPropertyGrid* pg, wxVariant& value)
{
    // The dialog opens on its initial font, so the current choice is copied there first. On
    // cancel, value stays untouched and false reports no change.
    m_data.SetInitialFont(m_data.GetChosenFont());
    wxFontDialog dialog(pg, m_data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    value << dialog.GetFontData();
    return true;
}

// ---- integer range validator ----

wxIntPropertyValidator::wxIntPropertyValidator(int a, int b)
    : wxTextValidator(wxFILTER_NUMERIC, &m_buffer), m_min(std::min(a, b)), m_max(std::max(a, b))
{
}

wxIntPropertyValidator::wxIntPropertyValidator(const wxIntPropertyValidator& other)
    : wxTextValidator(wxFILTER_NUMERIC, &m_buffer), m_min(other.m_min), m_max(other.m_max)
{
    // Brings over the base's settings as well as the limits; Copy also points the new validator at
    // its own buffer.
    Copy(other);
}

wxIntPropertyValidator::~wxIntPropertyValidator() = default;

bool wxIntPropertyValidator::Copy(const wxIntPropertyValidator& other)
{
    wxTextValidator::Copy(other);
    // The base copies the other's buffer pointer; each copy keeps its own.
    m_stringValue = &m_buffer;
    m_min = other.m_min;
    m_max = other.m_max;
    return true;
}

// A window stores a clone of the validator it is given, so the limits have to travel through the
// copy constructor.
wxObject* wxIntPropertyValidator::Clone() const { return new wxIntPropertyValidator(*this); }

// Whole numbers are read directly and other numeric text as a real cut towards zero: "3.7" gives
// 3, "-3.7" gives -3 and "1e3" gives 1000. Empty or unreadable text gives 0, which passes only if
// the range includes 0.
long wxIntPropertyValidator::ParseEntry(const wxString& text)
{
    long value = 0;
    if (text.ToLong(&value, 10))
        return value;
    double real = 0;
    // NaN has to be caught here: it would fail both limit comparisons below and reach the integer
    // cast, where its result is undefined.
    if (!text.ToCDouble(&real) || std::isnan(real))
        return 0;
    // Beyond the integers: the nearest end, which every range refuses.
    if (real >= static_cast<double>(std::numeric_limits<long>::max()))
        return std::numeric_limits<long>::max();
    if (real <= static_cast<double>(std::numeric_limits<long>::min()))
        return std::numeric_limits<long>::min();
    // Both ends were handled above, so the truncated value fits a long.
    return static_cast<long>(std::trunc(real));
}

bool wxIntPropertyValidator::Validate(wxWindow* parent)
{
    // The base reports a refused character itself.
    if (wxTextValidator::Validate(parent)) {
        if (wxTextEntry* entry = GetTextEntry()) {
            const long value = ParseEntry(entry->GetValue());
            if (value >= m_min && value <= m_max) {
                // The field is rewritten with the number that was checked: with limits 1 and 10,
                // "7.9" becomes "7". The limits come from ints, so the cast loses nothing, and
                // ChangeValue sends no text event.
                entry->ChangeValue(wxString::Format("%d", static_cast<int>(value)));
                return true;
            }
        }
    }
    // Reached by every failure, whether a refused character, no text entry or a value outside the
    // limits. The focus returns to the editor so that the entry can be corrected.
    if (wxWindow* window = GetWindow())
        window->SetFocus();
    wxMessageBox(_("Value out of range"), _("Validation conflict"), wxOK | wxICON_EXCLAMATION, parent);
    return false;
}
