#pragma once

// The property-grid editors of display-style values that every property
// grid of the program uses: drop-down lists that show a small picture of
// each line style, line thickness, fill style and point size; a font editor
// that also edits the font colour; and a validator that keeps the text of
// an integer property inside a range.
//
// An enumerated property holds exactly the code the display style stores
// (pen and brush style numbers, widths, sizes): no conversion either way.
// The labels of the fill-style, line-style and line-thickness lists are
// translated by their InitLabels, which the application calls at start-up;
// such a property must only be made between InitLabels and FreeLabels.
// GUI thread only.

#include <memory>
#include <string>
#include <vector>

#include <wx/fontdata.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>
#include <wx/valtext.h>
#include <wx/variant.h>

// A label table: null-terminated texts pointing into the heap strings that
// own them, which live from InitLabels to FreeLabels.
class vxStyleLabelTable {
public:
    explicit vxStyleLabelTable(std::size_t rows) : entries_(rows + 1, nullptr) {}

    // Translates each text into row i, in order; does nothing when the first
    // row is already set.
    void Init(const std::vector<const char*>& english);
    // Clears every row and deletes the owned strings.
    void Free();
    // The translated text of row i; a row index outside the table is ignored.
    void Add(std::size_t row, const wxString& english);

    const wxChar** Entries() { return entries_.data(); }
    std::size_t OwnedCount() const { return owned_.size(); }
    bool IsFilled() const { return entries_.front() != nullptr; }

private:
    std::vector<const wxChar*> entries_;
    std::vector<std::unique_ptr<wxString>> owned_;
};

// The base of the four enumerated style properties: a drop-down list that
// paints a picture of each row, and only the label in the closed value cell.
class vxPictureEnumProperty : public wxEnumProperty {
public:
    // The picture size of row item; width 0 for the value cell (item below 0).
    wxSize OnMeasureImage(int item) const override;

protected:
    vxPictureEnumProperty(const wxString& label, const wxString& name, const wxChar* const* labels,
                          const long* values, std::size_t count, long value, wxSize picture);
    // The value of drop-down row item; -1 for the value cell and rows outside the table.
    long RowValue(int item) const;

private:
    const long* m_values;
    std::size_t m_count;
    wxSize m_picture;
};

// Fill style of an item's brush: 100 solid, 106 none, 111 to 116 the hatches.
class vxFillStyleProperty : public vxPictureEnumProperty {
public:
    vxFillStyleProperty(const wxString& label, const wxString& name, long value);
    ~vxFillStyleProperty() override;

    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData) override;

    static void InitLabels();
    static void FreeLabels();
    static vxStyleLabelTable& Labels();
    static const long kValues[8];
};

// Line width in pixels, 1 to 5.
class vxLineThicknessProperty : public vxPictureEnumProperty {
public:
    vxLineThicknessProperty(const wxString& label, const wxString& name, long value);
    ~vxLineThicknessProperty() override;

    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData) override;

    static void InitLabels();
    static void FreeLabels();
    static vxStyleLabelTable& Labels();
    static const long kValues[5];
};

// Pen style: 100 solid, 101 dot, 102 long dash, 103 short dash, 104 dot dash.
class vxLineStyleProperty : public vxPictureEnumProperty {
public:
    vxLineStyleProperty(const wxString& label, const wxString& name, long value);
    ~vxLineStyleProperty() override;

    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData) override;

    static void InitLabels();
    static void FreeLabels();
    static vxStyleLabelTable& Labels();
    static const long kValues[5];
};

// Point and symbol size 1 to 6 (the radius of the sample dot); its labels
// are digits and are not translated.
class vxPointSizeProperty : public vxPictureEnumProperty {
public:
    vxPointSizeProperty(const wxString& label, const wxString& name, long value);
    ~vxPointSizeProperty() override;

    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData) override;

    static const long kValues[6];
};

// Lets a wxVariant carry a wxFontData. Two such values never compare equal,
// so assigning one always counts as a change; they have no text form.
class wxFontDataVariantData : public wxVariantData {
public:
    wxFontDataVariantData() = default;
    explicit wxFontDataVariantData(const wxFontData& data) : m_value(data) {}

    bool Eq(wxVariantData&) const override { return false; }
    bool Write(wxString&) const override { return false; }
    bool Read(wxString&) override { return false; }
    wxString GetType() const override { return "wxFontData"; }
    wxVariantData* Clone() const override { return new wxFontDataVariantData(m_value); }

    const wxFontData& GetValue() const { return m_value; }

private:
    wxFontData m_value;
};

wxVariant& operator<<(wxVariant& variant, const wxFontData& data);
// Copies the carried font data; a variant of another type leaves data as it was.
wxFontData& operator<<(wxFontData& data, const wxVariant& variant);

// A font together with its colour. The children are the toolkit font
// property's own, then a private colour child labelled "Colour"; the value
// read back is a wxFontData (chosen font and colour).
class vxFontDataProperty : public wxFontProperty {
public:
    vxFontDataProperty(const wxString& label, const wxString& name, const wxFontData& data);
    ~vxFontDataProperty() override;

    void OnSetValue() override;
    wxVariant DoGetValue() const override;
    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    wxVariant ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const override;
    void RefreshChildren() override;

    const wxFontData& GetFontData() const { return m_data; }
    // The colour child, found by its name; null when absent.
    wxPGProperty* GetColourChild() const;

protected:
    // The "..." button: the toolkit's font dialog on the member font data;
    // Cancel changes nothing.
    bool DisplayEditorDialog(wxPropertyGrid* pg, wxVariant& value) override;

private:
    wxFontData m_data;
    wxString m_colourName;
};

// Keeps the text of an integer property between two bounds (given in any
// order). An entry that is not an integer is read as a number truncated
// toward zero, and as 0 when it is no number at all; an accepted entry is
// rewritten as its integer. A refused entry shows "Value out of range" in a
// "Validation conflict" box and keeps the focus.
class wxIntPropertyValidator : public wxTextValidator {
public:
    wxIntPropertyValidator(int a, int b);
    wxIntPropertyValidator(const wxIntPropertyValidator& other);
    ~wxIntPropertyValidator() override;

    bool Copy(const wxIntPropertyValidator& other);
    wxObject* Clone() const override;
    bool Validate(wxWindow* parent) override;

    int GetMinimum() const { return m_min; }
    int GetMaximum() const { return m_max; }

    // The value an entry stands for: an integer, else a number truncated
    // toward zero, else 0.
    static long ParseEntry(const wxString& text);

private:
    wxString m_buffer;
    int m_min;
    int m_max;
};
