// The local gallery shared with other processes: two copies of the program
// (the gallery_worker helper) saving while a third searches, a file another
// program keeps locked, a damaged file, and the partial files of first-use
// copies that were killed. Every file is read back with the sqlite3 program.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include <wx/app.h>

#include "GalleryTestSupport.h"

using namespace gallerytest;

namespace {

const wxString kCorrupted =
    "The Figure Gallery has been corrupted.  Please try re-installing Pentaline to fix this problem.";
const wxString kInUse = "The Figure Gallery is in use by another copy of Pentaline. Please try again.";
const wxString kSaveFailed = "failure in addFigureToRepository";

std::unique_ptr<vxRepositoryFigure> Figure(const wxString& name, const wxString& path)
{
    auto figure = std::make_unique<vxRepositoryFigure>();
    figure->name = name;
    figure->fullPath = path;
    figure->image = wxBitmap(wxImage(40, 30));
    figure->SetFigureData("<figure/>", 9);
    return figure;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class GallerySharingTest : public testing::Test {
protected:
    void SetUp() override { wxTheApp->SetAppDisplayName("Pentaline"); }
};

}  // namespace

TEST_F(GallerySharingTest, TwoCopiesSavingWhileAThirdSearchesAllSucceed)
{
    TempFolder folder;
    const std::string file = UsedGallery(folder);
    const std::string go = folder.File("go");
    constexpr int kSaves = 25;
    Process first({PL_GALLERY_WORKER, "save", file, "A", std::to_string(kSaves), go});
    Process second({PL_GALLERY_WORKER, "save", file, "B", std::to_string(kSaves), go});
    Process searcher({PL_GALLERY_WORKER, "search", file, "Shared", std::to_string(kSaves), go});
    // Each waits for the go file; half a second lets all three start first.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    WriteFile(go, "");
    EXPECT_EQ(first.Wait(), 0) << "failed saves of the first copy, in its exit status";
    EXPECT_EQ(second.Wait(), 0) << "failed saves of the second copy";
    EXPECT_EQ(searcher.Wait(), 0) << "failed searches";
    EXPECT_EQ(Sqlite3(file, "PRAGMA integrity_check;"), "ok\n");
    EXPECT_EQ(Sqlite3(file, "SELECT COUNT(*), COUNT(DISTINCT name) FROM figures WHERE name LIKE 'A %';"), "25|25\n");
    EXPECT_EQ(Sqlite3(file, "SELECT COUNT(*), COUNT(DISTINCT name) FROM figures WHERE name LIKE 'B %';"), "25|25\n");
    // One category each, though both copies made "/Shared" at once; every
    // figure in its own.
    EXPECT_EQ(Sqlite3(file, "SELECT fullPath || name FROM categories ORDER BY 1;"), "/Old\n/Shared\n/Shared/A\n/Shared/B\n");
    EXPECT_EQ(Sqlite3(file, "SELECT COUNT(*) FROM figures AS f JOIN categories AS c ON f.categoryId = c.id "
                            "WHERE f.fullPath = c.fullPath || c.name || '/' AND substr(f.name, 1, 1) = c.name;"),
              "50\n");
}

TEST_F(GallerySharingTest, ABriefLockIsWaitedFor)
{
    TempFolder folder;
    const std::string file = UsedGallery(folder);
    MessageRecorder recorder;
    {
        // Opening (which reads the file) while another program writes.
        LockHolder holder(file, "BEGIN EXCLUSIVE;", 1, folder.File("ready1"));
        ASSERT_TRUE(holder.Locked());
        vxLocalFigureRepository repository(false, Files(file));
        EXPECT_TRUE(repository.IsOpen());
        EXPECT_EQ(holder.Wait(), 0);
    }
    vxLocalFigureRepository repository(false, Files(file));
    ASSERT_TRUE(repository.IsOpen());
    for (const char* begin : {"BEGIN EXCLUSIVE;", "BEGIN IMMEDIATE;"}) {
        // A save and a search while another program holds the file.
        LockHolder holder(file, begin, 1, folder.File(std::string("ready-") + begin[6]));
        ASSERT_TRUE(holder.Locked());
        auto figure = Figure(wxString("Saved during ") + begin, "/Old/");
        EXPECT_TRUE(repository.addFigureToRepository(*figure, true)) << begin;
        vxFigureList found;
        EXPECT_TRUE(repository.Search(found, "Kept")) << begin;
        EXPECT_EQ(Names(found).size(), 1u) << begin;
        EXPECT_EQ(holder.Wait(), 0) << begin;
    }
    EXPECT_TRUE(recorder.texts.empty());
    EXPECT_EQ(Sqlite3(file, "SELECT name FROM figures ORDER BY id; PRAGMA integrity_check;"),
              "Kept\nSaved during BEGIN EXCLUSIVE;\nSaved during BEGIN IMMEDIATE;\nok\n");
}

TEST_F(GallerySharingTest, AFileKeptLockedIsInUseNotCorrupted)
{
    TempFolder folder;
    const std::string file = UsedGallery(folder);
    const std::string before = Dump(file);
    {
        // Another program keeps the file while the gallery opens.
        LockHolder holder(file, "BEGIN EXCLUSIVE;", 60, folder.File("ready1"));
        ASSERT_TRUE(holder.Locked());
        MessageRecorder recorder;
        const auto start = std::chrono::steady_clock::now();
        vxLocalFigureRepository repository(false, Files(file));
        EXPECT_GE(SecondsSince(start), kGalleryBusyTimeoutMs / 1000.0 * 0.9);
        EXPECT_FALSE(repository.IsOpen());
        EXPECT_EQ(recorder.texts, std::vector<wxString>{kInUse});
        EXPECT_EQ(recorder.captions, std::vector<wxString>{"Message"});
        auto figure = Figure("Not saved", "/Old/");
        EXPECT_FALSE(repository.addFigureToRepository(*figure, true));
        holder.End();
    }
    EXPECT_EQ(Dump(file), before);
    {
        // Another program keeps it for writing while the gallery saves.
        MessageRecorder recorder;
        vxLocalFigureRepository repository(false, Files(file));
        ASSERT_TRUE(repository.IsOpen());
        LockHolder holder(file, "BEGIN IMMEDIATE;", 60, folder.File("ready2"));
        ASSERT_TRUE(holder.Locked());
        vxFigureList list;
        EXPECT_TRUE(repository.GetFigures(list, 1));
        auto figure = Figure("Not saved", "/New/");
        EXPECT_FALSE(repository.addFigureToRepository(*figure, true));
        EXPECT_EQ(recorder.texts, (std::vector<wxString>{kInUse, kSaveFailed}));
        holder.End();
        // Once the other program is gone, the gallery works again.
        recorder.texts.clear();
        auto later = Figure("Saved later", "/Old/");
        EXPECT_TRUE(repository.addFigureToRepository(*later, true));
        EXPECT_TRUE(recorder.texts.empty());
    }
    EXPECT_EQ(Sqlite3(file, "SELECT name FROM figures ORDER BY id; SELECT name FROM categories ORDER BY id;"),
              "Kept\nSaved later\nOld\n");
}

TEST_F(GallerySharingTest, ADamagedFileStaysClosed)
{
    struct Case {
        const char* what;
        const char* object;  // whose first page is damaged; empty for the picture's
        int fill;            // the byte the pages are filled with; -1 for a bit flip in an entry
    };
    const Case cases[] = {
        {"a bit flip in an index's entry", "figuresByName", -1},
        {"a bit flip in another index", "categoriesByPath", -1},
        {"a zeroed index page", "figuresByCategory", 0},
        {"a zeroed table page", "figures", 0},
        {"a table page of ones", "figures", 0xff},
        {"zeroed picture pages", "", 0},
    };
    // Each damage is made where it is meant to be: the object's first page,
    // or two pages of the picture's overflow chain.
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string file = UsedGallery(folder);
        // Enough figures that the indexes' entries fill part of a page, one
        // with a picture that runs over several pages.
        for (int k = 0; k < 40; ++k)
            InsertFigureRow(file, 1, "Figure " + std::to_string(k), std::to_string(k), false);
        RunSql(file, "INSERT INTO categories (name,parentId,fullPath) VALUES ('Second',1,'/Old/'), ('Third',1,'/Old/');"
                     "UPDATE figures SET imageData = randomblob(40000) WHERE name = 'Kept';");
        ASSERT_EQ(Sqlite3(file, "PRAGMA integrity_check;"), "ok\n");
        const int pageSize = std::stoi(Sqlite3(file, "PRAGMA page_size;"));
        std::string bytes = ReadFile(file);
        if (*c.object != '\0') {
            const int root =
                std::stoi(Sqlite3(file, std::string("SELECT rootpage FROM sqlite_schema WHERE name = '") + c.object + "';"));
            const std::size_t page = static_cast<std::size_t>(root - 1) * pageSize;
            if (c.fill >= 0) {
                std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(page), pageSize, static_cast<char>(c.fill));
            } else {
                // One bit in the last entry's key: the cells fill the page
                // from its end, so the page's last bytes are an entry.
                bytes[page + pageSize - 3] ^= 0x04;
            }
        } else {
            const int overflow = std::stoi(Sqlite3(
                file, "SELECT pageno FROM dbstat WHERE name = 'figures' AND pagetype = 'overflow' LIMIT 1 OFFSET 3;"));
            const std::size_t page = static_cast<std::size_t>(overflow - 1) * pageSize;
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(page), 2 * pageSize, '\0');
        }
        WriteFile(file, bytes);
        ASSERT_NE(Sqlite3(file, "PRAGMA integrity_check;"), "ok\n") << c.what;
        MessageRecorder recorder;
        {
            vxLocalFigureRepository repository(false, Files(file));
            EXPECT_FALSE(repository.IsOpen()) << c.what;
            vxFigureList list;
            EXPECT_FALSE(repository.GetFigures(list, 1)) << c.what;
            auto figure = Figure("Not saved", "/Old/");
            EXPECT_FALSE(repository.addFigureToRepository(*figure, true)) << c.what;
        }
        EXPECT_EQ(recorder.texts, std::vector<wxString>{kCorrupted}) << c.what;
        EXPECT_EQ(ReadFile(file), bytes) << c.what;
    }
}

