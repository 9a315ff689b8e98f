// The unevaluated sum node.
#include "symbolic/nodes/UnevaluatedSumRValue.h"
#include "symbolic/nodes/CodeGenerator.h"

#include <cmath>
#include <vector>

#include "symbolic/core/WideString.h"
#include "symbolic/nodes/CalculusAlgebraHook.h"
#include "symbolic/nodes/DerivativeRValue.h"
#include "symbolic/nodes/ExpressionValueFunction.h"
#include "symbolic/nodes/IntegralRValue.h"
#include "symbolic/nodes/SumRValue.h"

namespace {

// The operand texts of one target joined as head f sep1 k sep2 L sep3 U tail.
template <class TextOf>
std::u16string SumText(const UnevaluatedSumRValue& node, std::u16string_view head, std::u16string_view sep1,
                       std::u16string_view sep2, std::u16string_view sep3, std::u16string_view tail, TextOf textOf)
{
    // The operand order is the same for every target, and only the separators differ. For summand
    // k, index k and bounds 1 and n, the Maple pieces give "sum(k,k=1..n)" and the Mathematica
    // pieces "Sum[k,{k,1,n}]".
    std::u16string s(head);
    s += textOf(node.Summand());
    s += sep1;
    s += textOf(node.Index());
    s += sep2;
    s += textOf(node.Lower());
    s += sep3;
    s += textOf(node.Upper());
    s += tail;
    return s;
}

}  // namespace

// The argument order is the storage order: Summand(), Index(), Lower() and Upper() read operands 0
// to 3.
UnevaluatedSumRValue::UnevaluatedSumRValue(const SymScalar& summand, const SymScalar& index, const SymScalar& lower,
                                           const SymScalar& upper)
    : QuaternaryRValue(summand, index, lower, upper)
{
}

SymScalar UnevaluatedSumRValue::CreateLike(const SymScalar& summand, const SymScalar& index, const SymScalar& lower,
                                           const SymScalar& upper) const
{
    return SymScalar(new UnevaluatedSumRValue(summand, index, lower, upper));
}

// ---------------------------------------------------------------------------
// Texts

std::u16string UnevaluatedSumRValue::MakeOwnText(int options) const
{
    return SumText(*this, u"sum(", u",", u"=", u",", u")",
                   [options](const SymScalar& x) { return x.ToLinearText(options); });
}

std::u16string UnevaluatedSumRValue::MakeMathematicaText(int options) const
{
    return SumText(*this, u"Sum[", u",{", u",", u",", u"}]",
                   [options](const SymScalar& x) { return x->ToMathematicaText(options); });
}

std::u16string UnevaluatedSumRValue::MakeMapleText(int options) const
{
    return SumText(*this, u"sum(", u",", u"=", u"..", u")",
                   [options](const SymScalar& x) { return x->ToMapleText(options); });
}

std::u16string UnevaluatedSumRValue::MakeMuPADText(int options) const
{
    return SumText(*this, u"sum(", u",", u",", u",", u")",
                   [options](const SymScalar& x) { return x->ToMuPADText(options); });
}

std::u16string UnevaluatedSumRValue::MakeDeriveText(int options) const
{
    return SumText(*this, u"sum(", u",", u",", u",", u")",
                   [options](const SymScalar& x) { return x->ToDeriveText(options); });
}

std::u16string UnevaluatedSumRValue::MakeMaximaText(int options) const
{
    return SumText(*this, u"sum(", u",", u",", u",", u")",
                   [options](const SymScalar& x) { return x->ToMaximaText(options); });
}

std::u16string UnevaluatedSumRValue::MakeNspireText(int options) const
{
    return SumText(*this, u"sum(", u",", u",", u",", u")",
                   [options](const SymScalar& x) { return x->ToNspireText(options); });
}

std::u16string UnevaluatedSumRValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    // Content MathML expects the qualifiers (bvar, lowlimit, uplimit) between the operator and its
    // argument, so the summand comes last although it is operand 0.
    return MathMLApply(MathMLEmptyElement(u"sum") + u"<bvar>" + Index()->ToContentMathML(options) +
                       u"</bvar><lowlimit>" + Lower()->ToContentMathML(options) + u"</lowlimit><uplimit>" +
                       Upper()->ToContentMathML(options) + u"</uplimit>" + Summand()->ToContentMathML(options));
}

// ---------------------------------------------------------------------------
// Calculus

// d/dv sum(f, k, L, U) -> sum(df/dv, k, L, U);  d/dk sum(f, k, L, U) -> 0
SymScalar UnevaluatedSumRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    // This test comes before the one for the index, because a bound lies outside the binding:
    // sum(f, k, 1, k) by k does depend on k and must not become 0.
    if (Lower()->GetDependencyMark() != DependencyMark::Independent ||
        Upper()->GetDependencyMark() != DependencyMark::Independent)
        return SymScalar(new DerivativeRValue(Self(), variable));
    // Without this case the summand would be differentiated by its own bound index: sum(k^2, k, 1,
    // 3) would turn into sum(2*k, k, 1, 3), which is 12, instead of 0.
    if (variable.Equals(Index()))
        return Integer(0);
    return CreateLike(Summand()->Derivative(variable), Index(), Lower(), Upper());
}

