// Curvilinear polygons from selected points: joining, cycles, measures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "AddToEngine.h"
#include "engine/graph/CurveApproximation.h"
#include "engine/graph/CurvilinearPolygon.h"
#include "engine/graph/NgonVertices.h"
#include "engine/graph/Edges.h"
#include "engine/graph/Vertices.h"

// Any two of three points are neighbours, so a triangle needs no joins. Four points can be put in
// a cycle in three different ways, so joins are needed to choose one, and two points enclose
// nothing.
TEST(CurvilinearPolygonTest, UnjoinedPointsGiveATriangleButNotAQuadrilateral)
{
    struct Case {
        int points;
        bool joined;
        bool builds;
    };
    const Case cases[] = {{2, false, false}, {3, false, true}, {4, false, false}, {4, true, true}};
    // Corners of a 4 x 3 rectangle. The first three form a 3-4-5 triangle with area 6 and
    // perimeter 12; all four give area 12 and perimeter 14.
    const double xy[4][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points * 10 + c.joined);
        constraint_engine g;
        gpoint* p[4];
        for (int i = 0; i < c.points; ++i) {
            p[i] = Add<gpoint>(g, s_vector(xy[i][0], xy[i][1]));
            p[i]->SetShapeFlag(ShapeFlag::selected, true);
        }
        if (c.joined)
            // Sides 0-2-1-3 order in the list is sorted into the cycle.
            for (int i = 0; i < c.points; ++i)
                Add<gsegment>(g, p[i], p[(i + 1) % c.points]);
        gcurvilinear_polygon poly;
        EXPECT_EQ(BuildFromPoints(g.objects, poly, true), c.builds);
        if (c.builds) {
            EXPECT_EQ(poly.pieces.Size(), std::size_t(c.points));
            const double area = c.points == 3 ? 6.0 : 12.0;
            const double perimeter = c.points == 3 ? 12.0 : 14.0;
            EXPECT_NEAR(poly.Area().value, area, 1e-12);
            EXPECT_NEAR(poly.Perimeter().value, perimeter, 1e-12);
            // Clockwise corners measure the same area.
            for (const SCGObject& s : poly.pieces.Items())
                static_cast<gpolygon_segment*>(s.Get())->Reverse();
            EXPECT_NEAR(poly.Area().value, area, 1e-12);
        }
    }
}

namespace {
gpoint* Pt(constraint_engine& g, double x, double y) { return Add<gpoint>(g, s_vector(x, y)); }

// The cast is unchecked, so the piece at i has to be a gpolygon_segment.
gpolygon_segment& PieceAt(const gcurvilinear_polygon& poly, std::size_t i)
{
    return static_cast<gpolygon_segment&>(*poly.pieces.At(i));
}

// Only sets the flag and never clears it, so repeated calls add to the selection.
void Select(std::initializer_list<gobject*> objects)
{
    for (gobject* o : objects)
        o->SetShapeFlag(ShapeFlag::selected, true);
}

// Gives an area computed without the polygon class. The corners must be in cyclic order, in either
// direction, since the absolute value drops the sign. For (0, 0), (4, 0), (4, 3) the products are
// 0, 12 and 0, so the area is 6; an empty list gives 0.
double Shoelace(const std::vector<s_vector>& v)
{
    double s = 0.0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const s_vector& a = v[i];
        const s_vector& b = v[(i + 1) % v.size()];
        s += a.x.value * b.y.value - b.x.value * a.y.value;
    }
    return std::fabs(s) / 2;
}
}  // namespace

TEST(CurvilinearPolygonTest, PiecesShareEndsByIdentity)
{
    constraint_engine g;
    gpoint* p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = Pt(g, i, i * i);
    struct Case {
        int s1, e1, s2, e2;
        int shared, other;  // indices into p, -1 for none
        bool same;
    };
    // shared is the end both pieces have, and other is the first piece's remaining end: 0-1
    // against 1-2 shares 1 and leaves 0. When both ends coincide, in either direction, the first
    // piece's start is reported and there is no other end.
    const Case cases[] = {
        {0, 1, 1, 2, 1, 0, false}, {0, 1, 2, 0, 0, 1, false}, {1, 0, 0, 2, 0, 1, false},
        {0, 1, 1, 0, 0, -1, true}, {0, 1, 0, 1, 0, -1, true}, {0, 1, 2, 3, -1, -1, false},
    };
    for (const Case& c : cases) {
        // The trace shows the four indices as digits, without leading zeros: 0, 1, 1, 2 appears as
        // 112.
        SCOPED_TRACE(c.s1 * 1000 + c.e1 * 100 + c.s2 * 10 + c.e2);
        gpolygon_segment a(p[c.s1], p[c.e1]), b(p[c.s2], p[c.e2]);
        EXPECT_EQ(a.SharedEnd(b), c.shared < 0 ? nullptr : p[c.shared]);
        EXPECT_EQ(a.OtherEnd(b), c.other < 0 ? nullptr : p[c.other]);
        EXPECT_EQ(a.SameEnds(b), c.same);
        EXPECT_EQ(b.SameEnds(a), c.same);
    }
}

