// The reflection, rotation, dilation and translation tools on a real view,
// driven by mouse and key events through the canvas: the parameter picked
// or drawn, the one step each records, the images checked against the
// numeric reflection and translation, and undo and Esc while a tool is on.
#include "DrawingToolsSupport.h"
#include "TestSeed.h"
#include "ViewCommandsTestSupport.h"

#include <optional>
#include <random>

#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "items/vxTransform.h"
#include "numeric/LinePlacement.h"
#include "view/modes/vxEditModes.h"
#include "view/modes/vxTransformModes.h"

namespace {

// The point's mirror image in the line through a and b, computed here.
s_point Mirror(const s_point& p, const s_point& a, const s_point& b)
{
    // Projects p onto the line: t is the position of the foot along a to b, 0 at a and 1 at b, and
    // is not clamped, so a foot beyond either end works too. The two points must differ, as the
    // division is by the squared distance between them. For a (0, 0), b (4, 0) and p (1, 3), t is
    // 4 / 16 = 0.25, the foot is (1, 0) and the result is (1, -3).
    const double dx = b.x.value - a.x.value, dy = b.y.value - a.y.value;
    const double t = ((p.x.value - a.x.value) * dx + (p.y.value - a.y.value) * dy) / (dx * dx + dy * dy);
    const double fx = a.x.value + t * dx, fy = a.y.value + t * dy;
    return s_point(2 * fx - p.x.value, 2 * fy - p.y.value);
}

// The point items other than the listed ones.
std::vector<vxItemShared> OtherPoints(DrawingTool& t, const std::vector<vxItemShared>& known)
{
    // Matches by item, not by position, so a new point lying exactly on a known one is still
    // returned.
    std::vector<vxItemShared> others;
    for (const auto& p : t.All<vxPoint>())
        if (std::find(known.begin(), known.end(), p) == known.end())
            others.push_back(p);
    return others;
}

double Apart(const s_point& a, const s_point& b) { return std::hypot(a.x.value - b.x.value, a.y.value - b.y.value); }

}  // namespace

// The expected image comes from Mirror above rather than from the program's own projection, so the
// two calculations check each other.
TEST(TransformTools, ReflectionInAClickedSegmentIsOneStepAndTheImageIsTheNumericMirror)
{
    const unsigned seed = TestSeed(1077);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(-3.0, 3.0);
    SCOPED_TRACE("seed " + std::to_string(seed));
    DrawingTool t;
    const vxItemShared a = ops::AddPoint(t.Doc(), -4, -3), b = ops::AddPoint(t.Doc(), 4, -1);
    const vxItemShared mirror = ops::AddSegment(t.Doc(), a, b);
    const vxItemShared source = ops::AddPoint(t.Doc(), coordinate(random), coordinate(random) + 1.0);
    t.v.Paint();
    // The selection is what the tool reflects, so it is made before the menu command starts the
    // tool.
    SelectOnly(t.Doc(), {source});
    RunMenu(t.View(), "CONSTRUCT_REFLECTION");
    ASSERT_EQ(t.View().GetCurrentModeKind(), 28);
    // Taken once the tool is on, so the comparison below sees just what the click records.
    const int steps = t.Steps();
    const std::string before = t.Dump();
    // The middle of the segment, away from its ends.
    t.Click(t.At(0, -2));
    EXPECT_EQ(t.StepsSince(steps), std::vector<std::string>{"Add Reflection"});
    EXPECT_EQ(t.View().GetCurrentModeKind(), 0);
    ASSERT_EQ(t.All<vxReflection>().size(), 1u);
    const std::vector<vxItemShared> images = OtherPoints(t, {a, b, source});
    ASSERT_EQ(images.size(), 1u);
    // Reads all positions anew on each call, so the same check holds before and after the source
    // is dragged.
    const auto check = [&] {
        const s_point want = Mirror(DrawingTool::PositionOf(source), DrawingTool::PositionOf(a),
                                    DrawingTool::PositionOf(b));
        EXPECT_LT(Apart(DrawingTool::PositionOf(images[0]), want), 1e-9);
    };
    check();
    // The image follows its source.
    SelectOnly(t.Doc(), {source});
    // With the source at (1.5, 2.5), t in Mirror is 55 / 68 and the image belongs near (3.44,
    // -5.26).
    t.Doc().DragSelection(DrawingTool::PositionOf(source), s_point(1.5, 2.5), s_point(0.0, 0.0), s_point(0.0, 0.0));
    check();
    // The first undo takes back the drag, the second the reflection.
    ops::History(t.Doc()).Undo();
    ops::History(t.Doc()).Undo();
    EXPECT_EQ(t.Dump(), before);
}

