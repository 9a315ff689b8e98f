// The applet export commands as a user runs them: the dialog, the region or
// the whole figure, the files written (read back by Lua, xmllint and
// ImageMagick), the clipboard, and the failures reported.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

// Before the view's test support, whose AddPoint it would find too.
#include "items/UndoHarness.h"

#include "AppletExportTestSupport.h"
#include "items/vxViewTransform.h"
#include "view/export/vxAppletGeneratorDialogs.h"
#include "view/export/vxImageExport.h"

namespace {

const wxPoint kRegionA(100, 80), kRegionB(300, 200);

// Three points and two segments across the middle of the canvas.
void BuildFigure(vxDoc& doc)
{
    const vxItemShared a = AddPoint(doc, -6, 2), b = AddPoint(doc, -1, 4), c = AddPoint(doc, 4, -3);
    AddSegment(doc, a, b);
    AddSegment(doc, b, c);
}

// The rows of the JavaScript family's settings page.
void SetRows(vxJavaScriptGeneratorDialog& d, const wxString& folder, const wxString& nameRow, const wxString& name,
             bool autoScale)
{
    d.GetGrid().SetPropertyValueString("Output Directory", folder);
    d.GetGrid().SetPropertyValueString(nameRow, name);
    d.GetGrid().SetPropertyValue("Auto-scale", autoScale);
}

std::string ExpectedPage()
{
    return std::string(AppletFixtureTexts::pageStart) + AppletFixtureTexts::program +
           "function common() { return figure.points; }\ncommon();\n" + AppletFixtureTexts::pageEnd;
}

std::string ExpectedLua() { return std::string(AppletFixtureTexts::luaProgram) + AppletFixtureTexts::commonLua; }

void ExpectRegion(const s_region& r, double xmin, double ymin, double xmax, double ymax)
{
    EXPECT_DOUBLE_EQ(r.xmin.value, xmin);
    EXPECT_DOUBLE_EQ(r.ymin.value, ymin);
    EXPECT_DOUBLE_EQ(r.xmax.value, xmax);
    EXPECT_DOUBLE_EQ(r.ymax.value, ymax);
}

}  // namespace

// With auto-scale the page is written at once; without, only once a region
// is drawn, and two clicks at one point write nothing. Each writer stores
// the region it used; the figure itself is left as it was.
TEST(AppletExport, JavaScriptPageAtOnceOrAfterTheRegion)
{
    AppletScene s;
    BuildFigure(s.Doc());
    s.view.Paint();
    const std::string figure = CanonicalDump(s.Doc());
    const std::string page = s.Out("Figure.html");
    struct Case {
        bool autoScale;
        bool clickTwiceFirst;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.autoScale ? "auto-scale" : "region");
        std::remove(page.c_str());
        const std::size_t modes = s.View().GetModeCount();
        RunExportCommand<vxJavaScriptGeneratorDialog>(s.View(), &vxDrawView::OnExportJavaScript, [&](auto& d) {
            SetRows(d, s.output.path, "Applet Name", "Figure", c.autoScale);
        });
        // The settings are the dialog's as soon as it ends with OK.
        EXPECT_EQ(s.Doc().GetAppletSettings().name, "Figure");
        EXPECT_EQ(s.Doc().GetAppletSettings().autoScale, c.autoScale);
        if (!c.autoScale) {
            EXPECT_FALSE(std::filesystem::exists(page));
            ASSERT_EQ(s.View().GetModeCount(), modes + 1);
            EXPECT_EQ(s.View().GetCurrentMode()->GetKind(), 35);
            ClickTwice(s.View(), kRegionA);
            EXPECT_FALSE(std::filesystem::exists(page)) << "two clicks at one point are no region";
            EXPECT_EQ(s.View().GetModeCount(), modes);
            // The command again, and this time a real region.
            RunExportCommand<vxJavaScriptGeneratorDialog>(s.View(), &vxDrawView::OnExportJavaScript, [&](auto& d) {
                SetRows(d, s.output.path, "Applet Name", "Figure", false);
            });
            DragRegion(s.View(), kRegionA, kRegionB);
        }
        EXPECT_EQ(s.View().GetModeCount(), modes);
        const std::string written = ReadAll(page);
        EXPECT_EQ(WithoutCR(written), ExpectedPage());
        EXPECT_EQ(written.find('\n'), written.find("\r\n") + 1) << "line feeds are written as CR LF";
        EXPECT_NE(written.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
        EXPECT_EQ(s.credits.back(), 1);
        EXPECT_TRUE(s.embeds.back());

        const vxAppletSettings& stored = s.Doc().GetAppletSettings();
        if (c.autoScale) {
            ExpectRegion(stored.screenRegion, 0, -1, -1, 0);
        } else {
            ExpectRegion(stored.screenRegion, kRegionA.x, kRegionB.y, kRegionB.x, kRegionA.y);
            const s_point topLeft = s.view.Transform().DeviceToWorld(kRegionA);
            const s_point bottomRight = s.view.Transform().DeviceToWorld(kRegionB);
            EXPECT_NEAR(stored.worldRegion.xmin.value, topLeft.x.value, 1e-9);
            EXPECT_NEAR(stored.worldRegion.xmax.value, bottomRight.x.value, 1e-9);
            EXPECT_NEAR(stored.worldRegion.ymin.value, bottomRight.y.value, 1e-9);
            EXPECT_NEAR(stored.worldRegion.ymax.value, topLeft.y.value, 1e-9);
        }
    }
    EXPECT_EQ(CanonicalDump(s.Doc()), figure);

    // The page as a browser reads it.
    EXPECT_EQ(Status("xmllint --html --noout '" + page + "'"), 0) << Shell("xmllint --html --noout '" + page + "'");
    if (HasChromium()) {
        const ChromiumRun run = DumpDom(page);
        EXPECT_NE(run.dom.find("<canvas id=\"c\">"), std::string::npos) << run.dom;
        EXPECT_TRUE(run.console.empty()) << run.console.front();
    }
}

