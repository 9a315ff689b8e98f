/*
 * Turns mouse events into point items and into objects built on two points. DrawPointMode::OnMouse
 * handles the buttons first, then snaps the cursor and moves previewPoint there. DrawTwoPointMode
 * adds a first point and a preview object, both kept outside the document until Finish resolves
 * the two positions through GetOrCreatePointAt and asks the derived tool for its item. The state
 * shared between events is firstPoint, which is set while a construction is open, together with
 * start and dragged.
 */
#include "view/modes/vxDrawPointMode.h"

#include <cmath>
#include <cstdlib>

#include <wx/intl.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxDocItemSet.h"
#include "document/vxDocUndo.h"
#include "drawing/dc/ktDC.h"
#include "engine/graph/Vertices.h"
#include "items/vxPoint.h"
#include "items/vxViewTransform.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawViewImages.h"

namespace {

// Pick squares, snap regions and the drag threshold of the drawing tools,
// in device pixels.
constexpr int kPickPixels = 10;
// The distance must exceed this: 5 pixels are still a click, 6 are a drag.
constexpr int kDragPixels = 5;

}  // namespace

// ---- the point tool ----

vxDrawView::DrawPointMode::ShownItems::ShownItems(vxDoc& doc)
{
    // With no item set the snapshot stays empty, and any live answer then counts as a change.
    if (doc.GetItemSet() == nullptr)
        return;
    for (const vxItemShared& item : doc.GetItemSet()->drawOrder.Items())
        if (item->GetDisplayProperties().GetVisible(item->GetDisplayKind()))
            shown_.insert(item.get());
}

bool vxDrawView::DrawPointMode::ShownItems::IsChange(const vxItemWeak& answer) const
{
    const vxItemShared item = answer.lock();
    // Hidden items were left out of the snapshot, so one that is shown again counts as a change
    // just like a new one. An empty answer never does. The stored pointers serve only for
    // comparison and are not dereferenced.
    return item && shown_.count(item.get()) == 0;
}

bool vxDrawView::DrawPointMode::IsPointObject(const SCGObject& object)
{
    return object.Get() != nullptr && object->GetTypeId() == GType::Point;
}

SCGObject vxDrawView::DrawPointMode::NewFreePoint() { return SCGObject(new gpoint(s_vector(0.0, 0.0))); }

wxString vxDrawView::DrawPointMode::GetStatusText() { return wxGetTranslation("Drawing Points"); }

void vxDrawView::DrawPointMode::OnMouse(wxMouseEvent& event)
{
    if (view == nullptr)
        return;
    view->ShowMousePosition(event.GetPosition());
    vxViewTransform* transform = view->GetTransform();
    if (transform == nullptr)
        return;
    s_point p = transform->DeviceToWorld(event.GetPosition());
    const s_region region = transform->GetPickRegion(p, kPickPixels);
    if (view->GetDoc() != nullptr) {
        // A press before any motion still has a first point to take.
        if (previewPoint.Get() == nullptr && event.LeftDown() && std::isfinite(p.x.value) && std::isfinite(p.y.value))
            previewPoint = SCGObject(new gpoint(p));
        // Buttons are handled before the snap below, so a press takes the preview point where the
        // last move left it. The fresh moving point that a first press puts in its place starts at
        // the origin and is moved to the cursor later in this same call.
        if (event.LeftUp())
            OnLeftUp(event);
        if (event.LeftDown())
            OnLeftDown(event);
        // The press or release may have ended the tool (a value edit took over).
        if (view->GetCurrentMode().get() != this)
            return;
        TargetList hits;
        view->PickItemsInSquare(hits, transform->WorldToDevice(p), kPickPixels, 0);
        if (highlightHits)
            view->SelectSnapObjects(hits, region, pickMask);
        int code = 0;
        SCGObject first, second;
        // Only the snapped position and the hint matter here; the code and the two objects are
        // discarded, and GetOrCreatePointAt classifies the hits again for a click.
        p = view->SnapPoint(hits, p, region, 127, true, code, first, second, &snapHint);
    }
    if (view->GetCanvas() == nullptr || !std::isfinite(p.x.value) || !std::isfinite(p.y.value))
        return;
    // The point is moved, not replaced, because the preview object of a construction refers to
    // this very point and would stop following the cursor.
    if (auto* point = dynamic_cast<gpoint*>(previewPoint.Get()))
        point->SetPoint(p);
    else
        previewPoint = SCGObject(new gpoint(p));
    view->GetCanvas()->Refresh(false);
}

void vxDrawView::DrawPointMode::OnLeftDown(wxMouseEvent&) {}

// The point tool acts on the release, not the press; lastItem becomes empty when no point could be
// found or made.
void vxDrawView::DrawPointMode::OnLeftUp(wxMouseEvent& event) { lastItem = GetOrCreatePointAt(event.GetPosition()); }

