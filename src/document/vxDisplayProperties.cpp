// The item display style record: getters resolved through the override set,
// the kind's default record and the built-in values; pens, brushes and the
// copies of effective values.
#include "document/vxDisplayProperties.h"

#include "document/vxDisplayDefaults.h"

#include <map>

#include <wx/intl.h>
#include <wx/thread.h>

// Holds the per-kind default records that the getters, default setters and copying functions below
// share. A getter asks Source for the record that answers a property: this record if its bit is
// set, else the kind's entry here, else null for the built-in value. Setters store first and mark
// the bit afterwards, so a marked bit stands for a stored value. The table stays null until
// CreateKindDefaults runs and is null again after FreeKindDefaults; in both states getters still
// work and default setters do nothing.
std::unique_ptr<vxDisplayProperties[]> vxDisplayProperties::s_kindDefaults;

namespace {

// Dash lengths of the dashed line styles; the toolkit keeps a pointer to them.
const wxDash kDotDashes[] = {3, 3};
// Lengths alternate between drawn and empty: 18 on, then 7 off. Both SetLineStyle and
// ApplyPenStyle hand this array to a pen, which stores the pointer and not the numbers, so it must
// outlive every pen.
const wxDash kLongDashes[] = {18, 7};
const wxDash kShortDashes[] = {10, 3};
// Two dash and gap pairs: 10 on, 7 off, 3 on, 7 off. The count passed with this array in
// ApplyPenStyle must stay 4 if the pattern is edited, because the pen cannot find the length
// itself.
const wxDash kDotDashDashes[] = {10, 7, 3, 7};

// Built-in values that are toolkit objects, made once so that getters answer
// them by sharing, without allocating. Never freed: the toolkit may already
// be shut down when static objects are destroyed.
struct BuiltIns {
    wxColour white{255, 255, 255};
    wxColour black{0, 0, 0};
    wxFont font = StandardFont(10);
    vxPlotProperties plot;
    vxTableProperties table;
};

// Gives access to the single shared set, built on the first call and not at program load, since
// fonts and colours need a running toolkit. Getters that pass a member of it to Effective evaluate
// this call even when the record has its own value, so it must stay cheap.
const BuiltIns& BuiltIn()
{
    static const BuiltIns* values = new BuiltIns();
    return *values;
}

}  // namespace

wxFont StandardFont(int pointSize)
{
    // Every item's properties hold four of these: built once per size and
    // shared, as a font copies its data before it changes. A worker builds
    // its own, since a font's count of users is not guarded. Never freed,
    // as the built-in values above.
    if (!wxThread::IsMain())
        return wxFont(wxFontInfo(pointSize).Family(wxFONTFAMILY_SWISS));
    static auto* built = new std::map<int, wxFont>();
    // Looks the size up before building, because emplace would need a finished font as its
    // argument even when the size is already present. A hit therefore costs one map search and a
    // shared copy.
    auto it = built->find(pointSize);
    if (it == built->end())
        it = built->emplace(pointSize, wxFont(wxFontInfo(pointSize).Family(wxFONTFAMILY_SWISS))).first;
    return it->second;
}

// --- plot and table parts ---

vxPlotProperties::vxPlotProperties()
    : axesColour(0, 0, 0), axesFontColour(0, 0, 0), axesFont(StandardFont(10)), titleFont(StandardFont(14)),
      layers_{{{wxColour(0, 0, 0), 100, 2},
               {wxColour(0, 0, 255), 100, 2},
               {wxColour(0, 255, 0), 100, 2},
               {wxColour(255, 0, 0), 100, 2},
               {wxColour(192, 192, 192), 100, 2},
               {wxColour(0, 255, 255), 100, 2},
               // The colour database's turquoise, lime green, orange and yellow.
               {wxColour(173, 234, 234), 100, 2},
               {wxColour(50, 204, 50), 100, 2},
               {wxColour(204, 50, 50), 100, 2},
               {wxColour(255, 255, 0), 100, 2}}}
{
}

// The answer for an index out of range, 100, equals the style the constructor gives each layer,
// just as GetLayerWidth answers the constructor's 2. Such an index looks like a default layer
// except for its colour.
int vxPlotProperties::GetLayerStyle(int index) const
{
    return index >= 0 && index < PlotLayerCount ? layers_[index].style : 100;
}

