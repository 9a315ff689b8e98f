// The select mode's handle of a selected function graph.
#include "view/modes/vxSelectModeFunctionHandle.h"

#include <algorithm>
#include <cmath>

#include <wx/dc.h>
#include <wx/intl.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "document/vxItemHandles.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxPenBrushScope.h"
#include "engine/facade/FigureEngine.h"
#include "engine/graph/ConicVertices.h"
#include "items/vxFunction.h"
#include "items/vxViewTransform.h"
#include "symbolic/core/SCName.h"
#include "symbolic/nodes/RVVariable.h"
#include "toolkit/WxText.h"
#include "view/modes/vxSelectModeHandleDrawing.h"

namespace {

// A parameter's label as results write names ("d₀", not "d_0").
std::u16string ParameterLabel(const SymScalar& parameter)
{
    if (parameter.IsNull())
        return {};
    if (const auto* variable = dynamic_cast<const RVVariable*>(parameter.GetNode()))
        return NameDisplayText(variable->GetName().GetText());
    return parameter.ToLinearText();
}

constexpr int kSlackPixels = 6;
constexpr int kCircleRadius = 6;
constexpr int kLabelOffset = 4;

double Distance(const s_point& a, const s_point& b) { return std::hypot(a.x.value - b.x.value, a.y.value - b.y.value); }

SCGObject CurveOf(const vxItemShared& item)
{
    const SCGObject object = item ? item->GetEngineObject() : SCGObject();
    return CastToCurveObject(object) != nullptr ? object : SCGObject();
}

bool IsGraph(const vxItemShared& item) { return dynamic_cast<vxFunction*>(item.get()) != nullptr; }

}  // namespace

std::shared_ptr<vxDrawView::SelectMode::Handle> MakeFunctionHandle(vxDrawView* view, const vxItemWeak& item,
                                                                   const wxPoint& device)
{
    return std::make_shared<vxDrawView::SelectMode::Function>(view, item, device);
}

vxDrawView::SelectMode::Function::Function(vxDrawView* view, const vxItemWeak& curve, const wxPoint& device)
    : owner(view), item(curve)
{
    if (vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr)
        anchor = ClosestPointOnCurve(transform->DeviceToWorld(device));
}

vxDrawView::SelectMode::Function::~Function() { dragScope.reset(); }

s_point vxDrawView::SelectMode::Function::ClosestPointOnCurve(const s_point& world) const
{
    const vxItemShared shared = item.lock();
    if (!IsGraph(shared))
        return world;
    const auto* curve = dynamic_cast<const gcurve*>(CurveOf(shared).Get());
    if (curve == nullptr)
        return world;
    SCReal t(0.0);
    const s_point foot = curve->ProjectPoint(world, &t);
    return std::isfinite(foot.x.value) && std::isfinite(foot.y.value) ? foot : world;
}

bool vxDrawView::SelectMode::Function::IsNearCurve(vxDrawView* view, const wxPoint& device) const
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    const vxItemShared shared = item.lock();
    if (transform == nullptr || CurveOf(shared).Get() == nullptr)
        return false;
    const int width = shared->GetDisplayProperties().GetLineWidth(7);
    const s_point w = transform->DeviceToWorld(device);
    return Distance(w, ClosestPointOnCurve(w)) <= transform->PixelsToWorldLength(width + kSlackPixels).value;
}

int vxDrawView::SelectMode::Function::FindControlPoint(vxDrawView* view, const wxPoint& device) const
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    const vxItemShared shared = item.lock();
    if (transform == nullptr || !shared)
        return -1;
    const int width = shared->GetDisplayProperties().GetLineWidth(1);
    const double tolerance = transform->PixelsToWorldLength(width + kSlackPixels).value;
    const s_point w = transform->DeviceToWorld(device);
    for (std::size_t i = 0; i < controlPoints.size(); ++i)
        if (Distance(controlPoints[i].position, w) <= tolerance)
            return static_cast<int>(i);
    return -1;
}

void vxDrawView::SelectMode::Function::SetControlPoint(int index, const s_point& world, const SymScalar& value)
{
    if (index < 0 || index >= static_cast<int>(controlPoints.size()))
        return;
    controlPoints[static_cast<std::size_t>(index)] = {world, value};
}

void vxDrawView::SelectMode::Function::AddControlPoint(const s_point& pointer)
{
    vxDoc* doc = owner != nullptr ? owner->GetDoc() : nullptr;
    const SCGObject curve = CurveOf(item.lock());
    FigureEngine* engine = doc != nullptr && doc->HasFigureEngine() ? doc->GetFigureEngine() : nullptr;
    selectedIndex = -1;
    if (engine == nullptr || curve.Get() == nullptr ||
        engine->DraggableCurvePointCount(curve) <= static_cast<int>(controlPoints.size()))
        return;
    if (!noParameterYet)
        parameters.push_back(parameter);
    noParameterYet = false;
    parameter = engine->AddCurveControlPoint(curve, anchor, parameters);
    if (parameter.IsNull() || parameter.IsZero()) {
        // Refused: the parameter stays out of the next addition's list.
        noParameterYet = parameters.empty();
        if (!parameters.empty()) {
            parameter = parameters.back();
            parameters.pop_back();
        }
        return;
    }
    controlPoints.push_back({anchor, parameter});
    selectedIndex = static_cast<int>(controlPoints.size()) - 1;
    engine->MoveCurveControlPoint(curve, parameter, pointer);
    doc->UpdateNumericResults();
    doc->Modify(true);
    NoteChanged();
}