vxItemWeak vxDrawView::DrawPointMode::GetOrCreatePointAt(const wxPoint& device)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (doc == nullptr || transform == nullptr)
        return vxItemWeak();
    const s_point p = transform->DeviceToWorld(device);
    if (!std::isfinite(p.x.value) || !std::isfinite(p.y.value))
        return vxItemWeak();
    // The pick starts afresh from the given position and not from previewPoint, so callers can
    // also pass a place other than the cursor, as Finish does with the stored press.
    const s_region region = transform->GetPickRegion(p, kPickPixels);
    TargetList hits;
    view->PickItemsInSquare(hits, transform->WorldToDevice(p), kPickPixels, 0);
    SCGObject first, second;
    const int code = view->ClassifySnapObjects(hits, region, 127, first, second);
    view->ClearSelection();
    // Code 1 means the click hit an existing point, whose item is returned without opening an undo
    // step.
    if (code == 1)
        return doc->FindItemForObject(first, true);
    vxItemWeak made;
    {
        vxDocUndo step(doc, wxGetTranslation("Add Point"));
        // Adding the point and its incidences starts no symbolic work: no
        // result of the figure depends on a new point.
        const vxDocSymbolicUpdateHold hold(doc);
        // The tolerance passed to the document is 10 pixels for code 4. For other codes it is the
        // default point size times the device scale, cut to a whole number: size 2.5 at scale 1.5
        // gives 3.75, so 3. Without a default style it is 0.
        int pixels = kPickPixels;
        if (code != 4) {
            const vxDisplayProperties* style = vxDisplayProperties::KindDefault(0);
            const double size = style != nullptr ? style->GetPointSize(0) : 0;
            pixels = static_cast<int>(size * transform->GetDeviceScale().value);
        }
        made = doc->AddPointOnObjects(p, first, second, transform->PixelsToWorldLength(pixels));
        // A click that made nothing leaves no step behind.
        if (!made.expired())
            step.Commit();
        if (const auto point = std::dynamic_pointer_cast<vxPoint>(made.lock()))
            view->PlaceLabelForPoint(made, point->GetEngineObject()->as_point());
    }
    // The next click must find the new point before the canvas repaints.
    if (!made.expired())
        view->RecordFigureShapes();
    return made;
}

void vxDrawView::DrawPointMode::DrawOverlay(ktDC& dc, vxViewTransform&) { DrawPointObject(dc, previewPoint, true); }

void vxDrawView::DrawPointMode::DrawPointObject(ktDC& dc, const SCGObject& point, bool hints)
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (!IsPointObject(point) || transform == nullptr || !view->GetImages().point)
        return;
    // A temporary item lets the figure's own drawing code show a point that the document does not
    // hold.
    const auto item = std::make_shared<vxPoint>(point);
    if (hints)
        view->DrawIncidenceToSelected(&dc, item, snapHint);
    view->GetImages().point->Draw(&dc, transform, item);
}

// The event is changed in place, so the preview and the final click use the same position. With
// the anchor at (100, 100), a cursor at (130, 110) is 30 across and 10 down, and becomes (130,
// 100).
void vxDrawView::DrawPointMode::ConstrainToAxis(wxMouseEvent& event, const wxPoint& anchor)
{
    const long dx = std::labs(static_cast<long>(event.m_x) - anchor.x);
    const long dy = std::labs(static_cast<long>(event.m_y) - anchor.y);
    if (dx < dy)
        event.m_x = anchor.x;
    else
        event.m_y = anchor.y;
}

// ---- the two-click construction ----

bool vxDrawView::DrawPointMode::OnPlacedPoint(vxDrawView* view, const wxPoint& device, const SCGObject& point)
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (transform == nullptr || point.Get() == nullptr)
        return false;
    // The test is made in world coordinates: the pick region around the device position is
    // compared with the point's current place.
    return transform->GetPickRegion(transform->DeviceToWorld(device), kPickPixels).Contains(point->as_point());
}

void vxDrawView::DrawPointMode::RefreshAndRelease(vxDrawView* view)
{
    if (view == nullptr)
        return;
    if (vxCanvas* canvas = view->GetCanvas())
        canvas->Refresh(false);
    view->ReleaseCapture(false);
}

bool vxDrawView::DrawTwoPointMode::OnFirstPoint(const wxPoint& device) const
{
    return OnPlacedPoint(view, device, firstPoint);
}

