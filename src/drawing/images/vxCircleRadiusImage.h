#pragma once

// Circle radius images: the value label at the item's label position and a
// radius line from the centre to the circle, turned toward the label and
// interrupted where it sits, with a narrow head on the circle. When the
// label lies outside the circle or leaves too little room on the radius, a
// leader runs instead from the circle point nearest the label to the
// label's facing edge, its head on the circle pointing at the centre.
//
// Parts: 1 the label, 0 the radius line or leader.

#include "drawing/images/vxCoordinateImage.h"
#include "drawing/images/vxItemImage.h"

class vxCircleRadiusImage : public vxValueLabelImage {
public:
    explicit vxCircleRadiusImage(int margin = 2) : vxValueLabelImage(margin) {}

    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    int GetLabelStyle() const override { return 0; }
    // The label under part 1; its rectangle, all zero when nothing was drawn.
    virtual wxRect DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, MathDrawStyle& style);

    void DrawRadiusDimension(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, int colourKind);
    // False, with nothing drawn, when the label does not fit on the radius.
    bool DrawInsideRadius(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, const s_point& L,
                          const wxRect& label);
    void DrawOutsideRadius(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, const s_point& L,
                           const wxRect& label);
};

class vxCircleRadiusMeasureImage : public vxCircleRadiusImage {
public:
    using vxCircleRadiusImage::vxCircleRadiusImage;
    int GetLabelStyle() const override { return 3; }
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
};

// Part -1 whatever was clicked: label and radius line both open the editor.
class vxCircleRadiusConstraintTarget : public vxLabelValueTarget {
public:
    using vxLabelValueTarget::vxLabelValueTarget;
};
class vxCircleRadiusAnnotationTarget : public vxLabelValueTarget {
public:
    using vxLabelValueTarget::vxLabelValueTarget;
};

class vxCircleRadiusConstraintImage : public vxCircleRadiusImage {
public:
    using vxCircleRadiusImage::vxCircleRadiusImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    int GetLabelStyle() const override { return 2; }
    int GetValuePart() const override { return 1; }
    // Empty for an item that is no radius constraint.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int ValidateValue(vxDoc* doc, const vxItemWeak& item, const vxValue& value, bool report) override;
};

class vxCircleRadiusAnnotationImage : public vxCircleRadiusImage {
public:
    using vxCircleRadiusImage::vxCircleRadiusImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    int GetLabelStyle() const override { return 2; }
    int GetValuePart() const override { return 1; }
    // Empty for an item that is no radius annotation.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    // The annotation's text, its size stored; all zero without one.
    wxRect DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, MathDrawStyle& style) override;
};
