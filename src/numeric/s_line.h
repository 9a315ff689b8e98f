#pragma once

// Numeric infinite line in normal form: a normal (a, b) and a constant k,
// the line being a x + b y + k = 0. The normal's side is where the equation
// is positive. Lines built from points and images of lines under transforms
// carry unit normals, so the equation's value at a point is its signed
// distance; lines built from coefficients keep them as given (Normalize
// restores a unit normal). The placement operations (LineThroughPoints,
// ProjectPointOntoLine, IntersectLines, ...) live in LinePlacement.h.

#include "numeric/SCReal.h"
#include "numeric/s_geometry.h"
#include "numeric/s_vector.h"

struct s_line : s_geometry {
    s_vector normal{SCReal(1.0), SCReal(0.0)};
    SCReal constant;

    // Normal (1, 0), constant 0: the line x = 0.
    s_line() = default;
    s_line(const s_vector& n, SCReal k) : normal(n.x, n.y), constant(k) {}

    static s_line ConstructDefault() { return s_line(); }
    static s_line ConstructCopy(const s_line& line) { return line; }
    // Stored unchanged, not normalised.
    static s_line ConstructFromCoefficients(SCReal a, SCReal b, SCReal k) { return s_line(s_vector(a, b), k); }
    static s_line ConstructNormalOffset(const s_vector& n, SCReal k) { return s_line(n, k); }
    // The line with normal n through p: constant = (-n) . p.
    static s_line FromNormalAndPoint(const s_vector& n, const s_vector& p);

    void Assign(const s_line& line)
    {
        normal.x = line.normal.x;
        normal.y = line.normal.y;
        constant = line.constant;
    }

    s_vector GetNormal() const { return normal; }
    // (-k) n: for a unit normal, the foot of the perpendicular from the origin.
    s_point GetFootFromOrigin() const;
    // (-a, -b, -k): the same points, opposite sides.
    s_line Flipped() const;
    // Scales normal and constant so that the normal has length 1; a line
    // whose normal has length below 1e-8 (Length gives 0 under 1e-6) stays.
    void Normalize();
};

// a p.x + b p.y + k.
SCReal LineEquationValue(s_vector p, s_line line);
// Signed distance from l1 to l2 along l2's normal for parallel lines
// (positive when l1 lies on the normal's side of l2); 0 for lines that meet
// or coincide.
SCReal ParallelLinesDistance(s_line l1, s_line l2);
// Counterclockwise angle from l1's normal to l2's normal, in [0, 2pi).
SCReal AngleBetweenLines(s_line l1, s_line l2);
// Direction angle of the normal, in [0, 2pi).
SCReal LineNormalAngle(s_line line);
