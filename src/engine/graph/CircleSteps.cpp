// Circle and point steps from one, two or three incidence, tangency or
// distance conditions.
#include "engine/graph/CircleSteps.h"

#include <cmath>

#include "engine/graph/EdgeSides.h"
#include "engine/graph/Edges.h"
#include "numeric/LinePlacement.h"
#include "numeric/NumericTolerances.h"
#include "numeric/PointPlacement.h"
#include "numeric/TangentCircles.h"

namespace {
constexpr double kTurnThreshold = 0.001;
constexpr double kBranchTolerance = 1e-8;
// Two conditions that cross at a smaller angle than this (its sine, about
// 17 degrees) fix the centre only weakly: a small move of a neighbour moves
// the centre by up to 1/sine times as much, chains of such steps multiply
// it, and two conditions that just touch lose their solution at the first
// move. Strict planning treats such a crossing as no solution, so that
// another vertex (often a held point) is released instead; the accepting
// passes still take it when nothing better exists.
constexpr double kMinCrossingSine = 0.3;

const edge& E(const SCGObject& h) { return *static_cast<const edge*>(h.Get()); }
gbasic_geomobj& G(const SCGObject& h) { return *static_cast<gbasic_geomobj*>(h.Get()); }
gcirc& C(const SCGObject& h) { return *static_cast<gcirc*>(h.Get()); }
bool Finite(SCReal x) { return x.kind == SCReal::Finite; }
bool CircleLike(const SCGObject& h) { return h && IsCircleOrPointShape(h.Get()); }
bool LineLike(const SCGObject& h) { return h && IsLineShape(h.Get()); }

SCGObject FarEnd(const SCGObject& e, const SCGObject& target)
{
    if (!e)
        return SCGObject();
    return SCGObject(E(e).GetOtherEnd(target.Get()));
}

void Notify(const SCGObject& far, const SCGObject& e)
{
    if (far && e)
        far->NoteEdgeUse(*e);
}

// When the target ends a segment of stated direction, the other end, with
// the way (out) the target lies from it; null otherwise.
const gobject* DirectedOtherEnd(const SCGObject& line, const SCGObject& target, s_vector* way)
{
    const gdirection* stated = StatedWayOf(line.Get());
    if (stated == nullptr)
        return nullptr;
    const auto& s = static_cast<const gsegment&>(*line);
    if (target.Get() == s.end.Get()) {
        *way = stated->as_vector();
        return s.start.Get();
    }
    if (target.Get() == s.start.Get()) {
        *way = stated->as_vector().Negated();
        return s.end.Get();
    }
    return nullptr;
}

// Whether o is the point p, or a circle about p.
bool IsOrIsAbout(const SCGObject& o, const gobject* p)
{
    return o.Get() == p || (o->GetTypeId() == GType::Circle && static_cast<const gcircle&>(*o).centre.Get() == p);
}
}

void circle_step::PlaceCentre(const s_point& centre)
{
    Succeeded();
    G(target).SetNumericPoint(centre);
}

void circle_step::PlaceCircle(const s_circle& circle)
{
    Succeeded();
    static_cast<gbasic_circle&>(*target).SetCircle(circle);
}

bool circle_step::TakeRadius(const SCGObject& radius_edge)
{
    const SCReal r = radius_edge->GetValue();
    if (!Finite(r)) {
        Unmark();
        return false;
    }
    C(target).SetRadiusKeepingPrevious(r);
    return true;
}

// ---- one condition ---------------------------------------------------------------

construct_c_d::construct_c_d(gobject* t, gobject* e) : circle_step(t), edge_(e) { SetUp(); }

void construct_c_d::SetUp()
{
    neighbour = FarEnd(edge_, target);
    Notify(neighbour, edge_);
    side = EdgeSideCode(E(edge_));
}

bool construct_c_d::InputsKnown() const { return AllKnown({neighbour.Get(), edge_.Get()}); }

