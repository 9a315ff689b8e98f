// Vector pictures: the cache, measuring, drawing through transforms, what a
// bad or hostile picture does to a drawing, and the shipped pictures beside
// an outside SVG renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/stream.h>

#include "../ExternalTools.h"
#include "MechanicsTestSupport.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxResourcePath.h"
#include "drawing/pictures/VectorPictures.h"
#include "toolkit/PixelGeometry.h"

namespace {

// A fresh file (so its path is not cached yet) holding the text.
wxString TempPicture(const std::string& text)
{
    // The cache goes by path, so each call needs a name of its own: a repeated one would find the
    // picture of an earlier test instead of the new text.
    const wxString path = wxFileName::CreateTempFileName("picture") + ".svg";
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the path is handed out. Binary mode keeps line ends as given.
    std::ofstream(path.ToStdString(), std::ios::binary) << text;
    return path;
}

// Its bounds would be (0, 0, 10, 10). It serves as the sound picture written over another file,
// and as the content of the stream that falls short.
const char* const kSquare = "<svg><polygon points='0,0 10,0 10,10 0,10'/></svg>";

transform Translated(double x, double y) { return TranslationTransform(s_vector(x, y)); }

// LoadPicture answers true only when it has just added the picture. False stands for a picture
// already cached as well as for a failed load, so IsPictureCached is asked each time to tell the
// two apart.
TEST(VectorPictures, TheCacheReadsOnceAndAFailedLoadStaysUncached)
{
    const wxString path = TempPicture("<svg><path d='M1 2 L5 8'/></svg>");
    EXPECT_FALSE(IsPictureCached(path));
    EXPECT_TRUE(LoadPicture(path));
    EXPECT_TRUE(IsPictureCached(path));
    const wxRect2DDouble bounds = GetPictureBounds(path);
    // The path runs from (1, 2) to (5, 8): the corner is (1, 2), the width 5 - 1 = 4 and the
    // height 8 - 2 = 6.
    EXPECT_EQ(bounds, wxRect2DDouble(1, 2, 4, 6));
    // Changing the file changes nothing: the cached entry stands.
    std::ofstream(path.ToStdString()) << kSquare;
    EXPECT_FALSE(LoadPicture(path));
    EXPECT_EQ(GetPictureBounds(path), bounds);

    const wxString missing = path + ".missing";
    EXPECT_FALSE(LoadPicture(missing));
    EXPECT_FALSE(IsPictureCached(missing));
    const wxString empty = TempPicture("");
    EXPECT_FALSE(LoadPicture(empty));
    EXPECT_FALSE(IsPictureCached(empty));
    // Without vertices the bounds are (0, 0, 1, 1), cached or read by name.
    const wxString blank = TempPicture("<svg><title>nothing</title></svg>");
    EXPECT_EQ(GetPictureBounds(blank), wxRect2DDouble(0, 0, 1, 1));
    // Still true here: asking for the bounds by name read the file but did not put it in the
    // cache.
    ASSERT_TRUE(LoadPicture(blank));
    EXPECT_EQ(GetPictureBounds(blank), wxRect2DDouble(0, 0, 1, 1));
    for (const wxString& p : {path, empty, blank})
        wxRemoveFile(p);
}

TEST(VectorPictures, TheTitlesControlCharactersBecomeSpaces)
{
    // The tab and the carriage return are written as character references because XML turns a raw
    // carriage return into a line feed, and the case would be lost. The second title is added
    // straight after the first, so "a b c d" and "e" give "a b c de".
    const std::string svg = "<svg><title>a&#9;b\nc&#13;d</title><title>e</title></svg>";
    wxMemoryBuffer buffer;
    buffer.AppendData(svg.data(), svg.size());
    SvgPathRenderer renderer;
    SvgParser parser(renderer);
    ParsePictureBuffer(parser, buffer);
    EXPECT_EQ(parser.Title(), u"a b c de");
    const std::string bad = "<svg>\n<title>";
    wxMemoryBuffer broken;
    broken.AppendData(bad.data(), bad.size());
    try {
        ParsePictureBuffer(parser, broken);
        FAIL() << "a broken document parsed";
    } catch (const SvgException& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.substr(message.size() - 11), " at line 2\n") << message;
    }
}

