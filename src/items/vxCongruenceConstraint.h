// STAND-IN: the congruence constraint item (a class of segments of equal
// length), the least its manager needs until the real multi-constraint items
// land: the member list, the engine congruences joining consecutive members,
// per-member selection flags and the class id.
#pragma once

#include <cstdint>
#include <vector>

#include "document/vxItem.h"

class vxMultiConstraintBase : public vxItem {
public:
    const std::vector<SCGObject>& GetMembers() const { return members_; }
    void SetMembers(const std::vector<SCGObject>& members);
    const std::vector<SCGObject>& GetEngineObjects() const { return engineObjects_; }
    void SetEngineObjects(const std::vector<SCGObject>& objects) { engineObjects_ = objects; }
    bool GetMemberFlag(std::size_t index) const { return index < flags_.size() && flags_[index]; }
    void SetMemberFlag(std::size_t index, bool flag);
    void ClearMemberSelection();
    bool HasMember(const SCGObject& object) const;

    // Selected while any member is; selecting the class selects every member.
    bool IsSelected() const override;
    bool SetSelected(bool flag) override;
    bool IsMultiConstraint() const override { return true; }
    int GetCategory() const override { return 1; }
    // No engine object of its own: the engine's congruences come and go as
    // the class is chained again, and the managers find the class for them.

    std::int32_t classId = 0;

private:
    std::vector<SCGObject> members_;
    std::vector<bool> flags_;
    std::vector<SCGObject> engineObjects_;
};

class vxCongruenceConstraint : public vxMultiConstraintBase {
public:
    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    int GetDisplayKind() const override { return 0; }
    wxString GetTypeName() const override;
};
