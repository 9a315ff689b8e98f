// Congruence ticks drawn through the real document: counts, places and
// sizes against the segments' own end points, one part per member, the
// member selection, the annotation's tic count, zooming, bad input and a
// saved figure read back.
#include <gtest/gtest.h>

#include <cmath>

#include <wx/cmdproc.h>
#include <wx/filename.h>

#include "RelationMarkTestSupport.h"
#include "document/vxDisplayProperties.h"
#include "document/vxLine.h"
#include "fileformat/vxDocIO.h"
#include "items/vxMultiConstraintBase.h"

namespace {

// Three classes of congruent segments (groups 1, 2 and 3), each of two
// members, one of them vertical, and nothing moved by the solver: the
// lengths are equal already.
struct CongruenceFigure : MarkFigure {
    // Indexed by class, then member. The member index is zero-based, as are the member flags,
    // while the part keys the drawing records are one higher: segments[g][1] is drawn under part
    // 2.
    vxItemShared segments[3][2];
    vxItemShared classes[3];
    CongruenceFigure()
    {
        for (int g = 0; g < 3; ++g) {
            // Each class keeps its own strip of the plane: class 0 spans x from 0 to 3, class 1
            // from 4 to 7, class 2 from 8 to 11. In each, the horizontal member lies at y = -4 and
            // the vertical one runs from y = -2 to 1, so both are 3 long and no marks overlap.
            const double x = 4.0 * g;
            segments[g][0] = Segment(x, -4, x + 3, -4);
            segments[g][1] = Segment(x + 1, -2, x + 1, 1);
            // The constraints are added in order, which is what gives classes[g] the group number
            // g + 1. A refused constraint would leave a null pointer here, so a test has to check
            // the pointer before it uses the class.
            classes[g] = doc.AddCongruenceConstraint(segments[g][0], segments[g][1], true).lock();
        }
    }
    // The class pointer must not be null, since it is dereferenced without a check. An item of
    // another kind makes the reference cast throw std::bad_cast, which fails the test.
    int Group(int g) const { return dynamic_cast<vxCongruenceConstraint&>(*classes[g]).GetGroupNumber(); }
};

// The ticks of one segment: count, each across the segment and 2 cw long,
// cw apart along it, the one at index (count - 1) / 2 on the midpoint.
void ExpectTicksOn(const std::vector<std::pair<wxPoint, wxPoint>>& ticks, const s_point& a, const s_point& b,
                   int count, int cw)
{
    // Stops the helper before ticks[i] could read past the end. It leaves only this function: the
    // calling test goes on with its next member or case.
    ASSERT_EQ(static_cast<int>(ticks.size()), count);
    const double dx = b.x.value - a.x.value, dy = b.y.value - a.y.value, len = std::hypot(dx, dy);
    // The ends must differ, otherwise len is 0 and the direction is undefined. All of this is in
    // device coordinates, so the upward y axis of the world plays no part here.
    const double ux = dx / len, uy = dy / len;
    const double mx = (a.x.value + b.x.value) / 2, my = (a.y.value + b.y.value) / 2;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(testing::Message() << "tick " << i);
        const wxRealPoint m = Middle(ticks[i]);
        // Where the tick should cross: i - (count - 1) / 2 steps from the midpoint.
        const double along = cw * (i - (count - 1) / 2);
        // The halving in the offset is an integer division, so an even count is not centred. For
        // count 3 the offsets are -cw, 0 and cw; for count 2 they are 0 and cw, with the first
        // tick on the midpoint and the second to one side. The tolerance of one pixel covers the
        // rounding of the tick ends.
        EXPECT_NEAR(m.x, mx + along * ux, 1.0);
        EXPECT_NEAR(m.y, my + along * uy, 1.0);
        EXPECT_NEAR(SegmentLength(ticks[i]), 2.0 * cw, 1.5);
        const double tx = ticks[i].second.x - ticks[i].first.x, ty = ticks[i].second.y - ticks[i].first.y;
        // The dot product with the unit direction is how far the tick reaches along the segment.
        // It is 0 for an exact right angle, and rounding the ends to whole pixels leaves a small
        // remainder.
        EXPECT_LT(std::fabs(tx * ux + ty * uy), 1.5) << "across the segment";
    }
}

