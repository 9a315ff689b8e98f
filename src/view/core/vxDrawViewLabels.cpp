// Where a point's label goes: beside the point on the side away from the
// middle of the view, further off for a longer text, so that labels of
// points near the edge stay readable inside the figure's outline. And a new
// result's label moved off what it would cover.
#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/dc.h>

#include "document/vxDoc.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxLabelImage.h"
#include "drawing/shapes/ktShapeSet.h"
#include "items/vxAttachedItem.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxPoint.h"
#include "items/vxLabel.h"
#include "items/vxViewTransform.h"
#include "toolkit/PixelGeometry.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"

void vxDrawView::PlaceLabelForPoint(const vxItemWeak& point, const s_point& position)
{
    vxDoc* doc = GetDoc();
    vxViewTransform* transform = GetTransform();
    if (doc == nullptr || transform == nullptr || canvas == nullptr)
        return;
    const vxLockedItem<vxLabel> label(doc->FindLabelForPoint(point));
    if (!label)
        return;
    const wxRect window = canvas->GetRect();
    const s_point middle = transform->DeviceToWorld(wxPoint(window.x + window.width / 2, window.y + window.height / 2));
    // A point at the middle itself normalises to (1, 0): its label goes right.
    s_vector away = s_vector::Difference(position, middle);
    away.Normalize();

    const std::shared_ptr<ktDC> dc = CreateCanvasDC(true, true);
    if (!dc || dc->GetDC() == nullptr)
        return;
    vxLabelImage image;
    image.ApplyLabelFont(*label.item, transform, dc.get());
    wxCoord w = 0, h = 0;
    dc->GetDC()->GetTextExtent(label->GetLabelText(), &w, &h);
    const s_vector size = transform->DeviceSizeToWorld(wxSize(w, h));

    // The text's centre three quarters of its diagonal away from the point;
    // the label is placed by its top-left corner.
    const SCReal reach = SCReal(0.75) * size.Length();
    s_vector target = s_vector::Sum(position, s_vector(away.x * reach, away.y * reach));
    target = s_vector::Difference(target, s_vector(size.x * SCReal(0.5), size.y * SCReal(0.5)));
    label->SetAttachmentPoint(s_point(target), false);
}

namespace {

// The texts of each part of an item as drawn (a text, a typeset value or an
// icon is a filled rectangle of the recording), united per part.
void AddTextBoxes(const ktShapeRecorder& shapes, std::vector<wxRect>& out)
{
    shapes.ForEachPartKey([&](int key) {
        const ktShapeSet* part = shapes.GetPart(key);
        if (part == nullptr)
            return;
        wxRect box;
        for (const auto& shape : part->GetShapes())
            if (const auto* rect = dynamic_cast<const ktShapeSet::SolidRect*>(shape.get()))
                box = box.IsEmpty() ? rect->GetRect() : box.Union(rect->GetRect());
        if (!box.IsEmpty())
            out.push_back(box);
    });
}

// The labels placed only by an offset from where their parent was picked:
// a point's results, equations, mechanics results. The others keep the
// places their kinds' rules give (a distance's dimension, an angle's arc,
// an arc length outside its arc, a radius along its radius).
bool PlacedByOffset(const vxAttachedItemBehavior& behaviour)
{
    if (dynamic_cast<const vxCircleCenterRadiusAttachment*>(&behaviour) != nullptr)
        return false;
    return dynamic_cast<const vxPointAttachment*>(&behaviour) != nullptr ||
           dynamic_cast<const vxPointBodyAttachment*>(&behaviour) != nullptr ||
           dynamic_cast<const vxThreePointAttachment*>(&behaviour) != nullptr;
}

// How far a moved label keeps from what it cleared, and how far it may go:
// rings a few pixels apart out to a few label heights.
constexpr int kLabelClearance = 2;
constexpr int kDirections = 16;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

bool vxDrawView::MoveNewLabelClear(const vxItemWeak& weak)
{
    vxDoc* doc = GetDoc();
    vxViewTransform* transform = GetTransform();
    const vxItemShared item = weak.lock();
    auto* attached = dynamic_cast<vxAttachedItem*>(item.get());
    if (doc == nullptr || transform == nullptr || canvas == nullptr || attached == nullptr ||
        !attached->GetBehavior() || !PlacedByOffset(*attached->GetBehavior()) || doc->GetItemSet() == nullptr)
        return false;
    // The figure as it is drawn now, the new label with its first result.
    RecordFigureShapes();
    const ktShapeRecorder* mine = itemShapeCache.Find(weak);
    if (mine == nullptr)
        return false;
    std::vector<wxRect> own;
    AddTextBoxes(*mine, own);
    if (own.empty())
        return false;
    wxRect label = own.front();
    for (const wxRect& r : own)
        label.Union(r);

    std::vector<wxRect> taken;
    for (const vxItemShared& other : doc->GetItemSet()->priority.Items()) {
        if (other == item)
            continue;
        wxRect bounds;
        const ktShapeRecorder* shapes = itemShapeCache.Find(other, bounds);
        if (shapes == nullptr)
            continue;
        // A point is covered wherever its marker is; a mass by its disc.
        if (dynamic_cast<vxPoint*>(other.get()) != nullptr || dynamic_cast<vxMass*>(other.get()) != nullptr)
            taken.push_back(bounds);
        else
            AddTextBoxes(*shapes, taken);
    }
    const auto clear = [&](const wxRect& box) {
        const wxRect spaced = InflatedRect(box, kLabelClearance);
        return std::none_of(taken.begin(), taken.end(), [&](const wxRect& t) { return spaced.Intersects(t); });
    };
    if (clear(label))
        return false;

    // Tried in rings about the label, each starting on the side it already
    // lies from its first parent, so that it keeps to that side when it can.
    const wxRect window(wxPoint(0, 0), canvas->GetClientSize());
    const wxPoint centre(label.x + label.width / 2, label.y + label.height / 2);
    double start = -kPi / 2;
    s_point anchor;
    const vxItemShared parent = attached->GetParent(0).lock();
    if (parent && (parent->GetPosition(anchor) || parent->GetAnchorPosition(anchor))) {
        const wxPoint from = transform->WorldToDevice(anchor);
        if (from != centre)
            start = std::atan2(static_cast<double>(centre.y - from.y), static_cast<double>(centre.x - from.x));
    }
    const int step = std::max(4, label.height / 3);
    const int reach = std::max(60, 3 * label.height);
    for (int radius = step; radius <= reach; radius += step)
        for (int k = 0; k < kDirections; ++k) {
            // 0, +1, -1, +2, -2, ... directions away from the start.
            const int turn = (k + 1) / 2 * (k % 2 == 1 ? 1 : -1);
            const double angle = start + turn * 2 * kPi / kDirections;
            const wxPoint shift(static_cast<int>(std::lround(radius * std::cos(angle))),
                                static_cast<int>(std::lround(radius * std::sin(angle))));
            wxRect moved = label;
            moved.Offset(shift);
            if (!window.Contains(moved) || !clear(moved))
                continue;
            const s_point a = transform->DeviceToWorld(centre), b = transform->DeviceToWorld(centre + shift);
            s_point p;
            attached->GetAttachmentPoint(p, false);
            attached->SetAttachmentPoint(s_point(p.x + (b.x - a.x), p.y + (b.y - a.y)), false);
            itemShapeCache.Remove(weak);
            canvas->Refresh(false);
            return true;
        }
    return false;
}