// Cancel changes nothing; a size outside 30 to 1500 keeps the one stored
// before (JavaScript and widget), the Lua dialog leaves the size alone.
TEST(AppletExport, SizesOutsideTheRangeKeepTheOldOnes)
{
    AppletScene s;
    BuildFigure(s.Doc());
    s.view.Paint();
    s.Doc().GetAppletSettings().width = 400;
    s.Doc().GetAppletSettings().height = 300;
    RunExportCommand<vxJavaScriptGeneratorDialog>(
        s.View(), &vxDrawView::OnExportJavaScript,
        [&](auto& d) {
            SetRows(d, s.output.path, "Applet Name", "Cancelled", true);
            d.GetGrid().SetPropertyValue("Width", 500L);
        },
        true);
    EXPECT_EQ(s.Doc().GetAppletSettings().width, 400);
    EXPECT_NE(s.Doc().GetAppletSettings().name, "Cancelled");
    EXPECT_FALSE(std::filesystem::exists(s.Out("Cancelled.html")));

    struct Case {
        long width, height;
        int expectedWidth, expectedHeight;
    };
    const Case cases[] = {{20, 2000, 400, 300}, {2000, 20, 400, 300}, {30, 1500, 30, 1500}, {29, 1501, 400, 300},
                          {640, 480, 640, 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        RunExportCommand<vxJavaScriptGeneratorDialog>(s.View(), &vxDrawView::OnExportJavaScript, [&](auto& d) {
            SetRows(d, s.output.path, "Applet Name", wxString::Format("Size%ld", c.width), true);
            d.GetGrid().SetPropertyValue("Width", c.width);
            d.GetGrid().SetPropertyValue("Height", c.height);
        });
        EXPECT_EQ(s.Doc().GetAppletSettings().width, c.expectedWidth);
        EXPECT_EQ(s.Doc().GetAppletSettings().height, c.expectedHeight);
        // The next case starts from the figure's first size again.
        s.Doc().GetAppletSettings().width = 400;
        s.Doc().GetAppletSettings().height = 300;
    }
}

// The Lua program and its support code, the same in the file and on the
// clipboard; Lua 5.1 reads the file.
TEST(AppletExport, LuaFileAndClipboardHoldTheSameProgram)
{
    AppletScene s;
    BuildFigure(s.Doc());
    s.view.Paint();
    for (const bool autoScale : {true, false}) {
        SCOPED_TRACE(autoScale);
        const std::string file = s.Out(autoScale ? "Whole.lua" : "Part.lua");
        RunExportCommand<vxLuaGeneratorDialog>(s.View(), &vxDrawView::OnExportLua, [&](auto& d) {
            SetRows(d, s.output.path, "Applet Name", autoScale ? "Whole" : "Part", autoScale);
        });
        if (!autoScale) {
            EXPECT_FALSE(std::filesystem::exists(file));
            DragRegion(s.View(), kRegionA, kRegionB);
        }
        EXPECT_EQ(WithoutCR(ReadAll(file)), ExpectedLua());
        EXPECT_EQ(ClipboardText(), ExpectedLua());
        if (HasTool("luac5.1")) {
            EXPECT_EQ(Status("luac5.1 -p '" + file + "'"), 0) << Shell("luac5.1 -p '" + file + "'");
            EXPECT_EQ(Shell("lua5.1 '" + file + "'"), "3\n");
        }
    }
}

// The widget bundle: page named from the widget's name, a 768 x 768
// picture of the region centred on white, the icon, the style sheet copy
// and a property list xmllint accepts, with a new identifier each time.
TEST(AppletExport, WidgetBundle)
{
    AppletScene s;
    BuildFigure(s.Doc());
    s.view.Paint();
    const std::string css = s.Out("look.css");
    WriteAll(css, "body { color: red; }\ncanvas { border: 0; }\n");
    struct Case {
        const char* name;
        const char* page;
        bool region;
    };
    const Case cases[] = {{"my Widget", "My widget.html", true}, {"R&D <b>", "R&d <b>.html", false}};
    std::vector<std::string> ids;
    const wxRect region(100, 100, 400, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bundle = s.Out(std::string(c.name) + ".wdgt");
        RunExportCommand<vxWidgetGeneratorDialog>(s.View(), &vxDrawView::OnExportWidget, [&](auto& d) {
            SetRows(d, s.output.path, "Widget Name", c.name, !c.region);
            d.GetGrid().SetPropertyValueString("CSS file (optional)", css);
        });
        if (c.region) {
            EXPECT_FALSE(std::filesystem::exists(bundle));
            DragRegion(s.View(), region.GetTopLeft(), region.GetBottomRight());
        }
        EXPECT_EQ(FolderNames(bundle),
                  (std::vector<std::string>{"Default.png", "Icon.png", "Info.plist", c.page, "look.css"}));
        EXPECT_EQ(WithoutCR(ReadAll(bundle + "/" + c.page)), ExpectedPage());
        // No credit line, the style sheet linked by its file name.
        EXPECT_EQ(s.credits.back(), 0);
        EXPECT_FALSE(s.embeds.back());
        EXPECT_EQ(s.styles.back(), "look.css");
        EXPECT_EQ(ReadAll(bundle + "/look.css"), "body { color: red; }\r\ncanvas { border: 0; }\r\n\r\n");
        EXPECT_EQ(ReadAll(bundle + "/Icon.png"), ReadAll(Utf8(s.resources.path) + "/widget.png"));
        EXPECT_EQ(Identify(bundle + "/Default.png"), "768 x 768 PNG");

        const std::string plist = bundle + "/Info.plist";
        EXPECT_EQ(Status("xmllint --noout '" + plist + "'"), 0) << Shell("xmllint --noout '" + plist + "'");
        const std::string text = WithoutCR(ReadAll(plist));
        EXPECT_NE(text.find("<string>" + Utf8(XmlEscape(c.name)) + "</string>"), std::string::npos) << text;
        EXPECT_NE(text.find("<string>" + Utf8(XmlEscape(c.page)) + "</string>"), std::string::npos) << text;
        EXPECT_NE(text.find("<integer>768</integer><key>Height</key><integer>768</integer>"), std::string::npos);
        std::smatch id;
        ASSERT_TRUE(std::regex_search(text, id,
                                      std::regex("com\\.pentaline\\.widget\\.[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-"
                                                 "[89ab][0-9a-f]{3}-[0-9a-f]{12}<")))
            << text;
        ids.push_back(id.str());

        if (c.region) {
            // Twice as wide as tall: the width filled, the picture centred
            // between white bands above and below.
            wxImage picture((bundle + "/Default.png").c_str(), wxBITMAP_TYPE_PNG);
            FigureView::Save(picture, "applet_widget_default");
            const wxRect2DDouble m = s.view.Transform().DeviceRectToLogical(region);
            const int dpi = static_cast<int>(std::min(768 / m.m_width * 25.4, 768 / m.m_height * 25.4));
            wxImage expected;
            ASSERT_TRUE(s.View().RenderImage(expected, dpi, kImageTypePNG, true, region));
            // The resolution is a whole number of dots per inch: a few
            // pixels short of the full width.
            EXPECT_LE(expected.GetWidth(), 768);
            EXPECT_GE(expected.GetWidth(), 768 - static_cast<int>(m.m_width / 25.4) - 1);
            EXPECT_NEAR(expected.GetHeight(), expected.GetWidth() / 2, 2);
            const int top = (768 - expected.GetHeight()) / 2, left = (768 - expected.GetWidth()) / 2;
            long differing = 0;
            for (int y = 0; y < 768; ++y)
                for (int x = 0; x < 768; x += 3) {
                    const bool inside = x >= left && x < left + expected.GetWidth() && y >= top &&
                                        y < top + expected.GetHeight();
                    const wxColour want = inside ? wxColour(expected.GetRed(x - left, y - top),
                                                            expected.GetGreen(x - left, y - top),
                                                            expected.GetBlue(x - left, y - top))
                                                 : *wxWHITE;
                    differing += Near(picture, x, y, want, 8) ? 0 : 1;
                }
            EXPECT_EQ(differing, 0);
        }
    }
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
}

// An empty figure has no picture for the widget: refused before anything
// is written. A name that would leave the folder is refused too.
TEST(AppletExport, WidgetRefusals)
{
    AppletScene s;
    s.Doc().GetAppletSettings().name = "Empty";
    std::vector<ShownMessage> shown;
    bool written = true;
    const std::string bundle = s.Out("Empty.wdgt");
    s.Doc().GetAppletSettings().SetRegion(s_region());
    wxTEST_DIALOG(written = s.View().WriteDashboardWidget(bundle, wxRect(0, 0, 0, 0)),
                  ExpectMessage(wxOK, &shown));
    EXPECT_FALSE(written);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Export Error");
    EXPECT_FALSE(std::filesystem::exists(bundle));

    BuildFigure(s.Doc());
    s.view.Paint();
    s.Doc().GetAppletSettings().name = "../outside";
    wxTEST_DIALOG(written = s.View().WriteDashboardWidget(bundle, wxRect(10, 10, 100, 100)),
                  ExpectMessage(wxOK, &shown));
    EXPECT_FALSE(written);
    EXPECT_EQ(shown.back().caption, "Export Error");
    EXPECT_TRUE(FolderNames(Utf8(s.output.path)).empty());
}

// A bundle that fails part way (a resource of the program missing) leaves
// nothing of its own behind: a folder it made goes, a folder that was
// there keeps what it held and gets nothing new.
TEST(AppletExport, AWidgetThatFailsPartWayTakesBackWhatItWrote)
{
    for (const char* missing : {"widget.png", "widget.plist"}) {
        for (const bool existed : {false, true}) {
            SCOPED_TRACE(std::string(missing) + (existed ? ", folder there before" : ", new folder"));
            AppletScene s;
            BuildFigure(s.Doc());
            s.view.Paint();
            s.Doc().GetAppletSettings().name = "Part";
            s.RemoveResource(missing);
            const std::string bundle = s.Out("Part.wdgt");
            if (existed) {
                std::filesystem::create_directory(bundle);
                WriteAll(bundle + "/notes.txt", "kept");
            }
            std::vector<ShownMessage> shown;
            bool written = true;
            wxTEST_DIALOG(written = s.View().WriteDashboardWidget(bundle, wxRect(10, 10, 200, 100)),
                          ExpectMessage(wxOK, &shown));
            EXPECT_FALSE(written);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown[0].message.Find(missing), wxNOT_FOUND) << shown[0].message;
            if (existed)
                EXPECT_EQ(FolderNames(bundle), (std::vector<std::string>{"notes.txt"}));
            else
                EXPECT_FALSE(std::filesystem::exists(bundle));
        }
    }
}

