#pragma once

// The property grid in which display styles are edited: one category per
// display kind with a row per display property the kind offers, and
// optionally an "Output" category with the options of a measurement's
// result settings. It remembers which rows the user changed and writes back
// exactly those rows: a row the user left alone is never written, so the
// record keeps its value and whether it was overridden at all.
//
// Rows are named "KK.hhhhhhhhhhh" (MakeDisplayPropertyKey of the kind and
// the row's bit); categories by the kind's two digits, the output category
// "17". The program's own value changes (building, refreshing the output
// rows) do not count as the user's. GUI thread only.

#include <set>
#include <vector>

#include <wx/propgrid/propgrid.h>

#include "document/vxDisplayProperties.h"
#include "document/vxResult.h"

struct vxDisplayPropertyRow;

class vxDisplayPropertiesGrid : public wxPropertyGrid {
public:
    // Output option bits: which output rows AddOutputOptions adds.
    enum : int {
        kUseAssumptions = 0x001,
        kUseIntermediateVariables = 0x002,
        kShowIntermediateVariables = 0x004,
        kShowName = 0x008,
        kShowOnDiagram = 0x010,
        kShowInOutputWindow = 0x020,
        kTooBigForDiagram = 0x040,
        kMaximumSizeOnDiagram = 0x080,
        kShowSystemVariables = 0x100,
    };

    // An empty grid; the owner then calls Create as for any property grid.
    vxDisplayPropertiesGrid();

    // The translated category label of a display kind.
    static wxString GetKindLabel(int kind);
    // The name of the row of kind named by the one-bit set.
    static wxString RowName(int kind, vxPropertySet bit);

    // Appends the kind's category with one row per property of the set that
    // has a row, valued from the style as the kind's effective value; false
    // (and no category) when no row applies.
    bool AddKindCategory(const vxDisplayProperties& style, int kind, vxPropertySet set);
    bool AddKindCategory(const vxDisplayProperties& style, int kind);
    // The categories of the kinds, in the order of their translated labels;
    // of kinds sharing a label the last listed is shown. True only when
    // every category got a row.
    bool AddKindCategories(const vxDisplayProperties& style, const std::vector<int>& kinds);
    // Appends the "Output" category with the rows the options select; false
    // (and no category) when none.
    bool AddOutputOptions(const vxResultSettings& settings, int options);

    // Writes every changed output row into settings; true when any was.
    bool ReadOutputOptions(vxResultSettings& settings) const;
    // Writes every changed row of kind whose bit lies in the set into the
    // style through its setter; true when any was written (also when the
    // setter refused the value).
    bool ApplyTo(vxDisplayProperties& style, int kind, vxPropertySet set) const;
    bool ApplyTo(vxDisplayProperties& style, int kind) const;
    // When the kind's "Font" row was changed: its font and colour become the
    // style's text font and text colour, both overridden.
    bool ApplyFontRow(vxDisplayProperties& style, int kind) const;

    // Whether the user changed the row; an absent row never is.
    bool IsRowChanged(const wxPGProperty* row) const;
    // The result settings the output rows show and edit.
    const vxResultSettings& GetResultSettings() const { return resultSettings_; }

private:
    // Appends one row of the catalogue when the set offers it.
    bool AddPropertyRow(const vxDisplayProperties& style, int kind, vxPropertySet set,
                        const vxDisplayPropertyRow& row);
    // The changed row of kind named by bit; null when absent or unchanged.
    wxPGProperty* ChangedRow(int kind, int bit) const;
    void AddOutputRow(int option);
    void RefreshOutputOptions();
    // Applies one output row's value to settings; false when the name is no output row.
    bool ApplyOutputRow(int option, const wxVariant& value, vxResultSettings& settings) const;
    void OnOutputOptionChanged(wxPropertyGridEvent& event);
    void OnPropertyChanging(wxPropertyGridEvent& event);

    int outputOptions_ = 0;
    vxResultSettings resultSettings_;
    std::set<wxString> changedRows_;

    wxDECLARE_EVENT_TABLE();
};
