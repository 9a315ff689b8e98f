// Equality of results by simplifying their difference.
#include "symbolic/algebra/SimplifyExpressionComparison.h"

#include "symbolic/algebra/ExpressionMorpher.h"

// Judges equality from the simplified difference: a plain real by its magnitude, anything else by
// whether a full simplification of its own copy reaches zero.
bool SimplifyExpressionComparison::Compare(const SymScalar& a, const SymScalar& b) const
{
    SymScalar d = SymSubtract(a, b).Simplify();
    if (d.GetTypeId() == NodeType::Real)
        return SCRealLess(SCRealAbs(d->GetNumericValue()), SCReal(kRealTolerance));
    d.MakeUnique();
    return FullSimplifyMorpher().Morph(d).IsZero();
}
