/*
 * Checks a golden-section search for the lowest or highest point of a function on a closed
 * interval, where -1 asks for a minimum and +1 for a maximum. The status is 2 when an interior
 * optimum was found and 1 when only the ends were available.
 */
#include "numeric/MinFinder.h"

#include "FunctionTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(MinFinderTest, GlobalMinimumOfParabola)
{
    TestFunction f([](SCReal x) { return (x - SCReal(1.0)) * (x - SCReal(1.0)); });
    GoldenSectionMinFinder finder(&f, SCReal(-5.0), SCReal(5.0), -1, SCReal(1e-8));
    SCReal x, fx;
    EXPECT_EQ(finder.FindGlobalOptimum(x, fx), 2);
    EXPECT_NEAR(x.value, 1.0, 1e-6);
    EXPECT_NEAR(fx.value, 0.0, 1e-10);
}

TEST(MinFinderTest, WithoutInteriorMinimumTheBetterEndWins)
{
    TestFunction f([](SCReal x) { return x; });
    GoldenSectionMinFinder finder(&f, SCReal(0.0), SCReal(1.0), -1, SCReal(1e-8));
    SCReal x, fx;
    EXPECT_EQ(finder.FindGlobalOptimum(x, fx), 1);
    EXPECT_EQ(x.value, 0.0);

    GoldenSectionMinFinder maxFinder(&f, SCReal(0.0), SCReal(1.0), +1, SCReal(1e-8));
    EXPECT_EQ(maxFinder.FindGlobalOptimum(x, fx), 1);
    EXPECT_EQ(x.value, 1.0);
}

TEST(MinFinderTest, DeeperOfTwoMinimaWinsAndALowerEndBeatsBoth)
{
    // Minima near -1 (value about -1) and near 1 (about -0.8): the deeper wins.
    TestFunction twoWells([](SCReal x) {
        const SCReal w = x * x - SCReal(1.0);
        return w * w - SCReal(1.0) + SCReal(0.1) * (x - SCReal(-1.0));
    });
    GoldenSectionMinFinder finder(&twoWells, SCReal(-2.0), SCReal(2.0), -1, SCReal(1e-8));
    SCReal x, fx;
    EXPECT_EQ(finder.FindGlobalOptimum(x, fx), 2);
    // The tilt of 0.1 moves the minimum slightly left, to about -1.0125, hence the wide tolerance.
    EXPECT_NEAR(x.value, -1.0, 0.05);

    // x^3 - 3x has its local minimum -2 at 1, but the end -3 is lower still.
    TestFunction cubic([](SCReal x) { return x * x * x - SCReal(3.0) * x; });
    GoldenSectionMinFinder endWins(&cubic, SCReal(-3.0), SCReal(3.0), -1, SCReal(1e-8));
    // The status stays 2 because the interior minimum exists, although the returned point is the
    // end, where -27 + 9 = -18.
    EXPECT_EQ(endWins.FindGlobalOptimum(x, fx), 2);
    EXPECT_EQ(x.value, -3.0);
    EXPECT_EQ(fx.value, -18.0);
}

}  // namespace
