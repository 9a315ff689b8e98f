/*
 * Lets the user draw circles, n-gons, parabolas, ellipses and hyperbolas with the mouse, showing
 * previews that are not part of the document. The curve previews are geometry objects built on a
 * placed point and a moving one, wrapped in temporary items so that the view's images can draw
 * them. On finishing, the n-gon and central conic modes turn the stored world positions into
 * document points and make the curve within one undo step. The central conic mode tells its stage
 * by which focus handles are filled: none, the first, or both.
 */
#include "view/modes/vxDrawCurveModes.h"

#include <cmath>

#include <wx/intl.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/Vertices.h"
#include "items/vxCircle.h"
#include "items/vxLineSegment.h"
#include "items/vxViewTransform.h"
#include "numeric/ConicPlacement.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawViewImages.h"
#include "view/modes/vxDrawingGenerators.h"

namespace {

constexpr int kDragPixels = 5;

// Null for an empty handle as well as for an object that is not a point.
gpoint* AsPoint(const SCGObject& object) { return dynamic_cast<gpoint*>(object.Get()); }

// The conic preview with its shape set, drawn as a conic item would be.
void DrawConicObject(vxDrawView& view, ktDC& dc, vxViewTransform& transform, const SCGObject& object,
                     const s_ellipse& shape)
{
    // The cast comes first because it also catches an empty handle, which the type test after it
    // would dereference.
    auto* conic = dynamic_cast<gellipse*>(object.Get());
    if (conic == nullptr || object->GetTypeId() != GType::CentralConic || !view.GetImages().conic)
        return;
    // The shape is written into the preview object itself, so each redraw replaces the one before.
    conic->SetEllipse(shape);
    view.GetImages().conic->Draw(&dc, &transform, std::make_shared<vxConic>(object));
}

}  // namespace

// ---- circles ----

wxString vxDrawView::DrawCircleMode::GetStatusText() { return wxGetTranslation("Drawing Circles"); }
wxString vxDrawView::DrawCircleMode::GetLabel() const { return wxGetTranslation("Add Circle"); }

SCGObject vxDrawView::DrawCircleMode::MakePreview(const SCGObject& first, const SCGObject& moving)
{
    // The circle is built on the moving point object itself, not on a position, so it can be
    // rederived as that point moves.
    return gcircle::NewFromParts(AsPoint(first), AsPoint(moving));
}

void vxDrawView::DrawCircleMode::DrawPreview(ktDC& dc, vxViewTransform& transform)
{
    auto* circle = dynamic_cast<gcircle*>(preview.Get());
    if (circle == nullptr || preview->GetTypeId() != GType::Circle || !view->GetImages().circle)
        return;
    // Rederived at each draw, before the circle is wrapped, so that the picture matches where the
    // moving point is now.
    circle->RederiveFromParts();
    view->GetImages().circle->Draw(&dc, &transform, std::make_shared<vxCircle>(preview));
}

vxItemWeak vxDrawView::DrawCircleMode::MakeItem(vxDoc& doc, const vxItemWeak& a, const vxItemWeak& b)
{
    return doc.AddCircle(a, b);
}

// ---- regular n-gons ----

wxString vxDrawView::DrawNgonMode::GetStatusText() { return wxGetTranslation("Drawing N-gons"); }
wxString vxDrawView::DrawNgonMode::GetLabel() const { return wxGetTranslation("Add N-gon"); }

bool vxDrawView::DrawNgonMode::Finish(wxMouseEvent& event)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (doc == nullptr || transform == nullptr || firstPoint.Get() == nullptr || OnFirstPoint(event.GetPosition()))
        return false;
    // The points and the n-gon are one step: the generator's, which the
    // value edit keeps open until the user has typed the count.
    vxDocUndo step(doc, GetLabel());
    // Declared after the step and therefore destroyed before it: the constraint batch closes while
    // the undo step is still open.
    vxDocResolveConstraints batch(doc);
    // The first position is kept in world coordinates and converted back only here, so scrolling
    // or zooming between the two points does not shift it.
    const vxItemWeak centre = GetOrCreatePointAt(transform->WorldToDevice(start));
    const vxItemWeak vertex = GetOrCreatePointAt(event.GetPosition());
    NgonGenerator generator(centre, vertex);
    view->RunGenerator(generator);
    firstPoint = SCGObject();
    // Left unmarked, the step would take the n-gon back whenever no value
    // edit keeps the generator's step open past this one.
    if (generator.made)
        step.Commit();
    else if (!centre.expired() || !vertex.expired())
        doc->UpdateAllViews();
    // False on success too: this method has already emptied firstPoint itself, so the result does
    // not tell whether an n-gon was made.
    return false;
}

