// Construction choice of points, circles and lines: which step places the
// vertex from its open edges, read from the open count and the kind codes
// of the first open edges (in incident-list order).
#include "engine/graph/CircleSteps.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/CurveApproximation.h"
#include "engine/graph/NgonVertices.h"
#include "engine/graph/PointConstructions.h"
#include "engine/graph/TransformationConstructions.h"
#include "engine/graph/Edges.h"
#include "engine/graph/LineSteps.h"
#include "engine/graph/StepChoice.h"
#include "engine/graph/Vertices.h"

namespace {

using step_choice::G;
using step_choice::Make;
using step_choice::OpenEdgeKinds;
using step_choice::OtherEnd;

// Whether u and w are tied through a congruence object for the placed vertex.
bool TiedByCongruence(const gobject* placed, const gobject* u, const gobject* w)
{
    // Answers the partner of x under the first congruence in list order that gives one, or null
    // when none does. Congruences that are ignored for the placed vertex are passed over.
    auto partnerVia = [placed](const gobject* x) -> const gobject* {
        // A congruence object is a neighbour of x through an open edge.
        if (const auto* list = x->IncidentEdges())
            for (const SCGObject& e : *list) {
                if (!e->IsActive() || !e->IsEdge())
                    continue;
                const gobject* o = static_cast<const edge*>(e.Get())->GetOtherEnd(x);
                if (!o || o->GetKindCode() != GKind::Congruence)
                    continue;
                const auto* k = static_cast<const gcongruence*>(o);
                if (k->IgnoredFor(placed))
                    continue;
                if (const gobject* p = k->PartnerOf(x, placed))
                    return p;
            }
        return nullptr;
    };
    const gobject* pu = partnerVia(u);
    const gobject* pw = partnerVia(w);
    // The direct tie: the partner of one end is the other end itself. It counts only while an open
    // edge also joins the two, and the next test repeats it with u and w exchanged.
    if (pu && u->IsOpenlyJoinedTo(w) && pu == w)
        return true;
    if (pw && w->IsOpenlyJoinedTo(u) && pw == u)
        return true;
    // The indirect tie: both ends lead to the same third object. With partners p and p the answer
    // is true, with p and q it is false, and two null partners do not count as equal.
    return pu && pw && pu == pw;
}

// Whether x is a congruence vertex that sits on the point p when it places
// v: circles about the two have one centre and never fix v between them.
bool CongruenceSitsOn(const gobject* x, const gobject* p, const gobject* v)
{
    return x->GetKindCode() == GKind::Congruence && static_cast<const gcongruence*>(x)->AnchorFor(v) == p;
}

// The point a circle about x for v is centred on: the point a congruence
// vertex sits on when it places v, else x itself.
const gobject* CentreFor(const gobject* x, const gobject* v)
{
    // A congruence without an anchor for v falls through and stands for itself, so the result is
    // null only if x is.
    if (x->GetKindCode() == GKind::Congruence)
        if (const gobject* p = static_cast<const gcongruence*>(x)->AnchorFor(v))
            return p;
    return x;
}

// Tells whether two distance edges can place v as the meeting of two circles. It refuses pairs
// whose circles share a centre or whose ends are already tied to each other, since such a pair
// does not give two independent conditions on v. It reads only the far ends and v, so the caller
// must have checked that both edges are distances.
bool TwoDistanceTest(const gobject* v, const gobject* e1, const gobject* e2)
{
    const gobject* u = OtherEnd(e1, v);
    const gobject* w = OtherEnd(e2, v);
    // With a far end missing there is nothing to compare, so the pair is not refused here.
    if (!u || !w)
        return true;
    // Two congruences copying lengths to v from one common end: both
    // circles are about that point.
    if (CongruenceSitsOn(u, w, v) || CongruenceSitsOn(w, u, v) || CentreFor(u, v) == CentreFor(w, v))
        return false;
    if (TiedByCongruence(v, u, w))
        return false;
    // A circle about the point a congruence vertex sits on is also about
    // the vertex.
    if (CentreFor(u, v)->FindEdgeOfType(CentreFor(w, v), GType::Concentric))
        return false;
    if (u->HasTwoLineRelations(w))
        return false;
    return true;
}

// Accepts a dependency only when it is the single open edge and v is its end2. At end1 the same
// edge gives v no step.
bool DependentEndOnly(const gobject* v, const gobject* first, int n)
{
    return n == 1 && static_cast<const edge*>(first)->end2 == v;
}

// No open equation, or two on a held or fixed vertex: it keeps its shape.
bool KeepsItsShape(const gobject& v)
{
    // A held vertex with one open equation is not covered: it goes on to the one-equation steps
    // like a free one.
    return v.open_equations == 0 || (v.open_equations == 2 && v.IsHeldOrFixed());
}
}

