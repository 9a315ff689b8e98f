// The stuck hook's edge replacement rules: worked values of the derived
// constraints, refusals, bounded stuck rounds, and figures planned end to end.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <map>
#include <sstream>
#include <vector>

#include "AddToEngine.h"
#include "FigureFixture.h"
#include "engine/graph/EdgeReplacementRules.h"
#include "engine/graph/Edges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"

namespace {

constexpr double kPi = 3.141592653589793;

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// Compares symbolically: the difference is expanded and must vanish as an expression, so a value
// that merely rounds to the same double doesn't pass. MakeUnique runs before the expansion.
bool ExactlyEqual(SymScalar a, const SymScalar& b)
{
    SymScalar d = SymSubtract(a, b);
    d.MakeUnique();
    d = d.Expand();
    return d.IsZero();
}

// The index is the rule's place in the replacer's list, so reordering that list breaks callers.
// The caller casts the result to the edge type it expects and must check for null.
gobject* DerivedOf(const SymbolicEdgeReplacer& r, int rule) { return r.rules[rule]->DerivedEdge().Get(); }

// Three points on a line at the given abscissae, |AP| = 2 and |PB| = 3.
struct Collinear {
    // The abscissae are only the drawn positions and may disagree with the lengths 2 and 3, which
    // lets a test vary the order of the points while the constraints stay the same.
    constraint_engine g;
    gpoint *a, *p, *b;
    gline* l;
    gobject *ap, *pb;
    Collinear(double xa, double xp, double xb)
    {
        a = Add<gpoint>(g, s_vector(xa, 0.0));
        p = Add<gpoint>(g, s_vector(xp, 0.0));
        b = Add<gpoint>(g, s_vector(xb, 0.0));
        // Normal (0, 1) with offset 0 is the line y = 0, on which the three points already lie.
        l = Add<gline>(g, s_line(s_vector(0.0, 1.0), SCReal(0.0)));
        for (gpoint* q : {a, p, b})
            Add<gincidence>(g, q, l);
        // ap goes in before pb, and the order matters: the collinear test expects |AP| to be the
        // edge that is given up.
        ap = Add<SymDistance>(g, a, p, Int(2), SCReal(2.0), false);
        pb = Add<SymDistance>(g, p, b, Int(3), SCReal(3.0), false);
        // Leaves the figure freshly reset, so a test can run a rule directly without a call to
        // Update. A test that adds another edge has to reset again.
        g.ResetPlan(false);
    }
};

}  // namespace

TEST(EdgeReplacementTest, CollinearDistancesAddOrSubtractByOrder)
{
    struct Case {
        double xa, xp, xb;
        // The drawn order picks the sign: 2 + 3 = 5 with P between, 2 - 3 = -1 with B between, 3 -
        // 2 = 1 with A between. The value may be negative; it is not made absolute.
        int expected;
    };
    // P between A and B; B between A and P; A between P and B.
    const Case cases[] = {{0, 2, 5, 5}, {0, 2, 1, -1}, {0, -2, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Collinear f(c.xa, c.xp, c.xb);
        SymbolicEdgeReplacer r;
        ASSERT_TRUE(r.ApplyRules(f.g));
        // The walk meets |AP| first and reads the pattern from B's side.
        EXPECT_TRUE(f.ap->Has(PlanFlag::planned));
        // Slot 2 has to hold the collinear rule. Any other rule there would leave a null edge or
        // one of another type, and the assertion after the cast stops the case.
        auto* d = dynamic_cast<SymDistance*>(DerivedOf(r, 2));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->temporary, 1);
        // The derived distance is symmetric, so either order of its ends is accepted.
        EXPECT_TRUE((d->end1 == f.a && d->end2 == f.b) || (d->end1 == f.b && d->end2 == f.a));
        EXPECT_TRUE(ExactlyEqual(d->value_expression, Int(c.expected)));
        // The next plan reset drops the derived edge.
        f.g.ResetPlan(false);
        EXPECT_EQ(f.g.objects.IndexOfActive(d), -1);
    }
}

