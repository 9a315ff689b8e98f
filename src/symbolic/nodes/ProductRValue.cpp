// The n-ary product: numeric value, texts, product rule, canonical form,
// expansion and the trigonometric and exponential product formulas. Common
// factors, fractions and signs are in ProductRValueFactors.cpp.
#include "symbolic/nodes/ProductRValue.h"

#include <algorithm>
#include <array>

#include "symbolic/nodes/OperandFunctionals.h"
#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/DivideRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/ScaledValue.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/TermDecomposer.h"
#include "symbolic/nodes/PolynomialAlgebraHook.h"
#include "symbolic/nodes/LogicalRValue.h"

namespace {

// Passes of merging like factors; a merge can expose new like factors (a
// merged power that simplifies into a product), so a few passes are made.
constexpr int kMaxCollectPasses = 8;

// Products up to this many factors are tried by the short path first.
constexpr std::size_t kSmallProduct = ProductRValue::kSmallProductFactors;

// Gives a product made by a shortcut of the canonical form the mark that
// Simplify would give it: the shortcut's product simplifies to itself, so
// it is marked when its factors are canonical operands.
void MarkWhenFactorsCanonical(const SymScalar& r)
{
    if (r.GetTypeId() != NodeType::Product)
        return;
    for (const SymScalar& factor : static_cast<const ProductRValue&>(*r).Operands()) {
        if (!ProductRValue::IsCanonicalOperand(factor))
            return;
    }
    r->MarkCanonical();
}

}  // namespace

// ---------------------------------------------------------------------------
// Numeric value

namespace {

// The factors' values multiplied in list order. Where a factor or a partial
// product left the normal doubles and exact numbers beyond the double range
// are among the factors, the product formed in scaled form instead, the
// other factors' values taken from `source` (the compiled evaluation leaves
// such products to the node).
template <class ValueOf>
SCReal ProductValue(const NaryRValue::OperandList& factors, ValueOf valueOf, const OperandValues& source)
{
    SCReal acc(1.0);
    bool normal = true;
    for (const SymScalar& factor : factors) {
        const SCReal value = valueOf(factor);
        acc = SCRealMultiply(acc, value);
        // Branch-free: this loop is the hot path of node-by-node evaluation.
        normal &= IsNormalNumber(value) & IsNormalNumber(acc);
    }
    return normal || !HasWideNumberFactors(factors) ? acc : ScaledProductValue(factors, acc, source);
}

}  // namespace

SCReal ProductRValue::GetNumericValue() const
{
    return ProductValue(Operands(), [](const SymScalar& factor) { return factor.GetValue(); },
                        OperandValues{OperandValues::Kind::Numeric});
}

SCReal ProductRValue::ComputeWithValues(const SymScalar& variable, SCReal value) const
{
    return ProductValue(
        Operands(), [&](const SymScalar& factor) { return factor->EvaluateWithValues(variable, value); },
        OperandValues{OperandValues::Kind::WithValue, &variable, value});
}

// Factors are refreshed last to first, then multiplied in list order.
void ProductRValue::UpdateCachedValue()
{
    const OperandList& factors = Operands();
    for (std::size_t i = factors.size(); i-- > 0;)
        factors[i]->RefreshCachedValue();
    SetCachedValue(
        ProductValue(factors, [](const SymScalar& factor) { return factor->GetCachedValue(); }, OperandValues{}));
}

// ---------------------------------------------------------------------------
// Per-target text: "(" factors joined by "*" ")"

std::u16string ProductRValue::MakeOwnText(int options) const { return JoinOwnTexts(u"(", u"*", u")", options); }

std::u16string ProductRValue::MakeMathematicaText(int options) const
{
    return JoinOperandTexts(u"(", u"*", u")", [options](const SymScalar& x) {
        return AlgebraOperandText(x, CodeTarget::Mathematica, options);
    });
}

std::u16string ProductRValue::MakeJavaText(int flag) const
{
    return JoinOperandTexts(u"(", u"*", u")", [flag](const SymScalar& x) { return x->ToJavaText(flag); });
}

std::u16string ProductRValue::MakeCText() const
{
    return JoinOperandTexts(u"(", u"*", u")", [](const SymScalar& x) { return x->ToCText(); });
}