TEST(CurvilinearPolygonTest, APieceHoldsItsEndsAndThePointsOfItsSegment)
{
    constraint_engine g;
    auto* a = Pt(g, 0, 0);
    auto* b = Pt(g, 4, 0);
    auto* c = Pt(g, 2, 3);
    auto* onAB = Pt(g, 1, 0);
    auto* s = Add<gsegment>(g, a, b);
    Add<gincidence>(g, onAB, s);
    // ba runs against the direction in which the segment was made, and must still find it and the
    // point recorded on it.
    gpolygon_segment ab(a, b), ba(b, a), bc(b, c);
    for (gpolygon_segment* piece : {&ab, &ba}) {
        EXPECT_TRUE(piece->IsOnObject(a));
        EXPECT_TRUE(piece->IsOnObject(s));
        EXPECT_TRUE(piece->IsOnObject(onAB));
        EXPECT_FALSE(piece->IsOnObject(c));
    }
    // No segment joins B and C: only the ends are on the piece.
    EXPECT_TRUE(bc.IsOnObject(c));
    EXPECT_FALSE(bc.IsOnObject(onAB));
    gcurvilinear_polygon poly;
    poly.pieces.Append(new gpolygon_segment(b, c));
    EXPECT_FALSE(poly.IsOnObject(onAB));
    // The polygon answers through its pieces: the point is found as soon as the piece along AB is
    // added, even though the two pieces do not form a closed boundary.
    poly.pieces.Append(new gpolygon_segment(a, b));
    EXPECT_TRUE(poly.IsOnObject(onAB));
}

// A midpoint is joined to the ends of its relation, and to points on their
// line, through the line of the ends.
TEST(CurvilinearPolygonTest, AMidpointIsJoinedAlongTheLineOfItsEnds)
{
    constraint_engine g;
    auto* a = Pt(g, 0, 0);
    auto* b = Pt(g, 4, 0);
    auto* m = Pt(g, 2, 0);
    auto* onAB = Pt(g, 3, 0);
    auto* off = Pt(g, 2, 3);
    auto* s = Add<gsegment>(g, a, b);
    Add<gincidence>(g, onAB, s);
    auto* rel = Add<gmidpoint>(g, a, b, m);
    // A second relation with A as an end comes first in A's list.
    auto* m2 = Pt(g, 1, 1.5);
    Add<gmidpoint>(g, a, off, m2);
    struct Case {
        gobject *p, *q, *line;
    };
    // The lookup depends on the order of its arguments. From M it goes through the midpoint
    // relation to the line AB and finds the point recorded there; from that point it finds
    // nothing, since M itself has no incidence with the segment. M2 gets no line because no
    // segment joins A to the off-line point.
    const Case cases[] = {{m, a, s}, {a, m, s}, {m, b, s}, {m, onAB, s}, {onAB, m, nullptr}, {m, off, nullptr},
                          {off, m, nullptr}, {a, b, s}, {m2, a, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p->as_point().x.value << "," << c.q->as_point().x.value);
        EXPECT_EQ(FindJoiningLine(c.p, c.q), c.line);
    }
    // The first argument has to be the midpoint of the relation: A and B give no line here,
    // although the segment joins them.
    EXPECT_EQ(rel->FindLineThroughEnds(m, b), s);
    EXPECT_EQ(rel->FindLineThroughEnds(a, b), nullptr);
}

