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

// Builds small figures in a constraint_engine, solves them with Update, and judges the outcome
// from the shapes the objects report, where a result of 0 counts as solved. The refusal test pairs
// each unusable value with a fresh figure, once as a new edge and once set on an existing edge.
// The dragging tests go through Drag, which solves a trial, lets a callback look at it, reverts it
// and solves again. For random figures, BuildRandom records a Check beside every edge it adds,
// Residual later measures those records without asking the edges, and Shape snapshots taken around
// a drag bound how far things moved.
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
    // The trial has to be open before the point is moved, so that the move and the reinsertion
    // both fall between BeginTrial and RevertTrial.
    g.BeginTrial();
    p->SetPoint(to);
    g.ReinsertAsHeld(p);
    // The flag is raised by hand before both Update calls, here after the move and below after the
    // revert, so neither runs with the flag as an earlier Update left it.
    g.graph_changed = 1;
    const int r = g.Update();
    if (trial)
        *trial = r;
    // This is the one moment when the trial's placement can be inspected: after its Update and
    // before the revert. An empty std::function tests false, so callers without a callback skip
    // it, and *trial is already written when the callback runs.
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
        // The points differ by (3, 4), whose length is exactly 5, so the distance edge below
        // already holds as placed. The first Update has nothing to move, and ExpectUnchanged can
        // compare with these literal coordinates.
        a = Add<gpoint>(g, s_vector(1.0, 2.0));
        b = Add<gpoint>(g, s_vector(4.0, 6.0));
        k = Add<gbasic_circle>(g, s_circle(s_point(0.0, 0.0), SCReal(2.0)));
        ab = Add<gdistance>(g, a, b, SCReal(5.0));
        radius = Add<gradius>(g, k, SCReal(2.0));
        // The count edge is never passed to g, so keepCount is the handle that holds it for the
        // fixture's life; the raw pointer is just for reading and setting it.
        count = new gcount(k, SCReal(5.0));
        keepCount = SCGObject(count);
    }
    // Edge values are compared exactly, because a refused value must leave the stored number
    // untouched. Coordinates and the circle's radius get a tolerance of 1e-12, since Update may
    // compute them anew.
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

