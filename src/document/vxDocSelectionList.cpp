/*
 * Collects the selected items in one walk over the document and derives the selection type and the
 * single result settings from that list. The queries call Update first, which does this work only
 * when the list is stale. Walk, ComputeSelectionType and UpdateSingleResultSettings do not refresh
 * anything: they read the list as it stands, and Update itself relies on the last two after
 * refilling it. Pairs and triples may also come from a segment, whose end vertices are turned back
 * into document items.
 */
#include "document/vxDocSelectionList.h"

#include "document/vxDoc.h"
#include "document/vxLine.h"

namespace {

class UpdateVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    explicit UpdateVisitor(vxItemWeakList& items) : items_(items) {}
    void Visit(vxItem& item, const vxItemWeak& self) override
    {
        if (item.IsSelected())
            items_.push_back(self);
    }

private:
    vxItemWeakList& items_;
};

// The two end vertices of a segment or vector item (a vector is a segment
// with a direction: its ends make the same pair).
class SegmentEndsVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(vxLineSegment&, const vxItemWeak& self) override { Take(self); }
    void Visit(vxVector&, const vxItemWeak& self) override { Take(self); }

private:
    void Take(const vxItemWeak& self)
    {
        // The cast reaches the vertices through the base shared by both kinds. The segment flag is
        // set only here, so it also tells the caller that the visited item was of a fitting kind.
        if (const auto line = std::dynamic_pointer_cast<vxLine>(self.lock())) {
            first = line->GetFirstVertex();
            second = line->GetSecondVertex();
            segment = true;
        }
    }

public:
    SCGObject first, second;
    bool segment = false;
};

} // namespace

bool vxDocSelectionList::Update()
{
    if (!stale_)
        return singleSettings_;
    items_.clear();
    if (doc_ != nullptr) {
        UpdateVisitor visitor(items_);
        doc_->WalkItems(visitor, 0);
    }
    // The type and the settings read items_, so they follow the refill. The list still counts as
    // stale here, and a call from these steps to a query would enter Update again without end.
    ComputeSelectionType(type_);
    singleSettings_ = UpdateSingleResultSettings();
    stale_ = false;
    return singleSettings_;
}

void vxDocSelectionList::Walk(vxItemVisitor& visitor)
{
    for (const vxItemWeak& weak : items_)
        if (const vxItemShared item = weak.lock())
            item->Accept(visitor, weak);
}

void vxDocSelectionList::ComputeSelectionType(vxSelectionType& type)
{
    vxFindSelectionTypeVisitor visitor;
    Walk(visitor);
    visitor.Classify(type);
}

// settings_ is meaningful only when this returns true, which is why the answer is kept in
// singleSettings_.
bool vxDocSelectionList::UpdateSingleResultSettings()
{
    if (items_.size() != 1)
        return false;
    const vxItemShared item = items_.front().lock();
    if (!item || !item->GetResultSettings(settings_))
        return false;
    // The spare flag carries whether the result is symbolic.
    settings_.spareFlag = item->GetValueType() == 0;
    return true;
}

std::size_t vxDocSelectionList::GetCount()
{
    Update();
    return items_.size();
}

// The reference is to the cached list itself, whose contents are replaced at the next rebuild.
const vxItemWeakList& vxDocSelectionList::GetItems()
{
    Update();
    return items_;
}

const vxSelectionType& vxDocSelectionList::GetSelectionType()
{
    Update();
    return type_;
}

bool vxDocSelectionList::GetSingle(vxItemWeak& item)
{
    Update();
    if (items_.size() != 1)
        return false;
    item = items_.front();
    return true;
}

bool vxDocSelectionList::GetSegmentEnds(const vxItemWeak& item, vxItemWeak& first, vxItemWeak& second)
{
    const vxItemShared shared = item.lock();
    if (!shared || doc_ == nullptr)
        return false;
    SegmentEndsVisitor visitor;
    shared->Accept(visitor, item);
    if (!visitor.segment)
        return false;
    // Only the document's own items are searched, not the managers. The result is true for any
    // segment, even if an end has no item and its reference is empty.
    first = doc_->FindItemForObject(visitor.first, false);
    second = doc_->FindItemForObject(visitor.second, false);
    return true;
}

bool vxDocSelectionList::GetPair(vxItemWeak& first, vxItemWeak& second)
{
    Update();
    if (items_.size() == 2) {
        first = items_[0];
        second = items_[1];
        return true;
    }
    return items_.size() == 1 && GetSegmentEnds(items_[0], first, second);
}

bool vxDocSelectionList::GetTriple(vxItemWeak& first, vxItemWeak& second, vxItemWeak& third)
{
    Update();
    if (items_.size() == 3) {
        first = items_[0];
        second = items_[1];
        third = items_[2];
        return true;
    }
    if (items_.size() != 2)
        return false;
    vxItemWeak x1, x2, y1, y2;
    const bool xSegment = GetSegmentEnds(items_[0], x1, x2);
    const bool ySegment = GetSegmentEnds(items_[1], y1, y2);
    // Two segments would give four items and two other items only two, so just the mixed case
    // passes. With segment PQ and item A, the list PQ, A gives P, Q, A, and A, PQ gives A, P, Q.
    if (xSegment == ySegment)
        return false;
    if (xSegment) {
        first = x1, second = x2, third = items_[1];
    } else {
        first = items_[0], second = y1, third = y2;
    }
    return true;
}

bool vxDocSelectionList::GetResultSettings(vxResultSettings& settings)
{
    if (!Update())
        return false;
    settings = settings_;
    return true;
}

bool vxDocSelectionList::SetResultSettings(const vxResultSettings& settings)
{
    Update();
    if (items_.size() != 1)
        return false;
    const vxItemShared item = items_.front().lock();
    if (!item || !item->SetResultSettings(settings))
        return false;
    settings_ = settings;
    // The flag may be false from the last rebuild; raising it lets GetResultSettings return the
    // settings just stored without a new walk.
    singleSettings_ = true;
    return true;
}
