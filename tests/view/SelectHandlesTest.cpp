// The select mode's handles on a real view, driven by mouse events through
// the canvas with the view's idle time between the motions: a selected
// line moved and turned by its handle, an axis rescaled, a draggable curve
// bent by a control point; the steps recorded, and screenshots of the
// handle's circle, its rotation arc and a control point.
#include "DrawingToolsSupport.h"

#include "ViewCommandsTestSupport.h"
#include "engine/graph/ConicVertices.h"
#include "items/vxFunction.h"
#include "items/vxLineInfinite.h"
#include "numeric/LinePlacement.h"
#include "view/modes/vxSelectModeFunctionHandle.h"
#include "view/modes/vxSelectModeLineHandle.h"

namespace {

struct HandleScene : DrawingTool {
    void Idle()
    {
        wxIdleEvent idle;
        View().OnIdle(idle);
    }
    // A press, motions in steps of 4 pixels with idle time after each, the
    // release; before: called at the last motion, the button still down.
    void DragWithIdle(const wxPoint& from, const wxPoint& to, const std::function<void()>& before = {})
    {
        Move(from);
        Press(from);
        Idle();
        const int steps = std::clamp(static_cast<int>(std::hypot(double(to.x) - from.x, double(to.y) - from.y) / 4),
                                     1, 60);
        for (int i = 1; i <= steps; ++i) {
            const double f = static_cast<double>(i) / steps;
            Move(wxPoint(static_cast<int>(from.x + (double(to.x) - from.x) * f),
                         static_cast<int>(from.y + (double(to.y) - from.y) * f)),
                 true);
            Idle();
        }
        Idle();
        // The canvas repaints while the drag goes on: the release is picked
        // against what is drawn now.
        v.Paint();
        if (before)
            before();
        Release(to);
        v.Paint();
    }
    vxDrawView::SelectMode* Select() { return dynamic_cast<vxDrawView::SelectMode*>(View().GetCurrentMode().get()); }
    double OnePixel() { return v.Transform().PixelsToWorldLength(1).value; }
};

double DistanceToLine(const s_point& p, const s_line& l)
{
    return std::fabs(l.normal.x.value * p.x.value + l.normal.y.value * p.y.value + l.constant.value) /
           std::hypot(l.normal.x.value, l.normal.y.value);
}

s_line LineOf(const vxItemShared& item) { return item->GetEngineObject()->as_line(); }

// y = k x^2 + m with k = 1/4 and m = -1: a curve that takes two control
// points, one per free variable.
vxItemShared AddDraggableParabola(vxDoc& doc)
{
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    const SymScalar k = SymScalar::ConstructVariableText(u"k", SCReal(0.25));
    const SymScalar m = SymScalar::ConstructVariableText(u"m", SCReal(-1.0));
    vxDoc::FunctionRecord record;
    record.first = x;
    record.second = SymAdd(SymMultiply(k, SymMultiply(x, x)), m);
    return doc.AddFunction(record).lock();
}

}  // namespace

TEST(LineHandle, DraggingTheCircleMovesTheLineParallelInOneStep)
{
    HandleScene t;
    const vxItemShared line =
        t.Doc().AddLineInfinite(LineThroughPoints(s_point(-3.0, 1.0), s_point(3.0, 1.0), s_line()), {}).lock();
    t.v.Paint();
    t.Click(t.At(0, 1));
    ASSERT_TRUE(line->IsSelected());
    ASSERT_NE(t.Select()->lineHandle, nullptr);
    const s_line before = LineOf(line);
    const std::string dump = t.Dump();
    const int steps = t.Steps();
    wxImage during;
    t.DragWithIdle(t.At(0, 1), t.At(1, 3), [&] { during = t.v.Paint(); });
    const s_line after = LineOf(line);
    // Parallel, and through the pointer's world position.
    const double cross = before.normal.x.value * after.normal.y.value - before.normal.y.value * after.normal.x.value;
    EXPECT_NEAR(cross, 0.0, 1e-12);
    EXPECT_LE(DistanceToLine(t.World(t.At(1, 3)), after), t.OnePixel());
    // The circle sits at the pointer's projection onto the line.
    auto* handle = dynamic_cast<vxDrawView::SelectMode::LineInfinite*>(t.Select()->lineHandle.get());
    ASSERT_NE(handle, nullptr);
    EXPECT_LE(std::hypot(handle->anchor.x.value - 1.0, handle->anchor.y.value - 3.0), 2 * t.OnePixel());
    EXPECT_EQ(t.StepsSince(steps), std::vector<std::string>{"Drag Selection"});
    // The white circle with the line's pen around it, at the handle.
    const wxPoint h = t.At(handle->anchor.x.value, handle->anchor.y.value);
    EXPECT_TRUE(Near(during, h.x, h.y, *wxWHITE));
    FigureView::Save(during, "line_handle_circle");
    ops::History(t.Doc()).Undo();
    EXPECT_EQ(t.Dump(), dump);
}

