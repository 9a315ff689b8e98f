// Result labels, relation symbols and annotation texts on a real context
// with a pinned font.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DrawingTestSupport.h"
#include "document/vxResult.h"
#include "drawing/math/AnnotationText.h"
#include "drawing/math/ResultLabels.h"
#include "drawing/math/ktMath2D.h"
#include "drawing/math/vxImageBuffer.h"
#include "drawing/math/vxSymbolDisplay.h"
#include "symbolic/layout/FixedMetricMathDisplay.h"
#include "symbolic/layout/LayoutOptions.h"

namespace {

// The face is fixed so that extents taken at different places in a test can be compared exactly;
// only the point size varies.
wxFont Sans(int points)
{
    return wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "DejaVu Sans");
}

// Each call gives a new style. Some of the measuring functions below write to the style they are
// given, so one carried over from an earlier call could change the next result.
MathDrawStyle Style(int points = 12)
{
    MathDrawStyle style;
    style.SetFont(Sans(points));
    return style;
}

// The expected size, asked of the wxWidgets DC itself with the font passed along. It depends
// neither on the current font nor on any kept extent, which lets it serve as the reference for
// both.
wxSize Extent(ktDC& dc, const wxString& text, const wxFont& font)
{
    wxCoord w = 0, h = 0;
    dc.GetDC()->GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
    return wxSize(w, h);
}

// Builds a result from value text, or one with a status alone when the text is empty. Status and
// value are independent here: Result(vxResultPending, u"x+1") is pending and still holds a value.
vxResult Result(int status, const std::u16string& value = u"", const std::u16string& name = u"d")
{
    vxResult result = value.empty() ? vxResult::ConstructStatus(status)
                                    : vxResult::ConstructValue(vxValue::ConstructFromText(value, 0), status);
    // Set again after either construction, so that the status is the one asked for whatever the
    // constructor made of it.
    result.status = status;
    result.name = SCName::ConstructText(name);
    result.settings.diagram = true;
    result.settings.output = false;
    result.settings.showName = true;
    return result;
}

// Measures a symbol at the given text size. The font is set on the DC and stays set afterwards,
// because the symbol display takes its size from the DC's current font.
int SymbolWidth(ktDC& dc, int code, int points)
{
    dc.SetFont(Sans(points));
    return GetSymbolDisplay()->GetSymbolExtent(&dc, code).x;
}

// Like the symbol width, this depends on the DC's current font and leaves that font selected.
int SpaceWidth(ktDC& dc, int points)
{
    dc.SetFont(Sans(points));
    return GetSpaceWidth(&dc);
}

}  // namespace

// The text shown is chosen from the result's own text first and its status second. The last two
// rows carry "too big" under different statuses and must show the same words.
TEST(ResultLabels, ProgressTextsUntilTheValueIsThereAndAResultTextWhateverTheStatus)
{
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    struct Case {
        int status;
        std::u16string text;
        wxString shown;
    } cases[] = {{vxResultPending, u"", "(Calculating...)"},
                 {vxResultNone, u"", "(Stopped)"},
                 {vxResultPending, u"too big", "too big"},
                 {vxResultComplete, u"too big", "too big"}};
    for (const Case& c : cases) {
        // Every case has the value x+1, even the pending and stopped ones, so the label may not
        // decide by the mere presence of a value.
        vxResult result = Result(c.status, u"x+1");
        result.text = c.text;
        MathDrawStyle style = Style();
        const wxSize size = Extent(dc, c.shown, Sans(12));
        EXPECT_EQ(GetResultLabelSize(&dc, result, style, 2), size) << c.shown;
        // Code 2 centres the label on the anchor, with whole-number halves: a text 81 wide around
        // x = 300 starts at 300 - 40 = 260.
        const Shapes shapes = Recorded(dc, [&] { DrawResultLabel(&dc, result, wxPoint(300, 200), style, 2); });
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(shapes[0]->GetBoundingRect(),
                  wxRect(300 - size.x / 2, 200 - size.y / 2, size.x, size.y)) << c.shown;
    }
}

