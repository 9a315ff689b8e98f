#pragma once

// Marking a region of the canvas by dragging (kind 20): on release the view
// zooms so that the region fills the canvas ("Selecting Zoom Region"), or,
// with `scale`, the geometry is scaled to it ("Selecting Scale Region") as
// one undo step "Scale to Selection". The mode then pops itself, whether or
// not a region was marked, so the tool it was pushed over is active again.
// GUI thread only; the view outlives its modes' use of it.

#include <wx/gdicmn.h>

#include "view/modes/vxDrawViewMode.h"

class vxDrawView::ZoomSelectMode : public vxDrawView::Mode {
public:
    ZoomSelectMode(vxDrawView* owner, bool scaleGeometry) : view(owner), scale(scaleGeometry) {}

    void OnMouse(wxMouseEvent& event) override;
    wxString GetStatusText() override;
    int GetKind() override { return 20; }
    const wxCursor& GetCursor() override;
    // The rubber band from start to corner, both pixels included.
    void DrawOverlay(ktDC& dc, vxViewTransform& transform) override;

    vxDrawView* view;
    // Device points of the canvas: where the drag began, where it is, and
    // the last position seen.
    wxPoint start{0, 0};
    wxPoint corner{0, 0};
    wxPoint pointer{0, 0};
    bool scale;

private:
    // The marked region applied: zoomed to or scaled to.
    void Apply(const wxRect& region);
};
