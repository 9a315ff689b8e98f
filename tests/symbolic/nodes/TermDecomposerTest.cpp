/*
 * Checks how terms of a sum and factors of a product are judged alike, and how like ones are
 * merged. Three decomposers each set a different rule: equal apart from a numeric factor, equal
 * apart from a numeric exponent, or the same power of a chosen variable. The later tests run the
 * merging itself on raw sums and products, whose operands stay in the order written.
 */
#include "symbolic/nodes/TermDecomposer.h"

#include <gtest/gtest.h>

#include "symbolic/nodes/SumProductTestSupport.h"

using namespace nodetest;

namespace {

// The name appears in the failure message; a and b are passed in that order, so a pair can be
// listed both ways round.
struct LikeCase {
    const char* name;
    SymScalar a, b;
    bool alike;
};

}  // namespace

TEST(TermDecomposerTest, LikeTermsOfASum)
{
    const SymScalar x = Var("x"), y = Var("y");
    // Simplifying first brings the factors into a common form, which is why y*x*2 below still
    // matches xy.
    const SymScalar xy = RawProduct({x, y}).Simplify();
    const LikeCase cases[] = {
        {"2xy, 3xy", RawProduct({Int(2), x, y}).Simplify(), RawProduct({Int(3), x, y}).Simplify(), true},
        {"x, 5x", x, RawProduct({Int(5), x}).Simplify(), true},
        {"5x, x", RawProduct({Int(5), x}).Simplify(), x, true},
        {"xy, 2xy", xy, RawProduct({y, x, Int(2)}).Simplify(), true},
        {"x, y", x, y, false},
        {"xy, x", xy, x, false},
        {"x, x^2", x, RawPower(x, Int(2)), false},
    };
    // A bare term counts as having the factor 1, so x and 5x are alike; x and x^2 differ in more
    // than a number.
    const NumberTimesExpressionDecomposer decomposer;
    for (const LikeCase& c : cases)
        EXPECT_EQ(decomposer.AreLike(c.a, c.b), c.alike) << c.name;
}

TEST(TermDecomposerTest, LikeFactorsOfAProduct)
{
    const SymScalar x = Var("x"), y = Var("y");
    const LikeCase cases[] = {
        {"x, x^2", x, RawPower(x, Int(2)), true},
        {"x^(1/2), x^(-3)", RawPower(x, Rat(1, 2)), RawPower(x, Int(-3)), true},
        {"x^y, x^y", RawPower(x, y), RawPower(x, y), true},
        {"x^y, x^2", RawPower(x, y), RawPower(x, Int(2)), false},
        {"2^(1/2), 2", RawPower(Int(2), Rat(1, 2)), Int(2), false},
        {"x, y", x, y, false},
    };
    // Only numeric exponents are split off. Thus x^(1/2) and x^(-3) share the base x, while x^y is
    // a whole of its own and matches only another x^y. A root of 2 is not paired with the number
    // 2.
    const NumericPowerDecomposer decomposer;
    for (const LikeCase& c : cases)
        EXPECT_EQ(decomposer.AreLike(c.a, c.b), c.alike) << c.name;
}

TEST(TermDecomposerTest, CollectionByPowersOfX)
{
    const SymScalar x = Var("x"), a = Var("a"), b = Var("b");
    const CollectDecomposer decomposer(x);
    EXPECT_FALSE(decomposer.AreLike(RawProduct({a, x}), RawProduct({b, RawPower(x, Int(2))})));
    EXPECT_TRUE(decomposer.AreLike(RawProduct({a, RawPower(x, Int(2))}), RawProduct({b, RawPower(x, Int(2))})));
    // Terms without x are not alike, even when they share another variable such as y.
    EXPECT_FALSE(decomposer.AreLike(RawProduct({a, Var("y")}), RawProduct({b, Var("y")})));
    // Free terms first, then x, then its powers.
    const CollectComparison& order = decomposer.GetComparison();
    EXPECT_EQ(order.Compare(a, b), 0);
    // A result of 2 means the first argument comes earlier, 1 that it comes later, and 0 a tie.
    // Coefficients are ignored: a*x^3 comes after x^2 by its power alone.
    EXPECT_EQ(order.Compare(a, x), 2);
    EXPECT_EQ(order.Compare(x, RawPower(x, Int(2))), 2);
    EXPECT_EQ(order.Compare(RawProduct({a, RawPower(x, Int(3))}), RawPower(x, Int(2))), 1);
}

