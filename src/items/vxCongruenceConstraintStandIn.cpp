/*
 * Keeps a list of members and a parallel list of selection flags, from which the selection state
 * of the whole class is derived. The two lists always have equal length, because only SetMembers
 * resizes them.
 */
#include <algorithm>

#include <wx/intl.h>

#include "items/vxCongruenceConstraint.h"

void vxMultiConstraintBase::SetMembers(const std::vector<SCGObject>& members)
{
    // A member keeps its flag when it stays.
    std::vector<bool> flags(members.size(), false);
    // Members are matched by engine object, whatever their place: old members A, B with B flagged,
    // replaced by B, C, give the flags true, false. New members start unflagged.
    for (std::size_t i = 0; i < members.size(); ++i)
        for (std::size_t j = 0; j < members_.size(); ++j)
            if (members_[j].Get() == members[i].Get())
                flags[i] = GetMemberFlag(j);
    // Both lists are replaced only after the loop, which still reads the old ones.
    members_ = members;
    flags_ = std::move(flags);
}

void vxMultiConstraintBase::SetMemberFlag(std::size_t index, bool flag)
{
    if (index < flags_.size())
        flags_[index] = flag;
}

void vxMultiConstraintBase::ClearMemberSelection() { std::fill(flags_.begin(), flags_.end(), false); }

bool vxMultiConstraintBase::HasMember(const SCGObject& object) const
{
    return object.Get() != nullptr &&
           std::any_of(members_.begin(), members_.end(), [&](const SCGObject& m) { return m.Get() == object.Get(); });
}

bool vxMultiConstraintBase::IsSelected() const { return std::find(flags_.begin(), flags_.end(), true) != flags_.end(); }

// With no members this still answers true, while IsSelected stays false.
bool vxMultiConstraintBase::SetSelected(bool flag)
{
    std::fill(flags_.begin(), flags_.end(), flag);
    return true;
}

wxString vxCongruenceConstraint::GetTypeName() const { return wxGetTranslation("congruence constraint"); }