// Each row runs twice, both times on a fresh Pair that has been solved once, so a nonzero Update
// later can be put down to that row's value and no row sees the effects of another.
TEST(PlannerDegenerateTest, UnusableValuesAreRefusedWhenAddedAndWhenSet)
{
    struct Row {
        const char* what;
        // Returns a raw pointer; the loop below wraps it in an SCGObject at once, which matters
        // because the engine is expected to turn the edge down.
        std::function<gobject*(Pair&)> make;  // a new edge to add
        std::function<void(Pair&)> set;      // the same value set on an existing edge
    };
    // These factories return closures because the points and circle of a Pair do not exist until a
    // row runs. The number is captured by value, so the closure stays valid after the factory call
    // has ended.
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
             // An ASSERT inside a lambda returns from the lambda alone; the loop that called it
             // still goes on to its own checks.
             ASSERT_TRUE(f.g.AddObject(self));
             self->SetValue(SCReal(3.0));
             EXPECT_EQ(self->value.value, 0.0);
         }},
        {"distance NaN", dist(kNaN), setDist(kNaN)},
        {"distance +infinity", dist(kInf), setDist(kInf)},
        {"distance -infinity", dist(-kInf), setDist(-kInf)},
        {"distance infinite kind", [](Pair& f) -> gobject* {
             // Here the value is built from a kind and not from a double: PlusInfinity for the new
             // edge, Indeterminate for the existing one. Refusal is thus tried with more than the
             // special values of double.
             return new gdistance(f.a, f.b, SCReal::ConstructFromKind(SCReal::PlusInfinity));
         },
         [](Pair& f) { f.ab->SetValue(SCReal::ConstructFromKind(SCReal::Indeterminate)); }},
        {"distance 1e301", dist(1e301), setDist(1e301)},
        {"symbolic distance NaN",
         [](Pair& f) -> gobject* {
             return new SymDistance(f.a, f.b, SymScalar::ConstructReal(SCReal(kNaN)), SCReal(kNaN), false);
         },
         [](Pair& f) {
             // The edge holds 3, but b lies about 7.21 from the circle's centre, hypot(4, 6), and
             // about 5.21 from its rim. The figure does not satisfy it, so it is removed and
             // purged before the row's Update, which would otherwise have to move something or
             // fail.
             auto* d = new SymDistance(f.b, f.k, SymScalar::ConstructInt(3), SCReal(3.0), false);
             ASSERT_TRUE(f.g.AddObject(d));
             d->SetNumericValue(SCReal(kInf));
             EXPECT_EQ(d->value.value, 3.0);
             // A symbolic edge carries its value twice, as a number and as an expression. A
             // refused number must leave both as they were, or the two would disagree.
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
             // This edge was never given to the engine, so a handle takes it over here. The checks
             // above are EXPECT, which do not return early, so this line is reached even when one
             // of them fails.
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
            // An unchanged object count shows that a refused edge was not left behind in the
            // engine, which the false result alone would not prove.
            const std::size_t size = f.g.objects.Size();
            // Declared after f, the handle is destroyed before it, so the refused edge lets go of
            // its points while the engine still exists.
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
            // Setting a value does not go through AddObject, so the flag is raised by hand. The
            // Update that follows then works with whatever number the edge now holds, and a bad
            // one could show in the result or the placement.
            f.g.graph_changed = 1;
            EXPECT_EQ(f.g.Update(), 0);
            f.ExpectUnchanged();
            EXPECT_NEAR(Dist(f.a, f.b), 5.0, 1e-12);
        }
    }
    // Usable values at the edges of the range are accepted.
    Pair f;
    // CanAdd asks without adding, so these edges stay with their handles and the figure keeps its
    // objects. A radius of 0 is asked for on a point, not on the circle.
    SCGObject zero(new gradius(f.a, SCReal(0.0)));
    EXPECT_TRUE(f.g.CanAdd(zero.Get()));
    // The limit itself still counts as usable, so the comparison behind CanAdd has to include it.
    SCGObject big(new gdistance(f.b, f.k, SCReal(kFigureNumericRange)));
    EXPECT_TRUE(f.g.CanAdd(big.Get()));
    // Beyond it the squares of coordinates overflow: refused.
    SCGObject tooBig(new gdistance(f.b, f.k, SCReal(1e300)));
    EXPECT_FALSE(f.g.CanAdd(tooBig.Get()));
    f.ab->SetValue(SCReal(-1.0));  // a negative distance stays what it was: no solution
    // A negative distance is stored where a negative radius was refused in the rows above. No
    // Update follows, so this checks the stored number and not a placement.
    EXPECT_EQ(f.ab->value.value, -1.0);
}

// ---- a centre-to-rim distance on a circle whose radius is set ---------------------

