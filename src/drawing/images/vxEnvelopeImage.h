#pragma once

// Envelopes (traces) are drawn by the view from its buffered traces; their
// image only makes the click target, which opens the envelope dialog.

#include "drawing/images/vxItemImage.h"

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
