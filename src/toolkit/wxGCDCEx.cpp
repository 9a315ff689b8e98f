/*
 * A graphics-context DC that computes its own bounding boxes, can hand blits to another DC and
 * reuses graphics pens, brushes and fonts. The shape methods draw through DrawKeepingBox, which
 * undoes what the base class did to the box, and then add their own extents. The setters for pen,
 * brush and font share FindOrMake for their lists of made objects, after KeepMadeFor has dropped
 * those belonging to another context.
 */
#include "toolkit/wxGCDCEx.h"

#include <wx/dcmemory.h>
#include <wx/dcprint.h>

#include "toolkit/PixelGeometry.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxGCDCEx, wxDC);

// The wxDC base takes ownership of the implementation object and deletes it.
wxGCDCEx::wxGCDCEx() : wxDC(new wxGCDCImplEx(this)) {}
wxGCDCEx::wxGCDCEx(const wxWindowDC& dc) : wxDC(new wxGCDCImplEx(this, dc)) {}
wxGCDCEx::wxGCDCEx(const wxMemoryDC& dc) : wxDC(new wxGCDCImplEx(this, dc)) {}
#if wxUSE_PRINTING_ARCHITECTURE
wxGCDCEx::wxGCDCEx(const wxPrinterDC& dc) : wxDC(new wxGCDCImplEx(this, dc)) {}
#endif

wxGCDCImplEx* wxGCDCEx::SetTargetDC(wxDC* target)
{
    // Every constructor makes a wxGCDCImplEx.
    auto* impl = static_cast<wxGCDCImplEx*>(GetImpl());
    impl->SetTargetDC(target);
    return impl;
}

wxDC* wxGCDCEx::GetTargetDC() const { return static_cast<const wxGCDCImplEx*>(GetImpl())->GetTargetDC(); }

// Saves the box, runs the drawing and puts the box back, including whether it was valid. Callers
// add their extents afterwards; anything added inside the callback would be lost.
template <typename Draw>
void wxGCDCImplEx::DrawKeepingBox(Draw draw)
{
    const bool valid = m_isBBoxValid;
    const wxCoord minX = m_minX, minY = m_minY, maxX = m_maxX, maxY = m_maxY;
    draw();
    m_isBBoxValid = valid;
    m_minX = minX;
    m_minY = minY;
    m_maxX = maxX;
    m_maxY = maxY;
}

void wxGCDCImplEx::DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc)
{
    // The end points alone would not do for the box, as an arc can bulge beyond both of them.
    const auto [low, high] = ArcExtentCorners(wxPoint(x1, y1), wxPoint(x2, y2), wxPoint(xc, yc));
    DrawKeepingBox([&] { wxGCDCImpl::DoDrawArc(x1, y1, x2, y2, xc, yc); });
    CalcBoundingBox(low.x, low.y);
    CalcBoundingBox(high.x, high.y);
}

void wxGCDCImplEx::DoDrawEllipse(wxCoord x, wxCoord y, wxCoord w, wxCoord h)
{
    DrawKeepingBox([&] { wxGCDCImpl::DoDrawEllipse(x, y, w, h); });
    // The box follows the given rectangle and not the pen width: x = 10, y = 20, w = 30, h = 40
    // adds the corners (10, 20) and (40, 60).
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + w, y + h);
}

void wxGCDCImplEx::DoDrawLines(int n, const wxPoint points[], wxCoord dx, wxCoord dy)
{
    DrawKeepingBox([&] { wxGCDCImpl::DoDrawLines(n, points, dx, dy); });
    // The offset counts towards the box: a point at x = 5 with dx = 10 adds 15. With n = 0 the box
    // stays as it was.
    for (int i = 0; i < n; ++i)
        CalcBoundingBox(points[i].x + dx, points[i].y + dy);
}

void wxGCDCImplEx::DoDrawPolygon(int n, const wxPoint points[], wxCoord dx, wxCoord dy, wxPolygonFillMode rule)
{
    DrawKeepingBox([&] { wxGCDCImpl::DoDrawPolygon(n, points, dx, dy, rule); });
    for (int i = 0; i < n; ++i)
        CalcBoundingBox(points[i].x + dx, points[i].y + dy);
}

bool wxGCDCImplEx::DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source, wxCoord xsrc,
                          wxCoord ysrc, wxRasterOperationMode rop, bool useMask, wxCoord xsrcMask, wxCoord ysrcMask)
{
    if (m_target != nullptr) {
        // The target may draw on the same surface state (on GTK 3 a memory
        // or window context shares its Cairo context): take this context's
        // own mapping off while the target draws, so only the target's counts.
        if (m_graphicContext == nullptr)
            return m_target->Blit(xdest, ydest, width, height, source, xsrc, ysrc, rop, useMask, xsrcMask, ysrcMask);
        m_graphicContext->PushState();
        // m_matrixOriginal is the context's transform without this DC's scale and origin.
        // PushState must come first, so that PopState can bring the current mapping back.
        m_graphicContext->SetTransform(m_matrixOriginal);
        const bool done =
            m_target->Blit(xdest, ydest, width, height, source, xsrc, ysrc, rop, useMask, xsrcMask, ysrcMask);
        m_graphicContext->PopState();
        return done;
    }
    // Without a target this is a stretch blit whose source and destination sizes are equal, so
    // nothing is scaled.
    return DoStretchBlit(xdest, ydest, width, height, source, xsrc, ysrc, width, height, rop, useMask, xsrcMask,
                         ysrcMask);
}

