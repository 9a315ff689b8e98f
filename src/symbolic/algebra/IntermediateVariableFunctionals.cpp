// Functionals over intermediate variables and the guarded change of a
// definition.
#include "symbolic/algebra/IntermediateVariableFunctionals.h"

#include "symbolic/nodes/RVVariable.h"

namespace {

// Pre-order search for one node by identity, each node once, through
// operands, bindings and definitions; the visited set bounds it on any
// graph, cyclic ones included.
class ReachesFunctional : public SymScalarFunctional {
public:
    explicit ReachesFunctional(const RValue* target) : target_(target) {}
    bool DescendIntoIVDefinitions() const override { return true; }
    bool VisitIVVariables() const override { return false; }
    void Apply(SymScalar&) override {}
    void Visit(SymScalar& h) override
    {
        if (found_ || h.IsNull())
            return;
        const RValue* node = h.GetNode();
        // Tested at the root too, so an expression that is itself the target counts as reaching
        // it.
        if (node == target_) {
            found_ = true;
            return;
        }
        if (!visited_.insert(node).second)
            return;
        // A second handle keeps the node alive while its operands are walked.
        const SymScalar keep = h;
        keep->ApplyFunctionalToOperands(*this);
    }
    bool IsFound() const noexcept { return found_; }

private:
    const RValue* target_;
    std::unordered_set<const RValue*> visited_;
    bool found_ = false;
};

// h := a copy of v's definition. The definition is copied out first: the
// assignment may release the last reference to v.
void ReplaceByDefinition(SymScalar& h, const RVIntermediateVariable& v)
{
    const SymScalar definition = v.GetDefinition();
    h = definition;
}

}  // namespace

RVIntermediateVariable* AsIntermediateVariable(const SymScalar& h)
{
    return h.GetTypeId() == NodeType::IntermediateVariable ? static_cast<RVIntermediateVariable*>(h.GetNode())
                                                           : nullptr;
}

bool ExpressionReaches(const SymScalar& expression, const RValue* node)
{
    ReachesFunctional search(node);
    SymScalar copy = expression;
    search.Visit(copy);
    return search.IsFound();
}

bool SetDefinitionWithoutCycle(RVIntermediateVariable& v, const SymScalar& definition)
{
    // The same node again succeeds without a walk, so true means that v has this definition, not
    // that something changed.
    if (definition.GetNode() == v.GetDefinition().GetNode())
        return true;
    // For v := v + 1 the search finds v below the sum, so the old definition stays.
    if (ExpressionReaches(definition, &v))
        return false;
    v.SetDefinition(definition);
    return true;
}

// A simplified form that would reach v is refused silently, leaving the old definition in place.
void SimplifyDefinition(RVIntermediateVariable& v) { SetDefinitionWithoutCycle(v, v.GetDefinition().Simplify()); }

void MorphDefinition(RVIntermediateVariable& v, const ExpressionMorpher& morpher)
{
    SetDefinitionWithoutCycle(v, morpher.Morph(v.GetDefinition()));
}

void HandledIntermediates::Insert(const SymScalar& h)
{
    // Only the first insertion stores a handle. That handle matters: were the node freed, a new
    // one could take its address and pass for already handled.
    if (nodes_.insert(h.GetNode()).second)
        holds_.push_back(h);
}

// ---------------------------------------------------------------------------
// Simplifying definitions

void EvaluateIVFunctional::Apply(SymScalar& h)
{
    RVIntermediateVariable* v = AsIntermediateVariable(h);
    if (v == nullptr || handled_.Contains(h))
        return;
    // This changes the shared node and not h, so other holders of the variable get the simplified
    // definition as well.
    SimplifyDefinition(*v);
    handled_.Insert(h);
}

void SimplifyIVFunctional::Apply(SymScalar& h)
{
    RVIntermediateVariable* v = AsIntermediateVariable(h);
    if (v == nullptr || handled_.Contains(h))
        return;
    MorphDefinition(*v, morpher_);
    handled_.Insert(h);
}

// ---------------------------------------------------------------------------
// Substitution

bool SubstituteIVFunctional::ShouldSubstitute(const RVIntermediateVariable& v) const
{
    // Strict: tag 99 is substituted, tag 100 is not.
    return v.GetCreatorFlag() < kSubstitutableTagLimit;
}

