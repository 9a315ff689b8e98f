// The metafile writer's drawing: text with its advances, the shapes and
// bitmaps as DIBs (blended when they have alpha or a mask).
#include "platform/EmfWriterDC.h"

#include <algorithm>
#include <cmath>

#include <wx/image.h>

#include "platform/EmfWriterDCHelpers.h"

using emf::Clamp32;
using emf::ColourRef;
using emf::kPi;
using emf::kSourceCopy;
using emf::ToUtf16;

// ---- Text -----------------------------------------------------------------------

void EmfWriterDCImpl::Measure(const wxFont* font) const
{
    // A null or invalid font falls back to the context's own, and an invalid one of those to the
    // normal font. The font stays set on the shared measuring DC afterwards, so every measuring
    // method calls this first instead of relying on what the last call left.
    const wxFont& chosen = font != nullptr && font->IsOk() ? *font : m_font;
    m_measure.SetFont(chosen.IsOk() ? chosen : *wxNORMAL_FONT);
}

void EmfWriterDCImpl::DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent,
                                      wxCoord* externalLeading, const wxFont* font) const
{
    Measure(font);
    m_measure.GetTextExtent(text, width, height, descent, externalLeading);
}

bool EmfWriterDCImpl::DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const
{
    // The widths are cumulative: entry i is the extent from the start of the text through
    // character i. WriteTextLine takes differences of them to get its advances.
    Measure(nullptr);
    return m_measure.GetPartialTextExtents(text, widths);
}

wxCoord EmfWriterDCImpl::GetCharHeight() const
{
    Measure(nullptr);
    return m_measure.GetCharHeight();
}

wxCoord EmfWriterDCImpl::GetCharWidth() const
{
    Measure(nullptr);
    return m_measure.GetCharWidth();
}

void EmfWriterDCImpl::DoDrawText(const wxString& text, wxCoord x, wxCoord y) { DoDrawRotatedText(text, x, y, 0); }

void EmfWriterDCImpl::DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle)
{
    if (!Drawing() || text.empty())
        return;
    // The font is selected before any line is written because the angle belongs to the font
    // object, not to the text record.
    SelectFont(angle);
    SetTextState();
    // The '\0' turns off wxSplit's escape character, so backslashes in the text survive. An empty
    // line stays in the array and writes no record, but its index still counts, which leaves the
    // blank line's height.
    const wxArrayString lines = wxSplit(text, '\n', '\0');
    const double lineHeight = GetCharHeight();
    const double radians = angle * kPi / 180;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines follow each other across the baseline's direction.
        const double offset = static_cast<double>(i) * lineHeight;
        // With a line height of 16, the second line at angle 0 starts at (x, y + 16). At 90
        // degrees the text runs upwards and the second line starts at (x + 16, y). The offset is
        // added in logical units, before Device maps the point.
        const DevicePoint at =
            Device(x + static_cast<wxCoord>(std::lround(offset * std::sin(radians))),
                   y + static_cast<wxCoord>(std::lround(offset * std::cos(radians))));
        WriteTextLine(lines[i], at, angle);
    }
    CalcBoundingBox(x, y);
}

