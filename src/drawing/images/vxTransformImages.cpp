/*
 * Each Draw locks its item, checks its kind, finds the defining parent object and draws a symbol
 * there, sized from the character width so that it follows the text rather than the figure.
 * Dilation and rotation share vxCentralTransformImage, which draws the value label and leaves
 * kind, label drop, target and symbol to its subclasses. Reflection and translation have no label
 * and build their symbols in world coordinates, converting the corners at the end. Pixel sizes are
 * cut to whole numbers before they are turned into world lengths.
 */
#include "drawing/images/vxTransformImages.h"

#include <cmath>

#include <wx/brush.h>

#include "document/vxDisplayProperties.h"
#include "document/vxLine.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxAngleImage.h"
#include "drawing/images/vxCongruenceImage.h"
#include "drawing/math/ResultLabels.h"
#include "drawing/validators/Validator.h"
#include "engine/graph/gobject.h"
#include "items/vxPoint.h"
#include "items/vxTransform.h"

namespace {

SCReal World(const vxViewTransform& view, double pixels) { return PixelsToWorld(view, pixels); }

// Cuts toward zero: 6.4 becomes 6.
int Trunc(double x) { return static_cast<int>(std::trunc(x)); }

// The brush of the symbols' filled parts: the line colour of kind 3.
wxBrush FillBrush(const vxItem& item)
{
    return wxBrush(item.GetDisplayProperties().GetLineColour(3), wxBRUSHSTYLE_SOLID);
}

bool UnitOf(const s_vector& v, s_vector& out) { return UnitVectorOf(v, out); }

}  // namespace

// ---- dilation and rotation ----

void vxCentralTransformImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    auto* transform = dynamic_cast<vxCentralTransform*>(locked.get());
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || transform == nullptr || !IsOfKind(*transform))
        return;
    vxItemPenScope kept(*dc, *transform, view);
    MathDrawStyle style;
    FillMathDrawStyle(style, *transform, view);
    style.mode = transform->IsNumericOnly();
    dc->recorder.BeginPart(1);
    s_point p = view->WorldToDeviceReal(transform->GetLabelPosition(0));
    // Lifts the label by one line of text, then lowers it by the subclass's drop. With a character
    // height of 16, a dilation's label rises by 13.5 and a rotation's by the full 16.
    p.y = p.y - SCReal(double(dc->GetCharHeight())) + SCReal(LabelDrop());
    DrawResultLabelAtPoint(dc, transform->GetValueResult(), p, style, GetLabelStyle());

    const vxItemShared centre = transform->GetParent(0).lock();
    const auto* point = dynamic_cast<const vxPoint*>(centre.get());
    s_point position;
    // The label is already drawn by now, so a missing centre costs just the symbol.
    if (point == nullptr || !point->GetPosition(position))
        return;
    dc->recorder.BeginPart(0);
    // Outlines stay unfilled until DrawSymbol sets the fill brush for its arrow heads.
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    DrawSymbol(*dc, *view, position, GetCharWidth(dc, view, *transform), FillBrush(*transform));
}

vxItemTargetShared vxCentralTransformImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    const vxItemShared locked = item.lock();
    const auto* transform = dynamic_cast<const vxCentralTransform*>(locked.get());
    // The kind is checked again here, as the subclass's target and angle flag would not suit
    // another transform.
    if (transform == nullptr || !IsOfKind(*transform))
        return nullptr;
    auto request = std::make_shared<vxEditRequestSymbolic>();
    request->SetItem(item);
    request->bounds = bounds;
    request->text = transform->GetValueText().first;
    request->isAngle = IsAngle();
    return MakeTarget(item, request);
}

int vxCentralTransformImage::ValidateValue(vxDoc* doc, const vxItemWeak&, const vxValue& value, bool report)
{
    return CheckTypedValue(doc, value, report, false);
}

bool vxDilationImage::IsOfKind(const vxItem& item) const { return dynamic_cast<const vxDilation*>(&item) != nullptr; }

void vxDilationImage::DrawSymbol(ktDC& dc, const vxViewTransform& view, const s_point& centre, int cw,
                            const wxBrush& fill) const
{
    s_point O = view.WorldToDeviceReal(centre);
    O.y = O.y - SCReal(1.0);
    // With a character width of 8 the arms reach 20 pixels from the centre, and their heads are 8
    // long.
    const SCReal E(2.5 * cw);
    const s_point ends[] = {s_point(O.x, O.y + E), s_point(O.x, O.y - E), s_point(O.x - E, O.y),
                            s_point(O.x + E, O.y)};
    for (const s_point& end : ends)
        dc.DrawSegment(O, end);
    // The fill is set after the plain arms, for the heads that follow.
    dc.SetBrush(fill);
    for (const s_point& end : ends)
        dc.DrawSizedArrow(O, end, 1, Trunc(0.8 * cw), cw);
}

