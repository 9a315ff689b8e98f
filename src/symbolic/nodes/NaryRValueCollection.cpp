// The canonical-collection steps that sums and products share: merging the
// numbers into one and merging runs of like operands through a term
// decomposer. They work on private operand lists and build new nodes; shared
// nodes are never reordered.
#include "symbolic/nodes/NaryRValue.h"

#include "symbolic/nodes/RVNumeric.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/TermDecomposer.h"

namespace {

const RVNumeric& AsNumber(const SymScalar& x) { return static_cast<const RVNumeric&>(*x); }

// Exact sum of two number handles.
SymScalar AddNumbers(const SymScalar& a, const SymScalar& b) { return AsNumber(a).Add(b); }

// The next operand at or after i that is not a number (the iteration that
// skips numbers on both sides of a comparison ignoring numbers).
std::size_t SkipNumbers(std::span<const SymScalar> list, std::size_t i)
{
    while (i < list.size() && list[i]->IsNumber())
        ++i;
    return i;
}

// Coefficients of one run, added up exactly: numbers are folded at once (the
// first one kept as it is), the other coefficients are kept and summed once
// when the run closes.
class RunCoefficient {
public:
    void Add(const SymScalar& c)
    {
        if (!c->IsNumber())
            others_.push_back(c);
        else if (number_.IsNull())
            number_ = c;
        else
            number_ = AddNumbers(number_, c);
    }

    // The exact sum, simplified when it holds more than numbers.
    SymScalar Total() const
    {
        if (others_.empty())
            return number_.IsNull() ? SymScalar::ConstructInt(0) : number_;
        NaryRValue::OperandList terms;
        terms.reserve(others_.size() + 1);
        if (!number_.IsNull() && !number_.IsExactZero())
            terms.push_back(number_);
        terms.insert(terms.end(), others_.begin(), others_.end());
        if (terms.size() == 1)
            return terms.front();
        return SymScalar(new SumRValue(std::move(terms))).Simplify();
    }

    void Reset()
    {
        number_ = SymScalar(nullptr);
        others_.clear();
    }

private:
    SymScalar number_{nullptr};
    NaryRValue::OperandList others_;
};

}  // namespace

// ---------------------------------------------------------------------------
// Building from lists

bool NaryRValue::HoldsSameOperands(const OperandList& list) const
{
    if (list.size() != operands_.size())
        return false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].GetNode() != operands_[i].GetNode())
            return false;
    }
    return true;
}

SymScalar NaryRValue::FromOperandList(OperandList&& list) const
{
    if (list.empty())
        return IdentityElement();
    if (list.size() == 1)
        return list.front();
    if (HoldsSameOperands(list))
        return Self();
    return CreateLikeTaking(std::move(list));
}

SymScalar NaryRValue::FromOperandList(const OperandList& list) const
{
    if (list.empty())
        return IdentityElement();
    if (list.size() == 1)
        return list.front();
    if (HoldsSameOperands(list))
        return Self();
    return CreateLike(list);
}

SymScalar NaryRValue::CreateLikeTaking(OperandList&& operands) const { return CreateLike(operands); }

// ---------------------------------------------------------------------------
// Numbers merged into one

// With at most one operand the node is copied as it is (a one-operand node
// stays one).
SymScalar NaryRValue::CombineNumberOperands() const
{
    if (operands_.size() <= 1)
        return CreateLike(operands_);
    return CombineNumberOperandsOf(operands_);
}

SymScalar NaryRValue::CombineNumberOperandsTaking(OperandList&& list) const
{
    if (list.size() >= 2 && NumbersInPlace(list))
        return FromOperandList(std::move(list));
    return CombineNumberOperandsOf(list);
}

SymScalar NaryRValue::CombineFlatSortedOperands(const SymScalarComparison& comparison, std::size_t& count) const
{
    OperandList scratch;
    const OperandList& sorted = FlatSortedOperands(scratch, comparison);
    count = sorted.size();
    if (&sorted == &operands_)
        return CombineNumberOperandsOf(operands_);
    return CombineNumberOperandsTaking(std::move(scratch));
}

