// Exact distances between points, lines and circles, and the angles of
// lines. Where a distance is an absolute value the sign is chosen by the
// cached numeric values, so no result holds an absolute-value node.
#pragma once

#include "engine/symgeom/SymCircle.h"
#include "engine/symgeom/SymLine.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/nodes/SymScalar.h"

// |p - q|.
SymScalar SymDistanceBetweenPoints(const SymVector& p, const SymVector& q);
// (p . n + d) / |n|: positive on the side the normal points to.
SymScalar SymLineSignedDistance(const SymVector& p, const SymLine& line);
// | |p - centre| - r |.
SymScalar SymPointCircleDistance(const SymVector& p, const SymCircle& circle);
// The same distance with the circle first: how far the point lies from
// the rim, outside or inside.
SymScalar SymCirclePointDistance(const SymCircle& circle, const SymVector& p);
// |s| - r with s the signed distance of the centre: negative when the line
// cuts the circle.
SymScalar SymLineCircleDistance(const SymLine& line, const SymCircle& circle);
// Offset of the normalised l2 minus that of the normalised l1; the normals
// are not brought to the same direction and no absolute value is taken.
SymScalar SymParallelLinesDistance(const SymLine& l1, const SymLine& l2);
// The gap between the circles: positive apart or nested with room, 0
// touching, negative crossing.
SymScalar SymCircleCircleDistance(const SymCircle& c1, const SymCircle& c2);
// The signed angle from l1's normal to l2's.
SymScalar SymLinesSignedAngle(const SymLine& l1, const SymLine& l2);
// The direction angle of the normal, in [0, 2pi).
SymScalar SymLineNormalAngle(const SymLine& line);