void construct_c_d::Prepare()
{
    const int old = side;
    SetUp();
    changed = side != old && !IsIncidenceEdge(*edge_);
}

void construct_c_d::Compute()
{
    s_point P = target->as_point();
    const SCReal d = EffectiveDistance(E(edge_), side);
    if (!Finite(d) || !neighbour) {
        Unmark();
        return;
    }
    s_point centre;
    if (CircleLike(neighbour)) {
        centre = PointAtDistanceTowards(neighbour->as_circle().center, d, P);
    } else if (LineLike(neighbour)) {
        const auto& n = G(neighbour);
        const s_line L0 = n.GetPreviousNumericLine();
        const s_line L1 = neighbour->as_line();
        const SCReal dot = SCRealAbs(s_vector::Dot(L0.normal, L1.normal));
        if (n.previous.kind == NumericShape::LineKind &&
            SCRealGreater(SCRealSubtract(SCReal(1.0), dot), SCReal(kTurnThreshold)))
            P = TransformPoint(LineOntoLineTransform(L0, L1), P);
        centre = PointAtDistanceFromLine(L1, d, P);
    } else {
        Unmark();
        return;
    }
    PlaceCentre(centre);
}

construct_c_d_radius::construct_c_d_radius(gobject* t, gobject* e, gobject* r) : construct_c_d(t, e), radius_edge(r)
{
}

bool construct_c_d_radius::InputsKnown() const
{
    return AllKnown({radius_edge.Get()}) && construct_c_d::InputsKnown();
}

void construct_c_d_radius::Compute()
{
    if (TakeRadius(radius_edge))
        construct_c_d::Compute();
}

construct_c_concentric::construct_c_concentric(gobject* t, gobject* e) : circle_step(t), edge_(e)
{
    partner = FarEnd(edge_, target);
}

bool construct_c_concentric::InputsKnown() const { return AllKnown({partner.Get()}); }

void construct_c_concentric::Prepare()
{
    partner = FarEnd(edge_, target);
    Notify(partner, edge_);
    changed = false;
}

void construct_c_concentric::Compute()
{
    if (!CircleLike(partner)) {
        Unmark();
        return;
    }
    PlaceCentre(partner->as_circle().center);
}

construct_c_concentric_radius::construct_c_concentric_radius(gobject* t, gobject* e, gobject* r)
    : construct_c_concentric(t, e), radius_edge(r)
{
}

bool construct_c_concentric_radius::InputsKnown() const { return AllKnown({radius_edge.Get()}); }

void construct_c_concentric_radius::Compute()
{
    if (TakeRadius(radius_edge))
        construct_c_concentric::Compute();
}

construct_c_concentric_d::construct_c_concentric_d(gobject* t, gobject* c, gobject* s)
    : circle_step(t), concentric_edge(c), second_edge(s)
{
    partner = FarEnd(concentric_edge, target);
    second_neighbour = FarEnd(second_edge, target);
    side = EdgeSideCode(E(second_edge));
}

bool construct_c_concentric_d::InputsKnown() const
{
    return AllKnown({partner.Get(), second_neighbour.Get(), second_edge.Get()});
}

void construct_c_concentric_d::Prepare()
{
    partner = FarEnd(concentric_edge, target);
    second_neighbour = FarEnd(second_edge, target);
    Notify(partner, concentric_edge);
    Notify(second_neighbour, second_edge);
    side = EdgeSideCode(E(second_edge));
    changed = false;
}

