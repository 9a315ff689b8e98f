// Curve geometry of conic vertices (curvature circle, bounding box, region
// test, signed distance, visible parameter ranges) against the numeric
// conics: their points, their equations and dense seeded sampling.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/graph/ConicVertices.h"
#include "numeric/ConicPlacement.h"
#include "numeric/s_region.h"

namespace {
constexpr double kPi = 3.141592653589793;

// A random conic of the type: centre in [-3, 3]^2, turned, semi-axes in
// [0.3, 3]; a parabola by vertex and focus.
s_ellipse RandomConic(std::mt19937& rng, int type, double* aOut = nullptr, double* bOut = nullptr)
{
    std::uniform_real_distribution<double> c(-3, 3), r(0.3, 3), ang(0, 2 * kPi);
    // Separate declarators run in order, so a seed always yields the same conic. b is drawn for a
    // parabola too, though unused there, which leaves the generator in the same state for every
    // type.
    const double mx = c(rng), my = c(rng), a = r(rng), b = r(rng), t = ang(rng);
    // e2 is e1 turned a quarter turn to the left, so the axes stay perpendicular: t = pi/2 gives
    // e1 = (0, 1) and e2 = (-1, 0).
    const s_vector e1(std::cos(t), std::sin(t)), e2(-std::sin(t), std::cos(t));
    const s_point m(mx, my);
    if (aOut)
        *aOut = a;
    if (bOut)
        *bOut = b;
    // The focus goes first and the vertex second; a is then the focal distance.
    if (type == s_ellipse::Parabola)
        return s_ellipse::ConstructParabola(s_point(m + SCReal(a) * e1), m);
    // a and b are drawn independently, so the first axis may be the shorter one; tests must not
    // take it for the major axis.
    return s_ellipse::ConstructFromAxes(m, s_point(m + SCReal(a) * e1), s_point(m + SCReal(b) * e2), type);
}

// Multiplies the whole equation by -1: the same points satisfy it, but its value changes sign on
// either side of the curve. Tests use it to show that a result does not depend on that sign.
s_ellipse Negated(const s_ellipse& k)
{
    return s_ellipse::ConstructFromCoefficients(k.a.Negated(), k.b.Negated(), k.c.Negated(), k.d.Negated(),
                                                k.e.Negated(), k.f.Negated());
}

// The mixed and linear coefficients c, d and e are stored halved, hence the factors of 2: a term
// of -4x is held as d = -2. The value is zero on the curve and has opposite signs on its two
// sides.
double Equation(const s_ellipse& k, const s_vector& p)
{
    const double x = p.x.value, y = p.y.value;
    return k.a.value * x * x + k.b.value * y * y + 2 * k.c.value * x * y + 2 * k.d.value * x +
           2 * k.e.value * y + k.f.value;
}

// The status is dropped, so callers must pass a parameter at which the conic has a point; for a
// hyperbola they keep within 1.52 of 0 or pi.
s_vector At(const s_ellipse& k, double t)
{
    int status = 0;
    return k.PointAt(SCReal(t), status);
}

// The circle through three points.
s_circle Circumcircle(const s_vector& p, const s_vector& q, const s_vector& r)
{
    const double ax = p.x.value, ay = p.y.value, bx = q.x.value, by = q.y.value, cx = r.x.value, cy = r.y.value;
    // d is four times the signed area of the triangle, so the points must not be collinear. For
    // (0, 0), (2, 0), (0, 2) d is 8, the centre (1, 1) and the radius sqrt(2). Reversing the order
    // of the points flips the sign of d and of both numerators, leaving the centre unchanged.
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d;
    const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d;
    return s_circle(s_vector(ux, uy), SCReal(std::hypot(ax - ux, ay - uy)));
}
}

