/*
 * Ties engine objects together in numbered classes, where neighbouring members are joined pairwise
 * by engine links. MakeCongruent starts, extends or merges classes, and Chain rebuilds the links
 * whenever a member list changes. A removal runs in stages: OnRemovingItems resets pending_ and
 * collects, OnItemRemoved adds to it, and OnItemsRemoved then takes the collected objects out of
 * the classes. An empty link list marks a class as finished, which Renumber and the removal steps
 * rely on. The derived manager supplies the kind of class and the kind of link through AsClass,
 * NewClass and AddEngineLink.
 */
#include "document/operations/vxMultiConstraintManager.h"

#include <algorithm>

#include "document/vxDoc.h"
#include "document/vxDocItemRemover.h"
#include "document/vxKindVisitor.h"

namespace {

// Removals of the class's own links are no removals of items.
class IgnoreRemovals : public SCGObjectNotificationHandler {
public:
    void ObjectNotified(SCGObject) override {}
};

// Identity is the pointer, not the geometry. Two null handles compare equal, so a caller that may
// hold a null one has to test for it.
bool SameObject(const SCGObject& a, const SCGObject& b) { return a.Get() == b.Get(); }

} // namespace

// ---- listing and numbering ----

bool vxMultiConstraintManager::ListClasses(vxDoc& doc, std::vector<std::shared_ptr<vxMultiConstraintBase>>& classes)
{
    classes.clear();
    vxWalkKind<vxItem>(doc, [&](const vxItemWeak& self) {
        if (auto cls = AsClass(self.lock()))
            classes.push_back(std::move(cls));
    });
    return true;
}

// Closes gaps in the numbering while keeping the existing order: ids 2, 5, 5 become 1, 2, 3 and
// nextClassId_ becomes 4. Equal ids are ordered by creation index.
void vxMultiConstraintManager::Renumber(vxDoc& doc)
{
    std::vector<std::shared_ptr<vxMultiConstraintBase>> classes;
    ListClasses(doc, classes);
    // A class without links is leaving the document (queued for removal).
    std::erase_if(classes, [](const auto& cls) { return cls->GetEngineObjects().empty(); });
    std::stable_sort(classes.begin(), classes.end(), [](const auto& a, const auto& b) {
        return a->classId != b->classId ? a->classId < b->classId : a->GetCreationIndex() < b->GetCreationIndex();
    });
    std::int32_t id = 1;
    for (const auto& cls : classes)
        cls->classId = id++;
    nextClassId_ = id;
}

// ---- the manager operations ----

vxItemShared vxMultiConstraintManager::FindItemForObject(vxDoc& doc, const SCGObject& object)
{
    std::vector<std::shared_ptr<vxMultiConstraintBase>> classes;
    ListClasses(doc, classes);
    // Only links are compared, so passing a member object does not find its class. A null object
    // finds nothing.
    for (const auto& cls : classes)
        for (const SCGObject& link : cls->GetEngineObjects())
            if (object.Get() != nullptr && SameObject(link, object))
                return cls;
    return vxItemShared();
}

void vxMultiConstraintManager::OnSelectionCleared(vxDoc& doc)
{
    std::vector<std::shared_ptr<vxMultiConstraintBase>> classes;
    ListClasses(doc, classes);
    for (const auto& cls : classes)
        cls->ClearMemberSelection();
}

void vxMultiConstraintManager::OnRemovingItems(vxDoc& doc, const vxItemWeakList& items,
                                               const std::shared_ptr<vxDocUndo>& undo)
{
    // Drops whatever an earlier removal left behind, so its objects are not taken out of the
    // classes now.
    pending_.clear();
    vxDocResolveConstraints hold(&doc);
    for (const vxItemWeak& weak : items) {
        const vxItemShared item = weak.lock();
        if (!item)
            continue;
        const auto cls = AsClass(item);
        if (!cls) {
            pending_.insert(item);
            continue;
        }
        // The members are removed whether or not there is an undo; the undo only decides about the
        // commit. With B selected, A, B, C is relinked as A-C and the class stays, while A, B is
        // left without links.
        if (RemoveSelectedMembers(doc, *cls) && undo) {
            undo->Commit();
            doc.MarkSymbolicUpdatePending();
        }
        // A class still linking two members survives the removal.
        if (!cls->GetEngineObjects().empty()) {
            cls->SetSelected(false);
            doc.SelectionChanged();
        }
    }
}

