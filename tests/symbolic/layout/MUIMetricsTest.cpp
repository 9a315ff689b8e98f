// Measuring, positioning and drawing of layouts with a fixed-metric display:
// every character 10 wide and 20 high at the main level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutTestSupport.h"
#include "symbolic/layout/FixedMetricMathDisplay.h"
#include "symbolic/layout/MUIAligner.h"
#include "symbolic/layout/MUIArray.h"
#include "symbolic/layout/MUIBigOperators.h"
#include "symbolic/layout/MUIFences.h"
#include "symbolic/layout/MUILinearObject.h"
#include "symbolic/layout/MUIScripts.h"

namespace {

// Records what is drawn, one line per stroke.
class RecordingDisplay : public FixedMetricMathDisplay {
public:
    // The expected numbers in these tests build on this size: a main-level character is 10 by 20
    // with its axis at 10, half its height.
    RecordingDisplay() : FixedMetricMathDisplay(10, 20) {}
    // The view is copied into a string because Narrow takes a std::u16string.
    void DrawText(std::u16string_view text, int level, int x, int y) override {
        Log("text " + Narrow(std::u16string(text)), level, x, y);
    }
    void DrawFractionBar(int level, int x1, int x2, int y) override {
        log.push_back("bar L" + std::to_string(level) + " " + std::to_string(x1) + "-" + std::to_string(x2) + " " +
                      std::to_string(y));
    }
    // The display call carries no level, so this line has none, unlike the other strokes.
    void DrawPlaceholder(int x, int y, int width, int height) override {
        log.push_back("box " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" +
                      std::to_string(height));
    }
    void DrawSumSign(int level, int x, int y) override { Log("sum", level, x, y); }
    void DrawIntegralSign(int level, int x, int y) override { Log("int", level, x, y); }
    // The last two arguments are left unnamed and do not reach the log, so a wrong delimiter size
    // would not show up in a comparison of log lines.
    void DrawLeftBrace(int level, int x, int y, int, int) override { Log("brace", level, x, y); }
    void DrawRightParenthesis(int level, int x, int y, int, int) override { Log(")", level, x, y); }

