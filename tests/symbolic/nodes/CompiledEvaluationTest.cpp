// The compiled evaluation against the node-by-node evaluation it replaces:
// random expressions over every elementary function, powers, quotients and
// shared sub-trees, compared bit for bit at random points, the kinds of
// infinite and indeterminate values included.
#include "symbolic/nodes/CompiledEvaluation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstring>
#include <iostream>
#include <iterator>
#include <limits>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "symbolic/nodes/NodeTestSupport.h"

using namespace nodetest;

namespace {

bool SameBits(SCReal a, SCReal b)
{
    return a.kind == b.kind && std::memcmp(&a.value, &b.value, sizeof(double)) == 0;
}

std::string Describe(SCReal x)
{
    std::ostringstream text;
    text << x.value << " (kind " << x.kind << ")";
    return text.str();
}

// The failure message of a comparison: the expression, the inputs x, y, w
// (as many as given), both values.
std::string Mismatch(const SymScalar& f, std::span<const SCReal> values, SCReal plain, SCReal fast)
{
    std::string text = Text(f) + " at";
    const char* names[] = {"x", "y", "w"};
    for (std::size_t i = 0; i < values.size() && i < std::size(names); ++i)
        text += std::string(i == 0 ? " " : ", ") + names[i] + " = " + Describe(values[i]);
    return text + ": plain " + Describe(plain) + ", compiled " + Describe(fast);
}

// Every input from these values and kinds: signed zeros, subnormals, the
// largest doubles (whose products and sums overflow), IEEE infinities and
// NaNs of both signs held as finite, and the three other kinds.
std::vector<SCReal> SpecialInputs()
{
    std::vector<SCReal> values;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double d : {0.0, -0.0, 1.0, -1.0, 0.5, 0x1p-1074, -0x1p-1074, 0x1p-1022, 1.5e308, -1.5e308, inf, -inf,
                           nan, -nan, std::numeric_limits<double>::signaling_NaN()})
        values.push_back(SCReal(d));
    for (const int kind : {SCReal::PlusInfinity, SCReal::MinusInfinity, SCReal::Indeterminate})
        values.push_back(SCReal::ConstructFromKind(kind));
    return values;
}

// A random expression built from a pool: each new node takes its operands
// from earlier pool entries, so sub-trees are shared.
class RandomExpressions {
public:
    // squareRootPercent: the share of nodes that are square roots, on top of
    // those the general mix makes.
    RandomExpressions(std::uint64_t seed, const std::vector<SymScalar>& leaves, int squareRootPercent = 0)
        : rng_(seed), pool_(leaves), squareRootPercent_(squareRootPercent)
    {
    }

    SymScalar Next(int size)
    {
        for (int i = 0; i < size; ++i)
            pool_.push_back(Node());
        return pool_.back();
    }

private:
    const SymScalar& Pick() { return pool_[pool_.size() - 1 - rng_() % std::min<std::size_t>(pool_.size(), 12)]; }
    SymScalar Number()
    {
        switch (rng_() % 12) {
        case 0: return Int(static_cast<int>(rng_() % 7) - 3);
        case 1: return Rat(static_cast<int>(rng_() % 9) - 4, 1 + static_cast<int>(rng_() % 4));
        case 2: return SymPi();
        case 3: return Infinity((rng_() & 1) ? 1 : -1);
        default: return Real(static_cast<double>(rng_() % 2001) / 250.0 - 4.0);
        }
    }
    SymScalar Exponent()
    {
        switch (rng_() % 4) {
        case 0: return Int(static_cast<int>(rng_() % 9) - 4);
        case 1: return Rat(static_cast<int>(rng_() % 11) - 5, 2);
        case 2: return Real(static_cast<double>(rng_() % 41) / 8.0 - 2.5);
        default: return Pick();
        }
    }
    // The builder's root, an explicit power 1/2, and roots of differences
    // and products (negative and zero radicands).
    SymScalar SquareRoot()
    {
        const SymScalar a = Pick();
        switch (rng_() % 4) {
        case 0: return SymSqrt(a);
        case 1: return SymPower(a, Rat(1, 2));
        case 2: return SymSqrt(SymSubtract(a, Pick()));
        default: return SymPower(SymMultiply(a, Pick()), Rat(1, 2));
        }
    }
    SymScalar Node()
    {
        if (squareRootPercent_ > 0 && static_cast<int>(rng_() % 100) < squareRootPercent_)
            return SquareRoot();
        const SymScalar a = Pick();
        const SymScalar b = (rng_() % 4 == 0) ? Number() : Pick();
        const bool degrees = rng_() % 5 == 0;
        switch (rng_() % 26) {
        case 0: case 1: case 2: return SymAdd(a, b);
        case 3: return SymSubtract(a, b);
        case 4: case 5: case 6: return SymMultiply(a, b);
        case 7: return SymDivide(a, b);
        case 8: case 9: return SymPower(a, Exponent());
        case 10: return SymSqrt(a);
        case 11: return SymSin(a, degrees);
        case 12: return SymCos(a, degrees);
        case 13: return SymTan(a, degrees);
        case 14: return SymLog(a);
        case 15: return SymExp(a);
        case 16: return SymASin(a);
        case 17: return SymACos(a);
        case 18: return SymATan(a);
        case 19: return (rng_() & 1) ? SymSinh(a) : SymCosh(a);
        case 20: return (rng_() & 1) ? SymTanh(a) : SymASinh(a);
        case 21: return (rng_() & 1) ? SymACosh(a) : SymATanh(a);
        case 22: return (rng_() & 1) ? SymAbs(a) : SymSignum(a);
        case 23: return SymATan2(a, b);
        case 24: return SymNegate(a);
        default: return SymAdd(SymMultiply(a, a), b);
        }
    }

