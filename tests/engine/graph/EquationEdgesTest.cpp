// The conic equation edge, its step, and the function and parametric
// equation edges.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/graph/ConicEquationEdge.h"
#include "engine/graph/CurveEquationEdges.h"
#include "engine/graph/VariableEngine.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
SymScalar Var(const char16_t* name, double v) { return SymScalar::ConstructVariableText(name, SCReal(v)); }

s_ellipse Central(double cx, double cy, double angle, double a, double b, int type)
{
    const s_point m(cx, cy);
    const s_vector e1(std::cos(angle), std::sin(angle)), e2(-std::sin(angle), std::cos(angle));
    return s_ellipse::ConstructFromAxes(m, s_point(m + SCReal(a) * e1), s_point(m + SCReal(b) * e2), type);
}

// c1 x^2 + c2 y^2 + 2 c3 xy + 2 c4 x + 2 c5 y + c6 at p, evaluated here.
double EquationAt(const s_ellipse& c, double x, double y)
{
    return c.a.value * x * x + c.b.value * y * y + 2 * c.c.value * x * y + 2 * c.d.value * x +
           2 * c.e.value * y + c.f.value;
}

class TestGraph : public gobject, public SymDraggableCurve {
public:
    int GetTypeId() const override { return GType::FunctionGraph; }
};

}  // namespace

TEST(ConicEquationEdgeTest, TypeKindAndEquations)
{
    gellipse k;
    gellipse_equation e(&k, s_ellipse());
    EXPECT_EQ(e.GetTypeId(), 84);
    EXPECT_EQ(e.GetKindCode(), 42);
    EXPECT_EQ(e.Equations(), 5);
    const SCGObject copy = e.NewLike(&k, nullptr);
    EXPECT_EQ(copy->GetTypeId(), 84);
}

// x^2 + 4 y^2 - 4 = 0: the ellipse with semi-axes 2 and 1 about the origin.
TEST(ConicEquationEdgeTest, ComponentsMeasureAndSetNumericValues)
{
    gellipse k(Central(0.0, 0.0, 0.0, 2.0, 1.0, 0));
    const SymEllipse sym = SymEllipse::ConstructCoefficients(nullptr, Int(1), Int(4), Int(0), Int(0), Int(0), Int(-4));
    SymEllipseEquation e(&k, sym, Int(0));
    const double expected[] = {1, 4, 0, 0, 0, -4};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(e.GetComponent(i).GetValue().value, expected[i]) << i;
    EXPECT_EQ(e.GetComponent(9).GetValue().value, 1.0);
    EXPECT_TRUE(e.IsHomogeneous());
    EXPECT_TRUE(e.HasFixedComponent());
    EXPECT_TRUE(e.IsSatisfied(SCReal(1e-9)));
    // The measured coefficients are the end's, at the end's own scale.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(e.MeasureComponent(i).value, k.GetEllipse().GetCoefficient(i).value) << i;
    EXPECT_EQ(e.MeasureComponent(6).value, 0.0);
    // Replacing a coefficient changes only that one.
    e.SetComponent(5, Int(-16));
    EXPECT_EQ(e.GetComponent(5).GetValue().value, -16.0);
    EXPECT_EQ(e.GetComponent(1).GetValue().value, 4.0);
    e.SetComponent(6, Int(7));
    // The numeric conic of the components: semi-axes 4 and 2.
    e.SetNumericComponents({SCReal(1.0), SCReal(4.0), SCReal(0.0), SCReal(0.0), SCReal(0.0), SCReal(-16.0)});
    EXPECT_EQ(e.GetConic().type, s_ellipse::Ellipse);
    EXPECT_NEAR(e.GetConic().GetSemiMajorAxis().value, 4.0, 1e-12);
    EXPECT_NEAR(e.GetConic().GetSemiMinorAxis().value, 2.0, 1e-12);
    EXPECT_FALSE(e.IsSatisfied(SCReal(1e-9)));
}

