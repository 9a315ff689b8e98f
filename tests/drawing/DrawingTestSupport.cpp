// The test canvas and the picture comparisons.
#include "DrawingTestSupport.h"

#include <wx/filefn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The comparison is strict: grey 127 is ink, 128 is not.
constexpr int kInkedBelow = 128;
// A line between two pixel rows inks neither above half: coverage counts a
// pixel darkened by more than a third.
constexpr int kCoveredBelow = 170;
// The limit itself still counts as equal: greys 100 and 148 match, 100 and 149 differ.
constexpr int kGreyTolerance = 48;

// Callers look at neighbours of a pixel, which at the border fall outside the picture. They must
// ask this before Grey, which reads without a check.
bool InPicture(const wxImage& image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight();
}

// The y difference is negated because y grows downwards on the screen, so angles run
// counter-clockwise as seen. The result lies between 0 and 2 pi: a point straight above the centre
// gives pi / 2, and one straight below gives -pi / 2, returned as 3 pi / 2.
double ScreenAngle(double x, double y, double cx, double cy)
{
    const double a = std::atan2(-(y - cy), x - cx);
    return a < 0 ? a + 2 * M_PI : a;
}

}  // namespace

DrawingCanvas::DrawingCanvas(bool antialiased) : m_antialiased(antialiased), m_bitmap(kWidth, kHeight, 24)
{
    m_memory = std::make_unique<wxMemoryDC>(m_bitmap);
    m_memory->SetBackground(*wxWHITE_BRUSH);
    m_memory->Clear();
    Attach();
    // Attach does not set the visible rectangle, so this one value has to serve for every context
    // made later.
    m_dc.visibleRect = wxRect(0, 0, kWidth, kHeight);
}

DrawingCanvas::~DrawingCanvas()
{
    // The order matters: m_dc holds a plain pointer to one of the contexts, and the graphics
    // context draws into the memory context, so each user goes before what it uses.
    m_dc.SetDC(nullptr);
    m_graphics.reset();
    m_memory.reset();
}

void DrawingCanvas::Attach()
{
    // The memory context exists on the constructor's call but not after Picture. The new one
    // selects the same bitmap without clearing it, so drawing goes on over the earlier picture.
    if (!m_memory)
        m_memory = std::make_unique<wxMemoryDC>(m_bitmap);
    if (m_antialiased) {
        m_graphics = std::make_unique<wxGCDCEx>(*m_memory);
        m_dc.SetDC(m_graphics.get());
    } else {
        m_dc.SetDC(m_memory.get());
    }
}

wxImage DrawingCanvas::Picture()
{
    // Destroying the graphics context completes its drawing, and destroying the memory context
    // releases the bitmap. Only then can the bitmap be read with everything in it.
    m_dc.SetDC(nullptr);
    m_graphics.reset();
    m_memory.reset();
    const wxImage picture = m_bitmap.ConvertToImage();
    Attach();
    return picture;
}

void DrawingCanvas::Save(const wxImage& picture, const std::string& name)
{
    // An unset variable and an empty one both mean that no pictures are wanted.
    const char* folder = std::getenv("PL_DRAWING_PICTURES");
    if (folder != nullptr && *folder != '\0')
        picture.SaveFile(wxString::FromUTF8(std::string(folder) + "/" + name + ".png"), wxBITMAP_TYPE_PNG);
}

