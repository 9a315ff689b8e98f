#pragma once

// The display style of an item: colours, pen, brush, font, flags and numeric
// output settings. A record holds only the properties set on it, each marked
// in a 41-bit override set; every other property is answered, per display
// kind (0 to 35), by the kind's default record (vxDisplayDefaults.h) and,
// when that lacks it too, by a built-in value. A kind outside 0 to 35 answers
// the built-in value.
//
// Plain value type: copies share the toolkit's reference-counted pen, brush,
// colour and font data and unshare them on the first change. Getters never
// change a record and never allocate. GUI thread only: the getters read the
// process-wide default records without a lock.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/pen.h>

// A set of display properties: bit i stands for property i (the bit
// constants of vxDisplayProperties).
using vxPropertySet = std::uint64_t;

constexpr vxPropertySet vxPropertyBit(int bit) { return vxPropertySet{1} << bit; }

// Display kinds are 0 to 35.
inline constexpr int kDisplayKindCount = 36;

// The font of the built-in styles at a point size: Swiss family, normal
// style and weight, not underlined, empty face name.
wxFont StandardFont(int pointSize);

// The plot part of a display style: axes and the ten graph-line layers.
class vxPlotProperties {
public:
    static constexpr int PlotLayerCount = 10;

    vxPlotProperties();
    static vxPlotProperties ConstructDefault() { return vxPlotProperties(); }
    void Assign(const vxPlotProperties& other) { *this = other; }

    // Layer index's style, width and colour; 100, 2 and an unset colour for an
    // index outside 0 to 9.
    int GetLayerStyle(int index) const;
    int GetLayerWidth(int index) const;
    wxColour GetLayerColour(int index) const;
    // Replaces layer index (note: width before style); other indices change nothing.
    void SetLayer(int index, const wxColour& colour, int width, int style);

    // Copies of the members below.
    wxColour GetAxesColour() const { return axesColour; }
    wxFont GetAxesFont() const { return axesFont; }
    wxColour GetAxesFontColour() const { return axesFontColour; }
    wxFont GetTitleFont() const { return titleFont; }
    wxColour GetTitleColour() const { return titleColour; }
    std::u16string GetTitle() const { return title; }

    wxColour axesColour;
    wxColour axesFontColour;
    wxFont axesFont;
    // The title drawn above the plot; its colour starts unset (drawn and
    // saved as black).
    std::u16string title;
    wxColour titleColour;
    wxFont titleFont;
    std::int32_t axesStyle = 100;
    std::int32_t axesWidth = 1;

    bool operator==(const vxPlotProperties&) const = default;

private:
    struct Layer {
        wxColour colour;
        std::int32_t style;
        std::int32_t width;
        bool operator==(const Layer&) const = default;
    };
    std::array<Layer, PlotLayerCount> layers_;
};

// The table part of a display style.
class vxTableProperties {
public:
    vxTableProperties();
    static vxTableProperties ConstructDefault() { return vxTableProperties(); }
    void Assign(const vxTableProperties& other) { *this = other; }

    // Alignments as the toolkit's flags: left/top 0, centred 0x900, right 0x200, bottom 0x400.
    static constexpr std::int32_t kAlignStart = 0;
    static constexpr std::int32_t kAlignCentre = 0x900;
    static constexpr std::int32_t kAlignRight = 0x200;
    static constexpr std::int32_t kAlignBottom = 0x400;

    bool showLabels = true;
    std::int32_t verticalAlignment = kAlignCentre;
    std::int32_t horizontalAlignment = kAlignRight;
    wxColour fontColour;
    wxFont font;
    // Drawn above the table only when not empty.
    std::u16string title;
    wxColour titleColour;
    wxFont titleFont;

    bool operator==(const vxTableProperties&) const = default;
};

