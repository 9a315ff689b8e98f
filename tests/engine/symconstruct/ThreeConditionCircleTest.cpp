// The exact circle of three conditions against the numeric step it follows:
// random figures of every mix of points, circles and lines with every kind
// of condition, both choices; and the closed forms of known configurations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <functional>
#include <vector>

#include "TestSeed.h"
#include "SymbolicTestSupport.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConstructionClasses.h"
#include "engine/symconstruct/SymPartCasts.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symobjects/SymGCircle.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

constexpr double kPi = std::numbers::pi;

enum class Kind { Point, Circle, Line };
enum class Touch { Outside, Inside };

// A figure of given objects around an output circle, built in one engine.
struct Figure {
    Figure() = default;

    SymScalar Var(double v)
    {
        const std::string t = "g" + std::to_string(names++);
        return SymScalar::ConstructVariableText(std::u16string(t.begin(), t.end()), SCReal(v));
    }
    SymGPoint* Point(const s_vector& p)
    {
        auto* g = new SymGPoint(e.Context(), SymPoint(Var(p.x.value), Var(p.y.value)));
        EXPECT_TRUE(e.engine.AddObject(g));
        g->SetFlag(PlanFlag::known, true);
        return g;
    }
    SymGCircle* Circle(const s_vector& centre, double r)
    {
        SymGPoint* m = Point(centre);
        SymGPoint* rim = Point(s_vector::Sum(centre, s_vector(r, 0.0)));
        auto* c = new SymGCircle(e.Context(), m, rim);
        EXPECT_TRUE(e.engine.AddObject(c));
        c->SetFlag(PlanFlag::known, true);
        return c;
    }
    // The line a x + b y + c = 0 over a unit normal scaled by k.
    SymGLine* Line(const s_vector& n, double c, double k)
    {
        auto* l = new SymGLine(e.Context(), SymLine::ConstructABC(Var(k * n.x.value), Var(k * n.y.value),
                                                                  Var(k * c), false));
        EXPECT_TRUE(e.engine.AddObject(l));
        l->SetFlag(PlanFlag::known, true);
        return l;
    }
    gobject* Edge(gobject* edge)
    {
        EXPECT_TRUE(e.engine.AddObject(edge));
        return edge;
    }

    SymbolicEngine e;
    int names = 0;
};

double Rel(double a, double b, double scale) { return std::fabs(a - b) / std::fmax(1.0, scale); }

