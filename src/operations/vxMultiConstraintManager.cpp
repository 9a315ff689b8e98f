/*
 * Keeps the chain of engine links in each class item in step with its members while items are
 * joined, removed or pasted. ListClasses gathers the classes of one kind through AsClass, and
 * numbering, lookup and removal work from that list. A change of membership copies the members out
 * before Chain replaces the links they are read from. A removal runs in order: OnRemovingItems
 * edits the selected classes and fills pending_, OnItemRemoved adds to it, and OnItemsRemoved
 * prunes the classes still standing and renumbers them.
 */
#include "operations/vxMultiConstraintManager.h"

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

// Compares the identity of the underlying objects. Two null handles also compare equal, so a
// caller that may hold null has to rule it out first.
bool SameObject(const SCGObject& a, const SCGObject& b) { return a.Get() == b.Get(); }

// The caller gets its own vector, so a loop over it is not disturbed when the class's links are
// replaced.
std::vector<SCGObject> Links(const vxMultiConstraintBase& cls)
{
    std::vector<SCGObject> links;
    cls.CopyMembersTo(links, false);
    return links;
}

std::vector<SCGObject> Members(const vxMultiConstraintBase& cls)
{
    std::vector<SCGObject> members;
    cls.GetMemberItems(members, false);
    return members;
}

} // namespace

// ---- listing and numbering ----

bool vxMultiConstraintManager::ListClasses(vxDoc& doc, std::vector<std::shared_ptr<vxMultiConstraintBase>>& classes)
{
    classes.clear();
    // AsClass gives null for items of another kind, so the walk passes over them and a manager
    // sees just its own classes.
    vxWalkKind<vxItem>(doc, [&](const vxItemWeak& self) {
        if (auto cls = AsClass(self.lock()))
            classes.push_back(std::move(cls));
    });
    return true;
}

void vxMultiConstraintManager::Renumber(vxDoc& doc)
{
    std::vector<std::shared_ptr<vxMultiConstraintBase>> classes;
    ListClasses(doc, classes);
    // A class without links is leaving the document (queued for removal).
    std::erase_if(classes, [](const auto& cls) { return Links(*cls).empty(); });
    // Numbers 2, 5, 5 become 1, 2, 3, the two fives ordered by creation index. Classes keep their
    // relative order and gaps close.
    std::stable_sort(classes.begin(), classes.end(), [](const auto& a, const auto& b) {
        return a->GetGroupNumber() != b->GetGroupNumber() ? a->GetGroupNumber() < b->GetGroupNumber()
                                                          : a->GetCreationIndex() < b->GetCreationIndex();
    });
    std::int32_t id = 1;
    for (const auto& cls : classes)
        cls->SetGroupNumber(id++);
    // One past the last number given, so 1 when no class is left.
    nextClassId_ = id;
}

void vxMultiConstraintManager::ContinueNumbering(vxDoc& doc)
{
    std::vector<std::shared_ptr<vxMultiConstraintBase>> classes;
    ListClasses(doc, classes);
    // Existing numbers stay as they are, gaps included: classes 2 and 7 make the next one 8, and a
    // document without classes starts at 1.
    std::int32_t highest = 0;
    for (const auto& cls : classes)
        highest = std::max(highest, cls->GetGroupNumber());
    nextClassId_ = highest + 1;
}

void vxMultiConstraintManager::NumberBroughtClasses(vxDoc& doc, const std::vector<std::pair<vxItemWeak, std::int32_t>>& stored)
{
    std::vector<std::shared_ptr<vxMultiConstraintBase>> classes;
    ListClasses(doc, classes);
    std::int32_t highest = 0;
    std::vector<std::pair<std::shared_ptr<vxMultiConstraintBase>, std::int32_t>> brought;
    // With classes 1, 2 and 3 in the document and two brought ones stored as 1 and 4, highest ends
    // at 3, the brought ones become 4 and 5, and the next number is 6. An expired entry in stored
    // matches nothing.
    for (const auto& cls : classes) {
        const auto found = std::find_if(stored.begin(), stored.end(),
                                        [&](const auto& entry) { return entry.first.lock() == cls; });
        if (found != stored.end())
            brought.emplace_back(cls, found->second);
        else
            highest = std::max(highest, cls->GetGroupNumber());
    }
    std::stable_sort(brought.begin(), brought.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second < b.second : a.first->GetCreationIndex() < b.first->GetCreationIndex();
    });
    for (const auto& entry : brought)
        entry.first->SetGroupNumber(++highest);
    nextClassId_ = highest + 1;
}

// ---- the manager operations ----

