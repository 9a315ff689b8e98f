// Default styles per display kind: applicable sets, built-in values, and
// their reading from and writing to the settings store.
#include "document/vxDisplayDefaults.h"

#include <cstdio>
#include <limits>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/gdicmn.h>

#include "toolkit/SettingsStore.h"

namespace {

using Record = vxDisplayProperties;

// --- applicable sets ---

constexpr vxPropertySet kPinned = Record::Bit(Record::kPinnedBit);
// Bits like this one and the groups of Record are combined with | below, so a kind's set is one
// mask in which each bit stands for one property.
constexpr vxPropertySet kTransparency = Record::Bit(Record::kTransparencyBit);

// Indexed by display kind, so the position of a row is its meaning: inserting or moving a row
// changes the set of every kind after it. The sets only answer PropertiesOfKind. Saving, loading
// and resetting do not consult them and treat each kind's record in full.
constexpr vxPropertySet kKindSets[kDisplayKindCount] = {
    Record::kPointGroup,                                                          // 0 Point
    Record::kLineGroup | Record::kArrowPlacementGroup,                            // 1 Line
    Record::kFillGroup | Record::kLineGroup,                                      // 2 Polygon
    Record::kLineGroup | Record::kTextGroup,                                      // 3 Constrain (Input)
    Record::kLineGroup | Record::kTextGroup | Record::Bit(Record::kLineEquationStyleBit),  // 4 Output
    Record::kTextGroup | kPinned,                                                 // 5 Expression
    Record::kTextGroup | kPinned,                                                 // 6 Text
    Record::kLineGroup | Record::Bit(Record::kSmartboardBit) | kTransparency,     // 7 Selection
    Record::kTextGroup,                                                           // 8 Label
    Record::kLineGroup | Record::Bit(Record::kVisibleBit),                        // 9 Major Grid
    Record::kLineGroup | Record::Bit(Record::kAxisSubdivisionsBit),               // 10 Minor Grid
    Record::kLineGroup | Record::kTextGroup | Record::Bit(Record::kVisibleBit) |
        Record::Bit(Record::kAxisSubdivisionsBit) | Record::kAxisGroup,           // 11 Axes
    Record::kLineGroup | Record::Bit(Record::kVisibleBit),                        // 12 Page Boundary
    Record::kLineGroup | kTransparency,                                           // 13 Error Highlight
    Record::kLineGroup | kTransparency,                                           // 14 Found Highlight
    Record::kLineGroup | kTransparency,                                           // 15 Search Highlight
    Record::kMathGroup,                                                           // 16 Math
    0,                                                                            // 17
    Record::kLineGroup,                                                           // 18 Curve
    Record::kLineGroup,                                                           // 19
    Record::kLineGroup | kTransparency,                                           // 20 Secondary Selection
    Record::kTraceGroup,                                                          // 21 Trace
    kPinned | Record::Bit(Record::kAngleDegreesBit) | kTransparency,              // 22 Picture
    Record::kLineGroup,                                                           // 23
    0,                                                                            // 24
    Record::kLineGroup | Record::kTextGroup,                                      // 25 Annotation
    Record::kFillGroup | Record::kLineGroup,                                      // 26 Conic (ellipse)
    Record::kLineGroup,                                                           // 27 Conic (parabola)
    Record::kLineGroup,                                                           // 28 Conic (hyperbola)
    Record::kFillGroup | Record::kLineGroup,                                      // 29 Circle
    Record::Bit(Record::kPlotPropertiesBit),                                      // 30 Plots
    Record::Bit(Record::kTablePropertiesBit),                                     // 31 Table
    Record::kLineGroup,                                                           // 32 Vector
    Record::kFillGroup | Record::kLineGroup | Record::kTextGroup | Record::Bit(Record::kPointSizeBit),  // 33
    Record::kLineGroup | Record::kTextGroup,                                      // 34 Mechanics Output
    Record::Bit(Record::kFillColourBit),                                          // 35 Background
};

// --- screen depth ---

int DefaultScreenDepth()
{
    // Without a GUI application the display is not open and cannot be asked.
    if (wxTheApp != nullptr && wxTheApp->IsGUI())
        return wxDisplayDepth();
    // At 24 bits ByDepth picks its first colour, so a run without a GUI gets the same built-in
    // colours as one on a true-colour screen.
    return 24;
}

// Null means that DefaultScreenDepth is asked. SetScreenDepthQuery replaces it, and
// ScreenColourDepth calls it anew each time, so nothing is cached here.
ScreenDepthQuery g_depthQuery = nullptr;

// The first colour, or the second on a screen of fewer than 16 bits.
wxColour ByDepth(const wxColour& rich, const wxColour& poor) { return ScreenColourDepth() < 16 ? poor : rich; }

// --- built-in values ---

const wxColour kBlack(0, 0, 0);
const wxColour kLightGrey(192, 192, 192);  // the toolkit's stock light grey

// First layer of the built-in values, applied to every kind, including properties outside the
// kind's set. SetKindSpecificDefaults then changes only what differs, so a kind it does not
// mention keeps exactly these values.
void SetCommonDefaults(Record& r)
{
    r.SetLineColour(kBlack);
    r.SetLineStyle(Record::kStyleSolid);
    r.SetLineWidth(1);
    r.SetFillColour(kLightGrey);
    r.SetFillStyle(Record::kStyleSolid);
    r.SetPointColour(kBlack);
    r.SetPointSize(1);
    r.SetTextColour(kBlack);
    r.SetTextFont(StandardFont(10));
    r.SetVisible(true);
    r.SetAxisSubdivisions(0);
    r.SetAxisLabels(true);
    r.SetAxisUnits(0);
    r.SetAngleMode(0);
    r.SetPrecisionType(0);
    r.SetLineEquationStyle(0);
    r.SetPinned(false);
    // A built-in value has to lie within the range that ExchangeKindEntries names for it, or it
    // would be written by a save and then ignored by the next load. Here 15 lies within
    // kComplexity (2 to 100), and the 8 digits below lie within kDecimalDigits (0 to 31).
    r.SetIvComplexity(15);
    r.SetDecimalDigits(8);
    r.SetAngleDegrees(0);
    r.SetTransparency(0);
    r.SetHideDuringDrag(false);
    r.SetSmartboard(false);
    r.SetPlotProperties(vxPlotProperties());
    r.SetTableProperties(vxTableProperties());
    r.SetArrowPlacement(0);
    r.SetArrowheadStyle(0);
    r.SetTicCount(0);
    r.SetHideSymbol(false);
    r.SetShowArrowheads(false);
    r.SetAngleCongruenceStyle(0);
}

// Sets the three line properties together. Fill, text and transparency keep what SetCommonDefaults
// gave them.
void SetLine(Record& r, const wxColour& colour, int style, int width)
{
    r.SetLineColour(colour);
    r.SetLineStyle(style);
    r.SetLineWidth(width);
}

// For kinds whose line colour is set elsewhere or stays the common black.
void SetLineStyleWidth(Record& r, int style, int width)
{
    r.SetLineStyle(style);
    r.SetLineWidth(width);
}

// The highlight kinds: fill and line in one colour, a solid line of width 2, 40% transparent.
void SetHighlight(Record& r, const wxColour& colour)
{
    r.SetFillColour(colour);
    r.SetLineColour(colour);
    SetLineStyleWidth(r, Record::kStyleSolid, 2);
    r.SetTransparency(40);
}

// Lies within the hatch codes 111 to 116 that IsBrushStyle accepts, so a saved default with this
// fill style is taken again on loading.
constexpr int kCrossDiagonalHatch = 112;

// Second layer of the built-in values. The array is indexed by kind up to 35, so it must hold at
// least 36 records, and SetCommonDefaults must have run on them before, since many properties are
// left alone here.
void SetKindSpecificDefaults(Record* d)
{
    d[0].SetPointColour(wxColour(0, 0, 255));
    d[0].SetPointSize(3);
    SetLineStyleWidth(d[1], Record::kStyleSolid, 2);
    d[1].SetArrowPlacement(0);
    d[1].SetArrowheadStyle(0);
    d[2].SetFillStyle(kCrossDiagonalHatch);
    d[2].SetTransparency(40);
    // The depth is asked at this moment and the chosen colour is stored. A depth query installed
    // later has no effect on these records until ResetKindDefaults runs again. On an 8-bit screen
    // the softer (130, 130, 255) gives way to pure blue.
    const wxColour input = ByDepth(wxColour(130, 130, 255), wxColour(0, 0, 255));
    d[3].SetLineColour(input);
    d[3].SetTextColour(input);
    d[3].SetShowArrowheads(true);
    d[3].SetFillStyle(kCrossDiagonalHatch);
    d[3].SetTransparency(40);
    d[4].SetLineColour(ByDepth(wxColour(140, 140, 140), kBlack));
    d[4].SetTextColour(kBlack);
    d[4].SetShowArrowheads(true);
    // SetHighlight also sets the fill colour, the width and the transparency, so a kind that needs
    // another value for one of these must set it after this call.
    SetHighlight(d[7], wxColour(255, 128, 0));
    SetLine(d[9], kLightGrey, Record::kStyleSolid, 1);
    // Overrides the common default of visible. The major grid, the axes and the page boundary all
    // start hidden.
    d[9].SetVisible(false);
    SetLine(d[10], kLightGrey, Record::kStyleDot, 1);
    // Replaces the common 0 for this kind only. The value is well below kMaxSubdivisions, so it
    // survives a save and a load.
    d[10].SetAxisSubdivisions(999);
    SetLineStyleWidth(d[11], Record::kStyleSolid, 1);
    d[11].SetAxisSubdivisions(0);
    d[11].SetAxisLabels(true);
    d[11].SetAxisUnits(0);
    d[11].SetVisible(false);
    SetLine(d[12], kBlack, Record::kStyleDot, 1);
    d[12].SetTextColour(kBlack);
    d[12].SetVisible(false);
    SetHighlight(d[13], ByDepth(wxColour(255, 120, 96), wxColour(255, 0, 0)));
    SetHighlight(d[14], wxColour(69, 235, 99));
    SetHighlight(d[15], wxColour(255, 252, 0));
    SetHighlight(d[20], ByDepth(wxColour(176, 255, 176), wxColour(0, 255, 0)));
    d[21].SetTransparency(40);
    d[22].SetPinned(true);
    SetLine(d[23], kBlack, Record::kStyleSolid, 1);
    d[23].SetTextColour(wxColour(180, 142, 196));
    SetLine(d[24], ByDepth(wxColour(192, 165, 207), wxColour(0, 255, 0)), Record::kStyleDot, 1);
    d[24].SetTextColour(wxColour(180, 142, 196));
    d[25].SetShowArrowheads(true);
    SetLine(d[26], kBlack, Record::kStyleSolid, 2);
    // Ellipses, and circles below, start without a fill, while their transparency of 40 is already
    // set in the record.
    d[26].SetFillStyle(Record::kStyleTransparent);
    d[26].SetTransparency(40);
    SetLine(d[27], kBlack, Record::kStyleSolid, 2);
    SetLine(d[28], kBlack, Record::kStyleSolid, 2);
    SetLineStyleWidth(d[29], Record::kStyleSolid, 2);
    d[29].SetFillStyle(Record::kStyleTransparent);
    d[29].SetTransparency(40);
    SetLineStyleWidth(d[32], Record::kStyleSolid, 2);
    // One colour shared by line, text and fill of kind 33. The next kind uses a different one.
    const wxColour mechanics(128, 0, 255);
    d[33].SetLineColour(mechanics);
    d[33].SetTextColour(mechanics);
    d[33].SetFillColour(mechanics);
    d[33].SetFillStyle(kCrossDiagonalHatch);
    d[33].SetTransparency(40);
    d[33].SetPointSize(2);
    d[34].SetLineColour(wxColour(255, 0, 255));
    d[34].SetTextColour(wxColour(255, 0, 255));
    d[34].SetPointSize(2);
    d[35].SetFillColour(wxColour(255, 255, 255));
}

// --- what the store may hold ---
// The store is a file the user can edit: every value is checked before it
// reaches a default record, and one that is out of its range counts as missing.

struct Range {
    // Both ends belong to the range: with {0, 31}, 31 is held and 32 is not.
    long low;
    long high;
    bool Holds(long value) const { return value >= low && value <= high; }
};

// Limits of values that no settings page would produce, beyond which a
// stored number is taken for damage rather than a choice.
constexpr long kMaxPixels = 1000;            // line widths and point sizes
// Bounds numbers whose exact list of valid codes is not checked here. A value up to 255 passes
// even if no style has that code.
constexpr long kMaxSmallCode = 255;          // arrow and congruence style codes, tic counts
constexpr long kMaxSubdivisions = 100000;
constexpr long kMaxFontPoints = 1000;
// The largest number that three colour components of eight bits each can form.
constexpr long kMaxColour = 0xFFFFFF;

// Zero is allowed, so a stored width or point size of 0 is taken as a choice and not as missing.
constexpr Range kPixels{0, kMaxPixels};
constexpr Range kSmallCode{0, kMaxSmallCode};
constexpr Range kSubdivisions{0, kMaxSubdivisions};
// Used for flags and for properties with two settings. A stored 2 counts as missing; it is not
// turned into true.
constexpr Range kChoice{0, 1};
constexpr Range kComplexity{2, 100};
// From 32 on the count would be read as the decimal-places flag of the number format.
constexpr Range kDecimalDigits{0, 31};
// Less than one full turn either way: -359 and 359 are taken, while 360 is refused.
constexpr Range kAngleDegrees{-359, 359};
constexpr Range kPercent{0, 100};
// Used where the real check comes later or where any number will do. It still matters on platforms
// with a 64-bit long, where it keeps the cast to std::int32_t from cutting off high bits.
constexpr Range kInt32{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};

// Relies on the pen styles having consecutive codes from solid to transparent. Both ends are
// accepted.
bool IsPenStyle(long code) { return code >= Record::kStyleSolid && code <= Record::kStyleTransparent; }

// Brush codes are not one unbroken range, which is why fill styles are read through ReadCode with
// this test and not through ReadLong with a Range.
bool IsBrushStyle(long code)
{
    constexpr long kFirstHatch = 111, kLastHatch = 116;
    return code == Record::kStyleSolid || code == Record::kStyleTransparent ||
           (code >= kFirstHatch && code <= kLastHatch);
}

// Horizontal and vertical alignment share the start and centre codes and differ in the third, so
// each has a test of its own and a code for bottom is not accepted as a horizontal alignment by
// name.
bool IsHorizontalAlignment(long a)
{
    return a == vxTableProperties::kAlignStart || a == vxTableProperties::kAlignCentre ||
           a == vxTableProperties::kAlignRight;
}

bool IsVerticalAlignment(long a)
{
    return a == vxTableProperties::kAlignStart || a == vxTableProperties::kAlignCentre ||
           a == vxTableProperties::kAlignBottom;
}

// An integer entry, present and within range.
bool ReadLong(wxConfigBase& store, const wxString& key, Range range, long& value)
{
    long read = 0;
    // The number goes into a local first, so the caller's variable changes only on success.
    // Callers rely on this when they use one variable for several entries in turn.
    if (!store.Read(key, &read) || !range.Holds(read))
        return false;
    value = read;
    return true;
}

// Like ReadLong, for values whose valid codes need a test of their own. The test sees the full
// long, before a caller narrows it to 32 bits.
bool ReadCode(wxConfigBase& store, const wxString& key, bool (*valid)(long), long& value)
{
    long read = 0;
    if (!store.Read(key, &read) || !valid(read))
        return false;
    value = read;
    return true;
}

bool ReadColour(wxConfigBase& store, const wxString& key, wxColour& colour)
{
    long raw = 0;
    // The entry is first read as a plain number only to check it; raw is then dropped and
    // ReadColourSetting reads the same key for the actual colour. The order matters: a negative
    // number or one above 0xFFFFFF ends the expression before the colour is touched.
    return ReadLong(store, key, Range{0, kMaxColour}, raw) && ReadColourSetting(&store, key, &colour);
}

// The font is taken only when all its entries read; a partial read is dropped.
bool ReadFont(wxConfigBase& store, const wxString& key, wxFont& font)
{
    // The size is checked ahead of the rest, under a key formed from the font's own: "Text.Font"
    // gives "Text.Font.PointSize". Sizes of 0 or 1001 refuse the whole font.
    long points = 0;
    if (!ReadLong(store, key + ".PointSize", Range{1, kMaxFontPoints}, points))
        return false;
    // Works on a copy that starts as the caller's font, so entries read before a failure do not
    // reach the caller.
    wxFont read = font;
    if (!ReadFontSettings(&store, key, &read) || !read.IsOk())
        return false;
    font = read;
    return true;
}

// A line width and style read together, each kept at its start value when
// the stored one is unusable.
void ReadLine(wxConfigBase& store, const wxString& widthKey, const wxString& styleKey, std::int32_t& width,
              std::int32_t& style)
{
    // ReadLineStyleAndWidth checks little more than that the numbers fit 32 bits, so its results
    // go into temporaries first. The two are then judged apart: a stored width of 5000 with a
    // valid pen style leaves the old width and takes the new style.
    std::int32_t newWidth = width, newStyle = style;
    ReadLineStyleAndWidth(&store, widthKey, styleKey, newWidth, newStyle);
    if (kPixels.Holds(newWidth))
        width = newWidth;
    if (IsPenStyle(newStyle))
        style = newStyle;
}

// --- the key table, walked once to save and once to load ---

using ColourGetter = wxColour (Record::*)(int) const;
using IntGetter = std::int32_t (Record::*)(int) const;
using BoolGetter = bool (Record::*)(int) const;
using FontGetter = wxFont (Record::*)(int) const;
using ColourSetter = void (*)(const wxColour&, int);
using IntSetter = void (*)(std::int32_t, int);
using BoolSetter = void (*)(bool, int);
using FontSetter = void (*)(const wxFont&, int);

// Writes each entry as the kind's default record reports it.
class Saver {
public:
    // Saver and Loader offer the same member functions with the same parameters, so that
    // ExchangeKindEntries can run on either. Each ignores what it does not need. Both keep only
    // references, so the store and the record must outlive them, and each object serves a single
    // kind.
    Saver(wxConfigBase& store, const Record& record, int kind) : store_(store), record_(record), kind_(kind) {}