// Gives callers the same test that GetConstruction applies to two distances, so both agree on
// which pairs are usable.
bool gcirc::CanUseTwoDistances(const gobject* e1, const gobject* e2) const { return TwoDistanceTest(this, e1, e2); }

// Serves points and circles alike. The open equation count picks the group of steps, then the kind
// codes pick the step, and false means that no step fits yet. Pairs are matched in one order only:
// with two equations open, a distance followed by a radius is accepted, while a radius followed by
// a distance ends in the default branch. The incident list therefore has to present the kinds in
// the order tested here.
bool gcirc::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    const OpenEdgeKinds open(*this, 3);
    const gobject* const* e = open.e;
    const int n = open.n, c1 = open.code[0], c2 = open.code[1], c3 = open.code[2];
    // The choice itself changes nothing in the vertex, but the steps keep a handle through which
    // they write their target, so they need it non-const.
    gobject* self = const_cast<gcirc*>(this);
    // Has to come before the test for an open edge, because a vertex with no open equation may
    // have no open edge left and still needs its null step.
    if (KeepsItsShape(*this))
        return Make<null_construction>(out, make, self);
    // Every other step reads at least one open edge.
    if (n < 1)
        return false;
    switch (open_equations) {
    case 1:
        if (c1 == GKind::DistanceFamily)
            return Make<construct_c_d>(out, make, self, G(e[0]));
        if (c1 == GKind::Radius)
            return Make<construct_c_radius>(out, make, self, G(e[0]));
        if (c1 == GKind::OnCurve)
            return Make<construct_p_on_curve>(out, make, self, G(e[0]));
        // Circles reach this code too, and the type test keeps them from getting an animation
        // step.
        if (c1 == GKind::Animation)
            return GetTypeId() == GType::Point && Make<construct_p_animation>(out, make, self, G(e[0]));
        if (c1 == GKind::CurveApproximationPoint)
            return Make<construct_c_curve_approximation_point>(out, make, self, G(e[0]));
        return false;
    case 2:
        switch (c1) {
        case GKind::Concentric:
            return n == 1 && Make<construct_c_concentric>(out, make, self, G(e[0]));
        case GKind::DistanceFamily:
            if (c2 == GKind::DistanceFamily) {
                if (!TwoDistanceTest(this, e[0], e[1]))
                    return false;
                // A known radius leaves only the centre to find, so two distances are enough. A
                // third open edge is handed over when there is one, otherwise null. Without a
                // fixed radius the two distances leave one freedom, and a different step takes the
                // case.
                if (HasFixedRadius())
                    return Make<construct_c_d_d>(out, make, self, G(e[0]), G(e[1]), n > 2 ? G(e[2]) : nullptr);
                return Make<construct_c_d_d_free_radius>(out, make, self, G(e[0]), G(e[1]));
            }
            if (c2 == GKind::Radius)
                return Make<construct_c_d_radius>(out, make, self, G(e[0]), G(e[1]));
            return false;
        case GKind::Dependency:
            // The null step computes nothing, so planning the dependent end this way leaves its
            // shape as it is.
            return DependentEndOnly(this, e[0], n) && Make<null_construction>(out, make, self);
        case GKind::NgonCentre:
            return n == 1 && Make<null_construction>(out, make, self);
        case GKind::Image:
            return ImageRule(this, e[0], n, out, make);
        // This step is built from the two ends of the edge, not from the edge and this vertex, so
        // the order of end1 and end2 matters.
        case GKind::TransformDefinition:
            return n == 1 && Make<construct_p_central_transform>(out, make, static_cast<const edge*>(e[0])->end1,
                                                                 static_cast<const edge*>(e[0])->end2);
        case GKind::VectorDifference:
            return n == 1 && Make<construct_p_vector_difference>(out, make, self, G(e[0]));
        case GKind::OnCurve:
            // The curve edge comes first in the list, but the step is given the second edge, here
            // and in the next case.
            if (c2 == GKind::Animation)
                return GetTypeId() == GType::Point && Make<construct_p_animation>(out, make, self, G(e[1]));
            if (c2 == GKind::CurveApproximationPoint)
                return Make<construct_c_curve_approximation_point>(out, make, self, G(e[1]));
            return false;
        case GKind::NgonPoint:
            return n == 1 && Make<construct_c_ngon_special_point>(out, make, self, G(e[0]));
        case GKind::Coordinates: {
            // The step needs the concrete point and coordinate types. A failed cast leaves a null
            // pointer and the choice answers false, so a circle with a coordinates edge gets no
            // step.
            auto* p = dynamic_cast<gpoint*>(self);
            auto* c = dynamic_cast<gcoordinates*>(G(e[0]));
            return n == 1 && p && c && Make<construct_c_coordinates>(out, make, p, c);
        }
        default:
            return false;
        }
    case 3:
        // Three open equations mean that centre and radius are both still to be found, which a
        // held vertex or a fixed radius contradicts.
        if (IsHeldOrFixed() || HasFixedRadius())
            return false;
        if (c1 == GKind::Equation) {
            auto* k = dynamic_cast<gbasic_circle*>(self);
            auto* c = dynamic_cast<gcircle_equation*>(G(e[0]));
            return n == 1 && k && c && Make<construct_c_equation>(out, make, k, c);
        }
        // The equation step above takes a single edge, whereas the steps below read a second one.
        if (n < 2)
            return false;
        if (c1 == GKind::Concentric) {
            if (c2 == GKind::DistanceFamily) {
                // The distance has to lead to another object than the one that gives the centre.
                if (OtherEnd(e[0], this) == OtherEnd(e[1], this))
                    return false;
                return Make<construct_c_concentric_d>(out, make, self, G(e[0]), G(e[1]));
            }
            if (c2 == GKind::Radius)
                return Make<construct_c_concentric_radius>(out, make, self, G(e[0]), G(e[1]));
            return false;
        }
        // One step serves both three distances and two distances with a radius. The radius is
        // recognised only as the third edge, so distance, radius, distance is refused.
        if (c1 == GKind::DistanceFamily && c2 == GKind::DistanceFamily &&
            (c3 == GKind::DistanceFamily || c3 == GKind::Radius))
            return Make<construct_c_d_d_d>(out, make, self, G(e[0]), G(e[1]), G(e[2]));
        return false;
    default:
        return false;
    }
}

