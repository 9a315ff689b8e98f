/*
 * Serves a disc as a bitmap copy: DrawKeptDisc rules out unsuitable targets, searches the kept
 * pictures for an equal key, has MakeDisc render one on a miss, and copies the result. A picture
 * that cannot be rendered is not kept, so a later call tries again. The pictures live in one
 * static vector, and a pointer into it holds only until MakeDisc next adds or clears.
 */
#include "drawing/dc/ktKeptDiscs.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <wx/graphics.h>
#include <wx/image.h>

#include "toolkit/wxGCDCEx.h"

namespace {

// Everything the picture depends on.
struct DiscKey {
    int radius = 0;
    wxPen pen;
    wxBrush brush;
    bool offset = false;
    wxGraphicsRenderer* renderer = nullptr;

    // The renderer belongs to the key because a graphics bitmap is tied to the renderer that made
    // it. Colours and alpha are compared separately, so pens differing only in transparency get
    // separate pictures.
    bool operator==(const DiscKey& other) const
    {
        return radius == other.radius && offset == other.offset && renderer == other.renderer &&
               pen == other.pen && brush == other.brush && pen.GetColour() == other.pen.GetColour() &&
               pen.GetColour().Alpha() == other.pen.GetColour().Alpha() &&
               brush.GetColour() == other.brush.GetColour() &&
               brush.GetColour().Alpha() == other.brush.GetColour().Alpha();
    }
};

struct KeptDisc {
    DiscKey key;
    // Picture side and the margin around the disc's box.
    int side = 0, margin = 0;
    wxGraphicsBitmap picture;
};

std::vector<KeptDisc>& Kept()
{
    static std::vector<KeptDisc> kept;
    return kept;
}

bool IsPlain(const wxPen& pen)
{
    return pen.IsOk() && (pen.GetStyle() == wxPENSTYLE_SOLID || pen.GetStyle() == wxPENSTYLE_TRANSPARENT);
}

bool IsPlain(const wxBrush& brush)
{
    return brush.IsOk() && (brush.GetStyle() == wxBRUSHSTYLE_SOLID || brush.GetStyle() == wxBRUSHSTYLE_TRANSPARENT);
}

// The graphics context's user space is the device's, moved by whole pixels.
bool IsWholePixelShift(const wxGraphicsContext& graphics)
{
    wxDouble a = 0, b = 0, c = 0, d = 0, tx = 0, ty = 0;
    graphics.GetTransform().Get(&a, &b, &c, &d, &tx, &ty);
    return a == 1 && b == 0 && c == 0 && d == 1 && tx == std::floor(tx) && ty == std::floor(ty);
}

// For radius 3 and a pen one pixel wide the margin is 3 and the side 12, which leaves room for the
// stroke outside the disc's box. A null answer leaves the kept pictures as they were.
const KeptDisc* MakeDisc(const DiscKey& key)
{
    const int penWidth = key.pen.GetStyle() == wxPENSTYLE_TRANSPARENT ? 0 : std::max(1, key.pen.GetWidth());
    const int margin = penWidth + 2;
    const int side = 2 * key.radius + 2 * margin;
    wxImage image(side, side);
    image.InitAlpha();
    std::memset(image.GetAlpha(), 0, static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    {
        // The inner block destroys the context before the image is read, because that is when its
        // drawing is sure to have reached the image.
        std::unique_ptr<wxGraphicsContext> graphics(key.renderer->CreateContextFromImage(image));
        if (!graphics)
            return nullptr;
        graphics->EnableOffset(key.offset);
        graphics->SetPen(key.pen);
        graphics->SetBrush(key.brush);
        graphics->DrawEllipse(margin, margin, 2 * key.radius, 2 * key.radius);
    }
    wxGraphicsBitmap picture = key.renderer->CreateBitmapFromImage(image);
    if (picture.IsNull())
        return nullptr;
    std::vector<KeptDisc>& kept = Kept();
    if (kept.size() >= static_cast<std::size_t>(kKeptDiscLimit))
        kept.clear();
    kept.push_back({key, side, margin, picture});
    return &kept.back();
}

} // namespace

bool DrawKeptDisc(wxDC& dc, int x, int y, int r)
{
    if (r < 1 || r > kKeptDiscMaxRadius)
        return false;
    auto* extended = dynamic_cast<wxGCDCEx*>(&dc);
    wxGraphicsContext* graphics = dc.GetGraphicsContext();
    if (extended == nullptr || extended->GetTargetDC() != nullptr || graphics == nullptr ||
        graphics->GetRenderer() == nullptr || dc.GetLogicalFunction() != wxCOPY ||
        dc.GetContentScaleFactor() != 1 || graphics->GetAntialiasMode() != wxANTIALIAS_DEFAULT ||
        graphics->GetCompositionMode() != wxCOMPOSITION_OVER || !IsWholePixelShift(*graphics))
        return false;
    const wxPen& pen = dc.GetPen();
    const wxBrush& brush = dc.GetBrush();
    if (!IsPlain(pen) || !IsPlain(brush))
        return false;
    // As the graphics context offsets its strokes (odd pen widths by half a
    // pixel) with this pen.
    const bool offset = graphics->OffsetEnabled();
    const DiscKey key{r, pen, brush, offset, graphics->GetRenderer()};
    const KeptDisc* disc = nullptr;
    for (const KeptDisc& kept : Kept())
        if (kept.key == key) {
            disc = &kept;
            break;
        }
    if (disc == nullptr && (disc = MakeDisc(key)) == nullptr)
        return false;
    // Stepping back by the margin puts the disc's box at x - r: for x 50, r 3 and margin 3 the
    // picture starts at 44 and the box at 47.
    graphics->DrawBitmap(disc->picture, x - r - disc->margin, y - r - disc->margin, disc->side, disc->side);
    // Drawing straight on the graphics context bypasses the DC's own bounds, so the box is added
    // here.
    dc.CalcBoundingBox(x - r, y - r);
    dc.CalcBoundingBox(x + r, y + r);
    return true;
}

int CountKeptDiscs() { return static_cast<int>(Kept().size()); }
