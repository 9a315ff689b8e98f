/*
 * Draws a distance as a dimension: a label, extension lines from the measured ends, and arrows
 * that lie either between the extension lines or outside them. DrawDimension leads the way: the
 * virtual DrawLabel comes first, because it may store the label's size in the item and so move the
 * label, then the label position is read, and the inside form is tried before the outside one. The
 * free helpers deal with box cuts, line extensions and label sizes, and a character width scope
 * lets the steps of one drawing share a single font measurement. The measure, constraint and
 * annotation classes vary the label, the fill colour and the click target.
 */
#include "drawing/images/vxDistanceImage.h"

#include <cmath>

#include <wx/brush.h>

#include "document/vxDisplayProperties.h"
#include "document/vxLine.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxAngleImage.h"
#include "drawing/images/vxPenBrushScope.h"
#include "drawing/math/AnnotationText.h"
#include "drawing/math/FontFacts.h"
#include "drawing/math/ResultLabels.h"
#include "drawing/validators/Validator.h"
#include "items/vxDistance.h"
#include "items/vxTwoPointAttachment.h"

namespace {

s_point W2D(const vxViewTransform& view, const s_point& p) { return view.WorldToDeviceReal(p); }

double Length(const s_vector& v) { return std::hypot(v.x.value, v.y.value); }

s_vector Scaled(double k, const s_vector& v) { return s_vector(k * v.x.value, k * v.y.value); }

s_point Moved(const s_point& p, const s_vector& v) { return s_point(p.x.value + v.x.value, p.y.value + v.y.value); }

// Each component with the sign of e's, a component of e that is 0 or more
// counting as positive.
s_vector CopySigns(const s_vector& v, const s_vector& e)
{
    const double x = std::fabs(v.x.value), y = std::fabs(v.y.value);
    return s_vector(e.x.value >= 0 ? x : -x, e.y.value >= 0 ? y : -y);
}

// The world length of cw pixels across a pixel's diagonal: how far the
// extension lines start off the measured ends and run past the dimension.
SCReal ExtensionLength(const vxViewTransform& view, int cw)
{
    // With pixels of 0.03 by 0.04 world units the diagonal is 0.05, so a character width of 8
    // gives 0.4.
    return SCReal(cw * Length(view.GetPixelSizeInWorld()));
}

// What the inside and the outside form share: the measured ends, their unit
// direction and the unit normal toward the label, and the label's distance
// from the segment. False when the ends coincide.
struct DimensionFrame {
    s_point P0, P1;
    s_vector u, n;
    double h = 0.0;
};

// Turns the normal to the label's side. For ends (0, 0) and (4, 0), u is (1, 0) and the normal
// starts as (0, 1); a label at (2, -3) gives a negative dot product, so n becomes (0, -1), with h
// = 3. A label exactly on the midpoint has no direction to compare, and the normal stays as first
// built. A distance that is not finite also makes the frame fail.
bool MakeFrame(vxDistance& distance, const s_point& L, DimensionFrame& f)
{
    f.P0 = distance.GetEndPoint(0);
    f.P1 = distance.GetEndPoint(1);
    if (!UnitVectorOf(f.P1 - f.P0, f.u))
        return false;
    f.n = s_vector(-f.u.y.value, f.u.x.value);
    const s_point M = MidpointOfPoints(f.P0, f.P1);
    s_vector toLabel;
    if (UnitVectorOf(L - M, toLabel) && s_vector::Dot(f.n, toLabel).value < 0)
        f.n = Scaled(-1.0, f.n);
    f.h = PointSegmentDistance(L, f.P0, f.P1).value;
    return std::isfinite(f.h);
}

// The extension line at one end: the parent line prolonged to the aim, or
// the segment from ext off the measured point to the end given.
void DrawExtension(ktDC& dc, const vxViewTransform& view, const vxDistance& distance, int index, const s_point& P,
                   const s_point& lineAim, const s_point& to, const s_vector& t, SCReal ext)
{
    // A measured end that belongs to a line continues that line itself, and the segment arguments
    // P, to and t go unused.
    if (const std::shared_ptr<vxLine> line = GetParentLine(distance, index)) {
        ExtendLineToPoint(dc, view, *line, lineAim, ext);
        return;
    }
    dc.DrawSegment(W2D(view, Moved(P, t)), W2D(view, to));
}

} // namespace

// ---- shared helpers ----

