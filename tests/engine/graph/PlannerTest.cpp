// Planner scenarios: release order, rescaling, over-determined figures,
// trials, removal, and random figures checked by independent measurement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/graph/CircleSteps.h"
#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/Edges.h"
#include "engine/graph/LineSteps.h"
#include "engine/graph/Vertices.h"
#include "numeric/LinePlacement.h"

#include "AddToEngine.h"
#include "TestSeed.h"

namespace {

double Dist(const gobject* a, const gobject* b)
{
    return std::hypot(a->as_point().x.value - b->as_point().x.value, a->as_point().y.value - b->as_point().y.value);
}

const construction* StepFor(const constraint_engine& g, const gobject* v)
{
    for (std::size_t i = 0; i < g.constructions->Size(); ++i)
        if (g.constructions->At(i)->GetTarget().Get() == v)
            return g.constructions->At(i);
    return nullptr;
}

// One mouse move as the facade runs it: trial, move, re-insert as held,
// update, revert, update again.
int Drag(constraint_engine& g, gpoint* p, s_vector to)
{
    g.BeginTrial();
    p->SetPoint(to);
    g.ReinsertAsHeld(p);
    g.graph_changed = 1;
    g.Update();
    g.RevertTrial();
    g.graph_changed = 1;
    return g.Update();
}

TEST(PlannerTest, TwoHeldPointsJoinedByADistance)
{
    constraint_engine g;
    auto* a = Add<gpoint>(g, s_vector(0.0, 0.0));
    auto* b = Add<gpoint>(g, s_vector(3.0, 4.0));
    Add<gdistance>(g, a, b, SCReal(5.0));
    ASSERT_EQ(g.Update(), 0);
    // The earlier point is released and placed on the circle about the other.
    ASSERT_NE(StepFor(g, a), nullptr);
    EXPECT_EQ(typeid(*StepFor(g, a)), typeid(construct_c_d));
    EXPECT_EQ(typeid(*StepFor(g, b)), typeid(null_construction));
    b->SetPoint(s_vector(6.0, 8.0));
    ASSERT_EQ(g.Update(), 0);
    EXPECT_NEAR(Dist(a, b), 5.0, 1e-12);
    EXPECT_NEAR(a->as_point().x.value, 3.0, 1e-12);
    EXPECT_NEAR(a->as_point().y.value, 4.0, 1e-12);
    // Re-inserted as held, the first point keeps its place and the other moves.
    g.ReinsertAsHeld(a);
    a->SetPoint(s_vector(0.0, 0.0));
    ASSERT_EQ(g.Update(), 0);
    EXPECT_EQ(typeid(*StepFor(g, b)), typeid(construct_c_d));
    EXPECT_EQ(typeid(*StepFor(g, a)), typeid(null_construction));
    EXPECT_NEAR(a->as_point().x.value, 0.0, 1e-12);
    EXPECT_NEAR(Dist(a, b), 5.0, 1e-12);
}

TEST(PlannerTest, TheFirstValuedDistanceRescalesTheFigure)
{
    constraint_engine g;
    auto* a = Add<gpoint>(g, s_vector(1.0, 1.0));
    auto* b = Add<gpoint>(g, s_vector(2.0, 1.0));
    auto* c = Add<gpoint>(g, s_vector(1.0, 3.0));
    Add<gdistance>(g, a, b, SCReal(3.0));
    // Scaled by 3 about the reference point a.
    EXPECT_NEAR(b->as_point().x.value, 4.0, 1e-12);
    EXPECT_NEAR(c->as_point().y.value, 7.0, 1e-12);
    EXPECT_NEAR(a->as_point().x.value, 1.0, 1e-12);
    // A second valued distance never scales.
    Add<gdistance>(g, a, c, SCReal(1.0));
    EXPECT_NEAR(c->as_point().y.value, 7.0, 1e-12);
    // With two fixed points (two anchors) nothing scales either.
    constraint_engine h;
    auto* p = Add<gpoint>(h, s_vector(0.0, 0.0));
    auto* q = Add<gpoint>(h, s_vector(1.0, 0.0));
    p->SetHold(HoldFlag::fixed, true);
    q->SetHold(HoldFlag::fixed, true);
    Add<gdistance>(h, p, q, SCReal(2.0));
    EXPECT_NEAR(q->as_point().x.value, 1.0, 1e-12);
}

TEST(PlannerTest, AnOverDeterminedFigureKeepsItsPreviousPlan)
{
    constraint_engine g;
    gpoint* p[4];
    const double xy[4][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    for (int i = 0; i < 4; ++i)
        p[i] = Add<gpoint>(g, s_vector(xy[i][0], xy[i][1]));
    Add<gdistance>(g, p[0], p[1], SCReal(4.0));
    Add<gdistance>(g, p[1], p[2], SCReal(3.0));
    Add<gdistance>(g, p[0], p[2], SCReal(5.0));
    Add<gdistance>(g, p[2], p[3], SCReal(4.0));
    Add<gdistance>(g, p[1], p[3], SCReal(5.0));
    ASSERT_EQ(g.Update(), 0);
    const construction_list* plan = g.constructions.get();
    const construction* first = plan->At(0);
    const std::size_t size = plan->Size();
    // A sixth distance over-determines the four points.
    Add<gdistance>(g, p[0], p[3], SCReal(3.0));
    EXPECT_EQ(g.Update(), 1);
    EXPECT_EQ(g.constructions.get(), plan);
    EXPECT_EQ(g.constructions->At(0), first);
    EXPECT_EQ(g.constructions->Size(), size);
    // The duplicate of an existing edge, and a distance where an incidence
    // exists, are refused.
    gdistance dup(p[1], p[0], SCReal(4.0));
    EXPECT_FALSE(g.CanAdd(&dup));
}

TEST(PlannerTest, RevertTrialRestoresObjectsPlanAndResult)
{
    constraint_engine g;
    auto* a = Add<gpoint>(g, s_vector(0.0, 0.0));
    auto* b = Add<gpoint>(g, s_vector(3.0, 4.0));
    Add<gdistance>(g, a, b, SCReal(5.0));
    ASSERT_EQ(g.Update(), 0);
    const std::vector<SCGObject> before = g.objects.Items();
    const construction_list* plan = g.constructions.get();
    EXPECT_FALSE(g.RevertTrial());
    ASSERT_TRUE(g.BeginTrial());
    EXPECT_FALSE(g.BeginTrial());
    auto* c = new gpoint(s_vector(9.0, 9.0));
    g.AddObject(c);
    Add<gdistance>(g, a, c, SCReal(1.0));
    Add<gdistance>(g, b, c, SCReal(1.0));  // a and b are 5 apart: no solution
    g.ReinsertAsHeld(a);
    g.Update();
    ASSERT_TRUE(g.RevertTrial());
    ASSERT_EQ(g.objects.Size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(g.objects.At(i), before[i].Get());
    EXPECT_EQ(g.constructions.get(), plan);
    EXPECT_EQ(g.last_result, 0);
}

TEST(PlannerTest, RemovingAPointRemovesWhatDependsOnIt)
{
    constraint_engine g;
    auto* a = Add<gpoint>(g, s_vector(0.0, 0.0));
    auto* b = Add<gpoint>(g, s_vector(2.0, 0.0));
    auto* c = Add<gpoint>(g, s_vector(0.0, 2.0));
    auto* d = Add<gpoint>(g, s_vector(5.0, 5.0));
    auto* e = Add<gpoint>(g, s_vector(6.0, 5.0));
    auto* s = Add<gsegment>(g, a, b);
    auto* k = Add<gcircle>(g, a, c);
    auto* de = Add<gdistance>(g, d, e, SCReal(0.0));
    auto* bd = Add<gdistance>(g, b, d, SCReal(0.0));
    SCGObject keep[] = {SCGObject(a), SCGObject(b), SCGObject(c), SCGObject(s), SCGObject(k), SCGObject(bd)};
    g.RemoveObject(a);
    EXPECT_TRUE(a->IsRemoved());
    EXPECT_TRUE(s->IsRemoved());
    EXPECT_TRUE(k->IsRemoved());
    EXPECT_TRUE(s->start_edge->IsRemoved());
    EXPECT_TRUE(k->centre_edge->IsRemoved() || k->rim_edge->IsRemoved());
    // The rim point goes with its circle; b is kept by its distance to d.
    EXPECT_TRUE(c->IsRemoved());
    EXPECT_FALSE(b->IsRemoved());
    EXPECT_FALSE(bd->IsRemoved());
    EXPECT_FALSE(de->IsRemoved());
    g.PurgeRemoved();
    for (const SCGObject& o : g.objects.Items())
        EXPECT_FALSE(o->IsRemoved());
    EXPECT_EQ(g.Update(), 0);
}

// Circles and segments go with their ends, take the ends nothing else keeps,
// keep the ends that stay, and are selected once both ends are.
TEST(PlannerTest, CirclesAndSegmentsGoWithTheirEndsAndKeepThem)
{
    constraint_engine g;
    auto* a = Add<gpoint>(g, s_vector(0.0, 0.0));
    auto* b = Add<gpoint>(g, s_vector(2.0, 0.0));
    auto* c = Add<gpoint>(g, s_vector(2.0, 3.0));
    auto* d = Add<gpoint>(g, s_vector(6.0, 3.0));
    auto* s = Add<gsegment>(g, a, b);
    auto* k = Add<gcircle>(g, b, c);
    auto* t = Add<gsegment>(g, c, d);
    SCGObject keep[] = {SCGObject(a), SCGObject(b), SCGObject(c), SCGObject(d),
                        SCGObject(s), SCGObject(k), SCGObject(t)};

    // Selected by ends: both ends, each selected or selected by its ends.
    b->SetShapeFlag(ShapeFlag::selected, true);
    k->PropagateSelection();
    s->PropagateSelection();
    EXPECT_FALSE(k->HasShape(ShapeFlag::selected_by_ends));
    EXPECT_FALSE(s->HasShape(ShapeFlag::selected_by_ends));
    c->SetShapeFlag(ShapeFlag::selected_by_ends, true);
    k->PropagateSelection();
    EXPECT_TRUE(k->HasShape(ShapeFlag::selected_by_ends));
    a->SetShapeFlag(ShapeFlag::selected, true);
    s->PropagateSelection();
    EXPECT_TRUE(s->HasShape(ShapeFlag::selected_by_ends));

    // The segment's far end goes with it; the centre it shares stays.
    g.RemoveObject(s);
    EXPECT_TRUE(s->IsRemoved());
    EXPECT_TRUE(s->start_edge->IsRemoved());
    EXPECT_TRUE(s->end_edge->IsRemoved());
    EXPECT_TRUE(a->IsRemoved());
    EXPECT_FALSE(b->IsRemoved());
    EXPECT_FALSE(k->IsRemoved());
    EXPECT_FALSE(k->centre_edge->IsRemoved());
    EXPECT_FALSE(k->rim_edge->IsRemoved());

    // The circle takes its centre; the rim stays with the other segment.
    g.RemoveObject(k);
    EXPECT_TRUE(k->IsRemoved());
    EXPECT_TRUE(k->centre_edge->IsRemoved());
    EXPECT_TRUE(k->rim_edge->IsRemoved());
    EXPECT_TRUE(b->IsRemoved());
    EXPECT_FALSE(c->IsRemoved());
    EXPECT_FALSE(t->IsRemoved());
    EXPECT_FALSE(t->start_edge->IsRemoved());
    g.PurgeRemoved();
    EXPECT_EQ(k->centre_edge.Get(), nullptr);
    EXPECT_EQ(k->rim_edge.Get(), nullptr);
    EXPECT_NE(t->start_edge.Get(), nullptr);
    EXPECT_EQ(g.Update(), 0);

    // A reversed segment answers for its ends in their new order.
    t->Reverse();
    g.RemoveObject(t);
    EXPECT_TRUE(c->IsRemoved());
    EXPECT_TRUE(d->IsRemoved());
    g.PurgeRemoved();
    EXPECT_EQ(g.objects.Size(), 0u);
}

// Relations and intersection records go when any part goes and are
// selected once all three parts are.
TEST(PlannerTest, RelationsAndIntersectionsGoWithAnyPart)
{
    constraint_engine g;
    auto* a = Add<gpoint>(g, s_vector(0.0, 0.0));
    auto* b = Add<gpoint>(g, s_vector(2.0, 0.0));
    auto* m = Add<gpoint>(g, s_vector(1.0, 0.0));
    auto* l1 = Add<gline>(g, s_line(s_vector(1.0, 0.0), SCReal(0.0)));
    auto* l2 = Add<gline>(g, s_line(s_vector(0.0, 1.0), SCReal(0.0)));
    auto* mid = Add<gmidpoint>(g, a, b, m);
    auto* x = Add<gintersection>(g, l1, l2, a);
    auto* bis = Add<gangle_bisector>(g, l1, l2, nullptr, 1, 1);
    SCGObject keep[] = {SCGObject(a),  SCGObject(b),  SCGObject(m), SCGObject(l1),
                        SCGObject(l2), SCGObject(mid), SCGObject(x), SCGObject(bis)};
    ASSERT_NE(bis->parts[2].Get(), nullptr);  // the bisector line it made

    for (gobject* o : {static_cast<gobject*>(a), static_cast<gobject*>(b), static_cast<gobject*>(l1),
                       static_cast<gobject*>(l2)})
        o->SetShapeFlag(ShapeFlag::selected, true);
    for (gobject* o : {static_cast<gobject*>(mid), static_cast<gobject*>(x), static_cast<gobject*>(bis)})
        o->PropagateSelection();
    EXPECT_FALSE(mid->HasShape(ShapeFlag::selected_by_ends));  // m is not selected
    EXPECT_TRUE(x->HasShape(ShapeFlag::selected_by_ends));
    EXPECT_FALSE(bis->HasShape(ShapeFlag::selected_by_ends));  // nor is the bisector line
    m->SetShapeFlag(ShapeFlag::selected_by_ends, true);
    mid->PropagateSelection();
    EXPECT_TRUE(mid->HasShape(ShapeFlag::selected_by_ends));

    g.RemoveObject(l2);
    EXPECT_TRUE(x->IsRemoved());
    EXPECT_TRUE(bis->IsRemoved());
    EXPECT_TRUE(bis->dependency[1]->IsRemoved());
    EXPECT_FALSE(a->IsRemoved());
    EXPECT_FALSE(mid->IsRemoved());
    g.RemoveObject(m);
    EXPECT_TRUE(mid->IsRemoved());
    EXPECT_TRUE(mid->dependency[0]->IsRemoved());
    EXPECT_FALSE(a->IsRemoved());
    EXPECT_FALSE(b->IsRemoved());
    g.PurgeRemoved();
    EXPECT_EQ(mid->dependency[2].Get(), nullptr);
    EXPECT_EQ(g.Update(), 0);
}

TEST(PlannerTest, ASwitchedOffConstraintIsSkippedAndKept)
{
    constraint_engine g;
    auto* a = Add<gpoint>(g, s_vector(0.0, 0.0));
    auto* b = Add<gpoint>(g, s_vector(3.0, 4.0));
    auto* d = Add<gdistance>(g, a, b, SCReal(5.0));
    ASSERT_EQ(g.Update(), 0);
    ASSERT_TRUE(g.SwitchOff(d, true));
    b->SetPoint(s_vector(6.0, 8.0));
    ASSERT_EQ(g.Update(), 0);
    EXPECT_NEAR(a->as_point().x.value, 0.0, 1e-12);  // nothing ties a to b now
    g.RemoveObject(g.objects.At(0) == a ? b : a);
    g.PurgeRemoved();
    // A switched-off edge still goes with its ends, and is never purged alone.
    EXPECT_EQ(g.objects.Size(), 1u);
    constraint_engine h;
    auto* p = Add<gpoint>(h, s_vector(0.0, 0.0));
    auto* q = Add<gpoint>(h, s_vector(3.0, 4.0));
    auto* e = Add<gdistance>(h, p, q, SCReal(5.0));
    h.SwitchOff(e, true);
    h.PurgeRemoved();
    EXPECT_EQ(h.objects.Size(), 3u);
    ASSERT_TRUE(h.SwitchOff(e, false));
    EXPECT_EQ(h.Update(), 0);
}

TEST(PlannerTest, ReplacingAnEdgeKeepsItsPlaceInEveryList)
{
    constraint_engine g;
    auto* a = Add<gpoint>(g, s_vector(0.0, 0.0));
    auto* b = Add<gpoint>(g, s_vector(3.0, 4.0));
    auto* c = Add<gpoint>(g, s_vector(0.0, 2.0));
    auto* ab = Add<gdistance>(g, a, b, SCReal(5.0));
    Add<gdistance>(g, a, c, SCReal(2.0));
    const int listPlace = g.objects.IndexOfActive(ab);
    const int edgePlace = a->incident_edges->IndexOfActive(ab);
    SCGObject replacement(new gdistance(a, b, SCReal(6.0)));
    SCGObject old = g.ReplaceObject(ab, replacement.Get());
    EXPECT_EQ(old.Get(), ab);
    EXPECT_EQ(g.objects.IndexOfActive(replacement.Get()), listPlace);
    EXPECT_EQ(g.objects.IndexOfActive(ab), -1);
    EXPECT_EQ(a->incident_edges->IndexOfActive(replacement.Get()), edgePlace);
    EXPECT_EQ(b->incident_edges->IndexOfActive(ab), -1);
    EXPECT_EQ(g.Update(), 0);
    EXPECT_NEAR(Dist(a, b), 6.0, 1e-12);
    // An object not in the engine is not replaced.
    gpoint stranger;
    EXPECT_FALSE(g.ReplaceObject(&stranger, replacement.Get()));
}

TEST(PlannerTest, CongruenceClasses)
{
    constraint_engine g;
    gpoint* p[8];
    for (int i = 0; i < 8; ++i)
        p[i] = Add<gpoint>(g, s_vector(i, i % 3));
    gsegment* s[4];
    for (int i = 0; i < 4; ++i)
        s[i] = Add<gsegment>(g, p[2 * i], p[2 * i + 1]);
    Add<gcongruence4>(g, s[0], s[1]);
    Add<gcongruence4>(g, s[2], s[3]);
    EXPECT_EQ(s[0]->congruence_class, 1);
    EXPECT_EQ(s[1]->congruence_class, 1);
    EXPECT_EQ(s[2]->congruence_class, 2);
    EXPECT_EQ(s[3]->congruence_class, 2);
    Add<gcongruence4>(g, s[1], s[2]);
    for (auto* x : s)
        EXPECT_EQ(x->congruence_class, 1);
}

TEST(PlannerTest, ACongruenceGoesWithAnyOfItsSegmentsOrPoints)
{
    constraint_engine g;
    gpoint* p[5];
    for (int i = 0; i < 5; ++i)
        p[i] = Add<gpoint>(g, s_vector(i, i % 2));
    auto* s1 = Add<gsegment>(g, p[0], p[1]);
    auto* s2 = Add<gsegment>(g, p[2], p[3]);
    auto* k4 = Add<gcongruence4>(g, s1, s2);
    auto* k3 = Add<gcongruence3>(g, p[2], p[3], p[4]);
    SCGObject keep[] = {SCGObject(s1), SCGObject(s2), SCGObject(k4), SCGObject(k3), SCGObject(p[4])};
    g.RemoveObject(p[4]);
    EXPECT_TRUE(k3->IsRemoved());
    EXPECT_FALSE(k4->IsRemoved());
    EXPECT_FALSE(p[2]->IsRemoved());
    g.RemoveObject(s2);
    EXPECT_TRUE(k4->IsRemoved());
    EXPECT_FALSE(s1->IsRemoved());
}

// A congruence vertex that copies a length to an end sits on a point: a
// circle about it and one about that point share their centre, so the two
// never place the end (it came out on one circle only, off the other).
TEST(PlannerTest, ACongruenceVertexAndThePointItSitsOnNeverPlaceAnEndTogether)
{
    constraint_engine g;
    gpoint* p[5];
    for (int i = 0; i < 5; ++i)
        p[i] = Add<gpoint>(g, s_vector(i, i * i % 3));
    auto* k3 = Add<gcongruence3>(g, p[0], p[1], p[2]);
    auto* s1 = Add<gsegment>(g, p[1], p[3]);
    auto* s2 = Add<gsegment>(g, p[2], p[4]);
    auto* k4 = Add<gcongruence4>(g, s1, s2);
    struct Case {
        gpoint* placed;
        gobject* link;
        gpoint* sitsOn;
        gpoint* other;
    } cases[] = {
        {p[1], k3->links[1].Get(), p[0], p[3]},
        {p[2], k3->links[2].Get(), p[0], p[4]},
        {p[1], k4->links[0].Get(), p[3], p[0]},
        {p[3], k4->links[1].Get(), p[1], p[2]},
        {p[2], k4->links[2].Get(), p[4], p[0]},
        {p[4], k4->links[3].Get(), p[2], p[1]},
    };
    for (const Case& c : cases) {
        // Edges read only for their ends: not put into the engine.
        const SCGObject same(new gdistance(c.placed, c.sitsOn, SCReal(Dist(c.placed, c.sitsOn))));
        const SCGObject apart(new gdistance(c.placed, c.other, SCReal(Dist(c.placed, c.other))));
        EXPECT_FALSE(c.placed->CanUseTwoDistances(c.link, same.Get()));
        EXPECT_FALSE(c.placed->CanUseTwoDistances(same.Get(), c.link));
        EXPECT_TRUE(c.placed->CanUseTwoDistances(c.link, apart.Get()));
    }
    // A circle about the point the vertex sits on (held by its centre edge)
    // is a circle about that centre too; one about another point is not.
    auto* about = Add<gcircle>(g, p[0], Add<gpoint>(g, s_vector(-3.0, 1.0)));
    auto* elsewhere = Add<gcircle>(g, p[3], Add<gpoint>(g, s_vector(5.0, -2.0)));
    const SCGObject onAbout(new gincidence(p[1], about));
    const SCGObject onElsewhere(new gincidence(p[1], elsewhere));
    EXPECT_FALSE(p[1]->CanUseTwoDistances(k3->links[1].Get(), onAbout.Get()));
    EXPECT_FALSE(p[1]->CanUseTwoDistances(onAbout.Get(), k3->links[1].Get()));
    EXPECT_TRUE(p[1]->CanUseTwoDistances(k3->links[1].Get(), onElsewhere.Get()));
}

// ---- random figures ----------------------------------------------------------------

struct Constraint {
    enum class Kind { PointPoint, PointLine, OnLine, OnCircle, Tangent } kind;
    gobject* a;
    gobject* b;
    double value;
};

double LineValue(const gobject* l, const gobject* p)
{
    const s_line L = l->as_line();
    const double n = std::hypot(L.normal.x.value, L.normal.y.value);
    return (L.normal.x.value * p->as_point().x.value + L.normal.y.value * p->as_point().y.value +
            L.constant.value) /
           n;
}

// Measured from the shapes alone, not through the edges' own tests.
double Residual(const Constraint& c)
{
    switch (c.kind) {
    case Constraint::Kind::PointPoint:
        return std::fabs(Dist(c.a, c.b) - c.value);
    case Constraint::Kind::PointLine:
        return std::fabs(std::fabs(LineValue(c.b, c.a)) - c.value);
    case Constraint::Kind::OnLine:
        return std::fabs(LineValue(c.b, c.a));
    case Constraint::Kind::OnCircle:
        return std::fabs(Dist(c.a, c.b) - c.b->GetRadius().value);
    case Constraint::Kind::Tangent:
        return std::fabs(std::fabs(LineValue(c.a, c.b)) - c.b->GetRadius().value);
    }
    return 0.0;
}

struct RandomFigure {
    constraint_engine g;
    std::vector<gpoint*> points;
    std::vector<gline*> lines;
    std::vector<gbasic_circle*> circles;
    std::vector<Constraint> constraints;
};

void BuildRandom(RandomFigure& f, std::mt19937& rng, int steps)
{
    std::uniform_real_distribution<double> u(-5.0, 5.0);
    auto pos = [&] { return s_vector(u(rng), u(rng)); };
    auto pick = [&](auto& v) { return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)]; };
    for (int i = 0; i < 3; ++i)
        f.points.push_back(Add<gpoint>(f.g, pos()));
    for (int s = 0; s < steps; ++s) {
        const int kind = std::uniform_int_distribution<int>(0, 4)(rng);
        if (kind <= 1) {  // a point at measured distances from two points
            gpoint* a = pick(f.points);
            gpoint* b = pick(f.points);
            if (a == b)
                continue;
            auto* p = Add<gpoint>(f.g, pos());
            const double da = Dist(p, a), db = Dist(p, b);
            f.g.AddObject(new gdistance(a, p, SCReal(da)));
            f.g.AddObject(new gdistance(p, b, SCReal(db)));
            f.constraints.push_back({Constraint::Kind::PointPoint, p, a, da});
            f.constraints.push_back({Constraint::Kind::PointPoint, p, b, db});
            f.points.push_back(p);
        } else if (kind == 2) {  // a line through two points
            gpoint* a = pick(f.points);
            gpoint* b = pick(f.points);
            if (a == b || Dist(a, b) < 0.5)
                continue;
            const s_vector d = s_vector(u(rng), u(rng));
            auto* l = Add<gline>(f.g, s_line::FromNormalAndPoint(d.UnitNormal(), pos()));
            l->SetNumericLine(s_line::FromNormalAndPoint((b->as_point() - a->as_point()).UnitNormal(), a->as_point()));
            f.g.AddObject(new gincidence(a, l));
            f.g.AddObject(new gincidence(b, l));
            f.constraints.push_back({Constraint::Kind::OnLine, a, l, 0});
            f.constraints.push_back({Constraint::Kind::OnLine, b, l, 0});
            f.lines.push_back(l);
        } else if (kind == 3 && !f.lines.empty()) {  // a point on a line at a distance from a point
            gline* l = pick(f.lines);
            gpoint* a = pick(f.points);
            const s_point p0 = ProjectPointOntoLine(pos(), l->as_line());
            auto* p = Add<gpoint>(f.g, p0);
            const double da = Dist(p, a);
            if (da < 0.5) {
                f.points.push_back(p);
                continue;
            }
            f.g.AddObject(new gincidence(p, l));
            f.g.AddObject(new gdistance(p, a, SCReal(da)));
            f.constraints.push_back({Constraint::Kind::OnLine, p, l, 0});
            f.constraints.push_back({Constraint::Kind::PointPoint, p, a, da});
            f.points.push_back(p);
        } else if (kind == 4 && !f.lines.empty()) {  // a circle through a point, tangent to a line
            gline* l = pick(f.lines);
            gpoint* a = pick(f.points);
            const double h = std::fabs(LineValue(l, a));
            if (h < 0.5)
                continue;
            // Radius r and centre on a's side with |centre a| = r.
            const double r = h * (0.6 + 0.3 * std::uniform_real_distribution<double>(0, 1)(rng));
            const s_line L = l->as_line();
            const double sgn = LineValue(l, a) > 0 ? 1.0 : -1.0;
            const s_point foot = ProjectPointOntoLine(a->as_point(), L);
            const double along = std::sqrt(std::max(0.0, r * r - (h - r) * (h - r)));
            const s_vector dir(L.normal.y, L.normal.x.Negated());
            const s_vector c = foot + SCReal(sgn * r) * L.normal + SCReal(along) * dir;
            auto* k = Add<gbasic_circle>(f.g, s_circle(c, SCReal(r)));
            f.g.AddObject(new gtangency(l, k));
            f.g.AddObject(new gincidence(a, k));
            f.constraints.push_back({Constraint::Kind::Tangent, l, k, 0});
            f.constraints.push_back({Constraint::Kind::OnCircle, a, k, 0});
            f.circles.push_back(k);
        }
    }
}

double MaxResidual(const RandomFigure& f, bool onlyDefined)
{
    double worst = 0.0;
    for (const Constraint& c : f.constraints) {
        if (onlyDefined && (!c.a->IsDefined() || !c.b->IsDefined()))
            continue;
        worst = std::max(worst, Residual(c));
    }
    return worst;
}

// The shapes and marks of every vertex, so a probe drag can be undone.
struct Snapshot {
    struct Entry {
        gbasic_geomobj* o;
        NumericShape current, previous, kept;
        std::uint16_t plan, shape;
    };
    std::vector<Entry> entries;
    explicit Snapshot(const std::vector<gobject*>& all)
    {
        for (gobject* g : all) {
            auto* o = AsGeom(g);
            entries.push_back({o, o->current, o->previous, o->kept, o->plan_flags, o->shape_flags});
        }
    }
    void Restore() const
    {
        for (const Entry& e : entries) {
            e.o->current = e.current;
            e.o->previous = e.previous;
            e.o->kept = e.kept;
            e.o->plan_flags = e.plan;
            e.o->shape_flags = e.shape;
        }
    }
};

s_point Where(const gobject* o)
{
    return o->GetTypeId() == GType::Line ? LineReferencePoint(o) : s_point(o->as_circle().center);
}

// How far each object defined before and after moves when p is dragged by
// d (an object not placed keeps a stale shape, which is no position).
std::vector<double> Moves(RandomFigure& f, const std::vector<gobject*>& all, gpoint* p, const s_vector& d)
{
    std::vector<s_point> before;
    std::vector<bool> defined;
    for (auto* o : all) {
        before.push_back(Where(o));
        defined.push_back(o->IsDefined());
    }
    Drag(f.g, p, p->as_point() + d);
    std::vector<double> moved;
    for (std::size_t i = 0; i < all.size(); ++i)
        moved.push_back(defined[i] && all[i]->IsDefined() ? PointDistance(Where(all[i]), before[i]).value : 0.0);
    return moved;
}

TEST(PlannerTest, RandomFiguresArePlannedAndFollowSmallDrags)
{
    // A drag moves every object by an amount that shrinks with the drag
    // step: by at most kGain times the step, or, where the figure itself is
    // ill-conditioned (a line through two nearly coincident points, circles
    // about nearly coincident centres), by an amount that falls at least
    // kShrink-fold when the same drag is made kFiner times smaller. A jump (a
    // flipped branch, an object re-derived elsewhere) does not shrink. Over
    // 1000 seeds the large moves shrink 100- to 1000-fold: they are gains of
    // the figure's geometry (seed 19: a line through two points 0.025 apart
    // turns a 0.001 drag into a 0.8 move), not jumps.
    constexpr double kStep = 1e-3, kGain = 200.0, kFiner = 1000.0, kShrink = 10.0;
    int planned = 0, illConditioned = 0;
    for (unsigned seed = 1; seed <= 500; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        RandomFigure f;
        BuildRandom(f, rng, 8);
        if (f.g.Solve(false, false) != 0)
            continue;
        ++planned;
        f.g.graph_changed = 1;
        ASSERT_EQ(f.g.Update(), 0);
        ASSERT_LT(MaxResidual(f, false), 1e-9);
        std::vector<gobject*> all;
        for (auto* p : f.points)
            all.push_back(p);
        for (auto* l : f.lines)
            all.push_back(l);
        for (auto* c : f.circles)
            all.push_back(c);
        std::uniform_real_distribution<double> turn(0.0, 2.0 * 3.141592653589793);
        for (int k = 0; k < 100; ++k) {
            gpoint* p = f.points[std::uniform_int_distribution<std::size_t>(0, f.points.size() - 1)(rng)];
            const double t = turn(rng);
            const s_vector d(kStep * std::cos(t), kStep * std::sin(t));
            // Only a point on screen can be dragged.
            if (!p->IsDefined())
                continue;
            const Snapshot snapshot(all);
            std::vector<double> moved = Moves(f, all, p, d);
            if (*std::max_element(moved.begin(), moved.end()) > kGain * kStep) {
                snapshot.Restore();
                const std::vector<double> fine = Moves(f, all, p, (1.0 / kFiner) * d);
                for (std::size_t i = 0; i < all.size(); ++i) {
                    if (moved[i] > kGain * kStep) {
                        EXPECT_LT(fine[i], moved[i] / kShrink)
                            << "object " << i << " jumped by " << moved[i] << " on drag " << k;
                    }
                }
                ++illConditioned;
                snapshot.Restore();
                moved = Moves(f, all, p, d);
            }
            ASSERT_LT(MaxResidual(f, true), 1e-9) << "drag " << k;
        }
    }
    EXPECT_GT(planned, 50);
    // Most drags move every object by about the drag step.
    EXPECT_LT(illConditioned, planned * 100 / 20);
}

// A segment is planned exactly as a line held by incidences at the same two
// points: the same steps, in the same order, on the same targets and edges,
// whatever the planner keeps between trying a step and adding it. Random
// figures of points at distances, sides between them, points on a side at
// a distance from a point and points where two sides cross, built once with
// the sides as segments and once as lines, planned, then dragged.
struct SidesFigure {
    constraint_engine g;
    std::vector<gpoint*> points;
    std::vector<gline*> sides;
};

void BuildSides(SidesFigure& f, unsigned seed, bool segments)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-5.0, 5.0);
    auto pos = [&] { return s_vector(u(rng), u(rng)); };
    auto pick = [&](auto& v) { return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)]; };
    for (int i = 0; i < 3; ++i)
        f.points.push_back(Add<gpoint>(f.g, pos()));
    if (rng() % 2 == 0) {
        f.points[0]->SetHold(HoldFlag::fixed, true);
        f.points[0]->SetHold(HoldFlag::held, false);
    }
    for (int s = 0; s < 12; ++s) {
        const int kind = std::uniform_int_distribution<int>(0, 4)(rng);
        if (kind == 0) {
            gpoint* a = pick(f.points);
            gpoint* b = pick(f.points);
            if (a == b)
                continue;
            auto* p = Add<gpoint>(f.g, pos());
            f.g.AddObject(new gdistance(a, p, SCReal(Dist(p, a))));
            f.g.AddObject(new gdistance(p, b, SCReal(Dist(p, b))));
            f.points.push_back(p);
        } else if (kind <= 2) {
            gpoint* a = pick(f.points);
            gpoint* b = pick(f.points);
            if (a == b || Dist(a, b) < 0.5)
                continue;
            if (segments) {
                f.sides.push_back(Add<gsegment>(f.g, a, b));
            } else {
                auto* l = Add<gline>(f.g, LineThroughPoints(a->as_point(), b->as_point(), s_line()));
                f.g.AddObject(new gincidence(a, l));
                f.g.AddObject(new gincidence(b, l));
                f.sides.push_back(l);
            }
        } else if (kind == 3 && !f.sides.empty()) {
            gline* l = pick(f.sides);
            gpoint* a = pick(f.points);
            auto* p = Add<gpoint>(f.g, ProjectPointOntoLine(pos(), l->as_line()));
            f.points.push_back(p);
            if (Dist(p, a) < 0.5)
                continue;
            f.g.AddObject(new gincidence(p, l));
            f.g.AddObject(new gdistance(p, a, SCReal(Dist(p, a))));
        } else if (kind == 4 && f.sides.size() >= 2) {
            gline* l = pick(f.sides);
            gline* m = pick(f.sides);
            const s_line L = l->as_line(), M = m->as_line();
            const double det = L.normal.x.value * M.normal.y.value - L.normal.y.value * M.normal.x.value;
            if (l == m || std::fabs(det) < 0.2)
                continue;
            const double x = (-L.constant.value * M.normal.y.value + M.constant.value * L.normal.y.value) / det;
            const double y = (-L.normal.x.value * M.constant.value + M.normal.x.value * L.constant.value) / det;
            auto* p = Add<gpoint>(f.g, s_vector(x, y));
            f.g.AddObject(new gincidence(p, l));
            f.g.AddObject(new gincidence(p, m));
            f.points.push_back(p);
        }
    }
}

