// The adaptive three-sample walker behind graph sampling and the walking
// searches.

#include "numeric/VariableStepWalker.h"

#include "numeric/SCFunction.h"

VariableStepWalker::VariableStepWalker(SCReal start, SCReal end, SCReal initialStep,
                                       bool jumpAfterSlide)
    : step(initialStep),
      minStep(initialStep * SCReal(0.1)),
      maxStep(initialStep * SCReal(5.0)),
      jumpAfterSlide(jumpAfterSlide),
      range{start, end}
{
    t[2] = start;
    if (jumpAfterSlide) {
        mode = kJump;
    } else {
        mode = kSlide;
        // Virtual calls here reach the base operations: parameters only.
        Advance();
    }
}

void VariableStepWalker::CopySample(int from, int to)
{
    t[to] = t[from];
}

void VariableStepWalker::SetSample(int i, SCReal tValue)
{
    t[i] = tValue;
}

void VariableStepWalker::SaveState()
{
    for (int i = 0; i < 3; ++i)
        savedT[i] = t[i];
    savedStep = step;
    savedMode = mode;
}

void VariableStepWalker::RestoreState()
{
    for (int i = 0; i < 3; ++i)
        t[i] = savedT[i];
    step = savedStep;
    mode = savedMode;
}

void VariableStepWalker::Advance()
{
    if (mode == kJump) {
        CopySample(2, 0);
        SetSample(1, t[0] + step);
        SetSample(2, t[1] + step);
        return;
    }
    CopySample(1, 0);
    CopySample(2, 1);
    SetSample(2, t[1] + step);
    if (jumpAfterSlide)
        mode = kJump;
}

void VariableStepWalker::Halve()
{
    CopySample(1, 2);
    step = step * SCReal(0.5);
    SetSample(1, t[0] + step);
}

void VariableStepWalker::Double()
{
    CopySample(0, 1);
    step = SCReal(2.0) * step;
    mode = kSlide;
    Advance();
}

bool VariableStepWalker::IsPastEnd() const
{
    return SCRealGreater(t[0], range.last - SCReal(1e-8));
}

bool VariableStepWalker::CanAdvance() const
{
    if (!IsFiniteNumber(step) || !(step.value > 0.0))
        return false;
    // NaN parameters fail these too.
    return t[1].value + step.value > t[1].value && t[2].value + step.value > t[2].value;
}

// Halves while the window is rejected and the step is above minStep; doubles
// while it stays straight and the step is below maxStep; gives back the last
// doubling as soon as the verdict changes.
void VariableStepWalker::Adapt(int verdict)
{
    const int first = verdict;
    for (int i = 0; i < kMaxStepAdaptations; ++i) {
        bool adapting = false;
        if (verdict == first) {
            if (verdict == -1 && SCRealGreater(step, minStep)) {
                SaveState();
                Halve();
                adapting = true;
            } else if (verdict == 1 && SCRealLess(step, maxStep)
                       && SCRealLess(t[0], range.last - SCReal(2.0) * step)) {
                SaveState();
                Double();
                adapting = true;
            }
        } else if (first == 1) {
            RestoreState();
        }
        verdict = Examine();
        if (verdict == 0 || !adapting)
            return;
    }
}

bool VariableStepWalker::Walk()
{
    if (windows >= kMaxWalkWindows || !CanAdvance())
        return false;
    ++windows;
    Advance();
    const int verdict = Examine();
    if (verdict != 0)
        Adapt(verdict);
    return !IsPastEnd();
}
