// Exact integers in base 65536 and exact fractions of them: the values of the
// integer and rational number nodes and of polynomial coefficients.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

class SCReal;

// The digit array of a big integer: up to InlineCapacity digits live inside
// the object, so the integers that fill most expressions (0, 1, small
// coefficients and exponents) never touch the heap; longer magnitudes move to
// a heap block that grows by doubling. The interface is the part of a vector
// the arithmetic uses.
class SCBigDigits {
public:
    using Digit = std::uint16_t;
    static constexpr std::uint32_t InlineCapacity = 8;

    SCBigDigits() noexcept : size_(0), capacity_(InlineCapacity) {}
    SCBigDigits(std::size_t count, Digit value) : SCBigDigits() { assign(count, value); }
    SCBigDigits(std::initializer_list<Digit> digits) : SCBigDigits()
    {
        Reserve(digits.size());
        std::memcpy(data(), digits.begin(), digits.size() * sizeof(Digit));
        size_ = static_cast<std::uint32_t>(digits.size());
    }
    SCBigDigits(const SCBigDigits& other) : SCBigDigits()
    {
        Reserve(other.size_);
        std::memcpy(data(), other.data(), other.size_ * sizeof(Digit));
        size_ = other.size_;
    }
    SCBigDigits(SCBigDigits&& other) noexcept : SCBigDigits() { Take(other); }
    ~SCBigDigits() { Free(); }

    SCBigDigits& operator=(const SCBigDigits& other)
    {
        if (this != &other) {
            size_ = 0;
            Reserve(other.size_);
            std::memcpy(data(), other.data(), other.size_ * sizeof(Digit));
            size_ = other.size_;
        }
        return *this;
    }
    SCBigDigits& operator=(SCBigDigits&& other) noexcept
    {
        if (this != &other) {
            Free();
            size_ = 0;
            capacity_ = InlineCapacity;
            Take(other);
        }
        return *this;
    }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    bool IsInline() const noexcept { return capacity_ <= InlineCapacity; }
    Digit* data() noexcept { return IsInline() ? inline_ : heap_; }
    const Digit* data() const noexcept { return IsInline() ? inline_ : heap_; }
    Digit& operator[](std::size_t i) noexcept { return data()[i]; }
    Digit operator[](std::size_t i) const noexcept { return data()[i]; }
    Digit& back() noexcept { return data()[size_ - 1]; }
    Digit back() const noexcept { return data()[size_ - 1]; }
    Digit* begin() noexcept { return data(); }
    Digit* end() noexcept { return data() + size_; }
    const Digit* begin() const noexcept { return data(); }
    const Digit* end() const noexcept { return data() + size_; }

    void pop_back() noexcept { --size_; }
    void push_back(Digit d)
    {
        if (size_ == capacity_)
            Reserve(static_cast<std::size_t>(capacity_) * 2);
        data()[size_++] = d;
    }
    // New digits take the value.
    void resize(std::size_t count, Digit value = 0)
    {
        Reserve(count);
        Digit* d = data();
        for (std::size_t i = size_; i < count; ++i)
            d[i] = value;
        size_ = static_cast<std::uint32_t>(count);
    }
    void assign(std::size_t count, Digit value)
    {
        size_ = 0;
        resize(count, value);
    }
    // Keeps the digits; the capacity never shrinks.
    void Reserve(std::size_t count)
    {
        if (count <= capacity_)
            return;
        auto* block = new Digit[count];
        std::memcpy(block, data(), size_ * sizeof(Digit));
        Free();
        heap_ = block;
        capacity_ = static_cast<std::uint32_t>(count);
    }

private:
    void Free() noexcept
    {
        if (!IsInline())
            delete[] heap_;
    }
    // *this is empty and inline.
    void Take(SCBigDigits& other) noexcept
    {
        if (other.IsInline()) {
            std::memcpy(inline_, other.inline_, other.size_ * sizeof(Digit));
        } else {
            heap_ = other.heap_;
            capacity_ = other.capacity_;
            other.capacity_ = InlineCapacity;
        }
        size_ = other.size_;
        other.size_ = 0;
    }

    std::uint32_t size_;
    std::uint32_t capacity_;
    union {
        Digit inline_[InlineCapacity];
        Digit* heap_;
    };
};

