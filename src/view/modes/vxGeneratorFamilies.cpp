/*
 * Gives a newly generated item its first position from its parents' geometry and the places where
 * they were last picked. The placements lock the weak handle, cast to the item and attachment
 * classes they can handle, and leave the item as it is when a cast or lookup fails. PlaceByParent
 * is both the default and the fallback for several of the others. Offsets given in pixels pass
 * through the view transform, so the scale at the time of placement decides their world length.
 */
#include "view/modes/vxGeneratorFamilies.h"

#include <cmath>

#include <wx/dc.h>

#include "document/vxDoc.h"
#include "document/vxItemHandles.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxLabelImage.h"
#include "engine/graph/gobject.h"
#include "items/vxAngle.h"
#include "items/vxAngleAttachment.h"
#include "items/vxArc.h"
#include "items/vxAttachedItem.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxCurveMeasures.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxEquation.h"
#include "items/vxFunctionEquation.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "items/vxPointProportional.h"
#include "items/vxTwoPointAttachment.h"
#include "items/vxViewTransform.h"
#include "numeric/s_circle.h"
#include "view/core/vxCanvas.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Gives null both for an empty pointer, as an expired handle yields, and for an item of another
// class, so callers need a single test.
vxAttachedItem* AsAttached(const vxItemShared& item) { return dynamic_cast<vxAttachedItem*>(item.get()); }

// The first parent's anchor: where a curve was last picked.
bool ParentAnchor(vxAttachedItem& item, int index, s_point& out)
{
    const vxItemShared parent = item.GetParent(index).lock();
    return parent && parent->GetAnchorPosition(out);
}

}  // namespace

// ---- the shared default ---------------------------------------------------------

void vxPlacement::PlaceByParent(const vxItemWeak& weak)
{
    // This shared pointer keeps the item alive while the raw pointer cast from it is in use; the
    // other placements lock the handle for the same reason.
    const vxItemShared item = weak.lock();
    vxAttachedItem* attached = AsAttached(item);
    if (attached == nullptr || attached->GetParentCount() != 1)
        return;
    s_point anchor;
    if (ParentAnchor(*attached, 0, anchor))
        attached->SetAttachmentPoint(anchor, false);
    // Runs even when the parent has no anchor; the attachment point is then left as it was.
    attached->AdjustAfterPlacement();
}

void vxDrawView::ItemGenerator::PlaceNewItem(vxDrawView&, const vxItemWeak& item) { vxPlacement::PlaceByParent(item); }

void vxPlacement::DistributeAboutFirstParent(vxDrawView& view, const vxItemWeak& weak)
{
    const vxItemShared item = weak.lock();
    if (vxAttachedItem* attached = AsAttached(item))
        view.DistributePointItems(attached->GetParent(0));
}

void vxPlacement::PlacePointFirst(vxDrawView& view, const vxItemWeak& weak, bool ofGeneratorClass)
{
    const vxItemShared item = weak.lock();
    vxAttachedItem* attached = AsAttached(item);
    // The caller makes the class test, so a false flag leaves the item untouched even if it is an
    // attached item with a point as its parent.
    if (!ofGeneratorClass || attached == nullptr)
        return;
    if (dynamic_cast<vxPoint*>(attached->GetParent(0).lock().get()) != nullptr)
        view.DistributePointItems(attached->GetParent(0));
    else
        PlaceByParent(weak);
}

void vxPlacement::PlaceEquation(const vxItemWeak& weak)
{
    const vxItemShared item = weak.lock();
    auto* measure = dynamic_cast<vxFunctionEquationMeasure*>(item.get());
    // Anything but a function equation with a single parent takes the default placement. Past this
    // test there is no fallback: a missing anchor, attachment or curve leaves the label where it
    // is.
    if (measure == nullptr || measure->GetParentCount() != 1) {
        PlaceByParent(weak);
        return;
    }
    const vxItemShared parent = measure->GetParent(0).lock();
    auto* attachment = dynamic_cast<vxFunctionEquationMeasureAttachment*>(measure->GetBehavior().get());
    s_point anchor;
    if (!parent || attachment == nullptr || !parent->GetAnchorPosition(anchor) ||
        CastToCurveObject(parent->GetEngineObject()) == nullptr)
        return;
    // The attachment finds the curve's point nearest its last anchor where
    // its parameter gives none; the label then sits on that point.
    attachment->lastAnchor = anchor;
    attachment->SetOffset(s_vector(0.0, 0.0));
    measure->SetAttachmentPoint(anchor, false);
}