// ---- parabolas ----

wxString vxDrawView::DrawParabolaMode::GetStatusText() { return wxGetTranslation("Drawing Parabolas"); }
wxString vxDrawView::DrawParabolaMode::GetLabel() const { return wxGetTranslation("Add Parabola"); }

SCGObject vxDrawView::DrawParabolaMode::MakePreview(const SCGObject& first, const SCGObject& moving)
{
    return SCGObject(new gcentral_conic(AsPoint(first), AsPoint(moving)));
}

void vxDrawView::DrawParabolaMode::DrawPreview(ktDC& dc, vxViewTransform& transform)
{
    if (!IsPointObject(firstPoint) || !IsPointObject(previewPoint))
        return;
    // The placed point is the vertex and the moving one the focus, while ParabolaFromPoints takes
    // the focus first. When the two coincide the axis has no direction and nothing is drawn;
    // vertex (0, 0) with focus (0, 1) describes y = x^2 / 4.
    const s_point vertex = firstPoint->as_point(), focus = previewPoint->as_point();
    if (vertex.x.value == focus.x.value && vertex.y.value == focus.y.value)
        return;
    DrawConicObject(*view, dc, transform, preview, ParabolaFromPoints(focus, vertex));
}

vxItemWeak vxDrawView::DrawParabolaMode::MakeItem(vxDoc& doc, const vxItemWeak& a, const vxItemWeak& b)
{
    return doc.AddParabola(a, b);
}

// ---- ellipses and hyperbolas ----

wxString vxDrawView::DrawCentralConicMode::GetStatusText()
{
    return wxGetTranslation(hyperbola != 0 ? "Drawing Hyperbolas" : "Drawing Ellipses");
}

// Once both foci are placed, a drag with the left button captures the mouse, so that a release
// outside the canvas still arrives here and can finish the conic. The base class gets the event in
// either case.
void vxDrawView::DrawCentralConicMode::OnMouse(wxMouseEvent& event)
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (transform != nullptr && event.LeftIsDown() && secondFocus.Get() != nullptr && firstFocus.Get() != nullptr) {
        const s_point at = transform->DeviceToWorld(event.GetPosition()), from = firstFocus->as_point();
        const double d = std::hypot(at.x.value - from.x.value, at.y.value - from.y.value);
        if (transform->WorldLengthToPixels(SCReal(d)) > kDragPixels)
            view->CaptureCanvasMouse(false);
    }
    DrawPointMode::OnMouse(event);
}

void vxDrawView::DrawCentralConicMode::OnLeftDown(wxMouseEvent& event)
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    if (firstFocus.Get() == nullptr) {
        if (!IsPointObject(previewPoint))
            return;
        // The point shown so far becomes the focus and a fresh one takes over as the moving point;
        // if they shared one object, the focus would go on following the mouse.
        const SCGObject moving = NewFreePoint();
        axisPreview = SCGObject(new gsegment(AsPoint(previewPoint), AsPoint(moving)));
        firstFocus = previewPoint;
        previewPoint = moving;
        start = transform->DeviceToWorld(event.GetPosition());
        return;
    }
    if (secondFocus.Get() == nullptr) {
        // Two foci on one spot make no conic.
        if (!IsPointObject(previewPoint) || OnPlacedPoint(view, event.GetPosition(), firstFocus))
            return;
        const SCGObject moving = NewFreePoint();
        // Whether the preview is an ellipse or a hyperbola is settled here, on the second press.
        // It replaces the axis segment, which is dropped below.
        preview = SCGObject(new gcentral_conic(AsPoint(firstFocus), AsPoint(previewPoint), AsPoint(moving),
                                               hyperbola != 0 ? s_ellipse::Hyperbola : s_ellipse::Ellipse));
        secondFocus = previewPoint;
        previewPoint = moving;
        secondStart = transform->DeviceToWorld(event.GetPosition());
        axisPreview = SCGObject();
        return;
    }
    // A third click on a focus is ignored.
    if (OnPlacedPoint(view, event.GetPosition(), firstFocus) || OnPlacedPoint(view, event.GetPosition(), secondFocus))
        return;
    // The result is ignored: a third press away from the foci ends the construction even if the
    // document made no conic.
    Finish(event);
    Clear();
    view->ReleaseCapture(false);
}

