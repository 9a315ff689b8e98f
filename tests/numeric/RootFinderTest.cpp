#include "numeric/RootFinder.h"

#include "FunctionTestSupport.h"
#include "TestSeed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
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
    for (const double tolerance : {1e-3, 1e-9, 1e-10, 1e-12, 1e-15}) {
        SCOPED_TRACE(tolerance);
        TestFunction f([](SCReal x) { return (x - SCReal(2.0)) / (x - SCReal(1.0)); });
        BisectionRootFinder finder(&f, SCReal(0.5), SCReal(3.0), SCReal(tolerance), SCReal(tolerance));
        SCReal root(42.0);
        ASSERT_EQ(finder.FindFirstRoot(root), 2);
        EXPECT_NEAR(root.value, 2.0, std::max(tolerance, 1e-15) * 4);
        TestFunction g([](SCReal x) { return SCReal(1.0) / x - SCReal(0.5); });
        BisectionRootFinder across(&g, SCReal(-1.0), SCReal(4.0), SCReal(tolerance), SCReal(1e-300));
        ASSERT_EQ(across.FindFirstRoot(root), 2);
        EXPECT_NEAR(root.value, 2.0, std::max(tolerance, 1e-15) * 4);
    }
    TestFunction reciprocal([](SCReal x) { return SCReal(1.0) / x; });
    UnknownDomainBisectionRootFinder widening(&reciprocal, SCReal(0.0), SCReal(2.0), SCReal(1e-4), SCReal(1e-4), 5,
                                              SCReal(10.0), 0);
    SCReal root(42.0);
    EXPECT_EQ(widening.FindRoot(root), 1) << root.value;
    // A loose tolerance stopped the bisection before the pole had shown its
    // growth: the pole at 1.7702 came back as the root (no zero in range).
    TestFunction loose([](SCReal x) { return SCReal(1.0) / (x - SCReal(1.7701794263121871)) + SCReal(1.6391341161361215); });
    BisectionRootFinder early(&loose, SCReal(1.3006744610331644), SCReal(4.0671075250338049), SCReal(0.0072443596007499061),
                              SCReal(3.273406948788386e-09));
    EXPECT_EQ(early.FindFirstRoot(root), 1) << root.value;
    // Accurate however far the range had to grow.
    TestFunction square([](SCReal x) { return x * x - SCReal(10000.0); });
    UnknownDomainBisectionRootFinder far(&square, SCReal(0.0), SCReal(2.0), SCReal(1e-13), SCReal(1e-300), 5,
                                         SCReal(10.0), 0);
    ASSERT_EQ(far.FindRoot(root), 2);
    EXPECT_NEAR(root.value, 100.0, 1e-12 * 100);
}

// Whatever the tolerances, a pole is never taken for a root: with loose ones
// a few halvings towards a pole had not yet shown its growth, and the pole
// came back as the root (1/(x - 1.77) + 1.64 on [1.3, 4.07] at x tolerance
// 0.007 gave 1.769). Functions with one zero r and one pole p: the zero is
// found within the x tolerance (or where the value is within the y
// tolerance), or, when it lies outside the range, none is. A zero beside the
// pole, in the window of a pole's bracket, is found too.
TEST(RootFinderTest, PoleIsNoRootAtAnyTolerance)
{
    const unsigned seed = TestSeed(4071);
    std::printf("seed %u\n", seed);
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 3000; ++i) {
        const double lo = -5.0 + 10.0 * unit(generator);
        const double hi = lo + 0.1 + 5.0 * unit(generator);
        const double p = lo + (hi - lo) * unit(generator);
        const bool zeroInside = i % 2 == 0;
        const double r = zeroInside ? lo + (hi - lo) * unit(generator) : lo - 10.0 * (hi - lo);
        const double xTolerance = std::pow(10.0, -1.0 - 14.0 * unit(generator));
        const double yTolerance = i % 3 == 0 ? 1e-300 : std::pow(10.0, -1.0 - 14.0 * unit(generator));
        const int kind = i % 3;
        // (x - r)/(x - p);  1/(x - p) - 1/(r - p);  1/(x - p)^3 - 1/(r - p)^3
        TestFunction f([=](SCReal x) {
            const SCReal d = x - SCReal(p);
            if (kind == 0)
                return (x - SCReal(r)) / d;
            const SCReal e = SCReal(r - p);
            if (kind == 1)
                return SCReal(1.0) / d - SCReal(1.0) / e;
            return SCReal(1.0) / (d * d * d) - SCReal(1.0) / (e * e * e);
        });
        BisectionRootFinder finder(&f, SCReal(lo), SCReal(hi), SCReal(xTolerance), SCReal(yTolerance));
        SCReal root(42.0);
        const int status = finder.FindFirstRoot(root);
        SCOPED_TRACE(testing::Message() << "case " << i << ": kind " << kind << " zero " << r << " pole " << p
                                        << " on [" << lo << ", " << hi << "], x tolerance " << xTolerance
                                        << ", y tolerance " << yTolerance << " -> " << status << " " << root.value);
        if (status == 2)
            ASSERT_TRUE(std::fabs(root.value - r) <= 2.0 * xTolerance + 1e-12 ||
                        std::fabs(f(root).value) < yTolerance);
        else if (zeroInside)  // only a zero closer to the pole than the walk can see may be missed
            ASSERT_LT(std::min({std::fabs(r - p), r - lo, hi - r}), std::max(0.05, 10.0 * xTolerance));
    }
}

}  // namespace
