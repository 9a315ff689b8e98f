// Number nodes: exact integers and fractions, floating-point reals, signed
// infinity, the indeterminate value, the constant pi and the parse-error node.
#pragma once

#include <cstdint>
#include <string>

#include "symbolic/core/SCBigInteger.h"
#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/RValue.h"

// The one power rule shared by the power builder, the power node and the
// number arithmetic: 0 (|x| < 1e-12) to a negative power is plus infinity,
// 0^0 is 1, everything else SCRealPow.
SCReal NodePowerValue(SCReal base, SCReal exponent);

// The number node of a floating-point value: a real for a finite value, the
// infinite number for plus or minus infinity, the indeterminate node for an
// indeterminate value or a NaN. Every real computed by the nodes goes
// through it, so that an infinite result takes part in the rules of the
// infinite number ("x + inf -> inf").
SymScalar NumberFromReal(SCReal value);

// The value's text as SCReal::Format writes it with these flags, except
// that Format writes every value below 1e-12 as "0.0": texts that are read
// back or run as programs must keep a tiny value's digits.
std::u16string RealTextKeepingDigits(SCReal value, int flags);

// Base of the numeric leaves. Arithmetic between two numbers is exact
// whenever the result can be a number node exactly: the more general operand
// decides mixed arithmetic (integer < rational < real < infinite <
// indeterminate). An indeterminate operand always gives indeterminate.
// Number nodes are immutable: every operation returns a new node. Their
// cached value is computed when they are made (and must be again after a
// read replaces their fields), so re-evaluation never recomputes them.
class RVNumeric : public RValue {
public:
    bool IsNumber() const override { return true; }
    void UpdateCachedValue() override {}
    // -1 for a negative number, else +1.
    std::int16_t GetSignFactor() const override { return IsKnownNegative() ? -1 : 1; }
    bool SplitNegativeSign(SymScalar& value) const override;
    // Exactly not 0, and not the indeterminate value.
    bool IsKnownNonZero() const override;

    // This number times, plus, or raised to the other number (a handle on a
    // numeric node).
    virtual SymScalar Multiply(const SymScalar& other) const = 0;
    virtual SymScalar Add(const SymScalar& other) const = 0;
    virtual SymScalar Power(const SymScalar& exponent) const = 0;

    // The general power of this number and the exponent, left unevaluated.
    SymScalar PowerFallback(const SymScalar& exponent) const;

protected:
    RVNumeric() = default;
    RVNumeric(const RVNumeric&) = default;

    // The value as a double, whatever the class: numbers the comparison
    // finds equal have equal values.
    std::uint32_t ComputeStructuralHash() const override;
};

// An exact integer of any size.
class RVInteger : public RVNumeric {
    // The direct form of the binary round trip (DeepTreeCopy.cpp).
    friend class DeepTreeCopy;
public:
    RVInteger();  // 0
    explicit RVInteger(const SCBigInteger& value);
    explicit RVInteger(SCBigInteger&& value);
    explicit RVInteger(std::int32_t value);
    static RVInteger* ConstructFromBigInteger(const SCBigInteger& value) { return new RVInteger(value); }

    const SCBigInteger& GetValue() const noexcept { return value_; }

    int GetTypeId() const override { return NodeType::Integer; }
    // The decimal text, a minus sign included.
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    int GetPrecedence() const override { return Precedence::Atom; }
    SCReal GetNumericValue() const override;
    // Decimal text, "(" text ")" when negative.
    std::u16string MakeOwnText(int options) const override;
    std::u16string MakeJavaText(int flag) const override;
    // Decimal text followed by ".0", parenthesised when negative.
    std::u16string MakeCText() const override;
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    SymScalar Negated() const override;
    std::int32_t GetSignCode() const override;
    bool IsZero() const override { return value_.IsZero(); }
    bool IsExactZero() const override { return value_.IsZero(); }
    bool IsOne() const override { return value_.IsOne(); }
    bool IsMinusOne() const override;
    int CompareCanonical(const RValue& other) const override;
    SCBigInteger IntegerContent() const override { return value_; }
    bool IsSmallInteger() const override { return value_.FitsSmall(); }
    // With another integer: the gcd is the common factor.
    SymScalar SplitCommonFactor(SymScalar& other, SymScalar& common, bool flag) const override;
    void ApplyToIntegers(IntegerCallback& callback) override;
    // Binary form: the base fields, then the value as SCBigInteger::Write (RValueBinaryForm.cpp).
    void Write(SCWriteFile& file) const override;
    void Read(SCReadFile& file) override;

