/*
 * Takes permanent items out of the selection before a removal and selects them again afterwards,
 * with kept_ carrying them between the two calls.
 */
#include "operations/vxPermanentItemManager.h"

#include "document/vxDoc.h"

void vxPermanentItemManager::OnRemovingItems(vxDoc& doc, const vxItemWeakList& items,
                                             const std::shared_ptr<vxDocUndo>&)
{
    kept_.clear();
    for (const vxItemWeak& weak : items) {
        const vxItemShared item = weak.lock();
        if (!item || !item->GetDisplayProperties().GetPermanent(item->GetDisplayKind()))
            continue;
        item->SetSelected(false);
        kept_.push_back(weak);
    }
    if (!kept_.empty())
        doc.SelectionChanged();
}

void vxPermanentItemManager::OnItemsRemoved(vxDoc&)
{
    // An item that has expired in the meantime fails to lock and is skipped.
    for (const vxItemWeak& weak : kept_)
        if (const vxItemShared item = weak.lock())
            item->SetSelected(true);
    kept_.clear();
}
