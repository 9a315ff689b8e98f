/*
 * Draws a measured value with a small pentagon in front of it. The label's rectangle is worked out
 * before anything is painted, because the pentagon is placed from its left edge; the pentagon
 * follows, and the label text comes last. Clicks on the result lead to a target built from the
 * item's output name.
 */
#include "drawing/images/vxAreaPerimeterMeasureImage.h"

#include <cmath>

#include "drawing/dc/ktDC.h"
#include "drawing/math/ResultLabels.h"
#include "items/vxCurveMeasures.h"
#include "numeric/transform.h"

void GetMeasurePentagon(s_point out[5], double bx, double y, int charWidth)
{
    // For a character width of 10 the side is 20, the height about 30.8 and the width, which is
    // the pentagon's diagonal, about 32.4. The lowest edge starts at bx - 32.4 and the right
    // corner overhangs it by 0.309 sides, so the shape ends about 6.2 short of the label box.
    const double s = 2.0 * charWidth;
    const double height = s * 1.5383884176, width = s * 1.61803399;
    // The interior angle of a regular pentagon; turned by -108 degrees (s, 0)
    // points up and to the left on the screen.
    const SCReal turn(108.0 * M_PI / 180.0);
    const s_point q0(SCReal(bx - width), SCReal(y + height / 2));
    const s_point q4(q0.x + SCReal(s), q0.y);
    // Each remaining corner is a known corner turned about its neighbour, so all sides keep the
    // length s. The right-hand corner q3 needs the opposite turn because its edge is reached from
    // q4 backwards.
    const s_point q1 = TransformPoint(RotationAboutPoint(turn.Negated(), q0), q4);
    const s_point q2 = TransformPoint(RotationAboutPoint(turn.Negated(), q1), q0);
    const s_point q3 = TransformPoint(RotationAboutPoint(turn, q4), q0);
    out[0] = q0;
    out[1] = q1;
    out[2] = q2;
    out[3] = q3;
    out[4] = q4;
}

void vxAreaPerimeterMeasureImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxLockedItem<vxAreaPerimeterMeasure> measure(item);
    if (!measure || dc == nullptr || view == nullptr || dc->GetDC() == nullptr)
        return;
    vxResult result;
    measure->GetResult(result);
    MathDrawStyle style;
    FillMathDrawStyle(style, *measure.item, view);
    style.mode = measure->IsNumericOnly();
    dc->recorder.BeginPart(1);
    const s_point world = measure->GetLabelPosition(0);
    const wxPoint anchor = view->WorldToDevice(world);
    const s_point real = view->WorldToDeviceReal(world);

    // Pen and brush are put back by hand at the end, so a return added between here and there must
    // restore them too.
    const wxPen oldPen = dc->GetDC()->GetPen();
    const wxBrush oldBrush = dc->GetDC()->GetBrush();
    dc->SetPen(*wxBLACK_PEN);
    wxRect box = GetResultLabelRect(dc, result, anchor, style, GetLabelStyle());
    DrawIconBeside(dc, item, box);

    s_point pentagon[5];
    GetMeasurePentagon(pentagon, box.x, real.y.value, GetCharWidth(dc, view, *measure.item));
    // Measures take their colours from display kind 4.
    const wxColour colour = measure->GetDisplayProperties().GetLineColour(4);
    const bool area = dynamic_cast<const vxAreaMeasure*>(measure.item) != nullptr;
    dc->SetBrush(wxBrush(colour, area ? wxBRUSHSTYLE_SOLID : wxBRUSHSTYLE_TRANSPARENT));
    dc->DrawRealPolygon(5, pentagon, 0, 0, true, wxODDEVEN_RULE);

    DrawResultLabelAtPoint(dc, result, real, style, GetLabelStyle());
    dc->SetPen(oldPen);
    dc->SetBrush(oldBrush);
}

vxItemTargetShared vxAreaPerimeterMeasureImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    return MakeOutputNameTarget(item, bounds);
}
