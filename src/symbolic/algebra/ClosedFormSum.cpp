// The closed form of a sum node: written out when it has few terms,
// otherwise F(upper + 1) - F(lower) for an antidifference F of the summand
// (Bernoulli polynomials for powers of the index, the rules of
// IndefiniteSumGenerators.h for exponentials and trigonometric functions).
// Everything else stays a sum node.
#include "symbolic/nodes/UnevaluatedSumRValue.h"

#include <cmath>
#include <memory>
#include <vector>

#include "symbolic/algebra/CalculusCoefficients.h"
#include "symbolic/algebra/IndefiniteSumGenerators.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/core/SCBigInteger.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/NaryRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/SumRValue.h"

namespace {

// Sums whose bounds differ by less than this are written out term by term.
constexpr int kMaxTermByTermDifference = 15;
// Powers of the index beyond this stay unevaluated.
constexpr int kMaxPowerOfIndex = 255;

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

SymScalar ClosedFormOf(const UnevaluatedSumRValue& like, const SymScalar& summand)
{
    const SymScalar node = like.CreateLike(summand, like.Index(), like.Lower(), like.Upper());
    return static_cast<const UnevaluatedSumRValue&>(*node).EvaluateClosedForm();
}

// A number node whose value is not finite (infinite, indeterminate).
bool IsNonFiniteNumber(const SymScalar& e)
{
    if (!e->IsNumber())
        return false;
    const SCReal v = e->GetNumericValue();
    return v.kind != SCReal::Finite || !std::isfinite(v.value);
}

// A number node with an integral value, written to n when it fits in int.
bool IntegralNumber(const SymScalar& e, long long& n)
{
    if (!e->IsNumber() || IsNonFiniteNumber(e))
        return false;
    if (e.GetTypeId() == NodeType::Integer) {
        const SCBigInteger& value = static_cast<const RVInteger&>(*e).GetValue();
        // Large differences only need to be known as large.
        n = value.FitsSmall() ? value.ToShort() : (value.IsNegative() ? -1000000 : 1000000);
        return true;
    }
    const double v = e->GetNumericValue().value;
    if (v != std::floor(v) || std::abs(v) > 1e15)
        return false;
    n = static_cast<long long>(v);
    return true;
}

SCBigRational RationalOf(int numerator, int denominator)
{
    return SCBigRational::ConstructFromParts(SCBigInteger::ConstructFromInt(numerator),
                                             SCBigInteger::ConstructFromInt(denominator));
}

SCBigRational RationalOf(const SCBigInteger& n)
{
    return SCBigRational::ConstructFromParts(n, SCBigInteger::ConstructFromInt(1));
}

SCBigInteger Binomial(int n, int k)
{
    return SCBigBinomial(SCBigInteger::ConstructFromInt(n), static_cast<std::uint16_t>(k));
}

// B_0 .. B_n with B_1 = -1/2, from sum over j <= m of C(m+1, j) B_j = 0.
std::vector<SCBigRational> BernoulliNumbers(int n)
{
    std::vector<SCBigRational> b{RationalOf(1, 1)};
    for (int m = 1; m <= n; ++m) {
        AlgebraCancel::ThrowIfCancelled();
        SCBigRational sum = RationalOf(0, 1);
        for (int j = 0; j < m; ++j)
            sum = SCBigRationalAdd(sum, SCBigRationalMultiply(RationalOf(Binomial(m + 1, j)), b[j]));
        b.push_back(SCBigRationalMultiply(sum, RationalOf(-1, m + 1)));
    }
    return b;
}

SymScalar RationalNode(const SCBigRational& r) { return RVRational::MakeReduced(r.GetNumerator(), r.GetDenominator()); }

// One closed-form evaluation of a sum node with f, k, L and U.
class ClosedFormStep {
public:
    explicit ClosedFormStep(const UnevaluatedSumRValue& node)
        : node_(node), f_(node.Summand()), k_(node.Index())
    {
    }