void EmfWriterDCImpl::WriteTextLine(const wxString& text, DevicePoint at, double angle)
{
    if (text.empty())
        return;
    const std::u16string units = ToUtf16(text);
    wxArrayInt extents;
    DoGetPartialTextExtents(text, extents);
    wxCoord w = 0, h = 0;
    DoGetTextExtent(text, &w, &h);
    // Advances in pixels, one per UTF-16 unit (the second of a pair gets 0).
    std::vector<std::int32_t> advances;
    std::int32_t previous = 0;
    std::size_t index = 0;
    // The loop goes by whole characters while the record counts UTF-16 units. A character from
    // 0x10000 up pushes two advances, so the list stays as long as `units`, as the record
    // requires.
    for (const wxUniChar c : text) {
        // Should the extents be shorter than the text, the remaining characters take the full
        // width as their position; the first of them gets what is left and the others 0.
        const double logical = index < extents.size() ? extents[index] : w;
        const std::int32_t position = DeviceLength(logical, false);
        // Differences of rounded positions, not rounded widths: the rounding errors don't add up,
        // and the advances sum exactly to the last position. Positions 10, 17 and 25 give advances
        // 10, 7 and 8.
        advances.push_back(position - previous);
        if (c.GetValue() >= 0x10000)
            advances.push_back(0);
        previous = position;
        ++index;
    }
    const std::int32_t width = DeviceLength(w, false), height = DeviceLength(h, true);
    // The box below is upright, so it can stand for the text's background only when the text isn't
    // rotated.
    const bool opaque = m_backgroundMode == wxBRUSHSTYLE_SOLID && angle == 0;
    // The string starts right after the fixed part: 8 bytes of type and size, 28 of bounds, mode
    // and scales, and 40 of text fields. Adding a field before the string means changing this
    // number.
    const std::uint32_t stringOffset = 76;
    // Three units take 6 bytes, rounded up to 8, so their advances start at 84. The Pad() after
    // the string must reach this same offset.
    const std::uint32_t dxOffset = stringOffset + static_cast<std::uint32_t>((units.size() * 2 + 3) / 4 * 4);
    m_out.Begin(kEmrExtTextOutW);
    m_out.Rect(at.x, at.y, at.x + width, at.y + height);
    m_out.U32(1);  // GM_COMPATIBLE
    m_out.F32(0);
    m_out.F32(0);
    m_out.I32(at.x);
    m_out.I32(at.y);
    m_out.U32(static_cast<std::uint32_t>(units.size()));
    m_out.U32(stringOffset);
    m_out.U32(opaque ? 0x2 : 0);  // ETO_OPAQUE fills the box with the background colour
    m_out.Rect(at.x, at.y, at.x + width, at.y + height);
    m_out.U32(dxOffset);
    for (const char16_t c : units)
        m_out.U16(static_cast<std::uint16_t>(c));
    m_out.Pad();
    for (const std::int32_t advance : advances)
        m_out.I32(advance);
    m_out.End();
}

// ---- Shapes -----------------------------------------------------------------------

void EmfWriterDCImpl::Clear()
{
    if (!Drawing())
        return;
    // The background brush over the whole picture, then the context's own
    // pen and brush again.
    const wxPen pen = m_pen;
    // Copies, since the SetPen and SetBrush calls below replace the members.
    const wxBrush brush = m_brush;
    SetPen(*wxTRANSPARENT_PEN);
    SetBrush(m_backgroundBrush.IsOk() ? m_backgroundBrush : *wxWHITE_BRUSH);
    SelectPenIfChanged();
    SelectBrushIfChanged();
    m_out.Begin(kEmrRectangle);
    // GDI leaves out a rectangle's right and bottom edge, and with a null pen it fills one pixel
    // less again each way. For a 100 x 50 picture, 101 x 51 therefore covers columns 0 to 99 and
    // rows 0 to 49.
    m_out.Rect(0, 0, m_width + 1, m_height + 1);
    m_out.End();
    // Going through the setters lets the next shape see that its pen and brush must be selected
    // again.
    SetPen(pen);
    SetBrush(brush);
}

void EmfWriterDCImpl::DoDrawPoint(wxCoord x, wxCoord y)
{
    if (!Drawing())
        return;
    const DevicePoint p = Device(x, y);
    m_out.Begin(kEmrSetPixelV);
    m_out.I32(p.x);
    m_out.I32(p.y);
    // The pixel record carries its own colour, so no pen has to be selected for it.
    m_out.U32(ColourRef(m_pen.IsOk() ? m_pen.GetColour() : *wxBLACK));
    m_out.End();
    CalcBoundingBox(x, y);
}

void EmfWriterDCImpl::DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2)
{
    const wxPoint points[2] = {wxPoint(x1, y1), wxPoint(x2, y2)};
    DoDrawLines(2, points, 0, 0);
}

void EmfWriterDCImpl::WritePoints(std::uint32_t type, int n, const wxPoint points[], wxCoord dx, wxCoord dy)
{
    // Callers must pass at least one point, or the bounds would keep their extreme starting
    // values; both callers refuse n < 2. They also select pen, brush and fill mode first, as those
    // steps may write records of their own.
    std::vector<DevicePoint> device(static_cast<std::size_t>(n));
    std::int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (int i = 0; i < n; ++i) {
        device[i] = Device(points[i].x + dx, points[i].y + dy);
        left = std::min(left, device[i].x);
        right = std::max(right, device[i].x);
        top = std::min(top, device[i].y);
        bottom = std::max(bottom, device[i].y);
        CalcBoundingBox(points[i].x + dx, points[i].y + dy);
    }
    m_out.Begin(type);
    m_out.Rect(left, top, right, bottom);
    m_out.U32(static_cast<std::uint32_t>(n));
    for (const DevicePoint& p : device) {
        m_out.I32(p.x);
        m_out.I32(p.y);
    }
    m_out.End();
}

