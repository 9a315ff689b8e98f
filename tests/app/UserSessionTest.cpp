// What a user meets in the running program, by real input on its display:
// the keys reach an opened figure at once, the menu bar opens with F10
// whatever the tool, the export dialogs start beside the figure, the n-gon
// tool asks for its count, the point tool's hint follows the curve under
// it, and a saved figure opens showing what it showed.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <set>
#include <string>

#include <wx/aui/auibar.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include "AppTestSupport.h"
#include "DeskTestSupport.h"
#include "document/vxDoc.h"
#include "items/vxPolygon.h"
#include "items/vxPoint.h"
#include "document/vxDocItemSet.h"
#include "symbolic/nodes/SymScalar.h"
#include "items/vxViewTransform.h"
#include "toolkit/DialogAnswer.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/modes/vxDrawPointMode.h"
#include "view/modes/vxEditModes.h"

namespace {

std::string FocusName()
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus != nullptr ? std::string(wxString(focus->GetClassInfo()->GetClassName()).utf8_str()) + " " +
                                  std::string(focus->GetName().utf8_str())
                            : "nothing";
}

}  // namespace

// A figure opened from the command line or from the File menu takes the
// keys: Ctrl+'+' zooms it without a click on its
// canvas first.
TEST(UserSession, AnOpenedFiguresCanvasHasTheKeys)
{
    TempFolder folder;
    const std::string path = folder.File("opened.qv");
    {
        Desk first;
        first.Doc()->AddPointAtPosition(first.View()->GetTransform()->DeviceToWorld(wxPoint(200, 150)), SCReal(0.0));
        ASSERT_TRUE(first.Doc()->OnSaveDocument(path));
    }
    auto zoomsByKey = [](Desk& d, const char* how) {
                d.Pause(6);
        ASSERT_NE(d.View(), nullptr) << how;
        EXPECT_EQ(wxWindow::FindFocus(), d.Canvas()) << how << ": " << FocusName() << " has the keys";
        const double before = d.View()->GetZoom();
        d.Key('=', wxMOD_CONTROL | wxMOD_SHIFT);
        EXPECT_GT(d.View()->GetZoom(), before * 1.01) << how << ": Ctrl+'+' zooms the opened figure";
    };
    {
        Desk d({path});
        d.Frame().Raise();
        zoomsByKey(d, "command line");
    }
    Desk d;
    bool opened = false;
    wxTEST_DIALOG(opened = d.Menu('f', "wxID_OPEN"), ChooseFile(path));
    ASSERT_TRUE(opened);
    zoomsByKey(d, "File > Open");
}

// F10 opens the menu bar with the point tool active after some clicks, as
// with the select tool.
TEST(UserSession, F10OpensTheMenuBarWhateverTheTool)
{
    Desk d;
    int opened = 0;
    d.Frame().Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        ++opened;
        event.Skip();
    });
    d.ClickTool("DRAW_POINT_MODE");
    ASSERT_EQ(d.View()->GetCurrentModeKind(), 4);
    d.Click(wxPoint(150, 120));
    d.Click(wxPoint(260, 180));
    d.Key(WXK_F10);
    d.Pause(4);
    EXPECT_GT(opened, 0) << "F10 opens the menu bar with the point tool";
    d.Key(WXK_ESCAPE);
    EXPECT_EQ(d.View()->GetCurrentModeKind(), 4) << "the tool stays";
    // Alt with a menu's letter too.
    opened = 0;
    d.Key('f', wxMOD_ALT);
    d.Pause(4);
    EXPECT_GT(opened, 0) << "Alt+F opens the File menu with the point tool";
    d.Key(WXK_ESCAPE);
}

