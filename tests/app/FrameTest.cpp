// The main frame as start-up makes it: its panes, notebook, status line,
// menus, the lock, and what it keeps in the settings between runs.
#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/xrc/xmlres.h>

#include "AppTestSupport.h"
#include "PanelTestSupport.h"
#include "app/vxToolPanes.h"
#include "dialogs/vxTestExpressionDialog.h"
#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "fileformat/vxDocIO.h"
#include "toolkit/wxDocManagerEx.h"
#include "items/vxViewTransform.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"

namespace {

// Runs the program through AppRun and checks the main frame from outside: docked panes, status
// bar, menus, notebook pages, the lock, stored settings, a menu command and how a reopened figure
// is placed. A test starts the program, then reads the live frame and the toolkit objects behind
// it. The persistence tests go further: they call Stop, read or write the settings while nothing
// runs, and Start the same AppRun again. Settle stands between a change to a window and the
// reading of its geometry. Cases that need resources to be absent start in a temporary folder
// holding only a few files.
bool LockedOut(vxFrame& frame, int id)
{
    wxUpdateUIEvent event(id);
    event.SetEventObject(&frame);
    frame.ProcessWindowEvent(event);
    // GetSetEnabled is true only if some handler called Enable, so a command that nobody answers
    // for does not count as locked out. GetEnabled alone could not tell the two apart.
    return event.GetSetEnabled() && !event.GetEnabled();
}

TEST(FramePanes, TheNotebookToolBarAndEightToolPanesAreDocked)
{
    AppRun run;
    run.Start({});
    wxAuiManagerEx& docking = run.Frame()->GetDockingManager();
    wxAuiPaneInfo& centre = docking.GetPane("FrameNotebook");
    ASSERT_TRUE(centre.IsOk());
    EXPECT_EQ(centre.window, run.Frame()->GetNotebook());
    EXPECT_EQ(centre.window->GetId(), XRCID("FRAME_NOTEBOOK"));
    wxAuiPaneInfo& toolbar = docking.GetPane("Main Toolbar");
    ASSERT_TRUE(toolbar.IsOk());
    EXPECT_TRUE(toolbar.IsToolbar());
    EXPECT_EQ(toolbar.dock_direction, wxAUI_DOCK_TOP);
    EXPECT_EQ(toolbar.dock_layer, 10);
    EXPECT_EQ(toolbar.window->GetId(), XRCID("MAIN_TOOLBAR"));
    // The expected values come from the kToolPanes table, so a new row is checked without a change
    // here. The names behind takesReset are written out by hand: a new pane that answers a reset
    // has to be added there.
    for (const vxToolPaneSpec& spec : kToolPanes) {
        SCOPED_TRACE(spec.paneName);
        wxAuiPaneInfo& pane = docking.GetPane(spec.paneName);
        ASSERT_TRUE(pane.IsOk());
        EXPECT_EQ(pane.caption, spec.caption);
        EXPECT_EQ(pane.window->GetId(), XRCID(spec.resourceName));
        EXPECT_EQ(pane.IsShown(), !spec.hidden);
        EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_RIGHT);
        EXPECT_EQ(pane.IsResizable(), spec.fillsHeight) << "only the Variables pane fills its dock";
        EXPECT_TRUE(pane.HasPinButton());
        // A pane name missing from the widths makes at() throw, which fails the test instead of
        // comparing with a made-up 0.
        EXPECT_EQ(run.Frame()->GetPaneWidths().at(spec.paneName), pane.window->GetBestSize().x);
        // The drawing, annotation and variables panes take a reset; the
        // command panes are plain tool panels and ignore it.
        const bool takesReset = spec.paneName == std::string("Draw") || spec.paneName == std::string("Annotate") ||
                                spec.paneName == std::string("Variables");
        EXPECT_EQ(run.Frame()->NotifyToolPanel(pane.window->GetId(), ToolPanelModeMessage()), takesReset ? 1 : 0);
    }
    // This id belongs to a real window that is no tool panel, so the message must be taken by
    // nobody.
    EXPECT_EQ(run.Frame()->NotifyToolPanel(XRCID("FRAME_NOTEBOOK"), ToolPanelModeMessage()), 0);
    // Compared last: the saved default must still match the live layout, so none of the steps
    // above may move, show or hide a pane.
    EXPECT_EQ(run.Frame()->GetDefaultLayout(), docking.SavePerspective());
}

