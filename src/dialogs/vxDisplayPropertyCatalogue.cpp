// The catalogue of display-property rows: labels, editors, choices, bounds
// and the style accessors behind each row.
#include "dialogs/vxDisplayPropertyCatalogue.h"

#include <algorithm>

#include <wx/intl.h>

#include "document/vxDisplayDefaults.h"
#include "document/vxItem.h"

namespace {

using Style = vxDisplayProperties;

// Turns a property's bit number into a one-bit set, so rows and masks can be combined with | and
// &.
constexpr vxPropertySet B(int bit) { return vxPropertyBit(bit); }

// Display kinds whose rows take another label.
constexpr int kExpressionKind = 5;
// The position of "Axes" in the table of DisplayKindLabel. It selects the "Axis Arrow" label and
// the shorter list of arrow choices.
constexpr int kAxesKind = 11;
// The position of "Mechanics Input" in the same table; for this kind the point size row reads
// "Symbol Size".
constexpr int kMechanicsInputKind = 33;

// Builds a row whose value is a whole number. Leaving out the bounds makes both 0, and equal
// bounds mean "no range" to DisplayPropertyRowLabel. A label with %d placeholders therefore needs
// two different bounds, or the placeholders would be shown as they are.
vxDisplayPropertyRow IntRow(int bit, vxRowEditor editor, const char* label, vxDisplayPropertyRow::IntGetter get,
                            vxDisplayPropertyRow::IntSetter set, int minimum = 0, int maximum = 0)
{
    // The values are matched by position, so this list has to follow the member order of
    // vxDisplayPropertyRow.
    vxDisplayPropertyRow row{bit, B(bit), editor, label, minimum, maximum};
    row.getInt = get;
    row.setInt = set;
    return row;
}

// Builds a row for a truth value. The editor is fixed to YesNo and no bounds are passed.
vxDisplayPropertyRow BoolRow(int bit, const char* label, vxDisplayPropertyRow::BoolGetter get,
                             vxDisplayPropertyRow::BoolSetter set)
{
    vxDisplayPropertyRow row{bit, B(bit), vxRowEditor::YesNo, label};
    row.getBool = get;
    row.setBool = set;
    return row;
}

// Builds a row for a colour, with the Colour editor and the colour pair of accessors in place of
// the integer or truth-value pair.
vxDisplayPropertyRow ColourRow(int bit, const char* label, vxDisplayPropertyRow::ColourGetter get,
                               vxDisplayPropertyRow::ColourSetter set)
{
    vxDisplayPropertyRow row{bit, B(bit), vxRowEditor::Colour, label};
    row.getColour = get;
    row.setColour = set;
    return row;
}

// Builds the table once for DisplayPropertyRows. Labels stay in English here and are translated
// when a label is asked for, so the stored table does not depend on the language in use. The font
// row is given no accessors, so code that walks the rows must go by the editor before calling a
// getter or setter.
std::vector<vxDisplayPropertyRow> MakeRows()
{
    using E = vxRowEditor;
    return {
        ColourRow(Style::kPointColourBit, "Point Color", &Style::GetPointColour, &Style::SetPointColour),
        IntRow(Style::kPointSizeBit, E::PointSize, "Point Size", &Style::GetPointSize, &Style::SetPointSize),
        ColourRow(Style::kLineColourBit, "Line Color", &Style::GetLineColour, &Style::SetLineColour),
        IntRow(Style::kLineStyleBit, E::LineStyle, "Line Style", &Style::GetLineStyle, &Style::SetLineStyle),
        IntRow(Style::kLineWidthBit, E::LineThickness, "Line Thickness", &Style::GetLineWidth,
               &Style::SetLineWidth),
        ColourRow(Style::kFillColourBit, "Fill Color", &Style::GetFillColour, &Style::SetFillColour),
        IntRow(Style::kFillStyleBit, E::FillStyle, "Fill Style", &Style::GetFillStyle, &Style::SetFillStyle),
        // Named by the font bit; offered when either the font or the text colour applies.
        vxDisplayPropertyRow{Style::kTextFontBit, Style::kTextGroup, E::Font, "Font"},
        BoolRow(Style::kAxisLabelsBit, "Show Labels", &Style::GetAxisLabels, &Style::SetAxisLabels),
        IntRow(Style::kAxisUnitsBit, E::List, "Units", &Style::GetAxisUnits, &Style::SetAxisUnits),
        IntRow(Style::kAxisSubdivisionsBit, E::List, "Subdivisions", &Style::GetAxisSubdivisions,
               &Style::SetAxisSubdivisions),
        BoolRow(Style::kVisibleBit, "Visible", &Style::GetVisible, &Style::SetVisible),
        IntRow(Style::kAngleModeBit, E::List, "Angle Mode", &Style::GetAngleMode, &Style::SetAngleMode),
        IntRow(Style::kArrowPlacementBit, E::List, "Segment Arrow Heads", &Style::GetArrowPlacement,
               &Style::SetArrowPlacement),
        IntRow(Style::kLineEquationStyleBit, E::List, "Line Equation Style", &Style::GetLineEquationStyle,
               &Style::SetLineEquationStyle),
        BoolRow(Style::kPinnedBit, "Pinned", &Style::GetPinned, &Style::SetPinned),
        BoolRow(Style::kHideSymbolBit, "Hide Symbol", &Style::GetHideSymbol, &Style::SetHideSymbol),
        IntRow(Style::kIvComplexityBit, E::WholeNumber, "Intermediate Variable Complexity (%d to %d)",
               &Style::GetIvComplexity, &Style::SetIvComplexity, 2, 100),
        IntRow(Style::kPrecisionTypeBit, E::List, "Precision Type", &Style::GetPrecisionType,
               &Style::SetPrecisionType),
        IntRow(Style::kDecimalDigitsBit, E::List, "Decimal Digits (%d to %d)", &Style::GetDecimalDigits,
               &Style::SetDecimalDigits, 0, 8),
        IntRow(Style::kAngleDegreesBit, E::WholeNumber, "Angle In Degrees (%d to %d)", &Style::GetAngleDegrees,
               &Style::SetAngleDegrees, -359, 359),
        IntRow(Style::kTransparencyBit, E::WholeNumber, "Transparency (%d%% to %d%%)", &Style::GetTransparency,
               &Style::SetTransparency, 0, 100),
        BoolRow(Style::kHideDuringDragBit, "Hide during drag", &Style::GetHideDuringDrag, &Style::SetHideDuringDrag),
        BoolRow(Style::kSmartboardBit, "Smartboard mode", &Style::GetSmartboard, &Style::SetSmartboard),
        IntRow(Style::kTicCountBit, E::List, "Tic/Arc Count", &Style::GetTicCount, &Style::SetTicCount),
        IntRow(Style::kAngleCongruenceStyleBit, E::List, "Congruence Style", &Style::GetAngleCongruenceStyle,
               &Style::SetAngleCongruenceStyle),
        BoolRow(Style::kShowArrowheadsBit, "Angle Arrow Heads", &Style::GetShowArrowheads, &Style::SetShowArrowheads),
    };
}

// A choice whose label is translated, and one made of digits, which is not.
vxRowChoice Translated(long value, const char* label) { return {value, wxGetTranslation(label)}; }
vxRowChoice Digits(long value) { return {value, wxString::Format("%ld", value)}; }

}  // namespace

