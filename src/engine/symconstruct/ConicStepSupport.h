#pragma once
// What the exact conic steps share: the degeneracy bound of their tests,
// the numeric side tests that tell which of two tangents or meeting points
// the figure shows, and the one place where a step reads or stores the
// exact conic of a conic object.
#include <optional>

#include "engine/graph/gobject.h"
#include "engine/symgeom/SymEllipse.h"
#include "numeric/s_ellipse.h"
#include "numeric/s_line.h"

// Below this (absolute) a determinant, a denominator or a cross product of
// normals counts as zero in the conic steps.
inline constexpr double kConicDegenerate = 1e-8;

// The sides of a line against the conic's diameter through p (for a
// parabola, the parallel to its axis through p): s1 by the cross product of
// the two normals, s2 by their dot product, each +1 or -1.
void TangentSideSigns(const s_ellipse& conic, const s_point& p, const s_line& line, int& s1, int& s2);

// The side (+1 or -1) of the conic's diameter through p on which t lies.
// The two points where tangents from p touch the conic lie on either side
// of it, however wide the angle between the tangents.
int TouchingSide(const s_ellipse& conic, const s_point& p, const s_vector& t);
// Where the tangent through p touches: its meeting point with p's polar.
s_point DrawnTouchingPoint(const s_ellipse& conic, const s_point& p, const s_line& tangent);

// +1 when the gradient of the conic at x (coefficients normalised to a
// positive leading one) turns to the line's normal counter-clockwise (cross
// product above 0), else -1.
int ConicGradientSide(const s_vector& x, const s_line& line, const s_ellipse& conic);

// The exact conic of a conic object; none for another object or one whose
// exact value is not solved in this pass.
std::optional<SymEllipse> SolvedSymConicOf(const gobject* conic);
// Stores the exact conic and marks the object solved; false (nothing
// stored) when the object carries no exact conic.
bool StoreSolvedConic(gobject* conic, const SymEllipse& value);
