// The context's points and lines at distances: worked values, and each
// operation against the numeric placement on the same inputs, over random
// inputs (seed printed), in both branches and with the inputs swapped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "TestSeed.h"
#include "SymbolicTestSupport.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symgeom/SymBaseVector.h"
#include "engine/symgeom/SymDistances.h"
#include "numeric/LinePlacement.h"
#include "numeric/PointPlacement.h"

namespace {

struct DistanceOperationsTest : ::testing::Test {
    SymbolicContext& Context() { return static_cast<SymbolicContext&>(*s.Context()); }
    SymbolicEngine s;
};

// Both coordinates within 1e-9 relative to the numeric point.
void ExpectSamePoint(const SymVector& exact, const s_vector& numeric, const char* what, int row)
{
    const s_vector p = exact.ToNumericVector();
    EXPECT_TRUE(Near(p.x.value, numeric.x.value) && Near(p.y.value, numeric.y.value))
        << what << " row " << row << ": (" << p.x.value << ", " << p.y.value << ") vs (" << numeric.x.value << ", "
        << numeric.y.value << ")";
}

SymPoint VarPoint(const char16_t* x, const char16_t* y, const s_vector& at)
{
    return SymPoint(Var(x, at.x.value), Var(y, at.y.value));
}

SymLine VarLine(const char16_t* a, const char16_t* b, const char16_t* c, const s_line& l)
{
    const double k = 0.5 + std::fabs(l.constant.value) / 4.0;
    return SymLine::ConstructABC(Var(a, k * l.normal.x.value), Var(b, k * l.normal.y.value),
                                 Var(c, k * l.constant.value), false);
}

bool HasSqrtOrIntermediate(const SymScalar& x)
{
    return x.ContainsNodeType(NodeType::IntermediateVariable) || x.IsEvenRoot() ||
           x.ToLinearText().find(u"sqrt") != std::u16string::npos;
}

}  // namespace

