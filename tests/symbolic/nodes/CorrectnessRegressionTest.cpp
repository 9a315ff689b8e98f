// Regressions of results that were plainly wrong: own fields ignored by the
// canonical order, an order that was not transitive, a sign rule that
// nested factors of -1, simplification that needed two passes, a real
// number holding infinity that escaped the infinite number's rule, and the
// tolerance of real numbers that turned factors, bases and divisors into 0
// or infinity. Each row is a reproduction: the expression built, its exact
// text, and its value at x = 30, y = 0.3, a = 0.4, b = 0.9; simplifying the
// result again must give the identical text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/SumProductTestSupport.h"
#include "symbolic/nodes/SymScalarList.h"

using namespace nodetest;

namespace {

constexpr double kX = 30.0;
constexpr double kY = 0.3;
constexpr double kA = 0.4;
constexpr double kB = 0.9;

struct Variables {
    SymScalar x = Var("x", kX);
    SymScalar y = Var("y", kY);
    SymScalar a = Var("a", kA);
    SymScalar b = Var("b", kB);
};

struct Reproduction {
    const char* name;
    std::function<SymScalar(const Variables&)> build;
    const char* text;  // the own linear text
    double value;
};

SymScalar Sin(const SymScalar& e) { return SymSin(e, false); }
SymScalar Cos(const SymScalar& e) { return SymCos(e, false); }
double Degrees(double v) { return v * M_PI / 180; }

// x halved n times, by the factor given, simplified after each step.
SymScalar Halved(SymScalar e, const SymScalar& half, int n)
{
    for (int i = 0; i < n; ++i)
        e = SymMultiply(e, half).Simplify();
    return e;
}

// f(b - a) + f(a - b), or minus for an even function: 0 once the symmetry
// rule gives canonical negated arguments.
SymScalar Cancelling(const Variables& v, SymScalar (*f)(const SymScalar&), bool even)
{
    const SymScalar first = f(SymSubtract(v.b, v.a));
    const SymScalar second = f(SymSubtract(v.a, v.b));
    return (even ? SymSubtract(first, second) : SymAdd(first, second)).Simplify();
}

const Reproduction kReproductions[] = {
    // Own fields: the degree flag keeps sin(x deg) and sin(x) apart.
    {"DegreeAndRadianSinesDoNotCancel",
     [](const Variables& v) { return SymSubtract(SymSin(v.x, true), Sin(v.x)).Simplify(); },
     "((sin(x)*(-1))+sin(x))", std::sin(Degrees(kX)) - std::sin(kX)},
    {"DegreeAndRadianCosinesDoNotMakeASquare",
     [](const Variables& v) { return SymMultiply(SymCos(v.x, true), Cos(v.x)).Simplify(); }, "(cos(x)*cos(x))",
     std::cos(Degrees(kX)) * std::cos(kX)},
    // The sign rule folds -1 into the coefficient and fires once.
    {"SineOfADifferenceIsMinusTheSineOfTheOtherDifference",
     [](const Variables& v) { return Sin(SymSubtract(v.b, v.a)).Simplify(); }, "(sin((a+(b*(-1))))*(-1))",
     std::sin(kB - kA)},
    {"SinesOfOppositeDifferencesCancel", [](const Variables& v) { return Cancelling(v, Sin, false); }, "0", 0.0},
    {"CosinesOfOppositeDifferencesCancel", [](const Variables& v) { return Cancelling(v, Cos, true); }, "0", 0.0},
    {"HyperbolicSinesOfOppositeDifferencesCancel", [](const Variables& v) { return Cancelling(v, SymSinh, false); },
     "0", 0.0},
    {"HyperbolicCosinesOfOppositeDifferencesCancel", [](const Variables& v) { return Cancelling(v, SymCosh, true); },
     "0", 0.0},
    {"ArcTangentsOfOppositeDifferencesCancel", [](const Variables& v) { return Cancelling(v, SymATan, false); }, "0",
     0.0},
    {"SineOfANegatedDifferenceProductIsPlain",
     [](const Variables& v) { return Sin(SymMultiply(Int(-1), SymSubtract(v.b, v.a))).Simplify(); },
     "sin((a+(b*(-1))))", std::sin(kA - kB)},
    {"HyperbolicSineOfANegatedNegativeSumIsPlain",
     [](const Variables&) { return SymSinh(RawProduct({RawSum({Int(-3), SymPi()}), Int(-1)})).Simplify(); },
     "sinh((3+(π*(-1))))", std::sinh(3 - M_PI)},
    {"SineOfASumTimesCosineCombines",
     [](const Variables& v) {
         const SymScalar e = SymAdd(SymMultiply(Sin(v.a), Cos(v.b)), SymMultiply(Cos(v.a), Sin(v.b))).Simplify();
         return e->CombineTrig();
     },
     "sin((a+b))", std::sin(kA + kB)},
    // One pass is enough for function nodes.
    {"SineOfMinusOneMinusYInOnePass", [](const Variables& v) { return Sin(SymSubtract(Int(-1), v.y)).Simplify(); },
     "(sin((1+y))*(-1))", std::sin(-1 - kY)},
    {"SineOfARealPlusPiIsANumberInOnePass",
     [](const Variables&) { return Sin(SymAdd(Real(2.125), SymPi())).Simplify(); }, "(-0.850319789818452)",
     std::sin(2.125 + M_PI)},
    {"CosineOfMinusPiPlusYIsShiftedAfterTheSign",
     [](const Variables& v) { return Cos(SymMultiply(Int(-1), SymAdd(SymPi(), v.y))).Simplify(); },
     "(cos(y)*(-1))", std::cos(-(M_PI + kY))},
    // A real number holding infinity decides like the infinite number.
    {"RealPlusInfinityInASumIsInfinity",
     [](const Variables& v) { return RawSum({v.x, Real(2.5), Infinity(1)}).Simplify(); }, "\u221E", HUGE_VAL},
    {"OverflowingRealsInASumAreInfinity",
     [](const Variables& v) { return RawSum({v.x, Real(1e308), Real(1e308)}).Simplify(); }, "\u221E", HUGE_VAL},
    {"NegativeOverflowInASumIsMinusInfinity",
     [](const Variables& v) { return RawSum({v.x, Real(-1e308), Real(-1e308)}).Simplify(); }, "(-\u221E)",
     -HUGE_VAL},
    {"TinyRealTimesInfinityIsInfinity",
     [](const Variables&) { return RawProduct({Real(1e-13), Infinity(1)}).Simplify(); }, "\u221E", HUGE_VAL},
    // Tiny factors, bases and divisors are no 0 and no infinity.
    {"TinyRealTimesLargeRealIsNoZero", [](const Variables&) { return SymMultiply(Real(1e-9), Real(1e12)); },
     "(1e-09*1000000000000)", 1000.0},
    {"TinyRealTimesLargeRealSimplifiesToItsValue",
     [](const Variables&) { return SymMultiply(Real(1e-9), Real(1e12)).Simplify(); }, "1000", 1000.0},
    {"OneOverATinyRealIsNoInfinity", [](const Variables&) { return SymDivide(Int(1), Real(1e-9)).Simplify(); },
     "1000000000", 1e9},
    {"RootOfATinyRealIsNoZero", [](const Variables&) { return SymSqrt(Real(1e-9)).Simplify(); },
     "3.16227766016838e-05", std::sqrt(1e-9)},
    {"HalvingXFortyFiveTimesByARealKeepsX", [](const Variables& v) { return Halved(v.x, Real(0.5), 45); },
     "(x*2.8421709430404e-14)", kX * std::ldexp(1.0, -45)},
    {"HalvingXFortyFiveTimesExactlyKeepsX", [](const Variables& v) { return Halved(v.x, Rat(1, 2), 45); },
     "(x*1/35184372088832)", kX * std::ldexp(1.0, -45)},
    {"TinyRealTermIsKept", [](const Variables& v) { return SymAdd(v.x, Real(1e-9)).Simplify(); }, "(1e-09+x)",
     kX + 1e-9},
    {"RealNearOneIsNoOne", [](const Variables& v) { return SymMultiply(v.x, Real(1 - 1e-9)).Simplify(); },
     "(x*0.999999999)", kX * (1 - 1e-9)},
    {"TinyRealExponentIsNoZero", [](const Variables& v) { return SymPower(v.x, Real(1e-9)).Simplify(); },
     "(x)^(1e-09)", std::pow(kX, 1e-9)},
};

void PrintTo(const Reproduction& r, std::ostream* os) { *os << r.name; }

class CorrectnessRegressionTest : public ::testing::TestWithParam<Reproduction> {};

}  // namespace

