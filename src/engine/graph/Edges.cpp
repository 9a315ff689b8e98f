// Structural and numeric value edges: satisfaction tests and measurements.
#include "engine/graph/Edges.h"

#include <cmath>
#include <numbers>

#include "engine/graph/Vertices.h"
#include "numeric/LinePlacement.h"

namespace {
// Implements the edges that carry a constraint: each stores or implies a value, measures the same
// quantity on its current end objects, and counts as satisfied when the two differ by less than a
// tolerance. Setters filter or flag unusable input, while some constructors store a refused value
// on purpose so that the edge can be turned down later. Angles are brought into one turn before
// they are compared, and an angle edge also keeps a quadrant, fixed from the drawing at
// construction, that selects which of the angles between two lines is meant. Measurements read the
// ends live, so the ends must have their positions first.
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kValueTolerance = 1e-8;
// Angles handed in are reduced by whole turns; a value this far from the
// range is garbage, and the reduction stops rather than loop for ever.
constexpr int kMaxTurnReductions = 64;

SCReal ReduceBelowPi(SCReal d)
{
    // Only the upper side is reduced, so the result may be negative and callers take its absolute
    // value. A difference of 6.1 becomes about -0.18, which shows that 0.1 and 6.2 are nearly the
    // same angle.
    for (int i = 0; i < kMaxTurnReductions && SCRealGreater(d, SCReal(kPi)); ++i)
        d = SCRealSubtract(d, SCReal(kTwoPi));
    return d;
}

SCReal IntoFullTurn(SCReal t)
{
    for (int i = 0; i < kMaxTurnReductions && SCRealLess(t, SCReal(0.0)); ++i)
        t = SCRealAdd(t, SCReal(kTwoPi));
    // The comparison is strict, so a full turn stays a full turn instead of becoming 0.
    for (int i = 0; i < kMaxTurnReductions && SCRealGreater(t, SCReal(kTwoPi)); ++i)
        t = SCRealSubtract(t, SCReal(kTwoPi));
    return t;
}

bool LineShaped(const gobject* g) { return g && IsLineShape(g); }
}

bool IsUsableConstraintValue(SCReal x)
{
    // The kind is tested before the number, and isfinite then rejects a NaN stored under the
    // Finite kind. Negative values pass; callers that need a sign rule add it themselves.
    return x.kind == SCReal::Finite && std::isfinite(x.value) && std::fabs(x.value) <= kFigureNumericRange;
}

s_point LineReferencePoint(const gobject* l)
{
    if (l->GetTypeId() == GType::Line)
        return static_cast<const gline*>(l)->ProjectOntoLine();
    if (l->GetTypeId() == GType::Segment || l->GetTypeId() == GType::Vector)
        return static_cast<const gsegment*>(l)->ProjectOntoLine();
    // Other line shapes have no projection of their own used here, so the origin is projected onto
    // their line.
    return ProjectPointOntoLine(s_vector(0.0, 0.0), l->as_line());
}

namespace {

// The distance a distance edge between a and b measures.
SCReal MeasuredDistance(const gobject* a, const gobject* b)
{
    if (!a || !b)
        return SCReal(0.0);
    const int k1 = a->GetShapeKind(), k2 = b->GetShapeKind();
    if (k1 == 6 && k2 == 6)
        return PointDistance(a->as_point(), b->as_point());
    if (k1 == 6 && LineShaped(b))
        return SCRealAbs(LineEquationValue(a->as_point(), b->as_line()));
    if (LineShaped(a) && k2 == 6)
        return SCRealAbs(LineEquationValue(b->as_point(), a->as_line()));
    if (LineShaped(a) && LineShaped(b)) {
        // Lines that are not exactly parallel have no single spacing, so the distance is taken
        // from a reference point on each line to the other and averaged. Readings of 3.0 and 3.2
        // give 3.1, whichever end comes first.
        const s_point p1 = LineReferencePoint(a), p2 = LineReferencePoint(b);
        return SCRealMultiply(SCRealAdd(SCRealAbs(LineEquationValue(p1, b->as_line())),
                                        SCRealAbs(LineEquationValue(p2, a->as_line()))),
                              SCReal(0.5));
    }
    // Pairs of kinds not handled above measure 0.
    return SCReal(0.0);
}

}  // namespace

// ---- structural edges ----------------------------------------------------------

bool gincidence::IsSatisfied(SCReal tol) const
{
    // As a distance of 0 between the ends.
    return SCRealLess(SCRealAbs(SCRealSubtract(SCReal(0.0), MeasuredDistance(end1, end2))), tol);
}

s_vector gincidence::NormalAt(const gobject* vertex) const
{
    // The normal is given only for end1 against a line-like end2; asking for end2 yields the zero
    // vector.
    if (vertex == end1 && end2 && end2->IsLineLike())
        return end2->as_line().normal;
    return s_vector(0.0, 0.0);
}