int vxPlotProperties::GetLayerWidth(int index) const
{
    return index >= 0 && index < PlotLayerCount ? layers_[index].width : 2;
}

// An index out of range gives a colour for which IsOk is false, so a caller that may pass one has
// to test the result before reading its components.
wxColour vxPlotProperties::GetLayerColour(int index) const
{
    return index >= 0 && index < PlotLayerCount ? layers_[index].colour : wxColour();
}

// The parameters put width before style while Layer declares style before width, so the braces
// below swap the two. Both are 32-bit integers, and a mix-up would compile without a word.
void vxPlotProperties::SetLayer(int index, const wxColour& colour, int width, int style)
{
    if (index >= 0 && index < PlotLayerCount)
        layers_[index] = Layer{colour, style, width};
}

vxTableProperties::vxTableProperties()
    : fontColour(0, 0, 0), font(StandardFont(10)), titleColour(0, 0, 0), titleFont(StandardFont(14))
{
}

// --- getters ---

wxColour vxDisplayProperties::GetFillColour(int kind) const
{
    // The colour lives inside the brush, yet it has a bit separate from the fill style. A record
    // on which only SetFillStyle was called owns a brush, but its colour still comes from the
    // kind's default. A brush never given a value holds no data to read, which is why the bit is
    // tested first.
    const vxDisplayProperties* s = Source(kFillColourBit, kind);
    return s ? s->brush_.GetColour() : BuiltIn().white;
}

wxColour vxDisplayProperties::GetLineColour(int kind) const
{
    const vxDisplayProperties* s = Source(kLineColourBit, kind);
    return s ? s->pen_.GetColour() : BuiltIn().black;
}

wxColour vxDisplayProperties::GetPointColour(int kind) const
{
    return Effective(kPointColourBit, kind, &vxDisplayProperties::pointColour_, BuiltIn().black);
}

wxColour vxDisplayProperties::GetTextColour(int kind) const
{
    return Effective(kTextColourBit, kind, &vxDisplayProperties::textColour_, BuiltIn().black);
}

wxFont vxDisplayProperties::GetTextFont(int kind) const
{
    return Effective(kTextFontBit, kind, &vxDisplayProperties::textFont_, BuiltIn().font);
}

vxPlotProperties vxDisplayProperties::GetPlotProperties(int kind) const
{
    return Effective(kPlotPropertiesBit, kind, &vxDisplayProperties::plot_, BuiltIn().plot);
}

vxTableProperties vxDisplayProperties::GetTableProperties(int kind) const
{
    return Effective(kTablePropertiesBit, kind, &vxDisplayProperties::table_, BuiltIn().table);
}

std::int32_t vxDisplayProperties::GetFillStyle(int kind) const
{
    const vxDisplayProperties* s = Source(kFillStyleBit, kind);
    return s ? static_cast<std::int32_t>(s->brush_.GetStyle()) : kStyleSolid;
}

// Answers the stored code and not the pen's style. After SetLineStyle(102) the pen itself reports
// the user-dash style, 105, so reading it back would lose which dash pattern was chosen.
std::int32_t vxDisplayProperties::GetLineStyle(int kind) const
{
    return Effective(kLineStyleBit, kind, &vxDisplayProperties::lineStyle_, kStyleSolid);
}

std::int32_t vxDisplayProperties::GetLineWidth(int kind) const
{
    const vxDisplayProperties* s = Source(kLineWidthBit, kind);
    return s ? s->pen_.GetWidth() : 1;
}

std::int32_t vxDisplayProperties::GetArrowPlacement(int kind) const
{
    return Effective(kArrowPlacementBit, kind, &vxDisplayProperties::arrowPlacement_, 0);
}

std::int32_t vxDisplayProperties::GetArrowheadStyle(int kind) const
{
    return Effective(kArrowheadStyleBit, kind, &vxDisplayProperties::arrowheadStyle_, 0);
}

std::int32_t vxDisplayProperties::GetPointSize(int kind) const
{
    return Effective(kPointSizeBit, kind, &vxDisplayProperties::pointSize_, 1);
}

