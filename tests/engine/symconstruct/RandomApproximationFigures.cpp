// The kinds of random figures built on curve approximations: chains of
// points along a circle of the figure (open between two points or closed
// round it), and polygons of segments and arcs with corners on a circle.
// Each asks of the exact values what the geometry says, apart from the
// approximation's own formulas: the chain's points on the circle and evenly
// spaced, its exact length and area those of its chords; an arc's length
// the angle it spans, the polygon's area its corners' plus each arc's
// circular segment.
#include <cmath>
#include <memory>
#include <numbers>

#include "RandomFigures.h"
#include "engine/graph/CurveApproximation.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGCurvilinearPolygon.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kTries = 100;

SymScalar Sq(const SymScalar& x) { return SymMultiply(x, x); }
SymScalar Half() { return SymScalar(RVRational::ConstructFromInts(1, 2)); }
SymScalar Zero() { return SymScalar(RVRational::ConstructFromInts(0, 1)); }
SymScalar DistanceSquared(const SymVector& p, const SymVector& q)
{
    return SymAdd(Sq(SymSubtract(p.GetX(), q.GetX())), Sq(SymSubtract(p.GetY(), q.GetY())));
}
SymScalar Distance(const SymVector& p, const SymVector& q) { return SymSqrt(DistanceSquared(p, q)); }
// The trapezoid rule's share of the chord from a to b (a clockwise closed
// run sums to its area).
SymScalar Trapezoid(const SymVector& a, const SymVector& b)
{
    return SymMultiply(SymMultiply(SymSubtract(b.GetX(), a.GetX()), SymAdd(b.GetY(), a.GetY())), Half());
}
s_vector Polar(const s_circle& c, double t)
{
    const double r = std::fabs(c.radius.value);
    return s_vector(c.center.x.value + r * std::cos(t), c.center.y.value + r * std::sin(t));
}
// The cross product of a - m and b - m: positive when a turns to b
// counterclockwise about m.
double Turn(const s_vector& m, const s_vector& a, const s_vector& b)
{
    return (a.x.value - m.x.value) * (b.y.value - m.y.value) - (a.y.value - m.y.value) * (b.x.value - m.x.value);
}
// Whether an edge ties p to anything but the circle and the chain.
bool TiedElsewhere(const gobject* p, const gobject* circle, const gobject* chain)
{
    const std::vector<SCGObject>* edges = p->IncidentEdges();
    if (edges == nullptr)
        return false;
    for (const SCGObject& e : *edges) {
        const edge* link = AsEdge(e.Get());
        const gobject* other = link->end1 == p ? link->end2 : link->end1;
        if (other != circle && other != chain)
            return true;
    }
    return false;
}
// A new point drawn at p, on the circle by an incidence edge.
SymGPoint* PointOnCircle(RandomFigure& f, SymGCircle* circle, const s_vector& p)
{
    SymGPoint* q = f.Point(p);
    f.Edge(new SymIncidence(q, circle));
    return q;
}

// A circle of the figure large enough for points a few gaps apart, and
// not so large that its points crowd on a short arc of it; a new one about
// a free point, through a new point, when the figure has none (or at odds).
SymGCircle* RoomyCircle(RandomFigure& f)
{
    SymGCircle* circle = f.Chance(0.5) ? nullptr : f.PickCircle([&](SymGCircle* c) {
        const double r = std::fabs(c->as_circle().radius.value);
        return r > 4 * f.Gap() && r < 0.5 * f.Size();
    });
    for (int i = 0; i < kTries && circle == nullptr; ++i) {
        s_vector m;
        if (!f.FreePosition(m))
            return nullptr;
        const s_circle c(m, SCReal(f.Uniform(0.1, 0.25) * f.Size()));
        const s_vector rim = Polar(c, f.Uniform(0, 2 * kPi));
        if (f.FarFromPoints(rim))
            circle = f.Circle(f.Point(m), f.Point(rim));
    }
    return circle;
}

// Makes the chain's points as the facade does: each new point's index edge
// comes with its tie to the circle.
class TyingMaker : public TestObjectMaker {
public:
    TyingMaker(SymbolicEngine& s, gobject* circle) : TestObjectMaker(s, false), s_(s), circle_(circle) {}
    bool AddEdge(gobject* e) override
    {
        if (!TestObjectMaker::AddEdge(e))
            return false;
        if (e->GetTypeId() == GTypeApprox::SamplePoint)
            s_.engine.AddObject(new SymIncidence(AsEdge(e)->end1, circle_));
        return true;
    }

private:
    SymbolicEngine& s_;
    gobject* circle_;
};

