// The variables panel's arithmetic: the range rules, the slider position and
// single animation steps at the limits of each mode.
#include <gtest/gtest.h>

#include <limits>

#include "app/vxVariableAnimation.h"

namespace {

TEST(VariableRange, TypedValuesWidenAndTypedLimitsClamp)
{
    struct Case {
        vxVariableRange before;
        vxRangeRule rule;
        vxVariableRange after;
    } cases[] = {
        // A value above the maximum raises it; below the minimum lowers it.
        {{8, 1.5, 6}, vxRangeRule::Widen, {8, 1.5, 8}},
        {{-1, 1.5, 6}, vxRangeRule::Widen, {-1, -1, 6}},
        // A maximum below the value lowers the value, a minimum above raises it.
        {{3, 1.5, 2}, vxRangeRule::Clamp, {2, 1.5, 2}},
        {{3, 4, 6}, vxRangeRule::Clamp, {4, 4, 6}},
        // A minimum above the maximum: the two swap, then the value is clamped.
        {{3, 7, 6}, vxRangeRule::Clamp, {6, 6, 7}},
        {{9, 7, 6}, vxRangeRule::Clamp, {7, 6, 7}},
        {{2, 5, 1}, vxRangeRule::Widen, {2, 1, 5}},
        // Inside the range nothing moves.
        {{3, 1.5, 6}, vxRangeRule::Clamp, {3, 1.5, 6}},
    };
    for (const Case& c : cases) {
        vxVariableRange range = c.before;
        NormaliseVariableRange(range, c.rule);
        SCOPED_TRACE(testing::Message() << c.before.value << " in " << c.before.minimum << ".." << c.before.maximum);
        EXPECT_EQ(range.value, c.after.value);
        EXPECT_EQ(range.minimum, c.after.minimum);
        EXPECT_EQ(range.maximum, c.after.maximum);
    }
}

TEST(VariableRange, SliderPositionIsTruncatedAndKeptInItsRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        vxVariableRange range;
        int position;
    } cases[] = {
        {{1.0 / 3.0, 0, 1}, 333}, {{0.9999, 0, 1}, 999}, {{1, 0, 1}, 1000},  {{0, 0, 1}, 0},
        {{5, 0, 1}, 1000},        {{-5, 0, 1}, 0},       {{2, 2, 2}, 0},      {{2, 3, 1}, 0},
        {{nan, 0, 1}, 0},         {{-2.5, -5, 0}, 500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SliderPosition(c.range), c.position) << c.range.value << " in " << c.range.minimum << ".."
                                                       << c.range.maximum;
    EXPECT_DOUBLE_EQ(SliderValue({0, -2, 6}, 250), 0.0);
    EXPECT_DOUBLE_EQ(SliderValue({0, -2, 6}, 1000), 6.0);
}

TEST(VariableAnimation, EachModeTurnsWrapsOrStopsAtTheLimits)
{
    struct Case {
        const char* what;
        vxVariableRange range;
        int direction;
        int mode;
        int duration;
        long elapsed;
        vxAnimationStep expected;
    } cases[] = {
        // Range 0..10 over 2 s: 5 per second.
        {"speed", {1, 0, 10}, 1, 0, 2, 400, {3, 1, false}},
        {"speed down", {9, 0, 10}, -1, 3, 2, 400, {7, -1, false}},
        {"once ends at the maximum", {9, 0, 10}, 1, 0, 2, 400, {0, 1, true}},
        {"continuous wraps", {9, 0, 10}, 1, 1, 2, 400, {0, 1, false}},
        {"once back and forth turns", {9, 0, 10}, 1, 2, 2, 400, {10, -1, false}},
        {"once back and forth ends at the minimum", {1, 0, 10}, -1, 2, 2, 400, {0, -1, true}},
        {"back and forth turns at the maximum", {9, 0, 10}, 1, 3, 2, 400, {10, -1, false}},
        {"back and forth turns at the minimum", {1, 0, 10}, -1, 3, 2, 400, {0, 1, false}},
        {"continuous going down stops", {1, 0, 10}, -1, 1, 2, 400, {0, -1, true}},
        {"an unknown mode stops at the maximum", {9, 0, 10}, 1, 7, 2, 400, {0, 1, true}},
        {"duration 0 stands still", {4, 0, 10}, 1, 0, 0, 5000, {4, 1, false}},
        {"a negative duration stands still", {4, 0, 10}, 1, 3, -2, 5000, {4, 1, false}},
        // Equal limits: the value is at the maximum at once.
        {"equal limits, once", {2, 2, 2}, 1, 0, 2, 10, {0, 1, true}},
        {"equal limits, back and forth: first step", {2, 2, 2}, 1, 2, 2, 10, {2, -1, false}},
        {"equal limits, back and forth: second step", {2, 2, 2}, -1, 2, 2, 10, {0, -1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const vxAnimationStep step = StepAnimation(c.range, c.direction, c.mode, c.duration, c.elapsed);
        EXPECT_EQ(step.stop, c.expected.stop);
        EXPECT_EQ(step.direction, c.expected.direction);
        if (!c.expected.stop)
            EXPECT_NEAR(step.value, c.expected.value, 1e-12);
    }
}

} // namespace
