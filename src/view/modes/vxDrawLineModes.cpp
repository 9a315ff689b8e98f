/*
 * Supplies the parts in which the segment, polygon, vector and infinite line tools differ from the
 * shared drawing code. Segments and vectors provide a preview object, a label and a document call,
 * while DrawTwoPointMode runs the clicks and the undo step. The polygon tool repeats the segment
 * tool: lastSegment carries a result from Finish to AfterSegment, which collects it and starts the
 * next side until the document returns a polygon. The infinite line tool runs its own state
 * machine in OnMouse, which refreshes hoveredItem before it calls Finish.
 */
#include "view/modes/vxDrawLineModes.h"

#include <cmath>

#include <wx/dc.h>
#include <wx/intl.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "drawing/dc/ktDC.h"
#include "engine/graph/Vertices.h"
#include "items/vxLineInfinite.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "items/vxViewTransform.h"
#include "numeric/LinePlacement.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawViewImages.h"

namespace {

constexpr int kPickPixels = 10;
// The infinite line tool tells a click from a drag at this distance.
constexpr int kLineDragPixels = 6;

gpoint* AsPoint(const SCGObject& object) { return dynamic_cast<gpoint*>(object.Get()); }

// The segment (or vector) from its two points as they are now.
template <class Item>
void DrawSegmentObject(vxDrawView& view, ktDC& dc, vxViewTransform& transform, const SCGObject& object,
                       vxItemImage* image)
{
    auto* segment = dynamic_cast<gsegment*>(object.Get());
    if (segment == nullptr || image == nullptr)
        return;
    // The moving end is shifted in place between repaints, so the line derived from the two points
    // has to be computed again before each draw.
    segment->RederiveLine();
    // The item is a wrapper for this one draw; it is not added to the document.
    image->Draw(&dc, &transform, std::make_shared<Item>(object));
    (void)view;
}

}  // namespace

// ---- segments ----

wxString vxDrawView::DrawLineMode::GetStatusText() { return wxGetTranslation("Drawing Segments"); }
wxString vxDrawView::DrawLineMode::GetLabel() const { return wxGetTranslation("Add Line Segment"); }

SCGObject vxDrawView::DrawLineMode::MakePreview(const SCGObject& first, const SCGObject& moving)
{
    // The preview refers to the moving point itself, so later mouse moves change that point and
    // need no new segment.
    return SCGObject(new gsegment(AsPoint(first), AsPoint(moving)));
}

void vxDrawView::DrawLineMode::DrawPreview(ktDC& dc, vxViewTransform& transform)
{
    if (preview.Get() != nullptr && preview->GetTypeId() == GType::Segment)
        DrawSegmentObject<vxLineSegment>(*view, dc, transform, preview, view->GetImages().lineSegment.get());
}

vxItemWeak vxDrawView::DrawLineMode::MakeItem(vxDoc& doc, const vxItemWeak& a, const vxItemWeak& b)
{
    return doc.AddLineSegment(a, b);
}

// Clearing lastSegment before the object is made means that a refused segment leaves it empty, and
// AfterSegment cannot collect an earlier one by mistake.
void vxDrawView::DrawLineMode::PointsFound(const vxItemWeak& a, const vxItemWeak& b)
{
    startItem = a;
    endItem = lastEndItem = b;
    lastSegment.reset();
}

// ---- polygons ----

wxString vxDrawView::DrawPolyLineMode::GetStatusText() { return wxGetTranslation("Drawing Polygons"); }

void vxDrawView::DrawPolyLineMode::OnLeftDown(wxMouseEvent& event)
{
    const bool wasOpen = firstPoint.Get() != nullptr;
    DrawLineMode::OnLeftDown(event);
    // An open side that is no longer open was just ended by this press, so it is collected and the
    // next one begins. A press that only opened the first side has set firstPoint and skips this,
    // as does a press on the first point, which leaves the side open.
    if (firstPoint.Get() == nullptr && (wasOpen || !IsPointObject(previewPoint)))
        AfterSegment(event);
}

void vxDrawView::DrawPolyLineMode::OnLeftUp(wxMouseEvent& event)
{
    // The release that follows a plain press is still on the first point, so Finish returns false
    // and the side stays open for the next press. A release elsewhere ends the side and chains on.
    if (firstPoint.Get() != nullptr && Finish(event)) {
        firstPoint = SCGObject();
        AfterSegment(event);
    }
    dragged = false;
    if (view != nullptr)
        view->ReleaseCapture(false);
}