TEST(LineHandle, APressAwayFromTheCircleNearTheLineTurnsItAboutTheCircle)
{
    HandleScene t;
    const vxItemShared line =
        t.Doc().AddLineInfinite(LineThroughPoints(s_point(-3.0, 1.0), s_point(3.0, 1.0), s_line()), {}).lock();
    t.v.Paint();
    t.Click(t.At(0, 1));
    const int steps = t.Steps();
    wxImage during;
    bool arc = false;
    t.DragWithIdle(t.At(2.5, 1), t.At(2.5, 3), [&] {
        arc = dynamic_cast<vxDrawView::SelectMode::LineInfinite*>(t.Select()->lineHandle.get())->showRotation;
        during = t.v.Paint();
    });
    EXPECT_TRUE(arc);
    FigureView::Save(during, "line_handle_rotation_arc");
    const s_line after = LineOf(line);
    EXPECT_LE(DistanceToLine(s_point(0.0, 1.0), after), 1e-9);
    EXPECT_LE(DistanceToLine(t.World(t.At(2.5, 3)), after), t.OnePixel());
    EXPECT_EQ(t.StepsSince(steps), std::vector<std::string>{"Drag Selection"});
}

TEST(LineHandle, AMarqueeWithALineSelectedRecordsNothing)
{
    HandleScene t;
    t.Doc().AddLineInfinite(LineThroughPoints(s_point(-3.0, 1.0), s_point(3.0, 1.0), s_line()), {});
    t.v.Paint();
    t.Click(t.At(0, 1));
    const int steps = t.Steps();
    const std::string dump = t.Dump();
    // Far from the line: the select mode's rubber band.
    t.DragWithIdle(t.At(-2, -3), t.At(2, -4));
    EXPECT_EQ(t.Steps(), steps);
    EXPECT_EQ(t.Dump(), dump);
}

TEST(AxisHandle, DraggingAnAxisRescalesItWithTheGrabbedValueUnderThePointer)
{
    HandleScene t;
    t.Doc().documentMode = 1;
    t.Doc().AddAxes();
    t.v.Paint();
    vxItemShared xAxis;
    for (const auto& axis : t.All<vxLineAxis>())
        if (axis->GetAxis() == 0)
            xAxis = axis;
    ASSERT_TRUE(xAxis);
    // Selected as a click on it selects it, the handle where it was clicked.
    SelectOnly(t.Doc(), {xAxis});
    t.Select()->OnSelectionChanged(&t.Doc(), t.At(2, 0), true);
    ASSERT_NE(t.Select()->lineHandle, nullptr);
    const double sy = t.v.Transform().GetScaleY();
    const wxPoint to = t.At(4, 0) + wxPoint(0, 5);
    t.DragWithIdle(t.At(2, 0) + wxPoint(0, 5), to);
    // The value 2 grabbed is under the pointer now; the other axis kept its scale.
    EXPECT_NEAR(t.World(to).x.value, 2.0, t.OnePixel());
    EXPECT_DOUBLE_EQ(t.v.Transform().GetScaleY(), sy);
    // Across the origin nothing changes.
    const double sx = t.v.Transform().GetScaleX();
    t.Move(t.At(2, 0));
    t.Press(t.At(2, 0));
    t.Idle();
    t.Move(t.At(-2, 0), true);
    t.Idle();
    t.Idle();
    t.Release(t.At(-2, 0));
    EXPECT_DOUBLE_EQ(t.v.Transform().GetScaleX(), sx);
}

TEST(FunctionHandle, ADragOnADraggableCurveAddsAControlPointAndBendsTheCurve)
{
    HandleScene t;
    const vxItemShared graph = AddDraggableParabola(t.Doc());
    ASSERT_TRUE(graph);
    t.v.Paint();
    t.Click(t.At(2, 0));
    ASSERT_TRUE(graph->IsSelected());
    ASSERT_NE(t.Select()->functionHandle, nullptr);
    const int steps = t.Steps();
    const std::string dump = t.Dump();
    wxImage during;
    t.DragWithIdle(t.At(2, 0), t.At(2, 2), [&] { during = t.v.Paint(); });
    auto* handle = dynamic_cast<vxDrawView::SelectMode::Function*>(t.Select()->functionHandle.get());
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->controlPoints.size(), 1u);
    // The curve passes through the pointer.
    const auto* curve = dynamic_cast<const gcurve*>(graph->GetEngineObject().Get());
    ASSERT_NE(curve, nullptr);
    const s_point pointer = t.World(t.At(2, 2));
    SCReal tt(0.0);
    const s_point foot = curve->ProjectPoint(pointer, &tt);
    EXPECT_LE(std::hypot(foot.x.value - pointer.x.value, foot.y.value - pointer.y.value), 2 * t.OnePixel());
    EXPECT_EQ(t.StepsSince(steps), std::vector<std::string>{"Drag Selection"});
    FigureView::Save(during, "function_handle_control_point");
    ops::History(t.Doc()).Undo();
    EXPECT_EQ(t.Dump(), dump);
}

