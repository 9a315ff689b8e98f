#pragma once

// Helpers shared by the conic tests: coefficient checks, how far a point is
// from a conic's curve, and random conics built from their axes.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "PlacementTestSupport.h"
#include "numeric/s_ellipse.h"
#include "numeric/transform.h"

namespace conictest {

using Coefficients = std::array<double, 6>;

inline ::testing::AssertionResult CoefficientsNear(const s_ellipse& conic, const Coefficients& expected,
                                                   double tol = 1e-14)
{
    for (int i = 0; i < 6; ++i) {
        const SCReal got = conic.GetCoefficient(i);
        if (got.kind != SCReal::Finite || std::fabs(got.value - expected[i]) > tol)
            return ::testing::AssertionFailure()
                   << "coefficient " << i << " is " << got.value << " (kind " << got.kind << "), expected "
                   << expected[i];
    }
    return ::testing::AssertionSuccess();
}

// The equation's value at p over its gradient's length: to first order the
// distance of p from the curve, whatever factor the equation carries.
inline double CurveGap(const s_ellipse& conic, const s_vector& p)
{
    const double x = p.x.value, y = p.y.value;
    const double a = conic.a.value, b = conic.b.value, c = conic.c.value;
    const double d = conic.d.value, e = conic.e.value, f = conic.f.value;
    const double value = a * x * x + b * y * y + 2 * c * x * y + 2 * d * x + 2 * e * y + f;
    const double gx = 2 * (a * x + c * y + d);
    const double gy = 2 * (c * x + b * y + e);
    return std::fabs(value) / std::hypot(gx, gy);
}

// Whether p lies on the curve within a relative 1e-9 (relative to the size
// of its coordinates, at least 1).
inline ::testing::AssertionResult OnCurve(const s_ellipse& conic, const s_vector& p)
{
    const double scale = std::max(1.0, std::hypot(p.x.value, p.y.value));
    const double gap = CurveGap(conic, p);
    if (p.x.kind == SCReal::Finite && p.y.kind == SCReal::Finite && gap <= 1e-9 * scale)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x.value << ", " << p.y.value << ") lies " << gap
                                         << " off the curve";
}

// p equals q, or q's mirror image in m (an axis end seen from the other side).
inline ::testing::AssertionResult SameAxisEnd(const s_vector& p, const s_vector& q, const s_vector& m, double tol)
{
    const double mx = 2 * m.x.value - q.x.value, my = 2 * m.y.value - q.y.value;
    if (Dist(p, q) <= tol || std::hypot(p.x.value - mx, p.y.value - my) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x.value << ", " << p.y.value << ") is neither ("
                                         << q.x.value << ", " << q.y.value << ") nor its mirror (" << mx << ", "
                                         << my << ")";
}

// A random ellipse (first axis the longer), hyperbola or parabola built
// from its axes, centred within [-10, 10]^2; the whole figure then scaled
// by scale and moved by (offset, offset).
inline s_ellipse RandomConic(SeededRandom& random, int type, double scale = 1.0, double offset = 0.0)
{
    const s_point center(random.Point(10.0 * scale) + s_vector(offset, offset));
    const s_vector u = random.UnitVector();
    const double turn = random.Sign();
    const s_vector w(-u.y.value * turn, u.x.value * turn);
    if (type == s_ellipse::Parabola) {
        const double p = scale * random.Uniform(0.2, 3.0);
        return s_ellipse::ConstructParabola(s_point(center + SCReal(p) * u), center);
    }
    const double r1 = scale * random.Uniform(1.0, 5.0);
    const double r2 = type == s_ellipse::Ellipse ? r1 * random.Uniform(0.3, 0.9) : scale * random.Uniform(0.3, 5.0);
    return s_ellipse::ConstructFromAxes(center, s_point(center + SCReal(r1) * u),
                                        s_point(center + SCReal(r2) * w), type);
}

inline std::string TypeName(int type)
{
    static const char* const names[] = {"ellipse", "hyperbola", "parabola", "line pair", "invalid"};
    return type >= 0 && type <= 4 ? names[type] : "unknown";
}

}  // namespace conictest
