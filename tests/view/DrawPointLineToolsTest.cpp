// The point tool and the straight drawing tools on a real view, driven by
// mouse and key events through the canvas: what each click makes or finds,
// the steps it records, and the figure left as it was by hovering, by Esc
// and by clicks the tools must ignore.
#include "DrawingToolsSupport.h"

#include "engine/graph/Vertices.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "items/vxPolygon.h"
#include "numeric/LinePlacement.h"
#include "view/modes/vxDrawLineModes.h"

namespace {

double DistanceToLine(const s_point& p, const vxItemShared& line)
{
    const s_line l = line->GetEngineObject()->as_line();
    const double n = std::hypot(l.normal.x.value, l.normal.y.value);
    return std::fabs(l.normal.x.value * p.x.value + l.normal.y.value * p.y.value + l.constant.value) / n;
}

vxItemShared Line(vxDoc& doc, double x1, double y1, double x2, double y2)
{
    return doc.AddLineInfinite(LineThroughPoints(s_point(x1, y1), s_point(x2, y2), s_line()), {}).lock();
}

}  // namespace

TEST(PointTool, EachReleaseFindsOrMakesOnePointAsTheFigureUnderItAsks)
{
    // A release on an existing point returns it and records nothing.
    {
        DrawingTool t("DRAW_POINT_MODE");
        const vxItemShared a = ops::AddPoint(t.Doc(), 1, 1), b = ops::AddPoint(t.Doc(), -2, -2);
        t.v.Paint();
        b->SetSelected(true);
        const int steps = t.Steps();
        const std::string before = t.Dump();
        t.Click(t.At(1, 1) + wxPoint(2, -2));
        auto* mode = dynamic_cast<vxDrawView::DrawPointMode*>(t.View().GetCurrentMode().get());
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->GetLastItem().lock(), a);
        EXPECT_EQ(t.Steps(), steps);
        EXPECT_EQ(t.Dump(), before);
        // Only the hover highlight of the point under the cursor is left.
        EXPECT_FALSE(b->IsSelected());
    }
    // Near two crossing lines: one point on both in one step "Add Point".
    {
        DrawingTool t("DRAW_POINT_MODE");
        const vxItemShared l1 = Line(t.Doc(), -3, -2, 3, 4), l2 = Line(t.Doc(), -3, 3, 3, -1);
        t.v.Paint();
        // The lines cross at (0, 1).
        const int steps = t.Steps();
        t.Click(t.At(0, 1) + wxPoint(3, 2));
        ASSERT_EQ(t.All<vxPoint>().size(), 1u);
        const s_point p = DrawingTool::PositionOf(t.All<vxPoint>()[0]);
        EXPECT_NEAR(DistanceToLine(p, l1), 0, 1e-9);
        EXPECT_NEAR(DistanceToLine(p, l2), 0, 1e-9);
        EXPECT_EQ(t.StepsSince(steps), std::vector<std::string>{"Add Point"});
    }
    // ... and a hidden point within 10 pixels there is shown again instead.
    {
        DrawingTool t("DRAW_POINT_MODE");
        Line(t.Doc(), -3, -2, 3, 4);
        Line(t.Doc(), -3, 3, 3, -1);
        const vxItemShared hidden = ops::AddPoint(t.Doc(), 0, 1);
        ASSERT_TRUE(ops::SetItemHidden(t.Doc(), hidden, true));
        t.v.Paint();
        t.Click(t.At(0, 1) + wxPoint(3, 2));
        ASSERT_EQ(t.All<vxPoint>().size(), 1u);
        EXPECT_EQ(t.All<vxPoint>()[0], hidden);
        EXPECT_TRUE(hidden->GetDisplayProperties().GetVisible(hidden->GetDisplayKind()));
    }
    // Near one line: the new point lies on it; on empty canvas: a free point
    // where the mouse was released, not where the preview snapped.
    {
        DrawingTool t("DRAW_POINT_MODE");
        const vxItemShared line = Line(t.Doc(), -4, 0, 4, 2);
        t.v.Paint();
        t.Click(t.At(1, 1.25) + wxPoint(0, 3));
        ASSERT_EQ(t.All<vxPoint>().size(), 1u);
        EXPECT_NEAR(DistanceToLine(DrawingTool::PositionOf(t.All<vxPoint>()[0]), line), 0, 1e-9);
        const wxPoint empty = t.At(-3, -3) + wxPoint(1, 0);
        t.Click(empty);
        ASSERT_EQ(t.All<vxPoint>().size(), 2u);
        const wxPoint shown = t.At(DrawingTool::PositionOf(t.All<vxPoint>()[1]).x.value,
                                   DrawingTool::PositionOf(t.All<vxPoint>()[1]).y.value);
        EXPECT_LE(std::abs(shown.x - empty.x), 1);
        EXPECT_LE(std::abs(shown.y - empty.y), 1);
    }
}