// The chain's conditions: every point on the circle, every chord as long
// as the first, the length and area between the shown ends (with the
// closing pair's piece for a count that is no plain number) those of the
// chords. With a count in a variable the chords exist only for whole
// counts: what reads the count is checked at the figure only.
std::vector<FigureCondition> ChainConditions(const SymGCurveApproximation* a, SymGCircle* circle, double size)
{
    std::vector<SymVector> p;
    for (gobject* q : a->CollectPoints())
        if (q != nullptr)
            p.push_back(PointOf(q));
    const bool plain = a->HasPlainCount();
    std::vector<FigureCondition> out;
    for (const SymVector& q : p)
        out.push_back(OnCircle(q, circle, size));
    const SymScalar first = DistanceSquared(p[0], p[1]);
    const std::size_t chords = a->closed ? p.size() : p.size() - 1;
    for (std::size_t k = 1; k < chords; ++k) {
        FigureCondition c{SymSubtract(DistanceSquared(p[k], p[(k + 1) % p.size()]), first), size * size,
                          "approximation chords equal"};
        // The last chord reaches the end (or point 0) from the last point
        // shown: one step only for a whole count.
        c.atFigureOnly = c.atFigureOnly || (!plain && k + 1 == chords);
        out.push_back(c);
    }
    SymScalar length = Zero(), area = Zero();
    for (std::size_t k = 0; k < chords; ++k) {
        length = SymAdd(length, Distance(p[k], p[(k + 1) % p.size()]));
        area = SymAdd(area, Trapezoid(p[k], p[(k + 1) % p.size()]));
    }
    // Point 0 and the last point shown are a closed chain's closing pair:
    // the shown part is taken in two pieces.
    const int last = a->GetLastIndex(), end = a->closed ? 0 : -1;
    const SymVector pLast = p[static_cast<std::size_t>(last)], pEnd = a->closed ? p.front() : p.back();
    const SymVector pBefore = p[static_cast<std::size_t>(last - 1)];
    SymScalar exactLength = SymAdd(a->GetSymLengthBetween(0, last - 1), a->GetSymLengthBetween(last - 1, last));
    SymScalar exactArea =
        SymAdd(a->GetSymAreaBetween(p[0], pBefore, 0, last - 1), a->GetSymAreaBetween(pBefore, pLast, last - 1, last));
    if (a->IsClosingPair(last, end)) {
        exactLength = SymAdd(exactLength, a->GetSymLengthBetween(last, end));
        exactArea = SymAdd(exactArea, a->GetSymAreaBetween(pLast, pEnd, last, end));
    } else {
        exactLength = SymAdd(exactLength, Distance(pLast, pEnd));
        exactArea = SymAdd(exactArea, Trapezoid(pLast, pEnd));
    }
    FigureCondition l{SymSubtract(exactLength, length), size * 10, "approximation length by chords",
                      !plain};
    FigureCondition s{SymSubtract(exactArea, area), size * size * 10, "approximation area by chords",
                      !plain};
    out.push_back(l);
    out.push_back(s);
    return out;
}

