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

SymScalar SymCirclePointDistance(const SymCircle& circle, const SymVector& p)
{
    return SymPointCircleDistance(p, circle);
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

// Circles nearer to touching than this, relative to the sum of the radii,
// count as touching. The centre distance is a root of rounded coordinates,
// a few units in the last place off at any scale, so an absolute band would
// miss the tangency of large circles and widen it for tiny ones.
constexpr double kRelativeTouch = 1e-10;

// The tolerance leans towards nesting: internal tangency counts as nested.
// The tests compare cached values; the result is the exact expression of
// the case they pick.
SymScalar SymCircleCircleDistance(const SymCircle& c1, const SymCircle& c2)
{
    const SymScalar e = SymDistanceBetweenPoints(c1.GetCenter(), c2.GetCenter());
    const SymScalar r1 = c1.GetRadius();
    const SymScalar r2 = c2.GetRadius();
    const SCReal ve = e.GetValue(), v1 = r1.GetValue(), v2 = r2.GetValue();
    const SCReal epsilon = SCReal(kRelativeTouch) * (SCRealAbs(v1) + SCRealAbs(v2));
    const SymScalar radii = SymAdd(r1, r2);
    if (SCRealGreater(ve, v1 + v2 + epsilon))
        return SymSubtract(e, radii);
    if (SCRealGreater(v1, ve + v2 - epsilon))
        return SymSubtract(r1, SymAdd(e, r2));
    if (SCRealGreater(v2, ve + v1 - epsilon))
        return SymSubtract(r2, SymAdd(e, r1));
    return SymSubtract(e, radii);
}

SymScalar SymLinesSignedAngle(const SymLine& l1, const SymLine& l2)
{
    return SymVector::SignedAngle(l1.GetNormal(), l2.GetNormal());
}

SymScalar SymLineNormalAngle(const SymLine& line) { return SymVector::GetPositiveAngle(line.GetNormal()); }
