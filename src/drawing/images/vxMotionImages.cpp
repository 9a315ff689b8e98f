/*
 * Draws mechanics values as text labels beside an arrow and makes the edit targets for the
 * two-label kinds. A Draw method locks the weak item, casts it to its own kind and returns without
 * drawing when either fails. It then finds a world position, usually the parent's label position
 * plus the item's own, and passes device coordinates to the shared label helpers. State crosses
 * between calls through the item's partSelector: CreateTarget writes it, and the next Draw reads
 * it to choose which label of a selected item gets the frame.
 */
#include "drawing/images/vxMotionImages.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include "document/vxDisplayProperties.h"
#include "document/vxLine.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxMechanicsValueImage.h"
#include "drawing/math/ResultLabels.h"
#include "items/vxIncidence.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxMechanicsMeasures.h"
#include "items/vxPoint.h"

namespace {

// Escaped UTF-8 bytes keep the arrow independent of the character set the compiler assumes for
// this source.
const wxString kArrow = wxString::FromUTF8("\xE2\x86\x92");

s_point LabelPosition(vxAttachedItem& item)
{
    s_point p;
    item.GetAttachmentPoint(p, false);
    return p;
}

// The parent's label position plus the item's own.
bool StackedOnParent(vxAttachedItem& item, s_point& out)
{
    // The shared pointer must outlive the cast pointer below, since it keeps the parent alive. An
    // expired parent casts to null like one of the wrong kind, and out is then left untouched, so
    // callers can choose another position.
    const vxItemShared parent = item.GetParent(0).lock();
    auto* attached = dynamic_cast<vxAttachedItem*>(parent.get());
    if (attached == nullptr)
        return false;
    out = s_point(LabelPosition(*attached) + LabelPosition(item));
    return true;
}

wxSize ArrowExtent(ktDC* dc)
{
    // The extent depends on the font selected in the context, so it has to be measured with the
    // same font that draws the arrow and label.
    wxCoord w = 0, h = 0;
    dc->GetDC()->GetTextExtent(kArrow, &w, &h);
    return wxSize(w, h);
}

void DrawArrowPrefix(ktDC* dc, int kind, const wxPoint& anchor)
{
    dc->DrawDeviceText(kArrow, anchor.x, anchor.y);
    // The double head is the same arrow drawn again a quarter of its width to the left. With a 16
    // pixel arrow at x = 100 the second one starts at 96, so the space reserved for the label on
    // the right does not change.
    if (kind == 1)
        dc->DrawDeviceText(kArrow, anchor.x - ArrowExtent(dc).x / 4, anchor.y);
}

// The two labels of a velocity and an acceleration at the integer point.
void DrawTwoLabels(ktDC* dc, const vxViewTransform& view, vxItem& item, const s_point& p, const vxResult& velocity,
                   const vxResult& acceleration, int code, int current, int margin)
{
    const SavedContextState saved(*dc);
    const wxPoint pi = view.WorldToDevice(p);
    MathDrawStyle style;
    FillMathDrawStyle(style, item, &view);
    style.mode = 0;
    const int h = GetXHeight(dc);
    wxRect b1 = GetResultLabelRect(dc, velocity, wxPoint(0, 0), style, code);
    wxRect b2 = GetResultLabelRect(dc, acceleration, wxPoint(0, 0), style, code);
    // Both boxes are measured at the origin first, because the second anchor needs the height of
    // the first label. With pi at (100, 50), a first label 20 high and h = 8, the acceleration
    // starts at (100, 74).
    const wxPoint second(pi.x, pi.y + b1.height + h / 2);
    // The part numbers must agree with CreateTarget, which takes 2 as the acceleration, and with
    // current, which is compared with the same 1 and 2 to place the frame.
    dc->recorder.BeginPart(1);
    b1.Offset(pi);
    DrawMotionLabel(dc, velocity, 0, pi, b1, style, code, item.IsSelected() && current == 1, margin);
    dc->recorder.BeginPart(2);
    b2.Offset(second);
    DrawMotionLabel(dc, acceleration, 1, second, b2, style, code, item.IsSelected() && current == 2, margin);
}

// The measure's result and its math style, whose mode word is the
// measure's numeric-only flag (real mode).
void MeasureResultAndStyle(vxMechanicsMeasure& measure, const vxViewTransform* view, vxResult& result,
                           MathDrawStyle& style)
{
    measure.GetCurrentResult(result);
    FillMathDrawStyle(style, measure, view);
    // Set after the general fill, so that the mode chosen from this measure is the one that
    // reaches the drawing calls.
    style.mode = measure.GetValueType() == 1 ? 1 : 0;
}

}  // namespace

