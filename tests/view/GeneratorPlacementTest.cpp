// Where the annotation and measurement commands put what they make: the side
// and distance of a dimension, the arc length's label, the angle label's
// distance, the items around a point, congruence marks and the proportional
// point's label; each placed item kept as a screenshot.
#include <gtest/gtest.h>

#include <wx/dc.h>

#include "GeneratorTestSupport.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxLabelImage.h"
#include "items/vxAngle.h"
#include "items/vxAngleAttachment.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxCoordinate.h"
#include "items/vxCurveMeasures.h"
#include "items/vxDistance.h"
#include "items/vxLabel.h"
#include "items/vxLineSegment.h"
#include "items/vxMultiConstraintBase.h"
#include "items/vxPointProportional.h"
#include "items/vxTwoPointAttachment.h"
#include "items/vxVectorCoefficient.h"
#include "view/modes/vxAnnotationGenerators.h"
#include "view/modes/vxGeneratorFamilies.h"
#include "view/modes/vxMeasureGenerators.h"

namespace {

void Keep(GeneratorScene& s, const std::string& name)
{
    // Paint first: the screenshot is read back from the canvas, so without this it could show the
    // figure as it was before the last command.
    s.view->PaintNow();
    SaveScreenshot(ReadBackCanvas(s.view->GetCanvas()), "generator_" + name);
}

// Gives null when the item is null, is not an attached item, or has some other kind of attachment.
// The result is a borrowed pointer into the item's behaviour and must not be deleted or kept
// beyond it.
vxTwoPointAttachment* TwoPoint(const vxItemShared& item)
{
    auto* attached = dynamic_cast<vxAttachedItem*>(item.get());
    return attached ? dynamic_cast<vxTwoPointAttachment*>(attached->GetBehavior().get()) : nullptr;
}

double Distance(const s_point& a, const s_point& b) { return std::hypot((a.x - b.x).value, (a.y - b.y).value); }

}  // namespace

