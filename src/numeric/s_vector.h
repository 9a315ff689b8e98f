#pragma once

// Numeric two-dimensional vectors and points, three-dimensional vectors,
// segments, and the free operations on them.
//
// A point and a vector hold the same data; the type only tells which one is
// meant, and every s_vector operation applies to points (the length of a
// point is its distance from the origin). All arithmetic is SCReal
// arithmetic in the order stated, so non-finite coordinates travel through
// by SCReal's rules. Nothing here allocates or throws.

#include "numeric/SCReal.h"
#include "numeric/s_geometry.h"

struct s_region;

struct s_vector : s_geometry {
    SCReal x;
    SCReal y;

    // (0, 0).
    s_vector() = default;
    s_vector(SCReal x_, SCReal y_) : x(x_), y(y_) {}

    static s_vector ConstructFromCoordinates(SCReal x, SCReal y) { return s_vector(x, y); }
    static s_vector ConstructCopy(const s_vector& v) { return v; }

    SCReal GetY() const { return y; }
    // x for i = 0, y for i = 1, finite 0 for any other i.
    SCReal GetCoordinate(int i) const;

    // In-place arithmetic; each returns true.
    bool AddInPlace(s_vector v)
    {
        x = SCRealAdd(x, v.x);
        y = SCRealAdd(y, v.y);
        return true;
    }
    bool SubtractInPlace(s_vector v)
    {
        x = SCRealSubtract(x, v.x);
        y = SCRealSubtract(y, v.y);
        return true;
    }
    // Coordinate on the left: x * k, y * k.
    bool ScaleInPlace(SCReal k)
    {
        x = SCRealMultiply(x, k);
        y = SCRealMultiply(y, k);
        return true;
    }
    // Scales to length 1; a vector of length 0 (shorter than 1e-6, see
    // Length) becomes (1, 0).
    void Normalize();

    // sqrt(x*x + y*y) when x*x + y*y > 1e-12 (stored-double comparison),
    // else finite 0: so (1e-7, 0) has length 0, an infinite coordinate gives
    // plus infinity and an indeterminate one gives 0.
    SCReal Length() const;
    // A normalised copy.
    s_vector Normalized() const;
    // (-y, x) normalised: a quarter turn counterclockwise; (0, 0) gives (1, 0).
    s_vector UnitNormal() const;
    s_vector Negated() const { return s_vector(x.Negated(), y.Negated()); }
    // The larger of |x| and |y| (ties give |x|).
    SCReal MaxAbsCoordinate() const;

    static s_vector Sum(s_vector a, s_vector b) { return s_vector(SCRealAdd(a.x, b.x), SCRealAdd(a.y, b.y)); }
    static s_vector Difference(s_vector a, s_vector b)
    {
        return s_vector(SCRealSubtract(a.x, b.x), SCRealSubtract(a.y, b.y));
    }
    // a.x*b.x + a.y*b.y.
    static SCReal Dot(s_vector a, s_vector b)
    {
        return SCRealAdd(SCRealMultiply(a.x, b.x), SCRealMultiply(a.y, b.y));
    }
    // a.x*b.y - a.y*b.x.
    static SCReal Cross(s_vector a, s_vector b)
    {
        return SCRealSubtract(SCRealMultiply(a.x, b.y), SCRealMultiply(a.y, b.x));
    }
    // Exact equality of the stored doubles (SCRealNotEqual on each
    // coordinate), no tolerance and no look at the kinds: (1, 0) equals
    // (plus infinity, 0), whose stored value is 1.0.
    static bool Equal(s_vector a, s_vector b)
    {
        return !SCRealNotEqual(a.x, b.x) && !SCRealNotEqual(a.y, b.y);
    }
    // Direction angle in [0, 2pi); the zero vector gives pi/2.
    static SCReal GetAngle(s_vector v);
};

struct s_point : s_vector {
    s_point() = default;
    s_point(SCReal x_, SCReal y_) : s_vector(x_, y_) {}
    explicit s_point(const s_vector& v) : s_vector(v.x, v.y) {}

    static s_point ConstructFromVector(const s_vector& v) { return s_point(v); }
};

struct s_vector3D : s_geometry {
    SCReal x;
    SCReal y;
    SCReal z;