// Whether the stored exact circle is the drawn one (the radius up to sign).
::testing::AssertionResult ExactIsDrawn(const gobject* output, double scale)
{
    if (!output->Has(PlanFlag::symbolic_done))
        return ::testing::AssertionFailure() << "not solved";
    const SymCircle exact = AsSymBasicGeomObj(output)->GetSymCircle();
    const s_circle drawn = output->as_circle();
    const double ex = exact.GetCenter().GetX().GetValue().value, ey = exact.GetCenter().GetY().GetValue().value;
    const double er = std::fabs(exact.GetRadius().GetValue().value);
    scale = std::fmax(scale, std::fabs(drawn.radius.value));
    if (Rel(ex, drawn.center.x.value, scale) <= 1e-9 && Rel(ey, drawn.center.y.value, scale) <= 1e-9 &&
        Rel(er, std::fabs(drawn.radius.value), scale) <= 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "exact (" << ex << ", " << ey << "; " << er << ") drawn ("
                                         << drawn.center.x.value << ", " << drawn.center.y.value << "; "
                                         << drawn.radius.value << ")";
}

// A random figure: a circle K, and three objects each touching it (a tangent
// line, a point on it, a circle touching it from outside or holding it),
// lines first, spread around K so that no two nearly coincide; the output
// is started near K. Held givens are fixed where the user put them, for the
// planner to build the output from them.
struct AroundCircle {
    SymGCircle* out = nullptr;
    gobject* given[3] = {nullptr, nullptr, nullptr};
    gobject* edges[3] = {nullptr, nullptr, nullptr};
    double R = 1.0;
};

void Hold(gobject* o)
{
    o->SetFlag(PlanFlag::known, false);
    o->SetHold(HoldFlag::fixed, true);
    o->SetHold(HoldFlag::held, false);
}

AroundCircle BuildAroundCircle(Figure& f, std::mt19937& rng, int lineCount, bool held)
{
    auto U = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    AroundCircle g;
    const s_vector centre(U(-5, 5), U(-5, 5));
    const double R = g.R = U(1, 4);
    SymGPoint* oc = f.Point(s_vector::Sum(centre, s_vector(U(-0.05, 0.05), U(-0.05, 0.05))));
    SymGPoint* orim = f.Point(s_vector::Sum(oc->as_point(), s_vector(R * (1 + U(-0.02, 0.02)), 0.0)));
    g.out = new SymGCircle(f.e.Context(), oc, orim);
    EXPECT_TRUE(f.e.engine.AddObject(g.out));
    if (held)
        for (gobject* o : {static_cast<gobject*>(oc), static_cast<gobject*>(orim), static_cast<gobject*>(g.out)})
            o->SetFlag(PlanFlag::known, false);
    const double start = U(0, 2 * kPi);
    for (int i = 0; i < 3; ++i) {
        const double a = start + i * 2 * kPi / 3 + U(-0.4, 0.4);
        const s_vector u(std::cos(a), std::sin(a));
        if (i < lineCount) {
            const s_vector foot = s_vector::Sum(centre, s_vector(R * u.x.value, R * u.y.value));
            const double sign = U(0, 1) < 0.5 ? 1.0 : -1.0;
            const s_vector n(sign * u.x.value, sign * u.y.value);
            g.given[i] = f.Line(n, -s_vector::Dot(n, foot).value, U(0.5, 2.0));
            g.edges[i] = f.Edge(new SymTangency(g.out, g.given[i]));
        } else if (U(0, 1) < 0.35) {
            g.given[i] = f.Point(s_vector::Sum(centre, s_vector(R * u.x.value, R * u.y.value)));
            g.edges[i] = f.Edge(new SymIncidence(g.given[i], g.out));
        } else {
            const bool inside = U(0, 1) < 0.3;
            const double r = inside ? U(R + 0.5, R + 3) : U(0.3, 2.5);
            const double d = inside ? r - R : R + r;
            auto* k = f.Circle(s_vector::Sum(centre, s_vector(d * u.x.value, d * u.y.value)), r);
            if (held) {
                Hold(k->centre.Get());
                Hold(k->rim.Get());
                k->SetFlag(PlanFlag::known, false);
            }
            g.given[i] = k;
            g.edges[i] = f.Edge(new SymTangency(g.out, g.given[i]));
        }
        if (held && g.given[i]->GetTypeId() != GType::Circle)
            Hold(g.given[i]);
    }
    return g;
}

// Two distinct circles closer than 1e-3 are a nearly double root, and a
// circle far larger than the figure the other root of a nearly linear
// quadratic: both next to a degenerate configuration, where the exact
// roots' formula, evaluated in doubles, loses digits to the square root of
// a rounded near-zero or to cancellation. Told by the numeric step's
// circles for both choices.
bool NearDegenerate(gobject* out, gobject* const* edges, double size)
{
    s_circle candidate[2];
    int solvedCount = 0;
    for (int i = 0; i < 2; ++i) {
        construct_c_d_d_d numeric(out, edges[0], edges[1], edges[2]);
        numeric.branch = i == 0 ? 1 : -1;
        solvedCount += numeric.Solve(&candidate[i]) == 0 ? 1 : 0;
    }
    if (solvedCount != 2)
        return false;
    const double apart = PointDistance(candidate[0].center, candidate[1].center).value +
                         std::fabs(candidate[0].radius.value - candidate[1].radius.value);
    const double largest = std::fmax(std::fabs(candidate[0].radius.value), std::fabs(candidate[1].radius.value));
    return (apart > 0.0 && apart < 1e-3 * size) || largest > 1e3;
}

// Random figures: a circle K, and three objects each touching it (a point
// on it, a circle touching it from outside or holding it, a tangent line),
// with the output started near K. Each choice sign gives a circle drawn by
// the numeric step, and the exact one must be it.
TEST(ThreeConditionCircle, ExactCircleIsTheNumericCircleInEveryMix)
{
    const unsigned seed = TestSeed(548776u);
    std::printf("three-condition twin seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    int compared[4] = {0, 0, 0, 0};
    int switched = 0;  // figures whose two choices drew two circles
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        Figure f;
        const int lineCount = trial % 4;  // 0..3 lines
        AroundCircle g = BuildAroundCircle(f, rng, lineCount, false);
        SymGCircle* out = g.out;
        const double R = g.R;
        gobject** edges = g.edges;
        if (NearDegenerate(out, edges, 10.0 + R))
            continue;
        s_circle drawn[2];
        int placedCount = 0;
        for (int choice : {1, -1}) {
            SCOPED_TRACE("choice " + std::to_string(choice) + " lines " + std::to_string(lineCount));
            f.e.Manager().Reset();
            out->SetFlag(PlanFlag::symbolic_done, false);
            SymConstructCDDD step(f.e.Context(), out, edges[0], edges[1], edges[2]);
            step.branch = choice;
            step.Compute();
            if (!IsPlaced(out))
                continue;
            EXPECT_TRUE(ExactIsDrawn(out, 10.0 + R));
            ++compared[lineCount];
            drawn[placedCount++] = out->as_circle();
        }
        if (placedCount == 2 && PointDistance(drawn[0].center, drawn[1].center).value > 1e-6)
            ++switched;
    }
    for (int n = 0; n < 4; ++n) {
        std::printf("lines %d: %d circles compared\n", n, compared[n]);
        EXPECT_GT(compared[n], 50);
    }
    EXPECT_GT(switched, 100);
}


// One output circle over three given objects of a figure: its step run
// with a choice sign.
struct Case {
    Figure f;
    SymGCircle* out = nullptr;
    gobject* given[3] = {nullptr, nullptr, nullptr};
    gobject* edges[3] = {nullptr, nullptr, nullptr};
    int count = 0;

    void Output(const s_vector& at, double r)
    {
        SymGPoint* c = f.Point(at);
        SymGPoint* rim = f.Point(s_vector::Sum(at, s_vector(r, 0.0)));
        out = new SymGCircle(f.e.Context(), c, rim);
        EXPECT_TRUE(f.e.engine.AddObject(out));
    }
    void Through(gobject* g)
    {
        given[count] = g;
        edges[count++] = f.Edge(new SymIncidence(g, out));
    }
    void Touching(gobject* g)
    {
        given[count] = g;
        edges[count++] = f.Edge(new SymTangency(out, g));
    }
    // Places the output; false when the step was taken back. Choice 0
    // keeps the one the step read off the output's starting position.
    bool Run(int choice = 0)
    {
        f.e.Manager().Reset();
        out->SetFlag(PlanFlag::symbolic_done, false);
        SymConstructCDDD step(f.e.Context(), out, edges[0], edges[1], edges[2]);
        if (choice != 0)
            step.branch = choice;
        step.Compute();
        return IsPlaced(out);
    }
    SymCircle Exact() const { return AsSymBasicGeomObj(out)->GetSymCircle(); }
    double X() const { return Exact().GetCenter().GetX().GetValue().value; }
    double Y() const { return Exact().GetCenter().GetY().GetValue().value; }
    double Radius() const { return Exact().GetRadius().GetValue().value; }
};

s_vector At(double x, double y) { return s_vector(x, y); }

TEST(ThreeConditionCircle, ThreePointsGiveTheCircumcircleInAnyOrder)
{
    const s_vector p[3] = {At(0, 0), At(4, 0), At(1, 3)};
    // Centre (2, 1), radius sqrt(5).
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& order : orders) {
        Case c;
        c.Output(At(2.1, 0.9), 2.0);
        for (int i : order)
            c.Through(c.f.Point(p[i]));
        ASSERT_TRUE(c.Run());
        EXPECT_TRUE(ExactIsDrawn(c.out, 5.0));
        EXPECT_NEAR(c.X(), 2.0, 1e-12);
        EXPECT_NEAR(c.Y(), 1.0, 1e-12);
        EXPECT_NEAR(c.Radius(), std::sqrt(5.0), 1e-12);
    }
}

