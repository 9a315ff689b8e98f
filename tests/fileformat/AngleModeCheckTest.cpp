// The angle-mode check before a file is opened, without a display: which
// element of a file names its angle mode, the decision with the remembered
// answers (the question answered by the test), what is written to the
// settings store, and the check on a file saved by the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <wx/fileconf.h>

#include "document/vxDisplayDefaults.h"
#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "fileformat/vxAngleModeCheck.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/WxText.h"

namespace fs = std::filesystem;
using namespace vxDocIO;

namespace {

std::u16string Text(const std::string& narrow) { return ToU16String(wxString::FromUTF8(narrow)); }

std::string Settings(const std::string& index, const std::string& mode)
{
    return "<settings index=\"" + index + "\"><math_properties angle_mode=\"" + mode + "\"/></settings>";
}

// Answers as told and counts the questions.
class TestAsker : public FileAngleModeAsker {
public:
    bool Ask(const FileAngleModeQuestion& question, FileAngleModeAnswer& out) override
    {
        ++asked;
        last = question;
        modeWhileAsked = GetDefaultAngleMode();
        if (!shown)
            return false;
        out = answer;
        return true;
    }
    int asked = 0;
    bool shown = true;
    int modeWhileAsked = -1;
    FileAngleModeQuestion last;
    FileAngleModeAnswer answer;
};

// A settings store on a file of its own, the remembered answers forgotten,
// the program in radians and the test's asker installed; all undone after.
class AngleModeCheck : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("pl_angle_mode_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        OpenStore();
        ResolveFileAngleModeDialog::ForgetPreferences();
        SetDefaultAngleMode(0);
        previous_ = SetFileAngleModeAsker(asker_);
    }
    void TearDown() override
    {
        SetFileAngleModeAsker(previous_);
        ResolveFileAngleModeDialog::ForgetPreferences();
        SetDefaultAngleMode(0);
        delete SetSettingsStore(nullptr);
        fs::remove_all(folder_);
    }
    void OpenStore()
    {
        delete SetSettingsStore(new wxFileConfig("pl", "", wxString((folder_ / "store.ini").string()), "",
                                                 wxCONFIG_USE_LOCAL_FILE));
    }
    // A fresh run: the store read again from its file.
    void Restart()
    {
        OpenStore();
        ResolveFileAngleModeDialog::ForgetPreferences();
    }
    std::string StoreFile() const
    {
        std::ifstream in(folder_ / "store.ini");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Remember(bool change, bool dontAsk)
    {
        wxConfigBase* store = GetSettingsStore(false);
        store->SetPath("/Settings");
        store->Write("ResolveFileAngleModeDialog.DefaultChangeToFileAngleMode", change);
        store->Write("ResolveFileAngleModeDialog.DontAskAgain", dontAsk);
        store->Flush();
    }

    fs::path folder_;
    std::shared_ptr<TestAsker> asker_ = std::make_shared<TestAsker>();
    std::shared_ptr<FileAngleModeAsker> previous_;
};

} // namespace

// Only a math_properties inside the settings of index "16" names the mode,
// and only "degrees" or "radians"; the last such element decides.
TEST(AngleModeXmlParser, OnlyTheMathSettingsCount)
{
    struct Case {
        const char* name;
        std::string body;
        bool parses, found;
        int mode;
    };
    const Case cases[] = {
        {"degrees", Settings("16", "degrees"), true, true, 1},
        {"radians", Settings("16", "radians"), true, true, 0},
        {"other kind", Settings("4", "degrees"), true, false, 0},
        {"index with a space", Settings(" 16", "degrees"), true, false, 0},
        {"an item's", "<angle_measure><math_properties angle_mode=\"degrees\"/></angle_measure>", true, false, 0},
        {"after the settings", Settings("16", "radians") + "<math_properties angle_mode=\"degrees\"/>", true, true, 0},
        {"upper case", Settings("16", "Degrees"), true, false, 0},
        {"no mode", "<settings index=\"16\"><math_properties/></settings>", true, false, 0},
        {"the last decides", Settings("16", "degrees") + Settings("16", "radians"), true, true, 0},
        {"a bad last one", Settings("16", "degrees") + Settings("16", "grads"), true, false, 0},
        {"broken", "<settings index=\"16\"><math_properties angle_mode=\"degrees\">", false, true, 1},
    };
    AngleModeXmlParser parser;
    for (const Case& c : cases) {
        // The parser is reused: nothing of the case before stays.
        EXPECT_EQ(parser.ParseText(Text("<vx><document>" + c.body + "</document></vx>")), c.parses) << c.name;
        EXPECT_EQ(parser.IsFound(), c.found) << c.name;
        EXPECT_EQ(parser.GetAngleMode(), c.mode) << c.name;
    }
}

TEST(AngleModeXmlParser, ModeNamesAndTheDefaultMode)
{
    EXPECT_EQ(AngleModeName(0), "Radians");
    EXPECT_EQ(AngleModeName(1), "Degrees");
    EXPECT_EQ(AngleModeName(2), "Unknown Angle Mode");
    EXPECT_EQ(AngleModeName(-1), "Unknown Angle Mode");
    SetDefaultAngleMode(1);
    EXPECT_EQ(GetDefaultAngleMode(), 1);
    SetDefaultAngleMode(0);
    EXPECT_EQ(GetDefaultAngleMode(), 0);
}

