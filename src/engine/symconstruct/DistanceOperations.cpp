// The symbolic context's points and lines at given distances: line
// intersections, parallels, line-circle and circle-circle intersections,
// touching points and points on a line or circle at a fresh parameter.
// Compound parts become intermediate variables at fixed places, so the
// names a figure gets do not depend on how often it is solved; divisors
// are not tested, since the numeric twin never places an output where one
// would vanish, and a division by an exact zero only gives a non-finite
// cached value.
#include <cmath>

#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symgeom/SymBaseVector.h"
#include "symbolic/nodes/RVNumeric.h"

namespace {

constexpr double kCoincide = 1e-8;

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
SymScalar Square(const SymScalar& x) { return SymPower(x, Int(2)); }

SymVector Polar(const SymScalar& r, const SymScalar& angle)
{
    return SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(r, angle));
}

}  // namespace

SymPoint SymbolicContext::LineIntersectionPoint(const SymLine& first, const SymLine& second)
{
    const SymScalar k1x = first.GetNormalX(), k1y = first.GetNormalY(), c1 = first.GetOffset();
    const SymScalar k2x = second.GetNormalX(), k2y = second.GetNormalY(), c2 = second.GetOffset();
    // The determinant divides both coordinates and becomes one shared intermediate; it vanishes
    // for parallel lines. For x = 2 and y = 3, with offsets -2 and -3, it is 1 and the result is
    // (2, 3).
    const SymScalar det = IntermediatePhi(SymSubtract(SymMultiply(k1x, k2y), SymMultiply(k1y, k2x)));
    const SymScalar x = SymDivide(SymSubtract(SymMultiply(k1y, c2), SymMultiply(k2y, c1)), det);
    const SymScalar y = SymDivide(SymSubtract(SymMultiply(k2x, c1), SymMultiply(k1x, c2)), det);
    return SymPoint(x, y);
}

SymLine SymbolicContext::ParallelLineAtDistance(const SymLine& line, const SymScalar& s)
{
    const SymVector n = line.GetNormal();
    // A positive s moves the line along its normal. The offset is scaled by the normal's length,
    // so s has to be multiplied by it: normal (0, 2), offset -6 and s = 1 give -8, which takes y =
    // 3 to y = 4.
    return SymLine::ConstructNormalOffset(n, SymSubtract(line.GetOffset(), SymMultiply(s, n.GetLength())));
}

SymLine SymbolicContext::LineAtAngleThroughPoint(const SymLine& line, const SymScalar& angle, const SymVector& p)
{
    // Rotation happens in place, so it is applied to a local normal; the new offset then follows
    // from p.
    SymVector n = line.GetNormal();
    n.Rotate(angle);
    return SymLine::ConstructNormalPoint(n, p);
}

SymPoint SymbolicContext::PointAtDistancesFromLines(const SymLine& l1, const SymScalar& s1, const SymLine& l2,
                                                    const SymScalar& s2)
{
    // The signs of s1 and s2 choose the side of each line and thereby one of the four possible
    // points.
    return LineIntersectionPoint(ParallelLineAtDistance(l1, s1), ParallelLineAtDistance(l2, s2));
}

// Here f must be the signed distance of m from the line, positive on the side of the normal. Half
// the chord is √(r² - f²), measured from the foot of the perpendicular. No input is rejected, so
// failed remains 0.
SymPoint SymbolicContext::LineCircleIntersection(const SymVector& m, const SymScalar& r, const SymLine& line,
                                                 const SymScalar& f, int branch, int& failed)
{
    failed = 0;
    const SymVector n = line.GetNormal();
    const SymScalar length = n.GetLength();
    SymVector foot = m;
    SymScalar h;
    if (f.IsZero()) {
        // The centre lies on the line: no root and no intermediate.
        h = SymDivide(r, length);
    } else {
        foot = SymVector::Difference(m, ScalarTimesVector(SymDivide(f, length), n));
        // The perpendicular is as long as the normal, hence the division by length. With m at the
        // origin, r = 5, f = -3 and normal (0, 2), the foot is (0, 3), h is 4 / 2 = 2 and the
        // points are (±4, 3).
        h = IntermediateDistance(SymDivide(SymSqrt(SymSubtract(SymMultiply(r, r), SymMultiply(f, f))), length));
    }
    // A negative branch takes the point on the other side of the foot; zero counts as positive.
    if (branch < 0)
        h = SymNegate(h);
    return SymPoint(SymVector::Sum(foot, ScalarTimesVector(h, n.Perpendicular())));
}

SymPoint SymbolicContext::LineOffsetCircleIntersection(const SymVector& m, const SymScalar& r, const SymLine& line,
                                                       const SymScalar& s, const SymScalar& f, int branch,
                                                       int& failed)
{
    // Moving the line by s along its normal lowers the centre's signed distance by the same s, so
    // the line and f have to be adjusted together.
    return LineCircleIntersection(m, r, ParallelLineAtDistance(line, s), SymSubtract(f, s), branch, failed);
}

SymPoint SymbolicContext::TouchingPointOfCircles(const SymCircle& first, const SymCircle& second)
{
    // Starting from the larger circle makes one formula serve touching from outside and from
    // inside. A circle of radius 5 at the origin and one of radius 2 at (7, 0) or at (3, 0) both
    // touch at (5, 0).
    const bool swap = SCRealLess(first.GetRadius().GetValue(), second.GetRadius().GetValue());
    const SymCircle& larger = swap ? second : first;
    const SymCircle& smaller = swap ? first : second;
    SymVector u = SymVector::Difference(smaller.GetCenter(), larger.GetCenter());
    u = VectorDivideScalar(u, u.GetLength());
    return SymPoint(SymVector::Sum(larger.GetCenter(), ScalarTimesVector(larger.GetRadius(), u)));
}

