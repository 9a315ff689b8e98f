// What the display style tests share: an in-memory settings store
// installed as the program's, a fixed screen depth, the default table freed
// after each test, and values written out as text for comparison.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <wx/fileconf.h>

#include "document/vxDisplayDefaults.h"
#include "document/vxDisplayProperties.h"
#include "toolkit/SettingsStore.h"

// Fixed answers with the signature SetScreenDepthQuery takes, so results do not depend on the
// screen of the machine that runs the tests.
inline int Depth8() { return 8; }
inline int Depth24() { return 24; }

// GoogleTest builds a new fixture object for each test, but the default table, the depth query and
// the settings store belong to the whole program. SetUp replaces them and TearDown puts them back,
// so no test sees what another one left behind.
class DisplayStyleTest : public testing::Test {
protected:
    void SetUp() override
    {
        FreeKindDefaults();
        previousDepth_ = SetScreenDepthQuery(Depth24);
        UseMemoryStore();
    }
    void TearDown() override
    {
        FreeKindDefaults();
        SetScreenDepthQuery(previousDepth_);
        // The earlier store goes back in before ours is destroyed. In the opposite order the
        // program would hold a pointer to a deleted object for a moment.
        SetSettingsStore(previous_);
        store_.reset();
    }
    // Makes `store` the program's store for the rest of the test.
    void UseStore(std::unique_ptr<wxConfigBase> store)
    {
        // The program receives a plain pointer while the fixture keeps ownership. The new store is
        // installed before the assignment below destroys the old one.
        wxConfigBase* before = SetSettingsStore(store.get());
        // Only the first call sees the store from outside the test. Later calls get back the
        // fixture's own previous store, which is about to be destroyed and must not be restored in
        // TearDown.
        if (!installed_) {
            previous_ = before;
            installed_ = true;
        }
        store_ = std::move(store);
    }
    // A fresh store in memory only.
    void UseMemoryStore()
    {
        // The style 0 leaves out the local and global file flags that wxFileConfig uses by
        // default, so no settings file on disk is read or written.
        UseStore(std::make_unique<wxFileConfig>(wxString(), wxString(), wxString(), wxString(), 0));
    }
    // The reference is good until the next UseStore or TearDown, both of which destroy the store
    // behind it.
    wxConfigBase& Store() { return *store_; }
    // The program's start-up: fresh defaults, then the store's.
    static void StartUp()
    {
        // The order matters: freeing drops whatever a test put in the table, resetting rebuilds
        // it, and loading comes last so that stored values replace the fresh ones and are not
        // reset again.
        FreeKindDefaults();
        ResetKindDefaults();
        LoadKindDefaults();
    }

    // Owns the store that the program uses through a plain pointer, so it has to live until
    // TearDown has put the earlier one back.
    std::unique_ptr<wxConfigBase> store_;

private:
    wxConfigBase* previous_ = nullptr;
    // A separate flag is needed because a null previous_ can also mean that no store was installed
    // before.
    bool installed_ = false;
    ScreenDepthQuery previousDepth_ = nullptr;
};

inline std::string Text(int v) { return std::to_string(v); }
inline std::string Text(bool v) { return v ? "true" : "false"; }
// Alpha is part of the text, so two colours that differ only in opacity do not compare equal. An
// invalid colour is caught first, since it has no channels to read.
inline std::string Text(const wxColour& c)
{
    if (!c.IsOk())
        return "unset";
    return "(" + std::to_string(c.Red()) + "," + std::to_string(c.Green()) + "," + std::to_string(c.Blue()) + "," +
           std::to_string(c.Alpha()) + ")";
}
// Fonts are compared by these visible attributes and not as objects, so a font read back from
// settings equals the one written if size, family, style, weight, underline and face agree.
inline std::string Text(const wxFont& f)
{
    if (!f.IsOk())
        return "no font";
    return std::to_string(f.GetPointSize()) + "pt family " + std::to_string(f.GetFamily()) + " style " +
           std::to_string(f.GetStyle()) + " weight " + std::to_string(f.GetWeight()) + " underlined " +
           Text(f.GetUnderlined()) + " face '" + f.GetFaceName().ToStdString() + "'";
}
inline std::string Text(const vxPlotProperties& p)
{
    std::string s = "axes " + Text(p.axesColour) + " font " + Text(p.axesFontColour) + " " + Text(p.axesFont) +
                    " style " + Text(p.axesStyle) + " width " + Text(p.axesWidth) + " layers";
    // Each layer is read through its index, so a change in a single layer shows up in the text and
    // in the failure message.
    for (int i = 0; i < vxPlotProperties::PlotLayerCount; ++i)
        s += " [" + Text(p.GetLayerColour(i)) + " " + Text(p.GetLayerStyle(i)) + " " + Text(p.GetLayerWidth(i)) + "]";
    return s;
}
inline std::string Text(const vxTableProperties& t)
{
    return "labels " + Text(t.showLabels) + " vert " + Text(t.verticalAlignment) + " horz " +
           Text(t.horizontalAlignment) + " " + Text(t.fontColour) + " " + Text(t.font);
}