std::u16string ProductRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    return JoinOperandTexts(u"(", u"*", u")",
                            [&generator](const SymScalar& x) { return x->ToGeneratorText(generator); });
}

std::u16string ProductRValue::MakeCSharpText() const
{
    return JoinOperandTexts(u"(", u"*", u")", [](const SymScalar& x) { return x->ToCSharpText(); });
}

std::u16string ProductRValue::MakeVisualBasicText(int flag) const
{
    return JoinOperandTexts(u"(", u"*", u")", [flag](const SymScalar& x) { return x->ToVisualBasicText(flag); });
}

std::u16string ProductRValue::MakeMapleText(int options) const
{
    return JoinOperandTexts(
        u"(", u"*", u")", [options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Maple, options); });
}

std::u16string ProductRValue::MakeMuPADText(int options) const
{
    return JoinOperandTexts(
        u"(", u"*", u")", [options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::MuPAD, options); });
}

std::u16string ProductRValue::MakeDeriveText(int options) const
{
    return JoinOperandTexts(
        u"(", u"*", u")", [options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Derive, options); });
}

std::u16string ProductRValue::MakeMaximaText(int options) const
{
    return JoinOperandTexts(
        u"(", u"*", u")", [options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Maxima, options); });
}

std::u16string ProductRValue::MakeNspireText(int options) const
{
    return JoinOperandTexts(
        u"(", u"*", u")", [options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Nspire, options); });
}

std::u16string ProductRValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    SymScalar numerator;
    SymScalar denominator;
    SplitNumeratorDenominator(numerator, denominator, false);
    if (denominator.IsOne())
        return NaryRValue::MakeContentMathML(options);
    return SymScalar(new DivideRValue(numerator, denominator))->ToContentMathML(options);
}

// ---------------------------------------------------------------------------
// Family operations

SymScalar ProductRValue::CreateLike(const OperandList& operands) const
{
    return SymScalar(new ProductRValue(operands));
}

SymScalar ProductRValue::CreateLikeTaking(OperandList&& operands) const
{
    return SymScalar(new ProductRValue(std::move(operands)));
}

SymScalar ProductRValue::CombineNumbers(const SymScalar& accumulated, const SymScalar& number) const
{
    return static_cast<const RVNumeric&>(*accumulated).Multiply(number);
}

// n factors f -> f^n
SymScalar ProductRValue::MakeRepeated(const SymScalar& coefficient, const SymScalar& rest) const
{
    return SymPower(rest, coefficient);
}

SymScalar ProductRValue::IdentityElement() const { return Integer(1); }

SymScalar ProductRValue::CollectLikeOperands(bool& changed) const
{
    return CollectRuns(NumericPowerDecomposer(), changed);
}

// ---------------------------------------------------------------------------
// Calculus

SymScalar ProductRValue::DifferentiateFactor(std::size_t i, const SymScalar& variable) const
{
    OperandList factors = Operands();
    const SymScalar factor = factors[i];
    factors.erase(factors.begin() + static_cast<std::ptrdiff_t>(i));
    factors.push_back(factor->Derivative(variable));
    return CreateLike(factors);
}

SymScalar ProductRValue::DifferentiateFactorByExpression(std::size_t i, const SymScalar& e) const
{
    OperandList factors = Operands();
    const SymScalar factor = factors[i];
    factors.erase(factors.begin() + static_cast<std::ptrdiff_t>(i));
    factors.push_back(factor->DerivativeWithRespectTo(e));
    return CreateLike(factors);
}

// -(f g c) -> f g (-c);  -(f g (-1)) -> f g;  -(f g) -> f g (-1)
// Folding the sign into the coefficient keeps a canonical product canonical,
// so a rule that negates an argument sees the negation's sign only once.
SymScalar ProductRValue::Negated() const
{
    const OperandList& factors = Operands();
    if (factors.empty())
        return Integer(-1);
    // Room for a -1 at once: a copy grown by push_back would allocate twice.
    OperandList negated;
    negated.reserve(factors.size() + 1);
    negated.assign(factors.begin(), factors.end());
    if (!factors.back()->IsNumber()) {
        negated.push_back(Integer(-1));
        return CreateLikeTaking(std::move(negated));
    }
    SymScalar coefficient = factors.back()->Negated();
    if (!IsIdentityNumber(coefficient)) {
        negated.back() = std::move(coefficient);
        return CreateLikeTaking(std::move(negated));
    }
    negated.pop_back();
    if (negated.empty())
        return Integer(1);
    return negated.size() == 1 ? negated.front() : CreateLikeTaking(std::move(negated));
}

