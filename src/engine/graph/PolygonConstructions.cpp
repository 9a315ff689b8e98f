// Regular n-gon vertices and their steps.
#include "engine/graph/NgonVertices.h"

#include <algorithm>
#include <cmath>

#include "numeric/LinePlacement.h"

namespace {
// Holds the geometry of a regular n-gon and the steps that move it to fit the objects tied to it.
// The centre, vertex 0 and n define the shape, and the other corners, area and perimeter are
// derived from them on demand. GetConstruction picks a step from the open equations and the kind
// of the first open edge, Prepare takes far ends and indices from the edges, and Compute writes
// the result. Corner k lies 2 pi k / n backwards from vertex 0, so the steps turn a known corner
// forwards by that angle to recover vertex 0.
constexpr double kPi = 3.141592653589793;

// 2 pi index / n, combined in floating point.
SCReal Turn(int index, int n) { return SCReal(2.0 * kPi * index / n); }

s_point Rotated(const s_vector& p, SCReal angle, const s_vector& about)
{
    return TransformPoint(RotationAboutPoint(angle, about), p);
}

bool GiveOrphan(gobject* o)
{
    if (!o || o->Has(PlanFlag::orphan_mark))
        return false;
    o->SetFlag(PlanFlag::orphan_mark, true);
    return true;
}

gobject* FarEnd(const SCGObject& e, const SCGObject& v) { return AsEdge(e.Get())->GetOtherEnd(v.Get()); }

template <class Step, class... Args>
bool Make(std::unique_ptr<construction>* out, bool make, Args... args)
{
    if (make && out)
        *out = std::make_unique<Step>(args...);
    return true;
}
}

gngon::gngon(gpoint* c, gpoint* v, int count) : centre(c), corner(v) { SetSides(count); }

void gngon::SetSides(int count) { n = std::max(count, 3); }

// The % operator keeps the sign of i: for n = 5, i = -7 becomes -2 and then 3, so the result lies
// in 0 to n - 1.
int gngon::NormalizeIndex(int i) const
{
    i %= n;
    return i < 0 ? i + n : i;
}

s_point gngon::CornerPosition(int k) const
{
    return Rotated(corner->as_point(), Turn(NormalizeIndex(k), n).Negated(), centre->as_point());
}

SCReal gngon::Circumradius() const { return PointDistance(centre->as_point(), corner->as_point()); }

// Sums n triangles with two sides r and the angle 2 pi / n between them: n = 4 and r = 1 give 4 *
// 0.5 * 1 = 2.
SCReal gngon::Area() const
{
    const double r = Circumradius().value;
    return SCReal(n * 0.5 * r * r * std::sin(2.0 * kPi / n));
}

SCReal gngon::Perimeter() const { return SCReal(n * 2.0 * Circumradius().value * std::sin(kPi / n)); }

bool gngon::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    const gobject* e[2] = {nullptr, nullptr};
    const int count = OpenEdges(e, 2);
    gobject* self = const_cast<gngon*>(this);
    const int c1 = count > 0 ? e[0]->GetConstructionKindCode() : -1;
    // Each n-gon edge is set up with two equations, so 2 corresponds to one open edge and 4 to
    // two. A side edge in first place gets no step here.
    switch (open_equations) {
    case 0:
        return Make<null_construction>(out, make, self);
    case 2:
        if (c1 == GKind::NgonCentre)
            return Make<null_construction>(out, make, self);
        if (c1 == GKind::NgonPoint)
            return Make<construct_ngon_p>(out, make, self, const_cast<gobject*>(e[0]));
        return false;
    case 4:
        if (count < 2)
            return false;
        if (c1 == GKind::NgonCentre)
            return Make<construct_ngon_p>(out, make, self, const_cast<gobject*>(e[1]));
        if (c1 == GKind::NgonPoint)
            return Make<construct_ngon_p_p>(out, make, self, const_cast<gobject*>(e[0]), const_cast<gobject*>(e[1]));
        return false;
    default:
        return false;
    }
}

