// Arcs on conics: the exact portion of an ellipse between two points tied to
// it, whose length the facade gives as an exact integral; its value against
// a numeric integration of the ellipse drawn through the solved points.
#include <gtest/gtest.h>

#include <cmath>

#include "FacadeTestSupport.h"

namespace {

// The length of the ellipse with foci f1, f2 and the distance sum 2a from the
// angle of p to the angle of q (counter-clockwise) in the ellipse's own
// frame, by Simpson's rule.
double EllipseArc(s_point f1, s_point f2, double a, s_point p, s_point q)
{
    const double cx = (f1.x.value + f2.x.value) / 2, cy = (f1.y.value + f2.y.value) / 2;
    const double fx = f2.x.value - cx, fy = f2.y.value - cy, c = std::hypot(fx, fy);
    const double ux = fx / c, uy = fy / c, b = std::sqrt(a * a - c * c);
    auto angle = [&](s_point s) {
        const double dx = s.x.value - cx, dy = s.y.value - cy;
        return std::atan2((-uy * dx + ux * dy) / b, (ux * dx + uy * dy) / a);
    };
    double t0 = angle(p), t1 = angle(q);
    if (t1 < t0)
        t1 += 2 * M_PI;
    const int n = 20000;
    const double h = (t1 - t0) / n;
    auto speed = [&](double t) { return std::hypot(a * std::sin(t), b * std::cos(t)); };
    double sum = speed(t0) + speed(t1);
    for (int i = 1; i < n; ++i)
        sum += (i % 2 == 1 ? 4 : 2) * speed(t0 + i * h);
    return sum * h / 3;
}

} // namespace

TEST(ConicArcs, TheArcOfAnEllipseHasTheLengthOfItsPieceAndALineHasNoArc)
{
    FigureEngine f;
    const SCGObject F1 = f.AddPoint(0.0, 0.0), F2 = f.AddPoint(4.0, 0.0), G = f.AddPoint(2.0, 3.0);
    const SCGObject conic = f.AddCentralConic(F1, F2, G, 0);
    ASSERT_TRUE(f.IsLive(conic));
    bool ok = false;
    const SCGObject arc = f.AddArc(conic, ok);
    ASSERT_TRUE(ok);
    const SCGObject P = f.AddPoint(5.0, 1.0), Q = f.AddPoint(-1.0, 2.0);
    // Tied to the ellipse first, as the document's arc operation does.
    for (const SCGObject& end : {P, Q}) {
        f.AddIncidence(end, conic, ok);
        ASSERT_TRUE(ok);
    }
    f.AddCurveApproximationPoint(P, arc, 0);
    f.AddCurveApproximationPoint(Q, arc, -1);
    ASSERT_EQ(f.ResolveConstraints(), 0);
    // Both ends now lie on the ellipse: their focal distances sum to |F1G| + |F2G|.
    auto focal = [&](const SCGObject& p) {
        return PointDistance(p->as_point(), F1->as_point()).value + PointDistance(p->as_point(), F2->as_point()).value;
    };
    const double sum = focal(G);
    for (const SCGObject& end : {P, Q})
        EXPECT_NEAR(focal(end), sum, 1e-9);
    const double reference = EllipseArc(F1->as_point(), F2->as_point(), sum / 2, P->as_point(), Q->as_point());
    EXPECT_NEAR(f.MeasureArcLengthValue(arc).value, reference, 1e-6 * reference);

    const SCGObject line = f.AddLine(SymScalar::ConstructInt(0), SymScalar::ConstructInt(1), SymScalar::ConstructInt(0));
    EXPECT_FALSE(f.IsLive(f.AddArc(line, ok)));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(f.IsLive(f.AddArc(P, ok)));
}

// An arc of a parabola has the length of its stretch whichever end comes
// first along the parameter.
TEST(ConicArcs, AParabolaArcGivenEitherWayHasThePositiveLengthOfItsStretch)
{
    // y = x^2 / 4: the arc length from x = a to b is the integral of
    // sqrt(1 + x^2 / 4).
    const auto reference = [](double a, double b) {
        const auto primitive = [](double x) {
            return 0.5 * x * std::sqrt(1 + x * x / 4) + std::asinh(x / 2);
        };
        return std::fabs(primitive(b) - primitive(a));
    };
    for (const bool backward : {false, true}) {
        SCOPED_TRACE(backward ? "backward" : "forward");
        FigureEngine f;
        const SCGObject V = f.AddPoint(0.0, 0.0), F = f.AddPoint(0.0, 1.0);
        const SCGObject parabola = f.AddParabola(V, F);
        ASSERT_TRUE(f.IsLive(parabola));
        bool ok = false;
        const SCGObject arc = f.AddArc(parabola, ok);
        ASSERT_TRUE(ok);
        SCGObject P = f.AddPoint(-2.0, 1.0), Q = f.AddPoint(3.0, 2.25);
        for (const SCGObject& end : {P, Q}) {
            f.AddIncidence(end, parabola, ok);
            ASSERT_TRUE(ok);
        }
        if (backward)
            std::swap(P, Q);
        f.AddCurveApproximationPoint(P, arc, 0);
        f.AddCurveApproximationPoint(Q, arc, -1);
        ASSERT_EQ(f.ResolveConstraints(), 0);
        const double length = reference(P->as_point().x.value, Q->as_point().x.value);
        EXPECT_NEAR(f.MeasureArcLengthValue(arc).value, length, 1e-6 * length);
        EXPECT_NEAR(f.MeasureArcLength(arc).GetValue().value, length, 1e-6 * length);
    }
}