TEST(PointTool, PressingAndMovingNeverChangeTheFigureOrItsHistory)
{
    DrawingTool t("DRAW_POINT_MODE");
    const vxItemShared a = ops::AddPoint(t.Doc(), 1, 1), b = ops::AddPoint(t.Doc(), -2, 1);
    ops::AddSegment(t.Doc(), a, b);
    t.v.Paint();
    const std::string before = t.Dump();
    const int steps = t.Steps();
    for (int i = 0; i <= 40; ++i)
        t.Move(t.At(-3 + 0.15 * i, 1 + 0.02 * i));
    t.Press(t.At(0, 1));
    t.Move(t.At(0.5, 1), true);
    EXPECT_EQ(t.Dump(), before);
    EXPECT_EQ(t.Steps(), steps);
    EXPECT_EQ(t.All<vxPoint>().size(), 2u);
    // The preview point is drawn where the cursor snapped: on the segment.
    auto* mode = dynamic_cast<vxDrawView::DrawPointMode*>(t.View().GetCurrentMode().get());
    ASSERT_NE(mode, nullptr);
    t.Move(t.At(0, 1) + wxPoint(0, 3));
    ASSERT_NE(mode->previewPoint.Get(), nullptr);
    EXPECT_NEAR(mode->previewPoint->as_point().y.value, 1, 1e-9);
}

TEST(SegmentTool, ByDragOrByTwoClicksOneStepHoldsTheSegmentAndItsNewEnds)
{
    // By a drag of more than 5 pixels, made on the release.
    {
        DrawingTool t("DRAW_LINE_SEGMENT_MODE");
        const int steps = t.Steps();
        t.Drag(t.At(-2, -1), t.At(2, 1));
        EXPECT_EQ(t.StepsSince(steps), std::vector<std::string>{"Add Line Segment"});
        EXPECT_EQ(t.All<vxPoint>().size(), 2u);
        EXPECT_EQ(t.All<vxLineSegment>().size(), 1u);
        // One undo takes the segment and both ends.
        ops::History(t.Doc()).Undo();
        EXPECT_TRUE(t.All<vxPoint>().empty());
    }
    // By two clicks: nothing after the first, the segment on the second press.
    {
        DrawingTool t("DRAW_LINE_SEGMENT_MODE");
        t.Click(t.At(-2, 0));
        EXPECT_TRUE(t.All<vxPoint>().empty());
        t.Move(t.At(1, 2));
        t.Press(t.At(1, 2));
        EXPECT_EQ(t.All<vxLineSegment>().size(), 1u);
        t.Release(t.At(1, 2));
        EXPECT_EQ(t.All<vxLineSegment>().size(), 1u);
        EXPECT_EQ(t.All<vxPoint>().size(), 2u);
    }
    // A second click within the first point's 10 pixels is ignored and the
    // construction stays open; the next click elsewhere finishes it.
    {
        DrawingTool t("DRAW_LINE_SEGMENT_MODE");
        const int steps = t.Steps();
        t.Click(t.At(0, 0));
        t.Click(t.At(0, 0) + wxPoint(3, 3));
        EXPECT_EQ(t.Steps(), steps);
        EXPECT_TRUE(t.All<vxPoint>().empty());
        t.Click(t.At(2, 0));
        EXPECT_EQ(t.All<vxLineSegment>().size(), 1u);
    }
}

