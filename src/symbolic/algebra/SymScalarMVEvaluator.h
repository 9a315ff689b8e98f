// n expressions in n variables with their symbolic Jacobian, evaluated
// numerically at a point: the system the numeric Newton solver iterates on
// (NewtonSolver::Solve) to put a dragged point onto a parametric curve.
#pragma once

#include <vector>

#include "numeric/MVEvaluator.h"
#include "symbolic/nodes/SymScalar.h"

class SymScalarList;

// The expressions must hold the variable nodes given (consolidated): the
// evaluation sets the values of exactly those nodes. Failures show as
// non-finite values. Built once per solve; one thread.
class SymScalarMVEvaluator : public MVEvaluator {
public:
    // n := the shorter list's length; the first n expressions and variables
    // are used. Jacobian entry (i, j) := d expression i / d variable j,
    // simplified.
    SymScalarMVEvaluator(const SymScalarList& expressions, const SymScalarList& variables);

    int GetVariableCount() const noexcept { return n_; }
    int GetExpressionCount() const noexcept { return n_; }
    // Entry (i, j) of the symbolic Jacobian.
    const SymScalar& GetJacobianEntry(int i, int j) const;

    // values[i] := expression i at the point, for i < n; jacobian[m] := entry
    // m (row-major) at the point, for m < n * n. Arrays are the caller's.
    void Evaluate(const SCReal* point, SCReal* values, SCReal* jacobian) const;
    // The value of one expression with the variables at the point.
    SCReal EvaluateEntry(const SymScalar& expression, const SCReal* point) const;

    int Dimension() const override { return n_; }
    void EvaluateWithJacobian(const SCReal* x, SCReal* values, SCReal* jacobian) override
    {
        Evaluate(x, values, jacobian);
    }

private:
    int n_ = 0;
    std::vector<SymScalar> variables_;
    std::vector<SymScalar> expressions_;
    std::vector<SymScalar> jacobian_;
};
