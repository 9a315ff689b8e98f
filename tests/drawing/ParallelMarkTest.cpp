// Parallel chevrons drawn through the real document: counts, tips and the
// common direction of a group's members against the segments' own end
// points, the reference direction carried from member to member, the
// annotation's tic count, picking and the ink against the recording.
#include <gtest/gtest.h>

#include <cmath>

#include "RelationMarkTestSupport.h"
#include "document/vxDisplayProperties.h"
#include "items/vxMultiConstraintBase.h"

namespace {

// The chevrons of one part: the tip and the two wings of each.
struct Chevron {
    wxPoint tip;
    wxPoint wing[2];
};

// Rebuilds the chevrons from the recorded strokes, which have to come in pairs: strokes 0 and 1
// make the first chevron, 2 and 3 the second. A part without strokes gives an empty list, which
// callers use as the sign that nothing was drawn. An odd last stroke gets no chevron and fails the
// size check at the end. The checks are EXPECT because an ASSERT needs a function returning void.
std::vector<Chevron> Chevrons(const ktShapeRecorder& recorder, int part)
{
    const auto segments = RecordedSegments(recorder, part);
    std::vector<Chevron> chevrons;
    // Written as i + 1 < size rather than i < size - 1, since the size is unsigned and 0 - 1 would
    // wrap round to a huge bound on an empty part.
    for (std::size_t i = 0; i + 1 < segments.size(); i += 2) {
        EXPECT_EQ(segments[i].first, segments[i + 1].first) << "both strokes leave the tip";
        chevrons.push_back({segments[i].first, {segments[i].second, segments[i + 1].second}});
    }
    EXPECT_EQ(segments.size() % 2, 0u);
    return chevrons;
}

// count chevrons from the midpoint of a to b on, pointing along (ux, uy),
// each 2 cw long, 2 cw apart, the strokes 30 degrees off the line.
void ExpectChevrons(const std::vector<Chevron>& chevrons, const s_point& a, const s_point& b, double ux, double uy,
                    int count, int cw)
{
    // Guards the indexing below. A failed ASSERT leaves this helper alone, so the calling test
    // carries on with its next member.
    ASSERT_EQ(static_cast<int>(chevrons.size()), count);
    const double mx = (a.x.value + b.x.value) / 2, my = (a.y.value + b.y.value) / 2;
    // One length serves as both stroke length and spacing. With cw = 7, s is 14, and three
    // chevrons have their tips 0, 14 and 28 pixels from the midpoint. The tolerance of 1.0 allows
    // for end points rounded to whole pixels.
    const int s = 2 * cw;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(testing::Message() << "chevron " << i);
        EXPECT_NEAR(chevrons[i].tip.x, mx + i * s * ux, 1.0);
        EXPECT_NEAR(chevrons[i].tip.y, my + i * s * uy, 1.0);
        for (const wxPoint& w : chevrons[i].wing) {
            // The wing as a vector from its tip. Its length must be s and its projection on the
            // direction must be -s cos 30°, about -12.1 for s = 14. The minus sign is what tells a
            // chevron pointing along (ux, uy) from one pointing the other way.
            const double wx = w.x - chevrons[i].tip.x, wy = w.y - chevrons[i].tip.y;
            EXPECT_NEAR(std::hypot(wx, wy), s, 1.0);
            // Behind the tip, at 30 degrees to the line.
            EXPECT_NEAR(wx * ux + wy * uy, -s * std::cos(M_PI / 6), 1.0);
        }
    }
}

// Two classes of parallel segments. The second class's members run in
// opposite orientations.
struct ParallelFigure : MarkFigure {
    vxItemShared first[2], second[2];
    vxItemShared classes[2];
    // The order of the two Add calls matters: the first class is expected to be group 1 and the
    // second group 2, and the group number is also the number of chevrons expected on each member.
    // In the second class one segment runs up from y = -3 to 2 and the other down from 3 to -2, so
    // following each member's own direction would show up as a failure.
    ParallelFigure()
    {
        first[0] = Segment(0, -4, 4, -2);
        first[1] = Segment(0, -5.5, 4, -3.5);
        classes[0] = doc.AddParallelConstraint(first[0], first[1], true).lock();
        second[0] = Segment(7, -3, 7, 2);
        second[1] = Segment(10, 3, 10, -2);
        classes[1] = doc.AddParallelConstraint(second[0], second[1], true).lock();
    }
};

// The unit device direction from a line item's first end to its second.
std::pair<double, double> DeviceDirection(const vxViewTransform& view, const vxItemShared& segment)
{
    // Taken from device end points, so the result already includes the view's handling of the y
    // axis and can be compared with recorded pixels. A difference of (30, 40) has length 50 and
    // gives (0.6, 0.8). The two ends must differ on the screen, or the division is by zero.
    const s_point a = DeviceEnd(view, segment, 0), b = DeviceEnd(view, segment, 1);
    const double dx = b.x.value - a.x.value, dy = b.y.value - a.y.value, l = std::hypot(dx, dy);
    return {dx / l, dy / l};
}