TEST(VectorPictures, PathsAreDrawnThroughBothTransformsAndTruncated)
{
    MechanicsCanvas canvas;
    ktDC& dc = canvas.DC();
    const wxString path = TempPicture(
        "<svg><g transform='translate(100,0)'><polygon points='0,0 10,0 10,10 0,10'/></g>"
        "<path d='M-10 -10 L-20.5 -10.5'/></svg>");
    ASSERT_TRUE(LoadPicture(path));
    // Starts as true, so the false expected below can only come from DrawPicture itself.
    bool answer = true;
    // (0.7, 0.7) more: x + 100.7 truncates to x + 100, -9.3 to -9.
    const Shapes shapes = Recorded(dc, [&] { answer = DrawPicture(path, &dc, Translated(0.7, 0.7)); });
    EXPECT_FALSE(answer) << "false when it drew";
    ASSERT_EQ(shapes.size(), 2u);
    const auto* square = As<ktShapeSet::PolyLine>(shapes, 0);
    ASSERT_TRUE(square);
    ASSERT_EQ(square->GetPointCount(), 5u) << "a closed polygon of four vertices draws five points";
    // The group's own shift of 100 is applied before the drawing's: a corner at 10 becomes 10 +
    // 100 + 0.7 = 110.7, drawn at 110. The last point repeats the first to close the square.
    const std::vector<wxRealPoint> want{{100, 0}, {110, 0}, {110, 10}, {100, 10}, {100, 0}};
    std::vector<wxRealPoint> got;
    for (unsigned i = 0; i < 5; ++i)
        got.push_back(square->GetVertices().GetPoint(i));
    // Counter-clockwise in picture coordinates: the walk may start reversed.
    if (got[1].y != 0)
        std::reverse(got.begin() + 1, got.end() - 1);
    // In forward order point 1 is (110, 0); a reversed walk has (100, 10) there, whose y is not 0.
    // Turning round the three points between the two equal ends restores the forward order.
    EXPECT_EQ(got, want);
    const auto* open = As<ktShapeSet::PolyLine>(shapes, 1);
    ASSERT_TRUE(open);
    ASSERT_EQ(open->GetPointCount(), 2u);
    EXPECT_EQ(open->GetVertices().GetPoint(0), wxRealPoint(-9, -9));
    // -20.5 + 0.7 = -19.8 becomes -19 and -10.5 + 0.7 = -9.8 becomes -9. Rounding down would give
    // -20 and -10.
    EXPECT_EQ(open->GetVertices().GetPoint(1), wxRealPoint(-19, -9));
    wxRemoveFile(path);

    // Polygon sets: outlines only, or filled; a polygon without points is
    // skipped.
    const vxPolygonSet set{{s_point(0.0, 0.0), s_point(4.0, 0.0), s_point(4.0, 4.0)}, {}};
    for (const bool filled : {false, true}) {
        const Shapes drawn = Recorded(dc, [&] { DrawTransformedPolygons(&dc, set, Translated(10, 10), filled); });
        // Of the two polygons in the set only the triangle leaves a shape.
        ASSERT_EQ(drawn.size(), 1u);
        // The cast to Polygon below succeeds both times, so SolidPolygon is what tells a filled
        // shape from an outline.
        EXPECT_EQ(As<ktShapeSet::SolidPolygon>(drawn) != nullptr, filled);
        EXPECT_TRUE(As<ktShapeSet::Polygon>(drawn));
        EXPECT_EQ(drawn[0]->GetBoundingRect().GetTopLeft(), wxPoint(10, 10));
    }
}

