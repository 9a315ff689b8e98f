// The drawing tools as a user meets them: the toolkit's input simulator
// moves the real pointer and presses the real button over the canvas (a
// triangle with the polygon tool, saved, reopened and undone to the empty
// figure; a segment and a circle by dragging), and a property check of
// random clicks and drags with every tool.
#include "DrawingToolsSupport.h"

#include <cstdio>
#include <random>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/uiaction.h>

#include "TestSeed.h"
#include "fileformat/vxDocIO.h"
#include "items/vxCircle.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "items/vxPolygon.h"
#include "engine/graph/Vertices.h"

namespace {

// The simulator's events reach the canvas through the event loop.
struct User {
    // Raised first because the simulated pointer acts on whatever window lies on top at that place
    // of the screen.
    explicit User(DrawingTool& tool) : t(tool)
    {
        t.v.Canvas().GetParent()->Raise();
        Settle();
    }
    // Nothing tells when a simulated event has arrived, so five rounds of events, idle work and a
    // 10 ms sleep give it at least 50 ms. A check made without settling could read the figure
    // before the click reached it.
    void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            wxYield();
            wxTheApp->ProcessIdle();
            wxMilliSleep(10);
        }
    }
    void MoveTo(const wxPoint& device)
    {
        // The simulator takes screen coordinates, while the tests give canvas ones.
        sim.MouseMove(t.v.Canvas().ClientToScreen(device));
        Settle();
    }
    void Click(const wxPoint& device)
    {
        // MouseClick presses wherever the pointer is, so the move has to come first and settle.
        MoveTo(device);
        sim.MouseClick();
        Settle();
    }
    void Drag(const wxPoint& from, const wxPoint& to)
    {
        MoveTo(from);
        sim.MouseDown();
        Settle();
        // Multiplying before dividing keeps the eighth step exactly on the end point; for 40
        // pixels the pointer advances 5 at a time.
        for (int i = 1; i <= 8; ++i)
            MoveTo(from + (to - from) * i / 8);
        sim.MouseUp();
        Settle();
    }

    // Only a reference, so the tool has to outlive the user.
    DrawingTool& t;
    wxUIActionSimulator sim;
};

bool Finite(const s_point& p) { return std::isfinite(p.x.value) && std::isfinite(p.y.value); }

}  // namespace

TEST(DrawingToolsByUser, ATriangleOfFourClicksSavesReopensAndUndoesToTheEmptyFigure)
{
    DrawingTool t("DRAW_POLYGON_MODE");
    const std::string emptyFigure = t.Dump();
    User user(t);
    const wxPoint a = t.At(-2, -1.5), b = t.At(2, -1.5), c = t.At(0, 2);
    const int steps = t.Steps();
    // The first click records nothing, the second and third one segment each, and the fourth, back
    // on a, the last segment and the polygon: four steps in all.
    for (const wxPoint& p : {a, b, c, a})
        user.Click(p);
    FigureView::Save(t.v.Paint(), "triangle_by_user");
    EXPECT_EQ(t.All<vxPoint>().size(), 3u);
    EXPECT_EQ(t.All<vxLineSegment>().size(), 3u);
    EXPECT_EQ(t.All<vxPolygon>().size(), 1u);
    EXPECT_EQ(t.StepsSince(steps),
              (std::vector<std::string>{"Add Line Segment", "Add Line Segment", "Add Line Segment", "Add Polygon"}));

    const std::string drawn = t.Dump();
    const wxString path = wxFileName::CreateTempFileName("triangle") + ".pen";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(t.Doc(), path, error)) << error;
    {
        // The copy lives in its own block, so it is gone before the file is removed.
        vxDoc reopened;
        ASSERT_TRUE(vxDocIO::LoadDocument(reopened, path, true));
        EXPECT_EQ(CanonicalDump(reopened), drawn);
    }
    wxRemoveFile(path);

    // The assertion also ends the loop should an undo fail while CanUndo stays true.
    while (ops::History(t.Doc()).CanUndo())
        ASSERT_TRUE(ops::History(t.Doc()).Undo());
    EXPECT_EQ(t.Dump(), emptyFigure);
}

