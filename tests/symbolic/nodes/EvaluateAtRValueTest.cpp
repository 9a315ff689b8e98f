/*
 * Checks the node for an expression taken at a given substitution, and the two-operand sum and
 * difference nodes, through their values, texts, derivatives and MathML.
 */
#include "symbolic/nodes/EvaluateAtRValue.h"

#include <gtest/gtest.h>

#include "symbolic/nodes/BinarySumRValue.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/ProductRValue.h"

using namespace nodetest;

TEST(EvaluateAtRValueTest, ValueTextAndDerivative)
{
    const SymScalar x = Var("x", 3.0);
    const SymScalar at(new EvaluateAtRValue(SymPower(x, Int(2)), EqualRValue::ConstructSides(x, Int(1), false, true)));
    // The value comes from the first operand at x's stored 3, hence 9; the substitution x = 1
    // appears in the text and the MathML.
    EXPECT_EQ(at.GetValue().value, 9.0);
    EXPECT_EQ(Text(at), Text(SymPower(x, Int(2))) + "|x=1");
    const SymScalar d = Differentiate(at, x);
    ASSERT_EQ(d.GetTypeId(), NodeType::EvaluateAt);
    // The derivative shares the substitution node itself, so only the expression part is
    // differentiated.
    EXPECT_EQ(d->GetSecondOperand().GetNode(), at->GetSecondOperand().GetNode());
    // Content MathML carries the substitution out: x^2 at x = 1.
    EXPECT_EQ(at->ToContentMathML({}), SymPower(Int(1), Int(2))->ToContentMathML({}));
}

TEST(EvaluateAtRValueTest, LegacySumAndDifference)
{
    const SymScalar x = Var("x", 3.0);
    const SymScalar y = Var("y", 1.0);
    const SymScalar sum(new BinarySumRValue(x, y));
    const SymScalar difference(new DifferenceRValue(x, y));
    EXPECT_EQ(Text(sum), "x+y");
    EXPECT_EQ(Text(difference), "(x)-(y)");
    // Whole in parentheses in the targets, so that no neighbouring operator takes an operand.
    EXPECT_EQ(Narrow(difference->ToCText()), "((x)-(y))");
    // The sum keeps its own parentheses inside the product; without them C would multiply y by y
    // first.
    EXPECT_EQ(Narrow(SymScalar(new ProductRValue(NaryRValue::OperandList{sum, y}))->ToCText()), "(((x)+(y))*y)");
    EXPECT_EQ(sum.GetValue().value, 4.0);
    EXPECT_EQ(difference.GetValue().value, 2.0);
    EXPECT_EQ(Differentiate(difference, x).GetValue().value, 1.0);
    EXPECT_EQ(Differentiate(difference, y).GetValue().value, -1.0);
    EXPECT_EQ(Narrow(sum->ToContentMathML({})), "<apply><plus/><ci>x</ci><ci>y</ci></apply>");
}
