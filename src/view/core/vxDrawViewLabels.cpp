// Where a point's label goes: beside the point on the side away from the
// middle of the view, further off for a longer text, so that labels of
// points near the edge stay readable inside the figure's outline.
#include <wx/dc.h>

#include "document/vxDoc.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxLabelImage.h"
#include "items/vxLabel.h"
#include "items/vxViewTransform.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"

void vxDrawView::PlaceLabelForPoint(const vxItemWeak& point, const s_point& position)
{
    vxDoc* doc = GetDoc();
    vxViewTransform* transform = GetTransform();
    if (doc == nullptr || transform == nullptr || canvas == nullptr)
        return;
    const vxLockedItem<vxLabel> label(doc->FindLabelForPoint(point));
    if (!label)
        return;
    const wxRect window = canvas->GetRect();
    const s_point middle = transform->DeviceToWorld(wxPoint(window.x + window.width / 2, window.y + window.height / 2));
    // A point at the middle itself normalises to (1, 0): its label goes right.
    s_vector away = s_vector::Difference(position, middle);
    away.Normalize();

    const std::shared_ptr<ktDC> dc = CreateCanvasDC(true, true);
    if (!dc || dc->GetDC() == nullptr)
        return;
    vxLabelImage image;
    image.ApplyLabelFont(*label.item, transform, dc.get());
    wxCoord w = 0, h = 0;
    dc->GetDC()->GetTextExtent(label->GetLabelText(), &w, &h);
    const s_vector size = transform->DeviceSizeToWorld(wxSize(w, h));

    // The text's centre three quarters of its diagonal away from the point;
    // the label is placed by its top-left corner.
    const SCReal reach = SCReal(0.75) * size.Length();
    s_vector target = s_vector::Sum(position, s_vector(away.x * reach, away.y * reach));
    target = s_vector::Difference(target, s_vector(size.x * SCReal(0.5), size.y * SCReal(0.5)));
    label->SetAttachmentPoint(s_point(target), false);
}
