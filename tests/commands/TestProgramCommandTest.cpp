// The main frame's test-program command on the test display: the files
// chosen in its two dialogs give the program the direct calls write.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/filedlg.h>
#include <wx/testing.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "../app/AppTestSupport.h"
#include "TestProgramTestSupport.h"
#include "view/core/vxFrameHooks.h"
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

// The chooser's file list (the tree view inside the dialog).
GtkTreeView* FileList(GtkWidget* widget)
{
    if (GTK_IS_TREE_VIEW(widget))
        return GTK_TREE_VIEW(widget);
    GtkTreeView* found = nullptr;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* c = children; c != nullptr && found == nullptr; c = c->next)
            found = FileList(GTK_WIDGET(c->data));
        g_list_free(children);
    }
    return found;
}

// Opens a folder in the chooser, sorts its list by name downwards and
// selects every file, as a user clicking the Name heading and pressing
// Ctrl+A would; the dialog then hands the paths over in that order.
class AnswerAllDescending : public wxExpectModal<wxFileDialog> {
public:
    AnswerAllDescending(const wxString& folder, size_t count, std::vector<wxString>& order)
        : wxExpectModal<wxFileDialog>(folder), folder_(folder), count_(count), order_(order)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        GtkWidget* widget = dialog->GetHandle();
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(widget), folder_.utf8_str());
        wxArrayString paths;
        for (int i = 0; i < 300 && paths.size() != count_; ++i) {
            wxYield();
            wxMilliSleep(10);
            GtkTreeView* list = FileList(widget);
            if (list == nullptr || gtk_tree_view_get_model(list) == nullptr)
                continue;
            GtkTreeSortable* sortable = GTK_TREE_SORTABLE(gtk_tree_view_get_model(list));
            gint column = 0;
            GtkSortType direction = GTK_SORT_ASCENDING;
            gtk_tree_sortable_get_sort_column_id(sortable, &column, &direction);
            if (direction != GTK_SORT_DESCENDING)
                gtk_tree_sortable_set_sort_column_id(sortable, column, GTK_SORT_DESCENDING);
            gtk_tree_selection_select_all(gtk_tree_view_get_selection(list));
            dialog->GetPaths(paths);
        }
        order_.assign(paths.begin(), paths.end());
        return wxID_OK;
    }

private:
    wxString folder_;
    size_t count_;
    std::vector<wxString>& order_;
};

TEST(TestProgramCommand, ChosenFilesReachTheWriterInAscendingPathOrder)
{
    AppRun run;
    run.Start({});
    const std::string dir = testprog::TempDir("order");
    for (const char* name : {"b.xml", "c.xml", "a.xml"})
        std::ofstream(dir + name) << "<figure/>";
    const std::string folder = dir.substr(0, dir.size() - 1);

    std::vector<wxString> received;
    wxString output;
    const vxTestProgramWriter before =
        SetTestProgramWriter([&](const wxString& path, const std::vector<wxString>& files) {
            output = path;
            received = files;
            return true;
        });
    std::vector<wxString> seen;
    wxCommandEvent command(wxEVT_MENU, XRCID("TEST_CREATE_CPP"));
    std::vector<wxString> chosen;
    wxTEST_DIALOG(run.Frame()->ProcessWindowEvent(command), AnswerAllDescending(folder, 3, chosen),
                  AnswerFile(dir + "out.cpp", seen));
    SetTestProgramWriter(before);

    const std::vector<wxString> ascending = {dir + "a.xml", dir + "b.xml", dir + "c.xml"};
    const std::vector<wxString> descending(ascending.rbegin(), ascending.rend());
    ASSERT_EQ(chosen, descending) << "the chooser did not hand the files over downwards";
    EXPECT_EQ(output, dir + "out.cpp");
    EXPECT_EQ(received, ascending);
}

} // namespace
