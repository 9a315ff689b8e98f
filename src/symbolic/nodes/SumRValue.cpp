// The n-ary sum: numeric value, texts, canonical form, distribution,
// collection, signs and multiples of pi. Common factors and denominators of
// the terms are in SumRValueFactors.cpp.
#include "symbolic/nodes/SumRValue.h"

#include <algorithm>

#include "symbolic/core/AlgebraException.h"
#include "symbolic/nodes/OperandFunctionals.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/nodes/CanonicalComparison.h"
#include "symbolic/nodes/ProductRValue.h"
#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/TermDecomposer.h"
#include "symbolic/nodes/LogicalRValue.h"

namespace {

// A distributed sum may have at most this many terms.
constexpr std::size_t kMaxExpandedTerms = 20000;

}  // namespace

// ---------------------------------------------------------------------------
// Numeric value

SCReal SumRValue::GetNumericValue() const
{
    SCReal acc(0.0);
    for (const SymScalar& term : Operands())
        acc = SCRealAdd(acc, term.GetValue());
    return acc;
}

// Terms are refreshed last to first, then added in list order.
void SumRValue::UpdateCachedValue()
{
    const OperandList& terms = Operands();
    for (std::size_t i = terms.size(); i-- > 0;)
        terms[i]->RefreshCachedValue();
    SCReal acc(0.0);
    for (const SymScalar& term : terms)
        acc = SCRealAdd(acc, term->GetCachedValue());
    SetCachedValue(acc);
}

// ---------------------------------------------------------------------------
// Per-target text: "(" terms joined by "+" ")"

std::u16string SumRValue::MakeOwnText(int options) const { return JoinOwnTexts(u"(", u"+", u")", options); }

std::u16string SumRValue::MakeMathematicaText(int options) const
{
    return JoinOperandTexts(u"(", u"+", u")", [options](const SymScalar& x) {
        return AlgebraOperandText(x, CodeTarget::Mathematica, options);
    });
}

std::u16string SumRValue::MakeJavaText(int flag) const
{
    return JoinOperandTexts(u"(", u"+", u")", [flag](const SymScalar& x) { return x->ToJavaText(flag); });
}

std::u16string SumRValue::MakeCText() const
{
    return JoinOperandTexts(u"(", u"+", u")", [](const SymScalar& x) { return x->ToCText(); });
}

std::u16string SumRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    return JoinOperandTexts(u"(", u"+", u")",
                            [&generator](const SymScalar& x) { return x->ToGeneratorText(generator); });
}

std::u16string SumRValue::MakeCSharpText() const
{
    return JoinOperandTexts(u"(", u"+", u")", [](const SymScalar& x) { return x->ToCSharpText(); });
}

std::u16string SumRValue::MakeVisualBasicText(int flag) const
{
    return JoinOperandTexts(u"(", u"+", u")", [flag](const SymScalar& x) { return x->ToVisualBasicText(flag); });
}

std::u16string SumRValue::MakeMapleText(int options) const
{
    return JoinOperandTexts(
        u"(", u"+", u")", [options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Maple, options); });
}

std::u16string SumRValue::MakeMuPADText(int options) const
{
    return JoinOperandTexts(
        u"(", u"+", u")", [options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::MuPAD, options); });
}

std::u16string SumRValue::MakeDeriveText(int options) const
{
    return JoinOperandTexts(
        u"(", u"+", u")", [options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Derive, options); });
}

std::u16string SumRValue::MakeMaximaText(int options) const
{
    return JoinOperandTexts(
        u"(", u"+", u")", [options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Maxima, options); });
}

std::u16string SumRValue::MakeNspireText(int options) const
{
    return JoinOperandTexts(
        u"(", u"+", u")", [options](const SymScalar& x) { return AlgebraOperandText(x, CodeTarget::Nspire, options); });
}

// ---------------------------------------------------------------------------
// Family operations

SymScalar SumRValue::CreateLike(const OperandList& operands) const { return SymScalar(new SumRValue(operands)); }

SymScalar SumRValue::CreateLikeTaking(OperandList&& operands) const
{
    return SymScalar(new SumRValue(std::move(operands)));
}

