// Congruence objects planned by the real planner with the real manager and
// context: which object two segments make, which step the planner takes for
// the link it leaves out, and the exact copied length over random figures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <typeinfo>

#include "LinePointTestSupport.h"
#include "SymbolicTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symobjects/SymGCongruence.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

SymScalar SquaredDistance(const SymVector& a, const SymVector& b)
{
    const SymVector d = SymVector::Difference(a, b);
    return SymVector::Dot(d, d);
}

struct CongruenceFigure {
    SymGPoint* Point(double x, double y, bool fixed)
    {
        auto* p = new SymGPoint(e.Context(), SymPoint(Real(x), Real(y)));
        // Points are held until the planner releases one; a fixed one stays.
        if (fixed) {
            p->SetHold(HoldFlag::held, false);
            p->SetHold(HoldFlag::fixed, true);
        }
        EXPECT_TRUE(e.engine.AddObject(p));
        return p;
    }
    SymGSegment* Segment(SymGPoint* a, SymGPoint* b)
    {
        auto* s = new SymGSegment(e.Context(), a, b);
        EXPECT_TRUE(e.engine.AddObject(s));
        return s;
    }
    gcongruence* Congruence(gsegment* s1, gsegment* s2)
    {
        SCGObject k = NewSymCongruence(e.Context(), s1, s2);
        EXPECT_TRUE(e.engine.AddObject(k.Get()));
        return static_cast<gcongruence*>(k.Get());
    }
    template <class Step>
    Step* StepOf(const gobject* target)
    {
        for (std::size_t i = 0; i < e.engine.constructions->Size(); ++i)
            if (auto* s = dynamic_cast<Step*>(e.engine.constructions->At(i)))
                if (s->GetTarget().Get() == target)
                    return s;
        return nullptr;
    }
    SymPoint Exact(const gobject* p) { return AsSymBasicGeomObj(p)->GetSymPoint(); }
    // Segments P0 P1 and P2 P3, or P0 P3 when shared (a three-point congruence).
    gcongruence* OfTwoSegments(bool shared)
    {
        SymGPoint* p[4];
        for (int i = 0; i < 4; ++i)
            p[i] = Point(i, i % 2, false);
        first = Segment(p[0], p[1]);
        second = Segment(shared ? p[0] : p[2], p[3]);
        return Congruence(first, second);
    }
    SymbolicEngine e;
    gsegment* first = nullptr;
    gsegment* second = nullptr;
};

// A congruence vertex placed at a point: solved, its exact point its drawn one.
::testing::AssertionResult AtItsDrawnPoint(const gobject* k)
{
    const SymPoint p = AsSymBasicGeomObj(k)->GetSymPoint();
    const s_point d = k->as_point();
    if (k->Has(PlanFlag::symbolic_done) && Near(p.GetX().GetValue().value, d.x.value) &&
        Near(p.GetY().GetValue().value, d.y.value))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "exact (" << p.GetX().GetValue().value << ", " << p.GetY().GetValue().value
                                         << ") drawn (" << d.x.value << ", " << d.y.value << ") solved "
                                         << k->Has(PlanFlag::symbolic_done);
}

// The residual at the figure's values and with every variable moved a little.
void ExpectVanishes(const SymScalar& r, std::mt19937& rng)
{
    EXPECT_NEAR(r.GetValue().value, 0.0, 1e-8);
    SymScalarList found;
    r.CollectVariablesDeep(found, false);
    std::vector<SymScalar> variables;
    std::vector<SCReal> values;
    std::uniform_real_distribution<double> move(-0.01, 0.01);
    for (const SymScalar* v : found) {
        variables.push_back(*v);
        values.push_back(SCReal(v->GetValue().value * (1.0 + move(rng)) + move(rng)));
    }
    if (!variables.empty())
        EXPECT_NEAR(r.EvaluateAtMany(variables.data(), values.data(), static_cast<int>(variables.size())).value, 0.0,
                    1e-8)
            << "variables moved";
}