TEST(FrameStatusLine, FiveFieldsReadyAndTheAngleChoiceFollowsTheDefaultMode)
{
    AppRun run;
    run.Start({});
    vxFrame& frame = *run.Frame();
    wxStatusBar* bar = frame.GetStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetFieldsCount(), 5);
    EXPECT_EQ(bar->GetStatusText(0), "Ready");
    wxChoice* choice = frame.GetAngleModeChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetParent(), bar);
    EXPECT_EQ(choice->GetId(), XRCID("ANGLE_MODE_CHANGE"));
    // The choice is a child of the bar and lies within one of its fields, so a lower bar would cut
    // it off.
    EXPECT_GE(bar->GetSize().y, choice->GetSize().y);
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(3, field));
    // The choice sits 3 pixels right of and 1 pixel below the corner of field 3: a field at (400,
    // 2) puts it at (403, 3).
    EXPECT_EQ(choice->GetPosition(), wxPoint(field.x + 3, field.y + 1));
    // It follows its field when the window changes size.
    for (const wxSize size : {wxSize(700, 500), wxSize(1200, 900)}) {
        frame.SetSize(size);
        // The bar's fields and the choice move in answer to size events, so these must be handled
        // before the field is measured again.
        Settle(5);
        ASSERT_TRUE(bar->GetFieldRect(3, field));
        EXPECT_EQ(choice->GetPosition(), wxPoint(field.x + 3, field.y + 1)) << size.x;
    }
    struct Case {
        int mode, selection;
    } cases[] = {{1, 0}, {0, 1}, {7, 1}};  // another mode keeps the choice
    // The order of the cases matters. Mode 1 selects entry 0, mode 0 selects entry 1, and mode 7
    // has no entry, so it must leave the 1 set by the case before it.
    for (const Case& c : cases) {
        SetDefaultAngleMode(c.mode);
        frame.SyncAngleModeChoice();
        EXPECT_EQ(choice->GetSelection(), c.selection) << c.mode;
    }
    frame.SetStatusHint("hint");
    frame.SetStatusPosition("(1,2)");
    EXPECT_EQ(bar->GetStatusText(1), "hint");
    EXPECT_EQ(bar->GetStatusText(2), "(1,2)");
}

TEST(FrameMenus, TheTestMenuIsAddedOnlyWhenItsResourceExists)
{
    // The menu needs both the switch and the resource: the second case has the archive but no -t,
    // the third has -t but only the menu bar's file, and neither may show the menu.
    struct Case {
        bool archive;  // else a folder without the test menu's file
        bool testSwitch;
        bool testMenu;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        TempFolder here;
        std::vector<std::string> args = {"-q"};
        if (c.archive)
            std::filesystem::copy_file(BuiltArchive(), here.File("res.zip"));
        else
            CopyResources(here.Path(), {"vx_main_menubar.xrc"});
        if (!c.archive)
            args.push_back("-r");
        if (c.testSwitch)
            args.push_back("-t");
        // Made before Start so that it hears what start-up logs. The loop below accepts other
        // messages but none that names TEST_MENU: an absent test menu has to pass in silence.
        LogRecorder log;
        AppRun run;
        run.Start(args, here.Path());
        wxMenuBar* bar = run.Frame()->GetMenuBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->FindMenu("Test") != wxNOT_FOUND, c.testMenu);
        for (const wxString& message : log.messages)
            EXPECT_EQ(message.Find("TEST_MENU"), wxNOT_FOUND) << message;
        // The recent-files menu has lost the PDF export beside it.
        EXPECT_NE(run.Frame()->GetRecentFilesMenu(), nullptr);
        EXPECT_EQ(bar->FindItem(XRCID("FILE_EXPORT_PDF")), nullptr);
        EXPECT_NE(bar->FindItem(XRCID("FILE_EXPORT_SVG")), nullptr);
        wxMenu* edit = GetEditMenu();
        ASSERT_NE(edit, nullptr);
        EXPECT_NE(edit->FindItem(wxID_UNDO), nullptr);
        // A resource command's id cut to 16 bits is found all the same.
        const int id = XRCID("FILE_EXPORT_SVG");
        // Only a negative id is changed by the cut, for example -31000 & 0xFFFF is 34536. Without
        // this check the next line could pass with an id that was never altered.
        ASSERT_LT(id, 0);
        EXPECT_EQ(run.Frame()->FindMenuItem(id & 0xFFFF), bar->FindItem(id));
    }
}

