// The drawing context: forwarding, recording, clipping and integer drawing.
#include "drawing/dc/ktDC.h"

#include <cmath>
#include <vector>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include "drawing/dc/RasterText.h"
#include "drawing/dc/ktKeptDiscs.h"
#include "toolkit/PixelGeometry.h"
#include "toolkit/wxGCDCEx.h"

namespace {

// How far the real-valued drawing looks beyond the clip box, so that a pen
// wider than a pixel or an arrowhead near the edge is not cut short.
constexpr int kCullMargin = 50;
// The clip box while no visible rectangle is set.
const wxRect kDefaultClipBox(-100, -100, 100000, 100000);

}  // namespace

// Only the kind is examined: an ordinary value comes back as it is, without being limited to
// kPixelLimit here.
double PixelCoordinate(const SCReal& v)
{
    switch (v.kind) {
    case SCReal::PlusInfinity:
        return kPixelLimit;
    case SCReal::MinusInfinity:
        return -kPixelLimit;
    case SCReal::Indeterminate:
        return 0.0;
    default:
        return v.value;
    }
}

wxPoint ToDevicePoint(const s_vector& p)
{
    return wxPoint(RoundToPixel(PixelCoordinate(p.x)), RoundToPixel(PixelCoordinate(p.y)));
}

// Goes through ToDevicePoint so that it lands on the same pixel as the integer drawing does: (2.5,
// -2.5) becomes (3, -3).
s_point RoundPoint(const s_vector& p)
{
    const wxPoint q = ToDevicePoint(p);
    return s_point(q.x, q.y);
}

ktDC::~ktDC()
{
    // Only this object's shared holds are given up; a context attached through SetDC alone is left
    // to its owner.
    m_clipStack.clear();
    m_envelopeBuffers.reset();
    m_valueBuffers.reset();
    m_ownedDC.reset();
}

// ---- Forwarded operations ---------------------------------------------------

void ktDC::DrawLabel(const wxString& text, const wxBitmap& bitmap, const wxRect& rect, int alignment,
                     int indexAccel, wxRect* rectBounding)
{
    // While disabled, rectBounding is left unwritten. The label is not filed with the recorder in
    // either case.
    if (enabled)
        m_dc->DrawLabel(text, bitmap, rect, alignment, indexAccel, rectBounding);
}

void ktDC::Clear()
{
    if (enabled)
        m_dc->Clear();
}

bool ktDC::StartDoc(const wxString& message) { return m_dc->StartDoc(message); }
void ktDC::EndDoc() { m_dc->EndDoc(); }
void ktDC::StartPage() { m_dc->StartPage(); }
void ktDC::EndPage() { m_dc->EndPage(); }
// A graphics DC makes the graphics pen, brush or font anew on every
// selection, even of the one it holds; selecting that again changes nothing
// it draws, so it is skipped there. A font is the one held only when it
// shares the held one's data (comparing font values lays out text).
void ktDC::SetFont(const wxFont& font)
{
    // An invalid font is always forwarded, and so is any font when the context has no graphics
    // context.
    if (!(font.IsOk() && font.GetRefData() == m_dc->GetFont().GetRefData() && m_dc->GetGraphicsContext()))
        m_dc->SetFont(font);
}

void ktDC::SetPen(const wxPen& pen)
{
    // Pens and brushes are compared with ==, not by shared data as fonts are, so an equal pen that
    // was built separately can be skipped too.
    if (!(pen.IsOk() && pen == m_dc->GetPen() && m_dc->GetGraphicsContext()))
        m_dc->SetPen(pen);
}

void ktDC::SetBrush(const wxBrush& brush)
{
    if (!(brush.IsOk() && brush == m_dc->GetBrush() && m_dc->GetGraphicsContext()))
        m_dc->SetBrush(brush);
}
void ktDC::SetBackground(const wxBrush& brush) { m_dc->SetBackground(brush); }
void ktDC::SetBackgroundMode(int mode) { m_dc->SetBackgroundMode(mode); }
void ktDC::SetPalette(const wxPalette& palette) { m_dc->SetPalette(palette); }