TEST(DistancePlacement, TheSideIsWhereMoreSegmentsLeaveTheTwoPointsAndTheDimensionLiesAnEighthAway)
{
    struct Case {
        const char* what;
        // Far ends of segments from the first point (0, 0) and the second (80, 0).
        std::vector<s_point> fromFirst, fromSecond;
        // The expected side, seen looking from the first point to the second: 0 is left (y above 0
        // here), 1 is right.
        int flag;
    };
    // Counting both ends together, the first case has three segments on the left, (-10, 30), (90,
    // 20) and (85, 5), against one on the right, so 0. The second has none against two, so 1. In
    // the third only (90, -5) counts, which gives 1.
    const Case cases[] = {
        {"more to the left", {s_point(-10.0, 30.0)}, {s_point(90.0, 20.0), s_point(70.0, -20.0), s_point(85.0, 5.0)}, 0},
        {"more to the right", {s_point(-10.0, -30.0)}, {s_point(90.0, -20.0)}, 1},
        // The joining segment and one along the line count for neither side.
        {"joining and collinear not counted", {s_point(80.0, 0.0), s_point(-20.0, 0.0)}, {s_point(90.0, -5.0)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GeneratorScene s;
        const vxItemShared a = s.Point(0, 0), b = s.Point(80, 0);
        // An end at exactly (80, 0) reuses b, so that the segment really joins the two selected
        // points instead of ending on a separate point in the same place. The exact comparison
        // works because the table holds the same literals.
        for (const s_point& end : c.fromFirst)
            s.Segment(a, end.x == 80.0 && end.y == 0.0 ? b : s.Point(end.x.value, end.y.value));
        for (const s_point& end : c.fromSecond)
            s.Segment(b, s.Point(end.x.value, end.y.value));
        s.Select({a, b});
        s.Run("CREATE_DISTANCE_ANNOTATION");
        const auto annotation = s.Newest<vxDistanceAnnotation>();
        ASSERT_TRUE(annotation);
        EXPECT_EQ(LastStep(*s.doc), "Add Distance Annotation");
        vxTwoPointAttachment* attachment = TwoPoint(annotation);
        ASSERT_NE(attachment, nullptr);
        EXPECT_EQ(attachment->side, c.flag);
        // 80 apart: 10 from the base line.
        EXPECT_NEAR(attachment->across.value, 10.0, 1e-9);
        // The case's index, found by subtracting addresses, is part of the name because the last
        // two cases share flag 1 and would otherwise write the same screenshot. This needs c to be
        // a reference into the array, not a copy.
        Keep(s, std::string("distance_side_") + std::to_string(c.flag) + "_" + std::to_string(&c - cases));
    }
}

TEST(DistancePlacement, WithEqualCountsTheCanvasCentreDecidesAndAPointAndALineAlwaysTakeSideOne)
{
    GeneratorScene s;
    const s_point centre = s.view->GetTransform()->DeviceToWorld(
        wxPoint((s.view->GetCanvas()->GetClientSize().x - 1) / 2, (s.view->GetCanvas()->GetClientSize().y - 1) / 2));
    // Below the centre, first to second to the right: the centre lies to the
    // left (counterclockwise below pi), flag 0; the other way round, flag 1.
    const double y = centre.y.value - 3.0;
    // No segment leaves either point, so the counts tie at zero and the centre has to decide.
    const vxItemShared left = s.Point(centre.x.value - 2.0, y), right = s.Point(centre.x.value + 2.0, y);
    s.Select({left, right});
    // The generator is driven by hand here, Generate and then PlaceNewItem, so that the new item's
    // parents can be looked at between the two steps.
    vxDrawView::DistanceAnnotationGenerator generator;
    vxItemWeak made;
    generator.Generate(made, *s.doc);
    ASSERT_FALSE(made.expired());
    auto* distance = dynamic_cast<vxDistance*>(made.lock().get());
    ASSERT_NE(distance, nullptr);
    // Which point became the first parent is read back, not assumed. If the generator took them
    // right to left, the centre is on the other side of the direction and the expected flag flips.
    const bool forward = distance->GetParent(0).lock() == left;
    generator.PlaceNewItem(*s.view, made);
    EXPECT_EQ(TwoPoint(made.lock())->side, forward ? 0 : 1);
    Keep(s, "distance_by_centre");

    // A point and a line: side 1 and an eighth of the measured distance.
    const vxItemShared p = s.Point(3, 8), line = s.Line(0, 1, 0);
    s.Select({p, line});
    s.Run("CREATE_DISTANCE_ANNOTATION");
    const auto across = s.Newest<vxDistanceAnnotation>();
    ASSERT_TRUE(across);
    EXPECT_EQ(TwoPoint(across)->side, 1);
    EXPECT_NEAR(TwoPoint(across)->across.value, 1.0, 1e-9);
    Keep(s, "distance_point_line");
}

TEST(ArcLengthPlacement, TheLabelSits28PixelsOutsideTheMiddleOfTheArc)
{
    GeneratorScene s;
    const vxItemShared o = s.Point(0, 0);
    const vxItemShared circle = s.Circle(o, s.Point(3, 0));
    // The arc runs across angle zero, from 350 to 370 degrees, so its middle is at 360, on the
    // positive x axis. Averaging 350 with a wrapped 10 would give 180 and put the label on the
    // opposite side of the circle.
    const vxItemShared arc = s.Arc(circle, 350.0 * kPi / 180.0, 370.0 * kPi / 180.0);
    ASSERT_TRUE(arc);
    s.Select({arc});
    s.Run("CALC_DISTANCE_REAL");
    const auto length = s.Newest<vxArcDistanceMeasure>();
    ASSERT_TRUE(length);
    EXPECT_NEAR(length->ComputeRealValue().value, 3.0 * 20.0 * kPi / 180.0, 1e-9);
    s_point at;
    length->GetAttachmentPoint(at, true);
    // The gap is fixed on screen, so it is converted at the view's present scale before being
    // added to the radius of 3.
    const double reach = 3.0 + s.view->GetTransform()->PixelsToWorldLength(28).value;
    EXPECT_NEAR(at.x.value, reach, 1e-6);
    EXPECT_NEAR(at.y.value, 0.0, 1e-6);
    Keep(s, "arc_length");
}

TEST(AnglePlacement, TheLabelMovesOutByFiveTimesTheOpeningTimesTheTextHeight)
{
    // Worked out as 5 * opening * height and rounded to the nearest pixel: 5 * 1.5708 * 12 = 94.2
    // gives 94, and 282.7 gives 283. A height of 0 counts as 1, so 7.85 gives 8.
    EXPECT_EQ(vxDrawView::AngleGenerator::LabelDistancePixels(kPi / 2, 12), 94);
    EXPECT_EQ(vxDrawView::AngleGenerator::LabelDistancePixels(3 * kPi / 2, 12), 283);
    EXPECT_EQ(vxDrawView::AngleGenerator::LabelDistancePixels(kPi / 2, 0), 8) << "at least one pixel of text";

    GeneratorScene s;
    const vxItemShared a = s.Line(0, 1, 0), b = s.Line(1, -1, 0);
    s.Select({a, b});
    // The lines y = 0 and y = x cross at the origin, and this click, at about 18 degrees, falls
    // inside their 45 degree opening.
    s.ClickAt(3, 1);
    s.Run("CREATE_ANGLE_ANNOTATION");
    const auto angle = s.Newest<vxAngleAnnotation>();
    ASSERT_TRUE(angle);
    auto* attachment = dynamic_cast<vxLineLineAngleAttachment*>(angle->GetBehavior().get());
    ASSERT_NE(attachment, nullptr);
    vxAngleGeometry geometry;
    ASSERT_TRUE(attachment->GetAngleGeometry(*angle, geometry));
    // The opening is taken from the attachment itself, so the radius check below holds for
    // whichever of the angles was chosen.
    const double theta = AngleBetweenVectors(geometry.firstRay, geometry.secondRay).value;
    const std::shared_ptr<ktDC> dc = s.view->CreateCanvasDC(true, true);
    vxLabelImage image;
    // The label's font has to be set on the DC before the character height is read, since that
    // height belongs to the current font.
    image.ApplyLabelFont(*angle, s.view->GetTransform(), dc.get());
    const int h = dc->GetDC()->GetCharHeight();
    EXPECT_NEAR(attachment->baseRadius.value,
                s.view->GetTransform()->PixelsToWorldLength(vxDrawView::AngleGenerator::LabelDistancePixels(theta, h)).value,
                1e-12);
    // The comparison above would also pass if both lengths were zero; this rules that out.
    EXPECT_GT(attachment->baseRadius.value, 0.0);
    Keep(s, "angle_annotation");
}

TEST(PointPlacement, ACoordinateMeasureJoinsItsPointsLabelAndACoefficientMeasureStays)
{
    GeneratorScene s;
    const vxItemShared p = ops::AddPointWithLabel(*s.doc, 2, 1);
    const auto labels = s.All<vxLabel>();
    ASSERT_EQ(labels.size(), 1u);
    ops::MoveLabel(*s.doc, p, s_point(3.0, 1.0));
    // Measured before the command runs, so it is the reach the label had when the measure was
    // placed beside it.
    const double labelReach = Distance(labels[0]->GetLabelPosition(), s.At(p));
    s.Select({p});
    s.Run("CALC_COORDINATE_REAL");
    const auto coordinates = s.Newest<vxCoordinateMeasure>();
    ASSERT_TRUE(coordinates);
    // Spread about the point at the label's distance, opposite the label.
    const s_point at = coordinates->GetLabelPosition();
    EXPECT_NEAR(Distance(at, s.At(p)), labelReach, 1e-6);
    EXPECT_LT(at.x.value, s.At(p).x.value);
    Keep(s, "coordinate_measure");

    // The coefficients of a vector stay where the document put them.
    const vxItemShared v = s.doc->AddVector(s.Point(-4, -4), s.Point(-1, -2)).lock();
    ASSERT_TRUE(v);
    const auto measure = std::dynamic_pointer_cast<vxVectorCoefficientMeasure>(
        s.doc->AddCoefficientMeasure(v, 1, nullptr, nullptr, false).lock());
    ASSERT_TRUE(measure);
    const s_point before = measure->GetLabelPosition();
    vxDrawView::VectorCoefficientMeasureGenerator generator(1);
    // Only the placing step is called, on a measure the document has already made, so any movement
    // would come from the generator.
    generator.PlaceNewItem(*s.view, measure);
    EXPECT_NEAR(Distance(measure->GetLabelPosition(), before), 0.0, 1e-12);
}

TEST(MarkPlacement, ACongruenceMarkOnEachSegmentAndTheProportionalPointsLabelAtASixthOfPi)
{
    GeneratorScene s;
    const vxItemShared a = s.Point(0, 0), b = s.Point(3, 0), c = s.Point(3, 3);
    const vxItemShared ab = s.Segment(a, b), bc = s.Segment(b, c);
    s.Select({ab, bc});
    vxDrawView::CongruenceAnnotationGenerator marks;
    vxItemWeak last;
    marks.Generate(last, *s.doc);
    const auto made = s.All<vxCongruenceAnnotation>();
    ASSERT_EQ(made.size(), 2u);
    // A set, because the order of the marks does not matter here. Two marks on one segment would
    // collapse into a single entry and fail the comparison.
    std::set<vxItemShared> marked;
    for (const auto& mark : made)
        marked.insert(mark->GetSecondObject().lock());
    EXPECT_EQ(marked, (std::set<vxItemShared>{ab, bc}));
    auto* lastMark = dynamic_cast<vxCongruenceAnnotation*>(last.lock().get());
    ASSERT_NE(lastMark, nullptr);
    vxItemWeak first, second;
    // Selected again so that the pair asked for is these two segments, whatever Generate left
    // selected. The mark handed back must be the one on the pair's second segment, in the
    // document's own order.
    s.Select({ab, bc});
    ASSERT_TRUE(s.doc->GetSelectedPair(first, second));
    EXPECT_EQ(lastMark->GetSecondObject().lock(), second.lock());
    Keep(s, "congruence_marks");

    const vxItemShared q = s.Point(1, 2);
    s.Select({ab, q});
    s.Run("CONSTRAIN_POINT_PROPORTIONAL");
    const auto proportional = s.Newest<vxPointProportional>();
    ASSERT_TRUE(proportional);
    auto* attachment = dynamic_cast<vxPointProportionalAttachment*>(proportional->GetBehavior().get());
    ASSERT_NE(attachment, nullptr);
    // The tolerance is only a few rounding steps at this size, so the angle must be set to this
    // value and not worked out from the figure.
    EXPECT_NEAR(attachment->angle.value, kPi / 6, 1e-15);
    Keep(s, "proportional_point");
}
