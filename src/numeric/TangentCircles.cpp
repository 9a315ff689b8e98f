#include "numeric/TangentCircles.h"

#include "numeric/LinePlacement.h"
#include "numeric/LinearSystems.h"
#include "numeric/NumericTolerances.h"

#include <algorithm>
#include <cmath>

namespace {

// Centres whose spanned parallelogram is this small against the product of
// the sides count as collinear (a sine of about 1e-6).
constexpr double kCollinearSine = 1e-6;

// row . (X, Y, R) = rhs.
struct Plane {
    s_vector3D row;
    SCReal rhs;
};

// The difference of |X - Pi| = R + si ri and |X - Pj| = R + sj rj.
Plane CirclePairPlane(const s_vector& Pi, SCReal ri, int si, const s_vector& Pj, SCReal rj, int sj)
{
    const s_vector D = Pj - Pi;
    const SCReal two = 2.0;
    const SCReal rz = two * (SCReal(sj) * rj - SCReal(si) * ri);
    return {s_vector3D(two * D.x, two * D.y, rz), (ri - rj) * (ri + rj) + s_vector::Dot(D, Pj + Pi)};
}

// n.X + c = t (R + d) with mode not 0, n.X + c = t d with mode 0.
Plane LinePlane(const s_line& L, SCReal d, int mode, int t)
{
    const SCReal rz = mode != 0 ? SCReal(-t) : SCReal(0.0);
    return {s_vector3D(L.normal.x, L.normal.y, rz), SCReal(t) * d - L.constant};
}

s_circle CircleOf(const s_vector3D& v) { return s_circle::ConstructCenterRadius(s_vector(v.x, v.y), v.z); }

s_circle DefaultCircle() { return s_circle::FromCenterRadius(0.0, 0.0, 1.0); }

// The circle object's quadric against the line of two planes.
int MeetTangency(const Plane& p1, const Plane& p2, const s_vector& P, SCReal r, int mode, s_vector3D* s1,
                 s_vector3D* s2)
{
    int status = 0;
    return LineMeetsTangencyCondition(p1.row, p1.rhs, p2.row, p2.rhs, s_vector3D(P.x, P.y, r.Negated()), 0.0,
                                      mode, s1, s2, &status);
}

bool IsFinitePoint(const s_vector3D& v)
{
    return IsFiniteNumber(v.x) && IsFiniteNumber(v.y) && IsFiniteNumber(v.z);
}

// Picks among the n candidates: one must have a radius not below 0, two
// are filtered by admissible, and when both pass preferFirst decides.
template <class Admissible, class PreferFirst>
s_circle ChooseCandidate(int n, const s_vector3D& s1, const s_vector3D& s2, Admissible admissible,
                         PreferFirst preferFirst, int* status)
{
    SetStatus(status, 0);
    if (n == 1 && IsFinitePoint(s1) && !SCRealLess(s1.z, 0.0))
        return CircleOf(s1);
    if (n == 2) {
        const bool ok1 = IsFinitePoint(s1) && admissible(s1.z);
        const bool ok2 = IsFinitePoint(s2) && admissible(s2.z);
        if (ok1 && ok2)
            return preferFirst(CircleOf(s1)) ? CircleOf(s1) : CircleOf(s2);
        if (ok1)
            return CircleOf(s1);
        if (ok2)
            return CircleOf(s2);
    }
    SetStatus(status, 1);
    return DefaultCircle();
}

bool PositiveRadius(SCReal R) { return SCRealGreater(R, 0.0); }

// The figures are solved with the origin moved to one of their points, so
// that the quadratic of the tangency condition sees coordinates of the
// figure's own size, not of its distance from the origin.
s_line Shifted(const s_line& L, const s_vector& origin)
{
    return s_line(L.normal, L.constant + s_vector::Dot(L.normal, origin));
}

// Moves a found circle back; a failure keeps the documented default circle.
s_circle Unshifted(s_circle c, const s_vector& origin, int found, int* status)
{
    SetStatus(status, found);
    if (found == 0)
        c.center = s_point(c.center + origin);
    return c;
}

// The plane with its row scaled to unit length: rows built from differences
// of centres carry the figure's scale, which must not reach the tests for
// parallel planes and vanishing pivots.
bool NormalizePlane(s_vector3D& row, SCReal& rhs)
{
    const SCReal length = SCRealSqrt(row.x * row.x + row.y * row.y + row.z * row.z);
    if (!SCRealGreater(length, 0.0) || !IsFiniteNumber(length))
        return false;
    const SCReal k = length.Reciprocal();
    row = ScalarTimesNumericVector3D(k, row);
    rhs = rhs * k;
    return true;
}

}  // namespace