TEST(CongruenceMarks, EachMemberCarriesAsManyTicksAsItsGroupCentredOnItsMidpoint)
{
    CongruenceFigure f;
    MarkImages images;
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    // The segments go onto the canvas before the marks, so the picture compared at the end shows
    // the ticks lying over the lines they belong to.
    DrawFigureLines(canvas.DC(), view, f.doc);
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(testing::Message() << "class " << g);
        ASSERT_TRUE(f.classes[g]);
        ASSERT_EQ(f.Group(g), g + 1);
        const int cw = GetCharWidth(&canvas.DC(), &view, *f.classes[g]);
        // The expected places are multiples of cw, checked to within 1 or 1.5 pixels. With a very
        // small cw those tolerances would hide a missing or misplaced step.
        ASSERT_GT(cw, 3);
        const ktShapeRecorder recorder =
            DrawRecorded(canvas.DC(), view, images.For(*f.classes[g]), f.classes[g], f.doc);
        // Beside the two members there is the key -1, the same key with which recording is started
        // by hand elsewhere in these tests. A third member or a lost one would change this set.
        EXPECT_EQ(recorder.GetPartKeys(), (std::set<int>{-1, 1, 2}));
        for (int m = 0; m < 2; ++m) {
            SCOPED_TRACE(testing::Message() << "member " << m + 1);
            ExpectTicksOn(RecordedSegments(recorder, m + 1), DeviceEnd(view, f.segments[g][m], 0),
                          DeviceEnd(view, f.segments[g][m], 1), g + 1, cw);
        }
    }
    const wxImage picture = canvas.Picture();
    DrawingCanvas::Save(picture, "congruence_groups");
    EXPECT_TRUE(MatchesGolden(picture, "congruence_groups"));
}

TEST(CongruenceMarks, AClickOnAMembersTicksSelectsOnlyThatMember)
{
    CongruenceFigure f;
    MarkImages images;
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    const vxItemShared& group = f.classes[2];
    vxItemImage& image = images.For(*group);
    // The ticks are still recorded with this flag off: three of them are required below before
    // anything is picked.
    canvas.DC().enabled = false;
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, image, group, f.doc);
    const auto ticks = RecordedSegments(recorder, 2);
    ASSERT_EQ(ticks.size(), 3u);
    // With three ticks the index (3 - 1) / 2 = 1 is the one on the segment's midpoint, so the
    // click lands in the middle of the mark.
    const wxRealPoint m = Middle(ticks[1]);
    const wxPoint at(static_cast<int>(m.x), static_cast<int>(m.y));
    ASSERT_EQ(PickedParts(recorder, image, group, MouseAt(at)), (std::set<int>{2}));
    // Far from every tick: nothing.
    EXPECT_TRUE(PickedParts(recorder, image, group, MouseAt(wxPoint(at.x + 40, at.y))).empty());

    // The part key is handed over as drawn, counted from 1. The target turns it into a member
    // flag, and the checks below fix that mapping: part 2 sets flag 1 and leaves flag 0 alone.
    const vxItemTargetShared target = image.CreateTarget(group, recorder.GetPartBounds(2), 2);
    ASSERT_TRUE(std::dynamic_pointer_cast<vxCongruenceConstraintItemTarget>(target));
    EXPECT_FALSE(target->IsSelected());
    target->SetSelected(true);
    // A reference to the same object the target changes, so each read below sees the current flags
    // without fetching the class again.
    const auto& cls = dynamic_cast<const vxCongruenceConstraint&>(*group);
    EXPECT_TRUE(cls.GetMemberFlag(1));
    EXPECT_FALSE(cls.GetMemberFlag(0));
    EXPECT_TRUE(target->IsSelected());
    // The selection lives in the class and not in the target: a new target for part 1 reports flag
    // 0, which is still clear. The empty rectangle shows that the bounds have no say in it.
    EXPECT_FALSE(image.CreateTarget(group, wxRect(), 1)->IsSelected());
    EXPECT_FALSE(image.CreateTarget(group, wxRect(), 9)->IsSelected()) << "a part beyond the flags";

    // Only the selected member is highlighted; the pick grows for it alone.
    int width = 0;
    wxColour colour;
    // The result tells whether the part has a highlight pen; width and colour are filled in for a
    // selected one. The last component expected below is the alpha, 153 of 255, or 60 percent
    // opaque.
    ASSERT_TRUE(image.GetPenStyle(group, 2, &width, &colour));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(colour, wxColour(255, 128, 0, 153));
    EXPECT_FALSE(image.GetPenStyle(group, 1, &width, &colour));
    target->SetSelected(false);
    EXPECT_FALSE(cls.GetMemberFlag(1));

    // A member target of a deleted class answers false and does nothing.
    ASSERT_TRUE(f.doc.RemoveItem(group));
    // The weak pointer is taken before the figure lets go of the class, so that it can tell
    // afterwards whether the class has really been destroyed.
    const vxItemWeak gone = target->item;
    // The variable group is a reference to this very pointer, so it is null from here on and must
    // not be used again. The target's own weak pointer is what the remaining checks rely on.
    f.classes[2].reset();
    // If something else still owns the removed class, the target is not orphaned and there is
    // nothing to check.
    if (gone.expired()) {
        EXPECT_FALSE(target->IsSelected());
        target->SetSelected(true);
    }
}

