#pragma once

// Mechanics values that belong to a point rather than to a glyph: imposed
// velocities and accelerations and their measurements (two labels, one
// under the other, after a single- and a double-headed arrow), the resultant
// acceleration (one label after the double-headed arrow) and pin and
// reaction forces (one label with an upward block arrow on its left).
// Parts: 1 the (velocity) label, 2 the acceleration label.

#include "document/vxResult.h"
#include "drawing/images/vxItemImage.h"

class vxVelocityAccelerationTarget : public vxRequestTarget {
public:
    vxVelocityAccelerationTarget(const vxItemWeak& i, int part, vxEditRequestShared r)
        : vxRequestTarget(i, part, std::move(r))
    {
    }
};
class vxVelocityAccelerationMeasureTarget : public vxRequestTarget {
public:
    vxVelocityAccelerationMeasureTarget(const vxItemWeak& i, int part, vxEditRequestShared r)
        : vxRequestTarget(i, part, std::move(r))
    {
    }
};

// The arrow prefix (kind 0 single-headed, 1 double-headed) at the anchor,
// then the label w to its right, w being the arrow's width; framed, the
// box moved right by w is framed by a rounded rectangle of the margin.
wxRect DrawMotionLabel(ktDC* dc, const vxResult& result, int kind, const wxPoint& anchor, wxRect box,
                       MathDrawStyle& style, int code, bool framed, int margin);
void DrawAccelerationLabel(ktDC* dc, const vxResult& result, const wxPoint& anchor, MathDrawStyle& style, int code);

class vxVelocityAccelerationImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    // Makes the part current; the request holds that part's value.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int GetValuePart() const override { return 1; }
    virtual int GetLabelStyle() const { return 0; }
};

class vxVelocityAccelerationMeasureImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    // Makes the part current; the request edits that part's output name.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    virtual int GetLabelStyle() const { return 1; }
};

class vxResultantAccelerationImage : public vxMeasurementImage {
public:
    using vxMeasurementImage::vxMeasurementImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    virtual int GetLabelStyle() const { return 1; }
};

class vxMechanicsMeasureImage : public vxMeasurementImage {
public:
    using vxMeasurementImage::vxMeasurementImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    virtual int GetLabelStyle() const { return 1; }
};
