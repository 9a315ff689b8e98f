// Right-angle marks drawn through the real document: the corner against the
// world points it should join, the kept quadrant and its search, the
// dashed guides, the annotation's parallelogram, tangencies, picking, bad
// input and the ink against the recording.
#include <gtest/gtest.h>

#include <cmath>

#include "RelationMarkTestSupport.h"
#include "document/vxDisplayProperties.h"
#include "items/vxIncidence.h"
#include "items/vxPerpendicular.h"

namespace {

// The corner Z + s u, Z + s u + s n, Z + s n as the two recorded strokes.
void ExpectCorner(const std::vector<DeviceSegment>& strokes, const vxViewTransform& view, const s_point& z,
                  const s_vector& u, const s_vector& n, SCReal s)
{
    // At least two, because dashed guides may follow the corner in the same part. Callers that
    // care about the guides check the exact number themselves.
    ASSERT_GE(strokes.size(), 2u);
    // The corner is worked out in world units and converted point by point. With z at the origin,
    // s = 0.5, u = (1, 0) and n = (0, 1), the points are (0.5, 0), (0.5, 0.5) and (0, 0.5). The
    // strokes must run from p0 to p1 and from p1 to p2, in that order, each end within one pixel
    // on each axis.
    const wxPoint p0 = view.WorldToDevice(s_point(z + s * u));
    const wxPoint p1 = view.WorldToDevice(s_point(z + s * u + s * n));
    const wxPoint p2 = view.WorldToDevice(s_point(z + s * n));
    const auto near = [](const wxPoint& a, const wxPoint& b) {
        return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
    };
    EXPECT_TRUE(near(strokes[0].first, p0)) << strokes[0].first.x << ", " << strokes[0].first.y;
    EXPECT_TRUE(near(strokes[0].second, p1)) << strokes[0].second.x << ", " << strokes[0].second.y;
    EXPECT_TRUE(near(strokes[1].first, p1));
    EXPECT_TRUE(near(strokes[1].second, p2)) << strokes[1].second.x << ", " << strokes[1].second.y;
}

ktAngleQuadrant StoredQuadrant(const vxItemShared& item)
{
    // The tangency is tried with a pointer cast, which gives null for other types. The reference
    // cast after it throws std::bad_cast if the item is not a perpendicular one either, so a wrong
    // item fails the test instead of returning a made-up quadrant.
    if (const auto* t = dynamic_cast<const vxTangency*>(item.get()))
        return t->GetMarkQuadrant();
    return dynamic_cast<const vxPerpendicular&>(*item).GetMarkQuadrant();
}

// The world size of the mark: twice the item's character width.
SCReal MarkSize(ktDC& dc, const vxViewTransform& view, const vxItem& item)
{
    // A character width of 7 pixels gives a side of 14 pixels, which the view converts to a world
    // length. ExpectCorner needs the world length because it adds it to world points.
    return view.PixelsToWorldLength(2 * GetCharWidth(&dc, &view, item));
}

TEST(PerpendicularMarks, TheKeptQuadrantHoldsWhileItLeavesRoomAndIsSearchedOtherwise)
{
    // One pair of lines, each given as x1, y1, x2, y2, with the quadrant stored before drawing and
    // the one expected afterwards. The first flag belongs to line a and the second to line b; true
    // means the direction from the line's first point to its second, here +x and +y.
    struct Case {
        const char* what;
        bool infinite;
        double a[4], b[4];
        ktAngleQuadrant stored, after;
        bool drawn;
    };
    const double t = 0.05;  // shorter than a quarter of the mark
    // The crossing segments reach 3 units each way, so whichever quadrant is stored has room and
    // stays. With a shared end at the origin both segments run only to the positive side: {false,
    // false} and {true, false} point off at least one of them, and the search must settle on
    // {true, true}. Infinite lines have room everywhere. In the last case both segments are 0.05
    // long, no quadrant fits, and the stored flags must come through unchanged.
    const Case cases[] = {
        {"crossing, both set", false, {-3, 0, 3, 0}, {0, -3, 0, 3}, {true, true}, {true, true}, true},
        {"crossing, both clear", false, {-3, 0, 3, 0}, {0, -3, 0, 3}, {false, false}, {false, false}, true},
        {"crossing, first clear", false, {-3, 0, 3, 0}, {0, -3, 0, 3}, {false, true}, {false, true}, true},
        {"shared end, kept", false, {0, 0, 3, 0}, {0, 0, 0, 3}, {true, true}, {true, true}, true},
        {"shared end, searched", false, {0, 0, 3, 0}, {0, 0, 0, 3}, {false, false}, {true, true}, true},
        {"shared end, one flag off", false, {0, 0, 3, 0}, {0, 0, 0, 3}, {true, false}, {true, true}, true},
        {"lines, both clear", true, {-3, 0, 3, 0}, {0, -3, 0, 3}, {false, false}, {false, false}, true},
        {"lines, second clear", true, {-3, 0, 3, 0}, {0, -3, 0, 3}, {true, false}, {true, false}, true},
        {"no room anywhere", false, {0, 0, t, 0}, {0, 0, 0, t}, {false, true}, {false, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MarkFigure f;
        const vxItemShared a = c.infinite ? f.Line(c.a[0], c.a[1], c.a[2], c.a[3])
                                          : f.Segment(c.a[0], c.a[1], c.a[2], c.a[3]);
        const vxItemShared b = c.infinite ? f.Line(c.b[0], c.b[1], c.b[2], c.b[3])
                                          : f.Segment(c.b[0], c.b[1], c.b[2], c.b[3]);
        const vxItemShared mark = f.doc.AddPerpendicularConstraint(a, b).lock();
        ASSERT_TRUE(mark);
        // Set after the constraint is added, so the case starts from a known quadrant whatever the
        // item held before.
        dynamic_cast<vxPerpendicular&>(*mark).SetMarkQuadrant(c.stored);
        MarkImages images;
        const vxViewTransform view = FigureView();
        DrawingCanvas canvas;
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, images.For(*mark), mark, f.doc);
        // Drawing is what runs the search, and its result is written back to the item, so the
        // stored value is read only after DrawRecorded.
        EXPECT_EQ(StoredQuadrant(mark), c.after);
        const auto strokes = RecordedSegments(recorder, 0);
        if (!c.drawn) {
            // The bounds of the whole recording are tested, not just part 0, so a stroke recorded
            // under another key would be noticed too.
            EXPECT_TRUE(recorder.GetBounds().IsEmpty()) << "no corner and no guide";
            continue;
        }
        ASSERT_EQ(strokes.size(), 2u) << "no guide: the corner lies on both";
        // The corner at the crossing, along each line as its flag says.
        const s_vector u = c.after.first ? s_vector(1.0, 0.0) : s_vector(-1.0, 0.0);
        const s_vector n = c.after.second ? s_vector(0.0, 1.0) : s_vector(0.0, -1.0);
        ExpectCorner(strokes, view, s_point(0.0, 0.0), u, n, MarkSize(canvas.DC(), view, *mark));
    }
}

// Segment a starts at x = 2 while b lies on x = 0, so the lines cross at the origin, outside a.
// The stored {false, true} points to -x, where a has nothing. Segment b has room both ways, so
// only the first flag is forced to change; the second one ending up false fixes which of the two
// fitting quadrants the search picks.
TEST(PerpendicularMarks, ASegmentStoppingShortGetsADashedGuideAndTheCornerTurnsToIt)
{
    MarkFigure f;
    const vxItemShared a = f.Segment(2, 0, 5, 0);
    const vxItemShared b = f.Segment(0, -3, 0, 3);
    const vxItemShared mark = f.doc.AddPerpendicularConstraint(a, b).lock();
    ASSERT_TRUE(mark);
    vxDisplayProperties black = mark->GetDisplayProperties();
    // Black, so that the grey limit of 128 further down separates the dashes from the light
    // background.
    black.SetLineColour(*wxBLACK);
    mark->SetDisplayProperties(black);
    // Kept pointing away from the segment: no room there.
    dynamic_cast<vxPerpendicular&>(*mark).SetMarkQuadrant({false, true});
    MarkImages images;
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, images.For(*mark), mark, f.doc);
    EXPECT_EQ(StoredQuadrant(mark), (ktAngleQuadrant{true, false}));
    const auto strokes = RecordedSegments(recorder, 0);
    // Two strokes for the corner and then one guide. Segment b passes through the crossing and
    // needs none.
    ASSERT_EQ(strokes.size(), 3u);
    ExpectCorner(strokes, view, s_point(0.0, 0.0), s_vector(1.0, 0.0), s_vector(0.0, -1.0),
                 MarkSize(canvas.DC(), view, *mark));
    // The guide from the corner to the segment's nearer end.
    EXPECT_EQ(strokes[2].first, view.WorldToDevice(s_point(0.0, 0.0)));
    EXPECT_EQ(strokes[2].second, view.WorldToDevice(s_point(2.0, 0.0)));
    const wxImage picture = canvas.Picture();
    DrawingCanvas::Save(picture, "perpendicular_guide");
    // Dashed: dark runs along the guide broken by light gaps.
    const wxPoint from = strokes[2].first, to = strokes[2].second;
    // Counts the changes from dark to light along the guide's row. A row reading dark, dark,
    // light, light, dark, light gives 2, because a gap counts once however wide it is. A solid
    // guide never turns light and gives 0.
    int gaps = 0;
    bool dark = true;
    for (int x = from.x + 20; x <= to.x; ++x) {
        const bool now = Grey(picture, x, from.y) < 128;
        if (dark && !now)
            ++gaps;
        dark = now;
    }
    EXPECT_GE(gaps, 1) << "a solid guide";
}

// The annotation follows the lines' own directions. The second one is (cos 85°, sin 85°), about
// (0.087, 0.996), so the far side of the corner is shifted by some 9 percent of its length and the
// mark is a slanted parallelogram.
TEST(PerpendicularMarks, AnAnnotationOfLinesAt85DegreesDrawsAParallelogramAndParallelLinesNone)
{
    MarkFigure f;
    const double r = 85.0 * M_PI / 180.0;
    const vxItemShared a = f.Segment(0, 0, 3, 0);
    const vxItemShared b = f.Segment(0, 0, 3 * std::cos(r), 3 * std::sin(r));
    const vxItemShared c = f.Segment(0, 1, 3, 1);
    const vxItemShared slanted = f.doc.AddPerpendicularAnnotation(a, b).lock();
    const vxItemShared parallel = f.doc.AddPerpendicularAnnotation(a, c).lock();
    ASSERT_TRUE(slanted);
    MarkImages images;
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, images.For(*slanted), slanted, f.doc);
    ExpectCorner(RecordedSegments(recorder, 0), view, s_point(0.0, 0.0), s_vector(1.0, 0.0),
                 s_vector(std::cos(r), std::sin(r)), MarkSize(canvas.DC(), view, *slanted));
    // The document may or may not return an annotation for lines that do not meet. Both are
    // accepted, as long as an existing one draws nothing.
    if (parallel) {
        EXPECT_TRUE(DrawRecorded(canvas.DC(), view, images.For(*parallel), parallel, f.doc).GetBounds().IsEmpty());
    }
    // The constraint's image squares the same corner off instead.
    vxPerpendicularImage constraintImage(2);
    // The same item drawn through the constraint's image: n is now the true normal (0, 1) rather
    // than the second line's direction. This shows that the slant comes from the image class and
    // not from the item.
    ExpectCorner(RecordedSegments(DrawRecorded(canvas.DC(), view, constraintImage, slanted, f.doc), 0), view,
                 s_point(0.0, 0.0), s_vector(1.0, 0.0), s_vector(0.0, 1.0), MarkSize(canvas.DC(), view, *slanted));
}