TEST(CurvilinearPolygonTest, SamplePointsAreJoinedOnlyToNeighbouringSamples)
{
    struct Case {
        bool closed;
        int i, j;
        bool joined;
    };
    // Four intervals: an open approximation has samples 0..4, a closed one 0..3.
    const Case cases[] = {
        {false, 0, 1, true},  {false, 1, 3, false}, {false, 0, -1, false}, {false, -1, -2, true},
        {false, 3, -1, true}, {false, 4, 0, false}, {true, 0, -1, true},   {true, 3, 0, true},
        {true, 0, 2, false},  {true, -1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.closed << " " << c.i << " " << c.j);
        constraint_engine g;
        auto* o = Pt(g, 0, 0);
        auto* r = Pt(g, 1, 0);
        auto* k = Add<gcircle>(g, o, r);
        auto* ap = Add<gcurve_approximation>(g, k, 4, c.closed, false);
        // The positions do not match the samples, and (1, 1) is not even on the circle, so the
        // joins have to come from the recorded indices.
        auto* p = Pt(g, 0, 1);
        auto* q = Pt(g, 1, 1);
        Add<gcurve_approximation_point>(g, p, ap, c.i);
        Add<gcurve_approximation_point>(g, q, ap, c.j);
        EXPECT_EQ(FindCommonApproximation(p, q), c.joined ? ap : nullptr);
        EXPECT_EQ(FindJoiningObject(q, p), c.joined ? ap : nullptr);
        // A region-bounding approximation joins any two of its samples.
        ap->boundary_piece = true;
        EXPECT_EQ(FindCommonApproximation(p, q), ap);
    }
}

TEST(CurvilinearPolygonTest, NgonCornersAreJoinedButNotToTheCentre)
{
    constraint_engine g;
    auto* c = Pt(g, 0, 0);
    auto* v0 = Pt(g, 1, 0);
    auto* n = Add<gngon>(g, c, v0, 4);
    // The centre is tied to the n-gon by a relation of its own, so the lookup has to tell corner
    // relations from this one and cannot accept just any two points of the same n-gon.
    Add<gngon_center>(g, c, n);
    gpoint* v[4] = {v0, nullptr, nullptr, nullptr};
    for (int i = 0; i < 4; ++i) {
        const s_point at = n->CornerPosition(i);
        // Corner 0 is the vertex the n-gon was built on, so that point is used again instead of
        // adding a second one at the same place.
        if (i > 0)
            v[i] = Pt(g, at.x.value, at.y.value);
        Add<gngon_point>(g, v[i], n, i);
    }
    EXPECT_EQ(FindCommonNgon(v[1], v[2]), n);
    // These are the first and last corners, which are neighbours only across the wrap from 3 to 0.
    EXPECT_EQ(FindCommonNgon(v[0], v[3]), n);
    EXPECT_EQ(FindCommonNgon(c, v[1]), nullptr);
    EXPECT_EQ(FindJoiningObject(v[1], c), nullptr);
    // The corners in a scrambled list are ordered round the n-gon; the area
    // is the square's.
    Select({v[2], v[0], v[3], v[1]});
    gcurvilinear_polygon poly;
    ASSERT_TRUE(BuildFromPoints(g.objects, poly, true));
    ASSERT_EQ(poly.pieces.Size(), 4u);
    // With radius 1 and four corners the area is 4 * sin(90°) / 2 = 2 and the perimeter 4 *
    // sqrt(2).
    EXPECT_NEAR(poly.Area().value, n->Area().value, 1e-12);
    EXPECT_NEAR(poly.Perimeter().value, n->Perimeter().value, 1e-12);
}

