/*
 * Turns a left-button drag on the canvas into a rectangle and hands it to the view on release.
 * OnMouse keeps the drag's two ends in start and corner, and DrawOverlay paints the band from them
 * whenever the canvas is redrawn. Apply then either zooms or scales the geometry, as the scale
 * flag chooses.
 */
#include "view/modes/vxZoomSelectMode.h"

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "drawing/dc/ktDC.h"
#include "items/vxViewTransform.h"
#include "view/core/CursorTable.h"
#include "view/core/vxCanvas.h"
#include "view/modes/vxRubberBand.h"

namespace {

constexpr int kZoomSelectCursor = 10;
constexpr int kScaleSelectCursor = 7;

}  // namespace

wxString vxDrawView::ZoomSelectMode::GetStatusText()
{
    return scale ? _("Selecting Scale Region") : _("Selecting Zoom Region");
}

const wxCursor& vxDrawView::ZoomSelectMode::GetCursor()
{
    return CursorTable::Instance().Get(scale ? kScaleSelectCursor : kZoomSelectCursor);
}

void vxDrawView::ZoomSelectMode::OnMouse(wxMouseEvent& event)
{
    if (view == nullptr)
        return;
    pointer = event.GetPosition();
    auto refresh = [this] {
        if (vxCanvas* canvas = view->GetCanvas())
            canvas->Refresh(false);
    };
    if (event.LeftDown()) {
        // Equal ends mean no region yet, so a plain click, or a drag back to its first pixel,
        // applies nothing.
        start = corner = pointer;
        return;
    }
    if (event.Dragging()) {
        view->ShowMousePosition(pointer);
        if (pointer != corner) {
            corner = pointer;
            refresh();
        }
        return;
    }
    if (!event.LeftUp())
        return;
    // The release can come at a point no drag event reported, so the corner is brought up to date
    // first.
    if (pointer != corner) {
        corner = pointer;
        refresh();
    }
    // Both end pixels belong to the region, whichever way it was dragged.
    if (corner != start)
        Apply(wxRect(start, corner));
    view->PopMode();
}

// A drag from (10,10) to (4,20) arrives as x 4, y 10, width 7, height 11.
void vxDrawView::ZoomSelectMode::Apply(const wxRect& region)
{
    vxDoc* doc = view->GetDoc();
    if (!scale) {
        view->ZoomToDeviceRect(region);
    } else {
        // Opened before the scale: the step's start is the figure as it was.
        vxDocUndo undo(doc, _("Scale to Selection"));
        vxViewTransform* transform = view->GetTransform();
        // Only the horizontal scale is compared; without a transform the step is never committed.
        const double before = transform != nullptr ? transform->GetScaleX() : 0;
        view->ScaleGeometryToDeviceRect(region);
        // A refused scale (beyond the limits) records nothing.
        if (transform != nullptr && transform->GetScaleX() != before)
            undo.Commit();
    }
    if (doc != nullptr)
        doc->Modify(true);
}

void vxDrawView::ZoomSelectMode::DrawOverlay(ktDC& dc, vxViewTransform&)
{
    // Nothing is marked until the drag has moved.
    if (corner == start)
        return;
    DrawRubberBand(dc, start, corner, false);
}