TEST(ParallelMarks, EveryMemberCarriesTheGroupsChevronsPointingTheFirstMembersWay)
{
    ParallelFigure f;
    MarkImages images;
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    DrawFigureLines(canvas.DC(), view, f.doc);
    for (int g = 0; g < 2; ++g) {
        SCOPED_TRACE(testing::Message() << "class " << g);
        ASSERT_TRUE(f.classes[g]);
        ASSERT_EQ(dynamic_cast<vxParallelConstraint&>(*f.classes[g]).GetGroupNumber(), g + 1);
        const vxItemShared* members = g == 0 ? f.first : f.second;
        const int cw = GetCharWidth(&canvas.DC(), &view, *f.classes[g]);
        const ktShapeRecorder recorder =
            DrawRecorded(canvas.DC(), view, images.For(*f.classes[g]), f.classes[g], f.doc);
        // Members are recorded under their position plus one, so member 0 is part 1. Key -1
        // appears in the set as well; an annotation, which has no list of members, has its
        // chevrons read from that key further down.
        EXPECT_EQ(recorder.GetPartKeys(), (std::set<int>{-1, 1, 2}));
        // Computed once from the first member and used for both. In class 2 the second member's
        // own direction is the opposite one, so its chevrons have to be turned to pass.
        const auto [ux, uy] = DeviceDirection(view, members[0]);
        for (int m = 0; m < 2; ++m) {
            SCOPED_TRACE(testing::Message() << "member " << m + 1);
            ExpectChevrons(Chevrons(recorder, m + 1), DeviceEnd(view, members[m], 0), DeviceEnd(view, members[m], 1),
                           ux, uy, g + 1, cw);
        }
    }
    // An annotation with three chevrons on a line of its own.
    const vxItemShared line = f.Line(12, -5, 13, 2);
    const vxItemShared mark = f.doc.AddParallelAnnotation(line).lock();
    ASSERT_TRUE(mark);
    vxDisplayProperties style = mark->GetDisplayProperties();
    style.SetTicCount(3);
    mark->SetDisplayProperties(style);
    // The lines are drawn a second time because the annotated line joined the document after the
    // first pass and belongs in the kept picture.
    DrawFigureLines(canvas.DC(), view, f.doc);
    EXPECT_EQ(Chevrons(DrawRecorded(canvas.DC(), view, images.For(*mark), mark, f.doc), -1).size(), 3u);
    const wxImage picture = canvas.Picture();
    DrawingCanvas::Save(picture, "parallel_groups");
    EXPECT_TRUE(MatchesGolden(picture, "parallel_groups"));
}

// Calls the drawing step for a single object directly, so the reference direction can be set
// before and read after. The segment's own vector is (2 - 6, 0) = (-4, 0). Against (1, 0) the dot
// product is -4, so it is turned to (4, 0); against (-2, 0.5) it is 8 and it is kept; against (0,
// 1) it is 0, which also keeps it.
TEST(ParallelMarks, TheReferenceDirectionTurnsLaterMembersUnlessTheyAreAcrossIt)
{
    MarkFigure f;
    const vxItemShared leftward = f.Segment(6, 0, 2, 0);
    const vxItemShared mark = f.doc.AddParallelAnnotation(leftward).lock();
    ASSERT_TRUE(mark);
    vxParallelAnnotationImage image(2);
    const vxViewTransform view = FigureView();
    struct Case {
        s_vector reference;
        double drawnX;  // the device x direction of the chevrons
        s_vector after;
    };
    const Case cases[] = {
        {s_vector(0.0, 0.0), -1.0, s_vector(-4.0, 0.0)},  // none yet: its own
        {s_vector(1.0, 0.0), 1.0, s_vector(4.0, 0.0)},    // against it: turned
        {s_vector(-2.0, 0.5), -1.0, s_vector(-4.0, 0.0)}, // along it: kept
        {s_vector(0.0, 1.0), -1.0, s_vector(-4.0, 0.0)},  // across it: its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reference " << c.reference.x.value << ", " << c.reference.y.value);
        DrawingCanvas canvas;
        // A copy, because the call overwrites its argument. What comes back is the member's own
        // vector, turned or not, at full length, and not the reference that went in.
        s_vector reference = c.reference;
        // DrawMarkOnObject is called here without DrawRecorded, so the test opens and closes the
        // recording itself. A new canvas for each case keeps earlier strokes out of the count.
        canvas.DC().StartRecording(-1);
        image.DrawMarkOnObject(&canvas.DC(), &view, *mark, f.doc.GetItemLookup(), leftward, 1, reference);
        canvas.DC().StopRecording();
        const auto chevrons = Chevrons(canvas.DC().GetRecorder(), -1);
        ASSERT_EQ(chevrons.size(), 1u);
        // The mean x of both wing ends relative to the tip. A chevron pointing right has its wings
        // to the left, so the value is negative and its product with drawnX = 1 is below zero;
        // pointing left, both signs change and the product is negative again.
        const double wingX = (chevrons[0].wing[0].x + chevrons[0].wing[1].x) / 2.0 - chevrons[0].tip.x;
        EXPECT_LT(wingX * c.drawnX, 0.0) << "the wings trail behind the tip";
        EXPECT_NEAR(reference.x.value, c.after.x.value, 1e-9);
        EXPECT_NEAR(reference.y.value, c.after.y.value, 1e-9);
    }
}

