#pragma once

// Envelopes (traces) are drawn by the view from its buffered traces; their
// image only makes the click target, which opens the envelope dialog.
// vxDomainDialog is the base of the dialogs that set a curve's parameter
// domain (function graphs, loci, envelopes): it remembers the start and end
// texts it was filled with and tells whether either was changed.

#include <wx/dialog.h>
#include <wx/string.h>

#include "drawing/images/vxItemImage.h"

class wxTextCtrl;

class vxDomainDialog : public wxDialog {
public:
    vxDomainDialog() = default;
    // The texts the two fields hold now are their first texts.
    void SetDomainFields(wxTextCtrl* start, wxTextCtrl* end);
    // Whether the start or the end field differs from its first text (typing
    // the first text back counts as unchanged); false without the fields.
    virtual bool HasDomainChanged() const;

protected:
    wxString startText_;
    wxString endText_;
    wxTextCtrl* startCtrl_ = nullptr;
    wxTextCtrl* endCtrl_ = nullptr;
};

// A click on an envelope runs its dialog; no edit request, no value edit.
class vxEvenlopeItemTarget : public vxItemTarget {
public:
    explicit vxEvenlopeItemTarget(const vxItemWeak& i) : vxItemTarget(i, -1) {}
    void CreateEditRequest(vxEditRequestShared& out, vxDoc* doc) override;
    bool OpensInPlace() const override { return false; }
};

class vxEnvelopeImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;
    // Nothing: the view draws the traces.
    void Draw(ktDC*, const vxViewTransform*, const vxItemWeak&) override {}
    // An envelope target for an envelope, else none.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
};
