/*
 * Computes and draws the right-angle mark of perpendicular and tangent items. Draw asks
 * ComputeMark for the corner, the two arms, a three-point path and two optional guides, all in
 * world coordinates, and converts them to device coordinates itself. For perpendicular items,
 * ComputeMark picks one of the four quadrants around the corner and may store a new choice in the
 * item, so drawing can change the item. Tangencies take their corner and guides from the tangency
 * geometry instead and do not consult the stored quadrant there.
 */
#include "drawing/images/vxPerpendicularImage.h"

#include <cmath>

#include "document/vxDisplayProperties.h"
#include "document/vxLine.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxCongruenceImage.h"
#include "items/vxIncidence.h"
#include "items/vxPerpendicular.h"
#include "numeric/LinePlacement.h"

namespace {

// Long dashes, for the guides of an item without a line style of its own.
constexpr int kGuideDashStyle = 102;

// How far the arm runs on from the corner (unbounded for a line); -1 when
// it ends before it.
SCReal Room(const s_point& corner, const MarkLineInfo& arm)
{
    if (!arm.hasAhead)
        return SCReal::ConstructFromKind(SCReal::PlusInfinity);
    // With the corner at (0, 0) and direction (1, 0), an end at (5, 0) leaves 5, while an end at
    // (-2, 0) or on the corner itself gives -1.
    const s_vector w = arm.ahead - corner;
    return SCRealGreater(s_vector::Dot(w, arm.dir), SCReal(0.0)) ? w.Length() : SCReal(-1.0);
}

// The room both arms leave beyond the margin (the larger of the two), or -1
// when either leaves none.
SCReal FreeLength(const s_point& corner, const MarkLineInfo& line1, const MarkLineInfo& line2, SCReal margin)
{
    // The result is either positive or exactly -1, which is why callers can test the sign alone.
    // Rooms of 10 and 3 with a margin of 2 become 8 and 1 and give 8; with a margin of 4 the
    // second arm drops out and the answer is -1.
    SCReal r1 = Room(corner, line1);
    if (SCRealGreater(r1, SCReal(0.0)))
        r1 = r1 - margin;
    SCReal r2(-1.0);
    if (SCRealGreater(r1, SCReal(0.0))) {
        r2 = Room(corner, line2);
        if (SCRealGreater(r2, SCReal(0.0)))
            r2 = r2 - margin;
    }
    if (SCRealGreater(r1, SCReal(0.0)) && SCRealGreater(r2, SCReal(0.0)))
        return SCRealGreater(r1, r2) ? r1 : r2;
    return SCReal(-1.0);
}

// A guide from the corner back to the arm's rear end when the corner lies
// beyond it.
MarkExtension Guide(const s_point& corner, const MarkLineInfo& arm)
{
    MarkExtension guide;
    // A negative product means the corner comes before the arm's start. For an arm starting at (4,
    // 0) and running along (1, 0), a corner at (1, 0) gives -3, and the guide bridges the gap from
    // (1, 0) to (4, 0).
    if (arm.hasBehind && s_vector::Dot(corner - arm.behind, arm.dir).IsNegative()) {
        guide.shown = true;
        guide.from = corner;
        guide.to = arm.behind;
    }
    return guide;
}

// The arms of a quadrant with unit directions.
bool UnitArms(const ktAngleQuadrant& quadrant, const vxItemWeak& a, const vxItemWeak& b, MarkLineInfo& arm1,
              MarkLineInfo& arm2)
{
    if (!GetArms(quadrant, a, b, arm1, arm2))
        return false;
    // Unit length matters because BuildCornerPath multiplies these directions by the mark size.
    arm1.dir = arm1.dir.Normalized();
    arm2.dir = arm2.dir.Normalized();
    return true;
}

// The arm along a line, reversed when the flag is clear; no end points.
MarkLineInfo LineArm(const s_line& line, bool flag)
{
    MarkLineInfo arm;
    // The normal of a line's normal runs along the line itself.
    const s_vector along = line.GetNormal().UnitNormal();
    arm.dir = flag ? along : -along;
    return arm;
}

// The mark's quadrant kept in an item of the kind; false for another kind.
template <class Kind>
bool StoreQuadrant(vxItem& item, const ktAngleQuadrant& quadrant)
{
    auto* kind = dynamic_cast<Kind*>(&item);
    if (kind != nullptr)
        kind->SetMarkQuadrant(quadrant);
    return kind != nullptr;
}

// The counterpart of StoreQuadrant; for another kind, quadrant keeps the value the caller gave it.
template <class Kind>
bool ReadQuadrant(const vxItem& item, ktAngleQuadrant& quadrant)
{
    const auto* kind = dynamic_cast<const Kind*>(&item);
    if (kind != nullptr)
        quadrant = kind->GetMarkQuadrant();
    return kind != nullptr;
}

}  // namespace

SCReal vxPerpendicularImage::MarkSize(ktDC* dc, const vxViewTransform* view, const vxItem& item)
{
    if (dc == nullptr || view == nullptr)
        return SCReal(0.0);
    // Converting from pixels ties the mark to the text size on screen, while the path is still
    // built in world units.
    return view->PixelsToWorldLength(2 * GetCharWidth(dc, view, item));
}

void vxPerpendicularImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    RightAngleMark mark;
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || !locked || !ComputeMark(dc, view, *locked, mark))
        return;
    // Begun once the mark is known to exist, so an item without a mark starts no part.
    dc->recorder.BeginPart(0);
    const s_point p0 = view->WorldToDeviceReal(mark.path[0]);
    const s_point p1 = view->WorldToDeviceReal(mark.path[1]);
    const s_point p2 = view->WorldToDeviceReal(mark.path[2]);
    const vxItemPenScope pen(*dc, *locked, view);
    dc->DrawSegment(p0, p1);
    dc->DrawSegment(p1, p2);
    if (mark.guide1.shown || mark.guide2.shown) {
        const vxDisplayProperties& style = locked->GetDisplayProperties();
        wxPen dashed = GetItemPen(style, locked->GetDisplayKind(), view);
        // Perpendicular items are made with their own solid line, which
        // must not make the guides look like figure lines: only a dash of
        // the item's own replaces the guides' dash.
        const bool ownDash = style.HasAnyOf(vxDisplayProperties::Bit(vxDisplayProperties::kLineStyleBit)) &&
                             style.GetLineStyle(locked->GetDisplayKind()) != vxDisplayProperties::kStyleSolid;
        if (!ownDash)
            ApplyPenStyle(dashed, kGuideDashStyle);
        dc->SetPen(dashed);
        for (const MarkExtension* guide : {&mark.guide1, &mark.guide2})
            if (guide->shown)
                dc->DrawSegment(view->WorldToDeviceReal(guide->from), view->WorldToDeviceReal(guide->to));
    }
    // The icon goes to p1, the outer corner of the mark, opposite the corner where the lines meet.
    DrawIcon(dc, item, ToDevicePoint(p1));
}

bool vxPerpendicularImage::GetCornerPoint(const vxItem& item, s_point& point) const
{
    vxItemWeak a, b;
    if (!GetObjects(item, a, b))
        return false;
    const vxItemShared first = a.lock(), second = b.lock();
    const auto* line1 = dynamic_cast<const vxLine*>(first.get());
    const auto* line2 = dynamic_cast<const vxLine*>(second.get());
    if (line1 == nullptr || line2 == nullptr)
        return false;
    // These are treated as unbounded lines, so the corner may lie outside both drawn segments,
    // which is when guides are needed. The normals are made unit length so that their cross
    // product is the sine of the angle between the lines and the limit does not depend on the
    // lines' scale.
    const s_line l1 = line1->GetNumericLine(), l2 = line2->GetNumericLine();
    // Parallel lines, coinciding ones too, have no corner.
    if (std::fabs(s_vector::Cross(l1.GetNormal().Normalized(), l2.GetNormal().Normalized()).value) < 1e-6)
        return false;
    int status = 0;
    point = IntersectLines(l1, l2, &status, s_point(0.0, 0.0));
    return status == 0;
}

void vxPerpendicularImage::BuildCornerPath(const vxViewTransform*, SCReal size, RightAngleMark& mark) const
{
    const s_vector u = mark.line1.dir;
    // The second side is built from the first arm's normal, so the mark is a true square even if
    // the lines are slightly off; the second arm just decides the side. With u = (1, 0), a second
    // arm (0.1, -0.99), size 10 and the corner at the origin, the path is (10, 0), (10, -10), (0,
    // -10).
    s_vector n = u.UnitNormal();
    if (s_vector::Dot(n, mark.line2.dir).IsNegative())
        n = -n;
    mark.path[0] = s_point(mark.corner + size * u);
    mark.path[1] = s_point(mark.corner + size * u + size * n);
    mark.path[2] = s_point(mark.corner + size * n);
}

bool vxPerpendicularImage::ComputeMark(ktDC* dc, const vxViewTransform* view, vxItem& item, RightAngleMark& mark)
{
    const SCReal size = MarkSize(dc, view, item);
    // An arm has to run more than a quarter of the mark size past the corner to count as having
    // room: with size 8, an arm with 1.5 left is rejected and one with 3 left has 1 to spare.
    const SCReal margin = size * SCReal(0.25);
    if (!GetCornerPoint(item, mark.corner))
        return false;
    ktAngleQuadrant stored(true, true);
    vxItemWeak a, b;
    if (!GetQuadrant(item, stored) || !GetObjects(item, a, b) || !UnitArms(stored, a, b, mark.line1, mark.line2))
        return false;
    // A stored quadrant that still has room is kept even if another has more, so the mark does not
    // jump between quadrants while the figure moves.
    if (FreeLength(mark.corner, mark.line1, mark.line2, margin).IsNegative()) {
        // The kept quadrant has no room: the one with the most, if any.
        SCReal best(-1.0);
        ktAngleQuadrant taken;
        MarkLineInfo best1, best2;
        for (int i = 0; i < 4; ++i) {
            // The two bits of i run through the four combinations: 0 is (false, false), 1 is
            // (true, false), 2 is (false, true) and 3 is (true, true). The strict comparison below
            // lets the earlier quadrant win a tie.
            const ktAngleQuadrant quadrant((i & 1) != 0, (i & 2) != 0);
            MarkLineInfo arm1, arm2;
            if (!UnitArms(quadrant, a, b, arm1, arm2))
                continue;
            const SCReal f = FreeLength(mark.corner, arm1, arm2, margin);
            if (SCRealGreater(f, best) && !f.IsNegative()) {
                best = f;
                taken = quadrant;
                best1 = arm1;
                best2 = arm2;
            }
        }
        // Still -1 when no quadrant fits. Returning before SetQuadrant leaves the item's stored
        // choice as it was.
        if (!SCRealGreater(best, SCReal(0.0)))
            return false;
        SetQuadrant(item, taken);
        mark.line1 = best1;
        mark.line2 = best2;
    }
    // The guides and the path depend on the final arms, so they come after any change of quadrant.
    mark.guide1 = Guide(mark.corner, mark.line1);
    mark.guide2 = Guide(mark.corner, mark.line2);
    BuildCornerPath(view, size, mark);
    return true;
}

