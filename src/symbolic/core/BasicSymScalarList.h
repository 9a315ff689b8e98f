// Lists of expression handles, in insertion order or in the order of a
// comparison object, written once over the handle type so that they work for
// SymScalar (see SymScalarList.h) and for any handle with the same interface.
#pragma once

#include "symbolic/core/SCList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

// How a handle type makes the error node that FirstCommon returns when the
// lists share nothing:  static Scalar MakeError();
template <class Scalar>
struct SymScalarListTraits;

// How a handle type builds and reads counter nodes (one expression and an
// int count), for the counting lists. Specialised next to the counter node:
//   static Scalar MakeCounted(const Scalar& h);     counter node of h, count 1
//   static Scalar CountedOperand(const Scalar& c);  the counted expression
//   static int GetCount(const Scalar& c);
//   static void IncrementCount(Scalar& c);          in place
template <class Scalar>
struct SymScalarCounting;

// Compares two list elements (handles) with an expression comparison object.
template <class Scalar, class Comparison>
class SymScalarAsEntityComparison : public EntityComparison<Scalar> {
public:
    explicit SymScalarAsEntityComparison(const Comparison& comparison) : comparison_(&comparison) {}
    int Compare(const Scalar* a, const Scalar* b) const override { return a->CompareWith(*b, *comparison_); }

private:
    const Comparison* comparison_;
};

// A walk that skips the elements whose node is a number.
template <class Scalar>
class BasicIgnoreNumbersListIterator : public SCListIterator<Scalar> {
public:
    using SCListIterator<Scalar>::SCListIterator;

    Scalar* First() override { return SkipNumbers(SCListIterator<Scalar>::First()); }
    Scalar* Next() override { return SkipNumbers(SCListIterator<Scalar>::Next()); }

private:
    Scalar* SkipNumbers(Scalar* element) {
        while (element != nullptr && element->GetNode() != nullptr && element->GetNode()->IsNumber()) {
            element = SCListIterator<Scalar>::Next();
        }
        return element;
    }
};

// A list of expression handles in the order they are added. The list owns
// its elements (heap copies of the handles given): destroying the list,
// DeleteAll and the removing operations that say so delete them; the SCList
// removals unlink without deleting. Copying copies every handle (the nodes
// stay shared). One thread at a time.
//
// Scalar needs: copy, GetNode(), GetTypeId(), CompareWith(other, comparison),
// ToLinearText(options), MakeUnique(), static ConstructInt(int); DeepCopy(),
// Write and Read only where those operations are used.
template <class ScalarT, class ComparisonT, class DefaultComparisonT>
class BasicSymScalarList : public SCList<ScalarT> {
public:
    using Scalar = ScalarT;
    using Comparison = ComparisonT;
    using DefaultComparison = DefaultComparisonT;
    using Traits = SymScalarListTraits<Scalar>;
    using Counting = SymScalarCounting<Scalar>;

    BasicSymScalarList() = default;
    BasicSymScalarList(const BasicSymScalarList& other) : SCList<Scalar>() { AppendAllCopies(other); }
    BasicSymScalarList& operator=(const BasicSymScalarList& other) {
        if (this != &other) {
            DeleteAll();
            SCList<Scalar>::operator=(SCList<Scalar>());
            AppendAllCopies(other);
        }
        return *this;
    }
    ~BasicSymScalarList() override { DeleteAll(); }

    void AppendCopy(const Scalar& h) { this->Append(new Scalar(h)); }
    // Puts a copy first (a merged number leads a sum).
    void PrependCopy(const Scalar& h) { this->Prepend(new Scalar(h)); }
    void AppendAllCopies(const BasicSymScalarList& other) {
        for (const Scalar* e : other) {
            AppendCopy(*e);
        }
    }
    // Appends a copy of each element of other whose node is not yet the node
    // of an element (identity), without ordering.
    void AppendMissing(const BasicSymScalarList& other) {
        for (const Scalar* e : other) {
            if (!ContainsSame(*e)) {
                AppendCopy(*e);
            }
        }
    }