// The segments, partner ends, size and numeric placement by a link edge,
// over segments P0 P1 and P2 P3 (four points) and P0 P1, P0 P3 (three: O =
// P0, B = P1, D = P3), with Pi at (i, i mod 2).
TEST(CongruenceTest, SegmentsPartnerEndsAndPlacementByALink)
{
    auto expectAt = [](const gobject* k, double x, double y) {
        EXPECT_TRUE(k->IsDefined() && k->Has(PlanFlag::known));
        EXPECT_EQ(k->GetShapeKind(), NumericShape::PointKind);
        EXPECT_DOUBLE_EQ(k->as_point().x.value, x);
        EXPECT_DOUBLE_EQ(k->as_point().y.value, y);
    };
    {
        CongruenceFigure f;
        gcongruence* k = f.OfTwoSegments(false);
        ASSERT_EQ(k->GetTypeId(), GType::Congruence4);
        EXPECT_EQ(k->GetFirstSegment(), f.first);
        EXPECT_EQ(k->GetSecondSegment(), f.second);
        gobject* p[4] = {f.first->start.Get(), f.first->end.Get(), f.second->start.Get(), f.second->end.Get()};
        const int partner[4] = {1, 0, 3, 2};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(k->GetPartnerEnd(p[i]), p[partner[i]]) << i;
            // The link of end i puts the vertex on its partner end.
            k->PlaceFromEdge(k->links[i].Get());
            expectAt(k, partner[i], partner[i] % 2);
        }
        EXPECT_EQ(k->GetPartnerEnd(k), nullptr);
        // Anything but a link leaves it.
        k->PlaceFromEdge(f.first);
        expectAt(k, 2, 0);
        k->SetSize(SCReal(2.5));
        EXPECT_DOUBLE_EQ(k->previous.v[0].value, 2.0);
        EXPECT_DOUBLE_EQ(k->current.v[2].value, 2.5);
    }
    {
        CongruenceFigure f;
        gcongruence* k = f.OfTwoSegments(true);
        ASSERT_EQ(k->GetTypeId(), GType::Congruence3);
        EXPECT_EQ(k->GetFirstSegment(), f.first);
        EXPECT_EQ(k->GetSecondSegment(), f.second);
        gobject *o = f.first->start.Get(), *b = f.first->end.Get(), *d = f.second->end.Get();
        EXPECT_EQ(k->GetPartnerEnd(o), b);
        EXPECT_EQ(k->GetPartnerEnd(b), o);
        EXPECT_EQ(k->GetPartnerEnd(d), o);
        for (int i : {1, 2}) {
            k->PlaceAtPoint(s_vector(5.0, 5.0));
            k->PlaceFromEdge(k->links[i].Get());
            expectAt(k, 0, 0);
        }
        // O's link: the perpendicular bisector of B (1, 1) and D (3, 1), x = 2.
        k->PlaceFromEdge(k->links[0].Get());
        const s_line l = k->as_line();
        EXPECT_EQ(k->GetShapeKind(), NumericShape::LineKind);
        EXPECT_NEAR(l.normal.y.value, 0.0, 1e-15);
        EXPECT_NEAR((2.0 * l.normal.x + l.constant).value, 0.0, 1e-15);
    }
}

