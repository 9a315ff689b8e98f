/*
 * Draws the radius dimension of a circle: a value label and a line with one arrowhead at the rim.
 * The measure, constraint and annotation kinds share DrawRadiusDimension and differ in line
 * colour, label text and click target. The label is drawn first, and its rectangle and position
 * then decide the form of the line: from the centre through the label to the rim if there is room,
 * otherwise from the rim to the label. World points are turned into device points before lengths
 * are compared, so the choice depends on the zoom.
 */
#include "drawing/images/vxCircleRadiusImage.h"

#include <cmath>

#include <wx/brush.h>

#include "document/vxDisplayProperties.h"
#include "document/vxItemHandles.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxAngleImage.h"
#include "drawing/images/vxDistanceImage.h"
#include "drawing/images/vxPenBrushScope.h"
#include "items/vxCircleRadius.h"

namespace {

s_point W2D(const vxViewTransform& view, const s_point& p) { return view.WorldToDeviceReal(p); }

double Length(const s_vector& v) { return std::hypot(v.x.value, v.y.value); }

s_vector Scaled(double k, const s_vector& v) { return s_vector(k * v.x.value, k * v.y.value); }

s_point Moved(const s_point& p, const s_vector& v) { return s_point(p.x.value + v.x.value, p.y.value + v.y.value); }

// Radius heads are narrower and longer than those of distances.
constexpr double kHeadHalfAngle = 15.0;
// In device pixels, cut to a whole number: a character width of 7 gives 17.
int HeadLength(int cw) { return static_cast<int>(std::trunc(2.5 * cw)); }

} // namespace

void vxCircleRadiusImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    if (dc != nullptr && view != nullptr)
        DrawRadiusDimension(dc, view, item, 4);
}

wxRect vxCircleRadiusImage::DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                      MathDrawStyle& style)
{
    const vxLockedItem<vxCircleRadius> radius(item);
    if (dc == nullptr || view == nullptr || !radius)
        return wxRect(0, 0, 0, 0);
    // The centre-radius attachment keeps no clearance.
    vxCircleRadius* r = radius.item;
    // The callback stores the label's size in world units on the item, which is why
    // DrawRadiusDimension must call this before it reads the label position.
    return DrawDimensionResultLabel(*dc, *view, *r, style, GetLabelStyle(),
                                    [r, view](const wxSize& size, SCReal) { SetLabelWorldSize(*r, size, *view); });
}

// The colour kind sets the pen only; the brush that fills the arrowhead takes the item's own
// display kind. Hiding the symbol leaves the label and icon and drops the line and head.
void vxCircleRadiusImage::DrawRadiusDimension(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                              int colourKind)
{
    const vxLockedItem<vxCircleRadius> radius(item);
    if (dc == nullptr || view == nullptr || !radius)
        return;
    const vxDimensionCharWidthScope charWidth(dc, view, *radius.item);
    MathDrawStyle style;
    FillMathDrawStyle(style, *radius.item, view);
    style.mode = radius->IsNumericOnly();
    wxRect rect = DrawLabel(dc, view, item, style);
    DrawIconBeside(dc, item, rect);
    const vxDisplayProperties& display = radius->GetDisplayProperties();
    const int kind = radius->GetDisplayKind();
    if (display.GetHideSymbol(kind))
        return;
    vxPenBrushScope keep(*dc);
    dc->recorder.BeginPart(0);
    dc->SetPen(GetItemPen(display, colourKind, view));
    dc->SetBrush(wxBrush(display.GetLineColour(kind), wxBRUSHSTYLE_SOLID));
    // Read after the label is drawn, as the label itself was: drawing it
    // stored the size the attachment places it by.
    const s_point L = radius->GetLabelPosition(0);
    // The outside form is a fallback, so DrawInsideRadius must settle every test before its first
    // drawing call; a late false would leave both forms on the screen.
    if (!DrawInsideRadius(dc, view, item, L, rect))
        DrawOutsideRadius(dc, view, item, L, rect);
}

// Returns false, with nothing drawn, when the label does not fit between centre and rim or when
// the radius has no usable device length.
bool vxCircleRadiusImage::DrawInsideRadius(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                           const s_point& L, const wxRect& label)
{
    const vxLockedItem<vxCircleRadius> radius(item);
    if (dc == nullptr || view == nullptr || !radius)
        return false;
    const int cw = DimensionCharWidth(dc, view, *radius.item);
    const double gap = std::trunc(1.5 * cw);
    const s_point P0 = radius->GetCentreRadiusParentPoint(0), P1 = radius->GetCentreRadiusParentPoint(1);
    // The radius turned toward the label: P1' is the circle's point in the
    // label's direction.
    const double rot = s_vector::GetAngle(L - P0).value - s_vector::GetAngle(P1 - P0).value;
    const double c = std::cos(rot), s = std::sin(rot);
    const s_vector r = P1 - P0;
    const s_vector turned(c * r.x.value - s * r.y.value, s * r.x.value + c * r.y.value);
    const s_point P1t = Moved(P0, turned);
    const s_point D0 = W2D(*view, P0), D1 = W2D(*view, P1t);
    // Covers infinite and NaN coordinates as well as a circle so small that both ends meet in one
    // device point, where the line has no direction.
    if (!(std::isfinite(D0.x.value) && std::isfinite(D0.y.value) && std::isfinite(D1.x.value) &&
          std::isfinite(D1.y.value)) ||
        (D0.x.value == D1.x.value && D0.y.value == D1.y.value))
        return false;
    const s_vector R = ComputeLabelCut(*radius.item, D0, D1, label, cw);
    const s_point Dm = MidpointOfPoints(D0, D1);
    s_vector e;
    if (!UnitVectorOf(D0 - D1, e))
        return false;
    // The label's position projected onto the radius line. With D0 at (0, 0), D1 at (100, 0) and
    // the label at x = 60, e is (-1, 0) and the product from the midpoint is -10, which gives F at
    // x = 60.
    const s_point F = Moved(Dm, Scaled(s_vector::Dot(W2D(*view, L) - Dm, e).value, e));
    // The label's distance from the centre, the cut and the gap must fit in the radius. With a
    // character width of 8 the gap is 12: for a radius of 100 and a cut of 20, F at 60 needs 92
    // and fits, while F at 70 needs 102 and does not. The negated form also turns NaN into false.
    if (!(Length(D0 - D1) >= Length(F - D0) + Length(R) + gap))
        return false;
    // R points from the rim toward the centre, so adding it ends the centre's segment before the
    // label and subtracting it starts the rim's segment beyond it.
    dc->DrawSegment(D0, Moved(F, R));
    dc->DrawSegment(D1, Moved(F, Scaled(-1.0, R)));
    s_vector ud;
    // The direction runs from the centre outward, so the head belongs to a line arriving at the
    // rim from inside.
    if (UnitVectorOf(view->WorldVectorToDevice(turned), ud))
        dc->DrawArrowHead(D1, ud, kHeadHalfAngle, HeadLength(cw), 1);
    return true;
}