    // Removes the first (last) element into out; false when empty.
    bool PopFirstInto(Scalar& out) { return PopInto(this->RemoveFirst(), out); }
    bool PopLastInto(Scalar& out) { return PopInto(this->RemoveLast(), out); }
    // Removes the element at i (the last when i is beyond it) and returns it;
    // the integer 0 for an empty list.
    Scalar RemoveAt(std::size_t i) {
        if (this->IsEmpty()) {
            return Scalar::ConstructInt(0);
        }
        const std::size_t last = static_cast<std::size_t>(this->GetCount()) - 1;
        Scalar* element = this->Unlink(this->CellAt(i < last ? i : last));
        Scalar result(*element);
        delete element;
        return result;
    }
    // Removes and deletes every element.
    void DeleteAll() {
        while (Scalar* e = this->RemoveFirst()) {
            delete e;
        }
    }

    // Some element's node is the handle's node (identity).
    bool ContainsSame(const Scalar& h) const {
        for (const Scalar* e : *this) {
            if (e->GetNode() == h.GetNode()) {
                return true;
            }
        }
        return false;
    }
    // Some element is equal in the canonical order.
    bool ContainsEqual(const Scalar& h) const {
        Scalar found;
        return FindEqual(h, found);
    }
    // The first element equal in the canonical order, into out.
    bool FindEqual(const Scalar& h, Scalar& out) const {
        const DefaultComparison comparison;
        for (const Scalar* e : *this) {
            if (e->CompareWith(h, comparison) == 0) {
                out = *e;
                return true;
            }
        }
        return false;
    }
    bool ContainsNodeType(int typeId) const {
        for (const Scalar* e : *this) {
            if (e->GetTypeId() == typeId) {
                return true;
            }
        }
        return false;
    }

    void MakeUniqueAll() {
        for (Scalar* e : *this) {
            e->MakeUnique();
        }
    }
    void DeepCopyAll() {
        for (Scalar* e : *this) {
            e->DeepCopy();
        }
    }

    // No element compares after (1) its successor.
    bool IsSortedBy(const Comparison& comparison) const {
        const Scalar* previous = nullptr;
        for (const Scalar* e : *this) {
            if (previous != nullptr && previous->CompareWith(*e, comparison) == 1) {
                return false;
            }
            previous = e;
        }
        return true;
    }
    void SortBy(const Comparison& comparison) {
        if (!IsSortedBy(comparison)) {
            this->Sort(SymScalarAsEntityComparison<Scalar, Comparison>(comparison));
        }
    }

    // Counting lists: each element is a counter node of one expression.
    // Counts the handle's node (identity) or appends it with count 1.
    void CountOccurrence(const Scalar& h) {
        for (Scalar* e : *this) {
            if (Counting::CountedOperand(*e).GetNode() == h.GetNode()) {
                Counting::IncrementCount(*e);
                return;
            }
        }
        AppendCopy(Counting::MakeCounted(h));
    }
    // Walk a counting list with the list's cursor; false at the end.
    bool FirstCounted(Scalar& out, int& count) { return ReadCounted(this->First(), out, count); }
    bool NextCounted(Scalar& out, int& count) { return ReadCounted(this->Next(), out, count); }

    // "{a,b,c}" of the elements' linear text; "{}" when empty.
    std::u16string ToText(int options) const {
        std::u16string text = u"{";
        bool first = true;
        for (const Scalar* e : *this) {
            if (!first) {
                text += u",";
            }
            text += e->ToLinearText(options);
            first = false;
        }
        return text + u"}";
    }

