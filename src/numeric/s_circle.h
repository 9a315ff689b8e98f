#pragma once

// Numeric circle: a centre and a radius. Nothing enforces a positive radius
// (placements may compute 0 or a negative one); only TransformCircle makes
// it non-negative.

#include "numeric/SCReal.h"
#include "numeric/s_geometry.h"
#include "numeric/s_vector.h"

struct transform;
struct s_line;

struct s_circle : s_geometry {
    s_point center;
    SCReal radius{1.0};

    // Centre (0, 0), radius 1.
    s_circle() = default;
    s_circle(const s_vector& c, SCReal r) : center(c), radius(r) {}

    static s_circle Construct() { return s_circle(); }
    static s_circle FromCenterRadius(SCReal x, SCReal y, SCReal r) { return s_circle(s_vector(x, y), r); }
    // Serves a centre given as a point or as a vector.
    static s_circle ConstructCenterRadius(const s_vector& center, SCReal r) { return s_circle(center, r); }
    static s_circle ConstructCopy(const s_circle& other) { return other; }

    void Assign(const s_circle& other)
    {
        center.x = other.center.x;
        center.y = other.center.y;
        radius = other.radius;
    }

    s_point GetCenter() const { return center; }
    // (cx, cy, cx*cx + cy*cy - r*r): the centre and the power of the origin.
    s_vector3D GetPowerCoordinates() const;
};

// |LineEquationValue(centre, line)| - r: for a unit normal, positive when
// the line misses the circle, 0 when it touches, negative when it cuts.
SCReal CircleLineGap(s_line line, s_circle circle);
// Signed gap: positive apart or nested with room, 0 touching (outer or
// inner), negative crossing.
SCReal CircleCircleGap(s_circle c1, s_circle c2);
// Crossings of the segment p q with the circle: 0, 1 (touching) or 2. The
// result is 0 unless the first crossing met walking from p lies on the
// segment; with 2, out2 is the second crossing on the segment's line,
// whether or not it lies on the segment. out1 and out2 are written only as
// the count says.
int IntersectSegmentWithCircle(s_point p, s_point q, s_circle circle, s_point& out1, s_point& out2);
// Centre mapped by t; radius |scale * r| (the mean scale for unequal axes).
s_circle TransformCircle(const transform& t, s_circle circle);
