// The figure of a point on a circle whose radius to it has a typed
// direction, built as a new user builds it, by clicks, the menus' keys and
// the Variables pane: the circle about A through B, C on it, a free D, the
// midpoint E of C and D, A held at (0, 0), the radius 2, D held at (4, 0),
// the segment A-C in direction t, C's exact coordinates calculated. With t
// locked and typed, C lies at direction t from A (the segment's end minus
// its start) and its exact coordinates at t are where it is drawn, for a
// value that turns the segment past a quarter turn too.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "AppTestSupport.h"
#include "DeskTestSupport.h"
#include "PanelTestSupport.h"
#include "app/vxToolPanelVariables.h"
#include "document/vxDoc.h"
#include "document/vxResult.h"
#include "engine/symgeom/SymVector.h"
#include "items/vxCircle.h"
#include "items/vxCoordinate.h"
#include "items/vxDirection.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"

namespace {

s_point At(const vxItemShared& point) { return point->GetEngineObject()->as_point(); }

// The value at the engine's t of an exact coordinate.
double AtT(Desk& d, SymScalar s)
{
    SymScalar t;
    if (d.Doc()->GetFigureEngine()->variableEngine.FindVariableByText(u"t", &t))
        s = s.SubstituteVariable(SymScalar::ConstructVariableText(u"t", SCReal(0.0)),
                                 SymScalar::ConstructReal(t.GetValue()), true);
    s.MakeUnique();
    s.ReevaluateNumeric();
    return s.GetValue().value;
}

// Selects the items under the clicks (Shift for the later ones), runs the
// menu command and types the value into its edit.
void Constrain(Desk& d, std::initializer_list<wxPoint> at, int menu, const char* command, const char* typed)
{
    bool first = true;
    for (const wxPoint& p : at) {
        d.Click(p, !first);
        first = false;
    }
    ASSERT_EQ(d.Doc()->GetSelectionCount(), at.size()) << command;
    ASSERT_TRUE(d.Menu(menu, command)) << command;
    if (typed != nullptr) {
        d.user.Text(typed);
        d.Pause(4);
    }
    d.Key(WXK_RETURN);
    d.Pause(4);
}

}  // namespace

