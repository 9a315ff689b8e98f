// Point items: location, duplicates and type name.
#include "items/vxPoint.h"

#include <wx/intl.h>

#include "document/vxItemHandles.h"
#include "items/vxEngineKinds.h"

wxString vxPoint::GetTypeName() const { return wxGetTranslation("point"); }

bool vxPoint::AttachEngineObject(const SCGObject& object) { return AttachOfType(point_, object, GType::Point); }

bool vxPoint::GetPosition(s_point& position) const
{
    if (point_.Get() == nullptr)
        return false;
    position = GetVertexPosition(point_);
    return true;
}

s_point vxPoint::GetPosition() const
{
    s_point position(0.0, 0.0);
    GetPosition(position);
    return position;
}

bool vxPoint::IsAtSamePosition(const SCGObject& object) const
{
    // Compared coordinate by coordinate: a length counts as 0 below 1e-6,
    // which would merge distinct points of a small figure.
    const s_vector d = GetVertexPosition(object) - GetVertexPosition(point_);
    return SCRealEqual(d.x, SCReal(0.0)) && SCRealEqual(d.y, SCReal(0.0));
}

bool vxPoint::IsSameAs(const vxItemWeak& other) const
{
    const vxLockedItem<vxPoint> point(other);
    return point && point.item != this && IsAtSamePosition(point->GetEngineObject());
}