// The Mathematica program goes to the clipboard; an empty program replaces
// what was there with an empty composite.
TEST(AppletExport, MathematicaProgramOnTheClipboard)
{
    AppletScene s;
    BuildFigure(s.Doc());
    s.view.Paint();
    for (const char* text : {AppletFixtureTexts::mathematica, ""}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject("before"));
        wxTheClipboard->Close();
        s.mathematicaText = text;
        RunExportCommand<vxMathematicaAppletGeneratorDialog>(s.View(), &vxDrawView::OnCopyMathematicaApplet,
                                                             [](auto&) {});
        EXPECT_EQ(ClipboardText(), text);
        ASSERT_TRUE(wxTheClipboard->Open());
        EXPECT_EQ(wxTheClipboard->IsSupported(wxDF_UNICODETEXT), *text != '\0');
        wxTheClipboard->Close();
    }
    // The figure's region was stored for the program.
    EXPECT_EQ(s.Doc().GetAppletSettings().worldRegion.state, 1);
}

// The Java source and its support code from the program's resources; a
// missing support file leaves the generated source alone, and a file of
// the same name in the working folder is never used.
TEST(AppletExport, JavaSourceWithItsSupportCode)
{
    AppletScene s;
    BuildFigure(s.Doc());
    s.view.Paint();
    TempFolder working;
    WriteAll(Utf8(working.path) + "/Utility.j", "class Planted {}\n");
    const wxString previous = wxGetCwd();
    wxSetWorkingDirectory(working.path);
    struct Case {
        bool withSupport;
        std::string expected;
    };
    const Case cases[] = {
        {true, std::string(AppletFixtureTexts::javaProgram) + "class Utility {}\nclass RealCanv {}\n"},
        {false, AppletFixtureTexts::javaProgram}};
    for (const Case& c : cases) {
        if (!c.withSupport) {
            s.RemoveResource("Utility.j");
            s.RemoveResource("RealCanv.j");
        }
        const wxString name = c.withSupport ? "WithSupport" : "Alone";
        RunExportCommand<vxJavaAppletGeneratorDialog>(s.View(), &vxDrawView::OnExportJavaApplet, [&](auto& d) {
            d.GetGrid().SetPropertyValueString("Output Directory", s.output.path);
            d.GetGrid().SetPropertyValueString("Applet Name", name);
        });
        EXPECT_EQ(WithoutCR(ReadAll(s.Out(Utf8(name) + ".java"))), c.expected);
    }
    wxSetWorkingDirectory(previous);
}

