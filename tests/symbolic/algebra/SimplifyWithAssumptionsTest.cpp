// Simplification under assumptions: each sign-dependent node resolved by the
// case that holds for the current values, with the assumption it rests on.
#include "symbolic/algebra/SimplifyWithAssumptionsFunctional.h"

#include <random>

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/PiecewiseRValue.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/RVAssumption.h"
#include "symbolic/nodes/RVVariable.h"

namespace {

using namespace algebratest;

// The resolved expression and the assumptions a single walk made.
struct Resolved {
    SymScalar result;
    SymScalarList assumptions;
};

Resolved Resolve(const SymScalar& x)
{
    SymScalar s = x;
    // Visit rewrites s in place, and s begins as a copy of x. Making it unique first keeps the
    // rewriting away from the expression the caller still holds and compares with.
    s.MakeUnique();
    SimplifyWithAssumptionsFunctional functional;
    functional.Visit(s);
    return {s.Simplify(), functional.GetAssumptions()};
}

::testing::AssertionResult Assumes(const SymScalarList& list, int index, const SymScalar& e, int kind)
{
    // The range check comes before ItemAt, so a missing assumption is reported as a failed
    // expectation instead of being read past the end of the list.
    if (index >= list.GetCount())
        return ::testing::AssertionFailure() << "only " << list.GetCount() << " assumptions";
    const SymScalar& a = *list.ItemAt(static_cast<std::size_t>(index));
    // The type must be known before the cast below, since the list can also hold other nodes, such
    // as the inequality of a piecewise condition.
    if (a.GetTypeId() != NodeType::Assumption)
        return ::testing::AssertionFailure() << Text(a) << " is not an assumption";
    const auto& node = static_cast<const RVAssumption&>(*a);
    if (node.GetKind() != kind)
        return ::testing::AssertionFailure() << "kind " << node.GetKind() << " of " << Text(a);
    return SameExpanded(node.GetFirstOperand(), e);
}

TEST(SimplifyWithAssumptionsTest, AbsoluteValueAndSignFollowTheCurrentValue)
{
    const SymScalar negative = Var("x", -2.0);
    Resolved r = Resolve(SymAbs(negative));
    EXPECT_TRUE(SameExpression(r.result, SymNegate(negative)));
    EXPECT_TRUE(Assumes(r.assumptions, 0, negative, RVAssumption::Negative));

    const SymScalar zero = Var("x", 0.0);
    r = Resolve(SymAbs(zero));
    EXPECT_TRUE(SameExpression(r.result, zero));
    // Zero goes with the Positive kind, which therefore means "not negative": |0| resolves to x
    // itself, not to -x.
    EXPECT_TRUE(Assumes(r.assumptions, 0, zero, RVAssumption::Positive));

    // At x = -2 the sign becomes -1, and the Simplify call in Resolve folds -1 * 3 into -3.
    r = Resolve(Mul(SymSignum(negative), Int(3)));
    EXPECT_TRUE(SameExpression(r.result, Int(-3)));
    EXPECT_TRUE(Assumes(r.assumptions, 0, negative, RVAssumption::Negative));
}

TEST(SimplifyWithAssumptionsTest, ArcTangentOfTangentByQuadrant)
{
    struct Case {
        double t;
        int piShift;  // result t + piShift * pi; 99: unchanged
        int lowNumerator, highNumerator;  // t + a pi/2 > 0 and b pi/2 - t > 0
    };
    // arctan(tan t) equals t only between -pi/2 and pi/2. For t = 2, which lies between pi/2 and 3
    // pi/2, the result is t - pi, about -1.14, and the bounds are t - pi/2 > 0 and 3 pi/2 - t > 0.
    // The values 5 and -5 lie beyond 3 pi/2, about 4.71, on either side and are left alone.
    const Case cases[] = {{2.0, -1, -1, 3}, {0.5, 0, 1, 1}, {-2.0, 1, 3, -1}, {5.0, 99, 0, 0}, {-5.0, 99, 0, 0}};
    for (const Case& c : cases) {
        const SymScalar t = Var("t", c.t);
        const Resolved r = Resolve(SymATan(SymTan(t, false)));
        if (c.piShift == 99) {
            EXPECT_EQ(r.result.GetTypeId(), NodeType::ATan) << "t = " << c.t;
            EXPECT_EQ(r.assumptions.GetCount(), 0) << "t = " << c.t;
            continue;
        }
        EXPECT_TRUE(SameExpression(r.result, Add(t, Mul(Int(c.piShift), SymPi())))) << "t = " << c.t;
        const SymScalar halfPi = Div(SymPi(), Int(2));
        // The order matters here: the lower bound is expected at index 0 and the upper bound at
        // index 1.
        EXPECT_TRUE(Assumes(r.assumptions, 0, Add(t, Mul(Int(c.lowNumerator), halfPi)), RVAssumption::Positive));
        EXPECT_TRUE(Assumes(r.assumptions, 1, Sub(Mul(Int(c.highNumerator), halfPi), t), RVAssumption::Positive));
    }
    // sin/cos reads as tan.
    const SymScalar t = Var("t", 2.0);
    const Resolved r = Resolve(SymATan(Div(SymSin(t, false), SymCos(t, false))));
    EXPECT_TRUE(SameExpression(r.result, Sub(t, SymPi())));
}

TEST(SimplifyWithAssumptionsTest, ZeroToAPositivePower)
{
    const SymScalar n = Var("n", 3.0);
    // The exponent stays symbolic: 0^n is 0 only while n > 0, which holds for n = 3 and has to be
    // recorded.
    const SymScalar zeroPower(new PowerRValue(Int(0), n));
    Resolved r = Resolve(zeroPower);
    EXPECT_TRUE(r.result.IsZero());
    EXPECT_TRUE(Assumes(r.assumptions, 0, n, RVAssumption::Positive));
    const SymScalar m = Var("m", -1.0);
    // With the exponent at -1 the power would divide by zero, so it must not turn into 0, and no
    // assumption may be left behind.
    r = Resolve(SymScalar(new PowerRValue(Int(0), m)));
    EXPECT_FALSE(r.result.IsZero());
    EXPECT_EQ(r.assumptions.GetCount(), 0);
}

TEST(SimplifyWithAssumptionsTest, PiecewiseTakesThePieceThatHoldsNow)
{
    const SymScalar x = Var("x", 3.0);
    // At x = 3 the condition x > 2 holds, so the first piece is taken and the fallback 0 is
    // dropped.
    const SymScalar condition = InequalityRValue::Construct(x, Int(2), InequalityRValue::Greater);
    std::vector<SymScalar> pieces = {SymScalar(new PieceRValue(Pow(x, 2), condition)),
                                     SymScalar(new OtherwiseRValue(Int(0)))};
    const Resolved r = Resolve(SymScalar(new PiecewiseRValue(std::move(pieces))));
    EXPECT_TRUE(SameExpression(r.result, Pow(x, 2)));
    // This has to be an ASSERT, because the next line dereferences the first element.
    ASSERT_EQ(r.assumptions.GetCount(), 1);
    EXPECT_TRUE((*r.assumptions.begin())->Equals(condition));
}

TEST(SimplifyWithAssumptionsTest, AssumptionPassKeepsAssumptionsAboutVariablesOnce)
{
    // Starts as true so that the check below proves the pass itself sets it to false.
    bool found = true;
    // |2| resolves under 2 > 0, which says nothing: no wrapper.
    SymScalar s = AssumptionPass(Add(SymAbs(Int(2)), Var("z", 1.0)), found);
    EXPECT_FALSE(found);
    EXPECT_NE(s.GetTypeId(), NodeType::ExpressionWithAssumptions);

    const SymScalar x = Var("x", -2.0), y = Var("y", 3.0);
    // x < 0 twice, y > 0 once: two kept, distinct expressions of one kind
    // both survive.
    const SymScalar e = Add(Add(SymAbs(x), Mul(SymAbs(x), y)), SymAbs(y));
    s = AssumptionPass(e, found);
    ASSERT_TRUE(found);
    ASSERT_EQ(s.GetTypeId(), NodeType::ExpressionWithAssumptions);
    const auto& wrapped = static_cast<const RVExpressionWithAssumptions&>(*s);
    EXPECT_EQ(wrapped.GetAssumptions().GetCount(), 2);
    // At x = -2 and y = 3 both forms give 11: |x| + |x| y + |y| is 2 + 6 + 3, and so is -x - x y +
    // y.
    EXPECT_TRUE(SameValue(wrapped.GetFirstOperand(), e));

    const SymScalar u = Var("u", -1.0), w = Var("w", -4.0);
    s = AssumptionPass(Add(SymAbs(u), SymAbs(w)), found);
    ASSERT_TRUE(found);
    // Both assumptions are of the Negative kind but concern different variables, so removing
    // duplicates by kind alone would wrongly leave one.
    EXPECT_EQ(static_cast<const RVExpressionWithAssumptions&>(*s).GetAssumptions().GetCount(), 2);
}

TEST(SimplifyWithAssumptionsTest, IntegralsAndDefinitionsStayUnresolved)
{
    const SymScalar x = Var("x", -2.0), s = Var("s", 0.5);
    // The sign of s - x depends on the integration variable, which runs from 0 to 1. Its current
    // value 0.5 is a single point and cannot decide the sign for the whole range.
    const SymScalar integral(new IntegralRValue(SymAbs(Sub(s, x)), s, Int(0), Int(1)));
    bool found = true;
    SymScalar r = AssumptionPass(integral, found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(r.ContainsNodeType(NodeType::Fabs));

    const SymScalar iv(new RVIntermediateVariable(Var("q", 0.0), SymAbs(x), 0));
    r = AssumptionPass(Add(iv, Int(1)), found);
    EXPECT_FALSE(found);
    // Looks at the node that went into the sum, to show that the pass did not rewrite its
    // definition in place.
    EXPECT_TRUE(static_cast<const RVIntermediateVariable&>(*iv).GetDefinition().ContainsNodeType(NodeType::Fabs));
}

// Random sums of absolute values and signs of linear forms: the resolved
// expression has the value of the original at the current values, and every
// assumption holds there.
TEST(SimplifyWithAssumptionsTest, RandomResolutionsKeepTheValue)
{
    // A fixed seed repeats the same rounds on a given standard library, and the failure messages
    // print it with the round.
    const unsigned seed = 5521;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coefficient(-4, 4);
    std::uniform_real_distribution<double> value(-3.0, 3.0);
    for (int round = 0; round < 30; ++round) {
        const SymScalar x = Var("x", value(random)), y = Var("y", value(random));
        SymScalar e = Int(0);
        for (int k = 0; k < 3; ++k) {
            // The added 1 keeps the form from vanishing when both coefficients are drawn as 0; it
            // is then the constant 1 and needs no assumption about a variable.
            const SymScalar linear = Add(Mul(Int(coefficient(random)), x), Add(Mul(Int(coefficient(random)), y), Int(1)));
            e = Add(e, k % 2 == 0 ? SymAbs(linear) : Mul(SymSignum(linear), y));
        }
        bool found = false;
        const SymScalar s = AssumptionPass(e, found);
        // The tolerance is relative for large values and absolute near zero: for a value of 49 it
        // is 5e-8, for 0 it is 1e-9.
        EXPECT_NEAR(Value(s), Value(e), 1e-9 * (1 + std::abs(Value(e)))) << "seed " << seed << " round " << round;
        EXPECT_FALSE(s.ContainsNodeType(NodeType::Fabs)) << "seed " << seed << " round " << round;
        // Without kept assumptions there is no wrapper node, so the cast below would be invalid.
        if (!found)
            continue;
        for (const SymScalar* a : static_cast<const RVExpressionWithAssumptions&>(*s).GetAssumptions()) {
            const auto& assumption = static_cast<const RVAssumption&>(**a);
            const double v = Value(assumption.GetFirstOperand());
            // Negative must hold strictly, while the other kind also accepts zero, matching how
            // |0| resolves.
            EXPECT_TRUE(assumption.GetKind() == RVAssumption::Negative ? v < 0 : v >= 0)
                << "seed " << seed << " round " << round << ": " << Text(*a);
        }
    }
}

}  // namespace