bool vxRotationImage::IsOfKind(const vxItem& item) const { return dynamic_cast<const vxRotation*>(&item) != nullptr; }

void vxRotationImage::DrawSymbol(ktDC& dc, const vxViewTransform& view, const s_point& centre, int cw,
                            const wxBrush& fill) const
{
    // The radius is three character widths, cut to whole pixels: 24 pixels for a width of 8.
    const SCReal R = World(view, Trunc(3.0 * cw));
    // Offsetting by R over the square root of 2 on both axes puts A and B at distance R from the
    // centre, a quarter turn apart. For 24 pixels k is about 17.
    const SCReal k = R * SCReal(1.0 / std::sqrt(2.0));
    const s_point A(centre.x - k, centre.y - k), B(centre.x + k, centre.y - k);
    const s_point a = view.WorldToDeviceReal(A);
    dc.DrawRealArc(view.WorldToDeviceReal(B), a, view.WorldToDeviceReal(centre));
    dc.SetBrush(fill);
    // Scales the head's direction to length 1: n is about 1.085, which gives roughly (0.39, 0.92).
    const double n = std::hypot(0.42, 1.0);
    dc.DrawArrowHead(a, s_vector(0.42 / n, 1.0 / n), 15.0, Trunc(1.8 * cw), 1);
}

// ---- reflection and translation ----

void vxReflectionImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    auto* reflection = dynamic_cast<vxReflection*>(locked.get());
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || reflection == nullptr)
        return;
    const vxItemShared mirror = reflection->GetParent(0).lock();
    s_point P;
    s_vector d, n;
    // A deleted mirror, an object that is not straight or a direction without length ends the
    // drawing here, before the normal is taken.
    if (!mirror || !GetStraightReference(mirror->GetEngineObject(), P, d) || !UnitOf(d, d))
        return;
    n = d.UnitNormal();
    vxItemPenScope kept(*dc, *reflection, view);
    dc->recorder.BeginPart(0);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    // Half the diamond's diagonal: 16 pixels for a character width of 8, so it measures 32 from
    // corner to corner.
    const SCReal D = World(*view, Trunc(2.0 * GetCharWidth(dc, view, *reflection)));
    const auto at = [&](const s_vector& v) { return view->WorldToDeviceReal(s_point(P + D * v)); };
    // Two corners lie on the mirror and two on its normal; the four segments below join
    // neighbouring corners.
    const s_point back = at(d.Negated()), ahead = at(d), below = at(n.Negated()), above = at(n);
    dc->DrawSegment(back, below);
    dc->DrawSegment(below, ahead);
    dc->DrawSegment(back, above);
    dc->DrawSegment(above, ahead);
}

void vxTranslationImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    auto* translation = dynamic_cast<vxTranslation*>(locked.get());
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || translation == nullptr)
        return;
    const vxItemShared parent = translation->GetParent(0).lock();
    const auto* vector = dynamic_cast<const vxLine*>(parent.get());
    s_point first, second;
    // The parent item may be another sort of line, so the engine object's type must be Vector as
    // well, and both ends need positions.
    if (vector == nullptr || vector->GetEngineObject().Get() == nullptr ||
        vector->GetEngineObject()->GetTypeId() != GType::Vector || !vector->GetPoint1Position(first) ||
        !vector->GetPoint2Position(second))
        return;
    s_vector d;
    // A vector of zero length has no direction to show, so no arrow is drawn.
    if (!UnitOf(second - first, d))
        return;
    const s_vector n = d.UnitNormal();
    // The arrow stands beside the vector's middle by 0.1 world units, so the gap grows with the
    // zoom.
    const s_point M(MidpointOfPoints(first, second) + SCReal(0.1) * n);
    // The arrow is 0.4 of the vector's length, centred on M: for a vector from x = 0 to 10 it is 4
    // long and runs from x = 3 to 7.
    const SCReal length = SCReal(0.4) * PointDistance(first, second);
    const s_point tip(M + (length / SCReal(2.0)) * d);
    s_point tail(M - (length / SCReal(2.0)) * d);
    const int head = Trunc(3.2 * GetCharWidth(dc, view, *translation));
    const SCReal h = World(*view, head);
    // The head has a fixed pixel size, so zooming out can make it longer than the arrow. The tip
    // then keeps its place and the tail moves back: with h = 1 and a length of 0.4, the tail lies
    // 1.008 behind the tip.
    if (length <= h)
        tail = s_point(tip - (h + SCReal(0.008)) * d);  // a full head however short the vector
    vxItemPenScope kept(*dc, *translation, view);
    dc->recorder.BeginPart(0);
    dc->SetBrush(FillBrush(*translation));
    dc->DrawSizedArrow(view->WorldToDeviceReal(tail), view->WorldToDeviceReal(tip), 1,
                       Trunc(0.8 * GetCharWidth(dc, view, *translation)), head);
}
