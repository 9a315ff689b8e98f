// Chord gradients, one- and two-sided limits, and the numeric derivative.

#include "numeric/SCApproximateDerivative.h"

#include <algorithm>
#include <span>

#include "numeric/SCLagrange.h"

namespace {

// Halvings of the chord per side, and the most points one extrapolation uses.
constexpr int kChordHalvings = 10;
constexpr int kMaxExtrapolationOrder = 5;
const SCReal kFirstChord(0.0001);
// An absolute bound, not scaled to the values: a gradient near 1e6 must settle as closely as one
// near 1.
const SCReal kSettled(1e-5);

SCReal Indeterminate()
{
    return SCReal::ConstructFromKind(SCReal::Indeterminate);
}

}  // namespace

SCChordGradient::SCChordGradient(SCFunction* function, SCReal x0)
    : function(function), x0(x0), f0((*function)(x0))
{
}

SCReal SCChordGradient::Evaluate(SCReal x)
{
    // At x == x0 a zero difference meets the reciprocal of zero. The indeterminate result is what
    // sends LimitEstimator on to its one-sided limits.
    return ((*function)(x) - f0) * (x - x0).Reciprocal();
}

std::unique_ptr<SCFunction> SCChordGradient::Clone() const
{
    return std::make_unique<SCChordGradient>(function, x0);
}

SCApproximateDerivative::SCApproximateDerivative(SCFunction* function, int order)
    : function(function), order(order)
{
}

SCReal SCApproximateDerivative::Evaluate(SCReal x)
{
    int status = 0;
    if (order <= 1) {
        SCChordGradient gradient(function, x);
        return LimitEstimator{&gradient, x, 0}.Estimate(status);
    }
    // The gradient keeps a pointer to lower, so lower has to outlive it. Each gradient sample runs
    // a whole lower derivative: order 2 takes up to 24 * 24 = 576 evaluations of the function.
    SCApproximateDerivative lower(function, order - 1);
    SCChordGradient gradient(&lower, x);
    return LimitEstimator{&gradient, x, 0}.Estimate(status);
}

std::unique_ptr<SCFunction> SCApproximateDerivative::Clone() const
{
    return std::make_unique<SCApproximateDerivative>(function, order);
}

SCReal LimitEstimator::Estimate(int& status) const
{
    const SCReal v = (*function)(x0);
    if (IsFiniteNumber(v)) {
        status = 2;
        return v;
    }
    if (side != 0)
        return OneSidedLimit(side, status);
    int statusL = 1;
    int statusR = 1;
    const SCReal left = OneSidedLimit(-1, statusL);
    const SCReal right = OneSidedLimit(+1, statusR);
    if (statusL == 2 && statusR == 2 && left.kind == right.kind) {
        status = 2;
        // Both sides run off to the same infinity.
        if (left.IsInfinite())
            return left;
        // For |x| at 0 the left limit is -1 and the right limit 1; their kinds agree, so the
        // result is the mean, 0.
        return SCReal(0.5) * (right + left);
    }
    status = 1;
    return Indeterminate();
}

SCReal LimitEstimator::OneSidedLimit(int fromSide, int& status) const
{
    SCReal h[kChordHalvings + 1];
    SCReal g[kChordHalvings + 1];
    h[0] = SCReal::ConstructFromInt(fromSide) * kFirstChord;
    g[0] = (*function)(x0 + h[0]);
    if (!IsFiniteNumber(g[0])) {
        status = 1;
        return g[0];
    }
    for (int k = 1; k <= kChordHalvings; ++k) {
        h[k] = SCReal(0.5) * h[k - 1];
        g[k] = (*function)(x0 + h[k]);
        if (!IsFiniteNumber(g[k])) {
            status = 1;
            return g[k];
        }
        // The window holds the newest m + 1 samples: all of them up to k = 5, then six, so k = 7
        // uses samples 2 to 7. It must have at least two nodes, since a single node leaves the
        // error estimate at 0, which would pass as settled.
        const int m = std::min(k, kMaxExtrapolationOrder);
        SCLagrange extrapolation(std::span<const SCReal>(h + k - m, m + 1),
                                 std::span<const SCReal>(g + k - m, m + 1));
        const SCReal e = extrapolation.Evaluate(SCReal(0.0));
        if (SCRealLess(SCRealAbs(extrapolation.GetErrorEstimate()), kSettled)) {
            status = 2;
            return e;
        }
        // The raw samples can stop moving while the polynomial's last correction is still large;
        // the newest sample is then returned, not the extrapolated value.
        if (SCRealLess(SCRealAbs(g[k] - g[k - 1]), kSettled)) {
            status = 2;
            return g[k];
        }
    }
    status = 1;
    return Indeterminate();
}
