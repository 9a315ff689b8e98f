// The document's item set: walks, adding and removing, and the finders.
#include "document/vxDoc.h"
#include "document/vxItemManager.h"
#include "numeric/s_region.h"

// The order passes straight to the item set; 0 asks for the plain walk that the finders below use.
// Without an item set the visitor is never called, so it keeps its initial state.
void vxDoc::WalkItems(vxItemVisitor& visitor, int order)
{
    if (items_)
        items_->Walk(visitor, order);
}

void vxDoc::WalkItems(vxItemVisitor& visitor, bool drawOrder) { WalkItems(visitor, drawOrder ? 1 : 0); }

// An empty result means nothing was added, and the document is then not marked as modified.
vxItemShared vxDoc::AddItem(const vxItemShared& item, const vxItemWeak& anchor)
{
    if (!items_ || !item)
        return vxItemShared();
    items_->Add(item, anchor);
    Modify(true);
    return item;
}

bool vxDoc::RemoveItem(const vxItemShared& item)
{
    // The modified mark depends on the set's answer, so a refused removal leaves it as it was.
    if (!items_ || !items_->Remove(item))
        return false;
    Modify(true);
    return true;
}

void vxDoc::AddItemManager(std::unique_ptr<vxItemManager> manager) { managers_.push_back(std::move(manager)); }

// The document's own items come first. With askManagers set, an expired answer sends the question
// to the managers in the order they were added, and the first one that returns an item ends the
// search.
vxItemWeak vxDoc::FindItemForObject(const SCGObject& object, bool askManagers)
{
    vxItemWeak found;
    if (items_)
        found = items_->lookup.FindWeak(object);
    if (found.expired() && askManagers) {
        for (const auto& manager : managers_)
            if (const vxItemShared item = manager->FindItemForObject(*this, object))
                return item;
    }
    return found;
}

vxItemWeak vxDoc::ItemLookup::Lookup(SCGObject object)
{
    return doc_ != nullptr ? doc_->FindItemForObject(object, true) : vxItemWeak();
}

std::shared_ptr<vxItem::ItemLookup> vxDoc::GetItemLookup() { return std::make_shared<ItemLookup>(this); }

vxItemShared vxDoc::GetItemShared(const vxItem* item) const
{
    return items_ ? items_->priority.Find(item) : vxItemShared();
}

// Numbers the items from 0 in draw order, so three items get 0, 1 and 2. The keys are plain
// pointers that keep no item alive.
void vxDoc::GetDrawOrderIndices(std::map<const vxItem*, int>& indices) const
{
    indices.clear();
    if (!items_)
        return;
    int index = 0;
    for (const vxItemShared& item : items_->drawOrder.Items())
        indices[item.get()] = index++;
}

namespace {

// Keeps the point nearest the region's centre. In a region from (0, 0) to (10, 10) the target is
// (5, 5), so a point at (5, 8), distance 3, beats one at (1, 5), distance 4.
class FindPointVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    explicit FindPointVisitor(const s_region& region)
        : region_(region), target_((region.xmin + region.xmax) / 2, (region.ymin + region.ymax) / 2)
    {
    }
    void Visit(vxPoint&, const vxItemWeak& self) override
    {
        const vxItemShared point = self.lock();
        s_point position;
        if (!point || !point->GetPosition(position) || !region_.Contains(position))
            return;
        const SCReal distance = (target_ - position).Length();
        // A negative best_ means no point has been taken yet. The strict comparison lets the first
        // visited of two equally near points stay.
        if (best_ < SCReal(0.0) || distance < best_) {
            best_ = distance;
            found = self;
        }
    }
    vxItemWeak found;

private:
    s_region region_;
    s_vector target_;
    SCReal best_{-1.0};
};

// The first item of the kind (labels, function-equation constraints) whose
// first parent is the given item.
template <class Kind>
class FindChildVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    explicit FindChildVisitor(const vxItemShared& parent) : parent_(parent) {}
    void Visit(Kind&, const vxItemWeak& self) override
    {
        const vxItemShared child = self.lock();
        // The parent test matters: an expired first parent locks to null and would otherwise equal
        // a null parent_.
        if (foundFlag || !child || !parent_)
            return;
        vxItemWeakList parents;
        child->GetParents(parents);
        if (!parents.empty() && parents.front().lock() == parent_) {
            found = self;
            foundFlag = true;
        }
    }
    vxItemWeak found;
    bool foundFlag = false;

private:
    vxItemShared parent_;
};

} // namespace

vxItemWeak vxDoc::FindPointInRegion(const s_region& region)
{
    FindPointVisitor visitor(region);
    WalkItems(visitor, 0);
    return visitor.found;
}

vxItemWeak vxDoc::FindLabelForPoint(const vxItemWeak& point)
{
    FindChildVisitor<vxLabel> visitor(point.lock());
    WalkItems(visitor, 0);
    return visitor.foundFlag ? visitor.found : vxItemWeak();
}

bool vxDoc::FindConstraintForFunction(const vxItemWeak& function, vxItemWeak& constraint)
{
    FindChildVisitor<vxFunctionEquationConstraint> visitor(function.lock());
    WalkItems(visitor, 0);
    // Assigned on failure too, so the caller's earlier reference is replaced by an empty one.
    constraint = visitor.found;
    return visitor.foundFlag;
}

void vxDoc::NotifyRemovingItems(const vxItemWeakList& items, const std::shared_ptr<vxDocUndo>& undo)
{
    for (const auto& manager : managers_)
        manager->OnRemovingItems(*this, items, undo);
}

void vxDoc::NotifyItemRemoved(const vxItemWeak& item)
{
    for (const auto& manager : managers_)
        manager->OnItemRemoved(*this, item);
}

void vxDoc::NotifyItemsRemoved()
{
    for (const auto& manager : managers_)
        manager->OnItemsRemoved(*this);
}
