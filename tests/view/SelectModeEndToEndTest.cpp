// The select tool as a user meets it: real pointer input through the X
// server (wxUIActionSimulator), the screen read back after each gesture.
#include <gtest/gtest.h>

#include <cmath>

#include <wx/cmdproc.h>
#include <wx/uiaction.h>

#include "FigureViewSupport.h"
#include "ViewTestSupport.h"
#include "items/vxPoint.h"
#include "items/vxViewTransform.h"
#include "view/modes/vxSelectMode.h"

namespace {

// A figure page in the test frame with points, the select tool active.
class Desk {
public:
    // The order matters: the view is looked up from the new document, and the frame is raised and
    // settled before any gesture, because simulated input goes to whatever window lies under the
    // real pointer.
    Desk()
    {
        doc = harness.NewFigure();
        view = harness.ViewOf(doc);
        harness.frame->Raise();
        harness.Settle();
        view->SetSelectMode();
    }
    // Removes the label that comes with the point, so the colour checks around a point see no text
    // beside it.
    vxItemShared Point(double x, double y)
    {
        const vxItemShared p = AddPoint(*doc, x, y);
        doc->RemoveItem(doc->FindLabelForPoint(p).lock());
        return p;
    }
    wxPoint Device(const s_point& world) { return view->GetTransform()->WorldToDevice(world); }
    // The simulator moves the pointer in screen coordinates, while Device gives canvas pixels; a
    // world position has to go through both, as Screen(Device(p)).
    wxPoint Screen(const wxPoint& device) { return view->GetCanvas()->ClientToScreen(device); }
    wxImage Look()
    {
        // Refresh only marks the canvas as dirty and Update paints it at once; without the pair
        // the picture read back could be the one from before the gesture.
        view->GetCanvas()->Refresh();
        view->GetCanvas()->Update();
        harness.Settle();
        return ReadBackCanvas(view->GetCanvas());
    }
    // Pointer steps of a few pixels, each followed by the toolkit's events
    // and idle time.
    void Glide(const wxPoint& from, const wxPoint& to, int steps = 8)
    {
        // Starts at 1 because the pointer is already at from. The products are divided last, so
        // the final step lands on to exactly: for (60, -40) in 8 steps the first offset is (7, -5)
        // and the last (60, -40).
        for (int i = 1; i <= steps; ++i) {
            user.MouseMove(Screen(from + wxPoint((to.x - from.x) * i / steps, (to.y - from.y) * i / steps)));
            harness.Settle();
        }
    }

    ViewHarness harness;
    // doc and view are plain pointers obtained through the harness; Desk deletes neither.
    vxDoc* doc = nullptr;
    vxDrawView* view = nullptr;
    wxUIActionSimulator user;
};

const wxColour kPointBlue(0, 0, 255);

}  // namespace

TEST(SelectModeEndToEnd, APointDraggedByTheMouseIsDrawnWhereItWasDropped)
{
    Desk desk;
    const vxItemShared a = desk.Point(0, 0);
    desk.Look();
    const wxPoint start = desk.Device(s_point(0, 0));
    const wxPoint end = start + wxPoint(60, -40);
    desk.user.MouseMove(desk.Screen(start));
    desk.harness.Settle();
    desk.user.MouseDown();
    desk.harness.Settle();
    desk.Glide(start, end);
    desk.user.MouseUp();
    desk.harness.Settle();
    const wxImage picture = desk.Look();
    SaveScreenshot(picture, "select_drag_end_to_end");
    const wxPoint now = desk.Device(static_cast<vxPoint&>(*a).GetPosition());
    EXPECT_LE(std::abs(now.x - end.x), 1);
    EXPECT_LE(std::abs(now.y - end.y), 1);
    EXPECT_TRUE(NearAround(picture, end.x, end.y, kPointBlue, 2));
    // The drop is 60 pixels across and 40 up from here, far outside the tolerance, so the moved
    // point cannot be mistaken for a remnant.
    EXPECT_FALSE(NearAround(picture, start.x, start.y, kPointBlue, 2)) << "nothing left at the old place";
    EXPECT_EQ(desk.view->GetCurrentModeKind(), 0);
    // The toolkit appends the shortcut after a tab; cutting there leaves the command's name with
    // its mnemonic sign.
    EXPECT_EQ(desk.doc->GetCommandProcessor()->GetUndoMenuLabel().BeforeFirst('\t'), "&Undo Drag");
}

