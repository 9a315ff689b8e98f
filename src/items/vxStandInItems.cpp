/*
 * Implements the point and line segment items as thin views on one engine object each: they store
 * no coordinates and read them from that object on request. Until an object of the right kind is
 * attached, positions report failure and vertices come back empty.
 */
#include <wx/intl.h>

#include "engine/graph/Vertices.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"

namespace {

// Stores the object when it is of the item's engine kind.
bool AttachOfType(SCGObject& slot, const SCGObject& object, int type)
{
    // Null is tested first because the type query dereferences the object. A refused object leaves
    // the slot with what it held.
    if (object.Get() == nullptr || object->GetTypeId() != type)
        return false;
    slot = object;
    return true;
}

} // namespace

wxString vxPoint::GetTypeName() const { return wxGetTranslation("point"); }

bool vxPoint::AttachEngineObject(const SCGObject& object) { return AttachOfType(point_, object, GType::Point); }

bool vxPoint::GetPosition(s_point& position) const
{
    if (point_.Get() == nullptr)
        return false;
    position = point_->as_point();
    return true;
}

s_point vxPoint::GetPosition(const vxItem& item)
{
    s_point position(0.0, 0.0);
    // The result is dropped: an item without a position gives the origin.
    item.GetPosition(position);
    return position;
}

wxString vxLineSegment::GetTypeName() const { return wxGetTranslation("line segment"); }

bool vxLineSegment::AttachEngineObject(const SCGObject& object)
{
    return AttachOfType(segment_, object, GType::Segment);
}

bool vxLineSegment::GetPosition(s_point& position) const
{
    const SCGObject start = GetFirstVertex();
    if (start.Get() == nullptr)
        return false;
    position = start->as_point();
    return true;
}

SCGObject vxLineSegment::GetFirstVertex() const
{
    // Casting a null pointer yields null, so an unattached segment needs no test of its own.
    const auto* segment = dynamic_cast<const gsegment*>(segment_.Get());
    return segment ? SCGObject(segment->start.Get()) : SCGObject();
}

SCGObject vxLineSegment::GetSecondVertex() const
{
    const auto* segment = dynamic_cast<const gsegment*>(segment_.Get());
    return segment ? SCGObject(segment->end.Get()) : SCGObject();
}
