// Keeps the coordinate axes through a removal of the selection: selected axes
// are deselected before the removal (so they stay) and selected again after
// it. Owned by the document's manager list; GUI thread only.
#pragma once

#include <cstdint>

#include "document/vxItemManager.h"

class vxAxesManager : public vxItemManager {
public:
    void OnRemovingItems(vxDoc& doc, const vxItemWeakList& items, const std::shared_ptr<vxDocUndo>& undo) override;
    void OnItemsRemoved(vxDoc& doc) override;
    void SaveOrRestoreSelection(vxDoc& doc, bool restore) override;

    // Bit 0 the x-axis, bit 1 the y-axis is selected; those are deselected.
    void SaveSelection(vxDoc& doc);
    // The axes the mask names are selected again.
    void RestoreSelection(vxDoc& doc);
    std::int32_t GetMask() const { return mask_; }

private:
    std::int32_t mask_ = 0;
};