    // int32 count, then each element.
    template <class Writer>
    void Write(Writer& writer) const {
        writer.WriteInt32(this->GetCount());
        for (const Scalar* e : *this) {
            e->Write(writer);
        }
    }
    // Appends the elements read. False on a negative count or a failed element.
    template <class Reader>
    bool Read(Reader& reader) {
        const std::int32_t count = static_cast<std::int32_t>(reader.ReadInt32());
        if (count < 0) {
            return false;
        }
        for (std::int32_t i = 0; i < count; ++i) {
            Scalar element;
            if constexpr (std::is_same_v<decltype(element.Read(reader)), bool>) {
                if (!element.Read(reader)) {
                    return false;
                }
            } else {
                element.Read(reader);
            }
            AppendCopy(element);
        }
        return true;
    }

private:
    static bool PopInto(Scalar* element, Scalar& out) {
        if (element == nullptr) {
            return false;
        }
        out = *element;
        delete element;
        return true;
    }
    static bool ReadCounted(const Scalar* element, Scalar& out, int& count) {
        if (element == nullptr) {
            return false;
        }
        out = Counting::CountedOperand(*element);
        count = Counting::GetCount(*element);
        return true;
    }
};

// A list kept in ascending order under its comparison object (canonical by
// default), without two elements that compare equal, as long as elements
// enter through InsertUnique. ListBase is a BasicSymScalarList.
template <class ListBase>
class BasicOrderedSymScalarList : public ListBase {
public:
    using Scalar = typename ListBase::Scalar;
    using Comparison = typename ListBase::Comparison;
    using DefaultComparison = typename ListBase::DefaultComparison;
    using Traits = typename ListBase::Traits;

    BasicOrderedSymScalarList() : comparison_(std::make_unique<DefaultComparison>()) {}
    // Orders by the given comparison (not null).
    explicit BasicOrderedSymScalarList(std::unique_ptr<Comparison> comparison)
        : comparison_(std::move(comparison)) {}
    BasicOrderedSymScalarList(const BasicOrderedSymScalarList& other)
        : ListBase(other), comparison_(other.comparison_->Clone()) {}
    BasicOrderedSymScalarList& operator=(const BasicOrderedSymScalarList& other) {
        if (this != &other) {
            ListBase::operator=(other);
            comparison_ = other.comparison_->Clone();
        }
        return *this;
    }

    const Comparison& GetComparison() const noexcept { return *comparison_; }

    // Inserts a copy of x before the first element that comes after it;
    // nothing when an equal element exists.
    void InsertUnique(const Scalar& x) {
        if (this->IsEmpty()) {
            this->AppendCopy(x);
            return;
        }
        auto previous = std::prev(this->end());
        for (auto cell = this->begin(); cell != this->end(); ++cell) {
            const int order = x.CompareWith(**cell, *comparison_);
            if (order == 0) {
                return;
            }
            if (order == 2) {
                // After the last cell means at the front.
                this->InsertAfter(previous, new Scalar(x));
                return;
            }
            previous = cell;
        }
        this->AppendCopy(x);
    }
    void InsertAll(const ListBase& list) {
        for (const Scalar* e : list) {
            InsertUnique(*e);
        }
    }

    // A copy of the first element (in order) equal to an element of other;
    // a new error node when none.
    Scalar FirstCommon(const BasicOrderedSymScalarList& other) const {
        Scalar common;
        return WalkBoth(other, [&common](const Scalar& match) {
            common = match;
            return false;
        }) ? common : Traits::MakeError();
    }
    // Inserts into target each element of this list equal to one of other.
    void Intersect(const BasicOrderedSymScalarList& other, BasicOrderedSymScalarList& target) const {
        WalkBoth(other, [&target](const Scalar& match) {
            target.InsertUnique(match);
            return true;
        });
    }

private:
    // Walks both ordered lists; onMatch gets each element of this list equal
    // to one of other and returns whether to go on. True when stopped by onMatch.
    template <class OnMatch>
    bool WalkBoth(const BasicOrderedSymScalarList& other, OnMatch onMatch) const {
        auto a = this->begin();
        auto b = other.begin();
        while (a != this->end() && b != other.end()) {
            const int order = (*a)->CompareWith(**b, *comparison_);
            if (order == 0) {
                if (!onMatch(**a)) {
                    return true;
                }
                ++a;
                ++b;
            } else if (order == 1) {
                ++b;
            } else {
                ++a;
            }
        }
        return false;
    }

    std::unique_ptr<Comparison> comparison_;
};
