// Query and rewriting functionals: searches, variable lists, measures, and
// the power and root rewrites.
#include "symbolic/algebra/PowerRewriteFunctionals.h"
#include "symbolic/algebra/QueryFunctionals.h"
#include "symbolic/algebra/RewriteFunctionals.h"

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/core/SCName.h"
#include "symbolic/nodes/SymFunction.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/IfZeroRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/RVAssumption.h"
#include "symbolic/nodes/RVVariable.h"

using namespace algebratest;

namespace {

SymScalar Sin(const SymScalar& u) { return SymSin(u, false); }
SymScalar Cos(const SymScalar& u) { return SymCos(u, false); }
SymScalar Sqrt(const SymScalar& u) { return SymSqrt(u); }

// A unique copy of e walked by the functional and simplified.
template <class Functional>
SymScalar Rewritten(const SymScalar& e, Functional&& functional)
{
    SymScalar s = e.Simplify();
    s.MakeUnique();
    functional.Visit(s);
    return s.Simplify();
}

struct FunctionalsTest : ::testing::Test {
    SymScalar x = Var("x", 0.6);
    SymScalar a = Var("a", 1.5);
    SymScalar b = Var("b", 2.25);
};

}  // namespace

TEST_F(FunctionalsTest, ComplexityOfXIsOneAndOfMinusXIsTwo)
{
    EXPECT_EQ(x.ComputeComplexity(), 1);
    EXPECT_EQ(SymNegate(x).ComputeComplexity(), 2);
    EXPECT_EQ(SymNegate(x).NodeCount(), 3);
    // x + y*2: sum, x, product, y, 2
    EXPECT_EQ(Add(x, Mul(a, Int(2))).ComputeComplexity(), 5);
}

TEST_F(FunctionalsTest, SearchesAndVariableLists)
{
    const SymScalar e = Add(Sin(Mul(a, x)), Pow(b, 2)).Simplify();
    EXPECT_TRUE(e.ContainsNodeType(NodeType::Sin));
    EXPECT_FALSE(e.ContainsNodeType(NodeType::Cos));
    EXPECT_FALSE(e.PolyContainsNodeType(NodeType::Product));  // only inside the sine
    EXPECT_TRUE(e.Contains(Mul(a, x).Simplify(), false));
    EXPECT_TRUE(e.Contains(x, true));
    EXPECT_FALSE(e.PolyContains(x));

    OrderedSymScalarList variables;
    e.CollectVariables(variables);
    EXPECT_EQ(variables.GetCount(), 3);
    OrderedSymScalarList others;
    e.CollectVariablesExcept(others, x);
    EXPECT_EQ(others.GetCount(), 2);
    OrderedSymScalarList atoms;
    e.CollectPolynomialVariables(atoms);  // sin(a x) and b
    ASSERT_EQ(atoms.GetCount(), 2);
    OrderedSymScalarList containing;
    e.CollectPolynomialVariablesContaining(containing, x);
    ASSERT_EQ(containing.GetCount(), 1);
    EXPECT_EQ(containing.FrontItem()->GetTypeId(), NodeType::Sin);
}

TEST_F(FunctionalsTest, TrigCountCountsSharedNodesTwice)
{
    const SymScalar s = Sin(x);
    SymScalar e = Mul(s, Add(s, Cos(a)));  // sin x shared by both factors
    RecursiveCountTrigsFunctional count;
    count.Visit(e);
    EXPECT_EQ(count.GetCount(), 3);
}

TEST_F(FunctionalsTest, FractionalPowersOfSums)
{
    const SymScalar sum = Add(a, b);
    // (a + b)^(3/2) -> a (a + b)^(1/2) + b (a + b)^(1/2)
    const SymScalar expanded = Rewritten(SymPower(sum, Rat(3, 2)), ExpandFractionalPowersFunctional());
    EXPECT_TRUE(SameExpression(expanded, Add(Mul(a, Sqrt(sum)), Mul(b, Sqrt(sum)))));
    // (a + b)^(7/3) -> (a^2 + 2ab + b^2) (a + b)^(1/3), term by term
    const SymScalar seven = Rewritten(SymPower(sum, Rat(7, 3)), ExpandFractionalPowersFunctional());
    EXPECT_TRUE(SameValue(seven, SymPower(sum, Rat(7, 3))));
    EXPECT_EQ(seven.GetTypeId(), NodeType::Sum);
    // Left alone: exponents below 1, negative ones, bases that are not sums.
    for (const SymScalar& e : {SymPower(sum, Rat(1, 2)), SymPower(sum, Rat(-5, 2)), SymPower(a, Rat(3, 2))})
        EXPECT_TRUE(SameExpression(Rewritten(e, ExpandFractionalPowersFunctional()), e)) << Text(e);
}