void vxMultiConstraintManager::OnItemRemoved(vxDoc&, const vxItemWeak& item)
{
    // The strong pointer keeps the item alive until OnItemsRemoved has asked it for its engine
    // object.
    if (const vxItemShared shared = item.lock())
        pending_.insert(shared);
}

void vxMultiConstraintManager::OnItemsRemoved(vxDoc& doc)
{
    std::vector<SCGObject> objects;
    for (const vxItemShared& item : pending_)
        if (item->GetEngineObject().Get() != nullptr)
            objects.push_back(item->GetEngineObject());
    pending_.clear();
    // With no engine object gone, no class can lose a member here, so the scan and the renumbering
    // are skipped.
    if (objects.empty())
        return;
    const std::shared_ptr<vxDocItemRemover> remover = doc.GetItemRemover();
    {
        vxDocResolveConstraints hold(&doc);
        std::vector<std::shared_ptr<vxMultiConstraintBase>> classes;
        ListClasses(doc, classes);
        for (const auto& cls : classes) {
            RemoveEngineObjects(doc, *cls, objects);
            // Queued: the other managers are still being told of this removal.
            if (cls->GetEngineObjects().empty())
                remover->QueueRemoval(cls);
        }
    }
    // Classes queued above have no links left, so they get no number even if they are still in the
    // document.
    Renumber(doc);
}

// ---- members ----

void vxMultiConstraintManager::Chain(vxDoc& doc, vxMultiConstraintBase& cls)
{
    FigureEngine* engine = doc.GetFigureEngine();
    IgnoreRemovals ignore;
    // The old links go first, otherwise the engine would hold them beside the new ones.
    for (const SCGObject& link : cls.GetEngineObjects())
        engine->RemoveObject(link, &ignore, false);
    std::vector<SCGObject> links;
    const std::vector<SCGObject>& members = cls.GetMembers();
    // Members A, B, C give the links A-B and B-C. With fewer than two members the loop does not
    // run and the class ends up without links. A pair the engine refuses is left out and the
    // others are still linked.
    for (std::size_t i = 1; i < members.size(); ++i) {
        const SCGObject link = AddEngineLink(doc, members[i - 1], members[i]);
        if (link.Get() != nullptr)
            links.push_back(link);
    }
    cls.SetEngineObjects(links);
}

void vxMultiConstraintManager::AddMember(vxDoc& doc, vxMultiConstraintBase& cls, const SCGObject& object)
{
    // Works on a copy, because the getter's list is replaced as a whole through SetMembers.
    std::vector<SCGObject> members = cls.GetMembers();
    members.push_back(object);
    cls.SetMembers(members);
    Chain(doc, cls);
}

bool vxMultiConstraintManager::RemoveSelectedMembers(vxDoc& doc, vxMultiConstraintBase& cls)
{
    const std::vector<SCGObject>& before = cls.GetMembers();
    // Taken now because before refers to the class's own list, which SetMembers replaces below.
    const std::size_t countBefore = before.size();
    std::vector<SCGObject> kept;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!cls.GetMemberFlag(i))
            kept.push_back(before[i]);
    const bool removed = kept.size() != countBefore;
    cls.SetMembers(kept);
    Chain(doc, cls);
    if (cls.GetEngineObjects().size() != countBefore)
        doc.MarkSymbolicUpdatePending();
    return removed;
}

void vxMultiConstraintManager::RemoveEngineObjects(vxDoc& doc, vxMultiConstraintBase& cls,
                                                   const std::vector<SCGObject>& objects)
{
    const std::size_t countBefore = cls.GetMembers().size();
    std::vector<SCGObject> kept;
    for (const SCGObject& member : cls.GetMembers())
        if (std::none_of(objects.begin(), objects.end(), [&](const SCGObject& o) { return SameObject(o, member); }))
            kept.push_back(member);
    // A class that held none of the objects keeps its present links untouched.
    if (kept.size() == countBefore)
        return;
    cls.SetMembers(kept);
    // One remaining member has nothing to be linked with, so the links are dropped, and the empty
    // list tells OnItemsRemoved to queue the class.
    if (kept.size() > 1) {
        Chain(doc, cls);
    } else {
        IgnoreRemovals ignore;
        for (const SCGObject& link : cls.GetEngineObjects())
            doc.GetFigureEngine()->RemoveObject(link, &ignore, false);
        cls.SetEngineObjects({});
    }
    if (cls.GetEngineObjects().size() != countBefore)
        doc.MarkSymbolicUpdatePending();
}

