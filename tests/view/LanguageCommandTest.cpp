// The interface language command: the language of the menu entry stored in
// the settings store for the next start, and the message the user gets.
#include <gtest/gtest.h>

#include <memory>

#include <wx/fileconf.h>

#include "ViewCommandsTestSupport.h"
#include "toolkit/SettingsStore.h"
#include "view/core/vxInterfaceLanguages.h"

namespace {

// Twelve languages, given out of order; by name the third is English.
LanguageTable TwelveLanguages()
{
    LanguageTable table;
    const char* const names[] = {"Swedish", "German", "English", "Polish", "Danish", "Italian",
                                 "Dutch",   "Greek",  "Finnish", "French", "Spanish", "Norwegian"};
    int id = 300;
    for (const char* name : names)
        table[name] = id++;
    return table;
}

// An in-memory store and the language list installed for one test.
class LanguageCommand : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = SetSettingsStore(store_.get());
        SetInterfaceLanguageSource(TwelveLanguages);
    }
    void TearDown() override
    {
        SetInterfaceLanguageSource(nullptr);
        SetSettingsStore(previous_);
    }
    // The stored language, -1 when none.
    long Stored() const { return store_->ReadLong("/Locale", -1); }
    // Runs the command and answers its message box.
    void Choose(const char* command, wxString& caption, wxString& message)
    {
        wxCommandEvent event = Command(command);
        wxTEST_DIALOG(view->OnLanguage(event), SeeMessage(caption, message));
    }

    std::unique_ptr<wxFileConfig> store_ =
        std::make_unique<wxFileConfig>(wxString(), wxString(), wxString(), wxString(), 0);
    ViewHarness harness;
    vxDrawView* view = harness.ViewOf(harness.NewFigure());

private:
    wxConfigBase* previous_ = nullptr;
};

const char* const kRestart = "Pentaline must be restarted for your changes to take affect.";
const char* const kFailed = "There was an error trying to set your language.";

TEST_F(LanguageCommand, TheEntryStoresItsLanguageInNameOrderAndAsksForARestart)
{
    const struct {
        const char* command;
        long stored;  // the id given to the name at that place in name order
    } cases[] = {
        {"LANGUAGE_03", 302},  // English
        {"LANGUAGE_01", 304},  // Danish
        {"LANGUAGE_12", 300},  // Swedish
        {"LANGUAGE_03", 302},  // the language in use, stored again
    };
    for (const auto& c : cases) {
        wxString caption, message;
        Choose(c.command, caption, message);
        EXPECT_EQ(Stored(), c.stored) << c.command;
        EXPECT_EQ(caption, "Language Settings") << c.command;
        EXPECT_EQ(message, kRestart) << c.command;
    }
}

TEST_F(LanguageCommand, AnEntryBeyondTheListOrNoLanguageCommandStoresNothing)
{
    for (const char* command : {"LANGUAGE_13", "LANGUAGE_20", "VIEW_OUTPUT"}) {
        wxString caption, message;
        Choose(command, caption, message);
        EXPECT_EQ(Stored(), -1) << command;
        EXPECT_EQ(caption, "Language Settings") << command;
        EXPECT_EQ(message, kFailed) << command;
    }
    // Without any language list every entry fails the same way.
    SetInterfaceLanguageSource(nullptr);
    wxString caption, message;
    Choose("LANGUAGE_01", caption, message);
    EXPECT_EQ(Stored(), -1);
    EXPECT_EQ(message, kFailed);
}

}  // namespace
