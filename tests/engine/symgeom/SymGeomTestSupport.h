// Helpers the symbolic geometry tests share: small scalars to build from,
// their values and text, and the random expressions of the property tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "symbolic/core/WideString.h"
#include "symbolic/nodes/SymScalar.h"

inline SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
inline SymScalar Var(const char16_t* name, double value) { return SymScalar::ConstructVariableText(name, SCReal(value)); }
inline double Value(const SymScalar& s) { return s.GetValue().value; }
inline std::string Utf8(const SymScalar& s) { return wide_string_detail::ToUtf8(s.ToLinearText()); }

// The scalar simplifies to the integer.
inline ::testing::AssertionResult IsInteger(const SymScalar& s, int n)
{
    const SymScalar simplified = s.Simplify();
    if (simplified.Equals(Int(n)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Utf8(s) << " simplifies to " << Utf8(simplified) << ", not " << n;
}

// Numbers from evaluated random expressions agree to this relative tolerance.
constexpr double kTolerance = 1e-9;
constexpr double kTwoPi = 2 * 3.141592653589793;

inline bool Close(double a, double b)
{
    return std::abs(a - b) <= kTolerance * std::max({1.0, std::abs(a), std::abs(b)});
}

// Angles compared on the circle.
inline bool SameAngle(double a, double b)
{
    const double d = std::remainder(a - b, kTwoPi);
    return std::abs(d) <= kTolerance * std::max({1.0, std::abs(a), std::abs(b)});
}

// Three variables a, b, c with random values in [-2, 2], and leaves for
// random expressions over them: a variable, or an integer from -3 to 3.
class RandomScalars {
public:
    explicit RandomScalars(std::uint32_t seed) : random_(seed) {}

    std::array<SymScalar, 3> variables{Var(u"a", 1.0), Var(u"b", 1.0), Var(u"c", 1.0)};

    std::array<SCReal, 3> Values()
    {
        std::uniform_real_distribution<double> d(-2.0, 2.0);
        return {SCReal(d(random_)), SCReal(d(random_)), SCReal(d(random_))};
    }

    void SetValues(const std::array<SCReal, 3>& values)
    {
        for (std::size_t i = 0; i < variables.size(); ++i)
            variables[i].SetNumericValue(values[i]);
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

protected:
    SymScalar Leaf()
    {
        const int k = Pick(5);
        if (k < 3)
            return variables[static_cast<std::size_t>(k)];
        return Int(Pick(7) - 3);
    }

private:
    std::mt19937 random_;
};

// 10^n as an exact rational (n may be negative).
inline SymScalar Ten(int n)
{
    SymScalar r = Int(1);
    for (int i = 0; i < std::abs(n); ++i)
        r = SymMultiply(r, Int(10));
    return n < 0 ? SymDivide(Int(1), r) : r;
}

inline SymScalar Ratio(int p, int q) { return SymDivide(Int(p), Int(q)); }

// Builds the numbers of a figure either as exact constants or as fresh
// variables holding their values.
class Numbers {
public:
    explicit Numbers(bool variables) : variables_(variables) {}

    SymScalar operator()(const SymScalar& exact)
    {
        if (!variables_)
            return exact;
        std::u16string name = u"v";
        for (const char digit : std::to_string(count_++))
            name += static_cast<char16_t>(digit);
        return Var(name.c_str(), Value(exact));
    }

    bool Variables() const { return variables_; }

private:
    bool variables_;
    int count_ = 0;
};
