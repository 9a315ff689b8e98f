/*
 * Checks big-integer and rational arithmetic by turning decimal texts into numbers, running the
 * operation, and comparing the printed text or the 16-bit digits with expected results. Fixed
 * cases pin carries, signs, overflow and limits, while random cases compare against two references
 * that share no code with the number type: native 128-bit integers for short operands and
 * schoolbook arithmetic on decimal strings for long ones. Big and Text carry nearly every value in
 * and out, so a fault in parsing or printing would show up across many tests at once. Random
 * generators have fixed seeds, which makes a failing round repeatable.
 */
#include "symbolic/core/SCBigInteger.h"

#include "numeric/SCReal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Widens one char at a time, which is enough for the ASCII digits, signs and letters used in these
// tests.
std::u16string U(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

std::string Narrow(const std::u16string& s) {
    return std::string(s.begin(), s.end());
}

// The expectation is not fatal: a text that fails to parse is reported, and the test then goes on
// with the overflow value that the parse returns.
SCBigInteger Big(const std::string& text) {
    bool ok = false;
    SCBigInteger n = SCBigInteger::ConstructFromText(U(text), &ok);
    EXPECT_TRUE(ok) << text;
    return n;
}

std::string Text(const SCBigInteger& n) {
    return Narrow(n.ToDecimalText());
}

// Lowest digit first, so 65536 reads as {0, 1}. Widening to unsigned lets the result be compared
// with a plain list of numbers.
std::vector<unsigned> Digits(const SCBigInteger& n) {
    return std::vector<unsigned>(n.GetDigits().begin(), n.GetDigits().end());
}

// --- independent reference: signed 128-bit integers ---

using Int128 = __int128;

std::string ToText(Int128 v) {
    if (v == 0) {
        return "0";
    }
    const bool negative = v < 0;
    // Negating the most negative value directly would overflow, so one is added before the
    // negation and again after it in unsigned arithmetic: -5 becomes -4, then 4, then 5.
    unsigned __int128 m = negative ? static_cast<unsigned __int128>(-(v + 1)) + 1 : static_cast<unsigned __int128>(v);
    std::string s;
    while (m != 0) {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    }
    return negative ? "-" + s : s;
}

// A random value of 1..bits bits with random sign, biased toward the digit
// boundaries (all-ones and single-bit digits).
Int128 RandomOperand(std::mt19937_64& rng, int maxBits) {
    // This is an upper limit on the length, not the exact length: leading digits may be drawn as
    // 0, and the whole value may be 0, so a caller that divides by it must test for that.
    const int bits = 1 + static_cast<int>(rng() % static_cast<unsigned>(maxBits));
    unsigned __int128 m = 0;
    // Rounds up to whole 16-bit digits: 17 bits need 2 digits, and the mask below then cuts the 32
    // bits drawn back to 17.
    const int digits = (bits + 15) / 16;
    for (int i = 0; i < digits; ++i) {
        std::uint64_t d;
        switch (rng() % 4) {
        case 0: d = 0xFFFF; break;
        case 1: d = 0; break;
        case 2: d = 1; break;
        default: d = rng() & 0xFFFF; break;
        }
        m = (m << 16) | d;
    }
    // A shift by 128 would be undefined for this type, and at 128 bits there is nothing to cut
    // off.
    if (bits < 128) {
        m &= (static_cast<unsigned __int128>(1) << bits) - 1;
    }
    const Int128 v = static_cast<Int128>(m);
    return (rng() & 1) != 0 ? -v : v;
}

Int128 EuclidGcd(Int128 a, Int128 b) {
    // Signs go first because % takes the sign of the dividend. A zero operand needs no special
    // case: for (0, 5) the first step leaves a = 5 and b = 0, and (0, 0) gives 0.
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        const Int128 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// --- independent reference: decimal strings, schoolbook ---

// Magnitudes as decimal digit strings without leading zeros.
int CompareDecimal(const std::string& a, const std::string& b) {
    // Without leading zeros the longer string is the larger number. At equal length, character
    // order is numeric order, so a plain string comparison decides.
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string StripZeros(std::string s) {
    const std::size_t first = s.find_first_not_of('0');
    // A string of nothing but zeros has no first nonzero digit and becomes a single "0", the form
    // in which the other decimal helpers expect zero.
    return first == std::string::npos ? "0" : s.substr(first);
}

std::string MultiplyDecimal(const std::string& a, const std::string& b) {
    // Digits i and j, counted from the left, multiply into place i + j + 1, which leaves place 0
    // free for the last carry. For 12 * 34 the places hold 0, 3, 10, 8 before carrying and 0, 4,
    // 0, 8 after it, giving 408.
    std::vector<int> acc(a.size() + b.size(), 0);
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) {
            acc[i + j + 1] += (a[i] - '0') * (b[j] - '0');
        }
    }
    // Carries wait until all products are summed and run from the right, so each place has already
    // received its own carry when it is reduced to one digit.
    for (std::size_t k = acc.size(); k-- > 1;) {
        acc[k - 1] += acc[k] / 10;
        acc[k] %= 10;
    }
    std::string s;
    for (int d : acc) {
        s.push_back(static_cast<char>('0' + d));
    }
    return StripZeros(s);
}

// Works from the last digit and treats missing digits of b as 0. With a smaller than b the final
// borrow would be lost and the result wrong, so callers must order the operands.
std::string SubtractDecimal(const std::string& a, const std::string& b) {  // a >= b
    std::string r = a;
    int borrow = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::size_t ia = r.size() - 1 - i;
        int d = (r[ia] - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = d < 0 ? 1 : 0;
        // d lies between -10 and 9, so adding 10 before the remainder gives a valid digit. In 100
        // - 1 the places become 9, 9, 0 from the right, and the leading zero is stripped to leave
        // 99.
        r[ia] = static_cast<char>('0' + (d + 10) % 10);
    }
    return StripZeros(r);
}

// Long division of decimal magnitudes by repeated subtraction per digit.
void DivideDecimal(const std::string& a, const std::string& b, std::string& q, std::string& r) {
    q.clear();
    // The remainder stays below b after each step, so bringing down one more digit allows at most
    // nine subtractions and yields one quotient digit. For 100 / 7 the digits are 0, 1, 4 and the
    // remainder is 2. b must not be zero, or the inner loop would never end.
    r = "0";
    for (char c : a) {
        r = StripZeros(r + c);
        int digit = 0;
        while (CompareDecimal(r, b) >= 0) {
            r = SubtractDecimal(r, b);
            ++digit;
        }
        q.push_back(static_cast<char>('0' + digit));
    }
    q = StripZeros(q);
}

std::string RandomDecimal(std::mt19937_64& rng, int minDigits, int maxDigits) {
    const int n = minDigits + static_cast<int>(rng() % static_cast<unsigned>(maxDigits - minDigits + 1));
    // A nonzero first digit keeps the exact length and rules out leading zeros, which
    // CompareDecimal relies on. It also means the result is never zero and can serve as a divisor.
    std::string s(1, static_cast<char>('1' + rng() % 9));
    for (int i = 1; i < n; ++i) {
        s.push_back(static_cast<char>('0' + rng() % 10));
    }
    return s;
}

// Little-endian byte stream with the writer and reader calls the binary form uses.
struct Bytes {
    std::vector<std::uint8_t> data;
    // Writing appends at the end while reading advances from pos, so one object can be written and
    // then read back from its start.
    std::size_t pos = 0;
    void WriteByte(std::uint8_t b) { data.push_back(b); }
    void WriteInt32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) {
            // The cast to unsigned comes before the shift so that the bytes of a negative value
            // are taken from its plain bit pattern, lowest byte first.
            data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        }
    }
    // Reading past the end gives 0 instead of touching memory outside the vector, so a truncated
    // stream looks like one padded with zeros.
    std::uint8_t ReadByte() { return pos < data.size() ? data[pos++] : 0; }
    std::int32_t ReadInt32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<std::uint32_t>(ReadByte()) << (8 * i);
        }
        return static_cast<std::int32_t>(v);
    }
};

