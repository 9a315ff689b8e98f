#pragma once

// The image of typeset values placed in the figure: the value centred on
// its position, as one clickable part (1), drawn only where it meets the
// visible area.

#include "drawing/images/vxItemImage.h"
#include "symbolic/layout/MathDisplaySystem.h"

class vxMath2DImage : public vxItemImage, public MathDisplaySystem {
public:
    using vxItemImage::vxItemImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;

    // Whether markup items are drawn at all: one choice for every view of
    // the run, off at start, kept in no file.
    static inline bool showMarkup = false;
};
