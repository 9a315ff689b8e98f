// An expression as a numeric function of one of its variables, evaluated
// without touching any cached value: what the calculus nodes integrate,
// sum, differentiate and solve numerically while their own value is being
// computed inside an evaluation pass.
#pragma once

#include <memory>

#include "numeric/SCFunction.h"
#include "symbolic/nodes/SymScalar.h"

// Values come from RValue::EvaluateWithValues, which reads no stamps and
// writes no caches: an evaluation at another point in the middle of a pass
// cannot leave a node looking current with the wrong value (as a nested
// SymScalar::EvaluateAt would). Other variables keep their own values.
// Holds copies of the two handles; one thread at a time.
class ExpressionValueFunction : public SCFunction {
public:
    ExpressionValueFunction(const SymScalar& expression, const SymScalar& variable)
        : expression_(expression), variable_(variable)
    {
    }

    SCReal Evaluate(SCReal x) override { return expression_->EvaluateWithValues(variable_, x); }
    std::unique_ptr<SCFunction> Clone() const override
    {
        return std::make_unique<ExpressionValueFunction>(expression_, variable_);
    }

private:
    SymScalar expression_;
    SymScalar variable_;
};