SCReal gtangency::Residual() const
{
    const int k1 = end1->GetShapeKind(), k2 = end2 ? end2->GetShapeKind() : 0;
    const bool c1 = k1 == 1 || k1 == 5, c2 = k2 == 1 || k2 == 5;
    const bool l1 = k1 == 7 || k1 == 11, l2 = k2 == 7 || k2 == 11;
    if (c1 && c2) {
        const s_circle a = end1->as_circle(), b = end2->as_circle();
        const double d = PointDistance(a.center, b.center).value, r1 = a.radius.value, r2 = b.radius.value;
        // Separate circles: centres 10 apart with radii 3 and 4 leave a gap of 3.
        if (d > r1 + r2 + 1e-12)
            return SCReal(std::fabs(d - (r1 + r2)));
        // One circle inside the other is measured against inner contact. The slack keeps an exact
        // inner contact in this branch despite rounding: radii 5 and 2 with centres 3 apart give 0
        // here, but would give 4 in the last formula.
        if (r1 > d + r2 - 1e-12)
            return SCReal(std::fabs(r1 - (d + r2)));
        if (r2 > d + r1 - 1e-12)
            return SCReal(std::fabs(r2 - (d + r1)));
        // Crossing circles are measured against outer contact: radii 3 and 4 with centres 5 apart
        // give 2.
        return SCReal(std::fabs(d - (r1 + r2)));
    }
    if ((c1 && l2) || (l1 && c2)) {
        const gobject* c = c1 ? end1 : end2;
        const gobject* l = c1 ? end2 : end1;
        const s_circle circle = c->as_circle();
        return SCRealSubtract(SCRealAbs(LineEquationValue(circle.center, l->as_line())), circle.radius);
    }
    return SCReal(0.0);
}

bool gtangency::IsSatisfied(SCReal tol) const { return SCRealLess(SCRealAbs(Residual()), tol); }

bool gconcentric::IsSatisfied(SCReal tol) const
{
    return SCRealLess(PointDistance(end1->as_point(), end2->as_point()), tol);
}

// ---- distance ----------------------------------------------------------------

gdistance::gdistance(gobject* a, gobject* b, SCReal v) : edge(a, b)
{
    // Two lines keep one spacing only if they are also parallel, so the edge counts as two
    // equations.
    if (a && b && a->GetKindCode() == GKind::LineLike && b->GetKindCode() == GKind::LineLike)
        SetEquations(2);
    // Stored even when unusable, so that MayBeAdded refuses the edge.
    StoreValue(v);
}

bool gdistance::AcceptsValue(SCReal x) const
{
    if (!IsUsableConstraintValue(x))
        return false;
    // An object is at distance 0 from itself and at no other.
    return !(end1 && end1 == end2 && !SCRealLess(SCRealAbs(x), SCReal(kValueTolerance)));
}

void gdistance::SetValue(SCReal x)
{
    // A refused value leaves the previous value and its known flag in place.
    if (AcceptsValue(x))
        StoreValue(x);
}

void gdistance::StoreValue(SCReal x)
{
    value = x;
    SetFlag(PlanFlag::known, true);
    // A negative value between two circle-like ends is stored but not marked as known. The flag is
    // set first and cleared here, so each store decides it afresh.
    if (SCRealLess(x, SCReal(0.0)) && end1 && end2 && end1->GetConstructionKindCode() == GKind::CircleLike &&
        end2->GetConstructionKindCode() == GKind::CircleLike)
        SetFlag(PlanFlag::known, false);
}

bool gdistance::MayBeAdded() const
{
    auto lineLike = [](const gobject* g) {
        const int t = g->GetTypeId();
        return t == GType::Line || t == GType::Segment || t == GType::Vector;
    };
    // Lines that meet in a common point cannot be held a distance apart, so the edge is refused
    // whatever its value.
    if (end1 && end2 && lineLike(end1) && lineLike(end2) && FindCommonPoint(end1, end2))
        return false;
    return AcceptsValue(value);
}

// Answers false for a stored 0, even though the edge then still holds a known value.
bool gdistance::HasValue() const { return !SCRealLess(SCRealAbs(value), SCReal(kValueTolerance)); }

bool gdistance::IsSatisfied(SCReal tol) const
{
    return SCRealLess(SCRealAbs(SCRealSubtract(value, Measure())), tol);
}

SCReal gdistance::Measure() const { return MeasuredDistance(end1, end2); }

