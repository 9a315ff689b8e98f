#pragma once

// Arc length images: the value label as for distances and, instead of a
// straight dimension, a dimension curve running beside the arc at the
// label's distance, with radial extension lines from the arc's ends and
// arrowheads at both ends. For an arc of a circle the dimension is a
// concentric arc, at least 28 pixels outside the circle, left out where it
// runs through the label, and two short stubs with heads pointing at each
// other when the label lies beyond the arc's angular range; for any other
// arc it is the arc's curve offset by the label's signed distance.
//
// Parts: 1 the label, 0 the dimension.

#include "drawing/images/vxDistanceImage.h"
#include "numeric/s_circle.h"

// The direction angle of the point about the circle's centre, in [0, 2 pi].
SCReal PointAngleOnCircle(const s_circle& circle, const s_point& point);
// The centre plus radius times (cos angle, sin angle).
s_point PointOnCircleAtAngle(const s_circle& circle, SCReal angle);

class vxArcDistanceImage : public vxDistanceImage {
public:
    using vxDistanceImage::vxDistanceImage;
    // The arc's dimension (DrawArcDimension).
    bool DrawInsideDimension(ktDC* dc, const vxItemWeak& item, const vxViewTransform* view, const s_point& L,
                             const wxRect& label) override;
    // The circular dimension draws its outside form itself.
    void DrawOutsideDimension(ktDC*, const vxItemWeak&, const vxViewTransform*, const s_point&, const wxRect&) override
    {
    }

    // False when the label lies beyond the arc's angular range (the stubs
    // were drawn); true otherwise, also when nothing could be drawn.
    bool DrawCircularArcDimension(ktDC* dc, const vxItemWeak& item, const vxViewTransform* view, const s_point& L,
                                  const wxRect& label);
    // Always true.
    bool DrawOffsetCurveDimension(ktDC* dc, const vxItemWeak& item, const vxViewTransform* view, const s_point& L,
                                  const wxRect& label);
};

class vxArcDistanceMeasureImage : public vxArcDistanceImage {
public:
    using vxArcDistanceImage::vxArcDistanceImage;
    int GetLabelStyle() const override { return 3; }
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
};

class vxArcDistanceAnnotationTarget : public vxRequestTarget {
public:
    vxArcDistanceAnnotationTarget(const vxItemWeak& i, int part, vxEditRequestShared r)
        : vxRequestTarget(i, part, std::move(r), 1)
    {
    }
};

class vxArcDistanceAnnotationImage : public vxArcDistanceImage {
public:
    using vxArcDistanceImage::vxArcDistanceImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    int GetLabelStyle() const override { return 2; }
    int GetValuePart() const override { return 1; }
    // Empty for an item that is no arc length annotation.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    // The annotation's text, its world size stored; all zero without one.
    wxRect DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, MathDrawStyle& style) override;
};
