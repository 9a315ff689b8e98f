// A symbolic expression evaluated as a numeric function of one of its
// variables: the commonest SCFunction, behind plots, function and locus
// items and the curve searches.
#pragma once

#include <memory>

#include "numeric/SCFunction.h"
#include "symbolic/nodes/SymScalar.h"

// Holds copies of two handles: the expression, and a handle whose node is
// the variable that the argument replaces. The expression tree is shared
// with whoever built the function; evaluation writes the tree's cached
// values, so a function and everything sharing its tree are used by one
// thread at a time.
class SymScalarFunction : public SCFunction {
public:
    SymScalarFunction(const SymScalar& expression, const SymScalar& variable);
    static std::unique_ptr<SymScalarFunction> Construct(const SymScalar& expression, const SymScalar& variable)
    {
        return std::make_unique<SymScalarFunction>(expression, variable);
    }

    const SymScalar& GetExpression() const noexcept { return expression_; }
    const SymScalar& GetVariable() const noexcept { return variable_; }

    // The expression's value with the variable at x (SymScalar::EvaluateAt);
    // indeterminate when the variable handle does not hold a variable.
    // Allocates nothing.
    SCReal Evaluate(SCReal x) override;
    // A new function on the same two handles.
    std::unique_ptr<SCFunction> Clone() const override;

private:
    SymScalar expression_;
    SymScalar variable_;
};