void vxDrawView::DrawTwoPointMode::OnMouse(wxMouseEvent& event)
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (transform != nullptr && firstPoint.Get() != nullptr) {
        // This comes before the drag test and the base call, so both work with the constrained
        // position.
        if (event.ShiftDown() && UsesAxisConstraint())
            ConstrainToAxis(event, transform->WorldToDevice(start));
        if (event.LeftIsDown()) {
            const s_point at = transform->DeviceToWorld(event.GetPosition());
            const s_point from = firstPoint->as_point();
            const double d = std::hypot(at.x.value - from.x.value, at.y.value - from.y.value);
            // The distance runs from the first point as snapped, not from the raw press. Once set,
            // dragged stays set even if the cursor comes back, until the release or Cancel clears
            // it. The mouse is captured for tools without the flag too.
            if (transform->WorldLengthToPixels(SCReal(d)) > kDragPixels) {
                if (UsesDragFlag())
                    dragged = true;
                view->CaptureCanvasMouse(false);
            }
        }
    }
    DrawPointMode::OnMouse(event);
}

void vxDrawView::DrawTwoPointMode::OnLeftDown(wxMouseEvent& event)
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (firstPoint.Get() == nullptr) {
        if (!IsPointObject(previewPoint) || transform == nullptr)
            return;
        // The point shown so far becomes the fixed end and a new one takes over as the moving end.
        // The preview is built on both, so it follows as soon as the new point moves.
        const SCGObject moving = NewFreePoint();
        preview = MakePreview(previewPoint, moving);
        firstPoint = previewPoint;
        previewPoint = moving;
        // The raw press position is kept, not the snapped one; Finish looks up the first point
        // again from here.
        start = transform->DeviceToWorld(event.GetPosition());
        return;
    }
    // A second press on the first point leaves the construction open.
    if (OnFirstPoint(event.GetPosition()))
        return;
    // The result is ignored: a second press away from the first point closes the construction even
    // when nothing was made, unlike a release, which keeps it open on failure.
    Finish(event);
    firstPoint = SCGObject();
    view->ReleaseCapture(false);
}

void vxDrawView::DrawTwoPointMode::OnLeftUp(wxMouseEvent& event)
{
    // After a simple click, segments and vectors do not try to finish, and other tools are turned
    // away by Finish because the cursor is still on the first point. Either way the second press
    // can follow. A drag that returns to the first point also stays open.
    if (firstPoint.Get() != nullptr && (dragged || !ReleaseFinishesOnlyAfterDrag()) && Finish(event))
        firstPoint = SCGObject();
    dragged = false;
    if (view != nullptr)
        view->ReleaseCapture(false);
}

bool vxDrawView::DrawTwoPointMode::Finish(wxMouseEvent& event)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (doc == nullptr || transform == nullptr || OnFirstPoint(event.GetPosition()))
        return false;
    // The snapshot has to precede the point lookups, or points made below would look as if they
    // had been in view before.
    const ShownItems before(*doc);
    vxDocUndo step(doc, GetLabel());
    vxDocResolveConstraints batch(doc);
    const vxItemWeak a = GetOrCreatePointAt(transform->WorldToDevice(start));
    const vxItemWeak b = GetOrCreatePointAt(event.GetPosition());
    PointsFound(a, b);
    // Both positions can resolve to the same point item, for example when they snap to one point;
    // no object is made from it.
    if (!a.expired() && !b.expired() && a.lock() != b.lock()) {
        const vxItemWeak made = MakeItem(*doc, a, b);
        if (!made.expired()) {
            Made(made);
            // An object already in view on two points already there
            // changed nothing.
            if (before.IsChange(made) || before.IsChange(a) || before.IsChange(b))
                step.Commit();
            return true;
        }
    }
    // Points may have been found or made although no object came of them, so the views are brought
    // up to date before failure is reported.
    if (!a.expired() || !b.expired())
        doc->UpdateAllViews();
    return false;
}

void vxDrawView::DrawTwoPointMode::Cancel()
{
    // Nothing has to be removed from the document, since its items are made only in Finish.
    // previewPoint is kept and goes on following the cursor.
    preview = firstPoint = SCGObject();
    dragged = false;
    RefreshAndRelease(view);
}

void vxDrawView::DrawTwoPointMode::OnAbortEvent(wxCommandEvent& event)
{
    // With no construction open the event is passed on, so other handlers can respond to it.
    if (firstPoint.Get() != nullptr)
        Cancel();
    else
        event.Skip();
}

void vxDrawView::DrawTwoPointMode::DrawOverlay(ktDC& dc, vxViewTransform& transform)
{
    // The preview object outlives a finished construction, so firstPoint decides whether it is
    // drawn. The moving point comes last, on top, and is the only one with incidence hints.
    if (firstPoint.Get() != nullptr && preview.Get() != nullptr) {
        DrawPreview(dc, transform);
        DrawPointObject(dc, firstPoint, false);
    }
    DrawPointMode::DrawOverlay(dc, transform);
}
