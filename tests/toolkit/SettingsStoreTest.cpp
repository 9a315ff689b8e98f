/*
 * Checks that settings survive in a configuration file under the XDG folders, and how the shared
 * store and the colour palette built on it behave. Each test runs with both XDG variables pointing
 * at temporary folders, so the real user's settings are neither read nor changed. The early tests
 * open wxConfigEx objects directly and often close one before opening another, so that values have
 * to travel through the file. The later ones install a store for the whole process or let one be
 * created on demand. The palette loads from that store and saves to it on release, so it has to be
 * released while the store still exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/log.h>

#include "toolkit/CustomColourPalette.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/wxConfigEx.h"
#include "ToolkitTestSupport.h"

namespace {

const char* const kApp = "Pentaline";
const char* const kVendor = "Norwend Software";

// A temporary XDG configuration home and system folder for one test.
class SettingsStoreTest : public testing::Test {
protected:
    TempFolder home_;
    TempFolder system_;
    // The folders are declared first because their paths are needed here. Destruction runs the
    // other way, so the environment is restored before the folders go.
    ScopedEnvironment configHome_{"XDG_CONFIG_HOME", home_.Path()};
    ScopedEnvironment configDirs_{"XDG_CONFIG_DIRS", system_.Path()};

    std::string UserFile() const { return home_.Path() + "/Norwend Software/Pentaline/Pentaline.conf"; }

    void TearDown() override
    {
        // Releasing the palette writes its colours into the store, so it comes first.
        // SetSettingsStore then hands back the installed store, or null, which delete accepts.
        CustomColourPalette::Release();
        delete SetSettingsStore(nullptr);
    }
};

}  // namespace

TEST_F(SettingsStoreTest, ColoursAreStoredAsOneIntegerAndReadBackOpaque)
{
    wxConfigEx store(kApp, kVendor);
    struct Case {
        wxColour written;
        long stored;
    };
    // The number is red * 65536 + green * 256 + blue: 18, 52 and 86 give 1179648 + 13312 + 86 =
    // 1193046. Alpha takes no part, so the half-transparent colour is stored as the same number.
    const Case cases[] = {{wxColour(18, 52, 86), 1193046},
                          {wxColour(18, 52, 86, 128), 1193046},
                          {wxColour(255, 255, 255), 16777215},
                          {wxColour(0, 0, 0), 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteColourSetting(&store, "/Settings/Colour", c.written));
        EXPECT_EQ(store.ReadLong("/Settings/Colour", -1), c.stored);
        wxColour read;
        ASSERT_TRUE(ReadColourSetting(&store, "/Settings/Colour", &read));
        EXPECT_EQ(read, wxColour(c.written.Red(), c.written.Green(), c.written.Blue(), wxALPHA_OPAQUE));
    }
}

TEST_F(SettingsStoreTest, AnAbsentColourOrANullOutputReadsFalseAndChangesNothing)
{
    wxConfigEx store(kApp, kVendor);
    wxColour colour(1, 2, 3);
    EXPECT_FALSE(ReadColourSetting(&store, "/Settings/Missing", &colour));
    EXPECT_EQ(colour, wxColour(1, 2, 3));
    store.Write("/Settings/Present", 5L);
    // The entry exists this time, so it is the null output alone that makes the call fail.
    EXPECT_FALSE(ReadColourSetting(&store, "/Settings/Present", nullptr));
    EXPECT_FALSE(ReadColourSetting(nullptr, "/Settings/Present", &colour));
}

TEST_F(SettingsStoreTest, AFreshStoreOnTheSameFileReadsWhatAnotherWrote)
{
    {
        wxConfigEx writer(kApp, kVendor);
        writer.SetPath("/Settings");
        writer.Write("Number", 42L);
        writer.Write("Flag", true);
        writer.Write("Text", wxString::FromUTF8("gr\xc3\xbc\xc3\x9f \xce\xb1"));
        WriteColourSetting(&writer, "/Settings/ColorDB/color0", wxColour(1, 2, 3));
        EXPECT_TRUE(writer.Flush());
        EXPECT_EQ(writer.GetLocalFilePath(), wxString::FromUTF8(UserFile()));
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(UserFile())) << UserFile();
    // A second object has none of the first one's values in memory, so what it returns must have
    // come from the file.
    wxConfigEx reader(kApp, kVendor);
    reader.SetPath("/Settings");
    EXPECT_EQ(reader.ReadLong("Number", 0), 42);
    EXPECT_TRUE(reader.ReadBool("Flag", false));
    EXPECT_EQ(reader.Read("Text", wxString()), wxString::FromUTF8("gr\xc3\xbc\xc3\x9f \xce\xb1"));
    wxColour colour;
    EXPECT_TRUE(ReadColourSetting(&reader, "/Settings/ColorDB/color0", &colour));
    EXPECT_EQ(colour, wxColour(1, 2, 3));
}

TEST_F(SettingsStoreTest, WithoutXdgConfigHomeTheFileLiesUnderDotConfigInHome)
{
    // An empty optional removes the variable that the fixture set; both changes are undone at the
    // end of the test.
    ScopedEnvironment noConfigHome("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnvironment home("HOME", home_.Path());
    {
        wxConfigEx writer(kApp, kVendor);
        // There is no call to Flush: the destructor at the end of the block writes the file.
        writer.Write("/Settings/Number", 7L);
    }
    const std::string expected = home_.Path() + "/.config/Norwend Software/Pentaline/Pentaline.conf";
    EXPECT_TRUE(std::filesystem::is_regular_file(expected));
}

TEST_F(SettingsStoreTest, AMissingFileGivesDefaultsAndFalse)
{
    {
        wxConfigEx store(kApp, kVendor);
        long number = 17;
        EXPECT_FALSE(store.Read("/Settings/Number", &number));
        EXPECT_EQ(number, 17);
        bool flag = true;
        EXPECT_FALSE(store.Read("/Settings/Flag", &flag));
        EXPECT_TRUE(flag);
    }
    // Reading leaves nothing behind, not even the folder.
    EXPECT_FALSE(std::filesystem::exists(home_.Path() + "/Norwend Software"));
}

TEST_F(SettingsStoreTest, TheMachineWideFileIsReadButNeverWritten)
{
    const std::string systemFolder = system_.Path() + "/Norwend Software/Pentaline";
    std::filesystem::create_directories(systemFolder);
    const std::string systemFile = systemFolder + "/Pentaline.conf";
    WriteBytes(systemFile, "[Settings]\nFromSystem=5\n");
    // Permissions do not hold back root, so the file's content is compared afterwards as well.
    std::filesystem::permissions(systemFile, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                 std::filesystem::perms::others_read);
    {
        // Even a store opened for the global file alone sends its writes to the user's file, where
        // the second store finds them.
        wxConfigEx store(kApp, kVendor, wxString(), wxString(), wxCONFIG_USE_GLOBAL_FILE);
        EXPECT_EQ(store.ReadLong("/Settings/FromSystem", 0), 5);
        store.Write("/Settings/FromUser", 6L);
    }
    EXPECT_EQ(ReadBytes(systemFile), "[Settings]\nFromSystem=5\n");
    wxConfigEx userOnly(kApp, kVendor);
    EXPECT_EQ(userOnly.ReadLong("/Settings/FromUser", 0), 6);
    EXPECT_FALSE(userOnly.HasEntry("/Settings/FromSystem"));
}

TEST_F(SettingsStoreTest, AnUnwritableLocationReportsFalseAndReadsDefaults)
{
    // A folder cannot be made below a plain file, not even by root.
    WriteBytes(home_.File("plain"), "x");
    ScopedEnvironment blocked("XDG_CONFIG_HOME", home_.File("plain"));
    wxLogNull quiet;
    wxConfigEx store(kApp, kVendor);
    long number = 3;
    EXPECT_FALSE(store.Read("/Settings/Number", &number));
    EXPECT_EQ(number, 3);
    // The write itself is not checked, because the value may wait in memory; the failure has to
    // show when it is flushed to disk.
    store.Write("/Settings/Number", 4L);
    EXPECT_FALSE(store.Flush());
}

TEST_F(SettingsStoreTest, BeforeStartUpNoStoreIsGivenWithoutCreate)
{
    EXPECT_EQ(GetSettingsStore(false), nullptr);
}

TEST_F(SettingsStoreTest, AnInstalledStoreIsAlsoTheToolkitsConfiguration)
{
    auto* store = new wxConfigEx(kApp, kVendor);
    // The call returns the store that was installed before, null here. On removal the pointer
    // comes back to the caller, who then has to delete it.
    EXPECT_EQ(SetSettingsStore(store), nullptr);
    EXPECT_EQ(GetSettingsStore(false), store);
    EXPECT_EQ(GetSettingsStore(true), store);
    EXPECT_EQ(wxConfigBase::Get(false), store);
    EXPECT_EQ(SetSettingsStore(nullptr), store);
    EXPECT_EQ(wxConfigBase::Get(false), nullptr);
    delete store;
}

TEST_F(SettingsStoreTest, CreatingOnDemandMakesAStoreInTheXdgFolder)
{
    // The store made here belongs to the process-wide slot, and TearDown takes it out and deletes
    // it.
    wxConfigBase* store = GetSettingsStore(true);
    ASSERT_NE(store, nullptr);
    ASSERT_NE(dynamic_cast<wxConfigEx*>(store), nullptr);
    EXPECT_EQ(wxConfigBase::Get(false), store);
    const wxString path = static_cast<wxConfigEx*>(store)->GetLocalFilePath();
    EXPECT_TRUE(path.StartsWith(wxString::FromUTF8(home_.Path() + "/"))) << path;
}

TEST_F(SettingsStoreTest, APaletteSkipsAbsentEntriesAndSavesClosedUp)
{
    auto* store = new wxConfigEx(kApp, kVendor);
    SetSettingsStore(store);
    store->Write("/Settings/ColorDB/count", 3L);
    WriteColourSetting(store, "/Settings/ColorDB/color0", wxColour(10, 20, 30));
    // Entry 1 is left out to make a gap: the palette closes up, and this colour gets index 1.
    WriteColourSetting(store, "/Settings/ColorDB/color2", wxColour(40, 50, 60));
    CustomColourPalette* palette = CustomColourPalette::Get();
    ASSERT_EQ(palette->GetCount(), 2u);
    EXPECT_EQ(palette->GetColour(0), wxColour(10, 20, 30));
    EXPECT_EQ(palette->GetColour(1), wxColour(40, 50, 60));
    CustomColourPalette::Release();
    // Saving leaves the store's current path in the palette's group, which is why the names below
    // are relative.
    EXPECT_EQ(store->GetPath(), "/Settings/ColorDB");
    EXPECT_EQ(store->ReadLong("count", 0), 2);
    wxColour colour;
    EXPECT_TRUE(ReadColourSetting(store, "color1", &colour));
    EXPECT_EQ(colour, wxColour(40, 50, 60));
    // Saving two colours does not erase the old third entry; the count of 2 is what marks it as no
    // longer in use.
    EXPECT_TRUE(store->HasEntry("color2"));
}

TEST_F(SettingsStoreTest, WithoutStoredColoursThePaletteHoldsTheFourteenDefaultsAndSavesThem)
{
    auto* store = new wxConfigEx(kApp, kVendor);
    SetSettingsStore(store);
    CustomColourPalette* palette = CustomColourPalette::Get();
    ASSERT_EQ(palette->GetCount(), 14u);
    EXPECT_EQ(palette->GetColour(0), wxColour(0, 0, 0));
    EXPECT_EQ(palette->GetColour(1), wxColour(0, 0, 255));
    EXPECT_EQ(palette->GetColour(13), wxColourDatabase().Find("NAVY"));
    // The fifteenth colour gets index 14, and all are saved although the store held none before.
    palette->Add(wxColour(1, 1, 1));
    CustomColourPalette::Release();
    EXPECT_EQ(store->ReadLong("/Settings/ColorDB/count", 0), 15);
    wxColour colour;
    EXPECT_TRUE(ReadColourSetting(store, "/Settings/ColorDB/color14", &colour));
    EXPECT_EQ(colour, wxColour(1, 1, 1));
}

TEST_F(SettingsStoreTest, AHugeStoredCountEndsLoadingQuickly)
{
    auto* store = new wxConfigEx(kApp, kVendor);
    SetSettingsStore(store);
    // Looking up two thousand million entries would keep the test running for ages, so loading
    // must give up early, yet not at the first gap: entry 0 is missing and entry 1 is still found.
    store->Write("/Settings/ColorDB/count", 2000000000L);
    WriteColourSetting(store, "/Settings/ColorDB/color1", wxColour(5, 6, 7));
    CustomColourPalette* palette = CustomColourPalette::Get();
    ASSERT_EQ(palette->GetCount(), 1u);
    EXPECT_EQ(palette->GetColour(0), wxColour(5, 6, 7));
}
