// Side codes and effective distances of incidence, tangency and distance edges.
#include "engine/graph/EdgeSides.h"

#include "engine/graph/Vertices.h"

namespace {
// Turns the drawn positions of an edge's two ends into a side code, and that code plus the edge's
// value and the radii into signed distances. EdgeSideCode reads the geometry and answers 1 or -1.
// The distance and slope functions take the code as a parameter and never recompute it, so a
// caller who wants to keep a configuration must take the code before moving the ends. Nothing here
// changes an edge or keeps state.
bool CircleLike(const gobject* g) { return g && IsCircleOrPointShape(g); }
bool LineLike(const gobject* g) { return g && IsLineShape(g); }
}

bool IsIncidenceEdge(const gobject& e) { return e.GetTypeId() == GType::Incidence; }

bool EdgeSetsSize(const edge& e, const gobject& vertex)
{
    const int t = vertex.GetTypeId();
    if (t != GType::Circle && t != 1)
        return false;
    if (!IsIncidenceEdge(e))
        return true;
    // An incidence counts only when the far end is none of the listed types; a missing far end
    // gives type 0 and so answers true.
    const gobject* far = e.GetOtherEnd(&vertex);
    const int ft = far ? far->GetTypeId() : 0;
    return !(ft == 1 || ft == GType::Circle || ft == GType::Line || ft == GType::Segment || ft == GType::Vector);
}

// The value a distance-family edge imposes: the distance, or 0 for
// incidence and tangency.
SCReal EdgeValue(const edge& e) { return e.GetConstraintValue(); }

bool CentresApart(const s_circle& a, const s_circle& b)
{
    // Radii 5 and 2 with centres 3 apart give false, since 3 is less than 5; centres 7 apart give
    // true.
    const SCReal d = PointDistance(a.center, b.center);
    return !SCRealLess(d, a.radius) && !SCRealLess(d, b.radius);
}

int EdgeSideCode(const edge& e)
{
    const gobject* q = e.end1;
    const gobject* r = e.end2;
    if (!q || !r)
        return -1;
    // Code 1 means the centre lies where the line's equation is negative, so EffectiveDistance can
    // negate its result to match that sign.
    if (CircleLike(q) && LineLike(r))
        return SCRealLess(LineEquationValue(q->as_circle().center, r->as_line()), SCReal(0.0)) ? 1 : -1;
    if (CircleLike(q) && CircleLike(r))
        return CentresApart(q->as_circle(), r->as_circle()) ? -1 : 1;
    if (LineLike(q) && CircleLike(r))
        return SCRealLess(LineEquationValue(r->as_circle().center, q->as_line()), SCReal(0.0)) ? 1 : -1;
    if (LineLike(q) && LineLike(r))
        return SCRealLess(ParallelLinesDistance(r->as_line(), q->as_line()), SCReal(0.0)) ? 1 : -1;
    return -1;
}

SCReal EffectiveDistance(const edge& e, int code)
{
    const gobject* q = e.end1;
    const gobject* r = e.end2;
    if (!q || !r)
        return SCReal(0.0);
    const SCReal value = EdgeValue(e);
    const int type = e.GetTypeId();
    if (LineLike(q) && LineLike(r))
        return code != 0 ? value.Negated() : value;
    if ((CircleLike(q) && LineLike(r)) || (LineLike(q) && CircleLike(r))) {
        const gobject* R = CircleLike(q) ? q : r;
        SCReal v = value;
        if (type == GType::Tangency)
            v = R->GetRadius();
        else if (type == GType::Distance)
            v = SCRealAdd(v, R->GetRadius());
        else
            return value;
        // With radius 2 and distance value 3 the centre lies 5 from the line: 5 for code -1, -5
        // for code 1. Incidence has returned earlier and carries no sign.
        return code > 0 ? v.Negated() : v;
    }
    if (CircleLike(q) && CircleLike(r)) {
        const SCReal ra = q->GetRadius(), rb = r->GetRadius();
        switch (type) {
        case GType::Incidence:
            return q->GetShapeKind() == 5 ? ra : rb;
        case GType::Tangency:
            // For radii 5 and 2, code 1 is inner contact with centres 3 apart, and any other code
            // is outer contact with centres 7 apart.
            return code > 0 ? SCRealAbs(SCRealSubtract(ra, rb)) : SCRealAbs(SCRealAdd(ra, rb));
        case GType::Distance:
            return code > 0 ? SCRealSubtract(SCRealAbs(SCRealSubtract(ra, rb)), value)
                            : SCRealAdd(SCRealAbs(SCRealAdd(ra, rb)), value);
        default:
            return SCReal(0.0);
        }
    }
    return SCReal(0.0);
}

SCReal RadiusOffsetValue(const edge& e, const gobject& d, int code)
{
    SCReal v = EdgeValue(e);
    if (EdgeSetsSize(e, d)) {
        // Code 0 is treated like 1 here. With value 3 and radius 2, code -1 gives 5 and code 1
        // gives -1.
        if (code >= 0)
            v = v.Negated();
        v = SCRealAdd(v, d.GetRadius());
    }
    return v;
}

SCReal EdgeOffsetValue(const edge& e, const gobject&, const gobject& d, int code)
{
    if (CircleLike(&d))
        return RadiusOffsetValue(e, d, code);
    if (LineLike(&d))
        return EdgeValue(e);
    return SCReal(0.0);
}

int TangencyKind(const edge& e, const gobject& target, int code, bool* flag)
{
    const gobject* d = e.GetOtherEnd(&target);
    if (!d)
        return 0;
    if (d->GetShapeKind() == 5) {
        if (!EdgeSetsSize(e, *d))
            return 0;
        if (code < 1)
            return 1;
        // The flag is written only on this path, so callers must initialise it; equal radii set it
        // to true.
        if (flag)
            *flag = !SCRealGreater(d->GetRadius(), target.GetRadius());
        return -1;
    }
    return EdgeSetsSize(e, target) ? 1 : 0;
}

int RadiusSlope(const edge& e, const gobject& target, int code)
{
    bool targetLarger = false;
    const int k = TangencyKind(e, target, code, &targetLarger);
    // At inner contact with a neighbour of radius 5, a target growing from 2 to 3 shrinks the
    // centre distance from 3 to 2, hence -1. A target growing from 8 to 9 raises it from 3 to 4,
    // hence +1.
    return k < 0 && targetLarger ? 1 : k;
}