TEST(ParallelMarks, AHiddenFirstMemberLeavesTheDirectionToTheFirstDrawnOne)
{
    MarkFigure f;
    const vxItemShared a = f.Segment(0, 0, 4, 0);
    const vxItemShared b = f.Segment(4, 2, 0, 2);
    const vxItemShared c = f.Segment(0, 4, 4, 4);
    const vxItemShared cls = f.doc.AddParallelConstraints(a, b, c, true).lock();
    ASSERT_TRUE(cls);
    // Display properties are fetched into a local, changed and set back; changing the local by
    // itself would leave the item as it was.
    vxDisplayProperties hidden = a->GetDisplayProperties();
    hidden.SetVisible(false);
    a->SetDisplayProperties(hidden);
    MarkImages images;
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    const int cw = GetCharWidth(&canvas.DC(), &view, *cls);
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, images.For(*cls), cls, f.doc);
    // The hidden member keeps its place in the numbering: part 1 is empty, and b and c are still
    // parts 2 and 3.
    EXPECT_TRUE(RecordedSegments(recorder, 1).empty());
    // b runs leftward and now leads: c is turned to it.
    const auto [ux, uy] = DeviceDirection(view, b);
    EXPECT_LT(ux, 0.0);
    ExpectChevrons(Chevrons(recorder, 2), DeviceEnd(view, b, 0), DeviceEnd(view, b, 1), ux, uy, 1, cw);
    ExpectChevrons(Chevrons(recorder, 3), DeviceEnd(view, c, 0), DeviceEnd(view, c, 1), ux, uy, 1, cw);
}

TEST(ParallelMarks, AnAnnotationDrawsItsTicCountOnStraightObjectsOnly)
{
    MarkFigure f;
    const vxItemShared segment = f.Segment(0, 0, 4, 2);
    const vxItemShared circle = f.Circle(9, 3, 2);
    vxParallelAnnotationImage image(2);
    const vxViewTransform view = FigureView();
    // Zero and negative counts both draw nothing, and a circle draws nothing even with a count of
    // 2. The annotation is built directly on its object rather than added to the document.
    for (const auto& [marked, tics, drawn] : {std::tuple{segment, 2, 2}, std::tuple{segment, 0, 0},
                                              std::tuple{segment, -1, 0}, std::tuple{circle, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << marked->GetTypeName() << " with " << tics);
        const auto mark = std::make_shared<vxParallelAnnotation>(marked);
        vxDisplayProperties style = mark->GetDisplayProperties();
        style.SetTicCount(tics);
        mark->SetDisplayProperties(style);
        DrawingCanvas canvas;
        const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, image, mark, f.doc);
        EXPECT_EQ(static_cast<int>(Chevrons(recorder, -1).size()), drawn);
    }
}

TEST(ParallelMarks, AClickOnAMembersChevronsSelectsThatMemberAndInkStaysRecorded)
{
    ParallelFigure f;
    MarkImages images;
    const vxViewTransform view = FigureView();
    for (const vxItemShared& cls : f.classes) {
        vxDisplayProperties style = cls->GetDisplayProperties();
        style.SetLineColour(*wxBLACK);
        style.SetLineWidth(2);
        cls->SetDisplayProperties(style);
    }
    DrawingCanvas canvas;
    const vxItemShared& cls = f.classes[1];
    vxItemImage& image = images.For(*cls);
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, image, cls, f.doc);
    const wxImage picture = canvas.Picture();
    // No figure lines are drawn on this canvas, as their ink would lie outside the recorded
    // chevrons and fail the check.
    EXPECT_TRUE(InkOutsideRecorded(picture, {recorder}, 2).empty());
    const auto chevrons = Chevrons(recorder, 1);
    ASSERT_EQ(chevrons.size(), 2u);
    // The end of a wing on the second chevron, so the pick has to reach beyond the first one. The
    // set must hold member 1 and nothing else.
    EXPECT_EQ(PickedParts(recorder, image, cls, MouseAt(chevrons[1].wing[0])), (std::set<int>{1}));
    const vxItemTargetShared target = image.CreateTarget(cls, recorder.GetPartBounds(1), 1);
    ASSERT_TRUE(std::dynamic_pointer_cast<vxParallelConstraintItemTarget>(target));
    // Selecting the target of part 1 sets the flag at index 0, one less than the part key. The pen
    // style then exists for part 1 and not for part 2, so the highlight covers the picked member
    // rather than the whole class.
    target->SetSelected(true);
    const auto& group = dynamic_cast<const vxParallelConstraint&>(*cls);
    EXPECT_TRUE(group.GetMemberFlag(0));
    EXPECT_FALSE(group.GetMemberFlag(1));
    EXPECT_TRUE(image.GetPenStyle(cls, 1, nullptr, nullptr));
    EXPECT_FALSE(image.GetPenStyle(cls, 2, nullptr, nullptr));
}

}  // namespace
