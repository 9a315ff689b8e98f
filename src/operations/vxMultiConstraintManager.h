// The managers of the classes of segments of equal length (congruence) and,
// on the same code, of lines of one direction (parallel): a class item holds
// the engine links joining consecutive members (its members are read from
// them), and the manager keeps classes whole when members, classes or their
// engine links are removed, merges classes and numbers them 1..n.
//
// Owned by the document (its manager list); holds items only until the next
// refresh (the pending items). GUI thread only. Every re-chaining happens
// under one deferred-update hold, so a change re-solves the figure once.
#pragma once

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "document/vxItemManager.h"
#include "items/vxMultiConstraintBase.h"

class vxMultiConstraintManager : public vxItemManager {
public:
    vxItemShared FindItemForObject(vxDoc& doc, const SCGObject& object) override;
    void OnSelectionCleared(vxDoc& doc) override;
    void OnRemovingItems(vxDoc& doc, const vxItemWeakList& items, const std::shared_ptr<vxDocUndo>& undo) override;
    void OnItemRemoved(vxDoc& doc, const vxItemWeak& item) override;
    void OnItemsRemoved(vxDoc& doc) override;

    // The document's classes in priority order.
    bool ListClasses(vxDoc& doc, std::vector<std::shared_ptr<vxMultiConstraintBase>>& classes);
    // Classes numbered again 1..n by group number (ties by creation order);
    // a class left without links is leaving and takes no number.
    void Renumber(vxDoc& doc);
    // The class that now holds both items: one of theirs extended, the two
    // merged, or a new class; empty when both already share a class, when
    // either has expired or has no engine object, or when the engine refuses.
    vxItemWeak MakeCongruent(vxDoc& doc, const vxItemWeak& first, const vxItemWeak& second, bool renumber);
    std::int32_t GetNextClassId() const { return nextClassId_; }
    // The next class takes the number after the highest one the document
    // holds (after a read, which gives classes their stored numbers).
    void ContinueNumbering(vxDoc& doc);
    // After a paste: the classes it brought, with the numbers they were
    // stored under, take the numbers after the document's other classes,
    // in the order of their stored numbers (ties by creation order).
    void NumberBroughtClasses(vxDoc& doc, const std::vector<std::pair<vxItemWeak, std::int32_t>>& stored);

protected:
    // The class item of the kind, the engine link of two members, a new class.
    virtual std::shared_ptr<vxMultiConstraintBase> AsClass(const vxItemShared& item) const = 0;
    virtual SCGObject AddEngineLink(vxDoc& doc, const SCGObject& a, const SCGObject& b) = 0;
    virtual std::shared_ptr<vxMultiConstraintBase> NewClass(vxDoc& doc, const SCGObject& link) = 0;

private:
    // The class's engine links are removed and consecutive members joined
    // again; fewer than two members leave it without links.
    void Chain(vxDoc& doc, vxMultiConstraintBase& cls, const std::vector<SCGObject>& members);
    void AddMember(vxDoc& doc, vxMultiConstraintBase& cls, const SCGObject& object);
    // The class's engine links leave the engine (its members stay readable).
    void RemoveLinks(vxDoc& doc, const vxMultiConstraintBase& cls);
    bool RemoveSelectedMembers(vxDoc& doc, vxMultiConstraintBase& cls);
    void RemoveEngineObjects(vxDoc& doc, vxMultiConstraintBase& cls, const std::vector<SCGObject>& objects);
    vxItemWeak Merge(vxDoc& doc, const std::shared_ptr<vxMultiConstraintBase>& a,
                     const std::shared_ptr<vxMultiConstraintBase>& b);

    struct ByCreation {
        bool operator()(const vxItemShared& a, const vxItemShared& b) const
        {
            return a->GetCreationIndex() < b->GetCreationIndex();
        }
    };
    std::set<vxItemShared, ByCreation> pending_;
    std::int32_t nextClassId_ = 1;
};

class vxCongruenceConstraintManager : public vxMultiConstraintManager {
protected:
    std::shared_ptr<vxMultiConstraintBase> AsClass(const vxItemShared& item) const override;
    SCGObject AddEngineLink(vxDoc& doc, const SCGObject& a, const SCGObject& b) override;
    std::shared_ptr<vxMultiConstraintBase> NewClass(vxDoc& doc, const SCGObject& link) override;
};
