// The intermediate-variable passes of the staged simplification: trivial
// intermediates substituted, identical ones merged, all substituted, and
// the cheap ones inlined. Each works on a unique copy of its input; only
// shared intermediate-variable definitions are rewritten in place.
#pragma once

#include "symbolic/nodes/SymScalar.h"

class ExpressionMorpher;

// Intermediate variables defined by a single node (a number, a variable)
// replaced by it; simplified.
SymScalar SubstituteTrivialIntermediates(const SymScalar& x);
// Intermediate variables whose definition repeats an earlier one's replaced
// by that (shared) definition; simplified when any was found.
SymScalar MergeIdenticalIntermediates(const SymScalar& x);
// Definitions simplified, then every intermediate variable with a creator
// tag below 100 replaced by its quick-simplified definition; simplified.
SymScalar SubstituteAllIntermediates(const SymScalar& x);
// Repeatedly inlines the intermediate variable of the smallest definition
// while its node count is below sizeLimit, else the one of least node count
// times uses while that is below weightedLimit; each inlined definition is
// morphed once. Ends when none qualifies or none is left (each round
// removes one, so the rounds are bounded by the count at the start).
SymScalar InlineIntermediates(const SymScalar& x, const ExpressionMorpher& morpher, int sizeLimit,
                              int weightedLimit);
