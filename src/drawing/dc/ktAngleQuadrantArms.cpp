/*
 * Turns a vxLine item and a direction flag into an arm: the direction and both end points are read
 * once, then swapped or negated to suit the flag.
 */
#include "drawing/dc/ktAngleQuadrantArms.h"

#include "document/vxLine.h"

bool GetArm(const vxItemWeak& line, bool flag, MarkLineInfo& arm)
{
    // The lock keeps the item alive while its direction and end points are read.
    const vxItemShared locked = line.lock();
    const auto* item = dynamic_cast<const vxLine*>(locked.get());
    if (item == nullptr)
        return false;
    const s_vector g = item->GetDirection();
    s_point p1, p2;
    const bool has1 = item->GetPoint1Position(p1);
    const bool has2 = item->GetPoint2Position(p2);
    arm.dir = flag ? g : -g;
    arm.behind = flag ? p1 : p2;
    arm.hasBehind = flag ? has1 : has2;
    arm.ahead = flag ? p2 : p1;
    arm.hasAhead = flag ? has2 : has1;
    return true;
}

bool GetArms(const ktAngleQuadrant& quadrant, const vxItemWeak& a, const vxItemWeak& b, MarkLineInfo& arm1,
             MarkLineInfo& arm2)
{
    return GetArm(a, quadrant.first, arm1) && GetArm(b, quadrant.second, arm2);
}
