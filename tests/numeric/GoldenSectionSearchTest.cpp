/*
 * Runs golden section searches with evaluators for a minimum, a dip below zero and a one-sided
 * pole, and checks the point found or the failure reported. A search gets its function and
 * evaluator by address at construction, so both are declared before it and outlive its Run. The
 * result is read from the inner point x[1].
 */
#include "numeric/GoldenSectionSearch.h"

#include "FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GoldenSectionSearchTest, ConstructionPlacesInnerPointsAtGoldenRatios)
{
    TestFunction f([](SCReal x) { return x; });
    OptimumEvaluator evaluator(SCReal(1e-8), -1);
    GoldenSectionSearch s = GoldenSectionSearch::ConstructFromEnds(SCReal(0.0), SCReal(1.0), &f, &evaluator);
    EXPECT_DOUBLE_EQ(s.x[1].value, 0.38197);
    // The second inner point lies 0.38197 of the way from x[1] to the right end: 0.38197 + 0.61803
    // * 0.38197, about 0.61804.
    EXPECT_DOUBLE_EQ(s.x[2].value, 0.38197 + 0.61803 * 0.38197);
    EXPECT_EQ(f.calls, 4);

    GoldenSectionSearch w = GoldenSectionSearch::ConstructFromThreeWithValues(
        SCReal(0.0), SCReal(0.5), SCReal(1.0), SCReal(7.0), SCReal(8.0), SCReal(9.0), &f, &evaluator);
    // Three of the four values are handed in, so the count rises by one only, from 4 to 5. The
    // given middle point keeps its place at index 1.
    EXPECT_EQ(f.calls, 5);
    EXPECT_EQ(w.f[1].value, 8.0);
}

TEST(GoldenSectionSearchTest, OptimumEvaluatorFindsMinimum)
{
    TestFunction f([](SCReal x) { return (x - SCReal(1.0)) * (x - SCReal(1.0)); });
    OptimumEvaluator evaluator(SCReal(1e-8), -1);
    GoldenSectionSearch s = GoldenSectionSearch::ConstructFromEnds(SCReal(0.0), SCReal(3.0), &f, &evaluator);
    EXPECT_EQ(s.Run(), kSearchFound);
    EXPECT_TRUE(FiniteNear(s.x[1], 1.0, 1e-8));
}

TEST(GoldenSectionSearchTest, SignChangeEvaluatorFindsDipBelowZeroOrFails)
{
    TestFunction dip([](SCReal x) { return x * x - SCReal(0.25); });
    SignChangeEvaluator below(SCReal(1e-8), -1);
    // The ends have values 0.75 and 2, while the first inner point, near -0.045, is already below
    // zero at about -0.248.
    GoldenSectionSearch s = GoldenSectionSearch::ConstructFromEnds(SCReal(-1.0), SCReal(1.5), &dip, &below);
    EXPECT_EQ(s.Run(), kSearchFound);
    EXPECT_LT(dip(s.x[1]).value, 1e-8);

    TestFunction positive([](SCReal x) { return x * x + SCReal(1.0); });
    SignChangeEvaluator never(SCReal(1e-8), -1);
    s = GoldenSectionSearch::ConstructFromEnds(SCReal(-1.0), SCReal(1.0), &positive, &never);
    // The smallest value is 1, so there is no sign change to find.
    EXPECT_EQ(s.Run(), kSearchFailed);
}

TEST(GoldenSectionSearchTest, OneSidedAsymptoteLocatesPoleRunningUpOnBothSides)
{
    TestFunction f([](SCReal x) { return SCRealAbs(x).Reciprocal(); });
    OneSidedAsymptoteEvaluator pole(SCReal(0.0), SCReal(1e-6), 1);
    GoldenSectionSearch s =
        GoldenSectionSearch::ConstructFromThree(SCReal(-1.0), SCReal(-0.1), SCReal(2.0), &f, &pole);
    EXPECT_EQ(s.Run(), kSearchFound);
    EXPECT_NEAR(s.x[1].value, 0.0, 1e-6);

    // A smooth hump stops bending more: no pole.
    TestFunction hump([](SCReal x) { return SCReal(1.0) - x * x; });
    OneSidedAsymptoteEvaluator none(SCReal(0.0), SCReal(1e-6), 1);
    s = GoldenSectionSearch::ConstructFromThree(SCReal(-1.0), SCReal(-0.1), SCReal(2.0), &hump, &none);
    EXPECT_EQ(s.Run(), kSearchFailed);
}

// A tolerance finer than the spacing of doubles, or a NaN point, used to
// keep the search going forever.
TEST(GoldenSectionSearchTest, SearchesEndOnEveryInput)
{
    TestFunction far([](SCReal x) { return (x - SCReal(1e9)) * (x - SCReal(1e9)); });
    OptimumEvaluator fine(SCReal(1e-12), -1);
    GoldenSectionSearch s = GoldenSectionSearch::ConstructFromEnds(SCReal(0.0), SCReal(2e9), &far, &fine);
    EXPECT_EQ(s.Run(), kSearchFound);
    // Doubles near 1e9 are about 1.2e-7 apart, so the interval can't shrink to 1e-12 and the
    // position is checked to 1e-3 only.
    EXPECT_TRUE(FiniteNear(s.x[1], 1e9, 1e-3));
    EXPECT_LT(far.calls, kMaxGoldenSectionSteps);

    TestFunction positive([](SCReal x) { return x * x + SCReal(1.0); });
    SignChangeEvaluator never(SCReal(0.0), -1);
    s = GoldenSectionSearch::ConstructFromEnds(SCReal(-1.0), SCReal(1.0), &positive, &never);
    EXPECT_EQ(s.Run(), kSearchFailed);
    EXPECT_LT(positive.calls, kMaxGoldenSectionSteps);

    OptimumEvaluator evaluator(SCReal(1e-8), -1);
    s = GoldenSectionSearch::ConstructFromEnds(SCReal(0.0), SCReal(std::nan("")), &positive, &evaluator);
    EXPECT_EQ(s.Run(), kSearchFailed);
}

}  // namespace