// At the vertices the radius is b^2/a and a^2/b; elsewhere the circle is
// the limit of circles through three close points of the ellipse; the
// equation's sign does not move the centre.
TEST(ConicCurveTest, CurvatureCircle)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        double a = 0, b = 0;
        const s_ellipse k = RandomConic(rng, s_ellipse::Ellipse, &a, &b);
        for (const s_ellipse& form : {k, Negated(k)}) {
            gellipse g(form);
            // Starts as true so that the assertion also catches a call that never writes the flag.
            bool failed = true;
            const s_circle v = g.CurvatureCircle(k.first_axis_end, &failed);
            ASSERT_FALSE(failed);
            // With a = 2 and b = 1 the radius is 0.5 here and 4 at the end of the second axis.
            EXPECT_NEAR(v.radius.value, b * b / a, 1e-9);
            // The normal at a vertex runs along the axis, so the curvature centre must lie exactly
            // one radius from the vertex towards the centre of the ellipse.
            const s_vector toCentre = (k.center - k.first_axis_end).Normalized();
            EXPECT_NEAR((v.center - (k.first_axis_end + v.radius * toCentre)).Length().value, 0.0, 1e-9);
            const s_circle w = g.CurvatureCircle(k.second_axis_end, &failed);
            ASSERT_FALSE(failed);
            EXPECT_NEAR(w.radius.value, a * a / b, 1e-9);
            for (double t : {0.3, 1.9, 4.0}) {
                // The circle through the three points differs from the limit by the order of h
                // squared, which favours a small h. Their triangle's area shrinks with the cube of
                // h, though, so a much smaller step would drown d in rounding error.
                const double h = 1e-4;
                const s_circle ref = Circumcircle(At(k, t - h), At(k, t), At(k, t + h));
                const s_circle c = g.CurvatureCircle(At(k, t), &failed);
                ASSERT_FALSE(failed);
                // The tolerance grows with the radius: semi-axes 3 and 0.3 can give a radius of
                // 30, for which 3e-4 is allowed.
                EXPECT_NEAR(c.radius.value, ref.radius.value, 1e-5 * std::max(1.0, ref.radius.value)) << t;
                EXPECT_NEAR((c.center - ref.center).Length().value, 0.0, 1e-5 * std::max(1.0, ref.radius.value)) << t;
            }
        }
    }
    bool failed = false;
    // At the tip of this nearly flat ellipse b^2/a is about 5e-19. Such a radius has to be
    // reported as a failure, together with a default circle.
    gellipse flat(s_ellipse::ConstructFromAxes(s_point(0.0, 0.0), s_point(2.0, 0.0), s_point(0.0, 1e-9), 0));
    const s_circle none = flat.CurvatureCircle(s_vector(2.0, 0.0), &failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(none.radius.value, s_circle().radius.value);
    gellipse hyperbola(s_ellipse::ConstructFromAxes(s_point(0.0, 0.0), s_point(1.0, 0.0), s_point(0.0, 1.0), 1));
    hyperbola.CurvatureCircle(s_vector(1.0, 0.0), &failed);
    EXPECT_TRUE(failed);
}

// The box holds every sampled point of the ellipse and is touched by them;
// hyperbolas (also ones with horizontal and vertical tangents) and
// parabolas have none and leave the region as it was.
TEST(ConicCurveTest, BoundingRegion)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const s_ellipse k = RandomConic(rng, s_ellipse::Ellipse);
        for (const s_ellipse& form : {k, Negated(k)}) {
            s_region box;
            ASSERT_TRUE(gellipse(form).GetBoundingRegion(box));
            double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
            // A coordinate changes only with the square of the step near its extreme. At about
            // 3.1e-4 per step the samples miss the true extremes by less than 1e-7, well within
            // the 1e-6 allowed below.
            for (int i = 0; i < 20000; ++i) {
                const s_vector p = At(k, 2 * kPi * i / 20000);
                x0 = std::min(x0, p.x.value), x1 = std::max(x1, p.x.value);
                y0 = std::min(y0, p.y.value), y1 = std::max(y1, p.y.value);
            }
            EXPECT_NEAR(box.xmin.value, x0, 1e-6);
            EXPECT_NEAR(box.xmax.value, x1, 1e-6);
            EXPECT_NEAR(box.ymin.value, y0, 1e-6);
            EXPECT_NEAR(box.ymax.value, y1, 1e-6);
            // One-sided and much tighter than the check above: a sample may lie outside the box by
            // rounding only.
            EXPECT_LE(box.xmin.value, x0 + 1e-12);
            EXPECT_GE(box.xmax.value, x1 - 1e-12);
        }
    }
    const s_region before = s_region::ConstructFromBounds(1.0, 2.0, 3.0, 4.0);
    const double h = std::sqrt(0.5);
    // Transverse axis at 45 degrees with asymptotes near 10 and 80 degrees:
    // tangents of every direction outside the asymptotes, horizontal and
    // vertical among them.
    const s_ellipse tilted = s_ellipse::ConstructFromAxes(s_point(0.0, 0.0), s_point(h, h), s_point(-0.7 * h, 0.7 * h), 1);
    for (const s_ellipse& k : {tilted, s_ellipse::ConstructParabola(s_point(0.0, 1.0), s_point(0.0, 0.0))}) {
        s_region r = before;
        EXPECT_FALSE(gellipse(k).GetBoundingRegion(r));
        EXPECT_EQ(r.xmin.value, 1.0);
        EXPECT_EQ(r.ymax.value, 4.0);
    }
}

