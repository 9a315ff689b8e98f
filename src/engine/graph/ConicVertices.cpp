// Numeric conics and central conics as vertices, and curve services.
#include "engine/graph/ConicVertices.h"

#include <cmath>
#include <numbers>

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/Edges.h"
#include "engine/graph/TransformationConstructions.h"
#include "numeric/ConicPlacement.h"
#include "numeric/ConicLineIntersection.h"
#include "numeric/LinePlacement.h"
#include "numeric/s_region.h"

namespace {
constexpr double kTwoPi = 2.0 * 3.141592653589793;
constexpr double kNearlyZero = 1e-8;

// True only when the mark is new, so that PropagateOrphanMark can report whether it changed
// anything. Null objects and those already marked give false.
bool GiveOrphan(gobject* o)
{
    if (!o || o->Has(PlanFlag::orphan_mark))
        return false;
    o->SetFlag(PlanFlag::orphan_mark, true);
    return true;
}
bool SelectedOrByEnds(const gobject* o) { return o->IsSelected() || o->HasShape(ShapeFlag::selected_by_ends); }
}

// The type id is tested before the static_cast, and a central conic passes too because it is used
// as a gellipse throughout. Null gives null.
gellipse* AsEllipse(gobject* g)
{
    return g && (g->GetTypeId() == GType::Ellipse || g->GetTypeId() == GType::CentralConic)
               ? static_cast<gellipse*>(g)
               : nullptr;
}

const gellipse* AsEllipse(const gobject* g) { return AsEllipse(const_cast<gobject*>(g)); }

SCGObject gellipse_tangency::NewLike(gobject* a, gobject* b) const { return SCGObject(new gtangency(a, b)); }

// ---- gellipse ------------------------------------------------------------------

bool gellipse::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    // With make false, or without out, the call only answers whether a step exists and builds
    // nothing. The answer depends on open_equations: 0 and 2 can be handled here, any other count
    // is refused.
    const gobject* e[2] = {nullptr, nullptr};
    const int n = OpenEdges(e, 2);
    gobject* self = const_cast<gellipse*>(this);
    switch (open_equations) {
    case 0:
        if (make && out)
            *out = std::make_unique<null_construction>(self);
        return true;
    case 2:
        // A held or fixed conic keeps its current shape, so the two open equations need no
        // geometry.
        if (IsHeldOrFixed()) {
            if (make && out)
                *out = std::make_unique<null_construction>(self);
            return true;
        }
        if (n < 1)
            return false;
        if (e[0]->GetConstructionKindCode() == GKind::Dependency) {
            // A dependency has to be the single open edge and has to end at this conic; its shape
            // is then not computed by a step of its own.
            if (n != 1 || static_cast<const edge*>(e[0])->end2 != this)
                return false;
            if (make && out)
                *out = std::make_unique<null_construction>(self);
            return true;
        }
        if (e[0]->GetConstructionKindCode() == GKind::Image)
            return ImageRule(this, e[0], n, out, make);
        return false;
    default:
        return false;
    }
}

void gellipse::KeepPreviousShape()
{
    kept_conic = conic;
    // Both flag words share one 32-bit value, hold_flags in the upper half and shape_flags in the
    // lower: 0x0003 and 0x0010 are stored as 0x00030010. SwapShapes unpacks the same layout.
    saved_shape_flags = (static_cast<std::uint32_t>(hold_flags) << 16) | shape_flags;
}

void gellipse::SwapShapes()
{
    std::swap(conic, kept_conic);
    // The present flags are packed before the saved ones overwrite them. Since conic and flags are
    // both exchanged, a second call restores the first state.
    const std::uint32_t flags = (static_cast<std::uint32_t>(hold_flags) << 16) | shape_flags;
    shape_flags = static_cast<std::uint16_t>(saved_shape_flags & 0xFFFFu);
    hold_flags = static_cast<std::uint16_t>(saved_shape_flags >> 16);
    saved_shape_flags = flags;
}