TEST(VectorPictures, FarPointsSaturateAtThePixelLimit)
{
    MechanicsCanvas canvas;
    ktDC& dc = canvas.DC();
    const wxString path = TempPicture("<svg><path d='M-1 -1 L1 1'/></svg>");
    ASSERT_TRUE(LoadPicture(path));
    // The products, 1e300 in size, are still finite doubles but far beyond an int, where a plain
    // conversion would be undefined. Each coordinate stops at the limit of its own sign.
    const transform huge = ScalingTransform(SCReal(1e300), SCReal(1e300));
    const Shapes shapes = Recorded(dc, [&] { DrawPicture(path, &dc, huge); });
    ASSERT_EQ(shapes.size(), 1u);
    const auto* line = As<ktShapeSet::PolyLine>(shapes);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetVertices().GetPoint(0), wxRealPoint(-kPixelLimit, -kPixelLimit));
    EXPECT_EQ(line->GetVertices().GetPoint(1), wxRealPoint(kPixelLimit, kPixelLimit));
    wxRemoveFile(path);
    // One far vertex and one near it in the same polygon: the clamping works on each coordinate
    // alone and leaves the near vertex where it belongs.
    const vxPolygonSet set{{s_point(1e12, -1e15), s_point(-3.9, 2.9)}};
    const Shapes polygon = Recorded(dc, [&] { DrawTransformedPolygons(&dc, set, transform(), false); });
    ASSERT_EQ(polygon.size(), 1u);
    const auto* p = As<ktShapeSet::PolyLine>(polygon);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetVertices().GetPoint(0), wxRealPoint(kPixelLimit, -kPixelLimit));
    EXPECT_EQ(p->GetVertices().GetPoint(1), wxRealPoint(-3, 2)) << "truncated toward zero";
    // An infinity has a sign and goes to that end of the range. An indeterminate value has none
    // and becomes 0, and so does a NaN held as an ordinary double, which is a separate case from
    // the Indeterminate kind.
    EXPECT_EQ(TruncateToPixel(SCReal::ConstructFromKind(SCReal::MinusInfinity)), -kPixelLimit);
    EXPECT_EQ(TruncateToPixel(SCReal::ConstructFromKind(SCReal::Indeterminate)), 0);
    EXPECT_EQ(TruncateToPixel(SCReal(std::nan(""))), 0);
}

// A file system whose files report more bytes than they deliver.
class ShortStream : public wxInputStream {
public:
    explicit ShortStream(std::string bytes) : bytes_(std::move(bytes)) {}
    // Promises 100 bytes more than the stream can deliver, so a reader that compares the count it
    // got with the length notices the gap.
    wxFileOffset GetLength() const override { return static_cast<wxFileOffset>(bytes_.size() + 100); }
    bool IsSeekable() const override { return false; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        // at_ never passes the size, as at most the remaining bytes are added to it, so this
        // unsigned difference cannot wrap.
        const size_t n = std::min(size, bytes_.size() - at_);
        std::copy_n(bytes_.data() + at_, n, static_cast<char*>(buffer));
        at_ += n;
        // The end is reported through the base class's error state, and only by a call that
        // delivers nothing; the one that hands out the last bytes still succeeds.
        if (n == 0)
            m_lasterror = wxSTREAM_EOF;
        return n;
    }

private:
    std::string bytes_;
    size_t at_ = 0;
};

class ShortFileSystem : public wxFileSystemHandler {
public:
    // Claims its own protocol alone, the part of the location before the colon, so all other paths
    // go on to the usual handlers.
    bool CanOpen(const wxString& location) override { return GetProtocol(location) == "shortread"; }
    wxFSFile* OpenFile(wxFileSystem&, const wxString& location) override
    {
        // The file object takes over the stream, and the caller of OpenFile takes over the file,
        // so neither is deleted here.
        return new wxFSFile(new ShortStream(kSquare), location, "image/svg+xml", wxString(), wxDateTime());
    }
};

TEST(VectorPictures, AShortReadCachesNothing)
{
    // Handlers are registered for the whole process and owned by wxFileSystem. The static runs the
    // registration once, even when the test is repeated in the same process.
    static const bool added = [] {
        wxFileSystem::AddHandler(new ShortFileSystem);
        return true;
    }();
    ASSERT_TRUE(added);
    const wxString path = "shortread:square.svg";
    // The bytes delivered are a complete, well-formed picture; the load fails because there are
    // fewer of them than promised.
    EXPECT_FALSE(LoadPicture(path));
    EXPECT_FALSE(IsPictureCached(path));
    EXPECT_FALSE(IsPictureUnreadable(path)) << "a later call tries again";
}