void ktDC::DestroyClippingRegion()
{
    // The stack has to go together with the region: rectangles left on it would be applied again
    // by the next PopClip.
    m_dc->DestroyClippingRegion();
    m_clipStack.clear();
}

int ktDC::GetCharHeight() const { return GetCharMeasure(2); }
int ktDC::GetCharWidth() const { return GetCharMeasure(1); }

void ktDC::GetMultiLineTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* lineHeight,
                                  const wxFont* font) const
{
    m_dc->GetMultiLineTextExtent(text, width, height, lineHeight, font);
}

bool ktDC::CanDrawBitmap() const { return m_dc->CanDrawBitmap(); }
bool ktDC::CanGetTextExtent() const { return m_dc->CanGetTextExtent(); }
int ktDC::GetDepth() const { return m_dc->GetDepth(); }
wxSize ktDC::GetPPI() const { return m_dc->GetPPI(); }
// The pointers are tested from left to right before they are used, so this can be asked while no
// context is attached.
bool ktDC::IsOk() const { return m_dc && m_dc->GetImpl() && m_dc->GetImpl()->IsOk(); }
void ktDC::SetTextForeground(const wxColour& colour)
{
    // A graphics DC makes its graphics font anew for every text colour.
    if (!(colour.IsOk() && colour == m_dc->GetTextForeground() && m_dc->GetGraphicsContext()))
        m_dc->SetTextForeground(colour);
}
void ktDC::SetTextBackground(const wxColour& colour) { m_dc->SetTextBackground(colour); }
void ktDC::SetMapMode(wxMappingMode mode) { m_dc->SetMapMode(mode); }
void ktDC::GetUserScale(double* x, double* y) const { m_dc->GetUserScale(x, y); }
void ktDC::SetUserScale(double x, double y) { m_dc->SetUserScale(x, y); }
void ktDC::GetLogicalScale(double* x, double* y) const { m_dc->GetLogicalScale(x, y); }
void ktDC::SetLogicalScale(double x, double y) { m_dc->SetLogicalScale(x, y); }
void ktDC::SetLogicalOrigin(wxCoord x, wxCoord y) { m_dc->SetLogicalOrigin(x, y); }
void ktDC::SetDeviceOrigin(wxCoord x, wxCoord y) { m_dc->SetDeviceOrigin(x, y); }
void ktDC::SetAxisOrientation(bool xLeftRight, bool yBottomUp) { m_dc->SetAxisOrientation(xLeftRight, yBottomUp); }
void ktDC::SetLogicalFunction(wxRasterOperationMode function) { m_dc->SetLogicalFunction(function); }
void ktDC::CalcBoundingBox(wxCoord x, wxCoord y) { m_dc->CalcBoundingBox(x, y); }

// ---- Attachment and recording -----------------------------------------------

void ktDC::SetDC(wxDC* dc)
{
    // The new pointer is in place before the old owned context is released, so m_dc does not point
    // at a destroyed context after the reset.
    m_dc = dc;
    if (m_ownedDC.get() != dc)
        m_ownedDC.reset();
}

void ktDC::SetOwnedDC(std::shared_ptr<wxDC> dc)
{
    // The holder is filled first, so SetDC finds it equal to the new pointer and keeps it. An
    // empty pointer detaches the context.
    m_ownedDC = std::move(dc);
    SetDC(m_ownedDC.get());
}

void ktDC::StartRecording(int partKey)
{
    // A nested start only deepens the count and its partKey is ignored: after starts with 3 and
    // then 7, shapes are still filed under 3, and the two stops return 1 and then 0.
    if (m_recordingDepth == 0)
        recorder.Start(partKey);
    ++m_recordingDepth;
}