TEST(ThreeConditionCircle, RepeatedPointGivesNoFiniteRadiusAndNoCrash)
{
    Case c;
    c.Output(At(2, 1), 2.0);
    c.Through(c.f.Point(At(0, 0)));
    c.Through(c.f.Point(At(0, 0)));
    c.Through(c.f.Point(At(4, 0)));
    c.Run();
    if (c.out->Has(PlanFlag::symbolic_done))
        EXPECT_NE(c.Exact().GetRadius().GetValue().kind == SCReal::Finite &&
                      std::isfinite(c.Exact().GetRadius().GetValue().value),
                  true);
}

// Three unit circles touching each other, and the output touching all
// three: the small circle between them, or the one holding them.
TEST(ThreeConditionCircle, TouchingTripleTakesTheClosedForms)
{
    const double h = std::sqrt(3.0);
    const s_vector m[3] = {At(0, 0), At(2, 0), At(1, h)};
    const s_vector middle = At(1, h / 3);
    struct Row {
        double start;  // the output's starting radius
        double radius;
    } rows[] = {{0.2, 1.0 / (3.0 + 2.0 * h)}, {2.0, 1.0 / (-3.0 + 2.0 * h)}};
    for (const Row& row : rows) {
        Case c;
        c.Output(middle, row.start);
        SymGCircle* k[3];
        for (int i = 0; i < 3; ++i)
            k[i] = c.f.Circle(m[i], 1.0);
        for (int i = 0; i < 3; ++i)
            c.f.Edge(new SymTangency(k[i], k[(i + 1) % 3]));
        for (int i = 0; i < 3; ++i)
            c.Touching(k[i]);
        ASSERT_TRUE(c.Run());
        EXPECT_TRUE(ExactIsDrawn(c.out, 3.0));
        EXPECT_NEAR(c.Radius(), row.radius, 1e-12);
        EXPECT_NEAR(c.X(), 1.0, 1e-12);
        EXPECT_NEAR(c.Y(), h / 3, 1e-12);
    }
}

