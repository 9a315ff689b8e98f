// Family base of the n-ary nodes: operand handling, numeric fold, flattening,
// operand-sequence order and joined texts.
#include "symbolic/nodes/NaryRValue.h"

#include <algorithm>
#include <array>

#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/core/WideString.h"
#include "symbolic/nodes/CanonicalComparison.h"

namespace {

// Operand lists up to this length are simplified without a scratch list.
constexpr std::size_t kInlineOperandValues = 16;

template <class F>
NaryRValue::OperandList Mapped(const NaryRValue::OperandList& operands, F f)
{
    NaryRValue::OperandList out;
    out.reserve(operands.size());
    for (const SymScalar& operand : operands)
        out.push_back(f(operand));
    return out;
}

}  // namespace

NaryRValue::NaryRValue(const SymScalar& a, const SymScalar& b) : operands_{a, b} {}
NaryRValue::NaryRValue(OperandList operands) : operands_(std::move(operands)) {}

NaryRValue::NaryRValue(const SymScalarList& operands)
{
    operands_.reserve(static_cast<std::size_t>(operands.GetCount()));
    for (const SymScalar* operand : operands)
        operands_.push_back(*operand);
}

// Releasing the operands reads each one's count, and a tree is usually long
// out of the cache when it dies: asking for every operand at once lets the
// misses overlap instead of waiting for each in turn.
NaryRValue::~NaryRValue()
{
    for (const SymScalar& operand : operands_)
        __builtin_prefetch(operand.GetNode(), 1);
}

// ---------------------------------------------------------------------------
// Numeric value

SCReal NaryRValue::GetNumericValue() const
{
    SCReal acc = IdentityElement().GetValue();
    for (const SymScalar& operand : operands_)
        acc = CombineNumericValues(acc, operand.GetValue());
    return acc;
}

void NaryRValue::UpdateCachedValue()
{
    for (std::size_t i = operands_.size(); i-- > 0;)
        operands_[i]->RefreshCachedValue();
    SCReal acc = IdentityElement().GetValue();
    for (const SymScalar& operand : operands_)
        acc = CombineNumericValues(acc, operand->GetCachedValue());
    SetCachedValue(acc);
}

SCReal NaryRValue::ComputeWithValues(const SymScalar& variable, SCReal value) const
{
    SCReal acc = IdentityElement().GetValue();
    for (const SymScalar& operand : operands_)
        acc = CombineNumericValues(acc, operand->EvaluateWithValues(variable, value));
    return acc;
}

// ---------------------------------------------------------------------------
// Text and content MathML

std::u16string NaryRValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    std::u16string content = MathMLEmptyElement(ContentMathMLOperator());
    for (const SymScalar& operand : operands_)
        content += operand->ToContentMathML(options);
    return MathMLApply(content);
}

std::u16string NaryRValue::JoinOwnTexts(std::u16string_view open, std::u16string_view separator,
                                        std::u16string_view close, int options) const
{
    return JoinOperandTexts(open, separator, close,
                            [options](const SymScalar& x) { return x.ToLinearText(options); });
}

// ---------------------------------------------------------------------------
// Calculus and rewriting

SymScalar NaryRValue::Derivative(const SymScalar& variable) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Integer(0);
    return CreateLike(Mapped(operands_, [&](const SymScalar& x) { return x->Derivative(variable); }));
}

SymScalar NaryRValue::DerivativeWithRespectTo(const SymScalar& e) const
{
    return CreateLike(Mapped(operands_, [&](const SymScalar& x) { return x->DerivativeWithRespectTo(e); }));
}

SymScalar NaryRValue::Substitute(const SymScalar& variable, const SymScalar& value, bool descend) const
{
    if (GetDependencyMark() == DependencyMark::Independent)
        return Self();
    return CreateLike(
        Mapped(operands_, [&](const SymScalar& x) { return x->Substitute(variable, value, descend); }));
}

// The node itself when no operand changes, so that simplifying a canonical
// tree again builds nothing. Short lists keep only the cached values of the
// unchanged operands met so far (a simplified handle may carry another value
// than the operand's handle), so a node whose operands all come back as
// themselves allocates nothing.
SymScalar NaryRValue::SimplifyOperands() const
{
    const std::size_t n = operands_.size();
    if (n > kInlineOperandValues) {
        OperandList simplified = Mapped(operands_, [](const SymScalar& x) { return x.Simplify(); });
        if (HoldsSameOperands(simplified))
            return Unchanged();
        return CreateLikeTaking(std::move(simplified));
    }
    // Written before they are read: left uninitialised, as most walks
    // change no operand and read none of them.
    union Slot {
        Slot() noexcept {}
        SCReal value;
    };
    std::array<Slot, kInlineOperandValues> values;
    for (std::size_t i = 0; i < n; ++i) {
        // An exact number is its own simplified form, with its one value.
        const int kind = operands_[i].GetTypeId();
        if (kind == NodeType::Integer || kind == NodeType::Rational) {
            values[i].value = operands_[i].GetValue();
            continue;
        }
        SymScalar s = operands_[i].Simplify();
        if (s.GetNode() == operands_[i].GetNode()) {
            values[i].value = s.GetValue();
            continue;
        }
        OperandList simplified;
        simplified.reserve(n);
        for (std::size_t j = 0; j < i; ++j)
            simplified.emplace_back(operands_[j].GetNode(), values[j].value);
        simplified.push_back(std::move(s));
        for (std::size_t j = i + 1; j < n; ++j)
            simplified.push_back(operands_[j].Simplify());
        return CreateLikeTaking(std::move(simplified));
    }
    return Unchanged();
}

