/*
 * Checks lines built from points, angles, distances and other lines, first on cases with results
 * worked out by hand, then on random configurations in several frames, and last on short vectors
 * and nearly opposite normals. A line is a unit normal (a, b) with a constant c, and a * x + b * y
 * + c is the signed distance of a point. Orientation therefore belongs to the result: the
 * hand-worked cases expect one definite sign, while the random ones test the distances and angles
 * that a placed line must meet.
 */
#include "numeric/LinePlacement.h"
#include "numeric/PointPlacement.h"

#include "numeric/PlacementTestSupport.h"

#include <cmath>
#include <vector>

namespace {

const double kR2 = std::sqrt(0.5);

TEST(LinePlacementTest, LinesThroughPointsTurnLeftOrKeepTheFallbackNormal)
{
    // Only the normal of this fallback is used below. Its constant 5 appears in no result, as the
    // constant is worked out anew from p1: through (1, 0) it becomes -kR2.
    const s_line fallback = Line(kR2, kR2, 5.0);
    EXPECT_TRUE(LineNear(LineThroughPoints(Pt(0, 0), Pt(1, 0), fallback), 0, 1, 0));
    EXPECT_TRUE(LineNear(LineThroughPoints(Pt(1, 1), Pt(1, 3), fallback), -1, 0, 1));
    // Points closer than 1e-12 keep the fallback's orientation, through p1.
    EXPECT_TRUE(LineNear(LineThroughPoints(Pt(1, 0), Pt(1 + 1e-13, 0), fallback), kR2, kR2, -kR2));
    EXPECT_TRUE(LineNear(LineThroughPoints(Pt(1, 0), Pt(1 + 1e-11, 0), fallback), 0, 1, 0));
    EXPECT_TRUE(LineNear(OrientedLineThroughPoints(Pt(0, 0), Pt(1, 0), 1, fallback), 0, 1, 0));
    // The choice 1 keeps the normal on the left of the direction; 0 and -1 both turn it to the
    // right.
    EXPECT_TRUE(LineNear(OrientedLineThroughPoints(Pt(0, 0), Pt(1, 0), 0, fallback), 0, -1, 0));
    EXPECT_TRUE(LineNear(OrientedLineThroughPoints(Pt(2, 1), Pt(3, 1), -1, fallback), 0, -1, 1));
}

TEST(LinePlacementTest, IntersectLinesReportsCrossingParallelAndCoinciding)
{
    struct Case {
        const char* name;
        s_line l1, l2;
        int status;
        double x, y;
    };
    // The reference point for lines without a single crossing: the expected result is then its
    // foot on the first line. For x = 0 that is (0, 4), for x = 2 it is (2, 4). Coinciding lines
    // report status 0 as a crossing does, and distinct parallels report 1.
    const s_point q = Pt(3, 4);
    const std::vector<Case> cases = {
        {"axes", Line(1, 0, 0), Line(0, 1, 0), 0, 0, 0},
        {"oblique", Line(kR2, kR2, -kR2 * 2), Line(1, 0, -0.5), 0, 0.5, 1.5},
        {"distinct parallels", Line(1, 0, 0), Line(1, 0, -1), 1, 0, 4},
        {"same line", Line(1, 0, 0), Line(1, 0, 0), 0, 0, 4},
        // One line given with opposite normals coincides with itself.
        {"same line, opposite normals", Line(1, 0, -2), Line(-1, 0, 2), 0, 2, 4},
        {"parallels, opposite normals", Line(1, 0, -2), Line(-1, 0, -2), 1, 2, 4},
        {"sine below 1e-6 is parallel", Line(1, 0, 0), Line(std::cos(5e-7), std::sin(5e-7), -1), 1, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -7, so a status that was not written shows up as a mismatch.
        int status = -7;
        EXPECT_TRUE(PointNear(IntersectLines(c.l1, c.l2, &status, q), c.x, c.y));
        EXPECT_EQ(status, c.status);
    }
}

TEST(LinePlacementTest, ProjectionReflectionAndSide)
{
    const s_line xAxis = Line(0, 1, 0);
    EXPECT_TRUE(PointNear(ProjectPointOntoLine(Pt(2, 3), xAxis), 2, 0));
    EXPECT_TRUE(PointNear(ReflectPointInLine(Pt(1, 1), xAxis), 1, -1));
    // The line is x + y = 2. The foot of the origin is (1, 1), and the mirror image lies as far
    // beyond it, at (2, 2).
    EXPECT_TRUE(PointNear(ReflectPointInLine(Pt(0, 0), Line(kR2, kR2, -kR2 * 2)), 2, 2));
    EXPECT_EQ(SideOfLine(Pt(0, 0), Pt(1, 0), Pt(5, 1)), 1);
    EXPECT_EQ(SideOfLine(Pt(0, 0), Pt(1, 0), Pt(5, -1)), -1);
    // A point on the line itself counts as lying on the left side.
    EXPECT_EQ(SideOfLine(Pt(0, 0), Pt(1, 0), Pt(5, 0)), 1);
}

TEST(LinePlacementTest, LinesAtAnglesDirectionsAndOffsets)
{
    const s_line xAxis = Line(0, 1, 0);
    // A quarter turn of the normal (0, 1) gives (-1, 0), through (2, 0).
    EXPECT_TRUE(LineNear(RotatedLineThroughPoint(xAxis, SCReal::HalfPi, Pt(2, 5)), -1, 0, 2));
    EXPECT_TRUE(LineNear(OffsetLine(xAxis, 3), 0, 1, -3));
    const s_line atAngle = LineAtAngleAndDistance(xAxis, SCReal::HalfPi, Pt(2, 5), 1.5);
    // The distance is signed: with normal (-1, 0) the value at (2, 5) is -2 + c, and c = 3.5 makes
    // it the requested 1.5.
    EXPECT_TRUE(LineNear(atAngle, -1, 0, 3.5));
    EXPECT_NEAR(LineEquationValue(Pt(2, 5), atAngle).value, 1.5, 1e-12);
    // The direction's length of 3 has no effect. The normal is the direction turned left, and c =
    // 1 gives the value 2 at (1, 1).
    EXPECT_TRUE(LineNear(LineWithDirectionAtDistance(s_vector(3, 0), Pt(1, 1), 2), 0, 1, 1));
    EXPECT_TRUE(LineNear(LineWithDirectionAtDistance(s_vector(3, 0), Pt(1, 1), 0), 0, 1, -1));
    // The given line supplies its normal only. Its constant 7 is replaced by the one that makes
    // the value at (4, 2) equal to -0.5: 4 - 4.5.
    EXPECT_TRUE(LineNear(ParallelLineAtDistanceFromPoint(Pt(4, 2), -0.5, Line(1, 0, 7)), 1, 0, -4.5));
}

TEST(LinePlacementTest, CommonTangentsOfTwoCircles)
{
    const s_line fallback = Line(1, 0, 9);
    struct Case {
        const char* name;
        s_point p1;
        double d1;
        s_point p2;
        double d2;
        int choice;
        int status;
        double a, b, c;
    };
    // A unit normal n has to satisfy n . (p2 - p1) = d2 - d1, so the distances may differ by no
    // more than the points are apart. The nested case needs -4 over a distance of 1, so it gets
    // status 1 and the whole fallback, constant 9 included. Coinciding points with equal distances
    // take only the fallback's normal, and its constant is fitted: 1 + 1 = 2.
    const std::vector<Case> cases = {
        {"outer tangent below", Pt(0, 0), 1, Pt(2, 0), 1, 1, 0, 0, 1, 1},
        {"outer tangent above", Pt(0, 0), 1, Pt(2, 0), 1, -1, 0, 0, -1, 1},
        // Through p2 exactly when d2 vanishes: normal (-1/2, sqrt 3/2).
        {"through p2", Pt(0, 0), 1, Pt(2, 0), 0, 1, 0, -0.5, std::sqrt(0.75), 1},
        {"both zero is the line through", Pt(0, 0), 0, Pt(0, 2), 0, 1, 0, -1, 0, 0},
        {"both zero, other choice", Pt(0, 0), 0, Pt(0, 2), 0, -1, 0, 1, 0, 0},
        {"coinciding points, equal distances", Pt(1, 1), 2, Pt(1, 1), 2, 1, 0, 1, 0, 1},
        {"coinciding points, different distances", Pt(1, 1), 2, Pt(1, 1), 3, 1, 1, 1, 0, 9},
        {"nested circles have none", Pt(0, 0), 3, Pt(1, 0), -1, 1, 1, 1, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int status = -7;
        const s_line l = LineAtDistancesFromPoints(c.p1, c.d1, c.p2, c.d2, c.choice, &status, fallback);
        EXPECT_EQ(status, c.status);
        EXPECT_TRUE(LineNear(l, c.a, c.b, c.c));
    }
}

TEST(LinePlacementTest, Bisectors)
{
    const s_line fallback = Line(0, 1, 0);
    EXPECT_TRUE(LineNear(PerpendicularBisector(Pt(0, 0), Pt(4, 0), fallback), 1, 0, -2));
    // Equal points give no direction, so the line takes the fallback's normal and passes through
    // the point, here y = 1.
    EXPECT_TRUE(LineNear(PerpendicularBisector(Pt(1, 1), Pt(1, 1), fallback), 0, 1, -1));

    EXPECT_TRUE(PointNear(BisectorDirection(s_vector(1, 0), s_vector(0, 1)), kR2, kR2));
    // Opposite directions: the first one, not normalised.
    EXPECT_TRUE(PointNear(BisectorDirection(s_vector(2, 0), s_vector(-2, 0)), 2, 0));

    const s_line xAxis = Line(0, 1, 0), yAxis = Line(1, 0, 0);
    // The oriented normals (0, 1) and (1, 0) add up to (1, 1), which a left quarter turn makes
    // (-1, 1), then scaled to unit length. With the first one negated the sum is (1, -1) and the
    // result points along (1, 1).
    EXPECT_TRUE(LineNear(AngleBisectorLine(xAxis, 1, yAxis, 1), -kR2, kR2, 0));
    // Negating one orientation gives the other bisector.
    EXPECT_TRUE(LineNear(AngleBisectorLine(xAxis, -1, yAxis, 1), kR2, kR2, 0));
    // Parallel lines y = 1 and y = 3: through (0, 2), midway between the
    // feet of the origin.
    const s_line mid = AngleBisectorLine(Line(0, 1, -1), 1, Line(0, -1, 3), 1);
    EXPECT_NEAR(LineEquationValue(Pt(0, 2), mid).value, 0.0, 1e-12);
    // Crossing lines with offset: the bisector passes through their meeting point.
    const s_line b = AngleBisectorLine(Line(0, 1, -1), 1, Line(1, 0, -3), 1);
    EXPECT_NEAR(LineEquationValue(Pt(3, 1), b).value, 0.0, 1e-12);
}

}  // namespace

namespace {

// Random configurations: every placed line must meet its conditions.
class LinePlacementPropertyTest : public ::testing::TestWithParam<FigureFrame> {};

INSTANTIATE_TEST_SUITE_P(Frames, LinePlacementPropertyTest, ::testing::ValuesIn(kFigureFrames), FigureFrameName);

TEST_P(LinePlacementPropertyTest, PlacedLinesMeetTheirConditions)
{
    const FigureFrame& F = GetParam();
    SeededRandom rng(1130);
    // The tolerance for lengths grows with the frame's scale; angles and normals are compared with
    // fixed tolerances.
    const double tol = 1e-9 * F.scale;
    int tangentPairs = 0;
    for (int trial = 0; trial < 500; ++trial) {
        SCOPED_TRACE(::testing::Message() << "trial " << trial);
        const s_point p1 = F.P(rng.Point(10)), p2 = F.P(rng.Point(10)), p = F.P(rng.Point(10));
        const s_line L = F.Line(s_line(rng.UnitVector(), rng.Uniform(-5, 5)));
        const double d = F.L(rng.Uniform(-4, 4)), angle = rng.Uniform(-7, 7);

        const s_line atAngle = LineAtAngleAndDistance(L, angle, p, d);
        EXPECT_NEAR(Value(p, atAngle), d, tol);
        const double turn = std::atan2(s_vector::Cross(L.normal, atAngle.normal).value,
                                       s_vector::Dot(L.normal, atAngle.normal).value);
        // atan2 returns a turn within half a revolution, while the angle asked for runs up to 7
        // either way. The remainder drops whole turns: 7 is measured as about 0.717, which differs
        // from it by exactly one turn.
        EXPECT_NEAR(std::remainder(turn - angle, SCReal::TwoPi), 0.0, 1e-9);

        const s_vector v = rng.UnitVector();
        const s_line withDir = LineWithDirectionAtDistance(SCReal(3.0) * v, p, d);
        EXPECT_NEAR(Value(p, withDir), d, tol);
        EXPECT_NEAR(s_vector::Dot(withDir.normal, v).value, 0.0, 1e-9);

        const s_line parallel = ParallelLineAtDistanceFromPoint(p, d, L);
        EXPECT_NEAR(Value(p, parallel), d, tol);
        // A tolerance of 0 demands that the normal is passed on unchanged, without being
        // normalised again.
        EXPECT_TRUE(PointNear(parallel.normal, L.normal.x.value, L.normal.y.value, 0));

        const s_point mirror = ReflectPointInLine(p, L);
        EXPECT_NEAR(Value(mirror, L), -Value(p, L), tol);
        EXPECT_NEAR(Dist(ProjectPointOntoLine(mirror, L), ProjectPointOntoLine(p, L)), 0.0, tol);

        // Close points would magnify rounding in the directions taken from them. The skip ends the
        // whole trial, so the tangent and angle bisector checks below are left out as well.
        if (Dist(p1, p2) < F.L(0.5))
            continue;
        const s_line bisector = PerpendicularBisector(p1, p2, L);
        EXPECT_NEAR(Value(p1, bisector), -Value(p2, bisector), tol);
        EXPECT_NEAR(std::fabs(Value(p1, bisector)), Dist(p1, p2) / 2, tol);

        // Common tangents: both choices, when the circles leave room for them.
        const double d1 = F.L(rng.Uniform(-4, 4)), d2 = F.L(rng.Uniform(-4, 4));
        // Tangents exist as long as the distances differ by no more than the points are apart. The
        // factor 0.9 stays clear of the limit, where both choices merge into one line.
        if (std::fabs(d1 - d2) < 0.9 * Dist(p1, p2)) {
            int status = -7;
            const s_line t1 = LineAtDistancesFromPoints(p1, d1, p2, d2, 1, &status, L);
            EXPECT_EQ(status, 0);
            const s_line t2 = LineAtDistancesFromPoints(p1, d1, p2, d2, -1, &status, L);
            EXPECT_EQ(status, 0);
            for (const s_line& t : {t1, t2}) {
                EXPECT_NEAR(Value(p1, t), d1, tol);
                EXPECT_NEAR(Value(p2, t), d2, tol);
                EXPECT_NEAR(t.normal.Length().value, 1.0, 1e-9);
            }
            // Choice 1 turns the normal left of p1 -> p2, the other choice right.
            EXPECT_GT(s_vector::Cross(p2 - p1, t1.normal).value, 0.0);
            EXPECT_LT(s_vector::Cross(p2 - p1, t2.normal).value, 0.0);
            ++tangentPairs;
        }

        // Angle bisector of two crossing oriented lines: equal oriented values.
        const s_line M = F.Line(s_line(rng.UnitVector(), rng.Uniform(-5, 5)));
        // A sine below 0.2 means lines within about 11.5 degrees of parallel, whose meeting point
        // is far away and sensitive to rounding.
        if (std::fabs(s_vector::Cross(L.normal, M.normal).value) < 0.2)
            continue;
        const int o1 = rng.Sign(), o2 = rng.Sign();
        const s_line bis = AngleBisectorLine(L, o1, M, o2);
        const s_point onBis = ProjectPointOntoLine(p, bis);
        EXPECT_NEAR(o1 * Value(onBis, L), o2 * Value(onBis, M), tol);
    }
    // Makes sure that the conditions above did not filter out the tangent checks, which would let
    // the test pass with little tested.
    EXPECT_GT(tangentPairs, 100);
}

}  // namespace

namespace {

// Points 1e-12 to 1e-6 apart still have a direction: every helper scales a
// short difference before normalising it, as LineThroughPoints does.
TEST(LinePlacementTest, ShortVectorsKeepTheirDirection)
{
    // The expected constant is itself only 5e-9, half the distance between the points, so the
    // tolerance is tightened to 1e-15.
    EXPECT_TRUE(LineNear(PerpendicularBisector(Pt(0, 0), Pt(0, 1e-8), Line(1, 0, 0)), 0, 1, -5e-9, 1e-15));
    EXPECT_TRUE(PointNear(PointAtDistanceTowards(Pt(0, 0), 1.0, Pt(0, 1e-7)), 0, 1));
    // The difference (-3, 4) * 1e-11 has length 5e-11 and unit direction (-0.6, 0.8); a distance
    // of 2 along it gives the step (-1.2, 1.6).
    EXPECT_TRUE(PointNear(PointAtDistanceTowards(Pt(3, 4), 2.0, Pt(3 - 3e-11, 4 + 4e-11)), 3 - 1.2, 4 + 1.6));
    const s_line l = LineWithDirectionAtDistance(s_vector(0.0, 1e-9), Pt(2, 0), 0.0);
    // The absolute value leaves open which way the normal points; only its axis is tested here.
    EXPECT_NEAR(std::fabs(l.normal.x.value), 1.0, 1e-12);
    EXPECT_NEAR(Value(Pt(2, 0), l), 0.0, 1e-12);
    const s_vector b = BisectorDirection(s_vector(1e-9, 0.0), s_vector(0.0, 1e-9));
    EXPECT_TRUE(PointNear(b, std::sqrt(0.5), std::sqrt(0.5)));
}

TEST(LinePlacementTest, AngleBisectorOfOppositeNormalsIsTheMidline)
{
    // y = 0 with normal (0, 1) and y = 2 written with normal (0, -1).
    const s_line mid = AngleBisectorLine(Line(0, 1, 0), 1, Line(0, -1, 2), 1);
    EXPECT_NEAR(std::fabs(mid.normal.y.value), 1.0, 1e-12);
    EXPECT_NEAR(Value(Pt(5, 1), mid), 0.0, 1e-12);
    // Nearly opposite normals: points of the bisector are equally far from
    // both lines, signed by the normals.
    for (double eps : {1e-7, 1e-9, 1e-11}) {
        SCOPED_TRACE(::testing::Message() << "normals " << eps << " from opposite");
        // This keeps the normal of l2 at unit length, and the line passes through (0, 2) for each
        // eps. At 1e-9 the root rounds to 1, so the two normals add up to just (1e-9, 0), which is
        // across the true bisector's normal and useless as a direction for it.
        const double h = std::sqrt(1 - eps * eps);
        const s_line l1 = Line(0, 1, 0), l2 = Line(eps, -h, 2 * h);
        const s_line bis = AngleBisectorLine(l1, 1, l2, 1);
        for (double x : {-3.0, 0.0, 3.0}) {
            // A point of the bisector at abscissa x.
            const double y = -(bis.normal.x.value * x + bis.constant.value) / bis.normal.y.value;
            EXPECT_NEAR(Value(Pt(x, y), l1), Value(Pt(x, y), l2), 1e-8);
        }
    }
}

}  // namespace

namespace {

// Normals more than a right angle apart take the difference branch; the
// bisector keeps the orientation of the turned sum all the same, so it does
// not flip as the lines turn through that angle.
TEST(LinePlacementTest, AngleBisectorKeepsTheTurnedSumOrientation)
{
    for (double turn = 0.1; turn < 6.2; turn += 0.1) {
        SCOPED_TRACE(::testing::Message() << "second normal at " << turn);
        const s_vector n1(0.0, 1.0), n2(std::cos(turn), std::sin(turn));
        const s_line bis = AngleBisectorLine(s_line(n1, SCReal(0.0)), 1, s_line(n2, SCReal(1.0)), 1);
        const s_vector sum = n1 + n2;
        // Opposite normals, at a turn of 3 pi / 2, leave no sum to take an orientation from.
        if (sum.Length().value < 1e-6)
            continue;
        // (-y, x) is the sum turned left by a quarter. A positive product means that the
        // bisector's normal points to the same side, whichever branch produced it.
        EXPECT_GT(s_vector::Dot(bis.normal, s_vector(sum.y.Negated(), sum.x)).value, 0.0);
    }
}

}  // namespace
