#include "numeric/LinePlacement.h"

#include "numeric/NumericTolerances.h"
#include "numeric/transform.h"

namespace {

constexpr double kParallelSine = 1e-6;  // normals closer than this are parallel

s_line XAxisNormalLine() { return s_line::ConstructFromCoefficients(1.0, 0.0, 0.0); }

// d turned a quarter turn counterclockwise, of unit length.
s_vector LeftNormal(const s_vector& d) { return UnitDirection(d).UnitNormal(); }

}  // namespace

s_vector UnitDirection(const s_vector& d)
{
    // Normalize turns any vector shorter than 1e-6 into (1, 0); a short d is
    // first scaled up by its max-norm, so that points 1e-11 apart still give
    // their true direction.
    if (SCRealGreater(s_vector::Dot(d, d), kNumericZero))
        return d.Normalized();
    const SCReal size = d.MaxAbsCoordinate();
    if (!SCRealGreater(size, 0.0))
        return d.Normalized();
    return (SCReal(1.0 / size.value) * d).Normalized();
}

s_line LineThroughPoints(const s_vector& p1, const s_vector& p2, const s_line& fallback)
{
    return OrientedLineThroughPoints(p1, p2, 1, fallback);
}

s_line OrientedLineThroughPoints(const s_vector& p1, const s_vector& p2, int orient, const s_line& fallback)
{
    const s_vector d = orient > 0 ? p2 - p1 : p1 - p2;
    const s_vector n = SCRealLess(d.MaxAbsCoordinate(), kNumericZero) ? fallback.normal : LeftNormal(d);
    return s_line::FromNormalAndPoint(n, p1);
}

s_line RotatedLineThroughPoint(const s_line& L, SCReal angle, const s_vector& p)
{
    const s_vector n = TransformVector(RotationTransform(angle), L.normal);
    return s_line::FromNormalAndPoint(n, p);
}

s_line OffsetLine(const s_line& L, SCReal d)
{
    return s_line::ConstructNormalOffset(L.normal, L.constant - d);
}

s_line LineAtAngleAndDistance(const s_line& L, SCReal angle, const s_vector& p, SCReal d)
{
    return OffsetLine(RotatedLineThroughPoint(L, angle, p), d.Negated());
}

s_line LineWithDirectionAtDistance(const s_vector& v, const s_vector& p, SCReal d)
{
    return OffsetLine(s_line::FromNormalAndPoint(LeftNormal(v), p), d.Negated());
}

s_line ParallelLineAtDistanceFromPoint(const s_vector& p, SCReal d, const s_line& L)
{
    const s_vector n = L.normal;
    const s_line through = s_line::ConstructNormalOffset(n, s_vector::Dot(n.Negated(), p));
    return OffsetLine(through, d.Negated());
}

s_point ProjectPointOntoLine(const s_vector& p, const s_line& L)
{
    return s_point(p - LineEquationValue(p, L) * L.normal);
}

s_point ReflectPointInLine(const s_vector& p, const s_line& L)
{
    const s_vector foot = ProjectPointOntoLine(p, L);
    return s_point(p + SCReal(2.0) * (foot - p));
}

s_point IntersectLines(const s_line& L1, const s_line& L2, int* status, const s_vector& q)
{
    SetStatus(status, 0);
    const SCReal a1 = L1.normal.x, b1 = L1.normal.y, c1 = L1.constant;
    const SCReal a2 = L2.normal.x, b2 = L2.normal.y;
    const SCReal det = s_vector::Cross(L1.normal, L2.normal);
    if (IsBelow(det, kParallelSine)) {
        // Orient both normals alike before comparing constants, so that one
        // line given with opposite normals counts as coinciding.
        const bool opposite = SCRealLess(s_vector::Dot(L1.normal, L2.normal), 0.0);
        const SCReal c2 = opposite ? L2.constant.Negated() : L2.constant;
        if (!IsBelow(c1 - c2, kNumericZero))
            SetStatus(status, 1);
        return ProjectPointOntoLine(q, L1);
    }
    const SCReal c2 = L2.constant;
    const SCReal r = det.Reciprocal();
    return s_point(r * (b1 * c2 - b2 * c1), r * (a2 * c1 - a1 * c2));
}

