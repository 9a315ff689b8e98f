// Degenerate input and ill-conditioned figures: values the figure cannot
// hold are refused, an over-determined circle says so, a held point at an
// ill-conditioned place does not leave the figure unplaced, and random
// figures dragged about keep their constraints and move smoothly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "AddToEngine.h"
#include "engine/graph/EdgeReplacementRules.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"
#include "numeric/LinePlacement.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.141592653589793;

double X(const gobject* o) { return o->as_point().x.value; }
double Y(const gobject* o) { return o->as_point().y.value; }
double Dist(const gobject* a, const gobject* b) { return std::hypot(X(a) - X(b), Y(a) - Y(b)); }

// One mouse move as the facade makes it; answers the trial's result in
// *trial and the figure's after the revert.
int Drag(constraint_engine& g, gpoint* p, s_vector to, int* trial = nullptr,
         const std::function<void()>& duringTrial = {})
{
    g.BeginTrial();
    p->SetPoint(to);
    g.ReinsertAsHeld(p);
    g.graph_changed = 1;
    const int r = g.Update();
    if (trial)
        *trial = r;
    if (duringTrial)
        duringTrial();
    g.RevertTrial();
    g.graph_changed = 1;
    return g.Update();
}

// ---- values the figure cannot hold ------------------------------------------------

// Two points 5 apart with their distance set, and a circle of radius 2 set
// by a radius edge; a count edge kept aside (nothing here is counted).
struct Pair {
    constraint_engine g;
    gpoint* a;
    gpoint* b;
    gbasic_circle* k;
    gdistance* ab;
    gradius* radius;
    gcount* count;
    SCGObject keepCount;
    Pair()
    {
        a = Add<gpoint>(g, s_vector(1.0, 2.0));
        b = Add<gpoint>(g, s_vector(4.0, 6.0));
        k = Add<gbasic_circle>(g, s_circle(s_point(0.0, 0.0), SCReal(2.0)));
        ab = Add<gdistance>(g, a, b, SCReal(5.0));
        radius = Add<gradius>(g, k, SCReal(2.0));
        count = new gcount(k, SCReal(5.0));
        keepCount = SCGObject(count);
    }
    void ExpectUnchanged() const
    {
        EXPECT_NEAR(X(a), 1.0, 1e-12);
        EXPECT_NEAR(Y(a), 2.0, 1e-12);
        EXPECT_NEAR(X(b), 4.0, 1e-12);
        EXPECT_NEAR(Y(b), 6.0, 1e-12);
        EXPECT_EQ(ab->value.value, 5.0);
        EXPECT_EQ(radius->value.value, 2.0);
        EXPECT_EQ(count->count, 5);
        EXPECT_NEAR(k->GetRadius().value, 2.0, 1e-12);
    }
};