// Tests that need a different sequence add 1 or 2 to it, and each prints the seed it used.
constexpr std::uint64_t Seed = 20240611;

// The largest number held: MaxDigits digits of 0xFFFF, read from its binary form.
SCBigInteger LargestHeld() {
    Bytes largest;
    // Header first: a flags byte of 0 for a number that is not negative, then the digit count. Two
    // bytes of 0xFF per digit follow, so adding 1 to the result carries through every digit.
    largest.WriteByte(0);
    largest.WriteInt32(static_cast<std::int32_t>(SCBigInteger::MaxDigits));
    largest.data.resize(largest.data.size() + 2 * SCBigInteger::MaxDigits, 0xFF);
    SCBigInteger top;
    EXPECT_TRUE(top.Read(largest));
    return top;
}

} // namespace

TEST(SCBigIntegerTest, CarriesAcrossDigitBoundaries) {
    EXPECT_EQ(Digits(SCBigAdd(Big("65535"), Big("1"))), (std::vector<unsigned>{0, 1}));
    // With the shorter operand on the left, the carry must run on through the digits that only the
    // right operand has and then open a third one.
    EXPECT_EQ(Digits(SCBigAdd(Big("1"), Big("4294967295"))), (std::vector<unsigned>{0, 0, 1}));
    // The borrow empties the top digit, which has to be dropped: the result is {65535}, not
    // {65535, 0}.
    EXPECT_EQ(Digits(SCBigSubtract(Big("65536"), Big("1"))), (std::vector<unsigned>{65535}));
}

