// Line steps: common tangents, lines at an angle, with a direction, at a
// distance, and parallels.
#include "engine/graph/LineSteps.h"

#include <cmath>
#include <numbers>

#include "engine/graph/EdgeSides.h"
#include "engine/graph/Edges.h"
#include "numeric/LinePlacement.h"
#include "numeric/NumericTolerances.h"

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kNearlyZero = 1e-8;

const edge& E(const SCGObject& h) { return *static_cast<const edge*>(h.Get()); }
bool Finite(SCReal x) { return x.kind == SCReal::Finite; }
bool CircleLike(const SCGObject& h) { return h && IsCircleOrPointShape(h.Get()); }
bool LineLike(const SCGObject& h) { return h && IsLineShape(h.Get()); }
SCGObject FarEnd(const SCGObject& e, const SCGObject& t) { return SCGObject(E(e).GetOtherEnd(t.Get())); }
void Notify(const SCGObject& far, const SCGObject& e)
{
    if (far)
        far->NoteEdgeUse(*e);
}
bool NearlyZero(SCReal x) { return SCRealLess(SCRealAbs(x), SCReal(kNearlyZero)); }

s_point Anchor(const SCGObject& line)
{
    const int t = line->GetTypeId();
    if (t == GType::Line || t == GType::Segment || t == GType::Vector)
        return static_cast<const gline*>(line.Get())->AnchorPoint();
    return ProjectPointOntoLine(s_vector(0.0, 0.0), line->as_line());
}

// +1 when the unit normal of the direction (its left normal) agrees with
// the target's current normal, else -1. A segment of stated direction
// always takes the stated sense: a turn of more than a quarter from its
// last place would otherwise flip it.
int OrientationOf(const SCGObject& directionEdge, const gobject& target)
{
    if (StatedWayOf(&target) == directionEdge.Get())
        return 1;
    const s_vector direction = directionEdge->as_vector();
    return SCRealGreater(s_vector::Dot(direction.UnitNormal(), target.as_line().normal), SCReal(0.0)) ? 1 : -1;
}
}

void line_step::Place(const s_line& l)
{
    Succeeded();
    static_cast<gbasic_geomobj&>(*target).SetNumericLine(l);
}

// ---- two distances -------------------------------------------------------------

construct_l_d_d::construct_l_d_d(gobject* t, gobject* e1, gobject* e2) : line_step(t), edge1(e1), edge2(e2) { SetUp(); }

void construct_l_d_d::SetUp()
{
    neighbour1 = FarEnd(edge1, target);
    neighbour2 = FarEnd(edge2, target);
    Notify(neighbour1, edge1);
    Notify(neighbour2, edge2);
    // A segment's or vector's line through its own two ends points from its
    // start to its end. Kept from the last normal instead, a segment made
    // while its ends coincide (its normal then made up) would be turned
    // round the first time they part, and every angle at it would move to
    // the other corner. Any other line keeps the sense of its last normal
    // along the line through the centres (measured only then: every plan
    // of a drag step sets up each step more than once).
    branch = 0;
    const int type = target->GetTypeId();
    if ((type == GType::Segment || type == GType::Vector) && IsIncidenceEdge(E(edge1)) && IsIncidenceEdge(E(edge2))) {
        const auto& piece = static_cast<const gsegment&>(*target);
        if (neighbour1.Get() == piece.start.Get() && neighbour2.Get() == piece.end.Get())
            branch = 1;
        else if (neighbour1.Get() == piece.end.Get() && neighbour2.Get() == piece.start.Get())
            branch = -1;
    }
    throughOwnEnds_ = branch != 0;
    if (branch == 0) {
        const s_line M =
            LineThroughPoints(neighbour1->as_circle().center, neighbour2->as_circle().center, s_line());
        branch = SCRealLess(s_vector::Dot(M.normal, target->as_line().normal), SCReal(0.0)) ? -1 : 1;
    }
    // Through a point or circle the line has no side to keep: an incidence
    // reads the same either way, and Prepare ignores its code.
    side1 = IsIncidenceEdge(E(edge1)) ? -1 : EdgeSideCode(E(edge1));
    side2 = IsIncidenceEdge(E(edge2)) ? -1 : EdgeSideCode(E(edge2));
}

bool construct_l_d_d::InputsKnown() const
{
    return AllKnown({neighbour1.Get(), neighbour2.Get(), edge1.Get(), edge2.Get()});
}

void construct_l_d_d::Prepare()
{
    const int b = branch, s1 = side1, s2 = side2;
    SetUp();
    changed = (!IsIncidenceEdge(*edge1) && side1 != s1) || (!IsIncidenceEdge(*edge2) && side2 != s2) || branch != b;
}

