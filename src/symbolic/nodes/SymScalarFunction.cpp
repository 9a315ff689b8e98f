/*
 * Binds an expression to one of its variables, so that callers knowing only SCFunction can
 * evaluate it at plain numbers.
 */
#include "symbolic/nodes/SymScalarFunction.h"

SymScalarFunction::SymScalarFunction(const SymScalar& expression, const SymScalar& variable)
    : expression_(expression), variable_(variable)
{
}

SCReal SymScalarFunction::Evaluate(SCReal x) { return expression_.EvaluateAt(variable_, x); }

std::unique_ptr<SCFunction> SymScalarFunction::Clone() const
{
    return std::make_unique<SymScalarFunction>(expression_, variable_);
}
