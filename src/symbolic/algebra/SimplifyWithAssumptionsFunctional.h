// Simplification under assumptions: absolute values, signs, arctan(tan w),
// 0^e and piecewise nodes resolved by the case that holds for the current
// numeric values, each resolution recorded as an assumption (|x| with
// x = -2 becomes -x under x < 0).
#pragma once

#include <unordered_map>

#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/nodes/SymScalarList.h"

// Resolves operands before the node that holds them; intermediate-variable
// definitions and integrals are not entered. Values compared are the nodes'
// numeric values at the time of the walk; an indeterminate value takes the
// non-negative branch. Assumptions are appended (in the order made) to a
// list the functional owns. Walk a unique copy: handles are replaced.
// Nothing fails; one thread.
class SimplifyWithAssumptionsFunctional : public ConservativeRecurseFirstSymScalarFunctional {
public:
    bool DescendIntoIVDefinitions() const override { return false; }
    bool VisitIVVariables() const override { return true; }
    // False for integrals (60, 61): nothing inside them is resolved.
    bool ShouldVisit(SymScalar& h) override;
    void Apply(SymScalar& h) override;
    // A node met again under another parent takes the replacement made at
    // its first meeting, without a second assumption.
    void OnRevisit(SymScalar& h) override;

    const SymScalarList& GetAssumptions() const noexcept { return assumptions_; }

private:
    // The replacement of h's node, or h unchanged when no rule applies.
    SymScalar Resolve(const SymScalar& h);
    SymScalar ResolveArcTangent(const SymScalar& h);
    void Assume(const SymScalar& e, int kind);

    SymScalarList assumptions_;
    std::unordered_map<const RValue*, SymScalar> replaced_;
};

// A unique copy of x resolved and simplified; when some assumption about a
// variable was made, an expression with those assumptions (normalised, each
// once, the last made first). found tells whether the result carries
// assumptions; assumptions about constants alone (2 > 0) are dropped.
SymScalar AssumptionPass(const SymScalar& x, bool& found);
