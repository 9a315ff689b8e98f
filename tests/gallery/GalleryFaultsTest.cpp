// What the local gallery does with failures and bad files: a failed save
// leaves the file as it was (checked with sqlite3's .dump), a bad file is
// refused without being written, a bad picture is empty, and the first use
// copies the installed gallery once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>

#include "GalleryTestSupport.h"
#include "toolkit/Crc32.h"
#include "toolkit/SettingsStore.h"

using namespace gallerytest;

namespace {

// Tests compare the whole list of recorded messages with this one text, so a refused gallery must
// report it exactly once per repository, whatever calls follow.
const wxString kCorrupted =
    "The Figure Gallery has been corrupted.  Please try re-installing Pentaline to fix this problem.";

class ReachableRepository : public vxLocalFigureRepository {
public:
    using vxLocalFigureRepository::GetConnection;
    using vxLocalFigureRepository::vxLocalFigureRepository;
};

// Builds an unsaved figure whose picture bytes alone need 74 database pages of 4096 bytes (300000
// / 4096 is about 73.2), so saving it must enlarge a small gallery file.
std::unique_ptr<vxRepositoryFigure> BigFigure(const wxString& path)
{
    auto figure = std::make_unique<vxRepositoryFigure>();
    figure->name = "New";
    figure->fullPath = path;
    wxImage picture(64, 64);
    figure->image = wxBitmap(picture);
    constexpr std::int32_t kBytes = 300000;
    figure->imageData.reset(new unsigned char[kBytes]);
    // The product is taken unsigned because the last one, 299999 * 7919 = 2375692081, exceeds a
    // signed 32-bit integer but still fits an unsigned one. The remainder is at most 250 and so
    // fits a byte; for k = 1 it is 138.
    for (std::int32_t k = 0; k < kBytes; ++k)
        figure->imageData[k] = static_cast<unsigned char>(static_cast<std::uint32_t>(k) * 7919u % 251u);
    figure->imageDataSize = kBytes;
    figure->SetFigureData("<figure/>", 9);
    return figure;
}

// A PNG whose header declares the size; the rest of a 1 by 1 picture.
std::string DeclaredPng(std::uint32_t width, std::uint32_t height)
{
    // In a PNG the 8-byte signature and 4-byte length put the header's type at offset 12, the
    // width at 16, the height at 20 and the checksum at 29.
    std::string png = Png(1, 1);
    // PNG numbers are big-endian, so the highest byte goes first: a width of 16385 (0x4001) is
    // written as 00 00 40 01.
    for (int k = 0; k < 4; ++k) {
        png[16 + k] = static_cast<char>(width >> (24 - 8 * k));
        png[20 + k] = static_cast<char>(height >> (24 - 8 * k));
    }
    // The checksum covers the 4 type bytes and the 13 header bytes, 17 from offset 12. It is
    // computed after the size is patched; with the old value a decoder could reject the picture
    // for its checksum, and the declared size would go untested.
    const std::uint32_t crc = Crc32(png.data() + 12, 17);
    for (int k = 0; k < 4; ++k)
        png[29 + k] = static_cast<char>(crc >> (24 - 8 * k));
    return png;
}

// Sets the display name again before each test, so that no test depends on a name left in the
// shared application object. The aliases of this class give the tests separate suite names over
// the same setup.
class DisplayName : public testing::Test {
protected:
    void SetUp() override { wxTheApp->SetAppDisplayName("Pentaline"); }
};

}  // namespace

using GallerySaveFailureTest = DisplayName;