// The parts of a label are measured one by one, then each row's width is checked as a sum of them.
// A part that is wrongly shown, left out or spaced changes the sum.
TEST(ResultLabels, NamePartFollowsTheCodeAndTheSettings)
{
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    const int points = 12;
    // The style is a temporary, but it lives until the end of the whole statement, so the pointer
    // to its font is valid during the call.
    const wxSize name = GetNameExtent(SCName::ConstructText(u"d"), &*Style().font);
    // Symbol code 2 is what the rows call the arrow and code 1 the tilde. These are codes of the
    // symbol display, not the label codes of the table.
    const int arrow = SymbolWidth(dc, 2, points), tilde = SymbolWidth(dc, 1, points);
    const int space = SpaceWidth(dc, points);
    MathDrawStyle style = Style(points);
    // Measured with mode 0, so this width serves only the rows of that mode.
    const int value = dc.GetValueSize(Result(vxResultComplete, u"x/2").GetValue(), style).x;

    struct Case {
        const char* what;
        int code, mode;
        bool diagram, showName;
        // The -1 of the mode 1 row is never compared: the value's width depends on the mode there,
        // so the loop works out the expected width itself.
        int width;
    } cases[] = {
        {"code 2: the value alone", 2, 0, true, true, value},
        {"code 3: name, arrow, space, value", 3, 0, true, true, name.x + arrow + space + value},
        {"hidden, code 1: the name alone", 1, 0, false, true, name.x},
        {"hidden, code 0x11: name and arrow", 0x11, 0, false, true, name.x + arrow + space},
        {"hidden, code 0x21: nothing", 0x21, 0, false, true, 0},
        {"name off: arrow, space, value", 1, 0, true, false, arrow + space + value},
        {"mode 1: arrow, space, tilde", 1, 1, true, false, -1},
    };
    for (const Case& c : cases) {
        vxResult result = Result(vxResultComplete, u"x/2");
        // With diagram off the value drops out of the sum: code 1 leaves name.x, code 0x11 leaves
        // name.x + arrow + space, and code 0x21 leaves 0.
        result.settings.diagram = c.diagram;
        result.settings.showName = c.showName;
        MathDrawStyle s = Style(points);
        s.mode = c.mode;
        const int width = GetResultLabelSize(&dc, result, s, c.code).x;
        if (c.mode == 1) {
            // Measured with the same style s, so that the value is sized in mode 1 too. The tilde
            // comes on top of the arrow and the space, and the name is off in this row.
            const int plain = dc.GetValueSize(result.GetValue(), s).x;
            EXPECT_EQ(width, arrow + space + tilde + plain) << c.what;
        } else {
            EXPECT_EQ(width, c.width) << c.what;
        }
    }
}

// Measuring and drawing must work out the same layout: hit tests use the rectangle, so a box that
// differs from the ink would make a label selectable beside itself.
TEST(ResultLabels, MeasuredAndDrawnBoxesDifferOnlyByTheAnchorAndCoverTheInk)
{
    // A new canvas for each code, since ink left by the previous label would be counted against
    // this one's box.
    for (int code : {0, 1, 2, 3}) {
        DrawingCanvas canvas;
        ktDC& dc = canvas.DC();
        // The subscript in the name and the root, power and fraction in the value reach above and
        // below a plain text line, where a box that is too small would show.
        const vxResult result = Result(vxResultComplete, u"sqrt(x^2+1)/3", u"d_1");
        MathDrawStyle style = Style(14);
        // Measured at the origin, the rectangle holds the label's own offset from its anchor. If
        // its x were -40, the label drawn at x = 350 would have to start at 310.
        const wxRect measured = GetResultLabelRect(&dc, result, wxPoint(0, 0), style, code);
        wxRect drawn;
        const Shapes shapes = Recorded(dc, [&] { drawn = DrawResultLabel(&dc, result, wxPoint(350, 260), style, code); });
        const wxPoint offset = (code & 2) ? wxPoint(350, 260) : wxPoint(350, 260);
        EXPECT_EQ(drawn, wxRect(measured.x + offset.x, measured.y + offset.y, measured.width, measured.height))
            << code;
        ASSERT_EQ(shapes.size(), 1u) << "one rectangle for hit tests";
        const wxImage picture = canvas.Picture();
        if (code == 3)
            DrawingCanvas::Save(picture, "result_label");
        // The recorded rectangle is tested here, not the returned one, because it is what a click
        // is compared with.
        wxRect covered = shapes[0]->GetBoundingRect();
        for (const wxPoint& p : InkedPixels(picture))
            EXPECT_TRUE(covered.Contains(p)) << code << ": " << p.x << "," << p.y;
    }
}

