// Closed-form sums: known answers, sums that stay unevaluated (no rule, a
// rule that would divide by 0, bounds it cannot honour), and every closed
// form compared with brute-force summation.
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "CalculusTestSupport.h"

using namespace calculustest;

namespace {

// True when a sum node is left anywhere in the tree, so a result closed for only some of its terms
// also counts.
bool IsUnevaluated(const SymScalar& result) { return result.ContainsNodeType(NodeType::UnevaluatedSum); }

}  // namespace

// Covers numeric and symbolic upper bounds, an empty range and a range short enough to write out
// term by term.
TEST(ClosedFormSumTest, KnownClosedForms)
{
    const SymScalar k = Var("k", 7.0);
    const SymScalar n = Var("n", 9.0);
    const SymScalar one = Int(1);
    struct Case {
        SymScalar summand, lower, upper, expected;
    };
    // Each answer is easy to check by hand: 100 * 101 / 2 = 5050; squares up to n = 3 give 3 * 4 *
    // 7 / 6 = 14 = 1 + 4 + 9; powers of 2 from 0 to 3 give 16 - 1 = 15. The range 5 to 3 is empty
    // and must give 0, not a negative sum.
    const Case cases[] = {
        {k, one, Int(100), Int(5050)},
        {Pow(k, 2), one, n, Div(Mul(Mul(n, Add(n, one)), Add(Mul(Int(2), n), one)), Int(6))},
        {SymPower(Int(2), k), Int(0), n, Sub(SymPower(Int(2), Add(n, one)), one)},
        {k, one, Int(10), Int(55)},
        {Pow(k, 2), Int(5), Int(3), Int(0)},
        {Int(3), one, n, Mul(Int(3), n)},
        {SymSinh(k), one, Int(2), Add(SymSinh(one), SymSinh(Int(2)))},
        {Pow(k, 3), one, n, Div(Mul(Pow(n, 2), Pow(Add(n, one), 2)), Int(4))},
        {Mul(Int(5), k), one, n, Div(Mul(Int(5), Mul(n, Add(n, one))), Int(2))},
    };
    for (const Case& c : cases) {
        const SymScalar result = ClosedForm(c.summand, k, c.lower, c.upper);
        ASSERT_FALSE(IsUnevaluated(result)) << Text(c.summand) << " gave " << Text(result);
        // The expected polynomials are written factored, so the comparison must not depend on
        // whether the result is factored or multiplied out.
        EXPECT_TRUE(SameExpanded(result, c.expected)) << Text(c.summand);
    }
}

TEST(ClosedFormSumTest, SumsNoRuleCoversStayUnevaluated)
{
    const SymScalar k = Var("k", 7.0);
    const SymScalar n = Var("n", 30.0);
    // Some of these do have closed forms; the list shows where the rules stop. (k + 1)^2 stays
    // because the summand is simplified but not expanded, although k^2 + 2k + 1 could be summed
    // term by term.
    const SymScalar cases[] = {
        Pow(k, 256),
        Pow(Add(k, Int(1)), 2),
        Mul(k, SymPower(Int(2), k)),
        SymLog(k),
        Sin(Pow(k, 2)),
    };
    for (const SymScalar& f : cases)
        EXPECT_TRUE(IsUnevaluated(ClosedForm(f, k, Int(1), n))) << Text(f);
}

// The trigonometric rules divide by sin(a) and cos(a) - 1, the exponential
// ones by c^a - 1: where those are 0 the sum stays as it is.
TEST(ClosedFormSumTest, RulesAreNotUsedWhereTheirDenominatorIsZero)
{
    const SymScalar k = Var("k", 7.0);
    const SymScalar n = Var("n", 30.0);
    const SymScalar twoPiK = Mul(Mul(Int(2), SymPi()), k);
    // With step 2 pi both sin(a) and cos(a) - 1 are 0. With step pi only sin(a) is 0, since
    // cos(pi) - 1 = -2, and that alone must stop the rule. For (-1)^(2k) the ratio c^a is 1, so
    // c^a - 1 is 0.
    const SymScalar cases[] = {
        Cos(twoPiK),
        Sin(Add(twoPiK, Int(1))),
        Cos(Mul(SymPi(), k)),
        SymPower(Int(-1), Mul(Int(2), k)),
    };
    for (const SymScalar& f : cases) {
        const SymScalar result = ClosedForm(f, k, Int(1), n);
        // The root must be the sum itself, so a quotient with a zero denominator or a half
        // rewritten sum fails as well.
        EXPECT_EQ(result.GetTypeId(), NodeType::UnevaluatedSum) << Text(f) << " gave " << Text(result);
    }
}

TEST(ClosedFormSumTest, BoundsThatAreNotAWholeNumberOfStepsApartOrNotFiniteStay)
{
    const SymScalar k = Var("k", 7.0);
    const SymScalar infinity(new RVInfiniteNumber(1));
    // Builds inexact real numbers, as opposed to the exact fractions made by Rat.
    const auto Real = [](double v) { return SymScalar::ConstructReal(SCReal(v)); };
    struct Case {
        SymScalar lower, upper;
    };
    // The distances are 19.5, infinite and 29.5, none of them a whole number of steps. The
    // infinite sum converges to 2 but still stays, as the closed form is for finite ranges.
    const Case cases[] = {
        {Rat(1, 2), Int(20)},
        {Int(0), infinity},
        {Real(0.5), Real(30.0)},
    };
    // (1/2)^k has a usable rule, its denominator being 1/2 - 1 = -1/2, so only the bounds can be
    // what keeps the sum.
    for (const Case& c : cases)
        EXPECT_EQ(ClosedForm(SymPower(Rat(1, 2), k), k, c.lower, c.upper).GetTypeId(), NodeType::UnevaluatedSum)
            << Text(c.lower) << " .. " << Text(c.upper);
}

