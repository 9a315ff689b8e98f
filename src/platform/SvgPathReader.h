#pragma once

// A small reader of SVG outlines: the path geometry of a drawing, nothing of
// its paint. It reads the elements svg, g (with transform), path (M, L, H, V,
// Z and the curves C, S, Q, T, absolute and relative; curves flattened into
// line vertices), polyline, polygon, line, rect and title; every other
// element and attribute is passed over. Parsing goes through the program's
// hardened XML layer (no document type declarations, no entities beyond the
// predefined ones, bounded nesting).
//
// What a parse gives: a vertex storage of (x, y, command) in which command 0
// ends a path, a command with bit 0x40 closes the polygon being drawn and
// every other command is a vertex (1 starts a sub-path, 2 continues it); the
// list of paths, each with its first vertex and its affine transform; and
// the drawing's title. Errors are thrown as SvgException with a message.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class SvgException : public std::runtime_error {
public:
    explicit SvgException(const std::string& message) : std::runtime_error(message) {}
};

// x' = sx x + shx y + tx, y' = shy x + sy y + ty.
struct SvgAffine {
    double sx = 1, shy = 0, shx = 0, sy = 1, tx = 0, ty = 0;

    void Transform(double& x, double& y) const
    {
        const double px = x;
        x = sx * px + shx * y + tx;
        y = shy * px + sy * y + ty;
    }
    // This map applied after `first`.
    SvgAffine After(const SvgAffine& first) const;
};

struct SvgVertex {
    double x = 0, y = 0;
    std::uint8_t command = 0;
};

struct SvgPathAttributes {
    std::size_t firstVertex = 0;
    SvgAffine transform;
};

class SvgPathRenderer {
public:
    static constexpr std::uint8_t kStop = 0, kMoveTo = 1, kLineTo = 2, kEndPolyClose = 0x4F;

    std::size_t VertexCount() const { return vertices_.size(); }
    const SvgVertex& Vertex(std::size_t i) const { return vertices_[i]; }
    const std::vector<SvgPathAttributes>& Paths() const { return paths_; }

    // Turns every sub-path of more than two vertices counter-clockwise (a
    // positive shoelace area in the picture's own coordinates), reversing
    // the order of its points where it differs.
    void ArrangeOrientationsCounterClockwise();
    // The rectangle over every vertex of every path through its transform,
    // as corners (x1, y1) and (x2, y2); they stay (1, 1) and (0, 0) when there
    // is no vertex. False in that case.
    bool BoundingRect(double& x1, double& y1, double& x2, double& y2) const;

    // ---- Building (the parser's side) ----
    void BeginPath(const SvgAffine& transform);
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void ClosePolygon();

private:
    bool LastIsVertex() const;

    std::vector<SvgVertex> vertices_;
    std::vector<SvgPathAttributes> paths_;
};

class SvgParser {
public:
    explicit SvgParser(SvgPathRenderer& renderer) : renderer_(renderer) {}

    // Reads the local file at the path (UTF-8 bytes in the system's encoding);
    // throws "Couldn't open file <name>" when it cannot be read, and as
    // ParseBuffer.
    void Parse(const std::string& fileName);
    // The whole document held in memory; a document the XML layer refuses
    // throws "<message> at line <n>\n", bad outline data its own message.
    void ParseBuffer(const void* bytes, std::size_t size);

    // The text of the title elements (at most kMaxTitle units), as read.
    std::u16string& Title() { return title_; }
    static constexpr std::size_t kMaxTitle = 256;

private:
    SvgPathRenderer& renderer_;
    std::u16string title_;
};

// The transform attribute's text (a list of matrix, translate, scale,
// rotate, skewX and skewY); throws SvgException on bad text.
SvgAffine ParseSvgTransform(const std::u16string& text);
// A path's d attribute added to the renderer as sub-paths of the current path.
void ParseSvgPathData(const std::u16string& text, SvgPathRenderer& renderer);
