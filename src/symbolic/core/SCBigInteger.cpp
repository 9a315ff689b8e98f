// Schoolbook arithmetic on base-65536 magnitudes: carry-propagating addition
// and subtraction, quadratic multiplication, Knuth's long division, binary
// powering, Lehmer's gcd, decimal conversion through base 10000 for short
// numbers and through GMP's subquadratic conversion for long ones.
#include "symbolic/core/SCBigInteger.h"

#include "numeric/SCReal.h"

#include <gmp.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

namespace {

using Digit = SCBigInteger::Digit;
using Magnitude = SCBigDigits;

constexpr std::uint32_t Base = 65536;
constexpr Digit DecimalGroup = 10000;
// 65534 digits of 16 bits hold at most 315,644 decimal digits; longer
// significant text cannot fit and is refused before any work is done.
constexpr std::size_t MaxDecimalDigits = 315644;

// Above these sizes the text conversions go through GMP, whose divide and
// conquer conversion is subquadratic; below them the schoolbook loops are
// faster than setting up its numbers.
constexpr std::size_t LongDecimalDigits = 120;
constexpr std::size_t LongMagnitudeDigits = 25;

struct GmpInteger {
    mpz_t value;
    GmpInteger() { mpz_init(value); }
    ~GmpInteger() { mpz_clear(value); }
    GmpInteger(const GmpInteger&) = delete;
    GmpInteger& operator=(const GmpInteger&) = delete;
};

// --- digit primitives ---

inline Digit AddDigits(Digit a, Digit b, Digit& carry) {
    const std::uint32_t sum = std::uint32_t{a} + b + carry;
    carry = static_cast<Digit>(sum >> 16);
    return static_cast<Digit>(sum);
}

inline Digit SubtractDigits(Digit a, Digit b, Digit& borrow) {
    const std::uint32_t diff = std::uint32_t{a} - b - borrow;
    borrow = static_cast<Digit>((diff >> 16) & 1);
    return static_cast<Digit>(diff);
}

inline void Trim(Magnitude& m) {
    while (m.size() > 1 && m.back() == 0) {
        m.pop_back();
    }
}

bool IsZeroMagnitude(const Magnitude& m) {
    return m.size() == 1 && m[0] == 0;
}

// 0 equal, 1 a greater, 2 a less (both trimmed).
int CompareMagnitudes(const Magnitude& a, const Magnitude& b) {
    if (a.size() != b.size()) {
        return a.size() > b.size() ? 1 : 2;
    }
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) {
            return a[i] > b[i] ? 1 : 2;
        }
    }
    return 0;
}

// a += b.
void AddMagnitude(Magnitude& a, const Magnitude& b) {
    if (b.size() > a.size()) {
        a.resize(b.size(), 0);
    }
    Digit carry = 0;
    std::size_t i = 0;
    for (; i < b.size(); ++i) {
        a[i] = AddDigits(a[i], b[i], carry);
    }
    for (; carry != 0 && i < a.size(); ++i) {
        a[i] = AddDigits(a[i], 0, carry);
    }
    if (carry != 0) {
        a.push_back(1);
    }
}

// a -= b, with |a| >= |b|.
void SubtractMagnitude(Magnitude& a, const Magnitude& b) {
    Digit borrow = 0;
    std::size_t i = 0;
    for (; i < b.size(); ++i) {
        a[i] = SubtractDigits(a[i], b[i], borrow);
    }
    for (; borrow != 0 && i < a.size(); ++i) {
        a[i] = SubtractDigits(a[i], 0, borrow);
    }
    Trim(a);
}

// b = a - b, with |a| >= |b|.
void SubtractMagnitudeFrom(const Magnitude& a, Magnitude& b) {
    Magnitude result = a;
    SubtractMagnitude(result, b);
    b = std::move(result);
}

Magnitude MultiplyMagnitudes(const Magnitude& a, const Magnitude& b) {
    Magnitude result(a.size() + b.size(), 0);
    for (std::size_t j = 0; j < b.size(); ++j) {
        const std::uint32_t factor = b[j];
        if (factor == 0) {
            continue;
        }
        std::uint32_t carry = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::uint32_t t = a[i] * factor + result[i + j] + carry;
            result[i + j] = static_cast<Digit>(t);
            carry = t >> 16;
        }
        result[j + a.size()] = static_cast<Digit>(carry);
    }
    Trim(result);
    return result;
}

