// The compiled evaluation against the node-by-node evaluation it replaces:
// random expressions over every elementary function, powers, quotients and
// shared sub-trees, compared bit for bit at random points, the kinds of
// infinite and indeterminate values included.
#include "symbolic/nodes/CompiledEvaluation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/NodeTestSupport.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/TreeDepthGuard.h"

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

// EvaluateAtMany's own compiled route switched for one scope: the tests that
// compare a compiled form with EvaluateAtMany compare with the node-by-node
// evaluation.
class AutomaticRoute {
public:
    explicit AutomaticRoute(bool on) : was_(CompiledEvaluation::IsAutomaticEnabled())
    {
        CompiledEvaluation::SetAutomaticEnabled(on);
    }
    ~AutomaticRoute() { CompiledEvaluation::SetAutomaticEnabled(was_); }
    AutomaticRoute(const AutomaticRoute&) = delete;
    AutomaticRoute& operator=(const AutomaticRoute&) = delete;

private:
    bool was_;
};

}  // namespace

TEST(CompiledEvaluationTest, RandomExpressionsGiveTheNodeByNodeValuesBitForBit)
{
    const AutomaticRoute plain(false);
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

// Exact numbers beyond the double range (a product of them is formed in
// scaled form by the node, which the compiled form leaves it to): the same
// values to the bit, and a share of them finite.
TEST(CompiledEvaluationTest, ProductsOfNumbersBeyondTheDoubleRangeGiveTheNodeByNodeValues)
{
    const AutomaticRoute plain(false);
    const std::uint64_t seed = Seed + 35;
    std::cout << "seed " << seed << "\n";
    std::mt19937_64 rng(seed);
    const auto digits = [&rng](int n) {
        std::u16string text(1, static_cast<char16_t>(u'1' + rng() % 9));
        for (int i = 1; i < n; ++i)
            text += static_cast<char16_t>(u'0' + rng() % 10);
        return text;
    };
    const SymScalar x = Var("x", 0.3);
    const SymScalar y = Var("y", -1.7);
    const SymScalar inputs[2] = {x, y};
    const std::u16string k = digits(400);
    const std::u16string m = digits(300);
    const SymScalar kNode = BigInt(k);
    const std::vector<SymScalar> leaves{x,
                                        y,
                                        kNode,
                                        BigReciprocal(k),
                                        BigInt(m),
                                        BigReciprocal(m),
                                        SymScalar(new PowerRValue(kNode, Rat(1, 3))),
                                        SymScalar(new PowerRValue(kNode, Rat(2, 3))),
                                        SymScalar(new PowerRValue(BigReciprocal(k), Rat(-1, 2))),
                                        Rat(1, 3)};
    long finite = 0;
    long compared = 0;
    RandomExpressions expressions(seed, leaves);
    for (int e = 0; e < 1500; ++e) {
        if (e % 25 == 0)
            expressions = RandomExpressions(seed + e, leaves);
        const SymScalar f = expressions.Next(1 + static_cast<int>(rng() % 5));
        CompiledEvaluation compiled(f, inputs);
        for (int p = 0; p < 4; ++p) {
            const SCReal values[2] = {SCReal(std::ldexp(static_cast<double>(rng() % 4001) - 2000.0, -9)),
                                      SCReal(p == 3 ? 0.0 : static_cast<double>(rng() % 9) - 4.0)};
            const SCReal byNode = f.EvaluateAtMany(inputs, values, 2);
            const SCReal fast = compiled.Evaluate(values);
            ASSERT_TRUE(SameBits(byNode, fast)) << "seed " << seed << ", expression " << e << ", point " << p << ": "
                                                << Mismatch(f, values, byNode, fast);
            ++compared;
            if (byNode.kind == SCReal::Finite && std::isfinite(byNode.value))
                ++finite;
        }
    }
    EXPECT_GT(finite, compared / 10);
    std::cout << compared << " values compared, " << finite << " of them finite numbers\n";
}

// Mostly square roots, at points where the power rule leaves its route
// without pow: zero of both signs, negative radicands, subnormal, huge and
// non-finite values held as finite, and every infinite and indeterminate kind.
TEST(CompiledEvaluationTest, SquareRootsGiveTheNodeByNodeValuesBitForBit)
{
    const AutomaticRoute plain(false);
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
    const AutomaticRoute plain(false);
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
    const AutomaticRoute plain(false);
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
    const AutomaticRoute plain(false);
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
    const AutomaticRoute plain(false);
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

// ---------------------------------------------------------------------------
// EvaluateAtMany and EvaluateAt take the compiled form by themselves for an
// expression evaluated again: same values, same nodes afterwards, and never
// a program older than the expression.

namespace {

// A node's cached value (every bit, kind included) and how many evaluation
// stamps ago it was stamped.
struct NodeState {
    std::int32_t kind;
    std::uint64_t bits;
    std::uint32_t age;
    bool operator==(const NodeState&) const = default;
};

// Every node of the graph once (a shared node where the walk first meets
// it; operands in order; intermediate definitions entered), without
// recursion: structurally equal graphs give their states in the same order.
std::vector<NodeState> NodeStates(const SymScalar& root)
{
    std::vector<NodeState> states;
    std::unordered_set<const RValue*> seen;
    std::vector<const RValue*> stack{root.GetNode()};
    const auto now = static_cast<std::uint32_t>(GlobalEvaluationStamp::Current());
    while (!stack.empty()) {
        const RValue* node = stack.back();
        stack.pop_back();
        if (!seen.insert(node).second)
            continue;
        const SCReal value = node->GetCachedValue();
        NodeState state{value.kind, 0, now - static_cast<std::uint32_t>(node->GetValueStamp())};
        std::memcpy(&state.bits, &value.value, sizeof(double));
        states.push_back(state);
        std::span<const SymScalar> operands;
        if (const auto* nary = dynamic_cast<const NaryRValue*>(node))
            operands = nary->Operands();
        else if (const auto* fixed = dynamic_cast<const FixedArityRValue*>(node))
            operands = fixed->Operands();
        else if (const auto* intermediate = dynamic_cast<const RVIntermediateVariable*>(node))
            operands = std::span<const SymScalar>(&intermediate->GetDefinition(), 1);
        for (std::size_t i = operands.size(); i-- > 0;)
            stack.push_back(operands[i].GetNode());
    }
    return states;
}

// The node-by-node evaluation itself, past EvaluateAtMany: the reference.
SCReal NodeByNode(const SymScalar& f, std::span<const SymScalar> variables, std::span<const SCReal> values)
{
    const std::int32_t now = GlobalEvaluationStamp::Advance();
    for (std::size_t i = 0; i < variables.size(); ++i) {
        variables[i]->SetCachedValue(values[i]);
        variables[i]->SetValueStamp(now);
    }
    f->RefreshCachedValue();
    return f->GetCachedValue();
}

// One of two structurally equal copies of the random expressions: its own
// variables x, y, z (z evaluates itself) and an intermediate variable u = 1.5x.
struct ExpressionCopy {
    SymScalar x = Var("x", 0.3);
    SymScalar y = Var("y", -1.7);
    SymScalar z = Var("z", 2.5);
    SymScalar u;
    std::vector<SymScalar> expressions;

    ExpressionCopy(std::uint64_t seed, int count)
    {
        u = SymScalar(new RVIntermediateVariable(u"u", SymMultiply(x, Real(1.5))));
        std::mt19937_64 rng(seed + 1);
        RandomExpressions pool(seed, {});
        for (int e = 0; e < count; ++e) {
            if (e % 25 == 0)
                pool = RandomExpressions(seed + e, {x, y, z, u, Int(0), Real(-0.0), Int(2), Rat(1, 2)});
            expressions.push_back(pool.Next(1 + static_cast<int>(rng() % 6)));
        }
    }
};

}  // namespace

// Two copies of the same random expressions go through the same evaluations
// (EvaluateAtMany and EvaluateAt in turn, at ordinary and special points, z
// changed now and then), the first node by node, the second with the
// compiled route: every value and every node's value and stamp agree.
TEST(CompiledEvaluationTest, RepeatedEvaluationsLeaveValuesAndNodesAsTheNodeByNodeEvaluation)
{
    constexpr std::uint64_t RouteSeed = Seed + 21;
    std::cout << "seed " << RouteSeed << "\n";
    constexpr int Expressions = 400;
    constexpr int Points = 6;
    std::mt19937_64 rng(RouteSeed + 2);
    const std::vector<SCReal> specials = SpecialInputs();
    const auto draw = [&] {
        if (rng() % 4 == 0)
            return specials[rng() % specials.size()];
        return SCReal(std::ldexp(static_cast<double>(rng() % 4001) - 2000.0, -9));
    };
    std::vector<std::array<SCReal, 3>> points;
    for (int i = 0; i < Expressions * Points; ++i)
        points.push_back({draw(), draw(), draw()});

    struct Outcome {
        SCReal value;
        std::vector<NodeState> nodes;
    };
    const auto run = [&](ExpressionCopy& copy, bool route) {
        const AutomaticRoute switched(route);
        const SymScalar inputs[2] = {copy.x, copy.y};
        std::vector<Outcome> outcomes;
        for (int e = 0; e < Expressions; ++e) {
            const SymScalar& f = copy.expressions[static_cast<std::size_t>(e)];
            for (int p = 0; p < Points; ++p) {
                const std::array<SCReal, 3>& point = points[static_cast<std::size_t>(e * Points + p)];
                if (p == 3)
                    copy.z.SetNumericValue(point[2]);
                const SCReal value =
                    p % 2 == 0 ? f.EvaluateAtMany(inputs, point.data(), 2) : f.EvaluateAt(copy.x, point[0]);
                outcomes.push_back({value, NodeStates(f)});
            }
        }
        return outcomes;
    };
    ExpressionCopy plainCopy(RouteSeed, Expressions);
    ExpressionCopy routeCopy(RouteSeed, Expressions);
    const std::vector<Outcome> plain = run(plainCopy, false);
    const std::vector<Outcome> route = run(routeCopy, true);
    ASSERT_EQ(plain.size(), route.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const auto e = static_cast<std::size_t>(i / Points);
        const std::array<SCReal, 3>& point = points[i];
        ASSERT_TRUE(SameBits(plain[i].value, route[i].value))
            << "seed " << RouteSeed << ", expression " << e << ", point " << i % Points << ": "
            << Mismatch(routeCopy.expressions[e], point, plain[i].value, route[i].value);
        ASSERT_EQ(plain[i].nodes.size(), route[i].nodes.size());
        for (std::size_t n = 0; n < plain[i].nodes.size(); ++n) {
            const NodeState& a = plain[i].nodes[n];
            const NodeState& b = route[i].nodes[n];
            ASSERT_EQ(a, b) << "seed " << RouteSeed << ", expression " << e << " (" << Text(routeCopy.expressions[e])
                            << "), point " << i % Points << ", node " << n << ": plain kind " << a.kind << " bits "
                            << a.bits << " age " << a.age << ", route kind " << b.kind << " bits " << b.bits
                            << " age " << b.age;
        }
    }
}

// A compiled expression changed in place (operand cells rewritten, one of
// them by a new sub-tree whose predecessor is deleted, operands sorted)
// gives the new value at the next evaluation; each change advances the
// generation. The order of the terms decides the rounding of the sum.
TEST(CompiledEvaluationTest, ChangesInPlaceTakeEffectAtTheNextRepeatedEvaluation)
{
    const AutomaticRoute route(true);
    const SymScalar x = Var("x"), y = Var("y"), w = Var("w");
    const SymScalar inputs[3] = {x, y, w};
    // 0.5 survives only when added last: 2^54 + 0.5 and -2^54 + 0.5 round
    // it away.
    const double big = 0x1p54;
    const SCReal values[3] = {SCReal(big), SCReal(-big / 2.0), SCReal(0.5)};
    // y * 1 is held by the sum alone: replaced, it is deleted.
    const SymScalar s(new SumRValue(SumRValue::OperandList{x, SymMultiply(y, Real(1.0)), w}));
    const SymScalar twoY = SymMultiply(y, Real(2.0));
    const SymScalar f = SymMultiply(s, Real(2.0));
    // 2 * (the terms added from 0 in their order), each term's value by hand.
    const auto expected = [&] {
        double sum = 0.0;
        for (const SymScalar& term : static_cast<const SumRValue&>(*s).Operands()) {
            if (term.GetNode() == x.GetNode())
                sum += big;
            else if (term.GetNode() == w.GetNode())
                sum += 0.5;
            else if (term.GetNode() == twoY.GetNode())
                sum += -big;
            else
                sum += -big / 2.0;
        }
        return 2.0 * sum;
    };
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(f.EvaluateAtMany(inputs, values, 3).value, expected());
    const auto changed = [&](const char* what, const auto& change) {
        const std::uint64_t before = CompiledFormGeneration::Current();
        change();
        EXPECT_GT(CompiledFormGeneration::Current(), before) << what;
        const double want = expected();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.EvaluateAtMany(inputs, values, 3).value, want) << what << ", evaluation " << i;
        return want;
    };
    changed("first and last cells", [&] {
        *s->GetFirstOperandCell() = w;
        *s->GetLastOperandCell() = x;
    });
    changed("middle cell", [&] { *s->GetSecondOperandCell() = twoY; });
    EXPECT_EQ(changed("w last again", [&] {
                  *s->GetFirstOperandCell() = x;
                  *s->GetLastOperandCell() = w;
              }),
              1.0);
    const double canonical = changed("canonical sort", [&] { s->SortOperandsBy(CanonicalComparison()); });
    const double reverse = changed("reverse sort", [&] { s->SortOperandsBy(ReverseCanonicalComparison()); });
    // w is first in one order and last in the other, so a stale program
    // would show.
    EXPECT_NE(canonical, reverse);
}

// An expression deleted and another built, often at the same address, with
// the same variables: each is evaluated as itself, whether the first was
// compiled or only met once.
TEST(CompiledEvaluationTest, ExpressionsBuiltWhereDeletedOnesWereGiveTheirOwnValues)
{
    const AutomaticRoute route(true);
    const SymScalar x = Var("x");
    const RValue* previous = nullptr;
    int sameAddress = 0;
    for (int round = 0; round < 60; ++round) {
        const double k = round + 0.5;
        std::uint64_t generation = 0;
        {
            const SymScalar f = SymAdd(SymMultiply(x, Real(k)), Real(round));
            sameAddress += f.GetNode() == previous;
            previous = f.GetNode();
            for (int t = 0; t < 1 + round % 3; ++t) {
                const double a = 2.0 + t;
                const SCReal v(a);
                EXPECT_EQ(f.EvaluateAtMany(&x, &v, 1).value, a * k + round) << "round " << round << ", evaluation " << t;
                EXPECT_EQ(f.EvaluateAt(x, v).value, a * k + round) << "round " << round << ", evaluation " << t;
            }
            generation = CompiledFormGeneration::Current();
        }
        // The compiled form does not keep the expression: its nodes are
        // deleted with the last handle, which voids the form.
        EXPECT_GT(CompiledFormGeneration::Current(), generation) << "round " << round;
    }
    // AddressSanitizer keeps freed memory out of use for a while, so there
    // the addresses do not come back and only the values are checked.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_GT(sameAddress, 10);
#endif
    std::cout << sameAddress << " of 60 expressions at the address of the one before\n";
}

// Several variable lists for one expression, in turn: two keys (both kept
// compiled), three (the two entries hand over), and a random mix.
TEST(CompiledEvaluationTest, AlternatingVariableListsGiveTheirOwnValues)
{
    const AutomaticRoute route(true);
    const SymScalar x = Var("x", 0.25), y = Var("y", 4.0);
    const SymScalar f = SymAdd(x, SymMultiply(y, Real(-2.0)));
    const SymScalar xy[2] = {x, y}, yx[2] = {y, x};
    // Key k at (a, b): its value and the expected one (x - 2y with the
    // variables that are not inputs at their own values).
    const auto evaluate = [&](int key, double a, double b) -> std::pair<double, double> {
        const SCReal v[2] = {SCReal(a), SCReal(b)};
        switch (key) {
        case 0: return {f.EvaluateAtMany(xy, v, 2).value, a - 2.0 * b};
        case 1: return {f.EvaluateAtMany(yx, v, 2).value, b - 2.0 * a};
        case 2: return {f.EvaluateAt(x, v[0]).value, a - 2.0 * 4.0};
        default: return {f.EvaluateAtMany(&y, v, 1).value, 0.25 - 2.0 * a};
        }
    };
    std::mt19937_64 rng(Seed + 31);
    const std::vector<std::vector<int>> patterns = {{0, 1}, {0, 1, 2}, {2, 3}, {}};
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        for (int step = 0; step < 60; ++step) {
            const int key = patterns[p].empty() ? static_cast<int>(rng() % 4)
                                                : patterns[p][static_cast<std::size_t>(step) % patterns[p].size()];
            const double a = static_cast<double>(rng() % 1000) / 8.0 - 60.0;
            const double b = static_cast<double>(rng() % 1000) / 8.0 - 60.0;
            const auto [value, want] = evaluate(key, a, b);
            EXPECT_EQ(value, want) << "pattern " << p << ", step " << step << ", key " << key;
        }
    }
}