    std::mt19937_64 rng_;
    std::vector<SymScalar> pool_;
    int squareRootPercent_;
};

constexpr std::uint64_t Seed = 190719;

}  // namespace

TEST(CompiledEvaluationTest, RandomExpressionsGiveTheNodeByNodeValuesBitForBit)
{
    std::cout << "seed " << Seed << "\n";
    const SymScalar x = Var("x", 0.3);
    const SymScalar y = Var("y", -1.7);
    // z is no input: the compiled form refreshes it through its own value.
    SymScalar z = Var("z", 2.5);
    std::mt19937_64 rng(Seed + 1);
    const SymScalar inputs[2] = {x, y};
    long nonFinite = 0;
    long compared = 0;
    RandomExpressions expressions(Seed, {});
    for (int e = 0; e < 3000; ++e) {
        // A fresh pool now and then keeps the expressions of moderate depth.
        if (e % 25 == 0)
            expressions = RandomExpressions(Seed + e, {x, y, z, Int(1), Int(2), Rat(1, 2)});
        const SymScalar f = expressions.Next(1 + static_cast<int>(rng() % 6));
        CompiledEvaluation compiled(f, inputs);
        ASSERT_TRUE(compiled.IsFor(f));
        for (int p = 0; p < 8; ++p) {
            SCReal values[2];
            for (SCReal& v : values) {
                switch (rng() % 24) {
                case 0: v = SCReal(0.0); break;
                case 1: v = SCReal(static_cast<double>(static_cast<int>(rng() % 9) - 4)); break;
                case 2: v = SCReal::ConstructFromKind(rng() & 1 ? SCReal::PlusInfinity : SCReal::MinusInfinity); break;
                default: v = SCReal(std::ldexp(static_cast<double>(rng() % 4001) - 2000.0, -9)); break;
                }
            }
            if (p == 4)
                z.SetNumericValue(SCReal(static_cast<double>(rng() % 100) / 10.0 - 5.0));
            const SCReal plain = f.EvaluateAtMany(inputs, values, 2);
            const SCReal fast = compiled.Evaluate(values);
            ASSERT_TRUE(SameBits(plain, fast)) << "seed " << Seed << ", expression " << e << ", point " << p << ": "
                                               << Mismatch(f, values, plain, fast);
            ++compared;
            if (plain.kind != SCReal::Finite || !std::isfinite(plain.value))
                ++nonFinite;
        }
    }
    // The random points must reach finite values and the non-finite kinds
    // often enough to test both.
    EXPECT_GT(nonFinite, compared / 20);
    EXPECT_LT(nonFinite, compared * 3 / 4);
    std::cout << compared << " values compared, " << nonFinite << " of them not finite numbers\n";
}