TEST(SCBigIntegerTest, ZeroResultsHaveTheSignClear) {
    // Zero arises here by cancelling, by multiplying with zero and by truncating -1/7, where the
    // operand signs alone would suggest a negative result.
    const SCBigInteger results[] = {SCBigSubtract(Big("5"), Big("5")), SCBigAdd(Big("-5"), Big("5")),
                                    SCBigMultiply(Big("-3"), Big("0")), SCBigDivide(Big("-1"), Big("7"))};
    for (const SCBigInteger& r : results) {
        EXPECT_TRUE(r.IsZero());
        EXPECT_FALSE(r.IsNegative());
        EXPECT_EQ(Text(r), "0");
    }
}

TEST(SCBigIntegerTest, DivisionTruncatesAndRemainderTakesDividendSign) {
    struct Case {
        const char* a;
        const char* b;
        const char* q;
        const char* r;
    };
    // Each row satisfies a = q * b + r with r smaller than b in magnitude. For -7 and 2 that is -3
    // * 2 - 1, rounding toward zero rather than down to -4.
    const Case cases[] = {
        {"-7", "2", "-3", "-1"},
        {"7", "-2", "-3", "1"},
        {"-7", "-2", "3", "-1"},
        {"3", "1000000", "0", "3"},
        // Divisor's top digit 65535 (no scaling) and 1 (large scaling).
        {"340282366920938463463374607431768211455", "18446744073709551615", "18446744073709551617", "0"},
        {"340282366920938463463374607431768211455", "65537", "5192217631581220737344928932233215", "0"},
        {"1267650600228229401496703205383", "1208925819614629174718521", "1048575", "1208925819614616230047808"},
        {"1393796574908163946345982392040522594123773", "18446744073709551617", "75557863725914323415040", "4093"},
    };
    for (const Case& c : cases) {
        SCBigInteger q;
        SCBigInteger r;
        Big(c.a).DivMod(Big(c.b), q, r);
        EXPECT_EQ(Text(q), c.q) << c.a << " / " << c.b;
        EXPECT_EQ(Text(r), c.r) << c.a << " % " << c.b;
    }
}

TEST(SCBigIntegerTest, TrialDigitEqualToDivisorTopGivesTheRightQuotientDigit) {
    // Divisor digits (0xFFFF, 0x8000), no scaling; the second step meets
    // U[j] == 0x8000 with U[j-1] + 0x8000 above the base.
    SCBigInteger q;
    SCBigInteger r;
    // The dividend's digits from the top are 0x8000, 0xFFFE, 0x1234. Dividing its top two digits
    // by 0x8000 estimates 65537, more than a digit can hold, while the true quotient digit is
    // 65535, so the estimate has to be corrected.
    Big("140741783196212").DivMod(Big("2147549183"), q, r);
    EXPECT_EQ(Text(q), "65535");
    EXPECT_EQ(Text(r), "2147488307");
}

TEST(SCBigIntegerTest, DecimalTextRoundTrips) {
    const char* texts[] = {"0", "-10000", "65536", "12345678901234567890", "-42",
                           "100000000000000000000000000000000000000000"};
    for (const char* t : texts) {
        EXPECT_EQ(Text(Big(t)), t);
    }
    EXPECT_EQ(Text(Big("")), "0");
    // Accepted but not kept as written: a minus sign on zero and leading zeros vanish, so these
    // texts do not come back unchanged.
    EXPECT_EQ(Text(Big("-0")), "0");
    EXPECT_EQ(Text(Big("007")), "7");
}

TEST(SCBigIntegerTest, TextThatIsNotANumberGivesTheOverflowValue) {
    const char* bad[] = {"-", "12a", "+5", " 5", "1-2", "--3", "1.5"};
    for (const char* t : bad) {
        // Starts as true so that the check proves the parse reported the failure itself.
        bool ok = true;
        const SCBigInteger n = SCBigInteger::ConstructFromText(U(t), &ok);
        EXPECT_FALSE(ok) << t;
        EXPECT_TRUE(n.IsOverflow()) << t;
    }
}

