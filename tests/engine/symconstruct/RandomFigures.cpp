// The kinds of random figures and what each asks of the exact values.
#include "RandomFigures.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Transformations.h"
#include "engine/symobjects/SymGCongruence.h"
#include "engine/symobjects/SymGCurvilinearPolygon.h"
#include "engine/symobjects/SymGParametricCurve.h"
#include "engine/symobjects/SymTransformations.h"
#include "numeric/ConicPlacement.h"
#include "numeric/LinePlacement.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symobjects/SymGRelationPoints.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kMaxTries = 200;

// ---- exact values and condition builders ----

SymScalar Sq(const SymScalar& x) { return SymMultiply(x, x); }
double V(const SymScalar& x) { return x.GetValue().value; }

SymScalar DistanceSquared(const SymVector& p, const SymVector& q)
{
    return SymAdd(Sq(SymSubtract(p.GetX(), q.GetX())), Sq(SymSubtract(p.GetY(), q.GetY())));
}
SymScalar Dot(const SymVector& a, const SymVector& b)
{
    return SymAdd(SymMultiply(a.GetX(), b.GetX()), SymMultiply(a.GetY(), b.GetY()));
}
SymScalar Cross(const SymVector& a, const SymVector& b)
{
    return SymSubtract(SymMultiply(a.GetX(), b.GetY()), SymMultiply(a.GetY(), b.GetX()));
}
SymScalar LineValue(const SymLine& l, const SymVector& p) { return SymAdd(Dot(l.GetNormal(), p), l.GetOffset()); }
double NormalLength(const SymLine& l) { return std::hypot(V(l.GetNormalX()), V(l.GetNormalY())); }

}  // namespace

double MeasuredScale(const FigureCondition& c)
{
    if (c.scaleTerms.empty())
        return c.scale;
    double scale = 0;
    for (const auto& [term, weight] : c.scaleTerms)
        scale += weight * std::fabs(V(term));
    return scale;
}

SymPoint PointOf(const gobject* o) { return AsSymBasicGeomObj(o)->GetSymPoint(); }
SymLine LineOf(const gobject* o) { return AsSymBasicGeomObj(o)->GetSymLine(); }
SymCircle CircleOf(const gobject* o) { return AsSymBasicGeomObj(o)->GetSymCircle(); }

FigureCondition DistanceIs(const gobject* a, const gobject* b, const SymScalar& d, double size)
{
    return {SymSubtract(DistanceSquared(PointOf(a), PointOf(b)), Sq(d)), size * size, "distance"};
}
FigureCondition OnLine(const SymVector& p, const gobject* line, double size)
{
    const SymLine l = LineOf(line);
    return {LineValue(l, p), NormalLength(l) * size, "on line"};
}
FigureCondition OnCircle(const SymVector& p, const gobject* circle, double size)
{
    const SymCircle c = CircleOf(circle);
    const SymScalar d2 = DistanceSquared(p, c.GetCenter()), r2 = Sq(c.GetRadius());
    FigureCondition out{SymSubtract(d2, r2), size * size, "on circle"};
    // The figure's scale, or the squares compared when larger: a circle
    // whose centre is nearly at infinity where the variables moved (a
    // centre found where two nearly parallel lines meet) compares squares
    // of a huge radius, whose rounding alone passes the figure's scale.
    out.scaleTerms = {{SymScalar::ConstructInt(1), size * size}, {d2, 1.0}, {r2, 1.0}};
    return out;
}

