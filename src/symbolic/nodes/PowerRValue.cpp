// The power node: texts, numeric value, predicates, the power rule and exact
// simplification. Expansion, fractions, common factors and the
// trigonometric rewrites are in PowerRValueAlgebra.cpp.
#include "symbolic/nodes/PowerRValue.h"

#include "symbolic/nodes/CodeGenerator.h"

#include <algorithm>
#include <cmath>

#include "symbolic/nodes/OperandFunctionals.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/ScaledValue.h"
#include "symbolic/nodes/LogicalRValue.h"

namespace {

const SCBigInteger* IntegerValue(const SymScalar& x)
{
    return x.GetTypeId() == NodeType::Integer ? &static_cast<const RVInteger&>(*x).GetValue() : nullptr;
}

// An integer exponent whose value fits a signed 16-bit number.
bool IsSmallIntegerValue(const SymScalar& x)
{
    const SCBigInteger* v = IntegerValue(x);
    return v != nullptr && !v->IsSpecial() && v->FitsSmall();
}

bool IsIndeterminateNode(const SymScalar& x) { return x.GetTypeId() == NodeType::Indeterminate; }

// The factors of `positive` known not 0, the others multiplied into rest
// (both simplified).
SymScalar KeepNonZeroFactors(const SymScalar& positive, SymScalar& rest)
{
    if (positive.GetTypeId() != NodeType::Product) {
        if (positive->IsKnownNonZero())
            return positive;
        rest = SymMultiply(positive, rest).Simplify();
        return SymScalar::ConstructInt(1);
    }
    SymScalar kept = SymScalar::ConstructInt(1);
    for (const SymScalar& factor : static_cast<const ProductRValue&>(*positive).Operands()) {
        if (factor->IsKnownNonZero())
            kept = SymMultiply(kept, factor);
        else
            rest = SymMultiply(factor, rest);
    }
    rest = rest.Simplify();
    return kept.Simplify();
}

// "(" a ")^(" b ")"
template <class TextOf>
std::u16string Caret(const SymScalar& a, const SymScalar& b, TextOf textOf)
{
    return u"(" + textOf(a) + u")^(" + textOf(b) + u")";
}

// name "(" a "," b ")"
std::u16string Call(std::u16string_view name, const std::u16string& a, const std::u16string& b)
{
    std::u16string s(name);
    s += u"(";
    s += a;
    s += u",";
    s += b;
    s += u")";
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Per-target text

std::u16string PowerRValue::MakeOwnText(int options) const
{
    return Caret(Base(), Exponent(), [options](const SymScalar& x) { return x.ToLinearText(options); });
}

std::u16string PowerRValue::MakeMathematicaText(int options) const
{
    return Caret(Base(), Exponent(),
                 [options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Mathematica, options); });
}

std::u16string PowerRValue::MakeJavaText(int flag) const
{
    if (flag != 0)
        return Call(u"safePow", Base()->ToJavaText(flag), Exponent()->ToJavaText(flag));
    return Call(u"Math.pow", Base()->ToJavaText(0), Exponent()->ToJavaText(0));
}

std::u16string PowerRValue::MakeCText() const { return Call(u"pow", Base()->ToCText(), Exponent()->ToCText()); }

std::u16string PowerRValue::MakeCSharpText() const
{
    return Call(u"Math.Pow", Base()->ToCSharpText(), Exponent()->ToCSharpText());
}

std::u16string PowerRValue::MakeVisualBasicText(int flag) const
{
    return Caret(Base(), Exponent(), [flag](const SymScalar& x) { return x->ToVisualBasicText(flag); });
}

std::u16string PowerRValue::MakeMapleText(int options) const
{
    return Caret(Base(), Exponent(),
                 [options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Maple, options); });
}

std::u16string PowerRValue::MakeMuPADText(int options) const
{
    return Caret(Base(), Exponent(),
                 [options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::MuPAD, options); });
}

std::u16string PowerRValue::MakeDeriveText(int options) const
{
    return Caret(Base(), Exponent(),
                 [options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Derive, options); });
}

std::u16string PowerRValue::MakeMaximaText(int options) const
{
    return Caret(Base(), Exponent(),
                 [options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Maxima, options); });
}