// ---- making segments congruent ----

vxItemWeak vxMultiConstraintManager::Merge(vxDoc& doc, const std::shared_ptr<vxMultiConstraintBase>& a,
                                           const std::shared_ptr<vxMultiConstraintBase>& b)
{
    std::vector<SCGObject> members = a->GetMembers();
    members.insert(members.end(), b->GetMembers().begin(), b->GetMembers().end());
    // The lower number survives, but the members stay in the order a, then b. If a is class 3 with
    // A, B and b is class 1 with C, D, then b is kept with A, B, C, D.
    const bool keepA = a->classId < b->classId;
    const auto& kept = keepA ? a : b;
    const auto& gone = keepA ? b : a;
    IgnoreRemovals ignore;
    for (const SCGObject& link : gone->GetEngineObjects())
        doc.GetFigureEngine()->RemoveObject(link, &ignore, false);
    // Emptied before Renumber runs, so the class that goes away cannot take a number.
    gone->SetEngineObjects({});
    kept->SetMembers(members);
    Chain(doc, *kept);
    doc.GetItemRemover()->RemoveItem(gone);
    Renumber(doc);
    return kept;
}

// Returns the class that now holds both objects. The result is empty when an item has expired or
// has no engine object, when both already share a class, or when the engine makes no link.
vxItemWeak vxMultiConstraintManager::MakeCongruent(vxDoc& doc, const vxItemWeak& first, const vxItemWeak& second,
                                                   bool renumber)
{
    const vxItemShared one = first.lock(), two = second.lock();
    if (!one || !two)
        return vxItemWeak();
    // Done before the classes are looked up, since Merge chooses the survivor by its number.
    if (renumber)
        Renumber(doc);
    const SCGObject a = one->GetEngineObject(), b = two->GetEngineObject();
    if (a.Get() == nullptr || b.Get() == nullptr)
        return vxItemWeak();
    std::vector<std::shared_ptr<vxMultiConstraintBase>> classes;
    ListClasses(doc, classes);
    std::shared_ptr<vxMultiConstraintBase> class1, class2;
    for (const auto& cls : classes) {
        if (!class1 && cls->HasMember(a))
            class1 = cls;
        if (!class2 && cls->HasMember(b))
            class2 = cls;
    }
    vxDocResolveConstraints hold(&doc);
    if (class1 && class2)
        return class1 == class2 ? vxItemWeak() : Merge(doc, class1, class2);
    if (class1 || class2) {
        const auto& cls = class1 ? class1 : class2;
        // Adds whichever of the two objects is not yet in the class that was found.
        AddMember(doc, *cls, class1 ? b : a);
        return cls;
    }
    // The link is made before the class, so a refusal leaves no empty class behind and uses up no
    // number.
    const SCGObject link = AddEngineLink(doc, a, b);
    if (link.Get() == nullptr)
        return vxItemWeak();
    const std::shared_ptr<vxMultiConstraintBase> cls = NewClass();
    cls->SetMembers({a, b});
    cls->SetEngineObjects({link});
    cls->classId = nextClassId_++;
    doc.AddItem(cls);
    return cls;
}

// ---- congruence ----

std::shared_ptr<vxMultiConstraintBase> vxCongruenceConstraintManager::AsClass(const vxItemShared& item) const
{
    // Gives null for an item of another kind and for a null item, which is how ListClasses filters
    // the document's items.
    return std::dynamic_pointer_cast<vxCongruenceConstraint>(item);
}

SCGObject vxCongruenceConstraintManager::AddEngineLink(vxDoc& doc, const SCGObject& a, const SCGObject& b)
{
    return doc.GetFigureEngine()->AddCongruence(a, b);
}

std::shared_ptr<vxMultiConstraintBase> vxCongruenceConstraintManager::NewClass()
{
    return std::make_shared<vxCongruenceConstraint>();
}
