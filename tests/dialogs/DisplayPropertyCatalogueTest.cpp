// The catalogue of display properties without a display: which bits each
// kind offers (against a transcription of the catalogue's kind table), row
// names recomputed from kind and bit, labels, bounds and choices.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>

#include "dialogs/vxDisplayPropertiesGrid.h"
#include "dialogs/vxDisplayPropertyCatalogue.h"
#include "document/vxDisplayDefaults.h"

namespace {

// Joins bit numbers into one set: 7 and 8 give 0x80 | 0x100 = 0x180. An empty list gives 0, and a
// repeated number changes nothing.
vxPropertySet Bits(std::initializer_list<int> bits)
{
    vxPropertySet set = 0;
    for (int bit : bits)
        set |= vxPropertyBit(bit);
    return set;
}

// The kinds' sets as the catalogue lists them, written from its table.
const std::map<int, vxPropertySet>& CatalogueKindSets()
{
    // Kept apart from the code under test, so a change to a kind's set has to be made here as well
    // before the test passes. Being static, it outlives the call and the returned reference stays
    // valid. Kinds 17 and 24 offer nothing.
    static const std::map<int, vxPropertySet> sets = {
        {0, Bits({7, 8})},           {1, Bits({2, 3, 4, 5, 6})},  {2, Bits({0, 1, 2, 3, 4, 19})},
        {3, Bits({2, 3, 4, 9, 10})}, {4, Bits({2, 3, 4, 9, 10, 14})}, {5, Bits({9, 10, 15})},
        {6, Bits({9, 10, 15})},      {7, Bits({2, 3, 4, 19, 24})}, {8, Bits({9, 10})},
        {9, Bits({2, 3, 4, 11})},    {10, Bits({2, 3, 4, 12})},   {11, Bits({2, 3, 4, 9, 10, 11, 12, 29, 30})},
        {12, Bits({2, 3, 4, 11})},   {13, Bits({2, 3, 4, 19})},   {14, Bits({2, 3, 4, 19})},
        {15, Bits({2, 3, 4, 19})},   {16, Bits({13, 16, 17, 31})}, {17, 0},
        {18, Bits({2, 3, 4})},       {19, Bits({2, 3, 4})},       {20, Bits({2, 3, 4, 19})},
        {21, Bits({19, 20})},        {22, Bits({15, 18, 19})},    {23, Bits({2, 3, 4})},
        {24, 0},                     {25, Bits({2, 3, 4, 9, 10})}, {26, Bits({0, 1, 2, 3, 4, 19})},
        {27, Bits({2, 3, 4})},       {28, Bits({2, 3, 4})},       {29, Bits({0, 1, 2, 3, 4, 19})},
        {30, Bits({22})},            {31, Bits({23})},            {32, Bits({2, 3, 4})},
        {33, Bits({0, 1, 2, 3, 4, 8, 9, 10, 19})}, {34, Bits({2, 3, 4, 9, 10})}, {35, Bits({0})},
    };
    return sets;
}

}  // namespace

TEST(DisplayPropertyCatalogue, EveryKindOffersTheCataloguesSet)
{
    // Walks this map rather than the catalogue, so a newly added kind goes unchecked until it has
    // an entry here.
    for (const auto& [kind, set] : CatalogueKindSets())
        EXPECT_EQ(PropertiesOfKind(kind), set) << "kind " << kind;
    // The numbers just outside 0 to 35 must give the empty set instead of reading past the table.
    EXPECT_EQ(PropertiesOfKind(-1), 0u);
    EXPECT_EQ(PropertiesOfKind(36), 0u);
}

TEST(DisplayPropertyCatalogue, RowNamesAreTheKindAndTheBitInHexadecimal)
{
    // The name is the kind in two decimal digits, a dot, and the bit's value in eleven hexadecimal
    // digits: bit 7 is 0x80, padded with zeros to 00000000080.
    EXPECT_EQ(vxDisplayPropertiesGrid::RowName(0, vxPropertyBit(7)), "00.00000000080");
    EXPECT_EQ(vxDisplayPropertiesGrid::RowName(17, vxPropertyBit(32)), "17.00100000000");
    EXPECT_EQ(vxDisplayPropertiesGrid::RowName(1, vxPropertyBit(2)), "01.00000000004");
    EXPECT_EQ(vxDisplayPropertiesGrid::RowName(16, vxPropertyBit(31)), "16.00080000000");
    // Bit 40 is a one followed by ten hexadecimal zeros, which fills the eleven digits exactly.
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        for (int bit = 0; bit <= 40; ++bit) {
            char expected[32];
            // The unsigned long long one is needed because bits above 31 do not fit an int. The
            // text takes 14 characters and its terminator, well within the buffer.
            std::snprintf(expected, sizeof expected, "%02d.%011llx", kind, 1ULL << bit);
            ASSERT_EQ(vxDisplayPropertiesGrid::RowName(kind, vxPropertyBit(bit)), expected);
        }
}