void construct_c_concentric_d::Compute()
{
    const SCReal v = EdgeOffsetValue(E(second_edge), *target, *second_neighbour, side);
    const int k = TangencyKind(E(second_edge), *target, side, nullptr);
    if (!CircleLike(partner) || !Finite(v)) {
        Unmark();
        return;
    }
    const s_point M = partner->as_circle().center;
    SCReal r;
    if (LineLike(second_neighbour)) {
        r = SCRealMultiply(SCRealSubtract(SCRealAbs(LineEquationValue(M, second_neighbour->as_line())), v),
                           SCReal(static_cast<double>(k)));
    } else if (CircleLike(second_neighbour)) {
        const s_circle q = second_neighbour->as_circle();
        const SCReal d = PointDistance(M, q.center);
        if (SCRealGreater(q.radius, d) && SCRealGreater(q.radius, v))
            r = SCRealAdd(d, v);
        else
            r = SCRealMultiply(SCRealSubtract(d, v), SCReal(static_cast<double>(k)));
        // Touching from inside a circle whose centre lies within this one's
        // reach, the circle cannot lie within the other (that radius comes
        // out below 0): it holds the other.
        if (k < 0 && second_edge->GetTypeId() == GType::Tangency && !SCRealGreater(r, SCReal(0.0)))
            r = SCRealAdd(d, v);
    } else {
        Unmark();
        return;
    }
    // A circle touching a line through its own centre, or a circle about
    // the same centre, would shrink to its centre: that touches nothing,
    // and everything on the circle would collapse onto one point.
    if (second_edge->GetTypeId() == GType::Tangency && IsBelow(r, kNumericZero)) {
        Unmark();
        return;
    }
    PlaceCircle(s_circle(M, r));
}

void construct_c_radius::Compute() { TakeRadius(radius_edge); }

// ---- two conditions --------------------------------------------------------------

construct_c_d_d::construct_c_d_d(gobject* t, gobject* e1, gobject* e2, gobject* e3)
    : circle_step(t), edge1(e1), edge2(e2), edge3(e3)
{
    SetUp();
}

void construct_c_d_d::SetUp()
{
    neighbour1 = FarEnd(edge1, target);
    neighbour2 = FarEnd(edge2, target);
    Notify(neighbour1, edge1);
    Notify(neighbour2, edge2);
    SCGObject far3 = FarEnd(edge3, target);
    if (far3) {
        // The branch is read from the third neighbour's side, then turned.
        SCGObject saved = target;
        target = far3;
        UpdateBranchCode();
        target = saved;
        branch = -branch;
    } else {
        UpdateBranchCode();
    }
    side1 = EdgeSideCode(E(edge1));
    side2 = EdgeSideCode(E(edge2));
}

void construct_c_d_d::UpdateBranchCode()
{
    const s_point T = target->as_circle().center;
    int answer = 0;
    if (CircleLike(neighbour1) && CircleLike(neighbour2)) {
        const s_point P1 = neighbour1->as_circle().center, P2 = neighbour2->as_circle().center;
        if (!SCRealLess(PointDistance(P1, P2), SCReal(kBranchTolerance))) {
            const SCReal v = LineEquationValue(T, LineThroughPoints(P1, P2, s_line()));
            answer = SCRealLess(v, SCReal(-kBranchTolerance)) ? 1 : -1;
        }
    } else if (CircleLike(neighbour1) != CircleLike(neighbour2) && (LineLike(neighbour1) || LineLike(neighbour2))) {
        const bool firstCircle = CircleLike(neighbour1);
        const s_point Q = (firstCircle ? neighbour1 : neighbour2)->as_circle().center;
        const s_line L = (firstCircle ? neighbour2 : neighbour1)->as_line();
        const s_point F = ProjectPointOntoLine(T, L);
        if (!SCRealLess(PointDistance(Q, F), SCReal(kBranchTolerance))) {
            const s_line QF = LineThroughPoints(Q, F, s_line());
            answer = SCRealLess(s_vector::Dot(QF.normal, L.normal), SCReal(-kBranchTolerance)) ? -1 : 1;
            if (!firstCircle)
                answer = -answer;
        }
    } else if (LineLike(neighbour1) && LineLike(neighbour2)) {
        answer = 1;
    }
    if (answer != 0)
        branch = answer;
}

