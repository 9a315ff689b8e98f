#pragma once

// A device context that writes a Windows enhanced metafile: the toolkit has
// none on this platform, so every drawing call the figure uses becomes an
// EMF record here (pens with their dashes, brushes, fonts, lines, polylines,
// polygons, rectangles, ellipses, arcs, UTF-16 text, bitmaps as DIBs,
// clipping rectangles). Coordinates are written in picture pixels after the
// context's own mapping (device origin, user and logical scale), so the
// picture needs no mapping records. Anything else (flood fill, reading
// pixels, raster operations other than copy) is left out and logged once
// per context.
//
// The records are kept in memory; Close() completes them (end record, the
// header's totals) and hands the bytes over, and the caller writes them
// where they belong. Text is measured with a memory DC of the screen, so a
// display is needed, as for every toolkit DC here. GUI thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/dc.h>
#include <wx/dcmemory.h>

// A finished metafile: its bytes and its size in pixels.
class EmfMetafile {
public:
    EmfMetafile(std::vector<unsigned char> bytes, const wxSize& size) : bytes_(std::move(bytes)), size_(size) {}
    const std::vector<unsigned char>& GetBytes() const { return bytes_; }
    wxSize GetSize() const { return size_; }

private:
    std::vector<unsigned char> bytes_;
    wxSize size_;
};

class EmfWriterDC : public wxDC {
public:
    // A picture of width x height pixels (at least 1 x 1) at dpi dots per
    // inch; the description (may be empty) goes into the header.
    EmfWriterDC(int width, int height, const wxString& description, double dpi = 96);

    // Ends the picture. The first call answers the metafile; later calls,
    // and drawing after it, do nothing and answer null.
    std::unique_ptr<EmfMetafile> Close();

private:
    wxDECLARE_NO_COPY_CLASS(EmfWriterDC);
};

// Records and bytes, little-endian, as the metafile holds them.
class EmfRecordBuffer {
public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v);
    void Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    void Bytes(const unsigned char* data, std::size_t count) { bytes_.insert(bytes_.end(), data, data + count); }
    // Zero bytes up to the next multiple of four.
    void Pad();
    // Starts a record of the given type; End fills in its size.
    void Begin(std::uint32_t type);
    void End();
    void PutU32At(std::size_t offset, std::uint32_t v);
    std::size_t Size() const { return bytes_.size(); }
    std::size_t RecordStart() const { return recordStart_; }
    std::uint32_t RecordCount() const { return records_; }
    std::vector<unsigned char> Take() { return std::move(bytes_); }

private:
    std::vector<unsigned char> bytes_;
    std::size_t recordStart_ = 0;
    std::uint32_t records_ = 0;
};

class EmfWriterDCImpl : public wxDCImpl {
public:
    EmfWriterDCImpl(EmfWriterDC* owner, int width, int height, const wxString& description, double dpi);
    ~EmfWriterDCImpl() override;

    std::unique_ptr<EmfMetafile> Close();

    bool CanDrawBitmap() const override { return true; }
    bool CanGetTextExtent() const override { return true; }
    void DoGetSize(int* width, int* height) const override;
    void DoGetSizeMM(int* width, int* height) const override;
    int GetDepth() const override { return 24; }
    wxSize GetPPI() const override;

    void SetFont(const wxFont& font) override;
    void SetPen(const wxPen& pen) override;
    void SetBrush(const wxBrush& brush) override;
    void SetBackground(const wxBrush& brush) override { m_backgroundBrush = brush; }
    void SetBackgroundMode(int mode) override { m_backgroundMode = mode; }
#if wxUSE_PALETTE
    void SetPalette(const wxPalette&) override {}
#endif
    void SetLogicalFunction(wxRasterOperationMode function) override;
    void Clear() override;

    wxCoord GetCharHeight() const override;
    wxCoord GetCharWidth() const override;
    void DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent = nullptr,
                         wxCoord* externalLeading = nullptr, const wxFont* font = nullptr) const override;
    bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const override;

    void DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override;
    void DoSetDeviceClippingRegion(const wxRegion& region) override;
    void DestroyClippingRegion() override;

    bool DoFloodFill(wxCoord, wxCoord, const wxColour&, wxFloodFillStyle) override;
    bool DoGetPixel(wxCoord, wxCoord, wxColour*) const override;
    void DoCrossHair(wxCoord x, wxCoord y) override;

    void DoDrawPoint(wxCoord x, wxCoord y) override;
    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override;
    void DoDrawLines(int n, const wxPoint points[], wxCoord dx, wxCoord dy) override;
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord dx, wxCoord dy, wxPolygonFillMode rule) override;
    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override;
    void DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double radius) override;
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override;
    void DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double sa, double ea) override;
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override;
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override;
    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override;
    void DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool useMask = false) override;
    void DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y) override;
    bool DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source, wxCoord xsrc,
                wxCoord ysrc, wxRasterOperationMode rop = wxCOPY, bool useMask = false,
                wxCoord xsrcMask = wxDefaultCoord, wxCoord ysrcMask = wxDefaultCoord) override;
    bool DoStretchBlit(wxCoord xdest, wxCoord ydest, wxCoord dstWidth, wxCoord dstHeight, wxDC* source,
                       wxCoord xsrc, wxCoord ysrc, wxCoord srcWidth, wxCoord srcHeight,
                       wxRasterOperationMode rop = wxCOPY, bool useMask = false, wxCoord xsrcMask = wxDefaultCoord,
                       wxCoord ysrcMask = wxDefaultCoord) override;

