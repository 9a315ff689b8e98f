/*
 * Draws the mark of an angle between two lines: its label, legs, arc, arrowheads and congruence
 * marks. DrawAngle leads: it draws the label, then has ComputeArcLayout choose a radius and a
 * form, LayOutAngleArc turn them into the device points P0 to P8, and DrawArcLayout draw from
 * those points. Sizes begin as multiples of the character width in pixels and become world lengths
 * through PixelsToWorld. Whether the arrows sit outside is remembered in the item's imageState, so
 * a layout can depend on the one before it. The constraint and annotation kinds reuse this path
 * with their own colour kind and targets, and the annotation also with its own label.
 */
#include "drawing/images/vxAngleImage.h"

#include <cmath>

#include <wx/brush.h>

#include "document/vxDisplayProperties.h"
#include "document/vxLine.h"
#include "drawing/dc/ktDC.h"
#include "drawing/math/AnnotationText.h"
#include "drawing/math/ResultLabels.h"
#include "drawing/validators/Validator.h"

namespace {

SCReal World(const vxViewTransform& view, double pixels) { return PixelsToWorld(view, pixels); }

s_point Device(const vxViewTransform& view, const s_vector& p) { return view.WorldToDeviceReal(s_point(p)); }

s_vector UnitAt(SCReal angle) { return s_vector(SCRealCos(angle), SCRealSin(angle)); }

s_vector Turned(const s_vector& u, SCReal angle)
{
    const SCReal c = SCRealCos(angle), s = SCRealSin(angle);
    return s_vector(c * u.x - s * u.y, s * u.x + c * u.y);
}

bool UnitOf(const s_vector& v, s_vector& out) { return UnitVectorOf(v, out); }

// p turned about centre in device coordinates: a positive angle turns
// clockwise on the screen.
s_point TurnedAbout(const s_point& p, const s_point& centre, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = p.x.value - centre.x.value, dy = p.y.value - centre.y.value;
    return s_point(centre.x.value + c * dx - s * dy, centre.y.value + s * dx + c * dy);
}

// An arc whose ends fall on one pixel has no sweep; the toolkit would draw
// a whole circle for it.
void DrawArcIfSwept(ktDC& dc, const s_point& from, const s_point& to, const s_point& centre)
{
    // Both differences must be under half a pixel: ends 0.3 apart in x and y draw nothing, while
    // ends 0.3 apart in x and 2 in y still give an arc.
    if (std::fabs(from.x.value - to.x.value) < 0.5 && std::fabs(from.y.value - to.y.value) < 0.5)
        return;
    dc.DrawRealArc(from, to, centre);
}

// The direction runs from the aim point to the tip, and the wings lie back along it. A character
// width of 8 gives a filled head 12 pixels long. A direction too short to normalise draws no head,
// which is how coinciding legs lose theirs.
void DrawHead(ktDC& dc, const s_point& tip, const s_vector& direction, int w)
{
    s_vector unit;
    if (UnitOf(direction, unit))
        dc.DrawArrowHead(tip, unit, 15.0, static_cast<int>(std::trunc(1.5 * w)), 1);
}

wxPen CurrentPen(ktDC& dc) { return dc.GetDC() != nullptr ? dc.GetDC()->GetPen() : wxPen(); }
wxBrush CurrentBrush(ktDC& dc) { return dc.GetDC() != nullptr ? dc.GetDC()->GetBrush() : wxBrush(); }

// The raw pointer is valid only while keep holds the item, so the caller must let keep live as
// long as it uses the angle. Null means the item has gone or is not an angle.
vxAngle* LockedAngle(const vxItemWeak& item, vxItemShared& keep)
{
    keep = item.lock();
    return dynamic_cast<vxAngle*>(keep.get());
}

// The midpoint of the anchors of the two parent lines: where an angle
// between lines that do not meet is drawn.
bool FallbackVertex(const vxAngle& angle, s_point& out)
{
    // Either parent, or its anchor, may be missing; out is then left untouched.
    const std::shared_ptr<vxLine> first = angle.GetParentLine(0), second = angle.GetParentLine(1);
    s_point a, b;
    if (!first || !second || !first->GetPosition(a) || !second->GetPosition(b))
        return false;
    out = MidpointOfPoints(a, b);
    return true;
}

// Where the angle's label goes: the attachment's point, or the fallback
// vertex for lines that do not meet.
s_point AngleLabelPoint(vxAngle& angle)
{
    s_point p;
    if (angle.LinesIntersect())
        p = angle.GetLabelPosition(0);
    else
        FallbackVertex(angle, p);
    return p;
}

}  // namespace

