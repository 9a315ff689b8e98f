// Default styles per display kind: the start-up values, the applicable sets,
// the property keys, and reading and writing the settings store, including
// stores damaged by hand.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <wx/filename.h>

#include "DisplayStyleTestSupport.h"
#include "toolkit/wxConfigEx.h"

namespace {

using R = vxDisplayProperties;

const PropertyCase& Property(const std::string& name)
{
    for (const PropertyCase& p : AllProperties())
        if (p.name == name)
            return p;
    throw std::runtime_error("no property " + name);
}

// Every stored property of every kind, as text.
std::map<std::pair<int, std::string>, std::string> StoredDefaults()
{
    std::map<std::pair<int, std::string>, std::string> values;
    const R fresh;
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        for (const PropertyCase& p : AllProperties())
            if (p.stored)
                values[{kind, p.name}] = p.get(fresh, kind);
    return values;
}

std::string Rgb(int r, int g, int b) { return Text(wxColour(r, g, b)); }

// Random stored values for every property of every kind, as text.
std::map<std::pair<int, std::string>, std::string> RandomKindDefaults(Rng& rng)
{
    CreateKindDefaults();
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        for (const PropertyCase& p : AllProperties())
            p.setDefault(rng, false, kind);
    return StoredDefaults();
}

void ExpectSameDefaults(const std::map<std::pair<int, std::string>, std::string>& expected, const char* where)
{
    const auto actual = StoredDefaults();
    for (const auto& [key, value] : expected)
        ASSERT_EQ(actual.at(key), value) << where << ": kind " << key.first << " " << key.second;
}

}  // namespace

TEST_F(DisplayStyleTest, StartUpWithAnEmptyStoreGivesTheBuiltInDefaults)
{
    struct Case {
        int depth;
        int kind;
        const char* property;
        std::string value;
    };
    const std::string grey = Rgb(192, 192, 192);
    const Case cases[] = {
        {24, 0, "point colour", Rgb(0, 0, 255)}, {24, 0, "point size", "3"},
        {24, 29, "line width", "2"},             {24, 29, "fill style", "106"},
        {24, 29, "transparency", "40"},          {24, 35, "fill colour", Rgb(255, 255, 255)},
        {24, 3, "line colour", Rgb(130, 130, 255)}, {24, 13, "fill colour", Rgb(255, 120, 96)},
        {24, 20, "fill colour", Rgb(176, 255, 176)}, {24, 24, "line colour", Rgb(192, 165, 207)},
        {24, 4, "line colour", Rgb(140, 140, 140)}, {24, 10, "axis subdivisions", "999"},
        {24, 10, "line style", "101"},           {24, 9, "visible", "false"},
        {24, 22, "pinned", "true"},              {24, 33, "point size", "2"},
        {24, 2, "fill style", "112"},            {24, 5, "fill colour", grey},
        {24, 16, "precision type", "0"},         {24, 16, "decimal digits", "8"},
        {24, 25, "show arrowheads", "true"},     {24, 8, "hide symbol", "false"},
        {24, 30, "plot part", Text(vxPlotProperties())},
        {8, 3, "line colour", Rgb(0, 0, 255)},   {8, 3, "text colour", Rgb(0, 0, 255)},
        {8, 13, "fill colour", Rgb(255, 0, 0)},  {8, 20, "fill colour", Rgb(0, 255, 0)},
        {8, 24, "line colour", Rgb(0, 255, 0)},  {8, 4, "line colour", Rgb(0, 0, 0)},
        {8, 14, "fill colour", Rgb(69, 235, 99)},
    };
    for (const Case& c : cases) {
        SetScreenDepthQuery(c.depth == 8 ? Depth8 : Depth24);
        StartUp();
        EXPECT_EQ(Property(c.property).get(R(), c.kind), c.value)
            << "depth " << c.depth << " kind " << c.kind << " " << c.property;
    }
    // Every default record holds every property but the permanent flag.
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        for (int bit = 0; bit < R::kPropertyBitCount; ++bit)
            EXPECT_EQ(R::KindDefault(kind)->HasAnyOf(R::Bit(bit)), bit < 32 && bit != R::kPermanentBit)
                << kind << " " << bit;
    // Without a GUI application the screen is not asked.
    SetScreenDepthQuery(nullptr);
    EXPECT_EQ(ScreenColourDepth(), 24);
}

