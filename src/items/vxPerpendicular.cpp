// Perpendicular items.
#include "items/vxPerpendicular.h"

#include <wx/intl.h>

#include "document/vxLine.h"
#include "items/vxEngineKinds.h"

namespace {

// The shared pointer ends with this call, so callers must not keep the result. An expired
// reference and an item that is no line both give null.
vxLine* AsLine(const vxItemWeak& weak)
{
    // The document holds the item; the pointer serves the moment of the test.
    return dynamic_cast<vxLine*>(weak.lock().get());
}

SCGObject ObjectOf(const vxItemWeak& weak)
{
    // The local shared pointer keeps the item alive while its engine object is read.
    const vxItemShared item = weak.lock();
    return item ? item->GetEngineObject() : SCGObject();
}

} // namespace

vxPerpendicular::vxPerpendicular(const vxItemWeak& first, const vxItemWeak& second) : first_(first), second_(second)
{
    style_.SetLineStyle(vxDisplayProperties::kStyleSolid);
    style_.SetLineWidth(1);
}

vxLine* vxPerpendicular::GetFirstLine() const { return AsLine(first_); }
vxLine* vxPerpendicular::GetSecondLine() const { return AsLine(second_); }

wxString vxPerpendicularAnnotation::GetTypeName() const { return wxGetTranslation("perpendicular annotation"); }

// Locks both references on each call, so the answer follows the engine objects the line items have
// at that moment.
bool vxPerpendicularAnnotation::IsBetween(const SCGObject& a, const SCGObject& b) const
{
    return IsSameObjectPair(ObjectOf(GetFirstObject()), ObjectOf(GetSecondObject()), a, b);
}

wxString vxPerpendicularConstraint::GetTypeName() const { return wxGetTranslation("perpendicular constraint"); }

// Answers from the ends of the engine edge, not from the two line items, so it does not depend on
// those items still being there.
bool vxPerpendicularConstraint::IsBetween(const SCGObject& a, const SCGObject& b) const
{
    const edge* angle = AsEdge(edge_.Get());
    if (angle == nullptr || angle->GetTypeId() != GType::Angle)
        return false;
    return IsSameObjectPair(SCGObject(angle->end1), SCGObject(angle->end2), a, b);
}
