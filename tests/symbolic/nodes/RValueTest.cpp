/*
 * Checks what node classes share: cached values, operand access, fallback texts and names,
 * canonical comparison and precedence. A node keeps its value with the stamp of the pass that
 * computed it; advancing the stamp makes that value stale, and a refresh then recomputes a shared
 * node once. Counting nodes, which add 1 to their operand and count their evaluations, make this
 * visible.
 */
#include "symbolic/nodes/RValue.h"

#include <gtest/gtest.h>

#include <thread>

#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/SumRValue.h"

using namespace nodetest;

namespace {

// These helpers construct the classes directly, so the tests can rely on the node type and the
// order of the operands.
SymScalar Sum(const SymScalar& a, const SymScalar& b) { return SymScalar(new SumRValue(a, b)); }
SymScalar Product(const SymScalar& a, const SymScalar& b) { return SymScalar(new ProductRValue(a, b)); }
SymScalar Power(const SymScalar& a, const SymScalar& b) { return SymScalar(new PowerRValue(a, b)); }

}  // namespace

TEST(RValueTest, NewNodeIsStaleAndRecomputedOnFirstRefresh)
{
    int evaluations = 0;
    SymScalar f = Counting(Int(2), &evaluations);
    evaluations = 0;  // the handle read the node's value once
    // A stamp one behind the current one marks the value as stale, so the first refresh computes
    // it without any call to Advance.
    EXPECT_EQ(f->GetValueStamp(), GlobalEvaluationStamp::Current() - 1);
    f->RefreshCachedValue();
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(f->GetCachedValue().value, 3.0);
    // The stamp has not moved since the last refresh, so the cached 2 + 1 = 3 is reused and the
    // count stays at 1.
    f->RefreshCachedValue();
    EXPECT_EQ(evaluations, 1);
}

TEST(RValueTest, SharedNodeIsRecomputedOncePerPass)
{
    int evaluations = 0;
    const SymScalar shared = Counting(Var("x", 1.0), &evaluations);
    // The root reaches the shared node twice, directly and through the outer counting node. The
    // outer node gets no counter, so the count belongs to the shared node alone.
    SymScalar root = Sum(shared, Counting(shared));
    evaluations = 0;
    GlobalEvaluationStamp::Advance();
    root->RefreshCachedValue();
    EXPECT_EQ(evaluations, 1);
    // The shared node is worth 1 + 1 = 2 and the outer one 2 + 1 = 3.
    EXPECT_EQ(root->GetCachedValue().value, 2.0 + 3.0);
    GlobalEvaluationStamp::Advance();
    root->RefreshCachedValue();
    EXPECT_EQ(evaluations, 2);
}

TEST(RValueTest, EvaluationStampIsPerThread)
{
    const std::int32_t before = GlobalEvaluationStamp::Current();
    std::int32_t inOtherThread = 0;
    std::thread worker([&inOtherThread] {
        for (int i = 0; i < 1000; ++i)
            GlobalEvaluationStamp::Advance();
        inOtherThread = GlobalEvaluationStamp::Current();
    });
    // Joining first makes the worker's write to inOtherThread visible here. The exact 1000 also
    // shows that a new thread's stamp starts at 0.
    worker.join();
    EXPECT_EQ(inOtherThread, 1000);
    EXPECT_EQ(GlobalEvaluationStamp::Current(), before);
}

TEST(RValueTest, LeafAndBinaryOperandAccessorsFallBack)
{
    const SymScalar x = Var("x");
    // A leaf names itself as its first operand and reports a count of 1, though it has no operand
    // cell. A walk that followed first operands without checking the node type would not end.
    EXPECT_EQ(x->GetFirstOperand().GetNode(), x.GetNode());
    EXPECT_EQ(x->GetOperandCount(), 1);
    EXPECT_EQ(x->GetFirstOperandCell(), nullptr);
    const SymScalar y = Var("y");
    const SymScalar p = Power(x, y);
    // Asking past the end falls back to the last operand: this node has two, so the fourth is y.
    EXPECT_EQ(p->GetFourthOperand().GetNode(), y.GetNode());
    EXPECT_EQ(p->GetLastOperand().GetNode(), y.GetNode());
    EXPECT_EQ(p->GetOperandCount(), 2);
}

TEST(RValueTest, NegatedBuildsProductOfNodeAndMinusOne)
{
    const SymScalar x = Var("x", 2.0);
    const SymScalar n = x->Negated();
    ASSERT_EQ(n.GetTypeId(), NodeType::Product);
    EXPECT_EQ(n->GetFirstOperand().GetNode(), x.GetNode());
    EXPECT_TRUE(n->GetSecondOperand()->IsMinusOne());
    EXPECT_EQ(n.GetValue().value, -2.0);
}

TEST(RValueTest, InfiniteValuesHaveComputerAlgebraDefaults)
{
    struct Case {
        SCReal value;
        const char* mupad;
        const char* derive;
    };
    const Case cases[] = {
        {SCReal::ConstructFromKind(SCReal::PlusInfinity), "infinity", "inf"},
        {SCReal::ConstructFromKind(SCReal::MinusInfinity), "-infinity", "-inf"},
        {SCReal::ConstructFromKind(SCReal::Indeterminate), "indeterminate", "indeterminate"},
    };
    for (const Case& c : cases) {
        // A sum's value comes from its operands; its own text would differ.
        const SymScalar node = SymScalar::ConstructReal(c.value);
        const RValue& base = *node;
        // The qualified call bypasses virtual dispatch, so the base class default is tested even
        // though the node belongs to a derived class.
        EXPECT_EQ(Narrow(base.RValue::ToMuPADText(7)), c.mupad);
        EXPECT_EQ(Narrow(base.RValue::ToDeriveText(7)), c.derive);
        EXPECT_EQ(Narrow(base.RValue::ToMaximaText(7)), c.derive);
    }
}

