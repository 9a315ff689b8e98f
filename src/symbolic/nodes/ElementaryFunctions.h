// The elementary function nodes: logarithm, exponential, the trigonometric
// and hyperbolic functions and their inverses, absolute value, sign, the
// square root node, and the greatest common divisor requested by the user.
//
// Each function is a unary node whose text for every target is its name for
// that target followed by the parenthesised operand (UnaryRValue). A target
// without the function gets the node's rewritten form (EquivalentForm) in
// parentheses instead. Bodies are split by theme: ElementaryExpLog.cpp,
// ElementaryTrig.cpp, ElementaryTrigExactValues.cpp, ElementaryInverseTrig.cpp,
// InverseTrigExactValues.cpp, ElementaryHyperbolic.cpp and
// ElementaryAbsSign.cpp. The two-argument arctangent is ATan2RValue.h.
//
// Nodes are immutable: simplification, derivatives and rewritten forms are
// always new expressions. Thread contract: that of RValue.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "symbolic/nodes/SymScalar.h"
#include "symbolic/nodes/FixedArityRValue.h"

// What every function class shares: its type id, the atom precedence and a
// CreateLike that makes the same class over a new operand.
template <class Derived, int TypeId>
class ElementaryFunctionRValue : public UnaryRValue {
public:
    int GetTypeId() const override { return TypeId; }
    int GetPrecedence() const override { return Precedence::Atom; }
    SymScalar CreateLike(const SymScalar& operand) const override { return SymScalar(new Derived(operand)); }

protected:
    ElementaryFunctionRValue() = default;
    explicit ElementaryFunctionRValue(const SymScalar& operand) : UnaryRValue(operand) {}
    ElementaryFunctionRValue(const ElementaryFunctionRValue&) = default;
};

// A radian operand that is c*pi for an exact number c of magnitude 2^20 or
// more: c reduced modulo 2 from its digits, in [0, 2). The double of c*pi
// would have lost every digit of the angle (sin(10^20*pi) is 0).
bool LargeMultipleOfPi(const SymScalar& operand, double& halfTurns);
// Below this no such multiple's value lies (3 * 2^20 < 2^20 pi).
inline constexpr double kLeastLargeMultipleOfPi = 3.0 * (1 << 20);
// sin(r*pi) with r reduced exactly to [0, 1/2] first: 0 at whole r.
double SineOfHalfTurns(double r);

// Sine, cosine and tangent: the operand may be an angle in degrees. The flag
// is copied by CreateLike; no text shows it.
template <class Derived, int TypeId>
class TrigonometricRValue : public ElementaryFunctionRValue<Derived, TypeId> {
public:
    bool IsDegrees() const noexcept { return degrees_; }

    SymScalar CreateLike(const SymScalar& operand) const override
    {
        return SymScalar(new Derived(operand, degrees_));
    }
    // Degrees: the value is taken of x * pi * (1/180). A large exact
    // multiple of pi: of the multiple reduced from its digits.
    SCReal EvaluateNumeric(SCReal x) const override
    {
        double halfTurns = 0.0;
        if (!degrees_ && !(x.kind == SCReal::Finite && std::fabs(x.value) < kLeastLargeMultipleOfPi) &&
            LargeMultipleOfPi(this->Operand(), halfTurns)) [[unlikely]]
            return OfHalfTurns(halfTurns);
        return Function(degrees_ ? SCRealDegreesToRadians(x) : x);
    }
    // f(x) -> f(x*pi/180), radian mode; the node's own flag is not consulted.
    SymScalar ToRadianTrig() const override
    {
        return CreateFunction(SymDegreesToRadians(this->Operand()), false);
    }
    // f(x) -> f(x*180/pi), degree mode.
    SymScalar ToDegreeTrig() const override
    {
        return CreateFunction(SymRadiansToDegrees(this->Operand()), true);
    }
    // Radian mode before degree mode.
    int CompareOwnFields(const RValue& other, const SymScalarComparison&) const override
    {
        return OrderOfValues(degrees_, static_cast<const TrigonometricRValue&>(other).degrees_);
    }
    // Content MathML has no degree mode: a degree-mode node writes its radian
    // form, so that the value survives a reading back.
    std::u16string MakeContentMathML(const ContentMathMLOptions& options) const override
    {
        if (degrees_)
            return ToRadianTrig()->ToContentMathML(options);
        return ElementaryFunctionRValue<Derived, TypeId>::MakeContentMathML(options);
    }

protected:
    TrigonometricRValue() = default;
    TrigonometricRValue(const SymScalar& operand, bool degrees)
        : ElementaryFunctionRValue<Derived, TypeId>(operand), degrees_(degrees)
    {
    }
    TrigonometricRValue(const TrigonometricRValue&) = default;