void vxPlacement::PlaceProportionalPoint(vxDrawView& view, const vxItemWeak& weak)
{
    if (view.GetDoc() == nullptr || view.GetTransform() == nullptr)
        return;
    const vxItemShared item = weak.lock();
    auto* point = dynamic_cast<vxPointProportional*>(item.get());
    if (point == nullptr)
        return;
    if (auto* attachment = dynamic_cast<vxPointProportionalAttachment*>(point->GetBehavior().get()))
        attachment->angle = SCReal(kPi / 6.0);
}

// ---- angles ---------------------------------------------------------------------

int vxDrawView::AngleGenerator::LabelDistancePixels(double theta, int textHeight)
{
    // With theta = kPi / 2 and a text height of 16 this gives 5 * 1.5708 * 16 = 125.66, rounded to
    // 126 pixels. A height below 1 counts as 1, so a zero height does not collapse the distance.
    return static_cast<int>(std::lround(5.0 * theta * static_cast<double>(std::max(textHeight, 1))));
}

// Changes only the attachment's baseRadius. The text height, the opening of the angle and the
// scale of the view all enter into it, so each must be available before the radius is written; if
// one is not, the old radius stays.
void vxDrawView::AngleGenerator::PlaceNewItem(vxDrawView& view, const vxItemWeak& weak)
{
    vxViewTransform* transform = view.GetTransform();
    if (view.GetDoc() == nullptr || transform == nullptr)
        return;
    const vxItemShared item = weak.lock();
    auto* angle = dynamic_cast<vxAngle*>(item.get());
    auto* attachment =
        angle != nullptr ? dynamic_cast<vxLineLineAngleAttachment*>(angle->GetBehavior().get()) : nullptr;
    if (attachment == nullptr)
        return;
    const std::shared_ptr<ktDC> dc = view.CreateCanvasDC(true, true);
    if (!dc || dc->GetDC() == nullptr)
        return;
    vxLabelImage image;
    // The font has to be applied before GetCharHeight is asked, since the device context reports
    // the height of the font it currently holds.
    image.ApplyLabelFont(*angle, transform, dc.get());
    const int h = std::max(1, static_cast<int>(dc->GetDC()->GetCharHeight()));
    vxAngleGeometry geometry;
    if (!attachment->GetAngleGeometry(*angle, geometry))
        return;
    // The opening runs counterclockwise from the first ray to the second. Swapping the rays of a
    // 90 degree angle would measure 270 degrees and make the distance three times as long.
    const double theta = AngleBetweenVectors(geometry.firstRay, geometry.secondRay).value;
    attachment->baseRadius = transform->PixelsToWorldLength(LabelDistancePixels(theta, h));
}

// ---- distances ------------------------------------------------------------------

vxDrawView::DistanceGenerator::ChooseSideVisitor::ChooseSideVisitor(const vxItemWeak& a, const vxItemWeak& b)
    : first(a), second(b)
{
    const vxItemShared p = a.lock(), q = b.lock();
    const bool hasFirst = p && p->GetEngineObject().Get() != nullptr;
    const bool hasSecond = q && q->GetEngineObject().Get() != nullptr;
    if (hasFirst)
        firstPosition = GetVertexPosition(p->GetEngineObject());
    if (hasSecond)
        secondPosition = GetVertexPosition(q->GetEngineObject());
    // If either end has no engine object its position stays at the default, and valid stays false
    // so that GetSide answers 0 whatever was counted.
    valid = hasFirst && hasSecond;
    // Points from the first position to the second; left and right in Visit are meant as seen
    // along this vector.
    direction = s_vector::Difference(secondPosition, firstPosition);
    direction.Normalize();
}

