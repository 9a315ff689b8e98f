// The axes' tick marks and labels: the label texts in every unit kind, the
// placement of crowded labels, and the ticks and labels as a painted canvas
// shows them.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include <wx/dcmemory.h>

#include "FigureViewSupport.h"
#include "document/vxDisplayProperties.h"
#include "items/vxLineInfinite.h"
#include "items/vxViewTransform.h"
#include "view/core/vxAxisTicks.h"

namespace {

constexpr double kPi = 3.141592653589793;

// One row of the label table: the step between ticks, the world value at the tick, the unit kind
// and the expected text. Both numbers stay in radians even for degree labels, so a step of kPi /
// 36 stands for 5 degrees.
struct LabelCase {
    double step, value;
    int units;
    const wchar_t* text;
};

TEST(AxisTickLabels, TextsInEveryUnitKind)
{
    // The radian rows expect a reduced fraction: with a step of pi/6, the value 2pi/3 is four
    // steps, 4/6, and is written 2π/3. A numerator of one is left out (π/4, not 1π/4), and so is a
    // denominator of one (4π). The step 0.0872664626 is pi/36 cut to ten decimals, so the degree
    // text has to absorb a small rounding error and still read 5°.
    const LabelCase cases[] = {
        {0.5, 1.5, kTickLabelDecimal, L"1.5"},
        {0.05, 0.15, kTickLabelDecimal, L"0.15"},
        {10, -20, kTickLabelDecimal, L"-20"},
        {1, 3, kTickLabelDecimal, L"3"},
        {2000000, 4000000, kTickLabelDecimal, L"4e+06"},
        {2000000, 14000000, kTickLabelDecimal, L"1.4e+07"},
        {kPi / 4, kPi / 4, kTickLabelDegrees, L"45\u00b0"},
        {0.0872664626, 0.0872664626, kTickLabelDegrees, L"5\u00b0"},
        {kPi / 36, 12.34 * kPi / 180, kTickLabelDegrees, L"12.3\u00b0"},
        {kPi / 4, kPi / 4, kTickLabelRadians, L"\u03c0/4"},
        {kPi / 4, kPi / 2, kTickLabelRadians, L"\u03c0/2"},
        {kPi / 4, 3 * kPi / 4, kTickLabelRadians, L"3\u03c0/4"},
        {kPi / 4, kPi, kTickLabelRadians, L"\u03c0"},
        {kPi / 4, 5 * kPi / 4, kTickLabelRadians, L"5\u03c0/4"},
        {kPi / 4, -kPi / 4, kTickLabelRadians, L"-\u03c0/4"},
        {kPi / 4, -kPi / 2, kTickLabelRadians, L"-\u03c0/2"},
        {2 * kPi, 4 * kPi, kTickLabelRadians, L"4\u03c0"},
        {kPi / 32, 3 * kPi / 32, kTickLabelRadians, L"3\u03c0/32"},
        {kPi / 6, kPi / 3, kTickLabelRadianSixths, L"\u03c0/3"},
        {kPi / 6, kPi / 2, kTickLabelRadianSixths, L"\u03c0/2"},
        {kPi / 6, 2 * kPi / 3, kTickLabelRadianSixths, L"2\u03c0/3"},
        {kPi / 6, -5 * kPi / 6, kTickLabelRadianSixths, L"-5\u03c0/6"},
        // Far out the numerator is the big integer of 15 significant digits.
        {kPi / 4, 1e6 * kPi, kTickLabelRadians, L"1000000\u03c0"},
        {kPi / 2, 3e20 * kPi / 2, kTickLabelRadians, L"150000000000000000000\u03c0"},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(FormatTickLabel(c.step, c.value, c.units), wxString(c.text))
            << c.step << " " << c.value << " units " << c.units;
    // Nothing sensible to write: no label.
    EXPECT_TRUE(FormatTickLabel(std::nan(""), 1, kTickLabelDecimal).empty());
    // A zero step gives no precision or multiple to work from, and an infinite value has no
    // numerator. Both must come back as an empty string instead of text such as "inf" or "nan".
    EXPECT_TRUE(FormatTickLabel(0, 1, kTickLabelDecimal).empty());
    EXPECT_TRUE(FormatTickLabel(1, INFINITY, kTickLabelRadians).empty());
}

TEST(AxisTickLabels, DecimalsAreWrittenInTheCLocaleWhateverTheUserInterfaceUses)
{
    const char* was = std::setlocale(LC_NUMERIC, nullptr);
    // The pointer from setlocale refers to storage that a later setlocale call may overwrite, so
    // the name is copied before the locale is changed.
    const std::string saved = was != nullptr ? was : "C";
    // A failed setlocale returns null and leaves the locale as it was, so the skip has nothing to
    // restore. The French locale is tried when the German one is absent; either writes 1.5 as
    // "1,5" through printf-style formatting, which is what the labels must not pick up.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(FormatTickLabel(0.5, 1.5, kTickLabelDecimal), "1.5");
    EXPECT_EQ(FormatTickLabel(kPi / 36, 12.34 * kPi / 180, kTickLabelDegrees), wxString(L"12.3\u00b0"));
    EXPECT_EQ(FormatTickLabel(2000000, 14000000, kTickLabelDecimal), "1.4e+07");
    // The locale belongs to the whole process, so tests that run later would inherit the comma.
    // The checks above are EXPECT and not ASSERT, so a failed one still reaches this line.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(AxisTickLabels, WideLabelsBelowTheAxisAlternateRows)
{
    // A 40-pixel label on ticks 30 pixels apart: even multiples one text
    // height lower; a narrow one stays in the first row.
    const wxPoint even = PlaceTickLabel(100, 50, 40, 12, 8, 14, 30, kTickLabelBelow, true);
    const wxPoint odd = PlaceTickLabel(100, 50, 40, 12, 8, 14, 30, kTickLabelBelow, false);
    // The label is centred on its tick, 100 - 40/2 = 80, and starts half a character height below
    // the axis, 50 + 14/2 = 57. The even multiple adds the text height, 57 + 12 = 69.
    EXPECT_EQ(odd, wxPoint(80, 57));
    EXPECT_EQ(even, wxPoint(80, 69));
    // Ten pixels fit between ticks 30 pixels apart, so the even multiple is not moved down: x is
    // 100 - 10/2 = 95 and y stays 57.
    EXPECT_EQ(PlaceTickLabel(100, 50, 10, 12, 8, 14, 30, kTickLabelBelow, true), wxPoint(95, 57));
    // Above the axis the second row goes upwards: 50 - 7 - 12 = 31 would be the first row, and one
    // more text height gives 19.
    EXPECT_EQ(PlaceTickLabel(100, 50, 40, 12, 8, 14, 30, kTickLabelAbove, true), wxPoint(80, 19));
    // Beside a vertical axis the gap is half a character width: 100 + 8/2 = 104 on the right, and
    // 100 - 40 - 4 = 56 on the left. The y is 50 - 14/2 = 43 from the character height, and the
    // even flag adds no second row here.
    EXPECT_EQ(PlaceTickLabel(100, 50, 40, 12, 8, 14, 30, kTickLabelRight, true), wxPoint(104, 43));
    EXPECT_EQ(PlaceTickLabel(100, 50, 40, 12, 8, 14, 30, kTickLabelLeft, true), wxPoint(56, 43));
}

// ---- on a painted canvas ----

int DarkRows(const wxImage& image, int x, int yFrom, int yTo)
{
    // Counts the dark pixels of one column, with both end rows included. The red channel is enough
    // because the axes under test are drawn in black on white. Coordinates are not clipped here,
    // so callers must stay inside the picture.
    int n = 0;
    for (int y = yFrom; y <= yTo; ++y)
        n += image.GetRed(x, y) < 128 ? 1 : 0;
    return n;
}

bool AnyDark(const wxImage& image, const wxRect& box)
{
    // The box is clipped to the picture, so a label partly off the canvas can still be searched.
    // GetBottom and GetRight name the last pixel inside the box, hence the + 1 for the exclusive
    // bound. A box of zero width or height has no pixels and gives false. Asking for low green as
    // well as low red keeps a pure green from counting as dark.
    for (int y = std::max(0, box.y); y < std::min(image.GetHeight(), box.GetBottom() + 1); ++y)
        for (int x = std::max(0, box.x); x < std::min(image.GetWidth(), box.GetRight() + 1); ++x)
            if (image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128)
                return true;
    return false;
}

std::shared_ptr<vxLineAxis> XAxis(vxDoc& doc)
{
    // Empty if the document's item is gone or is not a vxLineAxis; the cast passes an empty
    // pointer through, so callers can check the result once.
    return std::dynamic_pointer_cast<vxLineAxis>(doc.AddXAxis().lock());
}

void SetUnits(const vxItemShared& axis, int units)
{
    // The properties are edited in a local copy, so nothing reaches the axis until
    // SetDisplayProperties at the end. Line and text are forced to black because DarkRows and
    // AnyDark look for dark pixels.
    vxDisplayProperties style = axis->GetDisplayProperties();
    style.SetAxisUnits(units);
    style.SetAxisLabels(true);
    style.SetVisible(true);
    style.SetLineColour(*wxBLACK);
    style.SetTextColour(*wxBLACK);
    axis->SetDisplayProperties(style);
}

// The axis shown in the units with its labels, in black, drawn once.
std::shared_ptr<vxLineAxis> ShowAxis(FigureView& v, const std::shared_ptr<vxLineAxis>& axis, int units)
{
    v.View().axesStyle.SetVisible(true);
    // An empty axis is passed through and returned, so the caller's own assertion reports it
    // instead of a crash in SetUnits.
    if (axis)
        SetUnits(axis, units);
    v.Paint();
    return axis;
}

TEST(AxisTicksPainted, TicksAndLabelsSitWhereTheLayoutPutsThemInEveryUnitKind)
{
    for (const int units : {kTickLabelDecimal, kTickLabelDegrees, kTickLabelRadians}) {
        SCOPED_TRACE(units);
        // A fresh view for each unit kind, so the layout cached for one kind cannot carry over
        // into the next.
        FigureView v;
        const auto axis = ShowAxis(v, XAxis(v.Doc()), units);
        ASSERT_TRUE(axis);
        const wxImage picture = v.Paint();
        FigureView::Save(picture, "axis_ticks_units_" + std::to_string(units));
        // Copied after the paint, because the expected positions must come from the layout this
        // picture was drawn with. Entry 1 belongs to the x axis; the y axis test reads entry 2.
        const AxisTickLayout layout = v.View().axisLayoutCache[1];
        // At or below the minimum spacing no ticks are drawn, and with a step of zero each
        // multiple would fall on the origin; going on would only produce misleading failures.
        ASSERT_GT(layout.spacing, kMinimumTickSpacing);
        ASSERT_GT(layout.majorStep.value, 0);
        vxViewTransform& t = v.Transform();
        const wxPoint origin = t.WorldToDevice(s_point(0, 0));
        // No tick at the origin: above the axis line there is only background.
        EXPECT_EQ(DarkRows(picture, origin.x, origin.y - 3, origin.y - 1), 0);
        // Used for measuring text without drawing. The font has to be the one the axis labels are
        // painted in, or the computed boxes would not match the picture.
        wxMemoryDC measure;
        measure.SetFont(axis->GetDisplayProperties().GetTextFont(11));
        int checked = 0;
        for (int k = -3; k <= 3; ++k) {
            if (k == 0)
                continue;
            const double value = k * layout.majorStep.value;
            const wxPoint at = t.WorldToDevice(s_point(value, 0));
            // A label is centred on its tick, so close to the left or right edge it may be cut
            // off; such ticks are passed over.
            if (at.x < 20 || at.x > picture.GetWidth() - 20)
                continue;
            // A major tick two pixels either side of the axis (a 1-pixel pen).
            EXPECT_GE(DarkRows(picture, at.x, origin.y - 2, origin.y - 1), 1) << "tick " << k;
            // Its label inside the box the placement computes.
            const wxString text = FormatTickLabel(layout.majorStep.value, value, units);
            wxCoord w = 0, h = 0;
            measure.GetTextExtent(text, &w, &h);
            // The same placement function the test above checks with plain numbers, now fed with
            // measured sizes. k % 2 == 0 also holds for negative even multiples, so -2 goes to the
            // same row as 2.
            const wxPoint corner = PlaceTickLabel(at.x, origin.y, w, h, measure.GetCharWidth(),
                                                  measure.GetCharHeight(), layout.spacing, kTickLabelBelow,
                                                  k % 2 == 0);
            // One dark pixel in the box is enough, which keeps the check independent of how the
            // glyphs are rendered. The gap checked next runs from 3 rows below the axis to 2 rows
            // above the box: with the box 7 rows below the axis, that is rows 3 to 5.
            EXPECT_TRUE(AnyDark(picture, wxRect(corner, wxSize(w, h)))) << "label " << text;
            // Nothing of it just outside its box, between the axis and the box.
            EXPECT_FALSE(AnyDark(picture, wxRect(corner.x, origin.y + 3, w, std::max(0, corner.y - origin.y - 4))))
                << "label " << text;
            ++checked;
        }
        // Six multiples are tried and some may be passed over near the edges; without this count
        // the test could succeed having checked none.
        EXPECT_GE(checked, 4);
    }
}

// The label's box at the k-th multiple of the step, in the row it belongs to.
wxRect LabelBox(FigureView& v, const vxItemShared& axis, const AxisTickLayout& layout, long long k, bool stagger)
{
    wxMemoryDC measure;
    measure.SetFont(axis->GetDisplayProperties().GetTextFont(11));
    // Passing the opposite stagger flag gives the box this label would have had in the other row,
    // which the crowded test uses to find the place that must be empty.
    const double value = static_cast<double>(k) * layout.majorStep.value;
    const wxPoint at = v.Transform().WorldToDevice(s_point(value, 0));
    const wxPoint origin = v.Transform().WorldToDevice(s_point(0, 0));
    wxCoord w = 0, h = 0;
    measure.GetTextExtent(FormatTickLabel(layout.majorStep.value, value, layout.labelUnits), &w, &h);
    // Measured from the transform and not read from layout.spacing, because the crowded test fills
    // in a layout by hand and sets no spacing in it.
    const int spacing = v.Transform().WorldSizeToDevice(s_vector(layout.majorStep, layout.majorStep)).x;
    return wxRect(PlaceTickLabel(at.x, origin.y, w, h, measure.GetCharWidth(), measure.GetCharHeight(), spacing,
                                 kTickLabelBelow, stagger),
                  wxSize(w, h));
}

TEST(AxisTicksPainted, CrowdedLabelsAlternateRowsFarFromTheOriginToo)
{
    FigureView v;
    const auto axis = ShowAxis(v, XAxis(v.Doc()), kTickLabelDecimal);
    // Half a unit between ticks, 24 pixels: "1000.5" is wider than that.
    AxisTickLayout layout;
    layout.majorStep = SCReal(0.5);
    layout.minorStep = SCReal(0.5);
    layout.labelsShown = true;
    // With this flag set the paint uses the cached layout instead of choosing a step to suit the
    // zoom, so both the flag and the cache entry must be in place before Paint.
    v.View().keepAxisLayout = true;
    v.View().axisLayoutCache[1] = layout;
    v.Transform().CentreOn(s_point(1000, 0));
    const wxImage picture = v.Paint();
    v.View().keepAxisLayout = false;
    FigureView::Save(picture, "axis_ticks_far_crowded");
    const s_region shown = v.Transform().GetVisibleRegion();
    int checked = 0;
    // The view is centred on 1000, which is step 2000, so these nine multiples run from 998 to
    // 1002 around the middle.
    for (long long k = 1996; k <= 2004; ++k) {
        // Ticks less than one world unit from the edge of the view are left out, since their wide
        // labels may be cut off.
        if (k * 0.5 < shown.xmin.value + 1 || k * 0.5 > shown.xmax.value - 1)
            continue;
        // Even multiples of the step one row lower, as a walk from the
        // origin would have put them.
        const wxRect own = LabelBox(v, axis, layout, k, k % 2 == 0);
        const wxRect other = LabelBox(v, axis, layout, k, k % 2 != 0);
        EXPECT_TRUE(AnyDark(picture, own)) << k;
        // Step 2001, the value 1000.5, is odd: its own box is the upper one and the lower must be
        // empty. For step 2000 it is the other way round.
        const wxRect below = k % 2 == 0 ? own : other;
        const wxRect above = k % 2 == 0 ? other : own;
        // The other row is empty at this tick's centre column.
        const int x = own.x + own.width / 2;
        // Neighbouring ticks do have labels in this other row, and these reach into the sides of
        // the box. They stay clear of its centre as long as a label is narrower than twice the
        // 24-pixel spacing, so one column is tested, shortened by a row at each end.
        const wxRect emptyColumn = k % 2 == 0 ? wxRect(x, above.y + 1, 1, above.height - 2)
                                              : wxRect(x, below.y + 1, 1, below.height - 2);
        EXPECT_FALSE(AnyDark(picture, emptyColumn)) << k;
        ++checked;
    }
    EXPECT_GE(checked, 4);
    // A billion steps from the origin the ticks are still there (the walk
    // starts near the visible part, not at the origin).
    v.View().keepAxisLayout = true;
    v.Transform().CentreOn(s_point(5e8, 0));
    const wxImage far = v.Paint();
    v.View().keepAxisLayout = false;
    const wxPoint origin = v.Transform().WorldToDevice(s_point(0, 0));
    int ticks = 0;
    // The comparison adds one for each column with a dark pixel just above the axis line, so a
    // tick drawn one pixel wide counts once, whatever its length.
    for (int x = 0; x < far.GetWidth(); ++x)
        ticks += DarkRows(far, x, origin.y - 2, origin.y - 1) > 0;
    EXPECT_GE(ticks, 20);
}

TEST(AxisTicksPainted, TheYAxisHasItsLabelsRightOfHorizontalTicks)
{
    FigureView v;
    const auto axis = ShowAxis(v, std::dynamic_pointer_cast<vxLineAxis>(v.Doc().AddYAxis().lock()), kTickLabelDecimal);
    const wxImage picture = v.Paint();
    FigureView::Save(picture, "axis_ticks_y");
    const AxisTickLayout layout = v.View().axisLayoutCache[2];
    ASSERT_GT(layout.spacing, kMinimumTickSpacing);
    const wxPoint origin = v.Transform().WorldToDevice(s_point(0, 0));
    // Zero is left out because the origin has no tick, which the last check of this test confirms.
    for (const int k : {-2, -1, 1, 2}) {
        const double value = k * layout.majorStep.value;
        const wxPoint at = v.Transform().WorldToDevice(s_point(0, value));
        // A tick left of the axis line, the label right of it.
        EXPECT_TRUE(AnyDark(picture, wxRect(origin.x - 2, at.y, 2, 1))) << k;
        EXPECT_TRUE(AnyDark(picture, wxRect(origin.x + 3, at.y - 8, 40, 16))) << k;
        // This box ends 5 pixels left of the axis, so the tick itself, in the two columns next to
        // the line, is outside it and a label on the wrong side is what would be found.
        EXPECT_FALSE(AnyDark(picture, wxRect(origin.x - 40, at.y - 8, 36, 16))) << k;
    }
    EXPECT_FALSE(AnyDark(picture, wxRect(origin.x - 2, origin.y, 2, 1))) << "no tick at the origin";
}

TEST(AxisTicksPainted, AStepOfFourPixelsOrLessDrawsNoTicks)
{
    FigureView v;
    const auto axis = ShowAxis(v, XAxis(v.Doc()), kTickLabelDecimal);
    const wxImage ticked = v.Paint();
    // The kept layout of an export, with a step of 1/16 unit: 3 pixels.
    v.View().keepAxisLayout = true;
    v.View().axisLayoutCache[1].majorStep = SCReal(1.0 / 16);
    const wxImage bare = v.Paint();
    v.View().keepAxisLayout = false;
    // The test changed just the step, so a small spacing here shows that painting works the
    // spacing out again even for a kept layout. Half a unit is 24 pixels, so a unit is 48 and 1/16
    // of it is 3.
    EXPECT_LE(v.View().axisLayoutCache[1].spacing, kMinimumTickSpacing);
    const wxPoint origin = v.Transform().WorldToDevice(s_point(0, 0));
    int tickedDark = 0, bareDark = 0;
    for (int x = 0; x < bare.GetWidth(); ++x) {
        tickedDark += DarkRows(ticked, x, origin.y - 2, origin.y - 1);
        bareDark += DarkRows(bare, x, origin.y - 2, origin.y - 1);
    }
    // The first picture is the control: it shows that these two rows do hold tick pixels when
    // ticks are drawn, so the zero for the second picture means something.
    EXPECT_GT(tickedDark, 3);
    EXPECT_EQ(bareDark, 0);
}

TEST(AxisTicksPainted, AHigherDeviceScaleThickensThePenAndLengthensTheTicks)
{
    FigureView v;
    const auto axis = ShowAxis(v, XAxis(v.Doc()), kTickLabelDecimal);
    // Finds the tick through the transform and cached layout of the moment, so it has to be called
    // after the picture is painted and before the view is zoomed again.
    auto tickLength = [&](const wxImage& image) {
        const AxisTickLayout layout = v.View().axisLayoutCache[1];
        const wxPoint at = v.Transform().WorldToDevice(s_point(layout.majorStep.value, 0));
        const wxPoint origin = v.Transform().WorldToDevice(s_point(0, 0));
        return DarkRows(image, at.x, origin.y - 12, origin.y - 1);
    };
    auto labelHeight = [&](const wxImage& image) {
        const wxPoint origin = v.Transform().WorldToDevice(s_point(0, 0));
        int rows = 0;
        // Counts the rows with a dark pixel from just below the ticks to the bottom of the
        // picture. If the labels are staggered, both rows of text add to the result.
        for (int y = origin.y + 3; y < image.GetHeight(); ++y) {
            bool dark = false;
            for (int x = 0; x < image.GetWidth() && !dark; ++x)
                dark = image.GetRed(x, y) < 128;
            rows += dark;
        }
        return rows;
    };
    const wxImage normal = v.Paint();
    const int normalTick = tickLength(normal), normalLabel = labelHeight(normal);
    v.Transform().Zoom(2);
    const wxImage doubled = v.Paint();
    FigureView::Save(doubled, "axis_ticks_zoomed");
    EXPECT_NEAR(v.Transform().GetDeviceScale().value, 2, 1e-9);
    // Half-lengths 2 and 4 above the axis line (the line's own pixels apart).
    EXPECT_GE(normalTick, 1);
    EXPECT_GE(tickLength(doubled), normalTick + 2);
    // The text need not double exactly, since fonts come in whole pixel sizes; growth by more than
    // half is asked for. The product is formed before the integer division, so 9 rows give a limit
    // of 13.
    EXPECT_GT(labelHeight(doubled), normalLabel * 3 / 2);
    // The pen: one pixel wide, then two.
    auto tickWidth = [&](const wxImage& image) {
        const AxisTickLayout layout = v.View().axisLayoutCache[1];
        const wxPoint at = v.Transform().WorldToDevice(s_point(layout.majorStep.value, 0));
        const int y = v.Transform().WorldToDevice(s_point(0, 0)).y - 2;
        int n = 0;
        for (int x = at.x - 4; x <= at.x + 4; ++x)
            n += image.GetRed(x, y) < 128;
        return n;
    };
    EXPECT_EQ(tickWidth(normal), 1);
    EXPECT_EQ(tickWidth(doubled), 2);
}

}  // namespace
