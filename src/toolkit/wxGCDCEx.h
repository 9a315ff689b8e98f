#pragma once

// The graphics-context (anti-aliased) device context the program draws
// with. Two additions to the toolkit's: its bounding box also grows for
// arcs (by the arc's own extent), ellipses, polylines and polygons; and a
// target device context, when set, receives every blit with the same
// coordinates, so bitmaps land on the real device with its own mapping
// rather than going through the graphics context.
// The target is not owned and must outlive its use. GUI thread only.

#include <utility>
#include <vector>

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dcprint.h>
#include <wx/graphics.h>

class wxGCDCImplEx;

class wxGCDCEx : public wxDC {
public:
    wxGCDCEx();
    explicit wxGCDCEx(const wxWindowDC& dc);
    explicit wxGCDCEx(const wxMemoryDC& dc);
#if wxUSE_PRINTING_ARCHITECTURE
    explicit wxGCDCEx(const wxPrinterDC& dc);
#endif

    wxGCDCImplEx* SetTargetDC(wxDC* target);
    wxDC* GetTargetDC() const;

private:
    wxDECLARE_DYNAMIC_CLASS(wxGCDCEx);
    wxDECLARE_NO_COPY_CLASS(wxGCDCEx);
};

class wxGCDCImplEx : public wxGCDCImpl {
public:
    using wxGCDCImpl::wxGCDCImpl;

    void SetTargetDC(wxDC* target) { m_target = target; }
    wxDC* GetTargetDC() const { return m_target; }

    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override;
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override;
    bool DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source, wxCoord xsrc,
                wxCoord ysrc, wxRasterOperationMode rop = wxCOPY, bool useMask = false,
                wxCoord xsrcMask = wxDefaultCoord, wxCoord ysrcMask = wxDefaultCoord) override;
    void DoDrawLines(int n, const wxPoint points[], wxCoord dx, wxCoord dy) override;
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord dx, wxCoord dy,
                       wxPolygonFillMode rule = wxODDEVEN_RULE) override;
    // As the toolkit's, but a pen or brush equal to one selected before on
    // this context reuses the graphics pen or brush made for it then.
    void SetPen(const wxPen& pen) override;
    void SetBrush(const wxBrush& brush) override;
    // The same for fonts, with the text colour: on a window's context every
    // graphics font made asks the display for its resolution, a round trip
    // to the server for each label drawn.
    void SetFont(const wxFont& font) override;
    void SetTextForeground(const wxColour& colour) override;

private:
    // Runs the toolkit's drawing with the bounding box left as it was, so
    // that the box holds exactly the extents added here.
    template <typename Draw>
    void DrawKeepingBox(Draw draw);
    // Forgets the made pens and brushes when the context is another.
    void KeepMadeFor(wxGraphicsContext* context);

    wxDC* m_target = nullptr;
    // The graphics pens and brushes made on m_madeOn, a few dozen at most.
    std::vector<std::pair<wxPen, wxGraphicsPen>> m_madePens;
    std::vector<std::pair<wxBrush, wxGraphicsBrush>> m_madeBrushes;
    struct FontStyle {
        wxFont font;
        wxColour colour;
        bool operator==(const FontStyle& other) const;
    };
    std::vector<std::pair<FontStyle, wxGraphicsFont>> m_madeFonts;
    wxGraphicsContext* m_madeOn = nullptr;
};
