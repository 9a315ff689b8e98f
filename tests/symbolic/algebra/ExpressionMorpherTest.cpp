// Simplification strategies: the acceptance rule and randomized checks that
// no strategy changes a value or makes an expression more complex.
#include "symbolic/algebra/ExpressionMorpher.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/IfZeroRValue.h"

using namespace algebratest;

namespace {

SymScalar Sin(const SymScalar& u) { return SymSin(u, false); }
SymScalar Cos(const SymScalar& u) { return SymCos(u, false); }

// A random expression over x and y: sums, products, small powers, sines,
// cosines, square roots of positive quantities and quotients by x^2 + 1.
SymScalar RandomExpression(std::mt19937& random, const SymScalar& x, const SymScalar& y, int depth)
{
    // At depth 0 or below only cases 0 to 2 can be drawn, which are leaves, so the recursion ends.
    // Otherwise 0 to 9 are possible, and 9 falls to the default case.
    std::uniform_int_distribution<int> pick(0, depth <= 0 ? 2 : 9);
    std::uniform_int_distribution<int> small(-3, 4);
    const auto sub = [&] { return RandomExpression(random, x, y, depth - 1); };
    switch (pick(random)) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return Int(small(random));
    case 3:
    case 4:
        // The language does not fix the order in which the two arguments are evaluated, and both
        // draw from the same generator. A seed therefore reproduces an expression with one
        // compiler but not necessarily with another.
        return Add(sub(), sub());
    case 5:
        return Mul(sub(), sub());
    case 6:
        return Pow(sub(), 2);
    case 7:
        // Of the eight values from -3 to 4 four are positive, so sine and cosine are equally
        // likely.
        return small(random) > 0 ? Sin(sub()) : Cos(sub());
    case 8:
        // Adding 1 to a square keeps the radicand at 1 or more, so the root is real for any real
        // operand.
        return SymSqrt(Add(Pow(sub(), 2), Int(1)));
    default:
        // The denominator is at least 1 for real x, so no quotient divides by zero.
        return Div(sub(), Add(Pow(x, 2), Int(1)));
    }
}

// The strategies of the simplifier, each with a name for messages.
std::vector<std::pair<const char*, std::unique_ptr<ExpressionMorpher>>> AllMorphers()
{
    // The strategies have different classes, so each is held through an owning base pointer. The
    // names are string literals and need no owner.
    std::vector<std::pair<const char*, std::unique_ptr<ExpressionMorpher>>> m;
    m.emplace_back("quick", std::make_unique<QuickSimplifyMorpher>());
    m.emplace_back("full", std::make_unique<FullSimplifyMorpher>());
    m.emplace_back("rational", std::make_unique<RationalSimplifyMorpher>());
    m.emplace_back("recursive rational", std::make_unique<RecursiveRationalSimplifyMorpher>());
    m.emplace_back("factor lite", std::make_unique<FactorLiteMorpher>());
    m.emplace_back("combine sqrt", std::make_unique<CombineSqrtMorpher>());
    m.emplace_back("exp combine", std::make_unique<ExpCombineMorpher>());
    m.emplace_back("trig", std::make_unique<TrigSimplifyMorpher>());
    m.emplace_back("sin squared", std::make_unique<SinSquaredRemovalMorpher>(NodeType::Sin));
    m.emplace_back("expand", std::make_unique<ExpandAndSinSquaredRemovalMorpher>(NodeType::Sin, NodeType::Cosh));
    return m;
}

// The tolerance is absolute near zero and relative for large values: 1e-8 at b = 0, about 1e-5 at
// b = 1000. A NaN on either side compares false and so counts as a failure.
bool Close(double a, double b) { return std::abs(a - b) <= 1e-8 * (1.0 + std::abs(b)); }

}  // namespace

// A candidate that is merely as complex as the original is no improvement. Improve must report
// false and leave the handle on the same node, so that callers can repeat it until nothing
// changes.
TEST(ExpressionMorpherTest, EqualComplexityKeepsTheExpression)
{
    const SymScalar x = Var("x", 0.5);
    SymScalar h = Add(x, Int(1)).Simplify();
    const RValue* before = h.GetNode();
    EXPECT_FALSE(NullMorpher().Improve(h));
    EXPECT_EQ(h.GetNode(), before);
}

