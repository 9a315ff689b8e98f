// The remover that serves every removal of one editing step: while some
// holder keeps it, the engine's removal notifications all reach this one
// remover, under one "Remove Items" undo step and one deferred-update hold.
//
// Ownership: shared by whoever takes part in the removal (the delete command,
// the engine's reports, the item managers); the document keeps only a weak
// reference. GUI thread only. Expired item references are skipped silently.
#pragma once

#include <memory>

#include "document/vxDocUndo.h"
#include "document/vxItem.h"

class vxDoc;

class vxDocItemRemover {
public:
    explicit vxDocItemRemover(vxDoc* doc);
    // Marks the selection and command state stale (always: no cached
    // selection may name a removed item); when anything was removed, marks the
    // document modified and commits the step. Then the hold ends (one
    // re-solve) and the step closes (recorded only when committed).
    ~vxDocItemRemover();
    vxDocItemRemover(const vxDocItemRemover&) = delete;
    vxDocItemRemover& operator=(const vxDocItemRemover&) = delete;

    // The item leaves the item set; false when it has expired or was not
    // there.
    bool RemoveItem(const vxItemWeak& item);
    // The item's engine object leaves the engine with everything depending
    // on it (each reported back through RemoveByObject); then the item itself
    // leaves, unless it had an engine object and leaveToEngine is set (its
    // report removed it).
    void RemoveItemAndObject(const vxItemWeak& item, bool leaveToEngine);
    // One removal report of the engine: the item built on the object and its
    // label leave; the managers are told and symbolic results marked.
    void RemoveByObject(const SCGObject& object);
    // Items whose engine objects are already gone, then every selected item
    // (a label is hidden rather than removed).
    void RemoveSelectedItems();

    // A manager that must delete further items while the managers are being
    // told queues them here; they go once every manager has been told (still
    // under this remover's step), so no manager sees a nested removal.
    void QueueRemoval(const vxItemWeak& item);
    // Removes what was queued, until nothing more is queued.
    void RemoveQueued();

    bool HasRemoved() const { return removed_; }
    const std::shared_ptr<vxDocUndo>& GetUndo() const { return undo_; }

private:
    vxDoc* doc_;
    std::shared_ptr<vxDocUndo> undo_;
    std::unique_ptr<vxDocResolveConstraints> hold_;
    vxItemWeakList queued_;
    bool removed_ = false;
};