std::int32_t vxDisplayProperties::GetAxisSubdivisions(int kind) const
{
    return Effective(kAxisSubdivisionsBit, kind, &vxDisplayProperties::axisSubdivisions_, 0);
}

std::int32_t vxDisplayProperties::GetAngleMode(int kind) const
{
    return Effective(kAngleModeBit, kind, &vxDisplayProperties::angleMode_, 0);
}

std::int32_t vxDisplayProperties::GetPrecisionType(int kind) const
{
    return Effective(kPrecisionTypeBit, kind, &vxDisplayProperties::precisionType_, 1);
}

std::int32_t vxDisplayProperties::GetLineEquationStyle(int kind) const
{
    return Effective(kLineEquationStyleBit, kind, &vxDisplayProperties::lineEquationStyle_, 1);
}

// The built-in 15 lies inside the range SetIvComplexity accepts, while the member starts at 0,
// outside it. The 0 is not answered as long as the bit is set only along with a stored value.
std::int32_t vxDisplayProperties::GetIvComplexity(int kind) const
{
    return Effective(kIvComplexityBit, kind, &vxDisplayProperties::ivComplexity_, 15);
}

std::int32_t vxDisplayProperties::GetDecimalDigits(int kind) const
{
    return Effective(kDecimalDigitsBit, kind, &vxDisplayProperties::decimalDigits_, 8);
}

std::int32_t vxDisplayProperties::GetAngleDegrees(int kind) const
{
    return Effective(kAngleDegreesBit, kind, &vxDisplayProperties::angleDegrees_, 0);
}

std::int32_t vxDisplayProperties::GetTransparency(int kind) const
{
    return Effective(kTransparencyBit, kind, &vxDisplayProperties::transparency_, 0);
}

std::int32_t vxDisplayProperties::GetTicCount(int kind) const
{
    return Effective(kTicCountBit, kind, &vxDisplayProperties::ticCount_, 1);
}

std::int32_t vxDisplayProperties::GetAngleCongruenceStyle(int kind) const
{
    return Effective(kAngleCongruenceStyleBit, kind, &vxDisplayProperties::angleCongruenceStyle_, 0);
}

std::int32_t vxDisplayProperties::GetAxisUnits(int kind) const
{
    return Effective(kAxisUnitsBit, kind, &vxDisplayProperties::axisUnits_, 0);
}

// The built-in answer is true although the member starts as false. Setting the bit without storing
// a value would therefore hide an item; the same trap exists for the symbol, arrowhead and axis
// label flags.
bool vxDisplayProperties::GetVisible(int kind) const
{
    return Effective(kVisibleBit, kind, &vxDisplayProperties::visible_, true);
}

bool vxDisplayProperties::GetPinned(int kind) const
{
    return Effective(kPinnedBit, kind, &vxDisplayProperties::pinned_, false);
}

// No default setter exists for this flag, so the kind's default record does not supply it: the
// answer is the record's own value or false.
bool vxDisplayProperties::GetPermanent(int kind) const
{
    return Effective(kPermanentBit, kind, &vxDisplayProperties::permanent_, false);
}

bool vxDisplayProperties::GetHideDuringDrag(int kind) const
{
    return Effective(kHideDuringDragBit, kind, &vxDisplayProperties::hideDuringDrag_, false);
}

bool vxDisplayProperties::GetSmartboard(int kind) const
{
    return Effective(kSmartboardBit, kind, &vxDisplayProperties::smartboard_, false);
}

bool vxDisplayProperties::GetHideSymbol(int kind) const
{
    return Effective(kHideSymbolBit, kind, &vxDisplayProperties::hideSymbol_, true);
}

bool vxDisplayProperties::GetShowArrowheads(int kind) const
{
    return Effective(kShowArrowheadsBit, kind, &vxDisplayProperties::showArrowheads_, true);
}

bool vxDisplayProperties::GetAxisLabels(int kind) const
{
    return Effective(kAxisLabelsBit, kind, &vxDisplayProperties::axisLabels_, true);
}

// --- setters ---

void vxDisplayProperties::SetFillColour(const wxColour& colour)
{
    brush_.SetColour(colour);
    Mark(kFillColourBit);
}