    void Colour(const char* key, ColourGetter get, ColourSetter) { WriteColourSetting(&store_, key, (record_.*get)(kind_)); }
    void Font(const char* key, FontGetter get, FontSetter) { WriteFontSettings(&store_, key, (record_.*get)(kind_)); }
    // The range is not applied when writing: the record's value is stored as it is, and only a
    // later load decides whether it is usable.
    void Int(const char* key, IntGetter get, IntSetter, Range) { store_.Write(key, static_cast<long>((record_.*get)(kind_))); }
    // The null setter and kInt32 only fill the parameters of Int, which ignores both.
    void Code(const char* key, IntGetter get, IntSetter, bool (*)(long)) { Int(key, get, nullptr, kInt32); }
    // wxConfig stores a bool as the number 1 or 0, and that is the form in which Loader::Bool
    // reads it back.
    void Bool(const char* key, BoolGetter get, BoolSetter) { store_.Write(key, (record_.*get)(kind_)); }
    void Line(const char* widthKey, const char* styleKey)
    {
        // Style and width always go out as two entries. The presence of the width entry is what
        // tells ReadLineStyleAndWidth that the style is a plain code and has no width packed into
        // it.
        store_.Write(styleKey, static_cast<long>(record_.GetLineStyle(kind_)));
        store_.Write(widthKey, static_cast<long>(record_.GetLineWidth(kind_)));
    }

private:
    wxConfigBase& store_;
    const Record& record_;
    int kind_;
};

// Passes each present, usable entry to the kind's default setter.
class Loader {
public:
    // The record is read here only for start values, namely the font and the line. Results go
    // through the static default setters, which take the kind as an argument.
    Loader(wxConfigBase& store, const Record& record, int kind) : store_(store), record_(record), kind_(kind) {}