// The one segment a picture that cannot be drawn leaves, and nothing else.
void ExpectPlainSegment(const Shapes& shapes, const wxPoint& from, const wxPoint& to)
{
    // A fatal check here leaves this helper only, so the calling test goes on to its next case.
    // gtest allows such checks only in functions returning void.
    ASSERT_EQ(shapes.size(), 1u);
    const auto* segment = As<ktShapeSet::Segment>(shapes);
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->GetStart(), from);
    EXPECT_EQ(segment->GetEnd(), to);
}

TEST(VectorPictures, PicturesThatCannotBeDrawnLeaveThePlainSegment)
{
    std::string deep = "<svg>";
    for (int i = 0; i < 5000; ++i)
        deep += "<g>";
    // The texts fail for different reasons. The first few cannot be parsed; the entity-laden one
    // would be an ordinary 10 by 4 picture without its document type; three others are well formed
    // but have a width or height of zero, among them the one reaching to 1e308.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", "<svg><path d='M0 0 L10 4'/><g"},
        {"not XML", "M0 0 L10 4"},
        {"deeply nested", deep},
        {"entity-laden", "<!DOCTYPE svg [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;'>]><svg><title>&b;</title>"
                         "<path d='M0 0 L10 4'/></svg>"},
        {"a coordinate beyond the doubles", "<svg><path d='M0 0 L1e400 4'/></svg>"},
        {"no height", "<svg><path d='M0 0 L10 0'/></svg>"},
        {"no width", "<svg><path d='M0 0 L0 10'/></svg>"},
        {"far beyond the pixels", "<svg><path d='M0 0 L1e308 0'/></svg>"},
        {"empty", ""},
    };
    MechanicsCanvas canvas;
    ktDC& dc = canvas.DC();
    const s_point s1(100.0, 100.0), s2(300.0, 200.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = TempPicture(c.text);
        // Declared outside the macro so that the shapes can be examined after the check that
        // nothing was thrown.
        Shapes shapes;
        EXPECT_NO_THROW(shapes = Recorded(dc, [&] {
                            vxSpringDamperActuatorImage::DrawPictureBetween(&dc, path, s1, s2, 12);
                        }));
        ExpectPlainSegment(shapes, wxPoint(100, 100), wxPoint(300, 200));
        // Once marked, a mended file is not read again.
        std::ofstream(path.ToStdString()) << kSquare;
        // Not every case has to be marked. One that is not is judged by its first drawing alone,
        // since a later call may read the mended file.
        if (IsPictureUnreadable(path)) {
            ExpectPlainSegment(Recorded(dc, [&] {
                                   vxSpringDamperActuatorImage::DrawPictureBetween(&dc, path, s1, s2, 12);
                               }),
                               wxPoint(100, 100), wxPoint(300, 200));
            // The file holds a sound square by now, so true shows that the mark is consulted
            // before the file is.
            EXPECT_TRUE(DrawPicture(path, &dc, transform())) << "true: nothing drawn";
        }
        wxRemoveFile(path);
    }
    // An archive path that cannot be opened is read by name, fails, and is
    // marked: drawing it twice parses nothing and throws nothing.
    const wxString archive = "/nowhere/res.zip#zip:spring.svg";
    for (int i = 0; i < 2; ++i)
        ExpectPlainSegment(Recorded(dc, [&] {
                               vxSpringDamperActuatorImage::DrawPictureBetween(&dc, archive, s1, s2, 12);
                           }),
                           wxPoint(100, 100), wxPoint(300, 200));
    // The mark and the cache are separate records: the path is remembered as failed without an
    // entry for a picture.
    EXPECT_TRUE(IsPictureUnreadable(archive));
    EXPECT_FALSE(IsPictureCached(archive));
}

// Ink of a picture: alpha-weighted darkness over white.
std::vector<wxPoint> Ink(const wxImage& image, int threshold)
{
    std::vector<wxPoint> ink;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            // An image without an alpha channel counts as opaque.
            const int alpha = image.HasAlpha() ? image.GetAlpha(x, y) : 255;
            const int grey = (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3;
            // Black at alpha 128 gives 255 - 255 * 128 / 255 = 127 and is ink at a threshold of
            // 160; black at alpha 64 gives 191 and is not. Faint antialiased edges thus drop out
            // in the same way for both renderers.
            if (255 - (255 - grey) * alpha / 255 < threshold)
                ink.emplace_back(x, y);
        }
    return ink;
}

