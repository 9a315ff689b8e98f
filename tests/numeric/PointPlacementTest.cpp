/*
 * Checks functions that place a point by distances from points and lines. Where two solutions
 * exist, a side of +1 or -1 picks one; the status is 0 on success, -1 when the figures do not meet
 * and 1 for parallel lines. Tables pin down exact results, including the point returned on
 * failure. The property test then works backwards: it draws a point, measures its distances and
 * expects the placement to give that point back in each figure frame.
 */
#include "numeric/PointPlacement.h"

#include "numeric/LinePlacement.h"
#include "numeric/PlacementTestSupport.h"

#include <cmath>
#include <vector>

namespace {

TEST(PointPlacementTest, IntersectCirclesPicksTheSideOrReportsNoMeeting)
{
    struct Case {
        const char* name;
        s_point c1;
        double r1;
        s_point c2;
        double r2;
        int side;
        int status;
        double x, y;
    };
    const double r2 = std::sqrt(2.0);
    // Used when the centres coincide and give no direction: the result lies r1 from c1 towards q,
    // so (1, 1) with radius 2 gives (1, 3), even when the differing radii make the status -1.
    const s_point q = Pt(1, 5);
    const std::vector<Case> cases = {
        {"left of c1 to c2", Pt(0, 0), r2, Pt(2, 0), r2, 1, 0, 1, 1},
        {"right of c1 to c2", Pt(0, 0), r2, Pt(2, 0), r2, -1, 0, 1, -1},
        {"reversed centres swap the sides", Pt(2, 0), r2, Pt(0, 0), r2, 1, 0, 1, -1},
        {"touching outside", Pt(0, 0), 1, Pt(2, 0), 1, 1, 0, 1, 0},
        {"touching outside, other side", Pt(0, 0), 1, Pt(2, 0), 1, -1, 0, 1, 0},
        {"touching inside, larger first", Pt(0, 0), 2, Pt(1, 0), 1, 1, 0, 2, 0},
        {"touching inside, smaller first", Pt(0, 0), 1, Pt(1, 0), 2, 1, 0, -1, 0},
        {"apart", Pt(0, 0), 1, Pt(5, 0), 1, 1, -1, 0, 0},
        {"nested", Pt(0, 0), 5, Pt(1, 0), 1, 1, -1, 0, 0},
        {"same circle", Pt(1, 1), 2, Pt(1, 1), 2, 1, 0, 1, 3},
        {"concentric, different radii", Pt(1, 1), 2, Pt(1, 1), 3, 1, -1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -7, so a function that forgets to write the status is caught.
        int status = -7;
        EXPECT_TRUE(PointNear(IntersectCircles(c.c1, c.r1, c.c2, c.r2, c.side, &status, q), c.x, c.y));
        EXPECT_EQ(status, c.status);
    }
}

TEST(PointPlacementTest, IntersectCircleLineMovesAlongTheLineDirection)
{
    struct Case {
        const char* name;
        s_point c;
        double r;
        s_line l;
        int side;
        int status;
        double x, y;
    };
    // A line's direction is its normal turned a quarter left, (0, 1) to (-1, 0). The vertical line
    // x = 3 therefore runs upwards, and radius 5 gives a half chord of sqrt(25 - 9) = 4, so side
    // +1 is (3, 4).
    const s_line xAxis = Line(0, 1, 0);
    const std::vector<Case> cases = {
        // The x-axis with normal (0, 1) runs towards -x.
        {"side +1", Pt(0, 0), 1, xAxis, 1, 0, -1, 0},
        {"side -1", Pt(0, 0), 1, xAxis, -1, 0, 1, 0},
        {"misses: foot of the centre", Pt(0, 2), 1, xAxis, 1, -1, 0, 0},
        {"tangent", Pt(0, 1), 1, xAxis, 1, 0, 0, 0},
        {"vertical line", Pt(0, 0), 5, Line(1, 0, -3), 1, 0, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int status = -7;
        EXPECT_TRUE(PointNear(IntersectCircleLine(c.c, c.r, c.l, c.side, &status), c.x, c.y));
        EXPECT_EQ(status, c.status);
    }
}

TEST(PointPlacementTest, PointsAtDistances)
{
    EXPECT_TRUE(PointNear(PointAtDistanceTowards(Pt(1, 1), 2, Pt(1, 5)), 1, 3));
    // Coinciding points go along the first axis.
    EXPECT_TRUE(PointNear(PointAtDistanceTowards(Pt(1, 1), 2, Pt(1, 1)), 3, 1));
    EXPECT_TRUE(PointNear(PointAtDistanceFromLine(Line(0, 1, 0), -2, Pt(4, 7)), 4, -2));

    int status = -7;
    EXPECT_TRUE(PointNear(PointAtDistancesFromLines(Line(1, 0, 0), 1, Line(0, 1, 0), 2, &status, Pt(0, 0)), 1, 2));
    EXPECT_EQ(status, 0);
    // x = 1 and x = 2 cannot both hold: the first condition is kept, and the last argument
    // supplies the position along it, y = 5.
    EXPECT_TRUE(PointNear(PointAtDistancesFromLines(Line(1, 0, 0), 1, Line(1, 0, 0), 2, &status, Pt(5, 5)), 1, 5));
    EXPECT_EQ(status, 1);

    // Distance 5 from the origin, 3 above the x-axis.
    EXPECT_TRUE(PointNear(PointAtDistancesFromPointAndLine(Pt(0, 0), 5, Line(0, 1, 0), 3, -1, &status), 4, 3));
    EXPECT_EQ(status, 0);
    // Height 6 is out of reach of radius 5, so the foot of the centre on the offset line comes
    // back.
    EXPECT_TRUE(PointNear(PointAtDistancesFromPointAndLine(Pt(0, 0), 5, Line(0, 1, 0), 6, -1, &status), 0, 6));
    EXPECT_EQ(status, -1);
}

}  // namespace

namespace {

// Random configurations built around a known point: the placement with the
// matching side must return it, the other side the other solution.
class PointPlacementPropertyTest : public ::testing::TestWithParam<FigureFrame> {};

INSTANTIATE_TEST_SUITE_P(Frames, PointPlacementPropertyTest, ::testing::ValuesIn(kFigureFrames), FigureFrameName);

TEST_P(PointPlacementPropertyTest, PlacedPointsMeetTheirConditions)
{
    const FigureFrame& F = GetParam();
    // The same seed in each frame draws the same unit figures, so the frames differ only in scale
    // and offset.
    SeededRandom rng(1131);
    const double tol = 1e-9 * F.scale;
    int checked = 0;
    for (int trial = 0; trial < 500; ++trial) {
        SCOPED_TRACE(::testing::Message() << "trial " << trial);
        const s_point X = F.P(rng.Point(10)), c1 = F.P(rng.Point(10)), c2 = F.P(rng.Point(10));
        const s_line L1 = F.Line(s_line(rng.UnitVector(), rng.Uniform(-5, 5)));
        const s_line L2 = F.Line(s_line(rng.UnitVector(), rng.Uniform(-5, 5)));
        int status = -7;

        // Two circles through X.
        const double r1 = Dist(X, c1), r2 = Dist(X, c2);
        const double offLine = std::fabs(s_vector::Cross(c2 - c1, X - c1).value) / Dist(c1, c2);
        // Skips nearly concentric circles and points close to the line of centres, where the two
        // solutions merge and rounding could swap the sides.
        if (Dist(c1, c2) > F.L(0.5) && offLine > F.L(0.1)) {
            ++checked;
            const int side = s_vector::Cross(c2 - c1, X - c1).value > 0 ? 1 : -1;
            EXPECT_TRUE(PointNear(IntersectCircles(c1, r1, c2, r2, side, &status, c1), X.x.value, X.y.value, tol));
            EXPECT_EQ(status, 0);
            // The mirror solution is not known in advance, so it is checked by its distances and
            // its side.
            const s_point other = IntersectCircles(c1, r1, c2, r2, -side, &status, c1);
            EXPECT_EQ(status, 0);
            EXPECT_NEAR(Dist(other, c1), r1, tol);
            EXPECT_NEAR(Dist(other, c2), r2, tol);
            EXPECT_EQ(SideOfLine(c1, c2, other), -side);
        }

        // A circle about c1 through X, with X at value d on L1.
        const double d = Value(X, L1);
        // Subtracting d shifts L1 parallel to itself until X has value 0 on it.
        const s_line through = s_line(L1.normal, L1.constant - d);
        const s_vector foot = ProjectPointOntoLine(c1, through);
        // Value is signed, hence the inner fabs. Near tangency the two solutions merge here as
        // well, so those figures are skipped.
        if (std::fabs(std::fabs(Value(c1, through)) - r1) > F.L(0.1) && Dist(X, foot) > F.L(0.1)) {
            const int side = s_vector::Dot(X - foot, L1.normal.UnitNormal()).value > 0 ? 1 : -1;
            EXPECT_TRUE(PointNear(PointAtDistancesFromPointAndLine(c1, r1, L1, d, side, &status), X.x.value,
                                  X.y.value, tol));
            EXPECT_EQ(status, 0);
            const s_point other = PointAtDistancesFromPointAndLine(c1, r1, L1, d, -side, &status);
            EXPECT_NEAR(Dist(other, c1), r1, tol);
            EXPECT_NEAR(Value(other, L1), d, tol);
        }

        // Signed distances from two crossing lines.
        if (std::fabs(s_vector::Cross(L1.normal, L2.normal).value) > 0.2) {
            // A sine above 0.2 keeps the lines clear of parallel, where small errors in the
            // distances would be greatly magnified.
            EXPECT_TRUE(PointNear(PointAtDistancesFromLines(L1, Value(X, L1), L2, Value(X, L2), &status, c1),
                                  X.x.value, X.y.value, tol));
            EXPECT_EQ(status, 0);
        }

        const s_point onOffset = PointAtDistanceFromLine(L2, d, X);
        EXPECT_NEAR(Value(onOffset, L2), d, tol);
        // d may be negative, which places the point on the far side of c1 from c2, so the distance
        // is compared with its absolute value.
        const s_point towards = PointAtDistanceTowards(c1, d, c2);
        EXPECT_NEAR(Dist(towards, c1), std::fabs(d), tol);
    }
    // Guards against a test that passes by skipping: over half of the 500 trials must reach the
    // two-circle check.
    EXPECT_GT(checked, 250);
}

}  // namespace
