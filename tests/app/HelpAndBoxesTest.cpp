// The help window and the boxes as a user meets them in the running
// program: the book found wherever the working folder is, the search page
// shown at a size that holds its tabs, the window opened at one size and
// place with nothing logged, the conflict dialog's whole text and its help
// page, and the Update Error box closed from the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/dcclient.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "AppTestSupport.h"
#include "DeskTestSupport.h"
#include "ToolkitLog.h"
#include "app/vxUpdateChecker.h"
#include "dialogs/vxCustomDialog.h"
#include "items/vxLineSegment.h"
#include "view/modes/vxConflictResolutionMode.h"
#include "view/modes/vxRCCDialog.h"

namespace {

wxHtmlHelpController& Help(Desk& d)
{
    wxHtmlHelpController* help = d.Frame().GetHelpController();
    EXPECT_NE(help, nullptr);
    return *help;
}

// The page the help window shows, without the book's folder.
std::string OpenedPage(wxHtmlHelpController& help)
{
    if (help.GetHelpWindow() == nullptr || help.GetHelpWindow()->GetHtmlWindow() == nullptr)
        return {};
    const std::string page = help.GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().ToStdString();
    const std::size_t slash = page.find_last_of(":/");
    return slash == std::string::npos ? page : page.substr(slash + 1);
}

// The label of the navigation tab shown.
std::string ShownTab(wxHtmlHelpController& help)
{
    std::vector<wxWindow*> pending{help.GetHelpWindow()};
    while (!pending.empty() && pending.back() != nullptr) {
        wxWindow* at = pending.back();
        pending.pop_back();
        if (auto* notebook = dynamic_cast<wxBookCtrlBase*>(at))
            return notebook->GetSelection() == wxNOT_FOUND
                       ? std::string()
                       : notebook->GetPageText(static_cast<size_t>(notebook->GetSelection())).ToStdString();
        for (wxWindow* child : at->GetChildren())
            pending.push_back(child);
    }
    return {};
}

void SaveScreen(const std::string& name)
{
    CaptureScreen().SaveFile(TestProgramFolder() + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

// The help window as it opens, however it was asked for: the size its
// tabs and a page need (the screen allowing), centred over the main window.
void ExpectOpenedOverTheMainWindow(Desk& d, wxHtmlHelpController& help)
{
    ASSERT_NE(help.GetFrame(), nullptr) << "the help window opens";
    const wxRect screen = wxGetClientDisplayRect();
    const wxRect shown = help.GetFrame()->GetScreenRect();
    EXPECT_GE(shown.width, std::min(960, screen.width));
    EXPECT_GE(shown.height, std::min(640, screen.height));
    EXPECT_TRUE(screen.Contains(shown)) << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height;
    const wxRect main = d.Frame().GetScreenRect();
    const wxPoint offset = (shown.GetPosition() + shown.GetSize() / 2) - (main.GetPosition() + main.GetSize() / 2);
    EXPECT_LE(std::abs(offset.x), 4) << "centred over the main window";
    EXPECT_LE(std::abs(offset.y), 4) << "centred over the main window";
}

void ExpectNothingLogged(const ToolkitLog& log)
{
    for (const std::string& line : log.Messages())
        ADD_FAILURE() << "logged: " << line;
}

// The working folder changed until the end of the scope, as the suite
// runner leaves it.
struct WorkingFolder {
    explicit WorkingFolder(const std::string& path) : before(wxGetCwd()) { wxSetWorkingDirectory(path); }
    ~WorkingFolder() { wxSetWorkingDirectory(before); }
    wxString before;
};

}  // namespace

// The working folder elsewhere (a suite in another folder), then Help >
// Contents: the tree and the first page are there. Help > Search: the
// search tab over a page, in a window that shows the three tabs.
TEST(HelpWindow, TheBookIsFoundWhereverTheWorkingFolderIsAndSearchOpensItsPage)
{
    Desk d;
    TempFolder elsewhere;
    const WorkingFolder moved(elsewhere.Path());
    ASSERT_TRUE(d.Menu('h', "wxID_HELP_CONTENTS"));
    d.Pause(8);
    wxHtmlHelpController& help = Help(d);
    ASSERT_NE(help.GetFrame(), nullptr) << "the help window opens";
    ASSERT_NE(help.GetHelpWindow(), nullptr);
    EXPECT_GT(help.GetHelpWindow()->GetData()->GetContentsArray().size(), 5u) << "the contents tree is filled";
    EXPECT_EQ(OpenedPage(help), "index.html");
    EXPECT_EQ(ShownTab(help), "Contents");
    SaveScreen("help_contents_elsewhere");

    ASSERT_TRUE(d.Menu('h', "HELP_SEARCH"));
    d.Pause(8);
    EXPECT_EQ(ShownTab(help), "Search");
    EXPECT_FALSE(OpenedPage(help).empty()) << "a page beside the search";
    const wxRect screen = wxGetClientDisplayRect();
    EXPECT_GE(help.GetFrame()->GetSize().x, std::min(960, screen.width));
    EXPECT_GE(help.GetFrame()->GetSize().y, std::min(640, screen.height));
    // The three tabs' labels fit the navigation pane.
    std::vector<wxWindow*> pending{help.GetHelpWindow()};
    wxBookCtrlBase* tabs = nullptr;
    while (!pending.empty() && tabs == nullptr) {
        wxWindow* at = pending.back();
        pending.pop_back();
        tabs = dynamic_cast<wxBookCtrlBase*>(at);
        for (wxWindow* child : at->GetChildren())
            pending.push_back(child);
    }
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetPageCount(), 3u);
    wxClientDC dc(tabs);
    dc.SetFont(tabs->GetFont());
    int labels = 0;
    for (size_t i = 0; i < tabs->GetPageCount(); ++i)
        labels += dc.GetTextExtent(tabs->GetPageText(i)).x + 24;
    EXPECT_GE(tabs->GetSize().x, labels) << "the tabs are cut off";
    SaveScreen("help_search");
    help.GetFrame()->Close();
    d.Pause(4);
}

namespace {

struct Corners {
    wxPoint a, b, c;
    explicit Corners(const wxSize& size)
        : a(size.x / 5, size.y * 3 / 4), b(size.x / 2, size.y * 3 / 4), c(size.x / 3, size.y / 3)
    {
    }
};

wxPoint At(Desk& d, const vxItemShared& point) { return d.Device(point->GetEngineObject()->as_point()); }
wxPoint Quarter(Desk& d, const vxItemShared& p, const vxItemShared& q)
{
    return At(d, p) + (At(d, q) - At(d, p)) / 4;
}

// A triangle by the polygon tool, each side's length constrained (Enter
// takes the proposed name), then the sides AB and AC selected.
void RigidTriangle(Desk& d, vxItemShared& a, vxItemShared& b, vxItemShared& c)
{
    const Corners p(d.Canvas()->GetClientSize());
    d.ClickTool("DRAW_POLYGON_MODE");
    for (const wxPoint& corner : {p.a, p.b, p.c, p.a})
        d.Click(corner);
    d.ClickTool("EDIT_SELECT_MODE");
    a = PointAt(d, p.a), b = PointAt(d, p.b), c = PointAt(d, p.c);
    ASSERT_TRUE(a && b && c);
    for (const auto& [m, n] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
        d.Click(Quarter(d, m, n));
        ASSERT_EQ(d.Doc()->GetSelectionCount(), 1u);
        ASSERT_TRUE(d.Menu('c', "CONSTRAIN_DISTANCE"));
        d.Key(WXK_RETURN);
    }
    ASSERT_EQ(d.View()->GetCurrentModeKind(), 0) << "three sides hold together";
    d.Click(Quarter(d, a, b));
    d.Click(Quarter(d, a, c), true);
    ASSERT_EQ(d.Doc()->GetSelectionCount(), 2u);
}

vxDrawView::ResolveConstraintConflictMode* Resolution(Desk& d)
{
    return d.View() != nullptr ? dynamic_cast<vxDrawView::ResolveConstraintConflictMode*>(d.View()->GetCurrentMode().get())
                               : nullptr;
}

void ClickButton(Desk& d, wxWindow* button)
{
    ASSERT_NE(button, nullptr);
    d.user.MouseMove(button->ClientToScreen(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2)));
    d.Pause(3);
    d.user.MouseClick();
    d.Pause(8);
}

}  // namespace

