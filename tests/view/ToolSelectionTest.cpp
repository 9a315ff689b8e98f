// Choosing tools: the mode each tool command makes, the check mark of the
// active tool, graph documents and the conflict lock, the move-or-pan
// choice under the real keyboard state, and the drag-grid mode moving the
// figure (one undo step per drag) or panning the view (none).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/cmdproc.h>
#include <wx/uiaction.h>

#include "FigureViewSupport.h"
#include "InputTestSupport.h"
#include "document/vxDoc.h"
#include "items/vxViewTransform.h"
#include "view/modes/vxDragGridMode.h"
#include "view/modes/vxSelectMode.h"
#include "view/modes/vxBoxDialogs.h"

namespace {

// Every tool command with the kind of the mode it makes (-1: none of its own).
const std::vector<std::pair<std::string, int>> kTools = {
    {"EDIT_SELECT_MODE", 0},        {"EDIT_DRAG_GRID_MODE", 3},     {"VIEW_PAN_MODE", 30},
    {"DRAW_POINT_MODE", 4},         {"DRAW_LINE_SEGMENT_MODE", 5},  {"DRAW_LINE_VECTOR_MODE", 8},
    {"DRAW_LINE_INFINITE_MODE", 6}, {"DRAW_CIRCLE_MODE", 9},        {"DRAW_NGON_MODE", 39},
    {"DRAW_POLYGON_MODE", 7},       {"DRAW_ELLIPSE_MODE", 10},      {"DRAW_PARABOLA_MODE", 12},
    {"DRAW_HYPERBOLA_MODE", 11},    {"DRAW_TEXT_MODE", 23},         {"DRAW_PICTURE_MODE", 32},
    {"DRAW_PLOT_MODE", 33},         {"DRAW_TABLE_MODE", 34},        {"DRAW_EXPRESSION_MODE", 24},
    {"DRAW_EXPRESSION_ANNOTATION_MODE", 25}, {"DRAW_CURVE_APPROXIMATION", 13}, {"DRAW_ARC", 37},
    {"DRAW_FUNCTION", -1},
};

// The plot and table tools wait for their dialogs: makers that answer
// none (as Cancel) for the test's life.
struct BoxDialogsInstalled {
    BoxDialogsInstalled()
    {
        plot = vxPlotDialog::SetMaker([](vxDoc*, wxWindow*, const wxString&) { return nullptr; });
        table = vxTableDialog::SetMaker([](vxDoc*) { return nullptr; });
    }
    ~BoxDialogsInstalled()
    {
        vxPlotDialog::SetMaker(plot);
        vxTableDialog::SetMaker(table);
    }
    vxPlotDialog::Maker plot;
    vxTableDialog::Maker table;
};

TEST(ToolCommands, EachToolMakesItsModeAndOnlyItsCommandIsChecked)
{
    const BoxDialogsInstalled dialogs;
    ASSERT_TRUE(vxPlotDialog::IsAvailable());
    FigureView figure;
    vxDrawView& view = figure.View();
    for (const auto& [name, kind] : kTools) {
        if (kind < 0)
            continue;
        RunMenu(view, "EDIT_SELECT_MODE");
        RunMenu(view, name);
        EXPECT_EQ(view.GetCurrentModeKind(), kind) << name;
        EXPECT_EQ(view.GetModeCount(), 1u) << name;
        for (const auto& [other, otherKind] : kTools) {
            const UpdateState state = AskUpdate(view, other);
            EXPECT_EQ(state.checked, other == name) << name << " active, " << other << " asked";
            EXPECT_TRUE(state.enabled) << other;
        }
    }
    // Dragging items shows the select tool; other modes check no tool.
    for (const auto& [kind, checked] : std::vector<std::pair<int, std::string>>{{1, "EDIT_SELECT_MODE"}, {22, ""}, {35, ""}}) {
        view.PushMode(std::make_shared<KindMode>(kind));
        for (const auto& [other, otherKind] : kTools)
            EXPECT_EQ(AskUpdate(view, other).checked, other == checked) << kind << " " << other;
        view.PopMode();
    }
}

TEST(ToolCommands, MoveAndPanKeepTheirModeWhenChosenAgainAndOnlyDrawingToolsClearTheSelection)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    const vxItemShared point = AddPoint(figure.Doc(), 1, 2);
    for (const std::string& name : {std::string("EDIT_DRAG_GRID_MODE"), std::string("VIEW_PAN_MODE")}) {
        RunMenu(view, "EDIT_SELECT_MODE");
        point->SetSelected(true);
        figure.Doc().SelectionChanged();
        RunMenu(view, name);
        const vxDrawView::ModeShared chosen = view.GetCurrentMode();
        RunMenu(view, name);
        EXPECT_EQ(view.GetCurrentMode(), chosen) << name << " chosen again keeps it";
        EXPECT_EQ(figure.Doc().GetSelectionCount(), 1u) << name << " keeps the selection";
        EXPECT_TRUE(static_cast<vxDrawView::DragGridMode*>(chosen.get())->tool);
    }
    RunMenu(view, "DRAW_CIRCLE_MODE");
    EXPECT_EQ(figure.Doc().GetSelectionCount(), 0u);
    // Without an active mode the move and pan tools do nothing.
    view.PopAllModes();
    RunMenu(view, "EDIT_DRAG_GRID_MODE");
    RunMenu(view, "VIEW_PAN_MODE");
    EXPECT_EQ(view.GetModeCount(), 0u);
    view.SetMode(std::make_shared<vxDrawView::SelectMode>(&view));
}

