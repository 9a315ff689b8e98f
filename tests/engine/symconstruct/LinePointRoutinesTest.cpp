// The line and point routines of the symbolic context against the numeric
// placement routines on random inputs (every branch and orientation), and
// their worked values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

#include "TestSeed.h"
#include "SymbolicTestSupport.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symgeom/SymBaseVector.h"
#include "numeric/LinePlacement.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A variable named from a running count, so inputs never share a node.
struct Inputs {
    SymScalar Scalar(double v)
    {
        const std::string text = "w" + std::to_string(count++);
        return SymScalar::ConstructVariableText(std::u16string(text.begin(), text.end()), SCReal(v));
    }
    SymPoint Point(const s_vector& p) { return SymPoint(Scalar(p.x.value), Scalar(p.y.value)); }
    // A line with the numeric line's unit normal scaled by k.
    SymLine Line(const s_line& l, double k)
    {
        return SymLine::ConstructNormalOffset(SymVector(Scalar(k * l.normal.x.value), Scalar(k * l.normal.y.value)),
                                              Scalar(k * l.constant.value));
    }
    int count = 0;
};

bool NearVector(const SymVector& v, const s_vector& w, double scale = 1.0)
{
    return std::fabs(v.GetX().GetValue().value - w.x.value) <= 1e-9 * scale &&
           std::fabs(v.GetY().GetValue().value - w.y.value) <= 1e-9 * scale;
}

// Same line with the same orientation: the unit normals and offsets agree.
::testing::AssertionResult SameLine(const SymLine& exact, const s_line& numeric)
{
    const s_line e = exact.ToNumericLine();
    const double k = 1.0 / numeric.normal.Length().value;
    const double scale = std::fmax(1.0, std::fabs(numeric.constant.value * k));
    if (std::fabs(e.normal.x.value - numeric.normal.x.value * k) <= 1e-9 &&
        std::fabs(e.normal.y.value - numeric.normal.y.value * k) <= 1e-9 &&
        std::fabs(e.constant.value - numeric.constant.value * k) <= 1e-9 * scale)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "exact (" << e.normal.x.value << ", " << e.normal.y.value << "; "
                                         << e.constant.value << ") numeric (" << numeric.normal.x.value * k << ", "
                                         << numeric.normal.y.value * k << "; " << numeric.constant.value * k << ")";
}

s_line RandomLine(std::mt19937& rng)
{
    std::uniform_real_distribution<double> angle(0.0, 2.0 * kPi), offset(-8.0, 8.0);
    const double a = angle(rng);
    return s_line(s_vector(std::cos(a), std::sin(a)), SCReal(offset(rng)));
}

struct RoutinesTest : ::testing::Test {
    RoutinesTest()
    {
        seed = TestSeed(114010u);
        std::printf("seed %u\n", seed);
        rng.seed(seed);
    }
    s_vector RandomPoint()
    {
        std::uniform_real_distribution<double> c(-10.0, 10.0);
        return s_vector(c(rng), c(rng));
    }
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
    SymbolicContext& Context() { return s.setup->Context(); }

    unsigned seed = 0;
    std::mt19937 rng;
    SymbolicEngine s;
    Inputs in;
};

