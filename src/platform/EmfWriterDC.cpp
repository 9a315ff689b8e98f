// The enhanced-metafile writer: records in memory, the header completed on
// close, the objects (pens, brushes, fonts) with their handle table, the
// text and fill state, and clipping.
#include "platform/EmfWriterDC.h"
#include "platform/EmfWriterDCHelpers.h"

using emf::Clamp32;
using emf::ColourRef;
using emf::ToUtf16;

#include <algorithm>
#include <cmath>
#include <cstring>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/region.h>

namespace {

// Stock objects a picture may select without creating them.
constexpr std::uint32_t kStockNullBrush = 0x80000005;
constexpr std::uint32_t kStockNullPen = 0x80000008;
constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kVersion = 0x00010000;
constexpr std::uint32_t kHeaderSize = 108;        // with both header extensions
constexpr std::uint32_t kRegionCopy = 5;          // RGN_COPY
constexpr std::uint32_t kRegionAnd = 1;           // RGN_AND
// Pen styles and flags (PS_*), brush styles (BS_*) and hatches (HS_*).
constexpr std::uint32_t kPenGeometric = 0x00010000;
constexpr std::uint32_t kPenUserStyle = 7;
constexpr std::uint32_t kBrushSolid = 0, kBrushHatched = 2;
// A handle table this large would mean objects are never freed.
constexpr std::size_t kMaxHandles = 1 << 16;

// Both dash lengths map to the one metafile dash style. A style without a case, such as solid,
// gives 0, the solid line.
std::uint32_t DashStyle(const wxPen& pen)
{
    switch (pen.GetStyle()) {
    case wxPENSTYLE_DOT: return 2;
    case wxPENSTYLE_LONG_DASH:
    case wxPENSTYLE_SHORT_DASH: return 1;
    case wxPENSTYLE_DOT_DASH: return 3;
    case wxPENSTYLE_USER_DASH: return kPenUserStyle;
    default: return 0;
    }
}

// Round caps and round joins are the zero value of their flag groups, so they add nothing. A
// projecting cap with a mitred join gives 0x2100.
std::uint32_t CapAndJoin(const wxPen& pen)
{
    std::uint32_t flags = 0;
    if (pen.GetCap() == wxCAP_PROJECTING)
        flags |= 0x0100;
    else if (pen.GetCap() == wxCAP_BUTT)
        flags |= 0x0200;
    if (pen.GetJoin() == wxJOIN_BEVEL)
        flags |= 0x1000;
    else if (pen.GetJoin() == wxJOIN_MITER)
        flags |= 0x2000;
    return flags;
}

// The hatch (HS_*) of a hatched brush style, or -1.
int Hatch(wxBrushStyle style)
{
    switch (style) {
    case wxBRUSHSTYLE_HORIZONTAL_HATCH: return 0;
    case wxBRUSHSTYLE_VERTICAL_HATCH: return 1;
    case wxBRUSHSTYLE_FDIAGONAL_HATCH: return 2;
    case wxBRUSHSTYLE_BDIAGONAL_HATCH: return 3;
    case wxBRUSHSTYLE_CROSS_HATCH: return 4;
    case wxBRUSHSTYLE_CROSSDIAG_HATCH: return 5;
    default: return -1;
    }
}

// The font family bits (FF_*) with the pitch.
std::uint8_t PitchAndFamily(const wxFont& font)
{
    switch (font.GetFamily()) {
    case wxFONTFAMILY_ROMAN: return 0x10;
    case wxFONTFAMILY_SWISS: return 0x20;
    // The modern family, 0x30, plus 1 for fixed pitch. The other families leave the pitch at its
    // default.
    case wxFONTFAMILY_MODERN:
    case wxFONTFAMILY_TELETYPE: return 0x31;
    case wxFONTFAMILY_SCRIPT: return 0x40;
    case wxFONTFAMILY_DECORATIVE: return 0x50;
    default: return 0;
    }
}

}  // namespace

// ---- Record buffer -------------------------------------------------------------

void EmfRecordBuffer::U16(std::uint16_t v)
{
    // Low byte first, as the metafile format requires on every platform: 0x1234 is stored as 34
    // 12.
    bytes_.push_back(static_cast<unsigned char>(v & 0xFF));
    bytes_.push_back(static_cast<unsigned char>(v >> 8));
}

void EmfRecordBuffer::U32(std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes_.push_back(static_cast<unsigned char>((v >> shift) & 0xFF));
}

