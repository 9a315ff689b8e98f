/*
 * Draws a slope or direction item as a value label with a symbol at the vertex, and supplies the
 * click targets and value checks of its measure, constraint and annotation forms. DrawDirection
 * sets the sequence: the label goes first through the virtual DrawLabel, then ComputeArcLayout
 * works out device points and DrawArcLayout strokes them. The item carries state between these
 * steps and between drawings: DrawLabel stores the arc radius in it, and ComputeArcLayout keeps
 * its choice of arrows inside or outside the arc there.
 */
#include "drawing/images/vxDirectionImage.h"

#include <cmath>

#include <wx/brush.h>

#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "drawing/validators/Validator.h"

namespace {

SCReal World(const vxViewTransform& view, double pixels) { return PixelsToWorld(view, pixels); }

// The raw pointer is good only while the caller's keep holds the item, so keep must live as long
// as the pointer is used. Null for an expired item and for one of another class.
vxDirection* LockedDirection(const vxItemWeak& item, vxItemShared& keep)
{
    keep = item.lock();
    return dynamic_cast<vxDirection*>(keep.get());
}

}  // namespace

bool vxDirectionImage::GetPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour) const
{
    const vxItemShared locked = item.lock();
    // For an item that is gone or is no direction, width and colour are left as they came in.
    if (dynamic_cast<const vxDirection*>(locked.get()) == nullptr)
        return false;
    return GetMarkedPartPen(item, partKey, width, colour);
}

vxItemTargetShared vxDirectionImage::CreateTarget(const vxItemWeak& item, const wxRect&, int partKey)
{
    return std::make_shared<vxDirectionItemTarget>(item, partKey);
}

SCReal vxDirectionImage::GetGap(const vxViewTransform* view) const
{
    return view != nullptr ? World(*view, GetMargin()) : SCReal(0.0);
}

SCReal vxDirectionImage::GetArcRadius(const vxViewTransform* view, ktDC* dc, const vxItemWeak& item) const
{
    const vxItemShared locked = item.lock();
    if (view == nullptr || !locked)
        return SCReal(0.0);
    // At a character width of 8 pixels this is 40 pixels expressed in world units, so the radius
    // follows the size of the text. An expired item gives 0, just as a missing view does.
    return World(*view, 5.0 * GetCharWidth(dc, view, *locked));
}

void vxDirectionImage::DrawDirection(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    vxItemShared keep;
    vxDirection* direction = LockedDirection(item, keep);
    if (dc == nullptr || view == nullptr || direction == nullptr)
        return;
    // Both are put back at the end, so the symbol's pen and brush do not carry over into what the
    // caller draws next.
    const wxPen oldPen = dc->GetDC() != nullptr ? dc->GetDC()->GetPen() : wxPen();
    const wxBrush oldBrush = dc->GetDC() != nullptr ? dc->GetDC()->GetBrush() : wxBrush();
    const SCReal R0 = GetArcRadius(view, dc, item);
    MathDrawStyle style;
    FillMathDrawStyle(style, *direction, view);
    style.mode = direction->IsNumericOnly();
    // A virtual call: the annotation image puts the user's text here instead of the result. The
    // returned box is what the icon is placed against.
    wxRect rect = DrawLabel(dc, view, item, style);
    DrawIconBeside(dc, item, rect);
    const vxDisplayProperties& display = direction->GetDisplayProperties();
    const int kind = direction->GetDisplayKind();
    // Hiding the symbol leaves out part 1 only; the label and its icon are already drawn by now.
    if (!display.GetHideSymbol(kind)) {
        dc->recorder.BeginPart(1);
        AngleArcLayout layout;
        if (ComputeArcLayout(item, dc, view, R0, layout)) {
            dc->SetPen(GetItemPen(display, kind, view));
            dc->SetBrush(*wxTRANSPARENT_BRUSH);
            DrawArcLayout(layout, dc, item, GetCharWidth(dc, view, *direction));
        }
    }
    dc->SetPen(oldPen);
    dc->SetBrush(oldBrush);
}