TEST(PlannerDegenerateTest, ACentreToRimDistanceDoesNotResetAFixedRadius)
{
    // A, a circle of radius 2 about A, P on the circle, then |AP| = 2.2.
    constraint_engine g;
    // The replacer is installed before any object is added, so every edge of this figure enters
    // the engine with it in place.
    g.edge_replacer = std::make_unique<SymbolicEdgeReplacer>();
    auto* a = Add<gpoint>(g, s_vector(0.0, 0.0));
    // There is no radius edge on this circle; the 2.0 comes just from the shape it is created
    // with, and the test expects it to hold all the same.
    auto* k = Add<gbasic_circle>(g, s_circle(s_point(0.0, 0.0), SCReal(2.0)));
    Add<gconcentric>(g, a, k);
    auto* p = Add<gpoint>(g, s_vector(0.0, 2.0));
    Add<gincidence>(g, p, k);
    // Solving before the distance is added shows that the figure is sound without it, so the
    // result of 1 below is caused by the distance.
    ASSERT_EQ(g.Update(), 0);
    Add<SymDistance>(g, a, p, SymScalar::ConstructReal(SCReal(2.2)), SCReal(2.2), false);
    EXPECT_EQ(g.Update(), 1);
    // P is on a rim of radius 2 about A and is asked to be 2.2 from A, which cannot both hold. The
    // radius and P stay as last solved instead of meeting the new value part of the way.
    EXPECT_EQ(k->GetRadius().value, 2.0);
    EXPECT_NEAR(Dist(a, p), 2.0, 1e-12);

    // A circle through a rim point takes its radius from the distance.
    constraint_engine h;
    h.edge_replacer = std::make_unique<SymbolicEdgeReplacer>();
    auto* c = Add<gpoint>(h, s_vector(0.0, 0.0));
    auto* r = Add<gpoint>(h, s_vector(2.0, 0.0));
    // This circle is defined by its centre and the rim point r, so its radius can change when r
    // moves, unlike the circle above.
    auto* circle = Add<gcircle>(h, c, r);
    auto* q = Add<gpoint>(h, s_vector(0.0, 2.0));
    Add<gincidence>(h, q, circle);
    Add<SymDistance>(h, c, q, SymScalar::ConstructReal(SCReal(2.2)), SCReal(2.2), false);
    // The same 2.2 is solvable here: the radius grows from 2.0 to 2.2, and r, which starts at (2,
    // 0), has to move out with it to stay on the rim.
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
    // Circles may touch from outside or from inside, and either counts. With radii 2 and 1,
    // centres 3 apart give 0 through the sum and centres 1 apart give 0 through the difference.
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
            // The vector (ux, uy) points from the other circle's centre to the third's. A side of
            // -1 therefore steps back towards the other circle, to the contact, and +1 steps to
            // the far end of that diameter.
            const double ux = c[2][0] - c[row.other][0], uy = c[2][1] - c[row.other][1], n = std::hypot(ux, uy);
            auto* p = Add<gpoint>(g, s_vector(c[2][0] + row.side * c[2][2] * ux / n,
                                              c[2][1] + row.side * c[2][2] * uy / n));
            Add<gincidence>(g, p, k[2]);
            // The listed figures are rounded: the first two centres are about 2.517 apart while
            // their radii add up to 2.516. This Update settles the circles into true tangency, so
            // the reference positions must be taken after it.
            ASSERT_EQ(g.Update(), 0);
            std::vector<gobject*> all = {centre[0], centre[1], centre[2], k[0], k[1], k[2], p};
            std::vector<s_point> before;
            // Points are read through as_circle as well, which lets one loop handle the centres of
            // points and circles alike.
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
                // The bound is 0.38 for a drag of 0.0038. It leaves room for the strong reaction
                // of an ill-conditioned place, but catches an object that jumps to a distant
                // solution of the same constraints.
                for (std::size_t i = 0; i < all.size(); ++i)
                    EXPECT_LT(PointDistance(all[i]->as_circle().center, before[i]).value, 100.0 * kStep) << i;
            };
            const double t = dir * kPi / 4.0;
            int trial = -1;
            const int result = Drag(g, centre[0], centre[0]->as_point() + s_vector(kStep * std::cos(t), kStep * std::sin(t)),
                                    &trial, [&] {
                                        // Positions are looked at during the trial just when it
                                        // was solved; an unsolved trial is reported by the check
                                        // on trial below. Since trial starts at -1, a 0 there can
                                        // come from Drag alone.
                                        if (g.last_result == 0)
                                            check("during the trial");
                                    });
            EXPECT_EQ(trial, 0);
            // ASSERT stops the test here, since after an unsolved Update the measurements in check
            // would say nothing useful.
            ASSERT_EQ(result, 0);
            check("after the drag");
        }
    }
}

// ---- random figures dragged about ----------------------------------------------------

// A constraint as the test knows it, measured from the shapes alone.
struct Check {
    // The enumerators also serve as indices into kinds in the last test. A new one needs a larger
    // array there, a wider printf and a case in Residual.
    enum class Kind { Distance, OnLine, OnCircle, LineTangent, CircleTangent, Angle } kind;
    // The order of a and b matters to Residual: a is the point for OnLine and OnCircle, the line
    // for LineTangent and the first line for Angle. The value is 0 and unread for incidences and
    // tangencies.
    const gobject* a;
    const gobject* b;
    double value;  // a distance, or an angle between the lines modulo pi
};

s_vector UnitNormal(const gobject* l) { return l->as_line().normal.Normalized(); }

double LineValueAt(const gobject* l, double x, double y)
{
    const s_line L = l->as_line();
    const double n = std::hypot(L.normal.x.value, L.normal.y.value);
    // The signed distance from the line, positive on the side its normal points to. For normal (0,
    // 2), constant -6 and the point (5, 4) it is (8 - 6) / 2 = 1. The normal must not be zero.
    return (L.normal.x.value * x + L.normal.y.value * y + L.constant.value) / n;
}

