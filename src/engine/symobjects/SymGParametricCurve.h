#pragma once
// Curve objects built on a symbolic parametric curve x = x(t), y = y(t):
// the abstract base SymGAbstractParametricCurve (function graphs, polar
// graphs, loci and envelopes derive from it) with the numeric curve
// services the planner and the drawing use, and the parametric curve object
// SymGParametricCurve (graph type id 25), with its images under
// transformations.
//
// Ownership: graph objects live by their reference count; the curve value is
// a member; the symbolic context is lent (SymGCurve). One thread; no locks.
#include <memory>
#include <vector>

#include "engine/graph/ConicVertices.h"
#include "engine/symgeom/SymTransform.h"
#include "engine/symobjects/SymGCurve.h"
#include "numeric/SCFunction.h"
#include "symbolic/nodes/CompiledEvaluation.h"

namespace GTypeCurve {
constexpr int ParametricCurve = 25;
}

// The distance |(x(u), y(u)) - target| as a function of u, for the nearest
// point search: a non-finite x(u), else a non-finite y(u), is the value
// itself. x and y are evaluated through compiled forms (made once, at
// construction), since the search evaluates them hundreds of times.
class DistanceFromParametricCurveFunction : public SCFunction {
public:
    DistanceFromParametricCurveFunction(const SymPoint& curvePoint, const SymScalar& parameter,
                                        const s_point& target);
    SCReal Evaluate(SCReal u) override;
    std::unique_ptr<SCFunction> Clone() const override;

private:
    SymPoint curvePoint_;
    SymScalar parameter_;
    s_point target_;
    std::shared_ptr<CompiledEvaluation> x_, y_;
};

// The exact map of the transformation, else its numeric map in real numbers.
SymTransform ExactMapOf(const gtransform& t);

// A deep copy of e with every variable but the kept one at its current
// value. The handles inside a tree may still cache the values their
// variables had when the tree was built (a variable of the user's given its
// value afterwards reads 0 there), so they are refreshed from their nodes
// first.
SymScalar WithVariablesAtValuesExcept(const SymScalar& e, const SymScalar& kept);

class SymGAbstractParametricCurve : public gcurve, public SymGCurve {
public:
    // The numeric range [start, end] of the searches and the drawing; stored
    // as given (an end not above the start included).
    SymGAbstractParametricCurve(SolvingContext* context, SCReal start, SCReal end);

    // ---- the curve's expressions ----
    virtual SymScalar GetSymX() const = 0;
    virtual SymScalar GetSymY() const = 0;
    virtual SymScalar GetSymParameter() const = 0;

    SCReal GetParameterStart() const { return start_; }
    SCReal GetParameterEnd() const { return end_; }
    void SetParameterRange(SCReal start, SCReal end);

    // ---- numeric services ----
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    // The point nearest to p over the range (a global golden-section
    // search; t receives its parameter, its incoming value is not used). An
    // empty range gives the point at its start.
    s_point ProjectPoint(const s_vector& p, SCReal* t) const override;
    s_point NearestPoint(const s_vector& p) const override;
    // The degenerate line (0, 0, 1); curves with a tangent override it.
    s_line TangentAt(const s_vector& p, SCReal t) const override;

    // ---- the curve part ----
    // The tangent at the parameter of the numeric point nearest to p, taken
    // at that parameter as a real number.
    SymLine TangentLineAtPoint(const SymVector& p) const override;
    // x(t) and y(t); see SymGCurve.
    bool ParametricEquations(SymScalar& x, SymScalar& y, bool symbolic) const override;
    // x(t) and y(t) as defined, so that what they use (the user's variables
    // and functions) is found on the curve itself.
    void VisitValueExpressions(ValueExpressionCollector& c) const override;

    // Numeric (vertex) and exact (curve part) points at a parameter.
    using gcurve::PointAt;
    using SymGCurve::PointAt;

protected:
    // The steps of a curve whose image edges are used up or open. An image's
    // expressions are made from the map as it stood when the image was made:
    // it is always mapped from its source (at count 0 too, once planning has
    // used its edge up), and a curve is never mapped back from its image.
    // Count 0 otherwise: the curve keeps its expressions (a null step).
    bool ImageOrKeptStep(std::unique_ptr<construction>* out, bool make) const;
    // x and y ready for an equation: made unique (symbolic), or deep copies
    // with every variable but the parameter at its current value.
    void PreparedExpressions(SymScalar& x, SymScalar& y, bool symbolic) const;

    SCReal start_, end_;
};

class SymGParametricCurve : public SymGAbstractParametricCurve {
public:
    SymGParametricCurve(SolvingContext* context, const SymScalar& x, const SymScalar& y, const SymScalar& t,
                        SCReal start, SCReal end);
    // x and y the number 0 until the curve is filled in (loci, envelopes).
    SymGParametricCurve(SolvingContext* context, const SymScalar& t, SCReal start, SCReal end);

    int GetTypeId() const override { return GTypeCurve::ParametricCurve; }

    SymScalar GetSymX() const override { return curve_.xExpression; }
    SymScalar GetSymY() const override { return curve_.yExpression; }
    SymScalar GetSymParameter() const override { return curve_.parameter; }
    const SymParametricCurve& GetSymCurve() const { return curve_; }
    void SetSymCurve(const SymParametricCurve& curve) { curve_ = curve; }

    // ---- numeric services ----
    // (x(t), y(t)).
    s_point PointAt(SCReal t) const override;
    // The chord from the point at t to the point at t + (end - start)/1000;
    // the degenerate line (0, 0, 1) when the two coincide.
    s_line TangentAt(const s_vector& p, SCReal t) const override;
    // A new parametric curve of the image, tied by image edges.
    gobject* MakeImageInEngine(constraint_engine& engine, gtransform& t,
                               TransformedObjectCreationHandler* handler) override;

    // ---- the curve part ----
    SymVector PointAt(const SymScalar& t) const override;
    SymLine TangentLineAt(const SymScalar& t) const override;
    bool ImplicitEquation(SymScalar& out, bool symbolic) const override;

    // The image curve := this curve mapped by t (by its inverse when
    // inverse is set), with this curve's parameter range.
    void TransformCurveInto(SymGParametricCurve& image, const SymTransform& t, bool inverse) const;

private:
    SymParametricCurve curve_;
};
