// Keeps the items whose style says "permanent" through a removal of the
// selection: they are deselected before it and selected again after it.
// Owned by the document's manager list; holds the kept items weakly until the
// removal ends. GUI thread only.
#pragma once

#include "document/vxItemManager.h"

class vxPermanentItemManager : public vxItemManager {
public:
    void OnRemovingItems(vxDoc& doc, const vxItemWeakList& items, const std::shared_ptr<vxDocUndo>& undo) override;
    void OnItemsRemoved(vxDoc& doc) override;

private:
    vxItemWeakList kept_;
};