// A region holding a sampled point of the curve meets it; a region farther
// from every sample than the sampling step does not.
TEST(ConicCurveTest, IntersectsRegion)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> c(-6, 6), w(0.05, 3);
        // Cycles through the three conic types, giving each six or seven of the twenty seeds.
        const int type = static_cast<int>(seed % 3);
        const s_ellipse k = RandomConic(rng, type);
        std::vector<s_vector> samples;
        // The sample parameters cover the window [-6, 6]^2 for every type.
        const std::size_t stride = type == s_ellipse::Hyperbola ? 2 : 1;  // the branches interleave
        for (int i = 0; i <= 20000; ++i) {
            const double s = -1 + 2.0 * i / 20000;
            if (type == s_ellipse::Ellipse)
                samples.push_back(At(k, kPi * (s + 1)));
            else if (type == s_ellipse::Hyperbola) {
                // Both branches are sampled, the second by adding pi. The parameter stops short of
                // pi/2, about 1.571, towards which the points run off to infinity.
                samples.push_back(At(k, 1.52 * s));
                samples.push_back(At(k, kPi + 1.52 * s));
            } else
                samples.push_back(At(k, 40 * s));
        }
        const gellipse g(k);
        int decided = 0;
        for (int n = 0; n < 200; ++n) {
            const double x = c(rng), y = c(rng);
            const s_region r = s_region::ConstructFromBounds(x, y, x + w(rng), y + w(rng));
            bool inside = false;
            double gap = 1e9, step = 0;
            for (std::size_t i = 0; i < samples.size(); ++i) {
                const s_vector& p = samples[i];
                if (r.Contains(p))
                    inside = true;
                // Distance to the box along one axis, zero between its edges: for edges 1 and 3
                // and a point at 5 it is max(-4, 0, 2) = 2.
                const double dx = std::max({r.xmin.value - p.x.value, 0.0, p.x.value - r.xmax.value});
                const double dy = std::max({r.ymin.value - p.y.value, 0.0, p.y.value - r.ymax.value});
                if (std::hypot(dx, dy) < gap) {
                    gap = std::hypot(dx, dy);
                    // Takes the neighbour on the same branch, or the previous one at the end of
                    // the list. The index is unsigned, so the backward neighbour below is read
                    // only when i >= stride. step ends up as the wider spacing around the nearest
                    // sample.
                    const std::size_t j = i + stride < samples.size() ? i + stride : i - stride;
                    step = std::max((samples[j] - p).Length().value,
                                    i >= stride ? (samples[i - stride] - p).Length().value : 0.0);
                }
            }
            if (inside) {
                EXPECT_TRUE(g.IntersectsRegion(r)) << x << ", " << y;
                // Regions that hold no sample but lie within two steps of one stay undecided,
                // because the curve might reach them between samples.
                ++decided;
            } else if (gap > 2 * step + 1e-9) {
                EXPECT_FALSE(g.IntersectsRegion(r)) << x << ", " << y;
                ++decided;
            }
        }
        // Keeps the test from passing with hardly any comparisons: more than 160 of the 200
        // regions must have been decided.
        EXPECT_GT(decided, 160);
    }
}

// The signed distance has the sign opposite to the equation's value (the
// same for a central conic), is zero on the curve, and for an ellipse built
// from its axes is positive inside.
TEST(ConicCurveTest, SignedDistance)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> c(-6, 6);
        const int type = static_cast<int>(seed % 3);
        const s_ellipse k = RandomConic(rng, type);
        const gellipse g(k);
        // These points only serve to construct the object; the conic under test is assigned to it
        // afterwards, whatever its type.
        RefHandle<gpoint> f1(new gpoint(s_vector(0.0, 0.0))), f2(new gpoint(s_vector(1.0, 0.0)));
        RefHandle<gcentral_conic> central(new gcentral_conic(f1.Get(), f2.Get(), f2.Get(), 0));
        central->conic = k;
        for (int n = 0; n < 200; ++n) {
            const s_vector p(c(rng), c(rng));
            const double f = Equation(k, p);
            // So close to the curve, rounding could decide the sign.
            if (std::abs(f) < 1e-6)
                continue;
            SCReal t(0.0);
            const double d = g.SignedDistance(p, &t).value;
            EXPECT_EQ(d > 0, f < 0) << p.x.value << ", " << p.y.value << " f " << f;
            SCReal t2(0.0);
            // Same magnitude, opposite sign: code that moves between the two classes has to flip
            // the distance.
            EXPECT_NEAR(central->SignedDistance(p, &t2).value, -d, 1e-12);
        }
        SCReal t(0.0);
        EXPECT_NEAR(g.SignedDistance(At(k, 0.7), &t).value, 0.0, 1e-9);
        if (type == s_ellipse::Ellipse) {
            // The comparison with the equation holds for either sign of the coefficients. Points
            // at half and twice the first semi-axis pin down the sign that construction from axes
            // gives: positive distance inside, negative outside.
            const s_vector inner = k.center + SCReal(0.5) * (k.first_axis_end - k.center);
            EXPECT_GT(g.SignedDistance(inner, &t).value, 0.0);
            const s_vector outer = k.center + SCReal(2.0) * (k.first_axis_end - k.center);
            EXPECT_LT(g.SignedDistance(outer, &t).value, 0.0);
        }
    }
}

