// The managers of parallel classes, transform items and function-equation
// constraints, and the visitors that collect the items they look after.
//
// Owned by the document's manager list; told of every removal in the
// document's fixed order. None of them starts a removal of its own while the
// managers are being told: further deletions are queued on the running
// removal, so they share its undo step and every manager sees one removal
// at a time. GUI thread only.
#pragma once

#include "operations/vxMultiConstraintManager.h"

// Collects the items of one kind, in the order of the walk.
template <class Kind>
class vxCollectKindVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(Kind&, const vxItemWeak& self) override { items.push_back(self); }
    vxItemWeakList items;
};

using GetParallelConstraintsVisitor = vxCollectKindVisitor<vxParallelConstraint>;
using GetCongruenceConstraintsVisitor = vxCollectKindVisitor<vxCongruenceConstraint>;

// Rotations, dilations, reflections and translations.
class GetTransformConstraintsVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(vxRotation&, const vxItemWeak& self) override { items.push_back(self); }
    void Visit(vxDilation&, const vxItemWeak& self) override { items.push_back(self); }
    void Visit(vxReflection&, const vxItemWeak& self) override { items.push_back(self); }
    void Visit(vxTranslation&, const vxItemWeak& self) override { items.push_back(self); }
    vxItemWeakList items;
};

// Groups of parallel lines, on the congruence manager's chain-and-merge code.
class vxParallelConstraintManager : public vxMultiConstraintManager {
public:
    // Every parallel class of the document in priority order; false without
    // a document.
    bool GetClasses(vxDoc* doc, vxItemWeakList& classes);
    // The class that now holds both lines (new, extended or merged); empty
    // when both already share one, either has expired or has no engine
    // object, or the engine refuses. Called inside the caller's undo step.
    vxItemWeak AddParallel(vxDoc& doc, const vxItemWeak& first, const vxItemWeak& second, bool renumber)
    {
        return MakeCongruent(doc, first, second, renumber);
    }

protected:
    std::shared_ptr<vxMultiConstraintBase> AsClass(const vxItemShared& item) const override;
    SCGObject AddEngineLink(vxDoc& doc, const SCGObject& a, const SCGObject& b) override;
    std::shared_ptr<vxMultiConstraintBase> NewClass(vxDoc& doc, const SCGObject& link) override;
};

// Removes a transform item once none of its source/image pairs is whole.
class vxTransformConstraintManager : public vxItemManager {
public:
    // Queues every transform without a live explicit pair on the running
    // removal.
    void OnItemsRemoved(vxDoc& doc) override;
};

// A function-equation constraint leaving takes its function graph along.
class vxFunctionEquationConstraintManager : public vxItemManager {
public:
    // Selects the graph of every constraint about to be removed and marks
    // the selection stale, so the removal sees it.
    void OnRemovingItems(vxDoc& doc, const vxItemWeakList& items, const std::shared_ptr<vxDocUndo>& undo) override;
};
