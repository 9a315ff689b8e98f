// Exact integers in base 65536 and exact fractions of them: the values of the
// integer and rational number nodes and of polynomial coefficients.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SCReal;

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

    // --- queries ---
    bool IsNegative() const noexcept { return (flags_ & SignBit) != 0; }
    std::uint8_t GetSpecialCode() const noexcept { return static_cast<std::uint8_t>((flags_ >> 1) & 7); }
    bool IsSpecial() const noexcept { return GetSpecialCode() != 0; }
    bool IsOverflow() const noexcept { return GetSpecialCode() == OverflowCode; }
    bool IsZero() const noexcept { return !IsSpecial() && digits_.size() == 1 && digits_[0] == 0; }
    bool IsOne() const noexcept;
    bool IsEven() const noexcept { return (digits_[0] & 1) == 0; }
    std::size_t GetCount() const noexcept { return digits_.size(); }
    Digit GetDigit(std::size_t i) const { return digits_[i]; }
    const std::vector<Digit>& GetDigits() const noexcept { return digits_; }

    // True for one digit below 32768 (sign and special code not looked at).
    bool FitsSmall() const noexcept;
    // The signed value of the lowest digit; meaningful after FitsSmall.
    std::int16_t ToShort() const noexcept;
    // Indeterminate for special values and for more than 60 digits.
    SCReal ToSCReal() const;
    // "-" before negative values, "0" for zero; the overflow value gives the
    // indeterminate text of SCReal.
    std::u16string ToDecimalText() const;

    // --- comparison ---
    int Compare(const SCBigInteger& other) const noexcept;
    bool Equals(const SCBigInteger& other) const noexcept { return Compare(other) == 0; }
    int CompareToSmall(std::int16_t value) const noexcept;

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

    friend SCBigInteger SCBigGcd(const SCBigInteger& a, const SCBigInteger& b);

    void SetOverflow() noexcept;
    void Normalize() noexcept;
    void SetNegative(bool negative) noexcept;

    std::uint8_t flags_ = 0;
    std::vector<Digit> digits_{0};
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
    int Compare(const SCBigRational& other) const;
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
    std::vector<Digit> digits(static_cast<std::size_t>(count));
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