int construct_l_d_d::Solve(s_line* out) const
{
    const SCReal d1 = EffectiveDistance(E(edge1), side1), d2 = EffectiveDistance(E(edge2), side2);
    if (!Finite(d1) || !Finite(d2) || !CircleLike(neighbour1) || !CircleLike(neighbour2))
        return 2;
    // choice 1 keeps the normal's sense along the line through the centres.
    int status = 1;
    *out = LineAtDistancesFromPoints(neighbour1->as_circle().center, d1, neighbour2->as_circle().center, d2,
                                     branch > 0 ? 1 : -1, &status, target->as_line());
    return status;
}

bool construct_l_d_d::HasSolution()
{
    // A line through both centres is always found: drawn through them, or
    // kept when they coincide. Planning asks this of every such line each
    // step, so it is not placed to be told.
    const SCReal d1 = EffectiveDistance(E(edge1), side1), d2 = EffectiveDistance(E(edge2), side2);
    if (!Finite(d1) || !Finite(d2) || !CircleLike(neighbour1) || !CircleLike(neighbour2))
        return false;
    if (IsBelow(d1, kNumericZero) && IsBelow(d2, kNumericZero))
        return true;
    s_line scratch;
    return Solve(&scratch) == 0;
}

void construct_l_d_d::Compute()
{
    s_line l;
    if (Solve(&l) != 0) {
        Unmark();
        return;
    }
    Place(l);
}

// ---- angle and distance --------------------------------------------------------

namespace {
int FlipOf(const SCGObject& angle, const SCGObject& target)
{
    const auto& a = static_cast<const gangle&>(*angle);
    int bit = (a.quadrant & gangle::orientation) ? 1 : 0;
    if (a.end1 == target.Get())
        bit = 1 - bit;
    return bit;
}

// The angle edge's value, plus pi with same_sense.
SCReal TurnOf(const SCGObject& angle)
{
    const auto& a = static_cast<const gangle&>(*angle);
    SCReal t = a.value;
    if (a.quadrant & gangle::same_sense)
        t = SCRealAdd(t, SCReal(kPi));
    return t;
}
}

construct_l_a_d::construct_l_a_d(gobject* t, gobject* a, gobject* d) : line_step(t), angle_edge(a), distance_edge(d)
{
    SetUp();
}

void construct_l_a_d::SetUp()
{
    reference = FarEnd(angle_edge, target);
    neighbour = FarEnd(distance_edge, target);
    Notify(reference, angle_edge);
    Notify(neighbour, distance_edge);
    side = EdgeSideCode(E(distance_edge));
    flip = FlipOf(angle_edge, target);
}

bool construct_l_a_d::InputsKnown() const
{
    return AllKnown({reference.Get(), neighbour.Get(), angle_edge.Get(), distance_edge.Get()});
}

void construct_l_a_d::Prepare()
{
    const int s = side;
    SetUp();
    changed = !IsIncidenceEdge(*distance_edge) && side != s;
}

void construct_l_a_d::Compute()
{
    const SCReal d = EffectiveDistance(E(distance_edge), side);
    SCReal theta = TurnOf(angle_edge);
    if (flip == 0)
        theta = theta.Negated();
    if (!LineLike(reference) || !CircleLike(neighbour) || !Finite(d) || !Finite(theta)) {
        Unmark();
        return;
    }
    Place(LineAtAngleAndDistance(reference->as_line(), theta, neighbour->as_circle().center, d));
}

construct_l_a::construct_l_a(gobject* t, gobject* a) : line_step(t), angle_edge(a) { SetUp(); }

void construct_l_a::SetUp()
{
    reference = FarEnd(angle_edge, target);
    Notify(reference, angle_edge);
    flip = FlipOf(angle_edge, target);
}

bool construct_l_a::InputsKnown() const { return AllKnown({reference.Get(), angle_edge.Get()}); }

void construct_l_a::Prepare()
{
    SetUp();
    changed = false;
}

void construct_l_a::Compute()
{
    SCReal theta = TurnOf(angle_edge);
    if (flip != 0)
        theta = theta.Negated();
    if (!LineLike(reference) || !LineLike(target) || !Finite(theta)) {
        Unmark();
        return;
    }
    s_point P;
    if (!NearlyZero(theta) && !NearlyZero(SCRealSubtract(theta, SCReal(kPi))) &&
        !NearlyZero(SCRealAdd(theta, SCReal(kPi))))
        P = IntersectLines(reference->as_line(), target->as_line(), nullptr, s_vector(0.0, 0.0));
    else
        P = Anchor(target);
    Place(RotatedLineThroughPoint(reference->as_line(), theta.Negated(), P));
}