int ktDC::StopRecording()
{
    // An unmatched stop returns 0 as well, but leaves the recorder alone; the depth never becomes
    // negative.
    if (m_recordingDepth <= 0)
        return m_recordingDepth;
    if (--m_recordingDepth == 0)
        recorder.Stop();
    return m_recordingDepth;
}

// ---- Clipping and culling ------------------------------------------------------

void ktDC::SetToolkitClip(const wxRect& rect) { m_dc->SetClippingRegion(rect); }

// The rectangle is stacked as given, not as its intersection with the ones below, because PopClip
// builds the region again from these originals.
void ktDC::PushClip(const wxRect& rect)
{
    SetToolkitClip(rect);
    m_clipStack.push_back(rect);
}

void ktDC::PopClip()
{
    if (m_clipStack.empty())
        return;
    // The toolkit cannot take back a single intersection, so the whole region is dropped and the
    // remaining rectangles are applied again from the oldest on. With (0, 0, 100, 100) and then
    // (50, 50, 100, 100) pushed, the region is (50, 50, 50, 50); one pop brings back the full
    // first rectangle.
    m_clipStack.pop_back();
    m_dc->DestroyClippingRegion();
    for (const wxRect& rect : m_clipStack)
        SetToolkitClip(rect);
}

// Only the width is tested, so a visible rectangle with a width but no height is still used as it
// is.
wxRect ktDC::GetClipBox() const { return visibleRect.width == 0 ? kDefaultClipBox : visibleRect; }

wxRect ktDC::GetCullBox() const
{
    // Works on a copy, so visibleRect stays as it was. A clip box of (0, 0, 800, 600) gives (-50,
    // -50, 900, 700).
    wxRect box = GetClipBox();
    box.Inflate(kCullMargin, kCullMargin);
    return box;
}

void ktDC::GetCullRegion(s_region& region) const { region = RectToRegion(GetCullBox()); }

// ---- Integer device drawing ------------------------------------------------------

int ktDC::PenWidth() const
{
    // With no valid pen the width is -1, and the drawing methods pass that on to the recorder
    // unchanged.
    const wxPen& pen = m_dc->GetPen();
    return pen.IsOk() ? pen.GetWidth() : -1;
}

bool ktDC::BrushIsTransparent() const
{
    // An invalid brush counts as not transparent, so circles are then recorded solid and arcs are
    // not recorded.
    const wxBrush& brush = m_dc->GetBrush();
    return brush.IsOk() && brush.GetStyle() == wxBRUSHSTYLE_TRANSPARENT;
}

void ktDC::DrawLine(int x1, int y1, int x2, int y2)
{
    if (enabled)
        m_dc->DrawLine(x1, y1, x2, y2);
    recorder.AddSegment(x1, y1, x2, y2, PenWidth());
}

void ktDC::DrawLines(int n, const wxPoint points[], int dx, int dy)
{
    // Returns before the recorder as well as before the toolkit, and keeps a negative n from
    // turning into a huge std::size_t below.
    if (n < 2)
        return;
    if (enabled)
        m_dc->DrawLines(n, points, dx, dy);
    recorder.AddPolyLine(static_cast<std::size_t>(n), points, dx, dy, PenWidth());
}

void ktDC::DrawLines(const wxPointList& points, int dx, int dy)
{
    if (enabled)
        m_dc->DrawLines(&points, dx, dy);
    recorder.AddPolyLine(points, dx, dy, PenWidth());
}

void ktDC::DrawPolygon(int n, const wxPoint points[], int dx, int dy, bool filled, wxPolygonFillMode rule)
{
    if (enabled)
        m_dc->DrawPolygon(n, points, dx, dy, rule);
    // The flag steers the record alone. With filled false and a solid brush selected, the toolkit
    // still fills the shape while an outline is filed, so the brush has to be chosen to match.
    if (filled)
        recorder.AddSolidPolygon(static_cast<std::size_t>(n), points, dx, dy, PenWidth());
    else
        recorder.AddPolygon(static_cast<std::size_t>(n), points, dx, dy, PenWidth());
}

