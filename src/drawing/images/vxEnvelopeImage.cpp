// The envelope image and its click target.
#include "drawing/images/vxEnvelopeImage.h"

#include "drawing/images/vxImageDialogs.h"
#include "items/vxEnvelope.h"

void vxEvenlopeItemTarget::CreateEditRequest(vxEditRequestShared& out, vxDoc* doc)
{
    // Emptied before the dialog runs and not refilled afterwards: the dialog applies its entries
    // itself, so the caller gets no request to edit in place, whatever the dialog answers.
    out.reset();
    const vxItemShared envelope = item.lock();
    const auto& run = GetImageDialogs().runEnvelope;
    if (envelope && run)
        run(doc, envelope);
}

vxItemTargetShared vxEnvelopeImage::CreateTarget(const vxItemWeak& item, const wxRect&, int)
{
    const vxLockedItem<vxEnvelope> envelope(item);
    if (!envelope)
        return nullptr;
    return std::make_shared<vxEvenlopeItemTarget>(item);
}