class vxDisplayProperties;
// The program's default angle mode (that of the math settings, display
// kind 16): 1 degrees, 0 radians (also before the defaults are made).
int GetDefaultAngleMode();
// Stores the mode as the angle mode of the math settings' default record;
// nothing before the defaults are made.
void SetDefaultAngleMode(int mode);
// The translated name of an angle mode: "Radians" (0), "Degrees" (1),
// "Unknown Angle Mode" otherwise.
wxString AngleModeName(int mode);
// Creates the 36 default records (empty override sets) unless they exist.
void CreateKindDefaults();
// Destroys them if they exist; getters then answer built-in values.
void FreeKindDefaults();

class vxDisplayProperties {
public:
    // Override bits.
    static constexpr int kFillColourBit = 0;
    static constexpr int kFillStyleBit = 1;
    static constexpr int kLineColourBit = 2;
    static constexpr int kLineStyleBit = 3;
    static constexpr int kLineWidthBit = 4;
    static constexpr int kArrowPlacementBit = 5;
    static constexpr int kArrowheadStyleBit = 6;
    static constexpr int kPointColourBit = 7;
    static constexpr int kPointSizeBit = 8;
    static constexpr int kTextColourBit = 9;
    static constexpr int kTextFontBit = 10;
    static constexpr int kVisibleBit = 11;
    static constexpr int kAxisSubdivisionsBit = 12;
    static constexpr int kAngleModeBit = 13;
    static constexpr int kLineEquationStyleBit = 14;
    static constexpr int kPinnedBit = 15;
    static constexpr int kIvComplexityBit = 16;
    static constexpr int kDecimalDigitsBit = 17;
    static constexpr int kAngleDegreesBit = 18;
    static constexpr int kTransparencyBit = 19;
    static constexpr int kHideDuringDragBit = 20;
    static constexpr int kPermanentBit = 21;
    static constexpr int kPlotPropertiesBit = 22;
    static constexpr int kTablePropertiesBit = 23;
    static constexpr int kSmartboardBit = 24;
    static constexpr int kTicCountBit = 25;
    static constexpr int kHideSymbolBit = 26;
    static constexpr int kShowArrowheadsBit = 27;
    static constexpr int kAngleCongruenceStyleBit = 28;
    static constexpr int kAxisUnitsBit = 29;
    static constexpr int kAxisLabelsBit = 30;
    static constexpr int kPrecisionTypeBit = 31;
    // Bits 32 to 40 belong to the display-properties editor; no setter here sets them.
    static constexpr int kPropertyBitCount = 41;

    static constexpr vxPropertySet Bit(int bit) { return vxPropertyBit(bit); }

    // Named groups of bits.
    static constexpr vxPropertySet kFillGroup = vxPropertyBit(0) | vxPropertyBit(1) | vxPropertyBit(19);
    static constexpr vxPropertySet kLineGroup = vxPropertyBit(2) | vxPropertyBit(3) | vxPropertyBit(4);
    static constexpr vxPropertySet kArrowsGroup = vxPropertyBit(5) | vxPropertyBit(6) | vxPropertyBit(27);
    static constexpr vxPropertySet kArrowPlacementGroup = vxPropertyBit(5) | vxPropertyBit(6);
    static constexpr vxPropertySet kPointGroup = vxPropertyBit(7) | vxPropertyBit(8);
    static constexpr vxPropertySet kTextGroup = vxPropertyBit(9) | vxPropertyBit(10);
    static constexpr vxPropertySet kMiscGroup =
        vxPropertyBit(14) | vxPropertyBit(15) | vxPropertyBit(18) | vxPropertyBit(19) | vxPropertyBit(21) | vxPropertyBit(24) | vxPropertyBit(25) | vxPropertyBit(26) | vxPropertyBit(28);
    static constexpr vxPropertySet kMathGroup = vxPropertyBit(13) | vxPropertyBit(16) | vxPropertyBit(17) | vxPropertyBit(31);
    static constexpr vxPropertySet kTraceGroup = vxPropertyBit(19) | vxPropertyBit(20);
    static constexpr vxPropertySet kAxisGroup = vxPropertyBit(12) | vxPropertyBit(29) | vxPropertyBit(30);