TEST_F(FunctionalsTest, EvenPowersOfSinesRemoved)
{
    // sin^2 x -> 1 - cos^2 x
    EXPECT_TRUE(SameExpression(Rewritten(Pow(Sin(x), 2), SinSquaredRemovalFunctional(NodeType::Sin)),
                               Sub(Int(1), Pow(Cos(x), 2))));
    // sin^-3 x -> ((1 - cos^2 x) sin x)^-1
    EXPECT_TRUE(SameExpression(Rewritten(Pow(Sin(x), -3), SinSquaredRemovalFunctional(NodeType::Sin)),
                               Pow(Mul(Sub(Int(1), Pow(Cos(x), 2)), Sin(x)), -1)));
    // cosh^2 x -> 1 + sinh^2 x
    const SymScalar cosh = Rewritten(Pow(SymCosh(x), 2), SinSquaredRemovalFunctional(NodeType::Cosh));
    EXPECT_TRUE(SameValue(cosh, Pow(SymCosh(x), 2)));
    EXPECT_FALSE(cosh.ContainsNodeType(NodeType::Cosh));
    // Left alone: power 1, a root, a power beyond 16 bits, another kind.
    const SymScalar untouched[] = {Sin(x), SymPower(Sin(x), Rat(1, 2)), Pow(Sin(x), 70000), Pow(Cos(x), 2)};
    for (const SymScalar& e : untouched)
        EXPECT_TRUE(SameExpression(Rewritten(e, SinSquaredRemovalFunctional(NodeType::Sin)), e)) << Text(e);
}

TEST_F(FunctionalsTest, HalfAngleTangentKeepsTheValue)
{
    const SymScalar e = Add(Sin(x), Cos(Mul(Int(2), x))).Simplify();
    const SymScalar substituted = e.SubstituteTanHalfAngle(x);
    EXPECT_TRUE(SameValue(substituted, e));
    EXPECT_FALSE(substituted.ContainsNodeType(NodeType::Sin));
    EXPECT_TRUE(substituted.ContainsNodeType(NodeType::Tan));
    // An argument without the angle is left alone.
    EXPECT_TRUE(SameExpression(Sin(a).SubstituteTanHalfAngle(x), Sin(a)));
}

TEST_F(FunctionalsTest, RootsOfNegativeQuantitiesCombineInPairs)
{
    const SymScalar p = Var("p", -2.0);
    const SymScalar q = Var("q", -3.0);
    const SymScalar r = Var("r", -5.0);
    // sqrt(p) sqrt(q) with p, q < 0 -> -sqrt(-p) sqrt(-q)
    const SymScalar two = Rewritten(Mul(Sqrt(p), Sqrt(q)), CombineNegativeRootsFunctional());
    EXPECT_TRUE(SameExpression(two, SymNegate(Mul(Sqrt(SymNegate(p)), Sqrt(SymNegate(q))))));
    EXPECT_NEAR(Value(two), -std::sqrt(6.0), 1e-12);
    // Three roots: left alone.
    const SymScalar three = Mul(Mul(Sqrt(p), Sqrt(q)), Sqrt(r));
    EXPECT_TRUE(SameExpression(Rewritten(three, CombineNegativeRootsFunctional()), three));
}

TEST_F(FunctionalsTest, AbsoluteValuesAndEvenRootsCombine)
{
    // |a| |b| / |x| -> |a b / x|
    const SymScalar abs = Rewritten(Div(Mul(SymAbs(a), SymAbs(b)), SymAbs(x)), CombineAbsoluteValuesFunctional());
    EXPECT_TRUE(SameExpression(abs, SymAbs(Div(Mul(a, b), x))));
    // One absolute value: left alone.
    const SymScalar one = Mul(SymAbs(a), b);
    EXPECT_TRUE(SameExpression(Rewritten(one, CombineAbsoluteValuesFunctional()), one));
    // sqrt(a) sqrt(b) -> sqrt(a b)
    const SymScalar roots = Rewritten(Mul(Sqrt(a), Sqrt(b)), CombineSqrtFunctional());
    EXPECT_TRUE(SameExpression(roots, Sqrt(Mul(a, b))));
}

TEST_F(FunctionalsTest, RemoveIfZeroTakesTheBranchOfThePresentValues)
{
    // 1 + IfZero(test, a, b): the second operand where the test is zero
    // now (exactly or by its value), else the third.
    const SymScalar t = SymScalar::ConstructVariableText(u"t", SCReal(1.0));
    const struct {
        SymScalar test;
        SymScalar kept;
    } cases[] = {
        {Int(0), a},
        {Sub(t, Int(1)), a},
        {Int(2), b},
        {Sub(t, Int(2)), b},
    };
    for (const auto& c : cases) {
        SymScalar e = Add(Int(1), SymScalar(new IfZeroRValue(c.test, a, b)));
        e.MakeUnique();
        RemoveIfZeroFunctional functional;
        functional.Visit(e);
        EXPECT_TRUE(SameExpression(e, Add(Int(1), c.kept))) << Text(c.test);
    }
}

