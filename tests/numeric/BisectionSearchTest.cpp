/*
 * Pins down how a bisection search ends: with a point found, a failure, or a request for another
 * step. A test gives Construct an interval and the addresses of a function and an evaluator, which
 * must therefore outlive the search. Run then halves the interval until the evaluator settles the
 * outcome, and the answer is read from mid or through the evaluator's Root. The evaluators look
 * for a root, for the edge of the region where a function is defined, and for a pole that changes
 * sign. FindDomain, which trims the undefined ends of an interval, is checked as well.
 */
#include "numeric/BisectionSearch.h"

#include "FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Goes from -2 to 2 on [0, 2], which brackets the root, but from 2 to 7 on [2, 3], which does not.
TestFunction SquareMinusTwo()
{
    return TestFunction([](SCReal x) { return x * x - SCReal(2.0); });
}

TEST(BisectionSearchTest, RootEvaluatorFindsSqrtTwo)
{
    TestFunction f = SquareMinusTwo();
    RootEvaluator evaluator(SCReal(1e-9), SCReal(1e-12));
    BisectionSearch s = BisectionSearch::Construct(SCReal(0.0), SCReal(2.0), &f, &evaluator);
    EXPECT_EQ(s.Run(), kSearchFound);
    EXPECT_TRUE(FiniteNear(s.mid, std::sqrt(2.0), 1e-9));
}

TEST(BisectionSearchTest, RootEvaluatorWithoutSignChangeEndsNearUpperEnd)
{
    TestFunction f = SquareMinusTwo();
    RootEvaluator evaluator(SCReal(1e-9), SCReal(1e-12));
    BisectionSearch s = BisectionSearch::Construct(SCReal(2.0), SCReal(3.0), &f, &evaluator);
    // A found result is no proof of a root: without a sign change the search closes in on the
    // upper end and still reports success.
    EXPECT_EQ(s.Run(), kSearchFound);
    EXPECT_LT(evaluator.Root(s).value, 3.0);
    EXPECT_GT(evaluator.Root(s).value, 3.0 - 2e-9);
}

TEST(BisectionSearchTest, RootEvaluatorFailsOnUndefinedMidpoint)
{
    TestFunction f([](SCReal x) { return SCRealLog(x); });
    RootEvaluator evaluator(SCReal(1e-9), SCReal(1e-12));
    // The first midpoint is (-3 + 2) / 2 = -0.5, where the logarithm has no value.
    BisectionSearch s = BisectionSearch::Construct(SCReal(-3.0), SCReal(2.0), &f, &evaluator);
    EXPECT_EQ(s.Run(), kSearchFailed);
}

// Searches used to loop forever on NaN ends, or when the tolerance was
// finer than the spacing of doubles near the root.
TEST(BisectionSearchTest, SearchesEndOnEveryInput)
{
    TestFunction nearHundredMillion([](SCReal x) { return x - SCReal(1e8 + 0.1); });
    // Doubles near 1e8 lie about 1.5e-8 apart, so an interval can never shrink to a width of 1e-12
    // there.
    RootEvaluator fine(SCReal(1e-12), SCReal(0.0));
    BisectionSearch s = BisectionSearch::Construct(SCReal(0.0), SCReal(2e8), &nearHundredMillion, &fine);
    EXPECT_EQ(s.Run(), kSearchFound);
    EXPECT_TRUE(FiniteNear(s.mid, 1e8 + 0.1, 1e-7));

    TestFunction f = SquareMinusTwo();
    RootEvaluator evaluator(SCReal(1e-9), SCReal(1e-12));
    for (SCReal badEnd : {SCReal(std::nan("")), PlusInf(), Ind()}) {
        BisectionSearch bad = BisectionSearch::Construct(SCReal(0.0), badEnd, &f, &evaluator);
        EXPECT_EQ(bad.Run(), kSearchFailed) << badEnd.kind;
    }

    // A zero tolerance still ends, at the limit of double precision.
    DomainBoundaryEvaluator zero(SCReal(0.0));
    TestFunction root([](SCReal x) { return x.value < 0.0 ? Ind() : x; });
    BisectionSearch d = BisectionSearch::Construct(SCReal(-1.0), SCReal(1.0), &root, &zero);
    EXPECT_EQ(d.Run(), kSearchFound);
    EXPECT_TRUE(FiniteNear(d.mid, 0.0, 1e-300));
}

