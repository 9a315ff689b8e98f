// The picture cache and the drawing of pictures and polygon sets.
#include "drawing/pictures/VectorPictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <new>

#include <wx/filesys.h>
#include <wx/log.h>

#include "drawing/dc/ktDC.h"
#include "toolkit/FileSystemLinks.h"
#include "toolkit/PixelGeometry.h"

namespace {

// An entry is in one of three states: empty after a failed read, filled with contents, bounds and
// parse together, or marked unreadable with contents and parse dropped.
struct PictureEntry {
    // The whole file; its data length is 0 until the file was read.
    wxMemoryBuffer contents;
    wxRect2DDouble bounds;
    // The file parsed once, orientations arranged, for every drawing.
    std::shared_ptr<const SvgPathRenderer> parsed;
    bool unreadable = false;
};

// A map keeps its entries in place while others are inserted, so a reference or pointer to an
// entry outlives later insertions.
std::map<wxString, PictureEntry>& Cache()
{
    static std::map<wxString, PictureEntry> cache;
    return cache;
}

// Looks up without inserting, so asking about an unknown path does not add an entry, as operator[]
// would.
PictureEntry* Find(const wxString& path)
{
    const auto found = Cache().find(path);
    return found == Cache().end() ? nullptr : &found->second;
}

std::shared_ptr<SvgPathRenderer> ParseBuffer(const wxMemoryBuffer& buffer)
{
    auto renderer = std::make_shared<SvgPathRenderer>();
    SvgParser parser(*renderer);
    ParsePictureBuffer(parser, buffer);
    renderer->ArrangeOrientationsCounterClockwise();
    return renderer;
}

std::shared_ptr<SvgPathRenderer> ParseByName(const wxString& path)
{
    auto renderer = std::make_shared<SvgPathRenderer>();
    SvgParser parser(*renderer);
    // Building a std::string from a null pointer is undefined, so a conversion that yields no data
    // becomes an empty name.
    const wxScopedCharBuffer name = path.mb_str();
    parser.Parse(name.data() ? std::string(name.data()) : std::string());
    renderer->ArrangeOrientationsCounterClockwise();
    return renderer;
}

wxRect2DDouble BoundsOf(const SvgPathRenderer& renderer)
{
    double x1, y1, x2, y2;
    renderer.BoundingRect(x1, y1, x2, y2);
    return Rect2DFromCorners(wxRealPoint(x1, y1), wxRealPoint(x2, y2));
}

// Creates the entry when the path has none, so a picture that was never cached can be marked too.
// The data length goes to 0 because IsPictureCached judges by it alone.
void MarkUnreadable(const wxString& path)
{
    PictureEntry& entry = Cache()[path];
    entry.unreadable = true;
    entry.contents.SetDataLen(0);
    entry.parsed.reset();
}

}  // namespace

int TruncateToPixel(const SCReal& v)
{
    // NaN is the one value unequal to itself, so it gives 0. Clamping comes before the cast
    // because converting a double outside the range of int is undefined; -2.7 gives -2.
    const double limit = kPixelLimit, x = PixelCoordinate(v);
    return x == x ? static_cast<int>(std::trunc(std::clamp(x, -limit, limit))) : 0;
}

bool IsPictureCached(const wxString& path)
{
    const PictureEntry* entry = Find(path);
    return entry && entry->contents.GetDataLen() > 0;
}

bool IsPictureUnreadable(const wxString& path)
{
    const PictureEntry* entry = Find(path);
    return entry && entry->unreadable;
}