TEST(RValueTest, CCommentWrapsOwnText)
{
    EXPECT_EQ(Narrow(Var("x")->ToCComment()), "/*x*/");
    EXPECT_EQ(Narrow(Var("x")->ToCCommentAlt()), "/*x*/");
}

TEST(RValueTest, UnaryNamesFollowFallbackRules)
{
    const SymScalar f(new CountingRValue(Var("x"), nullptr, u"sinh"));
    const auto& unary = static_cast<const UnaryRValue&>(*f);
    EXPECT_EQ(Narrow(unary.GetMathematicaName()), "Sinh");
    EXPECT_EQ(Narrow(unary.GetCSharpName()), "Math.Sinh");
    // The argument selects the form: 0 gives the qualified name, 1 the bare one.
    EXPECT_EQ(Narrow(unary.GetVisualBasicName(0)), "Math.Sinh");
    EXPECT_EQ(Narrow(unary.GetVisualBasicName(1)), "Sinh");
    EXPECT_EQ(Narrow(unary.GetJavaName()), "Math.sinh");
    EXPECT_EQ(Narrow(unary.GetLuaName()), "math.sinh");
    EXPECT_EQ(Narrow(f->ToMathematicaText(15)), "Sinh[x]");
    EXPECT_EQ(Text(f), "sinh(x)");
    // An empty name has no first letter to capitalise and must come back empty.
    const SymScalar unnamed(new CountingRValue(Var("x"), nullptr, u""));
    EXPECT_EQ(Narrow(static_cast<const UnaryRValue&>(*unnamed).GetMathematicaName()), "");
}

TEST(RValueTest, CanonicalOrderAcrossKinds)
{
    const SymScalar two = Int(2);
    const SymScalar x = Var("x");
    const SymScalar sum = Sum(x, Var("y"));
    // Swapping the two sides swaps 2 and 1, while 0 leaves the order undecided.
    EXPECT_EQ(two->CompareCanonical(*sum), 2);
    EXPECT_EQ(sum->CompareCanonical(*two), 1);
    // Two sums tie at this level; the comparison object breaks the tie.
    EXPECT_EQ(sum->CompareCanonical(*Sum(Var("a"), Var("b"))), 0);
    // A product decides against another kind; the variable sees the mirror.
    const SymScalar product = Product(x, Var("y"));
    EXPECT_EQ(product->CompareCanonical(*x), 1);
    EXPECT_EQ(x->CompareCanonical(*product), 2);
}

TEST(RValueTest, FormalDerivativeAndDegreeByCanonicalEquality)
{
    const SymScalar x = Var("x");
    const SymScalar otherX = Var("x", 5.0);
    EXPECT_TRUE(x->DerivativeWithRespectTo(otherX).IsOne());
    EXPECT_TRUE(x->DerivativeWithRespectTo(Var("y")).IsZero());
    EXPECT_EQ(x->Degree(otherX), 1);
    EXPECT_EQ(x->Degree(Var("y")), 0);
}

TEST(RValueTest, SplitCommonFactorOfLeaves)
{
    SymScalar other = Var("x");
    SymScalar common;
    const SymScalar x = Var("x");
    // The call returns what is left of x, overwrites other with what is left of it, and puts the
    // shared factor in common. For x and x that is 1, 1 and x.
    EXPECT_TRUE(x->SplitCommonFactor(other, common, false).IsOne());
    EXPECT_TRUE(other.IsOne());
    EXPECT_EQ(Text(common), "x");
    // The first call left 1 in other, so it needs a new value. Without a shared factor both sides
    // stay whole and common becomes 1.
    other = Var("y");
    EXPECT_EQ(Text(x->SplitCommonFactor(other, common, false)), "x");
    EXPECT_EQ(Text(other), "y");
    EXPECT_TRUE(common.IsOne());
}

// From Power at 2 to Equal at 6 the number grows as the operator binds more loosely. Signum and
// Piecewise have 0, unlike Sqrt and Piece with 10, so a class cannot be assumed to share the
// number of a similar one.
TEST(RValueTest, PrecedenceTableCoversEveryClass)
{
    EXPECT_EQ(PrecedenceOfType(NodeType::Equal), 6);
    EXPECT_EQ(PrecedenceOfType(NodeType::Inequality), 5);
    EXPECT_EQ(PrecedenceOfType(NodeType::Difference), 4);
    EXPECT_EQ(PrecedenceOfType(NodeType::BinaryProduct), 3);
    EXPECT_EQ(PrecedenceOfType(NodeType::Power), 2);
    EXPECT_EQ(PrecedenceOfType(NodeType::Signum), 0);
    EXPECT_EQ(PrecedenceOfType(NodeType::Piecewise), 0);
    EXPECT_EQ(PrecedenceOfType(NodeType::Sqrt), 10);
    EXPECT_EQ(PrecedenceOfType(NodeType::Piece), 10);
    EXPECT_EQ(PrecedenceOfType(NodeType::IndefiniteIntegral), 10);
}
