// Digits held inside the number up to a few digits and on the heap beyond,
// and the word-level gcd: both checked against independent references
// (128-bit integers, Euclid's algorithm through the long division, the
// Fibonacci gcd identity).
#include "symbolic/core/SCBigInteger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Text(const SCBigInteger& n) {
    const std::u16string t = n.ToDecimalText();
    return std::string(t.begin(), t.end());
}

SCBigInteger Big(const std::string& text) {
    bool ok = false;
    SCBigInteger n = SCBigInteger::ConstructFromText(std::u16string(text.begin(), text.end()), &ok);
    EXPECT_TRUE(ok) << text;
    return n;
}

// 2^bits - 1.
SCBigInteger AllOnes(int bits) {
    SCBigInteger n = SCBigPower(SCBigInteger::ConstructSmall(2), static_cast<std::uint16_t>(bits));
    n.SubtractInPlace(SCBigInteger::ConstructSmall(1));
    return n;
}

SCBigInteger RandomMagnitude(std::mt19937_64& rng, std::size_t digits) {
    SCBigInteger n;
    const SCBigInteger base = SCBigInteger::ConstructFromInt(65536);
    for (std::size_t i = 0; i < digits; ++i) {
        n.MultiplyInPlace(base);
        n.AddInPlace(SCBigInteger::ConstructDigit(static_cast<SCBigInteger::Digit>(rng()), false));
    }
    return n;
}

// Euclid's algorithm on the long division: shares nothing with the gcd's
// own steps.
SCBigInteger EuclidReference(SCBigInteger a, SCBigInteger b) {
    if (a.IsNegative()) a.Negate();
    if (b.IsNegative()) b.Negate();
    while (!b.IsZero()) {
        SCBigInteger q;
        SCBigInteger r;
        a.DivMod(b, q, r);
        a = std::move(b);
        b = std::move(r);
    }
    return a;
}

struct Bytes {
    std::vector<std::uint8_t> data;
    std::size_t pos = 0;
    void WriteByte(std::uint8_t b) { data.push_back(b); }
    void WriteInt32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    }
    std::uint8_t ReadByte() { return pos < data.size() ? data[pos++] : 0; }
    std::int32_t ReadInt32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(ReadByte()) << (8 * i);
        return static_cast<std::int32_t>(v);
    }
};

constexpr std::uint64_t Seed = 20240719;

} // namespace

// Numbers that grow past the inline digits and shrink back keep every digit,
// through copies, moves, assignments both ways and the binary form.
TEST(SCBigIntegerStorageTest, NumbersCrossingTheInlineLimitKeepTheirDigits) {
    const std::size_t inlineBits = 16 * SCBigDigits::InlineCapacity;
    for (int bits = static_cast<int>(inlineBits) - 17; bits <= static_cast<int>(inlineBits) + 33; ++bits) {
        const SCBigInteger big = AllOnes(bits);
        SCBigInteger grown = big;
        grown.AddInPlace(SCBigInteger::ConstructSmall(1));  // 2^bits: one digit more at the boundary
        EXPECT_EQ(grown.GetCount(), static_cast<std::size_t>(bits / 16 + 1)) << bits;
        SCBigInteger shrunk = grown;
        shrunk.SubtractInPlace(SCBigInteger::ConstructSmall(1));
        EXPECT_TRUE(shrunk.Equals(big)) << bits;
        EXPECT_EQ(Text(shrunk), Text(big)) << bits;

        SCBigInteger small = SCBigInteger::ConstructSmall(-7);
        SCBigInteger target = grown;  // heap or inline digits replaced by inline ones
        target = small;
        EXPECT_EQ(Text(target), "-7");
        target = grown;  // and back
        EXPECT_TRUE(target.Equals(grown));
        SCBigInteger moved = std::move(target);
        EXPECT_TRUE(moved.Equals(grown));
        SCBigInteger moveAssigned = SCBigInteger::ConstructSmall(3);
        moveAssigned = std::move(moved);
        EXPECT_TRUE(moveAssigned.Equals(grown));

        Bytes stream;
        grown.Write(stream);
        EXPECT_EQ(stream.data.size(), 5 + 2 * grown.GetCount());
        SCBigInteger back;
        ASSERT_TRUE(back.Read(stream));
        EXPECT_TRUE(back.Equals(grown)) << bits;
        const std::vector<unsigned> digits(back.GetDigits().begin(), back.GetDigits().end());
        EXPECT_EQ(digits.back(), 1u << (bits % 16)) << bits;
    }
    // A product that outgrows the inline digits, and its quotient back.
    const SCBigInteger a = Big("340282366920938463463374607431768211455");  // 2^128 - 1
    const SCBigInteger product = SCBigMultiply(a, a);
    EXPECT_EQ(Text(product), "115792089237316195423570985008687907852589419931798687112530834793049593217025");
    EXPECT_EQ(Text(SCBigDivide(product, a)), Text(a));
    EXPECT_TRUE(SCBigSubtract(product, product).IsZero());
    EXPECT_TRUE(SCBigMultiply(product, SCBigInteger::ConstructOverflow()).IsOverflow());
}

