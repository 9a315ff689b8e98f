// Attached items and their behaviours on the real engine facade: the
// two-point frame with and without the label's size, the clamp, parents that
// go, circle frames, offsets, moves, placement modes, style copies and the
// visibility rule; labels and their text.
#include <gtest/gtest.h>

#include "ItemFigure.h"
#include "document/vxItemHandles.h"
#include "engine/graph/ConicVertices.h"
#include "items/vxTwoPointAttachment.h"

namespace {

// The parents go in by index, 0 before 1, and the behaviour last. behavior may be null, as the
// visibility tests use it. The placement mode stays at the item's default, 1, which is
// edge-relative, so a test that sets a size and wants the bare frame has to change the mode.
std::shared_ptr<TestAttachedItem> Between(ItemFigure& fig, const vxItemShared& a, const vxItemShared& b,
                                          vxAttachedItemBehaviorShared behavior)
{
    auto item = fig.Keep(std::make_shared<TestAttachedItem>());
    item->SetParent(a, 0);
    item->SetParent(b, 1);
    item->SetBehavior(std::move(behavior));
    return item;
}

// An item without a behaviour, or one whose parent has gone, reads as the origin here. For that
// reason the tests place their points away from (0, 0) where the difference matters.
s_point PointOf(vxAttachedItem& item, bool ignoreLabelSize = false)
{
    s_point out;
    item.GetAttachmentPoint(out, ignoreLabelSize);
    return out;
}

// ---- the two-point family ----

TEST(TwoPointAttachment, AcrossAndAlongTheBaseLine)
{
    ItemFigure fig;
    // The frame starts at the midpoint (2, 0), with along pointing to b and across pointing up on
    // side 1.
    const auto a = fig.Point(0, 0), b = fig.Point(4, 0);
    auto behavior = std::make_shared<vxTwoPointAttachment>();
    behavior->across = 1.0;
    const auto item = Between(fig, a, b, behavior);
    item->SetPlacementMode(vxAttachedItem::kCentreRelative, false);
    // The size is set although the mode is centre-relative, to show that it has no effect there:
    // the point is at 1 above the line, not 1.5.
    item->size = s_vector(2.0, 1.0);
    EXPECT_TRUE(Near(PointOf(*item), s_point(2.0, 1.0)));
    // The point lies 1 past the midpoint and 2 below the line. The sign goes into side, which
    // becomes 0, and across stays positive at 2.
    item->SetAttachmentPoint(s_point(3.0, -2.0), false);
    EXPECT_EQ(behavior->side, 0);
    EXPECT_NEAR(behavior->across.value, 2.0, 1e-15);
    EXPECT_NEAR(behavior->along.value, 1.0, 1e-15);

    // Edge-relative: half the label's extent across the base line is added,
    // its height across a horizontal line, its width across a vertical one.
    behavior->side = 1;
    // side had to be put back to 1 first, as the store above left it at 0. With side 0 the points
    // below would lie under the line.
    behavior->across = 1.0;
    behavior->along = 0.0;
    item->SetPlacementMode(vxAttachedItem::kEdgeRelative, false);
    // The distance is across 1 plus half the height 1, so y = 1.5. With the flag set, the half
    // height is left out again.
    EXPECT_TRUE(Near(PointOf(*item), s_point(2.0, 1.5)));
    EXPECT_TRUE(Near(PointOf(*item, true), s_point(2.0, 1.0)));
    const auto c = fig.Point(0, 4);
    // The clone carries side 1 and across 1 to an item of its own. Its base line runs upwards, so
    // side 1 lies to the left: 1 plus half the width 2 gives x = -2, at the midpoint height 2.
    const auto vertical = Between(fig, a, c, behavior->Clone());
    vertical->size = s_vector(2.0, 1.0);
    EXPECT_TRUE(Near(PointOf(*vertical), s_point(-2.0, 2.0)));
    // The extra gap comes on top of both other parts: 1 + 0.5 + 0.25 = 1.75.
    behavior->extraGap = 0.25;
    EXPECT_TRUE(Near(PointOf(*item), s_point(2.0, 1.75)));
}

// The clamp keeps across from going below 0, so the label cannot pass the base line, but it is
// lifted while a drag runs and put back by the event that ends the drag.
TEST(TwoPointAttachment, TheClampHoldsExceptDuringADrag)
{
    ItemFigure fig;
    const auto a = fig.Point(0, 0), b = fig.Point(4, 0);
    auto behavior = std::make_shared<vxTwoPointAttachment>();
    behavior->across = -1.0;
    behavior->clamp = true;
    const auto item = Between(fig, a, b, behavior);
    item->SetPlacementMode(vxAttachedItem::kCentreRelative, false);
    EXPECT_TRUE(Near(PointOf(*item), s_point(2.0, 0.0)));
    // The stored value is 0 too, not just the point that was read, so the -1 is gone once the
    // clamp has acted.
    EXPECT_EQ(behavior->across.value, 0.0);

    // A drag of several moves crosses the base line; the clamp comes back at
    // its end (and is not lost by the second move of the drag).
    behavior->across = 1.0;
    // The label starts at (2, 1) and goes to (2, -0.5), then to (2, -2). The first move already
    // crosses the line, and the second has to start from there with the clamp still off.
    item->MoveBy(s_vector(0.0, -1.5), 1);
    item->MoveBy(s_vector(0.0, -1.5), 1);
    EXPECT_FALSE(behavior->clamp);
    EXPECT_TRUE(Near(PointOf(*item), s_point(2.0, -2.0)));
    // After the crossing the label is held as side 0 with a positive across.
    EXPECT_EQ(behavior->side, 0);
    item->OnAttachmentEvent(1);
    EXPECT_TRUE(behavior->clamp);
    item->OnAttachmentEvent(1);  // a second end changes nothing
    EXPECT_TRUE(behavior->clamp);
}

TEST(TwoPointAttachment, DegenerateFramesAndLostParents)
{
    ItemFigure fig;
    // Two points at one place: the frame turns along x, nothing divides by 0.
    const auto a = fig.Point(1, 1), b = fig.Point(1, 1);
    // With u along x and the midpoint at (1, 1), the point (3, 4) is stored as along 2 and across
    // 3, and reads back unchanged.
    auto behavior = std::make_shared<vxTwoPointAttachment>();
    const auto item = Between(fig, a, b, behavior);
    item->SetPlacementMode(vxAttachedItem::kCentreRelative, false);
    item->SetAttachmentPoint(s_point(3.0, 4.0), false);
    EXPECT_NEAR(behavior->along.value, 2.0, 1e-15);
    EXPECT_NEAR(behavior->across.value, 3.0, 1e-15);
    EXPECT_TRUE(Near(PointOf(*item), s_point(3.0, 4.0)));
    EXPECT_TRUE(Near(UnitOrAlongX(s_vector(1e-9, 0.0)), s_vector(1.0, 0.0), 0.0));
    // A vector only 3e-7 long keeps its own direction, here straight down. Being short is not
    // enough to turn it along x.
    EXPECT_TRUE(Near(UnitOrAlongX(s_vector(0.0, -3e-7)), s_vector(0.0, -1.0), 0.0));

    // A point-line attachment whose point has gone: the origin, and the
    // parameters stay.
    ItemFigure other;
    auto point = other.Point(2, 3);
    // The line is y = 0, so the foot from (2, 3) is (2, 0) and the midpoint of the two is (2,
    // 1.5). The read below ignores the label's size, since the item is in the default
    // edge-relative mode.
    const auto line = other.Line(0, 1, 0);
    auto pointLine = std::make_shared<vxPointLineAttachment>();
    auto lonely = std::make_shared<TestAttachedItem>();
    lonely->SetParent(point, 0);
    lonely->SetParent(line, 1);
    lonely->SetBehavior(pointLine);
    EXPECT_TRUE(Near(PointOf(*lonely, true), s_point(2.0, 1.5)));
    // The item holds its parents weakly, so the point goes only when the figure's reference and
    // the local one are both dropped. The erase counts on the point being the first item made in
    // this figure.
    other.items.erase(other.items.begin());
    point.reset();
    EXPECT_TRUE(lonely->HasMissingParent());
    EXPECT_TRUE(Near(PointOf(*lonely), s_point(0.0, 0.0)));
    // Without the frame there is nothing to express the point in, so the store leaves the
    // parameters as they were instead of writing values measured from the origin.
    lonely->SetAttachmentPoint(s_point(5.0, 5.0), false);
    EXPECT_EQ(pointLine->across.value, 0.0);
}

TEST(TwoPointAttachment, TwoParentBehaviorsByKind)
{
    ItemFigure fig;
    const auto a = fig.Point(0, 0), b = fig.Point(4, 0);
    const auto line = fig.Line(1, 0, -2);
    const auto segment = fig.Segment(a, b);
    const auto circle = fig.Circle(a, b);
    // Point-line and line-line are asked for by type. Whatever else is not null counts as
    // two-point, so that word here means neither of the other two.
    auto kind = [](const vxAttachedItemBehaviorShared& behavior) -> std::string {
        if (!behavior)
            return "none";
        if (dynamic_cast<vxPointLineAttachment*>(behavior.get()))
            return "point-line";
        if (dynamic_cast<vxLineLineAttachment*>(behavior.get()))
            return "line-line";
        return "two-point";
    };
    EXPECT_EQ(kind(MakeTwoParentBehavior(a, b)), "two-point");
    EXPECT_EQ(kind(MakeTwoParentBehavior(a, line)), "point-line");
    // A segment counts as a line here, and the order of the parents does not matter.
    EXPECT_EQ(kind(MakeTwoParentBehavior(segment, b)), "point-line");
    EXPECT_EQ(kind(MakeTwoParentBehavior(line, segment)), "line-line");
    // A circle has no two-parent frame, and neither has an empty parent. Both give a null
    // behaviour, which callers have to expect.
    EXPECT_EQ(kind(MakeTwoParentBehavior(a, circle)), "none");
    EXPECT_EQ(kind(MakeTwoParentBehavior(a, vxItemWeak())), "none");

    // The line's end is the foot from the point; two lines meet their
    // positions' midpoint's feet.
    const auto item = Between(fig, b, line, MakeTwoParentBehavior(b, line));
    // The pair is a point and a line, for which the checks above have already shown the kind, so
    // the cast needs no test.
    auto* pointLine = static_cast<vxPointLineAttachment*>(item->GetBehavior().get());
    s_point out;
    // Index 1 is the line's place in the parent list. From b = (4, 0) the foot on x = 2 is (2, 0).
    ASSERT_TRUE(pointLine->GetParentPoint(*item, out, 1));
    EXPECT_TRUE(Near(out, s_point(2.0, 0.0)));
    const auto parallel = fig.Line(2, 0, 6);  // x = -3
    const auto lines = Between(fig, line, parallel, MakeTwoParentBehavior(line, parallel));
    auto* lineLine = static_cast<vxLineLineAttachment*>(lines->GetBehavior().get());
    s_point p0, p1;
    // Parallel lines have no crossing to use. One midpoint is dropped onto both lines, so each end
    // lies on its own line, at x = 2 and x = -3, and the two share their y. That y depends on
    // where the lines have their positions, so the ends are compared with each other and not with
    // a fixed number.
    ASSERT_TRUE(lineLine->GetParentPoint(*lines, p0, 0) && lineLine->GetParentPoint(*lines, p1, 1));
    EXPECT_NEAR(p0.x.value, 2.0, 1e-12);
    EXPECT_NEAR(p1.x.value, -3.0, 1e-12);
    EXPECT_NEAR(p0.y.value, p1.y.value, 1e-12);
}

// ---- circle frames, offsets, curves ----

TEST(CircleAttachment, ALabelStaysOnTheCircleAndHalvesAfterPlacement)
{
    ItemFigure fig;
    const auto c = fig.Point(0, 0), r = fig.Point(2, 0);
    const auto circle = fig.Circle(c, r);
    auto item = fig.Keep(std::make_shared<TestAttachedItem>());
    item->SetParent(circle, 0);
    auto behavior = std::make_shared<vxCircleCenterRadiusAttachment>();
    item->SetBehavior(behavior);
    // The circle has radius 2, so (2, 0) is stored as (1, 0): the coordinates count radii from the
    // centre, not lengths.
    item->SetAttachmentPoint(s_point(2.0, 0.0), false);
    EXPECT_NEAR(behavior->first.value, 1.0, 1e-15);
    EXPECT_NEAR(behavior->second.value, 0.0, 1e-15);
    // The rim point goes to (4, 0). The stored (1, 0) is unchanged, and 1 radius is now 4, so the
    // label moves out with the circle.
    ASSERT_TRUE(fig.Drag(r, 2.0, 0.0));  // the radius doubles
    EXPECT_TRUE(Near(PointOf(*item), s_point(4.0, 0.0), 1e-9)) << Text(PointOf(*item));
    // The adjustment halves the distance from the centre, from 4 to 2, so it belongs after a
    // placement and not after each read.
    item->AdjustAfterPlacement();
    EXPECT_TRUE(Near(PointOf(*item), s_point(2.0, 0.0), 1e-9));
    EXPECT_EQ(item->GetCentreRadiusAttachment(), behavior.get());
    // Index 1 answers a point on the circle, at 4, although the label now stands at 2. Index 2
    // answers the centre.
    EXPECT_TRUE(Near(item->GetCentreRadiusParentPoint(1), s_point(4.0, 0.0), 1e-9));
    EXPECT_TRUE(Near(item->GetCentreRadiusParentPoint(2), s_point(0.0, 0.0)));

    // A circle a hundred-thousandth across carries its label all the same.
    const auto tinyCentre = fig.Point(1, 1), tinyRim = fig.Point(1 + 1e-5, 1);
    auto tiny = fig.Keep(std::make_shared<TestAttachedItem>());
    tiny->SetParent(fig.Circle(tinyCentre, tinyRim), 0);
    tiny->SetBehavior(std::make_shared<vxThreePointAttachment>());
    // The label is two radii above the centre. A tolerance of 1e-15 is only a few rounding steps
    // for coordinates near 1, so a frame that gave up on small circles, or measured them loosely,
    // would fail.
    tiny->SetAttachmentPoint(s_point(1.0, 1.0 + 2e-5), false);
    EXPECT_TRUE(Near(PointOf(*tiny), s_point(1.0, 1.0 + 2e-5), 1e-15));

    // A circle shrunk to a point: the coordinates are 0, never a division by 0.
    const auto p = fig.Point(5, 5), q = fig.Point(5, 5);
    auto degenerate = fig.Keep(std::make_shared<TestAttachedItem>());
    degenerate->SetParent(fig.Circle(p, q), 0);
    auto three = std::make_shared<vxThreePointAttachment>();
    degenerate->SetBehavior(three);
    // The store is accepted without an error, but the distance to (9, 9) cannot be kept with a
    // radius of 0.
    degenerate->SetAttachmentPoint(s_point(9.0, 9.0), false);
    EXPECT_EQ(three->first.value, 0.0);
    EXPECT_EQ(three->second.value, 0.0);
}

TEST(OffsetAttachments, SettingsPassOnlyWithinAClass)
{
    auto point = std::make_shared<vxPointAttachment>(), otherPoint = std::make_shared<vxPointAttachment>();
    auto body = std::make_shared<vxPointBodyAttachment>();
    point->offset = s_vector(1.0, 2.0);
    body->offset = s_vector(7.0, 7.0);
    // The two classes both hold an offset, yet neither takes the other's. The call is ignored in
    // silence and the receiver keeps what it had.
    point->CopySettingsFrom(body);
    body->CopySettingsFrom(point);
    EXPECT_TRUE(Near(point->offset, s_vector(1.0, 2.0)));
    EXPECT_TRUE(Near(body->offset, s_vector(7.0, 7.0)));
    otherPoint->CopySettingsFrom(point);
    EXPECT_TRUE(Near(otherPoint->offset, s_vector(1.0, 2.0)));
    // The offset is a length in the figure, so both components are multiplied: (1, 2) becomes (3,
    // 6).
    otherPoint->Scale(SCReal(3.0));
    EXPECT_TRUE(Near(otherPoint->offset, s_vector(3.0, 6.0)));

    // A circle-radius behaviour is a three-point one, not the other way.
    auto three = std::make_shared<vxThreePointAttachment>();
    auto radius = std::make_shared<vxCircleCenterRadiusAttachment>();
    radius->first = 0.5;
    // The coordinates pass in both directions between these two: 0.5 goes from the radius
    // behaviour to the three-point one, and 0.25 comes back.
    three->CopySettingsFrom(radius);
    EXPECT_EQ(three->first.value, 0.5);
    three->first = 0.25;
    radius->CopySettingsFrom(three);
    EXPECT_EQ(radius->first.value, 0.25);
    auto twoPoint = std::make_shared<vxTwoPointAttachment>();
    auto lineLine = std::make_shared<vxLineLineAttachment>();
    lineLine->across = 3.0;
    lineLine->extraGap = 9.0;
    // A two-point behaviour takes across from a line-line one but not extraGap, which stays 0
    // although the source holds 9.
    twoPoint->CopySettingsFrom(lineLine);
    EXPECT_EQ(twoPoint->across.value, 3.0);
    EXPECT_EQ(twoPoint->extraGap.value, 0.0);
    // An offset behaviour has nothing to give a two-point one. That across is still 3 afterwards
    // shows in the 12 expected after the scaling below.
    twoPoint->CopySettingsFrom(point);

    // A new figure scale multiplies the stored lengths, never the circle's
    // relative coordinates.
    twoPoint->along = -1.0;
    twoPoint->extraGap = 0.5;
    twoPoint->Scale(SCReal(4.0));
    EXPECT_EQ(twoPoint->across.value, 12.0);
    EXPECT_EQ(twoPoint->along.value, -4.0);
    EXPECT_EQ(twoPoint->extraGap.value, 2.0);
    radius->Scale(SCReal(4.0));
    EXPECT_EQ(radius->first.value, 0.25);
    auto curve = std::make_shared<vxCurveAttachment>();
    curve->offset = s_vector(1.0, -1.0);
    // The parameter names a place on the curve and is no length, so scaling leaves it at 0.5 while
    // the offset doubles.
    curve->parameter = 0.5;
    curve->Scale(SCReal(2.0));
    EXPECT_TRUE(Near(curve->offset, s_vector(2.0, -2.0)));
    EXPECT_EQ(curve->parameter.value, 0.5);
}

// The store picks a parameter on the curve and keeps the offset from that point. Later reads
// evaluate the same parameter on the changed curve and add the offset; they do not search for a
// nearer point.
TEST(CurveAttachment, ALabelKeepsItsOffsetFromTheSameCurveParameter)
{
    ItemFigure fig;
    const auto a = fig.Point(-2, 0), b = fig.Point(2, 0), c = fig.Point(0, 1);
    const auto ellipse = fig.Conic(a, b, c, 0);
    auto item = fig.Keep(std::make_shared<TestAttachedItem>());
    item->SetParent(ellipse, 0);
    auto behavior = std::make_shared<vxCurveAttachment>();
    item->SetBehavior(behavior);
    item->SetAttachmentPoint(s_point(0.5, 2.5), false);
    EXPECT_TRUE(Near(PointOf(*item), s_point(0.5, 2.5), 1e-9));
    // Both values are copied before the drags, so the expected point rests on what was stored at
    // placement, even if a read were to change the behaviour.
    const SCReal t = behavior->parameter;
    const s_vector offset = behavior->offset;
    // Two of the three defining points go up by 3 while c stays, so the conic changes its shape as
    // well as its place.
    ASSERT_TRUE(fig.Drag(a, 0.0, 3.0));
    ASSERT_TRUE(fig.Drag(b, 0.0, 3.0));
    s_point on;
    // The expected point comes from the engine's curve directly, not through the item.
    ASSERT_TRUE(CurvePointAt(ellipse->GetEngineObject().Get(), t, &on));
    EXPECT_TRUE(Near(PointOf(*item), s_point(on + offset), 1e-12));
    // The label stood at y = 2.5, so this fails for an item that did not follow the curve at all.
    EXPECT_GT(PointOf(*item).y.value, 4.0);
    // Without the curve: the origin.
    vxCircle none{SCGObject()};
    auto noCurve = std::make_shared<TestAttachedItem>();
    // The clone has a parameter and an offset but its item has no parent, so the offset alone must
    // not be taken for a point.
    noCurve->SetBehavior(behavior->Clone());
    EXPECT_TRUE(Near(PointOf(*noCurve), s_point(0.0, 0.0)));
}

// The parent is an ordinary point, so reads give the origin instead of (1, 1), and a store changes
// neither the distance nor the mark of the first placement.
TEST(ProportionalAttachment, OnlyAProportionalPointIsPlaced)
{
    ItemFigure fig;
    const auto a = fig.Point(1, 1);
    auto item = fig.Keep(std::make_shared<TestAttachedItem>());
    item->SetParent(a, 0);
    auto behavior = std::make_shared<vxPointProportionalAttachment>();
    behavior->markerSize = 2.0;
    item->SetBehavior(behavior);
    EXPECT_TRUE(Near(PointOf(*item), s_point(0.0, 0.0)));
    item->SetAttachmentPoint(s_point(4.0, 4.0), false);
    EXPECT_EQ(behavior->distance.value, 0.0);
    EXPECT_TRUE(behavior->firstPlacement);
}

// ---- attached items ----

TEST(AttachedItems, WithoutBehaviourNothingMoves)
{
    ItemFigure fig;
    const auto a = fig.Point(3, 4);
    TestAttachedItem item;
    item.SetParent(a, 0);
    EXPECT_TRUE(Near(PointOf(item), s_point(0.0, 0.0)));
    // Each of these calls has to cope with a null behaviour. They run in a row on one item, and
    // the last read shows that none left a trace.
    item.MoveBy(s_vector(1.0, 1.0), 1);
    item.OnAttachmentEvent(1);
    item.SetAttachmentPoint(s_point(9.0, 9.0), false);
    item.AdjustAfterPlacement();
    // Keeping the point needs a behaviour to re-express it, so the change is not made and the mode
    // stays at its default of 1.
    item.SetPlacementMode(0, true);
    EXPECT_EQ(item.GetPlacementMode(), 1);
    EXPECT_TRUE(Near(PointOf(item), s_point(0.0, 0.0)));
}

TEST(AttachedItems, ParentList)
{
    ItemFigure fig;
    const auto a = fig.Point(0, 0), b = fig.Point(1, 0), c = fig.Point(2, 0);
    TestAttachedItem item;
    // An index outside the list, below or above, gives an expired pointer and no failure.
    EXPECT_TRUE(item.GetParent(-1).expired());
    EXPECT_TRUE(item.GetParent(0).expired());
    item.SetParent(a, 0);
    item.SetParent(b, 1);
    EXPECT_EQ(item.GetParentCount(), 2);
    EXPECT_TRUE(item.GetParent(2).expired());
    EXPECT_EQ(item.GetParent(1).lock(), b);
    item.SetParent(c, 2);  // appends
    EXPECT_EQ(item.GetParentCount(), 3);
    // A negative index is ignored, so the count stays at 3.
    item.SetParent(b, -1);
    EXPECT_EQ(item.GetParentCount(), 3);
    // Setting parent 0 starts the list afresh. Code that replaces the first parent has to set the
    // others again afterwards.
    item.SetParent(c, 0);  // cuts the list to one
    EXPECT_EQ(item.GetParentCount(), 1);
    EXPECT_EQ(item.GetParent(0).lock(), c);
    vxItemWeakList parents;
    item.GetParents(parents);
    ASSERT_EQ(parents.size(), 1u);
    TestAttachedItem same, empty;
    same.SetParent(c, 0);
    EXPECT_TRUE(item.HasSameParents(same));
    // Two empty lists do not count as the same parents, not even for one item compared with
    // itself.
    EXPECT_FALSE(empty.HasSameParents(empty));
    item.ClearParents();
    EXPECT_EQ(item.GetParentCount(), 0);
}

TEST(AttachedItems, ALabelDraggedWithItsPointMovesOnce)
{
    ItemFigure fig;
    const auto a = fig.Point(1, 1);
    const auto label = fig.Label(a, s_vector(0.5, 0.25));
    // The document drags the selection: the point and its label (mode 2).
    // The engine moves the point; the label follows it and moves no further.
    ASSERT_TRUE(fig.Drag(a, 2.0, 1.0));
    a->SetSelected(true);
    // The label's parent is selected and so has moved already. Adding the move once more would put
    // the label at (5.5, 3.25).
    label->MoveBy(s_vector(2.0, 1.0), 2);
    EXPECT_TRUE(Near(PointOf(*label), s_point(3.5, 2.25), 1e-12)) << Text(PointOf(*label));
    // The label dragged alone moves alone.
    a->SetSelected(false);
    // With the point no longer selected the move changes the label's own offset, from (3.5, 2.25)
    // to (2.5, 3.25), and the point stays at (3, 2).
    label->MoveBy(s_vector(-1.0, 1.0), 1);
    label->OnAttachmentEvent(1);
    EXPECT_TRUE(Near(PointOf(*label), s_point(2.5, 3.25), 1e-12));
    EXPECT_TRUE(Near(a->GetPosition(), s_point(3.0, 2.0), 1e-12));
}

TEST(AttachedItems, PlacementModeChangesKeepThePoint)
{
    ItemFigure fig;
    const auto a = fig.Point(0, 0), b = fig.Point(3, 4);
    auto behavior = std::make_shared<vxTwoPointAttachment>();
    behavior->across = 2.0;
    behavior->along = 1.0;
    const auto item = Between(fig, a, b, behavior);
    item->size = s_vector(3.0, 1.0);
    // The item is in edge-relative mode, so this point includes half the label's extent. From
    // across and along alone it would be (0.5, 4).
    const s_point before = PointOf(*item);
    s_point inOther;
    // Asking for the point in another mode is only a question: the behaviour object, the mode and
    // across must be the same afterwards.
    item->GetAttachmentPointInMode(inOther, 0, false);
    EXPECT_EQ(item->GetBehavior(), behavior);
    EXPECT_EQ(item->GetPlacementMode(), 1);
    EXPECT_EQ(behavior->across.value, 2.0);
    EXPECT_TRUE(Near(inOther, before, 1e-12));  // re-expressed, so the same place
    // To keep the point, across takes over the half extent that mode 0 no longer adds, so it grows
    // beyond 2.
    item->SetPlacementMode(0, true);
    EXPECT_EQ(item->GetPlacementMode(), 0);
    EXPECT_TRUE(Near(PointOf(*item), before, 1e-12));
    EXPECT_GT(behavior->across.value, 2.0);
    // across still holds that half extent, and edge-relative mode adds it a second time, so the
    // label moves outwards.
    item->SetPlacementMode(1, false);  // simply stored: the point moves
    EXPECT_FALSE(Near(PointOf(*item), before, 1e-6));
}

TEST(AttachedItems, CopyStyleTakesOffsetsOnlyOverTheSameParents)
{
    ItemFigure fig;
    const auto a = fig.Point(0, 0), b = fig.Point(4, 0), c = fig.Point(0, 5);
    auto source = std::make_shared<vxTwoPointAttachment>();
    // along is -1 here and 0 in a new behaviour, so the value found later tells whether the
    // offsets were copied.
    source->across = 2.0;
    source->along = -1.0;
    const auto from = Between(fig, a, b, source);
    vxDisplayProperties red;
    red.SetTextColour(*wxRED);
    from->SetDisplayProperties(red);
    const auto same = Between(fig, a, b, std::make_shared<vxTwoPointAttachment>());
    // This item shares one parent with the source, which is not enough: the whole list has to
    // match for the offsets to pass. The colour passes in either case.
    const auto elsewhere = Between(fig, a, c, std::make_shared<vxTwoPointAttachment>());
    same->CopyStyleFrom(from);
    elsewhere->CopyStyleFrom(from);
    EXPECT_EQ(static_cast<vxTwoPointAttachment*>(same->GetBehavior().get())->along.value, -1.0);
    EXPECT_EQ(static_cast<vxTwoPointAttachment*>(elsewhere->GetBehavior().get())->along.value, 0.0);
    EXPECT_EQ(elsewhere->GetDisplayProperties().GetTextColour(4), *wxRED);
    EXPECT_EQ(same->GetDisplayProperties().GetTextColour(4), *wxRED);
}

TEST(AttachedItems, ParentsDecideVisibility)
{
    ItemFigure fig;
    const auto a = fig.Point(0, 0), b = fig.Point(4, 0);
    // Visibility depends on the parents and the item's own flags, so a null behaviour is enough
    // here.
    const auto item = Between(fig, a, b, nullptr);
    const std::shared_ptr<vxItem::ItemLookup> lookup;
    EXPECT_TRUE(item->IsVisible(lookup, false));
    vxDisplayProperties hidden;
    hidden.SetVisible(false);
    b->SetDisplayProperties(hidden);
    // By default one hidden parent hides the item. With anyParent set, one visible parent is
    // enough, and the item goes only when both are hidden.
    EXPECT_FALSE(item->IsVisible(lookup, false));
    EXPECT_TRUE(item->IsVisible(lookup, true));  // showing hidden items
    item->anyParent = true;
    EXPECT_TRUE(item->IsVisible(lookup, false));
    a->SetDisplayProperties(hidden);
    EXPECT_FALSE(item->IsVisible(lookup, false));
    TestAttachedItem orphan;
    orphan.anyParent = true;
    // Without parents there is no visible one to be found, so anyParent gives hidden, not shown.
    EXPECT_FALSE(orphan.IsVisible(lookup, false));

    // An incidence shows only while a parent (or it itself) is selected.
    const auto c = fig.Point(1, 1), d = fig.Point(2, 2);
    const auto incidence = Between(fig, c, d, nullptr);
    incidence->incidence = true;
    // Both parents are visible here, which would be enough for an ordinary item.
    EXPECT_FALSE(incidence->IsVisible(lookup, false));
    d->SetSelected(true);
    EXPECT_TRUE(incidence->IsVisible(lookup, false));
    // The parent is deselected first, so that the next check rests on the item's own selection
    // alone.
    d->SetSelected(false);
    incidence->selected = true;
    EXPECT_TRUE(incidence->IsVisible(lookup, false));
}

// ---- labels ----

TEST(Labels, TextFollowsTheObjectsName)
{
    ItemFigure fig;
    const auto a = fig.Point(1, 2);
    const auto label = fig.Label(a, s_vector(0.1, 0.2));
    fig.f.SetObjectName(a->GetEngineObject(), SCName::ConstructText(u"A"));
    EXPECT_EQ(label->GetLabelText(), "A");
    // The label is not told of the new name. It has to read the text from the engine's object when
    // asked, as a copy taken earlier would still say A.
    fig.f.SetObjectName(a->GetEngineObject(), SCName::ConstructText(u"B"));
    EXPECT_EQ(label->GetLabelText(), "B");
    EXPECT_EQ(label->GetParentEngineObject().Get(), a->GetEngineObject().Get());
    // A label without a parent has no object to name, and gives an empty text.
    EXPECT_EQ(vxLabel().GetLabelText(), "");
    EXPECT_TRUE(Near(PointOf(*label), s_point(1.1, 2.2)));
    EXPECT_EQ(label->GetDisplayKind(), 8);
    EXPECT_EQ(label->GetCategory(), 4);
    // A label has no engine object of its own; its parent's is reached by GetParentEngineObject.
    // GetPosition therefore fails, and the label's place is read through GetAttachmentPoint.
    EXPECT_EQ(label->GetEngineObject().Get(), nullptr);
    s_point out;
    EXPECT_FALSE(label->GetPosition(out));
}

TEST(Labels, SelectionIsTheLabelsOwn)
{
    ItemFigure fig;
    const auto a = fig.Point(1, 2);
    const auto label = fig.Label(a);
    EXPECT_TRUE(label->SetSelected(true));
    EXPECT_TRUE(label->IsSelected());
    EXPECT_FALSE(a->IsSelected());
    // The label is deselected before its point is selected, so the last check shows that the
    // selection does not pass from the parent to the label either.
    label->SetSelected(false);
    a->SetSelected(true);
    EXPECT_FALSE(label->IsSelected());
}

} // namespace
