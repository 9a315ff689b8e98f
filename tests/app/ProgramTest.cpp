// The program as its own process, as a user starts it: built, started on a
// figure file by a relative name from another folder on a display of its
// own with a window manager, found by its window title, looked at through a
// screenshot of the whole screen, resized and closed with xdotool, and
// started again on the same settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "document/vxBackgroundEvaluate.h"
#include "document/vxDisplayDefaults.h"
#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "operations/vxDocOperationsRegistration.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxItemsRegistration.h"
#include "toolkit/ToolkitTestSupport.h"

namespace {

const wxColour kTriangle(255, 0, 0);
const wxColour kCircle(0, 0, 255);
const wxColour kLabel(0, 160, 0);

// The figure's world places.
constexpr double kCorners[3][2] = {{-3, -2}, {3, -2}, {0, 3}};
constexpr double kCircleCentre[2] = {6, 1};
constexpr double kCircleRadius = 1.5;
constexpr double kLabelPoint[2] = {-6, 2};

void Style(const vxItemShared& item, const wxColour& colour, bool visible = true)
{
    vxDisplayProperties style = item->GetDisplayProperties();
    style.SetLineColour(colour);
    style.SetPointColour(colour);
    style.SetTextColour(colour);
    style.SetVisible(visible);
    item->SetDisplayProperties(style);
}

vxItemShared Point(vxDoc& doc, const double (&at)[2])
{
    return doc.AddPointAtPosition(s_point(at[0], at[1]), SCReal(0.0)).lock();
}

// A triangle whose base is held at 6 by a distance constraint, a circle and
// a labelled point, each in its own colour; the other points hidden.
void WriteFigure(const std::string& path)
{
    vxDoc doc;
    vxItemShared corners[3];
    for (int i = 0; i < 3; ++i) {
        corners[i] = Point(doc, kCorners[i]);
        Style(corners[i], kTriangle, false);
    }
    for (int i = 0; i < 3; ++i) {
        const vxItemShared side = doc.AddLineSegment(corners[i], corners[(i + 1) % 3]).lock();
        ASSERT_TRUE(side);
        Style(side, kTriangle);
    }
    const vxItemShared distance =
        doc.AddDistanceConstraint(corners[0], corners[1], vxValue::ConstructFromText(u"6", 0)).lock();
    ASSERT_TRUE(distance);
    Style(distance, *wxBLACK);
    const vxItemShared centre = Point(doc, kCircleCentre);
    const double rimAt[2] = {kCircleCentre[0] + kCircleRadius, kCircleCentre[1]};
    const vxItemShared rim = Point(doc, rimAt);
    Style(centre, *wxBLACK, false);
    Style(rim, *wxBLACK, false);
    const vxItemShared circle = doc.AddCircle(centre, rim).lock();
    ASSERT_TRUE(circle);
    Style(circle, kCircle);
    const vxItemShared labelled = Point(doc, kLabelPoint);
    Style(labelled, *wxBLACK);
    const vxItemShared label = doc.FindLabelForPoint(labelled).lock();
    ASSERT_TRUE(label);
    Style(label, kLabel);
    for (const vxItemShared& point : {corners[0], corners[1], corners[2], centre, rim})
        if (const vxItemShared hidden = doc.FindLabelForPoint(point).lock())
            Style(hidden, *wxBLACK, false);
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(doc, path, error)) << error;
}

struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the shell script on a fresh 1280 x 1024 display.
Outcome RunOnDisplay(const std::string& script, const TempFolder& folder)
{
    const std::string file = folder.File("script.sh");
    WriteBytes(file, script);
    const std::string log = folder.File("script.log");
    // xvfb-run -a takes the first display number without a lock file, so
    // two runs started at once can pick the same one; each process starts
    // its search at a number of its own.
    const std::string first = std::to_string(200 + getpid() % 600);
    const int status = std::system(("xvfb-run -a -n " + first + " -s \"-screen 0 1280x1024x24\" bash " + file +
                                    " > " + log + " 2>&1")
                                       .c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(log)};
}