// Covers the codes without a symbol, the null DC, the scaling with the current font, and the
// promise that drawing leaves the DC's font as it was.
TEST(SymbolDisplay, UnknownCodesAreEmptyAndSymbolsFollowTheTextSizeLeavingTheFont)
{
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    auto symbols = GetSymbolDisplay();
    // Both calls must give the same display. Its font is therefore shared state, which the
    // measurements below change.
    EXPECT_EQ(symbols, GetSymbolDisplay());
    // The codes just outside the range of symbols have no extent and record no shape, so a caller
    // may add their width without a check.
    for (int code : {0, 4}) {
        EXPECT_EQ(symbols->GetSymbolExtent(&dc, code), wxSize(0, 0));
        EXPECT_TRUE(Recorded(dc, [&] { symbols->DrawSymbol(&dc, 10, 10, code); }).empty());
    }
    // Code 2 does have a symbol, so the empty size comes from the null DC alone.
    EXPECT_EQ(symbols->GetSymbolExtent(nullptr, 2), wxSize(0, 0));
    dc.SetFont(Sans(10));
    const wxSize small = symbols->GetSymbolExtent(&dc, 2);
    dc.SetFont(Sans(24));
    const wxSize large = symbols->GetSymbolExtent(&dc, 2);
    EXPECT_GT(large.x, small.x);
    EXPECT_GT(large.y, small.y);
    // The display's own font has followed the last measurement, made at 24 points, and not the
    // earlier one at 10.
    EXPECT_EQ(static_cast<vxSymbolDisplayMSW&>(*symbols).GetFont().GetPointSize(), 24);
    const Shapes shapes = Recorded(dc, [&] { symbols->DrawSymbol(&dc, 10, 10, 1); });
    ASSERT_EQ(shapes.size(), 1u);
    // A label goes on drawing its name and value after a symbol, so both the size and the face
    // must still be those set before the call.
    EXPECT_EQ(dc.GetDC()->GetFont().GetPointSize(), 24);
    EXPECT_EQ(dc.GetDC()->GetFont().GetFaceName(), "DejaVu Sans");
}