TEST(PerpendicularMarks, ATangencyShowsBothGuidesAndLeansTowardTheCentre)
{
    struct Case {
        const char* what;
        bool twoCircles;
        s_point touch, centre;
    };
    // The first circle has radius 2 and its centre 2 above the line y = 0, so they touch at (6,
    // 0). The two circles of radius 2 have centres 4 apart and touch halfway, at (4, 0). There the
    // expected centre is that of the second circle.
    const Case cases[] = {
        {"circle on a line", false, s_point(6.0, 0.0), s_point(6.0, 2.0)},
        {"two circles", true, s_point(4.0, 0.0), s_point(6.0, 0.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MarkFigure f;
        const vxItemShared first = c.twoCircles ? f.Circle(2, 0, 2) : f.Line(0, 0, 1, 0);
        const vxItemShared second = c.twoCircles ? f.Circle(6, 0, 2) : f.Circle(6, 2, 2);
        const vxItemShared tangency = f.doc.AddTangency(first, second, vxItemWeak()).lock();
        ASSERT_TRUE(tangency);
        const ktAngleQuadrant before = StoredQuadrant(tangency);
        MarkImages images;
        const vxViewTransform view = FigureView();
        DrawingCanvas canvas;
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, images.For(*tangency), tangency, f.doc);
        EXPECT_EQ(StoredQuadrant(tangency), before) << "never written";
        const auto strokes = RecordedSegments(recorder, 0);
        // The corner's two strokes come first, then the guide to the centre, then the guide along
        // the tangent. The checks below rely on this order.
        ASSERT_EQ(strokes.size(), 4u);
        const SCReal s = MarkSize(canvas.DC(), view, *tangency);
        const s_vector toCentre = (c.centre - c.touch).Normalized();
        // The sign of the normal is not part of the rule, so the corner's last point may lie on
        // either side of the touching point, and both p2a and p2b are accepted below.
        const s_vector along = toCentre.UnitNormal();
        // The corner from the touching point toward the centre, its other
        // side along the tangent either way.
        const wxPoint p0 = view.WorldToDevice(s_point(c.touch + s * toCentre));
        EXPECT_LE(std::abs(strokes[0].first.x - p0.x) + std::abs(strokes[0].first.y - p0.y), 2);
        const wxPoint p2a = view.WorldToDevice(s_point(c.touch + s * along));
        const wxPoint p2b = view.WorldToDevice(s_point(c.touch - s * along));
        const wxPoint p2 = strokes[1].second;
        EXPECT_TRUE(std::abs(p2.x - p2a.x) + std::abs(p2.y - p2a.y) <= 2 ||
                    std::abs(p2.x - p2b.x) + std::abs(p2.y - p2b.y) <= 2);
        // The guides: centre to touching point, and along the tangent half
        // that distance each way.
        EXPECT_EQ(strokes[2].first, view.WorldToDevice(c.centre));
        EXPECT_EQ(strokes[2].second, view.WorldToDevice(c.touch));
        // With a centre 2 units away, half is 1: on the line the tangent guide runs from (5, 0) to
        // (7, 0), and between the circles from (4, -1) to (4, 1). The ends are compared as a set
        // so that the stroke may run either way.
        const double half = (c.centre - c.touch).Length().value / 2;
        const std::set<std::pair<int, int>> ends = {{strokes[3].first.x, strokes[3].first.y},
                                                    {strokes[3].second.x, strokes[3].second.y}};
        const wxPoint e1 = view.WorldToDevice(s_point(c.touch + SCReal(half) * along));
        const wxPoint e2 = view.WorldToDevice(s_point(c.touch - SCReal(half) * along));
        EXPECT_EQ(ends, (std::set<std::pair<int, int>>{{e1.x, e1.y}, {e2.x, e2.y}}));
    }
}

TEST(PerpendicularMarks, ARightAngleCornerIsPickedInsideItsSquareAndNotBeyondThePen)
{
    MarkFigure f;
    const vxItemShared a = f.Segment(0, 0, 3, 0);
    const vxItemShared b = f.Segment(0, 0, 0, 3);
    const vxItemShared mark = f.doc.AddPerpendicularConstraint(a, b).lock();
    ASSERT_TRUE(mark);
    MarkImages images;
    vxItemImage& image = images.For(*mark);
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    // The recording has to work with the context's enabled flag off as well, since everything
    // below uses the recorder and not the picture.
    canvas.DC().enabled = false;
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, image, mark, f.doc);
    EXPECT_EQ(recorder.GetPartKeys(), (std::set<int>{-1, 0}));
    const wxRect square = recorder.GetPartBounds(0);
    const int side = 2 * GetCharWidth(&canvas.DC(), &view, *mark);
    // A rectangle that includes both end pixels is one wider than the distance between them: a
    // side of 14 pixels covers 15. The tolerance of 2 leaves room for rounding when world points
    // become pixels.
    EXPECT_NEAR(square.width, side + 1, 2);
    EXPECT_NEAR(square.height, side + 1, 2);
    // The far corner P1 of the square and just inside it along both sides.
    const wxPoint p1(square.GetRight(), square.GetTop());
    for (const wxPoint& at : {p1, wxPoint(p1.x - 2, p1.y + 2), wxPoint(p1.x - side / 2, p1.y + 1),
                              wxPoint(p1.x - 1, p1.y + side / 2)}) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        EXPECT_EQ(PickedParts(recorder, image, mark, MouseAt(at)), (std::set<int>{0}));
    }
    EXPECT_EQ(image.GetCategory(mark, &view, MouseAt(p1)), 7);
    // 3 pixels beyond the pen's half width outside the square: nothing.
    EXPECT_TRUE(PickedParts(recorder, image, mark, MouseAt(wxPoint(p1.x + 2 + 3 + 1, p1.y - 2 - 3 - 1))).empty());
    // A plain target; selecting it selects the constraint.
    const vxItemTargetShared target = image.CreateTarget(mark, square, 0);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->partKey, 0);
    target->SetSelected(true);
    EXPECT_TRUE(mark->IsSelected());
    EXPECT_EQ(image.GetValuePart(), -1);
}