void gellipse::TransformShape(const transform& t) { conic = TransformConic(t, conic); }

void gellipse::SetEllipse(const s_ellipse& c)
{
    // Besides storing the conic this marks it defined and known, which CopyShapeFrom and
    // TransformShape do not.
    conic = c;
    SetShapeFlag(ShapeFlag::defined, true);
    SetFlag(PlanFlag::known, true);
}

bool gellipse::CanCopyShapeFrom(const gobject& other)
{
    const int t = other.GetTypeId();
    return t >= 2 && t <= 5;
}

namespace {
// The other object's shape as a conic; false for objects without one.
bool ConicOf(const gobject& other, s_ellipse* out)
{
    const int t = other.GetTypeId();
    if (t == GType::BasicCircle || t == GType::Circle) {
        *out = CircleToConic(other.as_circle());
        return true;
    }
    if (t == GType::Ellipse || t == GType::CentralConic) {
        *out = static_cast<const gellipse&>(other).conic;
        return true;
    }
    return false;
}
}

void gellipse::CopyShapeFrom(const gobject& other)
{
    s_ellipse c;
    // An object that has no conic form leaves this one unchanged.
    if (ConicOf(other, &c))
        conic = c;
}

bool gellipse::ShapeEquals(const gobject& other) const
{
    s_ellipse c;
    // A circle can equal an ellipse here, since it is first turned into a conic. An object without
    // a conic form is never equal.
    return ConicOf(other, &c) && conic.EqualsWithin(c, SCReal(0.001));
}

s_point gellipse::NearestPoint(const s_vector& p) const { return conic.ProjectPoint(s_point(p)); }

// The gradient of c1 x^2 + c2 y^2 + 2 c3 xy + 2 c4 x + 2 c5 y + c6, halved:
// (c1 x + c3 y + c4, c3 x + c2 y + c5).
s_line gellipse::TangentAt(const s_vector& p, SCReal) const
{
    // For x^2 + y^2 - 25 = 0 and p = (3, 4) the normal is (3, 4), normalised to (0.6, 0.8). The
    // line always passes through p itself, so it touches the curve only when p lies on it.
    s_vector n(conic.a * p.x + conic.c * p.y + conic.d, conic.c * p.x + conic.b * p.y + conic.e);
    n.Normalize();
    return s_line::FromNormalAndPoint(n, p);
}

s_point gellipse::PointAt(SCReal t) const
{
    int status = 0;
    return conic.PointAt(t, status);
}