// Every operation against the numeric placement: random centres, radii,
// lines and offsets; both branch signs; the two inputs in either order.
TEST_F(DistanceOperationsTest, OperationsAgreeWithTheNumericPlacement)
{
    const unsigned seed = TestSeed(678541u);
    std::printf("distance operations seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(-10.0, 10.0), size(0.5, 6.0), unit(-1.0, 1.0);
    auto point = [&] { return s_vector(coord(rng), coord(rng)); };
    // Numeric lines have unit normals; the exact ones are scaled by a
    // factor, so that every formula must divide by the normal's length.
    auto line = [&] {
        const double a = unit(rng) * 3.0;
        return s_line(s_vector(std::cos(a), std::sin(a)), SCReal(coord(rng)));
    };
    int circlesCompared = 0, linesCompared = 0;
    for (int row = 0; row < 150; ++row) {
        for (int side : {1, -1}) {
            for (bool swapped : {false, true}) {
                // Two crossing circles.
                s_vector c1 = point(), c2 = point();
                double r1 = size(rng), r2 = size(rng);
                const double dist = std::hypot(c1.x.value - c2.x.value, c1.y.value - c2.y.value);
                if (dist > r1 + r2 - 1e-3 || dist < std::fabs(r1 - r2) + 1e-3 || dist < 1e-3)
                    r2 = std::fmax(dist - r1 * 0.5, r1 * 0.5 + 0.1);  // usually crossing now
                if (swapped) {
                    std::swap(c1, c2);
                    std::swap(r1, r2);
                }
                const double d12 = std::hypot(c1.x.value - c2.x.value, c1.y.value - c2.y.value);
                if (d12 < r1 + r2 - 1e-3 && d12 > std::fabs(r1 - r2) + 1e-3) {
                    const SymPoint m1 = VarPoint(u"a", u"b", c1), m2 = VarPoint(u"c", u"e", c2);
                    const SymScalar R1 = Var(u"p", r1), R2 = Var(u"q", r2);
                    int failed = 1, status = 0;
                    const SymPoint exact = Context().CircleCircleIntersection(
                        m1, R1, m2, R2, SymDistanceBetweenPoints(m1, m2), side, failed, s_vector());
                    const s_point numeric = IntersectCircles(c1, SCReal(r1), c2, SCReal(r2), side, &status, s_vector());
                    ASSERT_EQ(status, 0);
                    EXPECT_EQ(failed, 0);
                    ExpectSamePoint(exact, numeric, "circle-circle", row);
                    ++circlesCompared;
                }
                // A circle and a line, and a circle and a line's parallel.
                const s_line L = line();
                const s_vector m = point();
                const SymLine symL = VarLine(u"f", u"g", u"h", L);
                const SymPoint symM = VarPoint(u"a", u"b", m);
                const double f = LineEquationValue(m, L).value / L.normal.Length().value;
                const double s = swapped ? -size(rng) : size(rng);
                const double r = std::fabs(f - s) + size(rng);
                int failed = 1, status = 0;
                const SymScalar R = Var(u"p", r), S = Var(u"k", s);
                const SymScalar F = SymLineSignedDistance(symM, symL);
                ExpectSamePoint(Context().LineOffsetCircleIntersection(symM, R, symL, S, F, side, failed),
                                PointAtDistancesFromPointAndLine(m, SCReal(r), L, SCReal(s), side, &status),
                                "line-offset-circle", row);
                EXPECT_EQ(status, 0);
                if (std::fabs(f) < r) {
                    ExpectSamePoint(Context().LineCircleIntersection(symM, R, symL, F, side, failed),
                                    IntersectCircleLine(m, SCReal(r), L, side, &status), "line-circle", row);
                    EXPECT_EQ(status, 0);
                }
                EXPECT_EQ(failed, 0);
                // Two lines, and their parallels at distances.
                s_line L1 = line(), L2 = line();
                if (swapped)
                    std::swap(L1, L2);
                const double cross = L1.normal.x.value * L2.normal.y.value - L1.normal.y.value * L2.normal.x.value;
                if (std::fabs(cross) > 0.05) {
                    const SymLine s1 = VarLine(u"f", u"g", u"h", L1), s2 = VarLine(u"i", u"j", u"l", L2);
                    const double d1 = coord(rng), d2 = coord(rng);
                    ExpectSamePoint(Context().LineIntersectionPoint(s1, s2), IntersectLines(L1, L2, &status, s_vector()),
                                    "two lines", row);
                    ExpectSamePoint(
                        Context().PointAtDistancesFromLines(s1, Var(u"k", d1), s2, Var(u"n", d2)),
                        PointAtDistancesFromLines(L1, SCReal(d1), L2, SCReal(d2), &status, s_vector()),
                        "two parallels", row);
                    ++linesCompared;
                }
                // Touching circles, from outside and from inside.
                const s_vector u = s_vector(std::cos(row + side), std::sin(row + side));
                const double big = r1 + r2, small = std::fmin(r1, r2) * 0.5;
                for (bool inside : {false, true}) {
                    const double ra = big, rb = inside ? small : r2;
                    const double gap = inside ? ra - rb : ra + rb;
                    const s_vector ca = c1, cb = s_vector::Sum(c1, s_vector(gap * u.x.value, gap * u.y.value));
                    const SymCircle ka(Var(u"a", ca.x.value), Var(u"b", ca.y.value), Var(u"p", ra));
                    const SymCircle kb(Var(u"c", cb.x.value), Var(u"e", cb.y.value), Var(u"q", rb));
                    const s_point numeric = IntersectCircles(ca, SCReal(ra), cb, SCReal(rb), side, &status, s_vector());
                    ExpectSamePoint(swapped ? SymbolicContext::TouchingPointOfCircles(kb, ka)
                                            : SymbolicContext::TouchingPointOfCircles(ka, kb),
                                    numeric, "touching", row);
                }
                // A point on a circle and on a line at a fresh parameter.
                const s_vector n = point();
                SymScalar t;
                ExpectSamePoint(Context().PointOnCircleFreeAngle(symM, R, n, t),
                                PointAtDistanceTowards(m, SCReal(r), n), "on circle", row);
                ExpectSamePoint(Context().PointOnLineFreeParameter(symL, n), ProjectPointOntoLine(n, L), "on line", row);
                ExpectSamePoint(Context().PointAtDistanceFromLineFreeParameter(symL, S, n),
                                PointAtDistanceFromLine(L, SCReal(s), n), "at distance from line", row);
                // A line turned about a point.
                const double angle = unit(rng) * 3.0;
                const s_line turned = RotatedLineThroughPoint(L, SCReal(angle), n);
                const SymLine exactTurned = SymbolicContext::LineAtAngleThroughPoint(symL, Var(u"w", angle),
                                                                                     VarPoint(u"x", u"y", n));
                const s_line e = exactTurned.ToNumericLine();
                const double scale = e.normal.Length().value / turned.normal.Length().value;
                EXPECT_TRUE(Near(e.normal.x.value, scale * turned.normal.x.value) &&
                            Near(e.normal.y.value, scale * turned.normal.y.value) &&
                            Near(e.constant.value, scale * turned.constant.value))
                    << "turned line row " << row;
            }
        }
    }
    EXPECT_GT(circlesCompared, 100);
    EXPECT_GT(linesCompared, 100);
}

// Worked values of the circle-circle intersection and the line cases.
TEST_F(DistanceOperationsTest, WorkedValues)
{
    int failed = 1;
    // Numerically equal radii about coinciding centres: a point of the first
    // circle at a fresh angle, started at the position's angle.
    const SymPoint m(Var(u"a", 1.0), Var(u"b", 2.0));
    const SymPoint same(SymAdd(Var(u"a", 1.0), Real(1e-10)), Var(u"b", 2.0));
    const SymPoint onFirst = Context().CircleCircleIntersection(m, Var(u"p", 2.0), same, Int(2), Real(1e-10), 1,
                                                                failed, s_vector(1.0, 5.0));
    EXPECT_EQ(failed, 0);
    ExpectSamePoint(onFirst, s_vector(1.0, 4.0), "coinciding circles", 0);
    ASSERT_EQ(s.Manager().GetAngleVariables().GetCount(), 1);
    EXPECT_NEAR(s.Manager().GetAngleVariables().ItemAt(0)->GetValue().value, 3.14159265358979323846 / 2, 1e-15);

    // Equal radii as expressions: the midpoint with an exact 1/2, the half
    // chord from sqrt(2r + D) sqrt(2r - D); a branch of -1 mirrors +1.
    const SymPoint c1(Int(0), Int(0)), c2(Var(u"k", 6.0), Int(0));
    const SymScalar r = Var(u"p", 5.0);
    const SymPoint up = Context().CircleCircleIntersection(c1, r, c2, r, Var(u"k", 6.0), 1, failed, s_vector());
    const SymPoint down = Context().CircleCircleIntersection(c1, r, c2, r, Var(u"k", 6.0), -1, failed, s_vector());
    ExpectSamePoint(up, s_vector(3.0, 4.0), "equal radii", 0);
    ExpectSamePoint(down, s_vector(3.0, -4.0), "equal radii mirrored", 0);
    EXPECT_EQ(up.GetX().ToLinearText().find(u"sqrt"), std::u16string::npos) << Utf8(up.GetX().ToLinearText());
    EXPECT_NE(up.GetX().ToLinearText().find(u"1/2"), std::u16string::npos) << Utf8(up.GetX().ToLinearText());

    // Different radii: the 3-4-5 triangle, mirrored by the branch.
    const SymPoint apex = Context().CircleCircleIntersection(c1, Int(4), SymPoint(Int(5), Int(0)), Int(3), Int(5), 1,
                                                             failed, s_vector());
    const SymPoint mirror = Context().CircleCircleIntersection(c1, Int(4), SymPoint(Int(5), Int(0)), Int(3), Int(5),
                                                               -1, failed, s_vector());
    ExpectSamePoint(apex, s_vector(3.2, 2.4), "3-4-5", 0);
    ExpectSamePoint(mirror, s_vector(3.2, -2.4), "3-4-5 mirrored", 0);

    // A centre on the line: the offset r / |n|, no root, no intermediate.
    const SymLine axis = SymLine::ConstructABC(Int(0), Var(u"n", 2.0), Int(0), false);
    const SymPoint onAxis = Context().LineCircleIntersection(SymPoint(Var(u"a", 1.0), Int(0)), Var(u"p", 3.0), axis,
                                                             Int(0), 1, failed);
    EXPECT_FALSE(HasSqrtOrIntermediate(onAxis.GetX())) << Utf8(onAxis.GetX().ToLinearText());
    EXPECT_FALSE(HasSqrtOrIntermediate(onAxis.GetY())) << Utf8(onAxis.GetY().ToLinearText());
    ExpectSamePoint(onAxis, s_vector(-2.0, 0.0), "centre on the line", 0);

    // A point on a line without an anchor: one fresh parameter started at
    // ny x - nx y of the position.
    const SymLine l = SymLine::ConstructABC(Int(1), Int(2), Int(-3), false);
    const SymPoint on = Context().PointOnLineFreeParameter(l, s_vector(4.0, 7.0));
    OrderedSymScalarList vars;
    on.GetX().CollectVariables(vars);
    ASSERT_EQ(vars.GetCount(), 1);
    EXPECT_DOUBLE_EQ(vars.ItemAt(0)->GetValue().value, 2.0 * 4.0 - 1.0 * 7.0);
    ExpectSamePoint(on, ProjectPointOntoLine(s_vector(4.0, 7.0), l.ToNumericLine()), "on line", 0);
}

// A division by an exact zero gives a value that is not finite, never an
// error: parallel lines, and different radii about one centre.
TEST_F(DistanceOperationsTest, ZeroDivisorsGiveNonFiniteValues)
{
    const SymLine a = SymLine::ConstructABC(Int(0), Int(1), Int(0), false);
    const SymLine b = SymLine::ConstructABC(Int(0), Int(1), Int(-2), false);
    const s_vector p = Context().LineIntersectionPoint(a, b).ToNumericVector();
    EXPECT_NE(p.x.kind, SCReal::Finite);
    // Centres that coincide at the drawn values: the centre distance and
    // the centre difference vanish there, and the point is not finite.
    int failed = 1;
    const SymPoint c(Int(0), Int(0)), moved(Var(u"m", 0.0), Int(0));
    const s_vector q =
        Context().CircleCircleIntersection(c, Int(1), moved, Int(2), Var(u"k", 0.0), 1, failed, s_vector()).ToNumericVector();
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(q.x.kind != SCReal::Finite || q.y.kind != SCReal::Finite) << q.x.value << " " << q.y.value;
}
