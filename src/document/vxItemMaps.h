// The item set's two maps. vxItemPriorityMap owns the items in the order of
// the document's plain walk: higher category first, and among items of one
// category the earlier made first (creation order rather than address, so a
// walk, a pair or a triple repeats from run to run); its walk drops the items
// that lost a parent. vxItemLookupMap maps an engine object to a weak
// reference of the item built on it (items without one are not in it).
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "document/vxItem.h"

class vxItemPriorityMap {
public:
    virtual ~vxItemPriorityMap() { Clear(); }

    // False for an empty reference and for an item already there.
    bool Insert(const vxItemShared& item);
    bool Erase(const vxItem* item);
    vxItemShared Find(const vxItem* item) const;
    // Visits every item in order except those that lost a parent, which are
    // erased once the pass is over.
    void Walk(vxItemVisitor& visitor);
    void Clear();
    std::size_t Size() const { return items_.size(); }
    // The items in order, for readers that want them all.
    std::vector<vxItemShared> Items() const;
    // Gives each listed item of the map the creation index paired with it
    // and its place among the items of its category by it; the indices
    // must be ones no other item has (vxItem::ReserveCreationIndices).
    void SetCreationIndices(const std::vector<std::pair<vxItemShared, std::uint64_t>>& indices);
    // Moves on whenever an item joins, leaves or changes its place; never the
    // same for two maps, so what was found by a walk stays true while it is
    // unchanged.
    std::uint64_t GetGeneration() const noexcept { return generation_; }

private:
    struct Key {
        int category;
        std::uint64_t creation;
        bool operator<(const Key& other) const
        {
            return category != other.category ? category > other.category : creation < other.creation;
        }
    };
    static std::uint64_t NextGeneration();

    std::map<Key, vxItemShared> items_;
    std::unordered_map<const vxItem*, Key> keys_;
    std::uint64_t generation_ = NextGeneration();
};

class vxItemLookupMap {
public:
    virtual ~vxItemLookupMap() { Clear(); }

    // Stores the item under its engine object unless it has none or the
    // object is already a key; true when stored.
    bool Insert(const vxItemShared& item);
    bool Erase(const SCGObject& object);
    // The live item of the object, or an empty reference.
    vxItemShared Find(const SCGObject& object) const;
    // The stored reference as it is (it may have expired).
    vxItemWeak FindWeak(const SCGObject& object) const;
    void Clear() { items_.clear(); }

private:
    std::map<const gobject*, vxItemWeak> items_;
};
