// The line-solving operations of the symbolic context: lines from signed
// distances, through points, at angles and with directions. Every result
// has the orientation of the line the numeric steps draw, so its equation
// keeps the sign of a side test.
#include <memory>

#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symgeom/SymBaseVector.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

SymVector UnitPolar(const SymScalar& angle)
{
    return SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(Int(1), angle));
}

}  // namespace

SymScalar SymbolicContext::IntermediateDistance(const SymScalar& expression)
{
    // Without a manager nothing is named and the expression goes on unchanged, so the line
    // operations work in either case.
    return manager_ != nullptr ? manager_->IntermediateDistance(expression, 0) : expression;
}

SymScalar SymbolicContext::IntermediatePhi(const SymScalar& expression)
{
    return manager_ != nullptr ? manager_->IntermediatePhi(expression, 0) : expression;
}

SymScalar SymbolicContext::NewAngle(SCReal start)
{
    // Without a manager the free quantity becomes a constant at its start value; NewDistance does
    // the same.
    return manager_ != nullptr ? manager_->NewAngle(start) : SymScalar::ConstructReal(start);
}

SymScalar SymbolicContext::NewDistance(SCReal start)
{
    return manager_ != nullptr ? manager_->NewDistance(start) : SymScalar::ConstructReal(start);
}

SymLine SymbolicContext::LineFromTwoSignedDistances(const SymPoint& pa, const SymScalar& sa, const SymPoint& pb,
                                                    const SymScalar& sb, int branch, int& flag)
{
    // The branch selects one of two lines that mirror each other in the line through the points. D
    // and k change sign together, so both solutions keep the values sa at pa and sb at pb.
    const SymVector D = branch == 1 ? SymVector::Difference(pb, pa) : SymVector::Difference(pa, pb);
    const SymScalar k = branch == 1 ? SymSubtract(sa, sb) : SymSubtract(sb, sa);
    // The squared distance of the points, named because m, e and l all use it. The points must not
    // coincide.
    const SymScalar t = IntermediateDistance(SymVector::Dot(D, D));
    const SymScalar m = SymDivide(k, t);
    // Must not be negative, so sa and sb may differ by at most the distance of the points. For pa
    // = (0, 0), pb = (5, 0), sa = 3, sb = 0 and branch 1: t = 25, k = 3, e = 16, the normal is
    // (-0.6, 0.8) and c = 3.
    const SymScalar e = SymSubtract(t, SymMultiply(k, k));
    const SymScalar l = SymDivide(SymSqrt(e), t);
    const SymScalar dx = D.GetX(), dy = D.GetY();
    const SymScalar nx = IntermediatePhi(SymSubtract(SymMultiply(SymNegate(dy), l), SymMultiply(dx, m)));
    const SymScalar ny = IntermediatePhi(SymAdd(SymMultiply(SymNegate(dy), m), SymMultiply(dx, l)));
    // With sb exactly zero the line passes exactly through pb.
    const SymScalar c =
        sb.IsZero()
            ? IntermediatePhi(SymNegate(SymAdd(SymMultiply(nx, pb.GetX()), SymMultiply(ny, pb.GetY()))))
            : IntermediatePhi(
                  SymAdd(SymNegate(SymAdd(SymMultiply(nx, pa.GetX()), SymMultiply(ny, pa.GetY()))), sa));
    flag = 0;
    // The squares of l and m add up to 1 / t, so the normal has length 1 and is passed on as such.
    return SymLine(nx, ny, true, c);
}

