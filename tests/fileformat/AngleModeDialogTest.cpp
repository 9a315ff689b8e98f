// The angle-mode dialog as a user meets it (with a display): a file made
// in degrees opened while the program works in radians shows the dialog
// with both mode names; choosing either button works; the check box is
// remembered in a fresh run, which then asks no more.
//
// With PL_ANGLE_MODE_SHOT set to a file name the screen is saved there
// (ImageMagick's import) while the dialog is shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "document/vxDisplayDefaults.h"
#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "fileformat/vxAngleModeCheck.h"
#include "items/vxItemsRegistration.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/WxText.h"
#include "toolkit/wxDialogEx.h"
#include "toolkit/wxXmlResourceEx.h"

namespace fs = std::filesystem;
using namespace vxDocIO;

namespace {

const std::u16string kDegreesFile =
    u"<vx><document><settings index=\"16\"><math_properties angle_mode=\"degrees\"/></settings></document></vx>";

ResolveFileAngleModeDialog* ShownDialog()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<ResolveFileAngleModeDialog*>(w); d != nullptr && d->IsShown() && d->IsModal())
            return d;
    return nullptr;
}

// Acts on the dialog once it is shown (or gives up after five seconds).
class WhenShown : public wxTimer {
public:
    explicit WhenShown(std::function<void(ResolveFileAngleModeDialog&)> act) : act_(std::move(act)) { Start(50); }
    void Notify() override
    {
        ResolveFileAngleModeDialog* dialog = ShownDialog();
        if (dialog == nullptr && ++ticks_ < 100)
            return;
        Stop();
        if (dialog != nullptr) {
            seen = true;
            act_(*dialog);
        }
    }
    bool seen = false;

private:
    std::function<void(ResolveFileAngleModeDialog&)> act_;
    int ticks_ = 0;
};

void Click(wxWindow* control, wxEventType type)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(1);
    control->GetEventHandler()->ProcessEvent(event);
}

void PressOk(ResolveFileAngleModeDialog& dialog)
{
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.GetEventHandler()->ProcessEvent(ok);
}

class AngleModeDialog : public testing::Test {
protected:
    void SetUp() override
    {
        vxRegisterItems();
        ResetKindDefaults();
        // The loader as the application sets it up.
        delete wxXmlResourceEx::Set(nullptr);
        wxXmlResourceEx::Get()->InitAllHandlers();
        wxXmlResourceEx::Get()->AddNamedHandler(new wxDialogExXmlHandler, "DIALOG_EX_HANDLER");
        wxXmlResourceEx::Get()->DisableAllHandlers();
        folder_ = fs::temp_directory_path() / ("pl_angle_dialog_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        Restart();
        SetDefaultAngleMode(0);
    }
    void TearDown() override
    {
        ResolveFileAngleModeDialog::ForgetPreferences();
        delete SetSettingsStore(nullptr);
        delete wxXmlResourceEx::Set(nullptr);
        fs::remove_all(folder_);
    }
    void Restart()
    {
        delete SetSettingsStore(new wxFileConfig("pl", "", wxString((folder_ / "store.ini").string()), "",
                                                 wxCONFIG_USE_LOCAL_FILE));
        ResolveFileAngleModeDialog::ForgetPreferences();
    }
    fs::path folder_;
};

} // namespace

TEST_F(AngleModeDialog, BothAnswersWorkAndTheCheckBoxIsRemembered)
{
    // Keep: the labels name both modes, the keep button is preselected.
    {
        wxString text, keepLabel, changeLabel;
        bool keepOn = false;
        WhenShown act([&](ResolveFileAngleModeDialog& d) {
            text = d.GetStaticText()->GetLabel();
            keepLabel = d.GetKeepButton()->GetLabel();
            changeLabel = d.GetChangeButton()->GetLabel();
            keepOn = d.GetKeepButton()->GetValue();
            if (const char* shot = std::getenv("PL_ANGLE_MODE_SHOT")) {
                d.Update();
                wxYield();
                wxExecute(wxString::Format("import -window root %s", shot), wxEXEC_SYNC);
            }
            PressOk(d);
        });
        vxDoc doc;
        bool keep = true;
        EXPECT_TRUE(CheckFileAngleMode(doc, kDegreesFile, keep));
        ASSERT_TRUE(act.seen);
        EXPECT_FALSE(keep);
        EXPECT_EQ(GetDefaultAngleMode(), 0);
        EXPECT_TRUE(keepOn);
        EXPECT_NE(text.Find("Degrees"), wxNOT_FOUND) << text;
        EXPECT_NE(text.Find("Radians"), wxNOT_FOUND) << text;
        EXPECT_LT(text.Find("Degrees"), text.Find("Radians")) << text;
        EXPECT_NE(keepLabel.Find("Radians"), wxNOT_FOUND) << keepLabel;
        EXPECT_NE(changeLabel.Find("Degrees"), wxNOT_FOUND) << changeLabel;
        EXPECT_EQ(text.Find("%s"), wxNOT_FOUND);
    }
    // Change, always: the program takes the file's mode.
    {
        WhenShown act([&](ResolveFileAngleModeDialog& d) {
            d.GetChangeButton()->SetValue(true);
            Click(d.GetChangeButton(), wxEVT_RADIOBUTTON);
            d.GetAlwaysCheckBox()->SetValue(true);
            Click(d.GetAlwaysCheckBox(), wxEVT_CHECKBOX);
            PressOk(d);
        });
        vxDoc doc;
        bool keep = false;
        EXPECT_TRUE(CheckFileAngleMode(doc, kDegreesFile, keep));
        ASSERT_TRUE(act.seen);
        EXPECT_TRUE(keep);
        EXPECT_EQ(GetDefaultAngleMode(), 1);
    }
    // A fresh run remembers: no dialog, the file's mode taken.
    Restart();
    SetDefaultAngleMode(0);
    {
        WhenShown act([&](ResolveFileAngleModeDialog& d) { d.EndModal(wxID_CANCEL); });
        vxDoc doc;
        bool keep = false;
        EXPECT_TRUE(CheckFileAngleMode(doc, kDegreesFile, keep));
        EXPECT_FALSE(act.seen);
        EXPECT_TRUE(keep);
        EXPECT_EQ(GetDefaultAngleMode(), 1);
    }
}
