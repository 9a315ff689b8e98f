#pragma once

// The program started for real and a user's hands on its display
// (wxUIActionSimulator): clicks on the canvas and the tool bar, keys, the
// menus walked with the keyboard, and file dialogs answered as a user
// answers them. Shared by the tests that drive the whole program.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <wx/aui/auibar.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include "AppTestSupport.h"
#include "document/vxBackgroundEvaluate.h"
#include "toolkit/DialogAnswer.h"
#include "document/vxDoc.h"
#include "document/vxDocItemSet.h"
#include "items/vxPoint.h"
#include "items/vxViewTransform.h"
#include "view/ViewTestSupport.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"

// A file dialog given the path, as a user types it and presses OK.
inline Answer<wxFileDialog> ChooseFile(const wxString& path)
{
    return Answer<wxFileDialog>([=](wxFileDialog* files) {
        files->SetPath(path);
        // GTK changes a save dialog's folder in the background.
        for (int i = 0; i < 400 && files->GetPath() != path; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        return wxID_OK;
    });
}

// The program and a user's hands on its display.
class Desk {
public:
    // Started as from the folder `from` (the current one when empty).
    explicit Desk(const std::vector<std::string>& args = {}, const std::string& from = std::string())
    {
        run.Start(args, from);
        run.Frame()->Raise();
        // Which menu entry the keys have reached.
        run.Frame()->Bind(wxEVT_MENU_HIGHLIGHT, [this](wxMenuEvent& event) {
            highlighted = event.GetMenuId();
            event.Skip();
        });
        Settle(5);
    }
    ~Desk()
    {
        for (wxDocument* document : run.App().GetDocManager()->GetDocumentsVector())
            document->Modify(false);
    }
    vxFrame& Frame() { return *run.Frame(); }
    vxDrawView* View() { return dynamic_cast<vxDrawView*>(run.App().GetDocManager()->GetCurrentView()); }
    vxDoc* Doc() { return View() != nullptr ? View()->GetDoc() : nullptr; }
    vxCanvas* Canvas() { return View()->GetCanvas(); }
    wxPoint Device(const s_point& world) { return View()->GetTransform()->WorldToDevice(world); }

    void Pause(int rounds = 4)
    {
        for (int i = 0; i < rounds; ++i) {
            Settle(1);
            wxTheApp->ProcessIdle();
        }
    }
    void MoveTo(const wxPoint& device)
    {
        user.MouseMove(Canvas()->ClientToScreen(device));
        Pause(2);
    }
    void Click(const wxPoint& device, bool shift = false)
    {
        MoveTo(device);
        if (shift)
            user.KeyDown(WXK_SHIFT);
        user.MouseClick();
        Pause(3);
        if (shift)
            user.KeyUp(WXK_SHIFT);
        Pause(3);
    }
    void Drag(const wxPoint& from, const wxPoint& to, int steps = 10)
    {
        MoveTo(from);
        user.MouseDown();
        Pause(2);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * i / steps);
        user.MouseUp();
        Pause(5);
    }
    void Key(int key, int modifiers = wxMOD_NONE)
    {
        user.Char(key, modifiers);
        Pause(4);
    }
    // Clicks the main tool bar's button of the command.
    void ClickTool(const char* command)
    {
        auto* bar = dynamic_cast<wxAuiToolBar*>(Frame().GetDockingManager().GetPane("Main Toolbar").window);
        ASSERT_NE(bar, nullptr);
        const int id = wxXmlResource::GetXRCID(command);
        const wxRect rect = bar->GetToolRect(id);
        ASSERT_FALSE(rect.IsEmpty()) << command << " is on the tool bar";
        user.MouseMove(bar->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
        Pause(2);
        user.MouseClick();
        Pause(5);
    }
    // Clicks the button of the command in a docked pane.
    void ClickPaneButton(const char* command)
    {
        wxWindow* button = wxWindow::FindWindowById(wxXmlResource::GetXRCID(command), &Frame());
        ASSERT_NE(button, nullptr) << command << " is in a pane";
        ASSERT_TRUE(button->IsShownOnScreen()) << command << " is shown";
        user.MouseMove(button->ClientToScreen(wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2)));
        Pause(2);
        user.MouseClick();
        Pause(5);
    }
    // Opens the menu bar's menu by its mnemonic and walks down with the
    // arrow keys (into submenus to the right) to the command, then presses
    // Enter. `then` runs while the command runs (it answers its dialogs).
    bool Menu(int mnemonic, const char* command)
    {
        const int id = wxXmlResource::GetXRCID(command);
        return MenuPath(mnemonic, PathTo(id));
    }
    bool MenuPath(int mnemonic, const std::vector<int>& path)
    {
        if (path.empty())
            return false;
        Pause(2);
        highlighted = 0;
        user.Char(mnemonic, wxMOD_ALT);
        Pause(4);
        for (std::size_t level = 0; level < path.size(); ++level) {
            int steps = 0;
            while (highlighted != path[level] && steps++ < 60) {
                user.Char(WXK_DOWN);
                Pause(1);
            }
            if (highlighted != path[level]) {
                for (std::size_t i = 0; i <= level; ++i)
                    Key(WXK_ESCAPE);
                return false;
            }
            if (level + 1 < path.size()) {
                user.Char(WXK_RIGHT);
                Pause(3);
            }
        }
        user.Char(WXK_RETURN);
        Pause(6);
        return true;
    }
    // The ids of the submenu entries that lead to the command, then its own.
    std::vector<int> PathTo(int id)
    {
        wxMenuBar* bar = Frame().GetMenuBar();
        for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
            std::vector<int> path;
            if (Find(bar->GetMenu(i), id, path))
                return path;
        }
        return {};
    }
    static bool Find(wxMenu* menu, int id, std::vector<int>& path)
    {
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (item->GetId() == id) {
                path.push_back(id);
                return true;
            }
            if (wxMenu* sub = item->GetSubMenu()) {
                path.push_back(item->GetId());
                if (Find(sub, id, path))
                    return true;
                path.pop_back();
            }
        }
        return false;
    }
    // Idle time until the background evaluations have reported.
    // (A first result shows at once; the simplified one follows from the
    // background, so the count must stay at 0 for a while.)
    void WaitForResults()
    {
        for (int i = 0, quiet = 0; i < 2000 && quiet < 25; ++i) {
            Pause(1);
            quiet = RunningEvaluationCount() > 0 || Doc()->NeedsSymbolicUpdate() ? 0 : quiet + 1;
        }
    }
    wxImage Shot(const char* name)
    {
        Canvas()->Refresh();
        Canvas()->Update();
        Pause(3);
        const wxImage image = ReadBackCanvas(Canvas());
        image.SaveFile(TestProgramFolder() + "/" + name + ".png", wxBITMAP_TYPE_PNG);
        return image;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> All()
    {
        std::vector<std::shared_ptr<T>> found;
        for (const vxItemShared& item : Doc()->GetItemSet()->priority.Items())
            if (auto typed = std::dynamic_pointer_cast<T>(item))
                found.push_back(typed);
        return found;
    }

    AppRun run;
    TempFolder folder;
    wxUIActionSimulator user;
    int highlighted = 0;
};

// The point drawn nearest the device position.
inline vxItemShared PointAt(Desk& d, const wxPoint& device)
{
    vxItemShared best;
    double distance = 1e9;
    for (const auto& point : d.All<vxPoint>()) {
        const wxPoint at = d.Device(point->GetEngineObject()->as_point());
        const double gap = std::hypot(at.x - device.x, at.y - device.y);
        if (gap < distance) {
            distance = gap;
            best = point;
        }
    }
    return distance < 3 ? best : vxItemShared();
}

inline wxPoint Middle(const wxPoint& p, const wxPoint& q) { return wxPoint((p.x + q.x) / 2, (p.y + q.y) / 2); }
