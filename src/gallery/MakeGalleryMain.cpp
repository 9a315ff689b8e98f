// Makes the gallery installed with the program: the schema script run on a
// new file, then a few figures of our own, each built as a document so that
// its "XML" clipboard data imports like any copied figure, with its picture
// drawn from the same coordinates. Run by the build:
//   pl_make_gallery SCHEMA.sql OUTPUT.db
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <wx/dataobj.h>
#include <wx/init.h>
#include <wx/log.h>

#include "document/vxBackgroundEvaluate.h"
#include "document/vxDisplayDefaults.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "operations/vxDocOperationsRegistration.h"
#include "engine/facade/FigureEngine.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "gallery/GalleryPicture.h"
#include "gallery/GalleryStatement.h"
#include "gallery/vxLocalFigureRepositoryStatements.h"
#include "items/vxCircle.h"
#include "items/vxItemsRegistration.h"
#include "toolkit/Md5.h"

namespace {

// A position in the figure's own units, with y growing upwards; Picture turns it into pixels.
struct Corner {
    double x, y;
};

// A figure: its category, name and texts, its points joined in a closed
// chain of segments, or a circle about the first point through the second.
struct GalleryFigure {
    // Serves both as the name of a top-level category and, between slashes, as the figure's path
    // ("/Triangles/").
    const char* category;
    const char* name;
    const char* header;
    const char* footer;
    // A circle needs two corners, the centre and then a point on the rim; both are read by index
    // without a check.
    std::vector<Corner> corners;
    bool circle;
};

// The corners of a figure must differ in both x and y somewhere, because Picture divides by the
// width and the height of their extent.
const GalleryFigure kFigures[] = {
    {"Triangles", "Triangle", "Three points joined by segments", "Drag a corner to change its shape",
     {{0, 0}, {4, 0}, {1, 3}}, false},
    {"Triangles", "Right triangle", "Legs 3 and 4", "The hypotenuse is 5", {{0, 0}, {3, 0}, {0, 4}}, false},
    {"Quadrilaterals", "Square", "Four equal sides", "", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, false},
    {"Circles", "Circle", "A circle about a centre through a point", "", {{0, 0}, {2, 0}}, true},
};

// Both sides divide evenly by 4, so the smaller copies keep the proportions: 120 by 90 and 60 by
// 45.
constexpr int kPictureWidth = 240;
constexpr int kPictureHeight = 180;
// Pixels left free on each side, which leaves 200 by 140 for the figure.
constexpr double kPictureMargin = 20;

std::string ReadAll(const char* path)
{
    // A file that cannot be read gives an empty string, which MakeGallery treats as a failure.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

vxItemShared AddPoint(vxDoc& doc, const Corner& at)
{
    vxDocUndo undo(&doc, "Add Point");
    // The engine makes the geometric point, and the document wraps it in an item. The document
    // hands back a weak reference, so it is locked to get the shared one that segments and circles
    // need.
    const vxItemShared point = doc.AddPointItem(doc.GetFigureEngine()->AddPoint(at.x, at.y)).lock();
    undo.Commit();
    return point;
}

void AddSegment(vxDoc& doc, const vxItemShared& a, const vxItemShared& b)
{
    vxDocUndo undo(&doc, "Add Segment");
    doc.AddLineSegmentItem(doc.GetFigureEngine()->AddSegment(a->GetEngineObject(), b->GetEngineObject()), {a, b});
    undo.Commit();
}

void AddCircle(vxDoc& doc, const vxItemShared& centre, const vxItemShared& rim)
{
    vxDocUndo undo(&doc, "Add Circle");
    doc.AddItem(std::make_shared<vxCircle>(
        doc.GetFigureEngine()->AddCircle(centre->GetEngineObject(), rim->GetEngineObject())));
    undo.Commit();
}

// The figure's clipboard bytes; empty when the document cannot be written.
std::string ClipboardBytes(const GalleryFigure& figure)
{
    vxDoc doc;
    std::vector<vxItemShared> points;
    // All points come first, in corner order, so that the segments or the circle can refer to them
    // by index.
    for (const Corner& corner : figure.corners)
        points.push_back(AddPoint(doc, corner));
    // The modulo closes the chain: three points give the segments 0-1, 1-2 and 2-0.
    if (figure.circle)
        AddCircle(doc, points[0], points[1]);
    else
        for (std::size_t k = 0; k < points.size(); ++k)
            AddSegment(doc, points[k], points[(k + 1) % points.size()]);
    wxCustomDataObject data(wxDataFormat("XML"));
    if (!vxDocIO::CopyToClipboard(doc, data))
        return std::string();
    // Copied with its explicit size, since the data object is gone on return and its bytes need
    // not end in a NUL.
    return std::string(static_cast<const char*>(data.GetData()), data.GetSize());
}

// The figure drawn in dark lines on white, fitted into the picture.
class Picture {
public:
    explicit Picture(const GalleryFigure& figure) : m_image(kPictureWidth, kPictureHeight)
    {
        m_image.SetRGB(wxRect(0, 0, kPictureWidth, kPictureHeight), 255, 255, 255);
        // The limits start inside out, so the first corner replaces all four.
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        std::vector<Corner> extent = figure.corners;
        if (figure.circle) {
            // The two points alone would not cover the circle, so its bounding box is used: centre
            // (0, 0) and rim (2, 0) give r = 2 and the box from (-2, -2) to (2, 2).
            const double r = std::hypot(figure.corners[1].x - figure.corners[0].x,
                                        figure.corners[1].y - figure.corners[0].y);
            extent = {{figure.corners[0].x - r, figure.corners[0].y - r},
                      {figure.corners[0].x + r, figure.corners[0].y + r}};
        }
        for (const Corner& c : extent) {
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
        // The smaller of the two scales fits both directions. The first triangle is 4 wide and 3
        // high: 200 / 4 = 50 and 140 / 3 = 46.67, so 46.67 pixels per unit is used.
        m_scale = std::min((kPictureWidth - 2 * kPictureMargin) / (maxX - minX),
                           (kPictureHeight - 2 * kPictureMargin) / (maxY - minY));
        // These offsets centre the extent. For that triangle m_left is (240 - 186.67) / 2 = 26.67
        // and m_bottom is (180 + 140) / 2 = 160, so y = 0 falls on row 160 and y = 3 on row 20.
        m_left = (kPictureWidth - m_scale * (maxX - minX)) / 2 - m_scale * minX;
        m_bottom = (kPictureHeight + m_scale * (maxY - minY)) / 2 + m_scale * minY;
    }

    void Line(const Corner& a, const Corner& b)
    {
        // A line inside the margins is at most about 244 pixels long, so 800 steps leave no gaps.
        // Both ends are drawn, as k runs up to kSteps itself.
        constexpr int kSteps = 800;
        for (int k = 0; k <= kSteps; ++k) {
            const double t = static_cast<double>(k) / kSteps;
            Dot({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}, 1, 30, 60, 140);
        }
    }
    void Circle(const Corner& centre, const Corner& rim)
    {
        const double r = std::hypot(rim.x - centre.x, rim.y - centre.y);
        // The radius is at most 70 pixels, a rim of about 440, so the steps are well under a pixel
        // apart. The last step is left out because it would repeat the first.
        constexpr int kSteps = 1600;
        for (int k = 0; k < kSteps; ++k) {
            const double angle = 2 * M_PI * k / kSteps;
            Dot({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)}, 1, 30, 60, 140);
        }
    }
    // Paints a square of 2 * radius + 1 pixels a side, so radius 1 gives lines three pixels thick.
    // Pixels outside the image are skipped.
    void Dot(const Corner& at, int radius, unsigned char red, unsigned char green, unsigned char blue)
    {
        const int px = static_cast<int>(std::lround(m_left + m_scale * at.x));
        // Subtracted because image rows grow downwards while the figure's y grows upwards.
        const int py = static_cast<int>(std::lround(m_bottom - m_scale * at.y));
        for (int y = py - radius; y <= py + radius; ++y)
            for (int x = px - radius; x <= px + radius; ++x)
                if (x >= 0 && y >= 0 && x < kPictureWidth && y < kPictureHeight)
                    m_image.SetRGB(x, y, red, green, blue);
    }
    const wxImage& Image() const { return m_image; }

private:
    wxImage m_image;
    double m_scale = 1, m_left = 0, m_bottom = 0;
};

wxImage Draw(const GalleryFigure& figure)
{
    Picture picture(figure);
    const std::vector<Corner>& c = figure.corners;
    if (figure.circle)
        picture.Circle(c[0], c[1]);
    else
        for (std::size_t k = 0; k < c.size(); ++k)
            picture.Line(c[k], c[(k + 1) % c.size()]);
    // Corners are marked last so that they lie on top of the lines; for a circle this marks the
    // centre and the rim point.
    for (const Corner& corner : c)
        picture.Dot(corner, 3, 200, 30, 30);
    return picture.Image();
}

// The caller owns the result and finalizes it. An SQL error is printed here at once, with the
// connection's own message.
sqlite3_stmt* Prepare(sqlite3* db, vxGalleryStatement statement)
{
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db, kGalleryStatementTexts[statement], -1, &prepared, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "pl_make_gallery: %s\n", sqlite3_errmsg(db));
    return prepared;
}

// The id of the top-level category of that name, made when it is new.
std::int64_t CategoryId(sqlite3* db, const char* name)
{
    sqlite3_stmt* find = Prepare(db, kCategoryIdByPath);
    std::int64_t id = 0;
    {
        // The inner block ends the GalleryStatement before sqlite3_finalize, as its destructor
        // still resets the statement.
        GalleryStatement query(find);
        query.BindText("@fullPath", "/");
        query.BindText("@name", wxString::FromUTF8(name));
        if (query.Step() == SQLITE_ROW)
            id = query.Int64Column(0);
    }
    sqlite3_finalize(find);
    if (id != 0)
        return id;
    sqlite3_stmt* insert = Prepare(db, kInsertCategory);
    {
        GalleryStatement statement(insert);
        statement.BindText("@name", wxString::FromUTF8(name));
        // Parent 0 stands for the top level, matching the path "/" in the lookup above.
        statement.BindInt("@parentId", 0);
        // The row id belongs to the connection's latest insert, so it is read before anything else
        // is inserted.
        if (statement.Step() == SQLITE_DONE)
            id = sqlite3_last_insert_rowid(db);
    }
    sqlite3_finalize(insert);
    return id;
}

bool AddFigure(sqlite3* db, const GalleryFigure& figure)
{
    const std::string clipboard = ClipboardBytes(figure);
    // The first figure of a category creates it, and later ones find it: "Right triangle" reuses
    // the "Triangles" made for "Triangle".
    const std::int64_t categoryId = CategoryId(db, figure.category);
    if (clipboard.empty() || categoryId == 0)
        return false;
    Md5Digest digest;
    digest.Update(clipboard.data(), clipboard.size());
    const wxImage image = Draw(figure);
    // Each size is scaled from the same full drawing. The three vectors and the clipboard string
    // are declared outside the block below because BindBlob only borrows their bytes.
    const std::vector<unsigned char> full = EncodeScaledPng(image, kPictureWidth, kPictureHeight);
    const std::vector<unsigned char> small = EncodeScaledPng(image, kPictureWidth / 2, kPictureHeight / 2);
    const std::vector<unsigned char> thumbnail = EncodeScaledPng(image, kPictureWidth / 4, kPictureHeight / 4);
    sqlite3_stmt* insert = Prepare(db, kInsertFigure);
    bool done = false;
    {
        GalleryStatement statement(insert);
        statement.BindText("@name", figure.name);
        statement.BindInt("@categoryId", categoryId);
        statement.BindText("@header", figure.header);
        statement.BindText("@footer", figure.footer);
        statement.BindBlob("@imageData", full.data(), full.size());
        statement.BindBlob("@smallImageData", small.data(), small.size());
        statement.BindBlob("@thumbnailImageData", thumbnail.data(), thumbnail.size());
        statement.BindBlob("@clipboardData", clipboard.data(), clipboard.size());
        statement.BindText("@hashCode", digest.FinishHex());
        statement.BindText("@fullPath", "/" + wxString::FromUTF8(figure.category) + "/");
        statement.BindInt("@userCreated", 0);
        done = statement.Step() == SQLITE_DONE;
    }
    sqlite3_finalize(insert);
    return done;
}

bool MakeGallery(const char* schemaPath, const char* outputPath)
{
    const std::string schema = ReadAll(schemaPath);
    // An earlier output is deleted first, so the schema script meets an empty database.
    std::remove(outputPath);
    sqlite3* db = nullptr;
    // The chain stops at the first failure. With an empty schema the database is not opened and db
    // stays null, which the message below allows for.
    bool ok = !schema.empty() &&
              sqlite3_open_v2(outputPath, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // After one figure fails, the remaining ones are skipped.
    for (const GalleryFigure& figure : kFigures)
        ok = ok && AddFigure(db, figure);
    // Printed before sqlite3_close, since the message text belongs to the connection.
    if (!ok)
        std::fprintf(stderr, "pl_make_gallery: %s\n", db != nullptr ? sqlite3_errmsg(db) : "cannot start");
    sqlite3_close(db);
    // A partly filled gallery is deleted after the close, so a failed run leaves no output to be
    // taken for a finished one.
    if (!ok)
        std::remove(outputPath);
    return ok;
}

}  // namespace

// Exit codes: 0 when the gallery was made, 1 when the toolkit or the gallery failed, 2 for a wrong
// number of arguments.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pl_make_gallery SCHEMA.sql OUTPUT.db\n");
        return 2;
    }
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    wxLog::SetLogLevel(wxLOG_Error);
    // The registrations and defaults are set up before MakeGallery builds its first document.
    vxRegisterItems();
    vxRegisterDocumentOperations();
    vxRegisterFileFormat();
    ResetKindDefaults();
    const bool made = MakeGallery(argv[1], argv[2]);
    // Called on success and failure alike, while the toolkit is still initialized; toolkit shuts
    // down only when main returns.
    JoinStoppedEvaluations();
    return made ? 0 : 1;
}
