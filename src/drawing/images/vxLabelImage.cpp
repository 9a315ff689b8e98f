/*
 * Draws a label's text as a single recorded part and builds the click target that carries the text
 * to the label editor. Draw and CreateTarget both lock the weak item and cast it to vxLabel, so an
 * expired item or another kind draws nothing and yields a null target. Draw takes its font and
 * colour through the Apply helpers, which check the context again because they can also be called
 * on their own.
 */
#include "drawing/images/vxLabelImage.h"

#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxPenBrushScope.h"
#include "items/vxLabel.h"
#include "toolkit/WxText.h"

void vxLabelImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const auto label = std::dynamic_pointer_cast<vxLabel>(item.lock());
    if (dc == nullptr || view == nullptr || !label || dc->GetDC() == nullptr)
        return;
    const vxPenBrushScope keep(*dc);
    // The scope above covers pen and brush only, so the font is kept by hand and set back after
    // the text.
    const wxFont previousFont = dc->GetDC()->GetFont();
    dc->recorder.BeginPart(1);
    s_point position;
    label->GetAttachmentPoint(position, false);
    const s_point at = view->WorldToDeviceReal(position);
    const wxString text = label->GetLabelText();
    ApplyLabelFont(*label, view, dc);
    ApplyLabelColour(*label, dc);
    // The recorded text rectangle takes the current pen's width.
    dc->SetPen(*wxGREEN_PEN);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->DrawRealText(text, at);
    dc->SetFont(previousFont);
}

vxItemTargetShared vxLabelImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    const auto label = std::dynamic_pointer_cast<vxLabel>(item.lock());
    if (!label)
        return nullptr;
    auto request = std::make_shared<vxEditRequestLabel>();
    request->SetItem(item);
    request->bounds = bounds;
    // The text is read when the target is made, so the editor opens with the label as it stood at
    // the click.
    request->text = ToU16String(label->GetLabelText());
    return std::make_shared<vxLabelTarget>(item, request);
}

wxFont vxLabelImage::GetLabelFont(const vxItem& item, const vxViewTransform* view) const
{
    return GetItemFont(item, view);
}

void vxLabelImage::ApplyLabelFont(const vxItem& item, const vxViewTransform* view, ktDC* dc) const
{
    if (dc != nullptr && dc->GetDC() != nullptr)
        dc->SetFont(GetLabelFont(item, view));
}

void vxLabelImage::ApplyLabelColour(const vxItem& item, ktDC* dc) const
{
    if (dc != nullptr)
        dc->SetTextForeground(item.GetDisplayProperties().GetTextColour(item.GetDisplayKind()));
}
