#pragma once

// Circles in prescribed relations to three objects, each a circle (a point
// being a circle whose radius is a distance) or a line.
//
// A circle sought is a point (X, Y, R) of a three-dimensional space, held in
// an s_vector3D (x, y, z). Each relation to a line, and the difference of
// two relations to circles, is a plane row . (X, Y, R) = rhs; two planes
// meet in a line of that space, which meets the relation to one circle (a
// cone or a cylinder) in at most two points. Of the candidates, those with a
// positive radius are admissible, and the caller's choice together with a
// side test picks one, so that recomputation keeps the branch a figure was
// drawn on.
//
// A circle object is given as centre P, radius r and sign s; a line object
// as a line L with unit normal n and constant c, an offset d, a mode and a
// side t. With mode not 0 the line asks n.X + c = t (R + d) (the centre on
// side t, touching the parallel at offset d); with mode 0 it asks
// n.X + c = t d (the centre at a fixed signed distance, whatever R).
//
// Status pointers receive 0 on success and 1 when no admissible circle
// exists; the result is then the unit circle at the origin (the circle at
// the origin with radius 0 for three lines). Pure functions: no state, safe
// on any thread.

#include "numeric/SCReal.h"
#include "numeric/s_circle.h"
#include "numeric/s_line.h"
#include "numeric/s_vector.h"

// The solution of the rows a1, a2, a3 against b1, b2, b3; (0, 0, 0) with
// *status 1 for a singular system.
s_vector3D SolveThreeLinearEquations(const s_vector3D& a1, SCReal b1, const s_vector3D& a2, SCReal b2,
                                     const s_vector3D& a3, SCReal b3, int* status);

// The line where the planes (a1, b1) and (a2, b2) meet: its point nearest
// the origin and its direction a1 x a2. Parallel planes set *status 1.
void LineOfTwoPlanes(const s_vector3D& a1, SCReal b1, const s_vector3D& a2, SCReal b2, s_vector3D* point,
                     s_vector3D* direction, int* status);

// Real roots of a t^2 + b t + c = 0: the count, roots in *t1 (the one with
// +sqrt) and *t2. The discriminant is judged against 1e-12 |b|. A vanishing
// a makes the equation linear (1 root, in both outputs; 0 when b vanishes
// too). With no root the outputs are untouched.
int SolveQuadratic(SCReal a, SCReal b, SCReal c, SCReal* t1, SCReal* t2);

// Points of the line of two planes with
// (X - q.x)^2 + (Y - q.y)^2 = (R - q.z)^2 + k^2. Returns their count (both
// outputs are written, equal to the line's point for no root); a failed
// plane intersection returns 0 with *status 1 and the outputs untouched.
int LineMeetsCone(const s_vector3D& a1, SCReal b1, const s_vector3D& a2, SCReal b2, const s_vector3D& q, SCReal k,
                  s_vector3D* s1, s_vector3D* s2, int* status);

// As LineMeetsCone for (X - centre.x)^2 + (Y - centre.y)^2 = w^2, any R.
int LineMeetsCylinder(const s_vector3D& a1, SCReal b1, const s_vector3D& a2, SCReal b2, const s_vector& centre,
                      SCReal w, s_vector3D* s1, s_vector3D* s2, int* status);

// The tangency condition of a circle object: with mode not 0 the cone with
// apex (q.x, q.y, mode q.z) and k 0; with mode 0 the cylinder about
// (q.x, q.y) of radius sqrt(k^2 + q.z^2).
int LineMeetsTangencyCondition(const s_vector3D& a1, SCReal b1, const s_vector3D& a2, SCReal b2, s_vector3D q,
                               SCReal k, int mode, s_vector3D* s1, s_vector3D* s2, int* status);

// +1 when the centre of C4 lies outside the disc about the radical centre
// of C1, C2, C3 whose squared radius is the radical centre's |power|, else
// -1. Collinear centres: the side of C4's centre of their line. C4's radius
// is not used.
int RadicalSide(const s_circle& C1, const s_circle& C2, const s_circle& C3, const s_circle& C4);

// Which of the two circles of one tangency pattern to three circle
// conditions (centres Pi, values vi: |X - Pi| = R + si vi, R of either
// sign) the candidate (centre, radius) is. The two are mutual inverses in
// the circle about the radical centre X of the circles (Pi, |vi|) whose
// squared radius is X's power p with respect to them, so the candidate's
// own power at X lies above |p| for one and below it for the other: +1
// above, -1 below. Collinear centres (sine of the spanned angle below
// 1e-6) have no radical centre; the two are then mirror images in the
// centres' line and the side of it decides: +1 to the left of P2 - P1 (of
// P3 - P1 when P2 is P1).
int ApolloniusSolutionSign(const s_vector& centre, SCReal radius, const s_vector& P1, SCReal v1, const s_vector& P2,
                           SCReal v2, const s_vector& P3, SCReal v3);

// +1 or -1: whether q lies ahead of p towards the meeting point of L1 and
// L2 (for distinct parallels: on which side of the direction of L1's normal).
int SideOfLinePair(const s_vector& p, const s_line& L1, const s_line& L2, const s_vector& q);

// The circle with |X - Pi| = |R - si ri| for i = 1, 2, 3 (admissible: R > 0).
s_circle CircleTangentToThreeCircles(const s_vector& P1, SCReal r1, int s1, const s_vector& P2, SCReal r2, int s2,
                                     const s_vector& P3, SCReal r3, int s3, int choice, int* status);

// The circle with |X - Pi| = |R + si ri| for i = 1, 2 and the line relation
// (admissible: R > 1e-12).
s_circle CircleTangentToTwoCirclesAndLine(const s_vector& P1, SCReal r1, int s1, const s_vector& P2, SCReal r2,
                                          int s2, const s_line& L, SCReal d, int mode, int t, int choice,
                                          int* status);

// The circle with |X - P| = |R + s r| and the two line relations
// (admissible: R > 0).
s_circle CircleTangentToCircleAndTwoLines(const s_vector& P, SCReal r, int s, const s_line& L1, SCReal d1,
                                          int mode1, int t1, const s_line& L2, SCReal d2, int mode2, int t2,
                                          int choice, int* status);

// The circle of the three line relations, whatever the sign of its radius.
s_circle CircleTangentToThreeLines(const s_line& L1, SCReal d1, int mode1, int t1, const s_line& L2, SCReal d2,
                                   int mode2, int t2, const s_line& L3, SCReal d3, int mode3, int t3,
                                   int* status);