// With a canonical tail only the first term can change: the tail's terms
// are marked and come back as they are. The simplified term is merged into
// the tail at once, as the exact step would (SimplifyExact), when that gives
// a form that can be marked; the sum of the simplified term and the tail
// is built only otherwise. A short product merging with its like term (a
// term added to a sum of like terms) is merged without its own simplified
// form.
SymScalar SumRValue::SimplifyOperands() const
{
    if (!HasCanonicalTail())
        return NaryRValue::SimplifyOperands();
    const SymScalar& front = Operands().front();
    const std::span<const SymScalar> tail = std::span<const SymScalar>(Operands()).subspan(1);
    SymScalar first(nullptr);
    if (front.GetTypeId() == NodeType::Product) {
        std::size_t at = 0;
        SymScalar merged = static_cast<const ProductRValue&>(*front).SimplifiedIntoLikeTerm(tail, at, first);
        if (!merged.IsNull())
            return ReplacedInCanonical(tail, at, std::move(merged));
    }
    if (first.IsNull())
        first = front.Simplify();
    SymScalar merged = InsertIntoCanonical(tail, first, CanonicalComparison(), NumberTimesExpressionDecomposer());
    if (!merged.IsNull()) {
        if (!merged->IsMarkedCanonical())
            MarkWhenCanonical(*merged);
        if (merged->IsMarkedCanonical())
            return merged;
    }
    if (first.GetNode() == Operands().front().GetNode())
        return Unchanged();
    OperandList list(Operands());
    list.front() = std::move(first);
    auto* node = new SumRValue(std::move(list));
    node->MarkCanonicalTail();
    return SymScalar(node);
}

SymScalar SumRValue::SimplifyGivenUp()
{
    if (IsMarkedCanonical() || !HasCanonicalTail() || Operands().front().GetTypeId() != NodeType::Product)
        return Simplify();
    AlgebraCancel::ThrowIfCancelled();
    const std::span<const SymScalar> tail = std::span<const SymScalar>(Operands()).subspan(1);
    std::size_t at = 0;
    SymScalar simplified(nullptr);
    SymScalar merged =
        static_cast<const ProductRValue&>(*Operands().front()).SimplifiedIntoLikeTerm(tail, at, simplified);
    if (merged.IsNull())
        return Simplify();
    // What ReplacedInCanonical makes, on this node's list: nothing else
    // holds the node, which goes with its handle.
    OperandList list = std::move(MutableOperands());
    list.erase(list.begin());
    list[at] = std::move(merged);
    SymScalar node = CreateLikeTaking(std::move(list));
    node->MarkCanonical();
    return node;
}

SymScalar SumRValue::CombineNumbers(const SymScalar& accumulated, const SymScalar& number) const
{
    return static_cast<const RVNumeric&>(*accumulated).Add(number);
}

// n terms t -> n * t
SymScalar SumRValue::MakeRepeated(const SymScalar& coefficient, const SymScalar& rest) const
{
    return SymMultiply(coefficient, rest);
}

SymScalar SumRValue::IdentityElement() const { return Integer(0); }

SymScalar SumRValue::CollectLikeOperands(bool& changed) const
{
    return CollectRuns(NumberTimesExpressionDecomposer(), changed);
}

// ---------------------------------------------------------------------------
// Calculus and canonical form

SymScalar SumRValue::Negated() const
{
    OperandList negated;
    negated.reserve(Operands().size());
    for (const SymScalar& term : Operands())
        negated.push_back(term->Negated());
    return CreateLikeTaking(std::move(negated));
}

std::uint16_t SumRValue::Degree(const SymScalar& e) const
{
    std::uint16_t degree = 0;
    for (const SymScalar& term : Operands())
        degree = std::max(degree, term->Degree(e));
    return degree;
}

// Flatten, sort, one leading number, like terms merged; again while terms
// merge. Each merge removes an operand, so the passes end; the cap is a
// guard only.
SymScalar SumRValue::SimplifyExact() const
{
    const CanonicalComparison comparison;
    // One term added to a canonical sum: merged at its place.
    if (HasCanonicalTail()) {
        SymScalar merged = InsertIntoCanonical(std::span<const SymScalar>(Operands()).subspan(1), Operands().front(),
                                               comparison, NumberTimesExpressionDecomposer());
        if (!merged.IsNull())
            return merged;
    } else if (Operands().size() == 2) {
        for (std::size_t i = 0; i < 2; ++i) {
            const SymScalar& sum = Operands()[i];
            if (sum.GetTypeId() != NodeType::Sum || !sum->IsMarkedCanonical())
                continue;
            SymScalar merged = InsertIntoCanonical(static_cast<const SumRValue&>(*sum).Operands(), Operands()[1 - i],
                                                   comparison, NumberTimesExpressionDecomposer());
            if (!merged.IsNull())
                return merged;
        }
    }
    std::size_t count = 0;
    SymScalar r(nullptr);
    std::size_t pass = 0;
    OperandList grouped;
    if (CanonicalMarks::Enabled() && CollectFirstPassByGroups(comparison, r, grouped, count)) {
        if (!r.IsNull())
            return r;
        // The first pass done: on as after its run collection.
        FlattenList(grouped, NodeType::Sum);
        SortSymScalars(grouped, comparison);
        r = CombineNumberOperandsTaking(std::move(grouped));
        pass = 1;
    } else {
        r = CombineFlatSortedOperands(comparison, count);
    }
    const std::size_t maxPasses = count + 1;
    for (; pass < maxPasses && r.GetTypeId() == NodeType::Sum; ++pass) {
        const auto& sum = static_cast<const SumRValue&>(*r);
        OperandList merged;
        if (!sum.CollectRunsInto(sum.Operands(), NumberTimesExpressionDecomposer(), merged))
            return r;
        FlattenList(merged, NodeType::Sum);
        SortSymScalars(merged, comparison);
        r = CombineNumberOperandsTaking(std::move(merged));
    }
    return r;
}