// Decimal text of a magnitude (16-bit digits, least significant first) and
// the magnitude of a text of decimal digits, in subquadratic time and at any
// size: the integers' own conversions use them for long numbers. A text with
// anything but digits gives 0; the empty text and all zeros give 0.
std::u16string DecimalFromMagnitude(std::span<const std::uint16_t> digits);
SCBigDigits MagnitudeFromDecimal(std::u16string_view decimal);

// Three-way comparison results of this header: 0 equal, 1 first greater,
// 2 first less.
//
// An SCBigInteger is a sign, a special code and a magnitude of 16-bit digits,
// least significant first, always in normal form: at least one digit, no zero
// digit on top except for the value 0, and 0 never negative.
//
// Special values: a result that cannot be held (more than MaxDigits digits),
// a division by zero and text that is not a number give the marked overflow
// value (special code 4, magnitude 0). It passes unchanged through the
// arithmetic, compares greater than every ordinary number, converts to an
// indeterminate SCReal and prints as the indeterminate text; it never shows
// the digits of an operand.
//
// Values are plain C++ values (copyable, movable); no sharing, no globals, so
// different threads may use different numbers freely.
class SCBigInteger {
public:
    using Digit = std::uint16_t;

    static constexpr std::size_t MaxDigits = 65534;
    static constexpr std::uint8_t OverflowCode = 4;

    // The value 0.
    SCBigInteger() = default;

    // One digit holding the magnitude of a signed 16-bit value.
    static SCBigInteger ConstructSmall(std::int16_t value);
    // One digit and a sign bit (a zero digit stays non-negative).
    static SCBigInteger ConstructDigit(Digit digit, bool negative);
    static SCBigInteger ConstructFromInt(std::int32_t value);
    // Decimal digits after an optional leading "-"; the empty text gives 0.
    // Any other text, or a number too large to hold, gives the overflow value
    // and sets *ok to false (when ok is given).
    static SCBigInteger ConstructFromText(std::u16string_view text, bool* ok = nullptr);
    static SCBigInteger ConstructOverflow();
    // The magnitude from its digits, least significant first, and a sign
    // (zero stays non-negative); in linear time. More than MaxDigits
    // significant digits give the overflow value.
    static SCBigInteger ConstructFromDigits(std::span<const Digit> digits, bool negative);

    // --- queries ---
    bool IsNegative() const noexcept { return (flags_ & SignBit) != 0; }
    std::uint8_t GetSpecialCode() const noexcept { return static_cast<std::uint8_t>((flags_ >> 1) & 7); }
    bool IsSpecial() const noexcept { return GetSpecialCode() != 0; }
    bool IsOverflow() const noexcept { return GetSpecialCode() == OverflowCode; }
    bool IsZero() const noexcept { return !IsSpecial() && digits_.size() == 1 && digits_[0] == 0; }
    bool IsOne() const noexcept
    {
        return !IsSpecial() && !IsNegative() && digits_.size() == 1 && digits_[0] == 1;
    }
    bool IsEven() const noexcept { return (digits_[0] & 1) == 0; }
    std::size_t GetCount() const noexcept { return digits_.size(); }
    Digit GetDigit(std::size_t i) const { return digits_[i]; }
    std::span<const Digit> GetDigits() const noexcept { return {digits_.data(), digits_.size()}; }

    // True for one digit below 32768 (sign and special code not looked at).
    bool FitsSmall() const noexcept { return digits_.empty() || (digits_.size() == 1 && digits_[0] < 32768); }
    // The signed value of the lowest digit; meaningful after FitsSmall.
    std::int16_t ToShort() const noexcept
    {
        if (digits_.empty())
            return 0;
        const std::int32_t value = digits_[0];
        return static_cast<std::int16_t>(IsNegative() ? -value : value);
    }
    // The nearest double; a magnitude beyond the double range gives the
    // signed infinity, a special value indeterminate.
    SCReal ToSCReal() const;
    // m with the value = m * 2^exponent and 0.5 <= |m| <= 1, m rounded to
    // the nearest double: the value of numbers far beyond the double range,
    // for quotients that are not. 0 (exponent 0) for zero and special values.
    double ToScaledDouble(int& exponent) const;
    // "-" before negative values, "0" for zero; the overflow value gives the
    // indeterminate text of SCReal.
    std::u16string ToDecimalText() const;

