// Product-to-sum and power-reduction rewrites of sums, products and powers
// of sines and cosines, and the merging of exponentials.
#include <cmath>

#include <gtest/gtest.h>

#include "symbolic/nodes/SumProductTestSupport.h"

using namespace nodetest;

namespace {

// Each test builds a small expression, calls CombineTrig or CombineExp on it, and checks the
// outcome by canonical comparison with a hand-built form or numerically at kX to within 1e-12.
// Where an expression is expected to stay as it is, node pointers are compared, so even an equal
// copy would fail.
constexpr double kX = 0.7;

double ValueAt(const SymScalar& e, const SymScalar& x, double v)
{
    // Only the double is returned and the kind of the SCReal is dropped, so a caller sees no
    // difference between a finite result and an infinite or indeterminate one.
    const SCReal value(v);
    return e.EvaluateAtMany(&x, &value, 1).value;
}

SymScalar Twice(const SymScalar& x) { return RawProduct({Int(2), x}).Simplify(); }

}  // namespace

TEST(CombineTrigTest, ProductOfSineAndCosineBecomesASum)
{
    const SymScalar x = Var("x", kX);
    const SymScalar product = RawProduct({SymSin(x, false), SymCos(x, false)}).Simplify();
    const SymScalar combined = product->CombineTrig();
    // sin(x + x)/2 + sin(x - x)/2 = sin(2x)/2
    EXPECT_TRUE(CanonicallyEqual(combined, RawProduct({SymSin(Twice(x), false), Rat(1, 2)}).Simplify()));
    EXPECT_NEAR(ValueAt(combined, x, kX), std::sin(kX) * std::cos(kX), 1e-12);
    // Products of three factors keep the third.
    const SymScalar y = Var("y", 0.2);
    const SymScalar three = RawProduct({SymCos(x, false), SymCos(y, false), x}).Simplify();
    const SymScalar sum = three->CombineTrig();
    // A Sum at the root means x was multiplied into the terms; x times a bracketed sum would still
    // be a product.
    EXPECT_EQ(sum.GetTypeId(), NodeType::Sum);
    // Values pair with variables by position, so both arrays must keep the order x, y.
    const SCReal values[] = {SCReal(kX), SCReal(0.2)};
    const SymScalar variables[] = {x, y};
    EXPECT_NEAR(sum.EvaluateAtMany(variables, values, 2).value, std::cos(kX) * std::cos(0.2) * kX, 1e-12);
}

TEST(CombineTrigTest, ProductWithOneTrigFactorStays)
{
    const SymScalar x = Var("x", kX);
    const SymScalar product = RawProduct({SymSin(x, false), x}).Simplify();
    EXPECT_EQ(product->CombineTrig().GetNode(), product.GetNode());
}

TEST(CombineTrigTest, PowersOfSineAndCosineInMultipleAngles)
{
    const SymScalar x = Var("x", kX);
    const SymScalar square = RawPower(SymSin(x, false), Int(2))->CombineTrig();
    // The half-angle identity: sin(x)^2 = 1/2 - cos(2x)/2.
    const SymScalar expected =
        RawSum({Rat(1, 2), RawProduct({SymCos(Twice(x), false), Rat(-1, 2)})}).Simplify();
    EXPECT_TRUE(CanonicallyEqual(square, expected));
    const SymScalar reciprocal = RawPower(SymCos(x, false), Int(-2))->CombineTrig();
    EXPECT_NEAR(ValueAt(reciprocal, x, kX), 1.0 / (std::cos(kX) * std::cos(kX)), 1e-12);
    const SymScalar cube = RawPower(SymCos(x, false), Int(3))->CombineTrig();
    EXPECT_NEAR(ValueAt(cube, x, kX), std::pow(std::cos(kX), 3), 1e-12);
    // An exponent of 10 is expected to come back unexpanded, as the very same node.
    const SymScalar tenth = RawPower(SymSin(x, false), Int(10));
    EXPECT_EQ(tenth->CombineTrig().GetNode(), tenth.GetNode());
}

TEST(CombineTrigTest, SumCombinesEachTermOnAPrivateCopy)
{
    const SymScalar x = Var("x", kX);
    const SymScalar term = RawProduct({SymSin(x, false), SymCos(x, false)}).Simplify();
    const SymScalar sum = RawSum({term, RawPower(SymSin(x, false), Int(2)), x}).Simplify();
    // The text is captured before the call, so a rewrite made in place on the source sum would
    // show as a difference.
    const std::string before = Text(sum);
    const SymScalar combined = sum->CombineTrig();
    EXPECT_EQ(Text(sum), before);
    EXPECT_NEAR(ValueAt(combined, x, kX), std::sin(kX) * std::cos(kX) + std::sin(kX) * std::sin(kX) + kX, 1e-12);
}

TEST(CombineTrigTest, ExponentialsMerge)
{
    const SymScalar a = Var("a", 0.3), b = Var("b", 0.4);
    const SymScalar product = RawProduct({SymExp(a), SymExp(b)}).Simplify();
    // Factors merge by adding exponents, e^a * e^b = e^(a + b), while the power below multiplies
    // them, (e^a)^3 = e^(3a).
    EXPECT_TRUE(CanonicallyEqual(product->CombineExp(), SymExp(RawSum({a, b}).Simplify())));
    const SymScalar power = RawPower(SymExp(a), Int(3));
    EXPECT_TRUE(CanonicallyEqual(power->CombineExp(), SymExp(RawProduct({Int(3), a}).Simplify())));
}