// No number, or one number alone at its end of the list that stays as it
// is (not absorbing, infinite, indeterminate or the identity).
bool NaryRValue::NumbersInPlace(const OperandList& list) const
{
    const std::size_t place = NumberGoesFirst() ? 0 : list.size() - 1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i != place && list[i]->IsNumber())
            return false;
    }
    const SymScalar& n = list[place];
    if (!n->IsNumber())
        return true;
    return !IsAbsorbingNumber(n) && !n->IsInfinite() && n.GetTypeId() != NodeType::Indeterminate &&
           !IsIdentityNumber(n);
}

// 0 * x -> 0;  x + inf -> inf;  x + indeterminate -> indeterminate;
// x + 0 -> x;  otherwise the number first (sums) or last (products).
SymScalar NaryRValue::CombineNumberOperandsOf(const OperandList& list) const
{
    if (list.size() <= 1)
        return FromOperandList(list);
    // Nothing to fold or move (the canonical case): the list as it is.
    if (NumbersInPlace(list))
        return FromOperandList(list);
    // A single number keeps its own node (folding it into the identity
    // would only copy it), so that a canonical node comes back as itself.
    SymScalar number(nullptr);
    bool anyNumber = false;
    OperandList rest;
    rest.reserve(list.size() + 1);
    for (const SymScalar& operand : list) {
        if (!operand->IsNumber())
            rest.push_back(operand);
        else if (!anyNumber)
            number = operand;
        else
            number = CombineNumbers(number, operand);
        anyNumber = anyNumber || operand->IsNumber();
    }
    if (!anyNumber)
        return FromOperandList(std::move(rest));
    if (IsAbsorbingNumber(number))
        return Integer(0);
    if (number->IsInfinite() && !rest.empty())
        return WithInfiniteNumber(number, std::move(rest));
    // An indeterminate operand makes the whole node indeterminate.
    if (number->IsInfinite() || number.GetTypeId() == NodeType::Indeterminate || rest.empty())
        return number;
    if (!IsIdentityNumber(number)) {
        if (NumberGoesFirst())
            rest.insert(rest.begin(), number);
        else
            rest.push_back(number);
    }
    return FromOperandList(std::move(rest));
}

// ---------------------------------------------------------------------------
// Runs of like operands

SymScalar NaryRValue::CollectRuns(const TermDecomposer& decomposer, bool& changed) const
{
    OperandList merged = CollectRunsOf(operands_, decomposer, changed);
    if (merged.empty())
        return Integer(0);
    return FromOperandList(std::move(merged));
}

NaryRValue::OperandList NaryRValue::CollectRunsOf(const OperandList& list, const TermDecomposer& decomposer,
                                                  bool& changed) const
{
    OperandList merged;
    changed = CollectRunsInto(list, decomposer, merged);
    if (changed)
        return merged;
    return list;
}

// Walks the sorted list once. A run is opened by the first pair of like
// neighbours; its coefficients are added and its rest is taken from its
// first member. A closed run becomes MakeRepeated(sum, rest), simplified
// exactly (coefficient and rest are simplified already); in a sum it is
// dropped when it comes out zero (x - x).
// The merged list is only built once a run opens: a list without like
// neighbours (the common case of an already canonical one) costs the
// comparisons alone.
bool NaryRValue::CollectRunsInto(const OperandList& list, const TermDecomposer& decomposer,
                                 OperandList& result) const
{
    bool changed = false;
    RunCoefficient coefficient;
    // Set by SplitFirst before any use; null spares building an unused 0.
    SymScalar rest(nullptr);
    bool runOpen = false;
    const auto closeRun = [&]() {
        const SymScalar repeated = MakeRepeated(coefficient.Total(), rest)->SimplifyExact();
        runOpen = false;
        coefficient.Reset();
        // x - x drops out of a sum. A product keeps a merged zero factor
        // (0^(1/2) * 0^(1/2) from unsimplified factors), which the number
        // step then absorbs, and a merged 1, which that step drops.
        if (!(repeated.IsExactZero() && IsIdentityNumber(repeated)))
            result.push_back(repeated);
    };
    for (std::size_t i = 1; i <= list.size(); ++i) {
        const SymScalar& previous = list[i - 1];
        if (i < list.size() && decomposer.AreLike(previous, list[i])) {
            if (!runOpen) {
                if (!changed) {
                    result.reserve(list.size());
                    result.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i - 1));
                    changed = true;
                }
                coefficient.Add(decomposer.SplitFirst(previous, rest));
                runOpen = true;
            }
            coefficient.Add(decomposer.CoefficientOf(list[i]));
            continue;
        }
        if (runOpen)
            closeRun();
        else if (changed)
            result.push_back(previous);
    }
    return changed;
}

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

}  // namespace