// The export dialogs start in the folder of the figure, with its name, and
// the picture's type is the one last chosen.
TEST(UserSession, ExportDialogsStartBesideTheFigure)
{
    TempFolder folder;
    const std::string path = folder.File("beside.qv");
    Desk d;
    ASSERT_TRUE(d.Doc()->OnSaveDocument(path));
    {
        wxConfigBase* store = wxConfigBase::Get();
        ASSERT_NE(store, nullptr);
        store->Write("/ImageExport/ImageType", 2L);
    }
    wxString directory, name;
    int filter = -1;
    auto note = [&](wxFileDialog* files) {
        directory = files->GetDirectory();
        name = files->GetFilename();
        filter = files->GetFilterIndex();
        return wxID_CANCEL;
    };
    wxTEST_DIALOG(d.Menu('f', "FILE_EXPORT_BITMAP"), Answer<wxFileDialog>(note));
    EXPECT_EQ(wxFileName::DirName(directory).GetFullPath(), wxFileName::DirName(folder.Path()).GetFullPath());
    EXPECT_EQ(filter, 2) << "the stored type";
    EXPECT_TRUE(name.StartsWith("beside.")) << name;
    wxTEST_DIALOG(d.Menu('f', "FILE_EXPORT_EPS"), Answer<wxFileDialog>(note));
    EXPECT_EQ(wxFileName::DirName(directory).GetFullPath(), wxFileName::DirName(folder.Path()).GetFullPath());
    EXPECT_EQ(name, "beside.eps");
}

// The n-gon tool's second click makes the n-gon and opens the edit of its
// count; the typed count is the n-gon's.
TEST(UserSession, TheNgonToolsSecondClickOpensTheCountEdit)
{
    Desk d;
    d.ClickPaneButton("DRAW_NGON_MODE");
    ASSERT_EQ(d.View()->GetCurrentModeKind(), 39);
    d.Click(wxPoint(300, 220));
    d.Click(wxPoint(380, 220));
    d.Shot("user_ngon_count_edit");
    const auto edit = std::dynamic_pointer_cast<vxDrawView::EditMode>(d.View()->GetCurrentMode());
    ASSERT_TRUE(edit) << "mode kind " << d.View()->GetCurrentModeKind();
    const auto ngons = d.All<vxNgon>();
    ASSERT_EQ(ngons.size(), 1u);
    EXPECT_EQ(edit->GetItem(), ngons[0]);
    // The count typed and accepted; then a second n-gon by a drag.
    d.Key('6');
    d.Key(WXK_RETURN);
    SymScalar count = ngons[0]->GetCount();
    count.ReevaluateNumeric();
    EXPECT_DOUBLE_EQ(count.GetValue().value, 6) << "the typed count is the n-gon's";
    d.ClickPaneButton("DRAW_NGON_MODE");
    ASSERT_EQ(d.View()->GetCurrentModeKind(), 39);
    d.Drag(wxPoint(600, 400), wxPoint(680, 430));
    ASSERT_TRUE(std::dynamic_pointer_cast<vxDrawView::EditMode>(d.View()->GetCurrentMode()))
        << "a drag opens the count edit too; mode kind " << d.View()->GetCurrentModeKind();
    EXPECT_EQ(d.All<vxNgon>().size(), 2u);
}

namespace {

int gSymbolicPasses = 0;
void CountPass(void*, std::int32_t, int) { ++gSymbolicPasses; }

}  // namespace

