// The expression operations of SymScalar that the nodes use themselves:
// functionals over the operands, node count, serial ids, expansion,
// substitution and derivative.
#include "symbolic/nodes/SymScalar.h"

#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/OperandFunctionals.h"
#include "symbolic/nodes/TreeFunctionals.h"
#include "symbolic/nodes/PolynomialAlgebraHook.h"

void SymScalar::ApplyFunctional(SymScalarFunctional& functional)
{
    AlgebraCancel::ThrowIfCancelled();
    node_->ApplyFunctionalToOperands(functional);
}

int SymScalar::NodeCount() const
{
    // The walk takes a handle it could rewrite; this one reads only.
    SymScalar copy = *this;
    NodeCountFunctional functional;
    functional.Visit(copy);
    return functional.GetCount();
}

void SymScalar::ResetSerialIds()
{
    ZeroIndexesFunctional functional;
    functional.Visit(*this);
}

// ---------------------------------------------------------------------------
// Rewrites

SymScalar SymScalar::Expand()
{
    // Sums, products and powers over the rationals are multiplied out by the
    // polynomial algebra when it is linked, into the canonical sum at once.
    const PolynomialAlgebraHook* algebra = GetPolynomialAlgebraHook();
    SymScalar expanded;
    if (algebra != nullptr && algebra->expand(*this, expanded)) {
        if (expanded->GetOperandCount() > kMaxExpandedOperands)
            throw AlgebraException(0);
        return expanded;
    }
    // The walk rewrites in place: work on private operator nodes.
    MakeUnique();
    ExpandFunctional functional;
    functional.Visit(*this);
    if (node_->GetOperandCount() > kMaxExpandedOperands)
        throw AlgebraException(0);
    return Simplify();
}

SymScalar SymScalar::SubstituteVariable(const SymScalar& x, const SymScalar& value, bool descend) const
{
    SymScalar copy = *this;
    ClearDependenciesFunctional clear;
    clear.Visit(copy);
    copy->MarkDependency(x);
    return copy->Substitute(x, value, descend);
}

SymScalar SymScalar::Derivative(const SymScalar& x) const
{
    SymScalar s = Simplify();
    ClearDependenciesFunctional clear;
    clear.Visit(s);
    s->MarkDependency(x);
    return s->Derivative(x);
}