// Small operands of every sign against the 64-bit gcd, and random operands
// of up to 60 digits sharing a random factor against Euclid on the long
// division.
TEST(SCBigIntegerStorageTest, GcdMatchesEuclidOverRandomOperands) {
    std::mt19937_64 rng(Seed);
    std::cout << "seed " << Seed << "\n";
    for (int i = 0; i < 3000; ++i) {
        const std::int64_t a = static_cast<std::int64_t>(rng() >> (1 + rng() % 63)) * ((rng() & 1) ? -1 : 1);
        const std::int64_t b = static_cast<std::int64_t>(rng() >> (1 + rng() % 63)) * ((rng() & 1) ? -1 : 1);
        std::uint64_t x = static_cast<std::uint64_t>(a < 0 ? -a : a);
        std::uint64_t y = static_cast<std::uint64_t>(b < 0 ? -b : b);
        while (y != 0) {
            const std::uint64_t r = x % y;
            x = y;
            y = r;
        }
        ASSERT_EQ(Text(SCBigGcd(Big(std::to_string(a)), Big(std::to_string(b)))), std::to_string(x))
            << "seed " << Seed << ": " << a << ", " << b;
    }
    for (int i = 0; i < 400; ++i) {
        const SCBigInteger factor = RandomMagnitude(rng, 1 + rng() % 12);
        SCBigInteger a = SCBigMultiply(RandomMagnitude(rng, 1 + rng() % 40), factor);
        SCBigInteger b = SCBigMultiply(RandomMagnitude(rng, 1 + rng() % 40), factor);
        // Shared and unshared powers of two, and signs.
        a.MultiplyInPlace(SCBigPower(SCBigInteger::ConstructSmall(2), static_cast<std::uint16_t>(rng() % 70)));
        b.MultiplyInPlace(SCBigPower(SCBigInteger::ConstructSmall(2), static_cast<std::uint16_t>(rng() % 70)));
        if (rng() & 1) a.Negate();
        if (rng() & 1) b.Negate();
        const SCBigInteger g = SCBigGcd(a, b);
        ASSERT_FALSE(g.IsNegative());
        ASSERT_TRUE(g.Equals(EuclidReference(a, b))) << "seed " << Seed << ": " << Text(a) << ", " << Text(b);
        ASSERT_TRUE(SCBigGcd(b, a).Equals(g));
    }
}

// gcd(F(m), F(n)) = F(gcd(m, n)); consecutive Fibonacci numbers are Euclid's
// longest case (every quotient 1).
TEST(SCBigIntegerStorageTest, GcdOfFibonacciNumbersIsTheFibonacciNumberOfTheGcd) {
    std::vector<SCBigInteger> fib{SCBigInteger(), SCBigInteger::ConstructSmall(1)};
    for (int k = 2; k <= 6000; ++k) fib.push_back(SCBigAdd(fib[k - 1], fib[k - 2]));
    const struct {
        int m, n, g;
    } cases[] = {{6000, 5999, 1}, {6000, 4500, 1500}, {5000, 3000, 1000}, {4096, 1536, 512}, {997, 991, 1}, {300, 200, 100}};
    for (const auto& c : cases) {
        EXPECT_TRUE(SCBigGcd(fib[c.m], fib[c.n]).Equals(fib[c.g])) << c.m << ", " << c.n;
    }
}

// Numbers of about 50,000 bits with a common factor: exact, and fast enough
// to run at all (the bitwise gcd took seconds).
TEST(SCBigIntegerStorageTest, GcdOfFiftyThousandBitNumbers) {
    std::mt19937_64 rng(Seed + 1);
    std::cout << "seed " << Seed + 1 << "\n";
    const SCBigInteger factor = RandomMagnitude(rng, 600);
    const SCBigInteger a = SCBigMultiply(RandomMagnitude(rng, 2600), factor);
    const SCBigInteger b = SCBigMultiply(RandomMagnitude(rng, 2500), factor);
    const SCBigInteger g = SCBigGcd(a, b);
    // g is a multiple of the factor and divides both.
    SCBigInteger q, r;
    g.DivMod(factor, q, r);
    EXPECT_TRUE(r.IsZero());
    a.DivMod(g, q, r);
    EXPECT_TRUE(r.IsZero());
    b.DivMod(g, q, r);
    EXPECT_TRUE(r.IsZero());
    // The cofactors are coprime: the gcd of the quotients is their cofactor gcd.
    EXPECT_TRUE(SCBigGcd(SCBigDivide(a, g), SCBigDivide(b, g)).IsOne());
}
