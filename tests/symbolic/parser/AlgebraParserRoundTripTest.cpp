// AlgebraParser against the printer: an expression printed in its own linear
// syntax and parsed again has the same value; inputs that once broke the
// parser or the nodes it builds stay harmless.
#include "symbolic/parser/AlgebraParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>

#include "symbolic/core/WideString.h"

namespace {

std::string Utf8(std::u16string_view text)
{
    return wide_string_detail::ToUtf8(text);
}

// Random expressions over numbers, x, y, z, the four operations, powers and
// the elementary functions. Numbers are quarters, so their printed text is
// exact and only the parser can make the values differ.
class RandomExpressions {
public:
    explicit RandomExpressions(std::uint32_t seed) : random_(seed) {}

    SymScalar Make(int depth)
    {
        if (depth <= 0 || Pick(5) == 0) {
            return Leaf();
        }
        const int kind = Pick(10);
        if (kind < 3) {
            return Function(Make(depth - 1));
        }
        if (kind < 4) {
            return SymNegate(Make(depth - 1));
        }
        if (kind < 6) {
            return SymPower(Make(depth - 1), Exponent(depth - 2));
        }
        return Binary(Make(depth - 1), Make(depth - 1));
    }

    std::array<SymScalar, 3> variables{Var(u"x"), Var(u"y"), Var(u"z")};

private:
    static SymScalar Var(const char16_t* name)
    {
        return SymScalar::ConstructVariableText(name, SCReal::ConstructFromInt(1));
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    SymScalar Leaf()
    {
        switch (Pick(6)) {
            case 0: return SymScalar::ConstructInt(Pick(19) - 9);
            case 1: return SymScalar::ConstructReal(SCReal((Pick(41) - 20) / 4.0));
            case 2: return SymPi();
            default: return variables[Pick(3)];
        }
    }

    // Small integers of both signs, a half as a quotient and as a real, or
    // a whole expression.
    SymScalar Exponent(int depth)
    {
        switch (Pick(5)) {
            case 0: return SymScalar::ConstructInt(Pick(7) - 3);
            case 1: return SymDivide(SymScalar::ConstructInt(1), SymScalar::ConstructInt(2));
            case 2: return SymScalar::ConstructReal(SCReal(-0.5));
            case 3: return SymNegate(variables[Pick(3)]);
            default: return Make(depth);
        }
    }

    SymScalar Binary(const SymScalar& a, const SymScalar& b)
    {
        switch (Pick(4)) {
            case 0: return SymAdd(a, b);
            case 1: return SymSubtract(a, b);
            case 2: return SymMultiply(a, b);
            default: return SymDivide(a, b);
        }
    }

    SymScalar Function(const SymScalar& a)
    {
        switch (Pick(17)) {
            case 0: return SymSin(a, false);
            case 1: return SymCos(a, false);
            case 2: return SymTan(a, false);
            case 3: return SymASin(a);
            case 4: return SymACos(a);
            case 5: return SymATan(a);
            case 6: return SymSinh(a);
            case 7: return SymCosh(a);
            case 8: return SymTanh(a);
            case 9: return SymASinh(a);
            case 10: return SymACosh(a);
            case 11: return SymATanh(a);
            case 12: return SymAbs(a);
            case 13: return SymExp(a);
            case 14: return SymLog(a);
            case 15: return SymSqrt(a);
            // Any quadrant: the printed two-argument form keeps it.
            default: return SymATan2(a, Leaf());
        }
    }

    std::mt19937 random_;
};

bool Finite(SCReal v)
{
    return v.kind == SCReal::Finite && std::isfinite(v.value);
}

// A point where moving the variables by a relative 1e-12 moves the value by
// more than 1e-10 (cos of a huge argument, say) is skipped: there the mere
// order of the floating operations, which parsing may change, decides the
// digits compared.
bool WellConditioned(const SymScalar& e, std::array<SymScalar, 3>& variables, const std::array<SCReal, 3>& at,
                     SCReal value)
{
    if (!Finite(value)) {
        return false;
    }
    std::array<SCReal, 3> moved = at;
    for (SCReal& v : moved) {
        v = SCReal(v.value * (1 + 1e-12));
    }
    const SCReal nearby = e.EvaluateAtMany(variables.data(), moved.data(), 3);
    return Finite(nearby) && std::abs(nearby.value - value.value) <= 1e-10 * std::abs(value.value);
}

// Relative 1e-9; the absolute floor covers sums that cancel to rounding
// noise (sin(pi), y - y next to pi), whose last digits depend on the order of
// the floating operations.
bool Close(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b)) + 1e-7;
}

