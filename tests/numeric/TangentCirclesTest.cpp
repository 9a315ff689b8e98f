#include "numeric/TangentCircles.h"

#include "numeric/LinePlacement.h"
#include "numeric/PlacementTestSupport.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

const double kR2 = std::sqrt(0.5);

// The frame the property tests below draw their figures in, set by the
// fixture; distances and tolerances scale with it.
FigureFrame figure = kFigureFrames[0];

double Tol()
{
    return 1e-9 * figure.scale;
}

// How far the known circle may lie from the answer: moving the figure off
// the origin rounds its inputs by about 1e-16 times the offset, and near a
// double root the circle moves by the square root of such a change. The
// answers' own relations are still held to Tol().
double KnownTol()
{
    return Tol() + std::sqrt(1e-16 * std::fabs(figure.offset) * figure.scale);
}

TEST(TangentCirclesTest, SolveQuadraticCountsRealRoots)
{
    struct Case {
        double a, b, c;
        int count;
        double t1, t2;  // 99 marks an output left untouched
    };
    const std::vector<Case> cases = {
        {1, -3, 2, 2, 2, 1},
        {1, 2, 1, 1, -1, 99},
        {1, 0, 1, 0, 99, 99},
        {0, 2, -4, 1, 2, 2},
        {0, 0, 5, 1, 0, 0},
        // The discriminant is judged against 1e-12 |b|, here 0.
        {1, 0, -1e-20, 2, 1e-10, -1e-10},
        {1e-13, 1, -3, 1, 3, 3},
        // b^2 >> |4ac|: the small root must not be lost to cancellation.
        {2e-9, 2, -1, 2, 0.49999999975, -1000000000.49999999975},
        {2e-9, -2, -1, 2, 1000000000.49999999975, -0.49999999975},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " t^2 + " << c.b << " t + " << c.c);
        SCReal t1 = 99.0, t2 = 99.0;
        EXPECT_EQ(SolveQuadratic(c.a, c.b, c.c, &t1, &t2), c.count);
        EXPECT_NEAR(t1.value, c.t1, 1e-22 + 1e-12 * std::fabs(c.t1));
        EXPECT_NEAR(t2.value, c.t2, 1e-22 + 1e-12 * std::fabs(c.t2));
    }
}