TEST_F(GallerySharingTest, PartialCopiesOfKilledFirstUsesAreRemoved)
{
    TempFolder folder;
    const std::string installed = UsedGallery(folder);
    RunSql(installed, "UPDATE figures SET imageData = randomblob(3000000);");
    const std::string data = folder.File("data");
    const std::string user = data + "/FigureGallery.db";
    const auto partials = [&] { return RunCommand("cd '" + data + "' && ls -A"); };
    // First uses, each killed by the system part of the way into its copy
    // (at its limit on file size): each
    // leaves its partial copy, and removes the one left before.
    std::string left;
    for (int run = 0; run < 2; ++run) {
        Process copy({"sh", "-c", "ulimit -f 1024; exec '" PL_GALLERY_WORKER "' open '" + installed + "' '" + user + "'"});
        const int status = copy.Wait();
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        const std::string now = partials();
        ASSERT_EQ(now.size(), std::string(".FigureGallery123456\n").size()) << now;
        EXPECT_EQ(now.rfind(".FigureGallery", 0), 0u) << now;
        const std::size_t size = ReadFile(data + "/" + now.substr(0, now.size() - 1)).size();
        EXPECT_GT(size, 0u);
        EXPECT_LT(size, ReadFile(installed).size());
        EXPECT_NE(now, left);
        left = now;
    }
    // A copy being made right now by another copy of the program (its file
    // locked), and hidden files of the user's own of a name like them, stay.
    const std::string live = data + "/.FigureGalleryLive01";
    WriteFile(live, "SQLite format 3");
    Process writer({"flock", live, "sh", "-c", "touch '" + folder.File("locked") + "'; sleep 60"});
    ASSERT_TRUE(AwaitFile(folder.File("locked")));
    const std::string own = data + "/.FigureGalleryMine01";
    WriteFile(own, "a note of the user's");
    {
        vxGalleryFiles files;
        files.installed = wxString::FromUTF8(installed);
        files.user = wxString::FromUTF8(user);
        MessageRecorder recorder;
        vxLocalFigureRepository repository(false, files);
        EXPECT_TRUE(repository.IsOpen());
        EXPECT_TRUE(recorder.texts.empty());
    }
    EXPECT_EQ(RunCommand("cd '" + data + "' && ls -A"), ".FigureGalleryLive01\n.FigureGalleryMine01\nFigureGallery.db\n");
    EXPECT_EQ(Sqlite3(user, "PRAGMA integrity_check; SELECT name FROM figures;"), "ok\nKept\n");
}