TEST(BisectionSearchTest, DomainBoundaryOfSqrtIsFoundWithinTolerance)
{
    TestFunction f([](SCReal x) { return SCRealSqrt(x); });
    DomainBoundaryEvaluator evaluator(SCReal(1e-6));
    BisectionSearch s = BisectionSearch::Construct(SCReal(-1.0), SCReal(1.0), &f, &evaluator);
    EXPECT_EQ(s.Run(), kSearchFound);
    EXPECT_TRUE(FiniteNear(s.mid, 0.0, 1e-6));
}

TEST(BisectionSearchTest, FindDomainShrinksUndefinedEndsToDefinedPoints)
{
    TestFunction root([](SCReal x) { return SCRealSqrt(x); });
    SCRealPair d = FindDomain(root, SCReal(-1.0), SCReal(1.0), SCReal(1e-6));
    EXPECT_TRUE(FiniteNear(d.first, 0.0, 1e-6));
    EXPECT_FALSE(root(d.first).IsIndeterminate());
    // The square root is defined at 1, so this end comes back exactly as given.
    EXPECT_EQ(d.last.value, 1.0);

    TestFunction disc([](SCReal x) { return SCRealSqrt(SCReal(1.0) - x * x); });
    d = FindDomain(disc, SCReal(-3.0), SCReal(3.0), SCReal(1e-6));
    EXPECT_TRUE(FiniteNear(d.first, -1.0, 1e-6));
    EXPECT_TRUE(FiniteNear(d.last, 1.0, 1e-6));
    EXPECT_FALSE(disc(d.first).IsIndeterminate());
    EXPECT_FALSE(disc(d.last).IsIndeterminate());
    // The function's own form answers the same.
    const SCRealPair own = disc.DefinedInterval({SCReal(-3.0), SCReal(3.0)}, SCReal(1e-6));
    EXPECT_EQ(own.first.value, d.first.value);
    EXPECT_EQ(own.last.value, d.last.value);
}

TEST(BisectionSearchTest, FindDomainKeepsIntervalWhenEndsAreDefinedOrNothingIs)
{
    // The hole between -0.5 and 0.5 goes unnoticed because both ends are defined, so a kept
    // interval may contain undefined points.
    TestFunction gap([](SCReal x) { return SCRealAbs(x).value < 0.5 ? Ind() : x; });
    SCRealPair d = FindDomain(gap, SCReal(-1.0), SCReal(1.0), SCReal(1e-6));
    EXPECT_EQ(d.first.value, -1.0);
    EXPECT_EQ(d.last.value, 1.0);

    TestFunction nowhere([](SCReal) { return Ind(); });
    d = FindDomain(nowhere, SCReal(-1.0), SCReal(1.0), SCReal(1e-6));
    EXPECT_EQ(d.first.value, -1.0);
    EXPECT_EQ(d.last.value, 1.0);
}

TEST(BisectionSearchTest, TwoSidedAsymptoteFollowsPoleAndRejectsSmoothRises)
{
    TestFunction reciprocal([](SCReal x) { return SCReal(1.0) / x; });
    // The first argument is f(2) - f(0.5), the change over the upper half after the first midpoint
    // 0.5: here 0.5 - 2 = -1.5, for the cube 8 - 0.125 = 7.875.
    TwoSidedAsymptoteEvaluator pole(reciprocal(SCReal(2.0)) - reciprocal(SCReal(0.5)), SCReal(1e-6), 1);
    // The length 3 keeps the midpoints off the pole: -1 + 3j/2^k is never 0.
    BisectionSearch s = BisectionSearch::Construct(SCReal(-1.0), SCReal(2.0), &reciprocal, &pole);
    EXPECT_EQ(s.Run(), kSearchFound);
    EXPECT_NEAR(s.mid.value, 0.0, 1e-6);

    // x^3 rises on both halves: no pole at the first step.
    TestFunction cube([](SCReal x) { return x * x * x; });
    TwoSidedAsymptoteEvaluator noPole(SCReal(7.875), SCReal(1e-6), 1);
    s = BisectionSearch::Construct(SCReal(-1.0), SCReal(2.0), &cube, &noPole);
    EXPECT_EQ(s.Step(), kSearchFailed);

    // 1/x^2 runs off the same way on both sides: fails at the second step.
    TestFunction inverseSquare([](SCReal x) { return SCReal(1.0) / (x * x); });
    TwoSidedAsymptoteEvaluator oneSided(SCReal(-3.75), SCReal(1e-6), -1);
    s = BisectionSearch::Construct(SCReal(-1.0), SCReal(2.0), &inverseSquare, &oneSided);
    EXPECT_EQ(s.Step(), kSearchGoOn);
    EXPECT_EQ(s.Step(), kSearchFailed);
}

}  // namespace