    SymScalar Multiply(const SymScalar& other) const override;
    SymScalar Add(const SymScalar& other) const override;
    SymScalar Power(const SymScalar& exponent) const override;

private:
    SymScalar PowerByInteger(const SCBigInteger& e) const;
    SymScalar PowerByRational(const SCBigInteger& p, const SCBigInteger& q) const;

    SCBigInteger value_;
};

// An exact fraction, kept reduced by the operations that build it: positive
// denominator, no common factor. Results with denominator 1 are integers.
class RVRational : public RVNumeric {
    // The direct form of the binary round trip (DeepTreeCopy.cpp).
    friend class DeepTreeCopy;
public:
    RVRational();  // 0 over 0, replaced by a read
    explicit RVRational(const SCBigRational& value);  // taken as it is
    static RVRational* ConstructFromInts(std::int16_t numerator, std::int16_t denominator);
    static RVRational* ConstructFromBigIntegers(const SCBigInteger& numerator, const SCBigInteger& denominator);
    static RVRational* ConstructFromBigRational(const SCBigRational& value) { return new RVRational(value); }
    // The integer node when the reduced denominator is 1, else a rational.
    static SymScalar MakeReduced(const SCBigInteger& numerator, const SCBigInteger& denominator);

    const SCBigRational& GetValue() const noexcept { return value_; }
    const SCBigInteger& GetNumerator() const noexcept { return value_.GetNumerator(); }
    const SCBigInteger& GetDenominator() const noexcept { return value_.GetDenominator(); }

    int GetTypeId() const override { return NodeType::Rational; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    int GetPrecedence() const override { return Precedence::Atom; }
    SCReal GetNumericValue() const override;
    // n/d, "(" n/d ")" when negative.
    std::u16string MakeOwnText(int options) const override;
    std::u16string MakeJavaText(int flag) const override;
    std::u16string MakeCText() const override;
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    SymScalar Negated() const override;
    std::int32_t GetSignCode() const override;
    bool IsOneHalf() const override;
    bool IsMinusOneHalf() const override;
    int CompareCanonical(const RValue& other) const override;
    SCBigInteger DenominatorLcm() const override { return GetDenominator(); }
    void SplitNumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool flag) const override;
    // Both parts when they fit in 16 signed bits.
    bool GetSmallParts(std::int16_t& numerator, std::int16_t& denominator) const;
    // Binary form: the base fields, then numerator and denominator as SCBigRational::Write (RValueBinaryForm.cpp).
    void Write(SCWriteFile& file) const override;
    void Read(SCReadFile& file) override;

    SymScalar Multiply(const SymScalar& other) const override;
    SymScalar Add(const SymScalar& other) const override;
    SymScalar Power(const SymScalar& exponent) const override;

private:
    SCBigRational value_;
};

// A floating-point number. A real operand turns the result into a real.
class RVReal : public RVNumeric {
    // The direct form of the binary round trip (DeepTreeCopy.cpp).
    friend class DeepTreeCopy;
public:
    RVReal();  // finite 0
    explicit RVReal(SCReal value);
    static RVReal* ConstructFromSCReal(SCReal value) { return new RVReal(value); }

    SCReal GetValue() const noexcept { return value_; }

    int GetTypeId() const override { return NodeType::Real; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    int GetPrecedence() const override { return Precedence::Atom; }
    SCReal GetNumericValue() const override { return value_; }
    // Formatted with the options word, parenthesised when negative.
    std::u16string MakeOwnText(int options) const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    SymScalar Negated() const override;
    std::int32_t GetSignCode() const override;
    // Within 1e-8 of 0: the test of computed values.
    bool IsZero() const override;
    // Exactly 1: a factor 0.999999999 stays.
    bool IsOne() const override;
    // The finite value 0 (either sign of zero).
    bool IsExactZero() const override { return value_.kind == SCReal::Finite && value_.value == 0.0; }
    bool IsInfinite() const override { return value_.IsInfinite(); }
    // A real holding an infinity or an undefined value becomes the infinite
    // or indeterminate number (NumberFromReal); otherwise the node itself.
    SymScalar SimplifyExact() const override;
    // Binary form: the base fields, then int32 kind and float64 of the value (RValueBinaryForm.cpp).
    void Write(SCWriteFile& file) const override;
    void Read(SCReadFile& file) override;
    int CompareCanonical(const RValue& other) const override;

    SymScalar Multiply(const SymScalar& other) const override;
    SymScalar Add(const SymScalar& other) const override;
    SymScalar Power(const SymScalar& exponent) const override;

private:
    SCReal value_;
};

// Plus or minus infinity.
class RVInfiniteNumber : public RVNumeric {
public:
    RVInfiniteNumber();  // plus infinity
    // A positive direction means plus infinity, zero or negative minus.
    explicit RVInfiniteNumber(std::int32_t direction);
    static RVInfiniteNumber* ConstructWithDirection(std::int32_t direction)
    {
        return new RVInfiniteNumber(direction);
    }