vxItemShared vxMultiConstraintManager::FindItemForObject(vxDoc& doc, const SCGObject& object)
{
    std::vector<std::shared_ptr<vxMultiConstraintBase>> classes;
    ListClasses(doc, classes);
    // The match is against the engine links, so passing a member's own object does not find its
    // class.
    for (const auto& cls : classes)
        for (const SCGObject& link : Links(*cls))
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
    pending_.clear();
    vxDocResolveConstraints hold(&doc);
    for (const vxItemWeak& weak : items) {
        const vxItemShared item = weak.lock();
        if (!item)
            continue;
        const auto cls = AsClass(item);
        if (!cls) {
            // Shared ownership in pending_ keeps the item alive until OnItemsRemoved, which still
            // has to read its engine object.
            pending_.insert(item);
            continue;
        }
        // A class in the selection first loses its flagged members, with or without an undo. The
        // commit needs both a real loss and an undo object.
        if (RemoveSelectedMembers(doc, *cls) && undo) {
            undo->Commit();
            doc.MarkSymbolicUpdatePending();
        }
        // A class still linking two members survives the removal. One left
        // with none goes with it, queued: its members' marks went with its
        // links, so a selection read afresh (another manager marked it
        // stale) would no longer hold it.
        if (!Links(*cls).empty()) {
            cls->SetSelected(false);
            doc.SelectionChanged();
        } else {
            doc.GetItemRemover()->QueueRemoval(cls);
        }
    }
}

void vxMultiConstraintManager::OnItemRemoved(vxDoc&, const vxItemWeak& item)
{
    // The set ignores an item that OnRemovingItems already put in, as the creation index is the
    // same.
    if (const vxItemShared shared = item.lock())
        pending_.insert(shared);
}

void vxMultiConstraintManager::OnItemsRemoved(vxDoc& doc)
{
    // Only what left the document: an item the removal kept (a permanent
    // line) keeps its place in its class.
    std::vector<SCGObject> objects;
    for (const vxItemShared& item : pending_)
        if (item->GetEngineObject().Get() != nullptr && !doc.GetItemShared(item.get()))
            objects.push_back(item->GetEngineObject());
    // The objects are copied by now, so the removed items can be let go.
    pending_.clear();
    // A class removed on its own (no member object going) still leaves its
    // number to the others.
    if (!objects.empty()) {
        const std::shared_ptr<vxDocItemRemover> remover = doc.GetItemRemover();
        vxDocResolveConstraints hold(&doc);
        std::vector<std::shared_ptr<vxMultiConstraintBase>> classes;
        ListClasses(doc, classes);
        // Members A, B, C losing B become A, C with one link. Losing B and C leaves no link, and
        // the class is queued.
        for (const auto& cls : classes) {
            RemoveEngineObjects(doc, *cls, objects);
            // Queued: the other managers are still being told of this removal.
            if (Links(*cls).empty())
                remover->QueueRemoval(cls);
        }
    }
    // Classes queued above have no links, so Renumber passes over them even while the document
    // still lists them.
    Renumber(doc);
}

// ---- members ----

void vxMultiConstraintManager::RemoveLinks(vxDoc& doc, const vxMultiConstraintBase& cls)
{
    // Only the engine side changes here. The class keeps its own list of links until
    // ReplaceMembers is called, so that call has to follow.
    FigureEngine* engine = doc.GetFigureEngine();
    IgnoreRemovals ignore;
    for (const SCGObject& link : Links(cls))
        engine->RemoveObject(link, &ignore, false);
}

void vxMultiConstraintManager::Chain(vxDoc& doc, vxMultiConstraintBase& cls, const std::vector<SCGObject>& members)
{
    // Members A, B, C give the links A-B and B-C. The list passed in must have been read before
    // this point, because the class derives its members from the links being replaced.
    RemoveLinks(doc, cls);
    std::vector<SCGObject> links;
    for (std::size_t i = 1; i < members.size(); ++i) {
        // A pair the engine refuses adds no link, and the loop goes on with the next pair.
        const SCGObject link = AddEngineLink(doc, members[i - 1], members[i]);
        if (link.Get() != nullptr)
            links.push_back(link);
    }
    cls.ReplaceMembers(links);
}

void vxMultiConstraintManager::AddMember(vxDoc& doc, vxMultiConstraintBase& cls, const SCGObject& object)
{
    std::vector<SCGObject> members = Members(cls);
    members.push_back(object);
    Chain(doc, cls, members);
}

bool vxMultiConstraintManager::RemoveSelectedMembers(vxDoc& doc, vxMultiConstraintBase& cls)
{
    const std::vector<SCGObject> before = Members(cls);
    const std::size_t linksBefore = Links(cls).size();
    std::vector<SCGObject> kept;
    // Flag i belongs to member i in the order GetMemberItems gives, so the flags are read against
    // the unfiltered list.
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!cls.GetMemberFlag(static_cast<int>(i)))
            kept.push_back(before[i]);
    const bool removed = kept.size() != before.size();
    Chain(doc, cls, kept);
    // Dropping B from A, B, C takes the class from two links to one, which marks the update.
    // Rebuilding the same number of links does not.
    if (Links(cls).size() != linksBefore)
        doc.MarkSymbolicUpdatePending();
    return removed;
}

