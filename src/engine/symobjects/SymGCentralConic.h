#pragma once
// The symbolic conic objects: SymGBasicEllipse, the conic part holding the
// exact conic (a SymEllipse) and answering the curve operations for it, and
// SymGCentralConic, the central conic vertex (graph type id 27: ellipse,
// hyperbola or parabola from its foci or vertex and focus and a point on
// it) carrying that part.
//
// Coefficients: one layout throughout, that of SymEllipse and s_ellipse,
//     A x^2 + 2 B x y + C y^2 + 2 D x + 2 E y + F = 0,
// read and written in the order (A, C, B, D, E, F): x^2, y^2, half the xy
// coefficient, half the x coefficient, half the y coefficient, constant.
// This is the order (a, b, h, g, f, c) of
//     a x^2 + 2 h x y + b y^2 + 2 g x + 2 f y + c = 0
// that the conic solving routines use, so the six values pass between them
// unchanged.
//
// Ownership: the conic value is held by value; the symbolic context is lent
// (SymGCurve). One thread (the engine's); no locks.
#include <cstdint>
#include <memory>

#include "engine/graph/ConicVertices.h"
#include "engine/symgeom/SymEllipse.h"
#include "engine/symgeom/SymTransform.h"
#include "engine/symobjects/SymGCurve.h"

class SymGPoint;

class SymGBasicEllipse : public SymGCurve {
public:
    // The unit circle of the context until a step stores the conic.
    explicit SymGBasicEllipse(SolvingContext* context);

    // ---- the conic value ----
    // A copy of the held conic.
    SymEllipse GetSymEllipse() const { return conic_; }
    // The held conic becomes a copy of c (the steps store their result here).
    void SetSymEllipse(const SymEllipse& c) { conic_.Assign(c); }
    std::int32_t GetConicType() const { return conic_.GetConicType(); }
    // The six coefficients in the order (A, C, B, D, E, F) of the header
    // comment, as the conic's equation has them (the sign of an equation
    // stored negated applied).
    void ImplicitCoefficients(SymScalar& A, SymScalar& C, SymScalar& B, SymScalar& D, SymScalar& E,
                              SymScalar& F) const;
    // The semi-axes a and b and the cosine and sine of the first axis's
    // direction; for a parabola a is the focal distance and the axis points
    // from the vertex to the focus.
    void GetAxes(SymScalar& a, SymScalar& b, SymScalar& cosine, SymScalar& sine) const;
    // The parameter t with PointAt(t) = p for p on the conic: an ellipse's in
    // [0, 2π), a hyperbola's as the arctangent gives it, a parabola's the
    // signed distance from its axis over twice the focal distance; 0 for a
    // conic of another kind.
    SymScalar ParameterOfPoint(const SymPoint& p) const;

    // ---- the curve part ----
    // Ellipse (a cos t, b sin t), hyperbola (a / cos t, b sin t / cos t),
    // parabola (a t^2, 2 a t), turned onto the first axis and moved to the
    // centre (the parabola's vertex); (0, 0) for a conic of another kind.
    SymVector PointAt(const SymScalar& t) const override;
    // The line through p whose normal is half the gradient of the equation
    // at p.
    SymLine TangentLineAtPoint(const SymVector& p) const override;
    // The held conic's equation; with the symbolic flag clear, that of the
    // drawn conic with real-number coefficients. Always true.
    bool ImplicitEquation(SymScalar& out, bool symbolic) const override;

protected:
    SymEllipse conic_;
};

class SymGCentralConic : public gcentral_conic, public SymGBasicEllipse {
public:
    // Foci f1, f2 and a point p on it, of the numeric kind (0 ellipse,
    // 1 hyperbola, 2 parabola: then f1 is the vertex and f2 the focus).
    SymGCentralConic(SolvingContext* context, SymGPoint* f1, SymGPoint* f2, SymGPoint* p, int kind);
    // A parabola from its vertex and focus.
    SymGCentralConic(SolvingContext* context, SymGPoint* vertex, SymGPoint* focus);

    // The vertex's and the curve part's type id alike.
    int GetTypeId() const override { return GType::CentralConic; }
    // The conic construction choice (free conic, foci, points on the curve,
    // equation, image).
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;

    // Numeric (vertex) and exact (curve part) points at a parameter.
    using gcentral_conic::PointAt;
    using SymGBasicEllipse::PointAt;

    // The cached values of the held conic follow the drawn conic; the
    // expressions stay.
    void SyncNumericValues();
    // A copy of the held conic mapped by t (by its inverse when inverse is
    // given) becomes target's conic.
    void TransformInto(SymGBasicEllipse& target, const SymTransform& t, const void* inverse) const;
    // A new conic of this one's kind and context over the given points.
    SCGObject NewConic(SymGPoint* first, SymGPoint* second, SymGPoint* third) const;
    // Over symbolic points (images and replicas) a symbolic conic, else the
    // numeric one.
    SCGObject NewFromParts(gpoint* a, gpoint* b, gpoint* c) const override;
    // The defining points with the variable of that name at the value, in
    // order (a parabola's third written as (0, 0)); false when one is not
    // finite.
    bool EvaluateAt(const SymScalar& variable, SCReal value, s_vector out[3]) const;
};

// The conic construction choice: from the planner's count and the kinds of
// the conic's open edges (a first image edge passed over), the conic's
// symbolic step. False when no case fits.
bool ChooseConicStep(const SymGCentralConic& conic, std::unique_ptr<construction>* out, bool make);
