// The tools that mark a region of the canvas to zoom or scale to, pushed
// over the current tool so that it is active again once the region is
// marked.
#include <memory>

#include "view/core/vxDrawView.h"
#include "view/modes/vxZoomSelectMode.h"

void vxDrawView::OnZoomSelection(wxCommandEvent&) { PushMode(std::make_shared<ZoomSelectMode>(this, false)); }

void vxDrawView::OnScaleGeometrySelection(wxCommandEvent&) { PushMode(std::make_shared<ZoomSelectMode>(this, true)); }

void vxDrawView::OnButtonZoomSelection(wxCommandEvent& event)
{
    if (DragMovesGeometry())
        OnScaleGeometrySelection(event);
    else
        OnZoomSelection(event);
    UpdateScrollbars();
}