// Two unit circles inside a circle of radius 3 touching it and each other;
// the output touches all three. Exactly one outside condition fails; two,
// in any order, give one circle.
TEST(ThreeConditionCircle, TouchingTripleSensesDecideOrFail)
{
    auto build = [](Case& c, int big, const s_vector& start, double r) {
        c.Output(start, r);
        SymGCircle* k[3];
        const s_vector centres[3] = {At(0, 0), At(-1, 0), At(1, 0)};
        const double radii[3] = {2.0, 1.0, 1.0};
        int slot[3];
        for (int i = 0, j = 1; i < 3; ++i)
            slot[i] = i == big ? 0 : j++;
        for (int i = 0; i < 3; ++i)
            k[i] = c.f.Circle(centres[slot[i]], radii[slot[i]]);
        for (int i = 0; i < 3; ++i)
            c.f.Edge(new SymTangency(k[i], k[(i + 1) % 3]));
        for (int i = 0; i < 3; ++i)
            c.Touching(k[i]);
    };
    // The circle above both small ones inside the big one: radius 2/3 at
    // (0, 4/3).
    for (int big = 0; big < 3; ++big) {
        SCOPED_TRACE("big circle at " + std::to_string(big));
        Case c;
        build(c, big, At(0, 1.3), 0.6);
        ASSERT_TRUE(c.Run());
        EXPECT_NEAR(c.Radius(), 2.0 / 3.0, 1e-12);
        EXPECT_NEAR(c.X(), 0.0, 1e-12);
        EXPECT_NEAR(c.Y(), 4.0 / 3.0, 1e-12);
        EXPECT_TRUE(ExactIsDrawn(c.out, 3.0));
    }
    // Inside the big circle, holding the right small one and outside the
    // left one: exactly one outside condition.
    Case c;
    build(c, 0, At(1, 0), 1.05);
    EXPECT_FALSE(c.Run());
    EXPECT_FALSE(c.out->Has(PlanFlag::symbolic_done));
}

// K of radius 1 at (1, 1) touching y = 0 and x = 0 (or, parallel, y = 2),
// and the output started at start with radius r touching all three.
void CircleInCornerCase(Case& c, const s_vector& start, double r, bool parallel)
{
    c.Output(start, r);
    SymGLine* l1 = c.f.Line(At(0, 1), 0.0, 1.0);
    SymGLine* l2 = parallel ? c.f.Line(At(0, 1), -2.0, 1.0) : c.f.Line(At(1, 0), 0.0, 1.0);
    SymGCircle* k = c.f.Circle(At(1, 1), 1.0);
    c.f.Edge(new SymTangency(k, l1));
    c.f.Edge(new SymTangency(k, l2));
    c.Touching(k);
    c.Touching(l1);
    c.Touching(l2);
}

TEST(ThreeConditionCircle, CircleInACorner)
{
    // Lines y = 0 and x = 0, K of radius 1 at (1, 1): towards the corner
    // the smaller touching circle, (3 - 2 sqrt 2); started beyond K, away
    // from the corner, the larger one, (3 + 2 sqrt 2).
    struct Row {
        s_vector start;
        double r, radius;
    } rows[] = {{At(0.17, 0.17), 0.17, 3.0 - 2.0 * std::sqrt(2.0)}, {At(3.5, 3.5), 3.0, 3.0 + 2.0 * std::sqrt(2.0)}};
    for (const Row& row : rows) {
        Case c;
        CircleInCornerCase(c, row.start, row.r, false);
        ASSERT_TRUE(c.Run());
        EXPECT_NEAR(c.Radius(), row.radius, 1e-12);
        EXPECT_TRUE(ExactIsDrawn(c.out, 10.0));
    }
    // Parallel lines y = 0 and y = 2: the output is K shifted by its
    // diameter towards where it was drawn.
    for (double side : {1.0, -1.0}) {
        Case c;
        CircleInCornerCase(c, At(1 + 2 * side, 1), 1.0, true);
        c.Run();
        ASSERT_TRUE(c.out->Has(PlanFlag::symbolic_done));
        EXPECT_NEAR(c.X(), 1 + 2 * side, 1e-12);
        EXPECT_NEAR(c.Y(), 1.0, 1e-12);
        EXPECT_NEAR(c.Radius(), 1.0, 1e-12);
    }
}

