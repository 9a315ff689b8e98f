// The files named on the command line: relative names are taken from the
// folder the program was started in, each file opens in its own tab, and
// one that does not open leaves the others.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/testing.h>

#include "AppTestSupport.h"
#include "document/vxDoc.h"
#include "fileformat/vxDocIO.h"
#include "toolkit/wxDocManagerEx.h"

namespace {

// An empty figure saved under the name, by a run of the application.
void SaveEmptyFigure(AppRun& run, const std::string& path)
{
    run.Start({});
    auto* document = dynamic_cast<vxDoc*>(run.App().GetDocManager()->GetCurrentDocument());
    ASSERT_NE(document, nullptr);
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(*document, path, error)) << error;
    run.Stop();
}

std::vector<wxString> OpenFiles(wxDocManager& manager)
{
    std::vector<wxString> files;
    for (wxDocument* document : manager.GetDocumentsVector())
        files.push_back(document->GetFilename());
    return files;
}

TEST(StartFiles, RelativeNamesAreTakenFromTheStartFolder)
{
    TempFolder user;
    std::filesystem::create_directories(user.File("figs"));
    AppRun run;
    SaveEmptyFigure(run, user.File("figs/a.qv"));
    SaveEmptyFigure(run, user.File("b.qv"));
    // Started from the user's folder: the working folder then moves to the
    // program's, but the files are the user's.
    run.Start({"figs/a.qv", "./b.qv"}, user.Path());
    EXPECT_EQ(run.App().GetFilesToOpen(),
              (std::vector<wxString>{user.File("figs/a.qv"), user.File("b.qv")}));
    EXPECT_EQ(wxGetCwd(), wxString(TestProgramFolder()));
    EXPECT_EQ(OpenFiles(*run.App().GetDocManager()),
              (std::vector<wxString>{user.File("figs/a.qv"), user.File("b.qv")}));
    EXPECT_EQ(run.Frame()->GetNotebook()->GetPageCount(), 2u);
    EXPECT_EQ(run.Frame()->GetNotebook()->GetPageText(1), "b.qv");
    // The frame is titled with the figure shown.
    EXPECT_EQ(run.Frame()->GetTitle(), "b.qv - Pentaline");
    run.Frame()->SelectTab(0);
    EXPECT_EQ(run.Frame()->GetTitle(), "a.qv - Pentaline");
}

TEST(StartFiles, AProgramStartedByARelativePathWithAFileSaysNothingAboutFolders)
{
    TempFolder user;
    AppRun run;
    SaveEmptyFigure(run, user.File("c.qv"));
    // As `./app/test_app c.qv` typed in the folder above the program's.
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
    const std::string above = program.parent_path().parent_path().string();
    const std::string relative = "./" + program.parent_path().filename().string() + "/" + program.filename().string();
    LogRecorder log;
    run.Start({user.File("c.qv")}, above, relative);
    EXPECT_TRUE(log.messages.empty()) << log.messages.front();
    EXPECT_EQ(wxGetCwd(), wxString(TestProgramFolder()));
    EXPECT_EQ(OpenFiles(*run.App().GetDocManager()), (std::vector<wxString>{user.File("c.qv")}));
}

TEST(StartFiles, ACorruptFileBetweenTwoGoodOnesLeavesTwoTabs)
{
    TempFolder user;
    AppRun run;
    SaveEmptyFigure(run, user.File("first.qv"));
    SaveEmptyFigure(run, user.File("last.qv"));
    WriteBytes(user.File("broken.qv"), "this is no figure");
    // Each file that does not open says so, and start-up goes on.
    wxTEST_DIALOG(run.Start({"first.qv", "broken.qv", "missing.qv", "last.qv"}, user.Path()),
                  wxExpectModal<wxMessageDialog>(wxID_OK), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(OpenFiles(*run.App().GetDocManager()),
              (std::vector<wxString>{user.File("first.qv"), user.File("last.qv")}));
    EXPECT_EQ(run.Frame()->GetNotebook()->GetPageCount(), 2u);
}

} // namespace
