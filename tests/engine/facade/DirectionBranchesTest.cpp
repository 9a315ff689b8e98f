// A segment whose direction is stated points that way, end minus start,
// whatever value the user types: not the opposite way that its line allows
// as well, which the nearest of two roots would give once the value turns
// the segment by more than a quarter. A solve that cannot meet the stated
// direction says so, and the direction measured is a full turn from the
// x-axis, as the constraint measures it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "FacadeTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/Edges.h"
#include "engine/graph/Vertices.h"

namespace {

SymScalar T() { return NamedVariable(SCName::ConstructText(u"t"), 0.0); }

// The exact value at t, by substitution on a private copy.
double AtT(const SymScalar& e, double t)
{
    SymScalar at = e.SubstituteVariable(SymScalar::ConstructVariableText(u"t", SCReal(0.0)), Num(t), true);
    at.MakeUnique();
    at.ReevaluateNumeric();
    return at.GetValue().value;
}

bool SameAngle(double a, double b, double tol = 1e-9) { return std::fabs(std::remainder(a - b, 2 * M_PI)) <= tol; }

// A held at the origin and P, the segment A-P in direction t; the figure
// adds what else fixes P.
struct Ray {
    explicit Ray(const std::function<void(Ray&)>& more, double px = 2.0, double py = 0.0)
    {
        bool ok = false;
        A = f.AddPoint(0.0, 0.0);
        P = f.AddPoint(px, py);
        f.AddCoordinates(A, Num(0), Num(0), ok);
        more(*this);
        AP = f.AddSegment(A, P);
        direction = f.AddDirection(AP, T(), ok);
        EXPECT_TRUE(ok);
        SetUserValues(f, {{u"t", std::atan2(py, px)}});
        EXPECT_EQ(f.ResolveConstraints(), 0);
    }

    // Typed t: solved with P at direction t from A (end minus start), the
    // constraint's own test met, and the exact coordinates of P at t the
    // drawn ones.
    void ExpectAt(double t, double length)
    {
        SCOPED_TRACE("t = " + std::to_string(t));
        SetUserValues(f, {{u"t", t}});
        ASSERT_EQ(f.ResolveConstraints(), 0);
        const s_point a = A->as_point(), p = P->as_point();
        EXPECT_NEAR(p.x.value - a.x.value, length * std::cos(t), 1e-9);
        EXPECT_NEAR(p.y.value - a.y.value, length * std::sin(t), 1e-9);
        EXPECT_TRUE(direction->IsSatisfied(SCReal(1e-9)));
        const double measured = f.MeasureDirectionValue(AP).value;
        EXPECT_GE(measured, 0.0);
        EXPECT_LE(measured, 2 * M_PI);
        EXPECT_TRUE(SameAngle(measured, t)) << measured;
        SymScalar x, y;
        ASSERT_TRUE(f.MeasureCoordinates(P, x, y));
        EXPECT_NEAR(AtT(x, t), p.x.value, 1e-9) << Utf8(x.ToLinearText());
        EXPECT_NEAR(AtT(y, t), p.y.value, 1e-9) << Utf8(y.ToLinearText());
        EXPECT_TRUE(SameAngle(AtT(f.MeasureDirection(AP), t), t));
    }

    FigureEngine f;
    SCGObject A, P, AP, direction;
};

// |AP| = 2, with P drawn first in each quadrant: every typed value, the one
// that turns the segment past a quarter turn among them, puts P at t.
TEST(DirectionBranches, ATypedDirectionPutsTheSegmentThereFromWhereverItWasDrawn)
{
    const unsigned seed = TestSeed(14805u);
    std::printf("direction branches seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> anywhere(-7.0, 13.0);
    for (const double drawn : {0.3, 2.0, 3.6, 5.5}) {
        SCOPED_TRACE("P drawn at direction " + std::to_string(drawn));
        bool ok = false;
        Ray r(
            [&](Ray& ray) {
                ray.f.AddDistance(ray.A, ray.P, Num(2.0), ok);
                EXPECT_TRUE(ok);
            },
            2 * std::cos(drawn), 2 * std::sin(drawn));
        std::vector<double> values = {0.5, 3.0, 4.5, 6.0, 1.0, M_PI, 2 * M_PI, -M_PI / 2, 0.0};
        for (int i = 0; i < 12; ++i)
            values.push_back(anywhere(rng));
        for (const double t : values) {
            r.ExpectAt(t, 2.0);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

// P free but for the direction: it keeps its distance from A and turns
// with t to the stated side.
TEST(DirectionBranches, AFreeEndTurnsToTheStatedSide)
{
    Ray r([](Ray&) {});
    for (const double t : {0.5, 3.0, 4.5, 6.0, 1.0, 9.0})
        r.ExpectAt(t, 2.0);
}

// P on the upright line x = 2: its place on the line is fixed by the
// line through A at t, which for t past a quarter turn points away from the
// line. The solve answers failure then, and success again where the
// direction can be met.
TEST(DirectionBranches, ADirectionTheFigureCannotMeetIsAFailedSolve)
{
    bool ok = false;
    Ray r([&](Ray& ray) {
        const SCGObject Q = ray.f.AddPoint(2.0, -5.0), R = ray.f.AddPoint(2.0, 5.0);
        ray.f.AddCoordinates(Q, Num(2), Num(-5), ok);
        ray.f.AddCoordinates(R, Num(2), Num(5), ok);
        ray.f.AddIncidence(ray.P, ray.f.AddSegment(Q, R), ok);
        EXPECT_TRUE(ok);
    });
    SetUserValues(r.f, {{u"t", 0.4}});
    ASSERT_EQ(r.f.ResolveConstraints(), 0);
    EXPECT_NEAR(r.P->as_point().y.value, 2 * std::tan(0.4), 1e-9);
    SetUserValues(r.f, {{u"t", 0.4 + M_PI}});
    EXPECT_EQ(r.f.ResolveConstraints(), 1);
    SetUserValues(r.f, {{u"t", -0.3}});
    ASSERT_EQ(r.f.ResolveConstraints(), 0);
    EXPECT_NEAR(r.P->as_point().y.value, 2 * std::tan(-0.3), 1e-9);
    EXPECT_TRUE(r.direction->IsSatisfied(SCReal(1e-9)));
}

// The direction of a segment just below the x-axis is nearly a full turn,
// and of one just above it nearly 0, in radians and degrees.
TEST(DirectionBranches, TheMeasuredDirectionIsAFullTurnFromTheAxis)
{
    FigureEngine f;
    const SCGObject A = f.AddPoint(0.0, 0.0);
    struct Row {
        double x, y, radians;
    } rows[] = {{2.0, -0.2833, 2 * M_PI + std::atan2(-0.2833, 2.0)},
                {2.0, 0.2833, std::atan2(0.2833, 2.0)},
                {-1.0, -1.0, 1.25 * M_PI},
                {0.0, -3.0, 1.5 * M_PI},
                {-2.0, 0.0, M_PI}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.x) + ", " + std::to_string(row.y));
        const SCGObject s = f.AddSegment(A, f.AddPoint(row.x, row.y));
        EXPECT_NEAR(f.MeasureDirectionValue(s).value, row.radians, 1e-12);
        EXPECT_NEAR(f.MeasureDirectionValue(s, true).value, row.radians * 180 / M_PI, 1e-9);
        EXPECT_NEAR(static_cast<gdirection&>(*f.AddDirection(s, Num(0))).MeasureAngle().value, row.radians, 1e-12);
    }
}

}  // namespace