TEST_F(FunctionalsTest, EitherOrCountsItsSmallerAlternative)
{
    const SymScalar either = SymScalar(new EitherOrRValue(Add(a, Mul(b, Int(2))).Simplify(), x));
    EXPECT_EQ(either.ComputeComplexity(), 1);
    EXPECT_EQ(Add(either, a).NodeCount(), 3);

    // Fewer nodes wins; a tie takes the second alternative.
    const struct {
        SymScalar node;
        SymScalar kept;
    } cases[] = {
        {either, x},
        {SymScalar(new EitherOrRValue(a, b)), b},
    };
    for (const auto& c : cases) {
        SymScalar e = c.node;
        RemoveEitherOrFunctional functional;
        functional.Visit(e);
        EXPECT_EQ(e.GetNode(), c.kept.GetNode());
    }
}

TEST_F(FunctionalsTest, AssumptionsCostNothingAndSplitOff)
{
    SymScalarList assumptions;
    assumptions.AppendCopy(SymScalar(new RVAssumption(x, 0)));
    const SymScalar e(new RVExpressionWithAssumptions(Add(x, a).Simplify(), assumptions));
    EXPECT_EQ(e.ComputeComplexity(), 3);
    OrderedSymScalarList taken;
    EXPECT_TRUE(SameExpression(e.SplitAssumptions(taken), Add(x, a)));
    EXPECT_EQ(taken.GetCount(), 1);
    EXPECT_EQ(x.SplitAssumptions(taken).GetNode(), x.GetNode());
}

TEST_F(FunctionalsTest, FunctionNamesOfDeclaredFunctionsOnce)
{
    const SymFunction f = SymGenericFunction::ConstructNamed(SCName::ConstructText(u"f"), SymFunction(), false);
    const SymFunction g = SymGenericFunction::ConstructNamed(SCName::ConstructText(u"g"), SymFunction(), false);
    const SymFunction body = SymFunctionBody::ConstructParts(Pow(x, 2), x);
    // f(x) + g(f(a)) + body(b)
    SymScalar e = Add(Add(FunctionApplication::Construct(f, x),
                          FunctionApplication::Construct(g, FunctionApplication::Construct(f, a))),
                      FunctionApplication::Construct(body, b));
    CEStringList names;
    FunctionNameListFunctional functional(names);
    functional.Visit(e);
    ASSERT_EQ(names.GetCount(), 2);
    EXPECT_TRUE(*names.FrontItem() == u"f");
    EXPECT_TRUE(*names.BackItem() == u"g");
}

// An intermediate met in two places of a tree: after its variable moves,
// both places carry the new value, so the sum above them is right.
TEST_F(FunctionalsTest, ReevaluationRefreshesEveryHandleOfASharedIntermediate)
{
    const SymScalar u = Var("u", 2.0);
    const SymScalar w(new RVIntermediateVariable(Var("w", 0.0), Mul(u, Int(3)), 0), SCReal(6.0));
    SymScalar e = Add(Mul(w, a), Mul(w, b));
    static_cast<RVVariable*>(const_cast<RValue*>(u.GetNode()))->SetNumericValue(SCReal(5.0));
    SCRealReevaluateFunctional reevaluate;
    reevaluate.Visit(e);
    EXPECT_DOUBLE_EQ(e.GetValue().value, 15.0 * (1.5 + 2.25));
}

// A graph whose nodes are each shared by two parents (a million leaves as a
// tree): reevaluated after its variable moves, every node is computed once
// and every handle of it carries the new value.
TEST_F(FunctionalsTest, ReevaluationComputesEachSharedNodeOnce)
{
    constexpr int kDepth = 20;
    int evaluations = 0;
    const SymScalar u = Var("u", 2.0);
    SymScalar d = u;
    double expected = 5.0;
    for (int i = 0; i < kDepth; ++i) {
        // f(d) + d * (1/2), where f(v) = v + 1 counts its evaluations.
        d = SymScalar(new SumRValue(nodetest::Counting(d, &evaluations), SymScalar(new ProductRValue(d, Rat(1, 2)))));
        expected = (expected + 1.0) + expected * 0.5;
    }
    static_cast<RVVariable*>(const_cast<RValue*>(u.GetNode()))->SetNumericValue(SCReal(5.0));
    evaluations = 0;
    SCRealReevaluateFunctional reevaluate;
    reevaluate.Visit(d);
    EXPECT_DOUBLE_EQ(d.GetValue().value, expected);
    EXPECT_EQ(evaluations, kDepth);
}
