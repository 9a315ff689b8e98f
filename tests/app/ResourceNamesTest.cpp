// Every resource name the program's code binds is defined by a file of the
// packed resource archive, and every picture it names is packed: a missing
// name fails silently at run time (a menu item that never arrives, a tool
// bar that is not there), so the test lists each one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <wx/init.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "app/vxToolPanes.h"
#include "toolkit/PostScriptFontMetrics.h"

namespace {

struct Archive {
    std::set<std::string> files;
    std::set<std::string> definedNames;  // the name="..." of every resource file
    std::map<std::string, std::string> pictures;  // each picture a resource file shows, with that file
};

Archive ReadArchive(const std::string& path)
{
    Archive archive;
    wxFileInputStream file(path);
    wxZipInputStream zip(file);
    const std::regex nameAttribute(R"re(name="([A-Za-z0-9_]+)")re");
    const std::regex pictureElement(R"re(<(?:bitmap|selected|focus|disabled)>([^<]+)</)re");
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
        const std::string name = entry->GetName().ToStdString();
        archive.files.insert(name);
        if (name.size() < 4 || name.substr(name.size() - 4) != ".xrc")
            continue;
        std::string text;
        char buffer[4096];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            text.append(buffer, zip.LastRead());
        for (std::sregex_iterator at(text.begin(), text.end(), nameAttribute), end; at != end; ++at)
            archive.definedNames.insert((*at)[1]);
        for (std::sregex_iterator at(text.begin(), text.end(), pictureElement), end; at != end; ++at)
            archive.pictures.emplace((*at)[1], name);
    }
    return archive;
}

// Every match of the pattern's first group in the sources under the
// folders, with the file it was found in.
std::map<std::string, std::string> FindInSources(const std::vector<std::string>& folders, const std::regex& pattern)
{
    std::map<std::string, std::string> found;
    for (const std::string& folder : folders)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h")
                continue;
            std::ifstream stream(entry.path());
            std::stringstream text;
            text << stream.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator at(source.begin(), source.end(), pattern), end; at != end; ++at)
                found.emplace((*at)[1], entry.path().string());
        }
    return found;
}

const std::vector<std::string> kCodeFolders = {PL_SOURCE_DIR "/app", PL_SOURCE_DIR "/view",
                                               PL_SOURCE_DIR "/drawing"};

TEST(ResourceNames, EveryBoundNameIsDefinedByAResourceFile)
{
    wxInitializer toolkit;
    const Archive archive = ReadArchive(PL_RESOURCE_ARCHIVE);
    ASSERT_FALSE(archive.definedNames.empty());
    // Windows the code makes itself carry these names as their ids.
    std::set<std::string> madeByCode = {"FRAME_NOTEBOOK", "ANGLE_MODE_CHANGE", "VIEW_OUTPUT_NOTEBOOK"};
    for (const vxToolPaneSpec& pane : kToolPanes)
        madeByCode.insert(pane.resourceName);
    // Start-up fills the language menu with one item per language.
    for (int number = 1; number <= 20; ++number)
        madeByCode.insert(wxString::Format("LANGUAGE_%02d", number).ToStdString());
    const std::regex bound(
        R"re((?:XRCID|GetResourceNode|LoadMenu|LoadMenuBar|LoadDialog|LoadPanel|LoadObject)\((?:[^,"()]*,\s*)?"([A-Za-z0-9_]+)")re");
    std::vector<std::string> missing;
    for (const auto& [name, file] : FindInSources(kCodeFolders, bound))
        if (!archive.definedNames.count(name) && !madeByCode.count(name))
            missing.push_back(name + " (" + file + ")");
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
    // The ones start-up and the frame rely on.
    for (const char* name : {"MAIN_MENUBAR", "MAIN_TOOLBAR", "TEST_MENU", "RECENT_FILES", "LANGUAGE_MENU",
                             "FILE_EXPORT_PDF", "DIALOG_ABOUT", "DA_BUILD", "DA_ENGINE", "CONTEXT_MENU_NOTEBOOK",
                             "CONTEXT_MENU_OUTPUT"})
        EXPECT_TRUE(archive.definedNames.count(name)) << name;
}

TEST(ResourceNames, EveryNamedPictureIsPacked)
{
    wxInitializer toolkit;
    const Archive archive = ReadArchive(PL_RESOURCE_ARCHIVE);
    const std::regex picture(R"re("([A-Za-z0-9_]+\.(?:png|svg))")re");
    // Not archive resources: pictures the exports write, and the form icons
    // of the "html" folder beside the program (res/html holds them).
    const std::set<std::string> written = {"Default.png", "Icon.png", "screenshot.png"};
    std::vector<std::string> missing;
    for (const auto& [name, file] : FindInSources(kCodeFolders, picture)) {
        if (written.count(name))
            continue;
        if (file.find("vxHtmlPageWriter.cpp") != std::string::npos) {
            if (!std::filesystem::exists(PL_SOURCE_DIR "/../res/html/" + name))
                missing.push_back(name + " (res/html)");
            continue;
        }
        if (!archive.files.count(name))
            missing.push_back(name + " (" + file + ")");
    }
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
    // The widget bundle's icon and property list template.
    for (const char* name : {"vxApp.png", "tab_icon_geometry.png", "tab_icon_graph.png", "vx_main_menubar.xrc",
                             "vx_main_toolbar.xrc", "vx_about.xrc", "vx_test_menu.xrc", "widget.png", "widget.plist"})
        EXPECT_TRUE(archive.files.count(name)) << name;
}