TEST(ToolCommands, GraphDocumentsWithdrawTheFigureToolsAndTheLockWithdrawsEveryTool)
{
    const BoxDialogsInstalled dialogs;
    FigureView figure;
    vxDrawView& view = figure.View();
    const std::set<std::string> notInGraphs = {
        "DRAW_LINE_SEGMENT_MODE", "DRAW_LINE_VECTOR_MODE", "DRAW_LINE_INFINITE_MODE", "DRAW_CIRCLE_MODE",
        "DRAW_NGON_MODE", "DRAW_POLYGON_MODE", "DRAW_ELLIPSE_MODE", "DRAW_PARABOLA_MODE", "DRAW_HYPERBOLA_MODE",
        "DRAW_PLOT_MODE", "DRAW_TABLE_MODE"};
    figure.Doc().documentMode = 1;
    for (const auto& [active, kind] : kTools) {
        if (kind < 0)
            continue;
        // Active even where it is withdrawn: unchecked and disabled all the same.
        view.SetMode(std::make_shared<KindMode>(kind == 0 ? 1 : kind));
        for (const auto& [name, other] : kTools) {
            const UpdateState state = AskUpdate(view, name);
            const bool offered = notInGraphs.count(name) == 0;
            EXPECT_EQ(state.enabled, offered) << name;
            EXPECT_EQ(state.checked, offered && name == active) << name << " with " << active << " active";
        }
    }
    figure.Doc().documentMode = 0;
    view.toolsLocked = true;
    for (const auto& [name, kind] : kTools)
        EXPECT_FALSE(AskUpdate(view, name).enabled) << name;
    EXPECT_FALSE(AskUpdate(view, "MOVE_OR_PAN_MODE").enabled);
    view.toolsLocked = false;
    EXPECT_TRUE(AskUpdate(view, "MOVE_OR_PAN_MODE").enabled);
}

// Holds a key down on the display for as long as it lives.
class HeldKey {
public:
    explicit HeldKey(int key) : key_(key)
    {
        if (key_ != 0)
            simulator_.KeyDown(key_);
        wxYield();
    }
    ~HeldKey()
    {
        if (key_ != 0)
            simulator_.KeyUp(key_);
        wxYield();
    }

private:
    wxUIActionSimulator simulator_;
    int key_;
};