// The satisfaction test against the numeric conics: the same curve at any
// scale and sign satisfies the edge, a moved one does not.
TEST(ConicEquationEdgeTest, SatisfiedUpToAFactorOverRandomConics)
{
    const unsigned seed = 8123;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-3.0, 3.0), len(0.5, 3.0), factor(0.2, 5.0);
    for (int n = 0; n < 200; ++n) {
        const int type = n % 2;
        const s_ellipse c = Central(u(rng), u(rng), u(rng), len(rng), len(rng), type);
        gellipse k(c);
        s_ellipse scaled = s_ellipse::ConstructFromCoefficients(c.a, c.b, c.c, c.d, c.e, c.f);
        scaled.ScaleCoefficients(SCReal((n % 3 == 0 ? -1.0 : 1.0) * factor(rng)));
        gellipse_equation e(&k, scaled);
        EXPECT_TRUE(e.IsSatisfied(SCReal(1e-9))) << "seed " << seed << " case " << n;
        k.SetEllipse(Central(c.center.x.value + 0.01, c.center.y.value, 0.0, 1.0, 1.0, type));
        EXPECT_FALSE(e.IsSatisfied(SCReal(1e-9))) << "seed " << seed << " case " << n;
    }
}

// Homogeneous components: the measured conic at another scale is brought
// to the scale of the fixed coefficient before it reaches the variables.
TEST(ConicEquationEdgeTest, BoundCoefficientTakesTheMeasuredValueAtTheFixedScale)
{
    // 3 (x^2 + y^2 - 9) = 0 measured; r2 in x^2 + y^2 - r2 = 0 is bound.
    s_ellipse measured = s_ellipse::ConstructFromCoefficients(1.0, 1.0, 0.0, 0.0, 0.0, -9.0);
    measured.ScaleCoefficients(SCReal(3.0));
    gellipse k(measured);
    VariableEngine engine;
    SymScalar r2 = Var(u"r2", 1.0);
    SymEllipseEquation e(&k, SymEllipse::ConstructCoefficients(nullptr, Int(1), Int(1), Int(0), Int(0), Int(0), SymNegate(r2)),
                         Int(0));
    SCReal f;
    ASSERT_TRUE(e.ComputeScaleFactor(&f));
    EXPECT_NEAR(f.value, 1.0 / 3.0, 1e-15);
    e.BindValueVariables(engine);
    EXPECT_TRUE(e.IsBound());
    engine.graph_changed = 1;
    engine.Solve();
    EXPECT_NEAR(engine.FindOrAddVariable(r2)->value.GetValue().value, 9.0, 1e-12);
    e.UpdateFromVariables();
    EXPECT_TRUE(e.IsSatisfied(SCReal(1e-9)));
}

TEST(ConicEquationEdgeTest, StepKeepsTheFirstAxisDirection)
{
    struct Case {
        const char* what;
        s_ellipse equation;
    };
    // The target's first axis points along +x.
    const s_ellipse target = Central(1.0, 2.0, 0.0, 3.0, 1.0, 0);
    s_ellipse negated = s_ellipse::ConstructFromCoefficients(target.a, target.b, target.c, target.d, target.e, target.f);
    negated.ScaleCoefficients(SCReal(-2.0));
    if ((negated.first_axis_end - negated.center).x > SCReal(0.0))
        negated.FlipOrientation();
    const Case cases[] = {
        {"reversed geometry", Central(1.0, 2.0, SCReal::Pi, 3.0, 1.0, 0)},
        {"negated coefficients", negated},
        {"same direction", target},
    };
    for (const Case& c : cases) {
        RefHandle<gellipse> k(new gellipse(target));
        RefHandle<gellipse_equation> e(new gellipse_equation(k.Get(), c.equation));
        construct_ellipse_equation step(k.Get(), e.Get());
        step.Compute();
        const s_ellipse& placed = k->GetEllipse();
        EXPECT_GT((placed.first_axis_end - placed.center).x.value, 0.0) << c.what;
        EXPECT_NEAR(placed.first_axis_end.x.value, 4.0, 1e-9) << c.what;
        EXPECT_TRUE(e->IsSatisfied(SCReal(1e-9))) << c.what;
        EXPECT_NEAR(EquationAt(placed, 1.0, 3.0), 0.0, 1e-9) << c.what;
        EXPECT_TRUE(k->IsDefined()) << c.what;
    }
}