    void Colour(const char* key, ColourGetter, ColourSetter set)
    {
        // When the entry is missing or unusable no setter is called, so the current default stays.
        // Int, Code, Bool and Font follow the same rule.
        wxColour colour;
        if (ReadColour(store_, key, colour))
            set(colour, kind_);
    }
    void Font(const char* key, FontGetter get, FontSetter set)
    {
        // ReadFont needs a font to start from, so it gets the kind's current default.
        wxFont font = (record_.*get)(kind_);
        if (ReadFont(store_, key, font))
            set(font, kind_);
    }
    void Int(const char* key, IntGetter, IntSetter set, Range range)
    {
        long value = 0;
        if (ReadLong(store_, key, range, value))
            set(static_cast<std::int32_t>(value), kind_);
    }
    void Code(const char* key, IntGetter, IntSetter set, bool (*valid)(long))
    {
        long value = 0;
        if (ReadCode(store_, key, valid, value))
            set(static_cast<std::int32_t>(value), kind_);
    }
    void Bool(const char* key, BoolGetter, BoolSetter set)
    {
        // Read as a number so that anything but 0 or 1 can be refused.
        long value = 0;
        if (ReadLong(store_, key, kChoice, value))
            set(value != 0, kind_);
    }
    void Line(const char* widthKey, const char* styleKey)
    {
        // Unlike the other entries, both setters are called in any case. The start values are the
        // current defaults, so an unusable entry just sets the old value again.
        std::int32_t width = record_.GetLineWidth(kind_), style = record_.GetLineStyle(kind_);
        ReadLine(store_, widthKey, styleKey, width, style);
        Record::SetDefaultLineStyle(style, kind_);
        Record::SetDefaultLineWidth(width, kind_);
    }

private:
    wxConfigBase& store_;
    const Record& record_;
    int kind_;
};

// The keys of one kind's group, in their stored order.
template <class Io>
void ExchangeKindEntries(Io& io)
{
    // The one place that ties a key to its property for both directions: a new entry added here is
    // saved and loaded alike. The key strings are what existing settings files are searched for,
    // so a changed key makes the value stored under the old one count as missing. Every kind
    // writes all entries, whatever its property set.
    io.Colour("Fill.Color", &Record::GetFillColour, &Record::SetDefaultFillColour);
    io.Code("Fill.Style", &Record::GetFillStyle, &Record::SetDefaultFillStyle, IsBrushStyle);
    io.Colour("Line.Color", &Record::GetLineColour, &Record::SetDefaultLineColour);
    // Width and style go through one call because the meaning of the style entry depends on
    // whether the width entry exists.
    io.Line("Line.Size", "Line.Style");
    // The key and the property are named differently: the arrow placement is stored under
    // "Arrowhead.Size". Match entries by the accessors in the row, not by the key.
    io.Int("Arrowhead.Size", &Record::GetArrowPlacement, &Record::SetDefaultArrowPlacement, kSmallCode);
    io.Int("Arrowhead.Style", &Record::GetArrowheadStyle, &Record::SetDefaultArrowheadStyle, kSmallCode);
    io.Bool("Arrowhead.Visible", &Record::GetShowArrowheads, &Record::SetDefaultShowArrowheads);
    io.Colour("Point.Color", &Record::GetPointColour, &Record::SetDefaultPointColour);
    io.Int("Point.Size", &Record::GetPointSize, &Record::SetDefaultPointSize, kPixels);
    io.Colour("Text.Color", &Record::GetTextColour, &Record::SetDefaultTextColour);
    io.Font("Text.Font", &Record::GetTextFont, &Record::SetDefaultTextFont);
    io.Bool("Visible", &Record::GetVisible, &Record::SetDefaultVisible);
    io.Int("Subdivisions", &Record::GetAxisSubdivisions, &Record::SetDefaultAxisSubdivisions, kSubdivisions);
    io.Int("Angle.Mode", &Record::GetAngleMode, &Record::SetDefaultAngleMode, kChoice);
    io.Int("LineEquation.Style", &Record::GetLineEquationStyle, &Record::SetDefaultLineEquationStyle, kChoice);
    io.Bool("Pinned", &Record::GetPinned, &Record::SetDefaultPinned);
    io.Int("IntVarComplexity", &Record::GetIvComplexity, &Record::SetDefaultIvComplexity, kComplexity);
    io.Int("PrecisionType", &Record::GetPrecisionType, &Record::SetDefaultPrecisionType, kChoice);
    io.Int("DecimalDigits", &Record::GetDecimalDigits, &Record::SetDefaultDecimalDigits, kDecimalDigits);
    io.Int("AngleDegrees", &Record::GetAngleDegrees, &Record::SetDefaultAngleDegrees, kAngleDegrees);
    io.Int("Transparency", &Record::GetTransparency, &Record::SetDefaultTransparency, kPercent);
    io.Bool("HideDuringDrag", &Record::GetHideDuringDrag, &Record::SetDefaultHideDuringDrag);
    io.Bool("SmartBoardMode", &Record::GetSmartboard, &Record::SetDefaultSmartboard);
    io.Int("TicCount", &Record::GetTicCount, &Record::SetDefaultTicCount, kSmallCode);
    io.Bool("HideSymbol", &Record::GetHideSymbol, &Record::SetDefaultHideSymbol);
    io.Int("AngleCongruenceStyle", &Record::GetAngleCongruenceStyle, &Record::SetDefaultAngleCongruenceStyle,
           kSmallCode);
    io.Bool("AxisLabels", &Record::GetAxisLabels, &Record::SetDefaultAxisLabels);
}

// The store and the kind's record, with the store's path set to the kind's
// group; null store when there is nothing to read or write.
struct KindGroup {
    // Either both pointers are set or both are null, so callers test only the store. Neither is
    // owned, and no caller here deletes them.
    wxConfigBase* store = nullptr;
    const Record* record = nullptr;
};

// Has to come before any reading or writing of a kind, since the keys used afterwards are relative
// to the path it sets.
KindGroup OpenKindGroup(int kind)
{
    const Record* record = Record::KindDefault(kind);
    wxConfigBase* store = GetSettingsStore(true);
    if (record == nullptr || store == nullptr)
        return {};
    // Kind 7 gives "/DP_07". Sixteen characters hold even the longest int: four for the prefix,
    // eleven for the sign and digits, and one for the terminator.
    char path[16];
    std::snprintf(path, sizeof path, "/DP_%02d", kind);
    // The leading slash makes the path absolute, so opening one kind after another does not nest
    // the groups. The path stays set on return, and opening the same kind twice leads to the same
    // group.
    store->SetPath(path);
    return {store, record};
}

const char kPlotKey[] = "PlotDisplayProperties";
const char kTableKey[] = "TableDisplayProperties";

// The suffix brings its own dot: layer 3 with ".Size" gives "PlotDisplayProperties.03.Size".
wxString PlotLayerKey(int layer, const char* suffix) { return wxString::Format("%s.%02d%s", kPlotKey, layer, suffix); }
// Joins without a dot: "Text.Color" gives "PlotDisplayPropertiesText.Color". Adding a separator
// here would miss the entries already stored.
wxString PlotKey(const char* suffix) { return wxString(kPlotKey) + suffix; }
wxString TableKey(const char* suffix) { return wxString(kTableKey) + suffix; }
// Unlike TableKey this does put a dot in between: "Horz" gives "TableDisplayProperties.Horz".
wxString TableSubKey(const char* name) { return wxString::Format("%s.%s", kTableKey, name); }

}  // namespace