TEST(FrameNotebook, TabPicturesThatDoNotLoadLeaveTheListBuilt)
{
    const std::vector<std::string> both = {"vx_main_menubar.xrc", "tab_icon_geometry.png", "tab_icon_graph.png"};
    // The two pictures do not count alike. With the graph picture missing, the list is built with
    // one image; with the geometry picture missing there is no list, although the graph picture is
    // there.
    struct Case {
        std::vector<std::string> files;
        wxSize size;
        int count;
    } cases[] = {{both, wxSize(16, 16), 2},
                 {{"vx_main_menubar.xrc", "tab_icon_geometry.png"}, wxSize(16, 16), 1},
                 {{"vx_main_menubar.xrc", "tab_icon_graph.png"}, wxSize(0, 0), 0}};  // no list at all
    for (const Case& c : cases) {
        TempFolder here;
        CopyResources(here.Path(), c.files);
        LogRecorder missingFiles;
        AppRun run;
        run.Start({"-q", "-r"}, here.Path());
        wxImageList* images = run.Frame()->GetNotebook()->GetPageImages();
        ASSERT_EQ(images != nullptr, c.count > 0);
        if (images != nullptr) {
            EXPECT_EQ(images->GetSize(), c.size);
            EXPECT_EQ(images->GetImageCount(), c.count);
        }
        // A page with the missing picture's index shows no image.
        auto* page = new wxPanel(run.Frame()->GetNotebook());
        // The page asks for image 1, the second picture. Only a list of two has it; with one
        // picture or no list the page must still be added, just without a bitmap.
        EXPECT_TRUE(run.Frame()->AddPage(page, "graph", true, 1));
        const int index = run.Frame()->FindPage(page);
        EXPECT_EQ(run.Frame()->GetNotebook()->GetPageBitmap(index).IsOk(), c.count == 2);
        run.Frame()->SetPageTitle(page, "renamed");
        EXPECT_EQ(run.Frame()->GetNotebook()->GetPageText(index), "renamed");
        // An index past the last page is refused with false and must leave the pages alone, so
        // that index still names the added page on the next line.
        EXPECT_FALSE(run.Frame()->DeletePageAt(99));
        EXPECT_TRUE(run.Frame()->DeletePageAt(index));
        // The page has been deleted, so the pointer serves only as a value to look up and must not
        // be used as a window any more.
        EXPECT_EQ(run.Frame()->FindPage(page), -1);
    }
}

TEST(FrameLock, OnTwiceThenOffOnceUnlocksEverything)
{
    AppRun run;
    run.Start({});
    vxFrame& frame = *run.Frame();
    wxDocManager* manager = run.App().GetDocManager();
    const int commands[] = {wxID_NEW, wxID_OPEN, wxID_CLOSE, wxID_UNDO, wxID_REDO};
    frame.SetModalLock(true);
    // The lock is a state and not a count: after two calls with true, a single false has to
    // release everything. A counting lock would still hold at the IsModalLocked check below.
    frame.SetModalLock(true);
    EXPECT_TRUE(frame.GetNotebook()->locked);
    // With its event handling off, the document manager no longer answers update events itself, so
    // the refusals that LockedOut sees next must come from another handler.
    EXPECT_FALSE(manager->GetEvtHandlerEnabled());
    for (int id : commands)
        EXPECT_TRUE(LockedOut(frame, id)) << id;
    frame.SetModalLock(false);
    EXPECT_FALSE(frame.IsModalLocked());
    EXPECT_FALSE(frame.GetNotebook()->locked);
    EXPECT_TRUE(manager->GetEvtHandlerEnabled());
    // Undo and redo follow the document's history again, which is empty.
    for (int id : {wxID_NEW, wxID_OPEN, wxID_CLOSE})
        EXPECT_FALSE(LockedOut(frame, id)) << id;
    // The document manager answers New again.
    wxUpdateUIEvent event(wxID_NEW);
    frame.ProcessWindowEvent(event);
    EXPECT_TRUE(event.GetEnabled());
}