// (f g h)' = g h f' + f h g' + f g h', neither flattened nor simplified.
SymScalar ProductRValue::Derivative(const SymScalar& variable) const
{
    const OperandList& factors = Operands();
    if (GetDependencyMark() == DependencyMark::Independent || factors.empty())
        return Integer(0);
    if (factors.size() == 1)
        return factors.front()->Derivative(variable);
    OperandList terms;
    terms.reserve(factors.size());
    for (std::size_t i = 0; i < factors.size(); ++i)
        terms.push_back(DifferentiateFactor(i, variable));
    return SymScalar(new SumRValue(std::move(terms)));
}

SymScalar ProductRValue::DerivativeWithRespectTo(const SymScalar& e) const
{
    const OperandList& factors = Operands();
    if (factors.empty())
        return Integer(0);
    if (factors.size() == 1)
        return factors.front()->DerivativeWithRespectTo(e);
    OperandList terms;
    terms.reserve(factors.size());
    for (std::size_t i = 0; i < factors.size(); ++i)
        terms.push_back(DifferentiateFactorByExpression(i, e));
    return SymScalar(new SumRValue(std::move(terms)));
}

std::uint16_t ProductRValue::Degree(const SymScalar& e) const
{
    unsigned degree = 0;
    for (const SymScalar& factor : Operands())
        degree += factor->Degree(e);
    return static_cast<std::uint16_t>(std::min(degree, 65535u));
}

// ---------------------------------------------------------------------------
// Canonical form

// Flatten, sort by the reverse order, one trailing coefficient, powers of one
// base merged; after a merge the factors are flattened, sorted and combined
// again, for a few passes while merges happen, so that simplifying twice
// changes nothing.
SymScalar ProductRValue::SimplifyExact() const
{
    // A marked product is its own canonical form.
    if (IsMarkedCanonical())
        return Self();
    const ReverseCanonicalComparison comparison;
    if (HasCanonicalTail()) {
        SymScalar merged = MergeIntoCanonicalTail(comparison);
        if (!merged.IsNull())
            return merged;
    }
    // The short path is switched with the marks, so that the tests that
    // compare results with the marks on and off check it too.
    if (CanonicalMarks::Enabled() && Operands().size() <= kSmallProduct) {
        SymScalar small = SimplifySmall(comparison);
        if (!small.IsNull())
            return small;
    }
    std::size_t count = 0;
    SymScalar r = CombineFlatSortedOperands(comparison, count);
    for (int pass = 0; pass < kMaxCollectPasses && r.GetTypeId() == NodeType::Product; ++pass) {
        OperandList merged;
        if (!CollectRunsInto(static_cast<const NaryRValue&>(*r).Operands(), NumericPowerDecomposer(), merged))
            return r;
        FlattenList(merged, NodeType::Product);
        SortSymScalars(merged, comparison);
        r = CombineNumberOperandsTaking(std::move(merged));
    }
    return r;
}

bool ProductRValue::IsCanonicalOperand(const SymScalar& x)
{
    const RValue& node = *x;
    switch (node.GetTypeId()) {
    case NodeType::Integer:
    case NodeType::Rational:
    case NodeType::Pi:
    case NodeType::InfiniteNumber:
    case NodeType::Indeterminate:
        return true;
    case NodeType::Variable:
        return !static_cast<const RVVariable&>(node).IsBound();
    default:
        return node.IsMarkedCanonical();
    }
}

// Simplifying a canonical operand gives it back, so a product of canonical
// operands is its own simplified-operands form, as the walk would find.
bool ProductRValue::HasCanonicalOperands() const
{
    const OperandList& factors = Operands();
    const std::size_t walked = HasCanonicalTail() ? 1 : factors.size();
    return std::all_of(factors.begin(), factors.begin() + walked, IsCanonicalOperand);
}

