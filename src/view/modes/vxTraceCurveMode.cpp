#include "view/modes/vxTraceCurveMode.h"

#include <cmath>
#include <numbers>
#include <utility>

#include <wx/intl.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "drawing/images/vxItemImage.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/Vertices.h"
#include "items/vxViewTransform.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawViewImages.h"

namespace {

constexpr int kPickPixels = 10;
constexpr double kPi = std::numbers::pi;

bool IsParametricFamily(int type) { return type == 19 || (type >= 22 && type <= 26); }

bool IsTraceableType(int type)
{
    return type == GType::Circle || type == GType::CentralConic || type == 18 || IsParametricFamily(type);
}

SCGObject ObjectOf(const vxItemWeak& item)
{
    const vxItemShared shared = item.lock();
    return shared ? shared->GetEngineObject() : SCGObject();
}

bool SameItem(const vxItemWeak& a, const vxItemWeak& b)
{
    const vxItemShared x = a.lock();
    return x && x == b.lock();
}

}  // namespace

wxString vxDrawView::TraceCurveMode::GetStatusText() { return wxGetTranslation("Tracing Curve"); }

bool vxDrawView::TraceCurveMode::IsTraceable(const vxItemWeak& item)
{
    const SCGObject object = ObjectOf(item);
    return object.Get() != nullptr && IsTraceableType(object->GetTypeId());
}

void vxDrawView::TraceCurveMode::SetTracedCurve(const vxItemWeak& item)
{
    tracedCurve = item;
    const SCGObject object = ObjectOf(item);
    const int type = object.Get() != nullptr ? object->GetTypeId() : -1;
    if (type == GType::Circle)
        curveType = 0;
    else if (type == 18)
        curveType = 6;
    else if (IsParametricFamily(type))
        curveType = 5;
    else if (const auto* conic = dynamic_cast<const gellipse*>(object.Get()); conic && type == GType::CentralConic)
        curveType = conic->GetEllipse().type == s_ellipse::Hyperbola ? 3
                    : conic->GetEllipse().type == s_ellipse::Parabola ? 2
                                                                      : 1;
}

SCGObject vxDrawView::TraceCurveMode::GetTracedCurveObject() const
{
    const SCGObject object = ObjectOf(tracedCurve);
    return object.Get() != nullptr && IsTraceableType(object->GetTypeId()) ? object : SCGObject();
}

void vxDrawView::TraceCurveMode::ProjectToCurve(s_point& point, SCReal& parameter) const
{
    const SCGObject object = GetTracedCurveObject();
    SCReal t = parameter;
    s_point foot;
    if (const auto* circle = dynamic_cast<const gcircle*>(object.Get()))
        foot = circle->ProjectPoint(point, &t);
    else if (const auto* curve = dynamic_cast<const gcurve*>(object.Get()))
        foot = curve->ProjectPoint(point, &t);
    else
        return;
    if (!std::isfinite(foot.x.value) || !std::isfinite(foot.y.value) || !std::isfinite(t.value))
        return;
    point = foot;
    parameter = t;
}

vxItemWeak vxDrawView::TraceCurveMode::PointItemUnder(const TargetList& hits)
{
    vxItemWeak found;
    for (const auto& hit : hits)
        if (hit && ObjectOf(hit->item).Get() != nullptr && IsPointObject(ObjectOf(hit->item)))
            found = hit->item;
    return found;
}

