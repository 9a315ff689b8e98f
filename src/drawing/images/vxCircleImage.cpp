// Circle and arc images.
#include "drawing/images/vxCircleImage.h"

#include <cmath>

#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "engine/graph/ConicVertices.h"
#include "engine/symobjects/SymGCircle.h"
#include "items/vxArc.h"
#include "items/vxCircle.h"

namespace {

// Circles without an engine object are skipped by Draw and DrawCircleArc before their centre and
// radius point are read.
bool HasEngineCircle(const vxCircle& circle) { return circle.GetEngineObject().Get() != nullptr; }

// The device half-axes of a circle of world radius r: each axis by its own
// scale.
s_vector DeviceRadii(const vxViewTransform& view, SCReal r)
{
    // The absolute values matter because a view that turns the y axis over gives a negative y
    // component. With scales 10 and -5, a radius of 2 becomes the half-axes 20 and 10.
    const s_vector d = view.WorldVectorToDevice(s_vector(r, r));
    return s_vector(SCRealAbs(d.x), SCRealAbs(d.y));
}

// Null for an expired item, an item without an engine object and a curve that is no circle; the
// arc methods take null as the sign to use the line cache instead. The pointer carries no
// ownership, and the lock taken here ends on return.
const gobject* CircleObjectOf(const vxItemWeak& curve)
{
    const vxItemShared item = curve.lock();
    if (!item)
        return nullptr;
    const gobject* object = item->GetEngineObject().Get();
    return object != nullptr && (object->GetTypeId() == GType::Circle || object->GetTypeId() == GType::BasicCircle)
               ? object
               : nullptr;
}

// The cast is unchecked: pass only objects that CircleObjectOf returned, whose type id has been
// tested.
s_point CentreOf(const gobject& circle) { return static_cast<const gbasic_circle&>(circle).as_circle().center; }

// Part 1: the device arc from p to q about m with the item's pen.
void DrawDeviceArc(ktDC& dc, const vxViewTransform& view, const vxItem& arc, const s_point& p, const s_point& q,
                   const s_point& m)
{
    dc.recorder.BeginPart(1);
    vxPenBrushScope keep(dc);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(GetItemPen(arc.GetDisplayProperties(), arc.GetDisplayKind(), &view));
    dc.DrawRealArc(p, q, m);
    dc.SetPen(wxNullPen);
}

} // namespace

// ---- circles ----

void vxCircleImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxLockedItem<vxCircle> circle(item);
    if (dc == nullptr || view == nullptr || !circle || !HasEngineCircle(*circle.item))
        return;
    DrawCircle(dc, view, *circle.item, circle->GetCenter(), circle->GetRadiusPoint(), nullptr);
}

void vxCircleImage::DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                 const std::shared_ptr<vxItem::ItemLookup>&, const SymScalar& variable, SCReal value)
{
    const vxLockedItem<vxCircle> circle(item);
    if (dc == nullptr || view == nullptr || !circle)
        return;
    // The circle is evaluated with the variable set to the value, through a const engine object,
    // and the resulting centre and rim point are drawn in place of the item's current ones. If the
    // evaluation fails, nothing is drawn.
    const auto* engine = dynamic_cast<const SymGCircle*>(circle->GetEngineObject().Get());
    s_vector centre, rim;
    if (engine == nullptr || !engine->EvaluateAt(variable, value, centre, rim))
        return;
    DrawCircle(dc, view, *circle.item, s_point(centre.x, centre.y), s_point(rim.x, rim.y), wxTRANSPARENT_BRUSH);
}

// The radius is the world distance from the centre to the radius point, so any point on the rim
// gives the same circle. Half-axes of 20 and 10 about a device centre (100, 100) give the corner
// (80, 90) and the size 40 by 20.
void vxCircleImage::DrawCircle(ktDC* dc, const vxViewTransform* view, const vxCircle& circle, const s_point& centre,
                               const s_point& radiusPoint, const wxBrush* brush)
{
    if (dc == nullptr || view == nullptr)
        return;
    vxPenBrushScope keep(*dc);
    dc->recorder.BeginPart(1);
    const s_point m = view->WorldToDeviceReal(centre);
    const s_vector r = DeviceRadii(*view, (radiusPoint - centre).Length());
    const s_point corner(m.x - r.x, m.y - r.y);
    const s_vector size(SCReal(2.0) * r.x, SCReal(2.0) * r.y);
    const vxDisplayProperties& style = circle.GetDisplayProperties();
    dc->SetBrush(brush != nullptr ? *brush : style.MakeBrush(circle.GetDisplayKind()));
    dc->SetPen(GetItemPen(style, circle.GetDisplayKind(), view));
    dc->DrawRealEllipse(corner, size);
    dc->SetPen(wxNullPen);
    dc->SetBrush(wxNullBrush);
}

