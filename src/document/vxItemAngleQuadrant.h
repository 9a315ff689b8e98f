// The part the angle items (annotations, constraints, measurements) and the
// angle-bisector constraints share: which of the four angles between their
// two lines they stand for. The lines are the item's parents 0 and 1. Items
// derive from it beside vxItem; the document reaches it by a cast.
#pragma once

#include "engine/facade/ktAngleQuadrant.h"

class vxItemAngleQuadrant {
public:
    virtual ~vxItemAngleQuadrant() = default;
    // The side flags relative to the item's own (first line, second line).
    virtual ktAngleQuadrant GetQuadrant() const = 0;
};