SymScalar ProductRValue::SimplifyOperands() const
{
    const OperandList& factors = Operands();
    const bool tail = HasCanonicalTail();
    if (HasCanonicalOperands())
        return Unchanged();
    if (!tail)
        return NaryRValue::SimplifyOperands();
    // With a canonical tail only the first factor can change: the tail's
    // factors are marked and come back as they are.
    SymScalar first = factors.front().Simplify();
    if (first.GetNode() == factors.front().GetNode())
        return Unchanged();
    OperandList list(factors);
    list.front() = std::move(first);
    auto* node = new ProductRValue(std::move(list));
    node->MarkCanonicalTail();
    return SymScalar(node);
}

// The factor is the first operand, the canonical product's factors follow.
// A factor that is not a number goes where the stable sort puts it and
// merges with a like neighbour as a run of two (InsertIntoCanonical); a
// number is combined with the product's number.
SymScalar ProductRValue::MergeIntoCanonicalTail(const ReverseCanonicalComparison& comparison) const
{
    const std::span<const SymScalar> canonical = std::span<const SymScalar>(Operands()).subspan(1);
    const SymScalar& factor = Operands().front();
    SymScalar merged = factor->IsNumber()
                           ? NumberIntoCanonical(canonical, factor, comparison)
                           : InsertIntoCanonical(canonical, factor, comparison, NumericPowerDecomposer());
    if (!merged.IsNull())
        MarkWhenFactorsCanonical(merged);
    return merged;
}

// The general path's first pass on the sorted list, without the sort: the
// number goes after the factors placed before it (numbers and pi are placed
// last, so a short walk from the end finds the place), then the numbers are
// folded as CombineNumberOperandsOf folds them (0, 1, infinities and
// indeterminate by its rules). The factors other than numbers keep their
// canonical order and neighbours; only a new number at the end has a new
// neighbour, and a like pair there (3^(1/2) * 3) leaves it to the general
// collection.
SymScalar ProductRValue::NumberIntoCanonical(std::span<const SymScalar> canonical, const SymScalar& number,
                                             const ReverseCanonicalComparison& comparison) const
{
    std::size_t p = canonical.size();
    while (p > 0 && comparison.Compare(canonical[p - 1], number) != 2)
        --p;
    OperandList list;
    list.reserve(canonical.size() + 1);
    list.assign(canonical.begin(), canonical.begin() + static_cast<std::ptrdiff_t>(p));
    list.push_back(number);
    list.insert(list.end(), canonical.begin() + static_cast<std::ptrdiff_t>(p), canonical.end());
    SymScalar r = CombineNumberOperandsTaking(std::move(list));
    if (r.GetTypeId() != NodeType::Product)
        return r;
    const OperandList& factors = static_cast<const ProductRValue&>(*r).Operands();
    const std::size_t n = factors.size();
    if (factors[n - 1]->IsNumber() && NumericPowerDecomposer().AreLike(factors[n - 2], factors[n - 1]))
        return SymScalar(nullptr);
    return r;
}

bool ProductRValue::FindSmallOrder(const ReverseCanonicalComparison& comparison, SmallOrder& small) const
{
    const OperandList& factors = Operands();
    const std::size_t n = factors.size();
    if (n < 2 || n > kSmallProduct)
        return false;
    // Indexes of the factors other than the number, in sorted order.
    std::array<std::size_t, kSmallProduct>& order = small.order;
    std::size_t m = 0;
    std::size_t numberAt = n;
    for (std::size_t i = 0; i < n; ++i) {
        const SymScalar& factor = factors[i];
        const int kind = factor.GetTypeId();
        if (kind == NodeType::Product)
            return false;
        // Numbers and pi are placed by kind after the others.
        if (kind >= NodeType::Integer && kind <= NodeType::Indeterminate) {
            if (!factor->IsNumber() || numberAt != n)
                return false;
            numberAt = i;
            continue;
        }
        std::size_t j = m;
        while (j > 0 && comparison.Compare(factor, factors[order[j - 1]]) == 2) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = i;
        ++m;
    }
    if (numberAt != n) {
        const SymScalar& number = factors[numberAt];
        if (IsAbsorbingNumber(number) || IsIdentityNumber(number) || number->IsInfinite() ||
            number.GetTypeId() == NodeType::Indeterminate)
            return false;
    }
    const NumericPowerDecomposer decomposer;
    for (std::size_t k = 1; k < m; ++k) {
        if (decomposer.AreLikeByKey(factors[order[k - 1]], factors[order[k]]))
            return false;
    }
    if (numberAt != n && m > 0 && decomposer.AreLike(factors[order[m - 1]], factors[numberAt]))
        return false;
    small.count = m;
    small.numberAt = numberAt;
    bool inPlace = numberAt == n || numberAt == n - 1;
    for (std::size_t k = 0; k < m && inPlace; ++k)
        inPlace = order[k] == k;
    small.inPlace = inPlace;
    return true;
}