s_point gellipse::ProjectPoint(const s_vector& p, SCReal* t) const
{
    const s_point q = NearestPoint(p);
    // Without t only the nearest point is wanted, and the work on the parameter is skipped.
    if (!t)
        return q;
    const s_vector m = conic.center;
    s_vector first, second;
    conic.GetAxisVectors(first, second);
    switch (conic.type) {
    case s_ellipse::Ellipse: {
        const SCReal A = first.Length(), B = second.Length();
        const s_vector e1 = first.Normalized();
        const s_vector e2 = e1.UnitNormal();
        const SCReal x = s_vector::Dot(p - m, e1), y = s_vector::Dot(p - m, e2);
        // A point (A cos t, B sin t) becomes A B (cos t, sin t), so the angle is t without a
        // division by a semi-axis. With A = 4 and B = 2 the point (0, 2) gives (0, 8), a quarter
        // turn. A negative angle is raised by a full turn.
        SCReal a = s_vector::GetAngle(s_vector(x * B, y * A));
        if (a < 0.0)
            a += kTwoPi;
        if (a > kTwoPi)
            a -= kTwoPi;
        *t = a;
        break;
    }
    case s_ellipse::Hyperbola: {
        const SCReal A = first.Length();
        s_vector e1 = first.Normalized(), e2 = second.Normalized();
        // The second axis is made to lie counterclockwise from the first; otherwise the sign of y,
        // and with it t, would depend on which way that axis happens to be stored.
        if (s_vector::Cross(e1, e2) < 0.0)
            e2 = e2.Negated();
        const SCReal x = s_vector::Dot(q - m, e1), y = s_vector::Dot(q - m, e2);
        // The parameter satisfies x = A / cos t with tan t carrying the sign of y. For A = 3 and x
        // = 5, s is 4 and t = atan2(4, 3), whose cosine is 0.6. On the branch with negative x the
        // cosine is negative, so A is negated and the sign of s is reversed to keep that of tan t.
        const SCReal s = SCRealSqrt(x * x - A * A);
        if (x > 0.0)
            *t = y > 0.0 ? SCRealATan2(s, A) : SCRealATan2(s.Negated(), A);
        else
            *t = y > 0.0 ? SCRealATan2(s.Negated(), A.Negated()) : SCRealATan2(s, A.Negated());
        break;
    }
    case s_ellipse::Parabola: {
        s_point v, c;
        conic.GetVertexAndCenter(v, c);
        const s_vector u = v - c;
        // t is the signed distance of q from the axis divided by 2|u|: with |u| = 1, a point 4 off
        // the axis gets 2 or -2. If vertex and c nearly coincide, t is 0 rather than a division by
        // almost nothing.
        const SCReal uu = s_vector::Dot(u, u);
        *t = std::abs(uu.value) < 1e-8 ? SCReal(0.0) : s_vector::Cross(q - c, SCReal(0.5) * (SCReal(1.0) / uu) * u);
        break;
    }
    default:
        // Other types leave the caller's t as it was, which is why SignedDistance gives its local
        // copy a value first.
        break;
    }
    return q;
}

SCReal gcurve::SignedDistance(const s_vector& p, SCReal* t) const
{
    // The caller's t serves as the starting value, in case the projection does not write one.
    SCReal local = t ? *t : SCReal(0.0);
    const s_point q = ProjectPoint(p, &local);
    const s_line tangent = TangentAt(p, local);
    if (t)
        *t = local;
    // The sign follows the normal, hence the sign of the equation. For x^2 + y^2 - 25 = 0 and p =
    // (6, 8), q is (3, 4), the normal (0.6, 0.8) and d = -5. A central conic reports the opposite
    // sign, here 5.
    const SCReal d = s_vector::Dot(q - p, tangent.normal);
    return GetTypeId() == GType::CentralConic ? d.Negated() : d;
}

s_circle gellipse::CurvatureCircle(const s_vector& p, bool* failed) const
{
    *failed = false;
    const s_vector m = conic.center;
    const s_vector first = conic.first_axis_end - m;
    const double A = first.Length().value, B = (conic.second_axis_end - m).Length().value;
    // Only an ellipse with two usable semi-axes gets a circle; the divisions by A and B below rely
    // on this. In the other cases failed is set and a default circle returned. failed must not be
    // null, as it is written without a test.
    if (conic.type != s_ellipse::Ellipse || !(std::abs(A) >= kNearlyZero) || !(std::abs(B) >= kNearlyZero)) {
        *failed = true;
        return s_circle();
    }
    // p in the ellipse's own frame, where it is (A cos t, B sin t).
    const s_vector e1 = first.Normalized(), e2 = e1.UnitNormal();
    const double x = s_vector::Dot(p - m, e1).value, y = s_vector::Dot(p - m, e2).value;
    const double t = std::atan2(y / B, x / A);
    const double sn = std::sin(t), cs = std::cos(t);
    // This is the squared speed of (A cos t, B sin t), the derivative being (-A sin t, B cos t).
    const double speed2 = A * A * sn * sn + B * B * cs * cs;
    if (std::abs(speed2) < kNearlyZero || std::hypot(A * sn, B * cs) < kNearlyZero) {
        *failed = true;
        return s_circle();
    }
    // The radius of curvature is speed^3 / (A B). With A = 4 and B = 2 the end of the long axis
    // gives 4^1.5 / 8 = 1, and the end of the short axis 16^1.5 / 8 = 8.
    const double r = std::pow(speed2, 1.5) / (A * B);
    // The centre lies on the inner normal, towards the ellipse's centre,
    // whatever the sign of the equation.
    s_vector n = TangentAt(p, SCReal(0.0)).normal;
    if (s_vector::Dot(n, m - p) < 0.0)
        n = n.Negated();
    // The centre is set off from p by exactly r, so the circle passes through p whether or not p
    // lies on the ellipse.
    return s_circle(p + SCReal(r) * n, SCReal(r));
}