TEST_F(DisplayStyleTest, ApplicableSetsAndPropertyKeys)
{
    const std::pair<int, vxPropertySet> sets[] = {
        {17, 0}, {24, 0}, {36, 0}, {-1, 0},
        {0, R::Bit(7) | R::Bit(8)},
        {1, R::Bit(2) | R::Bit(3) | R::Bit(4) | R::Bit(5) | R::Bit(6)},
        {4, R::Bit(2) | R::Bit(3) | R::Bit(4) | R::Bit(9) | R::Bit(10) | R::Bit(14)},
        {16, R::Bit(13) | R::Bit(16) | R::Bit(17) | R::Bit(31)},
        {21, R::Bit(19) | R::Bit(20)},
        {22, R::Bit(15) | R::Bit(18) | R::Bit(19)},
        {30, R::Bit(22)}, {31, R::Bit(23)}, {35, R::Bit(0)},
        {11, R::Bit(2) | R::Bit(3) | R::Bit(4) | R::Bit(9) | R::Bit(10) | R::Bit(11) | R::Bit(12) | R::Bit(29) |
                 R::Bit(30)},
    };
    for (const auto& [kind, set] : sets)
        EXPECT_EQ(PropertiesOfKind(kind), set) << kind;

    EXPECT_EQ(MakeDisplayPropertyKey(35, R::Bit(R::kFillColourBit)), u"35.00000000001");
    EXPECT_EQ(MakeDisplayPropertyKey(1, R::kLineGroup), u"01.0000000001c");
    EXPECT_EQ(MakeDisplayPropertyKey(0, R::Bit(41) - 1), u"00.1ffffffffff");
    EXPECT_EQ(MakeDisplayPropertySubKey(4, R::Bit(14), u"style"), u"04.00000004000.style");
    EXPECT_EQ(MaskToHexString(R::Bit(40)), u"10000000000");
    EXPECT_EQ(FormatKindNumber(7), u"07");
}

// Random defaults for all 36 kinds, saved and loaded again, come back
// whole: every stored property of every kind, plot layers and table part
// included. Axis units and the permanent flag are not stored.
TEST_F(DisplayStyleTest, SavedDefaultsLoadBackFieldByField)
{
    Rng rng(PrintedSeed("SavedDefaultsLoadBackFieldByField"));
    for (int round = 0; round < 3; ++round) {
        const auto saved = RandomKindDefaults(rng);
        SaveKindDefaults();
        StartUp();
        ExpectSameDefaults(saved, "memory store");
        FreeKindDefaults();
        UseMemoryStore();
    }
}

TEST_F(DisplayStyleTest, SavedDefaultsSurviveAFileClosedAndReopened)
{
    Rng rng(PrintedSeed("SavedDefaultsSurviveAFileClosedAndReopened"));
    const wxString folder = wxFileName::CreateTempFileName("pl-style");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700));
    const wxString path = folder + "/settings.conf";
    UseStore(std::make_unique<wxConfigEx>("PentalineTest", "PentalineTest", path));
    const auto saved = RandomKindDefaults(rng);
    SaveKindDefaults();
    EXPECT_EQ(Store().GetPath(), "/DP_35");
    UseMemoryStore();  // closes the file
    FreeKindDefaults();
    ResetKindDefaults();
    UseStore(std::make_unique<wxConfigEx>("PentalineTest", "PentalineTest", path));
    // The documented layout of the file.
    EXPECT_EQ(Store().ReadLong("/DP_29/Line.Size", -1), std::stol(saved.at({29, "line width"})));
    EXPECT_TRUE(Store().HasEntry("/DP_30/PlotDisplayProperties.00.Color"));
    EXPECT_TRUE(Store().HasEntry("/DP_31/TableDisplayProperties.ShowLabel"));
    EXPECT_TRUE(Store().HasEntry("/DP_00/Text.Font.FaceName"));
    LoadKindDefaults();
    ExpectSameDefaults(saved, "file store");
    UseMemoryStore();
    wxRemoveFile(path);
    wxRmdir(folder);
}

