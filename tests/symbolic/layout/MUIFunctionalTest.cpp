// Inserting and deleting through the handles of a tree, and the search for
// the enclosing object of a kind.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "symbolic/layout/MUIArray.h"
#include "symbolic/layout/MUIFences.h"
#include "symbolic/layout/MUIFunctional.h"
#include "symbolic/layout/MUILinearObject.h"
#include "symbolic/layout/MUIScripts.h"

TEST(MUIFunctionalTest, InsertAndDeleteAtTheCursor)
{
    // A string into a string merges; the cursor follows the inserted text.
    MUIObjectHandle root = Text(u"ab");
    MUICursor cursor(root, 1);
    root = ApplyInsert(root, Text(u"x"), cursor);
    EXPECT_EQ(StringOf(root), "axb");
    EXPECT_EQ(cursor, MUICursor(root, 2));

    // A fraction into a string: the row [a, fraction, b], cursor after it.
    root = Text(u"ab");
    cursor = MUICursor(root, 1);
    root = ApplyInsert(root, Make<MUIDivide>(Text(u"p"), Text(u"q")), cursor);
    ASSERT_EQ(root->GetKind(), MUIKind::Row);
    EXPECT_EQ(Narrow(root->ToLinearText()), "a(p)/(q)b");
    EXPECT_EQ(cursor, MUICursor(root, 2));

    // Deleting positions 1 to 2 removes the fraction and merges a and b.
    root = ApplyDeleteSelection(root, MUISelection(root, 2, 1), cursor);
    EXPECT_EQ(StringOf(root), "ab");
    EXPECT_EQ(cursor, MUICursor(root, 1));

    // At position 0 the object comes first, the cursor right after it.
    root = Text(u"ab");
    cursor = MUICursor(root, 0);
    root = ApplyInsert(root, Text(u"z"), cursor);
    EXPECT_EQ(StringOf(root), "zab");
    EXPECT_EQ(cursor.Position(), 1);

    // Deleting the whole extent of a string leaves an empty string.
    root = ApplyDeleteSelection(root, MUISelection(root, 0, 3), cursor);
    EXPECT_TRUE(root->IsEmpty());
    EXPECT_EQ(cursor, MUICursor(root, 0));

    // Inside a numerator: the fraction keeps its place and gets the new child.
    const MUIObjectHandle numerator = Text(u"x");
    const MUIObjectHandle fraction = Make<MUIDivide>(numerator, Text(u"y"));
    root = fraction;
    cursor = MUICursor(numerator, 1);
    root = ApplyInsert(root, Text(u"2"), cursor);
    EXPECT_EQ(root.Get(), fraction.Get());
    EXPECT_EQ(Narrow(root->ToLinearText()), "(x2)/(y)");
}

TEST(MUIFunctionalTest, EnclosingObjectOfAKind)
{
    RefHandle<MUIArray> grid = MUIArray::Construct(2, 2);
    const MUIObjectHandle cell = Text(u"x>0");
    grid->SetCell(0, 1, cell);
    const MUIObjectHandle piecewise = Make<MUIPiecewise>(MUIObjectHandle(grid));
    const MUIObjectHandle outside = Text(u"y");
    MUIObjectHandle root(new MUILinearObject(outside, piecewise));
    CursorInTypeFunctional inCell(MUICursor(cell, 1), MUIKind::Piecewise);
    inCell.Visit(root);
    EXPECT_EQ(inCell.GetFound(), piecewise.Get());
    CursorInTypeFunctional notInside(MUICursor(outside, 0), MUIKind::Piecewise);
    notInside.Visit(root);
    EXPECT_EQ(notInside.GetFound(), nullptr);
}