TEST(SCBigIntegerTest, OverflowValuePrintsAndEvaluatesAsIndeterminate) {
    // Division by zero is a short way to obtain the overflow value. The expected text below comes
    // from the indeterminate real, so the two printed forms must agree.
    const SCBigInteger overflow = SCBigDivide(Big("5"), Big("0"));
    ASSERT_TRUE(overflow.IsOverflow());
    EXPECT_EQ(overflow.ToDecimalText(), SCReal::ConstructFromKind(SCReal::Indeterminate).Format(15));
    EXPECT_TRUE(overflow.ToSCReal().IsIndeterminate());

    // It passes through the arithmetic and compares above every number.
    EXPECT_TRUE(SCBigAdd(Big("1"), overflow).IsOverflow());
    EXPECT_TRUE(SCBigMultiply(overflow, Big("3")).IsOverflow());
    EXPECT_TRUE(SCBigDivide(overflow, Big("3")).IsOverflow());
    // Compare answers 0 for equal, 1 when the left side is greater and 2 when it is less; it never
    // answers -1 in these tests.
    EXPECT_EQ(overflow.Compare(Big("99999999999999999999")), 1);
    EXPECT_EQ(Big("-1").Compare(overflow), 2);
    EXPECT_EQ(overflow.CompareToSmall(32767), 1);
}

TEST(SCBigIntegerTest, DivisionByZeroGivesOverflowInQuotientAndRemainder) {
    // Both outputs hold 1 beforehand, so finding overflow in them shows that DivMod replaced each
    // one.
    SCBigInteger q = Big("1");
    SCBigInteger r = Big("1");
    Big("123456789012345678901234567890").DivMod(SCBigInteger(), q, r);
    EXPECT_TRUE(q.IsOverflow());
    EXPECT_TRUE(r.IsOverflow());
}

TEST(SCBigIntegerTest, ResultsBeyondTheDigitLimitBecomeOverflowNotAnOperand) {
    // 2^(16 * 40000) has 40001 digits; its square does not fit.
    const SCBigInteger big = SCBigPower(Big("65536"), 40000);
    ASSERT_EQ(big.GetCount(), 40001u);
    const SCBigInteger square = SCBigMultiply(big, big);
    EXPECT_TRUE(square.IsOverflow());
    // The square would need 80001 digits. The result is the one-digit overflow value, with no part
    // of the product and no copy of an operand left in it.
    EXPECT_EQ(square.GetCount(), 1u);
    EXPECT_TRUE(square.ToSCReal().IsIndeterminate());

    // An addition whose carry would need digit 65535.
    const SCBigInteger top = LargestHeld();
    ASSERT_EQ(top.GetCount(), SCBigInteger::MaxDigits);
    // Adding zero to the longest number must still work: it is the carry out of the top digit that
    // overflows, not the length of the operand.
    EXPECT_FALSE(SCBigAdd(top, Big("0")).IsOverflow());
    EXPECT_TRUE(SCBigAdd(top, Big("1")).IsOverflow());

    // Zero times the longest number stays zero.
    EXPECT_TRUE(SCBigMultiply(SCBigInteger(), top).IsZero());
}

TEST(SCBigIntegerTest, ComparisonOrdersBySignThenMagnitude) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // For two negative numbers the larger magnitude is the smaller number, so -5 against -3 gives
    // 2. A zero counts as not negative and stands above -1.
    const Case cases[] = {
        {"5", "5", 0}, {"-5", "3", 2}, {"3", "-5", 1}, {"-5", "-3", 2},
        {"65536", "65535", 1}, {"-65536", "-65535", 2}, {"0", "-1", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Big(c.a).Compare(Big(c.b)), c.expected) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(Big("-32768").CompareToSmall(-32768), 0);
    EXPECT_EQ(Big("70000").CompareToSmall(32767), 1);
    EXPECT_EQ(Big("-70000").CompareToSmall(-1), 2);
    EXPECT_EQ(Big("-3").CompareToSmall(-7), 1);
}

TEST(SCBigIntegerTest, SmallValueConstructionAndConversion) {
    EXPECT_EQ(Text(SCBigInteger::ConstructSmall(-32768)), "-32768");
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the minimum cannot
    // be spelled as a negated literal.
    EXPECT_EQ(Text(SCBigInteger::ConstructFromInt(-2147483647 - 1)), "-2147483648");
    EXPECT_EQ(Text(SCBigInteger::ConstructDigit(0, true)), "0");
    // The small range is symmetric, -32767 to 32767. ConstructSmall accepts -32768, yet FitsSmall
    // is false for it, as the machine-integer test below also expects.
    EXPECT_TRUE(Big("-32767").FitsSmall());
    EXPECT_EQ(Big("-32767").ToShort(), -32767);
    EXPECT_FALSE(Big("32768").FitsSmall());
    EXPECT_FALSE(Big("65536").FitsSmall());
}