TEST_F(DisplayStyleTest, SavingWritesOnlyTheKindGroups)
{
    SaveKindDefaults();  // no table yet: nothing
    EXPECT_EQ(Store().GetNumberOfEntries(true), 0u);
    ResetKindDefaults();
    LoadKindDefaults();  // reading writes nothing
    EXPECT_EQ(Store().GetNumberOfEntries(true), 0u);
    SaveKindDefaults();
    Store().SetPath("/");
    EXPECT_EQ(Store().GetNumberOfEntries(false), 0u);
    std::vector<std::string> groups;
    wxString group;
    long cookie = 0;
    for (bool more = Store().GetFirstGroup(group, cookie); more; more = Store().GetNextGroup(group, cookie))
        groups.push_back(group.ToStdString());
    ASSERT_EQ(groups.size(), 36u);
    for (int kind = 0; kind < kDisplayKindCount; ++kind) {
        char name[8];
        std::snprintf(name, sizeof name, "DP_%02d", kind);
        EXPECT_EQ(groups[kind], name);
    }
    // Not stored: axis units and the permanent flag.
    EXPECT_FALSE(Store().HasEntry("/DP_11/AxisUnits"));
    EXPECT_FALSE(Store().HasEntry("/DP_11/Permanent"));
}

// Hand-edited stores: each entry below is written over a complete saved
// store of start-up values; after loading, the property keeps its start-up
// value (or takes the stored one where that is usable).
TEST_F(DisplayStyleTest, DamagedEntriesLoadAsTheStartUpDefaults)
{
    struct Case {
        int kind;
        const char* key;
        const char* stored;  // null: the entry is removed
        const char* property;
        const char* value;   // null: the start-up value
    };
    const Case cases[] = {
        {2, "Transparency", "150", "transparency", nullptr},
        {0, "Transparency", "150", "transparency", nullptr},
        {0, "Transparency", "-5", "transparency", nullptr},
        {0, "Transparency", "100", "transparency", "100"},
        {0, "IntVarComplexity", "1", "iv complexity", nullptr},
        {0, "IntVarComplexity", "4294967298", "iv complexity", nullptr},
        {0, "AngleDegrees", "400", "angle degrees", nullptr},
        {0, "DecimalDigits", "32", "decimal digits", nullptr},
        {0, "DecimalDigits", "-1", "decimal digits", nullptr},
        {0, "DecimalDigits", "31", "decimal digits", "31"},
        {0, "DecimalDigits", "eight", "decimal digits", nullptr},
        {0, "Point.Size", "-3", "point size", nullptr},
        {0, "Point.Size", "99999999999999", "point size", nullptr},
        {29, "Line.Size", "-2", "line width", nullptr},
        {29, "Line.Size", "5", "line width", "5"},
        {29, "Line.Style", "99", "line style", nullptr},
        {2, "Fill.Style", "7", "fill style", nullptr},
        {2, "Fill.Style", "114", "fill style", "114"},
        {9, "Visible", "maybe", "visible", nullptr},
        {9, "Visible", "2", "visible", nullptr},
        {9, "Visible", "1", "visible", "true"},
        {35, "Fill.Color", "blue", "fill colour", nullptr},
        {35, "Fill.Color", "-1", "fill colour", nullptr},
        {35, "Fill.Color", "16777216", "fill colour", nullptr},
        {35, "Fill.Color", "65280", "fill colour", "(0,255,0,255)"},
        {8, "Text.Font.PointSize", "-4", "text font", nullptr},
        {8, "Text.Font.PointSize", "4294967308", "text font", nullptr},
        {8, "Text.Font.Weight", nullptr, "text font", nullptr},
        {8, "Text.Font.Style", "77", "text font", nullptr},
        {10, "Subdivisions", "99999999999", "axis subdivisions", nullptr},
        {16, "Angle.Mode", "5", "angle mode", nullptr},
        {16, "PrecisionType", "2", "precision type", nullptr},
        {16, "PrecisionType", "1", "precision type", "1"},
        {25, "TicCount", "-1", "tic count", nullptr},
        {1, "Arrowhead.Size", "10000000000", "arrow placement", nullptr},
        {31, "TableDisplayProperties.Horz", "7", "table part", nullptr},
        {31, "TableDisplayPropertiesText.Font.PointSize", "0", "table part", nullptr},
        {30, "PlotDisplayPropertiesLine.Size", "-1", "plot part", nullptr},
        {30, "PlotDisplayProperties.02.Size", "-1", "plot part", nullptr},
        {30, "PlotDisplayProperties.02.Color", "x", "plot part", nullptr},
    };
    ResetKindDefaults();
    LoadKindDefaults();
    const auto startUp = StoredDefaults();
    for (const Case& c : cases) {
        UseMemoryStore();
        FreeKindDefaults();
        ResetKindDefaults();
        SaveKindDefaults();
        const wxString key = wxString::Format("/DP_%02d/%s", c.kind, c.key);
        if (c.stored != nullptr)
            Store().Write(key, wxString(c.stored));
        else
            Store().DeleteEntry(key);
        ResetKindDefaults();
        LoadKindDefaults();
        const std::string expected = c.value ? c.value : startUp.at({c.kind, c.property});
        EXPECT_EQ(Property(c.property).get(R(), c.kind), expected) << c.key << " = " << (c.stored ? c.stored : "(none)");
        // Nothing else of the kind changed.
        for (const PropertyCase& p : AllProperties())
            if (p.stored && p.name != c.property) {
                EXPECT_EQ(p.get(R(), c.kind), startUp.at({c.kind, p.name})) << c.key << ": " << p.name;
            }
    }
}