// A picture a resource names but the archive lacks leaves its button blank.
TEST(ResourceNames, EveryPictureOfAResourceFileIsPacked)
{
    wxInitializer toolkit;
    const Archive archive = ReadArchive(PL_RESOURCE_ARCHIVE);
    ASSERT_GT(archive.pictures.size(), 100u);
    std::vector<std::string> missing;
    for (const auto& [picture, file] : archive.pictures)
        if (!archive.files.count(picture))
            missing.push_back(picture + " (" + file + ")");
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
}

// Every tool of the tool bar is a command of the menus too.
TEST(ResourceNames, TheToolBarOnlyUsesCommandsOfTheMenus)
{
    wxInitializer toolkit;
    wxFileInputStream file(PL_RESOURCE_ARCHIVE);
    wxZipInputStream zip(file);
    std::map<std::string, std::string> texts;
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
        std::string text;
        char buffer[4096];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            text.append(buffer, zip.LastRead());
        texts[entry->GetName().ToStdString()] = text;
    }
    const std::regex tool(R"re(class="tool" name="([A-Za-z0-9_]+)")re");
    const std::string& toolbar = texts["vx_main_toolbar.xrc"];
    const std::string& menus = texts["vx_main_menubar.xrc"];
    int tools = 0;
    for (std::sregex_iterator at(toolbar.begin(), toolbar.end(), tool), end; at != end; ++at, ++tools)
        EXPECT_NE(menus.find("name=\"" + (*at)[1].str() + "\""), std::string::npos) << (*at)[1];
    EXPECT_GT(tools, 10);
}

} // namespace

// The EPS export measures its text with the metric files in the folder
// "afm" beside the program: without them every glyph would count 500
// thousandths and the text would be laid out with the wrong widths.
TEST(ResourceNames, TheProgramFindsItsFontMetricsBesideIt)
{
    wxInitializer toolkit;
    const std::vector<wxString> folders = DefaultPostScriptMetricsFolders(PL_PROGRAM);
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.front(), std::filesystem::path(PL_PROGRAM).parent_path().string() + "/afm");
    for (const char* name : {"TimesRo.afm", "TimesBo.afm", "TimesO.afm", "TimesBoO.afm", "Zapf.afm", "Cour.afm",
                             "CourBo.afm", "CourO.afm", "CourBoO.afm", "Helv.afm", "HelvBo.afm", "HelvO.afm",
                             "HelvBoO.afm", "Symbol.afm"})
        EXPECT_TRUE(std::filesystem::exists(folders.front().ToStdString() + "/" + name)) << name;
    SetPostScriptMetricsFolder(folders.front());
    const PostScriptFontMetrics& helvetica = LoadPostScriptMetrics("Helv.afm", false);
    // Helvetica's digits, and the letters of the ISO Latin-1 codes the
    // output shows them at (e acute 233, sharp s 223).
    EXPECT_EQ(helvetica.widths['6'], 556);
    EXPECT_EQ(helvetica.widths[233], 556);
    EXPECT_EQ(helvetica.widths[223], 611);
    EXPECT_EQ(helvetica.widths['\''], 222);  // quoteright, as the encoding has it
    EXPECT_EQ(SymbolFontMetrics().widths[SymbolCodeOf(wxUniChar(0x03A9))], 768);  // Omega
    SetPostScriptMetricsFolder(wxString());
}

// Every help page a Help button or link of the program asks for is a page
// of the packed help book, listed in its contents: a missing one opens the
// help window on an empty page.
TEST(ResourceNames, EveryHelpPageTheCodeAsksForIsInTheBook)
{
    wxInitializer toolkit;
    std::set<std::string> book;
    std::string contents;
    {
        wxFileInputStream file(PL_HELP_BOOK);
        wxZipInputStream zip(file);
        while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
            const std::string name = entry->GetName().ToStdString();
            book.insert(name);
            if (name != "contents.hhc")
                continue;
            char buffer[4096];
            while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
                contents.append(buffer, zip.LastRead());
        }
    }
    ASSERT_TRUE(book.count("pentaline.hhp")) << "the book is packed";
    const std::regex asked(R"re((?:DisplaySection|Display)\(\s*"([^"]+)")re");
    const std::map<std::string, std::string> pages =
        FindInSources({PL_SOURCE_DIR "/app", PL_SOURCE_DIR "/view", PL_SOURCE_DIR "/dialogs", PL_SOURCE_DIR "/commands"},
                      asked);
    EXPECT_TRUE(pages.count("Constraint_Conflicts.htm")) << "the conflict dialog's page is found";
    for (const auto& [page, file] : pages) {
        EXPECT_TRUE(book.count(page)) << page << " (" << file << ") is not in the help book";
        EXPECT_NE(contents.find("value=\"" + page + "\""), std::string::npos) << page << " is not in the contents";
    }
}