TEST(FramePersistence, SizeStateLayoutAndRecentFilesComeBackInTheNextRun)
{
    TempFolder files;
    AppRun run;
    run.Start({});
    // A figure saved and opened in the first run goes into the history.
    const wxString figure = files.File("tri.qv");
    {
        wxString error;
        // Start-up has to leave a document open. It is saved only to have a real file that the
        // next step can open.
        auto* document = dynamic_cast<vxDoc*>(run.App().GetDocManager()->GetCurrentDocument());
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(vxDocIO::SaveDocumentFile(*document, figure, error)) << error;
    }
    // The silent flag keeps dialogs away. Opening an existing path, unlike making a new document,
    // puts the file into the manager's history, which is what the second run looks for.
    ASSERT_NE(run.App().GetDocManager()->CreateDocument(figure, wxDOC_SILENT), nullptr);
    run.Frame()->SetSize(900, 700);
    // One pane is hidden and the other shown, so a restart that simply showed or hid all panes
    // would fail. The flags reach the windows only with the Update call.
    run.Frame()->GetDockingManager().GetPane("Symbols").Hide();
    run.Frame()->GetDockingManager().GetPane("Annotate").Show();
    run.Frame()->GetDockingManager().Update();
    Settle(3);
    run.Stop();
    {
        auto store = run.ReadSettings();
        // The defaults here are the wrong answers, 0 for the sizes and true for full screen, so a
        // missing entry fails and cannot pass by its default.
        EXPECT_EQ(store->ReadLong("/Frame.Width", 0), 900);
        EXPECT_EQ(store->ReadLong("/Frame.Height", 0), 700);
        EXPECT_FALSE(store->ReadBool("/Frame.FullScreen", true));
        EXPECT_TRUE(store->HasEntry("/Frame.AngleMode"));
        // Saved before the store went: the history and the kind defaults.
        EXPECT_TRUE(store->HasGroup("/MRU"));
        EXPECT_TRUE(store->HasGroup("/DP_00"));
    }
    run.Start({});
    EXPECT_EQ(run.Frame()->GetSize(), wxSize(900, 700));
    EXPECT_FALSE(run.Frame()->GetDockingManager().GetPane("Symbols").IsShown());
    EXPECT_TRUE(run.Frame()->GetDockingManager().GetPane("Annotate").IsShown());
    wxFileHistory* history = run.App().GetDocManager()->GetFileHistory();
    ASSERT_EQ(history->GetCount(), 1u);
    EXPECT_EQ(history->GetHistoryFile(0), figure);
    EXPECT_EQ(run.Frame()->GetRecentFilesMenu()->GetMenuItemCount(), 1u);
}

TEST(FramePersistence, AStoredToolBarLayoutGetsNoGripperAndWidth855)
{
    AppRun run;
    run.Start({});
    wxAuiPaneInfo& stored = run.Frame()->GetDockingManager().GetPane("Main Toolbar");
    // Plants a gripper and a best width of 400 in the layout that Stop will store; the next start
    // has to override both.
    stored.Gripper(true).BestSize(400, stored.best_size.y);
    run.Frame()->GetDockingManager().Update();
    run.Stop();
    // Proves that the planted width reached the store. Otherwise the checks after the restart
    // could pass without any such layout having been loaded.
    EXPECT_NE(run.ReadSettings()->Read("/Perspectives/Current3/Current").Find("bestw=400"), wxNOT_FOUND);
    run.Start({});
    wxAuiPaneInfo& toolbar = run.Frame()->GetDockingManager().GetPane("Main Toolbar");
    EXPECT_FALSE(toolbar.HasGripper());
    EXPECT_EQ(toolbar.best_size.x, 855);
    // The tool panes too must end up with the widths in GetPaneWidths, whatever best sizes the
    // stored layout carried.
    for (const auto& [name, width] : run.Frame()->GetPaneWidths())
        EXPECT_EQ(run.Frame()->GetDockingManager().GetPane(name).best_size.x, width) << name;
}

TEST(FramePersistence, AFrameBelowTheMinimumWritesNoSize)
{
    // Without menus and tool bar nothing keeps the frame wide.
    TempFolder here;
    std::filesystem::create_directories(here.File("res"));
    LogRecorder missingFiles;
    AppRun run;
    // The two sizes serve as marks: if 777 and 555 are still there after the run, closing the
    // small frame wrote nothing over them.
    run.WriteSettings([](wxConfigBase& store) {
        store.Write("Frame.Width", 777L);
        store.Write("Frame.Height", 555L);
    });
    run.Start({"-q", "-r"}, here.Path());
    // The minimum size has to go first, or it would keep SetSize from making the frame as small as
    // 350 by 250.
    run.Frame()->SetMinSize(wxDefaultSize);
    run.Frame()->SetSize(350, 250);
    Settle(2);
    // If the frame did not really shrink, the unchanged settings would prove nothing, so the test
    // ends here.
    ASSERT_EQ(run.Frame()->GetSize(), wxSize(350, 250));
    run.Stop();
    auto store = run.ReadSettings();
    EXPECT_EQ(store->ReadLong("/Frame.Width", 0), 777);
    EXPECT_EQ(store->ReadLong("/Frame.Height", 0), 555);
}