void EmfWriterDCImpl::DoDrawLines(int n, const wxPoint points[], wxCoord dx, wxCoord dy)
{
    // A line without a visible pen shows nothing, so no record is written. DoDrawPolygon has no
    // such test, because its brush can still fill the shape.
    if (!Drawing() || n < 2 || !m_pen.IsOk() || m_pen.IsTransparent())
        return;
    SelectPenIfChanged();
    WritePoints(kEmrPolyline, n, points, dx, dy);
}

void EmfWriterDCImpl::DoDrawPolygon(int n, const wxPoint points[], wxCoord dx, wxCoord dy, wxPolygonFillMode rule)
{
    if (!Drawing() || n < 2)
        return;
    SelectPenIfChanged();
    SelectBrushIfChanged();
    SetFillMode(rule);
    WritePoints(kEmrPolygon, n, points, dx, dy);
}

void EmfWriterDCImpl::WriteBox(std::uint32_t type, wxCoord x, wxCoord y, wxCoord w, wxCoord h)
{
    // Selecting may write whole records, so it has to come before Begin: records can't nest in the
    // buffer.
    SelectPenIfChanged();
    SelectBrushIfChanged();
    const DevicePoint a = Device(x, y), b = Device(x + w, y + h);
    m_out.Begin(type);
    // The corners are sorted because a negative size or a mirrored axis swaps them: x = 10 with w
    // = -4 gives left 6 and right 10 when the mapping changes nothing. The record is left open on
    // purpose, so that the rounded rectangle can append its corner size; each caller must call
    // End().
    m_out.Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + w, y + h);
}

void EmfWriterDCImpl::DoDrawRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h)
{
    if (!Drawing())
        return;
    WriteBox(kEmrRectangle, x, y, w, h);
    m_out.End();
}

void EmfWriterDCImpl::DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double radius)
{
    if (!Drawing())
        return;
    // A negative radius is a proportion of the shorter side.
    if (radius < 0)
        radius = -radius * std::min(std::abs(w), std::abs(h));
    WriteBox(kEmrRoundRect, x, y, w, h);
    // The record wants the width and height of the corner ellipse, hence twice the radius. A
    // radius of -0.25 on a 40 x 20 box becomes 5 above and is written as 10 x 10 when the scale is
    // 1.
    m_out.I32(DeviceLength(2 * radius, false));
    m_out.I32(DeviceLength(2 * radius, true));
    m_out.End();
}

void EmfWriterDCImpl::DoDrawEllipse(wxCoord x, wxCoord y, wxCoord w, wxCoord h)
{
    if (!Drawing())
        return;
    WriteBox(kEmrEllipse, x, y, w, h);
    m_out.End();
}

void EmfWriterDCImpl::WriteArc(const wxRect& box, DevicePoint start, DevicePoint end, bool filled)
{
    SelectPenIfChanged();
    SelectBrushIfChanged();
    const DevicePoint a = Device(box.x, box.y), b = Device(box.x + box.width, box.y + box.height);
    // A pie joins the arc's ends to the centre and fills the sector; an arc is only the curve. The
    // points needn't lie exactly on the ellipse, since GDI uses only their direction from its
    // centre, so rounding them does little harm.
    m_out.Begin(filled ? kEmrPie : kEmrArc);
    m_out.Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    m_out.I32(start.x);
    m_out.I32(start.y);
    m_out.I32(end.x);
    m_out.I32(end.y);
    m_out.End();
    CalcBoundingBox(box.x, box.y);
    CalcBoundingBox(box.x + box.width, box.y + box.height);
}

void EmfWriterDCImpl::DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc)
{
    if (!Drawing())
        return;
    // The radius comes from the start point alone; the end point only gives a direction. Centre
    // (50, 50) and start (53, 54) give radius 5 and the box (45, 45, 10, 10).
    const double r = std::hypot(double(x1 - xc), double(y1 - yc));
    const auto ri = static_cast<wxCoord>(std::lround(r));
    const wxRect box(xc - ri, yc - ri, 2 * ri, 2 * ri);
    // The same end points: the whole circle.
    if (x1 == x2 && y1 == y2) {
        DoDrawEllipse(box.x, box.y, box.width, box.height);
        return;
    }
    const bool filled = m_brush.IsOk() && !m_brush.IsTransparent();
    WriteArc(box, Device(x1, y1), Device(x2, y2), filled);
}

