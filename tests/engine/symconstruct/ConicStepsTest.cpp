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

#include "SymbolicTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/ConicVertices.h"
#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymConicSteps.h"
#include "engine/symconstruct/SymStepFrame.h"
#include "engine/symconstruct/SymbolicContext.h"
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

s_point RandomPoint(std::mt19937& rng, double r = 3.0) { return s_point(Uniform(rng, -r, r), Uniform(rng, -r, r)); }

// A random conic of the kind: foci (or vertex and focus) and a second semi-axis.
s_ellipse RandomConic(std::mt19937& rng, int kind)
{
    const s_point f1 = RandomPoint(rng), f2 = RandomPoint(rng);
    if (kind == s_ellipse::Parabola)
        return ParabolaFromPoints(f2, f1);
    return ConicFromFociAndSemiAxis(f1, f2, SCReal(Uniform(rng, 0.3, 2.0)), kind);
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
             gobject* p = f.Point(PointOn(shape, rng) + s_vector(Uniform(rng, -0.3, 0.3), Uniform(rng, -0.3, 0.3)));
             return Made<SymConstructCentralConicOncurveFocus>(f, k, {f.OnCurve(p, k), f.Focus(focus, k, index)});
         }, kAll},
        {"curve point alone", [](ConicFigure& f, std::mt19937& rng, int kind) {
             const s_ellipse shape = RandomConic(rng, kind);
             gellipse* k = f.Conic(shape);
             gobject* p = f.Point(PointOn(shape, rng) + s_vector(Uniform(rng, -0.3, 0.3), Uniform(rng, -0.3, 0.3)));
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
             gobject* focus = f.Point((index == 0 ? g1 : g2) + s_vector(Uniform(rng, -0.3, 0.3), 0.0));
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

// Every conic step evaluates to the conic its numeric step places, for
// each kind of conic it can place.
TEST(ConicStepsTest, EveryStepEvaluatesToItsNumericStep)
{
    const unsigned seed = TestSeed(604118u);
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    for (const StepCase& c : Cases()) {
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
                EXPECT_LT(Mismatch(exact, placed), 1e-9) << c.name << ", " << KindName(kind) << ", trial " << trial;
                ++compared;
            }
            EXPECT_GE(compared, 10) << c.name << ", " << KindName(kind) << ": too few placed";
        }
    }
}

}  // namespace