    s_vector3D() = default;
    s_vector3D(SCReal x_, SCReal y_, SCReal z_) : x(x_), y(y_), z(z_) {}

    static s_vector3D ConstructFromCoordinates(SCReal x, SCReal y, SCReal z) { return s_vector3D(x, y, z); }
    static s_vector3D ConstructCopy(const s_vector3D& v) { return v; }

    // x, y, z for i = 0, 1, 2; finite 0 otherwise.
    SCReal GetCoordinate(int i) const;

    static s_vector3D Sum(s_vector3D a, s_vector3D b);
    static s_vector3D Cross(s_vector3D a, s_vector3D b);
};

// A plain pair of points: the ends of a segment for clipping, for sampled
// graphs and for the drawing layer.
struct s_segment {
    s_point start;
    s_point end;

    s_segment() = default;
    s_segment(const s_point& a, const s_point& b) : start(a), end(b) {}

    static s_segment ConstructFromCoordinates(const SCReal& x1, const SCReal& y1, const SCReal& x2,
                                              const SCReal& y2)
    {
        return s_segment(s_point(x1, y1), s_point(x2, y2));
    }
    static s_segment ConstructFromPoints(const s_point& a, const s_point& b) { return s_segment(a, b); }

    s_point GetStart() const { return start; }
    s_point GetEnd() const { return end; }

    // The segment clipped to the region (Cohen-Sutherland, one edge per
    // pass, at most five passes). visible is true when some part lies in the
    // region. A segment with a non-finite end (kind or stored double) is
    // returned unchanged and not visible. Defined with s_region.
    s_segment ClipToRegion(const s_region& region, bool& visible) const;
};

// k * v, coordinate by coordinate.
inline s_vector ScalarTimesNumericVector(SCReal k, s_vector v)
{
    return s_vector(SCRealMultiply(k, v.x), SCRealMultiply(k, v.y));
}
// Also k * v (the scalar on the left of each product).
inline s_vector NumericVectorTimesScalar(s_vector v, SCReal k) { return ScalarTimesNumericVector(k, v); }

// Counterclockwise angle from u to v, in [0, 2pi).
SCReal AngleBetweenVectors(s_vector u, s_vector v);
// Length of p - q.
SCReal PointDistance(s_vector p, s_vector q);
// Unsigned angle at vertex between the directions to p and q, in [0, pi];
// finite 0 when p or q lies within 1e-8 of the vertex.
SCReal AngleAtVertex(s_vector p, s_vector vertex, s_vector q);
// (1 - t) a + t b; t outside [0, 1] extrapolates.
s_point InterpolatePoints(const s_vector& a, const s_vector& b, double t);
// (a + b) * 0.5, so infinite and indeterminate coordinates travel by
// SCReal's rules (the midpoint of +inf and -inf is indeterminate).
s_point MidpointOfPoints(const s_vector& a, const s_vector& b);

s_vector3D ScalarTimesNumericVector3D(SCReal k, s_vector3D v);

// Distance from p to the segment a b by end-side tests.
SCReal PointSegmentDistance(s_vector p, s_vector a, s_vector b);
// Distance from p to the segment a b by clamped projection (the distance to
// a when |b - a|^2 < 1e-20).
SCReal DistanceToSegment(const s_vector& p, const s_vector& a, const s_vector& b);
// |p a| + |p b| - |a b| within 1e-12.
bool PointOnSegment(s_vector p, s_vector a, s_vector b);
// 0 when the segments a1 a2 and b1 b2 do not meet; otherwise 1, or 2 when
// they meet at an end of b1 b2 (or overlap on a parallel carrier). Callers
// use only whether the result is 0.
int SegmentsIntersect(const s_vector& a1, const s_vector& a2, const s_vector& b1, const s_vector& b2);

// Shorthands for the operations above.
inline s_vector operator+(s_vector a, s_vector b) { return s_vector::Sum(a, b); }
inline s_vector operator-(s_vector a, s_vector b) { return s_vector::Difference(a, b); }
inline s_vector operator-(s_vector a) { return a.Negated(); }
inline s_vector operator*(SCReal k, s_vector v) { return ScalarTimesNumericVector(k, v); }