int Grey(const wxImage& image, int x, int y)
{
    // This is the plain mean of the channels, rounded down. Pure red gives 255 / 3 = 85 and counts
    // as ink, while pure yellow gives 170 and does not. The coordinates must lie inside the
    // picture.
    return (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3;
}

std::vector<wxPoint> InkedPixels(const wxImage& image)
{
    std::vector<wxPoint> inked;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (Grey(image, x, y) < kInkedBelow)
                inked.emplace_back(x, y);
    return inked;
}

std::vector<wxPoint> DrawnPixels(const wxImage& image, int below)
{
    std::vector<wxPoint> drawn;
    // The darkest channel decides, so strong colours are found that the grey level misses: yellow
    // (255, 255, 0) has grey 170 but a blue channel of 0.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (std::min({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}) < below)
                drawn.emplace_back(x, y);
    return drawn;
}

double WorstInkDistance(const wxImage& image, const std::function<double(double, double)>& distanceToFigure)
{
    // A picture without ink gives 0, the same as a perfect one, so a small result does not show
    // that something was drawn. UncoveredPoints answers that side.
    double worst = 0;
    for (const wxPoint& p : InkedPixels(image))
        worst = std::max(worst, distanceToFigure(p.x, p.y));
    return worst;
}

std::vector<wxRealPoint> UncoveredPoints(const wxImage& image, const std::vector<wxRealPoint>& samples)
{
    std::vector<wxRealPoint> uncovered;
    for (const wxRealPoint& s : samples) {
        const int sx = static_cast<int>(std::lround(s.x));
        const int sy = static_cast<int>(std::lround(s.y));
        // The rounded position decides: a sample at x = 799.6 rounds to 800 and is skipped in a
        // picture 800 wide, not reported as uncovered.
        if (!InPicture(image, sx, sy))
            continue;
        bool covered = false;
        // The 5 x 5 window only collects candidates; the distance to the unrounded sample decides.
        // For x = 10.4 in the sample's own row, pixels 10 and 11 qualify, and 12 is 1.6 away. The
        // added 1e-9 keeps a pixel exactly 1 away from being lost to rounding.
        for (int y = sy - 2; y <= sy + 2 && !covered; ++y)
            for (int x = sx - 2; x <= sx + 2 && !covered; ++x)
                covered = InPicture(image, x, y) && std::hypot(x - s.x, y - s.y) <= 1.0 + 1e-9 &&
                          Grey(image, x, y) < kCoveredBelow;
        if (!covered)
            uncovered.push_back(s);
    }
    return uncovered;
}

double DifferingShare(const wxImage& a, const wxImage& b)
{
    // One direction only: the pixel of one is held against the 3 x 3 block around the same place
    // in other, diagonals included. A line shifted by one pixel therefore still matches.
    const auto differs = [](const wxImage& one, const wxImage& other, int x, int y) {
        const int grey = Grey(one, x, y);
        for (int v = y - 1; v <= y + 1; ++v)
            for (int u = x - 1; u <= x + 1; ++u)
                if (InPicture(other, u, v) && std::abs(Grey(other, u, v) - grey) <= kGreyTolerance)
                    return false;
        return true;
    };
    // Both directions are needed. Where only b has a thin line, a's white pixel finds white beside
    // the line in b and matches, but b's black pixel finds nothing dark in a. The loops use a's
    // size for both pictures, so the sizes must be equal.
    long count = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (differs(a, b, x, y) || differs(b, a, x, y))
                ++count;
    return static_cast<double>(count) / (static_cast<double>(a.GetWidth()) * a.GetHeight());
}

::testing::AssertionResult MatchesGolden(const wxImage& picture, const std::string& name, double tolerance)
{
    const wxString path = wxString::FromUTF8(std::string(PL_GOLDEN_DIR) + "/" + name + ".png");
    const char* update = std::getenv("PL_UPDATE_GOLDEN");
    // Only the exact value 1 updates. This comes before the loading, so a first picture can be
    // written when none is kept, and nothing is compared in such a run.
    if (update != nullptr && std::string(update) == "1") {
        if (!picture.SaveFile(path, wxBITMAP_TYPE_PNG))
            return ::testing::AssertionFailure() << "could not write " << path.utf8_string();
        return ::testing::AssertionSuccess() << "wrote " << path.utf8_string();
    }
    wxImage kept;
    if (!wxFileExists(path) || !kept.LoadFile(path, wxBITMAP_TYPE_PNG))
        return ::testing::AssertionFailure() << "no kept picture " << path.utf8_string()
                                             << " (PL_UPDATE_GOLDEN=1 writes it)";
    // The loops below read both pictures at the same coordinates, so unequal sizes must end here.
    if (kept.GetSize() != picture.GetSize())
        return ::testing::AssertionFailure() << name << ": the kept picture is " << kept.GetWidth() << " x "
                                             << kept.GetHeight() << ", this one " << picture.GetWidth() << " x "
                                             << picture.GetHeight();
    long inked = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (Grey(picture, x, y) < 128 || Grey(kept, x, y) < 128)
                ++inked;
    const double differing = DifferingShare(picture, kept) * picture.GetWidth() * picture.GetHeight();
    // The allowance follows the ink, not the area: with 1000 inked pixels and a tolerance of 0.02,
    // 20 pixels may differ, where 2% of an 800 x 600 canvas would be 9600. Without ink it is taken
    // from one pixel, so a single differing pixel fails.
    const double allowed = tolerance * static_cast<double>(std::max(inked, 1L));
    if (differing <= allowed)
        return ::testing::AssertionSuccess();
    DrawingCanvas::Save(picture, name + "_differs");
    return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ from the kept picture, "
                                         << allowed << " allowed (" << inked << " inked)";
}

double DistanceToSegment(double px, double py, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double length2 = dx * dx + dy * dy;
    // The clamp keeps the nearest point on the segment. For (0, 0) to (10, 0) and the point (13,
    // 4), t is 1.3, cut to 1, and the distance is 5. A segment of no length is treated as its
    // start point, which avoids a division by zero.
    const double t = length2 == 0 ? 0 : std::clamp(((px - x1) * dx + (py - y1) * dy) / length2, 0.0, 1.0);
    return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

double DistanceToCircle(double px, double py, double cx, double cy, double r)
{
    return std::abs(std::hypot(px - cx, py - cy) - r);
}

double DistanceToArc(double px, double py, double x1, double y1, double x2, double y2, double cx, double cy)
{
    // The radius comes from the start point alone; the end point need not lie on the circle.
    const double r = std::hypot(x1 - cx, y1 - cy);
    const double a1 = ScreenAngle(x1, y1, cx, cy);
    const double a2 = ScreenAngle(x2, y2, cx, cy);
    // Adding 4 pi keeps the argument of fmod positive. From 350 to 10 degrees the difference is
    // -340, plus 720 is 380, leaving a sweep of 20. Equal directions give a sweep of 0, not a full
    // circle.
    const double sweep = std::fmod(a2 - a1 + 4 * M_PI, 2 * M_PI);
    const double a = std::fmod(ScreenAngle(px, py, cx, cy) - a1 + 4 * M_PI, 2 * M_PI);
    if (a <= sweep)
        return DistanceToCircle(px, py, cx, cy, r);
    // Outside the sweep the nearest point is one of the two ends. The far end is computed on the
    // circle, as the given point may lie off it.
    const double ex = cx + r * std::cos(a1 + sweep), ey = cy - r * std::sin(a1 + sweep);
    return std::min(std::hypot(px - x1, py - y1), std::hypot(px - ex, py - ey));
}

std::vector<wxRealPoint> SegmentSamples(double x1, double y1, double x2, double y2)
{
    // Two steps for each pixel of length: 5 pixels give 10 steps and 11 samples. The minimum of 1
    // avoids dividing by zero and yields the same point twice for a segment of no length.
    const int count = std::max(1, static_cast<int>(std::ceil(std::hypot(x2 - x1, y2 - y1) * 2)));
    std::vector<wxRealPoint> samples;
    for (int i = 0; i <= count; ++i)
        samples.emplace_back(x1 + (x2 - x1) * i / count, y1 + (y2 - y1) * i / count);
    return samples;
}

std::vector<wxRealPoint> ArcSamples(double x1, double y1, double x2, double y2, double cx, double cy)
{
    const double r = std::hypot(x1 - cx, y1 - cy);
    const double a1 = ScreenAngle(x1, y1, cx, cy);
    const double sweep = std::fmod(ScreenAngle(x2, y2, cx, cy) - a1 + 4 * M_PI, 2 * M_PI);
    // The arc's length is r times the sweep, again with two steps a pixel: a quarter circle of
    // radius 10 is about 15.7 long and gets 32 steps, so 33 samples.
    const int count = std::max(1, static_cast<int>(std::ceil(r * sweep * 2)));
    std::vector<wxRealPoint> samples;
    for (int i = 0; i <= count; ++i) {
        const double a = a1 + sweep * i / count;
        samples.emplace_back(cx + r * std::cos(a), cy - r * std::sin(a));
    }
    return samples;
}