vxPropertySet PropertiesOfKind(int kind)
{
    // A kind outside the table, negative ones included, has the empty set, so callers may pass any
    // number.
    return kind >= 0 && kind < kDisplayKindCount ? kKindSets[kind] : 0;
}

ScreenDepthQuery SetScreenDepthQuery(ScreenDepthQuery query)
{
    // The former query is handed back so that a caller can put it in place again afterwards.
    // Passing null returns to the depth of the display.
    const ScreenDepthQuery previous = g_depthQuery;
    g_depthQuery = query;
    return previous;
}

int ScreenColourDepth() { return g_depthQuery != nullptr ? g_depthQuery() : DefaultScreenDepth(); }

void ResetKindDefaults()
{
    // The records must exist before they are filled. If there are still none after this call, the
    // function leaves without doing anything.
    CreateKindDefaults();
    Record* records = Record::s_kindDefaults.get();
    if (records == nullptr)
        return;
    // The common values go to all kinds before the specific ones; the other way round they would
    // overwrite them. The settings store is not touched, so stored choices stay until the next
    // save.
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        SetCommonDefaults(records[kind]);
    SetKindSpecificDefaults(records);
}

void SaveKindDefaults()
{
    for (int kind = 0; kind < kDisplayKindCount; ++kind) {
        const KindGroup group = OpenKindGroup(kind);
        // Leaves the whole loop, not just this kind, so the kinds after it are not written either.
        if (group.store == nullptr)
            return;
        Saver saver(*group.store, *group.record, kind);
        ExchangeKindEntries(saver);
        // Opens the kind's group once more by itself, because it can also be called alone. The
        // path ends up the same, so the order of these calls does not matter to the keys.
        SavePlotDefaults(kind);
        SaveTableDefaults(kind);
    }
}

