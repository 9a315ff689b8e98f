#pragma once

// Walkers that move the adaptive three-sample window along a numeric
// function and test each window: for a sign change (root brackets), for a
// middle sample above or below both neighbours (extremum brackets), or for
// the largest and smallest values seen.
//
// The function is not owned and must outlive the walker. Walkers are stack
// objects of one call; every walk ends (see VariableStepWalker.h).

#include "numeric/SCFunction.h"
#include "numeric/SCReal.h"
#include "numeric/VariableStepWalker.h"

// A sample is (t, f(t)); every window is accepted as it is.
class FunctionWalker : public VariableStepWalker {
public:
    // With jumpAfterSlide false the first window examined is
    // (start, start, start + step): its first half has zero width.
    FunctionWalker(SCFunction* function, SCReal start, SCReal end, SCReal step,
                   bool jumpAfterSlide);

    // Function value of sample i (0, 1, 2) of the current window.
    SCReal SampleF(int i) const { return f[i]; }

protected:
    int Examine() override;
    void CopySample(int from, int to) override;
    void SetSample(int i, SCReal tValue) override;
    void SaveState() override;
    void RestoreState() override;

    SCFunction* function;
    SCReal f[3];

private:
    SCReal savedF[3];
};

// Common part of the walking finders: the window is judged by the deviation
// of the middle value from the chord, relative to the value itself.
class WalkingFinder : public FunctionWalker {
protected:
    WalkingFinder(SCFunction* function, SCReal start, SCReal end, SCReal step,
                  SCReal coarsenTolerance, SCReal refineTolerance, SCReal searchTolerance);

    // +1 when the relative deviation is below coarsenTolerance, -1 when
    // above refineTolerance, else 0.
    int Examine() override;

    SCReal searchTolerance;
    SCReal coarsenTolerance;
    SCReal refineTolerance;
};

// Brackets maxima of sign times the function (sign -1: minima).
class MinBracketFinder : public WalkingFinder {
public:
    MinBracketFinder(SCFunction* function, SCReal start, SCReal end, int sign, SCReal step,
                     SCReal coarsenTolerance, SCReal refineTolerance, SCReal searchTolerance);

    // 2 when sign f[1] exceeds both sign f[0] and sign f[2], else 1.
    int IsBracket() const;

private:
    int sign;
};

// The largest and smallest values along the walk, leaving out samples next
// to a steep rise (a pole).
class ApproximateMaxMinFinder : public WalkingFinder {
public:
    ApproximateMaxMinFinder(SCFunction* function, SCReal start, SCReal end, SCReal step,
                            SCReal coarsenTolerance, SCReal refineTolerance,
                            SCReal searchTolerance);

    // Walks to the end. Returns 1 at once, writing nothing, when
    // |searchTolerance| < 1e-8; otherwise 0, with max and min written when
    // at least one value was accepted.
    int FindExtremes(SCReal& max, SCReal& min);
    // False when |t1 - t0| < 1e-8 or the slope from sample 0 to 1 exceeds 100.
    bool SlopeIsModerate() const;
};

// Locates a sign change in the current window.
class RootBracketFinder : public WalkingFinder {
public:
    RootBracketFinder(SCFunction* function, SCReal start, SCReal end, SCReal step,
                      SCReal coarsenTolerance, SCReal refineTolerance, SCReal searchTolerance);

    // 2 with the bracket when the sign changes between two samples, or when
    // a dip that stays above 0 (a hump below it) reaches the other side
    // within 1e-8 by a golden-section search; else 1.
    int TestWindow(SCRealPair& bracket);

private:
    int SearchDipOrHump(int sign, SCRealPair& bracket);
};