// The anchor is the centre of the text for code 2 and its top left corner for code 0. The size
// must be the same for both.
TEST(AnnotationText, CodeTwoCentresOtherwiseTheTextHangsFromTheAnchor)
{
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    const MUIObjectHandle text =
        vxValue::ConstructFromText(u"a/b+c", 0).GetExpression(0).GetObject()->CreateLayout(LayoutOptions());
    MathDrawStyle style = Style(13);
    // Both fields start with values that the measurement has to replace: mode goes from 1 to 0 and
    // mathSettings from 3 to 15. The caller sees the change, as the style is passed by pointer.
    style.mode = 1;
    style.mathSettings = 3;
    wxSize size;
    GetAnnotationTextSize(size, &dc, text, &style);
    EXPECT_EQ(style.mode, 0);
    EXPECT_EQ(style.mathSettings, 15);
    ASSERT_GT(size.x, 0);
    // Kept from the first measurement, to show further down that an anchor at (-7, 999) moves the
    // text without resizing it.
    const wxSize at0 = size;
    wxRect rect;
    GetAnnotationTextRect(rect, &dc, text, wxPoint(100, 50), &style, 2);
    EXPECT_EQ(rect, wxRect(100 - size.x / 2, 50 - size.y / 2, size.x, size.y));
    GetAnnotationTextRect(rect, &dc, text, wxPoint(100, 50), &style, 0);
    EXPECT_EQ(rect, wxRect(100, 50, size.x, size.y));
    GetAnnotationTextRect(rect, &dc, text, wxPoint(-7, 999), &style, 0);
    EXPECT_EQ(rect.GetSize(), at0);

    // A real anchor is rounded to whole pixels before the text is placed: 99.5 becomes 100 and
    // 49.4 becomes 49.
    const Shapes shapes = Recorded(dc, [&] { DrawAnnotationTextAtPoint(rect, &dc, text, s_point(99.5, 49.4), &style, 0); });
    EXPECT_EQ(rect, wxRect(100, 49, size.x, size.y));
    ASSERT_FALSE(shapes.empty());
    // A formula may record several shapes; the last one is the rectangle around the whole text.
    EXPECT_EQ(shapes.back()->GetBoundingRect(), rect);
    const wxImage picture = canvas.Picture();
    for (const wxPoint& p : InkedPixels(picture))
        EXPECT_TRUE(rect.Contains(p)) << p.x << "," << p.y;

    // Without a DC or without a layout the rectangle is emptied and the function returns before it
    // touches the style, so mode stays 1.
    MathDrawStyle untouched = Style();
    untouched.mode = 1;
    // The rectangle still holds the last text's box, so the zeros show that it was written and not
    // just left alone.
    GetAnnotationTextRect(rect, nullptr, text, wxPoint(1, 1), &untouched, 0);
    EXPECT_EQ(rect, wxRect(0, 0, 0, 0));
    GetAnnotationTextRect(rect, &dc, MUIObjectHandle(), wxPoint(1, 1), &untouched, 0);
    EXPECT_EQ(rect, wxRect(0, 0, 0, 0));
    EXPECT_EQ(untouched.mode, 1);
}

TEST(AnnotationText, RoundToIntTakesHalvesAwayFromZero)
{
    const std::pair<double, int> cases[] = {{2.5, 3}, {-2.5, -3}, {2.49, 2}, {-2.49, -2}, {0.0, 0}};
    for (auto [x, expected] : cases)
        EXPECT_EQ(SCReal::RoundToInt(SCReal(x)), expected) << x;
}

// Drawing a label may install a math display of its own. It must put the previous one back on
// every path, or later layouts would be measured with the wrong display.
TEST(ResultLabels, EveryLabelKindLeavesThePreviousDisplayCurrent)
{
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    // A local object registered through a plain pointer: the registration has to be taken back
    // before the object goes out of scope.
    FixedMetricMathDisplay outer(7, 12);
    SetCurrentMathDisplay(&outer);
    const MUIObjectHandle text =
        vxValue::ConstructFromText(u"x^2", 0).GetExpression(0).GetObject()->CreateLayout(LayoutOptions());
    // The statuses lead through the progress texts and the typeset value, the codes through labels
    // with and without the name. After every call the address is compared, not just the kind of
    // display.
    for (int status : {vxResultNone, vxResultPending, vxResultComplete})
        for (int code : {0, 1, 2, 3, 0x11}) {
            MathDrawStyle style = Style();
            DrawResultLabel(&dc, Result(status, u"x/3", u"d_2"), wxPoint(100, 100), style, code);
            EXPECT_EQ(&CurrentMathDisplay(), &outer) << status << " " << code;
        }
    MathDrawStyle style = Style();
    wxRect rect;
    DrawAnnotationText(rect, &dc, text, wxPoint(50, 50), &style, 2);
    EXPECT_EQ(&CurrentMathDisplay(), &outer);
    // Takes the local display out again, so that later tests do not reach a destroyed object. The
    // checks above are EXPECTs, which let the test run on to this line after a failure.
    SetCurrentMathDisplay(nullptr);
}

