// Point and derived-line steps, and the construction choice of the
// relation vertices.
#include "engine/graph/PointConstructions.h"

#include <cmath>

#include "engine/graph/ConicVertices.h"
#include "engine/graph/Edges.h"
#include "engine/graph/TransformationConstructions.h"
#include "numeric/LinePlacement.h"

namespace {
// Computes points and lines from objects already known, and lets a relation vertex choose the step
// that solves for its missing part. The midpoint, ratio and bisector relations look for the
// planned dependency edge, take the part of the same index as the target and pass the other parts
// on as inputs. The step's Compute later reads the inputs' current positions, writes the target
// and ends with Succeeded, or calls Unmark where the numbers allow no result.
constexpr double kNearlyZero = 1e-8;

bool Finite(SCReal x) { return x.kind == SCReal::Finite && std::isfinite(x.value); }

void PlacePoint(gobject& target, const s_vector& p)
{
    if (target.GetTypeId() == GType::Point)
        static_cast<gpoint&>(target).SetKnownPosition(p);
    else if (gbasic_geomobj* g = AsGeom(&target))
        g->SetNumericPoint(p);
}

void PlaceLine(gobject& target, const s_line& l)
{
    if (gbasic_geomobj* g = AsGeom(&target))
        g->SetNumericLine(l);
}

template <class Step, class... Args>
bool Make(std::unique_ptr<construction>* out, bool make, Args... args)
{
    if (make && out)
        *out = std::make_unique<Step>(args...);
    return true;
}

bool Planned(const SCGObject& e) { return e && e->Has(PlanFlag::planned); }
}

// Mode 0 solves m = (a + b) / 2 for the missing end: with midpoint 3 and known end 1 the target
// lands at 2 * 3 - 1 = 5.
void construct_mid_point::Compute()
{
    const s_vector pa = a->as_point(), pb = b->as_point();
    if (mode == 1)
        PlacePoint(*target, SCReal(0.5) * (pa + pb));
    else
        PlacePoint(*target, SCReal(2.0) * pa - pb);
    Succeeded();
}

// The modes solve one equation for different unknowns. With r = 0.25, A = 0 and B = 8, mode 2
// gives P = 2, mode 1 gives 4 * 2 - 3 * 0 = 8, and mode 0 gives 4/3 * 2 - 1/3 * 8 = 0. The ratio
// is read from the relation on each call, so a changed ratio takes effect at the next Compute.
void construct_proportional_point::Compute()
{
    const SCReal r = static_cast<const gproportionalpoint*>(relation.Get())->ratio;
    if (!Finite(r)) {
        Unmark();
        return;
    }
    const s_vector pa = a->as_point(), pb = b->as_point();
    s_vector out;
    switch (own_mode) {
    case 2:
        out = r * pb + (SCReal(1.0) - r) * pa;
        break;
    case 1: {
        // At r = 0 P coincides with A wherever B is, so B cannot be recovered; mode 0 has the same
        // limit at r = 1, where P says nothing about A.
        if (std::abs(r.value) < kNearlyZero) {
            Unmark();
            return;
        }
        const SCReal s = SCReal(1.0) / r;
        out = s * pa - ((SCReal(1.0) - r) * s) * pb;
        break;
    }
    default: {
        if (std::abs(1.0 - r.value) < kNearlyZero) {
            Unmark();
            return;
        }
        const SCReal s = SCReal(1.0) / (SCReal(1.0) - r);
        out = s * pa - (r * s) * pb;
        break;
    }
    }
    PlacePoint(*target, out);
    Succeeded();
}

// Compute writes both the length edge and the congruence object, so both lose their state here
// before the base class does its part.
void construct_congruence_endpoint::Unmark()
{
    length->SetFlag(PlanFlag::known, false);
    congruence->SetShapeFlag(ShapeFlag::defined, false);
    construction::Unmark();
}

void construct_congruence_endpoint::Compute()
{
    length->SetValue(PointDistance(q->as_point(), r->as_point()));
    auto* k = static_cast<gcongruence*>(congruence.Get());
    k->PlaceAtPoint(s->as_point());
    k->recorded = s.Get();
    Succeeded();
}

