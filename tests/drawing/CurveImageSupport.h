#pragma once

// What the curve, circle, conic and polygon image tests share: a view of 48
// pixels per world unit with the world origin at the canvas centre, an item
// drawn alone in a recording as the view draws it, and a document with the
// figure's points at hand.

#include <memory>

#include "ImageTestSupport.h"
#include "drawing/images/vxItemImage.h"

// World (x, y) is shown at device (400 + 48 x, 300 - 48 y).
vxViewTransform CurveView();

// The item drawn alone by the image in a fresh recording, with no lookup.
ktShapeRecorder DrawAlone(ktDC& dc, const vxViewTransform& view, vxItemImage& image, const vxItemShared& item);

// The shapes recorded under a part.
Shapes PartShapes(const ktShapeRecorder& recorder, int part);
