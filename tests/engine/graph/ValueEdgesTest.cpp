// The variable engine, the symbolic value edges, the coordinate and equation
// edges and the animation edge.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/graph/AnimationEdge.h"
#include "engine/graph/PointConstructions.h"
#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/VariableEngine.h"
#include "engine/graph/Vertices.h"

namespace {

SymScalar Var(const char16_t* name, double v) { return SymScalar::ConstructVariableText(name, SCReal(v)); }

}  // namespace

TEST(VariableEngineTest, NonLinearExpressionSolvedByRootSearch)
{
    VariableEngine engine;
    SymScalar a = Var(u"a", 0.0);
    SymScalar e = SymMultiply(a, a);
    gexpression* x = engine.BindExpression(e);
    ASSERT_NE(x, nullptr);
    // The new variable vertex holds the variable node itself; start it at 0.
    gvariable* v = engine.FindOrAddVariable(a);
    v->SetNumericValue(SCReal(0.0));
    VariableEngine::SetBoundValue(x, SCReal(4.0));
    engine.graph_changed = 1;
    EXPECT_EQ(engine.Solve(), 0);
    EXPECT_NEAR(v->value.GetValue().value, 2.0, 0.0001);
}

TEST(VariableEngineTest, ConstantBindsNothingAndLinearSolvesExactly)
{
    VariableEngine engine;
    EXPECT_EQ(engine.BindExpression(SymScalar::ConstructInt(3)), nullptr);
    EXPECT_TRUE(engine.objects.Empty());
    SymScalar b = Var(u"b", 1.0);
    gexpression* x = engine.BindExpression(SymAdd(SymMultiply(SymScalar::ConstructInt(3), b), SymScalar::ConstructInt(1)));
    ASSERT_NE(x, nullptr);
    VariableEngine::SetBoundValue(x, SCReal(10.0));
    engine.graph_changed = 1;
    engine.Solve();
    EXPECT_NEAR(engine.FindOrAddVariable(b)->value.GetValue().value, 3.0, 1e-12);
}

TEST(VariableEngineTest, FixedVariableIsNeverSolved)
{
    VariableEngine engine;
    SymScalar c = Var(u"c", 5.0);
    gexpression* x = engine.BindExpression(SymAdd(c, SymScalar::ConstructInt(1)));
    gvariable* v = engine.FindOrAddVariable(c);
    v->SetFixed(true);
    VariableEngine::SetBoundValue(x, SCReal(100.0));
    engine.graph_changed = 1;
    engine.Solve();
    EXPECT_EQ(v->value.GetValue().value, 5.0);
    EXPECT_TRUE(v->IsFixed());
}

TEST(VariableEngineTest, StuckEngineKeepsValuesAndUndoesItsOwnFixes)
{
    VariableEngine engine;
    SymScalar a = Var(u"p", 7.0), b = Var(u"q", 9.0);
    gexpression* s = engine.BindExpression(SymAdd(a, b));
    gexpression* d = engine.BindExpression(SymSubtract(a, b));
    VariableEngine::SetBoundValue(s, SCReal(16.0));
    VariableEngine::SetBoundValue(d, SCReal(-2.0));
    engine.graph_changed = 1;
    engine.Solve();
    gvariable* va = engine.FindOrAddVariable(a);
    gvariable* vb = engine.FindOrAddVariable(b);
    // The values already satisfy both: nothing is overwritten by 1, 2, ...
    EXPECT_NEAR(va->value.GetValue().value, 7.0, 1e-12);
    EXPECT_NEAR(vb->value.GetValue().value, 9.0, 1e-12);
    const bool engineFixed = !engine.fixed_by_engine.Empty();
    engine.Solve();
    if (engineFixed) {
        // Fixes of the previous solve were undone before this one.
        for (const SCGObject& o : engine.fixed_by_engine.Items())
            EXPECT_TRUE(AsVariable(o.Get())->IsFixed());
    }
    engine.fixed_by_engine.ReleaseAll();
    engine.Clear();
    EXPECT_FALSE(va->IsFixed());
    EXPECT_FALSE(vb->IsFixed());
}

