#include "numeric/LinearSystems.h"

#include "numeric/MVEvaluator.h"
#include "numeric/NumericTolerances.h"

#include <algorithm>
#include <cmath>
#include <utility>

NumericVector NumericVector::Construct(int n)
{
    NumericVector v;
    v.data_.assign(static_cast<size_t>(std::max(n, 0)), SCReal());
    return v;
}

NumericVector NumericVector::ConstructFrom(int n, const SCReal* values)
{
    NumericVector v;
    if (n > 0)
        v.data_.assign(values, values + n);
    return v;
}

void NumericVector::SubtractInPlace(const NumericVector& other)
{
    for (size_t i = 0; i < data_.size(); ++i)
        data_[i].SubtractInPlace(other.data_[i]);
}

SCReal NumericVector::SumOfAbs() const
{
    SCReal sum;
    for (const SCReal& v : data_)
        sum.AddInPlace(SCRealAbs(v));
    return sum;
}

void NumericVector::CopyTo(SCReal* values) const
{
    std::copy(data_.begin(), data_.end(), values);
}

namespace {

bool IsPivotZero(SCReal pivot)
{
    return SCRealLess(SCRealAbs(pivot), SCReal(LinearSystemPivotTolerance));
}

// Row with the largest |A[k][i]| for k >= i; the first of equal ones wins.
int PivotRow(int n, const SCReal* A, int i, int rowLength)
{
    int best = i;
    SCReal bestAbs = SCRealAbs(A[i * rowLength + i]);
    for (int k = i + 1; k < n; ++k) {
        const SCReal a = SCRealAbs(A[k * rowLength + i]);
        if (SCRealGreater(a, bestAbs)) {
            best = k;
            bestAbs = a;
        }
    }
    return best;
}

// Brings A to upper triangular form below column i (entries below the
// diagonal are left as they are: they are never read again). False when a
// pivot is zero.
bool Eliminate(int n, SCReal* A, SCReal* b, int rowLength)
{
    for (int i = 0; i + 1 < n; ++i) {
        const int p = PivotRow(n, A, i, rowLength);
        if (IsPivotZero(A[p * rowLength + i]))
            return false;
        if (p != i) {
            for (int j = i; j < n; ++j)
                std::swap(A[i * rowLength + j], A[p * rowLength + j]);
            std::swap(b[i], b[p]);
        }
        const SCReal e = SCReal(-1.0) * A[i * rowLength + i].Reciprocal();
        for (int r = i + 1; r < n; ++r) {
            const SCReal m = A[r * rowLength + i] * e;
            b[r] = b[r] + m * b[i];
            for (int j = i + 1; j < n; ++j)
                A[r * rowLength + j] = A[r * rowLength + j] + m * A[i * rowLength + j];
        }
    }
    // The last pivot is tested too: an untested zero would report a singular
    // system as solved, with indeterminate values.
    return !IsPivotZero(A[(n - 1) * rowLength + (n - 1)]);
}

// True when every x[i] is a finite number. A pivot above the tolerance but
// below the zero tolerance of SCReal reciprocals turns into infinities here.
bool BackSubstitute(int n, const SCReal* A, const SCReal* b, SCReal* x, int rowLength)
{
    for (int i = n - 1; i >= 0; --i) {
        SCReal s;
        for (int j = i + 1; j < n; ++j)
            s.AddInPlace(A[i * rowLength + j] * x[j]);
        x[i] = (b[i] - s) * A[i * rowLength + i].Reciprocal();
        if (!IsFiniteNumber(x[i]))
            return false;
    }
    return true;
}

}  // namespace

void SolveLinearSystem(int n, SCReal* A, SCReal* b, SCReal* x, int* singular, int rowLength)
{
    *singular = 0;
    if (n <= 0)
        return;
    // A solution that is not finite is no solution, whatever the pivots
    // looked like: x keeps its values and the system counts as singular.
    std::vector<SCReal> solution(static_cast<size_t>(n));
    if (!Eliminate(n, A, b, rowLength) || !BackSubstitute(n, A, b, solution.data(), rowLength)) {
        *singular = 1;
        return;
    }
    std::copy(solution.begin(), solution.end(), x);
}

namespace {

// A NaN or an infinity (of either representation) ends an iteration.
bool AllFinite(const NumericVector& v)
{
    for (int i = 0; i < v.Count(); ++i)
        if (!IsFiniteNumber(v[i]))
            return false;
    return true;
}

}  // namespace

int NewtonSolver::Solve(const SCReal* target, SCReal* x, int maxIterations, SCReal valueTolerance,
                        SCReal stepTolerance)
{
    const int n = system->Dimension();
    NumericVector J = NumericVector::Construct(n * n);
    NumericVector F = NumericVector::Construct(n);
    NumericVector dx = NumericVector::Construct(n);
    NumericVector xw = NumericVector::ConstructFrom(n, x);
    const NumericVector goal = NumericVector::ConstructFrom(n, target);

    const int iterations = std::min(maxIterations, MaxIterationsCap);
    for (int it = 0; it < iterations; ++it) {
        system->EvaluateWithJacobian(xw.Data(), F.Data(), J.Data());
        F.SubtractInPlace(goal);
        if (!AllFinite(F))
            return Failed;
        bool converged = SCRealLess(F.SumOfAbs(), valueTolerance);
        if (!converged) {
            if (!AllFinite(J))
                return Failed;
            int singular = 0;
            SolveLinearSystem(n, J.Data(), F.Data(), dx.Data(), &singular, n);
            if (singular != 0 || !AllFinite(dx))
                return Failed;
            const SCReal step = dx.SumOfAbs();
            xw.SubtractInPlace(dx);
            converged = SCRealLess(step, stepTolerance);
        }
        if (converged) {
            xw.CopyTo(x);
            return Converged;
        }
    }
    return Failed;
}