SymPoint SymbolicContext::CircleCircleIntersection(const SymVector& c1, const SymScalar& r1, const SymVector& c2,
                                                   const SymScalar& r2, const SymScalar& d, int branch, int& failed,
                                                   const s_vector& numeric)
{
    failed = 0;
    // Coinciding circles share all their points, so the output gets a free angle taken from the
    // numeric position. In the other cases numeric is not used.
    if (std::fabs(d.GetValue().value) < kCoincide &&
        std::fabs(r1.GetValue().value - r2.GetValue().value) < kCoincide) {
        SymScalar t;
        return PointOnCircleFreeAngle(c1, r1, numeric, t);
    }
    const SymVector v = SymVector::Difference(c2, c1);
    SymScalar a, b;
    // Compares the expressions, not the cached values: radii of equal value but different form
    // still take the general path.
    if (SymScalar::CompareCanonically(r1, r2) != 0) {
        const SymScalar twoDD = SymMultiply(Int(2), Square(d));
        // The factor a is the share of the centre line v that leads to the foot of the common
        // chord, and b is the height above it, also in units of d. For d = 5, r1 = 4, r2 = 3, a is
        // 32 / 50 = 0.64 and b is 24 / 50 = 0.48.
        a = SymDivide(IntermediateDistance(SymSubtract(SymAdd(Square(d), Square(r1)), Square(r2))), twoDD);
        // Four roots, not the root of their product: each factor keeps its sign.
        const SymScalar roots =
            SymMultiply(SymMultiply(SymMultiply(SymSqrt(SymAdd(SymAdd(d, r1), r2)), SymSqrt(SymSubtract(SymAdd(d, r1), r2))),
                                    SymSqrt(SymAdd(SymSubtract(d, r1), r2))),
                        SymSqrt(SymSubtract(SymAdd(r1, r2), d)));
        b = SymDivide(IntermediateDistance(roots), twoDD);
    } else {
        // With equal radii the foot is the midpoint, so no intermediate is needed for a. For r1 =
        // 5 and d = 6, b is 8 / 12, which is a height of 4.
        a = SymScalar(RVRational::ConstructFromInts(1, 2));
        const SymScalar twoR = SymMultiply(Int(2), r1);
        // Squaring an even root removes it, so in that case the squares stay together under one
        // root. Otherwise the difference of squares is split into two factors.
        const SymScalar b0 = d.IsEvenRoot() || r1.IsEvenRoot()
                                 ? IntermediateDistance(SymSqrt(SymSubtract(SymMultiply(Int(4), Square(r1)), Square(d))))
                                 : IntermediateDistance(SymMultiply(SymSqrt(SymAdd(twoR, d)), SymSqrt(SymSubtract(twoR, d))));
        b = SymDivide(b0, SymMultiply(Int(2), d));
    }
    if (branch < 0)
        b = SymNegate(b);
    SymVector p = SymVector::Sum(c1, ScalarTimesVector(a, v));
    SymVector::AddInPlace(p, ScalarTimesVector(b, v.Perpendicular()));
    return SymPoint(p);
}

SymPoint SymbolicContext::PointOnCircleFreeAngle(const SymVector& m, const SymScalar& r, const s_vector& numeric,
                                                 SymScalar& t)
{
    // Just the direction from m to the numeric point matters, so that point need not lie exactly
    // on the circle. A negative angle gains a full turn: -π/2 becomes 3π/2.
    SCReal t0 = s_vector::GetAngle(s_vector::Difference(numeric, m.ToNumericVector()));
    if (t0.value < 0.0)
        t0 = SCReal(t0.value + 2.0 * 3.14159265358979323846);
    t = NewAngle(t0);
    return SymPoint(SymVector::Sum(m, Polar(r, t)));
}

SymPoint SymbolicContext::PointOnLineFreeParameter(const SymLine& line, const s_vector& numeric)
{
    // With an anchor, the parameter is measured from the anchor's foot on the line instead of the
    // origin's foot.
    if (manager_ != nullptr && manager_->HasAnchor())
        return manager_->PlacePointOnLine(this, line, numeric);
    const SymScalar nx = line.GetNormalX(), ny = line.GetNormalY(), c = line.GetOffset();
    // The parameter is the position along the line times the length of the normal, which the
    // division by nn evens out. For normal (0, 2), offset -6 and the point (5, 3), t is 10, nn is
    // 4 and the result is (20 / 4, 12 / 4) = (5, 3).
    const SCReal t0 = SCRealSubtract(SCRealMultiply(ny.GetValue(), numeric.x), SCRealMultiply(nx.GetValue(), numeric.y));
    const SymScalar t = NewDistance(t0);
    const SymScalar nn = line.GetNormal().GetLengthSquared();
    const SymScalar x = SymDivide(SymSubtract(SymMultiply(ny, t), SymMultiply(nx, c)), nn);
    const SymScalar y = SymDivide(SymSubtract(SymNegate(SymMultiply(nx, t)), SymMultiply(ny, c)), nn);
    return SymPoint(x, y);
}

SymPoint SymbolicContext::PointAtDistanceFromLineFreeParameter(const SymLine& line, const SymScalar& s,
                                                               const s_vector& numeric)
{
    // The sign of s chooses the side of the line. The parameter then belongs to the shifted line,
    // not to the given one.
    return PointOnLineFreeParameter(ParallelLineAtDistance(line, s), numeric);
}