    // The radian function of the class.
    virtual SCReal Function(SCReal x) const = 0;
    // Its value at r*pi, r in [0, 2).
    virtual SCReal OfHalfTurns(double r) const { return Function(SCReal(r * SCReal::Pi)); }
    // A new node of the class with the given flag, its value cached.
    static SymScalar CreateFunction(const SymScalar& operand, bool degrees)
    {
        return SymScalar(new Derived(operand, degrees));
    }
    // The derivative of a degree-mode node is that of its radian form, so
    // that it carries the factor pi/180 of the chain rule.
    SymScalar DegreeModeDerivative(const SymScalar& variable) const
    {
        SymScalar radians = ToRadianTrig();
        radians->MarkDependency(variable);
        return radians->Derivative(variable);
    }

private:
    bool degrees_ = false;
};

// ---------------------------------------------------------------------------
// Logarithm and exponential (ElementaryExpLog.cpp)

// The natural logarithm. MuPAD and Derive spell it "ln".
class LogRValue : public ElementaryFunctionRValue<LogRValue, NodeType::Log> {
public:
    LogRValue() = default;
    explicit LogRValue(const SymScalar& operand) : ElementaryFunctionRValue(operand) {}

    SCReal EvaluateNumeric(SCReal x) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar SimplifyExact() const override;
    std::u16string GetOwnName() const override { return u"log"; }
    std::u16string GetMuPADName() const override { return u"ln"; }
    std::u16string GetDeriveName() const override { return u"ln"; }
    std::u16string GetContentMathMLName() const override { return u"log"; }
};

class ExpRValue : public ElementaryFunctionRValue<ExpRValue, NodeType::Exp> {
public:
    ExpRValue() = default;
    explicit ExpRValue(const SymScalar& operand) : ElementaryFunctionRValue(operand) {}

    SCReal EvaluateNumeric(SCReal x) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar SimplifyExact() const override;
    std::int32_t GetSignCode() const override { return SignCode::Positive; }
    bool IsKnownNonZero() const override { return true; }
    std::u16string GetOwnName() const override { return u"exp"; }
    std::u16string GetContentMathMLName() const override { return u"exp"; }
};

// ---------------------------------------------------------------------------
// Trigonometric functions (ElementaryTrig.cpp; the exact values of sine and
// cosine in ElementaryTrigExactValues.cpp)

class SinRValue : public TrigonometricRValue<SinRValue, NodeType::Sin> {
public:
    SinRValue() = default;
    explicit SinRValue(const SymScalar& operand, bool degrees = false) : TrigonometricRValue(operand, degrees) {}

    SymScalar Derivative(const SymScalar& variable) const override;
    // Closed forms at rational multiples of pi, quarter-turn shifts, sin of
    // the inverse functions, odd symmetry.
    SymScalar SimplifyExact() const override;
    // Known not negative when the operand lies strictly between 0 and pi.
    std::int32_t GetSignCode() const override;
    // Then also known not 0.
    bool IsKnownNonZero() const override;
    std::u16string GetOwnName() const override { return u"sin"; }
    std::u16string GetContentMathMLName() const override { return u"sin"; }

protected:
    SCReal Function(SCReal x) const override { return SCRealSin(x); }
    SCReal OfHalfTurns(double r) const override { return SCReal(SineOfHalfTurns(r)); }
};

class CosRValue : public TrigonometricRValue<CosRValue, NodeType::Cos> {
public:
    CosRValue() = default;
    explicit CosRValue(const SymScalar& operand, bool degrees = false) : TrigonometricRValue(operand, degrees) {}

    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar SimplifyExact() const override;
    std::u16string GetOwnName() const override { return u"cos"; }
    std::u16string GetContentMathMLName() const override { return u"cos"; }

protected:
    SCReal Function(SCReal x) const override { return SCRealCos(x); }
    // cos(r pi) = sin((r + 1/2) pi)
    SCReal OfHalfTurns(double r) const override { return SCReal(SineOfHalfTurns(r + 0.5)); }
};

