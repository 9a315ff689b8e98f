// The expression operations of SymScalar: quotients, gcds, factoring,
// contents, predicates, angle snapping and flagged angles.
#include <cmath>

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "symbolic/algebra/FlaggedSymScalar.h"

using namespace algebratest;

namespace {

// The false flag means radians; a degree-mode sine is built with true.
SymScalar Sin(const SymScalar& u) { return SymSin(u, false); }
SymScalar Cos(const SymScalar& u) { return SymCos(u, false); }
SymScalar PiOver(int k) { return Div(SymPi(), Int(k)); }

// googletest constructs a new fixture for each test, so every test starts with its own three
// variables at these values.
struct OperationsTest : ::testing::Test {
    SymScalar x = Var("x", 0.4);
    SymScalar y = Var("y", 1.7);
    SymScalar t = Var("t", 0.3);
};

}  // namespace

TEST_F(OperationsTest, CommonFactorWithOneIsOne)
{
    // The unit is tried on both sides, since the two argument orders may take different paths.
    EXPECT_TRUE(SymGCD(Int(1), x).IsOne());
    EXPECT_TRUE(SymGCD(x, Int(1)).IsOne());
    EXPECT_TRUE(SameExpression(SymGCD(Int(12), Int(18)), Int(6)));
}

TEST_F(OperationsTest, PolynomialGcdTable)
{
    struct Case {
        SymScalar a;
        SymScalar b;
        SymScalar gcd;
    };
    // In the first row x^2 - 1 = (x - 1)(x + 1) and x^2 + 2x + 1 = (x + 1)^2 share x + 1. The last
    // row takes the lower power of each variable: x from x^2 and x, y from y and y^3.
    const Case cases[] = {
        {Sub(Pow(x, 2), Int(1)), Add(Add(Pow(x, 2), Mul(Int(2), x)), Int(1)), Add(x, Int(1))},
        {Add(x, Int(1)), Add(y, Int(1)), Int(1)},  // no common variable
        {Add(x, SymScalar(new RVIndeterminate())), x, Int(1)},
        {Mul(Pow(x, 2), y), Mul(x, Pow(y, 3)), Mul(x, y)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameExpression(c.a.Simplify().PolynomialGCD(c.b.Simplify()), c.gcd))
            << "gcd(" << Text(c.a) << ", " << Text(c.b) << ")";
}

TEST_F(OperationsTest, PolynomialQuotientTable)
{
    struct Case {
        SymScalar a;
        SymScalar b;
        SymScalar quotient;
    };
    // The first three rows divide without remainder, the third in two variables. In the last one y
    // does not divide x, and the result is the plain fraction x / y.
    const Case cases[] = {
        {Sub(Pow(x, 2), Int(1)), Sub(x, Int(1)), Add(x, Int(1))},
        {Add(Mul(Int(4), x), Int(6)), Int(2), Add(Mul(Int(2), x), Int(3))},
        {Sub(Pow(x, 2), Pow(y, 2)), Add(x, y), Sub(x, y)},
        {x, y, Div(x, y)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameExpanded(c.a.Simplify().PolynomialQuotient(c.b.Simplify()), c.quotient))
            << Text(c.a) << " / " << Text(c.b);
}

TEST_F(OperationsTest, CommonVariableOfLeastTotalDegree)
{
    // With x^3 y + y and xy, both variables are shared, but y has the lower degree, 1 against 3 in
    // the first expression. The choice by degree therefore gives y, while the search for the first
    // common variable gives x.
    const SymScalar a = Add(Mul(Pow(x, 3), y), y).Simplify();
    const SymScalar b = Mul(x, y).Simplify();
    EXPECT_TRUE(SameExpression(a.ChooseCommonVariable(b), y));
    // Without a shared variable both searches return an error node instead of throwing, so callers
    // have to test the node type.
    EXPECT_EQ(x.ChooseCommonVariable(y).GetTypeId(), NodeType::Error);
    EXPECT_EQ(x.FirstCommonPolynomialVariable(y).GetTypeId(), NodeType::Error);
    EXPECT_TRUE(SameExpression(a.FirstCommonPolynomialVariable(b), x));
}

TEST_F(OperationsTest, ContentAndPrimitivePart)
{
    SymScalar e = Add(Mul(Int(6), Pow(x, 2)), Mul(Int(4), x)).Simplify();
    // The call returns the content and also changes e: 6x^2 + 4x gives 2 and leaves 3x^2 + 2x.
    // That is why e is not const.
    const SymScalar content = e.ExtractContent(x);
    EXPECT_TRUE(SameExpression(content, Int(2)));
    EXPECT_TRUE(SameExpression(e, Add(Mul(Int(3), Pow(x, 2)), Mul(Int(2), x))));
}

TEST_F(OperationsTest, SquareFreeFactorFindsTheRepeatedFactor)
{
    // (x + 1)^2 (x + 2), expanded
    SymScalar e = Mul(Pow(Add(x, Int(1)), 2), Add(x, Int(2))).Simplify();
    // Multiplying out hides the square, so the factoring has to find it again.
    e = e.Expand();
    const SymScalar factored = e.SquareFreeFactor(x).Simplify();
    // Equal value alone would also hold for an unfactored result, so the next check looks for (x +
    // 1)^2 inside the expression.
    EXPECT_TRUE(SameValue(factored, e));
    EXPECT_TRUE(factored.Contains(Pow(Add(x, Int(1)), 2).Simplify(), false)) << Text(factored);
    // Square-free: returned unchanged.
    const SymScalar free = Add(Pow(x, 2), Int(1)).Simplify();
    EXPECT_TRUE(SameExpression(free.SquareFreeFactor(x), free));
}

TEST_F(OperationsTest, FactorTable)
{
    struct Case {
        SymScalar e;
        SymScalar factored;
    };
    const Case cases[] = {
        {Add(Add(Pow(x, 2), Mul(Int(2), x)), Int(1)), Pow(Add(x, Int(1)), 2)},
        {Add(Mul(Int(2), x), Mul(Int(2), y)), Mul(Int(2), Add(x, y))},
    };
    for (const Case& c : cases) {
        const SymScalar factored = c.e.Simplify().Factor(true, false);
        EXPECT_TRUE(SameExpression(factored, c.factored)) << Text(c.e) << " gave " << Text(factored);
    }
    EXPECT_TRUE(SameExpression(Add(Mul(Int(2), x), Mul(Int(2), y)).Simplify().FactorOutTermGCD(),
                               Mul(Int(2), Add(x, y))));
}

TEST_F(OperationsTest, LinearityAndDegree)
{
    EXPECT_TRUE(Add(Mul(Int(2), x), Int(3)).Simplify().IsLinearIn(x));
    EXPECT_FALSE(Add(Pow(x, 2), Int(1)).Simplify().IsLinearIn(x));
    // A product with another variable still counts as linear in x, as y acts as a constant
    // coefficient. In the next line x also stands inside a sine, which rules linearity out.
    EXPECT_TRUE(Add(Mul(x, y), Int(1)).Simplify().IsLinearIn(x));
    EXPECT_FALSE(Add(Sin(x), x).Simplify().IsLinearIn(x));
    EXPECT_TRUE(Add(Pow(x, 3), y).Simplify().IsOfDegreeIn(x, 3));
}

TEST_F(OperationsTest, QuotientToTan)
{
    EXPECT_TRUE(SameExpression(Div(Sin(t), Cos(t)).Simplify().QuotientToTan(), SymTan(t, false)));
    // Uses -cos t / sin t = tan(t - pi/2), with the argument written as -(pi/2 - t).
    EXPECT_TRUE(SameExpression(Div(SymNegate(Cos(t)), Sin(t)).Simplify().QuotientToTan(),
                               SymTan(SymNegate(Sub(PiOver(2), t)), false)));
    // Sine and cosine have different arguments here, so no tangent exists and the quotient must
    // come back as it was.
    const SymScalar other = Div(Sin(t), Cos(y)).Simplify();
    EXPECT_TRUE(SameExpression(other.QuotientToTan(), other));
}

TEST_F(OperationsTest, SnapAngleToQuarterTurn)
{
    struct Case {
        double value;
        SymScalar snapped;
    };
    // q is pi/4, half a quarter turn, so its odd multiples lie midway between two snap targets.
    // The midpoints go to the even quarter turn: 5q is 2.5 quarter turns and gives 2, which is pi,
    // while 7q is 3.5 and gives 4, a full turn written as 0. Negative angles wrap: -1.0 is about
    // 5.28 and snaps to 3 pi/2.
    const double q = 0.7853981633974483;
    const Case cases[] = {
        {0.7, Int(0)},
        {2.0, PiOver(2)},
        {3.0, SymPi()},
        {5.0, Div(Mul(Int(3), SymPi()), Int(2))},
        {6.0, Int(0)},
        {-1.0, Div(Mul(Int(3), SymPi()), Int(2))},
        {7.0, Int(0)},
        {7 * q, Int(0)},
        {5 * q, SymPi()},
    };
    for (const Case& c : cases) {
        // Each row needs a new variable, because snapping rebinds it to the snapped value.
        SymScalar angle = Var("w", c.value);
        const SymScalar snapped = angle.SnapAngleToQuarterTurn();
        EXPECT_TRUE(SameExpression(snapped, c.snapped)) << c.value;
        EXPECT_NEAR(Value(angle), Value(c.snapped), 1e-12) << "the variable is bound to the result";
    }
}

TEST(FlaggedSymScalarTest, DegreesAndSupplement)
{
    // Degrees are converted before the supplement is taken: 60 becomes pi/3, and the angle is pi -
    // pi/3 = 2 pi/3.
    const FlaggedSymScalar sixty(Int(60), FlaggedSymScalar::Supplement | FlaggedSymScalar::Degrees);
    EXPECT_NEAR(sixty.NumericAngle().value, M_PI - M_PI / 3, 1e-12);
    EXPECT_TRUE(SameExpression(sixty.Angle(), Sub(SymPi(), PiOver(3))));
    const FlaggedSymScalar plain(Int(1), 0);
    EXPECT_TRUE(SameExpression(plain.Angle(), Int(1)));
}