// What both runs share: a window manager, the program, and a wait for a
// window whose title matches (the figure's name in the frame's title).
std::string ScriptStart(const std::string& settings)
{
    return "set -u\n"
           "export XDG_CONFIG_HOME='" + settings + "'\n"
           "openbox --sm-disable >/dev/null 2>&1 & wm=$!\n"
           "sleep 1\n"
           "find_window() {\n"
           "  for i in $(seq 1 120); do\n"
           "    w=$(xdotool search --onlyvisible --name \"$1\" 2>/dev/null | head -1)\n"
           "    [ -n \"$w\" ] && { echo \"$w\"; return 0; }\n"
           "    # a message about a file that did not open waits for its OK\n"
           "    xdotool key Return 2>/dev/null; sleep 0.5\n"
           "  done; return 1; }\n"
           "close_and_wait() {\n"
           "  xdotool windowactivate --sync \"$1\" key alt+F4\n"
           "  for i in $(seq 1 60); do kill -0 $app 2>/dev/null || break; sleep 0.5; done\n"
           "  wait $app; echo \"exit status $?\"; kill $wm 2>/dev/null; }\n";
}

// A pixel of the colour's hue: its strongest channel is the colour's, well
// above the others (anti-aliased edges and text blend towards the white
// background, which keeps the hue).
bool Is(const wxImage& image, int x, int y, const wxColour& colour)
{
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    const int channels[3] = {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    const int wanted[3] = {colour.Red(), colour.Green(), colour.Blue()};
    const int strongest = static_cast<int>(std::max_element(wanted, wanted + 3) - wanted);
    for (int i = 0; i < 3; ++i)
        if (i != strongest && channels[strongest] - channels[i] < 50)
            return false;
    return true;
}

struct Pixel {
    int x, y;
};

// The pixels of the colour inside the area (the figure's page: the tool
// bar's and panes' pictures have colours of their own).
std::vector<Pixel> PixelsOf(const wxImage& image, const wxRect& area, const wxColour& colour)
{
    std::vector<Pixel> pixels;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            if (Is(image, x, y, colour))
                pixels.push_back({x, y});
    return pixels;
}

// The window's place on the screen from xdotool's "Position: x,y" and
// "Geometry: wxh" lines (the first of each in the output).
wxRect WindowArea(const std::string& output)
{
    int x = 0, y = 0, width = 0, height = 0;
    const std::size_t at = output.find("Position: "), size = output.find("Geometry: ");
    if (at == std::string::npos || size == std::string::npos ||
        std::sscanf(output.c_str() + at, "Position: %d,%d", &x, &y) != 2 ||
        std::sscanf(output.c_str() + size, "Geometry: %dx%d", &width, &height) != 2)
        return wxRect();
    return wxRect(x, y, width, height);
}

// Below the menu and tool bar, above the status line, left of the panes
// (whose tool pictures have the figure's colours too; the Variables pane
// makes them some 300 pixels wide).
wxRect FigureArea(const wxRect& window)
{
    // Left of the two columns of panes a frame shorter than the panes
    // stacked gives them.
    return wxRect(window.x + 4, window.y + 110, window.width - 560, window.height - 170);
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// World to screen as the triangle's corners place it: one scale for both
// directions (y upwards) and a shift.
struct ScreenMap {
    double scale = 0, x0 = 0, y0 = 0;
    double X(double x) const { return x0 + scale * x; }
    double Y(double y) const { return y0 - scale * y; }
};

// Set by the build while the view has its figure drawing.
#ifdef PL_VIEW_DRAWS_FIGURES
constexpr bool kViewDrawsFigures = true;
#else
constexpr bool kViewDrawsFigures = false;
#endif

void CheckScreenshot(const wxImage& screen, const wxRect& area)
{
    ASSERT_FALSE(area.IsEmpty());
    const std::vector<Pixel> red = PixelsOf(screen, area, kTriangle);
    ASSERT_GT(red.size(), 100u) << "no triangle in the figure's page";
    int left = screen.GetWidth(), right = 0, top = screen.GetHeight(), bottom = 0;
    for (const Pixel& p : red) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    // The base spans 6 units, the height 5; both give the one scale.
    const double scaleX = (right - left) / 6.0, scaleY = (bottom - top) / 5.0;
    EXPECT_NEAR(scaleX, scaleY, 0.03 * scaleX);
    ScreenMap map;
    map.scale = (scaleX + scaleY) / 2;
    map.x0 = (left + right) / 2.0;
    map.y0 = bottom - 2 * map.scale;
    for (const Pixel& p : red) {
        double nearest = 1e9;
        for (int i = 0; i < 3; ++i) {
            const auto& a = kCorners[i];
            const auto& b = kCorners[(i + 1) % 3];
            nearest = std::min(nearest, SegmentDistance(p.x, p.y, map.X(a[0]), map.Y(a[1]), map.X(b[0]), map.Y(b[1])));
        }
        ASSERT_LE(nearest, 2.0) << "triangle pixel off its sides at " << p.x << ", " << p.y;
    }
    const std::vector<Pixel> blue = PixelsOf(screen, area, kCircle);
    ASSERT_GT(blue.size(), 50u);
    const double cx = map.X(kCircleCentre[0]), cy = map.Y(kCircleCentre[1]), r = map.scale * kCircleRadius;
    for (const Pixel& p : blue)
        ASSERT_NEAR(std::hypot(p.x - cx, p.y - cy), r, 3.0) << "circle pixel at " << p.x << ", " << p.y;
    // The circle is drawn all round.
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const double a = degrees * M_PI / 180;
        const int x = static_cast<int>(std::lround(cx + r * std::cos(a)));
        const int y = static_cast<int>(std::lround(cy - r * std::sin(a)));
        bool found = false;
        for (int dy = -2; dy <= 2 && !found; ++dy)
            for (int dx = -2; dx <= 2 && !found; ++dx)
                found = Is(screen, x + dx, y + dy, kCircle);
        EXPECT_TRUE(found) << "no circle at " << degrees << " degrees";
    }
    const std::vector<Pixel> green = PixelsOf(screen, area, kLabel);
    ASSERT_GT(green.size(), 5u) << "no label";
    const double lx = map.X(kLabelPoint[0]), ly = map.Y(kLabelPoint[1]);
    for (const Pixel& p : green)
        ASSERT_LE(std::hypot(p.x - lx, p.y - ly), 2.0 * map.scale) << "label pixel at " << p.x << ", " << p.y;
}

class Program : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static wxInitializer toolkit;
        wxLog::SetLogLevel(wxLOG_Error);
        wxImage::AddHandler(new wxPNGHandler);
        vxRegisterItems();
        vxRegisterDocumentOperations();
        vxRegisterFileFormat();
        ResetKindDefaults();
    }
    static void TearDownTestSuite() { JoinStoppedEvaluations(); }
};