bool gellipse::IntersectsRegion(const s_region& region) const { return region.IntersectsConic(conic); }

bool gellipse::GetBoundingRegion(s_region& region) const
{
    // Hyperbolas and parabolas run to infinity and have no bounding box.
    if (conic.type != s_ellipse::Ellipse)
        return false;
    const quadratic_form q = conic.GetQuadraticForm();
    // Half the gradient vanishes in x on the first line (horizontal
    // tangents: extreme y) and in y on the second (extreme x).
    s_vector h1, h2, v1, v2;
    // For x^2 + 4 y^2 - 16 = 0 the first line is x = 0 and meets the curve at y = -2 and 2; the
    // second is y = 0 and meets it at x = -4 and 4. These four numbers are the box.
    const int nh = IntersectConicWithLine(q, conic.a, conic.c, conic.d, &h1, &h2, nullptr);
    const int nv = IntersectConicWithLine(q, conic.c, conic.b, conic.e, &v1, &v2, nullptr);
    // Both lines have to cut the curve twice, or one side of the box would be undefined.
    if (nh < 2 || nv < 2)
        return false;
    region = s_region::ConstructFromBounds(std::min(v1.x, v2.x), std::min(h1.y, h2.y), std::max(v1.x, v2.x),
                                           std::max(h1.y, h2.y));
    return true;
}

namespace {
// The box of the region's corners mapped into the canonical frame.
s_region CanonicalBox(const s_region& region, const transform& frame)
{
    const transform inv = frame.Inverse();
    s_region box;
    // In a turned frame the box covers more than the region: a unit square turned by 45 degrees
    // gets a box about 1.41 wide. Ranges derived from it can therefore be wider than the part
    // really inside the region.
    for (const s_vector& c : {region.GetTopLeft(), region.GetTopRight(), region.GetBottomRight(), region.GetBottomLeft()})
        box.ExtendToPoint(TransformPoint(inv, c));
    return box;
}

// lo, hi := the intersection of [lo, hi] and [lo2, hi2].
bool Meet(double l1, double h1, double l2, double h2, SCReal* lo, SCReal* hi)
{
    *lo = SCReal(std::max(l1, l2));
    *hi = SCReal(std::min(h1, h2));
    // Ranges that do not overlap also return true, and then lo exceeds hi: [0, 1] and [2, 3] give
    // lo = 2 and hi = 1.
    return true;
}
}

// In the canonical frame the half branch is (cosh t, sinh t) with t >= 0, and both coordinates
// grow with t. Each side of the box thus bounds t directly: x in [0, 2] gives [0, 1.317], y in [1,
// 3] gives [0.881, 1.818], together [0.881, 1.317]. lo and hi are written only when the result is
// true.
bool HyperbolaParameterRange(const s_region& region, const transform& frame, SCReal* lo, SCReal* hi)
{
    const s_region b = CanonicalBox(region, frame);
    const double xmin = b.xmin.value, xmax = b.xmax.value, ymin = b.ymin.value, ymax = b.ymax.value;
    constexpr double kOne = 1.000000000001, kTiny = 1e-12;
    // The curve starts at x = 1, so a box ending left of it cannot be reached. The negated
    // comparison also turns away NaN.
    if (!(xmax >= kOne))
        return false;
    // Below 1 acosh is undefined, so a box that begins left of the vertex starts at t = 0.
    const double l1 = xmin < kOne ? 0.0 : std::acosh(xmin), h1 = std::acosh(xmax);
    if (!(ymax >= kTiny))
        return false;
    const double l2 = ymin < kTiny ? 0.0 : std::asinh(ymin), h2 = std::asinh(ymax);
    return Meet(l1, h1, l2, h2, lo, hi);
}

