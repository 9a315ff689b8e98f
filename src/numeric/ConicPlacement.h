#pragma once

// Placement of numeric conics from the conditions of the central-conic
// construction steps: through points, with given foci, with a given centre;
// and the coefficients of a line pair.
//
// A conic through four points is not determined: it is taken from the
// pencil of conics through them as the member nearest to a target conic
// (the caller passes the conic's current shape), so that a dragged figure
// changes continuously.
//
// Pure functions: no state, safe on any thread. Nothing fails: degenerate
// inputs give degenerate coefficients, which s_ellipse classifies (line
// pair, or type 4), and indeterminate semi-axes travel into the result.

#include "numeric/SCReal.h"
#include "numeric/s_ellipse.h"
#include "numeric/s_line.h"
#include "numeric/s_vector.h"
#include "numeric/transform.h"

// Coefficients (A .. F, in s_ellipse's order) of the product of the two
// line equations.
void LinePairCoefficients(const s_line& L1, const s_line& L2, SCReal& A, SCReal& B, SCReal& C, SCReal& D,
                          SCReal& E, SCReal& F);

// lambda making p + lambda q the member of the pencil of p and q nearest to
// a multiple of r (least squares over the six coefficients); 1 when the
// pencil is degenerate (|det| below 1e-12).
SCReal PencilParameter(const quadratic_form& p, const quadratic_form& q, const quadratic_form& r);

// The conic of the pencil of the line pairs L1 L3 and L2 L4 through p5.
s_ellipse ConicThroughFourLinesAndPoint(const s_line& L1, const s_line& L2, const s_line& L3, const s_line& L4,
                                        const s_point& p5);
// The conic through five points (lines p1p2, p2p3, p3p4, p4p1 and p5).
s_ellipse ConicThroughFivePoints(const s_point& p1, const s_point& p2, const s_point& p3, const s_point& p4,
                                 const s_point& p5);
// The member of the pencil of L1 L3 and L2 L4 nearest to target.
s_ellipse ConicThroughFourLinesNearest(const s_line& L1, const s_line& L2, const s_line& L3, const s_line& L4,
                                       const quadratic_form& target);
// The conic through four points nearest to target.
s_ellipse ConicThroughFourPointsNearest(const s_point& p1, const s_point& p2, const s_point& p3, const s_point& p4,
                                        const quadratic_form& target);
// The parabola with focus p1 and vertex p2.
s_ellipse ParabolaFromPoints(const s_point& p1, const s_point& p2);
// Centre midway between the foci, first axis end on the focal axis towards
// f2, second on the perpendicular at distance b. type 0: a = sqrt(b^2 + c^2),
// otherwise a = sqrt(c^2 - b^2), c half the focal distance.
s_ellipse ConicFromFociAndSemiAxis(s_point f1, s_point f2, SCReal b, int type);
// The ellipse (hyperbola not 0: the hyperbola) with foci f1, f2 through p.
s_ellipse ConicFromFociAndPoint(const s_point& f1, const s_point& f2, const s_point& p, int hyperbola);
// A conic with centre m through p1, p2, p3 (and their mirrors in m);
// previous decides when mirrors coincide with given points.
s_ellipse CentralConicThroughThreePoints(const s_point& m, const s_point& p1, const s_point& p2, const s_point& p3,
                                         const s_ellipse& previous);
// A conic with centre m through p1 and p2 (and their mirrors), the member
// nearest to previous; when p2 mirrors p1, previous's focal vector is kept.
s_ellipse CentralConicThroughTwoPoints(const s_point& m, const s_point& p1, const s_point& p2,
                                       const s_ellipse& previous);
