// Start-up of the real application object: the command line, where the
// interface resources come from, the window size rule, the document
// templates and the files opened.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/display.h>
#include <wx/filesys.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/xrc/xmlres.h>

#include "AppTestSupport.h"
#include "app/CheckFrameSize.h"
#include "document/vxDoc.h"
#include "fileformat/vxDocIO.h"
#include "toolkit/wxDocManagerEx.h"
#include "toolkit/wxXmlResourceEx.h"

namespace {

bool Loaded(const char* resource) { return wxXmlResourceEx::Get()->GetResourceNode(resource) != nullptr; }

wxSize Screen() { return wxDisplay(0u).GetGeometry().GetSize(); }

TEST(AppResources, WithTheArchiveOnlyTheArchiveLoadsAndPathsPointIntoIt)
{
    // The archive beside the program: every path is folder + archive + name.
    {
        AppRun run;
        run.Start({});
        const wxString folder = GetProgramFolder();
        EXPECT_EQ(folder, wxString(TestProgramFolder() + "/"));
        EXPECT_EQ(vxApp::GetResourcePath("tab_icon_geometry.png"), folder + "res.zip#zip:tab_icon_geometry.png");
        EXPECT_TRUE(Loaded("MAIN_MENUBAR"));
        // Pictures of the archive load as the layers load them: through the
        // file system, their type found from their bytes.
        for (const char* picture : {"tab_icon_geometry.png", "vxApp.png", "CUR_edit.png", "art_constraint.png"}) {
            wxFileSystem fs;
            std::unique_ptr<wxFSFile> file(fs.OpenFile(vxApp::GetResourcePath(picture)));
            ASSERT_NE(file, nullptr) << picture;
            EXPECT_TRUE(file->GetStream()->IsSeekable()) << picture;
            // Its type is still found from its name when asked.
            EXPECT_EQ(file->GetMimeType(), "image/png") << picture;
            wxImage image;
            EXPECT_TRUE(image.LoadFile(*file->GetStream(), wxBITMAP_TYPE_ANY)) << picture;
        }
    }
    // In the current folder ("cwd"), with a "res" folder beside the archive
    // that the archive wins over.
    TempFolder here;
    std::filesystem::copy_file(BuiltArchive(), here.File("res.zip"));
    std::filesystem::create_directories(here.File("res"));
    WriteBytes(here.File("res/vx_main_menubar.xrc"),
               "<?xml version=\"1.0\"?><resource><object class=\"wxMenu\" name=\"ONLY_IN_FOLDER\"/></resource>");
    LogRecorder log;
    AppRun run;
    run.Start({"-q"}, here.Path());
    EXPECT_EQ(GetProgramFolder(), "");
    EXPECT_EQ(vxApp::GetResourcePath("vxApp.png"), "res.zip#zip:vxApp.png");
    EXPECT_TRUE(Loaded("MAIN_MENUBAR"));
    EXPECT_TRUE(Loaded("MAIN_TOOLBAR"));
    EXPECT_FALSE(Loaded("ONLY_IN_FOLDER"));
    EXPECT_TRUE(log.messages.empty()) << log.messages.front();
}

TEST(AppResources, WithoutTheArchiveTheResFolderLoads)
{
    struct Case {
        std::vector<std::string> args;
        bool archive;  // a res.zip lies in the folder too
    } cases[] = {{{"-q"}, false}, {{"-q", "-r"}, true}, {{"--cwd", "--res"}, true}};
    for (const Case& c : cases) {
        TempFolder here;
        if (c.archive)
            std::filesystem::copy_file(BuiltArchive(), here.File("res.zip"));
        CopyResources(here.Path(), {"vx_main_menubar.xrc"});
        LogRecorder log;
        AppRun run;
        run.Start(c.args, here.Path());
        EXPECT_EQ(vxApp::GetResourcePath("vxApp.png"), "res/vxApp.png");
        EXPECT_TRUE(Loaded("MAIN_MENUBAR"));
        // The tool bar's file is not in this folder: it is not loaded, and
        // the toolkit's message names the file.
        EXPECT_FALSE(Loaded("MAIN_TOOLBAR"));
        EXPECT_NE(run.Frame()->GetMenuBar(), nullptr);
    }
}

// The file named by each "cannot load" message, in order.
std::vector<wxString> FilesNamed(const std::vector<wxString>& messages)
{
    std::vector<wxString> files;
    for (const wxString& message : messages) {
        const int at = message.Find("vx_");
        if (at == wxNOT_FOUND)
            continue;
        const wxString rest = message.Mid(at);
        const wxString file = rest.Left(rest.Find(".xrc") + 4);
        // The toolkit may say more than once that one file failed.
        if (files.empty() || files.back() != file)
            files.push_back(file);
    }
    return files;
}

TEST(AppResources, TheTestSwitchLoadsTheSixTestFilesAfterTheColourChoiceFile)
{
    const std::vector<wxString> testFiles = {"vx_test_save_to_db.xrc",        "vx_test_load_from_db.xrc",
                                             "vx_test_save_figure_to_db.xrc", "vx_test_load_figure_from_db.xrc",
                                             "vx_test_edit_figure_categories.xrc", "vx_test_menu.xrc"};
    for (bool test : {false, true}) {
        TempFolder here;
        std::filesystem::create_directories(here.File("res"));
        LogRecorder log;
        AppRun run;
        std::vector<std::string> args = {"-q", "-r"};
        if (test)
            args.push_back("-t");
        run.Start(args, here.Path());
        // Every file is missing, so the toolkit names each one it tried.
        const std::vector<wxString> files = FilesNamed(log.messages);
        ASSERT_EQ(files.size(), test ? 36u : 30u);
        EXPECT_EQ(files.front(), "vx_main_menubar.xrc");
        EXPECT_EQ(files[29], "vx_colorchoice_dialog.xrc");
        if (test) {
            EXPECT_EQ(std::vector<wxString>(files.begin() + 30, files.end()), testFiles);
        }
    }
}

TEST(AppStartup, TheStoredWindowSizeDecidesSizeStateAndLayout)
{
    const wxSize screen = Screen();
    struct Case {
        int width, height;
        bool usable;
    } cases[] = {{300, 200, false}, {500, 100, true}, {100, 350, true}, {399, 299, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        AppRun run;
        // A first run stores a layout in which the Draw pane is hidden.
        run.Start({});
        run.Frame()->GetDockingManager().GetPane("Draw").Hide();
        run.Stop();
        run.WriteSettings([&](wxConfigBase& store) {
            store.Write("Frame.Width", static_cast<long>(c.width));
            store.Write("Frame.Height", static_cast<long>(c.height));
            store.Write("Frame.FullScreen", false);
        });
        run.Start({});
        const bool layoutRestored = !run.Frame()->GetDockingManager().GetPane("Draw").IsShown();
        EXPECT_EQ(layoutRestored, c.usable);
        // A usable size is kept, grown to the frame's minimum size.
        const wxSize size = run.Frame()->GetSize();
        if (c.usable) {
            EXPECT_GE(size.x, std::max(c.width, kMinFrameWidth));
            EXPECT_GE(size.y, std::max(c.height, kMinFrameHeight));
            EXPECT_NE(size, screen);
        } else {
            EXPECT_EQ(size, screen);
        }
    }
}

TEST(CheckFrameSize, OneDimensionReachingItsThresholdIsEnough)
{
    const wxSize screen(1280, 1024);
    TempFolder folder;
    StoreOnFile store(folder.File("settings.ini"));
    struct Case {
        int width, height;
        bool usable;
    } cases[] = {{400, 10, true}, {10, 300, true}, {500, 100, true}, {399, 299, false}, {0, 0, false}};
    for (const Case& c : cases) {
        int width = c.width, height = c.height;
        bool maximised = false;
        EXPECT_EQ(CheckFrameSize(width, height, maximised, false, GetSettingsStore(false), screen), c.usable);
        EXPECT_EQ(wxSize(width, height), wxSize(c.width, c.height));
        EXPECT_FALSE(maximised);
    }
    // Fixing an unusable size reads the store again: a usable stored size
    // stays (not maximised), an unusable one becomes the screen (maximised).
    GetSettingsStore(false)->Write("/Frame.Width", 800L);
    GetSettingsStore(false)->Write("/Frame.Height", 600L);
    int width = 10, height = 10;
    bool maximised = true;
    EXPECT_FALSE(CheckFrameSize(width, height, maximised, true, GetSettingsStore(false), screen));
    EXPECT_EQ(wxSize(width, height), wxSize(800, 600));
    EXPECT_FALSE(maximised);
    // Below in one direction only: kept as it is.
    GetSettingsStore(false)->Write("/Frame.Width", 20L);
    EXPECT_FALSE(CheckFrameSize(width = 10, height = 10, maximised, true, GetSettingsStore(false), screen));
    EXPECT_EQ(wxSize(width, height), wxSize(20, 600));
    GetSettingsStore(false)->Write("/Frame.Height", 20L);
    EXPECT_FALSE(CheckFrameSize(width = 10, height = 10, maximised, true, GetSettingsStore(false), screen));
    EXPECT_EQ(wxSize(width, height), screen);
    EXPECT_TRUE(maximised);
}


TEST(AppStartup, TheXmlSwitchPutsTheXmlTemplateBeforeTheFigureTemplate)
{
    AppRun plain;
    plain.Start({});
    EXPECT_EQ(VisibleFilters(*plain.App().GetDocManager()), (std::vector<wxString>{"*.qv", "*.qvw"}));
    EXPECT_EQ(plain.App().GetDocManager()->GetTemplatesVector().size(), 3u);
    EXPECT_FALSE(vxDocIO::GetXmlSwitch());
    plain.Stop();
    AppRun xml;
    xml.Start({"-x"});
    EXPECT_EQ(VisibleFilters(*xml.App().GetDocManager()), (std::vector<wxString>{"*.xml;*.qv", "*.qv", "*.qvw"}));
    EXPECT_TRUE(vxDocIO::GetXmlSwitch());
    // The open dialog as the user sees it.
    wxString wildcard;
    wxTEST_DIALOG(xml.App().GetDocManager()->CreateDocument(wxString(), 0), SeeWildcard(wildcard));
    const int xmlFilter = wildcard.Find("|*.xml;*.qv");
    const int figureFilter = wildcard.Find("|*.qv|");
    ASSERT_NE(xmlFilter, wxNOT_FOUND) << wildcard;
    ASSERT_NE(figureFilter, wxNOT_FOUND) << wildcard;
    EXPECT_LT(xmlFilter, figureFilter) << wildcard;
    EXPECT_NE(wildcard.Find("|*.qvw"), wxNOT_FOUND) << wildcard;
}

TEST(AppStartup, NoFilesGiveExactlyOneNewDocument)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"-k"}, {"--port"}}) {
        // A refused command line starts with the defaults all the same,
        // from wherever the program is started.
        TempFolder elsewhere;
        AppRun run;
        run.Start(args, elsewhere.Path());
        EXPECT_EQ(run.App().GetDocManager()->GetDocumentsVector().size(), 1u);
        EXPECT_EQ(run.Frame()->GetNotebook()->GetPageCount(), 1u);
        EXPECT_EQ(run.App().GetPort(), -1);
        EXPECT_FALSE(run.App().IsTestMenuOn());
        EXPECT_NE(run.Frame()->GetMenuBar(), nullptr);
    }
}