namespace {
// The innermost scope of the drawing in progress (GUI thread only).
const vxDimensionCharWidthScope* g_charWidthScope = nullptr;
} // namespace

namespace {

// The character width of the kind's standard text font at the view's
// scale: the dimension's marks (arrowheads, extension lines, gaps) keep
// their size and place when the user picks another font for the label,
// and only the label's box changes.
int MarkCharWidth(ktDC* dc, const vxViewTransform* view, const vxItem& item)
{
    // A width of 0 tells that nothing could be measured; the lengths derived from it then shrink
    // to 0 as well.
    if (dc == nullptr || dc->GetDC() == nullptr)
        return 0;
    // Freshly constructed properties are asked rather than the item's own, which is what keeps a
    // font picked by the user out of the measurement.
    const wxFont standard = vxDisplayProperties().GetTextFont(item.GetDisplayKind());
    if (!standard.IsOk())
        return GetCharWidth(dc, view, item);
    // The font is scaled to the view before measuring, so the marks grow and shrink with the zoom
    // as the text does.
    const wxFont font = view != nullptr ? GetFontAtPointSize(standard, ScaledToView(standard.GetPointSize(), view)) : standard;
    return dc->GetCharWidthIn(font);
}

}  // namespace

// Measures once, then becomes the current scope and remembers the one it replaces. It keeps a
// plain pointer to the item, so the item must stay alive as long as the scope.
vxDimensionCharWidthScope::vxDimensionCharWidthScope(ktDC* dc, const vxViewTransform* view, const vxItem& item)
    : dc_(dc), view_(view), item_(&item), width_(MarkCharWidth(dc, view, item)), outer_(g_charWidthScope)
{
    g_charWidthScope = this;
}

// Hands back to the enclosing scope. This works only when scopes end in the reverse order of their
// creation, as local variables do.
vxDimensionCharWidthScope::~vxDimensionCharWidthScope() { g_charWidthScope = outer_; }

int DimensionCharWidth(ktDC* dc, const vxViewTransform* view, const vxItem& item)
{
    const vxDimensionCharWidthScope* scope = g_charWidthScope;
    // Only the innermost scope is looked at, and it must match in device context, view and item. A
    // nested drawing of another item therefore never picks up a foreign width; it is measured
    // afresh.
    if (scope != nullptr && scope->dc_ == dc && scope->view_ == view && scope->item_ == &item)
        return scope->width_;
    return MarkCharWidth(dc, view, item);
}

// Gives the vector from the label's centre toward D0 to the place where the dimension line leaves
// the padded label box; its negative serves the D1 side. All values are device pixels. A zero
// vector means no cut.
s_vector ComputeLabelCut(const vxItem& item, const s_point& D0, const s_point& D1, const wxRect& label, int cw)
{
    s_vector e;
    if (!UnitVectorOf(D0 - D1, e))
        return s_vector(0.0, 0.0);
    const double ex = e.x.value, ey = e.y.value;
    const double hx = label.width / 2.0, hy = label.height / 2.0;
    const int lineWidth = item.GetDisplayProperties().GetLineWidth(item.GetDisplayKind());
    // The clearance around the box: with cw 8 and a line width of 1 it is 5 pixels.
    const double pad = std::trunc(0.5 * cw + lineWidth);
    // Compares the line's steepness with that of the box diagonal to find the side it leaves
    // through. Each branch then checks that the exit on the padded side still lies within the
    // unpadded width or height; if not, the line passes a corner.
    if (std::fabs(hx * ey) > std::fabs(hy * ex)) {
        // Through the top or the bottom of the box.
        const double hy2 = hy + pad;
        if (std::fabs(ey * hx) > std::fabs(ex * hy2)) {
            if (std::fabs(ey) < 1e-8)
                return s_vector(0.0, 0.0);
            return CopySigns(s_vector(hy2 * ex / ey, hy2), e);
        }
    } else {
        // Through its left or right side.
        const double hx2 = hx + pad;
        // A 40 by 20 label on a horizontal line has hx 20 and hy 10; with a pad of 5, hx2 is 25
        // and the cut is (25, 0), so the line stops 5 pixels short of the box.
        if (std::fabs(ey * hx2) < std::fabs(ex * hy)) {
            if (std::fabs(ex) < 1e-8)
                return s_vector(0.0, 0.0);
            return CopySigns(s_vector(hx2, hx2 * ey / ex), e);
        }
    }
    // Past a corner: the exit from the circle of radius pad around it.
    const s_vector b = CopySigns(s_vector(hx, hy), e);
    // k is the distance of the corner from the line through the centre. For e = (0.8, 0.6), the
    // corner (20, 10) and a pad of 5, k is 4 and along is 22 + 3 = 25, which gives (20, 15). An
    // empty label has its corner at the centre, so the cut is just pad long.
    const double k = std::fabs(b.x.value * ey - b.y.value * ex);
    if (k >= pad)
        return s_vector(0.0, 0.0);
    const double along = std::fabs(b.x.value * ex + b.y.value * ey) + std::sqrt(pad * pad - k * k);
    return Scaled(along, e);
}

