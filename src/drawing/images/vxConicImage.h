#pragma once

// Conics drawn from the engine's numeric conic: an ellipse as a closed
// polygon of 180 chords, a hyperbola as four quarter branches and a
// parabola as two halves, each sampled only over the part the view shows,
// and a line pair as its two lines clipped to the view. A conic is also
// drawn for another value of a variable (envelopes) and between two
// parameters (the trace mode). Drawing never changes the engine's conic.

#include "drawing/images/vxItemImage.h"
#include "numeric/s_ellipse.h"

class vxConic;

class vxConicImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;

    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    // Ellipses, hyperbolas and parabolas only, built from the defining
    // points for the value; an ellipse is not filled.
    void DrawForValue(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                      const std::shared_ptr<vxItem::ItemLookup>& lookup, const SymScalar& variable,
                      SCReal value) override;
    // The part of the conic whose parameter lies in [from, to] (an
    // ellipse's parameter is the angle in radians from its first axis end).
    void DrawConicRange(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, SCReal from, SCReal to);

    // Part 1 with the item's pen; from == to: the whole conic.
    void DrawConic(ktDC* dc, const vxViewTransform* view, const vxConic& item, const s_ellipse& conic, SCReal from,
                   SCReal to, bool forValue);
    // The ellipse polygon; without a view the sample points are device
    // points.
    void DrawEllipsePolygon(ktDC* dc, const vxViewTransform* view, const s_ellipse& conic, SCReal from, SCReal to,
                            const wxPen& pen, const wxBrush& brush);
};