void SubstituteIVFunctional::Apply(SymScalar& h)
{
    const RVIntermediateVariable* v = AsIntermediateVariable(h);
    if (v == nullptr || !ShouldSubstitute(*v))
        return;
    // v may be gone after this call, so nothing below may use it.
    ReplaceByDefinition(h, *v);
    // Counts replaced occurrences, not distinct variables: one variable replaced in three places
    // adds 3.
    ++count_;
}

bool SubstituteIVListFunctional::ShouldSubstitute(const RVIntermediateVariable& v) const
{
    for (const SymScalar* e : list_) {
        // Node identity decides, so an equal but separate variable in the list does not match.
        if (e->GetNode() == &v)
            return true;
    }
    return false;
}

bool SubstituteSimpleIVFunctional::ShouldSubstitute(const RVIntermediateVariable& v) const
{
    return v.GetDefinition().NodeCount() <= limit_;
}

bool SubstituteIVContainingFunctional::ShouldSubstitute(const RVIntermediateVariable& v) const
{
    return v.GetDefinition().Contains(sought_, false);
}

bool SimplifyAndSubstituteIVFunctional::ShouldSubstitute(const RVIntermediateVariable& v) const
{
    return v.GetCreatorFlag() < kSubstitutableTagLimit;
}

void SimplifyAndSubstituteIVFunctional::Apply(SymScalar& h)
{
    RVIntermediateVariable* v = AsIntermediateVariable(h);
    if (v == nullptr || !ShouldSubstitute(*v))
        return;
    // The guard covers only the morph; the replacement below runs for every picked occurrence, and
    // later ones receive the definition morphed at the first.
    if (!handled_.Contains(h)) {
        MorphDefinition(*v, morpher_);
        handled_.Insert(h);
    }
    ReplaceByDefinition(h, *v);
}

bool SelectivelySimplifyAndSubstituteIVFunctional::IsSelected(const SymScalar&) const { return false; }

void SelectivelySimplifyAndSubstituteIVFunctional::Apply(SymScalar& h)
{
    RVIntermediateVariable* v = AsIntermediateVariable(h);
    if (v == nullptr || !IsSelected(h))
        return;
    if (!handled_.Contains(h)) {
        handled_.Insert(h);
        MorphDefinition(*v, morpher_);
    }
    ReplaceByDefinition(h, *v);
}

// Separate nodes can equal the target; each is then selected and has its own definition morphed
// once.
bool SimplifyAndSubstituteSpecificIVFunctional::IsSelected(const SymScalar& v) const { return v.Equals(target_); }

// ---------------------------------------------------------------------------
// Substitution into definitions

bool SelectivelySimplifyAndSubstituteIntoIVFunctional::ShouldSimplifyInto(const SymScalar&) const { return false; }

SymScalar SelectivelySimplifyAndSubstituteIntoIVFunctional::SimplifyInto(const SymScalar& e) const
{
    // The walk below replaces handles: never inside the caller's nodes.
    SymScalar copy = e;
    copy.MakeUnique();
    if (!ShouldSimplifyInto(copy))
        return copy;
    NonRecursiveSubstituteIVFunctional substitute;
    // Replaces top-level variables only: with v defined as 2 w and its tag below the limit, v + 1
    // becomes 2 w + 1 and an intermediate w stays.
    substitute.Visit(copy);
    return morpher_.Morph(copy);
}

void SelectivelySimplifyAndSubstituteIntoIVFunctional::Apply(SymScalar& h)
{
    RVIntermediateVariable* v = AsIntermediateVariable(h);
    // Definitions not picked are not marked, so they are tested again at the next encounter;
    // marked ones are rewritten once even if the result would be picked again.
    if (v == nullptr || handled_.Contains(h) || !ShouldSimplifyInto(v->GetDefinition()))
        return;
    handled_.Insert(h);
    SetDefinitionWithoutCycle(*v, SimplifyInto(v->GetDefinition()));
}

bool SubstituteIntoTooSimpleIVFunctional::ShouldSimplifyInto(const SymScalar& e) const
{
    // The limit is exclusive, unlike in SubstituteSimpleIVFunctional: with limit 5, four nodes
    // qualify and five do not.
    return e.ContainsNodeType(NodeType::IntermediateVariable) && e.NodeCount() < limit_;
}

