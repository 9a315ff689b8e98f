#pragma once

// The area and perimeter image: the measured value label preceded by a
// small regular pentagon, filled in the item's line colour for an area,
// hollow for a perimeter, outlined in black. Label and pentagon are one
// clickable part (1); the measure has no in-place value.

#include "drawing/images/vxCoordinateImage.h"

class vxAreaPerimeterMeasureImage : public vxValueLabelImage {
public:
    using vxValueLabelImage::vxValueLabelImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    int GetLabelStyle() const override { return 3; }
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
};

// The pentagon of side s (twice the character width) left of the label box
// at left edge bx, centred on the label's height y: corners in the order
// drawn, the lowest edge first (device coordinates, y down).
void GetMeasurePentagon(s_point out[5], double bx, double y, int charWidth);
