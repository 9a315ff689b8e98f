// Searches, variable lists and measures.
#include "symbolic/algebra/QueryFunctionals.h"

#include <algorithm>

#include "symbolic/nodes/SymFunction.h"
#include "symbolic/nodes/FunctionApplication.h"

// Answers questions about an expression tree while a base-class walk hands over its nodes: the
// Test methods compare a node with the sought expression, and the Apply methods add to a list or a
// counter. The lists belong to the caller and must outlive the functional, which holds them by
// reference.
bool ContainsFunctional::Test(SymScalar& h) { return h.Equals(sought_); }
bool PolyContainsFunctional::Test(SymScalar& h) { return h.Equals(sought_); }
bool RecursiveContainsFunctional::Test(SymScalar& h) { return h.Equals(sought_); }

void VarListExceptFunctional::Apply(SymScalar& h)
{
    if (h->IsVariableOrIntermediate() && !h.Equals(excluded_))
        list_.InsertUnique(h);
}

void PolyVarListFunctional::Apply(SymScalar& h)
{
    if (!h->IsPolynomialComposite() && !h->IsNumber())
        list_.InsertUnique(h);
}

void PolyVarListContainingFunctional::Apply(SymScalar& h)
{
    if (!h->IsPolynomialComposite() && !h->IsNumber() && h.Contains(sought_, false))
        list_.InsertUnique(h);
}

void FunctionNameListFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() != NodeType::FunctionApplication)
        return;
    const SymFunction& function = static_cast<const FunctionApplication&>(*h).GetFunction();
    // The null test comes first because the kind is read through the handle.
    if (function.Get() == nullptr || function->GetKind() != SymBaseFunction::GenericKind)
        return;
    const std::u16string name = function->GetName().GetText();
    for (const std::u16string* known : names_) {
        if (*known == name)
            return;
    }
    names_.AppendCopy(name);
}

void RecursiveCountTrigsFunctional::Apply(SymScalar& h)
{
    const int type = h.GetTypeId();
    if (type == NodeType::Sin || type == NodeType::Cos)
        ++count_;
}

// ---------------------------------------------------------------------------

void ComputeComplexityFunctional::Apply(SymScalar& h)
{
    // A negation is held as a product ending in -1, so -x counts x and -1 but not the product: 2
    // instead of 3.
    if (h.GetTypeId() == NodeType::Product && h->GetLastOperand()->IsMinusOne())
        return;
    ++count_;
}

int ComputeComplexityFunctional::Measure(const SymScalar& h) const
{
    // A fresh functional starts at 0 and leaves this object's own count alone.
    ComputeComplexityFunctional f;
    SymScalar copy = h;
    f.Visit(copy);
    return f.GetCount();
}