// Machine integers built digit by digit match the same numbers read from
// their text: digits, sign and value, across the digit boundaries.
TEST(SCBigIntegerTest, MachineIntegersMatchTheirDecimalText) {
    std::vector<std::int32_t> values = {0,      1,      -1,     32767,  -32768,     65535,      -65535,
                                        65536,  -65536, 65537,  -65537, 2147483647, -2147483647 - 1};
    std::mt19937 random(20261228);
    for (int i = 0; i < 200; ++i)
        values.push_back(static_cast<std::int32_t>(random()));
    for (const std::int32_t v : values) {
        const SCBigInteger n = SCBigInteger::ConstructFromInt(v);
        const SCBigInteger read = Big(std::to_string(v));
        ASSERT_EQ(n.GetCount(), read.GetCount()) << v;
        for (std::size_t k = 0; k < n.GetCount(); ++k)
            EXPECT_EQ(n.GetDigit(k), read.GetDigit(k)) << v;
        EXPECT_EQ(n.IsNegative(), read.IsNegative()) << v;
        EXPECT_EQ(n.Compare(read), 0) << v;
        EXPECT_EQ(Text(n), std::to_string(v));
        // Exact equality is right here, since a double holds any 32-bit integer without rounding.
        EXPECT_EQ(n.ToSCReal().value, static_cast<double>(v)) << v;
        EXPECT_EQ(n.IsOne(), v == 1) << v;
        EXPECT_EQ(n.FitsSmall(), v > -32768 && v < 32768) << v;
        if (n.FitsSmall())
            EXPECT_EQ(n.ToShort(), v);
    }
}

TEST(SCBigIntegerTest, ConversionToExtendedReal) {
    EXPECT_DOUBLE_EQ(Big("-4294967296").ToSCReal().value, -4294967296.0);
    // 65536^59 is 2^944: a single 1 above 59 zero digits, hence a count of 60.
    const SCBigInteger sixty = SCBigPower(Big("65536"), 59);
    ASSERT_EQ(sixty.GetCount(), 60u);
    EXPECT_EQ(sixty.ToSCReal().kind, SCReal::Finite);
    // Every number within the double range has its value, however many
    // digits it has; beyond the range it is the signed infinity.
    EXPECT_EQ(SCBigMultiply(sixty, Big("65536")).ToSCReal().value, std::ldexp(1.0, 960));
    EXPECT_EQ(SCBigPower(Big("10"), 300).ToSCReal().value, 1e300);
    EXPECT_EQ(SCBigPower(Big("2"), 1023).ToSCReal().value, std::ldexp(1.0, 1023));
    // 2^1023 is the last power of two a double can hold, so this exponent is the first to give
    // infinity. The odd exponent in the next check keeps the base's minus sign.
    EXPECT_EQ(SCBigPower(Big("2"), 1024).ToSCReal().kind, SCReal::PlusInfinity);
    EXPECT_EQ(SCBigPower(Big("-10"), 401).ToSCReal().kind, SCReal::MinusInfinity);
    // The nearest double: the bits below the 53rd decide the rounding.
    EXPECT_EQ(Big("9007199254740993").ToSCReal().value, 9007199254740992.0);  // 2^53 + 1, a tie: to even
    // Doubles near 2^200 are 2^148 apart, so 2^147 is exactly half a step. The extra 1, far below
    // it, breaks the tie upward; a conversion that ignored the low digits would round to even and
    // return 2^200.
    EXPECT_EQ(SCBigAdd(SCBigPower(Big("2"), 200), SCBigAdd(SCBigPower(Big("2"), 147), Big("1"))).ToSCReal().value,
              std::ldexp(1.0, 200) + std::ldexp(1.0, 148));  // just above a tie: up
}

// Against an independent reference: the decimal text read by strtod, which
// rounds correctly, for random numbers of up to 400 digits.
TEST(SCBigIntegerTest, ConversionToExtendedRealIsTheNearestDouble) {
    const unsigned seed = 35001;
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    for (int i = 0; i < 300; ++i) {
        std::string text = random() % 2 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 400);
        text += static_cast<char>('1' + random() % 9);
        for (int d = 1; d < digits; ++d)
            text += static_cast<char>('0' + random() % 10);
        const double expected = std::strtod(text.c_str(), nullptr);
        const SCReal r = Big(text.c_str()).ToSCReal();
        // strtod returns a signed infinity beyond the double range, which numbers of more than 309
        // digits always reach, so both branches are exercised.
        if (std::isinf(expected)) {
            EXPECT_EQ(r.kind, expected > 0 ? SCReal::PlusInfinity : SCReal::MinusInfinity) << text;
        } else {
            EXPECT_EQ(r.kind, SCReal::Finite) << text;
            EXPECT_EQ(r.value, expected) << text;
        }
    }
}

