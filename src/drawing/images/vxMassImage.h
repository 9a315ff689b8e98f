#pragma once

// Masses and moments of inertia: a disc on the point a mass sits on, an oval
// of two arches along the line a moment acts on, each of a fixed screen
// size, with the value beside it.
// Parts: 2 the glyph, 1 the value label (edited in place).

#include "drawing/images/vxMechanicsValueImage.h"
#include "items/vxMechanicsInputs.h"

class vxMassTarget : public vxMechanicsValueTarget {
public:
    using vxMechanicsValueTarget::vxMechanicsValueTarget;
};
class vxMomentTarget : public vxMechanicsValueTarget {
public:
    using vxMechanicsValueTarget::vxMechanicsValueTarget;
};

class vxMassImage : public vxMechanicsInputImage<vxMass, vxMassTarget> {
public:
    using vxMechanicsInputImage::vxMechanicsInputImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
};

class vxMomentImage : public vxMechanicsInputImage<vxMoment, vxMomentTarget> {
public:
    using vxMechanicsInputImage::vxMechanicsInputImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
};

// The disc of radius |r| about the centre, outlined and filled.
void DrawMassDisc(ktDC* dc, const s_point& centre, SCReal r);
// The oval of length W + 2L along the unit direction e about M: two
// degree-5 arches, each filled.
void DrawMomentGlyph(ktDC* dc, const s_point& m, int size, const s_vector& e, SCReal length);
// W: 6 L, or the line's device length when that is shorter (and not 0).
SCReal MomentLength(int size, SCReal deviceLength);
