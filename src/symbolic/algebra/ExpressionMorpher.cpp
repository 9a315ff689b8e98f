// The acceptance rule of the strategies and the rewriting morphers.
#include "symbolic/algebra/ExpressionMorpher.h"

#include "symbolic/core/AlgebraException.h"
#include "symbolic/algebra/MultiPolynomial.h"
#include "symbolic/algebra/PowerRewriteFunctionals.h"
#include "symbolic/algebra/QueryFunctionals.h"
#include "symbolic/algebra/RewriteFunctionals.h"
#include "symbolic/nodes/FixedArityRValue.h"

namespace {

// Coefficient bits of an expansion a strategy may try (half a megabyte):
// (x + y)^1000 fits, (y + 2)^5776 (5777 terms of up to 9,000 bits, built
// again by every strategy that expands) does not.
constexpr double kStrategyExpansionBits = 4.0e6;

SymScalar UniqueCopy(const SymScalar& x)
{
    SymScalar s = x;
    s.MakeUnique();
    return s;
}

// A unique copy walked by the functional, then simplified.
template <class Functional>
SymScalar WalkAndSimplify(const SymScalar& x, Functional&& functional)
{
    SymScalar s = UniqueCopy(x);
    functional.Visit(s);
    return s.Simplify();
}

}  // namespace

bool ExpressionMorpher::IsApplicable(const SymScalar&) const { return true; }
bool ExpressionMorpher::IsExpanding() const { return false; }
int ExpressionMorpher::Complexity(const SymScalar& x) const { return x.ComputeComplexity(); }

bool ExpressionMorpher::Improve(SymScalar& h) const
{
    const ExpansionSizeLimit limit(kStrategyExpansionBits);
    try {
        // Each alternative of an either-or is improved on its own.
        if (h.GetTypeId() == NodeType::EitherOr) {
            const auto* node = dynamic_cast<const BinaryRValue*>(h.GetNode());
            if (node == nullptr)
                return false;
            SymScalar a = node->First();
            SymScalar b = node->Second();
            const bool changedA = Improve(a);
            const bool changedB = Improve(b);
            h = node->CreateLike(a, b);
            return changedA || changedB;
        }
        if (!IsApplicable(h))
            return false;
        const int before = Complexity(h);
        const SymScalar candidate = Morph(h);
        if (Complexity(candidate) < before) {
            h = candidate;
            return true;
        }
        return false;
    } catch (const AlgebraException&) {
        // A candidate that grew too large is dropped.
        return false;
    }
}

bool ExpressionMorpher::ImproveEverywhere(SymScalar& h) const
{
    if (IsApplicable(h)) {
        RecursiveTrySimplificationFunctional functional(*this);
        functional.Visit(h);
        functional.Apply(h);
    }
    return false;
}

// ---------------------------------------------------------------------------

SymScalar NullMorpher::Morph(const SymScalar& x) const { return UniqueCopy(x); }

SymScalar QuickSimplifyMorpher::Morph(const SymScalar& x) const
{
    // ImproveEverywhere assigns into operand cells: private nodes only.
    SymScalar s = UniqueCopy(x);
    ExpandAndSinSquaredRemovalMorpher(NodeType::Sin, NodeType::Cosh).ImproveEverywhere(s);
    return s;
}

SymScalar FullSimplifyMorpher::Morph(const SymScalar& x) const
{
    SymScalar s = x;
    ExpandAndSinSquaredRemovalMorpher(NodeType::Sin, NodeType::Cosh).Improve(s);
    TrigSimplifyMorpher().Improve(s);
    RationalSimplifyMorpher().Improve(s);
    RecursiveRationalSimplifyMorpher().Improve(s);
    FactorLiteMorpher().Improve(s);
    // A kept candidate may share nodes with x: rewrite private ones only.
    s.MakeUnique();
    SinSquaredRemovalMorpher(NodeType::Sin).ImproveEverywhere(s);
    return s;
}

SymScalar RationalSimplifyMorpher::Morph(const SymScalar& x) const { return x.RationalSimplify(); }

SymScalar RecursiveRationalSimplifyMorpher::Morph(const SymScalar& x) const
{
    return WalkAndSimplify(x, RationalSimplifyFunctional());
}

SymScalar FactorLiteMorpher::Morph(const SymScalar& x) const { return WalkAndSimplify(x, FactorLiteFunctional()); }

SymScalar CombineSqrtMorpher::Morph(const SymScalar& x) const { return WalkAndSimplify(x, CombineSqrtFunctional()); }

bool ExpCombineMorpher::IsApplicable(const SymScalar& x) const { return x.ContainsNodeType(NodeType::Exp); }

SymScalar ExpCombineMorpher::Morph(const SymScalar& x) const
{
    return WalkAndSimplify(x, RecursiveExpCombineFunctional());
}

bool TrigSimplifyMorpher::IsApplicable(const SymScalar& x) const
{
    RecursiveCountTrigsFunctional count;
    SymScalar copy = x;
    count.Visit(copy);
    return count.GetCount() > 0;
}

SymScalar TrigSimplifyMorpher::Morph(const SymScalar& x) const
{
    const SymScalar expanded = UniqueCopy(x).TrigExpand();
    SymScalar s = UniqueCopy(expanded).Expand();
    return WalkAndSimplify(s, RecursiveTrigCombineFunctional());
}

bool SinSquaredRemovalMorpher::IsApplicable(const SymScalar& x) const { return x.ContainsNodeType(trigKind_); }

SymScalar SinSquaredRemovalMorpher::Morph(const SymScalar& x) const
{
    return WalkAndSimplify(x, SinSquaredRemovalFunctional(trigKind_));
}

SymScalar ExpandAndSinSquaredRemovalMorpher::Morph(const SymScalar& x) const
{
    SymScalar s = UniqueCopy(x).Simplify();
    const SinSquaredRemovalMorpher first(firstKind_);
    const SinSquaredRemovalMorpher second(secondKind_);
    const bool hasFirst = first.IsApplicable(s);
    const bool hasSecond = second.IsApplicable(s);
    if (hasFirst || hasSecond) {
        s = s.ExpandNumeratorDenominator();
        if (hasFirst)
            s = first.Morph(s);
        if (hasSecond)
            s = second.Morph(s);
        s = s.Simplify();
    }
    s = WalkAndSimplify(s, ExpandFractionalPowersFunctional());
    return s.Expand();
}
