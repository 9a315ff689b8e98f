#pragma once

// Direction images: the value label of a line's slope or direction and, at
// the vertex on the line, its symbol: for a slope a run arrow to the right
// and a rise arrow up or down to the line, for a direction the arc of the
// angle images between the horizontal and the line, with a larger radius,
// always with arrowheads and never with congruence marks.
//
// Parts: 1 the symbol, 2 the label and its icon.

#include "drawing/images/vxAngleImage.h"
#include "items/vxDirection.h"

using vxDirectionItemTarget = vxMarkedPartTarget<vxDirection>;
using vxDirectionConstraintTarget = vxMarkedValueTarget<vxDirection>;
using vxDirectionAnnotationTarget = vxMarkedValueTarget<vxDirection>;

class vxDirectionImage : public vxValueLabelImage {
public:
    explicit vxDirectionImage(int gap = 2) : vxValueLabelImage(gap) {}

    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override { DrawDirection(dc, view, item); }
    bool GetPenStyle(const vxItemWeak& item, int partKey, int* width, wxColour* colour) const override;
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    virtual wxRect DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, MathDrawStyle& style);
    // 0: the label hangs from its top-left corner.
    int GetLabelStyle() const override { return 0; }

    // Always in the item's own display kind.
    void DrawDirection(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item);
    SCReal GetGap(const vxViewTransform* view) const;
    // Five character widths (world); 0 without a view.
    SCReal GetArcRadius(const vxViewTransform* view, ktDC* dc, const vxItemWeak& item) const;
    // Reads and writes the item's outside choice (direction kind only).
    // False, and the layout left as it was, when there is nothing to draw.
    bool ComputeArcLayout(const vxItemWeak& item, ktDC* dc, const vxViewTransform* view, SCReal defaultRadius,
                          AngleArcLayout& layout);
    void DrawArcLayout(const AngleArcLayout& layout, ktDC* dc, const vxItemWeak& item, int w);
};

class vxDirectionMeasureImage : public vxDirectionImage {
public:
    using vxDirectionImage::vxDirectionImage;
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int GetLabelStyle() const override { return 3; }
};

class vxDirectionConstraintImage : public vxDirectionImage {
public:
    using vxDirectionImage::vxDirectionImage;
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int GetValuePart() const override { return 2; }
    int ValidateValue(vxDoc* doc, const vxItemWeak& item, const vxValue& value, bool report) override;
    int GetLabelStyle() const override { return 2; }
};

class vxDirectionAnnotationImage : public vxDirectionImage {
public:
    using vxDirectionImage::vxDirectionImage;
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int GetValuePart() const override { return 2; }
    int GetLabelStyle() const override { return 2; }
    wxRect DrawLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, MathDrawStyle& style) override;
};