void ktDC::DrawPolygon(const wxPointList& points, int dx, int dy, bool filled, wxPolygonFillMode rule)
{
    if (enabled)
        m_dc->DrawPolygon(&points, dx, dy, rule);
    if (filled)
        recorder.AddSolidPolygon(points, dx, dy, PenWidth());
    else
        recorder.AddPolygon(points, dx, dy, PenWidth());
}

void ktDC::DrawDeviceRectangle(wxRect rect, bool record)
{
    // The left edge moves before the sign is turned: x = 10 with width -4 becomes x = 6 with width
    // 4. The rectangle is a copy, so the caller's stays untouched, and both the toolkit and the
    // recorder get the turned one.
    if (rect.width < 0) {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0) {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    if (enabled)
        m_dc->DrawRectangle(rect);
    if (record)
        RecordRectangle(rect.x, rect.y, rect.width, rect.height);
}

// Draws only: a caller that wants the shape in the record has to file it separately.
void ktDC::DrawRoundedRectangle(const wxRect& rect, double radius)
{
    if (enabled)
        m_dc->DrawRoundedRectangle(rect, radius);
}

void ktDC::DrawCircle(int x, int y, int r)
{
    // The kept picture is tried first, and the ellipse is drawn only when DrawKeptDisc reports
    // false. For centre (100, 50) and r = 4 the ellipse's box is (96, 46) with size 8 by 8.
    if (enabled && !(keptDiscs && DrawKeptDisc(*m_dc, x, y, r)))
        m_dc->DrawEllipse(x - r, y - r, 2 * r, 2 * r);
    RecordCircle(x, y, r, PenWidth());
}

// Files nothing itself; RecordEllipse is the matching record.
void ktDC::DrawEllipse(const wxPoint& corner, const wxSize& size)
{
    if (enabled)
        m_dc->DrawEllipse(corner, size);
}

void ktDC::DrawArc(int x1, int y1, int x2, int y2, int xc, int yc)
{
    if (enabled)
        m_dc->DrawArc(x1, y1, x2, y2, xc, yc);
    RecordArc(x1, y1, x2, y2, xc, yc, PenWidth());
}

void ktDC::DrawEllipticArc(const wxPoint& corner, const wxSize& size, double startAngle, double endAngle,
                           bool record)
{
    if (enabled)
        m_dc->DrawEllipticArc(corner, size, startAngle, endAngle);
    if (record)
        RecordEllipticArc(wxRect(corner, size), startAngle, endAngle, PenWidth());
}

void ktDC::DrawDeviceText(const wxString& text, int x, int y)
{
    // Measured even while disabled, since the rectangle recorded at the end needs the size.
    const wxSize size = GetDeviceTextExtent(text);
    // Large text as outlines, text nothing of which can show not at all
    // (Cairo would keep a picture of each of its glyphs).
    const RasterTextWay way =
        enabled ? ChooseRasterTextWay(*m_dc, wxRect(x, y, size.x, size.y)) : RasterTextWay::Nothing;
    // A disabled context also yields Nothing, so enabled is tested again here: without it, a
    // recording-only pass would extend the toolkit's bounding box.
    if (way == RasterTextWay::Outlines || (enabled && way == RasterTextWay::Nothing)) {
        if (way == RasterTextWay::Outlines)
            FillTextOutlines(*m_dc, text, x, y);
        // No toolkit text call is made on this path, so the bounding box is extended by hand with
        // two opposite corners: a text of 40 by 12 at (10, 20) adds (10, 20) and (50, 32).
        m_dc->CalcBoundingBox(x, y);
        m_dc->CalcBoundingBox(x + size.x, y + size.y);
    } else if (way == RasterTextWay::Toolkit) {
        // A graphics DC measures every text it draws again for its bounding
        // box; on a line without a background that is the measure just
        // taken, so the text goes straight to its graphics context.
        wxGraphicsContext* graphics = m_dc->GetGraphicsContext();
        // Line breaks, a text background and any logical function other than copying are left to
        // the toolkit's own DrawText.
        if (graphics != nullptr && !text.empty() && text.find('\n') == wxString::npos &&
            m_dc->GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT && m_dc->GetLogicalFunction() == wxCOPY &&
            (dynamic_cast<wxGCDCEx*>(m_dc) != nullptr || dynamic_cast<wxGCDC*>(m_dc) != nullptr)) {
            graphics->DrawText(text, x, y);
            m_dc->CalcBoundingBox(x, y);
            m_dc->CalcBoundingBox(x + size.x, y + size.y);
        } else {
            m_dc->DrawText(text, x, y);
        }
    }
    // Filed whichever way was chosen, so text that was skipped as not visible is still in the
    // record.
    RecordRectangle(x, y, size.x, size.y);
}

void ktDC::DrawBitmap(const wxBitmap& bitmap, const wxPoint& corner, bool useMask)
{
    if (enabled)
        m_dc->DrawBitmap(bitmap, corner, useMask);
    // The whole bitmap rectangle is filed even with a mask, so masked-out pixels belong to the
    // recorded shape too.
    RecordRectangle(corner.x, corner.y, bitmap.GetWidth(), bitmap.GetHeight());
}

bool ktDC::Blit(int x, int y, int width, int height, wxDC* source, int xsrc, int ysrc, wxRasterOperationMode rop,
                bool useMask, int xsrcMask, int ysrcMask)
{
    // Recorded ahead of the enabled test, because a disabled context returns right after it.
    RecordRectangle(x, y, width, height);
    if (!enabled)
        return true;
    return m_dc->Blit(x, y, width, height, source, xsrc, ysrc, rop, useMask, xsrcMask, ysrcMask);
}

// ---- Recording without drawing ---------------------------------------------------

void ktDC::RecordRectangle(int x, int y, int width, int height) { recorder.AddSolidRect(wxRect(x, y, width, height)); }

void ktDC::RecordCircle(int cx, int cy, int r, int penWidth)
{
    // The brush is read at the moment of recording, so it must already be the one the circle is
    // drawn with.
    if (BrushIsTransparent())
        recorder.AddCircle(cx, cy, r, penWidth);
    else
        recorder.AddSolidCircle(cx, cy, r, penWidth);
}

void ktDC::RecordArc(int x1, int y1, int x2, int y2, int xc, int yc, int penWidth)
{
    if (BrushIsTransparent())
        recorder.AddArc(x1, y1, x2, y2, xc, yc, penWidth);
}

void ktDC::RecordEllipse(const wxRect& box)
{
    // The height plays no part in the radius, and the halving drops a remainder: a box of 41 by 10
    // is filed with radius 20.
    const wxPoint centre = RectCentre(box);
    RecordCircle(centre.x, centre.y, box.width / 2, PenWidth());
}

void ktDC::RecordEllipticArc(const wxRect& box, double startAngle, double endAngle, int penWidth)
{
    if (!BrushIsTransparent())
        return;
    // Halved as reals, so an odd size keeps its half pixel until the end points are rounded: x = 0
    // and width 5 put the centre at 2.5.
    const double mx = box.x + box.width / 2.0;
    const double my = box.y + box.height / 2.0;
    const double r = box.width / 2.0;
    // Positive angles run counter-clockwise on the screen, whose y points down.
    const auto onCircle = [&](double degrees) {
        // Subtracting the sine turns the angle upwards on the screen. In a box of 100 by 100 at
        // the origin, 0 degrees gives (100, 50) and 90 degrees gives (50, 0).
        const double a = degrees * M_PI / 180.0;
        return ToDevicePoint(s_point(mx + r * std::cos(a), my - r * std::sin(a)));
    };
    const wxPoint p = onCircle(startAngle);
    const wxPoint q = onCircle(endAngle);
    recorder.AddEllipticalArc(box.x, box.y, box.width, box.height, p.x, p.y, q.x, q.y, startAngle, endAngle,
                              penWidth);
}
