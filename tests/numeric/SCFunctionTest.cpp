/*
 * Checks the function base class and the free helpers that work on intervals and sample functions.
 * Most cases count calls through the test function or choose inputs whose sample points can be
 * worked out by hand. The sampling helpers must end and give a usable answer even when steps make
 * no progress or no sample is defined.
 */
#include "numeric/SCFunction.h"

#include "FunctionTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(SCFunctionTest, BaseIsIdentityAndSelectFirstKeepsFirst)
{
    TestFunction square([](SCReal x) { return x * x; });
    SCGraphX identityLike(nullptr);
    for (SCFunction* f : {static_cast<SCFunction*>(&square), static_cast<SCFunction*>(&identityLike)})
        EXPECT_EQ(f->SelectFirst(SCReal(2.0), SCReal(3.0)).value, 2.0);
    // The qualified call bypasses the override and runs the base version, which returns its
    // argument: 7.5, not 56.25.
    EXPECT_EQ(square.SCFunction::Evaluate(SCReal(7.5)).value, 7.5);
    EXPECT_EQ(square.Clone()->Evaluate(SCReal(3.0)).value, 9.0);
}

struct IntervalCase {
    double a0, a1, b0, b1;
    double first, last;
};

TEST(SCFunctionTest, IntersectIntervalsKeepsCommonPartOrCollapsesToLaterStart)
{
    // The second case has no overlap: [0, 1] and [2, 3] give the single point 2, not a reversed
    // interval.
    const IntervalCase cases[] = {
        {0, 10, 5, 20, 5, 10},
        {0, 1, 2, 3, 2, 2},
        {-1, 1, -5, 5, -1, 1},
    };
    for (const IntervalCase& c : cases) {
        const SCRealPair r = IntersectIntervals({c.a0, c.a1}, {c.b0, c.b1});
        EXPECT_EQ(r.first.value, c.first) << c.a0 << " " << c.a1 << " " << c.b0 << " " << c.b1;
        EXPECT_EQ(r.last.value, c.last) << c.a0 << " " << c.a1 << " " << c.b0 << " " << c.b1;
    }
}

TEST(SCFunctionTest, ScaleIntervalScalesAboutMidpoint)
{
    SCRealPair r = ScaleInterval({-10.0, 10.0}, SCReal(1.3));
    EXPECT_DOUBLE_EQ(r.first.value, -13.0);
    EXPECT_DOUBLE_EQ(r.last.value, 13.0);
    // The midpoint 3 stays put while the half width grows from 1 to 2, giving 1 to 5.
    r = ScaleInterval({2.0, 4.0}, SCReal(2.0));
    EXPECT_DOUBLE_EQ(r.first.value, 1.0);
    EXPECT_DOUBLE_EQ(r.last.value, 5.0);
}

TEST(SCFunctionTest, RangeOfValuesSamplesFortyStepsWhenStepIsZero)
{
    TestFunction square([](SCReal x) { return x * x; });
    const SCRealPair r = RangeOfValues(square, SCReal(-1.0), SCReal(2.0), SCReal(0.0));
    // Forty steps of 3 / 40 = 0.075 need 41 samples, both ends included. The sample nearest zero
    // is -1 + 13 * 0.075 = -0.025, whose square is the minimum 0.000625; the true minimum 0 is
    // missed.
    EXPECT_EQ(square.calls, 41);
    EXPECT_NEAR(r.first.value, 0.000625, 1e-12);
    EXPECT_NEAR(r.last.value, 4.0, 1e-12);
}

TEST(SCFunctionTest, RangeOfValuesSkipsNonFiniteSamples)
{
    TestFunction reciprocal([](SCReal x) { return SCReal(1.0) / x; });
    // The samples are -1, -0.5, 0, 0.5 and 1. The infinite one at 0 is dropped, leaving -2 and 2
    // as the extremes.
    SCRealPair r = RangeOfValues(reciprocal, SCReal(-1.0), SCReal(1.0), SCReal(0.5));
    EXPECT_EQ(r.first.value, -2.0);
    EXPECT_EQ(r.last.value, 2.0);

    TestFunction undefined([](SCReal) { return Ind(); });
    r = RangeOfValues(undefined, SCReal(-1.0), SCReal(1.0), SCReal(0.0));
    // With no finite sample at all the range falls back to 0 to 0, which a caller cannot tell from
    // a function that is zero.
    EXPECT_EQ(r.first.value, 0.0);
    EXPECT_EQ(r.last.value, 0.0);

    // A NaN held as a finite value must not stick as a bound.
    TestFunction nanAtZero([](SCReal x) { return x.value == 0.0 ? SCReal(std::nan("")) : x; });
    r = RangeOfValues(nanAtZero, SCReal(-1.0), SCReal(1.0), SCReal(0.5));
    EXPECT_EQ(r.first.value, -1.0);
    EXPECT_EQ(r.last.value, 1.0);
}

// Steps that cannot move the sample forward used to repeat it forever.
TEST(SCFunctionTest, RangeOfValuesEndsOnDegenerateSteps)
{
    struct Case {
        const char* name;
        SCReal lo, hi, step;
        int maxCalls;
    };
    // Adding 1 to 1e300 gives 1e300 again, so only the sample cap ends that loop, as it does for
    // the infinite end.
    const Case cases[] = {
        {"one-point interval", SCReal(3.0), SCReal(3.0), SCReal(0.0), 1},
        {"negative step", SCReal(0.0), SCReal(1.0), SCReal(-0.5), 1},
        {"NaN step", SCReal(0.0), SCReal(1.0), SCReal(std::nan("")), 1},
        {"infinite end", SCReal(0.0), PlusInf(), SCReal(1.0), kMaxRangeOfValuesSamples},
        {"step lost in rounding", SCReal(1e300), SCReal(2e300), SCReal(1.0), kMaxRangeOfValuesSamples},
    };
    for (const Case& c : cases) {
        TestFunction identity([](SCReal x) { return x; });
        RangeOfValues(identity, c.lo, c.hi, c.step);
        EXPECT_GE(identity.calls, 1) << c.name;
        EXPECT_LE(identity.calls, c.maxCalls) << c.name;
    }
}

TEST(SCFunctionTest, FindDefinedPointReturnsFirstDefinedProbe)
{
    TestFunction definedAbove([](SCReal x) { return x.value < 0.9 ? Ind() : x; });
    int status = 0;
    SCReal p = FindDefinedPoint(definedAbove, SCReal(0.0), SCReal(1.0), 50, status);
    EXPECT_EQ(status, 2);
    // Probes lie at k / 51 inside the interval, ends excluded. 45 / 51 is about 0.882 and
    // undefined; 46 / 51 is about 0.902, the first past 0.9.
    EXPECT_NEAR(p.value, 46.0 / 51.0, 1e-12);

    // A pole counts as defined.
    TestFunction pole([](SCReal) { return PlusInf(); });
    FindDefinedPoint(pole, SCReal(0.0), SCReal(1.0), 50, status);
    EXPECT_EQ(status, 2);

    TestFunction nowhere([](SCReal) { return Ind(); });
    p = FindDefinedPoint(nowhere, SCReal(0.0), SCReal(1.0), 50, status);
    EXPECT_EQ(status, 1);
    // On failure the last probe comes back, so callers must look at the status, not the point.
    EXPECT_NEAR(p.value, 50.0 / 51.0, 1e-12);
    EXPECT_EQ(nowhere.calls, 50);
}

}  // namespace
