// Interpolating functions: Neville's scheme for the polynomial through a set
// of nodes.

#include "numeric/SCLagrange.h"

#include <algorithm>

SCInterpolatingFunction::SCInterpolatingFunction(std::span<const SCReal> xsIn,
                                                 std::span<const SCReal> ysIn)
{
    // Cutting both lists to one length lets Count(), which reads xs alone, bound ys as well.
    const std::size_t n = std::min(xsIn.size(), ysIn.size());
    xs.assign(xsIn.begin(), xsIn.begin() + n);
    ys.assign(ysIn.begin(), ysIn.begin() + n);
}

SCLagrange::SCLagrange(std::span<const SCReal> xs, std::span<const SCReal> ys)
    : SCInterpolatingFunction(xs, ys)
{
}

std::unique_ptr<SCFunction> SCLagrange::Clone() const
{
    return std::make_unique<SCLagrange>(xs, ys);
}

int SCLagrange::NearestNode(SCReal x) const
{
    int nearest = 0;
    if (Count() < 2)
        return nearest;
    SCReal best = SCRealAbs(x - xs[0]);
    for (int i = 1; i < Count(); ++i) {
        const SCReal d = SCRealAbs(x - xs[i]);
        if (SCRealLess(d, best)) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

void SCLagrange::InitTables(std::span<SCReal> U, std::span<SCReal> D, int n) const
{
    for (int i = 0; i < n; ++i)
        U[i] = D[i] = ys[i];
}

// Works in place: U[i + 1] and D[i] must still hold the previous column when row i is computed, so
// the caller has to run i upwards. Needs i + m < n.
void SCLagrange::NevilleStep(std::span<SCReal> U, std::span<SCReal> D, SCReal x, int i,
                             int m) const
{
    const SCReal ho = xs[i] - x;
    const SCReal hp = xs[i + m] - x;
    const SCReal w = U[i + 1] - D[i];
    const SCReal den = w * (ho - hp).Reciprocal();
    D[i] = hp * den;
    U[i] = ho * den;
}

// Starts from the nearest node's value and adds one correction per column, each bringing in one
// more node. Nodes (0, 0), (1, 1), (2, 4) at x = 1.5 start from 1, then add 0.5 and 0.75 to reach
// 2.25.
SCReal SCLagrange::Evaluate(SCReal x)
{
    const int n = Count();
    if (n == 0)
        return SCReal::ConstructFromKind(SCReal::Indeterminate);
    int pos = NearestNode(x);
    upper.resize(n);
    lower.resize(n);
    InitTables(upper, lower, n);
    SCReal y = ys[pos];
    for (int m = 1; m < n; ++m) {
        for (int i = 0; i < n - m; ++i)
            NevilleStep(upper, lower, x, i, m);
        // Walk the tableau along the path that stays nearest to x.
        SCReal dy;
        if (2 * pos < n - m) {
            dy = upper[pos];
        } else {
            // Here 2 * pos >= n - m >= 1, so pos is at least 1 and pos - 1 is a valid row.
            // Stepping pos down keeps it inside the next, shorter column.
            dy = lower[pos - 1];
            --pos;
        }
        errorEstimate = dy;
        y = y + dy;
    }
    return y;
}
