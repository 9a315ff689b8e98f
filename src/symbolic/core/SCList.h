// The program's list container: a sequence of element pointers with a cursor
// of its own, base of the expression lists and of many other lists.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <vector>

// Three-way comparison of two list elements: 0 equal, 1 a after b, 2 a before b.
template <class T = void>
class EntityComparison {
public:
    virtual ~EntityComparison() = default;
    virtual int Compare(const T* a, const T* b) const = 0;
};

template <class T>
class SCList;

// A walk over an SCList: First, then Next until it returns null. Every
// element is returned once, the last one included. Changing the list during
// a walk is allowed only through the removal of elements already returned:
// the walk keeps the cell after the last element returned, never the cell
// of that element, so unlinking returned elements leaves it valid.
template <class T = void>
class SCListIterator {
public:
    using Cell = typename std::list<T*>::iterator;

    explicit SCListIterator(SCList<T>& list) : list_(&list) {}
    virtual ~SCListIterator() = default;

    // The first element, or null for an empty list.
    virtual T* First() {
        if (list_->cells_.empty()) {
            active_ = false;
            return nullptr;
        }
        next_ = list_->cells_.begin();
        active_ = true;
        return Advance();
    }

    // The element after the one last returned; null once the walk is over.
    virtual T* Next() {
        if (!active_) {
            return nullptr;
        }
        return Advance();
    }

protected:
    SCList<T>* list_;

private:
    T* Advance() {
        if (next_ == list_->cells_.end()) {
            active_ = false;
            return nullptr;
        }
        T* element = *next_;
        ++next_;
        return element;
    }

    // The cell of the next element to return (end when none is left); only
    // meaningful while active_.
    Cell next_{};
    bool active_ = false;
};

// Elements are pointers, never null (a null insertion is ignored). A plain
// SCList does not own its elements: removing never deletes one; lists that
// own theirs (SymScalarList, CEStringList) say so. One thread at a time.
//
// Positions count from 0 at the first element. Insertion at either end and
// removal at the front take constant time.
template <class T = void>
class SCList {
public:
    using Cell = typename std::list<T*>::iterator;
    using ConstCell = typename std::list<T*>::const_iterator;

    SCList() = default;
    // A copy holds the same element pointers and no cursor.
    SCList(const SCList& other) : cells_(other.cells_) {}
    SCList& operator=(const SCList& other) {
        if (this != &other) {
            cursor_ = SCListIterator<T>(*this);
            cells_ = other.cells_;
        }
        return *this;
    }
    virtual ~SCList() = default;

    // Puts the element first.
    virtual void Prepend(T* element) {
        if (element != nullptr) {
            cells_.push_front(element);
        }
    }
    void Append(T* element) {
        if (element != nullptr) {
            cells_.push_back(element);
        }
    }
    // Links the element after the cell; the end cell (no cell) or an empty
    // list appends. As in a ring, inserting after the last cell makes the
    // element the new first one.
    void InsertAfter(Cell cell, T* element) {
        if (element == nullptr) {
            return;
        }
        if (cell == cells_.end() || cells_.empty()) {
            cells_.push_back(element);
        } else if (std::next(cell) == cells_.end()) {
            cells_.push_front(element);
        } else {
            cells_.insert(std::next(cell), element);
        }
    }
    // As InsertAfter, but after the last cell the element is appended.
    void InsertAfterMovingTail(Cell cell, T* element) {
        if (element == nullptr) {
            return;
        }
        if (cell == cells_.end() || cells_.empty()) {
            cells_.push_back(element);
        } else {
            cells_.insert(std::next(cell), element);
        }
    }

    // Unlinks the first (last) element and returns it; null when empty.
    T* RemoveFirst() {
        if (cells_.empty()) {
            return nullptr;
        }
        T* element = cells_.front();
        cells_.pop_front();
        return element;
    }
    T* RemoveLast() {
        if (cells_.empty()) {
            return nullptr;
        }
        T* element = cells_.back();
        cells_.pop_back();
        return element;
    }
    // Unlinks the first occurrence of that very pointer; nothing when absent.
    void Remove(const T* element) {
        const auto found = std::find(cells_.begin(), cells_.end(), element);
        if (found != cells_.end()) {
            cells_.erase(found);
        }
    }
    // Unlinks every element (none is deleted).
    void RemoveAll() { cells_.clear(); }

    std::int32_t GetCount() const noexcept { return static_cast<std::int32_t>(cells_.size()); }
    bool IsEmpty() const noexcept { return cells_.empty(); }

    // The element at that place, null when the list is too short.
    T* FrontItem() const { return ItemAt(0); }
    T* BackItem() const { return cells_.empty() ? nullptr : cells_.back(); }
    T* SecondItem() const { return ItemAt(1); }
    T* ThirdItem() const { return ItemAt(2); }
    T* FourthItem() const { return ItemAt(3); }
    T* ItemAt(std::size_t i) const {
        if (i >= cells_.size()) {
            return nullptr;
        }
        return *std::next(cells_.begin(), static_cast<std::ptrdiff_t>(i));
    }

    // Exchanges the elements at positions i and j; nothing when i = j or out of range.
    void Swap(std::size_t i, std::size_t j) {
        if (i == j || i >= cells_.size() || j >= cells_.size()) {
            return;
        }
        std::iter_swap(CellAt(i), CellAt(j));
    }

    // Ascending order under the comparison: no element compares after (1) its
    // successor. Short lists get a stable exchange sort, long ones a stable
    // merge sort.
    void Sort(const EntityComparison<T>& comparison) {
        const std::size_t n = cells_.size();
        if (n < 2) {
            return;
        }
        if (n < ExchangeSortLimit) {
            ExchangeSort(comparison);
            return;
        }
        cells_.sort([&comparison](const T* a, const T* b) { return comparison.Compare(b, a) == 1; });
    }

    // The list's own cursor: First restarts it, Next advances it.
    T* First() { return cursor_.First(); }
    T* Next() { return cursor_.Next(); }

    // Standard iteration over the element pointers.
    Cell begin() noexcept { return cells_.begin(); }
    Cell end() noexcept { return cells_.end(); }
    ConstCell begin() const noexcept { return cells_.begin(); }
    ConstCell end() const noexcept { return cells_.end(); }
    Cell CellAt(std::size_t i) { return std::next(cells_.begin(), static_cast<std::ptrdiff_t>(i)); }

    // Below this length Sort uses the exchange sort.
    static constexpr std::size_t ExchangeSortLimit = 150;

protected:
    // Unlinks the cell and returns the element it held.
    T* Unlink(Cell cell) {
        T* element = *cell;
        cells_.erase(cell);
        return element;
    }

private:
    friend class SCListIterator<T>;

    // Passes over the first k pairs for k = n-1, n-2, ..., swapping
    // neighbours that compare 1, until a pass swaps nothing.
    void ExchangeSort(const EntityComparison<T>& comparison) {
        std::vector<T*> items(cells_.begin(), cells_.end());
        for (std::size_t k = items.size() - 1; k > 0; --k) {
            bool swapped = false;
            for (std::size_t i = 0; i < k; ++i) {
                if (comparison.Compare(items[i], items[i + 1]) == 1) {
                    std::swap(items[i], items[i + 1]);
                    swapped = true;
                }
            }
            if (!swapped) {
                break;
            }
        }
        std::copy(items.begin(), items.end(), cells_.begin());
    }

    std::list<T*> cells_;
    SCListIterator<T> cursor_{*this};
};