// The same scheme for the half parabola (t, t^2) with t >= 0: x in [1, 3] gives [1, 3], y in [0,
// 4] gives [0, 2], and the result is [1, 2].
bool ParabolaParameterRange(const s_region& region, const transform& frame, SCReal* lo, SCReal* hi)
{
    const s_region b = CanonicalBox(region, frame);
    const double xmin = b.xmin.value, xmax = b.xmax.value, ymin = b.ymin.value, ymax = b.ymax.value;
    constexpr double kTiny = 1e-12;
    if (!(xmax >= kTiny))
        return false;
    const double l1 = xmin < kTiny ? 0.0 : xmin, h1 = xmax;
    if (!(ymax >= kTiny))
        return false;
    // ymin may be negative, where the square root is undefined; the range then starts at the
    // vertex.
    const double l2 = ymin < kTiny ? 0.0 : std::sqrt(ymin), h2 = std::sqrt(ymax);
    return Meet(l1, h1, l2, h2, lo, hi);
}

gobject* gellipse::ReplicateInto(gob_list& copy)
{
    // A conic that already has a replica returns it, so it is copied once however often it is
    // reached.
    if (replica)
        return replica;
    return AdoptReplica(SCGObject(new gellipse(conic)), copy);
}

gobject* gellipse::MakeImageInEngine(constraint_engine& engine, gtransform& t,
                                     TransformedObjectCreationHandler* handler)
{
    return FinishImage(engine, t, this, SCGObject(new gellipse(TransformConic(t.GetTransform(), conic))), 2, handler);
}

void gellipse::TransformInto(gobject& target, const transform& t, int inverse) const
{
    gellipse* g = AsEllipse(&target);
    if (!g)
        return;
    // The target becomes known and defined as well, through SetEllipse. A target that is no conic
    // is left alone.
    g->SetEllipse(TransformConic(inverse ? t.Inverse() : t, conic));
}

// ---- gcentral_conic ------------------------------------------------------------

gcentral_conic::gcentral_conic(gpoint* f1, gpoint* f2, gpoint* p, int type) : conic_type(type)
{
    parts[0] = RefHandle<gpoint>(f1);
    parts[1] = RefHandle<gpoint>(f2);
    parts[2] = RefHandle<gpoint>(p);
    if (type == s_ellipse::Parabola) {
        // For a parabola f1 is the vertex and f2 the focus, and p is not kept. Repeating the focus
        // in the third slot lets the loops over parts run without a null test.
        parts[2] = parts[1];
        SetEllipse(ParabolaFromPoints(f2->as_point(), f1->as_point()));
    } else {
        SetEllipse(ConicFromFociAndPoint(f1->as_point(), f2->as_point(), p->as_point(), type));
    }
    kept_conic = conic;
}

gcentral_conic::gcentral_conic(gpoint* vertex, gpoint* focus) : gcentral_conic(vertex, focus, focus, 2) {}

SCGObject gcentral_conic::NewFromParts(gpoint* a, gpoint* b, gpoint* c) const
{
    return SCGObject(new gcentral_conic(a, b, c, conic_type));
}

void gcentral_conic::AttachToEngine(constraint_engine& engine)
{
    // The indices 0 and 1 are what the conic steps read back as focus values, so they have to
    // match the slots of parts. For a parabola they mean vertex and focus, and the third part,
    // being the focus again, gets no on-curve edge.
    focus_edge[0] = SCGObject(new gconic_focus(parts[0].Get(), this, 0));
    focus_edge[1] = SCGObject(new gconic_focus(parts[1].Get(), this, 1));
    engine.InsertObject(focus_edge[0].Get());
    engine.InsertObject(focus_edge[1].Get());
    if (!IsParabola()) {
        on_curve_edge = SCGObject(new gon_curve(parts[2].Get(), this));
        engine.InsertObject(on_curve_edge.Get());
    }
}

