// Central conic steps and the point at a focus.
#include "engine/graph/ConicConstructions.h"

#include <cmath>

#include "engine/graph/Edges.h"
#include "numeric/ConicPlacement.h"

namespace {
// The tolerance is absolute and doesn't scale with the size of the drawing.
bool NearlyZero(SCReal x) { return std::abs(x.value) < 1e-8; }
}

// far is filled in the order of edges, so index i in P and in FocusValue speaks of the same edge.
// kept_type is read once here and stays fixed, while K() gives the conic as it is at the time of
// the call.
central_conic_step::central_conic_step(gobject* conic, std::vector<gobject*> e, int equations, bool checks_)
    : target(conic), equations_left(equations), checks(checks_)
{
    for (gobject* x : e) {
        edges.push_back(SCGObject(x));
        far.push_back(SCGObject(AsEdge(x)->GetOtherEnd(conic)));
    }
    kept_type = static_cast<const gellipse&>(*target).conic.type;
}

// Only the far ends count, not the edges themselves; a step without edges is ready at once.
bool central_conic_step::InputsKnown() const
{
    for (const SCGObject& f : far)
        if (!f->Has(PlanFlag::known))
            return false;
    return true;
}

void central_conic_step::Unmark()
{
    target->SetFlag(PlanFlag::known, false);
    target->SetShapeFlag(ShapeFlag::defined, false);
}

// Solve reads the points through far, so the handles are taken afresh from the edges in case an
// end has changed since construction.
void central_conic_step::Prepare()
{
    for (std::size_t i = 0; i < edges.size(); ++i)
        far[i] = SCGObject(AsEdge(edges[i].Get())->GetOtherEnd(target.Get()));
}

bool central_conic_step::HasSolution()
{
    // The trial goes into a scratch conic, so asking leaves the target as it was.
    s_ellipse scratch;
    return !checks || Solve(scratch);
}

void central_conic_step::Compute()
{
    s_ellipse out;
    // Without a solution the target keeps its old conic but loses its known and defined flags;
    // SetEllipse sets both again on success.
    if (!Solve(out)) {
        Unmark();
        return;
    }
    static_cast<gellipse&>(*target).SetEllipse(out);
}

bool construct_central_conic_oncurve5::Solve(s_ellipse& out) const
{
    out = ConicThroughFivePoints(P(0), P(1), P(2), P(3), P(4));
    return true;
}

bool construct_central_conic_oncurve4::Solve(s_ellipse& out) const
{
    // Four points leave one of a conic's five degrees of freedom, so the current quadratic form is
    // passed in to settle it.
    out = ConicThroughFourPointsNearest(P(0), P(1), P(2), P(3), K().GetQuadraticForm());
    return true;
}

bool construct_central_conic_oncurve3::Solve(s_ellipse& out) const
{
    // The present centre stands for two conditions and the points for three, five in all.
    out = CentralConicThroughThreePoints(K().GetCenter(), P(0), P(1), P(2), K());
    return true;
}

bool construct_central_conic_oncurve2::Solve(s_ellipse& out) const
{
    out = CentralConicThroughTwoPoints(K().GetCenter(), P(0), P(1), K());
    return true;
}

namespace {
// The parabola with the old focus F and axis direction through P: the vertex
// lies on the axis at f = (|PF| - (P - F) . u) / 2 behind the focus, u the unit
// vector from the vertex to the focus, so that P is as far from F as from
// the directrix.
s_ellipse ParabolaThroughPointKeepingFocus(const s_ellipse& k, const s_point& p)
{
    s_point v, f;
    k.GetFoci(v, f);
    const s_vector u = (f - v).Normalized();
    // With F = (0, 0), u = (1, 0) and P = (0, 2) this gives (2 - 0) / 2 = 1: the vertex is (-1,
    // 0), the directrix x = -2, and P is 2 away from both.
    const SCReal along = (PointDistance(p, f) - s_vector::Dot(p - f, u)) * SCReal(0.5);
    return ParabolaFromPoints(f, s_point(f - along * u));
}
}

bool construct_central_conic_oncurve::Solve(s_ellipse& out) const
{
    const s_ellipse& k = K();
    if (k.type == s_ellipse::Ellipse || k.type == s_ellipse::Hyperbola) {
        s_point f1, f2;
        k.GetFoci(f1, f2);
        out = ConicFromFociAndPoint(f1, f2, P(0), kept_type);
    } else if (k.type == s_ellipse::Parabola) {
        out = ParabolaThroughPointKeepingFocus(k, P(0));
    } else {
        out = s_ellipse();
    }
    return true;
}