    // Toolkit pen and brush style numbers the record uses.
    static constexpr int kStyleSolid = 100;
    static constexpr int kStyleDot = 101;
    static constexpr int kStyleLongDash = 102;
    static constexpr int kStyleShortDash = 103;
    static constexpr int kStyleDotDash = 104;
    static constexpr int kStyleUserDash = 105;
    static constexpr int kStyleTransparent = 106;

    vxDisplayProperties() = default;

    // Getters: the effective value for kind.
    wxColour GetFillColour(int kind) const;
    wxColour GetLineColour(int kind) const;
    wxColour GetPointColour(int kind) const;
    wxColour GetTextColour(int kind) const;
    wxFont GetTextFont(int kind) const;
    vxPlotProperties GetPlotProperties(int kind) const;
    vxTableProperties GetTableProperties(int kind) const;
    std::int32_t GetFillStyle(int kind) const;
    std::int32_t GetLineStyle(int kind) const;
    std::int32_t GetLineWidth(int kind) const;
    std::int32_t GetArrowPlacement(int kind) const;
    std::int32_t GetArrowheadStyle(int kind) const;
    std::int32_t GetPointSize(int kind) const;
    std::int32_t GetAxisSubdivisions(int kind) const;
    std::int32_t GetAngleMode(int kind) const;
    std::int32_t GetPrecisionType(int kind) const;
    std::int32_t GetLineEquationStyle(int kind) const;
    std::int32_t GetIvComplexity(int kind) const;
    std::int32_t GetDecimalDigits(int kind) const;
    std::int32_t GetAngleDegrees(int kind) const;
    std::int32_t GetTransparency(int kind) const;
    std::int32_t GetTicCount(int kind) const;
    std::int32_t GetAngleCongruenceStyle(int kind) const;
    std::int32_t GetAxisUnits(int kind) const;
    bool GetVisible(int kind) const;
    bool GetPinned(int kind) const;
    bool GetPermanent(int kind) const;
    bool GetHideDuringDrag(int kind) const;
    bool GetSmartboard(int kind) const;
    bool GetHideSymbol(int kind) const;
    bool GetShowArrowheads(int kind) const;
    bool GetAxisLabels(int kind) const;

    // Setters: store the value and set the property's bit. The three with a
    // range (complexity 2..100, angle -359..359, transparency 0..100) ignore
    // a value outside it entirely.
    void SetFillColour(const wxColour& colour);
    void SetFillStyle(std::int32_t style);
    void SetLineColour(const wxColour& colour);
    // 102 gives the record's own pen the user dashes 18, 7; other codes become its style.
    void SetLineStyle(std::int32_t code);
    void SetLineWidth(std::int32_t width);
    void SetArrowPlacement(std::int32_t placement);
    void SetArrowheadStyle(std::int32_t style);
    void SetPointColour(const wxColour& colour);
    void SetPointSize(std::int32_t size);
    void SetTextColour(const wxColour& colour);
    void SetTextFont(const wxFont& font);
    void SetVisible(bool visible);
    void SetAxisSubdivisions(std::int32_t count);
    void SetAngleMode(std::int32_t mode);
    void SetLineEquationStyle(std::int32_t style);
    void SetPinned(bool pinned);
    void SetIvComplexity(std::int32_t complexity);
    void SetDecimalDigits(std::int32_t digits);
    void SetAngleDegrees(std::int32_t degrees);
    void SetTransparency(std::int32_t percent);
    void SetHideDuringDrag(bool hide);
    void SetPermanent(bool permanent);
    void SetPlotProperties(const vxPlotProperties& plot);
    void SetTableProperties(const vxTableProperties& table);
    void SetSmartboard(bool smartboard);
    void SetTicCount(std::int32_t count);
    void SetHideSymbol(bool hide);
    void SetShowArrowheads(bool show);
    void SetAngleCongruenceStyle(std::int32_t style);
    void SetAxisUnits(std::int32_t units);
    void SetAxisLabels(bool labels);
    void SetPrecisionType(std::int32_t type);