void EmfRecordBuffer::F32(float v)
{
    // The bit pattern is copied, not the value converted, and then goes through U32 to get the
    // same byte order.
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
}

void EmfRecordBuffer::Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    I32(left);
    I32(top);
    I32(right);
    I32(bottom);
}

void EmfRecordBuffer::Pad()
{
    // Adds at most three zero bytes. Counting from the start of the buffer works because End
    // leaves each record on a multiple of four.
    while (bytes_.size() % 4 != 0)
        bytes_.push_back(0);
}

void EmfRecordBuffer::Begin(std::uint32_t type)
{
    // Only one record can be open at a time, since a second Begin would overwrite this start. The
    // zero after the type holds the place of the size, which End fills in.
    recordStart_ = bytes_.size();
    U32(type);
    U32(0);
}

void EmfRecordBuffer::End()
{
    Pad();
    // Padding comes first because the size covers it, along with the eight bytes of type and size.
    // A record with a single U32 is 12 bytes long.
    PutU32At(recordStart_ + 4, static_cast<std::uint32_t>(bytes_.size() - recordStart_));
    ++records_;
}

// Overwrites bytes already written and does not grow the buffer, so all four bytes from offset on
// must exist.
void EmfRecordBuffer::PutU32At(std::size_t offset, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes_[offset + i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

// ---- Front object ------------------------------------------------------------

wxIMPLEMENT_ABSTRACT_CLASS(EmfWriterDCImpl, wxDCImpl);

// The base class takes ownership of the implementation object.
EmfWriterDC::EmfWriterDC(int width, int height, const wxString& description, double dpi)
    : wxDC(new EmfWriterDCImpl(this, width, height, description, dpi))
{
}

// The cast holds because the constructor installs this implementation type.
std::unique_ptr<EmfMetafile> EmfWriterDC::Close() { return static_cast<EmfWriterDCImpl*>(GetImpl())->Close(); }

// ---- Construction and the header ----------------------------------------------

EmfWriterDCImpl::EmfWriterDCImpl(EmfWriterDC* owner, int width, int height, const wxString& description,
                                 double dpi)
    : wxDCImpl(owner),
      m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_dpi(dpi > 0 && std::isfinite(dpi) ? dpi : 96),
      m_measureBitmap(1, 1)
{
    // The size is at least one pixel by now, so the inclusive bounds in the header never run
    // backwards. A dpi that is zero, negative or not finite has become 96.
    m_ok = true;
    // A memory DC needs a bitmap selected before it can be used, and one pixel is enough for
    // measuring.
    m_measure.SelectObject(m_measureBitmap);
    m_font = *wxNORMAL_FONT;
    m_pen = *wxBLACK_PEN;
    m_brush = *wxWHITE_BRUSH;
    m_backgroundBrush = *wxWHITE_BRUSH;
    m_textForegroundColour = *wxBLACK;
    m_textBackgroundColour = *wxWHITE;
    m_backgroundMode = wxBRUSHSTYLE_TRANSPARENT;
    // The header has to be the first record, because Close fills in its totals at fixed offsets
    // from the start of the buffer.
    WriteHeader(description);
    WriteU32Record(kEmrSetTextAlign, 0);  // the reference point is the text's top-left
}

// Deselects the bitmap before the members are destroyed, as a bitmap must not go while a DC still
// has it selected.
EmfWriterDCImpl::~EmfWriterDCImpl() { m_measure.SelectObject(wxNullBitmap); }

void EmfWriterDCImpl::WriteHeader(const wxString& description)
{
    // The terminating zero counts as part of the text: a description of three characters is
    // written as four units. An empty one has length 0 and offset 0.
    const std::u16string text = description.empty() ? std::u16string() : ToUtf16(description) + u'\0';
    m_out.Begin(kEmrHeader);
    // The bounds are inclusive, so a width of 960 ends at 959. The frame below is a physical size
    // instead: 960 pixels at 96 dpi give 960 * 2540 / 96 = 25400, or 254 mm.
    m_out.Rect(0, 0, m_width - 1, m_height - 1);
    // The frame in hundredths of a millimetre.
    m_out.Rect(0, 0, Clamp32(m_width * 2540.0 / m_dpi), Clamp32(m_height * 2540.0 / m_dpi));
    m_out.U32(kSignature);
    m_out.U32(kVersion);
    m_out.U32(0);  // bytes, on close
    m_out.U32(0);  // records, on close
    m_out.U16(0);  // handles, on close
    m_out.U16(0);
    m_out.U32(static_cast<std::uint32_t>(text.size()));
    m_out.U32(text.empty() ? 0 : kHeaderSize);
    m_out.U32(0);  // no palette
    // The reference device: ten inches square at the picture's resolution.
    const std::int32_t devicePixels = Clamp32(m_dpi * 10);
    // At 96 dpi this is 960 pixels, set against the 254 mm below. Readers derive the resolution
    // from the two.
    m_out.I32(devicePixels);
    m_out.I32(devicePixels);
    m_out.I32(254);
    m_out.I32(254);
    m_out.U32(0);  // no pixel format
    m_out.U32(0);
    m_out.U32(0);  // no OpenGL
    // The same 254 mm in micrometres, for readers that use the second header extension.
    m_out.I32(254000);
    m_out.I32(254000);
    // The text directly follows the 108 fixed bytes, which is the offset given above. End pads it
    // if its length is odd.
    for (const char16_t c : text)
        m_out.U16(static_cast<std::uint16_t>(c));
    m_out.End();
}

std::unique_ptr<EmfMetafile> EmfWriterDCImpl::Close()
{
    // The buffer is handed over on the first call, so a later call has nothing to return.
    if (m_closed)
        return nullptr;
    m_closed = true;
    m_out.Begin(kEmrEof);
    m_out.U32(0);   // palette entries
    m_out.U32(16);  // their offset
    // Eight bytes of type and size plus these three values make 20.
    m_out.U32(20);  // this record's size again
    m_out.End();
    // Offset 48 follows 8 bytes of type and size, 32 of bounds and frame, and 8 of signature and
    // version. Both totals are taken after the end record is closed, so they include it.
    m_out.PutU32At(48, static_cast<std::uint32_t>(m_out.Size()));
    m_out.PutU32At(52, m_out.RecordCount());
    std::vector<unsigned char> bytes = m_out.Take();
    // The table does not shrink when handles are freed, so its size is the peak and includes slot
    // 0. A full table of 65536 is clamped to what 16 bits hold.
    const auto handles = static_cast<std::uint16_t>(std::min<std::size_t>(m_handles.size(), 0xFFFF));
    bytes[56] = static_cast<unsigned char>(handles & 0xFF);
    bytes[57] = static_cast<unsigned char>(handles >> 8);
    return std::make_unique<EmfMetafile>(std::move(bytes), wxSize(m_width, m_height));
}

// ---- Sizes and coordinates ------------------------------------------------------

void EmfWriterDCImpl::DoGetSize(int* width, int* height) const
{
    if (width)
        *width = m_width;
    if (height)
        *height = m_height;
}

void EmfWriterDCImpl::DoGetSizeMM(int* width, int* height) const
{
    // Either pointer may be null. A width of 960 pixels at 96 dpi gives 254.
    if (width)
        *width = static_cast<int>(std::lround(m_width * 25.4 / m_dpi));
    if (height)
        *height = static_cast<int>(std::lround(m_height * 25.4 / m_dpi));
}

wxSize EmfWriterDCImpl::GetPPI() const
{
    const int ppi = static_cast<int>(std::lround(m_dpi));
    return wxSize(ppi, ppi);
}

EmfWriterDCImpl::DevicePoint EmfWriterDCImpl::Device(wxCoord x, wxCoord y) const
{
    return {LogicalToDeviceX(x), LogicalToDeviceY(y)};
}

std::int32_t EmfWriterDCImpl::DeviceLength(double length, bool vertical) const
{
    // Scales a length without applying the origin, unlike Device, which maps a position.
    return Clamp32(length * (vertical ? m_scaleY : m_scaleX));
}

void EmfWriterDCImpl::Unsupported(const char* what) const
{
    // The insertion succeeds only the first time, so each kind of omission is logged once per
    // picture.
    if (m_logged.insert(what).second)
        wxLogDebug("The metafile leaves out %s.", what);
}

// ---- Objects --------------------------------------------------------------------

std::uint32_t EmfWriterDCImpl::NewHandle()
{
    // The lowest free slot is reused: with 1, 2 and 3 taken and 2 freed, the next handle is 2.
    // Slot 0 is not handed out, since 0 means no object, and it must already exist for the first
    // push_back to give 1.
    for (std::size_t i = 1; i < m_handles.size(); ++i)
        if (!m_handles[i]) {
            m_handles[i] = true;
            return static_cast<std::uint32_t>(i);
        }
    if (m_handles.size() >= kMaxHandles)
        return 0;
    m_handles.push_back(true);
    return static_cast<std::uint32_t>(m_handles.size() - 1);
}

void EmfWriterDCImpl::FreeHandle(std::uint32_t handle)
{
    // Handle 0 is the state before any object was made, so callers can pass their old handle
    // without a check.
    if (handle == 0 || handle >= m_handles.size())
        return;
    // The object must no longer be selected in the picture at this point, so callers select its
    // replacement first.
    WriteU32Record(kEmrDeleteObject, handle);
    m_handles[handle] = false;
}

void EmfWriterDCImpl::WriteObject(std::uint32_t handle) { WriteU32Record(kEmrSelectObject, handle); }

void EmfWriterDCImpl::WriteU32Record(std::uint32_t type, std::uint32_t value)
{
    m_out.Begin(type);
    m_out.U32(value);
    m_out.End();
}

void EmfWriterDCImpl::SetPen(const wxPen& pen)
{
    // Only notes the change. The records are written by SelectPenIfChanged, so a pen replaced
    // before that call costs nothing in the file.
    if (pen == m_pen)
        return;
    m_pen = pen;
    m_penChanged = true;
}

void EmfWriterDCImpl::SetBrush(const wxBrush& brush)
{
    if (brush == m_brush)
        return;
    m_brush = brush;
    m_brushChanged = true;
}

void EmfWriterDCImpl::SetFont(const wxFont& font)
{
    if (font == m_font)
        return;
    m_font = font;
    m_fontChanged = true;
}

void EmfWriterDCImpl::SetLogicalFunction(wxRasterOperationMode function)
{
    if (function != wxCOPY)
        Unsupported("raster operations other than copy");
    m_logicalFunction = function;
}

std::uint32_t EmfWriterDCImpl::ReplaceObject(std::uint32_t& current, std::uint32_t stock, bool none)
{
    // The new handle is taken while the old one is still in use, so the two differ. With a nonzero
    // result the caller must write the creation record and then call SelectReplacement with the
    // returned handle. With 0 the stock object is already selected and the old one freed, so the
    // caller stops there.
    const std::uint32_t old = current;
    current = none ? 0 : NewHandle();
    if (current == 0) {
        if (!none)
            Unsupported("more objects than the handle table holds");
        WriteObject(stock);
        FreeHandle(old);
    }
    return old;
}

void EmfWriterDCImpl::SelectReplacement(std::uint32_t handle, std::uint32_t old)
{
    // Replacing handle 1 by 2 selects 2 and then deletes 1, which the next replacement can take
    // again.
    WriteObject(handle);
    FreeHandle(old);
}

void EmfWriterDCImpl::SelectPenIfChanged()
{
    if (!m_penChanged)
        return;
    m_penChanged = false;
    const std::uint32_t old = ReplaceObject(m_penHandle, kStockNullPen, !m_pen.IsOk() || m_pen.IsTransparent());
    if (m_penHandle == 0)
        return;
    // The pen is at least one logical unit and at least one pixel wide, so width 0 still draws.
    // Width 2 at a horizontal scale of 3 gives 6 pixels.
    const std::int32_t width = std::max(1, DeviceLength(std::max(m_pen.GetWidth(), 1), false));
    wxDash* dashes = nullptr;
    const int dashCount = m_pen.GetStyle() == wxPENSTYLE_USER_DASH ? m_pen.GetDashes(&dashes) : 0;
    // Such a pen is still written, as a solid line in its colour, because DashStyle gives 0 for
    // it.
    if (m_pen.GetStyle() == wxPENSTYLE_STIPPLE || m_pen.GetStyle() >= wxPENSTYLE_FIRST_HATCH)
        Unsupported("stippled and hatched pens");
    m_out.Begin(kEmrExtCreatePen);
    m_out.U32(m_penHandle);
    m_out.U32(0);  // no brush bitmap
    m_out.U32(0);
    m_out.U32(0);
    m_out.U32(0);
    m_out.U32(kPenGeometric | DashStyle(m_pen) | CapAndJoin(m_pen));
    m_out.U32(static_cast<std::uint32_t>(width));
    m_out.U32(kBrushSolid);
    m_out.U32(ColourRef(m_pen.GetColour()));
    m_out.U32(0);
    // The toolkit's dashes count in pen widths; the metafile's in pixels.
    m_out.U32(static_cast<std::uint32_t>(std::max(dashCount, 0)));
    // A dash of 3 with a pen 6 pixels wide becomes 18 pixels. Dashes below 1 are raised to 1 so
    // that none has zero length.
    for (int i = 0; i < dashCount; ++i)
        m_out.U32(static_cast<std::uint32_t>(std::max<int>(dashes[i], 1) * width));
    m_out.End();
    SelectReplacement(m_penHandle, old);
}

void EmfWriterDCImpl::SelectBrushIfChanged()
{
    if (!m_brushChanged)
        return;
    m_brushChanged = false;
    const std::uint32_t old =
        ReplaceObject(m_brushHandle, kStockNullBrush, !m_brush.IsOk() || m_brush.IsTransparent());
    if (m_brushHandle == 0)
        return;
    const int hatch = Hatch(m_brush.GetStyle());
    // A hatch of -1 leads to a solid brush in the same colour, with the unused hatch field written
    // as 0.
    if (hatch < 0 && m_brush.GetStyle() != wxBRUSHSTYLE_SOLID)
        Unsupported("stippled brushes (drawn solid)");
    m_out.Begin(kEmrCreateBrushIndirect);
    m_out.U32(m_brushHandle);
    m_out.U32(hatch >= 0 ? kBrushHatched : kBrushSolid);
    m_out.U32(ColourRef(m_brush.GetColour()));
    m_out.U32(static_cast<std::uint32_t>(std::max(hatch, 0)));
    m_out.End();
    SelectReplacement(m_brushHandle, old);
}

void EmfWriterDCImpl::SelectFont(double angle)
{
    // The angle is part of the font object in a metafile, so the same font at another angle needs
    // a new object.
    if (!m_fontChanged && m_fontHandle != 0 && angle == m_fontAngle)
        return;
    const std::uint32_t handle = NewHandle();
    // Unlike pens and brushes, there is no fallback to a stock object: the earlier font stays
    // selected, and the change flag stays set so that the next call tries again.
    if (handle == 0) {
        Unsupported("more objects than the handle table holds");
        return;
    }
    m_fontChanged = false;
    m_fontAngle = angle;
    const wxFont font = m_font.IsOk() ? m_font : *wxNORMAL_FONT;
    // A point is 1/72 inch: 12 points at 96 dpi and scale 1 give 16 pixels.
    const double pixels = font.GetFractionalPointSize() * m_dpi / 72.0 * m_scaleY;
    // The format counts angles in tenths of a degree, so 90 becomes 900.
    const std::int32_t tenths = Clamp32(angle * 10);
    m_out.Begin(kEmrExtCreateFontIndirectW);
    m_out.U32(handle);
    m_out.I32(-std::max(1, Clamp32(pixels)));  // negative: the character height
    m_out.I32(0);
    m_out.I32(tenths);
    m_out.I32(tenths);
    m_out.I32(font.GetNumericWeight());
    // Slanted fonts are written as italic too, as there is just the one flag.
    m_out.U8(font.GetStyle() != wxFONTSTYLE_NORMAL ? 1 : 0);
    m_out.U8(font.GetUnderlined() ? 1 : 0);
    m_out.U8(font.GetStrikethrough() ? 1 : 0);
    m_out.U8(1);  // DEFAULT_CHARSET
    m_out.U8(0);
    m_out.U8(0);
    m_out.U8(4);  // ANTIALIASED_QUALITY
    m_out.U8(PitchAndFamily(font));
    std::u16string face = ToUtf16(font.GetFaceName());
    // Cuts a longer name and fills a shorter one with zeros. The field takes 32 units whatever the
    // name, and the last is zero.
    face.resize(31);
    for (int i = 0; i < 32; ++i)
        m_out.U16(i < 31 ? static_cast<std::uint16_t>(face[i]) : 0);
    m_out.End();
    // The new font is selected before the old one is deleted. On the first call the old handle is
    // 0 and nothing is deleted.
    WriteObject(handle);
    FreeHandle(m_fontHandle);
    m_fontHandle = handle;
}

void EmfWriterDCImpl::SetTextState()
{
    // Each value is compared with the one last written, so a run of texts in the same style adds
    // no further state records.
    const std::uint32_t colour = ColourRef(m_textForegroundColour);
    if (colour != m_writtenTextColour) {
        WriteU32Record(kEmrSetTextColor, colour);
        m_writtenTextColour = colour;
    }
    const std::uint32_t mode = m_backgroundMode == wxBRUSHSTYLE_SOLID ? 2 : 1;
    if (mode != m_writtenBackMode) {
        WriteU32Record(kEmrSetBkMode, mode);
        m_writtenBackMode = mode;
    }
    const std::uint32_t back = ColourRef(m_textBackgroundColour);
    // The background colour matters only in opaque mode. A change made in transparent mode is not
    // marked as written, so it still goes out once the mode turns opaque.
    if (mode == 2 && back != m_writtenBackColour) {
        WriteU32Record(kEmrSetBkColor, back);
        m_writtenBackColour = back;
    }
}

void EmfWriterDCImpl::SetFillMode(wxPolygonFillMode rule)
{
    // 2 is winding and 1 is alternate, the odd-even rule.
    const std::uint32_t mode = rule == wxWINDING_RULE ? 2 : 1;
    if (mode != m_writtenFillMode) {
        WriteU32Record(kEmrSetPolyFillMode, mode);
        m_writtenFillMode = mode;
    }
}

// ---- Clipping -------------------------------------------------------------------

void EmfWriterDCImpl::DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord w, wxCoord h)
{
    if (!Drawing())
        return;
    wxDCImpl::DoSetClippingRegion(x, y, w, h);
    // The corners are sorted because a flipped axis can swap them: y from 0 to 20 at a scale of -1
    // maps to 0 and -20, and the top must be -20.
    const DevicePoint a = Device(x, y), b = Device(x + w, y + h);
    m_out.Begin(kEmrIntersectClipRect);
    m_out.Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    m_out.End();
}

void EmfWriterDCImpl::DoSetDeviceClippingRegion(const wxRegion& region)
{
    if (!Drawing())
        return;
    std::vector<wxRect> rects;
    for (wxRegionIterator it(region); it; ++it)
        rects.push_back(it.GetRect());
    const wxRect box = region.GetBox();
    m_out.Begin(kEmrExtSelectClipRgn);
    // A 32-byte region header plus 16 bytes for each rectangle, so two rectangles give 64.
    m_out.U32(static_cast<std::uint32_t>(32 + 16 * rects.size()));
    // Intersects with the clip already in force, as the rectangle version above does.
    m_out.U32(kRegionAnd);
    m_out.U32(32);  // the region header: its size, rectangles, count, their bytes, bounds
    m_out.U32(1);
    m_out.U32(static_cast<std::uint32_t>(rects.size()));
    m_out.U32(static_cast<std::uint32_t>(16 * rects.size()));
    // The right and bottom edges are exclusive, hence position plus size without subtracting one.
    m_out.Rect(box.x, box.y, box.x + box.width, box.y + box.height);
    for (const wxRect& r : rects)
        m_out.Rect(r.x, r.y, r.x + r.width, r.y + r.height);
    m_out.End();
    // The region is in device units while the base class expects logical ones. It is told only the
    // bounding box, and the qualified call avoids writing a second clip record.
    wxDCImpl::DoSetClippingRegion(DeviceToLogicalX(box.x), DeviceToLogicalY(box.y),
                                  DeviceToLogicalXRel(box.width), DeviceToLogicalYRel(box.height));
}

void EmfWriterDCImpl::DestroyClippingRegion()
{
    // The base class state is reset even when nothing may be drawn any more; only the record
    // depends on Drawing().
    wxDCImpl::DestroyClippingRegion();
    if (!Drawing())
        return;
    // No region with RGN_COPY: back to the whole picture.
    m_out.Begin(kEmrExtSelectClipRgn);
    m_out.U32(0);
    m_out.U32(kRegionCopy);
    m_out.End();
}

// ---- What the picture leaves out --------------------------------------------------

bool EmfWriterDCImpl::DoFloodFill(wxCoord, wxCoord, const wxColour&, wxFloodFillStyle)
{
    Unsupported("flood fill");
    return false;
}

bool EmfWriterDCImpl::DoGetPixel(wxCoord, wxCoord, wxColour*) const
{
    Unsupported("reading pixels");
    return false;
}

void EmfWriterDCImpl::DoCrossHair(wxCoord x, wxCoord y)
{
    // The lines span the whole picture, so the device edges are converted to the logical units
    // DoDrawLine takes. At scale 2 with no offset, a width of 800 ends at 400.
    DoDrawLine(DeviceToLogicalX(0), y, DeviceToLogicalX(m_width), y);
    DoDrawLine(x, DeviceToLogicalY(0), x, DeviceToLogicalY(m_height));
}