s_vector gdistance::DirectionAt(const gobject* vertex) const
{
    const gobject* other = GetOtherEnd(vertex);
    if (!other)
        return s_vector(0.0, 0.0);
    if (other->IsLineLike())
        return other->as_line().normal;
    if (other->GetTypeId() == GType::Point) {
        const s_point p = vertex->as_point(), q = other->as_point();
        // The unit vector points from the other end towards the vertex: vertex (3, 4) against a
        // point at the origin gives (0.6, 0.8).
        return s_vector(SCRealSubtract(p.x, q.x), SCRealSubtract(p.y, q.y)).Normalized();
    }
    return s_vector(0.0, 0.0);
}

// ---- angle -------------------------------------------------------------------

gangle::gangle(gobject* a, gobject* b, SCReal v, int sign1, int sign2) : edge(a, b)
{
    // SetValue touches only the value and the known flag, so the quadrant found here stays as it
    // is when the value changes later. Both ends must already have their positions.
    SetValue(v);
    QuadrantFromSigns(sign1, sign2);
}

gangle::gangle(gobject* a, gobject* b, SCReal v) : edge(a, b)
{
    SetValue(v);
    QuadrantFromPositions();
}

void gangle::SetValue(SCReal x)
{
    // Unlike a distance, an angle is stored unconditionally; a value that is not finite only loses
    // the known flag.
    value = x;
    SetFlag(PlanFlag::known, x.kind == SCReal::Finite);
}

void gangle::QuadrantFromSigns(int sign1, int sign2)
{
    const bool same = sign1 * sign2 > 0;
    bool c = SCRealGreater(s_vector::Cross(end1->as_vector(), end2->as_vector()), SCReal(0.0));
    // The turning sense is flipped when the signs agree. With a positive cross product, signs 1
    // and 1 set same_sense alone, while 1 and -1 set orientation alone.
    if (same)
        c = !c;
    quadrant = static_cast<std::uint8_t>((same ? same_sense : 0) | (c ? orientation : 0));
}

void gangle::QuadrantFromPositions()
{
    const s_point p1 = LineReferencePoint(end1), p2 = LineReferencePoint(end2);
    // The midpoint between the two reference points serves as a probe: the side of each line on
    // which it falls gives that line's sign.
    const s_point m = InterpolatePoints(p1, p2, 0.5);
    const s_line l1 = end1->as_line(), l2 = end2->as_line();
    const SCReal v1 = LineEquationValue(m, l1), v2 = LineEquationValue(m, l2);
    const SCReal tol(kValueTolerance);
    if (SCRealLess(SCRealAbs(v1), tol) && SCRealLess(SCRealAbs(v2), tol)) {
        // A point on both lines (one line drawn twice, or lines through a
        // shared point) has no side: rounding alone would pick the sense,
        // and the same figure read back could pick the other one, turning a
        // segment round. The drawn senses of the two lines decide instead.
        const bool opposite = SCRealLess(s_vector::Dot(l1.normal, l2.normal), SCReal(0.0));
        QuadrantFromSigns(1, opposite ? 1 : -1);
        return;
    }
    QuadrantFromSigns(SCRealGreater(v1, SCReal(0.0)) ? 1 : -1, SCRealGreater(v2, SCReal(0.0)) ? 1 : -1);
}

SCReal gangle::MeasureAngle() const
{
    SCReal t = AngleBetweenLines(end1->as_line(), end2->as_line());
    // Undoes the choices made in QuadrantFromSigns. If the lines' angle is 1.0 and only same_sense
    // is set, it becomes -1.0, then about -4.14, and the full turn brings it to about 2.14, the
    // supplementary angle. With only orientation set it stays 1.0.
    if (!(quadrant & orientation))
        t = t.Negated();
    if (quadrant & same_sense)
        t = SCRealSubtract(t, SCReal(kPi));
    return IntoFullTurn(t);
}

bool gangle::IsSatisfied(SCReal tol) const
{
    // The difference is wrapped so that angles just on either side of the zero direction agree.
    const SCReal d = ReduceBelowPi(SCRealAbs(SCRealSubtract(value, MeasureAngle())));
    return SCRealLess(SCRealAbs(d), tol);
}

// ---- radius ------------------------------------------------------------------

gradius::gradius(gobject* circle, SCReal v) : edge(circle, nullptr)
{
    // Stored even when refused, so that MayBeAdded refuses the edge.
    value = v;
    SetFlag(PlanFlag::known, AcceptsValue(v));
}

// A radius of 0 is accepted, although HasValue then answers false.
bool gradius::AcceptsValue(SCReal x) { return IsUsableConstraintValue(x) && !SCRealLess(x, SCReal(0.0)); }

void gradius::SetValue(SCReal x)
{
    if (!AcceptsValue(x))
        return;
    value = x;
    SetFlag(PlanFlag::known, true);
}

bool gradius::HasValue() const { return !SCRealLess(SCRealAbs(value), SCReal(kValueTolerance)); }

bool gradius::IsSatisfied(SCReal tol) const
{
    return SCRealLess(SCRealAbs(SCRealSubtract(value, MeasureRadius())), tol);
}

