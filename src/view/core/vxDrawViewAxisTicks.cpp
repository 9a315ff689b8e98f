// The tick marks and tick labels of the coordinate axes: the axis image
// draws the lines and asks the view for the ticks, which the view lays out
// with the grid's step machinery and walks outward from the origin.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include <wx/dc.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "items/vxViewTransform.h"
#include "symbolic/core/SCBigInteger.h"
#include "toolkit/WxText.h"
#include "view/core/vxAxisTicks.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxGridDrawing.h"

namespace {

// The key passed to each style lookup in the tick drawing: visibility, line width, pen, font, text
// colour, units, subdivisions and labels all have to be asked for under the same kind.
constexpr int kAxesKind = 11;
constexpr double kPi = 3.141592653589793;
// More decimals than this say nothing a double holds.
constexpr int kMaxDecimals = 20;
// A walk never draws more ticks than this in one direction; a tick closer
// than kMinimumTickSpacing pixels is not drawn at all, so the visible part
// of an axis never needs as many.
constexpr long long kMaxTicksPerRun = 100000;

// Pixel sizes from scaled widths, truncated: a device scale of 1 comes out
// of the transform as 0.9999999999, which must still give whole pixels.
int TruncatedPixels(double v) { return static_cast<int>(std::trunc(v + 1e-6)); }

// printf-style formatting of doubles in the C locale: to_chars is
// specified as printf in the "C" locale.
std::string Fixed(double value, int decimals)
{
    // The largest double has 309 digits before the point; with a sign, the point and kMaxDecimals
    // decimals that still fits. A failed conversion gives an empty string.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

std::string Exponent(double value, int decimals)
{
    // Room for a sign, one digit, the point, a three-digit exponent and about 56 decimals. A
    // longer request gives an empty string, which DrawTickLabel treats as no label.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

// Rounded half away from zero, then its decimal digits (1 for 0 to 9).
int DecimalDigits(double value)
{
    // Rounding comes first so that a carry counts: 99.6 becomes 100 and has 3 digits. The limit of
    // 400 ends the loop for an infinite value, which division never brings below 10.
    double n = std::fabs(std::round(value));
    int digits = 1;
    while (n >= 10.0 && digits < 400) {
        n /= 10.0;
        ++digits;
    }
    return digits;
}

wxString DecimalLabel(double step, double value)
{
    if (step < 1.0) {
        if (!(step != 0.0))
            return wxString();
        // The decimals reach the step's first significant digit: for 0.05 the logarithm is about
        // -1.3, its floor -2, so 0.15 is written with 2 decimals. A zero step has returned already
        // because it has no logarithm.
        const int k = std::min(kMaxDecimals, static_cast<int>(std::fabs(std::floor(std::log10(std::fabs(step))))));
        return wxString::FromUTF8(Fixed(value, k));
    }
    const int e = DecimalDigits(step);
    if (e < 6)
        return wxString::FromUTF8(std::to_string(static_cast<long long>(std::trunc(value))));
    // Large steps use exponent form with just enough decimals to tell neighbours apart. With a
    // step of 200000 (6 digits), 1200000 has 7 digits and gets one decimal, 1.2e+06, while 200000
    // gets none, 2e+05. A value shorter than the step would give a negative count, hence the
    // clamp.
    const int u = DecimalDigits(value) - e;
    return wxString::FromUTF8(Exponent(value, u > 0 ? u : 0));
}

wxString DegreeLabel(double value)
{
    const double d = value * 360.0 / (kPi + kPi);
    // Values within a tenth of a degree of a whole number are written whole, which hides the
    // rounding error of the conversion from radians; pi/8 keeps its decimal as 22.5.
    const double n = std::round(d);
    const std::string text =
        std::fabs(d - n) > 0.1 ? Fixed(d, 1) : std::to_string(static_cast<long long>(n));
    return wxString::FromUTF8(text) + wxUniChar(0x00B0);
}

// The numerator of value / unit: rounded when it is small, else the integer
// that its 15 significant digits spell.
SCBigInteger PiNumerator(double q)
{
    if (q >= -32768.0 && q <= 32767.0)
        return SCBigInteger::ConstructFromInt(static_cast<std::int32_t>(std::round(q)));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", q);
    // "d.dddddddddddddde+XX": the digits, then as many zeros as the exponent
    // leaves over (|q| > 32767, so the exponent is at least 4).
    const std::string text(buffer);
    const std::size_t at = text.find('e');
    const int exponent = std::atoi(text.c_str() + at + 1);
    std::u16string digits;
    // Keeps only the sign and the 15 digits, so whatever decimal separator snprintf prints is
    // dropped.
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '-' || (text[i] >= '0' && text[i] <= '9'))
            digits += static_cast<char16_t>(text[i]);
    // Of the 14 digits after the first, those beyond the exponent are fraction and are cut from
    // the end, leaving the sign alone. For 1234567 the exponent is 6, so 8 digits go and no zeros
    // are added; an exponent of 16 cuts none and adds two zeros.
    const int kept = std::min(exponent, 14);
    digits.resize(digits.size() - static_cast<std::size_t>(14 - kept));
    digits.append(static_cast<std::size_t>(exponent - kept), u'0');
    return SCBigInteger::ConstructFromText(digits);
}

// Writes the value as a reduced fraction of pi. For steps up to pi the numerator counts steps and
// the denominator comes from the step's size, so the step is expected to be pi over that
// denominator. With a step of pi/4, the value 3pi/2 is 6 steps, and 6/4 reduces to 3π/2.
wxString PiLabel(double step, double value, bool sixths)
{
    int denominator = 1;
    if (sixths) {
        denominator = step <= kPi / 6 ? 6 : step <= kPi / 3 ? 3 : 1;
    } else {
        for (int d = 32; d >= 2; d /= 2)
            if (step <= kPi / d) {
                denominator = d;
                break;
            }
    }
    // Steps above pi count in whole pi instead, over a denominator of 1: with a step of 2pi the
    // value 4pi becomes 4π.
    const double unit = step > kPi ? kPi : step;
    if (!(unit != 0.0))
        return wxString();
    SCBigInteger numerator = PiNumerator(value / unit);
    SCBigInteger below = SCBigInteger::ConstructFromInt(denominator);
    const SCBigInteger common = SCBigGcd(numerator, below);
    if (!common.IsSpecial() && !common.IsZero()) {
        numerator = SCBigDivide(numerator, common);
        below = SCBigDivide(below, common);
    }
    wxString text;
    // The sign is written first and the numerator made positive, so that the comparison with 1
    // below works on the magnitude.
    if (numerator.IsNegative()) {
        text += "-";
        numerator = SCBigSubtract(SCBigInteger::ConstructFromInt(0), numerator);
    }
    // A numerator of 1 is left out, giving π rather than 1π. Zero would also come out as a bare π,
    // so callers must leave out the origin, as DrawTickRun does.
    if (numerator.Compare(SCBigInteger::ConstructFromInt(1)) > 0)
        text += ToWxString(numerator.ToDecimalText());
    text += wxUniChar(0x03C0);
    if (below.Compare(SCBigInteger::ConstructFromInt(1)) > 0)
        text += "/" + ToWxString(below.ToDecimalText());
    return text;
}

}  // namespace

// An empty result means that no label is drawn. Non-finite input stops here, before the logarithms
// and integer conversions that cannot handle it; unit codes without a case of their own are
// written as decimals.
wxString FormatTickLabel(double step, double value, int labelUnits)
{
    if (!std::isfinite(step) || !std::isfinite(value))
        return wxString();
    switch (labelUnits) {
    case kTickLabelDegrees:
        return DegreeLabel(value);
    case kTickLabelRadians:
        return PiLabel(step, value, false);
    case kTickLabelRadianSixths:
        return PiLabel(step, value, true);
    default:
        return DecimalLabel(step, value);
    }
}

wxPoint PlaceTickLabel(int x, int y, int width, int height, int charWidth, int charHeight, int spacing,
                       int placement, bool stagger)
{
    const int cw2 = charWidth / 2, ch2 = charHeight / 2;
    // Only labels above or below the axis can collide sideways. A label 40 pixels wide with
    // 8-pixel characters needs 44, so at a spacing of 40 the staggered ones move one text height
    // further from the axis.
    const bool crowded = width + cw2 > spacing && stagger;
    switch (placement) {
    case kTickLabelLeft:
        return wxPoint(x - width - cw2, y - ch2);
    case kTickLabelRight:
        return wxPoint(x + cw2, y - ch2);
    case kTickLabelAbove:
        return wxPoint(x - width / 2, y - ch2 - height - (crowded ? height : 0));
    case kTickLabelBelow:
        return wxPoint(x - width / 2, y + ch2 + (crowded ? height : 0));
    default:
        return wxPoint(x, y);
    }
}

// ---- drawing ----

void vxDrawView::DrawAxisTicks(wxDC& dc, const vxDisplayProperties& style, int axis, bool printing, int position)
{
    SyncAxisItems();
    vxViewTransform* transform = GetTransform();
    vxDoc* doc = GetDoc();
    if (!axesStyle.GetVisible(kAxesKind) || transform == nullptr || doc == nullptr || canvas == nullptr)
        return;
    // Decides which component of the step vector is measured in the fresh layout below: selector 1
    // takes y, the others x. Document mode 0 uses 3 whichever axis was asked for.
    const int selector = doc->documentMode == 0 ? 3 : axis;

    const double scale = transform->GetDeviceScale().value;
    const double penWidth = style.GetLineWidth(kAxesKind) * scale;
    wxPen pen = style.MakePen(kAxesKind);
    pen.SetWidth(std::max(1, TruncatedPixels(penWidth)));
    wxFont font = style.GetTextFont(kAxesKind);
    if (font.IsOk())
        font.SetPointSize(std::max(1, TruncatedPixels(font.GetPointSize() * scale)));
    dc.SetPen(pen);
    if (font.IsOk())
        dc.SetFont(font);
    dc.SetTextForeground(style.GetTextColour(kAxesKind));

    const wxPoint origin = transform->WorldToDevice(s_point(0, 0));
    const wxRect area = GetDrawingArea(printing);
    const int stepMode = GridStepMode(style.GetAxisUnits(kAxesKind));

    AxisTickLayout layout;
    // A kept layout holds on to its step, divisions and label settings and only has its pixel
    // spacing measured again, so the ticks move with the view without changing their values. It
    // relies on an earlier call having filled the entry for this position.
    if (keepAxisLayout) {
        AxisTickLayout& kept = axisLayoutCache[position];
        const s_vector length = transform->WorldVectorToDevice(s_vector(kept.majorStep, kept.majorStep));
        // Limited to the largest int before the cast, since converting a larger double is
        // undefined.
        kept.spacing = static_cast<int>(std::min(std::fabs(length.x.value), 2147483647.0));
        layout = kept;
    } else {
        layout.majorStep = transform->GetAxisStep(area.width, area.height, stepMode, selector);
        const s_vector length = transform->WorldVectorToDevice(s_vector(layout.majorStep, layout.majorStep));
        const double spacing = std::fabs(selector == 1 ? length.y.value : length.x.value);
        if (spacing > kMinimumTickSpacing * printZoom) {
            layout.spacing = static_cast<int>(std::min(spacing, 2147483647.0));
            layout.minorDivisions = ChooseMinorDivisions(style.GetAxisSubdivisions(kAxesKind),
                                                         kMinimumMinorTickSpacing, stepMode, selector, printing);
            // With no divisions the minor step equals the major one, which avoids dividing by
            // zero; DrawTickRun draws minor ticks only for more than one division.
            layout.minorStep = layout.minorDivisions != 0 ? layout.majorStep / SCReal(layout.minorDivisions)
                                                          : layout.majorStep;
            layout.labelUnits = style.GetAxisUnits(kAxesKind);
            layout.labelsShown = style.GetAxisLabels(kAxesKind);
            layout.placement = kTickLabelBelow;
            layout.yDirection = 0;
        }
        axisLayoutCache[position] = layout;
    }
    // Tested for both branches: a kept layout can have become too dense since its step was chosen.
    if (layout.spacing <= kMinimumTickSpacing * printZoom)
        return;
    // Set on the local copy after the cache was written, because the origin and pen width can
    // differ at the next call.
    layout.axisX = origin.x;
    layout.axisY = origin.y;
    layout.majorHalfLength = TruncatedPixels(2 * penWidth);
    layout.minorHalfLength = TruncatedPixels(penWidth);
    // Bit 1 of position asks for the horizontal axis and bit 2 for the vertical one; both may be
    // set. Each axis is walked from the origin in both directions.
    if ((position & 1) != 0) {
        for (int direction : {1, -1}) {
            layout.xDirection = direction;
            DrawTickRun(dc, *transform, layout);
        }
    }
    if ((position & 2) != 0) {
        layout.placement = kTickLabelRight;
        // Must be zero here, since DrawTickRun takes any nonzero xDirection as a horizontal run.
        layout.xDirection = 0;
        for (int direction : {1, -1}) {
            layout.yDirection = direction;
            DrawTickRun(dc, *transform, layout);
        }
    }
}

void vxDrawView::DrawTickRun(wxDC& dc, const vxViewTransform& transform, const AxisTickLayout& layout)
{
    const bool alongX = layout.xDirection != 0;
    const int direction = alongX ? layout.xDirection : layout.yDirection;
    // Also refuses a NaN step; without a positive step the walk would not advance.
    if (direction == 0 || !(layout.majorStep > 0.0))
        return;
    const s_region region = transform.GetVisibleRegion();
    const SCReal low = alongX ? region.xmin : region.ymin;
    const SCReal high = alongX ? region.xmax : region.ymax;
    const SCReal step = direction > 0 ? layout.majorStep : -layout.majorStep;
    const SCReal minor = direction > 0 ? layout.minorStep : -layout.minorStep;
    // The walk starts at the last multiple of the step before the visible
    // part rather than at the origin: an axis far from the origin would
    // otherwise take millions of empty steps. The values and the label rows
    // are those of a walk from the origin.
    long long first = 0;
    // The edge the walk meets first. If it lies at or behind the origin, the walk starts at zero,
    // and a view wholly behind the origin ends the loop at once.
    const double nearEdge = direction > 0 ? low.value : high.value;
    if (nearEdge * direction > 0) {
        // Starts one step early so that minor ticks before the first visible major tick are not
        // missed: with the edge at 103 and a step of 10 this gives 9, so the walk begins at 90.
        const double skipped = std::floor(std::fabs(nearEdge) / layout.majorStep.value) - 1;
        // Written as a negation to catch NaN as well; it also keeps the conversion to long long in
        // range.
        if (!(skipped < 1e15))
            return;
        first = std::max(0LL, static_cast<long long>(skipped));
    }
    SCReal value = step * SCReal(static_cast<double>(first));
    // The row follows from the multiple's parity, not from where the walk began, so labels do not
    // swap rows while scrolling.
    bool stagger = first % 2 == 0;
    auto devicePosition = [&](SCReal along) {
        const wxPoint p = transform.WorldToDevice(alongX ? s_point(along, 0) : s_point(0, along));
        return alongX ? p.x : p.y;
    };
    auto tick = [&](int at, int half) {
        if (alongX)
            dc.DrawLine(at, layout.axisY - half, at, layout.axisY + half);
        else
            dc.DrawLine(layout.axisX - half, at, layout.axisX + half, at);
    };
    for (long long n = 0; n < kMaxTicksPerRun; ++n) {
        if (direction > 0 ? value > high : value < low)
            break;
        // The origin gets no major tick or label, but the minor ticks after it are still drawn.
        if (value != 0.0 && low <= value && value <= high) {
            const int at = devicePosition(value);
            tick(at, layout.majorHalfLength);
            if (layout.labelsShown)
                DrawTickLabel(dc, layout.majorStep, layout.spacing, value, alongX ? at : layout.axisX,
                              alongX ? layout.axisY : at, layout.placement, stagger, layout.labelUnits);
        }
        // Runs even when the major tick is out of view, since part of its interval may be visible.
        // A step of 10 with 5 divisions gives 2, 4, 6 and 8 and stops short of the next major
        // tick.
        if (layout.minorDivisions > 1) {
            SCReal m = value;
            for (int i = 1; i < layout.minorDivisions; ++i) {
                m = m + minor;
                if (low <= m && m <= high)
                    tick(devicePosition(m), layout.minorHalfLength);
            }
        }
        stagger = !stagger;
        value = value + step;
    }
}

void vxDrawView::DrawTickLabel(wxDC& dc, SCReal majorStep, int spacing, SCReal value, int x, int y, int placement,
                               bool stagger, int labelUnits)
{
    const wxString text = FormatTickLabel(majorStep.value, value.value, labelUnits);
    if (text.empty())
        return;
    wxCoord width = 0, height = 0;
    // Measured with the font already selected in the device context, so DrawAxisTicks must set it
    // before the walk.
    dc.GetTextExtent(text, &width, &height);
    const wxPoint at = PlaceTickLabel(x, y, width, height, dc.GetCharWidth(), dc.GetCharHeight(), spacing,
                                      placement, stagger);
    dc.DrawText(text, at);
}