// Circles (m1, r1) and (m2, r2) touching each other and the line y = 0, and
// the output started at start with radius r touching all three.
void TouchingPairCase(Case& c, const s_vector& start, double r, const s_vector& m1, double r1, const s_vector& m2,
                      double r2)
{
    c.Output(start, r);
    SymGLine* l = c.f.Line(At(0, 1), 0.0, 2.0);
    SymGCircle* k1 = c.f.Circle(m1, r1);
    SymGCircle* k2 = c.f.Circle(m2, r2);
    c.f.Edge(new SymTangency(k1, k2));
    c.f.Edge(new SymTangency(k1, l));
    c.f.Edge(new SymTangency(k2, l));
    c.Touching(k1);
    c.Touching(l);
    c.Touching(k2);
}

// Two circles touching each other and a line: the circle in the gap, which
// touches the line 2 sqrt(r1 r2) from each. On opposite sides: no circle.
TEST(ThreeConditionCircle, TouchingPairAndLine)
{
    const double r1 = 1.0, r2 = 2.25;
    const double gap = 2.0 * std::sqrt(r1 * r2);  // feet of the two centres apart
    Case c;
    const double rho = 1.0 / (1.0 / r1 + 1.0 / r2 + 2.0 / std::sqrt(r1 * r2));
    TouchingPairCase(c, At(2.0 * std::sqrt(r1 * rho), rho), rho * 1.1, At(0, r1), r1, At(gap, r2), r2);
    ASSERT_TRUE(c.Run());
    EXPECT_NEAR(c.Radius(), rho, 1e-12);
    EXPECT_NEAR(c.X(), 2.0 * std::sqrt(r1 * rho), 1e-12);
    EXPECT_NEAR(c.Y(), rho, 1e-12);
    EXPECT_TRUE(ExactIsDrawn(c.out, 3.0));
    // The closed form: the feet of touching circles of radii r1, r2 lie
    // 2 sqrt(r1 r2) apart; here the gap circle's foot splits that gap.
    EXPECT_NEAR(2.0 * std::sqrt(r1 * rho) + 2.0 * std::sqrt(r2 * rho), gap, 1e-12);

    // Opposite sides of the line.
    Case d;
    TouchingPairCase(d, At(1.0, 0.5), 0.3, At(0, 1), 1.0, At(0, -1), 1.0);
    EXPECT_FALSE(d.Run());
    EXPECT_FALSE(d.out->Has(PlanFlag::symbolic_done));
}

// Through two points, touching a line at the first (which lies on it).
TEST(ThreeConditionCircle, TouchingALineAtAKnownPoint)
{
    for (bool firstOnLine : {true, false}) {
        Case c;
        c.Output(At(0, 2.4), 2.6);
        SymGLine* l = c.f.Line(At(0, 1), 0.0, 1.0);
        SymGPoint* t = c.f.Point(At(0, 0));
        SymGPoint* q = c.f.Point(At(2, 2));
        c.f.Edge(new SymIncidence(t, l));
        c.Through(firstOnLine ? t : q);
        c.Through(firstOnLine ? q : t);
        c.Touching(l);
        ASSERT_TRUE(c.Run());
        // Centre (0, k) with k^2 = 4 + (k - 2)^2: k = 2.
        EXPECT_NEAR(c.X(), 0.0, 1e-12);
        EXPECT_NEAR(c.Y(), 2.0, 1e-12);
        EXPECT_NEAR(c.Radius(), 2.0, 1e-12);
        EXPECT_TRUE(ExactIsDrawn(c.out, 3.0));
    }
}

