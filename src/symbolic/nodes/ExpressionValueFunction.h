// An expression as a numeric function of one of its variables, evaluated
// without touching any cached value: what the calculus nodes integrate,
// sum, differentiate and solve numerically while their own value is being
// computed inside an evaluation pass.
#pragma once

#include <memory>

#include "numeric/SCFunction.h"
#include "symbolic/nodes/SymScalar.h"

// Values come from RValue::EvaluateWithValues, which writes no caches: an
// evaluation at another point in the middle of a pass cannot leave a node
// looking current with the wrong value (as a nested SymScalar::EvaluateAt
// would). Other variables keep their own values, or, for the body of a node
// computing its value in an evaluation pass (InPass), the values that pass
// gave them: an integral evaluated at new values of its parameters
// (EvaluateAt, EvaluateAtMany) is the integral at those values.
// Holds copies of the two handles; one thread at a time.
class ExpressionValueFunction : public SCFunction {
public:
    ExpressionValueFunction(const SymScalar& expression, const SymScalar& variable, bool inPass = false)
        : expression_(expression), variable_(variable), inPass_(inPass)
    {
    }
    static ExpressionValueFunction InPass(const SymScalar& expression, const SymScalar& variable)
    {
        return ExpressionValueFunction(expression, variable, true);
    }

    SCReal Evaluate(SCReal x) override;
    std::unique_ptr<SCFunction> Clone() const override
    {
        return std::make_unique<ExpressionValueFunction>(expression_, variable_, inPass_);
    }

    // Whether an InPass evaluation is under way: variables then read the
    // value of the current pass where they have one (RVVariable).
    static bool PassValuesOpen() noexcept;

private:
    SymScalar expression_;
    SymScalar variable_;
    bool inPass_;
};