TEST(EdgeReplacementTest, AnglesAddAroundALine)
{
    struct Case {
        int a, b;
        bool wraps;
    };
    // Both sums are tested against a full turn: 4 + 3 = 7 exceeds 2 pi (about 6.283) and is
    // reduced, while 5 + 1 = 6 stays as it is.
    const Case cases[] = {{4, 3, true}, {5, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        constraint_engine g;
        auto* l0 = Add<gline>(g, s_line(s_vector(1.0, 0.0), SCReal(0.0)));
        auto* l1 = Add<gline>(g, s_line(s_vector(0.0, 1.0), SCReal(0.0)));
        auto* l2 = Add<gline>(g, s_line(s_vector(0.6, 0.8), SCReal(0.0)));
        // From L1 to L0 the first angle (orientation clear, L1 the far end),
        // from L0 to L2 the second.
        auto* a01 = Add<SymAngle>(g, l0, l1, FlaggedSymScalar(Int(c.a), 0));
        a01->quadrant = 0;
        auto* a02 = Add<SymAngle>(g, l0, l2, FlaggedSymScalar(Int(c.b), 0));
        a02->quadrant = gangle::orientation;
        g.ResetPlan(false);
        line_angle_angle_replacement_rule rule;
        // The rule is handed the second angle and has to find the first through the shared line
        // L0. The derived angle then joins the two outer lines, L1 to L2.
        ASSERT_TRUE(rule.TryApply(g, a02));
        auto* d = dynamic_cast<SymAngle*>(rule.DerivedEdge().Get());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->end1, l1);
        EXPECT_EQ(d->end2, l2);
        EXPECT_EQ(d->quadrant, gangle::orientation);
        SymScalar want = Int(c.a + c.b);
        if (c.wraps)
            want = SymSubtract(want, SymMultiply(Int(2), SymPi()));
        // Pi stays symbolic here, so 7 - 2 pi must match as an expression. The check after it
        // evaluates the same value, about 0.717, to catch a wrong numeric part.
        EXPECT_TRUE(ExactlyEqual(d->flagged.GetValue(), want));
        EXPECT_NEAR(d->flagged.GetValue().GetValue().value, c.a + c.b - (c.wraps ? 2 * kPi : 0.0), 1e-12);
    }
}

TEST(EdgeReplacementTest, CentreToRimDistanceBecomesRadiusUnlessOneExists)
{
    // The two passes differ in a single edge, the radius, so a refusal in the second pass can be
    // put down to it.
    for (bool withRadius : {false, true}) {
        SCOPED_TRACE(withRadius);
        constraint_engine g;
        auto* c = Add<gpoint>(g, s_vector(0.0, 0.0));
        auto* rim = Add<gpoint>(g, s_vector(2.0, 0.0));
        // The circle has its centre at the origin and radius 2, and (0, 2) lies on it, so the
        // distance 2 agrees with the drawing.
        auto* k = Add<gcircle>(g, c, rim);
        auto* p = Add<gpoint>(g, s_vector(0.0, 2.0));
        Add<gincidence>(g, p, k);
        auto* d = Add<SymDistance>(g, c, p, Int(2), SCReal(2.0), false);
        if (withRadius)
            Add<SymRadius>(g, k, Int(2), SCReal(2.0));
        g.ResetPlan(false);
        sym_replace_dist_between_center_and_circumference_point rule;
        const bool applied = rule.TryApply(g, d);
        EXPECT_EQ(applied, !withRadius);
        // On success the distance counts as used up and the radius takes its place. On refusal it
        // must stay unplanned, or its constraint would be lost.
        EXPECT_EQ(d->Has(PlanFlag::planned), !withRadius);
        if (!withRadius) {
            auto* radius = dynamic_cast<SymRadius*>(rule.DerivedEdge().Get());
            ASSERT_NE(radius, nullptr);
            EXPECT_EQ(radius->end1, k);
            EXPECT_TRUE(ExactlyEqual(radius->value_expression, Int(2)));
        }
    }
}

