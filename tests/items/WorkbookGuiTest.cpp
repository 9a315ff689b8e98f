// Workbooks opened through the document manager (with a display): one
// figure document per entry in entry order, the open documents asked first,
// and entries from outside that can name no file, read nothing beside the
// workbook and leave no empty documents behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <wx/docview.h>
#include <wx/log.h>

#include "DocumentOperations.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxItemsRegistration.h"
#include "items/vxWorkspace.h"

namespace {

namespace fs = std::filesystem;

// A figure document whose question about unsaved changes answers as told.
class AskedDoc : public vxDoc {
public:
    // Stands in for the question dialog. Unmodified documents pass without being counted, so asked
    // tells how many times a user would really have been interrupted.
    bool OnSaveModified() override
    {
        if (!IsModified())
            return true;  // as the toolkit's: only changes are asked about
        ++asked;
        return answer;
    }
    // Static because the document manager creates the documents itself and a test has no instance
    // to prepare beforehand. SetUp puts both members back so that no test inherits them.
    static inline bool answer = true;
    static inline int asked = 0;
    wxDECLARE_DYNAMIC_CLASS(AskedDoc);
};
wxIMPLEMENT_DYNAMIC_CLASS(AskedDoc, vxDoc);

class WorkbookFigureView : public wxView {
public:
    // Must return true: the toolkit gives up creating the document when its view fails to be
    // created. No window is made, as the tests look at documents only.
    bool OnCreate(wxDocument*, long) override { return true; }
    void OnDraw(wxDC*) override {}
    wxDECLARE_DYNAMIC_CLASS(WorkbookFigureView);
};
wxIMPLEMENT_DYNAMIC_CLASS(WorkbookFigureView, wxView);

// Records the tab calls instead of showing them, so that a test can compare which tabs received an
// image and which was selected.
class RecordingNotebook : public vxDocNotebook {
public:
    void SetTabImage(int tab, int image) override { images.emplace_back(tab, image); }
    void SelectTab(int tab) override { selected.push_back(tab); }
    std::vector<std::pair<int, int>> images;
    std::vector<int> selected;
};

// The warnings logged meanwhile.
class WarningLog : public wxLog {
public:
    // Replaces the active log target for the lifetime of the object, and the destructor puts the
    // old one back. Instances must therefore end in reverse order of creation, as local variables
    // do.
    WarningLog() : previous_(wxLog::SetActiveTarget(this)) {}
    ~WarningLog() override { wxLog::SetActiveTarget(previous_); }
    std::vector<wxString> messages;

protected:
    // Keeps messages of any level that arrive here, so a case that expects silence also fails on a
    // stray message that is no warning.
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { messages.push_back(text); }

private:
    wxLog* previous_;
};

// The bytes of a saved figure with the given number of labelled points.
std::string FigureBytes(int points, bool graph)
{
    vxDoc doc;
    doc.documentMode = graph ? 1 : 0;
    for (int i = 0; i < points; ++i)
        ops::AddPointWithLabel(doc, i, 2 * i);
    doc.SetFilename("figure.qv");
    std::ostringstream out;
    doc.SaveObject(out);
    return out.str();
}

// The archive written by Python's zipfile, which keeps every entry name as
// given (the toolkit's writer tidies names, and "..", "" or a folder with
// data break its output).
void WriteWorkbook(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    // The temporary directory follows TMPDIR, which one test points inside its scratch folder. The
    // staging folder then lies within the tree being compared, so it has to be gone again when
    // this function ends.
    const fs::path staging = fs::temp_directory_path() / ("pl-workbook-staging-" + std::to_string(::getpid()));
    fs::remove_all(staging);
    fs::create_directories(staging);
    std::ofstream script(staging / "write.py");
    // Names and contents reach the script through numbered files, and only paths appear on the
    // command line. Names with backslashes, dots or nothing at all thus never pass through shell
    // quoting.
    script << "import sys, zipfile\n"
           << "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
           << "    for i in range(" << entries.size() << "):\n"
           << "        name = open(sys.argv[2] + '/name%d' % i, encoding='utf-8').read()\n"
           << "        z.writestr(zipfile.ZipInfo(name), open(sys.argv[2] + '/data%d' % i, 'rb').read())\n";
    // Closed explicitly so that the script is on disk before Python runs. The streams in the loop
    // are temporaries and are flushed at the end of their statements.
    script.close();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::ofstream(staging / ("name" + std::to_string(i)), std::ios::binary) << entries[i].first;
        std::ofstream(staging / ("data" + std::to_string(i)), std::ios::binary) << entries[i].second;
    }
    const std::string command =
        "python3 '" + (staging / "write.py").string() + "' '" + path.string() + "' '" + staging.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    fs::remove_all(staging);
}