// Each step of the plan as its kind, its target's place in the object list
// and, for a line through two objects, its edges' places.
std::vector<std::string> PlanOf(const constraint_engine& g)
{
    std::vector<std::string> plan;
    for (std::size_t i = 0; i < g.constructions->Size(); ++i) {
        const construction* step = g.constructions->At(i);
        std::string entry = std::string(typeid(*step).name()) + " " +
                            std::to_string(g.objects.IndexOfActive(step->GetTarget().Get()));
        if (const auto* ldd = dynamic_cast<const construct_l_d_d*>(step))
            entry += " " + std::to_string(g.objects.IndexOfActive(ldd->edge1.Get())) + " " +
                     std::to_string(g.objects.IndexOfActive(ldd->edge2.Get()));
        plan.push_back(entry);
    }
    return plan;
}

TEST(PlannerTest, ASegmentIsPlannedAsALineThroughItsEnds)
{
    const unsigned first = TestSeed(1);
    int compared = 0, throughOthers = 0;
    for (unsigned seed = first; seed < first + 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SidesFigure segments, lines;
        BuildSides(segments, seed, true);
        BuildSides(lines, seed, false);
        ASSERT_EQ(segments.g.objects.Size(), lines.g.objects.Size());
        segments.g.Update();
        lines.g.Update();
        ASSERT_EQ(PlanOf(segments.g), PlanOf(lines.g));
        std::mt19937 rng(seed);
        for (int k = 0; k < 3; ++k) {
            const std::size_t i = std::uniform_int_distribution<std::size_t>(0, segments.points.size() - 1)(rng);
            const s_vector d(0.01 * std::cos(k + 1.0), 0.01 * std::sin(k + 1.0));
            Drag(segments.g, segments.points[i], segments.points[i]->as_point() + d);
            Drag(lines.g, lines.points[i], lines.points[i]->as_point() + d);
            ASSERT_EQ(PlanOf(segments.g), PlanOf(lines.g)) << "drag " << k;
        }
        ++compared;
        // Sides not placed through their own two ends: one of those edges
        // was taken by another step first.
        for (gline* side : segments.sides) {
            const auto* piece = static_cast<const gsegment*>(side);
            const auto* ldd = dynamic_cast<const construct_l_d_d*>(StepFor(segments.g, side));
            const bool ownEnds = ldd != nullptr && ((ldd->neighbour1.Get() == piece->start.Get() &&
                                                     ldd->neighbour2.Get() == piece->end.Get()) ||
                                                    (ldd->neighbour1.Get() == piece->end.Get() &&
                                                     ldd->neighbour2.Get() == piece->start.Get()));
            throughOthers += !ownEnds;
        }
    }
    EXPECT_EQ(compared, 300);
    EXPECT_GT(throughOthers, 20);
}