// Counts a segment only when exactly one match is found between its ends and the two positions. No
// match means that it does not touch them, and two matches occur for the segment that joins them,
// which lies on neither side.
void vxDrawView::DistanceGenerator::ChooseSideVisitor::Visit(vxLineSegment& segment, const vxItemWeak&)
{
    s_point start, end;
    if (!segment.GetPoint1Position(start) || !segment.GetPoint2Position(end))
        return;
    int matches = 0;
    s_point far;
    for (const s_point& p : {firstPosition, secondPosition}) {
        // Coordinates are compared exactly, so an end that is merely close to a position does not
        // match.
        if (start.x == p.x && start.y == p.y) {
            far = end;
            ++matches;
        }
        if (end.x == p.x && end.y == p.y) {
            far = start;
            ++matches;
        }
    }
    if (matches != 1)
        return;
    // The far end is seen from firstPosition even when the segment leaves the second point. Both
    // points lie on the dividing line, so the side comes out the same from either.
    const s_vector leaving = s_vector::Difference(far, firstPosition).Normalized();
    // With positions (0, 0) and (10, 0), a segment from (10, 0) to (10, 5) has its far end at
    // about 26.6 degrees and counts as left; one to (10, -5) is at about 333.4 degrees and counts
    // as right. Exactly 0 or kPi lies on the line and counts for neither.
    const double theta = AngleBetweenVectors(direction, leaving).value;
    if (theta > 0.0 && theta < kPi)
        ++leftCount;
    else if (theta > kPi)
        ++rightCount;
}

int vxDrawView::DistanceGenerator::ChooseSideVisitor::GetSide() const
{
    if (!valid || leftCount == rightCount)
        return 0;
    return leftCount > rightCount ? -1 : 1;
}

namespace {

bool IsPoint(const vxItemWeak& item) { return dynamic_cast<vxPoint*>(item.lock().get()) != nullptr; }

// The side of the dimension between two points: where fewer segments leave
// them, else away from the middle of the canvas. 0 when neither decides.
int ChooseDimensionSide(vxDrawView& view, vxDoc& doc, vxDistance& distance, const vxViewTransform& transform)
{
    vxDrawView::DistanceGenerator::ChooseSideVisitor visitor(distance.GetParent(0), distance.GetParent(1));
    doc.WalkItems(visitor, 0);
    int side = visitor.GetSide();
    if (side == 0 && view.GetCanvas() != nullptr) {
        const wxRect client = view.GetCanvas()->GetClientRect();
        // The middle pixel in whole numbers: a client area at 0, 0 of 800 by 600 gives 799 / 2 =
        // 399 and 599 / 2 = 299.
        const wxPoint centre((2 * client.x + client.width - 1) / 2, (2 * client.y + client.height - 1) / 2);
        const s_point w = transform.DeviceToWorld(centre);
        const s_point p0 = distance.GetEndPoint(0), p1 = distance.GetEndPoint(1);
        const double theta =
            AngleBetweenVectors(s_vector::Difference(p1, p0), s_vector::Difference(w, p0)).value;
        // A canvas centre to the left of the way from p0 to p1 gives -1, the same answer as more
        // segments on the left. This branch yields -1 or 1, so 0 is returned only without a
        // canvas.
        side = theta < kPi ? -1 : 1;
    }
    return side;
}

void PlaceDimension(vxDrawView& view, vxDoc& doc, vxDistance& distance, vxTwoPointAttachment& attachment,
                    const vxViewTransform& transform)
{
    if (IsPoint(distance.GetParent(0)) && IsPoint(distance.GetParent(1))) {
        const int side = ChooseDimensionSide(view, doc, distance, transform);
        // Side 1 is stored as 1 and -1 as 0. An undecided 0 keeps the side the attachment already
        // has.
        if (side != 0)
            attachment.side = side == 1 ? 1 : 0;
    } else {
        // Segments are counted only around two points; for other pairs of parents the side is
        // fixed.
        attachment.side = 1;
    }
    const SCReal length = PointDistance(distance.GetEndPoint(0), distance.GetEndPoint(1));
    const SCReal saved = attachment.across;
    // The eighth is lent to across only while GetAttachmentPoint works out the target, 5 for a
    // length of 40. The saved value is back in place before SetAttachmentPoint receives that
    // target, so the trial value does not remain in the attachment.
    attachment.across = length / SCReal(8.0);
    s_point target;
    distance.GetAttachmentPoint(target, false);
    attachment.across = saved;
    distance.SetAttachmentPoint(target, false);
}

// The arc length's label 28 pixels outside the middle of the arc.
void PlaceArcLength(vxArcDistance& distance, const vxViewTransform& transform)
{
    const vxItemShared arcItem = distance.GetArc().lock();
    auto* arc = dynamic_cast<vxArc*>(arcItem.get());
    if (arc == nullptr)
        return;
    s_point start, end;
    if (!arc->GetPoint1Position(start) || !arc->GetPoint2Position(end))
        return;
    const gobject* circleObject = CastToCircleObject(arc->GetEngineObject());
    // When the arc's own engine object is no circle, the item from GetCurve is tried instead; if
    // neither gives a circle, the label is not moved.
    if (circleObject == nullptr)
        if (const vxItemShared curve = arc->GetCurve().lock())
            circleObject = CastToCircleObject(curve->GetEngineObject());
    if (circleObject == nullptr)
        return;
    const s_circle circle = circleObject->as_circle();
    const double a0 = s_vector::GetAngle(s_vector::Difference(start, circle.center)).value;
    double a1 = s_vector::GetAngle(s_vector::Difference(end, circle.center)).value;
    // Keeps the sweep counterclockwise when it crosses the zero angle. With a0 at 350 degrees and
    // a1 at 20, a1 becomes 380 and the middle 365, which is 5 degrees; without this step the
    // middle would be 185, on the opposite side of the circle.
    if (a0 > a1)
        a1 += 2.0 * kPi;
    const double middle = a0 + (a1 - a0) / 2.0;
    const s_vector u(std::cos(middle), std::sin(middle));
    // If 28 pixels are worth 2 world units and the radius is 10, the label lands 12 units from the
    // centre.
    const SCReal reach = circle.radius + transform.PixelsToWorldLength(28);
    distance.SetAttachmentPoint(s_point(circle.center.x + u.x * reach, circle.center.y + u.y * reach), false);
}

}  // namespace

