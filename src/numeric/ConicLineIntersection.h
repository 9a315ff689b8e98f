#pragma once

// Real points where a conic, given by its quadratic form, meets a line, and
// the small dense solver behind it: one quadratic equation together with
// linear equations whose solution set is a line in the unknowns.
//
// Pure functions: no state, safe on any thread. Nothing throws; a singular
// linear system is reported through *status (1), and no point is written.
// quadratic_form::IntersectWithLine is the member form of the same operation.

#include <array>

#include "numeric/SCReal.h"
#include "numeric/s_vector.h"

struct quadratic_form;

// Points of the conic Q on the line a x + b y + c = 0: the count 0, 1 or 2.
// The first point goes to *first and, when there are two, the second to
// *second (the first is the root taken with +sqrt). *status is 0, or 1 when
// a and b both vanish (below 1e-12): then the count is 0 and nothing is
// written. A tangent line gives 1 point; a line along an asymptotic
// direction (no quadratic term left) gives the single root of the linear
// equation. status may be null.
int IntersectConicWithLine(const quadratic_form& Q, SCReal a, SCReal b, SCReal c, s_vector* first,
                           s_vector* second, int* status);

// Largest number of unknowns the solver takes; the constant coordinate of
// the form comes after them.
inline constexpr int kMaxConstrainedUnknowns = 3;

// Working storage of SolveQuadraticWithLinearConstraints, 0-based: unknown j
// is index j, the constant coordinate (fixed at 1) is index n.
using ConstraintRow = std::array<SCReal, kMaxConstrainedUnknowns>;
using ConstraintRows = std::array<ConstraintRow, kMaxConstrainedUnknowns - 1>;
using ConstraintRightSides = std::array<SCReal, kMaxConstrainedUnknowns - 1>;
using ConstraintFormMatrix = std::array<std::array<SCReal, kMaxConstrainedUnknowns + 1>, kMaxConstrainedUnknowns + 1>;
using ConstraintSolution = std::array<SCReal, kMaxConstrainedUnknowns + 1>;

// Solves X^T M X = 0 (X = (x_0 .. x_{n-1}, 1), M symmetric of size n + 1)
// together with the n - 1 linear equations rows[i] . x = rhs[i].
// The linear equations are eliminated with complete pivoting (the larger
// coefficient is eliminated; ties go to the earlier unknown); the one
// unknown left free parametrises their solution line, and the quadratic in
// that parameter is solved by SolveQuadratic. Returns the number of
// solutions (0, 1 or 2), written to first and second in the unknowns'
// original order (index n holds 1). A pivot below 1e-12, or n outside
// 1..kMaxConstrainedUnknowns, sets *status to 1 and returns 0 with nothing
// written; otherwise *status is 0. status may be null.
int SolveQuadraticWithLinearConstraints(int n, const ConstraintRows& rows, const ConstraintRightSides& rhs,
                                        const ConstraintFormMatrix& form, ConstraintSolution& first,
                                        ConstraintSolution& second, int* status);