std::u16string PowerRValue::MakeNspireText(int options) const
{
    return Caret(Base(), Exponent(),
                 [options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Nspire, options); });
}

// b^(-a) -> 1/b^a;  b^(1/2) -> root(b);  else power(b, e).
std::u16string PowerRValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    SymScalar absolute;
    if (Exponent()->SplitNegativeSign(absolute)) {
        const SymScalar denominator = absolute.IsOne() ? Base() : CreateLike(Base(), absolute);
        std::u16string content = MathMLEmptyElement(u"divide");
        content += SymScalar::ConstructInt(1)->ToContentMathML(options);
        content += denominator->ToContentMathML(options);
        return MathMLApply(content);
    }
    if (Exponent()->IsOneHalf())
        return MathMLApply(MathMLEmptyElement(u"root") + Base()->ToContentMathML(options));
    return BinaryRValue::MakeContentMathML(options);
}

// ---------------------------------------------------------------------------
// Numeric value and family

SymScalar PowerRValue::CreateLike(const SymScalar& a, const SymScalar& b) const
{
    return SymScalar(new PowerRValue(a, b));
}

// A base that is an exact number beyond the double range is taken in scaled
// form (the compiled evaluation leaves such powers to the node).
SCReal PowerRValue::EvaluateNumeric(SCReal a, SCReal b) const
{
    const SCReal plain = NodePowerValue(a, b);
    return IsNormalNumber(a) || !IsWideNumberBase(Base()) ? plain : ScaledPowerValue(Base(), Exponent(), b, plain);
}

// ---------------------------------------------------------------------------
// Predicates

bool PowerRValue::IsEvenRoot() const
{
    if (Exponent().GetTypeId() != NodeType::Rational)
        return false;
    const SCBigInteger& denominator = static_cast<const RVRational&>(*Exponent()).GetDenominator();
    return !denominator.IsSpecial() && denominator.IsEven();
}

bool PowerRValue::IsPolynomialComposite() const
{
    const SCBigInteger* e = IntegerValue(Exponent());
    return e != nullptr && !e->IsSpecial() && !e->IsNegative() && !e->IsZero();
}

bool PowerRValue::HasIntegerExponent() const { return Exponent().GetTypeId() == NodeType::Integer; }

bool PowerRValue::IsPositivePowerOf(const SymScalar& x) const
{
    return IsPolynomialComposite() && SymScalar::CompareCanonically(Base(), x) == 0;
}

bool PowerRValue::IsExpandable() const
{
    const SCBigInteger* e = IntegerValue(Exponent());
    if (e == nullptr || e->IsSpecial() || e->IsNegative() || e->GetCount() != 1)
        return false;
    const int base = Base().GetTypeId();
    return base == NodeType::Sum || base == NodeType::Product;
}

// A base known not negative gives 1; an integer exponent keeps the base's
// sign when odd and gives 1 when even; an even root gives 1.
std::int32_t PowerRValue::GetSignCode() const
{
    const std::int32_t base = Base()->GetSignCode();
    // A power of a value in (0, pi) is positive, but need not stay below pi.
    if (base == SignCode::Positive || base == SignCode::BetweenZeroAndPi)
        return SignCode::Positive;
    if (const SCBigInteger* e = IntegerValue(Exponent()); e != nullptr && !e->IsSpecial())
        return e->IsEven() ? SignCode::Positive : base;
    return IsEvenRoot() ? SignCode::Positive : SignCode::Unknown;
}

bool PowerRValue::IsKnownNonZero() const
{
    return Base()->IsKnownNonZero() && !Exponent()->IsInfinite();
}

std::uint16_t PowerRValue::SmallExponent() const
{
    const SCBigInteger* e = IntegerValue(Exponent());
    if (e == nullptr)
        return 0;
    // Beyond 16 bits the exponent saturates instead of wrapping to its low digit.
    return e->GetCount() > 1 ? 0xFFFF : e->GetDigit(0);
}

SymScalar PowerRValue::SplitNumericExponent(SymScalar& base) const
{
    if (Exponent()->IsNumber()) {
        base = Base();
        return Exponent();
    }
    base = Self();
    return Integer(1);
}

