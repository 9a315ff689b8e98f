// Random expressions with fixed, printed seeds: simplification keeps the
// numeric value, simplifying twice gives the identical text, and expansion
// keeps the value. One generator covers the polynomial core (sums, products
// and powers of a few variables); the other widens it to the elementary
// functions in both angle modes, real numbers, pi, and negative and zero
// values of numbers and variables.
#include <cmath>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/SumProductTestSupport.h"

using namespace nodetest;

namespace {

constexpr unsigned kSeed = 20261217;
constexpr unsigned kWideSeed = 20260531;
constexpr int kExpressions = 3000;
constexpr int kWideExpressions = 4000;
constexpr int kPointsPerExpression = 4;
constexpr double kRelativeTolerance = 1e-9;
// Values beyond this are too large for a relative comparison of what
// floating-point rounding leaves of a cancellation.
constexpr double kLargestCompared = 1e12;

class RandomExpressions {
public:
    // wide: functions, reals, pi, negative numbers and zero among the leaves.
    RandomExpressions(unsigned seed, bool wide) : rng_(seed), wide_(wide) {}

    const std::vector<SymScalar>& Variables() const { return variables_; }

    SymScalar Make(int depth)
    {
        if (depth <= 0)
            return Leaf();
        switch (Pick(wide_ ? 6 : 4)) {
        case 0:
            return Leaf();
        case 1:
            return RawSum(Operands(depth));
        case 2:
            return RawProduct(Operands(depth));
        case 3:
            return RawPower(Make(depth - 1), Exponent());
        default:
            return Function(Make(depth - 1));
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
        switch (Pick(wide_ ? 9 : 6)) {
        case 0:
            return Int(Pick(7) - 3);
        case 1:
            return Rat((Pick(5) + 1) * (wide_ && Pick(2) == 0 ? -1 : 1), Pick(3) + 2);
        case 6: {
            const double reals[] = {0.0, -2.5, 2.125, 0.5, 1000.0, -1e-9};
            const int k = Pick(7);
            return k < 6 ? Real(reals[k]) : RawProduct({Real(-1e-9), Real(2e9)});
        }
        case 7:
            return SymPi();
        case 8:
            return RawProduct({SymPi(), Rat(Pick(7) - 3, Pick(4) + 1)});
        default:
            return variables_[static_cast<std::size_t>(Pick(static_cast<int>(variables_.size())))];
        }
    }

    SymScalar Exponent()
    {
        switch (Pick(wide_ ? 6 : 5)) {
        case 0:
            return Rat(1, 2);
        case 1:
            return Rat(3, 2);
        case 2:
            return Rat(-1, 3);
        case 5:
            return Real(Pick(2) == 0 ? 0.5 : -1.0);
        default:
            return Int(Pick(7) - 3);
        }
    }

    SymScalar Function(const SymScalar& a)
    {
        switch (Pick(16)) {
        case 0: return SymSin(a, false);
        case 1: return SymCos(a, false);
        case 2: return SymTan(a, false);
        case 3: return SymSin(a, true);
        case 4: return SymCos(a, true);
        case 5: return SymTan(a, true);
        case 6: return SymExp(a);
        case 7: return SymLog(a);
        case 8: return SymSinh(a);
        case 9: return SymCosh(a);
        case 10: return SymASin(a);
        case 11: return SymACos(a);
        case 12: return SymATan(a);
        case 13: return SymAbs(a);
        case 14: return SymSignum(a);
        default: return SymTanh(a);
        }
    }

    std::mt19937 rng_;
    bool wide_;
    std::vector<SymScalar> variables_{Var("x"), Var("y"), Var("z")};
};

bool Close(double a, double b)
{
    return std::fabs(a - b) <= kRelativeTolerance * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// A value of the variables: positive values only, or a mix of negative, zero
// and positive ones.
SCReal VariableValue(std::mt19937& points, bool wide)
{
    if (!wide)
        return SCReal(std::uniform_real_distribution<double>(0.3, 2.5)(points));
    switch (std::uniform_int_distribution<int>(0, 5)(points)) {
    case 0:
        return SCReal(0.0);
    case 1:
        return SCReal(-1.0);
    default:
        return SCReal(std::uniform_real_distribution<double>(-2.5, 2.5)(points));
    }
}

// True when a change of the variables far below the test's tolerance (but
// above rounding) moves the value beyond it: the rounding of a regrouped
// expression may then move it as far (cos of exp of a large argument).
bool IllConditioned(const SymScalar& e, const std::vector<SymScalar>& variables, const SCReal* values,
                    double expected)
{
    constexpr double kNudge = 1e-13;
    SCReal nudged[3];
    for (int k = 0; k < 3; ++k)
        nudged[k] = SCReal(values[k].value * (1 + kNudge));
    const SCReal moved = e.EvaluateAtMany(variables.data(), nudged, 3);
    return moved.kind != SCReal::Finite || !Close(moved.value, expected);
}

// What a walk over the original expression at one point finds.
struct Scan {
    // The largest magnitude of a sub-expression's value: the rounding errors
    // of the evaluation grow with it.
    double largest = 0.0;
    // Some sub-expression is infinite or undefined (1/0, an overflow), or
    // some power, logarithm, tangent, arcsine or arccosine sits within a
    // hair of its singular point without being on it: a rounding error of
    // the operand (sin(pi) is 1.2e-16, not 0) then becomes a visible error
    // ((sin(pi))^(1/2) is 1.1e-8) while the simplified expression computes
    // the exact value, and the infinite number's rules in sums and products
    // ("x * inf -> inf") are not the limits the evaluation takes.
    bool degenerate = false;
};

void ScanAt(const SymScalar& e, const std::vector<SymScalar>& variables, const SCReal* values, Scan& scan)
{
    constexpr double kHair = 1e-6;
    const auto valueOf = [&](const SymScalar& a) { return a.EvaluateAtMany(variables.data(), values, 3); };
    const auto near = [&](double v, double point) { return v != point && std::fabs(v - point) < kHair; };
    const SCReal value = valueOf(e);
    if (value.kind != SCReal::Finite || !std::isfinite(value.value)) {
        scan.degenerate = true;
        return;
    }
    scan.largest = std::max(scan.largest, std::fabs(value.value));
    if (const auto* nary = dynamic_cast<const NaryRValue*>(e.GetNode())) {
        for (const SymScalar& operand : nary->Operands())
            ScanAt(operand, variables, values, scan);
        return;
    }
    const int type = e.GetTypeId();
    if (type == NodeType::Power) {
        // A base near 0 (not on it).
        const double base = valueOf(e->GetFirstOperand()).value;
        scan.degenerate = scan.degenerate || near(base, 0.0);
        ScanAt(e->GetFirstOperand(), variables, values, scan);
        ScanAt(e->GetSecondOperand(), variables, values, scan);
        return;
    }
    if (e->GetOperandCount() != 1 || e->IsNumber() || e->IsVariableOrIntermediate() || type == NodeType::Pi)
        return;
    const SymScalar a = e->GetFirstOperand();
    const double v = valueOf(a).value;
    if (type == NodeType::Log)
        scan.degenerate = scan.degenerate || near(v, 0.0);
    else if (type == NodeType::ASin || type == NodeType::ACos)
        scan.degenerate = scan.degenerate || near(v, 1.0) || near(v, -1.0);
    else if (type == NodeType::Tan) {
        const bool degrees = static_cast<const TanRValue&>(*e).IsDegrees();
        scan.degenerate = scan.degenerate || near(std::cos(degrees ? v * M_PI / 180 : v), 0.0);
    }
    ScanAt(a, variables, values, scan);
}

// Close, with room for the rounding errors of the largest intermediate value.
bool CloseAfterRounding(double a, double b, double largest)
{
    constexpr double kRoundingRoom = 1e-12;
    return Close(a, b) || std::fabs(a - b) <= kRoundingRoom * largest;
}

struct Outcome {
    int compared = 0;
};

// Simplifies e once and twice and expands it; checks the texts and the
// values at a few points.
void CheckExpression(int i, const SymScalar& original, const std::vector<SymScalar>& variables,
                     std::mt19937& points, bool wide, Outcome& outcome)
{
    SymScalar simplified;
    try {
        simplified = original.Simplify();
    } catch (const AlgebraException&) {
        return;  // beyond an operand cap
    }
    const SymScalar again = simplified.Simplify();
    ASSERT_EQ(Text(again), Text(simplified)) << "expression " << i << ": " << Text(original);
    SymScalar expanded = original;
    try {
        expanded = expanded.Expand();
    } catch (const AlgebraException&) {
        expanded = simplified;  // beyond the operand cap
    }
    for (int p = 0; p < kPointsPerExpression; ++p) {
        SCReal values[3];
        for (SCReal& v : values)
            v = VariableValue(points, wide);
        const SCReal expected = original.EvaluateAtMany(variables.data(), values, 3);
        if (expected.kind != SCReal::Finite || !std::isfinite(expected.value) ||
            std::fabs(expected.value) > kLargestCompared ||
            IllConditioned(original, variables, values, expected.value))
            continue;
        Scan scan;
        ScanAt(original, variables, values, scan);
        if (scan.degenerate)
            continue;
        const SCReal actual = simplified.EvaluateAtMany(variables.data(), values, 3);
        const std::string at = " at x = " + std::to_string(values[0].value) + ", y = " + std::to_string(values[1].value) +
                               ", z = " + std::to_string(values[2].value);
        ASSERT_EQ(actual.kind, SCReal::Finite) << Text(original) << " -> " << Text(simplified) << at;
        ASSERT_TRUE(CloseAfterRounding(actual.value, expected.value, scan.largest))
            << "expression " << i << ": " << Text(original) << " = " << expected.value << " but " << Text(simplified)
            << " = " << actual.value << at;
        const SCReal expandedValue = expanded.EvaluateAtMany(variables.data(), values, 3);
        ASSERT_EQ(expandedValue.kind, SCReal::Finite) << Text(original) << " -> " << Text(expanded) << at;
        ASSERT_TRUE(CloseAfterRounding(expandedValue.value, expected.value, scan.largest))
            << "expression " << i << ": " << Text(original) << " = " << expected.value << " but expanded "
            << Text(expanded) << " = " << expandedValue.value << at;
        ++outcome.compared;
    }
}

}  // namespace

TEST(SimplifyPropertyTest, SimplifiedAndExpandedValuesEqualTheOriginalAndSimplifyIsIdempotent)
{
    std::printf("SimplifyPropertyTest seed %u\n", kSeed);
    RandomExpressions random(kSeed, false);
    std::mt19937 points(kSeed + 1);
    Outcome outcome;
    for (int i = 0; i < kExpressions; ++i) {
        CheckExpression(i, random.Make(3), random.Variables(), points, false, outcome);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(outcome.compared, kExpressions);
}

// Functions (both angle modes), reals, pi, negative numbers, and variables
// at negative, zero and positive values.
TEST(SimplifyPropertyTest, FunctionsRealsPiAndSignsKeepTheValueAndSimplifyingTwiceGivesTheSameText)
{
    std::printf("SimplifyPropertyTest wide seed %u\n", kWideSeed);
    RandomExpressions random(kWideSeed, true);
    std::mt19937 points(kWideSeed + 1);
    Outcome outcome;
    for (int i = 0; i < kWideExpressions; ++i) {
        CheckExpression(i, random.Make(3), random.Variables(), points, true, outcome);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(outcome.compared, kWideExpressions);
}