void EmfWriterDCImpl::DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double sa, double ea)
{
    if (!Drawing())
        return;
    // Angles count anticlockwise from three o'clock, as the records' arcs run.
    const double cx = x + w / 2.0, cy = y + h / 2.0;
    const double s = sa * kPi / 180, e = ea * kPi / 180;
    auto at = [&](double angle) {
        // The sine is subtracted because y grows downwards: in a 100 x 50 box at the origin, 90
        // degrees gives (50, 0), the top.
        return Device(static_cast<wxCoord>(std::lround(cx + std::cos(angle) * w / 2.0)),
                      static_cast<wxCoord>(std::lround(cy - std::sin(angle) * h / 2.0)));
    };
    // A full turn is drawn as an ellipse, because its end points coincide and would no longer tell
    // how far the arc sweeps.
    if (std::fabs(ea - sa) >= 360) {
        DoDrawEllipse(x, y, w, h);
        return;
    }
    const bool filled = m_brush.IsOk() && !m_brush.IsTransparent() && sa != ea;
    WriteArc(wxRect(x, y, w, h), at(s), at(e), filled);
}

// ---- Bitmaps ------------------------------------------------------------------------

void EmfWriterDCImpl::WriteImage(const wxImage& image, DevicePoint at, wxSize size)
{
    const int w = image.GetWidth(), h = image.GetHeight();
    if (w <= 0 || h <= 0 || size.x <= 0 || size.y <= 0)
        return;
    const bool alpha = image.HasAlpha();
    const int bytesPerPixel = alpha ? 4 : 3;
    // Rows of a DIB are padded to four bytes: 3 pixels of 3 bytes take 9, stored as 12. With alpha
    // a row is already a multiple of four. The Pad() after each row must give the same length, or
    // bitsSize would be wrong.
    const std::uint32_t stride = static_cast<std::uint32_t>((w * bytesPerPixel + 3) / 4 * 4);
    const std::uint32_t bitsSize = stride * static_cast<std::uint32_t>(h);
    // The size of each record's fixed part, type and size included. The 40-byte bitmap header
    // follows it and the pixels follow that, so these offsets must change with any field added
    // below.
    const std::uint32_t fixed = alpha ? 108 : 80;
    const std::uint32_t bitsOffset = fixed + 40;
    m_out.Begin(alpha ? kEmrAlphaBlend : kEmrStretchDIBits);
    // Bounds include their last pixel, hence the -1: an image 5 wide at x = 10 covers 10 to 14.
    m_out.Rect(at.x, at.y, at.x + size.x - 1, at.y + size.y - 1);
    if (alpha) {
        m_out.I32(at.x);
        m_out.I32(at.y);
        m_out.I32(size.x);
        m_out.I32(size.y);
        m_out.U32(0x01FF0000);  // source over, constant alpha 255, per-pixel alpha
        m_out.I32(0);
        m_out.I32(0);
        for (const float v : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f})
            m_out.F32(v);
        m_out.U32(0);  // background colour
        m_out.U32(0);  // DIB_RGB_COLORS
        m_out.U32(fixed);
        m_out.U32(40);
        m_out.U32(bitsOffset);
        m_out.U32(bitsSize);
        m_out.I32(w);
        m_out.I32(h);
    } else {
        // The two records order their fields differently: here the destination size comes last,
        // while the blend record has it right after the position.
        m_out.I32(at.x);
        m_out.I32(at.y);
        m_out.I32(0);
        m_out.I32(0);
        m_out.I32(w);
        m_out.I32(h);
        m_out.U32(fixed);
        m_out.U32(40);
        m_out.U32(bitsOffset);
        m_out.U32(bitsSize);
        m_out.U32(0);  // DIB_RGB_COLORS
        m_out.U32(kSourceCopy);
        m_out.I32(size.x);
        m_out.I32(size.y);
    }
    // The bitmap header, then the rows bottom-up as BGR(A).
    const std::uint32_t perMetre = static_cast<std::uint32_t>(std::lround(m_dpi / 0.0254));
    m_out.U32(40);
    m_out.I32(w);
    // A positive height marks the rows as bottom-up, which the loop below must match by starting
    // at the last row.
    m_out.I32(h);
    m_out.U16(1);
    m_out.U16(static_cast<std::uint16_t>(bytesPerPixel * 8));
    m_out.U32(0);  // BI_RGB
    m_out.U32(bitsSize);
    m_out.U32(perMetre);
    m_out.U32(perMetre);
    m_out.U32(0);
    m_out.U32(0);
    const unsigned char* rgb = image.GetData();
    const unsigned char* a = alpha ? image.GetAlpha() : nullptr;
    for (int row = h - 1; row >= 0; --row) {
        for (int col = 0; col < w; ++col) {
            const std::size_t i = static_cast<std::size_t>(row) * w + col;
            const unsigned opacity = a != nullptr ? a[i] : 255;
            // Blending wants the colours premultiplied by their alpha.
            for (const int channel : {2, 1, 0})
                m_out.U8(static_cast<std::uint8_t>(rgb[3 * i + channel] * opacity / 255));
            if (alpha)
                m_out.U8(static_cast<std::uint8_t>(opacity));
        }
        m_out.Pad();
    }
    m_out.End();
}