class TanRValue : public TrigonometricRValue<TanRValue, NodeType::Tan> {
public:
    TanRValue() = default;
    explicit TanRValue(const SymScalar& operand, bool degrees = false) : TrigonometricRValue(operand, degrees) {}

    SymScalar Derivative(const SymScalar& variable) const override;
    // sin/cos at the rational multiples of pi where both have closed forms
    // and cos is not 0 (at a pole the node stays); 0 at 0.
    SymScalar SimplifyExact() const override;
    std::u16string GetOwnName() const override { return u"tan"; }
    std::u16string GetContentMathMLName() const override { return u"tan"; }

protected:
    SCReal Function(SCReal x) const override { return SCRealTan(x); }
};

// ---------------------------------------------------------------------------
// Inverse trigonometric functions (ElementaryInverseTrig.cpp). They have no
// degree flag: their degree and radian forms multiply the node by a factor.

class ASinRValue : public ElementaryFunctionRValue<ASinRValue, NodeType::ASin> {
public:
    ASinRValue() = default;
    explicit ASinRValue(const SymScalar& operand) : ElementaryFunctionRValue(operand) {}

    SCReal EvaluateNumeric(SCReal x) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar SimplifyExact() const override;
    SymScalar ToRadianTrig() const override;
    SymScalar ToDegreeTrig() const override;
    // VBA has no arcsine: its form.
    std::u16string MakeVisualBasicText(int flag) const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    // arctan(x / sqrt(1 - x*x)), simplified.
    SymScalar EquivalentForm() const;

    std::u16string GetOwnName() const override { return u"arcsin"; }
    std::u16string GetMathematicaName() const override { return u"ArcSin"; }
    std::u16string GetJavaName() const override { return u"Math.asin"; }
    std::u16string GetLuaName() const override { return u"math.asin"; }
    std::u16string GetCName() const override { return u"asin"; }
    std::u16string GetMaximaName() const override { return u"asin"; }
    std::u16string GetNspireName() const override { return u"sin\uF005"; }
    std::u16string GetContentMathMLName() const override { return u"arcsin"; }
};

class ACosRValue : public ElementaryFunctionRValue<ACosRValue, NodeType::ACos> {
public:
    ACosRValue() = default;
    explicit ACosRValue(const SymScalar& operand) : ElementaryFunctionRValue(operand) {}

    SCReal EvaluateNumeric(SCReal x) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar SimplifyExact() const override;
    SymScalar ToRadianTrig() const override;
    SymScalar ToDegreeTrig() const override;
    std::u16string MakeVisualBasicText(int flag) const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    // arctan(-x / sqrt(1 - x*x)) + pi/2, simplified.
    SymScalar EquivalentForm() const;

    std::u16string GetOwnName() const override { return u"arccos"; }
    std::u16string GetMathematicaName() const override { return u"ArcCos"; }
    std::u16string GetJavaName() const override { return u"Math.acos"; }
    std::u16string GetLuaName() const override { return u"math.acos"; }
    std::u16string GetCName() const override { return u"acos"; }
    std::u16string GetMaximaName() const override { return u"acos"; }
    std::u16string GetNspireName() const override { return u"cos\uF005"; }
    std::u16string GetContentMathMLName() const override { return u"arccos"; }
};

class ATanRValue : public ElementaryFunctionRValue<ATanRValue, NodeType::ATan> {
public:
    ATanRValue() = default;
    explicit ATanRValue(const SymScalar& operand) : ElementaryFunctionRValue(operand) {}

    SCReal EvaluateNumeric(SCReal x) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar SimplifyExact() const override;
    SymScalar ToRadianTrig() const override;
    SymScalar ToDegreeTrig() const override;