// The point tool: hovering a function graph gives the preview point's hint
// the graph's tangent there (not a default line); a click on a segment
// adds the point without starting any symbolic work for the figure's
// measurement, which no new point changes.
TEST(UserSession, ThePointToolsHintFollowsTheCurveAndAClickStartsNoSymbolicWork)
{
    Desk d;
    vxDoc& doc = *d.Doc();
    vxViewTransform& transform = *d.View()->GetTransform();
    // y = x^2/4 - 1: at x = 2 the tangent has slope 1.
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    vxDoc::FunctionRecord record;
    record.first = x;
    record.second = SymAdd(SymMultiply(SymScalar::ConstructReal(SCReal(0.25)), SymMultiply(x, x)),
                           SymScalar::ConstructReal(SCReal(-1.0)));
    ASSERT_FALSE(doc.AddFunction(record).expired());
    const vxItemShared a = doc.AddPointAtPosition(s_point(-3.0, 2.0), SCReal(0.0)).lock();
    const vxItemShared b = doc.AddPointAtPosition(s_point(1.0, 3.0), SCReal(0.0)).lock();
    ASSERT_TRUE(a && b);
    const vxItemWeak segment = doc.AddLineSegment(a, b);
    ASSERT_FALSE(doc.AddDistanceMeasure(a, b, 0, nullptr, nullptr, true).expired());
    doc.UpdateAllViews();
    d.WaitForResults();
    d.ClickTool("DRAW_POINT_MODE");
    const auto mode = std::dynamic_pointer_cast<vxDrawView::DrawPointMode>(d.View()->GetCurrentMode());
    ASSERT_TRUE(mode);

    const wxPoint onGraph = transform.WorldToDevice(s_point(2.0, 0.0));
    d.MoveTo(onGraph + wxPoint(0, 3));
    d.MoveTo(onGraph + wxPoint(1, 2));
    d.Shot("user_point_tool_hint_on_graph");
    const s_line hint = mode->GetSnapHint();
    const double nx = hint.normal.x.value, ny = hint.normal.y.value;
    ASSERT_GT(std::hypot(nx, ny), 1e-9) << "the hint is a line";
    // The tangent at the snapped preview point, of slope x/2 there (as the
    // chord of the sampled graph gives it).
    const gobject* preview = mode->GetPreviewPoint().Get();
    ASSERT_NE(preview, nullptr);
    const double slope = preview->as_point().x.value / 2;
    EXPECT_NEAR(preview->as_point().x.value, 2.0, 0.3);
    EXPECT_NEAR(std::abs(nx + slope * ny) / std::hypot(nx, ny) / std::hypot(1.0, slope), 0, 0.06)
        << "the hint runs along the graph's tangent";

    gSymbolicPasses = 0;
    vxBackgroundEvaluate::SetPassHook(&CountPass, nullptr);
    const std::size_t before = doc.GetItemSet()->priority.Items().size();
    d.Click(transform.WorldToDevice(s_point(-1.0, 2.5)));
    d.Pause(20);
    vxBackgroundEvaluate::SetPassHook(nullptr, nullptr);
    EXPECT_GT(doc.GetItemSet()->priority.Items().size(), before) << "the click made a point on the segment";
    EXPECT_EQ(gSymbolicPasses, 0) << "adding a point started symbolic work";
    EXPECT_FALSE(doc.IsSymbolicUpdatePending());
    (void)segment;
}

// SIGTERM asks about a changed figure as File > Exit does, and the program
// closes when the user answers; the handler itself touches no window.
TEST(UserSession, SigtermAsksAboutAChangedFigureAsExitDoes)
{
    Desk d;
    d.Doc()->AddPointAtPosition(s_point(1.0, 1.0), SCReal(0.0));
    d.Doc()->Modify(true);
    int asked = 0;
    wxTEST_DIALOG(
        {
            std::raise(SIGTERM);
            for (int i = 0; i < 40 && asked == 0; ++i)
                d.Pause(1);
        },
        Answer<wxMessageDialog>([&](wxMessageDialog*) {
            ++asked;
            return wxID_NO;
        }));
    EXPECT_EQ(asked, 1) << "the changed figure is asked about";
    for (int i = 0; i < 40 && d.run.Frame() != nullptr; ++i)
        d.Pause(1);
    EXPECT_EQ(d.run.Frame(), nullptr) << "the program closed";
}

// A figure saved by the program and opened again shows what the window
// showed when it was saved: its items at the same places on the canvas.
TEST(UserSession, AReopenedFigureShowsWhatTheWindowShowed)
{
    TempFolder folder;
    const std::string path = folder.File("kept.qv");
    const wxPoint top(120, 12), other(400, 300);
    s_point a, b;
    {
    Desk d;
    vxViewTransform* transform = d.View()->GetTransform();
    a = transform->DeviceToWorld(top);
    b = transform->DeviceToWorld(other);
    ASSERT_FALSE(d.Doc()->AddPointAtPosition(a, SCReal(0.0)).expired());
    ASSERT_FALSE(d.Doc()->AddPointAtPosition(b, SCReal(0.0)).expired());
    d.Doc()->UpdateAllViews();
    const wxSize atSave = d.Canvas()->GetClientSize();
    d.Shot("user_reopen_saved");
    bool saved = false;
    wxTEST_DIALOG(saved = d.Menu('f', "wxID_SAVE"), ChooseFile(path));
    ASSERT_TRUE(saved);
    ASSERT_TRUE(d.Menu('f', "wxID_CLOSE"));
    bool opened = false;
    wxTEST_DIALOG(opened = d.Menu('f', "wxID_OPEN"), ChooseFile(path));
    ASSERT_TRUE(opened);
    d.Pause(6);
    ASSERT_NE(d.View(), nullptr);
    const wxImage shown = d.Shot("user_reopen_opened");
    std::printf("canvas at save %dx%d, at open %dx%d\n", atSave.x, atSave.y, d.Canvas()->GetClientSize().x,
                d.Canvas()->GetClientSize().y);
    const s_vector pan = d.View()->GetTransform()->GetScroll();
    std::printf("stored panx %g pany %g zoom %g\n", pan.x.value, pan.y.value, d.View()->GetZoom());
    vxViewTransform* reopened = d.View()->GetTransform();
    EXPECT_EQ(reopened->WorldToDevice(a), top) << "the top point is where it was";
    EXPECT_EQ(reopened->WorldToDevice(b), other);
    }
    // Opened at start, from the command line, before the window has its size.
    WindowManager manager;
    Desk started({path});
    started.Pause(6);
    ASSERT_NE(started.View(), nullptr);
    started.Shot("user_reopen_at_start");
    std::printf("canvas at start %dx%d\n", started.Canvas()->GetClientSize().x, started.Canvas()->GetClientSize().y);
    EXPECT_EQ(started.View()->GetTransform()->WorldToDevice(a), top) << "the top point is where it was";
    EXPECT_EQ(started.View()->GetTransform()->WorldToDevice(b), other);
}

