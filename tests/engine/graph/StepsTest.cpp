// Construction steps, side codes and the value edges, on small fixtures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

#include "engine/graph/CircleSteps.h"
#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/EdgeSides.h"
#include "engine/graph/Edges.h"
#include "engine/graph/LineSteps.h"
#include "engine/graph/Vertices.h"
#include "TestSeed.h"

namespace {

template <class T, class... A>
T* New(std::vector<SCGObject>& keep, A&&... a)
{
    T* o = new T(std::forward<A>(a)...);
    keep.emplace_back(o);
    return o;
}

// A gcircle whose centre and rim points are given.
gcircle* MakeCircle(std::vector<SCGObject>& keep, double x, double y, double r)
{
    auto* c = new gpoint(s_vector(x, y));
    auto* rim = new gpoint(s_vector(x + r, y));
    auto* k = new gcircle(c, rim);
    keep.insert(keep.end(), {SCGObject(c), SCGObject(rim), SCGObject(k)});
    return k;
}

TEST(SideCodesTest, EffectiveDistancesOfADistanceBetweenCircles)
{
    std::vector<SCGObject> keep;
    gcircle* a = MakeCircle(keep, 0, 0, 5);
    gcircle* b = MakeCircle(keep, 20, 0, 1);
    gdistance d(a, b, SCReal(2.0));
    EXPECT_DOUBLE_EQ(EffectiveDistance(d, -1).value, 8.0);
    EXPECT_DOUBLE_EQ(EffectiveDistance(d, 1).value, 2.0);
    EXPECT_EQ(EdgeSideCode(d), -1);  // centres apart
    // Equal circles about one centre are not apart: inside, +1.
    gcircle* c = MakeCircle(keep, 0, 0, 5);
    gtangency t(a, c);
    EXPECT_EQ(EdgeSideCode(t), 1);
    // A point on a line: value 0 is not below 0, so -1.
    auto* l = New<gline>(keep, s_line(s_vector(0.0, 1.0), SCReal(0.0)));
    auto* p = New<gpoint>(keep, s_vector(3.0, 0.0));
    gdistance pl(p, l, SCReal(0.0));
    EXPECT_EQ(EdgeSideCode(pl), -1);
    // Parallel lines 4 apart: -4 whatever the code.
    auto* m = New<gline>(keep, s_line(s_vector(0.0, 1.0), SCReal(-4.0)));
    gdistance ll(l, m, SCReal(4.0));
    EXPECT_DOUBLE_EQ(EffectiveDistance(ll, 1).value, -4.0);
    EXPECT_DOUBLE_EQ(EffectiveDistance(ll, -1).value, -4.0);
}

TEST(CircleStepsTest, FreeRadiusGrowsJustEnoughForTheLociToMeet)
{
    std::vector<SCGObject> keep;
    gcircle* a = MakeCircle(keep, 0, 0, 5);
    gcircle* b = MakeCircle(keep, 10, 0, 1);
    gcircle* t = MakeCircle(keep, 5, 3, 1);
    SCGObject e1(new gtangency(t, a)), e2(new gtangency(t, b));
    construct_c_d_d plain(t, e1.Get(), e2.Get(), nullptr);
    EXPECT_FALSE(plain.HasSolution());
    construct_c_d_d_free_radius step(t, e1.Get(), e2.Get());
    step.Prepare();
    step.Compute();
    ASSERT_TRUE(step.defined);
    EXPECT_NEAR(t->GetRadius().value, 2.0, 1e-12);
    EXPECT_NEAR(t->as_point().x.value, 7.0, 1e-12);
    EXPECT_NEAR(t->as_point().y.value, 0.0, 1e-12);
}

// A circle through a point and touching a circle from inside, whose loci
// miss at its drawn size: smaller than the outer circle it must grow (the
// centre's distance from the outer centre shrinks as it does); larger, the
// point inside the inner circle leaves no solution, and the step must fail
// rather than place a circle that does not touch.
TEST(CircleStepsTest, FreeRadiusKeepsAnInternalContact)
{
    struct Case {
        const char* what;
        double nx, ny, nr;  // the circle touched
        double px, py;      // the point on the target
        double tx, ty, tr;  // the target as drawn
        bool solvable;
        double r, cx, cy;   // the target placed
    };
    const Case cases[] = {
        {"inside a circle of radius 5", 0, 0, 5, 1, 0, 2, 1, 1, true, 2, 3, 0},
        {"around a circle, far point", 0, 0, 1, 10, 0, 1, 1, 3, true, 5.5, 4.5, 0},
        {"around a circle, point inside it", 0, 0, 1, 0.5, 0, 0.2, 0.1, 3, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (const bool pointFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (pointFirst ? ", point first" : ", circle first"));
            std::vector<SCGObject> keep;
            gcircle* n = MakeCircle(keep, c.nx, c.ny, c.nr);
            gcircle* t = MakeCircle(keep, c.tx, c.ty, c.tr);
            auto* p = New<gpoint>(keep, s_vector(c.px, c.py));
            SCGObject on(new gincidence(p, t)), touch(new gtangency(t, n));
            construct_c_d_d_free_radius step(t, (pointFirst ? on : touch).Get(), (pointFirst ? touch : on).Get());
            step.Prepare();
            EXPECT_EQ(step.HasSolution(), c.solvable);
            step.Compute();
            ASSERT_EQ(step.defined, c.solvable);
            if (!c.solvable)
                continue;
            EXPECT_NEAR(t->GetRadius().value, c.r, 1e-12);
            EXPECT_NEAR(t->as_point().x.value, c.cx, 1e-12);
            EXPECT_NEAR(t->as_point().y.value, c.cy, 1e-12);
            EXPECT_TRUE(on->IsSatisfied(SCReal(1e-10)));
            EXPECT_TRUE(touch->IsSatisfied(SCReal(1e-10)));
        }
    }
}

// Whatever two neighbours a free-size circle has (a point on it, a circle or
// a line it touches), a placement the step reports meets both conditions.
TEST(CircleStepsProperty, FreeRadiusPlacementMeetsBothConditions)
{
    const unsigned seed = TestSeed(40213u);
    std::printf("free radius seed %u\n", seed);
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int placed = 0, adjusted = 0;
    for (int trial = 0; trial < 600; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        std::vector<SCGObject> keep;
        const double r0 = uniform(0.5, 3);
        gcircle* t = MakeCircle(keep, uniform(-5, 5), uniform(-5, 5), r0);
        SCGObject e[2];
        for (int i = 0; i < 2; ++i) {
            switch ((trial / (i == 0 ? 1 : 3)) % 3) {
            case 0:
                e[i] = SCGObject(new gincidence(New<gpoint>(keep, s_vector(uniform(-5, 5), uniform(-5, 5))), t));
                break;
            case 1:
                e[i] = SCGObject(new gtangency(t, MakeCircle(keep, uniform(-5, 5), uniform(-5, 5), uniform(0.5, 3))));
                break;
            default: {
                const double angle = uniform(0, 2 * std::numbers::pi);
                const s_line l(s_vector(std::cos(angle), std::sin(angle)), SCReal(uniform(-6, 6)));
                e[i] = SCGObject(new gtangency(New<gline>(keep, l), t));
            }
            }
        }
        construct_c_d_d_free_radius step(t, e[0].Get(), e[1].Get());
        step.Prepare();
        step.Compute();
        if (!step.defined)
            continue;
        ++placed;
        if (std::abs(t->GetRadius().value - r0) > 1e-9)
            ++adjusted;
        const double scale = 1.0 + std::hypot(t->as_point().x.value, t->as_point().y.value) + t->GetRadius().value;
        EXPECT_GE(t->GetRadius().value, 0.0);
        EXPECT_TRUE(e[0]->IsSatisfied(SCReal(1e-9 * scale)));
        EXPECT_TRUE(e[1]->IsSatisfied(SCReal(1e-9 * scale)));
    }
    std::printf("free radius: %d placed, %d with a changed radius\n", placed, adjusted);
    EXPECT_GT(placed, 300);
    EXPECT_GT(adjusted, 50);
}

TEST(CircleStepsTest, CircumcircleAndItsCollinearFailure)
{
    std::vector<SCGObject> keep;
    gcircle* t = MakeCircle(keep, 1, 1, 1);
    gpoint* p[3] = {new gpoint(s_vector(0.0, 0.0)), new gpoint(s_vector(4.0, 0.0)), new gpoint(s_vector(0.0, 2.0))};
    SCGObject e[3];
    for (int i = 0; i < 3; ++i) {
        keep.emplace_back(p[i]);
        e[i] = SCGObject(new gincidence(p[i], t));
    }
    construct_c_d_d_d step(t, e[0].Get(), e[1].Get(), e[2].Get());
    step.Prepare();
    step.Compute();
    ASSERT_TRUE(step.defined);
    EXPECT_NEAR(t->as_point().x.value, 2.0, 1e-12);
    EXPECT_NEAR(t->as_point().y.value, 1.0, 1e-12);
    EXPECT_NEAR(t->GetRadius().value, std::sqrt(5.0), 1e-12);
    p[2]->SetPoint(s_vector(8.0, 0.0));
    step.Prepare();
    EXPECT_FALSE(step.HasSolution());
    step.Compute();
    EXPECT_FALSE(step.defined);
    EXPECT_FALSE(t->Has(PlanFlag::known));
    EXPECT_NEAR(t->GetRadius().value, std::sqrt(5.0), 1e-12);  // the shape stays
}

TEST(CircleStepsTest, TwoDistancesKeepTheSideOfTheCurrentPosition)
{
    std::vector<SCGObject> keep;
    auto* a = New<gpoint>(keep, s_vector(0.0, 0.0));
    auto* b = New<gpoint>(keep, s_vector(10.0, 0.0));
    for (double y : {2.0, -2.0}) {
        auto* t = New<gpoint>(keep, s_vector(5.0, y));
        auto* e1 = New<gdistance>(keep, a, t, SCReal(6.0));
        auto* e2 = New<gdistance>(keep, t, b, SCReal(8.0));
        construct_c_d_d step(t, e1, e2, nullptr);
        step.Prepare();
        step.Compute();
        ASSERT_TRUE(step.defined);
        EXPECT_NEAR(PointDistance(t->as_point(), a->as_point()).value, 6.0, 1e-12);
        EXPECT_NEAR(PointDistance(t->as_point(), b->as_point()).value, 8.0, 1e-12);
        EXPECT_GT(t->as_point().y.value * y, 0.0) << "started at y = " << y;
    }
}

TEST(ValueEdgesTest, DirectionComparesWithTheStoredDirection)
{
    std::vector<SCGObject> keep;
    auto* l = New<gline>(keep, s_line(s_vector(0.0, 1.0), SCReal(0.0)));  // y = 0, direction (1, 0)
    gdirection along(l, s_vector(1.0, 0.0), false);
    EXPECT_TRUE(along.IsSatisfied(SCReal(1e-9)));
    const double a = std::numbers::pi / 3;
    gdirection steep(l, s_vector(std::cos(a), std::sin(a)), false);
    EXPECT_FALSE(steep.IsSatisfied(SCReal(1e-9)));
    l->SetNumericLine(s_line(s_vector(-std::sin(a), std::cos(a)), SCReal(0.0)));
    EXPECT_TRUE(steep.IsSatisfied(SCReal(1e-9)));
    EXPECT_FALSE(along.IsSatisfied(SCReal(1e-9)));
}

TEST(ValueEdgesTest, CountsAreClampedAndDistancesMeasured)
{
    std::vector<SCGObject> keep;
    auto* p = New<gpoint>(keep, s_vector(0.0, 0.0));
    auto* q = New<gpoint>(keep, s_vector(3.0, 4.0));
    struct Case {
        double in;
        int out;
    };
    for (Case c : {Case{2.7, 3}, Case{7.9, 7}, Case{0.0, 3}, Case{-5.0, 3}, Case{1e30, 7}}) {
        gcount n(p, SCReal(7.0));
        n.SetValue(SCReal(c.in));
        EXPECT_EQ(n.count, c.out) << c.in;
    }
    gdistance neg(p, q, SCReal(-1.0));
    EXPECT_FALSE(neg.Has(PlanFlag::known));
    gdistance d(p, q, SCReal(5.0));
    EXPECT_TRUE(d.IsSatisfied(SCReal(1e-12)));
    auto* l = New<gline>(keep, s_line(s_vector(0.0, 1.0), SCReal(-1.0)));
    gdistance pl(p, l, SCReal(-1.0));
    EXPECT_TRUE(pl.Has(PlanFlag::known));
    EXPECT_DOUBLE_EQ(pl.Measure().value, 1.0);
    // An angle of 2pi - 0.001 against a measured 0.0005 passes 0.01.
    auto* m = New<gline>(keep, s_line(s_vector(-std::sin(0.0005), std::cos(0.0005)), SCReal(0.0)));
    gangle ang(l, m, SCReal(2 * std::numbers::pi - 0.001), 1, -1);
    EXPECT_NEAR(ang.MeasureAngle().value, 0.0005, 1e-12);
    EXPECT_TRUE(ang.IsSatisfied(SCReal(0.01)));
}

// The planner skips preparing a step it has just built when the step says
// it is already prepared: for every figure, preparing such a step at once
// must change none of its codes and neighbours and report no change. A
// line step tells planning whether it has a solution without placing the
// line: the answer is whether placing it succeeds.
TEST(StepsProperty, AStepPreparedWhenBuiltIsUnchangedByPreparing)
{
    const unsigned seed = TestSeed(20261229);
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-5.0, 5.0);
    std::uniform_int_distribution<int> pick(0, 5);
    std::vector<SCGObject> keep;
    auto line = [&] {
        const double a = u(rng);
        return s_line(s_vector(std::cos(a), std::sin(a)), SCReal(u(rng)));
    };
    // A neighbour of a kind chosen by k: a point (sometimes on the first
    // one, so that the two coincide), a circle or a line.
    auto neighbour = [&](int k, gobject* first) -> gobject* {
        if (k <= 2 && first != nullptr && first->GetTypeId() == GType::Point && pick(rng) == 0)
            return New<gpoint>(keep, first->as_point());
        if (k <= 2)
            return New<gpoint>(keep, s_vector(u(rng), u(rng)));
        if (k <= 4)
            return MakeCircle(keep, u(rng), u(rng), 0.5 + std::fabs(u(rng)));
        return New<gline>(keep, line());
    };
    auto condition = [&](gobject* target, gobject* other, bool incidence) -> gobject* {
        if (incidence)
            return New<gincidence>(keep, other, target);
        return New<gdistance>(keep, target, other, SCReal(std::fabs(u(rng))));
    };
    int lines = 0, circles = 0, unsolved = 0, throughBoth = 0;
    for (int round = 0; round < 300; ++round) {
        gobject* n1 = neighbour(pick(rng), nullptr);
        gobject* n2 = neighbour(pick(rng), n1);
        const bool on1 = pick(rng) < 3, on2 = pick(rng) < 3;
        if (n1->GetTypeId() != GType::Line && n2->GetTypeId() != GType::Line) {
            auto* l = New<gline>(keep, line());
            construct_l_d_d step(l, condition(l, n1, on1), condition(l, n2, on2));
            ASSERT_TRUE(step.PreparedWhenBuilt());
            const int branch = step.branch, side1 = step.side1, side2 = step.side2;
            const gobject *m1 = step.neighbour1.Get(), *m2 = step.neighbour2.Get();
            step.Prepare();
            EXPECT_FALSE(step.changed) << "round " << round;
            EXPECT_EQ(step.branch, branch) << "round " << round;
            EXPECT_EQ(step.side1, side1) << "round " << round;
            EXPECT_EQ(step.side2, side2) << "round " << round;
            EXPECT_EQ(step.neighbour1.Get(), m1);
            EXPECT_EQ(step.neighbour2.Get(), m2);
            s_line placed;
            const bool solved = step.Solve(&placed) == 0;
            EXPECT_EQ(step.HasSolution(), solved) << "round " << round;
            unsolved += solved ? 0 : 1;
            throughBoth += on1 && on2 && n1->GetTypeId() == GType::Point && n2->GetTypeId() == GType::Point;
            ++lines;
        }
        auto* target = New<gpoint>(keep, s_vector(u(rng), u(rng)));
        construct_c_d_d step(target, condition(target, n1, on1), condition(target, n2, on2), nullptr);
        ASSERT_TRUE(step.PreparedWhenBuilt());
        const int branch = step.branch, side1 = step.side1, side2 = step.side2;
        step.Prepare();
        EXPECT_FALSE(step.changed) << "round " << round;
        EXPECT_EQ(step.branch, branch) << "round " << round;
        EXPECT_EQ(step.side1, side1) << "round " << round;
        EXPECT_EQ(step.side2, side2) << "round " << round;
        ++circles;
    }
    EXPECT_GT(lines, 30);
    EXPECT_GT(circles, 250);
    EXPECT_GT(unsolved, 3);
    EXPECT_GT(throughBoth, 3);
}

