/*
 * Tests sign assumptions, which pair an expression with a kind, and expressions that carry a list
 * of such assumptions. The nodes are built directly and held in SymScalar handles, then
 * normalised, compared, printed, simplified or deep-copied. Normalisation changes a node in place,
 * while the other tests read results through the handle or a cast to the node type. The tests
 * share no state beyond the two small helpers.
 */
#include "symbolic/nodes/RVAssumption.h"

#include <gtest/gtest.h>

#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/SumProductTestSupport.h"

using namespace nodetest;

namespace {

SymScalar Assume(const SymScalar& e, int kind) { return SymScalar(new RVAssumption(e, kind)); }

// The assumption normalised in place on a private node.
const RVAssumption& Normalized(SymScalar& assumption)
{
    // The cast is unchecked, so the handle must hold an RVAssumption. The returned reference
    // points into that node, so the handle has to outlive it.
    auto& node = static_cast<RVAssumption&>(*assumption);
    node.Normalize();
    return node;
}

}  // namespace

// A factor of known sign is dropped, and a negative one also swaps the kind: -2*x > 0 becomes x <
// 0, while 3*x*y > 0 becomes x > 0. A reciprocal has the sign of its argument, so 1/x > 0 becomes
// x > 0.
TEST(RVAssumptionTest, NormalizationStripsKnownSignsAndReciprocals)
{
    const SymScalar x = Var("x", 1.0);
    SymScalar y = Var("y", 2.0);
    // Only y gets a declared sign. x and z hold the positive values 1 and 3, yet x*z is expected
    // to stay whole: a current value does not count as a known sign.
    y->SetSignCode(SignCode::Positive);
    const SymScalar z = Var("z", 3.0);
    struct Case {
        const char* label;
        SymScalar expression;
        int kind;
        SymScalar expectedExpression;
        int expectedKind;
    };
    const Case cases[] = {
        {"(-2*x) > 0", SymMultiply(Int(-2), x).Simplify(), RVAssumption::Positive, x, RVAssumption::Negative},
        {"(3*x*y) > 0", SymMultiply(SymMultiply(Int(3), x), y).Simplify(), RVAssumption::Positive, x,
         RVAssumption::Positive},
        {"(x*z) > 0", SymMultiply(x, z).Simplify(), RVAssumption::Positive, SymMultiply(x, z).Simplify(),
         RVAssumption::Positive},
        {"1/x > 0", SymDivide(Int(1), x).Simplify(), RVAssumption::Positive, x, RVAssumption::Positive},
        {"(-2*(1/x)) > 0", SymMultiply(Int(-2), SymDivide(Int(1), x)).Simplify(), RVAssumption::Positive, x,
         RVAssumption::Negative},
        {"(-2*x) < 0", SymMultiply(Int(-2), x).Simplify(), RVAssumption::Negative, x, RVAssumption::Positive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SymScalar assumption = Assume(c.expression, c.kind);
        const RVAssumption& node = Normalized(assumption);
        EXPECT_TRUE(CanonicallyEqual(node.Operand(), c.expectedExpression));
        EXPECT_EQ(node.GetKind(), c.expectedKind);
    }
}

// CompareWith gives 0 for equal nodes and 1 or 2 for the two directions.
TEST(RVAssumptionTest, OrderComparesKindsThenExpressions)
{
    const CanonicalComparison comparison;
    const SymScalar a = Assume(Var("x"), RVAssumption::Positive);
    const SymScalar b = Assume(Var("y"), RVAssumption::Positive);
    const SymScalar c = Assume(Var("x"), RVAssumption::Negative);
    const SymScalar a2 = Assume(Var("x"), RVAssumption::Positive);
    EXPECT_NE(a.CompareWith(b, comparison), 0);
    // Opposite comparisons of unequal nodes must give 1 and 2 in some order, hence the sum 3.
    // Which of x and y sorts first is left open.
    EXPECT_EQ(a.CompareWith(b, comparison) + b.CompareWith(a, comparison), 3);
    EXPECT_EQ(a.CompareWith(a2, comparison), 0);
    EXPECT_EQ(a.CompareWith(c, comparison), 2);
    EXPECT_EQ(c.CompareWith(a, comparison), 1);
}

TEST(RVAssumptionTest, Texts)
{
    const SymScalar x = Var("x");
    EXPECT_EQ(Narrow(Assume(x, RVAssumption::Positive)->ToMapleText(15)), "x>0");
    EXPECT_EQ(Narrow(Assume(x, RVAssumption::Negative)->ToMapleText(15)), "x<0");
    EXPECT_EQ(Narrow(Assume(x, RVAssumption::Positive)->ToMathematicaText(15)), "x>0");
    EXPECT_EQ(Narrow(Assume(x, RVAssumption::Positive)->ToContentMathML({})),
              "<apply><gt/><ci>x</ci><cn type = 'integer'>0</cn></apply>");
    EXPECT_EQ(Assume(x, RVAssumption::Positive).GetValue().value, 0.0);

    SymScalarList assumptions;
    assumptions.AppendCopy(Assume(x, RVAssumption::Positive));
    assumptions.AppendCopy(Assume(Var("y"), RVAssumption::Negative));
    const SymScalar square = SymPower(x, Int(2));
    const SymScalar with(new RVExpressionWithAssumptions(square, assumptions));
    // The expected texts are built from the square's own output, so this test pins the wrapper's
    // format and not how a power is printed.
    const std::string squareText = Narrow(square->ToMathematicaText(15));
    EXPECT_EQ(Narrow(with->ToMathematicaText(15)), "{" + squareText + ",x>0,y<0}");
    EXPECT_EQ(Narrow(with->ToMaximaText(15)), "[" + Narrow(square->ToMaximaText(15)) + ",x>0,y<0]");
    EXPECT_EQ(with->ToCText(), square->ToCText());
    // C text and the own syntax leave the assumptions out; the own syntax only adds parentheses.
    EXPECT_EQ(Text(with), "(" + Text(square) + ")");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(Narrow(with->ToContentMathML({})).rfind("<list>", 0), 0u);
}

TEST(RVAssumptionTest, ExpressionWithAssumptionsKeepsThemThroughRewrites)
{
    const SymScalar x = Var("x", 3.0);
    SymScalarList assumptions;
    assumptions.AppendCopy(Assume(x, RVAssumption::Positive));
    const SymScalar with(new RVExpressionWithAssumptions(SymAdd(x, x), assumptions));
    EXPECT_EQ(with.GetValue().value, 6.0);
    const SymScalar simplified = with.Simplify();
    // ASSERT rather than EXPECT, because the cast below is valid only for this node type.
    ASSERT_EQ(simplified.GetTypeId(), NodeType::ExpressionWithAssumptions);
    const auto& node = static_cast<const RVExpressionWithAssumptions&>(*simplified);
    // The rewrite happens inside the wrapper: x+x becomes 2*x, and the single assumption stays
    // attached.
    EXPECT_TRUE(CanonicallyEqual(node.Operand(), SymMultiply(Int(2), x).Simplify()));
    EXPECT_EQ(node.GetAssumptions().GetCount(), 1);
    const SymScalar degrees = SymRadiansToDegrees(with);
    ASSERT_EQ(degrees.GetTypeId(), NodeType::ExpressionWithAssumptions);
    EXPECT_EQ(static_cast<const RVExpressionWithAssumptions&>(*degrees).GetAssumptions().GetCount(), 1);
}

TEST(RVAssumptionTest, BinaryFormKeepsKindAndList)
{
    const SymScalar x = Var("x", 1.0);
    SymScalarList assumptions;
    assumptions.AppendCopy(Assume(x, RVAssumption::Negative));
    assumptions.AppendCopy(Assume(Var("y"), RVAssumption::Positive));
    SymScalar with(new RVExpressionWithAssumptions(SymPower(x, Int(2)), assumptions));
    // Text taken before the copy is the reference, since the same handle is used again after
    // DeepCopy.
    const std::u16string before = with->ToMapleText(15);
    ASSERT_TRUE(with.DeepCopy());
    EXPECT_EQ(with->ToMapleText(15), before);
    EXPECT_EQ(static_cast<const RVExpressionWithAssumptions&>(*with).GetAssumptions().GetCount(), 2);
}