bool gngon::PropagateRemovalMark()
{
    if (Has(PlanFlag::removal_mark))
        return false;
    bool hit = centre->Has(PlanFlag::removal_mark) || corner->Has(PlanFlag::removal_mark);
    if (const auto* list = IncidentEdges())
        for (const SCGObject& e : *list)
            if (e->GetTypeId() == GTypeNgon::Corner && AsEdge(e.Get())->end1->Has(PlanFlag::removal_mark) &&
                IsIndexInRange(static_cast<const gngon_point*>(e.Get())->index))
                hit = true;
    if (hit)
        SetFlag(PlanFlag::removal_mark, true);
    return hit;
}

gobject* gngon::FindVertexPointEdge(int index) const
{
    if (const auto* list = IncidentEdges())
        for (const SCGObject& e : *list)
            if (e->IsActive() && e->GetTypeId() == GTypeNgon::Corner &&
                static_cast<const gngon_point*>(e.Get())->index == index)
                return AsEdge(e.Get())->end1;
    return nullptr;
}

// Only the centre is marked through the n-gon; the result is true only when that mark is new.
bool gngon::PropagateOrphanMark() { return Has(PlanFlag::removal_mark) && GiveOrphan(centre.Get()); }

void gngon::KeepEnds()
{
    if (Has(PlanFlag::removal_mark))
        return;
    centre->SetFlag(PlanFlag::orphan_mark, false);
    corner->SetFlag(PlanFlag::orphan_mark, false);
}

void gngon::PropagateSelection()
{
    if (const auto* list = IncidentEdges())
        for (const SCGObject& e : *list)
            if (e->GetTypeId() == GTypeNgon::Corner) {
                const gobject* p = AsEdge(e.Get())->end1;
                if (!p->IsSelected() && !p->HasShape(ShapeFlag::selected_by_ends))
                    return;
            }
    SetShapeFlag(ShapeFlag::selected_by_ends, true);
}

// An n-gon that already has a replica returns it, so reaching it by several routes makes one copy.
// Both points are replicated first because the new n-gon is built on them.
gobject* gngon::ReplicateInto(gob_list& copy)
{
    if (replica)
        return replica;
    gobject* c = centre->ReplicateInto(copy);
    gobject* v = corner->ReplicateInto(copy);
    if (!c || !v)
        return nullptr;
    return AdoptReplica(SCGObject(new gngon(static_cast<gpoint*>(c), static_cast<gpoint*>(v), n)), copy);
}

// ---- steps -----------------------------------------------------------------------

void construct_ngon_p::Prepare()
{
    x = SCGObject(FarEnd(edge_, target));
    i = static_cast<const gngon_point*>(edge_.Get())->index;
}

// Vertex i lands on X: the n-gon turns about its centre (known vertex 0
// point) or moves so that its corner i is at X, keeping its size and turn.
void construct_ngon_p::Compute()
{
    gngon& g = Ngon();
    const int k = g.NormalizeIndex(i);
    if (x.Get() == g.corner.Get()) {
        g.corner->SetPoint(Rotated(x->as_point(), Turn(k, g.n), g.centre->as_point()));
    } else {
        // CornerPosition reads both defining points, so the shift is taken before either moves.
        // With corner k at (2, 1) and X at (5, 3), centre and vertex 0 both move by (3, 2), which
        // keeps the radius and turn.
        const s_vector shift = x->as_point() - g.CornerPosition(k);
        g.centre->SetPoint(g.centre->as_point() + shift);
        g.corner->SetPoint(g.corner->as_point() + shift);
    }
    Succeeded();
}

void construct_ngon_p_p::Prepare()
{
    xi = SCGObject(FarEnd(edge1, target));
    xj = SCGObject(FarEnd(edge2, target));
    i = static_cast<const gngon_point*>(edge1.Get())->index;
    j = static_cast<const gngon_point*>(edge2.Get())->index;
}

