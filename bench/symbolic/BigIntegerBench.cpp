// Exact integer arithmetic at the sizes that resultants and polynomial
// coefficients reach: products and quotients of numbers of about 50 decimal
// digits, and their decimal text. Operands are made before timing.
#include <benchmark/benchmark.h>

#include <string>

#include "symbolic/core/SCBigInteger.h"

namespace {

SCBigInteger FromText(const char16_t* text) {
    return SCBigInteger::ConstructFromText(text);
}

const SCBigInteger& FiftyDigitsA() {
    static const SCBigInteger n = FromText(u"73167176531330624919225119674426574742355349194934");
    return n;
}

const SCBigInteger& FiftyDigitsB() {
    static const SCBigInteger n = FromText(u"-96983520312774506326239578318016984801869478851843");
    return n;
}

void BM_BigMultiply50Digits(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SCBigMultiply(FiftyDigitsA(), FiftyDigitsB()));
    }
}
BENCHMARK(BM_BigMultiply50Digits);

// A 100-digit dividend by a 50-digit divisor: the long-division path.
void BM_BigDivide100By50Digits(benchmark::State& state) {
    const SCBigInteger dividend = SCBigAdd(SCBigMultiply(FiftyDigitsA(), FiftyDigitsB()), FromText(u"12345"));
    for (auto _ : state) {
        SCBigInteger q;
        SCBigInteger r;
        dividend.DivMod(FiftyDigitsA(), q, r);
        benchmark::DoNotOptimize(q);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_BigDivide100By50Digits);

void BM_BigDivide50ByOneDigit(benchmark::State& state) {
    const SCBigInteger divisor = SCBigInteger::ConstructSmall(9973);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SCBigDivide(FiftyDigitsA(), divisor));
    }
}
BENCHMARK(BM_BigDivide50ByOneDigit);

void BM_BigGcd50Digits(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SCBigGcd(FiftyDigitsA(), FiftyDigitsB()));
    }
}
BENCHMARK(BM_BigGcd50Digits);

// Adding two fractions whose denominators of about 50,000 bits share half
// their bits: the reduction's gcd dominates.
void BM_BigRationalAdd50000Bits(benchmark::State& state) {
    const SCBigInteger p = FiftyDigitsA();
    SCBigInteger q1 = FiftyDigitsB();
    q1.Negate();
    const SCBigInteger q2 = SCBigAdd(p, FromText(u"982451653"));
    const SCBigInteger shared = SCBigPower(p, 150);
    const SCBigRational a = SCBigRational::ConstructFromParts(SCBigPower(q2, 140), SCBigMultiply(shared, SCBigPower(q1, 150)));
    const SCBigRational b = SCBigRational::ConstructFromParts(SCBigPower(q1, 140), SCBigMultiply(shared, SCBigPower(q2, 150)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(SCBigRationalAdd(a, b));
    }
}
BENCHMARK(BM_BigRationalAdd50000Bits)->Unit(benchmark::kMillisecond);

// Building and dropping numbers of one digit: the cost of every 0, 1 and
// small coefficient.
void BM_BigSmallValues(benchmark::State& state) {
    for (auto _ : state) {
        SCBigInteger n = SCBigInteger::ConstructSmall(3);
        n.AddInPlace(SCBigInteger::ConstructSmall(4));
        n.MultiplyInPlace(SCBigInteger::ConstructFromInt(-6));
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_BigSmallValues);

void BM_BigDecimalText50Digits(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(FiftyDigitsA().ToDecimalText());
    }
}
BENCHMARK(BM_BigDecimalText50Digits);

// Decimal text of the given length starting "10" (so the longest one the
// numbers hold still fits), from a fixed generator.
std::u16string LongDecimalText(std::size_t length) {
    std::u16string text(length, u'0');
    std::uint32_t state = 12345;
    for (char16_t& c : text) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char16_t>(u'0' + (state >> 16) % 10);
    }
    text[0] = u'1';
    text[1] = u'0';
    return text;
}

// The largest integers the numbers hold (315,644 decimal digits) to and from
// their text: goal well under a second each.
constexpr std::size_t kLargestHeldDigits = 315644;

void BM_BigReadLargestInteger(benchmark::State& state) {
    const std::u16string text = LongDecimalText(kLargestHeldDigits);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SCBigInteger::ConstructFromText(text));
    }
}
BENCHMARK(BM_BigReadLargestInteger)->Unit(benchmark::kMillisecond);

void BM_BigWriteLargestInteger(benchmark::State& state) {
    const SCBigInteger n = SCBigInteger::ConstructFromText(LongDecimalText(kLargestHeldDigits));
    for (auto _ : state) {
        benchmark::DoNotOptimize(n.ToDecimalText());
    }
}
BENCHMARK(BM_BigWriteLargestInteger)->Unit(benchmark::kMillisecond);

// A 1,000,000-digit text is beyond what the numbers hold: it is refused
// (overflow value) after one pass over the text.
void BM_BigReadMillionDigitText(benchmark::State& state) {
    const std::u16string text = LongDecimalText(1000000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SCBigInteger::ConstructFromText(text));
    }
}
BENCHMARK(BM_BigReadMillionDigitText)->Unit(benchmark::kMillisecond);

// The conversions themselves at 1,000,000 digits, both ways: goal under a
// second each.
void BM_BigMillionDigitsToMagnitude(benchmark::State& state) {
    const std::u16string text = LongDecimalText(1000000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MagnitudeFromDecimal(text));
    }
}
BENCHMARK(BM_BigMillionDigitsToMagnitude)->Unit(benchmark::kMillisecond);

void BM_BigMillionDigitsToText(benchmark::State& state) {
    const SCBigDigits magnitude = MagnitudeFromDecimal(LongDecimalText(1000000));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecimalFromMagnitude({magnitude.data(), magnitude.size()}));
    }
}
BENCHMARK(BM_BigMillionDigitsToText)->Unit(benchmark::kMillisecond);

} // namespace