TEST(SegmentTool, EscAfterTheFirstClickLeavesTheFigureAndSelects)
{
    DrawingTool t("DRAW_LINE_SEGMENT_MODE");
    const std::string before = t.Dump();
    const wxPoint middle = t.At(0.5, 0.5);
    t.Move(t.At(-1, -1));
    const wxImage initial = t.v.Paint();
    t.Click(t.At(-1, -1));
    t.Move(t.At(2, 2));
    const wxImage band = t.v.Paint();
    FigureView::Save(band, "segment_rubber_band");
    t.Key(WXK_ESCAPE);
    const wxImage after = t.v.Paint();
    EXPECT_EQ(t.Dump(), before);
    EXPECT_EQ(t.View().GetCurrentModeKind(), 0);
    // The rubber band crosses the middle between the press and the cursor,
    // and is gone after Esc.
    const wxColour empty(initial.GetRed(middle.x, middle.y), initial.GetGreen(middle.x, middle.y),
                         initial.GetBlue(middle.x, middle.y));
    int covered = 0;
    for (int d = -1; d <= 1; ++d)
        covered += Near(band, middle.x + d, middle.y, empty, 30) ? 0 : 1;
    EXPECT_GT(covered, 0);
    EXPECT_TRUE(Near(after, middle.x, middle.y, empty, 10));
}

TEST(SegmentTool, ShiftKeepsTheMovingEndOnTheNearerAxisThroughThePress)
{
    struct Case {
        wxPoint offset;
        bool vertical;
    };
    for (const Case& c : {Case{{60, 20}, false}, Case{{15, -70}, true}, Case{{-40, 40}, false}}) {
        DrawingTool t("DRAW_LINE_SEGMENT_MODE");
        const wxPoint from = t.At(0, 0);
        t.Drag(from, from + c.offset, true);
        ASSERT_EQ(t.All<vxPoint>().size(), 2u) << c.offset.x;
        const wxPoint end = t.At(DrawingTool::PositionOf(t.All<vxPoint>()[1]).x.value,
                                 DrawingTool::PositionOf(t.All<vxPoint>()[1]).y.value);
        if (c.vertical) {
            EXPECT_LE(std::abs(end.x - from.x), 1);
            EXPECT_LE(std::abs(end.y - (from.y + c.offset.y)), 1);
        } else {
            EXPECT_LE(std::abs(end.y - from.y), 1);
            EXPECT_LE(std::abs(end.x - (from.x + c.offset.x)), 1);
        }
    }
}

TEST(PolygonTool, AChainClosedOnItsFirstVertexBecomesAPolygonAfterItsLastSegment)
{
    DrawingTool t("DRAW_POLYGON_MODE");
    const wxPoint corners[] = {t.At(-2, -2), t.At(2, -2), t.At(2, 2), t.At(-2, 2)};
    for (const wxPoint& p : corners)
        t.Click(p);
    EXPECT_EQ(t.All<vxLineSegment>().size(), 3u);
    EXPECT_TRUE(t.All<vxPolygon>().empty()) << "three open segments make no polygon";
    const int steps = t.Steps();
    t.Click(corners[0]);
    EXPECT_EQ(t.All<vxPolygon>().size(), 1u);
    EXPECT_EQ(t.All<vxPoint>().size(), 4u);
    EXPECT_EQ(t.All<vxLineSegment>().size(), 4u);
    EXPECT_EQ(t.StepsSince(steps), (std::vector<std::string>{"Add Line Segment", "Add Polygon"}));
    // The tool starts afresh: a next click makes no segment of its own.
    t.Click(t.At(3, 3));
    EXPECT_EQ(t.All<vxLineSegment>().size(), 4u);
}

