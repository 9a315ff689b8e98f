/*
 * Checks chord gradients, first and second numeric derivatives and one-sided limits against exact
 * answers, and at points where no answer exists. Failure shows up as an indeterminate value or a
 * status code, and the first-derivative cases also cap how often the function may be evaluated.
 */
#include "numeric/SCApproximateDerivative.h"

#include "FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(SCChordGradientTest, GradientOfSquareAndIndeterminateAtOwnEnd)
{
    TestFunction square([](SCReal x) { return x * x; });
    SCChordGradient g(&square, SCReal(1.0));
    // The chord runs from 1 to 2, so its slope is (4 - 1) / (2 - 1) = 3. At its own end the chord
    // has no length, hence no slope.
    EXPECT_TRUE(FiniteNear(g.Evaluate(SCReal(2.0)), 3.0, 1e-12));
    EXPECT_TRUE(g.Evaluate(SCReal(1.0)).IsIndeterminate());
}

struct DerivativeCase {
    const char* name;
    std::function<SCReal(SCReal)> f;
    double at;
    // When false, the result must be indeterminate, and expected and tolerance are not read.
    bool defined;
    double expected;
    double tolerance;
};

TEST(SCApproximateDerivativeTest, FirstDerivativesAndTheirFailures)
{
    const DerivativeCase cases[] = {
        {"x^3 at 2", [](SCReal x) { return x * x * x; }, 2.0, true, 12.0, 1e-9},
        {"|x| at 1", [](SCReal x) { return SCRealAbs(x); }, 1.0, true, 1.0, 1e-12},
        {"|x| at 0 (mean of the sides)", [](SCReal x) { return SCRealAbs(x); }, 0.0, true, 0.0, 1e-12},
        {"sin at 0", [](SCReal x) { return SCRealSin(x); }, 0.0, true, 1.0, 1e-9},
        {"sqrt at 0", [](SCReal x) { return SCRealSqrt(x); }, 0.0, false, 0.0, 0.0},
        {"1/x at 0", [](SCReal x) { return SCReal(1.0) / x; }, 0.0, false, 0.0, 0.0},
    };
    for (const DerivativeCase& c : cases) {
        TestFunction f(c.f);
        SCApproximateDerivative d(&f, 1);
        const SCReal v = d.Evaluate(SCReal(c.at));
        if (c.defined) {
            EXPECT_TRUE(FiniteNear(v, c.expected, c.tolerance)) << c.name;
        } else {
            EXPECT_TRUE(v.IsIndeterminate()) << c.name << ": " << v.value << " kind " << v.kind;
        }
        // The cap holds for the failing cases too, so giving up must also be cheap.
        EXPECT_LE(f.calls, 24) << c.name;
    }
}

TEST(SCApproximateDerivativeTest, SecondOrderNestsTheFirst)
{
    TestFunction cube([](SCReal x) { return x * x * x; });
    SCApproximateDerivative second(&cube, 2);
    // The exact second derivative is 6x: 12 at 2 and 6 at 1. The tolerance is far wider than for
    // first order because nesting compounds the error.
    EXPECT_TRUE(FiniteNear(second.Evaluate(SCReal(2.0)), 12.0, 1e-3));
    EXPECT_TRUE(FiniteNear(second.Clone()->Evaluate(SCReal(1.0)), 6.0, 1e-3));
}

TEST(LimitEstimatorTest, OneSidedLimitsOfJump)
{
    // Undefined at 0 itself, so a limit there has to come from samples beside the point.
    TestFunction step([](SCReal x) { return x.value < 0.0 ? SCReal(-1.0) : (x.value > 0.0 ? SCReal(1.0) : Ind()); });
    int status = 0;
    const LimitEstimator left{&step, SCReal(0.0), -1};
    const LimitEstimator right{&step, SCReal(0.0), +1};
    const LimitEstimator both{&step, SCReal(0.0), 0};
    EXPECT_EQ(left.Estimate(status).value, -1.0);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(right.Estimate(status).value, 1.0);
    // Direction 0 combines both sides: the mean of -1 and 1 is 0.
    EXPECT_EQ(both.Estimate(status).value, 0.0);

    // A sequence that never settles fails.
    TestFunction wild([](SCReal x) { return SCRealSin(SCReal(1.0) / x) * SCReal(1000.0); });
    LimitEstimator{&wild, SCReal(0.0), +1}.OneSidedLimit(+1, status);
    EXPECT_EQ(status, 1);
}

}  // namespace