s_vector3D SolveThreeLinearEquations(const s_vector3D& a1, SCReal b1, const s_vector3D& a2, SCReal b2,
                                     const s_vector3D& a3, SCReal b3, int* status)
{
    SCReal A[9] = {a1.x, a1.y, a1.z, a2.x, a2.y, a2.z, a3.x, a3.y, a3.z};
    SCReal b[3] = {b1, b2, b3};
    SCReal x[3] = {0.0, 0.0, 0.0};
    int singular = 0;
    SolveLinearSystem(3, A, b, x, &singular, 3);
    SetStatus(status, singular);
    return s_vector3D(x[0], x[1], x[2]);
}

void LineOfTwoPlanes(const s_vector3D& a1, SCReal b1, const s_vector3D& a2, SCReal b2, s_vector3D* point,
                     s_vector3D* direction, int* status)
{
    s_vector3D n1 = a1, n2 = a2;
    SCReal c1 = b1, c2 = b2;
    if (!NormalizePlane(n1, c1) || !NormalizePlane(n2, c2)) {
        SetStatus(status, 1);
        return;
    }
    *direction = s_vector3D::Cross(n1, n2);
    // The third row makes the solution the line's point nearest the origin.
    *point = SolveThreeLinearEquations(n1, c1, n2, c2, *direction, 0.0, status);
}

int SolveQuadratic(SCReal a, SCReal b, SCReal c, SCReal* t1, SCReal* t2)
{
    if (SCRealGreater(SCRealAbs(a), kNumericZero)) {
        const SCReal D = b * b - SCReal(4.0) * a * c;
        const SCReal h = SCReal(0.5) * a.Reciprocal();
        const SCReal threshold = SCReal(kNumericZero) * SCRealAbs(b);
        if (SCRealLess(D, threshold.Negated()))
            return 0;
        if (SCRealLess(SCRealAbs(D), threshold)) {
            *t1 = b.Negated() * h;
            return 1;
        }
        // A plain square root: a discriminant below the SCReal zero tolerance
        // still counts when b is small (1e-20 gives roots +-1e-10).
        const SCReal s = D.kind == SCReal::Finite ? SCReal(std::sqrt(std::max(D.value, 0.0))) : SCRealSqrt(D);
        // -b and the root are added with equal signs only; the other root is
        // c / (a t), so b^2 >> |4ac| loses no digits to cancellation.
        const bool negativeB = SCRealLess(b, 0.0);
        const SCReal q = negativeB ? b.Negated() + s : b.Negated() - s;
        const SCReal near = q * h;
        const SCReal far = q.value == 0.0 ? near : SCReal(2.0) * c * q.Reciprocal();
        *t1 = negativeB ? near : far;
        *t2 = negativeB ? far : near;
        return 2;
    }
    const SCReal root = SCRealGreater(SCRealAbs(b), kNumericZero) ? c.Negated() * b.Reciprocal() : SCReal(0.0);
    *t1 = root;
    *t2 = root;
    return 1;
}

namespace {

// Intersects the line of two planes with a t^2 + b t + c = 0 in its
// parameter, the coefficients given by a function of (point, direction).
template <class Coefficients>
int LineMeetsQuadric(const s_vector3D& a1, SCReal b1, const s_vector3D& a2, SCReal b2, Coefficients coefficients,
                     s_vector3D* s1, s_vector3D* s2, int* status)
{
    s_vector3D p, e;
    int planeStatus = 0;
    LineOfTwoPlanes(a1, b1, a2, b2, &p, &e, &planeStatus);
    SetStatus(status, planeStatus);
    if (planeStatus != 0)
        return 0;
    // A unit direction keeps the quadratic's coefficients at the scale of
    // the figure: the cross product of nearly parallel planes is tiny, and
    // its square would fall below the test for a vanishing leading term.
    const SCReal length = SCRealSqrt(e.x * e.x + e.y * e.y + e.z * e.z);
    if (!SCRealGreater(length, 0.0) || !IsFiniteNumber(length)) {
        SetStatus(status, 1);
        return 0;
    }
    e = ScalarTimesNumericVector3D(length.Reciprocal(), e);
    SCReal a, b, c;
    coefficients(p, e, a, b, c);
    SCReal t1 = 0.0, t2 = 0.0;
    const int n = SolveQuadratic(a, b, c, &t1, &t2);
    *s1 = s_vector3D::Sum(p, ScalarTimesNumericVector3D(t1, e));
    *s2 = s_vector3D::Sum(p, ScalarTimesNumericVector3D(t2, e));
    return n;
}

}  // namespace