TEST(TermDecomposerTest, CoefficientAndDegree)
{
    // The degree is a 16-bit number, at most 65535. x^70000 does not fit, so the whole power is
    // returned as the coefficient with degree 0, as for a term free of x.
    const SymScalar x = Var("x"), y = Var("y");
    const CollectDecomposer decomposer(x);
    struct Case {
        SymScalar term;
        const char* coefficient;
        int degree;
    } const cases[] = {
        {RawProduct({Int(7), RawPower(x, Int(3))}), "7", 3},
        {RawProduct({Int(7), y}), "(7*y)", 0},
        {x, "1", 1},
        {RawPower(x, Int(70000)), "(x)^(70000)", 0},
    };
    for (const Case& c : cases) {
        // No case expects 99, so a call that leaves the degree unset is noticed.
        std::uint16_t degree = 99;
        EXPECT_EQ(Text(decomposer.CoefficientAndDegree(c.term, degree)), c.coefficient) << Text(c.term);
        EXPECT_EQ(degree, c.degree) << Text(c.term);
    }
}

TEST(TermDecomposerTest, CombineNumberOperands)
{
    const SymScalar x = Var("x");
    struct Case {
        SymScalar node;
        std::vector<std::string> operands;
    } const cases[] = {
        {RawProduct({Int(0), x}), {"0"}},
        {RawSum({Int(2), x, Int(3)}), {"5", "x"}},
        {RawProduct({Int(2), x, Int(3)}), {"x", "6"}},
        {RawProduct({Int(1), x}), {"x"}},
        {RawSum({Int(2), x, Int(-2)}), {"x"}},
        {RawSum({Int(2), Rat(1, 2)}), {"5/2"}},
    };
    for (const Case& c : cases) {
        // The cast requires a sum or product node, which the raw builders supply. The combined
        // number leads a sum (2+x+3 gives 5, x) but ends a product (2*x*3 gives x, 6). A neutral 0
        // or 1 disappears, and a zero factor leaves just 0.
        const SymScalar r = static_cast<const NaryRValue&>(*c.node).CombineNumberOperands();
        EXPECT_EQ(OperandTexts(r), c.operands) << Text(c.node);
    }
}

TEST(TermDecomposerTest, CollectRunsAtStartMiddleAndEnd)
{
    const SymScalar x = Var("x"), y = Var("y"), z = Var("z");
    const NumberTimesExpressionDecomposer decomposer;
    // Runs are neighbouring like terms, so the raw sum must keep the order given here.
    const auto collect = [&](std::vector<SymScalar> terms, bool& changed) {
        return static_cast<const NaryRValue&>(*RawSum(std::move(terms))).CollectRuns(decomposer, changed);
    };
    bool changed = false;
    EXPECT_EQ(OperandTexts(collect({x, x, y, z}, changed)), (std::vector<std::string>{"(x*2)", "y", "z"}));
    EXPECT_TRUE(changed);
    EXPECT_EQ(OperandTexts(collect({x, y, y, z}, changed)), (std::vector<std::string>{"x", "(y*2)", "z"}));
    EXPECT_EQ(OperandTexts(collect({x, y, z, z}, changed)), (std::vector<std::string>{"x", "y", "(z*2)"}));
    // x - x leaves nothing of the run; a sum that cancels completely is 0.
    const SymScalar minusX = RawProduct({x, Int(-1)});
    EXPECT_EQ(OperandTexts(collect({x, minusX, y}, changed)), (std::vector<std::string>{"y"}));
    EXPECT_EQ(Text(collect({x, minusX}, changed)), "0");
    EXPECT_EQ(OperandTexts(collect({x, y}, changed)), (std::vector<std::string>{"x", "y"}));
    // The flag was true after the first call, so false here shows that it is also cleared when no
    // run is found, not only raised.
    EXPECT_FALSE(changed);
}