// Chooses by item and attachment together: a vxDistance with a two-point attachment is placed as a
// dimension, a vxArcDistance with a curve attachment beside its arc. Any other combination keeps
// its position.
void vxDrawView::DistanceGenerator::PlaceNewItem(vxDrawView& view, const vxItemWeak& weak)
{
    vxDoc* doc = view.GetDoc();
    vxViewTransform* transform = view.GetTransform();
    if (doc == nullptr || transform == nullptr)
        return;
    const vxItemShared item = weak.lock();
    auto* attached = dynamic_cast<vxAttachedItem*>(item.get());
    if (attached == nullptr)
        return;
    // Held in a local so that the attachment outlives the raw pointers cast from it below.
    const vxAttachedItemBehaviorShared behavior = attached->GetBehavior();
    auto* distance = dynamic_cast<vxDistance*>(attached);
    if (auto* twoPoint = dynamic_cast<vxTwoPointAttachment*>(behavior.get()); twoPoint != nullptr && distance)
        PlaceDimension(view, *doc, *distance, *twoPoint, *transform);
    else if (auto* arcLength = dynamic_cast<vxArcDistance*>(attached);
             arcLength != nullptr && dynamic_cast<vxCurveAttachment*>(behavior.get()) != nullptr)
        PlaceArcLength(*arcLength, *transform);
}

// ---- coordinates and directions -------------------------------------------------

void vxDrawView::CoordinateGenerator::PlaceNewItem(vxDrawView& view, const vxItemWeak& item)
{
    vxPlacement::DistributeAboutFirstParent(view, item);
}

// Angle and slope marks are placed alike, as the generator's direction field is not read here. A
// mark whose line has no anchor keeps its position.
void vxDrawView::DirectionGenerator::PlaceNewItem(vxDrawView&, const vxItemWeak& weak)
{
    const vxItemShared item = weak.lock();
    auto* mark = dynamic_cast<vxDirection*>(item.get());
    if (mark == nullptr)
        return;
    s_point anchor;
    if (!ParentAnchor(*mark, 0, anchor))
        return;
    // The mark's vertex slides along the line to the picked place; the
    // label keeps its offset from it.
    mark->PlaceVertexAt(anchor);
}
