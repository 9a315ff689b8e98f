// The exact central conic steps against the numeric steps they follow, on
// random figures of ellipses, hyperbolas and parabolas; and the conic
// routines of the context on their worked values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "LinePointTestSupport.h"
#include "SymbolicTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/ConicVertices.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/NoTwinSteps.h"
#include "engine/symconstruct/SymConicSteps.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
#include "engine/symobjects/SymGCentralConic.h"
#include "engine/symobjects/SymPointsAndLines.h"
#include "numeric/ConicPlacement.h"

namespace {

using Coefficients = std::array<double, 6>;

// The coefficients divided by the one of largest magnitude.
Coefficients Normalised(Coefficients k)
{
    double big = 0.0;
    for (double x : k)
        if (std::fabs(x) > std::fabs(big))
            big = x;
    for (double& x : k)
        x /= big;
    return k;
}

Coefficients ValuesOf(const SymEllipse& k)
{
    return {k.GetCoefficientA().GetValue().value, k.GetCoefficientB().GetValue().value,
            k.GetCoefficientC().GetValue().value, k.GetCoefficientD().GetValue().value,
            k.GetCoefficientE().GetValue().value, k.GetCoefficientF().GetValue().value};
}

Coefficients ValuesOf(const s_ellipse& k)
{
    SCReal c[6];
    k.GetCoefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    return {c[0].value, c[1].value, c[2].value, c[3].value, c[4].value, c[5].value};
}

// The largest difference of the normalised coefficients.
double Mismatch(const SymEllipse& exact, const s_ellipse& numeric)
{
    const Coefficients a = Normalised(ValuesOf(exact)), b = Normalised(ValuesOf(numeric));
    double worst = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::fabs(a[i] - b[i]));
    return std::isfinite(worst) ? worst : INFINITY;
}

// A figure of exact points around a numeric conic, in one engine with the
// real manager and context.
struct ConicFigure {
    SymScalar Var(double v)
    {
        const std::string t = "g" + std::to_string(names++);
        return SymScalar::ConstructVariableText(std::u16string(t.begin(), t.end()), SCReal(v));
    }
    SymGPoint* Point(const s_vector& p)
    {
        auto* g = new SymGPoint(s.Context(), SymPoint(Var(p.x.value), Var(p.y.value)));
        EXPECT_TRUE(s.engine.AddObject(g));
        g->SetFlag(PlanFlag::known, true);
        return g;
    }
    gellipse* Conic(const s_ellipse& shape)
    {
        auto* k = new gellipse(shape);
        EXPECT_TRUE(s.engine.AddObject(k));
        return k;
    }
    gobject* OnCurve(gobject* p, gobject* k)
    {
        auto* e = new gon_curve(p, k);
        EXPECT_TRUE(s.engine.AddObject(e));
        return e;
    }
    gobject* Focus(gobject* p, gobject* k, int index)
    {
        auto* e = new gconic_focus(p, k, index);
        EXPECT_TRUE(s.engine.AddObject(e));
        return e;
    }

    SymbolicEngine s;
    int names = 0;
};

// A random figure for one step: the step made over it and the kind of conic.
struct StepCase {
    const char* name;
    std::function<std::unique_ptr<central_conic_step>(ConicFigure&, std::mt19937&, int kind)> make;
    std::vector<int> kinds;
};

double Uniform(std::mt19937& rng, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }

// The scale and place of the random figures.
struct Frame {
    double scale;
    s_vector shift;
};
Frame g_frame{1.0, s_vector(0.0, 0.0)};

s_point RandomPoint(std::mt19937& rng, double r = 3.0)
{
    return s_point(g_frame.shift + g_frame.scale * s_vector(Uniform(rng, -r, r), Uniform(rng, -r, r)));
}

s_vector Nudge(std::mt19937& rng, double r = 0.3)
{
    return g_frame.scale * s_vector(Uniform(rng, -r, r), Uniform(rng, -r, r));
}

// A random conic of the kind: foci (or vertex and focus) and a second semi-axis.
s_ellipse RandomConic(std::mt19937& rng, int kind)
{
    const s_point f1 = RandomPoint(rng), f2 = RandomPoint(rng);
    if (kind == s_ellipse::Parabola)
        return ParabolaFromPoints(f2, f1);
    // A hyperbola's second semi-axis stays below half the focal distance.
    const double half = 0.5 * PointDistance(f1, f2).value;
    const double b = kind == s_ellipse::Hyperbola ? half * Uniform(rng, 0.2, 0.9) : g_frame.scale * Uniform(rng, 0.3, 2.0);
    return ConicFromFociAndSemiAxis(f1, f2, SCReal(b), kind);
}

// A point of the conic at a random parameter (kept off a parabola's axis).
s_point PointOn(const s_ellipse& k, std::mt19937& rng)
{
    int status = 0;
    double t = Uniform(rng, -1.2, 1.2);
    if (k.type == s_ellipse::Parabola)
        t = (t < 0 ? -1.0 : 1.0) * (0.5 + std::fabs(t)) * 2.0;
    else if (k.type == s_ellipse::Ellipse)
        t *= 2.5;
    return k.PointAt(SCReal(t), status);
}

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

const std::vector<int> kCentral{s_ellipse::Ellipse, s_ellipse::Hyperbola};
const std::vector<int> kAll{s_ellipse::Ellipse, s_ellipse::Hyperbola, s_ellipse::Parabola};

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

const char* KindName(int kind)
{
    static const char* const names[] = {"ellipse", "hyperbola", "parabola", "line pair", "invalid"};
    return names[std::clamp(kind, 0, 4)];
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

// ---- tangents and points of conics, planned by the engine ----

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
    SymLine join;
    ASSERT_TRUE(m.FindLineThrough(h[0], h[1], join));
    const s_line j = join.ToNumericLine();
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
