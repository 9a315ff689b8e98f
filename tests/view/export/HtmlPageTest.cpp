// The HTML results page as a user makes it: the command, its dialog and the
// drawn region; the page byte for byte, its table, the pictures next to it
// (read by ImageMagick), the page read by xmllint and run by a headless
// Chromium (no console error, the picture where it belongs, a click showing
// the result's text, hostile texts kept as text).
#include <gtest/gtest.h>

#include <filesystem>

// Before the view's test support, whose AddPoint it would find too.
#include "items/UndoHarness.h"

#include "AppletExportTestSupport.h"
#include "PercentDecoding.h"
#include "document/vxResult.h"
#include "symbolic/layout/MUIObject.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymScalar.h"
#include "view/export/vxHtmlExportDialog.h"

namespace {

vxValue ValueOf(const SymScalar& value) { return vxValue::ConstructExpression(SymExpression(value), 0); }

vxResultSettings Named(const std::u16string& name)
{
    vxResultSettings settings = vxResultSettings::ConstructDefault();
    settings.name = SCName::ConstructText(name);
    return settings;
}

// A distance measurement and an expression item of the name and value.
void AddMeasurement(vxDoc& doc, const std::u16string& name, const SymScalar& value, double x)
{
    const vxItemShared a = AddPoint(doc, x, 0), b = AddPoint(doc, x + 1, 2);
    AddSegment(doc, a, b);
    const vxValue initial = ValueOf(value);
    const vxResultSettings settings = Named(name);
    ASSERT_TRUE(doc.AddDistanceMeasure(a, b, 0, &initial, &settings, false).lock());
}

void AddExpressionItem(vxDoc& doc, const std::u16string& name, const SymScalar& value)
{
    const vxValue initial = ValueOf(value);
    const vxResultSettings settings = Named(name);
    ASSERT_TRUE(doc.AddExpression(s_point(0, 0), MUIStringHandleFromText(u"1"), 0, &initial, &settings, nullptr)
                    .lock());
}

vxAppletIOEntry Output(const std::u16string& name, const std::u16string& label, bool shown)
{
    return vxAppletIOEntry(name, label, 0, shown);
}

// Only these forms on.
std::map<std::u16string, bool> Forms(std::set<std::u16string> on)
{
    std::map<std::u16string, bool> forms;
    for (const std::u16string& form : HtmlOutputFormNames())
        forms[form] = on.count(form) != 0;
    return forms;
}

// The page written over the region for the settings; messages kept.
bool WritePage(AppletScene& s, const vxHtmlSettings& settings, std::vector<ShownMessage>* shown = nullptr)
{
    bool written = false;
    HtmlPageWriter writer(&s.View(), settings, wxRect(100, 80, 220, 140));
    if (shown == nullptr) {
        written = writer.Write();
    } else {
        wxTEST_DIALOG(written = writer.Write(), ExpectMessage(wxOK, shown));
    }
    return written;
}

// The ids of the elements of the row, in order.
std::vector<std::string> CellIds(const std::string& page, int row)
{
    const std::string start = "<tr align=\"center\" id=\"prerow" + std::to_string(row) + "\">";
    const std::size_t begin = page.find(start);
    const std::size_t end = page.find("</tr>", begin);
    std::vector<std::string> ids;
    if (begin == std::string::npos || end == std::string::npos)
        return ids;
    for (std::size_t at = page.find("<td", begin); at < end; at = page.find("<td", at + 1)) {
        const std::size_t close = page.find('>', at);
        const std::string tag = page.substr(at, close - at);
        const std::size_t id = tag.find("id=\"");
        ids.push_back(id == std::string::npos ? "(name)" : tag.substr(id + 4, tag.find('"', id + 4) - id - 4));
    }
    return ids;
}

// What the probe script read from the loaded page: the picture's place, and
// after a click on the first row's cell of the form the text shown below
// the row, the title, heading and name cell as text, and whether injected
// script ran.
std::map<std::string, std::string> Probe(const std::string& page, const std::string& form,
                                         std::vector<std::string>* console, const std::string& clickedShot = {})
{
    const std::string probe = std::filesystem::path(page).replace_filename("probe.html").string();
    WriteAll(probe, ReadAll(page) + R"(<pre id="probe"></pre><script>
window.addEventListener('load', function () {
  var out = [];
  var put = function (key, value) { out.push(key + '=' + encodeURIComponent(value)); };
  var r = document.querySelector('img[src$="screenshot.png"]').getBoundingClientRect();
  put('picture', [r.left, r.top, r.width, r.height].join(','));
  var link = document.querySelector('#)" + form + R"(0 a');
  if (link) link.click();
  put('shown', document.getElementById('row0') ? document.getElementById('row0').textContent : '(no row)');
  put('title', document.title);
  put('heading', document.querySelector('.Heading').textContent);
  var name = document.querySelector('#prerow0 td.name');
  put('name', name ? name.textContent : '(no name)');
  put('pwned', String(window.pwned));
  document.getElementById('probe').textContent = out.join('\n');
});
</script>)");
    const ChromiumRun run = DumpDom(probe);
    // The page as the user sees it after the click, kept for the developers.
    if (!clickedShot.empty() && Screenshot(probe, probe + ".png", 1000, 700))
        FigureView::Save(wxImage(probe + ".png", wxBITMAP_TYPE_PNG), clickedShot);
    std::remove(probe.c_str());
    if (console != nullptr)
        *console = run.console;
    std::map<std::string, std::string> values;
    const std::size_t begin = run.dom.find("<pre id=\"probe\">");
    const std::size_t end = run.dom.find("</pre>", begin);
    if (begin == std::string::npos || end == std::string::npos)
        return values;
    std::istringstream lines(run.dom.substr(begin + 16, end - begin - 16));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos)
            values[line.substr(0, eq)] = PercentDecoded(line.substr(eq + 1));
    }
    return values;
}

