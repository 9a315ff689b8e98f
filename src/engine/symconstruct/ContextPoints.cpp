// The point and line operations of the symbolic context: meeting points,
// feet of perpendiculars, bisectors and the doubled triangle area. None
// fails: degenerate inputs divide by zero and evaluate to non-finite values.
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symgeom/SymBaseVector.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

bool IsPolar(const SymVector& v) { return v.GetRepresentation().GetKind() == SymVectorRepresentation::Polar; }

// v divided by its length; a unit or polar vector normalises to itself.
SymVector Normalized(const SymVector& v)
{
    // Normalising changes a representation in place, so it runs on a clone and v keeps its own
    // length; the returned vector takes ownership of the clone.
    std::unique_ptr<SymBaseVector> representation = v.GetRepresentation().Clone();
    representation->Normalize();
    return SymVector::ConstructAdopt(std::move(representation));
}

}  // namespace

// The context's line intersection is the one the distance steps use.
SymPoint SymbolicContext::IntersectLines(const SymLine& first, const SymLine& second)
{
    return LineIntersectionPoint(first, second);
}

SymPoint SymbolicContext::ProjectPointOnLine(const SymPoint& point, const SymLine& line)
{
    return FootOfPerpendicular(point, line);
}

SymLine SymbolicContext::SymLineThroughPoints(const SymPoint& p, const SymPoint& q, const SymLine&)
{
    // The normal is q - p turned by a quarter turn, so two equal points give a zero normal.
    return SymLine::ConstructNormalPoint(SymVector::Difference(q, p).Perpendicular(), p);
}

SymPoint SymbolicContext::FootOfPerpendicular(const SymPoint& p, const SymLine& line)
{
    // Dividing by w = a² + b² lets the normal have a length other than 1. With a = 0, b = 2, c =
    // -6 (the line y = 3) and p = (5, 7), w is 4, x is 20 / 4 = 5 and y is 12 / 4 = 3.
    const SymScalar a = line.GetNormalX(), b = line.GetNormalY(), c = line.GetOffset();
    const SymScalar w = SymAdd(SymMultiply(a, a), SymMultiply(b, b));
    const SymScalar ab = SymMultiply(a, b);
    // (b.b.Px - a.b.Py - a.c) / w and (a.a.Py - a.b.Px - b.c) / w
    const SymScalar x = SymDivide(
        SymSubtract(SymSubtract(SymMultiply(SymMultiply(b, b), p.GetX()), SymMultiply(ab, p.GetY())), SymMultiply(a, c)),
        w);
    const SymScalar y = SymDivide(
        SymSubtract(SymSubtract(SymMultiply(SymMultiply(a, a), p.GetY()), SymMultiply(ab, p.GetX())), SymMultiply(b, c)),
        w);
    return SymPoint(x, y);
}

SymPoint SymbolicContext::PointShiftedAlongNormal(const SymPoint& p, const SymLine& line, const SymScalar& d)
{
    // A positive d moves p against the normal, so the signed distance of p from the line lands it
    // on the line: p = (5, 7), normal (0, 2) and d = 4 give k = 2 and the point (5, 3).
    const SymVector n = line.GetNormal();
    const SymScalar k = SymDivide(d, n.GetLength());
    return SymPoint(SymVector::Difference(p, VectorTimesScalar(n, k)));
}

SymLine SymbolicContext::PerpendicularBisectorLine(const SymPoint& p1, const SymPoint& p2)
{
    const SymVector n = SymVector::Difference(p2, p1);
    const SymVector m = VectorDivideScalar(SymVector::Sum(p1, p2), Int(2));
    return SymLine::ConstructNormalPoint(n, m);
}

SymVector SymbolicContext::BisectorDirection(const SymVector& g1, const SymVector& g2)
{
    if (IsPolar(g1) && IsPolar(g2)) {
        const SymScalar a1 = g1.GetAngle(), a2 = g2.GetAngle();
        SymScalar a = SymDivide(SymAdd(a1, a2), Int(2));
        // The plain mean points the wrong way when the two angles lie on either side of the zero
        // direction. Angles 0.2 and 6.0 have the mean 3.1, and the added half turn gives 6.24,
        // which lies between them.
        if (std::fabs(a2.GetValue().value - a1.GetValue().value) > std::numbers::pi)
            a = SymAdd(a, SymPi());
        return SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(Int(1), a));
    }
    // Both vectors get length 1 first, or the longer one would pull the sum towards itself.
    // Opposite vectors cancel to a zero vector.
    return SymVector::Sum(Normalized(g1), Normalized(g2));
}

SymLine SymbolicContext::AngleBisectorLine(const SymLine& l1, int s1, const SymLine& l2, int s2, const SymPoint& v,
                                           bool vKnown)
{
    // A sign of -1 flips that line's normal, which selects the other of the two bisectors. For
    // normals (0, 1) and (1, 0) the bisector runs along (1, 1); with the second one flipped it
    // runs along (-1, 1).
    const SymVector k1 = s1 == -1 ? l1.GetNormal().Negated() : l1.GetNormal();
    const SymVector k2 = s2 == -1 ? l2.GetNormal().Negated() : l2.GetNormal();
    const SymVector n = BisectorDirection(k1, k2).Perpendicular();
    const SymPoint at = vKnown ? v : LineIntersectionPoint(l1, l2);
    return SymLine::ConstructNormalPoint(n, at);
}

SymScalar SymbolicContext::TwiceTriangleArea(const SymPoint& p, const SymPoint& q, const SymPoint& r)
{
    const SymScalar px = p.GetX(), py = p.GetY(), qx = q.GetX(), qy = q.GetY(), rx = r.GetX(), ry = r.GetY();
    // Py.Qx - Py.Rx - Px.Qy + Rx.Qy + Px.Ry - Qx.Ry, in that order.
    SymScalar e = SymMultiply(py, qx);
    e = SymSubtract(e, SymMultiply(py, rx));
    e = SymSubtract(e, SymMultiply(px, qy));
    e = SymAdd(e, SymMultiply(rx, qy));
    e = SymAdd(e, SymMultiply(px, ry));
    e = SymSubtract(e, SymMultiply(qx, ry));
    // The cached value picks the sign once, and the expression itself holds no absolute value. For
    // (0, 0), (4, 0), (0, 3) the sum is -12 and 12 is returned.
    return e.GetValue().value < 0.0 ? SymNegate(e) : e;
}
