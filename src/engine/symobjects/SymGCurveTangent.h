#pragma once
// The line touching a curve at a point, with its exact value, and which
// curves a point placed on them is tied to by a point-on-curve edge.
//
// Ownership: a graph object living by its reference count; the symbolic
// context is lent. One thread; no locks.
#include "engine/graph/PointConstructions.h"
#include "engine/graph/SymBasicGeomObj.h"

class SolvingContext;
class constraint_engine;

class SymGCurveTangent : public gcurve_tangent, public SymGeomObj {
public:
    // The curve, the point on it and the tangent line, as gcurve_tangent.
    SymGCurveTangent(SolvingContext* context, gobject* curve, gobject* point, gobject* line)
        : gcurve_tangent(curve, point, line), context_(context)
    {
    }
    // The exact tangent step over the three parts.
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;

private:
    SolvingContext* context_;
};

// Whether a point made incident with the curve gets a point-on-curve edge:
// conics, function and polar graphs, envelopes, parametric and draggable
// curves do; a locus does unless the point drives it (a dependency edge
// joins the two); other objects (and curve kinds without a class) do not.
bool TakesPointOnCurveEdge(const constraint_engine& engine, const gobject* point, const gobject* curve);