// ---- measured once, kept in the value cache ----

namespace {

// What one draw produced: box is returned by drawing, measured by the separate measuring call, and
// recorded holds the rectangles kept for hit tests. Drawing from kept measures may change none of
// them.
struct DrawnLabel {
    wxRect box;
    wxRect measured;
    std::vector<wxRect> recorded;
    wxImage picture;
};

// The label measured and drawn on a fresh canvas through the given cache,
// as the view does it: enabled for a frame, disabled for a click. Through a
// new cache it is measured afresh.
DrawnLabel DrawLabelThrough(const std::shared_ptr<vxValueBufferSet>& cache, const vxResult& result,
                            const MathDrawStyle& style, int code, bool enabled = true)
{
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    // Attached before anything is measured, so that both the measuring and the drawing below go
    // through this cache.
    dc.SetValueBufferSet(cache);
    dc.enabled = enabled;
    DrawnLabel drawn;
    // A copy, so that the caller's style enters every compared draw unchanged.
    MathDrawStyle s = style;
    drawn.measured = GetResultLabelRect(&dc, result, wxPoint(300, 200), s, code);
    const Shapes shapes = Recorded(dc, [&] { drawn.box = DrawResultLabel(&dc, result, wxPoint(300, 200), s, code); });
    for (const auto& shape : shapes)
        drawn.recorded.push_back(shape->GetBoundingRect());
    drawn.picture = canvas.Picture();
    return drawn;
}

// The label from kept measures against the label measured afresh: the same
// boxes, recorded rectangles and pixels.
void ExpectSameLabel(const DrawnLabel& cached, const DrawnLabel& fresh, const std::string& what)
{
    // The pixels must match exactly, with no tolerance: both pictures come from the same drawing
    // calls, and only the source of the measures differs.
    EXPECT_EQ(cached.box, fresh.box) << what;
    EXPECT_EQ(cached.measured, fresh.measured) << what;
    EXPECT_EQ(cached.recorded, fresh.recorded) << what;
    EXPECT_EQ(DifferingShare(cached.picture, fresh.picture), 0.0) << what;
}

}  // namespace

