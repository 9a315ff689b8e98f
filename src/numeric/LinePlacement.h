#pragma once

// Placement of numeric lines from the conditions the construction steps
// impose (through points, at an angle, with a direction, at signed distances
// from points, bisectors), with the projection and mirror image of a point,
// the intersection of two lines and a side test.
//
// Pure functions: no state, safe on any thread. A degenerate configuration
// never fails: each function returns a defined fallback, and where the
// caller must know, writes an int status through a pointer (which may be
// null when the caller does not need it). Lines built here have unit
// normals whenever their inputs do, so a line's equation value at a point
// (LineEquationValue) is the signed distance, positive on the normal's side.
// Points may be passed as s_point or s_vector.

#include "numeric/SCReal.h"
#include "numeric/s_line.h"
#include "numeric/s_vector.h"

// d of unit length. A d shorter than 1e-6 is scaled by its max-norm before
// it is normalised, so that points 1e-12 to 1e-6 apart keep their true
// direction; a zero d gives (1, 0).
s_vector UnitDirection(const s_vector& d);

// The line through p1 and p2, its normal to the left of the direction from
// p1 to p2; when the points coincide (max-norm of p2 - p1 below 1e-12) the
// fallback's normal through p1.
s_line LineThroughPoints(const s_vector& p1, const s_vector& p2, const s_line& fallback);

// As LineThroughPoints from p1 towards p2 when orient > 0, else from p2
// towards p1; the line always passes through p1.
s_line OrientedLineThroughPoints(const s_vector& p1, const s_vector& p2, int orient, const s_line& fallback);

// The line through p whose normal is L's turned counterclockwise by angle.
s_line RotatedLineThroughPoint(const s_line& L, SCReal angle, const s_vector& p);

// L's normal with constant c - d: for a unit normal, the points where L's
// value is d.
s_line OffsetLine(const s_line& L, SCReal d);

// The line at angle to L with value d at p.
s_line LineAtAngleAndDistance(const s_line& L, SCReal angle, const s_vector& p, SCReal d);

// The line with direction v (normal: v's left normal) with value d at p.
s_line LineWithDirectionAtDistance(const s_vector& v, const s_vector& p, SCReal d);

// The parallel to L with value d at p.
s_line ParallelLineAtDistanceFromPoint(const s_vector& p, SCReal d, const s_line& L);

// p - value(p) n: the foot of the perpendicular for a unit normal.
s_point ProjectPointOntoLine(const s_vector& p, const s_line& L);

// Mirror image of p in L.
s_point ReflectPointInLine(const s_vector& p, const s_line& L);

// The meeting point of L1 and L2, *status 0. Lines whose normals are
// parallel (|cross| below 1e-6) give the projection of q onto L1, with
// *status 1 when they are distinct and 0 when they coincide (the constants
// are compared with both normals pointing the same way).
s_point IntersectLines(const s_line& L1, const s_line& L2, int* status, const s_vector& q);

// A line (unit normal) with value d1 at p1 and d2 at p2: a common tangent
// of the circles of radius |d1| about p1 and |d2| about p2, on the sides the
// signs give. choice 1 puts the normal's perpendicular part to the left of
// the direction from p1 to p2, any other value to its right. No such line
// (or coinciding points with different distances): *status 1 and the
// fallback unchanged; otherwise *status 0.
s_line LineAtDistancesFromPoints(const s_vector& p1, SCReal d1, const s_vector& p2, SCReal d2, int choice,
                                 int* status, const s_line& fallback);

// +1 when q lies left of (or on) the directed line from p1 to p2, else -1.
int SideOfLine(const s_vector& p1, const s_vector& p2, const s_vector& q);

// a + b normalised; a unchanged (not normalised) when the sum vanishes.
s_vector BisectorDirection(const s_vector& a, const s_vector& b);

// The line of points equally far from p1 and p2, its normal along p2 - p1;
// coinciding points give the fallback's normal through p1.
s_line PerpendicularBisector(const s_vector& p1, const s_vector& p2, const s_line& fallback);

// The bisector of the oriented lines (a normal negated when its o is -1):
// the points with equal values on both. Parallel lines give the midline
// through the feet of the origin.
s_line AngleBisectorLine(const s_line& L1, int o1, const s_line& L2, int o2);
