#pragma once

// A square system of n functions of n variables, as the multivariate Newton
// solver sees it: values and Jacobian at a point, written into arrays that the
// solver supplies. The symbolic layer implements it over expressions.

struct SCReal;

class MVEvaluator {
public:
    virtual ~MVEvaluator() = default;

    // The number n of equations and of unknowns.
    virtual int Dimension() const = 0;

    // Writes the n values F(x) and the n x n Jacobian (row i for equation i,
    // column j for variable j) at x. No status: a failing evaluation shows
    // as a non-finite entry.
    virtual void EvaluateWithJacobian(const SCReal* x, SCReal* values, SCReal* jacobian) = 0;
};
