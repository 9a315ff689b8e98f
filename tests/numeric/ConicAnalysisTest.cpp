/*
 * Checks that a conic's type, centre and axis points can be recovered from its equation alone. One
 * group of tests starts from hand-worked coefficients; the other builds a conic from known axes,
 * passes on nothing but its quadratic form and compares the derived geometry with what went in.
 * The fields center and first_axis_end change meaning with the type: for a parabola they hold the
 * vertex and the focus. Tolerances follow the size of the conic wherever sizes vary widely,
 * because classification must not depend on the unit or the position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ConicTestSupport.h"
#include "GeometryTestSupport.h"
#include "numeric/ConicPlacement.h"
#include "numeric/s_ellipse.h"

using geomtest::VectorNear;

namespace {

// The order is x^2, y^2, xy, x, y, constant, with the xy, x and y entries halved: k[0] x^2 + k[1]
// y^2 + 2 k[2] xy + 2 k[3] x + 2 k[4] y + k[5] = 0. So -10xy is entered as -5.
s_ellipse FromCoefficients(const conictest::Coefficients& k)
{
    return s_ellipse::ConstructFromCoefficients(k[0], k[1], k[2], k[3], k[4], k[5]);
}

}  // namespace

TEST(ConicAnalysisTest, ClassifiesAndPlacesAxisPoints)
{
    struct Case {
        const char* name;
        conictest::Coefficients k;
        int type;
        double center[2];
        double first[2];
        double second[2];
    };
    // For an ellipse the first axis point ends the major axis; for a hyperbola it is a vertex on
    // the curve. The second row is (x - 1)^2/9 + (y - 2)^2/4 = 1, with semi-axes 3 and 2, hence (1
    // + 3, 2) and (1, 2 + 2). The row without a real point is still of type Ellipse, so that type
    // does not promise that the curve has points.
    const Case cases[] = {
        {"unit circle", {1, 1, 0, 0, 0, -1}, s_ellipse::Ellipse, {0, 0}, {1, 0}, {0, 1}},
        {"ellipse about (1, 2)", {1.0 / 9, 1.0 / 4, 0, -1.0 / 9, -1.0 / 2, 1.0 / 9}, s_ellipse::Ellipse, {1, 2},
         {4, 2}, {1, 4}},
        {"x^2/4 + y^2 = 1", {1, 4, 0, 0, 0, -4}, s_ellipse::Ellipse, {0, 0}, {2, 0}, {0, 1}},
        // beta > alpha: the major axis is w, and (first, second) keeps the turning sense of (u, w).
        {"x^2 + y^2/4 = 1", {4, 1, 0, 0, 0, -4}, s_ellipse::Ellipse, {0, 0}, {0, 2}, {-1, 0}},
        {"x^2 - y^2 = 1", {1, -1, 0, 0, 0, -1}, s_ellipse::Hyperbola, {0, 0}, {1, 0}, {0, 1}},
        {"y^2 - x^2 = 1", {-1, 1, 0, 0, 0, -1}, s_ellipse::Hyperbola, {0, 0}, {0, 1}, {1, 0}},
        {"no real point", {1, 1, 0, 0, 0, 1}, s_ellipse::Ellipse, {0, 0}, {0, 1}, {1, 0}},
        // 13x^2 + 13y^2 - 10xy = 72: the ellipse x'^2/9 + y'^2/4 = 1 turned by 45 degrees.
        // u = (-1, 1)/sqrt 2 with lambda1 = 18: alpha = 4 < beta = 9, so first = centre + 3w.
        {"turned ellipse", {13, 13, -5, 0, 0, -72}, s_ellipse::Ellipse, {0, 0},
         {-3 / std::sqrt(2.0), -3 / std::sqrt(2.0)}, {std::sqrt(2.0), -std::sqrt(2.0)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const s_ellipse conic = FromCoefficients(k.k);
        EXPECT_EQ(conic.type, k.type);
        // Axis points worked out from an equation are marked as derived, not as given.
        EXPECT_FALSE(conic.geometry_given);
        EXPECT_TRUE(VectorNear(conic.center, k.center[0], k.center[1], 1e-12));
        EXPECT_TRUE(VectorNear(conic.first_axis_end, k.first[0], k.first[1], 1e-12));
        EXPECT_TRUE(VectorNear(conic.second_axis_end, k.second[0], k.second[1], 1e-12));
        // The equation is kept as given.
        EXPECT_TRUE(conictest::CoefficientsNear(conic, k.k, 0.0));
    }
}

TEST(ConicAnalysisTest, ParabolaGivesVertexAndFocus)
{
    struct Case {
        const char* name;
        conictest::Coefficients k;
        double vertex[2];
        double focus[2];
    };
    // A parabola at the origin with focal distance p reads x^2 = 4py, so y = x^2 has 4p = 1 and
    // its focus at 0.25; the -0.5 is the halved y coefficient. In the turned case, along the axis
    // u = (x + y)/sqrt 2 and across it v = (x - y)/sqrt 2, the equation becomes v^2 = 2u, so p =
    // 1/2.
    const Case cases[] = {
        {"y = x^2", {1, 0, 0, 0, -0.5, 0}, {0, 0}, {0, 0.25}},
        {"x = y^2", {0, 1, 0, -0.5, 0, 0}, {0, 0}, {0.25, 0}},
        // (x - y)^2 = 2 sqrt(2) (x + y): axis along (1, 1), focal distance 1/2.
        {"turned", {1, 1, -1, -std::sqrt(2.0), -std::sqrt(2.0), 0}, {0, 0}, {0.5 / std::sqrt(2.0), 0.5 / std::sqrt(2.0)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const s_ellipse conic = FromCoefficients(k.k);
        EXPECT_EQ(conic.type, s_ellipse::Parabola);
        EXPECT_TRUE(VectorNear(conic.center, k.vertex[0], k.vertex[1], 1e-12));
        EXPECT_TRUE(VectorNear(conic.first_axis_end, k.focus[0], k.focus[1], 1e-12));
    }
}

TEST(ConicAnalysisTest, DegenerateEquationsGiveLinePairOrInvalidType)
{
    // x^2 - y^2 = 0: the lines x + y = 0 and x - y = 0.
    const s_ellipse cross = FromCoefficients({1, -1, 0, 0, 0, 0});
    EXPECT_EQ(cross.type, s_ellipse::LinePair);
    // The order of the two lines is part of the expectation: (1, -1) lies on x + y = 0 but not on
    // x - y = 0, and (1, 1) the other way round.
    EXPECT_TRUE(geomtest::FiniteNear(LineEquationValue(s_point(1.0, -1.0), cross.line1), 0));
    EXPECT_TRUE(geomtest::FiniteNear(LineEquationValue(s_point(1.0, 1.0), cross.line2), 0));

    // x y = 0, the line pair of the axes: both lines are real lines, not 0 = 0.
    SCReal k[6];
    LinePairCoefficients(s_line::ConstructFromCoefficients(1, 0, 0), s_line::ConstructFromCoefficients(0, 1, 0), k[0],
                         k[1], k[2], k[3], k[4], k[5]);
    const s_ellipse axes = s_ellipse::ConstructFromCoefficients(k[0], k[1], k[2], k[3], k[4], k[5]);
    EXPECT_EQ(axes.type, s_ellipse::LinePair);
    SCReal product[6];
    LinePairCoefficients(axes.line1, axes.line2, product[0], product[1], product[2], product[3], product[4],
                         product[5]);
    EXPECT_GT(std::fabs(product[2].value), 0.1);
    for (int i : {0, 1, 3, 4, 5})
        EXPECT_TRUE(geomtest::FiniteNear(product[i], 0)) << i;

    // x^2 = 1: two parallel lines, which the parabola analysis refuses.
    const s_ellipse parallel = FromCoefficients({1, 0, 0, 0, 0, -1});
    EXPECT_EQ(parallel.type, s_ellipse::Invalid);
    // Even a conic that cannot be classified keeps its coefficients unchanged.
    EXPECT_TRUE(conictest::CoefficientsNear(parallel, {1, 0, 0, 0, 0, -1}, 0.0));
}

TEST(ConicAnalysisTest, FlipOrientationMirrorsDerivedAxisPoints)
{
    s_ellipse conic = FromCoefficients({1, 1, 0, 0, 0, -1});
    conic.FlipOrientation();
    EXPECT_TRUE(conic.flipped);
    // Both axis points are mirrored through the centre, so (1, 0) becomes (-1, 0), and a second
    // flip brings them back.
    EXPECT_TRUE(VectorNear(conic.first_axis_end, -1, 0));
    EXPECT_TRUE(VectorNear(conic.second_axis_end, 0, -1));
    conic.FlipOrientation();
    EXPECT_TRUE(VectorNear(conic.first_axis_end, 1, 0));

    s_ellipse parallel = FromCoefficients({1, 0, 0, 0, 0, -1});
    // The type is overwritten to show that flipping derives the geometry from the coefficients
    // again: the result returns to Invalid instead of keeping the forced Ellipse.
    parallel.type = s_ellipse::Ellipse;
    parallel.FlipOrientation();
    EXPECT_EQ(parallel.type, s_ellipse::Invalid);
}

TEST(ConicAnalysisTest, RandomConicsBuiltFromAxesAnalyseBackToTheirAxes)
{
    // A fixed seed makes a failing trial repeatable under the number shown in the trace.
    SeededRandom random(20240611);
    for (int type : {s_ellipse::Ellipse, s_ellipse::Hyperbola, s_ellipse::Parabola}) {
        for (int trial = 0; trial < 200; ++trial) {
            const s_ellipse built = conictest::RandomConic(random, type);
            const s_ellipse derived = s_ellipse::ConstructFromQuadraticForm(built.GetQuadraticForm());
            SCOPED_TRACE(conictest::TypeName(type) + " #" + std::to_string(trial));
            // A wrong type ends the test at once, because the points compared below mean different
            // things for different types.
            ASSERT_EQ(derived.type, type);
            EXPECT_TRUE(VectorNear(derived.center, built.center.x.value, built.center.y.value, 1e-9));
            if (type == s_ellipse::Parabola) {
                EXPECT_TRUE(VectorNear(derived.first_axis_end, built.first_axis_end.x.value,
                                       built.first_axis_end.y.value, 1e-9));
                continue;
            }
            // The equation fixes an axis but not which of its two opposite ends was used to build
            // it, so this comparison also needs the centre.
            EXPECT_TRUE(conictest::SameAxisEnd(derived.first_axis_end, built.first_axis_end, built.center, 1e-9));
            EXPECT_TRUE(conictest::SameAxisEnd(derived.second_axis_end, built.second_axis_end, built.center, 1e-9));
            // Given back to the frame, the derived geometry reproduces the equation.
            s_ellipse rebuilt = s_ellipse::ConstructFromAxes(derived.center, derived.first_axis_end,
                                                             derived.second_axis_end, derived.type);
            // An equation is determined only up to a factor. If the rebuilt coefficients were
            // twice the built ones, they would be multiplied by 1/2 here; without this step equal
            // conics could compare as different.
            rebuilt.ScaleCoefficients(rebuilt.GetScaleRelativeTo(built).Reciprocal());
            EXPECT_TRUE(rebuilt.EqualsWithin(built, 1e-10));
        }
    }
}

// The same conic, in any unit and anywhere, is classified alike and analysed
// back to its axes within a tolerance relative to its size.
TEST(ConicAnalysisTest, ScaledAndMovedConicsAnalyseBackToTheirAxes)
{
    struct Placement {
        double scale, offset, tol;  // tol relative to scale
    };
    // The moved placements all lie 1000 times their scale from the origin. Their constant term
    // then holds squares about 10^6 times the squared size, and recovering the size from it
    // cancels some six of a double's sixteen digits, which is why their tolerance is 1e-6 instead
    // of 1e-9.
    const Placement placements[] = {{1e-4, 0, 1e-9}, {1e4, 0, 1e-9}, {1, 1e3, 1e-6}, {1e-4, 0.1, 1e-6}, {1e4, 1e7, 1e-6}};
    SeededRandom random(20240612);
    for (const Placement& at : placements) {
        for (int type : {s_ellipse::Ellipse, s_ellipse::Hyperbola, s_ellipse::Parabola}) {
            for (int trial = 0; trial < 100; ++trial) {
                const s_ellipse built = conictest::RandomConic(random, type, at.scale, at.offset);
                const s_ellipse derived = s_ellipse::ConstructFromQuadraticForm(built.GetQuadraticForm());
                SCOPED_TRACE(::testing::Message() << conictest::TypeName(type) << " #" << trial << " scale "
                                                  << at.scale << " offset " << at.offset);
                ASSERT_EQ(derived.type, type);
                const double tol = at.tol * at.scale;
                EXPECT_TRUE(VectorNear(derived.center, built.center.x.value, built.center.y.value, tol));
                if (type == s_ellipse::Parabola) {
                    EXPECT_TRUE(VectorNear(derived.first_axis_end, built.first_axis_end.x.value,
                                           built.first_axis_end.y.value, tol));
                    continue;
                }
                EXPECT_TRUE(conictest::SameAxisEnd(derived.first_axis_end, built.first_axis_end, built.center, tol));
                EXPECT_TRUE(conictest::SameAxisEnd(derived.second_axis_end, built.second_axis_end, built.center, tol));
            }
        }
    }
}

TEST(ConicAnalysisTest, ClassificationDoesNotDependOnScalePositionOrRotation)
{
    struct Case {
        const char* name;
        double cx, cy, r1, r2, angle;  // an ellipse from its centre, semi-axes and the first axis' angle
    };
    // The first semi-axis must not be smaller than the second: the focal distance below is the
    // root of r1^2 - r2^2, and r1 is expected as the semi-major axis. For 31 x 30 that distance is
    // sqrt 61, about 7.8.
    const Case cases[] = {
        {"200 x 100 moved by (1, 1)", 1, 1, 200, 100, 0},
        {"200 x 100 moved by (1, 1), turned by 0.3", 1, 1, 200, 100, 0.3},
        {"0.006 x 0.003", 0, 0, 0.006, 0.003, 0.7},
        {"circle of radius 5e-5", 0, 0, 5e-5, 5e-5, 0},
        {"31 x 30 turned by pi/4", 0, 0, 31, 30, SCReal::Pi / 4},
        {"1e-3 x 5e-4 at (1, -2)", 1, -2, 1e-3, 5e-4, 1.1},
        {"1e4 x 2e3 far out", 3e7, 1e7, 1e4, 2e3, -0.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const s_vector u(std::cos(k.angle), std::sin(k.angle)), w(-u.y.value, u.x.value);
        const s_point m(k.cx, k.cy);
        const s_ellipse built = s_ellipse::ConstructFromAxes(m, s_point(m + SCReal(k.r1) * u),
                                                             s_point(m + SCReal(k.r2) * w), s_ellipse::Ellipse);
        const s_ellipse derived = s_ellipse::ConstructFromQuadraticForm(built.GetQuadraticForm());
        ASSERT_EQ(derived.type, s_ellipse::Ellipse);
        s_point f1, f2;
        derived.GetFoci(f1, f2);
        const double h = std::sqrt(k.r1 * k.r1 - k.r2 * k.r2);
        // Foci react strongly to rounding near a circle: a relative error of 1e-16 in one
        // semi-axis already moves them by about 1.5e-8 of the radius. A tolerance much tighter
        // than this would reject good results.
        const double tol = 1e-7 * k.r1;
        // The foci, in either order.
        const bool same = Dist(f1, m + SCReal(-h) * u) <= tol && Dist(f2, m + SCReal(h) * u) <= tol;
        const bool swapped = Dist(f2, m + SCReal(-h) * u) <= tol && Dist(f1, m + SCReal(h) * u) <= tol;
        EXPECT_TRUE(same || swapped) << "foci (" << f1.x.value << ", " << f1.y.value << ") and (" << f2.x.value
                                     << ", " << f2.y.value << "), focal distance " << h;
        EXPECT_NEAR(derived.GetSemiMajorAxis().value, k.r1, tol);
        EXPECT_NEAR(derived.GetSemiMinorAxis().value, k.r2, tol);
    }
    // The five-point ellipse 0.006 x 0.003 and the circle x^2 + y^2 = 2.5e-9.
    const double r1 = 0.006, r2 = 0.003;
    auto at = [&](double t) { return s_point(r1 * std::cos(t), r2 * std::sin(t)); };
    EXPECT_EQ(ConicThroughFivePoints(at(0.1), at(1.3), at(2.9), at(4.0), at(5.5)).type, s_ellipse::Ellipse);
    // The constant term is the squared radius, (5e-5)^2 = 2.5e-9. A cut-off that ignored the size
    // of the conic could take it for zero and the circle for a degenerate equation.
    const s_ellipse circle = s_ellipse::ConstructFromCoefficients(1.0, 1.0, 0.0, 0.0, 0.0, -2.5e-9);
    ASSERT_EQ(circle.type, s_ellipse::Ellipse);
    EXPECT_NEAR(Dist(circle.first_axis_end, circle.center), 5e-5, 1e-15);
}

// Nearly circular ellipses: the foci depend on the axis direction, which the
// eigenvector must keep however close the eigenvalues are.
TEST(ConicAnalysisTest, NearlyCircularEllipsesKeepTheirFoci)
{
    SeededRandom random(20240613);
    for (int trial = 0; trial < 200; ++trial) {
        const s_point m = random.Point(10.0);
        const s_vector u = random.UnitVector();
        const s_vector w(-u.y.value, u.x.value);
        const double r1 = random.Uniform(1.0, 50.0);
        // The semi-axes differ by a relative amount between 1e-5 and 0.1. At 1e-5 the foci lie
        // about 0.0045 r1 from the centre, so the tolerance of 1e-6 r1 still notices an axis
        // direction that is off by roughly 2e-4 radians.
        const double r2 = r1 * (1.0 - std::pow(10.0, random.Uniform(-5.0, -1.0)));
        const s_ellipse built = s_ellipse::ConstructFromAxes(m, s_point(m + SCReal(r1) * u),
                                                             s_point(m + SCReal(r2) * w), s_ellipse::Ellipse);
        const s_ellipse derived = s_ellipse::ConstructFromQuadraticForm(built.GetQuadraticForm());
        SCOPED_TRACE(::testing::Message() << "#" << trial << " semi-axes " << r1 << ", " << r2);
        ASSERT_EQ(derived.type, s_ellipse::Ellipse);
        s_point f1, f2, g1, g2;
        built.GetFoci(f1, f2);
        derived.GetFoci(g1, g2);
        const double tol = 1e-6 * r1;
        EXPECT_TRUE((Dist(f1, g1) <= tol && Dist(f2, g2) <= tol) || (Dist(f1, g2) <= tol && Dist(f2, g1) <= tol))
            << "foci (" << g1.x.value << ", " << g1.y.value << "), expected (" << f1.x.value << ", " << f1.y.value
            << ")";
    }
}

TEST(ConicAnalysisTest, ParabolasWithShortFocalDistances)
{
    for (double p : {1e-3, 1e-5, 1.0, 1e4}) {
        for (double angle : {0.0, 0.4, 2.0}) {
            SCOPED_TRACE(::testing::Message() << "focal distance " << p << ", axis angle " << angle);
            // The vertex is kept off the origin on purpose of the check: at p = 1e-5 it lies about
            // 360,000 focal distances away, so the short distance must be recovered from much
            // larger terms.
            const s_point vertex(3.0, -2.0);
            const s_point focus(vertex + SCReal(p) * s_vector(std::cos(angle), std::sin(angle)));
            // The focus is passed first and the vertex second, while the derived conic stores the
            // vertex in center and the focus in first_axis_end.
            const s_ellipse built = s_ellipse::ConstructParabola(focus, vertex);
            const s_ellipse derived = s_ellipse::ConstructFromQuadraticForm(built.GetQuadraticForm());
            ASSERT_EQ(derived.type, s_ellipse::Parabola);
            EXPECT_TRUE(VectorNear(derived.center, 3.0, -2.0, 1e-9 * std::max(1.0, p)));
            EXPECT_TRUE(VectorNear(derived.first_axis_end, focus.x.value, focus.y.value, 1e-9 * std::max(1.0, p)));
        }
    }
}
