// Walking finders for root brackets, extremum brackets and value ranges.

#include "numeric/FunctionWalker.h"

#include "numeric/GoldenSectionSearch.h"
#include "numeric/NumericTolerances.h"

// Walks a three-sample window along a function and looks in it for sign changes, peaks, or the
// largest and smallest values. The base class holds the positions t and drives the walk through
// the virtual methods here, which keep each f[i] equal to the function's value at t[i]. The
// finders' Examine judges how well the current step follows the curve, and that answer steers the
// step size. The window tests read whichever window is current, so they belong between calls of
// Walk, as in FindExtremes.
FunctionWalker::FunctionWalker(SCFunction* function, SCReal start, SCReal end, SCReal step,
                               bool jumpAfterSlide)
    : VariableStepWalker(start, end, step, jumpAfterSlide), function(function)
{
    // A virtual call made while the base is being constructed cannot reach this class's SetSample,
    // so the value at start has to be computed here.
    SetSample(2, start);
    // The base construction already put sample 1 at start.
    if (!jumpAfterSlide)
        f[1] = f[2];
}

int FunctionWalker::Examine()
{
    return 0;
}

// Position and value move together, so a sample is reused without calling the function again.
void FunctionWalker::CopySample(int from, int to)
{
    t[to] = t[from];
    f[to] = f[from];
}

void FunctionWalker::SetSample(int i, SCReal tValue)
{
    t[i] = tValue;
    f[i] = (*function)(tValue);
}

void FunctionWalker::SaveState()
{
    // There is one saved window: a second save replaces the first. The values are kept beside the
    // base's state so that restoring needs no new function calls.
    VariableStepWalker::SaveState();
    for (int i = 0; i < 3; ++i)
        savedF[i] = f[i];
}

void FunctionWalker::RestoreState()
{
    VariableStepWalker::RestoreState();
    for (int i = 0; i < 3; ++i)
        f[i] = savedF[i];
}

WalkingFinder::WalkingFinder(SCFunction* function, SCReal start, SCReal end, SCReal step,
                             SCReal coarsenTolerance, SCReal refineTolerance,
                             SCReal searchTolerance)
    : FunctionWalker(function, start, end, step, false),
      searchTolerance(searchTolerance),
      coarsenTolerance(coarsenTolerance),
      refineTolerance(refineTolerance)
{
}

// The values 1, 2, 5 have the chord middle 3, so rel = |2 - 3| / 2 = 0.5. The positions are not
// consulted: in the opening window samples 0 and 1 coincide, and even a straight line shows a
// deviation there.
int WalkingFinder::Examine()
{
    // A middle value of 0 makes the deviation infinite or indeterminate.
    const SCReal rel =
        SCRealAbs(f[1] - SCReal(0.5) * (f[0] + f[2])) * SCRealAbs(f[1]).Reciprocal();
    if (SCRealLess(rel, coarsenTolerance))
        return 1;
    if (SCRealGreater(rel, refineTolerance))
        return -1;
    return 0;
}

MinBracketFinder::MinBracketFinder(SCFunction* function, SCReal start, SCReal end, int sign,
                                   SCReal step, SCReal coarsenTolerance,
                                   SCReal refineTolerance, SCReal searchTolerance)
    : WalkingFinder(function, start, end, step, coarsenTolerance, refineTolerance,
                    searchTolerance),
      sign(sign)
{
}

int MinBracketFinder::IsBracket() const
{
    const SCReal s = SCReal::ConstructFromInt(sign);
    // Both comparisons are strict, so a plateau such as 1, 2, 2 is no peak. With sign -1 the
    // values 3, 1, 2 become -3, -1, -2, and the minimum counts as a peak.
    const bool peak = SCRealGreater(s * f[1], s * f[0]) && SCRealGreater(s * f[1], s * f[2]);
    return peak ? 2 : 1;
}

ApproximateMaxMinFinder::ApproximateMaxMinFinder(SCFunction* function, SCReal start,
                                                 SCReal end, SCReal step,
                                                 SCReal coarsenTolerance,
                                                 SCReal refineTolerance,
                                                 SCReal searchTolerance)
    : WalkingFinder(function, start, end, step, coarsenTolerance, refineTolerance,
                    searchTolerance)
{
}

