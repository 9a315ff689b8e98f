// The power b^e: exact simplification, the power rule, expansion of powers of
// sums and products, numerator and denominator, common factors, and the
// trigonometric and exponential rewrites.
#pragma once

#include <cstdint>

#include "symbolic/nodes/FixedArityRValue.h"

// While one is open on a thread, simplification there treats every root as
// having a value: (s^d)^e -> s^(d e) for integer e whatever the sign of s
// (sqrt(s)^2 = s). Sound only for an expression that has a value only where
// its roots have one, as a measurement of a constructed figure: the figure
// exists only where each root its construction took has a value. Opening and
// closing void the canonical marks, which were set under the other rule.
class RootsHaveValuesScope {
public:
    explicit RootsHaveValuesScope(bool open = true);
    ~RootsHaveValuesScope();
    RootsHaveValuesScope(const RootsHaveValuesScope&) = delete;
    RootsHaveValuesScope& operator=(const RootsHaveValuesScope&) = delete;

    static bool IsOpen() noexcept { return depth_ > 0; }

private:
    bool open_;
    static inline thread_local constinit int depth_ = 0;
};

// Base b is the first operand, exponent e the second. The builder SymPower
// makes one (1 for e = 0, b for e = 1); SymSqrt makes b^(1/2) and SymDivide
// uses b^(-1).
//
// Texts: (b)^(e) in the own syntax and the computer-algebra targets,
// "pow(b,e)" in C, "Math.Pow(b,e)" in C#, "Math.pow(b,e)" in Java, or
// "safePow(b,e)" when the Java flag asks for the guarded power.
class PowerRValue : public BinaryRValue {
public:
    PowerRValue() = default;
    PowerRValue(const SymScalar& base, const SymScalar& exponent) : BinaryRValue(base, exponent) {}

    const SymScalar& Base() const noexcept { return First(); }
    const SymScalar& Exponent() const noexcept { return Second(); }

    // --- construction and text ---
    int GetTypeId() const override { return NodeType::Power; }
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
    int GetPrecedence() const override { return Precedence::Power; }
    std::u16string MakeOwnText(int options) const override;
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
    // A negative exponent as the quotient of 1 and the positive power, the
    // exponent 1/2 as a square root, else the "power" element.
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override;

    // --- calculus ---
    // Power rule, unsimplified: f * b^(e - 1) with f = b' e + b e' ln b (the
    // terms of independent operands left out).
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar DerivativeWithRespectTo(const SymScalar& e) const override;
    std::uint16_t Degree(const SymScalar& e) const override;

    // --- exact simplification ---
    // 0^0 = 1, 0^(negative) = +infinity, 0^(positive) = 0; 1^e = b^0 = 1;
    // b^1 = b; numbers exactly; (2x)^3 = 8x^3; (x^2)^3 = x^6;
    // (x^2)^(1/2) = |x|; |x|^2 = x^2. An indeterminate operand gives
    // indeterminate.
    SymScalar SimplifyExact() const override;
    // A base and an exponent that simplify to themselves (canonical
    // operands: x^2, 2^(1/2)) are not walked.
    SymScalar SimplifyOperands() const override;
    bool HasCanonicalOperands() const override;

    // --- predicates ---
    // The exponent is a rational whose denominator is even.
    bool IsEvenRoot() const override;
    // A non-negative single-digit integer exponent over a sum or product.
    bool IsExpandable() const override;
    bool IsExpanded() const override { return !IsExpandable(); }
    // The exponent is an integer greater than 0.
    bool IsPolynomialComposite() const override;
    bool HasIntegerExponent() const override;
    bool IsPositivePowerOf(const SymScalar& x) const override;
    std::int32_t GetSignCode() const override;
    // The base is known not 0 and the exponent is finite.
    bool IsKnownNonZero() const override;

    // --- algebra ---
    SymScalar SplitNumericExponent(SymScalar& base) const override;
    SymScalar NumericExponent() const override;
    // (a + b)^n multiplied out n - 1 times; (x y)^n = x^n y^n.
    SymScalar Expand() const override;
    SymScalar ExpandFraction() const override;
    SymScalar SplitCommonFactor(SymScalar& other, SymScalar& common, bool flag) const override;
    void SplitNumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool flag) const override;
    SymScalar ClearDenominators() const override;
    // sin(t)^n and cos(t)^n (2 <= |n| <= 9) in multiple angles.
    SymScalar CombineTrig() const override;
    // exp(a)^e -> exp(a e).
    SymScalar CombineExp() const override;

    // --- family operations ---
    SymScalar CreateLike(const SymScalar& a, const SymScalar& b) const override;
    // 0 to a negative power is plus infinity, 0^0 is 1.
    SCReal EvaluateNumeric(SCReal a, SCReal b) const override;
    std::u16string ContentMathMLName() const override { return u"power"; }

    // --- own operations ---
    // Order of this power and another factor that ignores numeric exponents:
    // x^2 against x^(-3) or against x gives 0.
    int CompareIgnoringNumericExponent(const RValue& other, const SymScalarComparison& comparison) const;
    // An integer exponent as 16 bits, 65535 for any larger one.
    std::uint16_t SmallExponent() const;
    // The common factor with other taken one copy of the base at a time:
    // x^3 against x*y gives x^2, other y, common x.
    SymScalar SplitCommonFactorByPowers(SymScalar& other, SymScalar& common, bool flag) const;

private:
    SymScalar SimplifyPowerOfProduct() const;
    SymScalar SimplifyPowerOfPower() const;
};