// Prolongs the line from its end nearer to T to a point ext beyond T. A line with just one end
// uses that one, and without any end nothing is drawn.
void ExtendLineToPoint(ktDC& dc, const vxViewTransform& view, const vxLine& line, const s_point& T, SCReal ext)
{
    s_point first, second;
    const bool hasFirst = line.GetPoint1Position(first), hasSecond = line.GetPoint2Position(second);
    s_vector d;
    if ((!hasFirst && !hasSecond) || !UnitVectorOf(line.GetDirection(), d))
        return;
    s_point end = first;
    // Here d is made to point outward from the chosen end: kept as it is for the second end,
    // reversed for the first. On a tie the first end is taken.
    if (!hasFirst || (hasSecond && PointDistance(T, first).value > PointDistance(T, second).value))
        end = second;
    else
        d = Scaled(-1.0, d);
    const s_point aim = Moved(T, Scaled(ext.value, d));
    // Draws only when the aim lies beyond the end. For a line from (0, 0) to (10, 0) with
    // direction (1, 0) and ext 0.5, T = (12, 0) draws from 10 to 12.5, while T = (7, 0) aims at
    // 7.5, which the line already covers.
    if (s_vector::Dot(aim - end, d).value > 0)
        dc.DrawSegment(W2D(view, end), W2D(view, aim));
}

// Null when the item is not attached, when the parent has expired, and when the parent is
// something other than a line.
std::shared_ptr<vxLine> GetParentLine(const vxItem& item, int index)
{
    const auto* attached = dynamic_cast<const vxAttachedItem*>(&item);
    if (attached == nullptr)
        return nullptr;
    return std::dynamic_pointer_cast<vxLine>(attached->GetParent(index).lock());
}

int CheckTypedLength(vxDoc* doc, const vxValue& value, bool report)
{
    // The manager is given plain pointers to these local validators. They are declared before it
    // and so outlive it.
    IsScalarValidator scalar;
    IsPositiveValidator positive;
    IsANumberValidator number;
    PositiveScaleValidator scale;
    ConstraintContentsValidator contents(doc);
    IsNotEquality notEquation;
    ValidatorManager manager(value.GetExpression(0));
    for (Validator* validator : std::initializer_list<Validator*>{&scalar, &positive, &number, &scale, &contents,
                                                                  &notEquation})
        manager.Add(validator);
    return manager.HasInvalid(report);
}

wxRect DrawDimensionResultLabel(ktDC& dc, const vxViewTransform& view, vxItem& item, MathDrawStyle& style, int code,
                                const std::function<void(const wxSize&, SCReal)>& store)
{
    auto* attached = dynamic_cast<vxAttachedItem*>(&item);
    if (attached == nullptr)
        return wxRect(0, 0, 0, 0);
    vxResult result;
    item.GetResult(result);
    const int cw = DimensionCharWidth(&dc, &view, item);
    // The size goes to the item before the label position is read below, since storing it can move
    // the label. The clearance is half a character width in whole pixels: a width of 7 gives 3.
    store(GetResultLabelSize(&dc, result, style, code),
          view.PixelsToWorldLength(static_cast<int>(std::trunc(0.5 * cw))));
    dc.recorder.BeginPart(1);
    const s_point L = attached->GetLabelPosition(0);
    // The label laid out at the real point, its box moved to the integer
    // one: the same box as laid out there, without laying it out again.
    const s_point real = W2D(view, L);
    wxRect rect = DrawResultLabelAtPoint(&dc, result, real, style, code);
    // An empty box at the origin stands for no label and must not be shifted, or it would look
    // like one placed elsewhere.
    if (!rect.IsEmpty() || rect.GetPosition() != wxPoint(0, 0))
        rect.Offset(view.WorldToDevice(L) - ToDevicePoint(real));
    return rect;
}