// A chain of 3 to 8 chords along a circle of the figure, from a new point on
// it round to the same point (closed) or on to a second new point (open),
// its count a number or a value of the user's; made as the facade makes it.
bool AddCurveApproximation(RandomFigure& f)
{
    SymGCircle* circle = RoomyCircle(f);
    if (circle == nullptr)
        return false;
    const s_circle c = circle->as_circle();
    const int n = 3 + static_cast<int>(f.rng() % 6);
    const bool closed = f.Chance(0.5), plain = f.Chance(0.5);
    for (int i = 0; i < kTries; ++i) {
        const double start = f.Uniform(0, 2 * kPi), span = closed ? 2 * kPi : f.Uniform(0.3, 1.9) * kPi;
        // The chords must stay clear of the figure's points and of each other.
        if (std::fabs(c.radius.value) * 2 * std::sin(span / n / 2) < 2 * f.Gap())
            continue;
        bool clear = true;
        for (int k = 0; k <= n && clear; ++k)
            clear = f.FarFromPoints(Polar(c, start + span * k / n));
        if (!clear)
            continue;
        SymGPoint* first = PointOnCircle(f, circle, Polar(c, start));
        SymGPoint* last = closed ? first : PointOnCircle(f, circle, Polar(c, start + span));
        const SymScalar count = plain ? SymScalar::ConstructInt(n) : f.UserValue(n);
        auto* a = new SymGCurveApproximation(f.s.Context(), circle, count, closed, false);
        f.Edge(a);
        f.Edge(new gdependency(circle, a));
        f.Edge(new gcurve_approximation_point(first, a, 0));
        if (!closed)
            f.Edge(new gcurve_approximation_point(last, a, -1));
        f.Edge(new SymCount(a, count, SCReal(n)));
        // Points 1 .. n - 1 where the drawing has them; the plan then
        // places them exactly.
        const double t0 = CurveParameterOf(circle, first).value;
        a->SetStartAndStep(Real(t0), Real(span / n));
        a->SetCreatedRange(0, 0);
        TyingMaker maker(f.s, circle);
        a->AddPoints(maker, n - 1);
        if (plain)
            a->AddClosingSegment(maker);
        EXPECT_EQ(a->GetLastIndex(), n - 1);
        if (a->GetLastIndex() != n - 1)
            return false;
        f.kinds.back() = closed ? "closed curve approximation" : "open curve approximation";
        const double size = f.Size();
        // Where the points were made: a plan of the unchanged figure keeps
        // the chain going the same way round, its turn from point 0 to
        // point 1 about the centre of the same sign. While its ends hang on
        // the circle alone, it keeps them where they were, and so every
        // point (what the circle hangs on may settle a little when planned,
        // a point on a curve by projection: within half a gap); a kind drawn
        // later may tie an end to a curve as well, which the plan may place
        // it along.
        std::vector<std::pair<gobject*, s_vector>> made;
        for (gobject* q : a->CollectPoints())
            made.emplace_back(q, q->as_point());
        const double turn = Turn(c.center, made[0].second, made[1].second);
        const double near = 0.5 * f.Gap() / 1e-8;
        f.Require([=] {
            std::vector<FigureCondition> out = ChainConditions(a, circle, size);
            const s_vector m = circle->as_circle().center;
            EXPECT_GT(turn * Turn(m, made[0].first->as_point(), made[1].first->as_point()), 0.0)
                << "approximation turns the other way";
            if (TiedElsewhere(first, circle, a) || TiedElsewhere(last, circle, a))
                return out;
            for (const auto& [q, at] : made) {
                const SymPoint p = PointOf(q);
                out.push_back({SymSubtract(p.GetX(), Real(at.x.value)), near, "approximation point as made", true});
                out.push_back({SymSubtract(p.GetY(), Real(at.y.value)), near, "approximation point as made", true});
            }
            return out;
        });
        return true;
    }
    return false;
}