bool construct_c_d_d::InputsKnown() const
{
    return AllKnown({neighbour1.Get(), neighbour2.Get(), edge1.Get(), edge2.Get()});
}

void construct_c_d_d::SaveCodes()
{
    saved_branch_ = branch;
    saved_side1_ = side1;
    saved_side2_ = side2;
}

void construct_c_d_d::SetChangedFromCodes()
{
    changed = (!IsIncidenceEdge(*edge1) && side1 != saved_side1_) ||
              (!IsIncidenceEdge(*edge2) && side2 != saved_side2_) || branch != saved_branch_;
}

void construct_c_d_d::Prepare()
{
    SaveCodes();
    SetUp();
    SetChangedFromCodes();
}

int construct_c_d_d::SolveCentre(s_point* out) const
{
    return SolveCentre(out, EffectiveDistance(E(edge1), side1), EffectiveDistance(E(edge2), side2));
}

int construct_c_d_d::SolveCentre(s_point* out, SCReal d1, SCReal d2) const
{
    if (!Finite(d1) || !Finite(d2))
        return 2;
    const s_point T = target->as_circle().center;
    int status = 0;
    if (CircleLike(neighbour1) && CircleLike(neighbour2)) {
        *out = IntersectCircles(neighbour1->as_circle().center, d1, neighbour2->as_circle().center, d2, -branch,
                                &status, T);
    } else if (CircleLike(neighbour1) && LineLike(neighbour2)) {
        *out = PointAtDistancesFromPointAndLine(neighbour1->as_circle().center, d1, neighbour2->as_line(), d2,
                                                -branch, &status);
    } else if (LineLike(neighbour1) && CircleLike(neighbour2)) {
        *out = PointAtDistancesFromPointAndLine(neighbour2->as_circle().center, d2, neighbour1->as_line(), d1,
                                                branch, &status);
    } else if (LineLike(neighbour1) && LineLike(neighbour2)) {
        *out = PointAtDistancesFromLines(neighbour1->as_line(), d1, neighbour2->as_line(), d2, &status, T);
    } else {
        return 2;
    }
    return status;
}

// The direction in which a neighbour's condition grows at the centre x: a
// line's normal, or the way from a circle's or point's centre to x.
s_vector construct_c_d_d::ConditionGradient(const SCGObject& neighbour, const s_point& x) const
{
    return LineLike(neighbour) ? neighbour->as_line().normal : x - neighbour->as_circle().center;
}

bool construct_c_d_d::IsWellConditioned(const s_point& x) const
{
    const s_vector u = ConditionGradient(neighbour1, x), v = ConditionGradient(neighbour2, x);
    const double ux = u.x.value, uy = u.y.value, vx = v.x.value, vy = v.y.value;
    const double uu = ux * ux + uy * uy, vv = vx * vx + vy * vy, cross = ux * vy - uy * vx;
    // A centre on a point neighbour is fixed by that point alone.
    if (uu < kBranchTolerance * kBranchTolerance || vv < kBranchTolerance * kBranchTolerance)
        return true;
    return cross * cross >= kMinCrossingSine * kMinCrossingSine * uu * vv;
}

bool construct_c_d_d::HasSolution()
{
    if (!InputsKnown())
        return false;
    s_point centre;
    return SolveCentre(&centre) == 0 && IsWellConditioned(centre);
}

void construct_c_d_d::TakeStatedSide()
{
    if (LineLike(neighbour1) == LineLike(neighbour2))
        return;
    const SCGObject& line = LineLike(neighbour1) ? neighbour1 : neighbour2;
    const SCGObject& other = LineLike(neighbour1) ? neighbour2 : neighbour1;
    s_vector way;
    const gobject* from = DirectedOtherEnd(line, target, &way);
    if (from == nullptr || !IsOrIsAbout(other, from))
        return;
    const s_point A = from->as_point();
    s_point x, y;
    if (SolveCentre(&x) != 0 || SCRealGreater(s_vector::Dot(x - A, way), SCReal(0.0)))
        return;
    branch = -branch;
    if (SolveCentre(&y) != 0 || !SCRealGreater(s_vector::Dot(y - A, way), s_vector::Dot(x - A, way)))
        branch = -branch;
}

