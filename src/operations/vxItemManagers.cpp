#include "operations/vxItemManagers.h"

#include "document/vxDoc.h"
#include "document/vxDocItemRemover.h"
#include "document/vxKindVisitor.h"
#include "items/vxAttachedItem.h"
#include "items/vxTransform.h"

// ---- parallel classes ----

bool vxParallelConstraintManager::GetClasses(vxDoc* doc, vxItemWeakList& classes)
{
    classes.clear();
    if (doc == nullptr)
        return false;
    GetParallelConstraintsVisitor visitor;
    doc->WalkItems(visitor, 0);
    classes = std::move(visitor.items);
    return true;
}

std::shared_ptr<vxMultiConstraintBase> vxParallelConstraintManager::AsClass(const vxItemShared& item) const
{
    return std::dynamic_pointer_cast<vxParallelConstraint>(item);
}

SCGObject vxParallelConstraintManager::AddEngineLink(vxDoc& doc, const SCGObject& a, const SCGObject& b)
{
    // In member order: the class reads its members from its links' ends.
    bool ok = false;
    const SCGObject link = doc.GetFigureEngine()->AddParallelConstraint(a, b, ok);
    return ok ? link : SCGObject();
}

std::shared_ptr<vxMultiConstraintBase> vxParallelConstraintManager::NewClass(vxDoc& doc, const SCGObject& link)
{
    return std::make_shared<vxParallelConstraint>(link, doc.GetItemLookup());
}

// ---- transforms ----

void vxTransformConstraintManager::OnItemsRemoved(vxDoc& doc)
{
    GetTransformConstraintsVisitor visitor;
    doc.WalkItems(visitor, 0);
    std::shared_ptr<vxDocItemRemover> remover;
    // An item someone still holds after it left the document ties nothing.
    auto inDocument = [&doc](const vxItemShared& item) { return doc.GetItemShared(item.get()) != nullptr; };
    for (const vxItemWeak& weak : visitor.items) {
        const auto transform = std::dynamic_pointer_cast<vxTransform>(weak.lock());
        if (!transform || transform->HasLivePair(inDocument))
            continue;
        // Removed after every manager has been told, in the same step: a
        // removal started here would reset the other managers' state.
        if (!remover)
            remover = doc.GetItemRemover();
        remover->QueueRemoval(transform);
    }
}

// ---- function-equation constraints ----

void vxFunctionEquationConstraintManager::OnRemovingItems(vxDoc& doc, const vxItemWeakList& items,
                                                          const std::shared_ptr<vxDocUndo>&)
{
    bool selected = false;
    for (const vxItemWeak& weak : items) {
        const vxItemShared item = weak.lock();
        if (!item || !vxIsKind<vxFunctionEquationConstraint>(item))
            continue;
        const auto* attached = dynamic_cast<const vxAttachedItem*>(item.get());
        if (const vxItemShared graph = attached != nullptr ? attached->GetParent(0).lock() : nullptr) {
            graph->SetSelected(true);
            selected = true;
        }
    }
    // The removal reads the selection again only when told it changed.
    if (selected)
        doc.SelectionChanged();
}