void vxDrawView::TraceCurveMode::OnMouse(wxMouseEvent& event)
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (transform == nullptr || view->GetDoc() == nullptr) {
        DrawPointMode::OnMouse(event);
        return;
    }
    bool began = false;
    if (event.LeftIsDown()) {
        if (startObject.Get() != nullptr) {
            dragged = true;
        } else {
            began = true;
            SnapRequest request;
            const s_point at = transform->DeviceToWorld(event.GetPosition());
            request.region = transform->GetPickRegion(at, kPickPixels);
            request.mask = 127;
            request.graphFirst = true;
            const s_point p = view->SnapToNearbyItem(at, request);
            TargetList hits;
            view->PickItemsInSquare(hits, transform->WorldToDevice(p), kPickPixels, 2);
            candidates.clear();
            for (const auto& hit : hits)
                if (hit && IsTraceable(hit->item))
                    candidates.push_back(hit->item);
            if (candidates.empty())
                return;
            view->CaptureCanvasMouse(false);
            DrawPointMode::OnMouse(event);
            if (view->GetCurrentMode().get() != this)
                return;
            view->ClearSelection();
            pickMask = 2;
        }
    }
    UpdateTracedCurve(event.GetPosition());
    if (began) {
        // The end starts where the start landed on the curve.
        endParam = startParam;
        return;
    }
    if (!tracedCurve.expired() && !finished && startObject.Get() != nullptr) {
        const SCReal oldEnd = endParam;
        s_point e = transform->DeviceToWorld(event.GetPosition());
        ProjectToCurve(e, endParam);
        if (curveType == 0 || curveType == 1) {
            const double half = curveType == 0 ? kPi : 0.5;
            const double o = oldEnd.value, s = startParam.value, n = endParam.value;
            const bool forwardWrap = o - n > half;
            const bool backwardWrap = !forwardWrap && n - o > half;
            if (o >= s && (s > n || backwardWrap) && !forwardWrap)
                reversed = true;
            else if (o <= s && (s < n || forwardWrap) && !backwardWrap)
                reversed = false;
        }
        if (transform->GetPickRegion(startPoint, kPickPixels).Contains(e)) {
            e = startPoint;
            endParam = startParam;
        }
        const wxPoint moved = transform->WorldToDevice(e);
        event.m_x = moved.x;
        event.m_y = moved.y;
    }
    if (!finished)
        DrawPointMode::OnMouse(event);
}

void vxDrawView::TraceCurveMode::UpdateTracedCurve(const wxPoint& device)
{
    vxViewTransform* transform = view != nullptr ? view->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    if (tracedCurve.expired() && !candidates.empty()) {
        SetTracedCurve(candidates.front());
        ProjectToCurve(startPoint, startParam);
    }
    if (candidates.size() < 2 || startObject.Get() == nullptr)
        return;
    TargetList hits;
    view->PickItemsInSquare(hits, transform->WorldToDevice(transform->DeviceToWorld(device)), kPickPixels, 0);
    for (const auto& hit : hits)
        if (hit && SameItem(hit->item, tracedCurve))
            return;
    for (const auto& hit : hits)
        for (const vxItemWeak& candidate : candidates)
            if (hit && !SameItem(candidate, tracedCurve) && SameItem(candidate, hit->item)) {
                SetTracedCurve(candidate);
                ProjectToCurve(startPoint, startParam);
                return;
            }
}

void vxDrawView::TraceCurveMode::OnLeftDown(wxMouseEvent& event)
{
    vxViewTransform* transform = view->GetTransform();
    TargetList hits;
    view->PickItemsInSquare(hits, event.GetPosition(), kPickPixels, 0);
    const vxItemWeak found = PointItemUnder(hits);
    if (startObject.Get() != nullptr) {
        endPointItem = found;
        view->ReleaseCapture(false);
        Complete();
        return;
    }
    startPointItem = found;
    if (IsPointObject(previewPoint) && transform != nullptr) {
        startObject = previewPoint;
        previewPoint = NewFreePoint();
        startPoint = transform->DeviceToWorld(event.GetPosition());
    }
}

void vxDrawView::TraceCurveMode::OnLeftUp(wxMouseEvent& event)
{
    view->ReleaseCapture(false);
    if (startObject.Get() != nullptr && dragged) {
        TargetList hits;
        view->PickItemsInSquare(hits, event.GetPosition(), kPickPixels, 0);
        endPointItem = PointItemUnder(hits);
        Complete();
    }
    dragged = false;
}

void vxDrawView::TraceCurveMode::Complete()
{
    finished = true;
    const bool closed = startParam.value == endParam.value;
    const bool roundCurve = curveType == 0 || curveType == 1;
    if (!closed || roundCurve) {
        vxTracedStretch stretch;
        stretch.curve = tracedCurve;
        stretch.start = startParam;
        stretch.end = endParam;
        stretch.closed = closed;
        stretch.startPoint = startPointItem;
        stretch.endPoint = endPointItem;
        if (roundCurve && !(curveType == 1 && closed)) {
            if (reversed) {
                std::swap(stretch.start, stretch.end);
                std::swap(stretch.startPoint, stretch.endPoint);
            }
            if (stretch.start.value >= stretch.end.value)
                stretch.end = SCReal(stretch.end.value + 2 * kPi);
        } else if (roundCurve) {
            stretch.end = SCReal(stretch.end.value + 2 * kPi);
        } else if (stretch.start.value >= stretch.end.value) {
            std::swap(stretch.start, stretch.end);
            std::swap(stretch.startPoint, stretch.endPoint);
        }
        CreateTracedItem(stretch);
    }
    Cancel();
}

