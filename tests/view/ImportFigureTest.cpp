// Importing a gallery figure into an open one on a real view: the chosen
// file read within the reader's limits, the figure fitted into 90 % of the
// canvas and centred as one undo step, bad files leaving the document as
// it was; the gallery commands and the rectangle a figure picture covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <wx/cmdproc.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "../ExternalTools.h"
#include "../items/UndoHarness.h"
#include "FigureViewSupport.h"
#include "document/vxDocUndo.h"
#include "fileformat/vxDocIO.h"
#include "items/vxPoint.h"
#include "items/vxViewTransform.h"
#include "view/core/vxGalleryDialogs.h"

namespace fs = std::filesystem;

namespace {

// The process id in the name keeps test processes that run at the same time out of each other's
// files. Creating a directory that already exists is no error, so each call in one process gives
// the same place.
fs::path WorkDir()
{
    const fs::path dir = fs::temp_directory_path() / ("pl_import_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// Answers every message box in place of the user, keeping its text.
class MessageCatcher : public wxModalDialogHook {
public:
    // The hook works from construction to destruction, so a catcher has to be alive before the
    // import starts.
    MessageCatcher() { Register(); }
    ~MessageCatcher() override { Unregister(); }
    std::vector<wxString> messages;
    std::vector<wxString> captions;

protected:
    // Any result other than wxID_NONE tells wxWidgets not to show the dialog and to use that value
    // as its answer. Without this a message box would wait for a user and the test would hang.
    // Other kinds of dialog are answered with OK too, but leave no text behind.
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.push_back(box->GetMessage());
            captions.push_back(box->GetTitle());
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// A browser that stands for a user who picks the figure of that name and
// file (or cancels), noting how it was used.
class FakeBrowser : public vxGalleryBrowser {
public:
    // The browser does not own the runs list. It may be null, and otherwise has to outlive the
    // browser.
    FakeBrowser(bool chooses, wxString name, wxString path, std::vector<std::pair<bool, bool>>* runs)
        : chooses_(chooses), name_(std::move(name)), path_(std::move(path)), runs_(runs)
    {
    }
    bool Run() override
    {
        // The pair is (online, chooses) as they stand at this moment, so a switch to the online
        // library shows up if it was made before Run.
        if (runs_ != nullptr)
            runs_->emplace_back(online_, chooses_);
        return chooses_;
    }
    void UseOnlineLibrary() override { online_ = true; }
    // The gallery name is independent of the file on disk: "Pythagoras" gives "Pythagoras.qv"
    // although the path read is p.xml.
    wxString GetFigureFileName() const override { return name_ + ".qv"; }
    wxString GetFigurePath() const override { return path_; }
    void ResetLabelLocations() override {}

private:
    bool chooses_;
    wxString name_, path_;
    std::vector<std::pair<bool, bool>>* runs_;
    bool online_ = false;
};

// Installs a fake gallery for its life; the previous one comes back after.
struct ChooserScope {
    ChooserScope(const wxString& name, const fs::path& path, bool chooses = true,
                 std::vector<std::pair<bool, bool>>* runs = nullptr, std::function<bool(vxDrawView&)> save = {})
    {
        vxGalleryDialogs dialogs;
        const wxString file(path.string());
        // Captured by value, because the factory is called after this constructor has returned and
        // its local path string is gone. The runs pointer is copied as well, so the list it points
        // to must outlive the scope.
        dialogs.makeBrowser = [=](vxDrawView*, bool, bool) -> std::unique_ptr<vxGalleryBrowser> {
            return std::make_unique<FakeBrowser>(chooses, name, file, runs);
        };
        dialogs.saveFigure = std::move(save);
        // Setting the dialogs hands back the set in place before, which the destructor reinstalls.
        // Scopes that overlap must therefore end in reverse order, as locals do.
        previous_ = SetGalleryDialogs(std::move(dialogs));
    }
    ~ChooserScope() { SetGalleryDialogs(std::move(previous_)); }
    vxGalleryDialogs previous_;
};

// A figure file of a triangle with the given corners, as the program saves
// it (UTF-16 with its byte order mark).
fs::path WriteTriangleFile(const std::string& name, double x0, double y0, double x1, double y1, double x2, double y2)
{
    // A view of its own builds the triangle, so the document under test has no part in making the
    // file.
    FigureView source;
    vxDoc& doc = source.Doc();
    const vxItemShared a = AddPoint(doc, x0, y0), b = AddPoint(doc, x1, y1), c = AddPoint(doc, x2, y2);
    doc.AddLineSegment(a, b);
    doc.AddLineSegment(b, c);
    doc.AddLineSegment(c, a);
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteFileText(doc, bytes));
    const fs::path path = WorkDir() / (name + ".xml");
    // The mark is added here, in front of the text from WriteFileText. The temporary stream closes
    // at the end of the statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << "\xFF\xFE" << bytes;
    return path;
}

// Points are compared by identity. The shared pointers keep the items alive, so an address in an
// earlier set cannot be taken by a new point.
std::set<vxItemShared> PointsOf(vxDoc& doc)
{
    struct Collect : vxItemVisitor {
        using vxItemVisitor::Visit;
        void Visit(vxPoint&, const vxItemWeak& self) override { points.insert(self.lock()); }
        std::set<vxItemShared> points;
    } collect;
    doc.WalkItems(collect, 0);
    return collect.points;
}

// A point added as an undo step, so that the history holds the state
// before the import.
void AddRecordedPoint(vxDoc& doc)
{
    vxDocUndo undo(&doc, "Add Point");
    AddPoint(doc, 1, 1);
    undo.Commit();
}

// Undone steps that can still be redone are counted too, so an undo by itself does not lower this
// number.
size_t UndoSteps(vxDoc& doc) { return doc.GetCommandProcessor()->GetCommands().GetCount(); }

void Import(FigureView& v)
{
    wxCommandEvent event(wxEVT_MENU);
    v.View().OnImportFigure(event);
}

struct FitCase {
    const char* what;
    double x0, y0, x1, y1, x2, y2;
};

TEST(ImportFigure, TheFigureFillsNinetyPercentOfTheCanvasCentredAndUndoesInOneStep)
{
    // The first triangle is 5 by 2 units and the second 2 by 3. On a 640 by 480 canvas with equal
    // scales, the width limits the first and the height the second, so both directions of the fit
    // are tried.
    const FitCase cases[] = {
        {"larger than the canvas", -2, -1, 3, -1, 0, 1},
        {"small", 0, 0, 2, 0, 1, 3},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = WriteTriangleFile("triangle", c.x0, c.y0, c.x1, c.y1, c.x2, c.y2);
        FigureView v(wxSize(640, 480));
        vxDoc& doc = v.Doc();
        AddRecordedPoint(doc);
        v.Paint();
        const std::set<vxItemShared> before = PointsOf(doc);
        const std::string dumpBefore = CanonicalDump(doc);
        const ChooserScope choose("Triangle", file);
        Import(v);
        EXPECT_EQ(doc.GetCommandProcessor()->GetUndoMenuLabel().BeforeFirst('\t'), "&Undo Import Figure");
        FigureView::Save(v.Paint(), std::string("import_") + (c.x1 > 2 ? "large" : "small"));
        // The pasted corners' pixels: their box is the fitted figure less
        // the points' own marks.
        wxRect box;
        for (const vxItemShared& p : PointsOf(doc)) {
            if (before.count(p) != 0)
                continue;
            const wxPoint d = v.Transform().WorldToDevice(static_cast<vxPoint&>(*p).GetPosition());
            // Each corner counts as one pixel, so corners at x 100 and 299 give a width of 200.
            // The first corner replaces the empty box.
            box = box.IsEmpty() ? wxRect(d, wxSize(1, 1)) : box.Union(wxRect(d, wxSize(1, 1)));
        }
        const wxSize client = v.Canvas().GetClientSize();
        // The larger share belongs to the limiting direction: 576 of 640 and 240 of 480 pixels
        // give 0.9, not 0.5.
        const double share = std::max(static_cast<double>(box.width) / client.x,
                                      static_cast<double>(box.height) / client.y);
        EXPECT_GT(share, 0.85) << box.width << " x " << box.height;
        EXPECT_LE(share, 0.9);
        EXPECT_NEAR(box.x + box.width / 2.0, client.x / 2.0, 4.0);
        EXPECT_NEAR(box.y + box.height / 2.0, client.y / 2.0, 4.0);
        // The corners came in as points of the figure and the segments stay
        // selected; the points and labels are not.
        EXPECT_EQ(PointsOf(doc).size(), before.size() + 3);
        EXPECT_EQ(doc.GetSelectionCount(), 3u);
        doc.GetCommandProcessor()->Undo();
        EXPECT_EQ(CanonicalDump(doc), dumpBefore);
        EXPECT_TRUE(doc.GetCommandProcessor()->CanRedo());
    }
}

TEST(ImportFigure, AnUnsavedFigureTakesTheGalleryFileNameAndKeepsItsTitle)
{
    const ChooserScope choose("Pythagoras", WriteTriangleFile("p", 0, 0, 3, 0, 0, 4));
    {
        FigureView v;
        vxDoc& doc = v.Doc();
        doc.SetTitle("Mine");
        ASSERT_FALSE(doc.GetDocumentSaved());
        Import(v);
        EXPECT_EQ(doc.GetFilename(), "Pythagoras.qv");
        EXPECT_EQ(doc.GetTitle(), "Mine");
        EXPECT_TRUE(doc.IsModified());
    }
    // A saved figure keeps its file name.
    FigureView saved;
    saved.Doc().SetFilename("/tmp/own.xml", false);
    saved.Doc().SetDocumentSaved(true);
    Import(saved);
    EXPECT_EQ(saved.Doc().GetFilename(), "/tmp/own.xml");
    // The three points prove that the import took place, so the kept name is not the result of an
    // import that did nothing.
    EXPECT_EQ(PointsOf(saved.Doc()).size(), 3u);
}

TEST(ImportFigure, AFileThatCannotBeReadLeavesTheDocumentAsItWas)
{
    const fs::path good = WriteTriangleFile("good", 0, 0, 3, 0, 0, 4);
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const fs::path dir = WorkDir();
    std::ofstream(dir / "truncated.xml", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(dir / "notafigure.xml", std::ios::binary) << "<?xml version=\"1.0\"?><html/>";
    // Two megabytes of zeros compressed: past a one-megabyte cap once
    // inflated.
    ASSERT_TRUE(HasTool("gzip"));
    // The compressed file is far smaller than the cap, so its size on disk does not reveal the
    // 2000000 bytes it inflates to.
    RunCommand("head -c 2000000 /dev/zero | gzip -c > '" + (dir / "bomb.qv").string() + "'");
    RunCommand("gzip -c '" + good.string() + "' | head -c 200 > '" + (dir / "cut.qv").string() + "'");
    const struct {
        const char* what;
        fs::path path;
    } cases[] = {
        {"truncated", dir / "truncated.xml"},
        {"not a figure", dir / "notafigure.xml"},
        {"inflates past the cap", dir / "bomb.qv"},
        {"compressed and cut", dir / "cut.qv"},
        {"missing", dir / "missing.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FigureView v;
        // 1 << 20 is 1048576 bytes, below the inflated size of the zeros.
        v.View().importByteLimit = 1 << 20;
        vxDoc& doc = v.Doc();
        AddRecordedPoint(doc);
        const std::string dump = CanonicalDump(doc);
        const size_t steps = UndoSteps(doc);
        const wxString name = doc.GetFilename();
        MessageCatcher catcher;
        const ChooserScope choose("Broken", c.path);
        Import(v);
        EXPECT_EQ(CanonicalDump(doc), dump);
        EXPECT_EQ(UndoSteps(doc), steps);
        EXPECT_EQ(doc.GetFilename(), name);
        // Asserted rather than expected, since the next checks index the first message.
        ASSERT_EQ(catcher.messages.size(), 1u);
        EXPECT_FALSE(catcher.messages[0].empty());
        EXPECT_EQ(catcher.captions[0], "Paste Error");
    }
}

TEST(ImportFigure, ACancelledDialogChangesNothing)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const size_t steps = UndoSteps(doc);
    {
        // No gallery: nothing to choose.
        const vxGalleryDialogs none = SetGalleryDialogs(vxGalleryDialogs());
        Import(v);
        SetGalleryDialogs(none);
    }
    const ChooserScope cancel("x", "/nonexistent.xml", false);
    Import(v);
    EXPECT_EQ(UndoSteps(doc), steps);
    EXPECT_FALSE(doc.IsModified());
}

TEST(GalleryCommands, TheTestCommandsRunTheImportDialogTheOnlineOneInItsMode)
{
    FigureView v;
    std::vector<std::pair<bool, bool>> runs;
    int saves = 0;
    // The callback refers to the view and the counter, both declared earlier and so destroyed
    // after the scope that holds it.
    const ChooserScope choose("x", "/nonexistent.xml", true, &runs, [&](vxDrawView& view) {
        EXPECT_EQ(&view, &v.View());
        ++saves;
        return true;
    });
    const size_t steps = UndoSteps(v.Doc());
    wxCommandEvent event(wxEVT_MENU);
    v.View().OnTestLoadFigure(event);
    v.View().OnTestLoadFigureOnline(event);
    v.View().OnSaveFigureToGallery(event);
    ASSERT_EQ(runs.size(), 2u);
    // The first of each pair is the online flag, which differs between the two load commands.
    EXPECT_FALSE(runs[0].first);
    EXPECT_TRUE(runs[1].first);
    EXPECT_EQ(saves, 1);
    // Their choice is not used.
    EXPECT_EQ(UndoSteps(v.Doc()), steps);
}

TEST(FigureExportRect, TheVisibleItemsWithATenthOfTheirWidthOrTheClientArea)
{
    FigureView v(wxSize(640, 480));
    const wxSize client = v.Canvas().GetClientSize();
    EXPECT_EQ(v.View().GetFigureExportRect(), wxRect(0, 0, client.x, client.y));
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, 0, 0), b = AddPoint(doc, 20, 10);
    doc.AddLineSegment(a, b);
    v.Paint();
    const wxRect e = v.View().GetVisibleItemsDeviceExtent();
    ASSERT_GT(e.width, 0);
    // Integer division rounds down, so a width of 205 gives a margin of 20 and a rectangle 245
    // wide. The same margin, taken from the width, is used above and below.
    const int d = e.width / 10;
    EXPECT_EQ(v.View().GetFigureExportRect(), wxRect(e.x - d, e.y - d, e.width + 2 * d, e.height + 2 * d));
}

}  // namespace
