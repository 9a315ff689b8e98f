/*
 * Gives the function family its identity base, presents a graph's two coordinates as functions of
 * its parameter, and supplies interval arithmetic and samplers. The graph wrappers only forward,
 * so a curve's x or y can go through the same samplers as any other SCFunction. The samplers judge
 * a value by its kind: RangeOfValues drops infinities, while FindDefinedPoint accepts them.
 */
#include "numeric/SCFunction.h"

#include "numeric/Graph.h"

SCReal SCFunction::SelectFirst(SCReal a, SCReal) const
{
    return a;
}

SCReal SCFunction::Evaluate(SCReal x)
{
    return x;
}

SCReal SCGraphX::Evaluate(SCReal t)
{
    return graph->X(t);
}

std::unique_ptr<SCFunction> SCGraphX::Clone() const
{
    return std::make_unique<SCGraphX>(graph);
}

SCReal SCGraphY::Evaluate(SCReal t)
{
    return graph->Y(t);
}

std::unique_ptr<SCFunction> SCGraphY::Clone() const
{
    return std::make_unique<SCGraphY>(graph);
}

SCRealPair IntersectIntervals(SCRealPair a, SCRealPair b)
{
    SCReal first = a.first;
    if (SCRealGreater(b.first, a.first))
        first = b.first;
    SCReal last = a.last;
    if (SCRealLess(b.last, a.last))
        last = b.last;
    // [0, 1] and [3, 4] arrive here as first 3, last 1 and leave as [3, 3], so the result alone
    // does not tell disjoint intervals from touching ones.
    if (SCRealLess(last, first))
        last = first;
    return {first, last};
}

SCRealPair ScaleInterval(SCRealPair interval, SCReal factor)
{
    // [2, 6] scaled by 1.5 has r = 3 and m = 4, giving [1, 7].
    const SCReal r = SCReal(0.5) * (interval.last - interval.first) * factor;
    const SCReal m = SCReal(0.5) * (interval.first + interval.last);
    return {m - r, m + r};
}

SCRealPair RangeOfValues(SCFunction& f, SCReal lo, SCReal hi, SCReal step)
{
    if (SCRealLess(SCRealAbs(step), SCReal(1e-8)))
        step = (hi - lo) * SCReal(0.025);
    // The slack keeps the sample at hi despite rounding in the repeated additions: step 0 over [0,
    // 4] becomes 0.1 and takes 41 samples.
    const SCReal end = hi + SCReal(1e-8);
    // A step that cannot move t forward would repeat the first sample
    // forever: take that sample once.
    const bool advances = IsFiniteNumber(step) && step.value > 0.0;
    const int maxSamples = advances ? kMaxRangeOfValuesSamples : 1;

    bool found = false;
    SCReal lowest, highest;
    SCReal t = lo;
    for (int i = 0; i < maxSamples && SCRealLessEqual(t, end); ++i, t = t + step) {
        const SCReal v = f(t);
        // Infinite and indeterminate values are skipped; so is a NaN held
        // as a finite value, which would otherwise stick as both bounds.
        if (!IsFiniteNumber(v))
            continue;
        // Seeding both bounds here keeps their initial values out of the result: samples 3 and 5
        // give (3, 5).
        if (!found) {
            lowest = highest = v;
            found = true;
        }
        if (SCRealGreater(v, highest))
            highest = v;
        if (SCRealLess(v, lowest))
            lowest = v;
    }
    return {lowest, highest};
}

SCReal FindDefinedPoint(SCFunction& f, SCReal lo, SCReal hi, int n, int& status)
{
    // With n = 4 over [0, 10], d is 2 and the probes are 2, 4, 6 and 8; neither end is probed.
    const SCReal d = (hi - lo) * SCReal::ConstructFromInt(n + 1).Reciprocal();
    SCReal x = lo;
    for (int i = 0; i < n; ++i) {
        x = x + d;
        if (!f(x).IsIndeterminate()) {
            status = 2;
            return x;
        }
    }
    status = 1;
    return x;
}
