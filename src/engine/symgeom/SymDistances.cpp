// Distances and line angles over the symbolic values.
#include "engine/symgeom/SymDistances.h"

namespace {

bool Greater(const SymScalar& a, const SymScalar& b) { return SCRealGreater(a.GetValue(), b.GetValue()); }

}  // namespace

SymScalar SymDistanceBetweenPoints(const SymVector& p, const SymVector& q)
{
    return SymVector::Difference(p, q).GetLength();
}

SymScalar SymLineSignedDistance(const SymVector& p, const SymLine& line)
{
    const SymVector n = line.GetNormal();
    return SymDivide(SymAdd(SymVector::Dot(p, n), line.GetOffset()), n.GetLength());
}

SymScalar SymPointCircleDistance(const SymVector& p, const SymCircle& circle)
{
    const SymScalar e = SymDistanceBetweenPoints(p, circle.GetCenter());
    const SymScalar r = circle.GetRadius();
    return Greater(e, r) ? SymSubtract(e, r) : SymSubtract(r, e);
}

SymScalar SymLineCircleDistance(const SymLine& line, const SymCircle& circle)
{
    const SymScalar s = SymLineSignedDistance(circle.GetCenter(), line);
    const SymScalar r = circle.GetRadius();
    return SCRealGreater(s.GetValue(), SCReal(0.0)) ? SymSubtract(s, r) : SymSubtract(SymNegate(s), r);
}

SymScalar SymParallelLinesDistance(const SymLine& l1, const SymLine& l2)
{
    SymLine first(l1);
    SymLine second(l2);
    first.Normalize();
    second.Normalize();
    return SymSubtract(second.GetOffset(), first.GetOffset());
}

// The tolerance leans towards nesting: internal tangency counts as nested.
SymScalar SymCircleCircleDistance(const SymCircle& c1, const SymCircle& c2)
{
    const SymScalar e = SymDistanceBetweenPoints(c1.GetCenter(), c2.GetCenter());
    const SymScalar r1 = c1.GetRadius();
    const SymScalar r2 = c2.GetRadius();
    const SymScalar epsilon = SymScalar::ConstructReal(SCReal(1e-12));
    const SymScalar radii = SymAdd(r1, r2);
    if (Greater(e, SymAdd(radii, epsilon)))
        return SymSubtract(e, radii);
    const SymScalar eR2 = SymAdd(e, r2);
    if (Greater(r1, SymSubtract(eR2, epsilon)))
        return SymSubtract(r1, eR2);
    const SymScalar eR1 = SymAdd(e, r1);
    if (Greater(r2, SymSubtract(eR1, epsilon)))
        return SymSubtract(r2, eR1);
    return SymSubtract(e, radii);
}

SymScalar SymLinesSignedAngle(const SymLine& l1, const SymLine& l2)
{
    return SymVector::SignedAngle(l1.GetNormal(), l2.GetNormal());
}

SymScalar SymLineNormalAngle(const SymLine& line) { return SymVector::GetPositiveAngle(line.GetNormal()); }
