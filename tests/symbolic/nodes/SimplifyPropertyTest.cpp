// Random sums, products and powers of a few variables: simplification and
// expansion keep the numeric value, and simplification is idempotent.
#include <cmath>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/SumProductTestSupport.h"

using namespace nodetest;

namespace {

constexpr unsigned kSeed = 20261217;
constexpr int kExpressions = 3000;
constexpr int kPointsPerExpression = 4;
constexpr double kRelativeTolerance = 1e-9;

class RandomExpressions {
public:
    explicit RandomExpressions(unsigned seed) : rng_(seed) {}

    const std::vector<SymScalar>& Variables() const { return variables_; }

    SymScalar Make(int depth)
    {
        if (depth <= 0)
            return Leaf();
        switch (Pick(4)) {
        case 0:
            return Leaf();
        case 1:
            return RawSum(Operands(depth));
        case 2:
            return RawProduct(Operands(depth));
        default:
            return RawPower(Make(depth - 1), Exponent());
        }
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::vector<SymScalar> Operands(int depth)
    {
        std::vector<SymScalar> operands;
        const int n = 2 + Pick(3);
        for (int i = 0; i < n; ++i)
            operands.push_back(Make(depth - 1));
        return operands;
    }

    SymScalar Leaf()
    {
        switch (Pick(6)) {
        case 0:
            return Int(Pick(7) - 3);
        case 1:
            return Rat(Pick(5) + 1, Pick(3) + 2);
        default:
            return variables_[static_cast<std::size_t>(Pick(static_cast<int>(variables_.size())))];
        }
    }

    SymScalar Exponent()
    {
        switch (Pick(5)) {
        case 0:
            return Rat(1, 2);
        case 1:
            return Rat(3, 2);
        case 2:
            return Rat(-1, 3);
        default:
            return Int(Pick(7) - 3);
        }
    }

    std::mt19937 rng_;
    std::vector<SymScalar> variables_{Var("x"), Var("y"), Var("z")};
};

bool Close(double a, double b)
{
    return std::fabs(a - b) <= kRelativeTolerance * std::max({1.0, std::fabs(a), std::fabs(b)});
}

}  // namespace

TEST(SimplifyPropertyTest, SimplifiedAndExpandedValuesEqualTheOriginalAndSimplifyIsIdempotent)
{
    std::printf("SimplifyPropertyTest seed %u\n", kSeed);
    RandomExpressions random(kSeed);
    std::mt19937 points(kSeed + 1);
    // Positive variable values keep every power real.
    std::uniform_real_distribution<double> value(0.3, 2.5);
    const std::vector<SymScalar>& variables = random.Variables();
    int compared = 0;
    for (int i = 0; i < kExpressions; ++i) {
        const SymScalar original = random.Make(3);
        const SymScalar simplified = original.Simplify();
        const SymScalar again = simplified.Simplify();
        ASSERT_TRUE(CanonicallyEqual(again, simplified)) << "expression " << i << ": " << Text(original);
        SymScalar expanded = original;
        try {
            expanded = expanded.Expand();
        } catch (const AlgebraException&) {
            expanded = simplified;  // beyond the operand cap
        }
        for (int p = 0; p < kPointsPerExpression; ++p) {
            SCReal values[3];
            for (SCReal& v : values)
                v = SCReal(value(points));
            const SCReal expected = original.EvaluateAtMany(variables.data(), values, 3);
            const SCReal actual = simplified.EvaluateAtMany(variables.data(), values, 3);
            if (expected.kind != SCReal::Finite || std::fabs(expected.value) > 1e12)
                continue;
            ASSERT_EQ(actual.kind, SCReal::Finite) << Text(original) << " -> " << Text(simplified);
            ASSERT_TRUE(Close(actual.value, expected.value))
                << "expression " << i << ": " << Text(original) << " = " << expected.value << " but "
                << Text(simplified) << " = " << actual.value;
            const SCReal expandedValue = expanded.EvaluateAtMany(variables.data(), values, 3);
            ASSERT_EQ(expandedValue.kind, SCReal::Finite) << Text(original) << " -> " << Text(expanded);
            ASSERT_TRUE(Close(expandedValue.value, expected.value))
                << "expression " << i << ": " << Text(original) << " = " << expected.value << " but expanded "
                << Text(expanded) << " = " << expandedValue.value;
            ++compared;
        }
    }
    EXPECT_GT(compared, kExpressions);
}
