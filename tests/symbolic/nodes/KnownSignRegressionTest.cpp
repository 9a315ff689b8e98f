// Regressions of wrong exact results that came from reading "known not
// negative" as "known positive": a product with a negative factor and a
// factor that may be 0 counted as negative (signum(-y^2) became -1), an
// infinite number took its sign from factors of unknown sign (z/0 became
// +infinity for z < 0), and square roots of products were split over factors
// that may be 0 ((x^2 z)^(1/2) became |x| z^(1/2), undefined at x = 0,
// z < 0 where the root is 0). Each row is a reproduction: the expression,
// its exact text, and its value compared with the unsimplified tree's at
// points where the factors are 0, negative and positive.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/PowerRValue.h"
#include "symbolic/nodes/SumProductTestSupport.h"

using namespace nodetest;

namespace {

struct Variables {
    SymScalar x = Var("x");
    SymScalar y = Var("y");
    SymScalar z = Var("z");
};

struct Reproduction {
    const char* name;
    // The expression as built, not simplified.
    std::function<SymScalar(const Variables&)> build;
    const char* text;  // the own linear text after simplification
};

SymScalar Square(const SymScalar& e) { return RawPower(e, Int(2)); }
SymScalar Root(const SymScalar& e) { return RawPower(e, Rat(1, 2)); }

const Reproduction kReproductions[] = {
    // A product with one negative factor and one that may be 0 is not known
    // negative: the sign function and 0^e keep their nodes.
    {"SignOfMinusASquareStays", [](const Variables& v) { return SymSignum(RawProduct({Int(-1), Square(v.y)})); },
     "signum(((y)^(2)*(-1)))"},
    {"SignOfMinusExpIsMinusOne", [](const Variables& v) { return SymSignum(RawProduct({Int(-3), SymExp(v.y)})); },
     "(-1)"},
    {"SignOfASquareIsOne", [](const Variables& v) { return SymSignum(Square(v.y)); }, "1"},
    {"SignOfMinusASquareTimesASumStays",
     [](const Variables& v) { return SymSignum(RawProduct({Int(-2), Square(v.x), RawSum({Square(v.y), Int(1)})})); },
     "signum(((1+(y)^(2))*(x)^(2)*(-2)))"},
    {"AbsOfMinusASquareIsTheSquare", [](const Variables& v) { return SymAbs(RawProduct({Int(-1), Square(v.y)})); },
     "(y)^(2)"},
    {"ZeroToASquareStays", [](const Variables& v) { return RawPower(Int(0), Square(v.y)); }, "(0)^((y)^(2))"},
    {"ZeroToAPositiveSumIsZero", [](const Variables& v) { return RawPower(Int(0), RawSum({Square(v.y), Int(1)})); },
     "0"},
    // An infinite number is signed by the other factors only when their
    // sign is known and they are not 0.
    {"VariableOverZeroStaysAProduct",
     [](const Variables& v) { return RawProduct({v.z, RawPower(RawProduct({SymPi(), Int(0)}), Int(-1))}); },
     "(z*\xE2\x88\x9E)"},
    {"NegativeOverZeroIsMinusInfinity",
     [](const Variables& v) {
         return RawProduct({Int(-1), SymExp(v.z), RawPower(RawProduct({SymPi(), Int(0)}), Int(-1))});
     },
     "(-\xE2\x88\x9E)"},
    {"SquareTimesInfinityStays", [](const Variables& v) { return RawProduct({Square(v.y), Infinity(-1)}); },
     "((y)^(2)*(-\xE2\x88\x9E))"},
    {"ZeroTimesInfinityIsIndeterminate", [](const Variables&) { return RawProduct({Int(0), Infinity(1)}); },
     "indeterminate"},
    {"InfinityMinusInfinityIsIndeterminate", [](const Variables&) { return RawSum({Infinity(1), Infinity(-1)}); },
     "indeterminate"},
    // Roots of products split only over factors known not 0, or over all
    // factors when all are known not negative.
    {"RootOfASquareTimesAnUnknownStays", [](const Variables& v) { return Root(RawProduct({Square(v.x), v.z})); },
     "((z*(x)^(2)))^(1/2)"},
    {"CubeRootOfASquareTimesAnUnknownStays",
     [](const Variables& v) { return RawPower(RawProduct({Square(v.x), v.z}), Rat(1, 3)); },
     "((z*(x)^(2)))^(1/3)"},
    {"RootOfTwoSquaresIsAProductOfAbsoluteValues",
     [](const Variables& v) { return Root(RawProduct({Square(v.x), Square(v.y)})); }, "(abs(y)*abs(x))"},
    {"RootOfANumberTimesAnUnknownSplits", [](const Variables& v) { return Root(RawProduct({Int(4), v.z})); },
     "((z)^(1/2)*2)"},
    {"RootSplitsOffOnlyTheFactorsKnownNotZero",
     [](const Variables& v) { return Root(RawProduct({Square(v.x), SymExp(v.y), v.z})); },
     "((exp(y))^(1/2)*((z*(x)^(2)))^(1/2))"},
};

std::ostream& operator<<(std::ostream& out, const Reproduction& r) { return out << r.name; }

class KnownSignRegressionTest : public ::testing::TestWithParam<Reproduction> {};

// Points with each variable at 0, at a negative and at a positive value.
std::vector<std::array<double, 3>> Points()
{
    std::vector<std::array<double, 3>> points;
    const double values[] = {0.0, -1.5, 0.75};
    for (double x : values) {
        for (double y : values) {
            for (double z : values)
                points.push_back({x, y, z});
        }
    }
    return points;
}

bool SameValue(SCReal a, SCReal b)
{
    if (a.kind != b.kind)
        return false;
    return a.kind != SCReal::Finite || std::fabs(a.value - b.value) <= 1e-12 * (1 + std::fabs(b.value));
}

}  // namespace