TEST(FramePersistence, AFrameClosedMaximisedOpensMaximisedNextTime)
{
    WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "no window manager (openbox) to maximise windows";
    AppRun run;
    // Starts from a stored normal window, so that the maximised state found later can come only
    // from the Maximize call.
    run.WriteSettings([](wxConfigBase& store) {
        store.Write("Frame.Width", 800L);
        store.Write("Frame.Height", 600L);
        store.Write("Frame.FullScreen", false);
    });
    run.Start({});
    ASSERT_FALSE(run.Frame()->IsMaximized());
    run.Frame()->Maximize(true);
    Settle(5);
    ASSERT_TRUE(run.Frame()->IsMaximized());
    // Read while the frame exists; after Stop there is none to ask. The stored size must be this
    // one and not the earlier 800 by 600.
    const wxSize maximised = run.Frame()->GetSize();
    run.Stop();
    auto store = run.ReadSettings();
    EXPECT_TRUE(store->ReadBool("/Frame.FullScreen", false));
    EXPECT_EQ(store->ReadLong("/Frame.Width", 0), maximised.x);
    EXPECT_EQ(store->ReadLong("/Frame.Height", 0), maximised.y);
    run.Start({});
    Settle(5);
    EXPECT_TRUE(run.Frame()->IsMaximized());
    run.Stop();
    // An unusable stored size opens maximised too.
    run.WriteSettings([](wxConfigBase& store) {
        store.Write("Frame.Width", 300L);
        store.Write("Frame.Height", 200L);
        store.Write("Frame.FullScreen", false);
    });
    run.Start({});
    Settle(5);
    EXPECT_TRUE(run.Frame()->IsMaximized());
}

} // namespace

TEST(FrameCommands, TheTestExpressionCommandRunsItsDialogOnTheFrame)
{
    AppRun run;
    run.Start({});
    wxWindow* parent = nullptr;
    bool evaluated = false;
    // Acts on the dialog inside its modal loop: evaluates once and closes it.
    class Answer : public wxTimer {
    public:
        std::function<void()> act;
        void Notify() override
        {
            // Runs from the dialog's own modal loop. A tick that comes before the dialog is modal
            // finds nothing, and the next one tries again.
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<vxTestExpressionDialog*>(w); d != nullptr && d->IsModal()) {
                    // Stopped before act, so that no further tick can evaluate or close the dialog
                    // a second time.
                    Stop();
                    act();
                    d->EndModal(wxID_CANCEL);
                    return;
                }
        }
    } answer;
    // Holds references to parent and evaluated, which are declared before the timer and so outlive
    // it.
    answer.act = [&] {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<vxTestExpressionDialog*>(w)) {
                parent = d->GetParent();
                auto* input = dynamic_cast<wxTextCtrl*>(d->FindWindow(XRCID("DTE_EXPRESSION")));
                auto* result = dynamic_cast<wxTextCtrl*>(d->FindWindow(XRCID("DTE_RESULT")));
                // A missing control leaves evaluated false, so the test fails at its end, while
                // Notify still closes the dialog and nothing hangs.
                if (input == nullptr || result == nullptr)
                    return;
                // ChangeValue sends no text event, so the evaluation is left to the button event
                // below.
                input->ChangeValue("3+4");
                wxCommandEvent press(wxEVT_BUTTON, XRCID("DTE_EVALUATE"));
                d->ProcessWindowEvent(press);
                evaluated = result->GetValue() == "7";
            }
    };
    // Has to run before the command is sent: ProcessWindowEvent returns only once the dialog is
    // closed, and the timer is what closes it.
    answer.Start(50);
    wxCommandEvent command(wxEVT_MENU, XRCID("TEST_EVALUATE_EXPRESSION"));
    run.Frame()->ProcessWindowEvent(command);
    EXPECT_EQ(parent, static_cast<wxWindow*>(run.Frame()));
    EXPECT_TRUE(evaluated);
}

