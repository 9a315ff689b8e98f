/*
 * Turns each distance condition into a circle or a shifted line and finds where two of them meet.
 * Conditions on lines go through OffsetLine and then to a projection or an intersection, which
 * settles the edge cases. The two circle routines find the foot of a perpendicular and step from
 * it by half a chord, with side choosing the direction. Both set status to 0 first and overwrite
 * it when nothing meets.
 */
#include "numeric/PointPlacement.h"

#include "numeric/LinePlacement.h"
#include "numeric/NumericTolerances.h"

s_point PointAtDistanceTowards(const s_vector& p1, SCReal d, const s_vector& p2)
{
    return s_point(p1 + d * UnitDirection(p2 - p1));
}

s_point PointAtDistanceFromLine(const s_line& L, SCReal d, const s_vector& p)
{
    return ProjectPointOntoLine(p, OffsetLine(L, d));
}

s_point PointAtDistancesFromLines(const s_line& L1, SCReal d1, const s_line& L2, SCReal d2, int* status,
                                  const s_vector& q)
{
    return IntersectLines(OffsetLine(L1, d1), OffsetLine(L2, d2), status, q);
}

s_point PointAtDistancesFromPointAndLine(const s_vector& c, SCReal r, const s_line& L, SCReal d, int side,
                                         int* status)
{
    return IntersectCircleLine(c, r, OffsetLine(L, d), side, status);
}

s_point IntersectCircleLine(const s_vector& c, SCReal r, const s_line& L, int side, int* status)
{
    SetStatus(status, 0);
    const s_point foot = ProjectPointOntoLine(c, L);
    const SCReal h = SCRealAbs(LineEquationValue(c, L));
    // Tangency comes before the miss test, so a line beyond the circle by no more than 1e-12 still
    // counts as touching.
    if (!SCRealGreater(SCRealAbs(h - r), kNumericZero))
        return foot;
    if (SCRealGreater(SCRealAbs(h), SCRealAbs(r))) {
        SetStatus(status, -1);
        return foot;
    }
    // h is at most |r| here, so the root is real: r = 5 and h = 3 step 4 from the foot.
    const SCReal s = SCRealSqrt(r * r - h * h);
    return s_point(foot + (SCReal(side) * s) * L.normal.UnitNormal());
}

s_point IntersectCircles(const s_vector& c1, SCReal r1, const s_vector& c2, SCReal r2, int side, int* status,
                         const s_vector& q)
{
    SetStatus(status, 0);
    const SCReal dist = PointDistance(c1, c2);
    if (IsBelow(dist, kNumericZero)) {
        if (SCRealGreater(SCRealAbs(r1 - r2), kNumericZero))
            SetStatus(status, -1);
        return s_point(c1 + r1 * (q - c1).Normalized());
    }
    const bool outside = IsBelow(dist - r1 - r2, kNumericZero);
    const bool inside = IsBelow(dist - SCRealAbs(r1 - r2), kNumericZero);
    // Touching circles must be settled here: their h2 is near zero, which the test further down
    // reports as a miss.
    if (outside || inside) {
        const s_vector u = (c2 - c1).Normalized();
        // The first circle lies inside the second: its touching point faces away.
        if (outside || SCRealGreater(r1, r2))
            return s_point(c1 + r1 * u);
        return s_point(c1 - r1 * u);
    }
    // a is the distance from c1 to the common chord: radii 3 and 4 with dist 5 give a = 1.8 and h
    // = 2.4.
    const SCReal a = SCReal(0.5) * (dist + (r1 * r1 - r2 * r2) * dist.Reciprocal());
    const SCReal h2 = r1 * r1 - a * a;
    if (SCRealLess(h2, kNumericZero)) {
        SetStatus(status, -1);
        return s_point();
    }
    const SCReal h = SCRealSqrt(h2);
    const s_vector n = LineThroughPoints(c1, c2, s_line::ConstructFromCoefficients(1.0, 0.0, 0.0)).normal;
    const s_vector w = n.UnitNormal();  // -(c2 - c1) / dist
    return s_point(c1 - a * w + (SCReal(side) * h) * n);
}