// The angle from the first line to the second modulo pi, in [0, pi).
double LineAngle(const gobject* l1, const gobject* l2)
{
    const s_vector n1 = UnitNormal(l1), n2 = UnitNormal(l2);
    const double t = std::atan2(n1.x.value * n2.y.value - n1.y.value * n2.x.value,
                                n1.x.value * n2.x.value + n1.y.value * n2.y.value);
    // Reversing one normal shifts t by pi, which the remainder removes. Since fmod keeps the sign
    // of t, a negative remainder is lifted by pi: -pi/4 becomes 3pi/4.
    const double m = std::fmod(t, kPi);
    return m < 0 ? m + kPi : m;
}

double Residual(const Check& c)
{
    switch (c.kind) {
    case Check::Kind::Distance:
        return std::fabs(Dist(c.a, c.b) - c.value);
    case Check::Kind::OnLine:
        return std::fabs(LineValueAt(c.b, X(c.a), Y(c.a)));
    case Check::Kind::OnCircle:
        return OnCircleResidual(c.a, c.b);
    case Check::Kind::LineTangent: {
        const s_circle k = c.b->as_circle();
        // The circle may lie on either side of the line, so the sign of the centre's distance is
        // dropped before the radius is taken off.
        return std::fabs(std::fabs(LineValueAt(c.a, k.center.x.value, k.center.y.value)) - k.radius.value);
    }
    case Check::Kind::CircleTangent:
        return TangencyResidual(c.a, c.b);
    case Check::Kind::Angle: {
        const double d = std::fabs(LineAngle(c.a, c.b) - c.value);
        // Angles modulo pi wrap round, so 0.01 and pi - 0.01 are nearly equal. Their plain
        // difference is pi - 0.02, and the minimum turns that into 0.02.
        return std::min(d, kPi - d);
    }
    }
    return 0.0;
}

struct Random {
    constraint_engine g;
    // These lists, and the pointers inside checks, refer to objects added to g and are meaningful
    // only while g keeps them.
    std::vector<gpoint*> points;
    std::vector<gline*> lines;
    std::vector<gbasic_circle*> circles;
    std::vector<Check> checks;
};

// The sine of the angle between two directions.
double CrossingSine(double ax, double ay, double bx, double by)
{
    const double na = std::hypot(ax, ay), nb = std::hypot(bx, by);
    // Directions (1, 0) and (1, 1) give about 0.71. A direction of almost no length gives 0, which
    // callers treat as a bad crossing, and this also avoids dividing by zero.
    return na < 1e-12 || nb < 1e-12 ? 0.0 : std::fabs(ax * by - ay * bx) / (na * nb);
}