TEST_F(DisplayStyleTest, LineWidthAndStyleInTheOlderSingleEntry)
{
    struct Case {
        const char* size;   // null: absent
        const char* style;  // null: absent
        int width;
        int lineStyle;
    };
    // Kind 29 starts with width 2 and style 100.
    const Case cases[] = {
        {nullptr, "8292", 2, 100},            // 2 << 12 | 100
        {nullptr, "12389", 3, 101},           // 3 << 12 | 101
        {nullptr, "-8292", 2, 100},           // negative: unusable, both stay
        {nullptr, "20480100", 2, 100},        // width 5000 is beyond any pen: stays
        {"4", "103", 4, 103},
        {"wide", "103", 2, 103},              // a width entry of the wrong type is no old form
        {"7", nullptr, 7, 100},
        {nullptr, nullptr, 2, 100},
    };
    for (const Case& c : cases) {
        UseMemoryStore();
        if (c.size)
            Store().Write("/DP_29/Line.Size", wxString(c.size));
        if (c.style)
            Store().Write("/DP_29/Line.Style", wxString(c.style));
        StartUp();
        const R fresh;
        EXPECT_EQ(fresh.GetLineWidth(29), c.width) << (c.size ? c.size : "-") << " " << (c.style ? c.style : "-");
        EXPECT_EQ(fresh.GetLineStyle(29), c.lineStyle) << (c.size ? c.size : "-") << " " << (c.style ? c.style : "-");
    }
    // The reader alone, on the older entry.
    Store().Write("/Old/Line.Style", 8292L);
    std::int32_t width = 9, style = 9;
    ReadLineStyleAndWidth(&Store(), "/Old/Line.Size", "/Old/Line.Style", width, style);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(style, 100);
}

