// The expression operations of SymScalar that run functionals over the tree:
// searches, variable lists, measures, expansion and the other rewrites.
#include "symbolic/nodes/SymScalar.h"

#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/InertFunctionals.h"
#include "symbolic/algebra/PowerRewriteFunctionals.h"
#include "symbolic/algebra/QueryFunctionals.h"
#include "symbolic/algebra/RewriteFunctionals.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/RVAssumption.h"

namespace {

// A unique copy of x walked by the functional, then simplified.
template <class Functional>
SymScalar RewrittenCopy(const SymScalar& x, Functional&& functional)
{
    SymScalar s = x;
    // Copying the handle still shares the tree, and the functional rewrites nodes in place.
    // Without this step the rewrite would show through in the caller's expression.
    s.MakeUnique();
    functional.Visit(s);
    return s.Simplify();
}

// Runs a reading functional over a copy of the handle (the tree is shared).
template <class Functional>
Functional& ReadWith(const SymScalar& x, Functional&& functional)
{
    SymScalar copy = x;
    functional.Visit(copy);
    // The functional is usually a temporary of the calling statement, so this reference is valid
    // only until that statement ends. Callers read IsFound or GetCount in the same expression and
    // must not keep the reference.
    return functional;
}

}  // namespace

void SymScalar::CollectPolynomialVariables(OrderedSymScalarList& list) const
{
    // The results arrive in the list handed to the functional, so the returned reference is not
    // needed.
    ReadWith(*this, PolyVarListFunctional(list));
}

void SymScalar::CollectVariablesExcept(OrderedSymScalarList& list, const SymScalar& x) const
{
    ReadWith(*this, VarListExceptFunctional(list, x));
}

void SymScalar::CollectPolynomialVariablesContaining(OrderedSymScalarList& list, const SymScalar& x) const
{
    ReadWith(*this, PolyVarListContainingFunctional(list, x));
}

bool SymScalar::ContainsNodeType(int typeId) const
{
    return ReadWith(*this, ContainsTypeFunctional(typeId)).IsFound();
}

bool SymScalar::PolyContainsNodeType(int typeId) const
{
    return ReadWith(*this, PolyContainsTypeFunctional(typeId)).IsFound();
}

bool SymScalar::Contains(const SymScalar& x, bool recursive) const
{
    if (recursive)
        return ReadWith(*this, RecursiveContainsFunctional(x)).IsFound();
    return ReadWith(*this, ContainsFunctional(x)).IsFound();
}

bool SymScalar::PolyContains(const SymScalar& x) const { return ReadWith(*this, PolyContainsFunctional(x)).IsFound(); }

int SymScalar::ComputeComplexity() const { return ReadWith(*this, ComputeComplexityFunctional()).GetCount(); }

// ---------------------------------------------------------------------------
// Rewrites

SymScalar SymScalar::ExpandNumeratorDenominator() const { return RewrittenCopy(*this, ExpandNumDenFunctional()); }

SymScalar SymScalar::TrigExpand() const { return RewrittenCopy(*this, TrigExpandFunctional()); }

SymScalar SymScalar::SubstituteTanHalfAngle(const SymScalar& x) const
{
    return RewrittenCopy(*this, SpecificAngleTanHalfAngleSubstitutionFunctional(x));
}

SymScalar SymScalar::CombineFractions() const
{
    SymScalar s = *this;
    s.MakeUnique();
    // Together is called on the private copy, and it is its return value, not s, that is
    // simplified and returned.
    return s->Together().Simplify();
}

void SymScalar::SplitNumeratorDenominator(SymScalar& numerator, SymScalar& denominator) const
{
    node_->SplitNumeratorDenominator(numerator, denominator, true);
}

SymScalar SymScalar::RationalSimplify() const
{
    SymScalar s = *this;
    s.MakeUnique();
    return s->ClearDenominators().Simplify();
}

int SymScalar::MakeInert()
{
    // Each call takes a new tag, so separate markings can be undone separately. Factor marks its
    // body and its main variable with one tag each and removes both from the result.
    const std::int32_t tag = NextInertTag();
    MakeInertFunctional functional(tag);
    // Works on this expression itself, with no copy made here. A caller whose tree is shared makes
    // it unique first, as Factor does with its body.
    functional.Visit(*this);
    return tag;
}

void SymScalar::RemoveInert(int tag)
{
    // Takes the tag that MakeInert returned. It may be run on an expression built from the marked
    // one, as Factor does with the product of its factors.
    RemoveInertFunctional functional(tag);
    functional.Visit(*this);
}

SymScalar SymScalar::SplitAssumptions(OrderedSymScalarList& list) const
{
    // Only a wrapper at the top is taken off; assumptions deeper in the tree stay where they are.
    // For any other type the list is left untouched.
    if (GetTypeId() != NodeType::ExpressionWithAssumptions)
        return *this;
    list.InsertAll(static_cast<const RVExpressionWithAssumptions&>(*node_).GetAssumptions());
    return node_->GetFirstOperand();
}

SymExpression SymScalar::SimplifiedExpression() const { return SymExpression(Simplify()); }

SymExpression SymScalar::SubstitutedExpression(const SymScalar& x, const SymScalar& value, bool descend) const
{
    // Simplify has to follow the substitution, so that x + 1 with 2 put in for x can fold to 3
    // instead of staying 2 + 1.
    return SymExpression(node_->Substitute(x, value, descend).Simplify());
}
