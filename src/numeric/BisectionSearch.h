#pragma once

// Bisection of a bracket [a, b] of a numeric function. The search does not
// decide which half to keep or when to stop: each step asks an evaluator,
// and the evaluators turn it into a root finder, a domain-boundary finder
// and a two-sided pole finder.
//
// Status codes of searches and evaluators: 0 go on, 1 failed (the bracket
// holds no point of the kind sought), 2 found.
//
// Every search ends: a bracket with a NaN or non-finite end fails at once,
// a bracket that can no longer be halved (the midpoint equals an end) ends
// as if it had become narrow enough, and the steps are capped.
//
// Searches are stack objects of one call; function and evaluator are not
// owned and must outlive the search.

#include "numeric/SCFunction.h"
#include "numeric/SCReal.h"

inline constexpr int kSearchGoOn = 0;
inline constexpr int kSearchFailed = 1;
inline constexpr int kSearchFound = 2;

// Most halvings one bisection runs; the step that reaches it fails. More
// than the halvings from the widest bracket of doubles down to adjacent
// doubles, so a search ends this way only when its evaluator never settles.
inline constexpr int kMaxBisectionSteps = 2200;

class BisectionEvaluator;

struct BisectionSearch {
    SCReal a, mid, b;
    SCReal fa, fmid, fb;
    SCFunction* function = nullptr;
    BisectionEvaluator* evaluator = nullptr;

    // Bracket with known end values; mid and fmid are 0.
    static BisectionSearch ConstructWithValues(SCReal a, SCReal b, SCReal fa, SCReal fb,
                                               SCFunction* function,
                                               BisectionEvaluator* evaluator);
    // As above with fa = function(a), fb = function(b).
    static BisectionSearch Construct(SCReal a, SCReal b, SCFunction* function,
                                     BisectionEvaluator* evaluator);

    // One halving: evaluates the midpoint and lets the evaluator choose.
    int Step();
    // Step until it returns a status other than 0 (at most kMaxBisectionSteps).
    int Run();
};

class BisectionEvaluator {
public:
    virtual ~BisectionEvaluator() = default;
    // Status of the search after its midpoint was evaluated; side 0 keeps
    // [a, mid], 1 keeps [mid, b]. May change the evaluator's own fields.
    virtual int Test(const BisectionSearch& search, int& side) = 0;
    // Status once the bracket cannot be halved any more: what the
    // evaluator's width test gives.
    virtual int StatusWhenNarrow() const { return kSearchFound; }
};

// The point where the function stops or starts being defined.
class DomainBoundaryEvaluator : public BisectionEvaluator {
public:
    explicit DomainBoundaryEvaluator(SCReal tolerance) : tolerance(tolerance) {}
    int Test(const BisectionSearch& search, int& side) override;

private:
    SCReal tolerance;
};

// A pole at which the function runs off in opposite directions on its two
// sides. jump is the rise seen across the pole, direction the sign of the
// overall rise (+1 or -1).
class TwoSidedAsymptoteEvaluator : public BisectionEvaluator {
public:
    TwoSidedAsymptoteEvaluator(SCReal jump, SCReal tolerance, int direction)
        : jump(jump), tolerance(tolerance), direction(SCReal::ConstructFromInt(direction))
    {
    }
    int Test(const BisectionSearch& search, int& side) override;

private:
    SCReal jump;
    SCReal tolerance;
    SCReal direction;
};

// A zero of the function: found when |f(mid)| < yTolerance or the bracket is
// narrower than xTolerance; fails on a non-finite value. A sign change
// across a pole is no zero, at any tolerance: a bracket narrower than
// xTolerance is bisected on down to adjacent doubles, and fails when its end
// values have grown beyond those of the first bracket. Root(search) is the
// point accepted: the midpoint where the bracket first became narrow enough,
// else the search's last midpoint.
class RootEvaluator : public BisectionEvaluator {
public:
    RootEvaluator(SCReal xTolerance, SCReal yTolerance)
        : xTolerance(xTolerance), yTolerance(yTolerance)
    {
    }
    int Test(const BisectionSearch& search, int& side) override;
    int StatusWhenNarrow() const override { return nearPole ? kSearchFailed : kSearchFound; }
    // Meaningful once the search has ended with status 2.
    SCReal Root(const BisectionSearch& search) const { return narrow ? root : search.mid; }

private:
    SCReal xTolerance;
    SCReal yTolerance;
    SCReal firstBound;
    SCReal root;
    bool started = false;
    bool narrow = false;
    bool nearPole = false;
};

// The sub-interval of [lo, hi] on which f is defined, assuming one defined
// stretch. Ends where f is defined are kept; an undefined end is replaced by
// the nearest point found where f is defined (within tolerance of the
// boundary). Both ends undefined: the stretch around the first of 50 evenly
// spaced defined probes; none defined, or a non-finite end: (lo, hi).
SCRealPair FindDomain(SCFunction& f, SCReal lo, SCReal hi, SCReal tolerance);