// Every file below root with its content.
std::map<std::string, std::string> Tree(const fs::path& root)
{
    // Maps relative paths to contents, with a fixed word for directories. Comparing two such maps
    // shows a created, deleted or altered file as well as a leftover folder.
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string digest = "dir";
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            digest = std::string((std::istreambuf_iterator<char>(in)), {});
        }
        tree[fs::relative(entry.path(), root).string()] = digest;
    }
    return tree;
}

class Workbook : public ::testing::Test {
protected:
    void SetUp() override
    {
        vxRegisterItems();
        vxRegisterFileFormat();
        AskedDoc::answer = true;
        AskedDoc::asked = 0;
        scratch = fs::temp_directory_path() / ("pl-workbook-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "books");
        manager = new wxDocManager;
        // The manager takes ownership of both templates on construction and deletes them along
        // with itself, which is why TearDown deletes just the manager.
        figures = new wxDocTemplate(manager, "Figure", "*.qv", "", "qv", "vxDoc", "WorkbookFigureView",
                                    CLASSINFO(AskedDoc), CLASSINFO(WorkbookFigureView));
        workbooks = new vxWorkspaceTemplate(manager, "Workbook", "*.qvw", "", "qvw", "vxDoc",
                                            "WorkbookFigureView", CLASSINFO(AskedDoc),
                                            CLASSINFO(WorkbookFigureView));
        vxWorkspace::SetNotebook(&notebook);
    }
    void TearDown() override
    {
        vxWorkspace::SetNotebook(nullptr);
        // Clearing the modified flags first keeps OnSaveModified from being asked, whatever answer
        // the test left behind. The documents must be closed before the manager and the files go.
        for (wxDocument* doc : manager->GetDocumentsVector())
            doc->Modify(false);
        manager->CloseDocuments(true);
        delete manager;
        fs::remove_all(scratch);
    }
    std::vector<AskedDoc*> Open() const
    {
        std::vector<AskedDoc*> docs;
        for (wxDocument* doc : manager->GetDocumentsVector())
            docs.push_back(dynamic_cast<AskedDoc*>(doc));
        return docs;
    }
    static std::size_t Points(vxDoc* doc)
    {
        std::size_t points = 0;
        // Counts the items that have an engine object. Labels add nothing to it, so a figure from
        // FigureBytes(3, ...) counts 3.
        for (const vxItemShared& item : doc->GetItemSet()->priority.Items())
            points += item->GetEngineObject().Get() != nullptr;
        return points;
    }
    wxDocument* OpenWorkbook(const fs::path& path) { return manager->CreateDocument(path.string(), wxDOC_SILENT); }

    fs::path scratch;
    wxDocManager* manager = nullptr;
    wxDocTemplate* figures = nullptr;
    vxWorkspaceTemplate* workbooks = nullptr;
    RecordingNotebook notebook;
};

TEST_F(Workbook, EntriesOpenAsDocumentsInEntryOrderTitledByTheirNamesFirstTabSelected)
{
    const fs::path book = scratch / "books" / "three.qvw";
    // Neither the names nor the point counts are sorted, so opening by name or in any order other
    // than that of the entries would be noticed.
    WriteWorkbook(book, {{"c.qv", FigureBytes(3, false)}, {"a.qv", FigureBytes(1, true)}, {"b.qv", FigureBytes(2, false)}});
    ASSERT_NE(manager->CreateDocument("", wxDOC_NEW), nullptr);  // an untitled figure, unchanged

    ASSERT_EQ(OpenWorkbook(book), &workbooks->GetWorkspace());
    // A reference and not a copy: after the second workbook is opened, the same variable must show
    // the new list.
    const std::vector<vxDoc*>& docs = workbooks->GetWorkspace().GetDocuments();
    ASSERT_EQ(docs.size(), 3u);
    const std::vector<AskedDoc*> open = Open();
    ASSERT_EQ(open.size(), 3u);  // the untitled one closed
    const char* titles[] = {"c.qv", "a.qv", "b.qv"};
    const std::size_t points[] = {3, 1, 2};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(docs[i], open[i]);
        EXPECT_EQ(docs[i]->GetUserReadableName(), titles[i]);
        EXPECT_EQ(docs[i]->GetFilename(), titles[i]);
        EXPECT_EQ(Points(docs[i]), points[i]);
        EXPECT_EQ(docs[i]->documentMode, i == 1 ? 1 : 0);
        EXPECT_FALSE(docs[i]->IsModified());
        EXPECT_NE(docs[i]->GetFirstView(), nullptr);
    }
    // Only the graph figure, at index 1, gets a tab image. The tab selected at the end is the
    // first one, not the one opened last.
    EXPECT_EQ(notebook.images, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(notebook.selected, std::vector<int>{0});
    EXPECT_EQ(AskedDoc::asked, 0);

    // A second workbook empties the list first.
    const fs::path second = scratch / "books" / "two.qvw";
    WriteWorkbook(second, {{"x.qv", FigureBytes(4, false)}, {"y.qv", FigureBytes(5, false)}});
    ASSERT_EQ(OpenWorkbook(second), &workbooks->GetWorkspace());
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0]->GetFilename(), "x.qv");
    EXPECT_EQ(Points(docs[1]), 5u);
    EXPECT_EQ(Open().size(), 2u);
    EXPECT_EQ(workbooks->GetWorkspace().GetFilename(), second.string());
}