TEST_P(KnownSignRegressionTest, SimplifiesToTheRightTextAndKeepsTheValueWhereFactorsAreZero)
{
    const Variables v;
    const SymScalar original = GetParam().build(v);
    const SymScalar simplified = original.Simplify();
    EXPECT_EQ(Text(simplified), GetParam().text);
    EXPECT_EQ(Text(simplified.Simplify()), Text(simplified));
    const SymScalar variables[] = {v.x, v.y, v.z};
    for (const std::array<double, 3>& p : Points()) {
        const SCReal values[] = {SCReal(p[0]), SCReal(p[1]), SCReal(p[2])};
        const SCReal expected = original.EvaluateAtMany(variables, values, 3);
        if (expected.kind == SCReal::Indeterminate)
            continue;  // undefined there: nothing to keep
        const SCReal actual = simplified.EvaluateAtMany(variables, values, 3);
        EXPECT_TRUE(SameValue(actual, expected))
            << Text(simplified) << " at x = " << p[0] << ", y = " << p[1] << ", z = " << p[2] << ": " << actual.value
            << " (kind " << actual.kind << "), expected " << expected.value << " (kind " << expected.kind << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Reproductions, KnownSignRegressionTest, ::testing::ValuesIn(kReproductions),
                         [](const ::testing::TestParamInfo<Reproduction>& info) { return info.param.name; });

// A difference known not negative that may be 0 (y^2) decides only the
// relations that hold or fail at 0 too.
TEST(KnownSignRegressionTest, RelationsOfASquareAndZero)
{
    const SymScalar y = Var("y");
    const SymScalar square = SymPower(y, Int(2));
    const SymScalar zero = Int(0);
    struct Case {
        SymScalar relation;
        int truth;
    } const cases[] = {
        {SymScalar(new EqualRValue(square, zero)), TruthValue::Unknown},
        {SymScalar(new InequalityRValue(square, zero, InequalityRValue::Greater)), TruthValue::Unknown},
        {SymScalar(new InequalityRValue(square, zero, InequalityRValue::LessEqual)), TruthValue::Unknown},
        {SymScalar(new InequalityRValue(square, zero, InequalityRValue::GreaterEqual)), TruthValue::True},
        {SymScalar(new InequalityRValue(square, zero, InequalityRValue::Less)), TruthValue::False},
        {SymScalar(new InequalityRValue(SymAdd(square, Int(1)), zero, InequalityRValue::Greater)),
         TruthValue::True},
        {SymScalar(new EqualRValue(SymAdd(square, Int(1)), zero)), TruthValue::False},
        {SymScalar(new InequalityRValue(SymMultiply(Int(-1), square), zero, InequalityRValue::Less)),
         TruthValue::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.relation->GetTruthValue(), c.truth) << Text(c.relation);
}

// A common factor of two roots comes out only when it is known positive:
// (x y)^(1/2) / (x z)^(1/2) is 1 at x = y = z = -1.5, (y/z)^(1/2) undefined.
TEST(KnownSignRegressionTest, QuotientsOfRootsCancelOnlyPositiveCommonFactors)
{
    const Variables v;
    struct Case {
        SymScalar common;
        const char* text;
    } const cases[] = {
        {v.x, "(((z*x))^((-1/2))*((y*x))^(1/2))"},
        {SymExp(v.x), "((z)^((-1/2))*(y)^(1/2))"},
    };
    const SymScalar variables[] = {v.x, v.y, v.z};
    for (const Case& c : cases) {
        const SymScalar quotient = RawProduct(
            {Root(RawProduct({c.common, v.y})), RawPower(Root(RawProduct({c.common, v.z})), Int(-1))});
        const SymScalar cleared = quotient->ClearDenominators().Simplify();
        EXPECT_EQ(Text(cleared), c.text);
        for (const std::array<double, 3>& p : Points()) {
            const SCReal values[] = {SCReal(p[0]), SCReal(p[1]), SCReal(p[2])};
            const SCReal expected = quotient.EvaluateAtMany(variables, values, 3);
            if (expected.kind != SCReal::Indeterminate) {
                EXPECT_TRUE(SameValue(cleared.EvaluateAtMany(variables, values, 3), expected))
                    << Text(cleared) << " at x = " << p[0] << ", y = " << p[1] << ", z = " << p[2];
            }
        }
    }
}

// A power of a root becomes the base only where the base is known not
// negative, or while roots are taken to have values (results of a figure):
// sqrt(x)^2 was x, -2 at x = -2 where the root has no value. Elsewhere the
// simplified form is undefined where the tree is, and equal to it where both
// have values. A form simplified under one rule is simplified again under
// the other, not kept for its canonical mark.
TEST(KnownSignRegressionTest, PowersOfRootsBecomeTheBaseOnlyWhereItIsKnownNotNegative)
{
    struct Case {
        const char* name;
        SymScalar exponent;  // of the root
        int power;
        const char* text;          // x of unknown sign
        const char* knownText;     // x known not negative
    };
    const Case cases[] = {
        {"sqrt(x)^2", Rat(1, 2), 2, "((x)^(1/2))^(2)", "x"},
        {"(x^(1/3))^3", Rat(1, 3), 3, "((x)^(1/3))^(3)", "x"},
        {"(x^(3/2))^2", Rat(3, 2), 2, "((x)^(3/2))^(2)", "(x)^(3)"},
        {"sqrt(x)^3", Rat(1, 2), 3, "(x)^(3/2)", "(x)^(3/2)"},
        {"(x^2)^3", Int(2), 3, "(x)^(6)", "(x)^(6)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 0 x of unknown sign, 1 x known not negative, 2 roots taken to have values.
        for (const int mode : {0, 1, 2}) {
            const bool known = mode != 0;
            const SymScalar x = Var("x");
            if (mode == 1)
                x->SetSignCode(SignCode::Positive);
            const SymScalar original = RawPower(RawPower(x, c.exponent), Int(c.power));
            SymScalar simplified = original.Simplify();
            if (mode == 2) {
                const SymScalar exact = simplified;
                {
                    const RootsHaveValuesScope roots;
                    simplified = exact.Simplify();
                }
                EXPECT_EQ(Text(exact.Simplify()), c.text) << "the exact rule once the scope is closed";
            }
            EXPECT_EQ(Text(simplified), known ? c.knownText : c.text) << "mode " << mode;
            for (const double at : {-2.0, 0.0, 2.25}) {
                if (known && at < 0)
                    continue;
                const SCReal expected = original.EvaluateAt(x, SCReal(at));
                const SCReal actual = simplified.EvaluateAt(x, SCReal(at));
                EXPECT_EQ(actual.kind, expected.kind) << "at x = " << at;
                if (expected.kind == SCReal::Finite)
                    EXPECT_NEAR(actual.value, expected.value, 1e-12 * (1 + std::fabs(expected.value))) << "at x = " << at;
            }
        }
    }
}