// ---- the shared arc ----

void LayOutAngleArc(const vxViewTransform& view, const AngleLegs& legs, SCReal radius, int w, ArcForm form,
                    bool& arrowsOutside, AngleArcLayout& layout)
{
    // P0 is the vertex, P1 and P2 the leg ends, and P7 and P8 the aim points that give the heads
    // their directions. P3 and P4 are the ends of the single arc, or of the first stub when the
    // arrows are outside. P5 and P6, the second stub, are written in the outside form alone.
    const s_point& X = legs.vertex;
    const s_vector &V0 = legs.first, &V1 = legs.second;
    SCReal r = radius;
    layout.P0 = Device(view, X);

    // The legs run four character widths past the arc.
    const SCReal e = World(view, 4.0 * w);
    const s_point Q1(X + r * V0 + e * V0), Q2(X + r * V1 + e * V1);
    const SCReal k = PointDistance(Q1, Q2);
    layout.P1 = Device(view, Q1);
    layout.P2 = Device(view, Q2);

    const SCReal theta1 = s_vector::GetAngle(view.DeviceVectorToWorld(layout.P1 - layout.P0));
    const SCReal theta2 = s_vector::GetAngle(view.DeviceVectorToWorld(layout.P2 - layout.P0));
    // The raw difference can wrap: from 350 to 10 degrees it is -340, while the signed sweep is
    // 20. The angles themselves are in radians.
    SCReal s = theta2 - theta1;
    SCRealNormalizeAngleSigned(s);

    // The same truncated length that DrawHead uses, here in world units, so the aim points and the
    // heads agree in scale.
    const SCReal L = World(view, std::trunc(1.5 * w));
    // Legs that coincide have no chord to spread the heads over: the heads
    // are left out (their aim points fall on their tips).
    const bool degenerate = !(k.value >= 1e-8);
    // The sweep per unit of chord, times the head length, gives the angle one head takes up along
    // the arc. A sweep of 1 radian over a chord of 100 with heads of 12 gives 0.12. The result has
    // the sign of the sweep.
    const SCReal delta = degenerate ? SCReal(0.0) : (s * k.Reciprocal()) * L;
    const s_vector u1 = UnitAt(theta1), u2 = UnitAt(theta2);

    bool outside = arrowsOutside;
    // The chord form has a memory: with heads of 12 the arrows go outside below a chord of 48 and
    // return inside above it, and at exactly 48 the earlier choice stands. The other forms force
    // the arrows inside.
    switch (form) {
    case ArcForm::ByChord:
        if (!outside && SCReal(4.0) * L > k)
            outside = true;
        else if (outside && SCReal(4.0) * L < k)
            outside = false;
        break;
    case ArcForm::Inside:
        outside = false;
        break;
    case ArcForm::Reversed:
        outside = false;
        // Only the arc shrinks, say from 100 to 87: the leg ends were laid out above with the full
        // radius.
        r = SCReal(0.87) * r;
        break;
    }
    // Written back for the forced forms too, so a passage through one of them clears the
    // remembered choice.
    arrowsOutside = outside;

    if (outside) {
        // Each stub is an arc five character widths long.
        const SCReal phi = World(view, 5.0 * w) / r;
        // The first stub ends on the first leg and the second begins on the second leg, each
        // reaching away from the other leg when the sweep is positive. The heads sit at P4 and P5,
        // where the stubs meet the legs.
        const s_vector a = Turned(u1, -phi), b = Turned(u2, phi);
        layout.P3 = Device(view, X + r * a);
        layout.P4 = Device(view, X + r * u1);
        layout.P5 = Device(view, X + r * u2);
        layout.P6 = Device(view, X + r * b);
        layout.P7 = Device(view, X + r * UnitAt(theta1 - delta));
        layout.P8 = Device(view, X + r * UnitAt(theta2 + delta));
        layout.outside = true;
        return;
    }
    layout.P3 = Device(view, X + r * u1);
    layout.P4 = Device(view, X + r * u2);
    // As delta has the sign of s, both cases add its size to theta1 and take it from theta2. With
    // s = -1 and delta = -0.12, a7 is still theta1 + 0.12 and a8 is theta2 - 0.12.
    const SCReal a7 = s < SCReal(0.0) ? theta1 - delta : theta1 + delta;
    const SCReal a8 = s < SCReal(0.0) ? theta2 + delta : theta2 - delta;
    layout.P7 = Device(view, X + r * UnitAt(a7));
    layout.P8 = Device(view, X + r * UnitAt(a8));
    layout.outside = false;
}

