// The numeric value of powers with integer and half-integer exponents, taken
// without pow, against pow itself (through SCRealPow): the same kind always,
// the same value within a few units in the last place, and bit for bit
// wherever pow gives zero, an infinity or no number.
#include "symbolic/nodes/RVNumeric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <random>

namespace {

std::int64_t UlpDistance(double a, double b)
{
    const auto ia = std::bit_cast<std::int64_t>(a);
    const auto ib = std::bit_cast<std::int64_t>(b);
    return ia > ib ? ia - ib : ib - ia;
}

constexpr std::uint64_t Seed = 4711;

}  // namespace

TEST(PowerValueTest, IntegerAndHalfIntegerExponentsAgreeWithPow)
{
    std::mt19937_64 rng(Seed);
    std::cout << "seed " << Seed << "\n";
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    long compared = 0;
    long lastBitDifferences = 0;
    long squareRootDifferences = 0;
    std::int64_t maxUlps = 0;
    for (int i = 0; i < 200000; ++i) {
        // Bases over many magnitudes and both signs, zeros of both signs
        // and bases near the zero tolerance.
        double x = std::ldexp(mantissa(rng), static_cast<int>(rng() % 120) - 60);
        if (i % 97 == 0) x = (i % 2 == 0) ? 0.0 : -0.0;
        if (i % 89 == 0) x = std::copysign(1e-12 * (1.0 + mantissa(rng)), mantissa(rng));
        if (i % 83 == 0) x = std::ldexp(1.0 + std::fabs(mantissa(rng)), 200 + static_cast<int>(rng() % 400));
        const double e = (static_cast<double>(rng() % 81) - 40.0) / 2.0;  // -20 .. 20 in halves
        const SCReal got = NodePowerValue(SCReal(x), SCReal(e));
        SCReal expected = SCRealPow(SCReal(x), SCReal(e));
        if (std::fabs(x) < SCReal::ZeroTolerance && e < 0)
            expected = SCReal::ConstructFromKind(SCReal::PlusInfinity);
        ASSERT_EQ(got.kind, expected.kind) << "seed " << Seed << ": " << x << "^" << e;
        if (got.kind != SCReal::Finite)
            continue;
        if (!std::isnormal(expected.value) || !std::isnormal(got.value)) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(got.value), std::bit_cast<std::uint64_t>(expected.value))
                << "seed " << Seed << ": " << x << "^" << e;
            continue;
        }
        const std::int64_t ulps = UlpDistance(got.value, expected.value);
        // At most three roundings against pow's nearly correct one.
        ASSERT_LE(ulps, 3) << "seed " << Seed << ": " << x << "^" << e;
        ++compared;
        maxUlps = std::max(maxUlps, ulps);
        if (ulps != 0) {
            ++lastBitDifferences;
            if (e == 0.5) ++squareRootDifferences;
        }
    }
    std::cout << compared << " normal results, " << lastBitDifferences << " differ from pow in the last bits ("
              << squareRootDifferences << " of them square roots), at most " << maxUlps << " units in the last place\n";
}

// Exponents outside the multiplied range, and non-integers, are pow's.
TEST(PowerValueTest, OtherExponentsArePowsExactly)
{
    for (const double e : {0.25, -1.5e0 + 0.1, 4.0, -4.5, 17.0, -17.5, 33.0, 1e300, 0.0}) {
        for (const double x : {0.3, 2.0, 7.5, -2.0}) {
            const SCReal got = NodePowerValue(SCReal(x), SCReal(e));
            const SCReal expected = SCRealPow(SCReal(x), SCReal(e));
            EXPECT_EQ(got.kind, expected.kind) << x << "^" << e;
            if (got.kind == SCReal::Finite && expected.kind == SCReal::Finite) {
                EXPECT_EQ(std::bit_cast<std::uint64_t>(got.value), std::bit_cast<std::uint64_t>(expected.value))
                    << x << "^" << e;
            }
        }
    }
}
