/*
 * Supplies the steps that images of mechanics inputs build on. A caller first places the input on
 * its parent point or line, which yields a device position and a label offset, then sizes and
 * draws its glyph under saved pen, brush and font, and finally has the value label centred beyond
 * a base point. CreateTarget handles the editing side, turning the input's value text into a
 * request wrapped by the derived image's own target.
 */
#include "drawing/images/vxMechanicsValueImage.h"

#include <cmath>

#include <wx/brush.h>
#include <wx/pen.h>

#include "document/vxDisplayProperties.h"
#include "document/vxLine.h"
#include "document/vxResult.h"
#include "drawing/dc/ktDC.h"
#include "drawing/math/ResultLabels.h"
#include "drawing/pictures/VectorPictures.h"
#include "items/vxAttachedItem.h"
#include "items/vxLineSegment.h"
#include "items/vxMechanicsInputs.h"

// Answers 0 without a context, which makes GetGlyphSize 0 as well. The result depends on the font
// set at the time of the call.
int GetXHeight(ktDC* dc)
{
    if (dc == nullptr || dc->GetDC() == nullptr)
        return 0;
    wxCoord w = 0, h = 0;
    dc->GetDC()->GetTextExtent("X", &w, &h);
    return h;
}

int GetGlyphSize(ktDC* dc, const vxItem& item)
{
    return item.GetDisplayProperties().GetPointSize(item.GetDisplayKind()) * GetXHeight(dc);
}

transform GlyphTransform(const s_point& anchor, int size, const s_vector& d)
{
    // The translation is the outermost factor, so the glyph is turned and scaled about its own
    // origin and only then moved to the anchor.
    return TransformMultiply(TranslationTransform(anchor),
                             TransformMultiply(ScalingTransform(SCReal(double(size)), SCReal(double(size))),
                                               RotationBetweenVectors(s_vector(1.0, 0.0), d)));
}

s_vector LabelOffset(vxAttachedItem& item, const s_point& world, const vxViewTransform& view)
{
    s_point label;
    item.GetAttachmentPoint(label, false);
    return view.WorldVectorToDevice(label - world);
}

// The toolkit context must exist: it is dereferenced here without a test, so callers check GetDC()
// beforehand.
SavedContextState::SavedContextState(ktDC& dc)
    : dc_(dc), pen_(dc.GetDC()->GetPen()), brush_(dc.GetDC()->GetBrush()), font_(dc.GetDC()->GetFont())
{
}

SavedContextState::~SavedContextState()
{
    dc_.SetPen(pen_);
    dc_.SetBrush(brush_);
    dc_.SetFont(font_);
}

// The base constructor has saved the old state before this body changes it, and the base
// destructor puts it back when the GlyphPen leaves its scope.
GlyphPen::GlyphPen(ktDC& dc, const vxItem& item, const vxViewTransform* view) : SavedContextState(dc)
{
    const vxDisplayProperties& style = item.GetDisplayProperties();
    dc.SetPen(GetItemPen(style, item.GetDisplayKind(), view));
    dc.SetBrush(style.MakeBrush(item.GetDisplayKind()));
}

void LineCentreAndDirection(const vxItem& line, s_point& centre, s_vector& direction)
{
    // Zeroed first, so a segment with an unknown end or an item that is no line leaves both at
    // zero.
    centre = s_point(0.0, 0.0);
    direction = s_vector(0.0, 0.0);
    // Segments are tested before vxLine because they are vxLines too and would otherwise miss the
    // midpoint computed here.
    if (const auto* segment = dynamic_cast<const vxLineSegment*>(&line)) {
        s_point a, b;
        if (segment->GetPoint1Position(a) && segment->GetPoint2Position(b)) {
            centre = s_point(SCReal(0.5) * (a + b));
            direction = b - a;
        }
    } else if (const auto* other = dynamic_cast<const vxLine*>(&line)) {
        other->GetPosition(centre);
        direction = other->GetDirection();
    }
}

// On false, out is left untouched.
bool PlaceOnPoint(vxAttachedItem& input, const vxViewTransform& view, vxInputPlacement& out)
{
    const vxItemShared point = input.GetParent(0).lock();
    s_point p;
    if (!point || !point->GetPosition(p))
        return false;
    out.device = view.WorldToDeviceReal(p);
    out.offset = LabelOffset(input, p, view);
    return true;
}

// Only a missing parent fails. A line whose direction is unknown still answers true with a zero
// direction, so callers must not count on a length above 0.
bool PlaceOnLine(vxAttachedItem& input, const vxViewTransform& view, vxInputPlacement& out)
{
    const vxItemShared line = input.GetParent(0).lock();
    if (!line)
        return false;
    s_point c;
    s_vector d;
    LineCentreAndDirection(*line, c, d);
    out.device = view.WorldToDeviceReal(c);
    out.offset = LabelOffset(input, c, view);
    out.direction = view.WorldVectorToDevice(d);
    return true;
}

void DrawLabelBox(ktDC* dc, wxRect box, int margin)
{
    if (dc == nullptr || dc->GetDC() == nullptr)
        return;
    // The previous state is restored rather than recording simply switched on, so a caller that
    // had already suspended it keeps it suspended.
    const bool recording = dc->recorder.IsRecording();
    dc->recorder.SetRecording(false);
    // Grows every side: a 40 x 20 box with margin 3 becomes 46 x 26.
    box.Inflate(margin);
    if (dc->enabled)
        dc->GetDC()->DrawRoundedRectangle(box, margin);
    dc->recorder.SetRecording(recording);
}

wxRect DrawCentredValueLabel(ktDC* dc, const vxViewTransform* view, vxItemImage& image, const vxItemWeak& item,
                             const vxValue& value, const s_point& base, const s_vector& d, bool boxed)
{
    const vxItemShared locked = item.lock();
    if (dc == nullptr || dc->GetDC() == nullptr || !locked)
        return wxRect();
    const SavedContextState saved(*dc);
    MathDrawStyle style;
    FillMathDrawStyle(style, *locked, view);
    style.mode = 0;
    const vxResult result = vxResult::ConstructValue(value, vxResultComplete);
    // Measured about the origin because the label's centre depends on its size; the box is moved
    // into place once that is known.
    wxRect box = GetResultLabelRect(dc, result, wxPoint(0, 0), style, 2);
    // A 40 x 30 box has a diagonal of 50, so e = 25; base (100, 100) with d = (0, 1) puts the
    // centre at (100, 125). The products are formed in double and cannot overflow an int.
    const int e = static_cast<int>(std::sqrt(double(box.width) * box.width + double(box.height) * box.height)) / 2;
    const s_point centre(base + SCReal(double(e)) * d);
    box.Offset(TruncateToPixel(centre.x), TruncateToPixel(centre.y));
    image.DrawIconBeside(dc, item, box);
    if (boxed) {
        // No outline, only the brush's fill. This has to come before the text, which it would
        // otherwise cover.
        dc->SetPen(*wxTRANSPARENT_PEN);
        DrawLabelBox(dc, box, image.GetMargin());
    }
    DrawResultLabelAtPoint(dc, result, centre, style, 2);
    return box;
}

// The kind is checked through the derived image, so an input of another mechanics kind gets no
// target either.
vxItemTargetShared vxMechanicsValueImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    const vxItemShared locked = item.lock();
    auto* input = dynamic_cast<vxMechanicsValueInput*>(locked.get());
    if (input == nullptr || !IsOfKind(*locked))
        return nullptr;
    auto request = MakePartRequest<vxEditRequestSymbolic>(item, bounds, -1);
    request->text = input->GetValueText().first;
    return MakeTarget(item, std::move(request));
}
