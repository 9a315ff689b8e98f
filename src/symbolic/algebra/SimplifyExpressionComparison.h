// Symbolic equality of two results: used to compare a stored result with a
// recomputed one.
#pragma once

#include "symbolic/nodes/SymScalar.h"

// Base of the result-comparison objects.
class ExpressionComparison {
public:
    virtual ~ExpressionComparison() = default;
    virtual bool Compare(const SymScalar& a, const SymScalar& b) const = 0;
};

// True when a - b simplifies to a real number of magnitude below
// kRealTolerance, or otherwise fully simplifies to the number 0.
// AlgebraException of strategies is caught inside them; cancellation passes.
class SimplifyExpressionComparison : public ExpressionComparison {
public:
    static constexpr double kRealTolerance = 1e-6;

    bool Compare(const SymScalar& a, const SymScalar& b) const override;
};
