#pragma once

// Applied forces and torques: a block arrow ending at the point the force
// acts on, or two curved arrows circling the middle of the line a torque
// turns, each of a fixed screen size, with the value beside it.
// Parts: 2 the glyph, 1 the value label (edited in place).

#include "drawing/images/vxMechanicsValueImage.h"
#include "drawing/pictures/VectorPictures.h"
#include "items/vxMechanicsInputs.h"

class vxAppliedForceTarget : public vxMechanicsValueTarget {
public:
    using vxMechanicsValueTarget::vxMechanicsValueTarget;
};
class vxAppliedTorqueTarget : public vxMechanicsValueTarget {
public:
    using vxMechanicsValueTarget::vxMechanicsValueTarget;
};

class vxAppliedForceImage : public vxMechanicsInputImage<vxAppliedForce, vxAppliedForceTarget> {
public:
    using vxMechanicsInputImage::vxMechanicsInputImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
};

class vxAppliedTorqueImage : public vxMechanicsInputImage<vxAppliedTorque, vxAppliedTorqueTarget> {
public:
    using vxMechanicsInputImage::vxMechanicsInputImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
};

// The glyphs in glyph units (built once): the force arrow, tip at the
// origin along +x, 1 long; the torque's curved arrow about the origin.
const vxPolygonSet& ForceArrowPolygon();
const vxPolygonSet& TorqueGlyphPolygon();
// Filled with the context's pen and brush, through the transform.
void DrawForceArrow(ktDC* dc, const transform& toDevice);
void DrawTorqueGlyph(ktDC* dc, const transform& toDevice);