// Nodes that evaluate themselves read their definitions afresh: a new
// definition of an intermediate variable, and a variable bound, bound again
// and unbound, between evaluations of a compiled expression.
TEST(CompiledEvaluationTest, DefinitionsChangedBetweenRepeatedEvaluationsTakeEffect)
{
    const AutomaticRoute route(true);
    const SymScalar x = Var("x", 0.5);
    SymScalar z = Var("z", 1.25);
    auto* u = new RVIntermediateVariable(u"u", SymMultiply(x, Real(2.0)));
    const SymScalar uHandle(u);
    const SymScalar f = SymAdd(SymSin(uHandle, false), SymMultiply(uHandle, SymCos(z, false)));
    const auto check = [&](const char* what) {
        for (int i = 0; i < 3; ++i) {
            const SCReal v(0.25 + i);
            const SCReal value = f.EvaluateAt(x, v);
            const SCReal reference = NodeByNode(f, std::span<const SymScalar>(&x, 1), std::span<const SCReal>(&v, 1));
            EXPECT_TRUE(SameBits(value, reference)) << what << ", x = " << v.value << ": " << Describe(value)
                                                    << ", node by node " << Describe(reference);
        }
    };
    check("u = 2x, z free");
    u->SetDefinition(SymMultiply(x, Real(3.0)));
    check("u = 3x");
    *u->GetDefinitionCell() = SymAdd(x, Real(-1.0));
    check("u = x - 1");
    z->Bind(SymMultiply(x, Real(5.0)));
    check("z bound to 5x");
    z->Bind(SymMultiply(x, Real(7.0)));
    check("z bound to 7x");
    z->Unbind();
    check("z unbound");
}

