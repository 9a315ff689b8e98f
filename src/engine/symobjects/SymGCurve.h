#pragma once
// The curve part: the small second base through which the symbolic steps,
// the variable manager and the measurements ask any curve of a figure
// (circle, conic, parametric curve, function graph, locus ...) for its exact
// point at a parameter, its tangents, its offset curve and its equations,
// whatever kind of curve it is. Each curve class answers the operations it
// can; the base answers with the defaults written below.
//
// Ownership: the symbolic context is lent by the curve's creator (it lives
// as long as the engine) and may be null; the part owns nothing else.
// One thread (the engine's); no locks.
#include <cstdint>

#include "engine/graph/SymBasicGeomObj.h"
#include "engine/symgeom/SymLine.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/algebra/SymParametricCurve.h"
#include "symbolic/nodes/SymScalar.h"

class gobject;
class SolvingContext;

class SymGCurve : public SymGeomObj {
public:
    // The type id of a curve part that belongs to no graph object of its own
    // class (the circle's part keeps it): no graph object has it.
    static constexpr std::int32_t kNoOwnerTypeId = 21;

    explicit SymGCurve(SolvingContext* context) : curveContext_(context) {}
    virtual ~SymGCurve() = default;

    // The exact point at the parameter t.
    virtual SymVector PointAt(const SymScalar& t) const = 0;
    // The tangent at a point object lying on this curve, taken at its
    // parameter: the manager's (a locus's traced point, an animation edge),
    // else the curve parameter held in the point's symbolic part.
    virtual SymLine TangentLineAtCurvePoint(gobject* point) const;
    // TangentLineAtPoint of PointAt(t).
    virtual SymLine TangentLineAt(const SymScalar& t) const;
    // The tangent at a point of the curve; the base gives the default line
    // (normal (0, 1), offset 0).
    virtual SymLine TangentLineAtPoint(const SymVector& p) const;
    // The curve traced by P(t) + d n(t), n the (not normalised) normal of
    // the tangent at t; the normal and the point are held in intermediate
    // variables.
    virtual SymParametricCurve OffsetCurve(const SymScalar& t, const SymScalar& d) const;
    // The graph type id of the object holding this part (CurveOwner reads
    // it); kNoOwnerTypeId for the base.
    virtual std::int32_t GetTypeId() const { return kNoOwnerTypeId; }
    // x(t) and y(t); with the symbolic flag clear, every variable but the
    // parameter is replaced by its current value. False (outputs untouched)
    // for curves without parametric equations.
    virtual bool ParametricEquations(SymScalar& x, SymScalar& y, bool symbolic) const;
    // The implicit equation in the variables "X" and "Y"; with the symbolic
    // flag clear it holds no variable of the figure. False (output
    // untouched) for curves without one.
    virtual bool ImplicitEquation(SymScalar& out, bool symbolic) const;

    SolvingContext* CurveContext() const { return curveContext_; }

protected:
    SymGCurve(const SymGCurve&) = default;
    SymGCurve& operator=(const SymGCurve&) = default;

private:
    SolvingContext* curveContext_;
};