int LineMeetsCone(const s_vector3D& a1, SCReal b1, const s_vector3D& a2, SCReal b2, const s_vector3D& q, SCReal k,
                  s_vector3D* s1, s_vector3D* s2, int* status)
{
    auto coefficients = [&](const s_vector3D& p, const s_vector3D& e, SCReal& a, SCReal& b, SCReal& c) {
        const s_vector u(p.x - q.x, p.y - q.y);
        const SCReal f = p.z - q.z;
        const s_vector g(e.x, e.y);
        const SCReal two = 2.0;
        a = s_vector::Dot(g, g) - e.z * e.z;
        b = two * s_vector::Dot(u, g) - two * e.z * f;
        c = s_vector::Dot(u, u) - f * f - k * k;
    };
    return LineMeetsQuadric(a1, b1, a2, b2, coefficients, s1, s2, status);
}

int LineMeetsCylinder(const s_vector3D& a1, SCReal b1, const s_vector3D& a2, SCReal b2, const s_vector& centre,
                      SCReal w, s_vector3D* s1, s_vector3D* s2, int* status)
{
    auto coefficients = [&](const s_vector3D& p, const s_vector3D& e, SCReal& a, SCReal& b, SCReal& c) {
        const s_vector u = s_vector(p.x, p.y) - centre;
        const s_vector g(e.x, e.y);
        a = s_vector::Dot(g, g);
        b = SCReal(2.0) * s_vector::Dot(u, g);
        c = s_vector::Dot(u, u) - w * w;
    };
    return LineMeetsQuadric(a1, b1, a2, b2, coefficients, s1, s2, status);
}

int LineMeetsTangencyCondition(const s_vector3D& a1, SCReal b1, const s_vector3D& a2, SCReal b2, s_vector3D q,
                               SCReal k, int mode, s_vector3D* s1, s_vector3D* s2, int* status)
{
    if (mode != 0) {
        q.z = q.z * SCReal(mode);
        return LineMeetsCone(a1, b1, a2, b2, q, 0.0, s1, s2, status);
    }
    const SCReal w2 = k * k + q.z * q.z;
    const SCReal w = SCRealGreater(w2, kNumericZero) ? SCRealSqrt(w2) : w2;
    return LineMeetsCylinder(a1, b1, a2, b2, s_vector(q.x, q.y), w, s1, s2, status);
}

int RadicalSide(const s_circle& C1, const s_circle& C2, const s_circle& C3, const s_circle& C4)
{
    // In coordinates about C1's centre: the radical centre X has equal power
    // |X - Pi|^2 - ri^2 for all three, so 2 (Pi - P1).X = |Pi - P1|^2 - ri^2 + r1^2.
    const s_vector P1 = C1.center;
    s_vector w1 = C2.center - P1;
    const s_vector w2 = C3.center - P1;
    const s_vector P4 = C4.center - P1;
    const SCReal cross = s_vector::Cross(w1, w2);
    if (!SCRealGreater(SCRealAbs(cross), SCReal(kCollinearSine) * w1.Length() * w2.Length())) {
        if (SCRealLess(w1.MaxAbsCoordinate(), kNumericZero))
            w1 = w2;
        return SCRealGreater(s_vector::Cross(w1, P4), 0.0) ? 1 : -1;
    }
    const SCReal r1sq = C1.radius * C1.radius;
    const SCReal half = 0.5;
    const SCReal k2 = half * (s_vector::Dot(w1, w1) - C2.radius * C2.radius + r1sq);
    const SCReal k3 = half * (s_vector::Dot(w2, w2) - C3.radius * C3.radius + r1sq);
    const SCReal inv = cross.Reciprocal();
    const s_vector centre((k2 * w2.y - k3 * w1.y) * inv, (w1.x * k3 - w2.x * k2) * inv);
    const SCReal power = s_vector::Dot(centre, centre) - r1sq;
    const s_vector off = P4 - centre;
    return SCRealGreater(s_vector::Dot(off, off), SCRealAbs(power)) ? 1 : -1;
}

int ApolloniusSolutionSign(const s_vector& centre, SCReal radius, const s_vector& P1, SCReal v1, const s_vector& P2,
                           SCReal v2, const s_vector& P3, SCReal v3)
{
    // About P1: the radical centre X has 2 (Pi - P1).X = |Pi - P1|^2 - vi^2 + v1^2.
    s_vector w1 = P2 - P1;
    const s_vector w2 = P3 - P1;
    const s_vector c = centre - P1;
    const SCReal cross = s_vector::Cross(w1, w2);
    if (!SCRealGreater(SCRealAbs(cross), SCReal(kCollinearSine) * w1.Length() * w2.Length())) {
        if (SCRealLess(w1.MaxAbsCoordinate(), kNumericZero))
            w1 = w2;
        return SCRealGreater(s_vector::Cross(w1, c), 0.0) ? 1 : -1;
    }
    const SCReal v1sq = v1 * v1;
    const SCReal half = 0.5;
    const SCReal k2 = half * (s_vector::Dot(w1, w1) - v2 * v2 + v1sq);
    const SCReal k3 = half * (s_vector::Dot(w2, w2) - v3 * v3 + v1sq);
    const SCReal inv = cross.Reciprocal();
    const s_vector X((k2 * w2.y - k3 * w1.y) * inv, (w1.x * k3 - w2.x * k2) * inv);
    const SCReal power = s_vector::Dot(X, X) - v1sq;
    const s_vector off = X - c;
    const SCReal own = s_vector::Dot(off, off) - radius * radius;
    return SCRealGreater(SCRealAbs(own), SCRealAbs(power)) ? 1 : -1;
}