wxRect DrawDimensionAnnotationLabel(ktDC& dc, const vxViewTransform& view, vxAttachedItem& item, MathDrawStyle& style,
                                    int code, const std::function<void(const wxSize&)>& store)
{
    const auto* annotation = dynamic_cast<const vxAnnotation*>(&item);
    const MUIObjectHandle text = annotation != nullptr ? annotation->GetAnnotationObject() : MUIObjectHandle();
    // Without text neither the stored size nor the recorder's part is touched.
    if (text.IsNull() || text->IsEmpty())
        return wxRect(0, 0, 0, 0);
    wxSize size;
    GetAnnotationTextSize(size, &dc, text, &style);
    store(size);
    dc.recorder.BeginPart(1);
    wxRect rect;
    DrawAnnotationTextAtPoint(rect, &dc, text, W2D(view, item.GetLabelPosition(0)), &style, code);
    return rect;
}

void StoreDistanceLabelSize(vxDistance& distance, const wxSize& device, const vxViewTransform& view,
                            const SCReal* clearance)
{
    // A label never laid out has no edge to keep off the line yet. Files and
    // undo steps hold the label's point as drawn, away from the line: read
    // back, its first size keeps it where it is, so the figure draws its
    // labels where they were. A label just made lies on the line itself
    // (nothing drawn puts it there): its first size pushes it clear.
    auto* attachment = dynamic_cast<vxTwoPointAttachment*>(distance.GetBehavior().get());
    const s_vector old = distance.GetLabelSize();
    // All four conditions together pick out a label that has a place but was never measured. Once
    // a size other than zero is stored, later drawings no longer come this way.
    const bool keep = attachment != nullptr && distance.GetPlacementMode() == vxAttachedItem::kEdgeRelative &&
                      old.x.value == 0 && old.y.value == 0 && attachment->across.value != 0;
    // Read before the new size is set, because the position of an edge-relative label changes with
    // its size.
    const s_point kept = keep ? distance.GetLabelPosition(0) : s_point();
    SetLabelWorldSize(distance, device, view);
    // A null clearance leaves the gap already in the attachment as it is.
    if (attachment != nullptr && clearance != nullptr)
        attachment->extraGap = *clearance;
    // Comes last, after the size and the gap are in place, so that neither of them can shift the
    // label off the kept point.
    if (keep)
        distance.SetAttachmentPoint(kept, false);
}

void DrawDimensionHead(ktDC& dc, const s_point& tip, const s_vector& direction, double halfAngle, int length)
{
    s_vector unit;
    // The direction is brought to unit length here, so callers may pass a vector of any length; a
    // zero one draws no head.
    if (UnitVectorOf(direction, unit))
        dc.DrawArrowHead(tip, unit, halfAngle, length, 1);
}

// ---- the base image ----

void vxDistanceImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    // The number sets only the fill colour of the arrowheads; the pen still follows the item's own
    // display kind.
    if (dc != nullptr && view != nullptr)
        DrawDimension(dc, view, item, 4);
}

void vxDistanceImage::DrawDimension(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, int colourKind)
{
    const vxLockedItem<vxDistance> distance(item);
    if (dc == nullptr || view == nullptr || !distance)
        return;
    // Lives to the end of this method, so the label and both dimension forms ask for the character
    // width without measuring the font again.
    const vxDimensionCharWidthScope charWidth(dc, view, *distance.item);
    MathDrawStyle style;
    FillMathDrawStyle(style, *distance.item, view);
    style.mode = distance->IsNumericOnly();
    // Must come before the label position is read for the symbol: DrawLabel may store a new size
    // in the item, and the arrows would otherwise be laid out for the old place.
    wxRect rect = DrawLabel(dc, view, item, style);
    DrawIconBeside(dc, item, rect);
    const vxDisplayProperties& display = distance->GetDisplayProperties();
    const int kind = distance->GetDisplayKind();
    if (display.GetHideSymbol(kind))
        return;
    const s_point L = distance->GetLabelPosition(0);
    if (style.font)
        dc->SetFont(*style.font);
    dc->recorder.BeginPart(0);
    vxPenBrushScope keep(*dc);
    dc->SetPen(GetItemPen(display, kind, view));
    dc->SetBrush(wxBrush(display.GetLineColour(colourKind), wxBRUSHSTYLE_SOLID));
    // The inside form makes all its tests before its first stroke, so after a refusal nothing of
    // it is on the canvas and the outside form starts clean.
    if (!DrawInsideDimension(dc, item, view, L, rect))
        DrawOutsideDimension(dc, item, view, L, rect);
}

