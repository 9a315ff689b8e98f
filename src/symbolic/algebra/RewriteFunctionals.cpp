// In-place rewriting functionals.
#include "symbolic/algebra/RewriteFunctionals.h"

#include "symbolic/algebra/QueryFunctionals.h"
#include "symbolic/algebra/TrigExpander.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/RVNumeric.h"

// Rewrites the nodes of an expression tree by assigning a new form to the handle being visited.
// The base classes supply the walk, while each Apply holds the rule for a single node and, where
// the rule fits one node type, leaves other types alone. ShouldVisit can keep the walk out of a
// node, and the re-evaluation pass also overrides Visit to skip nodes it has already computed.
// That pass carries results from one visit to the next, so its order of operands before parents
// matters.
void ExpandNumDenFunctional::Apply(SymScalar& h) { h = h->ExpandFraction(); }
void RecursiveTrigCombineFunctional::Apply(SymScalar& h) { h = h->Expand()->CombineTrig(); }
void RecursiveExpCombineFunctional::Apply(SymScalar& h) { h = h->Expand()->CombineExp(); }

void TrigExpandFunctional::Apply(SymScalar& h)
{
    switch (h.GetTypeId()) {
    case NodeType::Sin: {
        const auto& sine = static_cast<const SinRValue&>(*h);
        if (!sine.IsDegrees())
            h = DispatchByShape(sine.Operand(), SinTrigExpander());
        break;
    }
    case NodeType::Cos: {
        const auto& cosine = static_cast<const CosRValue&>(*h);
        if (!cosine.IsDegrees())
            h = DispatchByShape(cosine.Operand(), CosTrigExpander());
        break;
    }
    default:
        break;
    }
}


bool RationalSimplifyFunctional::ShouldVisit(SymScalar& h)
{
    if (h.GetTypeId() != NodeType::Equal)
        return true;
    return static_cast<const EqualRValue&>(*h).GetClearDenominatorsFlag();
}

void RationalSimplifyFunctional::Apply(SymScalar& h) { h = h.RationalSimplify(); }

void FactorLiteFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() == NodeType::Sum)
        h = h.Factor(false, false);
}

void RemoveEitherOrFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() != NodeType::EitherOr)
        return;
    // Both alternatives are held in their own handles before h is overwritten, because h may be
    // the last owner of the node.
    const SymScalar first = h->GetFirstOperand();
    const SymScalar second = h->GetSecondOperand();
    h = first.NodeCount() < second.NodeCount() ? first : second;
}

void RemoveIfZeroFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() != NodeType::IfZero)
        return;
    // The branch the present values take: where the test is zero the
    // general branch divides by it.
    SymScalar test = h->GetFirstOperand();
    // The cached value may be out of date, so it is recomputed before the branch is chosen.
    test.ReevaluateNumeric();
    const SCReal size = SCRealAbs(test.GetValue());
    // A test value of -5e-9 counts as zero and takes the second operand, while 1e-6 takes the
    // third.
    h = SCRealLess(size, SCReal(1e-8)) ? h->GetSecondOperand() : h->GetThirdOperand();
}

void SCReplaceVariablesExceptFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() == NodeType::Variable && !h.Equals(kept_))
        h = SymScalar::ConstructReal(h.GetValue());
}

void SCRealReevaluateFunctional::Visit(SymScalar& h)
{
    // A hit skips the whole subtree and only refreshes this handle's cache.
    if (const auto found = computed_.find(h.GetNode()); found != computed_.end()) {
        h.SetCachedValue(found->second.second);
        return;
    }
    RecurseFirstSymScalarFunctional::Visit(h);
}

void SCRealReevaluateFunctional::Apply(SymScalar& h)
{
    // The operand handles already carry their new values here, so the node computes from current
    // numbers.
    const SCReal value = h->GetNumericValue();
    h.SetCachedValue(value);
    // Numbers and variables are cheaper to read again than to look up.
    if (!h->IsNumber() && h.GetTypeId() != NodeType::Variable)
        computed_.try_emplace(h.GetNode(), h, value);
}


