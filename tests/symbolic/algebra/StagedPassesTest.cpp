// The staged simplification passes: the levels of both families, the node
// limit of level 4, the resolution loop, the simplify(...) node, and random
// expressions whose value every level keeps.
#include "symbolic/algebra/SubstituteAndSimplifyMorphers.h"

#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "AlgebraTestSupport.h"
#include "symbolic/algebra/SolveWorklist.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/nodes/ExpandRValue.h"
#include "symbolic/nodes/IfZeroRValue.h"
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/RVVariable.h"

using namespace algebratest;

namespace {

SymScalar Sin(const SymScalar& u) { return SymSin(u, false); }
SymScalar Cos(const SymScalar& u) { return SymCos(u, false); }

SymScalar IV(const char* name, const SymScalar& definition, int tag = 0)
{
    return SymScalar(new RVIntermediateVariable(Var(name, 0.0), definition, tag));
}

SymScalar Full(const SymScalar& x, unsigned flags, int level)
{
    return FullSubstituteAndSimplifyMorpher().SimplifyAtLevel(x, flags, level);
}

TEST(StagedPassesTest, SimplifyNodeRunsTheFullPasses)
{
    const SymScalar x = Var("x", 0.4);
    const SymScalar typed(new SimplifyRValue(Add(Pow(Sin(x), 2), Pow(Cos(x), 2))));
    EXPECT_TRUE(SameExpression(typed.Simplify(), Int(1)));
    // Nested simplify(...) nodes give the same.
    const SymScalar nested(new SimplifyRValue(Mul(typed, Add(Pow(Sin(x), 2), Pow(Cos(x), 2)))));
    EXPECT_TRUE(SameExpression(nested.Simplify(), Int(1)));
}

TEST(StagedPassesTest, LevelsOutsideEachFamilyReturnTheInput)
{
    const SymScalar x = Var("x", 0.4);
    const SymScalar e = Add(Pow(Sin(x), 2), Pow(Cos(x), 2));
    SimplificationRequest request{5, 15, 1, 0};
    const PartialSubstituteAndSimplifyMorpher partial(request);
    for (int level : {0, 2, 4, 5, -2})
        EXPECT_TRUE(partial.SimplifyAtLevel(e, level).Equals(e)) << "partial level " << level;
    for (int level : {2, 5, -2})
        EXPECT_TRUE(Full(e, 1, level).Equals(e)) << "full level " << level;
    // Level 1 of each does the work.
    EXPECT_TRUE(SameExpression(Full(e, 0, 1), Int(1)));
    EXPECT_TRUE(SameExpression(partial.SimplifyAtLevel(e, 1), Int(1)));
}

TEST(StagedPassesTest, RequestLimitsArePassedByName)
{
    // The first field is the size limit.
    const SimplificationRequest request{7, 40, 0, -1};
    const PartialSubstituteAndSimplifyMorpher partial(request);
    EXPECT_EQ(partial.GetSizeLimit(), 7);
    EXPECT_EQ(partial.GetWeightedLimit(), 40);

    // A definition of 9 nodes used once: inlined by the partial family under
    // a size limit of 12, kept under 3; the full family (0x100) always
    // substitutes it.
    const SymScalar x = Var("x", 0.3);
    const SymScalar y = Var("y", 1.7);
    const auto make = [&] { return Add(IV("q", Add(Mul(x, y), Mul(Int(3), Pow(x, 2)))), Int(1)); };
    const auto holdsIV = [](const SymScalar& s) { return s.ContainsNodeType(NodeType::IntermediateVariable); };
    EXPECT_FALSE(holdsIV(MorphSimplified(make(), {12, 12, 0, 1})));
    EXPECT_TRUE(holdsIV(MorphSimplified(make(), {3, 3, 0, 1})));
    EXPECT_FALSE(holdsIV(MorphSimplified(make(), {3, 3, 0x100, 1})));
    // Level 2 of the full family through the request does nothing.
    EXPECT_TRUE(holdsIV(MorphSimplified(make(), {3, 3, 0x100, 2})));
}

// Pads e with fresh variables until the tree has exactly n nodes.
SymScalar PaddedTo(SymScalar e, int n)
{
    for (int k = 0; e.NodeCount() < n && k < 400; ++k)
        e = SymAdd(e, Var(("p" + std::to_string(k)).c_str(), 0.1 * k));
    return e;
}

TEST(StagedPassesTest, LevelFourSkipsTheStandardPassFrom150Nodes)
{
    // The standard pass removes either-or nodes; trigonometric
    // simplification does not.
    const SymScalar x = Var("x", 0.4);
    const SymScalar choice(new EitherOrRValue(Add(x, Int(1)), Mul(Int(2), x)));
    for (int n : {149, 150}) {
        const SymScalar e = PaddedTo(choice, n);
        ASSERT_EQ(e.NodeCount(), n);
        const SymScalar result = Full(e, 0, 4);
        EXPECT_EQ(result.ContainsNodeType(NodeType::EitherOr), n >= kStandardPassNodeLimit) << n << " nodes";
    }
}

TEST(StagedPassesTest, ResolutionLoopRunsOnlyWithTheResolveFlag)
{
    const SymScalar x = Var("x", -2.0);
    const SymScalar e = Mul(SymAbs(x), Add(x, Int(3)));
    EXPECT_TRUE(Full(e, 0, 4).ContainsNodeType(NodeType::Fabs)) << "no assumptions without the flag";
    const SymScalar resolved = Full(e, 1, 4);
    EXPECT_FALSE(resolved.ContainsNodeType(NodeType::Fabs)) << Text(resolved);
    EXPECT_EQ(resolved.GetTypeId(), NodeType::ExpressionWithAssumptions) << Text(resolved);
    EXPECT_TRUE(SameValue(resolved, e));
}

TEST(StagedPassesTest, ArcTangentWithoutAbsoluteValuesGoesOnceThroughTheLoop)
{
    // arctan(tan x) at x = 2 is x - pi.
    const SymScalar x = Var("x", 2.0);
    const SymScalar e = SymATan(SymTan(x, false));
    EXPECT_TRUE(Full(e, 0, 4).ContainsNodeType(NodeType::ATan));
    const SymScalar resolved = Full(e, 1, 4);
    EXPECT_FALSE(resolved.ContainsNodeType(NodeType::ATan)) << Text(resolved);
    EXPECT_TRUE(SameValue(resolved, e));
}

TEST(StagedPassesTest, AbsoluteValueInsideAnIntegralEndsTheLoop)
{
    // The assumption pass does not enter integrals, so |t| there stays: the
    // loop must not wait for it to go.
    const SymScalar t = Var("t", 0.5);
    const SymScalar y = Var("y", -1.5);
    const SymScalar integral(new IntegralRValue(Mul(SymAbs(Sub(t, y)), t), t, Int(0), Int(1)));
    const SymScalar e = Add(integral, SymAbs(y));
    const SymScalar result = Full(e, 1, 4);
    EXPECT_TRUE(result.ContainsNodeType(NodeType::Integral));
    EXPECT_TRUE(SameValue(result, e, 1e-6));
}

TEST(StagedPassesTest, EveryLevelAndTheSolverStopWhenCancelled)
{
    class AlwaysCancel : public AlgebraCancel {
    public:
        bool IsCancelled() override { return true; }
    };
    // Removes the hook however the test ends.
    struct HookGuard {
        HookGuard() { AlgebraCancel::SetCurrent(RefHandle<AlgebraCancel>(new AlwaysCancel)); }
        ~HookGuard() { AlgebraCancel::ClearCurrent(); }
    };
    const SymScalar x = Var("x", 0.4);
    const SymScalar e = Mul(SymAbs(Sub(x, Int(1))), Add(Pow(Sin(x), 2), Pow(Cos(x), 2)));
    const HookGuard guard;
    for (int level : {-1, 0, 1, 3, 4})
        EXPECT_THROW(Full(e, 1, level), AlgebraCancel::Exception) << "full level " << level;
    const PartialSubstituteAndSimplifyMorpher partial(SimplificationRequest{15, 45, 1, -1});
    for (int level : {1, 3})
        EXPECT_THROW(partial.SimplifyAtLevel(e, level), AlgebraCancel::Exception) << "partial level " << level;
    SolveWorklist worklist(Sub(Pow(x, 2), Int(2)), x);
    EXPECT_THROW(worklist.Run(), AlgebraCancel::Exception);
}

// Random expressions over x and y: sums, products, powers, sines and cosines,
// roots of positive quantities, absolute values and quotients by y^2 + 1.
SymScalar RandomExpression(std::mt19937& random, const SymScalar& x, const SymScalar& y, int depth)
{
    std::uniform_int_distribution<int> pick(0, depth <= 0 ? 2 : 11);
    std::uniform_int_distribution<int> small(-3, 4);
    const auto sub = [&] { return RandomExpression(random, x, y, depth - 1); };
    switch (pick(random)) {
    case 0: return x;
    case 1: return y;
    case 2: return Int(small(random));
    case 3:
    case 4: return Add(sub(), sub());
    case 5:
    case 6: return Mul(sub(), sub());
    case 7: return Pow(sub(), 2);
    case 8: return Sin(sub());
    case 9: return Cos(sub());
    case 10: return SymSqrt(Add(Pow(sub(), 2), Int(1)));
    default: return Div(SymAbs(sub()), Add(Pow(y, 2), Int(1)));
    }
}

TEST(StagedPassesTest, EveryLevelKeepsTheValue)
{
    const unsigned seed = 2204;
    std::mt19937 random(seed);
    const SymScalar x = Var("x", 0.63);
    const SymScalar y = Var("y", -1.21);
    const SimplificationRequest partialRequest{15, 45, 1, -1};
    for (int round = 0; round < 30; ++round) {
        const SymScalar e = RandomExpression(random, x, y, 4).Simplify();
        const double expected = Value(e);
        SymScalar s = e;
        for (int level = 0; level <= 4; ++level) {
            s = Full(s, 1, level);
            EXPECT_NEAR(Value(s), expected, 1e-9 * (1 + std::abs(expected)))
                << "seed " << seed << " round " << round << " full level " << level << ": " << Text(e) << " -> "
                << Text(s);
        }
        const SymScalar partial = MorphSimplified(e, partialRequest);
        EXPECT_NEAR(Value(partial), expected, 1e-9 * (1 + std::abs(expected)))
            << "seed " << seed << " round " << round << " partial: " << Text(e) << " -> " << Text(partial);
        EXPECT_NEAR(Value(e), expected, 0.0) << "the input is not changed";
    }
}

// The smaller root of a t^2 + 2 t - y, written as the engine writes it where
// a = x - 1 is nearly zero: IfZero(a, y/2, the quadratic's root).
SymScalar NearLinearRoot(const SymScalar& x, const SymScalar& y)
{
    const SymScalar a = Sub(x, Int(1));
    const SymScalar root =
        Div(Add(Int(-2), SymSqrt(Add(Int(4), Mul(Mul(Int(4), a), y)))), Mul(Int(2), a));
    return SymScalar(new IfZeroRValue(a, Div(y, Int(2)), root));
}

// A simplified result of zero tests takes the branch each place takes: where
// the test is zero (the general branch divides by it there) and away from
// it, as a program written from the result evaluates it.
TEST(StagedPassesTest, SimplifiedZeroTestsKeepBothBranches)
{
    const SymScalar x = Var("x", 1.0);
    const SymScalar y = Var("y", 0.7);
    // A length built from the root, and one from two roots of other tests.
    const SymScalar t = NearLinearRoot(x, y);
    const SymScalar length = SymSqrt(Add(Pow(Sub(t, y), 2), Pow(Add(t, Int(3)), 2)));
    const SymScalar other = NearLinearRoot(Add(x, Sub(y, Rat(7, 10))), y);
    const SymScalar two = Mul(length, Add(other, Int(1)));
    const SimplificationRequest requests[] = {{15, 45, 1, -1}, {15, 45, 0x101, -1}};
    std::mt19937 random(2205);
    std::uniform_real_distribution<double> near(-0.5, 2.5);
    for (const SymScalar& e : {length, two}) {
        // Where both tests are zero: the linear branch's value.
        const double here = Value(e);
        ASSERT_TRUE(std::isfinite(here));
        for (const SimplificationRequest& request : requests) {
            const SymScalar s = MorphSimplified(e, request);
            EXPECT_NEAR(Value(s), here, 1e-9 * (1 + std::abs(here))) << Text(e) << " -> " << Text(s);
            EXPECT_TRUE(s.ContainsNodeType(NodeType::IfZero)) << Text(s);
            for (int i = 0; i < 8; ++i) {
                const double at = near(random);
                if (std::fabs(at - 1.0) < 1e-3)
                    continue;
                const double want = e.EvaluateAt(x, SCReal(at)).value;
                EXPECT_NEAR(s.EvaluateAt(x, SCReal(at)).value, want, 1e-9 * (1 + std::abs(want)))
                    << "x = " << at << ": " << Text(s);
            }
        }
    }
    // More tests than are split: the passes keep the present branch.
    SymScalar many = Int(0);
    for (int k = 0; k < 5; ++k)
        many = Add(many, NearLinearRoot(Add(x, Mul(Int(k), Sub(y, Rat(7, 10)))), Add(y, Int(k))));
    const double here = Value(many);
    for (const SimplificationRequest& request : requests)
        EXPECT_NEAR(Value(MorphSimplified(many, request)), here, 1e-9 * (1 + std::abs(here)));
}

}  // namespace
