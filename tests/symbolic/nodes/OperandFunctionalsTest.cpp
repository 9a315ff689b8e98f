/*
 * Checks visitors that take a handle and rewrite the expression it holds: marking operands inert
 * and unmarking them, distributing a factor over a sum, raising to a power, and expanding. Marking
 * and expanding walk the skeleton of sums, products and integer powers and treat what lies below
 * it as a unit. Results are read back from the same handle as text, node type, operand count or
 * node identity.
 */
#include "symbolic/nodes/OperandFunctionals.h"

#include <gtest/gtest.h>

#include "symbolic/nodes/InertFunctionals.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/SumRValue.h"

namespace {

SymScalar Var(const char* name) { return SymScalar::ConstructVariableText(WideFromText(name), SCReal(0.5)); }
SymScalar Half() { return RVRational::MakeReduced(SCBigInteger::ConstructFromInt(1), SCBigInteger::ConstructFromInt(2)); }
std::string Text(const SymScalar& x) { return wide_string_detail::ToUtf8(x.ToLinearText(15)); }

}  // namespace

TEST(OperandFunctionalsTest, InertMarksWrapOffTheSkeletonAndComeOffByTag)
{
    const SymScalar x = Var("x"), y = Var("y");
    // x^(1/2) * y + 2.5 + y^2: the root and the real are wrapped, y^2 is skeleton.
    SymScalar e(new SumRValue({SymScalar(new ProductRValue(SymScalar(new PowerRValue(x, Half())), y)),
                               SymScalar::ConstructReal(SCReal(2.5)), SymScalar(new PowerRValue(y, SymScalar::ConstructInt(2)))}));
    const std::string before = Text(e);
    const std::int32_t tag = NextInertTag();
    EXPECT_NE(NextInertTag(), tag);
    // The tag ties a wrapper to the call that made it. Removal with tag + 1000 must therefore
    // leave both wrappers standing, and removal with the tag itself must restore the text saved
    // before marking.
    MakeInertFunctional(tag).Visit(e);
    EXPECT_EQ(Text(e), "((inert((x)^(1/2))*y)+inert(2.5)+(y)^(2))");
    RemoveInertFunctional(tag + 1000).Visit(e);
    EXPECT_EQ(Text(e), "((inert((x)^(1/2))*y)+inert(2.5)+(y)^(2))");
    RemoveInertFunctional(tag).Visit(e);
    EXPECT_EQ(Text(e), before);
}

TEST(OperandFunctionalsTest, DistributeAndPowerRewriteTheVisitedHandle)
{
    const SymScalar a = Var("a"), b = Var("b"), c = Var("c");
    SymScalar h(new SumRValue(a, b));
    // Distributing c over a + b leaves a sum of two products, so the operand count stays 2.
    DistributeFunctional(c).Visit(h);
    EXPECT_EQ(h->GetOperandCount(), 2);
    EXPECT_EQ(h.GetTypeId(), NodeType::Sum);
    SymScalar factor = SymScalar::ConstructInt(3);
    PowerFunctional(SymScalar::ConstructInt(2)).Visit(factor);
    EXPECT_EQ(Text(factor), "9");
}

TEST(OperandFunctionalsTest, ExpandFunctionalExpandsThroughTheSkeleton)
{
    const SymScalar a = Var("a"), b = Var("b");
    const SymScalar square(new PowerRValue(SymScalar(new SumRValue(a, b)), SymScalar::ConstructInt(2)));
    SymScalar e(new ProductRValue(square, SymScalar::ConstructInt(2)));
    ExpandFunctional().Visit(e);
    // 2(a + b)^2 gives 2a^2 + 4ab + 2b^2, three terms once Simplify has collected like products.
    EXPECT_EQ(e.Simplify().GetTypeId(), NodeType::Sum);
    EXPECT_EQ(e.Simplify()->GetOperandCount(), 3);
    // Below a function the skeleton ends: the power inside stays.
    SymScalar inside = SymSin(square, false);
    ExpandFunctional().Visit(inside);
    // Comparing node pointers shows that the argument was left in place and not rebuilt as an
    // equal tree.
    EXPECT_EQ(inside->GetFirstOperand().GetNode(), square.GetNode());
}