// A triangle's incircle and excircles from three touching lines, chosen by
// the sides the output was drawn on.
TEST(ThreeConditionCircle, ThreeLinesGiveTheIncircleOrAnExcircle)
{
    // Triangle (0,0), (4,0), (0,3): incircle radius 1 at (1, 1); the
    // excircle opposite (0,0) has radius 6 at (6, 6).
    struct Row {
        s_vector start;
        double x, y, r;
    } rows[] = {{At(1.1, 0.9), 1, 1, 1}, {At(5.5, 6.5), 6, 6, 6}};
    for (const Row& row : rows) {
        Case c;
        c.Output(row.start, 1.0);
        c.Touching(c.f.Line(At(0, 1), 0.0, 1.0));
        c.Touching(c.f.Line(At(1, 0), 0.0, 3.0));
        c.Touching(c.f.Line(At(0.6, 0.8), -2.4, 1.0));
        ASSERT_TRUE(c.Run());
        EXPECT_NEAR(c.X(), row.x, 1e-12);
        EXPECT_NEAR(c.Y(), row.y, 1e-12);
        EXPECT_NEAR(std::fabs(c.Radius()), row.r, 1e-12);
        EXPECT_TRUE(ExactIsDrawn(c.out, 10.0));
    }
}

// A tangency to a given circle: flag -1 and 0 ask the output to lie
// outside (value R, sense +1); flag +1 inside (sense -1).
TEST(ThreeConditionCircle, TangencyFlagsGiveValueAndSense)
{
    Case c;
    c.Output(At(4, 0), 1.0);
    SymGCircle* k = c.f.Circle(At(0, 0), 3.0);
    c.Touching(k);
    c.Through(c.f.Point(At(5, 0)));
    c.Through(c.f.Point(At(4, 1)));
    SymConstructCDDD step(c.f.e.Context(), c.out, c.edges[0], c.edges[1], c.edges[2]);
    for (int flag : {-1, 0, 1}) {
        step.side[0] = flag;
        EXPECT_NEAR(step.ConditionValue(0).GetValue().value, 3.0, 1e-15) << flag;
        EXPECT_EQ(step.RadiusSense(0), flag > 0 ? -1 : 1) << flag;
    }
}


// Each residual, an expression that vanishes identically, at the figure's
// values and with every variable it holds (through the intermediates'
// definitions) moved by up to 1 %.
void ExpectIdentity(const SymScalar& r, double scale, std::mt19937& rng)
{
    std::uniform_real_distribution<double> move(-0.01, 0.01);
    EXPECT_NEAR(r.GetValue().value, 0.0, 1e-8 * scale) << "at the figure's values";
    SymScalarList found;
    r.CollectVariablesDeep(found, false);
    std::vector<SymScalar> variables;
    std::vector<SCReal> values;
    for (const SymScalar* v : found) {
        variables.push_back(*v);
        values.push_back(SCReal(v->GetValue().value * (1.0 + move(rng))));
    }
    if (variables.empty())
        return;
    const SCReal moved = r.EvaluateAtMany(variables.data(), values.data(), static_cast<int>(variables.size()));
    EXPECT_NEAR(moved.value, 0.0, 1e-7 * scale) << "variables moved";
}

SymScalar Sq(const SymScalar& x) { return SymMultiply(x, x); }