TEST_F(RoutinesTest, LinesFromDistancesMatchTheNumericPlacement)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (int round = 0; round < 200; ++round) {
        const s_vector pa = RandomPoint(), pb = RandomPoint();
        const double gap = std::sqrt(s_vector::Dot(pb - pa, pb - pa).value);
        // Signed distances of a common tangent: |sa - sb| below the gap.
        const double sa = Uniform(-gap, gap) * 0.45, sb = round % 5 == 0 ? 0.0 : Uniform(-gap, gap) * 0.45;
        for (const int branch : {1, -1}) {
            int status = 0;
            const s_line numeric =
                LineAtDistancesFromPoints(pa, SCReal(sa), pb, SCReal(sb), branch, &status, s_line());
            ASSERT_EQ(status, 0);
            int flag = 7;
            const SymScalar exactB = sb == 0.0 ? Int(0) : in.Scalar(sb);
            const SymLine exact =
                Context().LineFromTwoSignedDistances(in.Point(pa), in.Scalar(sa), in.Point(pb), exactB, branch, flag);
            EXPECT_EQ(flag, 0);
            EXPECT_EQ(exact.GetNormal().GetRepresentation().GetKind(), SymVectorRepresentation::Unit);
            EXPECT_TRUE(SameLine(exact, numeric)) << "branch " << branch;
        }
        // Through both points, oriented by the branch, with and without
        // their distance known, and with the direction from pa to pb known.
        const double towards = std::atan2((pb - pa).y.value, (pb - pa).x.value);
        for (const int branch : {1, -1})
            for (const bool known : {false, true})
                for (const bool direction : {false, true}) {
                    const s_line numeric = OrientedLineThroughPoints(pa, pb, branch, s_line());
                    const SymLine exact = Context().LineThroughTwoPoints(
                        in.Point(pa), in.Point(pb), branch, in.Scalar(gap), known, in.Scalar(towards), direction);
                    EXPECT_TRUE(SameLine(exact, numeric)) << "branch " << branch << " direction " << direction;
                    if (known || direction)
                        EXPECT_NEAR(exact.GetNormal().ToNumericVector().Length().value, 1.0, 1e-9);
                }
    }
}

TEST_F(RoutinesTest, LinesAtAnglesAndWithDirectionsMatchTheNumericPlacement)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (int round = 0; round < 200; ++round) {
        const s_line l = RandomLine(rng);
        const s_vector p = RandomPoint();
        const double a = Uniform(-2.0 * kPi, 2.0 * kPi), d = Uniform(-6.0, 6.0), k = Uniform(0.2, 5.0);
        // Value d at p, normal turned by a.
        EXPECT_TRUE(SameLine(Context().LineAtAngleAndDistance(in.Line(l, k), in.Scalar(a), in.Point(p), in.Scalar(d)),
                             LineAtAngleAndDistance(l, SCReal(a), p, SCReal(d))));
        // A fresh offset started where the drawn line lies.
        const s_line drawn = RotatedLineThroughPoint(l, SCReal(a), p);
        EXPECT_TRUE(SameLine(Context().LineAtAngleFreeOffset(in.Line(l, k), in.Scalar(a), drawn.constant), drawn));
        // Directions: the normal to the left of v.
        const s_vector unit(std::cos(a), std::sin(a));
        const SymVector v(in.Scalar(k * unit.x.value), in.Scalar(k * unit.y.value));
        EXPECT_TRUE(SameLine(Context().LineWithDirectionAndDistance(v, in.Point(p), in.Scalar(d)),
                             LineWithDirectionAtDistance(unit, p, SCReal(d))));
        const s_line along = LineWithDirectionAtDistance(unit, p, SCReal(0.0));
        EXPECT_TRUE(SameLine(Context().LineWithDirectionFreeOffset(v, along.constant), along));
        // A fresh normal angle at the drawn line's, through p or at value d.
        const s_line current = RandomLine(rng);
        EXPECT_TRUE(SameLine(Context().LineThroughPointFreeAngle(in.Point(p), in.Scalar(d), current),
                             ParallelLineAtDistanceFromPoint(p, SCReal(0.0), current)));
        EXPECT_TRUE(SameLine(Context().LineAtDistanceFreeAngle(in.Point(p), in.Scalar(d), current),
                             ParallelLineAtDistanceFromPoint(p, SCReal(d), current)));
        // The parallel at value s: L's equation over |n| is s on it.
        const double sv = Uniform(-5.0, 5.0);
        EXPECT_TRUE(SameLine(SymbolicContext::ParallelLineAtDistance(in.Line(l, k), in.Scalar(sv)), OffsetLine(l, SCReal(sv))));
    }
}