TEST(CongruenceMarks, AHiddenMemberKeepsItsPartKey)
{
    CongruenceFigure f;
    MarkImages images;
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    // The properties are edited as a copy and take effect only when they are set back on the
    // segment.
    vxDisplayProperties hidden = f.segments[1][0]->GetDisplayProperties();
    hidden.SetVisible(false);
    f.segments[1][0]->SetDisplayProperties(hidden);
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, images.For(*f.classes[1]), f.classes[1], f.doc);
    EXPECT_TRUE(RecordedSegments(recorder, 1).empty());
    // The visible second member stays under key 2 and is not renumbered to 1, so a pick on it
    // still selects the right flag. It has two ticks because classes[1] is group 2.
    EXPECT_EQ(RecordedSegments(recorder, 2).size(), 2u);
}

TEST(CongruenceMarks, AnAnnotationDrawsItsTicCountOnStraightObjectsOnly)
{
    MarkFigure f;
    const vxItemShared segment = f.Segment(0, 0, 4, 2);
    const vxItemShared vector = f.Vector(5, -3, 5, 1);
    const vxItemShared line = f.Line(0, 4, 2, 4);
    const vxItemShared circle = f.Circle(9, 3, 2);
    MarkImages images;
    const vxViewTransform view = FigureView();
    // The drawn count is kept apart from the requested one because they differ: -2 tics draw 0,
    // and a circle draws 0 whatever its count.
    struct Case {
        vxItemShared marked;
        int tics;
        int drawn;
    };
    const Case cases[] = {{segment, 3, 3}, {segment, 2, 2}, {segment, 0, 0}, {segment, -2, 0},
                          {vector, 1, 1},  {line, 2, 2},    {circle, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.marked->GetTypeName() << " with " << c.tics);
        // The document marks segments and vectors only; a file may name
        // another object.
        vxItemShared mark = f.doc.AddCongruenceAnnotation(c.marked).lock();
        const bool inDocument = mark != nullptr;
        // When the document refuses the object, the annotation is built directly. It then belongs
        // to no document, but can still be drawn with the document's lookup.
        if (!inDocument)
            mark = std::make_shared<vxCongruenceAnnotation>(c.marked);
        vxDisplayProperties style = mark->GetDisplayProperties();
        style.SetTicCount(c.tics);
        mark->SetDisplayProperties(style);
        // A new canvas for each case keeps the recorded ticks of one case out of the count of the
        // next.
        DrawingCanvas canvas;
        const int cw = GetCharWidth(&canvas.DC(), &view, *mark);
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, images.For(*mark), mark, f.doc);
        // No part of its own: the ticks go under the part current when drawn.
        EXPECT_TRUE(recorder.GetPartKeys().empty() || recorder.GetPartKeys() == std::set<int>{-1});
        const auto ticks = RecordedSegments(recorder, -1);
        ASSERT_EQ(static_cast<int>(ticks.size()), c.drawn);
        // Nothing is left to place, and a circle has no two end points for DeviceEnd to give.
        if (c.drawn == 0)
            continue;
        if (c.marked == line) {
            // At the line's anchor, across the line.
            s_point anchor;
            s_vector along;
            ASSERT_TRUE(GetStraightReference(line->GetEngineObject(), anchor, along));
            // The anchor is only useful as the expected place if it lies on the line, so it is put
            // into the line's equation first.
            EXPECT_NEAR(std::fabs(LineEquationValue(anchor, line->GetEngineObject()->as_line()).value), 0.0, 1e-9);
            const s_point at = view.WorldToDeviceReal(anchor);
            const s_point step = view.WorldToDeviceReal(s_point(anchor + along));
            // A line has no ends, so two points are made up 10 steps either side of the anchor.
            // Their midpoint is the anchor itself, which is where the helper expects the centre
            // tick. The step is taken between two converted points, so it already has the device's
            // direction.
            ExpectTicksOn(ticks, s_point(at - SCReal(10.0) * (step - at)), s_point(at + SCReal(10.0) * (step - at)),
                          c.drawn, cw);
        } else {
            ExpectTicksOn(ticks, DeviceEnd(view, c.marked, 0), DeviceEnd(view, c.marked, 1), c.drawn, cw);
        }
        // Only a mark the document accepted can be removed from it; the one built by hand is
        // unknown to the document.
        if (inDocument) {
            ASSERT_TRUE(f.doc.RemoveItem(mark));
        }
    }
}

