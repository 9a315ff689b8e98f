// The drags of the move tool, the pan tool and the right button among the
// undo property check's random edits on a document shown in a view: every
// drag that moves the figure is one step, a click or a pan none, no step is
// left open between drags, and every undo and redo gives back its dump.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/xrc/xmlres.h>

#include "InputTestSupport.h"
#include "TestSeed.h"
#include "ViewTestSupport.h"
#include "items/UndoHarness.h"
#include "view/core/vxFramePage.h"

namespace {

// Keeps the harness's own document from deleting itself when the view
// leaves it.
struct KeepDocument : wxView {
    void OnDraw(wxDC*) override {}
};

void Drag(vxCanvas& canvas, bool right, const std::vector<wxPoint>& path)
{
    wxMouseEvent down = MouseEvent(right ? wxEVT_RIGHT_DOWN : wxEVT_LEFT_DOWN, path.front().x, path.front().y,
                                   !right, right);
    SendToCanvas(canvas, down);
    for (const wxPoint& p : path) {
        wxMouseEvent motion = MouseEvent(wxEVT_MOTION, p.x, p.y, !right, right);
        SendToCanvas(canvas, motion);
    }
    wxMouseEvent up = MouseEvent(right ? wxEVT_RIGHT_UP : wxEVT_LEFT_UP, path.back().x, path.back().y);
    SendToCanvas(canvas, up);
}

TEST(ToolUndo, MovingDragsAreOneStepEachAndClicksAndPansNone)
{
    KeepDocument keep;
    const unsigned seed = TestSeed(1711);
    std::printf("seed %u\n", seed);
    UndoHarness h(seed);
    auto* frame = new TestMainFrame;
    frame->SetClientSize(816, 648);
    frame->Show();
    SetMainFrame(frame);
    h.doc.AddView(&keep);
    auto* view = new vxDrawView;
    view->SetDocument(&h.doc);
    view->OnCreate(&h.doc, 0);
    ASSERT_NE(view->GetCanvas(), nullptr);
    view->GetCanvas()->GetParent()->SetSize(800, 600);
    view->GetCanvas()->SetSize(800, 600);
    wxTheApp->ProcessIdle();
    vxCanvas& canvas = *view->GetCanvas();

    const auto path = [&h] {
        std::vector<wxPoint> points;
        wxPoint at(100 + static_cast<int>(h.rng() % 400), 100 + static_cast<int>(h.rng() % 300));
        points.push_back(at);
        for (int i = 0; i < 3; ++i) {
            at += wxPoint(5 + static_cast<int>(h.rng() % 20), -10 + static_cast<int>(h.rng() % 20));
            points.push_back(at);
        }
        return points;
    };
    const auto choose = [view](const char* tool) {
        RunMenu(*view, "EDIT_SELECT_MODE");
        RunMenu(*view, tool);
    };
    h.edits.push_back({"move tool drag", 3, [&](UndoHarness&) {
                           choose("EDIT_DRAG_GRID_MODE");
                           Drag(canvas, false, path());
                           return true;
                       }});
    h.edits.push_back({"right drag", 3, [&](UndoHarness&) {
                           RunMenu(*view, "EDIT_SELECT_MODE");
                           Drag(canvas, true, path());
                           return true;
                       }});
    h.edits.push_back({"pan drag", 2, [&](UndoHarness&) {
                           choose("VIEW_PAN_MODE");
                           Drag(canvas, false, path());
                           return false;
                       }});
    h.edits.push_back({"click in the move tool", 2, [&](UndoHarness&) {
                           choose("EDIT_DRAG_GRID_MODE");
                           Drag(canvas, false, {path().front()});
                           return false;
                       }});
    h.edits.push_back({"pan tool turned to moving", 3, [&](UndoHarness&) {
                           choose("VIEW_PAN_MODE");
                           wxKeyEvent up = KeyEvent(wxEVT_KEY_UP, WXK_SHIFT);
                           SendToCanvas(canvas, up);
                           return false;
                       }});
    h.Run(150);
    h.CheckUndoAllRedoAll();

    delete view;
    SetMainFrame(nullptr);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

}  // namespace
