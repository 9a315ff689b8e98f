#pragma once

// The arithmetic of the variables panel, kept apart from its controls: the
// range rules applied after every change of a value or a limit, the slider's
// position, and one step of the animation that sweeps a value between its
// limits. Plain values only; any thread.

#include <cstdint>

// A variable's value with its limits.
struct vxVariableRange {
    double value = 0.0;
    double minimum = 0.0;
    double maximum = 1.0;
};

enum class vxRangeRule {
    Widen,  // after a typed value: the limits move out to the value
    Clamp,  // after a typed limit, the slider or a step: the value moves in
};

// Swaps reversed limits, then applies the rule.
void NormaliseVariableRange(vxVariableRange& range, vxRangeRule rule);

// The slider's range is 0 .. kSliderSteps.
constexpr int kSliderSteps = 1000;
// (value - minimum) x 1000 / (maximum - minimum), truncated and kept within
// 0 .. 1000; 0 when the maximum is not above the minimum.
int SliderPosition(const vxVariableRange& range);
// The value the slider's position stands for.
double SliderValue(const vxVariableRange& range, int position);

// The four animation modes: once up; up and round again; up and back down
// once; up and down until stopped.
enum vxAnimationMode : std::int32_t {
    kAnimateOnce = 0,
    kAnimateContinuous = 1,
    kAnimateOnceBackAndForth = 2,
    kAnimateContinuousBackAndForth = 3,
};

struct vxAnimationStep {
    double value = 0.0;  // the new value (meaningless when stop is set)
    int direction = 1;   // +1 up, -1 down
    bool stop = false;   // the sweep ended: the caller stops and restores
};

// One step after `elapsedMs` milliseconds: the value moves by
// (maximum - minimum) / (duration x 1000) per millisecond (not at all for a
// duration of 0 or less) and turns, wraps or stops at the limits as the mode
// says; a mode outside 0 to 3 stops at the maximum.
vxAnimationStep StepAnimation(const vxVariableRange& range, int direction, std::int32_t mode,
                              std::int32_t durationSeconds, std::int64_t elapsedMs);

// Where the animation's time comes from: the toolkit's stop watch in the
// program, a clock the test moves by hand in the tests.
class vxAnimationClock {
public:
    virtual ~vxAnimationClock() = default;
    // Milliseconds since the last restart.
    virtual std::int64_t Elapsed() = 0;
    virtual void Restart() = 0;
};
