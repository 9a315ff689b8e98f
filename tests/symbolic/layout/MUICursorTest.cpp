// Cursor movement, hit testing and selections on measured trees, with a
// display whose characters are all 10 wide and 20 high.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "symbolic/layout/FixedMetricMathDisplay.h"
#include "symbolic/layout/MUIArray.h"
#include "symbolic/layout/MUICursor.h"
#include "symbolic/layout/MUIFences.h"
#include "symbolic/layout/MUILinearObject.h"
#include "symbolic/layout/MUIScripts.h"

namespace {

// Every "W" is ten times as wide as any other character.
class WideWDisplay : public FixedMetricMathDisplay {
public:
    WideWDisplay() : FixedMetricMathDisplay(10, 20) {}
    void GetTextExtent(std::u16string_view text, int level, int& width, int& height) override
    {
        FixedMetricMathDisplay::GetTextExtent(text, level, width, height);
        for (char16_t c : text)
            width += c == u'W' ? 90 : 0;
    }
};

class MUICursorTest : public ::testing::Test {
protected:
    void SetUp() override { SetCurrentMathDisplay(&display_); }
    void TearDown() override { SetCurrentMathDisplay(nullptr); }

    static MUIObjectHandle Laid(MUIObjectHandle root)
    {
        root->Measure(0);
        root->Position(0, 0, 0);
        return root;
    }
    static MUIObjectHandle Row(std::initializer_list<MUIObjectHandle> children)
    {
        RefHandle<MUILinearObject> row(new MUILinearObject());
        for (const MUIObjectHandle& child : children)
            row->AppendChild(child);
        return MUIObjectHandle(row);
    }

    WideWDisplay display_;
};

}  // namespace

TEST_F(MUICursorTest, ArrowKeysInRowsFractionsScriptsAndGrids)
{
    const MUIObjectHandle numerator = Text(u"x");
    const MUIObjectHandle denominator = Text(u"yyy");
    const MUIObjectHandle fraction = Make<MUIDivide>(numerator, denominator);
    const MUIObjectHandle row = Laid(Row({Text(u"ab"), fraction, Text(u"c")}));

    MUICursor c(row, 1);
    EXPECT_EQ(MoveCursor(row, c, MUIDirection::Right, true), MUIMoveResult::Moved);
    EXPECT_EQ(c, MUICursor(row, 2));
    // Right from the end of ab enters the wider part of the fraction.
    EXPECT_EQ(MoveCursor(row, c, MUIDirection::Right, true), MUIMoveResult::Moved);
    EXPECT_EQ(c, MUICursor(denominator, 0));
    // Left from there leaves the fraction before it: the end of ab.
    EXPECT_EQ(MoveCursor(row, c, MUIDirection::Left, true), MUIMoveResult::Moved);
    EXPECT_EQ(c, MUICursor(row, 2));
    // A cursor on the fraction itself at 0 moving left is at its edge.
    MUICursor onFraction(fraction, 0);
    EXPECT_EQ(MoveCursor(fraction, onFraction, MUIDirection::Left, true), MUIMoveResult::AtEdge);

    // Down from the numerator lands at the closest boundary of the denominator.
    MUICursor inNumerator(numerator, 1);
    EXPECT_EQ(MoveCursor(row, inNumerator, MUIDirection::Down, true), MUIMoveResult::Moved);
    std::int32_t x1 = 0, x2 = 0, top = 0, bottom = 0;
    MUICursor(numerator, 1).GetCaret(x1, top, bottom);
    inNumerator.GetCaret(x2, top, bottom);
    EXPECT_EQ(inNumerator.Get(), denominator.Get());
    EXPECT_LE(std::abs(x2 - x1), 5);
    // Down from the denominator: nothing changes.
    MUICursor inDenominator(denominator, 2);
    EXPECT_EQ(MoveCursor(row, inDenominator, MUIDirection::Down, true), MUIMoveResult::AtEdge);
    EXPECT_EQ(inDenominator, MUICursor(denominator, 2));

    // Left from the start of a script lands at the end of the base.
    const MUIObjectHandle base = Text(u"x");
    const MUIObjectHandle script = Text(u"2");
    const MUIObjectHandle power = Laid(Make<MUISuperscript>(base, script));
    MUICursor inScript(script, 0);
    EXPECT_EQ(MoveCursor(power, inScript, MUIDirection::Left, true), MUIMoveResult::Moved);
    EXPECT_EQ(inScript, MUICursor(base, 1));

    // Up from the first row of a grid leaves the caret where it was.
    RefHandle<MUIArray> grid = MUIArray::Construct(2, 1);
    const MUIObjectHandle first = Text(u"p");
    const MUIObjectHandle second = Text(u"q");
    grid->SetCell(0, 0, first);
    grid->SetCell(1, 0, second);
    const MUIObjectHandle laidGrid = Laid(MUIObjectHandle(grid));
    MUICursor inGrid(first, 1);
    EXPECT_EQ(MoveCursor(laidGrid, inGrid, MUIDirection::Up, true), MUIMoveResult::NotHere);
    EXPECT_EQ(inGrid, MUICursor(first, 1));
    EXPECT_EQ(MoveCursor(laidGrid, inGrid, MUIDirection::Down, true), MUIMoveResult::Moved);
    EXPECT_EQ(inGrid.Get(), second.Get());
}

TEST_F(MUICursorTest, HitTestsAndSelections)
{
    const MUIObjectHandle numerator = Text(u"x");
    const MUIObjectHandle fraction = Make<MUIDivide>(numerator, Text(u"y"));
    const MUIObjectHandle row = Laid(Row({Text(u"a"), fraction, Text(u"bc")}));
    EXPECT_EQ(HitTest(row, -50, 10), MUICursor(row, 0));
    EXPECT_EQ(HitTest(row, 10000, 10), MUICursor(row, row->GetExtent() - 1));
    // The first character of a string whose later characters are wide.
    const MUIObjectHandle wide = Laid(Text(u"aWWWW"));
    for (int x = 0; x < 10; ++x) {
        const MUICursor hit = HitTest(wide, x, 10);
        EXPECT_LE(hit.Position(), 1) << x;
    }
    // Dragged from inside the numerator to after b: the fraction and b.
    const MUISelection selection = GetSelection(row, MUICursor(numerator, 0), MUICursor(row, 3));
    EXPECT_EQ(selection.Get(), row.Get());
    EXPECT_EQ(selection.GetStart(), 1);
    EXPECT_EQ(selection.GetEnd(), 3);
    EXPECT_EQ(Narrow(selection.Extract()->ToLinearText()), "(x)/(y)b");
    // Both ends in the numerator: a selection there.
    EXPECT_EQ(GetSelection(row, MUICursor(numerator, 1), MUICursor(numerator, 0)).GetEnd(), 1);
    // Clicking in a fraction's numerator half.
    const MUICursor inFraction = HitTest(row, fraction->Metrics().x + fraction->Metrics().width / 2, 1);
    EXPECT_EQ(inFraction.Get(), numerator.Get());
}
