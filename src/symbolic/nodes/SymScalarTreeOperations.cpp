// The expression operations of SymScalar that the nodes use themselves:
// functionals over the operands, node count, serial ids, expansion,
// substitution and derivative.
#include "symbolic/nodes/SymScalar.h"

#include <map>
#include <string>

#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/OperandFunctionals.h"
#include "symbolic/nodes/TreeFunctionals.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/SymVariableArray.h"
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

// ---------------------------------------------------------------------------
// Variables and trigonometric units

void SymScalar::CollectVariables(OrderedSymScalarList& list) const
{
    SymScalar copy = *this;  // the walk reads; the tree stays shared
    VarListFunctional functional(list);
    functional.Visit(copy);
}

void SymScalar::UseVariableInstance(const SymScalar& other)
{
    if (Equals(other)) {
        *this = other;
        return;
    }
    UseVariableInstanceFunctional functional(other);
    functional.Visit(*this);
}

SymScalar SymScalar::DegreeTrigsToRadianTrigs() const
{
    SymScalar s = *this;
    s.MakeUnique();
    DegreeTrigsToRadianTrigsFunctional functional;
    functional.Visit(s);
    return s.Simplify();
}

SymScalar SymScalar::RadianTrigsToDegreeTrigs() const
{
    SymScalar s = *this;
    s.MakeUnique();
    RadianTrigsToDegreeTrigsFunctional functional;
    functional.Visit(s);
    return s.Simplify();
}

SymScalar SymScalar::EvaluateWithVariables(const SymVariableArray& variables)
{
    std::map<std::u16string, SCReal> values;
    for (std::int32_t i = 0; i < variables.GetCount(); ++i)
        values[variables.GetName(i).GetText()] = variables.GetElement(i)->GetNumericValue();
    OrderedSymScalarSet found;
    CollectVariables(found);
    SymScalar variable;
    while (found.PopLastInto(variable)) {
        if (!variable->IsVariableOrIntermediate())
            continue;
        const auto value = values.find(variable->ToOwnText(15));
        if (value == values.end())
            continue;
        (void)variable.EvaluateAt(variable, value->second);
        variable.SetNumericValue(value->second);
    }
    ReevaluateNumeric();
    return *this;
}