// Each row is drawn through one cache three times: first to fill it, then from the kept measures,
// then as a click. All three are held against a label drawn through a cache of its own.
TEST(KeptLabelMeasures, ALabelMeasuredOnceDrawsAndRecordsAsOneMeasuredAfresh)
{
    struct Case {
        int code, mode;
        bool diagram, showName;
        const char16_t* value;
        const char16_t* name;
    } cases[] = {{2, 0, true, true, u"sqrt(x^2+1)/3", u"d_1"}, {3, 0, true, true, u"sqrt(x^2+1)/3", u"d_1"},
                 {1, 0, true, false, u"17/10", u"r"},         {1, 1, true, true, u"1.7", u"AB"},
                 {0x11, 0, false, true, u"x/2", u"d"},        {0x21, 0, false, true, u"x/2", u"d"},
                 {0, 0, true, true, u"pi^2", u"s"}};
    for (const Case& c : cases) {
        const std::string what = "code " + std::to_string(c.code) + " mode " + std::to_string(c.mode);
        vxResult result = Result(vxResultComplete, c.value, c.name);
        result.settings.diagram = c.diagram;
        result.settings.showName = c.showName;
        MathDrawStyle style = Style(14);
        style.mode = c.mode;
        const DrawnLabel fresh = DrawLabelThrough(std::make_shared<vxValueBufferSet>(), result, style, c.code);
        auto cache = std::make_shared<vxValueBufferSet>();
        ExpectSameLabel(DrawLabelThrough(cache, result, style, c.code), fresh, what + ", first frame");
        // One entry is expected in every row, also for code 0x21, whose label is empty.
        EXPECT_EQ(cache->GetLabelCount(), 1u) << what;
        const DrawnLabel second = DrawLabelThrough(cache, result, style, c.code);
        ExpectSameLabel(second, fresh, what + ", second frame");
        // The loop variable is a reference into the array, so the difference of addresses is the
        // row's index: the second row is saved as kept_label_1.
        DrawingCanvas::Save(second.picture, "kept_label_" + std::to_string(&c - cases));
        // The DC is disabled for this draw, so the picture is left out of the comparison. The box
        // and the recorded rectangles must still be complete, and no second entry may appear.
        const DrawnLabel click = DrawLabelThrough(cache, result, style, c.code, false);
        EXPECT_EQ(click.box, fresh.box) << what;
        EXPECT_EQ(click.recorded, fresh.recorded) << what << ", a click";
        EXPECT_EQ(cache->GetLabelCount(), 1u) << what;
    }
    // Texts and progress texts are measured every time: nothing is kept.
    auto cache = std::make_shared<vxValueBufferSet>();
    // This result is complete and has a value, yet its text is shown instead, so no measures of
    // the value may be stored for it.
    vxResult text = Result(vxResultComplete, u"x+1");
    text.text = u"too big";
    for (const vxResult& result : {text, Result(vxResultPending, u"x+1"), Result(vxResultNone)})
        ExpectSameLabel(DrawLabelThrough(cache, result, Style(), 3),
                        DrawLabelThrough(std::make_shared<vxValueBufferSet>(), result, Style(), 3), "a text");
    EXPECT_EQ(cache->GetLabelCount(), 0u);
}

// One cache is used throughout while value, name, settings and style change in turn. After each
// change the kept measures must be recognised as outdated, or the label would appear in its old
// size.
TEST(KeptLabelMeasures, AChangedValueNameOrStyleIsMeasuredAnewAndAZoomOrAValueGoingDropsTheMeasures)
{
    vxViewTransform view;
    // The cache is tied to the view, which is how the zoom and scroll notifications further down
    // reach it.
    auto cache = std::make_shared<vxValueBufferSet>(&view);
    vxResult result = Result(vxResultComplete, u"1", u"d");
    MathDrawStyle style = Style(12);
    const int code = 3;
    // Fills the cache with the first value, so that the first check already reads kept measures.
    DrawLabelThrough(cache, result, style, code);
    // Captures by reference, so each call sees the result and the style as last changed. It
    // returns the box measured afresh, which keeps the size comparisons below independent of the
    // cache.
    const auto check = [&](const std::string& what) {
        const DrawnLabel fresh = DrawLabelThrough(std::make_shared<vxValueBufferSet>(), result, style, code);
        ExpectSameLabel(DrawLabelThrough(cache, result, style, code), fresh, what);
        return fresh.box;
    };
    const wxRect narrow = check("the first value");

    // The value changed, as an item changes it: a new value object.
    result.first = result.latest = vxValue::ConstructFromText(u"12345/7", 0);
    const wxRect wide = check("a longer value");
    EXPECT_GT(wide.width, narrow.width);
    EXPECT_GT(wide.height, narrow.height);
    // The value object stays the same from here on, so an entry found by the value alone would
    // give the old name's width.
    result.name = SCName::ConstructText(u"length_2");
    EXPECT_GT(check("a longer name").width, wide.width);
    result.settings.showName = false;
    EXPECT_LT(check("the name hidden").width, wide.width);
    style = Style(20);
    EXPECT_GT(check("a larger font").height, wide.height);
    // A colour leaves the sizes alone; the comparison of pixels is what would show a label still
    // in the old colour.
    style.SetColour(*wxRED);
    check("another colour");
    style.mathSettings = 3;
    check("other digits");

    // One entry per value; the old value's entries went with its object.
    EXPECT_EQ(cache->GetLabelCount(), 1u);
    view.NotifyZoomHandlers(vxViewTransform::kMoved);
    EXPECT_EQ(cache->GetLabelCount(), 1u) << "a scroll keeps the measures";
    // Taken before the zoom and required to be above zero, since keeping none out of none would
    // show nothing.
    const std::size_t texts = cache->GetTextCount();
    ASSERT_GT(texts, 0u);
    view.NotifyZoomHandlers(vxViewTransform::kDeviceZoom);
    EXPECT_EQ(cache->GetLabelCount(), 0u) << "a zoom step drops the measures";
    EXPECT_EQ(cache->GetTextCount(), texts) << "but keeps the text extents, each under its font";
    check("after the zoom");
    EXPECT_EQ(cache->GetLabelCount(), 1u);
    // Replacing the result releases the value. The entry has to go without any call on the cache.
    result = vxResult();
    EXPECT_EQ(cache->GetLabelCount(), 0u) << "the value went";
}