TEST(InfiniteLineTool, TwoClicksMakeOneLineTiedToThePointsUnderThemAndNoPoints)
{
    DrawingTool t("DRAW_LINE_INFINITE_MODE");
    const vxItemShared a = ops::AddPoint(t.Doc(), -2, -1), b = ops::AddPoint(t.Doc(), 2, 1);
    t.v.Paint();
    const int steps = t.Steps();
    // A press and a release within 5 pixels, then a click elsewhere.
    t.Move(t.At(-2, -1) + wxPoint(2, 1));
    t.Press(t.At(-2, -1) + wxPoint(2, 1));
    t.Move(t.At(-2, -1) + wxPoint(4, 0), true);
    t.Release(t.At(-2, -1) + wxPoint(4, 0));
    EXPECT_TRUE(t.All<vxLineInfinite>().empty());
    t.Click(t.At(2, 1) + wxPoint(-2, 2));
    ASSERT_EQ(t.All<vxLineInfinite>().size(), 1u);
    EXPECT_EQ(t.All<vxPoint>().size(), 2u);
    EXPECT_EQ(t.StepsSince(steps), std::vector<std::string>{"Add Infinite Line"});
    const vxItemShared line = t.All<vxLineInfinite>()[0];
    EXPECT_NEAR(DistanceToLine(DrawingTool::PositionOf(a), line), 0, 1e-9);
    EXPECT_NEAR(DistanceToLine(DrawingTool::PositionOf(b), line), 0, 1e-9);
    t.Click(t.At(3, -3));
    t.Click(t.At(-3, -3) + wxPoint(0, 40));
    EXPECT_EQ(t.All<vxLineInfinite>().size(), 2u);
    EXPECT_EQ(t.All<vxPoint>().size(), 2u) << "the ends of a line on empty canvas make no points";
}

TEST(InfiniteLineTool, HoveringSelectsThePointAndTheUndoCommandCancelsOnlyWhileWaiting)
{
    DrawingTool t("DRAW_LINE_INFINITE_MODE");
    const vxItemShared a = ops::AddPoint(t.Doc(), 1, 1);
    t.v.Paint();
    t.Move(t.At(1, 1) + wxPoint(2, 2));
    EXPECT_TRUE(a->IsSelected());
    t.Move(t.At(-2, -2));
    EXPECT_FALSE(a->IsSelected());
    EXPECT_EQ(t.Doc().GetSelectionCount(), 0u);

    auto* mode = dynamic_cast<vxDrawView::DrawLineInfiniteMode*>(t.View().GetCurrentMode().get());
    ASSERT_NE(mode, nullptr);
    const auto abort = [&] {
        wxCommandEvent command(wxEVT_MENU, wxID_UNDO);
        command.Skip(false);
        mode->OnAbortEvent(command);
        return command.GetSkipped();
    };
    t.Press(t.At(-2, -2));
    EXPECT_EQ(mode->state, 1);
    EXPECT_TRUE(abort()) << "pressed: the document's undo runs";
    EXPECT_EQ(mode->state, 1);
    t.Move(t.At(0, -2), true);
    EXPECT_EQ(mode->state, 2);
    EXPECT_TRUE(abort()) << "dragging: the document's undo runs";
    t.Release(t.At(0, -2));
    EXPECT_EQ(t.All<vxLineInfinite>().size(), 1u);
    t.Click(t.At(-1, 2));
    EXPECT_EQ(mode->state, 3);
    EXPECT_FALSE(abort()) << "waiting: the construction is cancelled instead";
    EXPECT_EQ(mode->state, 0);
    EXPECT_EQ(t.All<vxLineInfinite>().size(), 1u);
}

TEST(VectorTool, ADragMakesOneVectorFromThePressToTheRelease)
{
    DrawingTool t("DRAW_LINE_VECTOR_MODE");
    const vxItemShared a = ops::AddPoint(t.Doc(), -1, 0);
    t.v.Paint();
    const int steps = t.Steps();
    t.Drag(t.At(-1, 0), t.At(2, 1));
    ASSERT_EQ(t.All<vxVector>().size(), 1u);
    EXPECT_EQ(t.StepsSince(steps), std::vector<std::string>{"Add Vector"});
    const auto* vector = dynamic_cast<const gvector*>(t.All<vxVector>()[0]->GetEngineObject().Get());
    ASSERT_NE(vector, nullptr);
    EXPECT_EQ(vector->start.Get(), a->GetEngineObject().Get()) << "the press's existing point is the start";
    EXPECT_NEAR(vector->end->as_point().x.value, 2, 0.05);
}