    SymScalar Run() const;
    SymScalar SumTermByTerm(long long count) const;

private:
    SymScalar Self() const { return node_.Self(); }
    SymScalar EvaluateSum() const;
    SymScalar EvaluateProduct() const;
    SymScalar EvaluatePower() const;
    SymScalar EvaluateWithGenerator(const TranscendentalIndefiniteSumGenerator& rule, const SymScalar& u) const;

    const UnevaluatedSumRValue& node_;
    const SymScalar& f_;
    const SymScalar& k_;
};

std::unique_ptr<TranscendentalIndefiniteSumGenerator> RuleForFunction(int typeId)
{
    switch (typeId) {
    case NodeType::Exp: return std::make_unique<ExpIndefiniteSumGenerator>();
    case NodeType::Sin: return std::make_unique<SinIndefiniteSumGenerator>();
    case NodeType::Cos: return std::make_unique<CosIndefiniteSumGenerator>();
    case NodeType::Sinh: return std::make_unique<SinhIndefiniteSumGenerator>();
    case NodeType::Cosh: return std::make_unique<CoshIndefiniteSumGenerator>();
    default: return nullptr;
    }
}

bool IsDegreeTrig(const SymScalar& f)
{
    switch (f.GetTypeId()) {
    case NodeType::Sin: return static_cast<const SinRValue&>(*f).IsDegrees();
    case NodeType::Cos: return static_cast<const CosRValue&>(*f).IsDegrees();
    default: return false;
    }
}

SymScalar ClosedFormStep::Run() const
{
    if (IsNonFiniteNumber(node_.Lower()) || IsNonFiniteNumber(node_.Upper()))
        return Self();
    SymScalar difference = SymSubtract(node_.Upper(), node_.Lower());
    difference.MakeUnique();
    difference = difference.Simplify();
    long long m = 0;
    if (IntegralNumber(difference, m)) {
        if (m < kMaxTermByTermDifference)
            return SumTermByTerm(m + 1);
    } else if (difference->IsNumber()) {
        // Bounds that are not a whole number of steps apart: the sum stops
        // short of the upper bound, which no antidifference knows.
        return Self();
    }
    // sum of c -> (U + 1 - L) c   for c free of k
    if (IsFreeOf(f_, k_))
        return node_.DifferenceAtLimits(SymMultiply(f_, k_));
    // f(k degrees) -> f(k pi/180)
    if (IsDegreeTrig(f_)) {
        const SymScalar radians = f_->ToRadianTrig().Simplify();
        return IsDegreeTrig(radians) ? Self() : ClosedFormOf(node_, radians);
    }
    switch (f_.GetTypeId()) {
    case NodeType::Sum: return EvaluateSum();
    case NodeType::Product: return EvaluateProduct();
    case NodeType::Power: return EvaluatePower();
    default: break;
    }
    if (const auto rule = RuleForFunction(f_.GetTypeId()))
        return EvaluateWithGenerator(*rule, f_->GetFirstOperand());
    // sum of k -> k^2/2 - k/2 at the limits
    if (f_.Equals(k_))
        return node_.DifferenceAtLimits(
            SymSubtract(SymDivide(SymPower(k_, Int(2)), Int(2)), SymDivide(k_, Int(2))));
    return Self();
}

// f(L) + f(L + 1) + ... (count terms); 0 for a count of 0 or less
SymScalar ClosedFormStep::SumTermByTerm(long long count) const
{
    SymScalar sum = Int(0);
    SymScalar t = node_.Lower();
    for (long long i = 0; i < count; ++i) {
        AlgebraCancel::ThrowIfCancelled();
        sum = SymAdd(sum, f_.SubstituteVariable(k_, t, false));
        t = SymAdd(t, Int(1));
    }
    return sum.Simplify();
}

// sum of (a + b) -> sum of a + sum of b, each in closed form
SymScalar ClosedFormStep::EvaluateSum() const
{
    std::vector<SymScalar> terms;
    for (const SymScalar& term : static_cast<const NaryRValue&>(*f_).Operands())
        terms.push_back(ClosedFormOf(node_, term));
    return SymScalar(new SumRValue(std::move(terms))).Simplify();
}

// sum of c g -> c (sum of g)   for c free of k
SymScalar ClosedFormStep::EvaluateProduct() const
{
    SymScalar constant = Int(1);
    SymScalar varying = Int(1);
    for (const SymScalar& factor : static_cast<const NaryRValue&>(*f_).Operands()) {
        if (IsFreeOf(factor, k_))
            constant = SymMultiply(constant, factor);
        else
            varying = SymMultiply(varying, factor);
    }
    if (constant.IsOne())
        return Self();
    varying = varying.Simplify();
    // A product that simplifies back to itself would be split for ever.
    if (varying.Equals(f_))
        return Self();
    return SymMultiply(constant, ClosedFormOf(node_, varying)).Simplify();
}

// k^n -> Bernoulli antidifference   for 1 <= n <= 255;   c^(a k + b) -> power rule
SymScalar ClosedFormStep::EvaluatePower() const
{
    const SymScalar base = f_->GetFirstOperand();
    const SymScalar exponent = f_->GetSecondOperand();
    if (exponent.GetTypeId() == NodeType::Integer && exponent->IsSmallInteger()) {
        const int n = static_cast<const RVInteger&>(*exponent).GetValue().ToShort();
        if (n >= 1 && n <= kMaxPowerOfIndex && base.Equals(k_))
            return node_.DifferenceAtLimits(node_.PowerAntidifference(n));
        return Self();
    }
    if (!IsFreeOf(base, k_))
        return Self();
    return EvaluateWithGenerator(PowerIndefiniteSumGenerator(base), exponent);
}

// f(a k + b) -> F at the limits   only where no denominator of F is 0
SymScalar ClosedFormStep::EvaluateWithGenerator(const TranscendentalIndefiniteSumGenerator& rule,
                                                const SymScalar& u) const
{
    SymScalar a, b;
    if (!LinearCoefficients(u, k_, a, b))
        return Self();
    // cos(2 pi k) would divide by sin(2 pi): such sums stay as they are.
    for (const SymScalar& denominator : rule.Denominators(a)) {
        SymScalar d = denominator.Simplify();
        d.ReevaluateNumeric();
        if (d.IsZero() || IsNearZero(d) || d.GetValue().kind != SCReal::Finite)
            return Self();
    }
    return node_.DifferenceAtLimits(rule.Antidifference(a, b, k_));
}

}  // namespace