// m *= d; a final carry appends a digit.
void MultiplyByDigit(Magnitude& m, Digit d) {
    std::uint32_t carry = 0;
    for (Digit& digit : m) {
        const std::uint32_t t = std::uint32_t{digit} * d + carry;
        digit = static_cast<Digit>(t);
        carry = t >> 16;
    }
    if (carry != 0) {
        m.push_back(static_cast<Digit>(carry));
    }
    Trim(m);
}

// m /= d (d > 0); returns the remainder.
Digit DivideByDigit(Magnitude& m, Digit d) {
    std::uint32_t remainder = 0;
    for (std::size_t i = m.size(); i-- > 0;) {
        const std::uint32_t t = (remainder << 16) | m[i];
        m[i] = static_cast<Digit>(t / d);
        remainder = t % d;
    }
    Trim(m);
    return static_cast<Digit>(remainder);
}

bool IsOneMagnitude(const Magnitude& m) {
    return m.size() == 1 && m[0] == 1;
}

// Subtracts q times v from the n + 1 digits of u starting at k; when that
// borrows out, adds v back once and returns q - 1.
std::uint32_t SubtractMultiple(Magnitude& u, const Magnitude& v, std::size_t k, std::uint32_t q) {
    const std::size_t n = v.size();
    std::uint32_t carry = 0;
    Digit borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t p = q * v[i] + carry;
        carry = p >> 16;
        u[k + i] = SubtractDigits(u[k + i], static_cast<Digit>(p), borrow);
    }
    u[k + n] = SubtractDigits(u[k + n], static_cast<Digit>(carry), borrow);
    if (borrow == 0) {
        return q;
    }
    Digit addCarry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        u[k + i] = AddDigits(u[k + i], v[i], addCarry);
    }
    u[k + n] = static_cast<Digit>(u[k + n] + addCarry);  // the carry out is dropped
    return q - 1;
}

// Knuth's Algorithm D on magnitudes, divisor of at least two digits and
// dividend at least as long.
void LongDivide(const Magnitude& dividend, const Magnitude& divisor, Magnitude& quotient, Magnitude& remainder) {
    Magnitude u = dividend;
    Magnitude v = divisor;
    const std::size_t n = v.size();
    // Scale so that the divisor's top digit is at least half the base.
    const Digit d = static_cast<Digit>(Base / (std::uint32_t{v.back()} + 1));
    const std::size_t before = u.size();
    if (d != 1) {
        MultiplyByDigit(u, d);
        MultiplyByDigit(v, d);
    }
    if (d == 1 || u.size() == before) {
        u.push_back(0);
    }
    const std::uint32_t t1 = v[n - 1];
    const std::uint32_t t2 = v[n - 2];
    quotient.assign(u.size() - n, 0);
    for (std::size_t k = quotient.size(); k-- > 0;) {
        const std::size_t j = k + n;
        std::uint32_t q;
        std::uint32_t r;
        if (u[j] == t1) {
            q = Base - 1;
            r = u[j - 1] + t1;
        } else {
            const std::uint32_t top = (std::uint32_t{u[j]} << 16) | u[j - 1];
            q = top / t1;
            r = top % t1;
        }
        // At most two corrections make q exact or one too large.
        while (r < Base && std::uint64_t{q} * t2 > (std::uint64_t{r} << 16) + u[j - 2]) {
            --q;
            r += t1;
        }
        quotient[k] = static_cast<Digit>(SubtractMultiple(u, v, k, q));
    }
    Trim(quotient);
    u.resize(n);
    Trim(u);
    DivideByDigit(u, d);
    remainder = std::move(u);
}

// The remainder a mod b of magnitudes, b not zero.
Magnitude RemainderMagnitude(const Magnitude& a, const Magnitude& b) {
    if (b.size() == 1) {
        Magnitude q = a;
        return Magnitude{DivideByDigit(q, b[0])};
    }
    if (a.size() < b.size()) {
        return a;
    }
    Magnitude q;
    Magnitude r;
    LongDivide(a, b, q, r);
    return r;
}

