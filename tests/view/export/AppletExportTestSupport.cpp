/*
 * Points the export code's shared hooks (resource lookup, program folder, applet generators, text
 * maker) at fixture files and fixed texts while an AppletScene lives. The constructor writes the
 * files and installs the hooks; the destructor empties them, so two scenes must not overlap, or
 * the first to end strips the other of its hooks. The free functions supply input and read
 * results: mouse events go straight to the view's handler, and exported pages are loaded by
 * Chromium through a shell command.
 */
#include "AppletExportTestSupport.h"

#include <filesystem>

#include <wx/filename.h>

#include "document/vxDoc.h"

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    // With an error code, a folder that cannot be opened yields an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
    // Directory order is unspecified, so sorting makes lists comparable. The slash takes part:
    // "a.txt" comes before "a/".
    std::sort(names.begin(), names.end());
    return names;
}

void WritePng(const std::string& path, int width, int height, const wxColour& colour)
{
    // Saving needs wxWidgets' PNG handler to be registered beforehand.
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

AppletScene::AppletScene()
{
    const std::string res = Utf8(resources.path);
    WriteAll(res + "/common.js", AppletFixtureTexts::commonJs);
    WriteAll(res + "/common.lua", AppletFixtureTexts::commonLua);
    WriteAll(res + "/widget.plist", AppletFixtureTexts::plist);
    WriteAll(res + "/Utility.j", "class Utility {}\n");
    WriteAll(res + "/RealCanv.j", "class RealCanv {}");
    WritePng(res + "/widget.png", 8, 8, wxColour(200, 30, 30));
    const wxString folder = resources.path;
    // Captured by value, because the lookup outlives this local.
    SetResourcePathLookup([folder](const wxString& name) { return folder + "/" + name; });

    // The icons are written into this folder, so it has to exist first.
    wxFileName::Mkdir(program.path + "/html", 0777);
    const char* icons[] = {"mathML.png", "maple.png", "mathematica.png", "derive.png", "mupad.png",
                           "nspire.png", "maxima.png", "text.png",      "image.png"};
    for (const char* icon : icons)
        WritePng(Icon(icon), 16, 16, wxColour(30, 30, 200));
    const wxString programFolder = program.path + "/";
    HtmlPageWriter::SetProgramFolderLookup([programFolder] { return programFolder; });

    vxDoc::SetAppletGenerators(
        [this](vxDoc&, std::vector<wxString>& texts, int credit, const wxString& style, bool embed) {
            // One entry per call goes into each list, so equal indexes describe the same call.
            credits.push_back(credit);
            styles.push_back(style);
            embeds.push_back(embed);
            texts = {AppletFixtureTexts::pageStart, AppletFixtureTexts::program, AppletFixtureTexts::pageEnd};
        },
        [](vxDoc&, std::vector<wxString>& texts, int, const wxString&, bool) {
            texts = {AppletFixtureTexts::luaProgram};
        });
    // mathematicaText is read at each call, so a test may change it after construction.
    vxDoc::SetAppletTextMaker([this](vxDoc&, int mode) {
        return mode == 0 ? wxString(AppletFixtureTexts::javaProgram) : mathematicaText;
    });
    view.Paint();
}

// The hooks hold this scene's address; they are emptied here, before the members they use are
// destroyed.
AppletScene::~AppletScene()
{
    SetResourcePathLookup({});
    HtmlPageWriter::SetProgramFolderLookup({});
    vxDoc::SetAppletGenerators({}, {});
    vxDoc::SetAppletTextMaker({});
}

namespace {

void Mouse(vxDrawView& view, wxEventType type, const wxPoint& p)
{
    wxMouseEvent event(type);
    event.m_x = p.x;
    event.m_y = p.y;
    // Motion counts as a drag with the button held; the release reports it up.
    event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_MOTION;
    view.OnMouse(event);
}

}  // namespace

void DragRegion(vxDrawView& view, const wxPoint& a, const wxPoint& b)
{
    Mouse(view, wxEVT_LEFT_DOWN, a);
    // A halfway stop: from (10, 20) to (110, 60) it is (60, 40).
    Mouse(view, wxEVT_MOTION, (a + b) / 2);
    Mouse(view, wxEVT_MOTION, b);
    Mouse(view, wxEVT_LEFT_UP, b);
}

// Sends two separate press and release pairs, never a double-click event.
void ClickTwice(vxDrawView& view, const wxPoint& p)
{
    Mouse(view, wxEVT_LEFT_DOWN, p);
    Mouse(view, wxEVT_LEFT_UP, p);
    Mouse(view, wxEVT_LEFT_DOWN, p);
    Mouse(view, wxEVT_LEFT_UP, p);
}

std::string ClipboardText()
{
    std::string text;
    // A clipboard that cannot be opened also reads as empty text.
    if (!wxTheClipboard->Open())
        return text;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            text = Utf8(data.GetText());
    }
    wxTheClipboard->Close();
    return text;
}

void AsUnprivilegedUser(const std::function<void()>& fn)
{
    const uid_t user = geteuid();
    if (user == 0) {
        // Only the effective user changes, so root can be taken back afterwards. If the switch
        // fails, the assertion returns and fn does not run.
        ASSERT_EQ(seteuid(65534), 0);
    }
    fn();
    if (user == 0) {
        ASSERT_EQ(seteuid(0), 0);
    }
}

// ---- headless Chromium ----

namespace {

std::string ChromiumCommand(const std::string& profile)
{
    // No network, no first-run work; as root the sandbox cannot start.
    std::string command = "timeout 120 chromium --headless --disable-gpu --disable-quic --no-first-run "
                          "--disable-background-networking --disable-component-update --disable-sync "
                          "--hide-scrollbars --force-device-scale-factor=1 --user-data-dir='" + profile + "'";
    if (geteuid() == 0)
        command += " --no-sandbox";
    return command;
}

}  // namespace

bool HasChromium() { return HasTool("chromium"); }

ChromiumRun DumpDom(const std::string& page)
{
    TempFolder profile;
    const std::string log = Utf8(profile.path) + "/console.log";
    ChromiumRun run;
    // Standard output carries the DOM; the browser's log goes to a file so the two don't mix.
    run.dom = RunCommand(ChromiumCommand(Utf8(profile.path) + "/p") + " --enable-logging=stderr --v=0 --dump-dom 'file://" +
                         page + "' 2>'" + log + "'");
    std::istringstream lines(ReadAll(log));
    for (std::string line; std::getline(lines, line);)
        if (line.find(":CONSOLE") != std::string::npos)
            run.console.push_back(line);
    return run;
}

bool Screenshot(const std::string& page, const std::string& png, int width, int height)
{
    TempFolder profile;
    // A picture left from an earlier run would otherwise pass for a new one in the final check.
    std::remove(png.c_str());
    RunCommand(ChromiumCommand(Utf8(profile.path) + "/p") + " --window-size=" + std::to_string(width) + "," +
               std::to_string(height) + " --screenshot='" + png + "' 'file://" + page + "' >/dev/null 2>&1");
    return std::filesystem::exists(png);
}
