/*
 * Measures signed gaps between circles and lines, cuts a segment with a circle and carries a
 * circle through a transform. Nothing here keeps state, and circles and lines are taken by value.
 * The gaps come straight from centre distances and radii, whereas the segment cut solves a
 * quadratic in the parameter t of p + t (q - p). Its helpers check that a root lies on the segment
 * and turn it into a point.
 */
#include "numeric/s_circle.h"

#include "numeric/s_line.h"
#include "numeric/transform.h"

namespace {
constexpr double kTouch = SCReal::ZeroTolerance;  // CircleCircleGap margins
constexpr double kTinyDiscriminant = 1e-20;       // IntersectSegmentWithCircle

bool WithinUnitInterval(SCReal t) { return SCRealGreaterEqual(t, SCReal(0.0)) && SCRealLessEqual(t, SCReal(1.0)); }

s_point AlongSegment(const s_point& p, SCReal dx, SCReal dy, SCReal t)
{
    return s_point(SCRealAdd(p.x, SCRealMultiply(t, dx)), SCRealAdd(p.y, SCRealMultiply(t, dy)));
}
}  // namespace

s_vector3D s_circle::GetPowerCoordinates() const
{
    // The constant term of the circle's equation x^2 + y^2 - 2 cx x - 2 cy y + power = 0. Centre
    // (3, 4) with radius 5 gives 0, since the origin lies on that circle.
    const SCReal power = SCRealSubtract(
        SCRealAdd(SCRealMultiply(center.x, center.x), SCRealMultiply(center.y, center.y)),
        SCRealMultiply(radius, radius));
    return s_vector3D(center.x, center.y, power);
}

SCReal CircleLineGap(s_line line, s_circle circle)
{
    return SCRealSubtract(SCRealAbs(LineEquationValue(circle.center, line)), circle.radius);
}

SCReal CircleCircleGap(s_circle c1, s_circle c2)
{
    const SCReal r1 = c1.radius;
    const SCReal r2 = c2.radius;
    const SCReal d = PointDistance(c1.center, c2.center);
    const SCReal sum = SCRealAdd(r1, r2);
    if (SCRealGreater(d, SCRealAdd(sum, kTouch)))
        return SCRealSubtract(d, sum);
    // Tested before the second nesting so that equal concentric circles give 0.
    if (SCRealGreater(r1, SCRealSubtract(SCRealAdd(d, r2), kTouch)))
        return SCRealSubtract(r1, SCRealAdd(d, r2));
    // The margin makes inner contact count as nested: radii 1 and 3 at distance 2 give 0 here,
    // where d - sum would give -2, a crossing.
    if (SCRealGreater(r2, SCRealSubtract(SCRealAdd(d, r1), kTouch)))
        return SCRealSubtract(r2, SCRealAdd(d, r1));
    return SCRealSubtract(d, sum);
}

int IntersectSegmentWithCircle(s_point p, s_point q, s_circle circle, s_point& out1, s_point& out2)
{
    const SCReal dx = SCRealSubtract(q.x, p.x), dy = SCRealSubtract(q.y, p.y);
    const SCReal ex = SCRealSubtract(circle.center.x, p.x), ey = SCRealSubtract(circle.center.y, p.y);
    const SCReal r = circle.radius;
    const SCReal len2 = SCRealAdd(SCRealMultiply(dx, dx), SCRealMultiply(dy, dy));
    const SCReal cross = SCRealSubtract(SCRealMultiply(dx, ey), SCRealMultiply(dy, ex));
    // Quarter discriminant of |t (dx, dy) - (ex, ey)| = r, using dot^2 + cross^2 = len2 (ex^2 +
    // ey^2). From (0, 0) to (4, 0) with centre (2, 0) and r = 1 it is 16, and dot = 8 then gives t
    // = 0.25 and 0.75.
    const SCReal disc = SCRealSubtract(SCRealMultiply(SCRealMultiply(r, r), len2), SCRealMultiply(cross, cross));
    if (SCRealLess(disc, -kTinyDiscriminant))
        return 0;
    const SCReal dot = SCRealAdd(SCRealMultiply(dx, ex), SCRealMultiply(dy, ey));
    // Touching: both roots merge at the foot of the perpendicular from the centre.
    if (SCRealLess(disc, kTinyDiscriminant)) {
        const SCReal t = SCRealMultiply(dot, len2.Reciprocal());
        if (!WithinUnitInterval(t))
            return 0;
        out1 = AlongSegment(p, dx, dy, t);
        return 1;
    }
    const SCReal s = SCRealSqrt(disc);
    const SCReal inv = SCRealMultiply(SCReal(1.0), len2.Reciprocal());
    const SCReal t1 = SCRealMultiply(SCRealSubtract(dot, s), inv);
    const SCReal t2 = SCRealMultiply(SCRealAdd(dot, s), inv);
    // Only the first crossing must lie on the segment; the drawing layer
    // finds a crossing missed here by calling again from the other end.
    if (!WithinUnitInterval(t1))
        return 0;
    out1 = AlongSegment(p, dx, dy, t1);
    out2 = AlongSegment(p, dx, dy, t2);
    return 2;
}

s_circle TransformCircle(const transform& t, s_circle circle)
{
    return s_circle(TransformPoint(t, circle.center), SCRealAbs(SCRealMultiply(t.GetScale(), circle.radius)));
}