    // Class-level default setters: the member setter applied to the default
    // record of kind; nothing while the default records are absent or kind
    // is outside 0 to 35.
    static void SetDefaultFillColour(const wxColour& colour, int kind);
    static void SetDefaultFillStyle(std::int32_t style, int kind);
    static void SetDefaultLineColour(const wxColour& colour, int kind);
    static void SetDefaultLineStyle(std::int32_t code, int kind);
    static void SetDefaultLineWidth(std::int32_t width, int kind);
    static void SetDefaultArrowPlacement(std::int32_t placement, int kind);
    static void SetDefaultArrowheadStyle(std::int32_t style, int kind);
    static void SetDefaultPointColour(const wxColour& colour, int kind);
    static void SetDefaultPointSize(std::int32_t size, int kind);
    static void SetDefaultTextColour(const wxColour& colour, int kind);
    static void SetDefaultTextFont(const wxFont& font, int kind);
    static void SetDefaultVisible(bool visible, int kind);
    static void SetDefaultAxisSubdivisions(std::int32_t count, int kind);
    static void SetDefaultAngleMode(std::int32_t mode, int kind);
    static void SetDefaultLineEquationStyle(std::int32_t style, int kind);
    static void SetDefaultPinned(bool pinned, int kind);
    static void SetDefaultIvComplexity(std::int32_t complexity, int kind);
    static void SetDefaultDecimalDigits(std::int32_t digits, int kind);
    static void SetDefaultAngleDegrees(std::int32_t degrees, int kind);
    static void SetDefaultTransparency(std::int32_t percent, int kind);
    static void SetDefaultHideDuringDrag(bool hide, int kind);
    static void SetDefaultPlotProperties(const vxPlotProperties& plot, int kind);
    static void SetDefaultTableProperties(const vxTableProperties& table, int kind);
    static void SetDefaultSmartboard(bool smartboard, int kind);
    static void SetDefaultTicCount(std::int32_t count, int kind);
    static void SetDefaultHideSymbol(bool hide, int kind);
    static void SetDefaultShowArrowheads(bool show, int kind);
    static void SetDefaultAngleCongruenceStyle(std::int32_t style, int kind);
    static void SetDefaultAxisUnits(std::int32_t units, int kind);
    static void SetDefaultAxisLabels(bool labels, int kind);
    static void SetDefaultPrecisionType(std::int32_t type, int kind);

    // The default record of kind; null while the table is absent or for a
    // kind outside 0 to 35.
    static const vxDisplayProperties* KindDefault(int kind)
    {
        return s_kindDefaults && kind >= 0 && kind < kDisplayKindCount ? &s_kindDefaults[kind] : nullptr;
    }

    // The record's own pen: the line colour, width and style set on it.
    const wxPen& GetOwnPen() const { return pen_; }

    bool HasAnyOf(vxPropertySet set) const { return (overrides_ & set) != 0; }
    void ClearOverrides() { overrides_ = 0; }
    // Those properties fall back to the kind defaults.
    void ClearOverrides(vxPropertySet set) { overrides_ &= ~set; }
    void Assign(const vxDisplayProperties& other) { *this = other; }

    // A new pen with the effective line colour, width and style code, dashed
    // by ApplyPenStyle.
    wxPen MakePen(int kind) const;
    // A new brush: effective fill colour with the alpha of the effective
    // transparency, and the effective fill style.
    wxBrush MakeBrush(int kind) const;
    // Effective decimal digits, plus 32 when the precision type is 1 (decimal places).
    std::int32_t GetNumberFormat(int kind) const;

