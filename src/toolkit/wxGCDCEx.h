#pragma once

// The graphics-context (anti-aliased) device context the program draws
// with. Two additions to the toolkit's: its bounding box also grows for
// arcs (by the arc's own extent), ellipses, polylines and polygons; and a
// target device context, when set, receives every blit with the same
// coordinates, so bitmaps land on the real device with its own mapping
// rather than going through the graphics context.
// The target is not owned and must outlive its use. GUI thread only.

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dcprint.h>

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

private:
    // Runs the toolkit's drawing with the bounding box left as it was, so
    // that the box holds exactly the extents added here.
    template <typename Draw>
    void DrawKeepingBox(Draw draw);

    wxDC* m_target = nullptr;
};