// Figures planned by the real planner with the real manager: given points,
// circles and lines held where the user put them, and a circle touching
// or passing through three of them. The circle is placed by its
// three-condition step, solved, equal to its drawing, and every condition
// is an identity of its exact value in the givens' variables.
TEST(ThreeConditionCircle, PlannedCirclesAreExactAndKeepTheirConditions)
{
    const unsigned seed = TestSeed(107426u);
    std::printf("planned three-condition seed %u\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto U = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int planned = 0;
    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE("figure " + std::to_string(round));
        Figure f;
        AroundCircle g = BuildAroundCircle(f, rng, round % 4, true);
        SymGCircle* out = g.out;
        const double R = g.R;
        // Residual makers, run once the circle is solved.
        std::vector<std::function<SymScalar(const SymCircle&)>> conditions;
        for (gobject* given : g.given) {
            if (given->GetTypeId() == GType::Line) {
                conditions.push_back([given](const SymCircle& k) {
                    const SymLine e = AsSymBasicGeomObj(given)->GetSymLine();
                    const SymVector n = e.GetNormal();
                    return SymSubtract(Sq(SymAdd(SymVector::Dot(n, k.GetCenter()), e.GetOffset())),
                                       SymMultiply(SymVector::Dot(n, n), Sq(k.GetRadius())));
                });
            } else if (given->GetTypeId() == GType::Point) {
                conditions.push_back([given](const SymCircle& k) {
                    const SymVector d =
                        SymVector::Difference(AsSymBasicGeomObj(given)->GetSymPoint(), k.GetCenter());
                    return SymSubtract(SymVector::Dot(d, d), Sq(k.GetRadius()));
                });
            } else {
                conditions.push_back([given](const SymCircle& k) {
                    const SymCircle h = AsSymBasicGeomObj(given)->GetSymCircle();
                    const SymVector v = SymVector::Difference(h.GetCenter(), k.GetCenter());
                    const SymScalar dd = SymVector::Dot(v, v);
                    return SymMultiply(SymSubtract(dd, Sq(SymAdd(k.GetRadius(), h.GetRadius()))),
                                       SymSubtract(dd, Sq(SymSubtract(k.GetRadius(), h.GetRadius()))));
                });
            }
        }
        if (f.e.engine.Update() != 0 || !IsPlaced(out))
            continue;
        bool byThree = false;
        for (std::size_t i = 0; i < f.e.engine.constructions->Size(); ++i)
            byThree = byThree || (dynamic_cast<SymConstructCDDD*>(f.e.engine.constructions->At(i)) != nullptr &&
                                  f.e.engine.constructions->At(i)->GetTarget().Get() == out);
        if (!byThree || NearDegenerate(out, g.edges, 10.0 + R))
            continue;
        ++planned;
        ASSERT_TRUE(ExactIsDrawn(out, 10.0 + R));
        const SymCircle k = AsSymBasicGeomObj(out)->GetSymCircle();
        const double scale = std::pow(10.0 + std::fabs(out->as_circle().radius.value), 4);
        for (const auto& condition : conditions)
            ExpectIdentity(condition(k), scale, rng);
    }
    std::printf("%d circles planned by their three conditions\n", planned);
    EXPECT_GT(planned, 250);
}


// Closed forms checked at the figure's values and at 20 nearby values of
// the given objects' variables: the exact radius evaluated there against
// the formula of the moved figure.
struct Nearby {
    std::vector<SymScalar> variables;
    std::vector<SCReal> values;
    SymScalar Var(const char* name, double v)
    {
        const std::string t = std::string("n_") + name;
        variables.push_back(SymScalar::ConstructVariableText(std::u16string(t.begin(), t.end()), SCReal(v)));
        values.push_back(SCReal(v));
        return variables.back();
    }
    // Moves every value by up to 1 %; value(i) reads the moved values.
    void Move(std::mt19937& rng)
    {
        std::uniform_real_distribution<double> move(-0.01, 0.01);
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = SCReal(variables[i].GetValue().value * (1.0 + move(rng)));
    }
    double value(int i) const { return values[i].value; }
    double At(const SymScalar& x) const
    {
        return x.EvaluateAtMany(variables.data(), values.data(), static_cast<int>(variables.size())).value;
    }
};

double Area(double ax, double ay, double bx, double by, double cx, double cy)
{
    return 0.5 * std::fabs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax));
}