// Mostly square roots, at points where the power rule leaves its route
// without pow: zero of both signs, negative radicands, subnormal, huge and
// non-finite values held as finite, and every infinite and indeterminate kind.
TEST(CompiledEvaluationTest, SquareRootsGiveTheNodeByNodeValuesBitForBit)
{
    constexpr std::uint64_t RootSeed = Seed + 7;
    std::cout << "seed " << RootSeed << "\n";
    const SymScalar x = Var("x", 0.3);
    const SymScalar y = Var("y", -1.7);
    std::mt19937_64 rng(RootSeed + 1);
    const SymScalar inputs[2] = {x, y};
    const double specials[] = {0.0, -0.0, 1.0, -1.0, 4.0, 0x1p-1074, 0x1p-1022, -0x1p-1074, 1e308, -1e308,
                               std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    const SCReal::Kind kinds[] = {SCReal::PlusInfinity, SCReal::MinusInfinity, SCReal::Indeterminate};
    RandomExpressions expressions(RootSeed, {});
    long roots = 0;
    long compared = 0;
    for (int e = 0; e < 2000; ++e) {
        if (e % 25 == 0)
            expressions = RandomExpressions(RootSeed + e, {x, y, Int(0), Int(2), Rat(1, 2), Real(-0.0)}, 60);
        const SymScalar f = expressions.Next(1 + static_cast<int>(rng() % 5));
        CompiledEvaluation compiled(f, inputs);
        roots += Text(f).find("^(1/2)") != std::string::npos || Text(f).find("sqrt") != std::string::npos;
        for (int p = 0; p < 8; ++p) {
            SCReal values[2];
            for (SCReal& v : values) {
                switch (rng() % 4) {
                case 0: v = SCReal(specials[rng() % std::size(specials)]); break;
                case 1: v = SCReal::ConstructFromKind(kinds[rng() % std::size(kinds)]); break;
                default: v = SCReal(std::ldexp(static_cast<double>(rng() % 4001) - 2000.0, -9)); break;
                }
            }
            const SCReal plain = f.EvaluateAtMany(inputs, values, 2);
            const SCReal fast = compiled.Evaluate(values);
            ASSERT_TRUE(SameBits(plain, fast)) << "seed " << RootSeed << ", expression " << e << ", point " << p
                                               << ": " << Mismatch(f, values, plain, fast);
            ++compared;
        }
    }
    EXPECT_GT(roots, 1000);
    std::cout << compared << " values compared, " << roots << " of 2000 expressions with square roots\n";
}

// The compiled form and the node-by-node evaluation interleave freely: each
// leaves the inputs as EvaluateAtMany does, and the compiled form never
// leaves a node holding a value the next plain evaluation would keep.
TEST(CompiledEvaluationTest, InterleavesWithPlainEvaluationAndCountsFallbacks)
{
    const SymScalar x = Var("x", 0.0);
    const SymScalar other = Var("w", 4.0);
    int evaluations = 0;
    const SymScalar shared = SymSin(SymAdd(x, Real(0.25)), false);
    const SymScalar f = SymAdd(SymMultiply(shared, shared), SymMultiply(Counting(shared, &evaluations), other));
    CompiledEvaluation compiled(f, std::span<const SymScalar>(&x, 1));
    evaluations = 0;  // the handle's own value counted once
    EXPECT_EQ(compiled.GetFallbackCount(), 1);  // the variable that is no input
    for (int i = 0; i < 10; ++i) {
        const SCReal v(0.1 * i);
        const SCReal fast = compiled.Evaluate(&v);
        EXPECT_EQ(x->GetCachedValue().value, v.value);
        const SCReal plain = f.EvaluateAt(x, v);
        EXPECT_TRUE(SameBits(fast, plain)) << i;
    }
    // The counting node runs once per evaluation in both: shared nodes are
    // computed once.
    EXPECT_EQ(evaluations, 20);
    // Not compiled for another expression; an empty form gives indeterminate.
    EXPECT_FALSE(compiled.IsFor(shared));
    CompiledEvaluation empty;
    const SCReal v(1.0);
    EXPECT_EQ(empty.Evaluate(&v).kind, SCReal::Indeterminate);
}

// The general mix of random expressions, with leaves that make sums and
// products exactly zero (0, -0, -1 against x and y), at points drawn from the
// special inputs half of the time; the self-evaluating variable z takes
// special values too, so that evaluations leave the fast path before, at
// and after it.
TEST(CompiledEvaluationTest, RandomExpressionsAtSpecialValuesGiveTheNodeByNodeValuesBitForBit)
{
    constexpr std::uint64_t SpecialSeed = Seed + 13;
    std::cout << "seed " << SpecialSeed << "\n";
    const SymScalar x = Var("x", 0.3);
    const SymScalar y = Var("y", -1.7);
    SymScalar z = Var("z", 2.5);
    std::mt19937_64 rng(SpecialSeed + 1);
    const SymScalar inputs[2] = {x, y};
    const std::vector<SCReal> specials = SpecialInputs();
    const auto draw = [&] {
        if (rng() % 2 == 0)
            return specials[rng() % specials.size()];
        return SCReal(static_cast<double>(static_cast<int>(rng() % 9) - 4) / 2.0);
    };
    RandomExpressions expressions(SpecialSeed, {});
    long compared = 0;
    for (int e = 0; e < 2000; ++e) {
        if (e % 25 == 0)
            expressions = RandomExpressions(SpecialSeed + e, {x, y, z, Int(0), Real(-0.0), Int(-1), Rat(1, 2)});
        const SymScalar f = expressions.Next(1 + static_cast<int>(rng() % 6));
        CompiledEvaluation compiled(f, inputs);
        for (int p = 0; p < 8; ++p) {
            const SCReal values[2] = {draw(), draw()};
            if (p % 4 == 3)
                z.SetNumericValue(draw());
            const SCReal plain = f.EvaluateAtMany(inputs, values, 2);
            const SCReal fast = compiled.Evaluate(values);
            ASSERT_TRUE(SameBits(plain, fast)) << "seed " << SpecialSeed << ", expression " << e << ", point " << p
                                               << ": " << Mismatch(f, values, plain, fast);
            ++compared;
        }
    }
    std::cout << compared << " values compared\n";
}

namespace {

// Counts its evaluations like CountingRValue, but under a type id the
// compiled form does not compute itself: it refreshes the node, sub-tree
// and all.
class SelfEvaluatingRValue : public CountingRValue {
public:
    using CountingRValue::CountingRValue;
    int GetTypeId() const override { return NodeType::Inert; }
};

}  // namespace

// Sums and products whose results are exactly zero (of either sign), that
// overflow, that meet NaNs and infinities held as finite, and chains of
// operations each taking the previous result: every input triple of the
// special values, each expression, bit for bit.
TEST(CompiledEvaluationTest, SpecialValuesInSumsProductsAndChainsGiveTheNodeByNodeValues)
{
    const SymScalar x = Var("x"), y = Var("y"), w = Var("w");
    const SymScalar inputs[3] = {x, y, w};
    const SymScalar expressions[] = {
        SymAdd(x, y),
        SymSubtract(x, y),
        SymAdd(SymMultiply(x, y), w),
        SymAdd(w, SymMultiply(x, y)),
        SymAdd(SymMultiply(x, y), SymMultiply(w, x)),
        SymSubtract(SymMultiply(x, y), w),
        SymAdd(SymAdd(x, y), w),
        SymMultiply(SymMultiply(x, y), w),
        SymAdd(SymMultiply(x, x), y),
        SymMultiply(w, SymAdd(x, y)),
        SymMultiply(SymAdd(x, y), SymSubtract(x, y)),
        SymSubtract(SymMultiply(SymSin(SymAdd(x, y), false), w), x),
        SymAdd(SymSqrt(SymAdd(SymMultiply(x, y), w)), SymCos(x, false)),
        SymSubtract(w, SymCos(SymAdd(SymAdd(x, y), w), false)),
        SymAdd(SymMultiply(SymAdd(x, w), SymLog(y)), SymExp(w)),
        SymAdd(SymPower(x, y), SymMultiply(SymATan2(y, w), x)),
    };
    const std::vector<SCReal> specials = SpecialInputs();
    long compared = 0;
    for (std::size_t e = 0; e < std::size(expressions); ++e) {
        const SymScalar& f = expressions[e];
        CompiledEvaluation compiled(f, inputs);
        for (const SCReal& a : specials) {
            for (const SCReal& b : specials) {
                for (const SCReal& c : specials) {
                    const SCReal values[3] = {a, b, c};
                    const SCReal plain = f.EvaluateAtMany(inputs, values, 3);
                    const SCReal fast = compiled.Evaluate(values);
                    ASSERT_TRUE(SameBits(plain, fast)) << Mismatch(f, values, plain, fast);
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, static_cast<long>(std::size(expressions) * specials.size() * specials.size() * specials.size()));
}

// A node that evaluates itself runs once per evaluation whether the value
// that leaves the finite kinds comes before it, from it, or after it.
TEST(CompiledEvaluationTest, NodesThatEvaluateThemselvesRunOnceWhenValuesLeaveTheFiniteKinds)
{
    const SymScalar x = Var("x"), y = Var("y");
    const SymScalar inputs[2] = {x, y};
    int evaluations = 0;
    const SymScalar self(new SelfEvaluatingRValue(SymLog(x), &evaluations));
    // log(y) is computed before the node, log(x) inside it, y^(-1) after it.
    const SymScalar f =
        SymAdd(SymAdd(SymMultiply(SymSin(x, false), SymLog(y)), self), SymPower(SymAdd(y, x), Int(-1)));
    CompiledEvaluation compiled(f, inputs);
    ASSERT_EQ(compiled.GetFallbackCount(), 1);
    const double points[][2] = {{1.0, 2.0}, {0.0, 2.0}, {1.0, 0.0}, {2.0, -2.0}, {-1.0, 3.0}, {0.0, 0.0}};
    for (const auto& point : points) {
        const SCReal values[2] = {SCReal(point[0]), SCReal(point[1])};
        evaluations = 0;
        const SCReal plain = f.EvaluateAtMany(inputs, values, 2);
        EXPECT_EQ(evaluations, 1);
        const SCReal fast = compiled.Evaluate(values);
        EXPECT_EQ(evaluations, 2) << "x = " << point[0] << ", y = " << point[1];
        EXPECT_TRUE(SameBits(plain, fast)) << Mismatch(f, values, plain, fast);
    }
}