// Checks which parameters t >= 0 of (cosh t, sinh t) and (t, t^2) a region can see once the frame
// is applied, first on worked cases, then on sampled points. lo and hi are shared by all calls and
// read only after one returns true.
TEST(ConicCurveTest, ParameterRanges)
{
    SCReal lo, hi;
    const transform id = UniformScaling(SCReal(1.0));
    const transform twice = UniformScaling(SCReal(2.0));
    // The expected range is the overlap of the limits from x and y. For x up to 3 and y up to 2,
    // acosh(3) = 1.763 and asinh(2) = 1.444, so hi is 1.444. For the parabola with x in 1..3 and y
    // in 4..16, t is in 1..3 and 2..4, leaving 2..3. Doubling both frame and bounds changes
    // nothing.
    struct Case {
        bool hyperbola;
        double xmin, ymin, xmax, ymax;
        const transform* frame;
        bool visible;
        double lo, hi;
    } cases[] = {
        {true, 0, 0, 3, 2, &id, true, 0, std::asinh(2.0)},
        {true, 0, 0, 6, 4, &twice, true, 0, std::asinh(2.0)},
        {true, 2, 1, 3, 20, &id, true, std::acosh(2.0), std::acosh(3.0)},
        {true, -3, 0, 1, 2, &id, false, 0, 0},           // x never above 1
        {true, 0, -2, 3, 0, &id, false, 0, 0},           // y never above 0
        {false, 1, 4, 3, 16, &id, true, 2, 3},
        {false, 0, 0, 5, 4, &id, true, 0, 2},
        {false, -2, 0, 0, 4, &id, false, 0, 0},
    };
    for (const Case& k : cases) {
        const s_region r = s_region::ConstructFromBounds(k.xmin, k.ymin, k.xmax, k.ymax);
        const bool got = k.hyperbola ? HyperbolaParameterRange(r, *k.frame, &lo, &hi)
                                     : ParabolaParameterRange(r, *k.frame, &lo, &hi);
        // The cases expected to be invisible still touch the curve at its start, t = 0, with an
        // edge or corner of the region; contact at that single point does not count as visible.
        EXPECT_EQ(got, k.visible) << k.xmin << " " << k.ymin << " " << k.xmax << " " << k.ymax;
        if (got && k.visible) {
            EXPECT_NEAR(lo.value, k.lo, 1e-12);
            EXPECT_NEAR(hi.value, k.hi, 1e-12);
        }
    }

    // Under a random frame every visible point of the quarter or half has
    // its parameter in the range.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> c(-4, 4), s(0.3, 2), ang(0, 2 * kPi);
        // The two scale factors are drawn separately, so the frame usually distorts shapes as well
        // as turning and moving them; both are positive, so it stays invertible.
        const transform frame = TransformMultiply(TranslationTransform(s_vector(c(rng), c(rng))),
                                                  TransformMultiply(RotationTransform(SCReal(ang(rng))),
                                                                    ScalingTransform(SCReal(s(rng)), SCReal(s(rng)))));
        for (int n = 0; n < 20; ++n) {
            const double x = c(rng), y = c(rng);
            const s_region r = s_region::ConstructFromBounds(x, y, x + s(rng) * 2, y + s(rng) * 2);
            for (bool hyperbola : {true, false}) {
                const bool got = hyperbola ? HyperbolaParameterRange(r, frame, &lo, &hi)
                                           : ParabolaParameterRange(r, frame, &lo, &hi);
                for (int i = 0; i <= 2000; ++i) {
                    const double t = 4.0 * i / 2000;
                    const s_vector q = hyperbola ? s_vector(std::cosh(t), std::sinh(t)) : s_vector(t, t * t);
                    if (!r.Contains(TransformPoint(frame, q)))
                        continue;
                    // Only containment is tested: the range may be wider than the visible part, or
                    // exist where no sample falls inside. The assertion stops the test before lo
                    // and hi are read after a false return.
                    ASSERT_TRUE(got) << t;
                    EXPECT_GE(t, lo.value - 1e-9);
                    EXPECT_LE(t, hi.value + 1e-9);
                }
            }
        }
    }
}