TEST_F(Program, OpensAFigureByARelativeNameDrawsItAndKeepsItsSettings)
{
    if (std::system("command -v xdotool >/dev/null && command -v openbox >/dev/null && command -v import >/dev/null"))
        GTEST_SKIP() << "xdotool, openbox and ImageMagick are needed";
    TempFolder folder;
    std::filesystem::create_directories(folder.File("figs"));
    std::filesystem::create_directories(folder.File("elsewhere"));
    std::filesystem::create_directories(folder.File("settings/Norwend Software/Pentaline"));
    WriteFigure(folder.File("figs/triangle.qv"));
    WriteFigure(folder.File("figs/other.qv"));
    WriteBytes(folder.File("figs/broken.qv"), "no figure at all");
    // A first size that is not maximised, so the window manager lets
    // xdotool resize it.
    WriteBytes(folder.File("settings/Norwend Software/Pentaline/Pentaline.conf"),
               "Frame.Width=1280\nFrame.Height=1000\nFrame.FullScreen=0\n");
    const std::string screenshot = folder.File("screen.png");
    const std::string program = PL_PROGRAM;

    // The corrupt file between two good ones is reported and start-up goes
    // on to the last one, whose name titles the window.
    const Outcome first = RunOnDisplay(
        ScriptStart(folder.File("settings")) + "cd '" + folder.File("elsewhere") + "'\n'" + program +
            "' ../figs/other.qv ../figs/broken.qv ../figs/triangle.qv & app=$!\n"
            "w=$(find_window 'triangle.qv') || { echo 'no window'; kill $app; exit 1; }\n"
            "sleep 2\n"
            "xdotool getwindowgeometry $w\n"
            "import -window root '" + screenshot + "'\n"
            "xdotool windowsize --sync $w 900 700; sleep 1\n"
            "close_and_wait $w\n",
        folder);
    EXPECT_NE(first.output.find("exit status 0"), std::string::npos) << first.output;
    wxImage screen;
    ASSERT_TRUE(screen.LoadFile(screenshot, wxBITMAP_TYPE_PNG)) << first.output;
    EXPECT_EQ(screen.GetSize(), wxSize(1280, 1024));
    // PL_APP_SCREENSHOT names a file to keep the screenshot in, to look at.
    if (const char* keep = std::getenv("PL_APP_SCREENSHOT"))
        std::filesystem::copy_file(screenshot, keep, std::filesystem::copy_options::overwrite_existing);
    if (kViewDrawsFigures)
        CheckScreenshot(screen, FigureArea(WindowArea(first.output)));

    // The second run on the same settings: the size set in the first, and
    // the recent files.
    const Outcome second = RunOnDisplay(ScriptStart(folder.File("settings")) + "'" + program + "' & app=$!\n"
                                            "w=$(find_window 'Pentaline') || { kill $app; exit 1; }\n"
                                            "sleep 1\n"
                                            "xdotool getwindowgeometry $w\n"
                                            "close_and_wait $w\n",
                                        folder);
    EXPECT_NE(second.output.find("Geometry: 900x700"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("exit status 0"), std::string::npos) << second.output;
    wxFileConfig settings(wxString(), wxString(), folder.File("settings/Norwend Software/Pentaline/Pentaline.conf"),
                          wxString(), wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(settings.Read("/MRU/file1"), wxString(folder.File("figs/triangle.qv")));
    EXPECT_EQ(settings.Read("/MRU/file2"), wxString(folder.File("figs/other.qv")));
    EXPECT_FALSE(settings.Read("/Perspectives/Current3/Current").empty());
    EXPECT_TRUE(settings.HasGroup("/DP_00"));
    if (!kViewDrawsFigures)
        GTEST_SKIP() << "the view does not draw figures yet: the screenshot's pixels are not checked";
}

// SIGTERM ends the program as File > Exit does: with nothing changed it
// is gone well within 3 seconds, having saved its settings.
TEST_F(Program, EndsOnSigtermAsFileExitDoes)
{
    if (std::system("command -v xdotool >/dev/null && command -v openbox >/dev/null"))
        GTEST_SKIP() << "xdotool and openbox are needed";
    TempFolder folder;
    std::filesystem::create_directories(folder.File("settings"));
    WriteFigure(folder.File("triangle.qv"));
    const Outcome run = RunOnDisplay(
        ScriptStart(folder.File("settings")) + "'" + std::string(PL_PROGRAM) + "' '" + folder.File("triangle.qv") +
            "' & app=$!\n"
            "w=$(find_window 'triangle.qv') || { echo 'no window'; kill -9 $app; exit 1; }\n"
            "sleep 1\n"
            "kill -TERM $app\n"
            "for i in $(seq 1 30); do kill -0 $app 2>/dev/null || break; sleep 0.1; done\n"
            "if kill -0 $app 2>/dev/null; then echo 'still running'; kill -9 $app; fi\n"
            "wait $app; echo \"exit status $?\"; kill $wm 2>/dev/null\n",
        folder);
    EXPECT_EQ(run.output.find("still running"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("exit status 0"), std::string::npos) << run.output;
    wxFileConfig settings(wxString(), wxString(), folder.File("settings/Norwend Software/Pentaline/Pentaline.conf"),
                          wxString(), wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(settings.Read("/MRU/file1"), wxString(folder.File("triangle.qv"))) << "it closed as Exit does";
}

} // namespace