// --- every property of the record, for the property checks ---

#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <vector>

using Rng = std::mt19937;

// A fresh seed, printed; PL_STYLE_SEED replays one.
inline unsigned PrintedSeed(const char* test)
{
    // The variable is read at each call, so one value replays all tests of a run that ask for a
    // seed.
    const char* replay = std::getenv("PL_STYLE_SEED");
    // strtoul returns 0 for text that does not start with a number, so such a value replays seed 0
    // and does not fall back to a random one.
    const unsigned seed = replay != nullptr ? static_cast<unsigned>(std::strtoul(replay, nullptr, 10))
                                            : std::random_device()();
    // endl flushes the line, so the seed is still on the console if the test crashes later.
    std::cout << test << " seed " << seed << " (PL_STYLE_SEED=" << seed << " replays)" << std::endl;
    return seed;
}

// Both ends are included: Uniform(rng, 0, 1) is a coin toss, and an array of six needs 0 to 5. The
// standard leaves the distribution's algorithm to the library, so a seed replays the same values
// only with the same one.
inline int Uniform(Rng& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

inline wxColour RandomColour(Rng& rng)
{
    // C++ does not fix the order in which arguments are evaluated, so which draw becomes red or
    // blue is up to the compiler. The three-channel constructor makes the colour opaque.
    return wxColour(Uniform(rng, 0, 255), Uniform(rng, 0, 255), Uniform(rng, 0, 255));
}

// Fonts the settings store keeps whole: the families, styles and weights it
// has codes for, with the face the toolkit gives the family.
inline wxFont RandomFont(Rng& rng)
{
    // The upper bounds of the draws below are the last indexes of these arrays and must change
    // with them.
    static const wxFontFamily families[] = {wxFONTFAMILY_SWISS, wxFONTFAMILY_ROMAN, wxFONTFAMILY_TELETYPE};
    static const wxFontWeight weights[] = {wxFONTWEIGHT_NORMAL, wxFONTWEIGHT_LIGHT, wxFONTWEIGHT_BOLD};
    wxFontInfo info(Uniform(rng, 6, 40));
    info.Family(families[Uniform(rng, 0, 2)]).Style(Uniform(rng, 0, 1) ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    info.Weight(weights[Uniform(rng, 0, 2)]).Underlined(Uniform(rng, 0, 1) == 1);
    return wxFont(info);
}

inline int RandomPenStyle(Rng& rng)
{
    // These are the line style codes whose pens are checked in LineStylesBecomeDashedPens. There
    // is no 105 among them, which is why the code is drawn from a list and not from a range.
    static const int codes[] = {100, 101, 102, 103, 104, 106};
    return codes[Uniform(rng, 0, 5)];
}

inline int RandomBrushStyle(Rng& rng)
{
    // The codes have gaps, for example between 100 and 106, so an index is drawn; 7 is the last of
    // eight.
    static const int codes[] = {100, 106, 111, 112, 113, 114, 115, 116};
    return codes[Uniform(rng, 0, 7)];
}

inline vxPlotProperties RandomPlot(Rng& rng)
{
    vxPlotProperties plot;
    plot.axesColour = RandomColour(rng);
    plot.axesFontColour = RandomColour(rng);
    plot.axesFont = RandomFont(rng);
    plot.axesStyle = RandomPenStyle(rng);
    plot.axesWidth = Uniform(rng, 0, 12);
    // SetLayer takes the width before the style, while Text prints the style before the width.
    // Both are integers, so the compiler would not notice if they were swapped.
    for (int i = 0; i < vxPlotProperties::PlotLayerCount; ++i)
        plot.SetLayer(i, RandomColour(rng), Uniform(rng, 0, 12), RandomPenStyle(rng));
    return plot;
}

inline vxTableProperties RandomTable(Rng& rng)
{
    // The lists are not interchangeable: 0x400 occurs only among the vertical values and 0x200
    // only among the horizontal ones.
    static const int vertical[] = {0, 0x900, 0x400};
    static const int horizontal[] = {0, 0x900, 0x200};
    vxTableProperties table;
    table.showLabels = Uniform(rng, 0, 1) == 1;
    table.verticalAlignment = vertical[Uniform(rng, 0, 2)];
    table.horizontalAlignment = horizontal[Uniform(rng, 0, 2)];
    table.fontColour = RandomColour(rng);
    table.font = RandomFont(rng);
    return table;
}

// One property: its bit, its built-in value as text (from the record's
// table of built-in values), whether the settings store keeps it, and how to
// set a random value on a record or on a kind's default record.
struct PropertyCase {
    std::string name;
    // A bit number, not a mask; it goes through vxDisplayProperties::Bit before it is tested
    // against a set.
    int bit;
    std::string builtIn;
    bool stored;
    // Set a random value (any value when `anyValue`, else one a settings page
    // could give) and return its text, or "" when the setter must refuse it.
    std::function<std::string(Rng&, bool anyValue, vxDisplayProperties&)> setOwn;
    // Writes to the shared default record of the kind, so the effect reaches each record that has
    // no own value there.
    std::function<std::string(Rng&, bool anyValue, int kind)> setDefault;
    // Returns the effective value for the kind as text, which lets properties of different types
    // be compared in one loop.
    std::function<std::string(const vxDisplayProperties&, int kind)> get;
};

// V is named by the caller, since it cannot be deduced from a lambda or an overload, and the
// member pointers are deduced. The Text overloads for int and bool have to stand above this
// template, because lookup by argument type finds nothing for built-in types.
template <class V, class Own, class Default, class Get>
PropertyCase MakePropertyCase(std::string name, int bit, std::string builtIn, bool stored,
                              std::function<V(Rng&, bool)> random, Own own, Default setDefault, Get get,
                              std::function<bool(const V&)> accepts = {})
{
    // With no accepts function each value counts as taken. Otherwise a value it rejects yields an
    // empty text: transparency 103 gives "", transparency 40 gives "40".
    auto valueText = [accepts](const V& v) { return !accepts || accepts(v) ? Text(v) : std::string(); };
    PropertyCase c{std::move(name), bit, std::move(builtIn), stored, {}, {}, {}};
    // The captures are copies because the lambda outlives this call. The setter is called even
    // with a value it must refuse, so that the refusal itself is exercised.
    c.setOwn = [=](Rng& rng, bool anyValue, vxDisplayProperties& record) {
        const V v = random(rng, anyValue);
        (record.*own)(v);
        return valueText(v);
    };
    c.setDefault = [=](Rng& rng, bool anyValue, int kind) {
        const V v = random(rng, anyValue);
        setDefault(v, kind);
        return valueText(v);
    };
    // The getter's return type picks the Text overload, so the result has the same form as the
    // text returned by the two setters.
    c.get = [get](const vxDisplayProperties& record, int kind) { return Text((record.*get)(kind)); };
    return c;
}

// Integers in [low, high]; with anyValue sometimes a little outside.
inline std::function<int(Rng&, bool)> IntIn(int low, int high)
{
    // With anyValue the range grows by 3 at both ends: IntIn(2, 100) then draws from -1 to 103.
    // Properties without an accepts function are expected to keep such outside values unchanged.
    return [=](Rng& rng, bool anyValue) { return anyValue ? Uniform(rng, low - 3, high + 3) : Uniform(rng, low, high); };
}

// Both bounds count as inside. They have to match the range the record's setter enforces, or the
// tests would expect the wrong values to be kept.
inline std::function<bool(const int&)> Within(int low, int high)
{
    return [=](const int& v) { return v >= low && v <= high; };
}

// No default setter exists for the permanent flag: default records never have it.
inline PropertyCase PermanentCase(const std::function<bool(Rng&, bool)>& flag)
{
    using R = vxDisplayProperties;
    // The empty lambda only fills the template's parameter for a default setter; the assignment
    // below replaces the whole function built from it.
    PropertyCase c = MakePropertyCase<bool>("permanent", R::kPermanentBit, "false", false, flag, &R::SetPermanent,
                                            [](bool, int) {}, &R::GetPermanent);
    // The empty text tells callers that no default was set. The version from the template would
    // return "true" or "false", and the resolution test would then expect a default that no record
    // has.
    c.setDefault = [](Rng&, bool, int) { return std::string(); };
    return c;
}

inline const std::vector<PropertyCase>& AllProperties()
{
    using R = vxDisplayProperties;
    // These generators ignore the anyValue argument, since their properties have no range check to
    // provoke. They still take it so that all generators share one signature.
    static const std::function<wxColour(Rng&, bool)> colour = [](Rng& rng, bool) { return RandomColour(rng); };
    static const std::function<bool(Rng&, bool)> flag = [](Rng& rng, bool) { return Uniform(rng, 0, 1) == 1; };
    static const std::function<int(Rng&, bool)> pen = [](Rng& rng, bool) { return RandomPenStyle(rng); };
    static const std::function<int(Rng&, bool)> brush = [](Rng& rng, bool) { return RandomBrushStyle(rng); };
    static const std::function<wxFont(Rng&, bool)> font = [](Rng& rng, bool) { return RandomFont(rng); };
    static const std::function<vxPlotProperties(Rng&, bool)> plot = [](Rng& rng, bool) { return RandomPlot(rng); };
    static const std::function<vxTableProperties(Rng&, bool)> table = [](Rng& rng, bool) { return RandomTable(rng); };
    // The built-in colours are written through Text so that they include the alpha of 255 and
    // match what the getters' results print.
    const std::string black = Text(wxColour(0, 0, 0)), white = Text(wxColour(255, 255, 255));
    // The list is built on the first call and not at program start, because its entries create
    // fonts, which need wxWidgets to be running. The order stays fixed, so tests can use an index
    // as the key of a property. Only iv complexity, angle degrees and transparency pass an accepts
    // function, the same three whose setters check a range. A new property needs its bit, its
    // built-in text and, if its setter refuses values, such a function.
    static const std::vector<PropertyCase> cases = {
        MakePropertyCase<wxColour>("fill colour", 0, white, true, colour, &R::SetFillColour, &R::SetDefaultFillColour, &R::GetFillColour),
        MakePropertyCase<int>("fill style", 1, "100", true, brush, &R::SetFillStyle, &R::SetDefaultFillStyle, &R::GetFillStyle),
        MakePropertyCase<wxColour>("line colour", 2, black, true, colour, &R::SetLineColour, &R::SetDefaultLineColour, &R::GetLineColour),
        MakePropertyCase<int>("line style", 3, "100", true, pen, &R::SetLineStyle, &R::SetDefaultLineStyle, &R::GetLineStyle),
        MakePropertyCase<int>("line width", 4, "1", true, IntIn(0, 20), &R::SetLineWidth, &R::SetDefaultLineWidth, &R::GetLineWidth),
        MakePropertyCase<int>("arrow placement", 5, "0", true, IntIn(0, 5), &R::SetArrowPlacement, &R::SetDefaultArrowPlacement, &R::GetArrowPlacement),
        MakePropertyCase<int>("arrowhead style", 6, "0", true, IntIn(0, 5), &R::SetArrowheadStyle, &R::SetDefaultArrowheadStyle, &R::GetArrowheadStyle),
        MakePropertyCase<wxColour>("point colour", 7, black, true, colour, &R::SetPointColour, &R::SetDefaultPointColour, &R::GetPointColour),
        MakePropertyCase<int>("point size", 8, "1", true, IntIn(0, 20), &R::SetPointSize, &R::SetDefaultPointSize, &R::GetPointSize),
        MakePropertyCase<wxColour>("text colour", 9, black, true, colour, &R::SetTextColour, &R::SetDefaultTextColour, &R::GetTextColour),
        MakePropertyCase<wxFont>("text font", 10, Text(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS))), true, font, &R::SetTextFont, &R::SetDefaultTextFont, &R::GetTextFont),
        MakePropertyCase<bool>("visible", 11, "true", true, flag, &R::SetVisible, &R::SetDefaultVisible, &R::GetVisible),
        MakePropertyCase<int>("axis subdivisions", 12, "0", true, IntIn(0, 1000), &R::SetAxisSubdivisions, &R::SetDefaultAxisSubdivisions, &R::GetAxisSubdivisions),
        MakePropertyCase<int>("angle mode", 13, "0", true, IntIn(0, 1), &R::SetAngleMode, &R::SetDefaultAngleMode, &R::GetAngleMode),
        MakePropertyCase<int>("line equation style", 14, "1", true, IntIn(0, 1), &R::SetLineEquationStyle, &R::SetDefaultLineEquationStyle, &R::GetLineEquationStyle),
        MakePropertyCase<bool>("pinned", 15, "false", true, flag, &R::SetPinned, &R::SetDefaultPinned, &R::GetPinned),
        MakePropertyCase<int>("iv complexity", 16, "15", true, IntIn(2, 100), &R::SetIvComplexity, &R::SetDefaultIvComplexity, &R::GetIvComplexity, Within(2, 100)),
        MakePropertyCase<int>("decimal digits", 17, "8", true, IntIn(0, 31), &R::SetDecimalDigits, &R::SetDefaultDecimalDigits, &R::GetDecimalDigits),
        MakePropertyCase<int>("angle degrees", 18, "0", true, IntIn(-359, 359), &R::SetAngleDegrees, &R::SetDefaultAngleDegrees, &R::GetAngleDegrees, Within(-359, 359)),
        MakePropertyCase<int>("transparency", 19, "0", true, IntIn(0, 100), &R::SetTransparency, &R::SetDefaultTransparency, &R::GetTransparency, Within(0, 100)),
        MakePropertyCase<bool>("hide during drag", 20, "false", true, flag, &R::SetHideDuringDrag, &R::SetDefaultHideDuringDrag, &R::GetHideDuringDrag),
        PermanentCase(flag),
        MakePropertyCase<vxPlotProperties>("plot part", 22, Text(vxPlotProperties()), true, plot, &R::SetPlotProperties, &R::SetDefaultPlotProperties, &R::GetPlotProperties),
        MakePropertyCase<vxTableProperties>("table part", 23, Text(vxTableProperties()), true, table, &R::SetTableProperties, &R::SetDefaultTableProperties, &R::GetTableProperties),
        MakePropertyCase<bool>("smartboard", 24, "false", true, flag, &R::SetSmartboard, &R::SetDefaultSmartboard, &R::GetSmartboard),
        MakePropertyCase<int>("tic count", 25, "1", true, IntIn(0, 5), &R::SetTicCount, &R::SetDefaultTicCount, &R::GetTicCount),
        MakePropertyCase<bool>("hide symbol", 26, "true", true, flag, &R::SetHideSymbol, &R::SetDefaultHideSymbol, &R::GetHideSymbol),
        MakePropertyCase<bool>("show arrowheads", 27, "true", true, flag, &R::SetShowArrowheads, &R::SetDefaultShowArrowheads, &R::GetShowArrowheads),
        MakePropertyCase<int>("angle congruence style", 28, "0", true, IntIn(0, 5), &R::SetAngleCongruenceStyle, &R::SetDefaultAngleCongruenceStyle, &R::GetAngleCongruenceStyle),
        MakePropertyCase<int>("axis units", 29, "0", false, IntIn(0, 3), &R::SetAxisUnits, &R::SetDefaultAxisUnits, &R::GetAxisUnits),
        MakePropertyCase<bool>("axis labels", 30, "true", true, flag, &R::SetAxisLabels, &R::SetDefaultAxisLabels, &R::GetAxisLabels),
        MakePropertyCase<int>("precision type", 31, "1", true, IntIn(0, 1), &R::SetPrecisionType, &R::SetDefaultPrecisionType, &R::GetPrecisionType),
    };
    return cases;
}