// Names laid out on the value cache's kept measuring context (left in the
// font of whatever it measured last, its texts kept) have the extents they
// have laid out on a context of their own, in every order of fonts.
TEST(KeptLabelMeasures, NamesMeasuredThroughTheCacheEqualNamesMeasuredAlone)
{
    // Three of the names have subscripts, so more than one text, in more than one size, is
    // measured for a name.
    const std::vector<SCName> names = {SCName::ConstructText(u"d"), SCName::ConstructText(u"length_2"),
                                       SCName::ConstructText(u"z_10"), SCName::ConstructText(u"WW_ab")};
    const wxFont bold(18, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "DejaVu Sans");
    const wxFont serif(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL, false, "DejaVu Serif");
    const std::vector<wxFont> fonts = {Sans(10), bold, serif, Sans(24)};
    vxValueBufferSet cache;
    // The first round goes through 10, 18, 9 and 24 points, the second through 24, 9, 18 and 10.
    // The second finds its texts already kept, and must not take those of the font measured just
    // before.
    for (int round = 0; round < 2; ++round)
        for (std::size_t f = 0; f < fonts.size(); ++f)
            for (std::size_t n = 0; n < names.size(); ++n) {
                // Forward, then backward: each font follows another one.
                const wxFont& font = fonts[round == 0 ? f : fonts.size() - 1 - f];
                const wxSize alone = GetNameExtent(names[n], &font);
                // Guards the comparison: two names that both failed to measure would be equal as
                // well.
                ASSERT_GT(alone.x, 1) << "name " << n;
                EXPECT_EQ(GetNameExtent(names[n], &font, &cache), alone)
                    << round << " name " << n << " " << font.GetNativeFontInfoDesc();
            }
    // Shows that the names really went through the cache; otherwise the equal extents above would
    // prove nothing about it.
    EXPECT_GT(cache.GetBitmapTexts()->GetTextCount(), 0u);
    EXPECT_EQ(GetNameExtent(SCName(), &fonts[0], &cache), GetNameExtent(SCName(), &fonts[0]));
}