void vxDrawView::DrawPolyLineMode::AfterSegment(wxMouseEvent& event)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (const vxItemShared segment = lastSegment.lock()) {
        // The document may answer with a segment that already exists, so drawing over a collected
        // side must not list it twice.
        bool known = false;
        for (const vxItemWeak& s : segments)
            known = known || s.lock() == segment;
        if (!known)
            segments.push_back(lastSegment);
    }
    // Emptied once it is collected, so a later call without a new segment adds nothing.
    lastSegment.reset();
    bool closed = false;
    {
        // Finish has already left its own step for the segment, so the polygon gets a separate
        // one, committed only when the chain closes. The block ends both scopes before the next
        // side is started.
        vxDocUndo step(doc, wxGetTranslation("Add Polygon"));
        vxDocResolveConstraints batch(doc);
        closed = TryClose();
        if (closed)
            step.Commit();
    }
    // A closed chain leaves the tool idle with an empty list. Otherwise the same event acts as a
    // first press: the end point of the finished side, still held in previewPoint, becomes the
    // first point of the next.
    if (closed)
        segments.clear();
    else
        DrawLineMode::OnLeftDown(event);
}

bool vxDrawView::DrawPolyLineMode::TryClose()
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    // With one or two sides this returns before the selection is touched; the document is first
    // asked at the third.
    if (segments.size() < 3 || doc == nullptr)
        return false;
    doc->ClearSelection();
    for (const vxItemWeak& s : segments)
        if (const vxItemShared segment = s.lock())
            segment->SetSelected(true);
    // The document receives a temporary copy of the list, so the collected sides survive a refusal
    // and the chain can go on. The selection made for this call is cleared whatever the answer.
    const vxItemWeak polygon = doc->AddPolygonFromSelection(vxItemWeakList(segments));
    doc->ClearSelection();
    return !polygon.expired();
}

// ---- vectors ----

wxString vxDrawView::DrawVectorMode::GetStatusText() { return wxGetTranslation("Drawing Vectors"); }
wxString vxDrawView::DrawVectorMode::GetLabel() const { return wxGetTranslation("Add Vector"); }

SCGObject vxDrawView::DrawVectorMode::MakePreview(const SCGObject& first, const SCGObject& moving)
{
    return SCGObject(new gvector(AsPoint(first), AsPoint(moving)));
}

void vxDrawView::DrawVectorMode::DrawPreview(ktDC& dc, vxViewTransform& transform)
{
    if (preview.Get() != nullptr && preview->GetTypeId() == GType::Vector)
        DrawSegmentObject<vxVector>(*view, dc, transform, preview, view->GetImages().vector.get());
}

// The result reaches lastVector through Made; lastSegment, inherited from the segment tool, stays
// empty here.
vxItemWeak vxDrawView::DrawVectorMode::MakeItem(vxDoc& doc, const vxItemWeak& a, const vxItemWeak& b)
{
    return doc.AddVector(a, b);
}

// ---- infinite lines ----

wxString vxDrawView::DrawLineInfiniteMode::GetStatusText() { return wxGetTranslation("Drawing Infinite Lines"); }

// Called on every idle mouse event, so it repaints only when a preview was really there. The
// caller must have checked view.
void vxDrawView::DrawLineInfiniteMode::DropPreview()
{
    if (preview.Get() == nullptr)
        return;
    preview = SCGObject();
    if (vxCanvas* canvas = view->GetCanvas())
        canvas->Refresh(false);
}