// A figure saved from a canvas of one size and opened in a canvas of
// another shows each point where the saving canvas showed it, counted from
// the canvas's top-left corner, whatever zoom it was saved at.
TEST(FigureView, AFigureSavedAtOneCanvasSizeOpensShowingItsPointsWhereTheyWere)
{
    struct Case {
        const char* what;
        wxSize saveFrame, openFrame;
        int zoomSteps;  // zoom-in steps before the save (negative: out)
    };
    const Case cases[] = {
        {"larger at open, zoomed in", {900, 650}, {1250, 980}, 2},
        {"smaller at open, zoomed in", {1250, 980}, {900, 650}, 1},
        {"larger at open, zoomed out", {900, 650}, {1250, 980}, -1},
        {"larger at open, 100 %", {900, 650}, {1250, 980}, 0},
    };
    TempFolder files;
    AppRun run;
    run.Start({});
    wxDocManager* manager = run.App().GetDocManager();
    auto viewOf = [](wxDocument* document) { return dynamic_cast<vxDrawView*>(document->GetFirstView()); };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run.Frame()->SetSize(c.saveFrame);
        Settle(3);
        auto* doc = dynamic_cast<vxDoc*>(manager->CreateDocument(wxString(), wxDOC_NEW));
        ASSERT_NE(doc, nullptr);
        Settle(3);
        vxDrawView* view = viewOf(doc);
        ASSERT_NE(view, nullptr);
        // One point at the origin and two on different sides of it: a wrong offset moves all three
        // alike, a wrong scale moves the outer two by different amounts.
        const std::vector<s_point> points = {s_point(0, 0), s_point(2, 3), s_point(-3, -1)};
        for (const s_point& p : points)
            ASSERT_TRUE(doc->AddPointAtPosition(p, SCReal(0.0)).lock());
        wxCommandEvent command;
        // At most one of the two loops runs: 2 zooms in twice, -1 zooms out once, and 0 leaves the
        // zoom alone.
        for (int i = 0; i < c.zoomSteps; ++i)
            view->OnZoomIn(command);
        for (int i = 0; i > c.zoomSteps; --i)
            view->OnZoomOut(command);
        Settle(2);
        const wxSize savedCanvas = view->GetCanvas()->GetClientSize();
        std::vector<wxPoint> shown;
        for (const s_point& p : points)
            shown.push_back(view->GetTransform()->WorldToDevice(p));
        const wxString path = files.File("placed" + std::to_string(++n) + ".qv");
        KeepPicture(WindowPixels(view->GetCanvas()), "figure_saved" + std::to_string(n) + ".png");
        wxString error;
        ASSERT_TRUE(vxDocIO::SaveDocumentFile(*doc, path, error)) << error;
        // Copied now because the view and its transform go with DeleteAllViews; it is used only in
        // the printed line.
        const s_vector pan = view->GetTransform()->GetPicturePan();
        // Clearing the modified mark keeps the close from asking whether to save. When its last
        // view goes the document is deleted too, so neither doc nor view may be used after the
        // next line.
        doc->Modify(false);
        doc->DeleteAllViews();
        Settle(2);

        run.Frame()->SetSize(c.openFrame);
        Settle(3);
        wxDocument* opened = manager->CreateDocument(path, wxDOC_SILENT);
        ASSERT_NE(opened, nullptr);
        Settle(3);
        vxDrawView* reopened = viewOf(opened);
        ASSERT_NE(reopened, nullptr);
        const wxSize openCanvas = reopened->GetCanvas()->GetClientSize();
        KeepPicture(WindowPixels(reopened->GetCanvas()), "figure_opened" + std::to_string(n) + ".png");
        // With equal canvases the points would match even if the opening ignored the size, so the
        // case would test nothing.
        EXPECT_NE(openCanvas, savedCanvas);
        std::printf("[ %s ] canvas %dx%d at save, %dx%d at open; stored pan (%.6g, %.6g) zoom %.6g\n", c.what,
                    savedCanvas.x, savedCanvas.y, openCanvas.x, openCanvas.y, pan.x.value, pan.y.value,
                    reopened->GetZoom());
        for (std::size_t i = 0; i < points.size(); ++i) {
            const wxPoint at = reopened->GetTransform()->WorldToDevice(points[i]);
            // One pixel either way is allowed for rounding to whole pixels: a point shown at 400
            // may come back at 399 to 401.
            EXPECT_LE(std::abs(at.x - shown[i].x), 1) << i << ": " << at.x << " not " << shown[i].x;
            EXPECT_LE(std::abs(at.y - shown[i].y), 1) << i << ": " << at.y << " not " << shown[i].y;
        }
        opened->Modify(false);
        opened->DeleteAllViews();
        Settle(2);
    }
}