namespace {

// Touching from outside or inside, whatever the radii's signs.
FigureCondition CirclesTouch(const gobject* a, const gobject* b, double size)
{
    const SymCircle ca = CircleOf(a), cb = CircleOf(b);
    const SymScalar d = DistanceSquared(ca.GetCenter(), cb.GetCenter());
    const SymScalar outside = SymSubtract(d, Sq(SymAdd(ca.GetRadius(), cb.GetRadius())));
    const SymScalar inside = SymSubtract(d, Sq(SymSubtract(ca.GetRadius(), cb.GetRadius())));
    return {SymMultiply(outside, inside), std::pow(size, 4), "touching circles"};
}
FigureCondition LineTouches(const gobject* line, const gobject* circle, double size)
{
    const SymLine l = LineOf(line);
    const SymCircle c = CircleOf(circle);
    const SymScalar r = SymSubtract(Sq(LineValue(l, c.GetCenter())),
                                    SymMultiply(Sq(c.GetRadius()), l.GetNormal().GetLengthSquared()));
    const double s = NormalLength(l) * size;
    return {r, s * s, "touching line"};
}
// The lines at the angle or its supplement, either sense.
FigureCondition AngleIs(const gobject* a, const gobject* b, const SymScalar& angle)
{
    const SymLine la = LineOf(a), lb = LineOf(b);
    const SymScalar cross = Cross(la.GetNormal(), lb.GetNormal()), dot = Dot(la.GetNormal(), lb.GetNormal());
    const SymScalar r = SymSubtract(Sq(SymMultiply(cross, SymCos(angle, false))), Sq(SymMultiply(dot, SymSin(angle, false))));
    const double s = NormalLength(la) * NormalLength(lb);
    return {r, s * s, "angle"};
}
FigureCondition DirectionIs(const gobject* line, const SymScalar& angle)
{
    const SymLine l = LineOf(line);
    const SymVector along(SymCos(angle, false), SymSin(angle, false));
    return {Dot(l.GetNormal(), along), NormalLength(l), "direction"};
}
std::vector<FigureCondition> PointIs(const SymVector& p, const SymVector& q, double size, const std::string& what)
{
    return {{SymSubtract(p.GetX(), q.GetX()), size, what}, {SymSubtract(p.GetY(), q.GetY()), size, what}};
}
// (1 - t) a + t b.
SymVector Between(const SymVector& a, const SymVector& b, const SymScalar& t)
{
    return SymVector(SymAdd(a.GetX(), SymMultiply(t, SymSubtract(b.GetX(), a.GetX()))),
                     SymAdd(a.GetY(), SymMultiply(t, SymSubtract(b.GetY(), a.GetY()))));
}
// The same distance of p from both lines.
FigureCondition EquallyFar(const SymVector& p, const gobject* a, const gobject* b, double size)
{
    const SymLine la = LineOf(a), lb = LineOf(b);
    const double s = NormalLength(la) * NormalLength(lb) * size;
    return {SymSubtract(SymMultiply(Sq(LineValue(la, p)), lb.GetNormal().GetLengthSquared()),
                        SymMultiply(Sq(LineValue(lb, p)), la.GetNormal().GetLengthSquared())),
            s * s, "equally far from two lines"};
}

// ---- numeric helpers ----

double Dist(const s_vector& a, const s_vector& b) { return PointDistance(a, b).value; }
s_vector At(const gobject* p) { return p->as_point(); }
s_vector Polar(const s_vector& from, double r, double t)
{
    return s_vector(from.x.value + r * std::cos(t), from.y.value + r * std::sin(t));
}
// The distance of p from the line through a and b.
double FromLine(const s_vector& p, const s_vector& a, const s_vector& b)
{
    const double dx = b.x.value - a.x.value, dy = b.y.value - a.y.value;
    return std::fabs(dx * (p.y.value - a.y.value) - dy * (p.x.value - a.x.value)) / std::hypot(dx, dy);
}
s_vector Direction(const s_line& l) { return s_vector(-l.normal.y.value, l.normal.x.value); }
// |sin| of the angle between two directions.
double Sine(const s_vector& u, const s_vector& v)
{
    return std::fabs(u.x.value * v.y.value - u.y.value * v.x.value) / (u.Length().value * v.Length().value);
}
// The line through p along the direction.
s_line LineAlong(const s_vector& p, const s_vector& d)
{
    const s_vector n(-d.y.value, d.x.value);
    return s_line(n, SCReal(-(n.x.value * p.x.value + n.y.value * p.y.value)));
}

// A new point at p on the object (a circle or line) and at its distance
// from b, the two conditions required.
void PointOnAtDistance(RandomFigure& f, const s_vector& p, gobject* on, SymGPoint* b,
                       FigureCondition (*onIt)(const SymVector&, const gobject*, double))
{
    SymGPoint* q = f.Point(p);
    f.Edge(new SymIncidence(q, on));
    const double d = Dist(p, At(b));
    const SymScalar v = f.UserValue(d);
    f.Edge(new SymDistance(b, q, v, SCReal(d), true));
    const double size = f.Size();
    f.Require([=] { return std::vector<FigureCondition>{onIt(PointOf(q), on, size), DistanceIs(b, q, v, size)}; });
}

// ---- the kinds ----

// A point at two distances from two points, well off their line.
bool AddTwoDistances(RandomFigure& f)
{
    SymGPoint* a = f.PickPoint();
    SymGPoint* b = f.PickPoint([&](SymGPoint* q) { return q != a && Dist(At(q), At(a)) > f.Gap(); });
    s_vector p;
    for (int i = 0; i < kMaxTries && b != nullptr; ++i) {
        if (!f.FreePosition(p) || FromLine(p, At(a), At(b)) < 0.1 * Dist(At(a), At(b)))
            continue;
        SymGPoint* q = f.Point(p);
        const double da = Dist(p, At(a)), db = Dist(p, At(b));
        const SymScalar va = f.UserValue(da), vb = f.UserValue(db);
        f.Edge(new SymDistance(a, q, va, SCReal(da), true));
        f.Edge(new SymDistance(b, q, vb, SCReal(db), true));
        const double size = f.Size();
        f.Require([=] { return std::vector<FigureCondition>{DistanceIs(a, q, va, size), DistanceIs(b, q, vb, size)}; });
        return true;
    }
    return false;
}

// A point at one distance from another: a fresh angle places it.
bool AddOneDistance(RandomFigure& f)
{
    SymGPoint* a = f.PickPoint();
    s_vector p;
    if (a == nullptr || !f.FreePosition(p))
        return false;
    SymGPoint* q = f.Point(p);
    const double d = Dist(p, At(a));
    const SymScalar v = f.UserValue(d);
    f.Edge(new SymDistance(a, q, v, SCReal(d), true));
    const double size = f.Size();
    f.Require([=] { return std::vector<FigureCondition>{DistanceIs(a, q, v, size)}; });
    return true;
}

// A circle about a point through another.
bool AddCircleThroughPoint(RandomFigure& f)
{
    SymGPoint* m = f.PickPoint();
    SymGPoint* rim = f.PickPoint([&](SymGPoint* q) { return q != m && Dist(At(q), At(m)) > f.Gap(); });
    if (rim == nullptr)
        return false;
    SymGCircle* c = f.Circle(m, rim);
    const double size = f.Size();
    f.Require([=] {
        std::vector<FigureCondition> out = PointIs(CircleOf(c).GetCenter(), PointOf(m), size, "centre");
        out.push_back(OnCircle(PointOf(rim), c, size));
        return out;
    });
    return true;
}

// A point on a circle at a distance from a point off the centre; the two
// loci cross at a good angle.
bool AddPointOnCircle(RandomFigure& f)
{
    SymGCircle* c = f.PickCircle();
    if (c == nullptr)
        return false;
    const s_circle k = c->as_circle();
    SymGPoint* b = f.PickPoint([&](SymGPoint* q) { return Dist(At(q), k.center) > f.Gap(); });
    for (int i = 0; i < kMaxTries && b != nullptr; ++i) {
        const s_vector p = Polar(k.center, k.radius.value, f.Uniform(0, 2 * kPi));
        const s_vector radial = s_vector::Difference(p, k.center), towards = s_vector::Difference(p, At(b));
        if (!f.FarFromPoints(p) || Sine(radial, towards) < 0.15)
            continue;
        PointOnAtDistance(f, p, c, b, OnCircle);
        return true;
    }
    return false;
}

// A circle about a new point touching a circle of the figure from outside,
// through a rim point of its own.
bool AddTouchingCircle(RandomFigure& f)
{
    SymGCircle* other = f.PickCircle();
    if (other == nullptr)
        return false;
    const s_circle o = other->as_circle();
    for (int i = 0; i < kMaxTries; ++i) {
        const double gap = f.Uniform(0.05, 0.2) * f.Size();
        const s_vector p = Polar(o.center, std::fabs(o.radius.value) + gap, f.Uniform(0, 2 * kPi));
        const s_vector rim = Polar(p, gap, f.Uniform(0, 2 * kPi));
        if (!f.FarFromPoints(p) || !f.FarFromPoints(rim))
            continue;
        SymGCircle* c = f.Circle(f.Point(p), f.Point(rim));
        f.Edge(new SymTangency(other, c));
        const double size = f.Size();
        f.Require([=] { return std::vector<FigureCondition>{CirclesTouch(other, c, size)}; });
        return true;
    }
    return false;
}

// A circle about the centre of another, through a new point at a distance
// from a point of the figure.
bool AddConcentricCircle(RandomFigure& f)
{
    SymGCircle* other = f.PickCircle();
    if (other == nullptr)
        return false;
    auto* m = static_cast<SymGPoint*>(other->centre.Get());
    SymGPoint* b = f.PickPoint([&](SymGPoint* q) { return q != m; });
    const double r0 = std::fabs(other->as_circle().radius.value);
    s_vector p;
    for (int i = 0; i < kMaxTries && b != nullptr; ++i) {
        if (!f.FreePosition(p) || std::fabs(Dist(p, At(m)) - r0) < f.Gap())
            continue;
        SymGPoint* rim = f.Point(p);
        const double d = Dist(p, At(b));
        const SymScalar v = f.UserValue(d);
        f.Edge(new SymDistance(b, rim, v, SCReal(d), true));
        SymGCircle* c = f.Circle(m, rim);
        const double size = f.Size();
        f.Require([=] {
            std::vector<FigureCondition> out =
                PointIs(CircleOf(c).GetCenter(), CircleOf(other).GetCenter(), size, "common centre");
            out.push_back(OnCircle(PointOf(rim), c, size));
            out.push_back(DistanceIs(b, rim, v, size));
            return out;
        });
        return true;
    }
    return false;
}

// A circle about a new point at a distance from a point, of a given radius
// (a value of the user's, or the radius of another such circle: equal
// radii), its rim point free on it.
bool AddRadiusCircle(RandomFigure& f)
{
    SymGPoint* a = f.PickPoint();
    s_vector p;
    for (int i = 0; i < kMaxTries && a != nullptr; ++i) {
        if (!f.FreePosition(p))
            continue;
        const bool equal = !f.radii.empty() && f.Chance(0.6);
        const auto& same = equal ? f.radii[static_cast<std::size_t>(f.rng() % f.radii.size())]
                                 : std::pair<SymGCircle*, SymScalar>();
        const double r = equal ? V(same.second) : f.Uniform(0.05, 0.2) * f.Size();
        const s_vector rimAt = Polar(p, r, f.Uniform(0, 2 * kPi));
        if (!f.FarFromPoints(rimAt))
            continue;
        SymGPoint* m = f.Point(p);
        const double d = Dist(p, At(a));
        const SymScalar v = f.UserValue(d);
        f.Edge(new SymDistance(a, m, v, SCReal(d), true));
        SymGCircle* c = f.Circle(m, f.Point(rimAt));
        const SymScalar radius = equal ? same.second : f.UserValue(r);
        f.Edge(new SymRadius(c, radius, SCReal(r)));
        f.radii.emplace_back(c, radius);
        if (equal)
            f.kinds.back() = "equal radii";
        const double size = f.Size();
        f.Require([=] {
            return std::vector<FigureCondition>{
                DistanceIs(a, m, v, size),
                {SymSubtract(Sq(CircleOf(c).GetRadius()), Sq(radius)), size * size, "radius"}};
        });
        return true;
    }
    return false;
}

// The circle through three points of the figure, well off one line.
bool AddCircumcircle(RandomFigure& f)
{
    for (int i = 0; i < kMaxTries; ++i) {
        SymGPoint* a = f.PickPoint();
        SymGPoint* b = f.PickPoint([&](SymGPoint* q) { return q != a; });
        SymGPoint* c = f.PickPoint([&](SymGPoint* q) { return q != a && q != b; });
        if (c == nullptr)
            return false;
        const s_vector pa = At(a), pb = At(b), pc = At(c);
        const double ab = Dist(pa, pb), bc = Dist(pb, pc), ca = Dist(pc, pa);
        const double twiceArea = std::fabs((pb.x.value - pa.x.value) * (pc.y.value - pa.y.value) -
                                           (pb.y.value - pa.y.value) * (pc.x.value - pa.x.value));
        if (twiceArea < 0.2 * std::fmax(ab, std::fmax(bc, ca)) * std::fmin(ab, std::fmin(bc, ca)))
            continue;
        const double R = ab * bc * ca / (2.0 * twiceArea);
        if (R > f.Size())
            continue;
        // The centre from the perpendicular bisectors.
        const double d = 2.0 * ((pa.x.value * (pb.y.value - pc.y.value)) + pb.x.value * (pc.y.value - pa.y.value) +
                                pc.x.value * (pa.y.value - pb.y.value));
        const double a2 = pa.x.value * pa.x.value + pa.y.value * pa.y.value;
        const double b2 = pb.x.value * pb.x.value + pb.y.value * pb.y.value;
        const double c2 = pc.x.value * pc.x.value + pc.y.value * pc.y.value;
        const s_vector m((a2 * (pb.y.value - pc.y.value) + b2 * (pc.y.value - pa.y.value) + c2 * (pa.y.value - pb.y.value)) / d,
                         (a2 * (pc.x.value - pb.x.value) + b2 * (pa.x.value - pc.x.value) + c2 * (pb.x.value - pa.x.value)) / d);
        if (!f.FarFromPoints(m))
            continue;
        SymGCircle* k = f.Circle(f.Point(m), a);
        f.Edge(new SymIncidence(b, k));
        f.Edge(new SymIncidence(c, k));
        const double size = f.Size();
        f.Require([=] {
            return std::vector<FigureCondition>{OnCircle(PointOf(a), k, size), OnCircle(PointOf(b), k, size),
                                                OnCircle(PointOf(c), k, size)};
        });
        return true;
    }
    return false;
}

// A circle touching three new lines about it, spread so that they make a
// triangle (incircle) or an excircle's three sides; its rim point free.
bool AddCircleTouchingLines(RandomFigure& f)
{
    s_vector m;
    for (int i = 0; i < kMaxTries; ++i) {
        if (!f.FreePosition(m))
            continue;
        const double r = f.Uniform(0.05, 0.2) * f.Size();
        const s_vector rimAt = Polar(m, r, f.Uniform(0, 2 * kPi));
        if (!f.FarFromPoints(rimAt))
            continue;
        SymGCircle* c = f.Circle(f.Point(m), f.Point(rimAt));
        const double start = f.Uniform(0, 2 * kPi);
        const bool excircle = f.Chance(0.3);
        std::vector<gobject*> sides;
        for (int k = 0; k < 3; ++k) {
            // Touching points 120 degrees apart (an incircle), or within a
            // half turn (an excircle of the triangle the lines make).
            const double a = start + (excircle ? k * 0.45 * kPi : k * 2 * kPi / 3) + f.Uniform(-0.2, 0.2);
            const s_vector foot = Polar(m, r, a);
            sides.push_back(f.Line(LineAlong(foot, s_vector(-std::sin(a), std::cos(a)))));
            f.Edge(new SymTangency(c, sides.back()));
        }
        f.kinds.back() = excircle ? "excircle of three lines" : "incircle of three lines";
        const double size = f.Size();
        f.Require([=] {
            std::vector<FigureCondition> out;
            for (gobject* l : sides)
                out.push_back(LineTouches(l, c, size));
            return out;
        });
        return true;
    }
    return false;
}

// A segment, or a vector, between two points.
bool AddSegmentOrVector(RandomFigure& f)
{
    SymGPoint* a = f.PickPoint();
    SymGPoint* b = f.PickPoint([&](SymGPoint* q) { return q != a && Dist(At(q), At(a)) > f.Gap(); });
    if (b == nullptr)
        return false;
    const bool vector = f.Chance(0.3);
    gobject* s = vector ? static_cast<gobject*>(new SymGVector(f.s.Context(), a, b))
                        : static_cast<gobject*>(new SymGSegment(f.s.Context(), a, b));
    f.Edge(s);
    if (!vector)
        f.lines.push_back(s);
    f.kinds.back() = vector ? "vector" : "segment";
    const double size = f.Size();
    f.Require([=] {
        std::vector<FigureCondition> out = {OnLine(PointOf(a), s, size), OnLine(PointOf(b), s, size)};
        if (vector) {
            const SymVector d = static_cast<SymGVector*>(s)->GetDisplacement();
            for (FigureCondition& c : PointIs(d, SymVector::Difference(PointOf(b), PointOf(a)), size, "displacement"))
                out.push_back(c);
        }
        return out;
    });
    return true;
}

// A line through two points.
bool AddLineThroughPoints(RandomFigure& f)
{
    SymGPoint* a = f.PickPoint();
    SymGPoint* b = f.PickPoint([&](SymGPoint* q) { return q != a && Dist(At(q), At(a)) > f.Gap(); });
    if (b == nullptr)
        return false;
    SymGLine* l = f.Line(LineAlong(At(a), s_vector::Difference(At(b), At(a))));
    f.Edge(new SymIncidence(a, l));
    f.Edge(new SymIncidence(b, l));
    const double size = f.Size();
    f.Require([=] { return std::vector<FigureCondition>{OnLine(PointOf(a), l, size), OnLine(PointOf(b), l, size)}; });
    return true;
}

// A line through a point at an angle to a line of the figure (an angle of
// 0: parallel), or in a given direction.
bool AddLineAtAngle(RandomFigure& f)
{
    gobject* base = f.PickLine();
    SymGPoint* p = f.PickPoint();
    if (base == nullptr || p == nullptr || std::fabs(LineEquationValue(At(p), base->as_line()).value) <
                                               f.Gap() * base->as_line().normal.Length().value)
        return false;
    const bool parallel = f.Chance(0.25);
    const double turn = parallel ? 0.0 : f.Uniform(0.3, kPi - 0.3);
    const s_vector d0 = Direction(base->as_line());
    const double t = std::atan2(d0.y.value, d0.x.value) + turn;
    SymGLine* l = f.Line(LineAlong(At(p), s_vector(std::cos(t), std::sin(t))));
    f.Edge(new SymIncidence(p, l));
    gangle probe(base, l, SCReal(0.0));
    const SymScalar angle = parallel ? SymScalar::ConstructInt(0) : f.UserValue(probe.MeasureAngle().value);
    f.Edge(new SymAngle(base, l, FlaggedSymScalar(angle, 0)));
    f.kinds.back() = parallel ? "parallel line" : "line at an angle";
    const double size = f.Size();
    f.Require([=] { return std::vector<FigureCondition>{OnLine(PointOf(p), l, size), AngleIs(base, l, angle)}; });
    return true;
}

bool AddLineWithDirection(RandomFigure& f)
{
    SymGPoint* p = f.PickPoint();
    if (p == nullptr)
        return false;
    const double t = f.Uniform(0.1, 2 * kPi - 0.1);
    SymGLine* l = f.Line(LineAlong(At(p), s_vector(std::cos(t), std::sin(t))));
    f.Edge(new SymIncidence(p, l));
    const SymScalar angle = f.UserValue(t);
    f.Edge(new SymDirection(l, FlaggedSymScalar(angle, 0), false));
    const double size = f.Size();
    f.Require([=] { return std::vector<FigureCondition>{OnLine(PointOf(p), l, size), DirectionIs(l, angle)}; });
    return true;
}

// A point at a distance from a point B of the figure with the angle at B
// between the segments to it and to another point given.
bool AddSidesAndAngle(RandomFigure& f)
{
    SymGPoint* b = f.PickPoint();
    SymGPoint* a = f.PickPoint([&](SymGPoint* q) { return q != b && Dist(At(q), At(b)) > f.Gap(); });
    s_vector p;
    for (int i = 0; i < kMaxTries && a != nullptr; ++i) {
        if (!f.FreePosition(p) || Sine(s_vector::Difference(At(a), At(b)), s_vector::Difference(p, At(b))) < 0.15)
            continue;
        auto* ba = new SymGSegment(f.s.Context(), b, a);
        f.Edge(ba);
        SymGPoint* q = f.Point(p);
        auto* bq = new SymGSegment(f.s.Context(), b, q);
        f.Edge(bq);
        f.lines.push_back(ba);
        f.lines.push_back(bq);
        const double d = Dist(p, At(b));
        const SymScalar v = f.UserValue(d);
        f.Edge(new SymDistance(b, q, v, SCReal(d), true));
        gangle probe(ba, bq, SCReal(0.0));
        const SymScalar angle = f.UserValue(probe.MeasureAngle().value);
        f.Edge(new SymAngle(ba, bq, FlaggedSymScalar(angle, 0)));
        const double size = f.Size();
        f.Require([=] { return std::vector<FigureCondition>{DistanceIs(b, q, v, size), AngleIs(ba, bq, angle)}; });
        return true;
    }
    return false;
}

// A point on a line of the figure at a distance from a point off it.
bool AddPointOnLine(RandomFigure& f)
{
    gobject* line = f.PickLine();
    if (line == nullptr)
        return false;
    const s_line l = line->as_line();
    const double n = l.normal.Length().value;
    SymGPoint* b = f.PickPoint([&](SymGPoint* q) { return std::fabs(LineEquationValue(At(q), l).value) > f.Gap() * n; });
    for (int i = 0; i < kMaxTries && b != nullptr; ++i) {
        // The foot of b, then along the line.
        const double h = LineEquationValue(At(b), l).value / (n * n);
        const s_vector foot(At(b).x.value - h * l.normal.x.value, At(b).y.value - h * l.normal.y.value);
        const s_vector d = Direction(l);
        const double t = f.Uniform(-0.3, 0.3) * f.Size() / n;
        const s_vector p(foot.x.value + t * d.x.value, foot.y.value + t * d.y.value);
        if (!f.FarFromPoints(p) || Sine(d, s_vector::Difference(p, At(b))) > 0.95)
            continue;
        PointOnAtDistance(f, p, line, b, OnLine);
        return true;
    }
    return false;
}

// The midpoint, or a proportional point, of two points.
bool AddPointBetween(RandomFigure& f)
{
    SymGPoint* a = f.PickPoint();
    SymGPoint* b = f.PickPoint([&](SymGPoint* q) { return q != a && Dist(At(q), At(a)) > f.Gap(); });
    if (b == nullptr)
        return false;
    const bool middle = f.Chance(0.5);
    const double t = middle ? 0.5 : (f.Chance(0.7) ? f.Uniform(0.15, 0.85) : f.Uniform(1.15, 1.6));
    const s_vector p(At(a).x.value + t * (At(b).x.value - At(a).x.value),
                     At(a).y.value + t * (At(b).y.value - At(a).y.value));
    if (!f.FarFromPoints(p))
        return false;
    SymGPoint* m = f.Point(p);
    const SymScalar ratio = middle ? SymScalar(RVRational::ConstructFromInts(1, 2)) : f.UserValue(t);
    if (middle)
        f.Edge(new SymGMidpoint(f.s.Context(), a, b, m));
    else
        f.Edge(new SymGProportionalpoint(f.s.Context(), a, b, m, ratio, SCReal(t)));
    f.kinds.back() = middle ? "midpoint" : "proportional point";
    const double size = f.Size();
    f.Require([=] { return PointIs(PointOf(m), Between(PointOf(a), PointOf(b), ratio), size, "between"); });
    return true;
}

// The perpendicular bisector of two points, or an angle bisector of two
// lines that meet at a good angle.
bool AddBisector(RandomFigure& f)
{
    const double size = f.Size();
    if (f.Chance(0.5)) {
        SymGPoint* a = f.PickPoint();
        SymGPoint* b = f.PickPoint([&](SymGPoint* q) { return q != a && Dist(At(q), At(a)) > f.Gap(); });
        if (b == nullptr)
            return false;
        auto* bisector = new SymGPerpendicularBisector(f.s.Context(), a, b, nullptr);
        f.Edge(bisector);
        gobject* l = bisector->parts[2].Get();
        f.lines.push_back(l);
        f.kinds.back() = "perpendicular bisector";
        f.Require([=] {
            const SymVector mid = Between(PointOf(a), PointOf(b), SymScalar(RVRational::ConstructFromInts(1, 2)));
            const SymVector ab = SymVector::Difference(PointOf(b), PointOf(a));
            return std::vector<FigureCondition>{OnLine(mid, l, size),
                                                {Cross(LineOf(l).GetNormal(), ab), NormalLength(LineOf(l)) * size,
                                                 "bisector across"}};
        });
        return true;
    }
    gobject* l1 = f.PickLine();
    gobject* l2 = f.PickLine([&](gobject* m) {
        return m != l1 && Sine(Direction(m->as_line()), Direction(l1->as_line())) > 0.2;
    });
    if (l2 == nullptr)
        return false;
    const int side1 = f.Chance(0.5) ? 1 : -1, side2 = f.Chance(0.5) ? 1 : -1;
    auto* bisector = new SymGAngleBisector(f.s.Context(), l1, l2, nullptr, side1, side2);
    f.Edge(bisector);
    gobject* l = bisector->parts[2].Get();
    f.lines.push_back(l);
    f.kinds.back() = "angle bisector";
    f.Require([=] {
        // Two points of the bisector: its foot from the origin, and one
        // along it.
        const SymLine b = LineOf(l);
        const SymScalar k = SymDivide(SymNegate(b.GetOffset()), b.GetNormal().GetLengthSquared());
        const SymVector foot(SymMultiply(k, b.GetNormalX()), SymMultiply(k, b.GetNormalY()));
        const SymVector along(SymSubtract(foot.GetX(), b.GetNormalY()), SymAdd(foot.GetY(), b.GetNormalX()));
        return std::vector<FigureCondition>{EquallyFar(foot, l1, l2, size), EquallyFar(along, l1, l2, size)};
    });
    return true;
}

// ---- n-gons ----

// The trapezoid sum over the closed chain: positive for a clockwise run.
SymScalar ChainArea(const std::vector<SymVector>& p)
{
    SymScalar sum = SymScalar(RVRational::ConstructFromInts(0, 1));
    for (std::size_t k = 0; k < p.size(); ++k) {
        const SymVector& a = p[k];
        const SymVector& b = p[(k + 1) % p.size()];
        sum = SymAdd(sum, SymMultiply(SymSubtract(b.GetX(), a.GetX()), SymAdd(b.GetY(), a.GetY())));
    }
    return SymMultiply(sum, SymScalar(RVRational::ConstructFromInts(1, 2)));
}

SymScalar SmallInt(int k) { return SymScalar(RVRational::ConstructFromInts(k, 1)); }

// The length of the closed chain.
SymScalar ChainLength(const std::vector<SymVector>& p)
{
    SymScalar sum = SmallInt(0);
    for (std::size_t k = 0; k < p.size(); ++k)
        sum = SymAdd(sum, SymSqrt(DistanceSquared(p[k], p[(k + 1) % p.size()])));
    return sum;
}

// What a regular n-gon's exact values satisfy whatever its count: one
// central triangle n times is the area, one side n times the perimeter
// (with a variable count both hold with n moved); a plain count's vertex
// points bound the area and perimeter themselves.
std::vector<FigureCondition> NgonConditions(const SymGNgon* g, double size)
{
    const SymScalar n = g->GetSideCount();
    const SymVector c = PointOf(g->centre.Get()), v0 = g->GetVertexPoint(SmallInt(0)),
                    v1 = g->GetVertexPoint(SmallInt(1));
    const SymScalar area = g->GetSymArea(), perimeter = g->GetSymPerimeter();
    std::vector<FigureCondition> out = {
        {SymSubtract(area, SymMultiply(n, ChainArea({c, v0, v1}))), size * size, "n-gon area by triangles"},
        {SymSubtract(Sq(perimeter), Sq(SymMultiply(n, SymSqrt(DistanceSquared(v0, v1))))), size * size * 100,
         "n-gon perimeter by sides"}};
    for (FigureCondition& k : PointIs(v0, PointOf(g->corner.Get()), size, "n-gon vertex 0"))
        out.push_back(k);
    // An image n-gon has no vertex points of its own.
    bool withPoints = g->HasPlainCount();
    for (int k = 0; k < g->n && withPoints; ++k)
        withPoints = g->FindVertexPointEdge(k) != nullptr;
    if (withPoints) {
        std::vector<SymVector> corners;
        for (int k = 0; k < g->n; ++k)
            corners.push_back(PointOf(g->FindVertexPointEdge(k)));
        out.push_back({SymSubtract(area, ChainArea(corners)), size * size, "n-gon area by vertex points"});
        out.push_back({SymSubtract(perimeter, ChainLength(corners)), size * 10, "n-gon perimeter by vertex points"});
    }
    return out;
}

// A regular n-gon about a point of the figure or a new one, its vertex 0 a
// new point, its count a number or a value of the user's; its vertex points
// and sides made as the facade makes them.
bool AddNgon(RandomFigure& f)
{
    const int n = 3 + static_cast<int>(f.rng() % 6);
    const bool plain = f.Chance(0.5);
    for (int i = 0; i < kMaxTries; ++i) {
        SymGPoint* centre = f.Chance(0.5) ? f.PickPoint() : nullptr;
        s_vector c;
        if (centre != nullptr)
            c = At(centre);
        else if (!f.FreePosition(c))
            continue;
        const double r = f.Uniform(0.06, 0.2) * f.Size(), start = f.Uniform(0, 2 * kPi);
        bool clear = true;
        for (int k = 0; k < n && clear; ++k)
            clear = f.FarFromPoints(Polar(c, r, start - 2 * kPi * k / n));
        if (!clear)
            continue;
        if (centre == nullptr) {
            // Free, as a polygon's corners are.
            centre = f.Point(c);
            f.points.pop_back();
        }
        SymGPoint* corner = f.Point(Polar(c, r, start));
        const SymScalar count = plain ? SmallInt(n) : f.UserValue(n);
        auto* g = new SymGNgon(f.s.Context(), centre, corner, count, SCReal(n));
        f.Edge(g);
        f.Edge(new gngon_center(centre, g));
        f.Edge(new gngon_point(corner, g, 0));
        f.Edge(new SymCount(g, count, SCReal(n)));
        AddNgonVertexPoints(f.maker, *g, 1, n - 1);
        if (g->HasPlainCount()) {
            AddNgonClosingSide(f.maker, *g);
            g->SetClosingSideFlag(true);
        }
        // Its vertex points stay out of the figure's points: their exact
        // values are long, and every later condition over them would be too.
        f.ngons.push_back(g);
        f.kinds.back() = plain ? "n-gon" : "n-gon of a variable count";
        const double size = f.Size();
        f.Require([=] { return NgonConditions(g, size); });
        return true;
    }
    return false;
}

// ---- transformations ----

SymVector Mapped(const SymTransform& m, const SymVector& p)
{
    const auto row = [&](int r) {
        return SymAdd(SymAdd(SymMultiply(m.GetMatrixCell(r, 0), p.GetX()), SymMultiply(m.GetMatrixCell(r, 1), p.GetY())),
                      m.GetMatrixCell(r, 2));
    };
    return SymVector(row(0), row(1));
}
SymTransform MapOf(const gtransform* t) { return dynamic_cast<const SymGTransform*>(t)->GetSymTransform(); }
// The foot of the line from the origin and a point one normal along it.
std::pair<SymVector, SymVector> TwoPointsOf(const SymLine& l)
{
    const SymScalar k = SymDivide(SymNegate(l.GetOffset()), l.GetNormal().GetLengthSquared());
    const SymVector foot(SymMultiply(k, l.GetNormalX()), SymMultiply(k, l.GetNormalY()));
    return {foot, SymVector(SymSubtract(foot.GetX(), l.GetNormalY()), SymAdd(foot.GetY(), l.GetNormalX()))};
}

FigureCondition OnConic(const SymVector& p, const SymGCentralConic* k, double size, const std::string& what);

// Points of a conic from foci or from a vertex and focus, exact in its
// parts (small beside the conic's axes): the point through which it was
// drawn, that point turned half about the centre and mirrored in the focal
// line; a parabola's vertex and the ends of its latus rectum.
std::vector<SymVector> PointsOnConic(const SymGCentralConic* k)
{
    const SymVector a = PointOf(k->parts[0].Get()), b = PointOf(k->parts[1].Get());
    const SymVector d(SymSubtract(b.GetX(), a.GetX()), SymSubtract(b.GetY(), a.GetY()));
    if (k->IsParabola()) {
        const SymScalar two = SmallInt(2);
        const SymVector side(SymMultiply(two, SymNegate(d.GetY())), SymMultiply(two, d.GetX()));
        return {a, SymVector(SymAdd(b.GetX(), side.GetX()), SymAdd(b.GetY(), side.GetY())),
                SymVector(SymSubtract(b.GetX(), side.GetX()), SymSubtract(b.GetY(), side.GetY()))};
    }
    const SymVector p = PointOf(k->parts[2].Get());
    const SymVector half(SymSubtract(SymAdd(a.GetX(), b.GetX()), p.GetX()),
                         SymSubtract(SymAdd(a.GetY(), b.GetY()), p.GetY()));
    // a + 2 ((p - a).d / d.d) d - (p - a)
    const SymVector ap(SymSubtract(p.GetX(), a.GetX()), SymSubtract(p.GetY(), a.GetY()));
    const SymScalar k2 = SymDivide(SymMultiply(SmallInt(2), Dot(ap, d)), Dot(d, d));
    const SymVector mirrored(SymSubtract(SymAdd(a.GetX(), SymMultiply(k2, d.GetX())), ap.GetX()),
                             SymSubtract(SymAdd(a.GetY(), SymMultiply(k2, d.GetY())), ap.GetY()));
    return {p, half, mirrored};
}

// The image of one of the figure's conics under t: the conic of its parts'
// images, so points of the source mapped lie on it, and so do the drawn
// image's. Null when the conic has no image.
SymGCentralConic* AddConicImageUnder(RandomFigure& f, gtransform* t)
{
    const double size = f.Size();
    SymGCentralConic* k = f.conics[f.rng() % f.conics.size()];
    auto* image = dynamic_cast<SymGCentralConic*>(k->MakeImageInEngine(f.s.engine, *t, nullptr));
    if (image == nullptr)
        return nullptr;
    f.conics.push_back(image);
    f.conicShapes.push_back(image->GetEllipse());
    f.Require([=] {
        std::vector<FigureCondition> out;
        // Points read from foci are the conic's only while it keeps its kind
        // (the sign of its discriminant); a parabola's is fixed.
        const SymEllipse e = k->GetSymEllipse();
        const SymScalar kind =
            k->IsParabola() ? SymScalar()
                            : SymSubtract(SymMultiply(e.GetCoefficientA(), e.GetCoefficientB()), Sq(e.GetCoefficientC()));
        for (const SymVector& p : PointsOnConic(k)) {
            FigureCondition c = OnConic(Mapped(MapOf(t), p), image, size, "image conic");
            c.sameSign = kind;
            out.push_back(c);
        }
        for (const double at : {0.4, 2.2, 2.9}) {
            const s_point drawn = image->gcentral_conic::PointAt(SCReal(at));
            FigureCondition c =
                OnConic(SymVector(Real(drawn.x.value), Real(drawn.y.value)), image, size, "image conic as drawn");
            c.atFigureOnly = true;
            out.push_back(c);
        }
        return out;
    });
    return image;
}

// Images of up to three objects of the figure, and of a new parametric
// curve, under t; each image is the exact map of its source.
void AddImages(RandomFigure& f, gtransform* t)
{
    const double size = f.Size();
    const int count = 1 + static_cast<int>(f.rng() % 3);
    for (int k = 0; k < count; ++k) {
        // N-gons and conics are few: their images are asked for more often.
        const int what = !f.ngons.empty() && f.Chance(0.5)    ? 4
                         : !f.conics.empty() && f.Chance(0.5) ? 6
                                                              : static_cast<int>(f.rng() % 7);
        if (what == 0 || what == 1) {
            SymGPoint* p = f.PickPoint();
            gobject* image = f.s.engine.GetOrCreateImage(t, p, nullptr, true);
            if (auto* q = dynamic_cast<SymGPoint*>(image); q != nullptr && f.FarFromPoints(At(q))) {
                f.points.push_back(q);
                f.Require([=] { return PointIs(PointOf(q), Mapped(MapOf(t), PointOf(p)), size, "image point"); });
            }
        } else if (what == 2 && !f.lines.empty()) {
            gobject* l = f.PickLine();
            gobject* image = l->MakeImageInEngine(f.s.engine, *t, nullptr);
            if (image == nullptr)
                continue;
            f.lines.push_back(image);
            f.Require([=] {
                const auto [a, b] = TwoPointsOf(LineOf(l));
                return std::vector<FigureCondition>{OnLine(Mapped(MapOf(t), a), image, size),
                                                    OnLine(Mapped(MapOf(t), b), image, size)};
            });
        } else if (what == 3 && !f.circles.empty()) {
            SymGCircle* c = f.PickCircle();
            auto* image = dynamic_cast<SymGCircle*>(c->MakeImageInEngine(f.s.engine, *t, nullptr));
            if (image == nullptr)
                continue;
            f.circles.push_back(image);
            f.Require([=] {
                const SymCircle k = CircleOf(c);
                const SymVector rim(SymAdd(k.GetCenter().GetX(), k.GetRadius()), k.GetCenter().GetY());
                std::vector<FigureCondition> out =
                    PointIs(CircleOf(image).GetCenter(), Mapped(MapOf(t), k.GetCenter()), size, "image centre");
                out.push_back(OnCircle(Mapped(MapOf(t), rim), image, size));
                return out;
            });
        } else if (what == 4 && !f.ngons.empty()) {
            SymGNgon* g = f.ngons[f.rng() % f.ngons.size()];
            auto* image = dynamic_cast<SymGNgon*>(g->MakeImageInEngine(f.s.engine, *t, nullptr));
            if (image == nullptr)
                continue;
            f.kinds.push_back("n-gon image");
            f.Require([=] {
                std::vector<FigureCondition> out = NgonConditions(image, size);
                for (FigureCondition& c : PointIs(PointOf(image->centre.Get()), Mapped(MapOf(t), PointOf(g->centre.Get())),
                                                  size, "image n-gon centre"))
                    out.push_back(c);
                for (FigureCondition& c : PointIs(image->GetVertexPoint(SmallInt(0)),
                                                  Mapped(MapOf(t), g->GetVertexPoint(SmallInt(0))), size,
                                                  "image n-gon vertex"))
                    out.push_back(c);
                return out;
            });
        } else if (what == 6 && !f.conics.empty()) {
            if (AddConicImageUnder(f, t) == nullptr)
                continue;
            f.kinds.push_back("conic image");
        } else if (what == 5) {
            const SymScalar u = Var(u"t", 0.0);
            auto* curve = new SymGParametricCurve(
                f.s.Context(), SymAdd(f.UserValue(f.Uniform(-0.3, 0.3) * size), SymMultiply(f.UserValue(f.Uniform(-0.2, 0.2) * size), u)),
                SymMultiply(f.UserValue(f.Uniform(-0.2, 0.2) * size), SymMultiply(u, u)), u, SCReal(-1.0), SCReal(1.0));
            f.Edge(curve);
            auto* image = dynamic_cast<SymGParametricCurve*>(curve->MakeImageInEngine(f.s.engine, *t, nullptr));
            EXPECT_NE(image, nullptr);
            if (image == nullptr)
                continue;
            f.kinds.push_back("curve image");
            f.Require([=] {
                std::vector<FigureCondition> out;
                for (int at : {-4, 1, 3})
                    for (FigureCondition& c : PointIs(image->PointAt(SymScalar(RVRational::ConstructFromInts(at, 5))),
                                                      Mapped(MapOf(t), curve->PointAt(SymScalar(RVRational::ConstructFromInts(at, 5)))),
                                                      size, "image curve"))
                        out.push_back(c);
                return out;
            });
        }
    }
}

// A rotation or dilation about a point of the figure, a reflection in a
// line of it or in the line taking one point to another, or a translation
// by the vector between two points; with images under it.
bool AddTransformation(RandomFigure& f)
{
    const double size = f.Size();
    const int kind = static_cast<int>(f.rng() % 5);
    gtransform* t = nullptr;
    if (kind <= 1) {
        SymGPoint* centre = f.PickPoint();
        const double amount = kind == 0 ? f.Uniform(0.2, 3.0) * (f.Chance(0.5) ? 1 : -1)
                                        : f.Uniform(0.4, 1.5) * (f.Chance(0.7) ? 1 : -1);
        const SymScalar v = f.UserValue(amount);
        t = kind == 0 ? static_cast<gtransform*>(new SymGRotation(f.s.Context(), centre->GetSymPoint(), v))
                      : static_cast<gtransform*>(new SymGDilatation(f.s.Context(), centre->GetSymPoint(), v));
        f.Edge(t);
        f.Edge(new gtransform_definition(t, centre));
        f.kinds.back() = kind == 0 ? "rotation" : "dilation";
        f.Require([=] {
            const SymTransform m = MapOf(t);
            std::vector<FigureCondition> out = PointIs(Mapped(m, PointOf(centre)), PointOf(centre), size, "fixed centre");
            const SymScalar c = kind == 0 ? SymCos(v, false) : v, s = kind == 0 ? SymSin(v, false) : SmallInt(0);
            out.push_back({SymSubtract(m.GetMatrixCell(0, 0), c), 1.0, "map cell"});
            out.push_back({SymSubtract(m.GetMatrixCell(1, 1), c), 1.0, "map cell"});
            out.push_back({SymSubtract(m.GetMatrixCell(1, 0), s), 1.0, "map cell"});
            out.push_back({SymAdd(m.GetMatrixCell(0, 1), s), 1.0, "map cell"});
            return out;
        });
    } else if (kind == 2) {
        gobject* mirror = f.PickLine([](gobject* l) { return dynamic_cast<SymGLine*>(l) != nullptr; });
        if (mirror == nullptr)
            return false;
        t = new SymGReflection(f.s.Context(), LineOf(mirror));
        f.Edge(t);
        f.Edge(new gtransform_definition(t, mirror));
        f.kinds.back() = "reflection in a line";
        f.Require([=] {
            const auto [a, b] = TwoPointsOf(LineOf(mirror));
            std::vector<FigureCondition> out = PointIs(Mapped(MapOf(t), a), a, size, "mirror fixed");
            for (FigureCondition& c : PointIs(Mapped(MapOf(t), b), b, size, "mirror fixed"))
                out.push_back(c);
            // The normal's end goes to the other side.
            const SymLine l = LineOf(mirror);
            const SymVector off(SymAdd(a.GetX(), l.GetNormalX()), SymAdd(a.GetY(), l.GetNormalY()));
            const SymVector back(SymSubtract(a.GetX(), l.GetNormalX()), SymSubtract(a.GetY(), l.GetNormalY()));
            for (FigureCondition& c : PointIs(Mapped(MapOf(t), off), back, size, "mirror image"))
                out.push_back(c);
            return out;
        });
    } else if (kind == 3) {
        SymGPoint* p1 = f.PickPoint();
        SymGPoint* p2 = f.PickPoint([&](SymGPoint* q) { return q != p1 && Dist(At(q), At(p1)) > 5 * f.Gap(); });
        if (p2 == nullptr)
            return false;
        auto* r = new SymGReflection(f.s.Context(), SymLine::ConstructABC(SmallInt(1), SmallInt(0), SmallInt(0), true));
        r->greflection::SetMirrorLine(PerpendicularBisector(At(p1), At(p2), s_line()));
        r->RebuildTransform();
        f.Edge(r);
        f.s.engine.AddImageEdges(r, p1, p2, 2);
        t = r;
        f.kinds.back() = "reflection in two points";
        f.Require([=] {
            std::vector<FigureCondition> out = PointIs(Mapped(MapOf(t), PointOf(p1)), PointOf(p2), size, "mirror pair");
            for (FigureCondition& c : PointIs(Mapped(MapOf(t), PointOf(p2)), PointOf(p1), size, "mirror pair"))
                out.push_back(c);
            return out;
        });
    } else {
        SymGPoint* a = f.PickPoint();
        SymGPoint* b = f.PickPoint([&](SymGPoint* q) { return q != a && Dist(At(q), At(a)) < 0.5 * f.Size(); });
        if (b == nullptr)
            return false;
        auto* v = new SymGVector(f.s.Context(), a, b);
        f.Edge(v);
        auto* translation = new SymGTranslation(f.s.Context(), v->GetDisplacement());
        translation->SetSymVector(SymVector(Real(v->as_vector().x.value), Real(v->as_vector().y.value)));
        t = translation;
        f.Edge(t);
        f.Edge(new gtransform_definition(t, v));
        f.kinds.back() = "translation";
        f.Require([=] {
            return PointIs(Mapped(MapOf(t), PointOf(a)), PointOf(b), size, "translated");
        });
    }
    AddImages(f, t);
    return true;
}

// ---- conics ----

// a x^2 + 2h xy + b y^2 + 2g x + 2f y + c at p, with the size of its terms.
FigureCondition OnConic(const SymVector& p, const SymGCentralConic* k, double size, const std::string& what)
{
    const SymEllipse e = k->GetSymEllipse();
    const SymScalar x = p.GetX(), y = p.GetY(), two = SmallInt(2);
    const SymScalar a = e.GetCoefficientA(), b = e.GetCoefficientB(), h = e.GetCoefficientC(),
                    g = e.GetCoefficientD(), f = e.GetCoefficientE(), c = e.GetCoefficientF();
    const SymScalar value = SymAdd(
        SymAdd(SymAdd(SymMultiply(a, Sq(x)), SymMultiply(two, SymMultiply(h, SymMultiply(x, y)))), SymMultiply(b, Sq(y))),
        SymAdd(SymAdd(SymMultiply(two, SymMultiply(g, x)), SymMultiply(two, SymMultiply(f, y))), c));
    FigureCondition out{value, 0.0, what};
    out.scaleTerms = {{a, size * size}, {b, size * size}, {h, size * size}, {g, size}, {f, size}, {c, 1.0}};
    out.scale = MeasuredScale(out);
    return out;
}

// The line touches the conic: its line coordinates on the dual conic (the
// adjugate of the matrix) vanish.
FigureCondition TouchesConic(const gobject* line, const SymGCentralConic* k, double size)
{
    const SymEllipse e = k->GetSymEllipse();
    const SymLine l = LineOf(line);
    const SymScalar a = e.GetCoefficientA(), b = e.GetCoefficientB(), h = e.GetCoefficientC(),
                    g = e.GetCoefficientD(), f = e.GetCoefficientE(), c = e.GetCoefficientF();
    const auto minor = [](const SymScalar& p, const SymScalar& q, const SymScalar& r, const SymScalar& s) {
        return SymSubtract(SymMultiply(p, q), SymMultiply(r, s));
    };
    const SymScalar A11 = minor(b, c, f, f), A22 = minor(a, c, g, g), A33 = minor(a, b, h, h);
    const SymScalar A12 = minor(f, g, h, c), A13 = minor(h, f, b, g), A23 = minor(g, h, a, f);
    const SymScalar u = l.GetNormalX(), v = l.GetNormalY(), w = l.GetOffset(), two = SmallInt(2);
    const SymScalar form = SymAdd(
        SymAdd(SymAdd(SymMultiply(A11, Sq(u)), SymMultiply(A22, Sq(v))), SymMultiply(A33, Sq(w))),
        SymMultiply(two, SymAdd(SymAdd(SymMultiply(A12, SymMultiply(u, v)), SymMultiply(A13, SymMultiply(u, w))),
                                SymMultiply(A23, SymMultiply(v, w)))));
    // Each minor times the squared normal, so that the scale follows the
    // line as well as the conic.
    const SymScalar n2 = SymAdd(Sq(u), Sq(v));
    FigureCondition out{form, 0.0, "tangent to a conic"};
    for (const SymScalar& t : {A11, A22, A12})
        out.scaleTerms.emplace_back(SymMultiply(t, n2), 1.0);
    for (const SymScalar& t : {A13, A23})
        out.scaleTerms.emplace_back(SymMultiply(t, n2), size);
    out.scaleTerms.emplace_back(SymMultiply(A33, n2), size * size);
    out.scale = MeasuredScale(out);
    // Lines of the normal (u, v) touch the conic only where the conic's form
    // on the line direction, b u^2 - 2h uv + a v^2, times minus its
    // determinant is positive (the roots of the form in w are real): near an
    // asymptote's direction the variables moved may leave the tangent none.
    const SymScalar onDirection = SymSubtract(SymAdd(SymMultiply(b, Sq(u)), SymMultiply(a, Sq(v))),
                                              SymMultiply(two, SymMultiply(h, SymMultiply(u, v))));
    const SymScalar determinant = SymAdd(SymAdd(SymMultiply(a, A11), SymMultiply(h, A12)), SymMultiply(g, A13));
    out.sameSign = SymNegate(SymMultiply(onDirection, determinant));
    return out;
}

// The drawn conic's coefficients (a, b, h, g, f, c).
std::array<double, 6> Plain(const s_ellipse& k)
{
    SCReal c[6];
    k.GetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    return {c[0].value, c[1].value, c[2].value, c[3].value, c[4].value, c[5].value};
}
s_vector Gradient(const std::array<double, 6>& k, const s_vector& p)
{
    const double x = p.x.value, y = p.y.value;
    return s_vector(k[0] * x + k[2] * y + k[3], k[2] * x + k[1] * y + k[4]);
}

bool AddOnConic(RandomFigure& f);
bool AddPointOnConicAtDistance(RandomFigure& f);
bool AddConicTangentByDirection(RandomFigure& f);
bool AddConicImage(RandomFigure& f);

// Conics come late in a figure: points, tangents and images on the conics
// now, after a new one.
void AddOnConics(RandomFigure& f)
{
    static const std::pair<const char*, bool (*)(RandomFigure&)> kinds[] = {
        {"on a conic", AddOnConic},
        {"on a conic", AddOnConic},
        {"point on a conic at a distance", AddPointOnConicAtDistance},
        {"conic tangent by direction", AddConicTangentByDirection},
        {"conic image", AddConicImage}};
    for (int i = 0; i < 3; ++i) {
        const auto& [name, add] = kinds[f.rng() % std::size(kinds)];
        f.kinds.push_back(name);
        if (!add(f))
            f.kinds.pop_back();
    }
}

// A conic from two foci of the figure and a point of it (an ellipse or a
// hyperbola), or a parabola from a vertex and a focus of the figure.
bool AddConic(RandomFigure& f)
{
    const int kind = static_cast<int>(f.rng() % 3);
    SymGPoint* g1 = f.PickPoint();
    SymGPoint* g2 = f.PickPoint([&](SymGPoint* q) {
        return q != g1 && Dist(At(q), At(g1)) > 3 * f.Gap() && Dist(At(q), At(g1)) < 0.4 * f.Size();
    });
    if (g2 == nullptr)
        return false;
    SymGCentralConic* k = nullptr;
    SymGPoint* on = nullptr;
    if (kind == s_ellipse::Parabola) {
        k = new SymGCentralConic(f.s.Context(), g1, g2);
        on = g1;
    } else {
        on = f.PickPoint([&](SymGPoint* q) {
            if (q == g1 || q == g2)
                return false;
            const double d1 = Dist(At(q), At(g1)), d2 = Dist(At(q), At(g2)), d = Dist(At(g1), At(g2));
            // Off the foci's line, and for a hyperbola off their bisector.
            return FromLine(At(q), At(g1), At(g2)) > 3 * f.Gap() && d1 + d2 < 3 * d &&
                   (kind == s_ellipse::Ellipse || std::fabs(d1 - d2) > 3 * f.Gap());
        });
        if (on == nullptr)
            return false;
        k = new SymGCentralConic(f.s.Context(), g1, g2, on, kind);
    }
    f.Edge(k);
    f.conics.push_back(k);
    // The conic as it will be drawn, for placing points and tangents on it.
    f.conicShapes.push_back(kind == s_ellipse::Parabola ? ParabolaFromPoints(s_point(At(g2)), s_point(At(g1)))
                                                        : ConicFromFociAndPoint(s_point(At(g1)), s_point(At(g2)), s_point(At(on)), kind));
    f.kinds.back() = kind == s_ellipse::Ellipse ? "ellipse from foci" : kind == s_ellipse::Hyperbola ? "hyperbola from foci" : "parabola";
    const double size = f.Size();
    f.Require([=] { return std::vector<FigureCondition>{OnConic(PointOf(on), k, size, "through its point")}; });
    AddOnConics(f);
    return true;
}

// Where the line n.X + t = 0 meets the conic (none when it misses it or
// only touches it).
std::vector<s_vector> Meet(const std::array<double, 6>& c, const s_vector& n, double t)
{
    const double len2 = n.x.value * n.x.value + n.y.value * n.y.value;
    const double x0 = -t * n.x.value / len2, y0 = -t * n.y.value / len2, dx = -n.y.value, dy = n.x.value;
    const double qa = c[0] * dx * dx + 2 * c[2] * dx * dy + c[1] * dy * dy;
    const double qb = 2 * (c[0] * x0 * dx + c[2] * (x0 * dy + y0 * dx) + c[1] * y0 * dy + c[3] * dx + c[4] * dy);
    const double qc = c[0] * x0 * x0 + 2 * c[2] * x0 * y0 + c[1] * y0 * y0 + 2 * c[3] * x0 + 2 * c[4] * y0 + c[5];
    const double disc = qb * qb - 4 * qa * qc;
    if (std::fabs(qa) < 1e-9 * std::fabs(qb) || disc <= 1e-4 * qb * qb)
        return {};
    std::vector<s_vector> out;
    for (double sign : {1.0, -1.0}) {
        const double u = (-qb + sign * std::sqrt(disc)) / (2 * qa);
        out.emplace_back(x0 + u * dx, y0 + u * dy);
    }
    return out;
}

// A new point where a line of the figure crosses a conic, or a tangent to a
// conic through a point of the figure outside it.
bool AddOnConic(RandomFigure& f)
{
    if (f.conics.empty())
        return false;
    const std::size_t which = f.rng() % f.conics.size();
    SymGCentralConic* k = f.conics[which];
    const std::array<double, 6> c = Plain(f.conicShapes[which]);
    const double size = f.Size();
    const auto inSquare = [&](const s_vector& p) { return std::fabs(p.x.value) < size && std::fabs(p.y.value) < size; };
    if (f.Chance(0.5)) {
        gobject* line = f.PickLine();
        if (line == nullptr)
            return false;
        const s_line l = line->as_line();
        const std::vector<s_vector> meet = Meet(c, l.normal, l.constant.value);
        if (meet.empty())
            return false;
        const s_vector p = meet[f.rng() % 2];
        if (!inSquare(p) || !f.FarFromPoints(p) || Sine(Gradient(c, p), Direction(l)) < 0.15)
            return false;
        SymGPoint* q = f.Point(p);
        f.Edge(new gon_curve(q, k));
        f.Edge(new SymIncidence(q, line));
        f.kinds.back() = "point on a conic";
        f.Require([=] {
            return std::vector<FigureCondition>{OnConic(PointOf(q), k, size, "on the conic"), OnLine(PointOf(q), line, size)};
        });
        return true;
    }
    // Through x outside: its polar line meets the conic at the touching
    // points.
    SymGPoint* p = f.PickPoint();
    const s_vector x = At(p);
    const s_vector n = Gradient(c, x);
    const std::vector<s_vector> touching = Meet(c, n, c[3] * x.x.value + c[4] * x.y.value + c[5]);
    if (touching.empty())
        return false;
    const s_vector touch = touching[f.rng() % 2];
    if (Dist(touch, x) < 3 * f.Gap() || !inSquare(touch))
        return false;
    SymGLine* l = f.Line(LineAlong(x, s_vector::Difference(touch, x)));
    f.Edge(new gellipse_tangency(l, k));
    f.Edge(new SymIncidence(p, l));
    f.kinds.back() = "tangent to a conic";
    f.Require([=] { return std::vector<FigureCondition>{TouchesConic(l, k, size), OnLine(PointOf(p), l, size)}; });
    return true;
}

// A new point on a conic of the figure at a distance from a point: the
// circle about that point crosses the conic at a good angle.
bool AddPointOnConicAtDistance(RandomFigure& f)
{
    if (f.conics.empty())
        return false;
    const std::size_t which = f.rng() % f.conics.size();
    SymGCentralConic* k = f.conics[which];
    const s_ellipse& shape = f.conicShapes[which];
    const std::array<double, 6> c = Plain(shape);
    SymGPoint* b = f.PickPoint();
    for (int i = 0; i < kMaxTries && b != nullptr; ++i) {
        int status = 0;
        const double u = shape.type == s_ellipse::Hyperbola ? f.Uniform(-1.2, 1.2) : f.Uniform(-3.0, 3.0);
        const s_vector p = shape.PointAt(SCReal(u), status);
        if (!std::isfinite(p.x.value) || std::fabs(p.x.value) > f.Size() || std::fabs(p.y.value) > f.Size() ||
            !f.FarFromPoints(p) || Sine(Gradient(c, p), s_vector::Difference(p, At(b))) < 0.15)
            continue;
        SymGPoint* q = f.Point(p);
        f.Edge(new gon_curve(q, k));
        const double d = Dist(p, At(b));
        const SymScalar v = f.UserValue(d);
        f.Edge(new SymDistance(b, q, v, SCReal(d), true));
        f.points.push_back(q);
        const double size = f.Size();
        f.Require([=] {
            return std::vector<FigureCondition>{OnConic(PointOf(q), k, size, "on the conic"), DistanceIs(b, q, v, size)};
        });
        return true;
    }
    return false;
}

// An ellipse or hyperbola through two to five points of the figure: the
// conic through them and random further positions, made on new foci and on
// the first point, with the others tied to it by on-curve edges; the
// planner places it from the points, and the foci from it.
bool AddConicThroughPoints(RandomFigure& f)
{
    const int n = 2 + static_cast<int>(f.rng() % 4);
    std::vector<SymGPoint*> on;
    for (int i = 0; i < n; ++i) {
        SymGPoint* p = f.PickPoint([&](SymGPoint* q) {
            for (SymGPoint* o : on)
                if (q == o || Dist(At(q), At(o)) < 3 * f.Gap())
                    return false;
            return true;
        });
        if (p == nullptr)
            return false;
        on.push_back(p);
    }
    s_point five[5];
    for (int i = 0; i < 5; ++i) {
        s_vector extra;
        if (i >= n && !f.FreePosition(extra))
            return false;
        five[i] = s_point(i < n ? At(on[i]) : extra);
    }
    const s_ellipse shape = ConicThroughFivePoints(five[0], five[1], five[2], five[3], five[4]);
    if (shape.type != s_ellipse::Ellipse && shape.type != s_ellipse::Hyperbola)
        return false;
    s_point g1, g2;
    shape.GetFoci(g1, g2);
    // Foci well inside reach, apart and off the points; no sliver of a conic.
    const double spread = Dist(g1, g2);
    if (std::fabs(g1.x.value) > f.Size() || std::fabs(g1.y.value) > f.Size() || std::fabs(g2.x.value) > f.Size() ||
        std::fabs(g2.y.value) > f.Size() || spread < 3 * f.Gap() || !f.FarFromPoints(g1) || !f.FarFromPoints(g2) ||
        shape.GetSemiMajorAxis().value > f.Size())
        return false;
    for (int i = 0; i < 5; ++i)
        if (FromLine(five[i], g1, g2) < f.Gap() || Dist(five[i], g1) < f.Gap() || Dist(five[i], g2) < f.Gap())
            return false;
    auto* k = new SymGCentralConic(f.s.Context(), f.Point(g1), f.Point(g2), on[0], shape.type);
    // The foci stay out of the figure's points: the plan reads them off the
    // conic, their exact values are long, and a later conic on them came out
    // nearly degenerate.
    f.points.resize(f.points.size() - 2);
    f.Edge(k);
    for (int i = 1; i < n; ++i)
        f.Edge(new gon_curve(on[static_cast<std::size_t>(i)], k));
    f.conics.push_back(k);
    f.conicShapes.push_back(shape);
    static const char* const names[] = {"conic through two points", "conic through three points",
                                        "conic through four points", "conic through five points"};
    f.kinds.back() = names[n - 2];
    const double size = f.Size();
    f.Require([=] {
        std::vector<FigureCondition> out;
        for (SymGPoint* p : on)
            out.push_back(OnConic(PointOf(p), k, size, "through its points"));
        return out;
    });
    AddOnConics(f);
    return true;
}

// The adjugate of the conic's matrix (its dual conic): A11, A22, A33, A12,
// A13, A23.
std::array<double, 6> Dual(const std::array<double, 6>& k)
{
    const double a = k[0], b = k[1], h = k[2], g = k[3], ff = k[4], c = k[5];
    return {b * c - ff * ff, a * c - g * g, a * b - h * h, ff * g - h * c, h * ff - b * g, g * h - a * ff};
}

// The offsets t of the lines n.X + t = 0 touching the conic: the roots of
// its dual form, one for a parabola.
std::vector<double> TangentOffsets(const std::array<double, 6>& dual, const s_vector& n)
{
    const auto [A11, A22, A33, A12, A13, A23] = dual;
    const double nx = n.x.value, ny = n.y.value;
    const double qa = A33, qb = 2 * (A13 * nx + A23 * ny), qc = A11 * nx * nx + 2 * A12 * nx * ny + A22 * ny * ny;
    if (std::fabs(qa) < 1e-9 * (std::fabs(qb) + std::fabs(qc)))
        return std::fabs(qb) > 1e-12 ? std::vector<double>{-qc / qb} : std::vector<double>{};
    const double disc = qb * qb - 4 * qa * qc;
    if (disc <= 0)
        return {};
    return {(-qb + std::sqrt(disc)) / (2 * qa), (-qb - std::sqrt(disc)) / (2 * qa)};
}

// A line touching a conic of the figure: of a given direction, at a given
// angle to a line of the figure, or free (its direction a fresh angle).
bool AddConicTangentByDirection(RandomFigure& f)
{
    if (f.conics.empty())
        return false;
    const std::size_t which = f.rng() % f.conics.size();
    SymGCentralConic* k = f.conics[which];
    const std::array<double, 6> dual = Dual(Plain(f.conicShapes[which]));
    const int how = static_cast<int>(f.rng() % 3);
    gobject* base = how == 1 ? f.PickLine() : nullptr;
    if (how == 1 && base == nullptr)
        return false;
    const double t = f.Uniform(0.1, 2 * kPi - 0.1);
    const s_vector along(std::cos(t), std::sin(t)), n(-std::sin(t), std::cos(t));
    const std::vector<double> offsets = TangentOffsets(dual, n);
    if (offsets.empty())
        return false;
    const s_line drawn(n, SCReal(offsets[f.rng() % offsets.size()]));
    // Where it touches, the line's pole (the dual conic applied to it), in
    // the square.
    const auto [A11, A22, A33, A12, A13, A23] = dual;
    const double nx = n.x.value, ny = n.y.value, w = drawn.constant.value;
    const double px = A11 * nx + A12 * ny + A13 * w, py = A12 * nx + A22 * ny + A23 * w, pz = A13 * nx + A23 * ny + A33 * w;
    if (std::fabs(pz) < 1e-12 || std::fabs(px / pz) > f.Size() || std::fabs(py / pz) > f.Size())
        return false;
    if (how == 1 && Sine(Direction(base->as_line()), along) < 0.15)
        return false;
    SymGLine* l = f.Line(drawn);
    f.Edge(new gellipse_tangency(l, k));
    const double size = f.Size();
    if (how == 0) {
        const SymScalar angle = f.UserValue(t);
        f.Edge(new SymDirection(l, FlaggedSymScalar(angle, 0), false));
        f.kinds.back() = "conic tangent of a direction";
        f.Require([=] { return std::vector<FigureCondition>{TouchesConic(l, k, size), DirectionIs(l, angle)}; });
    } else if (how == 1) {
        gangle probe(base, l, SCReal(0.0));
        const SymScalar angle = f.UserValue(probe.MeasureAngle().value);
        f.Edge(new SymAngle(base, l, FlaggedSymScalar(angle, 0)));
        f.kinds.back() = "conic tangent at an angle";
        f.Require([=] { return std::vector<FigureCondition>{TouchesConic(l, k, size), AngleIs(base, l, angle)}; });
    } else {
        f.kinds.back() = "free conic tangent";
        f.Require([=] { return std::vector<FigureCondition>{TouchesConic(l, k, size)}; });
    }
    f.lines.push_back(l);
    return true;
}

// The image of a conic of the figure under one of its transformations.
bool AddConicImage(RandomFigure& f)
{
    if (f.conics.empty())
        return false;
    const std::vector<gtransform*> maps = SymbolicTransformations(f);
    if (maps.empty())
        return false;
    return AddConicImageUnder(f, maps[f.rng() % maps.size()]) != nullptr;
}

// ---- congruence, coordinates, concentric circles, polygons ----

// A new segment from a point of the figure as long as a segment between two
// others (or from the first end of that segment), tied by a congruence.
bool AddCongruentSegment(RandomFigure& f)
{
    SymGPoint* a = f.PickPoint();
    SymGPoint* b = f.PickPoint([&](SymGPoint* q) { return q != a && Dist(At(q), At(a)) > 3 * f.Gap(); });
    if (b == nullptr)
        return false;
    SymGPoint* r = f.Chance(0.4) ? a : f.PickPoint([&](SymGPoint* q) { return q != b; });
    const double d = Dist(At(a), At(b));
    for (int i = 0; i < kMaxTries; ++i) {
        const s_vector p = Polar(At(r), d, f.Uniform(0, 2 * kPi));
        if (!f.FarFromPoints(p) || std::fabs(p.x.value) > f.Size() || std::fabs(p.y.value) > f.Size())
            continue;
        SymGPoint* s = f.Point(p);
        auto* first = new SymGSegment(f.s.Context(), a, b);
        auto* second = new SymGSegment(f.s.Context(), r, s);
        f.Edge(first);
        f.Edge(second);
        f.Edge(NewSymCongruence(f.s.Context(), first, second).Get());
        f.lines.push_back(first);
        f.lines.push_back(second);
        f.kinds.back() = r == a ? "congruence from a common end" : "congruent segment";
        const double size = f.Size();
        f.Require([=] {
            return std::vector<FigureCondition>{
                {SymSubtract(DistanceSquared(PointOf(r), PointOf(s)), DistanceSquared(PointOf(a), PointOf(b))),
                 size * size, "congruent"}};
        });
        return true;
    }
    return false;
}

// A point at coordinates of the user's.
bool AddCoordinates(RandomFigure& f)
{
    s_vector p;
    if (!f.FreePosition(p))
        return false;
    SymGPoint* q = f.Point(p);
    const SymScalar x = f.UserValue(p.x.value), y = f.UserValue(p.y.value);
    f.Edge(new SymCoordinates(q, SymVector(x, y)));
    const double size = f.Size();
    f.Require([=] { return PointIs(PointOf(q), SymVector(x, y), size, "coordinates"); });
    return true;
}

// A circle about a new centre tied to a circle of the figure by a
// concentric edge, of a radius of the user's, its rim point free on it.
bool AddConcentricByEdge(RandomFigure& f)
{
    SymGCircle* other = f.PickCircle();
    if (other == nullptr)
        return false;
    const s_circle o = other->as_circle();
    for (int i = 0; i < kMaxTries; ++i) {
        const double r = std::fabs(o.radius.value) + f.Uniform(0.05, 0.2) * f.Size() * (f.Chance(0.5) ? 1 : -1);
        if (r < f.Gap())
            continue;
        const s_vector rimAt = Polar(o.center, r, f.Uniform(0, 2 * kPi));
        if (!f.FarFromPoints(rimAt))
            continue;
        // The new centre is drawn on the old one; it stays out of the
        // figure's points, which keep apart.
        SymGPoint* m = f.Point(o.center);
        f.points.pop_back();
        SymGCircle* c = f.Circle(m, f.Point(rimAt));
        const SymScalar radius = f.UserValue(r);
        f.Edge(new gconcentric(other, c));
        f.Edge(new SymRadius(c, radius, SCReal(r)));
        f.kinds.back() = "concentric by an edge";
        const double size = f.Size();
        f.Require([=] {
            std::vector<FigureCondition> out =
                PointIs(CircleOf(c).GetCenter(), CircleOf(other).GetCenter(), size, "common centre");
            out.push_back({SymSubtract(Sq(CircleOf(c).GetRadius()), Sq(radius)), size * size, "radius"});
            return out;
        });
        return true;
    }
    return false;
}

// A polygon of new segments about a new point, star-shaped about it; its
// exact area and perimeter are those of its corners, and at the figure the
// numeric ones.
bool AddSegmentPolygon(RandomFigure& f)
{
    const int n = 3 + static_cast<int>(f.rng() % 4);
    s_vector c;
    for (int i = 0; i < kMaxTries; ++i) {
        if (!f.FreePosition(c))
            continue;
        std::vector<double> angles;
        for (int k = 0; k < n; ++k)
            angles.push_back(2 * kPi * (k + f.Uniform(0.1, 0.9)) / n);
        std::vector<s_vector> at;
        for (double a : angles)
            at.push_back(Polar(c, f.Uniform(0.06, 0.2) * f.Size(), a));
        bool clear = true;
        for (const s_vector& p : at)
            clear = clear && f.FarFromPoints(p);
        if (!clear)
            continue;
        // The corners are free: they stay out of the figure's points, as a
        // free point taken as a transformation's centre lets the planner
        // take the transformation free instead, and the centre from it has
        // no exact step.
        std::vector<SymGPoint*> corners;
        for (const s_vector& p : at) {
            corners.push_back(f.Point(p));
            f.points.pop_back();
        }
        std::vector<gobject*> sides;
        for (int k = 0; k < n; ++k) {
            SymGPoint *a = corners[k], *b = corners[(k + 1) % n];
            if (f.Chance(0.5))
                std::swap(a, b);
            sides.push_back(f.Edge(new SymGSegment(f.s.Context(), a, b)));
        }
        f.kinds.back() = "polygon of segments";
        const double size = f.Size();
        SymbolicEngine* s = &f.s;
        f.Require([=] {
            const auto poly = PolygonOfSelected(*s, sides);
            if (!poly)
                return std::vector<FigureCondition>{};
            std::vector<SymVector> exact;
            for (SymGPoint* p : corners)
                exact.push_back(PointOf(p));
            const SymScalar area = poly->GetSymArea(), perimeter = poly->GetSymPerimeter();
            const double numericArea = poly->Area().value, numericPerimeter = poly->Perimeter().value;
            std::vector<FigureCondition> out = {
                {SymSubtract(Sq(area), Sq(ChainArea(exact))), std::pow(size, 4), "polygon area by corners"},
                {SymSubtract(perimeter, ChainLength(exact)), size * 10, "polygon perimeter by corners"}};
            FigureCondition a{SymSubtract(area, Real(numericArea)), size * size, "polygon area drawn"};
            FigureCondition p{SymSubtract(perimeter, Real(numericPerimeter)), size * 10, "polygon perimeter drawn"};
            a.atFigureOnly = p.atFigureOnly = true;
            out.push_back(a);
            out.push_back(p);
            return out;
        });
        return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------

RandomFigure::RandomFigure(std::mt19937& r, double figureSize) : rng(r), size(figureSize) {}

namespace {

// One of the objects that suit, at random; null when none does.
template <class T>
T* PickFrom(std::mt19937& rng, const std::vector<T*>& all, const std::function<bool(T*)>& suits)
{
    std::vector<T*> from;
    for (T* o : all)
        if (!suits || suits(o))
            from.push_back(o);
    return from.empty() ? nullptr : from[rng() % from.size()];
}

}  // namespace

SymGPoint* RandomFigure::PickPoint(const std::function<bool(SymGPoint*)>& suits)
{
    return PickFrom(rng, points, suits);
}

gobject* RandomFigure::PickLine(const std::function<bool(gobject*)>& suits) { return PickFrom(rng, lines, suits); }

SymGCircle* RandomFigure::PickCircle(const std::function<bool(SymGCircle*)>& suits)
{
    return PickFrom(rng, circles, suits);
}

bool RandomFigure::FarFromPoints(const s_vector& p) const
{
    for (const SymGPoint* q : points)
        if (Dist(p, q->as_point()) < Gap())
            return false;
    return true;
}

bool RandomFigure::FreePosition(s_vector& out)
{
    for (int i = 0; i < kMaxTries; ++i) {
        out = s_vector(Uniform(-0.5, 0.5) * size, Uniform(-0.5, 0.5) * size);
        if (FarFromPoints(out))
            return true;
    }
    return false;
}

SymGPoint* RandomFigure::Point(const s_vector& at)
{
    auto* p = new SymGPoint(s.Context(), SymPoint(Real(at.x.value), Real(at.y.value)));
    p->SetHold(HoldFlag::held, false);
    EXPECT_TRUE(s.engine.AddObject(p));
    points.push_back(p);
    return p;
}

std::shared_ptr<SymGCurvilinearPolygon> PolygonOfSelected(SymbolicEngine& s, const std::vector<gobject*>& sides)
{
    for (gobject* side : sides)
        side->SetShapeFlag(ShapeFlag::selected, true);
    auto poly = std::make_shared<SymGCurvilinearPolygon>(s.Context());
    const bool built = poly->BuildFromSelection(s.engine.objects);
    for (gobject* side : sides)
        side->SetShapeFlag(ShapeFlag::selected, false);
    EXPECT_TRUE(built);
    return built ? poly : nullptr;
}

SymGCircle* RandomFigure::Circle(SymGPoint* centre, SymGPoint* rim)
{
    auto* c = new SymGCircle(s.Context(), centre, rim);
    EXPECT_TRUE(s.engine.AddObject(c));
    circles.push_back(c);
    return c;
}

SymGLine* RandomFigure::Line(const s_line& l)
{
    auto* line = new SymGLine(s.Context(), SymLine::ConstructABC(Real(l.normal.x.value), Real(l.normal.y.value),
                                                                 Real(l.constant.value), false));
    EXPECT_TRUE(s.engine.AddObject(line));
    lines.push_back(line);
    return line;
}

gobject* RandomFigure::Edge(gobject* e)
{
    EXPECT_TRUE(s.engine.AddObject(e));
    return e;
}

std::vector<FigureCondition> RandomFigure::Conditions() const
{
    std::vector<FigureCondition> out;
    for (const auto& r : requirements)
        for (FigureCondition& c : r())
            out.push_back(std::move(c));
    return out;
}

const std::vector<FigureKind>& FigureKinds()
{
    static const std::vector<FigureKind> kinds = {
        {"two distances", 6, AddTwoDistances},
        {"one distance", 2, AddOneDistance},
        {"circle through a point", 3, AddCircleThroughPoint},
        {"point on a circle", 3, AddPointOnCircle},
        {"touching circle", 2, AddTouchingCircle},
        {"concentric circle", 1, AddConcentricCircle},
        {"circle of a radius", 3, AddRadiusCircle},
        {"circumcircle", 2, AddCircumcircle},
        {"circle touching three lines", 2, AddCircleTouchingLines},
        {"segment or vector", 3, AddSegmentOrVector},
        {"line through two points", 2, AddLineThroughPoints},
        {"line at an angle", 2, AddLineAtAngle},
        {"line with a direction", 1, AddLineWithDirection},
        {"two sides and an angle", 3, AddSidesAndAngle},
        {"point on a line", 2, AddPointOnLine},
        {"point between two points", 2, AddPointBetween},
        {"bisector", 2, AddBisector},
        {"n-gon", 2, AddNgon},
        {"transformation", 3, AddTransformation},
        // Weight 1: more crowds out the rarer kinds counted below.
        {"congruent segment", 1, AddCongruentSegment},
        {"coordinates", 1, AddCoordinates},
        {"concentric by an edge", 1, AddConcentricByEdge},
        {"polygon of segments", 1, AddSegmentPolygon},
        {"conic", 3, AddConic},
        {"on a conic", 3, AddOnConic},
        {"point on a conic at a distance", 1, AddPointOnConicAtDistance},
        {"conic through points", 2, AddConicThroughPoints},
        {"conic tangent by direction", 1, AddConicTangentByDirection},
        {"conic image", 1, AddConicImage},
        {"curve", 1, AddCurve},
        {"point on a curve", 1, AddPointOnCurve},
        {"locus or envelope", 1, AddLocusOrEnvelope},
        {"by its equation", 1, AddByEquation},
        {"curve approximation", 1, AddApproximationKind},
        // Lines at an angle again: the curve kinds above left parallel
        // lines too rare to count on.
        {"line at an angle", 1, AddLineAtAngle},
    };
    return kinds;
}

void GrowFigure(RandomFigure& f, int count)
{
    s_vector at;
    f.FreePosition(at);
    f.Point(at)->SetHold(HoldFlag::held, true);
    f.kinds.push_back("first point");
    AddOneDistance(f);
    int total = 0;
    for (const FigureKind& k : FigureKinds())
        total += k.weight;
    for (int added = 0, tries = 0; added < count && tries < 20 * count; ++tries) {
        int pick = static_cast<int>(f.rng() % static_cast<unsigned>(total));
        const FigureKind* kind = &FigureKinds().front();
        for (const FigureKind& k : FigureKinds()) {
            if (pick < k.weight) {
                kind = &k;
                break;
            }
            pick -= k.weight;
        }
        f.kinds.push_back(kind->name);
        if (kind->add(f))
            ++added;
        else
            f.kinds.pop_back();
    }
}