bool construct_central_conic_oncurve_focus::Solve(s_ellipse& out) const
{
    const s_ellipse& k = K();
    const s_point p = P(0), f = P(1);
    const int w = FocusValue(1);
    if (k.type != s_ellipse::Parabola) {
        s_point f1, f2;
        k.GetFoci(f1, f2);
        // The focus that the edge does not name stays where it is; the given point takes the other
        // slot.
        out = w == 1 ? ConicFromFociAndPoint(f1, f, p, kept_type) : ConicFromFociAndPoint(f, f2, p, kept_type);
        return true;
    }
    s_point v, g;
    k.GetFoci(v, g);
    if (w != 0) {
        // The given point is the focus and the axis runs from it through the old vertex. t is the
        // length of p - f along the axis, so for f = (0, 0), u = (1, 0) and p = (3, 4): d = 5, t =
        // 3, kk = 4. The directrix is then x = 8, 5 away from p. For p = (-3, 4) the minus sign
        // gives kk = 1 and the directrix x = 2.
        const s_vector u = (v - f).Normalized();
        const SCReal d = PointDistance(p, f);
        const SCReal h = s_vector::Cross(p - f, u);
        const SCReal t = SCRealSqrt(d * d - h * h);
        const SCReal kk = s_vector::Dot(p - f, u) > 0.0 ? (d + t) * SCReal(0.5) : (d - t) * SCReal(0.5);
        out = ParabolaFromPoints(f, s_point(f + kk * u));
        return true;
    }
    // The given point is the vertex and the axis runs from it through the old focus. In that frame
    // the curve is x = q y^2 with its focus at 1 / (4q): p at (4, 4) gives q = 0.25 and the focus
    // 1 ahead. A negative q puts the focus behind the vertex. A point on the axis, or on the
    // tangent at the vertex, determines no parabola.
    const s_vector u = (g - f).Normalized();
    const SCReal x = s_vector::Dot(p - f, u), y = s_vector::Cross(p - f, u);
    if (NearlyZero(y))
        return false;
    const SCReal q = x / (y * y);
    if (NearlyZero(q))
        return false;
    out = ParabolaFromPoints(s_point(f + (SCReal(1.0) / (SCReal(4.0) * q)) * u), f);
    return true;
}

bool construct_central_conic_oncurve_focus_focus::Solve(s_ellipse& out) const
{
    const s_point p = P(0), f1 = P(1), f2 = P(2);
    // Slot 0 of the lists is the on-curve edge, so the first focus edge is at 1. Its value alone
    // decides the order; the second focus edge is taken as the other slot.
    out = FocusValue(1) != 0 ? ConicFromFociAndPoint(f2, f1, p, kept_type) : ConicFromFociAndPoint(f1, f2, p, kept_type);
    return true;
}

bool construct_central_conic_focus_focus::Solve(s_ellipse& out) const
{
    const s_ellipse& k = K();
    const s_point f1 = P(0), f2 = P(1);
    const int w = FocusValue(0);
    if (k.type == s_ellipse::Parabola) {
        // Slot 0 is the vertex, slot 1 the focus.
        out = w == 1 ? ParabolaFromPoints(f1, f2) : ParabolaFromPoints(f2, f1);
        return true;
    }
    // Two foci leave the size open, and the current semi-minor axis supplies it.
    const SCReal a = k.GetSemiMinorAxis();
    out = w != 0 ? ConicFromFociAndSemiAxis(f2, f1, a, kept_type) : ConicFromFociAndSemiAxis(f1, f2, a, kept_type);
    return true;
}

bool construct_central_conic_focus::Solve(s_ellipse& out) const
{
    const s_ellipse& k = K();
    const s_point f = P(0);
    s_point g1, g2;
    k.GetFoci(g1, g2);
    if (k.type == s_ellipse::Parabola) {
        // g1 is the vertex, g2 the focus.
        out = FocusValue(0) != 0 ? ParabolaFromPoints(f, g1) : ParabolaFromPoints(g2, f);
        return true;
    }
    // The given point replaces the old focus nearer to it, whatever the edge's index. With foci
    // (-3, 0) and (3, 0), f = (4, 1) keeps (-3, 0).
    const s_point kept = PointDistance(g1, f) > PointDistance(g2, f) ? g1 : g2;
    out = ConicFromFociAndSemiAxis(f, kept, k.GetSemiMinorAxis(), kept_type);
    return true;
}

construct_c_conic_focus::construct_c_conic_focus(gobject* point, gobject* focusEdge)
    : target(point), edge_(focusEdge)
{
    conic = SCGObject(AsEdge(focusEdge)->GetOtherEnd(point));
    // The edge's index is the starting choice; offset, the point's place relative to the centre,
    // can overrule it in Compute for ellipses and hyperbolas.
    choice = static_cast<const gconic_focus*>(focusEdge)->focus_index;
    const s_ellipse& k = static_cast<const gellipse&>(*conic).conic;
    if (k.type == s_ellipse::Ellipse || k.type == s_ellipse::Hyperbola)
        offset = point->as_point() - k.GetCenter();
}

void construct_c_conic_focus::Unmark()
{
    target->SetFlag(PlanFlag::known, false);
    target->SetShapeFlag(ShapeFlag::defined, false);
}

void construct_c_conic_focus::Compute()
{
    const s_ellipse& k = static_cast<const gellipse&>(*conic).conic;
    s_point g1, g2;
    k.GetFoci(g1, g2);
    if (k.type == s_ellipse::Ellipse || k.type == s_ellipse::Hyperbola) {
        // The focus on the side of the original offset is taken: foci (-2, 0) and (2, 0) with
        // offset (1, 1) give 4, so the second. When the offset is nearly square to the focal axis
        // the sign means nothing, and the choice of the last run stands.
        const SCReal e = s_vector::Dot(g2 - g1, offset);
        if (!NearlyZero(e))
            choice = e > 0.0 ? 1 : 0;
    }
    if (gbasic_geomobj* g = AsGeom(target.Get()))
        g->SetNumericPoint(choice == 1 ? g2 : g1);
}