namespace {

// Opens `levels` walk levels, then evaluates.
SCReal AtLevel(int levels, const std::function<SCReal()>& evaluate)
{
    if (levels == 0)
        return evaluate();
    const TreeDepthGuard level;
    return AtLevel(levels - 1, evaluate);
}

// With an intermediate variable: x nested in 400 sines, the definition of
// an intermediate variable nested in 250 (cos( ) + x); the node-by-node walk
// reaches about 900 levels, the compiled operations about 500. Without:
// x nested in 450 (cos( ) + x), all of it compiled.
SymScalar DeepExpression(const SymScalar& x, bool intermediate)
{
    if (!intermediate) {
        SymScalar e = x;
        for (int i = 0; i < 450; ++i)
            e = SymAdd(SymCos(e, false), x);
        return e;
    }
    SymScalar inner = x;
    for (int i = 0; i < 400; ++i)
        inner = SymSin(inner, false);
    SymScalar outer(new RVIntermediateVariable(u"u", inner));
    for (int i = 0; i < 250; ++i)
        outer = SymAdd(SymCos(outer, false), x);
    return outer;
}

}  // namespace

// Near the walk limit, with walk levels already open, the compiled route
// fails exactly where the node-by-node evaluation fails (an indeterminate
// value), inside the node that evaluates itself too, and leaves the nodes
// as it does.
TEST(CompiledEvaluationTest, DeepTreesFailWhereTheNodeByNodeEvaluationFails)
{
    const std::vector<int> levels = {0, 0, 0, 50, 90, 95, 96, 97, 98, 99, 100, 101, 102, 105, 200, 480, 497,
                                     498, 499, 500, 501, 502, 520, 700, 0, 0};
    for (const bool intermediate : {true, false}) {
        const auto run = [&](bool route) {
            const AutomaticRoute switched(route);
            const SymScalar x = Var("x");
            const SymScalar f = DeepExpression(x, intermediate);
            std::vector<std::pair<SCReal, std::vector<NodeState>>> outcomes;
            for (std::size_t i = 0; i < levels.size(); ++i) {
                const SCReal v(0.125 * static_cast<double>(i));
                const SCReal value = AtLevel(levels[i], [&] { return f.EvaluateAtMany(&x, &v, 1); });
                outcomes.emplace_back(value, NodeStates(f));
            }
            return outcomes;
        };
        const auto plain = run(false);
        const auto route = run(true);
        int failures = 0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_TRUE(SameBits(plain[i].first, route[i].first))
                << (intermediate ? "with" : "without") << " intermediate, " << levels[i]
                << " levels open: plain " << Describe(plain[i].first) << ", route " << Describe(route[i].first);
            EXPECT_TRUE(plain[i].second == route[i].second)
                << (intermediate ? "with" : "without") << " intermediate, " << levels[i]
                << " levels open: the nodes differ";
            failures += plain[i].first.kind == SCReal::Indeterminate;
        }
        // Both sides of the limit.
        EXPECT_GT(failures, 5);
        EXPECT_LT(failures, static_cast<int>(levels.size()) - 8);
    }
}

