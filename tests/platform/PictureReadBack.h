#pragma once

// Pictures read back by the programs users open them with: an enhanced
// metafile through emf2svg then librsvg, an SVG through librsvg, and two
// PNGs compared by ImageMagick. Each answers false or -1 when its tool is
// missing or fails, with the tool's words in `log`. Vector pictures drawn by
// another rasteriser are compared with a tolerant metric: a pixel counts as
// differing only when nothing within a pixel of it in the other picture has
// its colour, so an outline drawn half a pixel over is no difference, a
// missing or misplaced shape is.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/image.h>

namespace readback {

inline std::string Run(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, got);
        if (pclose(pipe) != 0)
            output += "\n(exit status not 0)";
    }
    return output;
}

inline bool Has(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string Quote(const std::string& path) { return "'" + path + "'"; }

inline bool SvgToPng(const std::string& svg, const std::string& png, std::string& log)
{
    log = Run("rsvg-convert -b white -o " + Quote(png) + " " + Quote(svg));
    return log.find("exit status") == std::string::npos;
}

// emf2svg takes the picture's width as right - left of the header's
// inclusive bounds, one pixel short; the page is given the metafile's own
// size so that the pictures line up.
inline bool EmfToPng(const std::string& emf, const std::string& png, int width, int height, std::string& log)
{
    const std::string svg = png + ".svg";
    log = Run("emf2svg-conv -i " + Quote(emf) + " -o " + Quote(svg));
    if (log.find("exit status") != std::string::npos)
        return false;
    log = Run("rsvg-convert -b white --page-width " + std::to_string(width) + " --page-height " +
              std::to_string(height) + " -o " + Quote(png) + " " + Quote(svg));
    return log.find("exit status") == std::string::npos;
}

// The pixels whose colours differ by more than 10 %, or -1 when the
// pictures cannot be compared (different sizes, a tool failing).
inline long DifferingPixels(const std::string& a, const std::string& b, std::string& log)
{
    log = Run("compare -metric AE -fuzz 10% " + Quote(a) + " " + Quote(b) + " null:");
    char* end = nullptr;
    const long n = std::strtol(log.c_str(), &end, 10);
    return end != log.c_str() && (*end == '\0' || *end == '\n') ? n : -1;
}

inline bool NearColour(const wxImage& a, int ax, int ay, const wxImage& b, int bx, int by)
{
    const unsigned char* p = a.GetData() + 3 * (static_cast<std::size_t>(ay) * a.GetWidth() + ax);
    const unsigned char* q = b.GetData() + 3 * (static_cast<std::size_t>(by) * b.GetWidth() + bx);
    return std::abs(p[0] - q[0]) <= 26 && std::abs(p[1] - q[1]) <= 26 && std::abs(p[2] - q[2]) <= 26;
}

// Pixels of either picture with no pixel of (nearly, 10 %) its colour
// within `radius` in the other; -1 for pictures of different sizes.
inline long TolerantDifferingPixels(const wxImage& a, const wxImage& b, int radius = 1)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return -1;
    const int w = a.GetWidth(), h = a.GetHeight();
    auto unmatched = [&](const wxImage& from, const wxImage& to) {
        long n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool found = false;
                for (int dy = -radius; dy <= radius && !found; ++dy)
                    for (int dx = -radius; dx <= radius && !found; ++dx) {
                        const int u = x + dx, v = y + dy;
                        found = u >= 0 && v >= 0 && u < w && v < h && NearColour(from, x, y, to, u, v);
                    }
                n += !found;
            }
        return n;
    };
    return unmatched(a, b) + unmatched(b, a);
}

}  // namespace readback
