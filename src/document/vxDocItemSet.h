// The items of a figure document, each held once, in three indexes: the
// priority order of the plain walk, the engine object each item stands on,
// and the draw order.
#pragma once

#include <map>

#include "document/vxDocDrawOrderList.h"
#include "document/vxItemMaps.h"

class vxDocItemSet {
public:
    virtual ~vxDocItemSet();

    // Files the item; its draw place is before the anchor, or at the end when
    // no anchor is given or the anchor is not drawn. True when its engine
    // object was newly mapped to it (false for an item without one).
    bool Add(const vxItemShared& item, const vxItemWeak& anchor = vxItemWeak());
    // As Add, before the first drawn item of the list (at the end when none is).
    bool AddBeforeAny(const vxItemShared& item, const vxItemWeakList& anchors);
    // The item takes the new engine object when it accepts it, and is found
    // by it from then on; false (nothing changed) when it refuses.
    bool ReplaceEngineObject(const vxItemShared& item, const SCGObject& object);
    // False when the item was in none of the indexes.
    bool Remove(const vxItemShared& item);
    // Every item whose parent has gone, or is no longer filed here, leaves
    // all three indexes (and so do the items that then lose theirs); the
    // number removed.
    std::size_t RemoveItemsWithMissingParent();
    bool HasParentOutside(const vxItem& item) const;
    void Clear();
    // Order 0 priority, 1 draw order, 2 reverse draw order; others nothing.
    void Walk(vxItemVisitor& visitor, int order);
    void Arrange(const vxItemWeakList& items, int mode) { drawOrder.Arrange(items, mode); }
    void SortDrawOrder(const std::map<const vxItem*, int>& indexes) { drawOrder.SortByIndex(indexes); }

    vxItemPriorityMap priority;
    vxItemLookupMap lookup;
    vxDocDrawOrderList drawOrder;
};