// The planner's queue takes its objects in the order of the kind-sorted
// list it replaced (ascending kind code, the newest first among equal
// codes, prepended ones before all): the plan, and with it every exact
// pass's names, depends on that order. Random runs of prepends, inserts
// and takes of points, circles, lines and ellipses.
TEST(PlannerTest, ThePlanQueueKeepsTheKindSortedOrder)
{
    const unsigned seed = TestSeed(80512);
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    std::vector<SCGObject> pool;
    for (int i = 0; i < 12; ++i) {
        pool.emplace_back(new gpoint());
        pool.emplace_back(new gbasic_circle());
        pool.emplace_back(new gline());
        pool.emplace_back(new gellipse());
    }
    for (int run = 0; run < 200; ++run) {
        sorted_by_ce_type_gob_list reference;
        plan_queue queue;
        const int steps = 1 + static_cast<int>(rng() % 60);
        for (int step = 0; step < steps; ++step) {
            gobject* o = pool[rng() % pool.size()].Get();
            switch (rng() % 4) {
            case 0:
                reference.Prepend(o);
                queue.Prepend(o);
                break;
            case 1:
            case 2:
                reference.Insert(o);
                queue.Insert(o);
                break;
            default: {
                SCGObject a, b;
                ASSERT_EQ(reference.PopFront(&a), queue.PopFront(&b)) << "run " << run << " step " << step;
                ASSERT_EQ(a.Get(), b.Get()) << "run " << run << " step " << step;
            }
            }
            ASSERT_EQ(reference.Empty(), queue.Empty());
        }
        SCGObject a, b;
        while (reference.PopFront(&a)) {
            ASSERT_TRUE(queue.PopFront(&b)) << "run " << run;
            ASSERT_EQ(a.Get(), b.Get()) << "run " << run;
        }
        EXPECT_FALSE(queue.PopFront(&b));
    }
}

}  // namespace
