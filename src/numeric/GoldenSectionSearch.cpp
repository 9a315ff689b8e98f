// Golden-section bracket search and its three evaluators.

#include "numeric/GoldenSectionSearch.h"

#include <cmath>

namespace {

// The two weights must add up to 1, or GoldenPoint would shift its result along with the position
// of the bracket.
const SCReal kNear(0.38197);
const SCReal kFar(0.61803);

// The point that divides [from, to] in the golden ratio, nearer to "from".
SCReal GoldenPoint(SCReal from, SCReal to)
{
    // From 0 to 10 this gives 3.8197; swapping the arguments gives 6.1803.
    return kNear * to + kFar * from;
}

}  // namespace

GoldenSectionSearch GoldenSectionSearch::ConstructFromThreeWithValues(
    SCReal x0, SCReal x1, SCReal x3, SCReal f0, SCReal f1, SCReal f3, SCFunction* function,
    GoldenSectionEvaluator* evaluator)
{
    GoldenSectionSearch s;
    s.x[0] = x0;
    s.x[1] = x1;
    s.x[2] = GoldenPoint(x1, x3);
    s.x[3] = x3;
    s.f[0] = f0;
    s.f[1] = f1;
    s.f[2] = (*function)(s.x[2]);
    s.f[3] = f3;
    // The search keeps both pointers without owning them, so the function and the evaluator must
    // outlive it.
    s.function = function;
    s.evaluator = evaluator;
    return s;
}

GoldenSectionSearch GoldenSectionSearch::ConstructFromThree(SCReal x0, SCReal x1, SCReal x3,
                                                            SCFunction* function,
                                                            GoldenSectionEvaluator* evaluator)
{
    // C++ leaves the order of these three calls open, so the function must not depend on it.
    return ConstructFromThreeWithValues(x0, x1, x3, (*function)(x0), (*function)(x1),
                                        (*function)(x3), function, evaluator);
}

GoldenSectionSearch GoldenSectionSearch::ConstructFromEnds(SCReal x0, SCReal x3,
                                                           SCFunction* function,
                                                           GoldenSectionEvaluator* evaluator)
{
    // For the ends 0 and 10 the inner points become 3.8197 and about 6.1804, at the cost of four
    // function calls.
    return ConstructFromThree(x0, GoldenPoint(x0, x3), x3, function, evaluator);
}

int GoldenSectionSearch::Step()
{
    for (const SCReal& xi : x)
        if (!IsFiniteNumber(xi))
            return kSearchFailed;
    int side = 0;
    // The evaluator both decides whether to stop and sets side: 0 keeps [x0, x2], 1 keeps [x1,
    // x3]. It is asked before the idle check, so a result it reports takes precedence over a
    // stalled bracket.
    const int status = evaluator->Test(*this, side);
    if (status != kSearchGoOn)
        return status;
    if (idleSteps >= kMaxIdleGoldenSectionSteps)
        return evaluator->StatusWhenNarrow();
    const double width = std::fabs(x[3].value - x[0].value);
    if (side == 0) {
        // The copies run from the outer point inwards so that no value is overwritten before it is
        // used. The old x1 already sits at the golden position of the smaller bracket, so each
        // step needs just one new function value.
        x[3] = x[2];
        f[3] = f[2];
        x[2] = x[1];
        f[2] = f[1];
        x[1] = GoldenPoint(x[0], x[3]);
        f[1] = (*function)(x[1]);
    } else {
        x[0] = x[1];
        f[0] = f[1];
        x[1] = x[2];
        f[1] = f[2];
        x[2] = GoldenPoint(x[1], x[3]);
        f[2] = (*function)(x[2]);
    }
    // Once the points run into each other in the rounding the bracket stops
    // shrinking. (A start with x0 = x1 legitimately idles for one step.)
    idleSteps = std::fabs(x[3].value - x[0].value) < width ? 0 : idleSteps + 1;
    return kSearchGoOn;
}

int GoldenSectionSearch::Run()
{
    for (int i = 0; i < kMaxGoldenSectionSteps; ++i) {
        const int status = Step();
        if (status != kSearchGoOn)
            return status;
    }
    return kSearchFailed;
}

int OneSidedAsymptoteEvaluator::Test(const GoldenSectionSearch& s, int& side)
{
    const SCReal* x = s.x;
    const SCReal* f = s.f;
    int done = kSearchGoOn;
    SCReal sL, sR;
    if (SCRealGreater(direction * f[1], direction * f[2])) {
        side = 0;
        if (f[1].IsInfinite())
            return kSearchFound;
        done = SCRealLess(x[2] - x[0], tolerance) ? kSearchFound : kSearchGoOn;
        sL = (f[1] - f[0]) * (x[1] - x[0]).Reciprocal();
        sR = (f[3] - f[1]) * (x[3] - x[1]).Reciprocal();
    } else {
        side = 1;
        if (f[2].IsInfinite())
            return kSearchFound;
        done = SCRealLess(x[3] - x[1], tolerance) ? kSearchFound : kSearchGoOn;
        sL = (f[2] - f[0]) * (x[2] - x[0]).Reciprocal();
        sR = (f[3] - f[2]) * (x[3] - x[2]).Reciprocal();
    }
    // Measures how sharply the bracket bends at its better inner point. For direction 1, x = 0, 1,
    // 2, 3 and f = 0, 4, 1, 0, the slopes are 4 and -2, so k = 0.5 * 6 / 3 = 1.
    const SCReal k = SCReal(0.5) * (sL - sR) * direction * (x[3] - x[0]).Reciprocal();
    // Closing in on a pole, the bend can only grow.
    if (SCRealLess(k, curvature))
        return kSearchFailed;
    curvature = k;
    return done;
}

int OptimumEvaluator::Test(const GoldenSectionSearch& s, int& side)
{
    if (SCRealGreater(sign * s.f[1], sign * s.f[2])) {
        side = 0;
        // The width tested is that of the part about to be kept. An infinite value ends the search
        // at once, since no further narrowing could improve on it.
        const bool done = s.f[1].IsInfinite() || SCRealLess(s.x[2] - s.x[0], tolerance);
        return done ? kSearchFound : kSearchGoOn;
    }
    side = 1;
    const bool done = s.f[2].IsInfinite() || SCRealLess(s.x[3] - s.x[1], tolerance);
    return done ? kSearchFound : kSearchGoOn;
}

int SignChangeEvaluator::Test(const GoldenSectionSearch& s, int& side)
{
    const SCReal reached(-1e-8);
    if (SCRealGreater(sign * s.f[1], sign * s.f[2])) {
        side = 0;
        // With sign -1 a dip down to 5e-9 counts as reaching zero, because -5e-9 is greater than
        // -1e-8.
        if (SCRealGreater(sign * s.f[1], reached))
            return kSearchFound;
        return SCRealLess(s.x[2] - s.x[0], tolerance) ? kSearchFailed : kSearchGoOn;
    }
    side = 1;
    if (SCRealGreater(sign * s.f[2], reached)) {
        reachedAt = 2;
        return kSearchFound;
    }
    // Unlike in OptimumEvaluator, a narrow bracket means failure here: the extreme has been closed
    // in on and still stops short of zero.
    return SCRealLess(s.x[3] - s.x[1], tolerance) ? kSearchFailed : kSearchGoOn;
}
