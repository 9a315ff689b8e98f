/*
 * Files, re-keys and removes a figure's items so that the priority order, the object lookup and
 * the draw order stay in step. The priority order also decides membership: a parent counts as
 * present only while it is filed there. Removing an item can therefore orphan others, which stay
 * until the orphan sweep is run.
 */
#include "document/vxDocItemSet.h"

#include <algorithm>

vxDocItemSet::~vxDocItemSet()
{
    drawOrder.Clear();
    lookup.Clear();
    priority.Clear();
}

bool vxDocItemSet::Add(const vxItemShared& item, const vxItemWeak& anchor)
{
    if (!item)
        return false;
    priority.Insert(item);
    const vxItemShared before = anchor.lock();
    if (!before || !drawOrder.InsertBefore(item, before.get()))
        drawOrder.Append(item);
    // Reports the lookup alone: on false the item is still filed and drawn.
    return lookup.Insert(item);
}

bool vxDocItemSet::AddBeforeAny(const vxItemShared& item, const vxItemWeakList& anchors)
{
    if (!item)
        return false;
    priority.Insert(item);
    drawOrder.InsertBeforeAny(item, anchors);
    return lookup.Insert(item);
}

bool vxDocItemSet::ReplaceEngineObject(const vxItemShared& item, const SCGObject& object)
{
    if (!item)
        return false;
    // Read before attaching, since afterwards the item no longer names the key to erase.
    const SCGObject old = item->GetEngineObject();
    if (!item->AttachEngineObject(object))
        return false;
    if (lookup.FindWeak(old).lock() == item)
        lookup.Erase(old);
    lookup.Insert(item);
    return true;
}

bool vxDocItemSet::Remove(const vxItemShared& item)
{
    if (!item)
        return false;
    const SCGObject object = item->GetEngineObject();
    // The entry may lead to another item on the same object, which must stay findable.
    if (object.Get() != nullptr && lookup.FindWeak(object).lock() == item)
        lookup.Erase(object);
    // Two separate statements, because joining the calls with || would skip the draw order once
    // the first succeeds.
    const bool filed = priority.Erase(item.get());
    const bool drawn = drawOrder.Remove(item.get());
    return filed || drawn;
}

bool vxDocItemSet::HasParentOutside(const vxItem& item) const
{
    if (item.HasMissingParent())
        return true;
    // A parent someone else still holds has left all the same once it is no
    // longer filed here.
    vxItemWeakList parents;
    item.GetParents(parents);
    for (const vxItemWeak& weak : parents)
        if (const vxItemShared parent = weak.lock(); parent && priority.Find(parent.get()) != parent)
            return true;
    return false;
}

std::size_t vxDocItemSet::RemoveItemsWithMissingParent()
{
    std::size_t removed = 0;
    // Each pass frees the items it removes, which may orphan more; a chain of
    // parents is no longer than the number of items.
    for (std::size_t pass = 0, limit = priority.Size() + drawOrder.Items().size() + 1; pass < limit; ++pass) {
        // Collected first, as Remove changes the lists being walked. If A is gone, B hangs on A
        // and C on B, pass one takes B, pass two C, pass three finds none: 2 removed.
        std::vector<vxItemShared> lost;
        for (const vxItemShared& item : priority.Items())
            if (HasParentOutside(*item))
                lost.push_back(item);
        // Catches items that are drawn but not filed; the search keeps an item from being counted
        // twice.
        for (const vxItemShared& item : drawOrder.Items())
            if (HasParentOutside(*item) && std::find(lost.begin(), lost.end(), item) == lost.end())
                lost.push_back(item);
        if (lost.empty())
            break;
        for (const vxItemShared& item : lost)
            Remove(item);
        removed += lost.size();
    }
    return removed;
}

void vxDocItemSet::Clear()
{
    lookup.Clear();
    priority.Clear();
    drawOrder.Clear();
}

void vxDocItemSet::Walk(vxItemVisitor& visitor, int order)
{
    switch (order) {
    case 0: priority.Walk(visitor); break;
    case 1: drawOrder.Walk(visitor, false); break;
    case 2: drawOrder.Walk(visitor, true); break;
    default: break;
    }
}
