#pragma once

// Queries on a conic's equation: where a segment crosses it. The point of
// a parameter and the projection of a point are members of s_ellipse, the
// region test is s_region::IntersectsConic; all are defined in
// ConicQueries.cpp. Pure functions, safe on any thread; nothing fails.

#include "numeric/s_vector.h"
#include "numeric/transform.h"

// The crossings of the conic with the closed segment p q: 0, 1 or 2. After
// a result of 1 the crossing is in out1; with 2, out1 and out2 in the order
// of IntersectConicWithLine. Outputs beyond the count carry no meaning.
int IntersectSegmentWithConic(s_point p, s_point q, const quadratic_form& form, s_point& out1, s_point& out2);
