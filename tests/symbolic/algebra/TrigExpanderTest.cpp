// Multiple-angle and sum expansion of sine and cosine.
#include "symbolic/algebra/TrigExpander.h"

#include <cmath>

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"

using namespace algebratest;

namespace {

SymScalar Sin(const SymScalar& u) { return SymSin(u, false); }
SymScalar Cos(const SymScalar& u) { return SymCos(u, false); }

}  // namespace

TEST(TrigExpanderTest, MultiplesOneToSixMatchTheFunctionNumerically)
{
    const SymScalar x = Var("x", 0.3);
    for (std::int16_t n = 1; n <= 6; ++n) {
        const double sine = Value(SinTrigExpander().ExpandMultiple(x, n));
        const double cosine = Value(CosTrigExpander().ExpandMultiple(x, n));
        EXPECT_NEAR(sine, std::sin(n * 0.3), 1e-12) << "sin(" << n << "x)";
        EXPECT_NEAR(cosine, std::cos(n * 0.3), 1e-12) << "cos(" << n << "x)";
    }
}

TEST(TrigExpanderTest, ArgumentShapeChoosesTheRule)
{
    const SymScalar x = Var("x", 0.3);
    const SymScalar y = Var("y", -1.1);
    const SymScalar minusX = SymNegate(x);
    struct Case {
        SymScalar argument;
        bool sine;
        SymScalar expected;
    };
    const Case cases[] = {
        // sin(2x) -> 2 sin x cos x
        {Mul(x, Int(2)), true, Mul(Mul(Int(2), Sin(x)), Cos(x))},
        // cos(2x) -> 2 cos^2 x - 1
        {Mul(x, Int(2)), false, Sub(Mul(Int(2), Pow(Cos(x), 2)), Int(1))},
        // cos(-3x): the coefficient is made positive by negating the rest
        {Mul(x, Int(-3)), false, Sub(Mul(Int(4), Pow(Cos(minusX), 3)), Mul(Int(3), Cos(minusX)))},
        // sin(7x) stays unexpanded
        {Mul(x, Int(7)), true, Sin(Mul(x, Int(7)))},
        {Mul(x, Int(7)), false, Cos(Mul(x, Int(7)))},
        // sin(x + y) by the addition theorem
        {Add(x, y), true, Add(Mul(Sin(y), Cos(x)), Mul(Cos(y), Sin(x)))},
        // a plain argument
        {x, false, Cos(x)},
    };
    for (const Case& c : cases) {
        const SymScalar argument = c.argument.Simplify();
        const SymScalar expanded = c.sine ? DispatchByShape(argument, SinTrigExpander())
                                          : DispatchByShape(argument, CosTrigExpander());
        EXPECT_TRUE(SameExpression(expanded, c.expected)) << (c.sine ? "sin(" : "cos(") << Text(argument) << ")";
        EXPECT_TRUE(SameValue(expanded, c.sine ? Sin(argument) : Cos(argument)));
    }
}

TEST(TrigExpanderTest, NestedSumsExpandFully)
{
    const SymScalar a = Var("a", 0.2);
    const SymScalar b = Var("b", 0.9);
    const SymScalar w = Var("w", -0.4);
    const SymScalar u = Add(Add(a, b), w).Simplify();
    const SymScalar expanded = DispatchByShape(u, SinTrigExpander()).Simplify();
    EXPECT_TRUE(SameValue(expanded, Sin(u)));
    // No sine or cosine of a sum is left.
    EXPECT_FALSE(expanded.Contains(Sin(Add(a, b).Simplify()), false));
    EXPECT_FALSE(expanded.Contains(Cos(Add(a, b).Simplify()), false));
}

TEST(TrigExpanderTest, TrigExpandOfAnExpression)
{
    const SymScalar x = Var("x", 0.8);
    // sin(x + pi/2) reduces to cos(x) once the sum rule has run.
    const SymScalar e = Sin(Add(x, Div(SymPi(), Int(2))).Simplify());
    EXPECT_TRUE(SameExpression(e.TrigExpand(), Cos(x)));
    // A degree-mode sine keeps its meaning: it is not expanded as radians.
    const SymScalar degrees = SymSin(Mul(x, Int(2)).Simplify(), true);
    EXPECT_TRUE(SameValue(degrees.TrigExpand(), degrees));
}