// The caller sets the pen and a transparent brush first. On return the head brush is still
// selected, even when no heads were drawn, so a caller that draws another arc must reset it.
void DrawAngleArcAndHeads(ktDC& dc, const AngleArcLayout& layout, int w, bool heads, const wxBrush& headBrush)
{
    dc.DrawSegment(layout.P0, layout.P1);
    dc.DrawSegment(layout.P0, layout.P2);
    DrawArcIfSwept(dc, layout.P3, layout.P4, layout.P0);
    if (layout.outside)
        DrawArcIfSwept(dc, layout.P5, layout.P6, layout.P0);
    // Set after the arcs, because a solid brush would fill their sectors.
    dc.SetBrush(headBrush);
    if (!heads)
        return;
    if (layout.outside) {
        DrawHead(dc, layout.P4, layout.P4 - layout.P7, w);
        DrawHead(dc, layout.P5, layout.P5 - layout.P8, w);
    } else {
        DrawHead(dc, layout.P3, layout.P3 - layout.P7, w);
        DrawHead(dc, layout.P4, layout.P4 - layout.P8, w);
    }
}

// Selection counts for the part asked about: key 1 looks at the mark and key 2 at the label.
// Another key, such as the 0 under which a second arc is recorded, takes the item's highlight.
bool GetMarkedPartPen(const vxItemWeak& item, int partKey, int* width, wxColour* colour)
{
    const vxItemShared locked = item.lock();
    const auto* marked = dynamic_cast<const vxMarkedValueItem*>(locked.get());
    if (marked == nullptr)
        return false;
    const bool selected =
        (partKey == 1 && marked->IsMarkSelected()) || (partKey == 2 && marked->IsLabelSelected());
    return GetKindPenStyle(selected ? 7 : marked->highlight, width, colour);
}

wxRect DrawMarkedResultLabel(ktDC& dc, const vxViewTransform& view, vxValueItem& item,
                             const std::function<s_point()>& position, MathDrawStyle& style, int code)
{
    vxResult result;
    item.GetResult(result);
    // The label's size is stored before position is called, so a position that depends on the size
    // sees the new one. That is why the position comes as a callback and not as a point.
    SetLabelWorldSize(item, GetResultLabelSize(&dc, result, style, code), view);
    dc.recorder.BeginPart(2);
    const s_point p = position();
    // The point is worked out once and used twice: the rectangle starts from its whole-pixel form,
    // the drawing from the real one.
    const wxRect rect = GetResultLabelRect(&dc, result, view.WorldToDevice(p), style, code);
    DrawResultLabelAtPoint(&dc, result, Device(view, p), style, code);
    return rect;
}

