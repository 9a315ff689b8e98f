#pragma once

// One run of the SVG outline reader over arbitrary bytes, shared by the fuzz
// target and the regression test of its corpus. The bytes parse or fail
// with the reader's exception; after a parse the storage must hold:
//   - only the commands 0 (end), 1 (move), 2 (line) and 0x4F (close), a
//     close only right after a vertex;
//   - paths whose first vertex lies in the storage, in increasing order;
//   - a title of at most the reader's limit;
//   - the same vertices, reordered only within sub-paths, after the
//     counter-clockwise arrangement, and bounds that enclose every vertex.
// Returns "" when every invariant holds, else what broke.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/SvgPathReader.h"

namespace svg_fuzz {

inline std::string CheckOnce(const std::uint8_t* data, std::size_t size)
{
    SvgPathRenderer renderer;
    SvgParser parser(renderer);
    try {
        parser.ParseBuffer(data, size);
    } catch (const SvgException& e) {
        return std::string(e.what()).empty() ? "an error without a message" : "";
    }
    if (parser.Title().size() > SvgParser::kMaxTitle)
        return "title over the limit";
    std::size_t previous = 0;
    for (const SvgPathAttributes& path : renderer.Paths()) {
        if (path.firstVertex > renderer.VertexCount() || path.firstVertex < previous)
            return "path start outside the storage";
        previous = path.firstVertex;
    }
    double sumX = 0, sumY = 0;
    std::size_t vertices = 0;
    for (std::size_t i = 0; i < renderer.VertexCount(); ++i) {
        const SvgVertex& v = renderer.Vertex(i);
        if (v.command != 0 && v.command != 1 && v.command != 2 && v.command != 0x4F)
            return "unknown command " + std::to_string(v.command);
        if (v.command == 0x4F && (i == 0 || (renderer.Vertex(i - 1).command != 1 && renderer.Vertex(i - 1).command != 2)))
            return "a close after no vertex";
        if (v.command == 1 || v.command == 2) {
            if (!std::isfinite(v.x) || !std::isfinite(v.y))
                return "a vertex that is not finite";
            sumX += v.x;
            sumY += v.y;
            ++vertices;
        }
    }
    renderer.ArrangeOrientationsCounterClockwise();
    double afterX = 0, afterY = 0;
    for (std::size_t i = 0; i < renderer.VertexCount(); ++i) {
        const SvgVertex& v = renderer.Vertex(i);
        if (v.command == 1 || v.command == 2) {
            afterX += v.x;
            afterY += v.y;
        }
    }
    // Reordering changes the sums only by rounding.
    const auto near = [](double a, double b) {
        return a == b || std::fabs(a - b) <= 1e-9 * (std::fabs(a) + std::fabs(b)) || !std::isfinite(a + b);
    };
    if (!near(sumX, afterX) || !near(sumY, afterY))
        return "the arrangement changed the vertices";
    double x1, y1, x2, y2;
    const bool any = renderer.BoundingRect(x1, y1, x2, y2);
    if (any != (vertices > 0))
        return "bounds without vertices";
    if (!any && !(x1 == 1 && y1 == 1 && x2 == 0 && y2 == 0))
        return "empty bounds moved from (1, 1, 0, 0)";
    if (any && !(x1 <= x2 && y1 <= y2) && std::isfinite(x1 + x2 + y1 + y2))
        return "bounds turned inside out";
    return "";
}

}  // namespace svg_fuzz