int SideOfLinePair(const s_vector& p, const s_line& L1, const s_line& L2, const s_vector& q)
{
    int status = 0;
    const s_point X = IntersectLines(L1, L2, &status, s_point());
    const s_vector toQ = q - p;
    if (status != 0)
        return SCRealLess(s_vector::Cross(L1.normal, toQ), 0.0) ? -1 : 1;
    return SCRealLess(s_vector::Dot(X - p, toQ), 0.0) ? -1 : 1;
}

s_circle CircleTangentToThreeCircles(const s_vector& P1, SCReal r1, int s1, const s_vector& P2, SCReal r2, int s2,
                                     const s_vector& P3, SCReal r3, int s3, int choice, int* status)
{
    const s_vector o = P2;
    const s_vector Q1 = P1 - o, Q2(0.0, 0.0), Q3 = P3 - o;
    // The signs come negated: |X - Pi| = R - si ri.
    const Plane a = CirclePairPlane(Q1, r1, -s1, Q2, r2, -s2);
    const Plane b = CirclePairPlane(Q2, r2, -s2, Q3, r3, -s3);
    s_vector3D c1, c2;
    const int n = MeetTangency(a, b, Q2, r2, -s2, &c1, &c2);
    auto preferFirst = [&](const s_circle& first) {
        return ApolloniusSolutionSign(first.center, first.radius, Q1, r1, Q2, r2, Q3, r3) * choice >= 0;
    };
    int found = 0;
    const s_circle c = ChooseCandidate(n, c1, c2, PositiveRadius, preferFirst, &found);
    return Unshifted(c, o, found, status);
}

s_circle CircleTangentToTwoCirclesAndLine(const s_vector& P1, SCReal r1, int s1, const s_vector& P2, SCReal r2,
                                          int s2, const s_line& L, SCReal d, int mode, int t, int choice,
                                          int* status)
{
    const s_vector o = P2;
    const s_vector Q1 = P1 - o, Q2(0.0, 0.0);
    const Plane a = CirclePairPlane(Q1, r1, s1, Q2, r2, s2);
    const Plane b = LinePlane(Shifted(L, o), d, mode, t);
    s_vector3D c1, c2;
    const int n = MeetTangency(a, b, Q2, r2, s2, &c1, &c2);
    // A vanishing radius is no circle here.
    auto admissible = [](SCReal R) { return SCRealGreater(R, kNumericZero); };
    auto preferFirst = [&](const s_circle& first) { return SideOfLine(Q1, Q2, first.center) * choice >= 0; };
    int found = 0;
    const s_circle c = ChooseCandidate(n, c1, c2, admissible, preferFirst, &found);
    return Unshifted(c, o, found, status);
}

s_circle CircleTangentToCircleAndTwoLines(const s_vector& P, SCReal r, int s, const s_line& L1, SCReal d1,
                                          int mode1, int t1, const s_line& L2, SCReal d2, int mode2, int t2,
                                          int choice, int* status)
{
    const s_vector o = P;
    const s_vector Q(0.0, 0.0);
    const s_line M1 = Shifted(L1, o), M2 = Shifted(L2, o);
    const Plane a = LinePlane(M1, d1, mode1, t1);
    const Plane b = LinePlane(M2, d2, mode2, t2);
    s_vector3D c1, c2;
    const int n = MeetTangency(a, b, Q, r, s, &c1, &c2);
    auto preferFirst = [&](const s_circle& first) { return SideOfLinePair(Q, M1, M2, first.center) * choice >= 0; };
    int found = 0;
    const s_circle c = ChooseCandidate(n, c1, c2, PositiveRadius, preferFirst, &found);
    return Unshifted(c, o, found, status);
}

s_circle CircleTangentToThreeLines(const s_line& L1, SCReal d1, int mode1, int t1, const s_line& L2, SCReal d2,
                                   int mode2, int t2, const s_line& L3, SCReal d3, int mode3, int t3,
                                   int* status)
{
    const Plane a = LinePlane(L1, d1, mode1, t1);
    const Plane b = LinePlane(L2, d2, mode2, t2);
    const Plane c = LinePlane(L3, d3, mode3, t3);
    return CircleOf(SolveThreeLinearEquations(a.row, a.rhs, b.row, b.rhs, c.row, c.rhs, status));
}