TEST(PlannerDegenerateTest, UnusableValuesAreRefusedWhenAddedAndWhenSet)
{
    struct Row {
        const char* what;
        std::function<gobject*(Pair&)> make;  // a new edge to add
        std::function<void(Pair&)> set;      // the same value set on an existing edge
    };
    auto dist = [](double v) {
        return [v](Pair& f) -> gobject* { return new gdistance(f.a, f.b, SCReal(v)); };
    };
    auto setDist = [](double v) { return [v](Pair& f) { f.ab->SetValue(SCReal(v)); }; };
    auto radius = [](double v) { return [v](Pair& f) -> gobject* { return new gradius(f.k, SCReal(v)); }; };
    auto setRadius = [](double v) { return [v](Pair& f) { f.radius->SetValue(SCReal(v)); }; };
    auto count = [](double v) { return [v](Pair& f) -> gobject* { return new gcount(f.k, SCReal(v)); }; };
    auto setCount = [](double v) { return [v](Pair& f) { f.count->SetValue(SCReal(v)); }; };
    const Row rows[] = {
        {"distance from a point to itself", [](Pair& f) -> gobject* { return new gdistance(f.a, f.a, SCReal(3.0)); },
         [](Pair& f) {
             // The self-distance 0 is accepted, and keeps 0 when set to 3.
             auto* self = new gdistance(f.a, f.a, SCReal(0.0));
             ASSERT_TRUE(f.g.AddObject(self));
             self->SetValue(SCReal(3.0));
             EXPECT_EQ(self->value.value, 0.0);
         }},
        {"distance NaN", dist(kNaN), setDist(kNaN)},
        {"distance +infinity", dist(kInf), setDist(kInf)},
        {"distance -infinity", dist(-kInf), setDist(-kInf)},
        {"distance infinite kind", [](Pair& f) -> gobject* {
             return new gdistance(f.a, f.b, SCReal::ConstructFromKind(SCReal::PlusInfinity));
         },
         [](Pair& f) { f.ab->SetValue(SCReal::ConstructFromKind(SCReal::Indeterminate)); }},
        {"distance 1e301", dist(1e301), setDist(1e301)},
        {"symbolic distance NaN",
         [](Pair& f) -> gobject* {
             return new SymDistance(f.a, f.b, SymScalar::ConstructReal(SCReal(kNaN)), SCReal(kNaN), false);
         },
         [](Pair& f) {
             auto* d = new SymDistance(f.b, f.k, SymScalar::ConstructInt(3), SCReal(3.0), false);
             ASSERT_TRUE(f.g.AddObject(d));
             d->SetNumericValue(SCReal(kInf));
             EXPECT_EQ(d->value.value, 3.0);
             EXPECT_EQ(d->value_expression.GetValue().value, 3.0);
             f.g.RemoveObject(d);
             f.g.PurgeRemoved();
         }},
        {"radius NaN", radius(kNaN), setRadius(kNaN)},
        {"radius infinite", radius(kInf), setRadius(kInf)},
        {"radius 1e301", radius(1e301), setRadius(1e301)},
        {"radius -1", radius(-1.0), setRadius(-1.0)},
        {"symbolic radius -1",
         [](Pair& f) -> gobject* { return new SymRadius(f.k, SymScalar::ConstructInt(-1), SCReal(-1.0)); },
         [](Pair& f) {
             auto* r = new SymRadius(f.k, SymScalar::ConstructInt(2), SCReal(2.0));
             // The same circle may carry only one radius edge of each value
             // kind in this test: set through the symbolic protocol.
             r->SetNumericValue(SCReal(-1.0));
             EXPECT_EQ(r->value.value, 2.0);
             EXPECT_EQ(r->value_expression.GetValue().value, 2.0);
             SCGObject drop(r);
         }},
        {"count NaN", count(kNaN), setCount(kNaN)},
        {"count infinite", count(kInf), setCount(kInf)},
        {"count 1e301", count(1e301), setCount(1e301)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        {
            Pair f;
            ASSERT_EQ(f.g.Update(), 0);
            const std::size_t size = f.g.objects.Size();
            SCGObject e(row.make(f));
            EXPECT_FALSE(f.g.AddObject(e.Get()));
            EXPECT_EQ(f.g.objects.Size(), size);
            f.ExpectUnchanged();
            EXPECT_EQ(f.g.Update(), 0);
            f.ExpectUnchanged();
        }
        {
            Pair f;
            ASSERT_EQ(f.g.Update(), 0);
            row.set(f);
            f.g.graph_changed = 1;
            EXPECT_EQ(f.g.Update(), 0);
            f.ExpectUnchanged();
            EXPECT_NEAR(Dist(f.a, f.b), 5.0, 1e-12);
        }
    }
    // Usable values at the edges of the range are accepted.
    Pair f;
    SCGObject zero(new gradius(f.a, SCReal(0.0)));
    EXPECT_TRUE(f.g.CanAdd(zero.Get()));
    SCGObject big(new gdistance(f.b, f.k, SCReal(1e300)));
    EXPECT_TRUE(f.g.CanAdd(big.Get()));
    f.ab->SetValue(SCReal(-1.0));  // a negative distance stays what it was: no solution
    EXPECT_EQ(f.ab->value.value, -1.0);
}

// ---- a centre-to-rim distance on a circle whose radius is set ---------------------

TEST(PlannerDegenerateTest, ACentreToRimDistanceDoesNotResetAFixedRadius)
{
    // A, a circle of radius 2 about A, P on the circle, then |AP| = 2.2.
    constraint_engine g;
    g.edge_replacer = std::make_unique<SymbolicEdgeReplacer>();
    auto* a = Add<gpoint>(g, s_vector(0.0, 0.0));
    auto* k = Add<gbasic_circle>(g, s_circle(s_point(0.0, 0.0), SCReal(2.0)));
    Add<gconcentric>(g, a, k);
    auto* p = Add<gpoint>(g, s_vector(0.0, 2.0));
    Add<gincidence>(g, p, k);
    ASSERT_EQ(g.Update(), 0);
    Add<SymDistance>(g, a, p, SymScalar::ConstructReal(SCReal(2.2)), SCReal(2.2), false);
    EXPECT_EQ(g.Update(), 1);
    EXPECT_EQ(k->GetRadius().value, 2.0);
    EXPECT_NEAR(Dist(a, p), 2.0, 1e-12);

    // A circle through a rim point takes its radius from the distance.
    constraint_engine h;
    h.edge_replacer = std::make_unique<SymbolicEdgeReplacer>();
    auto* c = Add<gpoint>(h, s_vector(0.0, 0.0));
    auto* r = Add<gpoint>(h, s_vector(2.0, 0.0));
    auto* circle = Add<gcircle>(h, c, r);
    auto* q = Add<gpoint>(h, s_vector(0.0, 2.0));
    Add<gincidence>(h, q, circle);
    Add<SymDistance>(h, c, q, SymScalar::ConstructReal(SCReal(2.2)), SCReal(2.2), false);
    ASSERT_EQ(h.Update(), 0);
    EXPECT_NEAR(circle->GetRadius().value, 2.2, 1e-12);
    EXPECT_NEAR(Dist(c, r), 2.2, 1e-12);
}

// ---- a held point at an ill-conditioned place -------------------------------------

double TangencyResidual(const gobject* a, const gobject* b)
{
    const s_circle p = a->as_circle(), q = b->as_circle();
    const double d = std::hypot(p.center.x.value - q.center.x.value, p.center.y.value - q.center.y.value);
    const double r1 = p.radius.value, r2 = q.radius.value;
    return std::min(std::fabs(d - (r1 + r2)), std::fabs(d - std::fabs(r1 - r2)));
}

double OnCircleResidual(const gobject* p, const gobject* k)
{
    const s_circle c = k->as_circle();
    return std::fabs(std::hypot(X(p) - c.center.x.value, Y(p) - c.center.y.value) - c.radius.value);
}

TEST(PlannerDegenerateTest, AHeldPointAtATangencyDoesNotLeaveCirclesUnplaced)
{
    // Three mutually tangent circles with their centre points; a point on
    // the third at or opposite its contact with the first or the second.
    const double c[3][3] = {{0.807, 0.982, 1.563}, {-1.691, 0.673, 0.953}, {-0.743, -0.809, 0.806}};
    struct Row {
        const char* where;
        int other;    // the circle whose contact with the third is meant
        double side;  // -1 at the contact, +1 opposite it
    };
    const Row rows[] = {{"opposite the contact with the first", 0, 1.0},
                        {"at the contact with the first", 0, -1.0},
                        {"opposite the contact with the second", 1, 1.0},
                        {"at the contact with the second", 1, -1.0}};
    constexpr double kStep = 0.0038;
    for (const Row& row : rows) {
        for (int dir = 0; dir < 8; ++dir) {
            SCOPED_TRACE(std::string(row.where) + ", direction " + std::to_string(dir));
            constraint_engine g;
            g.edge_replacer = std::make_unique<SymbolicEdgeReplacer>();
            gpoint* centre[3];
            gbasic_circle* k[3];
            for (int i = 0; i < 3; ++i) {
                centre[i] = Add<gpoint>(g, s_vector(c[i][0], c[i][1]));
                k[i] = Add<gbasic_circle>(g, s_circle(s_point(c[i][0], c[i][1]), SCReal(c[i][2])));
                Add<gconcentric>(g, centre[i], k[i]);
            }
            Add<gtangency>(g, k[0], k[1]);
            Add<gtangency>(g, k[1], k[2]);
            Add<gtangency>(g, k[0], k[2]);
            const double ux = c[2][0] - c[row.other][0], uy = c[2][1] - c[row.other][1], n = std::hypot(ux, uy);
            auto* p = Add<gpoint>(g, s_vector(c[2][0] + row.side * c[2][2] * ux / n,
                                              c[2][1] + row.side * c[2][2] * uy / n));
            Add<gincidence>(g, p, k[2]);
            ASSERT_EQ(g.Update(), 0);
            std::vector<gobject*> all = {centre[0], centre[1], centre[2], k[0], k[1], k[2], p};
            std::vector<s_point> before;
            for (gobject* o : all)
                before.push_back(o->as_circle().center);
            auto check = [&](const char* when) {
                SCOPED_TRACE(when);
                for (gobject* o : all)
                    EXPECT_TRUE(o->IsDefined());
                EXPECT_LT(TangencyResidual(k[0], k[1]), 1e-9);
                EXPECT_LT(TangencyResidual(k[1], k[2]), 1e-9);
                EXPECT_LT(TangencyResidual(k[0], k[2]), 1e-9);
                EXPECT_LT(OnCircleResidual(p, k[2]), 1e-9);
                for (std::size_t i = 0; i < all.size(); ++i)
                    EXPECT_LT(PointDistance(all[i]->as_circle().center, before[i]).value, 100.0 * kStep) << i;
            };
            const double t = dir * kPi / 4.0;
            int trial = -1;
            const int result = Drag(g, centre[0], centre[0]->as_point() + s_vector(kStep * std::cos(t), kStep * std::sin(t)),
                                    &trial, [&] {
                                        if (g.last_result == 0)
                                            check("during the trial");
                                    });
            EXPECT_EQ(trial, 0);
            ASSERT_EQ(result, 0);
            check("after the drag");
        }
    }
}

}  // namespace