TEST(ClosedFormSumTest, BernoulliPolynomials)
{
    const SymScalar k = Var("k", 7.0);
    const SymScalar node = SumNode(k, k, Int(1), Int(2));
    // This is a reference into node, which must outlive it. The polynomials come back in the
    // node's summation variable k.
    const auto& sum = static_cast<const UnevaluatedSumRValue&>(*node);
    EXPECT_TRUE(SameExpanded(sum.BernoulliPolynomial(1), Sub(k, Rat(1, 2))));
    EXPECT_TRUE(SameExpanded(sum.BernoulliPolynomial(3),
                             Add(Sub(Pow(k, 3), Mul(Rat(3, 2), Pow(k, 2))), Mul(Rat(1, 2), k))));
    // The forward difference of the antidifference is the power itself.
    for (int power : {1, 4, 9, 40}) {
        // An antidifference f of k^p satisfies f(k + 1) - f(k) = k^p, so a sum from a to b
        // telescopes to f(b + 1) - f(a). For p = 1, f = (k^2 - k)/2 gives ((k^2 + k) - (k^2 -
        // k))/2 = k. A constant in f cancels and is not checked.
        const SymScalar f = sum.PowerAntidifference(power);
        const SymScalar difference = Sub(f.SubstituteVariable(k, Add(k, Int(1)), false), f);
        EXPECT_TRUE(SameExpanded(difference, Pow(k, power))) << power;
    }
}

TEST(ClosedFormSumTest, ExpandingASumOfASumGivesTheClosedFormOfEachTerm)
{
    const SymScalar k = Var("k", 7.0);
    const SymScalar n = Var("n", 30.0);
    SymScalar node = SumNode(Add(k, Pow(k, 2)), k, Int(1), n);
    const SymScalar expanded = node->Expand();
    EXPECT_FALSE(IsUnevaluated(expanded)) << Text(expanded);
    // n(n + 1)/2 + n(n + 1)(2n + 1)/6 combines to n(n + 1)(n + 2)/3; for n = 2 that is 3 + 5 = 8.
    EXPECT_TRUE(SameExpanded(expanded, Div(Mul(Mul(n, Add(n, Int(1))), Add(n, Int(2))), Int(3))));
}

TEST(ClosedFormSumTest, EveryClosedFormMatchesBruteForceSummation)
{
    const unsigned seed = 2205;
    std::printf("closed-form sum seed %u\n", seed);
    std::mt19937 random(seed);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto nonzero = [&]() { return Int(pick(0, 1) == 0 ? pick(-3, -1) : pick(1, 3)); };
    int closed = 0;
    for (int round = 0; round < 120; ++round) {
        const SymScalar k = Var("k", 3.0);
        const SymScalar n = Var("n", 20.0);
        const SymScalar y = Var("y", std::uniform_real_distribution<double>(-1.5, 1.5)(random));
        const SymScalar slope = Rat(pick(0, 1) == 0 ? pick(-3, -1) : pick(1, 3), pick(1, 4));
        const SymScalar linear = Add(Mul(slope, k), pick(0, 1) == 0 ? Int(pick(-2, 2)) : y);
        // The divisions by 4 and 5 slow the growth: with slope 3 and k = 50 the exponent is near
        // 37.5 instead of 150. Every shape draws from the generator each round, so changing the
        // list changes all later rounds.
        const SymScalar shapes[] = {
            k,
            Pow(k, pick(1, 7)),
            SymPower(Rat(pick(1, 3), pick(1, 2) * 2), Add(Mul(Int(pick(1, 2)), k), Int(pick(-1, 1)))),
            SymPower(Int(pick(2, 3)), Mul(Int(pick(-1, 1) == 0 ? 1 : -1), k)),
            SymExp(Div(linear, Int(4))),
            Sin(linear),
            Cos(linear),
            SymSinh(Div(linear, Int(5))),
            SymCosh(Div(linear, Int(5))),
            y,
        };
        constexpr int shapeCount = sizeof(shapes) / sizeof(shapes[0]);
        SymScalar f = Mul(pick(0, 2) == 0 ? y : nonzero(), shapes[pick(0, shapeCount - 1)]);
        if (pick(0, 1) == 0)
            f = Add(f, Mul(nonzero(), shapes[pick(0, shapeCount - 1)]));
        f = f.Simplify();
        const int lower = pick(-2, 2);
        const SymScalar result = ClosedForm(f, k, Int(lower), n);
        if (IsUnevaluated(result))
            continue;
        ++closed;
        double brute = 0.0;
        // Sums the absolute terms, so the tolerance follows the size of what was added. Terms of
        // mixed sign can cancel to almost 0 while their rounding errors remain.
        double scale = 1.0;
        // Starts one below the lower bound, where the sum is empty and the closed form must give
        // 0. Each pass then adds one term, so a single closed form in n is checked at every upper
        // bound up to 50.
        for (int upper = lower - 1; upper <= 50; ++upper) {
            if (upper >= lower) {
                const double term = At(f, k, upper);
                brute += term;
                scale += std::abs(term);
            }
            EXPECT_NEAR(At(result, n, upper), brute, 1e-9 * scale)
                << "seed " << seed << ", round " << round << ": sum(" << Text(f) << ", k = " << lower << ", n) = "
                << Text(result) << " at n = " << upper;
        }
    }
    std::printf("closed forms %d\n", closed);
    // Unevaluated sums are skipped above, so this floor, out of 120 rounds, keeps the test from
    // passing on too few closed forms.
    EXPECT_GT(closed, 90);
}
