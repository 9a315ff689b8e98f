// Multi-member constraints and the parallel and congruence annotations.
#include "items/vxMultiConstraintBase.h"

#include <algorithm>
#include <set>

#include <wx/intl.h>

#include "document/vxItemHandles.h"
#include "engine/graph/Vertices.h"
#include "engine/symobjects/SymGCongruence.h"

namespace {

// Must stay equal to what vxMarkAnnotation::GetDisplayKind returns, because PrepareStyle reads the
// tic count under this kind.
constexpr int kAnnotationKind = 25;

// The tic counts a new annotation of each class starts with.
std::int32_t gParallelTicCount = 1;
// Shared by the whole process: PrepareStyle writes it and the constructor reads it, so it outlives
// any single annotation.
std::int32_t gCongruenceTicCount = 1;

} // namespace

// ---- the group ----

vxMultiConstraintBase::vxMultiConstraintBase(const SCGObject& member, std::shared_ptr<vxItem::ItemLookup> lookup)
    : members_{member}, lookup_(std::move(lookup))
{
}

vxMultiConstraintBase::~vxMultiConstraintBase()
{
    members_.clear();
    flags_.clear();
}

bool vxMultiConstraintBase::IsSelected() const { return std::find(flags_.begin(), flags_.end(), true) != flags_.end(); }

// Sets the flags one by one through SetMemberFlag, which grows the list as needed. The result is
// true even if no flag changed.
bool vxMultiConstraintBase::SetSelected(bool flag)
{
    // A chain of n edges has n + 1 member items; a list that is no chain
    // (read from elsewhere) may have more, and every one of them is meant.
    std::vector<SCGObject> items;
    GetMemberItems(items, false);
    // Edges a-b and b-c have three items, and both counts give 3. The separate edges a-b and c-d
    // have four items, where edges plus one would give 3 and miss the last flag.
    const std::size_t count = std::max(members_.size() + 1, items.size());
    for (std::size_t i = 0; i < count; ++i)
        SetMemberFlag(static_cast<int>(i), flag);
    return true;
}

// Keeps the order of GetMemberItems, so entry i is the item whose selection is flag i. Objects
// without an item keep their place as empty references.
void vxMultiConstraintBase::GetParents(vxItemWeakList& parents) const
{
    parents.clear();
    std::vector<SCGObject> items;
    GetMemberItems(items, false);
    for (const SCGObject& object : items)
        parents.push_back(lookup_ ? lookup_->Lookup(object) : vxItemWeak());
}

// An empty object is turned away first, since it would otherwise match a member whose end is null.
bool vxMultiConstraintBase::ContainsObject(const SCGObject& object) const
{
    if (object.Get() == nullptr)
        return false;
    SCGObject first, second;
    // The lambda reuses first and second for each member. Their values count only after
    // GetMemberEnds returns true; a member of another kind may leave the ends of the one before.
    return std::any_of(members_.begin(), members_.end(), [&](const SCGObject& member) {
        return GetMemberEnds(member, first, second) && (first.Get() == object.Get() || second.Get() == object.Get());
    });
}

// Members a-b and b-c give a, b, c: the shared b is listed once, where it first appears. This
// order defines the flag indexes, so a change here would move the selection to other items.
void vxMultiConstraintBase::GetMemberItems(std::vector<SCGObject>& list, bool append) const
{
    if (!append)
        list.clear();
    // Covers this call only: when appending, an object the caller's list already holds is added
    // again.
    std::set<const gobject*> seen;
    for (const SCGObject& member : members_) {
        SCGObject ends[2];
        if (!GetMemberEnds(member, ends[0], ends[1]))
            continue;
        for (const SCGObject& end : ends)
            if (end.Get() != nullptr && seen.insert(end.Get()).second)
                list.push_back(end);
    }
}

// Only the front member is asked. If it is not of the group's kind the result is empty, even when
// later members have ends.
SCGObject vxMultiConstraintBase::GetFirstObject() const
{
    SCGObject first, second;
    if (members_.empty() || !GetMemberEnds(members_.front(), first, second))
        return SCGObject();
    return first;
}

// An index outside the flags reads as unselected, so flags_ may be shorter than the list of member
// items.
bool vxMultiConstraintBase::GetMemberFlag(int index) const
{
    return index >= 0 && index < static_cast<int>(flags_.size()) && flags_[static_cast<std::size_t>(index)];
}