TEST(SCBigIntegerTest, GcdLcmPowerBinomial) {
    EXPECT_EQ(Text(SCBigGcd(Big("0"), Big("5"))), "5");
    EXPECT_EQ(Text(SCBigGcd(Big("12"), Big("18"))), "6");
    EXPECT_EQ(Text(SCBigGcd(Big("-4"), Big("6"))), "2");
    // These are 2^70 and 2^72, where the smaller number divides the larger and is itself the gcd.
    EXPECT_EQ(Text(SCBigGcd(Big("1180591620717411303424"), Big("4722366482869645213696"))), "1180591620717411303424");
    EXPECT_EQ(Text(SCBigLcm(Big("4"), Big("6"))), "12");
    // The gcd of the two operands is 0 here, so dividing the product by it would give overflow;
    // the expected answer is 0.
    EXPECT_EQ(Text(SCBigLcm(Big("0"), Big("0"))), "0");
    EXPECT_EQ(Text(SCBigPower(Big("-3"), 0)), "1");
    EXPECT_EQ(Text(SCBigPower(Big("-3"), 5)), "-243");
    EXPECT_EQ(Text(SCBigPower(Big("2"), 100)), "1267650600228229401496703205376");
    EXPECT_EQ(Text(SCBigBinomial(Big("5"), 2)), "10");
    EXPECT_EQ(Text(SCBigBinomial(Big("5"), 7)), "0");
    EXPECT_EQ(Text(SCBigBinomial(Big("40000"), 1)), "40000");
    EXPECT_EQ(Text(SCBigBinomial(Big("100"), 50)), "100891344545564193334812497256");
    // The true value, 2147450880, would fit in two digits, so the overflow comes from the size of
    // the upper argument and not from the result. 40000 is still accepted above.
    EXPECT_TRUE(SCBigBinomial(Big("65536"), 2).IsOverflow());
}

TEST(SCBigIntegerTest, InPlaceOperationsAcceptTheirOwnOperand) {
    SCBigInteger n = Big("-123456789012");
    // The operand is the object being changed, so digits must not be overwritten before their last
    // use. Squaring is the hardest case, as each digit is needed for several places of the
    // product.
    n.AddInPlace(n);
    EXPECT_EQ(Text(n), "-246913578024");
    n.MultiplyInPlace(n);
    EXPECT_EQ(Text(n), "60966315012613935744576");
    n.SubtractInPlace(n);
    EXPECT_EQ(Text(n), "0");
}

TEST(SCBigIntegerTest, RandomArithmeticMatches128BitReference) {
    std::mt19937_64 rng(Seed);
    std::cout << "seed " << Seed << "\n";
    constexpr int Rounds = 4000;
    for (int i = 0; i < Rounds; ++i) {
        // With 62-bit operands the product stays below 2^124, so the signed 128-bit reference
        // cannot overflow.
        const Int128 a = RandomOperand(rng, 62);
        const Int128 b = RandomOperand(rng, 62);
        const SCBigInteger x = Big(ToText(a));
        const SCBigInteger y = Big(ToText(b));
        ASSERT_EQ(Text(x), ToText(a));
        EXPECT_EQ(Text(SCBigAdd(x, y)), ToText(a + b)) << ToText(a) << " + " << ToText(b);
        EXPECT_EQ(Text(SCBigSubtract(x, y)), ToText(a - b)) << ToText(a) << " - " << ToText(b);
        EXPECT_EQ(Text(SCBigMultiply(x, y)), ToText(a * b)) << ToText(a) << " * " << ToText(b);
        const int expectedOrder = a == b ? 0 : (a > b ? 1 : 2);
        EXPECT_EQ(x.Compare(y), expectedOrder);
        // Shared factors of two make the binary gcd's halving steps count.
        const Int128 f = static_cast<Int128>(1 + rng() % 4096) << (rng() % 20);
        // Halving first and multiplying by f, which is at most 2^31, keeps both operands below
        // 2^92. Either may be 0, which the reference handles as well.
        EXPECT_EQ(Text(SCBigGcd(Big(ToText(a / 2 * f)), Big(ToText(b / 2 * f)))), ToText(EuclidGcd(a / 2 * f, b / 2 * f)))
            << ToText(a) << " gcd " << ToText(b);
        // A 124-bit dividend against divisors of every length.
        const Int128 wide = a * (b == 0 ? 1 : b) + RandomOperand(rng, 60);
        const Int128 divisor = RandomOperand(rng, 1 + static_cast<int>(rng() % 64));
        // The reference itself cannot divide by zero; that case has its own test above.
        if (divisor == 0) {
            continue;
        }
        SCBigInteger q;
        SCBigInteger r;
        Big(ToText(wide)).DivMod(Big(ToText(divisor)), q, r);
        // Native division also truncates toward zero and gives the remainder the dividend's sign,
        // so both results can be compared without adjusting signs.
        EXPECT_EQ(Text(q), ToText(wide / divisor)) << ToText(wide) << " / " << ToText(divisor);
        EXPECT_EQ(Text(r), ToText(wide % divisor)) << ToText(wide) << " % " << ToText(divisor);
    }
}

