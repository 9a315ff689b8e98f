// The envelope image, its click target and the domain dialogs' base.
#include "drawing/images/vxEnvelopeImage.h"

#include <wx/textctrl.h>

#include "drawing/images/vxImageDialogs.h"
#include "items/vxEnvelope.h"

void vxDomainDialog::SetDomainFields(wxTextCtrl* start, wxTextCtrl* end)
{
    startCtrl_ = start;
    endCtrl_ = end;
    startText_ = start != nullptr ? start->GetValue() : wxString();
    endText_ = end != nullptr ? end->GetValue() : wxString();
}

bool vxDomainDialog::HasDomainChanged() const
{
    return (startCtrl_ != nullptr && startCtrl_->GetValue() != startText_) ||
           (endCtrl_ != nullptr && endCtrl_->GetValue() != endText_);
}

void vxEvenlopeItemTarget::CreateEditRequest(vxEditRequestShared& out, vxDoc* doc)
{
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