TEST_F(DisplayStyleTest, APlotLayerIsReadOnlyWithItsColour)
{
    Store().Write("/DP_30/PlotDisplayProperties.03.Style", 101L);
    Store().Write("/DP_30/PlotDisplayProperties.03.Size", 7L);
    Store().Write("/DP_30/PlotDisplayProperties.04.Style", 104L);
    Store().Write("/DP_30/PlotDisplayProperties.04.Size", 5L);
    Store().Write("/DP_30/PlotDisplayProperties.04.Color", 0x102030L);
    Store().Write("/DP_30/PlotDisplayPropertiesLine.Size", 3L);
    ResetKindDefaults();
    LoadKindDefaults();
    const vxPlotProperties plot = R().GetPlotProperties(30);
    EXPECT_EQ(Text(plot.GetLayerColour(3)), Rgb(255, 0, 0));
    EXPECT_EQ(plot.GetLayerStyle(3), 100);
    EXPECT_EQ(plot.GetLayerWidth(3), 2);
    EXPECT_EQ(Text(plot.GetLayerColour(4)), Rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(plot.GetLayerStyle(4), 104);
    EXPECT_EQ(plot.GetLayerWidth(4), 5);
    EXPECT_EQ(plot.axesWidth, 3);
    // Indices outside the layers.
    EXPECT_EQ(plot.GetLayerStyle(10), 100);
    EXPECT_EQ(plot.GetLayerWidth(10), 2);
    EXPECT_FALSE(plot.GetLayerColour(10).IsOk());
    vxPlotProperties changed = plot;
    changed.SetLayer(10, wxColour(1, 1, 1), 9, 101);
    EXPECT_EQ(Text(changed), Text(plot));
    EXPECT_EQ(Text(vxPlotProperties().GetLayerColour(8)), Rgb(204, 50, 50));
}

TEST_F(DisplayStyleTest, TableShowLabelsIsTrueOnlyForOne)
{
    const std::pair<long, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, shown] : cases) {
        UseMemoryStore();
        Store().Write("/DP_31/TableDisplayProperties.ShowLabel", stored);
        StartUp();
        EXPECT_EQ(R().GetTableProperties(31).showLabels, shown) << stored;
    }
}

