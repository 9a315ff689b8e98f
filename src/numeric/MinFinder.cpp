// Global optimum search: walking brackets refined by golden section.

#include "numeric/MinFinder.h"

#include "numeric/BisectionSearch.h"
#include "numeric/FunctionWalker.h"
#include "numeric/GoldenSectionSearch.h"

MinFinder::MinFinder(SCFunction* function, SCReal lo, SCReal hi, int sign, SCReal tolerance)
    : function(function), tolerance(tolerance), range{lo, hi}, sign(sign)
{
}

// Runs one golden section search on the bracket and reads the result from the middle of its three
// samples. On any other status x and fx keep their values, so the caller must check it first.
int GoldenSectionMinFinder::FindMin(SCReal left, SCReal middle, SCReal right, SCReal& x,
                                    SCReal& fx)
{
    OptimumEvaluator evaluator(tolerance, sign);
    GoldenSectionSearch search =
        GoldenSectionSearch::ConstructFromThree(left, middle, right, function, &evaluator);
    const int status = search.Run();
    if (status == kSearchFound) {
        x = search.x[1];
        fx = search.f[1];
    }
    return status;
}

int MinFinder::FindGlobalOptimum(SCReal& x, SCReal& fx)
{
    const SCRealPair domain = FindDomain(*function, range.first, range.last, tolerance);
    const SCReal step = (domain.last - domain.first) * SCReal(0.01);
    MinBracketFinder walker(function, domain.first, domain.last, sign, step,
                            step * SCReal(0.1), step * SCReal(7.0), tolerance);
    // Multiplying by the sign lets one greater-than test serve both searches: for a minimum, 3
    // beats 5 because -3 > -5.
    const SCReal s = SCReal::ConstructFromInt(sign);
    bool found = false;
    while (walker.Walk()) {
        if (walker.IsBracket() != kSearchFound)
            continue;
        SCReal cx, cf;
        if (FindMin(walker.SampleT(0), walker.SampleT(1), walker.SampleT(2), cx, cf)
            != kSearchFound)
            continue;
        // found is tested first because x and fx hold no result until a candidate is stored; the
        // strict test keeps the earlier of equal optima.
        if (!found || SCRealGreater(s * cf, s * fx)) {
            x = cx;
            fx = cf;
            found = true;
        }
    }
    const SCReal fLo = (*function)(domain.first);
    const SCReal fHi = (*function)(domain.last);
    // With no interior optimum the better end is still written, although the status reports
    // failure; equal ends give the last one.
    if (!found) {
        x = domain.last;
        fx = fHi;
        if (SCRealGreater(s * fLo, s * fHi)) {
            x = domain.first;
            fx = fLo;
        }
        return kSearchFailed;
    }
    if (SCRealGreater(s * fLo, s * fx)) {
        x = domain.first;
        fx = fLo;
    }
    if (SCRealGreater(s * fHi, s * fx)) {
        x = domain.last;
        fx = fHi;
    }
    return kSearchFound;
}
