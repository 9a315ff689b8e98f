// Passes over the intermediate variables of an expression.
#include "symbolic/algebra/IntermediateVariablePasses.h"

#include "symbolic/algebra/ExpressionMorpher.h"
#include "symbolic/algebra/IntermediateVariableFunctionals.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// Each pass rewrites a unique copy through functionals that visit the handle in place, then
// returns that handle. The substituting passes end in Simplify, though merging skips it when
// nothing repeats. Inlining instead alternates a fresh use count with one substitution and returns
// its result without a final Simplify.
SymScalar UniqueCopy(const SymScalar& x)
{
    SymScalar s = x;
    s.MakeUnique();
    return s;
}

}  // namespace

SymScalar SubstituteTrivialIntermediates(const SymScalar& x)
{
    SymScalar s = UniqueCopy(x);
    SubstituteSimpleIVFunctional substitute(1);
    substitute.Visit(s);
    return s.Simplify();
}

SymScalar MergeIdenticalIntermediates(const SymScalar& x)
{
    SymScalar s = UniqueCopy(x);
    OrderedSymScalarSet repeated;
    FindIdenticalIVsFunctional find(repeated);
    find.Visit(s);
    if (repeated.IsEmpty())
        return s;
    SubstituteIVListFunctional substitute(repeated);
    substitute.Visit(s);
    return s.Simplify();
}

SymScalar SubstituteAllIntermediates(const SymScalar& x)
{
    SymScalar s = UniqueCopy(x);
    EvaluateIVFunctional evaluate;
    evaluate.Visit(s);
    const QuickSimplifyMorpher quick;
    SimplifyAndSubstituteIVFunctional substitute(quick);
    substitute.Visit(s);
    return s.Simplify();
}

SymScalar InlineIntermediates(const SymScalar& x, const ExpressionMorpher& morpher, int sizeLimit,
                              int weightedLimit)
{
    SymScalar s = UniqueCopy(x);
    int rounds = -1;  // set from the first count
    // The negative start value admits the first round, before the count is known. With 3 entries
    // at first, rounds 0 to 3 run: three inlinings, then a count that finds none left.
    for (int round = 0; rounds < 0 || round <= rounds; ++round) {
        IVUseCountFunctional uses;
        uses.Visit(s);
        if (rounds < 0)
            rounds = uses.GetEntries().GetCount();
        SymScalar smallest;
        SymScalar weighted;
        int size = 0;
        int cost = 0;
        if (!uses.FindCheapest(smallest, size, weighted, cost))
            return s;
        // Size takes precedence and both limits are exclusive. With limits 10 and 40, size 9 picks
        // smallest whatever the cost; size 10 with cost 36 picks weighted; size 10 with cost 40
        // ends the pass.
        const SymScalar* chosen = size < sizeLimit ? &smallest : cost < weightedLimit ? &weighted : nullptr;
        if (chosen == nullptr)
            return s;
        SimplifyAndSubstituteSpecificIVFunctional inline_(morpher, *chosen);
        inline_.Visit(s);
    }
    return s;
}
