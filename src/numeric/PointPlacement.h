#pragma once

// Placement of numeric points from distance and incidence conditions: at a
// distance from a point or a line, at signed distances from two lines, on
// two circles, on a circle and a line. A distance from a point is a circle
// about it, given as centre and radius.
//
// Where there are two solutions the caller picks one with a side sign (+1
// or -1); where there is none the function still returns a point and writes
// *status -1 (1 for distinct parallel lines). The status pointer may be
// null. Pure functions: no state, safe on any thread. Lines have unit
// normals; signed distances are line equation values.

#include "numeric/SCReal.h"
#include "numeric/s_line.h"
#include "numeric/s_vector.h"

// p1 + d u, u the unit vector from p1 towards p2 ((1, 0) when they coincide).
s_point PointAtDistanceTowards(const s_vector& p1, SCReal d, const s_vector& p2);

// The foot of p on the parallel to L at signed distance d.
s_point PointAtDistanceFromLine(const s_line& L, SCReal d, const s_vector& p);

// A point of both circles. side +1 takes the one left of the directed line
// from c1 to c2, -1 the one to its right; touching circles (within 1e-12)
// give the touching point. Concentric circles give the point of the first
// towards q (status -1 unless the radii agree); circles that do not meet
// give (0, 0) and status -1.
s_point IntersectCircles(const s_vector& c1, SCReal r1, const s_vector& c2, SCReal r2, int side, int* status,
                         const s_vector& q);

// A point of the circle and the line. side +1 moves from the foot of the
// centre along L's direction (its normal turned counterclockwise), -1
// against it; a tangent gives the foot. No meeting: the foot and status -1.
s_point IntersectCircleLine(const s_vector& c, SCReal r, const s_line& L, int side, int* status);

// The point with values d1 on L1 and d2 on L2 (IntersectLines of the offset
// lines, with its status and its fallback, the projection of q).
s_point PointAtDistancesFromLines(const s_line& L1, SCReal d1, const s_line& L2, SCReal d2, int* status,
                                  const s_vector& q);

// A point at distance r from c with value d on L (IntersectCircleLine with
// the offset line).
s_point PointAtDistancesFromPointAndLine(const s_vector& c, SCReal r, const s_line& L, SCReal d, int side,
                                         int* status);