wxRect DrawMarkedAnnotationLabel(ktDC& dc, const vxViewTransform& view, vxValueItem& item,
                                 const std::function<s_point()>& position, MathDrawStyle& style, int code)
{
    const auto* annotation = dynamic_cast<const vxAnnotation*>(&item);
    const MUIObjectHandle text = annotation != nullptr ? annotation->GetAnnotationObject() : MUIObjectHandle();
    // Leaves before the size is stored or a part is begun, so an annotation without text records
    // no label part and answers an empty rectangle.
    if (text.IsNull() || text->IsEmpty())
        return wxRect(0, 0, 0, 0);
    wxSize size;
    GetAnnotationTextSize(size, &dc, text, &style);
    SetLabelWorldSize(item, size, view);
    dc.recorder.BeginPart(2);
    wxRect rect;
    DrawAnnotationTextAtPoint(rect, &dc, text, Device(view, position()), &style, code);
    return rect;
}

// With a pixel size of 0.5, 12 pixels are 6 world units.
SCReal PixelsToWorld(const vxViewTransform& view, double pixels)
{
    return SCReal(view.GetPixelSize()) * SCReal(pixels);
}

// Serves world and device vectors alike: (3, 4) becomes (0.6, 0.8). Lengths under 1e-9, infinite
// or not a number answer false and leave out as it was. hypot avoids overflow in the squares of
// long vectors.
bool UnitVectorOf(const s_vector& v, s_vector& out)
{
    const double length = std::hypot(v.x.value, v.y.value);
    if (!std::isfinite(length) || length < 1e-9)
        return false;
    out = s_vector(v.x.value / length, v.y.value / length);
    return true;
}

int CheckTypedValue(vxDoc* doc, const vxValue& value, bool report, bool scale)
{
    IsScalarValidator scalar;
    IsANumberValidator number;
    ScaleValidator usableScale;
    ConstraintContentsValidator contents(doc);
    IsNotEquality notEquation;
    // The validators are handed over by address and live on the stack. Being declared before the
    // manager, they are destroyed after it.
    ValidatorManager manager(value.GetExpression(0));
    manager.Add(&scalar);
    manager.Add(&number);
    if (scale)
        manager.Add(&usableScale);
    manager.Add(&contents);
    manager.Add(&notEquation);
    return manager.HasInvalid(report);
}

// ---- the base image ----

void vxAngleImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    // A fixed colour kind, where the constraint and annotation kinds pass the item's own display
    // kind.
    DrawAngle(dc, view, item, 4);
}

bool vxAngleImage::GetPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour) const
{
    const vxItemShared locked = item.lock();
    if (dynamic_cast<const vxAngle*>(locked.get()) == nullptr)
        return false;
    return GetMarkedPartPen(item, partKey, width, colour);
}

vxItemTargetShared vxAngleImage::CreateTarget(const vxItemWeak& item, const wxRect&, int partKey)
{
    return std::make_shared<vxAngleItemTarget>(item, partKey);
}

SCReal vxAngleImage::GetGap(const vxViewTransform* view) const
{
    return view != nullptr ? World(*view, GetMargin()) : SCReal(0.0);
}

// For a character width of 8 the radius starts at 26 pixels. Two marks of congruence style 0 make
// it 42, a width for each extra arc or so, while style 1 makes it 34 however many ticks there are.
// The gap is not included; callers add it or apply it through the minimum.
SCReal vxAngleImage::GetArcRadius(const vxViewTransform* view, ktDC* dc, const vxItemWeak& item) const
{
    const vxItemShared locked = item.lock();
    if (view == nullptr || !locked)
        return SCReal(0.0);
    const int w = GetCharWidth(dc, view, *locked);
    double e = std::trunc(3.33 * w);
    const vxDisplayProperties& style = locked->GetDisplayProperties();
    const int kind = locked->GetDisplayKind();
    const int tics = style.GetTicCount(kind);
    if (tics > 0) {
        const int congruence = style.GetAngleCongruenceStyle(kind);
        if (congruence == 0)
            e += double(tics) * w;
        else if (congruence == 1)
            e += w;
    }
    return World(*view, e);
}