wxRect Bounds(const std::vector<wxPoint>& points)
{
    // Needs at least one point, since front() of an empty vector is undefined; the caller asserts
    // this first. Pixels count as 1 by 1 squares, so points at x = 2 and x = 5 give a width of 4
    // and GetRight() of 5.
    wxRect r(points.front(), wxSize(1, 1));
    for (const wxPoint& p : points)
        r.Union(wxRect(p, wxSize(1, 1)));
    return r;
}

TEST(VectorPictures, ShippedPicturesMatchAnOutsideRenderer)
{
    if (!HasTool("rsvg-convert"))
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    // Has to agree with the -z 4 in the command below, or the two pictures differ in size.
    constexpr double kZoom = 4;
    for (const char* name : {"spring.svg", "damper.svg", "actuator.svg"}) {
        SCOPED_TRACE(name);
        const auto bytes = GetBuiltInResource(name);
        ASSERT_FALSE(bytes.empty());
        // A stroke one device pixel wide, as our pen draws.
        std::string text(bytes.begin(), bytes.end());
        const std::string wide = "stroke-width=\"1\"";
        ASSERT_NE(text.find(wide), std::string::npos);
        // 0.25 picture units times the zoom of 4 make one device pixel. Only the first match is
        // replaced, and the assertion before this guards replace, which throws when given npos.
        text.replace(text.find(wide), wide.size(), "stroke-width=\"0.25\"");
        const wxString svg = TempPicture(text), png = svg + ".png";
        // The echo runs only if the renderer exits with success, so the output also stands for the
        // exit status; anything else printed fails the check too.
        ASSERT_EQ(RunCommand("rsvg-convert -z 4 -o '" + png.ToStdString() + "' '" + svg.ToStdString() +
                             "' && echo ok"),
                  "ok\n");
        wxImage outside;
        ASSERT_TRUE(outside.LoadFile(png, wxBITMAP_TYPE_PNG));
        DrawingCanvas::Save(outside, std::string("rsvg_") + name);

        // The same transform: the view box starts at (-2, -12).
        DrawingCanvas canvas;
        ASSERT_TRUE(LoadPicture(svg));
        // The right factor acts first: a point is scaled by 4, then moved by (8, 48). The view box
        // corner (-2, -12) becomes (-8, -48) and lands on (0, 0). In the other order the shift
        // would be scaled as well.
        const transform toDevice = TransformMultiply(TranslationTransform(s_vector(2 * kZoom, 12 * kZoom)),
                                                     ScalingTransform(SCReal(kZoom), SCReal(kZoom)));
        DrawPicture(svg, &canvas.DC(), toDevice);
        const wxImage ours = canvas.Picture().GetSubImage(wxRect(0, 0, outside.GetWidth(), outside.GetHeight()));
        DrawingCanvas::Save(ours, std::string("ours_") + name);
        const std::vector<wxPoint> theirs = Ink(outside, 160), mine = Ink(ours, 160);
        // Bounds needs both lists filled, and without their pixels each of ours would keep the
        // starting distance of 1e9.
        ASSERT_FALSE(theirs.empty());
        ASSERT_FALSE(mine.empty());
        // For each of our pixels the nearest one of theirs is sought, and the largest such
        // distance counts. 1.5 admits a diagonal neighbour, about 1.41 away, but not a gap of two
        // pixels.
        double worst = 0;
        for (const wxPoint& p : mine) {
            double best = 1e9;
            for (const wxPoint& q : theirs)
                best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
            worst = std::max(worst, best);
        }
        EXPECT_LE(worst, 1.5);
        // The search above runs from our pixels to theirs only, so a stroke we left out would not
        // show there. Comparing the extents catches a part missing at the edge.
        const wxRect a = Bounds(theirs), b = Bounds(mine);
        EXPECT_LE(std::abs(a.GetLeft() - b.GetLeft()), 1);
        EXPECT_LE(std::abs(a.GetRight() - b.GetRight()), 1);
        EXPECT_LE(std::abs(a.GetTop() - b.GetTop()), 1);
        EXPECT_LE(std::abs(a.GetBottom() - b.GetBottom()), 1);
        wxRemoveFile(svg);
        wxRemoveFile(png);
    }
}

}  // namespace