bool SumRValue::IsExpanded() const
{
    return std::none_of(Operands().begin(), Operands().end(), [](const SymScalar& t) {
        const int id = t.GetTypeId();
        return (id == NodeType::Product || id == NodeType::Power) && t->IsExpandable();
    });
}

std::int16_t SumRValue::GetSignFactor() const
{
    return Operands().empty() ? 1 : Operands().front()->GetSignFactor();
}

std::int32_t SumRValue::GetSignCode() const
{
    bool allPositive = true;
    bool allNegative = true;
    for (const SymScalar& term : Operands()) {
        const std::int32_t code = term->GetSignCode();
        allPositive = allPositive && code == SignCode::Positive;
        allNegative = allNegative && code == SignCode::Negative;
    }
    if (allPositive)
        return SignCode::Positive;
    return allNegative ? SignCode::Negative : SignCode::Unknown;
}

bool SumRValue::IsKnownNonZero() const
{
    const std::int32_t code = GetSignCode();
    if (code == SignCode::Negative)
        return true;
    if (code != SignCode::Positive)
        return false;
    for (const SymScalar& term : Operands()) {
        if (term->IsKnownNonZero())
            return true;
    }
    return false;
}

void SumRValue::VisitTerms(TermVisitor& visitor) const
{
    for (const SymScalar& term : Operands())
        visitor.VisitTerm(term);
}

// ---------------------------------------------------------------------------
// Distribution and collection

// (a + b) * c -> a*c + b*c over the flattened, sorted terms, each term
// multiplied out by the other expression. The size is checked before the
// work and after it (a product with sum factors may grow further).
SymScalar SumRValue::MultiplyOut(const SymScalar& other) const
{
    OperandList terms = Operands();
    FlattenList(terms, NodeType::Sum);
    SortSymScalars(terms, CanonicalComparison());
    const std::size_t otherTerms = other.GetTypeId() == NodeType::Sum ? other->GetOperandCount() : 1;
    if (terms.size() * otherTerms > kMaxExpandedTerms)
        throw AlgebraException();
    if (other.GetTypeId() == NodeType::Sum)
        return MultiplyOutSum(terms, static_cast<const SumRValue&>(*other));
    SymScalar copy(new SumRValue(std::move(terms)));
    DistributeFunctional distribute(other);
    copy->ApplyFunctionalToOperands(distribute);
    std::size_t total = 0;
    for (const SymScalar& t : static_cast<const SumRValue&>(*copy).Operands())
        total += t.GetTypeId() == NodeType::Sum ? static_cast<std::size_t>(t->GetOperandCount()) : 1u;
    if (total > kMaxExpandedTerms)
        throw AlgebraException();
    return copy->SimplifyExact();
}

// (a + b)(c + d) -> ac + ad + bc + bd: every product t*u multiplied out
// (t.MultiplyOut(u)) into one flat list, simplified once. This is what
// distributing the other sum over each term gives, without simplifying the
// partial sums on the way.
SymScalar SumRValue::MultiplyOutSum(const OperandList& terms, const SumRValue& other)
{
    OperandList others = other.Operands();
    FlattenList(others, NodeType::Sum);
    OperandList products;
    products.reserve(terms.size() * others.size());
    for (const SymScalar& t : terms) {
        AlgebraCancel::ThrowIfCancelled();
        for (const SymScalar& u : others)
            products.push_back(t->MultiplyOut(u));
    }
    std::size_t total = 0;
    for (const SymScalar& p : products)
        total += p.GetTypeId() == NodeType::Sum ? static_cast<std::size_t>(p->GetOperandCount()) : 1u;
    if (total > kMaxExpandedTerms)
        throw AlgebraException();
    const SymScalar sum(new SumRValue(std::move(products)));
    return sum->SimplifyExact();
}

