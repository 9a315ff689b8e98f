// SymExpression: ownership, the parser's operations, and the kinds read.
#include <gtest/gtest.h>

#include "symbolic/core/SCBufObject.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/core/WideString.h"

namespace {

SymScalar Var(const char* name, double value) { return SymScalar::ConstructVariableText(WideFromText(name), value); }

}  // namespace

TEST(SymExpressionTest, CopiesOwnSeparateObjects)
{
    const SymExpression original(SymScalar::ConstructInt(2));
    // The copy gets an object of its own, so assigning to it or clearing it later leaves original
    // at 2.
    SymExpression copy = original;
    ASSERT_NE(copy.GetObject(), original.GetObject());
    copy = SymExpression(SymScalar::ConstructInt(3));
    EXPECT_EQ(original.ToText(15), u"2");
    // Self-assignment must not lose the object before it has been copied; the value 3 has to
    // survive.
    copy.Assign(copy);
    EXPECT_EQ(copy.ToText(15), u"3");
    copy.Clear();
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(copy.GetKind(), SymExpressionKind::Empty);
    EXPECT_EQ(copy.ToText(15), u"");
}

TEST(SymExpressionTest, ArithmeticNeedsTwoScalarsElseCopiesTheLeftOperand)
{
    const SymExpression x(Var("x", 2.0));
    const SymExpression three(SymScalar::ConstructInt(3));
    const SymExpression empty;
    const SymExpression sum = SymExpression::Add(x, three);
    EXPECT_EQ(sum.AsSymScalar().GetValue().value, 5.0);
    EXPECT_EQ(SymExpression::Power(x, three).AsSymScalar().GetValue().value, 8.0);
    EXPECT_EQ(SymExpression::Negate(x).AsSymScalar().GetValue().value, -2.0);
    // The left operand is copied whichever side is empty: empty * 3 stays empty, and 3 - empty is
    // 3.
    EXPECT_TRUE(SymExpression::Multiply(empty, three).IsEmpty());
    EXPECT_EQ(SymExpression::Subtract(three, empty).ToText(15), u"3");
}

TEST(SymExpressionTest, ListsAreBuiltInPlace)
{
    SymExpression list = SymExpression::MakeList(SymExpression(SymScalar::ConstructInt(1)));
    ASSERT_EQ(list.AsSymScalar().GetTypeId(), NodeType::List);
    // Unlike copying an expression, appending changes the node that list already holds. The
    // returned expression refers to that same node, so both show two operands.
    const SymExpression appended = SymExpression::AppendToList(list, SymExpression(SymScalar::ConstructInt(2)));
    EXPECT_EQ(list.AsSymScalar()->GetOperandCount(), 2) << "appended to the node itself";
    EXPECT_EQ(appended.AsSymScalar().GetNode(), list.AsSymScalar().GetNode());
    // Not a list: nothing is appended.
    const SymExpression one(SymScalar::ConstructInt(1));
    EXPECT_EQ(SymExpression::AppendToList(one, one).ToText(15), u"1");
}

TEST(SymExpressionTest, KindsWithoutAReaderAreRefused)
{
    // A vector body (kind 2) while no vector maker is registered.
    const std::uint8_t vector[] = {12, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
    // The expression starts with a value, so being empty after the refused read proves that the
    // old content was dropped. Both reads end empty; only the return value tells a refused kind
    // from a valid empty expression.
    SymExpression e(SymScalar::ConstructInt(1));
    EXPECT_FALSE(e.ReadFromBuffer(vector, sizeof vector));
    EXPECT_TRUE(e.IsEmpty());
    const std::uint8_t empty[] = {12, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(e.ReadFromBuffer(empty, sizeof empty));
    EXPECT_TRUE(e.IsEmpty());
}

TEST(SymExpressionTest, SimplifiedSubstitutedAndNumericForms)
{
    const SymScalar x = Var("x", 2.0);
    const SymExpression e(SymAdd(x, x));
    // Substitution gives 5 + 5, already simplified to 10, and leaves e alone: the numeric form
    // taken afterwards still uses x = 2 and gives 4.
    const SymExpression substituted = e.GetObject()->SubstitutedExpression(x, SymScalar::ConstructInt(5));
    EXPECT_EQ(substituted.ToText(15), u"10");
    EXPECT_EQ(e.GetObject()->NumericExpression().AsSymScalar().GetTypeId(), NodeType::Real);
    EXPECT_EQ(e.GetObject()->NumericExpression().AsSymScalar().GetValue().value, 4.0);
}