// Help > Contents, Index and Search each open the window anew (the last
// one closed) at the same size and place, its parts laid out before they
// are first shown: the toolkit logs nothing.
TEST(HelpWindow, OpensAtOneSizeOverTheMainWindowAndLogsNothing)
{
    Desk d;
    struct Case {
        const char* command;
        const char* tab;
    };
    for (const Case& c : {Case{"wxID_HELP_CONTENTS", "Contents"}, Case{"HELP_INDEX", "Index"},
                          Case{"HELP_SEARCH", "Search"}}) {
        SCOPED_TRACE(c.command);
        ToolkitLog log;
        ASSERT_TRUE(d.Menu('h', c.command));
        d.Pause(8);
        wxHtmlHelpController& help = Help(d);
        ExpectOpenedOverTheMainWindow(d, help);
        EXPECT_EQ(ShownTab(help), c.tab);
        SaveScreen(std::string("help_opened_") + c.tab);
        ExpectNothingLogged(log);
        if (help.GetFrame() != nullptr)
            help.GetFrame()->Close();
        d.Pause(4);
    }
}

// A rigid triangle over-determined by an angle (its value accepted with
// Enter) and by a parallel: the conflict dialog shows its whole first
// sentence at the size it opens with, and its Help button opens the book's
// page on conflicts; Cancel gives the figure back.
TEST(ConflictDialog, ShowsItsWholeTextAndItsHelpButtonOpensTheConflictPage)
{
    struct Case {
        const char* command;
        const char* type;
        bool typesValue;
    };
    for (const Case& c : {Case{"CONSTRAIN_ANGLE", "angle", true}, Case{"CONSTRAIN_PARALLEL", "parallel", false}}) {
        SCOPED_TRACE(c.command);
        Desk d;
        vxItemShared a, b, corner;
        RigidTriangle(d, a, b, corner);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(d.Menu('c', c.command));
        if (c.typesValue)
            d.Key(WXK_RETURN);
        d.Pause(6);
        auto* mode = Resolution(d);
        ASSERT_NE(mode, nullptr) << "the conflict is being resolved";
        ASSERT_NE(mode->dialog, nullptr);
        mode->dialog->Raise();
        d.Pause(4);
        SaveScreen(std::string("conflict_dialog_") + c.type);

        auto* sentence = dynamic_cast<wxStaticText*>(mode->dialog->FindWindow(XRCID("RCC_STATIC")));
        ASSERT_NE(sentence, nullptr);
        wxString label = sentence->GetLabel();
        label.Replace("\n", " ");
        const wxString whole = wxString::Format("The new %s conflicts with constraints already in the figure.", c.type);
        EXPECT_TRUE(label.StartsWith(whole)) << label;
        EXPECT_TRUE(label.EndsWith(" relax other constraints.") || label.EndsWith(" relax constraints.")) << label;
        // Every line of it within the control, the control within the dialog.
        wxClientDC dc(sentence);
        dc.SetFont(sentence->GetFont());
        const wxSize needed = dc.GetMultiLineTextExtent(sentence->GetLabel());
        EXPECT_GE(sentence->GetSize().y, needed.y) << "the sentence's lines are cut off";
        EXPECT_GE(sentence->GetSize().x, needed.x - 2);
        const wxRect inDialog(mode->dialog->ScreenToClient(sentence->GetScreenPosition()), sentence->GetSize());
        EXPECT_TRUE(wxRect(mode->dialog->GetClientSize()).Contains(inDialog));

        {
            ToolkitLog log;
            ClickButton(d, mode->dialog->FindWindow(wxID_HELP));
            ExpectNothingLogged(log);
        }
        wxHtmlHelpController& help = Help(d);
        ExpectOpenedOverTheMainWindow(d, help);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(OpenedPage(help), "Constraint_Conflicts.htm");
        SaveScreen(std::string("conflict_help_") + c.type);
        help.GetFrame()->Close();
        d.Pause(4);
        mode->dialog->Raise();
        d.Pause(3);
        ClickButton(d, mode->dialog->FindWindow(wxID_CANCEL));
        EXPECT_EQ(Resolution(d), nullptr);
    }
}

// The Update Error box, as the update check shows it, closed by Enter and
// by Escape pressed on the display.
TEST(UpdateErrorBox, ClosesWithEnterAndWithEscape)
{
    Desk d;
    for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
        SCOPED_TRACE(key);
        bool pressed = false;
        int polls = 0;
        wxTimer poll;
        // The key once the box is up; the box ended by force after 5 s, so
        // that a box deaf to the keys fails the test instead of hanging it.
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* box = dynamic_cast<vxCustomDialog*>(window); box != nullptr && box->IsShown()) {
                    if (!pressed && ++polls > 5) {
                        SaveScreen("update_error_box");
                        d.user.Char(key);
                        pressed = true;
                    } else if (++polls > 100) {
                        box->EndModal(-1);
                    }
                }
        });
        poll.Start(50);
        const int answer = ShowHtmlMessage(&d.Frame(), "Update Error",
                                           "<p>Pentaline is unable to connect to the internet to check for updates. "
                                           "<br/>" + ConnectionAdviceText() + "</p>",
                                           "OK", wxString());
        poll.Stop();
        EXPECT_TRUE(pressed);
        EXPECT_EQ(answer, vxCustomDialog::kFirstButtonId);
    }
}