TEST(AlgebraParserRoundTripTest, PrintedExpressionsParseToTheSameValues)
{
    constexpr std::uint32_t kSeed = 20261217;
    constexpr int kExpressions = 400;
    constexpr int kPoints = 8;
    std::cout << "seed " << kSeed << '\n';
    RandomExpressions generator(kSeed);
    std::mt19937 points(kSeed + 1);
    std::uniform_real_distribution<double> coordinate(-2.0, 2.0);
    AlgebraParser parser;
    int compared = 0;
    for (int i = 0; i < kExpressions; ++i) {
        const SymScalar original = generator.Make(5);
        const std::u16string text = original.ToLinearText(15);
        SymExpression value = parser.Parse(text, false);
        ASSERT_EQ(parser.GetLastErrorCode(), 0) << Utf8(text) << ": " << Utf8(parser.GetLastErrorMessage());
        ASSERT_EQ(value.GetKind(), SymExpressionKind::Scalar) << Utf8(text);
        SymScalar parsed = value.AsSymScalar();
        // The parsed variables are new nodes: make them the generator's, so
        // one evaluation sets both expressions' variables.
        for (const SymScalar& variable : generator.variables) {
            parsed.UseVariableInstance(variable);
        }
        for (int p = 0; p < kPoints; ++p) {
            const std::array<SCReal, 3> at{coordinate(points), coordinate(points), coordinate(points)};
            const SCReal expected = original.EvaluateAtMany(generator.variables.data(), at.data(), 3);
            if (!WellConditioned(original, generator.variables, at, expected)) {
                continue;
            }
            const SCReal actual = parsed.EvaluateAtMany(generator.variables.data(), at.data(), 3);
            ASSERT_TRUE(Finite(actual)) << Utf8(text) << " -> " << Utf8(parsed.ToLinearText(15));
            EXPECT_TRUE(Close(expected.value, actual.value))
                << Utf8(text) << " -> " << Utf8(parsed.ToLinearText(15)) << " at (" << at[0].value << ", "
                << at[1].value << ", " << at[2].value << "): " << expected.value << " vs " << actual.value;
            ++compared;
        }
    }
    // Enough points must count, or the property says little.
    EXPECT_GT(compared, kExpressions * kPoints / 4);
}

// Inputs the fuzzer found troublesome, parsed and simplified: each ends
// quickly with a value or the error code given (0 for a value), and a value
// prints.
TEST(AlgebraParserRoundTripTest, FuzzFindingsEndWithAValueOrAnErrorCode)
{
    const std::u16string primes20(20, u'\'');
    struct Case {
        std::u16string text;
        int code;
    };
    const Case cases[] = {
        // Every prime differentiates the definition at once: long runs are
        // refused instead of taking seconds.
        {u"x[1]+ y_" + std::u16string(54, u'\'') + u"1", 13},
        {u"f" + primes20 + u"(x)", 0},
        {u"f" + primes20 + u"'(x)", 13},
        // Huge exact powers (simplified) once took seconds each.
        {u"8901678602^25678 + 4567", 0},
        {u"123456789015^7890/234567890/23456781560", 0},
        // Expansions whose coefficients came back from the polynomial
        // library digit by digit took 3.5 and 37 seconds.
        {u"expand((e^x+(e^x+2)^62)^69)", 0},
        {u"expand((x+255555525)^7764)", 47},
    };
    for (const Case& c : cases) {
        AlgebraParser parser;
        SymExpression value = parser.Parse(c.text, true);
        EXPECT_EQ(parser.GetLastErrorCode(), c.code) << Utf8(c.text);
        if (c.code == 0) {
            EXPECT_FALSE(value.ToText(15).empty()) << Utf8(c.text);
        }
    }
    // Exact powers of some thousand digits are still computed; a power too
    // large stays a power.
    struct Simplified {
        const char16_t* text;
        int type;
    };
    const Simplified powers[] = {{u"3^10", NodeType::Integer}, {u"2^10000", NodeType::Integer},
                                 {u"8901678602^25678", NodeType::Power}};
    for (const Simplified& c : powers) {
        AlgebraParser parser;
        EXPECT_EQ(parser.Parse(c.text, true).AsSymScalar().GetTypeId(), c.type) << Utf8(c.text);
    }
}

}  // namespace
