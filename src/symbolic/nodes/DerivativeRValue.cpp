// Derivative nodes.
#include "symbolic/nodes/DerivativeRValue.h"

#include "numeric/SCApproximateDerivative.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/EvaluateAtRValue.h"
#include "symbolic/nodes/ExpressionValueFunction.h"

// ---------------------------------------------------------------------------
// DerivativeRValue

SymScalar DerivativeRValue::CreateLike(const SymScalar& expression, const SymScalar& variable) const
{
    return SymScalar(new DerivativeRValue(expression, variable));
}

SymScalar DerivativeRValue::MakeLike(const SymScalar& expression, const SymScalar& variable) const
{
    return CreateLike(expression, variable);
}

std::u16string DerivativeRValue::MakeOwnText(int options) const
{
    return u"diff(" + Expression().ToLinearText(options) + u"," + Variable().ToLinearText(options) + u")";
}

std::u16string DerivativeRValue::MakeNspireText(int options) const
{
    return u"d(" + Expression()->ToNspireText(options) + u"," + Variable()->ToNspireText(options) + u")";
}

SymScalar DerivativeRValue::Derivative(const SymScalar& variable) const
{
    return MakeLike(Expression()->Derivative(variable), Variable());
}

// diff(E, V) -> dE/dV   unless dE/dV is itself a derivative node
SymScalar DerivativeRValue::SimplifyExact() const
{
    const SymScalar derivative = Expression().Derivative(Variable());
    // E could not be differentiated (a solve or implicitisation node, an
    // integral by another variable, or a derivative of one of them, whose
    // mixed partials come back with the variables exchanged): simplifying
    // that node would differentiate again, for ever.
    if (derivative.GetTypeId() == NodeType::Derivative)
        return Self();
    return derivative.Simplify();
}

SCReal DerivativeRValue::EvaluateNumeric(SCReal, SCReal b) const
{
    ExpressionValueFunction f(Expression(), Variable());
    SCApproximateDerivative derivative(&f, 1);
    return derivative.Evaluate(b);
}

// ---------------------------------------------------------------------------
// DelayedEvaluationDerivativeRValue

SymScalar DelayedEvaluationDerivativeRValue::CreateLike(const SymScalar& expression,
                                                        const SymScalar& variable) const
{
    return SymScalar(new DelayedEvaluationDerivativeRValue(expression, variable));
}

SymScalar DelayedEvaluationDerivativeRValue::MakeLike(const SymScalar& expression, const SymScalar& variable) const
{
    return CreateLike(expression, variable);
}

SymScalar DelayedEvaluationDerivativeRValue::Substitute(const SymScalar& variable, const SymScalar& value,
                                                        bool) const
{
    const SymScalar at = EqualRValue::ConstructSides(variable, value, false, true);
    return SymScalar(new EvaluateAtRValue(Self(), at));
}
