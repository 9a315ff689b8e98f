#pragma once

// Numeric differentiation where a derivative has no usable symbolic form:
// the limit of the chord gradient as the chord shrinks, from both sides,
// each side's sequence sharpened by extrapolation to a zero chord (SCLagrange).
//
// A failed limit (an undefined or infinite sample near x, sides that differ
// in kind, a sequence that does not settle) gives an indeterminate value,
// never a number.

#include "numeric/SCFunction.h"
#include "numeric/SCReal.h"

// (function(x) - function(x0)) / (x - x0); indeterminate at x0 itself.
// The function is not owned.
class SCChordGradient : public SCFunction {
public:
    // Evaluates function(x0) once, here.
    SCChordGradient(SCFunction* function, SCReal x0);

    SCReal Evaluate(SCReal x) override;
    std::unique_ptr<SCFunction> Clone() const override;

private:
    SCFunction* function;
    SCReal x0;
    SCReal f0;
};

// The derivative of the given order (1 or more) of a function that is not
// owned. Each order above 1 nests the whole procedure once more; a first
// derivative costs at most 24 evaluations of the function.
class SCApproximateDerivative : public SCFunction {
public:
    SCApproximateDerivative(SCFunction* function, int order);

    SCReal Evaluate(SCReal x) override;
    std::unique_ptr<SCFunction> Clone() const override;

private:
    SCFunction* function;
    int order;
};

// The limit of a function at x0: its value there when finite, otherwise the
// limit from the given side (0: both sides, which must agree in kind, and
// are then averaged).
struct LimitEstimator {
    SCFunction* function = nullptr;
    SCReal x0;
    int side = 0;

    // status 2 found, 1 failed (the value is then indeterminate).
    SCReal Estimate(int& status) const;
    // Samples at x0 + side 1e-4, halving the offset up to ten times, and
    // extrapolates the last (up to six) values to a zero offset. status 2
    // once the extrapolation's last correction, or the change between two
    // samples, is below 1e-5; 1 otherwise or on a non-finite sample.
    SCReal OneSidedLimit(int side, int& status) const;
};