SymScalar SubstituteIntoMorpher::Morph(const SymScalar& x) const
{
    SubstituteIntoTooSimpleIVFunctional functional(morpher_, limit_);
    // Apply rewrites definitions only, so the expression's own top level needs this separate step,
    // which also yields the unique copy that the walk requires.
    SymScalar s = functional.SimplifyInto(x);
    // Definitions are shared nodes, so this walk also changes them for other expressions that use
    // the same variables.
    functional.Visit(s);
    return s;
}

// ---------------------------------------------------------------------------
// Identical definitions and use counts

void FindIdenticalIVsFunctional::Apply(SymScalar& h)
{
    RVIntermediateVariable* v = AsIntermediateVariable(h);
    if (v == nullptr || seenNodes_.Contains(h))
        return;
    for (const SymScalar& q : seen_) {
        const SymScalar& shared = AsIntermediateVariable(q)->GetDefinition();
        if (SymScalar::CompareCanonically(shared, v->GetDefinition()) != 0)
            continue;
        // If v1 and v2 are both defined as x + 1, v2, met second, takes v1's node and enters the
        // output; v1 does not. A refusal because of a cycle leaves v out of it.
        if (SetDefinitionWithoutCycle(*v, shared))
            output_.InsertUnique(h);
        break;
    }
    seenNodes_.Insert(h);
    seen_.push_back(h);
}

void IVUseCountFunctional::Apply(SymScalar& h)
{
    if (AsIntermediateVariable(h) != nullptr)
        entries_.CountOccurrence(h);
}

bool IVUseCountFunctional::FindCheapest(SymScalar& smallest, int& size, SymScalar& weightedCheapest,
                                        int& weightedCost)
{
    using Counting = SymScalarCounting<SymScalar>;
    bool any = false;
    for (const SymScalar* entry : entries_) {
        const SymScalar v = Counting::CountedOperand(*entry);
        // Apply counts intermediate variables only, which this unchecked cast relies on; entries
        // added through GetEntries must keep to that.
        const int n = AsIntermediateVariable(v)->GetDefinition().NodeCount();
        const int cost = n * Counting::GetCount(*entry);
        // The strict comparison keeps the earliest entry on ties, and testing any first means the
        // caller need not initialize size. With A of 3 nodes used 5 times and B of 4 nodes used
        // twice, A is smallest but B has the least cost, 8 against 15.
        if (!any || n < size) {
            smallest = v;
            size = n;
        }
        if (!any || cost < weightedCost) {
            weightedCheapest = v;
            weightedCost = cost;
        }
        any = true;
    }
    // With no entries all four outputs stay untouched.
    return any;
}

int IVUseCountFunctional::GetUses(const SymScalar& v)
{
    using Counting = SymScalarCounting<SymScalar>;
    for (const SymScalar* entry : entries_) {
        if (Counting::CountedOperand(*entry).GetNode() == v.GetNode())
            return Counting::GetCount(*entry);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Lists, names and marks

void IntermediateVarListNoDupsFunctional::Apply(SymScalar& h)
{
    if (AsIntermediateVariable(h) != nullptr && !list_.ContainsEqual(h))
        list_.AppendCopy(h);
}

void DeepVarListFunctional::Apply(SymScalar& h)
{
    const int type = h.GetTypeId();
    const bool wanted =
        type == NodeType::Variable || (includeIntermediates_ && type == NodeType::IntermediateVariable);
    // Compares by node, unlike the list above: equal but separate variables are both listed.
    if (wanted && !list_.ContainsSame(h))
        list_.AppendCopy(h);
}

void AppendToJavaIVNameFunctional::Apply(SymScalar& h)
{
    RVIntermediateVariable* v = AsIntermediateVariable(h);
    if (v == nullptr)
        return;
    const std::u16string name = v->GetVariable()->ToJavaText(0) + suffix_;
    // The node stays and only its variable is replaced, so uses follow the new name. Applying this
    // twice to one node would append the suffix twice.
    v->SetVariable(SymScalar::ConstructVariableText(name, SCReal(0.0)));
}

void ClearDependenciesAndCorrespondinIVFunctional::Apply(SymScalar& h)
{
    // The mark is cleared whatever the node type; only intermediate variables have the cache
    // cleared below.
    h->SetDependencyMark(DependencyMark::Unset);
    if (const RVIntermediateVariable* v = AsIntermediateVariable(h); v != nullptr)
        v->ClearSubstitutionCache();
}