TEST(TransformTools, ReflectionOnEmptyCanvasDrawsTheMirrorLineInTheSameStep)
{
    DrawingTool t;
    const vxItemShared source = ops::AddPoint(t.Doc(), 1, 3);
    t.v.Paint();
    SelectOnly(t.Doc(), {source});
    RunMenu(t.View(), "CONSTRUCT_REFLECTION");
    const int steps = t.Steps();
    const std::string before = t.Dump();
    // The x axis drawn by press and drag.
    t.Drag(t.At(-4, 0), t.At(4, 0));
    EXPECT_EQ(t.StepsSince(steps), std::vector<std::string>{"Add Reflection"});
    ASSERT_EQ(t.All<vxLineInfinite>().size(), 1u);
    ASSERT_EQ(t.All<vxReflection>().size(), 1u);
    EXPECT_EQ(t.View().GetCurrentModeKind(), 0);
    const std::vector<vxItemShared> images = OtherPoints(t, {source});
    ASSERT_FALSE(images.empty());
    // The image is the mirror in the drawn line, wherever the drag ended up.
    const s_line drawn = t.All<vxLineInfinite>()[0]->GetEngineObject()->as_line();
    const s_point foot = ProjectPointOntoLine(s_point(1.0, 3.0), drawn);
    // The foot is the midpoint between source and image, hence twice the foot minus the source:
    // for the x axis itself, foot (1, 0) gives (1, -3).
    const s_point want(2 * foot.x.value - 1.0, 2 * foot.y.value - 3.0);
    bool found = false;
    for (const auto& p : images)
        found = found || Apart(DrawingTool::PositionOf(p), want) < 1e-9;
    EXPECT_TRUE(found);
    // One undo has to remove the drawn line together with the reflection.
    ops::History(t.Doc()).Undo();
    EXPECT_EQ(t.Dump(), before);
}

TEST(TransformTools, ClickingAnExistingTransformAddsTheSelectionToIt)
{
    DrawingTool t;
    const vxItemShared centre = ops::AddPoint(t.Doc(), 0, 0), first = ops::AddPoint(t.Doc(), 3, 0);
    const vxItemShared second = ops::AddPoint(t.Doc(), 0, -3);
    SelectOnly(t.Doc(), {first});
    RunMenu(t.View(), "CONSTRUCT_ROTATION");
    t.Click(t.At(0, 0));
    t.View().SetSelectMode();  // the angle edit ends, keeping the value
    ASSERT_EQ(t.All<vxRotation>().size(), 1u);
    const vxItemShared rotation = t.All<vxRotation>()[0];
    // The second point is already in this count, so the one point more expected below is its
    // image.
    const std::size_t points = t.All<vxPoint>().size();
    t.v.Paint();
    SelectOnly(t.Doc(), {second});
    RunMenu(t.View(), "CONSTRUCT_ROTATION");
    const int steps = t.Steps();
    // A pixel of the rotation's mark where the pick finds the rotation
    // itself (its middle is the centre point, which would be a new centre).
    const ktShapeRecorder* shapes = t.View().itemShapeCache.Find(rotation);
    // Must stop the test on null, since the bounds are read through the pointer next.
    ASSERT_NE(shapes, nullptr);
    const wxRect box = shapes->GetBounds();
    std::optional<wxPoint> on;
    // Scans row by row and stops at the first hit, through the test of the optional in both loops.
    // GetBottom and GetRight name the last row and column inside the box, so the strict comparison
    // leaves those out: a box at y 10 with height 5 is scanned from 10 to 13.
    for (int y = box.y; y < box.GetBottom() && !on; ++y)
        for (int x = box.x; x < box.GetRight() && !on; ++x)
            if (const auto target = t.View().PickTarget(wxPoint(x, y), 2, 0); target && target->item.lock() == rotation)
                on = wxPoint(x, y);
    ASSERT_TRUE(on.has_value());
    t.Click(*on);
    // Still one rotation, where a second transform would make two; the step carries the same label
    // either way.
    EXPECT_EQ(t.All<vxRotation>().size(), 1u);
    EXPECT_EQ(t.All<vxPoint>().size(), points + 1);
    EXPECT_EQ(t.StepsSince(steps), std::vector<std::string>{"Add Rotation"});
    EXPECT_EQ(t.View().GetCurrentModeKind(), 0);
}