namespace {

// Once this many are kept, the kept ones are dropped and made anew.
constexpr std::size_t kMadeLimit = 64;

// Searches the list in order and calls make only on a miss. The result is returned by value, so it
// stays usable when the list later grows or is cleared.
template <class Style, class Made, class Make>
Made FindOrMake(std::vector<std::pair<Style, Made>>& made, const Style& style, Make make)
{
    for (const auto& [kept, object] : made)
        if (kept == style)
            return object;
    // Keeps the list and its linear search short: with 64 styles kept, a 65th distinct one empties
    // the list and is then its single entry.
    if (made.size() >= kMadeLimit)
        made.clear();
    made.emplace_back(style, make());
    return made.back().second;
}

}  // namespace

void wxGCDCImplEx::KeepMadeFor(wxGraphicsContext* context)
{
    // Each setter calls this before looking up, so an object made on one context is not found
    // again after a switch to another.
    if (m_madeOn == context)
        return;
    m_madePens.clear();
    m_madeBrushes.clear();
    m_madeFonts.clear();
    m_madeOn = context;
}

void wxGCDCImplEx::SetPen(const wxPen& pen)
{
    // Recorded even without a graphics context, so the DC still knows its current pen; SetFont and
    // SetBrush do the same.
    m_pen = pen;
    if (m_graphicContext == nullptr)
        return;
    KeepMadeFor(m_graphicContext);
    // An invalid or transparent pen becomes the null pen and takes no place in the list.
    if (!pen.IsOk() || pen.GetStyle() == wxPENSTYLE_TRANSPARENT)
        m_graphicContext->SetPen(wxNullGraphicsPen);
    else
        m_graphicContext->SetPen(FindOrMake(m_madePens, pen, [&] { return m_graphicContext->CreatePen(pen); }));
}

bool wxGCDCImplEx::FontStyle::operator==(const FontStyle& other) const
{
    // The colour is part of the key because a graphics font is created with its text colour; the
    // same font in red and in black needs two entries.
    if (colour != other.colour)
        return false;
    // True at once when both fonts share their data, which spares the attribute comparison below.
    if (font.IsSameAs(other.font))
        return true;
    // The toolkit's own comparison measures text on the screen for the pixel
    // size, and rounds the size to whole points.
    const wxFont& f = other.font;
    // Validity is tested first because the getters need a valid font. Sizes are compared
    // unrounded, so 10 and 10.4 points remain different styles.
    return font.IsOk() && f.IsOk() && font.GetFractionalPointSize() == f.GetFractionalPointSize() &&
           font.GetFamily() == f.GetFamily() && font.GetStyle() == f.GetStyle() &&
           font.GetNumericWeight() == f.GetNumericWeight() && font.GetUnderlined() == f.GetUnderlined() &&
           font.GetStrikethrough() == f.GetStrikethrough() && font.GetEncoding() == f.GetEncoding() &&
           font.GetFaceName() == f.GetFaceName();
}

void wxGCDCImplEx::SetFont(const wxFont& font)
{
    m_font = font;
    if (m_graphicContext == nullptr)
        return;
    KeepMadeFor(m_graphicContext);
    if (!font.IsOk())
        m_graphicContext->SetFont(wxNullGraphicsFont);
    else
        m_graphicContext->SetFont(FindOrMake(m_madeFonts, FontStyle{font, m_textForegroundColour}, [&] {
            return m_graphicContext->CreateFont(font, m_textForegroundColour);
        }));
}

void wxGCDCImplEx::SetTextForeground(const wxColour& colour)
{
    // An invalid colour is never kept: the toolkit draws with it unchecked.
    if (!colour.IsOk() || colour == m_textForegroundColour)
        return;
    // Must be set before SetFont, which reads it for both the key and the new font. Without that
    // call, text would keep the old colour until the next font change.
    m_textForegroundColour = colour;
    SetFont(m_font);
}

void wxGCDCImplEx::SetBrush(const wxBrush& brush)
{
    m_brush = brush;
    if (m_graphicContext == nullptr)
        return;
    // Like the pen's, this lookup must follow the check for a new context, or a brush made on the
    // previous one could be returned.
    KeepMadeFor(m_graphicContext);
    if (!brush.IsOk() || brush.GetStyle() == wxBRUSHSTYLE_TRANSPARENT)
        m_graphicContext->SetBrush(wxNullGraphicsBrush);
    else
        m_graphicContext->SetBrush(
            FindOrMake(m_madeBrushes, brush, [&] { return m_graphicContext->CreateBrush(brush); }));
}
