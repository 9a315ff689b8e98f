// The main frame's test-program command on the test display: the files
// chosen in its two dialogs give the program the direct calls write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/testing.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "../app/AppTestSupport.h"
#include "TestProgramTestSupport.h"
#include "app/vxFrameCommands.h"
#include "commands/TestProgramWriter.h"

namespace {

// Answers a file dialog with a path, once the toolkit's chooser holds it
// (it takes a path in the background); remembers the title and wildcard.
class AnswerFile : public wxExpectModal<wxFileDialog> {
public:
    AnswerFile(const wxString& path, std::vector<wxString>& seen)
        : wxExpectModal<wxFileDialog>(path), path_(path), seen_(seen)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        seen_.push_back(dialog->GetMessage() + "|" + dialog->GetWildcard());
        dialog->SetPath(path_);
        for (int i = 0; i < 200 && Chosen(*dialog) != path_; ++i) {
            wxYield();
            wxMilliSleep(10);
        }
        return wxID_OK;
    }

private:
    static wxString Chosen(const wxFileDialog& dialog)
    {
        if (!dialog.HasFlag(wxFD_MULTIPLE))
            return dialog.GetPath();
        wxArrayString paths;
        dialog.GetPaths(paths);
        return paths.size() == 1 ? paths[0] : wxString();
    }

    wxString path_;
    std::vector<wxString>& seen_;
};

// The program text without its first line (the time it was written).
std::string WithoutTime(const std::string& text) { return text.substr(text.find("\r\n")); }

TEST(TestProgramCommand, TheChosenFilesGiveTheProgramOfTheDirectCalls)
{
    vxRegisterTestProgramWriter();
    AppRun run;
    run.Start({});
    const std::string dir = testprog::TempDir("command");
    const std::string figure = PL_TEST_PROGRAM_FIXTURES "/measures.xml";
    const std::string output = dir + "from_menu.cpp";

    std::vector<wxString> seen;
    wxCommandEvent command(wxEVT_MENU, XRCID("TEST_CREATE_CPP"));
    wxTEST_DIALOG(run.Frame()->ProcessWindowEvent(command), AnswerFile(figure, seen), AnswerFile(output, seen));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "Select Test Files|XML files (*.xml)|*.xml");
    EXPECT_EQ(seen[1], "Output File|C++ files (*.cpp)|*.cpp");

    vxTestCPP::TestProgramWriter writer;
    ASSERT_TRUE(writer.Open(dir + "direct.cpp"));
    writer.WriteHeader();
    writer.ProcessFile(figure);
    writer.WriteMain();
    ASSERT_TRUE(writer.Close());
    const std::string direct = testprog::ReadBytes(dir + "direct.cpp");
    const std::string fromMenu = testprog::ReadBytes(output);
    ASSERT_NE(fromMenu.find("void measures()"), std::string::npos);
    EXPECT_EQ(WithoutTime(fromMenu), WithoutTime(direct));
}

} // namespace
