#pragma once

// The one list of display properties that the property grids offer: for
// each row its bit in the 41-bit override set, the bits that make a style
// offer it, its editor, its label, its choices or bounds, and the getter
// and setter of the display style it reads and writes. The grid builds its
// rows from this list in its order; what a kind offers is the kind's set
// (PropertiesOfKind), and for one item that set joined with the item's
// additions and cut to its keep set.
//
// Plain constant data; the label functions translate through the
// interface-language catalogue. GUI thread only.

#include <cstdint>
#include <vector>

#include <wx/colour.h>
#include <wx/string.h>

#include "document/vxDisplayProperties.h"

class vxItem;

enum class vxRowEditor { Colour, PointSize, LineStyle, LineThickness, FillStyle, Font, YesNo, List, WholeNumber };

struct vxRowChoice {
    long value;
    wxString label;
};

struct vxDisplayPropertyRow {
    using IntGetter = std::int32_t (vxDisplayProperties::*)(int) const;
    using IntSetter = void (vxDisplayProperties::*)(std::int32_t);
    using BoolGetter = bool (vxDisplayProperties::*)(int) const;
    using BoolSetter = void (vxDisplayProperties::*)(bool);
    using ColourGetter = wxColour (vxDisplayProperties::*)(int) const;
    using ColourSetter = void (vxDisplayProperties::*)(const wxColour&);

    // The bit that names the row.
    int bit;
    // A style offers the row when its set shares a bit with these.
    vxPropertySet offeredBy;
    vxRowEditor editor;
    // The English label (a whole-number label holds two "%d" for its bounds).
    const char* label;
    // Bounds of a whole-number row and of the decimal digits list.
    int minimum = 0;
    int maximum = 0;
    // One pair is set, by the editor's value type; the font row has none.
    IntGetter getInt = nullptr;
    IntSetter setInt = nullptr;
    BoolGetter getBool = nullptr;
    BoolSetter setBool = nullptr;
    ColourGetter getColour = nullptr;
    ColourSetter setColour = nullptr;
};

// The 27 rows, in the order the grid builds them.
const std::vector<vxDisplayPropertyRow>& DisplayPropertyRows();
// The row named by bit; null when no row has that name.
const vxDisplayPropertyRow* FindDisplayPropertyRow(int bit);
// The naming bits of the rows in the order the grid writes them back.
const std::vector<int>& DisplayPropertyApplyOrder();

// The translated label of the row as a category of kind with the set shows it.
wxString DisplayPropertyRowLabel(const vxDisplayPropertyRow& row, int kind, vxPropertySet set);
// The choices of a list row for kind, labels translated except those made of digits.
std::vector<vxRowChoice> DisplayPropertyRowChoices(const vxDisplayPropertyRow& row, int kind);

// The English category label of a display kind ("Unknown" for 17, 19, 23,
// 24 and kinds outside 0 to 35).
const char* DisplayKindLabel(int kind);

// The properties offered for one item: its kind's set joined with the
// item's additions, then cut to its keep set.
vxPropertySet ApplicableDisplayProperties(const vxItem& item);