void NaryRValue::ApplyFunctionalToOperands(SymScalarFunctional& functional)
{
    if (!functional.KeepsTrees())
        ClearCanonicalMark();
    for (SymScalar& operand : operands_) {
        AlgebraCancel::ThrowIfCancelled();
        functional.Visit(operand);
    }
}

SymScalar NaryRValue::WithoutLastOperand() const
{
    if (operands_.size() < 2)
        return IdentityElement();
    if (operands_.size() == 2)
        return operands_[0];
    return CreateLike(OperandList(operands_.begin(), operands_.end() - 1));
}

SymScalar NaryRValue::CopyTree() const
{
    return CreateLike(Mapped(operands_, [](const SymScalar& x) { return x->CopyTree(); }));
}

SymScalar NaryRValue::CopyTreeAndVariables() const
{
    return CreateLike(Mapped(operands_, [](const SymScalar& x) { return x->CopyTreeAndVariables(); }));
}

bool NaryRValue::IsConstant() const
{
    return std::all_of(operands_.begin(), operands_.end(), [](const SymScalar& x) { return x->IsConstant(); });
}

// Every operand is marked (no early exit), so later walks find their marks.
void NaryRValue::MarkDependency(const SymScalar& variable)
{
    if (GetDependencyMark() != DependencyMark::Unset)
        return;
    bool depends = false;
    for (SymScalar& operand : operands_) {
        operand->MarkDependency(variable);
        depends = depends || operand->GetDependencyMark() == DependencyMark::Depends;
    }
    SetDependencyMark(depends ? DependencyMark::Depends : DependencyMark::Independent);
}

// ---------------------------------------------------------------------------
// Order

std::uint32_t NaryRValue::ComputeStructuralHash() const
{
    const TreeDepthGuard level;
    std::uint32_t hash = MixHash(0, static_cast<std::uint32_t>(GetTypeId()));
    for (const SymScalar& operand : operands_)
        hash = MixHash(hash, operand->GetStructuralHash());
    return hash;
}

int NaryRValue::CompareOperands(const RValue& other, const SymScalarComparison& comparison) const
{
    // Called for nodes of one kind only; the kind is the class.
    if (other.GetTypeId() != GetTypeId())
        return 0;
    const auto* peer = static_cast<const NaryRValue*>(&other);
    return CompareOperandSequences(comparison, operands_, peer->operands_);
}

int NaryRValue::CompareOperandSequences(const SymScalarComparison& comparison, std::span<const SymScalar> first,
                                        std::span<const SymScalar> second)
{
    const std::size_t n = std::min(first.size(), second.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int r = comparison.Compare(first[i], second[i]);
        if (r != 0)
            return r;
    }
    if (first.size() > n)
        return 1;
    return second.size() > n ? 2 : 0;
}

namespace {

// Lists up to this length are sorted by insertion, in place.
constexpr std::size_t kInsertionSortLimit = 24;

// Index of the first operand that comes before its left neighbour; the size
// for a list in order.
std::size_t FirstOutOfOrder(const std::vector<SymScalar>& list, const SymScalarComparison& comparison)
{
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (comparison.Compare(list[i - 1], list[i]) == 1)
            return i;
    }
    return list.size();
}

// The sort proper, for a list whose operands before `first` are in order.
// Stable, so operands that compare equal keep their order, as the exchange
// sort of short lists would keep it. Short lists (most factor lists) are
// sorted by insertion from the first operand out of order: the same stable
// order, without the merge buffer and without comparing the ordered prefix
// again.
void SortFrom(std::vector<SymScalar>& list, const SymScalarComparison& comparison, std::size_t first)
{
    if (first >= list.size())
        return;
    const auto before = [&comparison](const SymScalar& a, const SymScalar& b) { return comparison.Compare(a, b) == 2; };
    if (list.size() > kInsertionSortLimit) {
        std::stable_sort(list.begin(), list.end(), before);
        return;
    }
    for (std::size_t i = first; i < list.size(); ++i) {
        SymScalar moving = std::move(list[i]);
        std::size_t j = i;
        for (; j > 0 && before(moving, list[j - 1]); --j)
            list[j] = std::move(list[j - 1]);
        list[j] = std::move(moving);
    }
}

}  // namespace

// A list in order (every canonical operand list) costs one pass.
void SortSymScalars(std::vector<SymScalar>& list, const SymScalarComparison& comparison)
{
    SortFrom(list, comparison, FirstOutOfOrder(list, comparison));
}