TEST(SCBigIntegerTest, RandomLongArithmeticMatchesDecimalSchoolbook) {
    std::mt19937_64 rng(Seed + 1);
    std::cout << "seed " << Seed + 1 << "\n";
    constexpr int Rounds = 150;
    for (int i = 0; i < Rounds; ++i) {
        const std::string a = RandomDecimal(rng, 20, 120);
        const std::string b = RandomDecimal(rng, 1, 70);
        // b is at least 1, so the product is never smaller than a, as SubtractDecimal requires
        // when a is taken from it below.
        const std::string product = MultiplyDecimal(a, b);
        EXPECT_EQ(Text(SCBigMultiply(Big(a), Big(b))), product);
        EXPECT_EQ(Text(SCBigMultiply(Big("-" + a), Big(b))), "-" + product);
        const std::string sum = SubtractDecimal(product, "0");  // normalised copy
        EXPECT_EQ(Text(SCBigSubtract(Big(product), Big(a))), SubtractDecimal(product, a));
        EXPECT_EQ(Text(SCBigAdd(Big("-" + product), Big(a))), "-" + SubtractDecimal(sum, a));
        std::string q;
        std::string r;
        // b may be longer than a; the reference then gives quotient 0 and remainder a, and DivMod
        // has to agree.
        DivideDecimal(a, b, q, r);
        SCBigInteger bq;
        SCBigInteger br;
        Big(a).DivMod(Big(b), bq, br);
        EXPECT_EQ(Text(bq), q) << a << " / " << b;
        EXPECT_EQ(Text(br), r) << a << " % " << b;
    }
}

// Long texts take the fast conversion: the value must be the one built from
// the text four digits at a time with the arithmetic, and print back as the
// text, on both sides of the length where the conversion changes.
TEST(SCBigIntegerTest, LongDecimalTextMatchesTheArithmeticAndRoundTrips) {
    std::mt19937_64 rng(Seed + 2);
    std::cout << "seed " << Seed + 2 << "\n";
    const SCBigInteger tenThousand = Big("10000");
    for (int length : {95, 100, 119, 120, 121, 122, 130, 200, 1000, 3001}) {
        std::string text = RandomDecimal(rng, length, length);
        text[0] = static_cast<char>('1' + rng() % 9);
        SCBigInteger built;
        // The first group takes the digits left over so that the rest divide into fours: 95 digits
        // split into 3 and then 23 groups of 4, while 100 digits start with a full group.
        const std::size_t head = text.size() % 4 == 0 ? 4 : text.size() % 4;
        for (std::size_t pos = 0, n = head; pos < text.size(); pos += n, n = 4)
            built = SCBigAdd(SCBigMultiply(built, tenThousand), Big(std::to_string(std::stoi(text.substr(pos, n)))));
        EXPECT_EQ(Big(text).Compare(built), 0) << length;
        EXPECT_EQ(Text(built), text) << length;
        // The zeros after the minus sign lengthen the text without changing the value, so they
        // must disappear when it is printed.
        EXPECT_EQ(Text(Big("-000" + text)), "-" + text) << length;
    }
}

// The longest number held prints and reads back; one more decimal digit's
// worth of value is refused.
TEST(SCBigIntegerTest, LongestNumberHeldRoundTripsThroughItsText) {
    const SCBigInteger top = LargestHeld();
    const std::string text = Text(top);
    ASSERT_EQ(text.size(), 315644u);
    EXPECT_EQ(Big(text).Compare(top), 0);
    bool ok = true;
    // The nines have as many digits as the longest number held and yet must be refused, so the
    // length of the text alone cannot decide whether a number fits.
    EXPECT_TRUE(SCBigInteger::ConstructFromText(U(std::string(text.size(), '9')), &ok).IsOverflow());
    EXPECT_FALSE(ok);
}