TEST(SelectModeEndToEnd, AMarqueeShowsItsBandWhileDraggedAndSelectsWhatItHolds)
{
    Desk desk;
    const vxItemShared inside = desk.Point(0, 0), outside = desk.Point(4, 3);
    desk.Look();
    const wxPoint corner = desk.Device(s_point(-1, 1)), opposite = desk.Device(s_point(1, -1));
    desk.user.MouseMove(desk.Screen(corner));
    desk.harness.Settle();
    desk.user.MouseDown();
    desk.harness.Settle();
    desk.Glide(corner, opposite);
    // Taken with the button still down, since the release removes the band.
    const wxImage during = desk.Look();
    SaveScreenshot(during, "select_marquee_end_to_end");
    int dark = 0;
    // Counts dark pixels along the row of the band's top edge, leaving out two at either end. A
    // quarter of the width is enough to pass, which leaves room for the gaps of a dashed line.
    for (int x = corner.x + 2; x < opposite.x - 2; ++x)
        dark += Near(during, x, corner.y, *wxBLACK, 90) ? 1 : 0;
    EXPECT_GT(dark, (opposite.x - corner.x) / 4) << "the band's top edge";
    desk.user.MouseUp();
    desk.harness.Settle();
    EXPECT_TRUE(inside->IsSelected());
    EXPECT_FALSE(outside->IsSelected());
    const wxImage after = desk.Look();
    dark = 0;
    for (int x = corner.x + 2; x < opposite.x - 2; ++x)
        dark += Near(after, x, corner.y, *wxBLACK, 90) ? 1 : 0;
    EXPECT_EQ(dark, 0) << "the band is gone";
}

TEST(SelectModeEndToEnd, ARightDragMovesTheFigureOnThePageAndWithCtrlPansTheView)
{
    struct Case {
        const char* name;
        bool ctrl;
    };
    // A new Desk for each case, so the first drag's undo step and origin do not carry over into
    // the second.
    for (const Case c : {Case{"right_drag_end_to_end", false}, Case{"ctrl_right_drag_end_to_end", true}}) {
        SCOPED_TRACE(c.name);
        Desk desk;
        const vxItemShared a = desk.Point(1, 1);
        desk.Look();
        const std::size_t steps = desk.doc->GetCommandProcessor()->GetCommands().GetCount();
        const s_point originBefore = desk.view->GetTransform()->GetOriginPosition();
        const wxPoint before = desk.Device(s_point(1, 1));
        const wxPoint grab(200, 200);
        desk.user.MouseMove(desk.Screen(grab));
        desk.harness.Settle();
        // Ctrl goes down before the button and comes up after it, so the whole drag runs with one
        // key state.
        if (c.ctrl) {
            desk.user.KeyDown(WXK_CONTROL);
            desk.harness.Settle();
        }
        // Read while the keyboard is as it will be during the drag. The checks on the origin and
        // the undo count below are derived from it: true means a changed origin and one more
        // command.
        const bool moves = vxDrawView::DragMovesGeometry();
        if (c.ctrl) {
            EXPECT_FALSE(moves) << "Ctrl held pans";
        }
        desk.user.MouseDown(wxMOUSE_BTN_RIGHT);
        desk.harness.Settle();
        desk.Glide(grab, grab + wxPoint(50, 30));
        desk.user.MouseUp(wxMOUSE_BTN_RIGHT);
        desk.harness.Settle();
        if (c.ctrl) {
            desk.user.KeyUp(WXK_CONTROL);
            desk.harness.Settle();
        }
        const wxImage picture = desk.Look();
        SaveScreenshot(picture, c.name);
        const wxPoint after = desk.Device(s_point(1, 1));
        // Either way the figure follows the pointer on the screen; the first
        // motion only records where the drag starts.
        EXPECT_NEAR(after.x - before.x, 50, 8);
        // Glide's first step is (50 / 8, 30 / 8) = (6, 3), and that motion moves nothing, so the
        // figure travels about (44, 27). The tolerance of 8 covers this.
        EXPECT_NEAR(after.y - before.y, 30, 8);
        EXPECT_TRUE(NearAround(picture, after.x, after.y, kPointBlue, 2));
        EXPECT_EQ(desk.view->GetCurrentModeKind(), 0);
        // Moving the figure changes its place on the page, one undo step;
        // panning changes only the window.
        const s_point originAfter = desk.view->GetTransform()->GetOriginPosition();
        EXPECT_EQ(originAfter.x.value != originBefore.x.value, moves);
        EXPECT_EQ(desk.doc->GetCommandProcessor()->GetCommands().GetCount(), steps + (moves ? 1 : 0));
    }
}