void vxDrawView::DrawCentralConicMode::OnLeftUp(wxMouseEvent& event)
{
    // This allows both clicking and dragging. With clicks, the release on the second focus makes
    // Finish return false and the foci stay for a third press; with a drag from the second focus
    // to a point on the curve, the release finishes at once. After a third press the foci are
    // already empty, so its release makes nothing.
    if (secondFocus.Get() != nullptr && Finish(event))
        Clear();
    if (view != nullptr)
        view->ReleaseCapture(false);
}

void vxDrawView::DrawCentralConicMode::Clear()
{
    // previewPoint is left alone: it goes on as the moving point, and the next press takes it as
    // the first focus.
    firstFocus = secondFocus = axisPreview = preview = SCGObject();
}

bool vxDrawView::DrawCentralConicMode::Finish(wxMouseEvent& event)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (doc == nullptr || transform == nullptr || firstFocus.Get() == nullptr || secondFocus.Get() == nullptr ||
        OnPlacedPoint(view, event.GetPosition(), firstFocus) || OnPlacedPoint(view, event.GetPosition(), secondFocus))
        return false;
    // Recorded before the points are requested, so that the test below can compare the outcome
    // with what was shown beforehand.
    const ShownItems before(*doc);
    vxDocUndo step(doc, wxGetTranslation(hyperbola != 0 ? "Add Hyperbola" : "Add Conic"));
    vxDocResolveConstraints batch(doc);
    const vxItemWeak f1 = GetOrCreatePointAt(transform->WorldToDevice(start));
    const vxItemWeak f2 = GetOrCreatePointAt(transform->WorldToDevice(secondStart));
    const vxItemWeak p = GetOrCreatePointAt(event.GetPosition());
    const vxItemShared a = f1.lock(), b = f2.lock(), c = p.lock();
    // The items are compared as well as the positions, because different positions can still yield
    // one and the same document point, and a conic needs three distinct ones.
    if (a && b && c && a != b && b != c && a != c) {
        const vxItemWeak made = hyperbola != 0 ? doc->AddHyperbola(f1, f2, p) : doc->AddEllipse(f1, f2, p);
        if (!made.expired()) {
            // The step is marked only if the conic or one of its points counts as a change. True
            // is returned either way, since the construction is complete and the caller may clear
            // it.
            if (before.IsChange(made) || before.IsChange(f1) || before.IsChange(f2) || before.IsChange(p))
                step.Commit();
            return true;
        }
    }
    if (a || b || c)
        doc->UpdateAllViews();
    return false;
}

void vxDrawView::DrawCentralConicMode::Cancel()
{
    Clear();
    RefreshAndRelease(view);
}

void vxDrawView::DrawCentralConicMode::OnAbortEvent(wxCommandEvent& event)
{
    // The event is consumed only while a construction is under way; otherwise it is skipped so
    // that other handlers can act on it.
    if (firstFocus.Get() != nullptr || secondFocus.Get() != nullptr)
        Cancel();
    else
        event.Skip();
}

void vxDrawView::DrawCentralConicMode::DrawOverlay(ktDC& dc, vxViewTransform& transform)
{
    // Before the second press the handles tested here are not all filled, so only the axis segment
    // below stands for the curve.
    if (IsPointObject(firstFocus) && IsPointObject(secondFocus) && IsPointObject(previewPoint) &&
        preview.Get() != nullptr)
        DrawConicObject(*view, dc, transform, preview,
                        ConicFromFociAndPoint(firstFocus->as_point(), secondFocus->as_point(),
                                              previewPoint->as_point(), hyperbola));
    DrawPointObject(dc, firstFocus, false);
    DrawPointObject(dc, secondFocus, false);
    if (auto* axis = dynamic_cast<gsegment*>(axisPreview.Get()); axis != nullptr && view->GetImages().lineSegment) {
        axis->RederiveLine();
        // The rubber band in the line style of an ellipse.
        const auto band = std::make_shared<vxLineSegment>(axisPreview);
        // Without a default for this kind the band keeps its own style. The changes go into a copy
        // that is set on the temporary band alone, leaving the defaults untouched.
        if (const vxDisplayProperties* ellipse = vxDisplayProperties::KindDefault(26)) {
            vxDisplayProperties style = band->GetDisplayProperties();
            style.SetLineStyle(ellipse->GetLineStyle(26));
            style.SetLineWidth(ellipse->GetLineWidth(26));
            style.SetLineColour(ellipse->GetLineColour(26));
            band->SetDisplayProperties(style);
        }
        view->GetImages().lineSegment->Draw(&dc, &transform, band);
    }
    // The base class draws last, so its overlay lies on top of the conic and the band.
    DrawPointMode::DrawOverlay(dc, transform);
}
