#pragma once

// A window of three samples moved along a parameter interval with an
// adaptive step. After each advance the subclass judges the window (Examine):
// too coarse, too fine or acceptable; the walker halves or doubles the step
// within fixed bounds and undoes a doubling that turned out too bold.
//
// The walker knows only parameter values; what else a sample holds, and how
// a window is judged, belong to the subclasses, which extend CopySample,
// SetSample, SaveState and RestoreState so that a sample always holds the
// values at its parameter.
//
// Use: construct (through a subclass), then repeat Walk() and handle the
// current window after each call that returns true. Every walk ends: the
// windows are counted, and a step that cannot move the window forward (not
// positive, NaN, or lost in the rounding of t) ends the walk.

#include "numeric/SCReal.h"

// Most windows one walk visits.
inline constexpr int kMaxWalkWindows = 1 << 20;
// Most halvings or doublings within one window.
inline constexpr int kMaxStepAdaptations = 200;

class VariableStepWalker {
public:
    // Advance modes.
    static constexpr int kSlide = 1;  // the window moves on by one sample
    static constexpr int kJump = 2;   // the window restarts at its last sample

    virtual ~VariableStepWalker() = default;
    VariableStepWalker(const VariableStepWalker&) = delete;
    VariableStepWalker& operator=(const VariableStepWalker&) = delete;

    // Advances the window and adapts the step; false once the window's first
    // sample lies past end - 1e-8, or when the walk cannot go on.
    bool Walk();

    void Advance();
    // Keeps the window's start and shrinks it to half its width.
    void Halve();
    // (a, a + h, a + 2h) becomes (a, a + 2h, a + 4h).
    void Double();
    bool IsPastEnd() const;

    SCReal GetStep() const { return step; }
    SCReal GetMinStep() const { return minStep; }
    int GetMode() const { return mode; }
    // Parameter of sample i (0, 1, 2) of the current window.
    SCReal SampleT(int i) const { return t[i]; }

protected:
    // step is the initial step h; minStep becomes h/10 and maxStep 5h. With
    // jumpAfterSlide false the window advances at once over parameter values
    // alone, leaving t = (0, start, start + h); the subclass's construction
    // then sets sample 2 at start with its own SetSample.
    VariableStepWalker(SCReal start, SCReal end, SCReal step, bool jumpAfterSlide);

    // -1 refine (step too large), +1 coarsen (step could grow), 0 accept.
    virtual int Examine() = 0;
    virtual void CopySample(int from, int to);
    virtual void SetSample(int i, SCReal tValue);
    virtual void SaveState();
    virtual void RestoreState();

    SCReal End() const { return range.last; }

    SCReal step;
    SCReal savedStep;
    int mode = kSlide;
    int savedMode = kSlide;
    SCReal minStep;
    SCReal maxStep;
    bool jumpAfterSlide = false;
    SCReal savedT[3];
    SCRealPair range;
    SCReal t[3];

private:
    bool CanAdvance() const;
    void Adapt(int verdict);

    int windows = 0;
};