void vxAngleImage::DrawAngle(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, int colourKind)
{
    vxItemShared keep;
    vxAngle* angle = LockedAngle(item, keep);
    if (dc == nullptr || view == nullptr || angle == nullptr)
        return;
    // Brought up to date before any layout, since ComputeArcLayout takes the reversed form from
    // this flag. It is written only when it changes.
    const bool arcSide = !angle->IsOrientationReversed();
    if (angle->GetArcSideFlag() != arcSide)
        angle->SetArcSideFlag(arcSide);
    const SCReal R0 = GetArcRadius(view, dc, item);

    MathDrawStyle style;
    FillMathDrawStyle(style, *angle, view);
    style.mode = angle->IsNumericOnly();
    // The label and icon come before the test for a hidden symbol, so hiding the symbol leaves
    // them visible.
    wxRect rect = DrawLabel(dc, view, item, style);
    DrawIconBeside(dc, item, rect);

    const vxDisplayProperties& display = angle->GetDisplayProperties();
    if (display.GetHideSymbol(angle->GetDisplayKind()))
        return;

    dc->recorder.BeginPart(1);
    AngleArcLayout first;
    // An angle with an extra angle draws two arcs, from leg modes 2 and 1; otherwise mode 0 gives
    // the single one. Leaving here needs no clean-up because the pen and brush have not been
    // changed yet.
    if (!ComputeArcLayout(dc, item, view, R0, first, angle->HasExtraAngle() ? 2 : 0))
        return;
    const wxPen oldPen = CurrentPen(*dc);
    const wxBrush oldBrush = CurrentBrush(*dc);
    const wxPen pen = GetItemPen(display, colourKind, view);
    const int w = GetCharWidth(dc, view, *angle);
    dc->SetPen(pen);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    DrawArcLayout(first, dc, item, view, w);
    if (angle->HasExtraAngle()) {
        dc->recorder.BeginPart(0);
        dc->SetPen(pen);
        AngleArcLayout second;
        if (ComputeArcLayout(dc, item, view, R0, second, 1)) {
            // Drawing the first arc left a solid brush selected, which would fill the second.
            dc->SetBrush(*wxTRANSPARENT_BRUSH);
            DrawArcLayout(second, dc, item, view, w);
        }
    }
    dc->SetPen(oldPen);
    dc->SetBrush(oldBrush);
}

// Chooses the vertex, radius and form, then lays the arc out in device points. It also updates the
// arrow bit in the angle's imageState, so with two arcs the second starts from the first one's
// choice.
bool vxAngleImage::ComputeArcLayout(ktDC* dc, const vxItemWeak& item, const vxViewTransform* view,
                                    SCReal defaultRadius, AngleArcLayout& layout, int arcMode)
{
    vxItemShared keep;
    vxAngle* angle = LockedAngle(item, keep);
    if (view == nullptr || angle == nullptr)
        return false;
    AngleLegs legs;
    if (!angle->GetLegs(legs, arcMode))
        return false;
    const bool reversed = !angle->GetArcSideFlag();
    // Lines that do not meet keep their leg directions, but the vertex moves to the midpoint of
    // their anchors. Without that point there is no layout.
    if (!angle->LinesIntersect() && !FallbackVertex(*angle, legs.vertex))
        return false;
    const int w = GetCharWidth(dc, view, *angle);
    const SCReal minimum = World(*view, std::trunc(3.33 * w)) + GetGap(view);
    const auto* attachment = dynamic_cast<const vxLineLineAngleAttachment*>(angle->GetBehavior().get());
    // A line-line attachment sets the radius by its offset from the minimum, and the default is
    // then ignored. Otherwise the default is used. Either way the minimum holds: for a width of 8
    // and a gap worth 5 pixels it is 31, so an unmarked default of 26 rises to 31, while 42 stays.
    SCReal r = attachment != nullptr ? minimum + attachment->GetRadialOffset() : defaultRadius;
    if (r < minimum)
        r = minimum;

    // Reversal takes precedence. The chord form needs legs at most 90 degrees apart, as the dot
    // product shows, and no congruence marks.
    ArcForm form = ArcForm::Inside;
    if (reversed)
        form = ArcForm::Reversed;
    else if (s_vector::Dot(legs.first, legs.second) >= SCReal(0.0) &&
             angle->GetDisplayProperties().GetTicCount(angle->GetDisplayKind()) < 1)
        form = ArcForm::ByChord;  // congruence marks go on the inside form only
    bool outside = (angle->imageState & kArrowsOutsideBit) != 0;
    LayOutAngleArc(*view, legs, r, w, form, outside, layout);
    angle->imageState = static_cast<std::uint8_t>(outside ? angle->imageState | kArrowsOutsideBit
                                                          : angle->imageState & ~kArrowsOutsideBit);
    return true;
}

