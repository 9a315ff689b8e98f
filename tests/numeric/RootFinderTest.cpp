#include "numeric/RootFinder.h"

#include "FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

TEST(RootFinderTest, FindFirstRootOfSquareMinusTwo)
{
    TestFunction f([](SCReal x) { return x * x - SCReal(2.0); });
    BisectionRootFinder finder(&f, SCReal(0.0), SCReal(3.0), SCReal(1e-9), SCReal(1e-9));
    SCReal root;
    EXPECT_EQ(finder.FindFirstRoot(root), 2);
    EXPECT_TRUE(FiniteNear(root, std::sqrt(2.0), 1e-9));
}

TEST(RootFinderTest, NoRootLeavesOutputUntouched)
{
    TestFunction f([](SCReal x) { return x * x + SCReal(1.0); });
    BisectionRootFinder finder(&f, SCReal(-3.0), SCReal(3.0), SCReal(1e-9), SCReal(1e-9));
    SCReal root(42.0);
    EXPECT_EQ(finder.FindFirstRoot(root), 1);
    EXPECT_EQ(root.value, 42.0);
}

// A sign change across a pole is not a root: the finder passes over it and
// finds the true root, or fails when there is none.
TEST(RootFinderTest, PolesAreNotRoots)
{
    struct Case {
        const char* name;
        std::function<SCReal(SCReal)> f;
        double lo, hi;
        int status;
        double root;
    };
    const std::vector<Case> cases = {
        {"(x - 2)/(x - 1)", [](SCReal x) { return (x - SCReal(2.0)) / (x - SCReal(1.0)); }, 0.5, 3, 2, 2},
        {"1/(x - 1)", [](SCReal x) { return SCReal(1.0) / (x - SCReal(1.0)); }, 0, 3, 1, 0},
        {"tan x", [](SCReal x) { return SCRealTan(x); }, 1, 2, 1, 0},
        {"tan x over a root and a pole", [](SCReal x) { return SCRealTan(x); }, 1, 4, 2, SCReal::Pi},
        {"x^3 - x", [](SCReal x) { return x * x * x - x; }, 0.5, 3, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFunction f(c.f);
        BisectionRootFinder finder(&f, SCReal(c.lo), SCReal(c.hi), SCReal(1e-9), SCReal(1e-9));
        SCReal root(42.0);
        ASSERT_EQ(finder.FindFirstRoot(root), c.status) << "root " << root.value;
        EXPECT_TRUE(FiniteNear(root, c.status == 2 ? c.root : 42.0, 1e-8));
    }
}

TEST(RootFinderTest, DipThatBarelyCrossesZeroIsBracketed)
{
    TestFunction f([](SCReal x) { return (x - SCReal(1.0)) * (x - SCReal(1.0)) - SCReal(1e-10); });
    BisectionRootFinder finder(&f, SCReal(0.0), SCReal(3.0), SCReal(1e-9), SCReal(1e-12));
    SCReal root;
    EXPECT_EQ(finder.FindFirstRoot(root), 2);
    EXPECT_NEAR(root.value, 1.0, 1e-4);
}

// A function whose variable is not a variable evaluates to indeterminate;
// the finder must report no root rather than a root anywhere.
TEST(RootFinderTest, UndefinedFunctionHasNoRoot)
{
    TestFunction f([](SCReal) { return Ind(); });
    BisectionRootFinder finder(&f, SCReal(-3.0), SCReal(3.0), SCReal(1e-9), SCReal(1e-9));
    SCReal root(42.0);
    EXPECT_EQ(finder.FindFirstRoot(root), 1);
    EXPECT_EQ(root.value, 42.0);
}

// Records the ranges it is asked to search.
class RecordingRootFinder : public UnknownDomainRootFinder {
public:
    using UnknownDomainRootFinder::UnknownDomainRootFinder;
    int FindRootInRange(SCReal lo, SCReal hi, SCReal, SCReal, SCReal&) override
    {
        ranges.push_back({lo.value, hi.value});
        return 1;
    }
    std::vector<std::vector<double>> ranges;
};

TEST(UnknownDomainRootFinderTest, NonNegativeRangesAreClampedAndGrown)
{
    TestFunction f([](SCReal x) { return x; });
    RecordingRootFinder finder(&f, SCReal(-4.0), SCReal(2.0), SCReal(1e-9), SCReal(1e-9), 2, SCReal(2.0),
                               UnknownDomainRootFinder::kNotNegative);
    SCReal root;
    EXPECT_EQ(finder.FindRoot(root), 1);
    ASSERT_EQ(finder.ranges.size(), 2u);
    EXPECT_EQ(finder.ranges[0], (std::vector<double>{0.0, 3.0}));
    // [0, 3] scaled by 2 about 1.5 is [-1.5, 4.5], clamped at 0.
    EXPECT_EQ(finder.ranges[1], (std::vector<double>{0.0, 4.5}));
    // Widening the range never loosens the acceptance of a root.
    EXPECT_DOUBLE_EQ(finder.GetXTolerance().value, 1e-9);
    EXPECT_DOUBLE_EQ(finder.GetYTolerance().value, 1e-9);
}

TEST(UnknownDomainRootFinderTest, TriesAreCappedAndAngleSearchesZeroToPi)
{
    TestFunction f([](SCReal x) { return x; });
    RecordingRootFinder many(&f, SCReal(-1.0), SCReal(1.0), SCReal(1e-9), SCReal(1e-9), 1000000000, SCReal(2.0),
                             0);
    SCReal root;
    EXPECT_EQ(many.FindRoot(root), 1);
    EXPECT_EQ(many.ranges.size(), static_cast<size_t>(kMaxUnknownDomainTries));

    RecordingRootFinder angle(&f, SCReal(-1.0), SCReal(1.0), SCReal(1e-9), SCReal(1e-9), 5, SCReal(2.0),
                              UnknownDomainRootFinder::kAngle);
    angle.FindRoot(root);
    ASSERT_EQ(angle.ranges.size(), 1u);
    EXPECT_EQ(angle.ranges[0], (std::vector<double>{0.0, SCReal::Pi}));
}

TEST(UnknownDomainRootFinderTest, GrowsRangeUntilRootIsFound)
{
    TestFunction f([](SCReal x) { return x - SCReal(7.0); });
    UnknownDomainBisectionRootFinder finder(&f, SCReal(-1.0), SCReal(1.0), SCReal(1e-9), SCReal(1e-9), 10,
                                            SCReal(2.0), 0);
    SCReal root;
    EXPECT_EQ(finder.FindRoot(root), 2);
    EXPECT_NEAR(root.value, 7.0, 1e-6);
}

// Tight tolerances refine to the root, never to the pole; widening the
// range of an unknown domain never accepts a small value far out (1/x at
// x = 7.25 once the tolerances had grown with the range).
TEST(RootFinderTest, TightTolerancesAndWideRangesInventNoRoot)
{
    for (const double tolerance : {1e-9, 1e-10, 1e-12, 1e-15}) {
        SCOPED_TRACE(tolerance);
        TestFunction f([](SCReal x) { return (x - SCReal(2.0)) / (x - SCReal(1.0)); });
        BisectionRootFinder finder(&f, SCReal(0.5), SCReal(3.0), SCReal(tolerance), SCReal(tolerance));
        SCReal root(42.0);
        ASSERT_EQ(finder.FindFirstRoot(root), 2);
        EXPECT_NEAR(root.value, 2.0, std::max(tolerance, 1e-15) * 4);
    }
    TestFunction reciprocal([](SCReal x) { return SCReal(1.0) / x; });
    UnknownDomainBisectionRootFinder widening(&reciprocal, SCReal(0.0), SCReal(2.0), SCReal(1e-4), SCReal(1e-4), 5,
                                              SCReal(10.0), 0);
    SCReal root(42.0);
    EXPECT_EQ(widening.FindRoot(root), 1) << root.value;
    // Accurate however far the range had to grow.
    TestFunction square([](SCReal x) { return x * x - SCReal(10000.0); });
    UnknownDomainBisectionRootFinder far(&square, SCReal(0.0), SCReal(2.0), SCReal(1e-13), SCReal(1e-300), 5,
                                         SCReal(10.0), 0);
    ASSERT_EQ(far.FindRoot(root), 2);
    EXPECT_NEAR(root.value, 100.0, 1e-12 * 100);
}

}  // namespace