void vxDisplayProperties::SetFillStyle(std::int32_t style)
{
    brush_.SetStyle(static_cast<wxBrushStyle>(style));
    Mark(kFillStyleBit);
}

void vxDisplayProperties::SetLineColour(const wxColour& colour)
{
    pen_.SetColour(colour);
    Mark(kLineColourBit);
}

// Keeps the code in lineStyle_ for the getter and separately updates the record's own pen, which
// GetOwnPen exposes. Of the dashed codes, this method gives explicit lengths to 102 alone; MakePen
// goes through ApplyPenStyle, which does so for 101 to 104, so the two pens can differ for the
// same code.
void vxDisplayProperties::SetLineStyle(std::int32_t code)
{
    lineStyle_ = code;
    if (code == kStyleLongDash) {
        pen_.SetDashes(2, kLongDashes);
        pen_.SetStyle(wxPENSTYLE_USER_DASH);
    } else {
        pen_.SetStyle(static_cast<wxPenStyle>(code));
    }
    Mark(kLineStyleBit);
}

void vxDisplayProperties::SetLineWidth(std::int32_t width)
{
    pen_.SetWidth(width);
    Mark(kLineWidthBit);
}

void vxDisplayProperties::SetArrowPlacement(std::int32_t placement) { Put(kArrowPlacementBit, &vxDisplayProperties::arrowPlacement_, placement); }

void vxDisplayProperties::SetArrowheadStyle(std::int32_t style) { Put(kArrowheadStyleBit, &vxDisplayProperties::arrowheadStyle_, style); }

void vxDisplayProperties::SetPointColour(const wxColour& colour) { Put(kPointColourBit, &vxDisplayProperties::pointColour_, colour); }

void vxDisplayProperties::SetPointSize(std::int32_t size) { Put(kPointSizeBit, &vxDisplayProperties::pointSize_, size); }

void vxDisplayProperties::SetTextColour(const wxColour& colour) { Put(kTextColourBit, &vxDisplayProperties::textColour_, colour); }

void vxDisplayProperties::SetTextFont(const wxFont& font) { Put(kTextFontBit, &vxDisplayProperties::textFont_, font); }

void vxDisplayProperties::SetVisible(bool visible) { Put(kVisibleBit, &vxDisplayProperties::visible_, visible); }

void vxDisplayProperties::SetAxisSubdivisions(std::int32_t count) { Put(kAxisSubdivisionsBit, &vxDisplayProperties::axisSubdivisions_, count); }

void vxDisplayProperties::SetAngleMode(std::int32_t mode) { Put(kAngleModeBit, &vxDisplayProperties::angleMode_, mode); }

void vxDisplayProperties::SetLineEquationStyle(std::int32_t style) { Put(kLineEquationStyleBit, &vxDisplayProperties::lineEquationStyle_, style); }

void vxDisplayProperties::SetPinned(bool pinned) { Put(kPinnedBit, &vxDisplayProperties::pinned_, pinned); }

void vxDisplayProperties::SetIvComplexity(std::int32_t complexity)
{
    // Returning before Mark matters as much as not storing: a rejected 1 or 101 leaves the
    // property falling back to the kind's default if it did so before, and keeps an earlier
    // accepted value otherwise.
    if (complexity < 2 || complexity > 100)
        return;
    ivComplexity_ = complexity;
    Mark(kIvComplexityBit);
}

void vxDisplayProperties::SetDecimalDigits(std::int32_t digits) { Put(kDecimalDigitsBit, &vxDisplayProperties::decimalDigits_, digits); }

void vxDisplayProperties::SetAngleDegrees(std::int32_t degrees)
{
    // Full turns are rejected and not reduced: 360 is ignored, it does not become 0.
    if (degrees < -359 || degrees > 359)
        return;
    angleDegrees_ = degrees;
    Mark(kAngleDegreesBit);
}

void vxDisplayProperties::SetTransparency(std::int32_t percent)
{
    // MakeBrush relies on this range when it narrows the alpha to one byte. A transparency of 150
    // would give (100 - 150) * 255 / 100 = -127, which wraps to 129, a half-visible fill.
    if (percent < 0 || percent > 100)
        return;
    transparency_ = percent;
    Mark(kTransparencyBit);
}