void LoadKindDefaults()
{
    // Creates the records but does not call ResetKindDefaults. For the entries in
    // ExchangeKindEntries, a key missing from the store therefore leaves whatever the record holds
    // at this point.
    CreateKindDefaults();
    for (int kind = 0; kind < kDisplayKindCount; ++kind) {
        const KindGroup group = OpenKindGroup(kind);
        if (group.store == nullptr)
            return;
        Loader loader(*group.store, *group.record, kind);
        ExchangeKindEntries(loader);
        LoadPlotDefaults(kind);
        LoadTableDefaults(kind);
    }
}

void SavePlotDefaults(int kind)
{
    const KindGroup group = OpenKindGroup(kind);
    if (group.store == nullptr)
        return;
    wxConfigBase& store = *group.store;
    const vxPlotProperties plot = group.record->GetPlotProperties(kind);
    WriteColourSetting(&store, PlotKey("Text.Color"), plot.axesFontColour);
    WriteFontSettings(&store, PlotKey("Text.Font"), plot.axesFont);
    WriteColourSetting(&store, PlotKey("Line.Color"), plot.axesColour);
    store.Write(PlotKey("Line.Style"), static_cast<long>(plot.axesStyle));
    store.Write(PlotKey("Line.Size"), static_cast<long>(plot.axesWidth));
    for (int layer = 0; layer < vxPlotProperties::PlotLayerCount; ++layer) {
        store.Write(PlotLayerKey(layer, ".Style"), static_cast<long>(plot.GetLayerStyle(layer)));
        store.Write(PlotLayerKey(layer, ".Size"), static_cast<long>(plot.GetLayerWidth(layer)));
        WriteColourSetting(&store, PlotLayerKey(layer, ".Color"), plot.GetLayerColour(layer));
    }
}