[[gnu::always_inline]] inline SymScalar ProductRValue::SmallOrdered(const SmallOrder& small) const
{
    const OperandList& factors = Operands();
    OperandList list;
    list.reserve(factors.size());
    for (std::size_t k = 0; k < small.count; ++k)
        list.push_back(factors[small.order[k]]);
    if (small.numberAt != factors.size())
        list.push_back(factors[small.numberAt]);
    return CreateLikeTaking(std::move(list));
}

// The general path's outcome for these products, with fewer comparisons
// and no scratch list: a number is placed after every other factor, so the
// stable sort puts the others in their own stable order and the number
// last; a number that stays as it is leaves the list as it is; and with no
// like neighbours the collection passes change nothing. Each factor is
// compared with those before it only until its place is found, and a
// like-neighbour test is made once per adjacent pair.
SymScalar ProductRValue::SimplifySmall(const ReverseCanonicalComparison& comparison) const
{
    SmallOrder small;
    if (!FindSmallOrder(comparison, small))
        return SymScalar(nullptr);
    return small.inPlace ? Self() : SmallOrdered(small);
}

// What the sum's simplification does with this product as its first term,
// taken step by step: Simplify reaches SimplifySmall (canonical operands, no
// canonical tail, a short product), marks the new product (its factors are
// canonical operands), and the sum looks its like term up by the like keys
// (FindLikeByKey) and merges the pair (MergeCanonicalPair). Here the like
// hash and the likeness test read the factors in the order found, so that
// the product is built only when the lookup does not end in that merge.
SymScalar ProductRValue::SimplifiedIntoLikeTerm(std::span<const SymScalar> terms, std::size_t& at,
                                                SymScalar& simplified) const
{
    simplified = SymScalar(nullptr);
    if (IsMarkedCanonical() || !CanonicalMarks::Enabled() || HasCanonicalTail() || terms.size() < 2 ||
        terms.size() > kMaxKeyedLookup || !HasCanonicalOperands())
        return SymScalar(nullptr);
    SmallOrder small;
    if (!FindSmallOrder(ReverseCanonicalComparison(), small))
        return SymScalar(nullptr);
    const OperandList& factors = Operands();
    const std::size_t n = factors.size();
    // The simplified product's factors: the ordered ones, then the number.
    std::array<const SymScalar*, kSmallProduct> ordered{};
    std::size_t count = 0;
    for (std::size_t k = 0; k < small.count; ++k)
        ordered[count++] = &factors[small.order[k]];
    if (small.numberAt != n)
        ordered[count++] = &factors[small.numberAt];
    const std::span<const SymScalar* const> mine(ordered.data(), count);
    const std::uint32_t key = NumberTimesExpressionDecomposer::LikeHashOfFactors(mine);
    // Not told here: the product as Simplify gives it, for the general path.
    // A node held elsewhere too is left to Simplify, which may find it
    // simplified already in this pass and keeps its result for the pass; so
    // is one in order, which Simplify gives back marked.
    const auto built = [&]() {
        if (GetRefCount() > 1 || small.inPlace)
            return SymScalar(nullptr);
        SymScalar r = SmallOrdered(small);
        MarkWhenCanonical(*r);
        if (r->IsMarkedCanonical())
            static_cast<const NaryRValue&>(*r).KeepLikeHash(key);
        return r;
    };
    const NumberTimesExpressionDecomposer decomposer;
    const CanonicalComparison comparison;
    std::size_t like = terms.size();
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const std::uint32_t theirs = decomposer.LikeKey(terms[i]);
        if (theirs == 0) {
            simplified = built();
            return SymScalar(nullptr);
        }
        if (theirs != key)
            continue;
        // A like term that is not a product is compared through the built
        // product (NumberTimesExpressionDecomposer::AreLike).
        if (terms[i].GetTypeId() != NodeType::Product || !terms[i]->IsMarkedCanonical()) {
            simplified = built();
            return SymScalar(nullptr);
        }
        if (!static_cast<const NaryRValue&>(*terms[i]).EqualIgnoringNumbers(mine, comparison))
            continue;
        if (like != terms.size()) {
            simplified = built();
            return SymScalar(nullptr);
        }
        like = i;
    }
    if (like == terms.size()) {
        simplified = built();
        return SymScalar(nullptr);
    }
    const SymScalar coefficient = small.numberAt != n ? factors[small.numberAt] : Integer(1);
    SymScalar merged = NumberTimesExpressionDecomposer::MergedWithCoefficient(terms[like], coefficient);
    if (merged.IsNull() || merged.IsExactZero() || merged->IsNumber() || merged.GetTypeId() == NodeType::Sum) {
        simplified = built();
        return SymScalar(nullptr);
    }
    at = like;
    return merged;
}