wxRect DrawMotionLabel(ktDC* dc, const vxResult& result, int kind, const wxPoint& anchor, wxRect box,
                       MathDrawStyle& style, int code, bool framed, int margin)
{
    if (dc == nullptr || dc->GetDC() == nullptr)
        return box;
    DrawArrowPrefix(dc, kind, anchor);
    // The box comes in placed at the anchor, without the arrow, and moves right together with the
    // text. With an anchor at x = 100 and a 16 pixel arrow, both the label and the returned box
    // start 16 further right.
    const int w = ArrowExtent(dc).x;
    DrawResultLabel(dc, result, wxPoint(anchor.x + w, anchor.y), style, code);
    box.Offset(w, 0);
    if (framed) {
        // A frame, not a fill: the label stays readable inside it.
        const wxBrush brush = dc->GetDC()->GetBrush();
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        DrawLabelBox(dc, box, margin);
        dc->SetBrush(brush);
    }
    return box;
}

void DrawAccelerationLabel(ktDC* dc, const vxResult& result, const wxPoint& anchor, MathDrawStyle& style, int code)
{
    if (dc == nullptr || dc->GetDC() == nullptr)
        return;
    DrawArrowPrefix(dc, 1, anchor);
    DrawResultLabel(dc, result, wxPoint(anchor.x + ArrowExtent(dc).x, anchor.y), style, code);
}

// ---- imposed velocity and acceleration ----

void vxVelocityAccelerationImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    auto* motion = dynamic_cast<vxVelocityAcceleration*>(locked.get());
    SymExpression v, a;
    // The expressions are asked for last, after the null test on motion. Without both of them
    // neither label is drawn.
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || motion == nullptr ||
        !motion->GetVelocityAndAcceleration(v, a))
        return;
    s_point p;
    if (!StackedOnParent(*motion, p))
        return;
    DrawTwoLabels(dc, *view, *motion, p, vxResult::ConstructValue(vxValue::ConstructExpression(v, 0), vxResultComplete),
                  vxResult::ConstructValue(vxValue::ConstructExpression(a, 0), vxResultComplete), 0,
                  motion->partSelector, GetMargin());
}

vxItemTargetShared vxVelocityAccelerationImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds,
                                                             int partKey)
{
    const vxItemShared locked = item.lock();
    auto* motion = dynamic_cast<vxVelocityAcceleration*>(locked.get());
    if (motion == nullptr)
        return nullptr;
    // Changes the item itself: the next Draw frames this part if the item is selected.
    motion->partSelector = partKey;
    auto request = MakePartRequest<vxEditRequestSymbolic>(item, bounds, partKey);
    SymExpression v, a;
    // If the expressions can't be had, the request still goes out, with the text it was created
    // with. Key 2 selects the acceleration and other keys the velocity.
    if (motion->GetVelocityAndAcceleration(v, a))
        request->text = (partKey == 2 ? a : v).ToText(15);
    return std::make_shared<vxVelocityAccelerationTarget>(item, partKey, std::move(request));
}

// ---- velocity and acceleration measurements ----

void vxVelocityAccelerationMeasureImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    auto* measure = dynamic_cast<vxVelocityAccelerationMeasure*>(locked.get());
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || measure == nullptr)
        return;
    s_point p;
    // A parent that is not an attached item has no label position to stack on. Points and lines
    // are still accepted, and the measure's own position then serves as the full position; with
    // another parent nothing is drawn.
    if (!StackedOnParent(*measure, p)) {
        const vxItemShared parent = measure->GetParent(0).lock();
        if (!dynamic_cast<vxPoint*>(parent.get()) && !dynamic_cast<vxLine*>(parent.get()))
            return;
        p = LabelPosition(*measure);
    }
    vxResult velocity, acceleration;
    measure->GetCurrentResults(velocity, acceleration);
    DrawTwoLabels(dc, *view, *measure, p, velocity, acceleration, 1, measure->partSelector, GetMargin());
}