std::uint64_t ToUint64(const Magnitude& m) {
    std::uint64_t value = 0;
    for (std::size_t i = m.size(); i-- > 0;) {
        value = (value << 16) | m[i];
    }
    return value;
}

Magnitude FromUint64(std::uint64_t value) {
    Magnitude m;
    do {
        m.push_back(static_cast<Digit>(value));
        value >>= 16;
    } while (value != 0);
    return m;
}

std::size_t BitLength(const Magnitude& m) {
    std::uint32_t top = m.back();
    std::size_t bits = 16 * (m.size() - 1);
    while (top != 0) {
        ++bits;
        top >>= 1;
    }
    return bits;
}

// floor(m / 2^shift), when that fits in 64 bits.
std::uint64_t ShiftedTop(const Magnitude& m, std::size_t shift) {
    const std::size_t first = shift / 16;
    unsigned __int128 window = 0;
    for (std::size_t i = std::min(m.size(), first + 5); i-- > first;) {
        window = (window << 16) | m[i];
    }
    return static_cast<std::uint64_t>(window >> (shift % 16));
}

// a, b <- A a + B b, C a + D b over the digits, with a signed carry; Lehmer's
// cofactors keep both results non-negative and no longer than a. False if a
// carry is left over (never expected).
bool CombineMagnitudes(Magnitude& a, Magnitude& b, __int128 A, __int128 B, __int128 C, __int128 D) {
    const std::size_t n = a.size();
    b.resize(n, 0);
    __int128 carryA = 0;
    __int128 carryB = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const __int128 x = a[i];
        const __int128 y = b[i];
        carryA += A * x + B * y;
        carryB += C * x + D * y;
        a[i] = static_cast<Digit>(carryA & 0xFFFF);
        b[i] = static_cast<Digit>(carryB & 0xFFFF);
        carryA >>= 16;
        carryB >>= 16;
    }
    Trim(a);
    Trim(b);
    return carryA == 0 && carryB == 0;
}

// Lehmer's gcd (Knuth, Algorithm L) of two non-zero magnitudes: the leading
// 62 bits of a and the same bits of b run Euclid's steps in single precision
// while the quotient is certain (both bounds of the true ratio give it); the
// cofactors then update the full numbers in one pass. When no step is
// certain, one full division step is taken. Word-level cost per step instead
// of the binary gcd's bit per pass. Empty if the step bound is ever reached.
Magnitude LehmerGcd(Magnitude a, Magnitude b) {
    if (CompareMagnitudes(a, b) == 2) {
        std::swap(a, b);
    }
    // Every round performs at least one of Euclid's steps, and Euclid needs
    // fewer than 1.45 steps per bit of the larger number.
    const std::size_t maxRounds = 24 * a.size() + 64;
    for (std::size_t round = 0; !IsZeroMagnitude(b); ++round) {
        if (round > maxRounds) {
            return {};
        }
        if (a.size() <= 4) {
            std::uint64_t x = ToUint64(a);
            std::uint64_t y = ToUint64(b);
            while (y != 0) {
                const std::uint64_t r = x % y;
                x = y;
                y = r;
            }
            return FromUint64(x);
        }
        const std::size_t shift = BitLength(a) - 62;
        __int128 x = ShiftedTop(a, shift);
        __int128 y = ShiftedTop(b, shift);
        __int128 A = 1, B = 0, C = 0, D = 1;
        // At most one step per bit of x: the cofactors grow at least like
        // Fibonacci numbers and stay below 2^62.
        for (int step = 0; step < 128; ++step) {
            if (y + C <= 0 || y + D <= 0) {
                break;
            }
            const __int128 q = (x + A) / (y + C);
            if (q != (x + B) / (y + D)) {
                break;
            }
            __int128 t = A - q * C;
            A = C;
            C = t;
            t = B - q * D;
            B = D;
            D = t;
            t = x - q * y;
            x = y;
            y = t;
        }
        if (B == 0) {
            Magnitude r = RemainderMagnitude(a, b);
            a = std::move(b);
            b = std::move(r);
        } else {
            if (!CombineMagnitudes(a, b, A, B, C, D)) {
                return {};
            }
            if (CompareMagnitudes(a, b) == 2) {
                std::swap(a, b);
            }
        }
    }
    return a;
}

} // namespace

