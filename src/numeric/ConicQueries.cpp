// Questions asked of a numeric conic: the point of a parameter and the
// projection of a point (in the conic's canonical frame), and the crossings
// with a segment and the test against a region (on its equation).
#include "numeric/ConicQueries.h"

#include <algorithm>
#include <array>
#include <cmath>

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
    // Relative to the quadratic part: the coefficients of a large ellipse are
    // tiny, and an absolute test would leave every point where it was.
    const double scale = std::max({std::fabs(conic.a.value), std::fabs(conic.b.value), std::fabs(conic.c.value)});
    if (!SCRealGreater(SCRealAbs(k), SCReal(kCoefficientTolerance * scale)))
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

namespace {

// Relative size below which the equation's value counts as zero: a few
// hundred units in the last place of the terms that formed it.
constexpr double kEquationRounding = 1e-13;

struct ConicEquation {
    double a, b, c, d, e, f;

    double Value(double x, double y) const
    {
        return a * x * x + b * y * y + 2.0 * c * x * y + 2.0 * d * x + 2.0 * e * y + f;
    }
    // The sum of the terms' magnitudes at (x, y): the scale of the value's
    // rounding.
    double TermSize(double x, double y) const
    {
        return std::fabs(a * x * x) + std::fabs(b * y * y) + std::fabs(2.0 * c * x * y) + std::fabs(2.0 * d * x) +
               std::fabs(2.0 * e * y) + std::fabs(f);
    }
    bool IsZeroAt(double x, double y) const
    {
        return std::fabs(Value(x, y)) <= kEquationRounding * TermSize(x, y);
    }
};

// Whether the equation vanishes somewhere on the closed segment p q. Along
// it the value is a quadratic in s in [0, 1]: a zero lies on the segment when
// the end values differ in sign, or when the quadratic turns inside and its
// extreme value reaches zero or beyond. Values within rounding of zero count
// (a tangent edge touches the curve).
bool EquationVanishesOnSegment(const ConicEquation& q, double px, double py, double qx, double qy)
{
    if (q.IsZeroAt(px, py) || q.IsZeroAt(qx, qy))
        return true;
    const double v0 = q.Value(px, py);
    const double v1 = q.Value(qx, qy);
    if ((v0 < 0.0) != (v1 < 0.0))
        return true;
    const double dx = qx - px, dy = qy - py;
    // v(s) = A s^2 + B s + v0.
    const double A = q.a * dx * dx + q.b * dy * dy + 2.0 * q.c * dx * dy;
    const double B = v1 - v0 - A;
    if (A == 0.0)
        return false;
    const double s = -B / (2.0 * A);
    if (!(s > 0.0 && s < 1.0))
        return false;
    const double x = px + s * dx, y = py + s * dy;
    return q.IsZeroAt(x, y) || ((q.Value(x, y) < 0.0) != (v0 < 0.0));
}

}  // namespace

// The curve passes through the region when it meets the region's boundary,
// or, being a closed curve that does not, lies wholly inside it. Both tests
// read only the equation's zero set, never which side of it is negative.
bool s_region::IntersectsConic(const s_ellipse& conic) const
{
    const ConicEquation q{conic.a.value, conic.b.value, conic.c.value, conic.d.value, conic.e.value, conic.f.value};
    const std::array<s_vector, 4> corners = {GetTopLeft(), GetTopRight(), GetBottomRight(), GetBottomLeft()};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const s_vector& from = corners[i];
        const s_vector& to = corners[(i + 1) % corners.size()];
        if (EquationVanishesOnSegment(q, from.x.value, from.y.value, to.x.value, to.y.value))
            return true;
    }
    // Only an ellipse is bounded: unless its boundary crossing was seen, any
    // one of its points tells whether all of it lies inside. The point must
    // satisfy the equation (an equation without real points has none).
    if (conic.type != s_ellipse::Ellipse)
        return false;
    const s_point& vertex = conic.first_axis_end;
    return Contains(vertex) && q.IsZeroAt(vertex.x.value, vertex.y.value);
}