TEST(TangentCirclesTest, PlanesMeetInALineThatMeetsConesAndCylinders)
{
    const s_vector3D xPlane(1, 0, 0), yPlane(0, 1, 0);
    s_vector3D p, e;
    int status = -7;
    LineOfTwoPlanes(xPlane, 1, yPlane, 2, &p, &e, &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(CircleNear(s_circle(s_vector(p.x, p.y), p.z), 1, 2, 0));
    EXPECT_TRUE(CircleNear(s_circle(s_vector(e.x, e.y), e.z), 0, 0, 1));

    // The R axis against the cone of apex (3, 4, 0): R = -5 and 5.
    s_vector3D s1, s2;
    EXPECT_EQ(LineMeetsCone(xPlane, 0, yPlane, 0, s_vector3D(3, 4, 0), 0, &s1, &s2, &status), 2);
    EXPECT_NEAR(s1.z.value, -5, 1e-12);
    EXPECT_NEAR(s2.z.value, 5, 1e-12);
    // k narrows the opening: 169 = R^2 + 144.
    EXPECT_EQ(LineMeetsCone(xPlane, 0, yPlane, 0, s_vector3D(5, 12, 0), 12, &s1, &s2, &status), 2);
    EXPECT_NEAR(std::fabs(s1.z.value), 5, 1e-12);
    // The R axis lies on a cylinder through it, or misses a narrower one.
    EXPECT_EQ(LineMeetsCylinder(xPlane, 0, yPlane, 0, s_vector(3, 4), 5, &s1, &s2, &status), 1);
    EXPECT_EQ(LineMeetsCylinder(s_vector3D(1, 0, 1), 0, yPlane, 0, s_vector(3, 5), 1, &s1, &s2, &status), 0);

    // Parallel planes: no line, outputs untouched.
    s1 = s_vector3D(7, 7, 7);
    EXPECT_EQ(LineMeetsCone(xPlane, 0, xPlane, 1, s_vector3D(3, 4, 0), 0, &s1, &s2, &status), 0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(s1.x, SCReal(7.0));
    const s_vector3D zero = SolveThreeLinearEquations(xPlane, 1, xPlane, 2, yPlane, 3, &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(CircleNear(s_circle(s_vector(zero.x, zero.y), zero.z), 0, 0, 0));
}

TEST(TangentCirclesTest, SideTests)
{
    // Three unit circles about an equilateral triangle: the small circle
    // between them and the one enclosing them are one pattern's pair.
    const s_point p1(0, 0), p2(2, 0), p3(1, std::sqrt(3.0));
    const s_vector centre(1, std::sqrt(3.0) / 3);
    const double gap = 2 / std::sqrt(3.0);
    EXPECT_EQ(ApolloniusSolutionSign(centre, gap - 1, p1, 1, p2, 1, p3, 1), -1);
    EXPECT_EQ(ApolloniusSolutionSign(centre, gap + 1, p1, 1, p2, 1, p3, 1), 1);
    // Collinear centres: the side of their line.
    EXPECT_EQ(ApolloniusSolutionSign(s_vector(1, 3), 2, p1, 1, p2, 1, s_point(4, 0), 1), 1);
    EXPECT_EQ(ApolloniusSolutionSign(s_vector(1, -3), 2, p1, 1, p2, 1, s_point(4, 0), 1), -1);
    EXPECT_EQ(ApolloniusSolutionSign(s_vector(1, -3), 2, p1, 1, p1, 1, s_point(4, 0), 1), -1);
    const s_circle a(s_vector(0, 0), 1), b(s_vector(1, 0), 1), c(s_vector(2, 0), 3);
    // Collinear centres: the side of the fourth centre of their line.
    EXPECT_EQ(RadicalSide(a, b, c, s_circle(s_vector(5, 1), 9)), 1);
    EXPECT_EQ(RadicalSide(a, b, c, s_circle(s_vector(5, -1), 9)), -1);
    EXPECT_EQ(RadicalSide(a, a, c, s_circle(s_vector(5, -1), 9)), -1);
    // Unit circles about (0,0), (4,0), (0,4): radical centre (2, 2), power 7.
    const s_circle d(s_vector(4, 0), 1), e(s_vector(0, 4), 1);
    EXPECT_EQ(RadicalSide(a, d, e, s_circle(s_vector(2, 2), 1)), -1);
    EXPECT_EQ(RadicalSide(a, d, e, s_circle(s_vector(2, 4.7), 1)), 1);

    const s_line xAxis = Line(0, 1, 0), yAxis = Line(1, 0, 0);
    EXPECT_EQ(SideOfLinePair(Pt(1, 1), xAxis, yAxis, Pt(0.5, 0.5)), 1);
    EXPECT_EQ(SideOfLinePair(Pt(1, 1), xAxis, yAxis, Pt(2, 2)), -1);
    EXPECT_EQ(SideOfLinePair(Pt(1, 1), xAxis, Line(0, 1, -1), Pt(2, 1)), -1);
    EXPECT_EQ(SideOfLinePair(Pt(1, 1), xAxis, Line(0, 1, -1), Pt(0, 1)), 1);
}

TEST(TangentCirclesTest, KnownTangentCircles)
{
    int status = -7;
    // Incircle of the triangle x = 0, y = 0, x + y = 2.
    const s_circle in = CircleTangentToThreeLines(Line(1, 0, 0), 0, 1, 1, Line(0, 1, 0), 0, 1, 1,
                                                  Line(kR2, kR2, -2 * kR2), 0, 1, -1, &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(CircleNear(in, 2 - std::sqrt(2.0), 2 - std::sqrt(2.0), 2 - std::sqrt(2.0)));
    // Three parallel lines: no circle, radius 0 at the origin.
    const s_circle none = CircleTangentToThreeLines(Line(1, 0, 0), 0, 1, 1, Line(1, 0, -1), 0, 1, 1,
                                                    Line(-1, 0, 2), 0, 1, 1, &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(CircleNear(none, 0, 0, 0));

    // Circumcircle of three points.
    const s_circle circum =
        CircleTangentToThreeCircles(Pt(0, 0), 0, 1, Pt(2, 0), 0, 1, Pt(0, 2), 0, 1, 1, &status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(CircleNear(circum, 1, 1, std::sqrt(2.0)));
    // Radius-5 circles about a small triangle: every circle touching all
    // three from outside would need a negative radius.
    const s_circle neg = CircleTangentToThreeCircles(Pt(0, 0), 5, -1, Pt(1, 0), 5, -1, Pt(0, 1), 5, -1, 1, &status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(CircleNear(neg, 0, 0, 1));

    // Through (0, 1) and (0, 3), touching the x-axis from above.
    const s_line xAxis = Line(0, 1, 0);
    const double r3 = std::sqrt(3.0);
    EXPECT_TRUE(CircleNear(CircleTangentToTwoCirclesAndLine(Pt(0, 1), 0, 1, Pt(0, 3), 0, 1, xAxis, 0, 1, 1, 1,
                                                            &status),
                           -r3, 2, 2));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(CircleNear(CircleTangentToTwoCirclesAndLine(Pt(0, 1), 0, 1, Pt(0, 3), 0, 1, xAxis, 0, 1, 1, -1,
                                                            &status),
                           r3, 2, 2));
    // Through (-1, 2) and (1, 2): one candidate only.
    EXPECT_TRUE(CircleNear(CircleTangentToTwoCirclesAndLine(Pt(-1, 2), 0, 1, Pt(1, 2), 0, 1, xAxis, 0, 1, 1, -1,
                                                            &status),
                           0, 1.25, 1.25));

    // Through (1, 2), touching both axes: the near and the far circle.
    const s_line yAxis = Line(1, 0, 0);
    EXPECT_TRUE(CircleNear(CircleTangentToCircleAndTwoLines(Pt(1, 2), 0, 1, xAxis, 0, 1, 1, yAxis, 0, 1, 1, 1,
                                                            &status),
                           1, 1, 1));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(CircleNear(CircleTangentToCircleAndTwoLines(Pt(1, 2), 0, 1, xAxis, 0, 1, 1, yAxis, 0, 1, 1, -1,
                                                            &status),
                           5, 5, 5, 1e-11));
    // A point below the x-axis cannot lie on a circle above it.
    CircleTangentToCircleAndTwoLines(Pt(1, -2), 0, 1, xAxis, 0, 1, 1, yAxis, 0, 1, 1, 1, &status);
    EXPECT_EQ(status, 1);
}

// ---- Random configurations ------------------------------------------------
// Each configuration is built around a known circle (X, Y, R), R > 0. The
// placement must return, for each choice, a circle meeting every condition;
// the known circle must be one of the two choices' answers; and when the
// two answers differ, each must lie on the side its choice names.

struct LineObject {
    s_line line;
    double d;
    int mode, t;
};

// A line at the wanted relation to the circle: n.X + c = t (R + d), or t d
// for mode 0.
LineObject LineFor(SeededRandom& rng, const s_circle& k)
{
    LineObject o{s_line(rng.UnitVector(), 0.0), figure.L(rng.Uniform(0.0, 2.0)), rng.Uniform(0, 1) < 0.25 ? 0 : 1,
                 rng.Sign()};
    const double value = o.t * (o.mode != 0 ? k.radius.value + o.d : o.d);
    o.line.constant = value - (o.line.normal.x.value * k.center.x.value + o.line.normal.y.value * k.center.y.value);
    return o;
}

double LineResidual(const LineObject& o, const s_circle& k)
{
    const double want = o.t * (o.mode != 0 ? k.radius.value + o.d : o.d);
    return std::fabs(Value(k.center, o.line) - want);
}

// A centre at distance |R + s r| from the circle's centre.
s_point CentreFor(SeededRandom& rng, const s_circle& k, double r, int s)
{
    const double dist = std::fabs(k.radius.value + s * r);
    return s_point(k.center + SCReal(dist) * rng.UnitVector());
}

double CircleResidual(const s_circle& k, const s_vector& P, double r, int s)
{
    return std::fabs(Dist(k.center, P) - std::fabs(k.radius.value + s * r));
}

bool Same(const s_circle& a, const s_circle& b, double tol)
{
    return Dist(a.center, b.center) <= tol && std::fabs(a.radius.value - b.radius.value) <= tol;
}

bool WellSpread(const std::vector<s_point>& pts, double minDist)
{
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j)
            if (Dist(pts[i], pts[j]) < minDist)
                return false;
    return true;
}

bool NotParallel(const s_line& a, const s_line& b)
{
    return std::fabs(s_vector::Cross(a.normal, b.normal).value) > 0.3;
}

constexpr int kTrials = 400;


// Runs both choices and checks the shared properties; residual(k) must be
// within Tol(), side(k) is the branch side test of a candidate.
void CheckBothChoices(const s_circle& known, const std::function<s_circle(int, int*)>& place,
                      const std::function<double(const s_circle&)>& residual,
                      const std::function<int(const s_circle&)>& side, int& distinctPairs)
{
    s_circle got[2];
    for (int i = 0; i < 2; ++i) {
        const int choice = i == 0 ? 1 : -1;
        int status = -7;
        got[i] = place(choice, &status);
        ASSERT_EQ(status, 0) << "choice " << choice;
        EXPECT_GT(got[i].radius.value, 0.0);
        EXPECT_LE(residual(got[i]), Tol()) << "choice " << choice;
    }
    EXPECT_TRUE(Same(got[0], known, KnownTol()) || Same(got[1], known, KnownTol()))
        << "known circle (" << known.center.x.value << ", " << known.center.y.value << "; "
        << known.radius.value << ")";
    if (!Same(got[0], got[1], Tol())) {
        ++distinctPairs;
        if (side(got[0]) != side(got[1])) {
            EXPECT_EQ(side(got[0]), 1);
            EXPECT_EQ(side(got[1]), -1);
        }
    }
}

s_circle RandomCircle(SeededRandom& rng)
{
    const s_point c = rng.Point(5.0);
    return s_circle(figure.P(c), figure.L(rng.Uniform(1.0, 4.0)));
}

// A radius for a circle object of sign s with |R + s r| kept away from 0.
double RadiusFor(SeededRandom& rng, const s_circle& k, int s)
{
    if (rng.Uniform(0, 1) < 0.2)
        return 0.0;  // a point
    return s < 0 ? rng.Uniform(0.1 * figure.scale, 0.7 * k.radius.value) : figure.L(rng.Uniform(0.1, 3.0));
}

// Nearly degenerate figures: either a clean failure (status 1) or a finite
// circle that really has the relations asked for; never a success holding
// non-finite or meaningless numbers.
TEST(TangentCirclesTest, NearlyDegenerateFiguresFailCleanlyOrAreRight)
{
    const s_line l0 = Line(0, 1, 0), l1 = Line(1e-14, 1, -1), l2 = Line(-1e-14, 1, -2);
    auto finite = [](const s_circle& k) {
        return std::isfinite(k.center.x.value) && std::isfinite(k.center.y.value) && std::isfinite(k.radius.value) &&
               k.center.x.kind == SCReal::Finite && k.center.y.kind == SCReal::Finite &&
               k.radius.kind == SCReal::Finite;
    };
    auto touchesLine = [](const s_circle& k, const s_line& l, int t) {
        const double gap = Value(k.center, l) - t * k.radius.value;
        return std::fabs(gap) <= 1e-9 * std::max({1.0, std::fabs(k.radius.value), Dist(k.center, Pt(0, 0))});
    };
    {
        SCOPED_TRACE("three lines parallel up to rounding");
        int status = -7;
        const s_circle k = CircleTangentToThreeLines(l0, 0, 1, 1, l1, 0, 1, -1, l2, 0, 1, 1, &status);
        if (status == 0) {
            EXPECT_TRUE(finite(k));
            EXPECT_TRUE(touchesLine(k, l0, 1) && touchesLine(k, l1, -1) && touchesLine(k, l2, 1));
        } else {
            EXPECT_EQ(status, 1);
        }
    }
    {
        SCOPED_TRACE("a circle and two lines parallel up to rounding");
        int status = -7;
        const s_circle k =
            CircleTangentToCircleAndTwoLines(Pt(0, 0.5), 0.1, 1, l0, 0, 1, 1, l1, 0, 1, -1, 1, &status);
        if (status == 0) {
            EXPECT_TRUE(finite(k));
            EXPECT_TRUE(touchesLine(k, l0, 1) && touchesLine(k, l1, -1));
            EXPECT_NEAR(Dist(k.center, Pt(0, 0.5)), k.radius.value + 0.1, 1e-9 * std::max(1.0, k.radius.value));
        } else {
            EXPECT_EQ(status, 1);
        }
    }
    for (double dy : {1e-7, 1e-9, 1e-11, 1e-13}) {
        SCOPED_TRACE(::testing::Message() << "centres off one line by " << dy);
        int status = -7;
        const s_circle k = CircleTangentToThreeCircles(Pt(0, 0), 0.1, 1, Pt(1, dy), 0.1, 1, Pt(2, 0), 0.1, 1, 1,
                                                       &status);
        if (status == 0) {
            ASSERT_TRUE(finite(k));
            EXPECT_GT(k.radius.value, 0.0);
            for (const s_point& p : {Pt(0, 0), Pt(1, dy), Pt(2, 0)}) {
                const double scale = std::max(1.0, k.radius.value);
                EXPECT_NEAR(Dist(k.center, p), std::fabs(k.radius.value - 0.1), 1e-9 * scale) << CircleNear(k, 0, 0, 0);
            }
        } else {
            EXPECT_EQ(status, 1);
        }
    }
}

class TangentCirclesPropertyTest : public ::testing::TestWithParam<FigureFrame> {
protected:
    void SetUp() override { figure = GetParam(); }
    void TearDown() override { figure = kFigureFrames[0]; }
};

INSTANTIATE_TEST_SUITE_P(Frames, TangentCirclesPropertyTest, ::testing::ValuesIn(kFigureFrames), FigureFrameName);

TEST_P(TangentCirclesPropertyTest, ThreeCircles)
{
    SeededRandom rng(1301);
    int checked = 0, distinct = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const s_circle k = RandomCircle(rng);
        // The placement asks |X - Pi| = R - si ri: object sign -si here.
        int s[3];
        double r[3];
        std::vector<s_point> P;
        for (int i = 0; i < 3; ++i) {
            s[i] = rng.Sign();
            r[i] = RadiusFor(rng, k, -s[i]);
            P.push_back(CentreFor(rng, k, r[i], -s[i]));
        }
        if (!WellSpread(P, figure.L(0.5)) ||
            std::fabs(s_vector::Cross(P[1] - P[0], P[2] - P[0]).value) < 0.5 * figure.scale * figure.scale)
            continue;
        SCOPED_TRACE(::testing::Message() << "trial " << trial);
        ++checked;
        auto sign = [&](const s_circle& c) {
            return ApolloniusSolutionSign(c.center, c.radius, P[0], r[0], P[1], r[1], P[2], r[2]);
        };
        // The two circles of one pattern are told apart by the sign, so the
        // choice it recorded finds the drawn circle whatever the roots' order.
        int st1 = 0, st2 = 0;
        const s_circle first = CircleTangentToThreeCircles(P[0], r[0], s[0], P[1], r[1], s[1], P[2], r[2], s[2], 1,
                                                           &st1);
        const s_circle second = CircleTangentToThreeCircles(P[0], r[0], s[0], P[1], r[1], s[1], P[2], r[2], s[2],
                                                            -1, &st2);
        if (st1 == 0 && st2 == 0 && !Same(first, second, Tol())) {
            EXPECT_EQ(sign(first), 1);
            EXPECT_EQ(sign(second), -1);
        }
        CheckBothChoices(
            k,
            [&](int choice, int* status) {
                return CircleTangentToThreeCircles(P[0], r[0], s[0], P[1], r[1], s[1], P[2], r[2], s[2], choice,
                                                   status);
            },
            [&](const s_circle& c) {
                double worst = 0;
                for (int i = 0; i < 3; ++i)
                    worst = std::max(worst, CircleResidual(c, P[i], r[i], -s[i]));
                return worst;
            },
            sign, distinct);
    }
    EXPECT_GT(checked, kTrials / 2);
    EXPECT_GT(distinct, checked / 10);
}

TEST_P(TangentCirclesPropertyTest, TwoCirclesAndALine)
{
    SeededRandom rng(1302);
    int checked = 0, distinct = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const s_circle k = RandomCircle(rng);
        int s[2];
        double r[2];
        std::vector<s_point> P;
        for (int i = 0; i < 2; ++i) {
            s[i] = rng.Sign();
            r[i] = RadiusFor(rng, k, s[i]);
            P.push_back(CentreFor(rng, k, r[i], s[i]));
        }
        const LineObject L = LineFor(rng, k);
        if (!WellSpread(P, figure.L(0.5)))
            continue;
        SCOPED_TRACE(::testing::Message() << "trial " << trial);
        ++checked;
        CheckBothChoices(
            k,
            [&](int choice, int* status) {
                return CircleTangentToTwoCirclesAndLine(P[0], r[0], s[0], P[1], r[1], s[1], L.line, L.d, L.mode,
                                                        L.t, choice, status);
            },
            [&](const s_circle& c) {
                return std::max({CircleResidual(c, P[0], r[0], s[0]), CircleResidual(c, P[1], r[1], s[1]),
                                 LineResidual(L, c)});
            },
            [&](const s_circle& c) { return SideOfLine(P[0], P[1], c.center); }, distinct);
    }
    EXPECT_GT(checked, kTrials / 2);
    EXPECT_GT(distinct, checked / 10);
}

TEST_P(TangentCirclesPropertyTest, ACircleAndTwoLines)
{
    SeededRandom rng(1303);
    int checked = 0, distinct = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const s_circle k = RandomCircle(rng);
        const int s = rng.Sign();
        const double r = RadiusFor(rng, k, s);
        const s_point P = CentreFor(rng, k, r, s);
        const LineObject L1 = LineFor(rng, k), L2 = LineFor(rng, k);
        if (!NotParallel(L1.line, L2.line))
            continue;
        SCOPED_TRACE(::testing::Message() << "trial " << trial);
        ++checked;
        CheckBothChoices(
            k,
            [&](int choice, int* status) {
                return CircleTangentToCircleAndTwoLines(P, r, s, L1.line, L1.d, L1.mode, L1.t, L2.line, L2.d,
                                                        L2.mode, L2.t, choice, status);
            },
            [&](const s_circle& c) {
                return std::max({CircleResidual(c, P, r, s), LineResidual(L1, c), LineResidual(L2, c)});
            },
            [&](const s_circle& c) { return SideOfLinePair(P, L1.line, L2.line, c.center); }, distinct);
    }
    EXPECT_GT(checked, kTrials / 2);
    EXPECT_GT(distinct, checked / 10);
}

TEST_P(TangentCirclesPropertyTest, ThreeLines)
{
    SeededRandom rng(1304);
    int checked = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const s_circle k = RandomCircle(rng);
        LineObject L[3] = {LineFor(rng, k), LineFor(rng, k), LineFor(rng, k)};
        L[0].mode = 1;  // at least one relation must involve the radius
        L[0].line.constant = L[0].t * (k.radius.value + L[0].d) -
                             (L[0].line.normal.x.value * k.center.x.value + L[0].line.normal.y.value * k.center.y.value);
        double A[3][3];
        for (int i = 0; i < 3; ++i) {
            A[i][0] = L[i].line.normal.x.value;
            A[i][1] = L[i].line.normal.y.value;
            A[i][2] = L[i].mode != 0 ? -L[i].t : 0.0;
        }
        const double det = A[0][0] * (A[1][1] * A[2][2] - A[1][2] * A[2][1]) -
                           A[0][1] * (A[1][0] * A[2][2] - A[1][2] * A[2][0]) +
                           A[0][2] * (A[1][0] * A[2][1] - A[1][1] * A[2][0]);
        if (std::fabs(det) < 0.2)
            continue;
        SCOPED_TRACE(::testing::Message() << "trial " << trial);
        ++checked;
        int status = -7;
        const s_circle c = CircleTangentToThreeLines(L[0].line, L[0].d, L[0].mode, L[0].t, L[1].line, L[1].d,
                                                     L[1].mode, L[1].t, L[2].line, L[2].d, L[2].mode, L[2].t,
                                                     &status);
        ASSERT_EQ(status, 0);
        EXPECT_TRUE(CircleNear(c, k.center.x.value, k.center.y.value, k.radius.value, Tol()));
        for (const LineObject& o : L)
            EXPECT_LE(LineResidual(o, c), Tol());
    }
    EXPECT_GT(checked, kTrials / 2);
}

}  // namespace