    // Lines stand in call order. Tests that compare the whole vector therefore also fix the order
    // in which a layout draws its parts.
    std::vector<std::string> log;

private:
    void Log(const std::string& what, int level, int x, int y) {
        log.push_back(what + " L" + std::to_string(level) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

class MUIMetricsTest : public ::testing::Test {
protected:
    // Measure and Draw take no display argument and use the current one, so it must be set before
    // a test body measures anything.
    void SetUp() override { SetCurrentMathDisplay(&display_); }
    // The display is a member of the fixture and dies with it, so the global pointer is cleared
    // first.
    void TearDown() override { SetCurrentMathDisplay(nullptr); }

    RecordingDisplay display_;
};

// The offsets are relative to the parent, and the axis is counted down from the box's own top. A
// failure is reported at the line in this function, not at the call, so the values have to tell
// which box was wrong.
void ExpectBox(const MUIMetrics& m, int xOffset, int yOffset, int width, int height, int axis) {
    EXPECT_EQ(m.xOffset, xOffset);
    EXPECT_EQ(m.yOffset, yOffset);
    EXPECT_EQ(m.width, width);
    EXPECT_EQ(m.height, height);
    EXPECT_EQ(m.axis, axis);
}

TEST_F(MUIMetricsTest, FractionCentresTheNarrowerPartAndAddsOverhang) {
    // The parts are 10 and 30 wide. The bar sticks out 3 on both sides, giving 30 + 6 = 36, and
    // the numerator starts at 10 + 3 = 13. The height is 20 + 3 + 20 = 43, and the axis lies in
    // the gap at 20 + 3 / 2 = 21, with integer division.
    auto fraction = Make<MUIDivide>(Text(u"1"), Text(u"xyz"));
    fraction->Measure(0);
    const auto& f = static_cast<const MUIDivide&>(*fraction);
    // gap 3, overhang 3
    ExpectBox(f.First()->Metrics(), (30 - 10) / 2 + 3, 0, 10, 20, 10);
    ExpectBox(f.Second()->Metrics(), 3, 23, 30, 20, 10);
    ExpectBox(f.Metrics(), 0, 0, 36, 43, 3 / 2 + 20);
}

TEST_F(MUIMetricsTest, SuperscriptOverlapsTheBaseByTheShift) {
    // Scripts are measured one level down, so from here the exponent and the index are 6 by 15,
    // with an axis of 15 / 2 = 7.
    display_.SetLevelSize(1, 6, 15);
    auto power = Make<MUISuperscript>(Text(u"x"), Text(u"2"));
    power->Measure(0);
    const auto& p = static_cast<const MUISuperscript&>(*power);
    // The shift is how far script and base overlap vertically. The base starts at 15 - 5 = 10, so
    // the power is 30 high and its axis is 10 + 10 = 20. Under a subscript the base stays at the
    // top, so the axis remains 10 and the script starts at 15.
    const int shift = 5;
    ExpectBox(p.Second()->Metrics(), 10, 0, 6, 15, 7);
    ExpectBox(p.First()->Metrics(), 0, 15 - shift, 10, 20, 10);
    ExpectBox(p.Metrics(), 0, 0, 16, 15 - shift + 20, 15 - shift + 10);
    auto index = Make<MUISubscript>(Text(u"a"), Text(u"1"));
    index->Measure(0);
    const auto& s = static_cast<const MUISubscript&>(*index);
    ExpectBox(s.Second()->Metrics(), 10, 20 - shift, 6, 15, 7);
    ExpectBox(s.Metrics(), 0, 0, 16, 15 + 20 - shift, 10);
}

TEST_F(MUIMetricsTest, RowAlignsChildrenOnTheTallestAxis) {
    // This fraction is 16 by 43 with its axis at 21. The string's axis is 10, so it moves down by
    // 11 to meet it.
    auto fraction = Make<MUIDivide>(Text(u"1"), Text(u"2"));
    auto row = Text(u"x").Concatenate(fraction);
    row->Measure(0);
    const auto& children = static_cast<const MUILinearObject&>(*row).Children();
    EXPECT_EQ(children[1]->Metrics().yOffset, 0);
    EXPECT_EQ(children[0]->Metrics().yOffset, 21 - 10);
    EXPECT_EQ(children[1]->Metrics().xOffset, 10);
    ExpectBox(row->Metrics(), 0, 0, 10 + 16, 43, 21);

    auto single = Make<MUILinearObject>(fraction);
    single->Measure(0);
    ExpectBox(single->Metrics(), 0, 0, 16, 43, 21);
    // A row without children has no size at all, whereas an empty string still takes up a
    // placeholder box.
    auto none = Make<MUILinearObject>();
    none->Measure(0);
    ExpectBox(none->Metrics(), 0, 0, 0, 0, 0);
}

TEST_F(MUIMetricsTest, GridAxisIsItsFirstRowAxis) {
    // Cells that are not set hold empty strings, which measure 10 by 20 like a character. That is
    // why the last row is 20 high although nothing is put there.
    RefHandle<MUIArray> grid = MUIArray::Construct(3, 2);
    grid->SetCell(0, 0, Text(u"abc"));
    grid->SetCell(1, 1, Make<MUIDivide>(Text(u"1"), Text(u"2")));
    grid->Measure(0);
    // Row heights 20, 43, 20 with gaps of 10; column widths 30 and 16.
    ExpectBox(grid->Metrics(), 0, 0, 30 + 10 + 16, 20 + 10 + 43 + 10 + 20, 10);
    // Within a row, cells meet on the tallest axis: row 1 starts at 20 + 10 = 30, the fraction's
    // axis is 21 and the empty cell's is 10, so that cell lands at 41.
    EXPECT_EQ(grid->GetCell(1, 0)->Metrics().yOffset, 30 + 21 - 10);
    EXPECT_EQ(grid->GetCell(1, 1)->Metrics().yOffset, 30);
    EXPECT_EQ(grid->GetCell(2, 1)->Metrics().xOffset, 40);
    EXPECT_EQ(grid->GetCell(2, 1)->Metrics().yOffset, 83);
}

TEST_F(MUIMetricsTest, EmptyStringIsThePlaceholderBox) {
    auto empty = MUIStringHandleEmpty();
    empty->Measure(0);
    ExpectBox(empty->Metrics(), 0, 0, 10, 20, 10);
    empty->Draw(0, 7, 8);
    // The size must be asserted before the first element is read, since an empty log would make
    // the index invalid.
    ASSERT_EQ(display_.log.size(), 1u);
    EXPECT_EQ(display_.log[0], "box 7,8 10x20");
}

TEST_F(MUIMetricsTest, SumCentresSignAndUpperLimitOverAWiderLowerLimit) {
    display_.SetLevelSize(1, 6, 15);
    // The arguments are upper limit, lower limit, body. The limits are set at level 1, so k=100 is
    // 5 * 6 = 30 wide and decides the column: the sign starts at (30 - 20) / 2 = 5 and the upper
    // limit at (30 - 6) / 2 = 12.
    auto sum = Make<MUISummation>(Text(u"n"), Text(u"k=100"), Text(u"k"));
    sum->Measure(0);
    const auto& s = static_cast<const MUISummation&>(*sum);
    // The sign is 20 by 40; the lower limit 30 wide.
    EXPECT_EQ(s.SymbolBox().xOffset, 5);
    EXPECT_EQ(s.Upper()->Metrics().xOffset, 12);
    EXPECT_EQ(s.Lower()->Metrics().xOffset, 0);
    EXPECT_EQ(s.Lower()->Metrics().yOffset, 15 + 40);
    EXPECT_EQ(s.Body()->Metrics().xOffset, 30);
    EXPECT_EQ(s.Metrics().axis, 40 / 2 + 15);
    EXPECT_EQ(s.Body()->Metrics().yOffset, 35 - 10);
    ExpectBox(s.Metrics(), 0, 0, 40, 15 + 40 + 15, 35);

    // No Position call comes first: Draw adds the measured offsets to the origin it is given, as
    // in 200 + 15 + 40 = 255 for the lower limit.
    sum->Draw(0, 100, 200);
    const std::vector<std::string> expected = {"text n L1 112,200", "text k=100 L1 100,255", "sum L0 105,215",
                                               "text k L0 130,225"};
    EXPECT_EQ(display_.log, expected);
}

TEST_F(MUIMetricsTest, TallBodyPushesTheSumDown) {
    // The inner fraction is 43 high, so the axis of the outer one is at 43 + 1 = 44. The body then
    // stays at the top, and the sign with its limits moves down until the axes agree.
    auto tall = Make<MUIDivide>(Make<MUIDivide>(Text(u"1"), Text(u"2")), Text(u"3"));
    auto integral = Make<MUIIntegration>(Text(u"b"), Text(u"a"), tall);
    integral->Measure(0);
    const auto& s = static_cast<const MUISummation&>(*integral);
    EXPECT_EQ(s.Body()->Metrics().yOffset, 0);
    EXPECT_GT(s.Upper()->Metrics().yOffset, 0);
    EXPECT_EQ(s.Metrics().axis, s.Body()->Metrics().axis);
    integral->Draw(0, 0, 0);
    // One entry is searched for instead of comparing the whole log, because the test sets no size
    // for the limits' level and so spells out no coordinates for them.
    EXPECT_NE(std::find(display_.log.begin(), display_.log.end(),
                        "int L0 0," + std::to_string(s.SymbolBox().yOffset)),
              display_.log.end());
}

TEST_F(MUIMetricsTest, PiecewiseHasNoClosingDelimiter) {
    auto fenced = Make<MUIParentheses>(Text(u"x"));
    auto piecewise = Make<MUIPiecewise>(Text(u"x"));
    fenced->Measure(0);
    piecewise->Measure(0);
    // A delimiter is 10 wide: two around x give 30, the single brace gives 20.
    EXPECT_EQ(fenced->Metrics().width, 30);
    EXPECT_EQ(piecewise->Metrics().width, 20);
    EXPECT_EQ(fenced->Metrics().height, 23);
    piecewise->Draw(0, 0, 0);
    fenced->Draw(0, 0, 0);
    // The recorder has no override for an opening parenthesis, so the fenced x leaves just its
    // text and the closing one. The content sits 1 below the top of the 23 high fence.
    const std::vector<std::string> expected = {"brace L0 0,0", "text x L0 10,1", "text x L0 10,1", ") L0 20,0"};
    EXPECT_EQ(display_.log, expected);
}

TEST_F(MUIMetricsTest, FractionBarAndPositionsFollowTheOrigin) {
    auto fraction = Make<MUIDivide>(Text(u"1"), Text(u"xyz"));
    auto row = Text(u"a").Concatenate(fraction);
    row->Measure(0);
    // Position stores absolute coordinates in the metrics and needs the offsets from Measure. The
    // fraction in the row is the same object as the handle above, so they can be read through it.
    row->Position(0, 100, 50);
    const auto& f = static_cast<const MUIDivide&>(*fraction);
    EXPECT_EQ(f.Metrics().x, 110);
    EXPECT_EQ(f.First()->Metrics().x, 110 + 13);
    EXPECT_EQ(f.Second()->Metrics().y, 50 + 23);
    row->Draw(0, 100, 50);
    // The row's axis is at 50 + 21 = 71, which is where the bar lies; the a starts 11 lower than
    // the row, at 61. The bar is drawn after both parts and spans the full width, 110 to 146.
    const std::vector<std::string> expected = {"text a L0 100,61", "text 1 L0 123,50", "text xyz L0 113,73",
                                               "bar L0 110-146 71"};
    EXPECT_EQ(display_.log, expected);
}

TEST_F(MUIMetricsTest, RadicalAndBarsUseTheDisplayLayout) {
    auto root = Make<MUISqrt>(Text(u"2"));
    root->Measure(0);
    const auto& r = static_cast<const MUISqrt&>(*root);
    // content at (8, 2); width 10 + 2 + 8, height 20 + 1 + 2
    ExpectBox(r.Child()->Metrics(), 8, 2, 10, 20, 10);
    ExpectBox(r.Metrics(), 0, 0, 20, 23, 12);
    auto bars = Make<MUIAbs>(Make<MUIDivide>(Text(u"1"), Text(u"2")));
    bars->Measure(0);
    // The bars add 10 on both sides and 3 to the height, with the content 1 below the top, hence
    // the axis at 22.
    EXPECT_EQ(bars->Metrics().width, 10 + 16 + 10);
    EXPECT_EQ(bars->Metrics().height, 43 + 3);
    EXPECT_EQ(bars->Metrics().axis, 1 + 21);
}

// Text without a display measures as nothing, so what remains is the overhang of 3 on both sides
// and the gap of 3. The pointer is cleared here because this test does not use the fixture.
TEST(MUIMetricsNoDisplayTest, MeasuringWithoutADisplayGivesDefaults) {
    SetCurrentMathDisplay(nullptr);
    auto fraction = Make<MUIDivide>(Text(u"1"), Text(u"2"));
    fraction->Measure(0);
    fraction->Draw(0, 0, 0);
    EXPECT_EQ(fraction->Metrics().width, 6);
    EXPECT_EQ(fraction->Metrics().height, 3);
}

}  // namespace
