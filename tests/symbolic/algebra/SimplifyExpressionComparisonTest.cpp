// Result comparison by simplifying the difference, the parametric curve
// value, and comparison by cached value.
#include "symbolic/algebra/SimplifyExpressionComparison.h"

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "symbolic/algebra/SymParametricCurve.h"

namespace {

using namespace algebratest;

// Makes an inexact scalar from a double, so that the cases below can mix rounded reals with the
// exact integers of Int.
SymScalar Real(double v) { return SymScalar::ConstructReal(SCReal(v)); }

TEST(SimplifyExpressionComparisonTest, EqualityOfResults)
{
    const SymScalar x = Var("x", 0.3), y = Var("y", 0.6);
    const SimplifyExpressionComparison compare;
    struct Case {
        SymScalar a, b;
        bool equal;
    };
    // As doubles, 0.1 + 0.2 is 0.30000000000000004, so the second case needs some tolerance, while
    // the third shows that a difference of 0.00001 is already too large. The fourth and fifth are
    // equal only once the Pythagorean identity and the expanded square cancel.
    const Case cases[] = {
        {Add(Mul(Int(2), x), y), Add(y, Mul(x, Int(2))), true},
        {Add(Real(0.1), Real(0.2)), Real(0.3), true},
        {Int(1), Real(1.00001), false},
        {Pow(SymSin(x, false), 2), Sub(Int(1), Pow(SymCos(x, false), 2)), true},
        {Pow(Add(x, y), 2), Add(Add(Pow(x, 2), Mul(Int(2), Mul(x, y))), Pow(y, 2)), true},
        {x, y, false},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(compare.Compare(cases[k].a, cases[k].b), cases[k].equal) << "case " << k;
}

TEST(SimplifyExpressionComparisonTest, GreaterByValueReadsTheCachedValues)
{
    EXPECT_TRUE(SymScalar::GreaterByValue(Var("a", 2.0), Var("b", 1.0)));
    // Equal values do not count as greater, so the comparison is strict.
    EXPECT_FALSE(SymScalar::GreaterByValue(Var("a", 1.0), Var("b", 1.0)));
}

TEST(SymParametricCurveTest, CopiesTakeTheExpressionsButNeverTheGeneratorState)
{
    const SymScalar t = Var("t", 0.0);
    SymParametricCurve curve(SymCos(t, false), SymSin(t, false), t);
    EXPECT_EQ(wide_string_detail::ToUtf8(curve.nameGenerator.NewName().GetText()), "___0");
    EXPECT_EQ(wide_string_detail::ToUtf8(curve.nameGenerator.NewName().GetText()), "___1");
    SymParametricCurve copy(curve);
    // Comparing node pointers shows that the copy shares the expression's node instead of cloning
    // it.
    EXPECT_EQ(copy.xExpression.GetNode(), curve.xExpression.GetNode());
    EXPECT_EQ(copy.nameGenerator.GetCounter(), 0);
    EXPECT_EQ(copy.nameGenerator.GetArray(), nullptr);
    SymParametricCurve other(t, t, t);
    // Moves this generator to 1 before the assignment. The 1 found afterwards can then be neither
    // the source's counter, which stands at 2, nor a reset to 0.
    other.nameGenerator.NewName();
    other = curve;
    EXPECT_EQ(other.yExpression.GetNode(), curve.yExpression.GetNode());
    EXPECT_EQ(other.nameGenerator.GetCounter(), 1);
    EXPECT_EQ(other.context, 0);
}

}  // namespace
