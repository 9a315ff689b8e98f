/*
 * Computes lengths, angles, distances and crossings from a few shared steps: coordinate
 * differences, dot and cross products, and SquaredLength. Length flattens short vectors to 0, and
 * Normalize, UnitNormal, PointDistance and AngleAtVertex inherit that cutoff. DistanceToSegment
 * and SegmentsIntersect take the root of SquaredLength directly, so small gaps keep their size.
 * Nothing is shared between calls, and only Normalize changes its object.
 */
#include "numeric/s_vector.h"

// Vector, point and segment measures. Each follows the SCReal operations in
// a fixed order, because callers compare results against thresholds and
// rely on the exact handling of tiny and non-finite values.

namespace {

// Length compares this with a squared sum, SegmentsIntersect with a cross product as well as with
// distances, so changing it moves several cutoffs of different scale.
constexpr double kZero = SCReal::ZeroTolerance;  // lengths and distances
constexpr double kVertexTolerance = 1e-8;        // AngleAtVertex
constexpr double kTinySquared = 1e-20;           // squared segment length

SCReal SquaredLength(s_vector v)
{
    return SCRealAdd(SCRealMultiply(v.x, v.x), SCRealMultiply(v.y, v.y));
}

}  // namespace

SCReal s_vector::GetCoordinate(int i) const
{
    if (i == 0)
        return x;
    if (i == 1)
        return y;
    return SCReal(0.0);
}

SCReal s_vector::Length() const
{
    const SCReal s = SquaredLength(*this);
    // Stored-double comparison: an infinite sum (stored 1.0) takes the root.
    if (SCRealGreater(s, kZero))
        return SCRealSqrt(s);
    return SCReal(0.0);
}

void s_vector::Normalize()
{
    const SCReal l = Length();
    // For finite coordinates Length gives either 0 or more than 1e-6, so the reciprocal below is
    // not taken of a tiny number.
    if (SCRealGreater(l, kZero)) {
        const SCReal f = SCRealMultiply(SCReal(1.0), l.Reciprocal());
        x = SCRealMultiply(x, f);
        y = SCRealMultiply(y, f);
        return;
    }
    x = SCReal(1.0);
    y = SCReal(0.0);
}

s_vector s_vector::Normalized() const
{
    s_vector v = *this;
    v.Normalize();
    return v;
}

s_vector s_vector::UnitNormal() const
{
    s_vector n(y.Negated(), x);
    n.Normalize();
    return n;
}

SCReal s_vector::MaxAbsCoordinate() const
{
    const SCReal a = SCRealAbs(x);
    const SCReal b = SCRealAbs(y);
    return SCRealGreater(b, a) ? b : a;
}

SCReal s_vector::GetAngle(s_vector v)
{
    // A negative angle is lifted by one full turn: (0, -1) goes from -pi/2 to 3pi/2.
    SCReal t = SCRealATan2(v.y, v.x);
    if (SCRealLess(t, SCReal(0.0)))
        t.AddInPlace(SCReal(SCReal::TwoPi));
    return t;
}

SCReal s_vector3D::GetCoordinate(int i) const
{
    switch (i) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        return SCReal(0.0);
    }
}

s_vector3D s_vector3D::Sum(s_vector3D a, s_vector3D b)
{
    return s_vector3D(SCRealAdd(a.x, b.x), SCRealAdd(a.y, b.y), SCRealAdd(a.z, b.z));
}

s_vector3D s_vector3D::Cross(s_vector3D a, s_vector3D b)
{
    return s_vector3D(SCRealSubtract(SCRealMultiply(a.y, b.z), SCRealMultiply(a.z, b.y)),
                      SCRealSubtract(SCRealMultiply(a.z, b.x), SCRealMultiply(a.x, b.z)),
                      SCRealSubtract(SCRealMultiply(a.x, b.y), SCRealMultiply(a.y, b.x)));
}

s_vector3D ScalarTimesNumericVector3D(SCReal k, s_vector3D v)
{
    return s_vector3D(SCRealMultiply(k, v.x), SCRealMultiply(k, v.y), SCRealMultiply(k, v.z));
}

SCReal AngleBetweenVectors(s_vector u, s_vector v)
{
    // Both angles lie in [0, 2pi), so their difference is above -2pi and one added turn is enough:
    // u at 3pi/2 and v at pi/2 give -pi, then pi.
    SCReal a = SCRealSubtract(s_vector::GetAngle(v), s_vector::GetAngle(u));
    if (SCRealLess(a, SCReal(0.0)))
        a.AddInPlace(SCReal(SCReal::TwoPi));
    return a;
}

SCReal PointDistance(s_vector p, s_vector q) { return s_vector::Difference(p, q).Length(); }

SCReal AngleAtVertex(s_vector p, s_vector vertex, s_vector q)
{
    const s_vector u = s_vector::Difference(p, vertex);
    const s_vector w = s_vector::Difference(q, vertex);
    const SCReal lu = u.Length();
    const SCReal lw = w.Length();
    if (SCRealLess(SCRealAbs(lu), kVertexTolerance) || SCRealLess(SCRealAbs(lw), kVertexTolerance))
        return SCReal(0.0);
    // The cosine of the angle. Rounding can push it slightly past 1 or -1 for parallel directions,
    // so both ends are answered before SCRealACos is reached.
    const SCReal r = SCRealMultiply(s_vector::Dot(u, w), SCRealMultiply(lu, lw).Reciprocal());
    if (SCRealGreaterEqual(r, SCReal(1.0)))
        return SCReal(0.0);
    if (SCRealLessEqual(r, SCReal(-1.0)))
        return SCReal(SCReal::Pi);
    return SCRealACos(r);
}