TEST(CongruenceMarks, ZoomingLeavesTheTicksPixelSizeAlone)
{
    CongruenceFigure f;
    MarkImages images;
    std::vector<double> lengths, gaps;
    for (const double zoom : {1.0, 2.5, 0.4}) {
        vxViewTransform view = FigureView();
        view.ScaleBy(zoom);
        // The class in the middle of the picture.
        const wxPoint origin = view.WorldToDevice(s_point(0, 0));
        const wxPoint middle = view.WorldToDevice(s_point(9.5, -1.5));
        // Moves the origin by the distance from where the class now appears to the device point
        // (400, 300). If the class were at (900, 250), the origin would shift by (-500, 50). The
        // centre (9.5, -1.5) comes from the third class: x from 8 to 11 and y from -4 to 1.
        // Without this, zooming could carry the class out of the picture.
        view.SetOriginPosition(view.DeviceToLogical(origin + wxPoint(400, 300) - middle));
        DrawingCanvas canvas;
        const ktShapeRecorder recorder =
            DrawRecorded(canvas.DC(), view, images.For(*f.classes[2]), f.classes[2], f.doc);
        const auto ticks = RecordedSegments(recorder, 1);
        ASSERT_EQ(ticks.size(), 3u);
        lengths.push_back(SegmentLength(ticks[0]));
        // Member 1 is horizontal, so its ticks differ in x alone. From the first to the third tick
        // is two spacings.
        gaps.push_back(Middle(ticks[2]).x - Middle(ticks[0]).x);
    }
    // The first entry, at zoom 1.0, is the measure for the other two.
    for (std::size_t i = 1; i < lengths.size(); ++i) {
        EXPECT_NEAR(lengths[i], lengths[0], 1.0);
        EXPECT_NEAR(gaps[i], gaps[0], 1.0);
    }
}