SymLine SymbolicContext::LineThroughTwoPoints(const SymPoint& p1, const SymPoint& p2, int branch, const SymScalar& d,
                                              bool dKnown, const SymScalar& t, bool tUsable)
{
    if (tUsable) {
        SymVector v = UnitPolar(t);
        // Reverses the direction before the normal is taken, which turns the sign of the whole
        // equation and so of every side test.
        if (branch < 0)
            v = v.Negated();
        const SymVector n = v.Perpendicular();
        const SymScalar c = IntermediateDistance(SymVector::Dot(n.Negated(), p1));
        return SymLine::ConstructNormalOffset(n, c);
    }
    // The normal turned left from the difference of the points (divided by
    // their distance when known), and c = -(n . p1): the components built
    // directly, as the vector operations would build them, every step of a
    // drag for every side.
    const SymPoint& from = branch > 0 ? p1 : p2;
    const SymPoint& to = branch > 0 ? p2 : p1;
    const SymScalar vx = SymSubtract(to.GetX(), from.GetX());
    const SymScalar vy = SymSubtract(to.GetY(), from.GetY());
    SymScalar nx = SymNegate(vy), ny = vx;
    // For (1, 0) and (4, 4) with d = 5 and branch 1 the normal is (-0.8, 0.6) and c = 0.8. With
    // the distance unknown the normal stays (-4, 3), c is 4, and dKnown tells SymLine that the
    // normal is not of unit length.
    if (dKnown) {
        nx = SymDivide(nx, d);
        ny = SymDivide(ny, d);
    }
    const SymScalar c =
        IntermediateDistance(SymAdd(SymMultiply(SymNegate(nx), p1.GetX()), SymMultiply(SymNegate(ny), p1.GetY())));
    return SymLine(nx, ny, dKnown, c);
}

SymLine SymbolicContext::LineThroughPointFreeAngle(const SymPoint& p, const SymScalar&, const s_line& current)
{
    // The angle starts at that of the drawn line, so the symbolic line begins where the numeric
    // one lies. The distance argument plays no part.
    const SymScalar a = NewAngle(s_vector::GetAngle(current.normal));
    return SymLine::ConstructNormalPoint(UnitPolar(a), p);
}

SymLine SymbolicContext::LineAtDistanceFreeAngle(const SymPoint& p, const SymScalar& d, const s_line& current)
{
    // The line is first laid through p and then shifted. The three operations that shift a line
    // this way all pass the distance negated, so a change of sign convention has to reach each of
    // them.
    return SymbolicContext::ParallelLineAtDistance(LineThroughPointFreeAngle(p, d, current), SymNegate(d));
}

SymLine SymbolicContext::LineAtAngleFreeOffset(const SymLine& l, const SymScalar& a, SCReal c0)
{
    SymVector n = l.GetNormal();
    n.Rotate(a);
    // c0 is taken as the offset for a unit normal, so it is scaled to the length of n: c0 = 3 with
    // a normal of length 2 starts at 6 and describes the same line.
    const SymScalar c = NewDistance(SCRealMultiply(c0, n.ToNumericVector().Length()));
    return SymLine::ConstructNormalOffset(n, c);
}

SymLine SymbolicContext::LineAtAngleAndDistance(const SymLine& l, const SymScalar& a, const SymPoint& p,
                                                const SymScalar& d)
{
    return SymbolicContext::ParallelLineAtDistance(SymbolicContext::LineAtAngleThroughPoint(l, a, p), SymNegate(d));
}

SymLine SymbolicContext::LineWithDirectionFreeOffset(const SymVector& v, SCReal c0)
{
    // Perpendicular keeps the length of v, hence the scaling of c0 below.
    const SymVector n = v.Perpendicular();
    const SymScalar c = NewDistance(SCRealMultiply(c0, n.ToNumericVector().Length()));
    return SymLine::ConstructNormalOffset(n, c);
}

SymLine SymbolicContext::LineWithDirectionAndDistance(const SymVector& v, const SymPoint& p, const SymScalar& d)
{
    // A unit normal is needed here because d is a true length and is not scaled afterwards.
    const SymLine through = SymLine::ConstructNormalPoint(v.UnitNormal(), p);
    return SymbolicContext::ParallelLineAtDistance(through, SymNegate(d));
}
