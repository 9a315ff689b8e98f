// The select mode's handle of a selected infinite line or axis.
#include "view/modes/vxSelectModeLineHandle.h"

#include <cmath>

#include <wx/dc.h>
#include <wx/intl.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "document/vxLine.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxPenBrushScope.h"
#include "items/vxFunction.h"
#include "items/vxLineInfinite.h"
#include "items/vxViewTransform.h"
#include "numeric/LinePlacement.h"
#include "numeric/transform.h"
#include "view/modes/vxSelectModeHandleDrawing.h"

namespace {

constexpr int kNearLinePixels = 20;
constexpr int kAnchorSlackPixels = 6;
constexpr int kArrowPixels = 20;
constexpr int kCircleRadius = 6;

double Distance(const s_point& a, const s_point& b) { return std::hypot(a.x.value - b.x.value, a.y.value - b.y.value); }

}  // namespace

class vxDrawView::SelectMode::LineInfinite::InvalidateFunctionCaches : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(vxCartesianFunction& item, const vxItemWeak&) override { item.InvalidateLineCache(); }
    void Visit(vxFunction& item, const vxItemWeak&) override { item.InvalidateLineCache(); }
    void Visit(vxPolarFunction& item, const vxItemWeak&) override { item.InvalidateLineCache(); }
    // Parametric curves do not depend on the axes' scales.
    void Visit(vxParametricCurve&, const vxItemWeak&) override {}
};

std::shared_ptr<vxDrawView::SelectMode::Handle> MakeLineInfiniteHandle(vxDrawView* view, const vxItemWeak& item,
                                                                       const wxPoint& device)
{
    return std::make_shared<vxDrawView::SelectMode::LineInfinite>(view, item, device);
}

vxDrawView::SelectMode::LineInfinite::LineInfinite(vxDrawView* view, const vxItemWeak& line, const wxPoint& device)
    : owner(view), item(line)
{
    if (vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr) {
        anchor = axisAnchor = ProjectOntoLine(transform->DeviceToWorld(device));
        state = 1;
    }
    if (dynamic_cast<vxLineAxis*>(item.lock().get()) != nullptr)
        kind = 0;
}

// Letting the handle go ends its drag (the select mode replaced or dropped it).
vxDrawView::SelectMode::LineInfinite::~LineInfinite() { EndDrag(); }

void vxDrawView::SelectMode::LineInfinite::EndDrag()
{
    if (dragScope && dragChanged)
        dragScope->Commit();
    dragScope.reset();
    dragChanged = false;
}

s_point vxDrawView::SelectMode::LineInfinite::ProjectOntoLine(const s_point& world) const
{
    const auto* line = dynamic_cast<vxLine*>(item.lock().get());
    if (line == nullptr)
        return world;
    return ProjectPointOntoLine(world, line->GetNumericLine());
}

bool vxDrawView::SelectMode::LineInfinite::IsNearAnchor(vxDrawView* view, const wxPoint& device) const
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    const vxItemShared line = item.lock();
    if (transform == nullptr || !line)
        return false;
    const int width = line->GetDisplayProperties().GetLineWidth(1);
    const double tolerance = transform->PixelsToWorldLength(width + kAnchorSlackPixels).value;
    return Distance(transform->DeviceToWorld(device), anchor) <= tolerance;
}

bool vxDrawView::SelectMode::LineInfinite::IsNearLine(vxDrawView* view, const wxPoint& device) const
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (transform == nullptr || dynamic_cast<vxLine*>(item.lock().get()) == nullptr)
        return false;
    const s_point w = transform->DeviceToWorld(device);
    return Distance(w, ProjectOntoLine(w)) <= transform->PixelsToWorldLength(kNearLinePixels).value;
}

bool vxDrawView::SelectMode::LineInfinite::OnMouse(vxDrawView* view, wxMouseEvent& event)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (doc == nullptr || transform == nullptr)
        return false;
    const wxPoint p = event.GetPosition();
    const bool nearAnchor = IsNearAnchor(view, p);
    nearLine = IsNearLine(view, p);
    if (event.Dragging() && event.LeftIsDown()) {
        if (state != 1) {
            if (state == 0)
                return false;
            currentPos = p;
            return true;
        }
        if (nearAnchor) {
            state = 2;
            showRotation = false;
        } else if (kind == 1 && nearLine) {
            state = 3;
            showRotation = true;
        } else {
            // Not the handle's drag: the select mode's, with no step here.
            return false;
        }
        // The drag's step, kept only when it changes the line or axis.
        EndDrag();
        dragScope = std::make_shared<vxDocUndo>(doc, wxGetTranslation(kind == 1 ? "Drag Selection" : "Scale Axis"));
        // The first step runs from the press, so that the whole way the
        // pointer went is applied.
        currentPos = p;
        stepPos = pressPos;
        stepArmed = true;
        return true;
    }
    if (event.LeftDown() || event.LeftDClick())
        pressPos = p;
    state = 1;
    EndDrag();
    const bool old = showRotation;
    if (event.LeftIsDown() && !nearAnchor && nearLine) {
        if (kind == 1) {
            showRotation = true;
        } else {
            showRotation = false;
            anchor = axisAnchor = ProjectOntoLine(transform->DeviceToWorld(p));
        }
    } else {
        showRotation = false;
    }
    if (showRotation != old || (kind == 0 && event.LeftIsDown() && nearLine))
        doc->UpdateAllViews();
    return event.LeftIsDown() && nearAnchor;
}