const NaryRValue::OperandList& NaryRValue::FlatSortedOperands(OperandList& scratch,
                                                               const SymScalarComparison& comparison) const
{
    const int kind = GetTypeId();
    const bool flat = std::none_of(operands_.begin(), operands_.end(),
                                   [kind](const SymScalar& x) { return x.GetTypeId() == kind; });
    const std::size_t first = flat ? FirstOutOfOrder(operands_, comparison) : 0;
    if (flat && first == operands_.size())
        return operands_;
    scratch = operands_;
    if (flat) {
        SortFrom(scratch, comparison, first);
    } else {
        FlattenList(scratch, kind);
        SortSymScalars(scratch, comparison);
    }
    return scratch;
}

void NaryRValue::SortOperandsBy(const SymScalarComparison& comparison)
{
    ClearCanonicalMark();
    SortSymScalars(operands_, comparison);
}

// ---------------------------------------------------------------------------
// Operands

SymScalar NaryRValue::GetFirstOperand() const { return operands_.size() > 0 ? operands_[0] : Integer(0); }
SymScalar NaryRValue::GetSecondOperand() const { return operands_.size() > 1 ? operands_[1] : Integer(0); }
SymScalar NaryRValue::GetThirdOperand() const { return operands_.size() > 2 ? operands_[2] : Integer(0); }
SymScalar NaryRValue::GetFourthOperand() const { return operands_.size() > 3 ? operands_[3] : Integer(0); }
SymScalar NaryRValue::GetLastOperand() const { return operands_.empty() ? Integer(0) : operands_.back(); }
// A cell handed out may be rewritten: the node loses its canonical mark.
SymScalar* NaryRValue::GetFirstOperandCell()
{
    ClearCanonicalMark();
    return operands_.empty() ? nullptr : &operands_[0];
}
SymScalar* NaryRValue::GetSecondOperandCell()
{
    ClearCanonicalMark();
    return operands_.size() > 1 ? &operands_[1] : nullptr;
}
SymScalar* NaryRValue::GetLastOperandCell()
{
    ClearCanonicalMark();
    return operands_.empty() ? nullptr : &operands_.back();
}
int NaryRValue::GetOperandCount() const { return static_cast<int>(operands_.size()); }

// ---------------------------------------------------------------------------
// Family defaults

SCReal NaryRValue::CombineNumericValues(SCReal, SCReal) const { return SCReal(0.0); }
SymScalar NaryRValue::CombineNumbers(const SymScalar&, const SymScalar&) const { return Self(); }
SymScalar NaryRValue::MakeRepeated(const SymScalar&, const SymScalar&) const { return Self(); }
std::u16string NaryRValue::ContentMathMLOperator() const { return {}; }
bool NaryRValue::IsIdentityNumber(const SymScalar&) const { return false; }
bool NaryRValue::IsAbsorbingNumber(const SymScalar&) const { return false; }
SymScalar NaryRValue::WithInfiniteNumber(const SymScalar& infinity, OperandList&&) const { return infinity; }
bool NaryRValue::NumberGoesFirst() const { return true; }
SymScalar NaryRValue::IdentityElement() const { return Integer(0); }

// ---------------------------------------------------------------------------
// Flattening

// (a + (b + c)) -> a + b + c: a nested operand of this node's kind is replaced
// by its own operands at the end of the list, where the same walk meets them
// again, so nesting of any depth goes. Each splice removes one node of the
// finite tree, so the walk ends.
void NaryRValue::Flatten()
{
    ClearCanonicalMark();
    FlattenList(operands_, GetTypeId());
}

// The walk above, one level of nesting per pass rather than by erasing from
// the middle of the list (quadratic in long lists); it gives the walk's
// order: the operands not of the kind, then, level by level, those of the
// nested nodes in the order the walk meets them.
void NaryRValue::FlattenList(OperandList& list, int kind)
{
    const auto nested = [kind](const SymScalar& x) { return x.GetTypeId() == kind; };
    const auto inner = [](const SymScalar& x) -> const OperandList& {
        return static_cast<const NaryRValue&>(*x).operands_;
    };
    if (std::none_of(list.begin(), list.end(), nested))
        return;
    const OperandList source = std::move(list);
    list = OperandList();
    std::size_t bound = 0;
    for (const SymScalar& x : source)
        bound += nested(x) ? inner(x).size() : 1;
    list.reserve(bound);
    for (const SymScalar& x : source) {
        if (!nested(x))
            list.push_back(x);
    }
    // Nested nodes of the next level; their operands follow the current ones.
    OperandList deeper;
    for (const SymScalar& x : source) {
        if (!nested(x))
            continue;
        for (const SymScalar& y : inner(x))
            (nested(y) ? deeper : list).push_back(y);
    }
    // Each level lies one node deeper in the finite tree, so this ends.
    while (!deeper.empty()) {
        const OperandList level = std::move(deeper);
        deeper = OperandList();
        for (const SymScalar& x : level) {
            for (const SymScalar& y : inner(x))
                (nested(y) ? deeper : list).push_back(y);
        }
    }
}