// A star-shaped region about a circle's centre: 3 to 6 new corners on the
// circle, each joined to the next by a segment or by an arc (the exact
// portion of the circle between them, bulging outward), the polygon built
// from those boundary objects selected. Each arc is as long as the angle it
// spans; the region's area is the corners' polygon with each arc's circular
// segment, its perimeter the chords and arcs.
bool AddArcPolygon(RandomFigure& f)
{
    SymGCircle* circle = RoomyCircle(f);
    if (circle == nullptr)
        return false;
    const s_circle c = circle->as_circle();
    const int n = 3 + static_cast<int>(f.rng() % 4);
    for (int i = 0; i < kTries; ++i) {
        const double offset = f.Uniform(0, 2 * kPi);
        std::vector<double> angles;
        // No gap of half a turn or more: the centre stays inside.
        for (int k = 0; k < n; ++k)
            angles.push_back(offset + 2 * kPi * (k + f.Uniform(0.2, 0.8)) / n);
        bool clear = true;
        for (double t : angles)
            clear = clear && f.FarFromPoints(Polar(c, t));
        if (!clear)
            continue;
        std::vector<SymGPoint*> corners;
        for (double t : angles)
            corners.push_back(PointOnCircle(f, circle, Polar(c, t)));
        std::vector<gobject*> sides;
        std::vector<SymGCurveApproximation*> arcs;
        std::vector<bool> isArc;
        for (int k = 0; k < n; ++k) {
            SymGPoint *a = corners[k], *b = corners[(k + 1) % n];
            if (f.Chance(0.5)) {
                // As the facade makes an arc: start index 0, end index 1.
                auto* arc = new SymGCurveApproximation(f.s.Context(), circle, SymScalar::ConstructInt(2), false, true);
                arc->SetCount(2);
                f.Edge(arc);
                f.Edge(new gdependency(circle, arc));
                f.Edge(new gcurve_approximation_point(a, arc, 0));
                f.Edge(new gcurve_approximation_point(b, arc, 1));
                sides.push_back(arc);
                arcs.push_back(arc);
                isArc.push_back(true);
            } else {
                if (f.Chance(0.5))
                    std::swap(a, b);
                sides.push_back(f.Edge(new SymGSegment(f.s.Context(), a, b)));
                isArc.push_back(false);
            }
        }
        f.kinds.back() = arcs.empty() ? "polygon of segments on a circle" : "polygon of segments and arcs";
        const double size = f.Size();
        SymbolicEngine* s = &f.s;
        f.Require([=] {
            const auto poly = PolygonOfSelected(*s, sides);
            if (!poly)
                return std::vector<FigureCondition>{};
            EXPECT_EQ(poly->CountCurvedSegments(), static_cast<int>(arcs.size()));
            const SymCircle k = CircleOf(circle);
            const SymVector m = k.GetCenter();
            const SymScalar r2 = Sq(k.GetRadius());
            std::vector<FigureCondition> out;
            for (SymGPoint* corner : corners)
                out.push_back(OnCircle(PointOf(corner), circle, size));
            // The corners run counterclockwise: the trapezoid sum is minus
            // the area.
            SymScalar area = Zero(), perimeter = Zero();
            std::size_t next = 0;
            for (int j = 0; j < n; ++j) {
                const SymVector a = PointOf(corners[j]), b = PointOf(corners[(j + 1) % n]);
                area = SymSubtract(area, Trapezoid(a, b));
                if (!isArc[j]) {
                    perimeter = SymAdd(perimeter, Distance(a, b));
                    continue;
                }
                // The arc's angle from its length: r^2 (cos, sin) of it are
                // the dot and cross of the corners seen from the centre.
                const SymGCurveApproximation* arc = arcs[next++];
                const SymScalar length = arc->GetSymLengthBetween(0, 1);
                const SymScalar angle = SymDivide(length, SymSqrt(r2));
                const SymVector u = SymVector::Difference(a, m), v = SymVector::Difference(b, m);
                const SymScalar dot = SymAdd(SymMultiply(u.GetX(), v.GetX()), SymMultiply(u.GetY(), v.GetY()));
                const SymScalar cross = SymSubtract(SymMultiply(u.GetX(), v.GetY()), SymMultiply(u.GetY(), v.GetX()));
                // Against the figure's scale or the squared radius when
                // larger, as for the corners on the circle.
                for (const SymScalar& residual : {SymSubtract(SymMultiply(r2, SymCos(angle, false)), dot),
                                                  SymSubtract(SymMultiply(r2, SymSin(angle, false)), cross)}) {
                    FigureCondition c{residual, size * size, "arc angle"};
                    c.scaleTerms = {{SymScalar::ConstructInt(1), size * size}, {r2, 1.0}};
                    out.push_back(c);
                }
                // The circular segment between the arc and its chord.
                area = SymAdd(area, SymMultiply(SymMultiply(r2, SymSubtract(angle, SymSin(angle, false))), Half()));
                perimeter = SymAdd(perimeter, length);
            }
            const SymScalar exactArea = poly->GetSymArea(), exactPerimeter = poly->GetSymPerimeter();
            out.push_back({SymSubtract(exactArea, area), size * size, "arc polygon area"});
            out.push_back({SymSubtract(exactPerimeter, perimeter), size * 10, "arc polygon perimeter"});
            out.push_back({SymSubtract(exactArea, Real(poly->Area().value)), size * size, "arc polygon area drawn", true});
            out.push_back({SymSubtract(exactPerimeter, Real(poly->Perimeter().value)), size * 10,
                           "arc polygon perimeter drawn", true});
            return out;
        });
        return true;
    }
    return false;
}

}  // namespace

// Either kind, at even odds; the other when the first finds nothing to
// build on.
bool AddApproximationKind(RandomFigure& f)
{
    if (f.Chance(0.5))
        return AddCurveApproximation(f) || AddArcPolygon(f);
    return AddArcPolygon(f) || AddCurveApproximation(f);
}