// ---- direction -----------------------------------------------------------------

construct_l_dir_d::construct_l_dir_d(gobject* t, gobject* dir, gobject* d)
    : line_step(t), direction_edge(dir), distance_edge(d)
{
    SetUp();
}

void construct_l_dir_d::SetUp()
{
    neighbour = FarEnd(distance_edge, target);
    Notify(neighbour, distance_edge);
    side = EdgeSideCode(E(distance_edge));
    orientation = OrientationOf(direction_edge, *target);
}

bool construct_l_dir_d::InputsKnown() const
{
    return AllKnown({neighbour.Get(), direction_edge.Get(), distance_edge.Get()});
}

void construct_l_dir_d::Prepare()
{
    const int s = side, o = orientation;
    SetUp();
    changed = orientation != o || (!IsIncidenceEdge(*distance_edge) && side != s);
}

void construct_l_dir_d::Compute()
{
    const SCReal d = EffectiveDistance(E(distance_edge), side);
    if (!CircleLike(neighbour) || !Finite(d)) {
        Unmark();
        return;
    }
    const s_vector w = SCReal(static_cast<double>(orientation)) * direction_edge->as_vector();
    Place(LineWithDirectionAtDistance(w, neighbour->as_circle().center, d));
}

construct_l_dir::construct_l_dir(gobject* t, gobject* dir) : line_step(t), direction_edge(dir)
{
    orientation = OrientationOf(direction_edge, *target);
}

bool construct_l_dir::InputsKnown() const { return AllKnown({direction_edge.Get()}); }

void construct_l_dir::Prepare()
{
    const int o = orientation;
    orientation = OrientationOf(direction_edge, *target);
    changed = orientation != o;
}

void construct_l_dir::Compute()
{
    const s_vector v = direction_edge->as_vector();
    if (!LineLike(target) || !Finite(v.x) || !Finite(v.y)) {
        Unmark();
        return;
    }
    const s_vector w = SCReal(static_cast<double>(orientation)) * v;
    Place(LineWithDirectionAtDistance(w, Anchor(target), SCReal(0.0)));
}

// ---- one distance, parallel ----------------------------------------------------

construct_l_d::construct_l_d(gobject* t, gobject* e) : line_step(t), edge_(e) { SetUp(); }

void construct_l_d::SetUp()
{
    neighbour = FarEnd(edge_, target);
    Notify(neighbour, edge_);
    side = EdgeSideCode(E(edge_));
}

bool construct_l_d::InputsKnown() const { return AllKnown({neighbour.Get(), edge_.Get()}); }

void construct_l_d::Prepare()
{
    const int s = side;
    SetUp();
    changed = !IsIncidenceEdge(*edge_) && side != s;
}

void construct_l_d::Compute()
{
    const SCReal d = EffectiveDistance(E(edge_), side);
    if (!Finite(d)) {
        Unmark();
        return;
    }
    if (CircleLike(neighbour)) {
        Place(ParallelLineAtDistanceFromPoint(neighbour->as_circle().center, d, target->as_line()));
    } else if (LineLike(neighbour)) {
        const s_line n = neighbour->as_line();
        Place(s_line(n.normal, SCRealSubtract(n.constant, d)));
    } else {
        Unmark();
    }
}

construct_l_parallel_d::construct_l_parallel_d(gobject* t, gobject* e) : line_step(t), edge_(e) { SetUp(); }

void construct_l_parallel_d::SetUp()
{
    reference = FarEnd(edge_, target);
    Notify(reference, edge_);
    const s_line r = reference->as_line();
    side = SCRealGreater(LineEquationValue(Anchor(target), r), SCReal(0.0)) ? 1 : -1;
    orientation = SCRealGreater(s_vector::Dot(target->as_line().normal, r.normal), SCReal(0.0));
}

bool construct_l_parallel_d::InputsKnown() const { return AllKnown({reference.Get(), edge_.Get()}); }

void construct_l_parallel_d::Prepare()
{
    const int s = side;
    const bool o = orientation;
    SetUp();
    changed = side != s || orientation != o;
}

void construct_l_parallel_d::Compute()
{
    const SCReal v = SCRealMultiply(SCReal(static_cast<double>(side)), static_cast<const edge&>(*edge_).GetConstraintValue());
    if (!Finite(v)) {
        Unmark();
        return;
    }
    const s_line r = reference->as_line();
    s_line l(r.normal, SCRealSubtract(r.constant, v));
    if (!orientation)
        l = l.Flipped();
    Place(l);
}