wxRect vxDistanceImage::DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                  MathDrawStyle& style)
{
    const vxLockedItem<vxDistance> distance(item);
    if (dc == nullptr || view == nullptr || !distance)
        return wxRect(0, 0, 0, 0);
    vxDistance* d = distance.item;
    // The callback works on a raw pointer, which the lock above keeps valid until the label is
    // drawn.
    return DrawDimensionResultLabel(*dc, *view, *d, style, GetLabelStyle(),
                                    [d, view](const wxSize& size, SCReal clearance) {
                                        StoreDistanceLabelSize(*d, size, *view, &clearance);
                                    });
}

bool vxDistanceImage::DrawInsideDimension(ktDC* dc, const vxItemWeak& item, const vxViewTransform* view,
                                          const s_point& L, const wxRect& label)
{
    const vxLockedItem<vxDistance> distance(item);
    if (dc == nullptr || view == nullptr || !distance)
        return false;
    const int cw = DimensionCharWidth(dc, view, *distance.item);
    const double gap = std::trunc(1.5 * cw);
    DimensionFrame f;
    if (!MakeFrame(*distance.item, L, f))
        return false;
    // The ends of the dimension line: the measured ends shifted by the label's distance toward its
    // side, so that the line runs level with the label.
    const s_point A0 = Moved(f.P0, Scaled(f.h, f.n)), A1 = Moved(f.P1, Scaled(f.h, f.n));
    const s_point D0 = W2D(*view, A0), D1 = W2D(*view, A1);
    if (D0.x.value == D1.x.value && D0.y.value == D1.y.value)
        return false;
    const s_vector R = ComputeLabelCut(*distance.item, D0, D1, label, cw);
    const s_point Dm = MidpointOfPoints(D0, D1);
    s_vector e;
    if (!UnitVectorOf(D0 - D1, e))
        return false;
    // w is the label's offset from the middle of the dimension line, measured along that line
    // only. F is therefore the point on the line beside the label, and the break is centred there.
    const s_vector w = Scaled(s_vector::Dot(W2D(*view, L) - Dm, e).value, e);
    const s_point F = Moved(Dm, w);
    // The longer side, from the middle past the label, must leave room for an arrowhead. On a line
    // of 100 pixels with cw 8 the gap is 12; with a cut of 25 the label may sit up to 13 pixels
    // off the middle. Written as a negated comparison, the test also refuses values that are not
    // numbers.
    if (!(Length(w) + Length(R) + gap <= Length(D0 - D1) / 2))
        return false;
    // R points toward D0, so this piece ends on the D0 side of the label and the next one, with R
    // reversed, on the other.
    dc->DrawSegment(D0, Moved(F, R));
    dc->DrawSegment(D1, Moved(F, Scaled(-1.0, R)));

    const SCReal ext = ExtensionLength(*view, cw);
    const s_vector t = Scaled(ext.value, f.n);
    // A free end gets a line from one ext off the measured point to one ext past the dimension
    // line. For a parent line the aim is A0 itself, as ExtendLineToPoint adds the ext on its own.
    DrawExtension(*dc, *view, *distance.item, 0, f.P0, A0, Moved(A0, t), t, ext);
    DrawExtension(*dc, *view, *distance.item, 1, f.P1, A1, Moved(A1, t), t, ext);

    const s_vector ud = view->WorldVectorToDevice(f.u);
    // The heads sit on the ends of the dimension line and point away from each other.
    DrawDimensionHead(*dc, D0, Scaled(-1.0, ud), 30.0, cw);
    DrawDimensionHead(*dc, D1, ud, 30.0, cw);
    return true;
}

