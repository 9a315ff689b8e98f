#pragma once

// Dense linear systems (Gaussian elimination with partial pivoting) and
// Newton's method for square nonlinear systems, both on SCReal values.
// Pure computations on the caller's data; no shared state.

#include "numeric/SCReal.h"

#include <vector>

class MVEvaluator;

// Owning array of count SCReal values.
class NumericVector {
public:
    // n finite zeros (none for n <= 0).
    static NumericVector Construct(int n);
    // Copy of the n values.
    static NumericVector ConstructFrom(int n, const SCReal* values);

    // data[i] -= other[i] for every i of this vector; other must be as long.
    void SubtractInPlace(const NumericVector& other);
    // Sum of |data[i]|: the 1-norm, finite 0 for an empty vector.
    SCReal SumOfAbs() const;
    // Writes the count values out.
    void CopyTo(SCReal* values) const;

    int Count() const { return static_cast<int>(data_.size()); }
    SCReal* Data() { return data_.data(); }
    const SCReal* Data() const { return data_.data(); }
    SCReal& operator[](int i) { return data_[static_cast<size_t>(i)]; }
    const SCReal& operator[](int i) const { return data_[static_cast<size_t>(i)]; }

private:
    std::vector<SCReal> data_;
};

// A pivot whose absolute value lies below this counts as zero.
inline constexpr double LinearSystemPivotTolerance = 1e-30;

// Solves A x = b for the n x n matrix A, whose entry (r, j) lies at
// A[r * rowLength + j]. A and b are overwritten by the elimination.
// *singular is set to 0, then to 1 when any pivot (the last one included)
// is below LinearSystemPivotTolerance or the solution is not finite (a pivot
// between that tolerance and the 1e-12 of SCReal reciprocals gives
// infinities); x is then left as it was.
void SolveLinearSystem(int n, SCReal* A, SCReal* b, SCReal* x, int* singular, int rowLength);

// Newton's method for F(x) = target, with F and its Jacobian from an
// evaluator that the solver does not own.
class NewtonSolver {
public:
    static constexpr int Converged = 2;
    static constexpr int Failed = 1;
    // Upper bound on the caller's iteration count, so that no call runs long.
    static constexpr int MaxIterationsCap = 200;

    explicit NewtonSolver(MVEvaluator* system) : system(system) {}

    // Iterates from x at most min(maxIterations, MaxIterationsCap) times.
    // Converged (the 1-norm of F - target below valueTolerance, or of a step
    // below stepTolerance): x holds the solution and the result is Converged.
    // Otherwise (no convergence, a singular Jacobian, or a non-finite value,
    // Jacobian entry or step) the result is Failed and x is untouched.
    int Solve(const SCReal* target, SCReal* x, int maxIterations, SCReal valueTolerance,
              SCReal stepTolerance);

    MVEvaluator* system;
};
