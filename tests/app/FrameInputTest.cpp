// Input as a user gives it, through the display (XTest) into the real main
// frame with a figure open: a tool-bar tool reaching the view's tool
// command, a right drag moving the figure, a wheel notch and Ctrl+'+'
// zooming it, each checked by where a point's pixels land on the canvas read
// back from the screen. The zoom commands are the test's own here, so that
// it counts which command each input gave.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include <wx/menu.h>
#include <wx/aui/auibar.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include "AppTestSupport.h"
#include "view/ViewTestSupport.h"
#include "document/vxDoc.h"
#include "items/vxViewTransform.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"

void FakeWheelNotch(bool up);

namespace {

// The centre of the pixels of the colour within the square about `near`
// (the point's dot); (-1, -1) when there are none.
wxRealPoint DotCentre(const wxImage& image, const wxColour& colour, const wxPoint& near, int radius = 40)
{
    double sx = 0, sy = 0;
    int count = 0;
    for (int y = std::max(0, near.y - radius); y < std::min(image.GetHeight(), near.y + radius); ++y)
        for (int x = std::max(0, near.x - radius); x < std::min(image.GetWidth(), near.x + radius); ++x)
            if (std::abs(image.GetRed(x, y) - colour.Red()) < 40 && std::abs(image.GetGreen(x, y) - colour.Green()) < 40 &&
                std::abs(image.GetBlue(x, y) - colour.Blue()) < 40) {
                sx += x;
                sy += y;
                ++count;
            }
    return count == 0 ? wxRealPoint(-1, -1) : wxRealPoint(sx / count, sy / count);
}


class FrameInput : public testing::Test {
protected:
    void SetUp() override
    {
        run.Start({});
        manager = run.App().GetDocManager();
        ASSERT_NE(manager, nullptr);
        view = dynamic_cast<vxDrawView*>(manager->GetCurrentView());
        ASSERT_NE(view, nullptr);
        doc = view->GetDoc();
        canvas = view->GetCanvas();
        ASSERT_NE(canvas, nullptr);
        run.Frame()->Raise();
        Settle(5);
        // Near the canvas's centre, so that two zooms by 2 keep it in sight.
        place = wxPoint(canvas->GetClientSize().x / 2 + 60, canvas->GetClientSize().y / 2 + 40);
        point = doc->AddPointAtPosition(view->GetTransform()->DeviceToWorld(place), SCReal(0.0)).lock();
        ASSERT_TRUE(point);
        world = view->GetTransform()->DeviceToWorld(place);
        doc->UpdateAllViews();
        doc->Modify(false);
        // The dot's colour, at its centre (its label is drawn beside it).
        const wxImage image = ReadBackCanvas(canvas);
        dot = wxColour(image.GetRed(place.x, place.y), image.GetGreen(place.x, place.y), image.GetBlue(place.x, place.y));
        ASSERT_LT(dot.Red() + dot.Green() + dot.Blue(), 3 * 200) << "the point is drawn where it was put";
    }
    void TearDown() override
    {
        if (doc != nullptr)
            doc->Modify(false);
        run.Stop();
    }

    // Where the point is on the screen now, by its pixels, and where the
    // transform puts it.
    wxRealPoint Seen(const wxPoint& near, const char* picture = nullptr)
    {
        const wxImage image = ReadBackCanvas(canvas);
        if (picture != nullptr)
            image.SaveFile(wxString(picture) + ".png", wxBITMAP_TYPE_PNG);
        return DotCentre(image, dot, near);
    }
    wxPoint place;
    wxPoint Expected() const { return view->GetTransform()->WorldToDevice(world); }

    AppRun run;
    wxDocManager* manager = nullptr;
    vxDrawView* view = nullptr;
    vxDoc* doc = nullptr;
    vxCanvas* canvas = nullptr;
    vxItemShared point;
    s_point world;
    wxColour dot;
    wxUIActionSimulator simulator;
};

TEST_F(FrameInput, AToolBarToolReachesTheViewsToolCommandAndIsShownChecked)
{
    auto* bar = dynamic_cast<wxAuiToolBar*>(run.Frame()->GetDockingManager().GetPane("Main Toolbar").window);
    ASSERT_NE(bar, nullptr);
    const int id = wxXmlResource::GetXRCID("DRAW_POINT_MODE");
    wxPoint at(-1, -1);
    for (int x = 0; x < bar->GetClientSize().x && at.x < 0; ++x)
        if (const wxAuiToolBarItem* tool = bar->FindToolByPosition(x, bar->GetClientSize().y / 2))
            if (tool->GetId() == id)
                at = wxPoint(x + 8, bar->GetClientSize().y / 2);
    ASSERT_GE(at.x, 0) << "the point tool is on the tool bar";
    simulator.MouseMove(bar->ClientToScreen(at));
    Settle(2);
    simulator.MouseClick();
    Settle(5);
    EXPECT_EQ(view->GetCurrentModeKind(), 4);
    run.Frame()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(bar->GetToolToggled(id));
    EXPECT_FALSE(bar->GetToolToggled(wxXmlResource::GetXRCID("EDIT_SELECT_MODE")));
    // The menus of the active tool take their check marks too.
    wxMenuBar* menus = run.Frame()->GetMenuBar();
    ASSERT_NE(menus, nullptr);
    for (size_t i = 0; i < menus->GetMenuCount(); ++i)
        menus->GetMenu(i)->UpdateUI(run.Frame());
    wxMenuItem* item = menus->FindItem(id);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsChecked());
}

