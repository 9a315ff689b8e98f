/*
 * Checks the walker, which slides a window of three samples along a function, and two finders that
 * search a range for extremes or for a bracketed minimum. The walker and the bracket finder are
 * advanced with Walk before their samples are read, while the extreme finder does its whole search
 * in one call.
 */
#include "numeric/FunctionWalker.h"

#include "FunctionTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(FunctionWalkerTest, FirstWindowHasZeroWidthFirstHalf)
{
    TestFunction f([](SCReal x) { return x * SCReal(2.0); });
    FunctionWalker w(&f, SCReal(1.0), SCReal(2.0), SCReal(0.25), false);
    ASSERT_TRUE(w.Walk());
    EXPECT_EQ(w.SampleT(0).value, 1.0);
    EXPECT_EQ(w.SampleT(1).value, 1.0);
    EXPECT_EQ(w.SampleT(2).value, 1.25);
    EXPECT_EQ(w.SampleF(0).value, 2.0);
    EXPECT_EQ(w.SampleF(1).value, 2.0);
    EXPECT_EQ(w.SampleF(2).value, 2.5);
    // The window moves on by one sample: the former last point 1.25 becomes the middle one.
    ASSERT_TRUE(w.Walk());
    EXPECT_EQ(w.SampleT(0).value, 1.0);
    EXPECT_EQ(w.SampleT(1).value, 1.25);
}

TEST(FunctionWalkerTest, MaxMinFinderIgnoresSamplesNextToPole)
{
    TestFunction reciprocal([](SCReal x) { return SCReal(1.0) / x; });
    const SCReal step(0.02);
    ApproximateMaxMinFinder finder(&reciprocal, SCReal(-1.0), SCReal(1.0), step, step * SCReal(0.1),
                                   step * SCReal(7.0), SCReal(0.01));
    // Seeded the wrong way round, so the bounds below fail unless both values are overwritten.
    SCReal max(-1.0), min(1.0);
    EXPECT_EQ(finder.FindExtremes(max, min), 0);
    EXPECT_TRUE(IsFiniteNumber(max));
    EXPECT_TRUE(IsFiniteNumber(min));
    // Slopes up to 100 are accepted, so |1/x| stays below about 10.
    EXPECT_GT(max.value, 1.0);
    EXPECT_LT(max.value, 11.0);
    EXPECT_LT(min.value, -1.0);
    EXPECT_GT(min.value, -11.0);
}

TEST(FunctionWalkerTest, MaxMinFinderRefusesTinySearchTolerance)
{
    TestFunction f([](SCReal x) { return x; });
    ApproximateMaxMinFinder finder(&f, SCReal(0.0), SCReal(1.0), SCReal(0.01), SCReal(0.001), SCReal(0.07),
                                   SCReal(1e-9));
    // Markers that show a refused search, reported as 1, leaves both outputs untouched.
    SCReal max(42.0), min(42.0);
    EXPECT_EQ(finder.FindExtremes(max, min), 1);
    EXPECT_EQ(max.value, 42.0);
    EXPECT_EQ(min.value, 42.0);
}

TEST(FunctionWalkerTest, MinBracketFinderBracketsInteriorMinimum)
{
    // The minimum at 0.3137 is not a multiple of the step 0.01, so it falls between two regular
    // samples.
    TestFunction f([](SCReal x) { return (x - SCReal(0.3137)) * (x - SCReal(0.3137)) + SCReal(1.0); });
    const SCReal step(0.01);
    MinBracketFinder finder(&f, SCReal(0.0), SCReal(1.0), -1, step, step * SCReal(0.1), step * SCReal(7.0),
                            SCReal(1e-8));
    int brackets = 0;
    while (finder.Walk()) {
        // The walk continues to the end of the range after a hit, so a minimum reported twice
        // would spoil the count.
        if (finder.IsBracket() == 2) {
            ++brackets;
            EXPECT_LE(finder.SampleT(0).value, 0.3137);
            EXPECT_GE(finder.SampleT(2).value, 0.3137);
        }
    }
    EXPECT_EQ(brackets, 1);
}

}  // namespace
