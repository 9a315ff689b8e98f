// Calculus and solving nodes: texts, numeric values, derivatives and
// simplification.
#include <cmath>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "NodeTestSupport.h"
#include "TestSeed.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/DerivativeRValue.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/SolveRValue.h"
#include "symbolic/nodes/UnevaluatedSumRValue.h"

using namespace nodetest;

namespace {

// Constructs the node directly instead of calling Differentiate, so the derivative stays
// unevaluated until a test simplifies or evaluates it.
SymScalar Diff(const SymScalar& e, const SymScalar& v) { return SymScalar(new DerivativeRValue(e, v)); }
SymScalar Delayed(const SymScalar& e, const SymScalar& v)
{
    return SymScalar(new DelayedEvaluationDerivativeRValue(e, v));
}
SymScalar Integral(const SymScalar& f, const SymScalar& x, const SymScalar& a, const SymScalar& b)
{
    return SymScalar(new IntegralRValue(f, x, a, b));
}
SymScalar Antiderivative(const SymScalar& f, const SymScalar& x)
{
    return SymScalar(new IndefiniteIntegralRValue(f, x));
}
SymScalar Sum(const SymScalar& f, const SymScalar& k, const SymScalar& a, const SymScalar& b)
{
    return SymScalar(new UnevaluatedSumRValue(f, k, a, b));
}
// The start value is where the search for a root begins, and it is what GetLastRoot reports until
// a root has been found.
SymScalar Solve(const SymScalar& e, const SymScalar& x, double start = 1.0)
{
    return SymScalar(new SolveRValue(e, x, SCReal(start)));
}
SymScalar Equation(const SymScalar& a, const SymScalar& b) { return EqualRValue::ConstructSides(a, b, false, true); }

// Recomputes the value from the current values of the variables before reading it. Only the number
// is returned, so tests for results without a value look at the kind of GetNumericValue instead.
double Value(SymScalar e)
{
    e.ReevaluateNumeric();
    return e.GetValue().value;
}

}  // namespace