bool ProductRValue::IsExpandable() const
{
    return std::any_of(Operands().begin(), Operands().end(),
                       [](const SymScalar& f) { return f.GetTypeId() == NodeType::Sum; });
}

bool ProductRValue::IsExpanded() const
{
    return std::none_of(Operands().begin(), Operands().end(), [](const SymScalar& f) {
        return f.GetTypeId() == NodeType::Sum || (f.GetTypeId() == NodeType::Power && f->IsExpandable());
    });
}

std::int16_t ProductRValue::GetSignFactor() const
{
    if (Operands().empty() || !Operands().back()->IsNumber())
        return 1;
    return Operands().back()->GetSignFactor();
}

std::int32_t ProductRValue::GetSignCode() const
{
    int negatives = 0;
    bool mayBeZero = false;
    for (const SymScalar& factor : Operands()) {
        const std::int32_t code = factor->GetSignCode();
        if (code == SignCode::Unknown)
            return SignCode::Unknown;
        if (code == SignCode::Negative)
            ++negatives;
        else
            mayBeZero = mayBeZero || !factor->IsKnownNonZero();
    }
    if (negatives % 2 == 0)
        return SignCode::Positive;
    // "Negative" is strict: a product that may be 0 is only not positive.
    return mayBeZero ? SignCode::Unknown : SignCode::Negative;
}

// x inf -> inf  for x > 0;  x inf -> -inf  for x < 0. Otherwise x inf stays:
// its value is +-inf by the sign of x, and undefined where x is 0.
SymScalar ProductRValue::WithInfiniteNumber(const SymScalar& infinity, OperandList&& rest) const
{
    const SymScalar others = FromOperandList(rest);
    if (others->IsKnownNonZero()) {
        if (others->IsKnownNegative())
            return infinity->Negated();
        if (others->IsKnownPositive())
            return infinity;
    }
    rest.push_back(infinity);
    return FromOperandList(std::move(rest));
}

bool ProductRValue::IsKnownNonZero() const
{
    for (const SymScalar& factor : Operands()) {
        if (!factor->IsKnownNonZero())
            return false;
    }
    return true;
}

void ProductRValue::VisitTerms(TermVisitor& visitor) const
{
    for (const SymScalar& factor : Operands())
        visitor.VisitTerm(factor);
}

bool ProductRValue::IsCanonicallyOrdered() const
{
    const ReverseCanonicalComparison comparison;
    for (std::size_t i = 1; i < Operands().size(); ++i) {
        if (comparison.Compare(Operands()[i - 1], Operands()[i]) == 1)
            return false;
    }
    return true;
}