TEST(SymbolicEdgesTest, DistanceBindsAndFollowsItsVariable)
{
    VariableEngine engine;
    gpoint p(s_vector(0.0, 0.0)), q(s_vector(3.0, 4.0));
    SymScalar a = Var(u"a", 1.0);
    SymDistance d(&p, &q, SymAdd(a, SymScalar::ConstructInt(1)), SCReal(2.0), true);
    d.BindValueVariables(engine);
    EXPECT_TRUE(d.IsBound());
    engine.graph_changed = 1;
    engine.Solve();
    d.UpdateFromVariables();
    // Measured 5 = a + 1.
    EXPECT_NEAR(d.value.value, 5.0, 1e-12);
    SymDistance trial(&p, &q, SymAdd(a, SymScalar::ConstructInt(1)), SCReal(2.0), false);
    trial.BindValueVariables(engine);
    EXPECT_FALSE(trial.IsBound());
}

TEST(SymbolicEdgesTest, DegreeAndSupplementAnglesAreConverted)
{
    gline l1(s_line(s_vector(1.0, 0.0), SCReal(0.0)));
    gline l2(s_line(s_vector(0.0, 1.0), SCReal(0.0)));
    struct Case {
        double value;
        std::uint8_t flags;
        double radians;
    } cases[] = {{90.0, FlaggedSymScalar::Degrees, M_PI / 2},
                 {30.0, FlaggedSymScalar::Degrees | FlaggedSymScalar::Supplement, M_PI - M_PI / 6},
                 {1.0, FlaggedSymScalar::Supplement, M_PI - 1.0},
                 {0.5, 0, 0.5}};
    for (const Case& c : cases) {
        SymAngle angle(&l1, &l2, FlaggedSymScalar(SymScalar::ConstructReal(SCReal(c.value)), c.flags));
        EXPECT_NEAR(angle.value.value, c.radians, 1e-12);
        angle.gangle::SetValue(SCReal(0.0));
        angle.ApplySymbolicValue();
        EXPECT_NEAR(angle.value.value, c.radians, 1e-12) << int(c.flags);
        angle.SetNumericValue(SCReal(c.value));
        EXPECT_NEAR(angle.value.value, c.radians, 1e-12);
        EXPECT_NEAR(angle.GetSymbolicValue().GetValue().value, c.radians, 1e-12);
        // A value set with its flags converts the same way.
        SymAngle reset(&l1, &l2, FlaggedSymScalar(SymScalar::ConstructInt(0), 0));
        reset.SetValue(FlaggedSymScalar(SymScalar::ConstructReal(SCReal(c.value)), c.flags));
        EXPECT_NEAR(reset.value.value, c.radians, 1e-12) << int(c.flags);
        EXPECT_EQ(reset.flagged.GetFlags(), c.flags);
    }
}

TEST(SymbolicEdgesTest, CountIsFlooredAndRaisedToThree)
{
    gpoint p;
    SymCount n(&p, SymScalar::ConstructInt(5), SCReal(5.0));
    n.SetNumericValue(SCReal(2.7));
    EXPECT_EQ(n.count, 3);
    n.SetNumericValue(SCReal(7.9));
    EXPECT_EQ(n.count, 7);
}

TEST(CoordinateEdgesTest, TypeIdsAndKinds)
{
    gpoint p, q;
    gline l;
    gbasic_circle k;
    const std::pair<RefHandle<edge>, std::pair<int, int>> cases[] = {
        {RefHandle<edge>(new gcoordinates(&p, s_vector(0.0, 0.0))), {81, 41}},
        {RefHandle<edge>(new gvector_difference(&p, &q, s_vector(0.0, 0.0))), {69, 33}},
        {RefHandle<edge>(new gline_equation(&l, s_line())), {82, 42}},
        {RefHandle<edge>(new gcircle_equation(&k, s_circle())), {83, 42}},
    };
    for (const auto& [e, ids] : cases) {
        EXPECT_EQ(e->GetTypeId(), ids.first);
        EXPECT_EQ(e->GetKindCode(), ids.second);
    }
}