// The length must be known before the steps that read it are prepared.
void construct_congruence_endpoint::Prepare()
{
    Compute();
    changed = false;
}

void construct_congruence_midpoint::Compute()
{
    auto* k = static_cast<gcongruence*>(target.Get());
    k->SetNumericLine(PerpendicularBisector(a->as_point(), b->as_point(), k->as_line()));
    Succeeded();
}

void construct_congruence_midpoint::Prepare()
{
    Compute();
    changed = false;
}

void construct_perpendicular_bisector::Compute()
{
    PlaceLine(*target, PerpendicularBisector(a->as_point(), b->as_point(), target->as_line()));
    Succeeded();
}

// A bisector's normal can point either way. The sign k records which way agrees with the target's
// line at this moment, so the target and both lines must already hold positions when the step is
// built; a dot product of 0 counts as -1.
construct_angle_bisector_mid_line::construct_angle_bisector_mid_line(gobject* l1_, gobject* l2_, int s1_, int s2_,
                                                                     gobject* target_)
    : l1(l1_), l2(l2_), target(target_), s1(s1_), s2(s2_)
{
    const s_line l = AngleBisectorLine(l1->as_line(), s1, l2->as_line(), s2);
    k = s_vector::Dot(l.normal, target->as_line().normal) > 0.0 ? 1 : -1;
}

void construct_angle_bisector_mid_line::Compute()
{
    const s_line a = l1->as_line(), b = l2->as_line();
    const double d = s_vector::Dot(a.normal.Normalized(), b.normal.Normalized()).value;
    // Parallel normals, alike or opposed, are turned away. With d as a cosine and 1 - cos(t) close
    // to t * t / 2, the limit of 1e-8 covers lines within about 1.4e-4 radians of parallel.
    if (std::abs(d + 1.0) < kNearlyZero || std::abs(d - 1.0) < kNearlyZero) {
        Unmark();
        return;
    }
    s_line l = AngleBisectorLine(a, s1, b, s2);
    if (k < 0)
        l = l.Flipped();
    PlaceLine(*target, l);
    Succeeded();
}

construct_p_vector_difference::construct_p_vector_difference(gobject* target_, gobject* e)
    : target(target_), edge_(e)
{
    const edge* d = AsEdge(e);
    far = SCGObject(d->GetOtherEnd(target_));
    // The edge holds end2 - end1: the second end is the first plus the
    // vector, the first the second minus it.
    reversed = d->end1 == target_;
}

void construct_p_vector_difference::Compute()
{
    s_vector v = edge_->as_vector();
    if (!Finite(v.x) || !Finite(v.y)) {
        Unmark();
        return;
    }
    // With end1 = 2 and end2 = 5 the edge holds 3: a target at end2 gets 2 + 3 = 5, a target at
    // end1 gets 5 - 3 = 2.
    if (reversed)
        v = v.Negated();
    if (target->GetTypeId() == GType::Point)
        static_cast<gpoint&>(*target).SetPoint(far->as_point() + v);
    Succeeded();
}

// InputsKnown tests curve, which is not set until this has looked it up through the edge.
void construct_p_on_curve::Prepare()
{
    curve = SCGObject(AsEdge(edge_.Get())->GetOtherEnd(target.Get()));
    changed = false;
}

void construct_p_on_curve::Compute()
{
    auto* g = AsGeom(target.Get());
    if (!g)
        return;
    // The stored parameter is passed by address so that the projection can update it before it is
    // stored again below. If the projection fails, the point stays where it is.
    SCReal t = g->current.v[3];
    s_point p;
    if (!CurveProjectPoint(curve.Get(), target->as_point(), &t, &p))
        p = target->as_point();
    PlacePoint(*target, p);
    g->SetShapeParameter(t);
    Succeeded();
}

