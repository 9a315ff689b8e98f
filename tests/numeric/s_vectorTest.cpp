/*
 * Checks the plane vector and the helpers built on it: lengths, normals, angles, products,
 * interpolation, segment distances and segment crossing. Much of it concerns degenerate input,
 * where null vectors, coinciding points and zero-length segments have fixed results. Coordinates
 * are SCReal values, a stored double plus a kind such as infinite or indeterminate, and several
 * expectations depend on which of the two a function reads. Most tests run a table of cases and
 * name the current one in the failure message.
 */
#include "numeric/s_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/GeometryTestSupport.h"

using namespace geomtest;

namespace {

TEST(s_vectorTest, LengthTreatsTinyAsZeroAndFollowsKinds)
{
    EXPECT_TRUE(FiniteNear(s_vector(3.0, 4.0).Length(), 5.0));
    // A length of 1e-7 is reported as 0, so callers can test for a null vector without a tolerance
    // of their own.
    EXPECT_TRUE(FiniteNear(s_vector(1e-7, 0.0).Length(), 0.0));
    EXPECT_EQ(s_vector(Inf(), 0.0).Length().kind, SCReal::PlusInfinity);
    // The indeterminate sum stores 0.0, which is not above the threshold.
    EXPECT_TRUE(FiniteNear(s_vector(Ind(), 0.0).Length(), 0.0));
}

TEST(s_vectorTest, NormalizeAndUnitNormalFallBackToFirstAxis)
{
    struct Case {
        s_vector v;
        double nx, ny;   // Normalized
        double ux, uy;   // UnitNormal
    };
    // The unit normal is the vector turned a quarter turn counter-clockwise, (-y, x) over the
    // length: (3, 4) gives (-0.8, 0.6). The second row has length 7.1e-7, which still counts as
    // null. A null vector yields (1, 0) from both functions; the fallback is not turned.
    const std::vector<Case> cases = {
        {{0.0, 0.0}, 1, 0, 1, 0},
        {{5e-7, 5e-7}, 1, 0, 1, 0},
        {{0.0, -2.0}, 0, -1, 1, 0},
        {{2.0, 0.0}, 1, 0, 0, 1},
        {{3.0, 4.0}, 0.6, 0.8, -0.8, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.v.x.value << ", " << c.v.y.value << ")");
        EXPECT_TRUE(VectorNear(c.v.Normalized(), c.nx, c.ny));
        EXPECT_TRUE(VectorNear(c.v.UnitNormal(), c.ux, c.uy));
        // The in-place form must follow the same rules, including the fallback to (1, 0).
        s_vector inPlace = c.v;
        inPlace.Normalize();
        EXPECT_TRUE(VectorNear(inPlace, c.nx, c.ny));
    }
}

TEST(s_vectorTest, AnglesLieInTheHalfOpenTurn)
{
    struct Case {
        s_vector v;
        double angle;
    };
    // Angles start at 0 and stay below a full turn, so a direction just under the x axis gives
    // nearly 2 pi, not a small negative number. The null vector has no direction and is assigned a
    // quarter turn.
    const std::vector<Case> cases = {
        {{1.0, 0.0}, 0.0},
        {{0.0, -1.0}, 1.5 * kPi},
        {{-1.0, 0.0}, kPi},
        {{0.0, 0.0}, 0.5 * kPi},
        {{1.0, -1e-9}, 2 * kPi - 1e-9},
        {{-1.0, -1.0}, 1.25 * kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.v.x.value << ", " << c.v.y.value << ")");
        EXPECT_TRUE(FiniteNear(s_vector::GetAngle(c.v), c.angle, 1e-15));
    }
    // The angle runs counter-clockwise from the first vector to the second, so order matters: the
    // same two directions give 270 degrees one way and 90 the other. Equal vectors give 0, not a
    // full turn.
    EXPECT_TRUE(FiniteNear(AngleBetweenVectors({0.0, 1.0}, {1.0, 0.0}), 1.5 * kPi));
    EXPECT_TRUE(FiniteNear(AngleBetweenVectors({1.0, 0.0}, {0.0, 1.0}), 0.5 * kPi));
    EXPECT_TRUE(FiniteNear(AngleBetweenVectors({2.0, 3.0}, {2.0, 3.0}), 0.0));
}

TEST(s_vectorTest, AngleAtVertexIsUnsignedAndZeroForCoincidingPoints)
{
    const s_vector vertex(1.0, 1.0);
    // The vertex is the middle argument. When an outer point coincides with it there is no arm to
    // measure, and the result is 0.
    EXPECT_TRUE(FiniteNear(AngleAtVertex(vertex, vertex, {3.0, 1.0}), 0.0));
    EXPECT_TRUE(FiniteNear(AngleAtVertex({0.0, 1.0}, vertex, {5.0, 1.0}), kPi));
    // Swapping the outer points leaves the angle at 90 degrees, unlike AngleBetweenVectors, which
    // would give 270 for one order.
    EXPECT_TRUE(FiniteNear(AngleAtVertex({2.0, 1.0}, vertex, {1.0, 3.0}), 0.5 * kPi));
    EXPECT_TRUE(FiniteNear(AngleAtVertex({1.0, 3.0}, vertex, {2.0, 1.0}), 0.5 * kPi));
    EXPECT_TRUE(FiniteNear(AngleAtVertex({2.0, 1.0}, vertex, {3.0, 1.0}), 0.0));
}

TEST(s_vectorTest, EqualComparesStoredDoublesOnly)
{
    EXPECT_TRUE(s_vector::Equal({1.0, 2.0}, {1.0, 2.0}));
    EXPECT_FALSE(s_vector::Equal({1.0, 2.0}, {1.0, 2.0 + 1e-15}));
    // The kind is ignored: the infinite value stores 1.0, so it compares equal to a plain 1.0.
    // Code that must tell the two apart has to look at the kind itself.
    EXPECT_TRUE(s_vector::Equal({1.0, 0.0}, {Inf(), 0.0}));
}

TEST(s_vectorTest, SmallAccessorsAndProducts)
{
    const s_vector v(-3.0, 2.0);
    EXPECT_TRUE(FiniteNear(v.MaxAbsCoordinate(), 3.0));
    EXPECT_TRUE(FiniteNear(v.GetCoordinate(0), -3.0));
    EXPECT_TRUE(FiniteNear(v.GetCoordinate(1), 2.0));
    // An index outside the two coordinates gives 0.
    EXPECT_TRUE(FiniteNear(v.GetCoordinate(2), 0.0));
    EXPECT_TRUE(FiniteNear(v.GetCoordinate(-1), 0.0));
    // Dot: -3*1 + 2*4 = 5. Cross: -3*4 - 2*1 = -14, negative because the second vector lies
    // clockwise from the first.
    EXPECT_TRUE(FiniteNear(s_vector::Dot(v, {1.0, 4.0}), 5.0));
    EXPECT_TRUE(FiniteNear(s_vector::Cross(v, {1.0, 4.0}), -14.0));

    s_vector w(1.0, 1.0);
    // The steps build on one another: (1, 1) becomes (3, 4), then (6, 8), then (5, 7). Scaling
    // before adding would give a different result.
    EXPECT_TRUE(w.AddInPlace({2.0, 3.0}));
    EXPECT_TRUE(w.ScaleInPlace(2.0));
    EXPECT_TRUE(w.SubtractInPlace({1.0, 1.0}));
    EXPECT_TRUE(VectorNear(w, 5.0, 7.0));

    // The x axis crossed with the y axis gives the z axis, which fixes a right-handed order of the
    // arguments.
    const s_vector3D c = s_vector3D::Cross({1.0, 0.0, 0.0}, {0.0, 1.0, 0.0});
    EXPECT_TRUE(FiniteNear(c.x, 0.0) && FiniteNear(c.y, 0.0) && FiniteNear(c.z, 1.0));
    EXPECT_TRUE(FiniteNear(c.GetCoordinate(3), 0.0));
    const s_vector3D s = s_vector3D::Sum({1.0, 2.0, 3.0}, ScalarTimesNumericVector3D(2.0, {1.0, 1.0, 1.0}));
    EXPECT_TRUE(FiniteNear(s.x, 3.0) && FiniteNear(s.y, 4.0) && FiniteNear(s.z, 5.0));
}

TEST(s_vectorTest, InterpolatePointsExtrapolatesOutsideTheUnitInterval)
{
    EXPECT_TRUE(VectorNear(InterpolatePoints(s_point(0.0, 0.0), s_point(2.0, 4.0), 0.25), 0.5, 1.0));
    EXPECT_TRUE(VectorNear(InterpolatePoints(s_point(1.0, 1.0), s_point(2.0, 4.0), 0.0), 1.0, 1.0));
    EXPECT_TRUE(VectorNear(InterpolatePoints(s_point(1.0, 1.0), s_point(2.0, 4.0), 1.0), 2.0, 4.0));
    // The parameter is not clamped: -1 goes one full step back from the first point.
    EXPECT_TRUE(VectorNear(InterpolatePoints(s_point(0.0, 0.0), s_point(2.0, 4.0), -1.0), -2.0, -4.0));
}

TEST(s_vectorTest, MidpointOfPointsHalvesTheSumAndCarriesInfinities)
{
    EXPECT_TRUE(VectorNear(MidpointOfPoints(s_point(1.0, -3.0), s_point(4.0, 5.0)), 2.5, 1.0));
    // Halving the sum is harmless at this size, since 2e300 still fits in a double.
    EXPECT_TRUE(VectorNear(MidpointOfPoints(s_point(1e300, -1e300), s_point(1e300, -1e300)), 1e300, -1e300));
    const s_point far = MidpointOfPoints(s_point(SCReal::ConstructFromKind(SCReal::PlusInfinity), 0.0),
                                         s_point(SCReal::ConstructFromKind(SCReal::MinusInfinity), 2.0));
    // Opposite infinities have no defined sum, so x becomes indeterminate, while y is worked out
    // separately as (0 + 2) / 2 = 1.
    EXPECT_TRUE(far.x.IsIndeterminate());
    EXPECT_TRUE(FiniteNear(far.y, 1.0));
}

TEST(s_vectorTest, SegmentDistancesAgreeForBothRules)
{
    struct Case {
        s_vector p, a, b;
        double distance;
    };
    // Beyond an end, the distance is measured to that end: (3, 1) is (1, 1) away from b, hence
    // sqrt(2), not the 1 to the carrier line. With a = b there is no direction to project on, and
    // the distance to that point is used.
    const std::vector<Case> cases = {
        {{1.0, 1.0}, {0.0, 0.0}, {2.0, 0.0}, 1.0},             // projects inside
        {{3.0, 1.0}, {0.0, 0.0}, {2.0, 0.0}, std::sqrt(2.0)},  // beyond b
        {{-1.0, -1.0}, {0.0, 0.0}, {2.0, 0.0}, std::sqrt(2.0)},  // beyond a
        {{3.0, 4.0}, {0.0, 0.0}, {0.0, 0.0}, 5.0},             // a = b
        {{1.0, 0.0}, {0.0, 0.0}, {2.0, 0.0}, 0.0},             // on the segment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "p = (" << c.p.x.value << ", " << c.p.y.value << ")");
        EXPECT_TRUE(FiniteNear(PointSegmentDistance(c.p, c.a, c.b), c.distance));
        EXPECT_TRUE(FiniteNear(DistanceToSegment(c.p, c.a, c.b), c.distance));
    }
    EXPECT_TRUE(PointOnSegment({1.0, 0.0}, {0.0, 0.0}, {2.0, 0.0}));
    // This point lies on the carrier line but past the end, so being collinear is not enough; the
    // next one projects inside but lies 0.1 off.
    EXPECT_FALSE(PointOnSegment({3.0, 0.0}, {0.0, 0.0}, {2.0, 0.0}));
    EXPECT_FALSE(PointOnSegment({1.0, 0.1}, {0.0, 0.0}, {2.0, 0.0}));
}

TEST(s_vectorTest, SegmentsIntersectReportsCrossingTouchingAndMissing)
{
    struct Case {
        const char* name;
        s_vector a1, a2, b1, b2;
        int expected;
    };
    // The result is 0 for no contact, 2 when b1 lies on a, and 1 for the other contacts listed. It
    // therefore depends on the order of the segments: rows two and three hold the same pair
    // swapped and give 2 and 1. In the "carriers" row the lines meet at (1.5, 1.5), past the end
    // of both segments.
    const std::vector<Case> cases = {
        {"square diagonals", {0, 0}, {1, 1}, {0, 1}, {1, 0}, 1},
        {"meeting at b1", {0, 0}, {2, 0}, {1, 0}, {1, 5}, 2},
        {"meeting at an end of a only", {1, 0}, {1, 5}, {0, 0}, {2, 0}, 1},
        {"apart", {0, 0}, {1, 0}, {0, 1}, {1, 2}, 0},
        {"carriers cross beyond the ends", {0, 0}, {1, 1}, {3, 0}, {2, 1}, 0},
        {"disjoint parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, 0},
        {"collinear disjoint", {0, 0}, {1, 0}, {2, 0}, {3, 0}, 0},
        {"collinear, b1 on a", {0, 0}, {2, 0}, {1, 0}, {3, 0}, 2},
        {"collinear, a inside b", {1, 0}, {2, 0}, {0, 0}, {3, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SegmentsIntersect(c.a1, c.a2, c.b1, c.b2), c.expected);
    }
}

TEST(s_vectorTest, SegmentAndPointConstruction)
{
    const s_segment s = s_segment::ConstructFromCoordinates(1.0, 2.0, 3.0, 4.0);
    EXPECT_TRUE(VectorNear(s.GetStart(), 1.0, 2.0));
    EXPECT_TRUE(VectorNear(s.GetEnd(), 3.0, 4.0));
    // The difference of two vectors is a vector and has to be converted to a point: (5 - 1, 6 - 1)
    // = (4, 5). Its distance to (1, 1) is then sqrt(9 + 16) = 5.
    const s_point p = s_point::ConstructFromVector(s_vector(5.0, 6.0) - s_vector(1.0, 1.0));
    EXPECT_TRUE(VectorNear(p, 4.0, 5.0));
    EXPECT_TRUE(FiniteNear(PointDistance(p, s_point(1.0, 1.0)), 5.0));
    EXPECT_TRUE(VectorNear(NumericVectorTimesScalar(p, 0.5), 2.0, 2.5));
}

}  // namespace
