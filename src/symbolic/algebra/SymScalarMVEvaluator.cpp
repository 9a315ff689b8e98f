// Numeric values and Jacobian of a square system of expressions.
#include "symbolic/algebra/SymScalarMVEvaluator.h"

#include <algorithm>

#include "symbolic/nodes/SymScalarList.h"

// Differentiates once up front, so that each later Evaluate only has to put numbers into the
// stored expressions.
SymScalarMVEvaluator::SymScalarMVEvaluator(const SymScalarList& expressions, const SymScalarList& variables)
    : n_(std::min(expressions.GetCount(), variables.GetCount()))
{
    for (const SymScalar* v : variables) {
        // Surplus items of the longer list are ignored: 3 expressions in 2 variables give n = 2
        // and a 2 x 2 Jacobian.
        if (static_cast<int>(variables_.size()) == n_)
            break;
        variables_.push_back(*v);
    }
    for (const SymScalar* e : expressions) {
        if (static_cast<int>(expressions_.size()) == n_)
            break;
        expressions_.push_back(*e);
    }
    jacobian_.reserve(static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_));
    // Variables vary fastest, which gives the row-major order that GetJacobianEntry and Evaluate
    // rely on.
    for (const SymScalar& e : expressions_) {
        for (const SymScalar& v : variables_)
            jacobian_.push_back(e.Derivative(v).Simplify());
    }
}

const SymScalar& SymScalarMVEvaluator::GetJacobianEntry(int i, int j) const
{
    // Both indices must be below n, because at() checks only the combined index: with n = 3, (0,
    // 3) would read entry (1, 0).
    return jacobian_.at(static_cast<std::size_t>(i) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(j));
}

SCReal SymScalarMVEvaluator::EvaluateEntry(const SymScalar& expression, const SCReal* point) const
{
    // The point holds n values in the order of the stored variables.
    return expression.EvaluateAtMany(variables_.data(), point, n_);
}

void SymScalarMVEvaluator::Evaluate(const SCReal* point, SCReal* values, SCReal* jacobian) const
{
    for (int i = 0; i < n_; ++i)
        values[i] = EvaluateEntry(expressions_[static_cast<std::size_t>(i)], point);
    for (std::size_t m = 0; m < jacobian_.size(); ++m)
        jacobian[m] = EvaluateEntry(jacobian_[m], point);
}