// Builds a figure whose conditions cross at healthy angles and whose
// points keep apart, so that no object should move much more than a drag.
void BuildRandom(Random& f, std::mt19937& rng, int steps)
{
    std::uniform_real_distribution<double> u(-4.0, 4.0), unit(0.0, 1.0);
    // A sine of 0.4 means conditions cross at roughly 24 degrees or more. Nearer to parallel, a
    // small change in one of them would shift their crossing point a long way.
    constexpr double kApart = 0.8, kSine = 0.4;
    // The container must not be empty, because size() - 1 would wrap round to a huge index. Lines
    // and circles are therefore tested with empty() before a pick, and the loop below guarantees
    // three points.
    auto pick = [&](auto& v) { return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)]; };
    // An edge of the figure, with the test's own record of what it asks.
    auto constrain = [&](gobject* e, Check c) {
        EXPECT_TRUE(f.g.AddObject(e));
        f.checks.push_back(c);
    };
    auto apart = [&](double x, double y) {
        for (const gpoint* q : f.points)
            if (std::hypot(x - X(q), y - Y(q)) < kApart)
                return false;
        return true;
    };
    while (f.points.size() < 3) {
        const double x = u(rng), y = u(rng);
        if (apart(x, y))
            f.points.push_back(Add<gpoint>(f.g, s_vector(x, y)));
    }
    // A step whose draw is rejected by a condition adds nothing and is not repeated, so a figure
    // may hold fewer additions than steps.
    for (int s = 0; s < steps; ++s) {
        const int kind = std::uniform_int_distribution<int>(0, 5)(rng);
        const double x = u(rng), y = u(rng);
        if (kind == 0) {  // a point at measured distances from two points
            gpoint* a = pick(f.points);
            gpoint* b = pick(f.points);
            // The new point is where two circles about a and b cross, at the angle between its
            // directions from them. Close to the line through a and b those circles nearly touch,
            // and the point would react violently to a drag.
            if (a == b || !apart(x, y) || CrossingSine(x - X(a), y - Y(a), x - X(b), y - Y(b)) < kSine)
                continue;
            auto* p = Add<gpoint>(f.g, s_vector(x, y));
            // The value is measured from the point as placed, so the figure satisfies the edge
            // from the start and the first Update should not need to rearrange it.
            constrain(new gdistance(a, p, SCReal(Dist(a, p))), {Check::Kind::Distance, p, a, Dist(p, a)});
            constrain(new gdistance(p, b, SCReal(Dist(p, b))), {Check::Kind::Distance, p, b, Dist(p, b)});
            f.points.push_back(p);
        } else if (kind == 1) {  // a line through two points
            gpoint* a = pick(f.points);
            gpoint* b = pick(f.points);
            // With the points at least 1.6 apart, moving one of them by a drag step turns the line
            // very little, which keeps distant objects on that line from swinging far.
            if (a == b || Dist(a, b) < 2.0 * kApart)
                continue;
            auto* l = Add<gline>(f.g, s_line::FromNormalAndPoint(
                                          (b->as_point() - a->as_point()).UnitNormal(), a->as_point()));
            constrain(new gincidence(a, l), {Check::Kind::OnLine, a, l, 0.0});
            constrain(new gincidence(b, l), {Check::Kind::OnLine, b, l, 0.0});
            f.lines.push_back(l);
        } else if (kind == 2 && !f.lines.empty()) {  // a point on a line at a distance from a point
            gline* l = pick(f.lines);
            gpoint* a = pick(f.points);
            const s_point q = ProjectPointOntoLine(s_vector(x, y), l->as_line());
            const s_vector n = UnitNormal(l);
            const double dx = q.x.value - X(a), dy = q.y.value - Y(a);
            // The point is the crossing of the line with a circle about a. If the direction from a
            // runs along the line's normal, that circle merely touches the line and the crossing
            // is unstable, so such places are skipped.
            if (!apart(q.x.value, q.y.value) || CrossingSine(n.x.value, n.y.value, dx, dy) < kSine)
                continue;
            auto* p = Add<gpoint>(f.g, q);
            constrain(new gincidence(p, l), {Check::Kind::OnLine, p, l, 0.0});
            constrain(new gdistance(p, a, SCReal(Dist(p, a))), {Check::Kind::Distance, p, a, Dist(p, a)});
            f.points.push_back(p);
        } else if (kind == 3 && !f.lines.empty()) {  // a circle through a point, tangent to a line
            gline* l = pick(f.lines);
            gpoint* a = pick(f.points);
            const double h = LineValueAt(l, X(a), Y(a));
            if (std::fabs(h) < kApart)
                continue;
            // The circle lies on a's side of the line and must reach a, which needs r to be at
            // least half of |h|. A factor from 0.6 to 0.9 stays clear of that limit.
            const double r = std::fabs(h) * (0.6 + 0.3 * unit(rng));
            const s_vector n = UnitNormal(l);
            const double sgn = h > 0 ? 1.0 : -1.0;
            const s_point foot = ProjectPointOntoLine(a->as_point(), l->as_line());
            // The centre is r above the line and a is |h| above it, so this is the sideways offset
            // that puts the centre r from a. For |h| = 2 and r = 1.5 it is sqrt(2.25 - 0.25),
            // about 1.41.
            const double along = std::sqrt(std::max(0.0, r * r - (std::fabs(h) - r) * (std::fabs(h) - r)));
            const double side = unit(rng) < 0.5 ? -1.0 : 1.0;
            // From a's foot on the line the centre goes r along the normal towards a, then
            // sideways along (n.y, -n.x), which runs parallel to the line. The random side picks
            // one of the two mirror solutions.
            const double cx = foot.x.value + sgn * r * n.x.value + side * along * n.y.value;
            const double cy = foot.y.value + sgn * r * n.y.value - side * along * n.x.value;
            if (CrossingSine(n.x.value, n.y.value, cx - X(a), cy - Y(a)) < kSine)
                continue;
            auto* k = Add<gbasic_circle>(f.g, s_circle(s_point(cx, cy), SCReal(r)));
            constrain(new gtangency(l, k), {Check::Kind::LineTangent, l, k, 0.0});
            constrain(new gincidence(a, k), {Check::Kind::OnCircle, a, k, 0.0});
            f.circles.push_back(k);
        } else if (kind == 4 && !f.lines.empty()) {  // a line through a point at an angle to a line
            gline* l0 = pick(f.lines);
            gpoint* a = pick(f.points);
            // The turn stays between 0.4 and pi - 0.4 radians, so the new line is never nearly
            // parallel to the old one.
            const double t = kSine + (kPi - 2.0 * kSine) * unit(rng);
            const s_vector n0 = UnitNormal(l0);
            const s_vector n(n0.x.value * std::cos(t) - n0.y.value * std::sin(t),
                             n0.x.value * std::sin(t) + n0.y.value * std::cos(t));
            auto* l = Add<gline>(f.g, s_line::FromNormalAndPoint(n, a->as_point()));
            auto* angle = new gangle(l0, l, SCReal(0.0));
            // The edge is created with a placeholder and then given its own measurement of the
            // lines, so its sign and range convention is met without being repeated here. The
            // Check keeps LineAngle's value, independent of that convention.
            angle->SetValue(angle->MeasureAngle());
            constrain(angle, {Check::Kind::Angle, l0, l, LineAngle(l0, l)});
            constrain(new gincidence(a, l), {Check::Kind::OnLine, a, l, 0.0});
            f.lines.push_back(l);
        } else if (kind == 5 && !f.circles.empty()) {  // a circle tangent to a circle, with a point on it
            gbasic_circle* k0 = pick(f.circles);
            const s_circle c0 = k0->as_circle();
            const double r = 0.5 + unit(rng), t = 2.0 * kPi * unit(rng), w = 2.0 * kPi * unit(rng);
            // Centres are placed the sum of the radii apart, so the circles touch from outside.
            const double cx = c0.center.x.value + (c0.radius.value + r) * std::cos(t);
            const double cy = c0.center.y.value + (c0.radius.value + r) * std::sin(t);
            const double px = cx + r * std::cos(w), py = cy + r * std::sin(w);
            // Directions t and w that nearly line up would put the point at the contact or
            // opposite it, the ill-conditioned places of the test above, so they are left out of
            // the random figures.
            if (!apart(px, py) || CrossingSine(std::cos(t), std::sin(t), std::cos(w), std::sin(w)) < kSine)
                continue;
            auto* k = Add<gbasic_circle>(f.g, s_circle(s_point(cx, cy), SCReal(r)));
            auto* p = Add<gpoint>(f.g, s_vector(px, py));
            constrain(new gtangency(k0, k), {Check::Kind::CircleTangent, k0, k, 0.0});
            constrain(new gincidence(p, k), {Check::Kind::OnCircle, p, k, 0.0});
            f.circles.push_back(k);
            f.points.push_back(p);
        }
    }
}