// A segment's line through its own two ends points from its start to its
// end, whichever edge names which end; a segment through another point, and
// a line, keep the sense of their current normal along the line through the
// two neighbours.
TEST(StepsTest, LineThroughTwoPointsTakesItsSense)
{
    std::vector<SCGObject> keep;
    auto* s = New<gpoint>(keep, s_vector(0.0, 0.0));
    auto* e = New<gpoint>(keep, s_vector(3.0, 1.0));
    auto* q = New<gpoint>(keep, s_vector(-1.0, 2.0));
    // The sense of the current normal along the left normal of b - a.
    auto along = [](const gobject* line, const gpoint* a, const gpoint* b) {
        const s_vector d = s_vector::Difference(b->as_point(), a->as_point());
        const s_vector n = line->as_line().normal;
        return -d.y.value * n.x.value + d.x.value * n.y.value < 0.0 ? -1 : 1;
    };
    auto* segment = New<gsegment>(keep, s, e);
    // Its normal turned round, as a segment made while its ends coincided
    // may have it.
    const s_line drawn = segment->as_line();
    segment->SetNumericLine(s_line(s_vector(-drawn.normal.x.value, -drawn.normal.y.value), -drawn.constant));
    ASSERT_EQ(along(segment, s, e), -1);
    auto* up = New<gline>(keep, s_line(s_vector(0.0, 1.0), SCReal(0.0)));
    auto* down = New<gline>(keep, s_line(s_vector(0.0, -1.0), SCReal(0.0)));
    struct Case {
        gobject* line;
        gpoint* first;
        gpoint* second;
        int branch;
    };
    const Case cases[] = {
        {segment, s, e, 1},
        {segment, e, s, -1},
        {segment, s, q, along(segment, s, q)},
        {segment, q, e, along(segment, q, e)},
        {up, s, e, 1},
        {up, e, s, -1},
        {down, s, e, -1},
        {down, e, s, 1},
    };
    for (const Case& c : cases) {
        construct_l_d_d step(c.line, New<gincidence>(keep, c.first, c.line), New<gincidence>(keep, c.second, c.line));
        EXPECT_EQ(step.branch, c.branch) << c.line->GetTypeId() << " through " << c.first->as_point().x.value << ", "
                                         << c.second->as_point().x.value;
        step.Prepare();
        EXPECT_EQ(step.branch, c.branch);
        EXPECT_FALSE(step.changed);
    }
    // Both senses occur among the cases through another point.
    EXPECT_NE(along(segment, s, q), along(segment, q, e));
}