s_line LineAtDistancesFromPoints(const s_vector& p1, SCReal d1, const s_vector& p2, SCReal d2, int choice,
                                 int* status, const s_line& fallback)
{
    SetStatus(status, 0);
    if (IsBelow(d1, kNumericZero) && IsBelow(d2, kNumericZero))
        return OrientedLineThroughPoints(p1, p2, choice, fallback);
    const s_vector D = choice == 1 ? p2 - p1 : p1 - p2;
    const SCReal e = choice == 1 ? d1 - d2 : d2 - d1;
    const SCReal q = s_vector::Dot(D, D);
    if (IsBelow(q, kNumericZero)) {
        if (IsBelow(e, kNumericZero))
            return ParallelLineAtDistanceFromPoint(p1, d1, fallback);
        SetStatus(status, 1);
        return fallback;
    }
    const SCReal k = e * q.Reciprocal();
    const SCReal disc = q - e * e;
    if (SCRealLess(disc, -kNumericZero)) {
        SetStatus(status, 1);
        return fallback;
    }
    const SCReal t = IsBelow(disc, kNumericZero) ? SCReal(0.0) : SCRealSqrt(disc) * q.Reciprocal();
    // -k D + t D-perp has length 1 by construction.
    const SCReal A = (k * D.x + t * D.y).Negated();
    const SCReal B = t * D.x - k * D.y;
    // With d2 = 0 the line passes exactly through p2.
    const SCReal c = IsBelow(d2, kNumericZero) ? (A * p2.x + B * p2.y).Negated() : d1 - (A * p1.x + B * p1.y);
    return s_line::ConstructFromCoefficients(A, B, c);
}

int SideOfLine(const s_vector& p1, const s_vector& p2, const s_vector& q)
{
    const s_line L = LineThroughPoints(p1, p2, XAxisNormalLine());
    return SCRealLess(s_vector::Dot(L.normal, q - p1), 0.0) ? -1 : 1;
}

s_vector BisectorDirection(const s_vector& a, const s_vector& b)
{
    const s_vector s = a + b;
    if (SCRealLess(s.MaxAbsCoordinate(), kNumericZero))
        return a;
    return UnitDirection(s);
}

s_line PerpendicularBisector(const s_vector& p1, const s_vector& p2, const s_line& fallback)
{
    const s_vector d = p2 - p1;
    if (SCRealLess(d.MaxAbsCoordinate(), kNumericZero))
        return s_line::FromNormalAndPoint(fallback.normal, p1);
    return s_line::FromNormalAndPoint(UnitDirection(d), SCReal(0.5) * (p1 + p2));
}

s_line AngleBisectorLine(const s_line& L1, int o1, const s_line& L2, int o2)
{
    const s_vector n1 = o1 == -1 ? L1.normal.Negated() : L1.normal;
    const s_vector n2 = o2 == -1 ? L2.normal.Negated() : L2.normal;
    // The bisector is where n1.X + c1 = n2.X + c2, so its normal lies along
    // n1 - n2. Turning n1 + n2 gives the same line and orientation, but
    // loses all accuracy when the normals are nearly opposite; then n1 - n2
    // is used, oriented as the turned sum would be.
    const s_vector sum = n1 + n2;
    const s_vector difference = n1 - n2;
    s_vector normal = BisectorDirection(n1, n2).UnitNormal();
    if (SCRealLess(sum.MaxAbsCoordinate(), difference.MaxAbsCoordinate())) {
        normal = UnitDirection(difference);
        // Turning the sum gives a normal whose dot with the difference is
        // 2 Cross(n2, n1): reverse the difference when that is negative.
        if (SCRealLess(s_vector::Cross(n2, n1), 0.0))
            normal = normal.Negated();
    }
    const s_point origin;
    int status = 0;
    s_vector X = IntersectLines(L1, L2, &status, origin);
    if (status != 0)
        X = SCReal(0.5) * (ProjectPointOntoLine(origin, L1) + ProjectPointOntoLine(origin, L2));
    return s_line::FromNormalAndPoint(normal, X);
}