TEST(ThreeConditionCircle, ClosedFormsNearTheFigure)
{
    const unsigned seed = TestSeed(718356u);
    std::printf("closed forms seed %u\n", seed);
    std::mt19937 rng(seed);
    {
        SCOPED_TRACE("circumradius a b c / (4 area)");
        Case c;
        Nearby n;
        c.Output(At(2.1, 0.9), 2.0);
        const double p[3][2] = {{0, 0.3}, {4, 0.2}, {1, 3}};
        for (int i = 0; i < 3; ++i) {
            const SymScalar x = n.Var(("x" + std::to_string(i)).c_str(), p[i][0]);
            const SymScalar y = n.Var(("y" + std::to_string(i)).c_str(), p[i][1]);
            auto* g = new SymGPoint(c.f.e.Context(), SymPoint(x, y));
            EXPECT_TRUE(c.f.e.engine.AddObject(g));
            g->SetFlag(PlanFlag::known, true);
            c.Through(g);
        }
        ASSERT_TRUE(c.Run());
        const SymScalar R = c.Exact().GetRadius();
        for (int trial = 0; trial <= 20; ++trial) {
            auto d = [&](int i, int j) {
                return std::hypot(n.value(2 * i) - n.value(2 * j), n.value(2 * i + 1) - n.value(2 * j + 1));
            };
            const double area = Area(n.value(0), n.value(1), n.value(2), n.value(3), n.value(4), n.value(5));
            EXPECT_NEAR(n.At(R), d(0, 1) * d(1, 2) * d(0, 2) / (4 * area), 1e-10);
            n.Move(rng);
        }
    }
    {
        SCOPED_TRACE("inradius area / s");
        Case c;
        Nearby n;
        c.Output(At(1.1, 0.9), 1.0);
        // The sides of (0, 0), (4, 0), (0, 3): y = 0, x = 0, 3x + 4y = 12.
        const double k[3][3] = {{0.02, 1, 0.01}, {1, -0.01, 0.02}, {3, 4, -12}};
        for (int i = 0; i < 3; ++i) {
            const std::string t = std::to_string(i);
            const SymScalar a = n.Var(("a" + t).c_str(), k[i][0]);
            const SymScalar b = n.Var(("b" + t).c_str(), k[i][1]);
            const SymScalar cc = n.Var(("c" + t).c_str(), k[i][2]);
            auto* l = new SymGLine(c.f.e.Context(), SymLine::ConstructABC(a, b, cc, false));
            EXPECT_TRUE(c.f.e.engine.AddObject(l));
            l->SetFlag(PlanFlag::known, true);
            c.Touching(l);
        }
        ASSERT_TRUE(c.Run());
        const SymScalar R = c.Exact().GetRadius();
        for (int trial = 0; trial <= 20; ++trial) {
            double x[3], y[3];
            for (int i = 0; i < 3; ++i) {
                const int j = (i + 1) % 3;
                const double a1 = n.value(3 * i), b1 = n.value(3 * i + 1), c1 = n.value(3 * i + 2);
                const double a2 = n.value(3 * j), b2 = n.value(3 * j + 1), c2 = n.value(3 * j + 2);
                const double det = a1 * b2 - a2 * b1;
                x[i] = (b1 * c2 - b2 * c1) / det;
                y[i] = (a2 * c1 - a1 * c2) / det;
            }
            const double area = Area(x[0], y[0], x[1], y[1], x[2], y[2]);
            const double half = 0.5 * (std::hypot(x[0] - x[1], y[0] - y[1]) + std::hypot(x[1] - x[2], y[1] - y[2]) +
                                       std::hypot(x[0] - x[2], y[0] - y[2]));
            EXPECT_NEAR(std::fabs(n.At(R)), area / half, 1e-10);
            n.Move(rng);
        }
    }
    {
        SCOPED_TRACE("touching circles on a line touch it 2 sqrt(r1 r2) apart");
        Case c;
        Nearby n;
        // Line y = 0; the given circle of radius s at (t, s) (its rim point
        // at (t, 0), so it stays on the line); the output touches it and the
        // line and passes through (p, 0).
        const SymScalar t = n.Var("t", 0.2), sv = n.Var("s", 1.0), pv = n.Var("p", 2.2);
        c.Output(At(2.25, 0.95), 0.97);
        auto* line = new SymGLine(c.f.e.Context(), SymLine::ConstructABC(Int(0), Int(1), Int(0), false));
        EXPECT_TRUE(c.f.e.engine.AddObject(line));
        line->SetFlag(PlanFlag::known, true);
        auto* m = new SymGPoint(c.f.e.Context(), SymPoint(t, sv));
        auto* rim = new SymGPoint(c.f.e.Context(), SymPoint(t, Int(0)));
        EXPECT_TRUE(c.f.e.engine.AddObject(m));
        EXPECT_TRUE(c.f.e.engine.AddObject(rim));
        auto* k = new SymGCircle(c.f.e.Context(), m, rim);
        EXPECT_TRUE(c.f.e.engine.AddObject(k));
        auto* q = new SymGPoint(c.f.e.Context(), SymPoint(pv, Int(0)));
        EXPECT_TRUE(c.f.e.engine.AddObject(q));
        for (gobject* o : {static_cast<gobject*>(m), static_cast<gobject*>(rim), static_cast<gobject*>(k),
                           static_cast<gobject*>(q)})
            o->SetFlag(PlanFlag::known, true);
        c.f.Edge(new SymIncidence(q, line));
        c.Touching(k);
        c.Touching(line);
        c.Through(q);
        ASSERT_TRUE(c.Run());
        const SymScalar r2 = c.Exact().GetRadius();
        const SymScalar footX = c.Exact().GetCenter().GetX();
        for (int trial = 0; trial <= 20; ++trial) {
            const double r1 = n.value(1), apart = std::fabs(n.At(footX) - n.value(0));
            EXPECT_NEAR(apart, 2.0 * std::sqrt(r1 * n.At(r2)), 1e-10);
            // Touching the line at a point on it is a double root: the
            // square root of a rounded zero moves the centre by ~1e-8.
            EXPECT_NEAR(n.At(footX), n.value(2), 1e-7);
            n.Move(rng);
        }
    }
}

}  // namespace