    std::u16string GetOwnName() const override { return u"arctan"; }
    std::u16string GetMathematicaName() const override { return u"ArcTan"; }
    // Visual Basic "Math.atan", VBA "Atn".
    std::u16string GetVisualBasicName(int flag) const override { return flag == 1 ? u"Atn" : u"Math.atan"; }
    std::u16string GetJavaName() const override { return u"Math.atan"; }
    std::u16string GetLuaName() const override { return u"math.atan"; }
    std::u16string GetCName() const override { return u"atan"; }
    std::u16string GetMaximaName() const override { return u"atan"; }
    std::u16string GetNspireName() const override { return u"tan\uF005"; }
    std::u16string GetContentMathMLName() const override { return u"arctan"; }
};

// ---------------------------------------------------------------------------
// Hyperbolic functions and their inverses (ElementaryHyperbolic.cpp)

// Java and VBA lack the hyperbolic functions: their texts there are the
// rewritten forms.
class SinhRValue : public ElementaryFunctionRValue<SinhRValue, NodeType::Sinh> {
public:
    SinhRValue() = default;
    explicit SinhRValue(const SymScalar& operand) : ElementaryFunctionRValue(operand) {}

    SCReal EvaluateNumeric(SCReal x) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar SimplifyExact() const override;
    // The operand's sign code (sinh keeps the sign); a value in (0, pi) gives
    // one known not negative only (sinh 3 is 10).
    std::int32_t GetSignCode() const override;
    bool IsKnownNonZero() const override { return Operand()->IsKnownNonZero(); }
    std::u16string MakeJavaText(int flag) const override;
    std::u16string MakeVisualBasicText(int flag) const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    // (exp(x) - exp(-x)) / 2, simplified.
    SymScalar EquivalentForm() const;
    std::u16string GetOwnName() const override { return u"sinh"; }
    std::u16string GetContentMathMLName() const override { return u"sinh"; }
};

class CoshRValue : public ElementaryFunctionRValue<CoshRValue, NodeType::Cosh> {
public:
    CoshRValue() = default;
    explicit CoshRValue(const SymScalar& operand) : ElementaryFunctionRValue(operand) {}

    SCReal EvaluateNumeric(SCReal x) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar SimplifyExact() const override;
    std::int32_t GetSignCode() const override { return SignCode::Positive; }
    bool IsKnownNonZero() const override { return true; }
    std::u16string MakeJavaText(int flag) const override;
    std::u16string MakeVisualBasicText(int flag) const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    // (exp(x) + exp(-x)) / 2, simplified.
    SymScalar EquivalentForm() const;
    std::u16string GetOwnName() const override { return u"cosh"; }
    std::u16string GetContentMathMLName() const override { return u"cosh"; }
};

class TanhRValue : public ElementaryFunctionRValue<TanhRValue, NodeType::Tanh> {
public:
    TanhRValue() = default;
    explicit TanhRValue(const SymScalar& operand) : ElementaryFunctionRValue(operand) {}

    SCReal EvaluateNumeric(SCReal x) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    std::u16string MakeJavaText(int flag) const override;
    std::u16string MakeVisualBasicText(int flag) const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    // 2 / (1 + exp(-2*x)) - 1, simplified.
    SymScalar EquivalentForm() const;
    std::u16string GetOwnName() const override { return u"tanh"; }
    std::u16string GetContentMathMLName() const override { return u"tanh"; }
};

// The inverse hyperbolic functions exist in none of Java, C, C#, Visual Basic
// and Lua: those texts are the rewritten forms (Lua through its generator,
// so the Lua name is empty).
class ASinhRValue : public ElementaryFunctionRValue<ASinhRValue, NodeType::ASinh> {
public:
    ASinhRValue() = default;
    explicit ASinhRValue(const SymScalar& operand) : ElementaryFunctionRValue(operand) {}

    SCReal EvaluateNumeric(SCReal x) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    std::u16string MakeJavaText(int flag) const override;
    std::u16string MakeCText() const override;
    std::u16string MakeCSharpText() const override;
    std::u16string MakeVisualBasicText(int flag) const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    // log(x + sqrt(1 + x*x)), simplified.
    SymScalar EquivalentForm() const;

    std::u16string GetOwnName() const override { return u"arcsinh"; }
    std::u16string GetMathematicaName() const override { return u"ArcSinh"; }
    std::u16string GetLuaName() const override { return {}; }
    std::u16string GetMaximaName() const override { return u"asinh"; }
    std::u16string GetNspireName() const override { return u"sinh\uF005"; }
    std::u16string GetContentMathMLName() const override { return u"arcsinh"; }
};