void construct_p_animation::Compute()
{
    s_point p;
    if (!CurvePointAt(curve.Get(), edge_->GetValue(), &p) || !Finite(p.x) || !Finite(p.y)) {
        Unmark();
        return;
    }
    PlacePoint(*target, p);
    Succeeded();
}

void construct_curve_tangent::Compute()
{
    const auto* g = AsGeom(point.Get());
    // This is the slot construct_p_on_curve reads as its curve parameter; a point that is no
    // geometric object uses 0.
    const SCReal t = g ? g->current.v[3] : SCReal(0.0);
    s_line l;
    if (CurveTangentAt(curve.Get(), point->as_point(), t, &l))
        PlaceLine(*target, l);
    Succeeded();
}

// ---- relation vertices ------------------------------------------------------

bool gmidpoint::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    if (open_equations != 4)
        return false;
    gobject *a = parts[0].Get(), *b = parts[1].Get(), *m = parts[2].Get();
    if (Planned(dependency[2]))
        return Make<construct_mid_point>(out, make, a, b, m, 1);
    if (Planned(dependency[1]))
        return Make<construct_mid_point>(out, make, m, a, b, 0);
    return Make<construct_mid_point>(out, make, m, b, a, 0);
}

bool gproportionalpoint::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    if (open_equations != 4)
        return false;
    gobject *a = parts[0].Get(), *b = parts[1].Get(), *p = parts[2].Get();
    gobject* self = const_cast<gproportionalpoint*>(this);
    if (Planned(dependency[2]))
        return Make<construct_proportional_point>(out, make, a, b, p, self, 2);
    if (Planned(dependency[1]))
        return Make<construct_proportional_point>(out, make, p, a, b, self, 1);
    return Make<construct_proportional_point>(out, make, p, b, a, self, 0);
}

bool gperpendicular_bisector::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    if (open_equations != 4)
        return false;
    gobject *a = parts[0].Get(), *b = parts[1].Get(), *l = parts[2].Get();
    if (Planned(dependency[2]))
        return Make<construct_perpendicular_bisector>(out, make, a, b, l);
    // Each end is the mirror image of the other in the bisector, so a missing end needs only a
    // reflection.
    if (Planned(dependency[1]))
        return Make<construct_reflection>(out, make, a, l, b);
    return Make<construct_reflection>(out, make, b, l, a);
}

bool gangle_bisector::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    if (open_equations != 4)
        return false;
    gobject *l1 = parts[0].Get(), *l2 = parts[1].Get(), *m = parts[2].Get();
    if (Planned(dependency[2]))
        return Make<construct_angle_bisector_mid_line>(out, make, l1, l2, s1, s2, m);
    if (Planned(dependency[1]))
        return Make<construct_reflection>(out, make, l1, m, l2);
    return Make<construct_reflection>(out, make, l2, m, l1);
}

// The target is the tangent line whichever edge is planned; no step here moves the curve or the
// point.
bool gcurve_tangent::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    if (open_equations != 4)
        return false;
    if (make && out)
        *out = MakeTangentStep();
    return true;
}

std::unique_ptr<construction> gcurve_tangent::MakeTangentStep() const
{
    return std::make_unique<construct_curve_tangent>(parts[0].Get(), parts[1].Get(), parts[2].Get());
}

bool gcurve_tangent::PropagateRemovalMark()
{
    if (!grelation::PropagateRemovalMark())
        return false;
    for (SCGObject& d : dependency)
        if (d)
            d->SetFlag(PlanFlag::removal_mark, true);
    if (parts[2])
        parts[2]->SetFlag(PlanFlag::removal_mark, true);
    return true;
}

// Selecting both the curve and the tangent line also brings in the touching point between them.
void gcurve_tangent::PropagateSelection()
{
    auto sel = [](const SCGObject& o) {
        return o && (o->IsSelected() || o->HasShape(ShapeFlag::selected_by_ends));
    };
    if (!sel(parts[0]) || !sel(parts[2]))
        return;
    SetShapeFlag(ShapeFlag::selected_by_ends, true);
    if (parts[1])
        parts[1]->SetShapeFlag(ShapeFlag::selected_by_ends, true);
}