TEST(DrawingToolsByUser, ASegmentAndACircleByDraggingTheRealPointer)
{
    DrawingTool t("DRAW_LINE_SEGMENT_MODE");
    User user(t);
    user.MoveTo(t.At(-2, 0));
    // Pressed and moved by hand instead of through Drag, because the picture is taken while the
    // button is still down.
    user.sim.MouseDown();
    user.Settle();
    for (int i = 1; i <= 8; ++i)
        user.MoveTo(t.At(-2 + 0.25 * i, 0.1 * i));
    // The rubber band follows the pointer while the button is held.
    const wxImage band = t.v.Paint();
    FigureView::Save(band, "segment_drag_by_user");
    // The pointer ends at (0, 0.8), so (-1, 0.4) is the middle of the band, where it stood at i =
    // 4.
    const wxPoint between = t.At(-1, 0.4);
    const wxColour background(band.GetRed(5, 5), band.GetGreen(5, 5), band.GetBlue(5, 5));
    // Fails only if the pixel and both its vertical neighbours look like the background, which
    // leaves room for the line being rounded one pixel up or down.
    EXPECT_FALSE(Near(band, between.x, between.y, background, 30) && Near(band, between.x, between.y + 1, background, 30) &&
                 Near(band, between.x, between.y - 1, background, 30));
    user.sim.MouseUp();
    user.Settle();
    EXPECT_EQ(t.All<vxLineSegment>().size(), 1u);
    EXPECT_EQ(t.All<vxPoint>().size(), 2u);

    RunMenu(t.View(), "DRAW_CIRCLE_MODE");
    user.Drag(t.At(1, -1), t.At(2.5, -1));
    ASSERT_EQ(t.All<vxCircle>().size(), 1u);
    // The radius is 2.5 - 1 = 1.5; the tolerance covers points rounded to whole pixels.
    EXPECT_NEAR(t.All<vxCircle>()[0]->GetEngineObject()->as_circle().radius.value, 1.5, 0.05);
}