void construct_ngon_p_p::Compute()
{
    gngon& g = Ngon();
    // Counts the steps from corner i to corner j, wrapped into 0 to n - 1: n = 5, i = 4 and j = 1
    // give -3, then 2.
    int d = g.NormalizeIndex(j) - g.NormalizeIndex(i);
    if (d < 0)
        d += g.n;
    const double theta = 2.0 * kPi * d / g.n;
    // This is the base angle of the triangle formed by the centre and the two corners, so the
    // centre lies |h| tan(beta) from the chord's midpoint. For n = 4 and d = 1, beta is pi/4 and
    // that distance is half the side. Past half a turn beta is negative and the centre falls on
    // the other side of the chord.
    const double beta = (kPi - theta) * 0.5;
    const s_vector pi = xi->as_point(), pj = xj->as_point();
    const s_vector h = SCReal(0.5) * (pj - pi);
    const s_vector m = pi + h;
    const s_vector u = h.UnitNormal();
    // Equal indices give d = 0 and beta = pi/2, where the tangent has no finite value; the centre
    // is then put at the midpoint.
    const SCReal e = (std::abs(beta - kPi / 2) < 1e-8 || std::abs(beta + kPi / 2) < 1e-8)
                         ? SCReal(0.0)
                         : h.Length() * SCRealTan(SCReal(beta));
    const s_vector z = m - e * u;
    g.centre->SetPoint(z);
    g.corner->SetPoint(Rotated(pj, Turn(g.NormalizeIndex(j), g.n), z));
    Succeeded();
}

void construct_ngon_center_p::Prepare()
{
    y = SCGObject(FarEnd(centre_edge, target));
    x = SCGObject(FarEnd(corner_edge, target));
    i = static_cast<const gngon_point*>(corner_edge.Get())->index;
}

void construct_ngon_center_p::Compute()
{
    gngon& g = Ngon();
    const int k = g.NormalizeIndex(i);
    const s_vector c = y->as_point();
    // Corner 0 takes X's position directly, without the rounding of a rotation. Other corners turn
    // about c, since g.centre holds its previous position until the next line.
    g.corner->SetPoint(k == 0 ? s_point(x->as_point()) : Rotated(x->as_point(), Turn(k, g.n), c));
    g.centre->SetPoint(c);
    Succeeded();
}

void construct_ngon_center_side::Prepare()
{
    y = SCGObject(FarEnd(centre_edge, target));
    l = SCGObject(FarEnd(side_edge, target));
    const auto* s = static_cast<const gngon_side*>(side_edge.Get());
    a = s->a;
    b = s->b;
}

void construct_ngon_center_side::Compute()
{
    gngon& g = Ngon();
    const int k = g.NormalizeIndex(std::min(a, b));
    const s_vector c = y->as_point();
    const s_line side = l->as_line();
    // The perpendicular from the centre meets the side at its middle. A corner is half of a 2 pi /
    // n step away, so this line turned by pi / n cuts the side at the corner; for n = 4 that is 45
    // degrees.
    const s_line r0 = RotatedLineThroughPoint(side, SCReal(kPi / 2), c);
    const s_line r1 = TransformLine(RotationAboutPoint(SCReal(kPi / g.n), c), r0);
    int status = 0;
    const s_point corner = IntersectLines(r1, side, &status, c);
    g.corner->SetPoint(k == 0 ? corner : Rotated(corner, Turn(k, g.n), c));
    g.centre->SetPoint(c);
    Succeeded();
}

void construct_ngon_center::Prepare() { y = SCGObject(FarEnd(centre_edge, target)); }

void construct_ngon_center::Compute()
{
    Ngon().centre->SetPoint(y->as_point());
    Succeeded();
}

void construct_c_ngon_special_point::Prepare()
{
    ngon = SCGObject(FarEnd(edge_, target));
    i = static_cast<const gngon_point*>(edge_.Get())->index;
}

void construct_c_ngon_special_point::Compute()
{
    const gngon& g = static_cast<const gngon&>(*ngon);
    // The position comes from the n-gon's current centre and vertex 0, so the n-gon has to be
    // computed first. CornerPosition reduces i modulo n.
    if (target->GetTypeId() == GType::Point)
        static_cast<gpoint&>(*target).SetKnownPosition(g.CornerPosition(i));
    Succeeded();
}