    // --- comparison ---
    // Values of at most WordDigits digits are compared here inline: the
    // canonical sorts compare small coefficients and exponents far more often
    // than anything else, and the call and the digit walk cost more than the
    // comparison. CompareGeneral gives the same result for every pair.
    int Compare(const SCBigInteger& other) const noexcept
    {
        if (((flags_ | other.flags_) & SpecialBits) == 0) {
            // One digit each, the common case, without the word assembly.
            if (digits_.size() == 1 && other.digits_.size() == 1)
                return CompareSignedWords(IsNegative(), digits_[0], other.IsNegative(), other.digits_[0]);
            std::uint64_t mine;
            std::uint64_t theirs;
            if (ReadWord(mine) && other.ReadWord(theirs))
                return CompareSignedWords(IsNegative(), mine, other.IsNegative(), theirs);
        }
        return CompareGeneral(other);
    }
    // Digit by digit, for every value (the special values included).
    int CompareGeneral(const SCBigInteger& other) const noexcept;
    bool Equals(const SCBigInteger& other) const noexcept { return Compare(other) == 0; }
    int CompareToSmall(std::int16_t value) const noexcept;

    // The largest digit count whose magnitude ReadWord gives.
    static constexpr std::size_t WordDigits = 4;
    // The magnitude as one word when it has at most maxDigits (at most
    // WordDigits) digits; false, and `magnitude` unset, otherwise. The sign
    // and the special code are not looked at.
    bool ReadWord(std::uint64_t& magnitude, std::size_t maxDigits = WordDigits) const noexcept
    {
        const std::size_t count = digits_.size();
        if (count > maxDigits)
            return false;
        const Digit* d = digits_.data();
        std::uint64_t m = 0;
        for (std::size_t i = count; i-- > 0;)
            m = (m << 16) | d[i];
        magnitude = m;
        return true;
    }
    // The comparison result of two sign-and-magnitude values; a zero
    // magnitude must not be negative, as in normal form.
    static int CompareSignedWords(bool negativeA, std::uint64_t a, bool negativeB, std::uint64_t b) noexcept
    {
        if (negativeA != negativeB)
            return negativeA ? 2 : 1;
        const int byMagnitude = a == b ? 0 : (a > b ? 1 : 2);
        return negativeA && byMagnitude != 0 ? 3 - byMagnitude : byMagnitude;
    }

    // --- arithmetic in place (the operand is not changed) ---
    void AddInPlace(const SCBigInteger& other);
    void SubtractInPlace(const SCBigInteger& other);
    void MultiplyInPlace(const SCBigInteger& other);
    // Flips the sign unless the value is zero or special.
    void Negate() noexcept;
    // Quotient truncated toward zero; the remainder takes the dividend's sign.
    // A special operand or a zero divisor gives the overflow value in both.
    // quotient and remainder may not be the same object; either may be *this.
    void DivMod(const SCBigInteger& divisor, SCBigInteger& quotient, SCBigInteger& remainder) const;

    // --- binary expression format ---
    // flags byte, int32 count, then the digits as 16-bit little-endian values.
    // Writer needs WriteByte(std::uint8_t) and WriteInt32(std::int32_t).
    template <class Writer>
    void Write(Writer& writer) const;
    // Reader needs ReadByte() and ReadInt32(). Returns false (and leaves the
    // number 0) on a count outside 1..MaxDigits or unknown flag bits.
    template <class Reader>
    bool Read(Reader& reader);

private:
    static constexpr std::uint8_t SignBit = 1;
    static constexpr std::uint8_t SpecialBits = 7 << 1;

    friend SCBigInteger SCBigGcd(const SCBigInteger& a, const SCBigInteger& b);
    friend class SCBigRational;

    void SetOverflow() noexcept;
    void Normalize() noexcept;
    void SetNegative(bool negative) noexcept;

    std::uint8_t flags_ = 0;
    SCBigDigits digits_{0};
};

// Results into new values.
SCBigInteger SCBigAdd(const SCBigInteger& a, const SCBigInteger& b);
SCBigInteger SCBigSubtract(const SCBigInteger& a, const SCBigInteger& b);
SCBigInteger SCBigMultiply(const SCBigInteger& a, const SCBigInteger& b);
// Quotient of DivMod, remainder dropped.
SCBigInteger SCBigDivide(const SCBigInteger& a, const SCBigInteger& b);
// e = 0 gives 1.
SCBigInteger SCBigPower(const SCBigInteger& base, std::uint16_t exponent);
// Non-negative.
SCBigInteger SCBigGcd(const SCBigInteger& a, const SCBigInteger& b);
SCBigInteger SCBigLcm(const SCBigInteger& a, const SCBigInteger& b);
// n over k; n must have one digit (else overflow); 0 when n < k.
SCBigInteger SCBigBinomial(const SCBigInteger& n, std::uint16_t k);