TEST(CoordinateEdgesTest, CircleComponentsWithNegativeSquareGiveRadiusZero)
{
    gbasic_circle k(s_circle(s_vector(0.0, 0.0), SCReal(1.0)));
    SymCircleEquation e(&k, SymCircle(SymScalar::ConstructInt(0), SymScalar::ConstructInt(0), SymScalar::ConstructInt(1)),
                        SymScalar::ConstructInt(0));
    e.SetNumericComponents({SCReal(2.0), SCReal(0.0), SCReal(5.0)});
    EXPECT_EQ(e.circle.radius.value, 0.0);
    EXPECT_EQ(e.circle.center.x.value, -1.0);
    EXPECT_EQ(e.circle.center.y.value, 0.0);
}

TEST(CoordinateEdgesTest, StepsPlaceTheirTargetsAndKeepTheLineSense)
{
    // Steps hold counted handles: the objects live on the heap.
    RefHandle<gpoint> p(new gpoint());
    RefHandle<gcoordinates> c(new gcoordinates(p.Get(), s_vector(2.0, -3.0)));
    construct_c_coordinates step(p.Get(), c.Get());
    step.Compute();
    EXPECT_TRUE(c->IsSatisfied(SCReal(1e-12)));
    c->coordinates = s_vector(SCReal(INFINITY), SCReal(0.0));
    step.Compute();
    EXPECT_EQ(p->as_point().x.value, 2.0);

    RefHandle<gline> l(new gline(s_line(s_vector(0.0, 1.0), SCReal(-1.0))));
    RefHandle<gline_equation> eq(new gline_equation(l.Get(), s_line(s_vector(0.0, -1.0), SCReal(1.0))));
    construct_l_equation ls(l.Get(), eq.Get());
    ls.Prepare();
    EXPECT_TRUE(ls.changed);
    ls.Compute();
    EXPECT_GT(l->as_line().normal.y.value, 0.0);
    // The same set of points: the negated equation.
    EXPECT_NEAR(l->as_line().constant.value, -1.0, 1e-12);
    ls.Prepare();
    EXPECT_FALSE(ls.changed);
    // The line placed against its negated equation satisfies it; another
    // line does not.
    EXPECT_TRUE(eq->IsSatisfied(SCReal(1e-12)));
    l->SetNumericLine(s_line(s_vector(0.0, 2.0), SCReal(-2.0)));
    EXPECT_TRUE(eq->IsSatisfied(SCReal(1e-12)));
    l->SetNumericLine(s_line(s_vector(0.0, 1.0), SCReal(1.0)));
    EXPECT_FALSE(eq->IsSatisfied(SCReal(1e-9)));
}

TEST(AnimationEdgeTest, SetRangeStoresOrRefuses)
{
    gline line(s_line(s_vector(0.0, 1.0), SCReal(0.0)));
    gpoint p(s_vector(3.0, 0.0));
    ganimation a(&p, &line, SCReal(42.0), SCReal(0.0), SCReal(1.0));
    SCReal t;
    line.ProjectPoint(s_vector(3.0, 0.0), &t);
    EXPECT_NEAR(a.parameter.value, t.value, 1e-12);
    p.SetPoint(s_vector(5.0, 0.0));
    EXPECT_TRUE(a.SetRange(u"0", u"2"));
    EXPECT_EQ(a.from.value, 0.0);
    EXPECT_EQ(a.to.value, 2.0);
    SCReal t5;
    line.ProjectPoint(s_vector(5.0, 0.0), &t5);
    EXPECT_NEAR(a.parameter.value, t5.value, 1e-12);
    // Ignored values answer false and leave the range: too large, not
    // finite, or text the number parser reads as 0 or cuts short.
    for (const char16_t* to : {u"2000000", u"infinity", u"1e400", u"", u"3x", u"-", u"1e"}) {
        EXPECT_FALSE(a.SetRange(u"0", to)) << std::string(to, to + std::char_traits<char16_t>::length(to));
        EXPECT_FALSE(a.SetRange(to, u"1"));
        EXPECT_EQ(a.from.value, 0.0);
        EXPECT_EQ(a.to.value, 2.0);
    }
    EXPECT_TRUE(a.SetRange(u" -1.5e0 ", u".5"));
    EXPECT_EQ(a.from.value, -1.5);
    EXPECT_EQ(a.to.value, 0.5);
    SymAnimation s(&p, &line, Var(u"t", 0.0));
    EXPECT_EQ(s.GetFromText(6), SCReal(0.0).Format(6));
    EXPECT_EQ(s.GetToText(6), SCReal(1.0).Format(6));
}