TEST_F(RoutinesTest, PointRoutinesMatchTheNumericOnes)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (int round = 0; round < 200; ++round) {
        const s_line l1 = RandomLine(rng), l2 = RandomLine(rng);
        const s_vector p = RandomPoint(), q = RandomPoint(), r = RandomPoint();
        const double k1 = Uniform(0.2, 5.0), k2 = Uniform(0.2, 5.0);
        const SymLine e1 = in.Line(l1, k1), e2 = in.Line(l2, k2);
        const SymPoint ep = in.Point(p), eq = in.Point(q), er = in.Point(r);
        // The meeting point, the foot of the perpendicular, the shift along the normal.
        int status = 0;
        const s_point meet = IntersectLines(l1, l2, &status, s_vector(0.0, 0.0));
        // Nearly parallel lines meet where rounding decides: no comparison.
        if (std::fabs(s_vector::Cross(l1.normal, l2.normal).value) < 0.05)
            status = 1;
        if (status == 0)
            EXPECT_TRUE(NearVector(Context().IntersectLines(e1, e2), meet, 1e3));
        EXPECT_TRUE(NearVector(Context().ProjectPointOnLine(ep, e1), ProjectPointOntoLine(p, l1), 10.0));
        EXPECT_TRUE(NearVector(Context().FootOfPerpendicular(ep, e1), ProjectPointOntoLine(p, l1), 10.0));
        const double d = Uniform(-4.0, 4.0);
        EXPECT_TRUE(NearVector(Context().PointShiftedAlongNormal(ep, e1, in.Scalar(d)), p - SCReal(d) * l1.normal, 10.0));
        // Lines through and between points.
        EXPECT_TRUE(SameLine(Context().SymLineThroughPoints(ep, eq, e1), LineThroughPoints(p, q, s_line())));
        EXPECT_TRUE(SameLine(Context().PerpendicularBisectorLine(ep, eq), PerpendicularBisector(p, q, s_line())));
        // Bisectors, of each side, through the meeting point or a known vertex.
        for (const int s1 : {1, -1})
            for (const int s2 : {1, -1}) {
                const s_line numeric = AngleBisectorLine(l1, s1, l2, s2);
                if (status != 0)
                    continue;
                EXPECT_TRUE(SameLine(Context().AngleBisectorLine(e1, s1, e2, s2, SymPoint(), false), numeric))
                    << s1 << " " << s2;
                EXPECT_TRUE(SameLine(Context().AngleBisectorLine(e1, s1, e2, s2, in.Point(meet), true), numeric));
            }
        // The bisecting direction of Cartesian vectors, and of polar ones.
        const s_vector g1 = p - r, g2 = q - r;
        EXPECT_TRUE(NearVector(Context().BisectorDirection(in.Point(g1), in.Point(g2)),
                               (g1.Normalized() + g2.Normalized()).Length() *
                                   BisectorDirection(g1.Normalized(), g2.Normalized())));
        const double a1 = Uniform(0.0, 2.0 * kPi), a2 = Uniform(0.0, 2.0 * kPi);
        auto polar = [this](double a) {
            return SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(Int(1), in.Scalar(a)));
        };
        const s_vector u1(std::cos(a1), std::sin(a1)), u2(std::cos(a2), std::sin(a2));
        EXPECT_TRUE(NearVector(Context().BisectorDirection(polar(a1), polar(a2)), BisectorDirection(u1, u2)));
        // Twice the area: |cross| in either orientation, never negative.
        const double twice = std::fabs(s_vector::Cross(q - p, r - p).value);
        EXPECT_NEAR(Context().TwiceTriangleArea(ep, eq, er).GetValue().value, twice, 1e-9 * std::fmax(1.0, twice));
        EXPECT_NEAR(Context().TwiceTriangleArea(ep, er, eq).GetValue().value, twice, 1e-9 * std::fmax(1.0, twice));
    }
}

// ---- worked values ----