TEST_F(Workbook, AModifiedFigureIsAskedFirstAndCancellingChangesNothing)
{
    const fs::path book = scratch / "books" / "one.qvw";
    WriteWorkbook(book, {{"w.qv", FigureBytes(1, false)}});
    auto* kept = dynamic_cast<AskedDoc*>(manager->CreateDocument("", wxDOC_NEW));
    auto* changed = dynamic_cast<AskedDoc*>(manager->CreateDocument("", wxDOC_NEW));
    ASSERT_TRUE(kept && changed);
    ops::AddPoint(*changed, 1, 1);
    ASSERT_TRUE(changed->IsModified());

    AskedDoc::answer = false;
    // The unmodified figure comes first in the list and still has to survive. So the question must
    // be settled for all documents before any is closed.
    EXPECT_EQ(OpenWorkbook(book), nullptr);
    EXPECT_EQ(AskedDoc::asked, 1);
    EXPECT_EQ(Open(), (std::vector<AskedDoc*>{kept, changed}));
    EXPECT_TRUE(changed->IsModified());
    EXPECT_EQ(Points(changed), 1u);

    // Giving the changes up opens the workbook, asking once.
    AskedDoc::answer = true;
    ASSERT_EQ(OpenWorkbook(book), &workbooks->GetWorkspace());
    // The count goes from 1 to 2, so the second attempt asks once and does not ask again when the
    // figure is actually closed.
    EXPECT_EQ(AskedDoc::asked, 2);
    ASSERT_EQ(Open().size(), 1u);
    EXPECT_EQ(Open()[0]->GetFilename(), "w.qv");
}