// The text the page's script shows for a cell's text: its replacements,
// then read back as text.
std::string ShownText(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '>': out += "> "; break;
        case ',': out += ", "; break;
        case '+': out += " + "; break;
        case '*': out += " * "; break;
        default: out += c;
        }
    }
    return out;
}

std::string MapleText(const SymScalar& value) { return Utf8(ToWxString(SymExpression(value).GetObject()->ToMapleText())); }

}  // namespace

// The escapes: script strings escaped for the script, then for HTML; user
// markup keeps its tags and gets its line breaks.
TEST(HtmlPage, EscapesOfTexts)
{
    struct Case {
        const char* text;
        const char* script;
        const char* html;
    };
    const Case cases[] = {
        {"x<y", "x&lt;y", "x&lt;y"},
        {"it's", "it&#039;s", "it&#039;s"},
        {"a \"b\"", "a \\\"b\\\"", "a &quot;b&quot;"},
        {"\\[Alpha]", "\\\\[Alpha]", "\\[Alpha]"},
        {"a & b", "a &amp; b", "a &amp; b"},
        {"one\ntwo\r\n", "one\\ntwo\\r\\n", "one\ntwo\r\n"},
        {"</script>", "&lt;/script&gt;", "&lt;/script&gt;"},
        {"&lt;", "&amp;lt;", "&amp;lt;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8(HtmlPageWriter::HtmlEscape(wxString::FromUTF8(c.text))), c.script) << c.text;
        EXPECT_EQ(Utf8(HtmlPageWriter::HtmlText(wxString::FromUTF8(c.text))), c.html) << c.text;
    }
    EXPECT_EQ(HtmlPageWriter::TextToHtml("first\nsecond"), "first<br/>second");
    EXPECT_EQ(HtmlPageWriter::TextToHtml("<b>bold</b>\nline"), "<b>bold</b>line");
    EXPECT_EQ(UrlPathSegment("My Page_images"), "My%20Page_images");
    EXPECT_EQ(UrlPathSegment(wxString::FromUTF8("α\"#?.png")), "%CE%B1%22%23%3F.png");
}

// No shown outputs: the page is the fixed head, the texts, the picture and
// the footer, byte for byte, and no table.
TEST(HtmlPage, PageWithoutResultsIsTheGoldenPage)
{
    AppletScene s;
    AddMeasurement(s.Doc(), u"d", SymScalar::ConstructInt(5), 0);
    s.view.Paint();
    vxHtmlSettings settings;
    settings.outputDirectory = wxFileName(s.output.path, "Results.html");
    settings.title = "Figure";
    settings.header = "first\nsecond";
    settings.footer = "end";
    settings.SetOutput(Output(u"d", u"distance", false));
    ASSERT_TRUE(WritePage(s, settings));
    const std::string page = ReadAll(s.Out("Results.html"));
    EXPECT_EQ(page, ReadAll(PL_TEST_GOLDEN_DIR "/results_without_table.html"));
    EXPECT_EQ(FolderNames(s.Out("Results_images")), std::vector<std::string>{"screenshot.png"});
    EXPECT_EQ(Status("xmllint --html --noout '" + s.Out("Results.html") + "'"), 0)
        << Shell("xmllint --html --noout '" + s.Out("Results.html") + "'");
}

// Through the command: the dialog, then the region; the table lists the
// shown measurements by name, then the expressions, one picture each, with
// the chosen forms' cells in name order. Chromium loads the page without
// an error, shows the region's picture where the page puts it, and a click
// shows the result's text below its row.
TEST(HtmlPage, ResultTableThroughTheCommand)
{
    AppletScene s;
    // The icons the program is installed with.
    HtmlPageWriter::SetProgramFolderLookup([] { return wxString(PL_TEST_SOURCE_RES_DIR "/"); });
    AddMeasurement(s.Doc(), u"b", SymScalar::ConstructVariableText(u"w", 2.0), 0);
    AddMeasurement(s.Doc(), u"a", SymScalar::ConstructInt(7), 3);
    AddMeasurement(s.Doc(), u"c", SymScalar::ConstructInt(9), 6);
    AddExpressionItem(s.Doc(), u"area", SymScalar::ConstructInt(12));
    s.view.Paint();
    const std::string figure = CanonicalDump(s.Doc());
    vxHtmlSettings& stored = s.Doc().GetHtmlSettings();
    stored.SetOutput(Output(u"a", u"side a", true));
    stored.SetOutput(Output(u"b", u"side b", true));
    stored.SetOutput(Output(u"c", u"side c", false));
    stored.SetOutput(Output(u"area", u"area", true));
    RunExportCommand<vxHtmlExportDialog>(s.View(), &vxDrawView::OnExportHTML, [&](vxHtmlExportDialog& d) {
        d.GetGrid().SetPropertyValueString("Output Directory", s.output.path);
        d.GetGrid().SetPropertyValueString("File Name", "Results");
        d.GetGrid().SetPropertyValueString("Webpage Title", "Triangle");
        for (const std::u16string& form : HtmlOutputFormNames())
            d.GetGrid().SetPropertyValue(vxHtmlExportDialog::FormRowCaption(form), form == u"Maple" || form == u"MathML");
    });
    // The settings are stored at once; the page waits for the region.
    EXPECT_EQ(s.Doc().GetHtmlSettings().title, "Triangle");
    EXPECT_FALSE(std::filesystem::exists(s.Out("Results.html")));
    // A region over the figure's segments.
    const wxPoint centre = s.view.Transform().WorldToDevice(s_point(3.5, 1));
    DragRegion(s.View(), centre - wxPoint(110, 70), centre + wxPoint(109, 69));
    const std::string page = ReadAll(s.Out("Results.html"));
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(CanonicalDump(s.Doc()), figure);

    EXPECT_EQ(FolderNames(s.Out("Results_images")),
              (std::vector<std::string>{"a.png", "area.png", "b.png", "image.png", "maple.png", "mathML.png",
                                        "screenshot.png"}));
    for (const std::string& picture : FolderNames(s.Out("Results_images")))
        EXPECT_EQ(Identify(s.Out("Results_images/" + picture)).find(" PNG"),
                  Identify(s.Out("Results_images/" + picture)).size() - 4)
            << picture << ": " << Identify(s.Out("Results_images/" + picture));
    EXPECT_EQ(Identify(s.Out("Results_images/screenshot.png")), "220 x 140 PNG");
    EXPECT_EQ(ReadAll(s.Out("Results_images/maple.png")), ReadAll(PL_TEST_SOURCE_RES_DIR "/html/maple.png"));

    EXPECT_NE(page.find("<tr><th>Name</th><th colspan=\"2\">Input</th></tr>\n"), std::string::npos);
    const std::vector<std::string> expectedRows[] = {{"(name)", "Maple0", "MathML0", "image0"},
                                                     {"(name)", "Maple1", "MathML1", "image1"},
                                                     {"(name)", "Maple2", "MathML2", "image2"}};
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(CellIds(page, row), expectedRows[row]) << row;
    EXPECT_TRUE(CellIds(page, 3).empty());
    EXPECT_NE(page.find("<td width=\"100\" class=\"name\">side a</td>"), std::string::npos);
    EXPECT_LT(page.find("side a"), page.find("side b"));
    EXPECT_LT(page.find("side b"), page.find(">area</td>"));
    EXPECT_EQ(page.find("side c"), std::string::npos);
    EXPECT_NE(page.find("<tr><td width=\"800\" colspan=\"4\"><input type=\"hidden\" id=\"row0_hidden\"/>"),
              std::string::npos);
    EXPECT_NE(page.find("onclick='expand(\"image1\", \"row1\", \"./Results_images/b.png\", \"prerow1\", \"0\");'"),
              std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 24), "</table>\n</body></html>\n");
    EXPECT_EQ(Status("xmllint --html --noout '" + s.Out("Results.html") + "'"), 0)
        << Shell("xmllint --html --noout '" + s.Out("Results.html") + "'");

    if (!HasChromium())
        GTEST_SKIP() << "chromium is not installed";
    std::vector<std::string> console;
    std::map<std::string, std::string> seen = Probe(s.Out("Results.html"), "Maple", &console, "html_results_clicked");
    FigureView::Save(wxImage(s.Out("Results_images/b.png"), wxBITMAP_TYPE_PNG), "html_result_picture");
    EXPECT_TRUE(console.empty()) << console.front();
    EXPECT_EQ(seen["shown"], ShownText(MapleText(SymScalar::ConstructInt(7))));
    EXPECT_EQ(seen["title"], "Triangle");
    EXPECT_EQ(seen["name"], "side a");

    // The picture in the browser's screenshot is the region's picture.
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(seen["picture"].c_str(), "%d,%d,%d,%d", &x, &y, &w, &h), 4) << seen["picture"];
    EXPECT_EQ(w, 220);
    EXPECT_EQ(h, 140);
    const std::string shot = s.Out("browser.png");
    ASSERT_TRUE(Screenshot(s.Out("Results.html"), shot, 1000, 1200));
    FigureView::Save(wxImage(shot.c_str(), wxBITMAP_TYPE_PNG), "html_results_page");
    const std::string crop = s.Out("crop.png");
    Shell("convert '" + shot + "' -crop " + std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) +
          "+" + std::to_string(y) + " +repage '" + crop + "'");
    const std::string differing =
        Shell("compare -metric AE -fuzz 10% '" + crop + "' '" + s.Out("Results_images/screenshot.png") + "' null:");
    EXPECT_EQ(differing, "0") << differing;
    // Not a blank region: the segments are in the picture.
    EXPECT_NE(Shell("convert '" + crop + "' -format '%k' info:"), "1");
}