// sum(f, k, L, U) with k := c -> sum(f, k, L[k := c], U[k := c])
SymScalar UnevaluatedSumRValue::Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const
{
    return SubstituteOutsideBinding(*this, variable, value, descend);
}

// Both queries look at the summand alone; the bounds have no say.
bool UnevaluatedSumRValue::IsExpandable() const { return CalculusOperandIsExpandable(Summand()); }
bool UnevaluatedSumRValue::IsExpanded() const { return CalculusOperandIsExpanded(Summand()); }

// sum(a + b, k, L, U) -> sum(a, k, L, U) + sum(b, k, L, U), each in closed form
SymScalar UnevaluatedSumRValue::Expand() const
{
    const SymScalar split = SplitOverFirstOperandSum(*this);
    const CalculusAlgebraHook* algebra = GetCalculusAlgebraHook();
    // The hook pointer is fetched once, so the null test and the calls below use the same table.
    // The type test is what permits the cast to SumRValue.
    if (algebra == nullptr || split.GetTypeId() != NodeType::Sum)
        return split;
    std::vector<SymScalar> terms;
    // A term of the split that is not an unevaluated sum is kept as it is; the type test also
    // guards the cast.
    for (const SymScalar& term : static_cast<const SumRValue&>(*split).Operands())
        terms.push_back(term.GetTypeId() == NodeType::UnevaluatedSum
                            ? algebra->evaluateClosedForm(static_cast<const UnevaluatedSumRValue&>(*term))
                            : term);
    // Closed forms may share like terms, as n*(n+1)/2 and n do for sum(k + 1, k, 1, n), so the new
    // sum is simplified as a whole.
    return SymScalar(new SumRValue(std::move(terms))).Simplify();
}

// ---------------------------------------------------------------------------
// Numeric value

namespace {

// f(L) + f(L + 1) + ... while the index stays below U + 1e-12.
SCReal AddTerms(const SymScalar& summand, const SymScalar& index, SCReal lower, SCReal upper)
{
    const SCReal indeterminate = SCReal::ConstructFromKind(SCReal::Indeterminate);
    // The margin absorbs rounding in a computed bound: with an upper bound of 2.9999999999999996
    // the term at 3 is still added.
    const SCReal end = SCRealAdd(upper, SCReal(1e-12));
    // This has to precede the comparisons. A NaN bound would pass the term cap, since comparisons
    // with NaN are false.
    if (lower.kind != SCReal::Finite || upper.kind != SCReal::Finite || !std::isfinite(lower.value) ||
        !std::isfinite(upper.value))
        return indeterminate;
    // An empty range has the value 0, not indeterminate: bounds 5 and 3 give 0.
    if (!SCRealLessEqual(lower, end))
        return SCReal(0.0);
    // Past 2^53 adding 1 no longer moves the index; the term cap ends long
    // before that.
    if (end.value - lower.value >= UnevaluatedSumRValue::kMaxNumericTerms)
        return indeterminate;
    // From here on there are at most kMaxNumericTerms terms. Bounds 1 and 1000000 get this far
    // with a difference of about 999999; bounds 0 and 1000000 do not.
    ExpressionValueFunction f(summand, index);
    SCReal sum(0.0);
    // The index starts at the lower bound as given and is not rounded: bounds 0.5 and 3 add the
    // terms at 0.5, 1.5 and 2.5.
    for (SCReal t = lower; SCRealLessEqual(t, end); t = SCRealAdd(t, SCReal(1.0)))
        sum = SCRealAdd(sum, f.Evaluate(t));
    return sum;
}

}  // namespace

SCReal UnevaluatedSumRValue::EvaluateNumeric(SCReal, SCReal, SCReal lower, SCReal upper) const
{
    // The values passed for the summand and the index are ignored: a single number cannot stand
    // for a summand that changes from term to term.
    return AddTerms(Summand(), Index(), lower, upper);
}

SCReal UnevaluatedSumRValue::ComputeWithValues(const SymScalar& variable, SCReal value) const
{
    // The bounds are evaluated at the value even when the variable is the index, because they lie
    // outside the binding.
    const SCReal lower = Lower()->EvaluateWithValues(variable, value);
    const SCReal upper = Upper()->EvaluateWithValues(variable, value);
    // For the index itself the summand stays untouched, as AddTerms supplies the index values.
    // With k = 3, sum(k^2, k, 1, k) is 1 + 4 + 9 = 14; putting 3 into the summand first would give
    // 9 + 9 + 9 = 27.
    return AddTerms(variable.Equals(Index()) ? Summand() : WithVariableValue(Summand(), variable, value), Index(),
                    lower, upper);
}

// Generator text

std::u16string UnevaluatedSumRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    // The generator receives the whole node, not finished operand texts, so the form of the sum is
    // left to it.
    return generator.SumText(*this);
}