TEST(EdgeReplacementTest, FailedAttemptRestoresCountsAndHolds)
{
    // B is already joined to A: the default check refuses, and nothing of
    // the attempt remains.
    Collinear f(0, 2, 5);
    // The added length equals 2 + 3, so the refusal comes from the existing join between A and B
    // and not from a contradiction in the values.
    Add<SymDistance>(f.g, f.a, f.b, Int(5), SCReal(5.0), false);
    f.g.ResetPlan(false);
    std::vector<int> before;
    // Packs two facts about an object into one number: with the hold answered as 1, two open
    // equations give 2 * 4 + 1 = 9. Comparing the lists then covers the whole graph, not just the
    // edges of the attempt.
    for (const SCGObject& o : f.g.objects.Items())
        before.push_back(o->open_equations * 4 + o->IsHeld());
    p_dp_dp_online_replacement_rule rule;
    EXPECT_FALSE(rule.TryApply(f.g, f.pb));
    std::vector<int> after;
    for (const SCGObject& o : f.g.objects.Items())
        after.push_back(o->open_equations * 4 + o->IsHeld());
    EXPECT_EQ(before, after);
    EXPECT_FALSE(f.pb->Has(PlanFlag::planned));
}

TEST(EdgeReplacementTest, RectangleNeedsThreeExactRightAngles)
{
    constraint_engine g;
    gline* l[4];
    for (auto& x : l)
        x = Add<gline>(g);
    // The two values agree numerically to double precision, but one is the exact quotient pi / 2
    // and the other a decimal, which is the distinction IsRectangle is tested on.
    const SymScalar half = SymDivide(SymPi(), Int(2));
    const SymScalar approx = SymScalar::ConstructReal(SCReal(kPi / 2));
    Add<SymAngle>(g, l[0], l[1], FlaggedSymScalar(half, 0));
    Add<SymAngle>(g, l[1], l[2], FlaggedSymScalar(half, 0));
    EXPECT_FALSE(IsRectangle(l[0], l[1], l[2], l[3]));
    Add<SymAngle>(g, l[2], l[3], FlaggedSymScalar(approx, 0));
    // A decimal near pi/2 is no exact right angle.
    EXPECT_FALSE(IsRectangle(l[0], l[1], l[2], l[3]));
    Add<SymAngle>(g, l[3], l[0], FlaggedSymScalar(SymMultiply(Int(3), half), 0));
    EXPECT_TRUE(IsRectangle(l[0], l[1], l[2], l[3]));
}

// Every answer true gives up one more edge, so repeated stuck rounds end.
TEST(EdgeReplacementTest, EverySuccessfulRoundConsumesAnEdge)
{
    constraint_engine g;
    auto* l = Add<gline>(g, s_line(s_vector(0.0, 1.0), SCReal(0.0)));
    std::vector<gpoint*> p;
    for (int i = 0; i < 6; ++i) {
        // Points at the squares 0, 1, 4, 9, 16, 25 have gaps 1, 3, 5, 7, 9, which is 2i - 1 for
        // point i. The order is therefore clear and the drawn lengths match the five constraints.
        p.push_back(Add<gpoint>(g, s_vector(double(i * i), 0.0)));
        Add<gincidence>(g, p.back(), l);
        if (i > 0)
            Add<SymDistance>(g, p[i - 1], p[i], Int(2 * i - 1), SCReal(2.0 * i - 1), false);
    }
    g.ResetPlan(false);
    SymbolicEdgeReplacer r;
    // Counts planned edges and leaves out vertices. Derived edges are included if planned, so the
    // count also shows that a newly derived edge doesn't start out planned.
    auto planned = [&] {
        int n = 0;
        for (const SCGObject& o : g.objects.Items())
            n += o->IsEdge() && o->Has(PlanFlag::planned);
        return n;
    };
    int rounds = 0;
    // A replacer that never gave up would otherwise hang the test; with the cap it fails the last
    // check instead.
    const int cap = 100;
    while (rounds < cap) {
        const int before = planned();
        if (!r.ApplyRules(g))
            break;
        EXPECT_EQ(planned(), before + 1);
        ++rounds;
    }
    // Without this check a replacer that refuses at once would pass.
    EXPECT_GT(rounds, 0);
    EXPECT_LT(rounds, cap);
}

// ---- whole figures in the fixture text of FigureFixture.h ----------------------

