#pragma once
// Recognises a typed equation in the coordinate variables "X" and "Y" as a
// line, a circle or a conic and builds it. Every test answers false, its
// output untouched, when the expression is not of that form or the algebra
// fails (an expansion too large among them); no exception leaves it.
#include "engine/symgeom/SymCircle.h"
#include "engine/symgeom/SymEllipse.h"
#include "engine/symgeom/SymLine.h"
#include "symbolic/nodes/SymScalar.h"

class SolvingContext;

class EquationAnalyser {
public:
    explicit EquationAnalyser(SolvingContext* context);

    // left - right of an equation; any other expression as it is.
    SymScalar ToZeroForm(const SymScalar& expression) const;
    // a X + b Y + c.
    bool LinearCoefficients(const SymScalar& expression, SymScalar& a, SymScalar& b, SymScalar& c) const;
    // A X^2 + B X Y + C Y^2 + D X + E Y + F, B the whole XY coefficient;
    // the X degree is 1 or 2.
    bool QuadraticCoefficients(const SymScalar& expression, SymScalar& A, SymScalar& C, SymScalar& B, SymScalar& D,
                               SymScalar& E, SymScalar& F) const;
    bool AsLine(const SymScalar& expression, SymLine& out) const;
    bool AsCircle(const SymScalar& expression, SymCircle& out) const;
    // The conic of the equation in the internal layout a X^2 + 2h XY + b Y^2
    // + 2g X + 2f Y + c.
    bool AsConic(const SymScalar& expression, SymEllipse& out) const;

    const SymScalar& GetX() const { return x_; }
    const SymScalar& GetY() const { return y_; }

private:
    // Free of both coordinate variables.
    bool IsConstant(const SymScalar& coefficient) const;

    SymScalar x_;
    SymScalar y_;
    SolvingContext* context_;
};