// Kept extents are compared with those wxWidgets gives directly. The entry counts show whether an
// extent was found again or stored twice.
TEST(KeptLabelMeasures, DeviceTextsAndCharacterWidthsAreTheToolkitsInEachFont)
{
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    vxViewTransform view;
    auto cache = std::make_shared<vxValueBufferSet>(&view);
    dc.SetValueBufferSet(cache);
    const wxFont bold = wxFont(16, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "DejaVu Sans");
    for (int round = 0; round < 2; ++round)
        for (const wxFont& font : {Sans(10), Sans(24), bold})
            for (const wxString text : {"A", "A_1", "WWW", "long label text"}) {
                dc.SetFont(font);
                const wxSize toolkit = Extent(dc, text, font);
                EXPECT_EQ(dc.GetDeviceTextExtent(text), toolkit) << text << " " << font.GetNativeFontInfoDesc();
                const Shapes shapes = Recorded(dc, [&] { dc.DrawDeviceText(text, 40, 50); });
                ASSERT_EQ(shapes.size(), 1u);
                EXPECT_EQ(shapes[0]->GetBoundingRect(), wxRect(wxPoint(40, 50), toolkit)) << text;
            }
    // Three fonts times four texts make 12 entries. The second round and the drawing add none, so
    // a text is stored once for each font.
    EXPECT_EQ(cache->GetTextCount(), 12u);
    // Measured in a font that is not the current one: the toolkit's extent
    // in that font, from the entry the current font filled, the current
    // font left as it was; with an item's font of its own too.
    dc.SetFont(Sans(10));
    for (const wxFont& font : {Sans(24), bold, Sans(10)})
        for (const wxString text : {"A", "WWW", "long label text"}) {
            EXPECT_EQ(dc.GetDeviceTextExtentIn(text, font), Extent(dc, text, font))
                << text << " " << font.GetNativeFontInfoDesc();
            EXPECT_EQ(dc.GetDC()->GetFont().GetNativeFontInfoDesc(), Sans(10).GetNativeFontInfoDesc());
        }
    // Still 12: measuring in a font passed as an argument uses the same key as measuring in the
    // current font.
    EXPECT_EQ(cache->GetTextCount(), 12u);
    const wxFont serif(13, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL, false, "DejaVu Serif");
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(dc.GetDeviceTextExtentIn("1.4142 cm", serif), Extent(dc, "1.4142 cm", serif)) << round;
    // The new font adds one entry, although the text is measured twice.
    EXPECT_EQ(cache->GetTextCount(), 13u);
    // Character widths in each font, the current font left as it was.
    dc.SetFont(Sans(10));
    for (int round = 0; round < 2; ++round)
        for (const wxFont& font : {Sans(10), Sans(24), bold}) {
            // The reference width comes from a separate canvas, so that the font under test never
            // has to be set on the DC being checked.
            DrawingCanvas plain;
            plain.DC().SetFont(font);
            EXPECT_EQ(dc.GetCharWidthIn(font), plain.DC().GetCharWidth()) << font.GetNativeFontInfoDesc();
            EXPECT_EQ(dc.GetDC()->GetFont().GetNativeFontInfoDesc(), Sans(10).GetNativeFontInfoDesc());
        }
    // Character widths are counted with the texts: one for each of the three fonts, 13 + 3 = 16.
    EXPECT_EQ(cache->GetTextCount(), 16u);
    // Every key is different, ten more than the limit, so the cache has to discard entries to stay
    // within it.
    for (int i = 0; i < static_cast<int>(vxValueBufferSet::kTextLimit) + 10; ++i)
        cache->StoreTextExtent({"font", wxString::Format("%d", i)}, wxSize(i, 1));
    EXPECT_LE(cache->GetTextCount(), vxValueBufferSet::kTextLimit);

    // A zoom step keeps the extents: each font's are still the toolkit's.
    cache->Clear();
    for (const wxFont& font : {Sans(10), Sans(24)}) {
        dc.SetFont(font);
        dc.GetDeviceTextExtent("WWW");
    }
    view.NotifyZoomHandlers(vxViewTransform::kDeviceZoom);
    EXPECT_EQ(cache->GetTextCount(), 2u);
    // The two fonts measured before the zoom are found again and bold is new, which takes the
    // count from 2 to 3.
    for (const wxFont& font : {Sans(24), Sans(10), bold}) {
        dc.SetFont(font);
        EXPECT_EQ(dc.GetDeviceTextExtent("WWW"), Extent(dc, "WWW", font)) << font.GetNativeFontInfoDesc();
    }
    EXPECT_EQ(cache->GetTextCount(), 3u);
    cache->Clear();
    EXPECT_EQ(cache->GetTextCount(), 0u);
}