// --- construction ---------------------------------------------------------

SCBigInteger SCBigInteger::ConstructSmall(std::int16_t value) {
    const std::int32_t wide = value;
    return ConstructDigit(static_cast<Digit>(wide < 0 ? -wide : wide), wide < 0);
}

SCBigInteger SCBigInteger::ConstructDigit(Digit digit, bool negative) {
    SCBigInteger n;
    n.digits_[0] = digit;
    n.SetNegative(negative);
    return n;
}

SCBigInteger SCBigInteger::ConstructFromInt(std::int32_t value) {
    const std::int64_t wide = value;
    const auto magnitude = static_cast<std::uint32_t>(wide < 0 ? -wide : wide);
    // The default value holds one zero digit: the low digit goes there, a
    // high one only when it is not zero (the normal form), and 0 stays
    // non-negative.
    SCBigInteger n;
    n.digits_[0] = static_cast<Digit>(magnitude);
    if (magnitude > 0xFFFFu) {
        n.digits_.push_back(static_cast<Digit>(magnitude >> 16));
    }
    if (wide < 0) {
        n.flags_ = SignBit;
    }
    return n;
}

SCBigInteger SCBigInteger::ConstructFromText(std::u16string_view text, bool* ok) {
    const bool negative = !text.empty() && text.front() == u'-';
    std::u16string_view digits = negative ? text.substr(1) : text;
    const bool wellFormed = (!negative || !digits.empty()) &&
                            std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
    const std::size_t firstSignificant = std::min(digits.find_first_not_of(u'0'), digits.size());
    digits.remove_prefix(firstSignificant);
    if (ok != nullptr) {
        *ok = wellFormed && digits.size() <= MaxDecimalDigits;
    }
    if (!wellFormed || digits.size() > MaxDecimalDigits) {
        return ConstructOverflow();
    }
    SCBigInteger n;
    if (digits.size() > LongDecimalDigits) {
        n.digits_ = MagnitudeFromDecimal(digits);
        if (n.digits_.size() > MaxDigits) {
            if (ok != nullptr) {
                *ok = false;
            }
            return ConstructOverflow();
        }
        n.SetNegative(negative);
        return n;
    }
    // Groups of four decimal digits, most significant (possibly short) group first.
    std::size_t groupLength = digits.size() % 4 == 0 ? 4 : digits.size() % 4;
    for (std::size_t pos = 0; pos < digits.size(); pos += groupLength, groupLength = 4) {
        Digit group = 0;
        for (char16_t c : digits.substr(pos, groupLength)) {
            group = static_cast<Digit>(group * 10 + (c - u'0'));
        }
        MultiplyByDigit(n.digits_, DecimalGroup);
        Magnitude add{group};
        AddMagnitude(n.digits_, add);
        if (n.digits_.size() > MaxDigits) {
            if (ok != nullptr) {
                *ok = false;
            }
            return ConstructOverflow();
        }
    }
    n.SetNegative(negative);
    return n;
}

SCBigInteger SCBigInteger::ConstructFromDigits(std::span<const Digit> digits, bool negative) {
    std::size_t count = digits.size();
    while (count > 1 && digits[count - 1] == 0)
        --count;
    if (count > MaxDigits)
        return ConstructOverflow();
    SCBigInteger n;
    if (count == 0)
        return n;
    n.digits_.assign(count, 0);
    std::memcpy(n.digits_.data(), digits.data(), count * sizeof(Digit));
    n.Normalize();
    n.SetNegative(negative);
    return n;
}

SCBigInteger SCBigInteger::ConstructOverflow() {
    SCBigInteger n;
    n.SetOverflow();
    return n;
}

void SCBigInteger::SetOverflow() noexcept {
    flags_ = static_cast<std::uint8_t>(OverflowCode << 1);
    digits_.assign(1, 0);
}

void SCBigInteger::Normalize() noexcept {
    Trim(digits_);
    if (IsZeroMagnitude(digits_)) {
        flags_ = static_cast<std::uint8_t>(flags_ & ~SignBit);
    }
}