TEST(SCBigIntegerTest, BinaryFormIsFlagsCountAndLittleEndianDigits) {
    Bytes out;
    Big("-65543").Write(out);  // digits 7, 1
    // 1 marks the negative sign, 2 0 0 0 is the digit count, and 7 0 and 1 0 are the digits,
    // lowest first: 7 + 65536 = 65543.
    EXPECT_EQ(out.data, (std::vector<std::uint8_t>{1, 2, 0, 0, 0, 7, 0, 1, 0}));
    SCBigInteger back;
    ASSERT_TRUE(back.Read(out));
    EXPECT_EQ(Text(back), "-65543");

    // Counts of 0 or above the limit and unknown flags are refused.
    for (const std::vector<std::uint8_t>& bad : {std::vector<std::uint8_t>{0, 0, 0, 0, 0},
                                                 std::vector<std::uint8_t>{0, 0xFF, 0xFF, 0, 0},
                                                 std::vector<std::uint8_t>{0x20, 1, 0, 0, 0, 5, 0}}) {
        Bytes in;
        in.data = bad;
        // Starts as 9 so that the zero check shows a refused read clears the old value instead of
        // leaving it in place.
        SCBigInteger n = Big("9");
        EXPECT_FALSE(n.Read(in));
        EXPECT_TRUE(n.IsZero());
    }
}

TEST(SCBigRationalTest, ConstructionReduces) {
    struct Case {
        std::int16_t n;
        std::int16_t d;
        const char* num;
        const char* den;
    };
    // The sign moves to the numerator and the common factor goes: 6/-4 becomes -3/2. A zero
    // denominator is kept, and the numerator shrinks to its sign, so 5/0 becomes 1/0 while 0/0
    // stays as it is.
    const Case cases[] = {
        {6, -4, "-3", "2"}, {0, 7, "0", "1"}, {0, 0, "0", "0"}, {5, 0, "1", "0"}, {-5, 0, "-1", "0"}, {-8, -12, "2", "3"},
    };
    for (const Case& c : cases) {
        const SCBigRational r = SCBigRational::ConstructFromShorts(c.n, c.d);
        EXPECT_EQ(Text(r.GetNumerator()), c.num) << c.n << "/" << c.d;
        EXPECT_EQ(Text(r.GetDenominator()), c.den) << c.n << "/" << c.d;
    }
}

TEST(SCBigRationalTest, AdditionMultiplicationAndComparison) {
    auto text = [](const SCBigRational& r) { return Text(r.GetNumerator()) + "/" + Text(r.GetDenominator()); };
    const SCBigRational half = SCBigRational::ConstructFromShorts(1, 2);
    const SCBigRational third = SCBigRational::ConstructFromShorts(1, 3);
    const SCBigRational two = SCBigRational::ConstructFromShorts(2, 1);
    EXPECT_EQ(text(SCBigRationalAdd(half, third)), "5/6");
    EXPECT_EQ(text(SCBigRationalAdd(half, half)), "1/1");
    // An integer is a rational with denominator 1; both operand orders are tried, and each must
    // give 7/3.
    EXPECT_EQ(text(SCBigRationalAdd(two, third)), "7/3");
    EXPECT_EQ(text(SCBigRationalAdd(third, two)), "7/3");
    // Equal denominators still need reducing afterwards: 1/6 + 1/6 is 2/6, which must come out as
    // 1/3.
    EXPECT_EQ(text(SCBigRationalAdd(SCBigRational::ConstructFromShorts(1, 6), SCBigRational::ConstructFromShorts(1, 6))),
              "1/3");
    EXPECT_EQ(text(SCBigRationalMultiply(SCBigRational::ConstructFromShorts(-2, 3), SCBigRational::ConstructFromShorts(9, 4))),
              "-3/2");
    EXPECT_EQ(half.Compare(third), 1);
    EXPECT_EQ(third.Compare(half), 2);
    EXPECT_EQ(SCBigRational::ConstructFromShorts(2, 4).Compare(half), 0);
    SCBigRational r = third;
    // Changes r itself: 1/3 - 1 is -2/3, so the sum crosses zero and the sign must end up in the
    // numerator.
    r.AddInteger(Big("-1"));
    EXPECT_EQ(text(r), "-2/3");
}