    bool IsPlus() const noexcept { return sign_ > 0; }

    int GetTypeId() const override { return NodeType::InfiniteNumber; }
    int GetPrecedence() const override { return Precedence::Atom; }
    SCReal GetNumericValue() const override;
    // U+221E; minus infinity "(-" U+221E ")".
    std::u16string MakeOwnText(int options) const override;
    std::u16string MakeMuPADText(int options) const override;
    std::u16string MakeNspireText(int options) const override;
    std::u16string MakeDeriveText(int options) const override;
    std::u16string MakeMaximaText(int options) const override;
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    SymScalar Negated() const override;
    std::int32_t GetSignCode() const override;
    bool IsInfinite() const override { return true; }
    int CompareCanonical(const RValue& other) const override;
    // Binary form: the base fields, then int32 direction (+1 or -1) (RValueBinaryForm.cpp).
    void Write(SCWriteFile& file) const override;
    void Read(SCReadFile& file) override;

    SymScalar Multiply(const SymScalar& other) const override;
    SymScalar Add(const SymScalar& other) const override;
    SymScalar Power(const SymScalar& exponent) const override;

private:
    std::int32_t sign_ = 1;
};

// The undefined result: absorbs every arithmetic operation.
class RVIndeterminate : public RVNumeric {
public:
    RVIndeterminate();

    int GetTypeId() const override { return NodeType::Indeterminate; }
    int GetPrecedence() const override { return Precedence::Atom; }
    SCReal GetNumericValue() const override;
    std::u16string MakeOwnText(int options) const override;
    // The empty element "notanumber", so that it reads back.
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    SymScalar Negated() const override { return Self(); }

    SymScalar Multiply(const SymScalar&) const override { return Self(); }
    SymScalar Add(const SymScalar&) const override { return Self(); }
    SymScalar Power(const SymScalar&) const override { return Self(); }
};

// The constant pi.
class RVPi : public RValue {
public:
    RVPi();
    void UpdateCachedValue() override {}
    int GetTypeId() const override { return NodeType::Pi; }
    int GetPrecedence() const override { return Precedence::Atom; }
    SCReal GetNumericValue() const override { return SCReal(SCReal::Pi); }
    std::u16string MakeOwnText(int options) const override;       // U+03C0
    std::u16string MakeMathematicaText(int options) const override;
    std::u16string MakeJavaText(int flag) const override;
    std::u16string MakeCText() const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    std::u16string MakeCSharpText() const override;
    std::u16string MakeVisualBasicText(int flag) const override;
    std::u16string MakeMapleText(int options) const override;
    std::u16string MakeMuPADText(int options) const override;
    std::u16string MakeDeriveText(int options) const override;
    std::u16string MakeMaximaText(int options) const override;
    std::u16string MakeNspireText(int options) const override;
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;
    std::int32_t GetSignCode() const override { return SignCode::Positive; }
    bool IsKnownNonZero() const override { return true; }
    bool IsConstant() const override { return true; }
    bool AsRationalMultipleOfPi(std::int16_t& residue, std::int16_t& denominator) const override;
};

// The node a text that does not parse becomes; it carries the parser's
// error number and keeps every other default (value 0, empty texts).
class RVError : public RValue {
public:
    RVError() = default;
    explicit RVError(std::int32_t code) : code_(code) {}
    static RVError* ConstructWithCode(std::int32_t code) { return new RVError(code); }

    std::int32_t GetCode() const noexcept { return code_; }
    int GetTypeId() const override { return NodeType::Error; }
    // The error numbers.
    int CompareOwnFields(const RValue& other, const SymScalarComparison& comparison) const override;
    // Binary form: the base fields, then int32 error code (RValueBinaryForm.cpp).
    void Write(SCWriteFile& file) const override;
    void Read(SCReadFile& file) override;

private:
    std::int32_t code_ = 0;
};
