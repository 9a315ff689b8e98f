#pragma once

// Small comparisons shared by the placement tests.

#include "numeric/s_circle.h"
#include "numeric/s_line.h"
#include "numeric/s_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <random>
#include <string>

inline ::testing::AssertionResult PointNear(const s_vector& p, double x, double y, double tol = 1e-12)
{
    if (p.x.kind == SCReal::Finite && p.y.kind == SCReal::Finite && std::fabs(p.x.value - x) <= tol &&
        std::fabs(p.y.value - y) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x.value << ", " << p.y.value << ") kinds " << p.x.kind << "/"
                                         << p.y.kind << ", expected (" << x << ", " << y << ")";
}

inline ::testing::AssertionResult LineNear(const s_line& l, double a, double b, double c, double tol = 1e-12)
{
    if (std::fabs(l.normal.x.value - a) <= tol && std::fabs(l.normal.y.value - b) <= tol &&
        std::fabs(l.constant.value - c) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << l.normal.x.value << ", " << l.normal.y.value << "; "
                                         << l.constant.value << "), expected (" << a << ", " << b << "; " << c
                                         << ")";
}

inline ::testing::AssertionResult CircleNear(const s_circle& k, double x, double y, double r, double tol = 1e-12)
{
    if (std::fabs(k.center.x.value - x) <= tol && std::fabs(k.center.y.value - y) <= tol &&
        std::fabs(k.radius.value - r) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "centre (" << k.center.x.value << ", " << k.center.y.value
                                         << ") radius " << k.radius.value << ", expected (" << x << ", " << y
                                         << ") radius " << r;
}

inline s_line Line(double a, double b, double c) { return s_line::ConstructFromCoefficients(a, b, c); }
inline s_point Pt(double x, double y) { return s_point(x, y); }

// Random configurations for property tests, from a fixed seed that is printed
// so that a failure can be replayed.
class SeededRandom {
public:
    explicit SeededRandom(unsigned seed) : gen_(seed) { std::cout << "[   SEED   ] " << seed << std::endl; }

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen_); }
    int Sign() { return Uniform(0.0, 1.0) < 0.5 ? -1 : 1; }
    s_point Point(double range) { return s_point(Uniform(-range, range), Uniform(-range, range)); }
    s_vector UnitVector()
    {
        const double a = Uniform(0.0, SCReal::TwoPi);
        return s_vector(std::cos(a), std::sin(a));
    }

private:
    std::mt19937 gen_;
};

inline double Dist(const s_vector& a, const s_vector& b) { return std::hypot(a.x.value - b.x.value, a.y.value - b.y.value); }
inline double Value(const s_vector& p, const s_line& l)
{
    return l.normal.x.value * p.x.value + l.normal.y.value * p.y.value + l.constant.value;
}

// A whole figure drawn at unit size, then scaled by scale and moved by
// (offset, offset): the placement property tests run in each, and must keep
// the same branch and their relations within a tolerance relative to scale.
struct FigureFrame {
    double scale, offset;
    const char* name;

    s_point P(const s_vector& p) const
    {
        return s_point(scale * p.x.value + offset, scale * p.y.value + offset);
    }
    double L(double length) const { return scale * length; }
    // The image of the line n.X + c = 0: same normal, constant scaled and
    // moved with the points.
    s_line Line(const s_line& l) const
    {
        return s_line(l.normal, scale * l.constant.value - offset * (l.normal.x.value + l.normal.y.value));
    }
};

// Unit size; 1e-4 and 1e4; and both translated 1e4 figure units from the
// origin.
inline const FigureFrame kFigureFrames[] = {
    {1.0, 0.0, "Unit"},       {1e-4, 0.0, "Small"},    {1e4, 0.0, "Large"},
    {1e-4, 1.0, "SmallFar"},  {1e4, 1e8, "LargeFar"},  {1.0, 1e4, "UnitFar"},
};

inline std::string FigureFrameName(const ::testing::TestParamInfo<FigureFrame>& info)
{
    return info.param.name;
}