void vxAngleImage::DrawArcLayout(const AngleArcLayout& layout, ktDC* dc, const vxItemWeak& item,
                                 const vxViewTransform* view, int w)
{
    const vxItemShared locked = item.lock();
    if (dc == nullptr || !locked)
        return;
    const vxDisplayProperties& style = locked->GetDisplayProperties();
    const int kind = locked->GetDisplayKind();
    DrawAngleArcAndHeads(*dc, layout, w, style.GetShowArrowheads(kind),
                         wxBrush(style.GetLineColour(kind), wxBRUSHSTYLE_SOLID));
    const int tics = style.GetTicCount(kind);
    // In the outside form P3 and P4 bound one short stub and not the whole arc, so marks placed
    // from them would miss the angle.
    if (layout.outside || tics < 1)
        return;
    const int congruence = style.GetAngleCongruenceStyle(kind);
    if (congruence == 0)
        DrawConcentricArcs(layout, dc, item, view, w, tics);
    else if (congruence == 1)
        DrawTickMarks(layout, dc, item, view, w, tics);
}

// The main arc counts as the first mark, so t marks need t - 1 more arcs. They alternate outward
// and inward: for t = 4 and w = 8 they lie at 8 pixels out, 8 in and 16 out.
void vxAngleImage::DrawConcentricArcs(const AngleArcLayout& layout, ktDC* dc, const vxItemWeak& item,
                                      const vxViewTransform*, int w, int t)
{
    const vxItemShared locked = item.lock();
    if (dc == nullptr || !locked || t <= 1)
        return;
    // Both unit vectors point from a leg's end to the vertex, so subtracting a step moves an arc
    // end outward along its leg and adding one moves it inward.
    s_vector f, g;
    if (!UnitOf(layout.P0 - layout.P1, f) || !UnitOf(layout.P0 - layout.P2, g))
        return;
    // Every extra arc reuses the head directions of the main arc.
    const s_vector d1 = layout.P3 - layout.P7, d2 = layout.P4 - layout.P8;
    const vxDisplayProperties& style = locked->GetDisplayProperties();
    const int kind = locked->GetDisplayKind();
    const wxBrush solid(style.GetLineColour(kind), wxBRUSHSTYLE_SOLID);
    const bool heads = style.GetShowArrowheads(kind);
    const SCReal step(static_cast<double>(w));
    s_point A3 = layout.P3, A4 = layout.P4, B3 = layout.P3, B4 = layout.P4;
    bool outer = true;
    for (int i = 0; i < t - 1; ++i) {
        s_point from, to;
        if (outer) {
            A3 = s_point(A3 - step * f);
            A4 = s_point(A4 - step * g);
            from = A3, to = A4;
        } else {
            B3 = s_point(B3 + step * f);
            B4 = s_point(B4 + step * g);
            from = B3, to = B4;
        }
        // Reset on each turn, because the heads of the turn before, or of the main arc, left a
        // solid brush.
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        DrawArcIfSwept(*dc, from, to, layout.P0);
        if (heads) {
            dc->SetBrush(solid);
            DrawHead(*dc, from, d1, w);
            DrawHead(*dc, to, d2, w);
        }
        outer = !outer;
    }
}