TEST(FunctionHandle, ControlPointsAreGrabbedAgainUpToTheCurvesCapacity)
{
    HandleScene t;
    const vxItemShared graph = AddDraggableParabola(t.Doc());
    t.v.Paint();
    t.Click(t.At(2, 0));
    // The select mode may make the handle again on a press; the current one.
    const auto handleNow = [&] {
        return dynamic_cast<vxDrawView::SelectMode::Function*>(t.Select()->functionHandle.get());
    };
    ASSERT_NE(handleNow(), nullptr);
    const auto* curve = dynamic_cast<const gcurve*>(graph->GetEngineObject().Get());
    ASSERT_NE(curve, nullptr);
    const auto throughPointer = [&](const wxPoint& device) {
        const s_point pointer = t.World(device);
        SCReal parameter(0.0);
        const s_point foot = curve->ProjectPoint(pointer, &parameter);
        return std::hypot(foot.x.value - pointer.x.value, foot.y.value - pointer.y.value) <= 2 * t.OnePixel();
    };
    t.DragWithIdle(t.At(2, 0), t.At(2, 2));
    ASSERT_TRUE(graph->IsSelected());
    ASSERT_NE(handleNow(), nullptr) << t.View().GetCurrentModeKind();
    ASSERT_EQ(handleNow()->controlPoints.size(), 1u);
    // The label of the point's parameter right of and below its circle.
    const wxImage picture = t.v.Paint();
    const wxPoint d = t.v.Transform().WorldToDevice(handleNow()->controlPoints[0].position);
    int dark = 0;
    for (int y = d.y + 4; y < d.y + 24; ++y)
        for (int x0 = d.x + 4; x0 < d.x + 24; ++x0)
            dark += Near(picture, x0, y, *wxBLACK, 90) ? 1 : 0;
    EXPECT_GT(dark, 3);
    // A press on the point moves it: no second point.
    const wxPoint grabbed = t.v.Transform().WorldToDevice(handleNow()->controlPoints[0].position);
    t.DragWithIdle(grabbed + wxPoint(2, 1), t.At(2, 3));
    ASSERT_NE(handleNow(), nullptr);
    EXPECT_EQ(handleNow()->controlPoints.size(), 1u);
    EXPECT_TRUE(throughPointer(t.At(2, 3)));
    // A second point elsewhere; the curve then holds both, and a third is refused.
    // (Not at x = -2, where the even curve is held by the first point too,
    // nor at x = 0, whose parameter 0 the engine's answer cannot tell from
    // a refusal.)
    const wxPoint second = t.v.Transform().WorldToDevice(s_point(-1.0, curve->PointAt(SCReal(-1.0)).y.value));
    t.DragWithIdle(second, t.At(-1, 1));
    ASSERT_NE(handleNow(), nullptr);
    EXPECT_EQ(handleNow()->controlPoints.size(), 2u);
    EXPECT_TRUE(throughPointer(t.At(-1, 1)));
    EXPECT_TRUE(throughPointer(t.At(2, 3)));
    const wxPoint third = t.v.Transform().WorldToDevice(s_point(0.5, curve->PointAt(SCReal(0.5)).y.value));
    t.DragWithIdle(third, third + wxPoint(0, -30));
    ASSERT_NE(handleNow(), nullptr);
    EXPECT_EQ(handleNow()->controlPoints.size(), 2u);
    // A double click re-arms like a press and makes nothing.
    wxMouseEvent twice = MouseEvent(wxEVT_LEFT_DCLICK, third.x, third.y, true);
    EXPECT_FALSE(handleNow()->OnMouse(&t.View(), twice));
    EXPECT_TRUE(handleNow()->active);
    EXPECT_TRUE(handleNow()->newPointPending);
    // A release away from the curve after a drag on it is the handle's.
    wxMouseEvent away = MouseEvent(wxEVT_LEFT_UP, third.x + 200, third.y - 200, false);
    EXPECT_TRUE(handleNow()->OnMouse(&t.View(), away));
}
