// A point run along a function graph in the running program: a point and
// y = x^2/4 selected with the mouse, Constrain > Proportional Point walked
// with the keys and the value t typed, then t animated from the Variables
// pane, frame by frame on a clock the test moves by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <wx/listctrl.h>

#include "DeskTestSupport.h"
#include "PanelTestSupport.h"
#include "items/vxPointProportional.h"
#include "mathlayout/MUIEditor.h"
#include "view/modes/vxEditModes.h"
#include "toolkit/SmallControls.h"
#include "toolkit/WxText.h"

namespace {

std::u16string EditText(vxDrawView* view)
{
    auto* edit = dynamic_cast<vxDrawView::EditMode*>(view->GetCurrentMode().get());
    return edit != nullptr && edit->GetEditor() != nullptr ? edit->GetEditor()->GetRoot()->ToLinearText()
                                                            : u"<no edit>";
}

// The pixels within r of the device position that are not near white.
int InkNear(const wxImage& image, const wxPoint& at, int r)
{
    int ink = 0;
    for (int y = at.y - r; y <= at.y + r; ++y)
        for (int x = at.x - r; x <= at.x + r; ++x)
            if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() &&
                image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 200)
                ++ink;
    return ink;
}

}  // namespace

TEST(PointAlongGraph, AProportionalPointOnAParabolaRunsAlongItWhenItsValueIsAnimated)
{
    Desk d;
    ASSERT_NE(d.View(), nullptr);
    vxDoc& doc = *d.Doc();
    // y = x^2/4 over [-4, 4], as the function command and its equation make it.
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    vxDoc::FunctionRecord record;
    record.first = record.third = x;
    record.second = vxValue::ConstructFromText(u"x^2/4", 0).GetExpression(0).AsSymScalar();
    record.start = SCReal(-4.0), record.end = SCReal(4.0);
    const vxItemShared graph = doc.AddFunction(record).lock();
    ASSERT_TRUE(graph);
    vxValue equation = vxValue::ConstructFromText(u"x^2/4", 0);
    ASSERT_FALSE(doc.AddFunctionEquationConstraint(graph, equation, 0).expired());
    const vxItemShared p = doc.AddPointAtPosition(s_point(1.0, 3.0), SCReal(0.0)).lock();
    ASSERT_TRUE(p);
    doc.UpdateAllViews();
    d.WaitForResults();
    d.Shot("point_along_graph_1_before");

    // The point, then the graph with Shift, by the mouse.
    d.Click(d.Device(s_point(1.0, 3.0)));
    d.Click(d.Device(s_point(-2.0, 1.0)), true);
    ASSERT_EQ(doc.GetSelectionCount(), 2u) << "the point and the graph are selected";
    EXPECT_TRUE((doc.GetEnabledCommands() >> 45) & 1) << "Proportional Point is offered";
    ASSERT_TRUE(d.Menu('c', "CONSTRAIN_POINT_PROPORTIONAL"));
    ASSERT_EQ(d.All<vxPointProportional>().size(), 1u);
    ASSERT_EQ(d.View()->GetModeCount(), 2u) << "the value edit is open";
    // The proposed name replaced by t.
    for (std::size_t i = 0, n = EditText(d.View()).size(); i < n + 2; ++i)
        d.Key(WXK_BACK);
    d.Key('t');
    EXPECT_EQ(EditText(d.View()), u"t");
    d.Shot("point_along_graph_2_value_typed");
    d.Key(WXK_RETURN);
    EXPECT_EQ(d.View()->GetModeCount(), 1u);
    const auto fixed = d.All<vxPointProportional>();
    ASSERT_EQ(fixed.size(), 1u);
    EXPECT_EQ(fixed[0]->GetValueText(), u"t");
    d.WaitForResults();
    const s_point placed = p->GetEngineObject()->as_point();
    EXPECT_NEAR(placed.y.value, placed.x.value * placed.x.value / 4.0, 1e-9) << "on the graph";

    // t runs over the graph's x range in the Variables pane.
    auto* panel = FramePanel<vxToolPanelVariables>(&d.Frame(), "Variables");
    ASSERT_NE(panel, nullptr);
    auto owned = std::make_unique<SteppedClock>();
    SteppedClock* clock = owned.get();
    panel->SetAnimationClock(std::move(owned));
    doc.GetVariables().Refresh();
    ASSERT_EQ(doc.GetVariables().entries.count(u"t"), 1u);
    {
        vxDocUndo step(&doc, "animate t");
        vxVariable& t = doc.GetVariables().FindOrInsert(u"t");
        EXPECT_EQ(t.minimum.value, -4.0);
        EXPECT_EQ(t.maximum.value, 4.0);
        t.flag = true;  // locked: the value drives the figure
        t.animationMode = 0;
        t.stepsDivisor = 8;  // seconds over the range: 1 per second
        doc.GetVariables().ApplyOne(u"t");
        step.Commit();
    }
    EXPECT_EQ(panel->HandleMessage(PanelMessage(2, 0, &doc)), 1);
    auto* list = PanelControl<wxListCtrl>(panel, "wxID_PV_LIST");
    ASSERT_NE(list, nullptr);
    wxListEvent select(wxEVT_LIST_ITEM_SELECTED, list->GetId());
    select.SetEventObject(list);
    select.m_itemIndex = list->FindItem(-1, ToWxString(std::u16string(u"t")));
    ASSERT_GE(select.m_itemIndex, 0);
    list->GetEventHandler()->ProcessEvent(select);
    auto* play = PanelControl<wxBitmapButtonEx>(panel, "wxID_PVD_PLAY");
    ASSERT_NE(play, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, play->GetId());
    click.SetEventObject(play);
    play->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(panel->GetAnimationState(), vxToolPanelVariables::kPlaying);

    // Every frame: the point at (t, t^2/4) for the value t has, and drawn there.
    const char* shots[] = {"point_along_graph_3_frame_1", "point_along_graph_4_frame_2",
                           "point_along_graph_5_frame_3", "point_along_graph_6_frame_4"};
    for (int frame = 0; frame < 7; ++frame) {
        clock->now += 1000;
        wxIdleEvent idle;
        panel->GetEventHandler()->ProcessEvent(idle);
        d.Pause(2);
        const double t = doc.GetVariables().GetVariable(u"t").value.GetValue().value;
        SCOPED_TRACE("t = " + std::to_string(t));
        EXPECT_NEAR(t, -4.0 + frame + 1.0, 1e-9);
        const s_point at = p->GetEngineObject()->as_point();
        EXPECT_NEAR(at.x.value, t, 1e-9);
        EXPECT_NEAR(at.y.value, t * t / 4.0, 1e-9);
        SymScalar ex, ey;
        ASSERT_TRUE(doc.GetFigureEngine()->MeasureCoordinates(p->GetEngineObject(), ex, ey));
        ex.ReevaluateNumeric(), ey.ReevaluateNumeric();
        EXPECT_NEAR(ex.GetValue().value, t, 1e-9);
        EXPECT_NEAR(ey.GetValue().value, t * t / 4.0, 1e-9);
        const wxImage image = frame % 2 == 0 ? d.Shot(shots[frame / 2]) : ReadBackCanvas(d.Canvas());
        // The point's mark where it is: more ink than on the bare graph two
        // units along.
        const double u = t > 0 ? t - 2.0 : t + 2.0;
        EXPECT_GT(InkNear(image, d.Device(at), 3), InkNear(image, d.Device(s_point(u, u * u / 4.0)), 3) + 4)
            << "the point is drawn where it is";
    }
    wxCommandEvent stopClick(wxEVT_BUTTON, PanelControl<wxBitmapButtonEx>(panel, "wxID_PVD_STOP")->GetId());
    stopClick.SetEventObject(PanelControl<wxBitmapButtonEx>(panel, "wxID_PVD_STOP"));
    PanelControl<wxBitmapButtonEx>(panel, "wxID_PVD_STOP")->GetEventHandler()->ProcessEvent(stopClick);
    EXPECT_EQ(panel->GetAnimationState(), vxToolPanelVariables::kStopped);
}
