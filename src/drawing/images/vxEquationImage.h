#pragma once

// Equation images: the equation of a line, circle, conic or function graph
// as a value label beside the curve and nothing else (part 1). The measure
// shows the computed equation with its name; the constraints show the
// imposed equation, edited in place. A function's equation is hidden while
// the function has no defined position.

#include "drawing/images/vxCoordinateImage.h"

class vxEquationImage : public vxValueLabelImage {
public:
    using vxValueLabelImage::vxValueLabelImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    // The displayed equation, brought up to date, with the icon placed from
    // the drawn label; nothing for another kind.
    void DrawValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item);
};

class vxEquationConstraintTarget : public vxLabelValueTarget {
public:
    using vxLabelValueTarget::vxLabelValueTarget;
};
class vxFunctionEquationConstraintTarget : public vxLabelValueTarget {
public:
    using vxLabelValueTarget::vxLabelValueTarget;
};

class vxEquationMeasureImage : public vxEquationImage {
public:
    using vxEquationImage::vxEquationImage;
    int GetLabelStyle() const override { return 3; }
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
};

class vxEquationConstraintImage : public vxEquationImage {
public:
    using vxEquationImage::vxEquationImage;
    int GetLabelStyle() const override { return 2; }
    int GetValuePart() const override { return 1; }
    // Empty for an item that is no equation constraint.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    // An equation of the constrained curve's kind that names no result.
    int ValidateValue(vxDoc* doc, const vxItemWeak& item, const vxValue& value, bool report) override;
};

class vxFunctionEquationConstraintImage : public vxEquationImage {
public:
    using vxEquationImage::vxEquationImage;
    // Only while the constrained function has a defined position.
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    int GetLabelStyle() const override { return 0; }
    int GetValuePart() const override { return 1; }
    // Empty for an item that is no function-equation constraint; a
    // parametric curve's request accepts a bare pair.
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    // A parametric curve's equation must be a vector; anything else passes
    // here and is judged by the document.
    int ValidateValue(vxDoc* doc, const vxItemWeak& item, const vxValue& value, bool report) override;
};