// Setting index 4 on empty flags makes five of them, with 0 to 3 false. Clearing an index beyond
// the end grows the list too.
void vxMultiConstraintBase::SetMemberFlag(int index, bool flag)
{
    if (index < 0)
        return;
    if (index >= static_cast<int>(flags_.size()))
        flags_.resize(static_cast<std::size_t>(index) + 1, false);
    flags_[static_cast<std::size_t>(index)] = flag;
}

// Empties the flags rather than setting them to false, so GetMemberFlagCount is 0 afterwards.
void vxMultiConstraintBase::ClearMemberSelection()
{
    flags_.clear();
    for (const SCGObject& member : members_)
        GObjectRefSetFlag400(member, false);
}

void vxMultiConstraintBase::CopyMembersTo(std::vector<SCGObject>& list, bool append) const
{
    if (!append)
        list.clear();
    list.insert(list.end(), members_.begin(), members_.end());
}

// The flags go by position in the derived item list, so they lose their meaning once the members
// change. Clearing comes after the assignment so that the new members' engine objects are the ones
// deselected.
void vxMultiConstraintBase::ReplaceMembers(const std::vector<SCGObject>& list)
{
    if (&list != &members_)
        members_ = list;
    ClearMemberSelection();
}

// ---- parallel and congruence ----

wxString vxParallelConstraint::GetTypeName() const { return wxGetTranslation("parallel"); }

// Other kinds of edge have two ends as well, so the type id decides. The outputs are written only
// on success.
bool vxParallelConstraint::GetMemberEnds(const SCGObject& member, SCGObject& first, SCGObject& second) const
{
    const edge* angle = AsEdge(member.Get());
    if (angle == nullptr || angle->GetTypeId() != GType::Angle)
        return false;
    first = SCGObject(angle->end1);
    second = SCGObject(angle->end2);
    return true;
}

wxString vxCongruenceConstraint::GetTypeName() const { return wxGetTranslation("congruence"); }

// Two engine classes can hold a congruence, each with its own segments array; the first two
// entries are the ends. The pointer leads into the member object and is used only while that
// member is at hand.
bool vxCongruenceConstraint::GetMemberEnds(const SCGObject& member, SCGObject& first, SCGObject& second) const
{
    const RefHandle<gsegment>* segments = nullptr;
    if (auto* over3 = dynamic_cast<SymGCongruence3*>(member.Get()))
        segments = over3->segments;
    else if (auto* over4 = dynamic_cast<gcongruence4*>(member.Get()))
        segments = over4->segments;
    if (segments == nullptr || CastToCongruence(member) == nullptr)
        return false;
    first = SCGObject(segments[0].Get());
    second = SCGObject(segments[1].Get());
    return true;
}

// ---- annotations ----

vxMarkAnnotation::vxMarkAnnotation(const vxItemWeak& object, std::int32_t ticCount) : object_(object)
{
    style_.SetTicCount(ticCount);
}

void vxMarkAnnotation::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    // The base class fills the masks first, so the two changes below are applied on top of its
    // answer.
    vxItem::GetDisplayPropertyMasks(added, kept);
    added |= vxPropertyBit(vxDisplayProperties::kTicCountBit);
    kept &= ~vxDisplayProperties::kTextGroup;
}

vxParallelAnnotation::vxParallelAnnotation(const vxItemWeak& object) : vxMarkAnnotation(object, gParallelTicCount) {}

wxString vxParallelAnnotation::GetTypeName() const { return wxGetTranslation("parallel annotation"); }

// Changes nothing on this annotation: it stores the count for the next one. After a style with 3
// tics, the next parallel annotation starts with 3, while congruence annotations keep their own
// count.
void vxParallelAnnotation::PrepareStyle(const vxDisplayProperties& style)
{
    gParallelTicCount = style.GetTicCount(kAnnotationKind);
}

// Returns to the value the variable starts with, so that one test's style does not carry over into
// the next.
void vxParallelAnnotation::ResetRememberedStyleForTesting() { gParallelTicCount = 1; }

vxCongruenceAnnotation::vxCongruenceAnnotation(const vxItemWeak& object)
    : vxMarkAnnotation(object, gCongruenceTicCount)
{
}

wxString vxCongruenceAnnotation::GetTypeName() const { return wxGetTranslation("congruence annotation"); }

// Works like the parallel version, on the congruence count alone.
void vxCongruenceAnnotation::PrepareStyle(const vxDisplayProperties& style)
{
    gCongruenceTicCount = style.GetTicCount(kAnnotationKind);
}

void vxCongruenceAnnotation::ResetRememberedStyleForTesting() { gCongruenceTicCount = 1; }