void vxMultiConstraintManager::RemoveEngineObjects(vxDoc& doc, vxMultiConstraintBase& cls,
                                                   const std::vector<SCGObject>& objects)
{
    const std::vector<SCGObject> before = Members(cls);
    const std::size_t linksBefore = Links(cls).size();
    std::vector<SCGObject> kept;
    for (const SCGObject& member : before)
        if (std::none_of(objects.begin(), objects.end(), [&](const SCGObject& o) { return SameObject(o, member); }))
            kept.push_back(member);
    // A class that lost nothing keeps its present links, whereas RemoveSelectedMembers chains
    // again in every case.
    if (kept.size() == before.size())
        return;
    Chain(doc, cls, kept);
    if (Links(cls).size() != linksBefore)
        doc.MarkSymbolicUpdatePending();
}

// ---- making segments congruent ----

vxItemWeak vxMultiConstraintManager::Merge(vxDoc& doc, const std::shared_ptr<vxMultiConstraintBase>& a,
                                           const std::shared_ptr<vxMultiConstraintBase>& b)
{
    // Both member lists go into one vector, a's first, before any link is removed.
    std::vector<SCGObject> members = Members(*a);
    b->GetMemberItems(members, true);
    // The lower number survives: 2 and 5 merge into 2. On equal numbers b is kept.
    const bool keepA = a->GetGroupNumber() < b->GetGroupNumber();
    const auto& kept = keepA ? a : b;
    const auto& gone = keepA ? b : a;
    RemoveLinks(doc, *gone);
    // Without links the class takes no number in the Renumber below.
    gone->ReplaceMembers({});
    Chain(doc, *kept, members);
    doc.GetItemRemover()->RemoveItem(gone);
    Renumber(doc);
    return kept;
}

vxItemWeak vxMultiConstraintManager::MakeCongruent(vxDoc& doc, const vxItemWeak& first, const vxItemWeak& second,
                                                   bool renumber)
{
    const vxItemShared one = first.lock(), two = second.lock();
    if (!one || !two)
        return vxItemWeak();
    // Closes the gaps before a number is needed: with classes 1 and 2, a new class takes 3 and
    // nextClassId_ moves to 4.
    if (renumber)
        Renumber(doc);
    const SCGObject a = one->GetEngineObject(), b = two->GetEngineObject();
    if (a.Get() == nullptr || b.Get() == nullptr)
        return vxItemWeak();
    std::vector<std::shared_ptr<vxMultiConstraintBase>> classes;
    ListClasses(doc, classes);
    std::shared_ptr<vxMultiConstraintBase> class1, class2;
    for (const auto& cls : classes) {
        if (!class1 && cls->ContainsObject(a))
            class1 = cls;
        if (!class2 && cls->ContainsObject(b))
            class2 = cls;
    }
    // Four outcomes follow: a shared class leaves nothing to do, two classes merge, a single class
    // takes in the other object, and no class at all leads to a new one.
    vxDocResolveConstraints hold(&doc);
    if (class1 && class2)
        return class1 == class2 ? vxItemWeak() : Merge(doc, class1, class2);
    if (class1 || class2) {
        const auto& cls = class1 ? class1 : class2;
        AddMember(doc, *cls, class1 ? b : a);
        return cls;
    }
    // The link is made first, so a refusal returns before a class item exists or a number is used
    // up.
    const SCGObject link = AddEngineLink(doc, a, b);
    if (link.Get() == nullptr)
        return vxItemWeak();
    const std::shared_ptr<vxMultiConstraintBase> cls = NewClass(doc, link);
    cls->SetGroupNumber(nextClassId_++);
    doc.AddItem(cls);
    return cls;
}

// ---- congruence ----

std::shared_ptr<vxMultiConstraintBase> vxCongruenceConstraintManager::AsClass(const vxItemShared& item) const
{
    // Null or an item of another type gives null, which the callers read as not being a class.
    return std::dynamic_pointer_cast<vxCongruenceConstraint>(item);
}

SCGObject vxCongruenceConstraintManager::AddEngineLink(vxDoc& doc, const SCGObject& a, const SCGObject& b)
{
    return doc.GetFigureEngine()->AddCongruence(a, b);
}

std::shared_ptr<vxMultiConstraintBase> vxCongruenceConstraintManager::NewClass(vxDoc& doc, const SCGObject& link)
{
    return std::make_shared<vxCongruenceConstraint>(link, doc.GetItemLookup());
}