// A product computed inside its sum comes out a NaN (an overflow times 0),
// a node that evaluates itself follows, and a logarithm after it leaves the
// fast path: the nodes before the self-evaluating node were written back for
// it, and the general path takes over after it. Both routes give the same
// values and nodes, and the node runs once per evaluation.
TEST(CompiledEvaluationTest, LeavingTheFastPathAfterANodeThatEvaluatesItselfLeavesTheNodesAsNodeByNode)
{
    const double points[][3] = {{1e200, 0.0, -1.0}, {1e200, 0.0, 2.0}, {1.5, 2.0, -1.0}, {1.5, 2.0, 3.0},
                                {1e200, 1.0, -1.0}, {-1e200, 0.0, 0.0}};
    const auto run = [&](bool route) {
        const AutomaticRoute switched(route);
        const SymScalar x = Var("x"), y = Var("y"), w = Var("w");
        const SymScalar inputs[3] = {x, y, w};
        int evaluations = 0;
        // The terms are refreshed last to first: the sum with the product,
        // the self-evaluating node, the logarithm.
        const SymScalar product(new ProductRValue(SymScalar(new ProductRValue(x, x)), y));
        const SymScalar f(new SumRValue(SumRValue::OperandList{
            SymLog(w), SymScalar(new SelfEvaluatingRValue(x, &evaluations)), SymScalar(new SumRValue(product, w))}));
        std::vector<std::pair<SCReal, std::vector<NodeState>>> outcomes;
        for (int round = 0; round < 3; ++round) {
            for (const auto& point : points) {
                const SCReal values[3] = {SCReal(point[0]), SCReal(point[1]), SCReal(point[2])};
                evaluations = 0;
                outcomes.emplace_back(f.EvaluateAtMany(inputs, values, 3), NodeStates(f));
                EXPECT_EQ(evaluations, 1) << (route ? "route" : "plain");
            }
        }
        return outcomes;
    };
    const auto plain = run(false);
    const auto route = run(true);
    ASSERT_EQ(plain.size(), route.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const auto& point = points[i % std::size(points)];
        EXPECT_TRUE(SameBits(plain[i].first, route[i].first))
            << "point " << point[0] << ", " << point[1] << ", " << point[2] << ": plain "
            << Describe(plain[i].first) << ", route " << Describe(route[i].first);
        EXPECT_TRUE(plain[i].second == route[i].second)
            << "point " << point[0] << ", " << point[1] << ", " << point[2] << ": the nodes differ";
    }
}