void vxDisplayProperties::SetHideDuringDrag(bool hide) { Put(kHideDuringDragBit, &vxDisplayProperties::hideDuringDrag_, hide); }

void vxDisplayProperties::SetPermanent(bool permanent) { Put(kPermanentBit, &vxDisplayProperties::permanent_, permanent); }

void vxDisplayProperties::SetPlotProperties(const vxPlotProperties& plot) { Put(kPlotPropertiesBit, &vxDisplayProperties::plot_, plot); }

void vxDisplayProperties::SetTableProperties(const vxTableProperties& table) { Put(kTablePropertiesBit, &vxDisplayProperties::table_, table); }

void vxDisplayProperties::SetSmartboard(bool smartboard) { Put(kSmartboardBit, &vxDisplayProperties::smartboard_, smartboard); }

void vxDisplayProperties::SetTicCount(std::int32_t count) { Put(kTicCountBit, &vxDisplayProperties::ticCount_, count); }

void vxDisplayProperties::SetHideSymbol(bool hide) { Put(kHideSymbolBit, &vxDisplayProperties::hideSymbol_, hide); }

void vxDisplayProperties::SetShowArrowheads(bool show) { Put(kShowArrowheadsBit, &vxDisplayProperties::showArrowheads_, show); }

void vxDisplayProperties::SetAngleCongruenceStyle(std::int32_t style) { Put(kAngleCongruenceStyleBit, &vxDisplayProperties::angleCongruenceStyle_, style); }

void vxDisplayProperties::SetAxisUnits(std::int32_t units) { Put(kAxisUnitsBit, &vxDisplayProperties::axisUnits_, units); }

void vxDisplayProperties::SetAxisLabels(bool labels) { Put(kAxisLabelsBit, &vxDisplayProperties::axisLabels_, labels); }

void vxDisplayProperties::SetPrecisionType(std::int32_t type) { Put(kPrecisionTypeBit, &vxDisplayProperties::precisionType_, type); }

// --- class-level default setters ---

template <class Apply>
void vxDisplayProperties::WithKindDefault(int kind, Apply apply)
{
    // The one gate through which the default setters reach the table. A value set before
    // CreateKindDefaults is dropped silently and is not applied later, so the records must be
    // created first.
    if (s_kindDefaults && kind >= 0 && kind < kDisplayKindCount)
        apply(s_kindDefaults[kind]);
}