TEST_P(CorrectnessRegressionTest, ReproductionGivesTheExactResult)
{
    const Reproduction& r = GetParam();
    const Variables v;
    const SymScalar e = r.build(v);
    EXPECT_EQ(Text(e), r.text);
    EXPECT_EQ(Text(e.Simplify()), Text(e.Simplify().Simplify())) << "simplifying again changes " << Text(e);
    const std::array<SymScalar, 4> variables = {v.x, v.y, v.a, v.b};
    const std::array<SCReal, 4> values = {SCReal(kX), SCReal(kY), SCReal(kA), SCReal(kB)};
    const SCReal value = e.EvaluateAtMany(variables.data(), values.data(), 4);
    if (std::isinf(r.value)) {
        EXPECT_EQ(value.kind, r.value > 0 ? SCReal::PlusInfinity : SCReal::MinusInfinity);
        EXPECT_TRUE(e->IsInfinite());
    } else {
        ASSERT_EQ(value.kind, SCReal::Finite);
        EXPECT_NEAR(value.value, r.value, 1e-12 * std::max(1.0, std::fabs(r.value)));
    }
}

INSTANTIATE_TEST_SUITE_P(Reproductions, CorrectnessRegressionTest, ::testing::ValuesIn(kReproductions),
                         [](const ::testing::TestParamInfo<Reproduction>& info) { return std::string(info.param.name); });

