#include "document/vxItem.h"

#include <atomic>

#include "document/vxItemHandles.h"
#include "document/vxLine.h"

namespace {
std::atomic<std::uint64_t> gNextCreationIndex{0};
}

vxItem::vxItem() : creationIndex_(gNextCreationIndex.fetch_add(1)) {}

vxItem::~vxItem() = default;

void vxItem::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    added = 0;
    kept = kAllDisplayProperties;
}

void vxItem::MoveBy(const s_vector&, int) {}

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

bool vxItem::IsVisible(const std::shared_ptr<ItemLookup>&, bool showHidden) const
{
    if (forceShown)
        return true;
    if (!showHidden && !GetDisplayProperties().GetVisible(GetDisplayKind()))
        return false;
    const SCGObject object = GetEngineObject();
    if (object.Get() != nullptr && !GObjectIsDefined(object))
        return false;
    return !HasMissingParent();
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
        if (item->HasMissingParent())
            lost.push_back(item);
        else
            item->Accept(visitor, item);
    }
    return lost;
}

// --- lines ---

void vxLine::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    vxItem::GetDisplayPropertyMasks(added, kept);
    kept &= ~(std::uint64_t{1} << vxDisplayProperties::kShowArrowheadsBit);
}

s_line vxLine::GetNumericLine(const vxItem& item) { return GetVertexLine(item.GetEngineObject()); }