void construct_c_d_d::Compute()
{
    TakeStatedSide();
    s_point centre;
    if (SolveCentre(&centre) != 0) {
        Unmark();
        return;
    }
    PlaceCentre(centre);
}

construct_c_d_d_radius::construct_c_d_d_radius(gobject* t, gobject* e1, gobject* e2, gobject* r)
    : construct_c_d_d(t, e1, e2, nullptr), radius_edge(r)
{
}

bool construct_c_d_d_radius::InputsKnown() const
{
    return AllKnown({radius_edge.Get()}) && construct_c_d_d::InputsKnown();
}

bool construct_c_d_d_radius::HasSolution()
{
    if (!InputsKnown())
        return false;
    gcirc& t = C(target);
    const SCReal saved = t.GetRadius();
    t.SetRadiusKeepingPrevious(radius_edge->GetValue());
    const bool ok = construct_c_d_d::HasSolution();
    t.SetRadiusKeepingPrevious(saved);
    return ok;
}

void construct_c_d_d_radius::Compute()
{
    if (TakeRadius(radius_edge))
        construct_c_d_d::Compute();
}

construct_c_d_d_free_radius::construct_c_d_d_free_radius(gobject* t, gobject* e1, gobject* e2)
    : construct_c_d_d(t, e1, e2, nullptr), captured_radius(t->GetRadius())
{
}

void construct_c_d_d_free_radius::Prepare()
{
    construct_c_d_d::Prepare();
    captured_radius = target->GetRadius();
}

int construct_c_d_d_free_radius::SolveFreeRadius(s_point* centre, SCReal* radius) const
{
    SCReal d1 = EffectiveDistance(E(edge1), side1), d2 = EffectiveDistance(E(edge2), side2);
    if (!Finite(d1) || !Finite(d2))
        return 2;
    // Each distance moves with the radius at its slope, so a radius grown by
    // t moves the two loci by k1 t and k2 t and they still hold the circle.
    const double k1 = RadiusSlope(E(edge1), *target, side1);
    const double k2 = RadiusSlope(E(edge2), *target, side2);
    double r = captured_radius.value;
    if (CircleLike(neighbour1) && CircleLike(neighbour2)) {
        const double h = PointDistance(neighbour1->as_circle().center, neighbour2->as_circle().center).value;
        double A = d1.value, B = d2.value, s = 0.0, t = 0.0;
        if (h > A + B) {
            s = k1 + k2;
            t = s != 0.0 ? (h - A - B) / s : 0.0;
        } else if (A > h + B) {
            s = k1 - k2;
            t = s != 0.0 ? (h + B - A) / s : 0.0;
        } else if (B > h + A) {
            s = k2 - k1;
            t = s != 0.0 ? (h + A - B) / s : 0.0;
        }
        A += k1 * t;
        B += k2 * t;
        r += t;
        d1 = SCReal(A);
        d2 = SCReal(B);
    } else if (CircleLike(neighbour1) != CircleLike(neighbour2)) {
        const bool firstCircle = CircleLike(neighbour1);
        const SCGObject& circle = firstCircle ? neighbour1 : neighbour2;
        const SCGObject& line = firstCircle ? neighbour2 : neighbour1;
        const double h = LineEquationValue(circle->as_circle().center, line->as_line()).value;
        double A = (firstCircle ? d1 : d2).value, B = (firstCircle ? d2 : d1).value;
        const double kA = firstCircle ? k1 : k2;
        const double kB = -(firstCircle ? side2 : side1) * (firstCircle ? k2 : k1);
        double s = 0.0, t = 0.0;
        if (h > A + B) {
            s = kA + kB;
            t = s != 0.0 ? (h - A - B) / s : 0.0;
        } else if (B > h + A) {
            s = kB - kA;
            t = s != 0.0 ? (h + A - B) / s : 0.0;
        }
        A += kA * t;
        B += kB * t;
        r += t;
        d1 = SCReal(firstCircle ? A : B);
        d2 = SCReal(firstCircle ? B : A);
    }
    // A shrinking circle can pass through zero before the loci meet.
    if (!std::isfinite(r) || r < 0.0)
        return 2;
    *radius = SCReal(r);
    return SolveCentre(centre, d1, d2);
}