s_point MidpointOfPoints(const s_vector& a, const s_vector& b)
{
    return s_point(ScalarTimesNumericVector(SCReal(0.5), a + b));
}

s_point InterpolatePoints(const s_vector& a, const s_vector& b, double t)
{
    const SCReal s(1.0 - t);
    const SCReal u(t);
    return s_point(SCRealAdd(SCRealMultiply(u, b.x), SCRealMultiply(s, a.x)),
                   SCRealAdd(SCRealMultiply(u, b.y), SCRealMultiply(s, a.y)));
}

// The signs of d.u and d.w tell where p projects: different signs mean between the ends, both
// positive beyond b, neither positive before a. With a = (0, 0) and b = (4, 0), p = (1, 3) gives 4
// and -12, hence the carrier distance 3; p = (6, 0) gives 24 and 8, hence 2 from b. When a equals
// b both tests fail and the distance to a is returned, so the substitute normal (1, 0) goes
// unused.
SCReal PointSegmentDistance(s_vector p, s_vector a, s_vector b)
{
    const s_vector d = s_vector::Difference(b, a);
    const s_vector n = d.UnitNormal();
    const s_vector u = s_vector::Difference(p, a);
    const s_vector w = s_vector::Difference(p, b);
    const bool s1 = SCRealGreater(s_vector::Dot(d, u), SCReal(0.0));
    const bool s2 = SCRealGreater(s_vector::Dot(d, w), SCReal(0.0));
    // p projects onto the segment: the distance to its carrier.
    if (s1 != s2)
        return SCRealAbs(s_vector::Dot(u, n));
    return s1 ? w.Length() : u.Length();
}

SCReal DistanceToSegment(const s_vector& p, const s_vector& a, const s_vector& b)
{
    const s_vector w = s_vector::Difference(a, p);
    const s_vector d = s_vector::Difference(b, a);
    const SCReal q = SquaredLength(d);
    if (SCRealLess(q, kTinySquared))
        return SCRealSqrt(SquaredLength(w));
    // w runs from p to a, hence the negation. For p = (1, 3), a = (0, 0), b = (4, 0): w = (-1,
    // -3), t = 4/16 = 0.25, and w + t d = (0, -3) has length 3.
    SCReal t = SCRealMultiply(SCRealAdd(SCRealMultiply(w.x, d.x), SCRealMultiply(w.y, d.y)).Negated(),
                              q.Reciprocal());
    if (SCRealLess(t, SCReal(0.0)))
        t = SCReal(0.0);
    else if (SCRealGreater(t, SCReal(1.0)))
        t = SCReal(1.0);
    return SCRealSqrt(SquaredLength(s_vector::Sum(w, ScalarTimesNumericVector(t, d))));
}

bool PointOnSegment(s_vector p, s_vector a, s_vector b)
{
    // The slack grows with the square of a small sideways offset. Between (0, 0) and (2, 0), the
    // point (1, 1e-7) has slack near 1e-14 and passes, while (1, 1e-5) has about 1e-10 and fails.
    const SCReal slack = SCRealSubtract(SCRealAdd(PointDistance(p, a), PointDistance(p, b)), PointDistance(a, b));
    return SCRealLessEqual(SCRealAbs(slack), kZero);
}

int SegmentsIntersect(const s_vector& a1, const s_vector& a2, const s_vector& b1, const s_vector& b2)
{
    const s_vector da = s_vector::Difference(a2, a1);
    const s_vector db = s_vector::Difference(b2, b1);
    const s_vector w = s_vector::Difference(b1, a1);
    const auto within = [](SCReal distance) { return SCRealLessEqual(distance, kZero); };
    const SCReal den = s_vector::Cross(db, da);
    if (SCRealLess(SCRealAbs(den), kZero)) {
        // Parallel carriers: they meet only where an end lies on the other.
        if (within(DistanceToSegment(b1, a1, a2)) || within(DistanceToSegment(b2, a1, a2)))
            return 2;
        if (within(DistanceToSegment(a1, b1, b2)))
            return 1;
        return within(DistanceToSegment(a2, b1, b2)) ? 1 : 0;
    }
    // Solves a1 + t da = b1 + u db by crossing both sides with db and with da. For (0, 0)-(2, 2)
    // and (0, 2)-(2, 0), den is 8 and both cross products are 4, so t = u = 0.5.
    const SCReal inv = den.Reciprocal();
    const SCReal t = SCRealMultiply(s_vector::Cross(db, w), inv);
    const SCReal u = SCRealMultiply(s_vector::Cross(da, w), inv);
    const SCReal zero(0.0);
    const SCReal one(1.0);
    // The tests are strict, so t or u of exactly 0 or 1, a touch at an end, still counts as
    // meeting.
    if (SCRealLess(t, zero) || SCRealGreater(t, one) || SCRealLess(u, zero) || SCRealGreater(u, one))
        return 0;
    const s_vector crossing = s_vector::Sum(a1, ScalarTimesNumericVector(t, da));
    // PointDistance would not do here: it turns gaps up to 1e-6 into 0, and crossings merely near
    // an end of b would return 2.
    const auto rootDistance = [](s_vector p, s_vector q) {
        return SCRealSqrt(SquaredLength(s_vector::Difference(p, q)));
    };
    if (within(rootDistance(crossing, b1)) || within(rootDistance(crossing, b2)))
        return 2;
    return 1;
}
