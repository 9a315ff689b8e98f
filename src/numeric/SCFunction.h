#pragma once

// Numeric function of one real variable, and the small interval and sampling
// operations that the curve samplers, bracket searches and walking finders
// share.
//
// Failures are values, never exceptions: a function undefined at a point
// returns an indeterminate SCReal, a pole returns an infinity, and every
// consumer tests the kind of what it gets. Nothing here turns a failed
// evaluation into a number.
//
// Threads: evaluating a function may write evaluation state into the objects
// it reads (expression caches, interpolation errors), so a function object is
// used by one thread at a time.

#include <memory>

#include "numeric/NumericTolerances.h"
#include "numeric/SCReal.h"

class SCFunction {
public:
    virtual ~SCFunction() = default;

    // Returns a unchanged, for every class of the family.
    virtual SCReal SelectFirst(SCReal a, SCReal b) const;
    // The value at x. The base is the identity function.
    virtual SCReal Evaluate(SCReal x);
    // A copy of its own that the caller owns.
    virtual std::unique_ptr<SCFunction> Clone() const = 0;

    SCReal operator()(SCReal x) { return Evaluate(x); }

    // The part of the interval where the function is defined: the interval
    // itself when both ends are; else the defined end or ends found by
    // bisection to within the tolerance (both ends undefined: the first of
    // 50 evenly spaced defined probes is searched from). Nothing defined,
    // or an end that is not finite: the interval unchanged.
    SCRealPair DefinedInterval(SCRealPair interval, SCReal tolerance);

protected:
    SCFunction() = default;
    SCFunction(const SCFunction&) = default;
    SCFunction& operator=(const SCFunction&) = default;
};

class Graph;

// One coordinate of a graph's point as a function of its parameter, so that
// the bracket searches run on a parametric curve's x or y. The graph is not
// owned and must outlive the function.
class SCGraphX : public SCFunction {
public:
    explicit SCGraphX(Graph* graph) : graph(graph) {}
    SCReal Evaluate(SCReal t) override;
    std::unique_ptr<SCFunction> Clone() const override;

private:
    Graph* graph;
};

class SCGraphY : public SCFunction {
public:
    explicit SCGraphY(Graph* graph) : graph(graph) {}
    SCReal Evaluate(SCReal t) override;
    std::unique_ptr<SCFunction> Clone() const override;

private:
    Graph* graph;
};

// The common part of two intervals; disjoint intervals give [first, first]
// where first is the larger of the two starts.
SCRealPair IntersectIntervals(SCRealPair a, SCRealPair b);

// The interval scaled by factor about its midpoint.
SCRealPair ScaleInterval(SCRealPair interval, SCReal factor);

// Most samples RangeOfValues takes, whatever the step.
inline constexpr int kMaxRangeOfValuesSamples = 100000;

// Smallest and largest finite value of f sampled at lo, lo + step, ... up to
// hi + 1e-8 (each sample the previous plus step). A step below 1e-8 in size
// becomes 1/40 of the interval. A step that still cannot advance (a
// one-point interval, a negative or non-finite step) samples lo once.
// (0, 0) when no sample is finite.
SCRealPair RangeOfValues(SCFunction& f, SCReal lo, SCReal hi, SCReal step);

// The first of the n evenly spaced interior points lo + k (hi - lo)/(n + 1),
// k = 1..n, where f is not indeterminate (an infinity counts as defined);
// status 2 then. Status 1 when none is: the result is the last point tried
// (lo itself when n < 1).
SCReal FindDefinedPoint(SCFunction& f, SCReal lo, SCReal hi, int n, int& status);