// How far an object moved within the figure's box: a point or a circle's
// centre (plus its change of radius), or a line at the box's corners.
struct Shape {
    const gobject* o;
    s_vector at;
    double radius = 0.0, nx = 0.0, ny = 0.0, c = 0.0;
    explicit Shape(const gobject* g) : o(g)
    {
        if (g->GetTypeId() == GType::Line) {
            const s_vector n = UnitNormal(g);
            nx = n.x.value;
            ny = n.y.value;
            // The signed distance at the origin is the line's constant once its normal has length
            // 1, which makes snapshots comparable whatever scale the line is stored in.
            c = LineValueAt(g, 0.0, 0.0);
        } else {
            at = g->as_circle().center;
            radius = g->as_circle().radius.value;
        }
    }
    double MovedTo(const Shape& after) const
    {
        if (o->GetTypeId() != GType::Line)
            return PointDistance(at, after.at).value + std::fabs(radius - after.radius);
        // A line is the same with its normal reversed, so the later snapshot is flipped when the
        // normals oppose. Normal (0, 1) with c = -1 and normal (0, -1) with c = 1 then differ by
        // 0.
        const double s = nx * after.nx + ny * after.ny < 0 ? -1.0 : 1.0;
        double worst = 0.0;
        // The difference of two linear functions is largest in size at a corner of a box, so four
        // corners cover the whole of it. The box reaches to 8, twice the range from which
        // coordinates are drawn.
        for (double x : {-8.0, 8.0})
            for (double y : {-8.0, 8.0})
                worst = std::max(worst, std::fabs(nx * x + ny * y + c - s * (after.nx * x + after.ny * y + after.c)));
        return worst;
    }
};