// Works like the choice for circles, but a line has only two freedoms: two open edges are enough
// to read, and counts above two get no step.
bool gline::GetConstruction(std::unique_ptr<construction>* out, bool make) const
{
    const OpenEdgeKinds open(*this, 2);
    const gobject* const* e = open.e;
    const int n = open.n, c1 = open.code[0], c2 = open.code[1];
    gobject* self = const_cast<gline*>(this);
    if (KeepsItsShape(*this))
        return Make<null_construction>(out, make, self);
    // Every other step reads at least one open edge.
    if (n < 1)
        return false;
    switch (open_equations) {
    case 1:
        if (c1 == GKind::DistanceFamily)
            return Make<construct_l_d>(out, make, self, G(e[0]));
        if (c1 == GKind::Angle)
            return Make<construct_l_a>(out, make, self, G(e[0]));
        if (c1 == GKind::Direction)
            return Make<construct_l_dir>(out, make, self, G(e[0]));
        return false;
    case 2:
        switch (c1) {
        case GKind::DistanceFamily:
            // A single distance edge may carry both equations, and then it fixes the line alone.
            // This must be tested before the second edge is looked at, or such an edge followed by
            // another distance would be taken for an ordinary pair.
            if (e[0]->Equations() == 2)
                return Make<construct_l_parallel_d>(out, make, self, G(e[0]));
            if (c2 == GKind::DistanceFamily)
                return Make<construct_l_d_d>(out, make, self, G(e[0]), G(e[1]));
            // The step takes the angle edge first, while the list holds the distance first, so the
            // two are passed exchanged: e[1] is the angle and e[0] the distance. The direction
            // case below does the same.
            if (c2 == GKind::Angle)
                return Make<construct_l_a_d>(out, make, self, G(e[1]), G(e[0]));
            if (c2 == GKind::Direction)
                return Make<construct_l_dir_d>(out, make, self, G(e[1]), G(e[0]));
            return false;
        case GKind::Dependency:
            return DependentEndOnly(this, e[0], n) && Make<null_construction>(out, make, self);
        case GKind::Image:
            return ImageRule(this, e[0], n, out, make);
        case GKind::Equation: {
            auto* c = dynamic_cast<gline_equation*>(G(e[0]));
            // The equation must be the only open edge and of the line's own equation type,
            // otherwise the line gets no step.
            return n == 1 && c && Make<construct_l_equation>(out, make, const_cast<gline*>(this), c);
        }
        default:
            return false;
        }
    default:
        return false;
    }
}
