#pragma once
// The draggable part of a curve defined by an expression with free variables
// besides its parameter (y = a x^2 + b, r = a + cos t, ...): it owns those
// variables and answers which of them to move, and to which value, so that
// the curve passes through the mouse point. The base solves the curve's
// residual for one variable by a widening bisection search; the polar graph
// and the draggable parametric curve override the solves.
//
// The numeric values the planner and the equation edges read are the values
// of the variable nodes themselves. One thread (the engine's); no locks.
#include <vector>

#include "numeric/SCReal.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/SymScalarList.h"

class SymDraggableCurve {
public:
    // Status of the solves: a root was found, or not.
    static constexpr int kFound = 2;
    static constexpr int kNotFound = 1;

    SymDraggableCurve() = default;
    virtual ~SymDraggableCurve() = default;

    // Solves for variable i from w towards the new target; when a root is
    // found and it lies on another branch than the one reached in two
    // halves, the path from the old target is followed in halves.
    virtual SCReal Drag(int i, SCReal w, SCReal x0, SCReal y0, SCReal x1, SCReal y1, int& status);
    // The value of variable i, searched from w, that puts the target on the
    // curve; w itself (status kNotFound) when none is found or i is out of
    // range.
    virtual SCReal SolveFrom(int i, SCReal w, SCReal x, SCReal y, int& status);
    // As SolveFrom, from the bracket [-1, 1] without a start value; 0 with
    // kNotFound when nothing is found or i is out of range.
    virtual SCReal SolveFresh(int i, SCReal x, SCReal y, int& status);
    // The free variable, not excluded, that moves the curve most at the
    // grab parameter u; 0 when none moves it (callers check the count).
    virtual int ChooseVariable(SCReal u, const SymScalarList& excluded);
    // The expression in the free variables that vanishes when (x, y) lies on
    // the curve; the base has none (the number 0).
    virtual SymScalar Residual(SCReal x, SCReal y) const;

    int GetFreeVariableCount() const { return static_cast<int>(freeVariables_.size()); }
    // Variable i (a null handle outside the array).
    SymScalar GetFreeVariable(int i) const;
    // The current value of variable i; 0 when i is outside the array.
    SCReal GetFreeVariableValue(int i) const;
    SCReal Value(int i) const { return GetFreeVariableValue(i); }
    // Ignored when i is outside the array.
    void SetFreeVariableValue(int i, SCReal value);
    // The index of the first variable canonically equal to v; -1 when none.
    int FindFreeVariable(const SymScalar& v) const;
    // Variables valued exactly 0 start at 1, so that a new curve's
    // coefficients do not vanish.
    void InitFreeVariables();
    // The free variables, in the set's order, replacing the old ones.
    void SetFreeVariables(const OrderedSymScalarList& variables);
    void SetFreeVariables(std::vector<SymScalar> variables) { freeVariables_ = std::move(variables); }

protected:
    SymDraggableCurve(const SymDraggableCurve&) = default;
    SymDraggableCurve& operator=(const SymDraggableCurve&) = default;

    bool InRange(int i) const { return i >= 0 && i < GetFreeVariableCount(); }
    // The continuation along the drag path from a to b, at most four halvings
    // deep; always a value.
    SCReal Refine(int i, SCReal w, SCReal ax, SCReal ay, SCReal bx, SCReal by, SCReal root, int depth);

    std::vector<SymScalar> freeVariables_;
};