vxItemTargetShared vxVelocityAccelerationMeasureImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds,
                                                                    int partKey)
{
    const vxItemShared locked = item.lock();
    auto* measure = dynamic_cast<vxVelocityAccelerationMeasure*>(locked.get());
    if (measure == nullptr)
        return nullptr;
    measure->partSelector = partKey;
    auto request = MakePartRequest<vxEditRequestOutputName>(item, bounds, partKey);
    return std::make_shared<vxVelocityAccelerationMeasureTarget>(item, partKey, std::move(request));
}

// ---- resultant acceleration and mechanics measures ----

void vxResultantAccelerationImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    auto* resultant = dynamic_cast<vxResultantAcceleration*>(locked.get());
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || resultant == nullptr)
        return;
    vxResult result;
    MathDrawStyle style;
    MeasureResultAndStyle(*resultant, view, result, style);
    s_point p(0.0, 0.0);
    StackedOnParent(*resultant, p);
    dc->recorder.BeginPart(1);
    const SavedContextState saved(*dc);
    dc->SetPen(*wxBLACK_PEN);
    DrawAccelerationLabel(dc, result, view->WorldToDevice(p), style, 1);
}

void vxMechanicsMeasureImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    auto* measure = dynamic_cast<vxMechanicsMeasure*>(locked.get());
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || measure == nullptr)
        return;
    vxResult result;
    MathDrawStyle style;
    MeasureResultAndStyle(*measure, view, result, style);
    s_point p;
    if (!StackedOnParent(*measure, p)) {
        const vxItemShared parent = measure->GetParent(0).lock();
        // An incidence gives the position of its point instead of a label position, and the
        // measure's own position is added to that as an offset. The lookup in the condition fills
        // at before either branch reads it.
        if (const auto* incidence = dynamic_cast<const vxIncidence*>(parent.get())) {
            s_point at(0.0, 0.0);
            SCReal parameter;
            p = incidence->GetPointPosition(at, parameter) ? s_point(at + LabelPosition(*measure)) : at;
        } else {
            p = LabelPosition(*measure);
        }
    }
    dc->recorder.BeginPart(1);
    const wxPoint pi = view->WorldToDevice(p);
    // The same position is kept twice: whole pixels for measuring the label box, unrounded for
    // drawing the label and the block arrow.
    const s_point pd = view->WorldToDeviceReal(p);
    const SavedContextState saved(*dc);
    dc->SetPen(*wxBLACK_PEN);
    const double s = 2.0 * GetCharWidth(dc, view, *measure);
    const double a = 1.5383884176 * s, b = 1.61803399 * s;
    wxRect box = GetResultLabelRect(dc, result, pi, style, 1);
    DrawIconBeside(dc, item, box);
    // Device y grows downward, so ty is the tip and the shaft ends at ty + a. With s = 10, a is
    // about 15.4 and b about 16.2: the tip lies 8.1 left of the box, the head reaches 6.5 to
    // either side, and 1.6 pixels stay free before the text.
    const double tx = box.x - b / 2, ty = pd.y.value + a / 2;
    const s_point arrow[7] = {s_point(tx, ty),
                              s_point(tx + 0.4 * b, ty + 0.4 * a),
                              s_point(tx + 0.2 * b, ty + 0.4 * a),
                              s_point(tx + 0.2 * b, ty + a),
                              s_point(tx - 0.2 * b, ty + a),
                              s_point(tx - 0.2 * b, ty + 0.4 * a),
                              s_point(tx - 0.4 * b, ty + 0.4 * a)};
    dc->SetBrush(wxBrush(measure->GetDisplayProperties().GetLineColour(4), wxBRUSHSTYLE_SOLID));
    dc->DrawRealPolygon(7, arrow, 0, 0, true, wxODDEVEN_RULE);
    DrawResultLabelAtPoint(dc, result, pd, style, 1);
}