class ACoshRValue : public ElementaryFunctionRValue<ACoshRValue, NodeType::ACosh> {
public:
    ACoshRValue() = default;
    explicit ACoshRValue(const SymScalar& operand) : ElementaryFunctionRValue(operand) {}

    SCReal EvaluateNumeric(SCReal x) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    std::u16string MakeJavaText(int flag) const override;
    std::u16string MakeCText() const override;
    std::u16string MakeCSharpText() const override;
    std::u16string MakeVisualBasicText(int flag) const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    // log(x + sqrt(x*x - 1)), simplified.
    SymScalar EquivalentForm() const;

    std::u16string GetOwnName() const override { return u"arccosh"; }
    std::u16string GetMathematicaName() const override { return u"ArcCosh"; }
    std::u16string GetLuaName() const override { return {}; }
    std::u16string GetMaximaName() const override { return u"acosh"; }
    std::u16string GetNspireName() const override { return u"cosh\uF005"; }
    std::u16string GetContentMathMLName() const override { return u"arccosh"; }
};

class ATanhRValue : public ElementaryFunctionRValue<ATanhRValue, NodeType::ATanh> {
public:
    ATanhRValue() = default;
    explicit ATanhRValue(const SymScalar& operand) : ElementaryFunctionRValue(operand) {}

    SCReal EvaluateNumeric(SCReal x) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    std::u16string MakeJavaText(int flag) const override;
    std::u16string MakeCText() const override;
    std::u16string MakeCSharpText() const override;
    std::u16string MakeVisualBasicText(int flag) const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    // log(sqrt((1 + x) / (1 - x))), simplified.
    SymScalar EquivalentForm() const;

    std::u16string GetOwnName() const override { return u"arctanh"; }
    std::u16string GetMathematicaName() const override { return u"ArcTanh"; }
    std::u16string GetLuaName() const override { return {}; }
    std::u16string GetMaximaName() const override { return u"atanh"; }
    std::u16string GetNspireName() const override { return u"tanh\uF005"; }
    std::u16string GetContentMathMLName() const override { return u"arctanh"; }
};

// ---------------------------------------------------------------------------
// Absolute value, sign, square root, greatest common divisor
// (ElementaryAbsSign.cpp)

class FabsRValue : public ElementaryFunctionRValue<FabsRValue, NodeType::Fabs> {
public:
    FabsRValue() = default;
    explicit FabsRValue(const SymScalar& operand) : ElementaryFunctionRValue(operand) {}

    SCReal EvaluateNumeric(SCReal x) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar SimplifyExact() const override;
    std::int32_t GetSignCode() const override { return SignCode::Positive; }
    bool IsKnownNonZero() const override { return Operand()->IsKnownNonZero(); }

    std::u16string GetOwnName() const override { return u"abs"; }
    std::u16string GetCSharpName() const override { return u"Math.Abs"; }
    std::u16string GetVisualBasicName(int flag) const override { return flag == 1 ? u"Abs" : u"Math.Abs"; }
    std::u16string GetJavaName() const override { return u"Math.abs"; }
    std::u16string GetCName() const override { return u"fabs"; }
    std::u16string GetContentMathMLName() const override { return u"abs"; }
    // Absolute-value bars around the operand.
    MUIObjectHandle MakeLayout(const LayoutOptions& options) const override;
};

// The sign: -1 below 0, else +1 (so the sign of 0 is +1). The C-like texts
// write the test "(x<0?-1:1)", Visual Basic "sgn(x)".
class SignumRValue : public ElementaryFunctionRValue<SignumRValue, NodeType::Signum> {
public:
    SignumRValue() = default;
    explicit SignumRValue(const SymScalar& operand) : ElementaryFunctionRValue(operand) {}

