// The inline word comparison of integers and fractions against the general
// digit-by-digit and product comparison, over random pairs drawn from values
// on both sides of every digit and word boundary, multi-digit values, values
// held on the heap after shrinking, and the overflow value.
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
    return SCBigInteger::ConstructFromText(std::u16string(text.begin(), text.end()));
}

SCBigInteger Negated(SCBigInteger n) {
    n.Negate();
    return n;
}

// 2^bits + offset.
SCBigInteger PowerOfTwoPlus(int bits, int offset) {
    SCBigInteger n = SCBigPower(SCBigInteger::ConstructSmall(2), static_cast<std::uint16_t>(bits));
    n.AddInPlace(SCBigInteger::ConstructFromInt(offset));
    return n;
}

// A small value whose digits live on the heap: capacity never shrinks.
SCBigInteger HeapHeld(int value) {
    SCBigInteger n = PowerOfTwoPlus(400, value);
    n.SubtractInPlace(PowerOfTwoPlus(400, 0));
    return n;
}

// Both signs of 0, 1, every power of two from 2^15 to 2^65 and its
// neighbours (digit and word boundaries), heap-held small values and the
// overflow value.
std::vector<SCBigInteger> BoundaryValues() {
    std::vector<SCBigInteger> values = {SCBigInteger(), SCBigInteger::ConstructSmall(1), HeapHeld(0), HeapHeld(7),
                                        HeapHeld(65536), SCBigInteger::ConstructOverflow()};
    for (int bits = 15; bits <= 65; ++bits)
        for (int offset = -1; offset <= 1; ++offset)
            values.push_back(PowerOfTwoPlus(bits, offset));
    const std::size_t positives = values.size();
    for (std::size_t i = 0; i < positives; ++i)
        values.push_back(Negated(values[i]));
    return values;
}

// Random decimal text of 1 to 40 digits with a random sign: one to nine
// 16-bit digits, most of them within a word.
SCBigInteger RandomValue(std::mt19937_64& rng) {
    const std::size_t length = 1 + rng() % (rng() % 4 == 0 ? 40 : 19);
    std::string text = (rng() & 1) ? "-" : "";
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char>('0' + rng() % 10));
    return Big(text);
}

SCBigInteger Draw(std::mt19937_64& rng, const std::vector<SCBigInteger>& boundary) {
    return rng() % 2 == 0 ? boundary[rng() % boundary.size()] : RandomValue(rng);
}

// Byte buffer for the binary form.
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

// A fraction as read from the binary form: not reduced, and its denominator
// may be negative.
SCBigRational Unreduced(const SCBigInteger& numerator, const SCBigInteger& denominator) {
    Bytes bytes;
    numerator.Write(bytes);
    denominator.Write(bytes);
    SCBigRational r;
    EXPECT_TRUE(r.Read(bytes));
    return r;
}

constexpr std::uint64_t Seed = 20241218;

} // namespace

TEST(SCBigIntegerComparisonTest, WordComparisonMatchesTheGeneralOneOverRandomPairs) {
    std::cout << "seed " << Seed << "\n";
    std::mt19937_64 rng(Seed);
    const std::vector<SCBigInteger> boundary = BoundaryValues();
    long inWords = 0;
    for (int i = 0; i < 200000; ++i) {
        const SCBigInteger a = Draw(rng, boundary);
        const SCBigInteger b = Draw(rng, boundary);
        const int general = a.CompareGeneral(b);
        ASSERT_EQ(a.Compare(b), general) << "seed " << Seed << ": " << Text(a) << " against " << Text(b);
        ASSERT_EQ(b.Compare(a), general == 0 ? 0 : 3 - general) << "seed " << Seed << ": " << Text(b) << " against "
                                                                 << Text(a);
        ASSERT_EQ(a.Equals(b), general == 0);
        inWords += a.GetCount() <= SCBigInteger::WordDigits && b.GetCount() <= SCBigInteger::WordDigits;
    }
    // Both paths must be taken often.
    EXPECT_GT(inWords, 50000);
    EXPECT_LT(inWords, 180000);
}

// Every boundary value against every other: the pairs where an off-by-one
// in the word comparison would show.
TEST(SCBigIntegerComparisonTest, WordComparisonMatchesTheGeneralOneOnAllBoundaryPairs) {
    const std::vector<SCBigInteger> boundary = BoundaryValues();
    for (const SCBigInteger& a : boundary)
        for (const SCBigInteger& b : boundary)
            ASSERT_EQ(a.Compare(b), a.CompareGeneral(b)) << Text(a) << " against " << Text(b);
}

// The overflow value stays above every number and equal to itself.
TEST(SCBigIntegerComparisonTest, OverflowComparesAboveEveryNumber) {
    const SCBigInteger overflow = SCBigInteger::ConstructOverflow();
    for (const SCBigInteger& n : BoundaryValues()) {
        if (n.IsOverflow()) {
            EXPECT_EQ(overflow.Compare(n), 0);
            continue;
        }
        EXPECT_EQ(overflow.Compare(n), 1) << Text(n);
        EXPECT_EQ(n.Compare(overflow), 2) << Text(n);
    }
}

// Fractions from the same values (zero and negative denominators, unreduced
// fractions and the overflow value included) through the inline cross
// products and through the big ones.
TEST(SCBigIntegerComparisonTest, FractionWordComparisonMatchesTheGeneralOne) {
    std::cout << "seed " << Seed + 1 << "\n";
    std::mt19937_64 rng(Seed + 1);
    const std::vector<SCBigInteger> boundary = BoundaryValues();
    // Half the parts within two digits, so that both paths are taken often.
    const auto part = [&]() {
        if (rng() % 2 == 0)
            return Draw(rng, boundary);
        return Big(std::to_string(static_cast<std::int64_t>(rng() % 5000000000u) - 2500000000));
    };
    const auto fraction = [&]() {
        if (rng() % 50 == 0)
            return SCBigRational();
        const SCBigInteger denominator = rng() % 20 == 0 ? SCBigInteger() : part();
        if (rng() % 4 == 0)
            return Unreduced(part(), denominator);
        return SCBigRational::ConstructFromParts(part(), denominator);
    };
    long inWords = 0;
    for (int i = 0; i < 50000; ++i) {
        const SCBigRational p = fraction();
        const SCBigRational q = fraction();
        const int general = p.CompareGeneral(q);
        ASSERT_EQ(p.Compare(q), general)
            << "seed " << Seed + 1 << ": " << Text(p.GetNumerator()) << "/" << Text(p.GetDenominator()) << " against "
            << Text(q.GetNumerator()) << "/" << Text(q.GetDenominator());
        inWords += p.GetNumerator().GetCount() <= 2 && p.GetDenominator().GetCount() <= 2 &&
                   q.GetNumerator().GetCount() <= 2 && q.GetDenominator().GetCount() <= 2;
    }
    EXPECT_GT(inWords, 2000);
}