// Products get their factors ordered by the collect comparison (the power of
// x last) in new nodes, the terms are sorted the same way, and terms with the
// same power of x merge.
SymScalar SumRValue::CollectIn(const SymScalar& x) const
{
    const CollectDecomposer decomposer(x);
    const CollectComparison& comparison = decomposer.GetComparison();
    OperandList terms;
    terms.reserve(Operands().size());
    for (const SymScalar& term : Operands())
        terms.push_back(term.GetTypeId() == NodeType::Product ? term->CollectIn(x) : term);
    SortSymScalars(terms, comparison);
    bool changed = false;
    OperandList merged = CollectRunsOf(terms, decomposer, changed);
    if (merged.empty())
        return Integer(0);
    if (merged.size() == 1)
        return merged.front();
    return CreateLike(merged);
}

// ---------------------------------------------------------------------------
// Integers

SCBigInteger SumRValue::DenominatorLcm() const
{
    if (Operands().empty())
        return SCBigInteger::ConstructSmall(1);
    SCBigInteger lcm = Operands().front()->DenominatorLcm();
    for (std::size_t i = 1; i < Operands().size(); ++i)
        lcm = SCBigLcm(lcm, Operands()[i]->DenominatorLcm());
    return lcm;
}

// gcd of the terms' contents, stopping as soon as it is 1.
SCBigInteger SumRValue::IntegerContent() const
{
    if (Operands().empty())
        return SCBigInteger::ConstructSmall(1);
    SCBigInteger content = Operands().front()->IntegerContent();
    if (content.CompareToSmall(1) != 1)
        return content;
    for (std::size_t i = 1; i < Operands().size(); ++i) {
        content = SCBigGcd(content, Operands()[i]->IntegerContent());
        if (content.IsOne())
            break;
    }
    return content;
}

void SumRValue::ApplyToIntegers(IntegerCallback& callback)
{
    for (SymScalar& term : MutableOperands())
        term->ApplyToIntegers(callback);
}

bool SumRValue::IsCanonicallyOrdered() const
{
    const CanonicalComparison comparison;
    for (std::size_t i = 1; i < Operands().size(); ++i) {
        if (comparison.Compare(Operands()[i - 1], Operands()[i]) == 1)
            return false;
    }
    return true;
}

void SumRValue::SortCanonically() { SortOperandsBy(CanonicalComparison()); }

// ---------------------------------------------------------------------------
// Multiples of pi/2

// x + pi/2 -> x, kind 3;  x + 5 pi -> x, kind 2;  x + pi/3 stays, kind 0.
// Several such terms (an uncollected sum) add up: x + pi + pi/2 -> x, kind 4.
SymScalar SumRValue::ExtractPiShift(int& kind) const
{
    // Kinds by quarter turns modulo a whole turn, and back.
    constexpr int kKindOfQuarterTurns[] = {1, 3, 2, 4};
    int quarterTurns = 0;
    bool found = false;
    OperandList kept;
    kept.reserve(Operands().size());
    for (const SymScalar& term : Operands()) {
        std::int16_t residue = 0;
        std::int16_t denominator = 0;
        int termQuarterTurns = -1;
        if (term->AsRationalMultipleOfPi(residue, denominator)) {
            if (denominator == 1 && (residue == 0 || residue == 1))
                termQuarterTurns = 2 * residue;
            else if (denominator == 2 && (residue == 1 || residue == 3))
                termQuarterTurns = residue;
        }
        if (termQuarterTurns < 0) {
            kept.push_back(term);
        } else {
            quarterTurns = (quarterTurns + termQuarterTurns) % 4;
            found = true;
        }
    }
    kind = found ? kKindOfQuarterTurns[quarterTurns] : 0;
    if (kind == 0)
        return Self();
    if (kept.empty())
        return Integer(0);
    if (kept.size() == 1)
        return kept.front();
    return CreateLike(kept);
}

// ---------------------------------------------------------------------------
// Trigonometric and exponential terms

// The terms are rewritten on a private copy, so shared nodes stay unchanged.
SymScalar SumRValue::CombineTrig() const
{
    SymScalar copy = CopyTree();
    TrigCombineFunctional combine;
    copy->ApplyFunctionalToOperands(combine);
    return copy.Simplify();
}

SymScalar SumRValue::CombineExp() const
{
    SymScalar copy = CopyTree();
    ExpCombineFunctional combine;
    copy->ApplyFunctionalToOperands(combine);
    return copy.Simplify();
}
