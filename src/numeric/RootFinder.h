#pragma once

// Root finders for numeric solving: walk the function's domain for the first
// sign change, then refine the bracket. Status codes as in BisectionSearch.h
// (1 failed, 2 found). The function is not owned.

#include "numeric/SCFunction.h"
#include "numeric/SCReal.h"

class RootBracketFinder;

class RootFinder {
public:
    RootFinder(SCFunction* function, SCReal lo, SCReal hi, SCReal xTolerance,
               SCReal yTolerance);
    virtual ~RootFinder() = default;

    // Refines the bracket [lo, hi]; root is written on status 2 only.
    virtual int FindRoot(SCReal lo, SCReal hi, SCReal& root) = 0;

    // 2 with the first bracket of a sign change along the function's domain
    // within the range; 1 (bracket untouched) when there is none.
    int FindBracket(SCRealPair& bracket);
    // FindBracket, then FindRoot on the bracket; a bracket whose search
    // fails (a sign change across a pole) is passed over for the next one.
    // 1 and root untouched when no bracket gives a root.
    int FindFirstRoot(SCReal& root);

    void SetRange(SCRealPair newRange) { range = newRange; }
    void SetTolerances(SCReal x, SCReal y)
    {
        xTolerance = x;
        yTolerance = y;
    }

protected:
    // The walker over the stretch of the range where the function is
    // defined, with the first window spanning 1/50 of it.
    RootBracketFinder BracketWalker() const;

    SCFunction* function;
    SCReal xTolerance;
    SCReal yTolerance;
    SCRealPair range;
};

// Refines by bisection until |f| < yTolerance or the bracket is narrower
// than xTolerance.
class BisectionRootFinder : public RootFinder {
public:
    using RootFinder::RootFinder;
    int FindRoot(SCReal lo, SCReal hi, SCReal& root) override;
};

// Most ranges UnknownDomainRootFinder::FindRoot tries, whatever maxTries says.
inline constexpr int kMaxUnknownDomainTries = 100;

// A root whose range is only guessed: tries growing ranges.
class UnknownDomainRootFinder {
public:
    // Domain kinds: the root is not negative, not positive, an angle in [0, pi].
    static constexpr int kNotNegative = 1;
    static constexpr int kNotPositive = 2;
    static constexpr int kAngle = 3;

    UnknownDomainRootFinder(SCFunction* function, SCReal lo, SCReal hi, SCReal xTolerance,
                            SCReal yTolerance, int maxTries, SCReal growth, int domainKind);
    virtual ~UnknownDomainRootFinder() = default;

    virtual int FindRootInRange(SCReal lo, SCReal hi, SCReal xTolerance, SCReal yTolerance,
                                SCReal& root) = 0;

    // An angle is sought in [0, pi] once. Otherwise up to maxTries ranges
    // (capped at kMaxUnknownDomainTries): clamp the range to the domain kind,
    // search it, then scale the range by growth (after every try, the
    // successful one included, so a second call starts from the grown
    // range). The tolerances never grow. Returns the last status; 1 when
    // maxTries < 1.
    int FindRoot(SCReal& root);
    // Kind 1 cuts the range at 0 from below, kind 2 from above, keeping at
    // least half its width on the allowed side.
    void ClampRange();

    SCRealPair GetRange() const { return range; }
    SCReal GetXTolerance() const { return xTolerance; }
    SCReal GetYTolerance() const { return yTolerance; }

protected:
    SCFunction* function;
    SCReal xTolerance;
    SCReal yTolerance;
    SCRealPair range;
    int maxTries;
    SCReal growth;
    int domainKind;
};

class UnknownDomainBisectionRootFinder : public UnknownDomainRootFinder {
public:
    UnknownDomainBisectionRootFinder(SCFunction* function, SCReal lo, SCReal hi,
                                     SCReal xTolerance, SCReal yTolerance, int maxTries,
                                     SCReal growth, int domainKind);

    // The first root in [lo, hi] by BisectionRootFinder.
    int FindRootInRange(SCReal lo, SCReal hi, SCReal xTolerance, SCReal yTolerance,
                        SCReal& root) override;

private:
    BisectionRootFinder finder;
};
