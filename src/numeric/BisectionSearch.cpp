// Bisection bracket search, its three evaluators, and the domain finder
// built on it.

#include "numeric/BisectionSearch.h"

BisectionSearch BisectionSearch::ConstructWithValues(SCReal a, SCReal b, SCReal fa, SCReal fb,
                                                     SCFunction* function,
                                                     BisectionEvaluator* evaluator)
{
    BisectionSearch s;
    s.a = a;
    s.b = b;
    s.fa = fa;
    s.fb = fb;
    s.function = function;
    s.evaluator = evaluator;
    return s;
}

BisectionSearch BisectionSearch::Construct(SCReal a, SCReal b, SCFunction* function,
                                           BisectionEvaluator* evaluator)
{
    return ConstructWithValues(a, b, (*function)(a), (*function)(b), function, evaluator);
}

int BisectionSearch::Step()
{
    if (!IsFiniteNumber(a) || !IsFiniteNumber(b))
        return kSearchFailed;
    mid = (a + b) * SCReal(0.5);
    fmid = (*function)(mid);
    int side = 0;
    const int status = evaluator->Test(*this, side);
    if (status != kSearchGoOn)
        return status;
    // Adjacent doubles: halving cannot narrow the bracket any further.
    if (mid.value == a.value || mid.value == b.value)
        return evaluator->StatusWhenNarrow();
    if (side == 0) {
        b = mid;
        fb = fmid;
    } else {
        a = mid;
        fa = fmid;
    }
    return kSearchGoOn;
}

int BisectionSearch::Run()
{
    for (int i = 0; i < kMaxBisectionSteps; ++i) {
        const int status = Step();
        if (status != kSearchGoOn)
            return status;
    }
    return kSearchFailed;
}

int DomainBoundaryEvaluator::Test(const BisectionSearch& s, int& side)
{
    // Keep the half whose ends differ in definedness.
    if (s.fmid.IsIndeterminate())
        side = s.fa.IsIndeterminate() ? 1 : 0;
    else
        side = s.fa.IsIndeterminate() ? 0 : 1;
    return SCRealLess(s.mid - s.a, tolerance) ? kSearchFound : kSearchGoOn;
}

int TwoSidedAsymptoteEvaluator::Test(const BisectionSearch& s, int& side)
{
    if (s.fmid.IsInfinite())
        return kSearchFound;
    if (s.fmid.IsIndeterminate())
        return kSearchFailed;
    const SCReal dL = s.fmid - s.fa;
    const SCReal dR = s.fb - s.fmid;
    SCReal rise;
    if (SCRealGreater(dL * direction, SCReal(0.0))) {
        // Rising on both halves: no pole.
        if (SCRealGreater(dR * direction, SCReal(0.0)))
            return kSearchFailed;
        side = 0;
        rise = dL;
    } else {
        side = 1;
        rise = dR;
    }
    // Near a pole the rise across the kept half grows; shrinking means none.
    if (SCRealLess(rise * direction, jump * direction))
        return kSearchFailed;
    jump = rise;
    return SCRealLess(s.mid - s.a, tolerance) ? kSearchFound : kSearchGoOn;
}

namespace {

SCReal LargerAbs(SCReal a, SCReal b)
{
    const SCReal x = SCRealAbs(a), y = SCRealAbs(b);
    return SCRealGreater(y, x) ? y : x;
}

}  // namespace

int RootEvaluator::Test(const BisectionSearch& s, int& side)
{
    if (!IsFiniteNumber(s.fmid))
        return kSearchFailed;
    if (!started) {
        firstBound = LargerAbs(s.fa, s.fb);
        started = true;
    }
    if (SCRealLess(SCRealAbs(s.fmid), yTolerance))
        return kSearchFound;
    side = SCRealLessEqual(s.fmid * s.fa, SCReal(0.0)) ? 0 : 1;
    // Near a zero the values shrink as the bracket does; near a pole they
    // grow past anything the first bracket showed.
    const SCReal keptEnd = side == 0 ? s.fa : s.fb;
    nearPole = !SCRealLessEqual(LargerAbs(keptEnd, s.fmid), firstBound);
    if (!narrow && SCRealLess(s.mid - s.a, xTolerance)) {
        // Narrow enough to accept, but a few halvings need not have shown a
        // pole's growth yet: the bracket is refined to the end to tell.
        narrow = true;
        root = s.mid;
    }
    return kSearchGoOn;
}

namespace {

// [lo, hi] with exactly one end undefined: bisect for the boundary and
// replace the undefined end by the defined point nearest to it.
SCRealPair ShrinkToBoundary(SCFunction& f, SCReal lo, SCReal hi, SCReal flo, SCReal fhi,
                            SCReal tolerance)
{
    DomainBoundaryEvaluator evaluator(tolerance);
    BisectionSearch s = BisectionSearch::ConstructWithValues(lo, hi, flo, fhi, &f, &evaluator);
    s.Run();
    if (flo.IsIndeterminate())
        return {s.fmid.IsIndeterminate() ? s.b : s.mid, hi};
    return {lo, s.fmid.IsIndeterminate() ? s.a : s.mid};
}

}  // namespace

SCRealPair FindDomain(SCFunction& f, SCReal lo, SCReal hi, SCReal tolerance)
{
    if (!IsFiniteNumber(lo) || !IsFiniteNumber(hi))
        return {lo, hi};
    const SCReal flo = f(lo);
    const SCReal fhi = f(hi);
    const bool loUndefined = flo.IsIndeterminate();
    const bool hiUndefined = fhi.IsIndeterminate();
    if (loUndefined && hiUndefined) {
        int status = kSearchFailed;
        const SCReal p = FindDefinedPoint(f, lo, hi, 50, status);
        if (status != kSearchFound)
            return {lo, hi};
        const SCReal fp = f(p);
        return {ShrinkToBoundary(f, lo, p, flo, fp, tolerance).first,
                ShrinkToBoundary(f, p, hi, fp, fhi, tolerance).last};
    }
    if (!loUndefined && !hiUndefined)
        return {lo, hi};
    return ShrinkToBoundary(f, lo, hi, flo, fhi, tolerance);
}

SCRealPair SCFunction::DefinedInterval(SCRealPair interval, SCReal tolerance)
{
    return FindDomain(*this, interval.first, interval.last, tolerance);
}
