// The manager of the plot and table outputs: when items are removed, the
// results they gave are taken out of every plot box and table box, and a plot
// box left without results goes in the same removal. A table left without
// columns stays.
#pragma once

#include "document/vxItemManager.h"

class vxVisualOutputManager : public vxItemManager {
public:
    void OnRemovingItems(vxDoc& doc, const vxItemWeakList& items, const std::shared_ptr<vxDocUndo>& undo) override;
};
