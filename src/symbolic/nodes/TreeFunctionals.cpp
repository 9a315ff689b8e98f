// Whole-tree functionals of the handle's own operations.
#include "symbolic/nodes/TreeFunctionals.h"

#include <algorithm>

#include "symbolic/nodes/RVVariable.h"

void ClearDependenciesFunctional::Apply(SymScalar& h)
{
    h->SetDependencyMark(DependencyMark::Unset);
    if (h.GetTypeId() == NodeType::IntermediateVariable)
        static_cast<const RVIntermediateVariable&>(*h).ClearSubstitutionCache();
}

void DependencyMarksSnapshot::Restore() const
{
    for (const auto& [node, mark] : marks_)
        node->SetDependencyMark(mark);
}
void ZeroIndexesFunctional::Apply(SymScalar& h) { h->SetSerialId(0); }

// ---------------------------------------------------------------------------

void NodeCountFunctional::Visit(SymScalar& h)
{
    const int type = h.GetTypeId();
    // A variable is one symbol, whatever it is bound to.
    if (type == NodeType::Variable) {
        Apply(h);
        return;
    }
    // Only one alternative of an either-or is ever used.
    if (type == NodeType::EitherOr) {
        count_ += std::min(Measure(h->GetFirstOperand()), Measure(h->GetSecondOperand()));
        return;
    }
    // Assumptions cost nothing.
    if (type == NodeType::ExpressionWithAssumptions) {
        count_ += Measure(h->GetFirstOperand());
        return;
    }
    RecurseFirstSymScalarFunctional::Visit(h);
}

void NodeCountFunctional::Apply(SymScalar&) { ++count_; }

int NodeCountFunctional::Measure(const SymScalar& h) const
{
    NodeCountFunctional f;
    SymScalar copy = h;
    f.Visit(copy);
    return f.GetCount();
}

// ---------------------------------------------------------------------------
// Variables and trigonometric units

void VarListFunctional::Apply(SymScalar& h)
{
    if (h->IsVariableOrIntermediate())
        list_.InsertUnique(h);
}

void DegreeTrigsToRadianTrigsFunctional::Apply(SymScalar& h) { h = h->ToRadianTrig(); }
void RadianTrigsToDegreeTrigsFunctional::Apply(SymScalar& h) { h = h->ToDegreeTrig(); }

void UseVariableInstanceFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() == NodeType::Variable && h.Equals(variable_))
        h = variable_;
}