bool construct_c_d_d_free_radius::HasSolution()
{
    if (!InputsKnown())
        return false;
    C(target).SetRadiusKeepingPrevious(captured_radius);
    s_point c;
    SCReal r;
    return SolveFreeRadius(&c, &r) == 0;
}

void construct_c_d_d_free_radius::Compute()
{
    gcirc& t = C(target);
    t.SetRadiusKeepingPrevious(captured_radius);
    s_point centre;
    SCReal r;
    if (SolveFreeRadius(&centre, &r) != 0) {
        Unmark();
        return;
    }
    PlaceCentre(centre);
    t.SetRadiusKeepingPrevious(r);
}

// ---- three conditions ------------------------------------------------------------

construct_c_d_d_d::construct_c_d_d_d(gobject* t, gobject* e1, gobject* e2, gobject* e3) : circle_step(t)
{
    edges[0] = SCGObject(e1);
    edges[1] = SCGObject(e2);
    edges[2] = SCGObject(e3);
    SetUp();
}

void construct_c_d_d_d::SetUp()
{
    for (int i = 0; i < 3; ++i) {
        neighbours[i] = FarEnd(edges[i], target);
        Notify(neighbours[i], edges[i]);
    }
    for (int i = 0; i < 3; ++i)
        side[i] = EdgeSideCode(E(edges[i]));
    int nc = 0;
    for (int i = 0; i < 3; ++i)
        nc += CircleLike(neighbours[i]) ? 1 : 0;
    if (nc == 3)
        circle_mode = -1;
    UpdateBranchCode();
}

void construct_c_d_d_d::UpdateBranchCode() { branch = BranchOf(target->as_circle()); }

int construct_c_d_d_d::BranchOf(const s_circle& T) const
{
    int code = 1;
    int circles[3], lines[3], nc = 0, nl = 0;
    for (int i = 0; i < 3; ++i) {
        if (CircleLike(neighbours[i]))
            circles[nc++] = i;
        else if (LineLike(neighbours[i]))
            lines[nl++] = i;
    }
    if (nl == 3) {
        code = 1;
    } else if (nc == 1 && nl == 2) {
        code = SideOfLinePair(neighbours[circles[0]]->as_circle().center, neighbours[lines[0]]->as_line(),
                              neighbours[lines[1]]->as_line(), T.center);
    } else if (nc == 2 && nl == 1) {
        code = SideOfLine(neighbours[circles[0]]->as_circle().center, neighbours[circles[1]]->as_circle().center,
                          T.center);
    } else if (nc == 3) {
        // The same classification the solver prefers a candidate by, so the
        // circle drawn keeps its branch.
        SCReal v[3];
        for (int i = 0; i < 3; ++i)
            v[i] = EdgeOffsetValue(E(edges[i]), *target, *neighbours[i], side[i]);
        code = ApolloniusSolutionSign(T.center, T.radius, neighbours[0]->as_circle().center, v[0],
                                      neighbours[1]->as_circle().center, v[1], neighbours[2]->as_circle().center,
                                      v[2]);
    }
    return code;
}

bool construct_c_d_d_d::InputsKnown() const
{
    return AllKnown({neighbours[0].Get(), neighbours[1].Get(), neighbours[2].Get()});
}

