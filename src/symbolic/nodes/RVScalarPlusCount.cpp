/*
 * Forwards texts, negation and derivative to the operand, so these results carry no count; only
 * CreateLike builds a new counting node.
 */
#include "symbolic/nodes/RVScalarPlusCount.h"

std::u16string RVScalarPlusCount::MakeOwnText(int options) const { return Operand().ToLinearText(options); }

std::u16string RVScalarPlusCount::MakeContentMathML(const ContentMathMLOptions& options) const
{
    return Operand()->ToContentMathML(options);
}

SymScalar RVScalarPlusCount::Negated() const { return SymNegate(Operand()); }

SymScalar RVScalarPlusCount::Derivative(const SymScalar& variable) const { return Operand()->Derivative(variable); }

SymScalar RVScalarPlusCount::CreateLike(const SymScalar& operand) const
{
    // The new operand inherits the current count unchanged.
    return SymScalar(new RVScalarPlusCount(operand, count_));
}
