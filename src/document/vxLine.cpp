// The straight items' base: ends, numeric line, direction, meeting points.
#include "document/vxLine.h"

#include "document/vxItemHandles.h"
#include "engine/graph/Vertices.h"
#include "numeric/LinePlacement.h"
#include "numeric/NumericTolerances.h"

namespace {

// A missing object, or a straight object that is not a gline, comes back as null, so callers test
// the pointer before use.
const gline* AsLine(const SCGObject& object)
{
    return dynamic_cast<const gline*>(CastToStraightObject(object));
}

bool EndPosition(const SCGObject& end, s_point& out)
{
    if (end.Get() == nullptr)
        return false;
    out = GetVertexPosition(end);
    return true;
}

} // namespace

void vxLine::GetDisplayPropertyMasks(std::uint64_t& added, std::uint64_t& kept) const
{
    vxItem::GetDisplayPropertyMasks(added, kept);
    // The base call fills the masks first; a bit cleared before it could be set again by what the
    // base writes.
    kept &= ~vxPropertyBit(vxDisplayProperties::kShowArrowheadsBit);
}

bool vxLine::GetPosition(s_point& position) const
{
    const gline* line = AsLine(line_);
    if (line == nullptr)
        return false;
    position = line->AnchorPoint();
    return true;
}

bool vxLine::GetPoint1Position(s_point& out) const { return EndPosition(GetFirstVertex(), out); }

bool vxLine::GetPoint2Position(s_point& out) const { return EndPosition(GetSecondVertex(), out); }

s_line vxLine::GetNumericLine() const
{
    const gline* line = AsLine(line_);
    return line != nullptr ? line->NumericLine() : s_line::ConstructDefault();
}

s_vector vxLine::GetDirection() const
{
    const s_line line = GetNumericLine();
    // Turns the normal a quarter turn clockwise: (0, 1) gives (1, 0), along a horizontal line. The
    // result keeps the normal's length.
    return s_vector(line.normal.y, line.normal.x.Negated());
}

bool vxLine::GetCommonEndPoint(const vxLine& other, s_point& out) const
{
    const SCGObject ends[2] = {GetFirstVertex(), GetSecondVertex()};
    const SCGObject others[2] = {other.GetFirstVertex(), other.GetSecondVertex()};
    int shared = 0;
    const gobject* common = nullptr;
    for (const SCGObject& end : ends) {
        // Ends match by object identity, so two separate points at the same place are not a shared
        // end.
        if (end.Get() != nullptr && (end.Get() == others[0].Get() || end.Get() == others[1].Get())) {
            ++shared;
            common = end.Get();
        }
    }
    // Two matches mean that both lines run between the same points, which singles out no meeting
    // end.
    if (shared != 1)
        return false;
    out = common->as_point();
    return true;
}

bool vxLine::IntersectWith(const vxLine& other, s_point& out) const
{
    if (GetCommonEndPoint(other, out))
        return true;
    const s_line theirs = other.GetNumericLine(), ours = GetNumericLine();
    // The cross product of the normals vanishes for parallel lines; returning here leaves out
    // unwritten.
    if (IsBelow(s_vector::Cross(theirs.normal, ours.normal), 1e-6))
        return false;
    int status = 0;
    out = IntersectLines(theirs, ours, &status, s_vector());
    return true;
}

int vxLine::ClassifyPoint(const s_point& p, SCReal tolerance) const
{
    s_point p1, p2;
    const bool has1 = GetPoint1Position(p1), has2 = GetPoint2Position(p2);
    if (!has1 && !has2)
        return 0;
    // The signs below rely on the direction running from end 1 to end 2. With ends (0, 0) and (10,
    // 0), direction (1, 0) and tolerance 0.1, (12, 0) gives 3, (-3, 0) gives 4 and (5, 0) gives 0.
    const s_vector d = GetDirection();
    int result = 0;
    if (has1) {
        if (SCRealLessEqual((p - p1).Length(), tolerance))
            result = 2;
        else if (SCRealLess(s_vector::Dot(p - p1, d), SCReal(0.0)))
            result = 4;
    }
    if (has2) {
        // Returning at once overrides an answer already found for end 1, so a point within the
        // tolerance of both ends gives 1.
        if (SCRealLessEqual((p2 - p).Length(), tolerance))
            return 1;
        if (SCRealLess(s_vector::Dot(p2 - p, d), SCReal(0.0)))
            return 3;
    }
    return result;
}