namespace {

double Len(double x, double y) { return std::hypot(x, y); }

void ExpectAt(const gobject* p, double x, double y, const char* when)
{
    EXPECT_NEAR(p->as_point().x.value, x, 1e-9) << when;
    EXPECT_NEAR(p->as_point().y.value, y, 1e-9) << when;
}

double Dist(const gobject* a, const gobject* b)
{
    const s_vector p = a->as_point(), q = b->as_point();
    return Len((p.x - q.x).value, (p.y - q.y).value);
}

// Signed distance of p from the line, measured with a unit normal.
double LineValue(const s_line& l, const s_vector& p)
{
    return (l.normal.x * p.x + l.normal.y * p.y + l.constant).value / Len(l.normal.x.value, l.normal.y.value);
}

}  // namespace

// Random figures of points given by coordinates, a line and a circle given by
// equations, points placed by two distances and a line placed by an
// incidence and an angle, all with values over variables bound through the
// variable engine. Each figure is planned and evaluated; every constraint is
// measured from the placed shapes against the test's own numbers, after the
// variables change and after coordinate points are dragged (their variables
// then follow through the variable engine).
TEST(ValueEdgesPropertyTest, ConstraintsHoldUnderVariableChangesAndDrags)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(-4, 4), small(-0.05, 0.05);
        // The values the figure is built from: P0 = (a0, b0 + 1), P1 = (a1, b1),
        // the line s·x + y + c = 0, the circle of centre (f, e) and radius rho,
        // Q at distances d1, d2 from P0, P1, S at distances d3, d4 from the
        // line and P0, and M through P1 at an angle of alpha degrees to the line.
        double a0 = u(rng), b0 = u(rng), a1 = u(rng), b1 = u(rng), s = u(rng), c = u(rng), e = u(rng), f = u(rng);
        double rho = 1 + std::fabs(u(rng)), alpha = 20 + 140 * (u(rng) + 4) / 8;
        const double qx = u(rng), qy = u(rng), sx = u(rng), sy = u(rng);
        const double d1 = Len(qx - a0, qy - b0 - 1), d2 = Len(qx - a1, qy - b1);
        const double d3 = std::fabs(s * sx + sy + c) / Len(s, 1), d4 = Len(sx - a0, sy - b0 - 1);
        SymScalar va0 = Var(u"a0", a0), vb0 = Var(u"b0", b0), va1 = Var(u"a1", a1), vb1 = Var(u"b1", b1);
        SymScalar vs = Var(u"s", s), vc = Var(u"c", c), ve = Var(u"e", e), vf = Var(u"f", f), vrho = Var(u"rho", rho);
        SymScalar vd1 = Var(u"d1", d1), vd2 = Var(u"d2", d2), vd3 = Var(u"d3", d3), vd4 = Var(u"d4", d4);
        SymScalar valpha = Var(u"alpha", alpha);
        const SymScalar one = SymScalar::ConstructInt(1);

        constraint_engine g;
        VariableEngine variables;
        auto* p0 = new gpoint(s_vector(0.0, 0.0));
        auto* p1 = new gpoint(s_vector(1.0, 0.0));
        auto* q = new gpoint(s_vector(qx + small(rng), qy + small(rng)));
        auto* sp = new gpoint(s_vector(sx + small(rng), sy + small(rng)));
        // Drawn where its equation puts it: side codes are read from the
        // shapes as they are before the first evaluation.
        auto* line = new gline(s_line(s_vector(s, 1.0), SCReal(c)));
        auto* m = new gline(s_line(s_vector(1.0, 0.0), SCReal(0.0)));
        auto* centre = new gpoint(s_vector(0.0, 0.0));
        auto* rim = new gpoint(s_vector(1.0, 0.0));
        for (gobject* o : std::initializer_list<gobject*>{p0, p1, q, sp, line, m, centre, rim})
            ASSERT_TRUE(g.AddObject(o));
        auto* circle = new gcircle(centre, rim);
        ASSERT_TRUE(g.AddObject(circle));
        for (gobject* o : std::initializer_list<gobject*>{q, sp, m})
            o->SetHold(HoldFlag::held, false);
        std::vector<gobject*> edges = {
            new SymCoordinates(p0, SymVector(va0, SymAdd(vb0, one))),
            new SymCoordinates(p1, SymVector(va1, vb1)),
            new SymLineEquation(line, SymLine::ConstructABC(vs, one, vc, false), SymScalar::ConstructInt(0), false),
            new SymCircleEquation(circle, SymCircle(vf, ve, vrho), SymScalar::ConstructInt(0)),
            new SymDistance(q, p0, vd1, SCReal(d1), true),
            new SymDistance(q, p1, vd2, SCReal(d2), true),
            new SymDistance(sp, line, vd3, SCReal(d3), true),
            new SymDistance(sp, p0, vd4, SCReal(d4), true),
            new gincidence(p1, m),
            new SymAngle(m, line, FlaggedSymScalar(valpha, FlaggedSymScalar::Degrees)),
        };
        for (gobject* o : edges)
            ASSERT_TRUE(g.AddObject(o));
        // Bound after the first placement, which the binding measures.
        EXPECT_EQ(g.Update(), 0);
        for (gobject* o : edges)
            o->BindValueVariables(variables);
        variables.graph_changed = 1;
        variables.Solve();

        auto check = [&](const char* when) {
            ExpectAt(p0, a0, b0 + 1, when);
            ExpectAt(p1, a1, b1, when);
            const s_line l = line->as_line();
            // The line's equation up to a common factor.
            const double k = Len(s, 1) / Len(l.normal.x.value, l.normal.y.value);
            const double sign = (l.normal.y.value > 0) ? 1 : -1;
            EXPECT_NEAR(sign * k * l.normal.x.value, s, 1e-9) << when;
            EXPECT_NEAR(sign * k * l.normal.y.value, 1, 1e-9) << when;
            EXPECT_NEAR(sign * k * l.constant.value, c, 1e-9) << when;
            const s_circle kc = circle->as_circle();
            EXPECT_NEAR(kc.center.x.value, f, 1e-9) << when;
            EXPECT_NEAR(kc.center.y.value, e, 1e-9) << when;
            EXPECT_NEAR(kc.radius.value, rho, 1e-9) << when;
            ExpectAt(centre, f, e, when);
            EXPECT_NEAR(Dist(rim, centre), rho, 1e-9) << when;
            // Two distances from two points: placed exactly when the
            // triangle inequality allows it.
            const double base = Dist(p0, p1);
            if (d1 + d2 > base + 1e-6 && std::fabs(d1 - d2) < base - 1e-6) {
                EXPECT_NEAR(Dist(q, p0), d1, 1e-9) << when;
                EXPECT_NEAR(Dist(q, p1), d2, 1e-9) << when;
            }
            // A distance from a line and one from a point: S keeps its side
            // of the line, and is placed when the point reaches that side.
            const double hp = LineValue(l, p0->as_point()), hs = LineValue(l, sp->as_point());
            const double reach = hp * hs > 0 ? std::fabs(std::fabs(hp) - d3) : std::fabs(hp) + d3;
            if (reach < d4 - 1e-6) {
                EXPECT_NEAR(std::fabs(LineValue(l, sp->as_point())), d3, 1e-9) << when;
                EXPECT_NEAR(Dist(sp, p0), d4, 1e-9) << when;
            }
            // M passes through P1 and meets the line at alpha or its
            // supplement (lines carry no sense).
            const s_line lm = m->as_line();
            EXPECT_NEAR(LineValue(lm, p1->as_point()), 0.0, 1e-9) << when;
            const double n1 = Len(l.normal.x.value, l.normal.y.value), n2 = Len(lm.normal.x.value, lm.normal.y.value);
            const double cosine = (l.normal.x * lm.normal.x + l.normal.y * lm.normal.y).value / (n1 * n2);
            EXPECT_NEAR(std::fabs(cosine), std::fabs(std::cos(alpha * M_PI / 180)), 1e-9) << when;
        };
        auto evaluate = [&]() {
            for (gobject* o : edges)
                o->UpdateFromVariables();
            g.graph_changed = 1;
            EXPECT_EQ(g.Update(), 0);
        };
        evaluate();
        check("planned");
        for (int step = 0; step < 6; ++step) {
            if (step % 2 == 0) {
                // New values for some variables, as a user would type them.
                a0 += small(rng), b1 += small(rng), s += small(rng), c += small(rng), e += small(rng), f += small(rng);
                rho += std::fabs(small(rng)), alpha += 10 * small(rng);
                const std::pair<SymScalar*, double> set[] = {{&va0, a0}, {&vb1, b1}, {&vs, s},  {&vc, c},
                                                             {&ve, e},   {&vf, f}, {&vrho, rho}, {&valpha, alpha}};
                for (const auto& [var, x] : set)
                    variables.FindOrAddVariable(*var)->SetNumericValue(SCReal(x));
                variables.ReevaluateExpressionVertices();
                variables.ResetExpressionVertexValues();
                evaluate();
                check("variables changed");
            } else {
                // Drag a coordinate point: its variables follow through the
                // variable engine, and the points placed from it follow.
                gpoint* dragged = rng() % 2 ? p0 : p1;
                const s_vector to(dragged->as_point().x + small(rng), dragged->as_point().y + small(rng));
                dragged->SetKnownPosition(to);
                for (gobject* o : edges)
                    if (static_cast<edge*>(o)->end1 == dragged) {
                        o->PushMeasuredValue(variables);
                        o->ReplanBoundVariables(variables);
                    }
                EXPECT_EQ(variables.Solve(), 0);
                (dragged == p0 ? a0 : a1) = to.x.value;
                (dragged == p0 ? b0 : b1) = to.y.value - (dragged == p0 ? 1 : 0);
                evaluate();
                check("dragged");
            }
        }
    }
}