void LoadPlotDefaults(int kind)
{
    const KindGroup group = OpenKindGroup(kind);
    if (group.store == nullptr)
        return;
    wxConfigBase& store = *group.store;
    // Starts from freshly constructed properties and not from the kind's current ones, so a
    // missing plot entry ends up at the constructor's value. LoadTableDefaults differs in this.
    vxPlotProperties plot;
    // The result can be ignored, here and for the other colours and fonts: on failure the field
    // keeps its start value.
    ReadColour(store, PlotKey("Line.Color"), plot.axesColour);
    long value = 0;
    if (ReadCode(store, PlotKey("Line.Style"), IsPenStyle, value))
        plot.axesStyle = static_cast<std::int32_t>(value);
    if (ReadLong(store, PlotKey("Line.Size"), kPixels, value))
        plot.axesWidth = static_cast<std::int32_t>(value);
    ReadColour(store, PlotKey("Text.Color"), plot.axesFontColour);
    ReadFont(store, PlotKey("Text.Font"), plot.axesFont);
    for (int layer = 0; layer < vxPlotProperties::PlotLayerCount; ++layer) {
        // The layer's own width and style are the start values, so each survives if its stored
        // counterpart is unusable.
        std::int32_t width = plot.GetLayerWidth(layer), style = plot.GetLayerStyle(layer);
        ReadLine(store, PlotLayerKey(layer, ".Size"), PlotLayerKey(layer, ".Style"), width, style);
        wxColour colour;
        // A layer is replaced as a whole and only when its colour can be read. Without a usable
        // colour, the width and style just read are dropped as well.
        if (ReadColour(store, PlotLayerKey(layer, ".Color"), colour))
            plot.SetLayer(layer, colour, width, style);
    }
    // The properties are handed over in one piece once all entries have been tried.
    Record::SetDefaultPlotProperties(plot, kind);
}