TEST(CurvilinearPolygonTest, PointsJoinThroughMidpointsAndApproximations)
{
    // A triangle with the midpoint of one side, and an approximation of a
    // circle whose two neighbouring samples close a fourth corner.
    constraint_engine g;
    auto* a = Pt(g, 0, 0);
    // The list order lets the cycle pass from A through M to B.
    auto* m = Pt(g, 2, 0);
    auto* b = Pt(g, 4, 0);
    auto* c = Pt(g, 0, 3);
    Add<gsegment>(g, a, b);
    Add<gsegment>(g, b, c);
    Add<gsegment>(g, c, a);
    Add<gmidpoint>(g, a, b, m);
    Select({m, c, a, b});
    gcurvilinear_polygon poly;
    ASSERT_TRUE(BuildFromPoints(g.objects, poly, true));
    // M counts as a corner although it lies on a straight side. The pieces measure 2 + 2 + 5 + 3 =
    // 12, and the area stays that of the triangle. A path taking the segment straight from A to B
    // would leave M out.
    ASSERT_EQ(poly.pieces.Size(), 4u);
    EXPECT_NEAR(poly.Area().value, 6.0, 1e-12);
    EXPECT_NEAR(poly.Perimeter().value, 12.0, 1e-12);

    constraint_engine h;
    auto* o = Pt(h, 0, 0);
    auto* k = Add<gcircle>(h, o, Pt(h, 1, 0));
    auto* ap = Add<gcurve_approximation>(h, k, 8, true, false);
    auto* s0 = Pt(h, 1, 0);
    auto* s1 = Pt(h, std::sqrt(0.5), std::sqrt(0.5));
    // No segment links these two samples, so the cycle O, s0, s1, X closes only through the
    // approximation.
    Add<gcurve_approximation_point>(h, s0, ap, 0);
    Add<gcurve_approximation_point>(h, s1, ap, 1);
    auto* x = Pt(h, 2, 2);
    Add<gsegment>(h, s1, x);
    Add<gsegment>(h, o, x);
    Add<gsegment>(h, o, s0);
    Select({s1, o, x, s0});
    gcurvilinear_polygon q;
    ASSERT_TRUE(BuildFromPoints(h.objects, q, true));
    // s1 and X lie on the same ray from O, so X adds no area, and the expected value is that of
    // triangle O, s0, s1: sqrt(0.5) / 2, about 0.354.
    EXPECT_NEAR(q.Area().value, Shoelace({s_vector(0.0, 0.0), s_vector(1.0, 0.0), s_vector(std::sqrt(0.5), std::sqrt(0.5)), s_vector(2.0, 2.0)}), 1e-12);
}