SymScalar UnevaluatedSumRValue::EvaluateClosedForm() const
{
    AlgebraCancel::ThrowIfCancelled();
    return ClosedFormStep(*this).Run();
}

SymScalar UnevaluatedSumRValue::DifferenceAtLimits(const SymScalar& antidifference) const
{
    const SymScalar atEnd = antidifference.SubstituteVariable(Index(), SymAdd(Upper(), Int(1)), false);
    const SymScalar atStart = antidifference.SubstituteVariable(Index(), Lower(), false);
    return SymSubtract(atEnd, atStart).Simplify();
}

// B_n(k) = sum over j of C(n, j) B_j k^(n-j)
SymScalar UnevaluatedSumRValue::BernoulliPolynomial(int n) const
{
    const std::vector<SCBigRational> numbers = BernoulliNumbers(n);
    std::vector<SymScalar> terms;
    for (int j = 0; j <= n; ++j) {
        const SCBigRational c = SCBigRationalMultiply(RationalOf(Binomial(n, j)), numbers[j]);
        if (!c.GetNumerator().IsZero())
            terms.push_back(SymMultiply(RationalNode(c), SymPower(Index(), Int(n - j))));
    }
    return SymScalar(new SumRValue(std::move(terms))).Simplify();
}

SymScalar UnevaluatedSumRValue::PowerAntidifference(int n) const
{
    return SymDivide(BernoulliPolynomial(n + 1), Int(n + 1)).Expand();
}