namespace {

// The screen's pixels of the window, as the display shows them.
wxImage OnScreen(wxWindow* window)
{
    const wxRect rect(window->GetScreenPosition(), window->GetSize());
    wxBitmap bitmap(rect.GetSize());
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// How many different colours the picture has (a blank bar has one or two).
std::size_t Colours(const wxImage& image)
{
    std::set<unsigned long> seen;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            seen.insert((static_cast<unsigned long>(image.GetRed(x, y)) << 16) | (image.GetGreen(x, y) << 8) |
                        image.GetBlue(x, y));
    return seen.size();
}

}  // namespace

// Help > Contents opens the help book the program ships: its contents list
// the topics and the first page is shown; the main window's tool bar still
// shows its tools meanwhile.
TEST(UserSession, HelpContentsShowTheBookAndTheBarsStayDrawn)
{
    Desk d;
    auto* bar = dynamic_cast<wxAuiToolBar*>(d.Frame().GetDockingManager().GetPane("Main Toolbar").window);
    ASSERT_NE(bar, nullptr);
    const std::size_t barColours = Colours(OnScreen(bar));
    ASSERT_TRUE(d.Menu('h', "wxID_HELP_CONTENTS"));
    d.Pause(10);
    wxHtmlHelpController* help = d.Frame().GetHelpController();
    ASSERT_NE(help, nullptr);
    wxHtmlHelpData* data = help->GetHelpWindow() != nullptr ? help->GetHelpWindow()->GetData() : nullptr;
    ASSERT_NE(data, nullptr);
    EXPECT_GE(data->GetContentsArray().size(), 7u) << "the contents list the topics";
    EXPECT_GE(data->GetIndexArray().size(), 20u) << "the index lists the keywords";
    wxFrame* window = help->GetFrame();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsShown());
    window->Move(d.Frame().GetScreenPosition() + wxPoint(300, 250));
    d.Pause(10);
    wxHtmlWindow* page = help->GetHelpWindow()->GetHtmlWindow();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetOpenedPageTitle(), "Pentaline Help");
    window->Refresh();
    window->Update();
    d.Pause(10);
    // The whole screen as the display shows it: the help page has its text.
    const std::string shot = TestProgramFolder() + "/user_help_screen.png";
    wxImage screen;
    if (std::system(("import -window root " + shot + " 2>/dev/null").c_str()) == 0 && screen.LoadFile(shot)) {
        const wxRect shown = page->GetScreenRect().Intersect(wxRect(screen.GetSize()));
        ASSERT_FALSE(shown.IsEmpty());
        EXPECT_GT(Colours(screen.GetSubImage(shown)), 20u) << "the help page shows its text";
    }
    const wxImage barShown = OnScreen(bar);
    barShown.SaveFile(TestProgramFolder() + "/user_help_toolbar.png", wxBITMAP_TYPE_PNG);
    EXPECT_GE(Colours(barShown), barColours / 2) << "the tool bar is drawn while help is open";
    window->Close();
    d.Pause(4);
}