// Each default setter forwards to the member setter of the kind's record.
#define PL_DEFAULT_SETTER(Name, Type)                                                          \
    void vxDisplayProperties::SetDefault##Name(Type value, int kind)                           \
    {                                                                                          \
        WithKindDefault(kind, [&](vxDisplayProperties& record) { record.Set##Name(value); }); \
    }

// Each expansion runs the member setter, so range checks and bit marking apply to defaults too: a
// default transparency of 101 is ignored. The lambda captures value by reference, which holds
// because WithKindDefault calls it before returning.
PL_DEFAULT_SETTER(FillColour, const wxColour&)
PL_DEFAULT_SETTER(FillStyle, std::int32_t)
PL_DEFAULT_SETTER(LineColour, const wxColour&)
PL_DEFAULT_SETTER(LineStyle, std::int32_t)
PL_DEFAULT_SETTER(LineWidth, std::int32_t)
PL_DEFAULT_SETTER(ArrowPlacement, std::int32_t)
PL_DEFAULT_SETTER(ArrowheadStyle, std::int32_t)
PL_DEFAULT_SETTER(PointColour, const wxColour&)
PL_DEFAULT_SETTER(PointSize, std::int32_t)
PL_DEFAULT_SETTER(TextColour, const wxColour&)
PL_DEFAULT_SETTER(TextFont, const wxFont&)
PL_DEFAULT_SETTER(Visible, bool)
PL_DEFAULT_SETTER(AxisSubdivisions, std::int32_t)
PL_DEFAULT_SETTER(AngleMode, std::int32_t)
PL_DEFAULT_SETTER(LineEquationStyle, std::int32_t)
PL_DEFAULT_SETTER(Pinned, bool)
PL_DEFAULT_SETTER(IvComplexity, std::int32_t)
PL_DEFAULT_SETTER(DecimalDigits, std::int32_t)
PL_DEFAULT_SETTER(AngleDegrees, std::int32_t)
PL_DEFAULT_SETTER(Transparency, std::int32_t)
PL_DEFAULT_SETTER(HideDuringDrag, bool)
PL_DEFAULT_SETTER(PlotProperties, const vxPlotProperties&)
PL_DEFAULT_SETTER(TableProperties, const vxTableProperties&)
PL_DEFAULT_SETTER(Smartboard, bool)
PL_DEFAULT_SETTER(TicCount, std::int32_t)
PL_DEFAULT_SETTER(HideSymbol, bool)
PL_DEFAULT_SETTER(ShowArrowheads, bool)
PL_DEFAULT_SETTER(AngleCongruenceStyle, std::int32_t)
PL_DEFAULT_SETTER(AxisUnits, std::int32_t)
PL_DEFAULT_SETTER(AxisLabels, bool)
PL_DEFAULT_SETTER(PrecisionType, std::int32_t)

#undef PL_DEFAULT_SETTER

void CreateKindDefaults()
{
    // Existing records are kept, so a repeated call loses no defaults and leaves pointers from
    // KindDefault valid. New records start with empty override sets, so getters answer built-in
    // values until the defaults are set.
    if (!vxDisplayProperties::s_kindDefaults)
        vxDisplayProperties::s_kindDefaults = std::make_unique<vxDisplayProperties[]>(kDisplayKindCount);
}

// Pointers obtained earlier from KindDefault dangle after this call, so they must not be held
// across it.
void FreeKindDefaults() { vxDisplayProperties::s_kindDefaults.reset(); }

// --- pens, brushes, number formats ---

wxPen vxDisplayProperties::MakePen(int kind) const
{
    // Colour, width and style are resolved one by one. A record that overrides the width alone,
    // say with 3, gets a pen 3 wide in the colour and dash pattern of the kind's default.
    wxPen pen(GetLineColour(kind), GetLineWidth(kind));
    ApplyPenStyle(pen, GetLineStyle(kind));
    return pen;
}

wxBrush vxDisplayProperties::MakeBrush(int kind) const
{
    // Just the red, green and blue parts of this colour are used; any alpha it carries is replaced
    // by the one derived from the transparency. A transparency of 25 gives 75 * 255 / 100 = 191
    // after truncation.
    const wxColour fill = GetFillColour(kind);
    const int alpha = TransparencyToAlpha(GetTransparency(kind));
    return wxBrush(wxColour(fill.Red(), fill.Green(), fill.Blue(), static_cast<unsigned char>(alpha)),
                   static_cast<wxBrushStyle>(GetFillStyle(kind)));
}

// With built-in values the result is 8 + 32 = 40; with the same digits and a precision type of 0
// it is 8. The sum keeps digits and flag apart only while the digits stay below 32, and
// SetDecimalDigits does not enforce that.
std::int32_t vxDisplayProperties::GetNumberFormat(int kind) const
{
    // 32 is the decimal-places flag of the number formatter's digits-and-mode argument.
    return GetDecimalDigits(kind) + (GetPrecisionType(kind) == 1 ? 32 : 0);
}

// Compares effective values and not override bits: a record that explicitly sets the style its
// kind already defaults to does not differ from one that sets nothing.
bool vxDisplayProperties::LineEquationStyleDiffers(const vxDisplayProperties& other) const
{
    constexpr int kMeasureKind = 4;
    return GetLineEquationStyle(kMeasureKind) != other.GetLineEquationStyle(kMeasureKind);
}

bool vxDisplayProperties::TraceTransparencyDiffers(const vxDisplayProperties& other) const
{
    constexpr int kTraceKind = 21;
    return GetTransparency(kTraceKind) != other.GetTransparency(kTraceKind);
}

// --- copies of effective values ---

namespace {

// The properties that ResolveForKind and ConstructResolved both copy, from
// `from`'s effective values for kind into `to`'s members.
void CopyCommonEffective(const vxDisplayProperties& from, int kind, vxDisplayProperties& to)
{
    // Going through the setters fills the target's pen and brush and also marks a bit for every
    // property copied, whether or not the kind uses it. Both callers therefore replace the
    // target's override set once the copying is done.
    to.SetFillColour(from.GetFillColour(kind));
    to.SetFillStyle(from.GetFillStyle(kind));
    to.SetLineColour(from.GetLineColour(kind));
    to.SetLineStyle(from.GetLineStyle(kind));
    to.SetLineWidth(from.GetLineWidth(kind));
    to.SetArrowPlacement(from.GetArrowPlacement(kind));
    to.SetArrowheadStyle(from.GetArrowheadStyle(kind));
    to.SetPointColour(from.GetPointColour(kind));
    to.SetPointSize(from.GetPointSize(kind));
    to.SetTextColour(from.GetTextColour(kind));
    to.SetTextFont(from.GetTextFont(kind));
    to.SetVisible(from.GetVisible(kind));
    to.SetAxisLabels(from.GetAxisLabels(kind));
    to.SetAxisUnits(from.GetAxisUnits(kind));
    to.SetAxisSubdivisions(from.GetAxisSubdivisions(kind));
    to.SetAngleDegrees(from.GetAngleDegrees(kind));
    to.SetAngleMode(from.GetAngleMode(kind));
    to.SetLineEquationStyle(from.GetLineEquationStyle(kind));
    to.SetPinned(from.GetPinned(kind));
    to.SetIvComplexity(from.GetIvComplexity(kind));
    to.SetDecimalDigits(from.GetDecimalDigits(kind));
    to.SetHideDuringDrag(from.GetHideDuringDrag(kind));
    to.SetSmartboard(from.GetSmartboard(kind));
    to.SetTransparency(from.GetTransparency(kind));
}

}  // namespace

void vxDisplayProperties::ResolveForKind(int kind)
{
    // Whatever was set on this record is given up here. Without this step the getters would answer
    // the old overrides and the record would not return to the kind's defaults.
    ClearOverrides();
    // Every getter now answers the kind's default, so reading from this record is safe.
    const vxDisplayProperties defaults = *this;
    CopyCommonEffective(defaults, kind, *this);
    // Not copied: these report their constructed values wherever the kind applies them.
    precisionType_ = 0;
    // Assigned directly, without marking bits, since the override set is replaced as a whole just
    // below.
    plot_ = vxPlotProperties();
    table_ = vxTableProperties();
    // Must come last, because the setters above marked bits of their own. For a kind outside 0 to
    // 35 the set is empty, so the record then answers defaults or built-in values for everything.
    overrides_ = PropertiesOfKind(kind);
}

// Unlike ResolveForKind, this keeps what the source overrides, as the getters look at the source's
// own bits first. The source stays unchanged, and its values are read in full before the result is
// returned.
vxDisplayProperties vxDisplayProperties::ConstructResolved(const vxDisplayProperties& source, int kind)
{
    vxDisplayProperties resolved;
    CopyCommonEffective(source, kind, resolved);
    resolved.SetShowArrowheads(source.GetShowArrowheads(kind));
    resolved.SetAngleCongruenceStyle(source.GetAngleCongruenceStyle(kind));
    resolved.SetTicCount(source.GetTicCount(kind));
    resolved.SetHideSymbol(source.GetHideSymbol(kind));
    resolved.SetTableProperties(source.GetTableProperties(kind));
    resolved.SetPlotProperties(source.GetPlotProperties(kind));
    // Narrows the bits to those of the kind. Values copied for other properties remain in the
    // members but are no longer answered, so those properties fall back to the defaults.
    resolved.overrides_ = PropertiesOfKind(kind);
    return resolved;
}

// Each value is read through a getter and written to the kind's record. A property this record
// does not override reads the default and writes it back unchanged; one that the default record
// lacks too is stored there as the built-in value, and its bit becomes set. Without default
// records all the writes do nothing.
void vxDisplayProperties::StoreAsKindDefault(int kind) const
{
    SetDefaultFillColour(GetFillColour(kind), kind);
    SetDefaultFillStyle(GetFillStyle(kind), kind);
    SetDefaultLineColour(GetLineColour(kind), kind);
    SetDefaultLineStyle(GetLineStyle(kind), kind);
    SetDefaultLineWidth(GetLineWidth(kind), kind);
    SetDefaultArrowPlacement(GetArrowPlacement(kind), kind);
    SetDefaultArrowheadStyle(GetArrowheadStyle(kind), kind);
    SetDefaultPointColour(GetPointColour(kind), kind);
    SetDefaultPointSize(GetPointSize(kind), kind);
    SetDefaultTextColour(GetTextColour(kind), kind);
    SetDefaultTextFont(GetTextFont(kind), kind);
    SetDefaultVisible(GetVisible(kind), kind);
    SetDefaultAxisLabels(GetAxisLabels(kind), kind);
    SetDefaultAxisUnits(GetAxisUnits(kind), kind);
    SetDefaultAxisSubdivisions(GetAxisSubdivisions(kind), kind);
    SetDefaultAngleDegrees(GetAngleDegrees(kind), kind);
    SetDefaultAngleMode(GetAngleMode(kind), kind);
    SetDefaultLineEquationStyle(GetLineEquationStyle(kind), kind);
    SetDefaultPinned(GetPinned(kind), kind);
    SetDefaultIvComplexity(GetIvComplexity(kind), kind);
    SetDefaultDecimalDigits(GetDecimalDigits(kind), kind);
    SetDefaultTransparency(GetTransparency(kind), kind);
    SetDefaultHideDuringDrag(GetHideDuringDrag(kind), kind);
    SetDefaultPlotProperties(GetPlotProperties(kind), kind);
    SetDefaultPrecisionType(GetPrecisionType(kind), kind);
    SetDefaultTableProperties(GetTableProperties(kind), kind);
    SetDefaultSmartboard(GetSmartboard(kind), kind);
}

// --- free functions ---

int TransparencyToAlpha(int transparency) { return (100 - transparency) * 255 / 100; }

// Truncation here undoes the truncation in TransparencyToAlpha: 50 becomes alpha 127, and 127
// gives 100 - 49.8 = 50.2, which is cut back to 50.
int AlphaToTransparency(int alpha) { return static_cast<int>(100 - alpha / 255.0 * 100); }

void ApplyPenStyle(wxPen& pen, int code)
{
    // The pen stores the address it is given, so callers may pass only arrays that live as long as
    // the program, like those at the top, together with their exact element count.
    const auto dashed = [&pen](int count, const wxDash* dashes) {
        pen.SetStyle(wxPENSTYLE_USER_DASH);
        pen.SetDashes(count, dashes);
    };
    switch (code) {
    case vxDisplayProperties::kStyleDot:
        return dashed(2, kDotDashes);
    case vxDisplayProperties::kStyleLongDash:
        return dashed(2, kLongDashes);
    case vxDisplayProperties::kStyleShortDash:
        return dashed(2, kShortDashes);
    case vxDisplayProperties::kStyleDotDash:
        return dashed(4, kDotDashDashes);
    default:
        // The code is cast without a check. 100 gives a solid pen and 106 a transparent one; 105
        // selects user dashes without supplying lengths.
        pen.SetStyle(static_cast<wxPenStyle>(code));
    }
}

int GetDefaultAngleMode()
{
    // The record is null before the defaults are created, which is answered with 0, the same value
    // GetAngleMode uses as its built-in.
    const vxDisplayProperties* math = vxDisplayProperties::KindDefault(16);
    return math != nullptr ? math->GetAngleMode(16) : 0;
}

// The class name in front selects the static member that takes a kind; kind 16 matches the record
// GetDefaultAngleMode reads. The mode is stored unchecked, so a value other than 0 or 1 later
// reads as the unknown name.
void SetDefaultAngleMode(int mode) { vxDisplayProperties::SetDefaultAngleMode(mode, 16); }

// The text is looked up on each call, so it follows the translation active at that moment; the
// returned string should not serve as a stored key.
wxString AngleModeName(int mode)
{
    switch (mode) {
    case 0: return _("Radians");
    case 1: return _("Degrees");
    default: return _("Unknown Angle Mode");
    }
}
