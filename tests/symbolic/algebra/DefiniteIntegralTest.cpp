// Exact values of definite integrals: known answers, what stays a node, and
// every exact value compared with numeric quadrature.
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "CalculusTestSupport.h"

using namespace calculustest;

TEST(DefiniteIntegralTest, KnownExactValues)
{
    const SymScalar x = Var("x", 0.3);
    const SymScalar v = Var("v", 2.0);
    struct Case {
        SymScalar integrand, lower, upper, expected;
    };
    // The values follow from the antiderivative at the two ends: x^2 from -1 to 2 is (8 + 1)/3 =
    // 3, and atan(1) - atan(0) is pi/4. Two cases have the symbolic bound v, so their result must
    // remain an expression in v.
    const Case cases[] = {
        {x, Int(0), Int(1), Rat(1, 2)},
        {Pow(x, 2), Int(-1), Int(2), Int(3)},
        {Cos(x), Int(0), SymPi(), Int(0)},
        {Pow(Add(Pow(x, 2), Int(1)), -1), Int(0), Int(1), Div(SymPi(), Int(4))},
        {SymExp(x), Int(0), v, Sub(SymExp(v), Int(1))},
        {x, Int(0), v, Div(Pow(v, 2), Int(2))},
        {Sin(Mul(Int(40), x)), Int(0), Int(3), Div(Sub(Int(1), Cos(Int(120))), Int(40))},
    };
    for (const Case& c : cases) {
        const SymScalar exact = ExactIntegral(c.integrand, x, c.lower, c.upper);
        EXPECT_TRUE(SameExpanded(exact, c.expected)) << Text(c.integrand);
    }
}

TEST(DefiniteIntegralTest, IntegralsWithoutAFullAntiderivativeStayNodes)
{
    const SymScalar x = Var("x", 0.3);
    // For x + tanh x the first term alone would integrate to x^2/2. A definite integral does not
    // use such a partial result and stays whole.
    const SymScalar cases[] = {SymExp(Pow(x, 2)), Add(x, SymTanh(x))};
    for (const SymScalar& f : cases)
        EXPECT_EQ(ExactIntegral(f, x, Int(0), Int(1)).GetTypeId(), NodeType::Integral) << Text(f);
}

// An antiderivative taken across a pole or off the real branch of a
// logarithm has no meaning there: the node stays rather than giving a wrong
// finite value (1/x^2 from -1 to 1 is not -2).
TEST(DefiniteIntegralTest, AntiderivativesAcrossASingularityAreNotUsed)
{
    const SymScalar x = Var("x", 0.3);
    struct Case {
        SymScalar integrand;
        int lower, upper;
    };
    // Finite values at both ends are not enough: -1/x is finite at -1 and 1 although the pole at 0
    // lies between them. 1/(x^2 - 1) has its pole at 1, and tan x at pi/2, about 1.57, inside 0 to
    // 3.
    const Case cases[] = {
        {Pow(x, -2), -1, 1},
        {Pow(x, -1), -1, 2},
        {Pow(Sub(Pow(x, 2), Int(1)), -1), 0, 2},
        {SymTan(x, false), 0, 3},
    };
    for (const Case& c : cases) {
        const SymScalar exact = ExactIntegral(c.integrand, x, Int(c.lower), Int(c.upper));
        EXPECT_EQ(exact.GetTypeId(), NodeType::Integral) << Text(c.integrand) << " gave " << Text(exact);
    }
}

TEST(DefiniteIntegralTest, EveryExactValueMatchesQuadrature)
{
    // Fixed and printed so that a failure can be repeated; the messages below also carry the round
    // number.
    const unsigned seed = 2202;
    std::printf("definite integral seed %u\n", seed);
    std::mt19937 random(seed);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto nonzero = [&]() { return Int(pick(0, 1) == 0 ? pick(-3, -1) : pick(1, 3)); };
    int exactCount = 0;
    for (int round = 0; round < 200; ++round) {
        const SymScalar x = Var("x", 0.5);
        const SymScalar linear = Add(Mul(nonzero(), x), Int(pick(-2, 2)));
        const SymScalar quadratic = Add(Add(Mul(nonzero(), Pow(x, 2)), Mul(Int(pick(-3, 3)), x)), Int(pick(-3, 3)));
        const SymScalar shapes[] = {
            Pow(x, pick(0, 5)), Pow(linear, pick(-3, 3)), Sin(linear), Cos(linear), SymExp(linear),
            SymLog(linear), SymTan(linear, false), SymATan(linear), Mul(Pow(x, pick(1, 3)), SymExp(linear)),
            Mul(SymExp(linear), Sin(Mul(nonzero(), x))), Pow(quadratic, -1), PowQ(quadratic, 1, 2),
            PowQ(quadratic, -1, 2), Mul(x, PowQ(quadratic, 1, 2)), SymCosh(linear),
        };
        constexpr int shapeCount = sizeof(shapes) / sizeof(shapes[0]);
        // Both terms are always present and may pick the same shape. An exact value needs an
        // antiderivative for the whole sum, so one shape without a rule leaves the node in place.
        const SymScalar f = Add(Mul(nonzero(), shapes[pick(0, shapeCount - 1)]),
                                Mul(nonzero(), shapes[pick(0, shapeCount - 1)]))
                                .Simplify();
        const int a = pick(-3, 2);
        // The upper bound is 1 to 3 above the lower one, so the range is never empty or reversed
        // and stays within -3 to 5.
        const int b = a + pick(1, 3);
        const SymScalar exact = ExactIntegral(f, x, Int(a), Int(b));
        // A node that stays is a permitted answer here, as the range may cross a pole or leave the
        // real domain; only values claimed to be exact are checked.
        if (exact.GetTypeId() == NodeType::Integral)
            continue;
        ++exactCount;
        // Exact values may be improper at an end (log x from 0).
        const double reference = GaussLegendreClusteredAtEnds([&](double t) { return At(f, x, t); }, a, b);
        // At gives NaN where f is not real, and one NaN sample makes the whole reference NaN,
        // which fails the comparison. An exact value claimed over a range where sampled points of
        // f are not real is therefore caught too.
        EXPECT_NEAR(Value(exact), reference, 1e-7 * (1.0 + std::abs(reference)))
            << "seed " << seed << ", round " << round << ": integrate(" << Text(f) << ", x, " << a << ", " << b
            << ") = " << Text(exact);
    }
    std::printf("exact definite integrals %d\n", exactCount);
    // At least 101 of the 200 rounds must give an exact value, otherwise the comparison above
    // would prove little.
    EXPECT_GT(exactCount, 100);
}
