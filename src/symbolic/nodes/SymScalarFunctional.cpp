// The traversal variants of the expression functionals.
#include "symbolic/nodes/SymScalarFunctional.h"

#include "symbolic/nodes/RVVariable.h"

namespace {

// The type id is tested before the static_cast, so other nodes give null. The pointer owns
// nothing: the caller keeps a handle to the node while using it.
RVIntermediateVariable* AsIntermediate(const SymScalar& h)
{
    return h.GetTypeId() == NodeType::IntermediateVariable ? static_cast<RVIntermediateVariable*>(h.GetNode())
                                                           : nullptr;
}

}  // namespace

bool SymScalarFunctional::DescendIntoIVDefinitions() const { return false; }
bool SymScalarFunctional::VisitIVVariables() const { return true; }
bool SymScalarFunctional::KeepsTrees() const { return false; }
void SymScalarFunctional::Visit(SymScalar& h) { Apply(h); }

// ---------------------------------------------------------------------------
// RecurseFirst

bool RecurseFirstSymScalarFunctional::ShouldVisit(SymScalar&) { return true; }
void RecurseFirstSymScalarFunctional::OnRevisit(SymScalar&) {}

void RecurseFirstSymScalarFunctional::Visit(SymScalar& h)
{
    if (!ShouldVisit(h))
        return;
    Traverse(h);
}

// Operands come back through the virtual Visit, so a derived class's revisit test holds at every
// level and not just at the root.
void RecurseFirstSymScalarFunctional::Traverse(SymScalar& h)
{
    const TreeDepthGuard level;
    const SymScalar keep = h;  // the node outlives the walk below it
    keep->ApplyFunctionalToOperands(*this);
    // With descent on, the definition is walked once above and once here,
    // and what the walk leaves in the copies is stored back.
    if (RVIntermediateVariable* iv = AsIntermediate(keep); iv != nullptr && DescendIntoIVDefinitions()) {
        // A local copy: a replacement made by Visit lands in it and reaches the intermediate only
        // through SetDefinition.
        SymScalar definition = iv->GetDefinition();
        Visit(definition);
        // Stored back only when replaced: storing drops the intermediate's
        // derivative cache.
        if (definition.GetNode() != iv->GetDefinition().GetNode())
            iv->SetDefinition(definition);
        if (VisitIVVariables()) {
            SymScalar variable = iv->GetVariable();
            Visit(variable);
            // Stored back without the comparison made for the definition.
            iv->SetVariable(variable);
        }
    }
    // Applied to h and not to keep, so that a replacement lands in the caller's own cell.
    Apply(h);
}

// ---------------------------------------------------------------------------
// Conservative: each shared node once per pass

ConservativeRecurseFirstSymScalarFunctional::ConservativeRecurseFirstSymScalarFunctional()
{
    // Starts a new pass. Visit reads the current stamp afresh each time, so constructing another
    // such functional during a walk makes nodes already walked count as new for this one too.
    GlobalEvaluationStamp::Advance();
}

void ConservativeRecurseFirstSymScalarFunctional::Visit(SymScalar& h)
{
    RValue& n = *h;
    const std::int32_t now = GlobalEvaluationStamp::Current();
    // With one node under two parents, the first handle gets the walk and Apply, the second only
    // OnRevisit. A replacement assigned to the first handle therefore does not reach the second by
    // itself.
    if (n.GetVisitStamp() == now) {
        OnRevisit(h);
        return;
    }
    // Stamped before ShouldVisit is asked, so a node it refuses also counts as walked at the next
    // meeting.
    n.SetVisitStamp(now);
    RecurseFirstSymScalarFunctional::Visit(h);
}

// ---------------------------------------------------------------------------
// Once into each intermediate variable

void OnceIntoEachIVRecurseFirstSymScalarFunctional::Visit(SymScalar& h)
{
    const RValue* iv = AsIntermediate(h);
    if (iv == nullptr) {
        RecurseFirstSymScalarFunctional::Visit(h);
        return;
    }
    if (entered_.contains(iv)) {
        OnRevisit(h);
        return;
    }
    // Apply may put another node into h; this handle keeps the entered one alive until its address
    // is recorded.
    const SymScalar keep = h;
    RecurseFirstSymScalarFunctional::Visit(h);
    // Recorded only after the walk, so an exception leaves the variable unrecorded.
    entered_.insert(iv);
}