TEST(CalculusRValueTest, TextsOfEveryTarget)
{
    const SymScalar x = Var("x");
    const SymScalar k = Var("k");
    const SymScalar f = SymPower(x, Int(2));
    // Expected texts are put together from the operand's own text in the same target, so the cases
    // pin the wrapping of the calculus nodes and not the way a power is printed.
    const std::string fText = Text(f);
    const SymScalar definite = Integral(f, x, Int(0), Int(1));
    const SymScalar sum = Sum(SymPower(k, Int(2)), k, Int(1), Var("n"));
    const SymScalar solve = Solve(Equation(f, Int(2)), x);
    struct Case {
        std::u16string actual;
        std::string expected;
    };
    // The targets differ mainly in how they give the range: Maple joins the limits as x=0..1,
    // Mathematica groups them with the variable as {x,0,1}, and MuPAD and Derive list them as
    // separate arguments. For Derive a solve node becomes a quoted string.
    const Case cases[] = {
        {Diff(f, x).ToLinearText(), "diff(" + fText + ",x)"},
        {Diff(f, x)->ToNspireText(15), "d(" + Narrow(f->ToNspireText(15)) + ",x)"},
        {Diff(f, x)->ToMapleText(15), "diff(" + fText + ",x)"},
        {definite.ToLinearText(), "integrate(" + fText + ",x,0,1)"},
        {definite->ToMapleText(15), "int(" + Narrow(f->ToMapleText(15)) + ",x=0..1)"},
        {definite->ToMathematicaText(15), "Integrate[" + Narrow(f->ToMathematicaText(15)) + ",{x,0,1}]"},
        {definite->ToMuPADText(15), "int(" + Narrow(f->ToMuPADText(15)) + ",x,0,1)"},
        {Antiderivative(f, x).ToLinearText(), "integrate(" + fText + ",x)"},
        {Antiderivative(f, x)->ToMathematicaText(15), "Integrate[" + Narrow(f->ToMathematicaText(15)) + ",x]"},
        {Antiderivative(f, x)->ToMaximaText(15), "integrate(" + Narrow(f->ToMaximaText(15)) + ",x)"},
        {sum.ToLinearText(), "sum(" + Text(SymPower(k, Int(2))) + ",k=1,n)"},
        {sum->ToMapleText(15), "sum(" + Narrow(SymPower(k, Int(2))->ToMapleText(15)) + ",k=1..n)"},
        {sum->ToMathematicaText(15), "Sum[" + Narrow(SymPower(k, Int(2))->ToMathematicaText(15)) + ",{k,1,n}]"},
        {sum->ToDeriveText(15), "sum(" + Narrow(SymPower(k, Int(2))->ToDeriveText(15)) + ",k,1,n)"},
        {solve.ToLinearText(), "solve(" + Text(Equation(f, Int(2))) + ",x)"},
        {solve->ToMathematicaText(15), "Solve[" + Narrow(Equation(f, Int(2))->ToMathematicaText(15)) + ",x]"},
        {solve->ToDeriveText(15), "\"solve(" + Narrow(Equation(f, Int(2))->ToDeriveText(15)) + ",x)\""},
        {SymScalar(new ImplicitizeRValue(x, f, Var("t"))).ToLinearText(), "implicitize(x," + fText + ",t)"},
        {SymScalar(new ImplicitizeRValue(x, f, Var("t")))->ToMathematicaText(15),
         "Implicitize[x," + Narrow(f->ToMathematicaText(15)) + ",t]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Narrow(c.actual), c.expected);
}

TEST(CalculusRValueTest, ContentMathMLBindsTheVariable)
{
    const SymScalar x = Var("x");
    const ContentMathMLOptions options;
    // The bound variable comes first, then the limits, then the integrand. Taking x for both the
    // variable and the integrand keeps the expected strings short.
    EXPECT_EQ(Narrow(Integral(x, x, Int(0), Int(1))->ToContentMathML(options)),
              "<apply><int/><bvar><ci>x</ci></bvar><lowlimit><cn type = 'integer'>0</cn></lowlimit>"
              "<uplimit><cn type = 'integer'>1</cn></uplimit><ci>x</ci></apply>");
    EXPECT_EQ(Narrow(Antiderivative(x, x)->ToContentMathML(options)),
              "<apply><int/><bvar><ci>x</ci></bvar><ci>x</ci></apply>");
    EXPECT_EQ(Narrow(Diff(x, x)->ToContentMathML(options)), "<apply><diff/><ci>x</ci><ci>x</ci></apply>");
}

TEST(CalculusRValueTest, NumericValues)
{
    // These own values are chosen to show whether they are used: x = 2 is the upper end for the
    // antiderivative, while k = 100 must have no influence on sums over k.
    const SymScalar x = Var("x", 2.0);
    const SymScalar k = Var("k", 100.0);
    EXPECT_NEAR(Value(Integral(x, x, Int(0), Int(1))), 0.5, 1e-12);
    EXPECT_NEAR(Value(Integral(x, x, Int(1), Int(0))), -0.5, 1e-12) << "signed";
    // Equal limits give exactly zero, hence the comparison without a tolerance.
    EXPECT_EQ(Value(Integral(SymExp(x), x, Int(1), Int(1))), 0.0);
    // An antiderivative has no limits, so its value is the integral from 0 to the variable's
    // current value: 2^3 / 3 = 8/3.
    EXPECT_NEAR(Value(Antiderivative(SymPower(x, Int(2)), x)), 8.0 / 3.0, 1e-12) << "from 0 to x = 2";
    // 1 + 4 + 9 = 14; the index runs over its range and ignores the 100 stored in k.
    EXPECT_NEAR(Value(Sum(SymPower(k, Int(2)), k, Int(1), Int(3))), 14.0, 1e-12) << "whatever k's own value";
    // A lower limit above the upper one makes an empty sum with the value 0. Unlike an integral
    // with exchanged limits, it does not change sign.
    EXPECT_EQ(Value(Sum(k, k, Int(5), Int(3))), 0.0);
    EXPECT_NEAR(Value(Diff(SymSin(x, false), x)), std::cos(2.0), 1e-8);
}

TEST(CalculusRValueTest, SumsWithoutAFiniteTermCountHaveNoValue)
{
    const SymScalar k = Var("k");
    // Three ways to lack a usable term count: an infinite limit, a finite limit with far too many
    // terms to add up, and a limit that is itself indeterminate.
    EXPECT_EQ(SymScalar(Sum(k, k, Int(1), Infinity(1)))->GetNumericValue().kind, SCReal::Indeterminate);
    EXPECT_EQ(SymScalar(Sum(k, k, Int(1), Real(1e15)))->GetNumericValue().kind, SCReal::Indeterminate);
    EXPECT_EQ(SymScalar(Sum(k, k, Indeterminate(), Int(3)))->GetNumericValue().kind, SCReal::Indeterminate);
}

// The value of a calculus node is computed while an evaluation at new
// variable values is under way; its own evaluations must leave that pass's
// values alone.
TEST(CalculusRValueTest, NestedEvaluationKeepsTheOuterPass)
{
    const SymScalar x = Var("x", 0.0);
    const SymScalar e = SymAdd(x, Diff(SymPower(x, Int(2)), x));
    // The outer pass sets x to 3, so the sum is 3 + 2 * 3 = 9. A derivative taken at x's own value
    // 0 would contribute nothing.
    EXPECT_NEAR(e.EvaluateAt(x, SCReal(3.0)).value, 9.0, 1e-7);
    // Here x is the integration variable, the upper limit and a term of the outer sum at once. At
    // x = 2 the integral gives 2 and the term adds 2. A sample point left behind in x by the
    // integration could spoil that 4.
    const SymScalar area = SymAdd(Integral(x, x, Int(0), x), x);
    EXPECT_NEAR(area.EvaluateAt(x, SCReal(2.0)).value, 4.0, 1e-12);
}

TEST(CalculusRValueTest, SolveSearchesAroundItsLastRoot)
{
    const SymScalar x = Var("x");
    SymScalar root2 = Solve(Equation(SymPower(x, Int(2)), Int(2)), x);
    EXPECT_NEAR(Value(root2), std::sqrt(2.0), 1e-4);
    // A successful evaluation stores the root in the node, where later searches start.
    EXPECT_NEAR(static_cast<const SolveRValue&>(*root2).GetLastRoot().value, std::sqrt(2.0), 1e-4);

    // The root lies far from the start value 1, so the search has to widen its interval until it
    // takes in 100.
    EXPECT_NEAR(Value(Solve(Equation(x, Int(100)), x)), 100.0, 1e-3) << "widened beyond [0, 2]";
    // An expression that is not an equation is solved for zero: x^3 - 2 = 0 gives the cube root of
    // 2.
    EXPECT_NEAR(Value(Solve(SymSubtract(SymPower(x, Int(3)), Int(2)), x)), std::cbrt(2.0), 1e-4);

    // x^2 + 1 = 0 has no real root. The value becomes indeterminate, but the last root keeps its
    // start value, so a failed search does not lose the place to search from.
    SymScalar none = Solve(Equation(SymAdd(SymPower(x, Int(2)), Int(1)), Int(0)), x);
    EXPECT_EQ(SymScalar(none)->GetNumericValue().kind, SCReal::Indeterminate);
    EXPECT_EQ(static_cast<const SolveRValue&>(*none).GetLastRoot().value, 1.0) << "kept";

    // Roots of cos(x) - 1/2 near 1: pi/3; only in [0, pi] for an angle.
    SymScalar angle = Solve(SymSubtract(SymCos(x, false), Rat(1, 2)), x, -1.0);
    angle->SetSignCode(SignCode::BetweenZeroAndPi);
    EXPECT_NEAR(Value(angle), std::acos(0.5), 1e-4);

    // A rootless equation, so that the value computed on construction
    // leaves the last root as it starts.
    const SymScalar like = static_cast<const SolveRValue&>(*root2).CreateLike(SymAdd(SymPower(x, Int(2)), Int(1)), x);
    EXPECT_EQ(static_cast<const SolveRValue&>(*like).GetLastRoot().value, 1.0);
}

TEST(CalculusRValueTest, DerivativesOfTheNodes)
{
    const SymScalar x = Var("x", 3.0);
    const SymScalar y = Var("y", 5.0);
    const SymScalar t = Var("t");
    // d/dx integrate(t^2, t, 0, x) = x^2
    const SymScalar upper = Differentiate(Integral(SymPower(t, Int(2)), t, Int(0), x), x);
    EXPECT_NEAR(Value(upper.Simplify()), 9.0, 1e-12);
    // d/dx integrate(f, x) = f; by y it stays a derivative node.
    const SymScalar f = SymMultiply(x, y);
    // Differentiating by the integration variable undoes the integral and returns the very node of
    // the integrand, not just an equal expression.
    EXPECT_EQ(Differentiate(Antiderivative(f, x), x).GetNode(), f.GetNode());
    EXPECT_EQ(Differentiate(Antiderivative(f, x), y).GetTypeId(), NodeType::Derivative);
    // Sums differentiate their summand.
    const SymScalar k = Var("k");
    // The derivative of k * x by x is k, so the sum of k from 1 to 3 must give 6.
    const SymScalar dsum = Differentiate(Sum(SymMultiply(k, x), k, Int(1), Int(3)), x);
    ASSERT_EQ(dsum.GetTypeId(), NodeType::UnevaluatedSum);
    EXPECT_NEAR(Value(dsum), 6.0, 1e-12);
    // Solve and implicitize nodes stay unevaluated.
    EXPECT_EQ(Differentiate(Solve(Equation(SymPower(x, Int(2)), y), x), y).GetTypeId(), NodeType::Derivative);
    EXPECT_EQ(Differentiate(SymScalar(new ImplicitizeRValue(x, y, x)), x).GetTypeId(), NodeType::Derivative);
    // A derivative node differentiates into one of the same class.
    EXPECT_EQ(Differentiate(Delayed(SymPower(x, Int(3)), x), x).GetTypeId(), NodeType::DelayedEvaluationDerivative);
}

TEST(CalculusRValueTest, SimplifyingADerivativeEvaluatesIt)
{
    const SymScalar x = Var("x", 3.0);
    // Simplifying turns the derivative of x^2 into the product 2 * x, which is 6 at x = 3.
    const SymScalar d = Diff(SymPower(x, Int(2)), x).Simplify();
    EXPECT_EQ(d.GetTypeId(), NodeType::Product);
    EXPECT_NEAR(Value(d), 6.0, 1e-12);
    // The delayed kind is left alone: SimplifyExact returns the same node, so the derivative is
    // still there for a later substitution to act on.
    const SymScalar delayed = Delayed(SymPower(x, Int(2)), x);
    EXPECT_EQ(delayed->SimplifyExact().GetNode(), delayed.GetNode());
}

// The derivative of a solve node, or of an integral by another variable, is
// a derivative node of the same operands: simplifying keeps it.
TEST(CalculusRValueTest, UnevaluableDerivativeIsKeptNotSimplifiedForEver)
{
    const SymScalar x = Var("x", 1.0);
    const SymScalar y = Var("y", 2.0);
    const SymScalar solve = Solve(Equation(SymPower(x, Int(2)), y), x);
    const SymScalar d = Diff(solve, y);
    // Differentiating gives back a derivative node with the same operands. Simplifying such a
    // result again would never end, so the simplifier has to stop and keep the node.
    const SymScalar simplified = d.Simplify();
    ASSERT_EQ(simplified.GetTypeId(), NodeType::Derivative);
    EXPECT_TRUE(simplified->GetFirstOperand().Equals(solve));
    // The product rule brings the unevaluable derivative back inside a larger expression. The
    // check is only that simplification ends and yields an expression.
    const SymScalar twice = Diff(SymMultiply(Int(2), d), y).Simplify();
    EXPECT_NE(twice.GetTypeId(), NodeType::None);
    EXPECT_EQ(Diff(Antiderivative(SymMultiply(x, y), x), y).Simplify().GetTypeId(), NodeType::Derivative);
    // Mixed partials come back with the variables exchanged.
    const SymScalar t = Var("t", 3.0);
    const SymScalar both = Solve(Equation(SymPower(x, Int(2)), SymMultiply(y, t)), x);
    // With two variables the result of differentiating is not the same node but the one with t and
    // y exchanged, and the next round would exchange them back. Comparing with the previous form
    // alone would miss this cycle of two.
    const SymScalar mixed = Diff(Diff(both, t), y);
    EXPECT_EQ(mixed.Simplify().GetTypeId(), NodeType::Derivative);
    EXPECT_EQ(SymMultiply(mixed, x).Simplify().GetTypeId(), NodeType::Product);
}

TEST(CalculusRValueTest, SubstitutingIntoADelayedDerivativeEvaluatesItAtThePoint)
{
    const SymScalar x = Var("x");
    const SymScalar delayed = Delayed(SymSin(x, false), x);
    // Putting 2 in place of x inside the derivative would leave nothing to differentiate by. The
    // result therefore keeps the delayed node unchanged as first operand and records the equation
    // x = 2 as second.
    const SymScalar at = SubstituteIn(delayed, x, Int(2));
    ASSERT_EQ(at.GetTypeId(), NodeType::EvaluateAt);
    EXPECT_EQ(at->GetFirstOperand().GetNode(), delayed.GetNode());
    EXPECT_EQ(Text(at->GetSecondOperand()), Text(Equation(x, Int(2))));
}

TEST(CalculusRValueTest, IntegralOfASumExpandsIntoASumOfIntegrals)
{
    const SymScalar x = Var("x");
    const SymScalar integrand = SymAdd(x, SymSin(x, false));
    const SymScalar integral = Integral(integrand, x, Int(0), Int(1));
    // Expandable means that the integral can be split, expanded that nothing is left to split. An
    // integral over a sum is the first but not the second.
    EXPECT_TRUE(integral->IsExpandable());
    EXPECT_FALSE(integral->IsExpanded());
    const SymScalar expanded = integral->Expand();
    ASSERT_EQ(expanded.GetTypeId(), NodeType::Sum);
    EXPECT_EQ(expanded->GetOperandCount(), 2);
    EXPECT_EQ(expanded->GetFirstOperand().GetTypeId(), NodeType::Integral);
    // Splitting must not change the value, so the two integrals together are compared with the
    // original.
    EXPECT_NEAR(Value(expanded), Value(integral), 1e-12);
    // An integrand with a single term counts as expanded from the start.
    EXPECT_TRUE(Integral(x, x, Int(0), Int(1))->IsExpanded());
}

namespace {

// The integral of f from lo to hi by Simpson's rule on a fine grid: the
// reference the integral nodes are held to.
template <class F>
double FineIntegral(F f, double lo, double hi)
{
    // Must be even, since Simpson's rule takes the steps in pairs.
    const int n = 2000;
    const double h = (hi - lo) / n;
    // The end points have weight 1, odd inner points 4 and even ones 2. For f(x) = x on [0, 1]
    // with two steps, h is 0.5, the weighted sum is 0 + 1 + 4 * 0.5 = 3, and 3 * 0.5 / 3 gives
    // 0.5.
    double s = f(lo) + f(hi);
    for (int i = 1; i < n; ++i)
        s += (i % 2 == 1 ? 4 : 2) * f(lo + i * h);
    return s * h / 3;
}

}  // namespace

// An integral whose body holds other variables has their values wherever
// they are set: at new values of a and b (as a placement check evaluates
// them) and after a is substituted by an expression in b, its value is the
// integral at those values. The body's variables were read at their own
// values, so an integral looked independent of them, then changed (to 0)
// once one was substituted.
TEST(CalculusRValueTest, IntegralsTakeTheValuesOfTheirParametersAndKeepThemThroughSubstitution)
{
    // The seed is printed so that a failing run can be repeated with the same draws.
    const unsigned seed = TestSeed(20261219);
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    // The range stays away from zero, which keeps 1/b in the last case finite.
    std::uniform_real_distribution<double> draw(0.5, 2.0);
    // Own values of 1 for a and b will hardly ever match the drawn ones, so an integral that reads
    // them instead of the values passed in misses its reference.
    const SymScalar t = Var("t", 0.25), a = Var("a", 1.0), b = Var("b", 1.0);
    // A shared abbreviation of a^2, as the figure's results hold them.
    const SymScalar a2(new RVIntermediateVariable(u"w", SymMultiply(a, a)));
    const SymScalar s = SymSin(t, false), c = SymCos(t, false);
    // Describes one integral twice, as symbolic nodes and as plain functions of the same
    // quantities. Both descriptions must be changed together. The lambdas capture nothing, so they
    // convert to these function pointers.
    struct Case {
        const char* name;
        SymScalar integrand, lower, upper, value;  // a := value
        double (*f)(double t, double a, double b);
        double (*lo)(double a, double b);
        double (*hi)(double a, double b);
        double (*substituted)(double b);  // a's value once substituted
    };
    // The cases place the substituted variable in different spots: in the body alone, in a body
    // reached partly through the abbreviation, in a body whose upper limit is b, and in the body
    // and both limits.
    const Case cases[] = {
        {"linear", SymMultiply(a, t), Int(0), Int(1), SymAdd(b, Int(1)),
         [](double t, double a, double) { return a * t; }, [](double, double) { return 0.0; },
         [](double, double) { return 1.0; }, [](double b) { return b + 1; }},
        {"ellipse quarter", SymSqrt(SymAdd(SymMultiply(a2, SymMultiply(s, s)), SymMultiply(SymMultiply(b, b), SymMultiply(c, c)))),
         Int(0), SymDivide(SymPi(), Int(2)), SymMultiply(Int(2), b),
         [](double t, double a, double b) { return std::hypot(a * std::sin(t), b * std::cos(t)); },
         [](double, double) { return 0.0; }, [](double, double) { return M_PI / 2; }, [](double b) { return 2 * b; }},
        {"limits and body", SymSin(SymMultiply(a, t), false), Int(0), b, SymMultiply(b, b),
         [](double t, double a, double) { return std::sin(a * t); }, [](double, double) { return 0.0; },
         [](double, double b) { return b; }, [](double b) { return b * b; }},
        {"lower limit", SymExp(SymMultiply(SymNegate(a2), t)), a, SymAdd(a, b), SymDivide(Int(1), b),
         [](double t, double a, double) { return std::exp(-a * a * t); }, [](double a, double) { return a; },
         [](double a, double b) { return a + b; }, [](double b) { return 1 / b; }},
    };
    for (const Case& k : cases) {
        const SymScalar integral = Integral(k.integrand, t, k.lower, k.upper);
        // Substitution happens once, before any values are drawn, so the same node has to follow b
        // through all five rounds.
        const SymScalar substituted = integral.SubstituteVariable(a, k.value, true);
        for (int i = 0; i < 5; ++i) {
            const double av = draw(random), bv = draw(random);
            // Takes a's value as a parameter, so one function serves both the drawn a and the a
            // that follows from the substitution. The limits are recomputed from it too.
            const auto reference = [&](double at) {
                return FineIntegral([&](double x) { return k.f(x, at, bv); }, k.lo(at, bv), k.hi(at, bv));
            };
            // Variables and values are matched by position, so the order of the two arrays must
            // agree.
            const SymScalar variables[] = {a, b};
            const SCReal values[] = {SCReal(av), SCReal(bv)};
            // The tolerance below is relative for results larger than 1 in size and absolute for
            // smaller ones, so that results near zero do not demand impossible accuracy.
            const double want = reference(av);
            // Within the nodes' own quadrature error (40 Simpson steps).
            EXPECT_NEAR(integral.EvaluateAtMany(variables, values, 2).value, want, 1e-5 * std::fmax(1, std::fabs(want)))
                << k.name << " at a = " << av << ", b = " << bv;
            // Once substituted, a depends on b alone and the drawn av plays no part. In the case
            // with a := b * b, for instance, b = 1.5 makes a = 2.25.
            const double wantSubstituted = reference(k.substituted(bv));
            EXPECT_NEAR(substituted.EvaluateAt(b, SCReal(bv)).value, wantSubstituted,
                        1e-5 * std::fmax(1, std::fabs(wantSubstituted)))
                << k.name << " with a substituted, at b = " << bv;
        }
    }
}