    // Makes this record the kind's default style: overrides emptied, each
    // property set to its effective value for kind, then the override set
    // becomes the kind's applicable set. Precision type and the plot and
    // table parts are not copied: they take their constructed values.
    void ResolveForKind(int kind);
    // A fresh record holding source's effective values for kind, overriding
    // exactly the kind's applicable set.
    static vxDisplayProperties ConstructResolved(const vxDisplayProperties& source, int kind);
    // Makes this record's effective values for kind the defaults of kind.
    void StoreAsKindDefault(int kind) const;

    // Whether the two records give different line equation styles for
    // measures (kind 4), or different trace transparencies (kind 21).
    bool LineEquationStyleDiffers(const vxDisplayProperties& other) const;
    bool TraceTransparencyDiffers(const vxDisplayProperties& other) const;

private:
    friend void CreateKindDefaults();
    friend void FreeKindDefaults();
    friend void ResetKindDefaults();

    // The record that answers `bit` for kind: this one, the kind's default, or null (built-in).
    const vxDisplayProperties* Source(int bit, int kind) const
    {
        if (overrides_ & Bit(bit))
            return this;
        const vxDisplayProperties* fallback = KindDefault(kind);
        return fallback != nullptr && (fallback->overrides_ & Bit(bit)) ? fallback : nullptr;
    }
    // The member of the record that answers `bit` for kind, or the built-in value.
    template <class T>
    T Effective(int bit, int kind, T vxDisplayProperties::*member, const T& builtIn) const
    {
        const vxDisplayProperties* s = Source(bit, kind);
        return s ? s->*member : builtIn;
    }
    template <class T>
    void Put(int bit, T vxDisplayProperties::*member, const T& value)
    {
        this->*member = value;
        Mark(bit);
    }
    void Mark(int bit) { overrides_ |= Bit(bit); }
    template <class Apply>
    static void WithKindDefault(int kind, Apply apply);

    wxPen pen_;
    std::int32_t lineStyle_ = 0;
    wxBrush brush_;
    wxColour pointColour_;
    std::int32_t pointSize_ = 0;
    std::int32_t axisSubdivisions_ = 0;
    wxFont textFont_;
    wxColour textColour_;
    bool visible_ = false;
    std::int32_t angleMode_ = 0;
    std::int32_t precisionType_ = 0;
    std::int32_t lineEquationStyle_ = 0;
    bool pinned_ = false;
    bool permanent_ = false;
    std::int32_t ivComplexity_ = 0;
    std::int32_t decimalDigits_ = 0;
    std::int32_t angleDegrees_ = 0;
    std::int32_t transparency_ = 0;
    bool hideDuringDrag_ = false;
    bool smartboard_ = false;
    std::int32_t arrowPlacement_ = 0;
    std::int32_t arrowheadStyle_ = 0;
    std::int32_t ticCount_ = 0;
    bool hideSymbol_ = false;
    bool showArrowheads_ = false;
    std::int32_t angleCongruenceStyle_ = 0;
    std::int32_t axisUnits_ = 0;
    bool axisLabels_ = false;
    vxPlotProperties plot_;
    vxTableProperties table_;
    // Copied with the record; read by nothing here.
    std::array<double, 4> reals_{};
    vxPropertySet overrides_ = 0;

    // The 36 default records, index = kind; null while absent.
    static std::unique_ptr<vxDisplayProperties[]> s_kindDefaults;
};

// Alpha of a transparency percent: (100 - t) * 255 / 100, truncating.
int TransparencyToAlpha(int transparency);
// Transparency percent of an alpha: 100 - a / 255 * 100 in floating point, truncated.
int AlphaToTransparency(int alpha);
// Codes 101 to 104 become the user-dash style with their dash lengths; any
// other code becomes the pen's style unchanged.
void ApplyPenStyle(wxPen& pen, int code);