TEST_F(AngleModeCheck, EqualModesNeverAsk)
{
    vxDoc doc;
    bool keep = false;
    EXPECT_TRUE(CheckFileAngleMode(doc, Text("<vx>" + Settings("16", "radians") + "</vx>"), keep));
    EXPECT_TRUE(keep);
    EXPECT_EQ(asker_->asked, 0);
    // A file without a mode leaves keep as the caller set it.
    keep = false;
    EXPECT_TRUE(CheckFileAngleMode(doc, Text("<vx><document/></vx>"), keep));
    EXPECT_FALSE(keep);
    // One that does not parse fails the check.
    keep = true;
    EXPECT_FALSE(CheckFileAngleMode(doc, Text("<vx>" + Settings("16", "degrees")), keep));
    EXPECT_EQ(asker_->asked, 0);
}

// Remembered: do not ask, keep the program's mode; the open then discards
// the evaluated expressions (keep false) and nothing is written.
TEST_F(AngleModeCheck, DontAskAgainKeepsTheProgramsMode)
{
    Remember(false, true);
    Restart();
    const std::string before = StoreFile();
    vxDoc doc;
    bool keep = true;
    EXPECT_TRUE(CheckFileAngleMode(doc, Text("<vx>" + Settings("16", "degrees") + "</vx>"), keep));
    EXPECT_FALSE(keep);
    EXPECT_EQ(asker_->asked, 0);
    EXPECT_EQ(GetDefaultAngleMode(), 0);
    EXPECT_EQ(StoreFile(), before);
    // Remembered change: the file's mode without asking.
    Remember(true, true);
    Restart();
    keep = false;
    EXPECT_TRUE(CheckFileAngleMode(doc, Text("<vx>" + Settings("16", "degrees") + "</vx>"), keep));
    EXPECT_TRUE(keep);
    EXPECT_EQ(asker_->asked, 0);
    EXPECT_EQ(GetDefaultAngleMode(), 1);
}

// The answers given, what they change and what is remembered in a fresh
// run; the preferences are written only when they changed something.
TEST_F(AngleModeCheck, AnswersAndWhatIsRemembered)
{
    struct Case {
        const char* name;
        bool shown, ok, change, always;
        bool keep;
        int mode;
        bool written;
        bool defaultChange, dontAsk;
    };
    const Case cases[] = {
        {"keep, as before", true, true, false, false, false, 0, false, false, false},
        {"cancelled", true, false, true, true, false, 0, false, false, false},
        {"no dialog", false, true, true, true, false, 0, false, false, false},
        {"change", true, true, true, false, true, 1, true, true, false},
        {"keep always", true, true, false, true, false, 0, true, false, true},
    };
    for (const Case& c : cases) {
        fs::remove(folder_ / "store.ini");
        Restart();
        SetDefaultAngleMode(0);
        asker_ = std::make_shared<TestAsker>();
        SetFileAngleModeAsker(asker_);
        asker_->shown = c.shown;
        asker_->answer = {c.ok, c.change, c.always};
        vxDoc doc;
        bool keep = !c.keep;
        EXPECT_TRUE(CheckFileAngleMode(doc, Text("<vx>" + Settings("16", "degrees") + "</vx>"), keep)) << c.name;
        EXPECT_EQ(asker_->asked, 1) << c.name;
        EXPECT_EQ(asker_->last.fileMode, 1) << c.name;
        EXPECT_EQ(asker_->last.programMode, 0) << c.name;
        // The mode changes only after the answer.
        EXPECT_EQ(asker_->modeWhileAsked, 0) << c.name;
        EXPECT_EQ(keep, c.keep) << c.name;
        EXPECT_EQ(GetDefaultAngleMode(), c.mode) << c.name;
        EXPECT_EQ(StoreFile().find("ResolveFileAngleModeDialog") != std::string::npos, c.written) << c.name;
        Restart();
        ResolveFileAngleModeDialog::LoadPreferences();
        EXPECT_EQ(ResolveFileAngleModeDialog::GetDefaultChangeToFileAngleMode(), c.defaultChange) << c.name;
        EXPECT_EQ(ResolveFileAngleModeDialog::GetDontAskAgain(), c.dontAsk) << c.name;
        // The preselected button follows the remembered choice.
        if (!c.dontAsk) {
            SetDefaultAngleMode(0);
            asker_->answer = {false, false, false};
            CheckFileAngleMode(doc, Text("<vx>" + Settings("16", "degrees") + "</vx>"), keep);
            EXPECT_EQ(asker_->last.preselectChange, c.defaultChange) << c.name;
        }
    }
}

// A file the program saved names the program's mode: opened in the same
// mode it asks nothing; opened while the program works in the other mode
// it asks, and the change is made before the figure is read.
TEST_F(AngleModeCheck, ASavedFileIsCheckedWhenOpened)
{
    vxDoc source;
    {
        vxDocUndo undo(&source, "Add Point");
        source.AddPointItem(source.GetFigureEngine()->AddPoint(1, 2));
        undo.Commit();
    }
    SetDefaultAngleMode(1);
    const wxString path((folder_ / "figure.qv").string());
    ASSERT_TRUE(source.OnSaveDocument(path));
    vxDoc same;
    bool keep = false;
    EXPECT_TRUE(CheckFileAngleMode(same, path, true, keep));
    EXPECT_TRUE(keep);
    EXPECT_EQ(asker_->asked, 0);

    SetDefaultAngleMode(0);
    asker_->answer = {true, true, false};
    vxDoc other;
    EXPECT_TRUE(other.OnOpenDocument(path));
    EXPECT_EQ(asker_->asked, 1);
    EXPECT_EQ(asker_->modeWhileAsked, 0);
    EXPECT_EQ(GetDefaultAngleMode(), 1);
}