TEST(CongruenceTest, TwoSegmentsWithACommonEndMakeTheThreePointObject)
{
    // Whichever end of each segment A is, A is O; B and D are the other ends.
    struct Case {
        bool aFirstOnFirst, aFirstOnSecond;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const Case& c : cases) {
        CongruenceFigure f;
        SymGPoint* a = f.Point(0, 0, false);
        SymGPoint* b = f.Point(3, 1, false);
        SymGPoint* d = f.Point(-1, 2, false);
        gsegment* ab = c.aFirstOnFirst ? f.Segment(a, b) : f.Segment(b, a);
        gsegment* ac = c.aFirstOnSecond ? f.Segment(a, d) : f.Segment(d, a);
        gcongruence* k = f.Congruence(ab, ac);
        ASSERT_EQ(k->GetTypeId(), GType::Congruence3);
        const auto* k3 = static_cast<gcongruence3*>(k);
        EXPECT_EQ(k3->points[0].Get(), a);
        EXPECT_EQ(k3->points[1].Get(), b);
        EXPECT_EQ(k3->points[2].Get(), d);
        EXPECT_EQ(static_cast<SymGCongruence3*>(k)->segments[0].Get(), ab);
        EXPECT_TRUE(k->IsSegmentPair(b, a));
        EXPECT_TRUE(k->IsSegmentPair(a, d));
        EXPECT_FALSE(k->IsSegmentPair(b, d));
        // An incidence from O, distances from B and from D, each to the vertex.
        ASSERT_TRUE(k->links[2]);
        EXPECT_EQ(k->links[0]->GetTypeId(), GType::Incidence);
        EXPECT_EQ(static_cast<edge*>(k->links[0].Get())->end1, a);
        EXPECT_EQ(static_cast<edge*>(k->links[1].Get())->end1, b);
        EXPECT_EQ(static_cast<edge*>(k->links[2].Get())->end1, d);
        EXPECT_EQ(static_cast<edge*>(k->links[2].Get())->end2, k);
    }
    CongruenceFigure f;
    gsegment* pq = f.Segment(f.Point(0, 0, false), f.Point(1, 0, false));
    gsegment* rs = f.Segment(f.Point(0, 1, false), f.Point(1, 1, false));
    gcongruence* k = f.Congruence(pq, rs);
    EXPECT_EQ(k->GetTypeId(), GType::Congruence4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(k->links[i]->GetTypeId(), GType::Distance) << i;
    EXPECT_EQ(static_cast<edge*>(k->links[3].Get())->end1, rs->end.Get());

    // Without its links (never attached) a congruence offers no step, even
    // with the count of one left out.
    SymGCongruence4 loose(f.e.Context(), pq, rs);
    loose.open_equations = 3;
    EXPECT_FALSE(loose.GetConstruction(nullptr, false));
    k->open_equations = 3;
    EXPECT_TRUE(k->GetConstruction(nullptr, false));
}

// PQ and RS with P, Q and R placed and S free: the link to S is the one left
// out, so the vertex copies |PQ| and sits at R, and S lands at that distance.
// Each end left free in turn gives the row of the link left out.
TEST(CongruenceTest, TheLinkLeftOutChoosesTheLengthAndTheAnchor)
{
    struct Case {
        int freeEnd;      // P, Q, R, S
        int l1, l2, anchor;
    } cases[] = {{3, 0, 1, 2}, {2, 0, 1, 3}, {1, 2, 3, 0}, {0, 2, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("free end " + std::to_string(c.freeEnd));
        CongruenceFigure f;
        const double at[4][2] = {{0, 0}, {3, 4}, {7, 1}, {9, 3}};
        SymGPoint* p[4];
        for (int i = 0; i < 4; ++i)
            p[i] = f.Point(at[i][0], at[i][1], i != c.freeEnd);
        gcongruence* k = f.Congruence(f.Segment(p[0], p[1]), f.Segment(p[2], p[3]));
        const int result = f.e.engine.Update();
        ASSERT_EQ(result, 0);
        auto* step = f.StepOf<SymConstructCongruenceEndpoint>(k->links[c.freeEnd].Get());
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->r.Get(), p[c.l1]);
        EXPECT_EQ(step->q.Get(), p[c.l2]);
        EXPECT_EQ(step->s.Get(), p[c.anchor]);
        EXPECT_NEAR(k->as_point().x.value, at[c.anchor][0], 1e-12);
        EXPECT_NEAR(k->as_point().y.value, at[c.anchor][1], 1e-12);
        EXPECT_TRUE(AtItsDrawnPoint(k));
        EXPECT_TRUE(MatchesDrawing(p[c.freeEnd]));
        const double length = std::hypot(at[c.l1][0] - at[c.l2][0], at[c.l1][1] - at[c.l2][1]);
        const SymScalar copied = static_cast<SymDistance*>(k->links[c.freeEnd].Get())->GetSymbolicValue();
        EXPECT_NEAR(copied.GetValue().value, length, 1e-12);
        const double dx = p[c.freeEnd]->as_point().x.value - at[c.anchor][0];
        const double dy = p[c.freeEnd]->as_point().y.value - at[c.anchor][1];
        EXPECT_NEAR(std::hypot(dx, dy), length, 1e-9);
        // Only the length link reads as a distance: the other links are
        // placeholders of value 0 (taken as distances, a point placed from a
        // circle about the vertex came out at the origin).
        for (int j = 0; j < 4; ++j) {
            SymScalar d;
            const bool known = f.e.Manager().GetKnownDistance(k, p[j], d);
            EXPECT_EQ(known, j == c.freeEnd) << "end " << j;
            if (known)
                EXPECT_NEAR(d.GetValue().value, length, 1e-12);
        }
    }
}

// Random figures of both kinds: the free end (or the apex on the bisector)
// is solved, equals its drawing, and the two segments' exact lengths agree
// as an identity of the variables; a length given by a variable is copied
// as that variable.
TEST(CongruenceTest, RandomCopiesHaveEqualExactLengths)
{
    const unsigned seed = TestSeed(91127u);
    std::printf("seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-8, 8);
    int midpoints = 0, endpoints = 0, known = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("figure " + std::to_string(round));
        CongruenceFigure f;
        const int kind = round % 3;
        if (kind < 2) {
            // Four points, S free. Every other time Q is placed at a
            // distance given by a variable from P, on a fixed line, so the
            // copied length is that variable.
            SymGPoint* p[4];
            for (int i = 0; i < 4; ++i)
                p[i] = f.Point(u(rng), u(rng), i != 3 && !(kind == 1 && i == 1));
            SymScalar given;
            if (kind == 1) {
                const double a = std::uniform_real_distribution<double>(0, 6.28)(rng);
                const s_vector q = p[1]->as_point();
                auto* line = new SymGLine(f.e.Context(), SymLine::ConstructABC(Real(std::cos(a)), Real(std::sin(a)),
                                                                              Real(-(std::cos(a) * q.x.value +
                                                                                     std::sin(a) * q.y.value)),
                                                                              false));
                line->SetHold(HoldFlag::held, false);
                line->SetHold(HoldFlag::fixed, true);
                ASSERT_TRUE(f.e.engine.AddObject(line));
                ASSERT_TRUE(f.e.engine.AddObject(new SymIncidence(p[1], line)));
                const s_vector pq = p[0]->as_point() - q;
                const double d = std::hypot(pq.x.value, pq.y.value);
                given = f.e.UserValue(d);
                ASSERT_TRUE(f.e.engine.AddObject(new SymDistance(p[0], p[1], given, SCReal(d), true)));
            }
            gcongruence* k = f.Congruence(f.Segment(p[0], p[1]), f.Segment(p[2], p[3]));
            if (f.e.engine.Update() != 0 || !IsPlaced(p[3]))
                continue;
            ASSERT_NE(f.StepOf<SymConstructCongruenceEndpoint>(k->links[3].Get()), nullptr);
            EXPECT_TRUE(MatchesDrawing(p[3]));
            EXPECT_TRUE(AtItsDrawnPoint(k));
            ExpectVanishes(SymSubtract(SquaredDistance(f.Exact(p[2]), f.Exact(p[3])),
                                       SquaredDistance(f.Exact(p[0]), f.Exact(p[1]))),
                           rng);
            if (kind == 1) {
                ExpectVanishes(SymSubtract(SquaredDistance(f.Exact(p[2]), f.Exact(p[3])), SymMultiply(given, given)),
                               rng);
                SymScalar recorded;
                EXPECT_TRUE(f.e.Manager().GetKnownDistance(p[2], p[3], recorded));
                ++known;
            }
            ++endpoints;
        } else {
            // O free on the bisector of B and D: the incidence is left out.
            SymGPoint* o = f.Point(u(rng), u(rng), false);
            SymGPoint* b = f.Point(u(rng), u(rng), true);
            SymGPoint* d = f.Point(u(rng), u(rng), true);
            gcongruence* k = f.Congruence(f.Segment(o, b), f.Segment(o, d));
            if (f.e.engine.Update() != 0 || !IsPlaced(o))
                continue;
            ASSERT_NE(f.StepOf<SymConstructCongruenceMidpoint>(k), nullptr);
            EXPECT_TRUE(MatchesDrawing(k));
            EXPECT_TRUE(MatchesDrawing(o));
            ExpectVanishes(SymSubtract(SquaredDistance(f.Exact(o), f.Exact(b)), SquaredDistance(f.Exact(o), f.Exact(d))),
                           rng);
            ++midpoints;
        }
    }
    std::printf("%d length copies (%d of a known length), %d apexes on the bisector\n", endpoints, known, midpoints);
    EXPECT_GT(endpoints, 30);
    EXPECT_GT(midpoints, 15);
}

// A copy of the graph holds a congruence of the same class over the copies
// of its points, linked to them by copies of its links.
TEST(CongruenceTest, CopiesKeepTheirLinks)
{
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "three points" : "four points");
        CongruenceFigure f;
        gcongruence* k = f.OfTwoSegments(shared);
        gob_list copy;
        auto* r = dynamic_cast<gcongruence*>(k->ReplicateInto(copy));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(typeid(*r), typeid(*k));
        EXPECT_NE(r->AsSymBasicGeomObj(), nullptr);
        EXPECT_EQ(k->ReplicateInto(copy), r);
        for (int i = 0; i < (shared ? 3 : 4); ++i) {
            SCOPED_TRACE(i);
            const auto* link = static_cast<const edge*>(k->links[i].Get());
            const auto* copied = dynamic_cast<const edge*>(r->links[i].Get());
            ASSERT_NE(copied, nullptr);
            EXPECT_EQ(copied, link->replica);
            EXPECT_EQ(copied->GetTypeId(), link->GetTypeId());
            EXPECT_EQ(copied->end1, link->end1->replica);
            EXPECT_EQ(copied->end2, r);
            EXPECT_GE(copy.IndexOfActive(copied), 0);
        }
    }
}

// The congruence counts as selected once both its segments are.
TEST(CongruenceTest, SelectedWithBothSegments)
{
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "three points" : "four points");
        CongruenceFigure f;
        gcongruence* k = f.OfTwoSegments(shared);
        f.first->SetShapeFlag(ShapeFlag::selected, true);
        k->PropagateSelection();
        EXPECT_FALSE(k->IsSelectedOrByEnds());
        f.second->SetShapeFlag(ShapeFlag::selected_by_ends, true);
        k->PropagateSelection();
        EXPECT_TRUE(k->IsSelectedOrByEnds());
    }
}

TEST(CongruenceTest, DeletingASegmentDeletesTheVertexAndItsLinks)
{
    CongruenceFigure f;
    gcongruence* k = f.OfTwoSegments(false);
    SCGObject keep[] = {SCGObject(f.second), SCGObject(k)};
    SCGObject link = k->links[0];
    f.e.engine.RemoveObject(f.second);
    EXPECT_TRUE(k->IsRemoved());
    EXPECT_TRUE(link->IsRemoved());
}

}  // namespace