// ---------------------------------------------------------------------------
// Polynomial structure

void PolyRecurseFirstSymScalarFunctional::Visit(SymScalar& h)
{
    const TreeDepthGuard level;
    const SymScalar keep = h;
    // In x + sin(y) the action reaches x, sin(y) and then the sum, but not y, because the sine is
    // no polynomial structure.
    if (keep->IsPolynomialComposite())
        keep->ApplyFunctionalToOperands(*this);
    Apply(h);
}

void NonPolyRecurseFirstSymScalarFunctional::Visit(SymScalar& h)
{
    const TreeDepthGuard level;
    const SymScalar keep = h;
    keep->ApplyFunctionalToOperands(*this);
    // For sin(a + b), the sum withholds the action from a and b, and the sine then gives it a + b
    // as a whole. This second pass sees the operands as the first one left them.
    if (!keep->IsPolynomialComposite()) {
        // Passing *this again would repeat the whole walk below; the helper only applies the
        // action.
        NonRecursiveHelperFunctional helper(*this);
        keep->ApplyFunctionalToOperands(helper);
    }
}

void NonRecursiveHelperFunctional::Visit(SymScalar& h) { owner_.Apply(h); }
void NonRecursiveHelperFunctional::Apply(SymScalar& h) { owner_.Apply(h); }

// ---------------------------------------------------------------------------
// RecurseLast

// The copies of an entered definition and name are not stored back: only
// replacements made inside them (inside shared nodes) are kept.
void RecurseLastSymScalarFunctional::Visit(SymScalar& h)
{
    const TreeDepthGuard level;
    Apply(h);
    // Taken after Apply, so the walk goes into the replacement. An action that turned x into x + 1
    // would meet x again below and never end.
    const SymScalar keep = h;
    keep->ApplyFunctionalToOperands(*this);
    if (RVIntermediateVariable* iv = AsIntermediate(keep); iv != nullptr && DescendIntoIVDefinitions()) {
        SymScalar definition = iv->GetDefinition();
        Visit(definition);
        SymScalar variable = iv->GetVariable();
        Visit(variable);
    }
}

// ---------------------------------------------------------------------------
// Searches

void OrSymScalarFunctional::Apply(SymScalar& h) { found_ = found_ || Test(h); }

void OrSymScalarFunctional::Visit(SymScalar& h)
{
    // A hit does not break the operand loop inside a node; the remaining siblings still arrive
    // here and return at once.
    if (found_)
        return;
    Apply(h);
    if (found_)
        return;
    const TreeDepthGuard level;
    const SymScalar keep = h;
    keep->ApplyFunctionalToOperands(*this);
}

void PolyOrSymScalarFunctional::Visit(SymScalar& h)
{
    if (found_)
        return;
    Apply(h);
    if (found_)
        return;
    const TreeDepthGuard level;
    const SymScalar keep = h;
    if (keep->IsPolynomialComposite())
        keep->ApplyFunctionalToOperands(*this);
}

void RecursiveOrSymScalarFunctional::Apply(SymScalar& h) { found_ = found_ || Test(h); }

void RecursiveOrSymScalarFunctional::Visit(SymScalar& h)
{
    // After a hit each further handle gets OnRevisit, while a repeated node before a hit is passed
    // over silently.
    if (found_) {
        OnRevisit(h);
        return;
    }
    RValue& n = *h;
    const std::int32_t now = GlobalEvaluationStamp::Current();
    if (n.GetVisitStamp() == now)
        return;
    // Stamped before the test, so a shared node that fails is not tested again through another
    // parent.
    n.SetVisitStamp(now);
    Apply(h);
    if (!found_) {
        const TreeDepthGuard level;
        const SymScalar keep = h;
        keep->ApplyFunctionalToOperands(*this);
    }
}
