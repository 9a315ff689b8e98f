// The operand functionals of sums, products and powers.
#include "symbolic/nodes/OperandFunctionals.h"

void DistributeFunctional::Apply(SymScalar& h) { h = factor_->MultiplyOut(h); }

void PowerFunctional::Apply(SymScalar& h) { h = SymPower(h, exponent_)->SimplifyExact(); }

void CountTrigsFunctional::Apply(SymScalar& h)
{
    // Looks only at the node the handle holds, not below it: sin(x) counts, while sin(x)^2, whose
    // top node is a power, does not.
    const int kind = h.GetTypeId();
    if (kind == NodeType::Sin || kind == NodeType::Cos)
        ++count_;
}

void CountExpsFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() == NodeType::Exp)
        ++count_;
}

void ExpandFunctional::Apply(SymScalar& h) { h = h->Expand(); }

void TrigCombineFunctional::Apply(SymScalar& h)
{
    // The local handle keeps the expanded node alive while CombineTrig runs on it and h is
    // reassigned.
    const SymScalar expanded = h->Expand();
    h = expanded->CombineTrig();
}

void ExpCombineFunctional::Apply(SymScalar& h)
{
    const SymScalar expanded = h->Expand();
    h = expanded->CombineExp();
}
