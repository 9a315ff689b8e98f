/*
 * Keeps shared references to items in one vector, and every operation is an edit of that vector.
 * Moves are built from removal and reinsertion: BringToFront and SendToBack drop an item and add
 * it again at an end, Shift reinserts an entry a few places away, and Arrange applies these to a
 * whole selection. Walk visits a copy of the vector and takes out the items handed back to it
 * after the pass. SortByIndex orders small keys first and then moves the references into place
 * once.
 */
#include "document/vxDocDrawOrderList.h"

#include <algorithm>
#include <unordered_set>

bool vxDocDrawOrderList::Append(const vxItemShared& item)
{
    entries_.push_back(item);
    return true;
}

int vxDocDrawOrderList::IndexOf(const vxItem* item) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

bool vxDocDrawOrderList::InsertBefore(const vxItemShared& item, const vxItem* anchor)
{
    // Without the null test, a null anchor would match an empty entry, because IndexOf compares
    // raw pointers.
    const int at = anchor ? IndexOf(anchor) : -1;
    if (at < 0)
        return false;
    entries_.insert(entries_.begin() + at, item);
    return true;
}

bool vxDocDrawOrderList::InsertBeforeAny(const vxItemShared& item, const vxItemWeakList& anchors)
{
    std::unordered_set<const vxItem*> wanted;
    for (const vxItemWeak& a : anchors)
        if (const vxItemShared s = a.lock())
            wanted.insert(s.get());
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (*it && wanted.count(it->get()) != 0) {
            // The insertion invalidates the iterator, so the function must return here and not go
            // on with the loop.
            entries_.insert(it, item);
            return true;
        }
    Append(item);
    return false;
}

bool vxDocDrawOrderList::Remove(const vxItem* item)
{
    return std::erase_if(entries_, [item](const vxItemShared& e) { return e.get() == item; }) != 0;
}

void vxDocDrawOrderList::Clear()
{
    // The references are released when this local goes out of scope, so an item destroyed by that
    // finds the list already empty.
    std::vector<vxItemShared> entries;
    entries.swap(entries_);
}

bool vxDocDrawOrderList::BringToFront(const vxItemShared& item)
{
    // Remove drops every entry of the item, so repeats collapse into one: A, B, A becomes B, A.
    // The argument must not refer to an element of entries_ itself, which Remove would shift or
    // destroy.
    Remove(item.get());
    return Append(item);
}

bool vxDocDrawOrderList::SendToBack(const vxItemShared& item)
{
    Remove(item.get());
    entries_.insert(entries_.begin(), item);
    return true;
}

void vxDocDrawOrderList::Shift(const vxItemShared& item, int steps)
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i] != item)
            continue;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        // The entry that followed it is now at i; the target stays inside.
        const std::ptrdiff_t target = std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(i) + steps, 0,
                                                                 static_cast<std::ptrdiff_t>(entries_.size()));
        entries_.insert(entries_.begin() + target, item);
        // Going on from the landing place keeps a forward step from meeting the same entry again:
        // in A, B, C a step of 1 gives B, A, C, and the loop goes on with C.
        i = static_cast<std::size_t>(target);
    }
}

void vxDocDrawOrderList::Walk(vxItemVisitor& visitor, bool reverse)
{
    // The copy keeps the iteration valid, and the items alive, if a visit changes the list.
    std::vector<vxItemShared> order = entries_;
    if (reverse)
        std::reverse(order.begin(), order.end());
    for (const vxItemShared& item : VisitItemsWithParents(order, visitor))
        Remove(item.get());
}

void vxDocDrawOrderList::Arrange(const vxItemWeakList& items, int mode)
{
    if (mode < 0 || mode > 3)
        return;
    std::unordered_set<const vxItem*> wanted;
    for (const vxItemWeak& w : items)
        if (const vxItemShared s = w.lock())
            wanted.insert(s.get());
    std::vector<vxItemShared> moved;
    // Erasing each pointer from the set as it is met collects a repeated item once, in list order
    // and not in the order of the argument.
    for (const vxItemShared& e : entries_)
        if (e && wanted.erase(e.get()) != 0)
            moved.push_back(e);
    // The frontmost item must step forward first: moving A and B in A, B, C gives A, C, B and then
    // C, A, B, while A first would end where it began. For mode 2 the last item sent back ends up
    // first, so the reversal restores the order.
    if (mode == 1 || mode == 2)
        std::reverse(moved.begin(), moved.end());
    // Guard entries at both ends give a step past an end a place to land.
    entries_.insert(entries_.begin(), vxItemShared());
    // With A, B both moved forward, B steps past the guard and A follows to the place before B.
    // Without the guard B would stay put and A would pass it.
    entries_.push_back(vxItemShared());
    for (const vxItemShared& item : moved) {
        switch (mode) {
        case 0: BringToFront(item); break;
        case 1: BringForward(item); break;
        case 2: SendToBack(item); break;
        case 3: SendBackward(item); break;
        }
    }
    std::erase_if(entries_, [](const vxItemShared& e) { return !e; });
}

namespace {

// A plain stable merge sort: well defined for the draw-index order, which is
// no strict weak order when some items have no index. One scratch buffer for
// every merge.
template <class T, class Less>
void MergeSort(std::vector<T>& v, std::size_t lo, std::size_t hi, std::vector<T>& scratch, const Less& less)
{
    if (hi - lo < 2)
        return;
    const std::size_t middle = lo + (hi - lo) / 2;
    MergeSort(v, lo, middle, scratch, less);
    MergeSort(v, middle, hi, scratch, less);
    std::copy(v.begin() + static_cast<std::ptrdiff_t>(lo), v.begin() + static_cast<std::ptrdiff_t>(hi),
              scratch.begin() + static_cast<std::ptrdiff_t>(lo));
    std::size_t i = lo, j = middle, k = lo;
    // The right half wins only when strictly less, so ties keep their earlier order.
    while (i < middle && j < hi)
        v[k++] = less(scratch[j], scratch[i]) ? scratch[j++] : scratch[i++];
    while (i < middle)
        v[k++] = scratch[i++];
    while (j < hi)
        v[k++] = scratch[j++];
}

} // namespace

void vxDocDrawOrderList::SortByIndex(const std::map<const vxItem*, int>& indexes)
{
    // Each item's index is looked up once, and the sort moves the small
    // keys: a figure of many items is sorted in n log n steps.
    struct Key {
        bool has;
        int index;
        std::size_t at;
    };
    std::vector<Key> keys;
    keys.reserve(entries_.size());
    for (std::size_t at = 0; at < entries_.size(); ++at) {
        const auto it = indexes.find(entries_[at].get());
        const bool has = it != indexes.end();
        keys.push_back(Key{has, has ? it->second : 0, at});
    }
    std::vector<Key> scratch(keys.size());
    // A key without an index is never less than another, but its stored 0 is still compared: an
    // item with index -1 moves ahead of it, one with index 5 does not.
    MergeSort(keys, 0, keys.size(), scratch, [](const Key& a, const Key& b) { return a.has && a.index < b.index; });
    std::vector<vxItemShared> sorted;
    sorted.reserve(entries_.size());
    // Each position occurs in exactly one key, so no entry is moved from twice.
    for (const Key& key : keys)
        sorted.push_back(std::move(entries_[key.at]));
    entries_.swap(sorted);
}
