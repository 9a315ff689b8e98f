/*
 * Draws the mark of an incidence, two bars joined by a cross, around the incident point and along
 * the tangent there. A DeviceSymbol computes the five points once per draw, in world and then in
 * device coordinates, and hands its lines to a visitor that draws them. A symbol that could not be
 * computed stays invalid, and then neither a part is begun nor a pen set.
 */
#include "drawing/images/vxIncidenceImage.h"

#include <cmath>

#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxPenBrushScope.h"
#include "items/vxIncidence.h"

vxIncidenceImage::DeviceSymbol::DeviceSymbol(const vxItem& item, const vxViewTransform& view, int size)
{
    for (s_point& p : world)
        p = s_point(0.0, 0.0);
    for (s_point& p : device)
        p = s_point(0.0, 0.0);
    const auto* incidence = dynamic_cast<const vxIncidence*>(&item);
    s_point p;
    SCReal parameter;
    s_line tangent;
    if (incidence == nullptr || !incidence->GetPointPosition(p, parameter) || !incidence->GetTangentLine(tangent))
        return;
    // The size comes in pixels and is turned into a world length, so the mark follows the
    // character width and not the zoom directly. A character width of 0 ends at the next test.
    const SCReal s = SCReal(static_cast<double>(size)) * view.GetPixelSizeInWorld().x;
    if (!SCRealGreater(s, SCReal(0.0)))
        return;
    // The mark's frame from the unit normal, so its size does not depend on
    // how the line's equation is scaled.
    const s_vector normal = tangent.normal;
    const SCReal length = normal.Length();
    // Written as a negated comparison so that a NaN length is refused too; the division below
    // needs a positive finite length.
    if (!(length.value > 0.0) || !std::isfinite(length.value))
        return;
    const s_vector n(normal.x / length, normal.y / length);
    const s_vector t(n.y.Negated(), n.x);
    // u runs along the tangent and w across it. With the point at (0, 0), n = (0, 1) and s = 24, t
    // is (-1, 0), u is (-24, 0) and w is (0, 12), so the corners are (-24, 12), (-24, -12), (24,
    // 12) and (24, -12).
    const s_vector u = s * t, w = (s * 0.5) * n;
    world[0] = p;
    world[1] = s_point(p + u + w);
    world[2] = s_point(p + u - w);
    world[3] = s_point(p - u + w);
    world[4] = s_point(p - u - w);
    for (int i = 0; i < 5; ++i)
        device[i] = view.WorldToDeviceReal(world[i]);
    valid_ = true;
}

void vxIncidenceImage::DeviceSymbol::VisitLines(LineVisitor& visitor) const
{
    if (!valid_)
        return;
    visitor.Line(device[1], device[2]);
    visitor.Line(device[3], device[4]);
    // Corners 1 and 4 lie opposite each other, as do 3 and 2, so both lines cross at the point.
    visitor.Line(device[1], device[4]);
    visitor.Line(device[3], device[2]);
}

void vxIncidenceImage::DrawSymbolVisitor::Line(const s_point& from, const s_point& to)
{
    if (dc_ != nullptr)
        dc_->DrawSegment(from, to);
}

void vxIncidenceImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    if (dc == nullptr || view == nullptr || !locked)
        return;
    const int a = GetCharWidth(dc, view, *locked);
    const DeviceSymbol symbol(*locked, *view, 3 * a);
    if (!symbol.IsValid())
        return;
    dc->recorder.BeginPart(0);
    const vxPenBrushScope keep(*dc);
    dc->SetPen(GetItemPen(locked->GetDisplayProperties(), locked->GetDisplayKind(), view));
    DrawSymbolVisitor draw(dc);
    symbol.VisitLines(draw);
}
