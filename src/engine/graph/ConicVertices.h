#pragma once
// Curves other than lines and circles: the curve interface the steps use,
// numeric conics and central conics given by parts, the point-on-curve edge,
// and curve services that treat lines, circles and curves alike.
//
// Conic coefficients follow s_ellipse's layout
//     c1 x^2 + c2 y^2 + 2 c3 xy + 2 c4 x + 2 c5 y + c6 = 0.
#include "engine/graph/Vertices.h"
#include "numeric/s_ellipse.h"

namespace GTypeCurve {
constexpr int OnCurve = 70;
// The tangency of a line (or curve) and a conic; its kind code.
constexpr int EllipseTangency = 58, EllipseTangencyKind = 24;
}

// A point lies on a curve; its parameter along the curve is the point's.
class gon_curve : public edge {
public:
    gon_curve(gobject* point, gobject* curve) : edge(point, curve) { SetEquations(1); }
    int GetTypeId() const override { return GTypeCurve::OnCurve; }
    int GetKindCode() const override { return GKind::OnCurve; }
    // The same placement code between the new ends.
    SCGObject NewLike(gobject* a, gobject* b) const override
    {
        auto* copy = new gon_curve(a, b);
        copy->projection_mode = projection_mode;
        return SCGObject(copy);
    }
    // How the point is placed on the curve: 124, the projection every
    // on-curve edge of the system makes. The placement codes 125 to 128 that
    // an edge may carry place it the same way, at its nearest point of the
    // curve with that point's parameter (a placement that left the parameter
    // as it was would leave the point's exact position at a stale one), so
    // the point-on-curve step reads no code.
    int projection_mode = 124;
};

// A line touching a conic; a copy between other objects is an ordinary
// tangency.
class gellipse_tangency : public edge {
public:
    using edge::edge;
    int GetTypeId() const override { return GTypeCurve::EllipseTangency; }
    int GetKindCode() const override { return GTypeCurve::EllipseTangencyKind; }
    SCGObject NewLike(gobject* a, gobject* b) const override;
};

class gcurve : public gobject {
public:
    bool IsCurveLike() const override { return true; }
    virtual s_point NearestPoint(const s_vector& p) const = 0;
    // The tangent line through p (p is taken to be on the curve).
    virtual s_line TangentAt(const s_vector& p, SCReal t) const = 0;
    virtual s_point PointAt(SCReal t) const = 0;
    virtual s_point ProjectPoint(const s_vector& p, SCReal* t) const = 0;
    // (q - p) . n with q the projection of p (t updated) and n the unit
    // normal of the tangent taken at p; negated for a central conic.
    SCReal SignedDistance(const s_vector& p, SCReal* t) const;
};

class gellipse : public gcurve {
public:
    gellipse() = default;
    explicit gellipse(const s_ellipse& c) : conic(c), kept_conic(c) { SetShapeFlag(ShapeFlag::defined, true); }
    int GetTypeId() const override { return GType::Ellipse; }
    int GetKindCode() const override { return GKind::Conic; }
    bool GetConstruction(std::unique_ptr<construction>* out, bool make) const override;
    void KeepPreviousShape() override;
    void SwapShapes() override;
    void TransformShape(const transform& t) override;
    gobject* ReplicateInto(gob_list& copy) override;
    gobject* MakeImageInEngine(constraint_engine& engine, gtransform& t,
                               TransformedObjectCreationHandler* handler) override;
    // The transformed conic (inverse transform when inverse is non-zero)
    // becomes target's conic; target defined and known.
    void TransformInto(gobject& target, const transform& t, int inverse) const;

    const s_ellipse& GetEllipse() const { return conic; }
    // The conic becomes current; defined and known set.
    void SetEllipse(const s_ellipse& c);
    // Type ids 2 to 5 (conics and circles).
    static bool CanCopyShapeFrom(const gobject& other);
    void CopyShapeFrom(const gobject& other);
    // Compared as conics within 0.001; objects of other kinds differ.
    bool ShapeEquals(const gobject& other) const;

    s_point NearestPoint(const s_vector& p) const override;
    s_line TangentAt(const s_vector& p, SCReal t) const override;
    s_point PointAt(SCReal t) const override;
    s_point ProjectPoint(const s_vector& p, SCReal* t) const override;
    // The circle of curvature of an ellipse at its point p; failed (and the
    // default circle) for a semi-axis or speed near zero, or another type.
    s_circle CurvatureCircle(const s_vector& p, bool* failed) const;
    bool IntersectsRegion(const s_region& region) const override;
    // The box of an ellipse, from its points of horizontal and vertical
    // tangent; false (region untouched) for every other conic.
    bool GetBoundingRegion(s_region& region) const override;

    s_ellipse conic, kept_conic;
};

// A conic given by parts: foci F1, F2 and a curve point P (types 0, 1), or
// for a parabola (type 2) its vertex (centre slot, part 0) and its focus
// (part 1, held again as part 2).
class gcentral_conic : public gellipse {
public:
    gcentral_conic(gpoint* f1, gpoint* f2, gpoint* p, int type);
    // Parabola: vertex, focus.
    gcentral_conic(gpoint* vertex, gpoint* focus);
    int GetTypeId() const override { return GType::CentralConic; }
    bool IsParabola() const { return conic_type == s_ellipse::Parabola; }
    void AttachToEngine(constraint_engine& engine) override;
    void Detach() override;
    bool PropagateRemovalMark() override;
    bool PropagateOrphanMark() override;
    void KeepEnds() override;
    void PropagateSelection() override;
    void KeepInternalEdges();
    bool HasCurvePart(const gobject* v) const { return !IsParabola() && v == parts[2].Get(); }
    gobject* ReplicateInto(gob_list& copy) override;
    void ClearReplica() override;
    gobject* MakeImageInEngine(constraint_engine& engine, gtransform& t,
                               TransformedObjectCreationHandler* handler) override;
    // A conic of this kind over the parts (images and replicas); the symbolic
    // conic makes a symbolic one.
    virtual SCGObject NewFromParts(gpoint* a, gpoint* b, gpoint* c) const;
    // The conic again from the parts' positions, keeping which part is
    // which focus and, for a parabola, the equation's scale and sign.
    void RederiveFromParts();

    RefHandle<gpoint> parts[3];
    SCGObject focus_edge[2], on_curve_edge;
    int conic_type = 0;
};

// The visible parameter interval [lo, hi] of the quarter x = cosh t,
// y = sinh t (t >= 0) of the canonical hyperbola, or of the half x = t,
// y = t^2 (t >= 0) of the canonical parabola, for a world region and the
// frame that maps the canonical curve into the world; false when none of
// the quarter or half is visible.
bool HyperbolaParameterRange(const s_region& region, const transform& frame, SCReal* lo, SCReal* hi);
bool ParabolaParameterRange(const s_region& region, const transform& frame, SCReal* lo, SCReal* hi);

gellipse* AsEllipse(gobject* g);
const gellipse* AsEllipse(const gobject* g);

// Curve services over lines, circles and curves; false when the object is
// none of them.
bool CurvePointAt(const gobject* curve, SCReal t, s_point* out);
bool CurveProjectPoint(const gobject* curve, const s_vector& p, SCReal* t, s_point* out);
bool CurveTangentAt(const gobject* curve, const s_vector& p, SCReal t, s_line* out);