void SaveTableDefaults(int kind)
{
    const KindGroup group = OpenKindGroup(kind);
    if (group.store == nullptr)
        return;
    wxConfigBase& store = *group.store;
    const vxTableProperties table = group.record->GetTableProperties(kind);
    WriteColourSetting(&store, TableKey("Text.Color"), table.fontColour);
    WriteFontSettings(&store, TableKey("Text.Font"), table.font);
    store.Write(TableSubKey("Horz"), static_cast<long>(table.horizontalAlignment));
    store.Write(TableSubKey("Vert"), static_cast<long>(table.verticalAlignment));
    // Written as a number to match LoadTableDefaults, which takes only 1 as true.
    store.Write(TableSubKey("ShowLabel"), table.showLabels ? 1L : 0L);
}

void LoadTableDefaults(int kind)
{
    const KindGroup group = OpenKindGroup(kind);
    if (group.store == nullptr)
        return;
    wxConfigBase& store = *group.store;
    // Starts from the kind's current table properties, so a missing entry leaves the present
    // default in place.
    vxTableProperties table = group.record->GetTableProperties(kind);
    ReadColour(store, TableKey("Text.Color"), table.fontColour);
    ReadFont(store, TableKey("Text.Font"), table.font);
    long value = 0;
    if (ReadCode(store, TableSubKey("Horz"), IsHorizontalAlignment, value))
        table.horizontalAlignment = static_cast<std::int32_t>(value);
    if (ReadCode(store, TableSubKey("Vert"), IsVerticalAlignment, value))
        table.verticalAlignment = static_cast<std::int32_t>(value);
    // Any 32-bit number counts as present here, and only 1 shows the labels: a stored 2 turns them
    // off, whereas an entry read with kChoice would ignore it.
    if (ReadLong(store, TableSubKey("ShowLabel"), kInt32, value))
        table.showLabels = value == 1;
    Record::SetDefaultTableProperties(table, kind);
}

