// The applet and page exports as a user runs them: a figure in a real view,
// the settings dialog answered, the region drawn with the mouse. The
// program's support files and form icons are small fixtures in a folder of
// the test; the applet generators write known text.
#pragma once

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include "ExportDialogTestSupport.h"
#include "ExternalTools.h"
#include "drawing/images/vxResourcePath.h"
#include "view/export/vxAppletExport.h"
#include "view/export/vxHtmlPageWriter.h"

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// The text with every CR LF as LF.
inline std::string WithoutCR(std::string text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

// The names of a folder's entries, sorted; subfolders as "name/".
std::vector<std::string> FolderNames(const std::string& folder);

inline std::string Shell(const std::string& command) { return RunCommand(command + " 2>&1"); }

// The exit status of a shell command.
inline int Status(const std::string& command)
{
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string Identify(const std::string& file)
{
    return RunCommand("identify -format '%w x %h %m' '" + file + "' 2>&1");
}

// A small solid PNG of the colour.
void WritePng(const std::string& path, int width, int height, const wxColour& colour);

// The known texts the fixture generators and support files write.
struct AppletFixtureTexts {
    static constexpr const char* pageStart =
        "<!DOCTYPE html>\n<html><head><title>Applet</title></head><body>\n<canvas id=\"c\"></canvas>\n<script>\n";
    static constexpr const char* program = "var figure = { points: 3 };\n";
    static constexpr const char* pageEnd = "</script>\n</body></html>\n";
    static constexpr const char* commonJs = "function common() { return figure.points; }\r\ncommon();";
    static constexpr const char* luaProgram = "local points = 3\nprint(points)\n";
    static constexpr const char* commonLua = "function common()\n  return 1\nend\n";
    static constexpr const char* javaProgram = "public class Applet {\n}\n";
    static constexpr const char* mathematica = "DynamicModule[{x = 1}, x]";
    static constexpr const char* plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
        "<key>CFBundleName</key><string>%NAME%</string>\n"
        "<key>Width</key><integer>%WIDTH%</integer><key>Height</key><integer>%HEIGHT%</integer>\n"
        "<key>MainHTML</key><string>%HTML%</string>\n"
        "<key>CFBundleIdentifier</key><string>%ID%</string>\n</dict></plist>\n";
};

// The figure in a view, the fixture support files behind the resource
// lookup, the fixture generators and the form icons, a fresh settings store
// and an output folder. Everything is put back at the end.
class AppletScene {
public:
    AppletScene();
    ~AppletScene();
    AppletScene(const AppletScene&) = delete;
    AppletScene& operator=(const AppletScene&) = delete;

    vxDoc& Doc() { return view.Doc(); }
    vxDrawView& View() { return view.View(); }
    // Removes a support file from the resources.
    void RemoveResource(const std::string& name) { std::remove((resources.path + "/" + name).ToStdString().c_str()); }
    std::string Out(const std::string& name) const { return Utf8(output.path) + "/" + name; }
    // The fixture icon of a form.
    std::string Icon(const std::string& name) const { return Utf8(program.path) + "/html/" + name; }

    ConfigScope config;
    FigureView view;
    TempFolder resources;
    TempFolder program;
    TempFolder output;
    // Texts the fixture generators received.
    std::vector<wxString> styles;
    std::vector<int> credits;
    std::vector<bool> embeds;
    wxString mathematicaText = AppletFixtureTexts::mathematica;
};

// The command run with its dialog answered: `edit` sets the rows, then OK as
// the toolkit presses it (Cancel when `cancel`). Message boxes shown during
// the command are answered OK and kept.
template <class Dialog>
void RunExportCommand(vxDrawView& view, void (vxDrawView::*handler)(wxCommandEvent&),
                      std::function<void(Dialog&)> edit, bool cancel = false)
{
    wxCommandEvent event;
    wxTEST_DIALOG((view.*handler)(event), ExpectDialog<Dialog>([&](Dialog& d) {
                      edit(d);
                      return cancel ? wxID_CANCEL : PressOk(d);
                  }));
}

// The region drawn on the canvas: press at a, drag, release at b.
void DragRegion(vxDrawView& view, const wxPoint& a, const wxPoint& b);
// Two clicks at one point.
void ClickTwice(vxDrawView& view, const wxPoint& p);

// The clipboard's text; empty when it holds none.
std::string ClipboardText();

// Runs fn as the user nobody when the test runs as root, so that folder
// permissions hold.
void AsUnprivilegedUser(const std::function<void()>& fn);

// ---- headless Chromium ----

// Whether Chromium can be started.
bool HasChromium();
// The DOM after the page's scripts ran, and the console messages seen.
struct ChromiumRun {
    std::string dom;
    std::vector<std::string> console;
};
ChromiumRun DumpDom(const std::string& page);
// A screenshot of the page at the window size into png; false when none was
// taken.
bool Screenshot(const std::string& page, const std::string& png, int width, int height);