bool vxPerpendicularImage::SetQuadrant(vxItem& item, const ktAngleQuadrant& quadrant) const
{
    return StoreQuadrant<vxPerpendicular>(item, quadrant);
}

bool vxPerpendicularImage::GetQuadrant(const vxItem& item, ktAngleQuadrant& quadrant) const
{
    return ReadQuadrant<vxPerpendicular>(item, quadrant);
}

bool vxPerpendicularImage::GetObjects(const vxItem& item, vxItemWeak& line1, vxItemWeak& line2) const
{
    const auto* perpendicular = dynamic_cast<const vxPerpendicular*>(&item);
    if (perpendicular == nullptr)
        return false;
    line1 = perpendicular->GetFirstObject();
    line2 = perpendicular->GetSecondObject();
    return true;
}

// ---- annotation ----

void vxPerpendicularAnnotationImage::BuildCornerPath(const vxViewTransform*, SCReal size, RightAngleMark& mark) const
{
    // Both sides follow the arms themselves, so the mark shows the real angle and becomes a
    // rhombus when it is not a right one. With arms (1, 0) and (0.6, 0.8), size 10 and the corner
    // at the origin, the path is (10, 0), (16, 8), (6, 8).
    const s_vector u = mark.line1.dir, n = mark.line2.dir;
    mark.path[0] = s_point(mark.corner + size * u);
    mark.path[1] = s_point(mark.corner + size * u + size * n);
    mark.path[2] = s_point(mark.corner + size * n);
}

bool vxPerpendicularAnnotationImage::GetObjects(const vxItem& item, vxItemWeak& line1, vxItemWeak& line2) const
{
    // An annotation needs both objects alive; a false result here makes ComputeMark give up before
    // the arms are sought.
    return vxPerpendicularImage::GetObjects(item, line1, line2) && !line1.expired() && !line2.expired();
}

// ---- tangency ----

bool vxTangencyImage::GetCornerPoint(const vxItem& item, s_point& point) const
{
    const auto* tangency = dynamic_cast<const vxTangency*>(&item);
    vxTangencyGeometry geometry;
    if (tangency == nullptr || !tangency->GetTangencyGeometry(geometry))
        return false;
    point = geometry.point;
    return true;
}

bool vxTangencyImage::ComputeMark(ktDC* dc, const vxViewTransform* view, vxItem& item, RightAngleMark& mark)
{
    const auto* tangency = dynamic_cast<const vxTangency*>(&item);
    vxTangencyGeometry g;
    if (tangency == nullptr || !tangency->GetTangencyGeometry(g))
        return false;
    mark.corner = g.point;
    mark.guide1 = {true, g.reference1, g.reference2};
    const s_vector between = g.reference1 - g.reference2;
    // The tangent guide is centred on the tangent point and as long as the distance between the
    // reference points: for references 10 apart it reaches 5 to either side.
    const s_vector half = (SCReal(0.5) * between.Length()) * g.tangent.GetNormal().UnitNormal();
    mark.guide2 = {true, s_point(g.point - half), s_point(g.point + half)};
    // The corner leans toward the first reference point.
    for (int i = 0; i < 4; ++i) {
        // The first two passes try both senses of the normal with the same tangent arm, so the
        // loop stops by i = 1 unless the normal direction has no component along between.
        mark.line1 = LineArm(g.normal, (i & 1) != 0);
        mark.line2 = LineArm(g.tangent, (i & 2) != 0);
        if (SCRealGreater(s_vector::Dot(mark.line1.dir, between), SCReal(0.0)))
            break;
    }
    BuildCornerPath(view, MarkSize(dc, view, item), mark);
    return true;
}

bool vxTangencyImage::SetQuadrant(vxItem& item, const ktAngleQuadrant& quadrant) const
{
    return StoreQuadrant<vxTangency>(item, quadrant);
}

bool vxTangencyImage::GetQuadrant(const vxItem& item, ktAngleQuadrant& quadrant) const
{
    return ReadQuadrant<vxTangency>(item, quadrant);
}