private:
    struct DevicePoint {
        std::int32_t x, y;
    };
    DevicePoint Device(wxCoord x, wxCoord y) const;
    std::int32_t DeviceLength(double length, bool vertical) const;
    bool Drawing() const { return m_ok && !m_closed; }
    // A feature the picture leaves out, logged the first time only.
    void Unsupported(const char* what) const;

    // Objects in the handle table; index 0 belongs to the picture itself.
    std::uint32_t NewHandle();
    void FreeHandle(std::uint32_t handle);
    // Starts replacing the object in `current`: a new handle there, or 0
    // with the stock object selected (none wanted, or the table full).
    // Answers the replaced handle, which SelectReplacement frees once the
    // new object is made and selected.
    std::uint32_t ReplaceObject(std::uint32_t& current, std::uint32_t stock, bool none);
    void SelectReplacement(std::uint32_t handle, std::uint32_t old);
    void SelectPenIfChanged();
    void SelectBrushIfChanged();
    void SelectFont(double angle);
    void SetTextState();
    void SetFillMode(wxPolygonFillMode rule);
    void WritePoints(std::uint32_t type, int n, const wxPoint points[], wxCoord dx, wxCoord dy);
    void WriteBox(std::uint32_t type, wxCoord x, wxCoord y, wxCoord w, wxCoord h);
    void WriteArc(const wxRect& box, DevicePoint start, DevicePoint end, bool filled);
    void WriteTextLine(const wxString& text, DevicePoint at, double angle);
    void WriteImage(const wxImage& image, DevicePoint at, wxSize size);
    void WriteHeader(const wxString& description);
    void WriteObject(std::uint32_t handle);
    void WriteU32Record(std::uint32_t type, std::uint32_t value);
    // The font set on the measuring DC: the given one, else the context's.
    void Measure(const wxFont* font) const;

    EmfRecordBuffer m_out;
    int m_width;
    int m_height;
    double m_dpi;
    bool m_closed = false;
    std::vector<bool> m_handles{true};
    std::uint32_t m_penHandle = 0;
    std::uint32_t m_brushHandle = 0;
    std::uint32_t m_fontHandle = 0;
    double m_fontAngle = 0;
    bool m_penChanged = true;
    bool m_brushChanged = true;
    bool m_fontChanged = true;
    std::uint32_t m_writtenTextColour = 0xFFFFFFFF;
    std::uint32_t m_writtenBackColour = 0xFFFFFFFF;
    std::uint32_t m_writtenBackMode = 0;
    std::uint32_t m_writtenFillMode = 0;
    mutable std::set<std::string> m_logged;
    wxBitmap m_measureBitmap;
    mutable wxMemoryDC m_measure;

    wxDECLARE_CLASS(EmfWriterDCImpl);
    wxDECLARE_NO_COPY_CLASS(EmfWriterDCImpl);
};

// The record types written (their numbers in the format).
enum EmfRecordType : std::uint32_t {
    kEmrHeader = 1,
    kEmrPolygon = 3,
    kEmrPolyline = 4,
    kEmrEof = 14,
    kEmrSetPixelV = 15,
    kEmrSetBkMode = 18,
    kEmrSetPolyFillMode = 19,
    kEmrSetTextAlign = 22,
    kEmrSetTextColor = 24,
    kEmrSetBkColor = 25,
    kEmrIntersectClipRect = 30,
    kEmrSelectObject = 37,
    kEmrCreateBrushIndirect = 39,
    kEmrDeleteObject = 40,
    kEmrEllipse = 42,
    kEmrRectangle = 43,
    kEmrRoundRect = 44,
    kEmrArc = 45,
    kEmrPie = 47,
    kEmrExtSelectClipRgn = 75,
    kEmrStretchDIBits = 81,
    kEmrExtCreateFontIndirectW = 82,
    kEmrExtTextOutW = 84,
    kEmrExtCreatePen = 95,
    kEmrAlphaBlend = 114,
};