void SCBigInteger::SetNegative(bool negative) noexcept {
    if (negative && !IsZeroMagnitude(digits_)) {
        flags_ = static_cast<std::uint8_t>(flags_ | SignBit);
    } else {
        flags_ = static_cast<std::uint8_t>(flags_ & ~SignBit);
    }
}

// --- queries and conversion -----------------------------------------------

double SCBigInteger::ToScaledDouble(int& exponent) const {
    exponent = 0;
    if (IsSpecial() || IsZeroMagnitude(digits_)) {
        return 0.0;
    }
    // The top 64 significant bits, with every lower bit folded into the last
    // one, round to the same double as the whole magnitude does.
    const std::size_t count = digits_.size();
    const int topBits = std::bit_width(static_cast<unsigned>(digits_.back()));
    const long long totalBits = 16LL * static_cast<long long>(count - 1) + topBits;
    const long long low = std::max(0LL, totalBits - 64);
    const auto bitAt = [this](long long bit) {
        return (digits_[static_cast<std::size_t>(bit / 16)] >> (bit % 16)) & 1u;
    };
    std::uint64_t word = 0;
    for (long long bit = totalBits - 1; bit >= low; --bit) {
        word = (word << 1) | bitAt(bit);
    }
    const std::size_t lowDigit = static_cast<std::size_t>(low / 16);
    bool sticky = low % 16 != 0 && (digits_[lowDigit] & ((1u << (low % 16)) - 1)) != 0;
    for (std::size_t i = 0; i < lowDigit && !sticky; ++i) {
        sticky = digits_[i] != 0;
    }
    const long long used = totalBits - low;
    if (sticky) {
        word |= 1;
    }
    // word < 2^used; as a fraction in [0.5, 1) times 2^totalBits.
    exponent = static_cast<int>(totalBits);
    const double m = std::ldexp(static_cast<double>(word), static_cast<int>(-used));
    return IsNegative() ? -m : m;
}

SCReal SCBigInteger::ToSCReal() const {
    if (IsSpecial()) {
        return SCReal::ConstructFromKind(SCReal::Indeterminate);
    }
    // Up to 64 bits: one correctly rounded conversion (every integer node
    // computes its value on construction, most of them small).
    std::uint64_t word = 0;
    if (ReadWord(word)) {
        const double small = static_cast<double>(word);
        return SCReal(IsNegative() ? -small : small);
    }
    int exponent = 0;
    const double m = ToScaledDouble(exponent);
    const double v = std::ldexp(m, exponent);
    if (std::isinf(v)) {
        return SCReal::ConstructFromKind(v > 0 ? SCReal::PlusInfinity : SCReal::MinusInfinity);
    }
    return SCReal(v);
}