bool vxDirectionImage::ComputeArcLayout(const vxItemWeak& item, ktDC* dc, const vxViewTransform* view,
                                        SCReal defaultRadius, AngleArcLayout& layout)
{
    vxItemShared keep;
    vxDirection* direction = LockedDirection(item, keep);
    if (view == nullptr || direction == nullptr)
        return false;
    AngleLegs legs;
    if (!direction->GetLegs(legs))
        return false;
    if (direction->GetDirectionKind() == vxDirection::kSlope) {
        layout.P0 = view->WorldToDeviceReal(legs.vertex);
        // With a default radius of 10 and the leg (0.6, 0.8), t is (9, 12): the run goes 9 to the
        // right of the vertex and the rise 12 from there to the line. For a vertical leg t.x is 0
        // and P1 falls on P0.
        const s_vector t = SCReal(1.5) * defaultRadius * legs.second;
        layout.P2 = view->WorldToDeviceReal(s_point(legs.vertex + t));
        layout.P1 = view->WorldToDeviceReal(s_point(legs.vertex + s_vector(t.x, SCReal(0.0))));
        return true;
    }
    if (direction->GetDirectionKind() != vxDirection::kDirection)
        return false;
    const int w = GetCharWidth(dc, view, *direction);
    // The floor for the arc, 40 pixels plus the gap at a character width of 8. An attachment's
    // radial offset counts from this floor, so a negative offset is cut back to it below.
    const SCReal minimum = World(*view, std::trunc(5.0 * w)) + GetGap(view);
    const auto* attachment = dynamic_cast<const vxLineLineAngleAttachment*>(direction->GetBehavior().get());
    SCReal r = attachment != nullptr ? minimum + attachment->GetRadialOffset() : defaultRadius;
    if (r < minimum)
        r = minimum;
    // The choice of the last drawing goes into the layout and the new one comes back in the same
    // variable. Only this one bit of imageState is rewritten; the others keep their values.
    bool outside = (direction->imageState & kArrowsOutsideBit) != 0;
    LayOutAngleArc(*view, legs, r, w, ArcForm::ByChord, outside, layout);
    direction->imageState = static_cast<std::uint8_t>(outside ? direction->imageState | kArrowsOutsideBit
                                                              : direction->imageState & ~kArrowsOutsideBit);
    return true;
}

void vxDirectionImage::DrawArcLayout(const AngleArcLayout& layout, ktDC* dc, const vxItemWeak& item, int w)
{
    vxItemShared keep;
    vxDirection* direction = LockedDirection(item, keep);
    if (dc == nullptr || direction == nullptr)
        return;
    if (direction->GetDirectionKind() == vxDirection::kSlope) {
        dc->DrawArrow(layout.P0, layout.P1, 0);
        dc->DrawArrow(layout.P1, layout.P2, 0);
    } else if (direction->GetDirectionKind() == vxDirection::kDirection) {
        const wxColour line = direction->GetDisplayProperties().GetLineColour(direction->GetDisplayKind());
        DrawAngleArcAndHeads(*dc, layout, w, true, wxBrush(line, wxBRUSHSTYLE_SOLID));
    }
}

wxRect vxDirectionImage::DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                   MathDrawStyle& style)
{
    vxItemShared keep;
    vxDirection* direction = LockedDirection(item, keep);
    if (dc == nullptr || view == nullptr || direction == nullptr)
        return wxRect(0, 0, 0, 0);
    // Set before the callback below asks for the label position, so that a position depending on
    // the radius is worked out for the current view and font.
    direction->SetArcRadius(GetArcRadius(view, dc, item) + GetGap(view));
    return DrawMarkedResultLabel(
        *dc, *view, *direction, [direction] { return direction->GetLabelPosition(0); }, style, GetLabelStyle());
}

vxItemTargetShared vxDirectionMeasureImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey)
{
    // Only the label part leads to the output name; a click on the symbol gets the plain part
    // target of the base.
    return partKey == 2 ? MakeOutputNameTarget(item, bounds)
                        : vxDirectionImage::CreateTarget(item, bounds, partKey);
}

vxItemTargetShared vxDirectionConstraintImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey)
{
    return MakeMarkedValueTarget<vxDirectionConstraint, vxEditRequestSymbolic, vxDirection>(item, bounds, partKey);
}

int vxDirectionConstraintImage::ValidateValue(vxDoc* doc, const vxItemWeak&, const vxValue& value, bool report)
{
    return CheckTypedValue(doc, value, report, false);
}

vxItemTargetShared vxDirectionAnnotationImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey)
{
    return MakeMarkedValueTarget<vxDirectionAnnotation, vxEditRequestAnnotation, vxDirection>(item, bounds, partKey);
}

wxRect vxDirectionAnnotationImage::DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                             MathDrawStyle& style)
{
    const vxItemShared locked = item.lock();
    auto* direction = dynamic_cast<vxDirectionAnnotation*>(locked.get());
    if (dc == nullptr || view == nullptr || direction == nullptr)
        return wxRect(0, 0, 0, 0);
    // The same order as in the base: the radius first, then the label position through the
    // callback.
    direction->SetArcRadius(GetArcRadius(view, dc, item) + GetGap(view));
    return DrawMarkedAnnotationLabel(
        *dc, *view, *direction, [direction] { return direction->GetLabelPosition(0); }, style, GetLabelStyle());
}