// Titles, labels, names and values from a figure of anywhere: the page
// holds them as text and runs none of them; a name with "../" keeps its
// picture inside the page's folder.
TEST(HtmlPage, HostileTextsStayText)
{
    AppletScene s;
    const std::u16string hostile =
        u"x<y \"q\" 'a' \\ & </script><script>window.pwned=1</script>\n<img src=x onerror=\"window.pwned=2\">";
    const std::u16string name = u"../../up'\"<b>&";
    const SymScalar value = SymScalar::ConstructVariableText(u"v'\"\\</script>", 2.0);
    AddMeasurement(s.Doc(), name, value, 0);
    s.view.Paint();
    vxHtmlSettings settings;
    settings.outputDirectory = wxFileName(s.output.path + "/inner", "Results.html");
    settings.title = ToWxString(hostile);
    settings.SetOutput(Output(name, hostile, true));
    settings.outputForms = Forms({u"Maple", u"MathML", u"text"});
    ASSERT_TRUE(WritePage(s, settings));
    const std::string page = ReadAll(s.Out("inner/Results.html"));
    EXPECT_EQ(FolderNames(Utf8(s.output.path)), std::vector<std::string>{"inner/"});
    EXPECT_EQ(FolderNames(s.Out("inner")), (std::vector<std::string>{"Results.html", "Results_images/"}));
    EXPECT_EQ(FolderNames(s.Out("inner/Results_images")),
              (std::vector<std::string>{"______up'__b_&.png", "image.png", "maple.png", "mathML.png",
                                        "screenshot.png", "text.png"}));
    EXPECT_EQ(page.find("<script>window"), std::string::npos);
    EXPECT_EQ(Status("xmllint --html --noout '" + s.Out("inner/Results.html") + "'"), 0)
        << Shell("xmllint --html --noout '" + s.Out("inner/Results.html") + "'");

    if (!HasChromium())
        GTEST_SKIP() << "chromium is not installed";
    for (const char* form : {"Maple", "text", "image"}) {
        SCOPED_TRACE(form);
        std::vector<std::string> console;
        std::map<std::string, std::string> seen = Probe(s.Out("inner/Results.html"), form, &console);
        EXPECT_TRUE(console.empty()) << console.front();
        EXPECT_EQ(seen["pwned"], "undefined");
        // The document's title reads with white space collapsed.
        std::string title = Utf8(ToWxString(hostile));
        std::replace(title.begin(), title.end(), '\n', ' ');
        EXPECT_EQ(seen["title"], title);
        EXPECT_EQ(seen["heading"], Utf8(ToWxString(hostile)));
        EXPECT_EQ(seen["name"], Utf8(ToWxString(hostile)));
        if (std::string(form) == "Maple")
            EXPECT_EQ(seen["shown"], ShownText(MapleText(value)));
    }
}

// A folder the program may not write to: the error names the folder, and
// the folder stays as it was.
TEST(HtmlPage, FailedWriteIsReported)
{
    AppletScene s;
    AddMeasurement(s.Doc(), u"d", SymScalar::ConstructInt(5), 0);
    s.view.Paint();
    vxHtmlSettings settings;
    settings.outputDirectory = wxFileName(s.output.path, "Results.html");
    settings.SetOutput(Output(u"d", u"d", true));
    ASSERT_EQ(chmod(Utf8(s.output.path).c_str(), 0555), 0);
    std::vector<ShownMessage> shown;
    bool written = true;
    AsUnprivilegedUser([&] { written = WritePage(s, settings, &shown); });
    chmod(Utf8(s.output.path).c_str(), 0700);
    EXPECT_FALSE(written);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Export Error");
    EXPECT_TRUE(shown[0].message.Contains(s.output.path)) << shown[0].message;
    EXPECT_TRUE(FolderNames(Utf8(s.output.path)).empty());
}