TEST(MoveOrPan, AltMovesCtrlPansAndOtherwiseTheStartUpDefaultAlsoForTheTooltip)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    auto* bar = new wxAuiToolBar(view.GetCanvas()->GetParent());
    bar->AddTool(wxXmlResource::GetXRCID("MOVE_OR_PAN_MODE"), "Move or pan", wxBitmap(16, 16), "Move or pan");
    bar->Realize();
    struct Case {
        int key;
        bool actOnGeometry;
        int kind;
        const char* tip;
    };
    const Case cases[] = {{WXK_ALT, true, 3, "Move geometry"},    {WXK_CONTROL, true, 30, "Pan by dragging"},
                          {0, true, 3, "Move geometry"},          {0, false, 30, "Pan by dragging"},
                          {WXK_ALT, false, 3, "Move geometry"},   {WXK_CONTROL, false, 30, "Pan by dragging"}};
    for (const Case& c : cases) {
        vxDrawView::actOnGeometryByDefault = c.actOnGeometry;
        RunMenu(view, "EDIT_SELECT_MODE");
        {
            HeldKey held(c.key);
            ASSERT_EQ(wxGetKeyState(WXK_ALT), c.key == WXK_ALT) << "the display's key state";
            RunMenu(view, "MOVE_OR_PAN_MODE");
            AskUpdate(view, "MOVE_OR_PAN_MODE", bar);
            // (Releasing Ctrl afterwards turns the pan tool into moving.)
            EXPECT_EQ(view.GetCurrentModeKind(), c.kind) << c.key << " default " << c.actOnGeometry;
        }
        EXPECT_TRUE(AskUpdate(view, "MOVE_OR_PAN_MODE").checked);
        EXPECT_EQ(bar->FindTool(wxXmlResource::GetXRCID("MOVE_OR_PAN_MODE"))->GetShortHelp(), c.tip) << c.key;
    }
    vxDrawView::actOnGeometryByDefault = true;
    RunMenu(view, "EDIT_SELECT_MODE");
    EXPECT_FALSE(AskUpdate(view, "MOVE_OR_PAN_MODE").checked);
}

TEST(DragGrid, KeysSwitchBetweenPanningAndMovingAndTheCheckFollows)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    RunMenu(view, "VIEW_PAN_MODE");
    ASSERT_EQ(view.GetCurrentModeKind(), 30);
    // Any key released without Ctrl turns the pan tool into the move tool.
    wxKeyEvent shiftUp = KeyEvent(wxEVT_KEY_UP, WXK_SHIFT);
    SendToCanvas(figure.Canvas(), shiftUp);
    EXPECT_EQ(view.GetCurrentModeKind(), 3);
    EXPECT_TRUE(AskUpdate(view, "EDIT_DRAG_GRID_MODE").checked);
    EXPECT_FALSE(AskUpdate(view, "VIEW_PAN_MODE").checked);
    EXPECT_EQ(figure.Doc().GetUndoDepth(), 0) << "no step is held open between drags";
    // Ctrl pressed (the toolkit may report Ctrl's own press without Ctrl).
    wxKeyEvent ctrlDown = KeyEvent(wxEVT_KEY_DOWN, WXK_CONTROL, false);
    SendToCanvas(figure.Canvas(), ctrlDown);
    EXPECT_EQ(view.GetCurrentModeKind(), 30);
    // Ctrl's own release, reported with Ctrl still down, ends the panning.
    wxKeyEvent ctrlUp = KeyEvent(wxEVT_KEY_UP, WXK_CONTROL, true);
    SendToCanvas(figure.Canvas(), ctrlUp);
    EXPECT_EQ(view.GetCurrentModeKind(), 3);
    // Another key released while Ctrl is held keeps panning.
    SendToCanvas(figure.Canvas(), ctrlDown);
    wxKeyEvent letterUp = KeyEvent(wxEVT_KEY_UP, 'A', true);
    SendToCanvas(figure.Canvas(), letterUp);
    EXPECT_EQ(view.GetCurrentModeKind(), 30);
}