void vxDistanceImage::DrawOutsideDimension(ktDC* dc, const vxItemWeak& item, const vxViewTransform* view,
                                           const s_point& L, const wxRect&)
{
    const vxLockedItem<vxDistance> distance(item);
    if (dc == nullptr || view == nullptr || !distance)
        return;
    const int cw = DimensionCharWidth(dc, view, *distance.item);
    DimensionFrame f;
    if (!MakeFrame(*distance.item, L, f))
        return;
    const s_vector o = Scaled(f.h, f.n);
    // The label must stand more than two character widths off the segment, 16 pixels at cw 8;
    // nearer than that no symbol is drawn.
    if (!(Length(view->WorldVectorToDevice(o)) > 2.0 * cw))
        return;
    const SCReal ext = ExtensionLength(*view, cw);
    const s_vector t = Scaled(ext.value, f.n);
    const s_point A0 = Moved(f.P0, o), A1 = Moved(f.P1, o);
    // The arrows lie two ext short of the label's level and the extension lines end one ext short
    // of it, just past the arrows. With h 3 and ext 0.4 the arrows are at 2.2 and the lines run
    // from 0.4 to 2.6.
    const s_point B0 = Moved(A0, Scaled(-2.0, t)), B1 = Moved(A1, Scaled(-2.0, t));
    DrawExtension(*dc, *view, *distance.item, 0, f.P0, B0, Moved(A0, Scaled(-1.0, t)), t, ext);
    DrawExtension(*dc, *view, *distance.item, 1, f.P1, B1, Moved(A1, Scaled(-1.0, t)), t, ext);

    s_vector ud;
    if (!UnitVectorOf(view->WorldVectorToDevice(f.u), ud))
        return;
    // Each arrow has a shaft of two character widths lying outside the measured span, with its
    // head at the inner end pointing inward.
    const s_vector s = Scaled(2.0 * cw, ud);
    const s_point b0 = W2D(*view, B0), b1 = W2D(*view, B1);
    dc->DrawSegment(Moved(b0, Scaled(-1.0, s)), b0);
    DrawDimensionHead(*dc, b0, ud, 30.0, cw);
    dc->DrawSegment(Moved(b1, s), b1);
    DrawDimensionHead(*dc, b1, Scaled(-1.0, ud), 30.0, cw);
}

// ---- the three kinds ----

vxItemTargetShared vxDistanceMeasureImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    // The part clicked makes no difference: symbol and label both lead to the output name.
    return MakeOutputNameTarget(item, bounds);
}

void vxDistanceConstraintImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    if (dc == nullptr || view == nullptr)
        return;
    // Passing the item's own display kind makes the arrowheads' fill match the colour kind of the
    // pen.
    if (const vxItemShared locked = item.lock())
        DrawDimension(dc, view, item, locked->GetDisplayKind());
}

vxItemTargetShared vxDistanceConstraintImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey)
{
    const vxLockedItem<vxDistanceConstraint> constraint(item);
    // An item of another kind gets no target, since there is no imposed value text to hand to the
    // request.
    if (!constraint)
        return nullptr;
    return MakeDimensionTarget<vxDistanceConstraintTarget, vxEditRequestSymbolic>(item, bounds, partKey,
                                                                                  constraint->GetValueText());
}

int vxDistanceConstraintImage::ValidateValue(vxDoc* doc, const vxItemWeak&, const vxValue& value, bool report)
{
    // The item is not consulted; the verdict rests on the document and the typed value.
    return CheckTypedLength(doc, value, report);
}

void vxDistanceAnnotationImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    if (dc == nullptr || view == nullptr)
        return;
    if (const vxItemShared locked = item.lock())
        DrawDimension(dc, view, item, locked->GetDisplayKind());
}

vxItemTargetShared vxDistanceAnnotationImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey)
{
    const vxLockedItem<vxDistanceAnnotation> annotation(item);
    if (!annotation)
        return nullptr;
    return MakeDimensionTarget<vxDistanceAnnotationTarget, vxEditRequestAnnotation>(item, bounds, partKey,
                                                                                    annotation->GetValueText());
}

wxRect vxDistanceAnnotationImage::DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                            MathDrawStyle&)
{
    const vxLockedItem<vxDistance> distance(item);
    const auto* annotation = dynamic_cast<const vxAnnotation*>(distance.item);
    if (dc == nullptr || view == nullptr || annotation == nullptr)
        return wxRect(0, 0, 0, 0);
    const MUIObjectHandle text = annotation->GetAnnotationObject();
    // No text means no part 1 and an empty box. The dimension is still drawn around the label
    // position, with only the small cut an empty box leaves.
    if (text.IsNull() || text->IsEmpty())
        return wxRect(0, 0, 0, 0);
    const wxPoint anchor = view->WorldToDevice(distance->GetLabelPosition(0));
    dc->recorder.BeginPart(1);
    // A style of its own is filled here, so the caller's stays unchanged and the mode is 0
    // whatever the item's numeric setting.
    MathDrawStyle style;
    FillMathDrawStyle(style, *distance.item, view);
    style.mode = 0;
    wxRect rect;
    DrawAnnotationText(rect, dc, text, anchor, &style, GetLabelStyle());
    return rect;
}