TEST(DisplayPropertyCatalogue, RowsHaveTheirBitsEditorsAndBounds)
{
    const auto& rows = DisplayPropertyRows();
    ASSERT_EQ(rows.size(), 27u);
    // Every row names a bit of its own, and the write-back order covers each once.
    std::map<int, int> named;
    for (const auto& row : rows)
        ++named[row.bit];
    // 27 rows giving 27 different keys means that no two rows share a bit.
    EXPECT_EQ(named.size(), 27u);
    std::map<int, int> applied;
    for (int bit : DisplayPropertyApplyOrder())
        ++applied[bit];
    // Comparing the counts as well as the keys catches a bit that the write-back order leaves out,
    // repeats or adds.
    EXPECT_EQ(applied, named);
    // No row for the arrowhead style, the permanent flag, the plot and table parts.
    for (int bit : {6, 21, 22, 23})
        EXPECT_EQ(FindDisplayPropertyRow(bit), nullptr) << bit;

    // Dereferences the row without a check, so it may be asked only about bits that have one.
    const auto bounds = [](int bit) {
        const vxDisplayPropertyRow* row = FindDisplayPropertyRow(bit);
        return std::make_pair(row->minimum, row->maximum);
    };
    EXPECT_EQ(bounds(16), std::make_pair(2, 100));
    EXPECT_EQ(bounds(18), std::make_pair(-359, 359));
    EXPECT_EQ(bounds(19), std::make_pair(0, 100));
    EXPECT_EQ(bounds(17), std::make_pair(0, 8));
    EXPECT_EQ(FindDisplayPropertyRow(10)->offeredBy, Bits({9, 10})) << "the font row stands for font and colour";
}

TEST(DisplayPropertyCatalogue, LabelsDependOnKindAndSet)
{
    // The set is given apart from the kind because it can hold more than the kind's own bits: no
    // kind's table entry has bit 26, so those cases add it. Among the transparency cases, the two
    // labelled as fill have bits 0 and 1 in their sets, and the other two have neither.
    struct Case {
        int bit, kind;
        vxPropertySet set;
        const char* label;
    } cases[] = {
        {8, 0, PropertiesOfKind(0), "Point Size"},
        {8, 33, PropertiesOfKind(33), "Symbol Size"},
        {26, 5, PropertiesOfKind(5) | Bits({26}), "Hide Expression"},
        {26, 0, PropertiesOfKind(0) | Bits({26}), "Hide Symbol"},
        {19, 2, PropertiesOfKind(2), "Fill Transparency (0% to 100%)"},
        {19, 33, PropertiesOfKind(33), "Fill Transparency (0% to 100%)"},
        {19, 7, PropertiesOfKind(7), "Transparency (0% to 100%)"},
        {19, 21, PropertiesOfKind(21), "Transparency (0% to 100%)"},
        {18, 22, PropertiesOfKind(22), "Angle In Degrees (-359 to 359)"},
        {16, 16, PropertiesOfKind(16), "Intermediate Variable Complexity (2 to 100)"},
        {17, 16, PropertiesOfKind(16), "Decimal Digits (0 to 8)"},
        {5, 1, PropertiesOfKind(1), "Segment Arrow Heads"},
        {10, 8, PropertiesOfKind(8), "Font"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayPropertyRowLabel(*FindDisplayPropertyRow(c.bit), c.kind, c.set), c.label)
            << "bit " << c.bit << " kind " << c.kind;
}

TEST(DisplayPropertyCatalogue, ListsOfferTheirChoicesInOrder)
{
    // Flattens a list into one string so that a single comparison covers values, labels and order,
    // as in "0:Radians;1:Degrees;".
    const auto listed = [](int bit, int kind) {
        std::string text;
        for (const vxRowChoice& choice : DisplayPropertyRowChoices(*FindDisplayPropertyRow(bit), kind))
            text += std::to_string(choice.value) + ":" + choice.label.ToStdString() + ";";
        return text;
    };
    EXPECT_EQ(listed(29, 11), "0:Decimal;1:Degrees;2:Radians;3:Radians/3;");
    // The automatic choice is stored as 999, not 0, which means none here, and it comes first
    // despite its value.
    EXPECT_EQ(listed(12, 11), "999:Auto;0:None;2:2;4:4;5:5;8:8;10:10;");
    EXPECT_EQ(listed(13, 16), "0:Radians;1:Degrees;");
    EXPECT_EQ(listed(5, 1), "0:None;1:Start Point;2:End Point;3:Mid Point;4:Start And End Points;");
    // The same bit has another list for this kind: value 1 is an arrow here but the start point
    // for kind 1, so a stored value has meaning only together with its kind.
    EXPECT_EQ(listed(5, 11), "0:No;1:Arrow;2:Arrow And Label;");
    EXPECT_EQ(listed(14, 4), "0:ax+by+c=0;1:y=mx+b;");
    EXPECT_EQ(listed(31, 16), "0:Significant Figures;1:Decimal Places;");
    // Nine entries, matching the row's bounds of 0 to 8.
    EXPECT_EQ(listed(17, 16),
              "0:0 Digits;1:1 Digit ;2:2 Digits;3:3 Digits;4:4 Digits;5:5 Digits;6:6 Digits;7:7 Digits;8:8 Digits;");
    EXPECT_EQ(listed(25, 25), "1:1;2:2;3:3;4:4;5:5;");
    // The order is not that of the values: 2 comes first and 0 last. Kind 25's own set has neither
    // bit 25 nor bit 28; the choices depend on row and kind alone.
    EXPECT_EQ(listed(28, 25), "2:None;1:Tics;0:Arcs;");
}

TEST(DisplayPropertyCatalogue, KindLabels)
{
    // A kind can offer properties and still be unnamed: 19 and 23 have bits 2 to 4 but are
    // labelled Unknown, as are the out-of-range 36 and -1. Kinds 26 to 28 share one label, so a
    // label does not identify a kind.
    const std::map<int, std::string> labels = {
        {0, "Point"}, {4, "Calculation (Output)"}, {12, "Page Boundary"}, {17, "Unknown"}, {19, "Unknown"},
        {23, "Unknown"}, {24, "Unknown"}, {26, "Conic"}, {27, "Conic"}, {28, "Conic"}, {30, "Plots"},
        {33, "Mechanics Input"}, {35, "Background"}, {36, "Unknown"}, {-1, "Unknown"},
    };
    for (const auto& [kind, label] : labels)
        EXPECT_EQ(DisplayKindLabel(kind), label) << kind;
}
