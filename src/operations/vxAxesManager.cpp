/*
 * Carries the selected state of the axes across an operation in one bit mask. SaveSelection
 * rebuilds mask_ from nothing and deselects the axes it found; RestoreSelection reads the mask
 * without clearing it, so a save has to run before its restore. With an empty mask neither touches
 * an item or the selection list.
 */
#include "operations/vxAxesManager.h"

#include "document/vxDoc.h"
#include "document/vxDocEquivalence.h"
#include "document/vxKindVisitor.h"

namespace {

// f on every axis item.
template <class F>
void WalkAxes(vxDoc& doc, F f)
{
    vxWalkKindItems<vxLineAxis>(doc, std::move(f));
}

// Kind 0 gives 1 and other kinds give 2, so both axes selected make a mask of 3.
int AxisBit(const vxItem& axis) { return GetAxisKind(axis) == 0 ? 1 : 2; }

} // namespace

void vxAxesManager::OnRemovingItems(vxDoc& doc, const vxItemWeakList&, const std::shared_ptr<vxDocUndo>&)
{
    SaveSelection(doc);
}

void vxAxesManager::OnItemsRemoved(vxDoc& doc) { RestoreSelection(doc); }

void vxAxesManager::SaveOrRestoreSelection(vxDoc& doc, bool restore)
{
    if (restore)
        RestoreSelection(doc);
    else
        SaveSelection(doc);
}

void vxAxesManager::SaveSelection(vxDoc& doc)
{
    mask_ = 0;
    WalkAxes(doc, [this](vxItem& axis) {
        if (axis.IsSelected())
            mask_ |= AxisBit(axis);
    });
    if (mask_ == 0)
        return;
    WalkAxes(doc, [this](vxItem& axis) {
        if ((mask_ & AxisBit(axis)) != 0)
            axis.SetSelected(false);
    });
    if (doc.GetSelectionList() != nullptr)
        doc.GetSelectionList()->MarkStale();
}

void vxAxesManager::RestoreSelection(vxDoc& doc)
{
    if (mask_ == 0)
        return;
    WalkAxes(doc, [this](vxItem& axis) {
        if ((mask_ & AxisBit(axis)) != 0)
            axis.SetSelected(true);
    });
    if (doc.GetSelectionList() != nullptr)
        doc.GetSelectionList()->MarkStale();
}
