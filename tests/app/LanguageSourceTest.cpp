// The languages the drawing view's language commands choose among are the
// application's, in the order of the language menu, while it runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include "AppTestSupport.h"
#include "view/core/vxInterfaceLanguages.h"

namespace {

// A "locale" folder beside the program with the catalogues of two
// languages, for the life of this.
class LocaleFolder {
public:
    LocaleFolder() : path_(TestProgramFolder() + "/locale")
    {
        std::filesystem::remove_all(path_);
        for (const char* language : {"de", "fr"}) {
            std::filesystem::create_directories(path_ + "/" + language);
            for (const char* catalogue : {"PL.mo", "wx.mo"})
                std::ofstream(path_ + "/" + language + "/" + catalogue);
        }
    }
    ~LocaleFolder() { std::filesystem::remove_all(path_); }
    LocaleFolder(const LocaleFolder&) = delete;
    LocaleFolder& operator=(const LocaleFolder&) = delete;

private:
    std::string path_;
};

TEST(AppLanguages, TheViewSeesTheLanguagesOfTheMenuWhileTheProgramRuns)
{
    {
        LocaleFolder locale;
        AppRun run;
        run.Start({});
        const LanguageTable languages = GetInterfaceLanguages();
        ASSERT_EQ(languages.size(), 3u) << "English, French and German";
        EXPECT_EQ(languages, run.App().GetLanguages());
        wxMenuBar* bar = run.Frame()->GetMenuBar();
        ASSERT_NE(bar, nullptr);
        int number = 1;
        for (const auto& [name, language] : languages) {
            wxMenuItem* item = bar->FindItem(XRCID(wxString::Format("LANGUAGE_%02d", number++)));
            ASSERT_NE(item, nullptr) << name;
            EXPECT_EQ(item->GetItemLabelText(), name);
        }
    }
    EXPECT_TRUE(GetInterfaceLanguages().empty()) << "none after the program ended";
}

}  // namespace
