// Name generators: fresh names in a fixed order (v0, v1 ...; A ... Z, AA ...;
// z[0], z[1] ...) that skip every name a NameSpaceArray reports as taken.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "symbolic/core/SCName.h"

class NameSpaceArray;

// The array is not owned and may be null: without one, NewName hands out
// candidates unchecked and nothing is recorded. Generators belong to the
// thread that owns the engine.
//
// Every candidate search ends: a generator's names never repeat, so a free
// one comes within (taken names + 1) candidates; kMaxCandidates bounds the
// search regardless, and a search that reaches it returns its last
// candidate.
class NameGenerator {
public:
    static constexpr int kMaxCandidates = 1 << 20;

    explicit NameGenerator(NameSpaceArray* array) : array_(array) {}
    NameGenerator(const NameGenerator&) = delete;
    NameGenerator& operator=(const NameGenerator&) = delete;
    virtual ~NameGenerator() = default;

    // The next candidate the array does not hold, recorded there as taken
    // by this generator.
    virtual SCName NewName();
    // The generator's next name in its own order; advances it; no test.
    virtual SCName NextCandidate() = 0;
    // The candidate after a rejected name: NextCandidate.
    virtual SCName NextCandidateAfter(const SCName& rejected);
    // The array's AddName for this generator; nothing without an array.
    virtual void AddName(const SCName& name);
    // The array's UseName for this generator; false without an array.
    virtual bool UseName(const SCName& name);
    // The array's ReleaseName for this generator (several generators also
    // step back so that the released name comes again).
    virtual void ReleaseName(const SCName& name);
    // Counter back to 0; the name spaces keep what they recorded.
    virtual void Reset();

    // The preferred name when it is free, else the next free candidate;
    // recorded as taken. Without an array: the preferred name, unrecorded.
    SCName UniqueName(const SCName& preferred);

    NameSpaceArray* GetArray() const noexcept { return array_; }

protected:
    NameSpaceArray* array_;
};

// stem + counter in decimal: v0, v1, v2 ...
class SimpleNameGenerator : public NameGenerator {
public:
    SimpleNameGenerator(std::u16string stem, NameSpaceArray* array)
        : NameGenerator(array), stem_(std::move(stem)) {}

    SCName NextCandidate() override;
    // Releasing stem + (counter - 1) makes it the next candidate again.
    void ReleaseName(const SCName& name) override;
    void Reset() override { counter_ = 0; }

    const std::u16string& GetStem() const noexcept { return stem_; }
    int GetCounter() const noexcept { return counter_; }

protected:
    std::u16string stem_;
    int counter_ = 0;
};

// Subscripted names stem[counter]: z[0], z[1] ...
class SubscriptNameGenerator : public SimpleNameGenerator {
public:
    using SimpleNameGenerator::SimpleNameGenerator;

    SCName NextCandidate() override;
    // Releasing a subscripted name with subscript counter - 1 steps back
    // (the base is not compared with the stem).
    void ReleaseName(const SCName& name) override;
};

// Letter names from a first letter over a number of letters: with 26 from A,
// A ... Z, AA ... AZ, BA ... YZ, AAA (two-letter names starting with the
// last letter never occur).
class AlphabetNameGenerator : public NameGenerator {
public:
    // A letter count below 2 is taken as 2 (one letter gives no second
    // position to count in).
    AlphabetNameGenerator(char16_t firstLetter, int letterCount, NameSpaceArray* array);

    SCName NextCandidate() override;
    // Steps back over the trailing run of released letter names.
    void ReleaseName(const SCName& name) override;
    void Reset() override { counter_ = 0; }

    // The letter name of index n (n >= 0).
    std::u16string LetterName(int n) const;
    int GetCounter() const noexcept { return counter_; }

private:
    char16_t firstLetter_;
    int letterCount_;
    int counter_ = 0;
};

// First the one-character names of the symbols, then stem[0], stem[1] ...
class SymbolsThenSubscriptsNameGenerator : public NameGenerator {
public:
    SymbolsThenSubscriptsNameGenerator(std::u16string symbols, char16_t subscriptStem, NameSpaceArray* array)
        : NameGenerator(array), symbols_(std::move(symbols)), subscriptStem_(subscriptStem) {}

    SCName NextCandidate() override;
    void Reset() override { counter_ = 0; }

private:
    std::u16string symbols_;
    char16_t subscriptStem_;
    int counter_ = 0;
};

// One sub-generator per kind of figure object. Its own array pointer is
// null; the sub-generators share the array given to the constructor, into
// which it pushes one SimpleNameSpace per sub-generator.
class GeometryNameGenerator : public NameGenerator {
public:
    static constexpr int kKindCount = 8;
    // Kinds 0 to 5 take part in ReleaseName and Reset; 6 and 7 ("x", "y") not.
    static constexpr int kReleasableKinds = 6;

    explicit GeometryNameGenerator(NameSpaceArray* array);

    // NewName of the kind-0 generator.
    SCName NewName() override;
    SCName NextCandidate() override;
    void AddName(const SCName&) override {}
    bool UseName(const SCName&) override { return false; }
    void ReleaseName(const SCName& name) override;
    void Reset() override;

    // NewName of that kind's generator; kinds outside 0..7 use kind 0.
    SCName NewNameOfKind(int kind);
    NameGenerator& GetGenerator(int kind) const;

private:
    std::array<std::unique_ptr<NameGenerator>, kKindCount> generators_;
};

// Tuples of subscripted names with one counter: stems "xy" give (x[0], y[0]),
// (x[1], y[1]) ... Not a NameGenerator: the tuples are not recorded, the
// caller records them.
class SubscriptNameArrayGenerator {
public:
    SubscriptNameArrayGenerator(const std::u16string& stems, NameSpaceArray* array);
    virtual ~SubscriptNameArrayGenerator() = default;
    virtual void Reset() { counter_ = 0; }

    // names[i] := stem i with subscript k (names resized to the stem count).
    void NamesAt(int k, std::vector<SCName>& names) const;
    // The next tuple of which no name is taken.
    void NextNames(std::vector<SCName>& names);

    int GetStemCount() const noexcept { return static_cast<int>(generators_.size()); }

private:
    NameSpaceArray* array_;
    std::vector<std::unique_ptr<SubscriptNameGenerator>> generators_;
    int counter_ = 0;
};