std::size_t NaryRValue::FindLikeByKey(std::span<const SymScalar> canonical, const SymScalar& operand,
                                      const TermDecomposer& decomposer, bool& known)
{
    known = false;
    if (canonical.size() > kMaxKeyedLookup)
        return kNone;
    const std::uint32_t key = decomposer.LikeKey(operand);
    if (key == 0)
        return kNone;
    std::size_t like = kNone;
    for (std::size_t i = 0; i < canonical.size(); ++i) {
        const std::uint32_t theirs = decomposer.LikeKey(canonical[i]);
        if (theirs == 0)
            return kNone;
        if (theirs != key || !decomposer.AreLike(canonical[i], operand))
            continue;
        if (like != kNone)
            return kNone;
        like = i;
    }
    known = true;
    return like;
}

// The canonical list with the term at `at` replaced by `merged` (marked, and
// placed as that term was), marked too: every operand is canonical.
SymScalar NaryRValue::ReplacedInCanonical(std::span<const SymScalar> canonical, std::size_t at,
                                          SymScalar merged) const
{
    OperandList list(canonical.begin(), canonical.end());
    list[at] = std::move(merged);
    SymScalar node = CreateLikeTaking(std::move(list));
    node->MarkCanonical();
    return node;
}

SymScalar NaryRValue::InsertIntoCanonical(std::span<const SymScalar> canonical, const SymScalar& operand,
                                          const SymScalarComparison& comparison,
                                          const TermDecomposer& decomposer) const
{
    if (canonical.size() < 2 || operand->IsNumber() || operand.GetTypeId() == GetTypeId())
        return SymScalar(nullptr);
    // A short list: the like term by its key and one likeness test. The
    // operand is then placed next to it by the order (like terms order
    // alike against every other term), and a merge the decomposer tells
    // takes its place.
    bool keyed = false;
    const std::size_t like = FindLikeByKey(canonical, operand, decomposer, keyed);
    if (like != kNone) {
        SymScalar merged = decomposer.MergeCanonicalPair(canonical[like], operand);
        if (merged.IsNull())
            merged = decomposer.MergeCanonicalPair(operand, canonical[like]);
        if (!merged.IsNull() && !merged.IsExactZero() && !merged->IsNumber() && merged.GetTypeId() != GetTypeId())
            return ReplacedInCanonical(canonical, like, std::move(merged));
    }
    // No like term at all: the operand only needs its place.
    const bool distinct = keyed && like == kNone;
    // Flattening puts the operand before the canonical ones, and the stable
    // sort keeps it before those that compare equal: after exactly those
    // that come before it (binary search over the sorted list).
    std::size_t low = 0;
    std::size_t high = canonical.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (comparison.Compare(canonical[middle], operand) == 2)
            low = middle + 1;
        else
            high = middle;
    }
    const std::size_t p = low;
    OperandList list;
    list.reserve(canonical.size() + 1);
    list.assign(canonical.begin(), canonical.begin() + static_cast<std::ptrdiff_t>(p));
    list.push_back(operand);
    list.insert(list.end(), canonical.begin() + static_cast<std::ptrdiff_t>(p), canonical.end());
    if (!NumbersInPlace(list))
        return SymScalar(nullptr);
    // The canonical neighbours are not like each other: only pairs with the
    // new operand can open a run.
    const bool likeLeft = !distinct && p > 0 && decomposer.AreLikeByKey(list[p - 1], list[p]);
    const bool likeRight = !distinct && p + 1 < list.size() && decomposer.AreLikeByKey(list[p], list[p + 1]);
    if (likeLeft && likeRight)
        return SymScalar(nullptr);
    if (!likeLeft && !likeRight)
        return CreateLikeTaking(std::move(list));
    // The run of two, merged as CollectRunsInto closes it.
    const std::size_t q = likeLeft ? p - 1 : p;
    SymScalar repeated = decomposer.MergeCanonicalPair(list[q], list[q + 1]);
    const bool told = !repeated.IsNull();
    if (!told) {
        RunCoefficient coefficient;
        SymScalar rest(nullptr);
        coefficient.Add(decomposer.SplitFirst(list[q], rest));
        coefficient.Add(decomposer.CoefficientOf(list[q + 1]));
        repeated = MakeRepeated(coefficient.Total(), rest)->SimplifyExact();
    }
    const bool dropped = repeated.IsExactZero() && IsIdentityNumber(repeated);
    // Simplifying the merged term now marks it when it is canonical (the
    // next walk of the result would simplify it anyway), so that the result
    // can be marked and the next term merged here again.
    if (!dropped && !told)
        static_cast<void>(repeated.Simplify());
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(q));
    if (told && !dropped) {
        // A pair the decomposer merged is placed as its members were: it
        // sits where the like term sat, between the same neighbours, which
        // are not like it.
        list[q] = std::move(repeated);
        SymScalar node = CreateLikeTaking(std::move(list));
        node->MarkCanonical();
        return node;
    }
    if (dropped) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(q));
        if (list.size() == 1)
            return list.front();
    } else {
        if (repeated->IsNumber() || repeated.GetTypeId() == GetTypeId())
            return SymScalar(nullptr);
        list[q] = repeated;
        // The next pass sorts: the merged term must stay between its neighbours.
        if (q > 0 && comparison.Compare(list[q - 1], list[q]) == 1)
            return SymScalar(nullptr);
        if (q + 1 < list.size() && comparison.Compare(list[q], list[q + 1]) == 1)
            return SymScalar(nullptr);
    }
    if (!NumbersInPlace(list))
        return SymScalar(nullptr);
    // The next pass's new neighbours: the merged term's, or the pair that
    // closed up where the run was dropped.
    const std::size_t from = q > 0 ? q - 1 : 0;
    const std::size_t to = dropped ? std::min(q, list.size() - 1) : std::min(q + 1, list.size() - 1);
    for (std::size_t i = from; i < to; ++i) {
        if (decomposer.AreLikeByKey(list[i], list[i + 1]))
            return SymScalar(nullptr);
    }
    return CreateLikeTaking(std::move(list));
}

