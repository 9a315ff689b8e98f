// The SVG outline reader: what each element and path command adds to the
// vertex storage, transforms, orientation and bounds, and the errors of bad
// and hostile documents; every kept fuzz input parses or fails cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SvgFuzzCheck.h"
#include "platform/SvgPathReader.h"

namespace {

// One stored vertex in plain form. Closing and end entries carry no point of their own and are
// expected at (0, 0).
struct V {
    double x, y;
    int command;
};

// The storage after parsing the document, or the error's message.
std::vector<V> Read(const std::string& svg, std::string* error = nullptr, SvgPathRenderer* out = nullptr)
{
    // A new renderer and parser for each call, so no vertices, transforms or parser state pass
    // from one document to the next.
    SvgPathRenderer renderer;
    SvgParser parser(renderer);
    try {
        parser.ParseBuffer(svg.data(), svg.size());
    } catch (const SvgException& e) {
        if (error)
            *error = e.what();
        // Vertices stored before the error are dropped and `out` is left untouched. As a document
        // without shapes also gives an empty list, callers need `error` to tell the two apart.
        return {};
    }
    std::vector<V> vertices;
    for (std::size_t i = 0; i < renderer.VertexCount(); ++i)
        vertices.push_back({renderer.Vertex(i).x, renderer.Vertex(i).y, renderer.Vertex(i).command});
    if (out)
        *out = renderer;
    return vertices;
}

// The data goes into the attribute unescaped, so it must hold no double quote, ampersand or
// less-than sign.
std::string Path(const std::string& d) { return "<svg><path d=\"" + d + "\"/></svg>"; }

// The size check returns from this helper before the loop could index past the end of `got`; the
// calling test itself goes on.
void ExpectVertices(const std::vector<V>& got, const std::vector<V>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
        EXPECT_EQ(got[i].command, want[i].command) << i;
    }
}

// Command codes as the storage holds them: move, line, close, and the end that stands between two
// paths.
constexpr int M = 1, L = 2, Z = 0x4F, S = 0;