// Every key of the stored layout, spelt as other versions of the program
// write it, reaches its property.
TEST_F(DisplayStyleTest, EveryKeyOfTheStoredLayoutIsRead)
{
    struct Case {
        const char* key;
        long stored;
        const char* property;
        std::string value;
    };
    const Case cases[] = {
        {"Fill.Color", 0x010203, "fill colour", Rgb(1, 2, 3)},
        {"Fill.Style", 113, "fill style", "113"},
        {"Line.Color", 0x040506, "line colour", Rgb(4, 5, 6)},
        {"Line.Style", 103, "line style", "103"},
        {"Line.Size", 6, "line width", "6"},
        {"Arrowhead.Size", 2, "arrow placement", "2"},
        {"Arrowhead.Style", 3, "arrowhead style", "3"},
        {"Arrowhead.Visible", 0, "show arrowheads", "false"},
        {"Point.Color", 0x070809, "point colour", Rgb(7, 8, 9)},
        {"Point.Size", 5, "point size", "5"},
        {"Text.Color", 0x0a0b0c, "text colour", Rgb(10, 11, 12)},
        {"Visible", 0, "visible", "false"},
        {"Subdivisions", 4, "axis subdivisions", "4"},
        {"Angle.Mode", 1, "angle mode", "1"},
        {"LineEquation.Style", 1, "line equation style", "1"},
        {"Pinned", 1, "pinned", "true"},
        {"IntVarComplexity", 42, "iv complexity", "42"},
        {"PrecisionType", 1, "precision type", "1"},
        {"DecimalDigits", 12, "decimal digits", "12"},
        {"AngleDegrees", -90, "angle degrees", "-90"},
        {"Transparency", 70, "transparency", "70"},
        {"HideDuringDrag", 1, "hide during drag", "true"},
        {"SmartBoardMode", 1, "smartboard", "true"},
        {"TicCount", 3, "tic count", "3"},
        {"HideSymbol", 1, "hide symbol", "true"},
        {"AngleCongruenceStyle", 2, "angle congruence style", "2"},
        {"AxisLabels", 0, "axis labels", "false"},
    };
    for (const Case& c : cases)
        Store().Write(wxString::Format("/DP_04/%s", c.key), c.stored);
    Store().Write("/DP_04/Text.Font.PointSize", 17L);
    Store().Write("/DP_04/Text.Font.Family", static_cast<long>(wxFONTFAMILY_ROMAN));
    Store().Write("/DP_04/Text.Font.Style", static_cast<long>(wxFONTSTYLE_ITALIC));
    Store().Write("/DP_04/Text.Font.Weight", 92L);
    Store().Write("/DP_04/Text.Font.Underlined", true);
    Store().Write("/DP_04/Text.Font.FaceName", wxString());
    Store().Write("/DP_04/Text.Font.Encoding", static_cast<long>(wxFONTENCODING_DEFAULT));
    const struct {
        const char* key;
        long stored;
    } parts[] = {
        {"/DP_30/PlotDisplayPropertiesText.Color", 0x111111},  {"/DP_30/PlotDisplayPropertiesLine.Color", 0x222222},
        {"/DP_30/PlotDisplayPropertiesLine.Style", 101},       {"/DP_30/PlotDisplayPropertiesLine.Size", 4},
        {"/DP_30/PlotDisplayProperties.09.Color", 0x333333},   {"/DP_30/PlotDisplayProperties.09.Style", 102},
        {"/DP_30/PlotDisplayProperties.09.Size", 6},           {"/DP_31/TableDisplayPropertiesText.Color", 0x444444},
        {"/DP_31/TableDisplayProperties.Horz", 0},             {"/DP_31/TableDisplayProperties.Vert", 0x400},
        {"/DP_31/TableDisplayProperties.ShowLabel", 0},        {"/DP_31/TableDisplayPropertiesText.Font.PointSize", 0},
    };
    for (const auto& part : parts)
        Store().Write(part.key, part.stored);
    ResetKindDefaults();
    LoadKindDefaults();
    const R fresh;
    for (const Case& c : cases)
        EXPECT_EQ(Property(c.property).get(fresh, 4), c.value) << c.key;
    const wxFont font = fresh.GetTextFont(4);
    EXPECT_EQ(font.GetPointSize(), 17);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(font.GetUnderlined());
    const vxPlotProperties plot = fresh.GetPlotProperties(30);
    EXPECT_EQ(Text(plot.axesFontColour), Rgb(0x11, 0x11, 0x11));
    EXPECT_EQ(Text(plot.axesColour), Rgb(0x22, 0x22, 0x22));
    EXPECT_EQ(plot.axesStyle, 101);
    EXPECT_EQ(plot.axesWidth, 4);
    EXPECT_EQ(Text(plot.GetLayerColour(9)), Rgb(0x33, 0x33, 0x33));
    EXPECT_EQ(plot.GetLayerStyle(9), 102);
    EXPECT_EQ(plot.GetLayerWidth(9), 6);
    const vxTableProperties table = fresh.GetTableProperties(31);
    EXPECT_EQ(Text(table.fontColour), Rgb(0x44, 0x44, 0x44));
    EXPECT_EQ(table.horizontalAlignment, 0);
    EXPECT_EQ(table.verticalAlignment, 0x400);
    EXPECT_FALSE(table.showLabels);
    // The partly stored table font (an unusable size) stays the start-up font.
    EXPECT_EQ(Text(table.font), Text(vxTableProperties().font));
}