void vxDrawView::TraceCurveMode::Cancel()
{
    startObject = previewPoint = SCGObject();
    finished = false;
    tracedCurve.reset();
    candidates.clear();
    startParam = endParam = SCReal(0.0);
    pickMask = 127;
    dragged = false;
    // A value edit that replaced the tool keeps its selection and capture.
    if (view == nullptr || view->GetCurrentMode().get() != this)
        return;
    RefreshAndRelease(view);
    view->ClearSelection();
}

void vxDrawView::TraceCurveMode::OnAbortEvent(wxCommandEvent& event)
{
    if (startObject.Get() != nullptr)
        Cancel();
    else
        event.Skip();
}

void vxDrawView::TraceCurveMode::DrawOverlay(ktDC& dc, vxViewTransform& transform)
{
    if (startObject.Get() != nullptr && !tracedCurve.expired()) {
        DrawTracedStretch(dc, transform);
        DrawPointObject(dc, startObject, true);
    }
    DrawPointMode::DrawOverlay(dc, transform);
}

void vxDrawView::TraceCurveMode::DrawTracedStretch(ktDC& dc, vxViewTransform& transform)
{
    const vxItemShared item = tracedCurve.lock();
    const SCGObject object = GetTracedCurveObject();
    if (!item || object.Get() == nullptr)
        return;
    const bool roundCurve = curveType == 0 || curveType == 1;
    if (startParam.value == endParam.value && !roundCurve)
        return;
    // The stretch in the highlight colour, solid and wider than the curve.
    const vxDisplayProperties own = item->GetDisplayProperties();
    vxDisplayProperties marked = own;
    wxColour colour = own.GetLineColour(7);
    colour.Set(colour.Red(), colour.Green(), colour.Blue(),
               static_cast<unsigned char>(TransparencyToAlpha(own.GetTransparency(7))));
    marked.SetLineColour(colour);
    marked.SetLineStyle(100);
    marked.SetLineWidth(own.GetLineWidth(item->GetDisplayKind()) + 6);
    item->SetDisplayProperties(marked);
    double s = startParam.value, e = endParam.value;
    const int type = object->GetTypeId();
    vxItemImage* image = view->GetItemImage(tracedCurve);
    if (type == 18 || IsParametricFamily(type)) {
        if (s > e)
            std::swap(s, e);
        if (auto* curve = dynamic_cast<vxLineCacheItemImage*>(image))
            curve->DrawCurveRange(&dc, &transform, tracedCurve, SCReal(s), SCReal(e));
    } else if (type == GType::Circle) {
        if (reversed)
            std::swap(s, e);
        s *= 180.0 / kPi;
        e *= 180.0 / kPi;
        if (s > e)
            e += 360.0;
        if (view->GetImages().circle)
            view->GetImages().circle->DrawCircleArc(&dc, &transform, tracedCurve, s, e);
    } else if (view->GetImages().conic) {
        if (curveType == 1) {
            if (reversed)
                std::swap(s, e);
            if (s > e)
                e += 2 * kPi;
        } else if (s > e) {
            std::swap(s, e);
        }
        view->GetImages().conic->DrawConicRange(&dc, &transform, tracedCurve, SCReal(s), SCReal(e));
    }
    item->SetDisplayProperties(own);
}

// ---- arcs and curve approximations ----

wxString vxDrawView::DrawArcMode::GetStatusText() { return wxGetTranslation("Drawing Arcs"); }

void vxDrawView::DrawArcMode::CreateTracedItem(const vxTracedStretch& stretch)
{
    ArcGenerator generator(stretch);
    view->RunGenerator(generator);
}

wxString vxDrawView::DrawCurveApproximationMode::GetStatusText()
{
    return wxGetTranslation("Drawing Curve Approximation");
}

void vxDrawView::DrawCurveApproximationMode::CreateTracedItem(const vxTracedStretch& stretch)
{
    CurveApproximationGenerator generator(stretch);
    view->RunGenerator(generator);
}
