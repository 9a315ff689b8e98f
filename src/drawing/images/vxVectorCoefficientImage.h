#pragma once

// Vector coefficient images: a vector's components as a value label beside
// it and nothing else (part 1), hanging from the label position. The
// measure shows its result with its name; the constraint's pair and the
// annotation's text are edited in place (written in brackets: no bare pair).

#include "drawing/images/vxCoordinateImage.h"

class vxVectorCoefficientConstraintTarget : public vxLabelValueTarget {
public:
    using vxLabelValueTarget::vxLabelValueTarget;
};
class vxVectorCoefficientAnnotationTarget : public vxLabelValueTarget {
public:
    using vxLabelValueTarget::vxLabelValueTarget;
};

class vxVectorCoefficientMeasureImage : public vxValueLabelImage {
public:
    using vxValueLabelImage::vxValueLabelImage;
    // The result label of any vector coefficient item.
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    int GetLabelStyle() const override { return 1; }
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
};

class vxVectorCoefficientConstraintImage : public vxVectorCoefficientMeasureImage {
public:
    using vxVectorCoefficientMeasureImage::vxVectorCoefficientMeasureImage;
    int GetLabelStyle() const override { return 0; }
    int GetValuePart() const override { return 1; }
    // Empty for an item that is no vector coefficient constraint.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int ValidateValue(vxDoc* doc, const vxItemWeak& item, const vxValue& value, bool report) override;
};

class vxVectorCoefficientAnnotationImage : public vxVectorCoefficientMeasureImage {
public:
    using vxVectorCoefficientMeasureImage::vxVectorCoefficientMeasureImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    int GetLabelStyle() const override { return 0; }
    int GetValuePart() const override { return 1; }
    // Empty for an item that is no vector coefficient annotation.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
};