void vxCircleRadiusImage::DrawOutsideRadius(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                            const s_point& L, const wxRect& label)
{
    const vxLockedItem<vxCircleRadius> radius(item);
    if (dc == nullptr || view == nullptr || !radius)
        return;
    const vxItemShared parent = radius->GetParent(0).lock();
    const gobject* circleObject = parent ? CastToCircleObject(parent->GetEngineObject()) : nullptr;
    // Without a circle as first parent there is no rim to point at, and only the label remains.
    if (circleObject == nullptr)
        return;
    const s_circle circle = circleObject->as_circle();
    const s_point P0 = radius->GetCentreRadiusParentPoint(0);
    // The circle's point nearest the label; a label on the centre has none
    // nearer than any other, and takes the radius point.
    s_vector toLabel;
    // For a centre at (0, 0), radius 5 and a label at (6, 8) the unit vector is (0.6, 0.8) and K
    // is (3, 4).
    const s_point K = UnitVectorOf(L - circle.center, toLabel)
                          ? Moved(circle.center, Scaled(circle.radius.value, toLabel))
                          : radius->GetCentreRadiusParentPoint(1);
    const int cw = DimensionCharWidth(dc, view, *radius.item);
    const s_point Ld = W2D(*view, L), Kd = W2D(*view, K);
    const s_vector R = ComputeLabelCut(*radius.item, Ld, Kd, label, cw);
    // Here the label is the first point given to ComputeLabelCut, so R points from the rim toward
    // the label, and subtracting it stops the line short of the text.
    dc->DrawSegment(Kd, Moved(Ld, Scaled(-1.0, R)));
    s_vector g;
    // Opposite to the inside form: the direction runs from the rim toward the centre.
    if (UnitVectorOf(view->WorldVectorToDevice(P0 - K), g))
        dc->DrawArrowHeadAt(view->WorldToDevice(K), g, kHeadHalfAngle, HeadLength(cw), 1);
}

// ---- the three kinds ----

vxItemTargetShared vxCircleRadiusMeasureImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    return MakeOutputNameTarget(item, bounds);
}

void vxCircleRadiusConstraintImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    if (dc == nullptr || view == nullptr)
        return;
    // The lock is held through the drawing, and an expired item draws nothing. Unlike the fixed
    // kind 4 of the base drawing, the line takes the item's own display kind.
    if (const vxItemShared locked = item.lock())
        DrawRadiusDimension(dc, view, item, locked->GetDisplayKind());
}

vxItemTargetShared vxCircleRadiusConstraintImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    // An item that is no radius constraint gets an empty target; otherwise the target carries the
    // constraint's present value text for editing.
    const vxLockedItem<vxCircleRadiusConstraint> constraint(item);
    if (!constraint)
        return nullptr;
    return MakeLabelValueTarget<vxCircleRadiusConstraintTarget, vxEditRequestSymbolic>(
        item, bounds, constraint->GetValueText(), false);
}

int vxCircleRadiusConstraintImage::ValidateValue(vxDoc* doc, const vxItemWeak&, const vxValue& value, bool report)
{
    // The item plays no part in the check: the typed value is judged as a length alone, and report
    // is passed on unchanged.
    return CheckTypedLength(doc, value, report);
}

void vxCircleRadiusAnnotationImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    if (dc == nullptr || view == nullptr)
        return;
    if (const vxItemShared locked = item.lock())
        DrawRadiusDimension(dc, view, item, locked->GetDisplayKind());
}

vxItemTargetShared vxCircleRadiusAnnotationImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    const vxLockedItem<vxCircleRadiusAnnotation> annotation(item);
    if (!annotation)
        return nullptr;
    return MakeLabelValueTarget<vxCircleRadiusAnnotationTarget, vxEditRequestAnnotation>(
        item, bounds, annotation->GetValueText(), false);
}

wxRect vxCircleRadiusAnnotationImage::DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                                MathDrawStyle& style)
{
    const vxLockedItem<vxCircleRadiusAnnotation> annotation(item);
    if (dc == nullptr || view == nullptr || !annotation)
        return wxRect(0, 0, 0, 0);
    vxCircleRadiusAnnotation* a = annotation.item;
    // As with the measured label, the callback stores the world size on the item, here for the
    // annotation's own text; the position read afterwards depends on it.
    return DrawDimensionAnnotationLabel(*dc, *view, *a, style, GetLabelStyle(),
                                        [a, view](const wxSize& size) { SetLabelWorldSize(*a, size, *view); });
}