    SCReal EvaluateNumeric(SCReal x) const override;
    // 0: the sign is constant wherever it is differentiable.
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar SimplifyExact() const override;
    std::u16string MakeJavaText(int flag) const override;
    std::u16string MakeCText() const override;
    std::u16string MakeCSharpText() const override;
    std::u16string MakeVisualBasicText(int flag) const override;
    std::u16string MakeGeneratorText(const CodeGenerator& generator) const override;
    // The algebra systems' sign functions give 0 at 0, the node gives 1:
    // each writes a conditional instead.
    std::u16string MakeMathematicaText(int options) const override;
    std::u16string MakeMapleText(int options) const override;
    std::u16string MakeMuPADText(int options) const override;
    std::u16string MakeDeriveText(int options) const override;
    std::u16string MakeMaximaText(int options) const override;
    std::u16string MakeNspireText(int options) const override;

    std::u16string GetOwnName() const override { return u"signum"; }
    std::u16string GetMathematicaName() const override { return u"Sign"; }
    std::u16string GetLuaName() const override { return {}; }
    std::u16string GetMuPADName() const override { return u"sign"; }
    std::u16string GetDeriveName() const override { return u"sign"; }
    std::u16string GetContentMathMLName() const override { return u"signum"; }
};

// A square root node: made only for the content MathML of powers with
// exponent 1/2 and when one is read back (square roots are otherwise powers).
// Own syntax "(x)^(1/2)"; content MathML "root"; the program targets call
// their library square root.
class SqrtRValue : public ElementaryFunctionRValue<SqrtRValue, NodeType::Sqrt> {
public:
    SqrtRValue() = default;
    explicit SqrtRValue(const SymScalar& operand) : ElementaryFunctionRValue(operand) {}

    int GetPrecedence() const override { return Precedence::Default; }
    SCReal EvaluateNumeric(SCReal x) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    // "(" x ")^(1/2)"
    std::u16string MakeOwnText(int options) const override;

    std::u16string GetMathematicaName() const override { return u"Sqrt"; }
    std::u16string GetVisualBasicName(int flag) const override { return flag == 1 ? u"Sqr" : u"Math.Sqrt"; }
    std::u16string GetJavaName() const override { return u"Math.sqrt"; }
    std::u16string GetLuaName() const override { return u"math.sqrt"; }
    std::u16string GetCName() const override { return u"sqrt"; }
    std::u16string GetMapleName() const override { return u"sqrt"; }
    std::u16string GetMuPADName() const override { return u"sqrt"; }
    std::u16string GetDeriveName() const override { return u"sqrt"; }
    std::u16string GetMaximaName() const override { return u"sqrt"; }
    std::u16string GetNspireName() const override { return u"sqrt"; }
    std::u16string GetContentMathMLName() const override { return u"root"; }
};

// gcd(a, b) as the user types it: simplifying it computes the greatest
// common divisor of the expanded operands. Its value is 1. An unsimplified
// node prints "gcd(" a ", " b ")" in every text target, each operand in that
// target's text, so the own syntax reads back; content MathML "gcd".
class GCDRValue : public BinaryRValue {
public:
    GCDRValue() = default;
    GCDRValue(const SymScalar& a, const SymScalar& b) : BinaryRValue(a, b) {}

    int GetTypeId() const override { return NodeType::GCD; }
    SymScalar SimplifyExact() const override;
    SymScalar CreateLike(const SymScalar& a, const SymScalar& b) const override;
    SCReal EvaluateNumeric(SCReal, SCReal) const override { return SCReal(1.0); }
    std::u16string ContentMathMLName() const override { return u"gcd"; }

    std::u16string MakeOwnText(int options) const override;
    std::u16string MakeMathematicaText(int options) const override;
    std::u16string MakeJavaText(int flag) const override;
    std::u16string MakeCText() const override;
    std::u16string MakeCSharpText() const override;
    std::u16string MakeVisualBasicText(int flag) const override;
    std::u16string MakeMapleText(int options) const override;
    std::u16string MakeMuPADText(int options) const override;
    std::u16string MakeDeriveText(int options) const override;
    std::u16string MakeMaximaText(int options) const override;
    std::u16string MakeNspireText(int options) const override;

private:
    // "gcd(" a ", " b ")" with each operand's node printed by the member.
    template <typename Print>
    std::u16string GcdText(Print print) const;
};

// pi * numerator / denominator as a simplified expression: the exact values
// of the inverse trigonometric functions.
SymScalar ExactPiMultiple(int numerator, int denominator);
