// Root finders: bracket by walking, refine by bisection, grow guessed ranges.

#include "numeric/RootFinder.h"

#include <algorithm>

#include "numeric/BisectionSearch.h"
#include "numeric/FunctionWalker.h"

RootFinder::RootFinder(SCFunction* function, SCReal lo, SCReal hi, SCReal xTolerance,
                       SCReal yTolerance)
    : function(function), xTolerance(xTolerance), yTolerance(yTolerance), range{lo, hi}
{
}

RootBracketFinder RootFinder::BracketWalker() const
{
    const SCRealPair domain = FindDomain(*function, range.first, range.last, xTolerance);
    const SCReal step = (domain.last - domain.first) * SCReal(0.02);
    return RootBracketFinder(function, domain.first, domain.last, step, SCReal(0.01), SCReal(0.1),
                             xTolerance);
}

int RootFinder::FindBracket(SCRealPair& bracket)
{
    RootBracketFinder walker = BracketWalker();
    while (walker.Walk())
        if (walker.TestWindow(bracket) == kSearchFound)
            return kSearchFound;
    return kSearchFailed;
}

int RootFinder::FindFirstRoot(SCReal& root)
{
    // A bracket whose sign change is a pole holds no root: walk on to the
    // next one. The walk itself is capped, so this loop ends with it.
    RootBracketFinder walker = BracketWalker();
    SCRealPair bracket = SCRealPair::ConstructUnitInterval();
    const SCReal zero(0.0);
    while (walker.Walk()) {
        if (walker.TestWindow(bracket) != kSearchFound)
            continue;
        SCReal candidate;
        if (FindRoot(bracket.first, bracket.last, candidate) == kSearchFound) {
            root = candidate;
            return kSearchFound;
        }
        // A pole's bracket may end inside the window (a dip search's stops
        // at the first point past the pole), and the root beside the pole
        // then lies in the rest of the window, which the walk moves past.
        const SCReal end = walker.SampleT(2);
        if (!SCRealLess(bracket.last, end))
            continue;
        if (SCRealLess((*function)(bracket.last) * walker.SampleF(2), zero) &&
            FindRoot(bracket.last, end, candidate) == kSearchFound) {
            root = candidate;
            return kSearchFound;
        }
    }
    return kSearchFailed;
}

int BisectionRootFinder::FindRoot(SCReal lo, SCReal hi, SCReal& root)
{
    RootEvaluator evaluator(xTolerance, yTolerance);
    BisectionSearch search = BisectionSearch::Construct(lo, hi, function, &evaluator);
    const int status = search.Run();
    if (status == kSearchFound)
        root = evaluator.Root(search);
    return status;
}

UnknownDomainRootFinder::UnknownDomainRootFinder(SCFunction* function, SCReal lo, SCReal hi,
                                                 SCReal xTolerance, SCReal yTolerance,
                                                 int maxTries, SCReal growth, int domainKind)
    : function(function),
      xTolerance(xTolerance),
      yTolerance(yTolerance),
      range{lo, hi},
      maxTries(maxTries),
      growth(growth),
      domainKind(domainKind)
{
}

void UnknownDomainRootFinder::ClampRange()
{
    const SCReal half = (range.last - range.first) * SCReal(0.5);
    const SCReal zero(0.0);
    if (domainKind == kNotNegative && SCRealLess(range.first, zero)) {
        range = {zero, SCRealLess(range.last, half) ? half : range.last};
    } else if (domainKind == kNotPositive && SCRealGreater(range.last, zero)) {
        const SCReal minusHalf = half.Negated();
        range = {SCRealGreater(range.first, minusHalf) ? minusHalf : range.first, zero};
    }
}

int UnknownDomainRootFinder::FindRoot(SCReal& root)
{
    if (domainKind == kAngle)
        return FindRootInRange(SCReal(0.0), SCReal(SCReal::Pi), xTolerance, yTolerance, root);
    if (maxTries < 1)
        return kSearchFailed;
    int status = kSearchFailed;
    const int tries = std::min(maxTries, kMaxUnknownDomainTries);
    for (int i = 0; i < tries && status != kSearchFound; ++i) {
        ClampRange();
        status = FindRootInRange(range.first, range.last, xTolerance, yTolerance, root);
        // Only the range grows: a root accepted in a wide range must be as
        // accurate as one in the first, and a small value far out (1/x at
        // x = 7) is no root however wide the search has become.
        range = ScaleInterval(range, growth);
    }
    return status;
}

UnknownDomainBisectionRootFinder::UnknownDomainBisectionRootFinder(
    SCFunction* function, SCReal lo, SCReal hi, SCReal xTolerance, SCReal yTolerance,
    int maxTries, SCReal growth, int domainKind)
    : UnknownDomainRootFinder(function, lo, hi, xTolerance, yTolerance, maxTries, growth,
                              domainKind),
      finder(function, lo, hi, xTolerance, yTolerance)
{
}

int UnknownDomainBisectionRootFinder::FindRootInRange(SCReal lo, SCReal hi, SCReal xTol,
                                                      SCReal yTol, SCReal& root)
{
    finder.SetRange({lo, hi});
    finder.SetTolerances(xTol, yTol);
    return finder.FindFirstRoot(root);
}