SymScalar PowerRValue::NumericExponent() const { return Exponent()->IsNumber() ? Exponent() : Integer(1); }

int PowerRValue::CompareIgnoringNumericExponent(const RValue& other, const SymScalarComparison& comparison) const
{
    if (other.GetTypeId() == NodeType::Power) {
        const auto& power = static_cast<const PowerRValue&>(other);
        if (Exponent()->IsNumber() && power.Exponent()->IsNumber())
            return comparison.Compare(Base(), power.Base());
        return comparison.Compare(*this, other);
    }
    if (Exponent()->IsNumber())
        return comparison.Compare(*Base(), other);
    return comparison.Compare(*this, other);
}

// ---------------------------------------------------------------------------
// Calculus

// (b^e)' = (b' e + b e' ln b) b^(e - 1); a term whose operand does not depend
// on the variable is left out.
SymScalar PowerRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    const SymScalar& b = Base();
    const SymScalar& e = Exponent();
    const bool baseDepends = b->GetDependencyMark() != DependencyMark::Independent;
    const bool exponentDepends = e->GetDependencyMark() != DependencyMark::Independent;
    SymScalar f;
    if (!baseDepends)
        f = SymMultiply(SymMultiply(b, e->Derivative(variable)), SymLog(b));
    else if (!exponentDepends)
        f = SymMultiply(b->Derivative(variable), e);
    else
        f = SymAdd(SymMultiply(b->Derivative(variable), e),
                   SymMultiply(SymMultiply(b, e->Derivative(variable)), SymLog(b)));
    return SymMultiply(f, SymPower(b, SymSubtract(e, Integer(1))));
}

SymScalar PowerRValue::DerivativeWithRespectTo(const SymScalar& p) const
{
    if (!IsPolynomialComposite())
        return RValue::DerivativeWithRespectTo(p);
    const SymScalar& b = Base();
    const SymScalar& e = Exponent();
    return SymMultiply(SymMultiply(b->DerivativeWithRespectTo(p), e), SymPower(b, SymSubtract(e, Integer(1))));
}

std::uint16_t PowerRValue::Degree(const SymScalar& p) const
{
    if (!IsPolynomialComposite())
        return RValue::Degree(p);
    const unsigned degree = static_cast<unsigned>(Base()->Degree(p)) * SmallExponent();
    return static_cast<std::uint16_t>(std::min(degree, 65535u));
}

// ---------------------------------------------------------------------------
// Exact simplification

bool PowerRValue::HasCanonicalOperands() const
{
    return ProductRValue::IsCanonicalOperand(Base()) && ProductRValue::IsCanonicalOperand(Exponent());
}

SymScalar PowerRValue::SimplifyOperands() const
{
    if (HasCanonicalOperands())
        return Unchanged();
    return BinaryRValue::SimplifyOperands();
}

SymScalar PowerRValue::SimplifyExact() const
{
    // A marked power is its own canonical form.
    if (IsMarkedCanonical())
        return Self();
    const SymScalar& b = Base();
    const SymScalar& e = Exponent();
    // indeterminate^e, b^indeterminate -> indeterminate
    if (IsIndeterminateNode(b))
        return b;
    if (IsIndeterminateNode(e))
        return e;
    // Bases and exponents are 0 only when exactly 0: (1e-9)^(1/2) is no 0.
    if (b.IsExactZero()) {
        // 0^0 -> 1;  0^(negative) -> +infinity;  0^(positive) -> 0, for an
        // exponent known not 0 (0^(y^2) is 1 at y = 0)
        if (e.IsExactZero())
            return Integer(1);
        if (e->IsKnownNegative())
            return SymScalar(new RVInfiniteNumber(1));
        if (e->IsKnownPositive() && e->IsKnownNonZero())
            return Integer(0);
    }
    // 1^e -> 1;  b^0 -> 1
    if (b.IsOne() || e.IsExactZero())
        return Integer(1);
    // b^1 -> b
    if (e.IsOne())
        return b;
    // numbers: exact power
    if (b->IsNumber() && e->IsNumber())
        return static_cast<const RVNumeric&>(*b).Power(e);
    switch (b.GetTypeId()) {
    case NodeType::Product:
        return SimplifyPowerOfProduct();
    case NodeType::Power:
        return SimplifyPowerOfPower();
    case NodeType::Fabs:
        // |u|^n -> u^n   for a small even integer n
        if (IsSmallIntegerValue(e) && IntegerValue(e)->IsEven())
            return SymPower(b->GetFirstOperand(), e).Simplify();
        return Self();
    default:
        return Self();
    }
}