TEST_F(RoutinesTest, WorkedValuesOfTheLineRoutines)
{
    const SymPoint a(Var(u"a", 1.0), Var(u"b", 2.0)), b(Var(u"c", 4.0), Var(u"e", 6.0));
    // With neither distance nor direction: the plain perpendicular of
    // b - a (branch 1) or of a - b (branch -1).
    for (const int branch : {1, -1}) {
        const SymLine l = Context().LineThroughTwoPoints(a, b, branch, Int(0), false, Int(0), false);
        EXPECT_DOUBLE_EQ(l.GetNormalX().GetValue().value, -4.0 * branch);
        EXPECT_DOUBLE_EQ(l.GetNormalY().GetValue().value, 3.0 * branch);
        EXPECT_NE(l.GetNormal().GetRepresentation().GetKind(), SymVectorRepresentation::Unit);
    }
    // With the distance: that normal over it, marked as a unit vector.
    const SymLine unit = Context().LineThroughTwoPoints(a, b, 1, Var(u"d", 5.0), true, Int(0), false);
    EXPECT_EQ(unit.GetNormal().GetRepresentation().GetKind(), SymVectorRepresentation::Unit);
    EXPECT_DOUBLE_EQ(unit.GetNormalX().GetValue().value, -0.8);
    EXPECT_DOUBLE_EQ(unit.GetNormalY().GetValue().value, 0.6);
    // With a direction angle: the normal from the angle, turned with the branch.
    const SymLine turned = Context().LineThroughTwoPoints(a, b, -1, Int(0), false, Var(u"t", 0.5), true);
    EXPECT_NEAR(turned.GetNormalX().GetValue().value, std::sin(0.5), 1e-12);
    EXPECT_NEAR(turned.GetNormalY().GetValue().value, -std::cos(0.5), 1e-12);
    // sb exactly zero: the offset is taken from pb, so pb lies on the line
    // as an identity; otherwise from pa and sa.
    int flag = 1;
    const SymLine throughB = Context().LineFromTwoSignedDistances(a, Var(u"s", 1.5), b, Int(0), 1, flag);
    const SymScalar atB = SymAdd(SymVector::Dot(throughB.GetNormal(), b), throughB.GetOffset());
    EXPECT_NEAR(atB.GetValue().value, 0.0, 1e-12);
    EXPECT_NEAR(atB.EvaluateAt(Var(u"c", 0.0), SCReal(7.0)).value, 0.0, 1e-9);
    // A free angle starts at the drawn normal's angle, as one fresh θ.
    FigureVariableManager& m = s.Manager();
    const int before = m.GetAngleVariables().GetCount();
    const s_line drawn(s_vector(0.0, -1.0), SCReal(3.0));
    const SymLine free = Context().LineThroughPointFreeAngle(a, Int(0), drawn);
    EXPECT_EQ(m.GetAngleVariables().GetCount(), before + 1);
    EXPECT_NEAR(free.GetNormal().GetAngle().GetValue().value, 1.5 * kPi, 1e-12);
}

TEST_F(RoutinesTest, WorkedValuesOfThePointRoutines)
{
    // Angles 0.1 and 6.0 lie more than pi apart: the mean 3.05 turns by pi.
    auto polar = [](double a) {
        return SymVector::ConstructAdopt(std::make_unique<SymPolarVector>(Int(1), Real(a)));
    };
    const SymVector mean = Context().BisectorDirection(polar(0.1), polar(6.0));
    EXPECT_NEAR(mean.GetAngle().GetValue().value, 3.05 + kPi, 1e-12);
    EXPECT_NEAR(Context().BisectorDirection(polar(0.1), polar(0.5)).GetAngle().GetValue().value, 0.3, 1e-12);
    // Twice the area of (0,0), (4,0), (0,3) is 12 in either order.
    const SymPoint p(Real(0.0), Real(0.0)), q(Real(4.0), Real(0.0)), r(Real(0.0), Real(3.0));
    EXPECT_DOUBLE_EQ(Context().TwiceTriangleArea(p, q, r).GetValue().value, 12.0);
    EXPECT_DOUBLE_EQ(Context().TwiceTriangleArea(p, r, q).GetValue().value, 12.0);
    // The foot of (3, 5) on 2y - 2 = 0 is (3, 1); the shift by 2 along the
    // normal (0, 2) moves (3, 5) to (3, 3).
    const SymLine l = SymLine::ConstructABC(Int(0), Int(2), Int(-2), false);
    const SymPoint foot = Context().ProjectPointOnLine(SymPoint(Int(3), Int(5)), l);
    EXPECT_DOUBLE_EQ(foot.GetX().GetValue().value, 3.0);
    EXPECT_DOUBLE_EQ(foot.GetY().GetValue().value, 1.0);
    const SymPoint shifted = Context().PointShiftedAlongNormal(SymPoint(Int(3), Int(5)), l, Int(2));
    EXPECT_DOUBLE_EQ(shifted.GetY().GetValue().value, 3.0);
    // Parallel lines meet nowhere: non-finite, no failure.
    const SymPoint none = Context().IntersectLines(l, SymLine::ConstructABC(Int(0), Int(1), Int(4), false));
    EXPECT_NE(none.GetX().GetValue().kind, SCReal::Finite);
}

}  // namespace
