#pragma once

// The image of a label item: its text in the label's font and colour with
// its top-left corner at the label's position, the whole text one part (1);
// a double click opens the view's label editor with the current text.

#include "drawing/images/vxItemImage.h"

// Hands out its label request whatever part was clicked.
class vxLabelTarget : public vxRequestTarget {
public:
    vxLabelTarget(const vxItemWeak& item, vxEditRequestShared request) : vxRequestTarget(item, -1, std::move(request))
    {
    }
};

class vxLabelImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    // Empty for an item that is no label.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int GetValuePart() const override { return 1; }

    // The text font of the item's kind, scaled to the view when there is one.
    wxFont GetLabelFont(const vxItem& item, const vxViewTransform* view) const;
    // Set on the wrapped toolkit context itself.
    void ApplyLabelFont(const vxItem& item, const vxViewTransform* view, ktDC* dc) const;
    void ApplyLabelColour(const vxItem& item, ktDC* dc) const;
};