// A folder the program may not write to: the error names the file, the
// folder stays as it was (the old page included).
TEST(AppletExport, FailedWritesAreReported)
{
    AppletScene s;
    BuildFigure(s.Doc());
    s.view.Paint();
    const std::string page = s.Out("Locked.html");
    WriteAll(page, "old page");
    ASSERT_EQ(chmod(Utf8(s.output.path).c_str(), 0555), 0);
    std::vector<ShownMessage> shown;
    bool written = true;
    AsUnprivilegedUser([&] {
        wxTEST_DIALOG(written = s.View().WriteJavaScriptApplet(wxString(), page, wxRect(0, 0, 0, 0), 1, "", 1),
                      ExpectMessage(wxOK, &shown));
    });
    chmod(Utf8(s.output.path).c_str(), 0700);
    EXPECT_FALSE(written);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Export Error");
    EXPECT_TRUE(shown[0].message.Contains(page)) << shown[0].message;
    EXPECT_EQ(ReadAll(page), "old page");
    EXPECT_EQ(FolderNames(Utf8(s.output.path)), std::vector<std::string>{"Locked.html"});

    // A widget folder that cannot be made.
    ASSERT_EQ(chmod(Utf8(s.output.path).c_str(), 0555), 0);
    s.Doc().GetAppletSettings().name = "Locked";
    s.Doc().GetAppletSettings().SetRegion(s_region::ConstructFromBounds(-5, -5, 5, 5));
    AsUnprivilegedUser([&] {
        wxTEST_DIALOG(written = s.View().WriteDashboardWidget(s.Out("Locked.wdgt"), wxRect(0, 0, 0, 0)),
                      ExpectMessage(wxOK, &shown));
    });
    chmod(Utf8(s.output.path).c_str(), 0700);
    EXPECT_FALSE(written);
    EXPECT_TRUE(shown.back().message.Contains("Locked.wdgt")) << shown.back().message;
    EXPECT_EQ(FolderNames(Utf8(s.output.path)), std::vector<std::string>{"Locked.html"});
}
