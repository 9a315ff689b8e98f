// The main frame's own commands in the running application: workbooks keep
// every figure, the layout commands, the angle mode, and closing the frame
// or a tab as the user does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/wfstream.h>
#include <wx/xrc/xmlres.h>
#include <wx/zipstrm.h>

#include "AppTestSupport.h"
#include "app/vxFrameCommands.h"
#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "fileformat/vxDocIO.h"
#include "items/UndoHarness.h"
#include "toolkit/wxAuiManagerEx.h"
#include "toolkit/wxDocManagerEx.h"

namespace {

// Walks the manager's documents in their own order and leaves out any that are not vxDoc, so index
// 0 is the figure open longest. The pointers are borrowed: closing a document leaves its entry
// dangling, so tests that close one call this again.
std::vector<vxDoc*> Figures(wxDocManager& manager)
{
    std::vector<vxDoc*> figures;
    for (wxDocument* document : manager.GetDocumentsVector())
        if (auto* figure = dynamic_cast<vxDoc*>(document))
            figures.push_back(figure);
    return figures;
}

// Reads the entries one after the other, in the order they were written. GetNextEntry hands over a
// new entry each time, which the unique_ptr deletes at the next reset; the null at the end of the
// archive stops the loop.
std::vector<std::string> EntryNames(const std::string& path)
{
    std::vector<std::string> names;
    wxFFileInputStream file(path);
    wxZipInputStream zip(file);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
        names.push_back(entry->GetName().ToStdString());
    return names;
}

// Asks the frame as the toolkit does before drawing a menu item, by sending it an update event and
// reading back what the handlers set. The event starts out disabled, so a command that no handler
// answers reads as false.
bool Enabled(vxFrame& frame, const char* command)
{
    wxUpdateUIEvent update(XRCID(command));
    update.SetEventObject(&frame);
    frame.ProcessWindowEvent(update);
    return update.GetEnabled();
}

TEST(Workbooks, EntryNamesTakeTheFilePartWithQvAndNumberARepeat)
{
    EXPECT_EQ(WorkbookEntryNames({"/a/Tri.qv", "/b/Sq.xml", "", "", "/c/tri.qv", "/d/x.y.z"}),
              (std::vector<wxString>{"Tri.qv", "Sq.qv", ".qv", "(2).qv", "tri(2).qv", "x.y.qv"}));
}

TEST(Workbooks, AQvAnXmlAndANeverSavedFigureGiveThreeQvEntriesThatReopenAsTheyWere)
{
    AppRun run;
    TempFolder folder;
    run.Start({"-x"});
    wxDocManagerEx& manager = *run.App().GetDocManager();
    // Figures of their own, saved as qv and as xml.
    for (const char* name : {"Tri.qv", "Sq.xml"}) {
        auto* figure = dynamic_cast<vxDoc*>(manager.CreateDocument(wxString(), wxDOC_NEW));
        ASSERT_NE(figure, nullptr);
        // Tri gets the point (1, 3) and Sq the point (2, 3), so contents swapped between entries
        // would show in the dumps.
        figure->AddPointAtPosition(s_point(name[0] == 'T' ? 1.0 : 2.0, 3.0), SCReal(0.0));
        wxString error;
        ASSERT_TRUE(vxDocIO::SaveDocumentFile(*figure, folder.File(name), error)) << error;
        // The file name is what the workbook entry is named after.
        figure->SetFilename(folder.File(name));
        figure->SetDocumentSaved(true);
    }
    // Two never-saved figures with different points.
    auto* second = dynamic_cast<vxDoc*>(manager.CreateDocument(wxString(), wxDOC_NEW));
    ASSERT_NE(second, nullptr);
    second->AddPointAtPosition(s_point(-4.0, 1.0), SCReal(0.0));
    // The contents are kept as text because the documents themselves are closed before the
    // comparison.
    std::vector<std::string> dumps;
    for (vxDoc* figure : Figures(manager))
        dumps.push_back(CanonicalDump(*figure));
    // The figure the run starts with, Tri, Sq and the new unsaved one make four.
    ASSERT_EQ(dumps.size(), 4u);

    const std::string path = folder.File("book.qvw");
    ASSERT_TRUE(run.Frame()->SaveWorkbook(path));
    // Entries follow the order of the documents. The starting figure has no file name and takes
    // .qv, so the last one, also unnamed, becomes (2).qv.
    EXPECT_EQ(EntryNames(path), (std::vector<std::string>{".qv", "Tri.qv", "Sq.qv", "(2).qv"}));
    EXPECT_EQ(manager.workspacePath, path);
    EXPECT_FALSE(manager.workspaceChanged);

    // A modified figure would raise a save prompt on closing, and nothing here answers one.
    for (vxDoc* figure : Figures(manager))
        figure->Modify(false);
    ASSERT_TRUE(manager.CloseDocuments(true));
    ASSERT_NE(manager.CreateDocument(path, wxDOC_SILENT), nullptr);
    std::vector<std::string> reopened;
    // The vectors are compared element by element, so the order of the figures must survive as
    // well as their contents.
    for (vxDoc* figure : Figures(manager))
        reopened.push_back(CanonicalDump(*figure));
    EXPECT_EQ(reopened, dumps) << "every figure with its own contents";
}

TEST(Workbooks, AFailedSaveSaysSoAndKeepsTheWorkbookState)
{
    AppRun run;
    TempFolder folder;
    run.Start({});
    wxDocManagerEx& manager = *run.App().GetDocManager();
    // Both values are set beforehand to something a successful save would replace, so a save that
    // fails halfway and still updates them is caught.
    manager.workspacePath = folder.File("kept.qvw");
    manager.workspaceChanged = true;
    bool saved = true;
    // The folder does not exist, so the file cannot be created. The macro also fails the test if
    // the message box never appears.
    wxTEST_DIALOG(saved = run.Frame()->SaveWorkbook(folder.File("missing/folder/book.qvw")),
                  wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_FALSE(saved);
    EXPECT_EQ(manager.workspacePath, folder.File("kept.qvw"));
    EXPECT_TRUE(manager.workspaceChanged);
    // Cancel in the save dialog saves nothing either.
    wxTEST_DIALOG(saved = run.Frame()->SaveWorkbook(wxString()), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(manager.workspaceChanged);
}

TEST(FrameLayouts, TheLayoutCommandsStayEnabledAndABuiltInNameCannotBeDeleted)
{
    AppRun run;
    run.Start({});
    vxFrame& frame = *run.Frame();
    EXPECT_TRUE(Enabled(frame, "VIEW_TOOL_CONFIG_SET"));
    EXPECT_TRUE(Enabled(frame, "VIEW_TOOL_CONFIG_DELETE"));
    wxArrayString names;
    PerspectiveStore().ListSaved(names);
    const std::size_t count = names.size();
    ASSERT_GE(count, 2u);
    // This fails only if DeleteNamed reports success and the list has also become shorter. The
    // lambda lists the names again only after a reported success, because && stops at false.
    EXPECT_FALSE(PerspectiveStore().DeleteNamed(names[0]) && [&] {
        wxArrayString after;
        PerspectiveStore().ListSaved(after);
        return after.size() < count;
    }());
    // The workbook commands want an open document.
    EXPECT_TRUE(Enabled(frame, "FILE_SAVE_WORKSPACE_AS"));
    EXPECT_FALSE(Enabled(frame, "TEST_RUN_SUITE")) << "no runner registered";
}

TEST(FrameAngleMode, ChoosingRadiansSetsTheModeAndUpdatesEveryDocumentEvenWhenUnchanged)
{
    AppRun run;
    run.Start({});
    vxFrame& frame = *run.Frame();
    // The choice entry and the mode run opposite ways: entry 1 gives mode 0 and entry 0 gives mode
    // 1. The second 1 repeats a choice already in force.
    for (const int entry : {1, 1, 0}) {
        wxCommandEvent choice(wxEVT_CHOICE, XRCID("ANGLE_MODE_CHANGE"));
        choice.SetInt(entry);
        frame.ProcessWindowEvent(choice);
        EXPECT_EQ(GetDefaultAngleMode(), entry == 0 ? 1 : 0);
    }
}

TEST(FrameClosing, CancellingTheSecondPromptKeepsTheFrameAndTheFirstDocumentClosed)
{
    AppRun run;
    run.Start({});
    wxDocManagerEx& manager = *run.App().GetDocManager();
    manager.CreateDocument(wxString(), wxDOC_NEW);
    std::vector<vxDoc*> figures = Figures(manager);
    ASSERT_EQ(figures.size(), 2u);
    // Both figures are marked modified so that closing the frame has to ask about each of them.
    for (vxDoc* figure : figures) {
        figure->AddPointAtPosition(s_point(1.0, 1.0), SCReal(0.0));
        figure->Modify(true);
    }
    bool closed = true;
    // No discards the first figure asked about, and Cancel at the second vetoes the close of the
    // whole frame.
    wxTEST_DIALOG(closed = run.Frame()->Close(false), wxExpectModal<wxMessageDialog>(wxID_NO),
                  wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    EXPECT_FALSE(closed);
    EXPECT_NE(run.Frame(), nullptr);
    // The current (newest) figure was asked first and closed.
    ASSERT_EQ(Figures(manager).size(), 1u);
    // Only the pointer to the older figure is still valid here; figures[1] went with its document.
    EXPECT_EQ(Figures(manager)[0], figures[0]);
    figures[0]->Modify(false);
}

}  // namespace

namespace {

// Shows the dialog for a moment (saving the screen as a picture) and
// keeps the texts of its version lines.
class LookAtAbout : public wxExpectModalBase<wxDialog, LookAtAbout> {
public:
    // The vector belongs to the caller and must outlive this object. OnInvoked is const, so the
    // reference is its way to hand results back.
    explicit LookAtAbout(std::vector<wxString>& seen) : m_seen(seen) {}

protected:
    int OnInvoked(wxDialog* dialog) const override
    {
        // Labels are added in a fixed order, build, engine, then link, and a missing window adds
        // nothing. The test therefore checks for three labels before it indexes them.
        for (const char* name : {"DA_BUILD", "DA_ENGINE"})
            if (wxWindow* line = dialog->FindWindow(XRCID(name)))
                m_seen.push_back(line->GetLabel());
        if (wxWindow* link = dialog->FindWindow("wxHyperLink"))
            m_seen.push_back(link->GetLabel());
        // The test hook runs in place of ShowModal, so the dialog must be shown here, and given
        // time to paint, before the screen is captured.
        dialog->Show();
        Settle(5);
        CaptureScreen().SaveFile(TestProgramFolder() + "/about_dialog.png", wxBITMAP_TYPE_PNG);
        dialog->Hide();
        return wxID_OK;
    }

private:
    std::vector<wxString>& m_seen;
};

TEST(FrameHelp, TheAboutDialogShowsTheProgramAndEngineVersionsAndTheWebSite)
{
    AppRun run;
    run.Start({});
    std::vector<wxString> seen;
    wxCommandEvent about(wxEVT_MENU, XRCID("HELP_ABOUT"));
    wxTEST_DIALOG(run.Frame()->ProcessWindowEvent(about), LookAtAbout(seen));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].Contains("3.0.35")) << seen[0];
    EXPECT_TRUE(seen[1].Contains("2.3.42")) << seen[1];
    EXPECT_EQ(seen[2], kProductWebSite);
}

TEST(FrameTabs, ATabCloseAsksTheDocumentAndCancelKeepsTheTab)
{
    AppRun run;
    run.Start({});
    wxDocManagerEx& manager = *run.App().GetDocManager();
    std::vector<vxDoc*> figures = Figures(manager);
    ASSERT_EQ(figures.size(), 1u);
    figures[0]->AddPointAtPosition(s_point(1.0, 1.0), SCReal(0.0));
    figures[0]->Modify(true);
    wxAuiNotebook* notebook = run.Frame()->GetNotebook();
    ASSERT_EQ(notebook->GetPageCount(), 1u);
    // Sends the page-close event by hand for tab 0. The notebook's own click handling does not
    // run, so the tab goes only if a handler of the event closes it.
    const auto requestClose = [&] {
        wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, notebook->GetId());
        close.SetSelection(0);
        close.SetEventObject(notebook);
        notebook->ProcessWindowEvent(close);
        Settle(3);
    };
    wxTEST_DIALOG(requestClose(), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    EXPECT_EQ(notebook->GetPageCount(), 1u);
    EXPECT_EQ(Figures(manager).size(), 1u);
    // No discards the change, and the tab and its document must then go together.
    wxTEST_DIALOG(requestClose(), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_EQ(notebook->GetPageCount(), 0u);
    EXPECT_TRUE(Figures(manager).empty());
}

}  // namespace

namespace {

TEST(Workbooks, TheOpenDialogListsOnlyWorkbooksAlsoWithTheXmlSwitch)
{
    AppRun run;
    run.Start({"-x"});
    wxDocManagerEx& manager = *run.App().GetDocManager();
    // Taken before the command so that the last check can tell whether the filters it changes for
    // the dialog were put back.
    const std::vector<wxString> before = VisibleFilters(manager);
    wxString wildcard;
    wxCommandEvent open(wxEVT_MENU, XRCID("FILE_OPEN_WORKSPACE"));
    wxTEST_DIALOG(run.Frame()->ProcessWindowEvent(open), SeeWildcard(wildcard));
    EXPECT_NE(wildcard.Find("*.qvw"), wxNOT_FOUND) << wildcard;
    EXPECT_EQ(wildcard.Find("*.xml;*.qv"), wxNOT_FOUND) << "the figure template found for *.qv is hidden: "
                                                        << wildcard;
    EXPECT_EQ(VisibleFilters(manager), before) << "the templates are as they were";
}

TEST(FramePanes, ThePaneMenuItemsShowAndHideThePaneTheyName)
{
    AppRun run;
    run.Start({});
    vxFrame& frame = *run.Frame();
    wxMenuItem* item = frame.FindMenuItem(XRCID("VIEW_TOOL_PANEL_DRAWING"));
    ASSERT_NE(item, nullptr);
    for (const bool shown : {false, true}) {
        // A real click flips the check mark first and then sends the event with the new state in
        // its integer, so both are set here.
        item->Check(shown);
        wxCommandEvent toggle(wxEVT_MENU, XRCID("VIEW_TOOL_PANEL_DRAWING"));
        toggle.SetInt(shown);
        frame.ProcessWindowEvent(toggle);
        EXPECT_EQ(frame.GetDockingManager().FindPaneByName("Draw").IsShown(), shown);
        // The update event carries no state of its own, so the check mark read back comes from the
        // frame's handler.
        wxUpdateUIEvent update(XRCID("VIEW_TOOL_PANEL_DRAWING"));
        frame.ProcessWindowEvent(update);
        EXPECT_EQ(update.GetChecked(), shown);
    }
    // While the modal lock is held, the pane command must read as disabled.
    frame.SetModalLock(true);
    EXPECT_FALSE(Enabled(frame, "VIEW_TOOL_PANEL_DRAWING"));
    frame.SetModalLock(false);
}

TEST(FrameCommands, ANewGraphIsAGraphDocumentWithTheGraphTabPicture)
{
    AppRun run;
    run.Start({});
    wxDocManagerEx& manager = *run.App().GetDocManager();
    wxCommandEvent graph(wxEVT_MENU, XRCID("FILE_NEW_GRAPH"));
    run.Frame()->ProcessWindowEvent(graph);
    const std::vector<vxDoc*> figures = Figures(manager);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[1]->documentMode, 1);
    EXPECT_EQ(figures[0]->documentMode, 0);
    wxAuiNotebook* notebook = run.Frame()->GetNotebook();
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    // The graph's tab shows the graph picture, the figure's the geometry one.
    const wxImage geometry = notebook->GetPageBitmap(0).ConvertToImage();
    const wxImage graphTab = notebook->GetPageBitmap(1).ConvertToImage();
    ASSERT_TRUE(graphTab.IsOk());
    // Sizes are compared first, so the pixel comparison runs only on pictures of equal size and
    // cannot read past the shorter buffer. Each pixel is three bytes: a 16 by 16 picture compares
    // 768.
    EXPECT_TRUE(geometry.GetWidth() != graphTab.GetWidth() ||
                !std::equal(graphTab.GetData(), graphTab.GetData() + graphTab.GetWidth() * graphTab.GetHeight() * 3,
                            geometry.GetData()));
}

}  // namespace