int HistoryCount(vxDoc& doc) { return static_cast<int>(doc.GetCommandProcessor()->GetCommands().GetCount()); }

void LeftDrag(vxCanvas& canvas, const std::vector<wxPoint>& path)
{
    wxMouseEvent down = MouseEvent(wxEVT_LEFT_DOWN, path.front().x, path.front().y, true);
    SendToCanvas(canvas, down);
    for (const wxPoint& p : path) {
        wxMouseEvent motion = MouseEvent(wxEVT_MOTION, p.x, p.y, true);
        SendToCanvas(canvas, motion);
    }
    wxMouseEvent up = MouseEvent(wxEVT_LEFT_UP, path.back().x, path.back().y);
    SendToCanvas(canvas, up);
}

TEST(DragGrid, EachMovingDragIsOneStepAClickNoneAndPanningChangesOnlyTheView)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    vxViewTransform& transform = figure.Transform();
    AddPoint(figure.Doc(), 0, 0);
    figure.Doc().Modify(false);
    const int start = HistoryCount(figure.Doc());
    RunMenu(view, "EDIT_DRAG_GRID_MODE");
    ASSERT_EQ(view.GetCurrentModeKind(), 3);

    const wxPoint before = transform.WorldToDevice(s_point(0.0, 0.0));
    LeftDrag(figure.Canvas(), {{100, 100}, {110, 100}, {130, 90}, {150, 80}});
    const wxPoint after = transform.WorldToDevice(s_point(0.0, 0.0));
    EXPECT_NEAR(after.x - before.x, 50, 1);
    EXPECT_NEAR(after.y - before.y, -20, 1);
    EXPECT_EQ(HistoryCount(figure.Doc()), start + 1);
    EXPECT_EQ(figure.Doc().GetCommandProcessor()->GetCurrentCommand()->GetName(), "Move Geometry");
    EXPECT_TRUE(figure.Doc().IsModified());
    EXPECT_EQ(figure.Doc().GetUndoDepth(), 0);

    // A press, one motion and the release move nothing and leave no step.
    LeftDrag(figure.Canvas(), {{200, 200}});
    wxMouseEvent click = MouseEvent(wxEVT_LEFT_DOWN, 200, 200, true);
    SendToCanvas(figure.Canvas(), click);
    wxMouseEvent clickUp = MouseEvent(wxEVT_LEFT_UP, 200, 200);
    SendToCanvas(figure.Canvas(), clickUp);
    EXPECT_EQ(HistoryCount(figure.Doc()), start + 1);
    EXPECT_EQ(transform.WorldToDevice(s_point(0.0, 0.0)), after);
    // The right button does not drag the tool.
    wxMouseEvent rightMotion = MouseEvent(wxEVT_MOTION, 10, 10, false, true);
    view.GetCurrentMode()->OnMouse(rightMotion);
    EXPECT_FALSE(static_cast<vxDrawView::DragGridMode*>(view.GetCurrentMode().get())->dragging);

    // Panning: the figure follows the drag on the screen, no step, not modified.
    figure.Doc().Modify(false);
    RunMenu(view, "VIEW_PAN_MODE");
    LeftDrag(figure.Canvas(), {{100, 100}, {90, 100}, {60, 130}});
    const wxPoint panned = transform.WorldToDevice(s_point(0.0, 0.0));
    EXPECT_NEAR(panned.x - after.x, -40, 1);
    EXPECT_NEAR(panned.y - after.y, 30, 1);
    EXPECT_EQ(HistoryCount(figure.Doc()), start + 1);
    EXPECT_FALSE(figure.Doc().IsModified());
    EXPECT_EQ(view.GetCurrentMode()->GetStatusText(), "Panning view");
}

}  // namespace
