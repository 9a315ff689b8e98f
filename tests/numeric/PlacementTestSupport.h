#pragma once

// Small comparisons shared by the placement tests.

#include "numeric/s_circle.h"
#include "numeric/s_line.h"
#include "numeric/s_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <random>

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