// The animation edge is an on-curve edge of its own type and kind; it seats
// and places its point on lines, circles and conics alike.
TEST(AnimationEdgeTest, PlacesOnEveryCurveKind)
{
    RefHandle<gpoint> p(new gpoint(s_vector(3.0, 1.0)));
    RefHandle<gline> line(new gline(s_line(s_vector(0.0, 1.0), SCReal(0.0))));
    RefHandle<gbasic_circle> circle(new gbasic_circle(s_circle(s_vector(1.0, 1.0), SCReal(2.0))));
    // x^2/4 + y^2 = 1.
    RefHandle<gellipse> conic(new gellipse(s_ellipse::ConstructFromCoefficients(
        SCReal(0.25), SCReal(1.0), SCReal(0.0), SCReal(0.0), SCReal(0.0), SCReal(-1.0))));
    auto onCurve = [](const gobject* k, const s_vector& q) {
        if (k->IsLineLike())
            return std::fabs((k->as_line().normal.y * q.y + k->as_line().normal.x * q.x + k->as_line().constant).value);
        if (k->GetTypeId() == GType::BasicCircle)
            return std::fabs(Len((q.x - 1.0).value, (q.y - 1.0).value) - 2.0);
        return std::fabs(q.x.value * q.x.value / 4 + q.y.value * q.y.value - 1);
    };
    for (gobject* curve : std::initializer_list<gobject*>{line.Get(), circle.Get(), conic.Get()}) {
        SCOPED_TRACE(curve->GetTypeId());
        RefHandle<ganimation> a(new ganimation(p.Get(), curve, SCReal(0.0), SCReal(0.0), SCReal(1.0)));
        EXPECT_NE(dynamic_cast<gon_curve*>(a.Get()), nullptr);
        EXPECT_EQ(a->GetTypeId(), 75);
        EXPECT_EQ(a->GetKindCode(), GKind::Animation);
        // Seated at the projection of (3, 1).
        const s_point seat = a->CurvePointAt(a->parameter);
        EXPECT_LT(onCurve(curve, seat), 1e-9);
        for (double t : {0.3, 1.7, -2.0}) {
            a->SetParameter(SCReal(t));
            construct_p_animation step(p.Get(), a.Get());
            step.Prepare();
            step.Compute();
            const s_vector at = p->as_point();
            EXPECT_LT(onCurve(curve, at), 1e-9) << t;
            const s_point expected = a->CurvePointAt(SCReal(t));
            EXPECT_NEAR(at.x.value, expected.x.value, 1e-12) << t;
            EXPECT_NEAR(at.y.value, expected.y.value, 1e-12) << t;
        }
        p->SetPoint(s_vector(3.0, 1.0));
    }
}