void construct_c_d_d_d::Prepare()
{
    const int savedBranch = branch;
    const int saved[3] = {side[0], side[1], side[2]};
    SetUp();
    changed = false;
    for (int i = 0; i < 3; ++i)
        if (!IsIncidenceEdge(*edges[i]) && side[i] != saved[i])
            changed = true;
    if (!changed)
        changed = branch != savedBranch;
}

int construct_c_d_d_d::Solve(s_circle* out) const
{
    // Both roots may fall on the side the branch code keeps (or both off
    // it): the code then cannot tell them apart, and the circle keeps the
    // root nearer to where it is, as a solved figure solved again must.
    s_circle chosen;
    const int status = SolveBranch(branch, &chosen);
    if (status != 0)
        return status;
    s_circle other;
    if (SolveBranch(-branch, &other) == 0 && BranchOf(chosen) == BranchOf(other)) {
        const s_point placed = target->as_circle().center;
        if (SCRealLess(PointDistance(other.center, placed), PointDistance(chosen.center, placed)))
            chosen = other;
    }
    *out = chosen;
    return 0;
}

// The solvers take a circle neighbour as centre P, radius v and sign s with
// the centre distance |R + s v| (two circles and a line; a circle and two
// lines) or |R - s v| (three circles); a line neighbour as its line, offset
// v, mode k (0: the centre at the fixed value v) and side -side code.
int construct_c_d_d_d::SolveBranch(int code, s_circle* out) const
{
    SCReal v[3];
    int k[3];
    for (int i = 0; i < 3; ++i) {
        v[i] = EdgeOffsetValue(E(edges[i]), *target, *neighbours[i], side[i]);
        k[i] = TangencyKind(E(edges[i]), *target, side[i], nullptr);
        if (!Finite(v[i]))
            return 2;
    }
    int circles[3], lines[3], nc = 0, nl = 0;
    for (int i = 0; i < 3; ++i) {
        if (CircleLike(neighbours[i]))
            circles[nc++] = i;
        else if (LineLike(neighbours[i]))
            lines[nl++] = i;
        else
            return 2;
    }
    // A circle neighbour whose edge leaves the size free (k 0) asks for a
    // centre at a fixed distance, which these solvers do not take.
    for (int j = 0; j < nc; ++j)
        if (k[circles[j]] == 0)
            return 3;
    auto P = [&](int i) { return neighbours[i]->as_circle().center; };
    auto L = [&](int i) { return neighbours[i]->as_line(); };
    int status = 1;
    s_circle c;
    if (nc == 3) {
        c = CircleTangentToThreeCircles(P(0), v[0], -k[0], P(1), v[1], -k[1], P(2), v[2], -k[2], code, &status);
    } else if (nc == 2) {
        const int a = circles[0], b = circles[1], l = lines[0];
        c = CircleTangentToTwoCirclesAndLine(P(a), v[a], k[a], P(b), v[b], k[b], L(l), v[l], k[l], -side[l], code,
                                             &status);
    } else if (nc == 1) {
        const int a = circles[0], l1 = lines[0], l2 = lines[1];
        c = CircleTangentToCircleAndTwoLines(P(a), v[a], k[a], L(l1), v[l1], k[l1], -side[l1], L(l2), v[l2], k[l2],
                                             -side[l2], code, &status);
    } else {
        c = CircleTangentToThreeLines(L(0), v[0], k[0], -side[0], L(1), v[1], k[1], -side[1], L(2), v[2], k[2],
                                      -side[2], &status);
    }
    if (status == 0)
        *out = c;
    return status;
}

bool construct_c_d_d_d::HasSolution()
{
    if (!InputsKnown())
        return false;
    s_circle scratch;
    return Solve(&scratch) == 0;
}

void construct_c_d_d_d::Compute()
{
    s_circle c;
    if (Solve(&c) != 0) {
        Unmark();
        return;
    }
    PlaceCircle(c);
}