// Keys typed right after the figure opens reach it, without a click on it.
TEST_F(FrameInput, TheNewFiguresCanvasHasTheKeysFocus)
{
    wxWindow* focus = wxWindow::FindFocus();
    EXPECT_EQ(focus, canvas) << (focus != nullptr ? focus->GetClassInfo()->GetClassName() : L"nothing") << " has it";
}

TEST_F(FrameInput, ARightDragMovesTheFigureByTheDragAndRaisesNoMenu)
{
    int menus = 0;
    view->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { ++menus; });
    const wxPoint start = canvas->ClientToScreen(wxPoint(400, 300));
    simulator.MouseMove(start);
    Settle(2);
    simulator.MouseDown(wxMOUSE_BTN_RIGHT);
    Settle(1);
    // The first motion only starts the drag.
    simulator.MouseMove(start + wxPoint(1, 0));
    Settle(1);
    for (int step = 1; step <= 5; ++step) {
        simulator.MouseMove(start + wxPoint(1 + 12 * step, 7 * step));
        Settle(1);
    }
    simulator.MouseUp(wxMOUSE_BTN_RIGHT);
    Settle(3);
    EXPECT_EQ(view->GetModeCount(), 1u);
    EXPECT_EQ(view->GetCurrentModeKind(), 0);
    const wxPoint moved = place + wxPoint(60, 35);
    const wxRealPoint seen = Seen(moved, "frame-right-drag");
    EXPECT_NEAR(seen.x, moved.x, 1.5);
    EXPECT_NEAR(seen.y, moved.y, 1.5);
    EXPECT_EQ(Expected(), moved);
    EXPECT_TRUE(doc->IsModified()) << "moving the figure is a change of the document";
    EXPECT_EQ(menus, 0);
}

// The toolkit raises its menu on the press; the view raises it once, on
// the release.
TEST_F(FrameInput, ARightClickRaisesTheMenuOnceOnTheRelease)
{
    int menus = 0, menusAtPress = -1;
    view->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { ++menus; });
    simulator.MouseMove(canvas->ClientToScreen(wxPoint(400, 300)));
    Settle(2);
    simulator.MouseDown(wxMOUSE_BTN_RIGHT);
    Settle(3);
    menusAtPress = menus;
    simulator.MouseUp(wxMOUSE_BTN_RIGHT);
    Settle(3);
    EXPECT_EQ(menusAtPress, 0);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(view->GetModeCount(), 1u);
    EXPECT_EQ(Expected(), place) << "a click moves nothing";
}

TEST(ZoomSwitch, DragsPanAndTheWheelZoomsForTheWholeRunWithIt)
{
    {
        AppRun run;
        run.Start({"--zoom"});
        EXPECT_FALSE(vxDrawView::actOnGeometryByDefault);
        run.Stop();
    }
    AppRun plain;
    plain.Start({});
    EXPECT_TRUE(vxDrawView::actOnGeometryByDefault);
    plain.Stop();
}

TEST_F(FrameInput, AWheelNotchAndCtrlPlusZoomOnceEach)
{
    int buttonZooms = 0, keyZooms = 0;
    // The zoom commands as a test stand-in: the view's zoom about the canvas
    // centre by 2.
    auto zoom = [&](int& count) {
        ++count;
        vxViewTransform* transform = view->GetTransform();
        const wxPoint centre(canvas->GetClientSize().x / 2, canvas->GetClientSize().y / 2);
        const s_point fixed = transform->DeviceToWorld(centre);
        transform->Zoom(2.0);
        const wxPoint moved = transform->WorldToDevice(fixed);
        transform->Scroll(transform->DeviceSizeToLogical(wxSize(centre.x - moved.x, centre.y - moved.y)));
        view->OnUpdate(nullptr);
    };
    view->Bind(wxEVT_MENU, [&](wxCommandEvent&) { zoom(buttonZooms); }, wxXmlResource::GetXRCID("VIEW_BUTTON_ZOOM_IN"));
    view->Bind(wxEVT_MENU, [&](wxCommandEvent&) { zoom(keyZooms); }, wxXmlResource::GetXRCID("VIEW_ZOOM_IN"));
    const wxPoint centre(canvas->GetClientSize().x / 2, canvas->GetClientSize().y / 2);
    const wxPoint before = Expected();
    simulator.MouseMove(canvas->ClientToScreen(centre));
    Settle(2);
    FakeWheelNotch(true);
    Settle(3);
    EXPECT_EQ(buttonZooms, 1);
    const wxPoint once(centre.x + 2 * (before.x - centre.x), centre.y + 2 * (before.y - centre.y));
    wxRealPoint seen = Seen(once);
    EXPECT_NEAR(seen.x, once.x, 2.0);
    EXPECT_NEAR(seen.y, once.y, 2.0);

    canvas->SetFocus();
    Settle(2);
    // Ctrl+'+', typed as a user types it on the '=' key.
    simulator.Char('=', wxMOD_CONTROL | wxMOD_SHIFT);
    Settle(3);
    EXPECT_EQ(keyZooms, 1);
    EXPECT_EQ(buttonZooms, 1);
    const wxPoint twice(centre.x + 4 * (before.x - centre.x), centre.y + 4 * (before.y - centre.y));
    seen = Seen(twice, "frame-zoomed-twice");
    EXPECT_NEAR(seen.x, twice.x, 3.0);
    EXPECT_NEAR(seen.y, twice.y, 3.0);
}

}  // namespace
