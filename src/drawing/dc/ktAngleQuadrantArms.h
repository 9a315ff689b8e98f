#pragma once

// The arms of the angle a quadrant chooses between two line items: the
// direction of each arm and the line's end points behind and ahead of the
// vertex along it (the marks and angle images draw along them).

#include "document/vxItem.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "numeric/s_vector.h"

struct MarkLineInfo {
    s_vector dir;
    s_point behind;
    bool hasBehind = false;
    s_point ahead;
    bool hasAhead = false;
};

// flag set: the line's own direction, first end behind, second ahead;
// clear: all reversed. False when the item is gone or is no line.
bool GetArm(const vxItemWeak& line, bool flag, MarkLineInfo& arm);
// GetArm of A with the quadrant's first flag and then, only when that
// succeeded, of B with its second flag; true when both succeed.
bool GetArms(const ktAngleQuadrant& quadrant, const vxItemWeak& a, const vxItemWeak& b, MarkLineInfo& arm1,
             MarkLineInfo& arm2);
