#pragma once

// The straight drawing tools: segments, polygons (segments until the chain
// closes), vectors, and infinite lines, whose two clicks never make points
// but tie the line to the points already under them.

#include "view/modes/vxDrawPointMode.h"

class vxDrawView::DrawLineMode : public vxDrawView::DrawTwoPointMode {
public:
    using DrawTwoPointMode::DrawTwoPointMode;

    wxString GetStatusText() override;
    int GetKind() override { return 5; }
    vxItemWeak GetLastSegment() const { return lastSegment; }

    vxItemWeak lastEndItem;
    vxItemWeak lastSegment;
    vxItemWeak startItem, endItem;

protected:
    SCGObject MakePreview(const SCGObject& first, const SCGObject& moving) override;
    void DrawPreview(ktDC& dc, vxViewTransform& transform) override;
    wxString GetLabel() const override;
    vxItemWeak MakeItem(vxDoc& doc, const vxItemWeak& a, const vxItemWeak& b) override;
    void PointsFound(const vxItemWeak& a, const vxItemWeak& b) override;
    void Made(const vxItemWeak& item) override { lastSegment = item; }
    bool ReleaseFinishesOnlyAfterDrag() const override { return true; }
};

class vxDrawView::DrawPolyLineMode : public vxDrawView::DrawLineMode {
public:
    using DrawLineMode::DrawLineMode;

    wxString GetStatusText() override;
    int GetKind() override { return 7; }
    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;
    // The polygon of the collected segments, when they close a chain.
    bool TryClose();

    vxItemWeakList segments;

protected:
    bool ReleaseFinishesOnlyAfterDrag() const override { return false; }

private:
    // After a finished segment: collect it, try the polygon, else go on
    // from the cursor.
    void AfterSegment(wxMouseEvent& event);
};

class vxDrawView::DrawVectorMode : public vxDrawView::DrawLineMode {
public:
    using DrawLineMode::DrawLineMode;

    wxString GetStatusText() override;
    int GetKind() override { return 8; }
    vxItemWeak GetLastVector() const { return lastVector; }

    vxItemWeak lastVector;

protected:
    SCGObject MakePreview(const SCGObject& first, const SCGObject& moving) override;
    void DrawPreview(ktDC& dc, vxViewTransform& transform) override;
    wxString GetLabel() const override;
    vxItemWeak MakeItem(vxDoc& doc, const vxItemWeak& a, const vxItemWeak& b) override;
    void Made(const vxItemWeak& item) override { lastVector = item; }
};

class vxDrawView::DrawLineInfiniteMode : public vxDrawView::Mode {
public:
    explicit DrawLineInfiniteMode(vxDrawView* owner) : view(owner) {}

    bool TracksMouse() override { return state != 2; }
    void OnAbortEvent(wxCommandEvent& event) override;
    void OnMouse(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    void DrawOverlay(ktDC& dc, vxViewTransform& transform) override;
    int GetKind() override { return 6; }
    const wxCursor& GetCursor() override { return *wxCROSS_CURSOR; }
    void Cancel() override;
    // The line through the press and p, tied to the points under both.
    bool Finish(const s_point& p);
    vxItemWeak GetLastLine() const { return lastLine; }

    vxDrawView* view;
    vxItemWeak hoveredItem;
    vxItemWeak firstItem;
    vxItemWeak lastLine;
    s_point start;
    SCGObject preview;
    // 0 idle, 1 pressed, 2 dragging, 3 waiting for the second click.
    int state = 0;

private:
    void DropPreview();
};