TEST(PerpendicularMarks, BadInputDrawsNothingAndNeverCrashes)
{
    MarkFigure f;
    // Not const like the others, because the test has to let go of this segment later on.
    vxItemShared a = f.Segment(0, 0, 3, 0);
    const vxItemShared b = f.Segment(0, 0, 0, 3);
    const vxItemShared mark = f.doc.AddPerpendicularAnnotation(a, b).lock();
    const vxItemShared circle = f.Circle(6, 2, 2);
    const vxItemShared line = f.Line(0, 0, 1, 0);
    const vxItemShared tangency = f.doc.AddTangency(line, circle, vxItemWeak()).lock();
    ASSERT_TRUE(mark);
    ASSERT_TRUE(tangency);
    MarkImages images;
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    vxPerpendicularImage perpendicular(2);
    vxTangencyImage tangencyImage(2);
    // Without a context or a view; an item of the other kind.
    perpendicular.DrawItem(nullptr, &view, mark, f.doc.GetItemLookup());
    perpendicular.DrawItem(&canvas.DC(), nullptr, mark, f.doc.GetItemLookup());
    EXPECT_TRUE(DrawRecorded(canvas.DC(), view, perpendicular, tangency, f.doc).GetBounds().IsEmpty());
    EXPECT_TRUE(DrawRecorded(canvas.DC(), view, tangencyImage, mark, f.doc).GetBounds().IsEmpty());
    EXPECT_TRUE(DrawRecorded(canvas.DC(), view, perpendicular, a, f.doc).GetBounds().IsEmpty());
    ktAngleQuadrant q;
    // Each image refuses items of the other kind by returning false, for reading the quadrant as
    // well as for writing it.
    EXPECT_FALSE(tangencyImage.GetQuadrant(*mark, q));
    EXPECT_FALSE(perpendicular.SetQuadrant(*tangency, q));
    // A line deleted: the annotation goes with it or draws nothing.
    ASSERT_TRUE(f.doc.RemoveItem(a));
    // Drops the test's own reference. While it was held, the segment would stay alive after its
    // removal and could still be reached through a weak pointer, so the case of a missing line
    // would not be tested.
    a.reset();
    EXPECT_TRUE(DrawRecorded(canvas.DC(), view, images.For(*mark), mark, f.doc).GetBounds().IsEmpty());
    vxItemWeak l1, l2;
    vxPerpendicularAnnotationImage annotationImage(2);
    EXPECT_FALSE(annotationImage.GetObjects(*mark, l1, l2));
    EXPECT_TRUE(perpendicular.GetObjects(*mark, l1, l2)) << "the constraint's answer: any perpendicular item";
}

