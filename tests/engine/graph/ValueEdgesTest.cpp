// The variable engine, the symbolic value edges, the coordinate and equation
// edges and the animation edge.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/graph/AnimationEdge.h"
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
    EXPECT_FALSE(a.SetRange(u"0", u"2000000"));
    EXPECT_EQ(a.to.value, 2.0);
    SymAnimation s(&p, &line, Var(u"t", 0.0));
    EXPECT_EQ(s.GetFromText(6), SCReal(0.0).Format(6));
    EXPECT_EQ(s.GetToText(6), SCReal(1.0).Format(6));
}
