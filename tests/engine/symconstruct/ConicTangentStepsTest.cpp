// Tangents to exact conics and points on them, planned by the real engine:
// each keeps the drawn solution of its two, evaluates exactly to it, and
// leaves no exact value where it places nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "ConicTestSupport.h"
#include "LinePointTestSupport.h"
#include "SymbolicTestSupport.h"
#include "TestSeed.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConicSteps.h"
#include "engine/symconstruct/NoTwinSteps.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "numeric/ConicPlacement.h"

namespace {

using namespace conic_test;

// Plain-number geometry of a conic a x^2 + 2h xy + b y^2 + 2g x + 2f y + c,
// written apart from the code under test.
struct PlainConic {
    explicit PlainConic(const s_ellipse& k) : k(ValuesOf(k)) {}
    double a() const { return k[0]; }
    double b() const { return k[1]; }
    double h() const { return k[2]; }
    double g() const { return k[3]; }
    double f() const { return k[4]; }
    double c() const { return k[5]; }
    double At(double x, double y) const
    {
        return a() * x * x + 2 * h() * x * y + b() * y * y + 2 * g() * x + 2 * f() * y + c();
    }
    // The offsets t of the tangents nx x + ny y + t = 0: the line
    // coordinates on the dual conic (the adjugate of the matrix).
    std::vector<double> TangentOffsets(double nx, double ny) const
    {
        const double A11 = b() * c() - f() * f(), A22 = a() * c() - g() * g(), A33 = a() * b() - h() * h();
        const double A12 = f() * g() - h() * c(), A13 = h() * f() - b() * g(), A23 = g() * h() - a() * f();
        const double qa = A33, qb = 2 * (A13 * nx + A23 * ny), qc = A11 * nx * nx + 2 * A12 * nx * ny + A22 * ny * ny;
        if (std::fabs(qa) < 1e-9 * (std::fabs(qb) + std::fabs(qc)))
            return {-qc / qb};
        const double disc = qb * qb - 4 * qa * qc;
        if (disc < 0)
            return {};
        return {(-qb + std::sqrt(disc)) / (2 * qa), (-qb - std::sqrt(disc)) / (2 * qa)};
    }
    // The points of the line nx x + ny y + t = 0 on the conic.
    std::vector<s_vector> Meet(double nx, double ny, double t) const
    {
        const double len2 = nx * nx + ny * ny;
        const double x0 = -t * nx / len2, y0 = -t * ny / len2, dx = -ny, dy = nx;
        const double qa = a() * dx * dx + 2 * h() * dx * dy + b() * dy * dy;
        const double qb = 2 * (a() * x0 * dx + h() * (x0 * dy + y0 * dx) + b() * y0 * dy + g() * dx + f() * dy);
        const double qc = At(x0, y0);
        std::vector<s_vector> out;
        if (std::fabs(qa) < 1e-12) {
            out.emplace_back(x0 - qc / qb * dx, y0 - qc / qb * dy);
            return out;
        }
        const double disc = qb * qb - 4 * qa * qc;
        if (disc < 0)
            return out;
        for (double sgn : {1.0, -1.0}) {
            const double u = (-qb + sgn * std::sqrt(disc)) / (2 * qa);
            out.emplace_back(x0 + u * dx, y0 + u * dy);
        }
        return out;
    }
    Coefficients k;
};

// Whether two lines are the same line with the same orientation.
::testing::AssertionResult SameLine(const s_line& got, const s_line& want)
{
    const double kg = 1.0 / got.normal.Length().value, kw = 1.0 / want.normal.Length().value;
    const double d[3] = {got.normal.x.value * kg - want.normal.x.value * kw,
                         got.normal.y.value * kg - want.normal.y.value * kw, got.constant.value * kg - want.constant.value * kw};
    const double scale = std::max(1.0, std::fabs(want.constant.value * kw));
    if (std::fabs(d[0]) < 1e-8 && std::fabs(d[1]) < 1e-8 && std::fabs(d[2]) < 1e-8 * scale)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "line (" << got.normal.x.value * kg << ", " << got.normal.y.value * kg
                                         << "; " << got.constant.value * kg << ") wanted (" << want.normal.x.value * kw
                                         << ", " << want.normal.y.value * kw << "; " << want.constant.value * kw << ")";
}

::testing::AssertionResult SamePoint(const s_vector& got, const s_vector& want)
{
    const double scale = std::max(1.0, std::fabs(want.x.value) + std::fabs(want.y.value));
    if (std::fabs(got.x.value - want.x.value) < 1e-8 * scale && std::fabs(got.y.value - want.y.value) < 1e-8 * scale)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "point (" << got.x.value << ", " << got.y.value << ") wanted ("
                                         << want.x.value << ", " << want.y.value << ")";
}

// A figure around one exact conic, planned whole by the engine.
struct PlannedConicFigure : ConicFigure {
    // From free foci and a point on it (a parabola from its vertex and
    // focus), so that the conic is placed exactly by its own step.
    gobject* MakeConic(const s_ellipse& shape)
    {
        SymGCentralConic* k = nullptr;
        if (shape.type == s_ellipse::Parabola) {
            k = new SymGCentralConic(s.Context(), FreePoint(shape.GetCenter()), FreePoint(shape.GetFirstAxisEnd()));
        } else {
            s_point g1, g2;
            shape.GetFoci(g1, g2);
            int status = 0;
            k = new SymGCentralConic(s.Context(), FreePoint(g1), FreePoint(g2),
                                     FreePoint(shape.PointAt(SCReal(0.3), status)), shape.type);
        }
        EXPECT_TRUE(s.engine.AddObject(k));
        conic = k;
        return conic;
    }
    SymGLine* Line(const s_line& l)
    {
        auto* g = new SymGLine(s.Context(), SymLine::ConstructABC(Real(l.normal.x.value), Real(l.normal.y.value),
                                                                  Real(l.constant.value), false));
        EXPECT_TRUE(s.engine.AddObject(g));
        return g;
    }
    SymGPoint* FreePoint(const s_vector& p)
    {
        auto* g = new SymGPoint(s.Context(), SymPoint(Real(p.x.value), Real(p.y.value)));
        EXPECT_TRUE(s.engine.AddObject(g));
        return g;
    }
    gobject* Add(gobject* edge)
    {
        EXPECT_TRUE(s.engine.AddObject(edge));
        return edge;
    }
    gobject* conic = nullptr;
};

s_line LineOf(double nx, double ny, double t) { return s_line(s_vector(nx, ny), SCReal(t)); }

// The polar line of p; for p on the conic its tangent there.
s_line PolarOf(const PlainConic& k, const s_vector& p)
{
    const double x = p.x.value, y = p.y.value;
    return LineOf(k.a() * x + k.h() * y + k.g(), k.h() * x + k.b() * y + k.f(), k.g() * x + k.f() * y + k.c());
}

// A fixed conic of the kind, away from the axes.
s_ellipse SampleConic(int kind)
{
    return kind == s_ellipse::Parabola
               ? ParabolaFromPoints(s_point(1.0, 2.0), s_point(0.5, 0.0))
               : ConicFromFociAndSemiAxis(s_point(-1.0, 1.0), s_point(2.0, 0.0), SCReal(1.0), kind);
}

// Every tangent by direction keeps the drawn one of its two: alone (a
// fresh angle), with a direction and at an angle to a drawn line; for
// ellipses, hyperbolas and parabolas.
TEST(ConicTangentStepsTest, TangentOfADirectionKeepsTheDrawnOne)
{
    const unsigned seed = TestSeed(90817u);
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    for (int kind : kAll) {
        for (int variant = 0; variant < 3; ++variant) {
            int placed = 0;
            for (int trial = 0; trial < 30; ++trial) {
                PlannedConicFigure f;
                const s_ellipse shape = RandomConic(rng, kind);
                const double angle = Uniform(rng, 0, 2 * std::numbers::pi);
                const double nx = std::cos(angle), ny = std::sin(angle);
                const std::vector<double> offsets = PlainConic(shape).TangentOffsets(nx, ny);
                if (offsets.empty())
                    continue;
                const double sense = rng() % 2 ? 1.0 : -1.0;
                const s_line drawn = LineOf(sense * nx, sense * ny, sense * offsets[rng() % offsets.size()]);
                gobject* k = f.MakeConic(shape);
                SymGLine* o = f.Line(drawn);
                f.Add(new gellipse_tangency(o, k));
                if (variant == 1) {
                    // The direction the drawn line has.
                    auto* d = new SymDirection(o, FlaggedSymScalar(Real(0.0), 0), false);
                    f.Add(d);
                    d->SetSymbolicValue(Real(d->MeasureValue().value));
                } else if (variant == 2) {
                    SymGLine* r = f.Line(LineOf(Uniform(rng, -1, 1), Uniform(rng, -1, 1), Uniform(rng, -2, 2)));
                    auto* between = new SymAngle(r, o, FlaggedSymScalar(Real(0.0), 0));
                    f.Add(between);
                    between->SetSymbolicValue(Real(between->MeasureValue().value));
                }
                ASSERT_EQ(f.s.engine.Update(), 0) << KindName(kind) << " variant " << variant;
                EXPECT_TRUE(SameLine(o->as_line(), drawn)) << KindName(kind) << " variant " << variant << " trial "
                                                           << trial;
                EXPECT_TRUE(f.conic->Has(PlanFlag::symbolic_done));
                EXPECT_TRUE(MatchesDrawing(o)) << KindName(kind) << " variant " << variant;
                ++placed;
            }
            EXPECT_GE(placed, 5) << KindName(kind);
        }
    }
}

// The side sign: +1 when the drawn tangent's equation is positive at the
// centre; a hyperbola's tangent on that side gets -1.
TEST(ConicTangentStepsTest, HyperbolaTangentOnThePositiveSideGetsMinusOne)
{
    for (int kind : kCentral) {
        PlannedConicFigure f;
        const s_ellipse shape = ConicFromFociAndSemiAxis(s_point(-2.0, 0.0), s_point(2.0, 0.0), SCReal(1.0), kind);
        gobject* k = f.MakeConic(shape);
        // x = -t: positive at the centre for t > 0.
        const double t = PlainConic(shape).TangentOffsets(1.0, 0.0)[0];
        SymGLine* o = f.Line(LineOf(1.0, 0.0, std::fabs(t)));
        SymConstructLTangentEllipse step(f.s.Context(), o, f.Add(new gellipse_tangency(o, k)));
        step.Prepare();
        EXPECT_EQ(step.side_sign, kind == s_ellipse::Hyperbola ? -1 : 1) << KindName(kind);
    }
}

// Through a point outside the conic: both tangents keep the drawn one, in
// its drawn orientation, whether drawn alone or together.
TEST(ConicTangentStepsTest, TangentsThroughAPointKeepTheDrawnOnes)
{
    const unsigned seed = TestSeed(31337u);
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    for (int kind : kAll) {
        int placed = 0;
        for (int trial = 0; trial < 40; ++trial) {
            PlannedConicFigure f;
            const s_ellipse shape = RandomConic(rng, kind);
            const PlainConic plain(shape);
            const s_vector p = RandomPoint(rng, 4.0);
            // Outside: the polar line meets the conic twice.
            const s_line polar = PolarOf(plain, p);
            const std::vector<s_vector> touching =
                plain.Meet(polar.normal.x.value, polar.normal.y.value, polar.constant.value);
            if (touching.size() != 2)
                continue;
            gobject* k = f.MakeConic(shape);
            SymGPoint* through = f.FreePoint(p);
            std::vector<std::pair<SymGLine*, s_line>> drawn;
            const bool both = rng() % 2 == 0;
            for (std::size_t i = 0; i < 2; ++i) {
                if (!both && i != rng() % 2)
                    continue;
                const s_vector along = touching[i] - p;
                const double sense = rng() % 2 ? 1.0 : -1.0;
                const s_line l = s_line::FromNormalAndPoint(s_vector(-sense * along.y.value, sense * along.x.value), p);
                SymGLine* o = f.Line(l);
                f.Add(new gellipse_tangency(o, k));
                f.Add(new SymIncidence(through, o));
                drawn.emplace_back(o, l);
            }
            ASSERT_EQ(f.s.engine.Update(), 0) << KindName(kind);
            for (const auto& [o, l] : drawn) {
                EXPECT_TRUE(SameLine(o->as_line(), l)) << KindName(kind) << " trial " << trial;
                EXPECT_TRUE(MatchesDrawing(o)) << KindName(kind) << " trial " << trial;
            }
            ++placed;
        }
        EXPECT_GE(placed, 5) << KindName(kind);
    }
}

// A point on the conic has one tangent, its polar line; a point inside an
// ellipse has none and leaves the line unplaced.
TEST(ConicTangentStepsTest, PointOnTheConicGivesItsPolarAndAPointInsideNone)
{
    for (int kind : kAll) {
        PlannedConicFigure f;
        const s_ellipse shape = SampleConic(kind);
        int status = 0;
        const s_vector p = shape.PointAt(SCReal(0.7), status);
        const s_line polar = PolarOf(PlainConic(shape), p);
        gobject* k = f.MakeConic(shape);
        SymGPoint* on = f.FreePoint(p);
        f.Add(new gon_curve(on, k));
        SymGLine* o = f.Line(polar);
        f.Add(new gellipse_tangency(o, k));
        f.Add(new SymIncidence(on, o));
        ASSERT_EQ(f.s.engine.Update(), 0) << KindName(kind);
        EXPECT_TRUE(SameLine(o->as_line(), polar)) << KindName(kind);
        EXPECT_TRUE(SamePoint(on->as_point(), p)) << KindName(kind);
        EXPECT_TRUE(MatchesDrawing(on)) << KindName(kind);
        EXPECT_TRUE(MatchesDrawing(o)) << KindName(kind);
    }
    PlannedConicFigure f;
    gobject* k = f.MakeConic(ConicFromFociAndSemiAxis(s_point(-1.0, 0.0), s_point(1.0, 0.0), SCReal(1.0), 0));
    SymGPoint* inside = f.FreePoint(s_vector(0.2, 0.1));
    SymGLine* o = f.Line(LineOf(0.0, 1.0, -0.1));
    f.Add(new gellipse_tangency(o, k));
    f.Add(new SymIncidence(inside, o));
    f.s.engine.Update();
    EXPECT_FALSE(IsPlaced(o));
    EXPECT_FALSE(o->Has(PlanFlag::symbolic_done));
}

// Points on a line and a conic keep the drawn one of the two; two of them
// on the same line are the two meeting points; a point of a tangent line
// is the touching point.
TEST(ConicTangentStepsTest, PointsOnALineAndAConicKeepTheDrawnOnes)
{
    const unsigned seed = TestSeed(5501u);
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    for (int kind : kAll) {
        int placed = 0;
        for (int trial = 0; trial < 15; ++trial) {
            PlannedConicFigure f;
            const s_ellipse shape = RandomConic(rng, kind);
            const s_line l = s_line::FromNormalAndPoint(s_vector(Uniform(rng, -1, 1), Uniform(rng, -1, 1)),
                                                       PointOn(shape, rng));
            const std::vector<s_vector> meet = PlainConic(shape).Meet(l.normal.x.value, l.normal.y.value,
                                                                      l.constant.value);
            if (meet.size() != 2 || PointDistance(meet[0], meet[1]).value < 1e-3)
                continue;
            gobject* k = f.MakeConic(shape);
            SymGLine* line = f.Line(l);
            std::vector<std::pair<SymGPoint*, s_vector>> points;
            const bool both = rng() % 2 == 0;
            for (std::size_t i = 0; i < 2; ++i) {
                if (!both && i != rng() % 2)
                    continue;
                SymGPoint* x = f.FreePoint(meet[i]);
                f.Add(new SymIncidence(x, line));
                f.Add(new gon_curve(x, k));
                points.emplace_back(x, meet[i]);
            }
            ASSERT_EQ(f.s.engine.Update(), 0) << KindName(kind);
            for (const auto& [x, at] : points) {
                EXPECT_TRUE(SamePoint(x->as_point(), at)) << KindName(kind) << " trial " << trial;
                EXPECT_TRUE(MatchesDrawing(x)) << KindName(kind) << " trial " << trial;
            }
            ++placed;
        }
        EXPECT_GE(placed, 5) << KindName(kind);
    }
}

// A point placed on a conic alone lands on it, at the drawn place when
// drawn on it and on the drawn side of the first axis.
TEST(ConicTangentStepsTest, PointOnAConicStaysWhereDrawn)
{
    const unsigned seed = TestSeed(4242u);
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    for (int kind : kAll) {
        for (int trial = 0; trial < 10; ++trial) {
            PlannedConicFigure f;
            const s_ellipse shape = RandomConic(rng, kind);
            const s_vector at = PointOn(shape, rng);
            gobject* k = f.MakeConic(shape);
            SymGPoint* x = f.FreePoint(at);
            f.Add(new gellipse_tangency(x, k));
            ASSERT_EQ(f.s.engine.Update(), 0) << KindName(kind);
            EXPECT_TRUE(SamePoint(x->as_point(), at)) << KindName(kind) << " trial " << trial;
            EXPECT_TRUE(MatchesDrawing(x)) << KindName(kind) << " trial " << trial;
            const s_vector p = x->as_point();
            EXPECT_LT(std::fabs(PlainConic(shape).At(p.x.value, p.y.value)), 1e-8 * (1 + std::fabs(PlainConic(shape).c())));
        }
    }
}

// Two tangents from one point: each touching point is known as where its
// tangent meets the conic, and the polar line as the join of the two.
TEST(ConicTangentStepsTest, TangentsFromOnePointRecordTheirTouchingPoints)
{
    PlannedConicFigure f;
    const s_ellipse shape = ConicFromFociAndSemiAxis(s_point(-1.0, 0.0), s_point(1.0, 0.0), SCReal(1.0), 0);
    const PlainConic plain(shape);
    const s_vector p(0.5, 3.0);
    const s_line polar = PolarOf(plain, p);
    const std::vector<s_vector> touching =
        plain.Meet(polar.normal.x.value, polar.normal.y.value, polar.constant.value);
    ASSERT_EQ(touching.size(), 2u);
    gobject* k = f.MakeConic(shape);
    SymGPoint* through = f.FreePoint(p);
    SymGLine* tangents[2];
    for (int i = 0; i < 2; ++i) {
        const s_vector along = touching[static_cast<std::size_t>(i)] - p;
        tangents[i] = f.Line(s_line::FromNormalAndPoint(s_vector(-along.y.value, along.x.value), p));
        f.Add(new gellipse_tangency(tangents[i], k));
        f.Add(new SymIncidence(through, tangents[i]));
    }
    ASSERT_EQ(f.s.engine.Update(), 0);
    FigureVariableManager& m = f.s.Manager();
    gobject* h[2];
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(MatchesDrawing(tangents[i]));
        h[i] = m.FindPendingIntersection(k, tangents[i]);
        ASSERT_NE(h[i], nullptr) << i;
        EXPECT_TRUE(SamePoint(h[i]->as_point(), touching[static_cast<std::size_t>(i)])) << i;
    }
    const std::optional<SymLine> join = m.FindLineThrough(h[0], h[1]);
    ASSERT_TRUE(join);
    const s_line j = join->ToNumericLine();
    EXPECT_TRUE(SameLine(j, polar) || SameLine(j, LineOf(-polar.normal.x.value, -polar.normal.y.value,
                                                         -polar.constant.value)));
}