// Whole boundaries from segments, vectors and approximations: which
// selections close, how many pieces they give, and the area of the corners.
TEST(CurvilinearPolygonTest, CurvesChainIntoOneClosedBoundary)
{
    // Corners of a 4 x 3 rectangle; sides are given as "ab" (segment a to
    // b), "ab>" (vector) or "arc" (the region-bounding approximation from 0
    // to 2 through 1 over its samples at corners 0, 1, 2).
    const double xy[4][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    struct Case {
        const char* name;
        std::vector<std::string> sides;
        bool close;
        bool builds;
        std::size_t pieces;
        double area;
    };
    // The close flag lets a chain be completed by one added side, but only a chain of at least
    // three curves: 01, 12, 23 gains the side from 3 to 0, while 01, 12 stays rejected. It repairs
    // neither gaps between curves nor a corner where three of them meet. A single approximation
    // gets its chord even without the flag.
    const Case cases[] = {
        {"closed square", {"01", "23", "12", "30"}, false, true, 4, 12},
        {"reversed and vectors", {"10", "32>", "21", "03>"}, false, true, 4, 12},
        {"two pieces, same ends", {"02", "20"}, false, true, 2, 0},
        {"three, two with the same ends", {"01", "10", "12"}, false, false, 0, 0},
        {"open chain", {"01", "12", "23"}, false, false, 0, 0},
        {"open chain closed by a side", {"01", "12", "23"}, true, true, 4, 12},
        {"open pair cannot be closed", {"01", "12"}, true, false, 0, 0},
        {"disjoint sides", {"01", "23"}, true, false, 0, 0},
        {"a branch at a corner", {"01", "12", "20", "13"}, true, false, 0, 0},
        {"single approximation and its chord", {"arc"}, false, true, 2, 0},
        // Numerically the arc is measured by its chord from corner 0 to 2.
        {"approximation and two sides", {"arc", "23", "30"}, false, true, 3, 6},
        {"single segment", {"01"}, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        constraint_engine g;
        gpoint* p[4];
        for (int i = 0; i < 4; ++i)
            p[i] = Pt(g, xy[i][0], xy[i][1]);
        // Points in the selection are skipped.
        Select({p[0]});
        for (const std::string& s : c.sides) {
            gobject* o;
            // This test has to come first, because "arc" has three characters just like a vector
            // side.
            if (s == "arc") {
                // The circle has radius 2.5 and passes through all four corners: from (2, 1.5) to
                // (0, 0) is sqrt(4 + 2.25) = 2.5. Two open intervals have three samples, which are
                // tied to corners 0, 1 and 2 in that order.
                auto* k = Add<gcircle>(g, Pt(g, 2, 1.5), Pt(g, 4.5, 1.5));
                auto* ap = Add<gcurve_approximation>(g, k, 2, false, true);
                for (int i = 0; i < 3; ++i)
                    Add<gcurve_approximation_point>(g, p[i], ap, i);
                o = ap;
            } else if (s.size() == 3) {
                o = Add<gvector>(g, p[s[0] - '0'], p[s[1] - '0']);
            } else {
                o = Add<gsegment>(g, p[s[0] - '0'], p[s[1] - '0']);
            }
            Select({o});
        }
        gcurvilinear_polygon test, poly;
        // With the third argument false the function only answers whether a boundary exists, and
        // must leave the polygon empty.
        EXPECT_EQ(BuildFromCurves(g.objects, test, false, c.close), c.builds);
        EXPECT_EQ(test.pieces.Size(), 0u);
        ASSERT_EQ(BuildFromCurves(g.objects, poly, true, c.close), c.builds);
        if (!c.builds)
            continue;
        ASSERT_EQ(poly.pieces.Size(), c.pieces);
        // Each piece has to end at the very point object where the next begins, and the last at
        // the start of the first. Sides given backwards therefore have to be turned while
        // chaining.
        for (std::size_t i = 0; i < c.pieces; ++i)
            EXPECT_EQ(PieceAt(poly, i).end.Get(), PieceAt(poly, (i + 1) % c.pieces).start.Get()) << i;
        EXPECT_NEAR(poly.Area().value, c.area, 1e-12);
    }
}

// Random star-shaped polygons given as shuffled, randomly reversed sides:
// the chained boundary measures the shoelace area and the side lengths of
// the corners in their true order, and so do the corners given as points.
TEST(CurvilinearPolygonTest, RandomBoundariesMeasureTheShoelaceArea)
{
    constexpr double kPi = 3.141592653589793;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> count(3, 9);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const int n = count(rng);
        std::vector<double> angles;
        // Each corner keeps to the middle 80 percent of its own sector, so the angles rise
        // strictly and neighbours are at least 0.2 of a sector apart. That fixes the true order of
        // the corners round (3, -1).
        for (int i = 0; i < n; ++i)
            angles.push_back(2 * kPi * (i + 0.1 + 0.8 * unit(rng)) / n);
        std::vector<s_vector> corners;
        double perimeter = 0.0;
        for (int i = 0; i < n; ++i) {
            const double r = 1.0 + 4.0 * unit(rng);
            corners.push_back(s_vector(r * std::cos(angles[i]) + 3, r * std::sin(angles[i]) - 1));
        }
        for (int i = 0; i < n; ++i)
            perimeter += std::hypot(corners[i].x.value - corners[(i + 1) % n].x.value,
                                    corners[i].y.value - corners[(i + 1) % n].y.value);
        constraint_engine g;
        std::vector<gpoint*> p;
        std::vector<int> order(n);
        for (int i = 0; i < n; ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        p.resize(n);
        // Points enter the engine in shuffled order while p[i] stays corner i, so the object list
        // gives no hint of the cycle but the test can still address corners by number.
        for (int i : order)
            p[i] = Add<gpoint>(g, corners[i]);
        std::shuffle(order.begin(), order.end(), rng);
        std::vector<gobject*> sides;
        for (int i : order) {
            gpoint *s = p[i], *e = p[(i + 1) % n];
            // About half of the sides are made backwards, so chaining cannot rely on an end
            // meeting a start.
            if (unit(rng) < 0.5)
                std::swap(s, e);
            sides.push_back(Add<gsegment>(g, s, e));
        }
        for (gobject* s : sides)
            s->SetShapeFlag(ShapeFlag::selected, true);
        gcurvilinear_polygon poly;
        // Adding a closing side is not allowed here, so the boundary has to close from the given
        // segments alone.
        ASSERT_TRUE(BuildFromCurves(g.objects, poly, true, false));
        EXPECT_NEAR(poly.Area().value, Shoelace(corners), 1e-9);
        EXPECT_NEAR(poly.Perimeter().value, perimeter, 1e-9);
        // The sides are deselected before the corners are selected, so the second build starts
        // from points. The segments stay in the engine and supply the joins from which the order
        // of four or more corners is recovered.
        for (gobject* s : sides)
            s->SetShapeFlag(ShapeFlag::selected, false);
        for (gpoint* q : p)
            q->SetShapeFlag(ShapeFlag::selected, true);
        gcurvilinear_polygon fromPoints;
        ASSERT_TRUE(BuildFromPoints(g.objects, fromPoints, true));
        EXPECT_NEAR(fromPoints.Area().value, Shoelace(corners), 1e-9);
        EXPECT_NEAR(fromPoints.Perimeter().value, perimeter, 1e-9);
    }
}
