// Questions asked of a numeric conic: the point of a parameter and the
// projection of a point (in the conic's canonical frame), and the crossings
// with a segment and the test against a region (on its equation).
#include "numeric/ConicQueries.h"

#include <array>

#include "numeric/LinePlacement.h"
#include "numeric/s_ellipse.h"
#include "numeric/s_region.h"

namespace {

constexpr double kCoefficientTolerance = 1e-8;

// The radial point of an ellipse: where the ray from the centre through p
// meets the curve, or p when it does not.
s_point ProjectRadially(const s_ellipse& conic, const s_point& p)
{
    const s_point& m = conic.center;
    const s_vector v = (p - m).Normalized();
    const SCReal two(2.0);
    const SCReal k = conic.a * v.x * v.x + conic.b * v.y * v.y + two * conic.c * v.x * v.y;
    if (SCRealLess(SCRealAbs(k), SCReal(kCoefficientTolerance)))
        return p;
    // The equation along the ray is k s^2 + g, g its value at the centre.
    const SCReal g = conic.f + conic.d * m.x + conic.e * m.y;
    const SCReal s2 = g.Negated() * k.Reciprocal();
    if (!SCRealGreater(s2, SCReal(0.0)))
        return p;
    return s_point(m + SCRealSqrt(s2) * v);
}

}  // namespace

s_point s_ellipse::PointAt(const SCReal& t, int& status) const
{
    status = 0;
    s_point canonical;
    switch (type) {
    case Ellipse:
        canonical = s_point(SCRealCos(t), SCRealSin(t));
        break;
    case Hyperbola:
        canonical = s_point(SCReal(1.0) * SCRealCos(t).Reciprocal(), SCRealTan(t));
        break;
    case Parabola:
        canonical = s_point(t * SCReal(0.5), t * t * SCReal(0.25));
        break;
    default:
        break;
    }
    return TransformPoint(GetFrameTransform(), canonical);
}

s_point s_ellipse::ProjectPoint(s_point p) const
{
    if (type == Ellipse)
        return ProjectRadially(*this, p);
    if (type != Parabola && type != Hyperbola)
        return p;
    const transform frame = GetFrameTransform();
    const s_point local = TransformPoint(frame.Inverse(), p);
    s_point onCurve;
    if (type == Parabola) {
        // Straight across to y = x^2 along the canonical axis.
        onCurve = s_point(local.x, local.x * local.x);
    } else {
        // Same canonical height, on the branch of p's side.
        SCReal h = SCRealSqrt(SCReal(1.0) + local.y * local.y);
        if (SCRealLess(local.x, SCReal(0.0)))
            h = h.Negated();
        onCurve = s_point(h, local.y);
    }
    return TransformPoint(frame, onCurve);
}

int IntersectSegmentWithConic(s_point p, s_point q, const quadratic_form& form, s_point& out1, s_point& out2)
{
    const s_line line = LineThroughPoints(p, q, s_line::ConstructDefault());
    int status = 0;
    const int n = form.IntersectWithLine(line, &out1, &out2, &status);
    if (status != 0)
        return 0;
    if (n == 2) {
        if (PointOnSegment(out2, p, q)) {
            if (PointOnSegment(out1, p, q))
                return 2;
            out1 = out2;
            return 1;
        }
        return PointOnSegment(out1, p, q) ? 1 : 0;
    }
    if (n == 1)
        return PointOnSegment(out1, p, q) ? 1 : 0;
    return 0;
}

bool s_region::IntersectsConic(const s_ellipse& conic) const
{
    const quadratic_form form = conic.GetQuadraticForm();
    const std::array<s_vector, 4> corners = {GetTopLeft(), GetTopRight(), GetBottomRight(), GetBottomLeft()};
    int negativeCorners = 0;
    for (const s_vector& corner : corners) {
        if (SCRealLess(form.Evaluate(corner), SCReal(0.0)))
            ++negativeCorners;
    }
    const bool allInside = negativeCorners == 4;

    const s_point& m = conic.center;
    const SCReal two(2.0);
    const s_vector mirror1 = two * m - conic.first_axis_end;
    const s_vector mirror2 = two * m - conic.second_axis_end;
    // An axis through the region: the curve passes unless the region lies
    // wholly inside it.
    if (IntersectsSegment(conic.first_axis_end, mirror1) || IntersectsSegment(conic.second_axis_end, mirror2))
        return !allInside;
    // The curve separates corners on its two sides.
    if (negativeCorners > 0)
        return !allInside;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        s_point crossing1, crossing2;
        const s_point from(corners[i]);
        const s_point to(corners[(i + 1) % corners.size()]);
        if (IntersectSegmentWithConic(from, to, form, crossing1, crossing2) > 0)
            return true;
    }
    return false;
}