TEST(DrawingToolsProperty, RandomClicksAndDragsMakeNoDegenerateItemAndUndoToTheStart)
{
    const unsigned seed = TestSeed(105);
    // Printed so that a failing sequence can be run again.
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    const char* tools[] = {"DRAW_POINT_MODE",    "DRAW_LINE_SEGMENT_MODE", "DRAW_POLYGON_MODE",
                           "DRAW_LINE_VECTOR_MODE", "DRAW_LINE_INFINITE_MODE", "DRAW_CIRCLE_MODE",
                           "DRAW_PARABOLA_MODE", "DRAW_ELLIPSE_MODE",      "DRAW_HYPERBOLA_MODE"};
    // No tool is chosen here, since round 0 picks one before its first action.
    DrawingTool t;
    // Gives randomPoint a place to hit from the first round on; it belongs to the start state and
    // is not undone at the end.
    ops::AddPoint(t.Doc(), 0, 0);
    t.v.Paint();
    const std::string start = t.Dump();
    const int startSteps = t.Steps();
    const wxSize size = t.v.Canvas().GetClientSize();
    auto randomPoint = [&] {
        // Often on what is there already: a point's place, or beside it.
        const auto points = t.All<vxPoint>();
        // About one time in three, up to 3 pixels off in each direction, so that clicks also land
        // on existing points without being exact.
        if (!points.empty() && rng() % 3 == 0) {
            const s_point p = DrawingTool::PositionOf(points[rng() % points.size()]);
            return t.At(p.x.value, p.y.value) + wxPoint(static_cast<int>(rng() % 7) - 3, static_cast<int>(rng() % 7) - 3);
        }
        return wxPoint(static_cast<int>(rng() % size.x), static_cast<int>(rng() % size.y));
    };
    // Stops at the first failed round, whose seed and number are then in the message.
    for (int round = 0; round < 60 && !HasFailure(); ++round) {
        if (round % 6 == 0)
            RunMenu(t.View(), tools[rng() % std::size(tools)]);
        const std::string before = t.Dump();
        const int stepsBefore = t.Steps();
        const bool shift = rng() % 5 == 0;
        // 0 to 5 click, 6 to 8 drag, and 9 presses Esc and changes the tool, perhaps in the middle
        // of a construction.
        const int action = static_cast<int>(rng() % 10);
        const wxPoint p = randomPoint();
        if (action < 6) {
            t.Click(p, shift);
        } else if (action < 9) {
            t.Drag(p, randomPoint(), shift);
        } else {
            t.Key(WXK_ESCAPE);
            RunMenu(t.View(), tools[rng() % std::size(tools)]);
        }
        // Each recorded step is a completed object: the figure changed, by at
        // most one object and the polygon it closed.
        const int added = t.Steps() - stepsBefore;
        EXPECT_LE(added, 2) << "seed " << seed << " round " << round;
        if (added > 0) {
            // Steps is the current index plus one, so the old count is the index of the first new
            // entry: with 4 steps before, the new ones start at index 4.
            const std::vector<std::string> steps = t.StepsSince(stepsBefore);
            EXPECT_TRUE(t.Dump() != before) << "seed " << seed << " round " << round << ": " << steps.back()
                                            << " changed nothing";
        }
        // No item stands on coincident defining points, and no place is
        // NaN or infinite.
        for (const vxItemShared& item : t.Doc().GetItemSet()->drawOrder.Items()) {
            const SCGObject object = item->GetEngineObject();
            if (object.Get() == nullptr)
                continue;
            if (dynamic_cast<vxPoint*>(item.get()) != nullptr)
                EXPECT_TRUE(Finite(object->as_point())) << "seed " << seed << " round " << round;
            // Compares the end objects themselves, not their coordinates: a segment must not use
            // one point twice.
            if (const auto* segment = dynamic_cast<const gsegment*>(object.Get()))
                EXPECT_NE(segment->start.Get(), segment->end.Get()) << "seed " << seed;
            // A radius that is NaN fails here too, since no comparison with NaN holds.
            if (const auto* circle = dynamic_cast<const gcircle*>(object.Get()))
                EXPECT_GT(circle->as_circle().radius.value, 0) << "seed " << seed << " round " << round;
        }
    }
    // Ends a construction left open by the last round before the history is unwound.
    t.Key(WXK_ESCAPE);
    while (t.Steps() > startSteps && ops::History(t.Doc()).CanUndo())
        ASSERT_TRUE(ops::History(t.Doc()).Undo());
    EXPECT_EQ(t.Dump(), start) << "seed " << seed;
}

TEST(DrawingToolsBadInput, ClicksAtTheEdgeAndNearTheIntegerLimitsMakeNoPlaceThatIsNotFinite)
{
    const wxPoint far[] = {{0, 0}, {799, 599}, {-1, -1}, {INT32_MAX - 2, INT32_MAX - 2}, {INT32_MIN + 2, 5},
                           {5, INT32_MIN + 2}};
    for (const char* tool : {"DRAW_POINT_MODE", "DRAW_LINE_SEGMENT_MODE", "DRAW_CIRCLE_MODE", "DRAW_LINE_INFINITE_MODE"}) {
        DrawingTool t(tool);
        // The clicks run on in one tool, so a construction begun at one place may be finished at
        // the next, far away.
        for (const wxPoint& p : far)
            t.Click(p);
        // The ends are about 4.3e9 pixels apart in x, more than an int holds; Drag subtracts them
        // as doubles and caps the moves at 60.
        t.Drag(far[3], far[4]);
        for (const vxItemShared& item : t.Doc().GetItemSet()->drawOrder.Items()) {
            const SCGObject object = item->GetEngineObject();
            if (dynamic_cast<vxPoint*>(item.get()) != nullptr)
                EXPECT_TRUE(Finite(object->as_point())) << tool;
            if (dynamic_cast<vxLineInfinite*>(item.get()) != nullptr) {
                // One coefficient that is not finite would spoil the whole line, so both parts of
                // the normal and the constant are checked.
                const s_line l = object->as_line();
                EXPECT_TRUE(std::isfinite(l.normal.x.value) && std::isfinite(l.normal.y.value) &&
                            std::isfinite(l.constant.value))
                    << tool;
            }
        }
    }
}