SCReal gradius::MeasureRadius() const
{
    if (end1->GetTypeId() == GType::Circle) {
        const auto* c = static_cast<const gcircle*>(end1);
        // A circle's radius is taken from its centre and rim points, so it follows them as they
        // move; other shapes report their own radius.
        return PointDistance(c->centre->as_point(), c->rim->as_point());
    }
    return end1->GetRadius();
}

// ---- direction ---------------------------------------------------------------

gdirection::gdirection(gobject* line, const s_vector& d, bool rev) : edge(line, nullptr), direction(d), reversed(rev)
{
}

s_vector gdirection::as_vector() const { return reversed ? direction.Negated() : direction; }

SCReal gdirection::GetConstraintValue() const
{
    const s_vector d = as_vector();
    if (IsSlopeMode()) {
        // A near-vertical direction gets plus infinity whether it points up or down, so that both
        // compare equal and the division never meets a tiny divisor.
        if (SCRealLess(SCRealAbs(d.x), SCReal(1e-8)))
            return SCReal::ConstructFromKind(SCReal::PlusInfinity);
        return SCRealDivide(d.y, d.x);
    }
    return s_vector::GetAngle(d);
}

SCReal gdirection::MeasureAngle() const
{
    s_vector d;
    const int t = end1->GetTypeId();
    if (t == GType::Segment || t == GType::Vector) {
        // Segments and vectors have a sense of their own, and it is kept: opposite ones measure
        // half a turn apart.
        d = static_cast<const gsegment*>(end1)->as_vector();
    } else {
        const s_line l = end1->as_line();
        // The direction is the normal turned by a quarter: normal (0, 1) gives (1, 0).
        d = s_vector(l.normal.y, l.normal.x.Negated()).Normalized();
    }
    return IntoFullTurn(s_vector::GetAngle(d));
}

SCReal gdirection::MeasureSlope() const
{
    const s_line l = end1->as_line();
    // A normal with almost no y part belongs to a vertical line; the same limit and the same
    // infinity as in GetConstraintValue let IsSatisfied match the two.
    if (SCRealLess(SCRealAbs(l.normal.y), SCReal(1e-8)))
        return SCReal::ConstructFromKind(SCReal::PlusInfinity);
    return SCRealMultiply(l.normal.x.Negated(), l.normal.y.Reciprocal());
}

bool gdirection::IsSatisfied(SCReal tol) const
{
    SCReal d;
    if (IsSlopeMode()) {
        const SCReal m = MeasureSlope(), v = GetConstraintValue();
        // Two vertical directions agree; an infinite difference does not.
        if (m.IsInfinite() && v.IsInfinite())
            return true;
        d = SCRealSubtract(m, v);
    } else {
        // Angle mode respects the sense, so a reversed segment is half a turn off and fails. Slope
        // mode does not: (1, 1) and (-1, -1) both have slope 1.
        d = ReduceBelowPi(SCRealAbs(SCRealSubtract(GetConstraintValue(), MeasureAngle())));
    }
    return SCRealLess(SCRealAbs(d), tol);
}

const gdirection* StatedWayOf(const gobject* line)
{
    const int type = line != nullptr ? line->GetTypeId() : 0;
    if (type != GType::Segment && type != GType::Vector)
        return nullptr;
    const auto* stated = dynamic_cast<const gdirection*>(line->FindEdgeOfType(nullptr, GType::Direction));
    // An edge in slope mode is passed over because a slope does not tell which way the segment
    // runs.
    return stated != nullptr && !stated->IsSlopeMode() ? stated : nullptr;
}

// ---- count -------------------------------------------------------------------

gcount::gcount(gobject* object, SCReal c) : edge(object, nullptr)
{
    SetValue(c);
    // SetValue drops a bad count silently, so the refusal is recorded separately.
    refused_ = !IsUsableConstraintValue(c) || !c.IsBoundedFinite();
}

bool gcount::TakesValue(SCReal x) const
{
    // A count beyond the int range cannot be stored.
    return IsUsableConstraintValue(x) && x.IsBoundedFinite() && std::floor(x.value) <= 2147483647.0;
}

void gcount::SetValue(SCReal x)
{
    if (!TakesValue(x))
        return;
    const double f = std::floor(x.value);
    // A value of 4.7 is stored as 4. Clamping comes before the cast, so a hugely negative number
    // becomes MinimumCount and never reaches the conversion to int.
    count = f < MinimumCount ? MinimumCount : static_cast<int>(f);
}

SCGObject gconic_focus::NewLike(gobject* a, gobject* b) const
{
    SCGObject copy(new gconic_focus(a, b, focus_index));
    // The copy takes its ends from the arguments and its focus index from this edge; the equation
    // count is set explicitly to 2, not read from this edge.
    copy->SetEquations(2);
    return copy;
}