TEST(PerpendicularMarks, InkStaysInsideTheRecordedRectangles)
{
    MarkFigure f;
    const double r = 85.0 * M_PI / 180.0;
    std::vector<vxItemShared> marks;
    // Four marks for four shapes: a plain corner at a shared end, a corner with a guide, since the
    // segment starting at x = 6 stops 1.5 short of the one at x = 4.5, an annotation at 85
    // degrees, and a tangency touching at (8, -4).
    marks.push_back(f.doc.AddPerpendicularConstraint(f.Segment(0, 2, 3, 2), f.Segment(0, 2, 0, 5)).lock());
    marks.push_back(f.doc.AddPerpendicularConstraint(f.Segment(6, 2, 9, 2), f.Segment(4.5, 0, 4.5, 5)).lock());
    const vxItemShared a = f.Segment(0, -3, 3, -3);
    const vxItemShared slanted = f.Segment(0, -3, 3 * std::cos(r), -3 + 3 * std::sin(r));
    marks.push_back(f.doc.AddPerpendicularAnnotation(a, slanted).lock());
    marks.push_back(f.doc.AddTangency(f.Line(5, -4, 6, -4), f.Circle(8, -2, 2), vxItemWeak()).lock());
    MarkImages images;
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    DrawFigureLines(canvas.DC(), view, f.doc);
    // Kept at the same index as its mark. The second loop overwrites each entry, so the ink is
    // compared with the recording made with the wide black pen and not with the first one.
    std::vector<ktShapeRecorder> recorders;
    for (const vxItemShared& mark : marks) {
        ASSERT_TRUE(mark);
        recorders.push_back(DrawRecorded(canvas.DC(), view, images.For(*mark), mark, f.doc));
        EXPECT_FALSE(recorders.back().GetBounds().IsEmpty());
    }
    // Taken before the styles change, so the kept picture shows the marks in their own style
    // together with the figure's lines. The ink check uses a second canvas without those lines,
    // whose ink no mark has recorded.
    const wxImage picture = canvas.Picture();
    DrawingCanvas::Save(picture, "perpendicular_marks");
    EXPECT_TRUE(MatchesGolden(picture, "perpendicular_marks"));
    // Black and 2 pixels wide for the ink check.
    DrawingCanvas ink;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        vxDisplayProperties style = marks[i]->GetDisplayProperties();
        style.SetLineColour(*wxBLACK);
        style.SetLineWidth(2);
        marks[i]->SetDisplayProperties(style);
        recorders[i] = DrawRecorded(ink.DC(), view, images.For(*marks[i]), marks[i], f.doc);
    }
    const wxImage inked = ink.Picture();
    // Without this an empty canvas would pass, as no ink at all also means no ink outside.
    ASSERT_FALSE(InkedPixels(inked).empty());
    const std::vector<wxPoint> outside = InkOutsideRecorded(inked, recorders, 2);
    // The message is built only when the check fails, and then there is at least one pixel in the
    // list, so outside[0] exists.
    EXPECT_TRUE(outside.empty()) << outside.size() << " inked pixels outside, first at " << outside[0].x << ", "
                                 << outside[0].y;
}

}  // namespace
