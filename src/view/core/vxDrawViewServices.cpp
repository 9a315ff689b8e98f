// The small services the interaction modes, the export regions and a few
// commands ask of the drawing view: mouse capture, the mouse position in the
// status line, picking under a square, snapping, rubber-band selection, the
// figure's extents, the canvas's size and a drawing context on it, the item
// lookup, results in the output pane and the fall-back to the select mode.
// Without a document, canvas or transform each answers empty or zero.
#include <charconv>
#include <cmath>

#include <wx/app.h>
#include <wx/dcclient.h>

#include "document/vxDoc.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxItemImage.h"
#include "items/vxViewTransform.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFrameInterface.h"
#include "view/core/vxOutputWindow.h"
#include "view/core/vxPickVisitors.h"
#include "view/modes/vxSelectMode.h"

namespace {

// printf's "%g" in the C locale whatever the interface language.
std::string FormatG(double value)
{
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return error == std::errc() ? std::string(text, end) : std::string();
}

vxFrameInterface* MainFrameOnTop()
{
    vxFrameInterface* frame = GetMainFrame();
    if (frame == nullptr || wxTheApp == nullptr || frame->GetFrameWindow() == nullptr)
        return nullptr;
    return wxTheApp->GetTopWindow() == frame->GetFrameWindow() ? frame : nullptr;
}

}  // namespace

bool vxDrawView::CaptureCanvasMouse(bool force)
{
    if (canvas == nullptr || FrameHasCapture())
        return false;
    if (canvas->HasCapture())
        // The toolkit would stack a second capture of the same window, which
        // the one release of a mode change would leave in place.
        return force;
    canvas->CaptureMouse();
    return true;
}

void vxDrawView::ShowMousePosition(const wxPoint& device)
{
    if (vxViewTransform* transform = GetTransform())
        ShowWorldPosition(transform->DeviceToWorld(device));
}

void vxDrawView::ShowWorldPosition(const s_point& world)
{
    if (vxFrameInterface* frame = MainFrameOnTop())
        frame->SetStatusField2("(" + FormatG(world.x.value) + "," + FormatG(world.y.value) + ")");
}

vxDrawView::TargetList& vxDrawView::PickItemsInSquare(TargetList& out, const wxPoint& point, int side, int flags)
{
    out.clear();
    vxDoc* doc = GetDoc();
    if (doc == nullptr || side < 1)
        return out;
    const wxRect square(point.x - side / 2, point.y - side / 2, side, side);
    PickClosestItemsTargetVisitor visitor(this, square, flags);
    ClearSelection();
    doc->WalkItems(visitor, 1);
    out = std::move(visitor.targets);
    return out;
}

s_point vxDrawView::SnapToNearbyItem(const s_point& world, SnapRequest& request)
{
    request.code = 0;
    request.first = request.second = SCGObject();
    vxViewTransform* transform = GetTransform();
    if (transform == nullptr || !std::isfinite(world.x.value) || !std::isfinite(world.y.value))
        return world;
    TargetList targets;
    PickItemsInSquare(targets, transform->WorldToDevice(world), 10, 0);
    return SnapPoint(targets, world, request.region, request.mask, request.graphFirst, request.code, request.first,
                     request.second);
}

void vxDrawView::SelectItemsInDeviceRect(int x, int y, int width, int height, int selector)
{
    if (width <= 0 || height <= 0)
        return;
    vxViewTransform* transform = GetTransform();
    s_point pickPoint;
    if (transform != nullptr) {
        const long long cx = (2LL * x + width - 1) / 2, cy = (2LL * y + height - 1) / 2;
        pickPoint = transform->DeviceToWorld(wxPoint(static_cast<int>(cx), static_cast<int>(cy)));
    }
    for (const vxItemShapeMap::Hit& hit : itemShapeCache.FindPartsInRect(wxRect(x, y, width, height), selector)) {
        const vxItemShared item = hit.item.lock();
        if (!item)
            continue;
        item->SetSelected(true);
        if (transform != nullptr) {
            item->anchor = pickPoint;
            item->anchorSet = true;
        }
    }
}

wxRect vxDrawView::GetVisibleItemsDeviceExtent() { return GetItemsDeviceExtent(true, false); }

wxRect vxDrawView::GetSelectionDeviceExtent() { return GetItemsDeviceExtent(false, true); }

wxRect2DDouble vxDrawView::GetFigureWorldExtent()
{
    vxViewTransform* transform = GetTransform();
    const wxRect r = GetItemsDeviceExtent(false, false);
    if (transform == nullptr || (r.width == 0 && r.height == 0))
        return wxRect2DDouble(0, 0, 0, 0);
    const s_point a = transform->DeviceToWorld(r.GetTopLeft());
    const s_point b = transform->DeviceToWorld(wxPoint(r.x + r.width - 1, r.y + r.height - 1));
    return wxRect2DDouble(std::min(a.x.value, b.x.value), std::min(a.y.value, b.y.value),
                          std::fabs(a.x.value - b.x.value), std::fabs(a.y.value - b.y.value));
}

wxSize vxDrawView::GetCanvasClientSize() const { return canvas != nullptr ? canvas->GetClientSize() : wxSize(0, 0); }

std::shared_ptr<ktDC> vxDrawView::CreateCanvasDC(bool withValueBuffers, bool withEnvelopeBuffers)
{
    if (canvas == nullptr)
        return nullptr;
    return canvas->MakeSharedDC(std::make_shared<wxClientDC>(canvas), withValueBuffers, withEnvelopeBuffers);
}

std::shared_ptr<vxItem::ItemLookup> vxDrawView::GetItemLookup()
{
    vxDoc* doc = GetDoc();
    return doc != nullptr ? doc->GetItemLookup() : nullptr;
}

void vxDrawView::ShowItemResultsInOutput(const vxItemWeak& item)
{
    const vxItemShared shown = item.lock();
    // A real-valued measurement shows its number on the figure only.
    if (!shown || shown->GetValueType() == 1 || outputWindow == nullptr)
        return;
    for (int i = 0; i < shown->GetResultCount(); ++i)
        outputWindow->ShowMeasurement(item, i);
}

void vxDrawView::SetSelectMode() { SetMode(std::make_shared<SelectMode>(this)); }