void vxAngleImage::DrawTickMarks(const AngleArcLayout& layout, ktDC* dc, const vxItemWeak&, const vxViewTransform*,
                                 int w, int t)
{
    if (dc == nullptr || t < 1)
        return;
    const double alpha = AngleAtVertex(layout.P1, layout.P0, layout.P2).value;
    if (!std::isfinite(alpha))
        return;
    // Spreads t ticks evenly with equal gaps at both ends: an angle of 0.3 with two ticks puts
    // them 0.1 and 0.2 from P4.
    double step = alpha / (t + 1);
    s_point Q = TurnedAbout(layout.P4, layout.P0, step);
    // In wide angles the ticks stay 0.2 radians apart and are centred as a group. For an angle of
    // 1.2 and two ticks the even step would be 0.4, so they go at 0.5 and 0.7 instead, either side
    // of the middle at 0.6.
    if (step > 0.2) {
        Q = TurnedAbout(layout.P4, layout.P0, (alpha - 0.2 * (t - 1)) / 2.0);
        step = 0.2;
    }
    const SCReal half(static_cast<double>(w));
    for (int i = 0; i < t; ++i) {
        s_vector n;
        // A tick runs along the radius, w pixels to each side of the arc.
        if (UnitOf(layout.P0 - Q, n))
            dc->DrawSegment(s_point(Q - half * n), s_point(Q + half * n));
        Q = TurnedAbout(Q, layout.P0, step);
    }
}

wxRect vxAngleImage::DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, MathDrawStyle& style)
{
    vxItemShared keep;
    vxAngle* angle = LockedAngle(item, keep);
    if (dc == nullptr || view == nullptr || angle == nullptr)
        return wxRect(0, 0, 0, 0);
    // Stored before the label is drawn, because the callback asks the angle itself for its label
    // position. The callback's raw pointer is covered by keep, which outlives the call.
    angle->SetArcRadius(GetArcRadius(view, dc, item) + GetGap(view));
    return DrawMarkedResultLabel(*dc, *view, *angle, [angle] { return AngleLabelPoint(*angle); }, style,
                                 GetLabelStyle());
}

// ---- the three kinds ----

vxItemTargetShared vxAngleMeasureImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey)
{
    // Part 2, the label, gets an output name target; the other parts keep the base target.
    return partKey == 2 ? MakeOutputNameTarget(item, bounds) : vxAngleImage::CreateTarget(item, bounds, partKey);
}

void vxAngleConstraintImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    // The lock is needed to read the display kind; an expired item draws nothing.
    if (const vxItemShared locked = item.lock())
        DrawAngle(dc, view, item, locked->GetDisplayKind());
}

vxItemTargetShared vxAngleConstraintImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey)
{
    return MakeMarkedValueTarget<vxAngleConstraint, vxEditRequestSymbolic, vxAngle>(item, bounds, partKey);
}

int vxAngleConstraintImage::ValidateValue(vxDoc* doc, const vxItemWeak&, const vxValue& value, bool report)
{
    // Typed angle values also go through the scale validator.
    return CheckTypedValue(doc, value, report, true);
}

void vxAngleAnnotationImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    if (const vxItemShared locked = item.lock())
        DrawAngle(dc, view, item, locked->GetDisplayKind());
}

vxItemTargetShared vxAngleAnnotationImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey)
{
    return MakeMarkedValueTarget<vxAngleAnnotation, vxEditRequestAnnotation, vxAngle>(item, bounds, partKey);
}

// Follows the base label's order, radius first and text after, but measures and draws the
// annotation's text in place of a result. An angle of another kind fails the cast and gets an
// empty rectangle.
wxRect vxAngleAnnotationImage::DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                         MathDrawStyle& style)
{
    const vxItemShared locked = item.lock();
    auto* angle = dynamic_cast<vxAngleAnnotation*>(locked.get());
    if (dc == nullptr || view == nullptr || angle == nullptr)
        return wxRect(0, 0, 0, 0);
    angle->SetArcRadius(GetArcRadius(view, dc, item) + GetGap(view));
    return DrawMarkedAnnotationLabel(*dc, *view, *angle, [angle] { return AngleLabelPoint(*angle); }, style,
                                     GetLabelStyle());
}
