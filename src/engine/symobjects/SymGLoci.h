#pragma once
// Loci and envelopes: the path of a point as one parameter t of the figure
// runs (graph type id 22), the curve touched by a family of lines (23) and
// the curve touched by a family of circles (24). Each is a parametric curve
// in t whose x(t), y(t) the locus step computes from the traced object's
// exact value once the planner has solved it.
//
// Ownership: graph objects living by their reference count; the traced
// object is held by a counted handle. One thread; no locks.
#include "engine/graph/SymbolicEdges.h"
#include "engine/symobjects/SymGParametricCurve.h"

namespace GTypeLocus {
constexpr int Locus = 22, Envelope = 23, CircleEnvelope = 24;
}

// The curve parameter t is also the curve's quantitative value: the
// variable engine binds it like the value of a measurement edge, so that
// moving t moves along the curve.
class SymGAbstractLocus : public QuantitativeValueOf<SymGParametricCurve> {
public:
    SymGAbstractLocus(SolvingContext* context, gobject* traced, const SymScalar& t, SCReal start, SCReal end);

    // ---- the quantitative value t ----
    void SetSymbolicValue(const SymScalar& e) override { value_expression = e; }
    void SetNumericValue(SCReal x) override { value_expression.SetNumericValue(x); }
    // t's current value.
    SCReal MeasureValue() const override;

    gobject* GetTraced() const { return traced_.Get(); }
    // x(t), y(t) from the traced object's exact value.
    virtual void ComputeCurve() = 0;

    // The locus step, after the dependency edge from the traced object (and
    // an image edge when the locus is an image).
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    // Marked for removal with its traced object.
    bool PropagateRemovalMark() override;
    // A curve of the same class over the image of the traced object, in the
    // same parameter and range, tied to it by a dependency edge; a locus is
    // also tied to this one by image edges.
    gobject* MakeImageInEngine(constraint_engine& engine, gtransform& t,
                               TransformedObjectCreationHandler* handler) override;

protected:
    // A new curve of this class over the traced object's image.
    virtual SymGAbstractLocus* NewOver(gobject* traced) const = 0;

    SCGObject traced_;
};

class SymGLocus : public SymGAbstractLocus {
public:
    using SymGAbstractLocus::SymGAbstractLocus;
    int GetTypeId() const override { return GTypeLocus::Locus; }
    // The traced point read as a function of t.
    void ComputeCurve() override;
    // A point cannot be placed on the locus it traces.
    bool AcceptsCurvePoint(const gobject* point) const { return point != traced_.Get(); }

protected:
    SymGAbstractLocus* NewOver(gobject* traced) const override;
};

class SymGEnvelope : public SymGAbstractLocus {
public:
    using SymGAbstractLocus::SymGAbstractLocus;
    int GetTypeId() const override { return GTypeLocus::Envelope; }
    // The line meets its derivative by t.
    void ComputeCurve() override;

protected:
    SymGAbstractLocus* NewOver(gobject* traced) const override;
};

class SymGCircleEnvelope : public SymGAbstractLocus {
public:
    // branch: which of the two points where the characteristic line meets
    // each circle.
    SymGCircleEnvelope(SolvingContext* context, gobject* traced, const SymScalar& t, SCReal start, SCReal end,
                       int branch)
        : SymGAbstractLocus(context, traced, t, start, end), branch_(branch)
    {
    }
    int GetTypeId() const override { return GTypeLocus::CircleEnvelope; }
    // +1 or -1: which side of the characteristic line.
    int GetBranch() const { return branch_; }
    // The circle meets its characteristic line.
    void ComputeCurve() override;
    // For a family polynomial in t: the resultant in t of F = |P - C(t)|^2 -
    // r(t)^2 and dF/dt, which holds both branches and needs no root of the
    // radius's sign; for one trigonometric in t the same in the tangent of
    // t/2; otherwise the parametric curve's (implicitize node).
    bool ImplicitEquation(SymScalar& out, bool symbolic) const override;

protected:
    SymGAbstractLocus* NewOver(gobject* traced) const override;

private:
    int branch_;
};
