/*
 * Collects the named results of the items about to go, then strips them from the plot and table
 * boxes that stay. Plot boxes emptied by this are handed to the item remover at the end.
 */
#include "operations/vxVisualOutputManager.h"

#include <set>

#include "document/vxDoc.h"
#include "document/vxDocItemRemover.h"
#include "document/vxItemSymbolicResult.h"
#include "document/vxKindVisitor.h"
#include "items/vxPlotBox.h"
#include "items/vxTableBox.h"

void vxVisualOutputManager::OnRemovingItems(vxDoc& doc, const vxItemWeakList& items, const std::shared_ptr<vxDocUndo>&)
{
    std::vector<vxResult> removed;
    std::set<const vxItem*> leaving;
    for (const vxItemWeak& weak : items) {
        const vxItemShared item = weak.lock();
        if (!item)
            continue;
        // Remembered by address, so that a box which is itself being removed is not edited in the
        // walks below.
        leaving.insert(item.get());
        const auto* output = dynamic_cast<const vxItemSymbolicResult*>(item.get());
        // Items that give no symbolic result, or one without a name, have nothing to look up in
        // the boxes.
        if (output == nullptr || output->GetOutputName().GetText().empty())
            continue;
        vxResult result;
        output->GetCurrentResult(result);
        result.name = output->GetOutputName();
        removed.push_back(result);
    }
    if (removed.empty())
        return;
    vxItemWeakList emptied;
    vxWalkKind<vxPlotBox>(doc, [&](const vxItemWeak& self) {
        const vxItemShared item = self.lock();
        auto* box = dynamic_cast<vxPlotBox*>(item.get());
        if (box == nullptr || leaving.count(item.get()) != 0)
            return;
        // The count beforehand tells a plot emptied here (1 to 0) from one that was already empty
        // (0 to 0), which stays.
        const std::size_t before = box->GetPlotData()->results.size();
        for (const vxResult& result : removed)
            box->RemoveResult(result);
        // Only a plot that lost its last result here goes.
        const std::size_t after = box->GetPlotData()->results.size();
        if (after == 0 && before != 0)
            emptied.push_back(self);
    });
    vxWalkKind<vxTableBox>(doc, [&](const vxItemWeak& self) {
        const vxItemShared item = self.lock();
        auto* box = dynamic_cast<vxTableBox*>(item.get());
        if (box == nullptr || leaving.count(item.get()) != 0)
            return;
        for (const vxResult& result : removed)
            box->RemoveOutput(result);
    });
    if (emptied.empty())
        return;
    const std::shared_ptr<vxDocItemRemover> remover = doc.GetItemRemover();
    // Queued after the walk has ended, not from inside it.
    for (const vxItemWeak& box : emptied)
        remover->QueueRemoval(box);
}
