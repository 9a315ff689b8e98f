/*
 * Keeps a variable's limits and value consistent and converts them to slider positions and
 * animation steps. The functions hold no state, so the caller must store the value and direction
 * that StepAnimation returns and pass them in next time.
 */
#include "app/vxVariableAnimation.h"

#include <algorithm>
#include <cmath>
#include <utility>

void NormaliseVariableRange(vxVariableRange& range, vxRangeRule rule)
{
    // Both rules below need ordered limits. Limits 8 and 2 become 2 and 8; a value of 9 then
    // raises the maximum to 9 under Widen and is otherwise cut to 8.
    if (range.maximum < range.minimum)
        std::swap(range.minimum, range.maximum);
    if (rule == vxRangeRule::Widen) {
        range.minimum = std::min(range.minimum, range.value);
        range.maximum = std::max(range.maximum, range.value);
    } else if (range.minimum > range.value) {
        range.value = range.minimum;
    } else if (range.maximum < range.value) {
        range.value = range.maximum;
    }
}

int SliderPosition(const vxVariableRange& range)
{
    const double span = range.maximum - range.minimum;
    // Negated so that a NaN span also ends here, before the division.
    if (!(span > 0.0))
        return 0;
    const double position = (range.value - range.minimum) * kSliderSteps / span;
    if (!(position > 0.0))  // also NaN
        return 0;
    return position >= kSliderSteps ? kSliderSteps : static_cast<int>(position);
}

double SliderValue(const vxVariableRange& range, int position)
{
    return range.minimum + (range.maximum - range.minimum) * position / kSliderSteps;
}

vxAnimationStep StepAnimation(const vxVariableRange& range, int direction, std::int32_t mode,
                              std::int32_t durationSeconds, std::int64_t elapsedMs)
{
    // Units per millisecond: 0 to 10 in 5 seconds gives 0.002, so 100 ms moves the value by 0.2.
    const double speed =
        durationSeconds > 0 ? (range.maximum - range.minimum) / (static_cast<double>(durationSeconds) * 1000.0) : 0.0;
    const double delta = static_cast<double>(elapsedMs) * speed;
    vxAnimationStep step;
    step.direction = direction;
    if (direction >= 0) {
        step.direction = 1;
        step.value = range.value + delta;
        if (step.value >= range.maximum) {
            // Overshoot is dropped: from 9.9 of 10, a step of 0.2 restarts exactly at the minimum.
            if (mode == kAnimateContinuous) {
                step.value = range.minimum;
            } else if (mode == kAnimateOnceBackAndForth || mode == kAnimateContinuousBackAndForth) {
                step.direction = -1;
                step.value = range.maximum;
            } else {
                step.stop = true;
            }
        }
    } else {
        step.value = range.value - delta;
        if (step.value <= range.minimum) {
            if (mode == kAnimateContinuousBackAndForth) {
                step.direction = 1;
                step.value = range.minimum;
            } else {
                step.stop = true;
            }
        }
    }
    return step;
}