void vxCircleImage::DrawCircleArc(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, double startAngle,
                                  double endAngle)
{
    const vxLockedItem<vxCircle> circle(item);
    if (dc == nullptr || view == nullptr || !circle || !HasEngineCircle(*circle.item))
        return;
    vxPenBrushScope keep(*dc);
    dc->recorder.BeginPart(1);
    const s_point centre = circle->GetCenter();
    const s_point m = view->WorldToDeviceReal(centre);
    const s_vector r = DeviceRadii(*view, (circle->GetRadiusPoint() - centre).Length());
    const double rx = r.x.value;
    // Checked before the conversion to int below, which is undefined for NaN and for values out of
    // range.
    if (!std::isfinite(rx) || !std::isfinite(m.x.value) || !std::isfinite(m.y.value))
        return;
    // The cap of 2.0e9 keeps the side below the largest 32-bit int, 2147483647, when the view is
    // zoomed far in.
    const int side = static_cast<int>(std::min(2.0 * rx, 2.0e9));
    // The x radius is subtracted on both axes to match the square box; using r.y here would move
    // the arc off its centre in a view with unequal scales.
    const wxPoint corner = ToDevicePoint(s_point(m.x - r.x, m.y - r.x));
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->SetPen(GetItemPen(circle->GetDisplayProperties(), circle->GetDisplayKind(), view));
    dc->DrawEllipticArc(corner, wxSize(side, side), startAngle, endAngle, true);
    dc->SetPen(wxNullPen);
    dc->SetBrush(wxNullBrush);
}

// ---- arcs ----

bool vxArcImage::IsArcOnCircle(const vxItemWeak& item)
{
    const vxLockedItem<vxArc> arc(item);
    return arc && CircleObjectOf(arc->GetCurve()) != nullptr;
}

void vxArcImage::DrawCurveRange(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, SCReal tFrom,
                                SCReal tTo)
{
    const vxLockedItem<vxArc> arc(item);
    const gobject* circle = arc ? CircleObjectOf(arc->GetCurve()) : nullptr;
    // An item that is no arc also arrives here with a null circle, so the base class gets it, and
    // gets dc and view before they are tested for null.
    if (circle == nullptr) {
        vxLineCacheItemImage::DrawCurveRange(dc, view, item, tFrom, tTo);
        return;
    }
    if (dc == nullptr || view == nullptr)
        return;
    s_point p, q;
    // Equal parameters stand for the whole arc, whose ends come from the arc's own points.
    // Otherwise both parameters are evaluated on the circle, and a failure at either end draws
    // nothing.
    if (tFrom == tTo) {
        if (!arc->GetPoint1Position(p) || !arc->GetPoint2Position(q))
            return;
    } else if (!CurvePointAt(circle, tFrom, &p) || !CurvePointAt(circle, tTo, &q)) {
        return;
    }
    DrawDeviceArc(*dc, *view, *arc.item, view->WorldToDeviceReal(p), view->WorldToDeviceReal(q),
                  view->WorldToDeviceReal(CentreOf(*circle)));
}

// The end points are projected onto the present circle to get their parameters, the circle is
// evaluated for the value, and the same parameters are then placed on the new circle. The ends
// thus keep their angles while centre and radius change.
void vxArcImage::DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                              const std::shared_ptr<vxItem::ItemLookup>& lookup, const SymScalar& variable,
                              SCReal value)
{
    const vxLockedItem<vxArc> arc(item);
    const gobject* circle = arc ? CircleObjectOf(arc->GetCurve()) : nullptr;
    if (circle == nullptr) {
        vxLineCacheItemImage::DrawForValue(dc, view, item, lookup, variable, value);
        return;
    }
    if (dc == nullptr || view == nullptr)
        return;
    s_point p, q, foot;
    SCReal t1, t2;
    // Only t1 and t2 are used afterwards; foot merely receives the projected point and is
    // overwritten by the second call.
    if (!arc->GetPoint1Position(p) || !arc->GetPoint2Position(q) || !CurveProjectPoint(circle, p, &t1, &foot) ||
        !CurveProjectPoint(circle, q, &t2, &foot))
        return;
    const auto* engine = dynamic_cast<const SymGCircle*>(circle);
    s_vector centre, rim;
    if (engine == nullptr || !engine->EvaluateAt(variable, value, centre, rim))
        return;
    const double r = std::hypot(rim.x.value - centre.x.value, rim.y.value - centre.y.value);
    // Takes the circle's parameter as the angle in radians from the x axis. With centre (3, 0) and
    // rim point (5, 0), r is 2, and t = pi/2 gives (3, 2).
    const auto at = [&](SCReal t) {
        return s_point(centre.x.value + r * std::cos(t.value), centre.y.value + r * std::sin(t.value));
    };
    DrawDeviceArc(*dc, *view, *arc.item, view->WorldToDeviceReal(at(t1)), view->WorldToDeviceReal(at(t2)),
                  view->WorldToDeviceReal(s_point(centre.x, centre.y)));
}