// Entries from outside: names that point elsewhere become base names, those
// without a usable name and those that are no figure are reported, and no
// file outside the workbook is read, written or deleted.
TEST_F(Workbook, EntriesFromOutsideNameNoFileAndFailingOnesAreReportedAndClosed)
{
    // Where a temporary file named by "../../x" would have landed.
    const fs::path temp = scratch / "tmp" / "a" / "b";
    // From tmp/a/b, the path "../../x" leads to tmp/x, where a file is waiting. Writing or
    // deleting through the raw entry name would change that file and show up in the tree
    // comparison.
    fs::create_directories(temp);
    std::ofstream(scratch / "tmp" / "x") << "keep me";
    std::ofstream(scratch / "evil.qv") << "keep me too";
    const char* savedTemp = std::getenv("TMPDIR");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards the pointer serves
    // only to tell whether the variable was set at all.
    const std::string previousTemp = savedTemp ? savedTemp : "";
    ::setenv("TMPDIR", temp.string().c_str(), 1);

    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;
        bool answered;                    // the manager's answer is the workbook
        std::vector<std::string> opened;  // file names of the documents left open
        std::vector<std::size_t> points;
        std::vector<std::string> reported;  // parts of the warnings
    };
    const std::string one = FigureBytes(1, false), two = FigureBytes(2, false);
    // One failing entry makes the answer null even though the good entries still open. When no
    // entry can be opened, the figure that was open before stays, which is why kept.qv with its 3
    // points is expected there.
    const Case cases[] = {
        {"paths", {{"../../x", one}, {(scratch / "evil.qv").string(), two}}, true, {"x", "evil.qv"}, {1, 2}, {}},
        {"windows path", {{"..\\..\\w.qv", two}}, true, {"w.qv"}, {2}, {}},
        {"duplicates", {{"d.qv", one}, {"sub/d.qv", two}}, true, {"d.qv", "d.qv"}, {1, 2}, {}},
        {"no usable name", {{"folder/", ""}, {"ok.qv", two}}, false, {"ok.qv"}, {2}, {"no usable name"}},
        {"dot dot", {{"..", one}, {"ok.qv", two}}, false, {"ok.qv"}, {2}, {"no usable name"}},
        // The toolkit's reader refuses an empty name outright.
        {"empty name", {{"", one}}, false, {"kept.qv"}, {3}, {"damaged"}},
        {"not a figure", {{"junk.qv", "this is no figure"}, {"ok.qv", one}}, false, {"ok.qv"}, {1}, {"junk.qv"}},
        {"only bad names", {{"../", one}}, false, {"kept.qv"}, {3}, {"no usable name"}},
    };
    const std::map<std::string, std::string> before = Tree(scratch);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One figure open before, which the workbook closes when it opens.
        manager->CloseDocuments(true);
        const fs::path keptPath = scratch / "books" / "kept.qv";
        {
            std::ofstream(keptPath, std::ios::binary) << FigureBytes(3, false);
        }
        ASSERT_NE(manager->CreateDocument(keptPath.string(), wxDOC_SILENT), nullptr);
        const fs::path book = scratch / "books" / "bad.qvw";
        WriteWorkbook(book, c.entries);
        WarningLog log;
        EXPECT_EQ(OpenWorkbook(book) != nullptr, c.answered);
        std::vector<std::string> names;
        std::vector<std::size_t> points;
        for (AskedDoc* doc : Open()) {
            // Reduced to the last part because kept.qv was opened by its full path, while workbook
            // entries carry bare names.
            names.push_back(fs::path(doc->GetFilename().ToStdString()).filename().string());
            points.push_back(Points(doc));
        }
        EXPECT_EQ(names, c.opened);
        EXPECT_EQ(points, c.points);
        for (const std::string& part : c.reported) {
            bool found = false;
            for (const wxString& message : log.messages)
                found = found || message.Find(wxString::FromUTF8(part)) != wxNOT_FOUND;
            EXPECT_TRUE(found) << part;
        }
        if (c.reported.empty()) {
            // The streamed operand is evaluated only when the check fails, so front() is not
            // reached on an empty list.
            EXPECT_TRUE(log.messages.empty()) << log.messages.front();
        }
        // The files made for a case are removed again, so that the tree at the end can equal the
        // one recorded before the loop.
        fs::remove(book);
        fs::remove(keptPath);
    }
    // Files that are no workbook open nothing and close nothing.
    const fs::path keptPath = scratch / "books" / "kept.qv";
    std::ofstream(keptPath, std::ios::binary) << FigureBytes(3, false);
    manager->CloseDocuments(true);
    ASSERT_NE(manager->CreateDocument(keptPath.string(), wxDOC_SILENT), nullptr);
    std::ofstream(scratch / "books" / "plain.qvw") << "not a zip archive";
    WriteWorkbook(scratch / "books" / "empty.qvw", {});
    {
        WarningLog log;
        // Text that is no archive, an archive without entries, and a path that does not exist.
        // Each must fail before the open figure is closed.
        EXPECT_EQ(OpenWorkbook(scratch / "books" / "plain.qvw"), nullptr);
        EXPECT_EQ(OpenWorkbook(scratch / "books" / "empty.qvw"), nullptr);
        EXPECT_EQ(OpenWorkbook(scratch / "books" / "missing.qvw"), nullptr);
    }
    ASSERT_EQ(Open().size(), 1u);
    EXPECT_EQ(Points(Open()[0]), 3u);
    fs::remove(keptPath);
    fs::remove(scratch / "books" / "plain.qvw");
    fs::remove(scratch / "books" / "empty.qvw");

    if (savedTemp)
        ::setenv("TMPDIR", previousTemp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(Tree(scratch), before);
}

TEST(WorkbookEntryNames, AreReducedToTheirLastPart)
{
    // Both kinds of slash separate, whatever the platform. A trailing slash, "." and ".." leave an
    // empty name, which the caller reports as unusable, while a leading dot as in ".profile" is an
    // ordinary name.
    const std::pair<const char*, const char*> cases[] = {
        {"a.qv", "a.qv"},       {"../../x", "x"},  {"/home/u/.profile", ".profile"}, {"dir\\f.qv", "f.qv"},
        {"dir/", ""},           {"", ""},          {"..", ""},                       {"a/.", ""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(vxWorkspaceTemplate::EntryFileName(name), expected) << name;
}

} // namespace
