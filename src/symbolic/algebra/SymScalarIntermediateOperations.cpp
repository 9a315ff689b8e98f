// The expression operations of SymScalar over intermediate variables.
#include "symbolic/nodes/SymScalar.h"

#include "symbolic/algebra/IntermediateVariableFunctionals.h"
#include "symbolic/nodes/SymScalarList.h"

// Runs tree-walking functionals on a local handle, since Visit needs a modifiable one and these
// methods are const; collectors fill the caller's list, substitutions return the rewritten handle.
void SymScalar::CollectVariablesDeep(SymScalarList& list, bool includeIntermediates) const
{
    SymScalar copy = *this;
    DeepVarListFunctional functional(list, includeIntermediates);
    functional.Visit(copy);
}

void SymScalar::CollectIntermediateVariables(SymScalarList& list) const
{
    SymScalar copy = *this;
    IntermediateVarListNoDupsFunctional functional(list);
    functional.Visit(copy);
}

SymScalar SymScalar::SubstituteIntermediatesContaining(const SymScalar& x) const
{
    SymScalar s = *this;
    // The walk rewrites nodes in place, so they must be private first, or expressions sharing them
    // could change too.
    s.MakeUnique();
    SubstituteIVContainingFunctional functional(x);
    functional.Visit(s);
    return s.Simplify();
}

SymScalar SymScalar::SubstituteIntermediates() const
{
    // Simplified before the substitution, so the result is returned just as the substitution
    // leaves it.
    SymScalar s = Simplify();
    EvaluateIVFunctional functional;
    functional.Visit(s);
    return s;
}

bool SymScalar::GreaterByValue(const SymScalar& a, const SymScalar& b)
{
    return SCRealGreater(a.GetValue(), b.GetValue());
}