TEST(AppCommandLine, SwitchesAndPortAreRead)
{
    struct Case {
        std::vector<std::string> args;
        long port;
        bool test, xml, convert, skipSplash;
        int zoom;
    } cases[] = {
        {{}, -1, false, false, false, false, 1},
        {{"-port", "8080"}, 8080, false, false, false, false, 1},
        {{"-port", "80x"}, -1, false, false, false, false, 1},
        {{"--PortNumber=-1"}, -1, false, false, false, false, 1},
        {{"-t", "-x", "-c", "-s", "-z"}, -1, true, true, true, true, 0},
        {{"--test", "--xml", "--convert", "--skipsplash", "--zoom", "--PortNumber=0"}, 0, true, true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.args.size() << " arguments, port " << c.port);
        AppRun run;
        run.Start(c.args);
        EXPECT_EQ(run.App().GetPort(), c.port);
        EXPECT_EQ(run.App().IsTestMenuOn(), c.test);
        EXPECT_EQ(run.App().IsXmlOn(), c.xml);
        EXPECT_EQ(run.App().IsConvertOn(), c.convert);
        EXPECT_EQ(vxDocIO::GetConvertSwitch(), c.convert);
        EXPECT_EQ(run.App().IsSkipSplashOn(), c.skipSplash);
        EXPECT_EQ(GetDefaultZoomChoice(), c.zoom);
    }
}

} // namespace