// Steps whose Prepare does more than their constructor are prepared by the
// planner: a third edge turns a branch the first two cannot read (their
// centres coincide) on every run, and the free radius is captured afresh.
TEST(StepsTest, StepsNotPreparedWhenBuilt)
{
    std::vector<SCGObject> keep;
    auto* a = New<gpoint>(keep, s_vector(1.0, 1.0));
    auto* b = New<gpoint>(keep, s_vector(1.0, 1.0));
    auto* c = New<gpoint>(keep, s_vector(4.0, -2.0));
    auto* t = New<gpoint>(keep, s_vector(3.0, 3.0));
    construct_c_d_d third(t, New<gdistance>(keep, t, a, SCReal(2.0)), New<gdistance>(keep, t, b, SCReal(2.0)),
                          New<gdistance>(keep, t, c, SCReal(3.0)));
    EXPECT_FALSE(third.PreparedWhenBuilt());
    const int branch = third.branch;
    third.Prepare();
    EXPECT_NE(third.branch, branch);
    EXPECT_TRUE(third.changed);

    gcircle* k = MakeCircle(keep, 0.0, 0.0, 1.0);
    construct_c_d_d_free_radius free(k, New<gtangency>(keep, k, MakeCircle(keep, 5.0, 0.0, 1.0)),
                                     New<gtangency>(keep, k, MakeCircle(keep, 0.0, 5.0, 1.0)));
    EXPECT_FALSE(free.PreparedWhenBuilt());
    // The null step keeps its shape; it has no codes to read.
    null_construction none(New<gpoint>(keep, s_vector(0.0, 0.0)));
    EXPECT_FALSE(none.PreparedWhenBuilt());
}

}  // namespace
