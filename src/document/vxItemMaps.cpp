/*
 * Keeps the owning map's two containers in step: keys_ remembers the key each item was filed
 * under, and items_ holds the items sorted by that key. Lookups and removals go from address to
 * stored key to item, so they never ask the item for its category again. Changes to content or
 * order draw a new generation number, while the lookup map holds only weak references.
 */
#include "document/vxItemMaps.h"

#include <atomic>
#include <utility>

// One counter serves all maps, starting at 1, and being atomic it gives no number twice.
std::uint64_t vxItemPriorityMap::NextGeneration()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

bool vxItemPriorityMap::Insert(const vxItemShared& item)
{
    if (!item || keys_.count(item.get()) != 0)
        return false;
    const Key key{item->GetCategory(), item->GetCreationIndex()};
    keys_.emplace(item.get(), key);
    items_.emplace(key, item);
    generation_ = NextGeneration();
    return true;
}

bool vxItemPriorityMap::Erase(const vxItem* item)
{
    const auto it = keys_.find(item);
    if (it == keys_.end())
        return false;
    // Copied first, because erasing the entry invalidates the iterator.
    const Key key = it->second;
    keys_.erase(it);
    items_.erase(key);
    generation_ = NextGeneration();
    return true;
}

vxItemShared vxItemPriorityMap::Find(const vxItem* item) const
{
    const auto it = keys_.find(item);
    return it == keys_.end() ? vxItemShared() : items_.at(it->second);
}

void vxItemPriorityMap::Walk(vxItemVisitor& visitor)
{
    // A copy of the order: a visit may add or remove items.
    for (const vxItemShared& item : VisitItemsWithParents(Items(), visitor))
        Erase(item.get());
}

void vxItemPriorityMap::Clear()
{
    // Items are released outside the containers: a destructor may look back.
    std::map<Key, vxItemShared> items;
    items.swap(items_);
    keys_.clear();
    generation_ = NextGeneration();
}

std::vector<vxItemShared> vxItemPriorityMap::Items() const
{
    std::vector<vxItemShared> out;
    out.reserve(items_.size());
    for (const auto& [key, item] : items_)
        out.push_back(item);
    return out;
}

// With items A (creation 4) and B (creation 7) of one category, giving A index 9 makes the order
// B, A.
void vxItemPriorityMap::SetCreationIndices(const std::vector<std::pair<vxItemShared, std::uint64_t>>& indices)
{
    for (const auto& [item, index] : indices) {
        const auto it = item ? keys_.find(item.get()) : keys_.end();
        if (it == keys_.end())
            continue;
        // Taken out under the old key, before that key is overwritten; the node carries the item
        // to its new place.
        auto node = items_.extract(it->second);
        item->creationIndex_ = index;
        it->second.creation = index;
        node.key() = it->second;
        // A key already present would refuse the node and drop the item from items_, hence the
        // need for unused indices.
        items_.insert(std::move(node));
        generation_ = NextGeneration();
    }
}

bool vxItemLookupMap::Insert(const vxItemShared& item)
{
    if (!item)
        return false;
    const SCGObject object = item->GetEngineObject();
    if (object.Get() == nullptr)
        return false;
    // The first item stored for an object stays, even once expired, until erased.
    return items_.emplace(object.Get(), item).second;
}

bool vxItemLookupMap::Erase(const SCGObject& object) { return items_.erase(object.Get()) != 0; }

vxItemShared vxItemLookupMap::Find(const SCGObject& object) const { return FindWeak(object).lock(); }

vxItemWeak vxItemLookupMap::FindWeak(const SCGObject& object) const
{
    const auto it = items_.find(object.Get());
    return it == items_.end() ? vxItemWeak() : it->second;
}