void gcentral_conic::Detach()
{
    focus_edge[0] = SCGObject();
    focus_edge[1] = SCGObject();
    on_curve_edge = SCGObject();
}

bool gcentral_conic::PropagateRemovalMark()
{
    // True is returned only when the mark is set by this call. One marked part is enough, since
    // the conic is defined by all of them.
    if (Has(PlanFlag::removal_mark))
        return false;
    for (const auto& p : parts)
        if (p->Has(PlanFlag::removal_mark)) {
            SetFlag(PlanFlag::removal_mark, true);
            return true;
        }
    return false;
}

bool gcentral_conic::PropagateOrphanMark()
{
    if (!Has(PlanFlag::removal_mark))
        return false;
    bool any = false;
    // GiveOrphan stands before || on purpose: with any first, short-circuiting would stop the
    // marking after the first success. A parabola's focus appears twice in parts, and its second
    // visit simply reports no change.
    for (auto& p : parts)
        any = GiveOrphan(p.Get()) || any;
    any = GiveOrphan(focus_edge[0].Get()) || any;
    any = GiveOrphan(focus_edge[1].Get()) || any;
    if (!IsParabola())
        any = GiveOrphan(on_curve_edge.Get()) || any;
    return any;
}

void gcentral_conic::KeepEnds()
{
    if (Has(PlanFlag::removal_mark))
        return;
    // A conic that stays still needs its points, so it takes back orphan marks that other objects
    // may have given them.
    for (auto& p : parts)
        p->SetFlag(PlanFlag::orphan_mark, false);
}

void gcentral_conic::KeepInternalEdges()
{
    // Only the on-curve edge is released here; the focus edges keep their marks.
    if (!IsParabola() && on_curve_edge)
        on_curve_edge->SetFlag(PlanFlag::orphan_mark, false);
}

void gcentral_conic::PropagateSelection()
{
    for (const auto& p : parts)
        if (!SelectedOrByEnds(p.Get()))
            return;
    SetShapeFlag(ShapeFlag::selected_by_ends, true);
}

gobject* gcentral_conic::ReplicateInto(gob_list& copy)
{
    if (replica)
        return replica;
    gobject* r[3];
    for (int i = 0; i < 3; ++i)
        if (!(r[i] = parts[i]->ReplicateInto(copy)))
            return nullptr;
    return AdoptReplica(NewFromParts(static_cast<gpoint*>(r[0]), static_cast<gpoint*>(r[1]),
                                     static_cast<gpoint*>(r[2])),
                        copy);
}

void gcentral_conic::ClearReplica()
{
    replica = nullptr;
    for (auto& p : parts)
        p->ClearReplica();
}

gobject* gcentral_conic::MakeImageInEngine(constraint_engine& engine, gtransform& t,
                                           TransformedObjectCreationHandler* handler)
{
    gobject* r[3];
    // The type test guards the casts to gpoint below; an image of another type ends the attempt
    // with null.
    for (int i = 0; i < 3; ++i)
        if (!(r[i] = PartImage(engine, t, parts[i].Get(), handler)) || r[i]->GetTypeId() != GType::Point)
            return nullptr;
    SCGObject image =
        NewFromParts(static_cast<gpoint*>(r[0]), static_cast<gpoint*>(r[1]), static_cast<gpoint*>(r[2]));
    return FinishImage(engine, t, this, image, 0, handler);
}