TEST_F(GallerySaveFailureTest, AFailedSaveLeavesTheGalleryAsItWas)
{
    struct Case {
        const char* what;
        const char* sql;  // run on the file first
        const char* path;
        bool fillTheFile;
        std::vector<wxString> messages;
    };
    // The first trigger lets a category named Outer through and aborts only on Inner, so anything
    // the save inserted before Inner has to be undone as well. The messages stand in the order
    // they appear, from the step that failed outwards.
    const Case cases[] = {
        {"a category insert", "CREATE TRIGGER f BEFORE INSERT ON categories WHEN NEW.name = 'Inner' "
                              "BEGIN SELECT RAISE(ABORT, 'injected'); END;",
         "/Outer/Inner/", false,
         {"failure in addCategoryWithPath", "Could not create category for figure to go in :( \"/Outer/Inner\"",
          "failure in addFigureToRepository"}},
        {"the figure insert", "CREATE TRIGGER f BEFORE INSERT ON figures BEGIN SELECT RAISE(ABORT, 'injected'); END;",
         "/Outer/Inner/", false, {"failure in addFigureToRepository"}},
        {"a full database", "", "/Outer/", true, {"failure in addFigureToRepository"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string file = UsedGallery(folder);
        if (*c.sql != '\0')
            RunSql(file, c.sql);
        // Taken after the trigger is created, because the dump lists triggers too and would
        // otherwise differ even after a clean rollback.
        const std::string before = Dump(file);
        ReachableRepository repository(false, Files(file));
        ASSERT_TRUE(repository.IsOpen()) << c.what;
        if (c.fillTheFile) {
            // SQLite does not go below the current size, so a limit of 1 means the file may not
            // grow at all and the big picture cannot fit. The limit belongs to the connection and
            // is not stored in the file, so it has to be set on the repository's own.
            ASSERT_EQ(sqlite3_exec(repository.GetConnection(), "PRAGMA max_page_count = 1;", nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        MessageRecorder recorder;
        auto figure = BigFigure(c.path);
        EXPECT_FALSE(repository.addFigureToRepository(*figure, true)) << c.what;
        EXPECT_EQ(recorder.texts, c.messages) << c.what;
        EXPECT_EQ(Dump(file), before) << c.what;
        // The connection is left usable: the next listing still works.
        vxFigureList list;
        EXPECT_TRUE(repository.GetFigures(list, 1)) << c.what;
        EXPECT_EQ(Names(list), std::vector<wxString>{"Kept"}) << c.what;
    }
}

// A replace has to delete the old row at some point, and the trigger aborts there. The unchanged
// dump shows both that the old figure survived and that no new row or category stayed behind.
TEST_F(GallerySaveFailureTest, AFailedReplaceKeepsTheOldFigure)
{
    TempFolder folder;
    const std::string file = UsedGallery(folder);
    RunSql(file, "CREATE TRIGGER f BEFORE DELETE ON figures BEGIN SELECT RAISE(ABORT, 'injected'); END;");
    const std::string before = Dump(file);
    vxLocalFigureRepository repository(false, Files(file));
    MessageRecorder recorder;
    auto figure = BigFigure("/Old/");
    figure->name = "Kept";
    EXPECT_FALSE(repository.ReplaceFigure(*figure, true, repository.FindFigureId("Kept", 1, true)));
    EXPECT_EQ(recorder.texts, std::vector<wxString>{"failure in addFigureToRepository"});
    EXPECT_EQ(Dump(file), before);
}

using GalleryBadFileTest = DisplayName;

TEST_F(GalleryBadFileTest, ABadFileIsRefusedAndLeftAlone)
{
    // Each maker gets the folder and the path the repository will open, where nothing exists yet;
    // a maker that does nothing is the missing file.
    struct Case {
        const char* what;
        std::function<void(const TempFolder&, const std::string&)> make;
    };
    const std::string schema = ReadFile(PL_GALLERY_SCHEMA);
    const Case cases[] = {
        {"a missing file", [](const TempFolder&, const std::string&) {}},
        {"a text file", [](const TempFolder&, const std::string& file) { WriteFile(file, "figures, not a database\n"); }},
        {"an empty file", [](const TempFolder&, const std::string& file) { WriteFile(file, ""); }},
        {"a truncated database",
         [](const TempFolder& folder, const std::string& file) {
             UsedGallery(folder);
             // 1500 bytes keep SQLite's 100-byte header intact but end inside the first 4096-byte
             // page.
             WriteFile(file, ReadFile(file).substr(0, 1500));
         }},
        {"a database cut at a page boundary",
         [](const TempFolder& folder, const std::string& file) {
             UsedGallery(folder);
             {
                 // The inner block closes the repository before the file is read back, so the cut
                 // is made on a finished database. The big figure gives the file enough pages to
                 // lose half of them.
                 vxLocalFigureRepository repository(false, Files(file));
                 auto figure = BigFigure("/Big/");
                 ASSERT_TRUE(repository.addFigureToRepository(*figure, true));
             }
             const std::string whole = ReadFile(file);
             // Integer division rounds half the size down to whole pages: 91 pages are 372736
             // bytes, half is 186368, and 45 * 4096 = 184320 are kept. The pages left are
             // complete, so the damage shows only in those that are gone.
             WriteFile(file, whole.substr(0, whole.size() / 2 / 4096 * 4096));
         }},
        {"version 2",
         [](const TempFolder& folder, const std::string& file) {
             MakeGallery(folder);
             RunSql(file, "PRAGMA user_version = 2;");
         }},
        {"a missing column",
         [&schema](const TempFolder&, const std::string& file) {
             std::string edited = schema;
             const std::string column = "    smallImageData BLOB,\n";
             // The text must match the schema file exactly, indent and comma included. If it is
             // not found, erase throws, so the case cannot silently run on an unedited schema.
             edited.erase(edited.find(column), column.size());
             RunSql(file, edited);
         }},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string file = folder.File("FigureGallery.db");
        c.make(folder, file);
        // Existence is compared as well as content, since SQLite can create an empty database when
        // it opens a missing path.
        const bool existed = wxFileName::FileExists(file);
        const std::string before = ReadFile(file);
        MessageRecorder recorder;
        {
            // The recorder already exists here because opening itself reports the bad file. The
            // calls below must then give their failure or empty answers without a further message.
            vxLocalFigureRepository repository(false, Files(file));
            EXPECT_FALSE(repository.IsOpen()) << c.what;
            vxFigureList list;
            EXPECT_FALSE(repository.GetFigures(list, 0)) << c.what;
            auto figure = BigFigure("/A/");
            EXPECT_FALSE(repository.addFigureToRepository(*figure, true)) << c.what;
            EXPECT_EQ(repository.CategoryExists("/A"), 0) << c.what;
            EXPECT_EQ(repository.FindFigureId("Kept", 1, true), 0u) << c.what;
            EXPECT_EQ(repository.GetCategoryPath(1), "") << c.what;
        }
        EXPECT_EQ(recorder.texts, std::vector<wxString>{kCorrupted}) << c.what;
        EXPECT_EQ(recorder.captions, std::vector<wxString>{"Message"}) << c.what;
        EXPECT_EQ(wxFileName::FileExists(file), existed) << c.what;
        EXPECT_EQ(ReadFile(file), before) << c.what;
        // SQLite keeps its rollback journal under this name, so a leftover one would betray a
        // write that was started.
        EXPECT_FALSE(wxFileName::FileExists(file + "-journal")) << c.what;
    }
}

TEST_F(GalleryBadFileTest, ABadPictureIsEmpty)
{
    TempFolder folder;
    const std::string file = MakeGallery(folder);
    std::string truncatedPng = Png(20, 20);
    truncatedPng.resize(truncatedPng.size() / 2);
    // The limit lies between 16384 and 16385 pixels. The last entry is a complete picture just
    // over it, so only its size can be the reason for refusal; the declared sizes must be refused
    // from the header, as 100000 by 100000 would take 30 GB at three bytes a pixel.
    const std::string pictures[] = {"not a picture", "", truncatedPng, DeclaredPng(100000, 100000),
                                    DeclaredPng(16385, 1), DeclaredPng(0, 5), Png(16385, 1)};
    int serial = 0;
    for (const std::string& picture : pictures) {
        ++serial;
        InsertFigureRow(file, 0, "Bad " + std::to_string(serial), std::to_string(serial), false, picture);
    }
    InsertFigureRow(file, 0, "Good", "g", false, Png(3, 2));
    InsertFigureRow(file, 0, "Widest", "w", false, Png(16384, 1));
    const std::string before = ReadFile(file);
    vxLocalFigureRepository repository(false, Files(file));
    vxFigureList list;
    // A bad picture does not fail the listing: its figure is still returned, with an invalid
    // image. The checks below rely on insertion order, the seven bad rows at 0 to 6, then Good at
    // 7 and Widest at 8.
    ASSERT_TRUE(repository.GetFigures(list, 0));
    ASSERT_EQ(list.size(), std::size(pictures) + 2);
    for (std::size_t k = 0; k < std::size(pictures); ++k)
        EXPECT_FALSE(list[k]->image.IsOk()) << k;
    EXPECT_EQ(list[std::size(pictures)]->image.GetSize(), wxSize(3, 2));
    EXPECT_EQ(list.back()->image.GetSize(), wxSize(16384, 1));
    EXPECT_EQ(ReadFile(file), before);
}

using GalleryFirstUseTest = DisplayName;

TEST_F(GalleryFirstUseTest, TheInstalledGalleryIsCopiedOnceAndNeverWritten)
{
    TempFolder folder;
    mkdir(folder.File("install").c_str(), 0755);
    const std::string installed = folder.File("install/FigureGallery.db");
    RunSql(installed, ReadFile(PL_GALLERY_SCHEMA));
    InsertFigureRow(installed, 0, "Installed", "1", false);
    // With file and folder read-only, neither a write nor a journal beside the file can succeed
    // for an ordinary user. Root ignores these modes, so the bytes are compared too. The copy must
    // nevertheless be writable, as a figure is saved into it.
    chmod(installed.c_str(), 0444);
    chmod(folder.File("install").c_str(), 0555);
    const std::string installedBytes = ReadFile(installed);
    vxGalleryFiles files;
    files.installed = wxString::FromUTF8(installed);
    // None of the folders under data exist yet, so the first use has to create them.
    files.user = wxString::FromUTF8(folder.File("data/Vendor/Program/FigureGallery.db"));
    {
        vxLocalFigureRepository repository(false, files);
        ASSERT_TRUE(repository.IsOpen());
        auto figure = BigFigure("/Mine/");
        ASSERT_TRUE(repository.addFigureToRepository(*figure, true));
    }
    EXPECT_EQ(ReadFile(installed), installedBytes);
    EXPECT_EQ(Sqlite3(files.user.utf8_string(), "SELECT name FROM figures ORDER BY id;"), "Installed\nNew\n");
    {
        // A later run opens the copy, with the saved figure, and copies nothing.
        vxLocalFigureRepository repository(false, files);
        auto figure = BigFigure("/Mine/");
        figure->name = "Second";
        ASSERT_TRUE(repository.addFigureToRepository(*figure, true));
    }
    // A second copying would have lost New, so its presence shows that the existing file was
    // reused.
    EXPECT_EQ(Sqlite3(files.user.utf8_string(), "SELECT name FROM figures ORDER BY id;"), "Installed\nNew\nSecond\n");
    EXPECT_EQ(ReadFile(installed), installedBytes);
    // The -A option lists hidden names too, so a temporary file or journal left beside the copy
    // would appear.
    EXPECT_EQ(RunCommand("ls -A '" + folder.File("data/Vendor/Program") + "'"), "FigureGallery.db\n");
}

TEST_F(GalleryFirstUseTest, ADamagedInstalledGalleryLeavesNoCopy)
{
    TempFolder folder;
    const std::string installed = folder.File("FigureGallery.db");
    WriteFile(installed, "not a database at all");
    vxGalleryFiles files;
    files.installed = wxString::FromUTF8(installed);
    files.user = wxString::FromUTF8(folder.File("data/FigureGallery.db"));
    // The second run matters because a file left by the first would be taken for the user's own
    // gallery.
    for (int run = 0; run < 2; ++run) {
        MessageRecorder recorder;
        vxLocalFigureRepository repository(false, files);
        EXPECT_FALSE(repository.IsOpen());
        EXPECT_EQ(recorder.texts, std::vector<wxString>{kCorrupted});
        EXPECT_FALSE(wxFileName::FileExists(files.user));
    }
    // No installed file at all is the same message.
    files.installed = wxString::FromUTF8(folder.File("absent.db"));
    MessageRecorder recorder;
    vxLocalFigureRepository repository(false, files);
    EXPECT_EQ(recorder.texts, std::vector<wxString>{kCorrupted});
}

TEST_F(GalleryFirstUseTest, TheCopyLivesInTheDataFolderOrWhereTheSettingSays)
{
    TempFolder folder;
    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    // SetSettingsStore hands back the store it replaces; it is kept here so that the end of the
    // test can restore it.
    wxConfigBase* previous = SetSettingsStore(new wxFileConfig("Program", "Vendor", wxString::FromUTF8(folder.File("s.conf")),
                                                               wxString(), wxCONFIG_USE_LOCAL_FILE));
    EXPECT_EQ(DefaultGalleryFiles().user, wxString::FromUTF8(folder.File("Vendor/Program/FigureGallery.db")));
    EXPECT_TRUE(DefaultGalleryFiles().installed.EndsWith("FigureGallery.db"));
    // The data folder variable is still set, so this shows that the setting takes precedence over
    // it.
    GetSettingsStore(false)->Write("/Settings/LocalGalleryFile", "/elsewhere/g.db");
    EXPECT_EQ(DefaultGalleryFiles().user, "/elsewhere/g.db");
    // The old store is put back first, and the call returns the test's own store for deletion, so
    // the program never holds a deleted one.
    delete SetSettingsStore(previous);
    unsetenv("XDG_DATA_HOME");
}
