#pragma once
// What the tests of the exact conic steps share: coefficient comparisons,
// a figure of exact points around a conic in one engine with the real
// manager and context, and random conics and points on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "SymbolicTestSupport.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/Edges.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "numeric/ConicPlacement.h"

namespace conic_test {

using Coefficients = std::array<double, 6>;

// The coefficients divided by the one of largest magnitude.
inline Coefficients Normalised(Coefficients k)
{
    double big = 0.0;
    for (double x : k)
        if (std::fabs(x) > std::fabs(big))
            big = x;
    for (double& x : k)
        x /= big;
    return k;
}

inline Coefficients ValuesOf(const SymEllipse& k)
{
    return {k.GetCoefficientA().GetValue().value, k.GetCoefficientB().GetValue().value,
            k.GetCoefficientC().GetValue().value, k.GetCoefficientD().GetValue().value,
            k.GetCoefficientE().GetValue().value, k.GetCoefficientF().GetValue().value};
}

inline Coefficients ValuesOf(const s_ellipse& k)
{
    SCReal c[6];
    k.GetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    return {c[0].value, c[1].value, c[2].value, c[3].value, c[4].value, c[5].value};
}

// The largest difference of the normalised coefficients.
inline double Mismatch(const SymEllipse& exact, const s_ellipse& numeric)
{
    const Coefficients a = Normalised(ValuesOf(exact)), b = Normalised(ValuesOf(numeric));
    double worst = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::fabs(a[i] - b[i]));
    return std::isfinite(worst) ? worst : INFINITY;
}

// a x^2 + 2h xy + b y^2 + 2g x + 2f y + c at p over the size of its terms,
// at the values.
inline double MovedResidual(const SymEllipse& k, const SymVector& p, const std::map<std::u16string, double>& values)
{
    const double x = ValueAt(p.GetX(), values), y = ValueAt(p.GetY(), values);
    const double terms[] = {ValueAt(k.GetCoefficientA(), values) * x * x, ValueAt(k.GetCoefficientB(), values) * y * y,
                            2 * ValueAt(k.GetCoefficientC(), values) * x * y, 2 * ValueAt(k.GetCoefficientD(), values) * x,
                            2 * ValueAt(k.GetCoefficientE(), values) * y, ValueAt(k.GetCoefficientF(), values)};
    double sum = 0, size = 0;
    for (double t : terms) {
        sum += t;
        size = std::fmax(size, std::fabs(t));
    }
    return std::fabs(sum) / std::fmax(size, 1e-300);
}

// A figure of exact points around a numeric conic, in one engine with the
// real manager and context.
struct ConicFigure {
    SymScalar Var(double v)
    {
        const std::string t = "g" + std::to_string(names++);
        return SymScalar::ConstructVariableText(std::u16string(t.begin(), t.end()), SCReal(v));
    }
    SymGPoint* Point(const s_vector& p)
    {
        auto* g = new SymGPoint(s.Context(), SymPoint(Var(p.x.value), Var(p.y.value)));
        EXPECT_TRUE(s.engine.AddObject(g));
        g->SetFlag(PlanFlag::known, true);
        return g;
    }
    gellipse* Conic(const s_ellipse& shape)
    {
        auto* k = new gellipse(shape);
        EXPECT_TRUE(s.engine.AddObject(k));
        return k;
    }
    gobject* OnCurve(gobject* p, gobject* k)
    {
        auto* e = new gon_curve(p, k);
        EXPECT_TRUE(s.engine.AddObject(e));
        return e;
    }
    gobject* Focus(gobject* p, gobject* k, int index)
    {
        auto* e = new gconic_focus(p, k, index);
        EXPECT_TRUE(s.engine.AddObject(e));
        return e;
    }

    SymbolicEngine s;
    int names = 0;
};

inline double Uniform(std::mt19937& rng, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }

// The scale and place of the random figures.
struct Frame {
    double scale;
    s_vector shift;
};
inline Frame g_frame{1.0, s_vector(0.0, 0.0)};

inline s_point RandomPoint(std::mt19937& rng, double r = 3.0)
{
    return s_point(g_frame.shift + g_frame.scale * s_vector(Uniform(rng, -r, r), Uniform(rng, -r, r)));
}

inline s_vector Nudge(std::mt19937& rng, double r = 0.3)
{
    return g_frame.scale * s_vector(Uniform(rng, -r, r), Uniform(rng, -r, r));
}

// A random conic of the kind: foci (or vertex and focus) and a second semi-axis.
inline s_ellipse RandomConic(std::mt19937& rng, int kind)
{
    const s_point f1 = RandomPoint(rng), f2 = RandomPoint(rng);
    if (kind == s_ellipse::Parabola)
        return ParabolaFromPoints(f2, f1);
    // A hyperbola's second semi-axis stays below half the focal distance.
    const double half = 0.5 * PointDistance(f1, f2).value;
    const double b = kind == s_ellipse::Hyperbola ? half * Uniform(rng, 0.2, 0.9) : g_frame.scale * Uniform(rng, 0.3, 2.0);
    return ConicFromFociAndSemiAxis(f1, f2, SCReal(b), kind);
}

// A point of the conic at a random parameter (kept off a parabola's axis).
inline s_point PointOn(const s_ellipse& k, std::mt19937& rng)
{
    int status = 0;
    double t = Uniform(rng, -1.2, 1.2);
    if (k.type == s_ellipse::Parabola)
        t = (t < 0 ? -1.0 : 1.0) * (0.5 + std::fabs(t)) * 2.0;
    else if (k.type == s_ellipse::Ellipse)
        t *= 2.5;
    return k.PointAt(SCReal(t), status);
}

inline const std::vector<int> kCentral{s_ellipse::Ellipse, s_ellipse::Hyperbola};
inline const std::vector<int> kAll{s_ellipse::Ellipse, s_ellipse::Hyperbola, s_ellipse::Parabola};

inline const char* KindName(int kind)
{
    static const char* const names[] = {"ellipse", "hyperbola", "parabola", "line pair", "invalid"};
    return names[std::clamp(kind, 0, 4)];
}

}  // namespace conic_test