void EmfWriterDCImpl::DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool useMask)
{
    if (!Drawing() || !bitmap.IsOk())
        return;
    // WriteImage looks at alpha only, so a wanted mask has to be turned into alpha here. InitAlpha
    // must not be called on an image that already has alpha, hence the test.
    wxImage image = bitmap.ConvertToImage();
    if (!useMask)
        image.SetMask(false);
    else if (image.HasMask() && !image.HasAlpha())
        image.InitAlpha();  // the masked pixels become transparent
    const DevicePoint at = Device(x, y);
    const wxSize size(DeviceLength(bitmap.GetWidth(), false), DeviceLength(bitmap.GetHeight(), true));
    WriteImage(image, at, size);
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + bitmap.GetWidth(), y + bitmap.GetHeight());
}

void EmfWriterDCImpl::DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y)
{
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    DoDrawBitmap(bitmap, x, y, true);
}

bool EmfWriterDCImpl::DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source,
                             wxCoord xsrc, wxCoord ysrc, wxRasterOperationMode rop, bool useMask, wxCoord xsrcMask,
                             wxCoord ysrcMask)
{
    return DoStretchBlit(xdest, ydest, width, height, source, xsrc, ysrc, width, height, rop, useMask, xsrcMask,
                         ysrcMask);
}

bool EmfWriterDCImpl::DoStretchBlit(wxCoord xdest, wxCoord ydest, wxCoord dstWidth, wxCoord dstHeight,
                                    wxDC* source, wxCoord xsrc, wxCoord ysrc, wxCoord srcWidth, wxCoord srcHeight,
                                    wxRasterOperationMode rop, bool useMask, wxCoord, wxCoord)
{
    if (!Drawing())
        return false;
    if (rop != wxCOPY) {
        Unsupported("raster operations other than copy");
        return false;
    }
    auto* memory = wxDynamicCast(source, wxMemoryDC);
    if (memory == nullptr || !memory->GetSelectedBitmap().IsOk()) {
        Unsupported("copies from contexts other than bitmaps");
        return false;
    }
    const wxBitmap& whole = memory->GetSelectedBitmap();
    // Cutting the wanted area to the bitmap keeps GetSubBitmap from being asked for pixels outside
    // it.
    const wxRect wanted = wxRect(xsrc, ysrc, srcWidth, srcHeight).Intersect(wxRect(whole.GetSize()));
    if (wanted.IsEmpty())
        return false;
    wxImage image = whole.GetSubBitmap(wanted).ConvertToImage();
    if (!useMask)
        image.SetMask(false);
    else if (image.HasMask() && !image.HasAlpha())
        image.InitAlpha();
    const DevicePoint at = Device(xdest, ydest);
    // The scale comes from the full requested sizes and is then applied to the part that exists:
    // 100 source columns stretched to 200, of which the bitmap holds only the first 60, are drawn
    // 120 wide instead of being stretched to 200.
    const double sx = srcWidth != 0 ? double(dstWidth) / srcWidth : 1, sy = srcHeight != 0 ? double(dstHeight) / srcHeight : 1;
    const wxSize size(DeviceLength(wanted.width * sx, false), DeviceLength(wanted.height * sy, true));
    WriteImage(image, at, size);
    CalcBoundingBox(xdest, ydest);
    CalcBoundingBox(xdest + dstWidth, ydest + dstHeight);
    return true;
}

