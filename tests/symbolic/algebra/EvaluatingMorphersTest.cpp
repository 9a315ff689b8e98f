// Evaluating morphers: which nodes each one takes, what it makes of them,
// and the hooks through which integrals, sums and curves are evaluated.
#include "symbolic/algebra/EvaluatingMorphers.h"

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "symbolic/algebra/ImplicitizationHook.h"
#include "symbolic/algebra/SymParametricCurve.h"
#include "symbolic/nodes/DerivativeRValue.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/EvaluateAtRValue.h"
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/RVAssumption.h"
#include "symbolic/nodes/SolveRValue.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/UnevaluatedSumRValue.h"

using namespace algebratest;

namespace {

SymScalar Sin(const SymScalar& u) { return SymSin(u, false); }
SymScalar Cos(const SymScalar& u) { return SymCos(u, false); }

// Both sides are passed as they stand, so tests can build equations such as 3x = 0 whose left side
// still carries a constant factor.
SymScalar Equation(const SymScalar& l, const SymScalar& r) { return EqualRValue::ConstructSides(l, r, false, true); }

SymScalar Sum(const SymScalar& f, const SymScalar& k, const SymScalar& l, const SymScalar& u)
{
    return SymScalar(new UnevaluatedSumRValue(f, k, l, u));
}

TEST(EvaluatingMorphersTest, EachTakesOnlyItsNodes)
{
    const SymScalar x = Var("x", 0.5);
    const SymScalar plain = Add(Pow(x, 2), Int(1));
    const SymScalar equation = Equation(Mul(Int(3), x), Int(0));
    const DoIntegralMorpher integral;
    const DoDerivativeMorpher derivative;
    const DoEvaluateAtMorpher evaluateAt;
    const EvaluateSumsMorpher sums;
    const PerformSolveMorpher solve;
    const SimplifyEquationMorpher simplifyEquation;
    const PerformImplicitizationMorpher implicitize(0);
    // SimplifyEquationMorpher is left out of the array because equations with a zero right side
    // are what it works on: given 3x = 0 it could return a new node, and the pointer check on the
    // equation below would fail. It is only checked against the plain sum.
    const ExpressionMorpher* morphers[] = {&integral, &derivative, &evaluateAt, &sums, &solve, &implicitize};
    for (const ExpressionMorpher* m : morphers) {
        EXPECT_FALSE(m->IsApplicable(plain));
        // Node pointers are compared instead of structure, so a morpher that rebuilds an equal
        // expression fails too. An expression that is not taken must come back as the very same
        // node.
        EXPECT_EQ(m->Morph(plain).GetNode(), plain.GetNode());
        EXPECT_EQ(m->Morph(equation).GetNode(), equation.GetNode());
    }
    EXPECT_EQ(simplifyEquation.Morph(plain).GetNode(), plain.GetNode());
}

TEST(EvaluatingMorphersTest, SumsAndIntegralsGetTheirClosedForms)
{
    const SymScalar k = Var("k", 0.0);
    const SymScalar n = Var("n", 7.0);
    const SymScalar x = Var("x", 0.0);
    // The expected value follows from n(n + 1)/2 with n = 100, which is 100 * 101 / 2 = 5050.
    const SymScalar gauss = Sum(k, k, Int(1), Int(100));
    const SymScalar split = Sum(Add(k, Int(1)), k, Int(1), n);         // sum of k + sum of 1
    const SymScalar partly = Sum(Add(k, Pow(k, -1)), k, Int(1), n);    // no closed form for 1/k
    // The antiderivative x^2/2 between 0 and 1 gives 1/2, expected as an exact fraction and not as
    // a decimal.
    const SymScalar integral(new IntegralRValue(x, x, Int(0), Int(1)));
    EXPECT_TRUE(SameExpression(DoIntegralMorpher().Morph(gauss), Int(5050)));
    EXPECT_TRUE(SameExpression(DoIntegralMorpher().Morph(integral), Rat(1, 2)));
    // A single term is left to DoIntegralMorpher.
    EXPECT_EQ(EvaluateSumsMorpher().Morph(gauss).GetNode(), gauss.GetNode());
    // A sum of sums is kept only when every part has a closed form.
    EXPECT_EQ(EvaluateSumsMorpher().Morph(partly).GetNode(), partly.GetNode());
    // The upper limit is the symbol n, so the result is a formula: n(n + 1)/2 from the k part plus
    // n from the ones. With n = 7 that is 28 + 7 = 35. The comparison is made on expanded forms
    // because the closed form may be grouped differently.
    const SymScalar evaluated = EvaluateSumsMorpher().Morph(split);
    EXPECT_TRUE(SameExpanded(evaluated, Add(Div(Mul(n, Add(n, Int(1))), Int(2)), n))) << Text(evaluated);
}

TEST(EvaluatingMorphersTest, DerivativesAndEvaluationsAreCarriedOut)
{
    const SymScalar x = Var("x", 0.5);
    // This node only records the derivative of x^3 by x. Nothing is differentiated until
    // DoDerivativeMorpher is applied to it.
    const SymScalar delayed(new DelayedEvaluationDerivativeRValue(Pow(x, 3), x));
    EXPECT_TRUE(SameExpression(DoDerivativeMorpher().Morph(delayed), Mul(Int(3), Pow(x, 2))));
    // diff*(x^3, x) at x = 2 -> 12
    const SymScalar at = delayed->Substitute(x, Int(2), true);
    // The 2 cannot simply replace x, because x is also the variable of differentiation. The
    // substitution therefore has to produce a node that keeps the derivative and the point apart.
    ASSERT_EQ(at.GetTypeId(), NodeType::EvaluateAt);
    // The inner pass must come first: it turns the derivative into 3x^2, and the outer pass then
    // puts in x = 2, giving 3 * 4 = 12. Putting 2 in first would leave the constant 8, whose
    // derivative is 0.
    const SymScalar value = MorphEveryNode(MorphEveryNode(at, DoDerivativeMorpher()), DoEvaluateAtMorpher());
    EXPECT_TRUE(SameExpression(value, Int(12))) << Text(value);
}

TEST(EvaluatingMorphersTest, DerivativeOfSolveAndImplicitizeStaysUnevaluated)
{
    const SymScalar x = Var("x", 0.5);
    const SymScalar t = Var("t", 0.5);
    const SymScalar solve(new SolveRValue(Equation(Pow(x, 2), Int(2)), x, SCReal(1.0)));
    const SymScalar curve(new ImplicitizeRValue(Sin(t), Cos(t), t));
    for (const SymScalar& e : {solve, curve}) {
        // Each node is differentiated by the variable it was built with: x for the equation x^2 =
        // 2, t for the curve.
        const SymScalar& by = e.GetTypeId() == NodeType::Solve ? x : t;
        const SymScalar d(new DerivativeRValue(e, by));
        // The two kinds of derivative node take different routes. The ordinary one is tried by
        // Simplify and the delayed one by DoDerivativeMorpher, and both must hand back a
        // derivative node of their own kind when no rule applies.
        const SymScalar simplified = d.Simplify();
        EXPECT_EQ(simplified.GetTypeId(), NodeType::Derivative) << Text(simplified);
        const SymScalar delayed(new DelayedEvaluationDerivativeRValue(e, by));
        EXPECT_EQ(DoDerivativeMorpher().Morph(delayed).GetTypeId(), NodeType::DelayedEvaluationDerivative);
    }
}

TEST(EvaluatingMorphersTest, EquationsLoseTheirConstantFactors)
{
    const SymScalar x = Var("x", 0.5);
    const SymScalar f = SymSin(Add(x, Int(1)), false);
    const SymScalar threeF = Equation(Mul(f, Int(3)), Int(0));
    const SymScalar result = SimplifyEquationMorpher().Morph(threeF);
    ASSERT_EQ(result.GetTypeId(), NodeType::Equal);
    // The cast is valid only because the assertion above has stopped the test for any other node
    // type.
    const auto& equation = static_cast<const EqualRValue&>(*result);
    EXPECT_TRUE(SameExpression(equation.First(), f));
    EXPECT_TRUE(equation.Second().IsZero());
    // With 1 on the right there is nothing to remove, and the same node must come back, not an
    // equal copy.
    const SymScalar notZero = Equation(f, Int(1));
    EXPECT_EQ(SimplifyEquationMorpher().Morph(notZero).GetNode(), notZero.GetNode());
}

TEST(EvaluatingMorphersTest, BivariateFormKeepsTheValue)
{
    const SymScalar X = Var("X", 0.3);
    const SymScalar Y = Var("Y", -0.8);
    const BivariatePolynomialMorpher morpher(X, Y);
    // Y does not occur here, so the morpher has nothing to collect in two variables and must
    // return its argument's own node.
    const SymScalar xOnly = Add(Pow(X, 2), Int(1));
    EXPECT_EQ(morpher.Morph(xOnly).GetNode(), xOnly.GetNode());
    // X/2 + Y/3 + (X + Y)^2: the numeric denominators must not be cleared
    // from a value.
    const SymScalar e = Add(Add(Div(X, Int(2)), Div(Y, Int(3))), Pow(Add(X, Y), 2));
    // At X = 0.3 and Y = -0.8 the value is 0.15 - 0.2667 + 0.25 = 0.1333. Multiplying by 6 to
    // clear the denominators would make it 0.8, a different value although the polynomial has the
    // same zeros.
    const SymScalar collected = morpher.Morph(e);
    EXPECT_TRUE(SameExpanded(collected, e)) << Text(collected);
    // On P = 0 clearing them is harmless.
    const SymScalar onZero = morpher.Morph(Equation(e, Int(0)));
    EXPECT_EQ(onZero.GetTypeId(), NodeType::Equal);
}

// The unit circle for any curve, when the test hook is registered.
bool UnitCircle(SymParametricCurve& curve, SymScalar& equation)
{
    const SymScalar X = Var("X", 0.0);
    const SymScalar Y = Var("Y", 0.0);
    (void)curve;
    // The hook answers through this reference and its return value. As the curve is ignored, the
    // same circle comes back for (a cos t, sin t), which is enough here because the test looks at
    // node types and not at the equation itself.
    equation = Equation(Sub(Add(Pow(X, 2), Pow(Y, 2)), Int(1)), Int(0));
    return true;
}

TEST(EvaluatingMorphersTest, ImplicitizationWaitsForItsHookAndKeepsAssumptions)
{
    const SymScalar t = Var("t", 0.4);
    const SymScalar a = Var("a", 2.0);
    const SymScalar node(new ImplicitizeRValue(Cos(t), Sin(t), t));
    // This check needs the hook to be unset on entry, so it has to run before the registration
    // below.
    EXPECT_EQ(PerformImplicitizationMorpher(0).Morph(node).GetNode(), node.GetNode()) << "no hook: unchanged";

    SetImplicitizationHook(&UnitCircle);
    const SymScalar plain = PerformImplicitizationMorpher(0).Morph(node);
    EXPECT_EQ(plain.GetTypeId(), NodeType::Equal) << Text(plain);
    // A coordinate with assumptions hands them to the equation.
    SymScalarList assumptions;
    assumptions.AppendCopy(SymScalar(new RVAssumption(a, 0)));
    // Only the first coordinate is wrapped. The assumption about a has to survive even though the
    // hook's equation does not mention a.
    const SymScalar assumed(new RVExpressionWithAssumptions(Mul(a, Cos(t)), assumptions));
    const SymScalar withAssumptions =
        PerformImplicitizationMorpher(0).Morph(SymScalar(new ImplicitizeRValue(assumed, Sin(t), t)));
    // The hook is shared by the whole program, so it is cleared before the assertion that follows.
    // A failing ASSERT leaves the test at once, and a hook still registered would then affect
    // later tests.
    SetImplicitizationHook(nullptr);
    ASSERT_EQ(withAssumptions.GetTypeId(), NodeType::ExpressionWithAssumptions) << Text(withAssumptions);
    // The order of nesting matters: the assumptions stay outside and the equation is their first
    // operand.
    EXPECT_EQ(withAssumptions->GetFirstOperand().GetTypeId(), NodeType::Equal);
}

}  // namespace