std::u16string SCBigInteger::ToDecimalText() const {
    if (IsSpecial()) {
        return SCReal::ConstructFromKind(SCReal::Indeterminate).Format(15);
    }
    if (IsZeroMagnitude(digits_)) {
        return u"0";
    }
    if (digits_.size() > LongMagnitudeDigits) {
        return (IsNegative() ? u"-" : u"") + DecimalFromMagnitude(GetDigits());
    }
    Magnitude rest = digits_;
    std::u16string reversed;
    reversed.reserve(digits_.size() * 5 + 1);
    // Each division yields four decimal digits, least significant first.
    const std::size_t maxGroups = digits_.size() * 241 / 200 + 1;
    for (std::size_t groups = 0; groups < maxGroups && !IsZeroMagnitude(rest); ++groups) {
        Digit group = DivideByDigit(rest, DecimalGroup);
        for (int i = 0; i < 4; ++i) {
            reversed.push_back(static_cast<char16_t>(u'0' + group % 10));
            group = static_cast<Digit>(group / 10);
        }
    }
    while (reversed.size() > 1 && reversed.back() == u'0') {
        reversed.pop_back();
    }
    if (IsNegative()) {
        reversed.push_back(u'-');
    }
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

// --- comparison -----------------------------------------------------------

int SCBigInteger::CompareGeneral(const SCBigInteger& other) const noexcept {
    if (IsSpecial() || other.IsSpecial()) {
        const int a = GetSpecialCode();
        const int b = other.GetSpecialCode();
        return a == b ? 0 : (a > b ? 1 : 2);
    }
    if (IsNegative() != other.IsNegative()) {
        return IsNegative() ? 2 : 1;
    }
    const int byMagnitude = CompareMagnitudes(digits_, other.digits_);
    return IsNegative() && byMagnitude != 0 ? 3 - byMagnitude : byMagnitude;
}

int SCBigInteger::CompareToSmall(std::int16_t value) const noexcept {
    if (IsSpecial()) {
        return 1;
    }
    const bool valueNegative = value < 0;
    if (IsNegative() != valueNegative) {
        return IsNegative() ? 2 : 1;
    }
    const std::int32_t wide = value;
    const std::uint32_t valueMagnitude = static_cast<std::uint32_t>(valueNegative ? -wide : wide);
    int byMagnitude;
    if (digits_.size() >= 2 || digits_[0] != valueMagnitude) {
        byMagnitude = digits_.size() >= 2 || digits_[0] > valueMagnitude ? 1 : 2;
    } else {
        byMagnitude = 0;
    }
    return IsNegative() && byMagnitude != 0 ? 3 - byMagnitude : byMagnitude;
}

// --- arithmetic -----------------------------------------------------------

void SCBigInteger::AddInPlace(const SCBigInteger& other) {
    if (IsSpecial()) {
        return;
    }
    if (other.IsSpecial()) {
        SetOverflow();
        return;
    }
    if (&other == this) {
        const SCBigInteger copy(other);
        AddInPlace(copy);
        return;
    }
    if (IsNegative() == other.IsNegative()) {
        AddMagnitude(digits_, other.digits_);
        // The digit count is limited; a sum beyond it cannot be held.
        if (digits_.size() > MaxDigits) {
            SetOverflow();
        }
        return;
    }
    // Opposite signs: the larger magnitude keeps its sign.
    const int byMagnitude = CompareMagnitudes(digits_, other.digits_);
    if (byMagnitude == 2) {
        SubtractMagnitudeFrom(other.digits_, digits_);
        SetNegative(other.IsNegative());
    } else {
        SubtractMagnitude(digits_, other.digits_);
        SetNegative(IsNegative());
    }
}

void SCBigInteger::SubtractInPlace(const SCBigInteger& other) {
    SCBigInteger negated(other);
    negated.Negate();
    AddInPlace(negated);
}

void SCBigInteger::MultiplyInPlace(const SCBigInteger& other) {
    if (IsSpecial()) {
        return;
    }
    if (other.IsSpecial()) {
        SetOverflow();
        return;
    }
    // 0 * b -> 0   even when b is long
    if (IsZeroMagnitude(digits_) || IsZeroMagnitude(other.digits_)) {
        *this = SCBigInteger();
        return;
    }
    if (digits_.size() + other.digits_.size() > MaxDigits) {
        SetOverflow();
        return;
    }
    const bool negative = IsNegative() != other.IsNegative();
    digits_ = MultiplyMagnitudes(digits_, other.digits_);
    SetNegative(negative);
}

void SCBigInteger::Negate() noexcept {
    if (!IsSpecial()) {
        SetNegative(!IsNegative());
    }
}

void SCBigInteger::DivMod(const SCBigInteger& divisor, SCBigInteger& quotient, SCBigInteger& remainder) const {
    // A special operand or a zero divisor has no quotient to give.
    if (IsSpecial() || divisor.IsSpecial() || divisor.IsZero()) {
        quotient = ConstructOverflow();
        remainder = ConstructOverflow();
        return;
    }
    Magnitude q;
    Magnitude r;
    if (divisor.digits_.size() == 1) {
        q = digits_;
        r.assign(1, DivideByDigit(q, divisor.digits_[0]));
    } else if (digits_.size() < divisor.digits_.size()) {
        q.assign(1, 0);
        r = digits_;
    } else {
        LongDivide(digits_, divisor.digits_, q, r);
    }
    const bool quotientNegative = IsNegative() != divisor.IsNegative();
    const bool remainderNegative = IsNegative();
    quotient = SCBigInteger();
    quotient.digits_ = std::move(q);
    quotient.SetNegative(quotientNegative);
    remainder = SCBigInteger();
    remainder.digits_ = std::move(r);
    remainder.SetNegative(remainderNegative);
}

// --- results into new values ----------------------------------------------

SCBigInteger SCBigAdd(const SCBigInteger& a, const SCBigInteger& b) {
    SCBigInteger result(a);
    result.AddInPlace(b);
    return result;
}

SCBigInteger SCBigSubtract(const SCBigInteger& a, const SCBigInteger& b) {
    SCBigInteger result(a);
    result.SubtractInPlace(b);
    return result;
}

SCBigInteger SCBigMultiply(const SCBigInteger& a, const SCBigInteger& b) {
    SCBigInteger result(a);
    result.MultiplyInPlace(b);
    return result;
}

SCBigInteger SCBigDivide(const SCBigInteger& a, const SCBigInteger& b) {
    SCBigInteger quotient;
    SCBigInteger remainder;
    a.DivMod(b, quotient, remainder);
    return quotient;
}

SCBigInteger SCBigPower(const SCBigInteger& base, std::uint16_t exponent) {
    if (exponent == 0) {
        return SCBigInteger::ConstructSmall(1);
    }
    int bit = 15;
    while ((exponent & (1u << bit)) == 0) {
        --bit;
    }
    SCBigInteger result(base);
    for (--bit; bit >= 0; --bit) {
        result.MultiplyInPlace(result);
        if ((exponent & (1u << bit)) != 0) {
            result.MultiplyInPlace(base);
        }
    }
    return result;
}

SCBigInteger SCBigGcd(const SCBigInteger& a, const SCBigInteger& b) {
    if (a.IsSpecial() || b.IsSpecial()) {
        return SCBigInteger::ConstructOverflow();
    }
    const Magnitude& x = a.digits_;
    const Magnitude& y = b.digits_;
    Magnitude result;
    // gcd(0, b) = |b|; gcd(a, 0) = |a|; gcd(1, b) = gcd(a, 1) = 1
    if (IsZeroMagnitude(x)) {
        result = y;
    } else if (IsZeroMagnitude(y) || IsOneMagnitude(x)) {
        result = x;
    } else if (IsOneMagnitude(y)) {
        result = y;
    } else {
        result = LehmerGcd(x, y);
        if (result.empty()) {
            return SCBigInteger::ConstructOverflow();
        }
    }
    SCBigInteger g;
    g.digits_ = std::move(result);
    return g;
}

SCBigInteger SCBigLcm(const SCBigInteger& a, const SCBigInteger& b) {
    if (a.IsOne()) {
        return b;
    }
    if (b.IsOne()) {
        return a;
    }
    const SCBigInteger g = SCBigGcd(a, b);
    // lcm(0, 0) = 0   (the gcd is 0, nothing to divide by)
    if (g.IsZero()) {
        return SCBigInteger();
    }
    return SCBigMultiply(SCBigDivide(a, g), b);
}

SCBigInteger SCBigBinomial(const SCBigInteger& n, std::uint16_t k) {
    if (n.IsSpecial() || n.GetCount() != 1) {
        return SCBigInteger::ConstructOverflow();
    }
    const SCBigInteger kBig = SCBigInteger::ConstructDigit(k, false);
    if (n.Compare(kBig) == 2) {
        return SCBigInteger();
    }
    const std::uint32_t top = n.GetDigit(0);
    std::uint32_t take = k;
    if (take > top / 2) {
        take = top - take;
    }
    SCBigInteger result = SCBigInteger::ConstructSmall(1);
    for (std::uint32_t i = 0; i < take; ++i) {
        result.MultiplyInPlace(SCBigInteger::ConstructDigit(static_cast<Digit>(top - i), false));
        result = SCBigDivide(result, SCBigInteger::ConstructDigit(static_cast<Digit>(i + 1), false));
    }
    return result;
}

// --- SCBigRational --------------------------------------------------------

SCBigRational SCBigRational::ConstructFromParts(const SCBigInteger& numerator, const SCBigInteger& denominator) {
    SCBigRational r;
    r.numerator_ = numerator;
    r.denominator_ = denominator;
    r.Reduce();
    return r;
}

SCBigRational SCBigRational::ConstructFromShorts(std::int16_t numerator, std::int16_t denominator) {
    return ConstructFromParts(SCBigInteger::ConstructSmall(numerator), SCBigInteger::ConstructSmall(denominator));
}

void SCBigRational::Reduce() {
    // 0/d -> 0/1   for d != 0; 0/0 stays
    if (numerator_.IsZero()) {
        if (!denominator_.IsZero()) {
            denominator_ = SCBigInteger::ConstructSmall(1);
        }
        return;
    }
    if (numerator_.IsSpecial() || denominator_.IsSpecial()) {
        return;
    }
    if (denominator_.IsNegative()) {
        numerator_.Negate();
        denominator_.Negate();
    }
    const SCBigInteger g = SCBigGcd(numerator_, denominator_);
    if (!g.IsOne()) {
        numerator_ = SCBigDivide(numerator_, g);
        denominator_ = SCBigDivide(denominator_, g);
    }
}

int SCBigRational::CompareGeneral(const SCBigRational& other) const {
    return SCBigMultiply(numerator_, other.denominator_).Compare(SCBigMultiply(other.numerator_, denominator_));
}

void SCBigRational::AddInteger(const SCBigInteger& n) {
    numerator_.AddInPlace(SCBigMultiply(n, denominator_));
}

SCBigRational SCBigRationalAdd(const SCBigRational& a, const SCBigRational& b) {
    if (a.GetDenominator().IsOne()) {
        SCBigRational sum(b);
        sum.AddInteger(a.GetNumerator());
        return sum;
    }
    if (b.GetDenominator().IsOne()) {
        SCBigRational sum(a);
        sum.AddInteger(b.GetNumerator());
        return sum;
    }
    if (a.GetDenominator().Equals(b.GetDenominator())) {
        return SCBigRational::ConstructFromParts(SCBigAdd(a.GetNumerator(), b.GetNumerator()), a.GetDenominator());
    }
    const SCBigInteger numerator = SCBigAdd(SCBigMultiply(a.GetNumerator(), b.GetDenominator()),
                                            SCBigMultiply(b.GetNumerator(), a.GetDenominator()));
    return SCBigRational::ConstructFromParts(numerator, SCBigMultiply(a.GetDenominator(), b.GetDenominator()));
}

SCBigRational SCBigRationalMultiply(const SCBigRational& a, const SCBigRational& b) {
    return SCBigRational::ConstructFromParts(SCBigMultiply(a.GetNumerator(), b.GetNumerator()),
                                             SCBigMultiply(a.GetDenominator(), b.GetDenominator()));
}

// --- long decimal text ----------------------------------------------------

std::u16string DecimalFromMagnitude(std::span<const SCBigInteger::Digit> digits) {
    GmpInteger n;
    mpz_import(n.value, digits.size(), -1, sizeof(SCBigInteger::Digit), 0, 0, digits.data());
    const std::size_t capacity = mpz_sizeinbase(n.value, 10) + 2;
    const std::unique_ptr<char[]> buffer(new char[capacity]);
    mpz_get_str(buffer.get(), 10, n.value);
    const std::string_view text(buffer.get());
    return std::u16string(text.begin(), text.end());
}

SCBigDigits MagnitudeFromDecimal(std::u16string_view decimal) {
    SCBigDigits result(1, 0);
    const std::size_t first = decimal.find_first_not_of(u'0');
    if (first == std::u16string_view::npos) {
        return result;
    }
    decimal.remove_prefix(first);
    std::string narrow(decimal.size(), '0');
    for (std::size_t i = 0; i < decimal.size(); ++i) {
        const char16_t c = decimal[i];
        if (c < u'0' || c > u'9') {
            return result;
        }
        narrow[i] = static_cast<char>(c);
    }
    GmpInteger n;
    mpz_set_str(n.value, narrow.c_str(), 10);
    const std::size_t count = (mpz_sizeinbase(n.value, 2) + 15) / 16;
    result.resize(count, 0);
    std::size_t written = 0;
    mpz_export(result.data(), &written, -1, sizeof(SCBigInteger::Digit), 0, 0, n.value);
    result.resize(std::max<std::size_t>(written, 1), 0);
    return result;
}