bool LoadPicture(const wxString& path)
{
    if (IsPictureCached(path) || IsPictureUnreadable(path))
        return false;
    // Archive paths ("...#zip:name") need an archive handler.
    EnsureArchiveHandler();
    wxLogNull quiet;  // a missing file is a false answer, not a message box
    wxFileSystem fs;
    // The stream belongs to the file object, so file has to live until the reading is done.
    const std::unique_ptr<wxFSFile> file(fs.OpenFile(path, wxFS_READ));
    wxInputStream* stream = file ? file->GetStream() : nullptr;
    if (stream == nullptr)
        return false;
    const wxFileOffset size = stream->GetSize();
    // Sizes from 1 to 268435456 bytes (1 << 28) pass. Testing for 0 or less first keeps a negative
    // size from turning into a huge unsigned one. A refused size does not mark the path.
    if (size <= 0 || static_cast<unsigned long long>(size) > (std::size_t{1} << 28))
        return false;
    // The entry exists from here on, but counts as not cached until UngetWriteBuf sets a length
    // above 0.
    PictureEntry& entry = Cache()[path];
    void* data = entry.contents.GetWriteBuf(static_cast<std::size_t>(size));
    if (data == nullptr)
        return false;
    stream->Read(data, static_cast<std::size_t>(size));
    const std::size_t read = stream->LastRead();
    // A short read leaves the entry empty, so a later call tries again.
    if (read != static_cast<std::size_t>(size)) {
        entry.contents.UngetWriteBuf(0);
        return false;
    }
    entry.contents.UngetWriteBuf(read);
    try {
        entry.parsed = ParseBuffer(entry.contents);
    } catch (...) {
        // Without the mark the entry would count as cached, with a length above 0 but no parse
        // behind it.
        MarkUnreadable(path);
        throw;
    }
    entry.bounds = BoundsOf(*entry.parsed);
    return true;
}

wxRect2DDouble GetPictureBounds(const wxString& path)
{
    if (IsPictureCached(path))
        return Find(path)->bounds;
    try {
        // Measures a temporary parse and stores nothing, so a path that is not cached is parsed
        // anew by the next call.
        return BoundsOf(*ParseByName(path));
    } catch (...) {
        MarkUnreadable(path);
        throw;
    }
}

void ParsePictureBuffer(SvgParser& parser, const wxMemoryBuffer& buffer)
{
    try {
        parser.ParseBuffer(buffer.GetData(), buffer.GetDataLen());
    } catch (const std::bad_alloc&) {
        throw SvgException("Couldn't allocate memory for parser");
    }
    for (char16_t& c : parser.Title())
        if (c < u' ')
            c = u' ';
}

bool DrawPicture(const wxString& path, ktDC* dc, const transform& toDevice)
{
    if (IsPictureUnreadable(path))
        return true;
    std::shared_ptr<const SvgPathRenderer> renderer;
    if (IsPictureCached(path)) {
        renderer = Find(path)->parsed;
    } else {
        try {
            renderer = ParseByName(path);
        } catch (const std::exception&) {
            MarkUnreadable(path);
            return true;
        }
    }
    // With no context a readable picture still answers false, since the answer tells only whether
    // it could be read.
    if (!renderer || dc == nullptr)
        return renderer == nullptr;
    const std::vector<SvgPathAttributes>& paths = renderer->Paths();
    std::vector<wxPoint> points;
    for (const SvgPathAttributes& attributes : paths) {
        points.clear();
        wxPoint first;
        for (std::size_t i = attributes.firstVertex; i < renderer->VertexCount(); ++i) {
            const SvgVertex& v = renderer->Vertex(i);
            if (v.command == SvgPathRenderer::kStop)
                break;
            // The coordinates of such a vertex are ignored; it repeats the path's first point, so
            // A, B, C and this vertex give the line A, B, C, A.
            if (v.command & 0x40) {
                if (!points.empty())
                    points.push_back(first);
                continue;
            }
            double x = v.x, y = v.y;
            // The path's own transform works in picture coordinates and has to come before the one
            // to device pixels.
            attributes.transform.Transform(x, y);
            const s_point device = TransformPoint(toDevice, s_point(x, y));
            points.emplace_back(TruncateToPixel(device.x), TruncateToPixel(device.y));
            if (points.size() == 1)
                first = points.front();
        }
        dc->DrawLines(static_cast<int>(points.size()), points.data(), 0, 0);
    }
    return false;
}

void DrawTransformedPolygons(ktDC* dc, const vxPolygonSet& polygons, const transform& toDevice, bool filled)
{
    if (dc == nullptr)
        return;
    std::vector<wxPoint> points;
    for (const std::vector<s_point>& polygon : polygons) {
        if (polygon.empty())
            continue;
        points.clear();
        for (const s_point& p : polygon) {
            const s_point device = TransformPoint(toDevice, p);
            points.emplace_back(TruncateToPixel(device.x), TruncateToPixel(device.y));
        }
        if (filled)
            dc->DrawPolygon(static_cast<int>(points.size()), points.data(), 0, 0, true, wxODDEVEN_RULE);
        else
            dc->DrawLines(static_cast<int>(points.size()), points.data(), 0, 0);
    }
}