// The rows are built on the first call and not changed afterwards, so references to them and the
// pointers given by FindDisplayPropertyRow stay valid while the program runs.
const std::vector<vxDisplayPropertyRow>& DisplayPropertyRows()
{
    static const std::vector<vxDisplayPropertyRow> rows = MakeRows();
    return rows;
}

// Finds a row by the bit that names it, not by its whole set. A bit that is merely part of a
// group, as the text colour is in the font row, gives null, so callers must check the result.
const vxDisplayPropertyRow* FindDisplayPropertyRow(int bit)
{
    const auto& rows = DisplayPropertyRows();
    const auto found = std::find_if(rows.begin(), rows.end(), [bit](const auto& row) { return row.bit == bit; });
    return found != rows.end() ? &*found : nullptr;
}

// The order in which properties are applied, which differs from the row order. It names the same
// bits as the rows, each once; a new row needs an entry here as well.
const std::vector<int>& DisplayPropertyApplyOrder()
{
    static const std::vector<int> order = {
        Style::kAngleDegreesBit, Style::kAngleModeBit,       Style::kArrowPlacementBit,
        Style::kShowArrowheadsBit, Style::kAxisLabelsBit,    Style::kAxisUnitsBit,
        Style::kFillColourBit,   Style::kFillStyleBit,       Style::kPrecisionTypeBit,
        Style::kDecimalDigitsBit, Style::kHideDuringDragBit, Style::kIvComplexityBit,
        Style::kLineColourBit,   Style::kLineStyleBit,       Style::kLineWidthBit,
        Style::kLineEquationStyleBit, Style::kPinnedBit,     Style::kPointColourBit,
        Style::kPointSizeBit,    Style::kSmartboardBit,      Style::kTicCountBit,
        Style::kHideSymbolBit,   Style::kAngleCongruenceStyleBit, Style::kAxisSubdivisionsBit,
        Style::kTextFontBit,     Style::kTransparencyBit,    Style::kVisibleBit,
    };
    return order;
}

// Gives the translated label with its range filled in. For example, the transparency row reads
// "Transparency (0% to 100%)" in English, but "Fill Transparency (0% to 100%)" when the set also
// holds the fill style.
wxString DisplayPropertyRowLabel(const vxDisplayPropertyRow& row, int kind, vxPropertySet set)
{
    const char* english = row.label;
    if (row.bit == Style::kPointSizeBit && kind == kMechanicsInputKind)
        english = "Symbol Size";
    else if (row.bit == Style::kHideSymbolBit && kind == kExpressionKind)
        english = "Hide Expression";
    else if (row.bit == Style::kTransparencyBit && (set & B(Style::kFillStyleBit)) != 0)
        english = "Fill Transparency (%d%% to %d%%)";
    else if (row.bit == Style::kArrowPlacementBit && kind == kAxesKind)
        english = "Axis Arrow";
    // The English text is the lookup key, so the wording for the kind has to be settled before
    // this call.
    const wxString translated = wxGetTranslation(english);
    // Without a range the text is returned unformatted. With one, the translation must keep both
    // number placeholders, since the minimum and maximum are passed to it.
    if (row.minimum == row.maximum)
        return translated;
    return wxString::Format(translated, row.minimum, row.maximum);
}