TEST(TransformTools, TranslationByAVectorDrawnFromThePress)
{
    const unsigned seed = TestSeed(1077);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(-3.0, 3.0);
    SCOPED_TRACE("seed " + std::to_string(seed));
    DrawingTool t;
    const vxItemShared source = ops::AddPoint(t.Doc(), coordinate(random), coordinate(random));
    t.v.Paint();
    SelectOnly(t.Doc(), {source});
    RunMenu(t.View(), "CONSTRUCT_TRANSLATION");
    ASSERT_EQ(t.View().GetCurrentModeKind(), 29);
    const int steps = t.Steps();
    t.Drag(t.At(-5, 4), t.At(-2, 5));
    EXPECT_EQ(t.StepsSince(steps), std::vector<std::string>{"Add Translation"});
    ASSERT_EQ(t.All<vxVector>().size(), 1u);
    const std::vector<vxItemShared> others = OtherPoints(t, {source});
    // The vector runs from the press to the release.
    const s_point from = t.World(t.At(-5, 4)), to = t.World(t.At(-2, 5));
    const s_point want(DrawingTool::PositionOf(source).x.value + to.x.value - from.x.value,
                       DrawingTool::PositionOf(source).y.value + to.y.value - from.y.value);
    // Any new point may be the image, so it is enough that one of them lies at the expected place.
    bool found = false;
    for (const auto& p : others)
        found = found || Apart(DrawingTool::PositionOf(p), want) < 1e-9;
    EXPECT_TRUE(found);
}

TEST(TransformTools, UndoAndEscWhileAToolIsOnLeaveTheFigureAndTheHistoryAsBefore)
{
    for (const char* tool : {"CONSTRUCT_REFLECTION", "CONSTRUCT_ROTATION", "CONSTRUCT_DILATION",
                             "CONSTRUCT_TRANSLATION"}) {
        SCOPED_TRACE(tool);
        // False leaves the tool with Esc, true with undo; each run gets its own document.
        for (const bool undo : {false, true}) {
            DrawingTool t;
            const vxItemShared source = ops::AddPoint(t.Doc(), 1, 1);
            t.v.Paint();
            SelectOnly(t.Doc(), {source});
            // Unlike in the tests above, these are taken before the tool starts, so whatever
            // starting it or moving the mouse adds to the figure must be gone again.
            const int steps = t.Steps();
            const std::string before = t.Dump();
            RunMenu(t.View(), tool);
            t.Move(t.At(-3, 2));
            t.Move(t.At(-2, 2));
            if (undo)
                t.Undo();
            else
                t.Key(WXK_ESCAPE);
            EXPECT_EQ(t.View().GetCurrentModeKind(), 0);
            EXPECT_EQ(t.Steps(), steps);
            // The source point has to survive as well: an undo reaching past the tool into the
            // figure would show here.
            EXPECT_EQ(t.Dump(), before);
        }
    }
}
