#pragma once

// Golden-section narrowing of four points x0 < x1 < x2 < x3 of a numeric
// function. As with the bisection, an evaluator decides at each step which
// part to keep and when to stop; the evaluators make it an optimum finder,
// a sign-change finder and a one-sided pole finder. Status codes as in
// BisectionSearch.h.
//
// The constants are the five-digit decimals 0.38197 and 0.61803.
//
// Every search ends: a non-finite point fails at once, a bracket that stops
// narrowing (its points have run into each other in the rounding) ends as if
// it had become narrow enough, and the steps are capped.
//
// Function and evaluator are not owned and must outlive the search.

#include "numeric/BisectionSearch.h"
#include "numeric/SCFunction.h"
#include "numeric/SCReal.h"

// Most narrowings one golden-section search runs; the step that reaches it
// fails. More than the narrowings from the widest bracket of doubles down to
// adjacent doubles.
inline constexpr int kMaxGoldenSectionSteps = 3200;
// Steps in a row without narrowing after which the bracket counts as narrow.
inline constexpr int kMaxIdleGoldenSectionSteps = 3;

class GoldenSectionEvaluator;

struct GoldenSectionSearch {
    SCReal x[4];
    SCReal f[4];
    SCFunction* function = nullptr;
    GoldenSectionEvaluator* evaluator = nullptr;
    // Consecutive steps after which x3 - x0 did not shrink.
    int idleSteps = 0;

    // x1 = 0.38197 x3 + 0.61803 x0, x2 = 0.38197 x3 + 0.61803 x1; all four
    // values evaluated.
    static GoldenSectionSearch ConstructFromEnds(SCReal x0, SCReal x3, SCFunction* function,
                                                 GoldenSectionEvaluator* evaluator);
    // x2 = 0.38197 x3 + 0.61803 x1; all four values evaluated.
    static GoldenSectionSearch ConstructFromThree(SCReal x0, SCReal x1, SCReal x3,
                                                  SCFunction* function,
                                                  GoldenSectionEvaluator* evaluator);
    // As above; only f2 evaluated.
    static GoldenSectionSearch ConstructFromThreeWithValues(SCReal x0, SCReal x1, SCReal x3,
                                                            SCReal f0, SCReal f1, SCReal f3,
                                                            SCFunction* function,
                                                            GoldenSectionEvaluator* evaluator);

    // One narrowing: side 0 keeps [x0, x2], side 1 keeps [x1, x3].
    int Step();
    // Step until it returns a status other than 0 (at most kMaxGoldenSectionSteps).
    int Run();
};

class GoldenSectionEvaluator {
public:
    virtual ~GoldenSectionEvaluator() = default;
    // Status of the search; side 0 keeps [x0, x2], 1 keeps [x1, x3]. May
    // change the evaluator's own fields.
    virtual int Test(const GoldenSectionSearch& search, int& side) = 0;
    // Status once the bracket stops narrowing: what the evaluator's width
    // test gives.
    virtual int StatusWhenNarrow() const { return kSearchFound; }
};

// A pole at which the function runs off in the same direction on both
// sides; curvature must keep growing while the search closes in.
class OneSidedAsymptoteEvaluator : public GoldenSectionEvaluator {
public:
    OneSidedAsymptoteEvaluator(SCReal curvature, SCReal tolerance, int direction)
        : tolerance(tolerance), curvature(curvature), direction(SCReal::ConstructFromInt(direction))
    {
    }
    int Test(const GoldenSectionSearch& search, int& side) override;

private:
    SCReal tolerance;
    SCReal curvature;
    SCReal direction;
};

// A maximum of sign times the function (sign -1: a minimum).
class OptimumEvaluator : public GoldenSectionEvaluator {
public:
    OptimumEvaluator(SCReal tolerance, int sign)
        : tolerance(tolerance), sign(SCReal::ConstructFromInt(sign))
    {
    }
    int Test(const GoldenSectionSearch& search, int& side) override;

private:
    SCReal tolerance;
    SCReal sign;
};

// A point where sign times the function reaches 0 (within 1e-8) from below;
// fails once the bracket has collapsed without reaching it. ReachedAt() is
// the index of the point that reached it (1 or 2) once found.
class SignChangeEvaluator : public GoldenSectionEvaluator {
public:
    SignChangeEvaluator(SCReal tolerance, int sign)
        : tolerance(tolerance), sign(SCReal::ConstructFromInt(sign))
    {
    }
    int Test(const GoldenSectionSearch& search, int& side) override;
    int StatusWhenNarrow() const override { return kSearchFailed; }
    int ReachedAt() const { return reachedAt; }

private:
    SCReal tolerance;
    SCReal sign;
    int reachedAt = 1;
};