TEST(ExpressionMorpherTest, ImproveTakesAStrictlySmallerForm)
{
    const SymScalar x = Var("x", 0.5);
    // (x + 1)^2 - x^2 - 2x expands to 1.
    SymScalar h = Sub(Sub(Pow(Add(x, Int(1)), 2), Pow(x, 2)), Mul(Int(2), x)).Simplify();
    EXPECT_TRUE(ExpandAndSinSquaredRemovalMorpher(NodeType::Sin, NodeType::Cosh).Improve(h));
    EXPECT_TRUE(h.IsOne());
    // sin^2 x + cos^2 x -> 1
    SymScalar trig = Add(Pow(Sin(x), 2), Pow(Cos(x), 2)).Simplify();
    EXPECT_TRUE(SameExpression(FullSimplifyMorpher().Morph(trig), Int(1)));
}

TEST(ExpressionMorpherTest, EitherOrImprovesEachAlternative)
{
    const SymScalar x = Var("x", 0.5);
    const SymScalar y = Var("y", 0.25);
    const SymScalar collapsing = Sub(Sub(Pow(Add(x, Int(1)), 2), Pow(x, 2)), Mul(Int(2), x)).Simplify();
    // Only the first alternative can shrink. One improved alternative is enough for Improve to
    // return true, while y must remain the very same node and the two must not be merged into one.
    SymScalar h(new EitherOrRValue(collapsing, y));
    EXPECT_TRUE(ExpandAndSinSquaredRemovalMorpher(NodeType::Sin, NodeType::Cosh).Improve(h));
    ASSERT_EQ(h.GetTypeId(), NodeType::EitherOr);
    EXPECT_TRUE(h->GetFirstOperand().IsOne());
    EXPECT_EQ(h->GetSecondOperand().GetNode(), y.GetNode());
}

TEST(ExpressionMorpherTest, ExpansionBeyondTheOperandCapLeavesTheExpression)
{
    SymScalar left = Int(0);
    SymScalar right = Int(0);
    for (int i = 0; i < 150; ++i) {
        // All 300 names differ, so no terms combine and each factor keeps its 150 terms.
        left = Add(left, Var(("a" + std::to_string(i)).c_str(), 0.1 * i));
        right = Add(right, Var(("b" + std::to_string(i)).c_str(), 0.2 * i));
    }
    // 150 * 150 = 22500 terms once multiplied out.
    SymScalar product = Mul(left, right).Simplify();
    SymScalar copy = product;
    // Expand is called on a copy because it reports the overflow by throwing. Improve, given the
    // same product, has to absorb that failure, return false and leave the handle where it was.
    EXPECT_THROW(copy.Expand(), AlgebraException);
    const RValue* before = product.GetNode();
    EXPECT_FALSE(ExpandAndSinSquaredRemovalMorpher(NodeType::Sin, NodeType::Cosh).Improve(product));
    EXPECT_EQ(product.GetNode(), before);
}

TEST(ExpressionMorpherTest, RandomStrategiesKeepTheValueNeverGrowAndLeaveTheirArgument)
{
    const unsigned seed = 4242;
    std::printf("morpher seed %u\n", seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.5, 1.5);
    const auto morphers = AllMorphers();
    for (int round = 0; round < 30; ++round) {
        const SymScalar x = Var("x", value(random));
        const SymScalar y = Var("y", value(random));
        const SymScalar e = RandomExpression(random, x, y, 3).Simplify();
        const double expected = Value(e);
        // With an infinite or undefined value the difference in Close is meaningless, so such a
        // round is skipped.
        if (!std::isfinite(expected))
            continue;
        // The text is taken before any strategy runs. Comparing it afterwards reveals a strategy
        // that rewrites nodes in place instead of building new ones.
        const std::string before = Text(e);
        for (const auto& [name, morpher] : morphers) {
            // Each strategy starts again from e and not from the previous result, so a failure
            // points to one strategy.
            SymScalar h = e;
            morpher->Improve(h);
            EXPECT_TRUE(Close(Value(h), expected)) << name << " changed the value of " << Text(e) << " into " << Text(h)
                                                  << " (seed " << seed << ", round " << round << ")";
            EXPECT_LE(h.ComputeComplexity(), e.ComputeComplexity()) << name << " on " << Text(e);
            if (!morpher->IsApplicable(e))
                continue;
            try {
                // Morph is also tested on its own, because Improve drops a candidate that is not
                // simpler and would hide a wrong value in it.
                const SymScalar candidate = morpher->Morph(e);
                EXPECT_TRUE(Close(Value(candidate), expected))
                    << name << " morphed " << Text(e) << " into " << Text(candidate) << " (round " << round << ")";
            } catch (const AlgebraException&) {
                // A candidate too large to build is allowed to fail.
            }
            EXPECT_EQ(Text(e), before) << name << " changed the expression it was given";
        }
    }
}
