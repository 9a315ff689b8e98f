// Name generators: candidates in a fixed order, tested against name spaces.
#include "symbolic/algebra/NameGenerator.h"

#include <cstdint>
#include <limits>

#include "symbolic/algebra/NameSpace.h"

namespace {

// The decimal number at the start of the text (0 when it starts with no
// digit); digits beyond the int range leave -1, which matches no counter.
int LeadingDecimal(std::u16string_view text)
{
    // Wider than the result: value is at most the int maximum when a digit is added, so ten times
    // it plus nine still fits and the range test can follow the step.
    std::int64_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c - u'0');
        if (value > std::numeric_limits<int>::max())
            return -1;
    }
    return static_cast<int>(value);
}

std::u16string Decimal(int n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

// ---------------------------------------------------------------------------
// NameGenerator

SCName NameGenerator::NewName()
{
    SCName candidate = NextCandidate();
    if (array_ == nullptr)
        return candidate;
    // The text is formed once per candidate, for the test and the record.
    std::u16string text = candidate.GetText();
    // Counting starts at 1 because one candidate is already drawn, so at most kMaxCandidates are
    // drawn in all. If the last one is taken too, it is still recorded and returned below.
    for (int tried = 1; tried < kMaxCandidates && array_->ContainsText(candidate, text); ++tried) {
        candidate = NextCandidate();
        text = candidate.GetText();
    }
    array_->AddNameText(candidate, text, this);
    return candidate;
}

SCName NameGenerator::NextCandidateAfter(const SCName&) { return NextCandidate(); }

void NameGenerator::AddName(const SCName& name)
{
    if (array_ != nullptr)
        array_->AddName(name, this);
}

bool NameGenerator::UseName(const SCName& name)
{
    return array_ != nullptr && array_->UseName(name, this);
}

void NameGenerator::ReleaseName(const SCName& name)
{
    if (array_ != nullptr)
        array_->ReleaseName(name, this);
}

void NameGenerator::Reset() {}

SCName NameGenerator::UniqueName(const SCName& preferred)
{
    if (array_ == nullptr)
        return preferred;
    SCName name = preferred;
    std::u16string text = name.GetText();
    // Counting starts at 0, unlike in NewName, because the preferred name is not one of the
    // generator's candidates. When it is free the counter does not move; when it is taken the
    // search goes on from the counter, not from the name's spelling.
    for (int tried = 0; tried < kMaxCandidates && array_->ContainsText(name, text); ++tried) {
        name = NextCandidateAfter(name);
        text = name.GetText();
    }
    array_->AddNameText(name, text, this);
    return name;
}

// ---------------------------------------------------------------------------
// SimpleNameGenerator and SubscriptNameGenerator

SCName SimpleNameGenerator::NextCandidate() { return SCName::ConstructText(stem_ + Decimal(counter_++)); }

void SimpleNameGenerator::ReleaseName(const SCName& name)
{
    NameGenerator::ReleaseName(name);
    const std::u16string text = name.GetText();
    // The name must be longer than the stem, so that something is left to read: with stem v, v12
    // leaves 12 and plain v returns here.
    if (stem_.size() >= text.size() || text.compare(0, stem_.size(), stem_) != 0)
        return;
    const int k = LeadingDecimal(std::u16string_view(text).substr(stem_.size()));
    // Only the latest number steps back: at counter 5, releasing v4 gives 4, while v2 changes
    // nothing. The test k >= 0 keeps out the -1 of an oversized number, which would match a
    // counter of 0 and make it negative.
    if (k >= 0 && counter_ == k + 1)
        counter_ = k;
}

SCName SubscriptNameGenerator::NextCandidate() { return SCName::ConstructSubscript(stem_, Decimal(counter_++)); }

void SubscriptNameGenerator::ReleaseName(const SCName& name)
{
    // Bypasses SimpleNameGenerator's version, which reads the number from the text behind the
    // stem; here it comes from the subscript.
    NameGenerator::ReleaseName(name);
    std::u16string base;
    std::u16string subscript;
    if (!name->SplitSubscript(base, subscript))
        return;
    const int k = LeadingDecimal(subscript);
    if (k >= 0 && counter_ == k + 1)
        counter_ = k;
}

// ---------------------------------------------------------------------------
// AlphabetNameGenerator

AlphabetNameGenerator::AlphabetNameGenerator(char16_t firstLetter, int letterCount, NameSpaceArray* array)
    : NameGenerator(array), firstLetter_(firstLetter), letterCount_(letterCount < 2 ? 2 : letterCount)
{
}

std::u16string AlphabetNameGenerator::LetterName(int n) const
{
    if (n < letterCount_)
        return std::u16string(1, static_cast<char16_t>(firstLetter_ + n));
    // q < n, so the recursion ends.
    int q = n / letterCount_;
    // With 26 letters, n = 26 gives q = 1, lowered to 0 for AA; otherwise AA to AZ would be left
    // out. n = 675 gives 25, lowered to 24, so YZ. At n = 676 q is 26, itself the index of AA, and
    // stays: AAA.
    if (q < letterCount_)
        --q;
    return LetterName(q) + LetterName(n % letterCount_);
}

SCName AlphabetNameGenerator::NextCandidate() { return SCName::ConstructText(LetterName(counter_++)); }

void AlphabetNameGenerator::ReleaseName(const SCName& name)
{
    NameGenerator::ReleaseName(name);
    // The counter is tested first because LetterName needs an index of at least 0. Releasing an
    // earlier name leaves the counter alone; a later release may run back over it.
    if (counter_ <= 0 || name.GetText() != LetterName(counter_ - 1))
        return;
    --counter_;
    if (array_ == nullptr)
        return;
    // With A, B, C handed out and B already released, releasing C runs from 2 over C and B down to
    // 0. The run stops at 0 or on a name still taken, which NewName then skips again.
    while (counter_ > 0 && !array_->Contains(SCName::ConstructText(LetterName(counter_))))
        --counter_;
}

// ---------------------------------------------------------------------------
// SymbolsThenSubscriptsNameGenerator

SCName SymbolsThenSubscriptsNameGenerator::NextCandidate()
{
    const int index = counter_++;
    const int symbolCount = static_cast<int>(symbols_.size());
    if (index < symbolCount)
        return SCName::ConstructText(std::u16string(1, symbols_[static_cast<std::size_t>(index)]));
    // With three symbols, indexes 0 to 2 give the symbols and index 3 gives subscript 0.
    return SCName::ConstructSubscript(std::u16string(1, subscriptStem_), Decimal(index - symbolCount));
}

// ---------------------------------------------------------------------------
// GeometryNameGenerator

GeometryNameGenerator::GeometryNameGenerator(NameSpaceArray* array) : NameGenerator(nullptr)
{
    // The position is the kind. ReleaseName and Reset walk only the first kReleasableKinds
    // entries, so the order matters.
    generators_[0] = std::make_unique<SimpleNameGenerator>(u"v", array);
    generators_[1] = std::make_unique<AlphabetNameGenerator>(u'r', 6, array);
    generators_[2] = std::make_unique<AlphabetNameGenerator>(u'A', 26, array);
    generators_[3] = std::make_unique<SimpleNameGenerator>(u"L", array);
    generators_[4] = std::make_unique<SimpleNameGenerator>(u"C", array);
    generators_[5] = std::make_unique<SimpleNameGenerator>(u"u", array);
    generators_[6] = std::make_unique<SimpleNameGenerator>(u"x", array);
    generators_[7] = std::make_unique<SimpleNameGenerator>(u"y", array);
    if (array == nullptr)
        return;
    for (const auto& generator : generators_)
        array->Push(std::make_unique<SimpleNameSpace>(generator.get()));
}

SCName GeometryNameGenerator::NewName() { return generators_[0]->NewName(); }

// Unlike other generators' candidates, this one is already tested and recorded, by the kind-0
// generator.
SCName GeometryNameGenerator::NextCandidate() { return generators_[0]->NewName(); }

SCName GeometryNameGenerator::NewNameOfKind(int kind) { return GetGenerator(kind).NewName(); }

NameGenerator& GeometryNameGenerator::GetGenerator(int kind) const
{
    return *generators_[kind >= 0 && kind < kKindCount ? static_cast<std::size_t>(kind) : 0];
}

void GeometryNameGenerator::ReleaseName(const SCName& name)
{
    // The kind is not known from the name, so each releasable generator gets it and steps back
    // only if it fits its own count.
    for (int kind = 0; kind < kReleasableKinds; ++kind)
        generators_[static_cast<std::size_t>(kind)]->ReleaseName(name);
}

void GeometryNameGenerator::Reset()
{
    for (int kind = 0; kind < kReleasableKinds; ++kind)
        generators_[static_cast<std::size_t>(kind)]->Reset();
}

// ---------------------------------------------------------------------------
// SubscriptNameArrayGenerator

SubscriptNameArrayGenerator::SubscriptNameArrayGenerator(const std::u16string& stems, NameSpaceArray* array)
    : array_(array)
{
    for (const char16_t stem : stems)
        generators_.push_back(std::make_unique<SubscriptNameGenerator>(std::u16string(1, stem), array));
}

void SubscriptNameArrayGenerator::NamesAt(int k, std::vector<SCName>& names) const
{
    names.clear();
    // Only the stems are used; the sub-generators' own counters do not move.
    for (const auto& generator : generators_)
        names.push_back(SCName::ConstructSubscript(generator->GetStem(), Decimal(k)));
}

void SubscriptNameArrayGenerator::NextNames(std::vector<SCName>& names)
{
    for (int tried = 0; tried < NameGenerator::kMaxCandidates; ++tried) {
        // The counter moves on even when the tuple is rejected: if only y[0] is taken, x[0] is
        // passed over too and (x[1], y[1]) comes next.
        NamesAt(counter_++, names);
        if (array_ == nullptr || generators_.empty())
            return;
        bool taken = false;
        for (const SCName& name : names)
            taken = taken || array_->Contains(name);
        if (!taken)
            return;
    }
}