TEST(CongruenceMarks, InkStaysInsideTheRecordedRectangles)
{
    CongruenceFigure f;
    MarkImages images;
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    std::vector<ktShapeRecorder> recorders;
    // The segments are never drawn in this test: their ink lies outside the marks' rectangles and
    // would be reported as stray.
    for (const vxItemShared& cls : f.classes) {
        // Black and 2 pixels wide, to ink whole pixels.
        vxDisplayProperties style = cls->GetDisplayProperties();
        style.SetLineColour(*wxBLACK);
        style.SetLineWidth(2);
        cls->SetDisplayProperties(style);
    }
    for (const vxItemShared& cls : f.classes)
        recorders.push_back(DrawRecorded(canvas.DC(), view, images.For(*cls), cls, f.doc));
    const wxImage picture = canvas.Picture();
    // Without any ink the check for pixels outside would pass while proving nothing.
    ASSERT_FALSE(InkedPixels(picture).empty());
    const std::vector<wxPoint> outside = InkOutsideRecorded(picture, recorders, 2);
    // The message is built only when the expectation fails, so outside[0] is not read while the
    // list is empty.
    EXPECT_TRUE(outside.empty()) << outside.size() << " inked pixels outside, first at " << outside[0].x << ", "
                                 << outside[0].y;
}

TEST(CongruenceMarks, BadInputDrawsNothingAndNeverCrashes)
{
    MarkFigure f;
    const vxItemShared point = f.Point(2, 2);
    // Both ends are the same point, giving length 0. The document may refuse such a segment, so
    // the pointer can be null and is tested before use.
    const vxItemShared degenerate = f.doc.AddLineSegment(point, point).lock();
    vxItemShared segment = f.Segment(0, 0, 3, 0);
    const vxItemShared mark = f.doc.AddCongruenceAnnotation(segment).lock();
    ASSERT_TRUE(mark);
    MarkImages images;
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    vxItemImage& image = images.For(*mark);
    // Without a context or a view.
    image.DrawItem(nullptr, &view, mark, f.doc.GetItemLookup());
    // No expectation follows these two calls: that they return at all is what is checked.
    image.DrawItem(&canvas.DC(), nullptr, mark, f.doc.GetItemLookup());
    // A segment whose ends coincide has no direction: no ticks.
    if (degenerate) {
        const vxItemShared onPoint = f.doc.AddCongruenceAnnotation(degenerate).lock();
        if (onPoint) {
            EXPECT_TRUE(RecordedSegments(DrawRecorded(canvas.DC(), view, image, onPoint, f.doc), -1).empty());
        }
    }
    // The marked segment deleted: the annotation goes with it or draws nothing.
    ASSERT_TRUE(f.doc.RemoveItem(segment));
    const vxItemWeak removed = segment;
    // Gives up the test's own reference. That the weak pointer then expires shows that neither the
    // document nor the annotation keeps a deleted segment alive.
    segment.reset();
    EXPECT_TRUE(removed.expired());
    if (!vxItemWeak(mark).expired()) {
        EXPECT_TRUE(RecordedSegments(DrawRecorded(canvas.DC(), view, image, mark, f.doc), -1).empty());
    }
    // Infinite coordinates reach the drawing as nothing.
    const SCReal inf = SCReal::ConstructFromKind(SCReal::PlusInfinity);
    // The infinity is tried once in the position with a finite direction, and once in the
    // direction with a finite position, since either alone must be enough to stop the drawing.
    for (const auto& [at, along] : {std::pair{s_point(inf, 0.0), s_vector(1.0, 0.0)},
                                    std::pair{s_point(1.0, 1.0), s_vector(inf, 1.0)}}) {
        // The drawing functions are called directly here, past the item's own geometry, so
        // recording has to be started and stopped by hand around them.
        canvas.DC().StartRecording(-1);
        vxCongruenceAnnotationImage(2).DrawTicks(&canvas.DC(), &view, *mark, at, along, 3);
        vxParallelAnnotationImage(2).DrawArrows(&canvas.DC(), &view, *mark, at, along, 3);
        canvas.DC().StopRecording();
        EXPECT_TRUE(RecordedSegments(canvas.DC().GetRecorder(), -1).empty());
    }
    // An item of another kind.
    EXPECT_TRUE(DrawRecorded(canvas.DC(), view, image, point, f.doc).GetPartKeys().size() <= 1);
}

}  // namespace