void vxDrawView::SelectMode::LineInfinite::OnIdle(wxIdleEvent&)
{
    if (stepArmed && currentPos != stepPos && (state == 2 || state == 3))
        Step(owner);
    stepPos = currentPos;
    stepArmed = true;
}

void vxDrawView::SelectMode::LineInfinite::Step(vxDrawView* view)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (doc == nullptr || transform == nullptr)
        return;
    const s_point w0 = transform->DeviceToWorld(stepPos), w1 = transform->DeviceToWorld(currentPos);
    const s_point l0 = transform->DeviceToLogical(stepPos), l1 = transform->DeviceToLogical(currentPos);
    if (state == 2 && kind == 1) {
        // The document's selection drag leaves a free line where it is: the
        // line is moved by the pointer's step itself, keeping its direction.
        const auto* line = dynamic_cast<vxLine*>(item.lock().get());
        if (line == nullptr)
            return;
        const s_line now = line->GetNumericLine();
        const s_vector step(w1.x.value - w0.x.value, w1.y.value - w0.y.value);
        const s_line moved(now.normal, SCReal(now.constant.value - (now.normal.x.value * step.x.value +
                                                                    now.normal.y.value * step.y.value)));
        const s_point next = ProjectPointOntoLine(w1, moved);
        if (doc->DragLine(item, moved, next.x, next.y))
            dragChanged = true;
        anchor = ProjectOntoLine(w1);
    } else if (state == 2) {
        const auto* axis = dynamic_cast<vxLineAxis*>(item.lock().get());
        if (axis == nullptr)
            return;
        const bool horizontal = axis->GetAxis() == 0;
        const double c0 = horizontal ? w0.x.value : w0.y.value;
        const double c1 = horizontal ? w1.x.value : w1.y.value;
        const double ca = horizontal ? axisAnchor.x.value : axisAnchor.y.value;
        // Never across the origin: the grabbed value keeps its sign.
        if (!((c0 > 0 && c1 > 0 && ca > 0) || (c0 < 0 && c1 < 0 && ca < 0)))
            return;
        const double ratio = c1 / c0;
        const double sx = transform->GetScaleX() * (horizontal ? ratio : 1.0);
        const double sy = transform->GetScaleY() * (horizontal ? 1.0 : ratio);
        if (!vxViewTransform::IsValidScale(sx, sy) || !transform->SetScale(sx, sy))
            return;
        InvalidateFunctionCaches invalidate;
        doc->WalkItems(invalidate, 0);
        doc->DragSelection(w0, w1, l0, l1);
        anchor = ProjectOntoLine(w1);
        dragChanged = true;
    } else if (state == 3) {
        const s_point pointer = transform->DeviceToWorld(currentPos);
        const auto* line = dynamic_cast<vxLine*>(item.lock().get());
        if (line == nullptr)
            return;
        const s_line turned = LineThroughPoints(anchor, pointer, line->GetNumericLine());
        if (doc->DragLine(item, turned, anchor.x, anchor.y))
            dragChanged = true;
    }
}

void vxDrawView::SelectMode::LineInfinite::DrawOverlay(ktDC& dc, vxViewTransform& transform)
{
    const vxItemShared shared = item.lock();
    const auto* line = dynamic_cast<vxLine*>(shared.get());
    wxDC* target = dc.GetDC();
    if (line == nullptr || target == nullptr)
        return;
    const vxPenBrushScope keep(dc);
    anchor = ProjectOntoLine(anchor);
    const wxPoint h = transform.WorldToDevice(anchor);
    const vxDisplayProperties& style = shared->GetDisplayProperties();
    const wxPen arrowPen = style.MakePen(3);
    target->SetPen(arrowPen);
    if (showRotation) {
        target->SetBrush(*wxTRANSPARENT_BRUSH);
        // The quarter from the right of the circle up to its top.
        target->DrawArc(h.x + kArrowPixels, h.y, h.x, h.y - kArrowPixels, h.x, h.y);
        target->SetBrush(wxBrush(arrowPen.GetColour()));
        const ::transform turn = RotationTransform(SCReal(-std::asin(9.0 / 40.0)));
        const s_vector v = TransformVector(turn, s_vector(0.0, -9.0));
        const wxPoint from(h.x + kArrowPixels, h.y);
        DrawHandleArrow(*target, from,
                        wxPoint(from.x + static_cast<int>(v.x.value), from.y + static_cast<int>(v.y.value)), 3, 9);
    } else {
        const s_line numeric = line->GetNumericLine();
        s_vector direction = numeric.normal;
        if (kind == 0)
            direction = s_vector(-numeric.normal.y.value, numeric.normal.x.value);
        s_vector device = transform.WorldVectorToDevice(direction);
        const double length = std::hypot(device.x.value, device.y.value);
        if (length > 0) {
            device = s_vector(device.x.value * kArrowPixels / length, device.y.value * kArrowPixels / length);
            const s_vector world = transform.DeviceVectorToWorld(device);
            const wxPoint d =
                transform.WorldToDevice(s_point(anchor.x.value + world.x.value, anchor.y.value + world.y.value));
            target->SetBrush(wxBrush(arrowPen.GetColour()));
            DrawHandleArrow(*target, h, d, 3, 9);
            DrawHandleArrow(*target, h, wxPoint(2 * h.x - d.x, 2 * h.y - d.y), 3, 9);
        }
    }
    target->SetPen(style.MakePen(1));
    target->SetBrush(*wxWHITE_BRUSH);
    target->DrawCircle(h, kCircleRadius);
}
