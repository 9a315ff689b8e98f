/*
 * Checks how inverse sine, cosine and tangent and the two-argument arctangent simplify, and how
 * the last of these prints and differentiates. Each test builds an expression, runs it through
 * Simplify or the heavier DoSimplify, and compares the result with an expected tree, by node type
 * or by number. The variables carry current values so that a rewritten tree can be evaluated and
 * held against a number. The tests with a zero second argument vary that value to show that it
 * does not steer exact simplification.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "symbolic/nodes/ATan2RValue.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/SumProductTestSupport.h"

using namespace nodetest;

namespace {

// Taking the expression by value lets callers pass const expressions and temporaries, while the
// reevaluation works on this function's own handle.
double ValueOf(SymScalar e)
{
    e.ReevaluateNumeric();
    return e.GetValue().value;
}

// The order is y first, then x, as in std::atan2; swapping them would change the quadrant.
SymScalar ATan2(const SymScalar& y, const SymScalar& x) { return SymATan2(y, x); }

}  // namespace

TEST(InverseTrigTest, SpecialValuesAndSymmetry)
{
    const SymScalar x = Var("x", 0.3);
    struct Case {
        const char* label;
        SymScalar expression;
        SymScalar expected;
    };
    // The expected angles follow the principal ranges: asin(-1/2) is -pi/6, but acos(-1/2) is pi -
    // pi/3 = 2 pi/3, since arccosine is never negative. The last row has no special value and must
    // come through unchanged.
    const Case cases[] = {
        {"asin(-1/2)", SymASin(Rat(-1, 2)), ExactPiMultiple(-1, 6)},
        {"acos(-1/2)", SymACos(Rat(-1, 2)), ExactPiMultiple(2, 3)},
        {"asin(1)", SymASin(Int(1)), ExactPiMultiple(1, 2)},
        {"asin(0)", SymASin(Int(0)), Int(0)},
        {"acos(0)", SymACos(Int(0)), ExactPiMultiple(1, 2)},
        {"acos(1)", SymACos(Int(1)), Int(0)},
        {"acos(-1)", SymACos(Int(-1)), SymPi()},
        {"acos(1/2)", SymACos(Rat(1, 2)), ExactPiMultiple(1, 3)},
        {"atan(1)", SymATan(Int(1)), ExactPiMultiple(1, 4)},
        {"atan(-1)", SymATan(Int(-1)), ExactPiMultiple(-1, 4)},
        {"atan(0)", SymATan(Int(0)), Int(0)},
        {"atan(-x)", SymATan(SymNegate(x)), SymNegate(SymATan(x)).Simplify()},
        {"atan(+inf)", SymATan(Infinity(1)), ExactPiMultiple(1, 2)},
        {"atan(-inf)", SymATan(Infinity(-1)), ExactPiMultiple(-1, 2)},
        {"asin(x)", SymASin(x), SymASin(x)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const SymScalar s = c.expression.Simplify();
        EXPECT_TRUE(CanonicallyEqual(s, c.expected));
        EXPECT_NEAR(ValueOf(s), ValueOf(c.expected), 1e-15);
    }
    // The table's expected angles come from this helper, so one of them is checked against an
    // independent number.
    EXPECT_NEAR(ValueOf(ExactPiMultiple(2, 3)), 2 * M_PI / 3, 1e-15);
    // A real 0.5 is not exact, so it folds to a real number, whereas the exact 1/2 in the table
    // leads to multiples of pi.
    const SymScalar real = SymASin(Real(0.5)).Simplify();
    ASSERT_EQ(real.GetTypeId(), NodeType::Real);
    EXPECT_DOUBLE_EQ(real.GetValue().value, std::asin(0.5));
}

// An undefined argument stays undefined: arctan(indeterminate) is not pi/2.
TEST(InverseTrigTest, ArcTangentOfIndeterminateStaysIndeterminate)
{
    const SymScalar s = SymATan(Indeterminate()).Simplify();
    EXPECT_EQ(s.GetTypeId(), NodeType::Indeterminate);
    EXPECT_EQ(s->GetNumericValue().kind, SCReal::Indeterminate);
}

TEST(InverseTrigTest, TwoArgumentArcTangentTexts)
{
    const SymScalar node = ATan2(Var("y", 1.0), Var("x", 2.0));
    EXPECT_EQ(Text(node), "arctan(y, x)");
    EXPECT_EQ(Narrow(node->ToJavaText(0)), "Math.atan2(y,x)");
    EXPECT_EQ(Narrow(node->ToCText()), "atan2(y,x)");
    EXPECT_EQ(Narrow(node->ToCSharpText()), "Math.Atan2(y,x)");
    // This target gets the one-argument function of a quotient; the parentheses keep a sum in
    // either place whole under the division.
    EXPECT_EQ(Narrow(node->ToVisualBasicText(1)), "atn((y)/(x))");
    EXPECT_EQ(Narrow(node->ToMapleText(15)), "arctan(y, x)");
    EXPECT_NEAR(node.GetValue().value, std::atan2(1.0, 2.0), 1e-15);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(node->ToContentMathML({}).rfind(u"<apply><arctan/>", 0), 0u);
}

TEST(InverseTrigTest, TwoArgumentArcTangentSimplification)
{
    // atan2(y, 0) follows the known sign of y; y's current value decides
    // nothing, since y may be dragged to the other side.
    const SymScalar positive = SymExp(Var("y", 2.0));
    // exp(y) is positive for every real y, so its sign is known without looking at the value 2,
    // and its negation is known to be negative.
    EXPECT_TRUE(CanonicallyEqual(ATan2(positive, Int(0)).Simplify(), ExactPiMultiple(1, 2)));
    EXPECT_TRUE(CanonicallyEqual(ATan2(SymNegate(positive), Int(0)).Simplify(), ExactPiMultiple(-1, 2)));
    EXPECT_TRUE(CanonicallyEqual(ATan2(Int(-2), Int(0)).Simplify(), ExactPiMultiple(-1, 2)));
    EXPECT_EQ(ATan2(Var("y", 2.0), Int(0)).Simplify().GetTypeId(), NodeType::ATan2);
    EXPECT_EQ(ATan2(Var("y", -2.0), Int(0)).Simplify().GetTypeId(), NodeType::ATan2);
    // Exact integers stay under exact simplification, become an arctangent
    // under the heavier rewrite.
    const SymScalar exact = ATan2(Int(3), Int(4));
    EXPECT_EQ(exact.Simplify().GetTypeId(), NodeType::ATan2);
    const SymScalar rewritten = exact->DoSimplify();
    EXPECT_TRUE(CanonicallyEqual(rewritten, SymATan(Rat(3, 4))));

    struct Case {
        double y, x;
    };
    // For (1, -1) the plain arctangent of y/x is -pi/4 and needs pi added to reach 3 pi/4; for
    // (-1, -1) it is pi/4 and needs pi subtracted. The tiny x values test results close to pi/2
    // and -pi/2.
    const Case quadrants[] = {{1, -1}, {-1, -1}, {1, 1}, {-2, 3}, {1, 1e-9}, {-1, 1e-9}};
    for (const Case& c : quadrants) {
        SCOPED_TRACE(std::to_string(c.y) + ", " + std::to_string(c.x));
        const SymScalar node = ATan2(Var("y", c.y), Var("x", c.x));
        EXPECT_NEAR(ValueOf(node->DoSimplify()), ValueOf(node), 1e-12);
    }
    // The same two left-hand quadrants with exact integers must give exact multiples of pi, not
    // just close numbers.
    EXPECT_TRUE(CanonicallyEqual(ATan2(Int(1), Int(-1))->DoSimplify(), ExactPiMultiple(3, 4)));
    EXPECT_TRUE(CanonicallyEqual(ATan2(Int(-1), Int(-1))->DoSimplify(), ExactPiMultiple(-3, 4)));
}

TEST(InverseTrigTest, TwoArgumentArcTangentDerivative)
{
    // d/dt atan2(t, 1) = 1 / (t^2 + 1)
    const SymScalar t = Var("t", 0.7);
    const SymScalar d = Differentiate(ATan2(t, Int(1)), t).Simplify();
    EXPECT_TRUE(CanonicallyEqual(d, SymDivide(Int(1), SymAdd(SymPower(t, Int(2)), Int(1))).Simplify()));
    // At t = 0.7 the square is 0.49, so the slope is 1/1.49, about 0.671.
    EXPECT_NEAR(ValueOf(d), 1 / (0.49 + 1), 1e-15);
}