// Lists the choices in display order. Each carries the value to store, which need not be its
// position in the list. The labels are translated anew on each call.
std::vector<vxRowChoice> DisplayPropertyRowChoices(const vxDisplayPropertyRow& row, int kind)
{
    switch (row.bit) {
    case Style::kAxisUnitsBit:
        return {Translated(0, "Decimal"), Translated(1, "Degrees"), Translated(2, "Radians"),
                Translated(3, "Radians/3")};
    // "Auto" is stored as 999 and "None" as 0, while the digit entries store the number they show.
    case Style::kAxisSubdivisionsBit:
        return {Translated(999, "Auto"), Translated(0, "None"), Digits(2), Digits(4), Digits(5), Digits(8),
                Digits(10)};
    case Style::kAngleModeBit:
        return {Translated(0, "Radians"), Translated(1, "Degrees")};
    // The same stored number reads differently by kind: 2 is "Arrow And Label" on axes but "End
    // Point" elsewhere.
    case Style::kArrowPlacementBit:
        if (kind == kAxesKind)
            return {Translated(0, "No"), Translated(1, "Arrow"), Translated(2, "Arrow And Label")};
        return {Translated(0, "None"), Translated(1, "Start Point"), Translated(2, "End Point"),
                Translated(3, "Mid Point"), Translated(4, "Start And End Points")};
    case Style::kLineEquationStyleBit:
        return {Translated(0, "ax+by+c=0"), Translated(1, "y=mx+b")};
    case Style::kPrecisionTypeBit:
        return {Translated(0, "Significant Figures"), Translated(1, "Decimal Places")};
    case Style::kDecimalDigitsBit: {
        // "1 Digit " keeps its trailing blank: it lines up with "%d Digits".
        std::vector<vxRowChoice> choices = {Translated(0, "0 Digits"), Translated(1, "1 Digit ")};
        // The row's maximum ends the list: with 8 the loop adds 2 to 8, giving nine choices in
        // all. The minimum is not consulted, as 0 and 1 are already in the list.
        for (long digits = 2; digits <= row.maximum; ++digits)
            choices.push_back({digits, wxString::Format(wxGetTranslation("%d Digits"), static_cast<int>(digits))});
        return choices;
    }
    case Style::kTicCountBit:
        return {Digits(1), Digits(2), Digits(3), Digits(4), Digits(5)};
    // Shown in the reverse of the stored values: "None" comes first but is 2.
    case Style::kAngleCongruenceStyleBit:
        return {Translated(2, "None"), Translated(1, "Tics"), Translated(0, "Arcs")};
    // Rows with other editors have no fixed choices and get an empty list. A new row with the List
    // editor needs its own case above.
    default:
        return {};
    }
}

// Gives the English name of a kind, untranslated. Several kinds share a name, so the text cannot
// be used to find the kind again.
const char* DisplayKindLabel(int kind)
{
    // The position is the kind's number, so entries must not be reordered or removed. If
    // kDisplayKindCount grows without a new label, the extra places hold null pointers, not
    // "Unknown".
    static const char* const labels[kDisplayKindCount] = {
        "Point",           "Line",
        "Polygon",         "Constrain (Input)",
        "Calculation (Output)", "Expression",
        "Text",            "Selection",
        "Label",           "Major Grid",
        "Minor Grid",      "Axes",
        "Page Boundary",   "Error Highlight",
        "Found Highlight", "Search Highlight",
        "Math",            "Unknown",
        "Curve",           "Unknown",
        "Secondary Selection", "Trace",
        "Picture",         "Unknown",
        "Unknown",         "Annotation",
        "Conic",           "Conic",
        "Conic",           "Circle",
        "Plots",           "Table",
        "Vector",          "Mechanics Input",
        "Mechanics Output", "Background",
    };
    return kind >= 0 && kind < kDisplayKindCount ? labels[kind] : "Unknown";
}

// Works out which properties an item offers: those of its kind, plus the ones the item adds, less
// the ones it does not keep.
vxPropertySet ApplicableDisplayProperties(const vxItem& item)
{
    // The starting masks add nothing and keep everything, so an item that leaves them alone gets
    // exactly the set of its kind.
    std::uint64_t added = 0;
    std::uint64_t kept = kAllDisplayProperties;
    item.GetDisplayPropertyMasks(added, kept);
    // The kept mask comes last and wins over an added bit. With kind bits 0011, added 0100 and
    // kept 1101, the result is 0101.
    return (PropertiesOfKind(item.GetDisplayKind()) | added) & kept;
}
