// Segments, vectors, infinite lines and axes.
#include <cmath>

#include <wx/intl.h>

#include "document/vxItemHandles.h"
#include "engine/graph/Vertices.h"
#include "items/vxEngineKinds.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "numeric/NumericTolerances.h"

namespace {

// Two lines count as one within this distance and angle.
constexpr double kSameLineTolerance = 1e-8;

bool IsEnginePoint(const SCGObject& object)
{
    return object.Get() != nullptr && object->GetTypeId() == GType::Point;
}

} // namespace

// ---- segments and vectors ----

wxString vxLineSegment::GetTypeName() const { return wxGetTranslation("line segment"); }

// The end accessors and AttachEngineObject ask this virtual, not a constant, so vxVector gets them
// for its own kind by overriding it alone.
int vxLineSegment::EngineType() const { return GType::Segment; }

bool vxLineSegment::AttachEngineObject(const SCGObject& object) { return AttachOfType(line_, object, EngineType()); }

SCGObject vxLineSegment::GetFirstVertex() const
{
    const auto* segment = dynamic_cast<const gsegment*>(line_.Get());
    // Class and kind must both match: a gsegment whose type id is not EngineType() gives an empty
    // handle, just as a missing object does.
    return segment != nullptr && segment->GetTypeId() == EngineType() ? SCGObject(segment->start.Get()) : SCGObject();
}

SCGObject vxLineSegment::GetSecondVertex() const
{
    const auto* segment = dynamic_cast<const gsegment*>(line_.Get());
    return segment != nullptr && segment->GetTypeId() == EngineType() ? SCGObject(segment->end.Get()) : SCGObject();
}

bool vxLineSegment::HasEndPoints(const SCGObject& a, const SCGObject& b) const
{
    const SCGObject first = GetFirstVertex(), second = GetSecondVertex();
    // The match below is by identity, so two different points at the same coordinates do not count
    // as the same end.
    if (first.Get() == nullptr || second.Get() == nullptr || !IsEnginePoint(a) || !IsEnginePoint(b))
        return false;
    return (first.Get() == a.Get() && second.Get() == b.Get()) || (first.Get() == b.Get() && second.Get() == a.Get());
}

bool vxLineSegment::HasSameEndPointsAs(const vxItem& item) const
{
    const auto* segment = dynamic_cast<const gsegment*>(CastToSegment(item.GetEngineObject()));
    // HasEndPoints tests the other segment's ends as well, so one with a missing end, or an end
    // that is no point, gives false.
    return segment != nullptr && HasEndPoints(SCGObject(segment->start.Get()), SCGObject(segment->end.Get()));
}

wxString vxVector::GetTypeName() const { return wxGetTranslation("vector"); }

int vxVector::EngineType() const { return GType::Vector; }

// ---- infinite lines ----

wxString vxLineInfinite::GetTypeName() const { return wxGetTranslation("infinite line"); }

void vxLineInfinite::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    vxItem::GetDisplayPropertyMasks(added, kept);
    // This has to follow the base call, whose kept mask is the starting point from which the arrow
    // bits are taken.
    kept &= ~vxDisplayProperties::kArrowPlacementGroup;
}

bool vxLineInfinite::AttachEngineObject(const SCGObject& object) { return AttachOfType(line_, object, GType::Line); }

bool vxLineInfinite::GetAnchorPosition(s_point& out) const
{
    out = referencePoint_;
    return true;
}

bool vxLineInfinite::IsSameAs(const vxItemWeak& other) const
{
    const vxLockedItem<vxLineInfinite> line(other);
    // An item does not count as a duplicate of itself, although its line would pass the tests
    // below.
    if (!line || line.item == this)
        return false;
    s_line ours = GetNumericLine(), theirs = line->GetNumericLine();
    ours.Normalize();
    theirs.Normalize();
    // The angle between the normals runs over [0, 2 pi): near 2 pi is near 0.
    const double angle = AngleBetweenLines(ours, theirs).value;
    // The lines x = 2 and -x = -2 have opposite normals, so their angle is pi and the second test
    // accepts them.
    const bool parallel = std::abs(angle) < kSameLineTolerance || std::abs(angle - M_PI) < kSameLineTolerance ||
                          std::abs(angle - 2 * M_PI) < kSameLineTolerance;
    // The distance is asked for only once the lines count as parallel, as it means nothing for
    // crossing lines. For example, x = 2 and x = 3 pass the angle test but fail here with distance
    // 1.
    return parallel && IsBelow(ParallelLinesDistance(ours, theirs), kSameLineTolerance);
}

// ---- axes ----

void vxLineAxis::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    vxItem::GetDisplayPropertyMasks(added, kept);
    kept &= ~(vxPropertyBit(vxDisplayProperties::kShowArrowheadsBit) | vxPropertyBit(vxDisplayProperties::kVisibleBit));
    added |= vxPropertyBit(vxDisplayProperties::kAxisUnitsBit);
}

bool vxLineAxis::AttachEngineObject(const SCGObject& object) { return AttachOfType(line_, object, GType::Line); }