TEST(DirectionBranchesFrame, ATypedDirectionPutsThePointThereAndItsExactCoordinatesFollow)
{
    Desk d;
    ASSERT_NE(d.View(), nullptr);
    const wxSize size = d.Canvas()->GetClientSize();
    // C first drawn at about 60 degrees, where 0.5 is met and 3 is past a
    // quarter turn from it.
    const wxPoint a(size.x / 3, size.y / 2), b(a.x + 90, a.y), c(a.x + 45, a.y - 78), dd(a.x + 200, a.y + 10);
    d.ClickTool("DRAW_CIRCLE_MODE");
    d.Click(a);
    d.Click(b);
    d.ClickTool("DRAW_POINT_MODE");
    d.Click(c);
    d.Click(dd);
    d.ClickTool("EDIT_SELECT_MODE");
    ASSERT_EQ(d.All<vxCircle>().size(), 1u);
    const vxItemShared A = PointAt(d, a), C = PointAt(d, c), D = PointAt(d, dd);
    ASSERT_TRUE(A && C && D);
    d.Click(c);
    d.Click(dd, true);
    ASSERT_TRUE(d.Menu('u', "CONSTRUCT_MIDPOINT"));
    d.ClickTool("EDIT_SELECT_MODE");
    d.Shot("direction_branches_1_drawn");

    Constrain(d, {a}, 'c', "CONSTRAIN_COORDINATE", "(0,0)");
    if (HasFatalFailure())
        return;
    // The circle, away from its points.
    const s_point centre = At(A);
    const double r = std::hypot(At(C).x.value - centre.x.value, At(C).y.value - centre.y.value);
    Constrain(d, {d.Device(s_point(centre.x.value, centre.y.value - r))}, 'c', "CONSTRAIN_CIRCLE_RADIUS", "2");
    if (HasFatalFailure())
        return;
    Constrain(d, {d.Device(At(D))}, 'c', "CONSTRAIN_COORDINATE", "(4,0)");
    if (HasFatalFailure())
        return;
    ASSERT_NEAR(At(A).x.value, 0, 1e-9);
    ASSERT_NEAR(At(D).x.value, 4, 1e-9);
    d.ClickTool("DRAW_LINE_SEGMENT_MODE");
    d.Click(d.Device(At(A)));
    d.Click(d.Device(At(C)));
    d.ClickTool("EDIT_SELECT_MODE");
    const auto segments = d.All<vxLineSegment>();
    ASSERT_EQ(segments.size(), 1u);
    Constrain(d, {Middle(d.Device(At(A)), d.Device(At(C)))}, 'c', "CONSTRAIN_DIRECTION", "t");
    if (HasFatalFailure())
        return;
    ASSERT_EQ(d.All<vxDirectionConstraint>().size(), 1u);
    d.Click(d.Device(At(C)));
    ASSERT_TRUE(d.Menu('t', "CALC_COORDINATE_SYMBOLIC"));
    d.WaitForResults();
    const auto measures = d.All<vxCoordinateMeasure>();
    ASSERT_EQ(measures.size(), 1u);

    // The Variables pane: t selected, locked, and its values typed.
    auto* panel = FramePanel<vxToolPanelVariables>(d.run.Frame(), "Variables");
    ASSERT_NE(panel, nullptr);
    auto* list = PanelControl<wxListCtrl>(panel, "wxID_PV_LIST");
    auto* value = PanelControl<wxTextCtrl>(panel, "wxID_PVD_VALUE");
    ASSERT_TRUE(list && value);
    d.Pause(6);
    const long row = list->FindItem(-1, "t");
    ASSERT_GE(row, 0) << "t is listed";
    wxRect rowRect;
    ASSERT_TRUE(list->GetItemRect(row, rowRect));
    d.user.MouseMove(list->ClientToScreen(wxPoint(rowRect.x + 10, rowRect.y + rowRect.height / 2)));
    d.Pause(2);
    d.user.MouseClick();
    d.Pause(6);
    if (!d.Doc()->GetVariables().GetVariable(u"t").flag)
        d.ClickPaneButton("wxID_PVD_LOCKED");
    ASSERT_TRUE(d.Doc()->GetVariables().GetVariable(u"t").flag) << "t is locked";
    int shot = 2;
    for (const char* typed : {"0.5", "3", "4.5", "0.5"}) {
        SCOPED_TRACE(std::string("t = ") + typed);
        // The value typed and accepted with Enter, as the pane's own tests
        // type it: the field then never holds the focus a closing frame
        // would take from it.
        value->ChangeValue(typed);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, value->GetId());
        enter.SetEventObject(value);
        value->GetEventHandler()->ProcessEvent(enter);
        d.WaitForResults();
        const double t = std::stod(typed);
        EXPECT_DOUBLE_EQ(d.Doc()->GetVariables().GetVariable(u"t").value.GetValue().value, t);
        const s_point pa = At(A), pc = At(C);
        EXPECT_NEAR(pc.x.value - pa.x.value, 2 * std::cos(t), 1e-9);
        EXPECT_NEAR(pc.y.value - pa.y.value, 2 * std::sin(t), 1e-9);
        vxResult result;
        measures[0]->GetResult(result);
        EXPECT_EQ(result.status, vxResultComplete);
        const SymExpression shown = result.latest.GetExpression(0);
        const auto* exact = dynamic_cast<const SymVector*>(shown.GetObject());
        ASSERT_NE(exact, nullptr);
        EXPECT_NEAR(AtT(d, exact->GetX()), pc.x.value, 1e-9);
        EXPECT_NEAR(AtT(d, exact->GetY()), pc.y.value, 1e-9);
        d.Shot(("direction_branches_" + std::to_string(shot++) + "_t_" + typed).c_str());
    }
}
