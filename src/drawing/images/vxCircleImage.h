#pragma once

// Circles drawn as device ellipses (the axis-parallel ellipse in a view
// whose axes have different scales), filled with the item's fill brush, and
// the arcs of circles for the view's trace mode; arcs drawn as true device
// arcs when they lie on a circle, else from their line cache.

#include "drawing/images/vxLineCacheItemImage.h"

class vxCircle;

class vxCircleImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;

    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    // The circle for the value, an outline only.
    void DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                      const std::shared_ptr<vxItem::ItemLookup>& lookup, const SymScalar& variable,
                      SCReal value) override;
    // Part 1; brush null: the item's fill brush.
    void DrawCircle(ktDC* dc, const vxViewTransform* view, const vxCircle& circle, const s_point& centre,
                    const s_point& radiusPoint, const wxBrush* brush);
    // The arc from the start angle to the end angle (the toolkit's degrees),
    // with the x radius on both axes; the trace mode's highlight.
    void DrawCircleArc(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, double startAngle,
                       double endAngle);
};

class vxArcImage : public vxLineCacheItemImage {
public:
    using vxLineCacheItemImage::vxLineCacheItemImage;

    // On a circle: the device arc from the first end point to the second, or
    // between the circle's points at tFrom and tTo when they differ.
    void DrawCurveRange(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, SCReal tFrom,
                        SCReal tTo) override;
    // On a circle: the arc between the same parameters on the circle for the
    // value.
    void DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                      const std::shared_ptr<vxItem::ItemLookup>& lookup, const SymScalar& variable,
                      SCReal value) override;

    // The item is an arc whose curve's engine object is a circle.
    static bool IsArcOnCircle(const vxItemWeak& item);
};
