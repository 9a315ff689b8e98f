// The plot window's interaction modes: pan, zoom box and trace.
#include <wx/dc.h>

#include "dialogs/vxPlotWindow.h"
#include "dialogs/vxVariablePlot.h"
#include "document/vxDisplayProperties.h"
#include "view/core/CursorTable.h"

namespace {

// The trace mode snaps within this many pixels either way.
constexpr int kSnapPixels = 6;
constexpr int kMarkerArm = 4;
constexpr int kPanCursor = 1;
constexpr int kZoomCursor = 10;

// The event is copied and delivered later from the event loop. A handler that replaces the
// window's mode therefore runs after the mode that sent the event has returned.
void Queue(wxWindow& window, const wxEventType type, const wxString& text = wxString())
{
    wxCommandEvent event(type, -1);
    event.SetString(text);
    event.SetEventObject(&window);
    window.GetEventHandler()->AddPendingEvent(event);
}

}  // namespace

// ---- pan ----

void vxPlotPanMode::OnMouseEvent(wxMouseEvent& event)
{
    // Without the button the drag ends. The first event of the next drag then only records its
    // position, so the view does not jump from where the last drag stopped.
    if (!event.LeftIsDown()) {
        dragging_ = false;
        return;
    }
    if (dragging_) {
        // The centre moves against the mouse: at a scale of 50 pixels per unit, a drag of 25
        // pixels to the right lowers posX by 0.5. The vertical difference is taken the other way
        // round because pixels count downwards and world y upwards.
        window_->posX += (last_.x - event.GetX()) / window_->scaleX;
        window_->posY += (event.GetY() - last_.y) / window_->scaleY;
        window_->UpdateView();
    }
    last_ = event.GetPosition();
    dragging_ = true;
}

wxCursor vxPlotPanMode::GetCursor() const { return CursorTable::Instance().Get(kPanCursor); }

// ---- zoom box ----

void vxPlotZoomBoxMode::OnMouseEvent(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    latest_ = at;
    if (event.LeftDown()) {
        // Both corners start equal, so a plain click leaves no box: nothing is zoomed, no event is
        // sent and the mode stays.
        start_ = end_ = at;
    } else if (event.Dragging() && event.LeftIsDown()) {
        if (at != end_) {
            end_ = at;
            window_->Refresh(true);
            dragging_ = true;
        }
    } else if (event.LeftUp()) {
        if (at != end_)
            end_ = at;
        if (start_ != end_) {
            // The drag may run in any direction. Both corner pixels count, so a box from 10 to 29
            // is 20 wide.
            const wxRect box(wxPoint(std::min(start_.x, end_.x), std::min(start_.y, end_.y)),
                             wxPoint(std::max(start_.x, end_.x), std::max(start_.y, end_.y)));
            window_->ZoomToRect(box);
            Queue(*window_, PlotZoomBoxDoneEvent);
        }
        // Refresh only schedules the paint, so dragging_ is already false when it comes and the
        // dashed box disappears.
        window_->Refresh(true);
        dragging_ = false;
    }
}

void vxPlotZoomBoxMode::DrawAfterLayers(wxDC& dc)
{
    if (!dragging_)
        return;
    wxPen pen(*wxBLACK_PEN);
    pen.SetStyle(wxPENSTYLE_SHORT_DASH);
    dc.SetPen(pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(start_.x, start_.y, end_.x - start_.x + 1, end_.y - start_.y + 1);
}

wxCursor vxPlotZoomBoxMode::GetCursor() const { return CursorTable::Instance().Get(kZoomCursor); }

// ---- trace ----

vxPlotTraceMode::vxPlotTraceMode(vxPlotWindow* window) : PlotMode(window), traced_(std::make_unique<vxVariablePlot>())
{
}

void vxPlotTraceMode::OnMouseEvent(wxMouseEvent& event)
{
    if (event.Leaving()) {
        shown_ = false;
        snapped_ = false;
        window_->Refresh(true);
        return;
    }
    const wxRealPoint p = window_->PixelToWorld(event.GetPosition());
    // The snap distance is turned into world units for each axis by its own scale: at 60 pixels
    // per unit, 6 pixels are 0.1, and the search box is 0.2 wide.
    const double halfX = kSnapPixels / window_->scaleX, halfY = kSnapPixels / window_->scaleY;
    const wxRect2DDouble search(p.x - halfX, p.y - halfY, 2 * halfX, 2 * halfY);
    wxRealPoint q;
    wxRealPoint readout = p;
    // The curve found is assigned to the mode's own traced_, so the halo can be drawn without
    // holding a pointer to a layer that a rebuild removes.
    if (window_->FindNearestCurvePoint(p, search, q, *traced_)) {
        marker_ = window_->WorldToPixel(q);
        snapped_ = true;
        readout = q;
    } else {
        marker_ = event.GetPosition();
        snapped_ = false;
    }
    shown_ = true;
    Queue(*window_, PlotTraceTextEvent, wxString::Format("(%f, %f)", readout.x, readout.y));
    window_->Refresh(true);
}

void vxPlotTraceMode::DrawBeforeLayers(wxDC& dc)
{
    if (!snapped_)
        return;
    const vxDisplayProperties defaults;
    const wxPen kept = traced_->pen;
    wxPen halo = defaults.MakePen(7);
    // The halo is wider than the curve by a fixed amount and is drawn before the layers, so it
    // shows as a rim on both sides. The curve's own pen must be put back, or the next paint would
    // add to the widened one.
    halo.SetWidth(defaults.GetLineWidth(7) + kept.GetWidth());
    traced_->pen = halo;
    traced_->Plot(dc, *window_);
    traced_->pen = kept;
}

void vxPlotTraceMode::DrawAfterLayers(wxDC& dc)
{
    if (!shown_)
        return;
    const wxPen kept = dc.GetPen();
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    dc.DrawLine(marker_.x - kMarkerArm, marker_.y - kMarkerArm, marker_.x + kMarkerArm, marker_.y + kMarkerArm);
    dc.DrawLine(marker_.x + kMarkerArm, marker_.y - kMarkerArm, marker_.x - kMarkerArm, marker_.y + kMarkerArm);
    dc.SetPen(kept);
}
