/*
 * Draws a typeset value at its stored position mapped to the device, and returns before the
 * recorder is touched when markup is off or the context, view or item is missing.
 */
#include "drawing/images/vxMath2DImage.h"

#include "drawing/dc/ktDC.h"
#include "items/vxMath2D.h"

void vxMath2DImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const auto math = std::dynamic_pointer_cast<vxMath2D>(item.lock());
    if (!showMarkup || !dc || !view || !math)
        return;
    dc->recorder.BeginPart(1);
    MathDrawStyle style;
    FillMathDrawStyle(style, *math, view);
    const s_point at = view->WorldToDeviceReal(math->GetStoredPosition());
    const SymExpression value = math->GetValue();
    dc->DrawRealMath(value, at, style);
}