// An exact fraction. Reduced form (made by the constructors, AddInteger, the
// addition and the multiplication): positive denominator, no common factor,
// zero as 0/1. A zero denominator is kept: n/0 reduces to 1/0 or -1/0, and
// 0/0 (the default value) stays 0/0.
class SCBigRational {
public:
    // 0 over 0.
    SCBigRational() = default;

    static SCBigRational ConstructFromParts(const SCBigInteger& numerator, const SCBigInteger& denominator);
    static SCBigRational ConstructFromShorts(std::int16_t numerator, std::int16_t denominator);

    const SCBigInteger& GetNumerator() const noexcept { return numerator_; }
    const SCBigInteger& GetDenominator() const noexcept { return denominator_; }

    void Reduce();
    // Compares numerator * other.denominator with other.numerator * denominator.
    // Inline when all four parts are ordinary and fit half a word, so that
    // both products fit a word: no product is built then.
    int Compare(const SCBigRational& other) const
    {
        std::uint64_t n1, d1, n2, d2;
        if (((numerator_.flags_ | denominator_.flags_ | other.numerator_.flags_ | other.denominator_.flags_) &
             SCBigInteger::SpecialBits) == 0 &&
            numerator_.ReadWord(n1, HalfWordDigits) && denominator_.ReadWord(d1, HalfWordDigits) &&
            other.numerator_.ReadWord(n2, HalfWordDigits) && other.denominator_.ReadWord(d2, HalfWordDigits)) {
            const std::uint64_t left = n1 * d2;
            const std::uint64_t right = n2 * d1;
            // A product's sign as SCBigMultiply gives it: zero is never negative.
            const bool leftNegative = left != 0 && numerator_.IsNegative() != other.denominator_.IsNegative();
            const bool rightNegative = right != 0 && other.numerator_.IsNegative() != denominator_.IsNegative();
            return SCBigInteger::CompareSignedWords(leftNegative, left, rightNegative, right);
        }
        return CompareGeneral(other);
    }
    // Through the products, for every value.
    int CompareGeneral(const SCBigRational& other) const;
    // this += n.
    void AddInteger(const SCBigInteger& n);

    // Numerator, then denominator, each as SCBigInteger::Write / Read.
    template <class Writer>
    void Write(Writer& writer) const {
        numerator_.Write(writer);
        denominator_.Write(writer);
    }
    template <class Reader>
    bool Read(Reader& reader) {
        return numerator_.Read(reader) && denominator_.Read(reader);
    }

private:
    static constexpr std::size_t HalfWordDigits = SCBigInteger::WordDigits / 2;

    SCBigInteger numerator_;
    SCBigInteger denominator_;
};

SCBigRational SCBigRationalAdd(const SCBigRational& a, const SCBigRational& b);
SCBigRational SCBigRationalMultiply(const SCBigRational& a, const SCBigRational& b);

// ---------------------------------------------------------------------------

template <class Writer>
void SCBigInteger::Write(Writer& writer) const {
    writer.WriteByte(flags_);
    writer.WriteInt32(static_cast<std::int32_t>(digits_.size()));
    for (Digit d : digits_) {
        writer.WriteByte(static_cast<std::uint8_t>(d & 0xFF));
        writer.WriteByte(static_cast<std::uint8_t>(d >> 8));
    }
}

template <class Reader>
bool SCBigInteger::Read(Reader& reader) {
    *this = SCBigInteger();
    const std::uint8_t flags = static_cast<std::uint8_t>(reader.ReadByte());
    const std::int32_t count = static_cast<std::int32_t>(reader.ReadInt32());
    const std::uint8_t code = static_cast<std::uint8_t>((flags >> 1) & 7);
    const bool knownFlags = (flags & 0xF0) == 0 && (code == 0 || code == OverflowCode);
    if (!knownFlags || count < 1 || static_cast<std::size_t>(count) > MaxDigits) {
        return false;
    }
    SCBigDigits digits(static_cast<std::size_t>(count), 0);
    for (Digit& d : digits) {
        const auto low = static_cast<std::uint8_t>(reader.ReadByte());
        const auto high = static_cast<std::uint8_t>(reader.ReadByte());
        d = static_cast<Digit>(low | (high << 8));
    }
    if (code == OverflowCode) {
        SetOverflow();
        return true;
    }
    digits_ = std::move(digits);
    flags_ = flags;
    Normalize();
    return true;
}
