// The quotient, two-factor product, zero test, alternative and list nodes.
#include "symbolic/nodes/DivideRValue.h"

#include <gtest/gtest.h>

#include "symbolic/nodes/IfZeroRValue.h"
#include "symbolic/nodes/ListRValue.h"
#include "symbolic/nodes/SumProductTestSupport.h"

using namespace nodetest;

TEST(DivideRValueTest, TextsParenthesiseEveryOperand)
{
    const SymScalar x = Var("x"), y = Var("y");
    EXPECT_EQ(Text(SymScalar(new DivideRValue(x, y))), "(x)/(y)");
    EXPECT_EQ(Text(SymScalar(new BinaryProductRValue(x, y))), "(x)*(y)");
    EXPECT_EQ(Narrow(SymScalar(new DivideRValue(x, y))->ToContentMathML({})),
              "<apply><divide/><ci>x</ci><ci>y</ci></apply>");
}

TEST(DivideRValueTest, DivisionByZeroIsASignedInfinity)
{
    // The infinity shows in the kind of the result, so the kind is compared and the value field is
    // not read.
    const SymScalar quotient(new DivideRValue(Int(3), Int(0)));
    EXPECT_EQ(quotient->GetNumericValue().kind, SCReal::PlusInfinity);
    // 3/4 is exact in binary, so plain equality is enough here.
    EXPECT_EQ(SymScalar(new DivideRValue(Int(3), Int(4)))->GetNumericValue().value, 0.75);
}

TEST(DivideRValueTest, Derivatives)
{
    const SymScalar x = Var("x", 2.0), y = Var("y", 5.0);
    // (x/(x+1))' = 1/(x+1)^2
    SymScalar quotient = Differentiate(SymScalar(new DivideRValue(x, SymAdd(x, Int(1)))), x);
    // The derivative's value is recomputed from its tree before it is read; at x = 2 the quotient
    // rule gives ((x+1) - x)/(x+1)^2 = 1/9.
    quotient.ReevaluateNumeric();
    EXPECT_NEAR(quotient.GetValue().value, 1.0 / 9.0, 1e-12);
    // The product rule gives 1*y + x*0, and the text must already be plain "y" without a call to
    // Simplify.
    EXPECT_EQ(Text(Differentiate(SymScalar(new BinaryProductRValue(x, y)), x)), "y");
    EXPECT_TRUE(Differentiate(SymScalar(new DivideRValue(y, y)), x).IsZero());
}

TEST(IfZeroRValueTest, ValueTestsWithTheTolerance)
{
    struct Case {
        double test;
        double expected;
    } const cases[] = {{5e-9, 1.0}, {-5e-9, 1.0}, {2e-8, 2.0}, {0.0, 1.0}};
    // The rows place the threshold between 5e-9 and 2e-8 and show that the sign of the test value
    // does not matter: -5e-9 still selects the first value.
    for (const Case& c : cases) {
        const SymScalar node(new IfZeroRValue(Real(c.test), Int(1), Int(2)));
        EXPECT_EQ(node->GetNumericValue().value, c.expected) << c.test;
    }
}

TEST(IfZeroRValueTest, ExactZeroTestSimplifiesToTheFirstValue)
{
    const SymScalar x = Var("x");
    EXPECT_EQ(Text(SymScalar(new IfZeroRValue(Int(0), x, Int(2))).Simplify()), "x");
    const SymScalar kept(new IfZeroRValue(Int(3), x, Int(2)));
    // A non-zero exact test does not collapse to the second value. Comparing node addresses
    // demands the very same node back, not an equal copy.
    EXPECT_EQ(kept->SimplifyExact().GetNode(), kept.GetNode());
}

TEST(IfZeroRValueTest, ProgramTextsAndOwnText)
{
    const SymScalar node(new IfZeroRValue(Var("x"), Var("a"), Var("b")));
    // In parentheses: inside a sum or product the test must not take the neighbours.
    EXPECT_EQ(Narrow(node->ToCText()), "(fabs(x)<1.0e-7 ? a : b)");
    EXPECT_EQ(Narrow(node->ToJavaText(0)), "(Math.abs(x)<1.0e-7 ? a : b)");
    EXPECT_EQ(Narrow(node->ToCSharpText()), "(Math.Abs(x)<1.0e-7 ? a : b)");
    EXPECT_EQ(Narrow(node->ToVisualBasicText(0)), "IIf(abs(x)<1.0e-7 , a , b)");
    // The node's own text and its MathML show just the second value; the test and the first value
    // do not appear in them.
    EXPECT_EQ(Text(node), "b");
    EXPECT_EQ(Narrow(node->ToContentMathML({})), "<ci>b</ci>");
}

TEST(EitherOrRValueTest, PrintsTheSmallerFormAndTakesTheFirstValue)
{
    const SymScalar x = Var("x", 2.0);
    // x + x*0 equals x in value but has more nodes, so the two forms differ in size alone. Putting
    // it first and then second shows that the choice goes by size, not by position.
    const SymScalar big = RawSum({x, RawProduct({x, Int(0)})});
    const SymScalar smaller(new EitherOrRValue(big, x));
    EXPECT_EQ(Text(smaller), "x");
    const SymScalar first(new EitherOrRValue(x, big));
    EXPECT_EQ(Text(first), "x");
    // A tie prints the second form; the value is always the first form's.
    const SymScalar tie(new EitherOrRValue(Int(7), x));
    // 7 and x are single nodes, hence the tie. x holds 2, so reading 7 below proves that printing
    // and evaluation pick different forms.
    EXPECT_EQ(Text(tie), "x");
    EXPECT_EQ(tie->GetNumericValue().value, 7.0);
}

TEST(ListRValueTest, TextsPerTarget)
{
    const SymScalar list(new ListRValue(Var("a"), Var("b")));
    EXPECT_EQ(Text(list), "{a,b}");
    // Maple lists take square brackets, since braces denote a set there.
    EXPECT_EQ(Narrow(list->ToMapleText(15)), "[a,b]");
    EXPECT_EQ(Narrow(list->ToMathematicaText(15)), "{a,b}");
    EXPECT_EQ(Text(SymScalar(new ListRValue())), "{}");
    EXPECT_EQ(Narrow(SymScalar(new ListRValue(Int(1), Int(2)))->ToContentMathML({})),
              "<apply><list/><cn type = 'integer'>1</cn><cn type = 'integer'>2</cn></apply>");
}