void vxDrawView::DrawLineInfiniteMode::OnMouse(wxMouseEvent& event)
{
    if (view == nullptr)
        return;
    view->ShowMousePosition(event.GetPosition());
    vxViewTransform* transform = view->GetTransform();
    if (transform == nullptr) {
        DropPreview();
        return;
    }
    // Shift acts only once a drag or a second click is under way; the event itself is changed, so
    // everything below sees the constrained position.
    if (event.ShiftDown() && (state == 2 || state == 3))
        DrawPointMode::ConstrainToAxis(event, transform->WorldToDevice(start));
    s_point p = transform->DeviceToWorld(event.GetPosition());
    if (!std::isfinite(p.x.value) || !std::isfinite(p.y.value))
        return;
    const s_region region = transform->GetPickRegion(p, kPickPixels);
    vxDoc* doc = view->GetDoc();
    if (doc != nullptr) {
        const bool hadPoint = !hoveredItem.expired();
        hoveredItem = doc->FindPointInRegion(region);
        if (const auto point = std::dynamic_pointer_cast<vxPoint>(hoveredItem.lock())) {
            // The point's exact coordinates replace the cursor's, so the line passes through the
            // point and not merely near it.
            p = point->GetEngineObject()->as_point();
            // Selecting only on a change keeps each small move over the same point from sending
            // another selection notice.
            if (!point->IsSelected()) {
                doc->ClearSelection();
                point->SetSelected(true);
                doc->SelectionChanged();
            }
        } else if (hadPoint) {
            doc->ClearSelection();
            doc->SelectionChanged();
        }
    }
    const int apart = transform->WorldLengthToPixels(
        SCReal(std::hypot(p.x.value - start.x.value, p.y.value - start.y.value)));
    // A press moves 0 to 1. From there, 6 pixels or more make a drag (2) that ends at the release,
    // while a release 3 pixels away counts as a click (3) and waits for a second press.
    switch (state) {
    case 0:
        if (event.LeftDown()) {
            firstItem = hoveredItem;
            start = p;
            state = 1;
        }
        break;
    case 1:
        if (apart >= kLineDragPixels) {
            view->CaptureCanvasMouse(false);
            state = 2;
            // The release can itself be the first event beyond the threshold; it must end the line
            // here, or the drag would wait for another release.
            if (event.LeftUp()) {
                Finish(p);
                view->ReleaseCapture(false);
                state = 0;
            }
        } else if (event.LeftUp()) {
            state = 3;
        }
        break;
    case 2:
        if (event.LeftUp()) {
            // The result is ignored: the tool returns to idle even when no line was made. The
            // state is reset only afterwards, because Finish refuses to work in state 0.
            Finish(p);
            view->ReleaseCapture(false);
            state = 0;
        }
        break;
    case 3:
        // A second press on the first spot would make no line.
        if (event.LeftDown() && apart >= 1) {
            Finish(p);
            view->ReleaseCapture(false);
            state = 0;
        }
        break;
    default: break;
    }
    if (state != 0 && view->GetCanvas() != nullptr && apart >= 1) {
        const s_line line = LineThroughPoints(start, p, s_line());
        // An existing preview object takes the new line in place; one is created only for the
        // first move of a construction.
        if (auto* shown = dynamic_cast<gline*>(preview.Get()))
            shown->SetNumericLine(line);
        else
            preview = SCGObject(new gline(line));
        view->GetCanvas()->Refresh(false);
    } else if (state == 0) {
        DropPreview();
    }
}

bool vxDrawView::DrawLineInfiniteMode::Finish(const s_point& p)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    // Through one spot there is no line.
    if (doc == nullptr || state == 0 || (p.x.value == start.x.value && p.y.value == start.y.value))
        return false;
    const s_line line = LineThroughPoints(start, p, s_line());
    vxDocUndo step(doc, wxGetTranslation("Add Infinite Line"));
    vxDocResolveConstraints batch(doc);
    lastLine = doc->AddLineInfinite(line, {});
    // Leaving here skips Commit, so a refused line is not recorded.
    if (lastLine.expired())
        return false;
    {
        // Updates are held while the incidences are added and the step is committed; the hold ends
        // before the batch and the step do.
        vxDocSuspendUpdates hold(doc);
        if (!hoveredItem.expired())
            doc->AddIncidence(hoveredItem, lastLine);
        // When both clicks hit the same item, the incidence added above is enough.
        if (!firstItem.expired() && firstItem.lock() != hoveredItem.lock())
            doc->AddIncidence(firstItem, lastLine);
        step.Commit();
    }
    return true;
}

void vxDrawView::DrawLineInfiniteMode::Cancel()
{
    // firstItem may keep its old value, since the next press overwrites it and the overlay draws
    // nothing without a preview.
    preview = SCGObject();
    state = 0;
    DrawPointMode::RefreshAndRelease(view);
}

void vxDrawView::DrawLineInfiniteMode::OnAbortEvent(wxCommandEvent& event)
{
    // Only the wait for a second click is given up here; in the other states, a drag included, the
    // event is passed on to further handlers.
    if (state == 3)
        Cancel();
    else
        event.Skip();
}

void vxDrawView::DrawLineInfiniteMode::DrawOverlay(ktDC& dc, vxViewTransform& transform)
{
    if (preview.Get() == nullptr || view == nullptr || !view->GetImages().lineInfinite)
        return;
    const auto line = std::make_shared<vxLineInfinite>(preview);
    view->DrawIncidenceToSelected(&dc, line, s_line());
    view->GetImages().lineInfinite->Draw(&dc, &transform, line);
    if (!hoveredItem.expired())
        view->DrawItemHighlight(&dc, hoveredItem, view->GetItemImage(hoveredItem));
    if (state == 0)
        return;
    // A point item under the press is highlighted. Without one, a small circle marks the start,
    // because this tool makes no point there.
    if (!firstItem.expired()) {
        view->DrawItemHighlight(&dc, firstItem, view->GetItemImage(firstItem));
        return;
    }
    wxDC* target = dc.GetDC();
    if (target == nullptr)
        return;
    // The circle borrows the line's pen and a white brush, so the context's own are saved and put
    // back for whatever is drawn next.
    const wxPen pen = target->GetPen();
    const wxBrush brush = target->GetBrush();
    dc.SetPen(line->GetDisplayProperties().MakePen(line->GetDisplayKind()));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawCircle(transform.WorldToDevice(start), 3);
    dc.SetPen(pen);
    dc.SetBrush(brush);
}
