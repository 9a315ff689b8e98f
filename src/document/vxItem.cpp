/*
 * Supplies the default behaviour that item kinds inherit, and the dispatch from a kind's visit to
 * a more general one. Selection is kept as a flag on the engine object, not in the item, so an
 * item without such an object cannot be selected. Visibility is worked out on each call by
 * recursing through the parents.
 */
#include "document/vxItem.h"

#include <atomic>

#include "document/vxItemHandles.h"
#include "document/vxLine.h"

namespace {
std::atomic<std::uint64_t> gNextCreationIndex{0};
}

vxItem::vxItem() : creationIndex_(gNextCreationIndex.fetch_add(1)) {}

// Shares the constructor's counter: with the counter at 10, reserving 3 answers 10 and the next
// item made gets 13.
std::uint64_t vxItem::ReserveCreationIndices(std::uint64_t count) { return gNextCreationIndex.fetch_add(count); }

vxItem::~vxItem() = default;

void vxItem::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    added = 0;
    kept = kAllDisplayProperties;
}

void vxItem::MoveBy(const s_vector&, int) {}

// Reduces to MoveBy, so a kind that overrides only MoveBy handles both forms.
void vxItem::MoveFromTo(const s_point& from, const s_point& to, int mode) { MoveBy(to - from, mode); }

bool vxItem::MoveOffsetBy(const s_vector&, int) { return false; }

bool vxItem::MoveOffsetFromTo(const s_point& from, const s_point& to, int part)
{
    return MoveOffsetBy(to - from, part);
}

bool vxItem::IsSelected() const { return GObjectRefGetFlag400(GetEngineObject()); }

bool vxItem::SetSelected(bool flag)
{
    const SCGObject object = GetEngineObject();
    if (object.Get() == nullptr)
        return false;
    GObjectRefSetFlag400(object, flag);
    return true;
}

bool vxItem::IsVisible(const std::shared_ptr<ItemLookup>& lookup, bool showHidden) const
{
    // Comes before every other test, so a forced item also counts as shown when its children ask
    // about their parents.
    if (forceShown)
        return true;
    if (!showHidden && !GetDisplayProperties().GetVisible(GetDisplayKind()))
        return false;
    const SCGObject object = GetEngineObject();
    if (object.Get() != nullptr && !GObjectIsDefined(object))
        return false;
    // The parents decide: all of them shown, or (for the multi-member
    // constraints) any one; an item whose parents are gone is hidden.
    vxItemWeakList parents;
    GetParents(parents);
    const bool any = IsMultiConstraint();
    // With no parents the start value decides: an ordinary item passes, a multi-member constraint
    // is hidden.
    bool shown = !any;
    for (const vxItemWeak& weak : parents) {
        const vxItemShared parent = weak.lock();
        const bool parentShown = parent && parent->IsVisible(lookup, showHidden);
        if (any && parentShown)
            shown = true;
        if (!any && !parentShown)
            shown = false;
    }
    // A multi-member constraint may lose a parent and stay visible while another one is shown.
    if (!shown || (!any && HasMissingParent()))
        return false;
    // Incidences show only while a parent is selected (or they are).
    if (!IsIncidence() || IsSelected())
        return true;
    for (const vxItemWeak& weak : parents)
        if (const vxItemShared parent = weak.lock(); parent && parent->IsSelected())
            return true;
    return false;
}

void vxItem::CopyStyleFrom(const vxItemShared& other)
{
    if (other)
        SetDisplayProperties(other->GetDisplayProperties());
}

// --- visitor ---

void vxItemVisitor::Visit(vxItem&, const vxItemWeak&) {}

namespace {
// The defaults reach the fallback visit through the self reference, since the
// concrete kinds are declared above this layer.
template <class Fallback>
void VisitAs(vxItemVisitor& visitor, const vxItemWeak& self)
{
    // The lock keeps the item alive during the visit; an expired reference, or an item of another
    // class, is passed over silently.
    if (const vxItemShared item = self.lock())
        if (auto* as = dynamic_cast<Fallback*>(item.get()))
            visitor.Visit(*as, self);
}
} // namespace

#define VX_DEFINE_GENERIC(kind) \
    void vxItemVisitor::Visit(vx##kind&, const vxItemWeak& self) { VisitAs<vxItem>(*this, self); }
#define VX_DEFINE_LINE(kind) \
    void vxItemVisitor::Visit(vx##kind&, const vxItemWeak& self) { VisitAs<vxLine>(*this, self); }
VX_ITEM_KINDS(VX_DEFINE_GENERIC, VX_DEFINE_LINE)
#undef VX_DEFINE_GENERIC
#undef VX_DEFINE_LINE

std::vector<vxItemShared> VisitItemsWithParents(const std::vector<vxItemShared>& items, vxItemVisitor& visitor)
{
    std::vector<vxItemShared> lost;
    for (const vxItemShared& item : items) {
        if (!item)
            continue;
        // An item that lost a parent is never passed to the visitor, only returned.
        if (item->HasMissingParent())
            lost.push_back(item);
        else
            item->Accept(visitor, item);
    }
    return lost;
}
