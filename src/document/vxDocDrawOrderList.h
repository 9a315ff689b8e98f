// The order in which views draw a document's items: the first entry is drawn
// first, later entries on top. Holds shared references.
#pragma once

#include <map>
#include <vector>

#include "document/vxItem.h"

class vxDocDrawOrderList {
public:
    virtual ~vxDocDrawOrderList() { Clear(); }

    bool Append(const vxItemShared& item);
    // Before the first entry holding the anchor; false (nothing inserted)
    // when the anchor is not there.
    bool InsertBefore(const vxItemShared& item, const vxItem* anchor);
    // Before the first entry holding one of the anchors; appended (false)
    // when none is there.
    bool InsertBeforeAny(const vxItemShared& item, const vxItemWeakList& anchors);
    bool Remove(const vxItem* item);
    void Clear();
    bool BringToFront(const vxItemShared& item);
    bool SendToBack(const vxItemShared& item);
    // Moves every entry holding the item by steps places (positive toward
    // the end); a move past either end stops at that end.
    void Shift(const vxItemShared& item, int steps);
    void BringForward(const vxItemShared& item) { Shift(item, 1); }
    void SendBackward(const vxItemShared& item) { Shift(item, -1); }
    // Visits the entries (last to first when reverse), skipping the items
    // that lost a parent, which leave the list once the pass is over.
    void Walk(vxItemVisitor& visitor, bool reverse);
    // Mode 0 to the front, 1 one place forward, 2 to the back, 3 one place
    // backward; the moved items keep their order among themselves.
    void Arrange(const vxItemWeakList& items, int mode);
    // Stable sort by the stored draw indexes; an item without an index is
    // never moved before another item.
    void SortByIndex(const std::map<const vxItem*, int>& indexes);

    const std::vector<vxItemShared>& Items() const { return entries_; }
    int IndexOf(const vxItem* item) const;

private:
    std::vector<vxItemShared> entries_;
};
