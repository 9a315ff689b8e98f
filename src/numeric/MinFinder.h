#pragma once

// Global optimum of a numeric function over its domain within a range: walk
// for windows that bracket an optimum, refine each, keep the best, and
// compare with the ends. The function is not owned.

#include "numeric/SCFunction.h"
#include "numeric/SCReal.h"

class MinFinder {
public:
    // sign -1 seeks the minimum, +1 the maximum.
    MinFinder(SCFunction* function, SCReal lo, SCReal hi, int sign, SCReal tolerance);
    virtual ~MinFinder() = default;

    // Refines the optimum bracketed by left < middle < right; x and fx are
    // written on status 2 only.
    virtual int FindMin(SCReal left, SCReal middle, SCReal right, SCReal& x, SCReal& fx) = 0;

    // 2 with the best interior optimum, replaced by a domain end that is
    // better; 1 with the better end when no interior optimum was found.
    int FindGlobalOptimum(SCReal& x, SCReal& fx);

protected:
    SCFunction* function;
    SCReal tolerance;
    SCRealPair range;
    int sign;
};

class GoldenSectionMinFinder : public MinFinder {
public:
    using MinFinder::MinFinder;
    int FindMin(SCReal left, SCReal middle, SCReal right, SCReal& x, SCReal& fx) override;
};
