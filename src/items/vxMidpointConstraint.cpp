// Midpoint and perpendicular-bisector constraints.
#include "items/vxMidpointConstraint.h"

#include <wx/intl.h>

#include "engine/graph/Vertices.h"
#include "items/vxEngineKinds.h"

// Both tests are needed: the cast shows that the object has a parts array, the type id that it is
// this class's relation and not another one of the same shape. The index is not checked, so
// callers must pass 0, 1 or 2.
SCGObject vxThreeMemberConstraint::Member(int index) const
{
    // An empty object_ makes the cast give null, so the test below returns before object_ is
    // dereferenced.
    const auto* relation = dynamic_cast<const three_part_vertex*>(object_.Get());
    if (relation == nullptr || object_->GetTypeId() != type_)
        return SCGObject();
    return relation->parts[index];
}

void vxThreeMemberConstraint::GetParents(vxItemWeakList& parents) const
{
    parents.clear();
    if (object_.Get() == nullptr || object_->GetTypeId() != type_)
        return;
    // Without a lookup_, the constructors' default, a valid relation still yields three entries,
    // all empty, so positions keep their meaning.
    for (int i = 0; i < 3; ++i) {
        const SCGObject member = Member(i);
        parents.push_back(lookup_ && member.Get() != nullptr ? lookup_->Lookup(member) : vxItemWeak());
    }
}

bool vxThreeMemberConstraint::IsBetween(const SCGObject& a, const SCGObject& b, const SCGObject& c) const
{
    if (!IsSameObjectPair(a, b, GetFirstPoint(), GetSecondPoint()))
        return false;
    // Objects are compared by engine pointer, not by geometry.
    return c.Get() == nullptr || c.Get() == GetConstrainedObject().Get();
}

vxMidpointConstraint::vxMidpointConstraint(const SCGObject& object, std::shared_ptr<vxItem::ItemLookup> lookup)
    : vxThreeMemberConstraint(object, GType::Midpoint, std::move(lookup))
{
}

wxString vxMidpointConstraint::GetTypeName() const { return wxGetTranslation("midpoint"); }

vxPerpendicularBisectorConstraint::vxPerpendicularBisectorConstraint(const SCGObject& object,
                                                                     std::shared_ptr<vxItem::ItemLookup> lookup)
    : vxThreeMemberConstraint(object, GType::PerpendicularBisector, std::move(lookup))
{
}

wxString vxPerpendicularBisectorConstraint::GetTypeName() const { return wxGetTranslation("perpendicular bisector"); }
