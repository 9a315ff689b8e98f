// Structure of layouts: concatenation, head and tail, extent, parentheses,
// grids.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "symbolic/layout/MUIArray.h"
#include "symbolic/layout/MUIFences.h"
#include "symbolic/layout/MUILinearObject.h"
#include "symbolic/layout/MUIScripts.h"

namespace {

// A new object comes back from every call, so tests that compare identity keep one handle and
// reuse it.
MUIObjectHandle Fraction() { return Make<MUIDivide>(Text(u"1"), Text(u"x")); }

// The check is an EXPECT because ASSERT macros can be used only in functions returning void. The
// reference points into the handle's object, so the handle has to outlive it.
const MUILinearObject& AsRow(const MUIObjectHandle& h) {
    EXPECT_EQ(h->GetKind(), MUIKind::Row);
    return static_cast<const MUILinearObject&>(*h);
}

TEST(MUIObjectTest, HandlesAreNeverEmpty) {
    // A handle made from nothing, or from a null pointer, holds an empty string object, so it can
    // be dereferenced without a check.
    MUIObjectHandle none;
    EXPECT_TRUE(none->IsEmpty());
    EXPECT_EQ(none->GetKind(), MUIKind::String);
    MUIObjectHandle fromNull(static_cast<MUIObject*>(nullptr));
    EXPECT_TRUE(fromNull->IsEmpty());
    EXPECT_FALSE(Fraction()->IsEmpty());
}

TEST(MUIObjectTest, ConcatenatingStringsMergesThem) {
    MUIObjectHandle ab = Text(u"ab").Concatenate(Text(u"cd"));
    EXPECT_EQ(StringOf(ab), "abcd");
}

TEST(MUIObjectTest, EmptyOperandsGiveTheOtherObjectItself) {
    // Pointers are compared, not texts: joining with an empty string must neither copy the other
    // operand nor wrap it in a row.
    MUIObjectHandle f = Fraction();
    EXPECT_EQ(MUIStringHandleEmpty().Concatenate(f).Get(), f.Get());
    EXPECT_EQ(f.Concatenate(MUIStringHandleEmpty()).Get(), f.Get());
    MUIObjectHandle row = Make<MUILinearObject>(Text(u"x"), f);
    EXPECT_EQ(row.Concatenate(MUIStringHandleEmpty()).Get(), row.Get());
}

TEST(MUIObjectTest, RowsStayFlatAndEndStringsMerge) {
    MUIObjectHandle f = Fraction();
    MUIObjectHandle row = Text(u"x").Concatenate(f);
    ASSERT_EQ(AsRow(row).Children().size(), 2u);
    MUIObjectHandle withY = row.Concatenate(Text(u"y"));
    ASSERT_EQ(AsRow(withY).Children().size(), 3u);
    EXPECT_EQ(StringOf(AsRow(withY).Children()[2]), "y");
    // The z joins the y at the end of the row, so the count stays at 3. The merge goes into a new
    // string, since withY still refers to the old one.
    MUIObjectHandle withZ = withY.Concatenate(Text(u"z"));
    ASSERT_EQ(AsRow(withZ).Children().size(), 3u);
    EXPECT_EQ(StringOf(AsRow(withZ).Children()[2]), "yz");
    // The operands are not changed.
    EXPECT_EQ(StringOf(AsRow(withY).Children()[2]), "y");
    // The children of the right-hand row are taken over one by one, 3 + 2 = 5. The same fraction
    // object now stands in the row twice, which shared handles allow.
    MUIObjectHandle both = withZ.Concatenate(Make<MUILinearObject>(f, Text(u"w")));
    ASSERT_EQ(AsRow(both).Children().size(), 5u);
    for (const MUIObjectHandle& child : AsRow(both).Children()) {
        EXPECT_NE(child->GetKind(), MUIKind::Row);
    }
    // A compound object followed by a string, and a string before a row.
    EXPECT_EQ(AsRow(f.Concatenate(Text(u"a"))).Children().size(), 2u);
    // A string put before a row becomes a child of its own, even when the row starts with a
    // string: a, b and the fraction make 3.
    MUIObjectHandle front = Text(u"a").Concatenate(Make<MUILinearObject>(Text(u"b"), f));
    ASSERT_EQ(AsRow(front).Children().size(), 3u);
}

TEST(MUIObjectTest, HeadAndTailAtCursorPositions) {
    MUIObjectHandle abc = Text(u"abc");
    EXPECT_EQ(StringOf(abc.Head(2)), "ab");
    EXPECT_EQ(StringOf(abc.Tail(2)), "c");
    // A position past the end is clamped, which leaves an empty tail.
    EXPECT_EQ(StringOf(abc.Tail(5)), "");
    // A cut at either edge returns the object itself and makes no copy.
    EXPECT_EQ(abc.Head(3).Get(), abc.Get());
    EXPECT_EQ(abc.Tail(0).Get(), abc.Get());
    MUIObjectHandle f = Fraction();
    // A compound object cannot be cut. It has two positions, 0 before it and 1 after it.
    EXPECT_TRUE(f.Head(0)->IsEmpty());
    EXPECT_EQ(f.Head(1).Get(), f.Get());
    EXPECT_TRUE(f.Tail(1)->IsEmpty());
    EXPECT_EQ(f.Tail(0).Get(), f.Get());
    // The range is half open: characters 1 and 2 are taken, 3 is not.
    EXPECT_EQ(StringOf(Text(u"abcd").Extract(1, 3)), "bc");
    EXPECT_EQ(StringOf(abc.Last(1)), "c");
}

TEST(MUIObjectTest, RowExtentCountsChildBoundaries) {
    MUIObjectHandle row = Text(u"ab").Concatenate(Fraction()).Concatenate(Text(u"cd"));
    // The extent counts cursor positions: 2 + 1 + 2 steps give the positions 0 to 5, which is 6.
    EXPECT_EQ(row->GetExtent(), 6);
    auto* grown = static_cast<MUILinearObject*>(row.Get());
    // AppendChild changes the row in place, so the extent has to follow at once; the fraction adds
    // one step.
    grown->AppendChild(Fraction());
    EXPECT_EQ(row->GetExtent(), 7);
}

// Head(n) followed by Tail(n) gives back the whole row, at every position.
TEST(MUIObjectTest, RowHeadAndTailSplitIntoTheWhole) {
    MUIObjectHandle f = Fraction();
    MUIObjectHandle row = Text(u"ab").Concatenate(f).Concatenate(Text(u"cd")).Concatenate(Fraction());
    ASSERT_EQ(row->GetExtent(), 7);
    // The valid positions are 0 to 6. The loop goes beyond both ends, where one half must be empty
    // and the other the whole row. Text and extent are compared, not the number of children,
    // because a string joined before a row stays separate, so a cut inside ab need not give the
    // same children back.
    for (int n = -1; n <= 9; ++n) {
        MUIObjectHandle joined = row.Head(n).Concatenate(row.Tail(n));
        EXPECT_EQ(Narrow(joined->ToLinearText()), Narrow(row->ToLinearText())) << "n = " << n;
        EXPECT_EQ(joined->GetExtent(), 7) << "n = " << n;
    }
    EXPECT_EQ(Narrow(row.Head(1)->ToLinearText()), "a");
    EXPECT_EQ(Narrow(row.Head(2)->ToLinearText()), "ab");
    EXPECT_EQ(Narrow(row.Head(3)->ToLinearText()), "ab(1)/(x)");
    // Position 2 follows ab, 3 the fraction and 4 the c, so the tail begins with d.
    EXPECT_EQ(Narrow(row.Tail(4)->ToLinearText()), "d(1)/(x)");
}

TEST(MUIObjectTest, ParenthesizeFencesCompoundObjectsOnly) {
    // A string gets its parentheses as characters and stays a string; a compound object is wrapped
    // in a fence that shares it as its child.
    EXPECT_EQ(StringOf(Text(u"x+1")->Parenthesize()), "(x+1)");
    MUIObjectHandle f = Fraction();
    MUIObjectHandle fenced = f->Parenthesize();
    ASSERT_EQ(fenced->GetKind(), MUIKind::Parentheses);
    EXPECT_EQ(static_cast<const MUIParentheses&>(*fenced).Child().Get(), f.Get());
}

TEST(MUIObjectTest, ResizingAGridKeepsItsCells) {
    RefHandle<MUIArray> grid = MUIArray::Construct(2, 2);
    grid->SetCell(0, 0, Text(u"a"));
    grid->SetCell(0, 1, Text(u"b"));
    grid->SetCell(1, 0, Text(u"c"));
    grid->SetCell(1, 1, Text(u"d"));
    // Row 5 is outside the grid, and setting a cell there has no effect.
    grid->SetCell(5, 0, Text(u"ignored"));
    grid->Resize(3, 2);
    EXPECT_EQ(StringOf(grid->GetCell(0, 1)), "b");
    EXPECT_EQ(StringOf(grid->GetCell(1, 0)), "c");
    EXPECT_TRUE(grid->GetCell(2, 0)->IsEmpty());
    EXPECT_TRUE(grid->GetCell(2, 1)->IsEmpty());
    // Shrinking drops the cells outside the new size. Asking for one of them afterwards gives an
    // empty string.
    grid->Resize(1, 1);
    EXPECT_EQ(StringOf(grid->GetCell(0, 0)), "a");
    EXPECT_TRUE(grid->GetCell(0, 1)->IsEmpty());
}

TEST(MUIObjectTest, PiecewiseAddsRowsToItsGrid) {
    RefHandle<MUIArray> grid = MUIArray::Construct(1, 2);
    auto piecewise = RefHandle<MUIPiecewise>(new MUIPiecewise(MUIObjectHandle(grid)));
    // The piecewise shares the grid with the handle above, so the new row is visible through it.
    piecewise->AddRow();
    EXPECT_EQ(grid->GetRows(), 2);
    EXPECT_EQ(grid->GetColumns(), 2);
    auto overString = RefHandle<MUIPiecewise>(new MUIPiecewise(Text(u"x")));
    // With a child that is not a grid there is nothing to add a row to, and the child stays as it
    // was.
    overString->AddRow();
    EXPECT_EQ(overString->Child()->GetKind(), MUIKind::String);
}

TEST(MUIObjectTest, SharedSubtreesLiveAsLongAsAnyTree) {
    MUIObjectHandle f = Fraction();
    MUIObjectHandle row = Text(u"a").Concatenate(f);
    f = MUIObjectHandle();
    EXPECT_EQ(Narrow(row->ToLinearText()), "a(1)/(x)");
    // The row's own reference is the one left, so neither Concatenate nor its temporaries kept
    // another.
    EXPECT_EQ(AsRow(row).Children()[1]->GetRefCount(), 1);
}

}  // namespace
