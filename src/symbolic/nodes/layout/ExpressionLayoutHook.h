// What the layout and the content MathML of a whole expression need from
// the algebra, one layer above the nodes: the rewriting of trigonometric
// functions for degree arguments, and the list of the intermediate variables
// an expression uses.
// The math layout library registers what it can once at start-up (every
// program that links pl_mathlayout does so before main). A missing entry
// leaves the layout as it is: radian arguments, no definitions listed.
#pragma once

class SymScalar;
class SymScalarList;

struct ExpressionLayoutHook {
    // SymScalar::RadianTrigsToDegreeTrigs; may be null.
    SymScalar (*radianTrigsToDegreeTrigs)(const SymScalar& expression);
    // Appends each intermediate variable of the expression once, in the
    // order a visit of the tree meets them; may be null.
    void (*listIntermediateVariables)(const SymScalar& expression, SymScalarList& list);
};

// Installs the implementation (static storage; null removes it). Readers on
// any thread see the old or the new table, never a partial one.
void SetExpressionLayoutHook(const ExpressionLayoutHook* hook) noexcept;
// The registered implementation, or null.
const ExpressionLayoutHook* GetExpressionLayoutHook() noexcept;