TEST(SvgPathReader, ElementsAndCommandsGiveTheirVertices)
{
    // In the packed case a sign or a second decimal point starts a new number, so "1-1.5.5e1 2"
    // reads as 1, -1.5, 5, 2. After a close the pen is back at the sub-path's start: "M1 1 h2 z l1
    // 0" draws its last line from (1, 1) to (2, 1), not from (3, 1).
    const struct {
        const char* name;
        std::string svg;
        std::vector<V> want;
    } cases[] = {
        {"absolute", Path("M1 2 L3 4 H5 V6 Z"), {{1, 2, M}, {3, 4, L}, {5, 4, L}, {5, 6, L}, {0, 0, Z}}},
        {"relative", Path("m1 2 l3 4 h5 v6 z"), {{1, 2, M}, {4, 6, L}, {9, 6, L}, {9, 12, L}, {0, 0, Z}}},
        {"implicit lines after a move, packed numbers", Path("M0,0 1-1.5.5e1 2"),
         {{0, 0, M}, {1, -1.5, L}, {0.5 * 10, 2, L}}},
        {"relative after close starts at the sub-path's start", Path("M1 1 h2 z l1 0"),
         {{1, 1, M}, {3, 1, L}, {0, 0, Z}, {2, 1, L}}},
        {"line", "<svg><line x1='1' y1='2' x2='3' y2='4'/></svg>", {{1, 2, M}, {3, 4, L}}},
        {"rect", "<svg><rect x='1' y='2' width='3' height='4'/></svg>",
         {{1, 2, M}, {4, 2, L}, {4, 6, L}, {1, 6, L}, {0, 0, Z}}},
        {"rect without area", "<svg><rect width='0' height='4'/></svg>", {}},
        {"polygon closes, polyline not; paths apart by an end",
         "<svg><polygon points='0,0 1,0 1,1'/><polyline points='5 5 6 6'/></svg>",
         {{0, 0, M}, {1, 0, L}, {1, 1, L}, {0, 0, Z}, {0, 0, S}, {5, 5, M}, {6, 6, L}}},
        {"elements the reader does not know are passed over",
         "<svg><circle r='3'/><defs/><text>1</text><path d='M0 0L1 1'/></svg>", {{0, 0, M}, {1, 1, L}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ExpectVertices(Read(c.svg, &error), c.want);
        EXPECT_EQ(error, "");
    }
}

TEST(SvgPathReader, CurvesAreFlattenedThroughTheirEnds)
{
    // The cubic (0,0) (0,10) (10,10) (10,0) passes (5, 7.5) at t = 1/2; the
    // quadratic (0,0) (5,10) (10,0) passes (5, 5); smooth forms mirror the
    // last control point.
    for (const auto& [d, middle, end] :
         {std::tuple{"M0 0 C0 10 10 10 10 0", V{5, 7.5, L}, V{10, 0, L}},
          std::tuple{"M0 0 c0 10 10 10 10 0", V{5, 7.5, L}, V{10, 0, L}},
          std::tuple{"M0 0 Q5 10 10 0", V{5, 5, L}, V{10, 0, L}},
          std::tuple{"M0 0 Q5 10 10 0 T20 0", V{15, -5, L}, V{20, 0, L}},
          std::tuple{"M0 0 C0 10 10 10 10 0 S20 -10 20 0", V{15, -7.5, L}, V{20, 0, L}}}) {
        SCOPED_TRACE(d);
        const std::vector<V> v = Read(Path(d));
        // A move and at least 16 line ends. The index below counts 8 back from the last vertex,
        // which is t = 1/2 of the last curve only if each curve is cut into 16 equal steps of t;
        // another step count needs another index. For T20 0 the control (5, 10) mirrors about (10,
        // 0) to (15, -10), which puts the middle at (15, -5).
        ASSERT_GE(v.size(), 17u);
        const V& mid = v[v.size() - 9];
        EXPECT_NEAR(mid.x, middle.x, 1e-9);
        EXPECT_NEAR(mid.y, middle.y, 1e-9);
        EXPECT_NEAR(v.back().x, end.x, 1e-9);
        EXPECT_NEAR(v.back().y, end.y, 1e-9);
        // Starts after the opening move; a second curve must go on with lines and not open a new
        // sub-path.
        for (std::size_t i = 1; i < v.size(); ++i)
            EXPECT_EQ(v[i].command, L);
    }
}

TEST(SvgPathReader, TransformsComposeFromTheGroupsInward)
{
    // The innermost transform acts first: scale(2) takes (1, 1) to (2, 2), then the group's
    // translate(10) gives (12, 2). Within one attribute the rightmost acts first in the same way.
    // A matrix lists its numbers by column, so matrix(1 2 3 4 5 6) gives x = 1 + 3 + 5 = 9 and y =
    // 2 + 4 + 6 = 12.
    const struct {
        std::string svg;
        double x, y;  // where (1, 1) of the path goes
    } cases[] = {
        {"<svg><g transform='translate(10)'><path transform='scale(2)' d='M1 1'/></g></svg>", 12, 2},
        {"<svg><g transform='translate(10,0)'><g transform='scale(2,3)'><path d='M1 1'/></g></g></svg>", 12, 3},
        {"<svg><path transform='rotate(90)' d='M1 1'/></svg>", -1, 1},
        {"<svg><path transform='rotate(90 1 0)' d='M1 1'/></svg>", 0, 0},
        {"<svg><path transform='matrix(1 2 3 4 5 6)' d='M1 1'/></svg>", 9, 12},
        {"<svg><path transform='translate(1,0) scale(2)' d='M1 1'/></svg>", 3, 2},
        {"<svg><path transform='skewX(45)' d='M1 1'/></svg>", 2, 1},
        // A group's transform ends with the group.
        {"<svg><g transform='scale(5)'/><path d='M1 1'/></svg>", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        SvgPathRenderer renderer;
        ASSERT_EQ(Read(c.svg, nullptr, &renderer).size(), 1u);
        double x = 1, y = 1;
        // The storage keeps untransformed coordinates and each path carries its composed
        // transform, so the test applies it by hand; Transform changes x and y in place.
        renderer.Paths().back().transform.Transform(x, y);
        EXPECT_NEAR(x, c.x, 1e-9);
        EXPECT_NEAR(y, c.y, 1e-9);
    }
}

TEST(SvgPathReader, ClockwisePolygonsTurnAndBoundsGoThroughTransforms)
{
    SvgPathRenderer renderer;
    // In picture coordinates (0,0) (0,1) (1,1) (1,0) has negative area.
    Read("<svg><path transform='translate(10,20)' d='M0 0 L0 1 L1 1 L1 0 Z M5 5 L6 6'/></svg>", nullptr, &renderer);
    // The square's points are reversed while the commands keep their places, so vertex 0 is still
    // the move but now at (1, 0). The open two-point line from vertex 5 keeps its order.
    renderer.ArrangeOrientationsCounterClockwise();
    ExpectVertices({{renderer.Vertex(0).x, renderer.Vertex(0).y, renderer.Vertex(0).command},
                    {renderer.Vertex(1).x, renderer.Vertex(1).y, renderer.Vertex(1).command},
                    {renderer.Vertex(3).x, renderer.Vertex(3).y, renderer.Vertex(3).command},
                    {renderer.Vertex(5).x, renderer.Vertex(5).y, renderer.Vertex(5).command}},
                   {{1, 0, M}, {1, 1, L}, {0, 0, L}, {5, 5, M}});
    double x1, y1, x2, y2;
    ASSERT_TRUE(renderer.BoundingRect(x1, y1, x2, y2));
    // The points span (0, 0) to (6, 6), and translate(10,20) moves that to (10, 20) and (16, 26).
    EXPECT_EQ((std::vector<double>{x1, y1, x2, y2}), (std::vector<double>{10, 20, 16, 26}));
    SvgPathRenderer empty;
    Read("<svg><title>none</title></svg>", nullptr, &empty);
    EXPECT_FALSE(empty.BoundingRect(x1, y1, x2, y2));
    // With nothing to bound, the outputs are still overwritten, with an inverted rectangle whose
    // minimum exceeds its maximum; the values of the earlier call must not survive.
    EXPECT_EQ((std::vector<double>{x1, y1, x2, y2}), (std::vector<double>{1, 1, 0, 0}));
}

TEST(SvgPathReader, BadAndHostileDocumentsGiveErrors)
{
    // None of the groups is closed, so the depth limit has to stop the parser before it reaches
    // the end of the input and reports that instead.
    std::string deep;
    for (int i = 0; i < 3000; ++i)
        deep += "<g>";
    const struct {
        const char* name;
        std::string svg;
        std::string message;  // the start of the error's text
    } cases[] = {
        {"empty", "", ""},
        {"truncated", "<svg>\n<path d='M0 0 L1 1'/>\n<g>", ""},
        {"not XML", "M 0 0 L 1 1", ""},
        {"an entity", "<!DOCTYPE svg [<!ENTITY e 'M0 0'>]><svg><path d='&e;'/></svg>", ""},
        {"an external entity", "<!DOCTYPE svg SYSTEM 'file:///etc/passwd'><svg/>", ""},
        {"nested beyond the limit", "<svg>" + deep, "elements nested too deeply at line 1\n"},
        {"a command the reader does not know", Path("M0 0 A 1 1 0 0 0 3 3"), "Invalid path command: A"},
        {"numbers before any command", Path("0 0 L1 1"), "Invalid path data"},
        {"a number cut short", Path("M0 0 L1"), "Invalid number"},
        {"a coordinate beyond the doubles", Path("M1e999 0"), "Number out of range"},
        {"a bad transform", "<svg><path transform='spin(3)' d='M0 0'/></svg>", "Invalid transform"},
        {"a bad points list", "<svg><polygon points='1,2,x'/></svg>", "Invalid points list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_TRUE(Read(c.svg, &error).empty());
        EXPECT_FALSE(error.empty());
        // Only the start is compared, so an empty expected message accepts any text; the check
        // above still demands that there is one.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message);
    }
    // The XML layer's own errors name the line.
    std::string error;
    Read("<svg>\n<path d='M0 0'>\n</svg>", &error);
    EXPECT_NE(error.find(" at line 3\n"), std::string::npos) << error;
}

TEST(SvgPathReader, FilesAreReadByNameAndAMissingOneIsAnError)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "svg_reader_test.svg";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Parse opens the file.
    std::ofstream(path) << Path("M0 0 L3 4");
    SvgPathRenderer renderer;
    SvgParser parser(renderer);
    parser.Parse(path.string());
    EXPECT_EQ(renderer.VertexCount(), 2u);
    std::filesystem::remove(path);
    try {
        // The same parser is used again, now that the file is gone.
        parser.Parse(path.string());
        FAIL() << "a missing file parsed";
    } catch (const SvgException& e) {
        EXPECT_EQ(std::string(e.what()), "Couldn't open file " + path.string());
    }
}

TEST(SvgPathReader, EveryKeptFuzzInputParsesOrFailsCleanly)
{
    std::size_t count = 0;
    // The build must define PL_SVG_CORPUS_DIR as an existing folder; the iterator throws when it
    // cannot open it.
    for (const auto& entry : std::filesystem::directory_iterator(PL_SVG_CORPUS_DIR)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses round the first iterator keep this from being read as a function
        // declaration.
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // CheckOnce answers with an empty string when the input passes, so a failure prints its
        // complaint beside the file's name.
        EXPECT_EQ(svg_fuzz::CheckOnce(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
            << entry.path().filename();
        ++count;
    }
    // An empty folder would otherwise let the test pass without checking anything.
    EXPECT_GT(count, 0u);
}

}  // namespace
