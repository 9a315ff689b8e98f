// The remover that serves every removal of one editing step: while some
// holder keeps it, the engine's removal notifications all reach this one
// remover, under one "Remove Items" undo step and one deferred-update hold.
#pragma once

#include <memory>

#include "document/vxDocUndo.h"
#include "engine/graph/gobject.h"

class vxDoc;

class vxDocItemRemover {
public:
    explicit vxDocItemRemover(vxDoc* doc);
    // Ends the hold and the step (recorded when anything was removed) and
    // marks the selection stale.
    ~vxDocItemRemover();
    vxDocItemRemover(const vxDocItemRemover&) = delete;
    vxDocItemRemover& operator=(const vxDocItemRemover&) = delete;

    // The item built on the object (and its label) leave the document; the
    // managers are told, symbolic results marked for update.
    void Remove(const SCGObject& object);
    bool HasRemoved() const { return removed_; }
    const std::shared_ptr<vxDocUndo>& GetUndo() const { return undo_; }

private:
    vxDoc* doc_;
    std::shared_ptr<vxDocUndo> undo_;
    std::unique_ptr<vxDocResolveConstraints> hold_;
    bool removed_ = false;
};
