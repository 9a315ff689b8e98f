#pragma once
// The symbolic circle object: a circle vertex over a centre point and a
// point on the circle, holding its exact centre and radius.
#include "engine/graph/Vertices.h"
#include "engine/symobjects/SymGCurve.h"
#include "engine/symobjects/SymObjectParts.h"
#include "engine/symobjects/SymPointsAndLines.h"

class SymGCircle : public gcircle, public SymGCirc, public SymGCurve {
public:
    // The vertex's type id; the curve part keeps the base answer.
    using gcircle::GetTypeId;
    // Its first value: centre the centre's symbolic point, radius the
    // distance between the two symbolic points.
    SymGCircle(SolvingContext* context, SymGPoint* centre, SymGPoint* rim);

    const SymBasicGeomObj* AsSymBasicGeomObj() const override { return this; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    // The symbolic incidence of the rim point and the concentric edge of the
    // centre, incidence first.
    void AttachToEngine(constraint_engine& engine) override;
    // (r·cos t, r·sin t) + M.
    SymPoint SymPointAt(const SymScalar& t) const override;

    // A given size that holds no variable.
    bool HasConstantRadius() const;
    // The line through p with normal p − M (not made a unit vector).
    SymLine TangentLineAtPoint(const SymVector& p) const override;
    // The angle of p − M, in [0, 2π).
    SymScalar ParameterOfPoint(const SymVector& p) const;
    // x and y at a parameter variable named "T".
    void ParametricEquations(SymScalar& x, SymScalar& y) const;
    // x² + y² + D x + E y + F of its exact value; always found.
    bool ImplicitEquation(SymScalar& out) const;

    // ---- the curve part ----
    SymVector PointAt(const SymScalar& t) const override { return SymPointAt(t); }
    bool ParametricEquations(SymScalar& x, SymScalar& y, bool) const override;
    bool ImplicitEquation(SymScalar& out, bool) const override { return ImplicitEquation(out); }

    // Both faces mapped: the exact value and the numeric shape.
    void ApplyTransform(const SymTransform& t);
    void TakeOverShape(const SymGCircle& other);
    // The centre and the point on the circle with the variable of that name
    // at the value; false when a coordinate is not finite.
    bool EvaluateAt(const SymScalar& variable, SCReal value, s_vector& centreOut, s_vector& rimOut) const;
    // Over symbolic points, a symbolic circle (images and copies).
    SCGObject NewFromEnds(gpoint* centre, gpoint* rim) const override;
};