TEST(CurveEquationEdgesTest, FunctionComponentsAreTheVariablesOtherThanTheParameter)
{
    TestGraph g;
    SymScalar x = Var(u"x", 0.0), a = Var(u"a", 2.0), b = Var(u"b", 5.0);
    SymFunctionEquation e(&g, SymAdd(SymMultiply(a, x), b), x);
    EXPECT_EQ(e.GetTypeId(), 86);
    EXPECT_EQ(e.GetKindCode(), 42);
    ASSERT_EQ(e.count, 2);
    EXPECT_TRUE(e.GetComponent(0).Equals(a));
    EXPECT_TRUE(e.GetComponent(1).Equals(b));
    EXPECT_TRUE(e.GetComponent(2).Equals(Int(0)));
    EXPECT_FALSE(e.NewLike(&g, nullptr).Get());
    e.SetComponent(0, Int(3));
    EXPECT_EQ(e.count, 2);
    EXPECT_TRUE(e.GetComponent(0).Equals(b));
    EXPECT_TRUE(e.GetComponent(1).Equals(Int(0)));
    EXPECT_EQ(e.F().EvaluateAt(x, SCReal(2.0)).value, 11.0);
    EXPECT_TRUE(e.GetEdgeParameterScalar().Equals(x));

    SymScalar t = Var(u"t", 0.0), k = Var(u"k", 1.0), m = Var(u"m", 1.0);
    SymParametricEquations p(&g, SymMultiply(k, t), SymAdd(SymMultiply(k, SymMultiply(t, t)), m), t);
    EXPECT_EQ(p.GetTypeId(), 87);
    EXPECT_EQ(p.count, 2);
}

// Dragging y = a x + b changes the curve's parameters; pushed into the
// variable engine they become the values of a and b.
TEST(CurveEquationEdgesTest, DraggedParametersBecomeVariableValues)
{
    TestGraph g;
    g.SetFreeVariables(std::vector<SymScalar>{Var(u"p", -1.5), Var(u"q", 4.0)});
    VariableEngine engine;
    SymScalar x = Var(u"x", 0.0), a = Var(u"a", 2.0), b = Var(u"b", 5.0);
    SymFunctionEquation e(&g, SymAdd(SymMultiply(a, x), b), x);
    EXPECT_EQ(e.MeasureComponent(1).value, 4.0);
    EXPECT_EQ(e.MeasureComponent(2).value, 0.0);
    e.BindValueVariables(engine);
    EXPECT_TRUE(e.IsBound());
    engine.graph_changed = 1;
    engine.Solve();
    EXPECT_NEAR(engine.FindOrAddVariable(a)->value.GetValue().value, -1.5, 1e-12);
    EXPECT_NEAR(engine.FindOrAddVariable(b)->value.GetValue().value, 4.0, 1e-12);
    e.UpdateFromVariables();
    EXPECT_NEAR(e.F().GetValue().value, 4.0, 1e-12);  // at x = 0

    // The numeric components set the variables and re-evaluate f.
    SymFunctionEquation free(&g, SymAdd(SymMultiply(Var(u"c", 0.0), x), Var(u"d", 0.0)), x);
    free.SetNumericComponents({SCReal(2.0), SCReal(7.0)});
    EXPECT_EQ(free.F().GetValue().value, 7.0);
    EXPECT_EQ(free.F().EvaluateAt(x, SCReal(1.0)).value, 9.0);
}