// The operations of the fast path on inputs, and those that take the
// previous operation's result with that result (a sine, s) in every operand
// position of two- and three-operand sums and products, of products
// computed inside sums and of the functions, and twice in one operation:
// every input triple of the special values and ordinary ones, the values
// bit for bit and every node as the node-by-node evaluation leaves it. The
// last ones leave the fast path after products computed inside sums (a
// sine of an overflowed sum).
TEST(CompiledEvaluationTest, EveryOperandOrderOfThePreviousResultGivesTheNodeByNodeValuesAndNodes)
{
    const SymScalar x = Var("x"), y = Var("y"), w = Var("w");
    const SymScalar inputs[3] = {x, y, w};
    const SymScalar s = SymSin(x, false);
    const auto sum = [](const SymScalar& a, const SymScalar& b, const SymScalar& c) {
        return SymScalar(new SumRValue(SumRValue::OperandList{a, b, c}));
    };
    const auto product = [](const SymScalar& a, const SymScalar& b, const SymScalar& c) {
        return SymScalar(new ProductRValue(ProductRValue::OperandList{a, b, c}));
    };
    const SymScalar overflow = SymSin(SymAdd(SymMultiply(x, y), w), false);
    const SymScalar expressions[] = {
        SymAdd(y, w),
        SymMultiply(y, w),
        SymAdd(w, SymMultiply(x, y)),
        SymAdd(SymMultiply(x, y), SymMultiply(w, x)),
        SymCos(y, false),
        SymSqrt(w),
        SymAdd(s, y),
        SymAdd(y, s),
        SymMultiply(s, y),
        SymMultiply(y, s),
        SymAdd(SymMultiply(s, y), w),
        SymAdd(SymMultiply(y, s), w),
        SymAdd(w, SymMultiply(s, y)),
        SymAdd(w, SymMultiply(y, s)),
        SymAdd(SymMultiply(y, w), s),
        SymAdd(s, SymMultiply(y, w)),
        SymAdd(SymMultiply(s, y), SymMultiply(w, x)),
        SymAdd(SymMultiply(y, s), SymMultiply(w, x)),
        SymAdd(SymMultiply(w, x), SymMultiply(s, y)),
        SymAdd(SymMultiply(w, x), SymMultiply(y, s)),
        sum(s, y, w),
        sum(y, s, w),
        sum(y, w, s),
        product(s, y, w),
        product(y, s, w),
        product(y, w, s),
        SymScalar(new SumRValue(SumRValue::OperandList{y, w, s, x})),
        SymAdd(s, s),
        SymAdd(SymMultiply(s, s), y),
        SymAdd(SymMultiply(s, y), s),
        SymAdd(s, SymMultiply(y, s)),
        SymAdd(SymMultiply(s, y), SymMultiply(w, s)),
        sum(s, s, y),
        product(s, y, s),
        SymSqrt(s),
        SymSin(s, false),
        SymCos(s, false),
        SymSqrt(SymAdd(SymMultiply(s, y), w)),
        SymAdd(SymMultiply(SymSqrt(SymAdd(s, y)), w), SymMultiply(y, Int(-1))),
        SymAdd(SymMultiply(overflow, y), SymMultiply(w, s)),
        SymAdd(SymMultiply(w, x), SymMultiply(overflow, SymAdd(SymMultiply(s, y), w))),
    };
    std::vector<SCReal> values = SpecialInputs();
    for (const double d : {0.75, -2.5, 1e200, 3.0})
        values.push_back(SCReal(d));
    long compared = 0;
    for (const SymScalar& f : expressions) {
        CompiledEvaluation compiled(f, inputs);
        for (const SCReal& a : values) {
            for (const SCReal& b : values) {
                for (const SCReal& c : values) {
                    const SCReal point[3] = {a, b, c};
                    SCReal plain;
                    {
                        const AutomaticRoute off(false);
                        plain = f.EvaluateAtMany(inputs, point, 3);
                    }
                    const std::vector<NodeState> plainNodes = NodeStates(f);
                    const SCReal fast = compiled.Evaluate(point);
                    ASSERT_TRUE(SameBits(plain, fast)) << Mismatch(f, point, plain, fast);
                    ASSERT_TRUE(plainNodes == NodeStates(f)) << Text(f) << ": the nodes differ at "
                                                             << Mismatch(f, point, plain, fast);
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, static_cast<long>(std::size(expressions) * values.size() * values.size() * values.size()));
}