void ReadLineStyleAndWidth(wxConfigBase* store, const wxString& widthKey, const wxString& styleKey,
                           std::int32_t& width, std::int32_t& style)
{
    // Width and style keep the caller's values, which therefore must be set before the call.
    if (store == nullptr)
        return;
    long value = 0;
    // The width is read before the style because its presence decides how the style is to be
    // understood. It is passed on even if no style follows.
    const bool hasWidth = ReadLong(*store, widthKey, kInt32, value);
    if (hasWidth)
        width = static_cast<std::int32_t>(value);
    if (!ReadLong(*store, styleKey, kInt32, value))
        return;
    // HasEntry covers a width entry that exists but could not be read as a number. That is still
    // the form with two entries, so the style must not be unpacked; the width keeps its start
    // value.
    if (hasWidth || store->HasEntry(widthKey)) {
        style = static_cast<std::int32_t>(value);
        return;
    }
    // The older form kept the width above the low 12 bits of the style.
    constexpr int kStyleBits = 12;
    // Twelve one bits, 4095, which is the largest style the packed form can carry.
    constexpr long kStyleMask = (1L << kStyleBits) - 1;
    // A negative number cannot be a packed pair, so both values stay as they were.
    if (value < 0)
        return;
    // A lone style entry of 8292 is 2 * 4096 + 100 and gives width 2 and style 100. The width can
    // reach 524287 here; ReadLine applies the pixel limit.
    width = static_cast<std::int32_t>(value >> kStyleBits);
    style = static_cast<std::int32_t>(value & kStyleMask);
}

std::u16string FormatKindNumber(int kind)
{
    // Two digits are the minimum, not the maximum: 7 gives "07" and 100 gives "100".
    char text[16];
    std::snprintf(text, sizeof text, "%02d", kind);
    // Widens character by character, which is enough because the text holds only ASCII digits and
    // possibly a minus sign.
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

std::u16string MaskToHexString(vxPropertySet set)
{
    // Rounds up, so a last group of fewer than four bits still gets a digit: 33 bits would give
    // (33 + 3) / 4 = 9 digits.
    constexpr int kDigits = (Record::kPropertyBitCount + 3) / 4;
    constexpr char16_t kHex[] = u"0123456789abcdef";
    // Drops bits beyond the known properties, so two sets that differ only there give the same
    // text. This needs vxPropertySet to have room for one bit more than the count.
    set &= Record::Bit(Record::kPropertyBitCount) - 1;
    std::u16string text;
    // Takes the lowest four bits first and puts each digit in front, so the highest digit ends up
    // first. Leading zeros stay, which gives all masks the same length: a set of 0x2a ends in
    // "02a" after further zeros.
    for (int digit = 0; digit < kDigits; ++digit)
        text.insert(text.begin(), kHex[(set >> (4 * digit)) & 0xF]);
    return text;
}

std::u16string MakeDisplayPropertyKey(int kind, vxPropertySet set)
{
    // For kind 7 the key is "07." followed by the mask digits. The text depends only on the kind
    // and the known bits, so equal requests give equal keys.
    return FormatKindNumber(kind) + u"." + MaskToHexString(set);
}

std::u16string MakeDisplayPropertySubKey(int kind, vxPropertySet set, const std::u16string& name)
{
    // The name is appended as it is, after a second dot. A dot inside it is not escaped.
    return MakeDisplayPropertyKey(kind, set) + u"." + name;
}