SymScalar NaryRValue::CollectLikeOperands(bool& changed) const
{
    changed = false;
    return Self();
}

// ---------------------------------------------------------------------------
// Comparison ignoring numbers

int NaryRValue::CompareIgnoringNumbers(const RValue& other, const SymScalarComparison& comparison) const
{
    if (other.GetTypeId() == GetTypeId()) {
        const OperandList& theirs = static_cast<const NaryRValue&>(other).operands_;
        std::size_t i = SkipNumbers(operands_, 0);
        std::size_t j = SkipNumbers(theirs, 0);
        while (i < operands_.size() && j < theirs.size()) {
            const int r = comparison.Compare(operands_[i], theirs[j]);
            if (r != 0)
                return r;
            i = SkipNumbers(operands_, i + 1);
            j = SkipNumbers(theirs, j + 1);
        }
        if (i < operands_.size())
            return 1;
        return j < theirs.size() ? 2 : 0;
    }
    if (operands_.size() == 2 && operands_[1]->IsNumber())
        return comparison.Compare(*operands_[0], other);
    return comparison.Compare(*this, other);
}

bool NaryRValue::EqualIgnoringNumbers(std::span<const SymScalar* const> factors,
                                      const SymScalarComparison& comparison) const
{
    std::size_t i = SkipNumbers(operands_, 0);
    std::size_t j = 0;
    while (j < factors.size() && (*factors[j])->IsNumber())
        ++j;
    while (i < operands_.size() && j < factors.size()) {
        if (comparison.Compare(operands_[i], *factors[j]) != 0)
            return false;
        i = SkipNumbers(operands_, i + 1);
        ++j;
        while (j < factors.size() && (*factors[j])->IsNumber())
            ++j;
    }
    return i == operands_.size() && j == factors.size();
}