void ProductRValue::SortCanonically() { SortOperandsBy(ReverseCanonicalComparison()); }

// ---------------------------------------------------------------------------
// Coefficient and expansion

SymScalar ProductRValue::NumericCoefficient() const
{
    if (!Operands().empty() && Operands().back()->IsNumber())
        return Operands().back();
    return Integer(1);
}

SymScalar ProductRValue::SplitNumericCoefficient(SymScalar& rest) const
{
    // The rest of a canonical product is canonical: its factors in order,
    // no number, no like neighbours. Marked, a term built on it (2*x*y from
    // x*y + x*y) merges its coefficient without a sort.
    const bool canonical = IsMarkedCanonical();
    const OperandList& factors = Operands();
    if (!factors.empty() && factors.back()->IsNumber()) {
        // WithoutLastOperand, with the shortened list handed to the new node.
        if (factors.size() < 3) {
            rest = WithoutLastOperand();
            return factors.back();
        }
        rest = CreateLikeTaking(OperandList(factors.begin(), factors.end() - 1));
        if (canonical)
            rest->MarkCanonical();
        return factors.back();
    }
    rest = CreateLike(Operands());
    if (canonical)
        rest->MarkCanonical();
    return Integer(1);
}

// f1 f2 f3 -> the polynomial algebra's expansion when it is linked and a
// factor is a sum, else ((f1 * f2) multiplied out * f3) multiplied out
SymScalar ProductRValue::Expand() const
{
    if (Operands().empty())
        return Integer(1);
    if (IsExpandable()) {
        const PolynomialAlgebraHook* algebra = GetPolynomialAlgebraHook();
        SymScalar expanded;
        if (algebra != nullptr && algebra->expand(Self(), expanded))
            return expanded;
    }
    SymScalar acc = Operands().front();
    for (std::size_t i = 1; i < Operands().size(); ++i)
        acc = acc->MultiplyOut(Operands()[i]);
    return acc;
}

SymScalar ProductRValue::ExpandFraction() const
{
    SymScalar numerator;
    SymScalar denominator;
    SplitNumeratorDenominator(numerator, denominator, false);
    return SymDivide(numerator->Expand(), denominator->Expand());
}

SymScalar ProductRValue::CollectIn(const SymScalar& x) const
{
    OperandList factors = Operands();
    SortSymScalars(factors, CollectComparison(x));
    return FromOperandList(std::move(factors));
}

// ---------------------------------------------------------------------------
// Rational multiples of pi

namespace {

// n mod period in [0, period): the exact residue, whatever the size of n (its
// double would have lost every digit that matters).
std::int16_t ResidueOf(const SCBigInteger& n, std::int32_t period)
{
    SCBigInteger quotient;
    SCBigInteger remainder;
    n.DivMod(SCBigInteger::ConstructFromInt(period), quotient, remainder);
    const std::int32_t r = remainder.IsNegative() ? period - remainder.GetDigit(0) : remainder.GetDigit(0);
    return static_cast<std::int16_t>(r == period ? 0 : r);
}

// The largest denominator whose period 2q and residues fit the 16-bit fields.
constexpr std::int32_t kMaxPiDenominator = 16383;

}  // namespace