// (-1/3)^x, pi and infinity: pi before infinity before the power, and an
// ordered list of the three is the same whatever the order of insertion.
TEST(CorrectnessOrderTest, PiAndInfinityAreOrderedAsNumbersAgainstPowersLedByANumber)
{
    const std::array<SymScalar, 3> items = {RawPower(Rat(-1, 3), Var("x")), SymPi(), Infinity(1)};
    const CanonicalComparison canonical;
    EXPECT_EQ(canonical.Compare(items[1], items[0]), 2);
    EXPECT_EQ(canonical.Compare(items[2], items[0]), 2);
    EXPECT_EQ(canonical.Compare(items[1], items[2]), 2);
    std::array<int, 3> order = {0, 1, 2};
    do {
        OrderedSymScalarList list;
        for (int i : order)
            list.InsertUnique(items[static_cast<std::size_t>(i)]);
        ASSERT_EQ(list.GetCount(), 3);
        EXPECT_EQ(Text(*list.FrontItem()), "π");
        EXPECT_EQ(Text(*list.SecondItem()), "∞");
        EXPECT_EQ(Text(*list.ThirdItem()), "((-1/3))^(x)");
    } while (std::next_permutation(order.begin(), order.end()));
}

// An ordered set keeps x < y and x > y, and sin(x deg) beside sin(x).
TEST(CorrectnessOrderTest, OrderedSetsKeepRelationsOfEveryKindAndBothAngleModes)
{
    const SymScalar x = Var("x"), y = Var("y");
    OrderedSymScalarList relations;
    relations.InsertUnique(SymScalar(new InequalityRValue(x, y, InequalityRValue::Less)));
    relations.InsertUnique(SymScalar(new InequalityRValue(x, y, InequalityRValue::Greater)));
    relations.InsertUnique(SymScalar(new InequalityRValue(x, y, InequalityRValue::Less)));
    EXPECT_EQ(relations.GetCount(), 2);
    OrderedSymScalarList sines;
    sines.InsertUnique(SymSin(x, true));
    sines.InsertUnique(SymSin(x, false));
    EXPECT_EQ(sines.GetCount(), 2);
}