void gcentral_conic::RederiveFromParts()
{
    s_point g1, g2;
    conic.GetFoci(g1, g2);
    s_point a = parts[0]->as_point(), b = parts[1]->as_point();
    // The parts are put in the order of the conic's present foci. With g1 = (-2, 0), g2 = (2, 0),
    // a = (3, 0) and b = (-1, 0) the product is -4 * 4 = -16, so a and b change places.
    if (s_vector::Dot(g1 - g2, a - b) < 0.0)
        std::swap(a, b);
    s_ellipse fresh;
    if (IsParabola()) {
        fresh = ParabolaFromPoints(b, a);
        for (int i = 0; i < 6; ++i) {
            const SCReal old = conic.GetCoefficient(i), now = fresh.GetCoefficient(i);
            // The first coefficient that is clearly nonzero in both equations sets the scale: old
            // 2 and new 0.5 multiply the new equation by 4. The curve stays the same, but its
            // equation keeps the former size and sign, on which SignedDistance's sign depends.
            if (std::abs(old.value) >= 1e-8 && std::abs(now.value) >= 1e-8) {
                fresh.ScaleCoefficients(old / now);
                break;
            }
        }
    } else {
        fresh = ConicFromFociAndPoint(a, b, parts[2]->as_point(), conic_type);
    }
    SetEllipse(fresh);
}

// ---- curve services ------------------------------------------------------------

bool CurvePointAt(const gobject* curve, SCReal t, s_point* out)
{
    // The curve services test in the same order: lines, circles, conics, then any other gcurve by
    // dynamic_cast. When they return false, out has not been written.
    if (!curve)
        return false;
    if (curve->IsLineLike()) {
        *out = static_cast<const gline*>(curve)->PointAt(t);
        return true;
    }
    const int type = curve->GetTypeId();
    if (type == GType::BasicCircle || type == GType::Circle) {
        *out = static_cast<const gbasic_circle*>(curve)->PointAt(t);
        return true;
    }
    if (const gellipse* e = AsEllipse(curve)) {
        *out = e->PointAt(t);
        return true;
    }
    // Function graphs, parametric curves, loci: their own services.
    if (const auto* c = dynamic_cast<const gcurve*>(curve)) {
        *out = c->PointAt(t);
        return true;
    }
    return false;
}

bool CurveProjectPoint(const gobject* curve, const s_vector& p, SCReal* t, s_point* out)
{
    if (!curve)
        return false;
    if (curve->IsLineLike()) {
        *out = static_cast<const gline*>(curve)->ProjectPoint(p, t);
        return true;
    }
    const int type = curve->GetTypeId();
    if (type == GType::BasicCircle || type == GType::Circle) {
        // Circles are projected here directly, with the direction angle from the centre as
        // parameter. For centre (1, 0), radius 2 and p = (1, 5), u is (0, 1), t a quarter turn and
        // the point (1, 2).
        const s_circle c = curve->as_circle();
        s_vector u = p - c.center;
        u.Normalize();
        if (t)
            *t = s_vector::GetAngle(u);
        *out = s_point(c.center + curve->GetRadius() * u);
        return true;
    }
    if (const gellipse* e = AsEllipse(curve)) {
        *out = e->ProjectPoint(p, t);
        return true;
    }
    if (const auto* c = dynamic_cast<const gcurve*>(curve)) {
        *out = c->ProjectPoint(p, t);
        return true;
    }
    return false;
}

bool CurveTangentAt(const gobject* curve, const s_vector& p, SCReal t, s_line* out)
{
    if (!curve)
        return false;
    // A line is its own tangent, so p and t play no part.
    if (curve->IsLineLike()) {
        *out = curve->as_line();
        return true;
    }
    const int type = curve->GetTypeId();
    if (type == GType::BasicCircle || type == GType::Circle) {
        // The radius through p is the normal. The result passes through p rather than its
        // projection, so it is a true tangent only for p on the circle.
        s_vector n = p - curve->as_circle().center;
        n.Normalize();
        *out = s_line::FromNormalAndPoint(n, p);
        return true;
    }
    if (const gellipse* e = AsEllipse(curve)) {
        *out = e->TangentAt(p, t);
        return true;
    }
    if (const auto* c = dynamic_cast<const gcurve*>(curve)) {
        *out = c->TangentAt(p, t);
        return true;
    }
    return false;
}