bool ApproximateMaxMinFinder::SlopeIsModerate() const
{
    const SCReal dt = t[1] - t[0];
    // Keeps the division below away from a zero width, which the opening window (start, start,
    // start + step) has.
    if (SCRealLess(SCRealAbs(dt), SCReal(1e-8)))
        return false;
    const SCReal slope = (f[1] - f[0]) * dt.Reciprocal();
    // An infinite slope is the steepest of all, though its stored value is 1.
    return !slope.IsInfinite() && !SCRealGreater(SCRealAbs(slope), SCReal(100.0));
}

int ApproximateMaxMinFinder::FindExtremes(SCReal& max, SCReal& min)
{
    if (SCRealLess(SCRealAbs(searchTolerance), SCReal(1e-8)))
        return 1;
    bool first = true;
    while (Walk()) {
        if (!SlopeIsModerate() || !IsFiniteNumber(f[1]))
            continue;
        // The first accepted value sets both results, so neither needs a starting value, and the
        // caller's variables stay untouched when every sample is rejected.
        if (first) {
            max = min = f[1];
            first = false;
        } else if (SCRealGreater(f[1], max)) {
            max = f[1];
        } else if (SCRealLess(f[1], min)) {
            min = f[1];
        }
    }
    return 0;
}

RootBracketFinder::RootBracketFinder(SCFunction* function, SCReal start, SCReal end,
                                     SCReal step, SCReal coarsenTolerance,
                                     SCReal refineTolerance, SCReal searchTolerance)
    : WalkingFinder(function, start, end, step, coarsenTolerance, refineTolerance,
                    searchTolerance)
{
}

// A golden-section search over the window for a point where sign f reaches
// 0 from below: the dip (sign -1) or hump (sign +1) crosses zero there.
int RootBracketFinder::SearchDipOrHump(int sign, SCRealPair& bracket)
{
    SignChangeEvaluator evaluator(searchTolerance, sign);
    // Only the ends of the window go in. The search picks its own inner points and evaluates the
    // ends afresh; t[1] served only to show that a dip or hump is there.
    GoldenSectionSearch search =
        GoldenSectionSearch::ConstructFromEnds(t[0], t[2], function, &evaluator);
    if (search.Run() != kSearchFound)
        return 1;
    // The bracket ends at the point that reached the other side: up to x1
    // when x2 did, it held no sign change, and its bisection ended at x1
    // with whatever value the function had there.
    bracket = {t[0], search.x[evaluator.ReachedAt()]};
    return 2;
}

// Looks for a plain sign change first and tries the left half before the right: the values 1, -1,
// 1 give {t[0], t[1]}, though the right half changes sign too. The costlier search runs only when
// no sample lies on the other side of zero.
int RootBracketFinder::TestWindow(SCRealPair& bracket)
{
    const SCReal zero(0.0);
    if (SCRealGreater(f[0], zero)) {
        if (SCRealLess(f[1], zero)) {
            bracket = {t[0], t[1]};
            return 2;
        }
        if (SCRealLess(f[2], zero)) {
            bracket = {t[1], t[2]};
            return 2;
        }
        const SCReal slack(kNumericZero);
        // The middle must be lower than both ends by more than the slack, so a level stretch above
        // zero starts no search.
        if (SCRealLess(f[1], f[0] - slack) && SCRealLess(f[1], f[2] - slack))
            return SearchDipOrHump(-1, bracket);
        return 1;
    }
    // f[0] = 0 also arrives here, so the values 0, 2, 3 give {t[0], t[1]} with the root at its
    // left end.
    if (SCRealGreater(f[1], zero)) {
        bracket = {t[0], t[1]};
        return 2;
    }
    if (SCRealGreater(f[2], zero)) {
        bracket = {t[1], t[2]};
        return 2;
    }
    const SCReal slack(1e-8);
    // Here the slack loosens the test: a middle level with its neighbours qualifies. The values 0,
    // 0, 0 start a search, which succeeds on its first test if the function is 0 at the inner
    // points too.
    if (SCRealGreater(f[1], f[0] - slack) && SCRealGreater(f[1], f[2] - slack))
        return SearchDipOrHump(+1, bracket);
    return 1;
}