bool ProductRValue::AsRationalMultipleOfPi(std::int16_t& residue, std::int16_t& denominator) const
{
    const OperandList& factors = Operands();
    if (factors.size() != 2 || factors[0].GetTypeId() != NodeType::Pi)
        return false;
    const SymScalar& k = factors[1];
    // n*pi -> (n mod 2)*pi
    if (k.GetTypeId() == NodeType::Integer) {
        const SCBigInteger& n = static_cast<const RVInteger&>(*k).GetValue();
        if (n.IsSpecial())
            return false;
        residue = n.IsEven() ? 0 : 1;
        denominator = 1;
        return true;
    }
    // (p/q)*pi -> ((p mod 2q)/q)*pi
    if (k.GetTypeId() == NodeType::Rational) {
        const auto& r = static_cast<const RVRational&>(*k);
        const SCBigInteger& q = r.GetDenominator();
        if (r.GetNumerator().IsSpecial() || q.IsSpecial() || q.GetCount() != 1 || q.GetDigit(0) > kMaxPiDenominator)
            return false;
        denominator = static_cast<std::int16_t>(q.GetDigit(0));
        residue = ResidueOf(r.GetNumerator(), 2 * denominator);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Trigonometric and exponential factors

template <class OfKind, class Merge, class Inner>
SymScalar ProductRValue::CombinePair(OfKind ofKindTest, Merge merge, Inner inner) const
{
    SymScalar p = Integer(1);
    SymScalar first;
    SymScalar second;
    int state = 0;
    for (const SymScalar& factor : Operands()) {
        const bool ofKind = ofKindTest(factor);
        if (state == 0 && ofKind) {
            first = factor;
            state = 1;
        } else if (state == 1 && ofKind) {
            second = factor;
            state = 2;
        } else {
            p = SymMultiply(p, state == 0 ? factor : inner(factor));
        }
    }
    return SymMultiply(p, merge(first, second));
}

// sin a * cos b * rest -> (sin(a + b)/2 + sin(a - b)/2) * rest, expanded and
// combined again.
SymScalar ProductRValue::CombineTrig() const
{
    CountTrigsFunctional count;
    for (SymScalar factor : Operands())
        count.Visit(factor);
    if (count.GetCount() < 2)
        return Self();
    const auto isTrig = [](const SymScalar& f) {
        return f.GetTypeId() == NodeType::Sin || f.GetTypeId() == NodeType::Cos;
    };
    SymScalar p = CombinePair(isTrig, &ProductRValue::TrigProductToSum,
                              [](const SymScalar& f) { return f->CombineTrig(); });
    p = p.Expand();
    TrigCombineFunctional combine;
    combine.Visit(p);
    return p.Simplify();
}

SymScalar ProductRValue::CombineExp() const
{
    CountExpsFunctional count;
    for (SymScalar factor : Operands())
        count.Visit(factor);
    if (count.GetCount() < 2)
        return Self();
    const auto isExp = [](const SymScalar& f) { return f.GetTypeId() == NodeType::Exp; };
    SymScalar p = CombinePair(isExp, &ProductRValue::MergeExponentials,
                              [](const SymScalar& f) { return f->CombineExp(); });
    p = p.Expand();
    ExpCombineFunctional combine;
    combine.Visit(p);
    return p.Simplify();
}

// sin a sin b = cos(a - b)/2 - cos(a + b)/2;  sin a cos b = sin(a + b)/2 + sin(a - b)/2;
// cos a sin b = sin(b + a)/2 + sin(b - a)/2;  cos a cos b = cos(a - b)/2 + cos(a + b)/2.
SymScalar ProductRValue::TrigProductToSum(const SymScalar& first, const SymScalar& second)
{
    const SymScalar a = first->GetFirstOperand();
    const SymScalar b = second->GetFirstOperand();
    const SymScalar two = SymScalar::ConstructInt(2);
    const bool firstIsSin = first.GetTypeId() == NodeType::Sin;
    const bool secondIsSin = second.GetTypeId() == NodeType::Sin;
    SymScalar result;
    if (firstIsSin && secondIsSin)
        result = SymSubtract(SymDivide(SymCos(SymSubtract(a, b), false), two),
                             SymDivide(SymCos(SymAdd(a, b), false), two));
    else if (firstIsSin)
        result = SymAdd(SymDivide(SymSin(SymAdd(a, b), false), two), SymDivide(SymSin(SymSubtract(a, b), false), two));
    else if (secondIsSin)
        result = SymAdd(SymDivide(SymSin(SymAdd(b, a), false), two), SymDivide(SymSin(SymSubtract(b, a), false), two));
    else
        result = SymAdd(SymDivide(SymCos(SymSubtract(a, b), false), two), SymDivide(SymCos(SymAdd(a, b), false), two));
    return result.Simplify();
}

SymScalar ProductRValue::MergeExponentials(const SymScalar& first, const SymScalar& second)
{
    if (first.GetTypeId() == NodeType::Exp && second.GetTypeId() == NodeType::Exp)
        return SymExp(SymAdd(first->GetFirstOperand(), second->GetFirstOperand())).Simplify();
    return SymMultiply(first, second).Simplify();
}
