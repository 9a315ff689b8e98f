// Logarithm and exponential: values, derivatives, exact simplification.
#include "symbolic/nodes/ElementaryFunctions.h"

// ---------------------------------------------------------------------------
// LogRValue

SCReal LogRValue::EvaluateNumeric(SCReal x) const { return SCRealLog(x); }

// (log x)' = x' / x
SymScalar LogRValue::Derivative(const SymScalar& variable) const
{
    // The mark must have been set for this variable beforehand; it decides the result before the
    // operand is looked at.
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // For log(3x) this gives 3/(3x), which is 1/x.
    return SymDivide(Operand()->Derivative(variable), Operand());
}

SymScalar LogRValue::SimplifyExact() const
{
    // Only the outermost form of the operand is examined. For real y, exp is one to one, so
    // log(exp(y)) needs no condition on y.
    const SymScalar& x = Operand();
    // log(1) -> 0
    if (x.IsOne())
        return Integer(0);
    // log(exp(y)) -> y
    if (x.GetTypeId() == NodeType::Exp)
        return x->GetFirstOperand();
    return Self();
}

// ---------------------------------------------------------------------------
// ExpRValue

SCReal ExpRValue::EvaluateNumeric(SCReal x) const { return SCRealExp(x); }

// (exp x)' = x' * exp(x)
SymScalar ExpRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // The chain rule factor comes first: exp(2x) gives 2*exp(2x).
    return SymMultiply(Operand()->Derivative(variable), SymExp(Operand()));
}

SymScalar ExpRValue::SimplifyExact() const
{
    const SymScalar& x = Operand();
    // exp(0) -> 1
    if (x.IsExactZero())
        return Integer(1);
    // exp(log(y)) -> y
    if (x.GetTypeId() == NodeType::Log)
        return x->GetFirstOperand();
    // Other operands keep the node: exp(2) is not replaced by a decimal, nor is exp(x+1) split
    // into a product.
    return Self();
}
