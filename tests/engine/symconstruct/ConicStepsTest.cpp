// The exact central conic steps against the numeric steps they follow, on
// random figures of ellipses, hyperbolas and parabolas; and the conic
// routines of the context on their worked values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "ConicTestSupport.h"
#include "SymbolicTestSupport.h"
#include "TestSeed.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConicSteps.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "numeric/ConicPlacement.h"

namespace {

using namespace conic_test;

// A random figure for one step: the step made over it and the kind of conic.
struct StepCase {
    const char* name;
    std::function<std::unique_ptr<central_conic_step>(ConicFigure&, std::mt19937&, int kind)> make;
    std::vector<int> kinds;
};

template <class Step>
std::unique_ptr<central_conic_step> Made(ConicFigure& f, gobject* k, std::vector<gobject*> edges)
{
    return std::make_unique<Step>(f.s.Context(), k, std::move(edges));
}
template <class Step>
std::unique_ptr<central_conic_step> MadeWithExtra(ConicFigure& f, gobject* k, std::vector<gobject*> edges)
{
    return std::make_unique<Step>(f.s.Context(), k, std::move(edges), nullptr);
}

std::vector<StepCase> Cases()
{
    return {
        {"curve point and two foci", [](ConicFigure& f, std::mt19937& rng, int kind) {
             gellipse* k = f.Conic(RandomConic(rng, kind));
             const int first = static_cast<int>(rng() % 2);
             gobject* p = f.Point(RandomPoint(rng));
             gobject* a = f.Point(RandomPoint(rng));
             gobject* b = f.Point(RandomPoint(rng));
             return MadeWithExtra<SymConstructCentralConicOncurveFocusFocus>(
                 f, k, {f.OnCurve(p, k), f.Focus(a, k, first), f.Focus(b, k, 1 - first)});
         }, kCentral},
        {"curve point and one focus", [](ConicFigure& f, std::mt19937& rng, int kind) {
             const s_ellipse shape = RandomConic(rng, kind);
             gellipse* k = f.Conic(shape);
             s_point g1, g2;
             shape.GetFoci(g1, g2);
             const int index = static_cast<int>(rng() % 2);
             // The given focus where the drawn one of its index is.
             gobject* focus = f.Point(index == 0 ? g1 : g2);
             gobject* p = f.Point(PointOn(shape, rng) + Nudge(rng));
             return Made<SymConstructCentralConicOncurveFocus>(f, k, {f.OnCurve(p, k), f.Focus(focus, k, index)});
         }, kAll},
        {"curve point alone", [](ConicFigure& f, std::mt19937& rng, int kind) {
             const s_ellipse shape = RandomConic(rng, kind);
             gellipse* k = f.Conic(shape);
             gobject* p = f.Point(PointOn(shape, rng) + Nudge(rng));
             return Made<SymConstructCentralConicOncurve>(f, k, {f.OnCurve(p, k)});
         }, kAll},
        {"two foci", [](ConicFigure& f, std::mt19937& rng, int kind) {
             gellipse* k = f.Conic(RandomConic(rng, kind));
             const int first = static_cast<int>(rng() % 2);
             gobject* a = f.Point(RandomPoint(rng));
             gobject* b = f.Point(RandomPoint(rng));
             return MadeWithExtra<SymConstructCentralConicFocusFocus>(
                 f, k, {f.Focus(a, k, first), f.Focus(b, k, 1 - first)});
         }, kAll},
        {"one focus", [](ConicFigure& f, std::mt19937& rng, int kind) {
             const s_ellipse shape = RandomConic(rng, kind);
             gellipse* k = f.Conic(shape);
             s_point g1, g2;
             shape.GetFoci(g1, g2);
             const int index = static_cast<int>(rng() % 2);
             gobject* focus = f.Point((index == 0 ? g1 : g2) + Nudge(rng));
             return Made<SymConstructCentralConicFocus>(f, k, {f.Focus(focus, k, index)});
         }, kAll},
        {"five curve points", [](ConicFigure& f, std::mt19937& rng, int kind) {
             const s_ellipse shape = RandomConic(rng, kind);
             gellipse* k = f.Conic(s_ellipse::Construct());
             std::vector<gobject*> edges;
             for (int i = 0; i < 5; ++i)
                 edges.push_back(f.OnCurve(f.Point(PointOn(shape, rng)), k));
             return Made<SymConstructCentralConicOncurve5>(f, k, edges);
         }, kAll},
        {"four curve points", [](ConicFigure& f, std::mt19937& rng, int kind) {
             // A parabola is met only from the parabola itself: the pencil
             // member nearest another conic is never exactly one.
             const s_ellipse shape = RandomConic(rng, kind);
             gellipse* k = f.Conic(kind == s_ellipse::Parabola ? shape : RandomConic(rng, kind));
             std::vector<gobject*> edges;
             for (int i = 0; i < 4; ++i)
                 edges.push_back(f.OnCurve(f.Point(PointOn(shape, rng)), k));
             return Made<SymConstructCentralConicOncurve4>(f, k, edges);
         }, kAll},
        {"three curve points", [](ConicFigure& f, std::mt19937& rng, int kind) {
             const s_ellipse shape = RandomConic(rng, kind);
             gellipse* k = f.Conic(RandomConic(rng, kind));
             std::vector<gobject*> edges;
             for (int i = 0; i < 3; ++i)
                 edges.push_back(f.OnCurve(f.Point(PointOn(shape, rng)), k));
             return Made<SymConstructCentralConicOncurve3>(f, k, edges);
         }, kCentral},
        {"two curve points", [](ConicFigure& f, std::mt19937& rng, int kind) {
             const s_ellipse shape = RandomConic(rng, kind);
             gellipse* k = f.Conic(RandomConic(rng, kind));
             std::vector<gobject*> edges;
             for (int i = 0; i < 2; ++i)
                 edges.push_back(f.OnCurve(f.Point(PointOn(shape, rng)), k));
             return Made<SymConstructCentralConicOncurve2>(f, k, edges);
         }, kCentral},
    };
}

// Each kind of conic the step can place, from random figures: the exact
// conic against the placed one.
void CheckStepCase(const StepCase& c, std::mt19937& rng, double scale)
{
    for (int kind : c.kinds) {
        int compared = 0;
        for (int trial = 0; trial < 25; ++trial) {
            ConicFigure f;
            std::unique_ptr<central_conic_step> step = c.make(f, rng, kind);
            step->Prepare();
            step->Compute();
            if (!IsPlaced(step->target.Get()))
                continue;
            const s_ellipse& placed = step->K();
            // Only real curves: a line pair compares its rounding.
            if (placed.type > s_ellipse::Parabola)
                continue;
            auto* computing = dynamic_cast<ConicComputingStep*>(step.get());
            ASSERT_NE(computing, nullptr) << c.name;
            SymEllipse exact;
            ASSERT_EQ(computing->ComputeConic(exact), 0) << c.name << ", " << KindName(kind);
            EXPECT_LT(Mismatch(exact, placed), 1e-9)
                << c.name << ", " << KindName(kind) << ", trial " << trial << ", scale " << scale;
            ++compared;
        }
        EXPECT_GE(compared, 10) << c.name << ", " << KindName(kind) << ": too few placed";
    }
}

// Every conic step evaluates to the conic its numeric step places, for
// each kind of conic it can place, at small and large scales and far from
// the origin.
TEST(ConicStepsTest, EveryStepEvaluatesToItsNumericStep)
{
    const unsigned seed = TestSeed(604118u);
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    for (const Frame& frame : {Frame{1.0, s_vector(0.0, 0.0)}, Frame{1e-3, s_vector(0.0, 0.0)},
                               Frame{1e3, s_vector(0.0, 0.0)}, Frame{1.0, s_vector(40.0, -25.0)}}) {
        g_frame = frame;
        for (const StepCase& c : Cases())
            CheckStepCase(c, rng, frame.scale);
    }
    g_frame = Frame{1.0, s_vector(0.0, 0.0)};
}

// A parabola through a curve point, from its focus or from the point alone:
// the exact parabola passes through the point wherever the point's
// variables move, also to the other side of the focus's chord across the
// axis (where the focal length's root of a square once took the wrong sign).
TEST(ConicStepsTest, ParabolaThroughAPointHoldsItOnBothSidesOfTheFocus)
{
    const s_point focus(1.0, 2.0), vertex(1.0, 1.0);
    const s_ellipse shape = ParabolaFromPoints(focus, vertex);
    for (const bool focusGiven : {true, false}) {
        SCOPED_TRACE(focusGiven ? "focus given" : "point alone");
        ConicFigure f;
        gellipse* k = f.Conic(shape);
        // Just ahead of the focus along the axis, seen from the vertex.
        int status = 0;
        SymGPoint* p = f.Point(shape.PointAt(SCReal(1.05), status));
        std::unique_ptr<central_conic_step> step;
        if (focusGiven)
            step = std::make_unique<SymConstructCentralConicOncurveFocus>(
                f.s.Context(), k, std::vector<gobject*>{f.OnCurve(p, k), f.Focus(f.Point(focus), k, 1)});
        else
            step = std::make_unique<SymConstructCentralConicOncurve>(f.s.Context(), k,
                                                                     std::vector<gobject*>{f.OnCurve(p, k)});
        step->Prepare();
        step->Compute();
        ASSERT_TRUE(IsPlaced(k));
        SymEllipse exact;
        ASSERT_EQ(dynamic_cast<ConicComputingStep&>(*step).ComputeConic(exact), 0);
        const SymPoint at = p->GetSymPoint();
        std::map<std::u16string, double> values;
        CollectValues(at.GetX(), values);
        CollectValues(at.GetY(), values);
        // The point moved behind the focus and further ahead.
        for (const double dy : {0.0, -0.5, -0.9, 0.7}) {
            std::map<std::u16string, double> moved = values;
            moved[NameOf(at.GetY())] += dy;
            EXPECT_LT(MovedResidual(exact, at, moved), 1e-9) << "moved by " << dy;
        }
    }
}

// ---- the conic routines of the context ----

struct ConicRoutinesTest : ::testing::Test {
    SymbolicContext& Context() { return static_cast<SymbolicContext&>(*s.Context()); }
    SymEllipse FromCoefficients(const std::array<SymScalar, 6>& k)
    {
        return SymEllipse::ConstructCoefficients(s.Context(), k[0], k[1], k[2], k[3], k[4], k[5]);
    }
    SymbolicEngine s;
};

// The unit circle and the line y = k: the chord's midpoint (0, k), half
// chord sqrt(1 - k^2), first point (-sqrt(1 - k^2), k), as expressions in k.
TEST_F(ConicRoutinesTest, UnitCircleMeetsHorizontalLine)
{
    const SymScalar k = s.UserValue(0.25);
    const SymEllipse circle = FromCoefficients({Int(1), Int(1), Int(0), Int(0), Int(0), Int(-1)});
    const SymLine line = SymLine::ConstructABC(Int(0), Int(1), SymNegate(k), false);
    const SymScalar r = SymbolicContext::ConicAdjugateForm(circle, line.GetNormalX(), line.GetNormalY());
    const SymPoint m0 = Context().ChordMidpoint(circle, line, r);
    int flag = -1;
    const SymScalar half = Context().LineConicHalfChord(circle, line, r, flag);
    EXPECT_EQ(flag, 0);
    SymPoint t1, t2;
    Context().LineConicIntersection(circle, line, t1, t2, flag);
    ASSERT_EQ(flag, 0);
    for (double kv : {0.25, 0.0, -0.6, 0.95}) {
        const SCReal v(kv);
        const double root = std::sqrt(1.0 - kv * kv);
        EXPECT_TRUE(Near(m0.GetX().EvaluateAt(k, v).value, 0.0)) << kv;
        EXPECT_TRUE(Near(m0.GetY().EvaluateAt(k, v).value, kv)) << kv;
        EXPECT_TRUE(Near(half.EvaluateAt(k, v).value, root)) << kv;
        EXPECT_TRUE(Near(t1.GetX().EvaluateAt(k, v).value, -root)) << kv;
        EXPECT_TRUE(Near(t1.GetY().EvaluateAt(k, v).value, kv)) << kv;
        EXPECT_TRUE(Near(t2.GetX().EvaluateAt(k, v).value, root)) << kv;
    }
    // A line past the circle: no points, nothing written.
    const SymLine far = SymLine::ConstructABC(Int(0), Int(1), Int(-2), false);
    SymPoint u1(Int(7), Int(7)), u2 = u1;
    Context().LineConicIntersection(circle, far, u1, u2, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(u1.GetX().ToLinearText(), u"7");
}

// A circle's adjugate form has no cross term: a (nx^2 + ny^2).
TEST_F(ConicRoutinesTest, CircleAdjugateFormHasNoCrossTerm)
{
    const SymScalar a = s.UserValue(2.0), nx = s.UserValue(0.6), ny = s.UserValue(0.8);
    const SymEllipse circle = FromCoefficients({a, a, Int(0), s.UserValue(1.0), s.UserValue(-1.0), s.UserValue(-3.0)});
    const SymScalar r = SymbolicContext::ConicAdjugateForm(circle, nx, ny);
    const SymScalar expected = SymMultiply(a, SymAdd(SymMultiply(nx, nx), SymMultiply(ny, ny)));
    EXPECT_TRUE(SymSubtract(r, expected).Expand().IsZero()) << Utf8(r.ToLinearText());
}

// The product of a line with itself is the square of its equation.
TEST_F(ConicRoutinesTest, LinePairOfALineWithItselfIsItsSquare)
{
    const SymScalar p = s.UserValue(0.3), q = s.UserValue(-1.1), c = s.UserValue(2.5);
    const SymLine l = SymLine::ConstructABC(p, q, c, false);
    const auto k = SymbolicContext::LinePairConic(l, l);
    const SymScalar expected[6] = {SymMultiply(p, p), SymMultiply(q, q), SymMultiply(p, q),
                                   SymMultiply(p, c), SymMultiply(q, c), SymMultiply(c, c)};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(SymSubtract(k[i], expected[i]).Expand().IsZero()) << i << ": " << Utf8(k[i].ToLinearText());
}

// A semi-axis shorter than half the focal distance gives a hyperbola of
// second semi-axis sqrt(e^2 - A^2), as the numeric placement from foci.
TEST_F(ConicRoutinesTest, HyperbolaFromNegativeSecondAxisSquare)
{
    const s_point fa(-1.0, 0.5), fb(2.0, 4.5);  // 5 apart: e = 2.5
    const SymPoint a(s.UserValue(-1.0), s.UserValue(0.5)), b(s.UserValue(2.0), s.UserValue(4.5));
    const SymEllipse k = Context().CentralConicFromFoci(a, b, SymVector::Difference(b, a).GetLength(),
                                                        s.UserValue(1.5), s_ellipse::Hyperbola);
    EXPECT_LT(k.GetSecondAxisSquare().GetValue().value, 0.0);
    EXPECT_TRUE(Near(k.GetSecondAxisSquare().GetValue().value, 1.5 * 1.5 - 2.5 * 2.5));
    EXPECT_LT(Mismatch(k, ConicFromFociAndSemiAxis(fa, fb, SCReal(2.0), s_ellipse::Hyperbola)), 1e-12);
}

// Nearly parabolic (a b - h^2 below the bound) a conic of any kind takes
// the parabola's tangent formula; its side does not matter.
TEST_F(ConicRoutinesTest, NearlyParabolicEllipseTakesTheParabolaFormula)
{
    // (x + y)^2 - 2x + 1e-10 x^2 - 3 = 0: det = 1e-10.
    const double a = 1.0 + 1e-10, b = 1.0, h = 1.0, g = -1.0, f = 0.0, c = -3.0;
    const SymEllipse k = SymEllipse::ConstructGeometry(s.Context(), SymPoint(Int(0), Int(0)),
                                                       SymPoint(Int(1), Int(0)), Int(1), SymEllipse::Ellipse);
    SymEllipse conic = k;
    conic.SetCoefficients(Real(a), Real(b), Real(h), Real(g), Real(f), Real(c));
    const SymScalar nx = Real(0.6), ny = Real(-0.8);
    const SymScalar r = SymbolicContext::ConicAdjugateForm(conic, nx, ny);
    const SymScalar det = conic.GetNegatedDeterminant();
    const double e1 = a * -0.8 - h * 0.6, e2 = f * a - g * h, w = g * -0.8 - f * 0.6;
    const double expected = (c * e1 * e1 - a * w * w) / (2.0 * e1 * e2);
    for (int side : {1, -1}) {
        int flag = -1;
        const SymLine t = Context().ConicTangentWithNormal(conic, nx, ny, r, det, side, flag);
        EXPECT_EQ(flag, 0);
        EXPECT_NEAR(t.GetOffset().GetValue().value, expected, 1e-9 * std::fabs(expected));
    }
    // A line along the axis (normal (1, 1)) touches nowhere.
    int flag = 0;
    Context().ConicTangentWithNormal(conic, Real(1.0), Real(1.0), r, det, 1, flag);
    EXPECT_EQ(flag, 1);
}

// The pencil fit is the least-squares one: no parameter on a fine scan
// around it fits the target better.
TEST(PencilFitTest, MatchesBruteForceFit)
{
    const unsigned seed = TestSeed(22871u);
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    for (int trial = 0; trial < 40; ++trial) {
        std::array<double, 6> p, q, r;
        for (int i = 0; i < 6; ++i) {
            p[i] = Uniform(rng, -2, 2);
            q[i] = Uniform(rng, -2, 2);
            r[i] = Uniform(rng, -2, 2);
        }
        const auto form = [](const std::array<double, 6>& k) {
            return quadratic_form::ConstructFromCoefficients(SCReal(k[0]), SCReal(k[1]), SCReal(k[2]), SCReal(k[3]),
                                                             SCReal(k[4]), SCReal(k[5]));
        };
        // The distance of p + l q from the line of multiples of r.
        const auto residual = [&](double l) {
            double vv = 0, vr = 0, rr = 0;
            for (int i = 0; i < 6; ++i) {
                const double v = p[i] + l * q[i];
                vv += v * v;
                vr += v * r[i];
                rr += r[i] * r[i];
            }
            return vv - vr * vr / rr;
        };
        const double fitted = PencilParameter(form(p), form(q), form(r)).value;
        const double best = residual(fitted);
        for (double step : {1.0, 1e-2, 1e-4})
            for (int i = -100; i <= 100; ++i)
                EXPECT_GE(residual(fitted + i * step) - best, -1e-12 * std::max(1.0, best)) << trial;
    }
    // A degenerate fit (q a multiple of r) starts the parameter at 1.
    const auto unit = quadratic_form::ConstructFromCoefficients(SCReal(1.0), SCReal(1.0), SCReal(0.0), SCReal(0.0),
                                                                SCReal(0.0), SCReal(-1.0));
    EXPECT_EQ(PencilParameter(unit, unit, unit).value, 1.0);
}

}  // namespace