// A point on a line drawn touching the conic is the touching point, the
// chord's midpoint; no second point is sought.
TEST(ConicTangentStepsTest, PointOnATangentLineIsTheChordMidpoint)
{
    for (int kind : kAll) {
        PlannedConicFigure f;
        const s_ellipse shape = SampleConic(kind);
        int status = 0;
        const s_vector touch = shape.PointAt(SCReal(0.4), status);
        const s_line tangent = PolarOf(PlainConic(shape), touch);
        gobject* k = f.MakeConic(shape);
        SymGLine* line = f.Line(tangent);
        f.Add(new gellipse_tangency(line, k));
        SymGPoint* x = f.FreePoint(touch);
        f.Add(new SymIncidence(x, line));
        f.Add(new gon_curve(x, k));
        ASSERT_EQ(f.s.engine.Update(), 0) << KindName(kind);
        EXPECT_TRUE(SamePoint(x->as_point(), touch)) << KindName(kind);
        EXPECT_TRUE(MatchesDrawing(x)) << KindName(kind);
    }
}

// A step whose output has no placement stores no exact value and leaves
// the output unsolved, in every family: a conic its numeric step cannot
// place, a tangent of a direction along a parabola's axis, a line missing
// the conic, and a conic without an exact value (placed, but not solved).
TEST(ConicTangentStepsTest, NoExactValueWithoutAPlacement)
{
    {
        // A parabola's vertex given and a curve point on its axis.
        ConicFigure f;
        gellipse* k = f.Conic(ParabolaFromPoints(s_point(0.0, 1.0), s_point(0.0, 0.0)));
        gobject* vertex = f.Point(s_vector(0.0, 0.0));
        gobject* onAxis = f.Point(s_vector(0.0, 2.0));
        SymConstructCentralConicOncurveFocus step(f.s.Context(), k, {f.OnCurve(onAxis, k), f.Focus(vertex, k, 0)});
        step.Prepare();
        step.Compute();
        EXPECT_FALSE(IsPlaced(k));
        EXPECT_FALSE(k->Has(PlanFlag::symbolic_done));
    }
    {
        // A direction along the axis of x^2 = 4y.
        PlannedConicFigure f;
        gobject* k = f.MakeConic(ParabolaFromPoints(s_point(0.0, 1.0), s_point(0.0, 0.0)));
        SymGLine* o = f.Line(LineOf(1.0, 0.0, -3.0));
        f.Add(new gellipse_tangency(o, k));
        auto* d = new SymDirection(o, FlaggedSymScalar(Real(std::numbers::pi / 2), 0), false);
        f.Add(d);
        f.s.engine.Update();
        EXPECT_FALSE(IsPlaced(o));
        EXPECT_FALSE(o->Has(PlanFlag::symbolic_done));
    }
    {
        // A fixed line past a fixed ellipse, then a point on both.
        PlannedConicFigure f;
        gobject* k = f.Conic(ConicFromFociAndSemiAxis(s_point(-1.0, 0.0), s_point(1.0, 0.0), SCReal(1.0), 0));
        k->SetHold(HoldFlag::fixed, true);
        SymGLine* line = f.Line(LineOf(0.0, 1.0, -5.0));
        line->SetHold(HoldFlag::fixed, true);
        SymGPoint* x = f.FreePoint(s_vector(0.0, 5.0));
        f.Add(new SymIncidence(x, line));
        f.Add(new gon_curve(x, k));
        f.s.engine.Update();
        EXPECT_FALSE(IsPlaced(x));
        EXPECT_FALSE(x->Has(PlanFlag::symbolic_done));
    }
    {
        // A numeric conic: the tangent is drawn but has no exact value.
        PlannedConicFigure f;
        const s_ellipse shape = ConicFromFociAndSemiAxis(s_point(-1.0, 0.0), s_point(1.0, 0.0), SCReal(1.0), 0);
        gobject* k = f.Conic(shape);
        const double t = PlainConic(shape).TangentOffsets(0.0, 1.0)[0];
        SymGLine* o = f.Line(LineOf(0.0, 1.0, t));
        f.Add(new gellipse_tangency(o, k));
        ASSERT_EQ(f.s.engine.Update(), 0);
        EXPECT_TRUE(IsPlaced(o));
        EXPECT_TRUE(SameLine(o->as_line(), LineOf(0.0, 1.0, t)));
        EXPECT_FALSE(o->Has(PlanFlag::symbolic_done));
    }
}

// The side of a tangent is taken when the figure is planned and kept on
// later solves: a line moved across to the other tangent goes back.
TEST(ConicTangentStepsTest, SideIsTakenAtTheFirstPreparationAfterPlanning)
{
    PlannedConicFigure f;
    const s_ellipse shape = SampleConic(s_ellipse::Ellipse);
    const std::vector<double> offsets = PlainConic(shape).TangentOffsets(0.0, 1.0);
    ASSERT_EQ(offsets.size(), 2u);
    gobject* k = f.MakeConic(shape);
    SymGLine* o = f.Line(LineOf(0.0, 1.0, offsets[0]));
    f.Add(new gellipse_tangency(o, k));
    ASSERT_EQ(f.s.engine.Update(), 0);
    EXPECT_TRUE(SameLine(o->as_line(), LineOf(0.0, 1.0, offsets[0])));
    o->SetNumericLine(LineOf(0.0, 1.0, offsets[1]));
    ASSERT_EQ(f.s.engine.Update(), 0);
    EXPECT_TRUE(SameLine(o->as_line(), LineOf(0.0, 1.0, offsets[0])));
    EXPECT_TRUE(MatchesDrawing(o));
}

}  // namespace