// (x y)^n -> x^n y^n   for integer n;
// (p r)^e -> p^e r^e   for the factors p known not negative when the rest r
// is 1, for those known positive and not 0 otherwise ((x^2 z)^(1/2) is 0 at
// x = 0, z < 0, where |x| z^(1/2) is undefined); never when the rest r is a
// constant (a negative number keeps the power whole).
SymScalar PowerRValue::SimplifyPowerOfProduct() const
{
    const SymScalar& e = Exponent();
    SymScalar b = Base();
    b.MakeUnique();
    if (e.GetTypeId() == NodeType::Integer) {
        PowerFunctional power(e);
        b->ApplyFunctionalToOperands(power);
        return b->SimplifyExact();
    }
    SymScalar rest;
    SymScalar positive = static_cast<const ProductRValue&>(*b).SplitKnownPositiveFactors(rest);
    if (!rest.IsOne() && !positive->IsKnownNonZero())
        positive = KeepNonZeroFactors(positive, rest);
    if (positive.IsOne())
        return Self();
    if (!rest.IsOne() && rest->IsConstant())
        return Self();
    if (positive.GetTypeId() == NodeType::Product) {
        positive.MakeUnique();
        PowerFunctional power(e);
        positive->ApplyFunctionalToOperands(power);
    } else {
        positive = SymPower(positive, e);
    }
    if (!rest.IsOne())
        positive = SymMultiply(positive, SymPower(rest, e));
    return positive.Simplify();
}

namespace {

// d a number that is not an integer while d e is one: then s^d has no value
// where s < 0 and s^(d e) has (sqrt(s)^2 at s = -2).
bool WholeFromFraction(const SymScalar& d, const SymScalar& e)
{
    if (!d->IsNumber() || d.GetTypeId() == NodeType::Integer)
        return false;
    const SymScalar product = SymMultiply(d, e).Simplify();
    if (product.GetTypeId() == NodeType::Integer)
        return true;
    return product.GetTypeId() == NodeType::Real && product.GetValue().kind == SCReal::Finite &&
           std::trunc(product.GetValue().value) == product.GetValue().value;
}

}  // namespace

RootsHaveValuesScope::RootsHaveValuesScope(bool open) : open_(open)
{
    if (!open_)
        return;
    if (depth_++ == 0)
        CanonicalMarks::Invalidate();
}

RootsHaveValuesScope::~RootsHaveValuesScope()
{
    if (open_ && --depth_ == 0)
        CanonicalMarks::Invalidate();
}

// (s^d)^e -> s^(d e)    for integer e (unless s may be negative and a
//                        fraction d makes d e whole, and roots are not known
//                        to have values), s known positive, or d = -1;
// (s^d)^e -> |s|^(e d)  for a small even integer d.
SymScalar PowerRValue::SimplifyPowerOfPower() const
{
    const SymScalar& e = Exponent();
    const SymScalar s = Base()->GetFirstOperand();
    const SymScalar d = Base()->GetSecondOperand();
    if (s->IsKnownPositive() || d->IsMinusOne())
        return SymPower(s, SymMultiply(d, e)).Simplify();
    if (e.GetTypeId() == NodeType::Integer && (RootsHaveValuesScope::IsOpen() || !WholeFromFraction(d, e)))
        return SymPower(s, SymMultiply(d, e)).Simplify();
    if (IsSmallIntegerValue(d) && IntegerValue(d)->IsEven())
        return SymPower(SymAbs(s), SymMultiply(e, d)).Simplify();
    return Self();
}

// Generator text

std::u16string PowerRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    return generator.PowerText(Base()->ToGeneratorText(generator), Exponent()->ToGeneratorText(generator));
}