TEST(EdgeReplacementTest, WholeFiguresEvaluateToKnownPositions)
{
    // In the first figure A and D are fixed, so C follows from |AC| = 2 + 3 = 5 and |CD| = 5. L
    // carries no fixed mark and can turn about A to pass through C.
    const char* figures[] = {
        // A chain of collinear points: C is placed from the derived |AC|.
        "point A 0 0 fixed\npoint B 2.2 0.1\npoint C 4.7 -0.2\npoint D 1 5 fixed\nline L 0 1 0\n"
        "on A L\non B L\non C L\ndist A B 2\ndist B C 3\ndist C D 5\n",
        // A point on a circle at a given distance from the centre.
        "point O 0 0 fixed\npoint R 2 0 fixed\ncircle K O R\npoint P 0.3 1.9\ndist O P 2\n",
    };
    for (const char* text : figures) {
        SCOPED_TRACE(text);
        // The fixture installs the symbolic replacer on its engine, so Update can reach the rules
        // without any setup here.
        Figure f(text);
        f.g.graph_changed = 1;
        EXPECT_EQ(f.g.Update(), 0);
        for (const SCGObject& o : f.g.objects.Items())
            if (o->IsActive() && o->IsEdge() && !o->temporary) {
                EXPECT_TRUE(o->IsSatisfied(SCReal(1e-9))) << o->GetTypeId();
            }
        for (const auto& [n, pos] : f.checks) {
            EXPECT_NEAR(f.names.at(n)->as_point().x.value, pos.x.value, 1e-9) << n;
            EXPECT_NEAR(f.names.at(n)->as_point().y.value, pos.y.value, 1e-9) << n;
        }
    }
}

// Random chains of collinear points whose last point is tied to a fixed
// point off the line need the collinear-distance rule; after evaluation
// every original constraint holds.
TEST(EdgeReplacementTest, RandomStuckChainsArePlannedAndHold)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A generator for each seed makes a failing case repeatable on its own, with the seed
        // shown in the trace.
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> len(1, 5), count(3, 6), jitter(-20, 20);
        // With at least three points the chain has two or more distances, so there is a pair for
        // the collinear rule to combine.
        const int n = count(rng);
        std::vector<int> gaps;
        std::string text = "point D 1 5 fixed\nline L 0 1 0\npoint P0 0 0 fixed\non P0 L\n";
        int x = 0;
        for (int i = 1; i < n; ++i) {
            gaps.push_back(len(rng));
            x += gaps.back();
            // The jitter is at most 0.2 and a gap at least 1, so neighbours stay 0.6 or more apart
            // and keep their order. The rule reads its signs from that order.
            const double shown = x + jitter(rng) / 100.0;
            text += "point P" + std::to_string(i) + " " + std::to_string(shown) + " 0\n";
            text += "on P" + std::to_string(i) + " L\n";
            text += "dist P" + std::to_string(i - 1) + " P" + std::to_string(i) + " " + std::to_string(gaps.back()) + "\n";
        }
        Figure f(text);
        auto* last = f.names.at("P" + std::to_string(n - 1));
        // The distance from D at (1, 5) to (x, 0), so the chain has an exact solution on y = 0;
        // for x = 7 it is sqrt(36 + 25), about 7.81.
        const double far = std::sqrt((x - 1.0) * (x - 1.0) + 25.0);
        // Added by hand because the fixture's dist takes integers and this length is generally not
        // one.
        Add<SymDistance>(f.g, last, f.names.at("D"), SymScalar::ConstructReal(SCReal(far)), SCReal(far), false);
        f.g.graph_changed = 1;
        ASSERT_EQ(f.g.Update(), 0);
        bool derived = false;
        for (const SCGObject& o : f.g.objects.Items()) {
            derived = derived || o->temporary;
            if (o->IsActive() && o->IsEdge() && !o->temporary) {
                EXPECT_TRUE(o->IsSatisfied(SCReal(1e-9))) << o->GetTypeId();
            }
        }
        // Some temporary edge must still be in the graph after the update, which shows that a
        // replacement was really used and the figure wasn't solved without one.
        EXPECT_TRUE(derived);
        // The distances alone also allow the mirror image of the chain across P0 and D, so the
        // position is checked as well as the constraints.
        EXPECT_NEAR(last->as_point().x.value, double(x), 1e-9);
    }
}