void vxDrawView::SelectMode::Function::NoteChanged()
{
    dragChanged = true;
    if (dragScope)
        dragScope->Commit();
}

bool vxDrawView::SelectMode::Function::OnMouse(vxDrawView* view, wxMouseEvent& event)
{
    const vxItemShared shared = item.lock();
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (!IsGraph(shared) || doc == nullptr || transform == nullptr)
        return false;
    const wxPoint p = event.GetPosition();
    const s_point w = transform->DeviceToWorld(p);
    if (event.Dragging() && event.LeftIsDown() && active) {
        // One step for the whole drag: the new scope opens before the old
        // one closes, committed when the drag changed something so far.
        auto renewed = std::make_shared<vxDocUndo>(doc, wxGetTranslation("Drag Selection"));
        if (dragChanged)
            renewed->Commit();
        dragScope = std::move(renewed);
        shared->SetSelected(true);
        currentPos = p;
        const SCGObject curve = CurveOf(shared);
        if (newPointPending) {
            newPointPending = false;
            AddControlPoint(w);
        } else if (selectedIndex >= 0 && curve.Get() != nullptr) {
            SetControlPoint(selectedIndex, w, parameter);
            if (doc->GetFigureEngine()->MoveCurveControlPoint(curve, parameter, w)) {
                doc->UpdateNumericResults();
                doc->Modify(true);
                NoteChanged();
            }
        }
        return true;
    }
    newPointPending = true;
    grabbedPoint = false;
    bool consumed = false;
    if (event.LeftIsDown()) {
        active = IsNearCurve(view, p);
        // A new control point goes where this press meets the curve, not
        // where the last drag ended.
        if (active)
            anchor = ClosestPointOnCurve(w);
        const int i = FindControlPoint(view, p);
        if (i >= 0) {
            selectedIndex = i;
            parameter = controlPoints[static_cast<std::size_t>(i)].parameter;
            newPointPending = false;
            grabbedPoint = true;
            active = true;
        }
    } else if (active && event.LeftUp() && !IsNearCurve(view, p)) {
        consumed = true;
        if (view->HasCapture())
            view->ReleaseCapture(false);
    }
    dragScope.reset();
    dragChanged = false;
    return consumed;
}

void vxDrawView::SelectMode::Function::OnIdle(wxIdleEvent&)
{
    vxDoc* doc = owner != nullptr ? owner->GetDoc() : nullptr;
    vxViewTransform* transform = owner != nullptr ? owner->GetTransform() : nullptr;
    if (stepArmed && currentPos != stepPos && doc != nullptr && transform != nullptr) {
        const s_point w1 = transform->DeviceToWorld(currentPos);
        doc->DragSelection(transform->DeviceToWorld(stepPos), w1, transform->DeviceToLogical(stepPos),
                           transform->DeviceToLogical(currentPos));
        anchor = ClosestPointOnCurve(w1);
        // The selection's drag may have moved the graph: kept with the step.
        if (dragScope)
            NoteChanged();
    }
    stepPos = currentPos;
    stepArmed = true;
}

void vxDrawView::SelectMode::Function::DrawOverlay(ktDC& dc, vxViewTransform& transform)
{
    const vxItemShared shared = item.lock();
    wxDC* target = dc.GetDC();
    if (!IsGraph(shared) || target == nullptr)
        return;
    const vxPenBrushScope keep(dc);
    const vxDisplayProperties& style = shared->GetDisplayProperties();
    const int scale = std::max(1, static_cast<int>(transform.GetDeviceScale().value));
    wxFont font = style.GetTextFont(8);
    if (font.IsOk() && scale > 1)
        font.SetPointSize(font.GetPointSize() * scale);
    for (ControlPoint& point : controlPoints) {
        if (CurveOf(shared).Get() != nullptr)
            point.position = ClosestPointOnCurve(point.position);
        const wxPoint d = transform.WorldToDevice(point.position);
        const s_point r = transform.WorldToDeviceReal(point.position);
        if (font.IsOk())
            target->SetFont(font);
        target->SetTextForeground(style.GetTextColour(8));
        const std::u16string text = ParameterLabel(point.parameter);
        target->DrawText(ToWxString(text), static_cast<int>(r.x.value) + kLabelOffset,
                         static_cast<int>(r.y.value) + kLabelOffset);
        target->SetPen(style.MakePen(1));
        target->SetBrush(*wxWHITE_BRUSH);
        target->DrawCircle(d, kCircleRadius);
    }
}