TEST(PlannerDegenerateTest, RandomFiguresKeepTheirConstraintsAndFollowDragsSmoothly)
{
    constexpr unsigned kSeeds = 1000;
    constexpr double kStep = 1e-3, kGain = 100.0;
    std::printf("random figures: seeds 1 to %u\n", kSeeds);
    int planned = 0, drags = 0, placed = 0;
    int kinds[6] = {};
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Building and dragging draw from this one generator, so the seed in the trace is enough
        // to repeat a failing figure with the same standard library.
        std::mt19937 rng(seed);
        Random f;
        f.g.edge_replacer = std::make_unique<SymbolicEdgeReplacer>();
        BuildRandom(f, rng, 14);
        // An unsolved figure is not a failure by itself; it lowers planned, which must still
        // exceed 900 of the 1000 seeds at the end.
        if (f.g.Update() != 0)
            continue;
        ++planned;
        for (const Check& c : f.checks)
            ++kinds[int(c.kind)];
        std::vector<const gobject*> all(f.points.begin(), f.points.end());
        all.insert(all.end(), f.lines.begin(), f.lines.end());
        all.insert(all.end(), f.circles.begin(), f.circles.end());
        std::uniform_real_distribution<double> turn(0.0, 2.0 * kPi);
        // Each drag starts from where the last one left the figure, so a hundred small steps carry
        // it away from the layout that BuildRandom chose with care.
        for (int k = 0; k < 100; ++k) {
            gpoint* p = f.points[std::uniform_int_distribution<std::size_t>(0, f.points.size() - 1)(rng)];
            const double t = turn(rng);
            std::vector<Shape> before;
            for (const gobject* o : all)
                before.emplace_back(o);
            const int result = Drag(f.g, p, p->as_point() + s_vector(kStep * std::cos(t), kStep * std::sin(t)));
            ++drags;
            // An unsolved drag is skipped and counts against the final ratio, which demands that
            // more than 99 in 100 drags are placed.
            if (result != 0)
                continue;
            ++placed;
            std::string fault;
            // The search ends at the first fault. An object may move 100 steps, here 0.1, before
            // it counts as a jump.
            for (std::size_t i = 0; i < all.size() && fault.empty(); ++i) {
                if (!all[i]->IsDefined())
                    fault = "object " + std::to_string(i) + " not placed";
                else if (const double m = before[i].MovedTo(Shape(all[i])); m > kGain * kStep)
                    fault = "object " + std::to_string(i) + " moved " + std::to_string(m / kStep) + " steps";
            }
            // The test is written as not less than, so a residual of NaN also counts as a fault; a
            // plain greater-than would let it through.
            for (const Check& c : f.checks)
                if (fault.empty() && !(Residual(c) < 1e-9))
                    fault = "constraint " + std::to_string(int(c.kind)) + " off by " + std::to_string(Residual(c));
            if (!fault.empty()) {
                // The remaining drags of this seed are dropped, because they would start from a
                // figure already known to be wrong; the next seed still runs.
                ADD_FAILURE() << fault << " on drag " << k;
                break;
            }
        }
    }
    std::printf("random figures: %d planned, %d drags, %d placed; constraints of each kind %d %d %d %d %d %d\n",
                planned, drags, placed, kinds[0], kinds[1], kinds[2], kinds[3], kinds[4], kinds[5]);
    EXPECT_GT(planned, int(kSeeds) * 9 / 10);
    EXPECT_GT(placed, drags * 99 / 100);
    // Every kind of constraint is well represented.
    for (int n : kinds)
        EXPECT_GT(n, int(kSeeds) / 10);
}

}  // namespace
